// The mock is built once, in the order its elements lie on one another: opaque rows and tabs first,
// then the texts and lines over them. Rectangles are kept in twips as doubles so that proportional
// resizing never accumulates rounding; widgets get the nearest pixel. Colours go in as the scheme
// holds them; a number that is no colour (neither a fixed colour nor a known system colour) is
// refused and ends the painting there, as an element that does not take a value would.
#include "appearance.h"

#include "appearancetexts.h"
#include "olecolor.h"
#include "sflabel.h"
#include "twipsscale.h"
#include "variant.h"

#include <QResizeEvent>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace qv::appearance {

namespace {

constexpr int kTwips = 15; // per pixel at the layout's 96 dpi
// The design size is in twips, like every rectangle in buildElements: 6360 x 3090 twips are 424 x
// 206 pixels.
constexpr double kDesignWidth = 6360;
constexpr double kDesignHeight = 3090;
// An OLE colour with the high bit set names a system colour by its number instead of holding red,
// green and blue, so this one follows the user's desktop colours.
constexpr qint32 kCaptionText = qint32(0x80000009u);
constexpr double kTitleGap = 45; // between two column-bar title entries

// Builds the error for a colour that is not accepted, with the name of the element that refused
// it. The painting code returns it unchanged, so the caller learns where the painting stopped.
qv::Status refuse(const QString& element)
{
    return qv::ErrorInfo::make(380, QStringLiteral("Invalid property value"), element);
}

// The platform's default number text, as the design rectangles are written.
QString numberText(double value)
{
    return qv::Variant::fromDouble(value).displayText();
}

} // namespace

// The order matters. The captions need the elements, and the layout is recorded only after the
// captions have set the widths of the self-sizing entries, because ResizeControls scales from that
// record. m_built goes up last, so no resize is handled before the record exists.
Appearance::Appearance(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Appearance"));
    resize(int(kDesignWidth) / kTwips, int(kDesignHeight) / kTwips);
    buildElements();
    LoadCaptions();
    SaveControlsLayout();
    m_built = true;
}

// The tree is shared and may outlive this widget, so the widget takes itself off before the
// pointer it handed over goes stale.
Appearance::~Appearance()
{
    if (m_item)
        m_item->detach(this);
}

// ---- properties

qint32 Appearance::FontSize() const
{
    // Rounds to whole points; in the default rounding mode a half goes to the even number, so 8.5
    // gives 8 and 9.5 gives 10.
    return qint32(std::nearbyint(m_fontSize));
}

// The signal goes out before the elements take the font: a directly connected slot already reads
// the new size here but still finds the old font on the elements. setFontName keeps the same
// order.
void Appearance::setFontSize(qint32 points)
{
    m_fontSize = points;
    emit propertyChanged(QStringLiteral("Font"));
    SetControlsFont();
}

void Appearance::setFontName(const QString& name)
{
    m_fontName = name;
    emit propertyChanged(QStringLiteral("Font"));
    SetControlsFont();
}

void Appearance::setBackColor(qint32)
{
    emit propertyChanged(QStringLiteral("BackColor"));
}

void Appearance::setForeColor(qint32)
{
    emit propertyChanged(QStringLiteral("ForeColor"));
}

void Appearance::setFontObject(QFont*)
{
    emit propertyChanged(QStringLiteral("Font"));
}

void Appearance::setItem(std::shared_ptr<ClsItem> item)
{
    attachTree(std::move(item));
    emit propertyChanged(QStringLiteral("Item"));
}

// Swaps the tree without a signal, so readProperties can load one without reporting a change;
// setItem adds the signal. The old tree is detached first, which also makes it work to set the
// same tree again: it is detached once and attached once. A null pointer leaves the widget without
// a tree.
void Appearance::attachTree(std::shared_ptr<ClsItem> item)
{
    if (m_item)
        m_item->detach(this);
    m_item = std::move(item);
    if (m_item)
        m_item->attach(this);
}

// Makes a default scheme on first use, and again after setAppearance or readProperties has left a
// null pointer, so the result can be dereferenced directly.
std::shared_ptr<clsAppearance> Appearance::appearance()
{
    if (!m_appearance)
        m_appearance = std::make_shared<clsAppearance>();
    return m_appearance;
}

// Stores the scheme and signals, but paints nothing itself; the elements keep their colours until
// ShowAppearance runs.
void Appearance::setAppearance(std::shared_ptr<clsAppearance> scheme)
{
    m_appearance = std::move(scheme);
    emit propertyChanged(QStringLiteral("Appearance"));
}

// A bag entry that holds no pointer of the wanted type yields a null one: then there is no tree,
// and appearance() makes a default scheme when it is next asked.
void Appearance::readProperties(const qv::controls::PropertyBag& bag)
{
    attachTree(bag.ReadProperty(QStringLiteral("Item")).value<std::shared_ptr<ClsItem>>());
    m_appearance = bag.ReadProperty(QStringLiteral("Appearance")).value<std::shared_ptr<clsAppearance>>();
}

void Appearance::writeProperties(qv::controls::PropertyBag& bag) const
{
    if (m_item)
        bag.WriteProperty(QStringLiteral("Item"), QVariant::fromValue(m_item));
}

// ---- tree events

void Appearance::ChangeItemValue(const QString&, const QString&)
{
    (void)ShowAppearance();
}

// The status is dropped here, as in the other two handlers. A refused colour then just leaves the
// rest of the elements as they were; the reason is to be had only from ShowAppearance's own
// result.
void Appearance::InitItems()
{
    (void)ShowAppearance();
}

void Appearance::Refresh()
{
    (void)ShowAppearance();
}

// ---- painting

qv::Status Appearance::ShowAppearance()
{
    const clsAppearance& s = *appearance();
    enum Role { Back, Fore, Line };
    // Sets one colour on one drawn element. Each name and index passed in must be a pair that
    // buildElements made with add(), because the element and its mock are used directly; a
    // column-bar label has no mock and goes through the label function further down.
    const auto colour = [this](const char* name, int index, Role role, qint32 value) -> qv::Status {
        Element* e = find(QLatin1String(name), index);
        if (!qv::ui::isValidOleColor(quint32(value)))
            return refuse(QLatin1String(name));
        if (role == Back)
            e->mock->setBackColor(value);
        else if (role == Fore)
            e->mock->setForeColor(value);
        else
            e->mock->setLineColor(value);
        return {};
    };
    struct Step {
        const char* name;
        int index;
        Role role;
        qint32 value;
    };
    // The order decides how far a painting gets. If ColorBackgroundGrid is refused, the four steps
    // before frmGrid have taken their new values and everything after them, the column bar
    // included, keeps the old ones. An index of -1 stands for an element that is not one of a
    // numbered group.
    const Step plain[] = {
        {"picFormBack", -1, Back, s.ColorFormBack},
        {"lblColorAlternatingBackgroundGrid", -1, Back, s.ColorAlternatingBackgroundGrid},
        {"lblGridCaptionBackcolor", -1, Back, s.ColorCaption},
        {"Shape1", -1, Line, s.ColorCaption},
        {"frmGrid", -1, Back, s.ColorBackgroundGrid},
        {"lblColorBackgroundGrid", 0, Back, s.ColorBackgroundGrid},
        {"lblColorBackgroundGrid", 1, Back, s.ColorBackgroundGrid},
        {"lblColorHyperLinkGrid", -1, Fore, s.ColorHyperLinkGrid},
        {"lineColorHyperLinkGrid", -1, Line, s.ColorHyperLinkGrid},
        {"lblColorRowSelectionGrid", -1, Back, s.ColorRowSelectionGrid},
        {"lblColorTitleGrid", -1, Back, s.ColorTitleGrid},
        {"lblGridTitleFore", 0, Fore, s.ColorTitleTextGrid},
        {"lblGridTitleFore", 1, Fore, s.ColorTitleTextGrid},
        {"lblGridTitleFore", 2, Fore, s.ColorTitleTextGrid},
        {"lblGridSelectForce", 0, Fore, s.ColorNormalTextGrid},
        {"lblGridSelectForce", 2, Fore, s.ColorNormalTextGrid},
        {"fraColorBackgroundSheet", -1, Back, s.ColorBackgroundSheet},
        {"lblColorTitleSheetBackColor", -1, Back, s.ColorCaption},
        {"fraColorTitleBackgroundColumnbar", -1, Back, s.ColorTitleBackgroundColumnbar},
    };
    for (const Step& step : plain) {
        const qv::Status done = colour(step.name, step.index, step.role, step.value);
        if (!done.ok())
            return done;
    }

    // The column-bar labels take their values one property at a time, in the order each is listed.
    enum Prop { PFore, PBack, PBorder, PBold, PName, PSize };
    struct LabelValues {
        qint32 fore, back, border;
        bool bold;
        QString name;
        float size;
    };
    // Applies the listed properties to one column-bar label, then draws and measures it. A refused
    // colour returns at once: the properties set before it stay set, but the label is neither
    // drawn nor measured again. In the title's order the border comes last, so a bad border colour
    // leaves the new text colour, background and font waiting for the next draw.
    const auto label = [this](const char* name, int index, std::initializer_list<Prop> order, const LabelValues& v) -> qv::Status {
        columnbar::SFLabel* l = find(QLatin1String(name), index)->label;
        for (const Prop p : order) {
            switch (p) {
            case PFore:
            case PBack:
            case PBorder: {
                const qint32 c = p == PFore ? v.fore : p == PBack ? v.back : v.border;
                if (!qv::ui::isValidOleColor(quint32(c)))
                    return refuse(QLatin1String(name));
                if (p == PFore)
                    l->setForeColor(quint32(c));
                else if (p == PBack)
                    l->setBackColor(quint32(c));
                else
                    l->setBorderColor(quint32(c));
                break;
            }
            case PBold: l->setFontBold(v.bold); break;
            case PName: l->setFontName(v.name); break;
            case PSize: l->setFontSize(v.size); break;
            }
        }
        (void)l->draw();
        // Measured only after all properties are in, because the font's name, size and weight can
        // each change the width of a label that sizes itself.
        fitToContent(*find(QLatin1String(name), index));
        return {};
    };
    // The values stand in the order of LabelValues: text, background, border, bold, font name,
    // font size. The three colours have the same type, so a swapped pair would compile unnoticed.
    const LabelValues title{s.ColorTitleTextColumnbar, s.ColorTitleBackgroundColumnbar, s.ColorTitleBorderColumnbar,
                            s.FontBoldTitleColumnbar, s.FontNameTitleColumnbar, s.FontSizeTitleColumnbar};
    for (const int index : {0, 1}) {
        const qv::Status done = label("lblColorTitleTextColumnbar", index, {PFore, PBack, PBold, PName, PSize, PBorder}, title);
        if (!done.ok())
            return done;
    }
    // The active title differs from the others only in its text and border, which both take
    // ColorTitleActiveColumnbar.
    const LabelValues activeTitle{s.ColorTitleActiveColumnbar, s.ColorTitleBackgroundColumnbar, s.ColorTitleActiveColumnbar,
                                  s.FontBoldTitleColumnbar, s.FontNameTitleColumnbar, s.FontSizeTitleColumnbar};
    qv::Status done = label("lblColorTitleActiveTextColumnbar", -1, {PBack, PName, PSize, PBold, PFore, PBorder}, activeTitle);
    if (!done.ok())
        return done;
    // The titles can be lined up only now that all three have their final font and width.
    flowTitles();
    done = colour("fraColorListBackgroundColumnbar", -1, Back, s.ColorListBackgroundColumnbar);
    if (!done.ok())
        return done;
    const LabelValues list{s.ColorListTextColumnbar, s.ColorListBackgroundColumnbar, s.ColorListBorderColumnbar,
                           s.FontBoldListColumnbar, s.FontNameListColumnbar, s.FontSizeListColumnbar};
    for (const int index : {0, 1}) {
        done = label("lblColorListTextColumnbar", index, {PFore, PBack, PBorder, PBold, PName, PSize}, list);
        if (!done.ok())
            return done;
    }
    // The active list entry keeps the list's background; its text and border share one colour.
    const LabelValues activeList{s.ColorListActiveColumnbar, s.ColorListBackgroundColumnbar, s.ColorListActiveColumnbar,
                                 s.FontBoldListColumnbar, s.FontNameListColumnbar, s.FontSizeListColumnbar};
    done = label("lblColorListActiveBackgroundColumnbar", -1, {PBorder, PBack, PFore, PBold, PName, PSize}, activeList);
    updateGeometry(); // the list fonts decide the smallest size
    return done;
}

// ---- building

Appearance::Element& Appearance::add(const QString& name, int index, QWidget* container, ElementKind kind, int left, int top,
                                     int width, int height)
{
    // The container is the Qt parent and deletes the widget; the Element entry just refers to it.
    // Positions are therefore relative to the container, not to the whole preview.
    auto* mock = new PreviewElement(kind, container);
    // An element of a numbered group is called "lblSheetName(2)", a single one by its bare name.
    mock->setObjectName(index < 0 ? name : QStringLiteral("%1(%2)").arg(name).arg(index));
    if (mock->hasFont())
        mock->setElementFont(m_fontName, m_fontSize);
    Element e;
    e.name = name;
    e.index = index;
    e.widget = mock;
    e.mock = mock;
    e.left = left;
    e.top = top;
    e.width = width;
    e.height = height;
    // The returned reference points into the list and lasts only until the next append, which may
    // move the entries. buildElements is therefore done with each reference before it adds another
    // element, and keeps only the widget pointer of a container.
    m_elements.append(e);
    place(m_elements.last());
    // The click handler holds the name and index by value and looks the element up when clicked,
    // since a pointer to the entry could have gone stale by then.
    connect(mock, &PreviewElement::clicked, this, [this, name, index] { announce(name, index); });
    return m_elements.last();
}

// The counterpart of add() for column-bar entries. It fills label and not mock, and the other
// methods use that difference to pick the way an element is measured, given its text or skipped.
Appearance::Element& Appearance::addLabel(const QString& name, int index, QWidget* container, int left, int top, int width,
                                          int height, bool autoSize)
{
    auto* label = new columnbar::SFLabel(container);
    label->setObjectName(index < 0 ? name : QStringLiteral("%1(%2)").arg(name).arg(index));
    label->setAutoSize(autoSize);
    Element e;
    e.name = name;
    e.index = index;
    e.widget = label;
    e.label = label;
    e.left = left;
    e.top = top;
    e.width = width;
    e.height = height;
    e.autoSize = autoSize;
    m_elements.append(e);
    place(m_elements.last());
    connect(label, &columnbar::SFLabel::clicked, this, [this, name, index] { announce(name, index); });
    return m_elements.last();
}

// The thickness is in pixels and serves as the least extent in both directions. The link's
// underline from 1740 to 2085 is 345 wide and gets a height of 15 twips; a grid line of thickness
// 2 from 315 to 1350 is 1035 high and 30 wide.
void Appearance::addLine(const QString& name, int index, QWidget* container, int x1, int y1, int x2, int y2, int thickness)
{
    // A line is a thin element over its bounding box; it has no rectangle the layout could move.
    Element& e = add(name, index, container, ElementKind::Line, std::min(x1, x2), std::min(y1, y2),
                     std::max(std::abs(x2 - x1), thickness * kTwips), std::max(std::abs(y2 - y1), thickness * kTwips));
    // The mark lets SaveControlsLayout skip the line and ResizeControls scale it by its own rule,
    // from the design box kept beside it and not from a tag.
    e.widget->setProperty("isLine", true);
    e.line = QRectF(e.left, e.top, e.width, e.height);
}

void Appearance::buildElements()
{
    using K = ElementKind;
    Element& form = add(QStringLiteral("picFormBack"), -1, this, K::Picture, 45, 45, 6255, 2985);
    QWidget* formBack = form.widget;

    QWidget* titles = add(QStringLiteral("fraColorTitleBackgroundColumnbar"), -1, formBack, K::Panel, 0, 0, 6225, 390).widget;
    addLabel(QStringLiteral("lblColorTitleActiveTextColumnbar"), -1, titles, 1530, 45, 1470, 315, true);
    addLabel(QStringLiteral("lblColorTitleTextColumnbar"), 1, titles, 3015, 45, 1170, 315, true);
    addLabel(QStringLiteral("lblColorTitleTextColumnbar"), 0, titles, 4230, 45, 1035, 315, true);

    QWidget* lists = add(QStringLiteral("fraColorListBackgroundColumnbar"), -1, formBack, K::Panel, 0, 360, 1545, 2580).widget;
    addLabel(QStringLiteral("lblColorListActiveBackgroundColumnbar"), -1, lists, 45, 45, 1425, 315, false);
    addLabel(QStringLiteral("lblColorListTextColumnbar"), 1, lists, 45, 405, 1440, 315, false);
    addLabel(QStringLiteral("lblColorListTextColumnbar"), 0, lists, 45, 765, 1440, 315, false);

    QWidget* grid = add(QStringLiteral("frmGrid"), -1, formBack, K::Panel, 1575, 450, 4695, 1335).widget;
    add(QStringLiteral("Shape1"), -1, grid, K::Shape, 45, 45, 4575, 1275);
    add(QStringLiteral("lblGridCaptionBackcolor"), -1, grid, K::OpaqueLabel, 60, 45, 1140, 255);
    add(QStringLiteral("lblColorTitleGrid"), -1, grid, K::OpaqueLabel, 75, 315, 4545, 180);
    add(QStringLiteral("lblColorRowSelectionGrid"), -1, grid, K::OpaqueLabel, 135, 495, 4470, 195);
    add(QStringLiteral("lblColorBackgroundGrid"), 0, grid, K::OpaqueLabel, 150, 705, 4470, 180);
    add(QStringLiteral("lblColorAlternatingBackgroundGrid"), -1, grid, K::OpaqueLabel, 150, 900, 4470, 180);
    add(QStringLiteral("lblColorBackgroundGrid"), 1, grid, K::OpaqueLabel, 135, 1095, 4470, 180);
    Element& gridCaption = add(QStringLiteral("lblColorTitleTextGrid"), -1, grid, K::TransparentLabel, 90, 50, 1065, 285);
    gridCaption.autoSize = true;
    gridCaption.mock->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    gridCaption.mock->setForeColor(kCaptionText);
    // Each row is left, top, width and height in twips, as in the tables further down. autoSize is
    // set after add(), so these labels keep the design size until LoadCaptions gives them a text
    // and setText fits them.
    const int titleAt[3][4] = {{345, 315, 810, 195}, {1725, 315, 705, 195}, {3060, 315, 420, 195}};
    for (int i = 0; i < 3; ++i)
        add(QStringLiteral("lblGridTitleFore"), i, grid, K::TransparentLabel, titleAt[i][0], titleAt[i][1], titleAt[i][2], titleAt[i][3]).autoSize = true;
    add(QStringLiteral("lblSelectMark"), -1, grid, K::TransparentLabel, 0, 465, 240, 195);
    setText(QStringLiteral("lblSelectMark"), -1, QStringLiteral(" >"));
    add(QStringLiteral("lblGridSelectForce"), 0, grid, K::TransparentLabel, 180, 495, 1170, 195).autoSize = true;
    add(QStringLiteral("lblGridSelectForce"), 2, grid, K::TransparentLabel, 3060, 495, 720, 195).autoSize = true;
    add(QStringLiteral("lblColorHyperLinkGrid"), -1, grid, K::TransparentLabel, 1710, 495, 660, 195).autoSize = true;
    setText(QStringLiteral("lblGridSelectForce"), 0, QStringLiteral("1,000,000,000"));
    setText(QStringLiteral("lblGridSelectForce"), 2, QStringLiteral("2000-10-1"));
    setText(QStringLiteral("lblColorHyperLinkGrid"), -1, QStringLiteral("Company"));
    addLine(QStringLiteral("lineColorHyperLinkGrid"), -1, grid, 1740, 660, 2085, 660, 1);
    addLine(QStringLiteral("lineGrid"), 0, grid, 135, 315, 135, 1350, 2);
    addLine(QStringLiteral("lineGrid"), 1, grid, 1395, 270, 1395, 1260, 2);
    addLine(QStringLiteral("lineGrid"), 2, grid, 2925, 315, 2925, 1245, 2);
    // ShowAppearance has no step for these lines, so the colour given here stays whatever the
    // scheme says.
    for (int i = 0; i < 3; ++i)
        find(QStringLiteral("lineGrid"), i)->mock->setLineColor(kCaptionText);

    QWidget* sheet = add(QStringLiteral("fraColorBackgroundSheet"), -1, formBack, K::Panel, 1575, 1800, 4650, 1155).widget;
    add(QStringLiteral("lblColorTitleSheetBackColor"), -1, sheet, K::OpaqueLabel, 30, 45, 1140, 240);
    Element& sheetCaption = add(QStringLiteral("lblColorTitleTextSheet"), -1, sheet, K::TransparentLabel, 90, 75, 1065, 240);
    sheetCaption.autoSize = true;
    sheetCaption.mock->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    sheetCaption.mock->setForeColor(kCaptionText);
    for (int i = 0; i < 4; ++i)
        add(QStringLiteral("Command%1").arg(i + 1), -1, sheet, K::Button, 1215 + 720 * i, 15, 645, 240);
    // The three names have different widths but one right edge: 240 + 900, 345 + 795 and 675 + 465
    // are all 1140.
    const int nameAt[3][4] = {{240, 360, 900, 195}, {345, 645, 795, 195}, {675, 885, 465, 195}};
    for (int i = 0; i < 3; ++i) {
        Element& e = add(QStringLiteral("lblSheetName"), i, sheet, K::TransparentLabel, nameAt[i][0], nameAt[i][1], nameAt[i][2], nameAt[i][3]);
        e.autoSize = true;
        e.mock->setAlignment(Qt::AlignRight | Qt::AlignTop);
    }
    const int contentAt[3][4] = {{1215, 315, 1545, 285}, {1215, 600, 1545, 285}, {1215, 885, 2580, 240}};
    const char* contents[3] = {"1,000,000,000", "Company", "2000-10-1"};
    for (int i = 0; i < 3; ++i) {
        add(QStringLiteral("txtContent"), i, sheet, K::TextBox, contentAt[i][0], contentAt[i][1], contentAt[i][2], contentAt[i][3]);
        setText(QStringLiteral("txtContent"), i, QLatin1String(contents[i]));
    }

    // What a click on each element announces. The alternating row names its value as the tree and
    // the stored schemes spell it, so that the editor finds the item.
    const struct {
        const char* name;
        const char* mainItem;
        const char* item;
    } clicks[] = {
        {"fraColorBackgroundSheet", "Sheet", "ColorBackgroundSheet"},
        {"lblColorTitleSheetBackColor", "Normal", "ColorCaption"},
        {"lblGridCaptionBackcolor", "Normal", "ColorCaption"},
        {"frmGrid", "Grid", "ColorBackgroundGrid"},
        {"lblColorBackgroundGrid", "Grid", "ColorBackgroundGrid"},
        {"lblColorAlternatingBackgroundGrid", "Grid", "ColorAlternatingBackgroundgrid"},
        {"lblColorRowSelectionGrid", "Grid", "ColorRowSelectionGrid"},
        {"lblGridSelectForce", "Grid", "ColorNormalTextGrid"},
        {"lblColorHyperLinkGrid", "Grid", "ColorHyperLinkGrid"},
        {"lblColorTitleGrid", "Grid", "ColorTitleGrid"},
        {"lblGridTitleFore", "Grid", "ColorTitleTextGrid"},
        {"lblColorTitleTextGrid", "Grid", "ColorTitleTextGrid"},
        {"fraColorTitleBackgroundColumnbar", "Title", "ColorTitleBackgroundColumnbar"},
        {"lblColorTitleTextColumnbar", "Title", "ColorTitleTextColumnbar"},
        {"lblColorTitleActiveTextColumnbar", "Title", "ColorTitleActiveColumnbar"},
        {"fraColorListBackgroundColumnbar", "List", "ColorListBackgroundColumnbar"},
        {"lblColorListTextColumnbar", "List", "ColorListTextColumnbar"},
        {"lblColorListActiveBackgroundColumnbar", "List", "ColorListActiveColumnbar"},
    };
    // Runs after all elements exist and matches by name alone, so every index of a group announces
    // the same item. An element without a row here, such as a button, a line or a text box, keeps
    // an empty mainItem, and announce() then stays silent.
    for (Element& e : m_elements) {
        for (const auto& c : clicks) {
            if (e.name == QLatin1String(c.name)) {
                e.mainItem = QLatin1String(c.mainItem);
                e.item = QLatin1String(c.item);
            }
        }
    }
}

// The numbers are entries of appearanceText. The grid's titles and the sheet's names share 141 to
// 143, and both captions share 140, so the two samples show the same words. setText fits each
// self-sizing element to its new text on the way.
void Appearance::LoadCaptions()
{
    const struct {
        const char* name;
        int index;
        int entry;
    } captions[] = {
        {"lblColorListTextColumnbar", 0, 122},  {"lblColorListTextColumnbar", 1, 121}, {"lblColorListActiveBackgroundColumnbar", -1, 120},
        {"lblColorTitleActiveTextColumnbar", -1, 130}, {"lblColorTitleTextColumnbar", 0, 131}, {"lblColorTitleTextColumnbar", 1, 132},
        {"lblColorTitleTextGrid", -1, 140},     {"lblColorTitleTextSheet", -1, 140},    {"lblGridTitleFore", 0, 141},
        {"lblSheetName", 0, 141},               {"lblGridTitleFore", 1, 142},           {"lblSheetName", 1, 142},
        {"lblGridTitleFore", 2, 143},           {"lblSheetName", 2, 143},               {"Command1", -1, 145},
        {"Command2", -1, 146},                  {"Command3", -1, 147},                  {"Command4", -1, 148},
    };
    for (const auto& c : captions)
        setText(QLatin1String(c.name), c.index, appearanceText(c.entry));
    if (isChinese()) {
        // The Chinese title is narrower; the active entry stands further right to keep the strip even.
        Element* active = find(QStringLiteral("lblColorTitleActiveTextColumnbar"));
        // Moves the active title from 1530 to 1730 twips. This must happen before
        // SaveControlsLayout records the positions, or the first resize would take it back.
        active->left += 200;
        place(*active);
    }
    flowTitles();
}

// Records the present size and each element's rectangle as the base for all later scaling. The
// panel frmGrid gets the tag "1575 450 4695 1335 ", with a blank after every number, the last one
// too; ResizeControls relies on that final blank.
void Appearance::SaveControlsLayout()
{
    m_designWidth = width() * kTwips;
    m_designHeight = height() * kTwips;
    for (Element& e : m_elements) {
        if (e.widget->property("isLine").toBool())
            continue; // a line has no rectangle to record
        e.tag = numberText(e.left) + QLatin1Char(' ') + numberText(e.top) + QLatin1Char(' ') + numberText(e.width)
                + QLatin1Char(' ') + numberText(e.height) + QLatin1Char(' ');
    }
}

// Scales every element from the recorded layout and not from its present rectangle, so going back
// to an earlier size gives the earlier picture. At 848 pixels the width is 12720 twips, twice the
// design: frmGrid moves from 1575 to 3150 twips, which is pixel 210.
void Appearance::ResizeControls()
{
    // Without a recorded size there is nothing to scale from, and the ratios would divide by zero.
    if (m_designWidth <= 0 || m_designHeight <= 0)
        return;
    const double across = width() * kTwips / m_designWidth;
    const double down = height() * kTwips / m_designHeight;
    for (Element& e : m_elements) {
        if (e.widget->property("isLine").toBool()) {
            // Along its length a line follows the ratio; across it keeps its thickness.
            const bool vertical = e.line.width() <= e.line.height();
            e.left = e.line.left() * across;
            e.top = e.line.top() * down;
            e.width = vertical ? e.line.width() : e.line.width() * across;
            e.height = vertical ? e.line.height() * down : e.line.height();
            place(e);
            continue;
        }
        // Up to four numbers, each ended by a blank; a missing one counts as 0.
        double numbers[4] = {0, 0, 0, 0};
        const QStringList parts = e.tag.split(QLatin1Char(' '));
        // The split leaves an empty piece after the last blank, and the "- 1" drops it; a number
        // without its closing blank is dropped the same way. An empty tag splits into one piece,
        // so nothing is read and all four stay 0.
        for (int i = 0; i < 4 && i < parts.size() - 1; ++i)
            numbers[i] = parts.at(i).toDouble();
        e.left = numbers[0] * across;
        e.top = numbers[1] * down;
        e.width = numbers[2] * across;
        e.height = numbers[3] * down;
        // A label that sizes itself to its text never gets narrower than that text.
        if (e.autoSize) {
            // The label's getWidth and getHeight are used as twips already, while textSize is in
            // pixels and has to be converted.
            const QSize need = e.label ? QSize(e.label->getWidth(), e.label->getHeight())
                                       : e.mock->textSize() * kTwips;
            e.width = std::max(e.width, double(need.width()));
            e.height = std::max(e.height, double(need.height()));
        }
        place(e);
    }
    // First the titles are moved apart, starting from their scaled positions, because a width held
    // at its text's size may now reach into the next entry. The labels are drawn last, at their
    // final size.
    flowTitles();
    redrawLabels();
}

// Only the list entries of the column bar count, as the other labels grow with their text. The
// entry that needs the most room for its recorded width sets the ratio, which is never below 1. If
// an entry recorded at 1440 twips needs 1800, the ratio is 1.25 and the least width 6360 * 1.25 /
// 15 = 530 pixels. The height stays the recorded one.
QSize Appearance::minimumSizeHint() const
{
    double ratio = 1;
    for (const Element& e : m_elements) {
        if (!e.label || e.autoSize)
            continue;
        const QStringList parts = e.tag.split(QLatin1Char(' '));
        // The width is the third number of the tag. A tag too short to hold it counts as 0, and
        // the entry is then left out instead of dividing by zero.
        const double designed = parts.size() > 3 ? parts.at(2).toDouble() : 0;
        if (designed > 0)
            ratio = std::max(ratio, e.label->getWidth() / designed);
    }
    // Rounded up, since a width rounded down could be just too small for the entry that set the
    // ratio.
    return {int(std::ceil(m_designWidth * ratio / kTwips)), int(std::ceil(m_designHeight / kTwips))};
}

// Gives the widget's font to the drawn elements that have one. Column-bar labels are passed over,
// as ShowAppearance sets their fonts from the scheme. The tags are not rewritten: at the next
// resize a self-sizing element takes the larger of its scaled size and its text's size.
void Appearance::SetControlsFont()
{
    const double size = FontSize();
    for (Element& e : m_elements) {
        if (!e.mock || !e.mock->hasFont())
            continue;
        e.mock->setElementFont(m_fontName, size);
        fitToContent(e);
    }
}

void Appearance::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_built)
        ResizeControls();
}

// ---- helpers

void Appearance::announce(const QString& name, int index)
{
    // Without a tree a click has no one to tell.
    const Element* clicked = element(name, index);
    // An element that stands for no scheme value has an empty mainItem and tells the tree nothing.
    if (clicked && m_item && !clicked->mainItem.isEmpty())
        m_item->ChangeItemName(clicked->mainItem, clicked->item);
}

// Rounds to pixels only for the widget and leaves the twips in the element as they are: a top of
// 50 twips is shown at pixel 3 while e.top remains 50. The least extent of one pixel keeps a thin
// line visible when the preview is made very small.
void Appearance::place(Element& e)
{
    e.widget->setGeometry(int(std::lround(e.left / kTwips)), int(std::lround(e.top / kTwips)),
                          std::max(1, int(std::lround(e.width / kTwips))), std::max(1, int(std::lround(e.height / kTwips))));
}

// An unknown name or index is passed over. The fit comes after the text because it measures that
// text.
void Appearance::setText(const QString& name, int index, const QString& text)
{
    Element* e = find(name, index);
    if (!e)
        return;
    if (e->label)
        e->label->setCaption(text);
    else
        e->mock->setText(text);
    fitToContent(*e);
}

// Takes the size from the content and leaves left and top alone, so an element grows to the right
// and downwards. An element of fixed size is not touched.
void Appearance::fitToContent(Element& e)
{
    if (!e.autoSize)
        return;
    if (e.label) {
        // The label sizes itself; the rectangle follows.
        e.width = e.label->width() * kTwips;
        e.height = e.label->height() * kTwips;
        // No place() here: the widget already has this size, and the numbers were read from it.
        return;
    }
    const QSize need = e.mock->textSize();
    e.width = need.width() * kTwips;
    e.height = need.height() * kTwips;
    place(e);
}

// Entry 1 stands left of entry 0, hence the order of the table. With the design rectangles the
// active entry ends at 1530 + 1470 = 3000, so with the gap of 45 entry 1 moves from 3015 to 3045;
// that one ends at 4215, and entry 0 moves from 4230 to 4260. Entries are only ever pushed right
// here; ResizeControls brings them back by starting from the tags.
void Appearance::flowTitles()
{
    // Left to right as designed; an entry that its left neighbour would cover moves right of it.
    const Element* before = nullptr;
    const std::pair<const char*, int> order[] = {
        {"lblColorTitleActiveTextColumnbar", -1}, {"lblColorTitleTextColumnbar", 1}, {"lblColorTitleTextColumnbar", 0}};
    for (const auto& [name, index] : order) {
        Element* e = find(QLatin1String(name), index);
        if (!e)
            continue;
        if (before && e->left < before->left + before->width + kTitleGap) {
            e->left = before->left + before->width + kTitleGap;
            place(*e);
        }
        before = e;
    }
}

void Appearance::redrawLabels()
{
    // A column-bar label keeps its picture until told to draw; after a new size it is drawn again.
    for (Element& e : m_elements) {
        if (e.label)
            (void)e.label->draw();
    }
}

// Name and index must both match, so a member of a numbered group is not found with the default
// index of a single element. The pointer leads into m_elements and, like the reference from add(),
// does not survive an append.
Appearance::Element* Appearance::find(const QString& name, int index)
{
    for (Element& e : m_elements) {
        if (e.name == name && e.index == index)
            return &e;
    }
    return nullptr;
}

// The read-only form of find(), which announce() uses to look up the clicked element.
const Appearance::Element* Appearance::element(const QString& name, int index) const
{
    for (const Element& e : m_elements) {
        if (e.name == name && e.index == index)
            return &e;
    }
    return nullptr;
}

} // namespace qv::appearance
