// Message encoding. Lists are written as a count followed by the items; readers never reserve by a
// count they were sent (the payload limit already bounds what a list can hold) and stop at the
// first damaged item.
#include "messagecodec.h"

#include "framepieces.h"
#include "rpcerrors.h"

#include <QBuffer>
#include <QDataStream>
#include <QIODevice>

#include <limits>
#include <optional>

namespace qv::rpc {

namespace {

constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_6_4;

ErrorInfo damaged(const char* what, const QString& reason)
{
    return makeError(err::InvalidData, QStringLiteral("Damaged %1 message: %2.").arg(QLatin1String(what), reason));
}

// Answers an empty text when the stream read everything well, else why not.
QString checkFinished(const QDataStream& in)
{
    if (in.status() != QDataStream::Ok)
        return QStringLiteral("the payload is truncated or corrupt");
    if (!in.atEnd())
        return QStringLiteral("unexpected bytes after the message");
    return {};
}

// Writes a payload, after a header placeholder when a frame kind is given; the header is filled
// in once the payload's length is known.
template<class Write>
QByteArray build(std::optional<MessageKind> frameKind, Write write)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (frameKind) {
        buffer.write(QByteArray(kFrameHeaderSize, '\0'));
        buffer.setProperty(kPayloadStartProperty, kFrameHeaderSize);
    }
    {
        QDataStream out(&buffer);
        out.setVersion(kStreamVersion);
        write(out);
    }
    buffer.close();
    if (frameKind)
        writeFrameHeader(reinterpret_cast<uchar*>(bytes.data()), *frameKind, quint32(bytes.size() - kFrameHeaderSize));
    return bytes;
}

void writeCreateObject(QDataStream& out, const CreateObjectRequest& request)
{
    out << request.callId << request.classId;
}

void writeCall(QDataStream& out, const CallRequest& request)
{
    out << request.callId << request.objectId << request.method << quint32(request.arguments.size());
    for (const Argument& argument : request.arguments)
        out << argument;
}

void writeAnswer(QDataStream& out, const AnswerMessage& message)
{
    out << message.callId << message.answer.result << quint32(message.answer.outArguments.size());
    for (const OutArgument& outArgument : message.answer.outArguments)
        out << quint32(outArgument.index) << outArgument.value;
    out << message.answer.error;
}

bool nameOk(const QString& name)
{
    return !name.isEmpty() && name.size() <= kMaxNameLength;
}

} // namespace

QByteArray encodeCreateObject(const CreateObjectRequest& request)
{
    return build(std::nullopt, [&](QDataStream& out) { writeCreateObject(out, request); });
}

QByteArray encodeCall(const CallRequest& request)
{
    return build(std::nullopt, [&](QDataStream& out) { writeCall(out, request); });
}

QByteArray encodeAnswer(const AnswerMessage& message)
{
    return build(std::nullopt, [&](QDataStream& out) { writeAnswer(out, message); });
}

QByteArray encodeFault(const QString& reason)
{
    return build(std::nullopt, [&](QDataStream& out) { out << reason; });
}

QByteArray encodeCreateObjectFrame(const CreateObjectRequest& request)
{
    return build(MessageKind::CreateObject, [&](QDataStream& out) { writeCreateObject(out, request); });
}

QByteArray encodeCallFrame(const CallRequest& request)
{
    return build(MessageKind::Call, [&](QDataStream& out) { writeCall(out, request); });
}

QByteArray encodeAnswerFrame(const AnswerMessage& message)
{
    return build(MessageKind::Answer, [&](QDataStream& out) { writeAnswer(out, message); });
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

QByteArray encodeFaultFrame(const QString& reason)
{
    return build(MessageKind::Fault, [&](QDataStream& out) { out << reason; });
}

Result<CreateObjectRequest> decodeCreateObject(const QByteArray& payload)
{
    QDataStream in(payload);
    in.setVersion(kStreamVersion);
    CreateObjectRequest request;
    in >> request.callId >> request.classId;
    if (const QString problem = checkFinished(in); !problem.isEmpty())
        return damaged("create-object", problem);
    if (!nameOk(request.classId))
        return damaged("create-object", QStringLiteral("the class id is empty or too long"));
    return request;
}

Result<CallRequest> decodeCall(const QByteArray& payload, bool allowRecordsets)
{
    QDataStream in(payload);
    in.setVersion(kStreamVersion);
    CallRequest request;
    quint32 count = 0;
    in >> request.callId >> request.objectId >> request.method >> count;
    // An argument takes at least three bytes (flags and a type); more than the payload can hold,
    // or more than any method takes, is a damaged call.
    if (in.status() == QDataStream::Ok
        && (count > kMaxArguments || qint64(count) * 3 > in.device()->bytesAvailable()))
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
    return request;
}

Result<AnswerMessage> decodeAnswer(const QByteArray& payload)
{
    QDataStream in(payload);
    in.setVersion(kStreamVersion);
    AnswerMessage message;
    quint32 count = 0;
    in >> message.callId >> message.answer.result >> count;
    for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        quint32 index = 0;
        Argument value;
        in >> index >> value;
        if (index > quint32(std::numeric_limits<int>::max())) {
            in.setStatus(QDataStream::ReadCorruptData);
            break;
        }
        message.answer.outArguments.append(OutArgument{int(index), std::move(value)});
    }
    in >> message.answer.error;
    if (const QString problem = checkFinished(in); !problem.isEmpty())
        return damaged("answer", problem);
    return message;
}

Result<QString> decodeFault(const QByteArray& payload)
{
    QDataStream in(payload);
    in.setVersion(kStreamVersion);
    QString reason;
    in >> reason;
    if (const QString problem = checkFinished(in); !problem.isEmpty())
        return damaged("fault", problem);
    return reason;
}

} // namespace qv::rpc
