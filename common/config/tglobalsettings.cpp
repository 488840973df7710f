// Installation settings over TSysReg. Each member opens the key it needs anew on the one registry
// object, and every registry result is kept as the last result before it is judged.
#include "tglobalsettings.h"
#include "regconvert.h"

namespace qv::config {

namespace {
const QString kInstallationType = QStringLiteral("INSTALLATION TYPE");
const QString kRemoteServerName = QStringLiteral("REMOTESERVERNAME");
const QString kLaunchDataServerAt = QStringLiteral("LAUNCHDATASERVERAT");
const QString kNoAskLocation = QStringLiteral("NOASKLOCATION");
const QString kLogRequired = QStringLiteral("LOGREQUIRED");
const QString kTokenRequestMaxInterval = QStringLiteral("TOKENREQUESTMAXINTERVAL");
const QString kTokenRequestMaxCount = QStringLiteral("TOKENREQUESTMAXCOUNT");
const QString kRunning = QStringLiteral("RUNNING");
const QString kDefault = QStringLiteral("DEFAULT");
} // namespace

TGlobalSettings::TGlobalSettings(QString errorSource)
    : TGlobalSettings(std::move(errorSource), registry::RegistryStore::standard())
{
}

TGlobalSettings::TGlobalSettings(QString errorSource, registry::RegistryStore store)
    : m_errorSource(std::move(errorSource)), m_reg(std::move(store))
{
}

QString TGlobalSettings::ProductKeyPath()
{
    return QStringLiteral("Software\\QUORVEL\\QUORVEL Sales System\\2.00.000");
}

QString TGlobalSettings::ConnInfoKeyPath()
{
    return ProductKeyPath() + QStringLiteral("\\DB Connection");
}

QString TGlobalSettings::DataServerAppIdKeyPath()
{
    return QStringLiteral("AppID\\DataHost.EXE");
}

ErrorInfo TGlobalSettings::error(int id, const QString& suffix) const
{
    return ConfigMessages::error(id, m_errorSource, suffix);
}

bool TGlobalSettings::open(qint32 root, const QString& path, qint32 access)
{
    m_lastResult = m_reg.OpenKey(root, path, access);
    return m_lastResult >= 0;
}

bool TGlobalSettings::read(const QString& name, QVariant& value)
{
    qint32 type = 0;
    m_lastResult = m_reg.GetValue(name, value, type);
    return m_lastResult >= 0;
}

Status TGlobalSettings::Initialize()
{
    if (m_initialized)
        return {};
    QVariant value;
    if (!open(TSysReg::HKEY_LOCAL_MACHINE, ProductKeyPath(), TSysReg::KEY_READ) || !read(kInstallationType, value))
        return error(ConfigMessages::ReadInstallationTypeFailed);
    const std::optional<qint32> type = RegConvert::toInt32(value);
    if (!type)
        return error(ConfigMessages::ReadInstallationTypeFailed);
    m_instType = *type;
    switch (m_instType) {
    case itIsolated:
    case itClient:
        m_rootKey = TSysReg::HKEY_CURRENT_USER;
        break;
    case itServer:
        m_rootKey = TSysReg::HKEY_LOCAL_MACHINE;
        break;
    default:
        // Not initialised: the next call reads the type again.
        return error(ConfigMessages::InvalidInstallationType);
    }
    m_initialized = true;
    return {};
}

Status TGlobalSettings::LoadFromReg()
{
    if (Status initialized = Initialize(); !initialized)
        return initialized;
    if (!open(m_rootKey, ProductKeyPath(), TSysReg::KEY_READ))
        return error(ConfigMessages::ReadSettingsFailed);

    QVariant value;
    const auto failed = [&] { return error(ConfigMessages::ReadSettingsFailed); };
    std::optional<QString> text;
    std::optional<qint32> number;
    std::optional<bool> flag;

    if (!read(kRemoteServerName, value) || !(text = RegConvert::toText(value)))
        return failed();
    m_remoteServerName = *text;
    if (!read(kLaunchDataServerAt, value) || !(number = RegConvert::toInt32(value)))
        return failed();
    m_launchDataServerAt = *number;
    if (!read(kNoAskLocation, value) || !(flag = RegConvert::toBool(value)))
        return failed();
    m_noAskLocation = *flag;
    if (!read(kLogRequired, value) || !(flag = RegConvert::toBool(value)))
        return failed();
    m_logRequired = *flag;
    if (!read(kTokenRequestMaxInterval, value) || !(number = RegConvert::toInt32(value)))
        return failed();
    m_tokenRequestMaxInterval = *number;
    if (!read(kTokenRequestMaxCount, value) || !(number = RegConvert::toInt32(value)))
        return failed();
    m_tokenRequestMaxCount = *number;
    return {};
}

Status TGlobalSettings::SaveToReg()
{
    if (!open(m_rootKey, ProductKeyPath(), TSysReg::KEY_WRITE))
        return error(ConfigMessages::SaveSettingsFailed);
    const std::pair<QString, QVariant> texts[] = {{kRemoteServerName, m_remoteServerName}};
    const std::pair<QString, qint32> numbers[] = {
        {kLaunchDataServerAt, m_launchDataServerAt},
        {kNoAskLocation, m_noAskLocation ? 1 : 0},
        {kLogRequired, m_logRequired ? 1 : 0},
        {kTokenRequestMaxInterval, m_tokenRequestMaxInterval},
        {kTokenRequestMaxCount, m_tokenRequestMaxCount},
    };
    for (const auto& [name, value] : texts) {
        m_lastResult = m_reg.SetValue(name, value, registry::type::Text);
        if (m_lastResult < 0)
            return error(ConfigMessages::SaveSettingsFailed);
    }
    for (const auto& [name, value] : numbers) {
        m_lastResult = m_reg.SetValue(name, value, registry::type::Number);
        if (m_lastResult < 0)
            return error(ConfigMessages::SaveSettingsFailed);
    }
    return {};
}

Result<QString> TGlobalSettings::readConnectionName(const QString& valueName, int errorId)
{
    QVariant value;
    if (!open(m_rootKey, ConnInfoKeyPath(), TSysReg::KEY_READ) || !read(valueName, value))
        return error(errorId);
    const std::optional<QString> text = RegConvert::toText(value);
    if (!text)
        return error(errorId);
    return *text;
}

Status TGlobalSettings::writeConnectionName(const QString& valueName, const QString& name, int errorId)
{
    if (!open(m_rootKey, ConnInfoKeyPath(), TSysReg::KEY_WRITE))
        return error(errorId);
    m_lastResult = m_reg.SetValue(valueName, name, registry::type::Text);
    if (m_lastResult < 0)
        return error(errorId);
    return {};
}

Result<QString> TGlobalSettings::RunningDatabase()
{
    return readConnectionName(kRunning, ConfigMessages::ReadRunningDatabaseFailed);
}

Status TGlobalSettings::setRunningDatabase(const QString& name)
{
    return writeConnectionName(kRunning, name, ConfigMessages::SaveRunningDatabaseFailed);
}

Result<QString> TGlobalSettings::ActiveDatabase()
{
    return readConnectionName(kDefault, ConfigMessages::ReadDefaultDatabaseFailed);
}

Status TGlobalSettings::setActiveDatabase(const QString& name)
{
    return writeConnectionName(kDefault, name, ConfigMessages::SaveDefaultDatabaseFailed);
}

Result<qint32> TGlobalSettings::GetConnInfos(QStringList& names)
{
    names.clear();
    const QString quotedPath = ConnInfoKeyPath() + QStringLiteral("'.");
    if (!open(m_rootKey, ConnInfoKeyPath(), TSysReg::KEY_READ))
        return error(ConfigMessages::OpenRegistryKeyFailed, quotedPath);
    m_lastResult = m_reg.GetSubKeyNames(names);
    if (m_lastResult < 0)
        return error(ConfigMessages::ReadConnectionEntriesFailed);
    return m_lastResult;
}

Status TGlobalSettings::DeleteConnInfo(const QString& connInfoName)
{
    if (!open(m_rootKey, ConnInfoKeyPath(), TSysReg::KEY_WRITE))
        return error(ConfigMessages::OpenRegistryKeyFailed, ConnInfoKeyPath() + QStringLiteral("'."));
    m_lastResult = m_reg.DeleteSubKey(connInfoName);
    if (m_lastResult < 0)
        return error(ConfigMessages::DeleteConnectionEntryFailed);
    return {};
}

Result<QString> TGlobalSettings::DataServerAppID()
{
    QVariant value;
    if (!open(TSysReg::HKEY_CLASSES_ROOT, DataServerAppIdKeyPath(), TSysReg::KEY_READ) || !read(QStringLiteral("AppID"), value))
        return error(ConfigMessages::ReadDataServerAppIdFailed);
    const std::optional<QString> text = RegConvert::toText(value);
    if (!text)
        return error(ConfigMessages::ReadDataServerAppIdFailed);
    m_dataServerAppId = *text;
    return m_dataServerAppId;
}

} // namespace qv::config
