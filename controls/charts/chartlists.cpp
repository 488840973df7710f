#include "chartlists.h"

#include "variant.h"

#include <QComboBox>

namespace qv::charts {

void addListEntry(QComboBox* list, const QString& text)
{
    const QSignalBlocker block(list);
    const bool first = list->count() == 0;
    list->addItem(text);
    if (first)
        list->setCurrentIndex(-1); // adding chooses nothing
}

Status selectListEntry(QComboBox* list, const QString& text)
{
    const auto n = Variant::fromString(text).toDouble();
    if (!n)
        return n.error();
    const double v = n.value();
    if (!(v >= 0 && v <= list->count() - 1))
        return {};
    const auto index = Variant::fromDouble(v).toInteger(); // halves to the even neighbour
    if (!index)
        return index.error();
    list->setCurrentIndex(index.value());
    return {};
}

} // namespace qv::charts
