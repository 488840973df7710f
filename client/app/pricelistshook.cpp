// The controllers are made before the login (the start-up's controller stage); the screens are named
// to the screen registry only once the session is read. The orientation and goal tabs are rows of
// the tab table that the accounts' install registers over the same registry.
#include "pricelistshook.h"

#include "clientstartup.h"
#include "controllerregistry.h"

#include "clsaccountindustry.h"
#include "clspriceitems.h"
#include "clspricelist.h"
#include "frmaccountslist.h"
#include "frmaccounttab.h"
#include "screenregistry.h"

namespace qv::client {

namespace {

// Connects the price list controllers in a chain and offers the items tab as a screen.
// Registration adds one factory per class; installing looks the controllers up by name, lets the
// child lists follow their hosts, and registers the screens over them; uninstalling reverses this.
// The tab's name is shared by adding and removing, so both act on the same registry entry.
const QString kItemsTab = QStringLiteral("FrmPriceListItems");

// Each name is checked by itself, so a controller already registered is kept while the others are
// still added. The factory needs no capture because T fixes the class it makes.
template <typename T>
void addController(const char* name)
{
    ControllerRegistry& registry = ControllerRegistry::instance();
    if (registry.names().contains(QLatin1String(name)))
        return;
    registry.add(QLatin1String(name), []() -> Result<std::unique_ptr<EntityController>> {
        return std::unique_ptr<EntityController>(new T);
    });
}

// The child lists' follows: none when a list or its host is missing.
void follow(ClientStartUp& startUp, bool on)
{
    auto* list = dynamic_cast<pricelists::ClsPriceList*>(startUp.controller(QStringLiteral("ClsPriceList")));
    auto* items = dynamic_cast<pricelists::ClsPriceItems*>(startUp.controller(QStringLiteral("ClsPriceItems")));
    auto* discounts = dynamic_cast<pricelists::ClsPriceDiscounts*>(startUp.controller(QStringLiteral("ClsPriceDiscounts")));
    auto* orientations =
        dynamic_cast<accounts::ClsMarketOrientations*>(startUp.controller(QStringLiteral("ClsMarketOrientations")));
    auto* goals = dynamic_cast<accounts::ClsPricingGoals*>(startUp.controller(QStringLiteral("ClsPricingGoals")));
    // Null when switching off or without a price list controller; passing it on is how the child
    // lists stop following.
    datasource::ClsRecordset* lists = on && list ? &list->PriceListRecordset : nullptr;
    const QString key = QStringLiteral("F_PLID");
    // The element type is spelled out because the three pointers have different classes and are
    // converted to their common base.
    for (records::ChildRows* rows : std::initializer_list<records::ChildRows*>{items, orientations, goals})
        if (rows)
            rows->followHostList(lists, key);
    if (discounts) {
        // Discounts sit one level deeper: they follow the current item by F_PRDID, not the price
        // list by F_PLID, and get the price lists separately.
        discounts->followHostList(on && items ? &items->PriceItemsRecordset : nullptr, QStringLiteral("F_PRDID"));
        discounts->setPriceLists(lists);
    }
}

} // namespace

void registerPriceListControllers()
{
    addController<pricelists::ClsPriceList>("ClsPriceList");
    addController<pricelists::ClsPriceItems>("ClsPriceItems");
    addController<pricelists::ClsPriceDiscounts>("ClsPriceDiscounts");
    addController<accounts::ClsMarketOrientations>("ClsMarketOrientations");
    addController<accounts::ClsPricingGoals>("ClsPricingGoals");
}

void installPriceLists(ClientStartUp& startUp)
{
    follow(startUp, true);
    auto* list = dynamic_cast<pricelists::ClsPriceList*>(startUp.controller(QStringLiteral("ClsPriceList")));
    // A missing controller arrives here as null, the same value uninstallPriceLists passes to
    // withdraw the screens.
    accounts::FrmAccountsList::registerScreens(accounts::FrmAccountsList::Entity::PriceList, list);
    records::RecordController* items = dynamic_cast<records::RecordController*>(startUp.controller(QStringLiteral("ClsPriceItems")));
    records::RecordController* discounts =
        dynamic_cast<records::RecordController*>(startUp.controller(QStringLiteral("ClsPriceDiscounts")));
    const accounts::FrmAccountTab::Kind* kind = accounts::FrmAccountTab::kindOf(kItemsTab);
    // The tab needs all three controllers and its kind. If one is missing the name is removed, so
    // an entry from an earlier install cannot open a tab over controllers that are not there.
    if (!list || !items || !discounts || !kind) {
        screens::ScreenRegistry::instance().remove(kItemsTab);
        return;
    }
    // The kind is copied into the factory, but the controllers are held as plain pointers, so this
    // entry has to be removed before they are destroyed.
    screens::ScreenRegistry::instance().add(kItemsTab, [kind = *kind, list, items, discounts] {
        return std::make_unique<accounts::FrmAccountTab>(kind, list, items, discounts);
    });
}

// The screens are withdrawn before the lists stop following, so no new tab can be opened from the
// registry over lists already cut from their hosts.
void uninstallPriceLists(ClientStartUp& startUp)
{
    screens::ScreenRegistry::instance().remove(kItemsTab);
    accounts::FrmAccountsList::registerScreens(accounts::FrmAccountsList::Entity::PriceList, nullptr);
    follow(startUp, false);
}

} // namespace qv::client
