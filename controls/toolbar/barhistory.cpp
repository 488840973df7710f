// Positions count from the oldest place (1) to the newest (Count); the list shows them the other way
// round, so list position i stands for place Count - i + 1. The flags let the host call add() from
// inside the bar's events without moving positions or list indexes under the running move.
#include "barhistory.h"

#include "fontmap.h"
#include "olecolor.h"
#include "toolbaricons.h"
#include "toolbartexts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QToolButton>

#include <algorithm>

namespace qv::toolbar {

BarHistory::BarHistory(QWidget* parent) : QWidget(parent)
{
    m_label = new QLabel(toolbarText(2081), this);
    m_label->setObjectName(QStringLiteral("Label1"));
    m_label->setGeometry(135 / 15, 75 / 15, 615 / 15, 195 / 15 + 2);
    // The caption keeps its design width unless its text needs more.
    m_label->resize(qMax(m_label->width(), m_label->sizeHint().width()), m_label->height());
    m_list = new QComboBox(this);
    m_list->setObjectName(QStringLiteral("ImageCombo1"));
    m_list->setGeometry(m_label->x() + m_label->width(), 0, 100, 330 / 15);
    m_box = new QWidget(this);
    m_box->setObjectName(QStringLiteral("Picture1"));
    m_box->setGeometry(0, 0, 780 / 15, 330 / 15);
    auto* buttons = new QHBoxLayout(m_box);
    buttons->setContentsMargins(4, 0, 0, 0);
    buttons->setSpacing(0);
    m_back = new QToolButton(m_box);
    m_back->setObjectName(QStringLiteral("MovePrev"));
    m_back->setIcon(toolbarIcon(ToolbarPicture::BackArrow));
    m_back->setToolTip(toolbarText(2083));
    m_forward = new QToolButton(m_box);
    m_forward->setObjectName(QStringLiteral("MoveNext"));
    m_forward->setIcon(toolbarIcon(ToolbarPicture::ForwardArrow));
    m_forward->setToolTip(toolbarText(2082));
    for (QToolButton* b : {m_back, m_forward}) {
        b->setAutoRaise(true);
        b->setEnabled(false);
        buttons->addWidget(b);
    }
    connect(m_back, &QToolButton::clicked, this, [this] {
        moveStep(true);
        raise([](BarHistoryListener& l) { l.changeStatus(); });
    });
    connect(m_forward, &QToolButton::clicked, this, [this] {
        moveStep(false);
        raise([](BarHistoryListener& l) { l.changeStatus(); });
    });
    connect(m_list, &QComboBox::activated, this, [this](int index) { pickListItem(index + 1); });
    resize(3735 / 15, 345 / 15);
}

template<class F>
void BarHistory::raise(F&& call)
{
    const std::vector<BarHistoryListener*> snapshot = m_listeners;
    for (BarHistoryListener* listener : snapshot) {
        if (std::find(m_listeners.begin(), m_listeners.end(), listener) != m_listeners.end())
            call(*listener);
    }
}

void BarHistory::addListener(BarHistoryListener* listener)
{
    if (listener && std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end())
        m_listeners.push_back(listener);
}

void BarHistory::removeListener(BarHistoryListener* listener)
{
    m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), listener), m_listeners.end());
}

qv::Result<bool> BarHistory::getStatus(const QString& buttonName) const
{
    if (buttonName == QLatin1String("MovePrev"))
        return m_back->isEnabled();
    if (buttonName == QLatin1String("MoveNext"))
        return m_forward->isEnabled();
    return qv::ErrorInfo::make(qv::err::ItemNotFound, QStringLiteral("No button keyed '%1'").arg(buttonName));
}

void BarHistory::applyButtonStates()
{
    const int n = m_store.count();
    m_back->setEnabled(n > 0 && m_currentPosition != 1);
    m_forward->setEnabled(n > 0 && m_currentPosition >= 1 && m_currentPosition < n);
}

void BarHistory::removeOldest()
{
    (void)m_store.remove(1);
    m_list->removeItem(m_list->count() - 1);
}

void BarHistory::add(const QString& label, const HistoryPlace& place)
{
    if (m_busy)
        m_trimPending = true;
    if (!m_moving && !m_busy && m_maxRecords >= 0 && m_store.count() > 0 && m_store.count() >= m_maxRecords)
        removeOldest();
    (void)m_store.add(place);
    {
        // Inserting at the top must not change which item the list shows as chosen.
        const QSignalBlocker block(m_list);
        const int shown = m_list->currentIndex();
        m_list->insertItem(0, toolbarIcon(ToolbarPicture::Document), label);
        m_list->setCurrentIndex(shown < 0 ? -1 : shown + 1);
    }
    if (m_moving)
        return; // position, buttons and trimming wait for the move
    m_currentPosition = 0;
    applyButtonStates();
    raise([](BarHistoryListener& l) { l.changeStatus(); });
}

HistoryPlace BarHistory::placeAt(int position)
{
    const qv::Result<ClsHistory*> entry = m_store.item(position);
    return entry.ok() ? entry.value()->place : HistoryPlace{};
}

void BarHistory::trimPending(bool duringMove)
{
    if (!m_trimPending)
        return;
    // One place arrives per event round, so at most one has to go; a lowered limit was applied at once.
    if (m_maxRecords >= 0 && m_store.count() > m_maxRecords) {
        removeOldest();
        if (duringMove && m_currentPosition > 0)
            --m_currentPosition;
    }
}

void BarHistory::movePrev()
{
    moveStep(true);
}

void BarHistory::moveNext()
{
    moveStep(false);
}

void BarHistory::moveStep(bool isPrev)
{
    m_busy = true;
    const int n = m_store.count();
    m_moving = true;
    bool cancel = false;
    raise([&cancel](BarHistoryListener& l) { l.moveBefore(cancel); });
    if (cancel) {
        // A place the host stored before refusing must not leave the store above its limit.
        m_moving = false;
        trimPending(true);
        m_busy = false;
        m_trimPending = false;
        return;
    }
    if (isPrev)
        m_currentPosition = m_currentPosition == 0 ? n : m_currentPosition - 1;
    else if (m_currentPosition < n)
        ++m_currentPosition;
    if (m_currentPosition > 0) {
        HistoryPlace place = placeAt(m_currentPosition);
        bool flag = isPrev;
        raise([&](BarHistoryListener& l) {
            HistoryPlace copy = place;
            bool f = flag;
            l.move(f, copy);
        });
        raise([](BarHistoryListener& l) { l.moveAfter(); });
        {
            const QSignalBlocker block(m_list);
            m_list->setCurrentIndex(m_store.count() - m_currentPosition);
        }
        trimPending(true);
    }
    applyButtonStates();
    m_moving = false;
    m_busy = false;
    m_trimPending = false;
}

void BarHistory::pickListItem(int position)
{
    if (position < 1 || position > m_list->count())
        return;
    {
        const QSignalBlocker block(m_list);
        m_list->setCurrentIndex(position - 1);
    }
    m_busy = true;
    bool cancel = false;
    raise([&cancel](BarHistoryListener& l) { l.comboSelectedBefore(cancel); });
    if (!cancel) {
        // Read after the event: a place added meanwhile went on top and pushed the picked item down,
        // and the list's chosen item followed it.
        const int i = m_list->currentIndex() + 1;
        const int k = m_store.count() - i + 1;
        HistoryPlace place = placeAt(k);
        raise([&](BarHistoryListener& l) {
            HistoryPlace copy = place;
            l.comboSelected(copy);
        });
        raise([](BarHistoryListener& l) { l.comboSelectedAfter(); });
        raise([](BarHistoryListener& l) { l.changeStatus(); });
    }
    // Also after a refusal: a place stored meanwhile must not leave the store above its limit.
    trimPending(false);
    m_busy = false;
    m_trimPending = false;
}

void BarHistory::clear()
{
    m_store.clear();
    m_list->clear();
    m_list->setEditText(QString());
    m_currentPosition = 0;
    m_back->setEnabled(false);
    m_forward->setEnabled(false);
}

void BarHistory::setMaxRecords(int value)
{
    if (value < 0)
        return;
    if (value >= m_store.count()) {
        m_maxRecords = value;
        return;
    }
    while (m_store.count() > value)
        removeOldest();
    m_currentPosition = value;
    m_maxRecords = value;
    m_back->setEnabled(true);
    m_forward->setEnabled(false);
}

void BarHistory::setBackColor(quint32 color)
{
    m_backColor = color;
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, qv::ui::oleToColor(color));
    setPalette(palette);
    setAutoFillBackground(true);
}

QString BarHistory::fontName() const
{
    return m_label->font().family();
}

void BarHistory::setFontName(const QString& name)
{
    m_label->setFont(qv::ui::mapFont(name, m_label->font().pointSizeF(), m_label->font().bold()));
}

double BarHistory::fontSize() const
{
    return m_label->font().pointSizeF();
}

void BarHistory::setFontSize(double points)
{
    QFont f = m_label->font();
    f.setPointSizeF(points);
    m_label->setFont(f);
}

QString BarHistory::listFontName() const
{
    return m_list->font().family();
}

void BarHistory::setListFontName(const QString& name)
{
    m_list->setFont(qv::ui::mapFont(name, m_list->font().pointSizeF()));
}

double BarHistory::listFontSize() const
{
    return m_list->font().pointSizeF();
}

void BarHistory::setListFontSize(double points)
{
    QFont f = m_list->font();
    f.setPointSizeF(points);
    m_list->setFont(f);
}

void BarHistory::resizeEvent(QResizeEvent*)
{
    const int w = width();
    m_box->move(w - m_box->width(), m_box->y());
    const int room = w - m_label->x() - m_label->width() - m_box->width();
    // A control too narrow for the label and the buttons leaves the list where it was.
    if (room > 0)
        m_list->setGeometry(m_label->x() + m_label->width(), m_list->y(), room, m_list->height());
}

} // namespace qv::toolbar
