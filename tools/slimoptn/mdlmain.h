// MdlMain: the column-set test program's start-up, program-wide state and shut-down. It starts
// as the import tool does (ToolStartUp: the located server, "Base.idb", the login, with the
// password check only when the server asks for it); its server stage ends with the login, and
// then it shows Form1. The program's texts have a Traditional Chinese table besides the English
// and Chinese ones.
#pragma once

#include "toolstartup.h"

#include <memory>

namespace qv::slimoptn {

class Form1;

class MdlMain : public toolstartup::ToolStartUp {
public:
    MdlMain(QString baseDatabasePath, Ports ports);
    ~MdlMain() override;

    // The entry: locates the server, runs the start-up and loads Form1, which it answers (visible);
    // null when the program is to end (its boxes already shown).
    [[nodiscard]] std::unique_ptr<Form1> Main();
    // The login; g_UserID names the user.
    [[nodiscard]] qint16 CreateServerConnection() override;

    [[nodiscard]] QString text(int id) const override;
    // The program's numbered texts in the language in use (its three tables).
    [[nodiscard]] static QString programText(int id);
};

} // namespace qv::slimoptn
