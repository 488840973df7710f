// Parsing and writing go through Qt's stream reader and writer without namespace processing, so
// prefixes and declarations travel as they were written; both walk the tree with explicit stacks.
#include "xmlnode.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace qv::docx {

// Starts out as an element without attributes, children or parent; the other kinds are made by
// passing an empty name and then changing m_kind, which only XmlNode and its friend XmlDocument
// can do.
XmlNode::XmlNode(QString name)
    : m_name(std::move(name))
{
}

std::unique_ptr<XmlNode> XmlNode::element(const QString& name)
{
    return std::make_unique<XmlNode>(name);
}

std::unique_ptr<XmlNode> XmlNode::text(const QString& text)
{
    auto node = std::make_unique<XmlNode>(QString());
    node->m_kind = Kind::Text;
    node->m_data = text;
    return node;
}

bool XmlNode::hasAttribute(QStringView name) const
{
    for (const XmlAttribute& a : m_attributes) {
        if (a.name == name)
            return true;
    }
    return false;
}

// A missing attribute gives a null string, for which isEmpty() is true just as for one written
// with an empty value; hasAttribute tells the two apart.
QString XmlNode::attribute(QStringView name) const
{
    for (const XmlAttribute& a : m_attributes) {
        if (a.name == name)
            return a.value;
    }
    return {};
}

void XmlNode::setAttribute(const QString& name, const QString& value)
{
    for (XmlAttribute& a : m_attributes) {
        if (a.name == name) {
            a.value = value;
            return;
        }
    }
    m_attributes.append({name, value});
}

void XmlNode::removeAttribute(QStringView name)
{
    // Leaves the loop right after the removal, since the indices behind it have shifted; a name
    // that isn't there changes nothing.
    for (qsizetype i = 0; i < m_attributes.size(); ++i) {
        if (m_attributes.at(i).name == name) {
            m_attributes.removeAt(i);
            return;
        }
    }
}

// Compares addresses, not content, so a clone of a child answers -1. The search is linear in the
// number of children.
int XmlNode::indexOf(const XmlNode* child) const
{
    for (size_t i = 0; i < m_children.size(); ++i) {
        if (m_children[i].get() == child)
            return int(i);
    }
    return -1;
}

XmlNode* XmlNode::firstChild(QStringView name) const
{
    for (const auto& c : m_children) {
        if (c->isElement(name))
            return c.get();
    }
    return nullptr;
}

// Looks at direct children only and keeps their order. The pointers don't own anything: they
// dangle once the child is removed and destroyed.
QList<XmlNode*> XmlNode::children(QStringView name) const
{
    QList<XmlNode*> out;
    for (const auto& c : m_children) {
        if (c->isElement(name))
            out.append(c.get());
    }
    return out;
}

QString XmlNode::innerText() const
{
    QString out;
    std::vector<const XmlNode*> pending{this};
    while (!pending.empty()) {
        const XmlNode* node = pending.back();
        pending.pop_back();
        if (node->m_kind == Kind::Text)
            out += node->m_data;
        // Children go on the stack last to first so that they come off in document order: for
        // <p><r>ab</r><r>c</r></p> the result is "abc". Comments and processing instructions add
        // nothing, as only Text nodes are read.
        for (auto it = node->m_children.rbegin(); it != node->m_children.rend(); ++it)
            pending.push_back(it->get());
    }
    return out;
}

// Takes ownership and returns the node for further use. The index must lie in 0..childCount(),
// where childCount() appends. Nodes live on the heap, so pointers to siblings stay valid when the
// vector grows or shifts.
XmlNode* XmlNode::insertChild(int index, std::unique_ptr<XmlNode> child)
{
    child->m_parent = this;
    // Fetched before the move, after which child is null.
    XmlNode* raw = child.get();
    m_children.insert(m_children.begin() + index, std::move(child));
    return raw;
}

XmlNode* XmlNode::appendChild(std::unique_ptr<XmlNode> child)
{
    return insertChild(childCount(), std::move(child));
}

// Hands the subtree to the caller, and later siblings move down by one. An index out of range, -1
// included, makes at() throw before anything has changed.
std::unique_ptr<XmlNode> XmlNode::takeChild(int index)
{
    std::unique_ptr<XmlNode> out = std::move(m_children.at(size_t(index)));
    m_children.erase(m_children.begin() + index);
    // A detached node must not keep pointing at its former parent, which may be destroyed first.
    out->m_parent = nullptr;
    return out;
}

std::unique_ptr<XmlNode> XmlNode::clone() const
{
    // Copies one node without its children; the parent is left null and is set by appendChild when
    // the copy is attached.
    auto copyOne = [](const XmlNode& from) {
        auto n = std::make_unique<XmlNode>(from.m_name);
        n->m_kind = from.m_kind;
        n->m_data = from.m_data;
        n->m_piData = from.m_piData;
        n->m_attributes = from.m_attributes;
        return n;
    };
    std::unique_ptr<XmlNode> top = copyOne(*this);
    // Pairs each source node with its copy, whose children are still to be made. Subtrees are
    // finished in any order, but siblings are appended first to last, so their order is kept.
    std::vector<std::pair<const XmlNode*, XmlNode*>> pending{{this, top.get()}};
    while (!pending.empty()) {
        auto [from, to] = pending.back();
        pending.pop_back();
        for (const auto& c : from->m_children) {
            XmlNode* made = to->appendChild(copyOne(*c));
            pending.emplace_back(c.get(), made);
        }
    }
    return top;
}

namespace {

ErrorInfo badPart(const QString& partName, const QString& why)
{
    // Both values go into one arg() call, so a "%2" inside the part name is not taken for a
    // placeholder.
    return ErrorInfo::make(err::BadFormat, QStringLiteral("The part %1 is damaged: %2").arg(partName, why),
                           QStringLiteral("WordDocument"));
}

} // namespace

Result<XmlDocument> XmlDocument::parse(const QByteArray& bytes, const QString& partName, const Limits& limits)
{
    QXmlStreamReader reader(bytes);
    reader.setNamespaceProcessing(false);
    XmlDocument doc;
    // The elements now open, root first. The pointers don't own; the nodes belong to the tree
    // under doc.m_root.
    std::vector<XmlNode*> open;
    qint64 nodes = 0;
    // Attaches a comment or processing instruction to the innermost open element. Outside the
    // root, it goes to the prolog while no root exists and to the epilog afterwards.
    auto place = [&](std::unique_ptr<XmlNode> node) -> XmlNode* {
        if (!open.empty())
            return open.back()->appendChild(std::move(node));
        std::shared_ptr<XmlNode> shared(std::move(node));
        (doc.m_root ? doc.m_epilog : doc.m_prolog).push_back(shared);
        return shared.get();
    };
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        // Counts tokens rather than tree nodes, so an element uses up two, its start and its end.
        if (++nodes > limits.maxNodes)
            return badPart(partName, QStringLiteral("it holds too many nodes"));
        switch (token) {
        case QXmlStreamReader::StartDocument:
            doc.m_standalone = reader.isStandaloneDocument();
            break;
        case QXmlStreamReader::DTD:
            // Entity declarations can expand without bound; a package part never needs one.
            return badPart(partName, QStringLiteral("a document type declaration is not allowed"));
        case QXmlStreamReader::EntityReference:
            return badPart(partName, QStringLiteral("an unknown entity is used"));
        case QXmlStreamReader::StartElement: {
            // Checked before the element is opened: with maxDepth 256 the 256th level passes (255
            // open) and the 257th is refused.
            if (int(open.size()) >= limits.maxDepth)
                return badPart(partName, QStringLiteral("elements are nested too deeply"));
            // m_root stays set after the root closes, so an empty stack together with a root means
            // a second top-level element.
            if (open.empty() && doc.m_root)
                return badPart(partName, QStringLiteral("there is more than one root element"));
            auto node = std::make_unique<XmlNode>(reader.qualifiedName().toString());
            for (const QXmlStreamNamespaceDeclaration& ns : reader.namespaceDeclarations()) {
                const QString prefix = ns.prefix().toString();
                node->m_attributes.append({prefix.isEmpty() ? QStringLiteral("xmlns") : QStringLiteral("xmlns:") + prefix,
                                           ns.namespaceUri().toString()});
            }
            for (const QXmlStreamAttribute& a : reader.attributes())
                node->m_attributes.append({a.qualifiedName().toString(), a.value().toString()});
            if (open.empty()) {
                doc.m_root = std::shared_ptr<XmlNode>(std::move(node));
                open.push_back(doc.m_root.get());
            } else {
                open.push_back(open.back()->appendChild(std::move(node)));
            }
            break;
        }
        case QXmlStreamReader::EndElement:
            open.pop_back();
            break;
        case QXmlStreamReader::Characters:
            // Text outside the root is dropped, as serialize has no place for it.
            if (!open.empty())
                open.back()->appendChild(XmlNode::text(reader.text().toString()));
            break;
        case QXmlStreamReader::Comment: {
            auto node = std::make_unique<XmlNode>(QString());
            node->m_kind = XmlNode::Kind::Comment;
            node->m_data = reader.text().toString();
            place(std::move(node));
            break;
        }
        case QXmlStreamReader::ProcessingInstruction: {
            auto node = std::make_unique<XmlNode>(QString());
            node->m_kind = XmlNode::Kind::ProcessingInstruction;
            node->m_data = reader.processingInstructionTarget().toString();
            node->m_piData = reader.processingInstructionData().toString();
            place(std::move(node));
            break;
        }
        default:
            break;
        }
    }
    // An error also ends the loop above, so truncated or malformed input arrives here. It is
    // tested before the missing root so that the reader's own message and line are reported.
    if (reader.hasError()) {
        return badPart(partName, QStringLiteral("line %1: %2").arg(reader.lineNumber()).arg(reader.errorString()));
    }
    if (!doc.m_root)
        return badPart(partName, QStringLiteral("it has no root element"));
    // Blanks between elements only lay the text out; blanks that are an element's whole content
    // (a w:t holding one space) are text and stay.
    doc.m_root->forEachElement([](XmlNode* element) {
        bool hasElements = false;
        for (const auto& c : element->m_children)
            hasElements = hasElements || c->isElement();
        if (!hasElements)
            return;
        // Runs backwards so that a removal doesn't shift the indices still to be visited. Changing
        // the list here is allowed because forEachElement reads an element's children only after
        // the visit.
        for (int i = element->childCount() - 1; i >= 0; --i) {
            const XmlNode* c = element->child(i);
            if (c->kind() == XmlNode::Kind::Text && c->data().trimmed().isEmpty())
                element->removeChild(i);
        }
    });
    return doc;
}

XmlDocument XmlDocument::withRoot(const QString& rootName)
{
    XmlDocument doc;
    doc.m_root = std::shared_ptr<XmlNode>(XmlNode::element(rootName));
    return doc;
}

// Needs a root, which both parse and withRoot provide. The standalone flag read by parse is
// written back.
QByteArray XmlDocument::serialize() const
{
    QByteArray out;
    QXmlStreamWriter writer(&out);
    writer.setAutoFormatting(false);
    writer.writeStartDocument(QStringLiteral("1.0"), m_standalone);
    auto writeLeaf = [&writer](const XmlNode& node) {
        switch (node.kind()) {
        case XmlNode::Kind::Text: writer.writeCharacters(node.data()); break;
        case XmlNode::Kind::Comment: writer.writeComment(node.data()); break;
        case XmlNode::Kind::ProcessingInstruction: writer.writeProcessingInstruction(node.data(), node.piData()); break;
        case XmlNode::Kind::Element: break;
        }
    };
    for (const auto& n : m_prolog)
        writeLeaf(*n);
    // Each entry is a node to open, or (second == true) an element to close.
    std::vector<std::pair<const XmlNode*, bool>> pending{{m_root.get(), false}};
    // The closing entry is pushed before the children and so comes off after them. For
    // <a><b/><c/></a> the stack yields a, b, c, then the end of a.
    while (!pending.empty()) {
        auto [node, closing] = pending.back();
        pending.pop_back();
        if (closing) {
            writer.writeEndElement();
            continue;
        }
        if (!node->isElement()) {
            writeLeaf(*node);
            continue;
        }
        // A childless element gets no closing entry, because writeEmptyElement needs no matching
        // writeEndElement; <a></a> therefore comes out as <a/>. Attributes must follow at once,
        // before any other content is written.
        if (node->childCount() == 0)
            writer.writeEmptyElement(node->name());
        else
            writer.writeStartElement(node->name());
        for (const XmlAttribute& a : node->attributes())
            writer.writeAttribute(a.name, a.value);
        if (node->childCount() == 0)
            continue;
        pending.emplace_back(node, true);
        for (int i = node->childCount() - 1; i >= 0; --i)
            pending.emplace_back(node->child(i), false);
    }
    for (const auto& n : m_epilog)
        writeLeaf(*n);
    writer.writeEndDocument();
    return out;
}

} // namespace qv::docx
