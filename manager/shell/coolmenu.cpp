/*
 * Keeps a register of named menu actions and popups, and lets the rest of the program reach menu
 * items by name. Clicks and hovers on registered actions are looked up in that register and sent
 * out as signals carrying the name. Install gives the popups a shared drawing style and the
 * actions their icons, found by the same names. An event filter on each popup handles typed
 * mnemonic letters through MenuChar.
 */
#include "coolmenu.h"

#include "menuimagelist.h"
#include "menuitemstyle.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>

namespace qv::manager {

namespace {

// The letter after the first "&" of a caption, or a null character.
QChar mnemonicOf(const QString& caption)
{
    const qsizetype at = caption.indexOf(QLatin1Char('&'));
    return at < 0 || at + 1 >= caption.size() ? QChar() : caption.at(at + 1);
}

QString captionOf(const QAction* action)
{
    // Separators keep the designed "-" as their caption.
    return action->isSeparator() ? QStringLiteral("-") : action->text();
}

} // namespace

CoolMenu::CoolMenu(QObject* parent) : QObject(parent)
{
}

CoolMenu::~CoolMenu() = default;

void CoolMenu::addEntry(const QString& name, QAction* action, int commandId)
{
    if (!action)
        return;
    m_entries.push_back(Entry{name, action, commandId});
    // Submenu titles and separators send no click. The test runs once, so a submenu must be
    // attached to its action before the action is registered.
    if (!action->menu() && !action->isSeparator())
        connect(action, &QAction::triggered, this, [this, action] {
            const QString name = nameOf(action);
            if (!name.isEmpty())
                emit MenuMClick(name);
        });
}

void CoolMenu::addPopup(QMenu* menu, bool onMenuBar)
{
    if (!menu)
        return;
    m_popups.push_back(Popup{menu, onMenuBar});
    connect(menu, &QMenu::hovered, this, [this](QAction* action) {
        const QString name = nameOf(action);
        if (!name.isEmpty())
            emit MenuMMove(name);
    });
    menu->installEventFilter(this);
    // A popup added after Install gets the style at once. Icons are set only in Install, so
    // entries added later need another call to it.
    if (m_installed && m_style)
        menu->setStyle(m_style);
}

bool CoolMenu::Install(const menu::MenuImageList* images, bool colorEmbossed)
{
    // Only the pointer is kept, and GetButtonIndex reads it later, so the list must outlive its
    // use here. With null, every lookup gives -1 and the icons are cleared.
    m_images = images;
    if (!m_style)
        m_style = new menu::MenuItemStyle();
    // QMenu::setStyle takes no ownership, so this object owns the one style that the popups share.
    // Repeated calls reuse it.
    m_style->setParent(this);
    m_style->setColorEmbossed(colorEmbossed);
    for (const Popup& popup : m_popups)
        if (popup.menu)
            popup.menu->setStyle(m_style);
    for (const Entry& entry : m_entries) {
        if (!entry.action || entry.action->isSeparator())
            continue;
        const int index = GetButtonIndex(entry.name);
        entry.action->setIcon(index >= 0 ? m_images->icon(index) : QIcon());
        // Shown in the drawn cell even where the desktop hides menu icons.
        entry.action->setIconVisibleInMenu(true);
    }
    m_installed = true;
    return true;
}

const CoolMenu::Entry* CoolMenu::find(const QString& name) const
{
    for (const Entry& entry : m_entries)
        if (entry.action && entry.name == name)
            return &entry;
    return nullptr;
}

// An empty answer means the action is not registered, and the signal handlers then stay silent.
QString CoolMenu::nameOf(const QAction* action) const
{
    for (const Entry& entry : m_entries)
        if (entry.action == action)
            return entry.name;
    return {};
}

QAction* CoolMenu::entry(const QString& menuName) const
{
    const Entry* found = find(menuName);
    return found ? found->action.data() : nullptr;
}

// An unknown name is ignored, as in MenuCheck and MenuVisible.
void CoolMenu::MenuEnable(const QString& menuName, bool value)
{
    if (QAction* action = entry(menuName))
        action->setEnabled(value);
}

void CoolMenu::MenuCheck(const QString& menuName, bool value)
{
    if (QAction* action = entry(menuName)) {
        // Only a checkable action shows a check mark, so this comes before the state is set.
        action->setCheckable(true);
        action->setChecked(value);
    }
}

void CoolMenu::MenuVisible(const QString& menuName, bool value)
{
    if (QAction* action = entry(menuName))
        action->setVisible(value);
}

int CoolMenu::GetButtonIndex(const QString& menuName) const
{
    return m_images ? m_images->findIcon(menuName) : -1;
}

QString CoolMenu::GetMenuNameByID(int commandId) const
{
    // Id 0 stands for no command and never matches. The search covers the direct items of menu bar
    // popups and does not descend into submenus.
    if (commandId == 0)
        return {};
    for (const Popup& popup : m_popups) {
        if (!popup.menu || !popup.onMenuBar)
            continue;
        for (QAction* action : popup.menu->actions()) {
            if (action->menu())
                continue;
            for (const Entry& entry : m_entries)
                if (entry.action == action && entry.commandId == commandId)
                    return entry.name;
        }
    }
    return {};
}

QString CoolMenu::GetMenuNameByCaption(const QString& menuItemCaption) const
{
    for (const Entry& entry : m_entries) {
        if (!entry.action)
            continue;
        const QString caption = captionOf(entry.action);
        // The given text has to contain the entry's caption, not the reverse, and the first
        // registered match wins. Asking for "Save As" finds an entry "Save" if that was registered
        // earlier. Captions are compared with their "&" included.
        if (caption.isEmpty() ? !menuItemCaption.isEmpty() : menuItemCaption.contains(caption))
            return entry.name;
    }
    return {};
}

// Ignores case, separators and hidden items. A single match is to be executed; among several, the
// highlighted one is kept if it matches, otherwise the first is selected.
CoolMenu::MenuCharAnswer CoolMenu::MenuChar(QMenu* menu, QChar typed)
{
    MenuCharAnswer answer;
    if (!menu || typed.isNull())
        return answer;
    std::vector<QAction*> matches;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator() || !action->isVisible())
            continue;
        const QChar letter = mnemonicOf(action->text());
        if (!letter.isNull() && letter.toCaseFolded() == typed.toCaseFolded())
            matches.push_back(action);
    }
    if (matches.empty())
        return answer;
    if (matches.size() == 1) {
        answer.kind = MenuCharAnswer::Kind::Execute;
        answer.action = matches.front();
        return answer;
    }
    answer.kind = MenuCharAnswer::Kind::Select;
    QAction* highlighted = menu->activeAction();
    answer.action = std::find(matches.begin(), matches.end(), highlighted) != matches.end() ? highlighted
                                                                                            : matches.front();
    return answer;
}

bool CoolMenu::eventFilter(QObject* watched, QEvent* event)
{
    auto* menu = qobject_cast<QMenu*>(watched);
    if (!menu || event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Keys without exactly one character of text, such as the arrows, and Ctrl or Meta
    // combinations keep the menu's normal handling.
    if (key->text().size() != 1 || (key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)))
        return QObject::eventFilter(watched, event);
    const MenuCharAnswer answer = MenuChar(menu, key->text().at(0));
    switch (answer.kind) {
    case MenuCharAnswer::Kind::NoMatch:
        return QObject::eventFilter(watched, event);
    case MenuCharAnswer::Kind::Select:
        menu->setActiveAction(answer.action);
        return true;
    case MenuCharAnswer::Kind::Execute: {
        // The menu's own Return chooses the highlighted item and closes the whole menu.
        menu->setActiveAction(answer.action);
        // This event passes through the same filter again. It carries no text, so the length test
        // above lets it reach the menu instead of looping.
        QKeyEvent choose(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(menu, &choose);
        return true;
    }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace qv::manager
