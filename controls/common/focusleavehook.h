// A host's say over the keyboard focus leaving one of its controls: the validation a screen runs
// for a control (typically saving the control's pending field) before the focus may go elsewhere.
// The control asks the hook first when the focus leaves it; a handler that sets Cancel keeps the
// focus in the control, and the control then does nothing else of its leaving.
#pragma once

#include <functional>
#include <utility>

namespace qv::controls {

class FocusLeaveHook {
public:
    using Handler = std::function<void(bool& Cancel)>;

    // One handler per control (the host's); an empty one lets the focus go.
    void setHandler(Handler handler) { m_handler = std::move(handler); }
    [[nodiscard]] bool hasHandler() const { return bool(m_handler); }

    // Runs the host's handler; True when it refused to let the focus go.
    [[nodiscard]] bool refuses() const
    {
        bool cancel = false;
        if (m_handler)
            m_handler(cancel);
        return cancel;
    }

private:
    Handler m_handler;
};

} // namespace qv::controls
