// ClsCompanyOrgAnalysis: the rows of the company organisation chart, one instance from start-up to
// shut-down. The active users with their job title, office telephone and leader, read from the
// users view by a fixed select (no saved query, sort or filter applies); a user without a surname
// goes by his login name. The field definitions are read at the first opening after each closing.
#pragma once

#include "clsrecordset.h"
#include "clsrecordsetlistener.h"
#include "recordset.h"

#include <QString>

namespace qv::client {
class MdlDataCenter;
}

namespace qv::analysis {

class ClsCompanyOrgAnalysis : public datasource::ClsRecordsetListener {
public:
    // The select sent to the data server, as it stands.
    static const QString kSelect;

    ClsCompanyOrgAnalysis();
    ~ClsCompanyOrgAnalysis() override;
    ClsCompanyOrgAnalysis(const ClsCompanyOrgAnalysis&) = delete;
    ClsCompanyOrgAnalysis& operator=(const ClsCompanyOrgAnalysis&) = delete;

    // The session that reads (not owned); none: the rows stay empty.
    void setDataCenter(client::MdlDataCenter* dc) { m_dc = dc; }

    // 0 while not prepared; 1 from the first opening on, even when the definitions failed.
    qint32 State = 0;
    datasource::ClsRecordset CompanyOrganizationAnalysis;

    // Prepares the data source on first use and loads its rows: 0, or -1 when the field
    // definitions could not be read.
    [[nodiscard]] qint16 MyOpenRecordset();
    // Closes the data source; the next opening reads the definitions again.
    void MyCloseRecordset();

    void DataSourceInitUser(const QString& OutCondition, const QString& OutOrderBy) override;

private:
    client::MdlDataCenter* m_dc = nullptr;
    Recordset m_rows;
};

} // namespace qv::analysis
