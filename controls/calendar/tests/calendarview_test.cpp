// The views' common surface: what creation makes, stored values and their defaults, binding a data
// source, the user list, colours and focus, fonts, the date labels and teardown.
#include "calendartest.h"
#include "daily.h"
#include "monthly.h"
#include "weekly.h"

#include "calendarfixture.h"
#include "datevalue.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QTest>

namespace qv::calendar {
namespace {

using testing::CalendarTest;
namespace fx = qv::calendar::fixture;
using fx::dayNumber;

class ViewLog : public CalendarViewListener {
public:
    QStringList events;
    void CalendarStatusChange() override { events << QStringLiteral("CalendarStatusChange"); }
    void ListClick(const QString& ListText, qint32 ListIndex) override
    {
        events << QStringLiteral("ListClick %1 %2").arg(ListText).arg(ListIndex);
    }
};

class CalendarViewTest : public CalendarTest {};

TEST_F(CalendarViewTest, CreationMakesTheCellsLabelsAndMenuOfEachView)
{
    for (const auto language : {qv::text::Language::English, qv::text::Language::Chinese}) {
        qv::text::setLanguageOverride(language);
        const bool chinese = language == qv::text::Language::Chinese;
        Monthly month;
        Weekly week;
        Daily day;
        EXPECT_EQ(month.cellCount(), 42);
        EXPECT_EQ(week.cellCount(), 7);
        EXPECT_EQ(day.cellCount(), 0);
        ASSERT_EQ(month.weekLabelCount(), 6);
        EXPECT_EQ(month.Lbl_Week(1).caption, chinese ? QStringLiteral("星期一") : QStringLiteral("Mon"));
        EXPECT_EQ(month.Lbl_Week(6).caption, chinese ? QStringLiteral("星期六/日") : QStringLiteral("Sat/Sun"));
        EXPECT_EQ(month.switchTag(), QStringLiteral("EveryDay"));
        EXPECT_EQ(week.switchTag(), QStringLiteral("EveryDay"));
        EXPECT_EQ(day.Cmd_Switch(), nullptr);
        EXPECT_EQ(month.Cmd_ToDay()->toolTip(), chinese ? QStringLiteral("到今天") : QStringLiteral("Goto Today"));
        QStringList menu;
        for (const QAction* action : month.mnu_Menu()->actions())
            menu << action->objectName() + QLatin1Char('=') + action->text();
        const QStringList expected = chinese
            ? QStringList{"Mnu_Addappointment=添加事件(&A)...", "Mnu_Modify=修改(&M)...", "Mnu_Delete=删除(&D)...",
                          "Mnu_GoToToday=跳转到今天(&T)"}
            : QStringList{"Mnu_Addappointment=&Add Appointment...", "Mnu_Modify=&Modify...", "Mnu_Delete=&Delete...",
                          "Mnu_GoToToday=Goto &Today"};
        EXPECT_EQ(menu, expected);
    }
}

TEST_F(CalendarViewTest, WeekdayCaptionsOutsideOneToSixAreEmpty)
{
    EXPECT_EQ(CalendarView::WeekdayCaption(0), QString());
    EXPECT_EQ(CalendarView::WeekdayCaption(7), QString());
    EXPECT_EQ(CalendarView::WeekdayCaption(3), QStringLiteral("Wed"));
}

TEST_F(CalendarViewTest, ANewViewTakesTheDefaults)
{
    Weekly week;
    week.initProperties();
    EXPECT_EQ(week.Caption(), QStringLiteral("Monthly Calendar"));
    EXPECT_EQ(week.FontName(), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(week.FontSize(), 9.0f);
    EXPECT_EQ(week.Color_Title(), 10040064u);
    EXPECT_EQ(week.Color_Caption(), 12277026u);
    EXPECT_EQ(week.Color_Normal_Text(), 0u);
    EXPECT_EQ(week.backColor(), 0xFFFFFFu);
    EXPECT_EQ(week.CalendarDate(), week.TodayDate());
    // Only the caption's own font differs from what the host gives.
    EXPECT_EQ(week.saveProperties().keys(), (QStringList{"CaptionFont"}));

    Daily day;
    day.initProperties();
    EXPECT_EQ(day.Caption(), QStringLiteral("Daily Agenda"));
    EXPECT_EQ(day.TimeSlotInterval(), 30);
    EXPECT_EQ(day.saveProperties().keys(), (QStringList{"CaptionFont"}));
}

TEST_F(CalendarViewTest, StoredValuesRoundTripAndDefaultsAreNotWritten)
{
    Monthly month;
    month.initProperties();
    month.setColor_Background(0x00F0F0F0);
    month.setColor_Hyper_Link(0x8000000A); // a system colour is stored as a negative number
    month.setCaption(QStringLiteral("Ann's month"));
    month.setFontName(QStringLiteral("Arial"));
    month.setFontSize(10);
    month.setCalendarDate(dayNumber(2024, 3, 5));
    QFont captionFont = month.CaptionFont();
    captionFont.setBold(true);
    month.setCaptionFont(captionFont);
    const QVariantMap stored = month.saveProperties();
    EXPECT_EQ(stored.keys(), (QStringList{"Caption", "CaptionFont", "Color_Background", "Color_Hyper_Link", "FontName",
                                          "FontSize", "MyDate"}));
    EXPECT_EQ(stored.value("Color_Hyper_Link").toInt(), qint32(0x8000000A));

    Monthly loaded;
    loaded.loadProperties(stored);
    EXPECT_EQ(loaded.Color_Background(), 0x00F0F0F0u);
    EXPECT_EQ(loaded.backColor(), 0x00F0F0F0u);
    EXPECT_EQ(loaded.Color_Hyper_Link(), 0x8000000Au);
    EXPECT_EQ(loaded.Caption(), QStringLiteral("Ann's month"));
    EXPECT_EQ(loaded.FontName(), QStringLiteral("Arial"));
    EXPECT_EQ(loaded.FontSize(), 10.0f);
    EXPECT_EQ(loaded.CalendarDate(), dayNumber(2024, 3, 5));
    EXPECT_TRUE(loaded.CaptionFont().bold());
    EXPECT_EQ(loaded.Lbl_MyDate().caption, QStringLiteral("Mar 2024"));
    EXPECT_EQ(loaded.saveProperties(), stored);
    // Loading puts the values in place without marking them changed.
    EXPECT_TRUE(loaded.changedProperties().isEmpty());

    // A caption equal to the default is not written and reads back unchanged.
    Daily day;
    day.initProperties();
    day.setCaption(QStringLiteral("Daily Agenda"));
    day.setTimeSlotInterval(60);
    const QVariantMap dayStored = day.saveProperties();
    EXPECT_EQ(dayStored.keys(), (QStringList{"CaptionFont", "TimeSlotInterval"}));
    Daily dayLoaded;
    dayLoaded.loadProperties(dayStored);
    EXPECT_EQ(dayLoaded.Caption(), QStringLiteral("Daily Agenda"));
    EXPECT_EQ(dayLoaded.TimeSlotInterval(), 60);

    // Unreadable values take their defaults.
    Monthly odd;
    odd.loadProperties({{QStringLiteral("FontSize"), QStringLiteral("large")},
                        {QStringLiteral("Color_Title"), QStringLiteral("blue")}});
    EXPECT_EQ(odd.FontSize(), 9.0f);
    EXPECT_EQ(odd.Color_Title(), 10040064u);
}

TEST_F(CalendarViewTest, BindingADataSourceMovesTheDateToItsDay)
{
    fx::CalendarFixture data;
    data.source()->setClock([] { return QDateTime(QDate(2024, 3, 5), QTime(15, 20)); });
    Monthly month;
    month.loadProperties({{QStringLiteral("MyDate"), QDateTime(QDate(2023, 1, 2), QTime())}});
    EXPECT_EQ(month.CalendarDate(), dayNumber(2023, 1, 2));
    month.setCalendarRecordset(data.source());
    EXPECT_EQ(month.CalendarDate(), dayNumber(2024, 3, 5));
    EXPECT_EQ(month.TodayDate(), dayNumber(2024, 3, 5));
    EXPECT_TRUE(month.changedProperties().contains(QStringLiteral("CalendarRecordset")));

    month.setCalendarRecordset(nullptr);
    EXPECT_EQ(month.CalendarDate(), qv::dates::fromDateTime(QDate::currentDate(), QTime()).value());
}

TEST_F(CalendarViewTest, SetListIndexSelectsOnlyEntriesThatExist)
{
    Weekly week;
    ViewLog log;
    week.setListener(&log);
    week.AddUsersList(QStringLiteral("ann"));
    week.AddUsersList(QStringLiteral("bob"));
    EXPECT_TRUE(log.events.isEmpty());
    week.SetListIndex(-1);
    week.SetListIndex(2);
    EXPECT_TRUE(log.events.isEmpty());
    EXPECT_EQ(week.Cbo_UsersList()->currentIndex(), 0);
    week.SetListIndex(1);
    EXPECT_EQ(log.events, (QStringList{"ListClick bob 1"}));
    EXPECT_EQ(week.Cbo_UsersList()->currentIndex(), 1);
    week.ClearUsersList();
    EXPECT_EQ(week.Cbo_UsersList()->count(), 0);
}

TEST_F(CalendarViewTest, TheCaptionColourShowsWhileTheViewHasTheFocus)
{
    QWidget window;
    Monthly month(&window);
    QPushButton elsewhere(&window);
    ViewLog log;
    month.setListener(&log);
    month.initProperties();
    window.show();
    QApplication::setActiveWindow(&window);
    elsewhere.setFocus();
    log.events.clear(); // showing the window may have passed the focus through the view

    month.setColor_Caption(0x000000FF);
    EXPECT_EQ(month.Lbl_Caption().backColor, 0x8000000Au);
    EXPECT_EQ(month.Shp_Caption().borderColor, 0x8000000Au);

    month.Cbo_UsersList()->setFocus(); // a child's focus is the view's
    ASSERT_TRUE(month.hasViewFocus());
    EXPECT_EQ(month.Lbl_Caption().backColor, 0x000000FFu);
    EXPECT_EQ(month.Lbl_CaptionSpace().backColor, 0x000000FFu);
    EXPECT_EQ(month.Shp_Caption().borderColor, 0x000000FFu);
    month.setColor_Caption(0x0000FF00);
    EXPECT_EQ(month.Lbl_Caption().backColor, 0x0000FF00u);

    elsewhere.setFocus();
    EXPECT_FALSE(month.hasViewFocus());
    EXPECT_EQ(month.Lbl_Caption().backColor, 0x8000000Au);
    EXPECT_EQ(log.events, (QStringList{"CalendarStatusChange", "CalendarStatusChange"}));
}

TEST_F(CalendarViewTest, ColoursAreSetByNameAndAnUnknownNameIsRefused)
{
    Daily day;
    day.initProperties();
    ASSERT_TRUE(day.setProperty("Color_Background", 0x00ABCDEFu));
    ASSERT_TRUE(day.setProperty("Color_Normal_Text", 0x00112233u));
    EXPECT_EQ(day.backColor(), 0x00ABCDEFu);
    EXPECT_EQ(day.picDailyBackColor(), 0x00ABCDEFu);
    EXPECT_EQ(day.Lbl_MyDate().foreColor, 0x00112233u);
    // The other eight only take effect at the next layout.
    ASSERT_TRUE(day.setProperty("Color_Title", 0x00445566u));
    EXPECT_EQ(day.Color_Title(), 0x00445566u);
    EXPECT_EQ(day.changedProperties(), (QStringList{"Color_Background", "Color_Normal_Text", "Color_Title"}));

    day.Setup_Grid_Color(QStringLiteral("Color_Title"));
    EXPECT_EQ(shownBoxes().size(), 1);
    EXPECT_TRUE(shownBoxes().first().endsWith(QStringLiteral("|错误的参数！")));
    EXPECT_EQ(day.backColor(), 0x00ABCDEFu);
}

TEST_F(CalendarViewTest, FontsReachEveryChildButTheCaption)
{
    Monthly month;
    month.initProperties();
    const QFont caption = month.CaptionFont();
    month.setFontName(QStringLiteral("Arial"));
    month.setFontSize(12);
    EXPECT_EQ(month.CaptionFont(), caption);
    EXPECT_TRUE(month.Cbo_UsersList()->font().families().contains(QStringLiteral("Liberation Sans")));
    EXPECT_EQ(month.Cbo_UsersList()->font().pointSizeF(), 12.0);
    EXPECT_EQ(month.Lbl_MyDate().font.pointSizeF(), 12.0);
    EXPECT_EQ(month.Lbl_Week(3).font.pointSizeF(), 12.0);
    EXPECT_EQ(month.changedProperties(), (QStringList{"FontName", "FontSize"}));
    // A size no font can take is kept but reaches nobody.
    month.setFontSize(0);
    EXPECT_EQ(month.FontSize(), 0.0f);
    EXPECT_EQ(month.Cbo_UsersList()->font().pointSizeF(), 12.0);
}

TEST_F(CalendarViewTest, DateLabelsOfTheThreeViews)
{
    struct Case {
        const char* name;
        qv::text::Language language;
        const char* month;
        const char* week;
        const char* day;
    };
    const Case cases[] = {
        {"English", qv::text::Language::English, "Feb 2002", "Feb 4 - Feb 10", "Saturday"},
        {"Chinese", qv::text::Language::Chinese, "2002年2月", "2月4日 - 2月10日", "星期六"},
    };
    for (const Case& c : cases) {
        qv::text::setLanguageOverride(c.language);
        Monthly month;
        Weekly week;
        Daily day;
        for (CalendarView* view : {static_cast<CalendarView*>(&month), static_cast<CalendarView*>(&week),
                                   static_cast<CalendarView*>(&day)})
            view->setCalendarDate(dayNumber(2002, 2, 9) + 0.5); // a time of day is dropped
        EXPECT_EQ(month.CalendarDate(), dayNumber(2002, 2, 9)) << c.name;
        EXPECT_EQ(month.Lbl_MyDate().caption, QString::fromUtf8(c.month)) << c.name;
        EXPECT_EQ(week.Lbl_MyDate().caption, QString::fromUtf8(c.week)) << c.name;
        EXPECT_EQ(day.Lbl_MyDate().caption, QString::fromUtf8(c.day)) << c.name;
    }
}

TEST_F(CalendarViewTest, TeardownUnloadsTheCellsAndLetsGoOfTheDataSource)
{
    fx::CalendarFixture data;
    Monthly month;
    const long unbound = data.source().use_count();
    month.setCalendarRecordset(data.source());
    EXPECT_GT(data.source().use_count(), unbound);
    month.Teardown();
    EXPECT_EQ(month.cellCount(), 0);
    EXPECT_EQ(month.weekLabelCount(), 0);
    EXPECT_EQ(month.CalendarRecordset(), nullptr);
    EXPECT_EQ(data.source().use_count(), unbound);
}

TEST_F(CalendarViewTest, FillingTheDataSourceRedrawsTheShownCells)
{
    fx::CalendarFixture data;
    Weekly week;
    week.resize(600, 400);
    fx::nameColumns(week);
    week.setCalendarRecordset(data.source());
    week.loadProperties({{QStringLiteral("MyDate"), QDateTime(QDate(2024, 3, 5), QTime())}});
    fx::Appointment a;
    a.startDate = fx::day(2024, 3, 5);
    a.startTime = fx::time(9, 0);
    a.description = fx::text("Review");
    data.load({a});
    const EveryDay& tuesday = *week.cell(2);
    EXPECT_EQ(tuesday.MyDate, dayNumber(2024, 3, 5));
    EXPECT_EQ(tuesday.boxCount(), 1);
    EXPECT_EQ(week.cell(1)->boxCount(), 0);
}

TEST_F(CalendarViewTest, TheMouseReachesTheBoxUnderItAndThePictureShowsTheSelection)
{
    fx::CalendarFixture data;
    Weekly week;
    week.resize(400, 300);
    fx::nameColumns(week);
    week.initProperties();
    week.setCalendarRecordset(data.source());
    week.loadProperties({{QStringLiteral("MyDate"), QDateTime(QDate(2024, 3, 6), QTime())},
                         {QStringLiteral("Color_Row_Selection"), 0x0000FFFF}}); // yellow
    fx::Appointment a;
    a.startDate = fx::day(2024, 3, 6);
    a.startTime = fx::time(9, 0);
    a.description = fx::text("Review");
    data.load({a, a});
    EveryDay& cell = *week.cell(3);
    ASSERT_EQ(cell.boxCount(), 2);
    week.show();

    // Aim at the right end of the second box, clear of its text.
    const QRect box = cell.box(2)->rect().translated(cell.rect().topLeft());
    const QPoint at((box.right() - 60) / 15, box.center().y() / 15);
    QTest::mouseClick(&week, Qt::LeftButton, {}, at);
    EXPECT_TRUE(cell.box(2)->selected());
    EXPECT_FALSE(cell.box(1)->selected());
    EXPECT_EQ(cell.AbsolutePosition, 2);
    EXPECT_TRUE(cell.focused());
    EXPECT_EQ(week.grab().toImage().pixelColor(at), QColor(Qt::yellow));
}

} // namespace
} // namespace qv::calendar
