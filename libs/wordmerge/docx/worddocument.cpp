// The main part is found through the package relationships, as readers must; parts the merge
// library edits (main document, numbering, relationships, content types) are parsed once and
// written back only when changed, so everything else leaves the package exactly as it came.
#include "worddocument.h"

#include "wordbookmarks.h"
#include "wordmailmerge.h"
#include "wordselection.h"
#include "wordtable.h"
#include "wordtext.h"

#include <QDir>

namespace qv::docx {

namespace {

const QString kDocumentSource = QStringLiteral("WordDocument");
const QString kRelNamespace = QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships");
// Relationship types are compared as whole strings, so a main part announced under a different
// type is not recognised.
const QString kOfficeDocument = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument");
const QString kNumberingRel = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/numbering");
const QString kNumberingType = QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.numbering+xml");
const QString kContentTypes = QStringLiteral("[Content_Types].xml");

ErrorInfo documentError(const QString& why)
{
    return ErrorInfo::make(err::BadFormat, QStringLiteral("The document is not a valid .docx package: %1").arg(why),
                           kDocumentSource);
}

QString relationshipsPartOf(const QString& partName)
{
    // "word/document.xml" gives "word/_rels/document.xml.rels". Without a slash lastIndexOf
    // answers -1, mid(0) keeps the whole name, and "document.xml" gives "_rels/document.xml.rels".
    const qsizetype slash = partName.lastIndexOf(u'/');
    const QString dir = slash < 0 ? QString() : partName.left(slash + 1);
    return dir + QStringLiteral("_rels/") + partName.mid(slash + 1) + QStringLiteral(".rels");
}

XmlNode* firstParagraph(XmlNode* body)
{
    XmlNode* found = nullptr;
    body->forEachElement([&found](XmlNode* n) {
        if (!found && n->isElement(wml::P))
            found = n;
    });
    return found;
}

} // namespace

ErrorInfo memberError(const QString& member, const QString& why)
{
    return ErrorInfo::make(5, why, member);
}

QString resolvePartName(const QString& sourcePart, const QString& target)
{
    // From "word/document.xml" the target "numbering.xml" gives "word/numbering.xml", and
    // "/word/numbering.xml" gives the same because a leading slash counts from the package root.
    QString path;
    if (target.startsWith(u'/')) {
        path = target.mid(1);
    } else {
        const qsizetype slash = sourcePart.lastIndexOf(u'/');
        path = (slash < 0 ? QString() : sourcePart.left(slash + 1)) + target;
    }
    path = QDir::cleanPath(path);
    // cleanPath turns "word/../../x.xml" into "../x.xml", which would leave the package. The empty
    // answer means there is no usable part, and callers must test for it.
    if (path.startsWith(QLatin1String("..")) || path.startsWith(u'/'))
        return {};
    return path;
}

WordDocument::WordDocument() = default;
WordDocument::~WordDocument() = default;

Result<std::unique_ptr<WordDocument>> WordDocument::open(const QString& path)
{
    Result<DocxPackage> package = DocxPackage::open(path);
    if (!package.ok())
        return package.error();
    Result<std::unique_ptr<WordDocument>> doc = fromPackage(std::move(package).value());
    // The path is set after the content was accepted; reload() reads from it again later.
    if (doc.ok())
        doc.value()->m_path = path;
    return doc;
}

// Follows the package from its relationships to the main part, its body and a first selection. The
// document is built aside, so an error on the way destroys it and the caller gets no half-filled
// object.
Result<std::unique_ptr<WordDocument>> WordDocument::fromPackage(DocxPackage package)
{
    std::unique_ptr<WordDocument> doc(new WordDocument);
    doc->m_package = std::move(package);
    if (!doc->m_package.contains(kContentTypes))
        return documentError(QStringLiteral("it has no content types part"));
    // Parsed just to refuse a broken part early; the tree is dropped, and edited() parses the part
    // again when numbering() has to add to it.
    Result<XmlDocument> types = XmlDocument::parse(doc->m_package.part(kContentTypes), kContentTypes);
    if (!types.ok())
        return types.error();
    Result<XmlDocument> rels = XmlDocument::parse(doc->m_package.part(QStringLiteral("_rels/.rels")), QStringLiteral("_rels/.rels"));
    if (!rels.ok())
        return documentError(QStringLiteral("its package relationships cannot be read"));
    for (XmlNode* rel : rels.value().root()->children(u"Relationship")) {
        // An external target lies outside the package and cannot be the main part. The first
        // fitting relationship wins.
        if (rel->attribute(u"Type") == kOfficeDocument && rel->attribute(u"TargetMode") != QLatin1String("External")) {
            doc->m_mainPart = resolvePartName(QString(), rel->attribute(u"Target"));
            break;
        }
    }
    if (doc->m_mainPart.isEmpty() || !doc->m_package.contains(doc->m_mainPart))
        return documentError(QStringLiteral("it has no main document part"));
    Result<XmlDocument> main = XmlDocument::parse(doc->m_package.part(doc->m_mainPart), doc->m_mainPart);
    if (!main.ok())
        return main.error();
    doc->m_main = std::move(main).value();
    // m_body points into the tree that m_main owns, so it is looked up after the tree has moved
    // into the document.
    doc->m_body = doc->m_main.root()->isElement(u"w:document") ? doc->m_main.root()->firstChild(wml::Body) : nullptr;
    if (!doc->m_body)
        return documentError(QStringLiteral("its main part has no w:document body"));
    // The selection is tied to this document object. The object lives on the heap, so handing the
    // unique_ptr on does not change its address.
    doc->m_selection = std::make_unique<Selection>(*doc);
    if (XmlNode* p = firstParagraph(doc->m_body))
        doc->m_selection->setRange(Range::at(wml::paragraphStart(p)));
    return doc;
}

Result<std::unique_ptr<WordDocument>> WordDocument::fromBytes(const QByteArray& bytes, const QString& path)
{
    // path is not read here; it is just remembered for a later reload() or for the caller.
    Result<DocxPackage> package = DocxPackage::fromBytes(bytes, DocxPackage::Limits{});
    if (!package.ok())
        return package.error();
    Result<std::unique_ptr<WordDocument>> doc = fromPackage(std::move(package).value());
    if (doc.ok())
        doc.value()->m_path = path;
    return doc;
}

Status WordDocument::reload()
{
    // The new content is opened completely before anything is replaced. If that fails, the present
    // content and its unsaved edits stay; if it succeeds, the edits are gone.
    Result<std::unique_ptr<WordDocument>> opened = open(m_path);
    if (!opened.ok())
        return opened.error();
    replaceContent(*opened.value());
    return Status::success();
}

Status WordDocument::reload(const QByteArray& bytes)
{
    Result<std::unique_ptr<WordDocument>> opened = fromBytes(bytes, m_path);
    if (!opened.ok())
        return opened.error();
    replaceContent(*opened.value());
    return Status::success();
}

void WordDocument::replaceContent(WordDocument& fresh)
{
    // Old trees are kept alive because bookmarks and other holders may still point at their nodes.
    // isAttached() answers false for such nodes, so Bookmark::select() reports a deleted bookmark
    // instead of reading freed memory. This must come before m_main is overwritten.
    m_retiredParts.push_back(std::move(m_main));
    for (EditedPart& part : m_edited)
        m_retiredParts.push_back(std::move(part.xml));
    m_package = std::move(fresh.m_package);
    m_mainPart = fresh.m_mainPart;
    m_main = std::move(fresh.m_main);
    // The body pointer is taken over together with its tree; the two must always change as a pair.
    m_body = fresh.m_body;
    m_mainChanged = false;
    m_edited = std::move(fresh.m_edited);
    // The selection of fresh belongs to fresh, which is destroyed after the reload, so a new one
    // is made for this document.
    m_selection = std::make_unique<Selection>(*this);
    if (XmlNode* p = firstParagraph(m_body))
        m_selection->setRange(Range::at(wml::paragraphStart(p)));
}

DocxPackage WordDocument::package() const
{
    // The changes go into a copy. m_package keeps the bytes as they were read, while the trees
    // hold the current state, so each call writes the changed parts from the trees again.
    DocxPackage out = m_package;
    if (m_mainChanged)
        out.setPart(m_mainPart, m_main.serialize());
    for (const EditedPart& part : m_edited) {
        if (part.changed)
            out.setPart(part.name, part.xml.serialize());
    }
    return out;
}

Status WordDocument::saveAs(const QString& path)
{
    if (path.isEmpty())
        return ErrorInfo::make(err::ObjectClosed, QStringLiteral("The document has no file name."), kDocumentSource);
    const Status saved = package().save(path);
    // A failed save keeps the old path, so a later reload() still reads the file this content
    // belongs to. After a successful one it reads the new file.
    if (saved.ok())
        m_path = path;
    return saved;
}

Tables WordDocument::tables()
{
    return Tables(*this);
}

Bookmarks WordDocument::bookmarks()
{
    return Bookmarks(*this);
}

MailMergeFields WordDocument::mailMergeFields()
{
    return MailMergeFields(*this);
}

XmlNode* WordDocument::paragraphProperties(XmlNode* paragraph)
{
    // No properties element exists yet, and the call below will put one in front of the
    // paragraph's content. Selection positions in this paragraph therefore move by one first, for
    // example from index 2 to 3; afterwards the test could no longer tell that they need it.
    if (wml::contentStart(paragraph) == 0) {
        Range range = m_selection->range();
        for (Position* p : {&range.start, &range.end}) {
            if (p->paragraph == paragraph)
                p->index += 1;
        }
        m_selection->setRange(range);
    }
    m_mainChanged = true;
    return wml::paragraphProperties(paragraph);
}

bool WordDocument::isAttached(const XmlNode* node) const
{
    // Climbs to the topmost ancestor and compares it with the current root. A node cut out of the
    // tree ends at another top, as does one from before a reload, and nullptr gives false.
    const XmlNode* n = node;
    while (n && n->parent())
        n = n->parent();
    return n == m_main.root();
}

int WordDocument::textWidthTwips() const
{
    const XmlNode* section = m_body->firstChild(u"w:sectPr");
    const XmlNode* size = section ? section->firstChild(u"w:pgSz") : nullptr;
    const XmlNode* margins = section ? section->firstChild(u"w:pgMar") : nullptr;
    if (size && margins) {
        // Widths are in twips, 1440 to the inch: a page of 12240 with margins of 1440 on both
        // sides leaves 9360. A missing attribute counts as 0, and a result that is not positive
        // falls through to the default.
        const int width = size->attribute(u"w:w").toInt() - margins->attribute(u"w:left").toInt()
                          - margins->attribute(u"w:right").toInt();
        if (width > 0)
            return width;
    }
    return 9026; // A4 with margins of one inch
}

// Hands out one shared tree per part, so edits from several calls add up. A tree parsed from the
// package is not marked here: a caller that alters it must set changed, or package() leaves the
// old bytes in place.
Result<WordDocument::EditedPart*> WordDocument::edited(const QString& name, const QString& rootIfMissing)
{
    for (EditedPart& part : m_edited) {
        if (part.name == name)
            return &part;
    }
    EditedPart part;
    part.name = name;
    if (m_package.contains(name)) {
        Result<XmlDocument> xml = XmlDocument::parse(m_package.part(name), name);
        if (!xml.ok())
            return xml.error();
        part.xml = std::move(xml).value();
    } else {
        part.xml = XmlDocument::withRoot(rootIfMissing);
        // A part made here is not in the package yet, so it is marked at once to be written.
        part.changed = true;
    }
    m_edited.push_back(std::move(part));
    return &m_edited.back();
}

Result<XmlNode*> WordDocument::relationships(const QString& partName, bool create)
{
    const QString relsName = relationshipsPartOf(partName);
    if (!create && !m_package.contains(relsName))
        return static_cast<XmlNode*>(nullptr);
    Result<EditedPart*> rels = edited(relsName, QStringLiteral("Relationships"));
    if (!rels.ok())
        return rels.error();
    XmlNode* root = rels.value()->xml.root();
    if (!root->hasAttribute(u"xmlns"))
        root->setAttribute(QStringLiteral("xmlns"), kRelNamespace);
    return root;
}

Result<XmlNode*> WordDocument::numbering()
{
    Result<XmlNode*> rels = relationships(m_mainPart, true);
    if (!rels.ok())
        return rels.error();
    QString partName;
    QStringList ids;
    // The ids are gathered from all relationships, because a new one must differ from each of
    // them, not just from those for numbering.
    for (XmlNode* rel : rels.value()->children(u"Relationship")) {
        ids.append(rel->attribute(u"Id"));
        if (rel->attribute(u"Type") == kNumberingRel && partName.isEmpty())
            partName = resolvePartName(m_mainPart, rel->attribute(u"Target"));
    }
    const bool isNew = partName.isEmpty();
    if (isNew) {
        partName = resolvePartName(m_mainPart, QStringLiteral("numbering.xml"));
        // A part of this name may exist without a relationship pointing to it. It is left alone:
        // if "word/numbering.xml" is taken, "word/numbering2.xml" is tried, then
        // "word/numbering3.xml".
        for (int n = 2; m_package.contains(partName); ++n)
            partName = resolvePartName(m_mainPart, QStringLiteral("numbering%1.xml").arg(n));
    }
    Result<EditedPart*> part = edited(partName, QStringLiteral("w:numbering"));
    if (!part.ok())
        return part.error();
    // The caller receives a tree it may alter, so the part is marked on each call, even if nothing
    // is changed afterwards.
    part.value()->changed = true;
    XmlNode* root = part.value()->xml.root();
    if (!root->isElement(u"w:numbering"))
        return documentError(QStringLiteral("the numbering part %1 has no w:numbering root").arg(partName));
    if (!isNew)
        return root;

    root->setAttribute(QStringLiteral("xmlns:w"), kWordNamespace.toString());
    QString id;
    // The empty id forces a first round. With rId1, rId2 and rId4 in use the loop tries rId1 and
    // rId2 and stops at rId3, the first free one.
    for (int n = 1; id.isEmpty() || ids.contains(id); ++n)
        id = QStringLiteral("rId%1").arg(n);
    auto rel = XmlNode::element(QStringLiteral("Relationship"));
    rel->setAttribute(QStringLiteral("Id"), id);
    rel->setAttribute(QStringLiteral("Type"), kNumberingRel);
    // The target is relative to the main part's folder. The file name alone is enough because the
    // new part was named in that same folder.
    rel->setAttribute(QStringLiteral("Target"), partName.mid(partName.lastIndexOf(u'/') + 1));
    rels.value()->appendChild(std::move(rel));
    // relationships() hands out the root without marking its part; without this step the new
    // relationship would be missing from the saved package.
    for (EditedPart& p : m_edited) {
        if (p.name == relationshipsPartOf(m_mainPart))
            p.changed = true;
    }
    Result<EditedPart*> types = edited(kContentTypes, QStringLiteral("Types"));
    if (!types.ok())
        return types.error();
    auto override = XmlNode::element(QStringLiteral("Override"));
    // Part names in the content types begin with a slash, while the package stores them without
    // one: "word/numbering.xml" becomes "/word/numbering.xml".
    override->setAttribute(QStringLiteral("PartName"), u'/' + partName);
    override->setAttribute(QStringLiteral("ContentType"), kNumberingType);
    types.value()->xml.root()->appendChild(std::move(override));
    types.value()->changed = true;
    // Adding the content types part keeps `root` valid: parts live in a deque.
    return root;
}

} // namespace qv::docx
