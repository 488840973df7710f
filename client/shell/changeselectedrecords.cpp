// The data source and the grid report their own refusals; an error of the run itself (a pair that
// names no field) goes to the client's error box.
#include "changeselectedrecords.h"

#include "mdlprocessform.h"

#include "clsrecordset.h"
#include "errorinfo.h"
#include "errorreporter.h"
#include "frmshowerr.h"
#include "frmshowinfor.h"
#include "grid.h"
#include "stringtable.h"
#include "updateslock.h"

namespace qv::shell {

namespace {

constexpr quint32 kObjectNotSet = 91;

enum class Outcome { Done, Stopped, Failed };

// Writes the pairs into the current row and saves it through the grid.
Outcome changeRow(qv::grid::Grid& grid, datasource::ClsRecordset& rs, qv::ErrorInfo& error)
{
    for (const auto& pair : grid.GridChangenSelectedFields().NewEnum()) {
        const datasource::ClsFields* field = rs.Item(pair->FieldName); // reports a missing field
        if (field == nullptr) {
            error =
                qv::ErrorInfo::make(kObjectNotSet, QStringLiteral("Object variable or With block variable not set"));
            return Outcome::Failed;
        }
        const qv::Variant value = field->FieldType == datasource::Enum_FieldType::F_Boolean
            ? qv::Variant::fromLong(pair->Value == QLatin1String("True") ? 1 : 0)
            : qv::Variant::fromString(pair->Value);
        if (rs.Modify(pair->FieldName, value))
            return Outcome::Stopped;
    }
    return grid.Save() ? Outcome::Stopped : Outcome::Done;
}

} // namespace

void ChangeSelectedRecords(qv::grid::Grid& grid)
{
    qv::ui::UpdatesLock lock(qv::screens::MdlProcessForm::mainWindow());
    datasource::ClsRecordset* rs = grid.GridRecordset();
    qv::ErrorInfo error;
    Outcome outcome = Outcome::Done;
    if (rs == nullptr) {
        error = qv::ErrorInfo::make(kObjectNotSet, QStringLiteral("Object variable or With block variable not set"));
        outcome = Outcome::Failed;
    } else {
        QList<qint32> rows;
        const qint32 count = rs->Rows();
        for (qint32 row = 1; row <= count; ++row)
            if (rs->GetSelectRow(row))
                rows.append(row);
        for (qint32 row : rows) {
            rs->setAbsolutePosition(row);
            // A move that was refused (or whose earlier row could not be saved) must not change
            // the row the user is on instead.
            if (rs->AbsolutePosition() != row) {
                outcome = Outcome::Stopped;
                break;
            }
            outcome = changeRow(grid, *rs, error);
            if (outcome != Outcome::Done) {
                (void)rs->UndoRecord();
                break;
            }
        }
        if (outcome != Outcome::Failed)
            (void)rs->RefreshDataSource();
    }
    if (outcome == Outcome::Failed) {
        lock.unlock();
        qint32 number = qint32(error.number);
        QString description = error.description;
        dialogs::ErrorReporter::instance().ShowErrMessage(
            qv::text::StringTable::load(QStringLiteral("Shell")).text(100), number, description);
    }
}

} // namespace qv::shell
