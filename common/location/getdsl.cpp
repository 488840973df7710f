// The wait polls the configurator's process in 1 ms steps and lets the caller's event loop run
// between steps, so the program's windows keep painting while the user chooses; the clock bounds
// the loop.
#include "getdsl.h"

#include "installenums.h"
#include "localsysinfo.h"
#include "locationmessages.h"
#include "support.h"
#include "tglobalsettings.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace qv::location {

GetDSL::GetDSL(QString programTitle) : m_programTitle(std::move(programTitle)) {}

std::unique_ptr<config::ShellProcess> GetDSL::startConfigurator()
{
    return config::Support::ShellExec(0, QStringLiteral("Open"), ConfiguratorFile, EmbeddedArgument,
                                      QStringLiteral("."), 1);
}

Status GetDSL::runConfigurator()
{
    m_started = false;
    std::unique_ptr<config::ShellProcess> process = m_starter ? m_starter() : startConfigurator();
    if (!process)
        return LocationMessages::error(LocationMessages::ConfiguratorNotStarted, m_programTitle, ConfiguratorFile);
    m_started = true;
    QElapsedTimer clock;
    clock.start();
    while (!process->hasEnded(1)) {
        if (QCoreApplication::instance())
            QCoreApplication::processEvents();
        if (clock.elapsed() > m_timeoutMs)
            return LocationMessages::error(LocationMessages::ConfiguratorTimedOut, m_programTitle);
    }
    return {};
}

Result<QString> GetDSL::GetServerComputerName()
{
    m_started = false;
    auto settings = m_store ? std::make_unique<config::TGlobalSettings>(m_programTitle, *m_store)
                            : std::make_unique<config::TGlobalSettings>(m_programTitle);
    if (const Status s = settings->LoadFromReg(); !s.ok())
        return s.error();
    if (!settings->NoAskLocation()) {
        if (const Status s = runConfigurator(); !s.ok())
            return s.error();
        if (const Status s = settings->LoadFromReg(); !s.ok())
            return s.error();
    }
    switch (settings->LaunchDataServerAt()) {
    case config::dslLocal:
        return LocalSysInfo::GetLocalComputerName();
    case config::dslRemote:
        // A name of blanks is a name the user typed; only a missing one is an error.
        if (settings->RemoteServerName().isEmpty())
            return LocationMessages::error(LocationMessages::RemoteServerNameNotSet, m_programTitle);
        return settings->RemoteServerName();
    default:
        return QString();
    }
}

} // namespace qv::location
