// The font table: known names, names in any case, unknown and empty names, and what a mapped font
// carries (families, size, bold, italic) and finds installed.
#include "fontmap.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>

namespace {

using namespace qv::ui;

// Looks only at the list of names. A row fixes the first family and one more that must be
// somewhere in the list, so the order of the others is free; which face Qt then picks is the
// matter of the last test.
TEST(FontMap, MapsSystemNamesToInstalledFamilies)
{
    struct Case {
        const char* name;
        QString font;
        QString first;
        QString contains;  // a family that must be in the list
    };
    const Case cases[] = {
        {"screen font", QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans CJK SC")},
        {"chinese screen font", QString::fromUtf8("宋体"), QStringLiteral("Noto Sans CJK SC"), QStringLiteral("DejaVu Sans")},
        {"chinese screen font latin name", QStringLiteral("SimSun"), QStringLiteral("Noto Sans CJK SC"), QStringLiteral("DejaVu Sans")},
        {"any case and blanks", QStringLiteral("  ms sans SERIF "), QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans CJK SC")},
        {"tahoma", QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans CJK SC")},
        {"arial prefers a metric twin", QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")},
        {"serif", QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")},
        {"monospace", QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")},
        {"chinese bold face", QString::fromUtf8("黑体"), QStringLiteral("Noto Sans CJK SC"), QStringLiteral("DejaVu Sans")},
        {"unknown name is tried first", QStringLiteral("Some Face"), QStringLiteral("Some Face"), QStringLiteral("DejaVu Sans")},
        {"empty name", QString(), QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans CJK SC")},
    };
    for (const auto& c : cases) {
        const QStringList families = mappedFamilies(c.font);
        // Fatal, because first() must not be called on an empty list. It ends the whole test, so
        // the rows after a failing one are not run.
        ASSERT_FALSE(families.isEmpty()) << c.name;
        EXPECT_EQ(families.first(), c.first) << c.name;
        EXPECT_TRUE(families.contains(c.contains)) << c.name;
    }
}

TEST(FontMap, FontCarriesSizeAndStyle)
{
    struct Case {
        double size;
        bool bold;
        bool italic;
    };
    // 8.25 and 10.5 are there because a size passed through a whole number of points would lose
    // its fraction.
    const Case cases[] = {{9, false, false}, {8.25, true, false}, {10.5, false, true}, {12, true, true}};
    for (const auto& c : cases) {
        const QFont font = mapFont(QStringLiteral("MS Sans Serif"), c.size, c.bold, c.italic);
        EXPECT_EQ(font.families(), mappedFamilies(QStringLiteral("MS Sans Serif")));
        EXPECT_DOUBLE_EQ(font.pointSizeF(), c.size);
        EXPECT_EQ(font.bold(), c.bold);
        EXPECT_EQ(font.italic(), c.italic);
    }
    // Size 0 stands for no size of its own: the font then has the size of a default-constructed
    // QFont, whatever that is on the machine.
    EXPECT_DOUBLE_EQ(mapFont(QStringLiteral("Arial"), 0).pointSizeF(), QFont().pointSizeF());
    // The style hint lets Qt look for another typewriter face when none of the listed families is
    // installed.
    EXPECT_EQ(mapFont(QStringLiteral("Courier New"), 9).styleHint(), QFont::TypeWriter);
}

TEST(FontMap, MappedFontsResolveToInstalledFacesWithTheirGlyphs)
{
    // Needs the fonts of the dependency list (DejaVu, Noto Sans CJK).
    const QFont latin = mapFont(QStringLiteral("MS Sans Serif"), 9);
    // QFontInfo tells the face that Qt really matched, while the QFont itself would only repeat
    // the names it was asked for.
    EXPECT_EQ(QFontInfo(latin).family(), QStringLiteral("DejaVu Sans"));

    const QFont chinese = mapFont(QString::fromUtf8("宋体"), 9);
    EXPECT_EQ(QFontInfo(chinese).family(), QStringLiteral("Noto Sans CJK SC"));
    // The right family name does not prove that the face can draw Chinese, so one character is
    // looked up in it by its code point.
    EXPECT_TRUE(QFontMetrics(chinese).inFontUcs4(0x5B8B)); // 宋
}

} // namespace
