// First-run defaults are written in a fixed order (the two connection names first, then the six
// settings), and a write that fails stops there: what was written before stays, as with any other
// failed save of the settings.
#include "globaldeclare.h"

#include "tconninfo.h"
#include "tobservator.h"

#include "configmessages.h"
#include "installenums.h"
#include "language.h"
#include "stringtable.h"

namespace qv::launchsetup {

// Supplies the configurator with its texts, its settings and the path of the operation log. The
// texts come from one string table per language, and the title taken from it also names the source
// of errors raised here. Loading the settings turns one kind of read failure on a client
// installation into stored defaults and then hands back the same object. The log's path is found
// through the active connection entry.
bool GlobalDeclare::isEmbedded(const QStringList& arguments)
{
    return arguments.join(QLatin1Char(' ')).contains(QLatin1String("Embedded"), Qt::CaseSensitive);
}

QString GlobalDeclare::text(int id)
{
    // Both tables are loaded once, at the first call, and kept; the language is asked anew at each
    // call, so a switch shows in the next text fetched.
    static const text::StringTable english = text::StringTable::load(QStringLiteral("LaunchSetup"), text::Language::English);
    static const text::StringTable chinese = text::StringTable::load(QStringLiteral("LaunchSetup"), text::Language::Chinese);
    return text::currentLanguage() == text::Language::Chinese ? chinese.text(id) : english.text(id);
}

QString GlobalDeclare::AppTitle()
{
    return text(101);
}

void GlobalDeclare::installTextSource()
{
    config::ConfigMessages::setTextSource([](int id) { return text(id); });
}

Result<std::shared_ptr<config::TGlobalSettings>>
GlobalDeclare::LoadGlobalSettings(const std::optional<registry::RegistryStore>& store)
{
    auto settings = store ? std::make_shared<config::TGlobalSettings>(AppTitle(), *store)
                          : std::make_shared<config::TGlobalSettings>(AppTitle());
    const Status loaded = settings->LoadFromReg();
    if (loaded.ok())
        return settings;
    const bool settingsUnreadable = loaded.error().number == err::ComponentBase + (config::ConfigMessages::ReadSettingsFailed - 5000);
    // Another error, or another installation type, goes back to the caller with nothing written.
    if (!settingsUnreadable || settings->InstType() != config::itClient)
        return loaded.error();

    settings->setRemoteServerName(QString());
    settings->setLaunchDataServerAt(config::dslRemote);
    settings->setNoAskLocation(false);
    settings->setLogRequired(false);
    if (const Status s = settings->setActiveDatabase(QString()); !s.ok())
        return s.error();
    if (const Status s = settings->setRunningDatabase(QString()); !s.ok())
        return s.error();
    if (const Status s = settings->SaveToReg(); !s.ok())
        return s.error();
    return settings;
}

} // namespace qv::launchsetup

namespace qv::launchsetup {

Result<QString> GlobalDeclare::ActiveLogFile(config::TGlobalSettings& settings)
{
    const Result<QString> active = settings.ActiveDatabase();
    if (!active.ok())
        return active.error();
    config::TConnInfo entry(AppTitle(), settings.store());
    if (const Status s = entry.LoadFromReg(settings, active.value()); !s.ok())
        return s.error();
    const QString file = observa::TObservator::logFilePath(entry);
    // An entry without a log is an error, not an empty path, so FormMain::GetLogFileSize answers
    // -1 and no upload is offered.
    if (file.isEmpty())
        return ErrorInfo{53, AppTitle(), QStringLiteral("No operation log file is set.")};
    return file;
}

} // namespace qv::launchsetup
