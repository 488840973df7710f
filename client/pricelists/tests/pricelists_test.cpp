// The price-list controllers against a running data server: a new list reaches the database as
// typed and refuses a validity that ends before it begins; items take their product by its typed
// name, refuse a product twice and take their quantity discounts with them; the orientations keep
// one primary row that the list shows by name; a list goes up for audit under its creator's rule, is
// approved by its auditor with his comment and is then locked against changes, its items too; the list screens
// follow the price-list rights.
#include "accountsfixture.h"

#include "clspriceitems.h"
#include "clspricelist.h"

#include "clsaccountindustry.h"
#include "frmpoppick.h"
#include "popupregistration.h"
#include "clsfields.h"
#include "datahostfixture.h"
#include "frmaccountslist.h"
#include "frmaccounttab.h"
#include "grid.h"
#include "language.h"
#include "mdlprocessform.h"
#include "recordsheet.h"
#include "sftext.h"

#include <QApplication>
#include <QPushButton>

#include <functional>

namespace qv::pricelists::test {
namespace {

using client::test::kRunner;
using datasource::ClsRecordset;
using datasource::Enum_EditRecord;

// Drives the price-list controllers against a data server and checks results on both sides: in the
// bound record sets and, by plain SQL, in the tables. Items, discounts and orientations follow a
// host list, so the row made current there decides which rows they show and which key their new
// rows get. Messages the client would show gather in `shown`, and answers to questions are queued
// before the step that asks. The screen tests lay forms over the same controllers, with rights
// that can be denied one by one. The closing test reads static tables and uses no fixture.
class PriceListsTest : public accounts::test::AccountsServerTest {
protected:
    // The rows go in by SQL first and the base class signs in afterwards; a right or rule inserted
    // after that call would not be known to the session. User 5, whose right row gets rule R8, is
    // also the auditor of the rule's one node, so one login can submit and approve.
    void SetUp() override
    {
        // The runner keeps price lists in every range and audits his own lists under a one-level rule;
        // the rule lists are read at log-in, so they are laid before it.
        for (const QString& sql :
             {datahost::test::DataHostFixture::everyRight(QString::number(kRunner), QStringLiteral("8")),
              QStringLiteral("INSERT INTO TBLAUDITRULE (F_AUDITRULEID, F_ARNAME, F_DESCRIPT) VALUES ('R8', 'Pricing', 'test')"),
              QStringLiteral("INSERT INTO TBLARNODE (F_ARNODEID, F_PNODEID, F_NODETYPE, F_NODENAME, F_SEQUENCENO) VALUES "
                             "('R8-S1', 'R8', 65537, 'Only', 1)"),
              QStringLiteral("INSERT INTO TBLARNODE (F_ARNODEID, F_PNODEID, F_NODETYPE, F_SEQUENCENO, F_ADTPSNID) VALUES "
                             "('R8-S1-A1', 'R8-S1', 131072, 1, 5)"),
              QStringLiteral("UPDATE TBLRECAUTH_U SET F_AUDITRULEID = 'R8' WHERE F_UID = 5 AND F_RECTYPEIDX = 8"),
              QStringLiteral("INSERT INTO TBLPRODUCT (F_PRDID, F_PRDNAME) VALUES ('P1', 'Pump'), ('P2', 'Valve'), "
                             "('P3', 'Hose')")})
            ASSERT_TRUE(m_host.execute(sql)) << sql.toStdString();
        AccountsServerTest::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so it is asked for
        // here before the controllers are tied together on a fixture that is half built.
        if (HasFatalFailure())
            return;
        // The ties form a chain: lists lead to items by F_PLID and items lead to discounts by
        // F_PRDID, while the orientations hang directly on the lists. Moving to another list or
        // item therefore changes what the followers show without a new open in the tests.
        m_items.followHostList(&m_list.PriceListRecordset, QStringLiteral("F_PLID"));
        m_discounts.followHostList(&m_items.PriceItemsRecordset, QStringLiteral("F_PRDID"));
        m_orientations.followHostList(&m_list.PriceListRecordset, QStringLiteral("F_PLID"));
    }
    void TearDown() override
    {
        // Followers close before their hosts: discounts before items, items and orientations
        // before the lists. Closing a host first would leave a follower open on rows that are
        // gone. The base class tears down the rest last.
        m_discounts.MyCloseRecordset();
        m_items.MyCloseRecordset();
        m_orientations.MyCloseRecordset();
        m_list.MyCloseRecordset();
        AccountsServerTest::TearDown();
    }
    ClsRecordset& ds() { return m_list.PriceListRecordset; }
    // Rows count from 1; the default 0 reads the current row, as the tests do after
    // setAbsolutePosition. The value comes back as display text, so a price of 100 is compared
    // with "100" and not as a number.
    static QString field(ClsRecordset& rows, const char* name, qint32 row = 0)
    {
        return records::RecordController::valueOf(rows, QLatin1String(name), row).displayText();
    }
    QString scalar(const QString& sql) { return m_host.fixture().scalar(sql); }
    // A stored list of the runner's, current in the list.
    QString storedList(const QString& name)
    {
        // The checks here are EXPECT and not ASSERT because the function returns a value, and a
        // fatal googletest assertion compiles only in a function returning void. Callers go on
        // with whatever key comes back.
        EXPECT_EQ(m_list.MyOpenRecordset(1), 0);
        EXPECT_FALSE(ds().NewRecord());
        EXPECT_FALSE(ds().Modify(QStringLiteral("F_PLNAME"), Variant::fromString(name)));
        EXPECT_EQ(ds().UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
        // The key is read after the save, from the row that is still current. Because that row
        // stays current, items or orientations opened next belong to this list.
        return field(ds(), "F_PLID");
    }
    // Takes a field through both steps of typing: the value is put into the row, then the
    // controller is told of the text. The controller must neither cancel nor hand back a form, so
    // a name it cannot settle by itself fails the test here.
    void type(records::RecordController& c, ClsRecordset& rows, const char* fieldName, const QString& text)
    {
        controls::Rect rect{};
        bool cancel = false;
        controls::User user{};
        QWidget* frm = nullptr;
        qint32 mode = 0;
        // Modify answers true when the value is not taken, hence ASSERT_FALSE for success. A
        // failure here leaves this helper alone; the calling test runs on to its own checks.
        ASSERT_FALSE(rows.Modify(QString::fromLatin1(fieldName), Variant::fromString(text)));
        c.TextEvents(nullptr, QString::fromLatin1(fieldName), text, rect, cancel, user, frm, mode);
        EXPECT_FALSE(cancel) << fieldName;
        EXPECT_EQ(frm, nullptr) << fieldName;
    }

    // Members are destroyed in reverse order of declaration, so the lists, declared first, outlive
    // the items, discounts and orientations that follow them. Keep a host above its followers.
    ClsPriceList m_list;
    ClsPriceItems m_items;
    ClsPriceDiscounts m_discounts;
    accounts::ClsMarketOrientations m_orientations;
};

// Both the refusal and the good date go into one new row that stays in edit: a refused value must
// not end the edit or stick to the row, or the save further down would fail or store the wrong
// day.
TEST_F(PriceListsTest, ANewListReachesTheDatabaseAsTypedAndItsValidityRunsForward)
{
    ASSERT_EQ(m_list.MyOpenRecordset(1), 0);
    ASSERT_FALSE(ds().NewRecord());
    // The quotes in the name would end an SQL string literal if the text were pasted into a
    // statement unescaped. Reading the name back whole shows that it travelled as a value.
    const QString name = QStringLiteral("Spring 2027 \xe6\x98\xa5\xe5\xad\xa3 'net'");
    ASSERT_FALSE(ds().Modify(QStringLiteral("F_PLNAME"), Variant::fromString(name)));
    // The first day goes in before the last one, since the order of the two can be checked only
    // when both are set; an unset day puts no limit on the other.
    ASSERT_FALSE(ds().Modify(QStringLiteral("F_EDATE"), Variant::fromString(QStringLiteral("2027-03-01"))));
    // A last day before the first is refused, the day itself and later days are taken.
    EXPECT_TRUE(ds().Modify(QStringLiteral("F_TDATE"), Variant::fromString(QStringLiteral("2027-02-28"))));
    EXPECT_TRUE(shown.join(u'\n').contains(QStringLiteral("cannot be valid to a day before"))) << shown.join(u'\n').toStdString();
    // Emptied so that the messages printed by a later failure are those of later steps and not the
    // refusal that was expected here.
    shown.clear();
    ASSERT_FALSE(ds().Modify(QStringLiteral("F_TDATE"), Variant::fromString(QStringLiteral("2027-05-31"))));
    ASSERT_FALSE(ds().Modify(QStringLiteral("F_TARGETMARKET"), Variant::fromString(QStringLiteral("Coastal dealers"))));
    ASSERT_EQ(ds().UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    const QString key = field(ds(), "F_PLID");
    ASSERT_FALSE(key.isEmpty());
    // rows() puts a slash between columns and a comma between rows. The tail "/5/0" is the
    // creator, user 5, and audit state 0, a list not yet submitted; the test typed neither of
    // them.
    EXPECT_EQ(m_host.fixture().rows(QStringLiteral("SELECT F_PLNAME, F_TARGETMARKET, F_CREATORID, F_AUDITSTIDX FROM "
                                                   "TBLPRICELIST WHERE F_PLID = '%1'")
                                        .arg(key)),
              name + QStringLiteral("/Coastal dealers/5/0"));
    // The days as typed (compared as ranges, which both back-ends read alike).
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLPRICELIST WHERE F_PLID = '%1' AND F_EDATE >= '2027-03-01' AND "
                                    "F_EDATE < '2027-03-02' AND F_TDATE >= '2027-05-31' AND F_TDATE < '2027-06-01'")
                         .arg(key)),
              QStringLiteral("1"));
    // The own company's currency by default, shown by its code once the list is read again.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLPRICELIST WHERE F_PLID = '%1' AND F_PLCURRIDX IS NOT NULL").arg(key)),
              QStringLiteral("1"));
    // The rule is called directly with day numbers to pin its edges. From 10 to 10 holds, as a
    // list may be valid for a single day; an unset start holds against day 3; from 10 to 9 fails
    // by one day.
    EXPECT_TRUE(ClsPriceList::validityHolds(Variant::fromDate(10), Variant::fromDate(10)));
    EXPECT_TRUE(ClsPriceList::validityHolds(Variant::null(), Variant::fromDate(3)));
    EXPECT_FALSE(ClsPriceList::validityHolds(Variant::fromDate(10), Variant::fromDate(9)));
}

// Every field the price-list sheet lets the user type reaches the database as typed, in English
// and in Chinese: name, validity, currency (by its code), rate, target market and description.
TEST_F(PriceListsTest, EveryTypedFieldOfTheSheetIsSavedInBothLanguages)
{
    // Kept as an optional because there may be no override at all, and that state has to be
    // restored as well as a chosen language.
    const std::optional<text::Language> was = text::languageOverride();
    // Each pass opens, types, saves, reads back and closes under its own language, so a value
    // parsed or stored differently in one of them shows up. The dates and the rate are typed alike
    // in both.
    for (const text::Language language : {text::Language::English, text::Language::Chinese}) {
        text::setLanguageOverride(language);
        // The tag keeps the two lists apart by name, "Dealers en" and "Dealers zh", and is printed
        // with a failure to tell which pass it came from.
        const QString tag = language == text::Language::English ? QStringLiteral("en") : QStringLiteral("zh");
        ASSERT_EQ(m_list.MyOpenRecordset(1), 0);
        ASSERT_FALSE(ds().NewRecord());
        type(m_list, ds(), "F_PLNAME", QStringLiteral("Dealers ") + tag);
        type(m_list, ds(), "F_EDATE", QStringLiteral("2027-03-01"));
        type(m_list, ds(), "F_TDATE", QStringLiteral("2027-05-31"));
        // Typed in small letters on purpose: the query below expects EUR, which it finds through
        // the stored currency index. The typed code must therefore be matched without regard to
        // case and turned into that index.
        type(m_list, ds(), "CURR_CODE", QStringLiteral("eur"));
        type(m_list, ds(), "F_PLCURREXRT", QStringLiteral("7.25"));
        type(m_list, ds(), "F_TARGETMARKET", QStringLiteral("Coastal dealers"));
        type(m_list, ds(), "F_DESCRIPT", QString::fromUtf8("Net of tax \xe5\x90\xab\xe7\xa8\x8e"));
        ASSERT_EQ(ds().UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
        const QString key = field(ds(), "F_PLID");
        ASSERT_FALSE(key.isEmpty());
        // The currency is joined with LEFT JOIN, so a list saved without one still returns its
        // row, and the comparison shows which field is missing instead of an empty result.
        EXPECT_EQ(m_host.fixture().rows(QStringLiteral(
                      "SELECT L.F_PLNAME, C.F_CURRCODE, L.F_PLCURREXRT, L.F_TARGETMARKET, L.F_DESCRIPT FROM TBLPRICELIST AS L "
                      "LEFT JOIN TURCURRENCY AS C ON C.F_CURRIDX = L.F_PLCURRIDX WHERE L.F_PLID = '%1'")
                                            .arg(key)),
                  QStringLiteral("Dealers ") + tag + QStringLiteral("/EUR/7.25/Coastal dealers/") +
                      QString::fromUtf8("Net of tax \xe5\x90\xab\xe7\xa8\x8e"))
            << tag.toStdString();
        // Half-open ranges catch the whole day whatever time is stored with it: 2027-03-01 passes,
        // 2027-02-28 and 2027-03-02 do not. A count of 1 means that both days match in the same
        // row.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLPRICELIST WHERE F_PLID = '%1' AND F_EDATE >= '2027-03-01' AND "
                                        "F_EDATE < '2027-03-02' AND F_TDATE >= '2027-05-31' AND F_TDATE < '2027-06-01'")
                             .arg(key)),
                  QStringLiteral("1"))
            << tag.toStdString();
        // Closed so that the next pass opens the lists anew under its own language and carries
        // over no rows read under this one.
        m_list.MyCloseRecordset();
    }
    text::setLanguageOverride(was);
}

TEST_F(PriceListsTest, ItemsTakeTheirProductByNameRefuseItTwiceAndTakeTheirDiscountsAlong)
{
    // Leaves the new list current. The items opened next follow it and take its F_PLID; the test
    // never sets that field, yet the query by this key has to find them.
    const QString list = storedList(QStringLiteral("Dealers"));
    ASSERT_EQ(m_items.MyOpenRecordset(), 0);
    ClsRecordset& items = m_items.PriceItemsRecordset;
    // The first name is in small letters and the second as stored. The result P1/120.5,P2/40 shows
    // that both were matched to a product key, the first regardless of case.
    for (const auto& [name, price] : {std::pair{"pump", "120.5"}, std::pair{"Valve", "40"}}) {
        ASSERT_FALSE(items.NewRecord());
        type(m_items, items, "PRD_NAME", QString::fromLatin1(name));
        ASSERT_FALSE(items.Modify(QStringLiteral("F_CATPRICE"), Variant::fromString(QString::fromLatin1(price))));
        ASSERT_EQ(items.UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    }
    EXPECT_EQ(m_host.fixture().rows(QStringLiteral("SELECT F_PRDID, F_CATPRICE FROM TBLPRICEITEM WHERE F_PLID = '%1' "
                                                   "ORDER BY F_PRDID")
                                        .arg(list)),
              QStringLiteral("P1/120.5,P2/40"));
    ASSERT_EQ(m_items.MyOpenRecordset(), 0);
    // The same product again: refused and said, nothing written.
    ASSERT_FALSE(items.NewRecord());
    // The repeated product is accepted while it is typed, since type() expects no cancel; the
    // refusal comes with the save. A check moved forward to the typing would fail inside the
    // helper instead.
    type(m_items, items, "PRD_NAME", QStringLiteral("Pump"));
    EXPECT_NE(items.UpdateRecord(), Enum_EditRecord::E_Succeed);
    EXPECT_TRUE(shown.join(u'\n').contains(QStringLiteral("names a product once"))) << shown.join(u'\n').toStdString();
    // The message alone would not prove that nothing was written, so the stored items are counted:
    // still the two from the loop above.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLPRICEITEM WHERE F_PLID = '%1'").arg(list)), QStringLiteral("2"));
    shown.clear();

    // The discounts of the pump: read again for the item current in the items list.
    ASSERT_EQ(m_items.MyOpenRecordset(), 0);
    // Opening again has dropped the refused row as well. With it still there the count would be 3,
    // and the sum used below to find the other row would be wrong.
    ASSERT_EQ(items.Rows(), 2);
    // No order of the items is assumed, so the pump is looked for in row 1 and otherwise taken to
    // be in row 2.
    const qint32 pump = field(items, "PRD_NAME", 1) == QStringLiteral("Pump") ? 1 : 2;
    // With two rows the numbers add up to 3: if the pump is in row 1 the valve is in 3 - 1 = 2,
    // and the other way round.
    const qint32 valve = 3 - pump;
    // The pump has to be current before the discounts are opened, because they are read for the
    // current item and a new one takes its product from there.
    items.setAbsolutePosition(pump);
    ASSERT_EQ(field(items, "PRD_NAME"), QStringLiteral("Pump"));
    ASSERT_EQ(m_discounts.MyOpenRecordset(), 0);
    ClsRecordset& discounts = m_discounts.PriceDiscountsRecordset;
    ASSERT_FALSE(discounts.NewRecord());
    ASSERT_FALSE(discounts.Modify(QStringLiteral("F_ZBEGINPOINT"), Variant::fromString(QStringLiteral("10"))));
    // An upper limit below the start is refused.
    EXPECT_TRUE(discounts.Modify(QStringLiteral("F_ZUPPERLIMIT"), Variant::fromString(QStringLiteral("5"))));
    // The same row takes 49 after 5 was refused against a start of 10, so the refusal leaves the
    // edit open and the field free for a better value.
    ASSERT_FALSE(discounts.Modify(QStringLiteral("F_ZUPPERLIMIT"), Variant::fromString(QStringLiteral("49"))));
    ASSERT_FALSE(discounts.Modify(QStringLiteral("F_DIUPRICE"), Variant::fromString(QStringLiteral("110"))));
    ASSERT_EQ(discounts.UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    // The list key is made by the save and cannot be written into the expected text, so the CASE
    // turns a match into 1. It also shows that the discount got its list's key, although it
    // follows the items by product alone.
    EXPECT_EQ(m_host.fixture().rows(QStringLiteral("SELECT CASE WHEN F_PLID = '%1' THEN 1 ELSE 0 END, F_PRDID, F_ZBEGINPOINT, F_ZUPPERLIMIT, F_DIUPRICE "
                                                   "FROM TBLDCTITEM")
                                        .arg(list)),
              QStringLiteral("1/P1/10/49/110"));
    // The valve's row shows none of the pump's discounts.
    items.setAbsolutePosition(valve);
    // The discounts are not opened again here. Moving the position in the items is enough to make
    // them read anew: 0 rows for the valve, then 1 again for the pump.
    ASSERT_EQ(field(items, "PRD_NAME"), QStringLiteral("Valve"));
    EXPECT_EQ(discounts.Rows(), 0);
    items.setAbsolutePosition(pump);
    EXPECT_EQ(discounts.Rows(), 1);
    // The pump's item goes, and its discount with it.
    m_boxes->enqueueAnswer(ui::MessageAnswer::Yes);
    // The deletion asks first and takes the Yes queued just above; without a queued answer there
    // would be no reply to the question. The row leaves the database only with the UpdateRecord
    // that follows.
    ASSERT_FALSE(items.DeleteRecord());
    ASSERT_EQ(items.UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    // The product is counted across all lists and the discounts across the whole table, which
    // works because this test stored just one list and one discount.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLPRICEITEM WHERE F_PRDID = 'P1'")), QStringLiteral("0"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLDCTITEM")), QStringLiteral("0"));
}

// The product cell's button opens the picker over our products; the found row picked fills the
// item's product, and the item is saved with it.
TEST_F(PriceListsTest, TheProductPickerOpensAndThePickedProductIsTheSavedItems)
{
    // The picker is created through the installed popups, so they must be in place before the
    // cell's button is pressed.
    popups::installPopups(m_dc.get(), s_titles, s_fields);
    // A guard whose destructor also runs when an ASSERT leaves the test early. It is declared
    // before the host widget, so the widget and the picker inside it are destroyed first and the
    // popups are uninstalled after them.
    struct Uninstall {
        ~Uninstall() { popups::uninstallPopups(); }
    } uninstall;
    const QString list = storedList(QStringLiteral("Fleet"));
    ASSERT_EQ(m_items.MyOpenRecordset(), 0);
    ClsRecordset& items = m_items.PriceItemsRecordset;
    ASSERT_FALSE(items.NewRecord());
    QWidget host;
    controls::Rect rect{};
    // The button event gets the host widget as parent, which is how the test finds the picker
    // among its children on the next line.
    m_items.ButtonEvents(QStringLiteral("PRD_NAME"), rect, &host);
    auto* pick = host.findChild<popups::FrmPopPick*>();
    ASSERT_NE(pick, nullptr);
    EXPECT_FALSE(pick->setupFailed());
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();
    // The picker has its own record set for the products found, separate from the items. Picking
    // copies from the current row of this one into the item being edited.
    ClsRecordset* found = pick->Grid1()->GridRecordset();
    ASSERT_NE(found, nullptr);
    // What the find row asks for.
    found->DefaultCondition = QStringLiteral("F_PRDNAME = 'Valve'");
    ASSERT_FALSE(found->RefreshDataSource());
    // Exactly one product must be found, because Pick takes the current row and a wider result
    // could leave another product there.
    ASSERT_EQ(found->Rows(), 1) << shown.join(u'\n').toStdString();
    found->setAbsolutePosition(1);
    // Called through the listener interface, the way the grid passes on its user commands, so the
    // picker's own handling of Pick is what runs.
    static_cast<grid::GridListener*>(pick)->UserCommand(QStringLiteral("Pick"));
    // Name and key are both checked while the row is still unsaved. The name is what the user
    // sees, but the key P2 is what the save writes.
    EXPECT_EQ(field(items, "PRD_NAME"), QStringLiteral("Valve"));
    EXPECT_EQ(field(items, "F_PRDID"), QStringLiteral("P2"));
    ASSERT_FALSE(items.Modify(QStringLiteral("F_CATPRICE"), Variant::fromString(QStringLiteral("45"))));
    ASSERT_EQ(items.UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    EXPECT_EQ(m_host.fixture().rows(
                  QStringLiteral("SELECT F_PRDID, F_CATPRICE FROM TBLPRICEITEM WHERE F_PLID = '%1'").arg(list)),
              QStringLiteral("P2/45"));
}

TEST_F(PriceListsTest, OneOrientationIsPrimaryAndTheListShowsItByName)
{
    // The list is stored and current before the orientations open, since they take its key from it
    // just as the items do.
    const QString list = storedList(QStringLiteral("Export"));
    ASSERT_EQ(m_orientations.MyOpenRecordset(), 0);
    ClsRecordset& rows = m_orientations.MarketOrientations;
    // Both rows are marked primary and each is saved before the next begins. The second save
    // therefore has to clear the mark of a row that is already in the database.
    for (const qint32 index : {1, 2}) {
        ASSERT_FALSE(rows.NewRecord());
        ASSERT_FALSE(rows.Modify(QStringLiteral("F_MKTORTIDX"), Variant::fromLong(index)));
        ASSERT_FALSE(rows.Modify(QStringLiteral("F_ISPRIMARY"), Variant::fromBoolean(true)));
        ASSERT_EQ(rows.UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    }
    // The second one marked is the primary one; the first is not any more.
    EXPECT_EQ(m_host.fixture().rows(QStringLiteral("SELECT F_MKTORTIDX || ':' || F_ISPRIMARY FROM TBLPLMKTORT WHERE "
                                                   "F_PLID = '%1' ORDER BY F_MKTORTIDX")
                                        .arg(list)),
              QStringLiteral("1:0,2:1"));
    // The list was read before it had any orientation, so it must be read again before its column
    // can show the primary one, which is index 2, Export market.
    ASSERT_EQ(m_list.MyOpenRecordset(1), 0);
    (void)ds().RefreshDataSource();
    EXPECT_EQ(field(ds(), "MAIN_MARKET_ORIENTATION"), QStringLiteral("Export market"));
    EXPECT_EQ(field(ds(), "MAIN_MARKET_ORIENTATION_CNAME"), QStringLiteral("出口市场"));
    // A Chinese client shows the Chinese name on the sheet.
    {
        // Remembered so that the rest of the test runs in the language it began with, which may be
        // no override at all.
        const std::optional<text::Language> was = text::languageOverride();
        text::setLanguageOverride(text::Language::Chinese);
        // The name column is filled while the rows are read, so the list is closed and opened anew
        // under Chinese; a mere change of language would not be a fair test of the opening.
        m_list.MyCloseRecordset();
        const qint16 opened = m_list.MyOpenRecordset(1);
        EXPECT_EQ(field(ds(), "MAIN_MARKET_ORIENTATION"), QStringLiteral("出口市场"));
        // And again after F5.
        (void)ds().RefreshDataSource();
        // The language goes back before the result of the opening is asserted. An ASSERT placed
        // earlier would return from the test with Chinese still set for the tests after it.
        text::setLanguageOverride(was);
        ASSERT_EQ(opened, 0);
        // English may be in use again by now, yet the text stays Chinese: it belongs to the rows
        // as they were last read and does not follow the language until the next read.
        EXPECT_EQ(field(ds(), "MAIN_MARKET_ORIENTATION"), QStringLiteral("出口市场"));
    }
    // Read again, the list's orientations come with both names.
    ASSERT_EQ(m_orientations.MyOpenRecordset(), 0);
    ASSERT_EQ(rows.Rows(), 2);
    QStringList names;
    for (qint32 row = 1; row <= rows.Rows(); ++row)
        names << field(rows, "MKTORT_NAME", row) + u'|' + field(rows, "MKTORT_CNAME", row);
    // Sorted because the order in which the orientations are read is not part of the promise;
    // Domestic then comes before Export whichever was stored first.
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("Domestic market|国内市场"), QStringLiteral("Export market|出口市场")}));
}

TEST_F(PriceListsTest, AListGoesUpForAuditIsApprovedWithTheCommentAndIsThenLocked)
{
    const QString list = storedList(QStringLiteral("Audited"));
    // The item and its discount go in by SQL while the list is still open. Once it is approved the
    // lock would stand in their way.
    ASSERT_TRUE(m_host.execute(QStringLiteral("INSERT INTO TBLPRICEITEM (F_PLID, F_PRDID, F_CATPRICE) VALUES ('%1', 'P1', 100)").arg(list)));
    ASSERT_TRUE(m_host.execute(QStringLiteral("INSERT INTO TBLDCTITEM (F_DCTIID, F_PLID, F_PRDID, F_ZBEGINPOINT, F_ZUPPERLIMIT, "
                                              "F_DIUPRICE) VALUES ('D1', '%1', 'P1', 10, 99, 90)")
                                   .arg(list)));
    QStringList told;
    // Replaces the sending of notices by a recorder that keeps login and text. One entry is
    // expected because the rule laid in SetUp has a single auditor.
    m_list.audit().setNotifier([&](const QString& login, const QString& text) { told << login + u':' + text; });
    EXPECT_TRUE(m_list.runCommand(QStringLiteral("Audit")));
    // Audit works on the list storedList left current and moves its state from 0 to 1, awaiting
    // audit.
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_AUDITSTIDX FROM TBLPRICELIST WHERE F_PLID = '%1'").arg(list)), QStringLiteral("1"));
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told.first().endsWith(QStringLiteral("A price list awaits your audit."))) << told.first().toStdString();
    // The auditor's list holds it; the approval carries his comment.
    ASSERT_EQ(m_list.MyOpenRecordset(4), 0);
    ASSERT_EQ(ds().Rows(), 1);
    EXPECT_EQ(field(ds(), "F_PLID"), list);
    EXPECT_EQ(field(ds(), "AUDIT_STATUS"), QStringLiteral("1"));
    QStringList prompts;
    // Stands in for the comment dialog. It answers with an optional text, and the prompt is kept
    // so that its wording can be checked as well.
    m_list.audit().setCommentAsker([&](const QString& prompt) -> std::optional<QString> {
        prompts << prompt;
        return QStringLiteral("Margins checked");
    });
    EXPECT_TRUE(m_list.runCommand(QStringLiteral("AuditOpinionApprove")));
    // "Audited" in the prompt is the name given to the list at the top of the test and not a
    // state; the prompt tells the auditor which list he is commenting on.
    EXPECT_EQ(prompts, QStringList{QStringLiteral("Comment: Audited")});
    // State and lock are read together: 2 for approved and 1 for locked. The client is not asked,
    // because the lock has to be in the database to bind other users too.
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_AUDITSTIDX || '/' || F_LOCKED FROM TBLPRICELIST WHERE F_PLID = '%1'").arg(list)),
              QStringLiteral("2/1"));
    // The opinion row looked for has the node type that SetUp gives to the auditor's row of the
    // rule, so the comment must be stored with the auditor's opinion.
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_DESCRIPT FROM TBLAOPNODE WHERE F_RECID = '%1' AND F_NODETYPE = 131072").arg(list)),
              QStringLiteral("Margins checked"));
    EXPECT_EQ(ds().Rows(), 0) << "no longer awaiting the auditor";
    // Approved, the list is no longer changed: the server refuses, the database keeps the name.
    shown.clear();
    // The list has left the awaiting scope with its approval, so the full scope is opened to make
    // it current again for the steps on its lock.
    ASSERT_EQ(m_list.MyOpenRecordset(1), 0);
    ASSERT_EQ(field(ds(), "AUDIT_STATUS"), QStringLiteral("2"));
    EXPECT_TRUE(ds().Modify(QStringLiteral("F_PLNAME"), Variant::fromString(QStringLiteral("Changed after approval"))))
        << "a locked row takes no change";
    (void)ds().UpdateRecord();
    // The save is tried although the cell took nothing, and its answer is ignored: what counts is
    // that the stored name is unchanged.
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_PLNAME FROM TBLPRICELIST WHERE F_PLID = '%1'").arg(list)), QStringLiteral("Audited"));
    // Its items and their discounts with it: they open read-only (locked), no edit of them starts (a
    // new, copied or deleted row, a changed cell), each refusal said, nothing left pending; the
    // database keeps them as approved.
    ASSERT_EQ(m_items.MyOpenRecordset(), 0);
    ClsRecordset& items = m_items.PriceItemsRecordset;
    ASSERT_EQ(items.Rows(), 1);
    // The discounts follow the items, but the lock sits on the list above them, so they are given
    // the list's record set before they open.
    m_discounts.setPriceLists(&m_list.PriceListRecordset);
    ASSERT_EQ(m_discounts.MyOpenRecordset(), 0);
    ClsRecordset& discounts = m_discounts.PriceDiscountsRecordset;
    ASSERT_EQ(discounts.Rows(), 1);
    EXPECT_TRUE(items.Locked());
    EXPECT_TRUE(discounts.Locked());
    // Taken before the attempts and compared with the same query after them. The join holds the
    // price of the item and of its discount in one text, so a change to either shows.
    const QString before = m_host.fixture().rows(
        QStringLiteral("SELECT I.F_PRDID, I.F_CATPRICE, D.F_DIUPRICE FROM TBLPRICEITEM AS I LEFT JOIN TBLDCTITEM AS D ON "
                       "D.F_PLID = I.F_PLID AND D.F_PRDID = I.F_PRDID WHERE I.F_PLID = '%1'")
            .arg(list));
    // A new, copied or deleted row is refused with the list's lock said; a cell of the read-only rows
    // takes nothing (Modify answers "not taken").
    const struct {
        const char* name;
        ClsRecordset* rows;
        // The answer means different things: for a changed cell true says the value was not taken,
        // while for a new, copied or deleted row it says nothing about the refusal.
        std::function<bool(ClsRecordset&)> edit;
        // Chooses how the refusal is recognised: by the answer for a cell, by the lock message for
        // a whole row.
        bool cell;
    } edits[] = {
        {"a new item", &items, [](ClsRecordset& r) { return r.NewRecord(); }, false},
        {"a copied item", &items, [](ClsRecordset& r) { return r.CopyRecord(); }, false},
        {"a deleted item", &items, [](ClsRecordset& r) { return r.DeleteRecord(); }, false},
        {"a changed price", &items, [](ClsRecordset& r) { return r.Modify(QStringLiteral("F_CATPRICE"), Variant::fromDouble(55)); },
         true},
        {"a new discount", &discounts, [](ClsRecordset& r) { return r.NewRecord(); }, false},
        {"a changed discount", &discounts,
         [](ClsRecordset& r) { return r.Modify(QStringLiteral("F_DIUPRICE"), Variant::fromDouble(1)); }, true},
    };
    // The attempts run one after another on the same two record sets, so an edit left pending by
    // one would disturb the next; the status check in each pass guards against that.
    for (const auto& e : edits) {
        SCOPED_TRACE(e.name);
        shown.clear();
        // A refused add, copy or delete answers as one that added nothing; the state tells.
        const bool answer = e.edit(*e.rows);
        // The default status means no edit has begun. A refusal that came after the row was added
        // or marked for deletion would leave another status here.
        EXPECT_EQ(e.rows->EditStatus(), datasource::Enum_EditStatus::E_Default);
        if (e.cell)
            EXPECT_TRUE(answer) << "a read-only cell takes no value";
        else
            EXPECT_TRUE(shown.join(u'\n').contains(QStringLiteral("price list is locked"))) << shown.join(u'\n').toStdString();
        // The order matters for the deletion: the lock is checked before the question, so the user
        // is not asked to confirm something that is then refused.
        EXPECT_FALSE(shown.join(u'\n').contains(QStringLiteral("Are you sure"))) << "nothing asked before the refusal";
    }
    EXPECT_EQ(items.Rows(), 1);
    EXPECT_EQ(discounts.Rows(), 1);
    // The client's row must show the approved price too; otherwise the attempted 55 could stay on
    // screen although the database kept 100.
    EXPECT_EQ(field(items, "F_CATPRICE"), QStringLiteral("100"));
    EXPECT_EQ(m_host.fixture().rows(
                  QStringLiteral("SELECT I.F_PRDID, I.F_CATPRICE, D.F_DIUPRICE FROM TBLPRICEITEM AS I LEFT JOIN TBLDCTITEM AS D ON "
                                 "D.F_PLID = I.F_PLID AND D.F_PRDID = I.F_PRDID WHERE I.F_PLID = '%1'")
                      .arg(list)),
              before);
}

// The list screens: rows of the list-screen table over the controller, New and Copy under the
// create right and Delete under the delete right of the price-list module; the auditing list
// changes nothing and offers Approve and Reject.
// The recycle bin's price lists: the discarded ones are listed there and nowhere else; with the
// recycle-bin right (refused without it) one is restored and another destroyed for good with its
// items after Yes.
TEST_F(PriceListsTest, DiscardedListsAreRestoredOrDestroyedFromTheRecycleBin)
{
    // Three lists with one part each: the first stays outside the bin, the second is restored, the
    // third is destroyed. Each is addressed by its key, since the order of rows is not assumed.
    const QString kept = storedList(QStringLiteral("Kept"));
    const QString back = storedList(QStringLiteral("Back"));
    const QString gone = storedList(QStringLiteral("Gone"));
    ASSERT_TRUE(m_host.execute(QStringLiteral("INSERT INTO TBLPRICEITEM (F_PLID, F_PRDID, F_CATPRICE) VALUES ('%1', 'P1', 5)")
                                   .arg(gone)));
    ASSERT_TRUE(m_host.execute(
        QStringLiteral("UPDATE TBLPRICELIST SET F_ABANDONED = 1, F_AUDITSTIDX = 2 WHERE F_PLID IN ('%1', '%2')").arg(back, gone)));
    // Makes the list with the given key current and answers whether it was found. The recycle
    // bin's words act on the current list, so this decides which one they hit.
    const auto landOn = [this](const QString& id) {
        for (qint32 row = 1; row <= ds().Rows(); ++row)
            if (field(ds(), "F_PLID", row) == id) {
                ds().setAbsolutePosition(row);
                return true;
            }
        return false;
    };
    ASSERT_EQ(m_list.MyOpenRecordset(8), 0);
    ASSERT_EQ(ds().Rows(), 2);
    EXPECT_FALSE(landOn(kept));
    ASSERT_TRUE(landOn(back));
    shown.clear();
    // True means that the word was handled, not that it succeeded: here the restore is refused and
    // the single message is the sign of it.
    EXPECT_TRUE(m_list.runCommand(QStringLiteral("RestoreRecycleBin")));
    ASSERT_EQ(shown.size(), 1) << "refused without the right";

    // The session has to sign in again for the new right to count, after which the list is opened
    // and positioned anew.
    ASSERT_TRUE(grantRecycleBinAndSignInAgain());
    ASSERT_EQ(m_list.MyOpenRecordset(1), 0);
    ASSERT_EQ(m_list.MyOpenRecordset(8), 0);
    ASSERT_TRUE(landOn(back));
    shown.clear();
    EXPECT_TRUE(m_list.runCommand(QStringLiteral("RestoreRecycleBin")));
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();
    // Two lists are now outside the bin, the one never discarded and the one just restored; the
    // third still carries its mark.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLPRICELIST WHERE F_ABANDONED = 0")), QStringLiteral("2"));
    // The restored list has left the bin, so the position is set again before the destroying word.
    // Acting on a position left over from the earlier row could hit the wrong list.
    ASSERT_TRUE(landOn(gone));
    m_boxes->enqueueAnswer(ui::MessageAnswer::Yes);
    EXPECT_TRUE(m_list.runCommand(QStringLiteral("DestroyRecycleBin")));
    // The list and its item are counted separately, because an item left behind would belong to no
    // list and show up nowhere on the screens.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLPRICELIST WHERE F_PLID = '%1'").arg(gone)), QStringLiteral("0"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLPRICEITEM WHERE F_PLID = '%1'").arg(gone)), QStringLiteral("0"));
    EXPECT_EQ(ds().Rows(), 0);
    ASSERT_EQ(m_list.MyOpenRecordset(1), 0);
    EXPECT_TRUE(landOn(back));
    EXPECT_TRUE(landOn(kept));
}

// Adds forms to the controllers of the base fixture. The rights are a fake the test can change at
// will, which governs what the forms offer; what the server permits still depends on the rows laid
// in SetUp.
class PriceListScreenTest : public PriceListsTest {
protected:
    void SetUp() override
    {
        PriceListsTest::SetUp();
        // As in the base fixture, the rights are not hooked up when the setup below has failed
        // fatally.
        if (HasFatalFailure())
            return;
        popups::setPopupRights(&m_rights);
    }
    void TearDown() override
    {
        // Events still queued by the forms are handled first, while the controllers and rights
        // they may reach exist. The process form is then reset and the pointer to the rights
        // cleared, since m_rights goes away with this object; the base class closes the record
        // sets last.
        QApplication::processEvents();
        screens::MdlProcessForm::resetForTests();
        popups::setPopupRights(nullptr);
        PriceListsTest::TearDown();
    }
    // Builds the list screen of the given name over m_list and shows it at a fixed size. An
    // unknown name is reported and answered with null, so callers must check the pointer before
    // use.
    std::unique_ptr<accounts::FrmAccountsList> load(const char* formName)
    {
        const accounts::FrmAccountsList::Kind* kind = accounts::FrmAccountsList::kindOf(QLatin1String(formName));
        EXPECT_NE(kind, nullptr);
        if (!kind)
            return nullptr;
        auto form = std::make_unique<accounts::FrmAccountsList>(*kind, &m_list);
        accounts::test::showLoaded(*form, QSize(900, 620));
        return form;
    }
    // Holds the rights to refuse, written as three numbers that begin with the price-list module,
    // 14. It may be changed while a form is open, as the discard test does.
    accounts::test::FakeRights m_rights;
};

TEST_F(PriceListScreenTest, NewCopyAndDeleteFollowThePriceListRights)
{
    (void)storedList(QStringLiteral("Retail"));
    // Denying one right must switch off its own words and leave the others: "14,1,2" takes away
    // New and Copy but not Delete, "14,1,4" the reverse, and null denies nothing.
    const struct {
        const char* denied;
        bool adds;
        bool deletes;
    } cases[] = {{nullptr, true, true}, {"14,1,2", false, true}, {"14,1,4", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.denied ? c.denied : "every right");
        // Set before the form is loaded, because the grid and the sheet are given their New, Copy
        // and Delete settings as the form opens.
        m_rights.denied = c.denied ? QStringList{QString::fromLatin1(c.denied)} : QStringList();
        auto form = load("FrmPriceListsPriceLists");
        ASSERT_TRUE(form);
        EXPECT_EQ(ds().Rows(), 1);
        EXPECT_EQ(form->Grid1()->EditAddNew(), c.adds);
        EXPECT_EQ(form->Grid1()->EditCopy(), c.adds);
        EXPECT_EQ(form->Sheet()->EditAddNew(), c.adds);
        EXPECT_EQ(form->Grid1()->EditDelete(), c.deletes);
        EXPECT_EQ(form->Sheet()->EditDelete(), c.deletes);
        EXPECT_EQ(form->Grid1()->GridUserCommands().Count(), 1);
        // Importing price lists follows the create right too.
        form->activateWindow();
        // Focus and its events must be processed before the form is asked for a word's status; the
        // grid has to be the active control for the answer to concern the list.
        form->Grid1()->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(form->GetControlStatus(QStringLiteral("Import")), c.adds ? 1 : 0);
        // Unloaded before the next pass builds another form over the same controller.
        form->Form_Unload();
    }
    auto auditing = load("FrmPriceListsAuditing");
    ASSERT_TRUE(auditing);
    // The denial of Delete from the last case is still in force here, but New is not denied. That
    // New is off on this screen therefore comes from the kind of screen and not from the rights.
    EXPECT_FALSE(auditing->Grid1()->EditAddNew());
    EXPECT_FALSE(auditing->Grid1()->EditModify());
    EXPECT_FALSE(auditing->Sheet()->EditModify());
    EXPECT_EQ(auditing->Grid1()->GridUserCommands().Count(), 2);
    auditing->activateWindow();
    auditing->Grid1()->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(auditing->GetControlStatus(QStringLiteral("Import")), 0) << "nothing is imported into the audit list";
    // The stored list was never submitted, so the awaiting scope is empty although this user is
    // the auditor.
    EXPECT_EQ(ds().Rows(), 0) << "nothing awaits the runner's audit";
    auditing->Form_Unload();
}

// Records > Discard on the price lists: a list not approved stays (the server's refusal shown), an
// approved one goes to the recycle bin, which lists it and restores it; without the abandon right
// the list does not offer the word.
TEST_F(PriceListScreenTest, AnApprovedListIsDiscardedFromTheListAndRestoredFromTheRecycleBin)
{
    const QString draft = storedList(QStringLiteral("Draft"));
    const QString approved = storedList(QStringLiteral("Approved"));
    // The approval is written straight into the table, state and lock together, so this test does
    // not depend on the audit steps.
    ASSERT_TRUE(m_host.execute(
        QStringLiteral("UPDATE TBLPRICELIST SET F_AUDITSTIDX = 2, F_LOCKED = 1 WHERE F_PLID = '%1'").arg(approved)));
    const auto landOn = [this](const QString& id) {
        for (qint32 row = 1; row <= ds().Rows(); ++row)
            if (field(ds(), "F_PLID", row) == id) {
                ds().setAbsolutePosition(row);
                return true;
            }
        return false;
    };
    // Reads the discard mark and the audit state from the database as one text: "0/0" is a draft
    // in use, "1/2" an approved list in the bin.
    const auto state = [this](const QString& id) {
        return scalar(QStringLiteral("SELECT F_ABANDONED || '/' || F_AUDITSTIDX FROM TBLPRICELIST WHERE F_PLID = '%1'").arg(id));
    };
    // Loads a screen and gives its grid the focus, which the word status below relies on. A failed
    // load comes back as null for the caller to check.
    const auto focused = [this](const char* formName) {
        auto form = load(formName);
        if (form) {
            form->activateWindow();
            form->Grid1()->setFocus();
            QApplication::processEvents();
        }
        return form;
    };
    {
        const auto list = focused("FrmPriceListsPriceLists");
        ASSERT_TRUE(list);
        ASSERT_EQ(ds().Rows(), 2);
        ASSERT_TRUE(landOn(draft));
        // Denied while the form is already open, and cleared again two lines on: the status
        // follows the rights at the moment it is asked for, with no reload.
        m_rights.denied = {QStringLiteral("14,1,6")};
        EXPECT_EQ(list->GetControlStatus(QStringLiteral("Discard")), 0) << "no abandon right";
        m_rights.denied.clear();
        ASSERT_EQ(list->GetControlStatus(QStringLiteral("Discard")), 1);
        shown.clear();
        // The word is offered for the draft, since the right is there; the refusal comes when it
        // is carried out. One message is shown and the stored state stays 0/0.
        list->FrmChildCommand(QStringLiteral("Discard"));
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown.first().contains(QLatin1String("has not been approved yet"))) << shown.first().toStdString();
        EXPECT_EQ(state(draft), QStringLiteral("0/0"));
        ASSERT_TRUE(landOn(approved));
        shown.clear();
        list->FrmChildCommand(QStringLiteral("Discard"));
        EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();
        // Only the discard mark changes, from 0 to 1; the approval, state 2, goes with the list
        // into the bin and is still there after the restore as 0/2.
        EXPECT_EQ(state(approved), QStringLiteral("1/2"));
        EXPECT_EQ(ds().Rows(), 1) << "the list read again without it";
        // The screen is unloaded before the sign-in below replaces the session it was opened
        // under.
        list->Form_Unload();
    }
    ASSERT_TRUE(grantRecycleBinAndSignInAgain());
    {
        const auto bin = focused("FrmRecycleBinPriceList");
        ASSERT_TRUE(bin);
        ASSERT_EQ(ds().Rows(), 1);
        ASSERT_TRUE(landOn(approved));
        shown.clear();
        // Given to the controller directly, while the bin's form is open over the same record set;
        // the row count afterwards shows that the bin was read again without the list.
        EXPECT_TRUE(m_list.runCommand(QStringLiteral("RestoreRecycleBin")));
        EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();
        EXPECT_EQ(state(approved), QStringLiteral("0/2"));
        EXPECT_EQ(ds().Rows(), 0);
        bin->Form_Unload();
    }
    ASSERT_EQ(m_list.MyOpenRecordset(1), 0);
    EXPECT_TRUE(landOn(approved)) << "back on the price lists";
}

// The items tab over an approved (locked) list is read-only from the moment it opens: New, Copy and
// Delete of items and discounts are off, a cell opens read-only and the status bar is told the
// list is locked, also while the list has no items; over a list not approved they are on.
TEST_F(PriceListScreenTest, TheItemsTabOfAnApprovedListOpensReadOnly)
{
    const QString list = storedList(QStringLiteral("Approved"));
    ASSERT_TRUE(m_host.execute(QStringLiteral("INSERT INTO TBLPRICEITEM (F_PLID, F_PRDID, F_CATPRICE) VALUES ('%1', 'P1', 100)").arg(list)));
    ASSERT_TRUE(m_host.execute(QStringLiteral("INSERT INTO TBLDCTITEM (F_DCTIID, F_PLID, F_PRDID, F_ZBEGINPOINT, F_ZUPPERLIMIT, "
                                              "F_DIUPRICE) VALUES ('D1', '%1', 'P1', 10, 99, 90)")
                                   .arg(list)));
    // The discounts need the list's record set to know of the lock, since they follow the items
    // and not the list.
    m_discounts.setPriceLists(&m_list.PriceListRecordset);
    const accounts::FrmAccountTab::Kind* kind = accounts::FrmAccountTab::kindOf(QStringLiteral("FrmPriceListItems"));
    ASSERT_NE(kind, nullptr);
    // The case without items comes last because its deletion is not undone; a later case that
    // expects the item would find none.
    const struct {
        bool locked;
        bool items;
    } cases[] = {{true, true}, {false, true}, {true, false}};
    for (const auto& [locked, items] : cases) {
        SCOPED_TRACE(std::string(locked ? "approved" : "not approved") + (items ? "" : ", no items"));
        // Taken out while the list is open still (the database keeps an approved list's items).
        ASSERT_TRUE(m_host.execute(QStringLiteral("UPDATE TBLPRICELIST SET F_LOCKED = 0 WHERE F_PLID = '%1'").arg(list)));
        if (!items) {
            ASSERT_TRUE(m_host.execute(QStringLiteral("DELETE FROM TBLPRICEITEM WHERE F_PLID = '%1'").arg(list)));
        }
        // State and lock are set together for each case, 2 and 1 or 0 and 0, and before the lists
        // are opened, so that the tab sees the lock from its first moment.
        ASSERT_TRUE(m_host.execute(QStringLiteral("UPDATE TBLPRICELIST SET F_AUDITSTIDX = %1, F_LOCKED = %2 WHERE F_PLID = '%3'")
                                       .arg(locked ? 2 : 0)
                                       .arg(locked ? 1 : 0)
                                       .arg(list)));
        ASSERT_EQ(m_list.MyOpenRecordset(1), 0);
        ASSERT_EQ(ds().Rows(), 1);
        // The tab takes the host controller and both related ones: items for the first grid and
        // discounts for the second.
        auto tab = std::make_unique<accounts::FrmAccountTab>(*kind, &m_list, &m_items, &m_discounts);
        accounts::test::showLoaded(*tab, QSize(980, 660));
        ASSERT_EQ(m_items.PriceItemsRecordset.Rows(), items ? 1 : 0);
        // The discounts are those of the current item, so a list without items shows none of them
        // either.
        ASSERT_EQ(m_discounts.PriceDiscountsRecordset.Rows(), items ? 1 : 0);
        const controls::ControlStatus expected = locked ? controls::ControlStatus::U_No : controls::ControlStatus::U_Yes;
        for (grid::Grid* g : {tab->Grid1(), tab->Grid2()}) {
            ASSERT_NE(g, nullptr);
            EXPECT_EQ(g->GetControlStatus(QStringLiteral("Add New Record")), expected);
            // Copy, Delete and the cell editor need a row to act on, so an empty list is checked
            // for New alone; that is the case where the lock cannot be learned from an item.
            if (!items)
                continue;
            for (const char* word : {"Copy Record", "Delete Record"})
                EXPECT_EQ(g->GetControlStatus(QLatin1String(word)), expected) << word;
            // The cell under the editor: read-only on the approved list before anything is typed.
            g->TxtValueShow(true);
            ASSERT_TRUE(g->editorVisible());
            // Read right after the editor opens and before any key: the user must see that the
            // cell is read-only instead of having his text refused afterwards.
            EXPECT_EQ(g->editorLocked(), locked);
            g->TxtValueHide();
        }
        tab->activateWindow();
        tab->Grid1()->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(tab->ActiveControlName(), QStringLiteral("Grid1"));
        // This is checked for the empty list as well, so the active control's lock has to come
        // from the price list and not from a current item.
        EXPECT_EQ(tab->ActiveControlLocked(), locked);
        tab->Form_Unload();
        // The followers are closed, discounts before items, so that the next pass reads them anew
        // under its own lock state.
        m_discounts.MyCloseRecordset();
        m_items.MyCloseRecordset();
    }
}

// The sheet names a list's audit state in the user's language, as the grid draws it, and Req. Audit
// waits for a list neither approved nor awaiting its audit already.
TEST_F(PriceListScreenTest, TheSheetNamesTheAuditStateAndReqAuditWaitsForAListNotSubmitted)
{
    const std::optional<text::Language> was = text::languageOverride();
    const QString list = storedList(QStringLiteral("Audited"));
    // One row for each audit state. State 3 can be requested again while 1 and 2 cannot, and state
    // 0 has no name, so its field stays empty.
    const struct {
        qint32 state;
        bool locked;
        const char* english;
        const char* chinese;
        bool requestable;
    } cases[] = {
        {0, false, "", "", true},
        {1, false, "To Be Audited", "待审核", false},
        {2, true, "Approved", "已批准", false},
        {3, false, "Rejected", "已否决", true},
    };
    for (const auto& c : cases) {
        // The state is written by SQL, so all four are reached without walking through requests
        // and opinions; the lock goes with state 2 alone.
        ASSERT_TRUE(m_host.execute(QStringLiteral("UPDATE TBLPRICELIST SET F_AUDITSTIDX = %1, F_LOCKED = %2 WHERE F_PLID = '%3'")
                                       .arg(c.state)
                                       .arg(c.locked ? 1 : 0)
                                       .arg(list)));
        for (const text::Language language : {text::Language::English, text::Language::Chinese}) {
            SCOPED_TRACE(QStringLiteral("state %1, %2").arg(c.state).arg(language == text::Language::English ? "en" : "zh").toStdString());
            text::setLanguageOverride(language);
            // Closed so that the form opens the list afresh, with the new state and in the
            // language just set.
            m_list.MyCloseRecordset();
            auto form = load("FrmPriceListsPriceLists");
            ASSERT_TRUE(form);
            ASSERT_EQ(ds().Rows(), 1);
            QString status;
            // The field is found by its tag, the name of its data column, so the check does not
            // depend on where the sheet places it. Were it missing, the text would stay empty and
            // fail for states 1 to 3.
            for (const sheets::SFText* f : form->Sheet()->textFields()) {
                if (f->Tag == QLatin1String("AUDIT_STATUS"))
                    status = f->Text();
            }
            // The expected names are UTF-8 bytes in the table above, so they are decoded before
            // the comparison.
            EXPECT_EQ(status, QString::fromUtf8(language == text::Language::English ? c.english : c.chinese));
            const QList<QPushButton*>& buttons = form->Grid1()->UserCommand();
            ASSERT_EQ(buttons.size(), 1);
            EXPECT_EQ(buttons.first()->objectName(), QStringLiteral("Audit"));
            // The button has to agree with the state: enabled for 0 and 3, disabled for 1 and 2,
            // in both languages.
            EXPECT_EQ(buttons.first()->isEnabled(), c.requestable);
            form->Form_Unload();
        }
    }
    text::setLanguageOverride(was);
}

// A plain TEST without a fixture, since hostOf and kindOf are static lookups and need neither a
// server nor a record set.
TEST(PriceListTabs, TheTabsArePriceListRowsOfTheTabTable)
{
    using accounts::FrmAccountTab;
    const FrmAccountTab::Host* host = FrmAccountTab::hostOf(QStringLiteral("ClsPriceList"));
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->sheet, QStringLiteral("PriceList"));
    // The same module number opens the right strings denied in the screen tests, such as "14,1,2";
    // changing one without the other would part the tabs from their rights.
    EXPECT_EQ(host->module, 14);
    const struct {
        const char* form;
        const char* related;
        // True for the items tab alone, which shows discounts in a second grid beside the items;
        // the other two tabs hold a single list.
        bool twoLists;
    } tabs[] = {{"FrmPriceListItems", "ClsPriceItems", true},
                {"FrmPriceListMarketOrientations", "ClsMarketOrientations", false},
                {"FrmPriceListPricingGoals", "ClsPricingGoals", false}};
    for (const auto& t : tabs) {
        const FrmAccountTab::Kind* kind = FrmAccountTab::kindOf(QLatin1String(t.form));
        ASSERT_NE(kind, nullptr) << t.form;
        // Each tab must name the host looked up above; a tab listed under another controller would
        // not open over the price lists.
        EXPECT_EQ(kind->host, QStringLiteral("ClsPriceList")) << t.form;
        EXPECT_EQ(kind->related, QLatin1String(t.related)) << t.form;
        EXPECT_EQ(kind->twoLists(), t.twoLists) << t.form;
    }
}

} // namespace
} // namespace qv::pricelists::test
