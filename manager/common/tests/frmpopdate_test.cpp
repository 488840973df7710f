// The date pop-up: its size, the day it opens on, the language of its names, what a day click writes (a date value, the same under
// every locale) and when it only closes, a refused date, losing the focus, and the caller's
// placement near the screen's edges.
#include "managerpopuptest.h"

#include "frmpopdate.h"

#include "clsrecordsetlistener.h"
#include "language.h"

#include <QCalendarWidget>
#include <QTableView>
#include <QToolButton>

#include <memory>
#include <QtTest/QTest>

namespace qv::manager::test {
namespace {

// Refuses every change of one field.
class Refuser : public datasource::ClsRecordsetListener {
public:
    // Only ever sets Cancel and never clears it, so a refusal made by another listener stays in
    // force.
    void ModifyBefore(const QString& FieldName, const Variant&, bool& Cancel) override
    {
        if (FieldName.compare(field, Qt::CaseInsensitive) == 0)
            Cancel = true;
    }
    QString field;
};

// Opens the pop-up as a caller would and watches it disappear. The record, the main window and the
// anchor come from the base fixture.
class PopDateTest : public ManagerPopupTest {
protected:
    // The pop-up gets its source and field before it is placed and shown. The result is a QPointer
    // because the pop-up is expected to delete itself: it turns null then, and closed() relies on
    // that.
    QPointer<frmPopDate> open(ClsRecordset* source, const QString& fieldName)
    {
        auto* popup = new frmPopDate(&main);
        popup->rsParent = source;
        popup->FieldName = fieldName;
        placePopDate(popup, anchor());
        popup->show();
        activate(popup);
        return popup;
    }
    static bool closed(const QPointer<frmPopDate>& popup)
    {
        // Several rounds, because handling one posted event can post the next.
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        // processEvents() does not deliver deferred deletes when no event loop is running, so they
        // are sent explicitly; without this the QPointer would stay set after a proper close.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !popup;
    }
};

TEST_F(PopDateTest, IsTheCalendarsSizeAndOpensOnToday)
{
    QPointer<frmPopDate> popup = open(&ds, "F_DATE");
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->MonthView1()->selectedDate(), QDate::currentDate());
    // The calendar starts at the window's corner and has its exact size, so no margin or frame is
    // left around it.
    EXPECT_EQ(popup->MonthView1()->geometry(), QRect(QPoint(0, 0), popup->size()));
    EXPECT_TRUE(popup->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(popup->windowFlags().testFlag(Qt::Tool)) << "not in the task bar";
}

TEST_F(PopDateTest, OpensOnTheFieldsDateAndOnTodayWithoutOne)
{
    const QDate today = QDate::currentDate();
    struct Case {
        const char* what;
        Variant held;
        QDate marked;
    };
    // The time case adds 0.75 of a day, which is 18:00, to 31 December 1999: the fraction has to
    // be dropped, as rounding would give 1 January 2000.
    const Case cases[] = {
        {"a date", Variant::fromDate(dayOf(2003, 3, 5)), QDate(2003, 3, 5)},
        {"a date with a time", Variant::fromDate(dayOf(1999, 12, 31) + 0.75), QDate(1999, 12, 31)},
        {"a date as text", Variant::fromString(QStringLiteral("2011-07-09")), QDate(2011, 7, 9)},
        {"Null", Variant::null(), today},
        {"empty", Variant(), today},
        {"a text that is no date", Variant::fromString(QStringLiteral("soon")), today},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store("F_DATE", c.held);
        QPointer<frmPopDate> popup = open(&ds, "F_DATE");
        ASSERT_TRUE(popup);
        EXPECT_EQ(popup->MonthView1()->selectedDate(), c.marked);
        // The page shown is checked apart from the selected date, because a calendar can be turned
        // to another month while its selection stays.
        EXPECT_EQ(popup->MonthView1()->yearShown(), c.marked.year());
        EXPECT_EQ(popup->MonthView1()->monthShown(), c.marked.month());
        popup->close();
        EXPECT_TRUE(closed(popup));
    }
    // Without a field or a data source there is nothing to read: today.
    store("F_DATE", Variant::fromDate(dayOf(2003, 3, 5)));
    // F_DATE holds 5 March 2003 here, so opening on today shows that neither the unknown field nor
    // the missing source led to a read of it.
    for (const auto& [source, name] : {std::pair<ClsRecordset*, QString>{&ds, QStringLiteral("F_NONE")},
                                       std::pair<ClsRecordset*, QString>{nullptr, QStringLiteral("F_DATE")}}) {
        QPointer<frmPopDate> popup = open(source, name);
        ASSERT_TRUE(popup);
        EXPECT_EQ(popup->MonthView1()->selectedDate(), today);
        popup->close();
        EXPECT_TRUE(closed(popup));
    }
}

// The deleter of restore resets the language, also when an ASSERT leaves the test early. It is
// given this merely as a non-null pointer, since unique_ptr skips its deleter for null.
TEST_F(PopDateTest, NamesMonthsAndDaysInTheProgramsLanguageWhateverTheLocale)
{
    struct Case {
        text::Language language;
        QLocale names;
    };
    const Case cases[] = {
        {text::Language::Chinese, QLocale(QLocale::Chinese, QLocale::China)},
        {text::Language::English, QLocale(QLocale::English, QLocale::UnitedStates)},
    };
    // The language is the program's, given back whatever happens below.
    const std::unique_ptr<void, void (*)(void*)> restore(this, [](void*) { text::setLanguageOverride(std::nullopt); });
    // The desktop's locale is neither language.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    store("F_DATE", Variant::fromDate(dayOf(2003, 3, 5)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.names.name().toStdString());
        text::setLanguageOverride(c.language);
        QPointer<frmPopDate> popup = open(&ds, "F_DATE");
        ASSERT_TRUE(popup);
        QCalendarWidget* calendar = popup->MonthView1();
        EXPECT_EQ(calendar->locale(), c.names);
        // This is the object name Qt gives the month button inside QCalendarWidget; the null check
        // below stops the test if it cannot be found.
        auto* month = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
        ASSERT_NE(month, nullptr);
        EXPECT_EQ(month->text(), c.names.standaloneMonthName(3, QLocale::LongFormat));
        // The header row names the days as the locale does, whatever day starts its week.
        auto* view = calendar->findChild<QTableView*>();
        ASSERT_NE(view, nullptr);
        QStringList shown;
        QStringList expected;
        // The day names are read from row 0 of the view's model, where the calendar keeps its
        // header.
        for (int column = 0; column < view->model()->columnCount(); ++column) {
            const QString name = view->model()->index(0, column).data().toString();
            if (name.isEmpty())
                continue; // the week numbers' corner
            shown << name;
            // Qt numbers the days from Monday 1 to Sunday 7, and expected.size() is the count of
            // names so far. With a week starting on Sunday the first name is day 7 + 0 = 7, and
            // the second is 7 + 1 = 8, wrapped to 8 - 7 = 1, Monday.
            expected << c.names.standaloneDayName(
                int(calendar->firstDayOfWeek()) + int(expected.size()) > 7
                    ? int(calendar->firstDayOfWeek()) + int(expected.size()) - 7
                    : int(calendar->firstDayOfWeek()) + int(expected.size()),
                QLocale::ShortFormat);
        }
        EXPECT_EQ(shown, expected);
        // The pop-up still fits its calendar in either language.
        EXPECT_EQ(calendar->geometry(), QRect(QPoint(0, 0), popup->size()));
        popup->close();
        EXPECT_TRUE(closed(popup));
    }
}

TEST_F(PopDateTest, ADayClickStoresThatDateUnderEveryLocale)
{
    // 5 March is a day that would turn into 3 May if the date went through a text with day and
    // month swapped, so a dependence on the locale would show.
    for (const QLocale::Language language : {QLocale::German, QLocale::English, QLocale::Chinese}) {
        const QLocale locale = language == QLocale::German    ? QLocale(QLocale::German, QLocale::Germany)
                               : language == QLocale::English ? QLocale(QLocale::English, QLocale::UnitedStates)
                                                              : QLocale(QLocale::Chinese, QLocale::China);
        QLocale::setDefault(locale);
        store("F_DATE", Variant::null());
        // The previous round left the record modified; without this reset the last check would
        // pass without a new write.
        ds.setEditStatus(Enum_EditStatus::E_Default);
        QPointer<frmPopDate> popup = open(&ds, "F_DATE");
        ASSERT_TRUE(popup);
        popup->dayClicked(QDate(2003, 3, 5));
        EXPECT_TRUE(closed(popup)) << locale.name().toStdString();
        EXPECT_EQ(value("F_DATE"), Variant::fromDate(dayOf(2003, 3, 5))) << locale.name().toStdString();
        EXPECT_EQ(ds.EditStatus(), Enum_EditStatus::E_Modify);
    }
}

TEST_F(PopDateTest, ClickingADayInTheCalendarWritesIt)
{
    QPointer<frmPopDate> popup = open(&ds, "F_DATE");
    ASSERT_TRUE(popup);
    popup->MonthView1()->setCurrentPage(2003, 3);
    // Selecting the day also makes its cell the view's current one, which is how the test finds
    // where to click.
    popup->MonthView1()->setSelectedDate(QDate(2003, 3, 5));
    auto* view = popup->MonthView1()->findChild<QTableView*>();
    ASSERT_NE(view, nullptr);
    const QModelIndex cell = view->currentIndex();
    ASSERT_TRUE(cell.isValid());
    // Item views take mouse events on their viewport, and visualRect() answers in the viewport's
    // coordinates.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(cell).center());
    EXPECT_TRUE(closed(popup));
    EXPECT_EQ(value("F_DATE"), Variant::fromDate(dayOf(2003, 3, 5)));
}

TEST_F(PopDateTest, WithoutAFieldOrADataSourceAClickOnlyCloses)
{
    store("F_DATE", Variant::fromDate(dayOf(2001, 1, 1)));
    // One round has a source but no field name, the other a field name but no source. The stored
    // date of 2001 differs from the clicked one, so a stray write would be seen.
    for (const auto& [source, name] : {std::pair<ClsRecordset*, QString>{&ds, QString()},
                                       std::pair<ClsRecordset*, QString>{nullptr, QStringLiteral("F_DATE")}}) {
        QPointer<frmPopDate> popup = open(source, name);
        ASSERT_TRUE(popup);
        popup->dayClicked(QDate(2003, 3, 5));
        EXPECT_TRUE(closed(popup));
        EXPECT_EQ(value("F_DATE"), Variant::fromDate(dayOf(2001, 1, 1)));
        EXPECT_EQ(ds.EditStatus(), Enum_EditStatus::E_Default);
    }
}

TEST_F(PopDateTest, ARefusedDateClosesAllTheSame)
{
    Refuser refuser;
    refuser.field = "F_DATE";
    ds.addListener(&refuser);
    store("F_DATE", Variant::fromDate(dayOf(2001, 1, 1)));
    QPointer<frmPopDate> popup = open(&ds, "F_DATE");
    ASSERT_TRUE(popup);
    // The listener cancels the write, yet the pop-up must still go away and the old date must
    // remain.
    popup->dayClicked(QDate(2003, 3, 5));
    EXPECT_TRUE(closed(popup));
    EXPECT_EQ(value("F_DATE"), Variant::fromDate(dayOf(2001, 1, 1)));
    // The listener is a local object while ds belongs to the fixture, so it has to be taken off
    // before the test returns.
    ds.removeListener(&refuser);
}

TEST_F(PopDateTest, LosingTheFocusClosesWithoutWriting)
{
    const Variant before = value("F_DATE");
    QPointer<frmPopDate> popup = open(&ds, "F_DATE");
    ASSERT_TRUE(popup);
    // Activating the main window takes the focus from the pop-up, which is the only thing that
    // closes it here.
    activate(&main);
    EXPECT_TRUE(closed(popup));
    EXPECT_EQ(value("F_DATE"), before);
    EXPECT_EQ(ds.EditStatus(), Enum_EditStatus::E_Default);
}

TEST_F(PopDateTest, PlacementBesideTheButton)
{
    // Sizes are in twips at 15 per pixel: the screen is 21000 x 13500, and the pop-up of 4065 x
    // 2370 is 271 x 158 pixels.
    const QRect screen(0, 0, 1400 * 15, 900 * 15);
    const qint32 w = 4065;
    const qint32 h = 2370;
    struct Case {
        const char* name;
        PopRect anchor;
        QPoint at;
    };
    // Left is the anchor's right edge minus the width: 12000 - 4065 = 7935. If that is 0 or less,
    // as in 1500 - 4065 = -2565, the pop-up starts at the right edge instead. Below, 12300 + 2370
    // = 14670 passes 13500, so it goes above at 12000 - 2370 = 9630; 11130 + 2370 = 13500 still
    // fits. With the anchor's top at 1500, above would be -870, so the top is held at 0.
    const Case cases[] = {
        {"right edges meet, below", {9000, 3000, 12000, 3300}, {12000 - w, 3300}},
        {"near the left edge: at the button's right", {150, 3000, 1500, 3300}, {1500, 3300}},
        {"right edge exactly the width: at the button's right", {150, 3000, w, 3300}, {w, 3300}},
        {"near the bottom: above", {9000, 12000, 12000, 12300}, {12000 - w, 12000 - h}},
        {"bottom exactly fits: below", {9000, 10830, 12000, 13500 - h}, {12000 - w, 13500 - h}},
        {"no room above either: top kept on the screen", {9000, 1500, 12000, 12300}, {12000 - w, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(popDatePosition(c.anchor, w, h, screen), c.at) << c.name;
    // On a screen that does not start at 0 the rule works on its own coordinates.
    EXPECT_EQ(popDatePosition({21000 + 150, 3000, 21000 + 1500, 3300}, w, h, QRect(21000, 0, 21000, 13500)),
              QPoint(21000 + 1500, 3300));
}

TEST_F(PopDateTest, IsPlacedBesideTheFieldOnScreen)
{
    QPointer<frmPopDate> popup = open(&ds, "F_DATE");
    ASSERT_TRUE(popup);
    const QRect r(field->mapToGlobal(QPoint(0, 0)), field->size());
    const QRect frame = popup->frameGeometry();
    // The same rule in pixels. QRect::right() and bottom() name the last pixel inside the
    // rectangle, hence the + 1 to reach the edge.
    const QPoint expected(r.right() + 1 - frame.width() > 0 ? r.right() + 1 - frame.width() : r.right() + 1,
                          r.bottom() + 1);
    // The offscreen window system may put a moved window one pixel off.
    EXPECT_NEAR(frame.left(), expected.x(), 1);
    EXPECT_EQ(frame.top(), expected.y());
}

} // namespace
} // namespace qv::manager::test
