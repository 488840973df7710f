#pragma once
// The table the read benchmarks read (20 columns: 6 texts of real length, 4 whole numbers, 2 doubles,
// 3 money, 3 dates, a flag, a lock column, about 5% Null), the client's SELECT of it, and a data
// source of its 20 fields whose owner fetches the rows when the source asks for them.

#include "clsrecordset.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace qv::bench {

inline const char* const kReadColumns[20][2] = {
    {"F_ID", "VARCHAR(36)"},   {"F_NAME", "VARCHAR(60)"},  {"F_CITY", "VARCHAR(30)"},  {"F_PHONE", "VARCHAR(20)"},
    {"F_MAIL", "VARCHAR(60)"}, {"F_NOTE", "VARCHAR(200)"}, {"F_QTY", "INT"},           {"F_RANK", "INT"},
    {"F_TYPE", "SMALLINT"},    {"F_STATE", "INT"},         {"F_RATE", "FLOAT"},        {"F_SHARE", "FLOAT"},
    {"F_PRICE", "MONEY"},      {"F_COST", "MONEY"},        {"F_TOTAL", "MONEY"},       {"F_CREATED", "DATETIME"},
    {"F_DUE", "DATETIME"},     {"F_DONE", "DATETIME"},     {"F_FLAG", "BIT"},          {"F_LOCKED", "INT"},
};

inline QString readTableName(int rows)
{
    return QStringLiteral("TBLBENCH%1").arg(rows);
}

// The SELECT a client sends for the table's rows, in the system's dialect.
inline QString readSelect(int rows, bool ordered)
{
    QStringList names;
    for (const auto& column : kReadColumns)
        names << QString::fromLatin1(column[0]);
    return QStringLiteral("SELECT ") + names.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + readTableName(rows)
        + (ordered ? QStringLiteral(" ORDER BY F_NAME, F_ID") : QString());
}

inline void defineReadFields(datasource::ClsRecordset& rs)
{
    using datasource::Enum_FieldType;
    for (const auto& column : kReadColumns) {
        datasource::ClsFields* field = rs.Add(QString::fromLatin1(column[0]));
        const QByteArray type(column[1]);
        if (type.startsWith("VARCHAR"))
            field->FieldType = Enum_FieldType::F_Text;
        else if (type == "MONEY")
            field->FieldType = Enum_FieldType::F_Other; // no currency-sign column in this table
        else if (type == "DATETIME")
            field->FieldType = Enum_FieldType::F_Date;
        else
            field->FieldType = Enum_FieldType::F_Numeral;
    }
    rs.Item(QStringLiteral("F_DUE"))->DateType = datasource::Enum_DateType::D_YMD;
    rs.Item(QStringLiteral("F_LOCKED"))->FieldType = Enum_FieldType::F_Locked;
    rs.Item(QStringLiteral("F_QTY"))->IsSum = true;
}

// The owner a data source asks for its rows when it opens.
struct FetchingOwner : datasource::ClsRecordsetListener {
    std::function<void()> fetch;
    void DataSourceInitUser(const QString&, const QString&) override { fetch(); }
};

} // namespace qv::bench
