// ClsExpense: the controller of expense reports, one instance from start-up to shut-down. It owns
// the report data source, which the expense screens bind and the item controller uses as its
// master; it prepares the data source for a scope (the user's own reports, the team's, all, those
// awaiting the user's audit, the recycle bin) from a table, fills it from the scope's frame, gives
// new and copied reports their number and working defaults, checks changes and deletions, saves
// every change in one server transaction and copies reports on the server. ButtonEvents and
// TextEvents are the report fields' editors (clsexpensefields.cpp); the recycle bin is in
// clsexpenseaudit.cpp, the request for audit and the auditors' opinions are the records base's.
//
// It stands on the accounts' RecordController for the session, the fetch, the landing on a key and
// the one save-answer rule, so that an expense save answers like every other record save.
#pragma once

#include "recordaudit.h"
#include "recordcontroller.h"

#include "othersetup.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>

namespace qv::expenses {

class ClsExpense : public QObject, public records::RecordController, public records::AuditedRecords {
    Q_OBJECT
public:
    explicit ClsExpense(QObject* parent = nullptr);
    ~ClsExpense() override;

    // The report data source (its events are handled here).
    datasource::ClsRecordset ExpensesRecordset;

    // The user's working defaults the new reports take (charge number, cash advance); none: empty.
    // The program names its start-up's; not owned.
    void setWorkingDefaults(const client::OtherSetup* setup) { m_defaults = setup; }

    // EntityController. MyOpenRecordset: 0 while closed opens scope 1 (without the working
    // defaults), 0 while open only leaves query mode; another scope reads its definitions only when
    // it changes and always sets the defaults. 0, or -1 when the definitions or the starting query
    // could not be read or an error occurred.
    [[nodiscard]] qint16 MyOpenRecordset(std::optional<qint32> scope = std::nullopt) override;
    void closeRecordsets() override { MyCloseRecordset(); }
    void MyCloseRecordset() override;

    // Copies the current report, or every selected one, on the server with its items: 0, or -1
    // when the pending edit could not be stored, a report is not among the user's own (text 365)
    // or the server refused a copy. The rows are fetched again after any copy was tried.
    [[nodiscard]] qint32 CopyExpense();

    // The recycle bin of the current report, or of every selected one (the audit's Audit,
    // AuditOpinionApprove and AuditOpinionReject are the records base's, over the own reports in
    // 1501 and those awaiting the user in 1504). Each answers 0 when it ended normally (nothing to
    // do and a cancel included) and -1 when it stopped on a failure; what was done for the reports
    // before a stop stays done. The rows are read again.
    [[nodiscard]] qint32 AbandonToRecycleBinExpense();
    [[nodiscard]] qint32 RestoreRecycleBinExpense();
    // After a Yes to text 364.
    [[nodiscard]] qint32 DeleteRecycleBinExpense();
    // The chosen reports' keys as SQL literals joined by commas ('a','b'); empty in query mode,
    // without rows, while closed, or in multi-selection with nothing selected.
    [[nodiscard]] QString GetSelectedExpenseIDs();

    // Tells the user of a login name text through the server's notification service, without
    // waiting for it; an empty login name tells nobody.
    static void NotifyUser(const QString& loginName, const QString& text);
    // The list screens' words: "Duplicate" and "CopyExpense" copy, "Discard" abandons, "Audit",
    // "AuditOpinionApprove" and "AuditOpinionReject"; the recycle bin's "RestoreRecycleBin" and
    // "DestroyRecycleBin".
    bool runCommand(const QString& word) override;

    // The report fields' editors (grids, the Expense sheet and the amount pop-ups).
    void ButtonEvents(const QString& fieldName, controls::Rect& rect, QWidget* form) override;
    void TextEvents(QWidget* form, const QString& fieldName, const QString& textValue, controls::Rect& rect,
                    bool& cancel, controls::User& user, QWidget*& frm, qint32& mode) override;

    // The save of the current report by the data source's edit status: 0 saved, 1 failed (the edit
    // stays), 2 refused by the server (the edit is undone).
    [[nodiscard]] qint32 m_SaveExpensesToDB();

    // A report number: the head without its surrounding blanks and the tail with at least three
    // digits.
    [[nodiscard]] static QString expenseNumber(const QString& head, qint32 tail);

private:
    class Events;
    friend class Events;

    void setDefaults();
    void numberRecord(bool& cancel);
    void deleteRecordBefore(bool& cancel);
    void modifyBefore(const QString& fieldName, const Variant& value, bool& cancel);

    [[nodiscard]] static records::RecordAudit::Texts auditTexts();
    enum class RecycleStep { Abandon, Recover, Destroy };
    [[nodiscard]] qint32 recycle(RecycleStep step, int emptyText);

    const client::OtherSetup* m_defaults = nullptr;
    std::unique_ptr<Events> m_events;
};

} // namespace qv::expenses
