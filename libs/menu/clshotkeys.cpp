// Virtual-key codes are those of the stored key texts: letters are their upper-case character codes,
// F1 is 112, Delete is 46. Only the keys of the fixed combinations need a Qt counterpart.
#include "clshotkeys.h"

namespace qv::menu {

// Keeps the hot-key entries in the order they were added and translates fixed combinations into
// the two forms the program needs: the stored key text and a Qt key combination. A press is turned
// into text by hotKeyText and then looked up with menuNameOf, where the earliest entry wins if a
// text occurs twice. The reference add returns points into the list, so it must not be kept across
// a later add or clear.
ClsHotKey& ClsHotKeys::add(const QString& menuName, const QString& hotKeyName)
{
    m_entries.append(ClsHotKey{menuName, hotKeyName});
    return m_entries.last();
}

QString ClsHotKeys::menuNameOf(const QString& keyText) const
{
    for (const ClsHotKey& entry : m_entries) {
        if (entry.HotKeyName == keyText)
            return entry.MenuName;
    }
    return {};
}

// Modifiers 6 (ModControl and ModShift) with key 81 give "Shift+Ctrl+81"; changing the order of
// these tests would stop such texts matching the table.
QString hotKeyText(int modifiers, int virtualKey)
{
    QString text;
    if (modifiers & ModAlt)
        text += QStringLiteral("Alt+");
    if (modifiers & ModShift)
        text += QStringLiteral("Shift+");
    if (modifiers & ModControl)
        text += QStringLiteral("Ctrl+");
    return text + QString::number(virtualKey);
}

const QList<FixedHotKey>& fixedHotKeys()
{
    static const QList<FixedHotKey> keys{
        {1, ModControl, 0x51},  {2, ModControl, 0x56},  {3, ModControl, 0x50},  {4, ModControl, 0x59},
        {5, ModControl, 0x52},  {6, 0, 0x74},           {7, ModControl, 0x53},  {8, ModControl, 0x41},
        {9, 0, 0x78},           {10, ModControl, 0x78}, {11, ModControl, 0x5A}, {12, ModControl, 0x4E},
        {13, ModControl, 0x45}, {14, 0, 0x2E},          {15, ModControl, 0x43}, {16, ModControl, 0x42},
        {17, ModControl, 0x58}, {18, ModControl, 0x44}, {19, ModControl, 0x46},
    };
    return keys;
}

QKeyCombination keyCombinationOf(const FixedHotKey& key)
{
    // A code outside the three ranges stays Key_unknown. 0x51 is 16 past 'A' and gives Key_Q; 0x74
    // is 4 past 0x70 and gives Key_F5.
    Qt::Key qtKey = Qt::Key_unknown;
    if (key.virtualKey >= 'A' && key.virtualKey <= 'Z')
        qtKey = Qt::Key(Qt::Key_A + (key.virtualKey - 'A'));
    else if (key.virtualKey >= 0x70 && key.virtualKey <= 0x87)
        qtKey = Qt::Key(Qt::Key_F1 + (key.virtualKey - 0x70));
    else if (key.virtualKey == 0x2E)
        qtKey = Qt::Key_Delete;
    Qt::KeyboardModifiers modifiers;
    if (key.modifiers & ModControl)
        modifiers |= Qt::ControlModifier;
    if (key.modifiers & ModShift)
        modifiers |= Qt::ShiftModifier;
    if (key.modifiers & ModAlt)
        modifiers |= Qt::AltModifier;
    return QKeyCombination(modifiers, qtKey);
}

} // namespace qv::menu
