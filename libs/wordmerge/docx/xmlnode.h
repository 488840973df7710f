// A small XML tree for the parts of a .docx package that the merge library edits. Names and
// attributes are kept as written (prefix and all, namespace declarations as attributes), and
// comments and processing instructions stay in place, so a part read and written again keeps every
// element it was not asked to change. Reading is bounded: parts come from files users receive, so
// the depth of nesting, the number of nodes and the size are limited and a DTD is refused.
#pragma once

#include "value/result.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>
#include <vector>

namespace qv::docx {

struct XmlAttribute {
    QString name; // qualified, as written ("w:val", "xmlns:w")
    QString value;
    friend bool operator==(const XmlAttribute&, const XmlAttribute&) = default;
};

class XmlNode {
public:
    enum class Kind { Element, Text, Comment, ProcessingInstruction };

    // An element of the qualified name.
    explicit XmlNode(QString name);
    [[nodiscard]] static std::unique_ptr<XmlNode> element(const QString& name);
    [[nodiscard]] static std::unique_ptr<XmlNode> text(const QString& text);

    [[nodiscard]] Kind kind() const { return m_kind; }
    [[nodiscard]] bool isElement() const { return m_kind == Kind::Element; }
    [[nodiscard]] bool isElement(QStringView name) const { return m_kind == Kind::Element && m_name == name; }
    [[nodiscard]] const QString& name() const { return m_name; }
    // Character data of a text node; the target of a processing instruction.
    [[nodiscard]] const QString& data() const { return m_data; }
    void setData(const QString& data) { m_data = data; }
    // Data of a processing instruction.
    [[nodiscard]] const QString& piData() const { return m_piData; }

    [[nodiscard]] const QList<XmlAttribute>& attributes() const { return m_attributes; }
    [[nodiscard]] bool hasAttribute(QStringView name) const;
    [[nodiscard]] QString attribute(QStringView name) const;
    // Sets or adds the attribute (added at the end, an existing one keeps its place).
    void setAttribute(const QString& name, const QString& value);
    void removeAttribute(QStringView name);

    [[nodiscard]] XmlNode* parent() const { return m_parent; }
    [[nodiscard]] int childCount() const { return int(m_children.size()); }
    [[nodiscard]] XmlNode* child(int index) const { return m_children.at(size_t(index)).get(); }
    [[nodiscard]] int indexOf(const XmlNode* child) const;
    // The first child element of the name; nullptr when there is none.
    [[nodiscard]] XmlNode* firstChild(QStringView name) const;
    [[nodiscard]] QList<XmlNode*> children(QStringView name) const;
    // All text of the node's text descendants (element content only, no attributes).
    [[nodiscard]] QString innerText() const;

    XmlNode* insertChild(int index, std::unique_ptr<XmlNode> child);
    XmlNode* appendChild(std::unique_ptr<XmlNode> child);
    [[nodiscard]] std::unique_ptr<XmlNode> takeChild(int index);
    void removeChild(int index) { (void)takeChild(index); }
    // A deep copy without a parent.
    [[nodiscard]] std::unique_ptr<XmlNode> clone() const;

    // The element, then its descendants, in document order (no recursion).
    template<class F> void forEachElement(F&& visit);

private:
    friend class XmlDocument;
    Kind m_kind = Kind::Element;
    QString m_name;
    QString m_data;
    QString m_piData;
    QList<XmlAttribute> m_attributes;
    std::vector<std::unique_ptr<XmlNode>> m_children;
    XmlNode* m_parent = nullptr;
};

// One XML part: its declaration and its root element.
class XmlDocument {
public:
    struct Limits {
        int maxDepth = 256;
        qint64 maxNodes = 4'000'000;
    };

    // Parses a part. BadFormat with the line and the reader's message when the text is not
    // well-formed, has a DTD or passes a limit.
    [[nodiscard]] static Result<XmlDocument> parse(const QByteArray& bytes, const QString& partName,
                                                   const Limits& limits);
    [[nodiscard]] static Result<XmlDocument> parse(const QByteArray& bytes, const QString& partName)
    {
        return parse(bytes, partName, Limits{});
    }
    // A document with a new root element.
    [[nodiscard]] static XmlDocument withRoot(const QString& rootName);

    // UTF-8 with a standalone declaration, no added whitespace.
    [[nodiscard]] QByteArray serialize() const;

    [[nodiscard]] XmlNode* root() const { return m_root.get(); }

private:
    std::shared_ptr<XmlNode> m_root; // shared so the document can be returned in a Result
    // Nodes before and after the root (comments, processing instructions).
    std::vector<std::shared_ptr<XmlNode>> m_prolog;
    std::vector<std::shared_ptr<XmlNode>> m_epilog;
    bool m_standalone = true;
};

template<class F> void XmlNode::forEachElement(F&& visit)
{
    std::vector<XmlNode*> pending{this};
    while (!pending.empty()) {
        XmlNode* node = pending.back();
        pending.pop_back();
        if (!node->isElement())
            continue;
        visit(node);
        for (auto it = node->m_children.rbegin(); it != node->m_children.rend(); ++it)
            pending.push_back(it->get());
    }
}

} // namespace qv::docx
