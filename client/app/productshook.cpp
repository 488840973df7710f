// The controller is made before the login (the start-up's controller stage); its screen is named
// to the screen registry only once the session is read.
#include "productshook.h"

#include "clientstartup.h"
#include "controllerregistry.h"

#include "clscompetitor.h"
#include "clsproduct.h"
#include "frmaccountslist.h"
#include "frmproductpictures.h"

namespace qv::client {

void registerProductControllers()
{
    ControllerRegistry& registry = ControllerRegistry::instance();
    if (registry.names().contains(QStringLiteral("ClsProduct")))
        return;
    registry.add(QStringLiteral("ClsProduct"), []() -> Result<std::unique_ptr<EntityController>> {
        return std::unique_ptr<EntityController>(new products::ClsProduct);
    });
    // The competitor companies and a competitor's products.
    registry.add(QStringLiteral("ClsCompetitor"), []() -> Result<std::unique_ptr<EntityController>> {
        return std::unique_ptr<EntityController>(new competitors::ClsCompetitor);
    });
    registry.add(QStringLiteral("ClsCompetitorProducts"), []() -> Result<std::unique_ptr<EntityController>> {
        return std::unique_ptr<EntityController>(new competitors::ClsCompetitorProducts);
    });
}

void installProducts(ClientStartUp& startUp)
{
    // The catalogue list is a row of the accounts' list screens.
    auto* product = dynamic_cast<products::ClsProduct*>(startUp.controller(QStringLiteral("ClsProduct")));
    accounts::FrmAccountsList::registerScreens(accounts::FrmAccountsList::Entity::Product, product);
    products::FrmProductPictures::registerScreen(product);
    auto* competitor = dynamic_cast<competitors::ClsCompetitor*>(startUp.controller(QStringLiteral("ClsCompetitor")));
    accounts::FrmAccountsList::registerScreens(accounts::FrmAccountsList::Entity::Competitor, competitor);
    if (auto* products =
            dynamic_cast<competitors::ClsCompetitorProducts*>(startUp.controller(QStringLiteral("ClsCompetitorProducts"))))
        products->setCompetitorHost(competitor ? &competitor->CompetitorsRecordset : nullptr);
}

void uninstallProducts()
{
    accounts::FrmAccountsList::registerScreens(accounts::FrmAccountsList::Entity::Product, nullptr);
    products::FrmProductPictures::registerScreen(nullptr);
    accounts::FrmAccountsList::registerScreens(accounts::FrmAccountsList::Entity::Competitor, nullptr);
}

} // namespace qv::client
