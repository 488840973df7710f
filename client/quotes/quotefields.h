// What the quotation controllers share: setting a field of a data source's row, and reading columns
// the server keeps (numbers, totals, prices) back into the current row after a save, so that a
// screen shows what was stored rather than what was typed.
#pragma once

#include "quotestexts.h"
#include "variant.h"

#include <QList>
#include <QString>

#include <utility>

namespace qv::datasource {
class ClsRecordset;
}
namespace qv::client {
class MdlDataCenter;
}

namespace qv::quotes {

void setField(datasource::ClsRecordset& ds, const QString& name, const Variant& value, qint32 row = 0);
void setDefault(datasource::ClsRecordset& ds, const QString& name, const Variant& value);
[[nodiscard]] bool present(const Variant& v);
// Shows the text in the information box under the quotes' title.
void inform(QuotesTexts::Id text);

// Reads the select's first row and writes each (field, column) pair's value into ds's current row
// where ds has the field: false when the row could not be read.
bool readBack(client::MdlDataCenter* dc, datasource::ClsRecordset& ds, const QString& select, const QList<std::pair<QString, QString>>& fields);

} // namespace qv::quotes
