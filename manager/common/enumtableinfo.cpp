// A missing label counts as a failure like a missing name: the screen would show a column without
// a header. Counting and reading are two statements, as the table's readers expect; more rows than
// counted means the table changed between them, and the cache is not filled from half a change.
#include "enumtableinfo.h"

#include "admintexts.h"
#include "sessionports.h"

#include "recordset.h"

namespace qv::manager {

namespace {

constexpr qint32 kMaxFields = 8;

bool textOf(const Recordset& rows, int row, const QString& column, QString& out)
{
    const int col = rows.fieldIndex(column);
    if (col < 0)
        return false;
    const Variant value = rows.value(row, col);
    if (value.isMissing())
        return false;
    out = value.displayText();
    return true;
}

bool numberOf(const Recordset& rows, int row, const QString& column, qint32& out)
{
    const int col = rows.fieldIndex(column);
    if (col < 0)
        return false;
    const Result<qint32> value = rows.value(row, col).toLong();
    if (!value.ok())
        return false;
    out = value.value();
    return true;
}

// In Chinese the Chinese form of a name or label where the table gives one (F_C... beside it).
void chineseOf(const Recordset& rows, int row, const QString& column, QString& out)
{
    QString chinese;
    if (textOf(rows, row, column, chinese) && !chinese.trimmed().isEmpty())
        out = chinese;
}

} // namespace

qint32 EnumTableCache::LoadEnumTableInfo(DataPort& dataCenter)
{
    if (m_loaded)
        return 0;
    ++m_reads;
    const auto fail = [this] {
        m_entries.clear();
        m_loaded = false;
        return qint32(-1);
    };
    Recordset count;
    if (dataCenter.OpenRecordsetByString(count, QStringLiteral("SELECT COUNT(*) AS F_COUNT FROM SYSTBLENUMINFO")) < 0)
        return fail();
    qint32 expected = 0;
    if (count.recordCount() < 1 || !numberOf(count, 0, QStringLiteral("F_COUNT"), expected) || expected < 1)
        return fail();
    Recordset rows;
    if (dataCenter.OpenRecordsetByString(rows, QStringLiteral("SELECT * FROM SYSTBLENUMINFO ORDER BY F_ENTITYNAME ASC")) < 0)
        return fail();
    if (rows.recordCount() > expected || rows.recordCount() < 1)
        return fail();
    const bool chinese = AdminTexts::text(0) == QLatin1String("Chinese");
    QList<TEnumTableInfo> entries;
    for (int row = 0; row < rows.recordCount(); ++row) {
        TEnumTableInfo info;
        if (!textOf(rows, row, QStringLiteral("F_TBLNAME"), info.TblName)
            || !textOf(rows, row, QStringLiteral("F_ENTITYNAME"), info.EntityName)
            || !numberOf(rows, row, QStringLiteral("F_FIELDCOUNT"), info.FieldCount)
            || !numberOf(rows, row, QStringLiteral("F_ENUMTYPE"), info.EnumType))
            return fail();
        if (info.FieldCount < 0 || info.FieldCount > kMaxFields)
            return fail();
        for (qint32 n = 1; n <= info.FieldCount; ++n) {
            TEnumTableInfo::Field& field = info.Fields[size_t(n - 1)];
            if (!textOf(rows, row, QStringLiteral("F_FIELDNAME%1").arg(n), field.FieldName)
                || !textOf(rows, row, QStringLiteral("F_FIELDLABEL%1").arg(n), field.FieldLabel))
                return fail();
            if (chinese)
                chineseOf(rows, row, QStringLiteral("F_CFIELDLABEL%1").arg(n), field.FieldLabel);
        }
        if (chinese)
            chineseOf(rows, row, QStringLiteral("F_CENTITYNAME"), info.EntityName);
        entries << info;
    }
    m_entries = std::move(entries);
    m_loaded = true;
    return 0;
}

} // namespace qv::manager
