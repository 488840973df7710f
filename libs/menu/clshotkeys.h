// The hot-key table and the key texts that join it to the menu table. A key text names a combination
// the way SysMainMenu.VK_HotKey stores it: "Alt+", "Shift+" and "Ctrl+" in that order for the modifiers
// held, then the key's virtual-key code in decimal ("Ctrl+81" for Control and Q, "116" for F5). Texts
// are compared exactly, so "ctrl+81" or "Ctrl+Q" in the table never match.
#pragma once

#include <QKeyCombination>
#include <QList>
#include <QString>

namespace qv::menu {

// Modifier flags of a combination, as the key texts read them.
enum HotKeyModifier : int { ModAlt = 1, ModControl = 2, ModShift = 4, ModWin = 8 };

struct ClsHotKey {
    QString MenuName;
    QString HotKeyName;
    friend bool operator==(const ClsHotKey&, const ClsHotKey&) = default;
};

// One of the fixed combinations the main window listens for.
struct FixedHotKey {
    int id = 0;         // 1..19
    int modifiers = 0;  // HotKeyModifier flags
    int virtualKey = 0; // the key's virtual-key code
};

class ClsHotKeys {
public:
    ClsHotKey& add(const QString& menuName, const QString& hotKeyName);
    [[nodiscard]] int count() const { return int(m_entries.size()); }
    [[nodiscard]] const QList<ClsHotKey>& entries() const { return m_entries; }
    // The menu name of the first entry with exactly this key text; "" when none.
    [[nodiscard]] QString menuNameOf(const QString& keyText) const;
    void clear() { m_entries.clear(); }

private:
    QList<ClsHotKey> m_entries;
};

// The key text of a combination; the Windows-key flag adds nothing.
[[nodiscard]] QString hotKeyText(int modifiers, int virtualKey);

// The 19 fixed combinations, identifiers 1 to 19 in order.
[[nodiscard]] const QList<FixedHotKey>& fixedHotKeys();

// The Qt key combination of a fixed hot key (letters, F5, F9, Delete).
[[nodiscard]] QKeyCombination keyCombinationOf(const FixedHotKey& key);

} // namespace qv::menu
