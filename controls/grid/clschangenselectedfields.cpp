// The pairs are few (one per field row of the dialog), so the plain keyed list serves.
#include "clschangenselectedfields.h"

#include "messageboxport.h"

namespace qv::grid {

qv::Result<std::shared_ptr<ClsChangenSelectedField>> ClsChangenSelectedFields::Item(const qv::Variant& vntIndexKey) const
{
    return m_fields.item(vntIndexKey);
}

std::shared_ptr<ClsChangenSelectedField> ClsChangenSelectedFields::Add(const QString& FieldName, const QString& Value)
{
    auto field = std::make_shared<ClsChangenSelectedField>();
    field->Value = Value;
    field->FieldName = FieldName;
    const qv::Status added = m_fields.append(FieldName, field);
    if (!added.ok()) {
        qv::ui::messageBoxPort()->critical(added.error().source, added.error().description);
        return nullptr;
    }
    return field;
}

void ClsChangenSelectedFields::Clear()
{
    while (m_fields.count() > 0)
        m_fields.removeFirst();
}

} // namespace qv::grid
