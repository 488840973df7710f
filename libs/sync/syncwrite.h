// The database side of one item's writes in a run: in a transaction of their own, or the caller's
// when one is open. A transaction cut by a lost connection (the data server restarted and the
// session taken up again, the server having rolled the transaction back) is rolled back here too
// and its writes go once more, so a run cut by a restart goes on and applies each item's write once.
// The writes stand in the caller, in the order they are made:
//
//     ItemTransaction transaction(server);
//     while (transaction.next())
//         transaction.end(write the account() && write the record());
//     if (!transaction.committed()) ...
#pragma once

namespace qv::proxy {
class DataCenter;
}

namespace qv::sync {

// Whether the session's last failure was its transaction cut by a lost connection.
[[nodiscard]] bool TransactionCut(proxy::DataCenter& server);

class ItemTransaction {
public:
    explicit ItemTransaction(proxy::DataCenter& server);
    ItemTransaction(const ItemTransaction&) = delete;
    ItemTransaction& operator=(const ItemTransaction&) = delete;

    // Begins the next round of the writes: the first, and one more after a cut. False once they
    // are committed, failed, or the transaction cannot begin.
    [[nodiscard]] bool next();
    // Ends the round whose writes answered ok: commits its own transaction (the caller's stays
    // open), else rolls it back.
    void end(bool ok);
    // True when the writes answered true and their transaction committed (or is the caller's).
    [[nodiscard]] bool committed() const { return m_committed; }

private:
    proxy::DataCenter& m_server;
    bool m_callers;
    int m_round = 0;
    bool m_finished = false;
    bool m_committed = false;
};

} // namespace qv::sync
