// The frame, the fill, the preselection, the keys and the closing are the text list's in the
// system manager build; only the lines kept, the write and the missing top line are this list's.
#include "frmpoplisttextgray.h"

#include "clsfields.h"
#include "clsrecordset.h"
#include "popupconvert.h"

namespace qv::manager {

using datasource::Enum_EditStatus;

FrmPopListTextGray::FrmPopListTextGray(QWidget* parent)
    : popups::PopupList(Kind::Text, popups::PopupBuild::SystemManager, parent)
{
    setObjectName(QStringLiteral("FrmPopListTextGray"));
    delete findChild<QWidget*>(QStringLiteral("Lin_Top"), Qt::FindDirectChildrenOnly);
}

bool FrmPopListTextGray::listsValue(const Variant& value) const
{
    if (value.isMissing())
        return false;
    const Result<QString> text = value.toString();
    return !text.ok() || !text.value().isEmpty();
}

bool FrmPopListTextGray::writeText(const QString& s)
{
    return WriteBack(s) == 0;
}

qint16 FrmPopListTextGray::WriteBack(const QString& s)
{
    datasource::ClsFields* field = m_DataSource ? m_DataSource->Item(m_FieldName) : nullptr;
    if (!field)
        return -1;
    const Variant value =
        popups::fieldValueOfText(s, field->FieldType, field->NumType, false, popups::PercentRule::AlwaysRatio);
    if (value.isEmpty())
        return -1;
    if (field->SetValue(value))
        return -1;
    const Enum_EditStatus status = m_DataSource->EditStatus();
    if (status == Enum_EditStatus::E_Default || status == Enum_EditStatus::E_Nothing)
        m_DataSource->setEditStatus(Enum_EditStatus::E_Modify);
    return 0;
}

} // namespace qv::manager
