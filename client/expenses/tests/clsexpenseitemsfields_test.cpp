// The item fields' editors against a running data server: typed accounts, opportunities, currencies,
// types and payment types looked up (quotes doubled, an opportunity within the item's account), the
// pickers handed back when nothing matches, emptied fields, the pop-ups the buttons open (in query
// mode too, but for the contacts), and screenshots of the item contacts editor and the item currency
// pop-up beside the item sheet in both languages.
#include "expenseitemsfixture.h"

#include "clsaddress.h"
#include "clssalesteam.h"
#include "currencysheethook.h"
#include "frmpopcurrency.h"
#include "frmpopnewdelete.h"
#include "mdlprocessform.h"
#include "pickconditions.h"
#include "popupservices.h"
#include "recordsheet.h"
#include "sheetfactory.h"

#include <QDir>
#include <QPainter>
#include <QWidget>

namespace qv::expenses::test {
namespace {

using datasource::Enum_EditStatus;
using screens::MdlProcessForm;
using screens::PopFieldPair;

// Drives the item controller through typed() and clicked(), then reads the result from three
// places: the item row through item(), the form handed back in m_frm with m_handled, and the names
// collected in opened. Its data holds two accounts that each own an opportunity called "Deal", so
// only the item's account can tell the two apart.
class ClsExpenseItemsFieldsTest : public FieldEditorsTest<ExpenseItemsServerTest> {
protected:
    // The base fixture goes first because the accounts, opportunities and item below need its
    // server connection and its report. recordPops then names the forms these tests compare by
    // name.
    void SetUp() override
    {
        ExpenseItemsServerTest::SetUp();
        // A fatal assertion inside the called SetUp only returns from that function, so without
        // this check the set-up would go on over a half-built fixture.
        if (HasFatalFailure())
            return;
        recordPops({QStringLiteral("FrmPopPick"), QStringLiteral("FrmPopPickNew"), QStringLiteral("FrmPopText"),
                    QStringLiteral("FrmPopDateTime"), QStringLiteral("FrmPopCurrency"), QStringLiteral("FrmPopListID"),
                    QStringLiteral("FrmPopNewDelete")});
        // The pop-ups get a pointer into this test object, which is why TearDown sets it back to
        // null.
        popups::setPopupRights(&m_rights);
        m_oneil = addAccount(QStringLiteral("O'Neil"), kRunner);
        m_twice = addAccount(QStringLiteral("Twice"), kRunner);
        // Same name, different account: a look-up by name alone finds two rows, a look-up within
        // an account finds one.
        m_dealOneil = addRecord(QStringLiteral("TBLOPPORTUNITY"), QStringLiteral("F_OPPID, F_OPPNAME, F_ACCID"),
                                QStringLiteral("'Deal', '%1'").arg(m_oneil));
        m_dealTwice = addRecord(QStringLiteral("TBLOPPORTUNITY"), QStringLiteral("F_OPPID, F_OPPNAME, F_ACCID"),
                                QStringLiteral("'Deal', '%1'").arg(m_twice));
        // The item is stored before openOn so that the opened recordset contains it. The assertion
        // then makes sure it is the current row, since the tests read and write whatever row is
        // current.
        m_stored = addItem(m_report, 10);
        openOn(m_report);
        ASSERT_EQ(item("F_EPIID"), m_stored);
    }
    // PickConditions is a single shared instance, so an account left in it would narrow the
    // pickers of the next test. It and the rights pointer are reset before the base fixture is
    // taken down.
    void TearDown() override
    {
        popups::PickConditions::instance().clear();
        popups::setPopupRights(nullptr);
        ExpenseItemsServerTest::TearDown();
    }
    // The editors under test are those of the item controller.
    popups::PickerController& editors() override { return m_items; }

    // Ids of the two accounts, of their two opportunities and of the one item the tests edit.
    QString m_oneil, m_twice, m_dealOneil, m_dealTwice, m_stored;
};

// Walks a table of typed texts that either match a record or empty a field. In none of them may a
// picker come back; the controller has to write the found keys and names into the item itself.
TEST_F(ClsExpenseItemsFieldsTest, TypedTextIsLookedUpAndWrittenBack)
{
    // The expected sign is read from the currency table, so the test follows whatever the server's
    // data holds for this code.
    const QString usdSign = scalar(QStringLiteral("SELECT F_CURRSIGN FROM TURCURRENCY WHERE F_CURRCODE = 'GBP'"));
    struct Case {
        const char* name;
        QString account; // the item's account before the text
        const char* field;
        QString text;
        // Field names with the text the item must show afterwards; an empty string stands for a
        // field without a value.
        QList<std::pair<const char*, QString>> expected;
    };
    const QList<Case> cases{
        {"an account name with a quote", {}, "ACC_SNAME", QStringLiteral("O'Neil"), {{"F_ACCID", m_oneil}}},
        {"an opportunity without an account: the first of its name",
         {},
         "OPP_NAME",
         QStringLiteral("Deal"),
         {{"F_OPPID", m_dealOneil}}},
        {"an opportunity found only within the item's account",
         m_twice,
         "OPP_NAME",
         QStringLiteral("Deal"),
         {{"F_OPPID", m_dealTwice}, {"F_ACCID", m_twice}}},
        {"a known currency: index, code and sign",
         {},
         "CURR_CODE",
         QStringLiteral("GBP"),
         {{"F_EPIORGCURRIDX", m_gbp}, {"CURR_CODE", QStringLiteral("GBP")}, {"CURR_SIGN", usdSign}}},
        {"a known expense type", {}, "EPITYPE_NAME", QStringLiteral("Hotel"), {{"F_EPITYPEIDX", QStringLiteral("9")}}},
        {"a known payment type",
         {},
         "PAYMTHD_DESCRIPT",
         QStringLiteral("Check"),
         {{"F_EPIPAYMIDX", QStringLiteral("4")}}},
        {"an emptied opportunity empties the account",
         m_oneil,
         "OPP_NAME",
         QString(),
         {{"F_OPPID", QString()}, {"OPP_NAME", QString()}, {"F_ACCID", QString()}, {"ACC_SNAME", QString()}}},
        {"an emptied currency", {}, "CURR_CODE", QString(), {{"F_EPIORGCURRIDX", QString()}, {"CURR_SIGN", QString()}}},
        {"an emptied type", {}, "EPITYPE_NAME", QString(), {{"F_EPITYPEIDX", QString()}, {"EPITYPE_NAME", QString()}}},
        {"a field without a look-up", {}, "F_EPICITY", QStringLiteral("Lyon"), {{"F_EPICITY", QString()}}},
    };
    // The cases run in order on the same item row. The emptied currency and the emptied type
    // therefore have something to lose: the GBP and Hotel written by earlier cases are not reset
    // in between.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The account, opportunity and city are cleared before each case. Otherwise an account
        // left by an earlier case would narrow the next opportunity look-up.
        for (const char* name : {"F_ACCID", "ACC_SNAME", "F_OPPID", "OPP_NAME", "F_EPICITY"})
            setItem(name, Variant::null());
        if (!c.account.isEmpty()) {
            // The opportunity id starts as the marker "was", so a case that leaves it untouched
            // fails. Typing "Deal" with the account m_twice has to turn it into m_dealTwice, and
            // an emptied name has to clear it together with the account.
            setItem("F_ACCID", Variant::fromString(c.account));
            setItem("F_OPPID", Variant::fromString(QStringLiteral("was")));
        }
        typed(c.field, c.text);
        // Not handled and no form means that the look-up settled the text without asking the user.
        EXPECT_FALSE(m_handled);
        EXPECT_EQ(m_frm, nullptr);
        for (const auto& [name, value] : c.expected)
            EXPECT_EQ(item(name), value) << name;
    }
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();
}

// Types names that match nothing and checks which picker is handed back and how it is prepared:
// the form, the field it fills, the account it is limited to and the field pairs it writes back.
// The steps share one item and one set of pick conditions, so their order matters.
TEST_F(ClsExpenseItemsFieldsTest, NothingFoundHandsAPickerBack)
{
    popups::PickConditions& conditions = popups::PickConditions::instance();
    // An unknown account: by the right to create accounts of one's own (2, 1, 2).
    m_rights.denied << QStringLiteral("2,1,2");
    // With the right denied the plain picker comes back; once the denial is cleared, the same text
    // brings the picker that can also create. The quote in the name has to survive the look-up in
    // both cases.
    typed("ACC_SNAME", QStringLiteral("Nobody's"));
    // The assertion has to be fatal because the lines after it dereference the picker.
    ASSERT_NE(handedBack(), nullptr);
    EXPECT_TRUE(m_handled);
    EXPECT_EQ(m_frm->objectName(), QStringLiteral("FrmPopPick"));
    EXPECT_EQ(handedBack()->m_ColumnsName.displayText(), QStringLiteral("PickAccount"));
    EXPECT_EQ(handedBack()->m_ViewByColumnsName, 2);
    m_rights.denied.clear();
    typed("ACC_SNAME", QStringLiteral("Nobody's"));
    ASSERT_NE(handedBack(), nullptr);
    EXPECT_EQ(m_frm->objectName(), QStringLiteral("FrmPopPickNew"));
    // The picker that can create also receives the typed text and the column it belongs to.
    EXPECT_EQ(handedBack()->m_TextFieldName, QStringLiteral("F_ACCSNAME"));
    EXPECT_EQ(handedBack()->m_TextValue, Variant::fromString(QStringLiteral("Nobody's")));
    // Each pair holds the item's field first and the picker's column second. The list is static
    // and shared by the pop-ups, so it is compared right after the text that set it.
    EXPECT_EQ(MdlProcessForm::PopFieldPairs, (QList<PopFieldPair>{{"ACC_SNAME", "F_ACCSNAME"}}));

    // An opportunity not found within the item's account: the picker keeps to that account.
    setItem("F_ACCID", Variant::fromString(m_oneil));
    typed("OPP_NAME", QStringLiteral("No deal"));
    ASSERT_NE(handedBack(), nullptr);
    EXPECT_EQ(m_frm->objectName(), QStringLiteral("FrmPopPickNew"));
    EXPECT_EQ(handedBack()->m_FieldIDName, QStringLiteral("F_OPPID"));
    EXPECT_EQ(handedBack()->m_TextFieldName, QStringLiteral("F_OPPNAME"));
    // The limit is passed through the shared conditions, not through the picker itself, and is the
    // item's F_ACCID.
    EXPECT_EQ(conditions.PickOpportunityAccountID, m_oneil);
    // Picking an opportunity also fills the account's id and name, so the item cannot keep an
    // account that differs from the picked opportunity's.
    EXPECT_EQ(MdlProcessForm::PopFieldPairs,
              (QList<PopFieldPair>{{"OPP_NAME", "F_OPPNAME"}, {"F_ACCID", "F_ACCID"}, {"ACC_SNAME", "ACC_SNAME"}}));
    // Another account's opportunity of that name is not taken.
    setItem("F_ACCID", Variant::fromString(m_twice));
    // The opportunity is emptied first, so the check below can tell that the failed look-up wrote
    // nothing.
    setItem("F_OPPID", Variant::null());
    // The renamed opportunity exists, but belongs to m_oneil while the item is at m_twice. A
    // look-up that ignored the account would find it and hand no picker back.
    ASSERT_TRUE(execute(
        QStringLiteral("UPDATE TBLOPPORTUNITY SET F_OPPNAME = 'Only Oneil''s' WHERE F_OPPID = '%1'").arg(m_dealOneil)));
    typed("OPP_NAME", QStringLiteral("Only Oneil's"));
    EXPECT_NE(handedBack(), nullptr);
    EXPECT_EQ(item("F_OPPID"), QString());
    EXPECT_EQ(conditions.PickOpportunityAccountID, m_twice);
    setItem("F_ACCID", Variant::null());
    typed("OPP_NAME", QStringLiteral("Nothing"));
    // Without an account the condition has to be emptied; keeping m_twice from the step before
    // would hide other accounts' opportunities in the picker.
    EXPECT_EQ(conditions.PickOpportunityAccountID, QString());

    // Unknown currency, type and payment type.
    typed("CURR_CODE", QStringLiteral("ZZ'Z"));
    // The unknown code ZZ'Z contains a quote, so the look-up has to find no row rather than fail
    // on the statement.
    ASSERT_NE(handedBack(), nullptr);
    EXPECT_EQ(m_frm->objectName(), QStringLiteral("FrmPopPick"));
    EXPECT_EQ(handedBack()->m_ViewByString, QStringLiteral("TURCURRENCY"));
    EXPECT_EQ(handedBack()->m_FieldIDName, QStringLiteral("F_EPIORGCURRIDX"));
    EXPECT_EQ(MdlProcessForm::PopFieldPairs,
              (QList<PopFieldPair>{{"CURR_CODE", "F_CURRCODE"}, {"CURR_SIGN", "F_CURRSIGN"}}));
    // Types and payment types share the list pop-up and differ only in the source it reads. The
    // first element spells out std::pair so that the braces of the second can take the same type.
    for (const auto& [field, source] :
         {std::pair{"EPITYPE_NAME", "VW_EXPNSTYPE"}, {"PAYMTHD_DESCRIPT", "TURPAYMTYPE"}}) {
        SCOPED_TRACE(field);
        typed(field, QStringLiteral("Camel"));
        ASSERT_NE(handedBack(), nullptr);
        EXPECT_EQ(m_frm->objectName(), QStringLiteral("FrmPopListID"));
        EXPECT_EQ(handedBack()->m_ViewByString, QLatin1String(source));
        // The unmatched text is passed on as the picker's value.
        EXPECT_EQ(handedBack()->m_Value, Variant::fromString(QStringLiteral("Camel")));
    }
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();
}

// Clicks the same buttons twice, first on a normal record and then in query mode, and compares the
// name of the form that opened. Afterwards it checks how the item's account limits the opportunity
// and contact pickers.
TEST_F(ClsExpenseItemsFieldsTest, ButtonsOpenTheirPopUpsInQueryModeTooButTheContacts)
{
    popups::PickConditions& conditions = popups::PickConditions::instance();
    const struct {
        const char* field;
        const char* opens;
        // An empty name means that the button opens nothing. Only the contacts differ between the
        // two columns, while F_EPICITY has no pop-up in either mode.
        const char* inQuery;
    } cases[] = {{"F_EPISDATE", "FrmPopDateTime", "FrmPopDateTime"},
                 {"F_EPIEDATE", "FrmPopDateTime", "FrmPopDateTime"},
                 {"F_EPIDESCRIPT", "FrmPopText", "FrmPopText"},
                 {"EPITYPE_NAME", "FrmPopListID", "FrmPopListID"},
                 {"PAYMTHD_DESCRIPT", "FrmPopListID", "FrmPopListID"},
                 {"F_EPIAMOUNT", "FrmPopCurrency", "FrmPopCurrency"},
                 {"CURR_CODE", "FrmPopPick", "FrmPopPick"},
                 {"ACC_SNAME", "FrmPopPickNew", "FrmPopPickNew"},
                 {"OPP_NAME", "FrmPopPickNew", "FrmPopPickNew"},
                 {"M_CONTACT_SURNAME", "FrmPopNewDelete", ""},
                 {"F_EPICITY", "", ""}};
    for (const bool query : {false, true}) {
        if (query) {
            // A false result is success here, and a fatal check is needed because the second pass
            // means nothing outside query mode.
            ASSERT_FALSE(items().NewQuery());
        }
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.field) + (query ? " in query mode" : ""));
            clicked(c.field);
            const char* expected = query ? c.inQuery : c.opens;
            // The whole list is compared, so a second pop-up opened by the same click would fail
            // as well.
            EXPECT_EQ(opened, *expected ? QStringList{QLatin1String(expected)} : QStringList());
        }
    }
    (void)items().CancelQuery();
    // The item's account narrows the opportunities and, once set, the contacts.
    setItem("F_ACCID", Variant::fromString(m_twice));
    // Clicking passes the account on just as typing an unknown name does.
    clicked("OPP_NAME");
    EXPECT_EQ(conditions.PickOpportunityAccountID, m_twice);
    clicked("M_CONTACT_SURNAME");
    EXPECT_EQ(conditions.PickContactAccountID, m_twice);
    EXPECT_EQ(MdlProcessForm::PopFieldPairs,
              (QList<PopFieldPair>{{"M_CONTACT_SURNAME", "F_SURNAME"}, {"M_CONTACT_GIVENNAME", "F_GIVENNAME"}}));
    EXPECT_EQ(pops.last()->m_ColumnsName.displayText(), QStringLiteral("9"));
    setItem("F_ACCID", Variant::null());
    clicked("OPP_NAME");
    EXPECT_EQ(conditions.PickOpportunityAccountID, QString());
    clicked("M_CONTACT_SURNAME");
    // The two conditions differ on a missing account: the click on OPP_NAME empties its own, while
    // the contacts' one is written only when there is an account.
    EXPECT_EQ(conditions.PickContactAccountID, m_twice) << "no account leaves the contacts' filter as it was";
    // Typing in query mode does nothing.
    ASSERT_FALSE(items().NewQuery());
    // Nobody matches no account, so outside query mode this text would hand a picker back.
    typed("ACC_SNAME", QStringLiteral("Nobody"));
    EXPECT_EQ(m_frm, nullptr);
    typed("OPP_NAME", QStringLiteral("Nobody"));
    EXPECT_EQ(m_frm, nullptr);
    (void)items().CancelQuery();
}

// The item contacts editor and the item currency pop-up beside the item sheet, in each language.
class ExpenseItemScreensTest : public accounts::test::ScreensTest<ExpenseItemsServerTest> {
protected:
    // Unlike the class above, this one does not record the pop-ups but installs the real ones, as
    // the screenshots need their widgets. The contact editor is pointed at m_contacts, whose state
    // and rows the test then reads.
    void SetUp() override
    {
        accounts::test::ScreensTest<ExpenseItemsServerTest>::SetUp();
        if (HasFatalFailure())
            return;
        installPopups(m_address, m_team);
        popups::setChildRowController(popups::ChildController::ChildContact, &m_contacts);
        client::installCurrencySheet();
    }
    // The pop-ups are uninstalled while the fixture and the controllers given to installPopups
    // still exist.
    void TearDown() override
    {
        uninstallPopups();
        accounts::test::ScreensTest<ExpenseItemsServerTest>::TearDown();
    }
    // Paints two widgets side by side on white with a gap of 10. Grabs of 680 by 150 and 400 by
    // 300, for example, give a picture of 1090 by 300 with the left one at the top.
    void saveBeside(QWidget& left, QWidget& right, const QString& name)
    {
        // Pending layout and paint events are handled first, so the grab shows the finished
        // widgets.
        QApplication::processEvents();
        const QPixmap a = left.grab();
        const QPixmap b = right.grab();
        QPixmap both(a.width() + b.width() + 10, std::max(a.height(), b.height()));
        both.fill(Qt::white);
        QPainter p(&both);
        p.drawPixmap(0, 0, a);
        p.drawPixmap(a.width() + 10, 0, b);
        // The painter has to let go of the pixmap before it is saved.
        p.end();
        // save() does not create folders, so the path is made first. The suffix keeps the pictures
        // of the two languages apart.
        QDir().mkpath(QStringLiteral(QUORVEL_SCREENSHOT_DIR));
        EXPECT_TRUE(
            both.save(QStringLiteral(QUORVEL_SCREENSHOT_DIR) + u'/' + name + suffix() + QStringLiteral(".png")));
    }
    accounts::ClsAddress m_address;
    accounts::ClsSalesTeam m_team;
};

// Stores a fully filled item with two contacts, shows its sheet in one window and opens the real
// pop-ups over another, saving a picture of each pair. The checks in between confirm that the
// contact editor works on this very item.
TEST_P(ExpenseItemScreensTest, ContactsEditorAndCurrencyPopUpBesideTheItemSheet)
{
    const QString stored = addItem(m_report, 42.5);
    ASSERT_TRUE(execute(QStringLiteral("UPDATE TBLEXPNSITEM SET F_EPIDESCRIPT = 'Dinner with the buyers', "
                                       "F_EPITYPEIDX = 4, F_EPIPAYMIDX = 2, F_EPIORGCURRIDX = %1, F_EPIEXRATE = 0.9, "
                                       "F_EPICITY = 'Lyon', F_EPIESTABLISH = 'Brasserie du Port' WHERE F_EPIID = '%2'")
                            .arg(m_gbp, stored)));
    // Keller is stored as the primary contact and O'Neil is not, which is why the item is expected
    // to show Keller's surname below.
    for (const auto& [surname, given, primary] : {std::tuple{"Keller", "Ruth", 1}, {"O'Neil", "Sean", 0}}) {
        const QString id = contact(QLatin1String(surname));
        ASSERT_TRUE(execute(QStringLiteral("UPDATE TBLCONTACT SET F_GIVENNAME = '%1', F_JOBTITLE = 'Buyer' "
                                           "WHERE F_CNTCTID = '%2'")
                                .arg(QLatin1String(given), id)));
        ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLEPIVSCNTCT (F_EPIID, F_CNTCTID, F_ISPRIMARY) "
                                           "VALUES ('%1', '%2', %3)")
                                .arg(stored, id)
                                .arg(primary)));
    }
    // The recordset is opened only after the direct SQL above, so it reads the finished rows.
    openOn(m_report);
    ASSERT_EQ(item("F_EPIID"), stored);
    ASSERT_EQ(item("M_CONTACT_SURNAME"), QStringLiteral("Keller"));

    QWidget sheetHost;
    sheetHost.resize(680, 150);
    // The sheet is created by name and becomes a child of sheetHost, which deletes it. The cast
    // gives null if that name yields no RecordSheet.
    auto* sheet =
        dynamic_cast<sheets::RecordSheet*>(sheets::createSheet(QStringLiteral("ZKPSheets.ExpenseItem"), &sheetHost));
    ASSERT_NE(sheet, nullptr);
    sheet->setGeometry(0, 0, 680, 150);
    (void)dialogs::MdlProcessScreenStyle::SetScreenStyle(sheet, dialogs::MdlProcessScreenStyle::RecordSheet);
    // Titles and recordset are given to the sheet before InitDisplay builds its display from them.
    ASSERT_FALSE(sheet->SheetTitles().ReadTitlesInformation(popups::viewTitles(), QStringLiteral("ExpenseItem")));
    sheet->setSheetRecordset(&items());
    sheet->InitDisplay();
    sheetHost.show();

    QWidget owner;
    // The pop-ups get a window of their own as parent, so searching its children finds just those
    // opened here.
    owner.resize(700, 400);
    owner.show();
    controls::Rect at{0, 0, 3000, 300};
    m_items.ButtonEvents(QStringLiteral("M_CONTACT_SURNAME"), at, &owner);
    QList<popups::FrmPopNewDelete*> editors = owner.findChildren<popups::FrmPopNewDelete*>();
    // Fatal, because first() on an empty list is invalid.
    ASSERT_EQ(editors.size(), 1);
    ASSERT_EQ(m_contacts.State, 1);
    // The editor's rows hang on the item: its id is the master record, and the two contacts stored
    // above are the rows.
    EXPECT_EQ(m_contacts.masterRecordID(), stored);
    EXPECT_EQ(m_contacts.ChildContactRecordset.Rows(), 2);
    saveBeside(sheetHost, *editors.first(), QStringLiteral("expenseitemcontacts"));
    editors.first()->close();
    // Lets the closing finish before the next pop-up opens over the same owner.
    QApplication::processEvents();

    m_items.ButtonEvents(QStringLiteral("F_EPIAMOUNT"), at, &owner);
    QList<popups::FrmPopCurrency*> amounts = owner.findChildren<popups::FrmPopCurrency*>();
    ASSERT_EQ(amounts.size(), 1);
    saveBeside(sheetHost, *amounts.first(), QStringLiteral("expenseitemamount"));
    amounts.first()->close();
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();
}

// Runs the screen test once per language.
INSTANTIATE_TEST_SUITE_P(Languages, ExpenseItemScreensTest,
                         testing::Values(text::Language::English, text::Language::Chinese));

} // namespace
} // namespace qv::expenses::test
