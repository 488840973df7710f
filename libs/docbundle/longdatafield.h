// LongDataField: the data server's transfer of one long binary column in blocks, as the session's
// FileField answers it. Every member answers a non-negative number on success and a negative one on
// failure (the reason in the session's ErrInfo); the two aborts' answers are not looked at.
// DataCenterBundleServer answers the session's FileField through DataCenterFileField; the tests
// also use an in-memory one.
#pragma once

#include <QByteArray>
#include <QString>

namespace qv::docbundle {

class LongDataField {
public:
    virtual ~LongDataField() = default;

    // Starts reading the column of the row; answers the stored length in bytes.
    [[nodiscard]] virtual qint32 InitLoading(const QString& TableName, const QString& RecordID,
                                             const QString& FieldName, qint32 BlockSize) = 0;
    // The next block (at most the block size) into Buffer; answers its length.
    [[nodiscard]] virtual qint32 Load(QByteArray& Buffer) = 0;
    virtual qint32 AbortLoading() = 0;
    // Empties the column and starts writing it.
    [[nodiscard]] virtual qint32 InitSaving(const QString& TableName, const QString& RecordID,
                                            const QString& FieldName) = 0;
    // Appends the first BytesToWrite bytes of Buffer.
    [[nodiscard]] virtual qint32 Save(const QByteArray& Buffer, qint32 BytesToWrite) = 0;
    // Completes the writing (the server sets the stored size).
    [[nodiscard]] virtual qint32 SubmitSaving() = 0;
    // Discards the writing; the server leaves the column empty.
    virtual qint32 AbortSaving() = 0;
    // Copies the column of row SourceID into row TargetID on the server.
    [[nodiscard]] virtual qint32 Duplicate(const QString& TableName, const QString& FieldName,
                                           const QString& SourceID, const QString& TargetID) = 0;
};

} // namespace qv::docbundle
