// Step files are UTF-8. Line ends are normalised before hashing so that a checkout with CRLF line ends
// does not look like an edited step.
#include "schemastep.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace qv::schema {

QString SchemaStep::checksum() const
{
    QString text = sql;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex());
}

Result<SchemaStep> SchemaStep::fromFile(const QString &fileName, const QByteArray &text)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d{4})_([A-Za-z0-9_]+)\\.sql$"));
    const QString base = QFileInfo(fileName).fileName();
    const auto match = pattern.match(base);
    if (!match.hasMatch())
        return ErrorInfo::make(err::BadFormat,
                               QStringLiteral("The schema file %1 is not named NNNN_name.sql.").arg(base));
    SchemaStep step;
    step.version = match.captured(1).toInt();
    step.name = base.chopped(4);
    step.sql = QString::fromUtf8(text);
    if (step.version <= 0)
        return ErrorInfo::make(err::BadFormat, QStringLiteral("The schema file %1 has no step number above 0.").arg(base));
    return step;
}

Result<QList<SchemaStep>> SchemaStep::fromDirectory(const QString &directory)
{
    const QDir dir(directory);
    if (!dir.exists())
        return ErrorInfo::make(err::BadFormat, QStringLiteral("The schema folder %1 does not exist.").arg(directory));
    QList<SchemaStep> steps;
    const QStringList files = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    for (const QString &name : files) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            return ErrorInfo::make(err::BadFormat,
                                   QStringLiteral("Cannot read the schema file %1: %2").arg(name, file.errorString()));
        auto step = fromFile(name, file.readAll());
        if (!step.ok())
            return step.error();
        steps.append(step.value());
    }
    std::sort(steps.begin(), steps.end(), [](const SchemaStep &a, const SchemaStep &b) { return a.version < b.version; });
    for (qsizetype i = 1; i < steps.size(); ++i) {
        if (steps.at(i).version == steps.at(i - 1).version)
            return ErrorInfo::make(err::BadFormat, QStringLiteral("The schema files %1 and %2 have the same number.")
                                                       .arg(steps.at(i - 1).name, steps.at(i).name));
    }
    return steps;
}

} // namespace qv::schema
