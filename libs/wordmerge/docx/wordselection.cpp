// The selection keeps places as (paragraph, child, offset); every edit recomputes the place it
// leaves, so no stale index survives an edit. Lines are paragraphs: without a layout engine the
// start of a line is the start of its paragraph, which is where the callers' lines begin.
#include "wordselection.h"

#include "worddocument.h"
#include "wordmailmerge.h"
#include "wordtable.h"

#include <optional>

namespace qv::docx {

namespace {

// The result a merge field shows before it is filled: its name in guillemets.
QString fieldResultFor(const QString& code)
{
    const QString name = mergeFieldName(code);
    return name.isEmpty() ? QString() : QStringLiteral("\u00AB") + name + QStringLiteral("\u00BB");
}

// The next place after a paragraph's end: the next paragraph of its container (the first cell of
// a table that follows), the next cell of the row, or the row's end-of-row mark.
std::optional<Range> placeAfterParagraph(XmlNode* paragraph)
{
    XmlNode* parent = paragraph->parent();
    for (int i = parent->indexOf(paragraph) + 1; i < parent->childCount(); ++i) {
        XmlNode* next = parent->child(i);
        // Siblings that are neither paragraphs nor tables are passed over, and so is a table whose
        // first row is missing or has no cell.
        if (next->isElement(wml::P))
            return Range::at(wml::paragraphStart(next));
        if (next->isElement(wml::Tbl)) {
            XmlNode* row = next->firstChild(wml::Tr);
            XmlNode* cell = row ? row->firstChild(wml::Tc) : nullptr;
            if (cell)
                return Range::at(wml::cellRange(cell).start);
        }
    }
    // Nothing follows in a container that is not a cell, for example at the end of the body;
    // callers then leave the selection where it is.
    if (!parent->isElement(wml::Tc))
        return std::nullopt;
    XmlNode* row = parent->parent();
    const QList<XmlNode*> cells = wml::rowCells(row);
    const qsizetype at = cells.indexOf(parent);
    // In a row of three cells, leaving the second gives the start of the third; leaving the third
    // gives the end-of-row mark with column 4.
    if (at + 1 < cells.size())
        return Range::at(wml::cellRange(cells.at(at + 1)).start);
    Range end;
    end.kind = Range::Kind::EndOfRow;
    end.table = row->parent();
    end.row = int(wml::ancestor(row, wml::Tbl)->children(wml::Tr).indexOf(row)) + 1;
    end.column = int(cells.size()) + 1;
    // The mark has no text place of its own, so it borrows the end of the last cell's last
    // paragraph. That gives checkAttached() a real paragraph to test, and the list is not empty
    // because the paragraph being left is in it.
    end.start = end.end = wml::paragraphEnd(parent->children(wml::P).last());
    return end;
}

} // namespace

// Paragraphs come in document order, and the walk goes into nested tables too. An end-of-row mark
// yields an empty list, which callers must expect.
QList<XmlNode*> paragraphsOf(const Range& range)
{
    QList<XmlNode*> out;
    auto collect = [&out](XmlNode* node) {
        node->forEachElement([&out](XmlNode* n) {
            if (n->isElement(wml::P))
                out.append(n);
        });
    };
    switch (range.kind) {
    case Range::Kind::Cell:
        collect(range.cell);
        break;
    case Range::Kind::Table:
        collect(range.table);
        break;
    case Range::Kind::Column:
        for (XmlNode* row : range.table->children(wml::Tr)) {
            const QList<XmlNode*> cells = wml::rowCells(row);
            // Rows may differ in length; one that is too short for the column adds nothing.
            if (range.column >= 1 && range.column <= cells.size())
                collect(cells.at(range.column - 1));
        }
        break;
    case Range::Kind::EndOfRow:
        break;
    case Range::Kind::Text: {
        if (range.start.paragraph == range.end.paragraph) {
            out.append(range.start.paragraph);
            break;
        }
        // Paragraphs in document order from the start's to the end's.
        XmlNode* root = range.start.paragraph;
        // The two paragraphs may lie in different containers, say one in the body and one in a
        // cell, so the walk starts from the top of the tree.
        while (root->parent())
            root = root->parent();
        bool inside = false;
        root->forEachElement([&](XmlNode* n) {
            if (!n->isElement(wml::P))
                return;
            // The append stands between the two tests so that both the first and the last
            // paragraph are included. This relies on the start coming before the end in document
            // order.
            if (n == range.start.paragraph)
                inside = true;
            if (inside)
                out.append(n);
            if (n == range.end.paragraph)
                inside = false;
        });
        break;
    }
    }
    return out;
}

Selection::Selection(WordDocument& document)
    : m_document(document)
{
}

// Called before the selection's nodes are used, since other edits or a reload may have taken them
// out of the tree.
Status Selection::checkAttached(const QString& member) const
{
    // Both ends must be real places: a table cell without a paragraph (a damaged file) gives none.
    const XmlNode* anchor = m_range.table ? m_range.table : m_range.start.paragraph;
    if (!anchor || !m_document.isAttached(anchor) || !m_range.start.paragraph || !m_range.end.paragraph
        || !m_document.isAttached(m_range.start.paragraph) || !m_document.isAttached(m_range.end.paragraph))
        return memberError(member, QStringLiteral("The selection is not in the document."));
    return Status::success();
}

// Empties the selection and returns the place where new content goes. It does not update m_range,
// which may point at removed content afterwards, so each caller sets a new range once its own edit
// is done.
Result<Position> Selection::replaceSelection(const QString& member)
{
    const Status attached = checkAttached(member);
    if (!attached.ok())
        return attached.error();
    switch (m_range.kind) {
    case Range::Kind::Text:
        if (m_range.isCollapsed())
            return m_range.start;
        // Refused before anything is removed, so a failure leaves the document unchanged.
        if (m_range.start.paragraph != m_range.end.paragraph)
            return memberError(member, QStringLiteral("A selection over several paragraphs cannot be replaced."));
        m_document.touch();
        return wml::removeBetween(m_range.start, m_range.end);
    case Range::Kind::Cell: {
        // The cell keeps its first paragraph, emptied; bookmark marks of the rest move into it.
        XmlNode* cell = m_range.cell;
        XmlNode* first = cell->firstChild(wml::P);
        Position place = wml::removeBetween(wml::paragraphStart(first), wml::paragraphEnd(first));
        std::vector<std::unique_ptr<XmlNode>> marks;
        for (int i = 0; i < cell->childCount(); ++i) {
            XmlNode* c = cell->child(i);
            if (c == first || c->isElement(u"w:tcPr"))
                continue;
            c->forEachElement([&marks](XmlNode* n) {
                // The marks are cloned because their originals leave the tree with the retired
                // child; without the copies the bookmarks would lose an end.
                if (n->isElement(wml::BookmarkStart) || n->isElement(wml::BookmarkEnd))
                    marks.push_back(n->clone());
            });
            // Taking a child moves the later ones down, so the index steps back: with tcPr, p1,
            // p2, p3, taking p2 at 2 puts p3 at 2, which is looked at next.
            m_document.retire(cell->takeChild(i--));
        }
        // The marks go behind the emptied content, at the end of the paragraph, so they do not
        // shift the place already computed.
        for (auto& mark : marks)
            first->appendChild(std::move(mark));
        m_document.touch();
        return place;
    }
    default:
        return memberError(member, QStringLiteral("This command is not available for a selected table or column."));
    }
}

Status Selection::typeText(const QString& text)
{
    // Text typed over selected text takes the look of its first shown character (over a field: the
    // field's result), so a filled field reads like the field did.
    std::optional<std::unique_ptr<XmlNode>> replacedLook;
    // This has to be read before replaceSelection(), which removes the text that carries the look.
    if (m_range.kind == Range::Kind::Text && !m_range.isCollapsed() && checkAttached(QStringLiteral("TypeText")).ok())
        replacedLook = wml::shownRunProperties(m_range.start, m_range.end);
    Result<Position> place = replaceSelection(QStringLiteral("TypeText"));
    if (!place.ok())
        return place.error();
    Position at = place.value();
    const int index = wml::splitAt(at);
    // Empty text over a selection just deletes it and leaves the cursor there.
    if (!text.isEmpty()) {
        // An engaged optional that holds null means the replaced text had no properties of its
        // own, so the new run gets none either. Only when nothing was selected does the look come
        // from the surroundings of the place.
        const std::unique_ptr<XmlNode> look = replacedLook ? std::move(*replacedLook) : wml::runPropertiesAt(at.paragraph, index);
        at.paragraph->insertChild(index, wml::textRun(text, look.get()));
        // The cursor goes behind the new run, so texts typed one after another stand in that
        // order.
        at = {at.paragraph, index + 1, 0};
    }
    m_document.touch();
    m_range = Range::at(at);
    return Status::success();
}

Status Selection::typeParagraph()
{
    Result<Position> place = replaceSelection(QStringLiteral("TypeParagraph"));
    if (!place.ok())
        return place.error();
    Position at = place.value();
    XmlNode* paragraph = at.paragraph;
    const int index = wml::splitAt(at);
    // The text before the place moves into a new paragraph in front; this one keeps its identity,
    // its section properties and the text after the place.
    auto front = wml::element(u"p");
    // A content start of 1 means that child 0 holds the paragraph's properties; they are copied so
    // that both halves look alike.
    if (wml::contentStart(paragraph) == 1) {
        auto properties = paragraph->child(0)->clone();
        for (int i = properties->childCount() - 1; i >= 0; --i) {
            // Section properties in a paragraph end a section there, so copying them would add a
            // second section break. The loop runs backwards because each removal moves the later
            // children down.
            if (properties->child(i)->isElement(u"w:sectPr"))
                properties->removeChild(i);
        }
        front->appendChild(std::move(properties));
    }
    const int first = wml::contentStart(paragraph);
    // Each take moves the rest down, so the same index is taken again and again: with first 1 and
    // index 4, the old children 1, 2 and 3 move over in order.
    for (int i = first; i < index; ++i)
        front->appendChild(paragraph->takeChild(first));
    XmlNode* parent = paragraph->parent();
    parent->insertChild(parent->indexOf(paragraph), std::move(front));
    m_document.touch();
    // The original paragraph now holds the text after the break, so its start is where typing goes
    // on.
    m_range = Range::at(wml::paragraphStart(paragraph));
    return Status::success();
}

// The loop behind moveRight() and moveLeft(), which differ only in the step they pass. A step that
// finds nowhere to go leaves the selection alone and still counts as success.
Status Selection::moveByCharacters(const QString& member, int unit, int count, void (Selection::*step)())
{
    if (unit != wd::Character)
        return memberError(member, QStringLiteral("Only moves by characters are available."));
    // Every step starts from a real place: a step into a damaged cell leaves none.
    for (int i = 0; i < count; ++i) {
        const Status attached = checkAttached(member);
        if (!attached.ok())
            return attached;
        (this->*step)();
    }
    // A count of zero or less moves nothing, also not the other way, but still reports a selection
    // that is no longer in the document.
    return count > 0 ? Status::success() : checkAttached(member);
}

Status Selection::moveRight(int unit, int count)
{
    return moveByCharacters(QStringLiteral("MoveRight"), unit, count, &Selection::stepRightOnce);
}

Status Selection::moveLeft(int unit, int count)
{
    return moveByCharacters(QStringLiteral("MoveLeft"), unit, count, &Selection::stepLeftOnce);
}

// Collapsing a selection to its end uses up one step: with three characters selected, a count of 2
// goes to their end and then one character further.
void Selection::stepRightOnce()
{
    switch (m_range.kind) {
    case Range::Kind::Text:
        if (!m_range.isCollapsed()) {
            m_range = Range::at(m_range.end);
            return;
        }
        break;
    case Range::Kind::Cell:
    case Range::Kind::Column:
    case Range::Kind::Table:
        m_range = Range::at(m_range.end);
        return;
    case Range::Kind::EndOfRow: {
        // The row number is 1-based, so used as an index it names the next row: from the mark of
        // row 2, index 2 is the third row. Past the last row value() gives null instead of
        // failing.
        XmlNode* rowNode = m_range.table->children(wml::Tr).value(m_range.row);
        if (rowNode && rowNode->firstChild(wml::Tc))
            m_range = Range::at(wml::cellRange(rowNode->firstChild(wml::Tc)).start);
        else if (auto after = placeAfterParagraph(m_range.end.paragraph))
            m_range = *after;
        return;
    }
    }
    // Only a collapsed text selection gets this far; every other kind has returned above.
    Position at = m_range.start;
    if (wml::stepRight(at)) {
        m_range = Range::at(at);
    } else if (auto after = placeAfterParagraph(at.paragraph)) {
        m_range = *after;
    }
}

void Selection::stepLeftOnce()
{
    // isCollapsed() is false for every kind but Text, so a cell, column, table or end-of-row mark
    // also goes to its start here. For the mark that is the end of the last cell's text.
    if (!m_range.isCollapsed()) {
        m_range = Range::at(m_range.start);
        return;
    }
    Position at = m_range.start;
    if (wml::stepLeft(at)) {
        m_range = Range::at(at);
        return;
    }
    // At the start of a paragraph: the end of the paragraph before it in the same container.
    XmlNode* parent = at.paragraph->parent();
    // Only siblings are searched, and tables among them are skipped. In the first paragraph of a
    // cell nothing is found, so the cursor stays in that cell.
    for (int i = parent->indexOf(at.paragraph) - 1; i >= 0; --i) {
        if (parent->child(i)->isElement(wml::P)) {
            m_range = Range::at(wml::paragraphEnd(parent->child(i)));
            return;
        }
    }
}

Status Selection::moveDown()
{
    const Status attached = checkAttached(QStringLiteral("MoveDown"));
    if (!attached.ok())
        return attached;
    // For a selected table the search below starts at the table itself; for text or a cell it
    // starts at the paragraph that holds the end.
    XmlNode* block = m_range.table ? m_range.table : m_range.end.paragraph;
    if (m_range.kind == Range::Kind::EndOfRow || m_range.kind == Range::Kind::Column) {
        // Below a table, whatever part of it is selected.
        while (XmlNode* outer = wml::ancestor(block->parent(), wml::Tbl))
            block = outer;
    }
    // The next paragraph or filled table among the following siblings is the target. Within a cell
    // this goes to the cell's next paragraph, not to the row below.
    XmlNode* parent = block->parent();
    for (int i = parent->indexOf(block) + 1; i < parent->childCount(); ++i) {
        XmlNode* next = parent->child(i);
        if (next->isElement(wml::P)) {
            m_range = Range::at(wml::paragraphStart(next));
            return Status::success();
        }
        if (next->isElement(wml::Tbl)) {
            if (XmlNode* cell = next->firstChild(wml::Tr) ? next->firstChild(wml::Tr)->firstChild(wml::Tc) : nullptr) {
                m_range = Range::at(wml::cellRange(cell).start);
                return Status::success();
            }
        }
    }
    // With nothing below, the selection collapses to its end, and that counts as success.
    m_range = Range::at(m_range.end);
    return Status::success();
}

Status Selection::homeKey(int unit, int extend)
{
    const QString member = QStringLiteral("HomeKey");
    if (unit != wd::Line)
        return memberError(member, QStringLiteral("Only the start of the line is available."));
    const Status attached = checkAttached(member);
    if (!attached.ok())
        return attached;
    if (m_range.kind != Range::Kind::Text && m_range.kind != Range::Kind::Cell)
        return memberError(member, QStringLiteral("This command is not available for a selected table or column."));
    // The line is that of the selection's end. With Extend, a selection over several paragraphs
    // therefore shrinks to the part in its last one, and a selected cell becomes a text selection.
    const Position end = m_range.end;
    const Position start = wml::paragraphStart(end.paragraph);
    m_range = extend == wd::Extend ? Range{Range::Kind::Text, start, end} : Range::at(start);
    return Status::success();
}

Status Selection::selectColumn()
{
    const QString member = QStringLiteral("SelectColumn");
    const Status attached = checkAttached(member);
    if (!attached.ok())
        return attached;
    // An end-of-row mark already carries its table and the column count plus 1. After a row of
    // three cells that selects column 4, which insertColumns() takes as a new last column.
    if (m_range.kind == Range::Kind::EndOfRow || m_range.kind == Range::Kind::Column) {
        const Range place = m_range;
        m_range = place;
        m_range.kind = Range::Kind::Column;
        return Status::success();
    }
    if (m_range.kind == Range::Kind::Table)
        return memberError(member, QStringLiteral("A whole table is selected."));
    XmlNode* cell = wml::ancestor(m_range.start.paragraph, wml::Tc);
    if (!cell)
        return memberError(member, QStringLiteral("The selection is not in a table."));
    // Columns are counted by cells in this row, starting at 1.
    const int column = int(wml::rowCells(cell->parent()).indexOf(cell)) + 1;
    return Table(m_document, wml::ancestor(cell, wml::Tbl)).selectColumn(column);
}

// Inserts one column in front of the selected one, or behind the last when the selected number
// lies past it. Grid and rows are handled separately, each by its own number of entries.
Status Selection::insertColumns()
{
    const QString member = QStringLiteral("InsertColumns");
    const Status attached = checkAttached(member);
    if (!attached.ok())
        return attached;
    if (m_range.kind != Range::Kind::Column)
        return memberError(member, QStringLiteral("No table column is selected."));
    XmlNode* table = m_range.table;
    const int at = m_range.column; // the new column takes this place
    XmlNode* grid = table->firstChild(u"w:tblGrid");
    if (grid) {
        const QList<XmlNode*> cols = grid->children(u"w:gridCol");
        if (!cols.isEmpty()) {
            // The model is the column being pushed right, or the last one. With three columns, 2
            // copies the second and goes in front of it; 4 copies the third and goes behind it.
            // The other widths stay, so the grid grows by the copied width.
            XmlNode* model = cols.at(qMin(at, int(cols.size())) - 1);
            grid->insertChild(at > cols.size() ? grid->indexOf(cols.last()) + 1 : grid->indexOf(model), model->clone());
        }
    }
    for (XmlNode* row : table->children(wml::Tr)) {
        const QList<XmlNode*> cells = wml::rowCells(row);
        // A row without cells has no model to copy, and cells.last() below needs a cell.
        if (cells.isEmpty())
            continue;
        // The row's own length counts: for column 4 a row of two cells takes its second as model
        // and gets the new cell as its third.
        XmlNode* model = cells.at(qMin(at, int(cells.size())) - 1);
        auto cell = wml::element(u"tc");
        // Only the properties are copied, not the content, and they go in before the paragraph
        // because w:tcPr must be a cell's first child. The paragraph is needed as well, as a cell
        // must end with one.
        if (XmlNode* props = model->firstChild(u"w:tcPr"))
            cell->appendChild(props->clone());
        auto paragraph = wml::element(u"p");
        if (XmlNode* first = model->firstChild(wml::P); first && wml::contentStart(first) == 1)
            paragraph->appendChild(first->child(0)->clone());
        cell->appendChild(std::move(paragraph));
        const int index = at > cells.size() ? row->indexOf(cells.last()) + 1 : row->indexOf(model);
        row->insertChild(index, std::move(cell));
    }
    m_document.touch();
    // The new column now has this number, so selecting it again selects the empty column and not
    // the one that moved right.
    return Table(m_document, table).selectColumn(at);
}

// The value indexes names, where "both" is justified text. It is checked before any paragraph is
// touched, so a bad value changes nothing.
Status Selection::setAlignment(int alignment)
{
    const QString member = QStringLiteral("Alignment");
    static const char* const names[] = {"left", "center", "right", "both"};
    if (alignment < 0 || alignment > 3)
        return memberError(member, QStringLiteral("The alignment %1 is not available.").arg(alignment));
    const Status attached = checkAttached(member);
    if (!attached.ok())
        return attached;
    // paragraphsOf() returns a finished list, so adding missing properties to the tree inside the
    // loop cannot disturb the walk.
    for (XmlNode* paragraph : paragraphsOf(m_range))
        wml::setProperty(m_document.paragraphProperties(paragraph), wml::valElement(u"jc", QLatin1String(names[alignment])));
    m_document.touch();
    return Status::success();
}

Status Selection::addField(const Range& range, int type, const QString& text, bool preserveFormatting)
{
    Q_UNUSED(preserveFormatting) // the result is typed with the formatting of its place either way
    const QString member = QStringLiteral("Fields.Add");
    if (type != wd::FieldEmpty)
        return memberError(member, QStringLiteral("Only fields given by their whole code can be added."));
    if (text.trimmed().isEmpty())
        return memberError(member, QStringLiteral("A field needs a code."));
    const Range before = m_range;
    // replaceSelection() works on m_range, so the given range is put there first; if it is
    // refused, the earlier selection comes back.
    m_range = range;
    Result<Position> place = replaceSelection(member);
    if (!place.ok()) {
        m_range = before;
        return place.error();
    }
    Position at = place.value();
    const int index = wml::splitAt(at);
    // The formatting is read after the old content is gone and before the new runs go in, so it
    // comes from what surrounds the place.
    const auto properties = wml::runPropertiesAt(at.paragraph, index);
    std::vector<std::unique_ptr<XmlNode>> runs = wml::fieldRuns(text, fieldResultFor(text), properties.get());
    const int added = int(runs.size());
    for (int i = 0; i < added; ++i)
        at.paragraph->insertChild(index + i, std::move(runs[size_t(i)]));
    m_document.touch();
    // The cursor goes behind the field's last run: five runs inserted at index 2 leave it at child
    // 7.
    m_range = Range::at({at.paragraph, index + added, 0});
    return Status::success();
}

Result<QList<Table>> Selection::tables() const
{
    const Status attached = checkAttached(QStringLiteral("Tables"));
    if (!attached.ok())
        return attached.error();
    if (m_range.table)
        return QList<Table>{Table(m_document, m_range.table)};
    // A start inside a table gives the innermost table around it, wherever the selection ends.
    if (XmlNode* table = wml::ancestor(m_range.start.paragraph, wml::Tbl))
        return QList<Table>{Table(m_document, table)};
    // Tables between the start and the end, at the level of the start's paragraph.
    QList<Table> out;
    XmlNode* parent = m_range.start.paragraph->parent();
    XmlNode* last = m_range.end.paragraph;
    // Climbs from the end's paragraph to the ancestor that is a sibling of the start's paragraph,
    // so the two can be compared by index. If there is none, last becomes null and the list stays
    // empty.
    while (last && last->parent() != parent)
        last = last->parent();
    // Both ends are left out, so a collapsed selection outside a table gives an empty list.
    for (int i = parent->indexOf(m_range.start.paragraph) + 1; last && i < parent->indexOf(last); ++i) {
        if (parent->child(i)->isElement(wml::Tbl))
            out.append(Table(m_document, parent->child(i)));
    }
    return out;
}

} // namespace qv::docx
