// The copy of a stored attachment that a message takes: the file store's content written to a
// local file in the attachment folder of this client's private folder.
#pragma once

#include <QString>

class QWidget;

namespace qv::files {
class MdlFile;
}

namespace qv::emailfax {

// The "Attachment" folder inside the client's private folder (made, readable by its owner alone);
// empty when it cannot be made.
[[nodiscard]] QString PrivateAttachmentFolder(const files::MdlFile& store);

// Writes the content of the file store's row RecordID to FilePath: 0, or -1 with nothing left at
// FilePath. Only the file store's long data column (TBLFILE, F_FDATA) holds attachments; the file
// store reports its own failure once.
[[nodiscard]] qint16 ExportAttachmentFile(files::MdlFile& store, const QString& TableName, const QString& RecordID,
                                          const QString& FieldName, const QString& FilePath,
                                          QWidget* parentForm = nullptr);

} // namespace qv::emailfax
