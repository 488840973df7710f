// A screen of two lists: the list the focus enters saves the change the other still holds. Leaving
// a list saves its change as well, except when the focus went from it to a window of its own first
// (a question, a pop-up, a picker): that leaving saved nothing, and the list the focus comes to next
// is the first to hear of the change. When the other list cannot save, the focus goes back to it,
// and the list it leaves then saves nothing (its own save would only ask again).
#pragma once

#include <functional>

class QWidget;

namespace qv::manager {

class ListEntry {
public:
    // save: the other list's save, true when it refused; holder: that list. True when refused
    // (the focus then given back to holder). Nothing is saved while a save or a give-back is on.
    bool saveOther(const std::function<bool()>& save, QWidget& holder);
    // True while the focus is being given back after a refusal.
    [[nodiscard]] bool givingBack() const { return m_givingBack; }
    // True while saveOther runs (a box it shows moves the focus in and out of the lists).
    [[nodiscard]] bool busy() const { return m_saving || m_givingBack; }

private:
    bool m_saving = false;
    bool m_givingBack = false;
};

} // namespace qv::manager
