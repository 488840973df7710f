/*
 * Passes the rules' queries, clock reads, data-center errors and user number straight to the
 * session, and their message boxes to the program-wide reporter. It caches nothing, so each call
 * sees the session as it is at that moment.
 */
#include "sessionrulesport.h"

#include "errorreporter.h"
#include "frmshowerr.h"
#include "frmshowinfor.h"
#include "mdldatacenter.h"

namespace qv::activities {

qint16 SessionRulesPort::DCenterOpenRecordsetByString(Recordset& rs, const QString& Text)
{
    return m_session.DCenterOpenRecordsetByString(rs, Text);
}

Variant SessionRulesPort::GetSysDateTime()
{
    return m_session.GetSysDateTime();
}

void SessionRulesPort::ShowDCenterError(const QString& Name, const ErrorInfo& local)
{
    m_session.ShowDCenterError(Name, local);
}

void SessionRulesPort::ShowErrMessage(const QString& Title, qint32 Number, const QString& Description)
{
    // The reporter is given a local copy, so the caller's Description stays unchanged whatever
    // happens to the text.
    QString text = Description;
    dialogs::ErrorReporter::instance().ShowErrMessage(Title, Number, text);
}

qint32 SessionRulesPort::UserID() const
{
    return m_session.UserID;
}

} // namespace qv::activities
