// A table of the document (a handle on its w:tbl): its columns and cells, selecting them through
// the document's selection, column widths and deleting columns. Deleting the only column deletes
// the table; every member of a handle on a deleted table then fails. Tables.Add makes a table at a
// range with single borders, equal fixed columns across the text width and one empty paragraph
// per cell.
#pragma once

#include "wordrange.h"

#include "value/result.h"

namespace qv::docx {

class WordDocument;

class Table {
public:
    Table() = default; // a handle on no table: every member fails
    Table(WordDocument& document, XmlNode* table) : m_document(&document), m_table(table) {}

    [[nodiscard]] XmlNode* node() const { return m_table; }
    [[nodiscard]] Result<int> rowCount() const;
    // Columns.Count: the columns of the table's grid.
    [[nodiscard]] Result<int> columnCount() const;
    // Columns(n).Select.
    [[nodiscard]] Status selectColumn(int column);
    // Columns(n).SetWidth: width in points (wd::AdjustNone only).
    [[nodiscard]] Status setColumnWidth(int column, int points, int rulerStyle);
    // Columns(n).Delete; the last column takes the table with it.
    [[nodiscard]] Status deleteColumn(int column);
    // Cell(row, column).Select: the cell's content.
    [[nodiscard]] Status selectCell(int row, int column);
    // Select: the whole table.
    [[nodiscard]] Status select();
    // The w:tc at (row, column), 1-based.
    [[nodiscard]] Result<XmlNode*> cell(int row, int column) const;
    // The text of a cell's paragraphs, paragraphs joined by '\r' (tests and checks).
    [[nodiscard]] Result<QString> cellText(int row, int column) const;

    friend bool operator==(const Table& a, const Table& b) { return a.m_table == b.m_table; }

private:
    [[nodiscard]] Status checkAttached(const QString& member) const;
    WordDocument* m_document = nullptr;
    XmlNode* m_table = nullptr;
};

// Document.Tables.
class Tables {
public:
    explicit Tables(WordDocument& document) : m_document(document) {}
    // Tables.Add: a table of rows × columns in place of the range. At the start of a paragraph the
    // table goes before it; elsewhere the paragraph is split there. Selects the first cell.
    [[nodiscard]] Result<Table> add(const Range& range, int rows, int columns);
    // The document's tables at the body's top level, in order.
    [[nodiscard]] QList<Table> items() const;

private:
    WordDocument& m_document;
};

namespace wml {
// The range of a cell's content: from the start of its first paragraph to the end of its last.
[[nodiscard]] Range cellRange(XmlNode* cell);
// The cells of a row (w:tc children of the w:tr).
[[nodiscard]] QList<XmlNode*> rowCells(XmlNode* row);
} // namespace wml

} // namespace qv::docx
