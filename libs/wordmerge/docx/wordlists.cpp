// Each application adds an abstract numbering and a numbering instance of its own, so a new list
// always starts at its first number and never continues or changes another list.
#include "wordlists.h"

#include "worddocument.h"
#include "wordselection.h"

#include <cmath>

namespace qv::docx {

namespace {

// Twips are twentieths of a point, the unit of w:pos and w:ind; the value is rounded to the
// nearest whole one, so 17.86 points (357.2) become 357.
int twips(double points)
{
    return int(std::lround(points * 20.0));
}

// Returns one more than the highest id among the direct children of that name, so gaps are not
// refilled: ids 1, 2 and 7 give 8. With no such child the result is 1 for w:num and 0 for
// w:abstractNum.
int nextId(XmlNode* numbering, QStringView element, QStringView attribute)
{
    int next = element == u"w:num" ? 1 : 0; // numbering instance 0 means "no list"
    for (XmlNode* n : numbering->children(element))
        next = qMax(next, n->attribute(attribute).toInt() + 1);
    return next;
}

} // namespace

// An inch is 2.54 cm or 72 points, so 1.27 cm gives 36 points.
double centimetersToPoints(double centimetres)
{
    return centimetres * 72.0 / 2.54;
}

// Every check on the arguments stands before document.numbering(), which may create the numbering
// part, so a refused argument leaves the package as it was.
Status applyListTemplate(WordDocument& document, const Range& range, const ListTemplate& list)
{
    const QString member = QStringLiteral("ApplyListTemplate");
    if (!range.start.paragraph || !document.isAttached(range.start.paragraph))
        return memberError(member, QStringLiteral("The range is not in the document."));
    const QList<XmlNode*> paragraphs = paragraphsOf(range);
    if (paragraphs.isEmpty())
        return memberError(member, QStringLiteral("The range holds no paragraph."));
    static const char* const alignments[] = {"left", "center", "right"};
    const ListLevel& level = list.level;
    // The alignment indexes the alignments array further down, so it must be 0 to 2 from here on.
    if (level.alignment < 0 || level.alignment > 2)
        return memberError(member, QStringLiteral("The number alignment %1 is not available.").arg(level.alignment));
    Result<XmlNode*> found = document.numbering();
    if (!found.ok())
        return found.error();
    XmlNode* numbering = found.value();

    // The two ids count separately; the instance refers to its definition through abstractId, and
    // the paragraphs refer to the instance through numId.
    const int abstractId = nextId(numbering, u"w:abstractNum", u"w:abstractNumId");
    const int numId = nextId(numbering, u"w:num", u"w:numId");
    auto abstract = wml::element(u"abstractNum");
    abstract->setAttribute(QStringLiteral("w:abstractNumId"), QString::number(abstractId));
    abstract->appendChild(wml::valElement(u"multiLevelType", QStringLiteral("singleLevel")));
    XmlNode* lvl = abstract->appendChild(wml::element(u"lvl"));
    lvl->setAttribute(QStringLiteral("w:ilvl"), QStringLiteral("0"));
    // The schema fixes the order of a level's children: start, numFmt, suff, lvlText, lvlJc, pPr.
    // Keep it when adding one.
    lvl->appendChild(wml::valElement(u"start", QString::number(level.startAt)));
    lvl->appendChild(wml::valElement(u"numFmt", QStringLiteral("decimal")));
    lvl->appendChild(wml::valElement(u"suff", QStringLiteral("tab")));
    lvl->appendChild(wml::valElement(u"lvlText", level.numberFormat));
    lvl->appendChild(wml::valElement(u"lvlJc", QLatin1String(alignments[level.alignment])));
    XmlNode* props = lvl->appendChild(wml::element(u"pPr"));
    XmlNode* tabs = props->appendChild(wml::element(u"tabs"));
    auto tab = wml::valElement(u"tab", QStringLiteral("num"));
    tab->setAttribute(QStringLiteral("w:pos"), QString::number(twips(level.tabPosition)));
    tabs->appendChild(std::move(tab));
    auto indent = wml::element(u"ind");
    indent->setAttribute(QStringLiteral("w:left"), QString::number(twips(level.textPosition)));
    // Hanging is measured back from the text. Text at 36 points and number at 18 give left 720 and
    // hanging 360, so the number starts at 360. Subtracting the rounded values makes the number
    // land exactly on its own rounded position.
    indent->setAttribute(QStringLiteral("w:hanging"), QString::number(twips(level.textPosition) - twips(level.numberPosition)));
    props->appendChild(std::move(indent));

    // Abstract numberings come before all numbering instances.
    int abstractAt = numbering->childCount();
    // For both indexes childCount() doubles as "not found yet", so only the first match is taken
    // and, without one, the element goes to the end.
    int numAt = numbering->childCount();
    for (int i = 0; i < numbering->childCount(); ++i) {
        XmlNode* c = numbering->child(i);
        if ((c->isElement(u"w:num") || c->isElement(u"w:numIdMacAtCleanup")) && abstractAt == numbering->childCount())
            abstractAt = i;
        if (c->isElement(u"w:numIdMacAtCleanup") && numAt == numbering->childCount())
            numAt = i;
    }
    numbering->insertChild(abstractAt, std::move(abstract));
    // The abstract numbering went in at or before numAt, which moves that place one on. With
    // children abstractNum, num, numIdMacAtCleanup the indexes are 1 and 2; after the first
    // insertion the cleanup mark is at 3, and the new instance goes there, in front of it.
    ++numAt;
    auto num = wml::element(u"num");
    num->setAttribute(QStringLiteral("w:numId"), QString::number(numId));
    num->appendChild(wml::valElement(u"abstractNumId", QString::number(abstractId)));
    numbering->insertChild(qMin(numAt, numbering->childCount()), std::move(num));

    // All paragraphs share one numId, which makes them items of one list that counts on from
    // paragraph to paragraph.
    for (XmlNode* paragraph : paragraphs) {
        auto numPr = wml::element(u"numPr");
        numPr->appendChild(wml::valElement(u"ilvl", QStringLiteral("0")));
        numPr->appendChild(wml::valElement(u"numId", QString::number(numId)));
        wml::setProperty(document.paragraphProperties(paragraph), std::move(numPr));
    }
    document.touch();
    return Status::success();
}

} // namespace qv::docx
