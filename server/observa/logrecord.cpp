// Records carry their own length so that a reader never searches the data for a separator: any
// byte sequence may appear inside a parameter. The magic word lets a reader tell a cut-short last
// record (a crash during an append) from bytes that were never a log.
#include "logrecord.h"

#include <QStringDecoder>
#include <QtEndian>

namespace qv::observa::detail {
namespace {

constexpr char kMagic[4] = {'Q', 'V', 'L', 'S'};
// The first version, without the session word.
constexpr char kMagicV1[4] = {'Q', 'V', 'L', 'R'};
constexpr qint32 kFrameBytes = 8;

void putU32(QByteArray& out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

bool takeU32(QByteArrayView data, qsizetype& at, quint32& value)
{
    if (data.size() - at < 4)
        return false;
    value = qFromLittleEndian<quint32>(data.data() + at);
    at += 4;
    return true;
}

bool decodePayload(QByteArrayView payload, bool withSession, LogRecord& record)
{
    qsizetype at = 0;
    quint32 iface = 0, method = 0, session = 0, count = 0;
    if (!takeU32(payload, at, iface) || !takeU32(payload, at, method))
        return false;
    if (withSession && !takeU32(payload, at, session))
        return false;
    if (!takeU32(payload, at, count))
        return false;
    // Each parameter needs at least its length word.
    if (count > static_cast<quint32>((payload.size() - at) / 4))
        return false;
    QStringList params;
    params.reserve(static_cast<qsizetype>(count));
    for (quint32 i = 0; i < count; ++i) {
        quint32 length = 0;
        if (!takeU32(payload, at, length) || length > static_cast<quint32>(payload.size() - at))
            return false;
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString text = decoder(payload.sliced(at, length));
        if (decoder.hasError())
            return false;
        params.append(std::move(text));
        at += length;
    }
    if (at != payload.size())
        return false;
    record.interfaceCode = static_cast<qint32>(iface);
    record.methodCode = static_cast<qint32>(method);
    record.session = session;
    record.params = std::move(params);
    return true;
}

} // namespace

QByteArray encodeLogRecord(const LogRecord& record)
{
    QByteArray payload;
    putU32(payload, static_cast<quint32>(record.interfaceCode));
    putU32(payload, static_cast<quint32>(record.methodCode));
    putU32(payload, record.session);
    putU32(payload, static_cast<quint32>(record.params.size()));
    for (const QString& param : record.params) {
        const QByteArray utf8 = param.toUtf8();
        putU32(payload, static_cast<quint32>(utf8.size()));
        payload.append(utf8);
    }
    QByteArray out(kMagic, 4);
    putU32(out, static_cast<quint32>(payload.size()));
    out.append(payload);
    return out;
}

LogReadOutcome readLogRecord(TTextStream& stream, LogRecord& record)
{
    const qint32 left = stream.BytesLeft();
    if (left <= 0)
        return LogReadOutcome::End;
    const QByteArrayView rest(stream.BufferAddr() + stream.Position(), left);
    const qsizetype magicBytes = qMin<qsizetype>(4, rest.size());
    const bool current = rest.first(magicBytes) == QByteArrayView(kMagic, magicBytes);
    if (!current && rest.first(magicBytes) != QByteArrayView(kMagicV1, magicBytes))
        return LogReadOutcome::NotALog;
    if (left < kFrameBytes)
        return LogReadOutcome::Torn;
    const quint32 length = qFromLittleEndian<quint32>(rest.data() + 4);
    if (length > static_cast<quint32>(left - kFrameBytes))
        return LogReadOutcome::Torn;
    const QByteArrayView payload = rest.sliced(kFrameBytes, length);
    const bool parsed = decodePayload(payload, current, record);
    (void)stream.SeekTo(TTextStream::kSeekCurrent, kFrameBytes + static_cast<qint32>(length));
    return parsed ? LogReadOutcome::Record : LogReadOutcome::Damaged;
}

LogScan scanLog(TTextStream& stream, qint32 headerInterfaceCode)
{
    LogScan scan;
    (void)stream.SeekTo(TTextStream::kSeekStart);
    for (;;) {
        LogRecord record;
        const LogReadOutcome outcome = readLogRecord(stream, record);
        switch (outcome) {
        case LogReadOutcome::Record:
            if (record.interfaceCode != headerInterfaceCode)
                scan.holdsCalls = true;
            scan.completeBytes = stream.Position();
            continue;
        case LogReadOutcome::Damaged:
            // A whole frame whose content does not parse may still be a call: keep it.
            scan.holdsCalls = true;
            scan.completeBytes = stream.Position();
            continue;
        case LogReadOutcome::End:
            return scan;
        case LogReadOutcome::Torn:
            scan.torn = true;
            return scan;
        case LogReadOutcome::NotALog:
            scan.notALog = true;
            return scan;
        }
    }
}

} // namespace qv::observa::detail
