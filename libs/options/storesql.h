// Pieces the option store's routines share: whole numbers written into SQL as decimal digits, the
// cells of an answer read as text or whole number with a missing value taken as empty or 0, the
// error a failed DataCenter call leaves behind, under the routine's name when it has none, the
// bounds of a level's places, the local captions by names, and the answer of a save to the server.
#pragma once

#include "mdlprocess.h"
#include "optiondatacenter.h"

#include "db/connection.h"
#include "errorinfo.h"
#include "recordset.h"
#include "result.h"
#include "variant.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace qv::options::storesql {

[[nodiscard]] inline QString numberLiteral(qint32 value)
{
    return QString::number(value);
}

[[nodiscard]] inline QString textOf(const Variant& value)
{
    return value.isMissing() ? QString() : value.displayText();
}

[[nodiscard]] inline Result<qint32> longOf(const Variant& value)
{
    if (value.isMissing())
        return 0;
    return value.toLong();
}

// The cell of a named column; the error names the column when the answer has none of that name.
[[nodiscard]] inline Result<Variant> cellOf(const Recordset& rs, int row, const QString& column)
{
    const int index = rs.fieldIndex(column);
    if (index < 0) {
        ErrorInfo e = ErrorInfo::make(err::ItemNotFound);
        e.description = QStringLiteral("%1 (%2)").arg(e.description, column);
        return e;
    }
    return rs.valueOrError(row, index);
}

[[nodiscard]] inline ErrorInfo withSource(ErrorInfo error, const QString& source)
{
    if (error.source.isEmpty())
        error.source = source;
    return error;
}

// The signed-in user's id as SQL digits.
[[nodiscard]] inline Result<QString> userLiteral(OptionDataCenter& dc)
{
    const Result<qint32> uid = dc.MyInfoUID();
    if (!uid.ok())
        return uid.error();
    return numberLiteral(uid.value());
}

// Opens a server answer; the session's error when the call fails.
[[nodiscard]] inline Result<Recordset> openServer(OptionDataCenter& dc, const QString& sql)
{
    Recordset rs;
    if (dc.OpenRecordsetByString(rs, sql) < 0)
        return dc.ErrInfo();
    return rs;
}

// The least and greatest place of a bounds answer's first row (MinDefaultOrder, MaxDefaultOrder);
// none when either is Null.
[[nodiscard]] inline Result<std::optional<std::pair<qint32, qint32>>> orderBoundsOf(const Recordset& rs)
{
    const Result<Variant> least = cellOf(rs, 0, QStringLiteral("MinDefaultOrder"));
    if (!least.ok())
        return least.error();
    const Result<Variant> greatest = cellOf(rs, 0, QStringLiteral("MaxDefaultOrder"));
    if (!greatest.ok())
        return greatest.error();
    if (least.value().isMissing() || greatest.value().isMissing())
        return std::optional<std::pair<qint32, qint32>>();
    const Result<qint32> low = least.value().toLong();
    if (!low.ok())
        return low.error();
    const Result<qint32> high = greatest.value().toLong();
    if (!high.ok())
        return high.error();
    return std::optional(std::pair{low.value(), high.value()});
}

// Local captions by names joined with a separator no name holds -> the Chinese and the English
// caption. The answer's first nameCount columns are the names, the next two the captions; the first
// row of each name combination wins (the look-up's own order).
using Captions = QHash<QString, std::pair<QString, QString>>;
[[nodiscard]] inline QString captionKey(const QStringList& names)
{
    return names.join(QChar(0x1F));
}
[[nodiscard]] inline Result<Captions> captionsOf(db::Connection& conn, const QString& sql, const QList<Variant>& parameters,
                                                 int nameCount)
{
    const Result<Recordset> rs = conn.query(sql, parameters);
    if (!rs.ok())
        return rs.error();
    Captions out;
    const Recordset& r = rs.value();
    for (int row = 0; row < r.recordCount(); ++row) {
        QStringList names;
        for (int i = 0; i < nameCount; ++i)
            names << textOf(r.value(row, i));
        const QString key = captionKey(names);
        if (!out.contains(key))
            out.insert(key, {textOf(r.value(row, nameCount)), textOf(r.value(row, nameCount + 1))});
    }
    return out;
}

// The answer of a save to the server: 0 when done; else the open transaction is rolled back, so a
// half-written save leaves nothing, the error is shown under source (when it names none) and -1.
[[nodiscard]] inline qint16 saveAnswer(OptionDataCenter& dc, const Status& done, const QString& source)
{
    if (done.ok())
        return 0;
    if (dc.InTransaction())
        (void)dc.RollbackTrans();
    MdlProcess::ShowErrorMessage(withSource(done.error(), source));
    return -1;
}

} // namespace qv::options::storesql
