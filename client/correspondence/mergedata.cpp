// Values are written in the C locale: the merge reads them back by header, and a data file made
// in one language must read the same in the other.
#include "mergedata.h"

#include "connection.h"
#include "language.h"
#include "localfiles.h"

#include "value/displaypicture.h"

#include <QDateTime>
#include <QFile>
#include <QHash>

namespace qv::correspondence {

using datasource::ClsFields;
using datasource::ClsRecordset;
using datasource::Enum_DateType;
using datasource::Enum_FieldType;
using datasource::Enum_NumType;

namespace {

QString picture(const Variant& value, const QString& pattern)
{
    return formatDisplayPicture(value, pattern, QLocale::c());
}

QString dateText(const Variant& value, Enum_DateType type)
{
    // Text that is no date keeps its wording and is quoted, as it may hold a comma. The layouts
    // below contain neither comma nor quote and go out bare.
    const Result<double> day = value.toDate();
    if (!day.ok())
        return QuoteMergeText(value.displayText());
    const QDateTime at = Variant::fromDate(day.value()).toQVariant().toDateTime();
    // There is no default case: a layout added to the enumeration without a line here would leave
    // the value empty.
    switch (type) {
    case Enum_DateType::D_YMDHNS: return at.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    case Enum_DateType::D_YMDHN: return at.toString(QStringLiteral("yyyy-MM-dd hh:mm"));
    case Enum_DateType::D_YMD: return at.toString(QStringLiteral("yyyy-MM-dd"));
    case Enum_DateType::D_HNS: return at.toString(QStringLiteral("hh:mm:ss"));
    case Enum_DateType::D_HN: return at.toString(QStringLiteral("hh:mm"));
    }
    return {};
}

// The list's fields by column name (letter case not counted), found without a report.
QHash<QString, const ClsFields*> fieldsByName(const ClsRecordset& rows)
{
    // Keys are in upper case, so lookups must raise their name too; of two columns that differ
    // only in case, the later one stays. The pointers belong to rows, so the map may be used only
    // while rows and its fields exist.
    QHash<QString, const ClsFields*> byName;
    for (qint32 i = 1; i <= rows.Count(); ++i) {
        if (const ClsFields* f = rows.fieldAt(i))
            byName.insert(f->Name.toUpper(), f);
    }
    return byName;
}

QString valuesOf(const QHash<QString, const ClsFields*>& fields, const QList<MergeColumn>& columns, qint32 row)
{
    QStringList values;
    values.reserve(columns.size());
    for (const MergeColumn& c : columns) {
        const ClsFields* f = fields.value(c.field.toUpper());
        // An unknown column or row 0 still gives an empty quoted value. The number of values thus
        // follows the number of columns, which readMergeDataFile needs to match a line to its
        // header.
        values << (f && row > 0 ? FormatMergeValue(*f, row) : QStringLiteral("\"\""));
    }
    return values.join(u',');
}

} // namespace

QString QuoteMergeText(const QString& text)
{
    // Inner quotes are doubled before the outer ones are added, otherwise the outer ones would be
    // doubled too. The text 5" pipe becomes "5"" pipe", and splitMergeLine turns it back.
    QString quoted = text;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

QString FormatMergeValue(const ClsFields& field, qint32 row)
{
    const Variant value = field.GetValue(row);
    if (value.isMissing())
        return QStringLiteral("\"\"");
    switch (field.FieldType) {
    case Enum_FieldType::F_Boolean:
    case Enum_FieldType::F_Locked: {
        // A value that cannot be read as a Boolean counts as N.
        const Result<bool> flag = value.toBoolean();
        return flag.ok() && flag.value() ? QStringLiteral("Y") : QStringLiteral("N");
    }
    case Enum_FieldType::F_Currency:
        // The quotes are needed because the picture groups thousands with a comma: 1234.5 with the
        // symbol $ is written as "$1,234.50", which unquoted would split into two values.
        return QuoteMergeText(field.GetSymbol(row).displayText() + picture(value, QStringLiteral("#,##0.00")));
    case Enum_FieldType::F_Date:
        return dateText(value, field.DateType);
    case Enum_FieldType::F_Numeral:
        switch (field.NumType) {
        case Enum_NumType::N_Integer: return QuoteMergeText(picture(value, QStringLiteral("#,##0")));
        case Enum_NumType::N_Float: return QuoteMergeText(picture(value, QStringLiteral("#,##0.00")));
        // This picture has no thousands separator, so no quotes are needed.
        case Enum_NumType::N_Percent: return picture(value, QStringLiteral("#0%"));
        }
        return {};
    case Enum_FieldType::F_AutoCoding:
        return QuoteMergeText(picture(value, QStringLiteral("#,##0")));
    default:
        return QuoteMergeText(value.displayText());
    }
}

Result<QList<MergeColumn>> readMergeColumns(db::Connection& base, const QStringList& objects)
{
    QList<MergeColumn> columns;
    // One query per object keeps the columns in the order of objects, with Sort deciding only
    // within an object. The first query that fails ends the reading, and the columns gathered so
    // far are not returned.
    for (const QString& object : objects) {
        Result<Recordset> rows = base.queryReadOnly(
            QStringLiteral("SELECT MergeFields.Name AS Header, MergeFields.EnglishName AS English, "
                           "MergeFields.ChineseName AS Chinese, MergeFields.FieldName AS Field, "
                           "MergeFields.AdditionFields AS Addition FROM MergeObject "
                           "INNER JOIN MergeFields ON MergeObject.ObjectID = MergeFields.HostID "
                           "WHERE MergeObject.ObjectName = ?1 AND MergeFields.IsValid = -1 "
                           "AND COALESCE(MergeFields.Name, '') <> '' ORDER BY MergeFields.Sort"),
            db::ReadPolicy{}, {Variant::fromString(object)});
        if (!rows.ok())
            return rows.error();
        const Recordset& r = rows.value();
        const int h = r.fieldIndex(u"Header");
        const int en = r.fieldIndex(u"English");
        const int zh = r.fieldIndex(u"Chinese");
        const int f = r.fieldIndex(u"Field");
        const int a = r.fieldIndex(u"Addition");
        for (int i = 0; i < r.recordCount(); ++i) {
            MergeColumn column{r.value(i, h).displayText(), r.value(i, f).displayText(), r.value(i, a).displayText(), {}};
            for (const int c : {en, zh}) {
                const QString caption = r.value(i, c).displayText();
                // A caption is kept only where it adds another name. For the header City with the
                // captions CITY and 城市, only 城市 is kept.
                if (!caption.isEmpty() && caption.compare(column.header, Qt::CaseInsensitive) != 0)
                    column.captions << caption;
            }
            columns.append(column);
        }
    }
    return columns;
}

QStringList mergeDataLines(const QString& senderHeader, const MergeDataSource& source, qint32 viewContent)
{
    QStringList headers;
    for (const MergeColumn& c : source.requestColumns)
        headers << c.header;
    for (const MergeColumn& c : source.recipientColumns)
        headers << c.header;
    // No comma is put between the two parts, since senderHeader brings its own.
    QStringList lines{senderHeader + headers.join(u',')};
    // Both lists are needed for a data line; without either, the header stands alone.
    if (!source.requests || !source.recipients)
        return lines;

    QStringList sender;
    for (const QString& v : source.sender)
        sender << QuoteMergeText(v);
    ClsRecordset& requests = *source.requests;
    ClsRecordset& recipients = *source.recipients;
    // The sender's and the request's values are the same for all recipients, so they are put
    // together once and repeated at the front of each line. A request list without rows passes row
    // 0, which makes valuesOf write an empty value for each request column.
    const QString start = sender.join(u',') + u',' + valuesOf(fieldsByName(requests), source.requestColumns,
                                                             requests.Rows() > 0 ? requests.AbsolutePosition() : 0);
    const QHash<QString, const ClsFields*> contactFields = fieldsByName(recipients);
    for (const qint32 row : mergeRows(recipients, viewContent))
        lines << start + u',' + valuesOf(contactFields, source.recipientColumns, row);
    return lines;
}

QList<qint32> mergeRows(ClsRecordset& recipients, qint32 viewContent)
{
    // Stays empty for a viewContent other than 1 or 2, which is how mergeDataLines comes to return
    // the header alone.
    QList<qint32> rows;
    if (viewContent == 1) {
        for (qint32 row = 1; row <= recipients.Rows(); ++row)
            rows << row;
    } else if (viewContent == 2) {
        for (qint32 row = 1; row <= recipients.Rows(); ++row) {
            if (recipients.GetSelectRow(row))
                rows << row;
        }
        // With nothing selected the current row stands in. The row count is tested first, because
        // an empty list has no current row to take.
        if (rows.isEmpty() && recipients.Rows() > 0)
            rows << recipients.AbsolutePosition();
    }
    return rows;
}

QString groupFieldValue(const ClsRecordset& recipients, const MergeColumn& column, qint32 row)
{
    const QHash<QString, const ClsFields*> fields = fieldsByName(recipients);
    // Names are trimmed because column.addition may be written with blanks around its plus signs.
    // A column the list does not hold gives an empty text.
    const auto textOf = [&](const QString& name) {
        const ClsFields* f = fields.value(name.trimmed().toUpper());
        return f ? f->GetValue(row).displayText() : QString();
    };
    const QString own = textOf(column.field);
    // The group field's own text decides: a row with the surname Lee but no given name gives
    // nothing, not Lee.
    if (own.isEmpty())
        return {};
    if (column.addition.isEmpty())
        return own;
    // The further columns are put together without a blank between them. For a surname Lee and an
    // own text Ann, contactDisplayName then gives Ann Lee in English and Lee Ann in Chinese.
    QString front;
    for (const QString& part : column.addition.split(u'+'))
        front += textOf(part);
    // The further columns are the surname: the name reads as the contact screens show it.
    return contactDisplayName(front, own);
}

namespace {

bool holdsHan(const QString& text)
{
    for (const QChar c : text) {
        // One Han character in either part is enough for contactDisplayName to treat the whole
        // name as Chinese.
        if (c.script() == QChar::Script_Han)
            return true;
    }
    return false;
}

} // namespace

QString contactDisplayName(const QString& surname, const QString& given)
{
    const QString last = surname.trimmed();
    const QString first = given.trimmed();
    // A Chinese name is written surname first and closed up, in either language.
    if (holdsHan(last) || holdsHan(first))
        return last + first;
    QStringList parts;
    for (const QString& p : text::currentLanguage() == text::Language::Chinese ? QStringList{last, first}
                                                                               : QStringList{first, last}) {
        // Leaving out an empty part keeps the join from putting a blank before or after a lone
        // name.
        if (!p.isEmpty())
            parts << p;
    }
    return parts.join(u' ');
}

Result<QString> writeMergeDataFile(const QString& folder, const QString& baseName, const QStringList& lines)
{
    const Result<QString> made = files::createUniqueFile(folder, baseName, QStringLiteral("txt"));
    if (!made.ok())
        return made.error();
    QFile file(made.value());
    // The file was made empty just now, only for this; it is written in place.
    QByteArray bytes;
    for (const QString& l : lines)
        bytes += l.toUtf8() + "\r\n";
    // The tests run in order and stop at the first failure. The flush belongs to them: written
    // bytes may still be in the buffer, and a full disk would otherwise show only at close, where
    // nothing checks it.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() || !file.flush()) {
        // The reason is read before close, which resets the error text. The file is closed before
        // it is removed because Windows does not delete an open file, and removing it leaves no
        // partial data file behind.
        const QString why = file.errorString();
        file.close();
        QFile::remove(made.value());
        return ErrorInfo::make(75, QStringLiteral("Path/File access error: ") + why, made.value());
    }
    return made.value();
}

} // namespace qv::correspondence
