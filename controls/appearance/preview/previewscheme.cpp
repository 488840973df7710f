// The table names each colour after the record's member and each font value after the member
// followed by the language word; the record's field table gives both, so nothing is listed twice.
#include "previewscheme.h"

#include "appearancefields.h"
#include "appearancetexts.h"
#include "db/connection.h"

namespace qv::appearance {

// Opens the local database for reading, finds the row whose Name equals the wanted one and copies
// its cells into a new record, one entry of the field table at a time. Each step that fails
// returns its error at once, so the caller receives either a record with every listed field set or
// an error, not a partly filled scheme.
qv::Result<clsAppearance> readShippedScheme(const QString& path, const QString& name)
{
    qv::db::Connection::Options options;
    options.path = path;
    options.readOnly = true;
    options.systemViews = false;
    options.writeAheadLog = false;
    auto db = qv::db::Connection::open(options);
    if (!db.ok())
        return db.error();
    qv::Result<qv::Recordset> rows = db.value()->query(QStringLiteral("select * from DefaultScreenStyle where Name = ?1"),
                                                       {qv::Variant::fromString(name)});
    if (!rows.ok())
        return rows.error();
    // A query that matches nothing still succeeds, with no rows, so an unknown name has to become
    // an error here.
    if (rows.value().recordCount() == 0)
        return qv::ErrorInfo::make(qv::err::BadFormat, QStringLiteral("No scheme named %1").arg(name));
    const QString language = isChinese() ? QStringLiteral("Chinese") : QStringLiteral("English");
    clsAppearance scheme;
    scheme.Name = name;
    scheme.EnglisName = rows.value().value(QStringLiteral("ScreenStyleNameEnglish")).displayText();
    scheme.ChineseName = rows.value().value(QStringLiteral("ScreenStyleNameChinese")).displayText();
    for (const AppearanceField& field : appearanceFields()) {
        QString column = QLatin1String(field.propertyName);
        // For example, a non-colour field with the propertyName FontSizeListColumnbar is read from
        // FontSizeListColumnbarChinese when isChinese() holds.
        if (field.kind != FieldKind::Colour)
            column += language;
        const qv::Result<qv::Variant> cell = rows.value().valueOrError(column);
        if (!cell.ok())
            return cell.error();
        const qv::Status stored = setFieldValue(scheme, field, cell.value());
        if (!stored.ok())
            return stored.error();
    }
    return scheme;
}

} // namespace qv::appearance
