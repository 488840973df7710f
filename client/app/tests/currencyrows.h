// Finding a currency in the own company's currency window, as the tests choose one.
#pragma once

#include "frmmaincurrency.h"

#include "clsrecordset.h"

namespace qv::client::test {

// Makes the listed row of that code current; false when the code is not listed.
inline bool selectCurrency(FrmMainCurrency& window, const QString& code)
{
    datasource::ClsRecordset& list = window.currencies();
    for (qint32 row = 1; row <= list.Rows(); ++row) {
        if (list.Item(QStringLiteral("F_CURRCODE"))->GetValue(row).displayText() == code) {
            list.setAbsolutePosition(row);
            return list.AbsolutePosition() == row;
        }
    }
    return false;
}

} // namespace qv::client::test
