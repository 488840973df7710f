// The tree is read through a read-only connection of its own. The display column is the language
// word followed by "Name"; only the two words the tables know may become part of a column name, and
// the main item's number reaches SQLite as a bound parameter.
#include "clsitem.h"

#include "appearancetexts.h"
#include "db/connection.h"
#include "language.h"
#include "recordset.h"

namespace qv::appearance {

namespace {

// Reads one cell as text from the row the recordset stands on. When the column cannot be read, its
// name is added to the error's description, so the box shown by ReadItemsInfor tells which column
// failed.
qv::Result<QString> textOf(const qv::Recordset& rows, const QString& column)
{
    const qv::Result<qv::Variant> cell = rows.valueOrError(column);
    if (!cell.ok())
        return qv::ErrorInfo::make(cell.error().number, cell.error().description + QStringLiteral(" (%1)").arg(column));
    return cell.value().toString();
}

QString displayColumn()
{
    // The word becomes part of a column name ("English" gives "EnglishName"), so any text other
    // than the two known words is replaced by the word for the current language.
    QString word = languageWord();
    if (word != QLatin1String("English") && word != QLatin1String("Chinese"))
        word = qv::text::languageWord(qv::text::currentLanguage());
    return word + QStringLiteral("Name");
}

// Works in two passes: all main items first, then the items of each, because an item row refers to
// its main item by position in the finished tree. The first error ends the read.
qv::Status readInto(ClsItem& tree, const QString& path)
{
    qv::db::Connection::Options options;
    options.path = path;
    options.readOnly = true;
    options.systemViews = false;
    options.writeAheadLog = false;
    auto db = qv::db::Connection::open(options);
    if (!db.ok())
        return db.error();
    const QString display = displayColumn();

    qv::Result<qv::Recordset> mainRows = db.value()->query(QStringLiteral("select * from ScreenMainItems"));
    if (!mainRows.ok())
        return mainRows.error();
    qv::Recordset rows = mainRows.value();
    for (int row = 0; row < rows.recordCount(); ++row) {
        (void)rows.setAbsolutePosition(row + 1);
        const qv::Result<QString> caption = textOf(rows, display);
        if (!caption.ok())
            return caption.error();
        const qv::Result<QString> name = textOf(rows, QStringLiteral("Name"));
        if (!name.ok())
            return name.error();
        // A name already in the tree is skipped; later rows keep their own positions' items.
        (void)tree.Add(caption.value(), name.value());
    }

    const qint32 count = tree.Count();
    for (qint32 position = 1; position <= count; ++position) {
        // MainItemID is matched against the main item's position in the tree, counted from 1: the
        // third main item receives the rows whose MainItemID is 3. The order and number of main
        // items therefore decide which items they get.
        qv::Result<qv::Recordset> itemRows = db.value()->query(
            QStringLiteral("select * from ScreenItems where MainItemID = ?1"), {qv::Variant::fromLong(position)});
        if (!itemRows.ok())
            return itemRows.error();
        // The position lies between 1 and the count just taken, so the lookup finds an entry and
        // value() is taken without a check.
        const ClsItem::Entry main = tree.Item(qv::Variant::fromLong(position)).value();
        qv::Recordset items = itemRows.value();
        for (int row = 0; row < items.recordCount(); ++row) {
            (void)items.setAbsolutePosition(row + 1);
            const qv::Result<QString> caption = textOf(items, display);
            if (!caption.ok())
                return caption.error();
            const qv::Result<QString> name = textOf(items, QStringLiteral("PropertyName"));
            if (!name.ok())
                return name.error();
            // Unlike a repeated main item, which is skipped, a name repeated within one main item
            // ends the whole read with the collection's error.
            const auto added = main->Add(caption.value(), name.value());
            if (!added.ok())
                return added.error();
        }
    }
    return {};
}

} // namespace

qv::Result<ClsMainItems::Entry> ClsMainItems::Add(const QString& DisplayName, const QString& Name)
{
    // The collection and the caller share this one entry, so a later change through the returned
    // pointer shows in the tree as well.
    auto entry = std::make_shared<ClsItems>(ClsItems{DisplayName, Name});
    const qv::Status added = m_items.append(Name, entry);
    if (!added.ok())
        return added.error();
    return entry;
}

ClsItem::Entry ClsItem::Add(const QString& DisplayName, const QString& Name)
{
    auto entry = std::make_shared<ClsMainItems>();
    entry->Name = Name;
    entry->DisplayName = DisplayName;
    if (!m_mainItems.append(Name, entry).ok())
        return nullptr;
    return entry;
}

bool ClsItem::ReadItemsInfor(const QString& CnnString)
{
    const qv::Status read = readInto(*this, CnnString);
    // The answer is inverted against the usual sense: false means the tree was read, true means it
    // failed and the user has been told.
    if (read.ok())
        return false;
    showAppearanceError(QStringLiteral("ReadItemsInfor"), read.error());
    return true;
}

void ClsItem::SelectMainItem(const QString& Name)
{
    if (Name.isEmpty())
        return;
    // Stored before the event goes out, so a handler that calls GetMainItem already gets the new
    // name.
    m_selectedMainItem = Name;
    raise([&Name](ClsItemListener& l) { l.SelectMainItem(Name); });
}

void ClsItem::SelectItem(const QString& Name)
{
    // An item counts only within a main item, so SelectMainItem has to come first; until then the
    // call is dropped without an event.
    if (m_selectedMainItem.isEmpty() || Name.isEmpty())
        return;
    m_selectedItem = Name;
    raise([&Name](ClsItemListener& l) { l.SelectItem(Name); });
}

void ClsItem::ChangeItemValue(const QString& ItemName, const qv::Variant& ItemValue)
{
    if (ItemName.isEmpty())
        return;
    // Converted once, ahead of the event, so all listeners receive the same text whatever type the
    // value has.
    const QString text = ItemValue.displayText();
    raise([&ItemName, &text](ClsItemListener& l) { l.ChangeItemValue(ItemName, text); });
}

void ClsItem::InitItem()
{
    raise([](ClsItemListener& l) { l.InitItems(); });
}

void ClsItem::Refresh()
{
    raise([](ClsItemListener& l) { l.Refresh(); });
}

void ClsItem::ChangeItemName(const QString& MainItemName, const QString& ItemName)
{
    raise([&MainItemName, &ItemName](ClsItemListener& l) { l.ChangeItemName(MainItemName, ItemName); });
}

void ClsItem::attach(ClsItemListener* listener)
{
    // A second entry for the same listener would deliver each event to it twice.
    if (listener && !m_listeners.contains(listener))
        m_listeners.append(listener);
}

void ClsItem::detach(ClsItemListener* listener)
{
    // The list holds plain pointers and owns none of them, so a listener has to be detached before
    // it is destroyed. Detaching one that is not in the list changes nothing.
    m_listeners.removeAll(listener);
}

void ClsItem::raise(const std::function<void(ClsItemListener&)>& event)
{
    // A handler may attach or detach; the ones present when the event started hear it unless detached.
    const QList<ClsItemListener*> listeners = m_listeners;
    // Walks the copy while checking the live list. With A, B and C attached, if A's handler
    // detaches B and attaches D, C still hears this event, B is passed over, and D hears only
    // events started later.
    for (ClsItemListener* listener : listeners) {
        if (m_listeners.contains(listener))
            event(*listener);
    }
}

} // namespace qv::appearance
