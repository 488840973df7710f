// The load follows the dependencies of its parts: settings before the connection entry (the entry
// is read below the settings' root), the entry before the log and the database, the database
// before every loader. Any failure releases what was taken so that the next Initialize starts from
// nothing; an unload carries out every step even when one fails, so the object never stays
// half-loaded.
#include "tobservator.h"

#include "connectiondatabase.h"
#include "observaerrors.h"

#include "db/dberrors.h"
#include "tconninfo.h"
#include "tglobalsettings.h"
#ifdef QUORVEL_HAS_POSTGRES
#include "postgresentry.h"
#endif

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>

#include <chrono>
#include <optional>

#include <time.h>

namespace qv::observa {
namespace {

Q_LOGGING_CATEGORY(lcObservator, "qv.observa.state")

// Milliseconds of the coarse monotonic clock: the look at the state number needs no finer time, and
// this one is read from the kernel's copy at a fraction of the fine clock's cost.
qint64 coarseMs()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

} // namespace

QString TObservator::logFilePath(const config::TConnInfo& entry)
{
    // Relative to the database file, not to the server's current folder, so that the log stays
    // beside the data it records.
    const QString name = entry.LogFileName();
    if (QDir::isAbsolutePath(name) || entry.DatabaseFile().isEmpty())
        return name;
    return QFileInfo(entry.DatabaseFile()).absoluteDir().filePath(name);
}

TObservator::Environment TObservator::defaultEnvironment()
{
    Environment env;
    env.makeSettings = [] {
        return std::make_shared<config::TGlobalSettings>(QString::fromLatin1(kSourceMonitor));
    };
    env.makeConnInfo = [] { return std::make_shared<config::TConnInfo>(QString::fromLatin1(kSourceMonitor)); };
    env.openDatabase = [](const config::TConnInfo& entry) { return ConnectionDatabase::open(entry); };
    env.openListener = [](const config::TConnInfo& entry) -> Result<std::unique_ptr<ObservaDatabase>> {
        // Only a database server has other servers to hear from.
#ifdef QUORVEL_HAS_POSTGRES
        if (server::IsPostgresEntry(server::ConnectionEntry::from(entry)))
            return ConnectionDatabase::open(entry);
#else
        (void)entry;
#endif
        return db::layerError(db::err::NotSupported, QStringLiteral("An embedded database has one server."));
    };
    return env;
}

TObservator::TObservator()
    : TObservator(defaultEnvironment())
{
}

TObservator::TObservator(Environment environment)
    : m_environment(std::move(environment))
{
}

TObservator::~TObservator()
{
    QMutexLocker lock(&m_mutex);
    const Status status = Unload();
    if (!status.ok())
        qCWarning(lcObservator) << "Unloading the session state failed:" << status.error().description;
}

Status TObservator::Initialize()
{
    QMutexLocker lock(&m_mutex);
    return loadOnce();
}

Status TObservator::loadOnce()
{
    if (m_loaded)
        return {};
    const Status loaded = load();
    if (!loaded.ok()) {
        // The running database was not recorded (that is the load's last step): leave it alone.
        const Status released = release(false);
        if (!released.ok())
            qCWarning(lcObservator) << "Releasing a failed load:" << released.error().description;
    }
    return loaded;
}

Result<TObservator::ActiveEntry> TObservator::readActiveEntry() const
{
    ActiveEntry entry;
    entry.settings = m_environment.makeSettings();
    if (const Status s = entry.settings->LoadFromReg(); !s.ok())
        return s.error();
    const Result<QString> name = entry.settings->ActiveDatabase();
    if (!name.ok())
        return name.error();
    if (name.value().isEmpty())
        return makeError(errors::NoConnectionEntry, kSourceMonitor);
    entry.name = name.value();
    entry.connInfo = m_environment.makeConnInfo();
    if (const Status s = entry.connInfo->LoadFromReg(*entry.settings, entry.name); !s.ok())
        return s.error();
    return entry;
}

Result<std::shared_ptr<config::TConnInfo>> TObservator::ActiveConnInfo() const
{
    QMutexLocker lock(&m_mutex);
    auto entry = readActiveEntry();
    if (!entry.ok())
        return entry.error();
    return entry.value().connInfo;
}

Status TObservator::load()
{
    auto entry = readActiveEntry();
    if (!entry.ok())
        return entry.error();
    m_settings = entry.value().settings;
    m_connInfo = entry.value().connInfo;
    const QString entryName = entry.value().name;

    m_logFile = std::make_shared<TLogFile>();
    if (m_settings->LogRequired()) {
        const QString file = logFilePath(*m_connInfo);
        if (file.isEmpty())
            return makeError(errors::NoLogFile, kSourceMonitor);
        if (const Status s = m_logFile->Initialize(file, amWrite, slmAppend, true, entryName); !s.ok())
            return s;
    }

    Result<std::unique_ptr<ObservaDatabase>> opened = m_environment.openDatabase(*m_connInfo);
    if (!opened.ok())
        return opened.error();
    m_database = std::move(opened).value();

    if (const Status s = m_dictionary.load(*m_database); !s.ok())
        return s;
    // Read before the users: a change made while they load is seen at the next check.
    m_stateVersion = readStateVersion();
    if (const Status s = m_users.LoadUserListFromDB(*m_database); !s.ok())
        return s;
    changed();

    // The server's sessions act with the server's own identity; callers are identified elsewhere.
    m_needImpersonation = false;
    m_accessMutex = NamedMutex::create(QString::fromLatin1(NamedMutex::kDbAccessMutexName));
    if (const Status s = m_settings->setRunningDatabase(entryName); !s.ok())
        return s;
    m_loaded = true;
    m_everLoaded = true;
    startListener();
    return {};
}

Status TObservator::Unload()
{
    if (!m_loaded)
        return {};
    return release(true);
}

Status TObservator::release(bool clearRunningDatabase)
{
    Status first;
    auto keep = [&first](const Status& s) {
        if (!s.ok() && first.ok())
            first = s;
    };

    stopListener();
    m_users.clear();
    m_dictionary.clear();
    m_database.reset();
    if (clearRunningDatabase && m_settings)
        keep(m_settings->setRunningDatabase(QString()));
    if (m_logFile)
        keep(m_logFile->Terminate());
    m_logFile.reset();
    m_connInfo.reset();
    m_settings.reset();
    m_accessMutex.reset();
    m_needImpersonation = false;
    m_loaded = false;
    return first;
}

Status TObservator::login(const QString& DomainName, const QString& LoginName, std::shared_ptr<TDBUser>& vUserRef)
{
    // A session initializes before it logs in; the last logout of another may come in between.
    if (!m_loaded && m_everLoaded) {
        if (const Status s = loadOnce(); !s.ok())
            return s;
    }
    // Who may log in is decided on the users as every data server has written them: another
    // server's change is read here, not at a later call. A failed read leaves the users as loaded.
    (void)refreshLocked();
    const Result<std::shared_ptr<TDBUser>> found = m_users.DBUserRefByName(DomainName, LoginName);
    if (!found.ok())
        return found.error();
    const std::shared_ptr<TDBUser>& user = found.value();
    const TDBUserFields fields = user->fields();
    if (!fields.ISACTIVE)
        return makeError(errors::InactiveUser, kSourceMonitor, {fields.NTDOMAIN, fields.ULOGINNAME});
    user->setConnFlag(user->ConnFlag() + 1);
    ++m_sessionCount;
    vUserRef = user;
    return {};
}

Status TObservator::logout(std::shared_ptr<TDBUser>& vUserRef)
{
    if (!vUserRef)
        return makeError(errors::InvalidLogout, kSourceMonitor);
    if (vUserRef->ConnFlag() < 1)
        return makeError(errors::UserNotOnline, kSourceMonitor, {vUserRef->UNAME()});
    vUserRef->setConnFlag(vUserRef->ConnFlag() - 1);
    --m_sessionCount;
    if (m_sessionCount == 0)
        return Unload();
    return {};
}

Status TObservator::Login(const QString& DomainName, const QString& LoginName, std::shared_ptr<TDBUser>& vUserRef)
{
    QMutexLocker lock(&m_mutex);
    return login(DomainName, LoginName, vUserRef);
}

Status TObservator::ManageCenterLogin(const QString& DomainName, const QString& LoginName,
                                      std::shared_ptr<TDBUser>& vUserRef)
{
    QMutexLocker lock(&m_mutex);
    return login(DomainName, LoginName, vUserRef);
}

Status TObservator::Logout(std::shared_ptr<TDBUser>& vUserRef)
{
    QMutexLocker lock(&m_mutex);
    return logout(vUserRef);
}

Status TObservator::ManageCenterLogout(std::shared_ptr<TDBUser>& vUserRef)
{
    QMutexLocker lock(&m_mutex);
    return logout(vUserRef);
}

bool TObservator::NeedImpersonation() const
{
    QMutexLocker lock(&m_mutex);
    return m_needImpersonation;
}

std::shared_ptr<config::TGlobalSettings> TObservator::GlobalSettings() const
{
    QMutexLocker lock(&m_mutex);
    return m_loaded ? m_settings : nullptr;
}

std::shared_ptr<config::TConnInfo> TObservator::ConnInfo() const
{
    QMutexLocker lock(&m_mutex);
    return m_loaded ? m_connInfo : nullptr;
}

std::shared_ptr<TLogFile> TObservator::LogFile() const
{
    QMutexLocker lock(&m_mutex);
    return m_loaded ? m_logFile : nullptr;
}

Result<std::shared_ptr<TDBUser>> TObservator::DBUserRefByID(qint32 UID) const
{
    QMutexLocker lock(&m_mutex);
    return m_users.DBUserRefByID(UID);
}

Result<std::shared_ptr<TDBUser>> TObservator::DBUserRefByName(const QString& DomainName, const QString& LoginName) const
{
    QMutexLocker lock(&m_mutex);
    return m_users.DBUserRefByName(DomainName, LoginName);
}

Result<std::shared_ptr<const TEntityRecordInfo>> TObservator::EntityRecordInfo(qint32 ERType) const
{
    QMutexLocker lock(&m_mutex);
    return m_dictionary.EntityRecordInfo(ERType);
}

qint32 TObservator::TableInfoCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_dictionary.TableInfoCount();
}

Result<std::shared_ptr<const TTableInfo>> TObservator::TableInfoByIndex(qint32 TableIndex) const
{
    QMutexLocker lock(&m_mutex);
    return m_dictionary.TableInfoByIndex(TableIndex);
}

Result<std::shared_ptr<const TTableInfo>> TObservator::TableInfo(const QString& TableName) const
{
    QMutexLocker lock(&m_mutex);
    return m_dictionary.TableInfo(TableName);
}

Result<std::shared_ptr<const TFrameInfo>> TObservator::FrameInfo(const QString& FrameName) const
{
    QMutexLocker lock(&m_mutex);
    return m_dictionary.FrameInfo(FrameName);
}

Result<std::shared_ptr<const TReportInfo>> TObservator::ReportInfo(const QString& ReportName) const
{
    QMutexLocker lock(&m_mutex);
    return m_dictionary.ReportInfo(ReportName);
}

Result<std::shared_ptr<const TStatisticInfo>> TObservator::StatisticInfo(const QString& StatisticName) const
{
    QMutexLocker lock(&m_mutex);
    return m_dictionary.StatisticInfo(StatisticName);
}

Status TObservator::noConnection() const
{
    return db::layerError(db::err::NotOpen, QStringLiteral("The session state has no database connection."));
}

Status TObservator::UserListAdd(qint32 UID)
{
    QMutexLocker lock(&m_mutex);
    if (!m_database)
        return noConnection();
    const Status done = m_users.UserListAdd(*m_database, UID);
    changed();
    return done;
}

Status TObservator::UserListModify(qint32 UID)
{
    QMutexLocker lock(&m_mutex);
    if (!m_database)
        return noConnection();
    const Status done = m_users.UserListModify(*m_database, UID);
    changed();
    return done;
}

Status TObservator::UserListDelete(qint32 UID)
{
    QMutexLocker lock(&m_mutex);
    const Status done = m_users.UserListDelete(UID);
    changed();
    return done;
}

Status TObservator::ReloadUserListFromDB()
{
    QMutexLocker lock(&m_mutex);
    if (!m_database)
        return noConnection();
    const Status done = m_users.ReloadUserListFromDB(*m_database);
    changed();
    return done;
}

qint64 TObservator::readStateVersion() const
{
    auto rows = m_database->OpenReadOnlyRecordset(
        QStringLiteral("SELECT F_VERSION FROM SYSTBLSTATEVERSION WHERE F_KEY = 1"));
    if (!rows.ok() || rows.value().recordCount() != 1)
        return -1;
    return rows.value().value(0, 0).toLong().valueOr(-1);
}

Result<bool> TObservator::RefreshIfChanged()
{
    // Most calls pass here without a lock or a read.
    const qint64 now = coarseMs();
    // Read before taking it: most calls find no notice, and a read keeps the line shared.
    const bool notified = m_stateNotified.load(std::memory_order_relaxed) && m_stateNotified.exchange(false);
    if (!notified && now < m_nextStateCheckMs.load())
        return false;
    QMutexLocker lock(&m_mutex);
    if (!notified && now < m_nextStateCheckMs.load())
        return false;
    m_nextStateCheckMs.store(now + (m_listening.load() ? kListenedStateCheckMs : kStateCheckMs));
    return refreshLocked();
}

Result<bool> TObservator::RefreshNow()
{
    QMutexLocker lock(&m_mutex);
    return refreshLocked();
}

Result<bool> TObservator::refreshLocked()
{
    if (!m_loaded || !m_database || m_stateVersion < 0)
        return false;
    const qint64 version = readStateVersion();
    if (version < 0 || version == m_stateVersion)
        return false;
    if (const Status s = m_users.ReloadUserListFromDB(*m_database); !s.ok()) {
        m_stateNotified.store(true); // the next call tries again
        return s.error();
    }
    m_stateVersion = version;
    changed();
    return true;
}

void TObservator::startListener()
{
    if (!m_environment.openListener || m_stateVersion < 0 || m_listener.joinable())
        return;
    m_listenerStop.store(false);
    m_listener = std::thread([this, entry = m_connInfo] { listen(entry); });
}

void TObservator::stopListener()
{
    m_listenerStop.store(true);
    if (m_listener.joinable())
        m_listener.join();
    m_listening.store(false);
}

void TObservator::hear(const QString& channel, ChannelHandler handler)
{
    const std::lock_guard lock(m_channelsMutex);
    m_channels.emplace_back(channel, std::move(handler));
}

void TObservator::listen(std::shared_ptr<config::TConnInfo> entry)
{
    static constexpr int kWaitMs = 200;   // how soon a stop is seen
    static constexpr int kRetryMs = 1000; // how often a lost listener tries again
    const auto pause = [this](int ms) {
        for (int waited = 0; waited < ms && !m_listenerStop.load(); waited += kWaitMs)
            std::this_thread::sleep_for(std::chrono::milliseconds(kWaitMs));
    };
    std::unique_ptr<ObservaDatabase> connection;
    std::size_t heardChannels = 0; // of m_channels, listened to on this connection
    const auto channel = [this](std::size_t k) {
        const std::lock_guard lock(m_channelsMutex);
        return k < m_channels.size() ? std::optional(m_channels[k]) : std::nullopt;
    };
    while (!m_listenerStop.load()) {
        if (!connection) {
            auto opened = m_environment.openListener(*entry);
            Status listening = opened.ok() ? opened.value()->Listen(QString::fromLatin1(kStateChannel)) : opened.error();
            if (!listening.ok()) {
                if (listening.error().number == db::err::NotSupported)
                    return;
                pause(kRetryMs);
                continue;
            }
            connection = std::move(opened).value();
            heardChannels = 0;
            m_listening.store(true);
            // What changed while nobody listened is read at the next call.
            m_stateNotified.store(true);
            qCInfo(lcObservator) << "Listening for changes of users and rights made through other data servers.";
        }
        // A channel added since is listened to now, and told once of what it may have missed.
        Status joined;
        while (joined.ok()) {
            const auto next = channel(heardChannels);
            if (!next)
                break;
            joined = connection->Listen(next->first);
            if (joined.ok()) {
                ++heardChannels;
                if (db::Database* own = connection->connection())
                    next->second(*own);
            }
        }
        auto heard = joined.ok() ? connection->AwaitNotification(kWaitMs) : Result<bool>(joined.error());
        if (!heard.ok()) {
            connection.reset();
            m_listening.store(false);
            m_stateNotified.store(true);
            qCWarning(lcObservator) << "The connection listening for other data servers' changes was lost:"
                                    << heard.error().description << "- reading the state number instead";
            pause(kRetryMs);
            continue;
        }
        if (!heard.value())
            continue;
        // A port that does not say which channel spoke is taken to speak of the state number.
        db::Database* own = connection->connection();
        QStringList channels = own ? own->takeHeardChannels() : QStringList();
        if (channels.isEmpty())
            channels << QString::fromLatin1(kStateChannel);
        for (const QString& name : std::as_const(channels)) {
            if (name == QLatin1String(kStateChannel)) {
                m_stateNotified.store(true);
                continue;
            }
            for (std::size_t k = 0; own && k < heardChannels; ++k) {
                if (const auto other = channel(k); other && other->first == name)
                    other->second(*own);
            }
        }
    }
}

Status TObservator::Execute(const QString& CmdStr)
{
    QMutexLocker lock(&m_mutex);
    if (!m_database)
        return noConnection();
    return m_database->ExecuteNoRecords(CmdStr);
}

qint32 TObservator::sessionCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_sessionCount;
}

bool TObservator::isLoaded() const
{
    QMutexLocker lock(&m_mutex);
    return m_loaded;
}

} // namespace qv::observa
