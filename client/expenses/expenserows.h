// What the report, item and night controllers do alike to their rows: their messages, an account
// changed makes the opportunity unknown, and a total kept by the database is read back into the
// record above.
#pragma once

#include "variant.h"

#include <QString>
#include <QStringList>

namespace qv::datasource {
class ClsRecordset;
}

namespace qv::expenses {

// Shows the expense text messageText in the information window under the text titleText.
void inform(int titleText, int messageText);

// Whether fieldName is name (case not counted).
[[nodiscard]] bool isField(const QString& fieldName, const char* name);

// Sets the field of that name in row of ds (0: the current one) when ds has it.
void setField(datasource::ClsRecordset& ds, const QString& name, const Variant& value, qint32 row = 0);

// When fieldName is the account (F_ACCID or ACC_SNAME, case not counted), clears the opportunity of
// ds's current row (it belongs to an account) and answers true.
bool forgetOpportunityOnAccount(datasource::ClsRecordset& ds, const QString& fieldName);

// Saves the pending change of rows, then that of host, and copies the totals of host's current
// record (keyed keyField, read by listId) from the database into it: false when done or when host
// has no record, true when a save, the read or finding the record failed (text 367 under 366 for a
// record not found). A failure rolls back what is open and reads host's rows again; an exception is
// shown under source.
bool refreshTotals(datasource::ClsRecordset& rows, datasource::ClsRecordset* host, qint32 listId,
                   const QString& keyField, const QStringList& totals, const QString& source);

} // namespace qv::expenses
