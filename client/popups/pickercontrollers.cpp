#include "pickercontrollers.h"

#include <QHash>

namespace qv::popups {

namespace {
QHash<int, PickerController*>& controllers()
{
    static QHash<int, PickerController*> named;
    return named;
}
} // namespace

void setPickerController(PickerGroup group, PickerController* controller)
{
    if (controller)
        controllers().insert(int(group), controller);
    else
        controllers().remove(int(group));
}

PickerController* pickerController(PickerGroup group)
{
    return controllers().value(int(group), nullptr);
}

const QList<PickKind>& pickKinds()
{
    // The contact list and the category list of the last category type stay open after the
    // pop-up: the contact controller reopens its list at every opening anyway, and the category
    // picker keeps its rows and position for the next pop-up of that type.
    static const QList<PickKind> kinds = [] {
        QList<PickKind> k;
        k.append({1, PickerGroup::Opportunity, 4, QStringLiteral("F_OPPID"), QStringLiteral("PickOpportunity"), 1, true,
                  true, true});
        k.append({14, PickerGroup::Opportunity, 4, QStringLiteral("F_OPPID"), QStringLiteral("PickOpportunityEx"), 1,
                  true, true, true});
        k.append({2, PickerGroup::Account, 4, QStringLiteral("F_ACCID"), QStringLiteral("PickAccount"), 2, true, false,
                  true});
        k.append({3, PickerGroup::Contact, 4, QStringLiteral("F_CNTCTID"), QStringLiteral("PickContact"), 3, true, true,
                  false});
        k.append({7, PickerGroup::CategoryValue, std::nullopt, QStringLiteral("F_CVID"),
                  QStringLiteral("PickCategoryValues"), 0, false, false, true});
        const qint32 categoryKinds[] = {152, 256, 358, 558, 658, 758};
        for (qint32 i = 0; i < 6; ++i)
            k.append({categoryKinds[i], PickerGroup::Category, i + 1, QStringLiteral("F_CATID"),
                      QStringLiteral("PickCategory"), 0, false, false, categoryKinds[i] != 758});
        // A product's categories are of type 8.
        k.append({958, PickerGroup::Category, 8, QStringLiteral("F_CATID"), QStringLiteral("PickCategory"), 0, false,
                  false, true});
        return k;
    }();
    return kinds;
}

const PickKind* pickKind(qint32 kind)
{
    for (const PickKind& k : pickKinds())
        if (k.kind == kind)
            return &k;
    return nullptr;
}

} // namespace qv::popups
