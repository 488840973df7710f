// Only captions of one line are measured: a label that wraps words chose its own lines. A push
// button needs its text plus the frame's padding, not the style's minimum button width, so a small
// designed button is not blown up.
#include "captionfit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>

namespace qv::ui {
namespace {

QString shownText(QString text)
{
    // "&&" is a shown "&"; a single "&" marks the access key and takes no room.
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

// The width the caption needs; 0 for a widget that is not a one-line caption.
int neededWidth(const QWidget* widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        if (label->wordWrap() || label->text().isEmpty() || label->textFormat() == Qt::RichText
            || !label->pixmap().isNull() || label->text().contains(QLatin1Char('\n')))
            return 0;
        const QString text = label->buddy() ? shownText(label->text()) : label->text();
        const QMargins margins = label->contentsMargins();
        const int frame = 2 * label->frameWidth();
        const int indent = label->indent() > 0 ? label->indent() : (label->frameWidth() > 0 ? label->fontMetrics().horizontalAdvance(u'x') / 2 : 0);
        return label->fontMetrics().horizontalAdvance(text) + margins.left() + margins.right() + frame
               + 2 * label->margin() + indent + 1;
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        if (button->text().isEmpty())
            return 0;
        if (qobject_cast<const QCheckBox*>(button) || qobject_cast<const QRadioButton*>(button))
            return button->sizeHint().width();
        if (qobject_cast<const QPushButton*>(button)) {
            // The text and the frame's own margins; the style's minimum button width is not a need.
            const QStyle* style = button->style();
            return button->fontMetrics().horizontalAdvance(shownText(button->text()))
                   + (button->icon().isNull() ? 0 : button->iconSize().width() + 4)
                   + style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button)
                   + 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
        }
    }
    return 0;
}

bool isCaption(const QWidget* widget)
{
    return qobject_cast<const QLabel*>(widget) || qobject_cast<const QAbstractButton*>(widget);
}

bool sameRow(const QRect& a, const QRect& b)
{
    return a.top() <= b.bottom() && b.top() <= a.bottom();
}

// Whether the caption's text starts at its left edge; a right-aligned or centred label's text sits
// elsewhere in its box and only its width is measured.
bool textFromLeft(const QWidget* widget)
{
    const auto* label = qobject_cast<const QLabel*>(widget);
    return !label || (label->alignment() & (Qt::AlignRight | Qt::AlignHCenter)) == 0;
}

// The room a caption's text keeps before a control laid over its box.
constexpr int kOverlayGap = 4;

// How far the controls laid over the caption's box on its row (a button drawn over the end of an
// option button, say) must move over so that its text of need pixels shows whole; 0 when none is
// in the way.
int overlayShift(const QWidget* widget, int need)
{
    if (!textFromLeft(widget))
        return 0;
    const QRect box = widget->geometry();
    const int textEnd = box.x() + need + kOverlayGap;
    int shift = 0;
    for (const QWidget* sibling : widget->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QRect other = sibling->geometry();
        if (sibling != widget && !sibling->isWindow() && !sibling->isHidden() && other.x() > box.x()
            && other.x() <= box.right() && sameRow(other, box) && other.x() < textEnd)
            shift = qMax(shift, textEnd - other.x());
    }
    return shift;
}

// Moves the controls of parent on the row of box that start right of its left edge over by shift.
void moveRowOver(QWidget* parent, const QWidget* except, const QRect& box, int shift)
{
    for (QWidget* sibling : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (sibling != except && !sibling->isWindow() && sibling->x() > box.x() && sameRow(sibling->geometry(), box))
            sibling->move(sibling->x() + shift, sibling->y());
    }
}

// A window that grew keeps its right edge in line: the controls that ended at its design's right
// edge and have not moved since widen with it when they are frames or tab pages and move with it
// otherwise (OK, Cancel).
void keepRightEdge(const QHash<QWidget*, QRect>& design, int growth)
{
    int designRight = 0;
    for (const QRect& r : design)
        designRight = qMax(designRight, r.right());
    QList<QRect> movedButtons;
    for (auto it = design.constBegin(); it != design.constEnd(); ++it) {
        QWidget* child = it.key();
        if (child->geometry() != it.value() || it.value().right() < designRight - 2)
            continue;
        if (qobject_cast<QGroupBox*>(child) || qobject_cast<QTabWidget*>(child)
            || (qobject_cast<QFrame*>(child) && !qobject_cast<QLabel*>(child))) {
            child->resize(child->width() + growth, child->height());
        } else {
            child->move(child->x() + growth, child->y());
            if (qobject_cast<QPushButton*>(child))
                movedButtons.append(it.value());
        }
    }
    // The buttons beside a moved one (OK beside Cancel) stay with it.
    for (auto it = design.constBegin(); it != design.constEnd(); ++it) {
        QWidget* child = it.key();
        if (!qobject_cast<QPushButton*>(child) || child->geometry() != it.value())
            continue;
        for (const QRect& moved : movedButtons) {
            if (sameRow(moved, it.value()) && it.value().right() < moved.x()) {
                child->move(child->x() + growth, child->y());
                break;
            }
        }
    }
}

// Makes the container at least as wide as its children need (the right margin it had stays); a
// container that grows moves what stands right of it on its row over by as much, so frames side by
// side stay apart.
void growToHold(QWidget* container, QWidget* stop, int margin)
{
    for (QWidget* w = container; w && w != stop->parentWidget(); w = w->parentWidget()) {
        int right = 0;
        for (const QWidget* child : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!child->isWindow())
                right = qMax(right, child->geometry().right() + 1);
        }
        const int wanted = right + margin;
        if (wanted <= w->width())
            continue;
        const QRect before = w->geometry();
        if (w->minimumWidth() == w->maximumWidth())
            w->setFixedWidth(wanted);
        else
            w->resize(wanted, w->height());
        if (w->isWindow())
            break;
        moveRowOver(w->parentWidget(), w, before, wanted - before.width());
    }
}

} // namespace

void fitCaptions(QWidget* window)
{
    if (!window)
        return;
    // A window not sized yet (a dialog with an owner starts 100 pixels wide) holds its design in its
    // controls: it is at least as wide as they reach, or every right-edge control would move by the
    // whole difference.
    int designWidth = window->width();
    QHash<QWidget*, QRect> design;
    for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!child->isWindow()) {
            design.insert(child, child->geometry());
            designWidth = qMax(designWidth, child->geometry().right() + 1);
        }
    }
    const QList<QWidget*> widgets = window->findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        if (widget->isWindow() || !isCaption(widget))
            continue;
        const int need = neededWidth(widget);
        if (need <= 0)
            continue;
        const int delta = need - widget->width();
        const int shift = qMax(delta, overlayShift(widget, need));
        if (shift <= 0)
            continue;
        QWidget* parent = widget->parentWidget();
        const QRect before = widget->geometry();
        const int margin = qMax(0, parent->width() - parent->childrenRect().right() - 1);
        moveRowOver(parent, widget, before, shift);
        if (delta > 0)
            widget->resize(need, widget->height());
        growToHold(parent, window, qMin(margin, 16));
    }
    if (window->width() > designWidth)
        keepRightEdge(design, window->width() - designWidth);
}

QSize neededCaptionSize(const QWidget* caption)
{
    if (!caption || !isCaption(caption))
        return {};
    const int width = neededWidth(caption);
    if (width <= 0)
        return {};
    int height = 0;
    if (const auto* label = qobject_cast<const QLabel*>(caption)) {
        const QMargins margins = label->contentsMargins();
        height = label->fontMetrics().height() + margins.top() + margins.bottom() + 2 * label->frameWidth()
                 + 2 * label->margin();
    }
    return {width, height};
}

QStringList clippedCaptions(const QWidget* window)
{
    QStringList cut;
    if (!window)
        return cut;
    for (const QWidget* widget : window->findChildren<QWidget*>()) {
        if (widget->isWindow() || !isCaption(widget))
            continue;
        const int need = neededWidth(widget);
        if (need > 0 && (need > widget->width() || overlayShift(widget, need) > 0))
            cut << (qobject_cast<const QLabel*>(widget) ? qobject_cast<const QLabel*>(widget)->text()
                                                        : qobject_cast<const QAbstractButton*>(widget)->text());
    }
    return cut;
}

} // namespace qv::ui
