// One group of the column bar: its name (the key within the model), tab caption, visibility, default
// item and its ordered items. Items are keyed by name without regard to case; an item with an empty
// name is kept without a key. The group owns its items; its model pointer does not own the model.
#pragma once

#include "clscolumnlist.h"
#include "result.h"

#include <QString>

#include <memory>
#include <vector>

namespace qv::columnbar {

class ClsColumns;

class ClsColumnTitle {
public:
    ClsColumnTitle() = default;
    ~ClsColumnTitle();
    ClsColumnTitle(const ClsColumnTitle&) = delete;
    ClsColumnTitle& operator=(const ClsColumnTitle&) = delete;

    QString titleName;
    QString displayName;
    bool visible = true;
    // The item selected when the group's tab is clicked; empty when none.
    QString defaultListName;
    // The model that holds the group (not owned).
    ClsColumns* clsParent = nullptr;

    // Appends an item with this group as parent. A name already used (any case) fails with the
    // duplicate-key error (kDuplicateKey) and appends nothing.
    [[nodiscard]] qv::Result<ClsColumnList*> add(const QString& listName, const QString& displayName = {},
                                                 bool visible = true, const QString& parentName = {},
                                                 bool defaultVisible = true);
    // The item at a 1-based position or with a name (any case); nullptr when there is none.
    [[nodiscard]] ClsColumnList* item(int position) const;
    [[nodiscard]] ClsColumnList* item(const QString& key) const;
    [[nodiscard]] int count() const { return static_cast<int>(m_items.size()); }
    // Removes the item at a position or with a name; SubscriptOutOfRange when there is none.
    [[nodiscard]] qv::Status remove(int position);
    [[nodiscard]] qv::Status remove(const QString& key);
    // Removes every item, from the front.
    void clear();
    [[nodiscard]] const std::vector<std::unique_ptr<ClsColumnList>>& items() const { return m_items; }

private:
    std::vector<std::unique_ptr<ClsColumnList>> m_items;
};

// Error number of a key that a collection already holds.
inline constexpr quint32 kDuplicateKey = 457;

} // namespace qv::columnbar
