// A listener may remove itself or others while CommandChange runs, so each raise walks a copy.
#include "clsgridusercommands.h"

#include "gridtexts.h"

#include "messageboxport.h"

namespace qv::grid {

// Keeps a grid's commands in a keyed list and tells the registered listeners when the set changes.
// Add and Remove raise the event only after the list has taken the change, so a listener that
// reads the collection sees the new state. The destructor raises it while the commands are still
// in the list. Listeners are held as bare pointers, so each must be removed before it is
// destroyed.
ClsGridUserCommands::~ClsGridUserCommands()
{
    raiseCommandChange();
}

std::shared_ptr<ClsGridUserCommand> ClsGridUserCommands::Add(const QString& Name, const QString& DisplayName,
                                                             UserCommandStyle Style)
{
    auto command = std::make_shared<ClsGridUserCommand>();
    command->m_name = Name;
    command->m_displayName = DisplayName;
    command->m_style = Style;
    const qv::Status added = m_commands.append(Name, command);
    if (!added.ok()) {
        qv::ui::messageBoxPort()->critical(QStringLiteral("Add"), gridText(1) + QString::number(qint32(added.error().number))
                                                                      + added.error().description);
        return nullptr;
    }
    raiseCommandChange();
    return command;
}

qv::Result<std::shared_ptr<ClsGridUserCommand>> ClsGridUserCommands::Item(const qv::Variant& Name) const
{
    return m_commands.item(Name);
}

qv::Status ClsGridUserCommands::Remove(const qv::Variant& vntIndexKey)
{
    qv::Status removed = m_commands.remove(vntIndexKey);
    if (removed.ok())
        raiseCommandChange();
    return removed;
}

bool ClsGridUserCommands::Clear()
{
    while (m_commands.count() > 0)
        m_commands.removeFirst();
    return false;
}

void ClsGridUserCommands::addListener(ClsGridUserCommandsListener* listener)
{
    // A listener registered twice would be called twice for one change.
    if (listener != nullptr && !m_listeners.contains(listener))
        m_listeners.append(listener);
}

void ClsGridUserCommands::removeListener(ClsGridUserCommandsListener* listener)
{
    m_listeners.removeAll(listener);
}

void ClsGridUserCommands::raiseCommandChange()
{
    const QList<ClsGridUserCommandsListener*> listeners = m_listeners;
    for (ClsGridUserCommandsListener* listener : listeners) {
        // The live list is asked again before each call: if A removes B during the event, B is
        // still in the copy but is skipped.
        if (m_listeners.contains(listener))
            listener->CommandChange();
    }
}

} // namespace qv::grid
