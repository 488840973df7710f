// Layout in twips as the stored look expects (positions survive a change of screen dpi), painting in
// pixels on a persistent picture so that covering the window repaints nothing and a hover change
// repaints one tab only.
#include "columnbartitle.h"
#include "storedvalue.h"

#include "clscolumns.h"
#include "columnlabelpainter.h"
#include "drawnbutton.h"
#include "fontmap.h"
#include "olecolor.h"
#include "twipsscale.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace qv::columnbar {
// The scroll buttons start hidden, and placeButtons shows them when tabs do not fit. They must
// exist before the background setter runs, because it colours them too.
ColumnBarTitle::ColumnBarTitle(QWidget* parent) : QWidget(parent), m_picture(1, 1)
{
    setMouseTracking(true);
    m_left = new DrawnButton(this);
    m_left->setObjectName(QStringLiteral("Pic_Left"));
    m_right = new DrawnButton(this);
    m_right->setObjectName(QStringLiteral("Pic_Right"));
    for (DrawnButton* b : {m_left, m_right}) {
        b->resize(16, height());
        b->hide();
    }
    connect(m_left, &DrawnButton::clicked, this, [this] { scroll(-1); });
    connect(m_right, &DrawnButton::clicked, this, [this] { scroll(1); });
    setColorTitleBackground(m_look.background);
}

ColumnBarTitle::~ColumnBarTitle()
{
    setTitleColumns(nullptr);
}

int ColumnBarTitle::tpx() const
{
    return qv::ui::TwipsScale::forDevice(this).twipsPerPixelX();
}

int ColumnBarTitle::tpy() const
{
    return qv::ui::TwipsScale::forDevice(this).twipsPerPixelY();
}

QFont ColumnBarTitle::titleFont() const
{
    return m_look.font();
}

void ColumnBarTitle::setColorTitleBackground(quint32 ole)
{
    m_look.background = ole;
    m_picture.fill(qv::ui::oleToColor(ole));
    m_left->setBackColor(qv::ui::oleToColor(ole));
    m_right->setBackColor(qv::ui::oleToColor(ole));
    update();
}

using qv::controls::storedValue;

QVariantMap ColumnBarTitle::saveProperties() const
{
    QVariantMap stored;
    m_look.save(stored, QStringLiteral("Title"));
    stored.insert(QStringLiteral("TitleStartLeft"), m_titleStartLeft);
    return stored;
}

void ColumnBarTitle::loadProperties(const QVariantMap& stored)
{
    m_look.load(stored, QStringLiteral("Title"));
    // The offset of the first shown tab is in pixels; titleDraw converts it to twips.
    m_titleStartLeft = storedValue(stored, "TitleStartLeft", 150).toInt();
    setColorTitleBackground(m_look.background);
}

void ColumnBarTitle::setTitleColumns(ClsColumns* model)
{
    // Unsubscribes from the old model before the new one is stored; nothing is drawn until a model
    // event, a resize or refresh().
    if (m_model)
        m_model->removeListener(this);
    m_model = model;
    if (m_model)
        m_model->addListener(this);
}

void ColumnBarTitle::columnBarInit()
{
    // A newly filled model starts at its first tab, whereas titleChange redraws and keeps the
    // scroll position.
    m_firstTitleIndex = 1;
    titleDraw();
}

void ColumnBarTitle::titleChange()
{
    titleDraw();
}

bool ColumnBarTitle::refresh()
{
    titleDraw();
    return false;
}

void ColumnBarTitle::scroll(int step)
{
    // Moves by one tab. The left button is offered only while the index is above 1, so its clicks
    // do not take the index below 1.
    m_firstTitleIndex += step;
    titleDraw();
}

// Measures the tabs, chains them from left to right starting at the first index, places the scroll
// buttons and then repaints the whole picture. Without a model or groups the earlier tabs and
// picture stay.
void ColumnBarTitle::titleDraw()
{
    if (!m_model || m_model->count() <= 0)
        return;
    const int W = width() * tpx();
    const int H = height() * tpy();
    const int F = m_firstTitleIndex;
    const QFontMetrics fm(titleFont());

    m_labels.assign(1, TypeLable{});
    for (int i = 1; i <= m_model->count(); ++i) {
        const ClsColumnTitle* group = m_model->item(i);
        // A hidden group gets no label, so label positions can differ from group positions: with
        // group 2 of 3 hidden, label 2 is group 3. The first index counts labels, and clicks find
        // their group by name.
        if (!group->visible)
            continue;
        TypeLable label;
        label.caption = group->displayName + QStringLiteral("  ");
        label.name = group->titleName;
        const QString s = QLatin1Char(' ') + label.caption;
        const int textHeight = textHeightPixels(titleFont(), s);
        const int th = textHeight * tpy();
        const int tw = fm.horizontalAdvance(s) * tpx();
        const int hp = evenLabelHeight(textHeight);
        // Room for the label's ends plus the text: with a label height of 14, a text 60 pixels
        // wide and 15 twips per pixel, the width is 15 * 19 + 900 = 1185.
        label.width = nearestWhole(tpx() * (hp + 5) + tw);
        label.height = nearestWhole(tpy() * 5 + th);
        m_labels.push_back(label);
    }

    for (size_t p = 1; p < m_labels.size(); ++p) {
        TypeLable& label = m_labels[p];
        const int position = static_cast<int>(p);
        label.top = nearestWhole((H - label.height) / 2.0);
        if (position < F) {
            label.visible = false;
        } else if (position == F) {
            label.left = nearestWhole(static_cast<double>(tpx()) * m_titleStartLeft);
            label.visible = true;
        } else {
            const TypeLable& before = m_labels[p - 1];
            // Each tab starts 3 pixels after the one before. At 15 twips per pixel, a tab at 2250
            // with width 1185 puts the next at 3480.
            const double l = before.left + before.width + 3.0 * tpx();
            label.left = nearestWhole(l);
            // Only the left edge has to lie within the control, so the last shown tab may be cut
            // off on the right.
            label.visible = static_cast<float>(l) <= static_cast<float>(W);
        }
    }

    // Must follow the layout, because it reads the right edge of the last label.
    placeButtons();

    m_picture.fill(qv::ui::oleToColor(m_look.background));
    const QString current = m_model->getTitleName();
    for (size_t p = 1; p < m_labels.size(); ++p) {
        if (m_labels[p].visible)
            drawTitleLabel(m_labels[p], m_labels[p].name == current ? 1 : 0);
    }
    update();
}

void ColumnBarTitle::placeButtons()
{
    const int W = width() * tpx();
    const TypeLable& last = m_labels.back();
    const int R = last.left + last.width;
    const int LW = m_left->width() * tpx();
    const int RW = m_right->width() * tpx();
    const int F = m_firstTitleIndex;
    bool showLeft = false;
    bool showRight = false;
    // Once scrolled, the tabs must also leave room for both buttons. In pixels, with width 400 and
    // buttons of 16: a last edge at 380 shows both buttons when scrolled and none when not; at 360
    // a scrolled bar shows only the left one.
    if (R + LW + RW > W && F > 1) {
        showLeft = showRight = true;
    } else if (F > 1) {
        showLeft = true;
    } else if (R > W) {
        showRight = true;
    }
    if (showLeft) {
        // The left button keeps its place beside the right one's slot even when it shows alone: at
        // 368 in the example, with the right button at 384.
        m_left->move((W - RW - LW) / tpx(), 0);
        drawArrow(m_left, true);
    }
    if (showRight) {
        m_right->move((W - RW) / tpx(), 0);
        drawArrow(m_right, false);
    }
    m_left->setVisible(showLeft);
    m_right->setVisible(showRight);
}

void ColumnBarTitle::drawArrow(DrawnButton* button, bool left)
{
    const int cx = nearestWhole(button->width() / 2.0);
    const int cy = nearestWhole(button->height() / 2.0);
    button->cls();
    // The triangles mirror each other: the tip lies 3 pixels from the centre towards the scroll
    // direction, the base 2 pixels behind it and 10 pixels high.
    const QPolygon points = left ? QPolygon({QPoint(cx - 3, cy), QPoint(cx + 2, cy - 5), QPoint(cx + 2, cy + 5)})
                                 : QPolygon({QPoint(cx - 2, cy + 5), QPoint(cx - 2, cy - 5), QPoint(cx + 3, cy)});
    (void)button->fillPolygon(points, qv::ui::oleToColor(m_look.text));
    button->refresh();
}

void ColumnBarTitle::drawTitleLabel(const TypeLable& label, int state)
{
    const auto colours = m_look.labelColours(state);
    if (!colours)
        return;
    const auto& [fill, fore] = *colours;
    QPainter painter(&m_picture);
    painter.setFont(titleFont());
    const QFontMetrics fm(painter.font());
    const QString s = QLatin1Char(' ') + label.caption;
    const int hp = evenLabelHeight(textHeightPixels(painter.font(), s));
    // Computed in pixels with the same formula as titleDraw, so the painted tab agrees with the
    // area that reacts to the mouse.
    const int w = nearestWhole(static_cast<double>(fm.horizontalAdvance(s)) + hp + 5);
    paintColumnLabel(painter, nearestWhole(static_cast<double>(label.left) / tpx()),
                     nearestWhole(static_cast<double>(label.top) / tpy()), hp, w, fill, fore,
                     qv::ui::oleToColor(m_look.background), s);
    update();
}

void ColumnBarTitle::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawPixmap(0, 0, m_picture);
}

void ColumnBarTitle::resizeEvent(QResizeEvent*)
{
    m_picture = QPixmap(qMax(1, width()), qMax(1, height()));
    m_picture.fill(qv::ui::oleToColor(m_look.background));
    // The buttons get the new height before titleDraw, which centres the arrows on it.
    for (DrawnButton* b : {m_left, m_right})
        b->setGeometry(b->x(), 0, b->width(), height());
    titleDraw();
}

void ColumnBarTitle::showEvent(QShowEvent*)
{
    drawArrow(m_left, true);
    drawArrow(m_right, false);
}

void ColumnBarTitle::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_model)
        return;
    const int x = nearestWhole(event->position().x() * tpx());
    const int y = nearestWhole(event->position().y() * tpy());
    // Keeps further mouse input out while the model handles the click.
    setEnabled(false);
    const size_t n = m_labels.size();
    // A click can make titleDraw rebuild the labels during the loop, so the index is checked
    // against the current size as well as the starting count.
    for (size_t p = 1; p < n && p < m_labels.size(); ++p) {
        // A copy, since that rebuild would invalidate a reference.
        const TypeLable label = m_labels[p];
        if (!label.visible || !label.contains(x, y))
            continue;
        // A group the model no longer holds (refilled without a new init) selects nothing.
        const ClsColumnTitle* group = m_model->item(label.name);
        if (group)
            (void)m_model->clickColumnbar(label.name, group->defaultListName);
    }
    setEnabled(true);
}

void ColumnBarTitle::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_model)
        return;
    const int x = nearestWhole(event->position().x() * tpx());
    const int y = nearestWhole(event->position().y() * tpy());
    const QString current = m_model->getTitleName();
    for (size_t p = 1; p < m_labels.size(); ++p) {
        TypeLable& label = m_labels[p];
        if (!label.visible) {
            label.mouseMoving = false;
            continue;
        }
        // The current tab stays in its active colours and takes no hover state.
        if (label.name == current)
            continue;
        const bool inside = label.contains(x, y);
        // Repaints only on entering or leaving a tab; moves within it cost no drawing.
        if (!inside && label.mouseMoving) {
            label.mouseMoving = false;
            drawTitleLabel(label, 0);
        } else if (inside && !label.mouseMoving) {
            label.mouseMoving = true;
            drawTitleLabel(label, 2);
        }
    }
}

void ColumnBarTitle::leaveEvent(QEvent*)
{
    mouseLeft();
}

void ColumnBarTitle::mouseLeft()
{
    for (size_t p = 1; p < m_labels.size(); ++p) {
        TypeLable& label = m_labels[p];
        // Only tabs drawn as hovered are repainted, so leaving the bar otherwise changes nothing.
        if (label.visible && label.mouseMoving) {
            label.mouseMoving = false;
            drawTitleLabel(label, 0);
        }
    }
}

} // namespace qv::columnbar
