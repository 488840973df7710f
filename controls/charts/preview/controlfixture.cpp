#include "controlfixture.h"

#include "clsfields.h"

namespace qv::charts::fixture {

void fillRecordset(qv::datasource::ClsRecordset& rs, const QStringList& columns, const QList<QList<Variant>>& rows)
{
    rs.Clear();
    for (const QString& c : columns)
        rs.Add(c);
    rs.setRows(qint32(rows.size()));
    const qv::datasource::QuietAssignment quiet;
    for (qsizetype r = 0; r < rows.size(); ++r) {
        for (qsizetype c = 0; c < columns.size() && c < rows[r].size(); ++c)
            rs.Item(columns[c])->SetValue(rows[r][c], qint32(r + 1));
    }
}

void fillAccountTypes(qv::datasource::ClsRecordset& rs)
{
    auto s = [](const char* t) { return Variant::fromString(QString::fromUtf8(t)); };
    fillRecordset(rs, {QStringLiteral("Type"), QStringLiteral("Count")},
                  {{s("Customer"), Variant::fromLong(42)},
                   {s("Prospect"), Variant::fromLong(27)},
                   {s("Partner"), Variant::fromLong(12)},
                   {s("Competitor"), Variant::fromLong(6)},
                   {Variant::null(), Variant::fromLong(9)}});
}

} // namespace qv::charts::fixture
