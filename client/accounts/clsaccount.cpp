// The account data source's events reach the controller through two small listeners, so that the
// address list's NewRecordAfter is not mistaken for the account's. Every SQL value placed into a
// condition or list is formed by the quoting helpers.
#include "clsaccount.h"

#include "accountinfo.h"

#include "accountstexts.h"

#include "errorreporter.h"
#include "frmshowerr.h"
#include "frmshowinfor.h"
#include "mdldatacenter.h"
#include "mdldatasource.h"
#include "mdlprocessform.h"
#include "mdlprocessformat.h"
#include "poplaunchers.h"
#include "proxy/datacenter.h"
#include "sqlliteral.h"
#include "userright/mdlprocessoperation.h"

#include <exception>

namespace qv::accounts {

using records::Saved;
using records::Failed;

using datasource::ClsFields;
using datasource::ClsRecordset;
using datasource::Enum_EditRecord;
using datasource::Enum_EditStatus;
using sqlliteral::quoteText;

namespace {

// Shared by the save, the reading back of stamps, sharing and the transfer, so that they all
// address the same table.
const QString kAccountTable = QStringLiteral("TBLACCOUNT");

QString textOf(const Variant& v)
{
    return v.displayText();
}

void showError(const QString& title, qint32 number, const QString& description)
{
    QString text = description;
    dialogs::ErrorReporter::instance().ShowErrMessage(title, number, text);
}

} // namespace

// Forwards the account source's events to the controller. It keeps a plain reference to its owner,
// which is sound because the controller owns the listener and detaches it in its destructor. A new
// record and a copied one take the same path.
class ClsAccount::AccountEvents : public datasource::ClsRecordsetListener {
public:
    explicit AccountEvents(ClsAccount& owner) : m_owner(owner) {}
    void NewRecordAfter() override { m_owner.newRecordAfter(); }
    void CopyRecordAfter() override { m_owner.newRecordAfter(); }
    void ModifyBefore(const QString& f, const Variant& v, bool& cancel) override { m_owner.modifyBefore(f, v, cancel); }
    void UpdateRecordBefore(bool& cancel) override { m_owner.updateRecordBefore(cancel); }
    void DeleteRecordBefore(bool& cancel) override { m_owner.deleteRecordBefore(cancel); }
    // The save's number is cast straight to the record source's enum, so the answers of
    // m_SaveAccountToDB must keep matching the values of Enum_EditRecord.
    void UserUpdateRecord(Enum_EditRecord& answer) override { answer = Enum_EditRecord(m_owner.m_SaveAccountToDB()); }

private:
    ClsAccount& m_owner;
};

// Gives an address row its key as soon as the row is made. A copied row needs this as much as a
// new one, because two addresses must not share an F_ADDRID.
class ClsAccount::AddressEvents : public records::LocalListEvents {
public:
    explicit AddressEvents(ClsAccount& owner) : m_owner(owner) {}
    void NewRecordAfter() override { newKey(); }
    void CopyRecordAfter() override { newKey(); }

private:
    void newKey()
    {
        client::MdlDataCenter* dc = session();
        ClsFields* id = fieldOf(m_owner.Addresses, QStringLiteral("F_ADDRID"));
        if (!dc || !id)
            return;
        // If no key can be had here the row is left as it is and no error is shown;
        // m_SaveAddressesToDB asks again for a row whose key is empty.
        const Result<QString> key = dc->DataCenter().NewGUID();
        if (key.ok())
            (void)id->SetValue(Variant::fromString(key.value()), 0);
    }
    ClsAccount& m_owner;
};

ClsAccount::ClsAccount(QObject* parent)
    : QObject(parent), m_accountEvents(std::make_unique<AccountEvents>(*this)),
      m_addressEvents(std::make_unique<AddressEvents>(*this)), m_listEvents(std::make_unique<records::LocalListEvents>())
{
    // The scope numbers are the values that MyOpenRecordset takes and keeps in State, so callers
    // depend on them. The newRow part names the sales team as the list filled for a new account,
    // which is why newRecordAfter leaves that list alone.
    declare({.sources = {{&AccountRecordset, QStringLiteral("AccountRecordset"), {}},
                         {&SalesTeamRecordset, QStringLiteral("SalesTeamRecordset"), QStringLiteral("SalesTeamMembers")},
                         {&Addresses, QStringLiteral("Addresses"), QStringLiteral("AccountAddresses")},
                         {&Industries, QStringLiteral("Industries"), QStringLiteral("AccountIndustries")}},
             .keyField = QStringLiteral("F_ACCID"),
             .scopes = {{1, QStringLiteral("AccountsMyAccounts"), true, 201},
                        {2, QStringLiteral("AccountsMyTeamAccounts"), true, 202},
                        {3, QStringLiteral("AccountsAllAccounts"), true, 203},
                        {4, QStringLiteral("PickAccount"), false, 2}},
             .fetchSource = QStringLiteral("EventAccountRecordset_DataSourceInitUser"),
             .newRow = {.owner = true,
                        .team = &SalesTeamRecordset,
                        .currencyIndex = QStringLiteral("F_ACCCURRIDX"),
                        .currencyCode = QStringLiteral("CURR_CODE")},
             .pickerScope = 4});
    AccountRecordset.addListener(m_accountEvents.get());
    Addresses.addListener(m_addressEvents.get());
    // The sales team and the industries need no handling of their own, so both share one listener
    // of the plain base type.
    SalesTeamRecordset.addListener(m_listEvents.get());
    Industries.addListener(m_listEvents.get());
}

// The sources are closed while the listeners are still attached, and then each listener is
// removed. The recordsets were given raw pointers, so the removal must come before the members
// that own the listeners are destroyed.
ClsAccount::~ClsAccount()
{
    MyCloseRecordset();
    AccountRecordset.removeListener(m_accountEvents.get());
    Addresses.removeListener(m_addressEvents.get());
    SalesTeamRecordset.removeListener(m_listEvents.get());
    Industries.removeListener(m_listEvents.get());
}

// Opens a scope, or refreshes the one that is open, and answers 0 or -1. With State 0 and no scope
// given, scope 1 is opened. With State 2 and no scope, only query mode is left. With State 2 and
// scope 2, the preparation is skipped but the data is loaded again and the record of IDValue is
// looked for.
qint16 ClsAccount::MyOpenRecordset(std::optional<qint32> scope)
{
    try {
        qint32 openMode = scope.value_or(0);
        if (openMode == 0 && State != 0) {
            // The scope stays open: only leave query mode.
            if (AccountRecordset.EditStatus() == Enum_EditStatus::E_Query)
                (void)AccountRecordset.CancelQuery();
            return 0;
        }
        // Reached with 0 only when nothing has been opened yet, so the first scope is the default.
        if (openMode == 0)
            openMode = 1;
        if (openMode != State) {
            State = openMode;
            if (const Scope* s = scopeOf(openMode)) {
                // The account's fields come first, because the starting query is then set up on
                // that same recordset; the dependent lists follow. A true or non-zero answer from
                // any of these steps means failure and ends the opening.
                if (prepare(AccountRecordset, s->fields))
                    return -1;
                if (s->startingQuery && initScreenQuery(AccountRecordset) != 0)
                    return -1;
                if (prepareSources())
                    return -1;
            }
        }
        (void)AccountRecordset.InitDataSource();
        (void)landOn(AccountRecordset, QStringLiteral("F_ACCID"), IDValue);
        // The answers of loading and landing are dropped above, so 0 does not tell the caller that
        // the record of IDValue was found.
        return 0;
    } catch (const std::exception&) {
        // Callers get a number in every case; a standard exception does not leave this method.
        return -1;
    }
}

void ClsAccount::MyCloseRecordset()
{
    closeSources();
}

// Runs for a new account and for a copied one, through AccountEvents. Without it the lists would
// still hold the rows of the account shown before.
void ClsAccount::newRecordAfter()
{
    // The declared owner and sales team are set; a copy takes over neither the addresses nor the industries of its source.
    Addresses.setRows(0);
    Industries.setRows(0);
}

// Checks a typed value before the field takes it; setting cancel refuses the change. The general
// check of the value runs first, then the rule that an account may not be its own senior account.
void ClsAccount::modifyBefore(const QString& fieldName, const Variant& value, bool& cancel)
{
    try {
        Variant checked;
        // The general check receives cancel by reference, so on a false answer the decision is
        // already made and there is nothing to add here.
        if (!takesTyped(AccountRecordset, fieldName, value, checked, cancel))
            return;
        // A missing or empty value passes, so the senior account can be cleared. Otherwise the
        // typed text is compared with the account's own key: on account A0000012, typing A0000012
        // is refused with a message.
        if (fieldName.compare(QLatin1String("F_ACCSENIORID"), Qt::CaseInsensitive) == 0 && !value.isMissing()
            && !value.displayText().isEmpty()
            && value.displayText() == textOf(valueOf(AccountRecordset, QStringLiteral("F_ACCID")))) {
            showInformation(AccountsTexts::text(AccountsTexts::ErrorColon), AccountsTexts::text(AccountsTexts::CantPickSelf));
            cancel = true;
        }
    } catch (const std::exception&) {
        // When the check itself breaks down the change is refused, so that no unchecked value gets
        // into the record.
        showError(AccountsTexts::text(AccountsTexts::Error), 0, QString());
        cancel = true;
    }
}

// Only ever sets cancel to true and does not reset it, so a refusal made earlier stands.
void ClsAccount::updateRecordBefore(bool& cancel)
{
    if (refusesChange(AccountRecordset, 2))
        cancel = true;
}

// Works as updateRecordBefore does: a refusal sets cancel, and consent leaves it untouched.
void ClsAccount::deleteRecordBefore(bool& cancel)
{
    if (refusesDelete(AccountRecordset))
        cancel = true;
}

// An account's other name (F_ACCNAME, which the import requires) is what was typed as its name when
// nothing else was given, so an account made on the sheet or from a picker has both, as an imported one.
void ClsAccount::fillOtherNameFromName()
{
    ClsRecordset& ds = AccountRecordset;
    ClsFields* other = fieldOf(ds, QStringLiteral("F_ACCNAME"));
    const Variant name = valueOf(ds, QStringLiteral("F_ACCSNAME"));
    // A name of blanks counts as not given, while any other text already in F_ACCNAME is kept.
    if (other == nullptr || !other->GetValue(0).displayText().trimmed().isEmpty() || name.isMissing())
        return;
    // The trimmed name is then cut to the field's DefinedSize, counted in bytes and not in
    // characters, so text with multi-byte characters may keep fewer characters than that size. A
    // size of 0 is treated as 1.
    const QString typed = name.displayText().trimmed();
    if (typed.isEmpty())
        return;
    (void)other->SetValue(Variant::fromString(datasource::MdlProcess::GetLeftBytes(typed, std::max<qint32>(1, other->DefinedSize))), 0);
}

// Stores the account's row and, for a new account, its dependent rows in one transaction. The
// order matters: open the transaction, complete the name, write the rows, and read the stamps back
// only after success. Answers Saved, Failed or the code of the step that stopped it.
qint32 ClsAccount::m_SaveAccountToDB()
{
    // A refused change stays on the screen with the server's words, for the user to see and undo.
    auto save = SaveTransaction::open(QStringLiteral("m_SaveAccountToDB"), SaveTransaction::Refusals::Keep);
    // Without a transaction nothing has been changed yet, so the save can simply give up.
    if (!save)
        return Failed;
    proxy::DataCenter& server = save->server();
    // A new account gets its information row (of the system's title set), its sales team, addresses
    // and industries in the same transaction.
    const auto withNew = [&](const QString& key) -> qint32 {
        // Runs before the lists are stored; a failure here ends the save before any of them is
        // written.
        if (const Status info = accountinfo::InsertAccountInfo(server, key, QStringLiteral("m_SaveAccountToDB")); !info.ok())
            return save->failCall();
        // The steps are sales team, addresses, industries. The first answer other than Saved is
        // handed to the transaction and the remaining steps are not run.
        for (qint32 step : {0, 1, 2}) {
            qint32 answer = Saved;
            if (step == 0)
                answer = m_SaveNewSalesTeamMembersToDB(SalesTeamRecordset, kAccountTable, key);
            else if (step == 1)
                answer = m_SaveAddressesToDB(key);
            else
                answer = m_SaveIndustriesToDB(key);
            if (answer != Saved)
                return save->fail(answer);
        }
        return Saved;
    };
    // Must come before saveRow, so that the completed name is written with the rest of the row.
    fillOtherNameFromName();
    // The row that is stored when the commit succeeds: its server stamps are shown at once.
    QString stored;
    const RowTable table{.table = kAccountTable, .keyField = QStringLiteral("F_ACCID"), .withNew = withNew};
    // The lambdas capture locals by reference, among them the transaction and the stored key, so
    // they must not be kept beyond this method.
    const qint32 answer = save->run([&] { return saveRow(*save, AccountRecordset, table, stored); });
    // After a refused or failed save there is no newly stored row whose stamps could be shown.
    if (answer == Saved)
        readBackStamps(AccountRecordset, kAccountTable, QStringLiteral("F_ACCID"), stored);
    return answer;
}

// Inserts every row of the address list, which fits only an account that has just been created; it
// does not update existing addresses. It is called from within the transaction of
// m_SaveAccountToDB, and an answer other than Saved makes that method fail the whole save.
qint32 ClsAccount::m_SaveAddressesToDB(const QString& accountID)
{
    client::MdlDataCenter* dc = session();
    proxy::DataCenter& server = dc->DataCenter();
    const QString source = QStringLiteral("m_SaveAddressesToDB");
    ClsRecordset& list = Addresses;
    ClsFields* idField = fieldOf(list, QStringLiteral("F_ADDRID"));
    // An account without addresses is valid. Leaving here also matters for the end of the method,
    // which needs a row to choose as primary.
    if (list.Rows() == 0 || !idField)
        return Saved;
    // Built once for all rows; the values list of each row must follow the same order of fields.
    const QString fields = client::GetFieldsList(list);
    ClsFields* flag = fieldOf(list, QStringLiteral("F_ISPRIMARY"));
    for (qint32 row = 1; row <= list.Rows(); ++row) {
        // An unmarked row is stored as not primary (the column takes no Null).
        if (flag && flag->GetValue(row).isMissing())
            (void)flag->SetValue(Variant::fromBoolean(false), row);
        // Rows made on the screen normally have their key from AddressEvents; this covers a row
        // that has none.
        QString id = idField->GetValue(row).displayText();
        if (id.isEmpty()) {
            const Result<QString> made = server.NewGUID();
            if (!made.ok())
                return Failed;
            id = made.value();
        }
        // An address with no part filled in (the primary marker is no part of it) is refused.
        bool anyValue = false;
        for (ClsFields* f : list.NewEnum()) {
            if (f->SaveToDB && !f->IsMain && !f->GetValue(row).isMissing() && !f->GetValue(row).displayText().isEmpty())
                anyValue = true;
        }
        if (!fields.isEmpty() && !anyValue) {
            dc->ShowDCenterError(AccountsTexts::text(AccountsTexts::Error),
                                 ErrorInfo{0, AccountsTexts::text(AccountsTexts::Error),
                                           AccountsTexts::text(AccountsTexts::AddressAllNull)});
            return Failed;
        }
        // The address and account keys are put in front of the list's own fields. The key is then
        // written back into the row, because the choice of the primary address below reads it from
        // there.
        if (insertRow(server, QStringLiteral("TBLADDRESS"), QStringLiteral("F_ADDRID,F_ACCID"),
                      quoteText(id) + u',' + quoteText(accountID), fields, client::GetValuesList(list, row), id)
            < 0)
            return failStep(source);
        (void)idField->SetValue(Variant::fromString(id), row);
    }
    // One primary address per account: the others are cleared in the same transaction.
    const QString primary = idField->GetValue(primaryRow(list, QStringLiteral("F_ISPRIMARY"))).displayText();
    // The row that primaryRow picks wins. With keys K1, K2 and K3 and K2 picked, the first update
    // clears K1 and K3 and the second sets K2. The clearing is limited to this account; the
    // setting needs only the address key.
    if (server.Update(QStringLiteral("TBLADDRESS"), QStringLiteral("F_ISPRIMARY=0"), QString(),
                      QStringLiteral("F_ACCID=") + quoteText(accountID) + QStringLiteral(" and F_ADDRID<>")
                          + quoteText(primary))
            < 0
        || server.Update(QStringLiteral("TBLADDRESS"), QStringLiteral("F_ISPRIMARY=1"), QString(),
                         QStringLiteral("F_ADDRID=") + quoteText(primary))
            < 0)
        return failStep(source);
    return Saved;
}

// Stores the industries of a new account in the same manner as its addresses. These rows get no
// generated key: a row is found again by its account together with its F_INDIDX.
qint32 ClsAccount::m_SaveIndustriesToDB(const QString& accountID)
{
    client::MdlDataCenter* dc = session();
    proxy::DataCenter& server = dc->DataCenter();
    const QString source = QStringLiteral("m_SaveIndustriesToDB");
    ClsRecordset& list = Industries;
    // No industries is a valid state, and the choice of the primary one below needs at least one
    // row.
    if (list.Rows() == 0)
        return Saved;
    const QString fields = client::GetFieldsList(list);
    ClsFields* flag = fieldOf(list, QStringLiteral("F_ISPRIMARY"));
    for (qint32 row = 1; row <= list.Rows(); ++row) {
        // Must be done before the row's values list is formed, otherwise the missing marker would
        // be what is sent.
        if (flag && flag->GetValue(row).isMissing())
            (void)flag->SetValue(Variant::fromBoolean(false), row);
        if (insertRow(server, QStringLiteral("TBLACCIND"), QStringLiteral("F_ACCID"), quoteText(accountID), fields,
                      client::GetValuesList(list, row), QString())
            < 0)
            return failStep(source);
    }
    const Variant primary = valueOf(list, QStringLiteral("F_INDIDX"), primaryRow(list, QStringLiteral("F_ISPRIMARY")));
    // The index is formed as a numeric literal, unlike the account key, which is quoted as text.
    const QString index = sqlliteral::sqlLiteral(primary, datasource::Enum_FieldType::F_Numeral, QString());
    const QString account = QStringLiteral("F_ACCID=") + quoteText(accountID);
    // With index 7 picked, the first update clears the account's rows where F_INDIDX<>7 and the
    // second marks the one where it is 7. Both need the account condition, because other accounts
    // can have the same industry.
    if (server.Update(QStringLiteral("TBLACCIND"), QStringLiteral("F_ISPRIMARY=0"), QString(),
                      account + QStringLiteral(" and F_INDIDX<>") + index)
            < 0
        || server.Update(QStringLiteral("TBLACCIND"), QStringLiteral("F_ISPRIMARY=1"), QString(),
                         QStringLiteral("F_INDIDX=") + index + QStringLiteral(" and ") + account)
            < 0)
        return failStep(source);
    return Saved;
}

// The users picked are passed on as they are, an empty list included. The callback shows the data
// centre's error under this method's own name, so that the message tells which action failed.
void ClsAccount::ShareGrant()
{
    const QList<popups::PickedUser> users = pickSharingUsers(AccountRecordset, false, [] {
        if (client::MdlDataCenter* dc = session())
            dc->ShowDCenterError(QStringLiteral("AccountShareGrant"));
    });
    shareRecords(AccountRecordset, kAccountTable, QStringLiteral("F_ACCID"), users);
}

void ClsAccount::OwnerTransfer()
{
    const QList<popups::PickedUser> users = pickSharingUsers(AccountRecordset, true, [] {
        if (client::MdlDataCenter* dc = session())
            dc->ShowDCenterError(QStringLiteral("AccountOwnerTransfer"));
    });
    // A record goes to one new owner, so only the first user picked is used. The test for an empty
    // list is required, since first() may not be called on one; with nobody picked, nothing is
    // transferred.
    if (!users.isEmpty())
        transferRecords(AccountRecordset, kAccountTable, QStringLiteral("F_ACCID"), users.first());
}

} // namespace qv::accounts
