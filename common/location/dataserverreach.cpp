// See dataserverreach.h.
#include "dataserverreach.h"

#include "installenums.h"
#include "localsocketpath.h"
#include "tconninfo.h"
#include "tglobalsettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace qv::location {

namespace {

// Works out which socket a program uses, which server program it may start and where the database
// file lies. defaultActivation() joins the first two: the address from localSocketPath() and,
// except on a server installation, the launcher found here. Settings are read afresh on each call.
QString dataHostProgram(const QString& buildProgram)
{
    const QString beside = QStandardPaths::findExecutable(QStringLiteral("DataHost"),
                                                          {QCoreApplication::applicationDirPath()});
    if (!beside.isEmpty())
        return beside;
    if (!buildProgram.isEmpty() && QFileInfo::exists(buildProgram))
        return buildProgram;
    return QStandardPaths::findExecutable(QStringLiteral("DataHost"));
}

} // namespace

QString localSocketPath()
{
    config::TGlobalSettings settings;
    // Unreadable settings are not reported; the caller gets the default socket instead.
    if (!settings.Initialize().ok())
        return rpc::defaultSocketPath();
    if (settings.InstType() == config::itServer)
        return rpc::systemSocketPath();
    // The server of this installation's default entry, which a server started for us serves.
    const Result<QString> name = settings.ActiveDatabase();
    config::TConnInfo entry;
    // The order matters: value() is read only after ok(), and an entry is loaded only for a name
    // that is not empty.
    if (!name.ok() || name.value().isEmpty() || !entry.LoadFromReg(settings, name.value()).ok())
        return rpc::defaultSocketPath();
    return rpc::databaseSocketPath(entry.DatabaseIdentity());
}

rpc::ActivationSettings defaultActivation(const QString& buildProgram)
{
    rpc::ActivationSettings activation;
    // The server's certificate is checked against the system's trusted authorities.
    activation.tcpPort = rpc::kDefaultTlsPort;
    activation.socketPath = localSocketPath();
    config::TGlobalSettings settings;
    // A failed read counts as no server installation, so the launcher is still set.
    if (settings.Initialize().ok() && settings.InstType() == config::itServer)
        return activation;
    activation.launcherProgram = dataHostProgram(buildProgram);
    activation.launcherArguments = {QStringLiteral("--exit-when-idle")};
    return activation;
}

QString localDatabasePath(const QString& buildFile)
{
    const QDir programFolder(QCoreApplication::applicationDirPath());
    const QString beside = programFolder.filePath(QStringLiteral("Base.idb"));
    if (QFileInfo::exists(beside))
        return beside;
    // cleanPath() resolves the ".." in the text: from /opt/q/bin this gives
    // /opt/q/share/quorvel/Base.idb.
    const QString installed = QDir::cleanPath(programFolder.filePath(QStringLiteral("../share/quorvel/Base.idb")));
    if (QFileInfo::exists(installed))
        return installed;
    // Neither file exists here, so the returned path may name a missing file.
    return buildFile.isEmpty() ? beside : buildFile;
}

} // namespace qv::location
