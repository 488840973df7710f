// The embedded default: a fresh machine gets a working database with one administrator, so the
// client can log in at once; an installation that already has settings and users is left alone.
#include "firststart.h"

#include "calleridentity.h"

#include "authority.h"
#include "databaseconnection.h"
#include "db/connection.h"
#include "db/transaction.h"
#include "installationsetup.h"
#include "language.h"
#include "passwordhash.h"
#include "registrystore.h"
#include "schematool.h"
#include "tconninfo.h"
#include "tglobalsettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef QUORVEL_HAS_POSTGRES
#include "pgschematool.h"
#include "postgresentry.h"
#endif

#include <pwd.h>

#include <functional>

namespace qv::datahost {
namespace {

const QString kSource = QStringLiteral("DataHost");
const QString kDefaultEntry = QStringLiteral("Embedded");
constexpr quint32 kPathFileAccessError = 75;

// Every named module right: the first user can administer the system and its users.
constexpr qint32 kAdministratorRights = observa::authority::kModuleSysAuthMng | 0x02000000 | 0x01000000 | 0x00010000
                                        | 0x00000100 | 0x00000010;

Status applySchema(const QString& file)
{
    auto tool = schema::SchemaTool::serverSchema();
    if (!tool.ok())
        return tool.error();
    auto applied = tool.value().apply(file);
    if (!applied.ok())
        return applied.error();
    if (!applied.value().isEmpty())
        qInfo("DataHost: applied %lld schema steps to %s", qlonglong(applied.value().size()), qPrintable(file));
    return {};
}

Result<std::unique_ptr<db::Connection>> openDatabase(const QString& file)
{
    db::Connection::Options options;
    options.path = file;
    return db::Connection::open(options);
}

// Where a database's recorded steps stand against the program's: nothing to do, steps to apply, or a
// refusal that says why and which command mends it.
Result<bool> needsSteps(int current, int latest, const QString& database, const QString& createCommand)
{
    if (current == 0)
        return ErrorInfo::make(err::ArgumentsOutOfRange,
                               QStringLiteral("%1 holds no database of this system (it records no schema step); %2 "
                                              "builds one.")
                                   .arg(database, createCommand),
                               kSource);
    if (current > latest)
        return ErrorInfo::make(
            err::ArgumentsOutOfRange,
            QStringLiteral("%1 is at schema step %2, newer than this program's %3: it needs the data "
                           "server program it was last brought up to date by, or a newer one.")
                .arg(database)
                .arg(current)
                .arg(latest),
            kSource);
    return current < latest;
}

// Applies the steps a database lacks, says so in the log and names the database in a failure.
Status applyMissingSteps(const QString& database, const QString& logged, int current, int latest,
                         const std::function<Result<QList<int>>()>& apply)
{
    qInfo("DataHost: bringing %s up to date from schema step %d to %d", qPrintable(logged), current, latest);
    auto applied = apply();
    if (!applied.ok()) {
        ErrorInfo error = applied.error();
        error.description = QStringLiteral("%1 could not be brought up to date: %2").arg(database, error.description);
        return error;
    }
    qInfo("DataHost: applied %lld schema steps to %s", qlonglong(applied.value().size()), qPrintable(logged));
    return {};
}

// A database of an earlier version is brought up to date when its server starts, step by step (each
// step a transaction): an upgraded program never serves tables its statements would not find. A
// database that is up to date is only read.
Status upgradeDatabase(const QString& file)
{
    auto tool = schema::SchemaTool::serverSchema();
    if (!tool.ok())
        return tool.error();
    int current = 0;
    {
        // Looked at as it is: a file of another program keeps its journal mode and bytes.
        db::Connection::Options look;
        look.path = file;
        look.writeAheadLog = false;
        look.systemViews = false;
        auto opened = db::Connection::open(look);
        if (!opened.ok())
            return opened.error();
        auto version = schema::SchemaTool::currentVersion(*opened.value());
        if (!version.ok())
            return version.error();
        current = version.value();
    }
    auto needed = needsSteps(current, tool.value().latestVersion(), file,
                             QStringLiteral("DataHost --create --database FILE (with a new file)"));
    if (!needed.ok())
        return needed.error();
    if (!needed.value())
        return {};
    return applyMissingSteps(file, file, current, tool.value().latestVersion(),
                             [&] { return tool.value().apply(file); });
}

// The database the entry names on its PostgreSQL server, as the data server's sessions open it.
Result<std::unique_ptr<db::Database>> openServerDatabase(const config::TConnInfo& entry)
{
    std::unique_ptr<db::Database> connection;
    QString databaseName;
    if (const Status s = server::ConnectDatabase(connection, server::ConnectionEntry::from(entry), 3, databaseName);
        !s.ok())
        return s.error();
    return connection;
}

Result<qint64> userCount(db::Database& c)
{
    auto users = c.queryValue(QStringLiteral("SELECT COUNT(*) FROM TBLUSER WHERE F_UID > 0"));
    if (!users.ok())
        return users.error();
    return qint64(users.value().toLong().valueOr(1));
}

// Lists account (the running one when empty) as user 1 when the database has no user; answers
// whether it did.
Result<bool> addAdministrator(db::Database& c, const QString& account)
{
    auto users = userCount(c);
    if (!users.ok())
        return users.error();
    if (users.value() > 0)
        return false;
    const QString login = account.isEmpty() ? CallerIdentity::currentLoginName() : account;
    if (getpwnam(login.toLocal8Bit().constData()) == nullptr)
        return ErrorInfo::make(err::ItemNotFound, QStringLiteral("There is no account \"%1\" on this machine.").arg(login),
                               kSource);
    db::Transaction transaction(c);
    if (!transaction.ok())
        return transaction.error();
    auto added = c.execute(QStringLiteral("INSERT INTO TBLUSER (F_UID, F_NTDOMAIN, F_ULOGINNAME, F_UNAME, F_ISACTIVE, "
                                          "F_ISDBO, F_ISNTLOGIN, F_AMODULEAUTH, F_TEAMID) "
                                          "VALUES (1, ?1, ?2, ?3, 1, 1, 1, ?4, 1)"),
                           {Variant::fromString(CallerIdentity::hostDomain()), Variant::fromString(login),
                            Variant::fromString(login), Variant::fromLong(kAdministratorRights)});
    if (!added.ok())
        return added.error();
    // The first administrator keeps accounts, contacts, opportunities, activities and calendars, the
    // products and price lists, the own company and its briefing, the correspondence templates,
    // expense reports, the sales methods, the categories, contracts and proposals, the quotations and
    // the templates of all three in every range: every cell those record types have (the low 24 bits, written
    // in decimal: PostgreSQL before 16 reads 0x... as 0 and an alias).
    auto granted = c.execute(QStringLiteral(
        "UPDATE TBLRECAUTH_U SET F_ARECAUTH = F_ARECAUTH | (SELECT R.F_RECBITSMASK & 16777215 FROM SYSTBLRECTYPE AS R "
        "WHERE R.F_RECTYPEIDX = TBLRECAUTH_U.F_RECTYPEIDX) WHERE F_UID = 1 "
        "AND F_RECTYPEIDX IN (1, 2, 3, 4, 6, 7, 8, 10, 12, 13, 14, 15, 16, 17, 18, 19, 23, 24, 25)"));
    if (!granted.ok())
        return granted.error();
    // ... and manages the quotas and forecasts of the whole company (team -1).
    auto manages = c.execute(QStringLiteral("INSERT INTO TBLSLQTAUTH (F_UID, F_TEAMID, F_MNGTEAM, F_MNGALLMEMBER, "
                                            "F_MNGTEAMFC, F_MNGALLMBFC) VALUES (1, -1, 1, 1, 1, 1)"));
    if (!manages.ok())
        return manages.error();
    // A database first set up in Chinese names its two built-in teams in Chinese; a team someone
    // has already renamed or edited keeps what he gave it.
    if (text::currentLanguage() != text::Language::English) {
        struct Seeded {
            qint32 team;
            const char* english;
            QString name;
            QString description;
        };
        const Seeded seeded[] = {{0, "(No team)", QStringLiteral("（无团队）"), QStringLiteral("不属于任何团队的用户")},
                                 {1, "Administration", QStringLiteral("管理部"), QStringLiteral("负责系统管理的团队")}};
        for (const Seeded& team : seeded) {
            auto named = c.execute(QStringLiteral("UPDATE TBLTEAM SET F_TEAMNAME = ?1, F_TEAMDESCRIPT = ?2 "
                                                  "WHERE F_TEAMID = ?3 AND F_TEAMNAME = ?4 AND F_MDFCOUNT = 0"),
                                   {Variant::fromString(team.name), Variant::fromString(team.description),
                                    Variant::fromLong(team.team), Variant::fromString(QString::fromLatin1(team.english))});
            if (!named.ok())
                return named.error();
        }
    }
    if (const Status s = transaction.commit(); !s.ok())
        return s.error();
    return true;
}

using DatabaseOpener = std::function<Result<std::unique_ptr<db::Database>>()>;

Status addFirstAdministrator(const DatabaseOpener& open, const DataHostOptions& options)
{
    auto opened = open();
    if (!opened.ok())
        return opened.error();
    db::Database& c = *opened.value();
    // A system service's own account is nobody's login: the first administrator is named.
    if (options.system && options.administrator.isEmpty()) {
        auto users = userCount(c);
        if (!users.ok())
            return users.error();
        if (users.value() > 0)
            return {};
        return ErrorInfo::make(err::ArgumentsOutOfRange,
                               QStringLiteral("A new database needs its first administrator: name his account with "
                                              "--administrator LOGIN."),
                               kSource);
    }
    const QString login = options.administrator.isEmpty() ? CallerIdentity::currentLoginName() : options.administrator;
    // Read before anything is written: a file that gives no password changes nothing.
    QString password;
    if (!options.administratorPasswordFile.isEmpty()) {
        QFile file(options.administratorPasswordFile);
        if (!file.open(QIODevice::ReadOnly))
            return ErrorInfo::make(err::ItemNotFound,
                                   QStringLiteral("Cannot read %1: %2.").arg(options.administratorPasswordFile, file.errorString()),
                                   kSource);
        password = QString::fromUtf8(file.readLine()).remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
        if (password.isEmpty() || password.toUtf8().size() > PasswordHash::kMaxPasswordBytes)
            return ErrorInfo::make(err::ArgumentsOutOfRange,
                                   QStringLiteral("The first line of %1 is no password that can be used.")
                                       .arg(options.administratorPasswordFile),
                                   kSource);
    }
    auto added = addAdministrator(c, login);
    if (!added.ok())
        return added.error();
    if (added.value())
        qInfo("DataHost: %s\\%s is the first administrator", qPrintable(CallerIdentity::hostDomain()), qPrintable(login));
    if (password.isEmpty())
        return {};
    // A one-time password, as AdminDesk gives one: it serves one sign-in over TLS, whose session can
    // only change it. Only the first administrator who has none yet gets it; nobody's is replaced.
    auto hash = PasswordHash::hash(password);
    if (!hash.ok())
        return hash.error();
    auto set = c.execute(QStringLiteral("UPDATE TBLUSER SET F_ULOGINPSWD = ?1, F_VALIDITYPSWD = 1, F_PSWDMUSTCHANGE = 1 "
                                        "WHERE F_UID = 1 AND F_ULOGINNAME = ?2 AND F_ULOGINPSWD IS NULL"),
                         {Variant::fromString(hash.value()), Variant::fromString(login)});
    if (!set.ok())
        return set.error();
    if (set.value() == 0)
        qInfo("DataHost: %s is not a first administrator without a password; no password was set", qPrintable(login));
    else
        qInfo("DataHost: %s has a one-time password for his first sign-in over TLS", qPrintable(login));
    return {};
}

Status addFirstAdministrator(const QString& file, const DataHostOptions& options)
{
    return addFirstAdministrator(
        [&file]() -> Result<std::unique_ptr<db::Database>> {
            auto opened = openDatabase(file);
            if (!opened.ok())
                return opened.error();
            return std::unique_ptr<db::Database>(std::move(opened).value());
        },
        options);
}

#ifdef QUORVEL_HAS_POSTGRES
// A database on a PostgreSQL server exists already (its administrator made it and the data server's
// login, see the README): the schema steps bring it up to date, each in its own transaction under
// the schema's advisory lock, so servers starting together apply each step once.
Status createServerDatabase(const config::TConnInfo& entry, const DataHostOptions& options)
{
    auto tool = schema::SchemaTool::serverSchema();
    if (!tool.ok())
        return tool.error();
    {
        std::unique_ptr<pg::PgConnection> connection;
        QString databaseName;
        if (const Status s = server::ConnectPostgres(connection, server::ConnectionEntry::from(entry), databaseName);
            !s.ok())
            return s;
        // A step may take long on a large database.
        if (const Status s = connection->setCommandTimeout(0); !s.ok())
            return s;
        auto applied = schema::PgSchemaTool(tool.value()).apply(*connection);
        if (!applied.ok())
            return applied.error();
        if (!applied.value().isEmpty())
            qInfo("DataHost: applied %lld schema steps to %s", qlonglong(applied.value().size()),
                  qPrintable(databaseName));
    }
    return addFirstAdministrator([&entry] { return openServerDatabase(entry); }, options);
}

// The PostgreSQL form of upgradeDatabase: an existing schema of an earlier version gets the steps it
// lacks (under the schema's advisory lock, so servers starting together apply each once); one that
// is up to date is only read, which the server's login may do without the right to change tables.
Status upgradeServerDatabase(const config::TConnInfo& entry, const QString& entryName)
{
    const server::ConnectionEntry settings = server::ConnectionEntry::from(entry);
    // Only a server that opens the database itself looks at its schema.
    if (!server::OpensConnection(settings.ServerBaseOS))
        return {};
    auto tool = schema::SchemaTool::serverSchema();
    if (!tool.ok())
        return tool.error();
    std::unique_ptr<pg::PgConnection> connection;
    QString databaseName;
    if (const Status s = server::ConnectPostgres(connection, settings, databaseName); !s.ok())
        return s;
    auto version = schema::PgSchemaTool::currentVersion(*connection);
    if (!version.ok())
        return version.error();
    const QString database = QStringLiteral("The connection entry \"%1\" (database %2)").arg(entryName, databaseName);
    auto needed = needsSteps(version.value(), tool.value().latestVersion(), database,
                             QStringLiteral("DataHost --entry %1 --create").arg(entryName));
    if (!needed.ok())
        return needed.error();
    if (!needed.value())
        return {};
    // A step may take long on a large database.
    if (const Status s = connection->setCommandTimeout(0); !s.ok())
        return s;
    return applyMissingSteps(database, databaseName, version.value(), tool.value().latestVersion(),
                             [&] { return schema::PgSchemaTool(tool.value()).apply(*connection); });
}
#else
Status upgradeServerDatabase(const config::TConnInfo&, const QString&)
{
    return ErrorInfo::make(err::ArgumentsOutOfRange,
                           QStringLiteral("This build has no PostgreSQL back-end; the connection entry needs one."),
                           kSource);
}

Status createServerDatabase(const config::TConnInfo&, const DataHostOptions&)
{
    return ErrorInfo::make(err::ArgumentsOutOfRange,
                           QStringLiteral("This build has no PostgreSQL back-end; the connection entry needs one."),
                           kSource);
}
#endif

void removeBuilding(const QString& building)
{
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")})
        QFile::remove(building + suffix);
}

// A database that exists is brought up to date step by step (each step is a transaction); a new
// one is built aside and renamed into place once complete, so a file under the real name is
// always whole. What an interrupted build left aside is thrown away.
Status createDatabase(const QString& file, const DataHostOptions& options)
{
    if (QFileInfo::exists(file)) {
        if (const Status s = applySchema(file); !s.ok())
            return s;
        return addFirstAdministrator(file, options);
    }
    const QString building = FirstStart::buildingName(file);
    removeBuilding(building);
    Status done = applySchema(building);
    if (done.ok())
        done = addFirstAdministrator(building, options);
    if (done.ok() && QFileInfo::exists(building + QStringLiteral("-wal")))
        done = ErrorInfo::make(kPathFileAccessError,
                               QStringLiteral("The new database %1 was not closed cleanly.").arg(building), kSource);
    if (done.ok() && !QFile::rename(building, file))
        done = ErrorInfo::make(kPathFileAccessError,
                               QStringLiteral("The new database could not be renamed to %1.").arg(file), kSource);
    if (!done.ok())
        removeBuilding(building);
    return done;
}

} // namespace

QString FirstStart::buildingName(const QString& databaseFile)
{
    return databaseFile + QStringLiteral(".creating");
}

Result<QString> FirstStart::prepare(const DataHostOptions& options, const LockTaker& takeLock, QString* served)
{
    const auto store = registry::RegistryStore::standard();
    const auto lockFor = [&takeLock](const QString& file) { return takeLock ? takeLock(file) : Status(); };
    // A named file is locked before the installation's settings are touched.
    const QString namedFile = options.databaseFile.isEmpty() ? QString()
                                                             : QFileInfo(options.databaseFile).absoluteFilePath();
    if (!namedFile.isEmpty()) {
        QDir().mkpath(QFileInfo(namedFile).absolutePath());
        if (const Status s = lockFor(namedFile); !s.ok())
            return s.error();
    }
    {
        config::TGlobalSettings probe(kSource, store);
        if (!probe.Initialize().ok()) {
            // A system service makes a server installation, whose settings every user reads.
            const auto type = options.system ? config::itServer : config::itIsolated;
            if (const Status s = config::InstallationSetup::prepare(store, type); !s.ok())
                return s.error();
        }
    }
    config::TGlobalSettings settings(kSource, store);
    if (const Status s = settings.LoadFromReg(); !s.ok())
        return s.error();

    QString entryName = options.entryName;
    if (entryName.isEmpty() && !namedFile.isEmpty())
        entryName = kDefaultEntry;
    if (entryName.isEmpty()) {
        auto active = settings.ActiveDatabase();
        if (!active.ok())
            return active.error();
        entryName = active.value();
    }
    if (entryName.isEmpty())
        return ErrorInfo::make(err::ArgumentsOutOfRange,
                               QStringLiteral("No database to serve: give --database FILE or --entry NAME."), kSource);

    config::TConnInfo entry(kSource, store);
    const bool known = entry.LoadFromReg(settings, entryName).ok();
    // An entry that is there but lacks a value is told so by the value's name.
    if (!known && namedFile.isEmpty() && !entry.failedValue().isEmpty())
        return ErrorInfo::make(err::ItemNotFound,
                               QStringLiteral("The connection entry \"%1\" cannot be used: its value \"%2\" is missing "
                                              "or of the wrong type (DataHost --add-connection writes a complete entry).")
                                   .arg(entryName, entry.failedValue()),
                               kSource);
    if (!known && namedFile.isEmpty())
        return ErrorInfo::make(err::ItemNotFound, QStringLiteral("There is no connection entry \"%1\".").arg(entryName),
                               kSource);
    if (!namedFile.isEmpty()) {
        if (!known)
            entry.setDatabase(entryName);
        entry.setDatabaseFile(namedFile);
        // The embedded database is opened by the server itself.
        entry.setServerBaseOS(1);
        if (entry.LogFileName().isEmpty())
            entry.setLogFileName(namedFile + QStringLiteral(".operations.log"));
        if (options.create) {
            if (const Status s = createDatabase(namedFile, options); !s.ok())
                return s.error();
        } else if (QFileInfo::exists(namedFile)) {
            if (const Status s = upgradeDatabase(namedFile); !s.ok())
                return s.error();
        }
        if (const Status s = entry.SaveToReg(settings); !s.ok())
            return s.error();
    } else if (server::IsPostgresEntry(server::ConnectionEntry::from(entry))) {
        // Nothing on a database server is a file of this machine: no lock file, no file built aside.
#ifdef QUORVEL_HAS_POSTGRES
        if (served) {
            QString databaseName;
            const auto described = server::PostgresOptions(server::ConnectionEntry::from(entry), databaseName);
            *served = described.ok() ? server::DescribePostgres(described.value())
                                     : QStringLiteral("the database of the connection entry \"%1\"").arg(entryName);
        }
#endif
        if (options.create) {
            if (const Status s = createServerDatabase(entry, options); !s.ok())
                return s.error();
        } else if (const Status s = upgradeServerDatabase(entry, entryName); !s.ok()) {
            return s.error();
        }
    } else if (!entry.DatabaseFile().isEmpty()) {
        if (const Status s = lockFor(entry.DatabaseFile()); !s.ok())
            return s.error();
        if (options.create) {
            if (const Status s = createDatabase(entry.DatabaseFile(), options); !s.ok())
                return s.error();
        } else if (QFileInfo::exists(entry.DatabaseFile())) {
            if (const Status s = upgradeDatabase(entry.DatabaseFile()); !s.ok())
                return s.error();
        }
    }
    // Naming the default entry is the last step: only a complete first start is ever found.
    if (const Status s = settings.setActiveDatabase(entryName); !s.ok())
        return s.error();
    if (served && served->isEmpty())
        *served = entry.DatabaseFile();
    return entry.DatabaseFile();
}

Result<bool> FirstStart::ensureFirstAdministrator(const QString& databaseFile, const QString& account)
{
    auto opened = openDatabase(databaseFile);
    if (!opened.ok())
        return opened.error();
    return addAdministrator(*opened.value(), account);
}

} // namespace qv::datahost
