// The cache is filled through its own read over a data session that answers the two reads of the
// dictionary with the described rows.
#include "referencefakes.h"

namespace qv::manager::testing {

namespace {

struct DictionarySession final : DataPort {
    qint32 Login() override { return 0; }
    qint32 Logout() override { return 0; }
    bool Logined() override { return true; }
    ErrorInfo errInfo() override { return {}; }
    qint32 OpenRecordsetByString(Recordset& vRecordset, const QString& vQueryString) override
    {
        // The count statement is recognised by its exact opening text. Any other statement gets
        // the description rows, so the session never reports a failed read.
        if (vQueryString.startsWith(QLatin1String("SELECT COUNT(*)")))
            vRecordset = count;
        else
            vRecordset = rows;
        return 0;
    }
    // Writes are refused with -1, because filling the cache needs only the two reads.
    qint32 Update(const QString&, const QString&, const QString&, const QString&) override { return -1; }
    std::shared_ptr<RightsPort> MyInfo() override { return nullptr; }

    Recordset count;
    Recordset rows;
};

} // namespace

Recordset tableOf(const QStringList& columns, const QList<QStringList>& rows)
{
    QList<FieldInfo> fields;
    for (const QString& c : columns) {
        // The column name alone decides the type: "RPT_IDX" becomes a Long column and "F_NAME" a
        // String column. The match is case-sensitive.
        const bool number = c.endsWith(u"IDX") || c == u"F_UID" || c == u"F_FIELDID" || c == u"RPTID" || c == u"STID";
        fields << FieldInfo{c, number ? VarType::Long : VarType::String, 64, true};
    }
    Recordset rs(fields);
    for (const QStringList& row : rows) {
        QList<Variant> values;
        // The index walks the row and the fields together, so a row must not hold more values than
        // there are columns.
        for (int i = 0; i < row.size(); ++i) {
            // Null is tested before the type, so a number column can hold it too. Other text in a
            // number column goes through toInt, which gives 0 when it is not a number.
            if (row[i] == u"NULL")
                values << Variant::null();
            else if (fields[i].type == VarType::Long)
                values << Variant::fromLong(row[i].toInt());
            else
                values << Variant::fromString(row[i]);
        }
        (void)rs.appendRow(values);
    }
    return rs;
}

void fillCache(EnumTableCache& cache, const QList<Described>& tables)
{
    DictionarySession session;
    session.count = Recordset(QList<FieldInfo>{FieldInfo{QStringLiteral("F_COUNT"), VarType::Long, 4, true}});
    (void)session.count.appendRow({Variant::fromLong(qint32(tables.size()))});
    QList<FieldInfo> fields{FieldInfo{QStringLiteral("F_TBLNAME"), VarType::String, 64, true},
                            FieldInfo{QStringLiteral("F_ENTITYNAME"), VarType::String, 64, true},
                            FieldInfo{QStringLiteral("F_ENUMTYPE"), VarType::Long, 4, true},
                            FieldInfo{QStringLiteral("F_FIELDCOUNT"), VarType::Long, 4, true}};
    // The layout is fixed at 4 + 8 * 2 = 20 columns, and the row loop below must append its values
    // in this same order.
    for (int n = 1; n <= 8; ++n) {
        fields << FieldInfo{QStringLiteral("F_FIELDNAME%1").arg(n), VarType::String, 64, true}
               << FieldInfo{QStringLiteral("F_FIELDLABEL%1").arg(n), VarType::String, 64, true};
    }
    session.rows = Recordset(fields);
    for (const Described& t : tables) {
        QList<Variant> row{Variant::fromString(t.table), Variant::fromString(t.entity), Variant::fromLong(t.kind),
                           Variant::fromLong(qint32(t.fields.size()))};
        for (int n = 0; n < 8; ++n) {
            // With two fields, pairs 1 and 2 are filled and pairs 3 to 8 are Null. Keep a
            // description to eight fields at most, since the count column takes the full size of
            // the list.
            const bool used = n < t.fields.size();
            row << (used ? Variant::fromString(t.fields[n]) : Variant::null())
                << (used ? Variant::fromString(QStringLiteral("Label %1").arg(n + 1)) : Variant::null());
        }
        (void)session.rows.appendRow(row);
    }
    (void)cache.LoadEnumTableInfo(session);
}

qint32 entryOf(const EnumTableCache& cache, const QString& table)
{
    // Entries are numbered from 1, which leaves 0 free to mean not found.
    for (qint32 i = 1; i <= cache.g_EnumTableCount(); ++i)
        if (cache.g_EnumTableInfo(i).TblName == table)
            return i;
    return 0;
}

} // namespace qv::manager::testing
