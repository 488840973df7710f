// Property children must follow the schema's sequence or strict readers refuse the part, so
// setProperty inserts by rank. Splitting copies run properties so text keeps its look on both sides.
#include "wordtext.h"

#include <QHash>

#include <algorithm>

namespace qv::docx::wml {

namespace {

// Rank of a property child within its parent ("w:pPr/w:jc"); unknown children go last.
int propertyRank(const QString& parent, const QString& child)
{
    // The table is built once, on first use. Keys carry the parent's name because names such as
    // shd, cnfStyle and textDirection occur under both parents with different ranks.
    static const QHash<QString, int> ranks = [] {
        QHash<QString, int> r;
        auto add = [&r](const char* parent, std::initializer_list<const char*> order) {
            int rank = 0;
            for (const char* name : order)
                r.insert(QLatin1String(parent) + QStringLiteral("/w:") + QLatin1String(name), rank++);
        };
        // A name's place in the list is its rank, so w:jc gets 26 and w:rPr 33. A name added in
        // the middle shifts the later ones, which is harmless because only comparisons within one
        // parent matter.
        add("w:pPr", {"pStyle", "keepNext", "keepLines", "pageBreakBefore", "framePr", "widowControl", "numPr",
                      "suppressLineNumbers", "pBdr", "shd", "tabs", "suppressAutoHyphens", "kinsoku", "wordWrap",
                      "overflowPunct", "topLinePunct", "autoSpaceDE", "autoSpaceDN", "bidi", "adjustRightInd",
                      "snapToGrid", "spacing", "ind", "contextualSpacing", "mirrorIndents", "suppressOverlap", "jc",
                      "textDirection", "textAlignment", "textboxTightWrap", "outlineLvl", "divId", "cnfStyle", "rPr",
                      "sectPr", "pPrChange"});
        add("w:tcPr", {"cnfStyle", "tcW", "gridSpan", "hMerge", "vMerge", "tcBorders", "shd", "noWrap", "tcMar",
                       "textDirection", "tcFitText", "vAlign", "hideMark"});
        return r;
    }();
    // 1000 lies above every listed rank, which puts unlisted children, and children of unlisted
    // parents, at the end.
    return ranks.value(parent + u'/' + child, 1000);
}

// Characters one child of a run shows: its text, or 1 for a tab, break, symbol or picture.
int childWidth(const XmlNode* c)
{
    // The size counts UTF-16 units, so a character outside the basic plane is two wide and offsets
    // can fall between its halves.
    if (c->isElement(T))
        return int(c->innerText().size());
    static const QStringView single[] = {u"w:tab", u"w:br", u"w:cr", u"w:sym", u"w:noBreakHyphen", u"w:softHyphen",
                                         u"w:drawing", u"w:object", u"w:pict"};
    for (QStringView name : single) {
        if (c->isElement(name))
            return 1;
    }
    // Run properties, field marks and field codes show nothing and end up here, which is what
    // makes the inner runs of a field zero wide.
    return 0;
}

// A run that opens a field is excluded even if it also shows text, because stepping has to treat
// the field as one unit.
bool isTextRun(const XmlNode* node)
{
    return node && node->isElement(R) && runLength(node) > 0 && !hasFieldChar(node, u"begin");
}

// For a field opening at index 2 and closing at 6 this gives 7. A field with no closing mark in
// the paragraph counts as a single child, so stepping still moves on.
int unitAfter(const XmlNode* paragraph, int index)
{
    const XmlNode* child = paragraph->child(index);
    if (child->isElement(R) && hasFieldChar(child, u"begin")) {
        const int end = fieldEndIndex(paragraph, index);
        if (end >= 0)
            return end + 1;
    }
    return index + 1;
}

} // namespace

std::unique_ptr<XmlNode> element(QStringView local)
{
    return XmlNode::element(QStringLiteral("w:") + local.toString());
}

std::unique_ptr<XmlNode> valElement(QStringView local, const QString& value)
{
    auto node = element(local);
    node->setAttribute(QStringLiteral("w:val"), value);
    return node;
}

// Position indexes count all children of the paragraph, so where properties exist the content
// begins at 1, and index 0 is no place for text.
int contentStart(const XmlNode* paragraph)
{
    return paragraph->childCount() > 0 && paragraph->child(0)->isElement(PPr) ? 1 : 0;
}

// Creating the properties shifts every other child by one; positions in this paragraph taken
// before the call then point one child too early. The paragraph owns the returned node.
XmlNode* paragraphProperties(XmlNode* paragraph)
{
    if (contentStart(paragraph) == 1)
        return paragraph->child(0);
    return paragraph->insertChild(0, element(u"pPr"));
}

// A property of the same name is replaced in place; a new one goes before the first child of
// higher rank. Adding w:tcW (rank 1) between w:cnfStyle (0) and w:vAlign (11) inserts it at index
// 1.
void setProperty(XmlNode* properties, std::unique_ptr<XmlNode> child)
{
    const int rank = propertyRank(properties->name(), child->name());
    for (int i = 0; i < properties->childCount(); ++i) {
        if (properties->child(i)->isElement(child->name())) {
            properties->removeChild(i);
            properties->insertChild(i, std::move(child));
            return;
        }
    }
    int at = properties->childCount();
    for (int i = 0; i < properties->childCount(); ++i) {
        const XmlNode* c = properties->child(i);
        // The strict comparison puts a new child after existing ones of equal rank, so unknown
        // properties keep the order in which they were added.
        if (c->isElement() && propertyRank(properties->name(), c->name()) > rank) {
            at = i;
            break;
        }
    }
    properties->insertChild(at, std::move(child));
}

// This is the upper bound for an offset in the run: splitAt and stepRight turn an offset that
// reaches it into the start of the next child.
int runLength(const XmlNode* run)
{
    int n = 0;
    for (int i = 0; i < run->childCount(); ++i)
        n += childWidth(run->child(i));
    return n;
}

// Children that are not runs answer false, so callers can pass any child of a paragraph without
// testing it first.
bool hasFieldChar(const XmlNode* run, QStringView type)
{
    if (!run->isElement(R))
        return false;
    for (int i = 0; i < run->childCount(); ++i) {
        const XmlNode* c = run->child(i);
        if (c->isElement(FldChar) && c->attribute(u"w:fldCharType") == type)
            return true;
    }
    return false;
}

// The index must be that of a run with a begin mark. Depth tracks nested fields: for begin, begin,
// end, end at 0 to 3, starting at 0 gives 3 and starting at 1 gives 2. The answer is -1 if the
// field does not close within this paragraph.
int fieldEndIndex(const XmlNode* paragraph, int beginIndex)
{
    int depth = 0;
    for (int i = beginIndex; i < paragraph->childCount(); ++i) {
        const XmlNode* c = paragraph->child(i);
        if (hasFieldChar(c, u"begin"))
            ++depth;
        if (hasFieldChar(c, u"end") && --depth == 0)
            return i;
    }
    return -1;
}

// Decides what the cursor passes over without using up a step. A begin run is not zero wide
// although it shows nothing, since it stands for its whole field; elements not listed here, such
// as a hyperlink, count as one visible unit.
bool isZeroWidth(const XmlNode* child)
{
    if (!child->isElement() || child->isElement(PPr))
        return true;
    if (child->isElement(R))
        return runLength(child) == 0 && !hasFieldChar(child, u"begin");
    static const QStringView marks[] = {BookmarkStart, BookmarkEnd, u"w:proofErr", u"w:permStart", u"w:permEnd",
                                        u"w:commentRangeStart", u"w:commentRangeEnd", u"w:moveFromRangeStart",
                                        u"w:moveFromRangeEnd", u"w:moveToRangeStart", u"w:moveToRangeEnd"};
    for (QStringView m : marks) {
        if (child->isElement(m))
            return true;
    }
    return false;
}

// Makes the position a boundary between children and returns the index there, so that callers can
// insert or remove whole children. Splitting "Hello" at index 2, offset 2 leaves "He" at 2, puts
// "llo" at 3 and returns 3. Other positions further on in the paragraph are not adjusted when a
// child is added.
int splitAt(Position& at)
{
    XmlNode* paragraph = at.paragraph;
    if (at.offset <= 0 || at.index >= paragraph->childCount()) {
        at.offset = 0;
        return at.index;
    }
    XmlNode* run = paragraph->child(at.index);
    // At the end of the run there is nothing to cut; moving to the next child avoids creating an
    // empty run.
    if (at.offset >= runLength(run)) {
        at = {paragraph, at.index + 1, 0};
        return at.index;
    }
    auto second = element(u"r");
    for (const XmlAttribute& a : run->attributes())
        second->setAttribute(a.name, a.value);
    if (XmlNode* rPr = run->firstChild(RPr))
        second->appendChild(rPr->clone());
    int seen = 0;
    int i = 0;
    // Walk to the child that holds the place; a w:t is cut in two there.
    for (; i < run->childCount(); ++i) {
        XmlNode* c = run->child(i);
        // The properties were cloned into the second run already, so the originals stay with the
        // first.
        if (c->isElement(RPr))
            continue;
        const int width = childWidth(c);
        // With children "ab", a tab and "cde" and offset 4, the walk reaches "cde" with seen at 3,
        // so the cut is 1 and leaves "c" and "de". If the offset equals seen, the child is not cut
        // but moves over whole.
        if (seen + width > at.offset) {
            if (c->isElement(T) && at.offset > seen) {
                const QString all = c->innerText();
                const int cut = at.offset - seen;
                auto rest = element(u"t");
                // Without this attribute, readers may drop a space that the cut has put at the
                // edge of a w:t.
                rest->setAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
                rest->appendChild(XmlNode::text(all.mid(cut)));
                while (c->childCount() > 0)
                    c->removeChild(0);
                c->appendChild(XmlNode::text(all.left(cut)));
                c->setAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
                second->appendChild(std::move(rest));
                // The shortened text stays in the first run, so the move below has to begin with
                // the child after it.
                ++i;
            }
            break;
        }
        seen += width;
    }
    // The index stands still because each child taken out brings the next one to the same place.
    while (i < run->childCount())
        second->appendChild(run->takeChild(i));
    paragraph->insertChild(at.index + 1, std::move(second));
    at = {paragraph, at.index + 1, 0};
    return at.index;
}

// Looks at the nearest run to the left, then the nearest to the right, then the paragraph mark's
// own properties. The nearest run settles it even without properties: null is returned rather than
// a look further away, so text typed after plain text stays plain.
std::unique_ptr<XmlNode> runPropertiesAt(const XmlNode* paragraph, int index)
{
    for (int i = index - 1; i >= contentStart(paragraph); --i) {
        const XmlNode* c = paragraph->child(i);
        if (c->isElement(R))
            return c->firstChild(RPr) ? c->firstChild(RPr)->clone() : nullptr;
    }
    for (int i = index; i < paragraph->childCount(); ++i) {
        const XmlNode* c = paragraph->child(i);
        if (c->isElement(R))
            return c->firstChild(RPr) ? c->firstChild(RPr)->clone() : nullptr;
    }
    if (contentStart(paragraph) == 1) {
        if (const XmlNode* mark = paragraph->child(0)->firstChild(RPr))
            return mark->clone();
    }
    return nullptr;
}

// The two levels of emptiness differ: nullopt means that no run in the range shows anything or
// that the range is not within one paragraph, while a null pointer means that the first showing
// run has no properties.
std::optional<std::unique_ptr<XmlNode>> shownRunProperties(const Position& from, const Position& to)
{
    XmlNode* paragraph = from.paragraph;
    if (!paragraph || to.paragraph != paragraph)
        return std::nullopt;
    // The child at the end position belongs to the range only if the offset reaches into it. The
    // minimum covers an end position one past the last child.
    const int last = std::min(paragraph->childCount() - 1, to.offset > 0 ? to.index : to.index - 1);
    for (int i = from.index; i <= last; ++i) {
        XmlNode* found = nullptr;
        paragraph->child(i)->forEachElement([&found](XmlNode* n) {
            if (!found && n->isElement(R) && runLength(n) > 0)
                found = n;
        });
        if (found) {
            const XmlNode* properties = found->firstChild(RPr);
            return properties ? properties->clone() : std::unique_ptr<XmlNode>();
        }
    }
    return std::nullopt;
}

// The properties are cloned, so the caller keeps its node and can use it for several runs; they go
// in first because w:rPr must lead the run.
std::unique_ptr<XmlNode> textRun(const QString& text, const XmlNode* runProperties)
{
    auto run = element(u"r");
    if (runProperties)
        run->appendChild(runProperties->clone());
    auto t = element(u"t");
    t->setAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
    t->appendChild(XmlNode::text(text));
    run->appendChild(std::move(t));
    return run;
}

// Gives five runs with a result (begin, code, separate, result, end) and three without. They must
// be inserted next to each other in this order, since stepping and fieldEndIndex find the field by
// its marks.
std::vector<std::unique_ptr<XmlNode>> fieldRuns(const QString& code, const QString& result, const XmlNode* runProperties)
{
    auto markRun = [&](const QString& type) {
        auto run = element(u"r");
        if (runProperties)
            run->appendChild(runProperties->clone());
        auto mark = element(u"fldChar");
        mark->setAttribute(QStringLiteral("w:fldCharType"), type);
        run->appendChild(std::move(mark));
        return run;
    };
    std::vector<std::unique_ptr<XmlNode>> runs;
    runs.push_back(markRun(QStringLiteral("begin")));
    auto codeRun = element(u"r");
    if (runProperties)
        codeRun->appendChild(runProperties->clone());
    auto instr = element(u"instrText");
    instr->setAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
    instr->appendChild(XmlNode::text(u' ' + code + u' '));
    codeRun->appendChild(std::move(instr));
    runs.push_back(std::move(codeRun));
    if (!result.isEmpty()) {
        runs.push_back(markRun(QStringLiteral("separate")));
        runs.push_back(textRun(result, runProperties));
    }
    runs.push_back(markRun(QStringLiteral("end")));
    return runs;
}

// Both positions must lie in the same paragraph, in order. The end is split first, as splitting
// the start would make it stale; the start's split may then add a child, and stop moves along with
// it. Removing offsets 1 to 4 of "Hello" at index 1 gives end 2, then start 2 and stop 3, so just
// "ell" goes.
Position removeBetween(Position from, Position to)
{
    XmlNode* paragraph = from.paragraph;
    const int end = splitAt(to);
    const int before = paragraph->childCount();
    const int start = splitAt(from);
    int stop = end + (paragraph->childCount() - before);
    for (int i = start; i < stop;) {
        XmlNode* c = paragraph->child(i);
        // Bookmark marks are stepped over, since removing one of a pair would leave its partner
        // without a match.
        if (c->isElement(BookmarkStart) || c->isElement(BookmarkEnd)) {
            ++i;
            continue;
        }
        paragraph->removeChild(i);
        --stop;
    }
    return {paragraph, start, 0};
}

bool isAtStart(const Position& at)
{
    if (at.offset > 0)
        return false;
    for (int i = contentStart(at.paragraph); i < at.index && i < at.paragraph->childCount(); ++i) {
        if (!isZeroWidth(at.paragraph->child(i)))
            return false;
    }
    return true;
}

Position paragraphStart(XmlNode* paragraph)
{
    return {paragraph, contentStart(paragraph), 0};
}

// The index is one past the last child, so it must be checked against childCount before being used
// to fetch a child.
Position paragraphEnd(XmlNode* paragraph)
{
    return {paragraph, paragraph->childCount(), 0};
}

// Reaching the end of a run yields the next child at offset 0, not an offset equal to the length:
// in "ab" the steps go from 0 to 1 and then to the next index. At the end of the paragraph the
// position is left unchanged and false is returned, so the caller can go on elsewhere.
bool stepRight(Position& at)
{
    XmlNode* paragraph = at.paragraph;
    int index = at.index;
    int offset = at.offset;
    while (index < paragraph->childCount()) {
        const XmlNode* c = paragraph->child(index);
        if (isTextRun(c)) {
            if (offset + 1 < runLength(c))
                at = {paragraph, index, offset + 1};
            else
                at = {paragraph, index + 1, 0};
            return true;
        }
        // Skipped children use up no step, and the offset is cleared because it belonged to the
        // child just left.
        if (isZeroWidth(c)) {
            ++index;
            offset = 0;
            continue;
        }
        at = {paragraph, unitAfter(paragraph, index), 0};
        return true;
    }
    return false;
}

// Entering a run from its right lands before its last character: from behind "ab" the new offset
// is 1. As in stepRight, false leaves the position unchanged.
bool stepLeft(Position& at)
{
    XmlNode* paragraph = at.paragraph;
    if (at.offset > 0) {
        at.offset -= 1;
        return true;
    }
    for (int index = at.index - 1; index >= contentStart(paragraph); --index) {
        const XmlNode* c = paragraph->child(index);
        if (isTextRun(c)) {
            at = {paragraph, index, runLength(c) - 1};
            return true;
        }
        // Leaving a field to the left lands before its first run.
        if (hasFieldChar(c, u"end")) {
            // The depth count passes over fields nested in this one, so the position lands before
            // the outermost begin mark. If no matching begin is found, the end run is treated like
            // other zero-width children or as a single unit, by the tests below.
            int depth = 0;
            for (int b = index; b >= contentStart(paragraph); --b) {
                const XmlNode* r = paragraph->child(b);
                if (hasFieldChar(r, u"end"))
                    ++depth;
                if (hasFieldChar(r, u"begin") && --depth == 0) {
                    at = {paragraph, b, 0};
                    return true;
                }
            }
        }
        if (isZeroWidth(c))
            continue;
        at = {paragraph, index, 0};
        return true;
    }
    return false;
}

// The search starts with the node itself, so a node that already has the name is its own answer; a
// null node gives null.
XmlNode* ancestor(XmlNode* node, QStringView name)
{
    for (XmlNode* n = node; n; n = n->parent()) {
        if (n->isElement(name))
            return n;
    }
    return nullptr;
}

} // namespace qv::docx::wml
