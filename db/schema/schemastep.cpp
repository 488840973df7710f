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

namespace {

// Takes its own copy of the text, so the SQL kept in the step and later executed retains its line
// ends; only the hashed bytes change. A lone CR is left alone and still counts towards the hash.
QByteArray uniformLineEnds(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return text.toUtf8();
}

Result<QByteArray> readFile(const QString &path, const QString &name)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return ErrorInfo::make(err::BadFormat, QStringLiteral("Cannot read the schema file %1: %2").arg(name, file.errorString()));
    return file.readAll();
}

} // namespace

// Gives 64 hex digits, which SchemaTool records with the step and compares on later runs. Any
// change to how this is computed makes checkHistory refuse databases that already have steps
// applied.
QString SchemaStep::checksum() const
{
    return QString::fromLatin1(QCryptographicHash::hash(uniformLineEnds(sql), QCryptographicHash::Sha256).toHex());
}

QString SchemaStep::postgresChecksum() const
{
    // An empty part file counts the same as no part.
    if (postgresSql.isEmpty())
        return checksum();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(uniformLineEnds(sql));
    hash.addData(QByteArrayView("\0postgres\0"));
    hash.addData(uniformLineEnds(postgresSql));
    return QString::fromLatin1(hash.result().toHex());
}

Result<SchemaStep> SchemaStep::fromFile(const QString &fileName, const QByteArray &text)
{
    // The match is case-sensitive and needs exactly four digits, so the number is at most 9999 and
    // toInt cannot overflow.
    static const QRegularExpression pattern(QStringLiteral("^(\\d{4})_([A-Za-z0-9_]+)\\.sql$"));
    const QString base = QFileInfo(fileName).fileName();
    const auto match = pattern.match(base);
    if (!match.hasMatch())
        return ErrorInfo::make(err::BadFormat,
                               QStringLiteral("The schema file %1 is not named NNNN_name.sql.").arg(base));
    SchemaStep step;
    step.version = match.captured(1).toInt();
    // Drops ".sql" but keeps the number: "0003_files.sql" becomes "0003_files".
    step.name = base.chopped(4);
    step.sql = QString::fromUtf8(text);
    // The pattern lets "0000_x.sql" through, but 0 is what currentVersion reports for a database
    // without steps.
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
    // The listing does not descend into postgres/, so the parts there are not taken for steps.
    const QStringList files = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    const QDir postgres(dir.filePath(QStringLiteral("postgres")));
    // Holds the parts not yet claimed by a step; a missing subfolder just means there are none.
    QStringList parts = postgres.exists() ? postgres.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name) : QStringList();
    for (const QString &name : files) {
        auto text = readFile(dir.filePath(name), name);
        if (!text.ok())
            return text.error();
        auto read = fromFile(name, text.value());
        if (!read.ok())
            return read.error();
        SchemaStep step = read.value();
        // Step and part pair up by identical file name, not by number alone.
        if (parts.removeAll(name) > 0) {
            auto part = readFile(postgres.filePath(name), QStringLiteral("postgres/") + name);
            if (!part.ok())
                return part.error();
            step.postgresSql = QString::fromUtf8(part.value());
        }
        steps.append(step);
    }
    // With 0003_a.sql beside postgres/0003_b.sql, the part is still in the list here and the load
    // fails.
    if (!parts.isEmpty())
        return ErrorInfo::make(err::BadFormat, QStringLiteral("The PostgreSQL part postgres/%1 belongs to no schema step.")
                                                   .arg(parts.first()));
    // Sorting puts equal versions side by side, which the neighbour comparison below relies on.
    std::sort(steps.begin(), steps.end(), [](const SchemaStep &a, const SchemaStep &b) { return a.version < b.version; });
    for (qsizetype i = 1; i < steps.size(); ++i) {
        if (steps.at(i).version == steps.at(i - 1).version)
            return ErrorInfo::make(err::BadFormat, QStringLiteral("The schema files %1 and %2 have the same number.")
                                                       .arg(steps.at(i - 1).name, steps.at(i).name));
    }
    return steps;
}

} // namespace qv::schema
