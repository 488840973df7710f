// The user commands of a grid, in the order of adding and keyed by name (letter case not counted).
// Add and Remove raise CommandChange to the registered listeners, and so does the collection's end;
// Clear raises nothing (the grid clears before it builds its buttons again).
#pragma once

#include "clsgridusercommand.h"
#include "clsgridusercommandslistener.h"
#include "keyedlist.h"

#include "result.h"
#include "variant.h"

#include <QList>

#include <memory>

namespace qv::grid {

class ClsGridUserCommands {
public:
    ClsGridUserCommands() = default;
    ~ClsGridUserCommands();
    ClsGridUserCommands(const ClsGridUserCommands&) = delete;
    ClsGridUserCommands& operator=(const ClsGridUserCommands&) = delete;

    // Appends a command (unkeyed when Name is empty) and raises CommandChange. A name already used:
    // a box titled "Add" ("Error:", number and description run together), nullptr, no event.
    std::shared_ptr<ClsGridUserCommand> Add(const QString& Name, const QString& DisplayName, UserCommandStyle Style);
    // The command under a name or at a position from 1; an absent one is the caller's error.
    [[nodiscard]] qv::Result<std::shared_ptr<ClsGridUserCommand>> Item(const qv::Variant& Name) const;
    [[nodiscard]] qint32 Count() const { return m_commands.count(); }
    // Removes the command and raises CommandChange; an absent one is the caller's error.
    [[nodiscard]] qv::Status Remove(const qv::Variant& vntIndexKey);
    // Removes every command, first to last, without an event; False.
    bool Clear();
    [[nodiscard]] QList<std::shared_ptr<ClsGridUserCommand>> NewEnum() const { return m_commands.items(); }

    void addListener(ClsGridUserCommandsListener* listener);
    void removeListener(ClsGridUserCommandsListener* listener);

private:
    void raiseCommandChange();

    KeyedList<ClsGridUserCommand> m_commands;
    QList<ClsGridUserCommandsListener*> m_listeners;
};

} // namespace qv::grid
