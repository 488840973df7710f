// TFileRecord: one file stored in the server database (a TBLFILE row whose F_FDATA holds the bytes).
// A record is made from a local file (uploaded at the next save), from a stored row, from another
// record (a copy with its own key whose bytes the server copies at the next save) or from the
// columns of a row already read. Bytes move in blocks of 4,096 through the server's LongDataField,
// with a progress event and one turn of the host's message loop per block; a handler may abort.
// A record never holds a whole file in memory.
#pragma once

#include "docbundle/blocktransfer.h"
#include "docbundle/docbundleserver.h"
#include "docbundle/tfilerecordlistener.h"

#include "recordset.h"
#include "result.h"

#include <QString>

namespace qv::docbundle {

class TFileRecord {
public:
    static constexpr qint32 kBlockSize = kTransferBlockSize;
    // Limits of a local file's name and type in bytes (a character above 255 counts two).
    static constexpr qsizetype kMaxNameBytes = 32;
    static constexpr qsizetype kMaxTypeBytes = 8;

    TFileRecord() = default;
    TFileRecord(const TFileRecord&) = delete;
    TFileRecord& operator=(const TFileRecord&) = delete;

    [[nodiscard]] bool IsEmpty() const { return !m_isInitialized; }
    [[nodiscard]] const QString& FileID() const { return m_fileId; }
    [[nodiscard]] const QString& FileName() const { return m_fileName; }
    // FileName + "." + FileType; empty when FileName is.
    [[nodiscard]] QString FileTitle() const;
    [[nodiscard]] const QString& FileType() const { return m_fileType; }
    [[nodiscard]] qint32 FileSize() const { return m_fileSize; }
    [[nodiscard]] bool NeedUpload() const { return m_needUpload; }
    [[nodiscard]] bool IsNew() const { return m_isNew; }
    [[nodiscard]] bool IsDirty() const { return m_isDirty; }
    [[nodiscard]] bool NeedDuplicate() const { return m_needDuplicate; }
    // The row whose F_FDATA holds the bytes now; empty while they are only in a local file.
    [[nodiscard]] const QString& DataFileID() const { return m_dataFileId; }
    [[nodiscard]] const QString& LocalFilePath() const { return m_localFilePath; }

    // Describes the local file (a new key from the server; nothing written). A path that names no
    // regular file changes nothing. A name above 32 or a type above 8 bytes fails with 0x80040007
    // or 0x80040008 before anything changes.
    [[nodiscard]] Status CreateFromLocalFile(const QString& vLocalFileName);
    // Reads the row of key vFileID (keys shorter than 36 characters change nothing); no row empties
    // the record.
    [[nodiscard]] Status CreateFromDBRecord(const QString& vFileID);
    // A copy of SourceObject with a key of its own.
    [[nodiscard]] Status CreateFromObject(const TFileRecord& SourceObject);
    // Fills the record from the current row's F_FILEID, FILE__NAME, FILE__SIZE and FILE__TYPE.
    [[nodiscard]] Status LoadFromFields(const Recordset& vFields);
    // Writes the row and the bytes when the record is dirty. True when stored (or nothing to
    // write), false when the user aborted the upload: then a row this save inserted is removed
    // again and every field stays, so the next save starts over.
    [[nodiscard]] Result<bool> SaveToDB();
    // Removes the row and empties the record; nothing for an empty record.
    [[nodiscard]] Status Delete();

    // Writes the stored bytes to a new file in the download folder and names it in LocalFileName
    // (true). False when the record is empty (LocalFileName untouched) or the user aborted (no file
    // left, LocalFileName empty). A record whose bytes were never stored answers its local file.
    [[nodiscard]] Result<bool> Download(QString& LocalFileName);
    // Stop the running transfer before its next block; nothing when none runs.
    void AbortDownloading();
    void AbortUploading();

    // The record's fields without a running transfer: taken before a tree's save and put back when
    // the save's transaction is rolled back, so the record writes its row again next time.
    struct State {
        QString fileId, fileName, fileType, dataFileId, localFilePath;
        qint32 fileSize = 0;
        bool isInitialized = false, isNew = false, isDirty = false, needDuplicate = false, needUpload = false;
    };
    [[nodiscard]] State state() const;
    void restore(const State& state);

    // The listener of the progress events (not owned; null for none).
    void setListener(TFileRecordListener* listener) { m_listener = listener; }

private:
    void reset();
    [[nodiscard]] Result<bool> uploadLocalFile(DocBundleServer& server);
    [[nodiscard]] Result<bool> downloadInto(DocBundleServer& server, LongDataField& field, QString& LocalFileName);

    QString m_fileId;
    QString m_fileName;
    QString m_fileType;
    qint32 m_fileSize = 0;
    bool m_isInitialized = false;
    bool m_isNew = false;
    bool m_isDirty = false;
    bool m_needDuplicate = false;
    QString m_dataFileId;
    bool m_needUpload = false;
    QString m_localFilePath;
    bool m_isUploading = false;
    bool m_isDownloading = false;
    LongDataField* m_transferField = nullptr; // the transfer that an abort stops
    TFileRecordListener* m_listener = nullptr;
};

} // namespace qv::docbundle
