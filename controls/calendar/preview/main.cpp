// quorvel-calendarpreview: draws a month view and a week view over the in-memory calendar data
// source to PNG files, in English or Chinese, and moves one appointment by a drop so that the data
// source's owner logs the write it is asked to make.
//
//   quorvel-calendarpreview [--lang en|zh] [--out DIR]
//
// The cells are placed here in a plain grid, as the month and week layouts will place them.
#include "calendarfixture.h"

#include "calendardrag.h"
#include "calendartexts.h"
#include "everyday.h"
#include "monthly.h"
#include "weekly.h"

#include "datevalue.h"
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
    return {
        item(fx::day(2024, 3, 4), 9, 0, t("Team meeting", "部门例会"), nullptr, nullptr, true, true),
        item(fx::day(2024, 3, 5), 9, 5, t("Price review", "价格复核"), t("Ann ", "王"), t("Lee", "芳"), true),
        item(fx::day(2024, 3, 5), 11, 30, t("Call back", "回电话"), t("Bob ", "李"), t("Stone", "强")),
        item(fx::day(2024, 3, 5), 14, 0, t("Demo", "产品演示")),
        item(fx::day(2024, 3, 5), 16, 45, t("Quote", "报价")),
        item(fx::day(2024, 3, 5), 17, 30, t("Report", "日报")),
        item(fx::day(2024, 3, 5), 19, 0, t("Dinner", "晚宴"), t("Dan ", "赵"), t("Wu", "敏"), true, true),
        item(fx::day(2024, 3, 7), 10, 0, t("Visit", "拜访客户"), t("Cid ", "张"), t("Park", "伟"), false, true),
        item(fx::dayAt(2024, 3, 8, 8, 30), 8, 30, t("Breakfast", "早餐会")),
        item(fx::day(2024, 3, 12), 15, 0, t("Contract", "合同签订"), nullptr, nullptr, true),
        item(fx::day(2024, 3, 19), 13, 0, t("Training", "培训")),
        item(fx::day(2024, 3, 28), 9, 30, t("Forecast", "预测会议"), nullptr, nullptr, false, true),
    };
}

void bindCell(CalendarView& view, EveryDay& cell, double day, qint32 style, QRect rect)
{
    cell.FieldStartDate = view.FieldStartDate;
    cell.FieldStartTime = view.FieldStartTime;
    cell.FieldDescription = view.FieldDescription;
    cell.FieldAlarm = view.FieldAlarm;
    cell.FieldRepeat = view.FieldRepeat;
    cell.FieldContactFirstName = view.FieldContactFirstName;
    cell.FieldContactLastName = view.FieldContactLastName;
    cell.CalendarRecordset = view.CalendarRecordset();
    cell.Color_Title = view.Color_Alternating_Background();
    cell.Color_Title_Selection = view.Color_Chevron();
    cell.Color_Row_Selection = view.Color_Row_Selection();
    cell.Color_Background = view.Color_Background();
    cell.Color_Normal_Text = view.Color_Normal_Text();
    cell.MyDate = day;
    cell.Style = style;
    cell.Move(rect.left(), rect.top(), rect.width(), rect.height());
    cell.setVisible(true);
}

void prepare(CalendarView& view, const fx::CalendarFixture& data)
{
    fx::nameColumns(view);
    view.initProperties();
    view.setCalendarRecordset(data.source());
    view.AddUsersList(QStringLiteral("ann"));
    view.AddUsersList(QStringLiteral("bob"));
    view.setCalendarDate(fx::day(2024, 3, 5).toDate().value());
}

double dayOf(const QDate& date)
{
    return qv::dates::fromDateTime(date, QTime()).value();
}

// Six weeks from the Monday on or before the 1st; Saturday and Sunday share the sixth column.
void placeMonth(Monthly& view)
{
    const int left = 60;
    const int top = 1200;
    const int width = 13200 / 6;
    const int height = 1455;
    for (int n = 1; n <= 6; ++n) {
        CalendarLabel& label = view.Lbl_Week(n);
        label.rect = QRect(left + (n - 1) * width, 870, width, 300);
        label.backColor = view.Color_Title();
        label.foreColor = view.Color_Title_Text();
        label.visible = true;
    }
    const QDate first(2024, 3, 1);
    const QDate start = first.addDays(1 - first.dayOfWeek());
    for (int i = 0; i < 42; ++i) {
        const QDate day = start.addDays(i);
        const int week = i / 7;
        const int weekday = day.dayOfWeek();
        QRect rect(left + (std::min(weekday, 6) - 1) * width, top + week * height, width, height);
        if (weekday >= 6)
            rect = QRect(rect.left(), rect.top() + (weekday - 6) * (height / 2), width, height / 2);
        bindCell(view, *view.cell(i + 1), dayOf(day), 0, rect);
        // Days of the other months are dimmed.
        if (day.month() != 3)
            view.cell(i + 1)->Color_Background = view.Color_Alternating_Background();
    }
}

// Monday to Wednesday on the left, Thursday to Sunday on the right (the weekend sharing a row).
void placeWeek(Weekly& view)
{
    const QDate monday(2024, 3, 4);
    const int width = 6600;
    const int height = 2280;
    const QRect rects[7] = {
        {60, 870, width, height}, {60, 870 + height, width, height}, {60, 870 + 2 * height, width, height},
        {60 + width, 870, width, height}, {60 + width, 870 + height, width, height},
        {60 + width, 870 + 2 * height, width, height / 2}, {60 + width, 870 + 2 * height + height / 2, width, height / 2},
    };
    for (int i = 0; i < 7; ++i)
        bindCell(view, *view.cell(i + 1), dayOf(monday.addDays(i)), 1, rects[i]);
}

void redraw(CalendarView& view)
{
    for (int i = 1; i <= view.cellCount(); ++i)
        (void)view.cell(i)->InitDisplay();
}

void click(EveryDay& cell, QPoint at)
{
    cell.mousePress(1, 0, float(at.x()), float(at.y()));
    cell.mouseRelease(1, 0, float(at.x()), float(at.y()));
}

// Presses the first box of a cell so that the picture shows a focused day and a selection.
void select(CalendarView& view, int cellIndex)
{
    EveryDay& cell = *view.cell(cellIndex);
    if (cell.boxCount() > 0)
        click(cell, cell.box(1)->rect().center());
}

// Scrolls a cell down by one appointment when it has more than fit.
void scrollDown(CalendarView& view, int cellIndex)
{
    EveryDay& cell = *view.cell(cellIndex);
    if (cell.downArrow())
        click(cell, cell.downArrow()->rect.center());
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
    parser.process(app);
    const auto language = qv::text::languageFromCode(parser.value(langOption));
    QTextStream err(stderr);
    if (!language) {
        err << "Unknown language: " << parser.value(langOption) << " (en or zh)\n";
        return 2;
    }
    qv::text::setLanguageOverride(*language);
    const QDir out(parser.value(outOption));
    if (!out.exists() && !QDir().mkpath(out.path())) {
        err << "Cannot create " << out.path() << "\n";
        return 2;
    }
    const QString code = qv::text::languageCode(*language);
    const bool chinese = *language == qv::text::Language::Chinese;
    QTextStream outText(stdout);

    fx::CalendarFixture data;
    const qv::ui::TwipsScale scale;

    Monthly month;
    month.resize(scale.toPixels(QSize(13320, 10080)));
    prepare(month, data);
    placeMonth(month);
    month.setCaption(chinese ? QStringLiteral("月历") : QStringLiteral("Monthly Calendar"));
    data.load(appointments(chinese));
    redraw(month);
    month.show();
    scrollDown(month, 9); // 5 March: boxes hidden above and below
    select(month, 9);
    const QString monthFile = out.filePath(QStringLiteral("calendar-month-%1.png").arg(code));
    if (!month.grab().save(monthFile)) {
        err << "Cannot write " << monthFile << "\n";
        return 1;
    }
    outText << monthFile << "\n";

    Weekly week;
    week.resize(scale.toPixels(QSize(13320, 7860)));
    prepare(week, data);
    placeWeek(week);
    week.setCaption(chinese ? QStringLiteral("周历") : QStringLiteral("Weekly Calendar"));
    redraw(week);
    week.show();
    select(week, 4);
    const QString weekFile = out.filePath(QStringLiteral("calendar-week-%1.png").arg(code));
    if (!week.grab().save(weekFile)) {
        err << "Cannot write " << weekFile << "\n";
        return 1;
    }
    outText << weekFile << "\n";

    // Drop the Thursday visit (row 6) on Friday: the owner is asked to save the new start date.
    EveryDay& friday = *week.cell(5);
    std::unique_ptr<QMimeData> dragged(makeRowDragData(6, data.source().get()));
    friday.SetOleDropMode(1);
    if (friday.dragEnter(dragged.get()))
        friday.drop(dragged.get());
    friday.SetOleDropMode(0);
    for (const QString& write : data.writes)
        outText << write << "\n";
    return 0;
}
