// BarThreads: the chain of places the user went through by jumping from a record to related screens,
// shown as a row of panels after a fixed label. The last panel (the tail) is the place on screen and
// is drawn inset; earlier places are raised and act as buttons: clicking one takes the user back to it
// and cuts the chain behind it. Clicking the tail reports its rectangle; clicking the label does
// nothing. The panels are kept as testable state (text, inset, rectangle).
#pragma once

#include "barthreadslistener.h"
#include "clshistories.h"

#include <QWidget>

#include <vector>

class QFrame;
class QHBoxLayout;
class QLabel;

namespace qv::toolbar {

class BarThreads : public QWidget {
    Q_OBJECT
    // Look properties under their own names, which the screen style sets by name.
    Q_PROPERTY(QString FontName READ fontName WRITE setFontName)
    Q_PROPERTY(double FontSize READ fontSize WRITE setFontSize)
public:
    explicit BarThreads(QWidget* parent = nullptr);

    [[nodiscard]] QString fontName() const;
    void setFontName(const QString& name);
    [[nodiscard]] double fontSize() const;
    void setFontSize(double points);
    [[nodiscard]] quint32 backColor() const { return m_backColor; }
    void setBackColor(quint32 color);
    [[nodiscard]] int panelMinWidth() const { return m_panelMinWidth; }
    // Twips; 0 or less is ignored. Applies to panels added afterwards.
    void setPanelMinWidth(int twips);

    // Removes the tail and its place; with only the label, nothing.
    void removeLast();
    // Removes every place panel and place; the label stays.
    void clear();
    // Appends a place as the new tail, showing caption.
    void add(const QString& caption, const HistoryPlace& place);
    // Makes panel index (1-based, the label is 1) the tail, dropping the panels behind it; outside
    // 2 .. count - 1 nothing happens.
    void doAfterClickOtherPanel(int panelIndex);

    // The user clicks panel index (1-based), as with the mouse.
    void clickPanel(int panelIndex);

    // Panels including the label; texts, bevels and rectangles (twips) for tests and hosts.
    [[nodiscard]] int panelCount() const { return static_cast<int>(m_panels.size()); }
    [[nodiscard]] QString panelText(int panelIndex) const;
    [[nodiscard]] bool panelInset(int panelIndex) const;
    [[nodiscard]] QRect panelRect(int panelIndex) const;
    [[nodiscard]] ClsHistories& store() { return m_store; }

    void addListener(BarThreadsListener* listener);
    void removeListener(BarThreadsListener* listener);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void setInset(QFrame* panel, bool inset);
    void removePanel(int panelIndex);
    template<class F> void raise(F&& call);

    ClsHistories m_store;
    std::vector<BarThreadsListener*> m_listeners;
    std::vector<QFrame*> m_panels;
    QWidget* m_statusBar = nullptr;
    QHBoxLayout* m_layout = nullptr;
    int m_panelMinWidth = 1000;
    quint32 m_backColor = 0x8000000F;
};

} // namespace qv::toolbar
