/*
 * Draws a tree view under a caption bar with a frame around both, and joins the view's clicks,
 * selection and focus to the control's own signals. Tree owns the inner TreeView as a child widget
 * and copies the style and full-row settings into it, because drawBranches reads them there.
 * Setters store a value, apply it and then report it through propertyChanged; ReadProperties fills
 * the same fields without reporting. Places are kept in twips and turned into pixels when a widget
 * is placed or painted. A resize runs layoutControl, which needs the caption label's size to have
 * been worked out by fitCaption beforehand.
 */
#include "tree.h"

#include "mdlprocess.h"

#include "fontmap.h"
#include "messageboxport.h"
#include "olecolor.h"
#include "twipsscale.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QTreeWidget>

#include <cmath>

namespace qv::other {
namespace {

constexpr const char* kTreeFontName = "MS Sans Serif";
constexpr float kTreeFontSize = 9.0f;
// In twips: at 15 twips per pixel this comes to about 33 pixels for each level.
constexpr float kDefaultIndentation = 500.0f;
// The Caption that a bag without that key yields. It differs from the text the constructor sets,
// so a control that is never loaded from a bag shows "Tree" instead.
const QString kBagCaption = QStringLiteral("Quorvel Tree");

// The system's mouse numbers: buttons 1 left, 2 right, 4 middle; keys 1 shift, 2 control, 4 alt.
qint16 buttonNumber(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

// The numbers add up, so shift and alt held together give 1 + 4 = 5.
qint16 shiftNumber(Qt::KeyboardModifiers modifiers)
{
    qint16 n = 0;
    if (modifiers & Qt::ShiftModifier)
        n |= 1;
    if (modifiers & Qt::ControlModifier)
        n |= 2;
    if (modifiers & Qt::AltModifier)
        n |= 4;
    return n;
}

} // namespace

// The tree view: draws its own lines and plus/minus boxes, so every style reads the same whatever the
// desktop's widget style draws for branches.
class TreeView : public QTreeWidget {
public:
    explicit TreeView(QWidget* parent) : QTreeWidget(parent)
    {
        setHeaderHidden(true);
        setColumnCount(1);
        setObjectName(QStringLiteral("Trv_Tree"));
    }

    // Copies of Tree's m_style and m_fullRowSelect, kept here for drawBranches. Both start with
    // the same values as Tree's fields, so the two sides agree before any setter has run.
    int style = tvwTreelinesPlusMinusPictureText;
    bool fullRowSelect = false;

protected:
    void drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const override
    {
        const int indent = indentation();
        if (indent <= 0 || rect.width() <= 0)
            return;
        const bool lines = (style & 4) != 0;
        const bool plusMinus = (style & 2) != 0;
        painter->save();
        // Filled before anything else is drawn, so that the lines and the box stay visible on top
        // of the highlight.
        if (fullRowSelect && selectionModel()->isSelected(index))
            painter->fillRect(rect, palette().brush(QPalette::Highlight));
        QPen dotted(palette().color(QPalette::Mid), 1, Qt::DotLine);
        painter->setPen(dotted);

        // The node's own cell is the right-most one; its ancestors' cells lie to the left.
        int x = rect.right() + 1 - indent;
        // The middle of the node's own cell, where the lines meet and the box is centred. With an
        // indentation of 20 and a rect reaching from 0 to 39, x is 20 and cx is 30. The + 1 above
        // is needed because QRect::right() is the last column inside the rect.
        const int cx = x + indent / 2;
        const int cy = rect.center().y();
        // A row past the last one gives an invalid index, so the last child gets no lower half and
        // its line ends at the corner.
        const bool hasNext = index.sibling(index.row() + 1, 0).isValid();
        // Nothing stands above the very first root, so its line must not run upwards.
        const bool firstRoot = !index.parent().isValid() && index.row() == 0;
        if (lines) {
            if (!firstRoot)
                painter->drawLine(cx, rect.top(), cx, cy);
            if (hasNext)
                painter->drawLine(cx, cy, cx, rect.bottom());
            painter->drawLine(cx, cy, x + indent - 2, cy);
        }
        // Drawn after the node's lines, because the filled box has to cover the point where they
        // cross.
        if (plusMinus && model()->hasChildren(index)) {
            const QRect box(cx - 4, cy - 4, 8, 8);
            painter->setPen(QPen(palette().color(QPalette::Dark), 1));
            painter->fillRect(box, palette().brush(QPalette::Base));
            painter->drawRect(box);
            painter->setPen(QPen(palette().color(QPalette::Text), 1));
            painter->drawLine(cx - 2, cy, cx + 2, cy);
            // The horizontal stroke alone reads as a minus; the vertical one is added while the
            // node is collapsed and makes it a plus.
            if (!isExpanded(index))
                painter->drawLine(cx, cy - 2, cx, cy + 2);
        }
        // Walks from the parent up to the root, one cell to the left at each step. An ancestor
        // gets a line through the full row height only if it has a later sibling, since that line
        // leads down to the sibling. The dotted pen is set again because drawing the box replaced
        // it, and the test against rect.left() ends the walk when no cell is left to draw in.
        if (lines) {
            painter->setPen(dotted);
            QModelIndex ancestor = index.parent();
            x -= indent;
            while (ancestor.isValid() && x + indent > rect.left()) {
                if (ancestor.sibling(ancestor.row() + 1, 0).isValid())
                    painter->drawLine(x + indent / 2, rect.top(), x + indent / 2, rect.bottom());
                ancestor = ancestor.parent();
                x -= indent;
            }
        }
        painter->restore();
    }
};

Tree::Tree(QWidget* parent)
    : QWidget(parent), m_tree(new qv::other::TreeView(this)), m_nodes(m_tree, &m_images)
{
    // m_nodes is built with a pointer to m_images, so m_images must stay declared before it in the
    // class: it is then built first and destroyed last. TreeView is written with its namespace
    // above because inside Tree the plain name means the method.
    setFocusPolicy(Qt::StrongFocus);
    // The control's own surface hands the focus on to the tree view.
    setFocusProxy(m_tree);

    const qv::ui::TwipsScale scale = qv::ui::TwipsScale::forDevice(this);
    resize(scale.toPixelsX(DesignWidthTwips), scale.toPixelsY(DesignHeightTwips));
    // The design places; the layout replaces them at the first resize.
    m_captionText = QStringLiteral("Tree");
    m_captionFont = qv::ui::mapFont(QString::fromLatin1(kTreeFontName), 9.75);
    m_lblCaption.Rect = QRect(0, 75, 1515, 315);
    m_lblCaptionSpace.Rect = QRect(0, 0, 1515, 240);
    m_shpCaption.Rect = QRect(45, 0, 1935, 5685);
    m_treeRect = QRect(180, 630, 1590, 4875);
    m_fontName = QString::fromLatin1(kTreeFontName);
    m_tree->setFont(qv::ui::mapFont(m_fontName, 8.25));
    m_tree->setGeometry(scale.toPixels(m_treeRect));
    // Goes through the setter to convert the twips to pixels. The signal it sends reaches nobody,
    // as nothing can be connected to a control still under construction.
    setIndentation(kDefaultIndentation);
    // Replaces the field's initial tvwTreeLines. It is set together with the view's root
    // decoration, and the two must keep saying the same.
    m_lineStyle = tvwRootLines;
    m_tree->setRootIsDecorated(true);

    // An item view receives its mouse events on the viewport, so a filter on m_tree itself would
    // not see the presses.
    m_tree->viewport()->installEventFilter(this);
    connect(m_tree, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item, int) { Q_EMIT TreeClick(m_nodes.nodeOf(item)); });
    // Follows the current item and not the click, so moving through the tree with the keyboard
    // obeys SingleSel as well.
    connect(m_tree, &QTreeWidget::currentItemChanged, this, &Tree::onCurrentChanged);
    m_focus.watch(*this, *m_tree,
                  {[this] {
                       setCaptionColours(true);
                       Q_EMIT EnterFocus();
                       Q_EMIT TreeStatusChange();
                   },
                   [this] {
                       // Stays false when no receiver changes it. The flag is a local read as soon
                       // as the signal returns, so a receiver must be connected directly for its
                       // answer to count.
                       bool cancel = false;
                       Q_EMIT ExitFocus(cancel);
                       return cancel;
                   },
                   [this] {
                       setCaptionColours(false);
                       Q_EMIT TreeStatusChange();
                   }});
}

Tree::~Tree()
{
    // The focus leaves the tree view while it is destroyed; this control is past handling it.
    m_focus.stop();
}

QTreeWidget* Tree::TreeView() const
{
    return m_tree;
}

void Tree::setSingleSel(bool value)
{
    // Takes effect at the next change of the current node; branches that are open now stay open.
    m_singleSel = value;
    report("SingleSel");
}

void Tree::setFullRowSelect(bool value)
{
    m_fullRowSelect = value;
    // The view paints from its own copy, and the repaint is needed because assigning a plain field
    // triggers none.
    m_tree->fullRowSelect = value;
    m_tree->viewport()->update();
    report("FullRowSelect");
}

TreeNode Tree::SelectedItem()
{
    const QList<QTreeWidgetItem*> selected = m_tree->selectedItems();
    return m_nodes.nodeOf(selected.isEmpty() ? nullptr : selected.first());
}

// Collapses the old branch from the old node upwards, then expands the new node. Take roots A and
// B with children A1, A2 and B1: going from A1 to B1 collapses A1 and A and expands B1, while
// going from A1 to A2 collapses A1 but leaves A open, because A is an ancestor of A2. A node
// counts as leading to itself, so going from A1 up to A keeps A open. With no old node the loop
// does not run, and with no new node nothing changes.
void Tree::onCurrentChanged(QTreeWidgetItem* now, QTreeWidgetItem* before)
{
    if (!m_singleSel || !now)
        return;
    // The branch of the node left collapses unless it leads to the new one.
    for (QTreeWidgetItem* b = before; b; b = b->parent()) {
        bool leads = false;
        for (QTreeWidgetItem* n = now; n; n = n->parent())
            leads = leads || n == b;
        if (!leads)
            b->setExpanded(false);
    }
    now->setExpanded(true);
}

void Tree::setLineStyle(qint32 value)
{
    // The number is stored unchecked; whatever is not tvwRootLines turns the root decoration off.
    m_lineStyle = value;
    // Root lines: the roots get their own lines and signs as every other level does.
    m_tree->setRootIsDecorated(value == tvwRootLines);
    report("LineStyle");
}

void Tree::setIndentation(float twips)
{
    // Kept exactly as given, so a negative value reads back unchanged while the view receives 0.
    m_indentation = twips;
    const qv::ui::TwipsScale scale = qv::ui::TwipsScale::forDevice(this);
    m_tree->setIndentation(std::max(0, scale.toPixelsX(int(std::lround(twips)))));
    report("Indentation");
}

void Tree::setStyle(qint32 value)
{
    // The style lives in three places that must change together: this field for reading and
    // saving, the view's copy for lines and boxes, and m_nodes for the pictures. Style 5, for
    // example, is 4 + 1: tree lines and pictures, but no plus/minus boxes.
    m_style = value;
    m_tree->style = value;
    m_nodes.setPicturesShown((value & 1) != 0);
    m_tree->viewport()->update();
    report("Style");
}

void Tree::setCaptionFont(const QFont& font)
{
    m_captionFont = font;
    update();
    report("CaptionFont");
}

void Tree::setFontName(const QString& name)
{
    // Stores the name as asked for, whatever family the mapped font carries, so that reading and
    // saving return the caller's name. The size is taken over from the font in use.
    m_fontName = name;
    m_tree->setFont(qv::ui::mapFont(name, m_tree->font().pointSizeF()));
    report("FontName");
}

float Tree::FontSize() const
{
    // There is no field for the size; the view's font is the one place that holds it.
    return float(m_tree->font().pointSizeF());
}

void Tree::setFontSize(float size)
{
    QFont font = m_tree->font();
    // Qt does not accept a point size of zero or less. Such a value leaves the size as it is,
    // though the property is still reported as written.
    if (size > 0)
        font.setPointSizeF(double(size));
    m_tree->setFont(font);
    report("FontSize");
}

void Tree::setCaption(const QString& caption)
{
    m_captionText = caption;
    report("Caption");
    // Runs after the report, so a directly connected receiver of propertyChanged finds the new
    // text but still the old label size. The tree view is not moved here, since layoutControl runs
    // on a resize.
    fitCaption(m_captionFont);
    m_lblCaptionSpace.Rect.setWidth(m_lblCaption.Rect.width());
    update();
}

void Tree::setColor_Caption(quint32 color)
{
    // Stored before it is applied. Without the focus the caption stays in the border colour, and
    // setCaptionColours brings in the new one when the focus arrives.
    m_colorCaption = color;
    Setup_Tree_Color(QStringLiteral("Color_Caption"));
    report("Color_Caption");
}

void Tree::setColor_Background(quint32 color)
{
    m_colorBackground = color;
    Setup_Tree_Color(QStringLiteral("Color_Background"));
    report("Color_Background");
}

qv::controls::ControlStatus Tree::GetControlStatus(const QString&) const
{
    return qv::controls::ControlStatus::U_Err;
}

bool Tree::ControlCommand(const QString& CommandString)
{
    qv::ui::MessageBoxRequest request;
    request.title = QStringLiteral("ControlCommand");
    request.text = QStringLiteral("不支持") + CommandString + QStringLiteral("方法！");
    request.buttons = qv::ui::MessageButtons::Ok;
    (void)qv::ui::messageBoxPort()->show(request);
    return true;
}

// ---- colours --------------------------------------------------------------------------------------

void Tree::Setup_Tree_Color(const QString& name)
{
    const bool caption = name.isEmpty() || name == QLatin1String("Color_Caption");
    const bool background = name.isEmpty() || name == QLatin1String("Color_Background");
    if (!caption && !background) {
        qv::ui::MessageBoxRequest request;
        request.text = QStringLiteral("错误的参数！");
        request.buttons = qv::ui::MessageButtons::Ok;
        (void)qv::ui::messageBoxPort()->show(request);
        return;
    }
    // A colour number that names no colour is reported; what was set before it stays set.
    const auto refuse = [](quint32 color) {
        if (qv::ui::isValidOleColor(color))
            return false;
        MdlProcess::ShowErrMessage(QStringLiteral("Setup_Tree_Color"), 380, QStringLiteral("Invalid property value"));
        return true;
    };
    if (caption) {
        if (m_focus.hasFocus()) {
            // Returning here also skips the background when both colours were asked for.
            if (refuse(m_colorCaption))
                return;
            m_shpCaption.BorderColor = m_colorCaption;
            m_lblCaption.BackColor = m_colorCaption;
        } else {
            m_lblCaption.BackColor = kActiveBorderColor;
        }
        m_lblCaptionSpace.BackColor = m_lblCaption.BackColor;
    }
    if (background) {
        if (refuse(m_colorBackground))
            return;
        // Without this a child widget does not paint its Window colour. The tree view's palette is
        // set again afterwards because a child inherits palette changes from its parent and would
        // otherwise take part in this one.
        setAutoFillBackground(true);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, qv::ui::oleToColor(m_colorBackground));
        setPalette(pal);
        // The tree view keeps its own colours.
        m_tree->setPalette(QApplication::palette(m_tree));
    }
    update();
}

// Gives the label, the strip and the frame one colour so that they read as a single shape. The
// focus handlers pass the state in, so it does not depend on what m_focus answers at that moment.
void Tree::setCaptionColours(bool focused)
{
    const quint32 color = focused ? m_colorCaption : kActiveBorderColor;
    m_lblCaption.BackColor = color;
    m_lblCaptionSpace.BackColor = color;
    m_shpCaption.BorderColor = color;
    update();
}

// ---- focus ----------------------------------------------------------------------------------------

// ---- layout ---------------------------------------------------------------------------------------

void Tree::fitCaption(const QFont& font)
{
    const qv::ui::TwipsScale scale = qv::ui::TwipsScale::forDevice(this);
    const QFontMetrics metrics(font);
    const QString measured = QStringLiteral("   ") + m_captionText + QStringLiteral("   ");
    const int bw = m_shpCaption.BorderWidth;
    m_lblCaption.Rect.setWidth(scale.toTwipsX(metrics.horizontalAdvance(measured)));
    // BorderWidth is in pixels and the rect in twips, hence the factor. At 15 twips per pixel, a
    // text 16 pixels high and a border of 2 give 240 + 3 * 2 * 15 = 330 twips.
    m_lblCaption.Rect.setHeight(scale.toTwipsY(metrics.height()) + 3 * bw * scale.twipsPerPixelY());
}

// Copies the label's width and leaves its size alone, so fitCaption has to run first whenever the
// text or font has changed. With a border of 2 at 15 twips per pixel the strip is 90 twips high
// and the label starts right below it.
void Tree::placeCaptionBlock()
{
    const qv::ui::TwipsScale scale = qv::ui::TwipsScale::forDevice(this);
    const int strip = 3 * m_shpCaption.BorderWidth * scale.twipsPerPixelY();
    m_lblCaptionSpace.Rect = QRect(0, 0, m_lblCaption.Rect.width(), strip);
    m_lblCaption.Rect.moveTo(0, strip);
}

void Tree::layoutControl()
{
    const qv::ui::TwipsScale scale = qv::ui::TwipsScale::forDevice(this);
    const int tppx = scale.twipsPerPixelX();
    const int tppy = scale.twipsPerPixelY();
    const int w = scale.toTwipsX(width());
    const int h = scale.toTwipsY(height());
    const int bw = m_shpCaption.BorderWidth;
    const double half = bw / 2.0;
    const int frameLeft = int(std::lround(half * tppx));
    const int frameTop = int(std::lround(half * tppy));
    m_shpCaption.Rect = QRect(frameLeft, frameTop, w - frameLeft, h - frameTop);
    // Must come before captionBottom is read, because it moves the label.
    placeCaptionBlock();
    // Top plus height, as QRect::bottom() would be one less.
    const int captionBottom = m_lblCaption.Rect.top() + m_lblCaption.Rect.height();
    // A control too small for the margins leaves the tree view where it was.
    if (w > 6 * bw * tppx && captionBottom + 5 * bw * tppy < h) {
        // Leaves three border widths at the left, right and bottom, and two below the caption.
        // With 15 twips per pixel, a border of 2, a control of 2760 by 5880 and a caption ending
        // at 420, the view lies at 90, 480 and measures 2580 by 5310. It thus ends at 5790, 90
        // twips above the control's lower edge.
        m_treeRect = QRect(3 * bw * tppx, captionBottom + 2 * bw * tppy, w - 6 * bw * tppx,
                           h - (captionBottom + 5 * bw * tppy));
        placeTreeView();
    }
    update();
}

void Tree::placeTreeView()
{
    m_tree->setGeometry(qv::ui::TwipsScale::forDevice(this).toPixels(m_treeRect));
}

void Tree::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutControl();
}

void Tree::paintEvent(QPaintEvent*)
{
    const qv::ui::TwipsScale scale = qv::ui::TwipsScale::forDevice(this);
    QPainter p(this);
    const int bw = m_shpCaption.BorderWidth;
    {
        // The frame is painted first, so the strip and the label that follow cover its top left
        // corner.
        const QRect r = scale.toPixels(m_shpCaption.Rect);
        QPen pen(qv::ui::oleToColor(m_shpCaption.BorderColor));
        // Already in pixels, unlike the rect, so it is not scaled. The pen is centred on its path,
        // which is why the path is moved inwards by half this width below.
        pen.setWidth(bw);
        pen.setJoinStyle(Qt::MiterJoin);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        // The border lies inside the shape's rectangle.
        p.drawRect(QRectF(r).adjusted(bw / 2.0, bw / 2.0, -bw / 2.0, -bw / 2.0));
    }
    p.fillRect(scale.toPixels(m_lblCaptionSpace.Rect), qv::ui::oleToColor(m_lblCaptionSpace.BackColor));
    const QRect caption = scale.toPixels(m_lblCaption.Rect);
    p.fillRect(caption, qv::ui::oleToColor(m_lblCaption.BackColor));
    // The text is centred in a label measured with three spaces on either side, which gives it its
    // side margins. It is aligned to the top, so the label's extra height falls beneath it.
    p.setPen(Qt::white);
    p.setFont(m_captionFont);
    // Drawn as text, so an ampersand shows as it stands.
    p.drawText(caption, Qt::AlignHCenter | Qt::AlignTop, m_captionText);
}

bool Tree::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_tree->viewport()
        && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const qv::ui::TwipsScale scale = qv::ui::TwipsScale::forDevice(this);
        // The signals take references, so they need variables that can be written to. Whatever a
        // receiver writes into them is dropped afterwards.
        qint16 button = buttonNumber(mouse->button());
        qint16 shift = shiftNumber(mouse->modifiers());
        // Moves the point from the viewport's coordinates to those of the tree view, which differ
        // by the view's own frame.
        const QPoint at = m_tree->viewport()->mapTo(m_tree, mouse->position().toPoint());
        float x = float(scale.toTwipsX(at.x()));
        float y = float(scale.toTwipsY(at.y()));
        if (event->type() == QEvent::MouseButtonPress)
            Q_EMIT MouseDown(button, shift, x, y);
        else
            Q_EMIT MouseUp(button, shift, x, y);
    }
    // The base class answers false, so the tree view still gets the event and selects or expands
    // as usual.
    return QWidget::eventFilter(watched, event);
}

// ---- stored properties ----------------------------------------------------------------------------

void Tree::InitProperties()
{
    m_fontName = QString::fromLatin1(kTreeFontName);
    m_tree->setFont(qv::ui::mapFont(m_fontName, double(kTreeFontSize)));
    // The colours are only stored here; Setup_Tree_Color is what puts them on the control.
    m_colorCaption = kDefaultColorCaption;
    m_colorBackground = kDefaultColorBackground;
}

// Writes the fields directly instead of calling the setters, because each setter would report a
// change and tell the host to save what it is just loading. What the setters do besides storing
// has to be repeated here.
void Tree::ReadProperties(const qv::controls::PropertyBag& bag)
{
    const QFont ambient = parentWidget() ? parentWidget()->font() : QApplication::font();
    m_captionText = bag.ReadProperty(QStringLiteral("Caption"), kBagCaption).toString();
    const QVariant captionFont = bag.ReadProperty(QStringLiteral("CaptionFont"), ambient);
    // A stored value that is no font falls back to the host's font, just as an absent one does.
    m_captionFont = captionFont.canConvert<QFont>() ? captionFont.value<QFont>() : ambient;
    fitCaption(m_captionFont);
    const QString fontName = bag.ReadProperty(QStringLiteral("FontName"), QString::fromLatin1(kTreeFontName)).toString();
    bool sizeOk = false;
    double fontSize = bag.ReadProperty(QStringLiteral("FontSize"), double(kTreeFontSize)).toDouble(&sizeOk);
    // A size that is not a number, or is zero or less, is replaced by the default before it
    // reaches the font.
    if (!sizeOk || fontSize <= 0)
        fontSize = double(kTreeFontSize);
    m_fontName = fontName;
    m_tree->setFont(qv::ui::mapFont(fontName, fontSize));
    m_colorCaption = bag.ReadProperty(QStringLiteral("Color_Caption"), kDefaultColorCaption).toUInt();
    m_colorBackground = bag.ReadProperty(QStringLiteral("Color_Background"), kDefaultColorBackground).toUInt();
    m_style = bag.ReadProperty(QStringLiteral("Style"), qint32(tvwTreelinesPlusMinusPictureText)).toInt();
    m_tree->style = m_style;
    m_nodes.setPicturesShown((m_style & 1) != 0);
    m_lineStyle = bag.ReadProperty(QStringLiteral("LineStyle"), qint32(tvwRootLines)).toInt();
    m_tree->setRootIsDecorated(m_lineStyle == tvwRootLines);
    m_indentation = bag.ReadProperty(QStringLiteral("Indentation"), kDefaultIndentation).toFloat();
    m_tree->setIndentation(
        std::max(0, qv::ui::TwipsScale::forDevice(this).toPixelsX(int(std::lround(m_indentation)))));
    // Applies both stored colours, so it has to follow the two reads above.
    Setup_Tree_Color(QString());
    // Uses the label size that fitCaption worked out from the caption and font read above.
    placeCaptionBlock();
    update();
}

void Tree::WriteProperties(qv::controls::PropertyBag& bag)
{
    // Must be chosen as in ReadProperties. A caption font equal to this default is left out of the
    // bag and comes back as whatever the host's font is at loading. The other defaults have to
    // match those in ReadProperties for the same reason.
    const QFont ambient = parentWidget() ? parentWidget()->font() : QApplication::font();
    bag.WriteProperty(QStringLiteral("FontName"), FontName(), QString::fromLatin1(kTreeFontName));
    // Kept as a currency value: four decimals.
    bag.WriteProperty(QStringLiteral("FontSize"), double(std::llround(double(FontSize()) * 10000.0)) / 10000.0,
                      double(kTreeFontSize));
    bag.WriteProperty(QStringLiteral("CaptionFont"), m_captionFont, ambient);
    bag.WriteProperty(QStringLiteral("Caption"), m_captionText, kBagCaption);
    bag.WriteProperty(QStringLiteral("Color_Caption"), m_colorCaption, kDefaultColorCaption);
    bag.WriteProperty(QStringLiteral("Color_Background"), m_colorBackground, kDefaultColorBackground);
    bag.WriteProperty(QStringLiteral("Style"), m_style, qint32(tvwTreelinesPlusMinusPictureText));
    bag.WriteProperty(QStringLiteral("LineStyle"), m_lineStyle, qint32(tvwRootLines));
    bag.WriteProperty(QStringLiteral("Indentation"), m_indentation, kDefaultIndentation);
    // Measures in the control's own font, not in m_captionFont, so saving can change the label's
    // size. The strip follows its width, while its height depends on the border width alone and
    // stays.
    fitCaption(font());
    m_lblCaptionSpace.Rect.setWidth(m_lblCaption.Rect.width());
    update();
}

} // namespace qv::other
