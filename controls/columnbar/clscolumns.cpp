// Selection rules and event order of the column bar model. Events go to a snapshot of the listener
// list, so a listener may unsubscribe (or subscribe another) from inside an event.
#include "clscolumns.h"

#include "columnbartexts.h"
#include "messageboxport.h"

#include <algorithm>

namespace qv::columnbar {

ClsColumns::~ClsColumns()
{
    // Controls bound to the model must not keep a dangling pointer when the host drops it first.
    const std::vector<ClsColumnsListener*> listeners = m_listeners;
    // Emptied before the calls, so a listener that removes itself in columnsDestroyed changes
    // neither the copy being walked nor its iterators.
    m_listeners.clear();
    for (ClsColumnsListener* listener : listeners)
        listener->columnsDestroyed();
    // The groups go last and are still readable while the listeners are being told.
    clear();
}

// Calls each listener of the snapshot that is still registered when its turn comes. One added
// during the round is not in the snapshot and first hears the next event.
template<class F>
void ClsColumns::raise(F&& call)
{
    const std::vector<ClsColumnsListener*> snapshot = m_listeners;
    for (ClsColumnsListener* listener : snapshot) {
        // A listener removed by an earlier one in this round no longer hears the event.
        if (std::find(m_listeners.begin(), m_listeners.end(), listener) != m_listeners.end())
            call(*listener);
    }
}

void ClsColumns::addListener(ClsColumnsListener* listener)
{
    // Null and repeated registrations are ignored, so a listener hears each event once.
    if (listener && std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end())
        m_listeners.push_back(listener);
}

void ClsColumns::removeListener(ClsColumnsListener* listener)
{
    m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), listener), m_listeners.end());
}

qv::Result<ClsColumnTitle*> ClsColumns::add(const QString& titleName, const QString& displayName, bool visible,
                                            const QString& defaultListName)
{
    // Only names that are not empty must be unique, ignoring case. Several unnamed groups can
    // exist, and they are reached by position.
    if (!titleName.isEmpty() && item(titleName))
        return qv::ErrorInfo::make(kDuplicateKey, QStringLiteral("This key is already associated with an element of this collection"));
    auto group = std::make_unique<ClsColumnTitle>();
    group->titleName = titleName;
    group->displayName = displayName;
    group->visible = visible;
    group->defaultListName = defaultListName;
    group->clsParent = this;
    m_titles.push_back(std::move(group));
    // The model owns the group. The pointer survives later additions, because the vector moves the
    // owning pointers and not the groups, and it ends when the group is removed or the model is
    // cleared.
    return m_titles.back().get();
}

ClsColumnTitle* ClsColumns::item(int position) const
{
    // Position 1 is the first element. Position 0 gives nullptr, which select relies on when it
    // has found no group.
    if (position < 1 || position > count())
        return nullptr;
    return m_titles[static_cast<size_t>(position - 1)].get();
}

ClsColumnTitle* ClsColumns::item(const QString& key) const
{
    if (key.isEmpty())
        return nullptr;
    for (const auto& group : m_titles) {
        if (!group->titleName.isEmpty() && group->titleName.compare(key, Qt::CaseInsensitive) == 0)
            return group.get();
    }
    return nullptr;
}

qv::Status ClsColumns::remove(int position)
{
    if (position < 1 || position > count())
        return qv::ErrorInfo::make(qv::err::SubscriptOutOfRange);
    // Later groups move down one position, while the selection positions stay as they are.
    m_titles.erase(m_titles.begin() + (position - 1));
    return {};
}

qv::Status ClsColumns::remove(const QString& key)
{
    // Finds the first name that matches without case and passes its 1-based position on. An empty
    // key matches nothing and ends in SubscriptOutOfRange.
    for (size_t i = 0; i < m_titles.size(); ++i) {
        if (!key.isEmpty() && m_titles[i]->titleName.compare(key, Qt::CaseInsensitive) == 0)
            return remove(static_cast<int>(i) + 1);
    }
    return qv::ErrorInfo::make(qv::err::SubscriptOutOfRange);
}

void ClsColumns::clear()
{
    while (!m_titles.empty()) {
        m_titles.front()->clsParent = nullptr;
        m_titles.erase(m_titles.begin());
    }
}

// Rebuilds each group in display order: A, B and A1 with parent A become A, A1, B. Only one level
// is followed, so an item whose parent is itself a sub item is dropped with the orphans.
bool ClsColumns::initColumnBar()
{
    for (const auto& group : m_titles) {
        struct Copy {
            QString listName, displayName, parentName;
            bool visible, defaultVisible;
        };
        // The whole new order is gathered as values before the group is cleared, since the items
        // are then added again from these copies.
        std::vector<Copy> scratch;
        const auto keep = [&scratch](const ClsColumnList& entry) {
            scratch.push_back({entry.listName, entry.displayName, entry.parentName, entry.visible, entry.defaultVisible});
        };
        for (const auto& entry : group->items()) {
            if (!entry->parentName.isEmpty())
                continue; // sub items travel with their parent; orphans are dropped
            keep(*entry);
            if (isParentItem(group->titleName, entry->listName)) {
                for (const auto& sub : group->items()) {
                    if (sub->parentName == entry->listName)
                        keep(*sub);
                }
            }
        }
        group->clear();
        for (const Copy& c : scratch)
            (void)group->add(c.listName, c.displayName, c.visible, c.parentName, c.defaultVisible);
    }
    // Raised once, after all groups are in their final order.
    if (!m_titles.empty())
        raise([](ClsColumnsListener& l) { l.columnBarInit(); });
    return false;
}

bool ClsColumns::selectColumnbar(const QString& titleName, const QString& listName, bool isEvent)
{
    return select(Origin::Select, titleName, listName, isEvent);
}

// Passes no forced event, so a click on the item already selected raises no mouseClick.
bool ClsColumns::clickColumnbar(const QString& titleName, const QString& listName)
{
    return select(Origin::Click, titleName, listName, false);
}

// Finds the positions, asks the listeners, moves the selection and then reports it.
// m_currentListIndex follows any item, while m_currentPosListIndex keeps the last item without sub
// items. With items A, A1, A2 and A1 selected, choosing A gives list 1 and leaf 2; choosing A2
// then gives 3 and 3.
bool ClsColumns::select(Origin origin, const QString& titleName, const QString& listName, bool isEvent)
{
    // Names must match exactly here, unlike in item(). A name that is not found leaves 0, which is
    // no error but clears that part of the selection.
    int newTitle = 0;
    for (int i = 1; i <= count() && newTitle == 0; ++i) {
        if (item(i)->titleName == titleName)
            newTitle = i;
    }
    int newList = 0;
    if (ClsColumnTitle* group = item(newTitle)) {
        for (int i = 1; i <= group->count() && newList == 0; ++i) {
            if (group->item(i)->listName == listName)
                newList = i;
        }
    }

    // Listeners are asked when the group or the leaf item would change. Choosing a parent item
    // within the current group skips the question, as the leaf stays.
    if (getTitleName() != titleName || (getPosListName() != listName && !isParentItem(titleName, listName))) {
        bool cancel = false;
        if (origin == Origin::Click)
            raise([&](ClsColumnsListener& l) { l.mouseClickBefore(titleName, listName, cancel); });
        else
            raise([&](ClsColumnsListener& l) { l.selectChangeBefore(titleName, listName, cancel); });
        // Tested after the whole round, so a refusal does not keep the other listeners from being
        // asked. No position has changed yet, and the selection stays as it was.
        if (cancel)
            return false;
    }

    // Taken before the positions move, because the getters work the names out from the current
    // positions.
    const QString oldTitle = getTitleName();
    const QString oldLeaf = getPosListName();
    // Both list positions are set after titleChange, so names read inside that event combine the
    // new group with the old positions.
    if (newTitle != m_currentTitleIndex) {
        m_currentTitleIndex = newTitle;
        raise([](ClsColumnsListener& l) { l.titleChange(); });
    }
    m_currentListIndex = newList;
    // No item clears the leaf, a leaf item replaces it, and a parent item leaves it alone.
    if (newList == 0)
        m_currentPosListIndex = 0;
    else if (!isParentItem(getTitleName(), getListName()))
        m_currentPosListIndex = newList;
    // Raised for every selection that was not refused, even when nothing changed.
    raise([](ClsColumnsListener& l) { l.listChange(); });

    if (m_currentTitleIndex != 0 && m_currentPosListIndex != 0) {
        // Local copies, so every listener in the round gets the same names even if one of them
        // changes the selection.
        const QString nowTitle = getTitleName();
        const QString nowLeaf = getPosListName();
        // Compares names and not positions. A click reports only a real change; a selection from
        // code also reports when isEvent asks for it.
        const bool changed = nowTitle != oldTitle || nowLeaf != oldLeaf;
        if (origin == Origin::Click && changed)
            raise([&](ClsColumnsListener& l) { l.mouseClick(nowTitle, nowLeaf); });
        else if (origin == Origin::Select && (changed || isEvent))
            raise([&](ClsColumnsListener& l) { l.selectChangeAfter(nowTitle, nowLeaf); });
    }
    return false;
}

// A negative listIndex asks for the name of the group itself. Otherwise both positions must exist,
// or the answer is SubscriptOutOfRange.
qv::Result<QString> ClsColumns::positionName(int titleIndex, int listIndex) const
{
    ClsColumnTitle* group = item(titleIndex);
    if (!group)
        return qv::ErrorInfo::make(qv::err::SubscriptOutOfRange);
    if (listIndex < 0)
        return group->titleName;
    ClsColumnList* entry = group->item(listIndex);
    if (!entry)
        return qv::ErrorInfo::make(qv::err::SubscriptOutOfRange);
    return entry->listName;
}

QString ClsColumns::reportedName(const char* operation, int listIndex) const
{
    // Position 0 means that nothing is selected, which gives an empty name without a message. With
    // group position 5 and only three groups left, the lookup below fails and is reported under
    // the operation's name.
    if (m_currentTitleIndex == 0 || listIndex == 0)
        return {};
    const qv::Result<QString> name = positionName(m_currentTitleIndex, listIndex);
    if (name.ok())
        return name.value();
    // A position left over from a refill or from another group: say so, answer no name.
    showColumnBarError(QString::fromLatin1(operation), name.error());
    return {};
}

QString ClsColumns::getTitleName() const
{
    // The -1 selects the group's own name and also passes the test for list position 0.
    return reportedName("GetTitleName", -1);
}

QString ClsColumns::getListName() const
{
    return reportedName("GetListName", m_currentListIndex);
}

QString ClsColumns::getPosListName() const
{
    // Can differ from getListName: after a parent item is chosen, this still names the leaf item
    // selected before it.
    return reportedName("GetPosListName", m_currentPosListIndex);
}

QString ClsColumns::getDisplayTitleName(const QString& titleName) const
{
    for (const auto& group : m_titles) {
        if (group->titleName == titleName)
            return group->displayName;
    }
    return {};
}

QString ClsColumns::getDisplayListName(const QString& titleName, const QString& listName) const
{
    for (const auto& group : m_titles) {
        if (group->titleName != titleName)
            continue;
        for (const auto& entry : group->items()) {
            if (entry->listName == listName)
                return entry->displayName;
        }
        // The search ends at the first group with this name, even when the item is not in it.
        return {};
    }
    return {};
}

bool ClsColumns::isParentItem(const QString& titleName, const QString& listName) const
{
    const ClsColumnTitle* group = item(titleName);
    const ClsColumnList* parent = group ? group->item(listName) : nullptr;
    if (!parent)
        return false;
    // Sub items are matched exactly against the stored name of the item found, not against the
    // spelling the caller passed.
    return std::any_of(group->items().begin(), group->items().end(),
                       [parent](const auto& entry) { return entry->parentName == parent->listName; });
}

} // namespace qv::columnbar
