// Command dispatch. Words are compared exactly; a word the table does not know is shown to the user
// with the system's own "no such command" text, so a misspelt menu row is noticed at once.
#include "commanddispatcher.h"

#include "childscreen.h"
#include "commandwords.h"
#include "flagscope.h"
#include "mdlprocessform.h"
#include "messageboxport.h"
#include "navigationstate.h"
#include "shellhost.h"
#include "shellservices.h"
#include "stringtable.h"

#include <QHash>

#include <exception>

namespace qv::shell {
namespace {

enum class Rule { Screen, SaveFirst, Nothing };

// The words the screen carries out, alone or after storing its record.
const QHash<QString, Rule>& screenRules()
{
    static const QHash<QString, Rule> table = [] {
        QHash<QString, Rule> rules;
        for (const char* word : {"Print", "Export", "Undo", "Redo", "Cut", "Copy", "Paste", "Delete",
                                 "Add New Record", "Delete Record", "Cancel Record", "Lock", "Refresh",
                                 "Columns Displayed", "Sort Order", "Previous Record", "Next Record",
                                 "First Record", "Last Record", "Refine Query", "Execute Query",
                                 "Sort Ascending", "Sort Descending", "Change Status"})
            rules.insert(QString::fromLatin1(word), Rule::Screen);
        for (const char* word : {"Copy Record", "Change Records", "Select All", "Invert Selection",
                                 "Duplicate", "Discard"})
            rules.insert(QString::fromLatin1(word), Rule::SaveFirst);
        for (const char* word : {"Down Load Records", "Up Load Records"})
            rules.insert(QString::fromLatin1(word), Rule::Nothing);
        return rules;
    }();
    return table;
}

} // namespace

int CommandDispatcher::ProcessCommand(const QString& command)
{
    // A choice left unconfirmed in an open pop-up list (a key pressed there runs the command) is
    // taken first, so that the command works on the value the user sees chosen.
    if (screens::MdlProcessForm::CommitPendingPopFrms() != 0)
        return 0;
    const auto rule = screenRules().constFind(command);
    if (rule != screenRules().constEnd()) {
        if (*rule == Rule::Screen)
            toScreen(command);
        else if (*rule == Rule::SaveFirst)
            saveFirst(command);
        return 0;
    }

    ShellServices* services = m_host.services();
    ChildScreen* screen = m_host.activeScreen();
    auto run = [&](auto&& call) {
        if (!services || !call(*services))
            notAvailable(CommandWords::menuOfWord(command), command, false);
    };

    if (command == QLatin1String("Send Email"))
        run([](ShellServices& s) { return s.SendEmail(); });
    else if (command == QLatin1String("Send Fax"))
        run([](ShellServices& s) { return s.SendFax(); });
    else if (command == QLatin1String("Synchronize"))
        run([](ShellServices& s) { return s.SynchronizeCalendar(); });
    else if (command == QLatin1String("Import"))
        run([](ShellServices& s) { return s.Import(); });
    else if (command == QLatin1String("Find"))
        run([](ShellServices& s) { return s.Find(); });
    else if (command == QLatin1String("Auto Correspondence"))
        run([](ShellServices& s) { return s.AutoCorrespondence(); });
    else if (command == QLatin1String("Options"))
        run([](ShellServices& s) { return s.ShowOption(); });
    else if (command == QLatin1String("Save Record")) {
        // The screen stores its record where it stands and stays on it; a refusal is the screen's
        // to tell.
        if (screen)
            (void)screen->Save();
    } else if (command == QLatin1String("Change Password")) {
        if (screen && screen->Save() != 0)
            return 0;
        m_host.showChangePassword();
    } else if (command == QLatin1String("Exit"))
        m_host.exitProgram();
    else if (command == QLatin1String("Main ToolBar"))
        m_host.toggleBand(ShellHost::Band::MainToolBar);
    else if (command == QLatin1String("History Bar"))
        m_host.toggleBand(ShellHost::Band::HistoryBar);
    else if (command == QLatin1String("Status Bar"))
        m_host.toggleBand(ShellHost::Band::StatusBar);
    else if (command == QLatin1String("Back"))
        m_host.historyMovePrev();
    else if (command == QLatin1String("Forward"))
        m_host.historyMoveNext();
    else if (command == QLatin1String("New Query")) {
        if (screen) {
            m_host.clearQuerySelection();
            screen->FrmChildCommand(command);
        }
    } else if (command == QLatin1String("Save Query")) {
        if (screen)
            run([](ShellServices& s) { return s.CmdSaveQuery(); });
    } else if (command == QLatin1String("Save Query As")) {
        if (screen)
            run([](ShellServices& s) { return s.CmdSaveQueryAs(); });
    } else if (command == QLatin1String("Delete Query")) {
        if (screen)
            run([](ShellServices& s) { return s.CmdDeleteQuery(); });
    } else if (command == QLatin1String("Open Query")) {
        if (screen)
            run([](ShellServices& s) { return s.RunBarQuery(); });
    } else if (command == QLatin1String("Help")) {
        // The menu asks for the contents; the toolbar for the topic of the screen in front, and a
        // screen without a topic opens nothing.
        if (m_helpContentsRequested || !screen)
            run([](ShellServices& s) { return s.ShowHelp(true, 0); });
        else if (const int topic = screen->HelpContextID(); topic > 0)
            run([topic](ShellServices& s) { return s.ShowHelp(false, topic); });
    } else if (command == QLatin1String("About"))
        m_host.showAbout();
    else
        unknown(command);
    return 0;
}

int CommandDispatcher::ProcessMenuCommand(const QString& menuName)
{
    if (screens::MdlProcessForm::CommitPendingPopFrms() != 0)
        return 0;
    if (const auto word = CommandWords::wordOfMenu(menuName)) {
        if (menuName == QLatin1String("Mnu_HelpContent")) {
            m_helpContentsRequested = true;
            ProcessCommand(*word);
            m_helpContentsRequested = false;
        } else {
            ProcessCommand(*word);
        }
        return 0;
    }
    ShellServices* services = m_host.services();
    if (CommandWords::isCorrespondenceMenu(menuName)) {
        if (!services || !services->CorrespondenceMenu(menuName))
            notAvailable(menuName, QString(), false);
        return 0;
    }
    if (const auto report = CommandWords::reportOfMenu(menuName)) {
        if (!services || !services->ShowReport(report->code, report->groupTitle))
            notAvailable(menuName, QString(), true);
        return 0;
    }
    OpenScreenOfMenu(menuName);
    return 0;
}

int CommandDispatcher::OpenScreenOfMenu(const QString& menuName)
{
    // A call that arrives while a screen is being opened (a click delivered from inside the opening)
    // does nothing; the mark stays with the call that set it, so a third call is kept out as well.
    if (m_openingScreen)
        return 0;
    const FlagScope busy(m_openingScreen);
    try {
        QString title;
        QString list;
        const int found = m_host.GetTitleListName(title, list, menuName);
        NavigationState& navigation = m_host.navigation();
        if (found == 0 && !title.isEmpty() && !list.isEmpty() && title == navigation.CurrentTitleName
            && list == navigation.CurrentListName)
            return 0;
        if (title.isEmpty() || list.isEmpty())
            return -1;
        navigation.NavigationKind = NavMenu;
        if (m_host.selectColumnbar(title, list))
            return -1;
        navigation.NavigationKind = NavColumnBar;
        navigation.LastNavigationKind = NavColumnBar;
        return 0;
    } catch (const std::exception&) {
        return -1;
    }
}

void CommandDispatcher::toScreen(const QString& command)
{
    if (ChildScreen* screen = m_host.activeScreen())
        screen->FrmChildCommand(command);
}

void CommandDispatcher::saveFirst(const QString& command)
{
    ChildScreen* screen = m_host.activeScreen();
    if (screen && screen->Save() == 0)
        screen->FrmChildCommand(command);
}

void CommandDispatcher::notAvailable(const QString& menuName, const QString& word, bool report)
{
    // The user reads the item as the menu shows it in his language; the internal menu name never
    // reaches him. A word without an item (a toolbar button only) is shown as its button says.
    const auto texts = qv::text::StringTable::load(QStringLiteral("Shell"));
    QString text = texts.text(report ? 120 : 118);
    QString what = menuName.isEmpty() ? QString() : m_host.menuCaption(menuName);
    if (what.isEmpty())
        what = word;
    if (what.isEmpty()) {
        while (text.endsWith(QLatin1Char(':')) || text.endsWith(QChar(0xFF1A)))
            text.chop(1);
        qv::ui::messageBoxPort()->information(QString(), text);
        return;
    }
    qv::ui::messageBoxPort()->information(QString(), text + QLatin1Char(' ') + what);
}

void CommandDispatcher::unknown(const QString& command)
{
    // The box has no title of its own and only an OK button.
    qv::ui::messageBoxPort()->showStyle(command + QStringLiteral("没有该命令！"), 0);
}

} // namespace qv::shell
