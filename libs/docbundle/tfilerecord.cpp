// The record's fields and their database rows. The transfers (Download and the upload that SaveToDB
// runs) are in tfilerecordtransfer.cpp.
#include "tfilerecord.h"

#include "docbundle/docbundleerrors.h"
#include "docbundle/docbundlepaths.h"
#include "docbundle/tglobalproperties.h"

#include "sqlliteral.h"

#include "bytelength.h"

#include <QFile>
#include <QFileInfo>

namespace qv::docbundle {
namespace {

// The shortest key that counts as one. It is a lower bound, not an exact length: longer keys are
// accepted too.
constexpr qsizetype kKeyLength = 36;

// Selects one row for Update and Delete. The key goes through quoteText, so a quote inside it
// cannot end the SQL text early.
QString fileCondition(const QString& key)
{
    return QStringLiteral("F_FILEID = ") + sqlliteral::quoteText(key);
}

} // namespace

QString TFileRecord::FileTitle() const
{
    // The dot is added even without a type, so "README" gives "README."; without a name the title
    // is empty whatever the type.
    return m_fileName.isEmpty() ? QString() : m_fileName + u'.' + m_fileType;
}

// Clears what describes the file. The listener and the fields of a running transfer are not
// touched, so a record that is emptied and filled again still reports to the same listener.
void TFileRecord::reset()
{
    m_fileId.clear();
    m_fileName.clear();
    m_fileType.clear();
    m_fileSize = 0;
    m_isInitialized = m_isNew = m_isDirty = m_needDuplicate = m_needUpload = false;
    m_dataFileId.clear();
    m_localFilePath.clear();
}

TFileRecord::State TFileRecord::state() const
{
    // The values are matched by position to the declaration order in State. Five texts and five
    // flags stand side by side, so two swapped ones would still compile.
    return State{m_fileId,   m_fileName, m_fileType, m_dataFileId,    m_localFilePath, m_fileSize,
                 m_isInitialized, m_isNew, m_isDirty, m_needDuplicate, m_needUpload};
}

// SaveToDB clears the flags on success; if its transaction is then rolled back, the row is gone
// but the record looks stored. Putting back m_isNew and m_isDirty makes the next save insert it
// again. A new field has to be added here, in State and in state().
void TFileRecord::restore(const State& state)
{
    m_fileId = state.fileId;
    m_fileName = state.fileName;
    m_fileType = state.fileType;
    m_dataFileId = state.dataFileId;
    m_localFilePath = state.localFilePath;
    m_fileSize = state.fileSize;
    m_isInitialized = state.isInitialized;
    m_isNew = state.isNew;
    m_isDirty = state.isDirty;
    m_needDuplicate = state.needDuplicate;
    m_needUpload = state.needUpload;
}

// All steps that can fail come before the first assignment, so on any error the record keeps its
// former content.
Status TFileRecord::CreateFromLocalFile(const QString& vLocalFileName)
{
    const QFileInfo info(vLocalFileName);
    // Hidden files are passed over like missing ones. The success returned here does not mean that
    // a file was taken: a record that was filled before keeps its old file.
    if (!info.exists() || !info.isFile() || info.isHidden())
        return Status::success();
    const auto server = TGlobalProperties::g_DataCenter();
    if (!server)
        return noServerError();
    // The limits are tested before anything changes, the name first.
    const SplitPath parts = SplitFilePath(vLocalFileName);
    if (text::byteLength(parts.BaseName) > kMaxNameBytes)
        return docBundleError(txtFileNameTooLong, kFileSource);
    if (text::byteLength(parts.Extension) > kMaxTypeBytes)
        return docBundleError(txtFileTypeTooLong, kFileSource);
    // Opening shows now, and not first at the save, that the file can be read. No bytes are read
    // here; the upload takes them later from the path.
    QFile file(vLocalFileName);
    if (!file.open(QIODevice::ReadOnly))
        return ErrorInfo::make(75, file.errorString(), vLocalFileName);
    // m_fileSize is a qint32, so 2,147,483,647 bytes is the largest size accepted; the cast below
    // relies on this test.
    if (file.size() > std::numeric_limits<qint32>::max())
        return ErrorInfo::make(err::Overflow);
    // Asked for last, so that a rejected file costs no call to the server.
    const auto key = server->NewGUID();
    if (!key.ok())
        return key.error();
    m_fileId = key.value();
    m_fileName = parts.BaseName;
    m_fileType = parts.Extension;
    m_fileSize = static_cast<qint32>(file.size());
    m_isInitialized = m_isNew = m_isDirty = true;
    m_needDuplicate = false;
    // No row holds the bytes yet; until the save they exist only under m_localFilePath.
    m_dataFileId.clear();
    m_needUpload = true;
    m_localFilePath = vLocalFileName;
    return Status::success();
}

Status TFileRecord::CreateFromDBRecord(const QString& vFileID)
{
    if (vFileID.size() < kKeyLength)
        return Status::success();
    const auto server = TGlobalProperties::g_DataCenter();
    if (!server)
        return noServerError();
    Recordset rows;
    // The aliases are the column names that LoadFromFields reads, so the two must change together.
    // NOLOCK reads without waiting for other users' locks and may therefore see rows that are not
    // committed.
    const QString query = QStringLiteral("SELECT F_FILEID, F_FNAME AS FILE__NAME, F_FSIZE AS FILE__SIZE, F_FTYPE AS FILE__TYPE\r\n"
                                         "FROM TBLFILE WITH( NOLOCK )\r\n"
                                         "WHERE F_FILEID = ")
                          + sqlliteral::quoteText(vFileID);
    // The server reports failure by a negative number; serverError then builds the error from the
    // server object.
    if (server->OpenRecordsetByString(rows, query) < 0)
        return serverError(*server);
    if (rows.recordCount() == 0) {
        reset();
        return Status::success();
    }
    return LoadFromFields(rows);
}

Status TFileRecord::LoadFromFields(const Recordset& vFields)
{
    // All four cells are fetched and checked before a field changes, so a missing column leaves
    // the record as it was.
    const auto read = [&vFields](const char* name) { return vFields.valueOrError(QString::fromLatin1(name)); };
    const auto id = read("F_FILEID");
    const auto name = read("FILE__NAME");
    const auto size = read("FILE__SIZE");
    const auto type = read("FILE__TYPE");
    for (const auto* cell : {&id, &name, &size, &type}) {
        if (!cell->ok())
            return cell->error();
    }
    // A Null counts as empty text or 0.
    const auto textOf = [](const Variant& v) { return v.isMissing() ? QString() : v.toString().valueOr({}); };
    // A Null size stays 0, but a value that cannot be converted to a number is an error.
    qint32 sizeValue = 0;
    if (!size.value().isMissing()) {
        const auto converted = size.value().toLong();
        if (!converted.ok())
            return converted.error();
        sizeValue = converted.value();
    }
    m_fileId = textOf(id.value());
    m_fileName = textOf(name.value());
    m_fileSize = sizeValue;
    m_fileType = textOf(type.value());
    // A row with a Null or short key still fills the other fields, but the record counts as empty.
    m_isInitialized = m_fileId.size() >= kKeyLength;
    m_isNew = m_isDirty = m_needDuplicate = m_needUpload = false;
    m_dataFileId = m_fileId;
    m_localFilePath.clear();
    return Status::success();
}

Status TFileRecord::CreateFromObject(const TFileRecord& SourceObject)
{
    const auto server = TGlobalProperties::g_DataCenter();
    if (!server)
        return noServerError();
    const auto key = server->NewGUID();
    if (!key.ok())
        return key.error();
    m_fileId = key.value();
    m_fileName = SourceObject.m_fileName;
    m_fileSize = SourceObject.m_fileSize;
    m_fileType = SourceObject.m_fileType;
    // The three flags go together: a copy of an empty record has a key but is neither new nor
    // dirty, so saving it does nothing.
    m_isInitialized = m_isNew = m_isDirty = !SourceObject.IsEmpty();
    // The copy gets its bytes in one of two ways: if the source still waits for its upload, the
    // copy uploads the same local file; otherwise the server duplicates them.
    m_needDuplicate = m_isInitialized && !SourceObject.m_needUpload;
    // Takes the row that holds the bytes, not the source's own key. If B is an unsaved copy of the
    // stored A, a copy of B points to A and can be saved before B.
    m_dataFileId = SourceObject.m_dataFileId;
    m_needUpload = SourceObject.m_needUpload;
    m_localFilePath = SourceObject.m_localFilePath;
    return Status::success();
}

// The row is written first because the duplicate or upload that follows puts its bytes into the
// row of m_fileId. Each early return leaves the flags set, so a later save repeats the work.
Result<bool> TFileRecord::SaveToDB()
{
    if (!m_isDirty)
        return true;
    const auto server = TGlobalProperties::g_DataCenter();
    if (!server)
        return noServerError();
    const bool inserting = m_isNew;
    if (inserting) {
        // The order must match the column list in the call below. The size is not among the
        // columns written here.
        const QString values = sqlliteral::quoteText(m_fileId) + QStringLiteral(", ") + sqlliteral::quoteText(m_fileName)
                               + QStringLiteral(", ") + sqlliteral::quoteText(m_fileType);
        if (server->Insert(QString::fromLatin1(kFileTable), QStringLiteral("F_FILEID, F_FNAME, F_FTYPE"), values, m_fileId) < 0)
            return serverError(*server);
    } else {
        const QString set = QStringLiteral("F_FNAME = ") + sqlliteral::quoteText(m_fileName) + QStringLiteral(", F_FTYPE = ")
                            + sqlliteral::quoteText(m_fileType);
        if (server->Update(QString::fromLatin1(kFileTable), set, QString(), fileCondition(m_fileId)) < 0)
            return serverError(*server);
    }
    if (m_needDuplicate) {
        LongDataField* field = server->FileField();
        if (!field)
            return noServerError();
        if (field->Duplicate(QString::fromLatin1(kFileTable), QStringLiteral("F_FDATA"), m_dataFileId, m_fileId) < 0)
            return serverError(*server);
    } else if (m_needUpload) {
        const auto uploaded = uploadLocalFile(*server);
        if (!uploaded.ok())
            return uploaded.error();
        // False means that a progress handler aborted, which is not an error.
        if (!uploaded.value()) {
            // An aborted upload would leave a row without data; the record still says it is new,
            // so the row goes and the next save starts over.
            if (inserting && server->Delete(QString::fromLatin1(kFileTable), fileCondition(m_fileId)) < 0)
                return serverError(*server);
            return false;
        }
    }
    // From here the record is in the same state as one loaded from its row: nothing is pending,
    // the bytes are in its own row and the local file is no longer needed.
    m_isNew = m_isDirty = m_needDuplicate = m_needUpload = false;
    m_dataFileId = m_fileId;
    m_localFilePath.clear();
    return true;
}

Status TFileRecord::Delete()
{
    // A record made from a local file but not yet saved is not empty, so its delete is sent to the
    // server as well.
    if (!m_isInitialized)
        return Status::success();
    const auto server = TGlobalProperties::g_DataCenter();
    if (!server)
        return noServerError();
    if (server->Delete(QString::fromLatin1(kFileTable), fileCondition(m_fileId)) < 0)
        return serverError(*server);
    // Done only after the server has succeeded; emptying the record earlier would lose the key
    // needed to try again.
    reset();
    return Status::success();
}

} // namespace qv::docbundle
