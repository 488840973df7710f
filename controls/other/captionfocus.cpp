// See captionfocus.h.
#include "captionfocus.h"

#include <QApplication>

namespace qv::other {

namespace {

// A null w counts as outside; Qt passes null when the focus comes from or goes to no widget of the
// application.
bool inside(const QWidget* outer, const QWidget* w)
{
    return w && (w == outer || outer->isAncestorOf(w));
}

} // namespace

void CaptionFocus::watch(QWidget& control, QWidget& inner, Ports ports)
{
    // Drops an earlier connection, so that a second call does not handle one focus change twice.
    stop();
    m_control = &control;
    m_inner = &inner;
    m_ports = std::move(ports);
    m_watch = QObject::connect(qApp, &QApplication::focusChanged, &control,
                               [this](QWidget* old, QWidget* now) { changed(old, now); });
}

void CaptionFocus::stop()
{
    QObject::disconnect(m_watch);
}

void CaptionFocus::changed(QWidget* old, QWidget* now)
{
    if (!m_control)
        return;
    const bool wasIn = inside(m_control, old);
    const bool isIn = inside(m_control, now);
    if (isIn && !wasIn) {
        if (m_hasFocus)
            return; // the focus given back after a cancelled leave is no new entry
        // Set before the port is called, so hasFocus() is already true inside entered.
        m_hasFocus = true;
        m_ports.entered();
    } else if (wasIn && !isIn) {
        if (!m_hasFocus)
            return;
        if (m_ports.leaveCancelled()) {
            // m_hasFocus stays true here, which is how the returning focus is told from a new
            // entry.
            if (m_inner)
                m_inner->setFocus(Qt::OtherFocusReason);
            return;
        }
        m_hasFocus = false;
        m_ports.left();
    }
}

} // namespace qv::other
