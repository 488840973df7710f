// The user commands of a sheet, in the order of adding and keyed by name (letter case not counted).
// Add and Remove raise CommandChange to the registered listeners; so do the collection's making and
// end, when no listener can be registered. Only Add reports its own failure; Item and Remove hand
// theirs to the caller.
#pragma once

#include "clssheetsusercommand.h"
#include "clssheetsusercommandslistener.h"
#include "sheettexts.h"

#include "keyedcollection.h"
#include "result.h"
#include "variant.h"

#include <QList>

#include <memory>

namespace qv::sheets {

class ClsSheetsUserCommands {
public:
    ClsSheetsUserCommands();
    ~ClsSheetsUserCommands();
    ClsSheetsUserCommands(const ClsSheetsUserCommands&) = delete;
    ClsSheetsUserCommands& operator=(const ClsSheetsUserCommands&) = delete;

    // Appends a command (unkeyed when Name is empty) and raises CommandChange. A name already used:
    // a box titled "Add" (text 1, number and description run together), nullptr, no event.
    std::shared_ptr<ClsSheetsUserCommand> Add(const QString& Name, const QString& DisplayName);
    // The command under a name or at a position from 1; an absent one is the caller's error.
    [[nodiscard]] qv::Result<std::shared_ptr<ClsSheetsUserCommand>> Item(const qv::Variant& Name) const;
    [[nodiscard]] qint32 Count() const { return m_commands.count(); }
    // Removes the command and raises CommandChange; an absent one is the caller's error, no event.
    [[nodiscard]] qv::Status Remove(const qv::Variant& vntIndexKey);
    [[nodiscard]] QList<std::shared_ptr<ClsSheetsUserCommand>> NewEnum() const { return m_commands.items(); }

    void addListener(ClsSheetsUserCommandsListener* listener);
    void removeListener(ClsSheetsUserCommandsListener* listener);

private:
    void raiseCommandChange();

    qv::controls::KeyedCollection<ClsSheetsUserCommand, &sheetError> m_commands;
    QList<ClsSheetsUserCommandsListener*> m_listeners;
};

} // namespace qv::sheets
