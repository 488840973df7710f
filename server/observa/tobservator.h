// TObservator: the one session-state object of the data server's process. It holds what all the
// server's sessions share: the installation settings, the connection entry being run, the
// operation log, its own database connection, the users with their rights and online counts, and
// the data dictionary. Sessions reach it through ObservatorProxy, call Initialize (which loads it
// the first time) and Login; the logout that brings the count of logged-in connections to 0
// unloads it, and the next Initialize loads everything afresh. Once it has been loaded, a Login
// loads it again too, since another session's last logout may have unloaded it between a session's
// Initialize and its Login.
//
// Every operation takes the object's lock, so sessions on several threads never overlap in it.
// Objects it hands out (users, dictionary entries, settings, log) are shared references to the
// very objects it holds; they stay valid for a holder after an unload.
#pragma once

#include "datadictionary.h"
#include "namedmutex.h"
#include "observadatabase.h"
#include "result.h"
#include "tdbuser.h"
#include "tlogfile.h"
#include "userlist.h"

#include <QMutex>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace qv::config {
class TConnInfo;
class TGlobalSettings;
} // namespace qv::config
namespace qv::db {
class Database;
}

namespace qv::observa {

class TObservator {
public:
    // What a load takes from the outside world. The defaults read the registry store of this
    // installation and open the entry's SQLite file; tests and the data server may replace them.
    struct Environment {
        std::function<std::shared_ptr<config::TGlobalSettings>()> makeSettings;
        std::function<std::shared_ptr<config::TConnInfo>()> makeConnInfo;
        std::function<Result<std::unique_ptr<ObservaDatabase>>(const config::TConnInfo&)> openDatabase;
        // The connection that listens for other servers' changes (see RefreshIfChanged); empty, or a
        // failure with db::err::NotSupported: the database tells nobody, and the number is read.
        std::function<Result<std::unique_ptr<ObservaDatabase>>(const config::TConnInfo&)> openListener;
    };
    // The channel the schema's trigger on SYSTBLSTATEVERSION tells its changes on.
    static constexpr const char* kStateChannel = "qv_state";
    [[nodiscard]] static Environment defaultEnvironment();
    // The operation log file of a connection entry: its "LogFile" value, a relative name taken
    // beside the entry's database file.
    [[nodiscard]] static QString logFilePath(const config::TConnInfo& entry);

    TObservator();
    explicit TObservator(Environment environment);
    // Unloads; a failure there is logged.
    ~TObservator();
    TObservator(const TObservator&) = delete;
    TObservator& operator=(const TObservator&) = delete;

    // Loads the state object when it is not loaded; a loaded object stays as it is (users, counts,
    // dictionary and handed-out objects untouched). The load reads the settings, runs the default
    // connection entry (recorded as the running one), opens the operation log for appending when
    // the settings ask for it, opens the database, loads dictionary and users and creates the
    // mutex "QUVO_DBAccessMutex". A failed load releases what it took and answers the error.
    Status Initialize();

    // Binds the account to its listed user and counts the connection; vUserRef is then the user.
    // InvalidSystemUser for an unknown account, InactiveUser for a deactivated one; nothing is
    // counted and vUserRef is left unchanged on failure.
    Status Login(const QString& DomainName, const QString& LoginName, std::shared_ptr<TDBUser>& vUserRef);
    Status ManageCenterLogin(const QString& DomainName, const QString& LoginName,
                             std::shared_ptr<TDBUser>& vUserRef);
    // Ends one connection of the user; the logout that brings the session count to 0 unloads.
    // InvalidLogout without a user, UserNotOnline for a user without a connection.
    Status Logout(std::shared_ptr<TDBUser>& vUserRef);
    Status ManageCenterLogout(std::shared_ptr<TDBUser>& vUserRef);

    [[nodiscard]] bool NeedImpersonation() const;
    // None (nullptr) before a load and after an unload.
    [[nodiscard]] std::shared_ptr<config::TGlobalSettings> GlobalSettings() const;
    [[nodiscard]] std::shared_ptr<config::TConnInfo> ConnInfo() const;
    // The connection entry a load would run (the settings' active one), read without loading, so that
    // the first session still loads users and rights as they are when it logs in.
    [[nodiscard]] Result<std::shared_ptr<config::TConnInfo>> ActiveConnInfo() const;
    [[nodiscard]] std::shared_ptr<TLogFile> LogFile() const;

    [[nodiscard]] Result<std::shared_ptr<TDBUser>> DBUserRefByID(qint32 UID) const;
    [[nodiscard]] Result<std::shared_ptr<TDBUser>> DBUserRefByName(const QString& DomainName,
                                                                   const QString& LoginName) const;
    [[nodiscard]] Result<std::shared_ptr<const TEntityRecordInfo>> EntityRecordInfo(qint32 ERType) const;
    [[nodiscard]] qint32 TableInfoCount() const;
    [[nodiscard]] Result<std::shared_ptr<const TTableInfo>> TableInfoByIndex(qint32 TableIndex) const;
    [[nodiscard]] Result<std::shared_ptr<const TTableInfo>> TableInfo(const QString& TableName) const;
    [[nodiscard]] Result<std::shared_ptr<const TFrameInfo>> FrameInfo(const QString& FrameName) const;
    [[nodiscard]] Result<std::shared_ptr<const TReportInfo>> ReportInfo(const QString& ReportName) const;
    [[nodiscard]] Result<std::shared_ptr<const TStatisticInfo>> StatisticInfo(const QString& StatisticName) const;

    // Keep the user list in step with TBLUSER (see UserList). NotLoaded-like failures come from
    // the missing connection.
    Status UserListAdd(qint32 UID);
    Status UserListModify(qint32 UID);
    Status UserListDelete(qint32 UID);
    Status ReloadUserListFromDB();

    // Reloads the users and their rights when the database's state version (SYSTBLSTATEVERSION,
    // raised by every administration write on any data server) differs from the one they were
    // loaded at; answers whether it reloaded. While a listener connection hears the database's
    // notices, the number is read once a notice came (and every kListenedStateCheckMs, in case a
    // connection died unheard); without one, at most every kStateCheckMs.
    static constexpr qint64 kStateCheckMs = 500;
    static constexpr qint64 kListenedStateCheckMs = 10000;
    Result<bool> RefreshIfChanged();
    // The same at once, whatever the wait or the notices: the administration calls decide on the
    // rights as every data server has written them. A reload that fails is answered, the users left
    // as they were.
    Result<bool> RefreshNow();
    // Notices of another channel on the same listener: handler runs on the listener's thread, on the
    // listener's own connection and without the state object's lock, for each batch of notices that
    // came on channel, and once each time the listener starts hearing the channel (what came while
    // nobody listened). The data server carries users' messages between its servers this way.
    // A channel is a name of lower-case letters, digits and '_'; handlers stay for the object's life.
    using ChannelHandler = std::function<void(db::Database&)>;
    void hear(const QString& channel, ChannelHandler handler);
    // Whether the listener connection hears the database's notices now.
    [[nodiscard]] bool listening() const { return m_listening.load(); }
    // Raised by every change of the users or rights this object holds, so that a session knows to
    // work out what it may read again.
    [[nodiscard]] quint64 rightsGeneration() const { return m_generation.load(); }

    // Runs a statement on the state object's connection; database errors pass unchanged.
    Status Execute(const QString& CmdStr);

    // The number of logins not yet matched by a logout, and whether the object is loaded.
    [[nodiscard]] qint32 sessionCount() const;
    [[nodiscard]] bool isLoaded() const;

private:
    Status login(const QString& DomainName, const QString& LoginName, std::shared_ptr<TDBUser>& vUserRef);
    Status logout(std::shared_ptr<TDBUser>& vUserRef);
    Status load();
    struct ActiveEntry {
        std::shared_ptr<config::TGlobalSettings> settings;
        QString name;
        std::shared_ptr<config::TConnInfo> connInfo;
    };
    [[nodiscard]] Result<ActiveEntry> readActiveEntry() const;
    // Loads unless loaded; a failed load leaves nothing half made.
    Status loadOnce();
    // When loaded, releases everything the load took (release(true)).
    Status Unload();
    // Releases every part, each step even when one fails, and answers the first error.
    Status release(bool clearRunningDatabase);
    [[nodiscard]] Status noConnection() const;

    // The state version the users were loaded at; -1 when the database keeps none.
    [[nodiscard]] qint64 readStateVersion() const;
    // Reloads the users when the state version moved; under the lock.
    Result<bool> refreshLocked();
    void changed() { ++m_generation; }
    // The listener runs on a thread of its own with a connection of its own, and touches nothing
    // under the lock (an unload joins it while holding the lock).
    void startListener();
    void stopListener();
    void listen(std::shared_ptr<config::TConnInfo> entry);

    mutable QMutex m_mutex;
    std::atomic<qint64> m_nextStateCheckMs{0};
    qint64 m_stateVersion = -1;
    std::atomic<quint64> m_generation{0};
    std::thread m_listener;
    std::atomic<bool> m_listenerStop{false};
    std::atomic<bool> m_listening{false};
    std::atomic<bool> m_stateNotified{false};
    // The other channels; the listener reads them under their own lock, never the object's.
    std::mutex m_channelsMutex;
    std::vector<std::pair<QString, ChannelHandler>> m_channels;
    Environment m_environment;
    bool m_needImpersonation = false;
    std::shared_ptr<NamedMutex> m_accessMutex;
    std::shared_ptr<TLogFile> m_logFile;
    std::shared_ptr<config::TConnInfo> m_connInfo;
    qint32 m_sessionCount = 0;
    std::unique_ptr<ObservaDatabase> m_database;
    bool m_loaded = false;
    bool m_everLoaded = false;
    UserList m_users;
    DataDictionary m_dictionary;
    std::shared_ptr<config::TGlobalSettings> m_settings;
};

} // namespace qv::observa
