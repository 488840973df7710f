// The statement pieces of the own company's saves, from a row's values: the SET list of the
// company's account row and the two lists of an address. Texts are quoted with their quotes doubled,
// so no typed value can change the statement.
#pragma once

#include "variant.h"

#include <QString>

#include <functional>

namespace qv::manager::company {

// The own-company rights the screens ask: PermissionOn(ertEnum_SelfCompany, arPP_Public, op) = psEnabled.
inline constexpr qint32 ertEnum_SelfCompany = 17;
inline constexpr qint32 arPP_Public = 16;
inline constexpr qint32 opNew = 2;
inline constexpr qint32 opUpdate = 4;
inline constexpr qint32 opDelete = 8;
inline constexpr qint32 psEnabled = 3;

// A row's value by column name.
using RowValue = std::function<Variant(const QString&)>;

// The nine written columns of TBLACCOUNT in their order: "F_ACCSNAME='..', F_ACCNAME=NULL, ..". A
// column without a value (Empty or Null) is "=NULL"; an empty text is two quotes.
[[nodiscard]] QString companySetList(const RowValue& value);

// The seven texts of an address in their order.
[[nodiscard]] const QStringList& addressTextColumns();

struct AddressLists {
    QString updateList; // "F_ADDRCOUNTRY = 'x', F_ADDRPROVINCE = NULL, .., " (ends in ", ")
    QString insertList; // "'x', NULL, .., " (ends in ", ")
    bool allMissing = true; // none of the seven holds a text
};

// An address's texts; one that is Empty, Null or an empty text is NULL.
[[nodiscard]] AddressLists addressLists(const RowValue& value);

// Whether a flag value is set: 1 or true (a text reading as a number counts as that number).
[[nodiscard]] bool flagIsSet(const Variant& flag);

} // namespace qv::manager::company
