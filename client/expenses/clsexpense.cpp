// The report data source's events reach the controller through one small listener. Every SQL value
// placed into a condition or list is formed by the quoting helpers; the creator of a report is the
// server's to stamp, so the insert names only the key and the requester of its own.
#include "clsexpense.h"

#include "expensestexts.h"

#include "errorreporter.h"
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

const QString kReportTable = QStringLiteral("TBLEXPNSRPT");
const QString kItemTable = QStringLiteral("TBLEXPNSITEM");
const QString kKey = QStringLiteral("F_EPID");

void inform(int titleText, int messageText)
{
    qint32 number = 0;
    QString description = ExpensesTexts::text(messageText);
    dialogs::ErrorReporter::instance().ShowErrMessage(ExpensesTexts::text(titleText), number, description);
}

} // namespace

class ClsExpense::Events : public datasource::ClsRecordsetListener {
public:
    explicit Events(ClsExpense& owner) : m_owner(owner) {}
    void DataSourceInitUser(const QString& c, const QString& o) override { m_owner.fetchRows(c, o); }
    void DataSourceRefreshUser(const QString& c, const QString& o) override { m_owner.fetchRows(c, o); }
    void NewRecordBefore(bool& cancel) override { m_owner.numberRecord(cancel); }
    void CopyRecordBefore(bool& cancel) override { m_owner.numberRecord(cancel); }
    void DeleteRecordBefore(bool& cancel) override { m_owner.deleteRecordBefore(cancel); }
    void ModifyBefore(const QString& f, const Variant& v, bool& cancel) override { m_owner.modifyBefore(f, v, cancel); }
    void SystemTime(double& sysTime) override { records::RecordController::serverTime(sysTime); }
    void UserUpdateRecord(Enum_EditRecord& answer) override { answer = Enum_EditRecord(m_owner.m_SaveExpensesToDB()); }

private:
    ClsExpense& m_owner;
};

ClsExpense::ClsExpense(QObject* parent) : QObject(parent), m_events(std::make_unique<Events>(*this))
{
    ExpensesRecordset.addListener(m_events.get());
}

ClsExpense::~ClsExpense()
{
    MyCloseRecordset();
    ExpensesRecordset.removeListener(m_events.get());
}

const QList<records::RecordController::Scope>& ClsExpense::scopes() const
{
    static const QList<Scope> table{
        {1, QStringLiteral("ExpensesMyExpense"), true, 1501},  {2, QStringLiteral("ExpensesMyTeamExpense"), true, 1502},
        {3, QStringLiteral("ExpensesAllExpense"), true, 1503}, {4, QStringLiteral("ExpensesAuditExpense"), true, 1504},
        {5, QStringLiteral("RecycleBinExpenses"), true, 2001},
    };
    return table;
}

QString ClsExpense::expenseNumber(const QString& head, qint32 tail)
{
    return head.trimmed() + QStringLiteral("%1").arg(tail, 3, 10, QLatin1Char('0'));
}

qint16 ClsExpense::MyOpenRecordset(std::optional<qint32> scope)
{
    try {
        ClsRecordset& ds = ExpensesRecordset;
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
            State = 1;
            if (initScreenQuery(ds) != 0)
                return -1;
        } else {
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
        ds.UserOpenMode = datasource::Enum_UserMode::U_User;
        (void)ds.InitDataSource();
        (void)landOn(ds, kKey, IDValue);
        return 0;
    } catch (const std::exception&) {
        return -1;
    }
}

void ClsExpense::setDefaults()
{
    ClsRecordset& ds = ExpensesRecordset;
    auto setDefault = [&ds](const char* name, const Variant& value) {
        if (ClsFields* f = fieldOf(ds, QLatin1String(name)))
            f->DefaultValue = value;
    };
    if (m_defaults) {
        setDefault("F_ORGCHARGENO", Variant::fromString(m_defaults->ExpenseChargeNumber));
        setDefault("F_EPADVPAID", Variant::fromCurrency(m_defaults->ExpenseCashAdvance));
    }
    client::MdlDataCenter* dc = session();
    if (!dc)
        return;
    for (const char* name : {"F_EPADVCURRIDX", "F_EPTTCURRIDX", "F_FRGNCURRIDX"})
        setDefault(name, Variant::fromLong(dc->SelfCurrencyIndex));
    for (const char* name : {"ADVCURR_CODE", "TTCURR_CODE", "FCURR_CODE"})
        setDefault(name, Variant::fromString(dc->SelfCurrencyCode));
    for (const char* name : {"ADVCURR_SIGN", "TTCURR_SIGN", "FCURR_SIGN"})
        setDefault(name, Variant::fromString(dc->SelfCurrencySign));
}

void ClsExpense::MyCloseRecordset()
{
    (void)ExpensesRecordset.CloseDataSource();
    closeWork();
    IDValue = Variant::fromString(QString());
    State = 0;
}

void ClsExpense::MyExitRecordset()
{
    IDValue = GetValue();
    closeWork();
}

Variant ClsExpense::GetValue() const
{
    return currentKey(const_cast<ClsRecordset&>(ExpensesRecordset), kKey);
}

ClsRecordset* ClsExpense::dataSource(int index) const
{
    return index == 0 ? const_cast<ClsRecordset*>(&ExpensesRecordset) : nullptr;
}

void ClsExpense::fetchRows(const QString& condition, const QString& orderBy)
{
    const Scope* s = scopeOf(State);
    if (!s)
        return;
    (void)fetchList(ExpensesRecordset, s->listId, condition, orderBy, QString(),
                    QStringLiteral("EventExpensesRecordset_DataSourceInitUser"));
}

void ClsExpense::numberRecord(bool& cancel)
{
    client::MdlDataCenter* dc = session();
    ClsFields* number = fieldOf(ExpensesRecordset, QStringLiteral("F_EPNO"));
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
    number->DefaultValue = Variant::fromString(expenseNumber(head, tail));
}

void ClsExpense::deleteRecordBefore(bool& cancel)
{
    ClsRecordset& ds = ExpensesRecordset;
    client::MdlDataCenter* dc = session();
    const Variant requester = valueOf(ds, QStringLiteral("F_EPREQID"));
    if (!requester.isMissing()) {
        const Result<qint32> uid = requester.toLong();
        if (!dc || !uid.ok() || uid.value() != dc->UserID) {
            inform(ExpensesTexts::Error, ExpensesTexts::NotAllowedToDelete);
            cancel = true;
            return;
        }
    }
    const Result<bool> locked = valueOf(ds, QStringLiteral("F_LOCKED")).toBoolean();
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
        if (status == Enum_EditStatus::E_Default || status == Enum_EditStatus::E_Query
            || status == Enum_EditStatus::E_Nothing)
            return;
        Variant checked = value;
        if (ds.FormatValue(fieldName, checked, 0)) {
            cancel = true;
            return;
        }
        // Another account makes the opportunity, which belongs to an account, unknown.
        if (fieldName.compare(QLatin1String("ACC_SNAME"), Qt::CaseInsensitive) == 0
            || fieldName.compare(QLatin1String("F_ACCID"), Qt::CaseInsensitive) == 0) {
            for (const char* name : {"F_OPPID", "OPP_NAME"}) {
                if (ClsFields* f = fieldOf(ds, QLatin1String(name)))
                    (void)f->SetValue(Variant::null(), 0);
            }
        }
    } catch (const std::exception&) {
        cancel = true;
    }
}

qint32 ClsExpense::m_SaveExpensesToDB()
{
    auto save = SaveTransaction::open(QStringLiteral("m_SaveExpensesToDB"));
    if (!save)
        return Failed;
    ClsRecordset& ds = ExpensesRecordset;
    proxy::DataCenter& server = save->server();
    QString stored;
    // A run-time failure (a thrown exception) rolls back what is open and keeps the edit.
    const qint32 answer = save->run([&]() -> qint32 {
        switch (ds.EditStatus()) {
        case Enum_EditStatus::E_AddNew:
        case Enum_EditStatus::E_Copy: {
            const Result<QString> made = server.NewGUID();
            if (!made.ok())
                return save->fail(Failed);
            const QString key = made.value();
            if (insertRow(server, kReportTable, QStringLiteral("F_EPID,F_EPREQID"),
                          quoteText(key) + u',' + QString::number(save->session().UserID), client::GetFieldsList(ds),
                          client::GetValuesList(ds), key)
                < 0)
                return save->failCall();
            // A key that cannot be written back would leave a stored report the list cannot find:
            // nothing is kept, and the new report stays for another try.
            ClsFields* id = fieldOf(ds, kKey);
            if (!id || id->SetValue(Variant::fromString(key), 0))
                return save->fail(Failed);
            stored = key;
            break;
        }
        case Enum_EditStatus::E_Delete:
        case Enum_EditStatus::E_ModifyDelete: {
            // The items first: a report leaves no items behind.
            const QString condition = QStringLiteral("F_EPID=") + quoteText(ds.GetDeleteValue(kKey).displayText());
            if (server.DeleteEx(kItemTable, condition) < 0 || server.DeleteEx(kReportTable, condition) < 0)
                return save->failCall();
            break;
        }
        case Enum_EditStatus::E_Modify: {
            const QString key = valueOf(ds, kKey).displayText();
            if (server.Update(kReportTable, client::GetSetList(ds), QString(),
                              QStringLiteral("F_EPID=") + quoteText(key))
                < 0)
                return save->failCall();
            stored = key;
            break;
        }
        default:
            break;
        }
        return save->commit();
    });
    if (answer == Saved)
        readBackStamps(ds, kReportTable, kKey, stored);
    return answer;
}

qint32 ClsExpense::CopyExpense()
{
    ClsRecordset& ds = ExpensesRecordset;
    client::MdlDataCenter* dc = session();
    if (!dc || isQueryOrNothing(ds) || ds.Rows() == 0)
        return 0;
    if (ds.UpdateRecord() != Enum_EditRecord::E_Succeed)
        return -1;
    QStringList keys;
    if (ds.SelectState() == datasource::Enum_SelectState::S_Multi) {
        for (qint32 row = 1; row <= ds.Rows(); ++row) {
            if (ds.GetSelectRow(row))
                keys << valueOf(ds, kKey, row).displayText();
        }
    } else {
        keys << valueOf(ds, kKey).displayText();
    }
    auto stop = [&ds]() -> qint32 {
        (void)ds.RefreshDataSource();
        return -1;
    };
    try {
        QString lastCopy;
        for (const QString& key : std::as_const(keys)) {
            // Only the user's own reports are copied.
            Recordset own;
            if (dc->DCenterOpenRecordsetByID(own, 1501, QStringLiteral("F_EPID=") + quoteText(key)) != 0)
                return stop();
            const bool found = own.isOpen() && own.recordCount() > 0;
            own.close();
            if (!found) {
                inform(ExpensesTexts::DuplicateItem, ExpensesTexts::DuplicateLost);
                return stop();
            }
            const Result<QString> made = dc->DataCenter().NewGUID();
            if (!made.ok()) {
                dc->ShowDCenterError(QStringLiteral("Copy Expense(s)"));
                return stop();
            }
            QString copy = made.value();
            if (dc->DataCenter().Duplicate(16, key, copy) < 0) {
                dc->ShowDCenterError(QStringLiteral("Copy Expense(s)"));
                return stop();
            }
            lastCopy = copy;
        }
        (void)ds.RefreshDataSource();
        (void)landOn(ds, kKey, Variant::fromString(lastCopy));
        (void)ui::messageBoxPort()->showStyle(ExpensesTexts::text(ExpensesTexts::DuplicateComplete), 64,
                                              ExpensesTexts::text(ExpensesTexts::DuplicateItem));
        return 0;
    } catch (const std::exception& e) {
        reportException(QStringLiteral("CopyExpense"), e);
        return stop();
    }
}

} // namespace qv::expenses
