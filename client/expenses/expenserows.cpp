/*
 * Small helpers that row controllers share for messages, field access and totals. The field
 * helpers look a field up by name and pass over one the data source does not have. refreshTotals
 * saves the lower rows, then the host, and then copies the database's totals into the host's
 * current record through setField.
 */
#include "expenserows.h"

#include "expensestexts.h"

#include "errorreporter.h"
#include "mdldatacenter.h"
#include "proxy/datacenter.h"
#include "recordcontroller.h"
#include "sqlliteral.h"

#include <exception>

namespace qv::expenses {

using datasource::ClsFields;
using datasource::ClsRecordset;
using datasource::Enum_EditRecord;
using records::RecordController;

void inform(int titleText, int messageText)
{
    qint32 number = 0;
    QString description = ExpensesTexts::text(messageText);
    dialogs::ErrorReporter::instance().ShowErrMessage(ExpensesTexts::text(titleText), number, description);
}

bool isField(const QString& fieldName, const char* name)
{
    return fieldName.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

void setField(ClsRecordset& ds, const QString& name, const Variant& value, qint32 row)
{
    if (ClsFields* f = RecordController::fieldOf(ds, name))
        (void)f->SetValue(value, row);
}

bool forgetOpportunityOnAccount(ClsRecordset& ds, const QString& fieldName)
{
    if (!isField(fieldName, "F_ACCID") && !isField(fieldName, "ACC_SNAME"))
        return false;
    // The key and the shown name are cleared together, so no name is left without its key.
    for (const char* name : {"F_OPPID", "OPP_NAME"})
        setField(ds, QLatin1String(name), Variant::null());
    return true;
}

bool refreshTotals(ClsRecordset& rows, ClsRecordset* host, qint32 listId, const QString& keyField,
                   const QStringList& totals, const QString& source)
{
    client::MdlDataCenter* dc = records::recordServices().dataCenter;
    // Leaves before any save, so with a host that has no rows a pending change in rows stays
    // pending.
    if (!host || !dc || RecordController::isQueryOrNothing(*host) || host->Rows() == 0)
        return false;
    try {
        // The order matters: rows go first so that the totals read below include them, and the
        // host is not saved at all when rows fail.
        if (rows.UpdateRecord() == Enum_EditRecord::E_Succeed && host->UpdateRecord() == Enum_EditRecord::E_Succeed) {
            Recordset read;
            const QString key = RecordController::valueOf(*host, keyField).displayText();
            // A failed read was shown by the read itself.
            if (dc->DCenterOpenRecordsetByID(read, listId, keyField + u'=' + sqlliteral::quoteText(key)) == 0) {
                if (read.isOpen() && read.recordCount() > 0) {
                    (void)read.moveFirst();
                    for (const QString& name : totals)
                        setField(*host, name, read.value(name));
                    // The one exit after a successful copy. A failed save, a failed read, an empty
                    // result and an exception all fall through to the recovery below.
                    return false;
                }
                inform(ExpensesTexts::RefreshTotal, ExpensesTexts::NoRecordFound);
            }
        }
    } catch (const std::exception& e) {
        RecordController::reportException(source, e);
    }
    // A failure may come with no transaction open, so the rollback is asked for only inside one.
    if (dc->DataCenter().InTransaction())
        (void)dc->DataCenter().RollbackTrans();
    (void)host->RefreshDataSource();
    return true;
}

} // namespace qv::expenses
