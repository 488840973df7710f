// TConnInfo: one database connection entry, kept as a subkey of the connection key
// ("...\DB Connection\<Name>") under the settings' root. Besides the driver, server, database,
// login and time-outs, an entry for the embedded back-end names its SQLite database file
// (DatabaseFile, stored as "DatabaseFile" only when set); an entry for a PostgreSQL server (Driver
// "PostgreSQL") uses Server, Database, UID and PWD, its TLS mode (TLSMode) and the database role that
// clients' reads run under (ClientRole), each stored only when set. PWD always holds the scrambled form
// (SimpleEnDe) and is handed on unchanged.
//
// SaveToReg replaces the entry whole in one atomic write: the old entry stays intact until the new
// one is complete, and an entry that holds a password is written only into a store file that its
// owner alone can read. Failures come back as the system's errors 5538 (read) and 5539 (save).
#pragma once

#include "configmessages.h"
#include "tglobalsettings.h"
#include "tsysreg.h"
#include "value/result.h"

#include <QString>

namespace qv::config {

class TConnInfo {
public:
    // An entry over the store of this installation and user; errors carry errorSource.
    explicit TConnInfo(QString errorSource = ConfigMessages::DataServerMonitorTitle);
    TConnInfo(QString errorSource, registry::RegistryStore store);
    TConnInfo(const TConnInfo&) = delete;
    TConnInfo& operator=(const TConnInfo&) = delete;

    static constexpr qint32 DefaultTimeOut = 60;
    [[nodiscard]] static QString DefaultLogFileName() { return QStringLiteral("NONAME.LOG"); }

    // The entry's name, which is its subkey name.
    [[nodiscard]] const QString& Name() const { return m_name; }
    // Names the entry apart from its database (after setDatabase, which names it after that).
    void setName(const QString& name) { m_name = name; }
    [[nodiscard]] const QString& Database() const { return m_database; }
    // Sets the database name and the entry's Name with it.
    void setDatabase(const QString& database);
    [[nodiscard]] const QString& Description() const { return m_description; }
    void setDescription(const QString& description) { m_description = description; }
    [[nodiscard]] const QString& Driver() const { return m_driver; }
    void setDriver(const QString& driver) { m_driver = driver; }
    // The database password in its scrambled form.
    [[nodiscard]] const QString& PWD() const { return m_pwd; }
    void setPWD(const QString& scrambled) { m_pwd = scrambled; }
    [[nodiscard]] const QString& Server() const { return m_server; }
    void setServer(const QString& server) { m_server = server; }
    [[nodiscard]] qint32 ServerBaseOS() const { return m_serverBaseOS; }
    void setServerBaseOS(qint32 kind) { m_serverBaseOS = kind; }
    // Command time-out in seconds (60 at creation).
    [[nodiscard]] qint32 TimeOut() const { return m_timeOut; }
    void setTimeOut(qint32 seconds) { m_timeOut = seconds; }
    // Lock wait in seconds (30 at creation).
    [[nodiscard]] qint32 LockTimeOut() const { return m_lockTimeOut; }
    void setLockTimeOut(qint32 seconds) { m_lockTimeOut = seconds; }
    [[nodiscard]] const QString& UID() const { return m_uid; }
    void setUID(const QString& uid) { m_uid = uid; }
    // The file of the operation log.
    [[nodiscard]] const QString& LogFileName() const { return m_logFileName; }
    void setLogFileName(const QString& fileName) { m_logFileName = fileName; }
    // The SQLite database file of an embedded-database entry; empty for other back-ends.
    [[nodiscard]] const QString& DatabaseFile() const { return m_databaseFile; }
    void setDatabaseFile(const QString& fileName) { m_databaseFile = fileName; }
    // How a database server's connection uses TLS (libpq's sslmode words); empty: the driver's default.
    [[nodiscard]] const QString& TLSMode() const { return m_tlsMode; }
    void setTLSMode(const QString& mode) { m_tlsMode = mode; }
    // The database role a database server runs clients' reads under; empty: the schema's own.
    [[nodiscard]] const QString& ClientRole() const { return m_clientRole; }
    void setClientRole(const QString& role) { m_clientRole = role; }

    // Reads the entry name below the connection key of settings (which must be initialised).
    // An empty name fails at once without touching anything; otherwise Name is set first and the
    // values are read in order, the first failing one stopping the read (5538).
    [[nodiscard]] Status LoadFromReg(TGlobalSettings& settings, const QString& name);
    // Stores the entry under its Name (5539). Refused without any change when Name is empty or
    // not a single key name, or when PWD is set and the store file is readable by others.
    [[nodiscard]] Status SaveToReg(TGlobalSettings& settings);
    // Copies every field of other, Name included.
    void Duplicate(const TConnInfo& other);
    // Deletes the log file when it is an existing regular file; reports nothing.
    void ClearLogFile() const;

    // What names the database the entry reaches, the same for every entry and program that reaches
    // it (the local data server's socket is named after it): "file:" and the SQLite file's path with
    // its links resolved, else "server:" with the driver, server and database; empty when the entry
    // names none of them.
    [[nodiscard]] QString DatabaseIdentity() const;
    [[nodiscard]] static QString DatabaseIdentity(const QString& databaseFile, const QString& driver,
                                                  const QString& server, const QString& database);

    // The value the last LoadFromReg stopped at (missing or of another type); empty when it read
    // them all or stopped before the entry's key (no such entry).
    [[nodiscard]] const QString& failedValue() const { return m_failedValue; }

    // The result of the last registry operation.
    [[nodiscard]] qint32 lastRegistryResult() const { return m_lastResult; }

private:
    [[nodiscard]] ErrorInfo error(int id) const;

    QString m_errorSource;
    TSysReg m_reg;
    QString m_name;
    QString m_database;
    QString m_description;
    QString m_driver;
    QString m_pwd;
    QString m_server;
    qint32 m_serverBaseOS = 0;
    qint32 m_timeOut = DefaultTimeOut;
    qint32 m_lockTimeOut = 30;
    QString m_uid;
    QString m_logFileName;
    QString m_databaseFile;
    QString m_tlsMode;
    QString m_clientRole;
    qint32 m_lastResult = 0;
    QString m_failedValue;
};

} // namespace qv::config
