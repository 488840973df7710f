// TGlobalSettings: the installation-wide settings every program shares through the registry store.
// "INSTALLATION TYPE" under the machine root's product key decides where the rest live: under the
// current user for isolated (1) and client (2) installations, under the machine for a server (3).
// Besides the six settings it reads and writes the names of the default ("DEFAULT") and running
// ("RUNNING") connection entries, lists and deletes the entries, and reads the data server's
// component application id.
//
// Failures come back as the system's errors (0x80040000 + message id - 5000, the program title
// given at construction as source, the message text as description). Field setters only change
// the object; SaveToReg stores them. An object is used by one thread at a time.
#pragma once

#include "configmessages.h"
#include "installenums.h"
#include "value/result.h"
#include "tsysreg.h"

#include <QString>
#include <QStringList>

namespace qv::config {

class TGlobalSettings {
public:
    // Settings over the store of this installation and user; errors carry errorSource.
    explicit TGlobalSettings(QString errorSource = ConfigMessages::ClientTitle);
    TGlobalSettings(QString errorSource, registry::RegistryStore store);
    TGlobalSettings(const TGlobalSettings&) = delete;
    TGlobalSettings& operator=(const TGlobalSettings&) = delete;

    // Fixed key paths below the root.
    [[nodiscard]] static QString ProductKeyPath();
    [[nodiscard]] static QString ConnInfoKeyPath();
    // The key below HKEY_CLASSES_ROOT that holds the data server's "AppID".
    [[nodiscard]] static QString DataServerAppIdKeyPath();

    // The installation type read by Initialize (0 before).
    [[nodiscard]] qint32 InstType() const { return m_instType; }
    // HKEY_CURRENT_USER or HKEY_LOCAL_MACHINE once Initialize has succeeded, else 0.
    [[nodiscard]] qint32 RootKey() const { return m_rootKey; }
    [[nodiscard]] bool isInitialized() const { return m_initialized; }

    [[nodiscard]] const QString& RemoteServerName() const { return m_remoteServerName; }
    void setRemoteServerName(const QString& name) { m_remoteServerName = name; }
    // A TDataServerLocation value: 1 this computer, 2 the remote server.
    [[nodiscard]] qint32 LaunchDataServerAt() const { return m_launchDataServerAt; }
    void setLaunchDataServerAt(qint32 location) { m_launchDataServerAt = location; }
    [[nodiscard]] bool NoAskLocation() const { return m_noAskLocation; }
    void setNoAskLocation(bool noAsk) { m_noAskLocation = noAsk; }
    [[nodiscard]] bool LogRequired() const { return m_logRequired; }
    void setLogRequired(bool required) { m_logRequired = required; }
    // One wait for the database access token, in milliseconds (500 until loaded).
    [[nodiscard]] qint32 TokenRequestMaxInterval() const { return m_tokenRequestMaxInterval; }
    // Number of such waits (6 until loaded).
    [[nodiscard]] qint32 TokenRequestMaxCount() const { return m_tokenRequestMaxCount; }

    // Reads "INSTALLATION TYPE" and fixes RootKey; does nothing once it has succeeded.
    // Errors 5534 (cannot read) and 5515 (not 1, 2 or 3; InstType then holds the value read).
    [[nodiscard]] Status Initialize();
    // Initialize, then reads the six settings in order; stops at the first failure (5535), the
    // fields already read keeping their new values.
    [[nodiscard]] Status LoadFromReg();
    // Writes the six settings into the existing product key (5536 on failure).
    [[nodiscard]] Status SaveToReg();

    // The "RUNNING" and "DEFAULT" entry names, read from and written to the store on every call.
    [[nodiscard]] Result<QString> RunningDatabase();
    [[nodiscard]] Status setRunningDatabase(const QString& name);
    [[nodiscard]] Result<QString> ActiveDatabase();
    [[nodiscard]] Status setActiveDatabase(const QString& name);

    // Fills names with the connection entries and answers their number (5547, 5544).
    [[nodiscard]] Result<qint32> GetConnInfos(QStringList& names);
    // Deletes the entry connInfoName (5547, 5545); "DEFAULT" and "RUNNING" stay as they are.
    [[nodiscard]] Status DeleteConnInfo(const QString& connInfoName);
    // Reads the data server's component application id (5546).
    [[nodiscard]] Result<QString> DataServerAppID();

    // The result of the last registry operation.
    [[nodiscard]] qint32 lastRegistryResult() const { return m_lastResult; }
    [[nodiscard]] const QString& errorSource() const { return m_errorSource; }
    [[nodiscard]] const registry::RegistryStore& store() const { return m_reg.store(); }

private:
    [[nodiscard]] ErrorInfo error(int id, const QString& suffix = {}) const;
    // Opens a key on the registry object; false on failure.
    [[nodiscard]] bool open(qint32 root, const QString& path, qint32 access);
    // Reads a value; false when it is missing or unreadable.
    [[nodiscard]] bool read(const QString& name, QVariant& value);
    [[nodiscard]] Result<QString> readConnectionName(const QString& valueName, int errorId);
    [[nodiscard]] Status writeConnectionName(const QString& valueName, const QString& name, int errorId);

    QString m_errorSource;
    TSysReg m_reg;
    qint32 m_instType = itUnknown;
    qint32 m_rootKey = 0;
    QString m_remoteServerName;
    qint32 m_launchDataServerAt = dslUnknown;
    bool m_noAskLocation = false;
    QString m_dataServerAppId;
    bool m_logRequired = false;
    qint32 m_tokenRequestMaxInterval = 500;
    qint32 m_tokenRequestMaxCount = 6;
    qint32 m_lastResult = 0;
    bool m_initialized = false;
};

} // namespace qv::config
