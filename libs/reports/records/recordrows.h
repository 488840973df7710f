// The steps every record loader shares: reading a cell as report text, the amount and sign rules, and
// the three ways of walking a recordset (grouped, current-row, rewinding) into a record list.
#pragma once

#include "clsgetrecord.h"

#include "recordset.h"
#include "variant.h"

#include <QList>
#include <QString>
#include <QStringView>
#include <QVarLengthArray>

#include <functional>
#include <memory>
#include <optional>

namespace qv::reports::detail {

using RecordList = QList<std::shared_ptr<clsGetRecord>>;
using RowFiller = std::function<void(const Recordset&, clsGetRecord&)>;

// An item number and the column whose plain text it takes.
struct PlainItem {
    int item;
    QStringView column;
};

// The current row's cell; none when the column is missing, there is no current row or rs is closed.
[[nodiscard]] std::optional<Variant> cell(const Recordset& rs, QStringView column);
// The same by column index (-1 reads as a missing column).
[[nodiscard]] std::optional<Variant> cellAt(const Recordset& rs, int column);
// A value as report text in the user's locale; "" for Empty and Null.
[[nodiscard]] QString valueText(const Variant& value);
// The column's value as report text; "" when Null or missing.
[[nodiscard]] QString plainText(const Recordset& rs, QStringView column);
// A name in the user's language: the chinese column's text for a Chinese user where the row has
// one, else the english column's (a reference row with no Chinese name stands in English).
[[nodiscard]] QString languageText(const Recordset& rs, QStringView english, QStringView chinese);
// True for Empty, Null and any value that reads as the number 0.
[[nodiscard]] bool isZeroOrNull(const Variant& value);
// The column's text, or "" when it is 0, Null or missing.
[[nodiscard]] QString amountText(const Recordset& rs, QStringView column);
// The sign column's text when the amount column is neither 0 nor Null, else "".
[[nodiscard]] QString signText(const Recordset& rs, QStringView amountColumn, QStringView signColumn);
// Sets the items of record from the plain columns.
void setPlainItems(clsGetRecord& record, const Recordset& rs, std::initializer_list<PlainItem> items);
void setItem(clsGetRecord& record, int number, const QString& text);

// Plain items whose columns are looked up once, for a loader that reads many rows of one recordset:
// finding a column by name scans the fields, which per row and item adds up on a long report.
class PlainColumns {
public:
    PlainColumns(const Recordset& rs, std::initializer_list<PlainItem> items);
    // Sets the items of record from the current row of rs, the recordset the columns were looked up in;
    // the same texts as setPlainItems.
    void set(clsGetRecord& record, const Recordset& rs) const;

private:
    struct Entry {
        int item;
        int column;
    };
    QVarLengthArray<Entry, 16> m_entries;
};

// An item's text read back as a number in the user's locale; none for "" or a text that is no number.
[[nodiscard]] std::optional<double> itemNumber(const QString& text);
// A computed number as report text (15 significant digits, the locale's decimal mark).
[[nodiscard]] QString numberText(double value);

// Puts the cursor on row offset + 1 (0-based offset) of the whole recordset, or at its end when the
// offset reaches past the last row, in one step whatever the cursor's place before.
void positionAtOffset(Recordset& rs, qint32 offset);
// The grouped walk: up to rowCount rows from offset + 1. A closed recordset gives rowCount records with
// every item empty, so a window that reads the group's count of records finds them.
void loadGrouped(Recordset& rs, qint32 rowCount, qint32 offset, RecordList& list, const RowFiller& fill);
// From the current row to the end; rows for which accept answers false give no record.
void loadCurrentRow(Recordset& rs, RecordList& list, const RowFiller& fill,
                    const std::function<bool(const Recordset&)>& accept = {});
// From the first row (a recordset at its end is not moved) to the end.
void loadRewinding(Recordset& rs, RecordList& list, const RowFiller& fill);

} // namespace qv::reports::detail
