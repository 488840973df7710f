// CommandWords: the client's command vocabulary. Menu items are named by menu names ("Mnu_Print"),
// toolbar buttons by command words ("Print"); this table says which menu name stands for which word,
// which menu names open a report (with its code and group) and which belong to the correspondence
// mail merge. Every other menu name names a screen. Names and words are compared exactly.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace qv::shell {

struct ReportOfMenu {
    int code = 0;
    QString groupTitle;  // empty when the report takes none

    friend bool operator==(const ReportOfMenu&, const ReportOfMenu&) = default;
};

class CommandWords {
public:
    // The command word of a menu item ("Mnu_Clear" -> "Delete"); nothing for a name that is not one.
    // "Mnu_HelpContent" gives "Help" (the caller asks for the help contents).
    [[nodiscard]] static std::optional<QString> wordOfMenu(const QString& menuName);
    // The menu item that stands for a command word ("Delete" -> "Mnu_Clear"); "" for a word no item has.
    [[nodiscard]] static QString menuOfWord(const QString& word);
    // The report a menu item opens; nothing for a name that is not a report item.
    [[nodiscard]] static std::optional<ReportOfMenu> reportOfMenu(const QString& menuName);
    // Whether a menu item belongs to the correspondence mail merge.
    [[nodiscard]] static bool isCorrespondenceMenu(const QString& menuName);
    // The main toolbar's 22 keys; each is its command word.
    [[nodiscard]] static QStringList toolbarKeys();
    // The pop-up menu of the thread bar's last panel for a column-bar group; "" for a group without one.
    [[nodiscard]] static QString threadPopupMenu(const QString& titleName);
};

} // namespace qv::shell
