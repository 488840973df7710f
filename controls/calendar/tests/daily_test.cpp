// The day view: slot arithmetic, the one-pass overlap layout against a direct transcription of the
// recursive column count, the agenda's layout and scrolling, the boxes, drops on slot rows, the
// host's commands and the date.
#include "calendartest.h"
#include "daily.h"
#include "dayslots.h"

#include "calendarfixture.h"
#include "clsfields.h"
#include "datevalue.h"
#include "fontmap.h"
#include "twipsscale.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QMenu>
#include <QWheelEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTimer>
#include <QTest>

#include <random>

namespace qv::calendar {
namespace {

using testing::CalendarTest;
using testing::RecordingDragPort;
namespace fx = qv::calendar::fixture;
namespace ds = qv::calendar::dayslots;
using qv::datasource::Enum_EditRecord;

const qv::ui::TwipsScale kScale;
// Thirty pixels at 15 twips each. The pixel figures expected below rest on it: 9:00 has 18
// half-hour slots above it, so its box stands at 18 * 30 = 540.
constexpr int kSlot = 30 * 15; // a slot row's height in twips

// Seconds since midnight, the unit of the slot arithmetic: 9:30 is 34200. The view's own times are
// date values instead, which timeValue supplies, so the two must not be mixed.
int hm(int hour, int minute)
{
    return hour * 3600 + minute * 60;
}

double timeValue(int hour, int minute)
{
    return fx::time(hour, minute).toDate().value();
}

// ---- a direct transcription of the recursive column count and the column walk

struct Reference {
    const std::vector<ds::Span>& rows;
    int interval;

    bool touches(const ds::Span& r, int k) const { return ds::overlapsSlot(r.start, r.end, k, interval); }

    // Gives the widest column count that slot k shares through chains of overlapping rows. Mode 3
    // only counts the rows touching k. Mode 0 looks both ways from k, mode 1 goes on towards
    // earlier slots and mode 2 towards later ones. For 9:00-10:00, 9:30-11:00 and 10:30-11:30,
    // slot 19 holds one row reaching to slot 20, where two rows meet, so the answer is 2.
    int count(int k, int mode) const
    {
        int c = 0;
        int S = 0;
        int E = 0;
        for (const ds::Span& r : rows) {
            if (!touches(r, k))
                continue;
            // The first touching row sets S and E whatever they held, since the 0 they start with
            // is itself a valid time and would win every comparison for the earliest start.
            if (c == 0 || r.start < S)
                S = r.start;
            if (c == 0 || r.end > E)
                E = r.end;
            ++c;
        }
        if (c == 0)
            return 0;
        if (mode == 3)
            return c;
        // For a lone row of no length on a slot boundary the end slot lies before the start slot:
        // 10:00-10:00 gives 21 and 20. The loop over the slots is then empty and the plain count
        // stands.
        const int s1 = ds::startSlot(S, interval);
        const int e1 = ds::endSlot(E, interval);
        if (mode == 0) {
            for (int i = s1; i <= e1; ++i) {
                if (i != k)
                    c = std::max(c, count(i, 3));
            }
            // The walk goes on only from a slot strictly before k, and to the right only from one
            // strictly after it. Each step therefore moves k in one direction, and the recursion
            // ends at the latest at the edge of the day.
            if (s1 < k)
                c = std::max(c, count(s1, 1));
            if (e1 > k)
                c = std::max(c, count(e1, 2));
        } else if (mode == 1) {
            for (int i = s1; i <= k; ++i)
                c = std::max(c, count(i, 3));
            if (s1 < k)
                c = std::max(c, count(s1, 1));
        } else {
            for (int i = k; i <= e1; ++i)
                c = std::max(c, count(i, 3));
            if (e1 > k)
                c = std::max(c, count(e1, 2));
        }
        return c;
    }

    // Walks the slots from the top of the day and gives each row a column when its first slot
    // comes up. Columns count from 1, and 0 means not placed yet. A row keeps its column in every
    // later slot it touches, so its box can be drawn as one rectangle.
    std::vector<int> columns() const
    {
        std::vector<int> left(rows.size(), 0);
        for (int k = 1; k <= ds::slotCount(interval); ++k) {
            std::vector<int> list;
            std::vector<size_t> which;
            for (size_t i = 0; i < rows.size(); ++i) {
                if (touches(rows[i], k)) {
                    list.push_back(left[i]);
                    which.push_back(i);
                }
            }
            // The reference writes into the list itself, so a column handed out here is taken for
            // the next row of the same slot. Two new rows in an empty slot get 1 and 2 in row
            // order; if the row in column 1 has ended while column 2 runs on, a new row takes 1
            // again.
            for (int& column : list) {
                if (column != 0)
                    continue;
                int free = 1;
                while (std::find(list.begin(), list.end(), free) != list.end())
                    ++free;
                column = free;
            }
            for (size_t j = 0; j < which.size(); ++j)
                left[which[j]] = list[j];
        }
        return left;
    }
};

// The layout functions take optional spans because a row without a usable time still holds its
// index. Here every row has one.
std::vector<std::optional<ds::Span>> optionals(const std::vector<ds::Span>& rows)
{
    return {rows.begin(), rows.end()};
}

TEST(DaySlotsTest, SlotCountsAndTheSlotOfATime)
{
    // An interval that is zero or negative gives no slots rather than a division by zero, and 45
    // minutes divides the day as evenly as the usual values do: 1440 / 45 = 32.
    const std::pair<int, int> counts[] = {{15, 96}, {30, 48}, {60, 24}, {120, 12}, {180, 8}, {240, 6}, {45, 32}, {0, 0}, {-30, 0}};
    for (const auto& [interval, n] : counts)
        EXPECT_EQ(ds::slotCount(interval), n) << interval;

    struct Case {
        int t;
        int start;
        int end;
    };
    // A start on a boundary opens the slot after it, while an end there closes the slot before it:
    // 9:00 is 540 minutes, so a start gives 540 / 30 + 1 = 19 and an end gives 18. An end at 0:00
    // is therefore slot 0, before the first row. A start at 24:00 would come out as 49 and is held
    // at 48, the last slot.
    const Case cases[] = {
        {hm(0, 0), 1, 0},        {hm(0, 1), 1, 1},  {hm(9, 0), 19, 18}, {hm(9, 10), 19, 19},
        {hm(9, 30), 20, 19},     {hm(23, 59), 48, 48}, {ds::kDaySeconds, 48, 48}, {hm(10, 1), 21, 21},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ds::startSlot(c.t, 30), c.start) << c.t;
        EXPECT_EQ(ds::endSlot(c.t, 30), c.end) << c.t;
    }

    struct Overlap {
        int s;
        int e;
        int k;
        bool touches;
    };
    // An end on a boundary does not touch the slot that begins there: 9:00-10:00 takes slots 19
    // and 20, not 21. A row of no length at 10:00 is the exception, as it touches the slots on
    // both sides of the boundary and so counts in 20 as well as in 21.
    const Overlap overlaps[] = {
        {hm(9, 0), hm(10, 0), 19, true},  {hm(9, 0), hm(10, 0), 20, true},  {hm(9, 0), hm(10, 0), 21, false},
        {hm(9, 0), hm(10, 0), 18, false}, {hm(8, 0), hm(11, 0), 20, true},  {hm(9, 10), hm(9, 20), 19, true},
        {hm(23, 0), ds::kDaySeconds, 48, true}, {hm(10, 0), hm(10, 0), 21, true}, {hm(10, 0), hm(10, 0), 20, true},
    };
    for (const Overlap& o : overlaps)
        EXPECT_EQ(ds::overlapsSlot(o.s, o.e, o.k, 30), o.touches) << o.s << "-" << o.e << " slot " << o.k;

    // An end at midnight after a later start is the next midnight; an end before the start is it.
    EXPECT_EQ(ds::normalized(hm(23, 0), 0).end, ds::kDaySeconds);
    // An end before the start collapses to a row of no length, so later code can rely on end >=
    // start. The next line shows that an end of 0 becomes 24:00 only after a later start;
    // 0:00-0:00 stays empty instead of filling the day.
    EXPECT_EQ(ds::normalized(hm(10, 0), hm(9, 0)).end, hm(10, 0));
    EXPECT_EQ(ds::normalized(0, 0).end, 0);
}

TEST(DaySlotsTest, TheOnePassLayoutEqualsTheRecursionOnGeneratedDays)
{
    // A fixed seed repeats the same days on each run with the same standard library, so the
    // interval, day and slot in a failure message are enough to find the case again.
    std::mt19937 random(20041201);
    for (int interval : {15, 30, 60, 120, 180, 240, 45}) {
        for (int day = 0; day < 150; ++day) {
            std::uniform_int_distribution<int> rowCount(0, 14);
            // Minutes on a coarse grid make shared boundaries and appointments of no length common.
            std::uniform_int_distribution<int> minute(0, 1440 / 5 - 1);
            // Lengths are steps of five minutes, from none up to 200 minutes, so rows range from a
            // single slot to many at the short intervals.
            std::uniform_int_distribution<int> length(0, 40);
            std::vector<ds::Span> rows;
            const int count = rowCount(random);
            for (int i = 0; i < count; ++i) {
                const int start = minute(random) * 300;
                const int end = std::min(ds::kDaySeconds, start + length(random) * 300);
                // An end at 24:00 is handed over as 0, the way a stored time of day would say it,
                // and normalized turns it back. A start of 82800 (23:00) with 12 steps reaches
                // 86400, goes in as 0 and comes out as 86400.
                rows.push_back(ds::normalized(start, end == ds::kDaySeconds ? 0 : end));
            }
            const Reference reference{rows, interval};
            const std::vector<int> columns = ds::slotColumns(optionals(rows), interval);
            // The counts are indexed by slot number, so entry 0 belongs to no slot and the
            // comparison starts at 1. The assertion stops the test at the first difference, before
            // a wrong layout can fill the output.
            for (int k = 1; k <= ds::slotCount(interval); ++k)
                ASSERT_EQ(columns[size_t(k)], reference.count(k, 0)) << "interval " << interval << " day " << day << " slot " << k;
            ASSERT_EQ(ds::assignColumns(optionals(rows), interval), reference.columns())
                << "interval " << interval << " day " << day;
        }
    }
}

TEST(DaySlotsTest, ChainsShareTheirWidestCount)
{
    // 9:00-10:00, 9:30-11:00, 10:30-11:30: never more than two at once, so all three are halves in
    // columns 1, 2, 1; two short ones in one slot take two columns though they do not overlap.
    const std::vector<ds::Span> chain = {{hm(9, 0), hm(10, 0)}, {hm(9, 30), hm(11, 0)}, {hm(10, 30), hm(11, 30)}};
    const std::vector<int> columns = ds::slotColumns(optionals(chain), 30);
    for (int k = 19; k <= 23; ++k)
        EXPECT_EQ(columns[size_t(k)], 2) << k;
    // Slot 18 ends at 9:00, where the first row starts, so the chain does not reach back into it.
    EXPECT_EQ(columns[18], 0);
    EXPECT_EQ(ds::assignColumns(optionals(chain), 30), (std::vector<int>{1, 2, 1}));

    const std::vector<ds::Span> shared = {{hm(9, 0), hm(9, 10)}, {hm(9, 20), hm(9, 30)}};
    // Counting goes by slot, not by minute: 9:00-9:10 and 9:20-9:30 both lie in slot 19. Their
    // boxes are at least a slot high and would cover each other in a single column.
    EXPECT_EQ(ds::slotColumns(optionals(shared), 30)[19], 2);
    EXPECT_EQ(ds::assignColumns(optionals(shared), 30), (std::vector<int>{1, 2}));

    // A row left out takes no column and no part in the counts.
    const std::vector<std::optional<ds::Span>> withGap = {ds::Span{hm(9, 0), hm(10, 0)}, std::nullopt};
    // The result keeps one entry per input row, with 0 for the row left out, so that indexes still
    // match the data source's rows.
    EXPECT_EQ(ds::assignColumns(withGap, 30), (std::vector<int>{1, 0}));
    EXPECT_EQ(ds::slotColumns(withGap, 30)[19], 1);
}

// ---- the view

class DayLog : public CalendarViewListener {
public:
    QStringList events;
    bool cancelDrop = false;
    QStringList take() { return std::exchange(events, {}); }

    void NewRecord() override { events << QStringLiteral("NewRecord"); }
    void ModifyRecord() override { events << QStringLiteral("ModifyRecord"); }
    void DateChange() override { events << QStringLiteral("DateChange"); }
    void ListClick(const QString& ListText, qint32 ListIndex) override
    {
        events << QStringLiteral("ListClick %1 %2").arg(ListText).arg(ListIndex);
    }
    // Data may be null and then logs an empty text. Cancel is the answer to the view and is set
    // from cancelDrop, so a test chooses it before the drop.
    void OLEDragDrop(double StartTime, double EndStartTime, const QMimeData* Data, bool& Cancel) override
    {
        events << QStringLiteral("OLEDragDrop %1 %2 %3")
                      .arg(qv::dates::toTime(StartTime).toString(QStringLiteral("h:mm")),
                           qv::dates::toTime(EndStartTime).toString(QStringLiteral("h:mm")), Data ? Data->text() : QString());
        Cancel = cancelDrop;
    }
};

// Every appointment made here falls on 4 March 2024, the day DayView opens on. A test that needs a
// null or bad field changes it in the returned copy.
fx::Appointment slot(int h1, int m1, int h2, int m2, const char* description = "Meeting")
{
    fx::Appointment a;
    a.startDate = fx::day(2024, 3, 4);
    a.startTime = fx::time(h1, m1);
    a.endTime = fx::time(h2, m2);
    a.description = fx::text(description);
    return a;
}

class DayView {
public:
    // The size and interval are set before the rows arrive, and the rows are loaded last, so the
    // boxes are built for the final layout. The listener is attached after the stored date has
    // been read, which keeps an event raised by that step out of the log.
    explicit DayView(const QList<fx::Appointment>& rows, QSize twips = QSize(9000, 30000), int interval = 30)
    {
        view.resize(kScale.toPixels(twips));
        fx::nameColumns(view);
        view.initProperties();
        view.setTimeSlotInterval(interval);
        view.setCalendarRecordset(data.source());
        view.loadProperties({{QStringLiteral("MyDate"), QDateTime(QDate(2024, 3, 4), QTime())},
                             {QStringLiteral("TimeSlotInterval"), interval}});
        view.setListener(&log);
        view.setDragPort(&drags);
        data.load(rows);
    }

    // The visible boxes as "row:left,top,width,height" in pixels relative to the agenda area.
    QStringList shown() const
    {
        // Each entry reads row:top,height,width. Top and height are divided by 15 into pixels
        // while the width stays in twips, so 9:00-10:00 in row 1 gives "1:540,60," and then the
        // width in twips. Hidden boxes leave no entry.
        QStringList out;
        for (int r = 1; r <= view.boxCount(); ++r) {
            const Element& box = view.Ele_Appointment(r);
            if (box.Visible())
                out << QStringLiteral("%1:%2,%3,%4").arg(box.AbsolutePosition).arg(box.Top() / 15).arg(box.Height() / 15).arg(box.Width());
        }
        return out;
    }
    // Finds the visible row that shows slot k by its Tag, which holds the slot number and changes
    // as the agenda scrolls. The answer is 0 when the slot is scrolled out of sight; in a view
    // showing the whole day, row and slot are equal.
    int rowOfSlot(int k) const
    {
        for (int i = 1; i <= view.rowCount(); ++i) {
            if (view.Pic_Time(i).Tag.toInt() == k)
                return i;
        }
        return 0;
    }
    qv::Variant value(const char* column, qint32 row) const
    {
        return data.source()->Item(QString::fromLatin1(column))->GetValue(row);
    }

    fx::CalendarFixture data;
    Daily view;
    DayLog log;
    RecordingDragPort drags;
};

using DailyTest = CalendarTest;

TEST_F(DailyTest, AnAmpleViewShowsTheWholeDayWithoutScrolling)
{
    DayView d({});
    Daily& view = d.view;
    ASSERT_EQ(view.rowCount(), 48);
    EXPECT_EQ(view.Pic_Time(1).Tag, QStringLiteral("1"));
    EXPECT_EQ(view.Pic_Time(48).Tag, QStringLiteral("48"));
    EXPECT_EQ(view.timeColumn().labels.first().text, QStringLiteral(" 0:00"));
    // The list counts from 0, so entry 19 is slot 20, which starts at 19 * 30 minutes = 9:30.
    // Hours below ten are padded with a space.
    EXPECT_EQ(view.timeColumn().labels.at(19).text, QStringLiteral(" 9:30"));
    EXPECT_EQ(view.timeColumn().labels.last().text, QStringLiteral("23:30"));
    EXPECT_FALSE(view.VSC_Daily()->isEnabled());
    EXPECT_EQ(view.VSC_Daily()->maximum(), 0);
    // Every slot begins with a grid line one pixel high, and the extra 15 twips are the line that
    // closes the last slot. That is also why row 2 starts at 450 + 15 and is 435 high.
    EXPECT_EQ(view.Pic_Daily().height(), 48 * kSlot + 15);
    // Centred in the height under the user list.
    const int usersBottom = kScale.toTwipsY(view.Cbo_UsersList()->geometry().bottom() + 1);
    // Six pixels stay free above and below the agenda, 180 twips together. What the 48 slots do
    // not use of the rest is split evenly.
    const int free = kScale.toTwipsY(view.height()) - usersBottom - 6 * 2 * 15;
    EXPECT_EQ(view.Pic_Daily().top(), usersBottom + 6 * 15 + (free - 48 * kSlot) / 2);
    // Rows sit between the grid lines, right of the time column.
    const Daily::SlotRow& second = view.Pic_Time(2);
    EXPECT_EQ(second.rect.top(), kSlot + 15);
    EXPECT_EQ(second.rect.height(), kSlot - 15);
    EXPECT_EQ(second.rect.left(), view.timeColumn().width + 15);
    // The user list ends before the date picker, so the date shows whole.
    EXPECT_LT(view.Cbo_UsersList()->geometry().right(), view.DTP_Mydate()->geometry().left());
    // Every label shows whole in the column, in the font it is drawn in.
    const QFontMetrics metrics(qv::ui::mapFont(view.FontName(), view.FontSize()));
    for (const Daily::TimeLabel& label : view.timeColumn().labels)
        EXPECT_LE(label.at.x() + metrics.horizontalAdvance(label.text) * 15, view.timeColumn().width)
            << label.text.toStdString();
    EXPECT_EQ(second.backColor, view.Color_Background());
    EXPECT_TRUE(view.boxCount() == 0);
    // In a narrow view too (as beside the agenda's list) the user list stops short of the date.
    DayView narrow({}, QSize(3600, 6000));
    EXPECT_LT(narrow.view.Cbo_UsersList()->geometry().right(), narrow.view.DTP_Mydate()->geometry().left());
}

TEST_F(DailyTest, AShortViewScrollsAndTheBoxesFollow)
{
    DayView d({slot(9, 0, 10, 0)}, QSize(9000, 6000), 15);
    Daily& view = d.view;
    QScrollBar* bar = view.VSC_Daily();
    const int v = view.rowCount();
    ASSERT_GE(v, 2);
    EXPECT_LT(v, 96);
    EXPECT_TRUE(bar->isEnabled());
    // The bar's value is the number of slots hidden above the first row, so its maximum leaves the
    // last slot in the last row. A page is one row less than the view shows, which keeps one row
    // in sight as a landmark.
    EXPECT_EQ(bar->maximum(), 96 - v);
    EXPECT_EQ(bar->pageStep(), v - 1);
    // Visible does not mean within sight: 9:00 stands at 36 * 450 = 16200 twips, far below this
    // view of 6000, and its box still counts as shown. Scrolling moves the box rather than hiding
    // it.
    ASSERT_EQ(d.shown().size(), 1);
    const int top = view.Ele_Appointment(1).Top();
    EXPECT_EQ(top, (37 - 0 - 1) * kSlot); // 9:00 is slot 37 at 15 minutes

    bar->setValue(1);
    EXPECT_EQ(view.timeColumn().labels.first().text, QStringLiteral(" 0:15"));
    EXPECT_EQ(view.Pic_Time(1).Tag, QStringLiteral("2"));
    EXPECT_EQ(view.Ele_Appointment(1).Top(), top - kSlot);

    // Room for the whole day again shows it from 0:00.
    bar->setValue(bar->maximum());
    view.resize(kScale.toPixels(QSize(9000, 60000)));
    view.RedrawAll(); // what a resize runs
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(view.timeColumn().labels.first().text, QStringLiteral(" 0:00"));
    EXPECT_EQ(view.rowCount(), 96);

    // Fewer than two rows of room: a page is one row and nothing is reported.
    const int usersBottom = kScale.toTwipsY(view.Cbo_UsersList()->geometry().bottom() + 1);
    // The 180 twips are the margins above and below the agenda, which leaves 675 for slots of 450:
    // one row fits, and half a row is not drawn. One row less than one would make a page of 0, so
    // the page is held at 1.
    view.resize(kScale.toPixels(QSize(9000, usersBottom + 180 + kSlot * 3 / 2)));
    view.RedrawAll();
    EXPECT_EQ(view.Pic_Daily().height(), kSlot + 15);
    EXPECT_EQ(bar->pageStep(), 1);
    // shownBoxes() lists the message boxes raised during the test, not appointment boxes; those
    // come from DayView::shown().
    EXPECT_TRUE(shownBoxes().isEmpty());
}

// The wheel over the agenda (its slots or an appointment on them) scrolls as the bar does: a notch
// down moves the desktop's lines per notch, a fine wheel adds up to a notch, and the ends hold.
TEST_F(DailyTest, TheWheelOverTheAgendaScrollsIt)
{
    DayView d({slot(9, 0, 10, 0)}, QSize(9000, 6000), 15);
    Daily& view = d.view;
    QScrollBar* bar = view.VSC_Daily();
    ASSERT_TRUE(bar->isEnabled());
    const int lines = std::max(1, QApplication::wheelScrollLines());
    // Sends a wheel event straight to the view at its centre, which lies over the agenda. Qt
    // reports 120 for one notch of an ordinary wheel, negative towards the user. The pixel delta
    // stays empty, so only the angle can move the bar.
    auto turn = [&view](int delta) {
        const QPointF at(view.width() / 2.0, view.height() / 2.0);
        QWheelEvent wheel(at, view.mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&view, &wheel);
    };
    // Starting at 10 leaves room both ways, so neither end of the bar can hide a wrong step.
    bar->setValue(10);
    turn(-120);
    EXPECT_EQ(bar->value(), 10 + lines) << "a notch towards the user scrolls down";
    turn(120);
    EXPECT_EQ(bar->value(), 10);
    turn(-60);
    EXPECT_EQ(bar->value(), 10) << "half a notch waits for the other half";
    turn(-60);
    EXPECT_EQ(bar->value(), 10 + lines);
    // The day has 96 slots here, so 200 notches pass the end even at one line per notch.
    for (int i = 0; i < 200; ++i)
        turn(-120);
    EXPECT_EQ(bar->value(), bar->maximum());
    for (int i = 0; i < 200; ++i)
        turn(120);
    EXPECT_EQ(bar->value(), 0);
}

TEST_F(DailyTest, BoxesStandOnTheirSlotsSideBySideWhereTheyOverlap)
{
    struct Case {
        const char* name;
        QList<fx::Appointment> rows;
        QStringList shown; // row:top px,height px,width twips
    };
    DayView probe({});
    // The expected widths come from a view of the same size, because the width of the time column
    // depends on the font. With one column the box gives up one gap of 45 twips; with two, both
    // gaps go first and the rest is halved.
    const int w0 = probe.view.Pic_Time(0).rect.width();
    const int full = w0 - 45;
    const int half = (w0 - 90) / 2;
    const QString f = QString::number(full);
    const QString h = QString::number(half);
    // Heights are whole slots: 9:00-10:01 runs into slot 21 and so takes three, 90 pixels. In the
    // chain, 9:30-11:00 covers slots 20 to 22, so it stands at 570 and is 90 high. A row of no
    // length, or one that ends before it starts, still gets one slot, in the one that begins at
    // its start: 10:00 is slot 21, at 600.
    const Case cases[] = {
        {"one hour", {slot(9, 0, 10, 0)}, {QStringLiteral("1:540,60,") + f}},
        {"a minute over", {slot(9, 0, 10, 1)}, {QStringLiteral("1:540,90,") + f}},
        {"no length", {slot(10, 0, 10, 0)}, {QStringLiteral("1:600,30,") + f}},
        {"chain of halves",
         {slot(9, 0, 10, 0), slot(9, 30, 11, 0), slot(10, 30, 11, 30)},
         {QStringLiteral("1:540,60,") + h, QStringLiteral("2:570,90,") + h, QStringLiteral("3:630,60,") + h}},
        {"one slot shared", {slot(9, 0, 9, 10), slot(9, 20, 9, 30)}, {QStringLiteral("1:540,30,") + h, QStringLiteral("2:540,30,") + h}},
        {"until midnight", {slot(23, 0, 0, 0)}, {QStringLiteral("1:1380,60,") + f}},
        {"ends before it starts", {slot(10, 0, 9, 0)}, {QStringLiteral("1:600,30,") + f}},
    };
    for (const Case& c : cases) {
        DayView d(c.rows);
        EXPECT_EQ(d.shown(), c.shown) << c.name;
    }

    // Columns are placed left to right with the 3-pixel gap.
    DayView pair({slot(9, 0, 10, 0), slot(9, 0, 10, 0)});
    const Element& a = pair.view.Ele_Appointment(1);
    const Element& b = pair.view.Ele_Appointment(2);
    EXPECT_EQ(a.Left(), pair.view.Pic_Time(0).rect.left() + 45);
    // The left edge is worked out from the unrounded half width and rounded once at the end.
    // Adding the whole-number width of the first box could differ by a twip when the row's width
    // is odd.
    EXPECT_EQ(b.Left(), qRound(a.Left() + (w0 - 90) / 2.0 + 45));
    EXPECT_TRUE(shownBoxes().isEmpty());
}

TEST_F(DailyTest, RowsThatCannotBePlacedAreLeftOutAndTheRestIsBuilt)
{
    fx::Appointment noStart = slot(9, 0, 10, 0, "No start");
    noStart.startTime = qv::Variant::null();
    fx::Appointment nullFlags = slot(11, 0, 12, 0, "Flags");
    nullFlags.alarm = qv::Variant::null();
    nullFlags.repeat = qv::Variant::null();
    DayView d({noStart, nullFlags, slot(13, 0, 14, 0, "After")});
    EXPECT_EQ(d.view.boxCount(), 3); // element r stays row r
    EXPECT_FALSE(d.view.Ele_Appointment(1).Visible());
    EXPECT_TRUE(d.view.Ele_Appointment(2).Visible());
    EXPECT_FALSE(d.view.Ele_Appointment(2).Alarm);
    EXPECT_TRUE(d.view.Ele_Appointment(3).Visible());
    EXPECT_TRUE(shownBoxes().isEmpty());

    // So many columns that a box would be 3 pixels or narrower: built but not shown.
    QList<fx::Appointment> crowd;
    // All 200 rows share the same slots, and even the whole view width of 3000 twips leaves 15 for
    // each column, less than the 45 of the gap alone.
    for (int i = 0; i < 200; ++i)
        crowd << slot(9, 0, 10, 0);
    DayView narrow(crowd, QSize(3000, 30000));
    EXPECT_EQ(narrow.view.boxCount(), 200);
    EXPECT_TRUE(narrow.shown().isEmpty());

    // An interval of 0 cannot count slots: the build reports it.
    DayView zero({slot(9, 0, 10, 0)}, QSize(9000, 30000), 0);
    // value(0) gives an empty text if no box was raised, so the test then fails on the comparison
    // instead of reading past the end of the list.
    EXPECT_EQ(shownBoxes().value(0), QStringLiteral("Error|Refresh_Appointment\nError11\r\nDivision by zero"));
}

TEST_F(DailyTest, ADateColumnHoldingATextIsReportedOnceWithoutAskingToRetry)
{
    fx::Appointment bad = slot(11, 0, 12, 0, "Bad");
    bad.startTime = fx::text("next week");
    // Answers a Retry box would take; a box that only offers OK takes none of them.
    boxes->enqueueAnswers({qv::ui::MessageAnswer::Retry, qv::ui::MessageAnswer::Cancel});
    DayView d({slot(9, 0, 10, 0, "Good"), bad});
    // Exactly one box shows that the error is not raised again by a retry: the queued Retry answer
    // would be there for a box that asks.
    ASSERT_EQ(boxes->records().size(), 1) << shownBoxes().join(QLatin1Char('\n')).toStdString();
    const auto& shown = boxes->records().first();
    EXPECT_EQ(shown.request.buttons, qv::ui::MessageButtons::Ok);
    EXPECT_EQ(shown.request.text,
              QStringLiteral("Error:13\r\nThe value 'next week' of the field 'F_ACTESTIME' in row 2 is not a date."));
    // Loading takes all rows or none. Row 1 is good and is still not kept, because row 2 cannot be
    // read.
    EXPECT_EQ(d.data.source()->Rows(), 0); // nothing of the rows was taken
    EXPECT_EQ(d.view.boxCount(), 0);

    // Refreshing reads the same rows again: one box again, and the view stays as it was.
    boxes->clear();
    EXPECT_FALSE(d.view.ControlCommand(QStringLiteral("Refresh")));
    EXPECT_EQ(boxes->records().size(), 1);
    EXPECT_EQ(d.view.boxCount(), 0);
}

TEST_F(DailyTest, DropsOnSlotRows)
{
    DayView d({slot(9, 0, 10, 0, "Review"), slot(9, 10, 9, 40, "Call")});
    Daily& view = d.view;
    // makeRowDragData returns an object the caller owns. The temporary pointer lives to the end of
    // the full statement, so the data outlasts the drop it is passed to.
    const auto dragOf = [&](qint32 row) {
        return std::unique_ptr<QMimeData>(makeRowDragData(row, d.data.source().get()));
    };

    // Onto the row whose slot starts at the appointment's start: nothing is written.
    view.dropOnRow(d.rowOfSlot(19), dragOf(1).get());
    EXPECT_TRUE(d.data.writes.isEmpty());

    // 9:10 onto its own 9:00 row: moved to 9:00 and saved.
    view.dropOnRow(d.rowOfSlot(19), dragOf(2).get());
    EXPECT_EQ(d.data.writes.size(), 1);
    EXPECT_EQ(d.value(fx::kStartTime, 2).toDate().value(), timeValue(9, 0));

    // Another row: only the start time changes.
    view.dropOnRow(d.rowOfSlot(25), dragOf(1).get());
    // Slot 25 starts at 24 * 30 minutes = 12:00. The end stays at 10:00 and now lies before the
    // start, a state the layout accepts by treating the row as one of no length.
    EXPECT_EQ(d.data.writes.size(), 2);
    EXPECT_EQ(qv::dates::toTime(d.value(fx::kStartTime, 1).toDate().value()), QTime(12, 0));
    EXPECT_EQ(qv::dates::toTime(d.value(fx::kEndTime, 1).toDate().value()), QTime(10, 0));

    // Data from elsewhere goes to the host with the slot's times; Cancel spares the re-read.
    QMimeData text;
    text.setText(QStringLiteral("42"));
    view.dropOnRow(d.rowOfSlot(5), &text);
    // The host gets the bounds of the slot and the data untouched: slot 5 runs from 4 * 30 minutes
    // to 5 * 30, which is 2:00 to 2:30.
    EXPECT_EQ(d.log.take(), QStringList{QStringLiteral("OLEDragDrop 2:00 2:30 42")});
    d.log.cancelDrop = true;
    d.data.writes.clear();
    view.dropOnRow(d.rowOfSlot(6), &text);
    EXPECT_EQ(d.log.take(), QStringList{QStringLiteral("OLEDragDrop 2:30 3:00 42")});

    // A save the owner refuses keeps nothing; a drop without a data source is ignored.
    view.setCalendarRecordset(nullptr);
    view.dropOnRow(1, &text);
    EXPECT_TRUE(d.log.take().isEmpty());
}

TEST_F(DailyTest, DraggingABoxSwitchesTheRowsOnOnlyWhileItRuns)
{
    DayView d({slot(9, 0, 10, 0)});
    Daily& view = d.view;
    QList<qint32> modes;
    // The port calls this while the drag is under way, so the drop mode is read and the drop made
    // at the moment a real drag would do so. The single entry in modes also proves that it ran
    // once.
    d.drags.whileDragging = [&](const QMimeData& data) {
        modes << view.Pic_Time(1).dropMode;
        view.dropOnRow(d.rowOfSlot(21), &data); // dropped on 10:00
    };
    view.focusBox(1);
    view.Ele_Appointment(1).mouseMove(1, 0, 5, 5);
    EXPECT_EQ(d.drags.drags, 1);
    EXPECT_EQ(modes, QList<qint32>{1});
    EXPECT_EQ(view.Pic_Time(1).dropMode, 0);
    EXPECT_EQ(qv::dates::toTime(d.value(fx::kStartTime, 1).toDate().value()), QTime(10, 0));
    view.SetOleDropMode(1);
    EXPECT_EQ(view.Pic_Time(view.rowCount()).dropMode, 1);
}

TEST_F(DailyTest, StatusAndCommandsFollowTheActiveChild)
{
    DayView d({slot(9, 0, 10, 0)});
    Daily& view = d.view;
    // The expected status of each command word, first with an empty slot row active and then with
    // an appointment active. Adding is possible from both; modifying and deleting need an
    // appointment to act on.
    struct Status {
        const char* word;
        qint32 onRow;
        qint32 onBox;
    };
    const Status table[] = {{"Add New Record", 1, 1}, {"Modify Record", 0, 1}, {"Delete Record", 0, 1},
                            {"Copy", 0, 0},           {"Bogus", 0, 0}};
    view.focusRow(d.rowOfSlot(20));
    for (const Status& s : table)
        EXPECT_EQ(view.GetControlStatus(QString::fromLatin1(s.word)), s.onRow) << s.word;
    EXPECT_EQ(view.Pic_Time(d.rowOfSlot(20)).backColor, view.Color_Row_Selection());
    // The return value does not tell whether anything was done: with a slot row active the command
    // is answered with false, raises no event and deletes nothing. True comes back for words the
    // view does not carry out, such as Copy and Bogus below.
    EXPECT_FALSE(view.ControlCommand(QStringLiteral("Modify Record")));
    EXPECT_FALSE(view.ControlCommand(QStringLiteral("Delete Record")));
    EXPECT_TRUE(d.log.take().isEmpty());
    EXPECT_EQ(d.data.source()->Rows(), 1);

    view.focusBox(1);
    // Only one child is active at a time, so focusing the box has to give the slot row its plain
    // colour back.
    EXPECT_EQ(view.Pic_Time(d.rowOfSlot(20)).backColor, view.Color_Background());
    for (const Status& s : table)
        EXPECT_EQ(view.GetControlStatus(QString::fromLatin1(s.word)), s.onBox) << s.word;
    EXPECT_FALSE(view.ControlCommand(QStringLiteral("Modify Record")));
    EXPECT_EQ(d.log.take(), QStringList{QStringLiteral("ModifyRecord")});
    EXPECT_TRUE(view.ControlCommand(QStringLiteral("Copy"))); // no in-place editor to copy from

    EXPECT_TRUE(view.ControlCommand(QStringLiteral("Bogus")));
    // The single entry also shows that Copy, which returned true just before, raised no box; the
    // message is for words the view does not know.
    EXPECT_EQ(shownBoxes(), QStringList{QStringLiteral("ControlCommand|不支持Bogus方法！")});

    // With the box active the same word that did nothing before now removes the row and causes one
    // write.
    EXPECT_FALSE(view.ControlCommand(QStringLiteral("Delete Record")));
    EXPECT_EQ(d.data.source()->Rows(), 0);
    EXPECT_EQ(d.data.writes.size(), 1);

    view.setCalendarRecordset(nullptr);
    EXPECT_EQ(view.GetControlStatus(QStringLiteral("Add New Record")), 2);
    EXPECT_FALSE(view.Save()); // no box
}

TEST_F(DailyTest, ANewAppointmentStartsAtTheFocusedSlot)
{
    DayView d({});
    Daily& view = d.view;
    // The new row takes its start from the active slot, here 28 * 30 minutes = 14:00, and its date
    // from the day on view.
    view.focusRow(d.rowOfSlot(29)); // 14:00
    EXPECT_FALSE(view.ControlCommand(QStringLiteral("Add New Record")));
    EXPECT_EQ(d.log.take(), QStringList{QStringLiteral("NewRecord")});
    ASSERT_EQ(d.data.source()->Rows(), 1);
    EXPECT_EQ(qv::dates::toDate(d.value(fx::kStartDate, 1).toDate().value()), QDate(2024, 3, 4));
    EXPECT_EQ(qv::dates::toTime(d.value(fx::kStartTime, 1).toDate().value()), QTime(14, 0));

    // A pending row that cannot be saved: no second row, no event.
    d.data.saveAnswer = Enum_EditRecord::E_Defeat;
    view.focusRow(d.rowOfSlot(30));
    // The row added above is still pending, and it has to be saved before another can be added.
    // The refused save therefore stops the command before NewRecord is raised.
    EXPECT_FALSE(view.ControlCommand(QStringLiteral("Add New Record")));
    EXPECT_TRUE(d.log.take().isEmpty());
    EXPECT_EQ(d.data.source()->Rows(), 1);
}

TEST_F(DailyTest, TheDateTheListAndInitDisplay)
{
    DayView d({});
    Daily& view = d.view;
    view.DayGoToDate(view.CalendarDate());
    EXPECT_TRUE(d.log.take().isEmpty());
    // With its signals blocked the picker is put out of step without the view noticing. Going to
    // the date already on view must then correct the picker and still raise no DateChange, which
    // the single event taken after the next move confirms.
    view.DTP_Mydate()->blockSignals(true);
    view.DTP_Mydate()->setDate(QDate(2000, 1, 1));
    view.DTP_Mydate()->blockSignals(false);
    view.DayGoToDate(view.CalendarDate());
    EXPECT_EQ(view.DTP_Mydate()->date(), QDate(2024, 3, 4));
    view.DayGoToDate(qv::dates::fromDateTime(QDate(2024, 3, 5), QTime(15, 0)).value());
    EXPECT_EQ(d.log.take(), QStringList{QStringLiteral("DateChange")});
    EXPECT_EQ(view.Lbl_MyDate().caption, QStringLiteral("Tuesday"));

    view.AddUsersList(QStringLiteral("ann"));
    view.AddUsersList(QStringLiteral("bob"));
    // The list has two users, so 5 is out of range and must do no harm. Choosing a user through
    // InitDisplay is not a pick by hand, so no ListClick may follow even after the event loop has
    // run.
    view.InitDisplay(5);
    view.InitDisplay(1);
    QCoreApplication::processEvents();
    EXPECT_TRUE(d.log.take().isEmpty());
    EXPECT_EQ(view.Cbo_UsersList()->currentIndex(), 1);

    // A pick raises ListClick only after the timer's tick.
    view.SetListIndex(0);
    EXPECT_TRUE(d.log.take().isEmpty());
    EXPECT_TRUE(view.Timer1()->isActive());
    // The event comes from the timer, so the check keeps the event loop running until the text
    // appears or the time limit passes.
    QTRY_COMPARE(d.log.events, QStringList{QStringLiteral("ListClick ann 0")});

    // InitDisplay scrolls to the start of the working day.
    DayView shortView({}, QSize(9000, 6000));
    shortView.view.StartDayTime = timeValue(8, 0);
    shortView.view.InitDisplay(-1);
    // At 30 minutes a slot, 16 slots lie above 8:00, which is the scroll value that puts it in the
    // first row.
    EXPECT_EQ(shortView.view.VSC_Daily()->value(), 16);
    EXPECT_EQ(shortView.view.timeColumn().labels.first().text, QStringLiteral(" 8:00"));

    // Day names are looked up at the time of the call, so the override takes effect at once; the
    // same view code gave "Tuesday" for its caption before it.
    qv::text::setLanguageOverride(qv::text::Language::Chinese);
    EXPECT_EQ(Daily::DayName(qv::dates::fromDateTime(QDate(2024, 3, 4), QTime()).value()), QStringLiteral("星期一"));
}

} // namespace
} // namespace qv::calendar
