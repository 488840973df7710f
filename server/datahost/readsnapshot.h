// ReadSnapshot: one read transaction around the selects of one call, so that they all see the same
// committed rows; a row another session writes between them cannot make one disagree with another.
// Inside a transaction already open on the connection (the client's) the selects share that one
// and nothing is begun. The transaction is deferred (on PostgreSQL, repeatable read): it takes no
// write lock, and it ends (nothing to keep) when the guard goes.
#pragma once

#include "result.h"

namespace qv::db {
class Database;
}

namespace qv::datahost {

class ReadSnapshot {
public:
    explicit ReadSnapshot(db::Database& connection);
    ~ReadSnapshot();
    ReadSnapshot(const ReadSnapshot&) = delete;
    ReadSnapshot& operator=(const ReadSnapshot&) = delete;

    // Why the read transaction could not begin; success otherwise.
    [[nodiscard]] const Status& status() const { return m_status; }

private:
    db::Database& m_connection;
    Status m_status;
    bool m_open = false;
};

} // namespace qv::datahost
