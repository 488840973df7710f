// Writing a grid's rows to a file: an HTML page holding one table, tab-delimited text, CSV, or text
// with a delimiter the user types. The export dialog fills the export state and calls ExportToFile
// once; the writers only read the state.
//
// Files are UTF-8 with every line ended by CR LF, the last one included. CSV quotes its texts,
// currencies and header names, and any other cell holding a comma, a double quote or a line break,
// with inner quotes doubled. The tab and other-delimiter formats write a cell unchanged unless it
// would break the file: one holding the delimiter or a line break, or beginning with a double
// quote, is quoted in the same way. A text or header that a spreadsheet would run as a formula gets
// an apostrophe in front (qv::text::addFormulaGuard), which the import takes off again; in the HTML
// page such a cell keeps its text and is marked as a text cell instead, the one way a spreadsheet
// reading the page leaves it unrun. The file is written beside the target and put in its place only
// when complete, so a failed export leaves an earlier file as it was.
#pragma once

#include "clsgridtitles.h"

#include "clsrecordset.h"
#include "result.h"

#include <QDate>
#include <QString>
#include <QStringList>

class QIODevice;

namespace qv::grid {

// Format numbers: the indexes of the export dialog's format options.
enum class ExportFormat : qint32 { Html = 0, Tab = 1, Csv = 2, Other = 3 };

struct ExportState {
    QString ExportFileName;                              // as the dialog shows it; completed by ExportToFile
    datasource::ClsRecordset* ExportRecordset = nullptr; // the grid's data source (not owned)
    ClsGridTitles* ExportTitles = nullptr;               // the grid's column definitions (not owned)
    QStringList ExportColumns;                           // names of the columns to write, in order
    QString ExportDelimiter = QStringLiteral(",");       // other delimiter, as typed
    QString ExportFontName;                              // HTML style sheet and caption
    QString ExportCaption;                               // HTML title and caption
    bool ExportAllRows = true;                           // False: the selected rows only
    QDate ExportDate;                                    // the HTML page's date; invalid: today
};

namespace MdlExport {

// This thread's export state; it keeps the last export's values.
[[nodiscard]] ExportState& state();

// Completes state().ExportFileName with the format's extension, then writes the file. An error (the
// file cannot be written, a column that is no field or has no title) leaves an earlier file of that
// name unchanged.
[[nodiscard]] qv::Status ExportToFile(ExportFormat format);

// name with ".HTM", ".TXT" or ".CSV" added for formats 0 to 2 when its last path component has no
// extension (only the letters when it ends with a dot); other names as they are.
[[nodiscard]] QString completeFileName(const QString& name, ExportFormat format);

// Writes the whole content of a format to an open device.
[[nodiscard]] qv::Status writeExport(const ExportState& state, ExportFormat format, QIODevice& out);

// The text of one cell of field in row (from 1) as the format writes it; for HTML the text after
// "align=". Delimited cells come quoted and guarded as the file holds them.
[[nodiscard]] qv::Result<QString> ExportCellText(const ExportState& state, const datasource::ClsFields& field,
                                                 qint32 row, ExportFormat format);

// & by &amp;, each space by &nbsp;, " by &quot;, < by &lt;, > by &gt;.
[[nodiscard]] QString HtmlEncode(const QString& text);
// The text between double quotes with every double quote doubled.
[[nodiscard]] QString CsvQuote(const QString& text);

} // namespace MdlExport

} // namespace qv::grid
