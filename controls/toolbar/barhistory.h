// BarHistory: the places the user has left, newest first in a drop-down list, with Back and Forward
// buttons. Back and Forward step through the stored places and the list jumps to one; before either
// the host may refuse (it cannot close its current screen), and it usually stores the place it leaves
// while the move runs. The store keeps at most MaxRecords places (no limit while it is -1); a place
// added while a move or a list selection runs is trimmed only after the bar's events, and also when
// the host cancels, so the store never ends up holding more than its limit.
#pragma once

#include "barhistorylistener.h"
#include "clshistories.h"
#include "result.h"

#include <QWidget>

#include <vector>

class QComboBox;
class QLabel;
class QToolButton;

namespace qv::toolbar {

class BarHistory : public QWidget {
    Q_OBJECT
    // Look properties under their own names, which the screen style sets by name.
    Q_PROPERTY(QString FontName READ fontName WRITE setFontName)
    Q_PROPERTY(double FontSize READ fontSize WRITE setFontSize)
    Q_PROPERTY(QString ListFontName READ listFontName WRITE setListFontName)
    Q_PROPERTY(double ListFontSize READ listFontSize WRITE setListFontSize)
public:
    explicit BarHistory(QWidget* parent = nullptr);

    // The number of places a host keeps for a user's option: the option when it is above 0, else 5.
    [[nodiscard]] static int placesLimit(int maxHistoricalRecords) { return maxHistoricalRecords > 0 ? maxHistoricalRecords : 5; }

    void movePrev();
    void moveNext();
    // Whether "MovePrev" or "MoveNext" is enabled; another name fails with ItemNotFound.
    [[nodiscard]] qv::Result<bool> getStatus(const QString& buttonName) const;
    // Stores a place; label is the text the list shows for it.
    void add(const QString& label, const HistoryPlace& place);
    // Forgets every place; no event.
    void clear();

    [[nodiscard]] int maxRecords() const { return m_maxRecords; }
    // Below 0 changes nothing; below the count drops the oldest places.
    void setMaxRecords(int value);

    // The control's own background colour (0x00BBGGRR or a system colour number).
    [[nodiscard]] quint32 backColor() const { return m_backColor; }
    void setBackColor(quint32 color);
    [[nodiscard]] QString fontName() const;
    void setFontName(const QString& name);
    [[nodiscard]] double fontSize() const;
    void setFontSize(double points);
    [[nodiscard]] QString listFontName() const;
    void setListFontName(const QString& name);
    [[nodiscard]] double listFontSize() const;
    void setListFontSize(double points);

    // The user picks list item position (1-based, newest first), as from the drop-down.
    void pickListItem(int position);

    [[nodiscard]] int currentPosition() const { return m_currentPosition; }
    [[nodiscard]] int count() const { return m_store.count(); }
    [[nodiscard]] ClsHistories& store() { return m_store; }
    [[nodiscard]] QComboBox* list() const { return m_list; }
    [[nodiscard]] QToolButton* backButton() const { return m_back; }
    [[nodiscard]] QToolButton* forwardButton() const { return m_forward; }

    void addListener(BarHistoryListener* listener);
    void removeListener(BarHistoryListener* listener);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void moveStep(bool isPrev);
    void applyButtonStates();
    void removeOldest();
    void trimPending(bool duringMove);
    [[nodiscard]] HistoryPlace placeAt(int position);
    template<class F> void raise(F&& call);

    ClsHistories m_store;
    std::vector<BarHistoryListener*> m_listeners;
    int m_currentPosition = 0;
    int m_maxRecords = -1;
    quint32 m_backColor = 0x8000000F;
    bool m_moving = false;
    bool m_busy = false;
    bool m_trimPending = false;
    QLabel* m_label = nullptr;
    QComboBox* m_list = nullptr;
    QWidget* m_box = nullptr;
    QToolButton* m_back = nullptr;
    QToolButton* m_forward = nullptr;
};

} // namespace qv::toolbar
