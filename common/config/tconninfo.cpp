// Connection entries over TSysReg.
#include "tconninfo.h"
#include "configlog.h"
#include "regconvert.h"
#include "registryformat.h"

#include <QFile>
#include <QFileInfo>

namespace qv::config {

namespace {
const QString kDatabase = QStringLiteral("Database");
const QString kDescription = QStringLiteral("Description");
const QString kDriver = QStringLiteral("Driver");
const QString kPwd = QStringLiteral("PWD");
const QString kServer = QStringLiteral("Server");
const QString kServerBaseOS = QStringLiteral("ServerBaseOS");
const QString kTimeOut = QStringLiteral("TimeOut");
const QString kLockTimeOut = QStringLiteral("LockTimeOut");
const QString kUid = QStringLiteral("UID");
const QString kLogFile = QStringLiteral("LogFile");
const QString kDatabaseFile = QStringLiteral("DatabaseFile");
const QString kTlsMode = QStringLiteral("TLSMode");
const QString kClientRole = QStringLiteral("ClientRole");
} // namespace

TConnInfo::TConnInfo(QString errorSource) : TConnInfo(std::move(errorSource), registry::RegistryStore::standard()) {}

TConnInfo::TConnInfo(QString errorSource, registry::RegistryStore store)
    : m_errorSource(std::move(errorSource)), m_reg(std::move(store))
{
}

void TConnInfo::setDatabase(const QString& database)
{
    m_database = database;
    m_name = database;
}

ErrorInfo TConnInfo::error(int id) const
{
    return ConfigMessages::error(id, m_errorSource);
}

Status TConnInfo::LoadFromReg(TGlobalSettings& settings, const QString& name)
{
    m_failedValue.clear();
    if (name.isEmpty())
        return error(ConfigMessages::ReadConnectionFailed);
    m_name = name;
    m_lastResult = m_reg.OpenKey(settings.RootKey(), TGlobalSettings::ConnInfoKeyPath(), TSysReg::KEY_READ);
    if (m_lastResult < 0)
        return error(ConfigMessages::ReadConnectionFailed);
    m_lastResult = m_reg.OpenSubKey(name, TSysReg::KEY_READ);
    if (m_lastResult < 0)
        return error(ConfigMessages::ReadConnectionFailed);

    // Each value is required, read in order; the fields before a failing one keep what was read.
    QVariant value;
    qint32 type = 0;
    const auto readText = [&](const QString& valueName, QString& field) {
        m_lastResult = m_reg.GetValue(valueName, value, type);
        const std::optional<QString> text = m_lastResult < 0 ? std::nullopt : RegConvert::toText(value);
        if (text)
            field = *text;
        else
            m_failedValue = valueName;
        return text.has_value();
    };
    const auto readNumber = [&](const QString& valueName, qint32& field) {
        m_lastResult = m_reg.GetValue(valueName, value, type);
        const std::optional<qint32> number = m_lastResult < 0 ? std::nullopt : RegConvert::toInt32(value);
        if (number)
            field = *number;
        else
            m_failedValue = valueName;
        return number.has_value();
    };
    if (!readText(kDatabase, m_database) || !readText(kDescription, m_description) || !readText(kDriver, m_driver)
        || !readText(kPwd, m_pwd) || !readText(kServer, m_server) || !readNumber(kServerBaseOS, m_serverBaseOS)
        || !readNumber(kTimeOut, m_timeOut) || !readNumber(kLockTimeOut, m_lockTimeOut) || !readText(kUid, m_uid)
        || !readText(kLogFile, m_logFileName))
        return error(ConfigMessages::ReadConnectionFailed);

    // Values that only some back-ends have: the database file of the embedded one, the TLS mode and
    // the client role of a database server. Absent means empty; present but unreadable fails like a required value.
    const auto readOptional = [&](const QString& valueName, QString& field) {
        m_lastResult = m_reg.GetValue(valueName, value, type);
        if (m_lastResult < 0) {
            if (m_reg.APIErrorCode() != registry::code::FileNotFound) {
                m_failedValue = valueName;
                return false;
            }
            field.clear();
            return true;
        }
        const std::optional<QString> text = RegConvert::toText(value);
        if (text)
            field = *text;
        else
            m_failedValue = valueName;
        return text.has_value();
    };
    if (!readOptional(kDatabaseFile, m_databaseFile) || !readOptional(kTlsMode, m_tlsMode)
        || !readOptional(kClientRole, m_clientRole))
        return error(ConfigMessages::ReadConnectionFailed);
    return {};
}

Status TConnInfo::SaveToReg(TGlobalSettings& settings)
{
    // An unnamed entry would address the connection key itself; a name with a backslash another key.
    if (!registry::RegistryFormat::isValidKeyName(m_name)) {
        qCWarning(lcConfig) << "not saving a connection entry without a valid name:" << m_name;
        return error(ConfigMessages::SaveConnectionFailed);
    }
    m_lastResult = m_reg.OpenKey(settings.RootKey(), TGlobalSettings::ConnInfoKeyPath(), TSysReg::KEY_WRITE);
    if (m_lastResult < 0)
        return error(ConfigMessages::SaveConnectionFailed);

    using registry::type::Number;
    using registry::type::Text;
    QList<TSysReg::NamedValue> values = {
        {kDatabase, m_database, Text},
        {kDescription, m_description, Text},
        {kDriver, m_driver, Text},
        {kPwd, m_pwd, Text},
        {kServer, m_server, Text},
        {kServerBaseOS, m_serverBaseOS, Number},
        {kTimeOut, m_timeOut, Number},
        {kLockTimeOut, m_lockTimeOut, Number},
        {kUid, m_uid, Text},
        {kLogFile, m_logFileName, Text},
    };
    if (!m_databaseFile.isEmpty())
        values.append({kDatabaseFile, m_databaseFile, Text});
    if (!m_tlsMode.isEmpty())
        values.append({kTlsMode, m_tlsMode, Text});
    if (!m_clientRole.isEmpty())
        values.append({kClientRole, m_clientRole, Text});

    const bool holdsPassword = !m_pwd.isEmpty();
    m_lastResult = m_reg.ReplaceSubKey(m_name, values, holdsPassword);
    if (m_lastResult < 0) {
        // Say why in the log: the error text itself is the same for every failed save.
        if (holdsPassword && m_reg.APIErrorCode() == registry::code::AccessDenied
            && !m_reg.store().isOwnerOnly(settings.RootKey()))
            qCWarning(lcConfig) << "not storing a password in" << m_reg.store().fileName(settings.RootKey())
                                << "because other users can read that file; make it readable by its owner alone";
        return error(ConfigMessages::SaveConnectionFailed);
    }
    return {};
}

void TConnInfo::Duplicate(const TConnInfo& other)
{
    m_name = other.m_name;
    m_database = other.m_database;
    m_description = other.m_description;
    m_driver = other.m_driver;
    m_tlsMode = other.m_tlsMode;
    m_pwd = other.m_pwd;
    m_server = other.m_server;
    m_serverBaseOS = other.m_serverBaseOS;
    m_timeOut = other.m_timeOut;
    m_lockTimeOut = other.m_lockTimeOut;
    m_uid = other.m_uid;
    m_logFileName = other.m_logFileName;
    m_databaseFile = other.m_databaseFile;
    m_clientRole = other.m_clientRole;
}

void TConnInfo::ClearLogFile() const
{
    if (m_logFileName.isEmpty())
        return;
    const QFileInfo info(m_logFileName);
    // Only a regular file goes; a folder or a device of that name is left alone.
    if (info.isFile())
        QFile::remove(m_logFileName);
}

QString TConnInfo::DatabaseIdentity() const
{
    return DatabaseIdentity(m_databaseFile, m_driver, m_server, m_database);
}

QString TConnInfo::DatabaseIdentity(const QString& databaseFile, const QString& driver, const QString& server,
                                    const QString& database)
{
    if (!databaseFile.trimmed().isEmpty()) {
        // A file not made yet has no links to resolve: its folder may have.
        const QFileInfo file(databaseFile.trimmed());
        QString path = file.canonicalFilePath();
        if (path.isEmpty()) {
            const QString folder = QFileInfo(file.absolutePath()).canonicalFilePath();
            path = folder.isEmpty() ? file.absoluteFilePath() : folder + QLatin1Char('/') + file.fileName();
        }
        return QStringLiteral("file:") + path;
    }
    if (driver.trimmed().isEmpty() && server.trimmed().isEmpty() && database.trimmed().isEmpty())
        return {};
    // Host and driver names are alike in any letter case.
    return QStringLiteral("server:") + driver.trimmed().toLower() + QLatin1Char('\n') + server.trimmed().toLower()
        + QLatin1Char('\n') + database.trimmed();
}

} // namespace qv::config
