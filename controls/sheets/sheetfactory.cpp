/*
 * Turns an identifier such as "ZKPSheets.Account" into a widget: the prefix is checked and cut
 * off, and the rest picks a sheet class of its own or, when the layout catalogue lists it, a
 * RecordSheet built from that layout.
 */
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
    QWidget* sheet = nullptr;
    if (kind == QLatin1String("Currency")) {
        sheet = new CurrencySheet(parent);
    } else if (kind == QLatin1String("Appointment")) {
        sheet = new AppointmentSheet(parent);
    } else if (SheetLayout::kindNames().contains(kind)) {
        auto* record = new RecordSheet(parent);
        record->applyLayout(SheetLayout::forKind(kind));
        record->setObjectName(kind);
        sheet = record;
    }
    // An unlisted kind, such as "account" in lower case, leaves sheet null, and the caller gets
    // nullptr.
    if (sheet)
        sheet->setProperty(kSheetKindProperty, kind);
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
