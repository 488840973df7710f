// The SQL texts of the reference tables screen and the values it writes into them: the read of a
// table by its kind, the read of the prefixes, the look-ups of the two expense-type lists, and the
// literals of texts, yes/no values and indexes. Every value typed by the user enters as a quoted
// text literal (sqlliteral); an index enters only as a whole number. The table and column names
// come from the data dictionary (SYSTBLENUMINFO), which only schema steps write.
#pragma once

#include "enumtableinfo.h"

#include "variant.h"

#include <QString>

#include <optional>

namespace qv::manager::enumsql {

// The three kinds of an enumeration table.
inline constexpr qint32 kIndexed = 1;  // column 1 an index the database numbers
inline constexpr qint32 kKeyed = 2;    // column 1 a text key the user types
inline constexpr qint32 kPerUser = 3;  // column 1 F_UID; the shared rows have -1
inline constexpr qint32 kSharedUid = -1;

// The tables with writes of their own.
inline const QString kExpenseTypes = QStringLiteral("TUREXPNSTYPE");
inline const QString kIndustries = QStringLiteral("TURINDUSTRY");
// The yes/no column of any table.
inline const QString kPersonalExpense = QStringLiteral("F_PERSONALEXP");

// The number of the first column shown and written: 2 for kinds 1 and 3, 1 for kind 2, 0 for any
// other kind.
[[nodiscard]] qint32 firstShownColumn(qint32 kind);

// The correspondence time frames: shared rows in each language, and users' own.
inline const QString kTimeFrames = QStringLiteral("TPCCRSPDTMFRM");

// The read of a table's rows, lines joined by CR LF; empty for a kind without one. language
// ("English", "Chinese"; empty: all) keeps the time frames to those of that language and those of
// none, so each frame is listed once.
[[nodiscard]] QString queryText(const TEnumTableInfo& table, const QString& language = {});
// The read of the prefix rows.
[[nodiscard]] QString prefixQuery();
// The look-ups of an expense report type's and statistic type's index by name.
[[nodiscard]] QString reportTypeLookup(const QString& name);
[[nodiscard]] QString statisticTypeLookup(const QString& name);
// The lists the two help columns of the expense types choose from, with their list columns.
[[nodiscard]] QString reportTypeList();
[[nodiscard]] QString statisticTypeList();

// Empty, Null, or a value whose text is empty.
[[nodiscard]] bool isMissing(const Variant& value);
// The value's text as a quoted literal.
[[nodiscard]] QString textLiteral(const Variant& value);
// "'0'" for a missing value, "0" or "false" in any case; "'1'" otherwise.
[[nodiscard]] QString booleanLiteral(const Variant& value);
// Whether the value is shown ticked: as booleanLiteral, without the quotes.
[[nodiscard]] bool isTicked(const Variant& value);
// The whole number a value holds; none when missing or not a whole number.
[[nodiscard]] std::optional<qint64> indexOf(const Variant& value);

// The checks of the save, in the language of text 0.
enum class Check {
    SomeFieldNull,
    IndustryNameOnAdd,
    IndustryNameOnChange,
    ExpenseType,
    ReportType,
    StatisticType,
};
[[nodiscard]] QString checkMessage(Check check, bool chinese);
// A report or statistic type name that its list does not hold.
[[nodiscard]] QString unknownTypeMessage(bool report, const QString& name, bool chinese);

} // namespace qv::manager::enumsql
