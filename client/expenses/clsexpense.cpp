// The report data source's events reach the controller through one small listener. Every SQL value
// placed into a condition or list is formed by the quoting helpers; the creator of a report is the
// server's to stamp, so the insert names only the key and the requester of its own.
#include "clsexpense.h"

#include "expenserows.h"
#include "expensestexts.h"

#include "childrows.h"
#include "frmshowerr.h"
#include "frmshowinfor.h"
#include "mdldatacenter.h"
#include "mdldatasource.h"
#include "messageboxport.h"
#include "proxy/datacenter.h"
#include "sqlliteral.h"

#include <exception>

namespace qv::expenses {

using records::Failed;
using records::Saved;
using datasource::ClsFields;
using datasource::ClsRecordset;
using datasource::Enum_EditRecord;
using datasource::Enum_EditStatus;
using sqlliteral::quoteText;

namespace {

// Runs the list of expense reports: it opens the rows of a scope, numbers new reports, checks
// changes and deletions, stores the current row and duplicates reports. The recordset's events
// arrive through the nested listener, and a handler stops the step under way by setting cancel to
// true. State holds the open scope, so opening the same one again skips the preparation and reads
// the rows anew. Saving runs in a server transaction, and the stamps are read back after it has
// succeeded.
const QString kReportTable = QStringLiteral("TBLEXPNSRPT");
const QString kItemTable = QStringLiteral("TBLEXPNSITEM");
const QString kKey = QStringLiteral("F_EPID");

} // namespace

// Forwards the recordset's events to the controller that owns it. New and copied records share
// numberRecord, so both get a fresh number. The reference stays valid because the owner holds this
// object and unregisters it in its destructor.
class ClsExpense::Events : public datasource::ClsRecordsetListener {
public:
    explicit Events(ClsExpense& owner) : m_owner(owner) {}
    void NewRecordBefore(bool& cancel) override { m_owner.numberRecord(cancel); }
    void CopyRecordBefore(bool& cancel) override { m_owner.numberRecord(cancel); }
    void DeleteRecordBefore(bool& cancel) override { m_owner.deleteRecordBefore(cancel); }
    void ModifyBefore(const QString& f, const Variant& v, bool& cancel) override { m_owner.modifyBefore(f, v, cancel); }
    // The save's number is cast straight to Enum_EditRecord, so the values m_SaveExpensesToDB
    // returns must keep matching that enumeration.
    void UserUpdateRecord(Enum_EditRecord& answer) override { answer = Enum_EditRecord(m_owner.m_SaveExpensesToDB()); }

private:
    ClsExpense& m_owner;
};

ClsExpense::ClsExpense(QObject* parent)
    : QObject(parent),
      records::AuditedRecords(ExpensesRecordset,
                              {QStringLiteral("TBLEXPNSRPT"), QStringLiteral("F_EPID"), QStringLiteral("F_EPTITLE"), 1501, 1504}, &auditTexts),
      m_events(std::make_unique<Events>(*this))
{
    // The first number of each scope is the one MyOpenRecordset takes and keeps in State; scopeOf
    // finds the fields to prepare by it.
    declare({.sources = {{&ExpensesRecordset, {}, {}}},
             .keyField = kKey,
             .scopes = {{1, QStringLiteral("ExpensesMyExpense"), true, 1501},
                        {2, QStringLiteral("ExpensesMyTeamExpense"), true, 1502},
                        {3, QStringLiteral("ExpensesAllExpense"), true, 1503},
                        {4, QStringLiteral("ExpensesAuditExpense"), true, 1504},
                        {5, QStringLiteral("RecycleBinExpenses"), true, 2001}},
             .fetchSource = QStringLiteral("EventExpensesRecordset_DataSourceInitUser"),
             .serverClock = true});
    ExpensesRecordset.addListener(m_events.get());
}

ClsExpense::~ClsExpense()
{
    // Closing comes first, while the listener is still registered and the owner whole. The
    // listener is then removed before m_events is destroyed, because the recordset was given a
    // plain pointer.
    MyCloseRecordset();
    ExpensesRecordset.removeListener(m_events.get());
}

QString ClsExpense::expenseNumber(const QString& head, qint32 tail)
{
    // Pads the number to at least three digits and never cuts it: " EX-" with 7 gives "EX-007",
    // with 1234 "EX-1234".
    return head.trimmed() + QStringLiteral("%1").arg(tail, 3, 10, QLatin1Char('0'));
}

qint16 ClsExpense::MyOpenRecordset(std::optional<qint32> scope)
{
    try {
        ClsRecordset& ds = ExpensesRecordset;
        // No scope and scope 0 mean the same: keep what is open, or open the own reports when
        // nothing is.
        const qint32 openMode = scope.value_or(0);
        if (openMode == 0 && State != 0) {
            // The scope stays open: only leave query mode, with the rows and the position kept.
            if (ds.EditStatus() == Enum_EditStatus::E_Query)
                (void)ds.CancelQuery();
            return 0;
        }
        if (openMode == 0) {
            // A screen of one report opens the own reports; their defaults wait for that scope's
            // own opening.
            if (prepare(ds, scopeOf(1)->fields))
                return -1;
            // Set once the preparation has succeeded, so a failed prepare leaves State at 0 and
            // the next call without a scope tries again.
            State = 1;
            if (initScreenQuery(ds) != 0)
                return -1;
        } else {
            // Opening the scope that is already open skips preparation and screen query, but still
            // renews the defaults and reads the rows.
            if (openMode != State) {
                State = openMode;
                if (const Scope* s = scopeOf(openMode)) {
                    if (prepare(ds, s->fields))
                        return -1;
                    if (initScreenQuery(ds) != 0)
                        return -1;
                }
            }
            setDefaults();
        }
        // Both ways of opening end here, with the recordset prepared and its screen query set up
        // by this call or an earlier one.
        readRowsAndLand(ds, kKey);
        return 0;
    } catch (const std::exception&) {
        // An exception becomes the same -1 as a failed step, so the caller has one failure to
        // handle.
        return -1;
    }
}

void ClsExpense::setDefaults()
{
    ClsRecordset& ds = ExpensesRecordset;
    // A field the recordset does not have is passed over, so the names below need not be present
    // in every scope.
    auto setDefault = [&ds](const char* name, const Variant& value) {
        if (ClsFields* f = fieldOf(ds, QLatin1String(name)))
            f->DefaultValue = value;
    };
    // Without m_defaults these two fields keep whatever default they had.
    if (m_defaults) {
        setDefault("F_ORGCHARGENO", Variant::fromString(m_defaults->ExpenseChargeNumber));
        setDefault("F_EPADVPAID", Variant::fromCurrency(m_defaults->ExpenseCashAdvance));
    }
    client::MdlDataCenter* dc = session();
    if (!dc)
        return;
    // Index, code and sign are all taken from the session's own currency, so the three groups of
    // fields agree with each other on a new report.
    for (const char* name : {"F_EPADVCURRIDX", "F_EPTTCURRIDX", "F_FRGNCURRIDX"})
        setDefault(name, Variant::fromLong(dc->SelfCurrencyIndex));
    for (const char* name : {"ADVCURR_CODE", "TTCURR_CODE", "FCURR_CODE"})
        setDefault(name, Variant::fromString(dc->SelfCurrencyCode));
    for (const char* name : {"ADVCURR_SIGN", "TTCURR_SIGN", "FCURR_SIGN"})
        setDefault(name, Variant::fromString(dc->SelfCurrencySign));
}

void ClsExpense::MyCloseRecordset()
{
    closeSources();
}

void ClsExpense::numberRecord(bool& cancel)
{
    client::MdlDataCenter* dc = session();
    ClsFields* number = fieldOf(ExpensesRecordset, QStringLiteral("F_EPNO"));
    // Without a session or the F_EPNO field there is no way to number the report, so the new or
    // copied record is stopped.
    if (!dc || !number) {
        cancel = true;
        return;
    }
    const std::shared_ptr<proxy::SerialNumber> serial = dc->DataCenter().SerialNo();
    QString head;
    qint32 tail = 0;
    if (!serial || serial->Peep(QStringLiteral("F_EPNO"), head, tail) < 0) {
        // No number, no report: the server's reason is shown.
        cancel = true;
        dc->ShowDCenterError(QStringLiteral("EventExpensesRecordset_NewRecordBefore"));
        return;
    }
    // Set as the field's default and not as a value, because this event comes before the new
    // record exists.
    number->DefaultValue = Variant::fromString(expenseNumber(head, tail));
}

void ClsExpense::deleteRecordBefore(bool& cancel)
{
    ClsRecordset& ds = ExpensesRecordset;
    client::MdlDataCenter* dc = session();
    const Variant requester = valueOf(ds, QStringLiteral("F_EPREQID"));
    // The insert in m_SaveExpensesToDB writes the requester, so a row not stored yet may have
    // none; ownership is compared where there is one.
    if (!requester.isMissing()) {
        const Result<qint32> uid = requester.toLong();
        // A missing session or a requester that is not a number counts as somebody else's report.
        if (!dc || !uid.ok() || uid.value() != dc->UserID) {
            inform(ExpensesTexts::Error, ExpensesTexts::NotAllowedToDelete);
            cancel = true;
            return;
        }
    }
    const Result<bool> locked = valueOf(ds, QStringLiteral("F_LOCKED")).toBoolean();
    // Applies to the requester's own reports too. The question below is asked after both checks,
    // so nobody confirms a deletion that is then refused.
    if (locked.ok() && locked.value()) {
        inform(ExpensesTexts::Error, ExpensesTexts::LockedNotDeleted);
        cancel = true;
        return;
    }
    // 4 (Yes, No) + 64 (information icon); the deletion is stored at the next save.
    if (ui::messageBoxPort()->showStyle(ExpensesTexts::text(ExpensesTexts::DeleteQuestion), 68,
                                        ExpensesTexts::text(ExpensesTexts::Delete))
        != ui::MessageAnswer::Yes)
        cancel = true;
}

void ClsExpense::modifyBefore(const QString& fieldName, const Variant& value, bool& cancel)
{
    try {
        ClsRecordset& ds = ExpensesRecordset;
        const Enum_EditStatus status = ds.EditStatus();
        // In these three states the value goes through without the format check.
        if (status == Enum_EditStatus::E_Default || status == Enum_EditStatus::E_Query
            || status == Enum_EditStatus::E_Nothing)
            return;
        // FormatValue gets a copy because value is const. The copy is dropped afterwards: what
        // counts here is the answer, true meaning that the value is refused.
        Variant checked = value;
        if (ds.FormatValue(fieldName, checked, 0)) {
            cancel = true;
            return;
        }
        (void)forgetOpportunityOnAccount(ds, fieldName);
    } catch (const std::exception&) {
        // A check that throws refuses the change instead of letting the exception out into the
        // recordset's event.
        cancel = true;
    }
}

qint32 ClsExpense::m_SaveExpensesToDB()
{
    auto save = SaveTransaction::open(QStringLiteral("m_SaveExpensesToDB"));
    if (!save)
        return Failed;
    ClsRecordset& ds = ExpensesRecordset;
    // Passed to saveRow and then used as the key by which readBackStamps finds the row.
    QString stored;
    // The requester is the signed-in user; the items go before their report, which leaves none
    // behind. A run-time failure (a thrown exception) rolls back what is open and keeps the edit.
    const RowTable table{.table = kReportTable,
                         .keyField = kKey,
                         .newCells = sqlliteral::RowText().number(QStringLiteral("F_EPREQID"), save->session().UserID),
                         .deleteFirst = {kItemTable}};
    const qint32 answer = save->run([&] { return saveRow(*save, ds, table, stored); });
    // After any other answer there is no newly stored row to read, so the recordset is left as it
    // is.
    if (answer == Saved)
        readBackStamps(ds, kReportTable, kKey, stored);
    return answer;
}

qint32 ClsExpense::CopyExpense()
{
    ClsRecordset& ds = ExpensesRecordset;
    client::MdlDataCenter* dc = session();
    // Nothing to copy gives 0, the same answer as a finished copy, but without the closing
    // message.
    if (!dc || isQueryOrNothing(ds) || ds.Rows() == 0)
        return 0;
    // Stores a pending edit first, because the copies are made by key from stored reports and
    // would otherwise lack it.
    if (ds.UpdateRecord() != Enum_EditRecord::E_Succeed)
        return -1;
    QStringList keys;
    // With multiple selection the marked rows are taken from 1 to Rows(), otherwise the current
    // row. The keys are collected before any copying, so the later refresh cannot disturb the
    // selection being read.
    if (ds.SelectState() == datasource::Enum_SelectState::S_Multi) {
        for (qint32 row = 1; row <= ds.Rows(); ++row) {
            if (ds.GetSelectRow(row))
                keys << valueOf(ds, kKey, row).displayText();
        }
    } else {
        keys << valueOf(ds, kKey).displayText();
    }
    // Common way out for failures. Copies already made are not undone here: if the second of three
    // keys fails, the first copy stays, and the refresh lets the list show it.
    auto stop = [&ds]() -> qint32 {
        (void)ds.RefreshDataSource();
        return -1;
    };
    try {
        QString lastCopy;
        for (const QString& key : std::as_const(keys)) {
            // Only the user's own reports are copied.
            Recordset own;
            // 1501 is also the number the constructor declares for scope 1. A nonzero answer is a
            // failed call, while an empty result means that the report is not among the user's
            // own.
            if (dc->DCenterOpenRecordsetByID(own, 1501, QStringLiteral("F_EPID=") + quoteText(key)) != 0)
                return stop();
            // Read before close(), since the row count is needed from the open recordset.
            const bool found = own.isOpen() && own.recordCount() > 0;
            own.close();
            if (!found) {
                inform(ExpensesTexts::DuplicateItem, ExpensesTexts::DuplicateLost);
                return stop();
            }
            const std::optional<QString> copy = records::ChildRows::copyWithChildren(
                records::ChildRows::CopyKind::Duplicate, 16, key, QStringLiteral("Copy Expense(s)"));
            if (!copy)
                return stop();
            // Overwritten by each round, so after several copies the list lands on the last one.
            lastCopy = *copy;
        }
        (void)ds.RefreshDataSource();
        (void)landOn(ds, kKey, Variant::fromString(lastCopy));
        (void)ui::messageBoxPort()->showStyle(ExpensesTexts::text(ExpensesTexts::DuplicateComplete), 64,
                                              ExpensesTexts::text(ExpensesTexts::DuplicateItem));
        return 0;
    } catch (const std::exception& e) {
        // Reports the exception first, then refreshes and returns -1 like the other failures.
        reportException(QStringLiteral("CopyExpense"), e);
        return stop();
    }
}

} // namespace qv::expenses
