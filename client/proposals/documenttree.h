// DocumentTree: the combined document of one proposal or contract, the tree of sections whose root
// the document names in F_NODEID. Sections are leaves under the root, each with one stored file;
// they come from a template's tree (copied with their files by the server), from local files, and
// are renamed, replaced, removed and ordered here, each change written at once. Merge downloads the
// sections' files in tree order and joins them into one .docx. Every file moves through the
// combined-document library's transfer; a transfer hook lets the screen show its progress window.
// The server decides what the user may read and change (the document's rights cover its nodes and
// their files); a refusal comes back as the failed Status.
#pragma once

#include "docbundle/tdocbundlenode.h"

#include "result.h"

#include <QString>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace qv::docbundle {
class TFileRecord;
}

namespace qv::proposals {

// The text of the language in use (the document screens' own texts, both languages uncut).
[[nodiscard]] QString say(const char* en, const char* zh);

class DocumentTree {
public:
    using Node = std::shared_ptr<docbundle::TDocBundleNode>;
    // Runs transfer (an upload or download of record) and answers its answer; the screen wraps it
    // in its progress window. Default: runs it as it is.
    using TransferHook = std::function<Result<bool>(docbundle::TFileRecord& record, bool upload,
                                                    const std::function<Result<bool>()>& transfer)>;
    // Asked between the files of a merge: true stops it.
    using CancelCheck = std::function<bool()>;

    // table and key of the host documents (TBLPROPOSAL / F_PPSID, TBLSLCNTRCT / F_SCID).
    DocumentTree(QString table, QString key);

    void setTransferHook(TransferHook hook) { m_hook = std::move(hook); }

    // Reads the document's tree (none yet: no root). Fails when the document cannot be read.
    [[nodiscard]] Status open(const QString& documentId);
    [[nodiscard]] const QString& documentId() const { return m_documentId; }
    [[nodiscard]] const Node& root() const { return m_root; }
    // Whether the document is approved and locked (its sections take no change; a template never
    // is); read from the stored document each time.
    [[nodiscard]] bool locked() const;
    // The locked document's refusal in the user's language, naming its kind (a proposal or a contract).
    [[nodiscard]] QString lockedText() const;
    // The sections in their order (the root's leaves, depth first).
    [[nodiscard]] std::vector<Node> sections() const;

    // The templates a document of the host table is made from: a proposal's are the proposal
    // templates (TBLPPSTMPLT), a contract's the contract templates (TBLSCTMPLT); a template is made
    // from the templates of its own kind.
    struct TemplateSource {
        QString table;
        QString key;
        QString name;
    };
    [[nodiscard]] static TemplateSource templateSourceOf(const QString& hostTable);
    [[nodiscard]] const TemplateSource& templateSource() const { return m_templates; }
    // The active templates of the host's kind the user may read, with a document: (id, name) by name.
    [[nodiscard]] Result<std::vector<std::pair<QString, QString>>> templates() const;
    // Replaces the tree by a copy of the template's (its sections and their files), the root named
    // rootName; the document names the new root. The old tree goes once the new one is stored. (The
    // document's own template column is its screen's to write: the lists save it with the row.)
    [[nodiscard]] Status fromTemplate(const QString& templateId, const QString& rootName);
    // A new last section named name (the file's own name when empty) holding the local file.
    [[nodiscard]] Result<Node> addSection(const QString& localFile, const QString& name = {}, const QString& rootName = {});
    // The section's file becomes the local file (uploaded now).
    [[nodiscard]] Status replaceFile(const Node& section, const QString& localFile);
    [[nodiscard]] Status rename(const Node& section, const QString& name);
    // Removes the section with its file.
    [[nodiscard]] Status remove(const Node& section);
    // Moves the section one place up (-1) or down (+1) among its siblings.
    [[nodiscard]] Status move(const Node& section, int delta);
    // Joins the sections' .docx files in order into target. Fails naming the section that is no
    // .docx, has no file or could not be read; false when cancelled.
    [[nodiscard]] Result<bool> merge(const QString& target, const CancelCheck& cancelled = {});

private:
    [[nodiscard]] Status ensureRoot(const QString& rootName);
    // Links the document to its root node; a proposal or contract made from a template also records
    // which (templateId, when given).
    [[nodiscard]] Status linkRoot(const QString& nodeId, const QString& templateId = {});
    [[nodiscard]] Status save(const Node& node, bool upload);
    // error, or the locked document's refusal in the user's language when the document is approved.
    [[nodiscard]] Status refused(const ErrorInfo& error) const;
    [[nodiscard]] Result<bool> transfer(docbundle::TFileRecord& record, bool upload, const std::function<Result<bool>()>& run);

    QString m_table;
    QString m_key;
    TemplateSource m_templates;
    QString m_documentId;
    Node m_root;
    TransferHook m_hook;
};

} // namespace qv::proposals
