// MailMergeJob: the merge of a request's document with its data: for every record (the merge
// values of one recipient by header name) a copy of the document's body with its MERGEFIELDs
// filled (group tables too), fields the record does not name left blank. The copies go into one
// document, a page break between them, or each into a document of its own.
#pragma once

#include "value/result.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace qv::correspondence {

// One recipient's values by header name (letter case not counted by the fill).
using MergeRecord = QList<std::pair<QString, QString>>;

// The records of a merge data file: its header names and each data line's values, quotes taken
// off. A line with another number of values than the header is refused.
[[nodiscard]] Result<QList<MergeRecord>> readMergeDataFile(const QString& path);
// One line of the file split at its commas outside quotes, each value unquoted.
[[nodiscard]] QStringList splitMergeLine(const QString& line);

class MailMergeJob {
public:
    // The document at mainPath (a .docx).
    [[nodiscard]] static Result<MailMergeJob> open(const QString& mainPath);

    // Every record's copy in one document, a page break between them.
    [[nodiscard]] Result<QByteArray> mergeAll(const QList<MergeRecord>& records) const;
    // The record's copy alone.
    [[nodiscard]] Result<QByteArray> mergeOne(const MergeRecord& record) const;
    // The names of the document's merge fields that no name of record gives (letter case not
    // counted), each once, in the document's order: what the merge would leave blank.
    [[nodiscard]] QStringList fieldsMissingFrom(const MergeRecord& record) const;

private:
    QByteArray m_bytes;
    QString m_path;
};

} // namespace qv::correspondence
