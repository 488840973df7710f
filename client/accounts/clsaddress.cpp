// The modes are a table (view, list id, whether the primary flag is stored, which column of the
// calling record names its address). An account keeps one primary address: every write of a flag
// clears the account's other flags first, in the same transaction.
#include "clsaddress.h"

#include "accountstexts.h"

#include "errorreporter.h"
#include "frmshowerr.h"
#include "frmshowinfor.h"
#include "mdldatacenter.h"
#include "mdldatasource.h"
#include "mdlprocessform.h"
#include "poplaunchers.h"
#include "proxy/datacenter.h"
#include "sqlliteral.h"

#include <exception>

namespace qv::accounts {

using records::Failed;

using datasource::ClsFields;
using datasource::ClsRecordset;
using datasource::Enum_EditStatus;
using sqlliteral::quoteText;

namespace {

// One row per mode: openRows finds its view and primary-flag rule here, and the constructor makes
// the scope list from the same rows. When storedFlag is false, callingColumn must name the field
// of the calling record that holds an address key.
struct Mode {
    qint32 mode;
    const char* view;
    qint32 listId;
    bool storedFlag;
    const char* callingColumn; // empty: the stored flag counts
};

const QList<Mode>& modes()
{
    // Modes share their settings in groups: 1 and 4, 2 and 5, and 3, 6 and 7 differ only by
    // number. The number still matters, because calling records are kept per mode and parts of the
    // save test for mode 2 alone.
    static const QList<Mode> table{
        {1, "OpportunityAddresses", 151, false, "F_OPPADDRID"}, {2, "AccountAddresses", 251, true, ""},
        {3, "ContactAddresses", 350, false, "F_CNTADDRID"},     {4, "OpportunityAddresses", 151, false, "F_OPPADDRID"},
        {5, "AccountAddresses", 251, true, ""},                 {6, "ContactAddresses", 350, false, "F_CNTADDRID"},
        {7, "ContactAddresses", 350, false, "F_CNTADDRID"},
    };
    return table;
}

// Answers null for a number outside the table, so a caller must test the result. A found pointer
// stays valid, since the table is static and constant.
const Mode* modeOf(qint32 mode)
{
    for (const Mode& m : modes()) {
        if (m.mode == mode)
            return &m;
    }
    return nullptr;
}

// One map for every ClsAddress instance, keyed by mode. It holds bare pointers, so a data source
// has to be taken out with setCallingRecord(mode, nullptr) before it is destroyed.
QHash<qint32, ClsRecordset*>& callingRecords()
{
    static QHash<qint32, ClsRecordset*> records;
    return records;
}

const QString kTable = QStringLiteral("TBLADDRESS");

// Whether a row holds any part of an address; the primary marker is no part of it.
bool hasAnyValue(ClsRecordset& ds, qint32 row)
{
    // Fields that are not saved cannot count, as they would never reach the table. A row with only
    // the primary flag set therefore answers false, while one filled saved field, such as a
    // province, is enough for true.
    for (ClsFields* f : ds.NewEnum()) {
        if (!f->SaveToDB || f->IsMain)
            continue;
        const Variant v = f->GetValue(row);
        if (!v.isMissing() && !v.displayText().isEmpty())
            return true;
    }
    return false;
}

} // namespace

// AddressRecordset is a reference to m_rows, a second name for the same recordset and not a copy.
ClsAddress::ClsAddress() : AddressRecordset(m_rows)
{
    QList<Scope> scopes;
    for (const Mode& m : modes())
        scopes.append({m.mode, QLatin1String(m.view), false, m.listId});
    declareRows({.scopes = scopes,
                 .fetchSource = QStringLiteral("EventAddressRecordset_DataSourceInitUser"),
                 .noRowsOutsideScopes = true,
                 .remembersRow = false,
                 .asksBeforeDelete = true});
}

// A second call for the same mode replaces the earlier data source; null removes the entry, after
// which openRows marks no row for that mode.
void ClsAddress::setCallingRecord(qint32 mode, ClsRecordset* dataSource)
{
    if (dataSource)
        callingRecords().insert(mode, dataSource);
    else
        callingRecords().remove(mode);
}

qint16 ClsAddress::openRows()
{
    // A State outside the table skips the definitions but still runs InitDataSource below, then
    // returns 0 without marking or landing.
    const Mode* m = modeOf(State);
    if (m) {
        if (prepare(AddressRecordset, QLatin1String(m->view)))
            return -1;
        // Only modes 2 and 5 treat the flag as data of the row. In the other modes the loop below
        // fills it in for display.
        if (ClsFields* flag = fieldOf(AddressRecordset, QStringLiteral("F_ISPRIMARY")))
            flag->IsData = m->storedFlag;
    }
    AddressRecordset.UserOpenMode = datasource::Enum_UserMode::U_User;
    (void)AddressRecordset.InitDataSource();
    if (!m || AddressRecordset.Rows() == 0)
        return 0;
    // The address the calling record points at is its primary one, in the list only.
    ClsFields* flag = fieldOf(AddressRecordset, QStringLiteral("F_ISPRIMARY"));
    // Marking needs the flag field, the key field, a mode without a stored flag and a registered
    // calling record. If one is absent the rows stay as fetched.
    const ClsFields* key = fieldOf(AddressRecordset, QStringLiteral("F_ADDRID"));
    ClsRecordset* calling = callingRecords().value(State, nullptr);
    if (flag && key && !m->storedFlag && calling) {
        const QString address = valueOf(*calling, QLatin1String(m->callingColumn)).displayText();
        // List rows count from 1, because row 0 stands for the current row in GetValue and
        // SetValue. In mode 3, with F_CNTADDRID holding A7 and rows A3 and A7, row 2 gets the
        // flag. An empty address key marks nothing.
        for (qint32 row = 1; row <= AddressRecordset.Rows(); ++row) {
            if (!address.isEmpty() && key->GetValue(row).displayText() == address)
                (void)flag->SetValue(Variant::fromInteger(1), row);
        }
    }
    // Landing comes after the loop, since in the modes without a stored flag the mark it looks for
    // is set only there.
    landOnPrimary(QStringLiteral("F_ISPRIMARY"), QStringLiteral("F_ADDRID"));
    return 0;
}

void ClsAddress::fetchRows(const QString& condition, const QString& orderBy)
{
    // The caller's condition stays inside its own brackets, so it cannot reach another account.
    QString where = QStringLiteral("F_ACCID=") + quoteText(m_master);
    // With no condition the brackets are left out, as "and ()" is not valid SQL. For account A1
    // and the condition x=1 or y=2 the text becomes F_ACCID='A1' and (x=1 or y=2).
    if (!condition.isEmpty())
        where += QStringLiteral(" and (") + condition + u')';
    (void)fetchDeclared(where, orderBy);
}

// Opens no transaction itself, so the caller must hold one for the two updates to stand or fall
// together. A negative answer from the first update skips the second, and true means failure, the
// reverse of what a reader may expect.
bool ClsAddress::markPrimary(const QString& addressID)
{
    proxy::DataCenter& server = session()->DataCenter();
    return server.Update(kTable, QStringLiteral("F_ISPRIMARY=0"), QString(),
                         QStringLiteral("F_ACCID=") + quoteText(m_master) + QStringLiteral(" and F_ADDRID<>")
                             + quoteText(addressID))
            < 0
        || server.Update(kTable, QStringLiteral("F_ISPRIMARY=1"), QString(), QStringLiteral("F_ADDRID=") + quoteText(addressID))
            < 0;
}

void ClsAddress::mainFieldChange()
{
    client::MdlDataCenter* dc = session();
    // A new or copied row has no stored key yet; m_SaveAccountAddressToDB sets its flag when it
    // inserts the row. Here only a row already in the table is handled, and only in mode 2.
    const Enum_EditStatus status = AddressRecordset.EditStatus();
    if (!dc || State != 2 || status == Enum_EditStatus::E_Copy || status == Enum_EditStatus::E_AddNew
        || AddressRecordset.Rows() == 0)
        return;
    const Variant id = valueOf(AddressRecordset, QStringLiteral("F_ADDRID"));
    if (id.isMissing())
        return;
    // The new flag and the cleared old ones are one change.
    auto change = SaveTransaction::open(AccountsTexts::text(AccountsTexts::Error));
    (void)change->run([&]() -> qint32 {
        // The commit is reached only when both updates of markPrimary went through.
        if (markPrimary(id.displayText()))
            return change->fail(Failed);
        return change->commit();
    });
}

// Writes the current row by its edit status, all inside one transaction. Each case either returns
// early through a failure path or breaks to the single commit at the end.
qint32 ClsAddress::m_SaveAccountAddressToDB(const QString& accountID)
{
    auto save = SaveTransaction::open(QStringLiteral("m_SaveAddressesToDB"));
    if (!save)
        return Failed;
    proxy::DataCenter& server = save->server();
    const QString errorTitle = AccountsTexts::text(AccountsTexts::Error);
    // Used when a row would be saved without any address part. The transaction is rolled back
    // before the message appears, and Failed keeps the edit open so the user can fill in the
    // address.
    auto emptyAddress = [&] {
        save->rollBack();
        save->session().ShowDCenterError(errorTitle,
                                         ErrorInfo{0, errorTitle, AccountsTexts::text(AccountsTexts::AddressAllNull)});
        return qint32(Failed);
    };
    ClsRecordset& ds = AddressRecordset;
    return save->run([&]() -> qint32 {
        ClsFields* flag = fieldOf(ds, QStringLiteral("F_ISPRIMARY"));
        switch (ds.EditStatus()) {
        case Enum_EditStatus::E_AddNew:
        case Enum_EditStatus::E_Copy: {
            const Result<QString> made = server.NewGUID();
            if (!made.ok())
                return save->fail(Failed);
            const QString id = made.value();
            // A missing flag is written as false, and this has to happen before the field and
            // value lists are built from the row.
            if (flag && flag->SaveToDB && flag->GetValue(0).isMissing())
                (void)flag->SetValue(Variant::fromBoolean(false), 0);
            // A row with no fields to write is not tested for emptiness; the refusal applies only
            // when there is something to insert.
            const QString fields = client::GetFieldsList(ds);
            if (!fields.isEmpty() && !hasAnyValue(ds, 0))
                return emptyAddress();
            // Worked out before the insert so that the old flag is cleared first; only mode 2 does
            // this.
            const bool flagged = State == 2 && flag && flag->SaveToDB && isSet(flag->GetValue(0));
            // The store keeps one primary address per account: the old flag goes first.
            if (flagged
                && server.Update(kTable, QStringLiteral("F_ISPRIMARY=0"), QString(),
                                 QStringLiteral("F_ACCID=") + quoteText(accountID))
                    < 0)
                return save->failCall();
            // The key and the account are not taken from the row: they form the fixed first two
            // columns, and the row's own fields follow them.
            if (insertRow(server, kTable, QStringLiteral("F_ADDRID,F_ACCID"), quoteText(id) + u',' + quoteText(accountID),
                          fields, client::GetValuesList(ds), id)
                < 0)
                return save->failCall();
            ClsFields* key = fieldOf(ds, QStringLiteral("F_ADDRID"));
            // A key that cannot be written back would leave an address the list cannot find.
            if (!key || key->SetValue(Variant::fromString(id), 0))
                return save->fail(Failed);
            // Runs after the key is written back, because the new row may be the one chosen and
            // its F_ADDRID is read here. If a row is marked, that one is made primary; if none is,
            // the current row is, so the first address of an account becomes its primary one even
            // when the user left the flag unset.
            if (State == 2) {
                const Result<qint32> main = ds.GetIsMainRow(QStringLiteral("F_ISPRIMARY"));
                const qint32 row = main.ok() && main.value() > 0 ? main.value() : ds.AbsolutePosition();
                if (markPrimary(valueOf(ds, QStringLiteral("F_ADDRID"), row).displayText()))
                    save->session().ShowDCenterError(errorTitle);
            }
            break;
        }
        // The key comes from GetDeleteValue rather than from the current row, and both deleting
        // statuses take the same path.
        case Enum_EditStatus::E_ModifyDelete:
        case Enum_EditStatus::E_Delete:
            if (server.DeleteEx(kTable, QStringLiteral("F_ADDRID=") + quoteText(ds.GetDeleteValue(QStringLiteral("F_ADDRID")).displayText()))
                < 0)
                return save->failCall();
            break;
        case Enum_EditStatus::E_Modify: {
            // As for a new row, the missing flag is set to false before the list of changes is
            // built.
            if (flag && flag->SaveToDB && flag->GetValue(0).isMissing())
                (void)flag->SetValue(Variant::fromBoolean(false), 0);
            const QString set = client::GetSetList(ds);
            if (!set.isEmpty() && !hasAnyValue(ds, 0))
                return emptyAddress();
            if (server.Update(kTable, set, QString(),
                              QStringLiteral("F_ADDRID=") + quoteText(valueOf(ds, QStringLiteral("F_ADDRID")).displayText()))
                < 0)
                return save->failCall();
            break;
        }
        // Other statuses have nothing to write, so the save goes straight to the commit.
        default:
            break;
        }
        return save->commit();
    });
}

void ClsAddress::ButtonEvents(const QString& fieldName, controls::Rect& rect, QWidget* form, ClsRecordset* dataSource)
{
    try {
        // Without a data source from the caller the controller's own rows are used, so the same
        // buttons work for another recordset that has these fields.
        ClsRecordset* ds = dataSource ? dataSource : &AddressRecordset;
        const screens::PopRect at = screens::popRectOf(rect);
        const Variant value = valueOf(*ds, fieldName);
        if (fieldName == QLatin1String("F_ADDRDETAIL")) {
            (void)screens::ShowPopText(form, at, ds, fieldName, value);
            return;
        }
        // Each of these fields picks its text from a lookup table of its own. A further list field
        // needs only another pair here; a field not in the list opens nothing.
        const struct {
            const char* field;
            const char* table;
        } lists[] = {{"F_ADDRPROVINCE", "TUCPROVINCE"}, {"F_ADDRCOUNTRY", "TUCCOUNTRY"}, {"F_ADDRSITE", "TUCSITE"}};
        for (const auto& l : lists) {
            if (fieldName == QLatin1String(l.field)) {
                (void)screens::ShowPopListText(form, at, ds, fieldName, value, QLatin1String(l.table), fieldName);
                return;
            }
        }
    } catch (const std::exception& e) {
        reportException(QStringLiteral("ButtonEvents"), e);
    }
}

} // namespace qv::accounts
