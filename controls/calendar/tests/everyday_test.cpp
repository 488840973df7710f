// The day cell over an in-memory calendar data source: which rows become boxes and how they are
// filled, scrolling, rows that cannot be read, the cell's events, drops that move an appointment,
// and the commands and status words.
#include "calendartest.h"
#include "everyday.h"

#include "calendarfixture.h"
#include "clsfields.h"
#include "datevalue.h"

#include <QFontMetrics>
#include <QtMath>

namespace qv::calendar {
namespace {

using testing::CalendarTest;
using testing::CellLog;
using testing::RecordingDragPort;
using qv::datasource::Enum_EditRecord;
namespace fx = qv::calendar::fixture;
using fx::dayNumber;

// Builds a row from a date, a description and a start time that falls back to 09:00. The other
// columns keep the defaults of fx::Appointment, so a test sets names, alarm or repeat itself where
// they matter.
fx::Appointment appointment(qv::Variant date, const char* description, qv::Variant time = fx::time(9, 0))
{
    fx::Appointment a;
    a.startDate = std::move(date);
    a.startTime = std::move(time);
    a.description = fx::text(description);
    return a;
}

// Holds a visible cell showing 5 March 2024, bound to an in-memory data source. The cell's events
// go to a log and its drags to a recording port, so a test loads rows, acts on the cell and then
// compares boxes, events or writes.
class EveryDayTest : public CalendarTest {
protected:
    EveryDayTest()
    {
        fx::nameColumns(cell);
        cell.CalendarRecordset = data.source();
        cell.MyDate = dayNumber(2024, 3, 5);
        // Sizes are in twips, 15 to a pixel. heightFor(2) adds 2 * 285 = 570 for the boxes and 100
        // spare; the spare is less than one more pitch of 285, so a third row has to be scrolled
        // to.
        cell.Move(0, 0, 2000, heightFor(2));
        cell.setVisible(true);
        cell.setDragPort(&drags);
    }

    // A height that fits exactly n boxes of the template's pitch.
    int heightFor(int n) const { return qCeil(3 * 15 + cell.bandHeight()) + n * 285 + 100; }

    // Gives the data source row behind each box, from top to bottom. Comparing the whole list
    // checks the choice of rows and their order at once.
    QList<qint32> shownRows() const
    {
        QList<qint32> rows;
        for (int i = 1; i <= cell.boxCount(); ++i)
            rows << cell.box(i)->AbsolutePosition;
        return rows;
    }

    // Presses and releases the left button at the middle of box i.
    void clickBox(int i, qint16 button = 1)
    {
        // The point is worked out before the press and used again for the release, so both land on
        // the same spot even if the press redraws the cell.
        const QPoint at = cell.box(i)->rect().center();
        cell.mousePress(button, 0, at.x(), at.y());
        cell.mouseRelease(button, 0, at.x(), at.y());
    }

    fx::CalendarFixture data;
    CellLog view;
    RecordingDragPort drags;
    // Declared last because members are destroyed in reverse order: the cell goes first, while the
    // data source, the event log and the drag port it was given still exist.
    EveryDay cell{1, &view};
};

TEST_F(EveryDayTest, PicksTheDaysRowsInOrderAndFillsTheBoxes)
{
    // The date carries a time of day as well. The row must still count as 5 March, so the day is
    // matched without regard to the hour.
    fx::Appointment withNames = appointment(fx::dayAt(2024, 3, 5, 16, 30), "Call", fx::time(16, 30));
    withNames.firstName = fx::text("A");
    withNames.lastName = fx::text("B");
    withNames.alarm = qv::Variant::fromBoolean(true);
    fx::Appointment lastNameOnly = appointment(fx::day(2024, 3, 5), "Visit");
    // A null first name must leave neither a gap nor a leading space: the contact is expected to
    // be just "B".
    lastNameOnly.firstName = qv::Variant::null();
    lastNameOnly.lastName = fx::text("B");
    lastNameOnly.repeat = qv::Variant::fromBoolean(true);
    data.load({appointment(fx::day(2024, 3, 4), "Other day"), withNames, appointment(fx::day(2024, 3, 6), "Next day"),
               lastNameOnly});
    cell.Move(0, 0, 2000, heightFor(3));
    // False means the redraw went through. Where the result is cast to void, the test judges the
    // redraw by its boxes and reports instead.
    EXPECT_FALSE(cell.InitDisplay());

    // Rows 1 and 3 fall on 4 and 6 March and are skipped. The boxes keep the row numbers of the
    // data source, 2 and 4, and are not renumbered 1 and 2.
    EXPECT_EQ(shownRows(), (QList<qint32>{2, 4}));
    const Element& first = *cell.box(1);
    EXPECT_EQ(first.Contact, fx::text("A B")) << "the names apart";
    EXPECT_TRUE(first.Alarm);
    EXPECT_FALSE(first.Repeat);
    EXPECT_EQ(first.StartTime, fx::time(16, 30));
    EXPECT_EQ(first.Description, fx::text("Call"));
    EXPECT_FALSE(first.Locked);
    // The first box stands one pixel from the left edge and two pixels below the header band. Its
    // width leaves one pixel free on either side: 2000 - 30 = 1970.
    EXPECT_EQ(first.rect().topLeft(), QPoint(15, qRound(2 * 15 + cell.bandHeight())));
    EXPECT_EQ(first.Width(), 2000 - 30);
    EXPECT_TRUE(first.Visible());
    const Element& second = *cell.box(2);
    EXPECT_EQ(second.Contact, fx::text("B"));
    EXPECT_TRUE(second.Repeat);
    EXPECT_EQ(second.Top(), first.Top() + 285);
    // Two rows in a cell with space for three leave nothing hidden in either direction, so neither
    // arrow exists.
    EXPECT_FALSE(cell.upArrow());
    EXPECT_FALSE(cell.downArrow());
}

// What a cell shows for an appointment: the time, a space and the description's first line once,
// the description alone without a time, and a long one cut with an ellipsis inside the cell.
TEST_F(EveryDayTest, TheTextACellGivesForAnAppointment)
{
    const QString longer = QStringLiteral("Visit Harbor's office about the new warehouse, its loading bays and the lease");
    // The first description repeats its line after a line break, which would show up if more than
    // the first line were drawn. The second row has a null time, so no "00:00" and no leading
    // space may appear before its text.
    data.load({appointment(fx::day(2024, 3, 5), "Visit Harbor's office\nVisit Harbor's office", fx::time(10, 0)),
               appointment(fx::day(2024, 3, 5), "Visit Harbor's office", qv::Variant::null()),
               appointment(fx::day(2024, 3, 5), longer.toUtf8().constData(), fx::time(11, 30))});
    cell.Move(0, 0, 3600, heightFor(3));
    ASSERT_FALSE(cell.InitDisplay());
    // The loop below asks for boxes 1 to 3 by number, so the test must stop here if one of them
    // was not made.
    ASSERT_EQ(cell.boxCount(), 3);
    QStringList shown;
    for (int i = 1; i <= 3; ++i)
        shown << cell.box(i)->shownText();
    EXPECT_EQ(shown.at(0), QStringLiteral("10:00 Visit Harbor's office"));
    EXPECT_EQ(shown.at(1), QStringLiteral("Visit Harbor's office"));
    const QString cut = shown.at(2);
    EXPECT_TRUE(cut.startsWith(QStringLiteral("11:30 Visit Harbor"))) << cut.toStdString();
    EXPECT_TRUE(cut.endsWith(QChar(0x2026))) << cut.toStdString();
    const Element& last = *cell.box(3);
    const auto& line = last.drawing().texts.last();
    // Font metrics are in pixels and the drawing in twips, hence the factor 15. Where the text
    // starts plus its width has to stay within the box, which proves that the cut was measured and
    // not made at a fixed length.
    EXPECT_LE(line.at.x() + QFontMetrics(last.font()).horizontalAdvance(line.text) * 15, last.Width());
}

TEST_F(EveryDayTest, ScrollsThroughMoreRowsThanFit)
{
    data.load({appointment(fx::day(2024, 3, 5), "One"), appointment(fx::day(2024, 3, 5), "Two"),
               appointment(fx::day(2024, 3, 5), "Three")});
    (void)cell.InitDisplay();
    EXPECT_EQ(shownRows(), (QList<qint32>{1, 2}));
    EXPECT_FALSE(cell.upArrow());
    ASSERT_TRUE(cell.downArrow());
    // The arrow is 165 by 105 twips and keeps one pixel clear of the right and bottom edges. In a
    // cell 2000 wide its left edge is 2000 - 15 - 165 = 1820.
    EXPECT_EQ(cell.downArrow()->rect, QRect(2000 - 15 - 165, cell.Height() - 105 - 15, 165, 105));

    view.take();
    const QPoint down = cell.downArrow()->rect.center();
    cell.mousePress(1, 0, down.x(), down.y());
    cell.mouseRelease(1, 0, down.x(), down.y());
    // A press on an arrow is reported like one on the empty area, with row 0. No DayStatusChange
    // comes, because scrolling selects nothing.
    EXPECT_EQ(view.take(), (QStringList{"focus", "MouseDown 1 0", "Click 0"}));
    // One press scrolls by a single row: rows 1 and 2 become rows 2 and 3. Row 1 is now hidden
    // above, so the up arrow appears, and nothing is left below.
    EXPECT_EQ(cell.firstShownIndex(), 2);
    EXPECT_EQ(shownRows(), (QList<qint32>{2, 3}));
    ASSERT_TRUE(cell.upArrow());
    EXPECT_EQ(cell.upArrow()->rect.top(), qRound(2 * 15 + cell.bandHeight()));
    EXPECT_FALSE(cell.downArrow());

    // Another day keeps the first shown index: its first row stays hidden behind the up arrow.
    cell.MyDate = dayNumber(2024, 3, 6);
    data.load({appointment(fx::day(2024, 3, 6), "Only")});
    (void)cell.InitDisplay();
    // The day has one row while the first shown index is still 2, so that row counts as hidden
    // above. Nothing follows it, and there is no down arrow.
    EXPECT_EQ(cell.boxCount(), 0);
    EXPECT_TRUE(cell.upArrow());
    EXPECT_FALSE(cell.downArrow());
}

TEST_F(EveryDayTest, ACellTooSmallShowsItsHeaderBandOnly)
{
    data.load({appointment(fx::day(2024, 3, 5), "One"), appointment(fx::day(2024, 3, 5), "Two"),
               appointment(fx::day(2024, 3, 5), "Three")});
    (void)cell.InitDisplay();
    ASSERT_TRUE(cell.downArrow());
    // The header counts its drawings. A higher count after the redraw shows that the band was
    // painted although no boxes were made.
    const int headerDrawn = cell.header().count;
    struct Case {
        const char* name;
        int width;
        int height;
    };
    // Both sizes sit on the limit. A width of exactly 18 * 15 = 270 twips already gives no boxes,
    // and int() drops the fraction of the band height so that the second case cannot rise above
    // its limit.
    const Case cases[] = {
        {"narrower than 18 pixels", 18 * 15, 2000},
        {"not taller than the band and 3 pixels", 2000, int(3 * 15 + cell.bandHeight())},
    };
    for (const Case& c : cases) {
        cell.Move(0, 0, c.width, c.height);
        (void)cell.InitDisplay();
        EXPECT_EQ(cell.boxCount(), 0) << c.name;
        EXPECT_GT(cell.header().count, headerDrawn) << c.name;
        EXPECT_TRUE(cell.downArrow()) << c.name; // the arrows are left as they were
    }
}

TEST_F(EveryDayTest, HeaderTextFollowsTheStyleAndTheLanguage)
{
    struct Case {
        const char* name;
        qint32 style;
        qv::text::Language language;
        const char* text;
    };
    // 15 January 2024 is a Monday. Style 0 gives the day number alone, style 1 puts the weekday
    // name and two spaces before it, and both end in a space that keeps the number off the right
    // edge.
    const Case cases[] = {
        {"month view", 0, qv::text::Language::English, "15 "},
        {"week view", 1, qv::text::Language::English, "Monday  15 "},
        {"week view in Chinese", 1, qv::text::Language::Chinese, "星期一  15 "},
    };
    cell.MyDate = dayNumber(2024, 1, 15);
    for (const Case& c : cases) {
        qv::text::setLanguageOverride(c.language);
        cell.Style = c.style;
        // Leaving the focus draws the header again in its unselected colours. It has to come after
        // the language and the style are set, since the text checked below is built from them.
        cell.ExitFocus();
        EXPECT_EQ(cell.header().text, QString::fromUtf8(c.text)) << c.name;
        EXPECT_EQ(cell.header().textColor, 0u) << c.name;
        EXPECT_EQ(cell.header().fillColor, cell.Color_Title) << c.name;
        // The header is aligned to the right: the start of the text plus its measured width,
        // trailing space included, ends exactly at the cell's width.
        EXPECT_EQ(cell.header().textAt.x() + QFontMetrics(cell.font()).horizontalAdvance(cell.header().text) * 15,
                  cell.Width()) << c.name;
    }
    cell.EnterFocus();
    EXPECT_EQ(cell.header().fillColor, cell.Color_Title_Selection);
    EXPECT_EQ(cell.header().textColor, 0xFFFFFFu);
}

TEST_F(EveryDayTest, RowsThatCannotBeReadDoNotStopTheRedraw)
{
    // A null time, alarm or repeat does not cost a row its box, while the null date below does,
    // because such a row belongs to no day.
    fx::Appointment noTime = appointment(fx::day(2024, 3, 5), "No time", qv::Variant::null());
    noTime.alarm = qv::Variant::null();
    noTime.repeat = qv::Variant::null();
    fx::Appointment noDate = appointment(qv::Variant::null(), "No date");
    cell.Move(0, 0, 2000, heightFor(4));
    data.load({noDate, noTime, appointment(fx::day(2024, 3, 5), "Fine")});
    (void)cell.InitDisplay();

    // Row 1 has no date and is passed over without a report. The redraw goes on and makes boxes
    // for rows 2 and 3.
    EXPECT_EQ(shownRows(), (QList<qint32>{2, 3}));
    const Element& first = *cell.box(1);
    EXPECT_TRUE(first.StartTime.isMissing());
    EXPECT_FALSE(first.Alarm);
    EXPECT_FALSE(first.Repeat);
    // With the time missing the box draws a single text, the bare description.
    EXPECT_TRUE(first.drawing().texts.size() == 1 && first.drawing().texts.first().text == QStringLiteral("No time"));
    EXPECT_TRUE(boxes->records().isEmpty());

    // In query mode every row answers its criteria text, which is no date: one report per redraw.
    ASSERT_FALSE(data.source()->NewQuery());
    (void)cell.InitDisplay();
    (void)cell.InitDisplay();
    EXPECT_EQ(cell.boxCount(), 0);
    // Three rows and two redraws give two reports, so a redraw stops reporting after the first row
    // it cannot read. ASSERT protects the first() call below.
    ASSERT_EQ(boxes->records().size(), 2);
    EXPECT_TRUE(shownBoxes().first().startsWith(QStringLiteral("Error|Redraw\nError13"))) << shownBoxes().first().toStdString();
}

TEST_F(EveryDayTest, AColumnTheDataSourceDoesNotHoldEndsTheRedrawWithOneReport)
{
    data.load({appointment(fx::day(2024, 3, 5), "One"), appointment(fx::day(2024, 3, 5), "Two")});
    cell.FieldAlarm = QStringLiteral("F_NOSUCH");
    (void)cell.InitDisplay();
    EXPECT_EQ(cell.boxCount(), 0);
    // The data source names the column it lacks; the cell reports that its redraw ended.
    QStringList titles;
    // Takes the first line of each report, which names the routine it came from. Counting the
    // titles rather than the reports leaves room for those of the data source, and with two rows
    // loaded one "Redraw" shows that the cell did not report per row.
    for (const auto& record : boxes->records())
        titles << record.request.text.section(QLatin1Char('\n'), 0, 0);
    EXPECT_EQ(titles.count(QStringLiteral("Redraw")), 1) << titles.join(QLatin1Char(';')).toStdString();
}

TEST_F(EveryDayTest, PressingABoxSelectsItAndTellsTheViewItsRow)
{
    data.load({appointment(fx::day(2024, 3, 5), "One"), appointment(fx::day(2024, 3, 5), "Two")});
    (void)cell.InitDisplay();
    // Empties the log of whatever the redraw raised, so that the lists below hold the events of
    // the mouse alone.
    view.take();
    const QPoint at = cell.box(2)->rect().center();
    cell.mousePress(2, 0, at.x(), at.y());
    // The right button selects too. Focus comes first, then the change of selection, and MouseDown
    // last with the button and the row, so by the time the view hears MouseDown the row is already
    // selected.
    EXPECT_EQ(view.take(), (QStringList{"focus", "DayStatusChange", "MouseDown 2 2"}));
    EXPECT_EQ(cell.AbsolutePosition, 2);
    EXPECT_TRUE(cell.box(2)->selected());
    EXPECT_TRUE(cell.focused());
    cell.mouseRelease(2, 0, at.x(), at.y());
    EXPECT_EQ(view.take(), (QStringList{"Click 2"}));

    // A second press raises no status change; pressing the other box moves the selection.
    cell.mousePress(1, 0, at.x(), at.y());
    EXPECT_EQ(view.take(), (QStringList{"focus", "MouseDown 1 2"}));
    cell.mouseRelease(1, 0, at.x(), at.y());
    view.take();
    clickBox(1);
    // Moving the selection from row 2 to row 1 raises two status changes, one before the focus and
    // one after it. A listener must not count on a single change per press.
    EXPECT_EQ(view.take(), (QStringList{"DayStatusChange", "focus", "DayStatusChange", "MouseDown 1 1", "Click 1"}));
    EXPECT_FALSE(cell.box(2)->selected());

    // The point still lies in box 2 while box 1 is selected. The event carries row 2, so a double
    // click reports the row under the pointer, not the selected one; below the boxes it reports 0.
    cell.doubleClick(at.x(), at.y());
    cell.doubleClick(10, cell.Height() - 20);
    EXPECT_EQ(view.take(), (QStringList{"DblClick 2", "DblClick 0"}));
}

TEST_F(EveryDayTest, DraggingABoxWithTheLeftButtonStartsACopyDragOfItsRow)
{
    data.load({appointment(fx::day(2024, 3, 5), "One"), appointment(fx::day(2024, 3, 5), "Two")});
    (void)cell.InitDisplay();
    const QPoint at = cell.box(2)->rect().center();
    cell.mousePress(2, 0, at.x(), at.y());
    // The same movement with the right button held must not start a drag. One pixel, 15 twips, is
    // enough with the left button below.
    cell.mouseMove(2, 0, at.x() + 15, at.y());
    EXPECT_EQ(drags.drags, 0);
    cell.mouseRelease(2, 0, at.x(), at.y());
    view.take();

    cell.mousePress(1, 0, at.x(), at.y());
    cell.mouseMove(1, 0, at.x() + 15, at.y());
    ASSERT_EQ(drags.drags, 1);
    // Copy is the one action offered, although a drop on another day changes the row's date: the
    // cell that takes the drop edits the data source itself, and the drag's origin has nothing to
    // remove.
    EXPECT_EQ(drags.allowed, Qt::DropActions(Qt::CopyAction));
    EXPECT_EQ(rowFromDragData(drags.data.get(), data.source().get()), 2);
    // Both drag events arrive within the one mouseMove call: the port's drag returns before the
    // move does.
    EXPECT_EQ(view.take(), (QStringList{"focus", "MouseDown 1 2", "OLEStartDrag", "OLECompleteDrag"}));
}

class DropTest : public EveryDayTest {
protected:
    // Drops row of the data source on the cell as a drag from one of its cells would.
    void dropRow(qint32 row)
    {
        // The test keeps ownership of the drag data; the cell sees a plain pointer for the length
        // of the calls.
        std::unique_ptr<QMimeData> dragged(makeRowDragData(row, data.source().get()));
        // Drop mode 1 has to be set first, since a cell in mode 0 turns the drag away in dragEnter
        // and the drop would not follow.
        cell.SetOleDropMode(1);
        if (cell.dragEnter(dragged.get()))
            cell.drop(dragged.get());
    }
    // Reads by row number, whichever row is current, so a test can look at row 2 while the data
    // source stands on row 1.
    qv::Variant startDate(qint32 row) { return data.source()->Item(QString::fromLatin1(fx::kStartDate))->GetValue(row); }
    qv::Variant startTime(qint32 row) { return data.source()->Item(QString::fromLatin1(fx::kStartTime))->GetValue(row); }
};

TEST_F(DropTest, ADropMovesTheStartDateToTheCellsDay)
{
    struct Case {
        const char* name;
        qv::Variant stored;
        qv::Variant expected;
        int saves;
    };
    // The stored value is compared whole. 5 March at 10:00 is not equal to plain 5 March, so
    // dropping that row on its own day still writes once and removes the hour, while plain 5 March
    // writes nothing.
    const Case cases[] = {
        {"3 March onto 5 March", fx::day(2024, 3, 3), fx::day(2024, 3, 5), 1},
        {"its own day", fx::day(2024, 3, 5), fx::day(2024, 3, 5), 0},
        {"its own day with a time of day", fx::dayAt(2024, 3, 5, 10, 0), fx::day(2024, 3, 5), 1},
    };
    for (const Case& c : cases) {
        data.writes.clear();
        data.load({appointment(fx::day(2024, 3, 1), "First"), appointment(c.stored, "Dragged", fx::time(14, 15))});
        dropRow(2);
        EXPECT_EQ(startDate(2), c.expected) << c.name;
        // The start time has its own column and must survive the move to another day.
        EXPECT_EQ(startTime(2), fx::time(14, 15)) << c.name;
        EXPECT_EQ(data.writes.size(), c.saves) << c.name << ": " << data.writes.join(';').toStdString();
        // The dropped row stays current after the drop, even when nothing had to be saved.
        EXPECT_EQ(data.source()->AbsolutePosition(), 2) << c.name;
    }
    // The writes are cleared at the start of each round, so this is the last case alone. One
    // column is saved, which shows that the drop touches nothing but the start date.
    EXPECT_EQ(data.writes, (QStringList{"save row 2: F_ACTESDATE=2024-03-05 00:00:00"}));
}

TEST_F(DropTest, ADropThatCannotGoThroughChangesNothing)
{
    data.load({appointment(fx::day(2024, 3, 1), "First"), appointment(fx::day(2024, 3, 3), "Dragged")});

    // The data source refuses the change: nothing is saved.
    struct Refuse : qv::datasource::ClsRecordsetListener {
        void ModifyBefore(const QString&, const qv::Variant&, bool& Cancel) override { Cancel = true; }
    } refuse;
    data.source()->addListener(&refuse);
    dropRow(2);
    // Has to be taken off before the next step: it would refuse the Modify of the description
    // below as well, and it is a local object.
    data.source()->removeListener(&refuse);
    EXPECT_EQ(startDate(2), fx::day(2024, 3, 3));
    EXPECT_TRUE(data.writes.isEmpty());

    // The previous row has a change that cannot be saved: the dragged row is not touched.
    data.source()->setAbsolutePosition(1);
    // False means the change was accepted. It stays pending on row 1, so moving to the dragged row
    // first has to save it, and the answer set next makes that save fail.
    ASSERT_FALSE(data.source()->Modify(QString::fromLatin1(fx::kDescription), fx::text("Changed"), 0));
    data.saveAnswer = Enum_EditRecord::E_Defeat;
    dropRow(2);
    EXPECT_EQ(data.source()->AbsolutePosition(), 1);
    EXPECT_EQ(startDate(2), fx::day(2024, 3, 3));
    EXPECT_EQ(data.writes.size(), 1); // the failed save of row 1 only

    // Data that is not a row of this data source does nothing and shows nothing.
    data.saveAnswer = Enum_EditRecord::E_Succeed;
    data.writes.clear();
    QMimeData text;
    text.setText(QStringLiteral("2"));
    EXPECT_FALSE(cell.dragEnter(&text));
    cell.drop(&text);
    fx::CalendarFixture other;
    // Row 2 exists here too, so the row number alone must not be enough: the data has to name the
    // data source it came from. The second try names the right source but row 9 of two.
    std::unique_ptr<QMimeData> foreign(makeRowDragData(2, other.source().get()));
    // Called without dragEnter on purpose, since drop has to check the data for itself.
    cell.drop(foreign.get());
    std::unique_ptr<QMimeData> beyond(makeRowDragData(9, data.source().get()));
    cell.drop(beyond.get());
    EXPECT_EQ(startDate(2), fx::day(2024, 3, 3));
    EXPECT_TRUE(data.writes.isEmpty());
    EXPECT_TRUE(boxes->records().isEmpty());
}

TEST_F(DropTest, ADragOverTheCellMarksItUntilItLeaves)
{
    data.load({appointment(fx::day(2024, 3, 3), "Dragged")});
    std::unique_ptr<QMimeData> dragged(makeRowDragData(1, data.source().get()));
    EXPECT_FALSE(cell.dragEnter(dragged.get())); // drop mode 0 takes no drags
    EXPECT_FALSE(cell.focused());
    cell.SetOleDropMode(1);
    EXPECT_TRUE(cell.dragEnter(dragged.get()));
    // The mark for a drag is the cell's ordinary focus look. It comes with an accepted dragEnter
    // and must go when the drag leaves.
    EXPECT_TRUE(cell.focused());
    cell.dragLeave();
    EXPECT_FALSE(cell.focused());
}

TEST_F(EveryDayTest, CommandsAndStatusWords)
{
    EveryDay unbound(2, &view);
    // A cell without a data source answers 2, apart from the 0 and 1 of a bound one, even for a
    // word as plain as "Focus".
    EXPECT_EQ(unbound.GetControlStatus(QStringLiteral("Focus")), 2);

    data.load({appointment(fx::day(2024, 3, 5), "One")});
    (void)cell.InitDisplay();
    cell.mousePress(1, 0, 20, cell.Height() - 20); // the empty area
    cell.mouseRelease(1, 0, 20, cell.Height() - 20);
    struct Case {
        const char* word;
        qint32 onCell;
        qint32 onBox;
    };
    // Each word is asked twice, first with the empty area clicked and then with a box selected.
    // Deleting and modifying need a box, adding does not, and the last three words get 0 both
    // times.
    const Case status[] = {
        {"Delete Record", 0, 1}, {"Modify Record", 0, 1}, {"Add New Record", 1, 1}, {"Focus", 1, 1},
        {"Undo", 0, 0},          {"Paste", 0, 0},         {"Print", 0, 0},
    };
    for (const Case& c : status)
        EXPECT_EQ(cell.GetControlStatus(QString::fromLatin1(c.word)), c.onCell) << "cell: " << c.word;
    EXPECT_FALSE(cell.ControlCommand(QStringLiteral("Paste")));

    clickBox(1);
    for (const Case& c : status)
        EXPECT_EQ(cell.GetControlStatus(QString::fromLatin1(c.word)), c.onBox) << "box: " << c.word;
    // True means the command was not carried out. No message box goes with it here, unlike the
    // unknown words further down.
    EXPECT_TRUE(cell.ControlCommand(QStringLiteral("Copy"))); // the box has no editor to copy from
    EXPECT_TRUE(boxes->records().isEmpty());

    EXPECT_TRUE(cell.ControlCommand(QStringLiteral("Print")));
    EXPECT_TRUE(cell.ControlCommand(QStringLiteral("copy"))); // words are compared exactly
    EXPECT_EQ(shownBoxes(), (QStringList{QStringLiteral("ControlCommand|不支持Print方法！"),
                                         QStringLiteral("ControlCommand|不支持copy方法！")}));
    EXPECT_FALSE(cell.Save());
}

TEST_F(EveryDayTest, StoredFontRoundTrips)
{
    // The fixture has already set column names, a date, a place and visibility, and still nothing
    // is stored: those are not among the saved properties.
    EXPECT_TRUE(cell.saveProperties().isEmpty());
    cell.setFontName(QStringLiteral("Arial"));
    cell.setFontSize(11);
    EXPECT_EQ(cell.changedProperties(), (QStringList{"FontName", "FontSize"}));
    EveryDay loaded(3, &view);
    loaded.loadProperties(cell.saveProperties());
    EXPECT_EQ(loaded.FontName(), QStringLiteral("Arial"));
    EXPECT_EQ(loaded.FontSize(), 11.0f);
    // Checks the font actually used as well as the stored name and size, because loading must
    // rebuild it and not just remember the values.
    EXPECT_EQ(loaded.font().pointSizeF(), 11.0);
    // Boxes take the cell's font.
    data.load({appointment(fx::day(2024, 3, 5), "One")});
    cell.Move(0, 0, 2000, 3000);
    (void)cell.InitDisplay();
    EXPECT_EQ(cell.box(1)->FontName(), QStringLiteral("Arial"));
    EXPECT_EQ(cell.box(1)->FontSize(), 11.0f);
}

} // namespace
} // namespace qv::calendar
