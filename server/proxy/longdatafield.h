// LongDataField (client side): the session's FileField, which moves the bytes of one stored file
// (TBLFILE.F_FDATA) between this program and the database in blocks. Members keep the data server's
// names, order and answers: a count or 0 on success, -1 on failure with the reason in the session's
// ErrInfo (a transport failure too). Blocks travel as Variants holding a byte array.
// The object is the session's own: it works only while its DataCenter's connection is open.
#pragma once

#include "remotemember.h"
#include "subobjectcontract.h"

#include "variant.h"

#include <QString>

namespace qv::proxy {

class LongDataField {
public:
    static constexpr qint32 kBlockSize = contract::filefield::kBlockSize;
    // The largest block size InitLoading may ask for.
    static constexpr qint32 kMaxLoadBlockSize = contract::filefield::kMaxLoadBlockSize;

    explicit LongDataField(RemoteMember member) : m_member(std::move(member)) {}

    // Starts reading the column of the row, BlockSize bytes per Load (at most kMaxLoadBlockSize);
    // answers its size in bytes (0: nothing to load).
    [[nodiscard]] qint32 InitLoading(const QString& TableName, const QString& RecordID, const QString& FieldName,
                                     qint32 BlockSize = kBlockSize);
    // The next block into Buffer; answers its size. Buffer is left as it was on failure.
    [[nodiscard]] qint32 Load(Variant& Buffer);
    // False also when the server cannot be asked.
    [[nodiscard]] bool IsLoading();
    qint32 AbortLoading();
    // Starts writing the column of the row; nothing is stored before SubmitSaving.
    [[nodiscard]] qint32 InitSaving(const QString& TableName, const QString& RecordID, const QString& FieldName);
    // Appends the first BytesToWrite bytes of Buffer (at most kBlockSize); answers the position after them.
    [[nodiscard]] qint32 Save(const Variant& Buffer, qint32 BytesToWrite);
    [[nodiscard]] bool IsSaving();
    // Stores the written bytes and their size in one step.
    [[nodiscard]] qint32 SubmitSaving();
    // Drops what was written; the stored bytes stay as they were.
    qint32 AbortSaving();
    // Copies the stored bytes of row SrcRecordID into row DestRecordID on the server.
    [[nodiscard]] qint32 Duplicate(const QString& TableName, const QString& FieldName, const QString& SrcRecordID,
                                   const QString& DestRecordID);

private:
    // One call of the contract's method; only the methods the server's table serves compile.
    template <class M, class... Values>
    typename M::Result::Type call(Values&... values)
    {
        static_assert(contract::isListed<M, contract::filefield::Methods>, "the server serves only the listed methods");
        return m_member.invoke<M>(values...);
    }

    RemoteMember m_member;
};

} // namespace qv::proxy
