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
    void DataSourceInitUser(const QString& c, const QString& o) override { m_owner.fetchRows(c, o); }
    void DataSourceRefreshUser(const QString& c, const QString& o) override { m_owner.fetchRows(c, o); }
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
    ContactRecordset.addListener(m_contactEvents.get());
    SalesTeamRecordset.addListener(m_teamEvents.get());
}

ClsContact::~ClsContact()
{
    MyCloseRecordset();
    ContactRecordset.removeListener(m_contactEvents.get());
    SalesTeamRecordset.removeListener(m_teamEvents.get());
}

const QList<records::RecordController::Scope>& ClsContact::scopes() const
{
    static const QList<Scope> table{
        {1, QStringLiteral("ContactsMyContacts"), true, 301},
        {2, QStringLiteral("ContactsMyTeamContacts"), true, 302},
        {3, QStringLiteral("ContactsAllContacts"), true, 303},
        {4, QStringLiteral("PickContact"), false, 3},
        {5, QStringLiteral("AccountContacts"), true, 207},
    };
    return table;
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
    if (prepare(ContactRecordset, s->fields) || prepare(SalesTeamRecordset, QStringLiteral("SalesTeamMembers")))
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
    (void)ContactRecordset.CloseDataSource();
    (void)SalesTeamRecordset.CloseDataSource();
    closeWork();
    attachHost(nullptr);
    IDValue = Variant::fromString(QString());
    State = 0;
}

void ClsContact::MyExitRecordset()
{
    IDValue = GetValue();
    closeWork();
}

Variant ClsContact::GetValue() const
{
    return currentKey(const_cast<ClsRecordset&>(ContactRecordset), kContactKey);
}

ClsRecordset* ClsContact::dataSource(int index) const
{
    auto* self = const_cast<ClsContact*>(this);
    switch (index) {
    case 0: return &self->ContactRecordset;
    case 1: return &self->SalesTeamRecordset;
    default: return nullptr;
    }
}

ClsRecordset* ClsContact::memberDataSource(const QString& name)
{
    if (name == QLatin1String("ContactRecordset"))
        return &ContactRecordset;
    if (name == QLatin1String("SalesTeamRecordset"))
        return &SalesTeamRecordset;
    return nullptr;
}

void ClsContact::fetchRows(const QString& condition, const QString& orderBy)
{
    try {
        const Scope* s = scopeOf(State);
        if (!s)
            return;
        const QString source = QStringLiteral("EventContactRecordset_DataSourceInitUser");
        QString used = condition;
        QString master;
        if (State == 4) {
            // The account the manager picker asked for, then the picker's empty first list.
            QString& account = popups::PickConditions::instance().PickContactAccountID;
            if (!account.isEmpty() && used.isEmpty())
                used = QStringLiteral("F_ACCID=") + quoteText(account);
            account.clear();
            used = takePickerCondition(used);
        } else if (State == 5) {
            const Variant key = m_host ? valueOf(*m_host, QStringLiteral("F_ACCID")) : Variant();
            if (!m_host || isQueryOrNothing(*m_host) || m_host->Rows() == 0 || key.isMissing()
                || key.displayText().isEmpty()) {
                // No account to list contacts of: no rows, and nothing asked of the server.
                closeWork();
                ContactRecordset.SFRecordset = Recordset();
                return;
            }
            master = key.displayText();
        }
        (void)fetchList(ContactRecordset, s->listId, used, orderBy, master, source);
    } catch (const std::exception&) {
        if (client::MdlDataCenter* dc = session())
            dc->ShowDCenterError(QStringLiteral("EventContactRecordset_DataSourceInitUser"));
    }
}

void ClsContact::newRecordAfter(bool copy)
{
    m_InitNewSalesTeamMembers(SalesTeamRecordset);
    auto set = [this](const char* name, const Variant& value) {
        if (ClsFields* f = fieldOf(ContactRecordset, QLatin1String(name)))
            (void)f->SetValue(value, 0);
    };
    if (client::MdlDataCenter* dc = session()) {
        set("PRIM_ID", Variant::fromLong(dc->UserID));
        set("PRIM_LOGINNAME", Variant::fromString(dc->UserLoginName));
        set("ACL_UID", Variant::fromLong(dc->UserID));
        set("PRIM_TEAMID", dc->UserTeamID);
    }
    // A new contact of an account's list belongs to that account; a copy keeps its source's.
    if (!copy && State == 5 && m_host)
        set("F_ACCID", valueOf(*m_host, QStringLiteral("F_ACCID")));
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
    proxy::DataCenter& server = save->server();
    // The row that is stored when the commit succeeds: its server stamps are shown at once.
    QString stored;
    const qint32 answer = save->run([&]() -> qint32 {
        switch (ContactRecordset.EditStatus()) {
        case Enum_EditStatus::E_AddNew:
        case Enum_EditStatus::E_Copy: {
            const Result<QString> made = server.NewGUID();
            if (!made.ok())
                return save->fail(Failed);
            const QString key = made.value();
            if (insertRow(server, kContactTable, kContactKey, quoteText(key), client::GetFieldsList(ContactRecordset),
                          client::GetValuesList(ContactRecordset), key)
                < 0)
                return save->failCall();
            const qint32 team = m_SaveNewSalesTeamMembersToDB(SalesTeamRecordset, kContactTable, key);
            if (team != Saved)
                return save->fail(team);
            // A key that cannot be written back would leave a saved contact the list cannot find.
            ClsFields* id = fieldOf(ContactRecordset, kContactKey);
            if (!id || id->SetValue(Variant::fromString(key), 0))
                return save->fail(Refused);
            stored = key;
            break;
        }
        case Enum_EditStatus::E_Delete:
        case Enum_EditStatus::E_ModifyDelete: {
            const QString key = ContactRecordset.GetDeleteValue(kContactKey).displayText();
            if (server.DeleteEx(kContactTable, kContactKey + u'=' + quoteText(key)) < 0)
                return save->failCall();
            break;
        }
        case Enum_EditStatus::E_Modify: {
            const QString key = valueOf(ContactRecordset, kContactKey).displayText();
            if (server.Update(kContactTable, client::GetSetList(ContactRecordset), QString(),
                              kContactKey + u'=' + quoteText(key))
                < 0)
                return save->failCall();
            stored = key;
            break;
        }
        default:
            // Added and deleted again before the save, or nothing pending: nothing is written.
            break;
        }
        // A commit the server refuses has saved nothing.
        return save->commit();
    });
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
