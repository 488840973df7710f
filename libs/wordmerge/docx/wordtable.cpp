// Widths live twice in WordprocessingML, in the table grid and in each cell; both are written so
// that every reader lays the columns out alike. A deleted table is kept alive (retired) so a
// handle on it fails cleanly instead of pointing at freed memory.
#include "wordtable.h"

#include "worddocument.h"
#include "wordselection.h"

#include <cmath>

namespace qv::docx {

namespace {

// Twips are twentieths of a point, the unit that type "dxa" declares, so callers holding points
// multiply by 20 first.
std::unique_ptr<XmlNode> widthElement(QStringView local, int twips)
{
    auto node = wml::element(local);
    node->setAttribute(QStringLiteral("w:w"), QString::number(twips));
    node->setAttribute(QStringLiteral("w:type"), QStringLiteral("dxa"));
    return node;
}

// The properties go in before the paragraph because the schema wants w:tcPr first. The empty w:p
// is required too: a cell must hold a paragraph, and cellRange takes its start and end from one.
std::unique_ptr<XmlNode> newCell(int twips)
{
    auto cell = wml::element(u"tc");
    auto props = wml::element(u"tcPr");
    props->appendChild(widthElement(u"tcW", twips));
    cell->appendChild(std::move(props));
    cell->appendChild(wml::element(u"p"));
    return cell;
}

// Children are appended in schema order: properties, grid, then rows. The properties do not pass
// through setProperty, which has no ranks for w:tblPr, so a new one must be placed by hand in its
// proper spot here.
std::unique_ptr<XmlNode> newTable(int rows, int columns, int columnTwips)
{
    auto table = wml::element(u"tbl");
    auto props = wml::element(u"tblPr");
    auto width = wml::element(u"tblW");
    // Width 0 with type "auto" sets no total width, so the column widths decide it.
    width->setAttribute(QStringLiteral("w:w"), QStringLiteral("0"));
    width->setAttribute(QStringLiteral("w:type"), QStringLiteral("auto"));
    props->appendChild(std::move(width));
    auto borders = wml::element(u"tblBorders");
    for (QStringView side : {u"top", u"left", u"bottom", u"right", u"insideH", u"insideV"}) {
        auto line = wml::valElement(side, QStringLiteral("single"));
        // Border sizes are in eighths of a point, so 4 draws a half-point line.
        line->setAttribute(QStringLiteral("w:sz"), QStringLiteral("4"));
        line->setAttribute(QStringLiteral("w:space"), QStringLiteral("0"));
        line->setAttribute(QStringLiteral("w:color"), QStringLiteral("auto"));
        borders->appendChild(std::move(line));
    }
    props->appendChild(std::move(borders));
    auto layout = wml::element(u"tblLayout");
    // Fixed layout keeps the column widths as written; automatic layout would let long content
    // stretch a column.
    layout->setAttribute(QStringLiteral("w:type"), QStringLiteral("fixed"));
    props->appendChild(std::move(layout));
    table->appendChild(std::move(props));
    auto grid = wml::element(u"tblGrid");
    for (int c = 0; c < columns; ++c) {
        auto col = wml::element(u"gridCol");
        col->setAttribute(QStringLiteral("w:w"), QString::number(columnTwips));
        grid->appendChild(std::move(col));
    }
    table->appendChild(std::move(grid));
    for (int r = 0; r < rows; ++r) {
        auto row = wml::element(u"tr");
        for (int c = 0; c < columns; ++c)
            row->appendChild(newCell(columnTwips));
        table->appendChild(std::move(row));
    }
    return table;
}

} // namespace

namespace wml {

// Only paragraphs that are direct children of the cell count, so those of a nested table do not
// shift the start or end. A cell without any yields a Cell range whose positions name no
// paragraph; selectColumn tests for that before it trusts a start.
Range cellRange(XmlNode* cell)
{
    const QList<XmlNode*> paragraphs = cell->children(P);
    Range range;
    range.kind = Range::Kind::Cell;
    range.cell = cell;
    if (paragraphs.isEmpty())
        return range;
    range.start = paragraphStart(paragraphs.first());
    range.end = paragraphEnd(paragraphs.last());
    return range;
}

QList<XmlNode*> rowCells(XmlNode* row)
{
    return row->children(Tc);
}

} // namespace wml

// The null tests come first, so a default-constructed handle fails here before anything is
// dereferenced. The member name is passed in so that the error names the operation the caller
// asked for.
Status Table::checkAttached(const QString& member) const
{
    if (!m_document || !m_table || !m_document->isAttached(m_table))
        return memberError(member, QStringLiteral("The table has been deleted."));
    return Status::success();
}

Result<int> Table::rowCount() const
{
    const Status attached = checkAttached(QStringLiteral("Rows"));
    if (!attached.ok())
        return attached.error();
    return int(m_table->children(wml::Tr).size());
}

// The grid decides when it lists columns; otherwise the longest row does, so rows of 2 and 3 cells
// count as 3 columns. A row can therefore hold fewer cells than this number, which is why the
// column operations check each row again.
Result<int> Table::columnCount() const
{
    const Status attached = checkAttached(QStringLiteral("Columns"));
    if (!attached.ok())
        return attached.error();
    if (XmlNode* grid = m_table->firstChild(u"w:tblGrid"); grid && !grid->children(u"w:gridCol").isEmpty())
        return int(grid->children(u"w:gridCol").size());
    int most = 0;
    for (XmlNode* row : m_table->children(wml::Tr))
        most = qMax(most, int(wml::rowCells(row).size()));
    return most;
}

// Both indexes are 1-based, and the column is checked against the cells of that very row, not
// columnCount: cell 3 of a row with two cells fails even if another row has three.
Result<XmlNode*> Table::cell(int row, int column) const
{
    const Status attached = checkAttached(QStringLiteral("Cell"));
    if (!attached.ok())
        return attached.error();
    const QList<XmlNode*> rows = m_table->children(wml::Tr);
    if (row < 1 || row > rows.size())
        return memberError(QStringLiteral("Cell"), QStringLiteral("The table has no row %1.").arg(row));
    const QList<XmlNode*> cells = wml::rowCells(rows.at(row - 1));
    if (column < 1 || column > cells.size())
        return memberError(QStringLiteral("Cell"), QStringLiteral("The table has no cell %1 in row %2.").arg(column).arg(row));
    return cells.at(column - 1);
}

// Only w:t content is collected, so tabs, breaks and field codes add nothing. An empty paragraph
// still takes its place in the join: a cell with two empty paragraphs gives a single '\r'.
Result<QString> Table::cellText(int row, int column) const
{
    Result<XmlNode*> found = cell(row, column);
    if (!found.ok())
        return found.error();
    QStringList paragraphs;
    for (XmlNode* p : found.value()->children(wml::P)) {
        QString text;
        p->forEachElement([&text](XmlNode* n) {
            if (n->isElement(wml::T))
                text += n->innerText();
        });
        paragraphs.append(text);
    }
    return paragraphs.join(u'\r');
}

// The range starts in the first row that has cells, and its end is overwritten row by row until
// the last such row has set it. Reading columns.value() without a test relies on the attachment
// check just above, the one way columnCount can fail.
Status Table::selectColumn(int column)
{
    const QString member = QStringLiteral("Columns.Select");
    const Status attached = checkAttached(member);
    if (!attached.ok())
        return attached;
    Result<int> columns = columnCount();
    // One past the last column is the column of the end-of-row marks.
    if (column < 1 || column > columns.value() + 1)
        return memberError(member, QStringLiteral("The table has no column %1.").arg(column));
    Range range;
    range.kind = Range::Kind::Column;
    range.table = m_table;
    range.column = column;
    for (XmlNode* row : m_table->children(wml::Tr)) {
        const QList<XmlNode*> cells = wml::rowCells(row);
        if (cells.isEmpty())
            continue;
        // A row shorter than the column is represented by its last cell: column 3 in a row of two
        // cells picks index 1. For such a row the start is taken at the cell's end, which is how
        // the end-of-row column is marked.
        const Range cell = wml::cellRange(cells.at(qMin(column, int(cells.size())) - 1));
        if (!range.start.paragraph)
            range.start = column > cells.size() ? cell.end : cell.start;
        range.end = cell.end;
    }
    if (!range.start.paragraph)
        return memberError(member, QStringLiteral("The table has no cells."));
    m_document->selection().setRange(range);
    return Status::success();
}

// Every argument is checked before the first write, so a refused call changes neither grid nor
// cells. Rows too short to have the column are passed over.
Status Table::setColumnWidth(int column, int points, int rulerStyle)
{
    const QString member = QStringLiteral("SetWidth");
    const Status attached = checkAttached(member);
    if (!attached.ok())
        return attached;
    if (rulerStyle != wd::AdjustNone)
        return memberError(member, QStringLiteral("Only the ruler style that leaves other columns alone is available."));
    // 1584 points (22 inches) is the widest column word processors allow.
    if (points < 0 || points > 1584)
        return memberError(member, QStringLiteral("The width %1 pt is outside 0 to 1584 pt.").arg(points));
    Result<int> columns = columnCount();
    if (column < 1 || column > columns.value())
        return memberError(member, QStringLiteral("The table has no column %1.").arg(column));
    // 72 points become 1440 twips; the limit of 1584 points gives 31680, well within an int.
    const int twips = points * 20;
    if (XmlNode* grid = m_table->firstChild(u"w:tblGrid")) {
        const QList<XmlNode*> cols = grid->children(u"w:gridCol");
        // A grid element without w:gridCol children lets the column count come from the rows, so
        // the index must be checked against the grid as well.
        if (column <= cols.size())
            cols.at(column - 1)->setAttribute(QStringLiteral("w:w"), QString::number(twips));
    }
    for (XmlNode* row : m_table->children(wml::Tr)) {
        const QList<XmlNode*> cells = wml::rowCells(row);
        if (column > cells.size())
            continue;
        XmlNode* cell = cells.at(column - 1);
        XmlNode* props = cell->firstChild(u"w:tcPr");
        // Missing properties are created at index 0 because w:tcPr has to precede the cell's
        // content.
        if (!props)
            props = cell->insertChild(0, wml::element(u"tcPr"));
        // An existing w:tcW is replaced where it stands, so repeated calls do not pile up widths.
        wml::setProperty(props, widthElement(u"tcW", twips));
    }
    m_document->touch();
    return Status::success();
}

// Removes the grid entry and one cell from each row that reaches the column, then repairs the
// selection if it depended on what was removed. The only column is handled apart, as the whole
// table leaves its parent.
Status Table::deleteColumn(int column)
{
    const QString member = QStringLiteral("Columns.Delete");
    const Status attached = checkAttached(member);
    if (!attached.ok())
        return attached;
    Result<int> columns = columnCount();
    if (column < 1 || column > columns.value())
        return memberError(member, QStringLiteral("The table has no column %1.").arg(column));
    m_document->touch();
    if (columns.value() == 1) {
        // Without columns there is no table: it goes, and the selection moves to where it stood.
        XmlNode* parent = m_table->parent();
        // The index is read before the table is taken out; afterwards the sibling that followed it
        // has that same index. With the table at 3, the search below starts at 3 and meets the
        // next sibling first.
        const int at = parent->indexOf(m_table);
        m_document->retire(parent->takeChild(at));
        for (int i = at; i < parent->childCount(); ++i) {
            if (parent->child(i)->isElement(wml::P)) {
                m_document->selection().setRange(Range::at(wml::paragraphStart(parent->child(i))));
                break;
            }
        }
        return Status::success();
    }
    if (XmlNode* grid = m_table->firstChild(u"w:tblGrid")) {
        const QList<XmlNode*> cols = grid->children(u"w:gridCol");
        // The column number counts w:gridCol elements only, while removal needs a position among
        // all children of the grid, hence the lookup.
        if (column <= cols.size())
            grid->removeChild(grid->indexOf(cols.at(column - 1)));
    }
    for (XmlNode* row : m_table->children(wml::Tr)) {
        const QList<XmlNode*> cells = wml::rowCells(row);
        // Cells are retired, not destroyed, because the selection may still point at a paragraph
        // inside one and the attachment test below has to examine it.
        if (column <= cells.size())
            m_document->retire(row->takeChild(row->indexOf(cells.at(column - 1))));
    }
    // The selection is renewed if its start went with the column, or if it was a column or table
    // selection of this table, whose stored column number and end may no longer fit. The result of
    // select() is dropped because the deletion itself has already succeeded.
    const Range& selected = m_document->selection().range();
    if (!m_document->isAttached(selected.start.paragraph) || selected.table == m_table)
        (void)select();
    return Status::success();
}

Status Table::selectCell(int row, int column)
{
    Result<XmlNode*> found = cell(row, column);
    if (!found.ok())
        return found.error();
    m_document->selection().setRange(wml::cellRange(found.value()));
    return Status::success();
}

// Only the first and last rows need cells, since the range runs from the first cell of one to the
// last cell of the other.
Status Table::select()
{
    const Status attached = checkAttached(QStringLiteral("Select"));
    if (!attached.ok())
        return attached;
    const QList<XmlNode*> rows = m_table->children(wml::Tr);
    if (rows.isEmpty() || wml::rowCells(rows.first()).isEmpty() || wml::rowCells(rows.last()).isEmpty())
        return memberError(QStringLiteral("Select"), QStringLiteral("The table has no cells."));
    Range range;
    range.kind = Range::Kind::Table;
    range.table = m_table;
    range.start = wml::cellRange(wml::rowCells(rows.first()).first()).start;
    range.end = wml::cellRange(wml::rowCells(rows.last()).last()).end;
    m_document->selection().setRange(range);
    return Status::success();
}

// The document's selection serves as the working cursor: it is set to the range, emptied, and
// moved on by a paragraph split if needed. With the place between "ab" and "cd", the split leaves
// the cursor before "cd" and the table lands between the two paragraphs.
Result<Table> Tables::add(const Range& range, int rows, int columns)
{
    const QString member = QStringLiteral("Tables.Add");
    if (rows < 1 || rows > 32767 || columns < 1 || columns > 63)
        return memberError(member, QStringLiteral("A table has 1 to 32767 rows and 1 to 63 columns."));
    if (range.kind != Range::Kind::Text || !range.start.paragraph || !m_document.isAttached(range.start.paragraph))
        return memberError(member, QStringLiteral("A table can only be added at a place in the text."));
    Selection& selection = m_document.selection();
    selection.setRange(range);
    if (!range.isCollapsed()) {
        // Typing an empty string over the selection removes the selected text and leaves an
        // insertion point.
        const Status cleared = selection.typeText(QString());
        if (!cleared.ok())
            return cleared.error();
    }
    Position at = selection.range().start;
    // Bookmarks and other zero-width children before the place still count as the start, so they
    // do not cause a split that would leave an empty paragraph above the table.
    if (!wml::isAtStart(at)) {
        const Status split = selection.typeParagraph();
        if (!split.ok())
            return split.error();
        // The position must be read again: typeParagraph has moved the insertion point into the
        // new paragraph, and the old one lies above the split.
        at = selection.range().start;
    }
    XmlNode* paragraph = at.paragraph;
    XmlNode* parent = paragraph->parent();
    // Each width is rounded separately: 9360 twips over 7 columns gives 1337 each, 9359 in total.
    const int twips = int(std::lround(double(m_document.textWidthTwips()) / columns));
    // Inserting before the paragraph keeps that paragraph below the table, where deleteColumn
    // looks for a place to put the selection if the table goes.
    XmlNode* table = parent->insertChild(parent->indexOf(paragraph), newTable(rows, columns, twips));
    m_document.touch();
    Table made(m_document, table);
    (void)made.selectCell(1, 1);
    // The cell selection is reduced to an insertion point at its start, so text typed next goes
    // into the first cell.
    selection.setRange(Range::at(selection.range().start));
    return made;
}

QList<Table> Tables::items() const
{
    QList<Table> out;
    for (XmlNode* t : m_document.body()->children(wml::Tbl))
        out.append(Table(m_document, t));
    return out;
}

} // namespace qv::docx
