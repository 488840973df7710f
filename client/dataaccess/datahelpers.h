// Small reads and a close-down that several business areas share: the primary sales method (the
// default of new opportunities), whether an expense item type is the hotel type and whether an
// expense item has hotel nights, and CloseOtherRecordsets, which closes the controllers' data
// sources when the user leaves a screen kind or the program ends, so that each screen reloads its
// rows when it opens again.
//
// Values placed into the SQL texts are formed by the literal helpers (a key as a quoted literal, a
// type index only when it is a whole number), so no argument can change what a read does.
#pragma once

#include "result.h"
#include "variant.h"

#include <QString>
#include <QStringList>

namespace qv::client {

class MdlDataCenter;

// Reads the first sales method marked primary. 0 with its index and name; -1 with both Null when
// the read is refused or there is none. Shows nothing.
[[nodiscard]] qint16 GetPrimarySalesMethod(MdlDataCenter& dataCenter, Variant& SalesMethodIndex,
                                           Variant& SalesMethodName);

// True when the expense item type (the decimal text of F_EPITYPEIDX) reports as hotel costs
// (report type 9). An empty text is False without a read; a refused read, a missing type or a
// text that is no whole number is reported through ShowDCenterError and gives False.
[[nodiscard]] bool GetIsExpenstHotel(MdlDataCenter& dataCenter, const QString& ExpenseItemTypeIndex);

// True when the expense item (F_EPIID) has at least one hotel night. A refused read is reported
// through ShowDCenterError and gives False.
[[nodiscard]] bool HaveExpenstHotels(MdlDataCenter& dataCenter, const QString& ExpenseItemID);

// The controllers whose data sources CloseOtherRecordsets closes, by instance name: the class name
// of the controller, with ".Picker", ".Personal" or ".Public" for a second instance of one class.
class RecordsetOwners {
public:
    virtual ~RecordsetOwners() = default;
    // Closes the data sources of the named instance (its MyCloseRecordset); the error it raised,
    // if any. An instance this client does not have is nothing to close.
    [[nodiscard]] virtual Status MyCloseRecordset(const QString& instance) = 0;
};

// The instances CloseOtherRecordsets closes for a column-bar title, in order: the main screens'
// controllers except the one of TitleName (compared exactly), then the shared ones.
[[nodiscard]] QStringList CloseOrder(const QString& TitleName);

// Closes the instances of CloseOrder(TitleName). The first close that fails stops the walk (the
// later ones stay open) and is shown in a box titled with the error's source:
// "Error:" + number + CR LF + description.
void CloseOtherRecordsets(RecordsetOwners& owners, const QString& TitleName);

} // namespace qv::client
