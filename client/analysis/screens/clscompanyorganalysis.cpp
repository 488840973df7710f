/*
 * Supplies the organisation chart with its users by listening to its own data source. Opening
 * prepares the field definitions once and then starts the source; DataSourceInitUser() runs the
 * fixed select and hands the result over. Closing resets State, which makes the next opening
 * prepare again.
 */
#include "clscompanyorganalysis.h"

#include "analysistexts.h"

#include "errorreporter.h"
#include "frmshowerr.h"
#include "frmshowinfor.h"
#include "mdldatacenter.h"
#include "popupservices.h"

#include <exception>

namespace qv::analysis {

// Both an empty and a Null surname are tested, since a comparison with '' is not true for Null in
// SQL.
const QString ClsCompanyOrgAnalysis::kSelect = QStringLiteral(
    "select F_UID,F_UJOBTITLE,F_OFFICETEL,F_LEADERID,LEADER_SURNAME,LEADER_GIVENNAME ,( case when F_USURNAME = '' then  "
    "F_ULOGINNAME  when  F_USURNAME is null then F_ULOGINNAME Else F_USURNAME end ) as F_USURNAME,F_UGIVENNAME  from "
    "VW_USER WHERE F_ISACTIVE=1");

ClsCompanyOrgAnalysis::ClsCompanyOrgAnalysis()
{
    CompanyOrganizationAnalysis.addListener(this);
}

ClsCompanyOrgAnalysis::~ClsCompanyOrgAnalysis()
{
    // m_rows is declared after the data source and so destroyed before it; once the listener is
    // removed, no late call can reach it.
    CompanyOrganizationAnalysis.removeListener(this);
}

qint16 ClsCompanyOrgAnalysis::MyOpenRecordset()
{
    if (State == 0) {
        State = 1;
        if (CompanyOrganizationAnalysis.ReadFieldsInformation(popups::viewFields(),
                                                              QStringLiteral("CompanyOrganizationAnalysis")))
            return -1;
        CompanyOrganizationAnalysis.UserOpenMode = datasource::Enum_UserMode::U_User;
    }
    (void)CompanyOrganizationAnalysis.InitDataSource();
    return 0;
}

void ClsCompanyOrgAnalysis::MyCloseRecordset()
{
    (void)CompanyOrganizationAnalysis.CloseDataSource();
    m_rows.close();
    State = 0;
}

void ClsCompanyOrgAnalysis::DataSourceInitUser(const QString& OutCondition, const QString& OutOrderBy)
{
    (void)OutCondition;
    (void)OutOrderBy;
    // Closed first, so that no rows of an earlier load remain when there is no session or the read
    // fails.
    m_rows.close();
    if (!m_dc)
        return;
    try {
        if (m_dc->DCenterOpenRecordsetByString(m_rows, kSelect) != 0) {
            // The server's answer is shown, so that an empty chart is never mistaken for a company
            // without users.
            m_dc->ShowDCenterError(AnalysisTexts::text(AnalysisTexts::Error));
            return;
        }
        CompanyOrganizationAnalysis.SFRecordset = m_rows;
    } catch (const std::exception& e) {
        qint32 number = 0;
        QString description = QString::fromLocal8Bit(e.what());
        dialogs::ErrorReporter::instance().ShowErrMessage(AnalysisTexts::text(AnalysisTexts::Error), number, description);
    }
}

} // namespace qv::analysis
