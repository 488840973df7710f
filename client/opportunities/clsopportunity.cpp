// The opportunity data source's events reach the controller through a small listener, the host
// account list's through the records base's ScopeHosts. Every SQL value placed into a condition or list is formed by the
// quoting helpers of common/sqlliteral.
#include "clsopportunity.h"

#include "clsfields.h"
#include "datahelpers.h"
#include "errorreporter.h"
#include "frmshowerr.h"
#include "frmshowinfor.h"
#include "mdldatacenter.h"
#include "mdldatasource.h"
#include "pickconditions.h"
#include "proxy/datacenter.h"
#include "sqlliteral.h"

#include <exception>

namespace qv::opportunities {

using datasource::ClsFields;
using datasource::ClsRecordset;
using datasource::Enum_EditRecord;
using datasource::Enum_EditStatus;
using datasource::Enum_FieldType;
using records::Failed;
using records::Saved;
using sqlliteral::quoteText;

namespace {

const QString kOpportunityTable = QStringLiteral("TBLOPPORTUNITY");
const QString kKey = QStringLiteral("F_OPPID");
const QString kInitSource = QStringLiteral("EventOpportunityRecordset_DataSourceInitUser");

// A field that the open scope's definitions do not contain is skipped without a message, so
// callers may name columns that only some lists have. Whether the value was accepted is not
// reported either; a caller that must know calls SetValue itself, as the save does for the new
// key.
void setField(ClsRecordset& ds, const QString& name, const Variant& value, qint32 row = 0)
{
    if (ClsFields* f = records::RecordController::fieldOf(ds, name))
        (void)f->SetValue(value, row);
}

// Changes only what a later new row starts with; no row already in the list is written. A missing
// field is skipped as in setField.
void setDefault(ClsRecordset& ds, const QString& name, const Variant& value)
{
    if (ClsFields* f = records::RecordController::fieldOf(ds, name))
        f->DefaultValue = value;
}

// Decides between "has a value" and "left empty". An empty string counts as empty, but the number
// 0 counts as a value, so a FORE_SIGNAL of 0 is a real "off" and not an unanswered field.
bool present(const Variant& v)
{
    return !v.isMissing() && !(v.isString() && v.stringRef().isEmpty());
}

// The sign of a currency by its index, for a host list without the sign (an account list holds only
// the account's currency index and code): Null when there is no index or no such currency.
Variant currencySignOf(client::MdlDataCenter* dc, const Variant& index)
{
    if (!dc || !present(index))
        return Variant::null();
    // The index goes into the statement as a converted number, not as the host's text, so
    // something that is no number ends here with Null and never reaches the SQL.
    const Result<qint32> n = index.toLong();
    if (!n.ok())
        return Variant::null();
    Recordset rs;
    // The sign stays Null unless the query answers 0, the recordset is open, it has a row and the
    // move to that row succeeds. The tests run in this order, so rs is read only after the earlier
    // ones have passed.
    Variant sign = Variant::null();
    if (dc->DCenterOpenRecordsetByString(rs, QStringLiteral("select F_CURRSIGN from TURCURRENCY where F_CURRIDX=")
                                                 + QString::number(n.value()))
            == 0
        && rs.isOpen() && rs.recordCount() > 0 && rs.moveFirst().ok())
        sign = rs.value(QStringLiteral("F_CURRSIGN"));
    rs.close();
    return sign;
}

// The operation ends under its title with number 0 and no text, which shows nothing: the save's
// own messages are the ones the user sees.
void endQuietly(const QString& title)
{
    qint32 number = 0;
    QString description;
    dialogs::ErrorReporter::instance().ShowErrMessage(title, number, description);
}

} // namespace

// Passes the data source's events on to the controller's private methods, which the friend
// declaration in the header allows. A new and a copied record share one handler and differ only in
// its flag. The object keeps just a reference, so it must not outlive the controller.
class ClsOpportunity::Events : public datasource::ClsRecordsetListener {
public:
    explicit Events(ClsOpportunity& owner) : m_owner(owner) {}
    void NewRecordAfter() override { m_owner.newRecordAfter(false); }
    void CopyRecordAfter() override { m_owner.newRecordAfter(true); }
    void ValueChange(qint32, qint32 col) override { m_owner.valueChange(col); }
    void UpdateRecordBefore(bool& cancel) override { m_owner.updateRecordBefore(cancel); }
    void DeleteRecordBefore(bool& cancel) override { m_owner.deleteRecordBefore(cancel); }
    // The save's number becomes the data source's answer by a plain cast, so the values 0, 1 and 2
    // of m_SaveOpportunityToDB must keep matching Enum_EditRecord.
    void UserUpdateRecord(Enum_EditRecord& answer) override { answer = Enum_EditRecord(m_owner.m_SaveOpportunityToDB()); }

private:
    ClsOpportunity& m_owner;
};

// The two lambdas read State when they are called, not when they are made, so a move of the
// account list is handled for the scope open at that moment.
ClsOpportunity::ClsOpportunity(QObject* parent)
    : QObject(parent), m_events(std::make_unique<Events>(*this)), m_teamEvents(std::make_unique<records::LocalListEvents>()),
      // The account moving reads the opportunities of the account now current; a record added to
      // the account's list belongs to that account.
      m_hosts(records::ScopeHosts::salesHosts({5}),
              [this] { return State; }, [this] { (void)MyOpenRecordset(State); })
{
    // The scope numbers here are the ones that State, prepareScope, setAccountHost and the save
    // compare with; changing one means changing it in all of them. The picker's account is given
    // by address, so the value it holds at the time of use counts, not the one at start-up.
    declare({.sources = {{&OpportunityRecordset, QStringLiteral("OpportunityRecordset"), {}},
                         {&SalesTeamRecordset, QStringLiteral("SalesTeamRecordset"),
                          QStringLiteral("OpportunitySalesTeamMembers")}},
             .keyField = kKey,
             .scopes = {{1, QStringLiteral("OpportunitiesMyOpportunities"), true, 101},
                        {2, QStringLiteral("OpportunitiesMyTeamOpportunities"), true, 102},
                        {3, QStringLiteral("OpportunitiesAllOpportunities"), true, 103},
                        {4, QStringLiteral("PickOpportunity"), false, 1},
                        {5, QStringLiteral("AccountOpportunities"), true, 209}},
             .fetchSource = kInitSource,
             .newRow = {.owner = true},
             .pickerScope = 4,
             .pickerAccount = &popups::PickConditions::instance().PickOpportunityAccountID,
             .masterScopes = {5},
             .serverClock = true});
    // The recordsets get raw pointers while the unique_ptr members keep the ownership, which is
    // why the destructor has to take the listeners off again.
    OpportunityRecordset.addListener(m_events.get());
    SalesTeamRecordset.addListener(m_teamEvents.get());
}

ClsOpportunity::~ClsOpportunity()
{
    // The sources are closed while the listeners are still attached, then the listeners are
    // removed. Members are destroyed in reverse order of declaration, so m_events and m_teamEvents
    // go before the two recordsets; without the removal the recordsets would for a moment hold
    // pointers to freed objects.
    MyCloseRecordset();
    OpportunityRecordset.removeListener(m_events.get());
    SalesTeamRecordset.removeListener(m_teamEvents.get());
}

const QStringList& ClsOpportunity::forecastFields()
{
    // FORE_TIME and FORE_CURR_SIGN are not in the list, so prepareScope leaves their Edit flag as
    // the definitions set it.
    static const QStringList fields{QStringLiteral("FORE_REVENUE"),   QStringLiteral("FORE_PROBABILITY"),
                                    QStringLiteral("FORE_VALUE"),     QStringLiteral("FORE_SIGNAL"),
                                    QStringLiteral("FORE_CURR_CODE"), QStringLiteral("FORE_CURR_EXRATE"),
                                    QStringLiteral("FORE_CURR_IDX")};
    return fields;
}

void ClsOpportunity::setAccountHost(ClsRecordset* accounts)
{
    // The host is bound to scope 5 only; with another scope open, the defaults for new rows come
    // from the signed-in user's currency.
    m_hosts.follow(5, accounts);
}

// Answers true on failure, the reverse of what the name suggests; MyOpenRecordset turns true into
// -1 and keeps the old State.
bool ClsOpportunity::prepareScope(qint32 scope)
{
    const Scope* s = scopeOf(scope);
    if (!s)
        return false;
    if (prepare(OpportunityRecordset, s->fields))
        return true;
    // The team, all and account lists show the user's forecast without letting it be changed there.
    if (scope == 2 || scope == 3 || scope == 5) {
        // Has to follow prepare, which provides the fields whose Edit flag is cleared here. Scopes
        // 1 and 4 do not pass through the loop and keep the flags of their definitions.
        for (const QString& name : forecastFields()) {
            if (ClsFields* f = fieldOf(OpportunityRecordset, name))
                f->Edit = false;
        }
    }
    if (prepareSources())
        return true;
    // The result is dropped on purpose of flow: a starting query that cannot be set up does not
    // stop the scope from opening.
    if (s->startingQuery)
        (void)initScreenQuery(OpportunityRecordset);
    return false;
}

// The scope asked for and the one already open decide how much is done. No scope with State 3 only
// leaves query mode and fetches nothing; no scope with State 0 opens scope 1; scope 3 with State 3
// skips the definitions but still renews defaults and rows; scope 5 with State 3 does everything.
qint16 ClsOpportunity::MyOpenRecordset(std::optional<qint32> scope)
{
    try {
        qint32 openMode = scope.value_or(0);
        if (openMode == 0 && State != 0) {
            // A tab opening the controller as it is: only query mode ends.
            if (OpportunityRecordset.EditStatus() == Enum_EditStatus::E_Query)
                (void)OpportunityRecordset.CancelQuery();
            return 0;
        }
        if (openMode == 0)
            openMode = 1;
        if (openMode != State) {
            // The scope counts as open only once its definitions were read, so that a later
            // opening of the same scope reads them again.
            if (prepareScope(openMode))
                return -1;
            State = openMode;
        }
        // Done on each opening that gets this far, not only when the scope changes: a move of the
        // account list comes back here with the same scope, and the new account may have another
        // currency.
        setNewRecordDefaults();
        (void)OpportunityRecordset.InitDataSource();
        (void)landOn(OpportunityRecordset, kKey, IDValue);
        return 0;
    } catch (const std::exception&) {
        // Callers get -1 instead of an exception. When it was thrown after State was set, the new
        // scope still counts as open, and the next call for it goes straight to the defaults and
        // the fetch.
        return -1;
    }
}

void ClsOpportunity::setNewRecordDefaults()
{
    ClsRecordset& ds = OpportunityRecordset;
    ClsRecordset* host = m_hosts.host(State);
    // A host that is empty or in query mode has no account to take a currency from, so the
    // signed-in user's own currency is used instead.
    const bool hostRow = host && host->Rows() >= 1 && !isQueryOrNothing(*host);
    if (hostRow) {
        const Variant index = valueOf(*host, QStringLiteral("F_ACCCURRIDX"));
        const Variant code = valueOf(*host, QStringLiteral("CURR_CODE"));
        setDefault(ds, QStringLiteral("FORE_CURR_IDX"), index);
        // The test is whether the host has the column, not whether it holds a value: an empty
        // CURR_SIGN is taken as it is, and the database is asked only when the column is missing.
        const Variant sign = records::RecordController::fieldOf(*host, QStringLiteral("CURR_SIGN"))
            ? valueOf(*host, QStringLiteral("CURR_SIGN"))
            : currencySignOf(session(), index);
        setDefault(ds, QStringLiteral("FORE_CURR_SIGN"), sign);
        setDefault(ds, QStringLiteral("FORE_CURR_CODE"), code);
        // The opportunity and the user's forecast start in the same currency; the two index and
        // code pairs must be set together.
        setDefault(ds, QStringLiteral("F_OPPCURRIDX"), index);
        setDefault(ds, QStringLiteral("CURR_CODE"), code);
    } else if (client::MdlDataCenter* dc = session()) {
        const Variant index = Variant::fromLong(dc->SelfCurrencyIndex);
        const Variant code = Variant::fromString(dc->SelfCurrencyCode);
        setDefault(ds, QStringLiteral("FORE_CURR_IDX"), index);
        setDefault(ds, QStringLiteral("FORE_CURR_SIGN"), Variant::fromString(dc->SelfCurrencySign));
        setDefault(ds, QStringLiteral("FORE_CURR_CODE"), code);
        setDefault(ds, QStringLiteral("F_OPPCURRIDX"), index);
        setDefault(ds, QStringLiteral("CURR_CODE"), code);
    }
    // Both start as Null and are set even without a session, so that a method from an earlier
    // opening does not linger as the default.
    Variant method = Variant::null();
    Variant name = Variant::null();
    if (client::MdlDataCenter* dc = session())
        (void)client::GetPrimarySalesMethod(*dc, method, name);
    setDefault(ds, QStringLiteral("F_SMETHODIDX"), method);
    setDefault(ds, QStringLiteral("SMETHOD_NAME"), name);
}

void ClsOpportunity::MyCloseRecordset()
{
    closeSources();
}

QString ClsOpportunity::masterKey() const
{
    return m_hosts.masterKey(State);
}

void ClsOpportunity::fetchRows(const QString& condition, const QString& orderBy)
{
    // The host's values become defaults only when fetchDeclared answers true; they are not written
    // into the rows just read.
    if (fetchDeclared(condition, orderBy))
        m_hosts.copyInto(OpportunityRecordset, State, records::ScopeHosts::Into::Defaults);
}

void ClsOpportunity::ResetSalesTeamToUser(ClsRecordset& team)
{
    // Going through 0 rows drops the members left from an earlier new record, so the single row
    // that follows starts afresh. Without a session that row stays unfilled.
    team.setRows(0);
    team.setRows(1);
    client::MdlDataCenter* dc = session();
    if (!dc)
        return;
    const QList<std::pair<const char*, Variant>> member{
        {"F_UID", Variant::fromLong(dc->UserID)},
        {"USER_LOGINNAME", Variant::fromString(dc->UserLoginName)},
        {"USER_SURNAME", dc->UserSurname},
        {"USER_GIVENNAME", dc->UserGivenName},
        {"USER_PREFIX", dc->UserPrefix},
        {"USER_JOBTITLE", dc->UserJobTitle},
        {"USER_DUTY", dc->UserDuty},
        {"USERTEAM_NAME", dc->UserTeamName},
        {"USERTEAM_ID", dc->UserTeamID},
        {"F_TEAMID", dc->UserTeamID},
        {"USER_EMAIL", dc->UserEmail},
        {"USER_OFFICEFAX", dc->UserOfficeFax},
        {"ACL_ISPRIMARY", Variant::fromLong(1)},
    };
    // Written to row 1 by number, the only row there is, so the result does not depend on which
    // team row is current. Columns the team list lacks are skipped by setField.
    for (const auto& [name, value] : member)
        setField(team, QLatin1String(name), value, 1);
}

void ClsOpportunity::CopyForecastToUserMember(ClsRecordset& team)
{
    client::MdlDataCenter* dc = session();
    const ClsFields* uid = fieldOf(team, QStringLiteral("F_UID"));
    if (!dc || !uid)
        return;
    // Rows count from 1. A row whose F_UID is not a number is passed over, and the search ends at
    // the first row of the signed-in user, so a second one would stay unchanged.
    for (qint32 row = 1; row <= team.Rows(); ++row) {
        const Result<qint32> member = uid->GetValue(row).toLong();
        if (!member.ok() || member.value() != dc->UserID)
            continue;
        const std::pair<const char*, const char*> copied[] = {{"F_OFCPRBBLT", "FORE_PROBABILITY"},
                                                             {"F_OFCREVENUE", "FORE_REVENUE"},
                                                             {"CURR_SIGN", "FORE_CURR_SIGN"},
                                                             {"FORE_VALUE", "FORE_VALUE"},
                                                             {"F_OFCTIME", "FORE_TIME"}};
        for (const auto& [target, source] : copied)
            setField(team, QLatin1String(target), valueOf(OpportunityRecordset, QLatin1String(source)), row);
        return;
    }
}

void ClsOpportunity::newRecordAfter(bool copy)
{
    // The declared owner is set; the sales team has the forecast columns of its own.
    ResetSalesTeamToUser(SalesTeamRecordset);
    ClsRecordset& ds = OpportunityRecordset;
    // A copied forecast is in the opportunity's own currency.
    if (copy) {
        // For example, a source with the forecast in currency 7 and the opportunity in currency 3
        // gives a copy whose forecast is in 3.
        setField(ds, QStringLiteral("FORE_CURR_IDX"), valueOf(ds, QStringLiteral("F_OPPCURRIDX")));
        setField(ds, QStringLiteral("FORE_CURR_CODE"), valueOf(ds, QStringLiteral("CURR_CODE")));
    }
}

void ClsOpportunity::valueChange(qint32 col)
{
    ClsRecordset& ds = OpportunityRecordset;
    // In query mode the fields hold search conditions, so a stage may be searched for without a
    // method and nothing is cleared.
    if (ds.EditStatus() == Enum_EditStatus::E_Query)
        return;
    const ClsFields* changed = ds.fieldAt(col);
    if (!changed)
        return;
    // A stage belongs to the method chosen: another method, or a stage without one, clears it.
    const bool method = changed->Name.compare(QLatin1String("F_SMETHODIDX"), Qt::CaseInsensitive) == 0;
    const bool stage = changed->Name.compare(QLatin1String("SSTAGE_NAME"), Qt::CaseInsensitive) == 0;
    // Changing F_SMETHODIDX from 2 to 3 clears the stage's index and name together; typing a stage
    // while the method is 2 keeps it; typing one while the method is empty clears it at once.
    // Index and name must go together, or the row would show one stage and store another.
    if (method || (stage && !present(valueOf(ds, QStringLiteral("F_SMETHODIDX"))))) {
        setField(ds, QStringLiteral("F_SSTAGEIDX"), Variant::null());
        setField(ds, QStringLiteral("SSTAGE_NAME"), Variant::null());
    }
}

void ClsOpportunity::updateRecordBefore(bool& cancel)
{
    // The flag is only ever raised here, never lowered, so a cancel already set when the event
    // arrives stands.
    if (refusesChange(OpportunityRecordset, 1))
        cancel = true;
}

void ClsOpportunity::deleteRecordBefore(bool& cancel)
{
    if (refusesDelete(OpportunityRecordset))
        cancel = true;
}

// Works on the recordset it is given and needs no controller, so another list with the same FORE_
// columns can use it. FORE_VALUE is shown in the lists but is not part of what is written.
QString ClsOpportunity::forecastSetList(ClsRecordset& ds, EmptySignal emptySignal)
{
    const auto number = [&ds](const char* field) {
        return sqlliteral::sqlLiteral(valueOf(ds, QLatin1String(field)), Enum_FieldType::F_Numeral, QString());
    };
    const Variant signal = valueOf(ds, QStringLiteral("FORE_SIGNAL"));
    // A filled signal decides by itself, whatever emptySignal says: 0 writes F_OFCSIGNAL=0 even
    // with On. Only an empty one falls back, to 0 with Off and to 1 with On.
    const bool on = present(signal) ? isSet(signal) : emptySignal == EmptySignal::On;
    return QStringLiteral("F_OFCSIGNAL=") + (on ? u'1' : u'0')
        + QStringLiteral(",F_OFCTIME=")
        + sqlliteral::sqlLiteral(valueOf(ds, QStringLiteral("FORE_TIME")), Enum_FieldType::F_Date,
                                 QStringLiteral("mm/dd/yyyy hh:nn:ss"))
        + QStringLiteral(",F_OFCCURRIDX=") + number("FORE_CURR_IDX") + QStringLiteral(",F_OFCREVENUE=")
        + number("FORE_REVENUE") + QStringLiteral(",F_OFCEXRATE=") + number("FORE_CURR_EXRATE")
        + QStringLiteral(",F_OFCPRBBLT=") + number("FORE_PROBABILITY");
}

qint32 ClsOpportunity::m_SaveOpportunityToDB()
{
    auto save = SaveTransaction::open(QStringLiteral("m_SaveOpportunityToDB"));
    if (!save)
        return Failed;
    proxy::DataCenter& server = save->server();
    ClsRecordset& ds = OpportunityRecordset;
    const qint32 me = save->session().UserID;
    // Touches the signed-in user's forecast row alone; other users' forecasts of the same
    // opportunity stay as they are. It is an update for a new opportunity too, so it has to run
    // after the insert. Only a negative answer counts as failure.
    const auto updateForecast = [&](const QString& key) {
        return server.Update(QStringLiteral("TBLOPPFORECAST"), forecastSetList(ds), QString(),
                             QStringLiteral("F_OPPID=") + quoteText(key) + QStringLiteral(" and F_UID=")
                                 + QString::number(me));
    };
    // Stays empty after a deletion, where no row is left whose stamps could be read back.
    QString stored;
    const qint32 answer = save->run([&]() -> qint32 {
        switch (ds.EditStatus()) {
        case Enum_EditStatus::E_AddNew:
        case Enum_EditStatus::E_Copy: {
            // The key is fetched before anything is written because the opportunity, the forecast
            // and the sales team must all carry the same one.
            const Result<QString> made = server.NewGUID();
            if (!made.ok())
                return save->fail(Failed);
            const QString key = made.value();
            if (insertRow(server, kOpportunityTable, kKey, quoteText(key), client::GetFieldsList(ds),
                          client::GetValuesList(ds), key)
                < 0)
                return save->failCall();
            if (updateForecast(key) < 0)
                return save->failCall();
            // The team's own code is passed on unchanged, so a refusal by the server (2) is not
            // turned into a plain failure (1), which would leave the edit open.
            if (const qint32 team = m_SaveNewSalesTeamMembersToDB(SalesTeamRecordset, kOpportunityTable, key);
                team != Saved)
                return save->fail(team);
            // A key that cannot be written back would leave a saved opportunity the list cannot
            // find: nothing is kept, and the edit stays for another try.
            ClsFields* id = fieldOf(ds, kKey);
            // SetValue answers true when it fails. The check comes before the commit, while the
            // inserted rows can still be given up.
            if (!id || id->SetValue(Variant::fromString(key), 0))
                return save->fail(Failed);
            stored = key;
            break;
        }
        case Enum_EditStatus::E_Delete:
        case Enum_EditStatus::E_ModifyDelete: {
            // The key comes from the values kept for the deletion, not from valueOf as in the
            // modify branch. The second delete runs only if the first did not fail, and both use
            // the same condition.
            const QString condition = QStringLiteral("F_OPPID=") + quoteText(ds.GetDeleteValue(kKey).displayText());
            if (server.DeleteEx(kOpportunityTable, condition) < 0
                || server.Delete(QStringLiteral("TBLOPPVSPRD"), condition) < 0)
                return save->failCall();
            break;
        }
        case Enum_EditStatus::E_Modify: {
            const QString key = valueOf(ds, kKey).displayText();
            if (server.Update(kOpportunityTable, client::GetSetList(ds), QString(),
                              QStringLiteral("F_OPPID=") + quoteText(key))
                < 0)
                return save->failCall();
            // The team and all lists show the forecast read-only: it stays as stored.
            if (State != 2 && State != 3 && updateForecast(key) < 0)
                return save->failCall();
            stored = key;
            break;
        }
        // Any other edit status writes nothing and still goes on to the commit, whose answer is
        // returned.
        default:
            break;
        }
        return save->commit();
    });
    // Waits for the finished transaction, so that the stamps shown are those of a row that was
    // really stored.
    if (answer == Saved)
        readBackStamps(ds, kOpportunityTable, kKey, stored);
    return answer;
}

void ClsOpportunity::ShareGrant()
{
    const QList<popups::PickedUser> users = pickSharingUsers(
        OpportunityRecordset, false, [] { endQuietly(QStringLiteral("OpportunityShareGrant")); });
    // The picked users are handed over even when there are none, whereas OwnerTransfer needs a
    // first entry and has to test for it.
    shareRecords(OpportunityRecordset, kOpportunityTable, kKey, users);
}

void ClsOpportunity::OwnerTransfer()
{
    // The true asks for the hand-over's way of picking, and only the first user is used. An empty
    // list means that nobody was picked or the pending edit could not be saved; first() must not
    // be called on it.
    const QList<popups::PickedUser> users = pickSharingUsers(
        OpportunityRecordset, true, [] { endQuietly(QStringLiteral("OpportunityOwnerTransfer")); });
    // A refused hand-over has been shown; the list stays as it was unless something moved.
    if (!users.isEmpty())
        transferRecords(OpportunityRecordset, kOpportunityTable, kKey, users.first(), Refetch::AfterAMove);
}

} // namespace qv::opportunities
