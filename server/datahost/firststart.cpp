// The embedded default: a fresh machine gets a working database with one administrator, so the
// client can log in at once; an installation that already has settings and users is left alone.
#include "firststart.h"

#include "calleridentity.h"

#include "authority.h"
#include "db/connection.h"
#include "installationsetup.h"
#include "registrystore.h"
#include "schematool.h"
#include "tconninfo.h"
#include "tglobalsettings.h"

#include <QDir>
#include <QFileInfo>

namespace qv::datahost {
namespace {

const QString kSource = QStringLiteral("DataHost");
const QString kDefaultEntry = QStringLiteral("Embedded");

// Every named module right: the first user can administer the system and its users.
constexpr qint32 kAdministratorRights = observa::authority::kModuleSysAuthMng | 0x02000000 | 0x01000000 | 0x00010000
                                        | 0x00000100 | 0x00000010;

Status createDatabase(const QString& file)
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

} // namespace

Result<QString> FirstStart::prepare(const DataHostOptions& options)
{
    const auto store = registry::RegistryStore::standard();
    {
        config::TGlobalSettings probe(kSource, store);
        if (!probe.Initialize().ok()) {
            if (const Status s = config::InstallationSetup::prepare(store, config::itIsolated); !s.ok())
                return s.error();
        }
    }
    config::TGlobalSettings settings(kSource, store);
    if (const Status s = settings.LoadFromReg(); !s.ok())
        return s.error();

    QString entryName = options.entryName;
    if (entryName.isEmpty() && !options.databaseFile.isEmpty())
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
    if (!known && options.databaseFile.isEmpty())
        return ErrorInfo::make(err::ItemNotFound, QStringLiteral("There is no connection entry \"%1\".").arg(entryName),
                               kSource);
    if (!options.databaseFile.isEmpty()) {
        const QString file = QFileInfo(options.databaseFile).absoluteFilePath();
        if (!known)
            entry.setDatabase(entryName);
        entry.setDatabaseFile(file);
        // The embedded database is opened by the server itself.
        entry.setServerBaseOS(1);
        if (entry.LogFileName().isEmpty())
            entry.setLogFileName(file + QStringLiteral(".operations.log"));
        if (options.create) {
            if (const Status s = createDatabase(file); !s.ok())
                return s.error();
        }
        if (const Status s = entry.SaveToReg(settings); !s.ok())
            return s.error();
    } else if (options.create && !entry.DatabaseFile().isEmpty()) {
        if (const Status s = createDatabase(entry.DatabaseFile()); !s.ok())
            return s.error();
    }
    if (const Status s = settings.setActiveDatabase(entryName); !s.ok())
        return s.error();

    const QString file = entry.DatabaseFile();
    if (options.create && !file.isEmpty()) {
        auto added = ensureFirstAdministrator(file);
        if (!added.ok())
            return added.error();
        if (added.value())
            qInfo("DataHost: %s\\%s is the first administrator", qPrintable(CallerIdentity::hostDomain()),
                  qPrintable(CallerIdentity::currentLoginName()));
    }
    return file;
}

Result<bool> FirstStart::ensureFirstAdministrator(const QString& databaseFile)
{
    db::Connection::Options options;
    options.path = databaseFile;
    auto opened = db::Connection::open(options);
    if (!opened.ok())
        return opened.error();
    db::Connection& c = *opened.value();
    auto users = c.queryValue(QStringLiteral("SELECT COUNT(*) FROM TBLUSER WHERE F_UID > 0"));
    if (!users.ok())
        return users.error();
    if (users.value().toLong().valueOr(1) > 0)
        return false;
    const QString login = CallerIdentity::currentLoginName();
    auto added = c.execute(QStringLiteral("INSERT INTO TBLUSER (F_UID, F_NTDOMAIN, F_ULOGINNAME, F_UNAME, F_ISACTIVE, "
                                          "F_ISDBO, F_ISNTLOGIN, F_AMODULEAUTH, F_TEAMID) "
                                          "VALUES (1, ?1, ?2, ?3, 1, 1, 1, ?4, 1)"),
                           {Variant::fromString(CallerIdentity::hostDomain()), Variant::fromString(login),
                            Variant::fromString(login), Variant::fromLong(kAdministratorRights)});
    if (!added.ok())
        return added.error();
    return true;
}

} // namespace qv::datahost
