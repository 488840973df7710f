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

    void appendNull() { m_d->append(detail::KindNull, 0); }
    void appendByte(quint8 value) { detail::appendCell(*m_d, detail::KindByte, value, value); }
    void appendInteger(qint16 value) { detail::appendCell(*m_d, detail::KindInteger, value, quint64(qint64(value))); }
    void appendLong(qint32 value) { detail::appendCell(*m_d, detail::KindLong, value, quint64(qint64(value))); }
    void appendDouble(double value) { detail::appendCell(*m_d, detail::KindDouble, value, std::bit_cast<quint64>(value)); }
    void appendDate(double day) { detail::appendCell(*m_d, detail::KindDate, day, std::bit_cast<quint64>(day)); }
    void appendCurrency(qint64 scaled) { detail::appendCell(*m_d, detail::KindCurrency, scaled, quint64(scaled)); }
    void appendBoolean(bool value) { detail::appendCell(*m_d, detail::KindBoolean, quint8(value ? 1 : 0), value ? 1 : 0); }
    // As Column::appendText: utf8 must be well-formed UTF-8; false (nothing stored) when full.
    [[nodiscard]] bool appendText(const char* utf8, qsizetype size) { return appendBytes(detail::KindString, utf8, size); }
    [[nodiscard]] bool appendBinary(const char* data, qsizetype size) { return appendBytes(detail::KindBinary, data, size); }
    // Any value, the general way (Column::append).
    [[nodiscard]] bool append(const Variant& value) { return m_column->append(value); }

private:
    bool appendBytes(quint8 kind, const char* data, qsizetype size)
    {
        const qsizetype at = qsizetype(m_d->text.size());
        if (size > Column::MaxTextBytes - at)
            return false;
        m_d->text.append(data, std::size_t(size));
        detail::appendCell(*m_d, kind, quint32(at + size), detail::textWord(quint64(at), quint64(size)));
        return true;
    }

    Column* m_column;
    detail::ColumnData* m_d;
};

} // namespace qv
