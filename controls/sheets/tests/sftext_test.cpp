// The field text box: styles and the box they show, size limits, the frame by focus and appearance,
// the locked colours, the by-reference KeyAscii, and saved properties.
#include "sheettestsupport.h"

#include "sftext.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>

#include <functional>

#include <gtest/gtest.h>

using namespace sheettest;
using qv::sheets::SFText;

TEST(SFText, ANewControlShowsTheSingleLineBoxWithItsSunkenFrameAndSavesNothing)
{
    QWidget host;
    auto* field = new SFText(&host);
    field->InitProperties();
    // The host is not shown, so isVisible() would be false for both boxes. isVisibleTo asks
    // instead whether the box would appear if the field did.
    EXPECT_TRUE(field->singleLineBox()->isVisibleTo(field));
    EXPECT_FALSE(field->multiLineBox()->isVisibleTo(field));
    // This default text must count as a default when saving, or the bag below would hold a Text
    // key.
    EXPECT_EQ(field->Text(), QStringLiteral("QuorvelText"));
    EXPECT_EQ(field->frameLines().lines,
              (std::array<quint32, 4>{qv::sheets::kBlack, qv::sheets::kBlack, qv::sheets::kLightGrey, qv::sheets::kLightGrey}));
    qv::controls::PropertyBag bag;
    field->WriteProperties(bag);
    // A failure prints the keys that were saved when none should be.
    EXPECT_TRUE(bag.keys().isEmpty()) << bag.keys().join(u',').toStdString();
}

TEST(SFText, StylesShowTheirBoxCarryTheTextAndOtherValuesChangeNothing)
{
    struct Case {
        const char* name;
        qint32 first;
        qint32 then;
        qint32 activeBox;
        Qt::ScrollBarPolicy bar;
    };
    // A style of 5 is stored and read back, but the box and scroll bar stay as the earlier style
    // left them: after 2 the multi-line box keeps its bar, after 0 the single-line box stays.
    const QList<Case> cases = {
        {"0 to 2", 0, 2, 1, Qt::ScrollBarAlwaysOn},
        {"2 to 1", 2, 1, 1, Qt::ScrollBarAlwaysOff},
        {"1 to 0", 1, 0, 0, Qt::ScrollBarAlwaysOff},
        {"2 to 5", 2, 5, 1, Qt::ScrollBarAlwaysOn},
        {"0 to 5", 0, 5, 0, Qt::ScrollBarAlwaysOff},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SFText field;
        field.InitProperties();
        field.setStyle(c.first);
        // Set under the first style, so a change of box has to carry the text over. That happens
        // in "0 to 2" and "1 to 0"; the other rows stay in the box they started in.
        field.setText(QStringLiteral("carried"));
        field.setStyle(c.then);
        EXPECT_EQ(field.Style(), c.then);
        EXPECT_EQ(field.activeBox(), c.activeBox);
        EXPECT_EQ(field.singleLineBox()->isVisibleTo(&field), c.activeBox == 0);
        EXPECT_EQ(field.multiLineBox()->isVisibleTo(&field), c.activeBox == 1);
        EXPECT_EQ(field.Text(), QStringLiteral("carried"));
        // The bar belongs to the multi-line box, so the bar column is not read in rows that end in
        // the single-line one.
        if (c.activeBox == 1) {
            EXPECT_EQ(field.multiLineBox()->verticalScrollBarPolicy(), c.bar);
        }
    }
}

TEST(SFText, ASideBelowThreeTwipsBecomesThree)
{
    SFText field;
    // Each side is raised on its own: a width of 1 becomes 3 while the height of 300 stays, and
    // below a height of 0 becomes 3 while the width of 1500 stays.
    field.setTwipsGeometry(QRect(150, 150, 1, 300));
    EXPECT_EQ(field.twipsGeometry(), QRect(150, 150, 3, 300));
    field.setTwipsGeometry(QRect(0, 0, 1500, 0));
    EXPECT_EQ(field.twipsGeometry(), QRect(0, 0, 1500, 3));
    // The inner boxes keep the frame's pixel all round.
    field.setTwipsGeometry(QRect(0, 0, 1500, 300));
    // 1500 by 300 twips is 100 by 20 pixels; one pixel off each side leaves 98 by 18, starting at
    // (1, 1).
    EXPECT_EQ(field.singleLineBox()->geometry(), QRect(1, 1, 98, 18));
}

TEST(SFText, TheFocusSelectsTheWholeTextAndDrawsTheFrameInBorderColor)
{
    // Qt gives a widget the keyboard focus only in an active window, so the focus tests need one
    // instead of a bare field.
    ActiveWindow window;
    auto* outside = new QLineEdit(&window);
    auto* field = new SFText(&window);
    field->InitProperties();
    field->setTwipsGeometry(QRect(1500, 1500, 1500, 300));
    field->show();
    outside->show();
    field->setBorderColor(0x0000FFu);
    field->setText(QStringLiteral("select me"));
    // Puts the focus elsewhere first, so that the field really gains it on the next step and its
    // entry handling runs.
    outside->setFocus();

    field->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(field->hasFieldFocus());
    EXPECT_EQ(field->SelStart(), 0);
    // "select me" is nine characters with its space, so start 0 and length 9 is the whole text.
    EXPECT_EQ(field->SelLength(), 9);
    EXPECT_EQ(field->frameLines().lines, (std::array<quint32, 4>{0x0000FFu, 0x0000FFu, 0x0000FFu, 0x0000FFu}));

    outside->setFocus();
    EXPECT_FALSE(field->hasFieldFocus());
    // Back to the sunken frame: the first line is black again instead of the border colour.
    EXPECT_EQ(field->frameLines().lines->at(0), qv::sheets::kBlack);
    field->setAppearance(0);
    // With appearance 0 and no focus there are no frame lines at all: the optional is empty, not
    // filled with some background colour.
    EXPECT_FALSE(field->frameLines().lines.has_value());
}

TEST(SFText, ALockedFieldTakesTheActiveBorderColourOnlyWhileTheUserIsInIt)
{
    ActiveWindow window;
    auto* outside = new QLineEdit(&window);
    auto* field = new SFText(&window);
    field->InitProperties();
    field->show();
    outside->show();
    outside->setFocus();
    field->setLocked(true);
    // The lock alone changes nothing here, because the focus is in the other box.
    EXPECT_EQ(field->BackColor(), qv::sheets::kWindowBackground);

    field->setFocus();
    EXPECT_EQ(field->BackColor(), qv::sheets::kActiveBorder);
    // Unlocking and locking again with the focus inside must recolour at once, without the user
    // leaving and coming back.
    field->setLocked(false);
    EXPECT_EQ(field->BackColor(), qv::sheets::kWindowBackground);
    field->setLocked(true);
    EXPECT_EQ(field->BackColor(), qv::sheets::kActiveBorder);
    outside->setFocus();
    EXPECT_EQ(field->BackColor(), qv::sheets::kWindowBackground);
}

// A host that asks for it has a locked box show its lock wherever the focus is, in either box, and
// an unlocked one the window colour; the switch itself recolours a box already locked.
TEST(SFText, ALockShownUnfocusedColoursTheLockedBoxBeforeAndAfterTheUserIsInIt)
{
    // One style for each inner box: 0 shows the single-line box, 2 the multi-line one.
    for (const qint32 style : {0, 2}) {
        SCOPED_TRACE(style);
        ActiveWindow window;
        auto* outside = new QLineEdit(&window);
        auto* field = new SFText(&window);
        field->InitProperties();
        field->setStyle(style);
        field->show();
        outside->show();
        outside->setFocus();
        // The switch is off to begin with, so the lock set next still shows the window colour.
        EXPECT_FALSE(field->lockShownUnfocused());
        field->setLocked(true);
        EXPECT_EQ(field->BackColor(), qv::sheets::kWindowBackground);
        field->setLockShownUnfocused(true);
        EXPECT_EQ(field->BackColor(), qv::sheets::kActiveBorder);

        // The steps run in order on one field, and each starts from the lock and focus the one
        // before left. While the switch is on, the colour follows the lock alone. At "switched
        // off" the field is locked with the focus outside, so the usual rule applies again and
        // gives the window colour.
        const struct {
            const char* step;
            std::function<void()> act;
            quint32 colour;
        } steps[] = {
            {"entered", [&] { field->setFocus(); }, qv::sheets::kActiveBorder},
            {"left", [&] { outside->setFocus(); }, qv::sheets::kActiveBorder},
            {"unlocked elsewhere", [&] { field->setLocked(false); }, qv::sheets::kWindowBackground},
            {"entered unlocked", [&] { field->setFocus(); }, qv::sheets::kWindowBackground},
            {"locked inside", [&] { field->setLocked(true); }, qv::sheets::kActiveBorder},
            {"unlocked inside", [&] { field->setLocked(false); }, qv::sheets::kWindowBackground},
            {"left unlocked", [&] { outside->setFocus(); }, qv::sheets::kWindowBackground},
            {"locked elsewhere", [&] { field->setLocked(true); }, qv::sheets::kActiveBorder},
            {"switched off", [&] { field->setLockShownUnfocused(false); }, qv::sheets::kWindowBackground},
        };
        for (const auto& s : steps) {
            s.act();
            EXPECT_EQ(field->BackColor(), s.colour) << s.step;
        }
        // Turning the switch off changes only how the lock is shown; the lock itself stays.
        EXPECT_TRUE(field->Locked());
    }
}

namespace {

// Listener that rewrites an 'x' in place through the KeyAscii reference and logs what arrived.
// With the initial replacement of 0 the box takes no character for it; any other code is taken in
// its stead.
class KeyFilter : public qv::sheets::SFTextListener {
public:
    void KeyPress(SFText&, qint16& KeyAscii) override
    {
        // Logged before the change below, so seen holds what was typed and not what the box
        // received. The cast keeps the 16 bits of codes that are negative as a signed qint16.
        seen.append(QChar(char16_t(KeyAscii)));
        if (KeyAscii == 'x')
            KeyAscii = replacement;
    }
    void Change(SFText&) override { ++changes; }
    qint16 replacement = 0;
    QString seen;
    int changes = 0;
};

} // namespace

// The user leaves a field by keyboard whatever its style: Tab goes on, Shift+Tab goes back, and the
// text keeps no tab character.
TEST(SFText, TabAndShiftTabLeaveEveryStyleOfBoxAndTypeNoCharacter)
{
    for (const qint32 style : {0, 1, 2}) {
        SCOPED_TRACE(style);
        ActiveWindow window;
        auto* before = new QLineEdit(&window);
        auto* field = new SFText(&window);
        // Built after the field on purpose: Qt's default tab order follows the order of creation,
        // which makes this box the next stop after the field.
        auto* after = new QLineEdit(&window);
        field->InitProperties();
        field->setStyle(style);
        field->setTwipsGeometry(QRect(1500, 1500, 1500, 900));
        field->setText(QStringLiteral("line one"));
        before->show();
        field->show();
        after->show();
        field->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(field->hasFieldFocus());
        // Sent to hwnd(), the widget that takes the keys, so the press goes through the inner
        // box's own key handling, where a text editor could otherwise insert the tab.
        QTest::keyClick(field->hwnd(), Qt::Key_Tab);
        EXPECT_FALSE(field->hasFieldFocus());
        EXPECT_EQ(QApplication::focusWidget(), after);
        field->setFocus(Qt::TabFocusReason);
        // Qt reports Shift+Tab as Key_Backtab, so the test sends that key with the modifier.
        QTest::keyClick(field->hwnd(), Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_FALSE(field->hasFieldFocus());
        EXPECT_EQ(field->Text(), QStringLiteral("line one"));
    }
}

TEST(SFText, TheKeyPressHandlerDecidesWhichCharacterTheBoxTakes)
{
    struct Case {
        const char* name;
        qint32 style;
        qint16 replacement;
        QString typed;
    };
    const QList<Case> cases = {
        {"zeroed, single line", 0, 0, QStringLiteral("ab")},
        {"zeroed, multi-line", 1, 0, QStringLiteral("ab")},
        {"replaced", 0, 'y', QStringLiteral("ayb")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SFText field;
        field.InitProperties();
        field.setStyle(c.style);
        // Clears the default text before the listener is attached; otherwise that text would stand
        // in the result and the clearing could add to the change count.
        field.setText(QString());
        KeyFilter filter;
        filter.replacement = c.replacement;
        field.addListener(&filter);
        QTest::keyClicks(field.hwnd(), QStringLiteral("axb"));
        EXPECT_EQ(field.Text(), c.typed);
        EXPECT_EQ(filter.seen, QStringLiteral("axb"));
        // One change for each character taken: the zeroed 'x' raises none, so "axb" gives 2, while
        // the replaced one counts and gives 3.
        EXPECT_EQ(filter.changes, int(c.typed.size()));
        field.removeListener(&filter);
    }
}

TEST(SFText, SavedPropertiesRoundTripUnderTheirKeysInOrder)
{
    SFText field;
    field.InitProperties();
    field.setStyle(2);
    field.setText(QStringLiteral("Two\nlines"));
    field.setForeColor(0x000080u);
    field.setAlignment(1);
    field.setAppearance(0);
    field.setLocked(true);
    field.setBorderColor(0x00FF00u);
    qv::controls::PropertyBag bag;
    field.WriteProperties(bag);
    // The keys come in a fixed order that is not the order of the setters above: Style was set
    // first but is written after Locked.
    EXPECT_EQ(bag.keys(), (QStringList{QStringLiteral("ForeColor"), QStringLiteral("Text"), QStringLiteral("Alignment"),
                                       QStringLiteral("Appearance"), QStringLiteral("Locked"), QStringLiteral("Style"),
                                       QStringLiteral("BorderColor")}));

    // Hosts' layouts spell the keys in lower case too.
    qv::controls::PropertyBag lower;
    // Copies each value into a second bag under its lower-case key. Loading from that bag shows
    // that the lookup does not depend on case.
    for (const QString& key : bag.keys())
        lower.set(key.toLower(), bag.ReadProperty(key));
    SFText loaded;
    loaded.ReadProperties(lower);
    EXPECT_EQ(loaded.Style(), 2);
    // Loading the style must also switch the box, not just store the number. Text stands before
    // Style in the bag, yet both lines have to end up in the multi-line box.
    EXPECT_EQ(loaded.activeBox(), 1);
    EXPECT_EQ(loaded.Text(), QStringLiteral("Two\nlines"));
    EXPECT_EQ(loaded.ForeColor(), 0x000080u);
    EXPECT_EQ(loaded.Alignment(), 1);
    EXPECT_EQ(loaded.Appearance(), 0);
    EXPECT_TRUE(loaded.Locked());
    EXPECT_EQ(loaded.BorderColor(), 0x00FF00u);
}
