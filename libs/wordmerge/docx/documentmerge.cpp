// The joining works on the main parts' trees: a document's closing w:sectPr moves into the
// properties of an empty paragraph that ends its section, the next body's children follow as
// copies, and the last document's closing w:sectPr closes the result.
#include "documentmerge.h"

#include "worddocument.h"

namespace qv::docx {
namespace {

// Whether node or anything below it names a relationship of its own package (r:id, r:embed, ...).
bool pointsIntoItsPackage(const XmlNode& node)
{
    if (!node.isElement())
        return false;
    for (const XmlAttribute& attribute : node.attributes()) {
        if (attribute.name.startsWith(QLatin1String("r:")))
            return true;
    }
    for (int i = 0; i < node.childCount(); ++i) {
        if (pointsIntoItsPackage(*node.child(i)))
            return true;
    }
    return false;
}

// Ends body's present section: its closing w:sectPr (or an empty one) goes into a paragraph of its own.
void endSection(XmlNode& body)
{
    std::unique_ptr<XmlNode> settings;
    for (int i = body.childCount() - 1; i >= 0; --i) {
        if (body.child(i)->isElement(u"w:sectPr")) {
            settings = body.takeChild(i);
            break;
        }
    }
    if (!settings)
        settings = XmlNode::element(QStringLiteral("w:sectPr"));
    auto paragraph = XmlNode::element(QStringLiteral("w:p"));
    XmlNode* properties = paragraph->appendChild(XmlNode::element(QStringLiteral("w:pPr")));
    properties->appendChild(std::move(settings));
    body.appendChild(std::move(paragraph));
}

} // namespace

Status mergeDocuments(const QStringList& sources, const QString& target)
{
    const QString member = QStringLiteral("MergeDocuments");
    if (sources.isEmpty())
        return memberError(member, QStringLiteral("There is no document to join."));
    auto opened = WordDocument::open(sources.first());
    if (!opened.ok())
        return opened.error();
    std::unique_ptr<WordDocument> result = std::move(opened).value();
    XmlNode* body = result->body();
    if (!body)
        return memberError(member, QStringLiteral("The document %1 has no body.").arg(sources.first()));
    for (qsizetype s = 1; s < sources.size(); ++s) {
        auto next = WordDocument::open(sources.at(s));
        if (!next.ok())
            return next.error();
        const XmlNode* nextBody = next.value()->body();
        if (!nextBody)
            return memberError(member, QStringLiteral("The document %1 has no body.").arg(sources.at(s)));
        if (pointsIntoItsPackage(*nextBody))
            return memberError(member, QStringLiteral("The document %1 holds pictures, links or objects, which can not be "
                                                      "joined to another document.")
                                           .arg(sources.at(s)));
        endSection(*body);
        for (int i = 0; i < nextBody->childCount(); ++i)
            body->appendChild(nextBody->child(i)->clone());
    }
    result->touch();
    return result->saveAs(target);
}

} // namespace qv::docx
