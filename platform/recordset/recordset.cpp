// Recordset: fields, rows, cursor, values, GetRows, sort and filter. The wire format lives in
// recordsetwire.cpp.
//
// Const member functions read through the const shared pointer and never detach; only functions
// that change fields or cells do. The cursor is a plain member so that moving it never copies rows.
#include "recordset.h"
#include "recordsetdata.h"
#include "recordsetlogging.h"

#include <algorithm>
#include <climits>
#include <numeric>

namespace qv {

namespace detail {
Q_LOGGING_CATEGORY(lcRecordset, "quorvel.recordset")
}

namespace {

constexpr int kEof = INT_MAX; // m_pos at EOF, whatever the row count

ErrorInfo error(quint32 number)
{
    return ErrorInfo::make(number);
}

ErrorInfo itemNotFound(QStringView name)
{
    return ErrorInfo::make(err::ItemNotFound, ErrorInfo::standardDescription(err::ItemNotFound)
                                                  + QStringLiteral(" (") + name.toString() + u')');
}

} // namespace

Recordset::Recordset() : m_d(new detail::RecordsetData) {}

Recordset::Recordset(const QList<FieldInfo>& fields) : m_d(new detail::RecordsetData)
{
    m_d->open = true;
    m_d->fields = fields;
}

// Moving shares the data like a copy: a moved-from recordset stays a valid (same) recordset, and
// the cost is one reference count.
Recordset::Recordset(const Recordset&) = default;
Recordset::Recordset(Recordset&& other) noexcept : m_d(other.m_d), m_pos(other.m_pos) {}
Recordset& Recordset::operator=(const Recordset&) = default;
Recordset& Recordset::operator=(Recordset&& other) noexcept
{
    m_d = other.m_d;
    m_pos = other.m_pos;
    return *this;
}
Recordset::~Recordset() = default;

bool Recordset::isOpen() const
{
    return m_d->open;
}

void Recordset::close()
{
    m_d = new detail::RecordsetData;
    m_pos = 0;
}

// ---- fields

const detail::RecordsetData& Recordset::data() const
{
    return *m_d;
}

int Recordset::fieldCount() const
{
    return int(m_d->fields.size());
}

const FieldInfo& Recordset::field(int index) const
{
    if (index >= 0 && index < fieldCount())
        return m_d->fields.at(index);
    qCWarning(detail::lcRecordset) << "field index out of range:" << index;
    static const FieldInfo none;
    return none;
}

QList<FieldInfo> Recordset::fields() const
{
    return m_d->fields;
}

int Recordset::fieldIndex(QStringView name) const
{
    const QList<FieldInfo>& fields = m_d->fields;
    for (int i = 0; i < fields.size(); ++i) {
        if (QStringView(fields.at(i).name).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// ---- rows

void Recordset::reserveRows(int rows)
{
    if (rows > 0 && data().open)
        m_d->cells.reserve(std::size_t(rows) * std::size_t(data().fields.size()));
}

Status Recordset::appendRow(const QList<Variant>& values)
{
    if (!data().open)
        return error(err::ObjectClosed);
    if (values.size() != data().fields.size())
        return ErrorInfo::make(err::ArgumentsOutOfRange,
                               QStringLiteral("A row needs %1 values, not %2.").arg(data().fields.size()).arg(values.size()));
    if (data().rowCount == INT_MAX - 1)
        return error(err::Overflow);
    detail::RecordsetData& d = *m_d;
    d.cells.insert(d.cells.end(), values.begin(), values.end());
    if (++d.rowCount == 1)
        m_pos = 0;
    return {};
}

int Recordset::addRow()
{
    if (!data().open || data().rowCount == INT_MAX - 1)
        return -1;
    detail::RecordsetData& d = *m_d;
    d.cells.resize(d.cells.size() + std::size_t(d.fields.size()));
    if (++d.rowCount == 1)
        m_pos = 0;
    return d.rowCount - 1;
}

Status Recordset::removeRow(int row)
{
    if (!data().open)
        return error(err::ObjectClosed);
    if (row < 0 || row >= data().rowCount)
        return error(err::ArgumentsOutOfRange);
    detail::RecordsetData& d = *m_d;
    const auto first = d.cells.begin() + d.cellIndex(row, 0);
    d.cells.erase(first, first + d.fields.size());
    --d.rowCount;
    if (m_pos > row && m_pos != kEof)
        --m_pos;
    return {};
}

int Recordset::recordCount() const
{
    return m_d->rowCount;
}

// ---- cursor

bool Recordset::bof() const
{
    return m_d->rowCount == 0 || m_pos < 0;
}

bool Recordset::eof() const
{
    return m_d->rowCount == 0 || m_pos >= m_d->rowCount;
}

Status Recordset::moveFirst()
{
    if (!data().open)
        return error(err::ObjectClosed);
    if (data().rowCount == 0)
        return error(err::NoCurrentRecord);
    m_pos = 0;
    return {};
}

Status Recordset::moveLast()
{
    if (!data().open)
        return error(err::ObjectClosed);
    if (data().rowCount == 0)
        return error(err::NoCurrentRecord);
    m_pos = data().rowCount - 1;
    return {};
}

Status Recordset::moveNext()
{
    if (!data().open)
        return error(err::ObjectClosed);
    if (eof())
        return error(err::NoCurrentRecord);
    m_pos = m_pos + 1 >= data().rowCount ? kEof : m_pos + 1;
    return {};
}

Status Recordset::movePrevious()
{
    if (!data().open)
        return error(err::ObjectClosed);
    if (bof())
        return error(err::NoCurrentRecord);
    // From EOF the previous row is the last one.
    m_pos = m_pos >= data().rowCount ? data().rowCount - 1 : m_pos - 1;
    return {};
}

int Recordset::absolutePosition() const
{
    if (!m_d->open || m_d->rowCount == 0)
        return PosUnknown;
    if (m_pos < 0)
        return PosBOF;
    if (m_pos >= m_d->rowCount)
        return PosEOF;
    return m_pos + 1;
}

Status Recordset::setAbsolutePosition(int position)
{
    if (!data().open)
        return error(err::ObjectClosed);
    if (position < 1 || position > data().rowCount)
        return error(err::ArgumentsOutOfRange);
    m_pos = position - 1;
    return {};
}

int Recordset::currentRow() const
{
    return bof() || eof() ? -1 : m_pos;
}

// ---- values

Result<Variant> Recordset::valueOrError(int row, int col) const
{
    const detail::RecordsetData& d = *m_d;
    if (!d.open)
        return error(err::ObjectClosed);
    if (col < 0 || col >= d.fields.size())
        return error(err::ItemNotFound);
    if (row < 0 || row >= d.rowCount)
        return error(err::NoCurrentRecord);
    return d.cells[std::size_t(d.cellIndex(row, col))];
}

Result<Variant> Recordset::valueOrError(int col) const
{
    if (m_d->open && currentRow() < 0)
        return error(err::NoCurrentRecord);
    return valueOrError(currentRow(), col);
}

Result<Variant> Recordset::valueOrError(QStringView name) const
{
    const int col = fieldIndex(name);
    if (m_d->open && col < 0)
        return itemNotFound(name);
    return valueOrError(col);
}

Variant Recordset::value(int row, int col) const
{
    // The common path stays free of Result's copies.
    const detail::RecordsetData& d = *m_d;
    if (row >= 0 && row < d.rowCount && col >= 0 && col < d.fields.size())
        return d.cells[std::size_t(d.cellIndex(row, col))];
    qCWarning(detail::lcRecordset).noquote() << "value(" << row << "," << col << "):"
                                             << valueOrError(row, col).error().description;
    return {};
}

Variant Recordset::value(int col) const
{
    const Result<Variant> r = valueOrError(col);
    if (r.ok())
        return r.value();
    qCWarning(detail::lcRecordset).noquote() << "value(" << col << "):" << r.error().description;
    return {};
}

Variant Recordset::value(QStringView name) const
{
    const Result<Variant> r = valueOrError(name);
    if (r.ok())
        return r.value();
    qCWarning(detail::lcRecordset).noquote() << "value(" << name << "):" << r.error().description;
    return {};
}

Status Recordset::setValue(int row, int col, const Variant& value)
{
    const Result<Variant> check = valueOrError(row, col);
    if (!check.ok())
        return check.error();
    m_d->cells[std::size_t(m_d->cellIndex(row, col))] = value;
    return {};
}

Status Recordset::setValue(int col, const Variant& value)
{
    if (data().open && currentRow() < 0)
        return error(err::NoCurrentRecord);
    return setValue(currentRow(), col, value);
}

Status Recordset::setValue(QStringView name, const Variant& value)
{
    const int col = fieldIndex(name);
    if (data().open && col < 0)
        return itemNotFound(name);
    return setValue(col, value);
}

Result<QList<QList<Variant>>> Recordset::getRows(const QList<int>& columns) const
{
    const detail::RecordsetData& d = *m_d;
    if (!d.open)
        return error(err::ObjectClosed);
    QList<int> wanted = columns;
    if (wanted.isEmpty()) {
        wanted.resize(d.fields.size());
        std::iota(wanted.begin(), wanted.end(), 0);
    }
    QList<QList<Variant>> result;
    result.reserve(wanted.size());
    for (int col : wanted) {
        if (col < 0 || col >= d.fields.size())
            return error(err::ItemNotFound);
        QList<Variant> column;
        column.reserve(d.rowCount);
        for (int row = 0; row < d.rowCount; ++row)
            column.append(d.cells[std::size_t(d.cellIndex(row, col))]);
        result.append(std::move(column));
    }
    return result;
}

Result<QList<QList<Variant>>> Recordset::getRows(const QStringList& columns) const
{
    if (!m_d->open)
        return error(err::ObjectClosed);
    QList<int> indexes;
    indexes.reserve(columns.size());
    for (const QString& name : columns) {
        const int col = fieldIndex(name);
        if (col < 0)
            return itemNotFound(name);
        indexes.append(col);
    }
    // An empty list means every column, as in the list form.
    return getRows(indexes);
}

// ---- sort and filter

Status Recordset::sort(const QList<SortKey>& keys)
{
    const detail::RecordsetData& d = *std::as_const(m_d);
    if (!d.open)
        return error(err::ObjectClosed);
    for (const SortKey& key : keys) {
        if (key.column < 0 || key.column >= d.fields.size())
            return error(err::ArgumentsOutOfRange);
    }
    std::vector<int> order(std::size_t(d.rowCount));
    std::iota(order.begin(), order.end(), 0);
    const qsizetype width = d.fields.size();
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        for (const SortKey& key : keys) {
            const int c = sortCompare(d.cells[std::size_t(a * width + key.column)],
                                      d.cells[std::size_t(b * width + key.column)], key.caseSensitivity);
            if (c != 0)
                return key.ascending ? c < 0 : c > 0;
        }
        return false;
    });
    const bool unchanged = std::is_sorted(order.begin(), order.end());
    if (!unchanged) {
        detail::RecordsetData& w = *m_d; // detaches only now that rows really move
        std::vector<Variant> sorted;
        sorted.reserve(w.cells.size());
        for (int row : order) {
            const auto first = w.cells.begin() + qsizetype(row) * width;
            sorted.insert(sorted.end(), std::make_move_iterator(first), std::make_move_iterator(first + width));
        }
        w.cells = std::move(sorted);
    }
    m_pos = 0;
    return {};
}

void Recordset::filter(const std::function<bool(const Recordset&, int row)>& keep)
{
    *this = filtered(keep);
}

Recordset Recordset::filtered(const std::function<bool(const Recordset&, int row)>& keep) const
{
    Recordset result;
    result.m_d->open = m_d->open;
    result.m_d->fields = m_d->fields;
    const qsizetype width = m_d->fields.size();
    for (int row = 0; row < m_d->rowCount; ++row) {
        if (!keep(*this, row))
            continue;
        const auto first = m_d->cells.begin() + qsizetype(row) * width;
        result.m_d->cells.insert(result.m_d->cells.end(), first, first + width);
        ++result.m_d->rowCount;
    }
    result.m_pos = 0;
    return result;
}

bool operator==(const Recordset& a, const Recordset& b)
{
    if (a.m_d == b.m_d)
        return true;
    return a.m_d->open == b.m_d->open && a.m_d->fields == b.m_d->fields && a.m_d->rowCount == b.m_d->rowCount
        && a.m_d->cells == b.m_d->cells;
}

} // namespace qv
