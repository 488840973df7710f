// GetDSL answers the computer on which a program creates its data-server objects. It reads the
// installation settings and, unless they say not to ask, first runs the start-up configurator
// ("LaunchSetup" with the word "Embedded") and waits for it, keeping the caller's windows
// responsive, then reads the settings again so that the user's choice counts.
//
// The wait always ends: a configurator that cannot be started, or that is still open after the
// time-out, is reported as an error instead of being waited for without end. The settings store,
// the way the configurator is started and the time-out can be replaced (tests, other programs).
#pragma once

#include "configmessages.h"
#include "registrystore.h"
#include "shellprocess.h"
#include "value/result.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace qv::location {

class GetDSL {
public:
    // Starts the configurator and answers its process, or nullptr when it cannot be started.
    using Starter = std::function<std::unique_ptr<config::ShellProcess>()>;

    // The program file and its one argument, as every locating program starts it.
    static inline const QString ConfiguratorFile = QStringLiteral("LaunchSetup.EXE");
    static inline const QString EmbeddedArgument = QStringLiteral("Embedded");
    // How long the configurator may stay open before the wait gives up (30 minutes).
    static constexpr int kDefaultTimeoutMs = 30 * 60 * 1000;

    // A locator whose errors carry programTitle as source ("QUORVEL Sales System - Client", ...).
    explicit GetDSL(QString programTitle = config::ConfigMessages::ClientTitle);

    // Reads the settings of this store instead of the installation's own.
    void setStore(const registry::RegistryStore& store) { m_store = store; }
    // Replaces the start of the configurator (default: the shell start of ConfiguratorFile).
    void setStarter(Starter starter) { m_starter = std::move(starter); }
    void setTimeoutMs(int timeoutMs) { m_timeoutMs = timeoutMs; }

    // The data-server host: this computer's name for location 1, the stored remote name (as it
    // stands, blanks included) for location 2, the empty text for any other location. Errors:
    // the settings errors (5534, 5515, 5535) unchanged; 5514 for location 2 without a name; 5720
    // when the configurator cannot be started; 5721 when it does not end within the time-out.
    [[nodiscard]] Result<QString> GetServerComputerName();

    // Whether the last call started the configurator (tests, diagnostics).
    [[nodiscard]] bool configuratorStarted() const { return m_started; }

    // The default starter: Support::ShellExec(0, "Open", ConfiguratorFile, "Embedded", ".", 1).
    [[nodiscard]] static std::unique_ptr<config::ShellProcess> startConfigurator();

private:
    [[nodiscard]] Status runConfigurator();

    QString m_programTitle;
    std::optional<registry::RegistryStore> m_store;
    Starter m_starter;
    int m_timeoutMs = kDefaultTimeoutMs;
    bool m_started = false;
};

} // namespace qv::location
