// Loading a field set from the definition table. The shared definition recordset is never changed:
// the rows of the view are taken out as a filtered copy, ordered by their Ordinal column, so that
// one owner's load cannot disturb another's and field order never depends on storage order. A row
// whose name repeats an earlier one is skipped (Add reports it) rather than written over the field
// before it.
#include "clsrecordset.h"

#include "definitionfilter.h"
#include "datasourcetexts.h"
#include "mdlprocessformat.h"

#include <QRegularExpression>

namespace qv::datasource {

namespace {

// The columns read for every field, in the order their properties are set.
enum DefinitionColumn {
    // The values serve as indexes into the columns read by GetAllRows, so this order and that of
    // definitionColumns must match entry for entry. ColName is 0 and ColDisplayName 18, for 19
    // names in the list. A new column has to be put at the same place in both.
    ColName, ColFieldType, ColIsMain, ColDateType, ColNumType, ColSymbolName, ColIsData, ColEnableNull, ColEdit,
    ColCopy, ColInputMax, ColInputMin, ColQueryValue, ColIsSum, ColComputeString, ColDefaultValue,
    ColDefinedSize, ColSaveToDB, ColDisplayName, ColumnCount
};

QStringList definitionColumns()
{
    return {QStringLiteral("Name"), QStringLiteral("FieldType"), QStringLiteral("IsMain"),
            QStringLiteral("DateType"), QStringLiteral("NumType"), QStringLiteral("SymbolName"),
            QStringLiteral("IsData"), QStringLiteral("EnableNull"), QStringLiteral("Edit"), QStringLiteral("Copy"),
            QStringLiteral("InputMax"), QStringLiteral("InputMin"), QStringLiteral("QueryValue"),
            QStringLiteral("IsSum"), QStringLiteral("ComputeString"), QStringLiteral("DefaultValue"),
            QStringLiteral("DefinedSize"), QStringLiteral("SaveToDB"), dsText(0) + QStringLiteral("DisplayName")};
}

// Null is an error here rather than an empty text. Callers for which Null means "not given" test
// for it first; the field name and FieldObject are passed straight in, so a Null there ends the
// load.
qv::Result<QString> textOf(const qv::Variant& value)
{
    if (value.isNull())
        return qv::ErrorInfo::make(qv::err::InvalidUse);
    return value.toString();
}

// The leading number of a text with '.' as its decimal point ("12.5abc" gives 12.5, "abc" 0).
double leadingNumber(const QString& text)
{
    // Static, so the pattern is built once and reused by later calls. Sign, fraction and exponent
    // are optional: "-3.5kg" gives -3.5, ".5" gives 0.5 and "1e3x" gives 1000.
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?"));
    const QRegularExpressionMatch match = number.match(text);
    return match.hasMatch() ? match.captured(0).trimmed().toDouble() : 0.0;
}

// Gives no value, rather than an error, when there is no number to be had. Dates are left out on
// purpose of the type test, so a date never passes as its day number.
std::optional<double> numberOf(const qv::Variant& value)
{
    if (value.isString())
        return MdlProcess::readNumber(value.stringRef());
    if (value.isNumeric() && value.type() != qv::VarType::Date) {
        if (const qv::Result<double> number = value.toDouble(); number.ok())
            return number.value();
    }
    return std::nullopt;
}

// A Boolean column: Boolean or number, 0 False and anything else True.
qv::Result<bool> flagOf(const qv::Variant& value)
{
    if (const auto number = numberOf(value))
        return *number != 0;
    return value.toBoolean();
}

// Brings a default into the kind of its field. When set comes back false the caller leaves
// DefaultValue alone; that happens for the kinds listed last and also for a type number outside
// the enum, which matches no case.
qv::Result<qv::Variant> defaultByType(const qv::Variant& value, Enum_FieldType type, bool& set)
{
    set = true;
    switch (type) {
    case Enum_FieldType::F_Boolean: {
        // Only a readable 0 gives 0. Another number, and also text that is no number, gives 1.
        const auto number = numberOf(value);
        return qv::Variant::fromInteger(number && *number == 0 ? 0 : 1);
    }
    case Enum_FieldType::F_Currency:
    case Enum_FieldType::F_Numeral:
        // A default that does not read as a number is kept as it stands, not refused.
        if (!numberOf(value))
            return value;
        if (value.isString())
            return qv::Variant::fromDouble(leadingNumber(value.stringRef()));
        return qv::Variant::fromDouble(*numberOf(value));
    case Enum_FieldType::F_Date:
        if (value.type() == qv::VarType::Date)
            return value;
        if (value.isString()) {
            if (const auto day = MdlProcess::readDate(value.stringRef()))
                return qv::Variant::fromDate(*day);
        }
        return value;
    case Enum_FieldType::F_Text: {
        const qv::Result<QString> text = value.toString();
        if (!text.ok())
            return text.error();
        return qv::Variant::fromString(text.value());
    }
    case Enum_FieldType::F_Other:
        return value;
    case Enum_FieldType::F_AutoCoding:
    case Enum_FieldType::F_Locked:
    case Enum_FieldType::F_MultiMode:
        break;
    }
    set = false;
    return value;
}

// Only a readable 0 means Ascending; Null, unreadable text and other numbers mean Descending. No
// path returns an error, which is why the caller takes the value without a check.
qv::Result<Enum_Ascending> directionOf(const qv::Variant& value)
{
    const auto number = numberOf(value);
    return number && *number == 0 ? Enum_Ascending::Ascending : Enum_Ascending::Descending;
}

} // namespace

// Turns the names into positions and hands over to the overload below. One unknown name fails the
// call with ItemNotFound before anything is read, so RowsRead is unchanged.
qv::Result<bool> ClsRecordset::GetAllRows(const qv::Recordset& Recordset, const QStringList& Columns,
                                          QList<QList<qv::Variant>>& RowsRead) const
{
    QList<int> positions;
    positions.reserve(Columns.size());
    for (const QString& name : Columns) {
        const int position = Recordset.fieldIndex(name);
        if (position < 0)
            return qv::ErrorInfo::make(qv::err::ItemNotFound);
        positions.append(position);
    }
    return GetAllRows(Recordset, positions, RowsRead);
}

// Returns true when the read covered the whole recordset or reached its end. A closed or an empty
// recordset is an error, not an empty result. RowsRead is replaced only after a successful read.
qv::Result<bool> ClsRecordset::GetAllRows(const qv::Recordset& Recordset, const QList<int>& Columns,
                                          QList<QList<qv::Variant>>& RowsRead) const
{
    if (!Recordset.isOpen())
        return qv::ErrorInfo::make(qv::err::ObjectClosed);
    if (Recordset.recordCount() == 0)
        return qv::ErrorInfo::make(qv::err::NoCurrentRecord);
    qv::Result<QList<QList<qv::Variant>>> read = Recordset.getRows(Columns);
    if (!read.ok())
        return read.error();
    RowsRead = std::move(read).value();
    // The outer list holds columns and the inner ones rows, so the length of the first column is
    // the number of rows read.
    const qsizetype count = RowsRead.isEmpty() ? 0 : RowsRead.first().size();
    return count >= Recordset.recordCount() || Recordset.eof();
}

// True means failure, as with the other bool methods of this class that report. The error goes to
// report, and FieldsInforName is emptied so that it does not name an object whose fields were not
// loaded.
bool ClsRecordset::ReadFieldsInformation(const qv::Recordset& AdoRecordset, const QString& ViewName,
                                         const QString& OtherCondition)
{
    const qv::Status loaded = loadFieldDefinitions(AdoRecordset, ViewName, OtherCondition);
    if (loaded.ok())
        return false;
    FieldsInforName.clear();
    report(QStringLiteral("ReadFieldsInformation"), loaded.error());
    return true;
}

// Works in three stages: pick and order the view's rows, take the object name and sort order from
// the first of them, then clear the set and build one field per row. A missing ViewName column or
// a condition that does not parse is found before Clear, so the present fields are still there
// after such an error.
qv::Status ClsRecordset::loadFieldDefinitions(const qv::Recordset& definitions, const QString& viewName,
                                              const QString& otherCondition)
{
    if (!definitions.isOpen())
        return qv::ErrorInfo::make(qv::err::ObjectClosed);
    const int viewColumn = definitions.fieldIndex(u"ViewName");
    if (viewColumn < 0)
        return qv::ErrorInfo::make(qv::err::ItemNotFound);
    std::optional<DefinitionFilter> filter;
    // A condition of blanks counts as none. Otherwise it is parsed once here and only matched per
    // row below.
    if (!otherCondition.trimmed().isEmpty()) {
        qv::Result<DefinitionFilter> parsed = DefinitionFilter::parse(otherCondition, definitions);
        if (!parsed.ok())
            return parsed.error();
        filter = std::move(parsed).value();
    }
    const qv::Variant wanted = qv::Variant::fromString(viewName);
    // The view name is compared without regard to case, and the extra condition, if there is one,
    // must hold as well.
    qv::Recordset view = definitions.filtered([&](const qv::Recordset& rs, int row) {
        return qv::compare(rs.value(row, viewColumn), wanted, Qt::CaseInsensitive) == qv::CompareResult::Equal
            && (!filter || filter->matches(rs, row));
    });
    // Ordering by Ordinal is done only if the column exists; without it the rows stay as the
    // filter delivered them. It has to come before the block below, which reads row 0.
    if (const int ordinal = view.fieldIndex(u"Ordinal"); ordinal >= 0) {
        if (const qv::Status sorted = view.sort({qv::SortKey{ordinal, true, Qt::CaseSensitive}}); !sorted.ok())
            return sorted;
    }

    // Object name and sort order belong to the view as a whole, so they are taken from its first
    // row only. An empty view skips this and fails further down, where GetAllRows answers
    // NoCurrentRecord.
    if (view.recordCount() > 0) {
        const qv::Result<qv::Variant> object = view.valueOrError(0, view.fieldIndex(u"FieldObject"));
        if (!object.ok())
            return object.error();
        const qv::Result<QString> objectName = textOf(object.value());
        if (!objectName.ok())
            return objectName.error();
        FieldsInforName = objectName.value();
        QString* orderFields[] = {&OrderByField1, &OrderByField2, &OrderByField3};
        Enum_Ascending* directions[] = {&OrderByAscending1, &OrderByAscending2, &OrderByAscending3};
        for (int i = 0; i < 3; ++i) {
            const QString number = QString::number(i + 1);
            const qv::Result<qv::Variant> field =
                view.valueOrError(0, view.fieldIndex(QStringLiteral("OrderByField") + number));
            if (!field.ok())
                return field.error();
            // The first Null name ends the sort list: with OrderByField2 Null only the first pair
            // is set here, even if OrderByField3 has a name.
            if (field.value().isNull())
                break;
            const qv::Result<qv::Variant> ascending =
                view.valueOrError(0, view.fieldIndex(QStringLiteral("OrderByAscending") + number));
            if (!ascending.ok())
                return ascending.error();
            const qv::Result<QString> name = textOf(field.value());
            if (!name.ok())
                return name.error();
            *orderFields[i] = name.value();
            *directions[i] = directionOf(ascending.value()).value();
        }
    }

    (void)Clear();

    QList<QList<qv::Variant>> columns;
    const qv::Result<bool> read = GetAllRows(view, definitionColumns(), columns);
    if (!read.ok())
        return read.error();

    const qsizetype rowCount = columns.first().size();
    for (qsizetype row = 0; row < rowCount; ++row) {
        // Column first, then row, as GetAllRows delivers them. The result is a reference into
        // columns, which must not change while the loop runs.
        auto cell = [&columns, row](DefinitionColumn column) -> const qv::Variant& {
            return columns[column][row];
        };
        const qv::Result<QString> name = textOf(cell(ColName));
        if (!name.ok())
            return name.error();
        // Add gives null for a repeated name; the row is then passed over and the load goes on.
        ClsFields* field = Add(name.value());
        if (!field)
            continue;

        // In this and the next three helpers a Null cell is a success that leaves the property as
        // Add created it. The helpers return a status so that the steps below can stop at the
        // first failure.
        auto setLong = [&](DefinitionColumn column, auto apply) -> qv::Status {
            if (cell(column).isNull())
                return qv::Status::success();
            const qv::Result<qint32> number = cell(column).toLong();
            if (!number.ok())
                return number.error();
            apply(number.value());
            return qv::Status::success();
        };
        auto setFlag = [&](DefinitionColumn column, bool& target) -> qv::Status {
            if (cell(column).isNull())
                return qv::Status::success();
            const qv::Result<bool> flag = flagOf(cell(column));
            if (!flag.ok())
                return flag.error();
            target = flag.value();
            return qv::Status::success();
        };
        auto setText = [&](DefinitionColumn column, QString& target) -> qv::Status {
            if (cell(column).isNull())
                return qv::Status::success();
            const qv::Result<QString> text = textOf(cell(column));
            if (!text.ok())
                return text.error();
            target = text.value();
            return qv::Status::success();
        };
        // Limits are typed by the field's kind: a number for F_Numeral and F_Currency, a date for
        // F_Date. A cell that cannot be read in that kind ends the load with TypeMismatch. For
        // other kinds the cell is ignored and the target stays unchanged.
        auto setLimit = [&](DefinitionColumn column, qv::Variant& target) -> qv::Status {
            if (cell(column).isNull())
                return qv::Status::success();
            if (field->FieldType == Enum_FieldType::F_Numeral || field->FieldType == Enum_FieldType::F_Currency) {
                const auto number = numberOf(cell(column));
                if (!number)
                    return qv::ErrorInfo::make(qv::err::TypeMismatch);
                target = qv::Variant::fromDouble(*number);
            } else if (field->FieldType == Enum_FieldType::F_Date) {
                const qv::Variant& value = cell(column);
                std::optional<double> day;
                if (value.isString())
                    day = MdlProcess::readDate(value.stringRef());
                else if (const qv::Result<double> converted = value.toDate(); converted.ok())
                    day = converted.value();
                if (!day)
                    return qv::ErrorInfo::make(qv::err::TypeMismatch);
                target = qv::Variant::fromDate(*day);
            }
            return qv::Status::success();
        };

        // FieldType has to be set first, because setLimit and defaultByType decide by it how their
        // cells are read. Each later step runs only while step is still a success, so the first
        // error is the one returned.
        qv::Status step = setLong(ColFieldType, [field](qint32 v) { field->FieldType = Enum_FieldType(v); });
        if (step.ok())
            step = setFlag(ColIsMain, field->IsMain);
        if (step.ok())
            step = setLong(ColDateType, [field](qint32 v) { field->DateType = Enum_DateType(v); });
        if (step.ok())
            step = setLong(ColNumType, [field](qint32 v) { field->NumType = Enum_NumType(v); });
        if (step.ok())
            step = setText(ColSymbolName, field->SymbolName);
        if (step.ok())
            step = setFlag(ColIsData, field->IsData);
        if (step.ok())
            step = setFlag(ColEnableNull, field->EnableNull);
        if (step.ok())
            step = setFlag(ColEdit, field->Edit);
        if (step.ok())
            step = setFlag(ColCopy, field->Copy);
        if (step.ok())
            step = setLimit(ColInputMax, field->InputMax);
        if (step.ok())
            step = setLimit(ColInputMin, field->InputMin);
        if (step.ok())
            step = setText(ColQueryValue, field->QueryValue);
        if (step.ok())
            step = setFlag(ColIsSum, field->IsSum);
        if (step.ok())
            step = setText(ColComputeString, field->ComputeString);
        // Handled apart from the helpers because the default may come back with set false, in
        // which case the field keeps the default it has.
        if (step.ok() && !cell(ColDefaultValue).isNull()) {
            bool set = false;
            const qv::Result<qv::Variant> value = defaultByType(cell(ColDefaultValue), field->FieldType, set);
            if (!value.ok())
                return value.error();
            if (set)
                field->DefaultValue = value.value();
        }
        if (step.ok())
            step = setLong(ColDefinedSize, [field](qint32 v) { field->DefinedSize = v; });
        if (step.ok())
            step = setFlag(ColSaveToDB, field->SaveToDB);
        if (!step.ok())
            return step;
        // The display name is never a reason to fail: a Null cell or one that gives no text falls
        // back to the field's name.
        field->DisplayName = cell(ColDisplayName).isNull() ? field->Name : textOf(cell(ColDisplayName)).valueOr(field->Name);
    }
    return qv::Status::success();
}

} // namespace qv::datasource
