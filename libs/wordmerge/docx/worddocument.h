// A .docx document open for editing: its package, the main document part as a tree, and the
// document's selection. The object model (selection, tables, bookmarks, merge fields, lists) works
// on this tree; save() writes back the parts that changed and every other part byte for byte.
// Opening reads and checks the whole package first, so a truncated or malformed file fails
// without leaving anything half open.
#pragma once

#include "docxpackage.h"
#include "xmlnode.h"

#include "value/result.h"

#include <QString>

#include <deque>
#include <memory>
#include <vector>

namespace qv::docx {

class Selection;
class Tables;
class Bookmarks;
class MailMergeFields;

class WordDocument {
public:
    ~WordDocument();
    WordDocument(const WordDocument&) = delete;
    WordDocument& operator=(const WordDocument&) = delete;

    // Opens a .docx file (bounded, see DocxPackage). BadFormat when it is not a complete package
    // with a main document part.
    [[nodiscard]] static Result<std::unique_ptr<WordDocument>> open(const QString& path);
    [[nodiscard]] static Result<std::unique_ptr<WordDocument>> fromPackage(DocxPackage package);
    // A document from the bytes of the file at path, already read (saving writes back to path).
    [[nodiscard]] static Result<std::unique_ptr<WordDocument>> fromBytes(const QByteArray& bytes, const QString& path);

    // Reads the file it was opened from again, in place: handles taken before point at the old
    // content (kept alive) and fail as deleted; the selection goes back to the start. On failure the
    // document stays as it was.
    [[nodiscard]] Status reload();
    // The same from the file's bytes, already read.
    [[nodiscard]] Status reload(const QByteArray& bytes);

    // Writes the document to path (a temporary file renamed over it).
    [[nodiscard]] Status saveAs(const QString& path);
    // Writes the document back to the file it was opened from.
    [[nodiscard]] Status save() { return saveAs(m_path); }
    // The package as it would be saved now.
    [[nodiscard]] DocxPackage package() const;
    [[nodiscard]] QString path() const { return m_path; }

    // The body of the main document part (w:body).
    [[nodiscard]] XmlNode* body() const { return m_body; }
    [[nodiscard]] QString mainPartName() const { return m_mainPart; }

    // The selection of the document's window; it starts at the beginning of the first paragraph.
    [[nodiscard]] Selection& selection() { return *m_selection; }
    [[nodiscard]] Tables tables();
    [[nodiscard]] Bookmarks bookmarks();
    [[nodiscard]] MailMergeFields mailMergeFields();

    // The numbering part's root (w:numbering), made with its relationship and content type when
    // the document has none. Marks the part changed.
    [[nodiscard]] Result<XmlNode*> numbering();
    // The paragraph's properties, made when missing; the selection keeps pointing at the same text.
    XmlNode* paragraphProperties(XmlNode* paragraph);
    // Marks the main part changed.
    void touch() { m_mainChanged = true; }
    // Keeps a node that left the tree alive, so handles that still point at it stay safe.
    void retire(std::unique_ptr<XmlNode> node) { m_retired.push_back(std::move(node)); }
    // Whether the node is still part of the main document's tree.
    [[nodiscard]] bool isAttached(const XmlNode* node) const;
    // The width of the page between its margins, in twentieths of a point.
    [[nodiscard]] int textWidthTwips() const;

private:
    WordDocument();
    void replaceContent(WordDocument& fresh);
    [[nodiscard]] Result<XmlNode*> relationships(const QString& partName, bool create);

    QString m_path;
    DocxPackage m_package;
    QString m_mainPart;
    XmlDocument m_main;
    XmlNode* m_body = nullptr;
    bool m_mainChanged = false;
    // Other parts parsed for editing, by name, with whether they changed.
    struct EditedPart {
        QString name;
        XmlDocument xml;
        bool changed = false;
    };
    std::deque<EditedPart> m_edited; // a deque: adding a part keeps pointers to the others
    std::unique_ptr<Selection> m_selection;
    std::vector<std::unique_ptr<XmlNode>> m_retired;
    std::vector<XmlDocument> m_retiredParts; // the content before a reload, for handles still held

    [[nodiscard]] Result<EditedPart*> edited(const QString& name, const QString& rootIfMissing);
};

// The namespace URIs of WordprocessingML and of package relationships.
inline constexpr QStringView kWordNamespace = u"http://schemas.openxmlformats.org/wordprocessingml/2006/main";
// A member's refusal: the invalid procedure call or argument error (5), the member as its source.
[[nodiscard]] ErrorInfo memberError(const QString& member, const QString& why);
// The part a relationship target names, seen from the part that holds the relationship.
[[nodiscard]] QString resolvePartName(const QString& sourcePart, const QString& target);

} // namespace qv::docx
