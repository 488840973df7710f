// The daily agenda and the shared members against a running data server: activities dropped onto a
// time slot (one, the midnight slot, three in one transaction, a refusal that keeps all three), a
// contact dropped as a new appointment, drops that are no drag of the screen's grids, the switch
// between the lists and its refusals, the command states, the layouts; the members' select, their
// insert and delete, and a duty text taken without a write.
#include "calendarfixture.h"

#include "clscalendaractivitylist.h"
#include "clscalendarsharedmembers.h"
#include "clscontact.h"
#include "daily.h"
#include "frmcalendardailyagenda.h"
#include "frmcalendarsharedmembers.h"
#include "grid.h"
#include "griddrag.h"

#include "mdlprocessform.h"
#include "popformregistry.h"
#include "popupservices.h"

#include <QApplication>
#include <QMimeData>
#include <QTest>

#include <functional>

namespace qv::calendar::test {
namespace {

using accounts::test::FakeRights;
using screens::MdlProcessForm;

// Gives a time of day as a fraction of 24 hours, the form the drop handler takes its slot bounds
// in: timeOf(9) is 32400 / 86400 = 0.375, and timeOf(23, 30) is 84600 / 86400, about 0.979.
// Midnight is plain 0.0, also where it ends a slot.
double timeOf(int h, int m = 0, int s = 0)
{
    return (h * 3600 + m * 60 + s) / 86400.0;
}

// Builds the payload of a row drag without a mouse: this process's id, a blank and the grid's
// handle, stored under the grid's own MIME type. The drop handler tells a drag of its own grids
// from a foreign one by this marker, so the layout here has to match the one the grid writes.
std::unique_ptr<QMimeData> dragOf(const grid::Grid& g)
{
    auto data = std::make_unique<QMimeData>();
    data->setData(QString::fromLatin1(grid::gridRowsMimeType()),
                  QByteArray::number(QCoreApplication::applicationPid()) + ' ' + QByteArray::number(g.hwnd()));
    return data;
}

// Holds the activity list, the contact list and the screen built on both. A test adds its rows
// first, then calls open(), and from there works through the screen's events and commands.
class CalendarAgendaTest : public CalendarTest {
protected:
    void SetUp() override
    {
        CalendarTest::SetUp();
        // A fatal assertion in the base SetUp leaves only that function, so without this check the
        // statements below would run on a half-built fixture.
        if (HasFatalFailure())
            return;
        // Registers the address of a member for code outside the fixture; TearDown has to take it
        // back before the member is gone.
        popups::setPopupRights(&rights);
        m_agenda.setWorkingDefaults(&setup);
        ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLCONTACT (F_CNTCTID, F_SURNAME, F_GIVENNAME) VALUES "
                                           "('c-smith', 'Smith', 'John')")));
        // The contact list depends on this row as well as on the contact: the test that deletes it
        // finds the list empty.
        ASSERT_TRUE(execute(
            QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('c-smith', %1, 1)").arg(kRunner)));
    }
    void TearDown() override
    {
        // The screen goes first because it was built on pointers to both lists. The lists are then
        // closed while the base fixture is still up, and the global registrations are cleared
        // before the base TearDown.
        m_screen.reset();
        m_agenda.MyCloseRecordset();
        m_agenda.HostCalendarRecorset = nullptr;
        m_contacts.MyCloseRecordset();
        popups::setPopupRights(nullptr);
        MdlProcessForm::resetForTests();
        screens::PopFormRegistry::clear();
        CalendarTest::TearDown();
    }

    // An activity of the runner on 4 June 2026, outside the day's slots taken so far.
    QString addActivity(const QString& name)
    {
        // Sets the day but leaves the start and end times NULL, so times() reads
        // "2026-06-04/<null>/<null>" until a drop fills them in. Returns the id of the new row.
        return addAppointment(name, kRunner, {QStringLiteral("F_ACTESDATE='2026-06-04 00:00:00'"),
                                              QStringLiteral("F_ACTESTIME=NULL"), QStringLiteral("F_ACTEETIME=NULL")});
    }
    // Sets day and user before the screen is built, then shows and loads it. Rows stored before
    // the call are listed at once; rows stored later need a RefreshDataSource. A failed Load is
    // reported but does not stop the test, and the reference stays valid until TearDown or another
    // open().
    FrmCalendarDailyAgenda& open()
    {
        m_cal.setCalendarDate(At(2026, 6, 4));
        m_cal.RememberedUserId = QString::number(kRunner);
        m_screen = std::make_unique<FrmCalendarDailyAgenda>(&m_cal, &m_agenda, &m_contacts);
        m_screen->resize(900, 600);
        m_screen->show();
        EXPECT_TRUE(m_screen->Load().ok());
        QApplication::processEvents();
        return *m_screen;
    }
    ClsRecordset& list() { return m_agenda.CalendarActivityListRecordset; }
    // Calls the day view's drop event directly and returns the cancel flag the handler leaves. The
    // flag starts as false, so true means the handler set it. The payload lives until the handler
    // has returned.
    bool drop(const grid::Grid& from, double start, double end)
    {
        bool cancel = false;
        const std::unique_ptr<QMimeData> data = dragOf(from);
        m_screen->viewEvents().OLEDragDrop(start, end, data.get(), cancel);
        return cancel;
    }
    // Reads the planned day and times straight from the table, so a test sees what was stored and
    // not what a list shows. From "2026-06-04 10:00:00" the first ten characters give the day and
    // those from the twelfth on the time; the columns come back joined by "/".
    QString times(const QString& id)
    {
        return rows(QStringLiteral("SELECT substr(F_ACTESDATE, 1, 10), substr(F_ACTESTIME, 12), "
                                   "substr(F_ACTEETIME, 12) FROM TBLACTIVITY WHERE F_ACTID = '%1'")
                        .arg(id));
    }
    void focus(QWidget* w)
    {
        // Qt gives keyboard focus only inside the active window, so the screen is activated first.
        // The events are then processed so that handlers of the focus change have run before the
        // caller checks anything.
        QApplication::setActiveWindow(m_screen.get());
        w->setFocus();
        QApplication::processEvents();
    }

    FakeRights rights;
    activities::ClsCalendarActivityList m_agenda;
    accounts::ClsContact m_contacts;
    // Declared after the lists whose addresses it receives, so the reverse order of destruction
    // also removes it before them.
    std::unique_ptr<FrmCalendarDailyAgenda> m_screen;
};

TEST_F(CalendarAgendaTest, OpeningShowsTheDayBesideItsActivitiesWithTheirCommands)
{
    addActivity(QStringLiteral("Call"));
    FrmCalendarDailyAgenda& agenda = open();
    // State is 1 while a controller is open; the unload test below expects 0 again.
    EXPECT_EQ(m_cal.State, 1);
    EXPECT_EQ(agenda.view()->Caption(), QStringLiteral("Daily Agenda"));
    EXPECT_EQ(agenda.view()->FieldEndTime, QStringLiteral("F_ACTEETIME"));
    EXPECT_DOUBLE_EQ(agenda.view()->StartDayTime, timeOf(9));
    EXPECT_EQ(list().Rows(), 1);
    EXPECT_EQ(agenda.activityGrid()->GridRecordset(), &list());
    EXPECT_EQ(agenda.activityGrid()->UserCommandsWidth(), 900);
    EXPECT_EQ(agenda.activityGrid()->GridUserCommands().Count(), 2);
    // isVisibleTo asks whether the grid would show inside the agenda, so the answer does not
    // depend on the window itself being on screen.
    EXPECT_FALSE(agenda.contactGrid()->isVisibleTo(&agenda));
    // The contact grid stays unbound until the first switch to the contacts.
    EXPECT_EQ(agenda.contactGrid()->GridRecordset(), nullptr);
}

TEST_F(CalendarAgendaTest, AnotherDayOrUserReopensTheCalendarAndTheList)
{
    // Alice shares her calendar with the runner, which makes her the second entry of the user
    // list. The row has to be there before open() reads that list.
    ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLCLNDSHARE (F_OWNERID, F_SHARERID) VALUES (%1, %2)")
                            .arg(kAlice)
                            .arg(kRunner)));
    addActivity(QStringLiteral("June"));
    addAppointment(QStringLiteral("July"), kRunner, {QStringLiteral("F_ACTESDATE='2026-07-01 00:00:00'")});
    FrmCalendarDailyAgenda& agenda = open();
    ASSERT_EQ(list().Rows(), 1);
    agenda.view()->setCalendarDate(dates::fromDateTime(QDate(2026, 7, 1), QTime()).value());
    // Setting the date on the view is not enough here: the test raises the event itself, and that
    // makes the controller take the new date and both recordsets be read again.
    agenda.viewEvents().DateChange();
    EXPECT_EQ(dates::toDate(m_cal.CalendarDate().toDate().value()), QDate(2026, 7, 1));
    ASSERT_EQ(list().Rows(), 1);
    EXPECT_EQ(text(list(), "F_ACTNAME"), QStringLiteral("July"));
    EXPECT_EQ(day(ds(), 1), QStringLiteral("2026-07-01"));
    // Another user's calendar: his list, and he is remembered.
    ASSERT_EQ(m_cal.UserCount, 2);
    // The order of the two users is not assumed: the index that does not hold the runner is
    // Alice's.
    const qint32 other = m_cal.GetUserID(0).toInt() == kRunner ? 1 : 0;
    agenda.viewEvents().ListClick(QString(), other);
    EXPECT_EQ(m_cal.GetUserID(), kAlice);
    EXPECT_EQ(m_cal.RememberedUserId, m_cal.GetUserID(other));
    // Alice has no activities in this test, so an empty list shows that the runner's rows are
    // gone.
    EXPECT_EQ(list().Rows(), 0);
}

TEST_F(CalendarAgendaTest, AnActivityDroppedOnASlotTakesTheDayAndTimesAndLeavesTheList)
{
    const QString call = addActivity(QStringLiteral("Call"));
    const QString late = addActivity(QStringLiteral("Late"));
    open();
    ASSERT_EQ(list().Rows(), 2);
    // The current row alone, onto 10:00-11:00.
    const QString first = text(list(), "F_ACTID");
    // No rows are selected, so the drop moves the current row only. Which of the two is current
    // depends on the list's order, so its id is read beforehand.
    EXPECT_FALSE(drop(*m_screen->activityGrid(), timeOf(10), timeOf(11)));
    EXPECT_EQ(times(first), QStringLiteral("2026-06-04/10:00:00/11:00:00"));
    EXPECT_EQ(list().Rows(), 1);
    // The moved row is taken out of the list without leaving a pending edit behind that a later
    // save would try to carry out.
    EXPECT_EQ(list().EditStatus(), Enum_EditStatus::E_Default);
    EXPECT_EQ(takeShown(), QString()) << "no delete question for a row that is no deletion";
    // The slot that ends at midnight ends at the last second.
    const QString second = text(list(), "F_ACTID");
    EXPECT_NE(second, first);
    // An end of 0.0 would lie before the start on the same day. It is stored as 23:59:59, which
    // keeps the slot 23:30 to midnight within 4 June.
    EXPECT_FALSE(drop(*m_screen->activityGrid(), timeOf(23, 30), 0.0));
    EXPECT_EQ(times(second), QStringLiteral("2026-06-04/23:30:00/23:59:59"));
    EXPECT_EQ(list().Rows(), 0);
    // Leaving the list is no deletion: both activities are still in the table.
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM TBLACTIVITY WHERE F_ACTID IN ('%1', '%2')").arg(call, late)),
              QStringLiteral("2"));
}

TEST_F(CalendarAgendaTest, SelectedActivitiesMoveInOneTransactionAndARefusalKeepsThemAll)
{
    const QStringList ids{addActivity(QStringLiteral("A")), addActivity(QStringLiteral("B")),
                          addActivity(QStringLiteral("C"))};
    open();
    ASSERT_EQ(list().Rows(), 3);
    // Success is false here, as with NewRecord, DeleteRecord, Modify and NewQuery in these tests:
    // the recordset methods answer true when they fail.
    ASSERT_FALSE(list().SelectAllRows());
    // The server refuses the second one: nothing is written, the list keeps all three.
    ASSERT_TRUE(m_host.fixture()
                    .refuseWrites(QStringLiteral("no_b"), QStringLiteral("TBLACTIVITY"), QStringLiteral("UPDATE"),
                                  QStringLiteral("locked"), QStringLiteral("NEW.F_ACTID = '%1'").arg(ids[1]))
                    .ok());
    // The refusal matches one id of the three, so some updates may already have gone through when
    // it strikes. The drop must then undo those too and report itself as cancelled.
    EXPECT_TRUE(drop(*m_screen->activityGrid(), timeOf(10), timeOf(11))) << "the day is not read again";
    EXPECT_EQ(list().Rows(), 3);
    // A row with times here would mean that the move was not held together by one transaction.
    for (const QString& id : ids)
        EXPECT_EQ(times(id), QStringLiteral("2026-06-04/<null>/<null>")) << id.toStdString();
    EXPECT_NE(takeShown(), QString());
    // Taken back: all three move together.
    ASSERT_TRUE(m_host.fixture().dropRefusal(QStringLiteral("no_b"), QStringLiteral("TBLACTIVITY")).ok());
    // The rows are not selected again: the selection made before the refused drop still stands, so
    // a user can simply repeat the drop.
    EXPECT_FALSE(drop(*m_screen->activityGrid(), timeOf(14), timeOf(15)));
    EXPECT_EQ(list().Rows(), 0);
    for (const QString& id : ids)
        EXPECT_EQ(times(id), QStringLiteral("2026-06-04/14:00:00/15:00:00")) << id.toStdString();
}

TEST_F(CalendarAgendaTest, AContactDroppedOnASlotBecomesASavedAppointmentWithHim)
{
    open();
    m_screen->switchToContacts();
    ASSERT_TRUE(m_screen->contactGrid()->isVisibleTo(m_screen.get()));
    ASSERT_EQ(m_contacts.ContactRecordset.Rows(), 1);
    EXPECT_FALSE(drop(*m_screen->contactGrid(), timeOf(9), timeOf(10)));
    // The query has no condition, so it also proves that the drop stored exactly one row. Its name
    // is the surname followed by the given name, its type is Appointment and its actor is the
    // runner.
    EXPECT_EQ(rows(QStringLiteral("SELECT F_ACTNAME, F_ACTTYPE, F_CNTCTID, substr(F_ACTESDATE, 1, 10), "
                                  "substr(F_ACTESTIME, 12), substr(F_ACTEETIME, 12), F_ACTORID FROM TBLACTIVITY")),
              QStringLiteral("Smith John/Appointment/c-smith/2026-06-04/09:00:00/10:00:00/%1").arg(kRunner));
    EXPECT_EQ(ds().EditStatus(), Enum_EditStatus::E_Default);
    EXPECT_EQ(takeShown(), QString());
    // Kept for comparison: a refused appointment must leave the day with the same number of rows.
    const qint32 shownRows = ds().Rows();

    // An appointment the server will not store does not stay behind as a pending row of the day.
    ASSERT_TRUE(m_host.fixture()
                    .refuseWrites(QStringLiteral("no_new"), QStringLiteral("TBLACTIVITY"), QStringLiteral("INSERT"),
                                  QStringLiteral("full"))
                    .ok());
    // Unlike a refused move, a refused new appointment does not set the cancel flag; the failure
    // shows in the message and in the unchanged counts.
    EXPECT_FALSE(drop(*m_screen->contactGrid(), timeOf(11), timeOf(12)));
    EXPECT_NE(takeShown(), QString());
    EXPECT_EQ(ds().EditStatus(), Enum_EditStatus::E_Default);
    EXPECT_EQ(ds().Rows(), shownRows);
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM TBLACTIVITY")), QStringLiteral("1"));
}

TEST_F(CalendarAgendaTest, DropsThatAreNoDragOfTheGridsOrHaveNoContactChangeNothing)
{
    open();
    // The payloads are built by functions because the second one needs the handle of a grid that
    // exists only once the screen is open.
    const struct {
        const char* name;
        std::function<std::unique_ptr<QMimeData>()> data;
    } foreign[] = {
        {"text naming the grid",
         [] {
             auto d = std::make_unique<QMimeData>();
             // Names the source grid as plain text but lacks the grid's MIME type, so it must not
             // count as a row drag.
             d->setText(QStringLiteral("Grid1"));
             return d;
         }},
        {"a marker of another process",
         [this] {
             auto d = std::make_unique<QMimeData>();
             // Type and grid handle are right and only the process id differs from dragOf, so a
             // refusal here can come from nothing but the process check.
             d->setData(QString::fromLatin1(grid::gridRowsMimeType()),
                        QByteArray("1 ") + QByteArray::number(m_screen->contactGrid()->hwnd()));
             return d;
         }},
    };
    for (const auto& c : foreign) {
        SCOPED_TRACE(c.name);
        bool cancel = false;
        const std::unique_ptr<QMimeData> data = c.data();
        m_screen->viewEvents().OLEDragDrop(timeOf(9), timeOf(10), data.get(), cancel);
        EXPECT_TRUE(cancel);
    }
    // The contact list holds nobody.
    ASSERT_TRUE(execute(QStringLiteral("DELETE FROM TBLACL WHERE F_RECID = 'c-smith'")));
    m_screen->switchToContacts();
    ASSERT_EQ(m_contacts.ContactRecordset.Rows(), 0);
    // This drag does come from the screen's own grid, so it is not cancelled; with no current
    // contact it simply creates nothing.
    EXPECT_FALSE(drop(*m_screen->contactGrid(), timeOf(9), timeOf(10)));
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM TBLACTIVITY")), QStringLiteral("0"));
    EXPECT_EQ(ds().Rows(), 0);
}

TEST_F(CalendarAgendaTest, TheSwitchToContactsNeedsTheRightAndASavedRow)
{
    FrmCalendarDailyAgenda& agenda = open();
    // While this entry is denied the switch does nothing, and the activities stay in front.
    rights.denied << QStringLiteral("3,1,1");
    agenda.switchToContacts();
    EXPECT_FALSE(agenda.contactGrid()->isVisibleTo(&agenda));
    rights.denied.clear();

    // A new activity the server will not take keeps the activities in place.
    ASSERT_TRUE(m_host.fixture()
                    .refuseWrites(QStringLiteral("no_new"), QStringLiteral("TBLACTIVITY"), QStringLiteral("INSERT"),
                                  QStringLiteral("full"))
                    .ok());
    ASSERT_FALSE(list().NewRecord());
    ASSERT_TRUE(type(list(), "F_ACTNAME", S(QStringLiteral("Pending"))));
    // The switch first tries to store the pending activity. The server refuses the insert, so the
    // grids stay as they are and the typed row is not lost.
    agenda.switchToContacts();
    EXPECT_FALSE(agenda.contactGrid()->isVisibleTo(&agenda));
    EXPECT_TRUE(agenda.activityGrid()->isVisibleTo(&agenda));
    (void)takeShown();
    (void)list().UndoRecord();
    (void)list().UndoRecord();

    // The refusal of inserts is still in force. The switch succeeds now because the undone row
    // leaves nothing to store.
    agenda.switchToContacts();
    EXPECT_TRUE(agenda.contactGrid()->isVisibleTo(&agenda));
    EXPECT_FALSE(agenda.activityGrid()->isVisibleTo(&agenda));
    EXPECT_EQ(agenda.contactGrid()->GridRecordset(), &m_contacts.ContactRecordset);
    agenda.switchToActivities();
    EXPECT_TRUE(agenda.activityGrid()->isVisibleTo(&agenda));
    EXPECT_FALSE(agenda.contactGrid()->isVisibleTo(&agenda));
}

// Ctrl+N straight after the agenda opens adds an empty activity in its list, the type cell taking
// the keys. Nobody typed into it: Esc, Undo and every way of moving on take it away without a box
// and store nothing. Typed into: it stays, and moving on is refused with the description's name.
TEST_F(CalendarAgendaTest, ANewActivityNobodyTypedIntoGoesByEscUndoOrAnyMoveButATypedOneIsRefused)
{
    // One stored activity makes the counts telling: the list goes from 1 row to 2 with the new one
    // and back to 1 when it is dropped.
    addActivity(QStringLiteral("Listed"));
    FrmCalendarDailyAgenda& agenda = open();
    grid::Grid* g = agenda.activityGrid();
    const QString stored = QStringLiteral("SELECT F_ACTNAME FROM TBLACTIVITY ORDER BY F_ACTNAME");
    // Brings the list to the same starting point for every case: grid focused, row added, editor
    // open on the type cell. A failed ASSERT in here leaves only the lambda, so the test itself
    // goes on with the next step.
    const auto newActivity = [&] {
        focus(g);
        ASSERT_EQ(agenda.ActiveControlName(), QStringLiteral("Grid1"));
        agenda.FrmChildCommand(QStringLiteral("Add New Record"));
        ASSERT_EQ(list().EditStatus(), Enum_EditStatus::E_AddNew);
        ASSERT_EQ(list().Rows(), 2);
        ASSERT_TRUE(g->editorVisible());
        ASSERT_EQ(QApplication::focusWidget(), g->Txt_Value0());
        ASSERT_EQ(g->editorTag(), QStringLiteral("F_ACTTYPE"));
    };
    struct Move {
        const char* how;
        std::function<void()> move;
    };
    // The key cases look up the focus widget when they run, since the editor takes the focus only
    // after newActivity. None of the moves types anything, so each has to drop the row silently.
    const Move moves[] = {
        {"Esc", [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }},
        {"Ctrl+Z", [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier); }},
        {"the Undo command",
         [&] {
             EXPECT_EQ(agenda.GetControlStatus(QStringLiteral("Undo")), 1);
             agenda.FrmChildCommand(QStringLiteral("Undo"));
         }},
        {"F5", [&] { agenda.FrmChildCommand(QStringLiteral("Refresh")); }},
        // What the screen frame asks before it shows the month view.
        {"the month view", [&] { EXPECT_EQ(agenda.Save(), 0); }},
        {"another slot", [&] { focus(agenda.view()); }},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(m.how);
        newActivity();
        (void)takeBoxes();
        m.move();
        // An untouched row must not be validated: its description is empty, so a check would raise
        // a box here.
        EXPECT_EQ(takeBoxes(), QString());
        EXPECT_EQ(list().EditStatus(), Enum_EditStatus::E_Default);
        EXPECT_EQ(list().Rows(), 1);
        EXPECT_EQ(text(list(), "F_ACTNAME", 1), QStringLiteral("Listed"));
        EXPECT_EQ(rows(stored), QStringLiteral("Listed"));
    }

    // A type typed in: Esc keeps the row and every move is refused for the empty description.
    newActivity();
    QTest::keyClicks(g->Txt_Value0(), QStringLiteral("Call"));
    // Refresh first takes the text from the open editor into the record, which is why the type
    // reads "Call" afterwards, and then fails on the empty description and reads nothing again.
    agenda.FrmChildCommand(QStringLiteral("Refresh"));
    EXPECT_EQ(text(list(), "F_ACTTYPE"), QStringLiteral("Call"));
    EXPECT_TRUE(takeBoxes().contains(QStringLiteral("'Description'"))) << "refused by its name";
    // Once something was typed, Esc ends at the cell and no longer removes the row.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(list().EditStatus(), Enum_EditStatus::E_AddNew);
    EXPECT_EQ(agenda.Save(), -1);
    EXPECT_TRUE(takeBoxes().contains(QStringLiteral("'Description'")));
    EXPECT_EQ(list().EditStatus(), Enum_EditStatus::E_AddNew);
    EXPECT_EQ(list().Rows(), 2);
    EXPECT_EQ(rows(stored), QStringLiteral("Listed"));
    (void)list().UndoRecord();
}

TEST_F(CalendarAgendaTest, CommandStatesFollowTheActiveControl)
{
    FrmCalendarDailyAgenda& agenda = open();
    agenda.switchToContacts();
    // Command states are worked out for the control that has the focus, so each group of checks
    // starts by moving it.
    focus(agenda.contactGrid());
    ASSERT_EQ(agenda.ActiveControlName(), QStringLiteral("Grid2"));
    EXPECT_EQ(agenda.GetControlStatus(QStringLiteral("Import")), 1);
    EXPECT_EQ(agenda.GetControlStatus(QStringLiteral("Synchronize")), 1);
    rights.denied << QStringLiteral("3,1,2");
    // The right is asked for at the time of the query, so denying it takes effect without opening
    // the screen again.
    EXPECT_EQ(agenda.GetControlStatus(QStringLiteral("Import")), 0);
    rights.denied.clear();

    agenda.switchToActivities();
    focus(agenda.activityGrid());
    ASSERT_EQ(agenda.ActiveControlName(), QStringLiteral("Grid1"));
    EXPECT_EQ(agenda.GetControlStatus(QStringLiteral("Import")), 0);
    EXPECT_EQ(agenda.GetControlStatus(QStringLiteral("Synchronize")), 1);
    addActivity(QStringLiteral("Listed"));
    // The activity was stored after open(), so the list has to be read again before there is a row
    // to select.
    ASSERT_FALSE(list().RefreshDataSource());
    EXPECT_EQ(agenda.GetControlStatus(QStringLiteral("Select All")), 1);
    // While a query is being entered there are no result rows to select, so Select All is off
    // although the list had a row.
    ASSERT_FALSE(list().NewQuery());
    EXPECT_EQ(agenda.GetControlStatus(QStringLiteral("Select All")), 0);
    (void)list().CancelQuery();

    focus(agenda.view());
    ASSERT_EQ(agenda.ActiveControlName(), QStringLiteral("DailyCalendar"));
    EXPECT_EQ(agenda.GetControlStatus(QStringLiteral("Synchronize")), 1);
    EXPECT_EQ(agenda.GetControlStatus(QStringLiteral("Import")), 0);
}

TEST_F(CalendarAgendaTest, TheDayAndTheGridsShareTheWidthOfAScreenLargerThanFiftyPixels)
{
    // The arguments are in twips at 15 to the pixel, so this is an area of 676 by 467 pixels.
    // Three margins of 75 leave 10140 - 225 = 9915 for two halves of 4957.5, and the grids start
    // at 75 + 4957.5 + 75 = 5107.5. The height is 7005 - 225 = 6780.
    const std::optional<FrmCalendarDailyAgenda::Layout> l = FrmCalendarDailyAgenda::layoutOf(10140, 7005, 15, 15);
    ASSERT_TRUE(l);
    EXPECT_EQ(l->day, QRectF(75, 75, 4957.5, 6780));
    EXPECT_EQ(l->grid, QRectF(5107.5, 75, 4957.5, 6780));
    // The grids follow the day view as it was placed.
    const auto placed = FrmCalendarDailyAgenda::layoutOf(10140, 7005, 15, 15,
                                                         [](const QRectF& r) { return r.adjusted(0, 0, 7.5, 0); });
    // The callback reports the day view 7.5 wider than asked for, which moves the left edge of the
    // grids from 5107.5 to 5115 and keeps the gap.
    EXPECT_EQ(placed->grid.left(), 5115);
    EXPECT_FALSE(FrmCalendarDailyAgenda::layoutOf(15 * 40, 7005, 15, 15));
    // Exactly 50 pixels are still too few: the limit itself gives no layout.
    EXPECT_FALSE(FrmCalendarDailyAgenda::layoutOf(10140, 15 * 50, 15, 15));
    // With a single grid only the two side margins go off the width: 10140 - 150 = 9990.
    EXPECT_EQ(FrmCalendarSharedMembers::layoutOf(10140, 7005, 15, 15), QRectF(75, 75, 9990, 6780));
    EXPECT_FALSE(FrmCalendarSharedMembers::layoutOf(15 * 40, 7005, 15, 15));
}

TEST_F(CalendarAgendaTest, UnloadingKeepsTheDayAndClosesTheThreeControllers)
{
    FrmCalendarDailyAgenda& agenda = open();
    // DateChange is not raised here, so the controller can learn of the new day only while the
    // screen unloads.
    agenda.view()->setCalendarDate(dates::fromDateTime(QDate(2026, 6, 9), QTime()).value());
    bool cancel = false;
    // Asking comes before unloading, as in the screen frame: Form_Unload may run only when the
    // query has not set cancel.
    agenda.Form_QueryUnload(cancel);
    ASSERT_FALSE(cancel);
    agenda.Form_Unload();
    EXPECT_EQ(m_cal.State, 0);
    EXPECT_EQ(m_agenda.State, 0);
    EXPECT_EQ(m_contacts.State, 0);
    EXPECT_EQ(ds().Rows(), 0);
    // Closing the controller empties its recordset but keeps the date, so the next screen opens on
    // the day the user left.
    EXPECT_EQ(dates::toDate(m_cal.CalendarDate().toDate().value()), QDate(2026, 6, 9));
}

// Works on the members' controller alone; the test of the picker builds its own screen around it.
class SharedMembersTest : public CalendarTest {
protected:
    void TearDown() override
    {
        m_members.MyCloseRecordset();
        CalendarTest::TearDown();
    }
    ClsRecordset& members() { return m_members.CalendarSharedMembersRecordset; }
    // Adds uid as the picker does.
    Enum_EditRecord pick(qint32 uid)
    {
        // Marks the recordset the way the picker does before a row is added. Modify then writes
        // the key into the new row, and the share reaches the server only with UpdateRecord.
        members().Tag = QStringLiteral("AddRecord");
        EXPECT_FALSE(members().NewRecord());
        // As the picker writes the chosen key.
        EXPECT_FALSE(members().Modify(QStringLiteral("F_UID"), Variant::fromLong(uid)));
        return members().UpdateRecord();
    }
    // Reads the share table itself, one owner/sharer pair to a row, in a fixed order so that the
    // result can be compared as text.
    QString shares() { return rows(QStringLiteral("SELECT F_OWNERID, F_SHARERID FROM TBLCLNDSHARE ORDER BY 1, 2")); }

    ClsCalendarSharedMembers m_members;
};

TEST_F(SharedMembersTest, TheMembersSelectPlacesConditionAndOrderAfterTheInnerSelection)
{
    // The inner selection has a Where of its own, so a condition put after that one would filter
    // shares instead of users. It belongs behind the closing bracket, joined with "and" to the
    // outer Where, and the order clause comes last.
    const QString a = QStringLiteral("Select * from VW_USER Where F_UID in (Select F_SHARERID from TBLCLNDSHARE "
                                     "where F_OWNERID=12)");
    const struct {
        const char* condition;
        const char* order;
        QString expected;
    } cases[] = {
        {"F_ULOGINNAME like 'a%'", "F_USURNAME", a + QStringLiteral(" and F_ULOGINNAME like 'a%' Order by F_USURNAME")},
        {"F_ULOGINNAME like 'a%'", "", a + QStringLiteral(" and F_ULOGINNAME like 'a%'")},
        {"", "F_USURNAME", a + QStringLiteral(" Order by F_USURNAME")},
        {"", "", a},
    };
    // An empty condition or order must add nothing at all, since a dangling "and" or "Order by"
    // would break the statement.
    for (const auto& c : cases)
        EXPECT_EQ(ClsCalendarSharedMembers::memberSelect(12, QLatin1String(c.condition), QLatin1String(c.order)),
                  c.expected);
}

TEST_F(SharedMembersTest, APickedUserIsSharedWithAndARemovedOneNoLonger)
{
    ASSERT_EQ(m_members.MyOpenRecordset(), 0);
    EXPECT_EQ(members().Rows(), 0);
    EXPECT_EQ(pick(kBob), Enum_EditRecord::E_Succeed) << takeShown().toStdString();
    EXPECT_EQ(shares(), QStringLiteral("%1/%2").arg(kRunner).arg(kBob));
    EXPECT_EQ(pick(kAlice), Enum_EditRecord::E_Succeed);

    // Opening again lists both and lands on the one asked for.
    m_members.IDValue = Variant::fromLong(kBob);
    ASSERT_EQ(m_members.MyOpenRecordset(), 0);
    ASSERT_EQ(members().Rows(), 2);
    // IDValue was set before opening, so the recordset stands on Bob and not merely on the first
    // row.
    EXPECT_EQ(m_members.GetValue().displayText(), QString::number(kBob));
    // The share holds just the two ids; the login name shows that the rows come from the user
    // view.
    EXPECT_FALSE(text(members(), "F_ULOGINNAME").isEmpty());

    // A changed duty is no share: taken without a write.
    ASSERT_TRUE(type(members(), "F_UDUTY", S(QStringLiteral("Keeps the calendar"))));
    EXPECT_EQ(members().UpdateRecord(), Enum_EditRecord::E_Succeed);

    // The current row is still Bob's, so it is his share that goes and Alice's that stays.
    ASSERT_FALSE(members().DeleteRecord());
    EXPECT_EQ(members().UpdateRecord(), Enum_EditRecord::E_Succeed);
    EXPECT_EQ(shares(), QStringLiteral("%1/%2").arg(kRunner).arg(kAlice));
    EXPECT_EQ(members().Rows(), 1);

    // Another owner's share is the server's to refuse, whoever asks for it.
    EXPECT_LT(m_dc->DataCenter().Insert(QStringLiteral("TBLCLNDSHARE"), QStringLiteral("F_OWNERID,F_SHARERID"),
                                        QStringLiteral("%1,%2").arg(kBob).arg(kRunner), QString()),
              0);
    EXPECT_EQ(shares(), QStringLiteral("%1/%2").arg(kRunner).arg(kAlice));
}

TEST_F(SharedMembersTest, APickedRowIsSharedAfterALaterRefusedPickClearedThePickersMark)
{
    ASSERT_EQ(m_members.MyOpenRecordset(), 0);
    members().Tag = QStringLiteral("AddRecord");
    ASSERT_FALSE(members().NewRecord());
    ASSERT_FALSE(members().Modify(QStringLiteral("F_UID"), Variant::fromLong(kBob)));
    // The picker refused a second pick of the same user and cleared its mark.
    members().Tag.clear();
    // The mark is gone, yet the new row still has to be stored as a share: what UpdateRecord does
    // must not depend on Tag still being set.
    EXPECT_EQ(members().UpdateRecord(), Enum_EditRecord::E_Succeed);
    EXPECT_EQ(shares(), QStringLiteral("%1/%2").arg(kRunner).arg(kBob));
}

// The user picker is opened for the screen: leaving the screen closes it, wherever the focus is.
TEST_F(SharedMembersTest, TheUserPickerClosesWithItsScreen)
{
    // The picker can open only after the pop-ups are installed. The inner block makes sure the
    // form is destroyed before they are reset and uninstalled again.
    popups::installPopups(m_dc.get(), s_titles, s_fields);
    {
        FrmCalendarSharedMembers form(&m_members);
        form.resize(676, 467);
        ASSERT_TRUE(form.Load().ok());
        form.show();
        QApplication::processEvents();
        form.pickMembers();
        QApplication::processEvents();
        ASSERT_EQ(MdlProcessForm::PopFrms().size(), 1);
        bool cancel = false;
        form.Form_QueryUnload(cancel);
        EXPECT_FALSE(cancel);
        // The query alone closes the picker, before Form_Unload runs, so no pop-up is left
        // pointing to a screen that is going away.
        EXPECT_TRUE(MdlProcessForm::PopFrms().isEmpty());
        form.Form_Unload();
    }
    MdlProcessForm::resetForTests();
    popups::uninstallPopups();
}

TEST_F(SharedMembersTest, AnInsertTheServerRefusesIsRolledBackAndAnsweredAsRefused)
{
    ASSERT_EQ(m_members.MyOpenRecordset(), 0);
    ASSERT_TRUE(m_host.fixture()
                    .refuseWrites(QStringLiteral("no_share"), QStringLiteral("TBLCLNDSHARE"), QStringLiteral("INSERT"),
                                  QStringLiteral("not now"))
                    .ok());
    // The answer must not be success: the caller has nothing else to tell it that the row on
    // screen was not stored.
    EXPECT_NE(pick(kBob), Enum_EditRecord::E_Succeed);
    EXPECT_EQ(shares(), QString());
    EXPECT_NE(takeShown(), QString());
}

} // namespace
} // namespace qv::calendar::test

namespace qv::calendar::test {
namespace {

// An appointment deleted from the day view (after Yes to the question) or from another calendar
// view leaves the agenda's activity list at once, not only at the next opening.
TEST_F(CalendarAgendaTest, ADeletedAppointmentLeavesTheActivityList)
{
    // Unlike addActivity this leaves the times at the fixture's values, so the appointments appear
    // both as boxes in the day view and as rows of the list.
    addAppointment(QStringLiteral("Review"), kRunner, {QStringLiteral("F_ACTESDATE='2026-06-04 00:00:00'")});
    addAppointment(QStringLiteral("Lunch"), kRunner, {QStringLiteral("F_ACTESDATE='2026-06-04 00:00:00'")});
    FrmCalendarDailyAgenda& agenda = open();
    ASSERT_EQ(list().Rows(), 2);
    ASSERT_EQ(agenda.view()->boxCount(), 2);
    // Collects the names by row number, which starts at 1, and sorts them so that the list's own
    // order does not matter.
    const auto listed = [this] {
        QStringList out;
        for (qint32 row = 1; row <= list().Rows(); ++row)
            out << RecordController::valueOf(list(), QStringLiteral("F_ACTNAME"), row).displayText();
        out.sort();
        return out.join(u',');
    };
    EXPECT_EQ(listed(), QStringLiteral("Lunch,Review"));
    // Boxes are numbered from 1, so 0 stands for not found and the assertion after the loop
    // catches it.
    int review = 0;
    for (int i = 1; i <= agenda.view()->boxCount(); ++i)
        if (agenda.view()->Ele_Appointment(i).shownText().contains(QStringLiteral("Review")))
            review = i;
    ASSERT_GT(review, 0);
    focus(agenda.view());
    // Pressing on the box makes it the appointment the delete command works on.
    agenda.view()->Ele_Appointment(review).mousePress(1, 0, 0, 0);
    QApplication::processEvents();
    EXPECT_EQ(agenda.GetControlStatus(QStringLiteral("Delete Record")), 1);
    // The answer has to be queued before the command, because the question is asked while the
    // command runs.
    m_boxes->enqueueAnswer(ui::MessageAnswer::Yes);
    agenda.FrmChildCommand(QStringLiteral("Delete Record"));
    EXPECT_EQ(takeBoxes(), QStringLiteral("Are you sure to delete this record?"));
    EXPECT_EQ(rows(QStringLiteral("SELECT F_ACTNAME FROM TBLACTIVITY")), QStringLiteral("Lunch"));
    EXPECT_EQ(listed(), QStringLiteral("Lunch"));

    // A deletion through the calendar's source elsewhere (the week or month view) is dropped too.
    ASSERT_EQ(ds().Rows(), 1);
    // This goes past the agenda and its commands, straight to the calendar's recordset, so the
    // list can only empty itself by following that recordset's deletions.
    ASSERT_FALSE(ds().DeleteRecord());
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM TBLACTIVITY")), QStringLiteral("0"));
    EXPECT_EQ(listed(), QString());
}

} // namespace
} // namespace qv::calendar::test
