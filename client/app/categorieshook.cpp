// The controllers are made before the login (the start-up's controller stage); the personal
// instance comes first, as the value controller and the set-up screen take it first.
#include "categorieshook.h"

#include "clientstartup.h"
#include "controllerregistry.h"

#include "clscategoriescategory.h"
#include "clscategoriesrecords.h"
#include "clscategoryvalues.h"
#include "clshostcategory.h"
#include "clspickcategory.h"
#include "frmcategoriesbrowser.h"
#include "frmcategoriespersonalcategories.h"

#include "pickercontrollers.h"

namespace qv::client {

namespace {

// Registers the category controllers and later joins them: the value controller gets both category
// lists, the host category list gets the data source of each kind of host, and the set-up screens,
// browser screens and pickers get the controllers they work with. The names below serve as keys
// for registering and for looking up, so both sides must go on using the same constants.
// Uninstallation hands null, or an empty finder, to each of the same places.
const QString kCategoryPersonal = QStringLiteral("ClsCategoriesCategory.Personal");
const QString kCategoryPublic = QStringLiteral("ClsCategoriesCategory.Public");
const QString kValues = QStringLiteral("ClsCategoryValues");
const QString kHostCategory = QStringLiteral("ClsHostCategory");
const QString kPickCategory = QStringLiteral("ClsPickCategory");
const QString kPickValue = QStringLiteral("ClsPickCategroyValue");

// The host data source of each kind the category tabs open, by its controller's name; a host the
// program does not make has none.
void nameCategoryHosts(ClientStartUp& startUp, bool install)
{
    auto* list = dynamic_cast<categories::ClsHostCategory*>(startUp.controller(kHostCategory));
    if (!list)
        return;
    // The kinds come from ClsHostCategory itself, so a kind added there is served without a change
    // here. A kind that names no controller is passed over and its host is never set.
    for (const categories::ClsHostCategory::HostKind& kind : categories::ClsHostCategory::hostKinds()) {
        if (kind.controller.isEmpty())
            continue;
        // On removal the lookup is skipped and null is passed on, the same value a host that was
        // not made gets on installation.
        EntityController* host = install ? startUp.controller(kind.controller) : nullptr;
        list->setHost(kind.kind, host ? host->dataSource(0) : nullptr);
    }
}

} // namespace

void registerCategoryControllers()
{
    ControllerRegistry& registry = ControllerRegistry::instance();
    // This name is the first one added below, so finding it means that an earlier call has already
    // registered the whole set.
    if (registry.names().contains(kCategoryPersonal))
        return;
    // The constructor's flag tells the two instances apart: false for the personal one, true for
    // the public one.
    registry.add(kCategoryPersonal, []() -> Result<std::unique_ptr<EntityController>> {
        return std::unique_ptr<EntityController>(new categories::ClsCategoriesCategory(false));
    });
    registry.add(kCategoryPublic, []() -> Result<std::unique_ptr<EntityController>> {
        return std::unique_ptr<EntityController>(new categories::ClsCategoriesCategory(true));
    });
    registry.add(kValues, []() -> Result<std::unique_ptr<EntityController>> {
        return std::unique_ptr<EntityController>(new categories::ClsCategoryValues);
    });
    // One controller for each row of the table, under the row's own instance name. The browser
    // screens find them again by name through the finder set in installCategories.
    for (const categories::ClsCategoriesRecords::Table& table : categories::ClsCategoriesRecords::tables()) {
        // Copied out of the row so that the factory, which runs later, holds its own value and no
        // reference to the loop variable.
        const categories::ClsCategoriesRecords::Kind kind = table.kind;
        registry.add(table.instance, [kind]() -> Result<std::unique_ptr<EntityController>> {
            return std::unique_ptr<EntityController>(new categories::ClsCategoriesRecords(kind));
        });
    }
    registry.add(kHostCategory, []() -> Result<std::unique_ptr<EntityController>> {
        return std::unique_ptr<EntityController>(new categories::ClsHostCategory);
    });
    registry.add(kPickCategory, []() -> Result<std::unique_ptr<EntityController>> {
        return std::unique_ptr<EntityController>(new categories::ClsPickCategory);
    });
    registry.add(kPickValue, []() -> Result<std::unique_ptr<EntityController>> {
        return std::unique_ptr<EntityController>(new categories::ClsPickCategroyValue);
    });
}

void installCategories(ClientStartUp& startUp)
{
    // Each of these three is null when the controller was not made; the screens below are
    // registered all the same, with whatever was found.
    auto* personal = dynamic_cast<categories::ClsCategoriesCategory*>(startUp.controller(kCategoryPersonal));
    auto* shared = dynamic_cast<categories::ClsCategoriesCategory*>(startUp.controller(kCategoryPublic));
    auto* values = dynamic_cast<categories::ClsCategoryValues*>(startUp.controller(kValues));
    // The order of the arguments carries the meaning, as both have the same type: the personal
    // list first, then the public one.
    if (values)
        values->setCategories(personal, shared);
    categories::FrmCategoriesPersonalCategories::registerScreen(personal, values);
    categories::FrmCategoriesPersonalCategories::registerPublicScreen(shared, values);
    nameCategoryHosts(startUp, true);
    // The finder is kept and called later, and it holds a reference to startUp, so startUp must
    // live until uninstallCategories replaces it. It answers null for a name whose controller is
    // missing or of another class.
    categories::FrmCategoriesBrowser::registerScreens([&startUp](const QString& name) {
        return dynamic_cast<categories::ClsCategoriesRecords*>(startUp.controller(name));
    });
    popups::setPickerController(popups::PickerGroup::Category,
                                dynamic_cast<categories::ClsPickCategory*>(startUp.controller(kPickCategory)));
    popups::setPickerController(popups::PickerGroup::CategoryValue,
                                dynamic_cast<categories::ClsPickCategroyValue*>(startUp.controller(kPickValue)));
}

void uninstallCategories(ClientStartUp& startUp)
{
    categories::FrmCategoriesPersonalCategories::registerScreen(nullptr, nullptr);
    categories::FrmCategoriesPersonalCategories::registerPublicScreen(nullptr, nullptr);
    popups::setPickerController(popups::PickerGroup::Category, nullptr);
    popups::setPickerController(popups::PickerGroup::CategoryValue, nullptr);
    nameCategoryHosts(startUp, false);
    // The empty finder takes the place of the one that refers to startUp.
    categories::FrmCategoriesBrowser::registerScreens({});
    // The value controller lets go of both lists here. It is looked up through startUp like the
    // rest, so the start-up's controllers must still be there.
    if (auto* values = dynamic_cast<categories::ClsCategoryValues*>(startUp.controller(kValues)))
        values->setCategories(nullptr, nullptr);
}

} // namespace qv::client
