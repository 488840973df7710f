/*
 * Runs the other list's save under one flag and returns the focus under a second, so that calls
 * arriving meanwhile through focus changes are turned away.
 */
#include "listentry.h"

#include <QWidget>

namespace qv::manager {

bool ListEntry::saveOther(const std::function<bool()>& save, QWidget& holder)
{
    if (busy())
        return false;
    m_saving = true;
    const bool refused = save();
    m_saving = false;
    if (!refused)
        return false;
    // Set before setFocus, whose focus events can reach the lists before it returns.
    m_givingBack = true;
    holder.setFocus(Qt::OtherFocusReason);
    m_givingBack = false;
    return true;
}

} // namespace qv::manager
