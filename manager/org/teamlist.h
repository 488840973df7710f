// The team list of the teams screen: the fields of its data source (rsSaleDM), the team query, the
// save of one team row straight into TBLTEAM through the data session, and the delete guard. Each
// is built from plain values and the data source, so the screen and the tests share one definition.
//
// A new team takes one more than the largest F_TEAMID of the table; the read of that largest id and
// the insert run in one transaction of the data session, so two administrators adding teams at the
// same time never take one id (the second waits, or its insert is refused and reported).
#pragma once

#include "datasourceenums.h"

#include <QString>

#include <functional>

namespace qv::datasource {
class ClsRecordset;
}

namespace qv::manager {
class DataPort;
}

namespace qv::manager::org {

// Module authority of user management: changing teams and their members.
inline constexpr qint32 kUserManage = 0x1000000;

// The data session's "is this record referenced?": 0 when nothing refers to it, anything else
// (referenced, or the check failed) refuses the deletion.
using ReferenceCheck = std::function<qint32(const QString& table, const QString& recordId)>;

// The five fields in their order; F_TEAMHEADID editable only with user management, the head's name
// never (the query computes it).
void DefineTeamFields(datasource::ClsRecordset& rs, bool manage);

// The team query: four lines joined by CR LF, in the order given or by name.
[[nodiscard]] QString QueryDMRSText(const QString& orderBy);

// The save of the pending team row (0 saved or nothing to save, 1 an error was shown and the row
// stays pending, 2 the team was inserted but its id could not be written into the row). A new
// team's id goes into newTeamId.
[[nodiscard]] qint32 TransactDMRecord(datasource::ClsRecordset& rs, DataPort& data, qint32& newTeamId);

// The delete guard after the question was answered OK: team 1 is refused (5200), a row never saved
// goes without asking the server, a referenced team (or a failed check) is refused (6001). True
// when the deletion is refused; refusals are shown.
[[nodiscard]] bool TeamDeleteRefused(datasource::ClsRecordset& rs, const ReferenceCheck& referenced);

} // namespace qv::manager::org
