// The data side of the reference tables screen over a recording data port: the rights of each node,
// the read of each kind, and the one write each save sends by kind and status, with the checks that
// refuse a row (in both languages) and what is left unwritten then.
#include "referencefakes.h"

#include "clsenumsystbl.h"
#include "enumstatements.h"

#include "clsfields.h"
#include "clsrecordset.h"
#include "language.h"
#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"

#include <gtest/gtest.h>

namespace qv::manager {
namespace {

using datasource::ClsRecordset;
using datasource::Enum_EditRecord;
using testing::Boxes;
using testing::Described;
using testing::FakePort;
using testing::OwnCompanyRights;
using testing::tableOf;

// Drives the controller through its recordset as a grid would and compares the statements that
// reach a fake port. The fixture fills a small table cache and gives the port one canned answer
// per read. A test then shows a node, leaves one edit pending, saves it, and looks at the port's
// log, the message boxes and the row. The read texts here are the keys of those canned answers, so
// they have to match the controller's statements to the character, line ends and blanks included.
const QString kCurrencyRead = QStringLiteral("SELECT * \r\nFROM TURCURRENCY\r\nORDER BY F_CURRIDX ASC");
const QString kCountryRead = QStringLiteral("SELECT * \r\nFROM TUCCOUNTRY\r\nORDER BY F_ADDRCOUNTRY ASC");
// The account types are read for F_UID = -1 alone, and the insert case below writes the same -1,
// so that an added row is one this read would find again.
const QString kAccTypeRead = QStringLiteral("SELECT * \r\nFROM TPCACCTYPE\r\nWHERE F_UID = -1\r\nORDER BY F_UID ASC");
const QString kIndustryRead = QStringLiteral("SELECT * \r\nFROM TURINDUSTRY\r\nORDER BY F_INDIDX ASC");
const QString kFlagsRead = QStringLiteral("SELECT * \r\nFROM TUCFLAGS\r\nORDER BY F_FLAGNAME ASC");
// The joins bring the two type names along as F_HELPCOL1 and F_HELPCOL2. Both are inner joins: an
// expense type whose index has no partner in either lookup table does not come back at all.
const QString kExpenseRead = QStringLiteral(
    "select TUREXPNSTYPE.* ,turexpns_rpt_type.F_EPIRPTTYPE AS F_HELPCOL1,turexpns_st_type.F_EPISTTYPE AS F_HELPCOL2\r\n"
    "From TUREXPNSTYPE, turexpns_rpt_type, turexpns_st_type\r\n"
    "where TUREXPNSTYPE.F_EPIRPTTYPEIDX=turexpns_rpt_type.F_EPIRPTTYPEIDX and "
    "TUREXPNSTYPE.F_EPISTTYPEIDX=turexpns_st_type.F_EPISTTYPEIDX\r\n"
    "ORDER BY TUREXPNSTYPE.F_EPITYPEIDX ASC");

// Holds one controller over the fake port and the small steps that the tests are built from. Those
// steps are public because the edit callbacks in the case tables reach them through an
// EnumSysTblTest reference, and C++ bars a derived test class from using protected members through
// a reference to its base.
class EnumSysTblTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Messages depend on the language, so it is pinned here and the machine's own setting
        // cannot change the expected texts. TearDown() lifts the override, which would otherwise
        // outlast this test.
        text::setLanguageOverride(text::Language::English);
        // Each entry gives the table, its label, its kind and its columns. The kind decides how a
        // row is named in a write: 1 by a numeric index in the first column, 2 by the text of the
        // first column, 3 by F_UID together with the name. Column order therefore matters.
        testing::fillCache(m_cache, {
            {QStringLiteral("TPCACCTYPE"), QStringLiteral("Account types"), 3, {QStringLiteral("F_UID"), QStringLiteral("F_ACCTYPE")}},
            {QStringLiteral("TUCCOUNTRY"), QStringLiteral("Countries"), 2, {QStringLiteral("F_ADDRCOUNTRY")}},
            {QStringLiteral("TURCURRENCY"), QStringLiteral("Currencies"), 1,
             {QStringLiteral("F_CURRIDX"), QStringLiteral("F_CURRCODE"), QStringLiteral("F_CURRNAME")}},
            {QStringLiteral("TUREXPNSTYPE"), QStringLiteral("Expense types"), 1,
             {QStringLiteral("F_EPITYPEIDX"), QStringLiteral("F_EPITYPE"), QStringLiteral("F_PERSONALEXP"),
              QStringLiteral("F_EPIRPTTYPEIDX"), QStringLiteral("F_EPISTTYPEIDX")}},
            {QStringLiteral("TUCFLAGS"), QStringLiteral("Flags"), 2, {QStringLiteral("F_FLAGNAME"), QStringLiteral("F_PERSONALEXP")}},
            {QStringLiteral("TURINDUSTRY"), QStringLiteral("Industries"), 1,
             {QStringLiteral("F_INDIDX"), QStringLiteral("F_INDNAME"), QStringLiteral("F_INDCNAME"), QStringLiteral("F_INDCODE"),
              QStringLiteral("F_INDCDTYPE")}},
        });
        // Stops the test here if an entry was lost; otherwise the failure would surface later as a
        // puzzling missing node.
        ASSERT_EQ(m_cache.g_EnumTableCount(), 6);
        m_port.reads[kCurrencyRead] = tableOf({QStringLiteral("F_CURRIDX"), QStringLiteral("F_CURRCODE"), QStringLiteral("F_CURRNAME")},
                                              {{QStringLiteral("1"), QStringLiteral("CNY"), QStringLiteral("Yuan")},
                                               {QStringLiteral("2"), QStringLiteral("USD"), QStringLiteral("Dollar")}});
        m_port.reads[kCountryRead] = tableOf({QStringLiteral("F_ADDRCOUNTRY")}, {{QStringLiteral("China")}, {QStringLiteral("France")}});
        m_port.reads[kAccTypeRead] = tableOf({QStringLiteral("F_UID"), QStringLiteral("F_ACCTYPE")},
                                             {{QStringLiteral("-1"), QStringLiteral("Customer")}});
        // The F_INDCNAME cell holds the word NULL. The update cases expect it to go back as a bare
        // NULL and not as quoted text.
        m_port.reads[kIndustryRead] = tableOf(
            {QStringLiteral("F_INDIDX"), QStringLiteral("F_INDNAME"), QStringLiteral("F_INDCNAME"), QStringLiteral("F_INDCODE"),
             QStringLiteral("F_INDCDTYPE")},
            {{QStringLiteral("4"), QStringLiteral("Banking"), QStringLiteral("NULL"), QStringLiteral("6400"), QStringLiteral("SIC")}});
        m_port.reads[kFlagsRead] = tableOf({QStringLiteral("F_FLAGNAME"), QStringLiteral("F_PERSONALEXP")},
                                           {{QStringLiteral("Taxi"), QStringLiteral("1")}});
        // Row 7 carries both the type indexes (1 and 2) and the names they stand for (Travel and
        // Lodging). The grid shows the names, while a save has to write the indexes.
        m_port.reads[kExpenseRead] = tableOf(
            {QStringLiteral("F_EPITYPEIDX"), QStringLiteral("F_EPITYPE"), QStringLiteral("F_PERSONALEXP"), QStringLiteral("F_EPIRPTTYPEIDX"),
             QStringLiteral("F_EPISTTYPEIDX"), QStringLiteral("F_HELPCOL1"), QStringLiteral("F_HELPCOL2")},
            {{QStringLiteral("7"), QStringLiteral("Hotel"), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
              QStringLiteral("Travel"), QStringLiteral("Lodging")}});
        // The lookups turn a chosen name into its index: Travel gives 1, Office gives 3, and
        // Nowhere is a read that succeeds without a row. The keys come from the enumsql builders,
        // so this file does not pin the wording of these statements.
        m_port.reads[enumsql::reportTypeLookup(QStringLiteral("Travel"))] = tableOf({QStringLiteral("RPTID")}, {{QStringLiteral("1")}});
        m_port.reads[enumsql::reportTypeLookup(QStringLiteral("Office"))] = tableOf({QStringLiteral("RPTID")}, {{QStringLiteral("3")}});
        m_port.reads[enumsql::reportTypeLookup(QStringLiteral("Nowhere"))] = tableOf({QStringLiteral("RPTID")}, {});
        m_port.reads[enumsql::statisticTypeLookup(QStringLiteral("Lodging"))] = tableOf({QStringLiteral("STID")}, {{QStringLiteral("2")}});
        // The tables read again after an insert, the new row numbered 9.
        for (const auto& [table, index] : {std::pair{"TURCURRENCY", "F_CURRIDX"}, {"TURINDUSTRY", "F_INDIDX"},
                                           {"TUREXPNSTYPE", "F_EPITYPEIDX"}})
            m_port.reads[QStringLiteral("SELECT %2 FROM %1 ORDER BY %2 ASC").arg(QLatin1String(table), QLatin1String(index))] =
                tableOf({QString::fromLatin1(index)}, {{QStringLiteral("1")}, {QStringLiteral("2")}, {QStringLiteral("4")},
                                                       {QStringLiteral("7")}, {QStringLiteral("9")}});
        m_rights = std::make_shared<OwnCompanyRights>();
        m_controller = std::make_unique<ClsEnumSysTbl>(m_port, m_rights, m_cache);
        // Answers the delete question with yes at once, so a test can delete a row with nobody
        // there to confirm it.
        m_controller->setConfirmDelete([] { return true; });
    }
    void TearDown() override { text::setLanguageOverride(std::nullopt); }

public:
    // Shows a node's rows; answers its columns.
    QStringList show(const QString& key)
    {
        // The node is prepared before the data source is initialised, because rows() has to be set
        // up for this node first. The result of InitDataSource() is dropped, so a failed read does
        // not stop show(); the test of that case looks at the box and the row count instead.
        const QList<ClsEnumSysTbl::Column> columns = m_controller->prepareNode(key, testing::entryOf(m_cache, key));
        (void)rows().InitDataSource();
        QStringList names;
        for (const auto& c : columns)
            names << c.name;
        return names;
    }
    // Asks the controller for the recordset at each call, so the steps do not hold on to a
    // reference across a change of node.
    ClsRecordset& rows() { return m_controller->rsSaleSysTbl(); }
    // Rows count from 1, and 0, the default, means the current row. After an added row is saved,
    // cell("F_CURRIDX") therefore reads that row's number wherever it stands in the list.
    QString cell(const QString& field, qint32 row = 0) { return rows().Item(field)->GetValue(row).displayText(); }
    // Saves the pending edit; answers the outcome.
    Enum_EditRecord save() { return rows().UpdateRecord(); }
    void add(const QList<std::pair<QString, Variant>>& values)
    {
        // NewRecord(), Modify() and DeleteRecord() answer true when they refuse, hence the
        // ASSERT_FALSE. A failed ASSERT leaves only this helper, not the test that called it, so
        // the checks after it still run.
        ASSERT_FALSE(rows().NewRecord());
        for (const auto& [field, value] : values)
            ASSERT_FALSE(rows().Modify(field, value)) << field.toStdString();
    }
    void change(qint32 row, const QString& field, const Variant& value)
    {
        // Modify() works on the current row, so the position has to be set first.
        rows().setAbsolutePosition(row);
        ASSERT_FALSE(rows().Modify(field, value)) << field.toStdString();
    }
    void removeRow(qint32 row)
    {
        // Moves to the row before deleting it, since DeleteRecord() takes no row number. The cases
        // call save() afterwards and look at the writes only then.
        rows().setAbsolutePosition(row);
        ASSERT_FALSE(rows().DeleteRecord());
    }
    // Decodes as UTF-8 because some values go beyond ASCII, such as the ô of Côte d'Ivoire.
    static Variant text(const char* value) { return Variant::fromString(QString::fromUtf8(value)); }

protected:
    // Members are destroyed in reverse order, so the controller, declared last, goes before the
    // cache, the port and the rights it was built with. Keep it last.
    EnumTableCache m_cache;
    FakePort m_port;
    std::shared_ptr<OwnCompanyRights> m_rights;
    std::unique_ptr<ClsEnumSysTbl> m_controller;
};

// Tables follow all three rights, the prefixes follow the update right alone, and the two roots
// grant nothing even to a user who holds everything.
TEST_F(EnumSysTblTest, EachOperationRightSwitchesItsCommandOnTablesPrefixesChangeOnlyRootsNothing)
{
    using R = ClsEnumSysTbl::Rights;
    struct Case {
        const char* name;
        // A bit mask: 2 allows new rows, 4 changes and 8 deletions, so 0xE (2 + 4 + 8) is all
        // three. The three flags of the expected rights stand in that same order.
        qint32 allowed;
        R table;
        R prefixes;
    } cases[] = {
        {"no right", 0, R{}, R{}},
        {"new only", 2, R{true, false, false}, R{}},
        {"update only", 4, R{false, true, false}, R{false, true, false}},
        {"delete only", 8, R{false, false, true}, R{}},
        {"all three", 0xE, R{true, true, true}, R{false, true, false}},
    };
    for (const Case& c : cases) {
        // The mask changes under one living controller, so rightsOf() has to ask the port again
        // each time. An answer remembered from the first case, no right, would fail the next one.
        m_rights->allowed = c.allowed;
        EXPECT_EQ(m_controller->rightsOf(QStringLiteral("TURCURRENCY")), c.table) << c.name;
        EXPECT_EQ(m_controller->rightsOf(QStringLiteral("SNPrefix")), c.prefixes) << c.name;
        EXPECT_EQ(m_controller->rightsOf(QStringLiteral("EnumRoot")), R{}) << c.name;
        EXPECT_EQ(m_controller->rightsOf(QStringLiteral("OtherTblRoot")), R{}) << c.name;
    }
    // A controller without a rights port must grant nothing instead of failing on the null
    // pointer.
    ClsEnumSysTbl unsigned_(m_port, nullptr, m_cache);
    EXPECT_EQ(unsigned_.rightsOf(QStringLiteral("TURCURRENCY")), R{});
}

// The index columns are read but not shown: F_CURRIDX and F_UID are missing from the expected
// lists, and the expense types show the two names in place of their two type indexes. Hidden
// columns still matter, because the writes name rows by them.
TEST_F(EnumSysTblTest, EachKindIsReadWithItsStatementAndShowsItsColumns)
{
    struct Case {
        const char* key;
        QString read;
        QStringList columns;
        QString firstValue;
    } cases[] = {
        {"TURCURRENCY", kCurrencyRead, {QStringLiteral("F_CURRCODE"), QStringLiteral("F_CURRNAME")}, QStringLiteral("CNY")},
        {"TUCCOUNTRY", kCountryRead, {QStringLiteral("F_ADDRCOUNTRY")}, QStringLiteral("China")},
        {"TPCACCTYPE", kAccTypeRead, {QStringLiteral("F_ACCTYPE")}, QStringLiteral("Customer")},
        {"TUREXPNSTYPE", kExpenseRead,
         {QStringLiteral("F_EPITYPE"), QStringLiteral("F_PERSONALEXP"), QStringLiteral("F_HELPCOL1"), QStringLiteral("F_HELPCOL2")},
         QStringLiteral("Hotel")},
    };
    for (const Case& c : cases) {
        // With the log emptied first, the comparison below covers the whole of it: showing a node
        // costs exactly one read and nothing else.
        m_port.log.clear();
        const QStringList columns = show(QString::fromLatin1(c.key));
        EXPECT_EQ(columns, c.columns) << c.key;
        EXPECT_EQ(m_port.log, QStringList{QStringLiteral("read ") + c.read}) << c.key;
        // An ASSERT, because the next line reads row 1 and needs the rows to be there.
        ASSERT_EQ(rows().Rows(), m_port.reads[c.read].recordCount()) << c.key;
        EXPECT_EQ(cell(c.columns.front(), 1), c.firstValue) << c.key;
    }
    // The help columns of the expense types are shown, not typed.
    (void)show(QStringLiteral("TUREXPNSTYPE"));
    // With Edit off, typing cannot put a name there that the lookup tables lack.
    EXPECT_FALSE(rows().Item(QStringLiteral("F_HELPCOL1"))->Edit);
    EXPECT_TRUE(rows().Item(QStringLiteral("F_EPITYPE"))->Edit);
    // The port delivers this column as the text "0", yet the field has to be a yes/no one for the
    // grid to treat it as such.
    EXPECT_EQ(rows().Item(QStringLiteral("F_PERSONALEXP"))->FieldType, datasource::Enum_FieldType::F_Boolean);
}

// The two root nodes stand for no table. Their page is built from fixed texts, which the empty log
// proves.
TEST_F(EnumSysTblTest, BothRootsShowTheSameReadOnlyContentsPageWithoutAskingTheServer)
{
    for (const char* key : {"EnumRoot", "OtherTblRoot"}) {
        m_port.log.clear();
        EXPECT_EQ(show(QString::fromLatin1(key)), QStringList{QStringLiteral("F_Root")}) << key;
        EXPECT_TRUE(m_port.log.isEmpty()) << key;
        ASSERT_EQ(rows().Rows(), 2) << key;
        EXPECT_EQ(cell(QStringLiteral("F_Root"), 1), QStringLiteral("System Tables")) << key;
        EXPECT_EQ(cell(QStringLiteral("F_Root"), 2), QStringLiteral("Other Tables")) << key;
        EXPECT_FALSE(rows().Item(QStringLiteral("F_Root"))->Edit) << key;
    }
}

TEST_F(EnumSysTblTest, AFailedReadIsReportedAndTheNodeShowsNoRows)
{
    // Stands before show(), because the box to be caught appears during the read.
    Boxes boxes;
    // With its key gone, the fake port fails the read with "no such read". That text has to reach
    // the user through exactly one box.
    m_port.reads.erase(kCountryRead);
    (void)show(QStringLiteral("TUCCOUNTRY"));
    EXPECT_EQ(rows().Rows(), 0);
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0].description, QStringLiteral("no such read"));
}

// Follows a pending edit of each kind to the one statement it sends. Indexed rows are named by
// number (F_CURRIDX = 2). Rows of kinds 2 and 3 are named by the text that was read, so renaming
// France to Germany must set 'Germany' where the key is still 'France'; naming the new value would
// match no row.
TEST_F(EnumSysTblTest, TableSavesSendOneWriteByKindAndStatus)
{
    struct Case {
        const char* name;
        const char* key;
        // Takes the fixture as a parameter, so the table can be built from plain lambdas that
        // capture nothing.
        std::function<void(EnumSysTblTest&)> edit;
        // A logged write lists its arguments between bars. The empty last part of an insert is the
        // GUID, and the empty third part of an update is the FROM source. A yes/no column that was
        // never ticked is written as '0', not refused as a missing value.
        QStringList writes;
    } cases[] = {
        {"kind 1 added: the written columns, quotes doubled", "TURCURRENCY",
         [](EnumSysTblTest& t) { t.add({{QStringLiteral("F_CURRCODE"), text("EUR")}, {QStringLiteral("F_CURRNAME"), text("Euro's")}}); },
         {QStringLiteral("Insert TURCURRENCY | F_CURRCODE, F_CURRNAME | 'EUR', 'Euro''s' | ")}},
        {"kind 1 changed: named by its index", "TURCURRENCY",
         [](EnumSysTblTest& t) { t.change(2, QStringLiteral("F_CURRNAME"), text("US Dollar")); },
         {QStringLiteral("Update TURCURRENCY | F_CURRCODE = 'USD', F_CURRNAME = 'US Dollar' |  | F_CURRIDX = 2")}},
        {"kind 1 deleted", "TURCURRENCY", [](EnumSysTblTest& t) { t.removeRow(1); },
         {QStringLiteral("Delete TURCURRENCY | F_CURRIDX = 1")}},
        {"kind 2 added", "TUCCOUNTRY", [](EnumSysTblTest& t) { t.add({{QStringLiteral("F_ADDRCOUNTRY"), text("Côte d'Ivoire")}}); },
         {QStringLiteral("Insert TUCCOUNTRY | F_ADDRCOUNTRY | 'Côte d''Ivoire' | ")}},
        {"kind 2 key renamed: the new key set, the old one named", "TUCCOUNTRY",
         [](EnumSysTblTest& t) { t.change(2, QStringLiteral("F_ADDRCOUNTRY"), text("Germany")); },
         {QStringLiteral("Update TUCCOUNTRY | F_ADDRCOUNTRY = 'Germany' |  | F_ADDRCOUNTRY = 'France'")}},
        {"kind 2 deleted", "TUCCOUNTRY", [](EnumSysTblTest& t) { t.removeRow(1); },
         {QStringLiteral("Delete TUCCOUNTRY | F_ADDRCOUNTRY = 'China'")}},
        {"kind 3 added as a shared row", "TPCACCTYPE", [](EnumSysTblTest& t) { t.add({{QStringLiteral("F_ACCTYPE"), text("Partner")}}); },
         {QStringLiteral("Insert TPCACCTYPE | F_UID, F_ACCTYPE | -1, 'Partner' | ")}},
        {"kind 3 changed", "TPCACCTYPE", [](EnumSysTblTest& t) { t.change(1, QStringLiteral("F_ACCTYPE"), text("Client")); },
         {QStringLiteral("Update TPCACCTYPE | F_ACCTYPE = 'Client' |  | F_UID = -1 AND F_ACCTYPE = 'Customer'")}},
        {"kind 3 deleted", "TPCACCTYPE", [](EnumSysTblTest& t) { t.removeRow(1); },
         {QStringLiteral("Delete TPCACCTYPE | F_ACCTYPE = 'Customer' AND F_UID = -1")}},
        {"yes/no unticked", "TUCFLAGS",
         [](EnumSysTblTest& t) { t.add({{QStringLiteral("F_FLAGNAME"), text("Meal")}, {QStringLiteral("F_PERSONALEXP"), Variant::fromBoolean(false)}}); },
         {QStringLiteral("Insert TUCFLAGS | F_FLAGNAME, F_PERSONALEXP | 'Meal', '0' | ")}},
        {"yes/no never ticked", "TUCFLAGS", [](EnumSysTblTest& t) { t.add({{QStringLiteral("F_FLAGNAME"), text("Tip")}}); },
         {QStringLiteral("Insert TUCFLAGS | F_FLAGNAME, F_PERSONALEXP | 'Tip', '0' | ")}},
        {"yes/no ticked", "TUCFLAGS", [](EnumSysTblTest& t) { t.change(1, QStringLiteral("F_PERSONALEXP"), Variant::fromBoolean(true)); },
         {QStringLiteral("Update TUCFLAGS | F_FLAGNAME = 'Taxi', F_PERSONALEXP = '1' |  | F_FLAGNAME = 'Taxi'")}},
        {"industry added without code: its name alone", "TURINDUSTRY",
         [](EnumSysTblTest& t) { t.add({{QStringLiteral("F_INDNAME"), text("Mining")}}); },
         {QStringLiteral("Insert TURINDUSTRY | F_INDNAME | 'Mining' | ")}},
        {"industry added with code and type", "TURINDUSTRY",
         [](EnumSysTblTest& t) {
             // An insert names the columns that were filled: F_INDCNAME was not given here and is
             // left out, and with a name alone the list shrinks to F_INDNAME. An update is
             // different: it sets all four columns and writes NULL for an empty one.
             t.add({{QStringLiteral("F_INDNAME"), text("Farming")}, {QStringLiteral("F_INDCODE"), text("0100")},
                    {QStringLiteral("F_INDCDTYPE"), text("SIC")}});
         },
         {QStringLiteral("Insert TURINDUSTRY | F_INDNAME,F_INDCODE,F_INDCDTYPE | 'Farming','0100','SIC' | ")}},
        {"industry code changed", "TURINDUSTRY", [](EnumSysTblTest& t) { t.change(1, QStringLiteral("F_INDCODE"), text("6411")); },
         {QStringLiteral("Update TURINDUSTRY | F_INDNAME='Banking',F_INDCNAME=NULL,F_INDCODE='6411',F_INDCDTYPE='SIC' |  | F_INDIDX = 4")}},
        {"industry code cleared: written as NULL", "TURINDUSTRY", [](EnumSysTblTest& t) { t.change(1, QStringLiteral("F_INDCODE"), text("")); },
         {QStringLiteral("Update TURINDUSTRY | F_INDNAME='Banking',F_INDCNAME=NULL,F_INDCODE=NULL,F_INDCDTYPE='SIC' |  | F_INDIDX = 4")}},
        {"industry deleted", "TURINDUSTRY", [](EnumSysTblTest& t) { t.removeRow(1); },
         {QStringLiteral("Delete TURINDUSTRY | F_INDIDX = 4")}},
        {"expense type added: the two names looked up", "TUREXPNSTYPE",
         [](EnumSysTblTest& t) {
             // The help columns are not editable, so Modify() would refuse them and SetValue()
             // fills them directly. On save Travel becomes 1 and Lodging becomes 2. The yes/no
             // value is a bare 1 in this table, whereas the general tables get it in quotes.
             t.add({{QStringLiteral("F_EPITYPE"), text("Bob's taxi")}, {QStringLiteral("F_PERSONALEXP"), Variant::fromBoolean(true)}});
             (void)t.rows().Item(QStringLiteral("F_HELPCOL1"))->SetValue(text("Travel"));
             (void)t.rows().Item(QStringLiteral("F_HELPCOL2"))->SetValue(text("Lodging"));
         },
         {QStringLiteral("Insert TUREXPNSTYPE | F_EPIRPTTYPEIDX,F_EPISTTYPEIDX,F_EPITYPE,F_PERSONALEXP | 1,2,'Bob''s taxi',1 | ")}},
        {"expense type's report type changed", "TUREXPNSTYPE",
         [](EnumSysTblTest& t) {
             // SetValue() acts on the current row, so the row is chosen first. Office is looked up
             // as 3, while the untouched Lodging stays 2.
             t.rows().setAbsolutePosition(1);
             (void)t.rows().Item(QStringLiteral("F_HELPCOL1"))->SetValue(text("Office"));
             // SetValue() goes round Modify(), so the row is marked as changed by hand for save()
             // to have an edit to write. The added row above needs no such step, as NewRecord()
             // has already marked it.
             t.rows().setEditStatus(datasource::Enum_EditStatus::E_Modify);
         },
         {QStringLiteral("Update TUREXPNSTYPE | F_EPIRPTTYPEIDX=3,F_EPISTTYPEIDX=2,F_EPITYPE='Hotel',F_PERSONALEXP=0 |  | F_EPITYPEIDX=7")}},
        {"expense type deleted", "TUREXPNSTYPE", [](EnumSysTblTest& t) { t.removeRow(1); },
         {QStringLiteral("Delete TUREXPNSTYPE | F_EPITYPEIDX=7")}},
    };
    // Each case shows its node again, so it starts from the port's rows and not from what the
    // previous case left behind.
    for (const Case& c : cases) {
        Boxes boxes;
        (void)show(QString::fromLatin1(c.key));
        // Clears the read made by show(), so the log holds only what the edit and its save cause.
        m_port.log.clear();
        c.edit(*this);
        EXPECT_EQ(save(), Enum_EditRecord::E_Succeed) << c.name;
        // Comparing whole lists also proves that a save sends one write and no second one. The
        // lookups and the read after an insert do not appear, because writes() leaves reads out.
        EXPECT_EQ(m_port.writes(), c.writes) << c.name;
        EXPECT_TRUE(boxes.shown.isEmpty()) << c.name << ": " << boxes.descriptions().join(u'|').toStdString();
        // This picks out the inserts into the tables with a numeric index, whose new number is
        // known only from the read that follows; it has to be 9 here. The word "added" in the case
        // name is part of the condition, so a renamed case can silently lose this check.
        if (QString::fromLatin1(c.name).contains(QLatin1String("added")) && QString::fromLatin1(c.key).startsWith(u"TUR")) {
            EXPECT_EQ(cell(rows().fieldAt(1)->Name), QStringLiteral("9")) << c.name;
        }
    }
}

// Tests the conversion by itself, without a node or a save. Only false in any case, 0, the empty
// text and null give '0', so "-1" and "yes" both count as ticked.
TEST_F(EnumSysTblTest, AYesNoTextFalseInAnyCaseOrZeroIsWrittenZeroAnyOtherValueOne)
{
    struct Case {
        const char* value;
        const char* literal;
    } cases[] = {{"false", "'0'"}, {"FALSE", "'0'"}, {"FaLsE", "'0'"}, {"0", "'0'"}, {"", "'0'"},
                 {"true", "'1'"}, {"1", "'1'"},     {"yes", "'1'"},   {"-1", "'1'"}};
    for (const Case& c : cases)
        EXPECT_EQ(enumsql::booleanLiteral(text(c.value)), QString::fromLatin1(c.literal)) << c.value;
    EXPECT_EQ(enumsql::booleanLiteral(Variant::fromBoolean(false)), QStringLiteral("'0'"));
    EXPECT_EQ(enumsql::booleanLiteral(Variant::fromBoolean(true)), QStringLiteral("'1'"));
    // A new row whose box was never touched holds null. This is what lets the "Tip" row above be
    // saved with '0'.
    EXPECT_EQ(enumsql::booleanLiteral(Variant::null()), QStringLiteral("'0'"));
}

TEST_F(EnumSysTblTest, AnAddedIndexedRowIsNumberedFromTheTableReadAgainSoItCanBeChangedAndDeleted)
{
    (void)show(QStringLiteral("TURCURRENCY"));
    // Replaces the fixture's answer for the read after the insert. The shown rows are 1 and 2, so
    // 9 can only have come from this second read.
    m_port.reads[QStringLiteral("SELECT F_CURRIDX FROM TURCURRENCY ORDER BY F_CURRIDX ASC")] =
        tableOf({QStringLiteral("F_CURRIDX")}, {{QStringLiteral("1")}, {QStringLiteral("2")}, {QStringLiteral("9")}});
    m_port.log.clear();
    add({{QStringLiteral("F_CURRCODE"), text("EUR")}, {QStringLiteral("F_CURRNAME"), text("Euro")}});
    // Remembers where the new row stands, to show below that fetching its number does not move the
    // current row. The Modify() further down relies on that.
    const qint32 added = rows().AbsolutePosition();
    ASSERT_EQ(save(), Enum_EditRecord::E_Succeed);
    EXPECT_EQ(rows().AbsolutePosition(), added);
    // The number must be in the row before the next edit, since the update names the row by it:
    // without it there would be no value for F_CURRIDX = 9.
    EXPECT_EQ(cell(QStringLiteral("F_CURRIDX")), QStringLiteral("9"));
    ASSERT_FALSE(rows().Modify(QStringLiteral("F_CURRNAME"), text("Euro (EU)")));
    ASSERT_EQ(save(), Enum_EditRecord::E_Succeed);
    // A second row added and deleted right after its insert.
    m_port.reads[QStringLiteral("SELECT F_CURRIDX FROM TURCURRENCY ORDER BY F_CURRIDX ASC")] = tableOf(
        {QStringLiteral("F_CURRIDX")}, {{QStringLiteral("1")}, {QStringLiteral("2")}, {QStringLiteral("9")}, {QStringLiteral("10")}});
    // The table now ends with 10, so the second row must take 10 and not the 9 already given to
    // the first.
    add({{QStringLiteral("F_CURRCODE"), text("GBP")}, {QStringLiteral("F_CURRNAME"), text("Pound")}});
    ASSERT_EQ(save(), Enum_EditRecord::E_Succeed);
    // Deletes straight after the insert, without showing the node again. The row can be named only
    // because the save has just numbered it.
    ASSERT_FALSE(rows().DeleteRecord());
    ASSERT_EQ(save(), Enum_EditRecord::E_Succeed);
    // The log was emptied once, before the first insert, so this is the full sequence of writes in
    // order. The reads between them are left out.
    EXPECT_EQ(m_port.writes(), (QStringList{QStringLiteral("Insert TURCURRENCY | F_CURRCODE, F_CURRNAME | 'EUR', 'Euro' | "),
                                            QStringLiteral("Update TURCURRENCY | F_CURRCODE = 'EUR', F_CURRNAME = 'Euro (EU)' |  | F_CURRIDX = 9"),
                                            QStringLiteral("Insert TURCURRENCY | F_CURRCODE, F_CURRNAME | 'GBP', 'Pound' | "),
                                            QStringLiteral("Delete TURCURRENCY | F_CURRIDX = 10")}));
}

TEST_F(EnumSysTblTest, ANewRowDeletedBeforeItWasSavedSendsNothing)
{
    (void)show(QStringLiteral("TUCCOUNTRY"));
    m_port.log.clear();
    add({{QStringLiteral("F_ADDRCOUNTRY"), text("Peru")}});
    // The row has never reached the server, so adding and deleting it cancel out. The save still
    // answers success, as nothing is left to write.
    ASSERT_FALSE(rows().DeleteRecord());
    EXPECT_EQ(save(), Enum_EditRecord::E_Succeed);
    EXPECT_TRUE(m_port.writes().isEmpty());
}

// Each case leaves exactly one reason to refuse the row, or shows which check comes first when
// there are two. A refusal must send nothing, show one box and leave the edit as it was.
TEST_F(EnumSysTblTest, EveryCheckRefusesTheRowWithItsMessageInEitherLanguageAndWritesNothing)
{
    struct Case {
        const char* name;
        const char* key;
        std::function<void(EnumSysTblTest&)> edit;
        // Compared to the last character, so a trailing blank counts. Adding and changing an
        // industry without a name expect different texts.
        QString english;
        QString chinese;
    } cases[] = {
        {"a written column missing", "TURCURRENCY", [](EnumSysTblTest& t) { t.add({{QStringLiteral("F_CURRCODE"), text("EUR")}}); },
         QStringLiteral("Err: Some field value is null! "), QStringLiteral("错误：某些必填字段值为空！")},
        {"a changed column emptied", "TUCCOUNTRY", [](EnumSysTblTest& t) { t.change(1, QStringLiteral("F_ADDRCOUNTRY"), text("")); },
         QStringLiteral("Err: Some field value is null! "), QStringLiteral("错误：某些必填字段值为空！")},
        {"industry added without name", "TURINDUSTRY", [](EnumSysTblTest& t) { t.add({{QStringLiteral("F_INDCODE"), text("1")}}); },
         QStringLiteral("Err: Industry name can not be null! "), QStringLiteral("错误：行业名称不能为空！")},
        {"industry name emptied", "TURINDUSTRY", [](EnumSysTblTest& t) { t.change(1, QStringLiteral("F_INDNAME"), text("")); },
         QStringLiteral("Err: Industry name can not be null!"), QStringLiteral("错误：行业名称不能为为空！")},
        {"expense type added without name", "TUREXPNSTYPE",
         [](EnumSysTblTest& t) {
             // Everything except the name is filled in, so the name check alone can refuse the
             // row.
             t.add({{QStringLiteral("F_PERSONALEXP"), Variant::fromBoolean(true)}});
             (void)t.rows().Item(QStringLiteral("F_HELPCOL1"))->SetValue(text("Travel"));
             (void)t.rows().Item(QStringLiteral("F_HELPCOL2"))->SetValue(text("Lodging"));
         },
         QStringLiteral("Err: Expense type can not be null! "), QStringLiteral("错误：费用类型不能为空！")},
        {"expense type name emptied", "TUREXPNSTYPE", [](EnumSysTblTest& t) { t.change(1, QStringLiteral("F_EPITYPE"), text("")); },
         QStringLiteral("Err: Some field value is null! "), QStringLiteral("错误：某些必填字段值为空！")},
        {"expense report type missing", "TUREXPNSTYPE", [](EnumSysTblTest& t) { t.add({{QStringLiteral("F_EPITYPE"), text("Taxi")}}); },
         QStringLiteral("Err: The type of expense report can not be null!"), QStringLiteral("错误：费用报表类型不能为空！")},
        {"expense statistic type missing", "TUREXPNSTYPE",
         [](EnumSysTblTest& t) {
             // Here only the statistic type is missing. The case before it lacks both types and
             // expects the message about the report type, so the report type is checked first.
             t.add({{QStringLiteral("F_EPITYPE"), text("Taxi")}});
             (void)t.rows().Item(QStringLiteral("F_HELPCOL1"))->SetValue(text("Travel"));
         },
         QStringLiteral("Err: The type of expense statistic can not be null!"), QStringLiteral("错误：费用统计类型不能为空! ")},
        {"expense report type unknown", "TUREXPNSTYPE",
         [](EnumSysTblTest& t) {
             // The lookup of Nowhere succeeds but finds no row. That has to refuse the save and
             // name the type in the message; otherwise an insert would go out without a valid
             // index.
             t.add({{QStringLiteral("F_EPITYPE"), text("Taxi")}});
             (void)t.rows().Item(QStringLiteral("F_HELPCOL1"))->SetValue(text("Nowhere"));
             (void)t.rows().Item(QStringLiteral("F_HELPCOL2"))->SetValue(text("Lodging"));
         },
         QStringLiteral("Err: There is no expense report type \"Nowhere\"!"), QStringLiteral("错误：没有名为“Nowhere”的费用报表类型！")},
    };
    for (const bool chinese : {false, true}) {
        // Set before the node is shown and saved, so all texts made on the way use the language of
        // this round.
        text::setLanguageOverride(chinese ? text::Language::Chinese : text::Language::English);
        for (const Case& c : cases) {
            Boxes boxes;
            (void)show(QString::fromLatin1(c.key));
            m_port.log.clear();
            c.edit(*this);
            // Counted after the edit, so an added row is included. If the refusal dropped that
            // row, the count below would be one lower.
            const qint32 before = rows().Rows();
            EXPECT_EQ(save(), Enum_EditRecord::E_Defeat) << c.name;
            EXPECT_TRUE(m_port.writes().isEmpty()) << c.name;
            // One box and no more: the first failed check ends the save. The ASSERT also protects
            // the access to shown[0] that follows.
            ASSERT_EQ(boxes.shown.size(), 1) << c.name;
            EXPECT_EQ(boxes.shown[0].caption, QStringLiteral("TransactEnumRecord")) << c.name;
            EXPECT_EQ(boxes.shown[0].description, chinese ? c.chinese : c.english) << c.name;
            // The row stays as typed, still pending.
            EXPECT_EQ(rows().Rows(), before) << c.name;
            // The status differs by case, added or changed, so the test only requires that it was
            // not reset. A reset would lose the edit, because the next save would find nothing
            // pending.
            EXPECT_NE(rows().EditStatus(), datasource::Enum_EditStatus::E_Default) << c.name;
        }
    }
}

TEST_F(EnumSysTblTest, ARefusedWriteShowsTheServersErrorAndKeepsTheRowPending)
{
    Boxes boxes;
    (void)show(QStringLiteral("TUCCOUNTRY"));
    // From here the fake port refuses writes with -1. The row itself is valid, so it passes the
    // checks and fails only at the server.
    m_port.writeAnswer = -1;
    add({{QStringLiteral("F_ADDRCOUNTRY"), text("Peru")}});
    EXPECT_EQ(save(), Enum_EditRecord::E_Defeat);
    ASSERT_EQ(boxes.shown.size(), 1);
    // The caption comes from the port's error. The controller's own checks use
    // "TransactEnumRecord" instead, so the caption tells the two kinds of refusal apart.
    EXPECT_EQ(boxes.shown[0].caption, QStringLiteral("DataCenter.Insert"));
    EXPECT_EQ(boxes.shown[0].description, QStringLiteral("refused"));
    // The row still counts as new, so another save would try the insert again and not an update of
    // a row the server does not have.
    EXPECT_EQ(rows().EditStatus(), datasource::Enum_EditStatus::E_AddNew);
    EXPECT_EQ(cell(QStringLiteral("F_ADDRCOUNTRY")), QStringLiteral("Peru"));
}

// Adds the answer for the prefix query to the fixture. The prefixes are no table of the cache, so
// their node is read and saved by statements of its own.
class PrefixTest : public EnumSysTblTest {
protected:
    void SetUp() override
    {
        // The base has to run first, since it builds the controller. Adding the read afterwards is
        // early enough, because the port is not asked until a node is shown.
        EnumSysTblTest::SetUp();
        m_port.reads[enumsql::prefixQuery()] =
            tableOf({QStringLiteral("F_FIELDID"), QStringLiteral("F_FIELDDISPLABEL"), QStringLiteral("F_SNPREFIX")},
                    {{QStringLiteral("1"), QStringLiteral("Expense Report No."), QStringLiteral("EP")},
                     {QStringLiteral("2"), QStringLiteral("Quotation No."), QStringLiteral("QT")}});
    }
};

TEST_F(PrefixTest, APrefixIsChangedByItsFieldIdAndItsLabelIsNeverEditable)
{
    Boxes boxes;
    EXPECT_EQ(show(QStringLiteral("SNPrefix")), (QStringList{QStringLiteral("F_FIELDDISPLABEL"), QStringLiteral("F_SNPREFIX")}));
    EXPECT_EQ(m_port.log, QStringList{QStringLiteral("read Select F_FIELDID,F_FIELDDISPLABEL,F_SNPREFIX From TBLSNPREFIX")});
    EXPECT_FALSE(rows().Item(QStringLiteral("F_FIELDDISPLABEL"))->Edit);
    auto answers = std::make_shared<ui::RecordingMessageBoxPort>();
    ui::ScopedMessageBoxPort scoped(answers);
    // True means refused: the label's field is not editable. The update below confirms that the
    // label plays no part in the save.
    EXPECT_TRUE(rows().Modify(QStringLiteral("F_FIELDDISPLABEL"), text("Other")));
    m_port.log.clear();
    change(2, QStringLiteral("F_SNPREFIX"), text("Q'T"));
    EXPECT_EQ(save(), Enum_EditRecord::E_Succeed);
    // The quote in Q'T is doubled, as SQL requires inside a literal. F_FIELDID names the row,
    // although that column is not shown in the grid.
    EXPECT_EQ(m_port.writes(), QStringList{QStringLiteral("Update TBLSNPREFIX | F_SNPREFIX= 'Q''T' |  | F_FIELDID= 2")});
    EXPECT_TRUE(boxes.shown.isEmpty());
}

// The prefix gets the same refusal as an emptied table column. No update with an empty prefix may
// go out.
TEST_F(PrefixTest, AnEmptyPrefixIsRefusedInEitherLanguageAndNothingIsWritten)
{
    for (const bool chinese : {false, true}) {
        text::setLanguageOverride(chinese ? text::Language::Chinese : text::Language::English);
        Boxes boxes;
        (void)show(QStringLiteral("SNPrefix"));
        m_port.log.clear();
        change(1, QStringLiteral("F_SNPREFIX"), text(""));
        EXPECT_EQ(save(), Enum_EditRecord::E_Defeat);
        EXPECT_TRUE(m_port.writes().isEmpty());
        ASSERT_EQ(boxes.shown.size(), 1);
        EXPECT_EQ(boxes.shown[0].caption, QStringLiteral("TransactEnumRecord"));
        EXPECT_EQ(boxes.shown[0].description,
                  chinese ? QStringLiteral("错误：某些必填字段值为空！") : QStringLiteral("Err: Some field value is null! "));
        // The emptied cell stays empty and does not fall back to the EP that was read. Qt treats a
        // null QString and an empty one as equal, so QString() fits either.
        EXPECT_EQ(cell(QStringLiteral("F_SNPREFIX")), QString());
    }
}

TEST_F(PrefixTest, OnlyAChangeOfARowWithAFieldIdIsWritten)
{
    (void)show(QStringLiteral("SNPrefix"));
    m_port.log.clear();
    // An addition the grid never offers: nothing is sent for it.
    ASSERT_FALSE(rows().NewRecord());
    // The new row gets a prefix but has no F_FIELDID, so there is nothing an update could name it
    // by. The save answers success and sends nothing, which differs from the refusal of an empty
    // prefix.
    ASSERT_FALSE(rows().Modify(QStringLiteral("F_SNPREFIX"), text("XX")));
    EXPECT_EQ(save(), Enum_EditRecord::E_Succeed);
    EXPECT_TRUE(m_port.writes().isEmpty());
}

// Eight characters are taken; a ninth is refused with a box in either language, nothing written and
// the typed text kept for the administrator to shorten.
TEST_F(PrefixTest, APrefixLongerThanEightCharactersIsRefusedNotCut)
{
    struct Case {
        const char* typed;
        bool chinese;
        Enum_EditRecord answer;
    };
    // The cases sit around the limit: 8 characters pass, while 9 and 10 do not. The last one also
    // switches to Chinese, which covers the message in both languages.
    for (const Case& c : {Case{"ABCDEFGH", false, Enum_EditRecord::E_Succeed},
                          Case{"ABCDEFGHI", false, Enum_EditRecord::E_Defeat},
                          Case{"ABCDEFGHIJ", true, Enum_EditRecord::E_Defeat}}) {
        // Adds the typed text to any failure message in this round, as the checks below do not
        // name their case.
        SCOPED_TRACE(c.typed);
        text::setLanguageOverride(c.chinese ? text::Language::Chinese : text::Language::English);
        Boxes boxes;
        (void)show(QStringLiteral("SNPrefix"));
        m_port.log.clear();
        change(1, QStringLiteral("F_SNPREFIX"), text(c.typed));
        EXPECT_EQ(save(), c.answer);
        if (c.answer == Enum_EditRecord::E_Succeed) {
            // At the limit the prefix is written once and without a box. The checks after this
            // branch concern refusals only, so the round ends here.
            EXPECT_EQ(m_port.writes().size(), 1);
            EXPECT_TRUE(boxes.shown.isEmpty());
            continue;
        }
        EXPECT_TRUE(m_port.writes().isEmpty());
        ASSERT_EQ(boxes.shown.size(), 1);
        EXPECT_EQ(boxes.shown[0].description, c.chinese ? QStringLiteral("编号前缀最多 8 个字符。")
                                                         : QStringLiteral("A number prefix holds at most 8 characters."));
        // All nine or ten characters are still in the cell. A silent cut to ABCDEFGH would fail
        // here.
        EXPECT_EQ(cell(QStringLiteral("F_SNPREFIX")), QString::fromLatin1(c.typed));
    }
}

} // namespace
} // namespace qv::manager
