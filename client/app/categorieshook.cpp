// The controllers are made before the login (the start-up's controller stage); the personal
// instance comes first, as the value controller and the set-up screen take it first.
#include "categorieshook.h"

#include "clientstartup.h"
#include "controllerregistry.h"

#include "clscategoriescategory.h"
#include "clscategoryvalues.h"
#include "frmcategoriespersonalcategories.h"

namespace qv::client {

namespace {

const QString kPersonal = QStringLiteral("ClsCategoriesCategory.Personal");
const QString kPublic = QStringLiteral("ClsCategoriesCategory.Public");
const QString kValues = QStringLiteral("ClsCategoryValues");

} // namespace

void registerCategoryControllers()
{
    ControllerRegistry& registry = ControllerRegistry::instance();
    if (registry.names().contains(kPersonal))
        return;
    registry.add(kPersonal, []() -> Result<std::unique_ptr<EntityController>> {
        return std::unique_ptr<EntityController>(new categories::ClsCategoriesCategory(false));
    });
    registry.add(kPublic, []() -> Result<std::unique_ptr<EntityController>> {
        return std::unique_ptr<EntityController>(new categories::ClsCategoriesCategory(true));
    });
    registry.add(kValues, []() -> Result<std::unique_ptr<EntityController>> {
        return std::unique_ptr<EntityController>(new categories::ClsCategoryValues);
    });
}

void installCategories(ClientStartUp& startUp)
{
    auto* personal = dynamic_cast<categories::ClsCategoriesCategory*>(startUp.controller(kPersonal));
    auto* shared = dynamic_cast<categories::ClsCategoriesCategory*>(startUp.controller(kPublic));
    auto* values = dynamic_cast<categories::ClsCategoryValues*>(startUp.controller(kValues));
    if (values)
        values->setCategories(personal, shared);
    categories::FrmCategoriesPersonalCategories::registerScreen(personal, values);
}

void uninstallCategories(ClientStartUp& startUp)
{
    categories::FrmCategoriesPersonalCategories::registerScreen(nullptr, nullptr);
    if (auto* values = dynamic_cast<categories::ClsCategoryValues*>(startUp.controller(kValues)))
        values->setCategories(nullptr, nullptr);
}

} // namespace qv::client
