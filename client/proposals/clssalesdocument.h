// ClsSalesDocument: the controller of one kind of sales document the lists and tabs show, proposals
// or contracts (one instance of each from start-up to shut-down), over the sales tree shared with
// the templates. It reads the rows of the scope's frame (1 own, 2 the team's, 3 all documents, 4 those
// awaiting the user's audit, 8 the recycle bin; 5, 6 and 7 those of the account, contact or
// opportunity the host screens show), gives a document added on a tab its host record, checks
// changes and deletions by the user's rights and saves every change in one server transaction. The
// number is the server's numbering: it is read back once a new document is saved and never written
// by the client. The own list shares documents and hands them over as the other own-records lists
// do; the audit is the records base's.
#pragma once

#include "clssalestree.h"
#include "recordaudit.h"
#include "scopehosts.h"

namespace qv::proposals {

class ClsSalesDocument : public ClsSalesTree, public records::AuditedRecords {
    Q_OBJECT
public:

    explicit ClsSalesDocument(Spec spec, QObject* parent = nullptr);
    ~ClsSalesDocument() override;

    datasource::ClsRecordset DocumentRecordset;

    // The host lists the tab scopes follow (the account, contact and opportunity controllers'; not
    // owned; none: that tab lists nothing).
    enum class HostKind { Account = 5, Contact = 6, Opportunity = 7 };
    void setHost(HostKind kind, datasource::ClsRecordset* host);

    void ShareGrant() override;
    void OwnerTransfer() override;
    // An approved, locked document goes up for no audit again.
    [[nodiscard]] bool commandAvailable(const QString& word, bool rows) const override;

    // The save of the current document by the data source's edit status: 0 saved, 1 failed (the
    // edit stays), 2 refused by the server (the edit is undone).
    [[nodiscard]] qint32 m_SaveDocumentToDB();

private:
    class Events;
    friend class Events;

    // The description opens the text pop-up; the other fields are picked or typed.
    [[nodiscard]] const fieldevents::FieldEvents* fieldTable() const override;
    [[nodiscard]] qint32 saveList() override { return m_SaveDocumentToDB(); }
    // The audit words ("Audit" submits the current document, saved first, to its owner's audit
    // rule; "AuditOpinionApprove" and "AuditOpinionReject" give the user's opinion on the current
    // document of the audit list with the comment asked for) and the recycle bin's.
    bool runTreeWord(const QString& word) override;
    void fetchRows(const QString& condition, const QString& orderBy) override;
    [[nodiscard]] QString masterKey() const override;

    std::unique_ptr<Events> m_events;
    records::ScopeHosts m_hosts;
};

} // namespace qv::proposals
