// Items of one group, kept in order with case-insensitive unique names.
#include "clscolumntitle.h"

namespace qv::columnbar {

ClsColumnTitle::~ClsColumnTitle()
{
    clear();
    clsParent = nullptr;
}

// The item goes to the end, so its position equals the new count. The returned pointer stays valid
// while further items are added, because the vector moves only the owning pointers; it ends with
// the item's removal or with clear().
qv::Result<ClsColumnList*> ClsColumnTitle::add(const QString& listName, const QString& displayName, bool visible,
                                               const QString& parentName, bool defaultVisible)
{
    // Only named items are keyed, so only they can collide.
    if (!listName.isEmpty() && item(listName))
        return qv::ErrorInfo::make(kDuplicateKey, QStringLiteral("This key is already associated with an element of this collection"));
    auto entry = std::make_unique<ClsColumnList>();
    entry->listName = listName;
    entry->displayName = displayName;
    entry->visible = visible;
    entry->parentName = parentName;
    entry->defaultVisible = defaultVisible;
    entry->clsParent = this;
    m_items.push_back(std::move(entry));
    return m_items.back().get();
}

ClsColumnList* ClsColumnTitle::item(int position) const
{
    if (position < 1 || position > count())
        return nullptr;
    return m_items[static_cast<size_t>(position - 1)].get();
}

ClsColumnList* ClsColumnTitle::item(const QString& key) const
{
    // An empty key finds nothing and the loop skips unnamed items, so those are reached by
    // position or through items().
    if (key.isEmpty())
        return nullptr;
    for (const auto& entry : m_items) {
        if (!entry->listName.isEmpty() && entry->listName.compare(key, Qt::CaseInsensitive) == 0)
            return entry.get();
    }
    return nullptr;
}

qv::Status ClsColumnTitle::remove(int position)
{
    if (position < 1 || position > count())
        return qv::ErrorInfo::make(qv::err::SubscriptOutOfRange);
    // Erasing destroys the item and moves the later ones down by one: after remove(2) the former
    // item 3 is item 2.
    m_items.erase(m_items.begin() + (position - 1));
    return {};
}

qv::Status ClsColumnTitle::remove(const QString& key)
{
    // The index counts from 0 while remove(int) counts from 1, so a match at i = 2 removes
    // position 3.
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (!key.isEmpty() && m_items[i]->listName.compare(key, Qt::CaseInsensitive) == 0)
            return remove(static_cast<int>(i) + 1);
    }
    return qv::ErrorInfo::make(qv::err::SubscriptOutOfRange);
}

void ClsColumnTitle::clear()
{
    while (!m_items.empty()) {
        // The link to the group is cut before the item is destroyed.
        m_items.front()->clsParent = nullptr;
        m_items.erase(m_items.begin());
    }
}

} // namespace qv::columnbar
