// One step of a database's schema: a numbered SQL text (file "0003_files_and_numbering.sql" is step 3,
// named "0003_files_and_numbering"). Steps are applied in ascending order, each once; the checksum
// recorded with a step tells whether its text changed after it was applied.
#pragma once

#include "value/result.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace qv::schema {

struct SchemaStep {
    int version = 0;
    QString name;   // the file name without ".sql"
    QString sql;
    // What replaces parts of the step on PostgreSQL (postgres/NNNN_name.sql beside the step; empty
    // when the step translates as it stands). See postgrestranslation.h.
    QString postgresSql;

    // SHA-256 of the text with line ends made uniform, in hex.
    [[nodiscard]] QString checksum() const;
    // The checksum a PostgreSQL database records: the step's own when it has no PostgreSQL part,
    // else one over both texts, so that a change to either is seen.
    [[nodiscard]] QString postgresChecksum() const;
    // The step described by a file name and its text; BadFormat when the name is not "NNNN_words.sql".
    [[nodiscard]] static Result<SchemaStep> fromFile(const QString &fileName, const QByteArray &text);
    // Every *.sql file of a folder (a file system folder or a resource folder such as ":/x"), ordered
    // by version, each with its PostgreSQL part from the folder's postgres/ subfolder. BadFormat for a
    // misnamed file, two files with one version, or a PostgreSQL part without its step.
    [[nodiscard]] static Result<QList<SchemaStep>> fromDirectory(const QString &directory);

    bool operator==(const SchemaStep &) const = default;
};

} // namespace qv::schema
