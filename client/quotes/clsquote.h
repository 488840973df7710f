// ClsQuote: the controller of quotations, one instance from start-up to shut-down that every quote
// screen shares (scopes 1 own, 2 team's, 3 all, 4 those waiting for the user's opinion, 5 the
// current account's, 6 the current contact's, 7 the current opportunity's). It reads the scope's
// frame, gives a new quotation the own currency, today's date and the user as owner, and saves a
// change in one server transaction. The number, the totals, the audit state and the lock are the
// server's: after a save they are read back into the row, so the screen shows what was stored. A
// copy is the server's (a new quotation with a new number and the same lines and terms); so is a
// quotation made from an opportunity. An approved quotation is locked: its row is read-only here and
// the server refuses any change of it, its lines or its terms.
#pragma once

#include "listcontroller.h"
#include "recordaudit.h"
#include "scopehosts.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>

namespace qv::quotes {

struct QuoteContent;

class ClsQuote : public QObject, public records::ListController, public records::AuditedRecords {
    Q_OBJECT
public:
    explicit ClsQuote(QObject* parent = nullptr);
    ~ClsQuote() override;

    datasource::ClsRecordset QuoteRecordset;

    // The lists whose current record scopes 5, 6 and 7 list the quotations of (not owned; none: that
    // scope lists nothing).
    void setAccountHost(datasource::ClsRecordset* accounts);
    void setContactHost(datasource::ClsRecordset* contacts);
    void setOpportunityHost(datasource::ClsRecordset* opportunities);

    // The own list's Share and Transfer.
    void ShareGrant() override;
    void OwnerTransfer() override;
    // "Duplicate" (Copy), "Discard" (the records base's), "Audit", "AuditOpinionApprove", "AuditOpinionReject",
    // "ContractFromQuote" and, on an opportunity's quotes (scope 7), "QuoteFromOpportunity".
    bool runCommand(const QString& word) override;
    // A new quote needs the opportunity its tab shows and the right to make quotes; a contract the
    // right to make contracts; an audit request the right to change quotes.
    [[nodiscard]] bool commandAvailable(const QString& word, bool rows) const override;

    // The field editors: account, contact, opportunity and price list picked by name, the
    // description in the text pop-up; the audit state's button shows the quotation's audit.
    void ButtonEvents(const QString& fieldName, controls::Rect& rect, QWidget* form) override;

    // The save of the current quotation: 0 saved, 1 failed (the edit stays), 2 refused.
    [[nodiscard]] qint32 m_SaveQuoteToDB();
    // A copy of the current quotation made by the server (new key, new number, its lines and
    // terms), then current in the list: 0, or -1 when there was none or the server refused.
    qint32 CopyQuote();
    // A quotation made by the server from an opportunity (its account, most influential contact,
    // currency and effective products priced from the price list): the new key, or none.
    std::optional<QString> QuoteFromOpportunity(const QString& opportunityId);
    // A contract made by the server from the current quotation, which must be approved (its
    // account, contact, opportunity, terms and lines carried over), then opened on the contract's
    // products: the new contract's key, or none (not approved, no create right, or refused).
    std::optional<QString> ContractFromQuote();
    // Audit asks the audit of the chosen quotations of the own list (their auditors told), the
    // opinions judge the chosen quotations of the auditing list (scope 4): the records base's.

    // The printed quote: what the current quotation prints (its head from the list's row, its lines
    // and terms as the server has them); none without a stored current quotation.
    [[nodiscard]] std::optional<QuoteContent> printContent();
    // Prints the current quotation as a Word document: the template and the file to write are asked
    // (the program: file dialogs; a cancelled template choice prints on a plain page, a cancelled
    // file ends it), the document is written and handed to the desktop. 0, or -1.
    qint32 PrintQuote(QWidget* parent = nullptr);
    struct PrintFiles {
        bool cancelled = false;
        QString templatePath; // empty: a plain page
        QString outPath;
    };
    using PrintFilesAsker = std::function<PrintFiles(QWidget* parent)>;
    void setPrintFilesAsker(PrintFilesAsker asker) { m_printFiles = std::move(asker); }
    // What opens the written document (the program: the desktop's word processor).
    void setDocumentOpener(std::function<void(const QString& path)> opener) { m_openDocument = std::move(opener); }

    // Reads the server's columns of the quotation keyed key (number, totals, audit state, lock)
    // into the current row: false when it could not be read.
    bool readBackServerColumns(const QString& key);

private:
    class Events;
    friend class Events;

    [[nodiscard]] QString masterKey() const override;
    void setNewRecordDefaults();
    [[nodiscard]] const fieldevents::FieldEvents* fieldTable() const override;
    // The discount is a percentage.
    void checkTyped(const QString& fieldName, const Variant& checked, bool& cancel) override;
    [[nodiscard]] qint32 saveList() override { return m_SaveQuoteToDB(); }
    void updateRecordBefore(bool& cancel);

    std::unique_ptr<Events> m_events;
    records::ScopeHosts m_hosts;
    PrintFilesAsker m_printFiles;
    std::function<void(const QString&)> m_openDocument;
};

} // namespace qv::quotes
