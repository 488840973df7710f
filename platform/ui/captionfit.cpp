// Only captions of one line are measured: a label that wraps words chose its own lines. A push
// button needs its text plus the frame's padding, not the style's minimum button width, so a small
// designed button is not blown up.
#include "captionfit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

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

// Makes the container at least as wide as its children need (the right margin it had stays).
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
        if (w->minimumWidth() == w->maximumWidth())
            w->setFixedWidth(wanted);
        else
            w->resize(wanted, w->height());
        if (w->isWindow())
            break;
    }
}

} // namespace

void fitCaptions(QWidget* window)
{
    if (!window)
        return;
    const QList<QWidget*> widgets = window->findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        if (widget->isWindow() || !isCaption(widget))
            continue;
        const int need = neededWidth(widget);
        const int delta = need - widget->width();
        if (need <= 0 || delta <= 0)
            continue;
        QWidget* parent = widget->parentWidget();
        const QRect before = widget->geometry();
        const int margin = qMax(0, parent->width() - parent->childrenRect().right() - 1);
        for (QWidget* sibling : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (sibling != widget && !sibling->isWindow() && sibling->x() >= before.right()
                && sameRow(sibling->geometry(), before))
                sibling->move(sibling->x() + delta, sibling->y());
        }
        widget->resize(need, widget->height());
        growToHold(parent, window, qMin(margin, 16));
    }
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
        if (need > 0 && need > widget->width())
            cut << (qobject_cast<const QLabel*>(widget) ? qobject_cast<const QLabel*>(widget)->text()
                                                        : qobject_cast<const QAbstractButton*>(widget)->text());
    }
    return cut;
}

} // namespace qv::ui
