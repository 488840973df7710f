// The column bar model: the ordered groups with their ordered items, the current selection and the
// selection events. One instance is shared by the group tabs, the item list and the host window;
// the controls draw from it and redraw on its events, the host opens a screen on a selection and may
// refuse one. Selection keeps positions, not names, so names are re-read on every question.
#pragma once

#include "clscolumnslistener.h"
#include "clscolumntitle.h"
#include "columnbartypes.h"
#include "result.h"

#include <QString>

#include <memory>
#include <vector>

struct sqlite3;

namespace qv::columnbar {

class ClsColumns {
public:
    ClsColumns() = default;
    ~ClsColumns();
    ClsColumns(const ClsColumns&) = delete;
    ClsColumns& operator=(const ClsColumns&) = delete;

    // Appends a group (defaultListName only when given and not empty); a name already used fails with
    // kDuplicateKey and appends nothing.
    [[nodiscard]] qv::Result<ClsColumnTitle*> add(const QString& titleName, const QString& displayName = {},
                                                  bool visible = true, const QString& defaultListName = {});
    // The group at a 1-based position or with a name (any case). Position 0 and the empty name give
    // nullptr, and so does a position or name that is not there.
    [[nodiscard]] ClsColumnTitle* item(int position) const;
    [[nodiscard]] ClsColumnTitle* item(const QString& key) const;
    [[nodiscard]] int count() const { return static_cast<int>(m_titles.size()); }
    // SubscriptOutOfRange when the group is not there.
    [[nodiscard]] qv::Status remove(int position);
    [[nodiscard]] qv::Status remove(const QString& key);
    [[nodiscard]] const std::vector<std::unique_ptr<ClsColumnTitle>>& titles() const { return m_titles; }

    // Moves each parent item's sub items right behind it (dropping orphans) and raises ColumnBarInit
    // when there is a group. Answers false.
    bool initColumnBar();
    // Selects a group and item by exact names. False when done (also when cancelled), true after a
    // failure, which is shown in a box titled "SelectColumnbar".
    bool selectColumnbar(const QString& titleName, const QString& listName, bool isEvent = false);
    // The same for a click in one of the controls: MouseClickBefore / MouseClick events.
    bool clickColumnbar(const QString& titleName, const QString& listName);

    [[nodiscard]] QString getTitleName() const;
    [[nodiscard]] QString getDisplayTitleName(const QString& titleName) const;
    [[nodiscard]] QString getDisplayListName(const QString& titleName, const QString& listName) const;
    [[nodiscard]] QString getListName() const;
    [[nodiscard]] QString getPosListName() const;
    [[nodiscard]] bool isParentItem(const QString& titleName, const QString& listName) const;
    // Removes every group, from the front; the selection positions and listeners stay, no event.
    void clear();

    // Replaces the groups with those of the local tables BarTitle and ViewBarList of the database file
    // (or of an open connection, which stays open). False when read, true after a failure, shown in a
    // box titled "ReadBarInformation"; groups read before the failure stay.
    bool readBarInformation(const QString& databasePath);
    bool readBarInformation(sqlite3* connection);

    [[nodiscard]] int currentTitleIndex() const { return m_currentTitleIndex; }
    [[nodiscard]] int currentListIndex() const { return m_currentListIndex; }
    [[nodiscard]] int currentPosListIndex() const { return m_currentPosListIndex; }

    // Listeners are not owned; a listener removes itself before it goes.
    void addListener(ClsColumnsListener* listener);
    void removeListener(ClsColumnsListener* listener);

private:
    enum class Origin { Select, Click };
    bool select(Origin origin, const QString& titleName, const QString& listName, bool isEvent);
    [[nodiscard]] qv::Result<QString> positionName(int titleIndex, int listIndex) const;
    [[nodiscard]] QString reportedName(const char* operation, int listIndex) const;
    template<class F> void raise(F&& call);

    std::vector<std::unique_ptr<ClsColumnTitle>> m_titles;
    std::vector<ClsColumnsListener*> m_listeners;
    int m_currentTitleIndex = 0;
    int m_currentListIndex = 0;
    int m_currentPosListIndex = 0;
};

} // namespace qv::columnbar
