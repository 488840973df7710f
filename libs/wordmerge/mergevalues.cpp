// A merge group's values from the current row of a record set. Patterns go through the system's
// one display-picture formatter, so a field reads in a letter as its column reads in a list.
// The default money pattern keeps two decimals ("###,##0.00"): a pattern without a decimal point
// would print amounts rounded to whole units. Column names are matched exactly, letter case
// counted, because a template names its columns as the catalogue spells them.
#include "clsmergefields.h"

#include "mdlwordprocess.h"

#include "messageboxport.h"

#include "value/displaypicture.h"

namespace qv::wordmerge {

namespace {

const QString kSetProc = QStringLiteral("SetMergerFieldsValue");
const QString kMessageTitle = QStringLiteral("SetMergeFieldValue");

ErrorInfo closedRecordset()
{
    return ErrorInfo::make(err::ObjectClosed, {}, QStringLiteral("Recordset"));
}

QString datePattern(qint32 dateType)
{
    switch (dateType) {
    case D_YMDHNS: return QStringLiteral("yyyy-mm-dd hh:mm:ss");
    case D_YMDHN: return QStringLiteral("yyyy-mm-dd hh:mm");
    case D_YMD: return QStringLiteral("yyyy-mm-dd");
    case D_HNS: return QStringLiteral("hh:mm:ss");
    case D_HN: return QStringLiteral("hh:mm");
    default: return {};
    }
}

QString numberPattern(qint32 numType)
{
    switch (numType) {
    case N_Integer: return QStringLiteral("###,##0");
    case N_Float: return QStringLiteral("###,##0.00");
    case N_Percent: return QStringLiteral("##0.00%");
    default: return {};
    }
}

bool isBlank(const Variant& value)
{
    return value.isMissing() || (value.isString() && value.stringRef().isEmpty());
}

// The text of a value; nullopt for a value that has none (raw bytes).
std::optional<QString> textOf(const Variant& value)
{
    if (value.type() == VarType::Binary)
        return std::nullopt;
    return generalDisplayText(value);
}

// The value as its field type shows it; nullopt when it cannot be turned into text.
std::optional<QString> transformed(const Variant& value, const ClsMergeField& field)
{
    if (value.type() == VarType::Binary)
        return std::nullopt;
    // A format set on the field wins over the type's default picture.
    const auto pattern = [&field](const QString& fallback) { return field.format().isEmpty() ? fallback : field.format(); };
    switch (field.fieldType()) {
    case F_Boolean:
    case F_Locked: {
        // Any comparison result other than Equal reads as the false word. wordText(0) decides the
        // language of both words.
        const bool isTrue = compare(value, Variant::fromBoolean(true)) == CompareResult::Equal;
        if (wordText(0) == QLatin1String("Chinese"))
            return isTrue ? QStringLiteral("真") : QStringLiteral("假");
        return isTrue ? QStringLiteral("True") : QStringLiteral("False");
    }
    // The picture follows from the date type alone; the field's format is not consulted.
    case F_Date: return formatDisplayPicture(value, datePattern(field.dateType()));
    case F_Text:
    case F_AutoCoding: return formatDisplayPicture(value, field.format());
    case F_Currency: return formatDisplayPicture(value, pattern(QStringLiteral("###,##0.00")));
    case F_Numeral: {
        // A number type outside the three known ones has no picture, so the value is shown as
        // general text and the field's own format is not applied.
        const QString fallback = numberPattern(field.numType());
        if (fallback.isEmpty())
            return textOf(value);
        return formatDisplayPicture(value, pattern(fallback));
    }
    default: return textOf(value);
    }
}

} // namespace

bool ClsMergeFields::FieldExists(const Recordset& tRecordset, const QString& name)
{
    const int count = tRecordset.fieldCount();
    for (int i = 0; i < count; ++i) {
        if (tRecordset.field(i).name == name)
            return true;
    }
    return false;
}

// Splits the name on '+' and joins the columns' texts without a separator; the parts are not
// trimmed. Unknown columns and missing values are skipped, but a failed read or raw bytes discard
// the whole text, including what was already joined. For "Code+Unit+Name" with Code "A7", no Unit
// column and Name "Bolt", the result is "A7Bolt".
QString ClsMergeFields::GetOtherFieldsValue(const Recordset& tRecordset, const QString& otherFieldsName)
{
    if (otherFieldsName.isEmpty())
        return {};
    QString joined;
    for (const QString& part : otherFieldsName.split(u'+')) {
        if (!FieldExists(tRecordset, part))
            continue;
        const Result<Variant> value = tRecordset.valueOrError(part);
        if (!value.ok())
            return {};
        if (value.value().isMissing())
            continue;
        const std::optional<QString> text = textOf(value.value());
        if (!text)
            return {};
        joined += *text;
    }
    return joined;
}

// The field's own value decides: when it is blank, cannot be read or gives no text, the answer is
// empty whatever the other columns hold. Otherwise their text goes in front, so "USD" and an
// amount shown as "1,250.00" give "USD1,250.00".
QString ClsMergeFields::GetMergeFieldValue(const Recordset& tRecordset, ClsMergeField& field)
{
    const Result<Variant> value = tRecordset.valueOrError(field.fieldName());
    if (!value.ok() || isBlank(value.value()))
        return {};
    const std::optional<QString> text = transformed(value.value(), field);
    if (!text)
        return {};
    // Kept on the field as well, and set even when the formatted text turns out empty.
    field.setOtherFieldsValue(GetOtherFieldsValue(tRecordset, field.otherFieldsName()));
    if (text->isEmpty())
        return {};
    return field.otherFieldsValue() + *text;
}

// Answers true only after reporting a failure. The value is stored in the group's field, where
// SetWordMergeFieldValue reads it, so values must be set before the document is filled.
bool ClsMergeFields::SetMergeFieldValue(const Recordset* tRecordset, qint32 Index)
{
    if (!tRecordset) {
        ui::messageBoxPort()->critical(kMessageTitle, QStringLiteral("Recordset isn't availably object!"));
        ShowErrorMessage(kSetProc, {}, {});
        return true;
    }
    if (Index < 1 || Index > Count()) {
        ui::messageBoxPort()->critical(kMessageTitle, QStringLiteral("Index is availably!"));
        ShowErrorMessage(kSetProc, {}, {});
        return true;
    }
    if (!tRecordset->isOpen()) {
        ShowErrorMessage(kSetProc, {}, {}, closedRecordset());
        return true;
    }
    const Result<Field> field = Item(Variant::fromLong(Index));
    if (!field.ok()) {
        ShowErrorMessage(kSetProc, {}, {}, field.error());
        return true;
    }
    ClsMergeField& record = *field.value();
    // A column the record set does not have leaves the field's earlier value in place, so record
    // sets with different columns can fill one group in turn. A record set at its end, by
    // contrast, clears the value.
    if (!FieldExists(*tRecordset, record.fieldName()))
        return false;
    record.setFieldValue(tRecordset->eof() ? QString() : GetMergeFieldValue(*tRecordset, record));
    return false;
}

bool ClsMergeFields::InitMergeFieldsValue(const Recordset* tRecordset)
{
    if (!tRecordset) {
        ui::messageBoxPort()->critical(kMessageTitle, QStringLiteral("Recordset isn't availably object!"));
        ShowErrorMessage(kSetProc, {}, {});
        return true;
    }
    const qint32 count = Count();
    // A field that fails has already been reported and does not stop the ones after it. False
    // therefore says that the loop ran, not that each field received a value.
    for (qint32 i = 1; i <= count; ++i)
        (void)SetMergeFieldValue(tRecordset, i);
    return false;
}

} // namespace qv::wordmerge
