/*
 * Fills the placeholders of a template text from one record. ReplaceMergeFields reads the merge
 * object's ID, then that object's placeholder rows, and for each row looks up the named fields in
 * the source, formats their values and replaces the text in place. Both queries have to succeed
 * before Text is touched; a field missing later leaves the earlier replacements standing.
 */
#include "mergefields.h"

#include "clsfields.h"
#include "clsrecordset.h"
#include "database.h"
#include "displaypicture.h"
#include "recordset.h"

namespace qv::emailfax {
namespace {

const QString kSource = QStringLiteral("ReplaceMergeFields");

bool isAbsent(const Variant& value)
{
    return value.isEmpty() || value.isNull();
}

} // namespace

QString FormatFieldValue(const Variant& Value, const Variant& Format)
{
    // Checked before the picture, so an absent value never reaches the formatter.
    if (isAbsent(Value))
        return {};
    const QString picture = isAbsent(Format) ? QString() : Format.displayText();
    if (picture.isEmpty())
        return Value.displayText();
    return formatDisplayPicture(Value, picture);
}

void ReplaceMergeFields(QString& Text, db::Database& Connection, datasource::ClsRecordset& Source,
                        const QString& ObjectName, const MergeReport& report)
{
    if (Source.Rows() < 1)
        return;
    auto fail = [&](qint32 number, const QString& description) {
        if (report)
            report(kSource, number, description);
    };
    // The object name is bound, never joined into the statement.
    Result<Recordset> objects = Connection.query(
        QStringLiteral("SELECT ReplaceObjectID FROM ReplaceObject WHERE ReplaceObjectName=?"), {Variant::fromString(ObjectName)});
    if (!objects.ok()) {
        fail(qint32(objects.error().number), objects.error().description);
        return;
    }
    // An object without placeholders is no failure, so nothing is reported.
    if (objects.value().recordCount() < 1)
        return;
    Result<Recordset> fields = Connection.query(
        QStringLiteral("SELECT RDisplayName, RFieldName, RAdditiveName, FieldFormat FROM ReplaceField WHERE HostID=?"),
        {objects.value().value(0)});
    if (!fields.ok()) {
        fail(qint32(fields.error().number), fields.error().description);
        return;
    }
    // Read once, so all placeholders take their values from the same row.
    const qint32 row = Source.AbsolutePosition();
    // Fields are counted from 1 and their names compare without case, unlike the placeholders.
    auto fieldOf = [&](const QString& name) -> const datasource::ClsFields* {
        for (qint32 i = 1; i <= Source.Count(); ++i) {
            const datasource::ClsFields* field = Source.fieldAt(i);
            if (field && field->Name.compare(name, Qt::CaseInsensitive) == 0)
                return field;
        }
        return nullptr;
    };
    const Recordset& rows = fields.value();
    for (int r = 0; r < rows.recordCount(); ++r) {
        const Variant display = rows.value(r, 0);
        const Variant fieldName = rows.value(r, 1);
        const Variant additive = rows.value(r, 2);
        const Variant format = rows.value(r, 3);
        // Main and additive field share this path, so the row's one format applies to both.
        auto formatted = [&](const Variant& name, QString* out) {
            const datasource::ClsFields* field = fieldOf(name.displayText());
            if (!field) {
                fail(3265, QStringLiteral("Item cannot be found in the collection corresponding to the requested "
                                          "name or ordinal: ") + name.displayText());
                return false;
            }
            *out = FormatFieldValue(field->GetValue(row), format);
            return true;
        };
        QString replacement;
        if (!formatted(fieldName, &replacement))
            return;
        if (!isAbsent(additive)) {
            QString front;
            if (!formatted(additive, &front))
                return;
            // The additive value goes in front, with a blank only between two present values:
            // "Ann" and "Smith" give "Ann Smith", while "Ann" and an empty value give "Ann".
            if (!front.isEmpty())
                replacement = replacement.isEmpty() ? front : front + u' ' + replacement;
        }
        const QString placeholder = display.displayText();
        // An empty search text would match at every position. Each row works on what earlier rows
        // left, so a value that contains a later placeholder is replaced in turn.
        if (!placeholder.isEmpty())
            Text.replace(placeholder, replacement, Qt::CaseSensitive);
    }
}

} // namespace qv::emailfax
