// The focus of a control with a caption bar (the tree, the product image): the focus arriving at the
// control or any widget inside it is one entry, and the focus given back after a cancelled leave is
// no new entry; a leave asks the host first, and a cancelled leave gives the focus back to the inner
// widget. It watches the application's focus changes until it is stopped or destroyed.
#pragma once

#include <QMetaObject>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace qv::other {

class CaptionFocus {
public:
    struct Ports {
        // The focus arrived: caption colours, the control's enter and status events.
        std::function<void()> entered;
        // The focus is leaving: the control's exit event; true when the host keeps the focus.
        std::function<bool()> leaveCancelled;
        // The focus left: caption colours and the status event.
        std::function<void()> left;
    };

    CaptionFocus() = default;
    ~CaptionFocus() { stop(); }
    CaptionFocus(const CaptionFocus&) = delete;
    CaptionFocus& operator=(const CaptionFocus&) = delete;

    // Starts watching the focus for control; a cancelled leave focuses inner.
    void watch(QWidget& control, QWidget& inner, Ports ports);
    // Stops watching: a control being destroyed sees the focus leave its parts and is past
    // handling it.
    void stop();
    [[nodiscard]] bool hasFocus() const { return m_hasFocus; }

private:
    void changed(QWidget* old, QWidget* now);

    QPointer<QWidget> m_control;
    QPointer<QWidget> m_inner;
    Ports m_ports;
    bool m_hasFocus = false;
    QMetaObject::Connection m_watch;
};

} // namespace qv::other
