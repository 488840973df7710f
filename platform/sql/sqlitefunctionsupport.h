// Helpers shared by the files that implement the qv_* SQLite functions: reading arguments as text,
// number or date, and setting results. Not part of the interface.
#pragma once

#include "datestamp.h"

#include <QByteArray>
#include <QString>

#include <sqlite3.h>

#include <optional>

namespace qv::sql::detail {

// The text of an argument (numbers as SQLite writes them); empty for NULL.
inline QString textOf(sqlite3_value* v)
{
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return bytes ? QString::fromUtf8(bytes, sqlite3_value_bytes(v)) : QString();
}

inline bool isNull(sqlite3_value* v)
{
    return sqlite3_value_type(v) == SQLITE_NULL;
}

inline bool isNumber(sqlite3_value* v)
{
    const int t = sqlite3_value_type(v);
    return t == SQLITE_INTEGER || t == SQLITE_FLOAT;
}

inline void resultText(sqlite3_context* ctx, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    sqlite3_result_text(ctx, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

inline void resultError(sqlite3_context* ctx, const QString& message)
{
    const QByteArray utf8 = message.toUtf8();
    sqlite3_result_error(ctx, utf8.constData(), int(utf8.size()));
}

// True for the stored date form 'yyyy-mm-dd hh:mm:ss' (a fraction of seconds may follow).
bool hasStoredDateForm(const char* text, int bytes);
bool hasStoredDateForm(sqlite3_value* v);

enum class DateRead { Null, Date, Invalid };
// Reads a date argument: a text in any accepted form, or a number of days after 1900-01-01.
DateRead readDate(sqlite3_value* v, DateStamp& out, DateStamp::Order order = DateStamp::Order::MonthDayYear);

// The dialect's message for a text that does not convert to a date.
QString dateConversionError();

void registerDateFunctions(sqlite3* db, int& rc);
void registerTextFunctions(sqlite3* db, int& rc);

} // namespace qv::sql::detail
