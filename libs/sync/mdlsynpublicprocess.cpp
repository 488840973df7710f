// Outside a run SynFields is opened afresh for every value; a run reads the table once, as it
// types every value of every record it writes. A number column's value that is no number is kept a
// text, so no value can become part of a statement; dates stay inside what the server's date
// columns take.
#include "mdlsynpublicprocess.h"

#include "bytelength.h"
#include "clssynoutlook.h"
#include "datevalue.h"
#include "db/connection.h"
#include "messageboxport.h"
#include "proxy/datacenter.h"
#include "runcache.h"
#include "sqlliteral.h"

namespace qv::sync {

namespace {

// Gives a value the cell type its column needs, and looks up single values through the session.
// AppendSynCell drops view columns, turns an empty value into Null and leaves the rest to
// SynFieldCell, which switches on the type code readFieldFormat finds. That code comes from the
// current run's cached table, or from a one-row query when there is no run; on both paths the
// first row of a name by rowid counts. The look-ups share one routine, which needs the shared
// state's SynDataCenter and fails without it.
bool isNoValue(const Variant& v)
{
    return v.isMissing() || (v.isString() && v.stringRef().isEmpty());
}

// type is the code SynFieldCell switches on; size is a byte limit and is used for the text codes 2
// and 8 alone.
struct FieldFormat {
    qint32 type = 0;
    qint32 size = 0;
};

db::Connection::Options localOptions()
{
    db::Connection::Options options;
    options.path = synState().LocalCnnString;
    options.readOnly = true;
    return options;
}

// Expects FieldType in column 0 and FieldSize in column 1, the order both queries select. The size
// must be readable even for a type that has no use for it, such as 4.
FieldFormatRow formatRow(const Recordset& rows, int row)
{
    const Variant typeValue = rows.value(row, 0);
    const Variant sizeValue = rows.value(row, 1);
    const auto type = typeValue.toLong();
    const auto size = sizeValue.toLong();
    if (typeValue.isMissing() || sizeValue.isMissing() || !type.ok() || !size.ok()) {
        return {};
    }
    return {type.value(), size.value(), true};
}

// 1 found, 0 none, -1 the row cannot be used.
int foundFormat(const FieldFormatRow* row, FieldFormat* format)
{
    if (!row) {
        return 0;
    }
    // An unusable row is a failure, not an absence, so SynFieldCell answers -1 here without its
    // "Don't find" box.
    if (!row->valid) {
        return -1;
    }
    *format = {row->type, row->size};
    return 1;
}

// A run's table: every name's first row, read once from the run's local database.
const QHash<QString, FieldFormatRow>* runFormats(RunCache& run)
{
    const QString path = synState().LocalCnnString;
    // The cached table counts only for the database path it was read from; a changed path makes
    // the next look-up read again.
    if (run.formats && run.formatsPath == path) {
        return &*run.formats;
    }
    // Dropped before the new read, so a failed open or query leaves no formats behind and the next
    // look-up tries again.
    run.formats.reset();
    auto connection = db::Connection::open(localOptions());
    if (!connection.ok()) {
        return nullptr;
    }
    auto rows = connection.value()->query(QStringLiteral("SELECT FieldType, FieldSize, FieldName FROM SynFields ORDER BY rowid"));
    if (!rows.ok()) {
        return nullptr;
    }
    QHash<QString, FieldFormatRow> formats;
    for (int r = 0; r < rows.value().recordCount(); ++r) {
        const Variant name = rows.value().value(r, 2);
        if (name.isMissing()) continue;
        const QString key = name.displayText();
        // The first row of a name wins even when it is unusable, just as the LIMIT 1 query outside
        // a run would pick it.
        if (!formats.contains(key)) formats.insert(key, formatRow(rows.value(), r));
    }
    run.formats = std::move(formats);
    run.formatsPath = path;
    return &*run.formats;
}

// The SynFields row of name: 1 found, 0 none, -1 the table cannot be read.
int readFieldFormat(const QString& name, FieldFormat* format)
{
    if (RunCache* run = RunCache::current()) {
        const QHash<QString, FieldFormatRow>* formats = runFormats(*run);
        if (!formats) {
            return -1;
        }
        const auto it = formats->constFind(name);
        return foundFormat(it == formats->cend() ? nullptr : &*it, format);
    }
    auto connection = db::Connection::open(localOptions());
    if (!connection.ok()) {
        return -1;
    }
    auto rows = connection.value()->query(
        QStringLiteral("SELECT FieldType, FieldSize FROM SynFields WHERE FieldName = ?1 ORDER BY rowid LIMIT 1"),
        {Variant::fromString(name)});
    if (!rows.ok()) {
        return -1;
    }
    if (rows.value().recordCount() < 1) {
        return 0;
    }
    const FieldFormatRow row = formatRow(rows.value(), 0);
    return foundFormat(&row, format);
}

// A day (with its time to the minute, or none) inside what the server's date columns take.
double boundedDay(double day, bool withTime)
{
    QDate d = dates::toDate(day);
    QTime t = withTime ? QTime(dates::toTime(day).hour(), dates::toTime(day).minute()) : QTime(0, 0);
    // A day out of range moves to the nearest bound, and its time goes with it: 1600-05-03 08:20
    // becomes 1753-01-01 00:00, and 9999-12-31 10:00 becomes 9999-12-30 23:59, or midnight without
    // a time.
    if (d < QDate(1753, 1, 1)) {
        d = QDate(1753, 1, 1);
        t = QTime(0, 0);
    } else if (d > QDate(9999, 12, 30) || (d == QDate(9999, 12, 30) && t > QTime(23, 59))) {
        d = QDate(9999, 12, 30);
        t = withTime ? QTime(23, 59) : QTime(0, 0);
    }
    const auto bounded = dates::fromDateTime(d, t);
    return bounded.ok() ? bounded.value() : day;
}

// Only KeyValue is quoted. TableName, KeyExpr and ResultField enter the statement as they stand,
// so callers must pass fixed names or expressions there. Result is untouched on -1; with no row it
// is an empty text and the answer is still 0.
qint16 lookup(const QString& TableName, const QString& KeyExpr, const QString& KeyValue, const QString& ResultField,
              Variant& Result, const QString& equals)
{
    proxy::DataCenter* server = synState().SynDataCenter;
    if (!server) {
        return -1;
    }
    const QString sql = QStringLiteral("SELECT ") + ResultField + QStringLiteral("\r\nFROM ") + TableName
                        + QStringLiteral("\r\nWHERE ") + KeyExpr + equals + sqlliteral::quoteText(KeyValue);
    Recordset rows;
    if (server->OpenRecordsetByString(rows, sql) < 0) {
        return -1;
    }
    if (rows.recordCount() < 1) {
        Result = Variant::fromString(QString());
        return 0;
    }
    // ResultField may be an expression the recordset does not list under that text; the first
    // column is then taken.
    const int col = rows.fieldIndex(ResultField);
    Result = rows.value(0, col < 0 ? 0 : col);
    return 0;
}

} // namespace

qint16 SynFieldCell(const QString& FieldName, const Variant& Value, recordwrite::RecordCell& Cell)
{
    using datasource::Enum_DateType;
    using datasource::Enum_FieldType;
    FieldFormat format;
    const int found = readFieldFormat(FieldName, &format);
    if (found < 0) {
        return -1;
    }
    if (found == 0) {
        ui::messageBoxPort()->critical(QStringLiteral("GetFieldType"),
                                       QStringLiteral("Don't find ") + FieldName
                                           + QStringLiteral("field in table 'SynFields', can't format ") + FieldName);
        return -1;
    }
    const auto text = [&](const QString& s) { Cell = {FieldName, Variant::fromString(s), Enum_FieldType::F_Text}; };
    switch (format.type) {
    case 1:
    case 7: {
        const auto number = Value.toDouble();
        // A Date value is written as its display text, even if it converts to a number.
        if (!number.ok() || Value.type() == VarType::Date) {
            text(Value.displayText());
        } else {
            Cell = {FieldName, Variant::fromDouble(number.value()), Enum_FieldType::F_Numeral};
        }
        return 0;
    }
    case 2:
    case 8:
        text(CutToByteLength(Value.displayText(), format.size));
        return 0;
    case 3: {
        const auto number = Value.toDouble();
        // Unlike the number types, a flag has no text to fall back on, so a value that is no
        // number fails. Any non-zero number is true, -1 as well as 2.
        if (!number.ok()) return -1;
        Cell = {FieldName, Variant::fromBoolean(number.value() != 0), Enum_FieldType::F_Boolean};
        return 0;
    }
    case 4:
    case 6: {
        const auto day = Value.toDate();
        if (!day.ok()) return -1;
        // Type 6 keeps the minute and type 4 the day alone: 2024-03-05 14:35:50 is stored as 14:35
        // of that day or as its midnight.
        const bool withTime = format.type == 6;
        Cell = {FieldName, Variant::fromDate(boundedDay(day.value(), withTime)), Enum_FieldType::F_Date,
                withTime ? Enum_DateType::D_YMDHN : Enum_DateType::D_YMD};
        return 0;
    }
    case 5: {
        const auto day = Value.toDate();
        if (!day.ok()) return -1;
        // A time outside the value layer's days has no clock text: an empty text, as always.
        if (dates::isValidDay(day.value()))
            Cell = {FieldName, Variant::fromDate(day.value()), Enum_FieldType::F_Date, Enum_DateType::D_HN};
        else
            text(QString());
        return 0;
    }
    default:
        ui::messageBoxPort()->showStyle(QStringLiteral("Don't format:") + FieldName, 0, QStringLiteral("FormatFieldlValue"));
        return -1;
    }
}

qint16 AppendSynCell(recordwrite::RecordRow& row, const QString& FieldName, const Variant& Value)
{
    if (!FieldName.startsWith(QStringLiteral("F_"))) {
        return 0;
    }
    // Tested before the format is read, so an empty text becomes Null in a number or date column
    // too, and needs no SynFields row.
    if (isNoValue(Value)) {
        row.null(FieldName);
        return 0;
    }
    recordwrite::RecordCell cell;
    // Cells added earlier stay in row after a failure, so the caller must give up the whole row.
    if (SynFieldCell(FieldName, Value, cell) != 0) return -1;
    row.add(std::move(cell));
    return 0;
}

// Because 0 also stands for a failed read, test for it before passing the size to CutToByteLength,
// where 0 would leave no text.
qint32 TextFieldSize(const QString& FieldName)
{
    FieldFormat format;
    if (readFieldFormat(FieldName, &format) <= 0) return 0;
    return format.type == 2 || format.type == 8 ? format.size : 0;
}

// With Size 5, "ab张伟" gives "ab张": 2 + 2 bytes fit, and the last character would make 6.
QString CutToByteLength(const QString& Text, qint32 Size)
{
    return text::leftBytes(Text, Size);
}

qint16 LookupByText(const QString& TableName, const QString& KeyExpr, const QString& KeyValue, const QString& ResultField,
                    Variant& Result)
{
    return lookup(TableName, KeyExpr, KeyValue, ResultField, Result, QStringLiteral("= "));
}

// Differs from LookupByText only in the blank after the equals sign; the key is quoted as text
// here too.
qint16 LookupByValue(const QString& TableName, const QString& KeyExpr, const QString& KeyValue, const QString& ResultField,
                     Variant& Result)
{
    return lookup(TableName, KeyExpr, KeyValue, ResultField, Result, QStringLiteral("="));
}

} // namespace qv::sync
