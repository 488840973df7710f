// A listener may remove itself or others while CommandChange runs, so each raise walks a copy.
#include "clssheetsusercommands.h"

#include "messageboxport.h"

namespace qv::sheets {

ClsSheetsUserCommands::ClsSheetsUserCommands()
{
    // Members are built before this body runs, so the listener list is still empty and this raise
    // calls nobody.
    raiseCommandChange();
}

ClsSheetsUserCommands::~ClsSheetsUserCommands()
{
    // The members outlive this body, so a listener still registered is called once more and can
    // still read the commands.
    raiseCommandChange();
}

std::shared_ptr<ClsSheetsUserCommand> ClsSheetsUserCommands::Add(const QString& Name, const QString& DisplayName)
{
    auto command = std::make_shared<ClsSheetsUserCommand>();
    // The command has no setters, so its name stays the key it is appended under.
    command->m_name = Name;
    command->m_displayName = DisplayName;
    const qv::Status added = m_commands.append(Name, command);
    if (!added.ok()) {
        // The cast prints a number with the top bit set as negative: 0x80040001 shows as
        // -2147221503.
        qv::ui::messageBoxPort()->critical(QStringLiteral("Add"), sheetText(1) + QString::number(qint32(added.error().number))
                                                                      + added.error().description);
        return nullptr;
    }
    raiseCommandChange();
    return command;
}

qv::Result<std::shared_ptr<ClsSheetsUserCommand>> ClsSheetsUserCommands::Item(const qv::Variant& Name) const
{
    return m_commands.item(Name);
}

qv::Status ClsSheetsUserCommands::Remove(const qv::Variant& vntIndexKey)
{
    qv::Status removed = m_commands.remove(vntIndexKey);
    if (removed.ok())
        raiseCommandChange();
    return removed;
}

void ClsSheetsUserCommands::addListener(ClsSheetsUserCommandsListener* listener)
{
    // Refusing null lets the raise call through each pointer unchecked; refusing duplicates gives
    // a listener one call per raise.
    if (listener != nullptr && !m_listeners.contains(listener))
        m_listeners.append(listener);
}

void ClsSheetsUserCommands::removeListener(ClsSheetsUserCommandsListener* listener)
{
    // The list holds plain pointers and owns none, so a listener must be removed before it is
    // destroyed.
    m_listeners.removeAll(listener);
}

void ClsSheetsUserCommands::raiseCommandChange()
{
    const QList<ClsSheetsUserCommandsListener*> listeners = m_listeners;
    for (ClsSheetsUserCommandsListener* listener : listeners) {
        // The copy may name a listener that an earlier one has just removed: if A removes B, B is
        // skipped. One added during the raise waits for the next.
        if (m_listeners.contains(listener))
            listener->CommandChange();
    }
}

} // namespace qv::sheets
