/*
 * Holds the process-wide send context and turns attachment names from records into paths.
 * AttachmentPath cleans name and type, makes the name unique and joins both to the attachment
 * folder.
 */
#include "mdlemailfaxglobal.h"

#include <QDir>

namespace qv::emailfax {

MdlEmailFaxGlobal& MdlEmailFaxGlobal::instance()
{
    static MdlEmailFaxGlobal context;
    return context;
}

void MdlEmailFaxGlobal::MakeAttachmentFileName(QString& Name)
{
    if (Name.isEmpty()) {
        Name = QStringLiteral("TempAttachment") + QString::number(AttachmentNameCounter++);
        return;
    }
    if (!UsedAttachmentNames.contains(Name, Qt::CaseSensitive)) {
        UsedAttachmentNames.append(Name);
        return;
    }
    // With "offer" already listed and the counter at 3, the name becomes "offer3" and the counter
    // 4.
    Name += QString::number(AttachmentNameCounter++);
}

QString MdlEmailFaxGlobal::BareFileName(const QString& text)
{
    QString bare = text;
    for (QChar& c : bare) {
        if (c == u'\\' || c == u'/' || c == u':' || c == u'*' || c == u'?' || c == u'"' || c == u'<' || c == u'>' ||
            c == u'|' || c.unicode() < 0x20)
            c = u'_';
    }
    bool dotsOnly = true;
    for (const QChar c : bare)
        dotsOnly = dotsOnly && c == u'.';
    return dotsOnly ? QString() : bare;
}

QString MdlEmailFaxGlobal::AttachmentPath(const QString& fileName, const QString& fileType)
{
    QString name = BareFileName(fileName);
    const QString type = BareFileName(fileType);
    // Has to follow the cleaning, because "a/b" and "a:b" both become "a_b". The type plays no
    // part in the comparison.
    MakeAttachmentFileName(name);
    return QDir(AttachmentFolder).filePath(type.isEmpty() ? name : name + u'.' + type);
}

} // namespace qv::emailfax
