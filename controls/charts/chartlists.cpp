/*
 * Fills, chooses from and sizes the lists and labels of a chart header. Appending blocks the
 * list's signals while choosing leaves them on, so filling a list is not taken for a choice.
 * Widths come from the present texts and fonts, so fitting has to follow a change to either.
 */
#include "chartlists.h"

#include "captionfit.h"
#include "variant.h"

#include <QComboBox>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace qv::charts {

void addListEntry(QComboBox* list, const QString& text)
{
    const QSignalBlocker block(list);
    const bool first = list->count() == 0;
    list->addItem(text);
    // QComboBox selects the first item added to an empty list; this takes that back while signals
    // are still blocked.
    if (first)
        list->setCurrentIndex(-1); // adding chooses nothing
}

Status selectListEntry(QComboBox* list, const QString& text)
{
    const auto n = Variant::fromString(text).toDouble();
    if (!n)
        return n.error();
    const double v = n.value();
    // Tested before rounding: with three entries 1.5 chooses entry 2, but 2.4 and -0.3 choose
    // nothing. An empty list and NaN also end here.
    if (!(v >= 0 && v <= list->count() - 1))
        return {};
    const auto index = Variant::fromDouble(v).toInteger(); // halves to the even neighbour
    if (!index)
        return index.error();
    list->setCurrentIndex(index.value());
    return {};
}

void fitHeaderWidths(std::initializer_list<QWidget*> widgets)
{
    for (QWidget* w : widgets) {
        if (!w)
            continue;
        // The width it was laid out with, kept from the first fit.
        QVariant designed = w->property("qvDesignedWidth");
        if (!designed.isValid()) {
            designed = w->width();
            w->setProperty("qvDesignedWidth", designed);
        }
        int needed = 0;
        if (auto* list = qobject_cast<QComboBox*>(w)) {
            QStyleOptionComboBox option;
            option.initFrom(list);
            option.editable = list->isEditable();
            const QRect field = list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list);
            const int chrome = list->width() - field.width();
            for (int i = 0; i < list->count(); ++i)
                needed = std::max(needed, list->fontMetrics().horizontalAdvance(list->itemText(i)) + 4 + chrome);
        } else if (qobject_cast<QLabel*>(w)) {
            needed = ui::neededCaptionSize(w).width();
        }
        // Measured against the first width, not the present one, so a widget can shrink again:
        // designed 80, it grows to 120 for a long text and returns to 80 for a short one.
        const int width = std::max(designed.toInt(), needed);
        if (width != w->width())
            w->resize(width, w->height());
    }
}

} // namespace qv::charts
