// One extra button a host gives its sheet's caption bar; its clicks come back as the sheet's
// UserCommand event with the command's name. Only ClsSheetsUserCommands makes and sets it.
#pragma once

#include <QString>

namespace qv::sheets {

class ClsSheetsUserCommand {
public:
    // The key; the name the UserCommand event carries.
    [[nodiscard]] const QString& Name() const { return m_name; }
    // The button's caption.
    [[nodiscard]] const QString& DisplayName() const { return m_displayName; }

private:
    friend class ClsSheetsUserCommands;
    QString m_name;
    QString m_displayName;
};

} // namespace qv::sheets
