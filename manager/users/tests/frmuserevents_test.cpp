// The users screen's answers to its grid, sheet and data source: the field buttons by field and
// control, the row's change saved between the grid and the sheet, the account picker closed without a pick, the team jump, the deletion guard, the leader
// cell, the filter's refresh, the position after a sort, clearing a password and the record
// take-over with its dialog.
#include "usertestsupport.h"

#include "formtakeoverrecords.h"
#include "frmuser.h"

#include "admintexts.h"
#include "frmglobalmain.h"
#include "frmpickntuser.h"
#include "frmpickuser.h"
#include "frmpopdate.h"
#include "mdlprocessform.h"

#include "clscolumns.h"
#include "grid.h"
#include "language.h"
#include "recordingmessageboxport.h"
#include "recordsheet.h"
#include "scopedmessageboxport.h"
#include "sheetlistener.h"
#include "twipsscale.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace qv::manager::users {
namespace {

using manager::testing::BoxRecorder;
using manager::testing::FakeData;
using manager::testing::FakeManaging;
using testing::RecordingAdmin;
using testing::UserRow;
using ui::MessageAnswer;

// The fake data source finds its rows by the exact query text, so the screen's query has to match
// this letter for letter, including the two spaces before Order By.
const QString kActiveList = QStringLiteral("Select * From VW_USER Where F_ISACTIVE=1  Order By F_ULOGINNAME ASC");

// Keeps apart three states that a plain text would blur: a null prints as <null>, a missing value
// as <empty>, and a text stands in quotes, so that an empty text shows as ''.
QString shownValue(const Variant& v)
{
    if (v.isNull())
        return QStringLiteral("<null>");
    if (v.isMissing())
        return QStringLiteral("<empty>");
    return QLatin1Char('\'') + v.displayText() + QLatin1Char('\'');
}

// Every Show routine the screen calls, with its arguments; the parent, anchor and data source
// checked against what the test expects.
struct RecordingPopups final : UserPopups {
    // Refers to the fixture's m_popupLog, which outlives this object: the screen owns the popups
    // and goes before the fixture's lists do.
    QStringList& log;
    QWidget* parent = nullptr;
    screens::PopRect anchor;
    datasource::ClsRecordset* source = nullptr;
    // What the Show routines answer. 0 stands for a popup that opened; a test sets -1 to play one
    // that could not.
    qint16 answer = 0;
    explicit RecordingPopups(QStringList& l) : log(l) {}
    // Compares with EXPECT, so a wrong parent, anchor or source is reported and the call is still
    // logged for the test to compare.
    void check(QWidget* p, const screens::PopRect& a, datasource::ClsRecordset* ds)
    {
        EXPECT_EQ(p, parent);
        EXPECT_EQ(a, anchor);
        EXPECT_EQ(ds, source);
    }
    qint16 ShowPopListID(QWidget* p, const screens::PopRect& a, datasource::ClsRecordset* ds,
                         const QString& FieldIDName, const QString& FieldName, const Variant& Value,
                         const QString& ViewByString, const QString& ViewByFieldIDName,
                         const QString& ViewByFieldName) override
    {
        check(p, a, ds);
        log << QStringLiteral("ShowPopListID(%1, %2, %3, %4, %5, %6)")
                   .arg(FieldIDName, FieldName, shownValue(Value), ViewByString, ViewByFieldIDName, ViewByFieldName);
        return answer;
    }
    qint16 ShowPopListText(QWidget* p, const screens::PopRect& a, datasource::ClsRecordset* ds,
                           const QString& FieldName, const Variant& Value, const QString& ViewByString,
                           const QString& ViewByFieldName) override
    {
        check(p, a, ds);
        log << QStringLiteral("ShowPopListText(%1, %2, %3, %4)")
                   .arg(FieldName, shownValue(Value), ViewByString, ViewByFieldName);
        return answer;
    }
    bool ShowPopText(QWidget* p, const screens::PopRect& a, datasource::ClsRecordset* ds, const QString& FieldName,
                     const Variant& Value) override
    {
        check(p, a, ds);
        log << QStringLiteral("ShowPopText(%1, %2)").arg(FieldName, shownValue(Value));
        // This routine answers a bool where the other two answer a number: 0 becomes true, -1
        // becomes false, so one field drives all three.
        return answer == 0;
    }
};

// The calendar does not go through UserPopups, so no log entry shows it; it is looked for among
// the application's top-level windows. Hidden ones are passed over, since a closed popup may still
// exist. Null when none is open.
frmPopDate* openCalendar()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* popup = qobject_cast<frmPopDate*>(w); popup && popup->isVisible())
            return popup;
    return nullptr;
}

class FrmUserEventsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tests compare window and message texts in English, so the language must not depend
        // on the machine.
        text::setLanguageOverride(text::Language::English);
        m_scopedBoxes = std::make_unique<ui::ScopedMessageBoxPort>(m_boxes);
    }
    // The order matters: the screen lives in the main window's client area and uses its session,
    // so it goes first, then the window, then the message box port both may use.
    void TearDown() override
    {
        m_screen.reset();
        m_main.reset();
        m_scopedBoxes.reset();
        // The team jump test registers the screens' factories, which are global; without this the
        // registration would stay for the tests that follow.
        ScreenFactories::remove(QStringLiteral("frmUser"));
        text::setLanguageOverride(std::nullopt);
        // No event loop runs here, so objects given to deleteLater would otherwise wait on into
        // the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The rows stand in login name order, as the active list's query asks: anna at position 1,
    // bert at 2, jdoe at 3. Anna leads bert, bert is in team 2, and jdoe has neither a team nor a
    // surname or given name, which the label and jump tests rely on.
    static QList<UserRow> threeUsers()
    {
        UserRow anna{5, QStringLiteral("DOM"), QStringLiteral("anna")};
        anna.surname = QStringLiteral("Alm");
        anna.given = QStringLiteral("Anna");
        UserRow bert{6, QStringLiteral("DOM"), QStringLiteral("bert")};
        bert.team = 2;
        bert.teamName = QStringLiteral("North");
        bert.leader = 5;
        bert.leaderName = QStringLiteral("anna");
        UserRow jdoe{7, QStringLiteral("DOM"), QStringLiteral("jdoe")};
        jdoe.noTeam = true;
        return {anna, bert, jdoe};
    }

    // A main window over a user with these rights, the rows in its data session, and the screen.
    frmUser& open(qint32 modules, const QList<UserRow>& rows = threeUsers())
    {
        // The screen is a child of the main window's client area: it goes first.
        m_screen.reset();
        m_main.reset();
        // Fake data writes into m_log, which is not cleared here: a test that opens several
        // screens in a loop clears it between cases when it compares whole lists or counts.
        auto data = std::make_unique<FakeData>(m_log);
        data->rights->modules = modules;
        // The same rows answer both the active list and the list of all users, so a test can
        // switch the show mode without setting up data again.
        data->reads[kActiveList] = testing::userRows(rows);
        data->reads[QueryUserListText(0, {}, {})] = testing::userRows(rows);
        // Kept before the session takes ownership. The pointer is good only until m_main is reset,
        // so tests must use the one set by their latest open().
        m_data = data.get();
        ManagerSession session;
        session.g_MyInfo = data->rights;
        session.g_DataCenter = std::move(data);
        session.g_ManagingCenter = std::make_unique<FakeManaging>(QStringLiteral("ManagingCenter"), m_log);
        m_main = std::make_unique<frmGlobalMain>(std::move(session));
        m_main->resize(1200, 800);
        // Stands in for running a dialog modally, which would block the test. Each dialog is noted
        // by its object name; m_runDialog then plays the user, and without one the dialog comes
        // back untouched.
        m_main->setDialogRunner([this](QDialog& dialog) {
            m_dialogs << dialog.objectName();
            if (m_runDialog)
                m_runDialog(dialog);
        });
        auto admin = std::make_unique<RecordingAdmin>();
        // Ownership moves to the screen below, so this pointer and m_popups are good only while
        // m_screen lives.
        m_admin = admin.get();
        ScreenContext context{*m_main, m_main->session(), m_main->navigation(), m_main->enumTables(),
                              m_main->clientArea()};
        m_screen = std::make_unique<frmUser>(context, std::move(admin));
        auto popups = std::make_unique<RecordingPopups>(m_popupLog);
        popups->parent = m_main.get();
        // The same rectangle the tests pass as the pressed button, so check() proves that the
        // screen hands the button's place on as the anchor.
        popups->anchor = screens::PopRect{1500, 1600, 1740, 1840};
        // Can only be filled once the screen exists, because the expected source is the screen's
        // own user list.
        popups->source = m_screen->rsSaleUserList();
        m_popups = popups.get();
        m_screen->setPopups(std::move(popups));
        return *m_screen;
    }
    datasource::ClsRecordset& rs() { return *m_screen->rsSaleUserList(); }
    // Row 0 means the current row, whereas moveTo() reads rows by their positions from 1.
    Variant value(const char* field) { return rs().Item(QString::fromLatin1(field))->GetValue(0); }
    // Looks at every row without moving, and sets the position only on a match. The ASSERT at the
    // end leaves this helper alone, not the calling test; it fails when no row has the id.
    void moveTo(qint32 uid)
    {
        for (qint32 row = 1; row <= rs().Rows(); ++row)
            if (rs().Item(QStringLiteral("F_UID"))->GetValue(row).toLong().value() == uid)
                rs().setAbsolutePosition(row);
        ASSERT_EQ(value("F_UID").toLong().value(), uid);
    }
    // Counts the log entries that contain this text, so a longer query that begins with it would
    // be counted too.
    int reads(const QString& text) const { return int(m_log.filter(QStringLiteral("read ") + text).size()); }

    // The logs are declared before the window and the screen. Members are destroyed in reverse
    // order, so whatever still writes to a log goes before the log does.
    QStringList m_log;
    QStringList m_popupLog;
    QStringList m_dialogs;
    // Stays set across open(), so a loop that captures its case by reference must assign it anew
    // in each round.
    std::function<void(QDialog&)> m_runDialog;
    std::shared_ptr<ui::RecordingMessageBoxPort> m_boxes = std::make_shared<ui::RecordingMessageBoxPort>();
    std::unique_ptr<ui::ScopedMessageBoxPort> m_scopedBoxes;
    FakeData* m_data = nullptr;
    RecordingAdmin* m_admin = nullptr;
    RecordingPopups* m_popups = nullptr;
    std::unique_ptr<frmGlobalMain> m_main;
    std::unique_ptr<frmUser> m_screen;
};

TEST_F(FrmUserEventsTest, FieldButtonsOpenTheirPopupsByFieldAndControl)
{
    // The expected log line for the team button: field names, current value, the query for the
    // list, and the list's own id and name fields.
    const QString team = QStringLiteral("ShowPopListID(F_TEAMID, TEAM_NAME, 'Sales', Select F_TEAMID, F_TEAMNAME As "
                                        "TEAM_NAME From TblTeam Where F_TEAMID > 0, "
                                        "F_TEAMID, TEAM_NAME)");
    // The prefix has no value in the row and reaches the popup as null, unlike the job title,
    // which arrives as the empty text.
    const QString prefix =
        QStringLiteral("ShowPopListText(F_UPREFIX, <null>, Select DISTINCT F_PREFIX From TUCNAMEPREFIX, F_PREFIX)");
    // One press of a field button: where it is pressed, and which of the three ways of answering
    // is expected, a logged popup, a dialog or the calendar. All three empty or false means that
    // the button does nothing.
    struct Case {
        bool sheet;
        const char* field;
        QStringList popups;
        QStringList dialogs;
        bool calendar;
    };
    const QString account = QStringLiteral("frmPickNTUser");
    const QString leader = QStringLiteral("frmPickUser");
    // The grid and the sheet differ on purpose: the job title, duty, date and leader fields open
    // something from the grid only, while login name, team and prefix answer in both.
    const Case cases[] = {
        {false, "F_ULOGINNAME", {}, {account}, false},
        {true, "F_ULOGINNAME", {}, {account}, false},
        {false, "TEAM_NAME", {team}, {}, false},
        {true, "TEAM_NAME", {team}, {}, false},
        {false, "F_UPREFIX", {prefix}, {}, false},
        {true, "F_UPREFIX", {prefix}, {}, false},
        // A job title without a value is passed as the empty text.
        {false, "F_UJOBTITLE", {QStringLiteral("ShowPopText(F_UJOBTITLE, '')")}, {}, false},
        {false, "F_UDUTY", {QStringLiteral("ShowPopText(F_UDUTY, 'Sells paint')")}, {}, false},
        {true, "F_UJOBTITLE", {}, {}, false},
        {true, "F_UDUTY", {}, {}, false},
        {false, "F_BIRTHDAY", {}, {}, true},
        {false, "F_ANNUAL", {}, {}, true},
        {false, "F_EMPLOYEDTIME", {}, {}, true},
        {true, "F_BIRTHDAY", {}, {}, false},
        {true, "F_EMPLOYEDTIME", {}, {}, false},
        {false, "LEADER_LOGINNAME", {}, {leader}, false},
        {true, "LEADER_LOGINNAME", {}, {}, false},
        {false, "F_OFFICETEL", {}, {}, false},
        {true, "F_NTDOMAIN", {}, {}, false},
    };
    // Stands over all the cases, so one message box in any of them fails the check after the loop.
    BoxRecorder errors;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sheet ? "sheet " : "grid ") + c.field);
        open(0x1000000);
        // The leader picker reads a list of its own by another query, which needs an answer before
        // the button is pressed.
        m_data->reads[QueryPickUsersText(1)] = testing::userRows({{6, QStringLiteral("DOM"), QStringLiteral("bert")}});
        // Only this case needs a value in the row, to show that the popup gets the current text.
        // qstrcmp compares the characters; == on two const char* would compare addresses.
        if (qstrcmp(c.field, "F_UDUTY") == 0) {
            // Modify answers true when the change is refused, so the tests expect false for one
            // that was taken.
            ASSERT_FALSE(rs().Modify(QStringLiteral("F_UDUTY"), Variant::fromString(QStringLiteral("Sells paint"))));
        }
        // The logs belong to the fixture and outlive the screen of the previous case; they are
        // emptied just before the press so that only its effects are compared.
        m_popupLog.clear();
        m_dialogs.clear();
        controls::Rect pressed{1500, 1600, 1740, 1840};
        if (c.sheet)
            m_screen->SheetButton(QString::fromLatin1(c.field), pressed);
        else
            m_screen->Button(QString::fromLatin1(c.field), pressed);
        EXPECT_EQ(m_popupLog, c.popups);
        EXPECT_EQ(m_dialogs, c.dialogs);
        frmPopDate* calendar = openCalendar();
        EXPECT_EQ(calendar != nullptr, c.calendar);
        if (calendar) {
            EXPECT_EQ(calendar->FieldName, QString::fromLatin1(c.field));
            EXPECT_EQ(calendar->rsParent, &rs());
            // Closed within its own case: left open, it would be found by openCalendar() in the
            // next one, which may expect none.
            calendar->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    EXPECT_TRUE(errors.shown.isEmpty());
}

TEST_F(FrmUserEventsTest, AFieldPopupThatCannotOpenIsReported)
{
    open(0x1000000);
    // With -1 the list popups return -1 and ShowPopText returns false, so both kinds of failure
    // are covered by one setting.
    m_popups->answer = -1;
    BoxRecorder errors;
    controls::Rect pressed{1500, 1600, 1740, 1840};
    m_screen->Button(QStringLiteral("TEAM_NAME"), pressed);
    m_screen->SheetButton(QStringLiteral("F_UPREFIX"), pressed);
    m_screen->Button(QStringLiteral("F_UDUTY"), pressed);
    // One report for each press, the sheet's button included: a number below 0 and a false lead to
    // the same kind of error box.
    ASSERT_EQ(errors.shown.size(), 3);
    EXPECT_EQ(errors.shown[0].kind, QStringLiteral("error"));
    EXPECT_TRUE(errors.shown[0].description.contains(QStringLiteral("TEAM_NAME")));
}

// The focus moves from the grid or the sheet to a window of its own (a question, a pop-up) while the
// row holds a change, then comes back to the screen: into the other control the change is saved
// (given back when the server refuses), into the same one it waits (the row may be half made).
TEST_F(FrmUserEventsTest, AChangeLeftForAnotherWindowIsSavedWhenTheOtherControlTakesTheFocus)
{
    // Which control gets the focus when it returns, seen from the one where the change was made.
    enum class Back { Other, Same };
    // saved and refused are never both true. When both are false, the change is expected to wait
    // unsent.
    struct Case {
        const char* what;
        bool fromGrid;
        Back back;
        bool refused;
        bool saved;
    };
    const Case cases[] = {
        {"grid, then the sheet", true, Back::Other, false, true},
        {"sheet, then the grid", false, Back::Other, false, true},
        {"grid, then the grid again", true, Back::Same, false, false},
        {"sheet, then the sheet again", false, Back::Same, false, false},
        {"grid, then the sheet, refused", true, Back::Other, true, false},
        {"sheet, then the grid, refused", false, Back::Other, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoxRecorder errors;
        frmUser& s = open(0x1000000);
        // After a successful Update the row is read back from the server; this is the answer to
        // that read for anna, user 5.
        m_data->reads[UserReadBackText(5)] = testing::readBackRow(1, true, 4);
        m_main->show();
        // The focus moves between widgets only within an active window, so the window is shown and
        // activated before the focus is set.
        QApplication::setActiveWindow(m_main.get());
        // The grid and the sheet are different classes, so one branch is cast to give the
        // conditional a common type.
        QWidget* from = c.fromGrid ? static_cast<QWidget*>(s.gridUserList()) : s.sheetUserText();
        QWidget* other = c.fromGrid ? static_cast<QWidget*>(s.sheetUserText()) : s.gridUserList();
        QWidget* to = c.back == Back::Other ? other : from;
        from->setFocus();
        QApplication::processEvents();
        // The grid and the sheet may pass the focus on to a widget inside them, so a child that
        // holds it counts as well.
        ASSERT_TRUE(from->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == from);
        ASSERT_FALSE(rs().Modify(QStringLiteral("F_UGIVENNAME"), Variant::fromString(QStringLiteral("Ann"))));

        // A top-level window outside the screen, playing the question or popup that takes the
        // focus.
        QWidget box;
        box.setObjectName(QStringLiteral("box"));
        box.show();
        QApplication::setActiveWindow(&box);
        box.setFocus();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), &box);
        // Leaving for a foreign window must not save yet: at this point it is not known which
        // control the focus will return to.
        EXPECT_TRUE(m_admin->log.filter(QStringLiteral("Update(")).isEmpty()) << "leaving for a window of its own";

        // Set only now, after the check above, so that the refusal meets the save caused by the
        // return of the focus.
        if (c.refused)
            m_admin->failing[QStringLiteral("Update")] = 1;
        // Clicked into while the screen's window was not active: the focus lands there directly.
        to->setFocus();
        box.hide();
        QApplication::setActiveWindow(m_main.get());
        QApplication::processEvents();

        // The recorder logs a call even when it is set to fail, so a refused save counts as sent.
        const bool sent = !m_admin->log.filter(QStringLiteral("Update(5)")).isEmpty();
        EXPECT_EQ(sent, c.saved || c.refused);
        // A refused save leaves the row in E_Modify with the typed value still in it, just as a
        // waiting one does. For "grid, then the sheet, refused", Update(5) is in the log, the
        // status is E_Modify and the given name is still Ann.
        EXPECT_EQ(rs().EditStatus(), c.saved ? datasource::Enum_EditStatus::E_Default : datasource::Enum_EditStatus::E_Modify);
        if (!c.saved) {
            EXPECT_EQ(value("F_UGIVENNAME").displayText(), QStringLiteral("Ann"));
        }
        EXPECT_EQ(errors.shown.size(), c.refused ? 1 : 0);
        // A refusal gives the focus back to where the change was made.
        QWidget* focused = QApplication::focusWidget();
        // For a refused save from the grid, the sheet was asked to take the focus, yet the grid
        // must hold it afterwards.
        QWidget* holder = c.refused ? from : to;
        EXPECT_TRUE(focused == holder || holder->isAncestorOf(focused))
            << (focused ? focused->objectName().toStdString() : std::string("none"));
        m_main->hide();
    }
}

TEST_F(FrmUserEventsTest, ClosingTheAccountPickerWithoutAPickUndoesEveryPendingChangeOfTheRow)
{
    open(0x1000000);
    ASSERT_FALSE(rs().Modify(QStringLiteral("F_UGIVENNAME"), Variant::fromString(QStringLiteral("Annie"))));
    // The office telephone has no value at the start, so undoing this change must bring back a
    // missing value and not an empty text.
    ASSERT_FALSE(rs().Modify(QStringLiteral("F_OFFICETEL"), Variant::fromString(QStringLiteral("555"))));
    // Plays a user who dismisses the picker. MultiSelect must be off, because one row can take
    // only one account.
    m_runDialog = [](QDialog& dialog) {
        EXPECT_FALSE(qobject_cast<frmPickNTUser*>(&dialog)->MultiSelect);
        dialog.reject();
    };
    controls::Rect pressed{1500, 1600, 1740, 1840};
    m_screen->SheetButton(QStringLiteral("F_ULOGINNAME"), pressed);
    EXPECT_EQ(m_dialogs, QStringList{QStringLiteral("frmPickNTUser")});
    // The changes made before the picker was opened are lost as well: Annie is Anna again and 555
    // is gone, with nothing sent to the server.
    EXPECT_NE(rs().EditStatus(), datasource::Enum_EditStatus::E_Modify);
    EXPECT_EQ(value("F_UGIVENNAME").displayText(), QStringLiteral("Anna"));
    EXPECT_TRUE(value("F_OFFICETEL").isMissing());
    EXPECT_TRUE(m_admin->log.filter(QStringLiteral("Update")).isEmpty());
}

TEST_F(FrmUserEventsTest, TheTeamJumpSelectsTheTeamsItemOnTheUsersTeam)
{
    // Gives the main window the factories it needs to build screens by itself when a list item is
    // selected; the other tests build theirs by hand.
    registerUserScreens();
    // Dora is in the team that holds the users without one: the teams screen does not list it.
    QList<UserRow> rows = threeUsers();
    UserRow dora{8, QStringLiteral("DOM"), QStringLiteral("dora")};
    dora.team = 0;
    dora.teamName = QStringLiteral("(No team)");
    rows << dora;
    open(0x1000000, rows);
    // The jump has to run on the screen the main window opens, so the fixture's own is dropped.
    // From here rs(), m_admin and m_popups must not be used.
    m_screen.reset();
    // False means that the selection went through.
    EXPECT_FALSE(m_main->columns().selectColumnbar(QStringLiteral("tltUserManage"), QStringLiteral("lstUser")));
    auto* screen = qobject_cast<frmUser*>(m_main->ActiveForm());
    ASSERT_TRUE(screen != nullptr);
    datasource::ClsRecordset& users = *screen->rsSaleUserList();
    // Four rows in the order given: anna 1, bert 2, jdoe 3, dora 4. The positions below rest on
    // this.
    ASSERT_EQ(users.Rows(), 4);
    bool cancel = false;
    // Another value, another column, a user without a team and one of the no-team team: nothing.
    users.setAbsolutePosition(2);
    // Bert does have a team, so it is the value JumpX alone that stops this jump, and in the next
    // call the column alone.
    screen->Jump(QStringLiteral("TEAM_NAME"), Variant::fromString(QStringLiteral("JumpX")), cancel);
    screen->Jump(QStringLiteral("F_ULOGINNAME"), Variant::fromString(QStringLiteral("JumpDM")), cancel);
    // Row 3 is jdoe, with no team at all; row 4 is dora, whose team is 0. Both must leave the jump
    // key at 0 and the users screen in place.
    for (const qint32 row : {3, 4}) {
        SCOPED_TRACE(row);
        users.setAbsolutePosition(row);
        screen->Jump(QStringLiteral("TEAM_NAME"), Variant::fromString(QStringLiteral("JumpDM")), cancel);
        EXPECT_EQ(m_main->navigation().g_JumpKey, 0);
        EXPECT_EQ(m_main->columns().getListName(), QStringLiteral("lstUser"));
        EXPECT_EQ(m_main->ActiveForm(), screen);
    }
    EXPECT_EQ(m_main->columns().getListName(), QStringLiteral("lstUser"));
    EXPECT_EQ(m_main->ActiveForm(), screen);
    // Bert's team: the key is his team and the teams item is chosen.
    users.setAbsolutePosition(2);
    screen->Jump(QStringLiteral("TEAM_NAME"), Variant::fromString(QStringLiteral("JumpDM")), cancel);
    EXPECT_FALSE(cancel);
    // The key is bert's team id, 2, left in the navigation for the screen that opens next.
    EXPECT_EQ(m_main->navigation().g_JumpKey, 2);
    EXPECT_EQ(m_main->columns().getTitleName(), QStringLiteral("tltDMManage"));
    EXPECT_EQ(m_main->columns().getListName(), QStringLiteral("lstDMMbr"));
    // Runs the deletions posted by the change of screen while the main window still exists. screen
    // and users are not touched after this.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(FrmUserEventsTest, TheDeletionGuardAsksThenAsksTheServer)
{
    // Each case gives the administrator's answer and the server's, then what must follow: whether
    // the server is asked, whether the row goes, and whether the refusal is shown.
    struct Case {
        const char* what;
        MessageAnswer answer;
        qint32 referenced;
        bool newRow;
        bool asksServer;
        bool deleted;
        bool refusedWith6000;
    };
    // An answer of -1 is treated like a reference found: when the server cannot tell, the user is
    // kept. An unsaved row never reaches the server, so its referenced answer of 1 has no effect.
    const Case cases[] = {
        {"cancelled", MessageAnswer::Cancel, 0, false, false, false, false},
        {"nothing refers to him", MessageAnswer::Ok, 0, false, true, true, false},
        {"referenced", MessageAnswer::Ok, 1, false, true, false, true},
        {"the server could not tell", MessageAnswer::Ok, -1, false, true, false, true},
        {"an unsaved row", MessageAnswer::Ok, 1, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open(0x1000000);
        // The port is shared by all the cases, and the check below reads its first record and
        // expects only one.
        m_boxes->clear();
        m_data->referencedAnswer = c.referenced;
        if (c.newRow) {
            ASSERT_FALSE(rs().NewRecord());
        }
        // Counted after NewRecord, so the new row is included: three users and one new row make 4,
        // and deleting the new one leaves 3.
        const qint32 rows = rs().Rows();
        // Collects the information and error boxes; the questions go to m_boxes instead, so the
        // two are counted apart.
        BoxRecorder info;
        // The answer has to be waiting before the deletion starts, since the question is asked
        // from within it.
        m_boxes->enqueueAnswer(c.answer);
        (void)rs().DeleteRecord();
        // DeleteRecord may leave the deletion pending on the row; UpdateRecord then carries it
        // out.
        if (rs().EditStatus() != datasource::Enum_EditStatus::E_Default)
            (void)rs().UpdateRecord();
        ASSERT_EQ(m_boxes->records().size(), 1);
        const ui::MessageBoxRequest& question = m_boxes->records()[0].request;
        // The question names the user it deletes; a row without a login yet is a record.
        EXPECT_EQ(question.text, c.newRow ? QStringLiteral("Are you sure you want to delete this record ?")
                                          : QStringLiteral("Are you sure you want to delete the user anna (Anna Alm) ?"));
        EXPECT_EQ(question.title, AdminTexts::text(2200));
        EXPECT_EQ(question.buttons, ui::MessageButtons::OkCancel);
        EXPECT_EQ(question.icon, ui::MessageIcon::Question);
        // Comparing the whole list proves that the server was asked exactly once, or not at all
        // for a cancelled deletion and an unsaved row.
        EXPECT_EQ(m_log.filter(QStringLiteral("RecordReferenced")),
                  c.asksServer ? QStringList{QStringLiteral("RecordReferenced TBLUSER 5")} : QStringList{});
        EXPECT_EQ(m_admin->log.contains(QStringLiteral("Delete(5)")), c.deleted);
        if (c.newRow)
            EXPECT_EQ(rs().Rows(), rows - 1);
        else
            EXPECT_EQ(rs().Rows(), c.deleted ? rows - 1 : rows);
        if (c.refusedWith6000) {
            ASSERT_EQ(info.shown.size(), 1);
            EXPECT_EQ(info.shown[0].kind, QStringLiteral("information"));
            EXPECT_EQ(info.shown[0].caption, QStringLiteral("Info"));
            EXPECT_EQ(info.shown[0].description,
                      QStringLiteral("Sorry. You can not delete the referenced user record."));
        } else {
            EXPECT_TRUE(info.shown.isEmpty());
        }
        // m_log outlives the screen, and an entry left here would be counted as a question to the
        // server in the next case.
        m_log.clear();
    }
}

TEST_F(FrmUserEventsTest, ATypedLeaderIsRefusedAndAClearedOneClearsTheLeader)
{
    open(0x1000000);
    // Bert is the user with a leader, anna, so there is something to keep when the typed name is
    // refused and something to clear afterwards.
    moveTo(6);
    // True is a refusal: a leader's name cannot be typed in, and the old one stays without the row
    // entering edit.
    EXPECT_TRUE(rs().Modify(QStringLiteral("LEADER_LOGINNAME"), Variant::fromString(QStringLiteral("cleo"))));
    EXPECT_EQ(value("LEADER_LOGINNAME").displayText(), QStringLiteral("anna"));
    EXPECT_NE(rs().EditStatus(), datasource::Enum_EditStatus::E_Modify);
    // Other fields are left to the data source.
    EXPECT_FALSE(rs().Modify(QStringLiteral("F_UGIVENNAME"), Variant::fromString(QStringLiteral("Bert"))));
    // The empty text is the one typed value the leader cell accepts.
    EXPECT_FALSE(rs().Modify(QStringLiteral("LEADER_LOGINNAME"), Variant::fromString(QString())));
    m_data->reads[UserReadBackText(6)] = testing::readBackRow(2, true, 4);
    EXPECT_EQ(rs().UpdateRecord(), datasource::Enum_EditRecord::E_Succeed);
    // last() needs a list that is not empty, so the test stops here if no SET list was sent.
    ASSERT_FALSE(m_admin->setLists.isEmpty());
    EXPECT_TRUE(m_admin->setLists.last().contains(QStringLiteral("F_LEADERID = NULL, ")))
        << m_admin->setLists.last().toStdString();
}

TEST_F(FrmUserEventsTest, ASavedUserLeavesTheActiveListOnlyAndASortKeepsTheCurrentUser)
{
    // Mode 1 shows the active users only, mode 0 all of them.
    for (const qint32 mode : {1, 0}) {
        SCOPED_TRACE(mode);
        open(0x3000000);
        m_main->navigation().g_UserShowMode = mode;
        // The mode is changed after the screen has read its list, so it takes a refresh to put it
        // into effect.
        ASSERT_FALSE(rs().RefreshDataSource());
        const QString query = mode == 1 ? kActiveList : QueryUserListText(0, {}, {});
        // Taken after the refresh, so that only a read caused by the save adds to it.
        const int before = reads(query);
        // The row read back says that anna is no longer active, which is what the filter then acts
        // on.
        m_data->reads[UserReadBackText(5)] = testing::readBackRow(1, false, 4);
        ASSERT_FALSE(rs().Modify(QStringLiteral("F_ISACTIVE"), Variant::fromBoolean(false)));
        // mid(1) drops anna, so the next read of the active list gives bert and jdoe.
        if (mode == 1)
            m_data->reads[kActiveList] = testing::userRows(threeUsers().mid(1));
        EXPECT_EQ(rs().UpdateRecord(), datasource::Enum_EditRecord::E_Succeed);
        // With the filter on, the saved user no longer belongs in the list and it is read once
        // more, leaving 2 rows. Without it nothing is read and all 3 stay.
        EXPECT_EQ(reads(query), before + (mode == 1 ? 1 : 0));
        EXPECT_EQ(rs().Rows(), mode == 1 ? 2 : 3);
        m_log.clear();
    }

    // After a sort the user last pointed at is current again.
    open(0);
    moveTo(6);
    // Moving to a row is enough to have its user remembered; SeekAfterSort uses this id, not the
    // position.
    EXPECT_EQ(m_screen->seekUID(), 6);
    QList<UserRow> descending = threeUsers();
    std::reverse(descending.begin(), descending.end());
    // A sort is a new query with Desc in its text, so it needs its own answer: jdoe, bert, anna.
    m_data->reads[QStringLiteral("Select * From VW_USER Where F_ISACTIVE=1  Order By F_ULOGINNAME Desc")] =
        testing::userRows(descending);
    // The sort command works on the field named here, so it is set first.
    rs().OrderByField1 = QStringLiteral("F_ULOGINNAME");
    (void)m_screen->gridUserList()->ControlCommand(QStringLiteral("Sort Descending"));
    m_screen->SeekAfterSort(m_screen->gridUserList());
    // In the reversed list bert, user 6, is again the second row; the id is compared as well to
    // show that it is he.
    EXPECT_EQ(rs().AbsolutePosition(), 2);
    EXPECT_EQ(value("F_UID").toLong().value(), 6);
    EXPECT_EQ(m_screen->seekUID(), 6);
}

TEST_F(FrmUserEventsTest, ClearPasswordAsksAndClearsOnlyASavedUsersPassword)
{
    open(0x1000000);
    // The screen has read the list on opening; this count is compared with a later one to show
    // that clearing a password reads nothing.
    const int readsBefore = reads(kActiveList);
    // No: nothing.
    m_boxes->enqueueAnswer(MessageAnswer::No);
    m_screen->UserCommand(QStringLiteral("ClearPassword"));
    ASSERT_EQ(m_boxes->records().size(), 1);
    const ui::MessageBoxRequest& question = m_boxes->records()[0].request;
    EXPECT_EQ(question.text, QStringLiteral("Are you sure to clear the login password of anna (Anna Alm)?"));
    EXPECT_EQ(question.title, QStringLiteral("Clear Login Pwd."));
    EXPECT_EQ(question.buttons, ui::MessageButtons::YesNo);
    EXPECT_EQ(question.icon, ui::MessageIcon::Warning);
    // The recorder would hold any call to the server, so an empty log means that No sent nothing.
    EXPECT_TRUE(m_admin->log.isEmpty());
    // Yes: the SET list that clears it, and no new read.
    m_boxes->enqueueAnswer(MessageAnswer::Yes);
    m_screen->UserCommand(QStringLiteral("ClearPassword"));
    EXPECT_EQ(m_admin->log, QStringList{QStringLiteral("Update(5)")});
    // The change goes out as a SET list of its own and not through the row, and no other field is
    // in it.
    EXPECT_EQ(m_admin->setLists, QStringList{QStringLiteral("F_ULOGINPSWD=Null")});
    EXPECT_EQ(reads(kActiveList), readsBefore);
    // Refused: the server's text is shown.
    BoxRecorder errors;
    m_admin->failing[QStringLiteral("Update")] = 1;
    m_boxes->enqueueAnswer(MessageAnswer::Yes);
    m_screen->UserCommand(QStringLiteral("ClearPassword"));
    ASSERT_EQ(errors.shown.size(), 1);
    EXPECT_EQ(errors.shown[0].description, QStringLiteral("refused Update"));
    EXPECT_EQ(errors.shown[0].caption, QStringLiteral("SysUsers.Update"));
    // A row without an id: nothing, whatever the answer.
    m_admin->log.clear();
    // A new row has no user id yet, so there is nobody whose password could be cleared.
    ASSERT_FALSE(rs().NewRecord());
    m_screen->ClearLoginPassword();
    EXPECT_TRUE(m_admin->log.isEmpty());
    // Any other command word does nothing.
    m_boxes->clear();
    m_screen->UserCommand(QStringLiteral("Other"));
    EXPECT_TRUE(m_boxes->records().isEmpty());
}

TEST_F(FrmUserEventsTest, TheTakeOverDialogOffersOkOnlyWithBothListsChosen)
{
    QWidget owner;
    owner.setGeometry(100, 100, 1000, 700);
    FormTakeOverRecords dialog(&owner);
    // The dialog's size is given in twips and converted, so the expected pixels come from the same
    // conversion and hold at any scale.
    EXPECT_EQ(dialog.size(), QSize(ui::twipsToPixels(5010), ui::twipsToPixels(1845)));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Take Over Records"));
    EXPECT_EQ(dialog.Label2->text(), QStringLiteral("Record Type"));
    EXPECT_EQ(dialog.Label3->text(), QStringLiteral("From:"));
    EXPECT_EQ(dialog.Label1->text(), QStringLiteral("To:"));
    EXPECT_EQ(dialog.CmdOK->text(), QStringLiteral("OK"));
    EXPECT_EQ(dialog.CmdCancel->text(), QStringLiteral("Cancel"));
    EXPECT_TRUE(dialog.TextFromUser->isReadOnly());
    EXPECT_TRUE(dialog.CmdOK->isDefault());
    // The targets are filled in by the caller; Form_Activate fills the record types only. The
    // item's data is the user id.
    dialog.ComboToUser->addItem(QStringLiteral("anna - Alm Anna"), 5);
    // Qt selects the first item added to an empty combo box, so the choice has to be taken back
    // for the dialog to start with none.
    dialog.ComboToUser->setCurrentIndex(-1);
    dialog.Form_Activate();
    QStringList types;
    for (int i = 0; i < dialog.ComboEntityRecordType->count(); ++i)
        types << QStringLiteral("%1=%2")
                     .arg(dialog.ComboEntityRecordType->itemText(i))
                     .arg(dialog.ComboEntityRecordType->itemData(i).toInt());
    // The number behind each type is what HandOver gets. It is not the position in the list:
    // Calendars stands at 5 with 6, Expense Reports at 7 with 16.
    EXPECT_EQ(types,
              (QStringList{QStringLiteral("All=0"), QStringLiteral("Accounts=1"), QStringLiteral("Contacts=2"),
                           QStringLiteral("Opportunities=3"), QStringLiteral("Activities=4"),
                           QStringLiteral("Calendars=6"), QStringLiteral("Correspondences=20"),
                           QStringLiteral("Expense Reports=16")}));
    EXPECT_EQ(dialog.ComboEntityRecordType->currentIndex(), -1);
    // OK follows both lists: a type alone is not enough, and taking the type back after both were
    // chosen disables it again.
    EXPECT_FALSE(dialog.CmdOK->isEnabled());
    dialog.ComboEntityRecordType->setCurrentIndex(2);
    EXPECT_FALSE(dialog.CmdOK->isEnabled());
    dialog.ComboToUser->setCurrentIndex(0);
    EXPECT_TRUE(dialog.CmdOK->isEnabled());
    dialog.ComboEntityRecordType->setCurrentIndex(-1);
    EXPECT_FALSE(dialog.CmdOK->isEnabled());
    // Activated again: the types afresh, none chosen, the result back to 0.
    dialog.m_ModuleResult = -1;
    dialog.ComboEntityRecordType->setCurrentIndex(3);
    dialog.Form_Activate();
    EXPECT_EQ(dialog.ComboEntityRecordType->currentIndex(), -1);
    // Still 8 and not 16: the list is emptied before it is filled again.
    EXPECT_EQ(dialog.ComboEntityRecordType->count(), 8);
    EXPECT_EQ(dialog.m_ModuleResult, 0);
    EXPECT_FALSE(dialog.CmdOK->isEnabled());
    // Escape and the close box are Cancel.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&dialog, &escape);
    EXPECT_EQ(dialog.m_ModuleResult, -1);
    // Put back to 0, so that the -1 seen after close() comes from closing and not from the Escape
    // before it.
    dialog.m_ModuleResult = 0;
    dialog.show();
    dialog.close();
    EXPECT_EQ(dialog.m_ModuleResult, -1);
    // Centred on its owner.
    dialog.centreOnOwner();
    const QRect frame = owner.frameGeometry();
    EXPECT_EQ(dialog.pos(),
              QPoint(frame.left() + (frame.width() - dialog.width()) / 2,
                     frame.top() + (frame.height() - dialog.height()) / 2));
    // The label is login, dash, surname, given name. Empty parts keep their separators, so a user
    // without names ends in two spaces.
    EXPECT_EQ(takeOverUserLabel(QStringLiteral("jdoe"), {}, {}), QStringLiteral("jdoe -  "));
    EXPECT_EQ(takeOverUserLabel({}, QStringLiteral("Alm"), {}), QStringLiteral(" - Alm "));
}

TEST_F(FrmUserEventsTest, TakeOverHandsOverTypeByTypeAndStopsAtTheFirstRefusal)
{
    // type and target are positions in the dialog's lists, not codes or ids. failingCall counts
    // the HandOver calls from 1; 0 lets them all through.
    struct Case {
        const char* what;
        int type;   // position in the record-type list
        int target; // position in the target list
        int failingCall;
        QStringList calls;
        bool shown;
    };
    // The source is always 7, because each case starts from jdoe.
    const auto call = [](int type, int to) { return QStringLiteral("HandOver(%1, 7, %2)").arg(type).arg(to); };
    // Position 0, All, becomes one call for each of the seven types. Target position 1 is bert, so
    // the first call is HandOver(1, 7, 6). With type position 5 and target position 0, the single
    // call is HandOver(6, 7, 5), calendars to anna. The refused call is in the log too, and none
    // follows it.
    const Case cases[] = {
        {"all seven types, in list order, the expense reports last",
         0,
         1,
         0,
         {call(1, 6), call(2, 6), call(3, 6), call(4, 6), call(6, 6), call(20, 6), call(16, 6)},
         false},
        {"a refusal at opportunities", 0, 1, 3, {call(1, 6), call(2, 6), call(3, 6)}, true},
        {"one type", 5, 0, 0, {call(6, 5)}, false},
        {"the expense reports alone", 7, 0, 0, {call(16, 5)}, false},
        {"the source as the target", 1, 2, 1, {call(1, 7)}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open(0x1000010);
        moveTo(7);
        if (c.failingCall)
            m_admin->failOnCall[QStringLiteral("HandOver")] = c.failingCall;
        BoxRecorder errors;
        // Plays the administrator: checks the lists, chooses, and presses OK. A failed ASSERT
        // leaves only this function, not the test.
        m_runDialog = [&](QDialog& dialog) {
            auto* take = qobject_cast<FormTakeOverRecords*>(&dialog);
            ASSERT_TRUE(take != nullptr);
            EXPECT_EQ(take->TextFromUser->text(), QStringLiteral("jdoe -  "));
            QStringList targets;
            for (int i = 0; i < take->ComboToUser->count(); ++i)
                targets << QStringLiteral("%1=%2")
                               .arg(take->ComboToUser->itemText(i))
                               .arg(take->ComboToUser->itemData(i).toInt());
            // The source himself is among the targets. The screen does not stop that choice; in
            // the last case the refusal comes from the server.
            EXPECT_EQ(targets,
                      (QStringList{QStringLiteral("anna - Alm Anna=5"), QStringLiteral("bert -  =6"),
                                   QStringLiteral("jdoe -  =7")}));
            // The dialog is never really shown here, so its activation is called by hand; it fills
            // the types that are chosen from below.
            take->Form_Activate();
            EXPECT_FALSE(take->CmdOK->isEnabled());
            take->ComboEntityRecordType->setCurrentIndex(c.type);
            take->ComboToUser->setCurrentIndex(c.target);
            take->CmdOK->click();
        };
        m_screen->UserCommand(QStringLiteral("TakeOver"));
        EXPECT_EQ(m_dialogs, QStringList{QStringLiteral("FormTakeOverRecords")});
        EXPECT_EQ(m_admin->log, c.calls);
        // Unloaded after OK, the list not read again.
        EXPECT_EQ(m_screen->takeOverDialog(), nullptr);
        // The one read is from open(). The count holds for each case only because m_log is emptied
        // at the end of the loop.
        EXPECT_EQ(reads(kActiveList), 1);
        if (c.shown) {
            ASSERT_EQ(errors.shown.size(), 1);
            EXPECT_EQ(errors.shown[0].description, QStringLiteral("refused HandOver"));
        } else {
            EXPECT_TRUE(errors.shown.isEmpty());
        }
        m_log.clear();
        m_dialogs.clear();
    }
}

TEST_F(FrmUserEventsTest, TakeOverCancelledHandsOverNothingAndARowWithoutIdNeverOpensIt)
{
    open(0x1000010);
    m_runDialog = [](QDialog& dialog) { qobject_cast<FormTakeOverRecords*>(&dialog)->CmdCancel->click(); };
    m_screen->UserCommand(QStringLiteral("TakeOver"));
    EXPECT_TRUE(m_admin->log.isEmpty());
    // Unlike after OK, a cancelled dialog is kept, hidden, and the result -1 can still be read
    // from it.
    ASSERT_NE(m_screen->takeOverDialog(), nullptr);
    EXPECT_FALSE(m_screen->takeOverDialog()->isVisible());
    EXPECT_EQ(m_screen->takeOverDialog()->m_ModuleResult, -1);
    // Shown again, filled afresh.
    m_screen->UserCommand(QStringLiteral("TakeOver"));
    EXPECT_EQ(m_dialogs.size(), 2);
    // Three targets and not six: the list is emptied before the users are added a second time.
    EXPECT_EQ(m_screen->takeOverDialog()->ComboToUser->count(), 3);

    m_dialogs.clear();
    ASSERT_FALSE(rs().NewRecord());
    // Called directly, to reach the check for a row without an id rather than the command's own
    // handling of the unsaved row.
    m_screen->TakeOverUserRecords();
    EXPECT_TRUE(m_dialogs.isEmpty());
}

TEST_F(FrmUserEventsTest, ACommandWaitsForThePendingEditToBeSaved)
{
    open(0x1000010);
    ASSERT_FALSE(rs().Modify(QStringLiteral("F_UGIVENNAME"), Variant::fromString(QStringLiteral("Ann"))));
    // The command tries to save the pending change first; with that refused, the dialog must not
    // open and the refusal must be shown.
    m_admin->failing[QStringLiteral("Update")] = 1;
    BoxRecorder errors;
    m_screen->UserCommand(QStringLiteral("TakeOver"));
    EXPECT_TRUE(m_dialogs.isEmpty());
    EXPECT_FALSE(errors.shown.isEmpty());
}

// The one-time password is asked for, made fresh each time from letters and digits that cannot be
// mistaken, sent once and shown to the administrator with the user's account; a refusal shows the
// server's words and no password.
TEST_F(FrmUserEventsTest, OneTimePasswordIsSentAndShownOnce)
{
    open(0x1000000);
    m_boxes->enqueueAnswer(MessageAnswer::No);
    m_screen->UserCommand(QStringLiteral("OneTimePassword"));
    ASSERT_EQ(m_boxes->records().size(), 1);
    EXPECT_EQ(m_boxes->records()[0].request.title, AdminTexts::text(213));
    // The question names the user whose password it replaces.
    EXPECT_EQ(m_boxes->records()[0].request.text,
              QStringLiteral("Give anna (Anna Alm) a new one-time login password? His present password stops working."));
    EXPECT_EQ(m_boxes->records()[0].request.buttons, ui::MessageButtons::YesNo);
    EXPECT_TRUE(m_admin->log.isEmpty());

    for (int round = 0; round < 2; ++round) {
        // Cleared in each round, so that after the loop the port holds the question and password
        // of the second round only.
        m_boxes->clear();
        m_boxes->enqueueAnswer(MessageAnswer::Yes);
        m_screen->UserCommand(QStringLiteral("OneTimePassword"));
    }
    EXPECT_EQ(m_admin->log, (QStringList{QStringLiteral("SetOneTimePassword(5)"), QStringLiteral("SetOneTimePassword(5)")}));
    ASSERT_EQ(m_admin->passwords.size(), 2);
    // Two rounds for the same user must not give the same password.
    EXPECT_NE(m_admin->passwords[0], m_admin->passwords[1]);
    // Leaves out the letters I, O and small l and the digits 0 and 1, and asks for the exact
    // length over the whole text.
    const QRegularExpression unmistakable(QStringLiteral("^[A-HJ-NP-Za-km-z2-9]{%1}$").arg(kOneTimePasswordLength));
    for (const QString& password : m_admin->passwords)
        EXPECT_TRUE(unmistakable.match(password).hasMatch()) << password.toStdString();
    ASSERT_EQ(m_boxes->records().size(), 2); // the question and the password
    const QString shown = m_boxes->records()[1].request.text;
    // The password shown must be the very one sent to the server in this round, the second in the
    // list; otherwise the user could not log in with it.
    EXPECT_TRUE(shown.contains(m_admin->passwords[1])) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("anna"))) << shown.toStdString();

    BoxRecorder errors;
    m_boxes->clear();
    m_admin->failing[QStringLiteral("SetOneTimePassword")] = 1;
    m_boxes->enqueueAnswer(MessageAnswer::Yes);
    m_screen->UserCommand(QStringLiteral("OneTimePassword"));
    ASSERT_EQ(errors.shown.size(), 1);
    EXPECT_EQ(errors.shown[0].description, QStringLiteral("refused SetOneTimePassword"));
    // The refusal goes to the error recorder, so a second record here would be the password of a
    // change that never took place.
    EXPECT_EQ(m_boxes->records().size(), 1); // the question only
}

} // namespace
} // namespace qv::manager::users
