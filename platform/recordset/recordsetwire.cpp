// The recordset wire format, version 1 (all numbers little-endian):
//   "QVRS", quint16 version, quint8 flags (bit 0: open),
//   quint32 field count, per field: name (quint32 byte count + UTF-8), quint16 type,
//   qint32 defined size, quint8 nullable,
//   quint32 row count, then the cells row after row, each a one-byte code and its payload:
//   0 Empty, 1 Null, 2 Integer (qint16), 3 Long (qint32), 4 Single (IEEE bits, quint32),
//   5 Double and 7 Date (IEEE bits, quint64), 6 Currency (qint64 ten-thousandths),
//   8 String (quint32 byte count + UTF-8), 11 False, 12 True, 17 Byte (quint8),
//   18 Binary (quint32 byte count + bytes).
// The reader checks every count against the bytes that remain before it allocates anything, and
// refuses trailing bytes, so that garbage or a cut frame is reported rather than half read.
#include "recordset.h"
#include "recordsetdata.h"
#include "wirebuffer.h"

#include <QDataStream>

#include <climits>

namespace qv {

namespace {

constexpr char kMagic[4] = {'Q', 'V', 'R', 'S'};

enum CellCode : quint8 {
    CodeEmpty = 0,
    CodeNull = 1,
    CodeInteger = 2,
    CodeLong = 3,
    CodeSingle = 4,
    CodeDouble = 5,
    CodeCurrency = 6,
    CodeDate = 7,
    CodeString = 8,
    CodeFalse = 11,
    CodeTrue = 12,
    CodeByte = 17,
    CodeBinary = 18,
};

// Smallest encoded size of a field description: empty name, type, size, nullable.
constexpr qsizetype kMinFieldBytes = 4 + 2 + 4 + 1;

void writeCell(detail::WireWriter& w, const Variant& v)
{
    switch (v.type()) {
    case VarType::Empty: w.put(quint8(CodeEmpty)); break;
    case VarType::Null: w.put(quint8(CodeNull)); break;
    case VarType::Boolean: w.put(quint8(v.toBoolean().value() ? CodeTrue : CodeFalse)); break;
    case VarType::Byte:
        w.put(quint8(CodeByte));
        w.put(v.toByte().value());
        break;
    case VarType::Integer:
        w.put(quint8(CodeInteger));
        w.put(v.toInteger().value());
        break;
    case VarType::Long:
        w.put(quint8(CodeLong));
        w.put(v.toLong().value());
        break;
    case VarType::Single:
        w.put(quint8(CodeSingle));
        w.put(std::bit_cast<quint32>(v.toSingle().value()));
        break;
    case VarType::Double:
        w.put(quint8(CodeDouble));
        w.put(std::bit_cast<quint64>(v.toDouble().value()));
        break;
    case VarType::Date:
        w.put(quint8(CodeDate));
        w.put(std::bit_cast<quint64>(v.toDate().value()));
        break;
    case VarType::Currency:
        w.put(quint8(CodeCurrency));
        w.put(v.toCurrency().value().scaled());
        break;
    case VarType::String:
        w.put(quint8(CodeString));
        w.putString(v.stringRef());
        break;
    case VarType::Binary:
        w.put(quint8(CodeBinary));
        w.putByteArray(v.binary());
        break;
    }
}

bool readCell(detail::WireReader& r, Variant& v)
{
    quint8 code = 0;
    if (!r.get(code))
        return false;
    switch (code) {
    case CodeEmpty: v = Variant(); return true;
    case CodeNull: v = Variant::null(); return true;
    case CodeFalse: v = Variant::fromBoolean(false); return true;
    case CodeTrue: v = Variant::fromBoolean(true); return true;
    case CodeByte: {
        quint8 x = 0;
        return r.get(x) && (v = Variant::fromByte(x), true);
    }
    case CodeInteger: {
        qint16 x = 0;
        return r.get(x) && (v = Variant::fromInteger(x), true);
    }
    case CodeLong: {
        qint32 x = 0;
        return r.get(x) && (v = Variant::fromLong(x), true);
    }
    case CodeSingle: {
        quint32 x = 0;
        return r.get(x) && (v = Variant::fromSingle(std::bit_cast<float>(x)), true);
    }
    case CodeDouble: {
        quint64 x = 0;
        return r.get(x) && (v = Variant::fromDouble(std::bit_cast<double>(x)), true);
    }
    case CodeDate: {
        quint64 x = 0;
        return r.get(x) && (v = Variant::fromDate(std::bit_cast<double>(x)), true);
    }
    case CodeCurrency: {
        qint64 x = 0;
        return r.get(x) && (v = Variant::fromCurrency(Currency::fromScaled(x)), true);
    }
    case CodeString: {
        QString text;
        return r.getString(text) && (v = Variant::fromString(text), true);
    }
    case CodeBinary: {
        QByteArray bytes;
        return r.getByteArray(bytes) && (v = Variant::fromBinary(bytes), true);
    }
    default: return false;
    }
}

ErrorInfo badFormat(const char* reason)
{
    return ErrorInfo::make(err::BadFormat,
                           QStringLiteral("The data is not a recordset: %1.").arg(QString::fromLatin1(reason)));
}

} // namespace

QByteArray Recordset::serialize() const
{
    const detail::RecordsetData& d = *m_d;
    QByteArray out;
    // Most cells of real data fit in a few bytes; one early size avoids most regrowth.
    out.reserve(64 + d.fields.size() * 32 + qsizetype(d.cells.size()) * 8);
    detail::WireWriter w(out);
    w.putBytes(kMagic, sizeof kMagic);
    w.put(quint16(WireVersion));
    w.put(quint8(d.open ? 1 : 0));
    w.put(quint32(d.fields.size()));
    for (const FieldInfo& field : d.fields) {
        w.putString(field.name);
        w.put(quint16(field.type));
        w.put(qint32(field.definedSize));
        w.put(quint8(field.nullable ? 1 : 0));
    }
    w.put(quint32(d.rowCount));
    for (const Variant& cell : d.cells)
        writeCell(w, cell);
    w.finish();
    return out;
}

Result<Recordset> Recordset::deserialize(const QByteArray& data)
{
    detail::WireReader r(data);
    const char* magic = nullptr;
    if (!r.getRaw(magic, sizeof kMagic) || std::memcmp(magic, kMagic, sizeof kMagic) != 0)
        return badFormat("no recordset header");
    quint16 version = 0;
    quint8 flags = 0;
    if (!r.get(version) || !r.get(flags))
        return badFormat("truncated header");
    if (version != WireVersion)
        return ErrorInfo::make(err::BadFormat,
                               QStringLiteral("The recordset was written in version %1, which this program "
                                              "does not read.")
                                   .arg(version));
    if (flags > 1)
        return badFormat("unknown flags");

    quint32 fieldCount = 0;
    if (!r.get(fieldCount))
        return badFormat("truncated header");
    if (qsizetype(fieldCount) > r.remaining() / kMinFieldBytes)
        return badFormat("more fields than bytes");
    QList<FieldInfo> fields;
    fields.reserve(qsizetype(fieldCount));
    for (quint32 i = 0; i < fieldCount; ++i) {
        FieldInfo field;
        quint16 type = 0;
        qint32 size = 0;
        quint8 nullable = 0;
        if (!r.getString(field.name) || !r.get(type) || !r.get(size) || !r.get(nullable))
            return badFormat("truncated field list");
        if (!isKnownVarType(type) || nullable > 1)
            return badFormat("unknown field type");
        field.type = VarType(type);
        field.definedSize = size;
        field.nullable = nullable != 0;
        fields.append(std::move(field));
    }

    quint32 rowCount = 0;
    if (!r.get(rowCount))
        return badFormat("truncated row count");
    if (rowCount > quint32(INT_MAX - 1))
        return badFormat("too many rows");
    // Every cell takes at least its one-byte code.
    const qint64 cellCount = qint64(rowCount) * qint64(fieldCount);
    if (cellCount > r.remaining())
        return badFormat("truncated rows");
    if ((flags & 1) == 0 && (fieldCount != 0 || rowCount != 0))
        return badFormat("a closed recordset with content");

    Recordset result;
    detail::RecordsetData& d = *result.m_d;
    d.open = (flags & 1) != 0;
    d.fields = std::move(fields);
    d.cells.reserve(std::size_t(cellCount));
    for (qint64 i = 0; i < cellCount; ++i) {
        if (!readCell(r, d.cells.emplace_back()))
            return badFormat("truncated or unknown cell");
    }
    if (!r.atEnd())
        return badFormat("trailing bytes");
    d.rowCount = int(rowCount);
    result.m_pos = 0;
    return result;
}

QDataStream& operator<<(QDataStream& out, const Recordset& recordset)
{
    return out << recordset.serialize();
}

QDataStream& operator>>(QDataStream& in, Recordset& recordset)
{
    QByteArray bytes;
    in >> bytes;
    if (in.status() != QDataStream::Ok) {
        recordset = Recordset();
        return in;
    }
    Result<Recordset> read = Recordset::deserialize(bytes);
    if (!read.ok()) {
        in.setStatus(QDataStream::ReadCorruptData);
        recordset = Recordset();
        return in;
    }
    recordset = std::move(read).value();
    return in;
}

} // namespace qv
