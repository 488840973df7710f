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

// Why the cell at (row, col) cannot be read or written; success when it can.
Status checkCell(const detail::RecordsetData& d, int row, int col)
{
    if (!d.open)
        return error(err::ObjectClosed);
    if (col < 0 || col >= d.fields.size())
        return error(err::ItemNotFound);
    if (row < 0 || row >= d.rowCount)
        return error(err::NoCurrentRecord);
    return {};
}

} // namespace

Recordset::Recordset() : m_d(new detail::RecordsetData) {}

Recordset::Recordset(const QList<FieldInfo>& fields) : m_d(new detail::RecordsetData)
{
    m_d->open = true;
    m_d->fields = fields;
    m_d->columns.resize(size_t(fields.size()));
}

Result<Recordset> Recordset::fromColumns(const QList<FieldInfo>& fields, std::vector<Column> columns, int rowCount)
{
    if (qsizetype(columns.size()) != fields.size() || rowCount < 0 || rowCount == INT_MAX)
        return error(err::ArgumentsOutOfRange);
    for (const Column& column : columns) {
        if (column.size() != rowCount)
            return error(err::ArgumentsOutOfRange);
    }
    Recordset result;
    detail::RecordsetData& d = *result.m_d;
    d.open = true;
    d.fields = fields;
    d.columns = std::move(columns);
    d.rowCount = rowCount;
    result.m_pos = 0;
    return result;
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

const Column& Recordset::column(int index) const
{
    if (index >= 0 && index < fieldCount())
        return data().columns[size_t(index)];
    qCWarning(detail::lcRecordset) << "column index out of range:" << index;
    static const Column none;
    return none;
}

qsizetype Recordset::byteSize() const
{
    qsizetype total = qsizetype(sizeof(detail::RecordsetData));
    for (const Column& column : data().columns)
        total += column.byteSize();
    return total;
}

// ---- rows

void Recordset::reserveRows(int rows)
{
    if (rows <= 0 || !data().open)
        return;
    for (Column& column : m_d->columns)
        column.reserve(rows);
}

void Recordset::squeeze()
{
    if (!data().open)
        return;
    for (Column& column : m_d->columns)
        column.squeeze();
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
    for (qsizetype c = 0; c < values.size(); ++c) {
        if (!d.columns[size_t(c)].append(values.at(c))) {
            // Keep every column the same length: undo the cells already added.
            for (qsizetype u = 0; u < c; ++u)
                d.columns[size_t(u)].remove(d.rowCount);
            return ErrorInfo::make(err::Overflow, QStringLiteral("The texts of column %1 exceed the column's limit.")
                                                      .arg(d.fields.at(c).name));
        }
    }
    if (++d.rowCount == 1)
        m_pos = 0;
    return {};
}

Status Recordset::appendRows(const Recordset& other)
{
    if (&other == this) {
        // Reads a copy that shares the rows: the columns written below then copy theirs first.
        const Recordset rows = other;
        return appendRows(rows);
    }
    const detail::RecordsetData& d = data();
    const detail::RecordsetData& s = other.data();
    if (!d.open || !s.open)
        return error(err::ObjectClosed);
    if (s.fields.size() != d.fields.size())
        return ErrorInfo::make(
            err::ArgumentsOutOfRange,
            QStringLiteral("The rows to append have %1 fields, not %2.").arg(s.fields.size()).arg(d.fields.size()));
    for (qsizetype c = 0; c < d.fields.size(); ++c) {
        const FieldInfo& mine = d.fields.at(c);
        const FieldInfo& theirs = s.fields.at(c);
        if (theirs.name != mine.name || theirs.type != mine.type)
            return ErrorInfo::make(err::ArgumentsOutOfRange,
                                   QStringLiteral("Field %1 of the rows to append is %2 (%3), not %4 (%5).")
                                       .arg(c + 1)
                                       .arg(theirs.name, varTypeName(theirs.type), mine.name, varTypeName(mine.type)));
    }
    if (s.rowCount > INT_MAX - 1 - d.rowCount)
        return error(err::Overflow);
    // Every column is asked first, so that a refusal leaves all of them as they were.
    for (qsizetype c = 0; c < d.fields.size(); ++c) {
        if (!d.columns[size_t(c)].canAppendColumn(s.columns[size_t(c)]))
            return ErrorInfo::make(err::Overflow, QStringLiteral("The texts of column %1 exceed the column's limit.")
                                                      .arg(d.fields.at(c).name));
    }
    if (s.rowCount == 0)
        return {};
    detail::RecordsetData& w = *m_d;
    for (size_t c = 0; c < w.columns.size(); ++c)
        (void)w.columns[c].appendColumn(s.columns[c]); // fits: asked above
    if (w.rowCount == 0)
        m_pos = 0;
    w.rowCount += s.rowCount;
    return {};
}

int Recordset::addRow()
{
    if (!data().open || data().rowCount == INT_MAX - 1)
        return -1;
    detail::RecordsetData& d = *m_d;
    for (Column& column : d.columns)
        (void)column.append(Variant());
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
    for (Column& column : d.columns)
        column.remove(row);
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
    if (Status s = checkCell(d, row, col); !s.ok())
        return s.error();
    return d.columns[size_t(col)].value(row);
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
        return d.columns[size_t(col)].value(row);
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
    const detail::RecordsetData& d = data();
    if (Status s = checkCell(d, row, col); !s.ok())
        return s;
    if (!m_d->columns[size_t(col)].set(row, value))
        return ErrorInfo::make(err::Overflow, QStringLiteral("The texts of column %1 exceed the column's limit.")
                                                  .arg(d.fields.at(col).name));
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
        const Column& cells = d.columns[size_t(col)];
        QList<Variant> column;
        column.reserve(d.rowCount);
        for (int row = 0; row < d.rowCount; ++row)
            column.append(cells.value(row));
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
    const detail::RecordsetData& d = data();
    if (!d.open)
        return error(err::ObjectClosed);
    for (const SortKey& key : keys) {
        if (key.column < 0 || key.column >= d.fields.size())
            return error(err::ArgumentsOutOfRange);
    }
    // The key columns as values once, rather than a Variant per comparison.
    std::vector<std::vector<Variant>> keyValues;
    keyValues.reserve(size_t(keys.size()));
    for (const SortKey& key : keys) {
        const Column& cells = d.columns[size_t(key.column)];
        std::vector<Variant> values;
        values.reserve(size_t(d.rowCount));
        for (int row = 0; row < d.rowCount; ++row)
            values.push_back(cells.value(row));
        keyValues.push_back(std::move(values));
    }
    std::vector<int> order(std::size_t(d.rowCount));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        for (qsizetype k = 0; k < keys.size(); ++k) {
            const std::vector<Variant>& values = keyValues[size_t(k)];
            const int c = sortCompare(values[size_t(a)], values[size_t(b)], keys.at(k).caseSensitivity);
            if (c != 0)
                return keys.at(k).ascending ? c < 0 : c > 0;
        }
        return false;
    });
    if (!std::is_sorted(order.begin(), order.end())) {
        detail::RecordsetData& w = *m_d; // detaches only now that rows really move
        for (Column& column : w.columns)
            column = column.picked(order);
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
    const detail::RecordsetData& d = data();
    std::vector<int> kept;
    for (int row = 0; row < d.rowCount; ++row) {
        if (keep(*this, row))
            kept.push_back(row);
    }
    Recordset result;
    detail::RecordsetData& r = *result.m_d;
    r.open = d.open;
    r.fields = d.fields;
    r.columns.reserve(d.columns.size());
    for (const Column& column : d.columns)
        r.columns.push_back(column.picked(kept));
    r.rowCount = int(kept.size());
    result.m_pos = 0;
    return result;
}

bool operator==(const Recordset& a, const Recordset& b)
{
    if (a.m_d == b.m_d)
        return true;
    return a.m_d->open == b.m_d->open && a.m_d->fields == b.m_d->fields && a.m_d->rowCount == b.m_d->rowCount
        && a.m_d->columns == b.m_d->columns;
}

} // namespace qv
