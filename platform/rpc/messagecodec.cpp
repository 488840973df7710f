// Message encoding. Lists are written as a count followed by the items; readers never reserve by a
// count they were sent (the payload limit already bounds what a list can hold) and stop at the
// first damaged item.
#include "messagecodec.h"

#include "framepieces.h"
#include "rpcerrors.h"
#include "argumentwire.h"

#include <QBuffer>
#include <QDataStream>
#include <QIODevice>

#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>

namespace qv::rpc {

namespace detail {
thread_local bool streamCodingForced = false;
} // namespace detail

namespace {

constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_6_4;

[[gnu::cold]] ErrorInfo damaged(const char* what, const QString& reason)
{
    return makeError(err::InvalidData, QStringLiteral("Damaged %1 message: %2.").arg(QLatin1String(what), reason));
}

// Answers an empty text when the stream read everything well, else why not.
template<class In>
QString checkFinished(const In& in)
{
    if (in.status() != QDataStream::Ok)
        return QStringLiteral("the payload is truncated or corrupt");
    if (!in.atEnd())
        return QStringLiteral("unexpected bytes after the message");
    return {};
}

// A QBuffer is a QObject: making one, and a stream on it, for every message cost more than writing
// or reading the message. So each thread keeps a stream on a buffer for the frames it writes and one
// for the payloads it reads, and takes a fresh one only when its own is in use further up the stack.
struct ReusedStream {
    QByteArray bytes;
    QBuffer buffer{&bytes};
    QDataStream stream{&buffer};
    bool busy = false;

    explicit ReusedStream(qsizetype payloadStart)
    {
        stream.setVersion(kStreamVersion);
        // Recordsets written into a frame place their columns by where its payload starts.
        if (payloadStart > 0)
            buffer.setProperty(kPayloadStartProperty, payloadStart);
    }
};

class Borrowed {
public:
    Borrowed(ReusedStream& reused, qsizetype payloadStart)
    {
        if (reused.busy) {
            m_fresh = std::make_unique<ReusedStream>(payloadStart);
            m_stream = m_fresh.get();
        } else {
            m_stream = &reused;
        }
        m_stream->busy = true;
        m_stream->stream.resetStatus();
    }
    ~Borrowed()
    {
        m_stream->buffer.close();
        m_stream->bytes = QByteArray();
        m_stream->busy = false;
    }
    Borrowed(const Borrowed&) = delete;
    Borrowed& operator=(const Borrowed&) = delete;
    ReusedStream* operator->() const { return m_stream; }

private:
    std::unique_ptr<ReusedStream> m_fresh;
    ReusedStream* m_stream;
};

// Writes a payload, after the room of a header when a frame kind is given; the header is filled in
// once the payload's length is known. A message without recordsets (plain) is written in memory;
// one with recordsets through the thread's stream, which places their columns.
template<class Write>
QByteArray build(std::optional<MessageKind> frameKind, bool plain, Write write)
{
    const qsizetype headerSize = frameKind ? kFrameHeaderSize : 0;
    QByteArray bytes;
    if (plain && !detail::streamCodingForced) {
        bytes.reserve(256); // most messages fit without growing
        bytes.resize(headerSize);
        ByteWriter out(bytes);
        write(out);
    } else {
        thread_local ReusedStream framesWritten(kFrameHeaderSize);
        thread_local ReusedStream payloadsWritten(0);
        Borrowed writer(frameKind ? framesWritten : payloadsWritten, headerSize);
        writer->bytes.reserve(256);
        writer->bytes.resize(headerSize);
        writer->buffer.open(QIODevice::WriteOnly);
        writer->buffer.seek(headerSize);
        write(writer->stream);
        writer->buffer.close();
        bytes = std::move(writer->bytes);
    }
    if (frameKind)
        writeFrameHeader(reinterpret_cast<uchar*>(bytes.data()), *frameKind, quint32(bytes.size() - kFrameHeaderSize));
    return bytes;
}

// Writes a frame into a kept buffer: as build(), without making the buffer again when it is not
// shared and has room; writeCommon may put the payload in place itself (answering true).
template<class WriteCommon, class Write>
void buildInto(QByteArray& bytes, MessageKind frameKind, bool plain, WriteCommon writeCommon, Write write)
{
    if (!plain || detail::streamCodingForced) {
        bytes = build(frameKind, plain, write);
        return;
    }
    constexpr qsizetype kRoom = 256; // most messages fit without growing
    if (!bytes.isDetached() || bytes.capacity() < kRoom) {
        bytes = QByteArray();
        bytes.reserve(kRoom);
    }
    // writeCommon sizes the frame itself, header and all.
    if (!writeCommon(bytes)) {
        bytes.resize(kFrameHeaderSize);
        ByteWriter out(bytes);
        write(out);
    }
    writeFrameHeader(reinterpret_cast<uchar*>(bytes.data()), frameKind, quint32(bytes.size() - kFrameHeaderSize));
}

// Reads a payload through the thread's stream, into which the payload is shared, not copied (a
// recordset read in place keeps it alive).
template<class Read>
auto parseStream(const QByteArray& payload, Read read)
{
    thread_local ReusedStream payloadsRead(0);
    Borrowed reader(payloadsRead, 0);
    reader->bytes = payload;
    reader->buffer.open(QIODevice::ReadOnly);
    return read(reader->stream);
}

// Reads a payload in memory; one that carries a recordset is read again through the stream.
template<class Read>
auto parse(const QByteArray& payload, Read read)
{
    if (!detail::streamCodingForced) {
        ByteReader in(payload);
        auto message = read(in);
        if (!in.needsStream())
            return message;
    }
    return parseStream(payload, read);
}

template<class Out>
void writeCreateObject(Out& out, const CreateObjectRequest& request)
{
    out << request.callId << request.classId;
}

template<class Out>
void writeCall(Out& out, const CallRequest& request)
{
    out << request.callId << request.objectId << request.method << quint32(request.arguments.size());
    for (const Argument& argument : request.arguments)
        out << argument;
}

template<class Out>
void writeAnswer(Out& out, quint64 callId, const Answer& answer)
{
    out << callId << answer.result << quint32(answer.outArguments.size());
    for (const OutArgument& outArgument : answer.outArguments)
        out << quint32(outArgument.index) << outArgument.value;
    out << answer.error;
}

// The answer most calls get, a plain result with no error and nothing by reference, put in place
// after the room of the frame header in one step: the same bytes writeAnswer() writes (call id, result as its type number and value, no
// by-reference arguments, error number 0 and its two empty texts). False for any other answer.
[[gnu::hot]] bool writeCommonAnswer(QByteArray& bytes, quint64 callId, const Answer& answer)
{
    const ErrorInfo& error = answer.error;
    if (!answer.outArguments.isEmpty() || error.number != 0 || !error.source.isEmpty() || !error.description.isEmpty())
        return false;
    const Variant& result = answer.result;
    const VarType type = result.type();
    qsizetype valueSize = 0;
    switch (type) {
    case VarType::Empty:
    case VarType::Null: break;
    case VarType::Boolean: valueSize = 1; break;
    case VarType::Long: valueSize = 4; break;
    case VarType::String:
        valueSize = 4 + 2 * result.stringRef().size();
        if (valueSize > 1024)
            return false;
        break;
    default: return false;
    }
    // The same call's answer again (the common case) has the size already: resize() is out of line.
    if (const qsizetype size = kFrameHeaderSize + 8 + 2 + valueSize + 4 + 4 + 4 + 4; bytes.size() != size)
        bytes.resize(size);
    char* at = bytes.data() + kFrameHeaderSize;
    const auto put = [&at](auto value) {
        qToBigEndian(value, at);
        at += sizeof value;
    };
    put(callId);
    put(quint16(type));
    switch (type) {
    case VarType::Boolean: put(quint8(result.toBoolean().value() ? 1 : 0)); break;
    case VarType::Long: put(result.toLong().value()); break;
    case VarType::String: {
        const QString& text = result.stringRef();
        if (text.isNull()) {
            put(quint32(0xffffffffu));
        } else {
            put(quint32(2 * text.size()));
            qToBigEndian<char16_t>(reinterpret_cast<const char16_t*>(text.constData()), text.size(), at); // as ByteWriter
            at += 2 * text.size();
        }
        break;
    }
    default: break;
    }
    put(quint32(0)); // by-reference arguments
    put(quint32(0)); // error number
    put(quint32(error.source.isNull() ? 0xffffffffu : 0u));
    put(quint32(error.description.isNull() ? 0xffffffffu : 0u));
    return true;
}

template<class Out>
void writeAnswer(Out& out, const AnswerMessage& message)
{
    writeAnswer(out, message.callId, message.answer);
}

// A method name kept from the call before stays as it is when the call names it again.
void readName(ByteReader& in, QString& name)
{
    in.readKeeping(name);
}

void readName(QDataStream& in, QString& name)
{
    in >> name;
}

bool plain(const Arguments& arguments)
{
    return std::none_of(arguments.cbegin(), arguments.cend(), [](const Argument& a) { return a.isRecordset(); });
}

[[gnu::hot]] bool plain(const Answer& answer)
{
    return std::none_of(answer.outArguments.cbegin(), answer.outArguments.cend(),
                        [](const OutArgument& out) { return out.value.isRecordset(); });
}

bool plain(const AnswerMessage& message)
{
    return plain(message.answer);
}

bool nameOk(const QString& name)
{
    return !name.isEmpty() && name.size() <= kMaxNameLength;
}

} // namespace

QByteArray encodeCreateObject(const CreateObjectRequest& request)
{
    return build(std::nullopt, true, [&](auto& out) { writeCreateObject(out, request); });
}

QByteArray encodeCall(const CallRequest& request)
{
    return build(std::nullopt, plain(request.arguments), [&](auto& out) { writeCall(out, request); });
}

QByteArray encodeAnswer(const AnswerMessage& message)
{
    return build(std::nullopt, plain(message), [&](auto& out) { writeAnswer(out, message); });
}

QByteArray encodeFault(const QString& reason)
{
    return build(std::nullopt, true, [&](auto& out) { out << reason; });
}

QByteArray encodeCreateObjectFrame(const CreateObjectRequest& request)
{
    return build(MessageKind::CreateObject, true, [&](auto& out) { writeCreateObject(out, request); });
}

QByteArray encodeCallFrame(const CallRequest& request)
{
    return build(MessageKind::Call, plain(request.arguments), [&](auto& out) { writeCall(out, request); });
}

QByteArray encodeAnswerFrame(const AnswerMessage& message)
{
    return build(MessageKind::Answer, plain(message), [&](auto& out) { writeAnswer(out, message); });
}

[[gnu::hot]] void encodeAnswerFrame(quint64 callId, const Answer& answer, QByteArray& frame)
{
    buildInto(
        frame, MessageKind::Answer, plain(answer), [&](QByteArray& bytes) { return writeCommonAnswer(bytes, callId, answer); },
        [&](auto& out) { writeAnswer(out, callId, answer); });
}

std::unique_ptr<FramePieces> encodeAnswerFramePieces(const AnswerMessage& message)
{
    auto frame = std::make_unique<FramePieces>();
    {
        QDataStream out(frame.get());
        out.setVersion(kStreamVersion);
        writeAnswer(out, message);
    }
    frame->finish(MessageKind::Answer);
    return frame;
}

std::unique_ptr<FramePieces> encodeRowsFramePieces(quint64 callId, int argumentIndex, const Recordset& rows)
{
    auto frame = std::make_unique<FramePieces>();
    {
        QDataStream out(frame.get());
        out.setVersion(kStreamVersion);
        out << callId << qint32(argumentIndex) << rows;
    }
    frame->finish(MessageKind::Rows);
    return frame;
}

QByteArray encodeRowsVoidFrame(quint64 callId)
{
    return build(MessageKind::Rows, true, [&](auto& out) { out << callId << qint32(-1); });
}

QByteArray encodeFaultFrame(const QString& reason)
{
    return build(MessageKind::Fault, true, [&](auto& out) { out << reason; });
}

QByteArray encodeNoticeFrame(const NoticeMessage& notice)
{
    return build(MessageKind::Notice, true, [&](auto& out) {
        out << notice.topic << quint32(notice.values.size());
        for (const Variant& value : notice.values)
            out << value;
    });
}

Result<CreateObjectRequest> decodeCreateObject(const QByteArray& payload)
{
    return parse(payload, [](auto& in) -> Result<CreateObjectRequest> {
        CreateObjectRequest request;
        in >> request.callId >> request.classId;
        if (const QString problem = checkFinished(in); !problem.isEmpty())
            return damaged("create-object", problem);
        if (!nameOk(request.classId))
            return damaged("create-object", QStringLiteral("the class id is empty or too long"));
        return request;
    });
}

Result<CallRequest> decodeCall(const QByteArray& payload, bool allowRecordsets)
{
    CallRequest request;
    if (Status decoded = decodeCall(payload, allowRecordsets, request); !decoded.ok())
        return decoded.error();
    return request;
}

// A call without arguments (the most common kind), read in place: call id, object id, a name of
// characters and a count of 0 that ends the payload exactly. False for anything else, which the
// general reader then reads (and judges) as always.
[[gnu::hot]] bool readPlainCall(const QByteArray& payload, CallRequest& request)
{
    constexpr qsizetype kFixed = 8 + 4 + 4 + 4; // ids, name length, argument count
    const qsizetype size = payload.size();
    if (detail::streamCodingForced || size < kFixed + 2)
        return false;
    const char* at = payload.constData();
    const quint32 nameBytes = qFromBigEndian<quint32>(at + 12);
    if ((nameBytes & 1) || nameBytes > quint32(2 * kMaxNameLength) || qsizetype(nameBytes) != size - kFixed
        || qFromBigEndian<quint32>(at + 16 + nameBytes) != 0)
        return false;
    request.callId = qFromBigEndian<quint64>(at);
    request.objectId = qFromBigEndian<quint32>(at + 8);
    request.arguments.clear();
    const qsizetype count = qsizetype(nameBytes / 2);
    const char* name = at + 16;
    QString& method = request.method;
    bool same = method.size() == count;
    for (qsizetype i = 0; same && i < count; ++i)
        same = qFromBigEndian<char16_t>(name + 2 * i) == method.at(i).unicode();
    if (!same) {
        method.resize(count);
        qFromBigEndian<char16_t>(name, count, method.data());
    }
    return true;
}

// A call whose arguments are all texts (most calls of the data center), read in place. A text the
// same as the last call's at its place stays as it is, shared: a table and a column list written
// again and again cost no allocation. False for anything else, which the general reader then reads
// (and judges) as always.
[[gnu::hot]] bool readTextsCall(const QByteArray& payload, CallRequest& request)
{
    if (detail::streamCodingForced)
        return false;
    ByteReader in(payload);
    quint64 callId = 0;
    quint32 objectId = 0;
    quint32 count = 0;
    in >> callId >> objectId;
    readName(in, request.method);
    in >> count;
    if (in.status() != QDataStream::Ok || count == 0 || count > quint32(kMaxArguments) || !nameOk(request.method))
        return false;
    Arguments& arguments = request.arguments;
    if (arguments.size() > qsizetype(count))
        arguments.resize(qsizetype(count));
    for (quint32 i = 0; i < count; ++i) {
        quint8 flags = 0;
        quint16 type = 0;
        in >> flags >> type;
        if (in.status() != QDataStream::Ok || (flags & ~kArgumentByRef) || VarType(type) != VarType::String)
            return false;
        const bool kept = qsizetype(i) < arguments.size();
        // A recordset's variant() is Empty: only a kept text is compared.
        if (kept && arguments.at(i).variant().type() == VarType::String && in.skipIfSame(arguments.at(i).variant().stringRef())) {
            arguments[i].setByRef(flags & kArgumentByRef);
            continue;
        }
        QString text;
        in >> text;
        if (in.status() != QDataStream::Ok)
            return false;
        Argument argument(Variant::fromString(std::move(text)), flags & kArgumentByRef);
        if (kept)
            arguments[i] = std::move(argument);
        else
            arguments.append(std::move(argument));
    }
    if (!in.atEnd())
        return false;
    request.callId = callId;
    request.objectId = objectId;
    return true;
}

[[gnu::hot]] Status decodeCall(const QByteArray& payload, bool allowRecordsets, CallRequest& request)
{
    if (readPlainCall(payload, request) || readTextsCall(payload, request))
        return {};
    return parse(payload, [allowRecordsets, &request](auto& in) -> Status {
        request.callId = 0;
        request.objectId = kNoObject;
        request.arguments.clear();
        quint32 count = 0;
        in >> request.callId >> request.objectId;
        readName(in, request.method);
        in >> count;
        // An argument takes at least three bytes (flags and a type); more than the payload can hold,
        // or more than any method takes, is a damaged call.
        if (in.status() == QDataStream::Ok
            && (count > kMaxArguments || qint64(count) * 3 > bytesLeft(in)))
            return damaged("call", QStringLiteral("%1 arguments announced").arg(count));
        for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
            Argument argument;
            readArgument(in, argument, allowRecordsets);
            request.arguments.append(std::move(argument));
        }
        if (!allowRecordsets && in.status() == QDataStream::ReadCorruptData)
            return damaged("call", QStringLiteral("it is corrupt or carries a recordset before login"));
        if (const QString problem = checkFinished(in); !problem.isEmpty())
            return damaged("call", problem);
        if (!nameOk(request.method))
            return damaged("call", QStringLiteral("the method name is empty or too long"));
        return {};
    });
}

namespace {

// Reads an answer's fields; answers why the payload is not one, or an empty text.
template<class In>
QString readAnswer(In& in, quint64& callId, Answer& answer)
{
    quint32 count = 0;
    in >> callId >> answer.result >> count;
    for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        quint32 index = 0;
        Argument value;
        in >> index;
        readArgument(in, value, true);
        if (index > quint32(std::numeric_limits<int>::max())) {
            in.setStatus(QDataStream::ReadCorruptData);
            break;
        }
        answer.outArguments.append(OutArgument{int(index), std::move(value)});
    }
    in >> answer.error;
    return checkFinished(in);
}

// Most answers are one short value, no by-reference values and no error: the call id, the value's
// type and bytes, a zero count and an error of number 0 with two null texts. Read straight from
// those bytes; false for anything else, which the general reader takes.
[[gnu::hot]] bool readShortAnswer(const char* data, qsizetype size, quint64& callId, Answer& answer)
{
    static constexpr uchar kNoOutsNoError[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff};
    constexpr qsizetype kFixed = 8 + 2 + qsizetype(sizeof kNoOutsNoError);
    if (size < kFixed)
        return false;
    const auto* p = reinterpret_cast<const uchar*>(data);
    const VarType type = VarType(qFromBigEndian<quint16>(p + 8));
    const uchar* value = p + 10;
    qsizetype width = 0;
    switch (type) {
    case VarType::Empty:
    case VarType::Null: width = 0; break;
    case VarType::Boolean:
    case VarType::Byte: width = 1; break;
    case VarType::Integer: width = 2; break;
    case VarType::Long: width = 4; break;
    default: return false;
    }
    if (size != kFixed + width || memcmp(value + width, kNoOutsNoError, sizeof kNoOutsNoError) != 0)
        return false;
    callId = qFromBigEndian<quint64>(p);
    switch (type) {
    case VarType::Null: answer.result = Variant::null(); break;
    case VarType::Boolean: answer.result = Variant::fromBoolean(*value != 0); break;
    case VarType::Byte: answer.result = Variant::fromByte(*value); break;
    case VarType::Integer: answer.result = Variant::fromInteger(qFromBigEndian<qint16>(value)); break;
    case VarType::Long: answer.result = Variant::fromLong(qFromBigEndian<qint32>(value)); break;
    default: break; // Empty, as an Answer starts
    }
    return true;
}

} // namespace

Result<RowsMessage> decodeRows(const QByteArray& payload)
{
    // A part always carries a recordset, so it goes through the stream at once.
    return parseStream(payload, [](QDataStream& in) -> Result<RowsMessage> {
        RowsMessage message;
        qint32 index = -1;
        in >> message.callId >> index;
        if (in.status() == QDataStream::Ok && index >= 0) {
            if (quint32(index) >= kMaxArguments)
                return damaged("rows", QStringLiteral("argument %1 is out of range").arg(index));
            in >> message.rows;
        }
        if (const QString problem = checkFinished(in); !problem.isEmpty())
            return damaged("rows", problem);
        message.argumentIndex = index < 0 ? -1 : index;
        return message;
    });
}

Result<AnswerMessage> decodeAnswer(const QByteArray& payload)
{
    return parse(payload, [](auto& in) -> Result<AnswerMessage> {
        AnswerMessage message;
        if (const QString problem = readAnswer(in, message.callId, message.answer); !problem.isEmpty())
            return damaged("answer", problem);
        return message;
    });
}

[[gnu::hot]] AnswerInPlace decodeAnswerInPlace(const char* data, qsizetype size, quint64& callId, Answer& answer, ErrorInfo& damage)
{
    if (detail::streamCodingForced)
        return AnswerInPlace::NeedsPayload;
    if (readShortAnswer(data, size, callId, answer))
        return AnswerInPlace::Read;
    ByteReader in(data, size);
    const QString problem = readAnswer(in, callId, answer);
    if (in.needsStream())
        return AnswerInPlace::NeedsPayload;
    if (!problem.isEmpty()) {
        damage = damaged("answer", problem);
        return AnswerInPlace::Damaged;
    }
    return AnswerInPlace::Read;
}

[[gnu::hot]] bool writeCallFrame(QByteArray& frame, quint64 callId, ObjectId object, const QString& method, const Arguments& arguments)
{
    if (detail::streamCodingForced || (!arguments.isEmpty() && !plain(arguments)))
        return false;
    // The fixed part at once (header, call id, object, method name, argument count), the arguments
    // after it as the in-memory writer appends them.
    const qsizetype nameLength = method.size();
    const qsizetype fixed = kFrameHeaderSize + 8 + 4 + 4 + 2 * nameLength + 4;
    if (frame.capacity() < fixed)
        frame.reserve(qMax<qsizetype>(fixed, 256));
    if (frame.size() != fixed) // the same call again has it (resize() is out of line)
        frame.resize(fixed);
    uchar* at = reinterpret_cast<uchar*>(frame.data()) + kFrameHeaderSize;
    qToBigEndian<quint64>(callId, at);
    qToBigEndian<quint32>(object, at + 8);
    qToBigEndian<quint32>(method.isNull() ? 0xffffffffu : quint32(2 * nameLength), at + 12);
    // Names are short: a plain loop costs less than the byte swapper's set-up. (constData(), not
    // utf16(): that one makes a null or borrowed name a string of its own.)
    const QChar* name = method.constData();
    for (qsizetype i = 0; i < nameLength; ++i)
        qToBigEndian<quint16>(name[i].unicode(), at + 16 + 2 * i);
    qToBigEndian<quint32>(quint32(arguments.size()), at + 16 + 2 * nameLength);
    if (!arguments.isEmpty()) {
        ByteWriter out(frame);
        for (const Argument& argument : arguments)
            out << argument;
    }
    writeFrameHeader(reinterpret_cast<uchar*>(frame.data()), MessageKind::Call, quint32(frame.size() - kFrameHeaderSize));
    return true;
}

Result<QString> decodeFault(const QByteArray& payload)
{
    return parse(payload, [](auto& in) -> Result<QString> {
        QString reason;
        in >> reason;
        if (const QString problem = checkFinished(in); !problem.isEmpty())
            return damaged("fault", problem);
        return reason;
    });
}

Result<NoticeMessage> decodeNotice(const QByteArray& payload)
{
    if (payload.size() > kMaxNoticePayload)
        return damaged("notice", QStringLiteral("it is larger than a notice may be"));
    return parse(payload, [](auto& in) -> Result<NoticeMessage> {
        NoticeMessage notice;
        quint32 count = 0;
        in >> notice.topic >> count;
        // Only a count that was read is judged: after a failed read the two readers may differ in
        // what they left in it.
        if (in.status() == QDataStream::Ok && count > kMaxNoticeValues)
            return damaged("notice", QStringLiteral("it carries too many values"));
        for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
            Variant value;
            in >> value;
            notice.values.append(value);
        }
        if (const QString problem = checkFinished(in); !problem.isEmpty())
            return damaged("notice", problem);
        if (!nameOk(notice.topic))
            return damaged("notice", QStringLiteral("the topic is empty or too long"));
        return notice;
    });
}

} // namespace qv::rpc
