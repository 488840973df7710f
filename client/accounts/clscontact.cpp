// The contact data source's events and those of the host account reach the controller through two
// small listeners. Every key and value placed into SQL text is formed by the quoting helpers.
#include "clscontact.h"

#include "accountstexts.h"

#include "errorreporter.h"
#include "frmshowerr.h"
#include "frmshowinfor.h"
#include "mdldatacenter.h"
#include "mdldatasource.h"
#include "mdlprocessform.h"
#include "pickconditions.h"
#include "proxy/datacenter.h"
#include "sqlliteral.h"
#include "userright/mdlprocessoperation.h"

#include <exception>

namespace qv::accounts {

using records::Saved;
using records::Failed;
using records::Refused;

using datasource::ClsFields;
using datasource::ClsRecordset;
using datasource::Enum_EditRecord;
using datasource::Enum_EditStatus;
using sqlliteral::quoteText;

namespace {

const QString kContactTable = QStringLiteral("TBLCONTACT");
const QString kContactKey = QStringLiteral("F_CNTCTID");

// The information window captioned source with no message: a command that cannot run.
void showEmpty(const QString& source)
{
    qint32 number = 0;
    QString description;
    dialogs::ErrorReporter::instance().ShowErrMessage(source, number, description);
}

} // namespace

class ClsContact::ContactEvents : public datasource::ClsRecordsetListener {
public:
    explicit ContactEvents(ClsContact& owner) : m_owner(owner) {}
    void NewRecordAfter() override { m_owner.newRecordAfter(false); }
    void CopyRecordAfter() override { m_owner.newRecordAfter(true); }
    void UpdateRecordBefore(bool& cancel) override { m_owner.updateRecordBefore(cancel); }
    void DeleteRecordBefore(bool& cancel) override { m_owner.deleteRecordBefore(cancel); }
    void UserUpdateRecord(Enum_EditRecord& answer) override { answer = Enum_EditRecord(m_owner.m_SaveContactToDB()); }

private:
    ClsContact& m_owner;
};

// The host account moved: the contacts of the account now current are fetched.
class ClsContact::HostEvents : public datasource::ClsRecordsetListener {
public:
    explicit HostEvents(ClsContact& owner) : m_owner(owner) {}
    void RecordPointerChange() override { (void)m_owner.MyOpenRecordset(m_owner.State); }

private:
    ClsContact& m_owner;
};

ClsContact::ClsContact(QObject* parent)
    : QObject(parent), m_contactEvents(std::make_unique<ContactEvents>(*this)),
      m_hostEvents(std::make_unique<HostEvents>(*this)), m_teamEvents(std::make_unique<records::LocalListEvents>())
{
    declare({.sources = {{&ContactRecordset, QStringLiteral("ContactRecordset"), {}},
                         {&SalesTeamRecordset, QStringLiteral("SalesTeamRecordset"), QStringLiteral("SalesTeamMembers")}},
             .keyField = kContactKey,
             .scopes = {{1, QStringLiteral("ContactsMyContacts"), true, 301},
                        {2, QStringLiteral("ContactsMyTeamContacts"), true, 302},
                        {3, QStringLiteral("ContactsAllContacts"), true, 303},
                        {4, QStringLiteral("PickContact"), false, 3},
                        {5, QStringLiteral("AccountContacts"), true, 207}},
             .fetchSource = QStringLiteral("EventContactRecordset_DataSourceInitUser"),
             .newRow = {.owner = true, .team = &SalesTeamRecordset},
             .pickerScope = 4,
             .pickerAccount = &popups::PickConditions::instance().PickContactAccountID,
             .masterScopes = {5}});
    ContactRecordset.addListener(m_contactEvents.get());
    SalesTeamRecordset.addListener(m_teamEvents.get());
}

ClsContact::~ClsContact()
{
    MyCloseRecordset();
    ContactRecordset.removeListener(m_contactEvents.get());
    SalesTeamRecordset.removeListener(m_teamEvents.get());
}

void ClsContact::attachHost(ClsRecordset* host)
{
    if (!followHost(m_host, host, m_hostEvents.get()))
        return;
}

bool ClsContact::prepareScope(qint32 scope)
{
    const Scope* s = scopeOf(scope);
    if (!s)
        return false;
    if (prepare(ContactRecordset, s->fields) || prepareSources())
        return true;
    attachHost(scope == 5 ? m_accountHost : nullptr);
    if (s->startingQuery)
        (void)initScreenQuery(ContactRecordset);
    return false;
}

qint16 ClsContact::MyOpenRecordset(std::optional<qint32> scope)
{
    try {
        const qint32 openMode = scope.value_or(0);
        if (openMode == 0) {
            if (State != 0) {
                // A tab showing the current contact: the rows stay, only query mode ends.
                if (ContactRecordset.EditStatus() == Enum_EditStatus::E_Query)
                    (void)ContactRecordset.CancelQuery();
                return 0;
            }
            // Never opened or closed: the own contacts, the scope taken only once its definitions
            // were read.
            if (prepareScope(1))
                return -1;
            State = 1;
        } else if (openMode != State) {
            State = openMode;
            if (prepareScope(openMode))
                return -1;
        }
        (void)ContactRecordset.InitDataSource();
        (void)landOn(ContactRecordset, kContactKey, IDValue);
        return 0;
    } catch (const std::exception&) {
        return -1;
    }
}

void ClsContact::MyCloseRecordset()
{
    closeSources();
    attachHost(nullptr);
}

QString ClsContact::masterKey() const
{
    return hostKeyOf(m_host, QStringLiteral("F_ACCID"));
}

void ClsContact::newRecordAfter(bool copy)
{
    // The declared owner and sales team are set. A new contact of an account's list belongs to that
    // account; a copy keeps its source's.
    if (!copy && State == 5 && m_host) {
        if (ClsFields* f = fieldOf(ContactRecordset, QStringLiteral("F_ACCID")))
            (void)f->SetValue(valueOf(*m_host, QStringLiteral("F_ACCID")), 0);
    }
}

void ClsContact::updateRecordBefore(bool& cancel)
{
    if (refusesChange(ContactRecordset, 3))
        cancel = true;
}

void ClsContact::deleteRecordBefore(bool& cancel)
{
    if (refusesDelete(ContactRecordset))
        cancel = true;
}

qint32 ClsContact::m_SaveContactToDB()
{
    auto save = SaveTransaction::open(QStringLiteral("m_SaveContactToDB"));
    if (!save)
        return Failed;
    // The row that is stored when the commit succeeds: its server stamps are shown at once. A key
    // that cannot be written back is a refusal: the new contact is undone.
    QString stored;
    const RowTable table{.table = kContactTable,
                         .keyField = kContactKey,
                         .withNew =
                             [&](const QString& key) {
                                 const qint32 team = m_SaveNewSalesTeamMembersToDB(SalesTeamRecordset, kContactTable, key);
                                 return team == Saved ? Saved : save->fail(team);
                             },
                         .keyLost = Refused};
    const qint32 answer = save->run([&] { return saveRow(*save, ContactRecordset, table, stored); });
    if (answer == Saved)
        readBackStamps(ContactRecordset, kContactTable, kContactKey, stored);
    return answer;
}

void ClsContact::ShareGrant()
{
    const QList<popups::PickedUser> users =
        pickSharingUsers(ContactRecordset, false, [] { showEmpty(QStringLiteral("ContactShareGrant")); });
    shareRecords(ContactRecordset, kContactTable, kContactKey, users);
}

void ClsContact::OwnerTransfer()
{
    const QList<popups::PickedUser> users =
        pickSharingUsers(ContactRecordset, true, [] { showEmpty(QStringLiteral("ContactOwnerTransfer")); });
    if (!users.isEmpty())
        transferRecords(ContactRecordset, kContactTable, kContactKey, users.first());
}

} // namespace qv::accounts
