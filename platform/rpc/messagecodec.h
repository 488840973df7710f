// The payloads of the transport's frames and their encoding in QDataStream's layout. Every decoder checks the
// stream's status and that the payload was consumed exactly, so a damaged or padded payload is
// refused rather than half-read. The stream version is pinned so that a newer Qt on one end does
// not change the encoding.
#pragma once

#include "answer.h"
#include "argument.h"
#include "frame.h"
#include "objectid.h"

#include "result.h"

#include <QByteArray>
#include <QString>

namespace qv::rpc {

struct CreateObjectRequest {
    quint64 callId = 0;
    QString classId;
};

struct CallRequest {
    quint64 callId = 0;
    ObjectId objectId = kNoObject;
    QString method;
    Arguments arguments;
};

struct AnswerMessage {
    quint64 callId = 0;
    Answer answer;
};

// A message the server pushes to a client unasked: what it is about and its values.
struct NoticeMessage {
    QString topic;
    QList<Variant> values;
    friend bool operator==(const NoticeMessage&, const NoticeMessage&) = default;
};

// Rows of a long read sent ahead of its call's answer: a part of the recordset argument at index,
// or (index -1, no rows) word that the parts of the call sent so far are void.
struct RowsMessage {
    quint64 callId = 0;
    int argumentIndex = -1;
    Recordset rows;
};

// Longest class id or method name accepted; names are short identifiers.
inline constexpr int kMaxNameLength = 256;
// Most arguments one call may carry; methods take a handful.
inline constexpr quint32 kMaxArguments = 256;
// Most values one notice carries, and its largest payload: notices are short texts.
inline constexpr quint32 kMaxNoticeValues = 16;
inline constexpr qsizetype kMaxNoticePayload = 64 * 1024;

// Payloads alone.
[[nodiscard]] QByteArray encodeCreateObject(const CreateObjectRequest& request);
[[nodiscard]] QByteArray encodeCall(const CallRequest& request);
[[nodiscard]] QByteArray encodeAnswer(const AnswerMessage& message);
[[nodiscard]] QByteArray encodeFault(const QString& reason);

// Whole frames (header and payload written into one buffer, so a large payload is not copied
// again to put a header in front of it). The payload's length is the frame's size minus
// kFrameHeaderSize; callers check it against their limit.
[[nodiscard]] QByteArray encodeCreateObjectFrame(const CreateObjectRequest& request);
[[nodiscard]] QByteArray encodeCallFrame(const CallRequest& request);
[[nodiscard]] QByteArray encodeAnswerFrame(const AnswerMessage& message);
[[nodiscard]] QByteArray encodeFaultFrame(const QString& reason);
[[nodiscard]] QByteArray encodeNoticeFrame(const NoticeMessage& notice);
// The word that a call's rows sent ahead are void (a part's frame is written in pieces: framepieces.h).
[[nodiscard]] QByteArray encodeRowsVoidFrame(quint64 callId);
// The same answer frame written into frame, whose room is reused when no one else shares it (a
// connection's worker keeps one for all its answers).
void encodeAnswerFrame(quint64 callId, const Answer& answer, QByteArray& frame);

// Each answers InvalidData with the reason when the payload is not a well-formed message.
[[nodiscard]] Result<CreateObjectRequest> decodeCreateObject(const QByteArray& payload);
// allowRecordsets false refuses a call that carries a recordset (before login).
[[nodiscard]] Result<CallRequest> decodeCall(const QByteArray& payload, bool allowRecordsets = true);
// The same into a request kept from the call before: its method name stays as it is (shared, not
// made again) when the call names the same method, its argument list keeps its room.
[[nodiscard]] Status decodeCall(const QByteArray& payload, bool allowRecordsets, CallRequest& into);
[[nodiscard]] Result<AnswerMessage> decodeAnswer(const QByteArray& payload);
[[nodiscard]] Result<QString> decodeFault(const QByteArray& payload);
// Also refuses more values than kMaxNoticeValues, a payload over kMaxNoticePayload and recordsets.
[[nodiscard]] Result<NoticeMessage> decodeNotice(const QByteArray& payload);
// A part's recordset is read where it lies in the payload.
[[nodiscard]] Result<RowsMessage> decodeRows(const QByteArray& payload);

// The client's coding of a call and its answer without a buffer of their own, byte for byte and
// refusal for refusal the same as above.
// Writes a call's whole frame into frame, whose room is reused from call to call; false (frame
// then holds nothing useful) when an argument is a recordset, which encodeCallFrame writes.
[[nodiscard]] bool writeCallFrame(QByteArray& frame, quint64 callId, ObjectId object, const QString& method,
                                  const Arguments& arguments);
enum class AnswerInPlace { Read, Damaged, NeedsPayload };
// Reads an answer payload where it lies (bytes the caller reuses afterwards): Read fills callId and
// answer; Damaged sets damage to decodeAnswer's refusal; NeedsPayload when the answer carries a
// recordset, whose values stay in the bytes they were read from: decodeAnswer reads a copy.
[[nodiscard]] AnswerInPlace decodeAnswerInPlace(const char* data, qsizetype size, quint64& callId, Answer& answer,
                                                ErrorInfo& damage);

namespace detail {
// Messages without recordsets are written and read in memory, the others through QDataStream;
// while this is set on a thread, all of its messages go through QDataStream, so that checks can
// hold the two codings against each other.
extern thread_local bool streamCodingForced;
} // namespace detail

} // namespace qv::rpc
