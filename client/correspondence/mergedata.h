// The merge data file of a correspondence request: a header line (the sender's eight headers, then
// the header names of the request's and the recipients' merge fields) and one line per recipient
// (the sender's values, the request's values, the recipient's values), comma-separated, every text
// quoted with its quotes doubled. The merge of the request's document reads its values by header.
#pragma once

#include "clsfields.h"
#include "clsrecordset.h"

#include "value/result.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace qv::db {
class Connection;
}

namespace qv::correspondence {

// One merge field of the catalogue: its header (its name, the same in every language) and the
// list's column that gives its value.
struct MergeColumn {
    QString header;
    QString field;
    QString addition; // further columns joined by "+" whose texts go in front of a group field's value
    QStringList captions; // its English and Chinese captions, the names older documents may carry
};

// The text between double quotes, every double quote in it doubled.
[[nodiscard]] QString QuoteMergeText(const QString& text);
// One value of field in row as the data file holds it, by the field's kind: Null "" (two quotes);
// Boolean and locked "Y"/"N"; money the row's symbol and "#,##0.00", quoted; dates by their layout,
// unquoted; integers "#,##0" and decimals "#,##0.00" quoted, percentages "#0%" unquoted; auto-coded
// "#,##0" quoted; anything else its text, quoted. Numbers read the same in both languages.
[[nodiscard]] QString FormatMergeValue(const datasource::ClsFields& field, qint32 row);

// The merge fields of the objects named (catalogue rows that are valid and named, in their objects'
// order and then by Sort), headers by name whatever the language in use.
[[nodiscard]] Result<QList<MergeColumn>> readMergeColumns(db::Connection& base, const QStringList& objects);

struct MergeDataSource {
    QStringList sender; // the sender's eight values, as texts
    datasource::ClsRecordset* requests = nullptr;
    QList<MergeColumn> requestColumns;
    datasource::ClsRecordset* recipients = nullptr;
    QList<MergeColumn> recipientColumns;
};

// The lines of the file: the header (senderHeader, which ends with its comma, then the headers of
// both column lists), then by viewContent: 1 every recipient in order; 2 the selected recipients,
// or the current one when none is selected; any other value the header alone. A column the list
// does not hold gives an empty value.
[[nodiscard]] QStringList mergeDataLines(const QString& senderHeader, const MergeDataSource& source, qint32 viewContent);

// The recipient rows a merge takes by viewContent (see mergeDataLines).
[[nodiscard]] QList<qint32> mergeRows(datasource::ClsRecordset& recipients, qint32 viewContent);
// A group field's value in a recipient row, as the group's table or list shows it: its own text, or
// with further columns (the surname) the name as contactDisplayName writes it; empty when its own
// is empty.
[[nodiscard]] QString groupFieldValue(const datasource::ClsRecordset& recipients, const MergeColumn& column, qint32 row);

// A person's name as the contact screens show it: given name first in English, surname first in
// Chinese, one blank between them; a name in Chinese characters surname first without a blank.
[[nodiscard]] QString contactDisplayName(const QString& surname, const QString& given);

// Writes lines (UTF-8, each ending CR LF) into a file of its own in folder, named after baseName
// with ".txt" (created exclusively; never one already there). The path, or the failure.
[[nodiscard]] Result<QString> writeMergeDataFile(const QString& folder, const QString& baseName, const QStringList& lines);

} // namespace qv::correspondence
