// Equality is the value layer's comparison, so the rules match every other place that compares
// cell values.
#include "clsgridmultimodepictures.h"

#include "gridtexts.h"

namespace qv::grid {

// Keeps the pictures in one keyed list and finds them either by key or by cell value. Add, Item
// and Remove turn the list's error into a box, so a caller tests the pointer and gets no status.
// GetPicture ignores the keys and walks the items in list order.
std::shared_ptr<ClsGridTitle> ClsGridMultiModePicture::GridTitle()
{
    // The title made here is kept, so later calls return the same object and changes made through
    // it last.
    if (!m_gridTitle)
        m_gridTitle = std::make_shared<ClsGridTitle>();
    return m_gridTitle;
}

std::shared_ptr<ClsGridMultiModePicture> ClsGridMultiModePictures::Add(const QString& Name, const QPixmap& Picture,
                                                                       const qv::Variant& Value)
{
    auto item = std::make_shared<ClsGridMultiModePicture>();
    item->Picture = Picture;
    item->Value = Value;
    item->Name = Name;
    const qv::Status added = m_pictures.append(Name, item);
    if (!added.ok()) {
        showModuleError(QStringLiteral("Add"), added.error());
        return nullptr;
    }
    return item;
}

std::shared_ptr<ClsGridMultiModePicture> ClsGridMultiModePictures::Item(const qv::Variant& vntIndexKey) const
{
    auto item = m_pictures.item(vntIndexKey);
    if (!item.ok()) {
        showModuleError(QStringLiteral("Item"), item.error());
        return nullptr;
    }
    return item.value();
}

void ClsGridMultiModePictures::Remove(const qv::Variant& vntIndexKey)
{
    const qv::Status removed = m_pictures.remove(vntIndexKey);
    if (!removed.ok())
        showModuleError(QStringLiteral("Remove"), removed.error());
}

bool ClsGridMultiModePictures::Clear()
{
    while (m_pictures.count() > 0)
        m_pictures.removeFirst();
    return false;
}

QPixmap ClsGridMultiModePictures::GetPicture(const qv::Variant& Value) const
{
    if (Value.isMissing())
        return {};
    for (const auto& item : m_pictures.items()) {
        // The first match wins: of two items with Value 3, the earlier one is drawn, and the later
        // one is reached only by name or position.
        if (qv::compare(item->Value, Value) == qv::CompareResult::Equal)
            return item->Picture;
    }
    return {};
}

} // namespace qv::grid
