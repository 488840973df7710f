// The account detail tabs: the layout of sheet and grid, the contacts tab over the account and
// contact controllers on a running data server (its bindings and rights, the grid following the
// sheet's account, the command status by focused control, the e-mail column, and what closing it
// leaves behind), a tab without its controller, and the contact list screens' rows of the
// list-screen table. The screens are grabbed to PNGs for a look, in English and Chinese.
#include "clsaccount.h"
#include "clscontact.h"
#include "frmaccountslist.h"
#include "frmaccounttab.h"

#include "accountsfixture.h"

#include "clsaddress.h"
#include "clssalesteam.h"
#include "grid.h"
#include "language.h"
#include "mdlprocessform.h"
#include "organization.h"
#include "popupregistration.h"
#include "recordsheet.h"
#include "screenports.h"
#include "screenstyle.h"
#include "screenstylescheme.h"

#include <QApplication>
#include <QDir>
#include <QLabel>

namespace qv::accounts::test {
namespace {

// Lengths are in units of 15 to a pixel, as the last two arguments say. Three margins of 75 leave
// 7005 - 225 = 6780 of the height: a third, 2260, goes to the sheet and 4520 to the grid. The grid
// starts at 75 + 2260 + 75 = 2410, and both are 10140 - 150 = 9990 wide.
TEST(AccountTabLayoutTest, TheSheetTakesAThirdAndTheGridTwoThirds)
{
    const auto l = FrmAccountTab::layoutOf(10140, 7005, 15, 15);
    ASSERT_TRUE(l.has_value());
    EXPECT_EQ(l->sheet, QRectF(75, 75, 9990, 2260));
    EXPECT_EQ(l->lower, QRectF(75, 2410, 9990, 4520));
    // The grid follows the sheet as the sheet took its place.
    const auto readBack = FrmAccountTab::layoutOf(10140, 7005, 15, 15, [](const QRectF& r) { return r.adjusted(0, 0, 0, 15); });
    // The callback returns the place the sheet really took, here 15 units taller than asked. Its
    // bottom is then 2350 rather than 2335, and the margin of 75 puts the grid at 2425.
    EXPECT_EQ(readBack->lower.top(), 2425);
    // 50 pixels wide or high, or less: nothing moves.
    EXPECT_FALSE(FrmAccountTab::layoutOf(750, 7005, 15, 15).has_value());
    // 750 units are 50 pixels of 15, so this sits exactly on the limit, which still counts as too
    // small.
    EXPECT_FALSE(FrmAccountTab::layoutOf(10140, 750, 15, 15).has_value());
}

// The recordsets belong to the controllers held here, not to the screens, so a test can close its
// tab and still ask the controllers what state they were left in.
class ContactScreensTest : public ScreensTest<AccountsServerTest> {
protected:
    void SetUp() override
    {
        ScreensTest<AccountsServerTest>::SetUp();
        // A failed ASSERT in the base SetUp ends just that function, so it has to be asked for
        // here before anything is built on the server connection.
        if (HasFatalFailure())
            return;
        // The pop-ups keep this address, so the tests can change the denied rights while a screen
        // is open. TearDown has to take it back before the member is destroyed.
        popups::setPopupRights(&m_rights);
        m_contact.setAccountHost(&m_account.AccountRecordset);
        installPopups(m_address, m_team);

        m_acme = addAccount(QStringLiteral("Acme Tools"), kRunner);
        m_bright = addAccount(QStringLiteral("Bright Foods"), kRunner);
        // The address belongs to Acme, and below c1 alone points to it. Adams is therefore the
        // contact whose office address can be checked.
        ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLADDRESS (F_ADDRID, F_ACCID, F_ADDRDETAIL, F_ADDRCITY, F_ISPRIMARY) "
                                           "VALUES ('ad1', '%1', '1 Main St', 'Springfield', 1)")
                                .arg(m_acme)));
        ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLCONTACT (F_CNTCTID, F_ACCID, F_CNTADDRID, F_SURNAME, F_GIVENNAME, "
                                           "F_JOBTITLE, F_OFFICETEL, F_EMAIL) VALUES "
                                           "('c1', '%1', 'ad1', 'Adams', 'Ann', 'Buyer', '555-0101', 'ann@acme.example'), "
                                           "('c2', '%1', NULL, 'Baker', 'Bob', 'Director', '555-0102', 'bob@acme.example'), "
                                           "('c3', '%2', NULL, 'Carter', 'Cy', 'Owner', '555-0200', 'cy@bright.example')")
                                .arg(m_acme, m_bright)));
        // Each contact gets an access row for user 5, marked primary, which makes them that user's
        // own contacts.
        ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('c1', 5, 1), ('c2', 5, 1), "
                                           "('c3', 5, 1)")));
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp: the open forms go first, while the pop-ups, the
        // rights and the server they may use are still there.
        closePopFrms();
        uninstallPopups();
        popups::setPopupRights(nullptr);
        ScreensTest<AccountsServerTest>::TearDown();
    }
    template <class Form>
    void show(Form& form)
    {
        showLoaded(form, QSize(980, 660));
    }
    // Rows count from 1, so the loop includes Rows() itself. The names keep the recordset's order,
    // so comparing the joined text checks the sorting as well as the content.
    QStringList surnames()
    {
        QStringList list;
        for (qint32 row = 1; row <= m_contact.ContactRecordset.Rows(); ++row)
            list << RecordController::valueOf(m_contact.ContactRecordset, QStringLiteral("F_SURNAME"), row).displayText();
        return list;
    }

    FakeRights m_rights;
    ClsAccount m_account;
    ClsContact m_contact;
    ClsAddress m_address;
    ClsSalesTeam m_team;
    QString m_acme;
    QString m_bright;
};

TEST_P(ContactScreensTest, TheContactsTabFollowsTheAccountSheet)
{
    // The key is set before the opening so that the sheet comes up on Acme. The two contacts
    // expected in the grid below depend on it.
    m_account.IDValue = Variant::fromString(m_acme);
    ASSERT_EQ(m_account.MyOpenRecordset(1), 0);
    // Denied before the tab exists, because the editing flags are checked right after it is shown.
    // Just the contact right is refused, so the sheet and the grid must give different answers.
    m_rights.denied << QStringLiteral("3,1,2");
    FrmAccountTab tab(*FrmAccountTab::kindOf(QStringLiteral("FrmAccountContacts")), &m_account, &m_contact);
    show(tab);
    grab(tab, QStringLiteral("account-contacts-tab") + suffix());
    EXPECT_EQ(tab.Sheet()->SheetRecordset(), &m_account.AccountRecordset);
    EXPECT_EQ(tab.Grid1()->GridRecordset(), &m_contact.ContactRecordset);
    EXPECT_EQ(m_account.State, 1);
    // The same controller stands at 5 as the lower half of an account tab, at 1 in its own list
    // screen and at 0 once closed.
    EXPECT_EQ(m_contact.State, 5);
    EXPECT_EQ(surnames().join(u','), QStringLiteral("Adams,Baker"));
    // Rights: the sheet by own accounts (2, 1, 2), the grid by own contacts (3, 1, 2); no deletion.
    EXPECT_TRUE(tab.Sheet()->EditAddNew());
    EXPECT_TRUE(tab.Sheet()->EditCopy());
    EXPECT_FALSE(tab.Grid1()->EditAddNew());
    EXPECT_FALSE(tab.Grid1()->EditCopy());
    EXPECT_FALSE(tab.Grid1()->EditDelete());

    // Moving the sheet to the other account lists that account's contacts.
    for (qint32 row = 1; row <= m_account.AccountRecordset.Rows(); ++row) {
        // The row is looked up by its key, so the test does not depend on the order in which the
        // accounts are listed.
        if (RecordController::valueOf(m_account.AccountRecordset, QStringLiteral("F_ACCID"), row).displayText() == m_bright)
            m_account.AccountRecordset.setAbsolutePosition(row);
    }
    QApplication::processEvents();
    const QString now = m_bright;
    EXPECT_EQ(surnames().join(u','), QStringLiteral("Carter"));
    grab(tab, QStringLiteral("account-contacts-tab-moved") + suffix());

    // "Import" is answered from the account right only while the sheet has the focus.
    tab.activateWindow();
    tab.Sheet()->setFocus();
    QApplication::processEvents();
    // The command answers depend on the focused control, so the focus is asserted first. Otherwise
    // a focus that never arrived would look like a wrong status.
    ASSERT_EQ(tab.ActiveControlName(), QStringLiteral("Account1"));
    EXPECT_EQ(tab.GetControlStatus(QStringLiteral("Import")), 1);
    // The right is withdrawn while the tab stays open. The answer falls from 1 to 0 without a
    // reload, so it has to be worked out at the time of the call.
    m_rights.denied << QStringLiteral("2,1,2");
    EXPECT_EQ(tab.GetControlStatus(QStringLiteral("Import")), 0);
    EXPECT_EQ(tab.GetControlStatus(QStringLiteral("Merge Records")), 0);
    tab.Grid1()->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(tab.ActiveControlName(), QStringLiteral("Grid1"));
    EXPECT_EQ(tab.GetControlStatus(QStringLiteral("Import")), 0);
    EXPECT_EQ(tab.GetControlStatus(QStringLiteral("Save Query")), 1);

    // The e-mail column opens a message to the cell's address and ends the click.
    if (GetParam() == text::Language::English) {
        MailStub mail;
        m_contact.ContactRecordset.setAbsolutePosition(1);
        const QString address = RecordController::valueOf(m_contact.ContactRecordset, QStringLiteral("F_EMAIL")).displayText();
        // Starts as false, so finding it true afterwards proves that Jump itself ended the click.
        bool cancel = false;
        tab.Jump(QStringLiteral("F_EMAIL"), Variant::fromString(QStringLiteral("Email")), cancel);
        EXPECT_TRUE(cancel);
        EXPECT_EQ(mail.arguments(), QStringLiteral("mailto:") + address + u'\n');
    }

    // Closing: the account controller remembers its account, the contact controller is closed.
    tab.Form_Unload();
    // The key was set to Acme at the start, so finding Bright Foods here shows that unloading
    // stored the row the sheet had moved to.
    EXPECT_EQ(m_account.IDValue.displayText(), now);
    EXPECT_EQ(m_contact.State, 0);
    EXPECT_EQ(m_contact.hostRecordset(), nullptr);
    EXPECT_EQ(tab.Grid1()->GridRecordset(), nullptr);
}

TEST_P(ContactScreensTest, MyContactsListsTheContactsWithTheirAccountsAndOfficeAddresses)
{
    FrmAccountsList list(*FrmAccountsList::kindOf(QStringLiteral("FrmContactsMyContacts")), &m_contact);
    show(list);
    grab(list, QStringLiteral("contacts-my-contacts") + suffix());
    EXPECT_EQ(list.Sheet()->objectName(), QStringLiteral("Contact1"));
    EXPECT_EQ(list.Grid1()->GridRecordset(), &m_contact.ContactRecordset);
    EXPECT_EQ(list.Grid1()->GridUserCommands().Count(), 2);
    EXPECT_EQ(m_contact.State, 1);
    // An ASSERT, because the next checks read rows 1 and 3 and mean Adams and Carter by them.
    ASSERT_EQ(surnames().join(u','), QStringLiteral("Adams,Baker,Carter"));
    EXPECT_EQ(RecordController::valueOf(m_contact.ContactRecordset, QStringLiteral("O_ADDR_DETAIL"), 1).displayText(),
              QStringLiteral("1 Main St"));
    EXPECT_EQ(RecordController::valueOf(m_contact.ContactRecordset, QStringLiteral("ACC_SNAME"), 3).displayText(),
              QStringLiteral("Bright Foods"));

    // "Import" needs own contacts and own accounts, "Synchronize" own contacts.
    list.activateWindow();
    list.Grid1()->setFocus();
    QApplication::processEvents();
    // Each case gives the denied right and the two expected answers. Without the account right
    // just the import is lost; without the contact right both commands are.
    const struct {
        const char* denied;
        int import;
        int synchronize;
    } cases[] = {{"", 1, 1}, {"2,1,2", 0, 1}, {"3,1,2", 0, 0}};
    for (const auto& c : cases) {
        // The list is replaced rather than added to, so the denial of one case does not carry over
        // into the next.
        m_rights.denied = QString::fromLatin1(c.denied).isEmpty() ? QStringList() : QStringList{QLatin1String(c.denied)};
        EXPECT_EQ(list.GetControlStatus(QStringLiteral("Import")), c.import) << c.denied;
        EXPECT_EQ(list.GetControlStatus(QStringLiteral("Synchronize")), c.synchronize) << c.denied;
    }
    list.Form_Unload();
    // The list was never moved, so the remembered key is that of its first row, Adams.
    EXPECT_EQ(m_contact.IDValue.displayText(), QStringLiteral("c1"));
}

TEST_P(ContactScreensTest, TheOrganisationTabChartsTheAccountsContactsUnderTheirManagers)
{
    // Written before the tab loads its contacts, since the chart takes the manager link from the
    // loaded rows.
    ASSERT_TRUE(execute(QStringLiteral("UPDATE TBLCONTACT SET F_MANAGERID='c2' WHERE F_CNTCTID='c1'")));
    m_account.IDValue = Variant::fromString(m_acme);
    ASSERT_EQ(m_account.MyOpenRecordset(1), 0);
    const FrmAccountTab::Kind* kind = FrmAccountTab::kindOf(QStringLiteral("FrmAccountOrganization"));
    ASSERT_NE(kind, nullptr);
    FrmAccountTab tab(*kind, &m_account, &m_contact);
    show(tab);
    grab(tab, QStringLiteral("account-organization-tab") + suffix());
    EXPECT_EQ(tab.notAvailableLabel(), nullptr);
    charts::Organization* chart = tab.Organization1();
    ASSERT_NE(chart, nullptr);
    // Chart and grid are two views of one recordset. That is why the switch further down needs no
    // reload and can keep the current row.
    EXPECT_EQ(chart->ChartRecordset(), &m_contact.ContactRecordset);
    EXPECT_EQ(tab.Grid1()->GridRecordset(), &m_contact.ContactRecordset);
    EXPECT_EQ(chart->Caption(), GetParam() == text::Language::Chinese ? QStringLiteral("组织机构分析")
                                                                       : QStringLiteral("Organization Analysis"));
    EXPECT_EQ(QStringList({chart->F_FirstName(), chart->F_LastName(), chart->F_JobTitle(), chart->F_WorkPhone(),
                           chart->F_MainID(), chart->F_ParentID(), chart->F_LevelOfInfluence()})
                  .join(u','),
              QStringLiteral("F_SURNAME,F_GIVENNAME,F_JOBTITLE,F_OFFICETEL,F_CNTCTID,F_MANAGERID,"));
    // The chart shows first, in the grid's place; Adams reports to Baker.
    EXPECT_TRUE(chart->isVisible());
    EXPECT_FALSE(tab.Grid1()->isVisible());
    // The hidden grid is laid out along with the chart, so either one can be shown without moving
    // anything.
    EXPECT_EQ(chart->geometry(), tab.Grid1()->geometry());
    // One box each for Adams and Baker; Carter belongs to the other account.
    EXPECT_EQ(chart->layout().boxes.size(), 2U);
    EXPECT_EQ(surnames().join(u','), QStringLiteral("Adams,Baker"));

    // The switch buttons trade the places without reloading the rows.
    const qint32 current = m_contact.ContactRecordset.AbsolutePosition();
    // The way from chart to grid is driven by the chart's own signal, which also proves that the
    // tab is connected to it. The way back goes through the tab's method.
    emit chart->SwitchCommand();
    EXPECT_TRUE(tab.Grid1()->isVisible());
    EXPECT_FALSE(chart->isVisible());
    tab.SwitchCommand();
    EXPECT_TRUE(chart->isVisible());
    EXPECT_FALSE(tab.Grid1()->isVisible());
    EXPECT_EQ(m_contact.ContactRecordset.AbsolutePosition(), current);
    EXPECT_EQ(tab.Save(), 0);
    tab.Form_Unload();
    // The recordset outlives the tab, so the chart has to let go of it just as the grid does.
    EXPECT_EQ(chart->ChartRecordset(), nullptr);
    EXPECT_EQ(m_contact.State, 0);
}

// A tab whose related controller the client does not have (a program without opportunities).
TEST_P(ContactScreensTest, ATabWithoutItsControllerSaysItIsNotAvailable)
{
    for (const char* name : {"FrmAccountOpportunities"}) {
        const FrmAccountTab::Kind* kind = FrmAccountTab::kindOf(QLatin1String(name));
        ASSERT_NE(kind, nullptr);
        // The null pointer stands for the missing controller. The tab must still open, show its
        // label, answer commands and unload.
        FrmAccountTab tab(*kind, &m_account, nullptr);
        show(tab);
        ASSERT_NE(tab.notAvailableLabel(), nullptr);
        EXPECT_TRUE(tab.notAvailableLabel()->isVisible());
        // No grid is created in this state, so code that uses Grid1() has to allow for null, as
        // the status and save calls below must.
        EXPECT_EQ(tab.Grid1(), nullptr);
        EXPECT_EQ(tab.GetControlStatus(QStringLiteral("Import")), 0);
        EXPECT_EQ(tab.Save(), 0);
        EXPECT_EQ(m_contact.State, 0);
        grab(tab, QStringLiteral("account-tab-off") + suffix());
        tab.Form_Unload();
    }
}

// Each TEST_P above runs once per language, while the layout test is a plain TEST and runs once.
INSTANTIATE_TEST_SUITE_P(Languages, ContactScreensTest, testing::Values(text::Language::English, text::Language::Chinese));

} // namespace
} // namespace qv::accounts::test
