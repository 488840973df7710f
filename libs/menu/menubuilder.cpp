// Identifiers are written into the query texts as decimal numbers: they come from the table itself,
// never from outside input. Counting children with one query per row keeps the build in the table's
// own terms; the table has a few hundred rows and the bar is built once per run.
#include "menubuilder.h"

#include "menutableload.h"

#include "connection.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace qv::menu {

namespace {

// What the build keeps of one SysMainMenu row, filled once its identifier and position are known
// to be present.
struct Row {
    qint32 id = 0;
    qint32 position = 0;
    QString caption;
};

} // namespace

MenuBuilder::MenuBuilder(qv::db::Connection& connection, bool chinese, Hooks hooks)
    : m_connection(connection), m_chinese(chinese), m_hooks(std::move(hooks))
{
}

bool MenuBuilder::isSeparatorCaption(const QString& caption)
{
    return caption.trimmed() == QLatin1String("-");
}

void MenuBuilder::insertAt(QWidget* menu, int position, QAction* action)
{
    // A null before makes insertAction append. Positions 0, 1 and 5, arriving in that order, land
    // at indexes 0, 1 and 2, because 5 is past the two items present. When two rows share a
    // position, the later one goes in front of the earlier. A negative position appends as well.
    const QList<QAction*> present = menu->actions();
    QAction* before = (position >= 0 && position < present.size()) ? present.at(position) : nullptr;
    menu->insertAction(before, action);
}

// Answers true so that a caller can store the error and report the failure in one statement.
bool MenuBuilder::fail(const qv::ErrorInfo& error)
{
    m_lastError = error;
    return true;
}

QMenu* MenuBuilder::newPopup(QWidget* parent)
{
    auto* popup = new QMenu(parent);
    // The hook sees the pop-up while it is still empty, before its children are built.
    if (m_hooks.menuCreated)
        m_hooks.menuCreated(popup);
    return popup;
}

QAction* MenuBuilder::newLeaf(QWidget* parent, qint32 id, const QString& caption)
{
    auto* action = new QAction(parent);
    if (isSeparatorCaption(caption))
        action->setSeparator(true);
    else
        action->setText(caption);
    // Set before the hook runs, so that the hook can already read the identifier.
    action->setData(id);
    if (m_hooks.actionCreated)
        m_hooks.actionCreated(action);
    return action;
}

// Works depth first together with loadMainMenu: a row with children goes back there, which makes
// its pop-up and calls this method for the next level down.
bool MenuBuilder::buildChildrenInto(QMenu* popup, qint32 parentId)
{
    const QString source = QStringLiteral("LoadMainMenu");
    qv::Result<qv::Recordset> rows = m_connection.query(
        QStringLiteral("Select * From SysMainMenu Where ParentMenuID = %1 Order By MenuPosition ASC").arg(parentId));
    if (!rows.ok())
        return fail(rows.error());
    const qv::Recordset& rs = rows.value();
    const int idColumn = rs.fieldIndex(u"MenuID");
    const int positionColumn = rs.fieldIndex(u"MenuPosition");
    const int captionColumn = rs.fieldIndex(m_chinese ? u"DisplayNameChinese" : u"DisplayNameEnglish");
    for (int row = 0; row < rs.recordCount(); ++row) {
        const qv::Variant id = rs.value(row, idColumn);
        const qv::Variant position = rs.value(row, positionColumn);
        // A null identifier or position ends the build, while a value that yields no number falls
        // back to 0.
        if (id.isMissing())
            return fail(menuError(source, QStringLiteral("Err: MenuID is null")));
        if (position.isMissing())
            return fail(menuError(source, QStringLiteral("Err: MenuPosition is null")));
        const Row item{id.toLong().valueOr(0), position.toLong().valueOr(0), rs.value(row, captionColumn).displayText()};
        qv::Result<qv::Variant> children = m_connection.queryValue(
            QStringLiteral("Select Count(*) As SubMenuCount From SysMainMenu Where ParentMenuID = %1").arg(item.id));
        if (!children.ok())
            return fail(children.error());
        if (children.value().toLong().valueOr(0) != 0) {
            // The nested call has already stored its error, so only the result is passed up.
            if (loadMainMenu(popup, item.id, item.position, item.caption))
                return true;
        } else {
            insertAt(popup, item.position, newLeaf(popup, item.id, item.caption));
        }
    }
    return false;
}

bool MenuBuilder::loadMainMenu(QWidget* menu, qint32 parentId, int insertPos, const QString& displayName)
{
    if (!menu)
        return fail(menuError(QStringLiteral("LoadMainMenu"), QStringLiteral("No menu to build into")));
    if (parentId != 0) {
        QMenu* popup = newPopup(menu);
        // The children go in before the pop-up's item reaches menu. On failure, deleting the
        // pop-up takes its leaves and nested pop-ups along, since they are its children, and menu
        // shows nothing of it. The hooks have seen these objects by then.
        if (buildChildrenInto(popup, parentId)) {
            delete popup;
            return true;
        }
        // This item belongs to the pop-up and goes when the pop-up is deleted.
        QAction* item = popup->menuAction();
        if (isSeparatorCaption(displayName))
            item->setSeparator(true);
        else
            item->setText(displayName);
        item->setData(parentId);
        if (m_hooks.actionCreated)
            m_hooks.actionCreated(item);
        insertAt(menu, insertPos, item);
        return false;
    }

    const QString source = QStringLiteral("LoadMainMenu");
    qv::Result<qv::Recordset> rows = m_connection.query(QStringLiteral(
        "Select * From SysMainMenu Where ( ParentMenuID Is Null Or ParentMenuID = 0 ) Order By MenuPosition ASC"));
    if (!rows.ok())
        return fail(rows.error());
    const qv::Recordset& rs = rows.value();
    const int idColumn = rs.fieldIndex(u"MenuID");
    const int positionColumn = rs.fieldIndex(u"MenuPosition");
    const int captionColumn = rs.fieldIndex(m_chinese ? u"DisplayNameChinese" : u"DisplayNameEnglish");
    for (int row = 0; row < rs.recordCount(); ++row) {
        QMenu* popup = newPopup(menu);
        const qv::Variant id = rs.value(row, idColumn);
        const qv::Variant position = rs.value(row, positionColumn);
        if (id.isMissing() || position.isMissing()) {
            delete popup;
            return fail(menuError(source, id.isMissing() ? QStringLiteral("Err: MenuID is null")
                                                         : QStringLiteral("Err: MenuPosition is null")));
        }
        const Row item{id.toLong().valueOr(0), position.toLong().valueOr(0), rs.value(row, captionColumn).displayText()};
        if (buildChildrenInto(popup, item.id)) {
            delete popup;
            return true;
        }
        QAction* bar = popup->menuAction();
        if (isSeparatorCaption(item.caption))
            bar->setSeparator(true);
        else
            bar->setText(item.caption);
        bar->setData(item.id);
        if (m_hooks.actionCreated)
            m_hooks.actionCreated(bar);
        // On a bar that holds one item X, positions 0, 1 and 2 push X to index 3, where
        // loadMenuBar looks for it. This needs top-level positions that run from 0 without a gap.
        insertAt(menu, item.position, bar);
    }
    return false;
}

bool MenuBuilder::loadMenuBar(QMenuBar* bar)
{
    // Cleared here and not in loadMainMenu, which also runs nested within a build.
    m_lastError = {};
    // The condition must stay the same as that of the bar query in loadMainMenu: the count serves
    // as the index of the first item behind the inserted ones.
    qv::Result<qv::Variant> count = m_connection.queryValue(QStringLiteral(
        "Select Count(*) As SubMenuCount From SysMainMenu Where ( ParentMenuID Is Null Or ParentMenuID = 0 )"));
    if (!count.ok())
        return fail(count.error());
    const int topLevel = count.value().toLong().valueOr(0);
    if (loadMainMenu(bar, 0, 0, QString()))
        return true;
    // The window's own design-time item now stands right behind the table's items.
    const QList<QAction*> items = bar->actions();
    // On a bar that started empty the index equals the number of items, so nothing is removed.
    if (topLevel >= 0 && topLevel < items.size()) {
        QAction* designTime = items.at(topLevel);
        // removeAction only detaches the item. Its pop-up is deleted later, from the event loop,
        // and takes the item along.
        bar->removeAction(designTime);
        if (QMenu* popup = designTime->menu())
            popup->deleteLater();
    }
    return false;
}

} // namespace qv::menu
