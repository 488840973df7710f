/*
 * Writes values into a record set's fields by name and, after a save, copies stored columns back
 * over the typed ones. A name the record set lacks is skipped without an error, so a misspelt one
 * goes unnoticed.
 */
#include "quotefields.h"

#include "clsfields.h"
#include "clsrecordset.h"
#include "mdldatacenter.h"
#include "messageboxport.h"
#include "proxy/datacenter.h"
#include "recordcontroller.h"

namespace qv::quotes {

using datasource::ClsFields;
using datasource::ClsRecordset;
using records::RecordController;

void setField(ClsRecordset& ds, const QString& name, const Variant& value, qint32 row)
{
    if (ClsFields* f = RecordController::fieldOf(ds, name))
        (void)f->SetValue(value, row);
}

void setDefault(ClsRecordset& ds, const QString& name, const Variant& value)
{
    if (ClsFields* f = RecordController::fieldOf(ds, name))
        f->DefaultValue = value;
}

// A string of blanks counts as present, since only its length is tested.
bool present(const Variant& v)
{
    return !v.isMissing() && !(v.isString() && v.stringRef().isEmpty());
}

void inform(QuotesTexts::Id text)
{
    (void)ui::messageBoxPort()->showStyle(QuotesTexts::text(text), 64, QuotesTexts::text(QuotesTexts::Title));
}

bool readBack(client::MdlDataCenter* dc, ClsRecordset& ds, const QString& select, const QList<std::pair<QString, QString>>& fields)
{
    if (!dc)
        return false;
    Recordset row;
    // A failed open, a row set left closed and an empty result end alike: false, with ds
    // untouched.
    if (dc->DataCenter().OpenRecordsetByString(row, select) < 0 || !row.isOpen() || row.recordCount() == 0) {
        row.close();
        return false;
    }
    (void)row.moveFirst();
    for (const auto& [field, column] : fields) {
        ClsFields* f = RecordController::fieldOf(ds, field);
        if (!f)
            continue;
        // As a fetch would read it (a date cut to the field's date type).
        Variant value = row.value(column);
        // A true result from FormatValue skips the write for this field alone; the loop goes on
        // and readBack still returns true.
        if (!ds.FormatValue(f->Name, value, 0))
            (void)f->SetValue(value, 0);
    }
    row.close();
    return true;
}

} // namespace qv::quotes
