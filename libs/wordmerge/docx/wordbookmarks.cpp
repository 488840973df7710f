// Bookmark marks are placed inside paragraphs (a table's bookmark runs from its first cell to its
// last), where every reader keeps them; marks that other programs put between blocks are still
// found and selected through the paragraph beside them.
#include "wordbookmarks.h"

#include "worddocument.h"
#include "wordselection.h"

#include <QRegularExpression>

namespace qv::docx {

namespace {

// The place of a mark: before it in its paragraph, or the nearest paragraph edge when it sits
// between blocks (at the start of the next paragraph / the end of the previous one).
std::optional<Position> placeOf(XmlNode* mark, bool opening)
{
    XmlNode* parent = mark->parent();
    if (parent->isElement(wml::P))
        return Position{parent, parent->indexOf(mark), 0};
    const int at = parent->indexOf(mark);
    // Only the mark's following siblings are searched, not those of its ancestors. If a table
    // comes next, the first paragraph found inside it is taken.
    if (opening) {
        for (int i = at + 1; i < parent->childCount(); ++i) {
            XmlNode* found = nullptr;
            parent->child(i)->forEachElement([&found](XmlNode* n) {
                if (!found && n->isElement(wml::P))
                    found = n;
            });
            if (found)
                return wml::paragraphStart(found);
        }
    } else {
        // The siblings are walked backwards, but inside each one the last paragraph visited wins,
        // so a table before the mark gives its final paragraph.
        for (int i = at - 1; i >= 0; --i) {
            XmlNode* found = nullptr;
            parent->child(i)->forEachElement([&found](XmlNode* n) {
                if (n->isElement(wml::P))
                    found = n;
            });
            if (found)
                return wml::paragraphEnd(found);
        }
    }
    return std::nullopt;
}

void removeMark(XmlNode* mark, Range& range)
{
    XmlNode* parent = mark->parent();
    const int at = parent->indexOf(mark);
    // Positions behind the mark move up by one: with the mark at index 2, a position at 5 becomes
    // 4. A position at 2 stays, and then stands before the node that followed the mark.
    for (Position* p : {&range.start, &range.end}) {
        if (p->paragraph == parent && p->index > at)
            p->index -= 1;
    }
    parent->removeChild(at);
}

} // namespace

QString Bookmark::name() const
{
    return m_start ? m_start->attribute(u"w:name") : QString();
}

XmlNode* Bookmark::endNode() const
{
    if (!m_start)
        return nullptr;
    // The two marks are paired by w:id, compared as text. The first match counts, and nullptr
    // means the bookmark is never closed.
    const QString id = m_start->attribute(u"w:id");
    XmlNode* found = nullptr;
    m_document->body()->forEachElement([&](XmlNode* n) {
        if (!found && n->isElement(wml::BookmarkEnd) && n->attribute(u"w:id") == id)
            found = n;
    });
    return found;
}

Status Bookmark::select()
{
    const QString member = QStringLiteral("Bookmark.Select");
    if (!m_document || !m_start || !m_document->isAttached(m_start))
        return memberError(member, QStringLiteral("The bookmark has been deleted."));
    XmlNode* end = endNode();
    const std::optional<Position> from = placeOf(m_start, true);
    // A bookmark without an end mark is selected as an empty range at its start instead of
    // failing.
    const std::optional<Position> to = end ? placeOf(end, false) : from;
    if (!from || !to)
        return memberError(member, QStringLiteral("The bookmark %1 covers no text.").arg(name()));
    m_document->selection().setRange({Range::Kind::Text, *from, *to});
    return Status::success();
}

bool Bookmarks::isValidName(const QString& name)
{
    // One letter and up to 39 further characters make the limit of 40. "Kunde_1" passes; "1Kunde"
    // and "_Kunde" fail on their first character.
    static const QRegularExpression rule(QStringLiteral("^\\p{L}[\\p{L}\\p{N}_]{0,39}$"));
    return rule.match(name).hasMatch();
}

QList<XmlNode*> Bookmarks::starts() const
{
    // Collected anew on each call, so count() and item() follow edits to the tree; an index is
    // good only until bookmarks are added or removed.
    QList<XmlNode*> out;
    m_document.body()->forEachElement([&out](XmlNode* n) {
        if (n->isElement(wml::BookmarkStart))
            out.append(n);
    });
    return out;
}

int Bookmarks::count() const
{
    return int(starts().size());
}

Result<Bookmark> Bookmarks::item(int index) const
{
    const QList<XmlNode*> all = starts();
    if (index < 1 || index > all.size())
        return ErrorInfo::make(err::SubscriptOutOfRange, {}, QStringLiteral("Bookmarks.Item"));
    return Bookmark(m_document, all.at(index - 1));
}

Result<Bookmark> Bookmarks::add(const QString& name, const Range& range)
{
    const QString member = QStringLiteral("Bookmarks.Add");
    if (!isValidName(name)) {
        return memberError(member, QStringLiteral("\"%1\" is not a valid bookmark name: it must begin with a letter, hold only "
                                                  "letters, digits and underscores and be at most 40 characters long.")
                                       .arg(name));
    }
    if (range.kind == Range::Kind::EndOfRow || !range.start.paragraph || !range.end.paragraph
        || !m_document.isAttached(range.start.paragraph) || !m_document.isAttached(range.end.paragraph))
        return memberError(member, QStringLiteral("A bookmark needs a range in the document."));
    // Asked before the tree changes, because removing and inserting marks shifts the positions
    // that the comparison relies on.
    const bool selected = m_document.selection().range() == range;
    Range target = range;
    int id = 0;
    for (XmlNode* start : starts()) {
        // The new id is one above the highest in use: ids 0, 4 and 2 give 1, 5 and 5. A bookmark
        // about to be replaced counts too; with no bookmarks the id is 0.
        id = qMax(id, start->attribute(u"w:id").toInt() + 1);
        if (start->attribute(u"w:name").compare(name, Qt::CaseInsensitive) == 0) {
            // One name, one bookmark: the old one gives way.
            if (XmlNode* end = Bookmark(m_document, start).endNode())
                removeMark(end, target);
            removeMark(start, target);
        }
    }
    auto makeMark = [&](QStringView local) {
        auto mark = wml::element(local);
        mark->setAttribute(QStringLiteral("w:id"), QString::number(id));
        if (local == u"bookmarkStart")
            mark->setAttribute(QStringLiteral("w:name"), name);
        return mark;
    };
    // The end first: placing it never moves the start, which comes before it.
    Position end = target.end;
    // For an empty range at index 3 the end mark lands at 3; the start mark is then inserted at 3
    // too and pushes the end to 4, so the pair stays in order.
    const int endIndex = wml::splitAt(end);
    XmlNode* endMark = end.paragraph->insertChild(endIndex, makeMark(u"bookmarkEnd"));
    Position start = target.start;
    const int startIndex = wml::splitAt(start);
    XmlNode* startMark = start.paragraph->insertChild(startIndex, makeMark(u"bookmarkStart"));
    m_document.touch();
    if (selected) {
        Range now = range;
        // The indexes are looked up again because inserting the start mark can move the end mark.
        // The selection then lies between the two marks and keeps its kind.
        now.start = {startMark->parent(), startMark->parent()->indexOf(startMark) + 1, 0};
        now.end = {endMark->parent(), endMark->parent()->indexOf(endMark), 0};
        m_document.selection().setRange(now);
    }
    return Bookmark(m_document, startMark);
}

} // namespace qv::docx
