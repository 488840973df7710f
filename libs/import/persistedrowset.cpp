// One pass over the document with QXmlStreamReader: the schema fills the column list, every row
// element after it becomes one row of typed values. Elements are recognised by namespace and local
// name, so any prefixes the writer chose are read the same. Values are read without locale: numbers
// in the C form, dates and times in the ISO form the layout uses (a zone suffix is dropped, since
// the system keeps wall-clock readings).
#include "persistedrowset.h"

#include "datevalue.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QTime>
#include <QXmlStreamReader>

#include <cmath>
#include <limits>

namespace qv::import {

namespace {

const QString kSchemaNs = QStringLiteral("uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882");
const QString kTypeNs = QStringLiteral("uuid:C2F41010-65B3-11d1-A29F-00AA00C14882");
const QString kRowsetNs = QStringLiteral("urn:schemas-microsoft-com:rowset");
// Compared literally as well: a row element under any other namespace falls through to the "no
// row" error in startElement().
const QString kRowNs = QStringLiteral("#RowsetSchema");

ErrorInfo badFile(const QString& why)
{
    return ErrorInfo::make(err::BadFormat, QStringLiteral("The record set file is not valid: %1").arg(why),
                           QStringLiteral("ZKPImpt"));
}

// How a column's values are read.
enum class Kind { Text, Byte, Integer, Long, Wide, Single, Double, Currency, Boolean, DateTime, Binary, Base64 };

struct Column {
    QString name;      // the column's own name (rs:name when the attribute name had to differ)
    Kind kind = Kind::Text;
    // 0 when the file states no length or one that does not read as a number.
    int maxLength = 0;
    bool nullable = true;
};

// Wide shares Double with the real floating-point kind because the record set gets no 64-bit
// integer type from here; whole numbers stay exact up to 2^53.
VarType varTypeOf(Kind kind)
{
    switch (kind) {
    case Kind::Text:
        return VarType::String;
    case Kind::Byte:
        return VarType::Byte;
    case Kind::Integer:
        return VarType::Integer;
    case Kind::Long:
        return VarType::Long;
    case Kind::Wide:
    case Kind::Double:
        return VarType::Double;
    case Kind::Single:
        return VarType::Single;
    case Kind::Currency:
        return VarType::Currency;
    case Kind::Boolean:
        return VarType::Boolean;
    case Kind::DateTime:
        return VarType::Date;
    case Kind::Binary:
    case Kind::Base64:
        return VarType::Binary;
    }
    return VarType::String;
}

// Picks the narrowest kind that holds the full range of the declared type. ui2 reaches 65535 and
// so needs Long, ui4 reaches 4294967295 and so needs Wide, and i1 is signed and cannot be a Byte.
// A missing or unlisted type reads as Text, which accepts every value.
Kind kindOf(const QString& type, const QString& dbType)
{
    const QString t = type.toLower();
    if (t == u"ui1")
        return Kind::Byte;
    if (t == u"i1" || t == u"i2")
        return Kind::Integer;
    if (t == u"i4" || t == u"int" || t == u"ui2")
        return Kind::Long;
    if (t == u"i8" || t == u"ui4" || t == u"ui8")
        return Kind::Wide;
    if (t == u"r4")
        return Kind::Single;
    // The type name alone does not tell money from other numbers; the dbtype attribute decides, so
    // r8 with dbtype "currency" is read as Currency and not through a double.
    if (t == u"r8" || t == u"float" || t == u"fixed.14.4")
        return dbType.compare(u"currency", Qt::CaseInsensitive) == 0 ? Kind::Currency : Kind::Double;
    if (t == u"number")
        return dbType.compare(u"currency", Qt::CaseInsensitive) == 0 ? Kind::Currency : Kind::Double;
    if (t == u"boolean")
        return Kind::Boolean;
    if (t.startsWith(u"datetime") || t.startsWith(u"date") || t.startsWith(u"time"))
        return Kind::DateTime;
    if (t == u"bin.hex")
        return Kind::Binary;
    if (t == u"bin.base64")
        return Kind::Base64;
    return Kind::Text;
}

// Group separators are refused, so "1,234" fails instead of becoming 1234. The finite check is
// needed because Qt also reads "inf" and "nan" as numbers.
std::optional<double> readDouble(const QString& text)
{
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double d = c.toDouble(text, &ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

std::optional<double> readDateTime(const QString& text)
{
    // Date, time and zone are all optional in the pattern, so an empty text or a lone "Z" matches
    // too; the check on both captures below turns those away.
    static const QRegularExpression s_form(QStringLiteral(
        R"(^(?:(\d{4}-\d{2}-\d{2}))?(?:T?(\d{2}:\d{2}(?::\d{2}(?:\.\d{1,9})?)?))?(?:Z|[+-]\d{2}:\d{2})?$)"));
    const QRegularExpressionMatch m = s_form.match(text);
    if (!m.hasMatch() || (m.captured(1).isEmpty() && m.captured(2).isEmpty()))
        return std::nullopt;
    QDate date;
    // A date without a time means midnight. A time without a date leaves the date null, and
    // fromDateTime gets it that way.
    QTime time(0, 0);
    if (!m.captured(1).isEmpty()) {
        date = QDate::fromString(m.captured(1), Qt::ISODate);
        if (!date.isValid())
            return std::nullopt;
    }
    if (!m.captured(2).isEmpty()) {
        QString clock = m.captured(2);
        // Fractions beyond the millisecond are dropped; QTime reads at most three digits.
        const qsizetype dot = clock.indexOf(u'.');
        // Keeps the dot and up to three digits: in "12:30:45.123456" the dot is at 8, so left(12)
        // gives "12:30:45.123". A shorter fraction such as ".5" is left whole.
        if (dot >= 0)
            clock = clock.left(dot + 4);
        time = QTime::fromString(clock, clock.contains(u'.') ? Qt::ISODateWithMs : Qt::ISODate);
        if (!time.isValid())
            return std::nullopt;
    }
    const Result<double> day = dates::fromDateTime(date, time);
    if (!day.ok())
        return std::nullopt;
    return day.value();
}

// An empty result means the text does not fit the column's kind, and row() then fails the whole
// file. It never stands for Null, which the layout expresses by leaving the attribute out; an
// empty text in a Long column is therefore an error, while in a Text column it is an empty string.
std::optional<Variant> readValue(const Column& column, const QString& text)
{
    switch (column.kind) {
    case Kind::Text:
        return Variant::fromString(text);
    case Kind::Byte:
    case Kind::Integer:
    case Kind::Long: {
        bool ok = false;
        const qlonglong n = QLocale::c().toLongLong(text, &ok);
        if (!ok)
            return std::nullopt;
        // The range is tested on the 64-bit value before the cast; otherwise 256 would wrap to 0
        // in a Byte column.
        if (column.kind == Kind::Byte)
            return n >= 0 && n <= 255 ? std::optional(Variant::fromByte(quint8(n))) : std::nullopt;
        if (column.kind == Kind::Integer)
            return n >= std::numeric_limits<qint16>::min() && n <= std::numeric_limits<qint16>::max()
                       ? std::optional(Variant::fromInteger(qint16(n)))
                       : std::nullopt;
        return n >= std::numeric_limits<qint32>::min() && n <= std::numeric_limits<qint32>::max()
                   ? std::optional(Variant::fromLong(qint32(n)))
                   : std::nullopt;
    }
    case Kind::Wide:
    case Kind::Double: {
        const auto d = readDouble(text);
        return d ? std::optional(Variant::fromDouble(*d)) : std::nullopt;
    }
    case Kind::Single: {
        const auto d = readDouble(text);
        // Tested before narrowing, since a value such as 1e39 is finite as a double but beyond the
        // range of a float.
        if (!d || std::fabs(*d) > double(std::numeric_limits<float>::max()))
            return std::nullopt;
        return Variant::fromSingle(float(*d));
    }
    case Kind::Currency: {
        const Result<Currency> money = Currency::fromText(text);
        return money.ok() ? std::optional(Variant::fromCurrency(money.value())) : std::nullopt;
    }
    case Kind::Boolean: {
        const QString t = text.trimmed().toLower();
        // Both 1 and -1 count as true, as either may be written for it. Other numbers and words
        // fail instead of being taken as true.
        if (t == u"1" || t == u"true" || t == u"-1")
            return Variant::fromBoolean(true);
        if (t == u"0" || t == u"false")
            return Variant::fromBoolean(false);
        return std::nullopt;
    }
    case Kind::DateTime: {
        const auto day = readDateTime(text.trimmed());
        return day ? std::optional(Variant::fromDate(*day)) : std::nullopt;
    }
    case Kind::Binary: {
        const QByteArray hex = text.trimmed().toLatin1();
        static const QRegularExpression s_hex(QStringLiteral("^(?:[0-9A-Fa-f]{2})*$"));
        // fromHex skips characters that are not hex digits, so the pattern has to reject them
        // first, along with an odd number of digits. "0AFF" gives two bytes, and an empty text
        // gives empty binary data.
        if (!s_hex.match(text.trimmed()).hasMatch())
            return std::nullopt;
        return Variant::fromBinary(QByteArray::fromHex(hex));
    }
    case Kind::Base64: {
        // Without the abort option Qt would pass over invalid characters and return altered data
        // as a success.
        const auto decoded = QByteArray::fromBase64Encoding(text.trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        return decoded ? std::optional(Variant::fromBinary(*decoded)) : std::nullopt;
    }
    }
    return std::nullopt;
}

// Reads one document once: run() pulls the tokens, startElement() decides from the parent's place
// what an element means, and endElement() steps back out. A column's index in m_columns is also
// its position in every row and its value in m_byAttribute, so columns may only be appended.
class Parser {
public:
    Parser(const QByteArray& document, const RowsetLimits& limits) : m_reader(document), m_limits(limits) {}
    Result<Recordset> run();

private:
    Status startElement();
    Status endElement();
    Status column();
    Status datatype();
    Status row();
    // Looks at the reader's current token, so it has meaning only while a start element is being
    // handled.
    [[nodiscard]] bool is(const QString& ns, QStringView local) const
    {
        return m_reader.namespaceUri() == ns && m_reader.name() == local;
    }
    [[nodiscard]] QString where(const QString& why) const
    {
        return QStringLiteral("%1 (line %2)").arg(why).arg(m_reader.lineNumber());
    }

    QXmlStreamReader m_reader;
    // Held by reference: the caller's limits must outlive the parser.
    const RowsetLimits& m_limits;
    QList<Column> m_columns;
    // Keyed by the attribute name that rows use, which can differ from the column's own name.
    QHash<QString, int> m_byAttribute;
    QList<QList<Variant>> m_rows;
    // Where the reader is: the chain of open elements as what they mean to the layout.
    enum class Place { Root, Schema, ElementType, AttributeType, Data, Insert, Row, Other };
    // Holds one entry for each open element, ignored ones included, because endElement() pops one
    // for each closing tag.
    QList<Place> m_open;
    QString m_rowName = QStringLiteral("row");
    // Becomes true when the row type closes, not when the schema opens, so a schema without a row
    // type counts as none.
    bool m_haveSchema = false;
};

Result<Recordset> Parser::run()
{
    while (!m_reader.atEnd()) {
        switch (m_reader.readNext()) {
        case QXmlStreamReader::DTD:
            // Declarations can expand entities without bound; the layout never needs one.
            return badFile(where(QStringLiteral("a document type declaration is not allowed")));
        case QXmlStreamReader::EntityReference:
            return badFile(where(QStringLiteral("an unknown entity is used")));
        case QXmlStreamReader::StartElement:
            if (const Status s = startElement(); !s.ok())
                return s.error();
            break;
        case QXmlStreamReader::EndElement:
            if (const Status s = endElement(); !s.ok())
                return s.error();
            break;
        default:
            break;
        }
    }
    // A parse error also ends the loop, since atEnd() is then true; without this check a truncated
    // file would pass as a shorter record set.
    if (m_reader.hasError())
        return badFile(where(m_reader.errorString()));
    if (!m_haveSchema)
        return badFile(QStringLiteral("it has no schema"));
    QList<FieldInfo> fields;
    for (const Column& c : std::as_const(m_columns))
        fields.append(FieldInfo{c.name, varTypeOf(c.kind), c.maxLength, c.nullable});
    Recordset rows(fields);
    rows.reserveRows(int(m_rows.size()));
    for (const QList<Variant>& r : std::as_const(m_rows))
        if (const Status s = rows.appendRow(r); !s.ok())
            return s.error();
    // Hands the set over standing on its first row; an empty set has no row to move to.
    if (rows.recordCount() > 0)
        (void)rows.moveFirst();
    return rows;
}

// Meaning depends on the parent as well as the name. The outermost element becomes Root whatever
// it is called. Unknown elements outside the data become Other, and as no branch accepts Other as
// a parent, everything below them is ignored too. Inside the data the reading is strict, so that
// no row is lost unnoticed.
Status Parser::startElement()
{
    if (m_open.size() >= m_limits.maxDepth)
        return badFile(where(QStringLiteral("elements are nested too deeply")));
    const Place parent = m_open.isEmpty() ? Place::Other : m_open.last();
    Place place = Place::Other;
    if (m_open.isEmpty()) {
        place = Place::Root;
    } else if (parent == Place::Root && is(kSchemaNs, u"Schema")) {
        if (m_haveSchema)
            return badFile(where(QStringLiteral("it has a second schema")));
        place = Place::Schema;
    } else if (parent == Place::Schema && is(kSchemaNs, u"ElementType")) {
        if (m_haveSchema)
            return badFile(where(QStringLiteral("the schema describes more than one row type")));
        // Rows are recognised by the name the schema gives here; "row" stays in force when it
        // gives none.
        const QString name = m_reader.attributes().value(QString(), QStringLiteral("name")).toString();
        if (!name.isEmpty())
            m_rowName = name;
        place = Place::ElementType;
    } else if (parent == Place::ElementType && is(kSchemaNs, u"AttributeType")) {
        if (const Status s = column(); !s.ok())
            return s;
        place = Place::AttributeType;
    } else if (parent == Place::AttributeType && is(kSchemaNs, u"datatype")) {
        if (const Status s = datatype(); !s.ok())
            return s;
    } else if (parent == Place::Root && is(kRowsetNs, u"data")) {
        if (!m_haveSchema)
            return badFile(where(QStringLiteral("the data comes before the schema")));
        place = Place::Data;
    } else if (parent == Place::Data && is(kRowsetNs, u"insert")) {
        place = Place::Insert;
    } else if (parent == Place::Data && (is(kRowsetNs, u"update") || is(kRowsetNs, u"delete"))) {
        // An update or delete block describes edits to rows and not plain rows, so the file is
        // refused. Rows inside an insert block are complete and are read like the others.
        return badFile(where(QStringLiteral("it holds pending changes")));
    } else if ((parent == Place::Data || parent == Place::Insert) && is(kRowNs, m_rowName)) {
        if (const Status s = row(); !s.ok())
            return s;
        place = Place::Row;
    } else if (parent == Place::Data || parent == Place::Insert || parent == Place::Row) {
        // The order matters: this catch-all must follow the branches for insert and row. It also
        // refuses child elements of a row, whose values have to be attributes.
        return badFile(where(QStringLiteral("the data holds an element that is no row")));
    }
    m_open.append(place);
    return {};
}

Status Parser::endElement()
{
    // takeLast() is part of the condition on purpose: it pops the element whatever its place, and
    // the comparison only decides about the flag.
    if (!m_open.isEmpty() && m_open.takeLast() == Place::ElementType)
        m_haveSchema = true;
    return {};
}

Status Parser::column()
{
    if (m_columns.size() >= m_limits.maxColumns)
        return badFile(where(QStringLiteral("it has too many columns")));
    const QXmlStreamAttributes a = m_reader.attributes();
    Column c;
    const QString attribute = a.value(QString(), QStringLiteral("name")).toString();
    if (attribute.isEmpty())
        return badFile(where(QStringLiteral("a column has no name")));
    if (m_byAttribute.contains(attribute))
        return badFile(where(QStringLiteral("the column %1 is declared twice").arg(attribute)));
    // An attribute "c0" with rs:name "Unit Price" gives a column called Unit Price, while rows
    // still address it as c0.
    c.name = a.hasAttribute(kRowsetNs, QStringLiteral("name")) ? a.value(kRowsetNs, QStringLiteral("name")).toString()
                                                               : attribute;
    // The type may also sit on the column itself instead of in its datatype child.
    c.kind = kindOf(a.value(kTypeNs, QStringLiteral("type")).toString(), a.value(kRowsetNs, QStringLiteral("dbtype")).toString());
    // The size before the append is the index the new column is about to get.
    m_byAttribute.insert(attribute, int(m_columns.size()));
    m_columns.append(c);
    return {};
}

Status Parser::datatype()
{
    // The list cannot be empty here: the parent place AttributeType is set only after column() has
    // appended its entry, so the last column is the one this element belongs to.
    Column& c = m_columns.last();
    const QXmlStreamAttributes a = m_reader.attributes();
    c.kind = kindOf(a.value(kTypeNs, QStringLiteral("type")).toString(), a.value(kRowsetNs, QStringLiteral("dbtype")).toString());
    c.maxLength = qMax(0, a.value(kTypeNs, QStringLiteral("maxLength")).toInt());
    // Only an explicit "false" makes the column required; a missing attribute leaves it nullable.
    c.nullable = a.value(kRowsetNs, QStringLiteral("maybenull")).compare(u"false", Qt::CaseInsensitive) != 0;
    return {};
}

Status Parser::row()
{
    if (m_rows.size() >= m_limits.maxRows)
        return badFile(where(QStringLiteral("it has too many rows")));
    // Starts with Null in every column, so an omitted attribute needs no handling. With columns
    // id, name and price, a row holding id="7" and price="2.5" becomes 7, Null, 2.5.
    QList<Variant> values(m_columns.size(), Variant::null());
    for (const QXmlStreamAttribute& a : m_reader.attributes()) {
        // Namespaced attributes (such as the layout's own markers) are no columns.
        if (!a.namespaceUri().isEmpty())
            continue;
        const auto found = m_byAttribute.constFind(a.name().toString());
        // Fails instead of skipping, since ignoring the attribute would drop data without a trace.
        if (found == m_byAttribute.constEnd())
            return badFile(where(QStringLiteral("a row holds the undeclared column %1").arg(a.name())));
        const Column& c = m_columns.at(*found);
        const auto value = readValue(c, a.value().toString());
        if (!value)
            return badFile(where(QStringLiteral("the value of %1 does not read as its type").arg(c.name)));
        values[*found] = *value;
    }
    m_rows.append(values);
    return {};
}

} // namespace

// Checks the size before any parsing; the depth, column and row limits are checked while reading,
// each before the item is added.
Result<Recordset> parsePersistedRowset(const QByteArray& document, const RowsetLimits& limits)
{
    if (document.size() > limits.maxBytes)
        return badFile(QStringLiteral("it is too large"));
    Parser parser(document, limits);
    return parser.run();
}

Result<Recordset> readPersistedRowset(const QString& path, const RowsetLimits& limits)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return ErrorInfo::make(err::BadFormat, QStringLiteral("%1 could not be opened: %2").arg(path, file.errorString()),
                               QStringLiteral("ZKPImpt"));
    // Refuses by the reported size first, so a huge file is not loaded into memory.
    if (file.size() > limits.maxBytes)
        return badFile(QStringLiteral("%1 is too large").arg(QFileInfo(path).fileName()));
    // Reads one byte past the limit: if the file grew after the size check, the extra byte makes
    // parsePersistedRowset refuse it instead of parsing a cut-off document.
    const QByteArray document = file.read(limits.maxBytes + 1);
    Result<Recordset> rows = parsePersistedRowset(document, limits);
    if (!rows.ok()) {
        ErrorInfo e = rows.error();
        // The parser knows only bytes, so the file name is put in front of its message here.
        e.description = QFileInfo(path).fileName() + QStringLiteral(": ") + e.description;
        return e;
    }
    return rows;
}

} // namespace qv::import
