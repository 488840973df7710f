// MdlMain: the import tool's start-up, program-wide state and shut-down. On the start-up it shares
// with the column-set test program (ToolStartUp: the located server, "Base.idb", the login with the
// password check when the server asks for it) the tool's server stage loads the user's rights;
// then it shows its main window.
#pragma once

#include "toolstartup.h"

#include <memory>

namespace qv::userright {
class PersonalInformation;
}

namespace qv::importtool {

class MdlMain : public toolstartup::ToolStartUp {
public:
    MdlMain(QString baseDatabasePath, Ports ports);
    ~MdlMain() override;

    // Locates the server and runs the start-up: false when the program is to end (its boxes
    // already shown).
    [[nodiscard]] bool Start();
    // The login, then the user's rights.
    [[nodiscard]] qint16 CreateServerConnection() override;
    // Closes the local database and logs out; -1 (session kept) when the logout failed.
    qint16 ShutDown() override;

    // Whether the user may run the import named by the command word ("ImportContact",
    // "ImportAccount", "ImportProduct"); false for any other word and before the rights are loaded.
    [[nodiscard]] bool HaveImportRight(const QString& word) const;

    // The tool's numbered texts in the language in use.
    [[nodiscard]] QString text(int id) const override;

    std::unique_ptr<userright::PersonalInformation> g_PersonalInfo;
};

} // namespace qv::importtool
