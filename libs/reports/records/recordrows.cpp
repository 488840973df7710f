// Reading a cell goes through valueOrError so that a missing column is told apart from Null without a
// logged warning per row: reports routinely ask for columns a frame may not carry.
#include "recordrows.h"

#include "displaypicture.h"
#include "language.h"
#include "numbertext.h"

#include <QLocale>

namespace qv::reports::detail {

// The cursor is checked before the read, so a closed recordset and one standing before or after
// its rows give the same empty optional as a column that is not there.
std::optional<Variant> cell(const Recordset& rs, QStringView column)
{
    if (!rs.isOpen() || rs.eof() || rs.bof())
        return std::nullopt;
    Result<Variant> value = rs.valueOrError(column);
    if (!value.ok())
        return std::nullopt;
    return std::move(value).value();
}

std::optional<Variant> cellAt(const Recordset& rs, int column)
{
    if (!rs.isOpen() || rs.eof() || rs.bof() || column < 0)
        return std::nullopt;
    Result<Variant> value = rs.valueOrError(column);
    if (!value.ok())
        return std::nullopt;
    return std::move(value).value();
}

QString valueText(const Variant& value)
{
    return generalDisplayText(value, QLocale());
}

QString plainText(const Recordset& rs, QStringView column)
{
    const std::optional<Variant> value = cell(rs, column);
    return value ? valueText(*value) : QString();
}

// A Chinese name made only of spaces counts as none and falls through to the english column. The
// trim serves the test alone: a name that passes is returned with its own spaces.
QString languageText(const Recordset& rs, QStringView english, QStringView chinese)
{
    if (text::currentLanguage() == text::Language::Chinese) {
        const QString name = plainText(rs, chinese);
        if (!name.trimmed().isEmpty())
            return name;
    }
    return plainText(rs, english);
}

bool isZeroOrNull(const Variant& value)
{
    if (value.isMissing())
        return true;
    // A value that does not convert is not zero, so amountText shows it as it stands and signText
    // still gives its sign.
    const Result<double> number = value.toDouble();
    return number.ok() && number.value() == 0;
}

QString amountText(const Recordset& rs, QStringView column)
{
    const std::optional<Variant> value = cell(rs, column);
    return value && !isZeroOrNull(*value) ? valueText(*value) : QString();
}

QString signText(const Recordset& rs, QStringView amountColumn, QStringView signColumn)
{
    const std::optional<Variant> value = cell(rs, amountColumn);
    return value && !isZeroOrNull(*value) ? plainText(rs, signColumn) : QString();
}

// A number for which the record has no field is skipped silently, so a wrong item number in a
// loader's list shows up as a missing text and not as an error.
void setItem(clsGetRecord& record, int number, const QString& text)
{
    if (QString* field = record.item(number))
        *field = text;
}

void setPlainItems(clsGetRecord& record, const Recordset& rs, std::initializer_list<PlainItem> items)
{
    for (const PlainItem& item : items)
        setItem(record, item.item, plainText(rs, item.column));
}

PlainColumns::PlainColumns(const Recordset& rs, std::initializer_list<PlainItem> items)
{
    // A column that is not found keeps its entry with a negative index. set then writes "" to that
    // item, which also clears a text the record held before.
    for (const PlainItem& item : items)
        m_entries.append(Entry{item.item, rs.fieldIndex(item.column)});
}

void PlainColumns::set(clsGetRecord& record, const Recordset& rs) const
{
    for (const Entry& entry : m_entries) {
        const std::optional<Variant> value = cellAt(rs, entry.column);
        setItem(record, entry.item, value ? valueText(*value) : QString());
    }
}

std::optional<double> itemNumber(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    const qv::detail::ParsedNumber parsed = qv::detail::parseNumber(text);
    if (parsed.outcome != qv::detail::NumberParse::Ok)
        return std::nullopt;
    return parsed.value;
}

QString numberText(double value)
{
    return valueText(Variant::fromDouble(value));
}

// Offsets count from 0 and absolute positions from 1. With 3 rows, offset 2 goes to position 3,
// the last row; offset 3 goes to the last row and one step on, so eof is true and loadGrouped adds
// nothing.
void positionAtOffset(Recordset& rs, qint32 offset)
{
    (void)rs.moveFirst();
    if (offset <= 0 || rs.eof())
        return;
    // Straight to the row: a report of many groups must not walk the earlier groups' rows again.
    if (offset >= rs.recordCount()) {
        (void)rs.moveLast();
        (void)rs.moveNext();
        return;
    }
    (void)rs.setAbsolutePosition(offset + 1);
}

void loadGrouped(Recordset& rs, qint32 rowCount, qint32 offset, RecordList& list, const RowFiller& fill)
{
    // Cleared before the checks, so a group of 0 rows leaves an empty list and not the records of
    // the group loaded before it.
    list = RecordList();
    if (rowCount <= 0)
        return;
    if (!rs.isOpen()) {
        list.reserve(rowCount);
        for (qint32 pass = 0; pass < rowCount; ++pass)
            list.append(std::make_shared<clsGetRecord>());
        return;
    }
    positionAtOffset(rs, offset);
    // Once the rows run out the remaining passes would do nothing.
    for (qint32 pass = 0; pass < rowCount && !rs.eof(); ++pass) {
        // The list holds shared pointers, so every row needs a record of its own; one reused
        // record would show the last row's texts in all places.
        auto record = std::make_shared<clsGetRecord>();
        fill(rs, *record);
        list.append(std::move(record));
        (void)rs.moveNext();
    }
}

void loadCurrentRow(Recordset& rs, RecordList& list, const RowFiller& fill,
                    const std::function<bool(const Recordset&)>& accept)
{
    list = RecordList();
    if (!rs.isOpen())
        return;
    // A cursor before the first row has no current row yet; the first move finds it.
    if (rs.bof() && !rs.eof())
        (void)rs.moveNext();
    while (!rs.eof()) {
        // An empty accept takes every row. It is asked before a record is made, so a refused row
        // leaves no blank entry in the list.
        if (!accept || accept(rs)) {
            auto record = std::make_shared<clsGetRecord>();
            fill(rs, *record);
            list.append(std::move(record));
        }
        // A failed move ends the walk. The cursor might otherwise stay on the same row with eof
        // still false, and the loop would add that row without end.
        if (!rs.moveNext().ok())
            break;
    }
}

void loadRewinding(Recordset& rs, RecordList& list, const RowFiller& fill)
{
    list = RecordList();
    if (!rs.isOpen())
        return;
    // Only a cursor on a row is sent back to the first one. A cursor before the rows is moved by
    // loadCurrentRow, and one at the end stays there, so the list comes out empty.
    if (!rs.eof() && !rs.bof())
        (void)rs.moveFirst();
    loadCurrentRow(rs, list, fill);
}

} // namespace qv::reports::detail
