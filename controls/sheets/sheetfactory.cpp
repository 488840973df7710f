#include "sheetfactory.h"

#include "appointmentsheet.h"
#include "currencysheet.h"
#include "recordsheet.h"
#include "sheetlayout.h"

namespace qv::sheets {

namespace {
const QString kLibrary = QStringLiteral("ZKPSheets.");
} // namespace

QWidget* createSheet(const QString& progId, QWidget* parent)
{
    if (!progId.startsWith(kLibrary))
        return nullptr;
    const QString kind = progId.mid(kLibrary.size());
    if (kind == QLatin1String("Currency"))
        return new CurrencySheet(parent);
    if (kind == QLatin1String("Appointment"))
        return new AppointmentSheet(parent);
    if (!SheetLayout::kindNames().contains(kind))
        return nullptr;
    auto* sheet = new RecordSheet(parent);
    sheet->applyLayout(SheetLayout::forKind(kind));
    sheet->setObjectName(kind);
    return sheet;
}

QStringList sheetProgIds()
{
    QStringList ids;
    for (const QString& kind : SheetLayout::kindNames())
        ids.append(kLibrary + kind);
    ids.append(kLibrary + QStringLiteral("Currency"));
    ids.append(kLibrary + QStringLiteral("Appointment"));
    return ids;
}

} // namespace qv::sheets
