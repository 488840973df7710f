// Panels are framed labels in a row; a click is read from the panel under the pointer. The click
// reads the place first, raises the event, and cuts the chain last, so whatever the host adds or
// removes from inside the event lies behind the clicked panel and is cut away.
#include "barthreads.h"

#include "fontmap.h"
#include "olecolor.h"
#include "toolbartexts.h"
#include "twipsscale.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

#include <algorithm>

namespace qv::toolbar {
namespace {

// Keeps a row of panels in step with stored places: panel 1 is the label and panel n shows store
// position n - 1, so add() and removePanel() change both sides together. A mouse release reaches
// eventFilter(), which finds the panel's number and calls clickPanel(); that raises the listener
// events and lets doAfterClickOtherPanel() shorten the row. Methods that change the row finish by
// activating the layout, so panelRect() reads the new geometry without waiting for the event loop.
QFrame* makePanel(QWidget* parent, const QString& text, int minWidthPixels)
{
    auto* panel = new QLabel(text, parent);
    panel->setAlignment(Qt::AlignCenter);
    panel->setMinimumWidth(minWidthPixels);
    panel->setFrameShape(QFrame::Panel);
    panel->setMargin(1);
    panel->show();
    return panel;
}

} // namespace

BarThreads::BarThreads(QWidget* parent) : QWidget(parent)
{
    m_statusBar = new QWidget(this);
    m_statusBar->setObjectName(QStringLiteral("StatusBar1"));
    m_layout = new QHBoxLayout(m_statusBar);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(2);
    QFrame* label = makePanel(m_statusBar, toolbarText(2080), qv::ui::TwipsScale::forDevice(this).toPixelsX(1000));
    label->setFrameShadow(QFrame::Sunken);
    // A release on the label arrives as panel 1, which clickPanel() ignores. The label stays at
    // the front of m_panels, so the font getters can rely on front().
    label->installEventFilter(this);
    m_panels.push_back(label);
    m_layout->addWidget(label);
    m_layout->addStretch(1);
    resize(5430 / 15, 345 / 15);
}

template<class F>
void BarThreads::raise(F&& call)
{
    // Listeners may add or remove listeners while an event runs, so the loop walks a copy. One
    // removed meanwhile is skipped by the lookup below; one added meanwhile first hears the next
    // event.
    const std::vector<BarThreadsListener*> snapshot = m_listeners;
    for (BarThreadsListener* listener : snapshot) {
        if (std::find(m_listeners.begin(), m_listeners.end(), listener) != m_listeners.end())
            call(*listener);
    }
}

void BarThreads::addListener(BarThreadsListener* listener)
{
    if (listener && std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end())
        m_listeners.push_back(listener);
}

void BarThreads::removeListener(BarThreadsListener* listener)
{
    m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), listener), m_listeners.end());
}

void BarThreads::setInset(QFrame* panel, bool inset)
{
    panel->setFrameShadow(inset ? QFrame::Sunken : QFrame::Raised);
    panel->setProperty("inset", inset);
}

void BarThreads::add(const QString& caption, const HistoryPlace& place)
{
    (void)m_store.add(place, caption);
    QFrame* panel = makePanel(m_statusBar, caption, qv::ui::TwipsScale::forDevice(this).toPixelsX(m_panelMinWidth));
    panel->setFont(m_panels.front()->font());
    panel->installEventFilter(this);
    setInset(panel, true);
    // The new panel is not in m_panels yet, so the count is its layout index, just before the
    // trailing stretch: with the label alone it goes to index 1.
    m_layout->insertWidget(static_cast<int>(m_panels.size()), panel);
    m_panels.push_back(panel);
    // Skips the label and the new tail. With three places there are four panels, and i runs over 1
    // and 2, which are also the store positions of those captions.
    for (size_t i = 1; i + 1 < m_panels.size(); ++i) {
        static_cast<QLabel*>(m_panels[i])->setText(m_store.item(static_cast<int>(i)).value()->caption);
        setInset(m_panels[i], false);
    }
    m_layout->activate();
}

void BarThreads::removePanel(int panelIndex)
{
    QFrame* panel = m_panels[static_cast<size_t>(panelIndex - 1)];
    m_panels.erase(m_panels.begin() + (panelIndex - 1));
    m_layout->removeWidget(panel);
    panel->hide();
    // A listener can get here from inside the mouse event of this very panel, so deletion waits
    // for the event loop.
    panel->deleteLater();
    (void)m_store.remove(panelIndex - 1);
}

void BarThreads::removeLast()
{
    if (m_panels.size() > 1)
        removePanel(panelCount());
    m_layout->activate();
}

void BarThreads::clear()
{
    while (m_panels.size() > 1)
        removePanel(panelCount());
    m_store.clear();
    m_layout->activate();
}

void BarThreads::doAfterClickOtherPanel(int panelIndex)
{
    const int n = panelCount();
    if (panelIndex <= 1 || panelIndex >= n)
        return;
    // Cuts from the end so the remaining numbers stay valid. With panels 1 to 4 and panelIndex 2,
    // panels 4 and 3 go, and panel 2 takes its caption from store position 1.
    for (int m = n; m > panelIndex; --m)
        removePanel(m);
    QFrame* tail = m_panels.back();
    setInset(tail, true);
    static_cast<QLabel*>(tail)->setText(m_store.item(panelIndex - 1).value()->caption);
    m_layout->activate();
}

void BarThreads::clickPanel(int panelIndex)
{
    const int n = panelCount();
    if (panelIndex <= 1 || panelIndex > n)
        return;
    if (panelIndex == n) {
        const QRect r = panelRect(n);
        const QRect bar = qv::ui::TwipsScale::forDevice(this).toTwips(m_statusBar->geometry());
        // Left and right come from the panel, top and bottom from the whole bar. The right edge is
        // left plus width, because QRect::right() is one less: left 1000 and width 1200 give 2200,
        // not 2199.
        raise([&](BarThreadsListener& l) { l.tailPanelClick(r.left(), bar.top(), r.left() + r.width(), bar.top() + bar.height()); });
        return;
    }
    bool cancel = false;
    // All listeners share one flag in turn, so the last value written decides.
    raise([&cancel](BarThreadsListener& l) { l.otherPanelClickBefore(cancel); });
    if (cancel)
        return;
    // Held by value, since item() points into the store's vector and an add() or removeLast() from
    // a listener can invalidate that pointer.
    const HistoryPlace place = m_store.item(panelIndex - 1).value()->place;
    raise([&](BarThreadsListener& l) {
        // Each listener gets its own copy, so its changes reach neither the store nor the next
        // listener; the query objects behind the shared pointers are still the same ones.
        HistoryPlace copy = place;
        l.otherPanelClick(copy);
    });
    doAfterClickOtherPanel(panelIndex);
    raise([](BarThreadsListener& l) { l.otherPanelClickAfter(); });
}

QString BarThreads::panelText(int panelIndex) const
{
    if (panelIndex < 1 || panelIndex > panelCount())
        return {};
    return static_cast<QLabel*>(m_panels[static_cast<size_t>(panelIndex - 1)])->text();
}

bool BarThreads::panelInset(int panelIndex) const
{
    if (panelIndex < 1 || panelIndex > panelCount())
        return false;
    return m_panels[static_cast<size_t>(panelIndex - 1)]->frameShadow() == QFrame::Sunken;
}

QRect BarThreads::panelRect(int panelIndex) const
{
    if (panelIndex < 1 || panelIndex > panelCount())
        return {};
    const QFrame* panel = m_panels[static_cast<size_t>(panelIndex - 1)];
    const QRect inBar(m_statusBar->pos() + panel->pos(), panel->size());
    return qv::ui::TwipsScale::forDevice(this).toTwips(inBar);
}

QString BarThreads::fontName() const
{
    return m_panels.front()->font().family();
}

void BarThreads::setFontName(const QString& name)
{
    const QFont f = qv::ui::mapFont(name, m_panels.front()->font().pointSizeF());
    for (QFrame* p : m_panels)
        p->setFont(f);
}

double BarThreads::fontSize() const
{
    return m_panels.front()->font().pointSizeF();
}

void BarThreads::setFontSize(double points)
{
    for (QFrame* p : m_panels) {
        QFont f = p->font();
        f.setPointSizeF(points);
        p->setFont(f);
    }
}

void BarThreads::setBackColor(quint32 color)
{
    m_backColor = color;
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, qv::ui::oleToColor(color));
    setPalette(palette);
    setAutoFillBackground(true);
}

void BarThreads::setPanelMinWidth(int twips)
{
    if (twips > 0)
        m_panelMinWidth = twips;
}

void BarThreads::resizeEvent(QResizeEvent*)
{
    m_statusBar->setGeometry(rect());
}

bool BarThreads::eventFilter(QObject* watched, QEvent* event)
{
    // The type is tested first, which makes the cast to QMouseEvent valid.
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        const auto it = std::find(m_panels.begin(), m_panels.end(), watched);
        if (it != m_panels.end())
            clickPanel(static_cast<int>(it - m_panels.begin()) + 1);
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace qv::toolbar
