// The merge placeholders of e-mail and fax templates: the local tables ReplaceObject and
// ReplaceField name, per merge object, each placeholder text and the fields whose values of the
// current row replace it.
#pragma once

#include "variant.h"

#include <QString>

#include <functional>

namespace qv::db {
class Database;
}
namespace qv::datasource {
class ClsRecordset;
}

namespace qv::emailfax {

// Reports a failure: its source, number and description.
using MergeReport = std::function<void(const QString& source, qint32 number, const QString& description)>;

// The display value of a field value: "" for Empty and Null, the value's own text without a
// format, otherwise the value by the client's display picture (weeks begin on Sunday, week 1 holds
// 1 January).
[[nodiscard]] QString FormatFieldValue(const Variant& Value, const Variant& Format);

// Replaces in Text every placeholder of the merge object ObjectName with the values of Source's
// current row, in the order the placeholder rows come; case counts. No rows in Source, or an object
// without a row, leave Text unchanged. A failure (a table that cannot be read, a field Source does
// not have) is reported once and ends the replacement, Text keeping what was replaced before.
void ReplaceMergeFields(QString& Text, db::Database& Connection, datasource::ClsRecordset& Source,
                        const QString& ObjectName, const MergeReport& report);

} // namespace qv::emailfax
