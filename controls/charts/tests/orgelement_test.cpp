// The person box: natural sizes (widest text + 20 pixels, 19 pixels + three name lines), the name
// caption in English and Chinese, the label layout and its re-layout on resize, the rendered
// picture and the stored properties.
#include "controlharness.h"
#include "chartpropertybag.h"
#include "fontmap.h"
#include "orgelement.h"

#include <QFontMetricsF>
#include <QImage>

#include <gtest/gtest.h>

#include <cmath>

using namespace qv::charts;
using qv::charts::testing::ControlTestScope;

namespace {

// A text's width in twips at 15 twips per pixel, in the box's measuring font.
double twipsOf(const QString& text, double size)
{
    // The one-pixel image serves as the device the font is measured against. At 96 dots per inch,
    // 96 / 0.0254 rounds to 3780 dots per metre, so the result does not depend on the screen, and
    // one pixel is 1440 / 96 = 15 twips.
    QImage device(1, 1, QImage::Format_RGB32);
    device.setDotsPerMeterX(qRound(96 / 0.0254));
    device.setDotsPerMeterY(qRound(96 / 0.0254));
    return QFontMetricsF(qv::ui::mapFont(QStringLiteral("MS Sans Serif"), size), &device).horizontalAdvance(text) * 15;
}

// The height must come from the same device and font as twipsOf, or the expected width and height
// would belong to different boxes.
double lineTwips(double size)
{
    QImage device(1, 1, QImage::Format_RGB32);
    device.setDotsPerMeterX(qRound(96 / 0.0254));
    device.setDotsPerMeterY(qRound(96 / 0.0254));
    return QFontMetricsF(qv::ui::mapFont(QStringLiteral("MS Sans Serif"), size), &device).height() * 15;
}

} // namespace

TEST(OrgElementTest, NaturalSizeFollowsTheWidestTextAndThreeNameLines)
{
    ControlTestScope scope;
    const QString longText = QStringLiteral("Vice President of Worldwide Operations");
    struct Case {
        const char* name;
        QString first, last, job, phone;
        QString widest; // the caption that decides
    };
    // With four empty texts the English caption is still the space between the two names, so the
    // last case expects the width of one space plus the margins rather than the margins alone.
    const Case cases[] = {
        {"name widest", QStringLiteral("Bartholomew"), QStringLiteral("Featherstonehaugh"), QStringLiteral("CEO"),
         QStringLiteral("1"), QStringLiteral("Bartholomew Featherstonehaugh")},
        {"job title widest", QStringLiteral("Al"), QStringLiteral("Ng"), longText, QStringLiteral("2"), longText},
        {"work phone widest", QStringLiteral("Al"), QStringLiteral("Ng"), QStringLiteral("CEO"), longText, longText},
        {"no texts", QString(), QString(), QString(), QString(), QStringLiteral(" ")},
    };
    for (const Case& c : cases) {
        OrgElement box;
        box.setFontSize(8);
        box.setTexts(c.first, c.last, c.job, c.phone);
        // The text is rounded to whole twips before the 20 x 15 = 300 twips of margin are added.
        // In the default rounding mode nearbyint takes halves to the even number, so 1000.5
        // becomes 1000, where qRound would give 1001.
        EXPECT_EQ(box.GetWidth(), qint32(std::nearbyint(std::nearbyint(twipsOf(c.widest, 8)) + 300))) << c.name;
        EXPECT_EQ(box.GetHeight(), qint32(std::nearbyint(285 + 3 * lineTwips(8)))) << c.name;
    }
    // A long work phone widens the box exactly as much as the same text as the name would.
    OrgElement byPhone;
    byPhone.setFontSize(8);
    // The English caption of byName is the long text, a space and an empty last name. The phone
    // text gets the same trailing space so that both boxes measure identical strings.
    byPhone.setTexts(QString(), QString(), QString(), longText + QLatin1Char(' '));
    OrgElement byName;
    byName.setFontSize(8);
    byName.setTexts(longText, QString(), QString(), QString());
    EXPECT_EQ(byPhone.GetWidth(), byName.GetWidth());

    // Font size 0: the bare margins, 20 x 19 pixels.
    OrgElement thumb;
    // Here the texts come before the font size, the reverse of the cases above, so setFontSize
    // itself has to measure the box again and hide the labels.
    thumb.setTexts(QStringLiteral("Margaret"), QStringLiteral("Holloway"), longText, longText);
    thumb.setFontSize(0);
    EXPECT_EQ(thumb.GetWidth(), 300);
    EXPECT_EQ(thumb.GetHeight(), 285);
    EXPECT_FALSE(thumb.nameLabel().visible);
    EXPECT_FALSE(thumb.jobTitleLabel().visible);
    EXPECT_FALSE(thumb.workPhoneLabel().visible);
}

TEST(OrgElementTest, NameCaptionAndBoldnessFollowTheLanguage)
{
    struct Case {
        qv::text::Language language;
        const char* caption;
        bool bold;
    };
    for (const Case& c : {Case{qv::text::Language::English, "Wang Xiuying", true},
                          Case{qv::text::Language::Chinese, "WangXiuying", false}}) {
        ControlTestScope scope(c.language);
        OrgElement box;
        box.setFontSize(9);
        box.setF_LastName(QStringLiteral("Xiuying"));
        // The last name is already set at this point, so the setter has to rebuild the caption
        // from both fields in reading order, not append the newest one.
        box.setF_FirstName(QStringLiteral("Wang")); // whichever is written last
        EXPECT_EQ(box.nameLabel().caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(box.nameIsBold(), c.bold);
        EXPECT_EQ(box.nameFont().bold(), c.bold);
        EXPECT_TRUE(box.nameFont().underline());

        // The caption is not among the stored keys. ReadProperties has to join it again from the
        // two names under the current language.
        ChartPropertyBag bag;
        box.WriteProperties(bag);
        OrgElement back;
        back.ReadProperties(bag);
        EXPECT_EQ(back.nameLabel().caption, QString::fromUtf8(c.caption)) << "also after restoring";
    }
}

TEST(OrgElementTest, LabelsAreCentredAndTheSeparatorSpansTheWidestText)
{
    ControlTestScope scope;
    OrgElement box;
    box.setFontSize(8);
    box.setTexts(QStringLiteral("Al"), QStringLiteral("Ng"), QStringLiteral("Director of Research"),
                 QStringLiteral("555-0100"));
    box.resize(4000, box.GetHeight());
    // These three are bound once and used to the end of the test, after further resizes and after
    // the font size has gone to 0 and back to 8.
    const auto& name = box.nameLabel();
    const auto& job = box.jobTitleLabel();
    const auto& phone = box.workPhoneLabel();
    for (const auto* l : {&name, &job, &phone})
        EXPECT_DOUBLE_EQ(l->rect.left(), (4000 - l->rect.width()) / 2) << l->caption.toStdString();
    // With labels 195 twips high, the name starts at 75, the job title at 75 + 195 + 75 = 345 and
    // the phone at 345 + 195 + 60 = 600. In a box of 285 + 3 x 195 = 870 twips that leaves 75
    // below the phone.
    EXPECT_DOUBLE_EQ(name.rect.top(), 75);
    EXPECT_DOUBLE_EQ(job.rect.top(), 75 + name.rect.height() + 75);
    EXPECT_DOUBLE_EQ(phone.rect.top(), job.rect.top() + job.rect.height() + 60);
    // The job title is the widest: the separator takes its edges, midway under the name.
    EXPECT_DOUBLE_EQ(box.separator().x1(), std::nearbyint(job.rect.left()));
    EXPECT_DOUBLE_EQ(box.separator().x2(), std::nearbyint(job.rect.left() + job.rect.width()));
    // The x ends are rounded to whole twips but the height is not: a name ending at 270 above a
    // job title at 345 puts the line at 307.5.
    EXPECT_DOUBLE_EQ(box.separator().y1(), (name.rect.top() + name.rect.height() + job.rect.top()) / 2);

    // A thumbnail box shows its separator inside its frame, within the side margins.
    box.setFontSize(0);
    box.resize(box.GetWidth(), box.GetHeight());
    // No text is left to span, so the line runs from 75 to 300 - 75 = 225. The bound of 15 twips
    // below keeps it off the bottom pixel row, where the frame is.
    EXPECT_DOUBLE_EQ(box.separator().x1(), 75);
    EXPECT_DOUBLE_EQ(box.separator().x2(), box.GetWidth() - 75);
    EXPECT_GT(box.separator().y1(), 0);
    EXPECT_LT(box.separator().y1(), box.GetHeight() - 15);
    box.setFontSize(8);
    box.resize(4000, box.GetHeight());

    // A resize to the natural size lays nothing out again; any other size re-centres.
    const double before = name.rect.left();
    // The name keeps the place it got for a width of 4000. A label 600 twips wide stays at 1700
    // here and moves to 2700 at the next width, 6000.
    box.resize(box.GetWidth(), box.GetHeight());
    EXPECT_DOUBLE_EQ(box.nameLabel().rect.left(), before);
    box.resize(6000, box.GetHeight());
    EXPECT_DOUBLE_EQ(box.nameLabel().rect.left(), (6000 - name.rect.width()) / 2);

    // Both names empty: the name is hidden, the other texts keep their places.
    const double jobTop = job.rect.top();
    box.setF_FirstName(QString());
    box.setF_LastName(QString());
    EXPECT_FALSE(box.nameLabel().visible);
    EXPECT_TRUE(box.jobTitleLabel().visible);
    EXPECT_DOUBLE_EQ(box.jobTitleLabel().rect.top(), jobTop);
    // The point lies inside the label's rectangle, so the hit test has to look at visibility as
    // well as position.
    EXPECT_FALSE(box.onNameLink(box.nameLabel().rect.center()));
}

TEST(OrgElementTest, PictureHasTheBoxSizeBackgroundAndAFrameInside)
{
    ControlTestScope scope;
    OrgElement box;
    // The lowest byte is red: 0x00FFEEDD means red DD, green EE and blue FF, which is the QColor
    // compared below.
    box.setColor_Background(0x00FFEEDD);
    box.setFontSize(8);
    box.setTexts(QStringLiteral("Margaret"), QStringLiteral("Holloway"), QStringLiteral("Chief Executive"),
                 QStringLiteral("555-0100"));
    // At 15 twips per pixel this gives a picture of 200 x 100 pixels.
    box.resize(3000, 1500);
    const QImage picture = box.GetImage();
    ASSERT_EQ(picture.size(), QSize(200, 100));
    const QColor background(0xDD, 0xEE, 0xFF);
    EXPECT_EQ(picture.pixelColor(2, 50), background);
    EXPECT_EQ(picture.pixelColor(0, 0), QColor(Qt::black)) << "the frame";
    EXPECT_EQ(picture.pixelColor(199, 99), QColor(Qt::black)) << "its last pixel inside the box";
    // Pixels must match the link colour exactly to count. Blended edges of the letters do not, so
    // the check asks for a modest minimum rather than a fixed number.
    int link = 0;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 200; ++x)
            link += picture.pixelColor(x, y) == QColor(0x33, 0x66, 0xCC) ? 1 : 0;
    }
    EXPECT_GT(link, 20) << "the name in the link colour";

    // Font size 0: only the background, the separator and the frame.
    box.setFontSize(0);
    // The font size changes without a resize, and the picture must still cover the loop's range:
    // pixelColor outside an image returns an invalid colour, which equals neither of the two
    // allowed.
    const QImage bare = box.GetImage();
    for (int y = 1; y < 99; ++y) {
        for (int x = 1; x < 199; ++x) {
            const QColor c = bare.pixelColor(x, y);
            ASSERT_TRUE(c == background || c == QColor(Qt::black)) << x << "," << y;
        }
    }
}

TEST(OrgElementTest, StoredPropertiesLeaveDefaultsOutAndReadBack)
{
    ControlTestScope scope;
    OrgElement fresh;
    // Size 8 is set explicitly and still must not be written, because a property is left out by
    // its value, not by whether it was assigned.
    fresh.setFontSize(8);
    ChartPropertyBag empty;
    fresh.WriteProperties(empty);
    EXPECT_TRUE(empty.keys().isEmpty()) << empty.keys().join(QLatin1Char(',')).toStdString();

    OrgElement box;
    // Distinct values per property make a mix-up between two keys show when they are read back.
    box.setColor_Background(1);
    box.setColor_Hyper_Link(2);
    box.setColor_Title_Text(3);
    box.setTexts(QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"));
    box.setFontSize(10);
    box.setFontName(QStringLiteral("Arial"));
    ChartPropertyBag bag;
    box.WriteProperties(bag);
    // The list comparison fixes the spelling of the keys and the order they are written in, not
    // just their presence.
    EXPECT_EQ(bag.keys(), (QStringList{"Color_Background", "Color_Hyper_Link", "Color_Title_Text", "F_FirstName",
                                       "F_LastName", "F_JobTitle", "F_WorkPhone", "FontSize", "FontName"}));
    OrgElement back;
    back.ReadProperties(bag);
    EXPECT_EQ(back.Color_Background(), 1u);
    EXPECT_EQ(back.Color_Hyper_Link(), 2u);
    EXPECT_EQ(back.Color_Title_Text(), 3u);
    EXPECT_EQ(back.F_WorkPhone(), QStringLiteral("D"));
    EXPECT_EQ(back.FontSize(), 10.0f);
    EXPECT_EQ(back.FontName(), QStringLiteral("Arial"));
    // The width is not stored, so equality shows that reading measures the box again from the
    // restored texts and font.
    EXPECT_EQ(back.GetWidth(), box.GetWidth());
    EXPECT_TRUE(back.nameLabel().visible);
}
