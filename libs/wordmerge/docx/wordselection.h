// The document window's selection and what the merge library does through it: typing text and
// paragraph marks, moving by characters and lines, extending to the start of the line, selecting
// and inserting table columns, aligning paragraphs, adding fields and finding the tables it
// touches. Each member answers a Status (source: the member's name) instead of raising an error;
// a failed member leaves the document as it was unless its description says otherwise.
#pragma once

#include "wordrange.h"

#include "value/result.h"

#include <QList>

namespace qv::docx {

class Table;
class WordDocument;

// The numbers callers pass, as the word processor's automation interface numbers them.
namespace wd {
inline constexpr int Character = 1;       // unit of MoveLeft/MoveRight
inline constexpr int Line = 5;            // unit of HomeKey
inline constexpr int Move = 0;            // HomeKey collapses
inline constexpr int Extend = 1;          // HomeKey extends the selection
inline constexpr int FieldEmpty = -1;     // Fields.Add: the text is the whole field code
inline constexpr int AlignLeft = 0;
inline constexpr int AlignCenter = 1;
inline constexpr int AlignRight = 2;
inline constexpr int AlignJustify = 3;
inline constexpr int AdjustNone = 0;      // ruler style of SetWidth
} // namespace wd

class Selection {
public:
    explicit Selection(WordDocument& document);

    // What is selected now.
    [[nodiscard]] const Range& range() const { return m_range; }
    // Selects a range (cells, columns and tables select through Table).
    void setRange(const Range& range) { m_range = range; }

    // Types text over the selection: selected text or a selected cell's content is replaced, and
    // the insertion point follows the text. New text carries the run properties beside it.
    [[nodiscard]] Status typeText(const QString& text);
    // Ends the paragraph at the insertion point (after replacing selected text); the insertion
    // point moves to the start of the new paragraph.
    [[nodiscard]] Status typeParagraph();
    // Moves by `count` characters (unit wd::Character). A non-empty selection collapses to its
    // start (left) or end (right) first, which counts as one step. A field counts as one
    // character; past the last cell of a row lies the end-of-row mark.
    [[nodiscard]] Status moveLeft(int unit, int count);
    [[nodiscard]] Status moveRight(int unit, int count);
    // One line down: the insertion point goes to the start of the paragraph after the selection
    // (below a selected table); at the end of the document it stays at the end.
    [[nodiscard]] Status moveDown();
    // To the start of the line (unit wd::Line; a line is a paragraph here); wd::Extend keeps the
    // other end where it is.
    [[nodiscard]] Status homeKey(int unit, int extend);
    // Selects the table column of the insertion point (the end-of-row mark's column too).
    [[nodiscard]] Status selectColumn();
    // Inserts an empty column left of the selected column (at the right end for the end-of-row
    // mark's column), as wide as its neighbour, and selects it.
    [[nodiscard]] Status insertColumns();
    // ParagraphFormat.Alignment: every paragraph of the selection (wd::Align*).
    [[nodiscard]] Status setAlignment(int alignment);
    // Fields.Add: puts a field whose code is `text` in place of `range` (type wd::FieldEmpty only)
    // and leaves the insertion point after it. A MERGEFIELD shows «name» until it is filled.
    [[nodiscard]] Status addField(const Range& range, int type, const QString& text, bool preserveFormatting);
    // The tables of the selection: the table that holds its start, else the tables inside it.
    [[nodiscard]] Result<QList<Table>> tables() const;

private:
    [[nodiscard]] Status checkAttached(const QString& member) const;
    [[nodiscard]] Result<Position> replaceSelection(const QString& member);
    // MoveLeft/MoveRight: checks the unit, then takes `count` steps, each from an attached place.
    [[nodiscard]] Status moveByCharacters(const QString& member, int unit, int count, void (Selection::*step)());
    void stepRightOnce();
    void stepLeftOnce();

    WordDocument& m_document;
    Range m_range;
};

// The paragraphs a range covers, in document order.
[[nodiscard]] QList<XmlNode*> paragraphsOf(const Range& range);

} // namespace qv::docx
