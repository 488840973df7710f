// The month and week views over the fixture data source: the days their cells show and where they
// stand, positioning the data source, going to a date and the events the host sees, the jump to the
// day view, the pop-up menu, dragging between days, the two modes and the host's commands.
#include "calendartest.h"
#include "monthly.h"
#include "weekly.h"

#include "calendarfixture.h"
#include "datevalue.h"
#include "grid.h"
#include "gridlistener.h"
#include "twipsscale.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDeadlineTimer>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

namespace qv::calendar {
namespace {

using testing::CalendarTest;
using testing::RecordingDragPort;
namespace fx = qv::calendar::fixture;
using qv::datasource::Enum_EditRecord;

const qv::ui::TwipsScale kMonthWeekScale;

// Turns a date into the day number that the views and cells use. No time is given, so the results
// are whole days and can be compared with == against MyDate.
double dayNumber(const QDate& date)
{
    return qv::dates::fromDateTime(date, QTime()).value();
}

// Goes back from a day number to ISO text, so that the event log and a failed comparison can be
// read.
QString dayText(double day)
{
    return qv::dates::toDate(day).toString(Qt::ISODate);
}

// Writes each logged event as one line of text in the order it came. It also answers as a host
// would: Jump is cancelled and Button sets a Left of 7, which lets a test see whether the answers
// travel back to the caller.
class MonthWeekViewLog : public CalendarViewListener {
public:
    QStringList events;
    std::function<void()> onDateChange; // runs inside the DateChange handler

    // Hands over the events and empties the log in one step, so each check sees what happened
    // since the one before.
    QStringList take() { return std::exchange(events, {}); }

    void NewRecord() override { events << QStringLiteral("NewRecord"); }
    void ModifyRecord() override { events << QStringLiteral("ModifyRecord"); }
    void Jump(const QString& FieldName, const qv::Variant& JumpValue, bool& Cancel) override
    {
        // A jump value that is no date is logged as day number 0 and does not fail inside the
        // handler.
        events << QStringLiteral("Jump %1 %2").arg(FieldName, dayText(JumpValue.toDate().valueOr(0)));
        Cancel = true;
    }
    // Deliberately left out of the log, so the expected lists in the tests never mention it.
    void CalendarStatusChange() override {}
    void DateChange(bool Jump) override
    {
        events << QStringLiteral("DateChange(%1)").arg(Jump ? "True" : "False");
        if (onDateChange)
            onDateChange();
    }
    // The month raises the form with an argument and the week this one. They are logged with
    // different text, so a test can tell which was called.
    void DateChange() override
    {
        events << QStringLiteral("DateChange()");
        if (onDateChange)
            onDateChange();
    }
    void ListClick(const QString& ListText, qint32 ListIndex) override
    {
        events << QStringLiteral("ListClick %1 %2").arg(ListText).arg(ListIndex);
    }
    void CmdSwitch(const QString& Mode) override { events << QStringLiteral("CmdSwitch %1").arg(Mode); }
    void Button(const QString& FieldName, qv::controls::Rect& Rect) override
    {
        events << QStringLiteral("Button %1").arg(FieldName);
        Rect.Left = 7;
    }
};

fx::Appointment at(const QDate& day, int hour, const char* description)
{
    fx::Appointment a;
    a.startDate = fx::day(day.year(), day.month(), day.day());
    a.startTime = fx::time(hour, 0);
    a.description = fx::text(description);
    return a;
}

// A view bound to the fixture, selecting a date and then filled with rows (which draws it).
template <typename View>
class Bound {
public:
    // The default size of 13320 by 10080 twips is 888 by 672 pixels.
    Bound(const QDate& selected, const QList<fx::Appointment>& rows, QSize twips = QSize(13320, 10080))
    {
        view.resize(kMonthWeekScale.toPixels(twips));
        fx::nameColumns(view);
        view.initProperties();
        view.setCalendarRecordset(data.source());
        view.loadProperties({{QStringLiteral("MyDate"), QDateTime(selected, QTime())}});
        // Set after the date is loaded, so that choosing the first date leaves nothing in the log.
        view.setListener(&log);
        data.load(rows);
    }

    // The cell showing day, or nullptr.
    EveryDay* cellOf(const QDate& day) const
    {
        for (int i = 1; i <= view.cellCount(); ++i) {
            if (view.cell(i)->MyDate == dayNumber(day))
                return view.cell(i);
        }
        // The tests dereference the answer at once, so the day they ask for must be within the
        // dates shown.
        return nullptr;
    }

    // Declared before the view and therefore destroyed after it, so the data source outlives the
    // view bound to it.
    fx::CalendarFixture data;
    View view;
    MonthWeekViewLog log;
};

// A point of the cell clear of its boxes and arrows (the header band's right end).
QPointF emptyPart(const EveryDay& cell)
{
    // In twips: four pixels in from the right edge and two pixels down.
    return QPointF(cell.Width() - 60, 30);
}

void press(EveryDay& cell, QPointF at, qint16 button = 1)
{
    cell.mousePress(button, 0, float(at.x()), float(at.y()));
    cell.mouseRelease(button, 0, float(at.x()), float(at.y()));
}

QPointF boxCentre(const EveryDay& cell, int box)
{
    // QRectF keeps half units that the centre of a QRect would round off. Boxes are numbered from
    // 1, and the box must exist.
    return QRectF(cell.box(box)->rect()).center();
}

// The bound is for a busy machine: what is awaited comes at once on a quiet one.
bool waitFor(const std::function<bool()>& done)
{
    // Runs the event loop in slices of up to 20 ms until the condition holds or 30 seconds have
    // passed. Timers such as the one behind the jump fire only while events are processed, so a
    // plain sleep would not do.
    const QDeadlineTimer deadline(30000);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Asks once more instead of returning true, so a timeout gives false and something that came
    // in the last slice still counts.
    return done();
}

class MonthWeekTest : public CalendarTest {};

TEST_F(MonthWeekTest, TheMonthShowsItsWholeWeeksWithOtherMonthsDimmed)
{
    // Weeks begin on Monday. February 2010 fills four weeks exactly. 1 August 2010 is a Sunday, so
    // 6 leading days and 31 make 37, which takes six weeks or 42 cells. 1 March 2024 is a Friday:
    // 4 + 31 = 35, five weeks.
    const struct {
        QDate selected;
        QDate first;
        int shown;
        int dimmed; // leading days of the month before
    } cases[] = {
        {QDate(2010, 2, 10), QDate(2010, 2, 1), 28, 0},
        {QDate(2010, 8, 20), QDate(2010, 7, 26), 42, 6},
        {QDate(2024, 3, 5), QDate(2024, 2, 26), 35, 4},
    };
    for (const auto& c : cases) {
        const std::string name = c.selected.toString(Qt::ISODate).toStdString();
        Bound<Monthly> b(c.selected, {});
        Monthly& view = b.view;
        // All 42 cells exist in every month; those after the last needed week are hidden, not
        // removed.
        for (int i = 1; i <= 42; ++i)
            EXPECT_EQ(view.cell(i)->Visible(), i <= c.shown) << name << " cell " << i;
        EXPECT_EQ(view.cell(1)->MyDate, dayNumber(c.first)) << name;
        EXPECT_EQ(view.FirstShownDate(), dayNumber(c.first)) << name;
        EXPECT_EQ(view.LastShownDate(), dayNumber(c.first.addDays(c.shown - 1))) << name;
        for (int i = 1; i <= c.shown; ++i) {
            const EveryDay& cell = *view.cell(i);
            const bool otherMonth = qv::dates::toDate(cell.MyDate).month() != c.selected.month();
            // Days of the month before or after get the grey background, judged against the
            // selected date's month.
            EXPECT_EQ(cell.Color_Background, otherMonth ? 0x00DFDFDFu : 0x00FFFFFFu) << name << " cell " << i;
            EXPECT_EQ(cell.focused(), cell.MyDate == dayNumber(c.selected)) << name << " cell " << i;
            EXPECT_EQ(cell.Style, 0);
        }
        int leading = 0;
        // Counts the cells before the first one of the selected month. The loop ends because that
        // month's days are always among the cells.
        while (qv::dates::toDate(view.cell(leading + 1)->MyDate).month() != c.selected.month())
            ++leading;
        EXPECT_EQ(leading, c.dimmed) << name;
    }
}

TEST_F(MonthWeekTest, TheWeekOfAFridayInEarlyApril)
{
    Bound<Weekly> b(QDate(2010, 4, 2), {});
    Weekly& view = b.view;
    for (int k = 1; k <= 7; ++k) {
        const EveryDay& cell = *view.cell(k);
        // 28 March 2010 is a Sunday, so k = 1 gives Monday the 29th and k = 5 gives Friday 2
        // April, the selected date.
        EXPECT_EQ(cell.MyDate, dayNumber(QDate(2010, 3, 28).addDays(k))) << k;
        EXPECT_TRUE(cell.Visible()) << k;
        EXPECT_EQ(cell.Style, 1);
        // A week is dimmed by month just as a month sheet is: 29, 30 and 31 March are grey beside
        // a selected day in April.
        EXPECT_EQ(cell.Color_Background, k <= 3 ? 0x00DFDFDFu : 0x00FFFFFFu) << k;
        EXPECT_EQ(cell.focused(), k == 5) << k;
    }
    EXPECT_EQ(view.Lbl_MyDate().caption, QStringLiteral("Mar 29 - Apr 4"));
    EXPECT_EQ(view.DTP_Mydate()->date(), QDate(2010, 4, 2));
}

TEST_F(MonthWeekTest, CellsAndLabelsStandUnderTheHeaderAndATooNarrowViewKeepsThem)
{
    // 9000 x 6000 twips with the two-pixel frame: grid width 8820, columns of 1470, X0 90.
    Bound<Monthly> b(QDate(2024, 3, 5), {}, QSize(9000, 6000));
    Monthly& view = b.view;
    const QRect first = view.cell(1)->rect();
    EXPECT_EQ(first.left(), 90);
    // A cell is one pixel wider than its column, 1470 + 15, so neighbours overlap by a pixel and
    // share their border line. Rows overlap in the same way.
    EXPECT_EQ(first.width(), 1485);
    EXPECT_EQ(view.cell(2)->rect().left(), 90 + 1470);
    const QRect saturday = view.cell(6)->rect();
    const QRect sunday = view.cell(7)->rect();
    // Saturday and Sunday share the sixth column, Sunday below. Each takes half the row and they
    // overlap by one pixel, hence (height - 15) / 2 between their tops.
    EXPECT_EQ(sunday.left(), saturday.left());
    EXPECT_EQ(sunday.top() - saturday.top(), (first.height() - 15) / 2);
    EXPECT_EQ(view.cell(8)->rect().top(), first.top() + first.height() - 15);
    // The rows fill the height left under the weekday labels, to whole pixels.
    const QRect lastRow = view.cell(29)->rect();
    EXPECT_LE(lastRow.bottom(), 6000);
    // Rounding to whole pixels may cost each row a little. The limit allows two pixels for each of
    // five rows, 150 twips, and 200 more, so the last row has to end below 5650.
    EXPECT_GT(lastRow.bottom(), 6000 - 5 * 2 * 15 - 200);
    for (int i = 1; i <= 6; ++i) {
        const CalendarLabel& label = view.Lbl_Week(i);
        EXPECT_TRUE(label.visible);
        // There are six labels for seven days, because the weekend has one column. Each is centred
        // over its column to within a pixel: the first at 90 + 735 = 825.
        EXPECT_NEAR(label.rect.center().x(), 90 + (i - 0.5) * 1470, 15) << i;
        EXPECT_LT(label.rect.bottom(), first.top());
        // The widget's geometry is in pixels and the label's in twips, so one has to be converted
        // before they are compared.
        EXPECT_GT(label.rect.top(), kMonthWeekScale.toTwipsY(view.Cbo_UsersList()->geometry().bottom()));
    }
    EXPECT_EQ(view.Lbl_Caption().rect.top(), 90);
    EXPECT_EQ(view.Cbo_UsersList()->x() * 15, 180);

    // Too narrow: the cells get the new month's days but stay where they were.
    view.resize(kMonthWeekScale.toPixels(QSize(1650, 6000))); // grid width 1440
    view.loadProperties({{QStringLiteral("MyDate"), QDateTime(QDate(2010, 8, 20), QTime())}});
    EXPECT_EQ(view.cell(1)->MyDate, dayNumber(QDate(2010, 7, 26)));
    EXPECT_EQ(view.cell(1)->rect(), first);
    // August 2010 takes 42 cells where March 2024 took 35. Dates and visibility follow the new
    // month even when the places are not worked out again.
    EXPECT_TRUE(view.cell(42)->Visible());
}

TEST_F(MonthWeekTest, ListModeHeaderAndGridPlaces)
{
    Bound<Weekly> b(QDate(2024, 3, 5), {}, QSize(6000, 4000));
    Weekly& view = b.view;
    view.switchMode();
    ASSERT_FALSE(view.inCalendarMode());
    (void)view.RedrawGrid();
    EXPECT_EQ(view.Cmd_ToDay()->x() * 15, 5460);
    // Widget positions are pixels, so they are multiplied by 15 to compare in twips. The row reads
    // from the left: user list at 180, date picker at 3825, Today button at 5460.
    EXPECT_EQ(view.DTP_Mydate()->x() * 15, 3825);
    EXPECT_EQ(view.Cbo_UsersList()->x() * 15, 180);
    const QRect grid = view.Grid1()->geometry();
    // The view is not shown by Bound, and isVisible would be false for any child of a hidden
    // parent. isVisibleTo asks whether the grid would appear together with its view.
    EXPECT_TRUE(view.Grid1()->isVisibleTo(&view));
    EXPECT_EQ(grid.left() * 15, 30);
    // Two pixels stay free on either side: 6000 - 2 * 30 = 5940.
    EXPECT_EQ(grid.width() * 15, 5940);
    // Under the second header row: the grid's caption strip is not covered by the user list, the
    // date picker or the Today button.
    for (const QWidget* row : {static_cast<QWidget*>(view.Cbo_UsersList()), static_cast<QWidget*>(view.DTP_Mydate()),
                               static_cast<QWidget*>(view.Cmd_ToDay())})
        EXPECT_GE(grid.top(), row->geometry().bottom() + 1) << row->objectName().toStdString();
    // 4000 twips is not a whole number of pixels, so the bottom edge may be off by one.
    EXPECT_NEAR(grid.bottom() * 15, 4000 - 90, 15);
    for (int k = 1; k <= 7; ++k)
        EXPECT_FALSE(view.cell(k)->Visible()) << k;
    EXPECT_EQ(view.Grid1()->Color_Title(), view.Color_Title());

    // A view too small for a grid gets an empty one and no error box.
    view.resize(2, 2);
    (void)view.RedrawGrid();
    EXPECT_EQ(view.Grid1()->height(), 0);
    EXPECT_TRUE(shownBoxes().isEmpty());
}

TEST_F(MonthWeekTest, ActionAndSyncPositionTheDataSourceOnTheSelectedDate)
{
    const QDate d(2024, 3, 5);
    // With the rows in date order, the first row on the date wins, otherwise the last row before
    // it. When every row is later the position stays as it was, so the third case starts and ends
    // on 2; with no rows it is 0.
    const struct {
        const char* name;
        QList<QDate> rows;
        qint32 start;
        qint32 expected;
    } cases[] = {
        {"no rows", {}, 0, 0},
        {"all rows before", {d.addDays(-3), d.addDays(-2), d.addDays(-1)}, 1, 3},
        {"first row later", {d.addDays(1), d.addDays(2)}, 2, 2},
        {"several on the date", {d.addDays(-1), d, d, d.addDays(3)}, 4, 2},
        {"none on the date", {d.addDays(-1), d.addDays(2)}, 2, 1},
    };
    for (const auto& c : cases) {
        for (const bool sync : {false, true}) {
            QList<fx::Appointment> rows;
            for (const QDate& day : c.rows)
                rows << at(day, 9, "Row");
            // A fresh view and data source for each combination, so the position left by Action
            // cannot help SyncCurrentDay to pass.
            Bound<Monthly> b(d, rows);
            if (c.start > 0)
                b.data.source()->setAbsolutePosition(c.start);
            {
                // Puts a wrong date in the picker with its signals blocked; otherwise the view
                // could take it for the user's choice and select the year 2000.
                const QSignalBlocker quiet(b.view.DTP_Mydate());
                b.view.DTP_Mydate()->setDate(QDate(2000, 1, 1));
            }
            if (sync)
                b.view.SyncCurrentDay();
            else
                b.view.Action();
            EXPECT_EQ(b.data.source()->AbsolutePosition(), c.expected) << c.name << (sync ? " sync" : " action");
            // Action must bring the picker back to the selected date. For SyncCurrentDay nothing
            // is claimed about the picker.
            if (!sync) {
                EXPECT_EQ(b.view.DTP_Mydate()->date(), d) << c.name;
            }
        }
    }
}

TEST_F(MonthWeekTest, ActionWithoutADataSourceIsReported)
{
    Monthly view;
    // With no data source bound the call must end in one message box whose text begins with the
    // name of the routine, and not in a crash.
    view.Action();
    ASSERT_EQ(shownBoxes().size(), 1);
    EXPECT_TRUE(shownBoxes().first().startsWith(QStringLiteral("Error|Action\nError91"))) << shownBoxes().first().toStdString();
}

TEST_F(MonthWeekTest, TheMonthTellsTheHostWhetherTheNewDateIsShown)
{
    Bound<Monthly> b(QDate(2024, 3, 5), {});
    Monthly& view = b.view;
    EveryDay& twelfth = *b.cellOf(QDate(2024, 3, 12));
    press(twelfth, emptyPart(twelfth));
    // 12 March is already on the sheet, so the argument is False. 1 May, further down, lies
    // outside 26 February to 31 March and gives True.
    EXPECT_EQ(b.log.take(), QStringList{QStringLiteral("DateChange(False)")});
    EXPECT_EQ(view.CalendarDate(), dayNumber(QDate(2024, 3, 12)));
    EXPECT_TRUE(twelfth.focused());
    EXPECT_FALSE(b.cellOf(QDate(2024, 3, 5))->focused());

    // The same date again: no save, no event.
    view.GoToDate(dayNumber(QDate(2024, 3, 12)));
    EXPECT_TRUE(b.log.take().isEmpty());

    view.setCalendarDate(dayNumber(QDate(2024, 5, 1)));
    EXPECT_EQ(b.log.take(), QStringList{QStringLiteral("DateChange(True)")});
    EXPECT_EQ(view.Lbl_MyDate().caption, QStringLiteral("May 2024"));
    EXPECT_EQ(view.DTP_Mydate()->date(), QDate(2024, 5, 1));

    // A GoToDate started while one runs is ignored.
    b.log.onDateChange = [&view] { view.setCalendarDate(dayNumber(QDate(2030, 1, 1))); };
    view.GoToDate(dayNumber(QDate(2024, 6, 1)));
    EXPECT_EQ(b.log.take(), QStringList{QStringLiteral("DateChange(True)")});
    EXPECT_EQ(view.CalendarDate(), dayNumber(QDate(2024, 6, 1)));
    // The handler has to go before the next change of date, or it would run again there.
    b.log.onDateChange = nullptr;

    // In list mode every change tells the host to read again.
    view.switchMode();
    EXPECT_EQ(b.log.take(), QStringList{QStringLiteral("CmdSwitch Grid")});
    view.GoToDate(dayNumber(QDate(2024, 6, 2)));
    // 2 June is in the month already selected, and in calendar mode that would have been False.
    EXPECT_EQ(b.log.take(), QStringList{QStringLiteral("DateChange(True)")});
}

TEST_F(MonthWeekTest, TheWeekFollowsTheFocusWithoutEventsInsideItsWeek)
{
    Bound<Weekly> b(QDate(2024, 3, 5), {});
    Weekly& view = b.view;
    // 5 March 2024 is a Tuesday, so the week runs from Monday the 4th; cell 4 is Thursday the 7th
    // and cell 2 the day selected at the start.
    EveryDay& thursday = *view.cell(4);
    press(thursday, emptyPart(thursday));
    // The selected date moves but the host is told nothing, because the week's rows are the same.
    // The next step leaves the week and does raise an event.
    EXPECT_TRUE(b.log.take().isEmpty());
    EXPECT_EQ(view.CalendarDate(), dayNumber(QDate(2024, 3, 7)));
    EXPECT_TRUE(thursday.focused());
    EXPECT_FALSE(view.cell(2)->focused());

    view.GoToDate(dayNumber(QDate(2024, 3, 20)));
    EXPECT_EQ(b.log.take(), QStringList{QStringLiteral("DateChange()")});
    EXPECT_EQ(view.Lbl_MyDate().caption, QStringLiteral("Mar 18 - Mar 24"));
}

TEST_F(MonthWeekTest, ADoubleClickOnAnEmptyPartJumpsToTheDayAfterTheClick)
{
    {
        Bound<Monthly> b(QDate(2024, 3, 5), {at(QDate(2024, 3, 5), 9, "Review")});
        EveryDay& cell = *b.cellOf(QDate(2024, 3, 8));
        const QPointF empty = emptyPart(cell);
        cell.doubleClick(float(empty.x()), float(empty.y()));
        EXPECT_TRUE(b.log.events.isEmpty()) << "the jump waits until the click is handled";
        EXPECT_EQ(b.view.cellCount(), 42);
        ASSERT_TRUE(waitFor([&b] { return !b.log.events.isEmpty(); }));
        // The double click was on 8 March, yet the jump names the 5th: doubleClick is sent here
        // without the press that would have selected the clicked day, and the jump takes the
        // selected date.
        EXPECT_EQ(b.log.take(), QStringList{QStringLiteral("Jump Calendar 2024-03-05")});
        // The cells no longer exist at this point, so the reference taken above must not be used
        // any more.
        EXPECT_EQ(b.view.cellCount(), 0) << "the month view tears itself down first";
        EXPECT_EQ(b.view.CalendarRecordset(), nullptr);
    }
    {
        Bound<Weekly> b(QDate(2024, 3, 5), {at(QDate(2024, 3, 5), 9, "Review")});
        EveryDay& cell = *b.view.cell(2);
        const QPointF empty = emptyPart(cell);
        cell.doubleClick(float(empty.x()), float(empty.y()));
        EXPECT_TRUE(b.log.events.isEmpty());
        ASSERT_TRUE(waitFor([&b] { return !b.log.events.isEmpty(); }));
        EXPECT_EQ(b.log.take(), QStringList{QStringLiteral("Jump Calendar 2024-03-05")});
        EXPECT_EQ(b.view.cellCount(), 7) << "the week view's tick only raises the jump";

        // A double click on an appointment opens it instead.
        press(cell, boxCentre(cell, 1));
        // Drops the events of the press that selected the box, leaving the double click's own for
        // the next check.
        b.log.take();
        cell.doubleClick(float(boxCentre(cell, 1).x()), float(boxCentre(cell, 1).y()));
        EXPECT_EQ(b.log.take(), QStringList{QStringLiteral("ModifyRecord")});
        // An idle timer shows that no jump was left waiting behind the opened appointment.
        EXPECT_FALSE(b.view.Tmr_Jump()->isActive());
    }
}

TEST_F(MonthWeekTest, TheRightButtonOffersModifyAndDeleteOnlyOnAnAppointment)
{
    Bound<Monthly> b(QDate(2024, 3, 5), {at(QDate(2024, 3, 5), 9, "Review")});
    EveryDay& cell = *b.cellOf(QDate(2024, 3, 5));
    ASSERT_EQ(cell.boxCount(), 1);
    QMenu* menu = b.view.mnu_Menu();
    const auto enabled = [menu](const char* name) {
        // Actions are looked up by object name and used unchecked, so renaming one of them breaks
        // this helper.
        return menu->findChild<QAction*>(QString::fromLatin1(name))->isEnabled();
    };
    // Button 2 is the right button. The press selects the box before the menu is prepared, which
    // is why modify and delete are enabled.
    press(cell, boxCentre(cell, 1), 2);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_TRUE(enabled("Mnu_Modify"));
    EXPECT_TRUE(enabled("Mnu_Delete"));
    EXPECT_TRUE(enabled("Mnu_Addappointment"));
    // Closed before the second press, so that the menu is opened again and its actions are set for
    // the other day.
    menu->hide();

    EveryDay& other = *b.cellOf(QDate(2024, 3, 6));
    press(other, emptyPart(other), 2);
    EXPECT_FALSE(enabled("Mnu_Modify"));
    EXPECT_FALSE(enabled("Mnu_Delete"));
    EXPECT_TRUE(enabled("Mnu_GoToToday"));
    EXPECT_EQ(b.view.CalendarDate(), dayNumber(QDate(2024, 3, 6))) << "the menu acts on the clicked day";
    menu->hide();
}

TEST_F(MonthWeekTest, DraggingAnAppointmentToAnotherDaySavesItsNewDate)
{
    Bound<Monthly> b(QDate(2024, 3, 3), {at(QDate(2024, 3, 3), 9, "Review")});
    EveryDay& from = *b.cellOf(QDate(2024, 3, 3));
    EveryDay& to = *b.cellOf(QDate(2024, 3, 5));
    ASSERT_EQ(from.boxCount(), 1);
    RecordingDragPort port;
    QStringList modesDuringDrag;
    // Runs while the source cell is still inside its mouseMove, as a real drag would. At that
    // moment all cells have to take drops, and the numbers of those that do not are collected for
    // the message below.
    port.whileDragging = [&](const QMimeData& data) {
        for (int i = 1; i <= b.view.cellCount(); ++i) {
            if (b.view.cell(i)->OleDropMode() != 1)
                modesDuringDrag << QString::number(i);
        }
        // A failed ASSERT here leaves the lambda, not the test; the drop is then skipped and the
        // check of the writes fails as well.
        ASSERT_TRUE(to.dragEnter(&data));
        to.drop(&data);
    };
    from.setDragPort(&port);
    const QPointF start = boxCentre(from, 1);
    from.mousePress(1, 0, float(start.x()), float(start.y()));
    // 300 twips is 20 pixels, well past the movement that starts a drag.
    from.mouseMove(1, 0, float(start.x()) + 300, float(start.y()));
    ASSERT_EQ(port.drags, 1);
    EXPECT_TRUE(modesDuringDrag.isEmpty()) << "cells not accepting drops: " << modesDuringDrag.join(' ').toStdString();
    for (int i = 1; i <= b.view.cellCount(); ++i)
        EXPECT_EQ(b.view.cell(i)->OleDropMode(), 0) << i;
    // One write with one column, the date of the target cell.
    EXPECT_EQ(b.data.writes, QStringList{QStringLiteral("save row 1: F_ACTESDATE=2024-03-05 00:00:00")});
}

TEST_F(MonthWeekTest, StatusOfTheCommandWordsInEachMode)
{
    Monthly unbound;
    // A view without a data source answers 2 for these words, as a single cell does.
    for (const char* word : {"Refresh", "Add New Record", "Copy", "New Query"})
        EXPECT_EQ(unbound.GetControlStatus(QString::fromLatin1(word)), 2) << word;

    Bound<Monthly> b(QDate(2024, 3, 5), {at(QDate(2024, 3, 5), 9, "Review")});
    Monthly& view = b.view;
    // In list mode the query and sort words are never offered; the others are the grid's.
    const struct {
        const char* word;
        qint32 calendar;
        bool queryWord;
    } cases[] = {
        {"Refresh", 1, false},
        {"Add New Record", 1, false},
        {"Modify Record", 0, false},
        {"Sort Order", 0, true},
        {"New Query", 0, true},
        {"Refine Query", 0, true},
        {"Execute Query", 0, true},
        {"Sort Ascending", 0, true},
        {"Sort Descending", 0, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(view.GetControlStatus(QString::fromLatin1(c.word)), c.calendar) << c.word << " calendar";
    view.switchMode();
    for (const auto& c : cases) {
        const QString word = QString::fromLatin1(c.word);
        // The grid is asked directly and the view must give the same answer, so the table needs no
        // list mode values of its own. The query words are the exception and stay at 0.
        const qint32 grid = qint32(view.Grid1()->GetControlStatus(word));
        EXPECT_EQ(view.GetControlStatus(word), c.queryWord ? 0 : grid) << c.word << " list";
    }

    // A data source that holds no data has nothing to refresh.
    view.switchMode();
    b.data.source()->setEditStatus(qv::datasource::Enum_EditStatus::E_Nothing);
    EXPECT_EQ(view.GetControlStatus(QStringLiteral("Refresh")), 0);
}

TEST_F(MonthWeekTest, CalendarModeCommands)
{
    Bound<Monthly> b(QDate(2024, 3, 5), {at(QDate(2024, 3, 5), 9, "Review"), at(QDate(2024, 3, 6), 9, "Call")});
    Monthly& view = b.view;
    auto& rs = *b.data.source();

    // Nothing selected on the day: modify and delete do nothing.
    EXPECT_FALSE(view.ControlCommand(QStringLiteral("Modify Record")));
    EXPECT_FALSE(view.ControlCommand(QStringLiteral("Delete Record")));
    EXPECT_TRUE(b.log.take().isEmpty());
    EXPECT_EQ(rs.Rows(), 2);

    EXPECT_FALSE(view.ControlCommand(QStringLiteral("Add New Record")));
    EXPECT_EQ(b.log.take(), QStringList{QStringLiteral("NewRecord")});
    ASSERT_EQ(rs.Rows(), 3);
    // The new row starts on the selected day, so it shows up in that day's cell when the view is
    // next drawn.
    EXPECT_EQ(rs.Item(QString::fromLatin1(fx::kStartDate))->GetValue(0).toDate().valueOr(0),
              dayNumber(QDate(2024, 3, 5)));

    // The new row cannot be saved, so no second row is added: the host hears nothing.
    b.data.saveAnswer = Enum_EditRecord::E_Defeat;
    EXPECT_FALSE(view.ControlCommand(QStringLiteral("Add New Record")));
    EXPECT_TRUE(b.log.take().isEmpty());
    EXPECT_EQ(rs.Rows(), 3);
    b.data.saveAnswer = Enum_EditRecord::E_Succeed;
    (void)rs.UpdateRecord();

    // Adding switched off: refused, no event.
    rs.EditAddNew = false;
    EXPECT_FALSE(view.ControlCommand(QStringLiteral("Add New Record")));
    EXPECT_TRUE(b.log.take().isEmpty());
    // Switched on again so that the refusal does not reach into the steps below.
    rs.EditAddNew = true;

    // A selected appointment is opened for the host, and deleted at once.
    view.Action();
    EveryDay& fifth = *b.cellOf(QDate(2024, 3, 5));
    ASSERT_EQ(fifth.boxCount(), 2); // the review and the row added above
    press(fifth, boxCentre(fifth, 1));
    b.log.take();
    EXPECT_FALSE(view.ControlCommand(QStringLiteral("Modify Record")));
    EXPECT_EQ(b.log.take(), QStringList{QStringLiteral("ModifyRecord")});
    // The data source is moved to the selected box's row before the host hears ModifyRecord, so
    // the host can simply open the current row.
    EXPECT_EQ(rs.AbsolutePosition(), fifth.AbsolutePosition);
    b.data.writes.clear();
    EXPECT_FALSE(view.ControlCommand(QStringLiteral("Delete Record")));
    EXPECT_EQ(rs.Rows(), 2);
    EXPECT_EQ(b.data.writes.size(), 1);

    // When the data source refuses the move (the current row's change cannot be saved), the host
    // is not asked to open the wrong appointment and nothing is deleted.
    view.Action(); // draws the cells anew
    EveryDay& redrawn = *b.cellOf(QDate(2024, 3, 5));
    ASSERT_EQ(redrawn.boxCount(), 1);
    press(redrawn, boxCentre(redrawn, 1));
    // Kept in a local because the row number is needed after commands that might change the cell.
    const qint32 review = redrawn.AbsolutePosition;
    // Two rows are left, so this picks the one that is not selected. The command then has to leave
    // a row with a pending change, which fails under the answer set below.
    rs.setAbsolutePosition(review == 1 ? 2 : 1);
    ASSERT_FALSE(rs.Modify(QString::fromLatin1(fx::kDescription), fx::text("Changed")));
    b.data.saveAnswer = Enum_EditRecord::E_Defeat;
    b.log.take();
    EXPECT_FALSE(view.ControlCommand(QStringLiteral("Modify Record")));
    EXPECT_FALSE(view.ControlCommand(QStringLiteral("Delete Record")));
    EXPECT_TRUE(b.log.take().isEmpty());
    EXPECT_NE(rs.AbsolutePosition(), review);
    EXPECT_EQ(rs.Rows(), 2);
    // Lets the pending change be saved now, so that it cannot hold up the Refresh further down.
    b.data.saveAnswer = Enum_EditRecord::E_Succeed;
    (void)rs.UpdateRecord();

    // Any other word goes to the current day's cell.
    EXPECT_TRUE(view.ControlCommand(QStringLiteral("Bogus")));
    EXPECT_EQ(shownBoxes(), QStringList{QStringLiteral("ControlCommand|不支持Bogus方法！")});

    // Refresh saves, then asks the data source to read again.
    EXPECT_FALSE(view.ControlCommand(QStringLiteral("Refresh")));
    view.Teardown();
    // After the teardown there is no cell to pass an unknown word to, so it is dropped with false.
    // "Refresh" answers true, its sign that it could not be carried out.
    EXPECT_FALSE(view.ControlCommand(QStringLiteral("Bogus")));
    EXPECT_TRUE(view.ControlCommand(QStringLiteral("Refresh"))) << "nothing to refresh without a data source";
}

TEST_F(MonthWeekTest, TheSwitchTogglesTheModeAndBindsTheGridOnlyInListMode)
{
    Monthly unbound;
    unbound.Cmd_Switch()->click();
    EXPECT_TRUE(unbound.inCalendarMode()) << "without a data source the switch does nothing";

    Bound<Weekly> b(QDate(2024, 3, 5), {at(QDate(2024, 3, 5), 9, "Review")});
    Weekly& view = b.view;
    view.Cmd_Switch()->click();
    EXPECT_EQ(view.switchTag(), QStringLiteral("Grid"));
    // The same data source object must reach the grid, hence the comparison of pointers. Back in
    // calendar mode the grid is expected to hold none.
    EXPECT_EQ(view.Grid1()->GridRecordset(), b.data.source().get());
    view.Cmd_Switch()->click();
    EXPECT_EQ(view.switchTag(), QStringLiteral("EveryDay"));
    EXPECT_EQ(view.Grid1()->GridRecordset(), nullptr);
    EXPECT_EQ(b.log.take(), (QStringList{QStringLiteral("CmdSwitch Grid"), QStringLiteral("CmdSwitch EveryDay")}));

    // The grid follows a newly bound data source and lets go of it at teardown, so it never holds one
    // its host has released.
    view.Cmd_Switch()->click();
    b.log.take();
    fx::CalendarFixture other;
    view.setCalendarRecordset(other.source());
    EXPECT_EQ(view.Grid1()->GridRecordset(), other.source().get());
    // The first data source has to be bound again before the test ends: "other" is declared later
    // than the view's holder and is destroyed before it.
    view.setCalendarRecordset(b.data.source());
    view.Cmd_Switch()->click();
    b.log.take();
    EXPECT_EQ(view.Grid1()->GridRecordset(), nullptr);

    // A pending change the owner refuses to save keeps the mode.
    view.Cmd_Switch()->click();
    b.log.take();
    ASSERT_FALSE(b.data.source()->Modify(QString::fromLatin1(fx::kDescription), fx::text("Changed"), 1));
    b.data.saveAnswer = Enum_EditRecord::E_Defeat;
    // Switching saves the current row first. As the save is refused, the mode stays and the host
    // gets no CmdSwitch.
    view.Cmd_Switch()->click();
    EXPECT_EQ(view.switchTag(), QStringLiteral("Grid"));
    EXPECT_TRUE(b.log.take().isEmpty());
}

TEST_F(MonthWeekTest, InListModeTheViewFollowsTheCurrentRowAndPassesTheGridsEventsOn)
{
    Bound<Monthly> b(QDate(2024, 3, 5), {at(QDate(2024, 3, 5), 9, "Review"), at(QDate(2024, 4, 9), 9, "Call")});
    Monthly& view = b.view;
    b.data.source()->setAbsolutePosition(2);
    EXPECT_EQ(view.CalendarDate(), dayNumber(QDate(2024, 3, 5))) << "calendar mode does not follow";
    // Returns to row 1, so that going to row 2 in list mode is a real change of row and can raise
    // the event.
    b.data.source()->setAbsolutePosition(1);
    view.switchMode();
    b.log.take();
    b.data.source()->setAbsolutePosition(2);
    // Moving to the row of 9 April takes the selected date along, with the same DateChange as a
    // date chosen by the user.
    EXPECT_EQ(view.CalendarDate(), dayNumber(QDate(2024, 4, 9)));
    EXPECT_EQ(b.log.take(), QStringList{QStringLiteral("DateChange(True)")});

    qv::controls::Rect rect;
    // Calls the listener the way the grid would. The rectangle is passed by reference, so the 7
    // written by the host's handler must come back through the view; the cancel flag below works
    // alike.
    view.gridEvents().Button(QStringLiteral("F_ACTNAME"), rect);
    EXPECT_EQ(rect.Left, 7) << "the host's answer reaches the grid";
    bool cancel = false;
    view.gridEvents().Jump(QStringLiteral("F_ACTNAME"), qv::Variant::fromDate(dayNumber(QDate(2024, 1, 2))), cancel);
    EXPECT_TRUE(cancel);
    EXPECT_EQ(b.log.take(), (QStringList{QStringLiteral("Button F_ACTNAME"), QStringLiteral("Jump F_ACTNAME 2024-01-02")}));
}

TEST_F(MonthWeekTest, TheBodyFontReachesTheGridsEditorsAtOnceAndItsCellsInListMode)
{
    Bound<Monthly> b(QDate(2024, 3, 5), {});
    Monthly& view = b.view;
    view.setFontName(QStringLiteral("Arial"));
    view.setFontSize(11);
    EXPECT_EQ(view.Grid1()->PopFormFontName(), QStringLiteral("Arial"));
    EXPECT_EQ(view.Grid1()->PopFormFontSize(), 11.0f);
    // In calendar mode the grid's own font is left alone for now. It changes once the view is in
    // list mode and Action has run.
    EXPECT_NE(view.Grid1()->FontName(), QStringLiteral("Arial"));
    view.switchMode();
    view.Action();
    EXPECT_EQ(view.Grid1()->FontName(), QStringLiteral("Arial"));
    EXPECT_EQ(view.Grid1()->FontSize(), 11.0f);

    view.Teardown();
    // The teardown happens in list mode, with the grid still bound, so it is the teardown itself
    // that has to release the data source.
    EXPECT_EQ(view.Grid1()->GridRecordset(), nullptr);
}

TEST_F(MonthWeekTest, InitDisplaySelectsAUserQuietlyAndDraws)
{
    Bound<Weekly> b(QDate(2024, 3, 5), {});
    b.view.AddUsersList(QStringLiteral("ann"));
    b.view.AddUsersList(QStringLiteral("bob"));
    b.view.InitDisplay(1);
    EXPECT_EQ(b.view.Cbo_UsersList()->currentIndex(), 1);
    // Index 5 is beyond a list of two users and leaves the selection at 1.
    b.view.InitDisplay(5);
    EXPECT_EQ(b.view.Cbo_UsersList()->currentIndex(), 1);
    // InitDisplay picks the user without telling the host, whereas SetListIndex below raises
    // ListClick with the name and the index.
    EXPECT_TRUE(b.log.events.isEmpty());
    b.view.SetListIndex(0);
    EXPECT_EQ(b.log.take(), QStringList{QStringLiteral("ListClick ann 0")});
}

} // namespace
} // namespace qv::calendar
