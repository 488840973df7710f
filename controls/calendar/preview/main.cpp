// quorvel-calendarpreview: draws the month view and the week view over the in-memory calendar data
// source to PNG files, in calendar mode and in list mode, in English or Chinese, and moves one
// appointment by a drop so that the data source's owner logs the write it is asked to make.
//
//   quorvel-calendarpreview [--lang en|zh] [--out DIR]
#include "calendarfixture.h"

#include "calendardrag.h"
#include "daily.h"
#include "everyday.h"
#include "monthly.h"
#include "weekly.h"

#include "grid.h"
#include "language.h"
#include "twipsscale.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QMimeData>
#include <QTextStream>

#include <memory>

namespace {

using namespace qv::calendar;
namespace fx = qv::calendar::fixture;

// Omitted names are stored as Null, not as empty text, and endTime keeps its Null default;
// dayAppointments fills it in afterwards.
fx::Appointment item(qv::Variant date, int hour, int minute, const char* description, const char* first = nullptr,
                     const char* last = nullptr, bool alarm = false, bool repeat = false)
{
    fx::Appointment a;
    a.startDate = std::move(date);
    a.startTime = fx::time(hour, minute);
    a.description = fx::text(description);
    a.firstName = first ? fx::text(first) : qv::Variant::null();
    a.lastName = last ? fx::text(last) : qv::Variant::null();
    a.alarm = qv::Variant::fromBoolean(alarm);
    a.repeat = qv::Variant::fromBoolean(repeat);
    return a;
}

QList<fx::Appointment> appointments(bool chinese)
{
    const auto t = [chinese](const char* english, const char* zh) { return chinese ? zh : english; };
    // 5 March carries six appointments because it is the date prepare() selects and the cell
    // select() tries to scroll. The 8 March row has its time in the start date as well as in the
    // start time, unlike the others. In the Chinese rows the first-name column holds the family
    // name, which agrees with the heading that addListColumns gives it.
    return {
        item(fx::day(2024, 2, 28), 10, 0, t("Budget", "预算会"), nullptr, nullptr, false, true),
        item(fx::day(2024, 3, 4), 9, 0, t("Team meeting", "部门例会"), nullptr, nullptr, true, true),
        item(fx::day(2024, 3, 5), 9, 5, t("Price review", "价格复核"), t("Ann ", "王"), t("Lee", "芳"), true),
        item(fx::day(2024, 3, 5), 11, 30, t("Call back", "回电话"), t("Bob ", "李"), t("Stone", "强")),
        item(fx::day(2024, 3, 5), 14, 0, t("Demo", "产品演示")),
        item(fx::day(2024, 3, 5), 16, 45, t("Quote", "报价")),
        item(fx::day(2024, 3, 5), 17, 30, t("Report", "日报")),
        item(fx::day(2024, 3, 5), 19, 0, t("Dinner", "晚宴"), t("Dan ", "赵"), t("Wu", "敏"), true, true),
        item(fx::day(2024, 3, 7), 10, 0, t("Visit", "拜访客户"), t("Cid ", "张"), t("Park", "伟"), false, true),
        item(fx::dayAt(2024, 3, 8, 8, 30), 8, 30, t("Breakfast", "早餐会")),
        item(fx::day(2024, 3, 9), 11, 0, t("Golf", "高尔夫")),
        item(fx::day(2024, 3, 12), 15, 0, t("Contract", "合同签订"), nullptr, nullptr, true),
        item(fx::day(2024, 3, 19), 13, 0, t("Training", "培训")),
        item(fx::day(2024, 3, 28), 9, 30, t("Forecast", "预测会议"), nullptr, nullptr, false, true),
    };
}

// One day with appointments that overlap, for the day view (its host reads one day's rows).
QList<fx::Appointment> dayAppointments(bool chinese)
{
    const auto t = [chinese](const char* english, const char* zh) { return chinese ? zh : english; };
    // The day is fixed at 4 March 2024 and has to agree with the date main sets on the day view.
    const auto at = [](int h1, int m1, int h2, int m2, const char* text, bool alarm = false, bool repeat = false) {
        fx::Appointment a = item(fx::day(2024, 3, 4), h1, m1, text, nullptr, nullptr, alarm, repeat);
        a.endTime = fx::time(h2, m2);
        return a;
    };
    // The first four rows form a chain of overlaps: 8:30-9:30 meets 9:00-10:00, which meets
    // 9:30-11:00, which meets 10:30-11:30, while the first and third only touch at 9:30. The two
    // short rows, 13:00-13:10 and 13:20-13:30, never overlap in time but lie in the same half
    // hour; quarter hours separate them, so the two slot intervals put them to different tests.
    return {
        at(8, 30, 9, 30, t("Breakfast", "早餐会")),
        at(9, 0, 10, 0, t("Team meeting", "部门例会"), true, true),
        at(9, 30, 11, 0, t("Price review", "价格复核"), true),
        at(10, 30, 11, 30, t("Call back", "回电话")),
        at(13, 0, 13, 10, t("Note", "备忘")),
        at(13, 20, 13, 30, t("Text", "短信")),
        at(14, 0, 16, 0, t("Demo", "产品演示"), false, true),
    };
}

// The list mode's columns, as a calendar screen loads them from its titles.
void addListColumns(MonthWeekView& view, bool chinese)
{
    // The field names have to be those nameColumns gives the view, since both refer to the same
    // columns of the data source.
    const struct {
        const char* field;
        const char* english;
        const char* zh;
        qint16 width;
    } columns[] = {
        {fx::kStartDate, "Date", "日期", 90},          {fx::kStartTime, "Time", "时间", 60},
        {fx::kDescription, "Description", "事件", 180}, {fx::kFirstName, "First name", "姓", 90},
        {fx::kLastName, "Last name", "名", 90},
    };
    for (const auto& c : columns) {
        const auto title = view.GridTitles()->Add(QString::fromLatin1(c.field));
        title->DisplayName = QString::fromUtf8(chinese ? c.zh : c.english);
        title->Width = c.width;
        title->Visible = true;
    }
}

void prepare(MonthWeekView& view, const fx::CalendarFixture& data, QSize twips, const QString& caption, bool chinese)
{
    const qv::ui::TwipsScale scale;
    // Sizes are given in twips, 1/1440 inch: at 96 dots per inch 13320 x 10080 becomes 888 x 672
    // pixels.
    view.resize(scale.toPixels(twips));
    fx::nameColumns(view);
    view.initProperties();
    view.setCaption(caption);
    // The source is still empty when main attaches it here; the later load fills it once for both
    // views. Column names, caption and size are already set by then.
    view.setCalendarRecordset(data.source());
    view.AddUsersList(QStringLiteral("ann"));
    view.AddUsersList(QStringLiteral("bob"));
    view.setCalendarDate(fx::day(2024, 3, 5).toDate().value());
    addListColumns(view, chinese);
}

void click(EveryDay& cell, QPointF at)
{
    // Press and release go to the same point, so the cell sees a plain click and no movement. The
    // point is in the cell's own coordinates, like the arrow and box rectangles it is taken from.
    cell.mousePress(1, 0, float(at.x()), float(at.y()));
    cell.mouseRelease(1, 0, float(at.x()), float(at.y()));
}

// Scrolls the selected day down by one appointment when it has more than fit, then selects its
// first shown box, so that the picture shows a scrolled cell and a selection.
void select(MonthWeekView& view)
{
    // There is no cell to work on when the selected date isn't shown; the picture is then taken
    // without a selection.
    EveryDay* cell = view.currentDayCell();
    if (!cell)
        return;
    if (cell->downArrow())
        click(*cell, QRectF(cell->downArrow()->rect).center());
    // The boxes are looked up only after the arrow click, because scrolling changes which of them
    // are shown. Box 1 may be hidden by then, so the search goes on to the first visible one. Box
    // numbers start at 1.
    for (int i = 1; i <= cell->boxCount(); ++i) {
        if (cell->box(i)->Visible()) {
            click(*cell, QRectF(cell->box(i)->rect()).center());
            return;
        }
    }
}

bool save(QWidget& widget, const QDir& out, const QString& name, QTextStream& log, QTextStream& err)
{
    const QString file = out.filePath(name);
    // grab() renders the widget with its children, and the image format follows from the file
    // name's suffix.
    if (!widget.grab().save(file)) {
        err << "Cannot write " << file << "\n";
        return false;
    }
    log << file << "\n";
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quorvel-calendarpreview"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Draws the calendar views over an in-memory data source."));
    parser.addHelpOption();
    const QCommandLineOption langOption(QStringLiteral("lang"), QStringLiteral("en or zh"), QStringLiteral("lang"),
                                        QStringLiteral("en"));
    const QCommandLineOption outOption(QStringLiteral("out"), QStringLiteral("folder for the PNG files"),
                                       QStringLiteral("dir"), QStringLiteral("."));
    parser.addOption(langOption);
    parser.addOption(outOption);
    // process() ends the program by itself on --help or an unknown option, so the code below sees
    // only well-formed arguments.
    parser.process(app);
    const auto language = qv::text::languageFromCode(parser.value(langOption));
    QTextStream err(stderr);
    if (!language) {
        err << "Unknown language: " << parser.value(langOption) << " (en or zh)\n";
        // Exit status 2 stands for an unusable argument or output folder, 1 for a picture that
        // couldn't be written.
        return 2;
    }
    // Set before the first view is constructed, so that all views are built and drawn in the one
    // language.
    qv::text::setLanguageOverride(*language);
    const QDir out(parser.value(outOption));
    if (!out.exists() && !QDir().mkpath(out.path())) {
        err << "Cannot create " << out.path() << "\n";
        return 2;
    }
    const QString code = qv::text::languageCode(*language);
    const bool chinese = *language == qv::text::Language::Chinese;
    QTextStream log(stdout);

    // Declared ahead of the views that use its source, so it is destroyed after them. Month and
    // week share this source, so a load or a refresh reaches both.
    fx::CalendarFixture data;
    Monthly month;
    prepare(month, data, QSize(13320, 10080), chinese ? QStringLiteral("月历") : QStringLiteral("Monthly Calendar"),
            chinese);
    Weekly week;
    prepare(week, data, QSize(13320, 7860), chinese ? QStringLiteral("周历") : QStringLiteral("Weekly Calendar"),
            chinese);
    // Filling the data source draws both views.
    data.load(appointments(chinese));
    month.show();
    week.show();
    // Selecting comes after show(), which delivers the resize event still pending from prepare();
    // the clicks are aimed at rectangles read from the finished layout.
    select(month);
    select(week);
    if (!save(month, out, QStringLiteral("calendar-month-%1.png").arg(code), log, err)
        || !save(week, out, QStringLiteral("calendar-week-%1.png").arg(code), log, err))
        return 1;

    // List mode: the host reads its data source again after the switch, which draws the list.
    month.switchMode();
    week.switchMode();
    (void)data.source()->RefreshDataSource();
    if (!save(month, out, QStringLiteral("calendar-month-list-%1.png").arg(code), log, err)
        || !save(week, out, QStringLiteral("calendar-week-list-%1.png").arg(code), log, err))
        return 1;
    // Back to calendar mode, since the drop at the end works on the week view's day cells.
    month.switchMode();
    week.switchMode();
    (void)data.source()->RefreshDataSource();

    // The day view at 30 and 15 minutes a slot, scrolled to the start of the working day.
    fx::CalendarFixture dayData;
    // Each interval gets a new view, while dayData outlives them all. The load is repeated in each
    // pass because the new view has to be attached first and is then filled by it.
    for (const int interval : {30, 15}) {
        Daily day;
        const qv::ui::TwipsScale scale;
        day.resize(scale.toPixels(QSize(7200, 7800)));
        fx::nameColumns(day);
        day.initProperties();
        day.setTimeSlotInterval(interval);
        if (chinese)
            day.setCaption(QStringLiteral("日程"));
        day.setCalendarRecordset(dayData.source());
        day.AddUsersList(QStringLiteral("ann"));
        day.setCalendarDate(fx::day(2024, 3, 4).toDate().value());
        // Half an hour ahead of the first appointment at 8:30.
        day.StartDayTime = fx::time(8, 0).toDate().value();
        dayData.load(dayAppointments(chinese));
        day.show();
        day.InitDisplay(0);
        day.focusBox(2);
        // The two arg calls fill the markers in turn, giving calendar-day-30-en.png and
        // calendar-day-15-en.png for English.
        if (!save(day, out, QStringLiteral("calendar-day-%1-%2.png").arg(interval).arg(code), log, err))
            return 1;
    }

    // Drop the Thursday visit on Friday: the owner is asked to save the new start date.
    EveryDay& thursday = *week.cell(4);
    EveryDay& friday = *week.cell(5);
    // 7 March 2024 is the Thursday of the selected week and holds one appointment, the visit, so
    // box 1 is the row to move. Without a box the drop is left out.
    if (thursday.boxCount() > 0) {
        // No QDrag is involved that would take over the mime data, so the unique_ptr owns it
        // through both calls.
        std::unique_ptr<QMimeData> dragged(makeRowDragData(thursday.box(1)->AbsolutePosition, data.source().get()));
        // The drop mode is switched on just for this drop and put back to 0 afterwards. The drop
        // itself follows only if dragEnter accepts the data, the order a real drag would keep.
        friday.SetOleDropMode(1);
        if (friday.dragEnter(dragged.get()))
            friday.drop(dragged.get());
        friday.SetOleDropMode(0);
    }
    // Lists the saves asked of the month and week source; dayData keeps its own log, which isn't
    // printed. The exit status is 0 whether or not the drop was accepted.
    for (const QString& write : data.writes)
        log << write << "\n";
    return 0;
}
