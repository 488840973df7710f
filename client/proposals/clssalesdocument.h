// ClsSalesDocument: the controller of one kind of sales document the lists and tabs show, proposals
// or contracts (one instance of each from start-up to shut-down). It owns the document data source
// the screens bind, reads the rows of the scope's frame (1 own, 2 the team's, 3 all documents; 5, 6
// and 7 those of the account, contact or opportunity the host screens show), gives a document added
// on a tab its host record, checks changes and deletions by the user's rights and saves every change
// in one server transaction. The number is the server's numbering: it is read back once a new
// document is saved and never written by the client. The own list shares documents and hands them
// over as the other own-records lists do.
#pragma once

#include "recordaudit.h"
#include "recordcontroller.h"

#include <QObject>

#include <functional>

#include <memory>
#include <optional>

namespace qv::proposals {

class FrmDocumentTree;

class ClsSalesDocument : public QObject, public records::RecordController {
    Q_OBJECT
public:
    // What tells one kind from the other.
    struct Spec {
        QString controller;  // the registry's name ("ClsProposal")
        QString table;       // TBLPROPOSAL
        QString key;         // F_PPSID
        QString numberField; // F_PPSNO
        QString nameField;   // F_PPSNAME
        QString fields;      // the ViewFields key of the lists and tabs
        qint32 module = 0;   // the rights module
        // The frames of the own, team's and all lists and of the account's, contact's and
        // opportunity's tabs.
        qint32 myList = 0;
        qint32 teamList = 0;
        qint32 allList = 0;
        qint32 auditList = 0; // the documents awaiting the user's opinion (scope 4)
        qint32 recycleList = 0; // the user's discarded documents (scope 8), restored or destroyed
        qint32 accountList = 0;
        qint32 contactList = 0;
        qint32 opportunityList = 0;
        // The currency index a new document starts in, the user's own (empty: none).
        QString currencyIndex = {};
        // The figures the server computes: shown as stored after each save, whatever was typed.
        QStringList serverFigures = {};
    };
    [[nodiscard]] static const Spec& proposals();
    [[nodiscard]] static const Spec& contracts();

    explicit ClsSalesDocument(Spec spec, QObject* parent = nullptr);
    ~ClsSalesDocument() override;

    datasource::ClsRecordset DocumentRecordset;

    [[nodiscard]] const Spec& spec() const { return m_spec; }

    // The host lists the tab scopes follow (the account, contact and opportunity controllers'; not
    // owned; none: that tab lists nothing).
    enum class HostKind { Account = 5, Contact = 6, Opportunity = 7 };
    void setHost(HostKind kind, datasource::ClsRecordset* host);

    // EntityController. 0 while open only leaves query mode; 0 while closed opens the own list.
    [[nodiscard]] qint16 MyOpenRecordset(std::optional<qint32> scope = std::nullopt) override;
    void closeRecordsets() override { MyCloseRecordset(); }
    void MyCloseRecordset() override;

    void ShareGrant() override;
    void OwnerTransfer() override;

    // The audit words of the lists: "Audit" submits the current document (saved first) to its
    // owner's audit rule; "AuditOpinionApprove" and "AuditOpinionReject" give the user's opinion on
    // the current document of the audit list with the comment asked for. The list is read again.
    bool runCommand(const QString& word) override;
    // "CombinedDocument": the current document, saved first, in its document window,
    // which is answered (none when there is no stored document).
    FrmDocumentTree* openDocumentTree();
    // The comment box of an opinion (tests answer it); none: the input pop-up. nullopt: cancelled.
    using CommentAsker = std::function<std::optional<QString>(const QString& documentName)>;
    void setCommentAsker(CommentAsker asker) { m_commentAsker = std::move(asker); }
    // Tests watch the notices a request for audit sends its auditors (none: the server's service).
    void setNotifier(records::RecordAudit::Notifier notifier) { m_audit.setNotifier(std::move(notifier)); }

    // The description opens the text pop-up; the other fields are typed.
    void ButtonEvents(const QString& fieldName, controls::Rect& rect, QWidget* form) override;
    void TextEvents(QWidget* form, const QString& fieldName, const QString& textValue, controls::Rect& rect,
                    bool& cancel, controls::User& user, QWidget*& frm, qint32& mode) override;

    // The save of the current document by the data source's edit status: 0 saved, 1 failed (the
    // edit stays), 2 refused by the server (the edit is undone).
    [[nodiscard]] qint32 m_SaveDocumentToDB();

private:
    class Events;
    class HostEvents;
    friend class Events;
    friend class HostEvents;

    [[nodiscard]] datasource::ClsRecordset* hostOf(qint32 scope) const;
    [[nodiscard]] static QString hostKeyField(qint32 scope);
    void fetchRows(const QString& condition, const QString& orderBy) override;
    [[nodiscard]] QString masterKey() const override;
    void modifyBefore(const QString& fieldName, const Variant& value, bool& cancel);
    // The columns as stored (the new document's number, the server's figures).
    void readBackColumns(const QString& key, const QStringList& columns);
    qint32 requestAudit();
    qint32 giveOpinion(qint32 opinion);

    Spec m_spec;
    std::unique_ptr<Events> m_events;
    std::unique_ptr<HostEvents> m_hostEvents;
    datasource::ClsRecordset* m_hosts[3] = {nullptr, nullptr, nullptr};
    CommentAsker m_commentAsker;
    // The request for audit: confirmed to the user, told to the document's auditors.
    records::RecordAudit m_audit;
};

} // namespace qv::proposals
