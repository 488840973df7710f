// The view is written again from the document on every change: templates are letters of a few
// pages, and one writer keeps the shown text and the map back to document places in step. Each
// shown run has exactly as many characters as the document model counts for it (a tab or break is
// one), so a click maps to the same offset the document's own moves use.
#include "templatepreview.h"

#include "wordbookmarks.h"
#include "worddocument.h"
#include "wordmailmerge.h"
#include "wordselection.h"
#include "wordtable.h"
#include "wordtext.h"

#include <QHash>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextTable>

#include <algorithm>
#include <tuple>

namespace qv::wordmerge {

namespace wml = docx::wml;
using docx::XmlNode;

namespace {

// Tables inside tables are drawn as tables this deep; deeper ones show their paragraphs in a row.
constexpr int kMaxTableDepth = 3;
// Inserted as a real character, so the caret bar takes up one position of the shown text and needs
// a segment of its own in put.
const QChar kCaret(0x2502);
// The Unicode line separator breaks the line inside the block. A paragraph separator would start a
// new block, which would then lack the user state that ties a block to its paragraph.
const QChar kLineBreak(0x2028);

// The characters a run shows, one per unit the document model counts.
QString runText(const XmlNode* run)
{
    // Looks at direct children only, and elements not listed here add nothing. A run with the text
    // "ab", a tab and the text "c" gives four characters, so offset 3 stands just before the "c".
    QString out;
    for (int i = 0; i < run->childCount(); ++i) {
        const XmlNode* c = run->child(i);
        if (c->isElement(wml::T))
            out += c->innerText();
        else if (c->isElement(u"w:tab"))
            out += u'\t';
        else if (c->isElement(u"w:br") || c->isElement(u"w:cr"))
            out += kLineBreak;
        else if (c->isElement(u"w:noBreakHyphen") || c->isElement(u"w:softHyphen"))
            out += u'-';
        else if (c->isElement(u"w:sym") || c->isElement(u"w:drawing") || c->isElement(u"w:object") || c->isElement(u"w:pict"))
            out += QChar(0x25A3);
    }
    return out;
}

// What a field shows: a merge field its «name», another field its result.
QString fieldDisplay(const QString& code, const QString& result)
{
    // An empty name is the sign that the code is not a merge field.
    const QString name = docx::mergeFieldName(code);
    return name.isEmpty() ? result : QStringLiteral("«%1»").arg(name);
}

} // namespace

// Writes the document into the view and records the segments.
class PreviewWriter {
public:
    PreviewWriter(TemplatePreview& view, docx::WordDocument& document)
        : m_view(view), m_cursor(view.document()), m_range(document.selection().range())
    {
        // Numbering the paragraphs in document order lets selected compare places in different
        // paragraphs. A bookmark's end carries only its id, so the names are gathered here from
        // the starts before anything is written.
        int order = 0;
        document.body()->forEachElement([&](XmlNode* n) {
            if (n->isElement(wml::P))
                m_order.insert(n, order++);
            else if (n->isElement(wml::BookmarkStart))
                m_bookmarkNames.insert(n->attribute(u"w:id"), n->attribute(u"w:name"));
        });
        m_base.setForeground(QColor(0x20, 0x20, 0x20));
        m_field = m_base;
        m_field.setBackground(QColor(0xE4, 0xEB, 0xF7));
        m_field.setForeground(QColor(0x1A, 0x3C, 0x8C));
        m_mark = m_base;
        m_mark.setForeground(QColor(0x2E, 0x7D, 0x32));
        m_mark.setFontWeight(QFont::Bold);
        m_caret = m_base;
        m_caret.setForeground(Qt::red);
        m_caret.setFontWeight(QFont::Black);
    }

    // Walks direct children only, and depth counts the tables around them. The body is 0, a table
    // in it 1, a table in that one's cell 2; at 4 the limit of 3 is passed and table falls back to
    // flattened.
    void container(XmlNode* parent, int depth)
    {
        for (int i = 0; i < parent->childCount(); ++i) {
            XmlNode* c = parent->child(i);
            if (c->isElement(wml::P)) {
                paragraph(c);
            } else if (c->isElement(wml::Tbl)) {
                table(c, depth + 1);
            } else if (c->isElement(u"w:sdt")) {
                // The content goes through flattened, so a table inside such a control shows as a
                // row of paragraphs.
                if (XmlNode* content = c->firstChild(u"w:sdtContent"))
                    flattened(content);
            }
        }
    }

private:
    void newBlock()
    {
        // A set m_fresh means the cursor already stands in an empty block: the cleared document's
        // first one, a new table cell's, or the one after a table. Inserting another there would
        // leave a blank line.
        if (m_fresh)
            m_fresh = false;
        else
            m_cursor.insertBlock();
    }

    // Every paragraph under the node, each in a block of its own (no recursion).
    void flattened(XmlNode* node)
    {
        // A paragraph with another paragraph around it is left out.
        node->forEachElement([this](XmlNode* n) {
            if (n->isElement(wml::P) && !wml::ancestor(n->parent(), wml::P))
                paragraph(n);
        });
    }

    void table(XmlNode* tbl, int depth)
    {
        if (depth > kMaxTableDepth) {
            flattened(tbl);
            return;
        }
        const QList<XmlNode*> rows = tbl->children(wml::Tr);
        int columns = 0;
        // The widest row sets the grid, and cells are placed by their index in the row. With rows
        // of three and two cells, the second row's third cell stays empty.
        for (XmlNode* row : rows)
            columns = std::max(columns, int(docx::wml::rowCells(row).size()));
        // Leaves before newBlock, so a table without cells uses up no block and m_fresh keeps its
        // value.
        if (rows.isEmpty() || columns == 0)
            return;
        newBlock();
        QTextTableFormat format;
        format.setBorder(1);
        format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        format.setCellPadding(3);
        format.setCellSpacing(0);
        QTextTable* shown = m_cursor.insertTable(int(rows.size()), columns, format);
        for (int r = 0; r < rows.size(); ++r) {
            const QList<XmlNode*> cells = docx::wml::rowCells(rows.at(r));
            for (int c = 0; c < cells.size(); ++c) {
                // A new table cell already holds one empty block, so the first paragraph must go
                // into it instead of adding a second.
                m_cursor = shown->cellAt(r, c).firstCursorPosition();
                m_fresh = true;
                container(cells.at(c), depth);
            }
        }
        // The last position is still inside the last cell. One block further is the block after
        // the table, which the next paragraph or table takes over.
        m_cursor = shown->lastCursorPosition();
        m_cursor.movePosition(QTextCursor::NextBlock);
        m_fresh = true;
    }

    // Whether a place of the paragraph lies in the selection's stretch.
    [[nodiscard]] bool selected(XmlNode* p, int index, int offset) const
    {
        using Kind = docx::Range::Kind;
        switch (m_range.kind) {
        case Kind::Text: {
            // A collapsed range is drawn as the caret by caretIfAt, so nothing is highlighted for
            // it.
            if (m_range.isCollapsed())
                return false;
            // Places compare by paragraph number, then child index, then offset, with the end left
            // out. In one paragraph, a stretch from child 2 offset 1 to child 4 offset 0 covers
            // (2, 1) and (3, 0) but not (4, 0).
            const auto key = [this](XmlNode* para, int i, int o) { return std::tuple(m_order.value(para, -1), i, o); };
            const auto at = key(p, index, offset);
            return key(m_range.start.paragraph, m_range.start.index, m_range.start.offset) <= at
                   && at < key(m_range.end.paragraph, m_range.end.index, m_range.end.offset);
        }
        case Kind::Table: return wml::ancestor(p, wml::Tbl) == m_range.table;
        case Kind::Cell: return wml::ancestor(p, wml::Tc) == m_range.cell;
        // Columns count from 1 and cell indexes from 0, so column 2 matches the cell at index 1 of
        // its row.
        case Kind::Column: {
            XmlNode* cell = wml::ancestor(p, wml::Tc);
            return cell && cell->parent() && wml::ancestor(cell, wml::Tbl) == m_range.table
                   && docx::wml::rowCells(cell->parent()).indexOf(cell) == m_range.column - 1;
        }
        case Kind::EndOfRow: return false;
        }
        return false;
    }

    // Writes the text and records its segment together, so segments follow one another in rising
    // position. The format is taken by value, which keeps the highlight off the shared formats.
    void put(const QString& text, QTextCharFormat format, XmlNode* p, int index, int offset, bool unit, int afterIndex)
    {
        if (text.isEmpty())
            return;
        // Only the place where the text begins is tested, and the whole text takes the result.
        // This is why run cuts its text at both ends of the selection.
        if (selected(p, index, offset))
            format.setBackground(QColor(0xB4, 0xD5, 0xFE));
        TemplatePreview::Segment segment;
        // Must be read before insertText, which moves the cursor past the new text.
        segment.from = m_cursor.position();
        segment.length = int(text.size());
        segment.paragraph = p;
        segment.index = index;
        segment.offset = offset;
        segment.unit = unit;
        segment.afterIndex = afterIndex;
        m_cursor.insertText(text, format);
        m_view.m_segments.push_back(segment);
    }

    // Draws the caret at the first place asked about that is at or past the insertion point, once
    // per paragraph. With the caret at the end of a five-character run, offset 5 makes no cut
    // inside the run, so the bar appears when the next child, or the end of the paragraph, is
    // reached.
    void caretIfAt(XmlNode* p, int index, int offset)
    {
        if (m_caretShown || !m_range.isCollapsed() || m_range.start.paragraph != p || m_range.start.index > index
            || (m_range.start.index == index && m_range.start.offset > offset))
            return;
        m_caretShown = true;
        // The segment keeps the insertion point's own place, not the place asked about. Its
        // afterIndex equals its index, which no other unit has, and placeAt knows the caret by
        // that.
        put(QString(kCaret), m_caret, p, m_range.start.index, m_range.start.offset, true, m_range.start.index);
    }

    void run(XmlNode* p, int i, XmlNode* r)
    {
        const QString text = runText(r);
        // Split where the selection begins or ends inside the run, and where the caret stands.
        QList<int> cuts{0};
        // Only places strictly inside the text cut it. A caret at 2 in "Hello" gives the cuts 0,
        // 2, 2, 5: "He" is written, then the caret, then an empty piece that put drops, then
        // "llo".
        for (const docx::Position& at : {m_range.start, m_range.end}) {
            if (at.paragraph == p && at.index == i && at.offset > 0 && at.offset < text.size())
                cuts.append(at.offset);
        }
        cuts.append(int(text.size()));
        std::sort(cuts.begin(), cuts.end());
        for (int k = 0; k + 1 < cuts.size(); ++k) {
            caretIfAt(p, i, cuts[k]);
            put(text.mid(cuts[k], cuts[k + 1] - cuts[k]), m_base, p, i, cuts[k], false, i + 1);
        }
    }

    void paragraph(XmlNode* p)
    {
        newBlock();
        // The number is the index the paragraph gets from the push_back below, so it has to be
        // taken first. placeAt goes from the clicked block back to the paragraph through it.
        m_cursor.block().setUserState(int(m_view.m_paragraphs.size()));
        m_view.m_paragraphs.push_back(p);
        m_caretShown = false;
        // A list line shows a bullet: its number depends on the numbering part, which is not read here.
        const XmlNode* properties = wml::contentStart(p) == 1 ? p->child(0) : nullptr;
        // The bullet is inserted without a segment because no place in the document stands behind
        // it. A click on it ends up at the paragraph's start in placeAt.
        if (properties && properties->firstChild(u"w:numPr"))
            m_cursor.insertText(QStringLiteral("\u2022 "), m_mark);
        for (int i = wml::contentStart(p); i < p->childCount(); ++i) {
            XmlNode* c = p->child(i);
            caretIfAt(p, i, 0);
            if (c->isElement(wml::R) && wml::hasFieldChar(c, u"begin")) {
                const int end = wml::fieldEndIndex(p, i);
                // A begin mark without an end shows nothing itself, and the children after it are
                // then shown as ordinary content.
                if (end < 0)
                    continue;
                QString code;
                QString result;
                bool inResult = false;
                // Instruction text is joined over all runs up to the end, so a code split between
                // runs is read whole. Run text counts only from the separator on, which keeps the
                // code out of the result.
                for (int k = i; k <= end; ++k) {
                    XmlNode* part = p->child(k);
                    if (wml::hasFieldChar(part, u"separate"))
                        inResult = true;
                    for (XmlNode* instr : part->children(wml::InstrText))
                        code += instr->innerText();
                    if (inResult && part->isElement(wml::R))
                        result += runText(part);
                }
                // The whole field is one unit. If it begins at child 3 and ends at child 7, the
                // place after it is child 8, and setting i to the end makes the loop go on from
                // there.
                put(fieldDisplay(code, result), m_field, p, i, 0, true, end + 1);
                i = end;
            } else if (c->isElement(wml::R)) {
                run(p, i, c);
            } else if (c->isElement(wml::FldSimple)) {
                put(fieldDisplay(c->attribute(u"w:instr"), c->innerText()), m_field, p, i, 0, true, i + 1);
            } else if (c->isElement(wml::BookmarkStart)) {
                put(QStringLiteral("[%1").arg(c->attribute(u"w:name")), m_mark, p, i, 0, true, i + 1);
            } else if (c->isElement(wml::BookmarkEnd)) {
                // An end whose id matches no start, or whose bookmark has an empty name, shows
                // nothing.
                const QString name = m_bookmarkNames.value(c->attribute(u"w:id"));
                if (!name.isEmpty())
                    put(QStringLiteral("%1]").arg(name), m_mark, p, i, 0, true, i + 1);
            } else if (c->isElement(u"w:hyperlink") || c->isElement(u"w:sdt") || c->isElement(u"w:smartTag")
                       || c->isElement(u"w:ins") || c->isElement(u"w:customXml")) {
                // Nested content is shown as one unit because a segment names a direct child of
                // the paragraph and has no way to point deeper.
                put(c->innerText(), m_base, p, i, 0, true, i + 1);
            }
        }
        // Catches an insertion point behind the last child or at the end of the last run.
        caretIfAt(p, p->childCount(), 0);
    }

    TemplatePreview& m_view;
    QTextCursor m_cursor;
    // A copy taken at construction, so one pass draws one state of the selection.
    docx::Range m_range;
    QHash<XmlNode*, int> m_order;
    QHash<QString, QString> m_bookmarkNames;
    QTextCharFormat m_base;
    QTextCharFormat m_field;
    QTextCharFormat m_mark;
    QTextCharFormat m_caret;
    bool m_fresh = true;
    bool m_caretShown = false;
};

TemplatePreview::TemplatePreview(QWidget* parent)
    : QTextEdit(parent)
{
    setReadOnly(true);
    setUndoRedoEnabled(false);
    // Has to follow setReadOnly, which sets interaction flags of its own. Without any flags the
    // widget makes no text selection, and a click only moves the document's insertion point.
    setTextInteractionFlags(Qt::NoTextInteraction);
    viewport()->setCursor(Qt::IBeamCursor);
}

// The document is kept as a plain pointer and not owned. It must outlive its showing, since later
// clicks and refresh use it again.
void TemplatePreview::showDocument(docx::WordDocument* document)
{
    m_document = document;
    m_segments.clear();
    m_paragraphs.clear();
    // Read before clear, which empties the text and with it the scroll range.
    const int scroll = verticalScrollBar() ? verticalScrollBar()->value() : 0;
    clear();
    if (document) {
        PreviewWriter writer(*this, *document);
        writer.container(document->body(), 0);
    }
    // The scroll bar limits the value to its range, so a text that became shorter shows its end.
    verticalScrollBar()->setValue(scroll);
}

std::optional<docx::Position> TemplatePreview::placeAt(const QPoint& viewportPoint) const
{
    if (!m_document)
        return std::nullopt;
    const QTextCursor cursor = cursorForPosition(viewportPoint);
    const int state = cursor.block().userState();
    // Blocks that show no paragraph keep the default state of -1.
    if (state < 0 || size_t(state) >= m_paragraphs.size())
        return std::nullopt;
    XmlNode* paragraph = m_paragraphs[size_t(state)];
    // The document may have changed since the view was written, so the paragraph is checked before
    // a place in it is handed out.
    if (!m_document->isAttached(paragraph))
        return std::nullopt;
    const int k = cursor.position();
    const Segment* last = nullptr;
    // Finds the segment holding the position, or else the last one beginning before it. A position
    // on the border of two segments belongs to the second, because the first no longer contains it
    // and the search goes on.
    for (const Segment& s : m_segments) {
        if (s.paragraph != paragraph || s.from > k)
            continue;
        last = &s;
        if (k < s.from + s.length)
            break;
    }
    // The click fell before the first segment, for example on a bullet, or the paragraph shows no
    // text.
    if (!last)
        return wml::paragraphStart(paragraph);
    // The caret stands for one place: before and after it are the same.
    if (last->unit && last->afterIndex == last->index)
        return docx::Position{paragraph, last->index, last->offset};
    if (k >= last->from + last->length) {
        // After the segment: the end of a run, or after a unit.
        return last->unit ? docx::Position{paragraph, last->afterIndex, 0}
                          : docx::Position{paragraph, last->index, last->offset + last->length};
    }
    if (last->unit) {
        // For «City», six characters long, distances 0 to 3 count as before the field, and 4 and 5
        // as after it.
        const bool before = k - last->from <= last->length / 2;
        return before ? docx::Position{paragraph, last->index, last->offset} : docx::Position{paragraph, last->afterIndex, 0};
    }
    // A run's piece may begin inside the run: one that starts at offset 2 and is hit two
    // characters in gives offset 4.
    return docx::Position{paragraph, last->index, last->offset + (k - last->from)};
}

// Takes the middle between the cursor rectangles on both sides of the character, so the position
// after it must exist too.
QPoint TemplatePreview::pointOfCharacter(int documentPosition) const
{
    QTextCursor cursor(document());
    cursor.setPosition(documentPosition);
    const QRect left = cursorRect(cursor);
    cursor.setPosition(documentPosition + 1);
    const QRect right = cursorRect(cursor);
    return QPoint((left.center().x() + right.center().x()) / 2, left.center().y());
}

void TemplatePreview::mouseReleaseEvent(QMouseEvent* event)
{
    QTextEdit::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || !m_document)
        return;
    const std::optional<docx::Position> place = placeAt(event->position().toPoint());
    if (!place)
        return;
    // The selection is set before refresh so that the new text shows the caret in its new place,
    // and the callback comes last so that it finds the view up to date.
    m_document->selection().setRange(docx::Range::at(*place));
    refresh();
    if (onSelectionMoved)
        onSelectionMoved();
}

} // namespace qv::wordmerge
