// The appointment box: what a line box and a description box draw, where the marks go, its height,
// selection and its events, the edit members without an editor, drag data and stored properties.
#include "calendartest.h"
#include "element.h"

#include "calendarfixture.h"

#include <QFontMetrics>

namespace qv::calendar {
namespace {

using testing::BoxLog;
using testing::CalendarTest;
using testing::RecordingDragPort;
namespace fx = qv::calendar::fixture;

// Twips per pixel, the factor between the box's measures and the pixel sizes of fonts and
// pictures.
constexpr int kPx = 15;

// Gives each test a fresh box of 118 by 19 pixels and a host that answers for both marks with a
// picture of 12 by 12 pixels, 180 twips wide. The host is declared before the box, so it is still
// alive when the box that points to it is destroyed.
class ElementTest : public CalendarTest {
protected:
    ElementTest()
    {
        box.Move(0, 0, 1770, 285);
        QPixmap mark(12, 12);
        mark.fill(Qt::red);
        host.repeatMark = mark;
        host.alarmMark = mark;
    }

    // Measures in the box's own font, so the expected positions hold whichever font the machine
    // supplies. The result is in twips, like the drawing's coordinates.
    int width(const QString& text) const { return QFontMetrics(box.font()).horizontalAdvance(text) * kPx; }
    int line() const { return box.lineHeight(); }
    // Turns the drawn texts into "x,y text" in the order they were drawn, so position, wording and
    // order are compared together.
    QStringList texts() const
    {
        QStringList shown;
        for (const auto& t : box.drawing().texts)
            shown << QStringLiteral("%1,%2 %3").arg(t.at.x()).arg(t.at.y()).arg(t.text);
        return shown;
    }

    BoxLog host;
    Element box{1, &host};
};

TEST_F(ElementTest, LineBoxTexts)
{
    struct Case {
        const char* name;
        qv::Variant startTime;
        qv::Variant contact;
        qv::Variant description;
        QString time;  // expected time text, "" for none
        QString line;  // expected text after the time, "" for none
    };
    // A null contact leaves out the colon, while a contact that is an empty text keeps it:
    // ":Review". The two must not be treated alike. When the contact and description are both
    // missing, no text is drawn after the time, and a description of several lines shows its first
    // one only.
    const Case cases[] = {
        {"no contact", fx::time(9, 5), qv::Variant::null(), fx::text("Review"), "9:05", "Review"},
        {"contact is an empty text", fx::time(14, 30), fx::text(""), fx::text("Review"), "14:30", ":Review"},
        {"no description", fx::time(0, 0), fx::text("Ann"), qv::Variant::null(), "0:00", "Ann:"},
        {"both", fx::time(9, 5), fx::text("Ann"), fx::text("Review"), "9:05", "Ann:Review"},
        {"both missing", fx::time(9, 5), qv::Variant(), qv::Variant::null(), "9:05", ""},
        {"no start time", qv::Variant::null(), fx::text("Ann"), fx::text("Review"), "", "Ann:Review"},
        {"a description of two lines", fx::time(10, 0), qv::Variant::null(),
         fx::text("Visit Harbor's office\nVisit Harbor's office"), "10:00", "Visit Harbor's office"},
        {"a contact and a description of two lines", fx::time(10, 0), fx::text("Ann"),
         fx::text("Visit\r\nBring the plans"), "10:00", "Ann:Visit"},
    };
    // Wide enough that nothing is cut.
    box.Move(0, 0, 6000, 285);
    // One box serves all cases, so each sets all three fields; a value left over from the case
    // before would otherwise show up in the text.
    for (const Case& c : cases) {
        box.StartTime = c.startTime;
        box.Contact = c.contact;
        box.Description = c.description;
        box.InitDisplay();
        QStringList expected;
        if (!c.time.isEmpty())
            expected << QStringLiteral("15,15 ") + c.time;
        // The line starts a space's width after the time.
        if (!c.line.isEmpty())
            expected << QStringLiteral("%1,15 %2").arg(kPx + (c.time.isEmpty() ? 0 : width(c.time + u' '))).arg(c.line);
        EXPECT_EQ(texts(), expected) << c.name;
        // The trim covers a missing time or a missing line, either of which would leave the
        // joining space at one end.
        EXPECT_EQ(box.shownText(), QStringList({c.time, c.line}).join(u' ').trimmed()) << c.name;
        EXPECT_FALSE(box.drawing().frame) << c.name;
    }
}

TEST_F(ElementTest, MarksComeRepeatFirstAndAMissingPictureTakesNoRoom)
{
    struct Case {
        const char* name;
        bool repeat;
        bool alarm;
        bool alarmPicture;
        QList<int> markLefts;
        QStringList asked;
    };
    // The first mark starts where the text would: one pixel in, then the width of the time and a
    // space. Each mark drawn moves what follows by 180 twips, so with both marks the text starts
    // at x + 360.
    const int x = kPx + width(QStringLiteral("9:05 "));
    const Case cases[] = {
        {"repeat then alarm", true, true, true, {x, x + 180}, {"GetRepeatPicture", "GetAlarmPicture"}},
        {"alarm alone", false, true, true, {x}, {"GetAlarmPicture"}},
        {"alarm without a picture", true, true, false, {x}, {"GetRepeatPicture", "GetAlarmPicture"}},
        {"no marks", false, false, true, {}, {}},
    };
    for (const Case& c : cases) {
        // A null pixmap stands for a host without an alarm picture. The box still has to ask for
        // it, and only the picture it gets decides whether room is taken.
        host.alarmMark = c.alarmPicture ? host.repeatMark : QPixmap();
        box.StartTime = fx::time(9, 5);
        box.Description = fx::text("Review");
        box.Repeat = c.repeat;
        box.Alarm = c.alarm;
        // Empties the log, so that the comparison covers just the pictures asked for by this
        // InitDisplay.
        host.take();
        box.InitDisplay();
        EXPECT_EQ(host.take(), c.asked) << c.name;
        QList<int> lefts;
        for (const auto& p : box.drawing().pictures) {
            lefts << p.at.left();
            // The mark's bottom is level with the bottom of the text line printed one pixel down.
            EXPECT_EQ(p.at.top(), line() - 180 + 15) << c.name;
        }
        EXPECT_EQ(lefts, c.markLefts) << c.name;
        EXPECT_EQ(box.drawing().texts.last().at.x(), x + 180 * int(c.markLefts.size())) << c.name;
    }
}

TEST_F(ElementTest, ATextLongerThanTheBoxIsCutWithAnEllipsisWithinIt)
{
    const QString longer = QStringLiteral("Visit Harbor's office about the new warehouse and its loading bays");
    for (const int style : {0, -1}) {
        SCOPED_TRACE(style);
        box.setStyle(style);
        box.StartTime = fx::time(10, 0);
        box.Description = qv::Variant::fromString(longer);
        box.InitDisplay();
        ASSERT_FALSE(box.drawing().texts.isEmpty());
        const auto& line = box.drawing().texts.last();
        EXPECT_TRUE(line.text.endsWith(QChar(0x2026))) << line.text.toStdString();
        // Without its last character, the ellipsis, the text must be the beginning of the
        // description. The next check makes sure that a few letters are left, since an ellipsis
        // alone would pass this one.
        EXPECT_TRUE(longer.startsWith(line.text.chopped(1))) << line.text.toStdString();
        EXPECT_GT(line.text.size(), 4);
        // It ends inside the box, which ends 1770 twips from its left.
        EXPECT_LE(line.at.x() + width(line.text), 1770);
    }
    box.setStyle(0);
}

TEST_F(ElementTest, HeightOfLineAndDescriptionBoxes)
{
    box.StartTime = fx::time(9, 5);
    box.InitDisplay();
    // The second call must not change the result. A height worked out from the box's present
    // height instead of the line height would grow or shrink with each refresh.
    box.InitDisplay();
    EXPECT_EQ(box.Height(), qRound(1.5 * line()));

    Element description(2, &host);
    description.setStyle(-1);
    description.Move(0, 0, 2220, 420);
    description.Description = fx::text("Board meeting");
    description.Repeat = true;
    description.InitDisplay();
    description.InitDisplay();
    // With style -1 the box keeps the height it was given, where a line box sets its own to one
    // and a half lines. No time was set here, so the mark stands at the left edge and the text 180
    // twips after it.
    EXPECT_EQ(description.Height(), 420);
    EXPECT_TRUE(description.drawing().frame);
    ASSERT_EQ(description.drawing().texts.size(), 1);
    EXPECT_EQ(description.drawing().texts.first().at, QPoint(kPx + 180, 15));
    EXPECT_EQ(description.drawing().pictures.first().at.left(), kPx);
}

TEST_F(ElementTest, PressSelectsOnceAndLeavingTheFocusUnselects)
{
    box.AbsolutePosition = 4;
    // Leaving a box that was never selected reports nothing, so the host hears of a change only
    // when there is one.
    box.ExitFocus();
    EXPECT_TRUE(host.take().isEmpty());

    box.mousePress(2, 0, 30, 30);
    // The order matters to the host: the box takes the focus and is selected before MouseDown
    // arrives, so a handler already finds it active. The numbers are the mouse button and the
    // box's row. A second press repeats the focus but not the selection change.
    EXPECT_EQ(host.take(), (QStringList{"focus", "TextStatusChange selected", "MouseDown 2 4"}));
    EXPECT_EQ(box.drawing().backColor, box.Color_Row_Selection);
    box.mousePress(1, 0, 30, 30);
    EXPECT_EQ(host.take(), (QStringList{"focus", "MouseDown 1 4"}));

    box.mouseMove(1, 0, 40, 30);
    box.mouseRelease(1, 0, 40, 30);
    box.click();
    box.doubleClick();
    EXPECT_EQ(host.take(), (QStringList{"MouseMove 1", "MouseUp 1", "Click", "DblClick"}));

    box.ExitFocus();
    EXPECT_EQ(host.take(), (QStringList{"TextStatusChange unselected"}));
    EXPECT_EQ(box.drawing().backColor, box.Color_Background);
}

TEST_F(ElementTest, EditMembersWithoutAnEditor)
{
    for (qint32 mode = 0; mode <= 6; ++mode)
        EXPECT_TRUE(box.TxtEdit(mode)) << mode;
    EXPECT_FALSE(box.Save());
    for (const char* word : {"Undo", "Redo", "Cut", "Copy", "Paste", "Delete", "Print"})
        EXPECT_EQ(box.GetControlStatus(QString::fromLatin1(word)), 0) << word;
}

TEST_F(ElementTest, DragCarriesTheRowOfItsDataSourceOnly)
{
    RecordingDragPort port;
    // Two variables of equal value at different addresses: the data source is recognised by its
    // address, so a row dragged from another source is refused even if all else matches.
    const int source = 0;
    const int otherSource = 0;
    box.AbsolutePosition = 7;
    box.OLEDrag(port, &source);
    ASSERT_EQ(port.drags, 1);
    EXPECT_EQ(port.allowed, Qt::DropActions(Qt::CopyAction));
    EXPECT_EQ(rowFromDragData(port.data.get(), &source), 7);
    EXPECT_EQ(rowFromDragData(port.data.get(), &otherSource), std::nullopt);

    // A number dragged as text from elsewhere is no row.
    QMimeData text;
    // The text is the very row number set above, so it would pass if the text alone were read.
    text.setText(QStringLiteral("7"));
    EXPECT_FALSE(isRowDragData(&text));
    EXPECT_EQ(rowFromDragData(&text, &source), std::nullopt);
}

TEST_F(ElementTest, StoredPropertiesRoundTripAndDefaultsAreNotWritten)
{
    // Values still at their defaults are not stored, so an untouched box yields an empty map, and
    // the three settings changed below yield exactly three entries.
    EXPECT_TRUE(box.saveProperties().isEmpty());
    box.setStyle(-1);
    box.setFontName(QStringLiteral("Arial"));
    box.setFontSize(10);
    EXPECT_EQ(box.changedProperties(), (QStringList{"Style", "FontName", "FontSize"}));
    const QVariantMap stored = box.saveProperties();
    EXPECT_EQ(stored.size(), 3);

    Element loaded(2, &host);
    loaded.loadProperties(stored);
    EXPECT_EQ(loaded.Style(), -1);
    EXPECT_EQ(loaded.FontName(), QStringLiteral("Arial"));
    EXPECT_EQ(loaded.FontSize(), 10.0f);
    EXPECT_EQ(loaded.font().pointSizeF(), 10.0);

    // An unreadable stored value takes its default.
    loaded.loadProperties({{QStringLiteral("Style"), QStringLiteral("wide")}});
    EXPECT_EQ(loaded.Style(), 0);
    // The map holds no font name this time, and Arial from the first load does not survive: a
    // property that is absent goes back to its default just as an unreadable one does.
    EXPECT_EQ(loaded.FontName(), QStringLiteral("MS Sans Serif"));
}

} // namespace
} // namespace qv::calendar
