// The start-up of the configurator: the "Embedded" flag of its command line, its title, and the
// installation settings it edits, with the first-run defaults that a client installation gets when
// its settings cannot be read yet.
#pragma once

#include "registrystore.h"
#include "tglobalsettings.h"
#include "value/result.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace qv::launchsetup {

class GlobalDeclare {
public:
    // True when the command line (the arguments after the program, joined by blanks) holds the
    // exact, case-sensitive sequence "Embedded" anywhere.
    [[nodiscard]] static bool isEmbedded(const QStringList& arguments);

    // Text 101, the window caption and the source of every error the program raises.
    [[nodiscard]] static QString AppTitle();
    // Text id of the program's table in the language in use.
    [[nodiscard]] static QString text(int id);
    // Lets the settings classes word their errors from this program's table.
    static void installTextSource();

    // Creates and loads the settings (of store, or of this installation). When they cannot be read
    // (5535) on a client installation, stores the first-run defaults: no remote name, the remote
    // server, asked at start-up, no operation log, empty "DEFAULT" and "RUNNING", the token waits
    // as held. Any other failure, or a failed write of the defaults, is answered as it stands.
    [[nodiscard]] static Result<std::shared_ptr<config::TGlobalSettings>>
    LoadGlobalSettings(const std::optional<registry::RegistryStore>& store = std::nullopt);

    // The operation log file of the settings' active connection entry, a relative name taken beside
    // the entry's database file as the data server takes it.
    [[nodiscard]] static Result<QString> ActiveLogFile(config::TGlobalSettings& settings);
};

} // namespace qv::launchsetup
