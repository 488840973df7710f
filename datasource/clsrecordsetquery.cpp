// Query by form. NewQuery and RefineQuery put the data source in query status, where the bound
// controls write criteria (each field's QueryValue) instead of values; the criteria in force before
// are saved so that CancelQuery can put them back. ExecuteQuery checks the criteria, reads the rows
// again under them and only then forgets the saved ones, so a query that did not run can still be
// corrected or cancelled.
#include "clsrecordset.h"

#include "clsrecordsetdispatch.h"
#include "datasourcetexts.h"

namespace qv::datasource {

bool ClsRecordset::beginQuery(bool emptyCriteria)
{
    if (LeaveRecord() != Enum_EditRecord::E_Succeed)
        return false;
    m_savedQueryValues.assign(size_t(Count()) + 1, QString());
    m_hasSavedQueryValues = true;
    for (qint32 position = 1; position <= Count(); ++position) {
        ClsFields* field = fieldAt(position);
        m_savedQueryValues[size_t(position)] = field->QueryValue;
        if (emptyCriteria)
            field->QueryValue.clear();
    }
    SetEditStatus(Enum_EditStatus::E_Query);
    m_currentRow = 1;
    return true;
}

bool ClsRecordset::NewQuery()
{
    bool cancel = false;
    raise([&cancel](ClsRecordsetListener& l) { l.NewQueryBefore(cancel); });
    if (cancel || !beginQuery(true))
        return false;
    raise([](ClsRecordsetListener& l) { l.SysNewQueryAfter(); });
    raise([](ClsRecordsetListener& l) { l.NewQueryAfter(); });
    raise([](ClsRecordsetListener& l) { l.RecordPointerChange(); });
    return false;
}

bool ClsRecordset::RefineQuery()
{
    bool cancel = false;
    raise([&cancel](ClsRecordsetListener& l) { l.RefineQueryBefore(cancel); });
    if (cancel || !beginQuery(false))
        return false;
    raise([](ClsRecordsetListener& l) { l.SysRefineQueryAfter(); });
    raise([](ClsRecordsetListener& l) { l.RefineQueryAfter(); });
    raise([](ClsRecordsetListener& l) { l.RecordPointerChange(); });
    return false;
}

bool ClsRecordset::ExecuteQuery()
{
    bool cancel = false;
    raise([&cancel](ClsRecordsetListener& l) { l.ExecuteQueryBefore(cancel); });
    if (cancel)
        return false;
    QString condition;
    if (GetCondition(condition))
        return true;
    (void)RefreshDataSource();
    raise([](ClsRecordsetListener& l) { l.SysExecuteQueryAfter(); });
    raise([](ClsRecordsetListener& l) { l.ExecuteQueryAfter(); });
    raise([](ClsRecordsetListener& l) { l.RecordPointerChange(); });
    // The saved criteria go only when the query really ran (the refresh left query status).
    if (m_editStatus != Enum_EditStatus::E_Query) {
        m_savedQueryValues.clear();
        m_hasSavedQueryValues = false;
    }
    return false;
}

bool ClsRecordset::CancelQuery()
{
    if (m_editStatus != Enum_EditStatus::E_Query)
        return false;
    bool cancel = false;
    raise([&cancel](ClsRecordsetListener& l) { l.CancelQueryBefore(cancel); });
    if (cancel)
        return false;
    for (qint32 position = 1; position <= Count(); ++position) {
        if (!m_hasSavedQueryValues || size_t(position) >= m_savedQueryValues.size()) {
            report(dsText(101), qv::ErrorInfo::make(qv::err::SubscriptOutOfRange));
            return true;
        }
        fieldAt(position)->QueryValue = m_savedQueryValues[size_t(position)];
    }
    m_savedQueryValues.clear();
    m_hasSavedQueryValues = false;
    SetEditStatus(Enum_EditStatus::E_Default);
    raise([](ClsRecordsetListener& l) { l.SysCancelQueryAfter(); });
    raise([](ClsRecordsetListener& l) { l.CancelQueryAfter(); });
    raise([](ClsRecordsetListener& l) { l.RecordPointerChange(); });
    return false;
}

bool ClsRecordset::ClearQuery()
{
    (void)CancelQuery();
    for (qint32 position = 1; position <= Count(); ++position)
        fieldAt(position)->QueryValue.clear();
    return false;
}

} // namespace qv::datasource
