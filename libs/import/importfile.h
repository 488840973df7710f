// The reader of import files: comma-separated or tab-delimited text, read whole into its records,
// and the split of one record into columns. The dialog that shows the records and the run that
// imports them use the same split, so what the user sees is what is imported.
//
// Records follow RFC 4180 for both delimiters: a field that begins with a double quote runs to the
// next lone double quote and may hold the delimiter and line breaks; a doubled quote inside it is
// one quote. Malformed quoting is read leniently: text after a closing quote stays in the field,
// and a quote that is never closed is kept as text and its record ends with its line.
// The encoding is found from the bytes: a byte-order mark (UTF-8, UTF-16), else UTF-8 when the bytes
// are valid UTF-8, else GB18030. Files are outside input: their size, record count and record
// length are bounded, and a file past a bound is refused with a clear message.
#pragma once

#include "result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace qv::import {

enum class TextEncoding { Utf8, Utf8Bom, Utf16LE, Utf16BE, Gb18030 };

struct ImportFileLimits {
    qint64 maxBytes = 64 * 1024 * 1024;
    qint32 maxRecords = 1'000'000;
    qint32 maxRecordChars = 1024 * 1024;
};

struct ImportFileText {
    QStringList records;      // every non-blank record as read, in file order (quotes kept)
    TextEncoding encoding = TextEncoding::Utf8;
};

// The text of a file's bytes in the encoding found (byte-order mark removed).
[[nodiscard]] QString decodeImportBytes(const QByteArray& bytes, TextEncoding* found = nullptr);

// The records of a text: line breaks end records outside quoted fields (CR LF, LF or CR alone);
// records of nothing but spaces are dropped. Errors only for a record past limits.maxRecordChars
// or more than limits.maxRecords records (BadFormat, the description from the library's texts).
[[nodiscard]] Result<QStringList> splitRecords(const QString& text, QChar delimiter, const QString& fileName,
                                              const ImportFileLimits& limits = {});

// Reads and decodes a whole file and splits it into records.
[[nodiscard]] Result<ImportFileText> readImportFile(const QString& path, QChar delimiter,
                                                    const ImportFileLimits& limits = {});

struct SplitColumns {
    QStringList columns;         // at most maxColumns values, unquoted
    bool tooManyFields = false;  // the record has a column past maxColumns (not stored)
};

// The columns of one record. A delimiter at the end gives one more, empty column; an empty record
// gives no column. The apostrophe that a delimited export puts before a text a spreadsheet would
// run as a formula is taken off (qv::text::removeFormulaGuard); nothing else is changed.
[[nodiscard]] SplitColumns splitColumns(const QString& record, QChar delimiter, int maxColumns = 200);

// Whether a record is blank: empty or nothing but spaces (a line of tabs is not blank).
[[nodiscard]] bool isBlankRecord(QStringView record);

} // namespace qv::import
