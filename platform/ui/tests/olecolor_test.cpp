// Fixed colour numbers round-trip exactly; system colour numbers come from the palette given; numbers
// that are neither give an invalid colour.
#include "olecolor.h"

#include <gtest/gtest.h>

#include <QGuiApplication>

namespace {

using namespace qv::ui;

// Checks oleToColor and colorToOle against each other, along with the predicates isSystemColor and
// isValidOleColor. The larger tests run over tables whose rows carry a number or name, so a
// failure shows which row broke. The fixed-colour and invalid-number tests pass a default
// QPalette, the system-colour test builds one with distinct entries, and the last test passes
// none.
TEST(OleColor, FixedColoursRoundTrip)
{
    struct Case {
        quint32 ole;
        QColor color;
    };
    // Red sits in the lowest byte and blue in the third, so 0x00BB5522 is red 0x22, green 0x55,
    // blue 0xBB. Rows with unequal channels catch a swap that the greys would let through.
    const Case cases[] = {
        {0x00000000u, QColor(0, 0, 0)},
        {0x000000FFu, QColor(255, 0, 0)},
        {0x0000FF00u, QColor(0, 255, 0)},
        {0x00FF0000u, QColor(0, 0, 255)},
        {0x00BB5522u, QColor(0x22, 0x55, 0xBB)},
        {0x00E0E0E0u, QColor(0xE0, 0xE0, 0xE0)},
        {0x00FFFFFFu, QColor(255, 255, 255)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(oleToColor(c.ole, QPalette()), c.color) << std::hex << c.ole;
        EXPECT_EQ(colorToOle(c.color), c.ole) << std::hex << c.ole;
        EXPECT_TRUE(isValidOleColor(c.ole));
    }
}

TEST(OleColor, ColourToNumberDropsAlphaAndAnswersZeroForInvalid)
{
    EXPECT_EQ(colorToOle(QColor(1, 2, 3, 10)), 0x00030201u);
    // Zero is also the number of black, so the result alone does not tell the two apart.
    EXPECT_EQ(colorToOle(QColor()), 0u);
    // A colour held as HSV must give the same number as its RGB form.
    EXPECT_EQ(colorToOle(QColor(Qt::red).toHsv()), 0x000000FFu);
}

TEST(OleColor, SystemColoursComeFromThePalette)
{
    // A palette where every slot has its own colour, so a wrong slot cannot pass by chance.
    QPalette palette;
    // The counter runs on across all three groups, so one role differs between Active, Inactive
    // and Disabled. The fifth slot, for example, gets red 5, green 10, blue 15.
    int n = 1;
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (int role = 0; role < QPalette::NColorRoles; ++role)
            palette.setColor(group, QPalette::ColorRole(role), QColor::fromRgb(QRgb(0x010203 * n++)));
    }
    struct Case {
        const char* name;
        quint32 ole;
        QPalette::ColorGroup group;
        QPalette::ColorRole role;
    };
    // Two rows expect a group other than Active, so the group is tested as well as the role. In
    // the last row the cast turns -2147483633 into 0x8000000F.
    const Case cases[] = {
        {"button face", syscolor::ButtonFace, QPalette::Active, QPalette::Button},
        {"window background", syscolor::WindowBackground, QPalette::Active, QPalette::Base},
        {"window text", syscolor::WindowText, QPalette::Active, QPalette::Text},
        {"highlight", syscolor::Highlight, QPalette::Active, QPalette::Highlight},
        {"highlight text", syscolor::HighlightText, QPalette::Active, QPalette::HighlightedText},
        {"active border", syscolor::ActiveBorder, QPalette::Active, QPalette::Dark},
        {"inactive title bar", syscolor::InactiveTitleBar, QPalette::Inactive, QPalette::Highlight},
        {"gray text", syscolor::GrayText, QPalette::Disabled, QPalette::Text},
        {"button text", syscolor::ButtonText, QPalette::Active, QPalette::ButtonText},
        {"info background", syscolor::InfoBackground, QPalette::Active, QPalette::ToolTipBase},
        {"menu bar face", syscolor::MenuBarFace, QPalette::Active, QPalette::Window},
        {"stored as a signed number", quint32(qint32(-2147483633)), QPalette::Active, QPalette::Button},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(isSystemColor(c.ole)) << c.name;
        EXPECT_EQ(oleToColor(c.ole, palette), palette.color(c.group, c.role)) << c.name;
    }
}

TEST(OleColor, NumbersThatAreNoColourGiveAnInvalidColour)
{
    struct Case {
        const char* name;
        quint32 ole;
    };
    // These rows cover the gap at index 0x19, larger indexes, and high bytes that are neither 0x00
    // nor 0x80.
    const Case cases[] = {
        {"index 25 has no colour", 0x80000019u},
        {"index past the table", 0x8000001Fu},
        {"large index", 0x80FFFFFFu},
        {"other high byte", 0x01000005u},
        {"all bits", 0xFFFFFFFFu},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(oleToColor(c.ole, QPalette()).isValid()) << c.name;
        EXPECT_FALSE(isValidOleColor(c.ole)) << c.name;
    }
}

TEST(OleColor, WithoutAPaletteUsesTheApplicationPalette)
{
    // The expected colour is read at run time, so the test does not depend on the theme in use.
    EXPECT_EQ(oleToColor(syscolor::ButtonFace), QGuiApplication::palette().color(QPalette::Active, QPalette::Button));
}

} // namespace
