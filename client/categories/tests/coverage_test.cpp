// What the rest of the client uses of the categories, member by member, each with what serves it
// and a check that it behaves as its users rely on: the controllers the start-up makes, the members
// the screen framework, the history and the jumps read, the lists the address modes 4 and 6 and Auto
// Correspondence read, the pickers' members the pick pop-up uses, and the child-row kinds the
// browsers' buttons open. A member without a row here is carried by a behaviour test of this
// program (the saves, look-ups and rights in clscategoriescategory_test, clscategoryvalues_test and
// clshostcategory_test; the screens in their own tests).
#include "categorieshook.h"
#include "clscategoriescategory.h"
#include "clscategoriesrecords.h"
#include "clscategoryvalues.h"
#include "clshostcategory.h"
#include "clspickcategory.h"
#include "controllerregistry.h"
#include "frmaccounttab.h"
#include "frmcategoriesbrowser.h"
#include "frmcategoriespersonalcategories.h"

#include "childrowkinds.h"
#include "pickercontrollers.h"
#include "screenregistry.h"

#include <gtest/gtest.h>

#include <functional>

namespace qv::categories::test {
namespace {

struct Row {
    const char* used;     // the member as its users name it
    const char* servedBy; // what serves it here
    std::function<bool()> check;
};

// A closed controller: nothing open, no remembered key.
bool closedAfter(records::RecordController& c)
{
    c.IDValue = Variant::fromString(QStringLiteral("K"));
    c.MyCloseRecordset();
    return c.State == 0 && c.IDValue.displayText().isEmpty();
}

bool screenRegistered(const char* form)
{
    return bool(screens::ScreenRegistry::instance().factory(QLatin1String(form)));
}

TEST(CategoriesCoverageTest, EveryUsedMemberIsServed)
{
    client::registerCategoryControllers();
    const QStringList made = client::ControllerRegistry::instance().names();
    ClsCategoriesCategory personal(false);
    ClsCategoriesCategory shared(true);
    ClsCategoryValues values;
    ClsHostCategory host;
    ClsPickCategory pickCategory;
    ClsPickCategroyValue pickValue;
    ClsCategoriesRecords byOpportunity(ClsCategoriesRecords::Kind::Opportunity);
    ClsCategoriesRecords byAccount(ClsCategoriesRecords::Kind::Account);
    ClsCategoriesRecords byContact(ClsCategoriesRecords::Kind::Contact);
    FrmCategoriesPersonalCategories::registerScreen(&personal, &values);
    FrmCategoriesBrowser::registerScreens([&](const QString& name) -> ClsCategoriesRecords* {
        for (ClsCategoriesRecords* c : {&byOpportunity, &byAccount, &byContact})
            if (c->table().instance == name)
                return c;
        return nullptr;
    });
    const auto madeAll = [&made](std::initializer_list<const char*> names) {
        for (const char* n : names)
            if (!made.contains(QLatin1String(n)))
                return false;
        return true;
    };
    const auto tab = [](const char* form, qint32 kind) {
        const accounts::FrmAccountTab::Kind* k = accounts::FrmAccountTab::kindOf(QLatin1String(form));
        return k && k->related == QLatin1String("ClsHostCategory") && k->relatedScope == kind;
    };
    const auto member = [](records::RecordController& c, datasource::ClsRecordset& ds) {
        return c.dataSource(0) == &ds && c.memberDataSource(QStringLiteral("CategoryRecordset")) == &ds;
    };
    const auto childKind = [](qint32 id, const char* master) {
        const popups::ChildRowKind* k = popups::childRowKind(id);
        return k && k->parentMember == QLatin1String("CategoryRecordset") && k->masterField == QLatin1String(master);
    };
    const std::vector<Row> rows = {
        // The controllers made once at start-up, the personal category instance before the public one.
        {"ClsHostCategory, ClsCategoriesOpportunity/Account/Contact, ClsCategoryValues, ClsPickCategory, "
         "ClsPickCategroyValue",
         "registerCategoryControllers",
         [&] {
             return madeAll({"ClsHostCategory", "ClsCategoriesOpportunity", "ClsCategoriesAccount", "ClsCategoriesContact",
                             "ClsCategoryValues", "ClsPickCategory", "ClsPickCategroyValue"});
         }},
        {"ClsCategoriesCategory twice, IsPublic False then True", "ClsCategoriesCategory.Personal, .Public",
         [&] {
             return made.indexOf(QStringLiteral("ClsCategoriesCategory.Personal"))
                        < made.indexOf(QStringLiteral("ClsCategoriesCategory.Public"))
                 && madeAll({"ClsCategoriesCategory.Personal"}) && !personal.IsPublic && shared.IsPublic;
         }},
        // The screens the framework shows.
        {"FrmCategoriesPersonalCategories", "FrmCategoriesPersonalCategories",
         [] { return screenRegistered("FrmCategoriesPersonalCategories"); }},
        {"FrmCategoriesOpportunity, FrmCategoriesAccount, FrmCategoriesContact", "FrmCategoriesBrowser",
         [] {
             return screenRegistered("FrmCategoriesOpportunity") && screenRegistered("FrmCategoriesAccount")
                 && screenRegistered("FrmCategoriesContact");
         }},
        {"FrmOpportunityCategories, FrmAccountCategories, FrmContactCategories", "FrmAccountTab rows",
         [&] {
             return tab("FrmOpportunityCategories", 1) && tab("FrmAccountCategories", 2) && tab("FrmContactCategories", 3);
         }},
        // The members the history, the thread bar and the jumps read.
        {"ClsCategoriesOpportunity/Account/Contact.CategoryRecordset, GetValue F_CATID", "ClsCategoriesRecords",
         [&] {
             return member(byOpportunity, byOpportunity.CategoryRecordset) && member(byAccount, byAccount.CategoryRecordset)
                 && member(byContact, byContact.CategoryRecordset) && byAccount.GetValue().displayText().isEmpty();
         }},
        {"ClsCategoriesCategory.CategoriesCategory, GetValue F_CATID", "ClsCategoriesCategory",
         [&] { return personal.dataSource(0) == &personal.CategoriesCategory && personal.GetValue().displayText().isEmpty(); }},
        {"ClsHostCategory.CategoryRecordset, MyOpenRecordset(host 1-3)", "ClsHostCategory",
         [&] {
             return member(host, host.CategoryRecordset) && ClsHostCategory::hostKind(1) && ClsHostCategory::hostKind(2)
                 && ClsHostCategory::hostKind(3);
         }},
        {"ClsCategoryValues.CategoriesValuesRecordset, GetValue", "ClsCategoryValues",
         [&] { return values.dataSource(0) == &values.CategoriesValuesRecordset && values.GetValue().displayText().isEmpty(); }},
        {"MyCloseRecordset of every category controller: State 0, no remembered key", "RecordController::closeSources",
         [&] {
             for (records::RecordController* c : std::initializer_list<records::RecordController*>{
                      &personal, &shared, &values, &host, &pickCategory, &pickValue, &byOpportunity, &byAccount, &byContact})
                 if (!closedAfter(*c))
                     return false;
             return true;
         }},
        // The address modes 4 and 6 and Auto Correspondence read the lists by category.
        {"ClsCategoriesOpportunity.CategoryRecordset F_OPPADDRID (address mode 4)", "child-row kind 1456",
         [&] { return childKind(1456, "F_ACCID") && byOpportunity.table().keyColumn == QLatin1String("F_OPPID"); }},
        {"ClsCategoriesContact.CategoryRecordset F_CNTADDRID (address mode 6)", "child-row kind 1458",
         [&] { return childKind(1458, "F_ACCID"); }},
        {"ClsCategoriesContact.CategoryRecordset selected F_CNTCTID (Auto Correspondence)", "ClsCategoriesRecords",
         [&] { return byContact.table().keyColumn == QLatin1String("F_CNTCTID") && byContact.table().listId == 1403; }},
        // The pickers' members the pick pop-up uses.
        {"ClsPickCategory.CategoryRecordset, ClsPickCategroyValue.CategoryValueRecordset", "the pickers",
         [&] {
             return pickCategory.dataSource(0) == &pickCategory.CategoryRecordset
                 && pickValue.dataSource(0) == &pickValue.CategoryValueRecordset;
         }},
        {"pick kinds 152-758 (types 1-6) and 7", "pickKinds rows",
         [] {
             for (const auto& [code, type] : {std::pair{152, 1}, std::pair{256, 2}, std::pair{358, 3}, std::pair{558, 4},
                                              std::pair{658, 5}, std::pair{758, 6}}) {
                 const popups::PickKind* k = popups::pickKind(code);
                 if (!k || k->group != popups::PickerGroup::Category || k->scope != type)
                     return false;
             }
             const popups::PickKind* v = popups::pickKind(7);
             return v && v->group == popups::PickerGroup::CategoryValue;
         }},
        // The child-row kinds the browsers' buttons open.
        {"child-row kinds 1450, 1451, 1452, 1456, 1457, 1458, 1459", "childRowKinds",
         [&] {
             return childKind(1450, "F_OPPID") && childKind(1451, "F_ACCID") && childKind(1452, "F_CNTCTID")
                 && childKind(1456, "F_ACCID") && childKind(1457, "F_ACCID") && childKind(1458, "F_ACCID")
                 && childKind(1459, "F_ACCID");
         }},
    };
    for (const Row& r : rows)
        EXPECT_TRUE(r.check()) << r.used << " <- " << r.servedBy;
    FrmCategoriesBrowser::registerScreens({});
    FrmCategoriesPersonalCategories::registerScreen(nullptr, nullptr);
}

} // namespace
} // namespace qv::categories::test
