// LoginThrottle: the count of failed password checks, so that guessing gains nothing from new
// connections. A data server keeps the counts in its database (SYSTBLLOGINFAIL, the store given to
// each call), so that every server of one database spends one budget and a restart forgets nothing;
// without a store (tests of the rule itself) they live in this object's memory. Failures are counted per account (the login name, whatever its letter case)
// and per peer (a network address, or a local user id). After a few free failures each further one
// makes that account and that peer wait, twice as long each time up to a ceiling, before their next
// check; an account that keeps failing is locked until an administrator unlocks it. A success clears
// the account's count; a peer's count fades once it has been quiet for a while.
//
// Password checks themselves cost a burst of memory and CPU, so only a few run at once (CheckSlot);
// they run outside the data server's access token, which a wrong password therefore never holds.
#pragma once

#include "errorinfo.h"
#include "result.h"

#include <QElapsedTimer>
#include <QString>

#include <map>
#include <memory>
#include <mutex>

namespace qv::db {
class Database;
}

namespace qv::datahost {

class CallGate;

class LoginThrottle {
public:
    struct Policy {
        int accountFreeFailures = 3; // the login dialog's three tries
        int peerFreeFailures = 10;   // several people behind one address
        int baseDelayMs = 1000;      // the first wait; it doubles with each further failure
        int maxDelayMs = 60000;
        int lockAfter = 10;          // consecutive failures that lock an account
        int peerForgetMs = 15 * 60 * 1000;
        int maxEntries = 4096;       // bounded memory, whatever names are tried
        int concurrentChecks = 4;
        int checkWaitMs = 10000;     // how long a check waits for its turn before the server is busy
    };

    // Failed: the store could not be read (the reason in error); the check must not go on.
    enum class Verdict { Allowed, Delayed, Locked, Failed };
    struct Decision {
        Verdict verdict = Verdict::Allowed;
        qint64 waitMs = 0; // Delayed: how long still
        ErrorInfo error;
    };

    // The data server's one throttle.
    static LoginThrottle& instance();

    LoginThrottle();
    explicit LoginThrottle(Policy policy);
    void setPolicy(const Policy& policy);
    [[nodiscard]] Policy policy() const;

    // Before a password check. store: the server's database (null: this object's memory).
    [[nodiscard]] Decision check(const QString& account, const QString& peer, db::Database* store = nullptr);
    // After a wrong password; a store that cannot be written answers its error.
    Status failed(const QString& account, const QString& peer, db::Database* store = nullptr);
    Status succeeded(const QString& account, db::Database* store = nullptr);
    // An administrator's unlock: the account's count and lock go; true when there was either.
    Result<bool> unlock(const QString& account, db::Database* store = nullptr);
    // An administrator's lifting of a peer's wait: its count goes; true when there was one.
    Result<bool> unlockPeer(const QString& peer, db::Database* store = nullptr);
    [[nodiscard]] bool isLocked(const QString& account, db::Database* store = nullptr) const;
    // Forgets everything (tests).
    void clear();

    // Holds one of the few places for a password check; ok() is false when none came free in time.
    // Places are given in the order they were asked for, so a check waits only for those before it.
    class CheckSlot {
    public:
        explicit CheckSlot(LoginThrottle& throttle);
        ~CheckSlot();
        CheckSlot(const CheckSlot&) = delete;
        CheckSlot& operator=(const CheckSlot&) = delete;
        [[nodiscard]] bool ok() const { return m_held; }

    private:
        std::shared_ptr<CallGate> m_gate; // the one it waited at (a new policy makes a new one)
        bool m_held = false;
    };

private:
    struct Entry {
        int failures = 0;
        bool locked = false;
        qint64 notBeforeMs = 0;
        qint64 lastFailureMs = 0;
    };
    [[nodiscard]] qint64 now() const { return m_clock.elapsed(); }
    [[nodiscard]] qint64 delayAfter(int failures, int free) const;
    void record(std::map<QString, Entry>& entries, const QString& key, int free, bool mayLock);
    // The same rule on the store's rows.
    [[nodiscard]] Status recordStored(db::Database& store, const QString& kind, const QString& key, int free,
                                      bool mayLock, const Policy& policy) const;
    void trim(std::map<QString, Entry>& entries);

    mutable std::mutex m_mutex;
    Policy m_policy;
    std::shared_ptr<CallGate> m_checks;
    QElapsedTimer m_clock;
    std::map<QString, Entry> m_accounts;
    std::map<QString, Entry> m_peers;
};

} // namespace qv::datahost
