// Sheets made by their kind's identifier, the library's name and the kind's ("ZKPSheets.Account"):
// the seventeen entity kinds as record sheets built from their layouts, "ZKPSheets.Currency" and
// "ZKPSheets.Appointment". Identifiers are compared exactly.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace qv::sheets {

// The property every sheet made here carries its kind's name in ("UserInfo"), whatever name the
// host later gives it; hosts route commands by it.
inline constexpr char kSheetKindProperty[] = "sheetKind";

// A new sheet of the kind, owned by parent (or by the caller without one); nullptr for an
// identifier the library does not offer.
[[nodiscard]] QWidget* createSheet(const QString& progId, QWidget* parent = nullptr);

// Every identifier createSheet knows, the entity kinds first in catalogue order.
[[nodiscard]] QStringList sheetProgIds();

} // namespace qv::sheets
