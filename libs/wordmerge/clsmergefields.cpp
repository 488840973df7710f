// Error numbers, sources and descriptions (trailing blanks included) are kept as callers of the
// library know them. Rows are read by column name; the display-name column is named after the
// language in use, so one catalogue serves both user interfaces.
#include "clsmergefields.h"

#include "mdlwordprocess.h"

namespace qv::wordmerge {

namespace {

bool isBlankCell(const Variant& value)
{
    return value.isMissing() || (value.isString() && value.stringRef().isEmpty());
}

} // namespace

Status ClsMergeFields::setName(const QString& value)
{
    if (value.isEmpty())
        return ErrorInfo{1, QStringLiteral("Name"), QStringLiteral("The length of the Name can't to be zero. ")};
    m_name = value;
    return Status::success();
}

Status ClsMergeFields::setDisplayName(const QString& value)
{
    if (value.isEmpty())
        return ErrorInfo{1, QStringLiteral("Displayname"), QStringLiteral("The length of the Displayname can't to be zero. ")};
    m_displayName = value;
    return Status::success();
}

Status ClsMergeFields::setRecordset(std::shared_ptr<Recordset> value)
{
    if (!value)
        return ErrorInfo{quint32(-1), QString::fromUtf16(kLibraryTitle), QStringLiteral("NewRecordset is nothing! ")};
    m_recordset = std::move(value);
    return Status::success();
}

Result<ClsMergeFields::Field> ClsMergeFields::Add(const QString& name, const QString& displayName, qint32 wdIndex,
                                                  const QString& fieldName, const QString& fieldValue,
                                                  qint32 fieldLength, qint32 fieldType, qint32 numType, qint32 dateType,
                                                  const QString& mFormat, const QString& otherFieldsName,
                                                  const QString& otherFieldsValue, bool display)
{
    auto field = std::make_shared<ClsMergeField>();
    field->setName(name);
    field->setWdIndex(wdIndex);
    const Status named = field->setDisplayName(displayName);
    if (!named.ok())
        return named.error();
    field->setFieldName(fieldName);
    field->setFieldValue(fieldValue);
    field->setFieldLength(fieldLength);
    field->setFieldType(fieldType);
    field->setDateType(dateType);
    field->setNumType(numType);
    field->setFormat(mFormat);
    field->setDisplay(display);
    field->setOtherFieldsName(otherFieldsName);
    field->setOtherFieldsValue(otherFieldsValue);
    const Status added = m_fields.append(name, field);
    if (!added.ok())
        return added.error();
    return field;
}

Status ClsMergeFields::AppendMergeField(const Field& mergeField)
{
    const QString source = QStringLiteral("AppendMergeField");
    if (!mergeField)
        return ErrorInfo{91, source, QStringLiteral("Object variable or With block variable not set")};
    if (mergeField->name().isEmpty() || mergeField->displayName().isEmpty())
        return ErrorInfo{1, source, QStringLiteral("the length of name can't is zero.")};
    const Status added = m_fields.append(mergeField->name(), mergeField);
    if (!added.ok())
        return ErrorInfo{added.error().number, source, added.error().description};
    return Status::success();
}

bool ClsMergeFields::SetMergeFieldMessage(const Recordset& tRecordset, ClsMergeField& mergeField)
{
    if (tRecordset.eof())
        return false;
    // Each column is converted first and stored only when every earlier one succeeded, in order.
    enum class Kind { Text, Long, Boolean };
    struct Column {
        const char16_t* name;
        Kind kind;
        void (*store)(ClsMergeField&, const Variant&);
    };
    static const Column columns[] = {
        {u"FieldName", Kind::Text, [](ClsMergeField& f, const Variant& v) { f.setFieldName(v.toString().value()); }},
        {u"FieldType", Kind::Long, [](ClsMergeField& f, const Variant& v) { f.setFieldType(v.toLong().value()); }},
        {u"FieldSize", Kind::Long, [](ClsMergeField& f, const Variant& v) { f.setFieldLength(v.toLong().value()); }},
        {u"NumType", Kind::Long, [](ClsMergeField& f, const Variant& v) { f.setNumType(v.toLong().value()); }},
        {u"DateType", Kind::Long, [](ClsMergeField& f, const Variant& v) { f.setDateType(v.toLong().value()); }},
        {u"Format", Kind::Text, [](ClsMergeField& f, const Variant& v) { f.setFormat(v.toString().value()); }},
        {u"Display", Kind::Boolean, [](ClsMergeField& f, const Variant& v) { f.setDisplay(v.toBoolean().value()); }},
        {u"AdditionFields", Kind::Text, [](ClsMergeField& f, const Variant& v) { f.setOtherFieldsName(v.toString().value()); }},
    };
    for (const Column& column : columns) {
        const Result<Variant> cell = tRecordset.valueOrError(QStringView(column.name));
        ErrorInfo failure = cell.error();
        if (!failure.isError() && !isBlankCell(cell.value())) {
            const Variant& v = cell.value();
            switch (column.kind) {
            case Kind::Text: failure = v.toString().error(); break;
            case Kind::Long: failure = v.toLong().error(); break;
            case Kind::Boolean: failure = v.toBoolean().error(); break;
            }
            if (!failure.isError())
                column.store(mergeField, v);
        }
        if (failure.isError()) {
            ShowErrorMessage(QStringLiteral("SetMergeFieldMessage"), {}, {}, failure);
            return true;
        }
    }
    return false;
}

bool ClsMergeFields::InitMergeFieldsMessage(Recordset& tRecordset)
{
    const QString displayColumn = wordText(0) + QStringLiteral("Name");
    auto fail = [](const ErrorInfo& error) {
        ShowErrorMessage(QStringLiteral("InitMergeFieldsMessage"), {}, {}, error);
        return true;
    };
    while (!tRecordset.eof()) {
        const Result<Variant> name = tRecordset.valueOrError(u"Name");
        if (!name.ok())
            return fail(name.error());
        if (!isBlankCell(name.value())) {
            const Result<Variant> display = tRecordset.valueOrError(displayColumn);
            if (!display.ok())
                return fail(display.error());
            const Result<QString> nameText = name.value().toString();
            const Result<QString> displayText = display.value().toString();
            if (!nameText.ok())
                return fail(nameText.error());
            if (!displayText.ok())
                return fail(displayText.error());
            const Result<Field> added = Add(nameText.value(), displayText.value());
            if (!added.ok())
                return fail(added.error());
            // SetMergeFieldMessage has reported its own failure already.
            if (SetMergeFieldMessage(tRecordset, *added.value()))
                return fail({});
        }
        (void)tRecordset.moveNext();
    }
    return false;
}

} // namespace qv::wordmerge
