// One extra command button that a host gives its grid ("Pick", "New", "Close" on pop-up lists).
// Only ClsGridUserCommands makes and changes it; hosts read it.
#pragma once

#include "controldefs.h"

#include <QString>

namespace qv::grid {

// Where the button goes: 0 the caption bar (list commands such as "Month"), 1 the command bar
// from the left (actions such as "Pick"), 2 the command bar from the right ("Close").
using UserCommandStyle = qv::controls::UserCommandStyle;

class ClsGridUserCommand {
public:
    // The key; the name the UserCommand event carries and the button's tag.
    [[nodiscard]] const QString& Name() const { return m_name; }
    // The button's caption.
    [[nodiscard]] const QString& DisplayName() const { return m_displayName; }
    [[nodiscard]] UserCommandStyle Style() const { return m_style; }

private:
    friend class ClsGridUserCommands;
    QString m_name;
    QString m_displayName;
    UserCommandStyle m_style = UserCommandStyle::CaptionBar;
};

} // namespace qv::grid
