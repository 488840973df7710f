// A reader's way through many cells of one column, inline and without a range check a cell: the
// data source's load goes over every cell of its date, lock and summed columns, and a call a cell had
// been most of its work. The answers are Column's own for rows inside the column. The reader sees the
// column's storage as it is: it must not outlive the column or be used across a change to it.
#pragma once

#include "columnfiller.h"

#include <optional>

namespace qv {

class ColumnCells {
public:
    explicit ColumnCells(const Column& column) : m_d(&ColumnWire::data(column)) {}

    [[nodiscard]] qsizetype size() const { return m_d->count; }
    // Rows from 0 to size() - 1 only.
    [[nodiscard]] bool isMissing(qsizetype row) const { return detail::isMissingKind(m_d->kindAt(size_t(row))); }
    [[nodiscard]] std::optional<double> dateAt(qsizetype row) const { return m_d->dateAt(size_t(row)); }
    [[nodiscard]] std::optional<qint64> wholeAt(qsizetype row) const { return m_d->wholeAt(size_t(row)); }
    [[nodiscard]] std::optional<qint64> scaledCurrencyAt(qsizetype row) const
    {
        return m_d->scaledCurrencyAt(size_t(row));
    }

private:
    const detail::ColumnData* m_d;
};

} // namespace qv
