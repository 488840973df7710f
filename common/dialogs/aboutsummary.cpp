// The summary's words are fixed English, as the installation summary has always read.
#include "aboutsummary.h"

#include "dialogtexts.h"
#include "localsysinfo.h"
#include "tconninfo.h"
#include "tglobalsettings.h"

#include <memory>

namespace qv::dialogs {

QString AboutSummary::versionLine(const ProgramVersion& version)
{
    // Two digits are the least width, filled with zeros: minor 5 gives "05", 12 stays "12" and 100
    // would give "100".
    return DialogTexts::text(197) + QString::number(version.major) + QLatin1Char('.')
        + QStringLiteral("%1").arg(version.minor, 2, 10, QLatin1Char('0'));
}

QString AboutSummary::edition(qint32 instType)
{
    switch (instType) {
    case 1:
        return QStringLiteral("Isolated Edition");
    case 2:
        return QStringLiteral("Client Edition");
    case 3:
        return QStringLiteral("Server Edition");
    // An unknown type gives no text, and the summary then shows just the spaces around it.
    default:
        return {};
    }
}

QString AboutSummary::scrollText(const AboutFacts& f)
{
    const QString gap(4, QLatin1Char(' '));
    // With 36 characters shown at a time, the first view is 18 spaces and the first 18 characters
    // of the title. The 36 spaces after the edition make one wholly blank view before the server
    // part.
    QString text = QString(18, QLatin1Char(' '));
    text += f.programTitle + gap;
    // The minor version is not padded here: 2, 5, 1 gives "Version 2.5.1", where versionLine gives
    // "2.05".
    text += QStringLiteral("Version %1.%2.%3").arg(f.version.major).arg(f.version.minor).arg(f.version.revision) + gap;
    text += edition(f.instType) + QString(36, QLatin1Char(' '));
    // 1 means this computer; any other value, 0 included, shows the remote name.
    text += QStringLiteral("Launch Data Server At: ") + (f.launchDataServerAt == 1 ? f.localComputerName : f.remoteServerName) + gap;
    text += QStringLiteral("Active Database: ") + f.activeDatabase + gap;
    text += QStringLiteral("Log Required: ") + (f.logRequired ? QStringLiteral("Yes") : QStringLiteral("No")) + gap;
    text += QStringLiteral("Log File: ") + f.logFile + gap;
    return text;
}

AboutFacts AboutSummary::load(const QString& programTitle, const ProgramVersion& version,
                              const std::optional<registry::RegistryStore>& store)
{
    AboutFacts f;
    f.programTitle = programTitle;
    f.version = version;
    f.localComputerName = location::LocalSysInfo::GetLocalComputerName();
    // The result of loading is dropped on purpose, so the values below are taken from the object
    // whether or not the load worked.
    auto settings = store ? std::make_unique<config::TGlobalSettings>(programTitle, *store)
                          : std::make_unique<config::TGlobalSettings>(programTitle);
    (void)settings->LoadFromReg();
    f.instType = settings->InstType();
    f.launchDataServerAt = settings->LaunchDataServerAt();
    f.remoteServerName = settings->RemoteServerName();
    f.logRequired = settings->LogRequired();
    f.activeDatabase = settings->ActiveDatabase().valueOr(QString());
    if (f.activeDatabase.isEmpty()) {
        f.logFile = QStringLiteral("<NULL>");
    } else {
        auto entry = store ? std::make_unique<config::TConnInfo>(programTitle, *store)
                           : std::make_unique<config::TConnInfo>(programTitle);
        // An entry that cannot be loaded leaves the log file empty, which keeps it apart from
        // "<NULL>" for no active database.
        if (entry->LoadFromReg(*settings, f.activeDatabase).ok())
            f.logFile = entry->LogFileName();
    }
    return f;
}

} // namespace qv::dialogs
