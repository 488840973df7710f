// Items carry their MenuID as QAction::data, so every lookup goes from a menu name to the menu table's
// first entry of that name and from there to the action with that identifier, wherever it now lies in
// the bar. Qt toggles a checkable action by itself when it is chosen; the engine puts the check mark
// back because only the host decides it. An item switched off with MenuVisible(false) keeps its look
// and is simply not acted on.
#include "clsmenu.h"

#include "menubuilder.h"
#include "menuitemstyle.h"
#include "menutableload.h"
#include "reportitems.h"

#include "connection.h"
#include "messageboxport.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QKeySequence>
#include <QtGui/qevent.h>
#include <QLoggingCategory>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

// Builds a window's menu bar from database tables and afterwards runs it: choices, hovers and hot
// keys come in as Qt events and leave as signals that carry a menu name. Install has to come
// first, since it sets the window, the style and the two tables on which the other methods rely;
// InstallHotKey does nothing before it. Methods that change an item find its table entry by name
// and then its action by identifier, and some also record the new state in the entry. The methods
// that return bool to report an outcome return true for failure.
Q_LOGGING_CATEGORY(lcMenu, "quorvel.menu")

namespace qv::menu {

namespace {

// Dynamic properties on the actions carry state that QAction has no field for: MenuVisible and
// MenuCheck write them, commandChosen reads them. An action without the property reads as false,
// so an untouched item is active and unchecked.
const char* const kInertProperty = "qvMenuInert";
const char* const kCheckedProperty = "qvMenuChecked";

// Lists each action before the contents of its own pop-up, descending through all levels, so a
// search over the result meets a parent before its children.
void collectActions(const QList<QAction*>& actions, QList<QAction*>& into)
{
    for (QAction* action : actions) {
        into.append(action);
        if (QMenu* popup = action->menu())
            collectActions(popup->actions(), into);
    }
}

} // namespace

ClsMenu::ClsMenu(QObject* parent)
    : QObject(parent), m_texts(qv::text::StringTable::load(QStringLiteral("ZKPMenu")))
{
}

ClsMenu::~ClsMenu()
{
    // UnInstall clears m_installed, so the filter is not removed a second time here. qApp is null
    // when the engine outlives the application object. The shortcuts are a separate matter:
    // UnInstall leaves them in place, and they go here at the latest.
    if (m_installed && qApp)
        qApp->removeEventFilter(this);
    UnInstallHotKey();
}

// Entry 0 of the string table names the language; the comparison ignores case, and any other text
// selects the non-Chinese variant for the builder and both table loaders.
bool ClsMenu::isChinese() const
{
    return m_texts.text(0).toUpper() == QLatin1String("CHINESE");
}

// Null before Install and after UnInstall, which callers use as the sign that there is no window.
// QMainWindow itself creates an empty bar if it has none yet.
QMenuBar* ClsMenu::menuBar() const
{
    return m_form ? m_form->menuBar() : nullptr;
}

void ClsMenu::showError(const qv::ErrorInfo& error) const
{
    qv::ui::messageBoxPort()->warning(error.source, error.description);
}

// The order of the steps matters: the style must exist before the builder runs, because
// menuCreated applies it to each new pop-up, and the icons come last, because they are found
// through the names in the menu table. A null connection or window ends the call early with true.
// The window and the event filter are already set when a later step fails.
bool ClsMenu::Install(qv::db::Connection* baseConn, QMainWindow* formCtl, const MenuImageList* ilHandle,
                      bool bColorEmbossed, bool bMainMenu)
{
    Q_UNUSED(bMainMenu);
    if (!baseConn)
        return true;
    m_baseConn = baseConn;
    if (!formCtl)
        return true;
    m_form = formCtl;
    m_iconSize = MenuItemStyle::IconSize;
    m_colorEmbossed = bColorEmbossed;
    if (!m_installed && qApp)
        qApp->installEventFilter(this);
    m_installed = true;
    if (!m_style) {
        m_style = new MenuItemStyle();
        // The pop-ups use the style as long as they exist, so the window that owns them owns it too.
        m_style->setParent(formCtl);
    }
    m_style->setColorEmbossed(bColorEmbossed);

    // The builder reports each menu and action as it creates it, so all of them are connected to
    // this object without a second walk over the bar.
    MenuBuilder builder(*baseConn, isChinese(), {[this](QMenu* menu) { menuCreated(menu); },
                                                 [this](QAction* action) { actionCreated(action); }});
    if (builder.loadMenuBar(formCtl->menuBar())) {
        qCWarning(lcMenu) << "The menu bar could not be built:" << builder.lastError().description;
        return true;
    }
    // A null image list leaves the present one in use. The list is only pointed to, so it has to
    // outlive its use here, which ends with UnInstall.
    if (ilHandle)
        m_images = ilHandle;
    if (const qv::Status hotKeys = loadHotKeyTable(*baseConn, isChinese(), m_hotKeys); !hotKeys.ok()) {
        showError(hotKeys.error());
        return true;
    }
    if (const qv::Status table = loadMenuTable(*baseConn, isChinese(), m_menuTable); !table.ok()) {
        showError(table.error());
        return true;
    }
    QList<QAction*> actions;
    collectActions(formCtl->menuBar()->actions(), actions);
    for (QAction* action : actions) {
        if (QMenu* popup = action->menu())
            assignIcons(popup);
    }
    return false;
}

// The bar, its actions and the loaded tables remain. With m_form cleared, the item methods can no
// longer reach an action, and with m_installed cleared, HotKeyPressed ignores shortcuts that still
// exist.
void ClsMenu::UnInstall()
{
    if (m_installed && qApp)
        qApp->removeEventFilter(this);
    m_installed = false;
    m_images = nullptr;
    m_form = nullptr;
}

// Items added this way get the same style and signals as those of Install, but the menu table is
// not reloaded, so an item whose identifier it lacks has no name to report. The connection is used
// for this call only and does not replace m_baseConn.
bool ClsMenu::LoadMainMenu(QWidget* menu, qv::db::Connection& baseConn, qint32 parentId, int insertPos,
                           const QString& displayName)
{
    MenuBuilder builder(baseConn, isChinese(), {[this](QMenu* popup) { menuCreated(popup); },
                                                [this](QAction* action) { actionCreated(action); }});
    return builder.loadMainMenu(menu, parentId, insertPos, displayName);
}

void ClsMenu::menuCreated(QMenu* menu)
{
    if (m_style)
        menu->setStyle(m_style);
    connect(menu, &QMenu::hovered, this, &ClsMenu::itemHovered);
    // Icons are assigned anew at each opening, so items inserted since the last time get theirs,
    // and after UnInstall, when there is no image list, they disappear.
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { assignIcons(menu); });
}

void ClsMenu::actionCreated(QAction* action)
{
    connect(action, &QAction::triggered, this, [this, action] { commandChosen(action); });
}

void ClsMenu::assignIcons(QMenu* menu)
{
    for (QAction* action : menu->actions()) {
        if (action->isSeparator())
            continue;
        const int index = m_images ? m_images->findIcon(m_menuTable.menuNameById(action->data().toInt())) : -1;
        // An index of -1 sets an empty icon on purpose: it clears one left from an earlier image
        // list.
        action->setIcon(index >= 0 ? m_images->icon(index) : QIcon());
    }
}

void ClsMenu::commandChosen(QAction* action)
{
    // Qt has already toggled the action when this runs: an item whose stored state is false
    // arrives checked and is set back to false. This comes before the inert test so that a
    // switched-off item keeps its mark too. setChecked does not emit triggered, so the method is
    // not entered again.
    if (action->isCheckable())
        action->setChecked(action->property(kCheckedProperty).toBool());
    if (action->property(kInertProperty).toBool())
        return;
    const QString name = m_menuTable.menuNameById(action->data().toInt());
    if (name.isEmpty())
        return;
    // Stored before the signal, so that a slot calling GetMenuName or GetTitleListName with empty
    // names already gets this item.
    m_currentSelMenuName = name;
    emit MenuMClick(name);
}

void ClsMenu::itemHovered(QAction* action)
{
    // Items that open a sub-menu report nothing.
    if (!action || action->menu())
        return;
    const QString name = m_menuTable.menuNameById(action->data().toInt());
    if (!name.isEmpty())
        emit MenuMMove(name);
}

// Installed on the application, this sees the events of every object in it, hence the cheap type
// tests first. Returning true swallows the key press, so the focus widget does not also act on it.
bool ClsMenu::eventFilter(QObject* watched, QEvent* event)
{
    // A control that keeps a combination for itself (a text box claims Ctrl+E, for one) receives the
    // press instead of the shortcut: the hot key still reaches the menus.
    if (m_installed && event->type() == QEvent::KeyPress && claimedHotKey(watched, static_cast<QKeyEvent*>(event)))
        return true;
    // State changes other than active and inactive raise no signal.
    if (m_installed && watched == qApp && event->type() == QEvent::ApplicationStateChange) {
        const auto state = static_cast<QApplicationStateChangeEvent*>(event)->applicationState();
        if (state == Qt::ApplicationActive)
            emit MainFormGetFocus();
        else if (state == Qt::ApplicationInactive)
            emit MainFormLostFocus();
    }
    return QObject::eventFilter(watched, event);
}

QAction* ClsMenu::findAction(qint32 menuId) const
{
    QMenuBar* bar = menuBar();
    if (!bar)
        return nullptr;
    QList<QAction*> actions;
    collectActions(bar->actions(), actions);
    for (QAction* action : actions) {
        // An action without data would convert to 0 and so pass for identifier 0; the isValid test
        // excludes it. Null is returned when the item is not in the bar, for instance while a
        // report item is hidden.
        if (action->data().isValid() && action->data().toInt() == menuId)
            return action;
    }
    return nullptr;
}

QAction* ClsMenu::actionOf(const QString& menuName) const
{
    const ClsMenuID* entry = m_menuTable.byName(menuName);
    return entry ? findAction(entry->MenuID) : nullptr;
}

void ClsMenu::MenuEnable(const QString& menuName, bool value)
{
    ClsMenuID* entry = m_menuTable.byName(menuName);
    if (!entry)
        return;
    if (!m_form) {
        qCWarning(lcMenu) << "MenuEnable after UnInstall:" << menuName;
        return;
    }
    if (QAction* action = findAction(entry->MenuID))
        action->setEnabled(value);
    // The flag is kept in the table as well because HotKeyPressed tests the entry, not the action;
    // it is recorded even if the item is not in the bar at the moment.
    entry->MenuEnable = value;
}

void ClsMenu::MenuVisible(const QString& menuName, bool value)
{
    const ClsMenuID* entry = m_menuTable.byName(menuName);
    if (!entry)
        return;
    if (!m_form) {
        qCWarning(lcMenu) << "MenuVisible after UnInstall:" << menuName;
        return;
    }
    // The item stays in its menu and is made enabled for either value, so it is never greyed; only
    // the inert property makes commandChosen drop the choice. The entry's own MenuVisible flag is
    // left alone, as it tells whether an action menu or report item is present.
    if (QAction* action = findAction(entry->MenuID)) {
        action->setEnabled(true);
        action->setProperty(kInertProperty, !value);
    }
}

void ClsMenu::MenuCheck(const QString& menuName, bool value)
{
    const ClsMenuID* entry = m_menuTable.byName(menuName);
    if (!entry)
        return;
    if (!m_form) {
        qCWarning(lcMenu) << "MenuCheck after UnInstall:" << menuName;
        return;
    }
    // An action shows a mark only while it is checkable. The property holds the wanted state, from
    // which commandChosen restores the mark after a click.
    if (QAction* action = findAction(entry->MenuID)) {
        action->setCheckable(true);
        action->setProperty(kCheckedProperty, value);
        action->setChecked(value);
    }
}

// Makes the items from ScreenBegin to ScreenEnd, both included, behave as one exclusive group: all
// are unchecked, then the named one is checked. A name outside that range, or an unknown one,
// leaves the whole group unchecked.
void ClsMenu::SelectMenuItem(const QString& menuName)
{
    bool found = false;
    // A copy: MenuCheck looks names up in the table while it is walked.
    const QList<ClsMenuID> entries = m_menuTable.entries();
    for (const ClsMenuID& entry : entries) {
        if (entry.MenuID < m_scope.ScreenBegin || entry.MenuID > m_scope.ScreenEnd)
            continue;
        MenuCheck(entry.MenuName, false);
        if (entry.MenuName == menuName)
            found = true;
    }
    if (found)
        MenuCheck(menuName, true);
}

bool ClsMenu::GetMenuName(QString& menuName, const QString& titleName, const QString& listName)
{
    // With either name empty the question is about the last item chosen; no query is made, and the
    // answer is empty if nothing has been chosen yet.
    if (titleName.isEmpty() || listName.isEmpty()) {
        menuName = m_currentSelMenuName;
        return false;
    }
    // Cleared before anything can fail, so a result of true always comes with an empty name.
    menuName.clear();
    if (!m_baseConn)
        return true;
    qv::Result<qv::Recordset> rows = m_baseConn->query(
        QStringLiteral("Select SysMainMenu.MenuName As MenuName From SysMainMenu,BarTitle,BarList Where "
                       "SysMainMenu.TitleID=BarTitle.TitleID And SysMainMenu.ListID=BarList.ListID And "
                       "BarTitle.TitleName=? And BarList.ListName=?"),
        {qv::Variant::fromString(titleName), qv::Variant::fromString(listName)});
    if (!rows.ok()) {
        // A copy, because the source may have to be filled in: it is the first argument of the
        // message box.
        qv::ErrorInfo error = rows.error();
        if (error.source.isEmpty())
            error.source = QStringLiteral("GetMenuName");
        showError(error);
        return true;
    }
    const qv::Recordset& rs = rows.value();
    if (rs.recordCount() == 0 || rs.value(0, 0).isMissing())
        return true;
    menuName = rs.value(0, 0).displayText();
    return false;
}

bool ClsMenu::GetTitleListName(QString& titleName, QString& listName, const QString& menuName)
{
    titleName.clear();
    listName.clear();
    const QString name = menuName.isEmpty() ? m_currentSelMenuName : menuName;
    if (name.isEmpty() || !m_baseConn)
        return true;
    // The title and the list are looked up independently, each by its own sub-select, which is why
    // the name is bound twice. A menu name stored with two titles and two lists can yield four
    // rows; only the first is used.
    qv::Result<qv::Recordset> rows = m_baseConn->query(
        QStringLiteral("Select BarTitle.TitleName As TitleName,BarList.ListName As ListName From BarTitle,BarList Where "
                       "BarTitle.TitleID In ( Select TitleID From SysMainMenu Where MenuName=? ) And "
                       "BarList.ListID In ( Select ListID From SysMainMenu Where MenuName=? )"),
        {qv::Variant::fromString(name), qv::Variant::fromString(name)});
    if (!rows.ok()) {
        qv::ErrorInfo error = rows.error();
        if (error.source.isEmpty())
            error.source = QStringLiteral("GetTitleListName");
        showError(error);
        return true;
    }
    const qv::Recordset& rs = rows.value();
    if (rs.recordCount() == 0)
        return true;
    titleName = rs.value(0, 0).displayText();
    listName = rs.value(0, 1).displayText();
    return false;
}

// Answers from the table and not from the action, so it works for hidden items and after
// UnInstall; an unknown name gives an empty string.
QString ClsMenu::GetMenuCaption(const QString& menuName) const
{
    const ClsMenuID* entry = m_menuTable.byName(menuName);
    return entry ? entry->MenuCaption : QString();
}

// Shows a sub-menu of the bar as a context menu; an unknown name or an item without a sub-menu
// returns true. The point (x, y) is the top left corner unless mode says otherwise: with x 200 and
// a width of 80, centring starts the menu at 160 and right alignment at 120.
bool ClsMenu::DisplayPopupMenu(const QString& menuName, QWidget* owner, int mode, int x, int y)
{
    Q_UNUSED(owner);
    const ClsMenuID* entry = m_menuTable.byName(menuName);
    if (!entry)
        return true;
    QAction* item = findAction(entry->MenuID);
    QMenu* popup = item ? item->menu() : nullptr;
    if (!popup)
        return true;
    const QSize size = popup->sizeHint();
    QPoint topLeft(x, y);
    if (mode & TPM_CENTERALIGN)
        topLeft.rx() -= size.width() / 2;
    else if (mode & TPM_RIGHTALIGN)
        topLeft.rx() -= size.width();
    if (mode & TPM_VCENTERALIGN)
        topLeft.ry() -= size.height() / 2;
    else if (mode & TPM_BOTTOMALIGN)
        topLeft.ry() -= size.height();
    // A runner, when set, takes the place of exec, which blocks until the menu closes.
    if (m_popupRunner)
        m_popupRunner(popup, topLeft);
    else
        popup->exec(topLeft);
    return false;
}

void ClsMenu::ActionMenuVisible(const QString& actionMenuName, bool value)
{
    if (!actionMenuNames().contains(actionMenuName))
        return;
    ClsMenuID* entry = m_menuTable.byName(actionMenuName);
    if (!entry)
        return;
    QMenuBar* bar = menuBar();
    if (!bar) {
        qCWarning(lcMenu) << "ActionMenuVisible without a window:" << actionMenuName;
        return;
    }
    const qint32 actionId = entry->MenuID;
    // The place in the bar is the number of visible top-level entries with a smaller identifier:
    // with 1, 2 and 5 visible, menu 4 goes to position 2. This relies on the bar being ordered by
    // identifier.
    m_actionMenuPosition = 0;
    for (const ClsMenuID& other : m_menuTable.entries()) {
        if (other.ParentMenuID == 0 && other.MenuVisible && other.MenuID < actionId)
            ++m_actionMenuPosition;
    }
    if (!value) {
        if (!entry->MenuVisible)
            return;
        for (QAction* item : bar->actions()) {
            if (item->data().toInt() != actionId)
                continue;
            bar->removeAction(item);
            // Deleting the pop-up also deletes its menuAction, which is the item just removed, so
            // that needs no deletion of its own. It is deferred because a command of this menu may
            // still be running.
            if (QMenu* popup = item->menu())
                popup->deleteLater();
            break;
        }
        entry->MenuVisible = false;
        return;
    }
    // The flag makes a repeated call harmless; without this test a second menu would be added.
    if (entry->MenuVisible)
        return;
    auto* popup = new QMenu(bar);
    menuCreated(popup);
    // The pop-up was destroyed when hidden, so its items are made again from the table. Each
    // belongs to the pop-up and goes with it, and carries its identifier so that lookups by name
    // find it again.
    for (const ClsMenuID& child : m_menuTable.entries()) {
        if (child.ParentMenuID != actionId)
            continue;
        auto* action = new QAction(popup);
        if (MenuBuilder::isSeparatorCaption(child.MenuCaption))
            action->setSeparator(true);
        else
            action->setText(child.MenuCaption);
        action->setData(child.MenuID);
        actionCreated(action);
        MenuBuilder::insertAt(popup, child.MenuPos, action);
    }
    QAction* barItem = popup->menuAction();
    barItem->setText(entry->MenuCaption);
    barItem->setData(actionId);
    MenuBuilder::insertAt(bar, m_actionMenuPosition, barItem);
    entry->MenuVisible = true;
}

// Returns true only for an error; an unknown name, or an item outside the report range, is passed
// over with false. The position counts only when the item is shown.
bool ClsMenu::showReportItem(const QString& menuName, bool visible, int position)
{
    ClsMenuID* entry = m_menuTable.byName(menuName);
    if (!entry || !m_scope.isReport(entry->MenuID))
        return false;
    QMenuBar* bar = menuBar();
    if (!bar) {
        showError(menuError(QStringLiteral("DisplayReports"), QStringLiteral("The menus are not installed")));
        return true;
    }
    if (!visible) {
        if (!entry->MenuVisible)
            return false;
        if (QAction* item = findAction(entry->MenuID)) {
            // Removed from every menu that shows it; deleted later because the host may be running
            // inside this very item's command.
            for (QObject* holder : item->associatedObjects()) {
                if (auto* widget = qobject_cast<QWidget*>(holder))
                    widget->removeAction(item);
            }
            item->deleteLater();
        }
        entry->MenuVisible = false;
        return false;
    }
    if (entry->MenuVisible)
        return false;
    const QList<QAction*> barItems = bar->actions();
    // Null if the bar has too few items or the one at that position opens no pop-up.
    QMenu* reports = m_reportPopupPosition < barItems.size() ? barItems.at(m_reportPopupPosition)->menu() : nullptr;
    if (!reports) {
        showError(menuError(QStringLiteral("DisplayReports"), QStringLiteral("There is no report menu")));
        return true;
    }
    auto* action = new QAction(entry->MenuCaption, reports);
    action->setData(entry->MenuID);
    actionCreated(action);
    MenuBuilder::insertAt(reports, position, action);
    entry->MenuVisible = true;
    return false;
}

// All report items are hidden first, so those wanted can be inserted at 0, 1, 2 and so on in their
// own order. The first error ends the work and leaves the changes made up to then.
bool ClsMenu::DisplayReports(const QString& titleName, const QString& listName)
{
    for (const QString& name : reportHidingOrder()) {
        if (showReportItem(name, false, 0))
            return true;
    }
    const QStringList shown = reportItemsOf(titleName, listName);
    for (int position = 0; position < shown.size(); ++position) {
        if (showReportItem(shown.at(position), true, position))
            return true;
    }
    return false;
}

void ClsMenu::InstallHotKey()
{
    // Shortcuts that already exist make a second call do nothing; a duplicate would make Qt treat
    // the key as ambiguous and activate neither normally.
    if (!m_form || !m_shortcuts.isEmpty())
        return;
    for (const FixedHotKey& key : fixedHotKeys()) {
        auto* shortcut = new QShortcut(QKeySequence(keyCombinationOf(key)), m_form);
        // Every window of the program hands the keys to the main window; a modal dialog keeps them.
        shortcut->setContext(Qt::ApplicationShortcut);
        connect(shortcut, &QShortcut::activated, this,
                [this, key] { HotKeyPressed(key.modifiers, key.virtualKey); });
        m_shortcuts.append(shortcut);
    }
}

bool ClsMenu::claimedHotKey(QObject* watched, QKeyEvent* key)
{
    // Only the press on its way to the focus widget: a key the widget ignores is offered to its
    // parents again and must not run twice.
    if (m_shortcuts.isEmpty() || watched != QApplication::focusWidget() || QApplication::activePopupWidget()
        || QApplication::activeModalWidget())
        return false;
    // The editing keys of a text box (copy, paste, undo, select all, delete) stay the box's own: they
    // do there what the Edit menu would do.
    for (const QKeySequence::StandardKey edit : {QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Paste,
                                                 QKeySequence::Undo, QKeySequence::Redo, QKeySequence::SelectAll,
                                                 QKeySequence::Delete}) {
        if (key->matches(edit))
            return false;
    }
    // Other flags, such as the keypad one, are masked out so they cannot spoil the comparison.
    // Meta stays in: no fixed combination contains it, so a press with Meta held never matches,
    // just as Ctrl+Shift+Q does not match Ctrl+Q.
    const Qt::KeyboardModifiers held =
        key->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier);
    for (const FixedHotKey& fixed : fixedHotKeys()) {
        const QKeyCombination combination = keyCombinationOf(fixed);
        if (combination.key() == key->key() && combination.keyboardModifiers() == held) {
            HotKeyPressed(fixed.modifiers, fixed.virtualKey);
            return true;
        }
    }
    return false;
}

void ClsMenu::UnInstallHotKey()
{
    // The window owns the shortcuts and may have deleted them already; the QPointer is then null,
    // and deleting null does nothing. The emptied list lets InstallHotKey run again.
    for (const QPointer<QShortcut>& shortcut : std::as_const(m_shortcuts))
        delete shortcut.data();
    m_shortcuts.clear();
}

void ClsMenu::HotKeyPressed(int modifiers, int virtualKey)
{
    // Keys that still arrive after UnInstall are not the engine's any more.
    if (!m_installed)
        return;
    // Control and Q arrive as 2 and 81, become "Ctrl+81", and give the name stored under that
    // text, if there is one.
    const QString name = m_hotKeys.menuNameOf(hotKeyText(modifiers, virtualKey));
    if (name.isEmpty())
        return;
    // The search goes past disabled or hidden entries to a later one of the same name, which
    // byName would not do; the return keeps it to one signal per press.
    for (const ClsMenuID& entry : m_menuTable.entries()) {
        if (entry.MenuName == name && entry.MenuEnable && entry.MenuVisible) {
            emit MenuMClick(name);
            return;
        }
    }
}

} // namespace qv::menu
