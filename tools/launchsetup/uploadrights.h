// What the upload checks of a logged call before it replays it on the other server.
//
// maySessionCreate: "may this session create a record of this table", asked of every replayed
// insert. It reads the record types kept in the table (SYSTBLRECTYPE) and asks the session's user's
// record authorities, as the server loaded them at login (MyInfo.PermissionOn), for the create
// operation in each range of the type: allowed when some range enables it, refused when ranges
// answer and none enables it. A table of no record type is left to the server's table rights.
// It stands in for the data server's own create-right check of inserts; once the server's insert
// checks that, this function is to call that one check instead.
//
// localUserNamed: the user a logged call names by id, if any. Ids are the numbering of the server
// where the log was made and name nobody, or somebody else, on the other server, and the log keeps
// no mapping between the two; the rows the server stamps itself (creator, owner, last changer) are
// the uploading user's anyway. So a call that names a user (sharing, hand-over, a user column in
// its lists or condition) is not replayed.
#pragma once

#include "result.h"
#include "tlogfile.h"

#include <QHash>
#include <QString>

namespace qv::proxy {
class DataCenter;
}

namespace qv::launchsetup {

class UploadCreateRights {
public:
    explicit UploadCreateRights(proxy::DataCenter& session) : m_session(session) {}
    [[nodiscard]] Result<bool> maySessionCreate(const QString& table);

private:
    proxy::DataCenter& m_session;
    QHash<QString, bool> m_known; // by upper-case table name, for the upload's length
};

// The column or argument through which call names a user, or an empty text when it names none.
[[nodiscard]] QString localUserNamed(const observa::TLogFile::LoggedCall& call);

} // namespace qv::launchsetup
