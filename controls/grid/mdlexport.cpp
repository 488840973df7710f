// The HTML page keeps the shape that browsers and the earlier exports' readers know, line for line;
// its header names and caption are encoded, so a name holding "<" cannot open a tag. Values are
// formatted by the grid's own display pictures, so a cell reads as the grid shows it.
#include "mdlexport.h"

#include "gridtexts.h"

#include "datevalue.h"
#include "displaypicture.h"
#include "formulaguard.h"

#include <QIODevice>
#include <QSaveFile>

namespace qv::grid::MdlExport {

using datasource::ClsFields;
using datasource::Enum_FieldType;

namespace {

constexpr quint32 kFileAccessError = 75; // path/file access error

// Writes lines ended by CR LF; the first failure is kept and later writes are skipped.
class LineWriter {
public:
    explicit LineWriter(QIODevice& out) : m_out(out) {}
    // Adds the line end itself, so callers pass bare text; a QString() gives an empty line.
    void line(const QString& text)
    {
        if (m_failed)
            return;
        QByteArray bytes = text.toUtf8();
        bytes.append("\r\n", 2);
        // A short count is a failure just as -1 is, since a line cut in the middle would spoil
        // every cell after it.
        m_failed = m_out.write(bytes) != bytes.size();
    }
    // Asked once, after the last line. Because writes stop at the first failure, the device's
    // error text still belongs to that failure when it is read here.
    [[nodiscard]] qv::Status status() const
    {
        if (!m_failed)
            return {};
        return gridError(kFileAccessError, m_out.errorString());
    }

private:
    // Borrowed: the device must stay open and outlive the writer.
    QIODevice& m_out;
    bool m_failed = false;
};

// The attributes that make a spreadsheet reading the page take a cell as text: the text number
// format, in the forms the two common readers know. Only cells a spreadsheet would otherwise run as a
// formula get them, so every other line of the page stays as it was.
constexpr const char* kTextCellAttributes = " sdnum=\"1033;0;@\" style=\"mso-number-format:'\\@'\"";

// The constant begins with a space, so callers can append the answer directly behind another
// attribute; for ordinary text the answer is empty and the tag does not change.
QString textCellAttributes(const QString& text)
{
    return qv::text::needsFormulaGuard(text) ? QString::fromLatin1(kTextCellAttributes) : QString();
}

// A cell of one column: its title and its field.
struct Column {
    std::shared_ptr<ClsGridTitle> title;
    // Borrowed from the export recordset, so a column list is good only while that recordset keeps
    // its fields.
    ClsFields* field = nullptr;
};

// Resolves every column name before a writer puts out its first line, so an unknown name fails
// with nothing written. The order of ExportColumns is the order in the file, and a name listed
// twice is written twice.
qv::Result<QList<Column>> columnsOf(const ExportState& state)
{
    if (state.ExportRecordset == nullptr || state.ExportTitles == nullptr)
        return gridError(griderr::ObjectNotSet);
    QList<Column> columns;
    for (const QString& name : state.ExportColumns) {
        Column c;
        c.title = state.ExportTitles->Item(qv::Variant::fromString(name));
        c.field = state.ExportRecordset->Item(name); // reports a missing field itself
        if (!c.title || c.field == nullptr)
            return gridError(griderr::ObjectNotSet, QStringLiteral("'") + name + QStringLiteral("'"));
        columns.append(c);
    }
    return columns;
}

// Whether a cell must be quoted so that a reader keeps it one cell. In CSV every double quote asks
// for quotes; in the tab and other-delimiter formats only a leading one does, since a reader takes
// only that for the start of a quoted cell.
bool needsQuotes(const QString& text, ExportFormat format, const QString& delimiter)
{
    // The test for an empty delimiter is needed because every string contains the empty one:
    // without it, leaving the delimiter blank would put quotes around every cell.
    if (text.contains(u'\r') || text.contains(u'\n') || (!delimiter.isEmpty() && text.contains(delimiter)))
        return true;
    // Example: the text say "hi" is quoted in CSV, as "say ""hi""", but stays as it is in the tab
    // format, where its first character is no quote.
    return format == ExportFormat::Csv ? text.contains(u'"') : text.startsWith(u'"');
}

// A delimited cell as the file holds it. always: CSV's texts, currencies and header names.
QString delimitedCell(const QString& text, ExportFormat format, const QString& delimiter, bool always)
{
    return always || needsQuotes(text, format, delimiter) ? CsvQuote(text) : text;
}

// Html also ends in the default case; ExportCellText asks for a delimiter before it knows whether
// it needs one, and its HTML answers never use it.
QString delimiterOf(const ExportState& state, ExportFormat format)
{
    switch (format) {
    case ExportFormat::Tab:
        return QStringLiteral("\t");
    case ExportFormat::Csv:
        return QStringLiteral(",");
    default:
        return state.ExportDelimiter;
    }
}

// Attribute and style-sheet text: the markup characters only, so a font name stays one name.
QString markupSafe(const QString& text)
{
    QString out = text;
    // The ampersand must be replaced first. Done last, it would also hit the ampersands that the
    // other replacements bring in, and an encoded "<" would come out as &amp;lt;.
    out.replace(u'&', QStringLiteral("&amp;"));
    out.replace(u'"', QStringLiteral("&quot;"));
    out.replace(u'<', QStringLiteral("&lt;"));
    out.replace(u'>', QStringLiteral("&gt;"));
    return out;
}

// The header line is written even when no row follows. A cell that cannot be formatted ends the
// run at once with the earlier lines already in the device, so the caller has to discard the
// output on an error.
qv::Status writeDelimited(const ExportState& state, ExportFormat format, const QList<Column>& columns, LineWriter& out)
{
    const QString d = delimiterOf(state, format);
    QStringList cells;
    // Guard first, quotes second: the apostrophe then stands inside the quotes, as part of the
    // cell's text. The other way round it would come before the opening quote, and a reader would
    // no longer see a quoted cell.
    for (const Column& c : columns)
        cells.append(delimitedCell(qv::text::addFormulaGuard(c.title->DisplayName), format, d, format == ExportFormat::Csv));
    out.line(cells.join(d));
    const qint32 rows = state.ExportRecordset->Rows();
    for (qint32 row = 1; row <= rows; ++row) {
        if (!state.ExportAllRows && !state.ExportRecordset->GetSelectRow(row))
            continue;
        cells.clear();
        for (const Column& c : columns) {
            const qv::Result<QString> text = ExportCellText(state, *c.field, row, format);
            if (!text.ok())
                return text.error();
            cells.append(text.value());
        }
        out.line(cells.join(d));
    }
    return out.status();
}

// The date is turned into a day number so that it can go through the same display pictures as the
// cells. A date that cannot be converted counts as day 0 and does not fail the export at its last
// line.
QString htmlDate(const ExportState& state)
{
    const QDate today = state.ExportDate.isValid() ? state.ExportDate : QDate::currentDate();
    const qv::Result<double> day = qv::dates::fromDateTime(today, QTime());
    return qv::formatDisplayPicture(qv::Variant::fromDate(day.valueOr(0)), gridText(327));
}

// Writes the page strictly from top to bottom, with no second pass; what depends on all columns,
// such as the table's width, is therefore worked out just before its line. As in the delimited
// writer, a cell error returns in the middle of the page.
qv::Status writeHtml(const ExportState& state, const QList<Column>& columns, LineWriter& out)
{
    const QString font = markupSafe(state.ExportFontName);
    const QString caption = HtmlEncode(state.ExportCaption);
    out.line(QStringLiteral("<HTML>"));
    out.line(QStringLiteral("<HEAD>"));
    out.line(QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; ") + gridText(325)
             + QStringLiteral("\">"));
    out.line(QStringLiteral("<meta http-equiv=\"Content-Language\" content=\"") + gridText(326)
             + QStringLiteral("\">"));
    out.line(QStringLiteral("<title>") + caption + QStringLiteral("</title>"));
    out.line(QStringLiteral("<style>"));
    out.line(QString());
    for (const char* rule : {"A:link {text-decoration: underline; color:blue; font-family: ",
                             "A:visited {text-decoration: underline; color:blue; font-family: ",
                             "A:active {text-decoration: underline; color:blue; font-family: ",
                             "A:hover {text-decoration: underline; color: red; font-family: "})
        out.line(QString::fromLatin1(rule) + font + QStringLiteral("}"));
    for (const char* rule :
         {"body{font-size:9pt}", "p{font-size:9pt}", "TH{FONT-SIZE:9pt}", "TD{FONT-SIZE:9pt}", "</style>", "</HEAD>"})
        out.line(QString::fromLatin1(rule));
    out.line(QStringLiteral("<BODY aLink=#FF0000 bottomMargin=0 leftMargin=0 link=#0000FF rightMargin=0 "
                            "text=#000000 topMargin=0 vLink=#FF0000 bgcolor=\"#f0f0f0\" >"));
    out.line(QStringLiteral("<center><font face=\"") + font + QStringLiteral("\" color=\"#000000\" size=\"2\"><b><br>")
             + caption + QStringLiteral("<p></b></font></CAPTION>"));
    qint32 tableWidth = 0;
    // The sum of the widths that the data cells repeat one by one below: columns of 110 and 70
    // make a table of 180.
    for (const Column& c : columns)
        tableWidth += c.title->Width;
    out.line(QStringLiteral(" <table border=\"1\" width=") + QString::number(tableWidth)
             + QStringLiteral(" cellpadding=\"3\" cellspacing=\"0\" >"));
    out.line(QStringLiteral("<tr align=\"middle\" bordercolor=\"#ffffff\">"));
    for (const Column& c : columns)
        out.line(QStringLiteral("<td bgcolor=\"#1e69b5\" nowrap  align=\"center\" valign=\"middle\"")
                 + textCellAttributes(c.title->DisplayName)
                 + QStringLiteral("><FONT color=white  style=\"BACKGROUND-COLOR: #1e69b5\" >")
                 + HtmlEncode(c.title->DisplayName) + QStringLiteral("</FONT></td>"));
    // Ends the header row and opens the first data row in one line. Each data row ends in the same
    // way, so the loop has no opening line of its own.
    out.line(QStringLiteral("</tr><tr>"));
    const qint32 rows = state.ExportRecordset->Rows();
    for (qint32 row = 1; row <= rows; ++row) {
        // Skipped rows still count for the stripe: with only rows 1 and 3 selected, both are odd
        // and both get the darker grey.
        if (!state.ExportAllRows && !state.ExportRecordset->GetSelectRow(row))
            continue;
        // The stripe follows the row's number in the data source, not its place in the file.
        const QString open = row % 2 == 1 ? QStringLiteral("<td bgcolor=\"#e1e1e1\" width=")
                                          : QStringLiteral("<td bgcolor=\"#f0f0f0\" width=");
        for (const Column& c : columns) {
            const qv::Result<QString> text = ExportCellText(state, *c.field, row, ExportFormat::Html);
            if (!text.ok())
                return text.error();
            // The cell text begins with the value of the align attribute and closes the tag
            // itself, so nothing may be put between "align=" and it.
            out.line(open + QString::number(c.title->Width) + QStringLiteral(" nowrap align=") + text.value()
                     + QStringLiteral("</td>"));
        }
        out.line(QStringLiteral("</tr><tr>"));
    }
    out.line(QStringLiteral("</table><p><div align=right>") + htmlDate(state) + QStringLiteral("</div></BODY></HTML>"));
    return out.status();
}

} // namespace

// Since each thread has its own state, the export must run on the thread that filled it; on
// another one ExportToFile would find the defaults, with no recordset, and fail.
ExportState& state()
{
    thread_local ExportState s;
    return s;
}

QString HtmlEncode(const QString& text)
{
    QString out = text;
    out.replace(u'&', QStringLiteral("&amp;"));
    // A browser folds a run of spaces into one and may wrap at it; this keeps both from happening.
    // It has to follow the ampersand step, or its own ampersands would be encoded again.
    out.replace(u' ', QStringLiteral("&nbsp;"));
    out.replace(u'"', QStringLiteral("&quot;"));
    out.replace(u'<', QStringLiteral("&lt;"));
    out.replace(u'>', QStringLiteral("&gt;"));
    return out;
}

// Example: 6" pipe becomes "6"" pipe", and an empty text becomes a pair of quotes.
QString CsvQuote(const QString& text)
{
    QString inner = text;
    inner.replace(u'"', QStringLiteral("\"\""));
    return u'"' + inner + u'"';
}

// Examples for CSV: list and list. both become list.CSV, while list.txt is kept, even though its
// extension belongs to another format.
QString completeFileName(const QString& name, ExportFormat format)
{
    // Indexed by the format's number, so the order must follow ExportFormat. Other has no entry
    // and has to return before the lookup.
    static const char* const extensions[] = {"HTM", "TXT", "CSV"};
    if (format == ExportFormat::Other)
        return name;
    // Only the part after the last slash counts, so the dot in a.b/list is not taken for an
    // extension. Without a slash the search gives -1 and the whole name is used.
    const QString last = name.mid(name.lastIndexOf(u'/') + 1);
    const qsizetype dot = last.lastIndexOf(u'.');
    const bool hasExtension = dot >= 0 && dot < last.size() - 1;
    if (hasExtension)
        return name;
    const QString extension = QString::fromLatin1(extensions[qint32(format)]);
    return name.endsWith(u'.') ? name + extension : name + u'.' + extension;
}

// The field's type picks the form of the cell: yes/no letters, a formatted value or plain text.
// For HTML the answer is the alignment, any further attributes, the closing bracket of the tag and
// then the encoded text.
qv::Result<QString> ExportCellText(const ExportState& state, const ClsFields& field, qint32 row, ExportFormat format)
{
    const qv::Variant v = field.GetValue(row);
    const bool html = format == ExportFormat::Html;
    // Handled before the types, so no case below meets a null. In CSV a null cell is left bare
    // while an empty text gets its two quotes, so the file still tells them apart.
    if (v.isNull())
        return html ? QStringLiteral("left>&nbsp;") : QString();

    // Looks up the title by the field's name, and only for the types shown through a picture; text
    // and yes/no cells need no title here. The check is repeated although columnsOf made it,
    // because this function can also be called directly.
    const auto formatted = [&]() -> qv::Result<QString> {
        const auto title =
            state.ExportTitles != nullptr ? state.ExportTitles->Item(qv::Variant::fromString(field.Name)) : nullptr;
        if (!title)
            return gridError(griderr::ObjectNotSet, QStringLiteral("'") + field.Name + QStringLiteral("'"));
        return qv::formatDisplayPicture(v, title->DisplayFormat);
    };
    const QString d = delimiterOf(state, format);
    switch (field.FieldType) {
    case Enum_FieldType::F_Boolean:
    case Enum_FieldType::F_Locked: {
        // Anything unequal to zero reads Y, so 1 and -1 give the same letter. A comparison without
        // an answer is reported, not written as N.
        const qv::CompareResult zero = qv::compare(v, qv::Variant::fromLong(0));
        if (zero == qv::CompareResult::Null)
            return gridError(qv::err::TypeMismatch);
        const QString yn = zero != qv::CompareResult::Equal ? QStringLiteral("Y") : QStringLiteral("N");
        return html ? QStringLiteral("center>") + yn : yn;
    }
    case Enum_FieldType::F_Currency: {
        const qv::Result<QString> f = formatted();
        if (!f.ok())
            return f.error();
        // The symbol comes from the same row as the amount and goes in front of the formatted
        // text: $ and 75.00 give $75.00.
        const QString s = field.GetSymbol(row).displayText() + f.value();
        if (html)
            return QStringLiteral("right>") + HtmlEncode(s);
        return delimitedCell(s, format, d, format == ExportFormat::Csv);
    }
    case Enum_FieldType::F_Date:
    case Enum_FieldType::F_Numeral:
    case Enum_FieldType::F_AutoCoding: {
        const qv::Result<QString> f = formatted();
        if (!f.ok())
            return f.error();
        if (html)
            return (field.FieldType == Enum_FieldType::F_Date ? QStringLiteral("left>") : QStringLiteral("right>"))
                + HtmlEncode(f.value());
        // Quoted only on need, even in CSV: 75.00 stays bare, but 1,250.00 holds the delimiter and
        // gets quotes.
        return delimitedCell(f.value(), format, d, false);
    }
    default: {
        const QString t = v.displayText();
        // The text attributes go between the alignment and the closing bracket, because they still
        // belong to the cell's tag.
        if (html)
            return QStringLiteral("left") + textCellAttributes(t) + u'>' + HtmlEncode(t);
        return delimitedCell(qv::text::addFormulaGuard(t), format, d, format == ExportFormat::Csv);
    }
    }
}

// Leaves the device open. On an error part of the content may already be in it, and dropping that
// is the caller's task.
qv::Status writeExport(const ExportState& state, ExportFormat format, QIODevice& out)
{
    const qv::Result<QList<Column>> columns = columnsOf(state);
    if (!columns.ok())
        return columns.error();
    LineWriter writer(out);
    return format == ExportFormat::Html ? writeHtml(state, columns.value(), writer)
                                        : writeDelimited(state, format, columns.value(), writer);
}

qv::Status ExportToFile(ExportFormat format)
{
    ExportState& s = state();
    // The completed name is kept in the state. A later export in another format finds the
    // extension already there and keeps it, so the name has to be set anew for each export.
    s.ExportFileName = completeFileName(s.ExportFileName, format);
    QSaveFile file(s.ExportFileName);
    // Opened without text mode: the lines already carry CR LF, and a platform that translates line
    // ends would write the CR twice.
    if (!file.open(QIODevice::WriteOnly))
        return gridError(kFileAccessError, s.ExportFileName + QStringLiteral(": ") + file.errorString());
    const qv::Status written = writeExport(s, format, file);
    if (!written.ok()) {
        file.cancelWriting();
        return written;
    }
    // Buffered data may reach the disk only here, so a full disk can show up now although every
    // write succeeded. Only this call puts the new file in the target's place.
    if (!file.commit())
        return gridError(kFileAccessError, s.ExportFileName + QStringLiteral(": ") + file.errorString());
    return {};
}

} // namespace qv::grid::MdlExport
