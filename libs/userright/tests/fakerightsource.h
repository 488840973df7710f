// A session for the tests: answers each read from the rows set for the table it names, records the
// queries it was asked, and fails reads on request with an error of its own.
#pragma once

#include "userright/userrightsource.h"

#include <QHash>
#include <QStringList>

#include <optional>

namespace qv::userright::testing {

// A recordset with the given columns and rows.
inline Recordset makeRows(const QStringList& columns, const QList<QList<Variant>>& rows)
{
    QList<FieldInfo> fields;
    for (const QString& name : columns)
        fields.append(FieldInfo{name, VarType::Empty});
    Recordset rs(fields);
    for (const auto& row : rows)
        (void)rs.appendRow(row);
    return rs;
}

class FakeRightSource final : public UserRightSource {
public:
    Result<qint32> myUid() override
    {
        if (!uid)
            return ErrorInfo{0x80040001u, QStringLiteral("DataCenter"), QStringLiteral("not logged in")};
        return *uid;
    }
    qint32 openRecordsetByString(Recordset& rows, const QString& queryString) override
    {
        queries.append(queryString);
        for (auto it = tables.cbegin(); it != tables.cend(); ++it) {
            if (!queryString.contains(it.key(), Qt::CaseInsensitive))
                continue;
            if (failing.contains(it.key()))
                return -1;
            rows = it.value();
            return 0;
        }
        return -1;
    }
    ErrorInfo lastError() override { return sessionError; }

    std::optional<qint32> uid = 7;
    QHash<QString, Recordset> tables; // by a word of the query that names the table
    QStringList failing;              // tables whose reads fail
    QStringList queries;
    ErrorInfo sessionError{0x80040E14u, QStringLiteral("DataHost"), QStringLiteral("read failed")};
};

} // namespace qv::userright::testing
