/*
 * Supplies the private folder for attachment copies and writes one stored file to a given path
 * through the file store. The two functions do not call each other, so the caller joins folder and
 * file name.
 */
#include "exportattachment.h"

#include "mdlfile.h"

#include <QDir>
#include <QFile>

namespace qv::emailfax {

QString PrivateAttachmentFolder(const files::MdlFile& store)
{
    if (store.TempFolder.isEmpty())
        return {};
    const QString folder = QDir(store.TempFolder).filePath(QStringLiteral("Attachment"));
    if (!QDir().mkpath(folder))
        return {};
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return folder;
}

qint16 ExportAttachmentFile(files::MdlFile& store, const QString& TableName, const QString& RecordID,
                            const QString& FieldName, const QString& FilePath, QWidget* parentForm)
{
    // Both names compare without case. A wrong one is refused before the disk is touched, so a
    // file already at FilePath survives.
    if (TableName.compare(QStringLiteral("TBLFILE"), Qt::CaseInsensitive) != 0 ||
        FieldName.compare(QStringLiteral("F_FDATA"), Qt::CaseInsensitive) != 0 || FilePath.isEmpty())
        return -1;
    // An existing file of that name is replaced.
    if (QFile::exists(FilePath) && !QFile::remove(FilePath))
        return -1;
    QString path = FilePath;
    return store.LoadFile(RecordID, path, parentForm) == 0 ? qint16(0) : qint16(-1);
}

} // namespace qv::emailfax
