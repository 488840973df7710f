// The date-time pop-up: the controls and size of each date type, the time boxes' clamping, where it
// starts, what a day click, Esc and the other closes write.
#include "popuptestsupport.h"

#include "frmpopdatetime.h"
#include "language.h"
#include "poplaunchers.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QtTest/QTest>

namespace qv::popups::test {
namespace {

class DateTimeTest : public PopupTest {
protected:
    // Sets the field's date type before the launch, because the type decides which controls the
    // pop-up shows and how large it is. Leaving out the start passes a default Variant.
    FrmPopDateTime* open(Enum_DateType type, const Variant& start = {})
    {
        ds.Item("F_DATE")->DateType = type;
        EXPECT_EQ(screens::ShowPopDateTime(&host, anchor(), &ds, "F_DATE", start), 0);
        auto* form = qobject_cast<FrmPopDateTime*>(screens::PopFormRegistry::sharedInstance("FrmPopDateTime"));
        activate(form);
        return form;
    }
    // Fills all three boxes even when the date type hides some of them. The test of the written
    // values relies on that to show that a hidden seconds box does not count.
    static void setTime(FrmPopDateTime* form, const char* h, const char* m, const char* s)
    {
        form->hours()->setEditText(QLatin1String(h));
        form->minutes()->setEditText(QLatin1String(m));
        form->seconds()->setEditText(QLatin1String(s));
    }
    // Closes from the host's side, as the main window's activation does.
    void sweep()
    {
        activate(&host);
        field->setFocus();
        // Zero means that no pop-up refused to close. The date pop-up gives it even when the field
        // refuses the value, as the last test of this fixture shows.
        EXPECT_EQ(screens::MdlProcessForm::UnloadChildPopFrm(&host), 0);
    }
};

TEST_F(DateTimeTest, EachDateTypeShowsItsControlsAndSizesTheWindowToThem)
{
    using enum Enum_DateType;
    struct Case {
        Enum_DateType type;
        bool calendar, hours, seconds;
    };
    // The hours flag also stands for the minutes and the first label, and the seconds flag for the
    // second label, since these appear together.
    for (const Case& c :
         {Case{D_YMDHNS, true, true, true}, Case{D_YMDHN, true, true, false}, Case{D_YMD, true, false, false},
          Case{D_HNS, false, true, true}, Case{D_HN, false, true, false}}) {
        FrmPopDateTime* form = open(c.type);
        const int type = int(c.type);
        // isHidden asks about the control's own flag, whereas isVisible would also depend on the
        // windows around it.
        EXPECT_EQ(!form->calendar()->isHidden(), c.calendar) << type;
        EXPECT_EQ(!form->hours()->isHidden(), c.hours) << type;
        EXPECT_EQ(!form->minutes()->isHidden(), c.hours) << type;
        EXPECT_EQ(!form->label1()->isHidden(), c.hours) << type;
        EXPECT_EQ(!form->seconds()->isHidden(), c.seconds) << type;
        EXPECT_EQ(!form->label2()->isHidden(), c.seconds) << type;
        const QRect cal = form->calendar()->geometry();
        const QRect h = form->hours()->geometry();
        EXPECT_EQ(cal.topLeft(), QPoint(3, 3));
        EXPECT_EQ(h.left(), 3);
        // QRect::bottom() is the last row inside the rectangle, so 1 is added to reach the edge
        // and 2 for the gap. A calendar 160 high at y = 3 ends at 162, which puts the boxes at
        // 165. Without a calendar they move up to the margin of 3.
        EXPECT_EQ(h.top(), c.calendar ? cal.bottom() + 1 + 2 : 3) << type;
        EXPECT_EQ(form->label1()->x(), h.x() + h.width() + 2);
        EXPECT_EQ(form->minutes()->x(), form->label1()->x() + form->label1()->width() + 2);
        QSize expected;
        switch (c.type) {
        case D_YMDHNS:
        case D_YMDHN:
            // The 6 is a margin of 3 on both sides. The 8 is the margins above and below plus the
            // gap of 2 between calendar and boxes.
            expected = QSize(cal.width() + 6, cal.height() + h.height() + 8);
            break;
        case D_YMD:
            expected = QSize(cal.width() + 6, cal.height() + 6);
            break;
        case D_HNS:
            // Without a calendar the last box shown sets the width: right() + 1 is its edge, and 3
            // more is the margin.
            expected = QSize(form->seconds()->geometry().right() + 1 + 3, h.height() + 6);
            break;
        case D_HN:
            expected = QSize(form->minutes()->geometry().right() + 1 + 3, h.height() + 6);
            break;
        }
        EXPECT_EQ(form->size(), expected) << type;
        // The key goes to the table inside the calendar, which takes the keyboard there. It is
        // sent for the types without a calendar too, and closes the pop-up all the same.
        QTest::keyClick(form->calendar()->findChild<QTableView*>(), Qt::Key_Escape);
        EXPECT_FALSE(form->isVisible());
    }
    EXPECT_TRUE(value("F_DATE").isMissing()) << "Esc in the calendar writes nothing";
}

TEST_F(DateTimeTest, TimeBoxesKeepAWholeNumberWithinTheirBound)
{
    struct Case {
        const char* typed;
        int bound;
        const char* kept;
    };
    // Text that is no number and empty text become 0, a fraction is cut and not rounded (7.9 gives
    // 7), and a value outside the range moves to the nearer end: -3 to 0, 75 to 59. The bound
    // itself is allowed, as 23 with 23 shows.
    for (const Case& c : {Case{"ab", 59, "0"}, Case{"75", 59, "59"}, Case{"30", 23, "23"}, Case{"7.9", 59, "7"},
                          Case{"-3", 59, "0"}, Case{"", 23, "0"}, Case{"7", 59, "7"}, Case{"23", 23, "23"}}) {
        EXPECT_EQ(clampTimeBoxText(QLatin1String(c.typed), c.bound), QLatin1String(c.kept)) << c.typed;
    }
    FrmPopDateTime* form = open(Enum_DateType::D_HNS);
    // The same rule seen through the live boxes: the text is corrected as soon as it changes,
    // without waiting for the focus to leave or the pop-up to close.
    QTest::keyClicks(form->hours()->lineEdit(), "x");
    EXPECT_EQ(form->hours()->currentText(), QStringLiteral("0"));
    form->minutes()->setEditText("75");
    EXPECT_EQ(form->minutes()->currentText(), QStringLiteral("59"));
}

TEST_F(DateTimeTest, StartValuesComeFromTheFieldOrTheServersTime)
{
    // 30 December 1899 is day zero of these date values, so this is a bare time of day. With a
    // Null start the boxes must show it, while the calendar shows today.
    port.timeOfDay = Variant::fromDate(dayOf(1899, 12, 30, 14, 25, 36));
    FrmPopDateTime* form = open(Enum_DateType::D_YMDHNS, Variant::null());
    EXPECT_EQ(form->calendar()->selectedDate(), QDate::currentDate());
    EXPECT_EQ(
        QStringList({form->hours()->currentText(), form->minutes()->currentText(), form->seconds()->currentText()}),
        (QStringList{"14", "25", "36"}));
    QTest::keyClick(form->calendar()->findChild<QTableView*>(), Qt::Key_Escape);

    struct Case {
        Variant start;
        QDate shown;
    };
    // The calendar takes days from 1 January 1753 to 31 December 9999, both included. For the day
    // in 1700 it falls back to today, yet the time 8:09:10 is still taken from the value. A date
    // given as text is read like a date.
    const Case cases[] = {
        {Variant::fromDate(dayOf(1700, 5, 6, 8, 9, 10)), QDate::currentDate()},
        {Variant::fromDate(dayOf(1753, 1, 1, 8, 9, 10)), QDate(1753, 1, 1)},
        {Variant::fromDate(dayOf(9999, 12, 31, 8, 9, 10)), QDate(9999, 12, 31)},
        {text("2026-02-03 08:09:10"), QDate(2026, 2, 3)},
    };
    for (const Case& c : cases) {
        form = open(Enum_DateType::D_YMDHNS, c.start);
        EXPECT_EQ(form->calendar()->selectedDate(), c.shown) << c.start.displayText().toStdString();
        EXPECT_EQ(
            QStringList({form->hours()->currentText(), form->minutes()->currentText(), form->seconds()->currentText()}),
            (QStringList{"8", "9", "10"}));
        // Esc in the calendar closes without writing, so the next round opens the pop-up anew with
        // its own start.
        QTest::keyClick(form->calendar()->findChild<QTableView*>(), Qt::Key_Escape);
    }
}

TEST_F(DateTimeTest, EveryCloseWithTimeBoxesWritesTheValueOfItsDateType)
{
    using enum Enum_DateType;
    struct Case {
        Enum_DateType type;
        double expected;
    };
    // The start has the time 1:01:01, so 7:08:09 can only come from the boxes. The types with a
    // calendar keep 4 May 2026; those without write the time on day zero. Where the seconds are
    // not shown they are written as 0, although the box holds 9.
    for (const Case& c : {Case{D_YMDHNS, dayOf(2026, 5, 4, 7, 8, 9)}, Case{D_YMDHN, dayOf(2026, 5, 4, 7, 8, 0)},
                          Case{D_HNS, dayOf(1899, 12, 30, 7, 8, 9)}, Case{D_HN, dayOf(1899, 12, 30, 7, 8, 0)}}) {
        // Clears what the round before wrote, so a close that writes nothing cannot pass on an old
        // value.
        store("F_DATE", Variant::null());
        FrmPopDateTime* form = open(c.type, Variant::fromDate(dayOf(2026, 5, 4, 1, 1, 1)));
        setTime(form, "7", "8", "9");
        sweep();
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(value("F_DATE"), Variant::fromDate(c.expected)) << int(c.type);
    }
    // Esc in a time box closes and writes.
    FrmPopDateTime* form = open(D_HN, Variant::null());
    setTime(form, "21", "5", "0");
    form->minutes()->lineEdit()->setFocus();
    // Unlike Esc in the calendar, this one keeps the entry: 21:05 on day zero.
    QTest::keyClick(form->minutes()->lineEdit(), Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(value("F_DATE"), Variant::fromDate(dayOf(1899, 12, 30, 21, 5, 0)));
}

TEST_F(DateTimeTest, WithTheDateAloneOnlyADayClickWrites)
{
    store("F_DATE", Variant::fromDate(dayOf(2026, 1, 2)));
    FrmPopDateTime* form = open(Enum_DateType::D_YMD, value("F_DATE"));
    // Moves the selection without the clicked signal, which is what tells a mere move from a
    // choice.
    form->calendar()->setSelectedDate(QDate(2026, 1, 9));
    sweep();
    EXPECT_EQ(value("F_DATE"), Variant::fromDate(dayOf(2026, 1, 2))) << "a keyboard move and a close write nothing";

    form = open(Enum_DateType::D_YMD, value("F_DATE"));
    form->calendar()->findChild<QTableView*>()->setFocus();
    form->calendar()->setSelectedDate(QDate(2026, 1, 9));
    // Sends the signal by hand, so no pixel position of the day is needed. The value is written
    // and the pop-up closed by the time the call returns.
    emit form->calendar()->clicked(QDate(2026, 1, 9));
    EXPECT_EQ(value("F_DATE"), Variant::fromDate(dayOf(2026, 1, 9)));
    EXPECT_FALSE(form->isVisible());
}

TEST_F(DateTimeTest, ARefusedDayClickKeepsThePopUpOpenAndARefusedCloseLosesTheValue)
{
    // Makes the data source refuse changes to this field, so both ways of writing fail below: the
    // click and the close.
    refuser.field = "F_DATE";
    FrmPopDateTime* form = open(Enum_DateType::D_YMDHN, Variant::fromDate(dayOf(2026, 1, 2, 3, 4)));
    form->calendar()->findChild<QTableView*>()->setFocus();
    emit form->calendar()->clicked(QDate(2026, 1, 9));
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(screens::MdlProcessForm::focusInside(form));
    // A close gives up the refused value and goes through, whereas the refused click left the
    // pop-up open for another choice. The field stays as it was, without a value.
    sweep();
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(value("F_DATE").isMissing());
}

} // namespace
} // namespace qv::popups::test

namespace qv::popups::test {
namespace {

// The calendar names months and weekdays in the user's language, whatever the machine's locale.
TEST(DateTimeLanguageTest, TheCalendarSpeaksTheUsersLanguage)
{
    // The override is global to the program, so it is kept here and put back at the end, including
    // the case that none was set.
    const std::optional<text::Language> saved = text::languageOverride();
    for (const auto& [language, expected] : {std::pair{text::Language::English, QLocale::English},
                                             std::pair{text::Language::Chinese, QLocale::Chinese}}) {
        text::setLanguageOverride(language);
        // Built anew in each round, after the language is set, so the calendar is made under that
        // language. It is never shown, as the locale can be read without that.
        FrmPopDateTime form;
        EXPECT_EQ(form.calendar()->locale().language(), expected);
    }
    text::setLanguageOverride(saved);
}

} // namespace
} // namespace qv::popups::test
