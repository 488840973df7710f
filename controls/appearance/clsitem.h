// ClsItem: the appearance item tree (main items and their items, read once from the local tables
// ScreenMainItems and ScreenItems) and the hub through which the scheme editor and the preview speak:
// each call stores the selection where it has one and raises the matching event to every attached
// listener, in attach order. The tree never changes a scheme and never touches the screen.
#pragma once

#include "appearancecollection.h"
#include "clsitemlistener.h"
#include "clsmainitems.h"

#include <QList>

#include <functional>
#include <memory>

namespace qv::appearance {

class ClsItem {
public:
    using Entry = std::shared_ptr<ClsMainItems>;

    // A new main item keyed by Name; none (and no error) when the name is taken.
    Entry Add(const QString& DisplayName, const QString& Name);
    [[nodiscard]] qv::Result<Entry> Item(const qv::Variant& vntIndexKey) const { return m_mainItems.item(vntIndexKey); }
    [[nodiscard]] qint32 Count() const { return m_mainItems.count(); }
    [[nodiscard]] qv::Status Remove(const qv::Variant& vntIndexKey) { return m_mainItems.remove(vntIndexKey); }
    [[nodiscard]] QList<Entry> NewEnum() const { return m_mainItems.items(); }

    // Fills the tree from the local database file CnnString: main items in the table's order, then
    // the items of each by its position. False on success; after a failure a box titled
    // "ReadItemsInfor" shows the error, what was read stays, and the answer is true.
    [[nodiscard]] bool ReadItemsInfor(const QString& CnnString);

    [[nodiscard]] QString GetMainItem() const { return m_selectedMainItem; }
    [[nodiscard]] QString GetItem() const { return m_selectedItem; }

    // Stores the name and raises SelectMainItem; an empty name does nothing.
    void SelectMainItem(const QString& Name);
    // Stores the name and raises SelectItem once a main item is selected; an empty name does nothing.
    void SelectItem(const QString& Name);
    // Raises ChangeItemValue with the value as text ("255", "8.25", "True", a font name); nothing for
    // an empty item name. Stores nothing.
    void ChangeItemValue(const QString& ItemName, const qv::Variant& ItemValue);
    void InitItem();
    void Refresh();
    // Raises ChangeItemName whatever the names are.
    void ChangeItemName(const QString& MainItemName, const QString& ItemName);

    // Listeners hear the events from now on, after the ones attached before; attaching twice is once.
    void attach(ClsItemListener* listener);
    void detach(ClsItemListener* listener);

private:
    void raise(const std::function<void(ClsItemListener&)>& event);

    AppearanceCollection<ClsMainItems> m_mainItems;
    QString m_selectedMainItem;
    QString m_selectedItem;
    QList<ClsItemListener*> m_listeners;
};

} // namespace qv::appearance
