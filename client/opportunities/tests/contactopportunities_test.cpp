// A contact's Opportunities tab over the contact and contact-opportunities controllers on a running
// data server: the layout, the bindings and rights, the grid's New that opens the opportunity
// picker instead of adding a row (the contact's account's opportunities, none until a query for a
// contact without an account, a New only for users who may create opportunities, repeats refused),
// the sheet's own words while it has the focus, the e-mail column. The tab and the picker are
// grabbed to PNGs in both languages.
#include "clshostopportunity.h"

#include "opportunitiesfixture.h"

#include "clsaddress.h"
#include "clscontact.h"
#include "clssalesteam.h"
#include "frmaccounttab.h"

#include "controllerregistry.h"
#include "frmpopadd.h"
#include "grid.h"
#include "mdlprocessform.h"
#include "pickconditions.h"
#include "popform.h"
#include "popupregistration.h"
#include "opportunitieshook.h"
#include "recordsheet.h"
#include "screenregistry.h"

#include <QApplication>

namespace qv::opportunities::test {
namespace {

using accounts::FrmAccountTab;
using accounts::test::FakeRights;
using accounts::test::grab;
using accounts::test::MailStub;
using datasource::Enum_EditRecord;

// Traces the numbers at 15 units a pixel: the margin is 5 * 15 = 75, so the width is 10140 - 150 =
// 9990. Three margins leave 7005 - 225 = 6780 in height, of which the sheet gets a third, 2260,
// and the grid 4520, starting at 75 + 2260 + 75 = 2410.
TEST(ContactOpportunitiesLayoutTest, TheSheetTakesAThirdAndTheGridTheRestWithFivePixelMargins)
{
    const auto l = FrmAccountTab::layoutOf(10140, 7005, 15, 15);
    ASSERT_TRUE(l.has_value());
    EXPECT_EQ(l->sheet, QRectF(75, 75, 9990, 2260));
    EXPECT_EQ(l->lower, QRectF(75, 2410, 9990, 4520));
    // At most 50 pixels either way nothing moves.
    EXPECT_FALSE(FrmAccountTab::layoutOf(750, 7005, 15, 15).has_value());
    // 750 units are exactly 50 pixels, and one such side is enough to give no layout. 765 units
    // are 51 pixels, the first size that does.
    EXPECT_FALSE(FrmAccountTab::layoutOf(10140, 750, 15, 15).has_value());
    EXPECT_TRUE(FrmAccountTab::layoutOf(765, 765, 15, 15).has_value());
}

// The place "Contacts"/"Opportunities" opens the tab by its form name over the controllers the
// program makes under the names the place and the closing order use.
TEST(ContactOpportunitiesRegistrationTest, TheTabIsMadeOverTheContactAndItsOpportunitiesControllers)
{
    client::registerOpportunityControllers();
    EXPECT_TRUE(client::ControllerRegistry::instance().names().contains(QStringLiteral("ClsHostOpportunity")));

    accounts::ClsContact contact;
    ClsHostOpportunity linked;
    const auto registerOver = [&](bool withOpportunities) {
        FrmAccountTab::registerScreens([&](const QString& name) -> RecordController* {
            if (name == QLatin1String("ClsContact"))
                return &contact;
            if (withOpportunities && name == QLatin1String("ClsHostOpportunity"))
                return &linked;
            return nullptr;
        });
    };
    registerOver(true);
    // The factory is fetched by the form's name, the same way a place would ask for it, and the
    // form it makes is then checked to be the shared tab class.
    screens::ScreenRegistry::Factory factory =
        screens::ScreenRegistry::instance().factory(QStringLiteral("FrmContactOpportunities"));
    ASSERT_TRUE(factory);
    std::unique_ptr<screens::ChildForm> form = factory();
    auto* tab = qobject_cast<FrmAccountTab*>(form.get());
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->notAvailableLabel(), nullptr);
    ASSERT_NE(tab->Sheet(), nullptr);
    EXPECT_EQ(tab->Sheet()->objectName(), QStringLiteral("Contact1"));
    // The form works on the two controllers of this test, so it is destroyed before the screens
    // are registered again.
    form.reset();
    // Without the opportunities controller the place says that the screen is not available.
    registerOver(false);
    form = screens::ScreenRegistry::instance().factory(QStringLiteral("FrmContactOpportunities"))();
    tab = qobject_cast<FrmAccountTab*>(form.get());
    // A missing controller still gives a form and not a null pointer; the label on it is what
    // tells the user.
    ASSERT_NE(tab, nullptr);
    EXPECT_NE(tab->notAvailableLabel(), nullptr);
    form.reset();
    // The registry outlives this test but contact and linked do not, so the registration is
    // replaced by one without a controller source.
    FrmAccountTab::registerScreens({});
}

// Runs once per language and sets up two contacts: c1 of Acme, linked to "Pumps", and c3 without
// an account. "Bakery ovens" belongs to another account and shows whether the picker filters.
class ContactOpportunitiesTest : public accounts::test::ScreensTest<OpportunitiesTest> {
protected:
    void SetUp() override
    {
        accounts::test::ScreensTest<OpportunitiesTest>::SetUp();
        // A failed ASSERT in the base class only ends the base SetUp, so it has to be asked for
        // here before anything else is built on it.
        if (HasFatalFailure())
            return;
        popups::setPopupRights(&m_rights);
        installPopups(m_address, m_team);
        m_acme = addAccount(QStringLiteral("Acme"), kRunner);
        const QString bright = addAccount(QStringLiteral("Bright Foods"), kRunner);
        ASSERT_TRUE(
            execute(QStringLiteral("INSERT INTO TBLCONTACT (F_CNTCTID, F_ACCID, F_SURNAME, F_GIVENNAME, F_EMAIL) "
                                   "VALUES ('c1', '%1', 'Smith', 'Sam', 'sam@acme.example'), "
                                   "('c3', NULL, 'Loner', 'Lu', NULL)")
                        .arg(m_acme)));
        // Both contacts get the runner as their primary member, which puts them in the list that
        // scope 1 opens below.
        ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('c1', %1, 1), "
                                           "('c3', %1, 1)")
                                .arg(kRunner)));
        m_pumps = addOpportunity(QStringLiteral("Pumps"), kRunner, m_acme);
        m_valves = addOpportunity(QStringLiteral("Valves"), kRunner, m_acme);
        (void)addOpportunity(QStringLiteral("Bakery ovens"), kRunner, bright);
        // The probability of 60 marks the forecast of "Valves", so the linking test can recognise
        // it in the row and again in the table.
        ASSERT_TRUE(
            execute(QStringLiteral("UPDATE TBLOPPFORECAST SET F_OFCPRBBLT = 60 WHERE F_OPPID = '%1'").arg(m_valves)));
        ASSERT_TRUE(
            execute(QStringLiteral("INSERT INTO TBLOPPVSCNTCT (F_OPPID, F_CNTCTID) VALUES ('%1', 'c1')").arg(m_pumps)));
        // The host and the remembered key are set before the contacts open: the list then lands on
        // c1, and the linked controller already has a contact to follow.
        m_linked.setContactHost(&m_contact.ContactRecordset);
        m_contact.IDValue = Variant::fromString(QStringLiteral("c1"));
        ASSERT_EQ(m_contact.MyOpenRecordset(1), 0);
    }
    void TearDown() override
    {
        // Goes from the dependent to the base: popups first, then the linked list, then the
        // contacts it follows. The rights are a member of this fixture, so the shared pointer to
        // them is cleared as well.
        closePopups();
        m_linked.MyCloseRecordset();
        m_contact.MyCloseRecordset();
        uninstallPopups();
        popups::setPopupRights(nullptr);
        accounts::test::ScreensTest<OpportunitiesTest>::TearDown();
    }
    std::unique_ptr<FrmAccountTab> load()
    {
        // An unknown form name gives a null pointer. The helper reports that and returns, and the
        // callers check the result before they use it.
        const FrmAccountTab::Kind* kind = FrmAccountTab::kindOf(QStringLiteral("FrmContactOpportunities"));
        EXPECT_NE(kind, nullptr);
        if (!kind)
            return nullptr;
        // The tab holds plain pointers to the fixture's controllers, so it must be gone before
        // they are; in each test it is a local.
        auto tab = std::make_unique<FrmAccountTab>(*kind, &m_contact, &m_linked);
        accounts::test::showLoaded(*tab, QSize(980, 660));
        return tab;
    }
    static QStringList names(ClsRecordset& ds)
    {
        QStringList list;
        for (qint32 row = 1; row <= ds.Rows(); ++row)
            list << RecordController::valueOf(ds, QStringLiteral("F_OPPNAME"), row).displayText();
        // Sorted, so the comparisons do not depend on the order in which the list was read.
        list.sort();
        return list;
    }
    // The grid's New: whether the grid was kept from adding a row, and the add picker it opened.
    popups::FrmPopAdd* pressNew(FrmAccountTab& tab)
    {
        // The tab answers through this object: Handled set to true keeps the grid from adding a
        // row of its own. This is checked on each press, also when no picker opens.
        controls::User user;
        tab.NewRecord(user);
        EXPECT_TRUE(user.Handled);
        QApplication::processEvents();
        // Looks for the add picker among the open popup forms; a null result means that none was
        // opened.
        for (QWidget* form : screens::MdlProcessForm::PopFrms()) {
            if (auto* add = qobject_cast<popups::FrmPopAdd*>(form))
                return add;
        }
        return nullptr;
    }
    // Only moves the current row, which is what AddRecord takes. A name that is not offered leaves
    // the position as it was.
    static void pick(ClsRecordset& offered, const QString& name)
    {
        for (qint32 row = 1; row <= offered.Rows(); ++row) {
            if (RecordController::valueOf(offered, QStringLiteral("F_OPPNAME"), row).displayText() == name)
                offered.setAbsolutePosition(row);
        }
    }
    void moveContactTo(const QString& contact)
    {
        ClsRecordset& contacts = m_contact.ContactRecordset;
        for (qint32 row = 1; row <= contacts.Rows(); ++row) {
            if (RecordController::valueOf(contacts, QStringLiteral("F_CNTCTID"), row).displayText() == contact)
                contacts.setAbsolutePosition(row);
        }
        // Pending events run before the caller looks at the linked list.
        QApplication::processEvents();
    }

    FakeRights m_rights;
    accounts::ClsAddress m_address;
    accounts::ClsSalesTeam m_team;
    accounts::ClsContact m_contact;
    ClsHostOpportunity m_linked;
    QString m_acme, m_pumps, m_valves;
};

TEST_P(ContactOpportunitiesTest, TheTabLinksTheContactsAccountsOpportunitiesThroughThePicker)
{
    auto tab = load();
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->Sheet()->objectName(), QStringLiteral("Contact1"));
    EXPECT_EQ(tab->Sheet()->SheetRecordset(), &m_contact.ContactRecordset);
    EXPECT_EQ(tab->Grid1()->GridRecordset(), &m_linked.OpportunityRecordset);
    EXPECT_EQ(tab->Grid1()->GridTitles().TitleInforName, QStringLiteral("ContactOpportunity"));
    EXPECT_EQ(m_linked.State, 1);
    EXPECT_TRUE(tab->Sheet()->EditAddNew());
    EXPECT_TRUE(tab->Grid1()->EditAddNew());
    EXPECT_TRUE(tab->Grid1()->EditCopy());
    EXPECT_TRUE(tab->Grid1()->EditDelete());
    EXPECT_EQ(names(m_linked.OpportunityRecordset), QStringList{QStringLiteral("Pumps")});
    grab(*tab, QStringLiteral("contact-opportunities-tab") + suffix());

    // New never makes a row of its own: the picker offers the opportunities of the contact's account.
    popups::FrmPopAdd* picker = pressNew(*tab);
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(m_linked.OpportunityRecordset.Rows(), 1);
    // With all rights granted the picker has its own New command; the test of the denied rights
    // expects it to be missing.
    EXPECT_TRUE(picker->Grid1()->GridUserCommands().Item(Variant::fromString(QStringLiteral("New"))).ok());
    ClsRecordset* offered = picker->Grid1()->GridRecordset();
    ASSERT_NE(offered, nullptr);
    // "Bakery ovens" is stored for the same user but belongs to Bright Foods, so its absence shows
    // that the contact's account limits the list.
    EXPECT_EQ(names(*offered), (QStringList{QStringLiteral("Pumps"), QStringLiteral("Valves")}));
    grab(*picker, QStringLiteral("contact-opportunities-picker") + suffix());
    // An opportunity already listed is refused.
    pick(*offered, QStringLiteral("Pumps"));
    shown.clear();
    // "Pumps" is linked already, so the picker answers -1, adds no row and gives one message. The
    // wording is checked in English only.
    EXPECT_EQ(picker->AddRecord(), -1);
    EXPECT_EQ(m_linked.OpportunityRecordset.Rows(), 1);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.first().contains(QStringLiteral("already been added")) || GetParam() == text::Language::Chinese)
        << shown.first().toStdString();
    // Valves added and saved: the link is stored with the picked forecast and owner in the row.
    pick(*offered, QStringLiteral("Valves"));
    ASSERT_EQ(picker->AddRecord(), 0);
    closePopups();
    ClsRecordset& rows = m_linked.OpportunityRecordset;
    // After the adding, the new row is the current one, so valueOf without a row number reads
    // "Valves".
    EXPECT_EQ(RecordController::valueOf(rows, QStringLiteral("F_OPPID")).displayText(), m_valves);
    EXPECT_EQ(RecordController::valueOf(rows, QStringLiteral("FORE_PROBABILITY")).displayText(), QStringLiteral("60"));
    EXPECT_EQ(RecordController::valueOf(rows, QStringLiteral("ACL_UID")).displayText(), QString::number(kRunner));
    // Picking only prepares the row; this save writes the link and takes the stored count from 1
    // to 2. The forecast read afterwards must still be 60, so the save did not overwrite it.
    ASSERT_EQ(rows.UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u';').toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLOPPVSCNTCT WHERE F_CNTCTID = 'c1'")), QStringLiteral("2"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_OFCPRBBLT FROM TBLOPPFORECAST WHERE F_OPPID = '%1' AND F_UID = %2")
                         .arg(m_valves)
                         .arg(kRunner)),
              QStringLiteral("60"));

    // The words of the sheet while it has the focus; "Merge Records" only on the grid.
    tab->activateWindow();
    // The answers of GetControlStatus depend on the active control. So the focus is set, the
    // events are run and the active name is confirmed before any word is asked.
    tab->Sheet()->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(tab->ActiveControlName(), QStringLiteral("Contact1"));
    EXPECT_EQ(tab->GetControlStatus(QStringLiteral("Import")), 1);
    EXPECT_EQ(tab->GetControlStatus(QStringLiteral("Synchronize")), 1);
    EXPECT_EQ(tab->GetControlStatus(QStringLiteral("Merge Records")), 0);
    // The right is withdrawn while the tab is open. The next question already answers 0 for
    // Import, so the rights are asked each time, and Synchronize does not depend on this one.
    m_rights.denied << QStringLiteral("2,1,2");
    EXPECT_EQ(tab->GetControlStatus(QStringLiteral("Import")), 0);
    EXPECT_EQ(tab->GetControlStatus(QStringLiteral("Synchronize")), 1);
    tab->Grid1()->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(tab->ActiveControlName(), QStringLiteral("Grid1"));
    // The rows are selected first and then "Merge Records" is available. Moving the focus back to
    // the sheet turns it off again although the selection has not been touched.
    ASSERT_FALSE(m_linked.OpportunityRecordset.SelectAllRows());
    EXPECT_EQ(tab->GetControlStatus(QStringLiteral("Merge Records")), 1);
    tab->Sheet()->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(tab->GetControlStatus(QStringLiteral("Merge Records")), 0);

    // The e-mail column hands the cell's address to the mail program.
    if (GetParam() == text::Language::English) {
        // The stub must exist before the jump, so that it receives the call in place of a mail
        // program.
        MailStub mail;
        ASSERT_TRUE(execute(QStringLiteral("UPDATE TBLOPPORTUNITY SET F_OPPUSERDEFINE = 'pumps@acme.example' WHERE "
                                           "F_OPPID = '%1'")
                                .arg(m_pumps)));
        // The remembered key makes the reopened list land on "Pumps", the row whose address was
        // just stored; the jump takes the address from the current row.
        m_linked.IDValue = Variant::fromString(m_pumps);
        ASSERT_EQ(m_linked.MyOpenRecordset(1), 0);
        bool cancel = false;
        tab->Jump(QStringLiteral("F_OPPUSERDEFINE"), Variant::fromString(QStringLiteral("Email")), cancel);
        // Setting cancel tells the grid that the jump has been dealt with.
        EXPECT_TRUE(cancel);
        EXPECT_EQ(mail.arguments(), QStringLiteral("mailto:pumps@acme.example\n"));
    }

    // A contact without an account: the picker lists every opportunity the user may pick at once.
    moveContactTo(QStringLiteral("c3"));
    EXPECT_EQ(m_linked.OpportunityRecordset.Rows(), 0);
    picker = pressNew(*tab);
    ASSERT_NE(picker, nullptr);
    offered = picker->Grid1()->GridRecordset();
    ASSERT_NE(offered, nullptr);
    // The filter on the account falls away for c3, so the three opportunities include "Bakery
    // ovens", and another read of the data leaves the same three.
    EXPECT_EQ(offered->Rows(), 3);
    ASSERT_FALSE(offered->RefreshDataSource());
    EXPECT_EQ(names(*offered),
              (QStringList{QStringLiteral("Bakery ovens"), QStringLiteral("Pumps"), QStringLiteral("Valves")}));
    closePopups();
    // No account may be left in the shared conditions, or the next picker would be limited by it.
    EXPECT_TRUE(popups::PickConditions::instance().PickOpportunityAccountID.isEmpty());

    tab->Form_Unload();
    // Unloading closes the linked list, while the contact's key stays remembered for the next
    // screen.
    EXPECT_EQ(m_linked.State, 0);
    EXPECT_EQ(m_contact.IDValue.displayText(), QStringLiteral("c3"));
}

TEST_P(ContactOpportunitiesTest, WithoutTheCreateRightsTheGridKeepsNewAndThePickerHasNone)
{
    // Each denied right works on its own controls. "1,1,2" leaves the sheet's New but takes the
    // grid's copy and the picker's New; "3,1,2" takes only the sheet's New, together with its
    // copy.
    const struct {
        const char* denied;
        bool sheetNew;
        bool gridCopy;
        bool pickerNew;
    } cases[] = {
        {"1,1,2", true, false, false},
        {"3,1,2", false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.denied);
        // Assigned and not appended, so each round denies one right only, and set before the tab
        // loads, so the flags are formed under it.
        m_rights.denied = QStringList{QLatin1String(c.denied)};
        auto tab = load();
        ASSERT_NE(tab, nullptr);
        EXPECT_EQ(tab->Sheet()->EditAddNew(), c.sheetNew);
        // The sheet's copy goes only with its new.
        if (!c.sheetNew) {
            EXPECT_FALSE(tab->Sheet()->EditCopy());
        }
        EXPECT_EQ(tab->Grid1()->EditCopy(), c.gridCopy);
        // The grid's New stays in both cases because it opens the picker and creates no
        // opportunity itself.
        EXPECT_TRUE(tab->Grid1()->EditAddNew());
        popups::FrmPopAdd* picker = pressNew(*tab);
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(picker->Grid1()->GridUserCommands().Item(Variant::fromString(QStringLiteral("New"))).ok(),
                  c.pickerNew);
        EXPECT_EQ(m_linked.OpportunityRecordset.Rows(), 1);
        closePopups();
        tab->Form_Unload();
    }
}

// A pending row that cannot be saved opens no picker.
TEST_P(ContactOpportunitiesTest, APendingRowThatCannotBeSavedOpensNoPicker)
{
    auto tab = load();
    ASSERT_NE(tab, nullptr);
    // The refusal acts on updates of the opportunity table, so the changed name in the next
    // statement becomes a pending edit that cannot be stored.
    ASSERT_TRUE(m_host.fixture()
                    .refuseWrites(QStringLiteral("frozen"), QStringLiteral("TBLOPPORTUNITY"), QStringLiteral("UPDATE"),
                                  QStringLiteral("opportunities are frozen"))
                    .ok());
    ASSERT_FALSE(
        m_linked.OpportunityRecordset.Modify(QStringLiteral("F_OPPNAME"), Variant::fromString(QStringLiteral("X"))));
    // The press still counts as handled, which pressNew checks, so the grid adds no row even
    // though no picker opens.
    EXPECT_EQ(pressNew(*tab), nullptr);
    EXPECT_EQ(m_linked.OpportunityRecordset.Rows(), 1);
    // The edit can never be saved while the refusal is in place, so it is undone before the tab
    // unloads.
    ASSERT_FALSE(m_linked.OpportunityRecordset.UndoRecord());
    tab->Form_Unload();
}

// Each TEST_P above runs in English and in Chinese; checks of English wording therefore need a
// look at GetParam.
INSTANTIATE_TEST_SUITE_P(Languages, ContactOpportunitiesTest,
                         testing::Values(text::Language::English, text::Language::Chinese));

} // namespace
} // namespace qv::opportunities::test
