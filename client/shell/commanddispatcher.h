// CommandDispatcher: turns a command word into work. The shell's own words (bars, history moves,
// help, about, change password, exit) are carried out here; the words of other parts go to the
// client's services; record and edit words go to the active screen, some only after the screen has
// stored its current record. Menu items reach it by menu name, toolbar buttons and the query bar by
// word. With no active screen the screen words do nothing and show nothing.
#pragma once

#include <QString>

namespace qv::shell {

class ShellHost;

class CommandDispatcher {
public:
    explicit CommandDispatcher(ShellHost& host) : m_host(host) {}

    // Carries the word out; always 0.
    int ProcessCommand(const QString& command);
    // A toolbar button or the query bar ("Open Query").
    void ProcessBarCommand(const QString& key) { ProcessCommand(key); }
    // A menu item: its command word, its correspondence or report action, else the screen it names.
    // Always 0.
    int ProcessMenuCommand(const QString& menuName);
    // Opens the screen a menu item names: 0 when opened or already shown, -1 when it names none or
    // the column bar refused.
    int OpenScreenOfMenu(const QString& menuName);

    // True only while the help contents are asked for from the menu.
    [[nodiscard]] bool helpContentsRequested() const { return m_helpContentsRequested; }

private:
    void toScreen(const QString& command);
    void saveFirst(const QString& command);
    // Tells the user that an item cannot run here: menuName is the item ("" when the command has
    // none), word the command word shown when the item has no caption; report picks the report text.
    void notAvailable(const QString& menuName, const QString& word, bool report);
    void unknown(const QString& command);

    ShellHost& m_host;
    bool m_helpContentsRequested = false;
    bool m_openingScreen = false;
};

} // namespace qv::shell
