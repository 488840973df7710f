// The week and month screens, the appointment pop-up and the repeat-delete question against a
// running data server: the shown user (the remembered one, else the signed-in user, remembered),
// the scopes of the two layouts, the month's date change without a read, the command state, the
// layout, the unload; what the pop-up lets the user edit, Cancel and the close box, a refused OK,
// pickers closed by a click into the sheet; the delete question's answers.
#include "calendarfixture.h"

#include "appointmentsheet.h"
#include "frmcalendardelete.h"
#include "frmcalendarview.h"
#include "frmpopappointment.h"
#include "sftext.h"
#include "monthly.h"
#include "monthweekview.h"
#include "weekly.h"

#include "mdlprocessform.h"
#include "popform.h"
#include "popformregistry.h"
#include "poplaunchers.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>

namespace qv::calendar::test {
namespace {

using screens::MdlProcessForm;

// Makes window the active one. Events are processed before, so that a pending show is handled
// first, and after, so that the focus change has arrived when the caller checks it.
void activate(QWidget* window)
{
    QApplication::processEvents();
    QApplication::setActiveWindow(window);
    QApplication::processEvents();
}

// Runs the screens and the pop-up on the fixture's controller and data source. A test opens a
// screen with open() or the appointment window with popUp(), acts on its widgets, then checks the
// controller, the data source or the tables.
class CalendarScreensTest : public CalendarTest {
protected:
    void SetUp() override
    {
        CalendarTest::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so the failure has to
        // be checked here before the database is used.
        if (HasFatalFailure())
            return;
        // The pop-up is later found by its form name in the registry, so it must be registered
        // before a test shows it.
        FrmPopAppointment::registerForm();
        // Alice and Bob share their calendars with the runner.
        ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLCLNDSHARE (F_OWNERID, F_SHARERID) VALUES (1, 5), (2, 5)")));
    }
    void TearDown() override
    {
        // The screen holds a pointer to the controller, so it goes before the base fixture is torn
        // down.
        m_screen.reset();
        // The shared pop-up is reachable only through the registry, so it is looked up and deleted
        // before the registry is cleared.
        if (screens::PopForm* pop = screens::PopFormRegistry::sharedInstance(QStringLiteral("FrmPopAppointment")))
            delete pop;
        MdlProcessForm::resetForTests();
        screens::PopFormRegistry::clear();
        CalendarTest::TearDown();
    }

    // A loaded screen of kind on the controller, shown and focused on its view.
    FrmCalendarView& open(FrmCalendarView::Kind kind)
    {
        // The new screen is built before the assignment destroys the old one. Tests that open a
        // second screen therefore reset m_screen first, so that two screens never share the
        // controller.
        m_screen = std::make_unique<FrmCalendarView>(kind, &m_cal);
        // The layout test relies on this size.
        m_screen->resize(900, 600);
        m_screen->show();
        // ASSERT cannot be used in a function that returns a value, so a failed load is noted and
        // the test goes on.
        EXPECT_TRUE(m_screen->Load().ok());
        activate(m_screen.get());
        // The state of some commands depends on the view having the focus.
        m_screen->view()->setFocus();
        QApplication::processEvents();
        return *m_screen;
    }
    // The appointment pop-up over the controller's data source, opened as the screens open it.
    FrmPopAppointment* popUp()
    {
        // Zero means that the pop-up was shown.
        EXPECT_EQ(screens::ShowPopAppointment(nullptr, &ds(), QStringLiteral("Appointment"), &m_cal), 0);
        // Gives null when no instance is registered under the name or it is of another type;
        // callers assert on the result before using it.
        auto* pop = dynamic_cast<FrmPopAppointment*>(
            screens::PopFormRegistry::sharedInstance(QStringLiteral("FrmPopAppointment")));
        if (pop) {
            activate(pop);
            // Puts the focus in the sheet, so a test that checks where the pop-up itself sets the
            // focus cannot use this helper.
            pop->Appointment1()->setFocus();
            QApplication::processEvents();
        }
        return pop;
    }
    // Reads the edit flag of one column of the data source. The name must be an existing column,
    // as the result of the lookup is used without a check.
    bool editable(const char* name) { return RecordController::fieldOf(ds(), QLatin1String(name))->Edit; }

    std::unique_ptr<FrmCalendarView> m_screen;
};

TEST_F(CalendarScreensTest, TheRememberedUserIsShownWhileHeSharesElseTheSignedInUserIsRemembered)
{
    // Set before the screen loads, because the load is what picks the user to show.
    m_cal.RememberedUserId = QString::number(kBob);
    FrmCalendarView& week = open(FrmCalendarView::Kind::Weekly);
    EXPECT_EQ(m_cal.GetUserID(), kBob);
    // State tells which layout is fetched: 2 is the week and 3 the month.
    EXPECT_EQ(m_cal.State, 2);
    // The list holds the runner, Alice and Bob.
    EXPECT_EQ(week.view()->Cbo_UsersList()->count(), 3);
    EXPECT_EQ(week.view()->Caption(), QStringLiteral("Weekly"));
    // The screen goes first and then the controller's recordset is closed, so the next screen
    // starts with a fresh load.
    m_screen.reset();
    m_cal.MyCloseRecordset();

    // Bob stopped sharing: the signed-in user, and he is remembered now.
    ASSERT_TRUE(execute(QStringLiteral("DELETE FROM TBLCLNDSHARE WHERE F_OWNERID = %1").arg(kBob)));
    FrmCalendarView& again = open(FrmCalendarView::Kind::Monthly);
    EXPECT_EQ(m_cal.GetUserID(), kRunner);
    // Bob's id is replaced in the remembered value, so the next start does not look for him again.
    EXPECT_EQ(m_cal.RememberedUserId, QString::number(kRunner));
    EXPECT_EQ(m_cal.State, 3);
    EXPECT_EQ(again.view()->Caption(), QStringLiteral("Monthly Calendar"));

    // Picking a user in the list shows and remembers him.
    again.viewEvents().ListClick(QString(), 0);
    EXPECT_EQ(m_cal.RememberedUserId, m_cal.GetUserID(0));
}

TEST_F(CalendarScreensTest, TheLayoutsFetchTheirScopesAndTheMonthTakesOnlyADateToRead)
{
    m_cal.setCalendarDate(At(2026, 3, 11));
    FrmCalendarView& week = open(FrmCalendarView::Kind::Weekly);
    // Loading has already fetched, so the test counts from here.
    const int before = count.fetches;
    week.viewEvents().CmdSwitch(QStringLiteral("Grid"));
    EXPECT_EQ(m_cal.State, 4);
    week.viewEvents().CmdSwitch(QStringLiteral("EveryDay"));
    EXPECT_EQ(m_cal.State, 2);
    // Each of the two switches reads once: the grid has a scope of its own (4), and going back to
    // the week (2) reads again.
    EXPECT_EQ(count.fetches, before + 2);
    m_screen.reset();

    FrmCalendarView& month = open(FrmCalendarView::Kind::Monthly);
    month.viewEvents().CmdSwitch(QStringLiteral("Grid"));
    EXPECT_EQ(m_cal.State, 5);
    const int listed = count.fetches;
    // Moves only the view's date; the controller learns of it through DateChange below.
    month.view()->setCalendarDate(dates::fromDateTime(QDate(2026, 3, 20), QTime()).value());
    // Taken again after the move, so that a fetch caused by the move itself does not count against
    // DateChange.
    const int moved = count.fetches;
    month.viewEvents().DateChange(false);
    EXPECT_EQ(count.fetches, moved) << "a date already shown is not read again";
    // With true the date has to be read: exactly one fetch, and the controller takes over 20
    // March.
    month.viewEvents().DateChange(true);
    EXPECT_EQ(count.fetches, moved + 1);
    EXPECT_EQ(m_cal.CalendarDate().displayText(), At(2026, 3, 20).displayText());
    EXPECT_GE(moved, listed);
}

TEST_F(CalendarScreensTest, SynchronizeIsOnWhileTheViewHasTheFocus)
{
    FrmCalendarView& week = open(FrmCalendarView::Kind::Weekly);
    // A second widget that can take the focus, placed inside the same window so that the window
    // stays active when the focus leaves the view.
    auto* other = new QLineEdit(&week);
    other->setGeometry(0, 0, 10, 10);
    other->show();
    week.view()->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(week.GetControlStatus(QStringLiteral("Synchronize")), 1);
    other->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(week.GetControlStatus(QStringLiteral("Synchronize")), 0);
}

TEST_F(CalendarScreensTest, TheViewIsLaidOutOnlyOnAScreenLargerThanFiftyPixels)
{
    // Sizes are passed in units of 15 to the pixel. This screen is wide enough but only 40 pixels
    // high, so there is no layout.
    EXPECT_FALSE(FrmCalendarView::layoutOf(15 * 900, 15 * 40, 15, 15));
    // Exactly 50 pixels is still too small; the limit itself is excluded.
    EXPECT_FALSE(FrmCalendarView::layoutOf(15 * 50, 15 * 600, 15, 15));
    const double w = 15 * 900;
    const double h = 15 * 51;
    // The margins are 75 units, 5 pixels, at the left and top. The width loses 150 units (10
    // pixels) and the height 225 (15 pixels), so 900 x 51 pixels leave 890 x 36.
    EXPECT_EQ(FrmCalendarView::layoutOf(w, h, 15, 15), QRectF(75, 75, w - 150, h - 225));

    FrmCalendarView& week = open(FrmCalendarView::Kind::Weekly);
    // Too low for a layout, so the view must keep its former place instead of being squeezed.
    week.resize(900, 40);
    QApplication::processEvents();
    const QRect kept = week.view()->geometry();
    EXPECT_EQ(kept, QRect(5, 5, 890, 585)) << "the place of the 900 x 600 screen";
    // One pixel above the limit the layout works again: 51 less 15 gives the height of 36.
    week.resize(900, 51);
    QApplication::processEvents();
    EXPECT_EQ(week.view()->geometry(), QRect(5, 5, 890, 36));
}

TEST_F(CalendarScreensTest, UnloadingKeepsTheDayAndClosesTheController)
{
    m_cal.setCalendarDate(At(2026, 3, 11));
    FrmCalendarView& week = open(FrmCalendarView::Kind::Weekly);
    // The day is changed in the view alone, so the controller can only have it afterwards if the
    // unload hands it over.
    week.view()->setCalendarDate(dates::fromDateTime(QDate(2026, 4, 8), QTime()).value());
    bool cancel = false;
    // Asked before the unload, as when a window closes; cancel must stay false for the unload to
    // go ahead.
    week.Form_QueryUnload(cancel);
    ASSERT_FALSE(cancel);
    week.Form_Unload();
    EXPECT_EQ(m_cal.State, 0);
    EXPECT_EQ(m_cal.CalendarDate().displayText(), At(2026, 4, 8).displayText());
    // The view must let go of the recordset, because the controller has closed it.
    EXPECT_EQ(week.view()->CalendarRecordset(), nullptr);
}

TEST_F(CalendarScreensTest, ThePopUpEditsByOwnerAndAssignment)
{
    const QStringList start{QStringLiteral("F_ACTESDATE='2026-03-10 00:00:00'")};
    const QString alices = addAppointment(QStringLiteral("Alices"), kAlice, start);
    const QString handed = addAppointment(QStringLiteral("Handed"), kRunner,
                                          start + QStringList{QStringLiteral("F_ACTASSTYPEIDX=2")});
    const QString mine = addAppointment(QStringLiteral("Mine"), kRunner, start);
    // The columns that are locked once an appointment has been handed over.
    const char* const guarded[] = {"F_ACTNAME", "F_ACTPETIME", "F_ACTPSTIME", "F_ACTTYPE"};

    // Another user's appointment: read-only; a new one in his calendar: editable.
    m_cal.SetUserID(kAlice);
    openOn(2, 2026, 3, 10);
    goTo(ds(), alices, QStringLiteral("2026-03-10"));
    FrmPopAppointment* pop = popUp();
    ASSERT_NE(pop, nullptr);
    EXPECT_FALSE(pop->Appointment1()->EditModify());
    // The lock is set on the data source as well as on the sheet, so both are checked.
    EXPECT_FALSE(ds().EditModify);
    EXPECT_EQ(pop->windowTitle(), QStringLiteral("Appointment"));
    EXPECT_EQ(pop->size(), QSize(527, 365)); // the place below the notes
    EXPECT_EQ(pop->Appointment1()->titleLabels().at(20)->text(), QStringLiteral("Place"));
    ASSERT_FALSE(ds().NewRecord());
    // The pop-up decided on editing when it was opened, for Alice's stored appointment. The data
    // source has moved to a new record since, so the decision is made again here.
    pop->decideEditing();
    EXPECT_TRUE(pop->Appointment1()->EditModify());
    EXPECT_TRUE(ds().EditModify);
    // Ends the new record, so that the next part starts without a pending edit.
    pop->cancelClicked();
    EXPECT_EQ(ds().EditStatus(), Enum_EditStatus::E_Default);

    // One's own handed over: the four guarded columns locked, the rest open; created by him: all.
    m_cal.SetUserID(kRunner);
    openOn(2, 2026, 3, 10);
    // The two appointments differ only in the assignment type 2 of the first, so a difference in
    // the locks comes from that.
    for (const auto& [id, locked] : {std::pair{handed, true}, std::pair{mine, false}}) {
        SCOPED_TRACE(id.toStdString());
        goTo(ds(), id, QStringLiteral("2026-03-10"));
        pop = popUp();
        ASSERT_NE(pop, nullptr);
        EXPECT_TRUE(pop->Appointment1()->EditModify());
        for (const char* name : guarded)
            EXPECT_EQ(editable(name), !locked) << name;
        // The notes stay open in both cases, which shows that the lock goes by column and not by
        // record.
        EXPECT_TRUE(editable("F_ACTCOMMENT"));
        // Closes the pop-up before the next appointment is gone to.
        pop->cancelClicked();
    }
}

TEST_F(CalendarScreensTest, CancelAndTheCloseBoxLeaveTheAppointmentAndARefusedOkKeepsTheWindow)
{
    const QString mine = addAppointment(QStringLiteral("Mine"), kRunner,
                                        {QStringLiteral("F_ACTESDATE='2026-03-10 00:00:00'")});
    openOn(2, 2026, 3, 10);
    for (const char* how : {"Cancel", "close box"}) {
        SCOPED_TRACE(how);
        goTo(ds(), mine, QStringLiteral("2026-03-10"));
        FrmPopAppointment* pop = popUp();
        ASSERT_NE(pop, nullptr);
        // An unsaved change that both ways of closing must throw away.
        ASSERT_TRUE(type(ds(), "F_ACTNAME", S(QStringLiteral("Changed"))));
        if (QLatin1String(how) == QLatin1String("Cancel")) {
            // click() does not move the focus by itself, so the button is focused first.
            pop->Cmd_Cancel()->setFocus();
            pop->Cmd_Cancel()->click();
        } else {
            // The window holds the focus when its close box is clicked; the window system closes it.
            pop->Cmd_Ok()->setFocus();
            // The native window exists only after the pop-up has been shown, so it is checked
            // before it is used.
            ASSERT_NE(pop->windowHandle(), nullptr);
            (void)pop->windowHandle()->close();
            QApplication::processEvents();
        }
        // The data source shows the stored name again, not the typed one.
        EXPECT_EQ(text(ds(), "F_ACTNAME"), QStringLiteral("Mine"));
        EXPECT_EQ(ds().EditStatus(), Enum_EditStatus::E_Default);
        // (The offscreen window system's close is not told apart from the program's own, which leaves
        // the register to the caller.)
        if (QLatin1String(how) == QLatin1String("Cancel"))
            EXPECT_FALSE(MdlProcessForm::PopFrms().contains(pop));
        else
            (void)MdlProcessForm::UnloadPopFrm(pop);
        // Neither way of closing may write to the table.
        EXPECT_EQ(rows(QStringLiteral("SELECT F_ACTNAME FROM TBLACTIVITY WHERE F_ACTID = '%1'").arg(mine)),
                  QStringLiteral("Mine"));
    }

    // A save the server refuses: the window stays, registered.
    ASSERT_TRUE(m_host.fixture().refuseWrites(QStringLiteral("no_appointments"), QStringLiteral("TBLACTIVITY"),
                                              QStringLiteral("UPDATE"), QStringLiteral("disk full"))
                    .ok());
    // Only updates are refused by now; reading and going to the row still work.
    goTo(ds(), mine, QStringLiteral("2026-03-10"));
    FrmPopAppointment* pop = popUp();
    ASSERT_NE(pop, nullptr);
    ASSERT_TRUE(type(ds(), "F_ACTNAME", S(QStringLiteral("Refused"))));
    pop->Cmd_Ok()->setFocus();
    pop->Cmd_Ok()->click();
    // A failed save must leave the window open with the typing, and still registered, so that the
    // user can correct it or cancel.
    EXPECT_TRUE(pop->isVisible());
    EXPECT_TRUE(MdlProcessForm::PopFrms().contains(pop));
    EXPECT_NE(takeShown(), QString());
    // Leaves the refused edit, so that nothing is pending when the fixture is torn down.
    pop->cancelClicked();
}

// A new appointment's pop-up opens with the focus in its description: typed text and Enter save
// it exactly as OK does, Enter without a description gives OK's refusal and keeps the window, and
// Tab still reaches the other fields.
TEST_F(CalendarScreensTest, ThePopUpOpensOnTheDescriptionAndEnterIsOk)
{
    openOn(2, 2026, 3, 10);
    // Hides the fixture's open(). Unlike popUp() it sets no focus, because where the pop-up puts
    // the focus by itself is what this test checks.
    const auto open = [&]() -> FrmPopAppointment* {
        EXPECT_FALSE(ds().NewRecord());
        EXPECT_EQ(screens::ShowPopAppointment(nullptr, &ds(), QStringLiteral("Appointment"), &m_cal), 0);
        auto* pop = dynamic_cast<FrmPopAppointment*>(
            screens::PopFormRegistry::sharedInstance(QStringLiteral("FrmPopAppointment")));
        if (pop)
            activate(pop);
        return pop;
    };
    // Finds the description field by its column tag and returns its focus proxy, the inner widget
    // that really gets the focus. Null when no field carries the tag.
    const auto description = [](FrmPopAppointment& pop) -> QWidget* {
        for (sheets::SFText* field : pop.Appointment1()->textFields())
            if (field->Tag == QLatin1String("F_ACTNAME"))
                return field->focusProxy();
        return nullptr;
    };
    // Sorted by name, so the row ending in "Enter" comes before the one ending in "OK".
    const QString stored = QStringLiteral("SELECT F_ACTNAME, F_ACTCOMMENT FROM TBLACTIVITY ORDER BY F_ACTNAME");

    struct Way {
        const char* name;
        // Confirms the pop-up in this way; it is called once with nothing typed and once with a
        // description.
        std::function<void(FrmPopAppointment&)> confirm;
    };
    // The Enter key goes to whichever widget has the focus, as it would for a user, while OK is
    // clicked directly.
    const Way ways[] = {
        {"Enter", [](FrmPopAppointment&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }},
        {"OK", [](FrmPopAppointment& pop) { pop.Cmd_Ok()->click(); }},
    };
    QStringList refusals;
    for (const Way& w : ways) {
        SCOPED_TRACE(w.name);
        // Nothing typed: refused, the window and the new appointment stay, nothing is stored.
        FrmPopAppointment* pop = open();
        ASSERT_NE(pop, nullptr);
        ASSERT_NE(description(*pop), nullptr);
        // The focus widget is the inner widget of the field, hence the comparison with the proxy.
        EXPECT_EQ(QApplication::focusWidget(), description(*pop));
        (void)takeBoxes();
        // On the second pass the first appointment is already stored, so the rows are compared
        // with this state and not with an empty table.
        const QString before = rows(stored);
        w.confirm(*pop);
        refusals << takeBoxes();
        // The refusal names the field by its caption.
        EXPECT_TRUE(refusals.last().contains(QStringLiteral("'Description'"))) << refusals.last().toStdString();
        EXPECT_TRUE(pop->isVisible());
        EXPECT_EQ(ds().EditStatus(), Enum_EditStatus::E_AddNew);
        EXPECT_EQ(rows(stored), before);

        // Typed: saved as typed, the window closed.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Visit Harbor's office ") + QLatin1String(w.name));
        w.confirm(*pop);
        EXPECT_EQ(takeBoxes(), QString());
        EXPECT_FALSE(pop->isVisible());
        EXPECT_EQ(ds().EditStatus(), Enum_EditStatus::E_Default);
    }
    // The two messages are compared with each other, so their full wording is not fixed here.
    EXPECT_EQ(refusals.first(), refusals.last()) << "Enter refuses as OK does";
    // The notes were not touched and are stored as null.
    EXPECT_EQ(rows(stored), QStringLiteral("Visit Harbor's office Enter/<null>,Visit Harbor's office OK/<null>"));

    // Tab passes the type on to the notes; Enter there saves both.
    FrmPopAppointment* pop = open();
    ASSERT_NE(pop, nullptr);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Plans"));
    // The first Tab goes from the description to the type, the second to the notes.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Bring the drawings"));
    // Enter in the notes confirms the pop-up as well; it does not add a line.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(takeBoxes(), QString());
    EXPECT_FALSE(pop->isVisible());
    EXPECT_EQ(rows(QStringLiteral("SELECT F_ACTCOMMENT FROM TBLACTIVITY WHERE F_ACTNAME = 'Plans'")),
              QStringLiteral("Bring the drawings"));

    // Enter on Cancel is Cancel.
    pop = open();
    ASSERT_NE(pop, nullptr);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Dropped"));
    pop->Cmd_Cancel()->setFocus();
    // Sent to the button itself: Enter on a focused Cancel must not be taken as OK, although a
    // description has been typed.
    QTest::keyClick(pop->Cmd_Cancel(), Qt::Key_Return);
    EXPECT_FALSE(pop->isVisible());
    EXPECT_EQ(ds().EditStatus(), Enum_EditStatus::E_Default);
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM TBLACTIVITY WHERE F_ACTNAME = 'Dropped'")), QStringLiteral("0"));
}

TEST_F(CalendarScreensTest, APickerOpenedFromThePopUpClosesWhenTheSheetIsClicked)
{
    openOn(2, 2026, 3, 10);
    ASSERT_FALSE(ds().NewRecord());
    FrmPopAppointment* pop = popUp();
    ASSERT_NE(pop, nullptr);
    // A child pop-up of the appointment pop-up, as a field's picker is.
    auto* picker = new screens::PopForm(pop);
    picker->setObjectName(QStringLiteral("Picker"));
    auto* inPicker = new QLineEdit(picker);
    picker->show();
    // Registers the picker as an open pop-up; the check at the end depends on it being listed here
    // first.
    ASSERT_EQ(MdlProcessForm::AddPopFrm(picker), 0);
    activate(picker);
    inPicker->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(MdlProcessForm::PopFrms().contains(picker));
    // Closing may delete the picker. The guarded pointer then turns null, so the test can accept
    // both a deleted picker and one that has only left the register.
    QPointer<screens::PopForm> watched(picker);
    // Activating the pop-up and focusing its sheet has the effect of a click into it.
    activate(pop);
    pop->Appointment1()->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(watched.isNull() || !MdlProcessForm::PopFrms().contains(watched.data()));
    pop->cancelClicked();
}

TEST_F(CalendarScreensTest, TheDeleteQuestionAnswersOnlyThisOneOnEnterAndNothingOnCancel)
{
    const struct {
        const char* name;
        // What the user does with the dialog shown.
        std::function<void(FrmCalendarDelete&)> act;
        // The answer the dialog must hold afterwards.
        qint32 mode;
    } cases[] = {
        {"Enter", [](FrmCalendarDelete& d) { QTest::keyClick(&d, Qt::Key_Return); },
         activities::RepeatDeletePort::kThisOccurrence},
        {"the second option by its text",
         [](FrmCalendarDelete& d) {
             // The text beside the option is a widget of its own, so a click on it has to select
             // the option it belongs to.
             QTest::mouseClick(d.Opt_All_Text(), Qt::LeftButton);
             d.Cmd_Ok()->click();
         },
         activities::RepeatDeletePort::kThisAndLater},
        {"Cancel", [](FrmCalendarDelete& d) { d.Cmd_Cancel()->click(); }, activities::RepeatDeletePort::kCancelled},
        {"the close box", [](FrmCalendarDelete& d) { d.close(); }, activities::RepeatDeletePort::kCancelled},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FrmCalendarDelete dialog;
        // The dialog starts as cancelled, so leaving it without an answer deletes nothing.
        EXPECT_EQ(dialog.DeleteMode, activities::RepeatDeletePort::kCancelled);
        // The narrower choice is preset, which is why a plain Enter deletes only the one
        // occurrence.
        EXPECT_TRUE(dialog.Opt_One()->isChecked());
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Delete Appointment"));
        // The third line is a question of its own, and each option has its own access key.
        EXPECT_TRUE(dialog.Opt_All_Text()->text().endsWith(u'?')) << dialog.Opt_All_Text()->text().toStdString();
        // Returns the letter after the first ampersand in lower case, since access keys ignore
        // case: "&Only" gives "o". No ampersand, or one at the very end, gives a null character.
        const auto accessKey = [](const QLabel* label) {
            const QString t = label->text();
            const qsizetype at = t.indexOf(u'&');
            return at >= 0 && at + 1 < t.size() ? t.at(at + 1).toLower() : QChar();
        };
        EXPECT_FALSE(accessKey(dialog.Opt_One_Text()).isNull());
        EXPECT_NE(accessKey(dialog.Opt_One_Text()), accessKey(dialog.Opt_All_Text()));
        EXPECT_TRUE(dialog.Opt_All_Text()->wordWrap());
        dialog.show();
        activate(&dialog);
        c.act(dialog);
        EXPECT_EQ(dialog.DeleteMode, c.mode);
    }

    // Through the controller: Enter on the question deletes only the occurrence pointed to; a
    // single appointment asks nothing.
    CalendarDeleteQuestion real;
    // Replaces the fixture's canned answer with the question that opens the real dialog.
    m_cal.setRepeatDeletePort(&real);
    int asked = 0;
    // DeleteRecord does not return while the modal question is open, so the key press is queued
    // beforehand and runs in the dialog's own event loop. Without such a dialog it presses nothing
    // and asked stays as it is.
    const auto answerWithEnter = [&asked] {
        QTimer::singleShot(0, [&asked] {
            if (auto* d = qobject_cast<FrmCalendarDelete*>(QApplication::activeModalWidget())) {
                ++asked;
                QTest::keyClick(d, Qt::Key_Return);
            }
        });
    };
    const QString series = addSeries(QStringLiteral("Review"), "2026-03-02", "2026-03-23", 2);
    const QString single = addAppointment(QStringLiteral("Once"), kRunner,
                                          {QStringLiteral("F_ACTESDATE='2026-03-05 00:00:00'")});
    openOn(3, 2026, 3, 10);
    // The series falls on 2, 9, 16 and 23 March, so this is its last occurrence, on the end day
    // itself.
    goTo(ds(), series, QStringLiteral("2026-03-23"));
    answerWithEnter();
    ASSERT_FALSE(ds().DeleteRecord());
    // The deletion is already stored; the save finds nothing pending and succeeds.
    EXPECT_EQ(ds().UpdateRecord(), Enum_EditRecord::E_Succeed) << takeShown().toStdString();
    EXPECT_EQ(asked, 1);
    // Only the end moves, to the day before the deleted occurrence. No new group appears, because
    // the next date would lie past the old end.
    EXPECT_EQ(stored(), QStringLiteral("2026-03-02/2026-03-22/Review,2026-03-05/<null>/Once"));
    goTo(ds(), single, QStringLiteral("2026-03-05"));
    // Queued here too, so that an unexpected question would be answered and counted instead of
    // blocking the test.
    answerWithEnter();
    ASSERT_FALSE(ds().DeleteRecord());
    EXPECT_EQ(ds().UpdateRecord(), Enum_EditRecord::E_Succeed) << takeShown().toStdString();
    // Lets the queued timer run if it has not yet. It refers to the local counter, so it must not
    // fire after the test has ended.
    QApplication::processEvents();
    EXPECT_EQ(asked, 1) << "no question for a single appointment";
    // The real question is a local object, so the controller goes back to the fixture's one before
    // it is destroyed.
    m_cal.setRepeatDeletePort(&question);
}

} // namespace
} // namespace qv::calendar::test

namespace qv::calendar::test {
namespace {

// The month view's Delete: on for a selected appointment, asked first (No keeps it, Yes deletes
// it at once), one the user may not delete refused with its reason; the month drops what is gone.
TEST_F(CalendarScreensTest, TheMonthDeletesTheSelectedAppointmentAfterTheQuestion)
{
    // All three appointments share this day, so they appear in the same cell of the month.
    const QStringList start{QStringLiteral("F_ACTESDATE='2026-03-10 00:00:00'")};
    const QString mine = addAppointment(QStringLiteral("Mine"), kRunner, start);
    const QString handed = addAppointment(QStringLiteral("Handed"), kRunner, start);
    // Assigned to the runner by Alice: hers to delete, not his.
    const QString assigned = addAppointment(QStringLiteral("Assigned"), kRunner,
                                            start + QStringList{QStringLiteral("F_ACTASSTYPEIDX=3"),
                                                                QStringLiteral("F_ACTASSPSNID=%1").arg(kAlice)});
    m_cal.setCalendarDate(At(2026, 3, 10));
    FrmCalendarView& month = open(FrmCalendarView::Kind::Monthly);
    EveryDay* day = month.view()->currentDayCell();
    ASSERT_TRUE(day);
    // The assigned appointment is shown like the other two; it differs only in who may delete it.
    ASSERT_EQ(day->boxCount(), 3);
    EXPECT_EQ(month.GetControlStatus(QStringLiteral("Delete Record")), 0) << "no appointment selected";
    // Presses the box whose text contains the name and reports whether there was one. Boxes count
    // from 1. The cell is captured by reference, so after day is set again the search uses the new
    // cell.
    const auto select = [&](const QString& name) {
        for (int i = 1; i <= day->boxCount(); ++i) {
            if (day->box(i)->shownText().contains(name)) {
                day->box(i)->mousePress(1, 0, 0, 0);
                QApplication::processEvents();
                return true;
            }
        }
        return false;
    };
    const auto names = [this] { return rows(QStringLiteral("SELECT F_ACTNAME FROM TBLACTIVITY ORDER BY F_ACTNAME")); };

    ASSERT_TRUE(select(QStringLiteral("Mine")));
    EXPECT_EQ(month.GetControlStatus(QStringLiteral("Delete Record")), 1);
    // The answer is queued before the command, because the question is asked while the command
    // runs.
    m_boxes->enqueueAnswer(ui::MessageAnswer::No);
    month.FrmChildCommand(QStringLiteral("Delete Record"));
    EXPECT_EQ(takeBoxes(), QStringLiteral("Are you sure to delete this record?"));
    EXPECT_EQ(names(), QStringLiteral("Assigned,Handed,Mine"));

    // Selected again, so that the second round does not depend on the selection surviving the
    // refused one.
    ASSERT_TRUE(select(QStringLiteral("Mine")));
    m_boxes->enqueueAnswer(ui::MessageAnswer::Yes);
    month.FrmChildCommand(QStringLiteral("Delete Record"));
    EXPECT_EQ(takeBoxes(), QStringLiteral("Are you sure to delete this record?"));
    // Read from the table right after the command: the deletion needs no separate save.
    EXPECT_EQ(names(), QStringLiteral("Assigned,Handed"));
    // The cell is fetched again, since the month has been refreshed and the old pointer may not be
    // the one shown.
    day = month.view()->currentDayCell();
    ASSERT_TRUE(day);
    EXPECT_EQ(day->boxCount(), 2) << "the month drops the deleted appointment";
    // Both queued answers have been used, so the question really came up in each round.
    EXPECT_EQ(m_boxes->pendingAnswers(), 0);

    // Not the user's to delete: refused with the reason, before any question.
    ASSERT_TRUE(select(QStringLiteral("Assigned")));
    // No answer is queued this time, because the refusal must come before any question.
    month.FrmChildCommand(QStringLiteral("Delete Record"));
    const QString told = takeBoxes();
    EXPECT_FALSE(told.contains(QStringLiteral("Are you sure"))) << told.toStdString();
    EXPECT_FALSE(told.isEmpty()) << "the refusal is said";
    // The refused appointment is still stored.
    EXPECT_EQ(names(), QStringLiteral("Assigned,Handed"));
    (void)mine;
    (void)handed;
    (void)assigned;
}

} // namespace
} // namespace qv::calendar::test
