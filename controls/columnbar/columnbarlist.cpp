// The list's rules for which rows show (enabled, default-visible, opened parents, the scroll
// position) live in listDraw and isListItemListed; the scroll buttons count only rows that could show.
#include "columnbarlist.h"
#include "storedvalue.h"

#include "clscolumns.h"
#include "columnlabelpainter.h"
#include "drawnbutton.h"
#include "fontmap.h"
#include "olecolor.h"
#include "twipsscale.h"
#include "updateslock.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace qv::columnbar {
namespace {

constexpr int kButtonHeightPixels = 32;
// Width of the zone at the right edge where a press starts a width drag; captionsWidth keeps the
// captions clear of it.
constexpr int kEdgeStripPixels = 3;
constexpr int kMinimumWidthPixels = 50;

} // namespace

// The 1 by 1 picture only gives the first background fill something to paint on; resizeEvent
// replaces it with one of the widget's size.
ColumnBarList::ColumnBarList(QWidget* parent) : QWidget(parent), m_picture(1, 1)
{
    // Without tracking, Qt sends move events only while a button is held, and rows could not react
    // to hovering.
    setMouseTracking(true);
    m_up = new DrawnButton(this);
    m_up->setObjectName(QStringLiteral("Pic_Up"));
    m_down = new DrawnButton(this);
    m_down->setObjectName(QStringLiteral("Pic_Down"));
    m_up->setGeometry(0, 0, 16, kButtonHeightPixels);
    m_down->setGeometry(16, 0, 16, kButtonHeightPixels);
    connect(m_up, &DrawnButton::clicked, this, [this] { scrollUp(); });
    connect(m_down, &DrawnButton::clicked, this, [this] { scrollDown(); });
    for (DrawnButton* b : {m_up, m_down}) {
        // The list gets no move events while the pointer is over a button, so a size cursor left
        // from the edge strip is reset here, except during a width drag.
        connect(b, &DrawnButton::mouseMoved, this, [this] {
            if (m_widthDragStart.isEmpty())
                unsetCursor();
        });
    }
    // Must follow the creation of both buttons, because the setter also colours them.
    setColorListBackground(m_look.background);
}

ColumnBarList::~ColumnBarList()
{
    setListColumns(nullptr);
}

int ColumnBarList::tpx() const
{
    return qv::ui::TwipsScale::forDevice(this).twipsPerPixelX();
}

int ColumnBarList::tpy() const
{
    return qv::ui::TwipsScale::forDevice(this).twipsPerPixelY();
}

QFont ColumnBarList::listFont() const
{
    return m_look.font();
}

void ColumnBarList::setColorListBackground(quint32 ole)
{
    m_look.background = ole;
    // The fill wipes the drawn rows from the picture; they come back with the next listDraw.
    m_picture.fill(qv::ui::oleToColor(ole));
    m_up->setBackColor(qv::ui::oleToColor(ole));
    m_down->setBackColor(qv::ui::oleToColor(ole));
    update();
}

using qv::controls::storedValue;

QVariantMap ColumnBarList::saveProperties() const
{
    QVariantMap stored;
    m_look.save(stored, QStringLiteral("List"));
    return stored;
}

void ColumnBarList::loadProperties(const QVariantMap& stored)
{
    m_look.load(stored, QStringLiteral("List"));
    setColorListBackground(m_look.background);
}

void ColumnBarList::setListColumns(ClsColumns* model)
{
    // The old model is unsubscribed first, so setting the same model again leaves one
    // registration. Rows and scroll position stay as they were until the next draw or model event.
    if (m_model)
        m_model->removeListener(this);
    m_model = model;
    if (m_model)
        m_model->addListener(this);
}

void ColumnBarList::columnBarInit()
{
    listDraw();
}

void ColumnBarList::listChange()
{
    listDraw();
}

// Only resets the scroll position and opens the parent; the new group's rows appear when listDraw
// next runs, for example from listChange.
void ColumnBarList::titleChange()
{
    m_firstListIndex = 1;
    m_parentExpanded = true;
}

ItemType ColumnBarList::itemType(const QString& titleName, const QString& listName) const
{
    if (!m_model || m_model->count() == 0)
        return ItemType::None;
    const ClsColumnTitle* group = m_model->item(titleName);
    if (group && group->count() == 0)
        return ItemType::None;
    const ClsColumnList* entry = group ? group->item(listName) : nullptr;
    // An unknown or empty item name counts as a normal item. With nothing selected, listDraw
    // therefore shows the top-level rows and hides the sub items.
    if (!entry)
        return ItemType::NormalItem;
    // Tested before isParentItem, so an item that has a parent is a sub item even if other items
    // name it as theirs.
    if (!entry->parentName.isEmpty())
        return ItemType::SubItem;
    return m_model->isParentItem(titleName, listName) ? ItemType::ParentItem : ItemType::NormalItem;
}

// Works in a fixed order: build the rows, decide which show, place them, place the scroll buttons,
// then paint. Each step reads the results of the one before. When there is no current group or
// fewer than two groups, the rows and the picture stay as they were.
void ColumnBarList::listDraw()
{
    if (!m_model)
        return;
    qv::ui::UpdatesLock lock(this);
    const QString T = m_model->getTitleName();
    const ClsColumnTitle* group = m_model->item(T);
    if (m_model->count() <= 1 || !group)
        return;

    // The placeholder at index 0 makes row i correspond to group->item(i), which counts from 1.
    m_labels.assign(1, TypeLable{});
    for (const auto& entry : group->items()) {
        TypeLable row;
        row.caption = entry->displayName;
        row.name = entry->listName;
        // Five pixels plus the text height, in twips: at 15 twips per pixel and a 13 pixel text
        // the row is 75 + 195 = 270 high.
        row.height = nearestWhole(5.0 * tpy() + textHeightPixels(listFont(), QLatin1Char(' ') + row.caption) * tpy());
        m_labels.push_back(row);
    }

    const QString L = m_model->getListName();
    const ClsColumnList* current = group->item(L);
    const bool currentDefaultVisible = !current || current->defaultVisible;
    // Placement starts at the first index, so the list returns to the top to make sure that a
    // selected item which is normally hidden gets a place.
    if (!T.isEmpty() && !L.isEmpty() && !currentDefaultVisible)
        m_firstListIndex = 1;

    const ItemType kindL = itemType(T, L);
    const QString parentOfL = current ? current->parentName : QString();
    const int n = static_cast<int>(m_labels.size()) - 1;
    for (int i = 1; i <= n; ++i) {
        const ClsColumnList* entry = group->item(i);
        TypeLable& row = m_labels[static_cast<size_t>(i)];
        // Such an item shows only while it is the selected one, whatever its visible flag. The
        // name comparison here is case-sensitive, unlike the group's lookup.
        if (!entry->defaultVisible) {
            row.visible = entry->listName == L;
            continue;
        }
        if (i < m_firstListIndex || !entry->visible) {
            row.visible = false;
            continue;
        }
        const bool sub = itemType(T, entry->listName) == ItemType::SubItem;
        // The kind of the selected item decides which sub items show. Given parent A with A1 and
        // A2, and normal item B: selecting A or A1 with the parent open shows A, A1, A2 and B;
        // closing it, or selecting B, leaves A and B.
        switch (kindL) {
        case ItemType::NormalItem:
            row.visible = !sub;
            break;
        case ItemType::ParentItem:
            row.visible = !sub || (entry->parentName == L && m_parentExpanded);
            break;
        case ItemType::SubItem:
            row.visible = !sub || (entry->parentName == parentOfL && m_parentExpanded);
            break;
        default:
            row.visible = false;
            break;
        }
    }

    // Zero also means that no row has been placed yet; the indent and the top position below both
    // depend on it.
    m_listBottom = 0;
    const int W = width() * tpx();
    for (int i = qMax(1, m_firstListIndex); i <= n; ++i) {
        TypeLable& row = m_labels[static_cast<size_t>(i)];
        if (!row.visible)
            continue;
        int leftPixels = 10;
        if (itemType(T, row.name) == ItemType::SubItem)
            leftPixels = (m_listBottom == 0 && !currentDefaultVisible) ? 10 : 20;
        row.left = leftPixels * tpx();
        // The first row starts 5 pixels down and later ones leave a gap of 10. At 15 twips per
        // pixel and height 270, the first row spans 75 to 345 and the second starts at 495.
        row.top = m_listBottom == 0 ? 5 * tpy() : m_listBottom + 10 * tpy();
        row.width = W - row.left;
        m_listBottom = row.top + row.height;
    }

    const int H = height() * tpy();
    // The button height is reserved at the bottom. In a control 200 pixels high at 15 twips per
    // pixel, the 32 pixel button takes 480 of 3000 twips, so a list bottom beyond 2520 overflows.
    const bool overflow = static_cast<float>(m_up->height() * tpy() + m_listBottom) > static_cast<float>(H);
    placeButtons(overflow, m_firstListIndex > 1);

    m_picture.fill(qv::ui::oleToColor(m_look.background));
    for (int i = 1; i <= n; ++i) {
        if (m_labels[static_cast<size_t>(i)].visible)
            drawListLabel(m_labels[static_cast<size_t>(i)], isListItemActive(i) ? 1 : 0);
    }
    update();
}

void ColumnBarList::placeButtons(bool overflow, bool canGoUp)
{
    // The buttons appear as a pair: if either direction is possible both show, and the one that
    // cannot scroll has no arrow.
    if (!overflow && !canGoUp) {
        m_up->hide();
        m_down->hide();
        return;
    }
    // The right button takes the odd pixel: a width of 101 gives 50 and 51. The geometry is set
    // before drawing because the arrows are centred on the new size.
    const int half = width() / 2;
    m_up->setGeometry(0, height() - m_up->height(), half, m_up->height());
    m_down->setGeometry(half, height() - m_down->height(), width() - half, m_down->height());
    const QColor arrow = qv::ui::oleToColor(m_look.text);
    for (DrawnButton* b : {m_up, m_down}) {
        b->cls();
        const double cx = b->width() / 2.0;
        const double cy = b->height() / 2.0;
        const auto pt = [](double x, double y) { return QPoint(nearestWhole(x), nearestWhole(y)); };
        if (b == m_up && canGoUp)
            (void)b->fillPolygon(QPolygon({pt(cx, cy - 3), pt(cx - 6, cy + 3), pt(cx + 6, cy + 3)}), arrow);
        if (b == m_down && overflow)
            (void)b->fillPolygon(QPolygon({pt(cx - 5, cy - 2), pt(cx + 5, cy - 2), pt(cx, cy + 3)}), arrow);
        b->drawLine(0, 0, b->scaleWidth(), b->scaleHeight(), Qt::black, 1);
        b->refresh();
        b->show();
    }
}

bool ColumnBarList::isListItemActive(int i) const
{
    // Index 0 is the placeholder and is never active.
    if (!m_model || i < 1 || i >= static_cast<int>(m_labels.size()))
        return false;
    const QString& name = m_labels[static_cast<size_t>(i)].name;
    const QString T = m_model->getTitleName();
    const QString leaf = m_model->getPosListName();
    if (name == leaf)
        return true;
    // A selected parent that is open stays active even when the model's current leaf is another
    // item.
    if (name == m_model->getListName() && m_parentExpanded)
        return true;
    // When the leaf is a sub item, its parent is highlighted with it, also while that parent is
    // closed.
    if (itemType(T, leaf) == ItemType::SubItem && i >= m_firstListIndex) {
        const ClsColumnTitle* group = m_model->item(T);
        const ClsColumnList* leafItem = group ? group->item(leaf) : nullptr;
        return leafItem && name == leafItem->parentName;
    }
    return false;
}

// Judges a row without regard to the scroll position and reads the group instead of the drawn
// rows, so the scroll methods can find a target that listDraw has hidden above the first index.
bool ColumnBarList::isListItemListed(int i) const
{
    if (!m_model)
        return false;
    const QString T = m_model->getTitleName();
    const ClsColumnTitle* group = m_model->item(T);
    if (!group || i < 1 || i > group->count())
        return false;
    const ClsColumnList* entry = group->item(i);
    const QString L = m_model->getListName();
    if (!entry->defaultVisible)
        return entry->listName == L;
    if (!entry->visible)
        return false;
    const bool sub = itemType(T, entry->listName) == ItemType::SubItem;
    const ClsColumnList* current = group->item(L);
    switch (itemType(T, L)) {
    case ItemType::NormalItem:
        return !sub;
    case ItemType::ParentItem:
        return !sub || (entry->parentName == L && m_parentExpanded);
    case ItemType::SubItem:
        return !sub || (current && entry->parentName == current->parentName);
    default:
        return false;
    }
}

void ColumnBarList::scrollDown()
{
    // The same overflow test that gives the down button its arrow, so a click on a button without
    // one does nothing.
    if (!(static_cast<float>(m_up->height() * tpy() + m_listBottom) > static_cast<float>(height() * tpy())))
        return;
    const int n = static_cast<int>(m_labels.size()) - 1;
    int next = n + 1;
    // Skips rows that are not listed, so one click moves one shown row: if items 2 and 3 belong to
    // a closed parent, the first index goes from 1 to 4.
    for (int i = m_firstListIndex + 1; i <= n; ++i) {
        if (isListItemListed(i)) {
            next = i;
            break;
        }
    }
    m_firstListIndex = next;
    listDraw();
}

void ColumnBarList::scrollUp()
{
    if (m_firstListIndex <= 1)
        return;
    int previous = 0;
    for (int i = m_firstListIndex - 1; i >= 1; --i) {
        if (isListItemListed(i)) {
            previous = i;
            break;
        }
    }
    // When no listed row lies above, the index becomes 0, which listDraw lays out from the top
    // just like 1.
    m_firstListIndex = previous;
    listDraw();
}

int ColumnBarList::captionsWidth() const
{
    if (!m_model)
        return 0;
    const QFont font = listFont();
    const QFontMetrics metrics(font);
    int widest = 0;
    // Covers the items of all groups, hidden ones included, so the width does not depend on the
    // current selection.
    for (const auto& title : m_model->titles()) {
        for (int i = 1; i <= title->count(); ++i) {
            const QString caption = QLatin1Char(' ') + title->item(i)->displayName;
            // With a label height of 14 and a text advance of 80 pixels, the item needs 20 + 7 + 5
            // + 80 + 3 + 4 = 119.
            const int h = evenLabelHeight(textHeightPixels(font, caption));
            // Sub-items start 20 pixels in; the text begins half a label height and 5 pixels after the
            // label's rounded end, and keeps clear of the edge strip that sizes the list.
            widest = qMax(widest, 20 + h / 2 + 5 + metrics.horizontalAdvance(caption) + kEdgeStripPixels + 4);
        }
    }
    return widest;
}

// Paints one row onto the picture: state 0 is normal, 1 active and 2 hovered. A state without
// colours draws nothing. The row's twips are turned back into pixels here, and update() lets
// paintEvent copy the result to the screen.
void ColumnBarList::drawListLabel(const TypeLable& row, int state)
{
    const auto colours = m_look.labelColours(state);
    if (!colours)
        return;
    const auto& [fill, fore] = *colours;
    QPainter painter(&m_picture);
    painter.setFont(listFont());
    const int h = evenLabelHeight(textHeightPixels(painter.font(), QLatin1Char(' ') + row.caption));
    paintColumnLabel(painter, nearestWhole(static_cast<double>(row.left) / tpx()),
                     nearestWhole(static_cast<double>(row.top) / tpy()), h,
                     nearestWhole(static_cast<double>(row.width) / tpx()), fill, fore,
                     qv::ui::oleToColor(m_look.background), QLatin1Char(' ') + row.caption);
    update();
}

bool ColumnBarList::inEdgeStrip(double xPixels) const
{
    return xPixels * tpx() > (width() - kEdgeStripPixels) * tpx();
}

void ColumnBarList::mouseMoveEvent(QMouseEvent* event)
{
    const double px = event->position().x();
    // During a drag the size cursor stays even when the pointer leaves the strip, and no row
    // changes its hover state.
    if (inEdgeStrip(px) || !m_widthDragStart.isEmpty()) {
        setCursor(Qt::SizeHorCursor);
        return;
    }
    unsetCursor();
    const int x = nearestWhole(px * tpx());
    const int y = nearestWhole(event->position().y() * tpy());
    for (size_t i = 1; i < m_labels.size(); ++i) {
        TypeLable& row = m_labels[i];
        if (!row.visible) {
            row.mouseMoving = false;
            continue;
        }
        // Active rows keep their colours under the pointer.
        if (isListItemActive(static_cast<int>(i)))
            continue;
        const bool inside = row.contains(x, y);
        // The flag remembers what is drawn, so a row is repainted only when the pointer enters or
        // leaves it.
        if (inside && !row.mouseMoving) {
            row.mouseMoving = true;
            drawListLabel(row, 2);
        } else if (!inside && row.mouseMoving) {
            row.mouseMoving = false;
            drawListLabel(row, 0);
        }
    }
}

void ColumnBarList::mousePressEvent(QMouseEvent* event)
{
    const double px = event->position().x();
    if (inEdgeStrip(px)) {
        setCursor(Qt::SizeHorCursor);
        // The start position is kept as text so that an empty string can mean that no drag is
        // running.
        m_widthDragStart = QString::number(nearestWhole(px * tpx()));
        return;
    }
    if (event->button() != Qt::LeftButton || !m_model)
        return;
    const int x = nearestWhole(px * tpx());
    const int y = nearestWhole(event->position().y() * tpy());
    // A disabled widget gets no mouse input, so no second click is handled while the model
    // processes this one. Each way out below must enable it again.
    setEnabled(false);
    for (size_t i = 1; i < m_labels.size(); ++i) {
        // A copy, because the selection can make listDraw replace m_labels, and a reference would
        // then dangle.
        const TypeLable row = m_labels[i];
        if (!row.visible || !row.contains(x, y))
            continue;
        const QString T = m_model->getTitleName();
        const QString L = m_model->getListName();
        const ClsColumnTitle* group = m_model->item(T);
        const ClsColumnList* current = group ? group->item(L) : nullptr;
        switch (itemType(T, row.name)) {
        case ItemType::ParentItem:
            // Clicking the selected parent, or the parent of the selected sub item, toggles it;
            // clicking another parent opens that one. The flag is set before the model is called
            // because the redraw inside that call reads it.
            if (!L.isEmpty() && (row.name == L || (current && row.name == current->parentName)))
                m_parentExpanded = !m_parentExpanded;
            else
                m_parentExpanded = true;
            break;
        case ItemType::NormalItem:
            m_parentExpanded = true;
            break;
        case ItemType::SubItem:
            break;
        default:
            setEnabled(true);
            return;
        }
        // The model's ListChange rebuilds the rows inside this call; only the row found is used.
        (void)m_model->clickColumnbar(T, row.name);
        break;
    }
    setEnabled(true);
}

void ColumnBarList::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_widthDragStart.isEmpty())
        return;
    const int start = m_widthDragStart.toInt();
    const int W = width() * tpx();
    // The width grows by the distance dragged. At 15 twips per pixel and a width of 200 pixels, a
    // drag from x = 198 to 248 gives 3720 - 2970 + 3000 = 3750 twips, or 250 pixels; a parent 400
    // wide then limits it to 200.
    const int newWidth = nearestWhole(event->position().x() * tpx()) - start + W;
    int pixels = nearestWhole(static_cast<double>(newWidth) / tpx());
    const int parentWidth = parentWidget() ? parentWidget()->width() : window()->width();
    if (pixels < kMinimumWidthPixels)
        pixels = kMinimumWidthPixels;
    else if (pixels > parentWidth / 2)
        pixels = parentWidth / 2;
    resize(pixels, height());
    emit resized();
    m_widthDragStart.clear();
    unsetCursor();
}

void ColumnBarList::leaveEvent(QEvent*)
{
    mouseLeft();
}

void ColumnBarList::mouseLeft()
{
    for (TypeLable& row : m_labels) {
        if (row.visible && row.mouseMoving) {
            row.mouseMoving = false;
            drawListLabel(row, 0);
        }
    }
}

void ColumnBarList::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawPixmap(0, 0, m_picture);
}

void ColumnBarList::resizeEvent(QResizeEvent*)
{
    // At least 1 by 1, since a pixmap without area is null and cannot be painted on. The
    // background is filled here because listDraw may return before it paints.
    m_picture = QPixmap(qMax(1, width()), qMax(1, height()));
    m_picture.fill(qv::ui::oleToColor(m_look.background));
    listDraw();
}

} // namespace qv::columnbar
