// LongDataField: moves the bytes of a stored file (TBLFILE.F_FDATA) between a client and the database
// in blocks. Each session owns one and hands it out as its FileField.
//
// Loading reads the whole value once and hands it out block by block. Saving collects the blocks in
// the session and writes the whole value, with its byte count, in one statement at SubmitSaving: no
// other session ever sees a half-written file, F_FSIZE always matches F_FDATA, and an aborted or failed
// save leaves the old data in place.
//
// Only the file-data column of the stored files can be named. A file belongs to the records that
// hold its id (tables marked as having a file): reading it needs the right to read those records and
// saving it the right to change them; a file no record holds yet follows the stored files' own rights.
//
// A submitted save is one record of the operation log carrying the stored bytes (base64), so that a
// replay of the log stores the same file; starting or dropping a save changes nothing and is not logged.
//
// Every operation answers -1 on failure with the error in the session's ErrInfo.
#pragma once

#include "result.h"
#include "variant.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace qv::datahost {

class DataCenter;

class LongDataField {
public:
    static constexpr qint32 kBlockSize = 4096;
    // The most bytes one Load hands out: the value is in memory already, but one answer stays small
    // beside the transport's frame limit.
    static constexpr qint32 kMaxLoadBlockSize = 64 * kBlockSize;
    // The only column whose value moves in blocks, and its table.
    static constexpr const char kFileTable[] = "TBLFILE";
    static constexpr const char kFileColumn[] = "F_FDATA";

    explicit LongDataField(DataCenter& session);

    // Reads the value and answers its size in bytes (0 for a null or empty value: nothing to load).
    // A block size of 0 or below stands for the default; one above kMaxLoadBlockSize is refused.
    [[nodiscard]] qint32 InitLoading(const QString& TableName, const QString& RecordID, const QString& FieldName,
                                     qint32 BlockSize = kBlockSize);
    // The next block (of the block size InitLoading took, the last one shorter) into Buffer (a byte
    // array); answers its size.
    [[nodiscard]] qint32 Load(Variant& Buffer);
    [[nodiscard]] bool IsLoading() const { return m_loading; }
    qint32 AbortLoading();

    [[nodiscard]] qint32 InitSaving(const QString& TableName, const QString& RecordID, const QString& FieldName);
    // Adds the first BytesToWrite bytes of Buffer (at most kBlockSize) to the staged value; answers the
    // position after them.
    [[nodiscard]] qint32 Save(const Variant& Buffer, qint32 BytesToWrite);
    [[nodiscard]] bool IsSaving() const { return m_saving; }
    // Writes the staged value and its size in one step.
    [[nodiscard]] qint32 SubmitSaving();
    // Drops the staged value; the stored one stays as it was.
    qint32 AbortSaving();
    // Copies a stored file's bytes (and size) to another stored file.
    [[nodiscard]] qint32 Duplicate(const QString& TableName, const QString& FieldName, const QString& SrcRecordID,
                                   const QString& DestRecordID);

    // Forgets a load or save in progress (the session logs out).
    void reset();

private:
    // The frame of the operations that answer a count: clear ErrInfo, require a user, capture a
    // failure as -1.
    qint32 answer(const std::function<Result<qint32>()>& work);
    // Checks the names and keeps them; the record id is kept unchanged.
    Status target(const QString& table, const QString& recordId, const QString& field);
    // The rights of the records that hold the file.
    Status checkHosts(const QString& fileId, bool forChange);

    DataCenter& m_session;
    bool m_loading = false;
    bool m_saving = false;
    QString m_table;
    QString m_keyColumn;
    QString m_recordId;
    QString m_field;
    qint32 m_blockSize = kBlockSize;
    qint32 m_position = 0;
    QByteArray m_data; // the loaded value, or the staged one while saving
};

} // namespace qv::datahost
