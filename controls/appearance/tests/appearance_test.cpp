// The scheme preview: what each element announces when clicked, what each takes from the scheme,
// the recorded design rectangles under resizing, the Chinese shift of the active title, fonts and
// the inert properties; and the editor and preview together over the shipped tree, with pictures.
#include "appearance.h"
#include "appearancevalueset.h"
#include "eventlog.h"
#include "previewscheme.h"
#include "sflabel.h"

#include "language.h"

#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace qv::appearance {
namespace {

using testing::EventLog;

// Checks the preview by reading colours, fonts and rectangles back from its elements. A test and
// its preview share one scheme record by pointer, so the test changes members directly and then
// lets the item tree announce something, which makes the preview paint again. Tests that depend on
// the language set an override before they build a preview and drop it at the end, because the
// override is shared by the whole program. Elements are found by name and index; an index below 0
// marks one outside an array, so failure messages say frmGrid but lblGridSelectForce(2).
QString key(const Appearance::Element& e)
{
    return e.index < 0 ? e.name : QStringLiteral("%1(%2)").arg(e.name).arg(e.index);
}

// Clicks the centre in the widget's own coordinates. The halves round down, so an element 40 wide
// and 1 high is hit at (20, 0), which is still inside it.
void click(QWidget* widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(widget->width() / 2, widget->height() / 2));
}

// Clicks every element once and gathers what the tree's listener hears. The two maps are compared
// whole, so the test fails when a listed element stays silent and also when an element missing
// from the table announces something.
TEST(AppearancePreview, ClickTable)
{
    Appearance preview;
    auto tree = std::make_shared<ClsItem>();
    EventLog log;
    tree->attach(&log);
    preview.setItem(tree);
    preview.show();
    // The values are the item type and the item name, joined by a comma. Several elements may
    // announce the same item, and an item's name need not match the element's. The comparison is
    // case-sensitive, so the small g at the end of ColorAlternatingBackgroundgrid matters.
    const QMap<QString, QString> expected = {
        {QStringLiteral("fraColorBackgroundSheet"), QStringLiteral("Sheet,ColorBackgroundSheet")},
        {QStringLiteral("lblColorTitleSheetBackColor"), QStringLiteral("Normal,ColorCaption")},
        {QStringLiteral("lblGridCaptionBackcolor"), QStringLiteral("Normal,ColorCaption")},
        {QStringLiteral("frmGrid"), QStringLiteral("Grid,ColorBackgroundGrid")},
        {QStringLiteral("lblColorBackgroundGrid(0)"), QStringLiteral("Grid,ColorBackgroundGrid")},
        {QStringLiteral("lblColorBackgroundGrid(1)"), QStringLiteral("Grid,ColorBackgroundGrid")},
        {QStringLiteral("lblColorAlternatingBackgroundGrid"), QStringLiteral("Grid,ColorAlternatingBackgroundgrid")},
        {QStringLiteral("lblColorRowSelectionGrid"), QStringLiteral("Grid,ColorRowSelectionGrid")},
        {QStringLiteral("lblGridSelectForce(0)"), QStringLiteral("Grid,ColorNormalTextGrid")},
        {QStringLiteral("lblGridSelectForce(2)"), QStringLiteral("Grid,ColorNormalTextGrid")},
        {QStringLiteral("lblColorHyperLinkGrid"), QStringLiteral("Grid,ColorHyperLinkGrid")},
        {QStringLiteral("lblColorTitleGrid"), QStringLiteral("Grid,ColorTitleGrid")},
        {QStringLiteral("lblGridTitleFore(0)"), QStringLiteral("Grid,ColorTitleTextGrid")},
        {QStringLiteral("lblGridTitleFore(1)"), QStringLiteral("Grid,ColorTitleTextGrid")},
        {QStringLiteral("lblGridTitleFore(2)"), QStringLiteral("Grid,ColorTitleTextGrid")},
        {QStringLiteral("lblColorTitleTextGrid"), QStringLiteral("Grid,ColorTitleTextGrid")},
        {QStringLiteral("fraColorTitleBackgroundColumnbar"), QStringLiteral("Title,ColorTitleBackgroundColumnbar")},
        {QStringLiteral("lblColorTitleTextColumnbar(0)"), QStringLiteral("Title,ColorTitleTextColumnbar")},
        {QStringLiteral("lblColorTitleTextColumnbar(1)"), QStringLiteral("Title,ColorTitleTextColumnbar")},
        {QStringLiteral("lblColorTitleActiveTextColumnbar"), QStringLiteral("Title,ColorTitleActiveColumnbar")},
        {QStringLiteral("fraColorListBackgroundColumnbar"), QStringLiteral("List,ColorListBackgroundColumnbar")},
        {QStringLiteral("lblColorListTextColumnbar(0)"), QStringLiteral("List,ColorListTextColumnbar")},
        {QStringLiteral("lblColorListTextColumnbar(1)"), QStringLiteral("List,ColorListTextColumnbar")},
        {QStringLiteral("lblColorListActiveBackgroundColumnbar"), QStringLiteral("List,ColorListActiveColumnbar")},
    };
    QMap<QString, QString> seen;
    for (const Appearance::Element& e : preview.elements()) {
        // Emptied before each click, so that a line found afterwards belongs to this element
        // alone.
        log.lines.clear();
        click(e.widget);
        EXPECT_LE(log.lines.size(), 1) << key(e).toStdString();
        // Cuts the first 15 characters and the last one from the logged line, which leaves the
        // type and the item, such as Normal,ColorCaption. If the wording that EventLog writes
        // changes, these two numbers have to change with it.
        if (!log.lines.isEmpty())
            seen.insert(key(e), log.lines.first().mid(15).chopped(1));
    }
    EXPECT_EQ(seen, expected);
    // The array of selected-row texts has no member 1.
    EXPECT_EQ(preview.element(QStringLiteral("lblGridSelectForce"), 1), nullptr);
    // The log was declared last and is therefore destroyed first, while the tree still exists, so
    // the tree has to let go of it here.
    tree->detach(&log);
}

// Reads one colour from whichever widget the element holds, the column-bar label or the mock
// element. Any role other than fore and back means the border of a label or the line colour of a
// mock element. The label's value is cast to the signed type of the scheme's members, so both
// kinds compare with the same numbers. The element must exist, as e is not checked for null.
qint32 colourOf(const Appearance::Element* e, const char* role)
{
    if (e->label) {
        const QLatin1String r(role);
        return qint32(r == QLatin1String("fore") ? e->label->foreColor() : r == QLatin1String("back") ? e->label->backColor() : e->label->borderColor());
    }
    const QLatin1String r(role);
    return r == QLatin1String("fore") ? e->mock->foreColor() : r == QLatin1String("back") ? e->mock->backColor() : e->mock->lineColor();
}

// Gives each colour member a value of its own, paints once and checks which element took which
// value. A mix-up between two members therefore shows as a wrong number. The second half repaints
// with one refused colour in the middle, which shows the order of painting and where it stops.
TEST(AppearancePreview, PaintingTableAndAStopAtARefusedColour)
{
    Appearance preview;
    auto scheme = std::make_shared<clsAppearance>();
    auto tree = std::make_shared<ClsItem>();
    preview.setItem(tree);
    preview.setAppearance(scheme);
    // Distinct fixed colours for the values the preview shows.
    int n = 1;
    // The order of this list fixes the numbers: ColorFormBack gets 0x010101, ColorRowSelectionGrid
    // as the sixth 0x060606, ColorTitleGrid as the seventh 0x070707 and the last 0x121212. The
    // checks at the end of the test name the sixth and seventh values literally, so a member put
    // in before them would break those checks.
    for (qint32* c : {&scheme->ColorFormBack, &scheme->ColorAlternatingBackgroundGrid, &scheme->ColorCaption, &scheme->ColorBackgroundGrid,
                      &scheme->ColorHyperLinkGrid, &scheme->ColorRowSelectionGrid, &scheme->ColorTitleGrid, &scheme->ColorTitleTextGrid,
                      &scheme->ColorNormalTextGrid, &scheme->ColorBackgroundSheet, &scheme->ColorTitleBackgroundColumnbar,
                      &scheme->ColorTitleTextColumnbar, &scheme->ColorTitleBorderColumnbar, &scheme->ColorTitleActiveColumnbar,
                      &scheme->ColorListBackgroundColumnbar, &scheme->ColorListTextColumnbar, &scheme->ColorListBorderColumnbar,
                      &scheme->ColorListActiveColumnbar})
        *c = 0x010101 * n++;
    scheme->FontNameTitleColumnbar = QStringLiteral("Arial");
    scheme->FontSizeTitleColumnbar = 11;
    // Only the title font is made bold; the list font keeps the record's default, so a bold flag
    // applied to the wrong labels is noticed below.
    scheme->FontBoldTitleColumnbar = true;
    scheme->FontNameListColumnbar = QStringLiteral("Tahoma");
    scheme->FontSizeListColumnbar = 9;
    // The record was filled behind the preview's back, by plain assignment. This announcement is
    // what brings the new values onto the elements.
    tree->InitItem();

    const auto& s = *scheme;
    // Each row names an element, the colour to read and the number expected there. The values are
    // copied when the table is built, so the later changes to the scheme do not alter them.
    const struct {
        const char* name;
        int index;
        const char* role;
        qint32 value;
    } rows[] = {
        {"picFormBack", -1, "back", s.ColorFormBack},
        {"lblColorAlternatingBackgroundGrid", -1, "back", s.ColorAlternatingBackgroundGrid},
        {"lblGridCaptionBackcolor", -1, "back", s.ColorCaption},
        {"Shape1", -1, "line", s.ColorCaption},
        {"frmGrid", -1, "back", s.ColorBackgroundGrid},
        {"lblColorBackgroundGrid", 0, "back", s.ColorBackgroundGrid},
        {"lblColorBackgroundGrid", 1, "back", s.ColorBackgroundGrid},
        {"lblColorHyperLinkGrid", -1, "fore", s.ColorHyperLinkGrid},
        {"lineColorHyperLinkGrid", -1, "line", s.ColorHyperLinkGrid},
        {"lblColorRowSelectionGrid", -1, "back", s.ColorRowSelectionGrid},
        {"lblColorTitleGrid", -1, "back", s.ColorTitleGrid},
        {"lblGridTitleFore", 0, "fore", s.ColorTitleTextGrid},
        {"lblGridTitleFore", 2, "fore", s.ColorTitleTextGrid},
        {"lblGridSelectForce", 0, "fore", s.ColorNormalTextGrid},
        {"lblGridSelectForce", 2, "fore", s.ColorNormalTextGrid},
        {"fraColorBackgroundSheet", -1, "back", s.ColorBackgroundSheet},
        {"lblColorTitleSheetBackColor", -1, "back", s.ColorCaption},
        {"fraColorTitleBackgroundColumnbar", -1, "back", s.ColorTitleBackgroundColumnbar},
        {"lblColorTitleTextColumnbar", 0, "fore", s.ColorTitleTextColumnbar},
        {"lblColorTitleTextColumnbar", 1, "back", s.ColorTitleBackgroundColumnbar},
        {"lblColorTitleTextColumnbar", 1, "border", s.ColorTitleBorderColumnbar},
        {"lblColorTitleActiveTextColumnbar", -1, "back", s.ColorTitleBackgroundColumnbar},
        {"lblColorTitleActiveTextColumnbar", -1, "fore", s.ColorTitleActiveColumnbar},
        {"lblColorTitleActiveTextColumnbar", -1, "border", s.ColorTitleActiveColumnbar},
        {"fraColorListBackgroundColumnbar", -1, "back", s.ColorListBackgroundColumnbar},
        {"lblColorListTextColumnbar", 0, "fore", s.ColorListTextColumnbar},
        {"lblColorListTextColumnbar", 1, "border", s.ColorListBorderColumnbar},
        {"lblColorListActiveBackgroundColumnbar", -1, "back", s.ColorListBackgroundColumnbar},
        {"lblColorListActiveBackgroundColumnbar", -1, "fore", s.ColorListActiveColumnbar},
        {"lblColorListActiveBackgroundColumnbar", -1, "border", s.ColorListActiveColumnbar},
        // What the scheme does not reach keeps its design colour.
        {"lineGrid", 1, "line", qint32(0x80000009u)},
        {"lblColorTitleTextGrid", -1, "fore", qint32(0x80000009u)},
    };
    for (const auto& r : rows)
        EXPECT_EQ(colourOf(preview.element(QLatin1String(r.name), r.index), r.role), r.value) << r.name << r.index << r.role;
    const columnbar::SFLabel* title = preview.element(QStringLiteral("lblColorTitleActiveTextColumnbar"))->label;
    EXPECT_EQ(title->fontName(), QStringLiteral("Arial"));
    EXPECT_EQ(title->fontSize(), 11.0);
    EXPECT_TRUE(title->fontBold());
    const columnbar::SFLabel* entry = preview.element(QStringLiteral("lblColorListTextColumnbar"), 1)->label;
    EXPECT_EQ(entry->fontName(), QStringLiteral("Tahoma"));
    EXPECT_FALSE(entry->fontBold());

    // A repaint for any item name; a value that is no colour ends it there.
    scheme->ColorFormBack = 0x00ABCDEF;
    scheme->ColorRowSelectionGrid = 0x7F000001;
    scheme->ColorTitleGrid = 0x0000FF;
    tree->ChangeItemValue(QStringLiteral("NotShown"), qv::Variant::fromLong(1));
    // Painting runs in a fixed order. The form's colour comes before the refused one and is taken
    // over. The row selection keeps its old 0x060606, and the grid title keeps 0x070707 although
    // its new colour is valid, because painting never got that far.
    EXPECT_EQ(preview.element(QStringLiteral("picFormBack"))->mock->backColor(), 0x00ABCDEF);
    EXPECT_EQ(preview.element(QStringLiteral("lblColorRowSelectionGrid"))->mock->backColor(), 0x060606);
    EXPECT_EQ(preview.element(QStringLiteral("lblColorTitleGrid"))->mock->backColor(), 0x070707);
    // A direct call hands the refusal back to its caller as error 380; the record still holds the
    // refused number, so every further call stops at the same place.
    EXPECT_EQ(preview.ShowAppearance().error().number, 380u);
}

// No scheme is set here, so the preview paints the record it has of its own, whose colours are 0
// and whose fonts have no name and size 0.
TEST(AppearancePreview, AnEmptySchemePaintsBlackWithEmptyFonts)
{
    Appearance preview;
    auto tree = std::make_shared<ClsItem>();
    preview.setItem(tree);
    tree->Refresh();
    for (const Appearance::Element& e : preview.elements()) {
        if (e.label) {
            EXPECT_EQ(e.label->foreColor(), 0u);
            EXPECT_EQ(e.label->backColor(), 0u);
            EXPECT_EQ(e.label->fontName(), QString());
            EXPECT_EQ(e.label->fontSize(), 0.0);
            EXPECT_FALSE(e.label->fontBold());
        }
    }
    // A PreviewElement starts with a system colour as its background, so a 0 here proves that the
    // painting reached it.
    EXPECT_EQ(preview.element(QStringLiteral("picFormBack"))->mock->backColor(), 0);
    // Painting must not write into the record; it still equals a freshly made one.
    EXPECT_EQ(*preview.appearance(), clsAppearance());
}

// Splits an element's tag into its design rectangle, in the order left, top, width, height. An
// empty tag gives an empty list, and a part that is no number would count as 0, so the caller
// checks for four entries before it uses them.
QList<double> tagOf(const Appearance::Element& e)
{
    QList<double> out;
    for (const QString& part : e.tag.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        out.append(part.toDouble());
    return out;
}

// Doubles the width, returns to the design size and then builds a second preview in Chinese.
// Positions are in design units, 15 to the pixel, so the design size of 6360 by 3090 is 424 by 206
// pixels.
TEST(AppearancePreview, ResizingScalesFromTheDesignRectangles)
{
    // Set before the preview is built, because the left edge of the active title depends on the
    // language: 1530 in English, 1730 in Chinese.
    qv::text::setLanguageOverride(qv::text::Language::English);
    Appearance preview;
    preview.show(); // a hidden widget hears of its new size only when shown
    EXPECT_EQ(preview.designWidth(), 6360.0);
    EXPECT_EQ(preview.designHeight(), 3090.0);
    EXPECT_EQ(preview.element(QStringLiteral("lblColorTitleActiveTextColumnbar"))->left, 1530.0);
    const QRect line = preview.element(QStringLiteral("lineGrid"), 1)->widget->geometry();
    // The column line carries no tag, so the loop below passes over it and its geometry is
    // compared separately.
    EXPECT_TRUE(preview.element(QStringLiteral("lineGrid"), 1)->tag.isEmpty());

    preview.resize(preview.width() * 2, preview.height());
    for (const Appearance::Element& e : preview.elements()) {
        if (e.tag.isEmpty())
            continue;
        const QList<double> design = tagOf(e);
        ASSERT_EQ(design.size(), 4) << key(e).toStdString();
        // With only the width doubled, left and width double while top and height stay. The active
        // title, for instance, moves from 1530 to 3060. Doubling is exact in floating point, so
        // plain equality will do.
        EXPECT_EQ(e.left, design[0] * 2) << key(e).toStdString();
        EXPECT_EQ(e.top, design[1]) << key(e).toStdString();
        EXPECT_EQ(e.width, design[2] * 2) << key(e).toStdString();
        EXPECT_EQ(e.height, design[3]) << key(e).toStdString();
    }
    // The lines stay with the texts: along their length they follow the ratio, across it they keep
    // their thickness.
    const QRect stretched = preview.element(QStringLiteral("lineGrid"), 1)->widget->geometry();
    EXPECT_EQ(stretched.x(), 2 * line.x());
    EXPECT_EQ(stretched.width(), line.width());
    EXPECT_EQ(stretched.height(), line.height());
    const QRect underline = preview.element(QStringLiteral("lineColorHyperLinkGrid"))->widget->geometry();
    // In pixels the underline starts at 2 * 1740 / 15 = 232 and is 2 * 345 / 15 = 46 wide, so
    // unlike the upright column line it grows in width.
    EXPECT_EQ(underline.x(), 2 * 1740 / 15);
    EXPECT_EQ(underline.width(), 2 * (2085 - 1740) / 15);
    // Back at 424 by 206 pixels everything must be exactly where it began. That holds only if
    // sizes are worked out from the design rectangles each time; scaling from the previous size
    // would let rounding errors add up.
    preview.resize(6360 / 15, 3090 / 15);
    EXPECT_EQ(preview.element(QStringLiteral("lineGrid"), 1)->widget->geometry(), line);
    const Appearance::Element* grid = preview.element(QStringLiteral("frmGrid"));
    EXPECT_EQ(QList<double>({grid->left, grid->top, grid->width, grid->height}), tagOf(*grid));

    qv::text::setLanguageOverride(qv::text::Language::Chinese);
    Appearance chinese;
    const Appearance::Element* active = chinese.element(QStringLiteral("lblColorTitleActiveTextColumnbar"));
    EXPECT_EQ(active->left, 1730.0);
    // The shift of 200 units has to be in the tag as well as in the current position, because
    // resizing starts from the tag and would otherwise move the title back.
    EXPECT_TRUE(active->tag.startsWith(QStringLiteral("1730 ")));
    EXPECT_EQ(active->label->caption(), QStringLiteral("商机"));
    qv::text::setLanguageOverride(std::nullopt);
}

// What the options page shows: the shipped scheme in the page's fonts, at the size the page gives the
// preview, in both languages. No text is cut, no title entry covers another, and the column lines and
// the underline stand with the texts they belong to.
TEST(AppearancePreview, AtThePagesSizeEveryTextIsWholeAndNothingOverlaps)
{
    const qv::Result<clsAppearance> read = readShippedScheme(QStringLiteral(QUORVEL_LOCALDB_FILE), QStringLiteral("High Color"));
    ASSERT_TRUE(read.ok()) << read.error().description.toStdString();
    for (const auto language : {qv::text::Language::English, qv::text::Language::Chinese}) {
        qv::text::setLanguageOverride(language);
        const bool chinese = language == qv::text::Language::Chinese;
        for (const bool smallest : {true, false}) {
            const std::string where = (chinese ? "zh " : "en ") + std::string(smallest ? "smallest" : "wide");
            Appearance preview;
            preview.setFontName(chinese ? QStringLiteral("宋体") : QStringLiteral("MS Scan Serif"));
            preview.setFontSize(chinese ? 9 : 8);
            // Each round gets its own copy of the scheme, so nothing done to one preview's record
            // can reach the next.
            preview.setAppearance(std::make_shared<clsAppearance>(read.value()));
            preview.show();
            ASSERT_TRUE(preview.ShowAppearance().ok());
            // The page never gives less than the smallest size; a wide page stretches it further.
            const QSize smallestSize = preview.minimumSizeHint();
            // The smallest size may exceed the size the preview is built with, but must not be
            // narrower.
            EXPECT_GE(smallestSize.width(), preview.width()) << where;
            // The wide case takes one and a half times the smallest size both ways: a width of 424
            // would become 636.
            preview.resize(smallest ? smallestSize : QSize(smallestSize.width() * 3 / 2, smallestSize.height() * 3 / 2));
            // Geometry is relative to the parent widget, so two of these rectangles compare
            // directly when the elements share a parent. An unknown name or index would be a null
            // dereference here, not a failed check.
            const auto at = [&preview](const char* name, int index = -1) {
                return preview.element(QLatin1String(name), index)->widget->geometry();
            };

            // The active title comes first, then member 1, then member 0. Only neighbours are
            // tested against each other, and only the last against the right end of the bar, so
            // the order of this array matters.
            const QRect titles[3] = {at("lblColorTitleActiveTextColumnbar"), at("lblColorTitleTextColumnbar", 1),
                                     at("lblColorTitleTextColumnbar", 0)};
            EXPECT_FALSE(titles[0].intersects(titles[1])) << where;
            EXPECT_FALSE(titles[1].intersects(titles[2])) << where;
            EXPECT_LE(titles[2].right(), at("fraColorTitleBackgroundColumnbar").right()) << where;
            for (const Appearance::Element& e : preview.elements()) {
                if (e.label) {
                    // The label reports the width it needs in design units, while the widget's
                    // width is in pixels, hence the division by 15.
                    EXPECT_LE(e.label->getWidth() / 15, e.widget->width()) << where << ' ' << key(e).toStdString();
                    EXPECT_LE(e.widget->geometry().right(), e.widget->parentWidget()->width()) << where << ' ' << key(e).toStdString();
                }
                // An element holds a label or a mock, and for a mock only one with a font and some
                // text has anything that could be cut.
                if (e.mock && e.mock->hasFont() && !e.mock->text().isEmpty()) {
                    EXPECT_LE(e.mock->textSize().width(), e.widget->width()) << where << ' ' << key(e).toStdString();
                }
            }
            // The caption texts fit on their tabs.
            EXPECT_LE(preview.element(QStringLiteral("lblColorTitleTextGrid"))->mock->textSize().width(), at("lblGridCaptionBackcolor").width()) << where;
            EXPECT_LE(preview.element(QStringLiteral("lblColorTitleTextSheet"))->mock->textSize().width(), at("lblColorTitleSheetBackColor").width()) << where;
            // Each column line stands between the titles it separates, the underline under the link.
            EXPECT_LT(at("lineGrid", 0).x(), at("lblGridTitleFore", 0).x()) << where;
            // QRect::right() is x + width - 1, the last pixel inside: a title at x 10 with width
            // 20 ends at 29, so a line at 30 just passes.
            EXPECT_LT(at("lblGridTitleFore", 0).right(), at("lineGrid", 1).x()) << where;
            EXPECT_LT(at("lineGrid", 1).x(), at("lblGridTitleFore", 1).x()) << where;
            EXPECT_LT(at("lblGridTitleFore", 1).right(), at("lineGrid", 2).x()) << where;
            EXPECT_LT(at("lineGrid", 2).x(), at("lblGridTitleFore", 2).x()) << where;
            const QRect link = at("lblColorHyperLinkGrid");
            const QRect underline = at("lineColorHyperLinkGrid");
            // The link's own y is used for the point, so this tests only that the underline starts
            // within the link's horizontal span. Its end may pass the link's last pixel by up to
            // 2.
            EXPECT_TRUE(link.contains(underline.x(), link.y()) && underline.right() <= link.right() + 2) << where;
            EXPECT_LE(at("lblGridSelectForce", 0).right(), at("lineGrid", 1).x()) << where;
        }
    }
    qv::text::setLanguageOverride(std::nullopt);
}

// Separates the properties that only announce a change from those that have an effect, then sends
// the preview's stored state through a property bag.
TEST(AppearancePreview, FontsAndInertProperties)
{
    Appearance preview;
    QStringList told;
    QObject::connect(&preview, &Appearance::propertyChanged, [&told](const QString& n) { told.append(n); });
    EXPECT_EQ(preview.FontSize(), 8);
    preview.setBackColor(255);
    preview.setForeColor(255);
    preview.setFontObject(nullptr);
    // The setters above were given 255 and still the getters answer 0: the values are dropped,
    // although each call is announced.
    EXPECT_EQ(preview.BackColor(), 0);
    EXPECT_EQ(preview.ForeColor(), 0);
    EXPECT_EQ(preview.fontObject(), nullptr);
    preview.setFontSize(10);
    preview.setFontName(QStringLiteral("Arial"));
    // One entry for each of the five setter calls, in call order. The font object, the size and
    // the name are all announced as Font.
    EXPECT_EQ(told, (QStringList{QStringLiteral("BackColor"), QStringLiteral("ForeColor"), QStringLiteral("Font"), QStringLiteral("Font"),
                                 QStringLiteral("Font")}));
    EXPECT_EQ(preview.element(QStringLiteral("txtContent"), 2)->mock->fontSize(), 10.0);
    EXPECT_EQ(preview.element(QStringLiteral("Command1"))->mock->fontName(), QStringLiteral("Arial"));
    // The column-bar labels take their fonts from the scheme only.
    EXPECT_EQ(preview.element(QStringLiteral("lblColorListTextColumnbar"), 0)->label->fontSize(), 8.0);

    auto tree = std::make_shared<ClsItem>();
    preview.setItem(tree);
    qv::controls::PropertyBag bag;
    preview.writeProperties(bag);
    // Only the tree is stored. The font size was changed from 8 to 10 above and still leaves no
    // entry in the bag.
    EXPECT_EQ(bag.keys(), QStringList{QStringLiteral("Item")});
    Appearance restored;
    restored.readProperties(bag);
    // The pointers are equal, so the restored preview shares the same tree and does not get a
    // copy.
    EXPECT_EQ(restored.Item(), tree);
}

// Runs the whole chain for both languages, with a shipped and an empty scheme: a click in the
// preview selects an item in the editor, and a colour chosen in the editor appears in the preview.
TEST(AppearancePreview, EditorAndPreviewTogetherOverTheShippedTree)
{
    const QString dir = qEnvironmentVariable("QUORVEL_SCREENSHOT_DIR");
    for (const auto language : {qv::text::Language::English, qv::text::Language::Chinese}) {
        qv::text::setLanguageOverride(language);
        for (const bool empty : {false, true}) {
            auto scheme = std::make_shared<clsAppearance>();
            if (!empty) {
                const qv::Result<clsAppearance> read = readShippedScheme(QStringLiteral(QUORVEL_LOCALDB_FILE), QStringLiteral("High Color"));
                ASSERT_TRUE(read.ok()) << read.error().description.toStdString();
                *scheme = read.value();
            }
            QWidget page;
            auto* preview = new Appearance(&page);
            auto* editor = new AppearanceValueSet(&page);
            editor->move(0, preview->height());
            page.resize(preview->width(), preview->height() + editor->height());
            auto tree = std::make_shared<ClsItem>();
            // ReadItemsInfor answers true when it fails, hence the negated check.
            ASSERT_FALSE(tree->ReadItemsInfor(QStringLiteral(QUORVEL_LOCALDB_FILE)));
            // The editor joins the tree before the preview. The colour check at the end counts on
            // this, since the editor has to store a value before the preview paints it.
            editor->setItem(tree);
            preview->setItem(tree);
            // Both controls hold the same record, which is how the preview sees what the editor
            // writes without being handed a new scheme.
            editor->setAppearance(scheme);
            preview->setAppearance(scheme);
            page.show();
            tree->InitItem();
            EXPECT_EQ(preview->element(QStringLiteral("picFormBack"))->mock->backColor(), scheme->ColorFormBack);

            // A click on the alternating row selects its item in the editor, and a new colour there
            // is on the row at once.
            click(preview->element(QStringLiteral("lblColorAlternatingBackgroundGrid"))->widget);
            // The click travels through the tree: the preview announces the item, the tree keeps
            // it as the current one, and the editor follows by moving its list to the entry with
            // index 2.
            EXPECT_EQ(tree->GetItem(), QStringLiteral("ColorAlternatingBackgroundgrid"));
            EXPECT_EQ(editor->cmbMainItems()->currentIndex(), 2);
            if (!empty) {
                const QString file = dir.isEmpty() ? QString()
                                                   : QDir(dir).filePath(QStringLiteral("appearance-%1-%2.png")
                                                                            .arg(empty ? QStringLiteral("empty") : QStringLiteral("highcolor"),
                                                                                 qv::text::languageCode(language)));
                // Pictures are written only on request, so a normal run leaves no files behind.
                if (!file.isEmpty())
                    page.grab().save(file);
            }
            // Answers in place of the modal dialogs, which would wait for a user: a fixed colour
            // for every colour question, and no choice for fonts.
            struct Pick : AppearanceDialogPort {
                std::optional<quint32> chooseColor(QWidget*, std::optional<quint32>) override { return 0x0000C0u; }
                std::optional<FontChoice> chooseFont(QWidget*, const FontChoice&, int) override { return std::nullopt; }
            };
            // Has to be in place before the click on the colour button, which asks the port for
            // the colour.
            editor->setDialogPort(std::make_shared<Pick>());
            editor->cmdColorSet()->click();
            EXPECT_EQ(scheme->ColorAlternatingBackgroundGrid, 0x0000C0);
            // The test calls nothing on the preview after the click, so the new colour can have
            // arrived only through the shared tree and record.
            EXPECT_EQ(preview->element(QStringLiteral("lblColorAlternatingBackgroundGrid"))->mock->backColor(), 0x0000C0);
            // The picture of the empty scheme is taken after the change and shows the one coloured
            // row; that of the shipped scheme was taken before it.
            if (empty && !dir.isEmpty())
                page.grab().save(QDir(dir).filePath(QStringLiteral("appearance-empty-%1.png").arg(qv::text::languageCode(language))));
        }
    }
    qv::text::setLanguageOverride(std::nullopt);
}

} // namespace
} // namespace qv::appearance
