// The state one import hands from piece to piece: the entry class, the options, mapping and result
// windows, the run and the importer all read and write one ImportSession instead of module globals.
// The program keeps one session for its whole life (processSession()), because several values
// outlive an import on purpose: the dialog font and colour stay as last set, the counters and titles
// of the last contact, account or product import stay after a price import. Each value names, in
// its comment, who resets it; nothing else is reset when an import ends.
// Counts and record numbers are 32-bit: files of more than 32,767 records import.
#pragma once

#include "importlog.h"

#include "recordset.h"
#include "variant.h"

#include <QMap>
#include <QString>
#include <QVector>

#include <memory>

namespace qv::proxy {
class DataCenter;
}

namespace qv::import {

class ClsError;
class ClsPhone;

// A value record of one data line: one slot per sales field of the import type (Empty: no column
// assigned, Null: assigned and empty, else the text). The run fills them, the importers read them.
using ImportRecord = QVector<Variant>;

struct ImportSession {
    // ---- written by the entry class
    proxy::DataCenter* ImportDataCenter = nullptr;   // the caller's session; not owned
    QString CurrentImportType;                       // "Contact", "Account", "Product", "Price"
    QString OwnAccountID;
    qint16 OwnCurrencyIdx = 0;
    QString DialogFontName;                          // kept across imports
    qint16 DialogFontSize = 0;
    qint32 DialogBackColor = 0;                      // OLE colour number, system colours allowed

    // ---- written by the options dialog (flags are -1/0, FirstLineIsFieldName 1/0)
    QString BrowsedFileName;
    QString ImportFilePath;
    qint16 IsCSVFormat = 0;
    qint16 IsTabFormat = 0;
    QChar ImportDelimiter;
    qint16 FirstLineIsFieldName = 0;
    qint16 RejectConflicts = 0;
    qint16 OverwriteConflicts = 0;
    qint16 CreateOnConflict = 0;
    QString ImportLogFile;
    ImportLog Log;                                   // the entries of ImportLogFile, reset with it
    bool LogFailureShown = false;                    // a failed log write was shown this import

    // ---- run position, written by the mapping dialog and the run
    QString CurrentLine;
    bool CloseMappingDialog = false;
    qint32 CurrentRecordNo = 0;
    QString CurrentRecordLabel;
    QString CurrentRecordText;
    qint32 TotalRecordCount = 0;

    // ---- result counters: three reset when a run starts, IncompleteCount when the options load
    qint32 ImportedCount = 0;
    qint32 OverwrittenCount = 0;
    qint32 FailedCount = 0;
    qint32 IncompleteCount = 0;

    // ---- field titles by title index (102..148 contacts, ..132 accounts, ..129 products)
    QMap<int, QString> FieldTitles;

    // ---- value records by line number, and the importer's lookup results
    QMap<qint32, ImportRecord> ContactRecords;
    QMap<qint32, ImportRecord> AccountRecords;
    QMap<qint32, ImportRecord> ProductRecords;
    Recordset ContactMatches;
    Recordset AccountMatches;
    Recordset ProductMatches;

    // The field separator: ImportDelimiter once the options are taken, else the one of the format.
    [[nodiscard]] QChar delimiter() const
    {
        return !ImportDelimiter.isNull() ? ImportDelimiter : IsTabFormat == -1 ? QChar(u'\t') : QChar(u',');
    }
    // The first data line: 2 when the file's first line holds field names, else 1.
    [[nodiscard]] qint32 firstDataLine() const { return FirstLineIsFieldName != 0 ? 2 : 1; }
    // "Record" and the data record's number for CurrentRecordNo, as the log keys use it.
    [[nodiscard]] QString recordLabel() const;

    // The one reporter and phone splitter of the library, made on first use and kept.
    [[nodiscard]] ClsError& ErrorDisplay();
    [[nodiscard]] ClsPhone& PhoneSplitter();

private:
    std::shared_ptr<ClsError> m_errorDisplay;
    std::shared_ptr<ClsPhone> m_phoneSplitter;
};

// The session of this process, empty at first.
[[nodiscard]] ImportSession& processSession();

} // namespace qv::import
