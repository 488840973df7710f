// Names in the database come from other users' machines, so they are cleaned before they reach the
// local file system; a path given by the local user is taken as it is.
#include "docbundlepaths.h"

#include <QFile>
#include <QFileInfo>

namespace qv::docbundle {

SplitPath SplitFilePath(const QString& FullPath)
{
    SplitPath out;
    const qsizetype slash = std::max(FullPath.lastIndexOf(u'/'), FullPath.lastIndexOf(u'\\'));
    const QString name = slash < 0 ? FullPath : FullPath.mid(slash + 1);
    if (slash >= 0)
        out.Directory = FullPath.left(slash);
    const qsizetype dot = name.indexOf(u'.');
    out.BaseName = dot < 0 ? name : name.left(dot);
    out.Extension = dot < 0 ? QString() : name.mid(dot + 1);
    return out;
}

Result<TrailingNumber> SplitTrailingNumber(const QString& NameText)
{
    qsizetype i = NameText.size();
    while (i > 0 && NameText.at(i - 1) >= u'0' && NameText.at(i - 1) <= u'9')
        --i;
    TrailingNumber out{NameText.left(i), 0};
    if (i == NameText.size())
        return out;
    qint64 value = 0;
    for (qsizetype k = i; k < NameText.size(); ++k) {
        value = value * 10 + (NameText.at(k).unicode() - u'0');
        if (value > std::numeric_limits<qint32>::max())
            return ErrorInfo::make(err::Overflow);
    }
    out.Number = static_cast<qint32>(value);
    return out;
}

void DeleteFileIfPresent(const QString& Path)
{
    const QFileInfo info(Path);
    if (info.exists() && info.isFile())
        (void)QFile::remove(Path);
}

QString cleanFileNamePart(const QString& name)
{
    QString out = name;
    for (QChar& c : out) {
        if (c == u'/' || c == u'\\' || c.unicode() < 0x20 || c == u':')
            c = u'_';
    }
    while (out.contains(QStringLiteral("..")))
        out.replace(QStringLiteral(".."), QStringLiteral("_"));
    if (out.startsWith(u'.'))
        out[0] = u'_';
    return out;
}

} // namespace qv::docbundle
