// The activity fields' real pop-ups opened from an activity sheet by a test host, in each language:
// the status list, the contact picker keeping to the activity's account (a pick fills the contact
// with his office telephone and leaves the account), the opportunity picker whose pick brings the
// account, method and stage, and the duration editor at the user's default; each grabbed beside the
// sheet for a look.
#include "activitiesfixture.h"

#include "clsaddress.h"
#include "clscontact.h"
#include "clsopportunity.h"
#include "clssalesteam.h"

#include "frmpopdatetime.h"
#include "frmpoplistid.h"
#include "frmpoppicknew.h"
#include "language.h"
#include "mdlprocessform.h"
#include "pickercontrollers.h"
#include "popupservices.h"
#include "recordsheet.h"
#include "sheetfactory.h"

#include <QApplication>
#include <QDir>
#include <QPainter>

namespace qv::activities::test {
namespace {

// One activity record is shared by everything in the fixture: m_activity owns it, m_sheet displays
// it, and the pop-ups opened through m_activity write into it, so a pick can be checked in the
// recordset and seen on the sheet. The pop-ups belong to m_owner, a window apart from the sheet's,
// which is how press() finds them.
class ActivityFieldScreensTest : public accounts::test::ScreensTest<ActivitiesTest> {
protected:
    void SetUp() override
    {
        accounts::test::ScreensTest<ActivitiesTest>::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so the failure has to be
        // tested here before anything is built on the missing setup.
        if (HasFatalFailure())
            return;
        installPopups(m_address, m_team);
        popups::setPickerController(popups::PickerGroup::Contact, &m_contacts);
        popups::setPickerController(popups::PickerGroup::Opportunity, &m_opportunities);
        ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLSALEMETHOD (F_SMETHODIDX, F_SMETHODNAME, F_ISPRIMARY) "
                                           "VALUES (1, 'Solution selling', 1)")));
        ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLSALESTAGE (F_SSTAGEIDX, F_SMETHODIDX, F_SSTAGEORDER, "
                                           "F_SSTAGENAME) VALUES (11, 1, 1, 'Qualify'), (12, 1, 2, 'Propose')")));
        m_acme = addAccount(QStringLiteral("Acme"), kRunner);
        m_other = addAccount(QStringLiteral("Brightway"), kRunner);
        // Two contacts belong to Acme and one to Brightway; Moreau is the row the picker has to
        // leave out once the activity is tied to Acme.
        for (const auto& [surname, given, account] :
             {std::tuple{"Keller", "Ruth", m_acme}, {"O'Neil", "Sean", m_acme}, {"Moreau", "Anne", m_other}}) {
            const QString id = QStringLiteral("ct-%1").arg(++m_made);
            // The first arg call fills %1 to %4 and the second fills the remaining %5, padded to
            // two digits: with m_made at 4 the telephone is +1 555 0104 and the fax +1 555 9904.
            // The two numbers of a contact therefore always differ. The apostrophe in O'Neil is
            // doubled for the SQL literal.
            ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLCONTACT (F_CNTCTID, F_SURNAME, F_GIVENNAME, F_ACCID, "
                                               "F_EMAIL, F_OFFICETEL, F_OFFICEFAX) VALUES ('%1', '%2', '%3', '%4', "
                                               "'%3@example.com', '+1 555 01%5', '+1 555 99%5')")
                                    .arg(id, QString::fromLatin1(surname).replace(u'\'', QStringLiteral("''")),
                                         QLatin1String(given), account)
                                    .arg(m_made, 2, 10, QChar(u'0'))));
            ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('%1', %2, 1)")
                                    .arg(id)
                                    .arg(kRunner)));
            // Keyed by the surname as displayed, without the doubled apostrophe of the SQL text.
            m_contactIds[QLatin1String(surname)] = id;
        }
        // The deal sits with Brightway and at the second stage, 12, so a later pick has to bring
        // values that differ from the activity's first account and from the first stage of the
        // method.
        m_deal = QStringLiteral("opp-%1").arg(++m_made);
        ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLOPPORTUNITY (F_OPPID, F_OPPNAME, F_ACCID, F_SMETHODIDX, "
                                           "F_SSTAGEIDX) VALUES ('%1', 'Pumps for the new plant', '%2', 1, 12)")
                                .arg(m_deal, m_other)));
        ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('%1', %2, 1)")
                                .arg(m_deal)
                                .arg(kRunner)));
        ASSERT_TRUE(execute(
            QStringLiteral("INSERT INTO TBLOPPFORECAST (F_OPPID, F_UID) VALUES ('%1', %2)").arg(m_deal).arg(kRunner)));
        // The user's default that the duration editor has to show later; no duration is set on the
        // record itself.
        setup.AppointmentDuration = QTime(0, 45);
        ASSERT_EQ(m_activity.MyOpenRecordset(1), 0);
        ASSERT_FALSE(ds().NewRecord());
        // The calls return an error that tests true on failure, hence ASSERT_FALSE around steps
        // that must succeed.
        for (const auto& [field, value] :
             {std::pair{"F_ACTNAME", "Site visit with the buyers"}, {"F_ACTTYPE", "Meeting"}, {"ACC_SNAME", "Acme"}}) {
            ASSERT_FALSE(
                RecordController::fieldOf(ds(), QLatin1String(field))->SetValue(S(QString::fromUtf8(value)), 0));
        }
        // The id is set as well as the name above, because the contact list is checked against
        // F_ACCID and not against the displayed account name.
        ASSERT_FALSE(RecordController::fieldOf(ds(), QStringLiteral("F_ACCID"))->SetValue(S(m_acme), 0));

        m_sheetHost.resize(680, 220);
        m_sheet =
            dynamic_cast<sheets::RecordSheet*>(sheets::createSheet(QStringLiteral("ZKPSheets.Activity"), &m_sheetHost));
        // The cast gives null both when no sheet was made and when the widget is of another type;
        // the lines below use the pointer unchecked.
        ASSERT_NE(m_sheet, nullptr);
        m_sheet->setGeometry(0, 0, 680, 220);
        (void)dialogs::MdlProcessScreenStyle::SetScreenStyle(m_sheet, dialogs::MdlProcessScreenStyle::RecordSheet);
        ASSERT_FALSE(m_sheet->SheetTitles().ReadTitlesInformation(popups::viewTitles(), QStringLiteral("Activity")));
        // The sheet gets the controller's own recordset, not a copy, so what a pick writes is in
        // the grabbed picture as well.
        m_sheet->setSheetRecordset(&ds());
        m_sheet->InitDisplay();
        m_sheetHost.show();
        m_owner.resize(900, 600);
        m_owner.show();
    }
    // Runs even when SetUp stopped early. Pop-ups are closed first, while the pickers behind them
    // are still open and registered. The registrations are then cleared because they point at
    // members of this fixture, which are gone once the test ends.
    void TearDown() override
    {
        closePopFrms();
        m_contacts.MyCloseRecordset();
        m_opportunities.MyCloseRecordset();
        popups::setPickerController(popups::PickerGroup::Contact, nullptr);
        popups::setPickerController(popups::PickerGroup::Opportunity, nullptr);
        uninstallPopups();
        accounts::test::ScreensTest<ActivitiesTest>::TearDown();
    }
    ClsRecordset& ds() { return m_activity.ActivityRecordset; }
    // The pop-up of that kind the field's button opened, owned by the test's main window.
    template<class Pop>
    Pop* press(const char* field)
    {
        controls::Rect at{0, 0, 3000, 300};
        // The press goes through the controller with m_owner as the window, so no mouse event on
        // the sheet is involved.
        m_activity.ButtonEvents(QLatin1String(field), at, &m_owner);
        QApplication::processEvents();
        const QList<Pop*> pops = m_owner.findChildren<Pop*>();
        // Exactly one is expected, so the previous pop-up must be closed before the next press:
        // the contact and the opportunity picker are both FrmPopPickNew and would be counted
        // together. The check is not fatal because a function returning a value can't use ASSERT;
        // callers test the pointer instead.
        EXPECT_EQ(pops.size(), 1) << field;
        return pops.isEmpty() ? nullptr : pops.first();
    }
    void saveBeside(QWidget& pop, const QString& name)
    {
        QApplication::processEvents();
        const QPixmap a = m_sheetHost.grab();
        const QPixmap b = pop.grab();
        // Side by side with a gap of 10: a sheet 680 wide and a pop-up 300 wide give 990, and the
        // height is that of the taller one. The white fill covers the gap and the space below the
        // shorter picture.
        QPixmap both(a.width() + b.width() + 10, std::max(a.height(), b.height()));
        both.fill(Qt::white);
        QPainter p(&both);
        p.drawPixmap(0, 0, a);
        p.drawPixmap(a.width() + 10, 0, b);
        // Painting has to be finished before the pixmap is saved.
        p.end();
        QDir().mkpath(QStringLiteral(QUORVEL_SCREENSHOT_DIR));
        EXPECT_TRUE(
            both.save(QStringLiteral(QUORVEL_SCREENSHOT_DIR) + u'/' + name + suffix() + QStringLiteral(".png")));
    }
    // Goes by the program's list of open pop-up forms, not by the children of m_owner, so it needs
    // no instance of the fixture.
    static void closeAll()
    {
        for (QWidget* form : screens::MdlProcessForm::PopFrms())
            form->close();
        QApplication::processEvents();
    }

    accounts::ClsAddress m_address;
    accounts::ClsSalesTeam m_team;
    accounts::ClsContact m_contacts;
    opportunities::ClsOpportunity m_opportunities;
    // Members are destroyed in reverse order: both windows, with any pop-up still parented to
    // m_owner, go before the picker controllers declared above them, and the inherited m_activity
    // goes last.
    QWidget m_sheetHost;
    sheets::RecordSheet* m_sheet = nullptr;
    QWidget m_owner;
    QString m_acme, m_other, m_deal;
    QHash<QString, QString> m_contactIds;
};

// The steps share one record and depend on their order: the contact step needs the account to be
// Acme, and the opportunity step moves it to Brightway afterwards.
TEST_P(ActivityFieldScreensTest, StatusListContactPickerAndDurationEditorBesideTheSheet)
{
    auto* status = press<popups::FrmPopListID>("ACT_STATUS");
    ASSERT_NE(status, nullptr);
    saveBeside(*status, QStringLiteral("activity-status-list"));
    closeAll();

    // The contact picker offers the activity's account's contacts only.
    auto* contacts = press<popups::FrmPopPickNew>("CONTACT_SURNAME");
    ASSERT_NE(contacts, nullptr);
    // This is the recordset behind the pop-up, so moving its current row below stands for the
    // user's selection.
    ClsRecordset& list = m_contacts.ContactRecordset;
    QStringList offered;
    for (qint32 row = 1; row <= list.Rows(); ++row) {
        EXPECT_EQ(RecordController::valueOf(list, QStringLiteral("F_ACCID"), row).displayText(), m_acme);
        offered << RecordController::valueOf(list, QStringLiteral("F_SURNAME"), row).displayText();
    }
    // Sorted so that the check doesn't depend on the order in which the rows arrive.
    offered.sort();
    EXPECT_EQ(offered, (QStringList{QStringLiteral("Keller"), QStringLiteral("O'Neil")}));
    saveBeside(*contacts, QStringLiteral("activity-contact-picker"));
    // Picking O'Neil fills the contact, his office telephone in the office column; the account stays.
    for (qint32 row = 1; row <= list.Rows(); ++row) {
        if (RecordController::valueOf(list, QStringLiteral("F_SURNAME"), row).displayText() == QStringLiteral("O'Neil"))
            list.setAbsolutePosition(row);
    }
    // Takes the current row of the list, O'Neil's after the loop above; 0 means the pick
    // succeeded.
    ASSERT_EQ(contacts->PickNew(), 0);
    QApplication::processEvents();
    EXPECT_EQ(text(ds(), "F_CNTCTID"), m_contactIds.value(QStringLiteral("O'Neil")));
    EXPECT_EQ(text(ds(), "CONTACT_SURNAME"), QStringLiteral("O'Neil"));
    EXPECT_EQ(text(ds(), "CONTACT_GIVENNAME"), QStringLiteral("Sean"));
    const QString oneil = m_contactIds.value(QStringLiteral("O'Neil"));
    const QString phone =
        scalar(QStringLiteral("SELECT F_OFFICETEL FROM TBLCONTACT WHERE F_CNTCTID = '%1'").arg(oneil));
    // Guards the next check: if telephone and fax were equal, finding the telephone in
    // CONTACT_OFFICEFAX would prove nothing.
    ASSERT_NE(phone, scalar(QStringLiteral("SELECT F_OFFICEFAX FROM TBLCONTACT WHERE F_CNTCTID = '%1'").arg(oneil)));
    EXPECT_EQ(text(ds(), "CONTACT_OFFICEFAX"), phone);
    EXPECT_EQ(text(ds(), "F_ACCID"), m_acme);
    EXPECT_EQ(text(ds(), "ACC_SNAME"), QStringLiteral("Acme"));
    closeAll();

    // The duration editor of an activity with a start time starts at the user's default.
    ASSERT_FALSE(RecordController::fieldOf(ds(), QStringLiteral("F_ACTESTIME"))
                     ->SetValue(Variant::fromDate(dates::fromDateTime(QDate(), QTime(9, 0)).value()), 0));
    auto* duration = press<popups::FrmPopDateTime>("ACT_DURATION");
    ASSERT_NE(duration, nullptr);
    // Both sides are formatted by the same displayText, so the comparison holds in either
    // language.
    EXPECT_EQ(duration->m_Value.displayText(),
              Variant::fromDate(dates::fromDateTime(QDate(), QTime(0, 45)).value()).displayText());
    saveBeside(*duration, QStringLiteral("activity-duration-editor"));
    closeAll();

    // An opportunity picked brings its own account, method and stage (the list keeps to the
    // activity's account).
    ASSERT_FALSE(RecordController::fieldOf(ds(), QStringLiteral("F_ACCID"))->SetValue(S(m_other), 0));
    // A name that matches no account, so that finding Brightway afterwards shows the pick wrote
    // it. F_ACCID already holds the deal's account and can only be seen to stay right.
    ASSERT_FALSE(
        RecordController::fieldOf(ds(), QStringLiteral("ACC_SNAME"))->SetValue(S(QStringLiteral("as typed")), 0));
    auto* opportunities = press<popups::FrmPopPickNew>("OPP_NAME");
    ASSERT_NE(opportunities, nullptr);
    ClsRecordset& deals = m_opportunities.OpportunityRecordset;
    // The deal is the only opportunity inserted, so row 1 must be it.
    ASSERT_EQ(deals.Rows(), 1);
    deals.setAbsolutePosition(1);
    ASSERT_EQ(opportunities->PickNew(), 0);
    QApplication::processEvents();
    EXPECT_EQ(text(ds(), "F_OPPID"), m_deal);
    EXPECT_EQ(text(ds(), "OPP_NAME"), QStringLiteral("Pumps for the new plant"));
    EXPECT_EQ(text(ds(), "F_ACCID"), m_other);
    EXPECT_EQ(text(ds(), "ACC_SNAME"), QStringLiteral("Brightway"));
    EXPECT_EQ(text(ds(), "OPP_SMETHODIDX"), QStringLiteral("1"));
    EXPECT_EQ(text(ds(), "F_STAGEIDX"), QStringLiteral("12"));
    EXPECT_EQ(text(ds(), "STAGE_NAME"), QStringLiteral("Propose"));
    closeAll();
    // No message may have been shown during any of the steps above.
    EXPECT_TRUE(takeShown().isEmpty());
}

// The whole test, including its database rows and pictures, runs once per language on a new
// fixture. The values checked are data, not captions, and so are the same in both.
INSTANTIATE_TEST_SUITE_P(Languages, ActivityFieldScreensTest,
                         testing::Values(text::Language::English, text::Language::Chinese));

} // namespace
} // namespace qv::activities::test
