// A loader's way of filling one column cell by cell. The column's storage is made its own once, when
// the filler is made, instead of at every cell, and each append is inline: a large read appends
// millions of cells, and the per-cell check and call were a good part of its cost beside the engine's.
// The column must not be copied while a filler writes to it (a copy would share the storage).
#pragma once

#include "column.h"
#include "columndata.h"

#include <bit>

namespace qv {

// Reaches the storage of columns for the recordset's wire code and the filler below.
class ColumnWire {
public:
    static const detail::ColumnData& data(const Column& column) { return *column.m_d; }
    static detail::ColumnData& data(Column& column) { return *column.m_d; }
};

class ColumnFiller {
public:
    explicit ColumnFiller(Column& column) : m_column(&column), m_d(&ColumnWire::data(column)) {}

    void appendNull() { push(detail::KindNull, 0); }
    void appendByte(quint8 value) { push(detail::KindByte, value); }
    void appendInteger(qint16 value) { push(detail::KindInteger, quint64(qint64(value))); }
    void appendLong(qint32 value) { push(detail::KindLong, quint64(qint64(value))); }
    void appendDouble(double value) { push(detail::KindDouble, std::bit_cast<quint64>(value)); }
    void appendDate(double day) { push(detail::KindDate, std::bit_cast<quint64>(day)); }
    void appendCurrency(qint64 scaled) { push(detail::KindCurrency, quint64(scaled)); }
    void appendBoolean(bool value) { push(detail::KindBoolean, value ? 1 : 0); }
    // As Column::appendText: utf8 must be well-formed UTF-8; false (nothing stored) when full.
    [[nodiscard]] bool appendText(const char* utf8, qsizetype size) { return appendBytes(detail::KindString, utf8, size); }
    [[nodiscard]] bool appendBinary(const char* data, qsizetype size) { return appendBytes(detail::KindBinary, data, size); }
    // Any value, the general way (Column::append).
    [[nodiscard]] bool append(const Variant& value) { return m_column->append(value); }

private:
    [[gnu::always_inline]] void push(quint8 kind, quint64 word)
    {
        m_d->kinds.push_back(kind);
        m_d->words.push_back(word);
    }
    bool appendBytes(quint8 kind, const char* data, qsizetype size)
    {
        const qsizetype at = qsizetype(m_d->text.size());
        if (size > Column::MaxTextBytes - at)
            return false;
        m_d->text.append(data, std::size_t(size));
        push(kind, detail::textWord(quint64(at), quint64(size)));
        return true;
    }

    Column* m_column;
    detail::ColumnData* m_d;
};

} // namespace qv
