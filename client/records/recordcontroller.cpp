// The save answer is decided here once for every controller of this part, so the address, sales
// team and account saves cannot drift apart.
#include "recordcontroller.h"

#include "fieldevents.h"
#include "poplaunchers.h"

#include "recordwrite.h"

#include "recordstexts.h"

#include "errorreporter.h"
#include "frmshowerr.h"
#include "frmshowinfor.h"
#include "mdldatacenter.h"
#include "mdldatasource.h"
#include "mdlprocessform.h"
#include "pickconditions.h"
#include "popupservices.h"
#include "proxy/datacenter.h"
#include "screenports.h"
#include "sqlliteral.h"
#include "userright/mdlprocessoperation.h"

#include "language.h"
#include "messageboxport.h"

#include <QStringList>

#include <exception>
#include <utility>

namespace qv::records {

using datasource::ClsFields;
using datasource::ClsRecordset;
using datasource::Enum_EditRecord;
using datasource::Enum_EditStatus;

namespace {
// The one set of services that all controllers share. As a static inside the function it is built
// at first use, so it does not depend on the order in which files are initialised.
RecordServices& services()
{
    static RecordServices s;
    return s;
}
} // namespace

// Replaces the whole set by a copy. session() reads it at each call, so controllers that already
// exist use the new services from their next step on.
void setRecordServices(const RecordServices& s)
{
    services() = s;
}

const RecordServices& recordServices()
{
    return services();
}

// The main source's events the declaration answers: its fetch (after the currency defaults), the
// defaults of a new or copied row, its clock and the question before a deletion.
class RecordController::SourceEvents : public datasource::ClsRecordsetListener {
public:
    explicit SourceEvents(RecordController& owner) : m_owner(owner) {}
    void DataSourceInitUser(const QString& c, const QString& o) override { fetch(c, o); }
    // A refresh reads the rows again in their order: the record current before it (a new one just
    // saved by it, too) stays current wherever the order puts it.
    void DataSourceRefreshUser(const QString& c, const QString& o) override
    {
        // First half of keeping the current row over a refresh: the key has to be taken before
        // fetch replaces the rows. DataSourceRefresh uses it once the new rows are there.
        m_refreshedKey = m_source && !m_owner.m_declared.keyField.isEmpty()
            ? currentKey(*m_source, m_owner.m_declared.keyField)
            : Variant();
        fetch(c, o);
    }
    void DataSourceRefresh() override
    {
        // Taking the key also empties it, so one remembered key serves one refresh. An empty key
        // or a list without rows leaves the position to the source.
        const Variant key = std::exchange(m_refreshedKey, Variant());
        if (m_source && !key.isMissing() && !key.displayText().isEmpty() && m_source->Rows() > 0)
            (void)landOn(*m_source, m_owner.m_declared.keyField, key);
    }
    void NewRecordAfter() override { m_owner.newRowDefaults(); }
    void CopyRecordAfter() override { m_owner.newRowDefaults(); }
    // Without serverClock the time passed in stays as the source set it.
    void SystemTime(double& sysTime) override
    {
        if (m_owner.m_declared.serverClock)
            serverTime(sysTime);
    }
    // The question is skipped when the deletion has already been cancelled, so the user is not
    // asked about something that will not happen.
    void DeleteRecordBefore(bool& cancel) override
    {
        if (m_owner.m_declared.asksBeforeDelete && !cancel && !confirmDelete())
            cancel = true;
    }
    // Clearing the pointer is what keeps the controller's destructor from calling removeListener
    // on a source that no longer exists.
    void dataSourceDestroyed(ClsRecordset* source) override
    {
        if (source == m_source)
            m_source = nullptr;
    }
    ClsRecordset* m_source = nullptr;

private:
    Variant m_refreshedKey;
    // Shared by the first fetch and the refresh. The currency defaults are set again each time,
    // before the rows are read, so they follow the session's current values.
    void fetch(const QString& condition, const QString& orderBy)
    {
        m_owner.currencyDefaults();
        m_owner.fetchRows(condition, orderBy);
    }
    RecordController& m_owner;
};

RecordController::RecordController() = default;

RecordController::~RecordController()
{
    // A source the controller still owns is told first; one already gone has told the listener.
    if (m_sourceEvents && m_sourceEvents->m_source)
        m_sourceEvents->m_source->removeListener(m_sourceEvents.get());
}

// The declaration is stored first because the listener reads m_declared through its owner at each
// event. Only the first source gets the listener; without one the controller has no events to
// answer, and mainSource must not be relied on.
void RecordController::declare(Declaration declaration)
{
    m_declared = std::move(declaration);
    if (m_declared.sources.isEmpty() || !m_declared.sources.first().recordset)
        return;
    m_sourceEvents = std::make_unique<SourceEvents>(*this);
    m_sourceEvents->m_source = m_declared.sources.first().recordset;
    m_sourceEvents->m_source->addListener(m_sourceEvents.get());
}

// Index 0 is the main source; an index outside the declared ones gives null.
ClsRecordset* RecordController::dataSource(int index) const
{
    return index >= 0 && index < m_declared.sources.size() ? m_declared.sources.at(index).recordset : nullptr;
}

// A source declared without a member name is passed over, so an empty name finds nothing.
ClsRecordset* RecordController::memberDataSource(const QString& name)
{
    for (const Source& s : std::as_const(m_declared.sources)) {
        if (!s.member.isEmpty() && s.member == name)
            return s.recordset;
    }
    return nullptr;
}

// An empty Variant means that no source or key field was declared. A declared controller without a
// current record answers an empty string instead, through currentKey.
Variant RecordController::GetValue() const
{
    if (m_declared.sources.isEmpty() || m_declared.keyField.isEmpty())
        return {};
    return currentKey(mainSource(), m_declared.keyField);
}

void RecordController::MyExitRecordset()
{
    if (m_declared.sources.isEmpty() || !m_declared.remembersRow)
        return;
    // The key must be kept before the working rows are closed. readRowsAndLand later uses IDValue
    // to return to this record.
    IDValue = GetValue();
    closeWork();
}

// Fills the main source for the scope in State. True means that rows were handed over; false
// covers a failed fetch, a master without a key and a scope whose rows the controller fills
// itself, so false alone is no sign of an error.
bool RecordController::fetchDeclared(const QString& condition, const QString& orderBy)
{
    ClsRecordset& ds = mainSource();
    try {
        // A scope without a list id has its rows filled by the controller itself.
        const Scope* s = scopeOf(State);
        if (!s && m_declared.noRowsOutsideScopes)
            showNoRows();
        if (!s || s->listId == 0)
            return false;
        QString used = condition;
        QString master;
        if (m_declared.pickerScope != 0 && State == m_declared.pickerScope) {
            // The account narrows the picker only when no condition was given: account A7 with an
            // empty condition gives F_ACCID='A7'. It is cleared in either case, so it cannot
            // filter a later fetch.
            if (QString* account = m_declared.pickerAccount) {
                if (!account->isEmpty() && used.isEmpty())
                    used = QStringLiteral("F_ACCID=") + sqlliteral::quoteText(*account);
                account->clear();
            }
            used = takePickerCondition(used);
        } else if (m_declared.masterScopes.contains(State)) {
            // Rows of a master scope belong to one master record. Without its key the list is
            // emptied, so it neither keeps the previous master's rows nor asks the server without
            // a master.
            master = masterKey();
            if (master.isEmpty()) {
                showNoRows();
                return false;
            }
        }
        // fetchList answers true on failure, the opposite of this method, hence the negation.
        return !fetchList(ds, s->listId, used, orderBy, master, m_declared.fetchSource);
    } catch (const std::exception&) {
        if (client::MdlDataCenter* dc = session())
            dc->ShowDCenterError(m_declared.fetchSource);
        return false;
    }
}

void RecordController::showNoRows()
{
    m_work.close();
    mainSource().SFRecordset = Recordset();
}

// The loop starts at 1 because the main source is not prepared here. True means failure, as with
// prepare, and the sources after the failing one stay unprepared.
bool RecordController::prepareSources()
{
    for (qsizetype i = 1; i < m_declared.sources.size(); ++i) {
        const Source& s = m_declared.sources.at(i);
        if (!s.view.isEmpty() && prepare(*s.recordset, s.view))
            return true;
    }
    return false;
}

// Besides closing the sources it forgets the remembered record and the scope. With IDValue an
// empty string, a later landOn finds no key to look for and leaves the position alone.
void RecordController::closeSources()
{
    for (const Source& s : std::as_const(m_declared.sources))
        (void)s.recordset->CloseDataSource();
    m_work.close();
    IDValue = Variant::fromString(QString());
    State = 0;
}

// Gives the key of the host's current record as text. No host, query mode, no rows and a missing
// value all give an empty string, so callers have one case to test.
QString RecordController::hostKeyOf(ClsRecordset* host, const QString& keyField)
{
    if (!host || isQueryOrNothing(*host) || host->Rows() == 0)
        return {};
    const Variant key = valueOf(*host, keyField);
    return key.isMissing() ? QString() : key.displayText();
}

// Runs for copied rows as well as new ones, so a copy gets the signed-in user as its owner in
// place of the owner of the record it was copied from. The sales team is reset even without a
// session; the owner fields need one.
void RecordController::newRowDefaults()
{
    const NewRow& n = m_declared.newRow;
    if (n.team)
        m_InitNewSalesTeamMembers(*n.team);
    client::MdlDataCenter* dc = session();
    if (!n.owner || !dc)
        return;
    const QList<std::pair<const char*, Variant>> owner{
        {"PRIM_ID", Variant::fromLong(dc->UserID)},
        {"PRIM_LOGINNAME", Variant::fromString(dc->UserLoginName)},
        {"ACL_UID", Variant::fromLong(dc->UserID)},
        {"PRIM_TEAMID", dc->UserTeamID},
    };
    // Row 0 is the current row. Owner columns that the list does not carry are passed over, so one
    // table serves all the controllers.
    for (const auto& [name, value] : owner) {
        if (ClsFields* f = fieldOf(mainSource(), QLatin1String(name)))
            (void)f->SetValue(value, 0);
    }
}

// Sets the fields' default values and no row's value, so rows already in the list keep their
// currency. An empty column name in the declaration means that this screen has no such column.
void RecordController::currencyDefaults()
{
    const NewRow& n = m_declared.newRow;
    client::MdlDataCenter* dc = session();
    if (!dc)
        return;
    const std::pair<const QString*, Variant> currency[] = {
        {&n.currencyIndex, Variant::fromLong(dc->SelfCurrencyIndex)},
        {&n.currencyCode, Variant::fromString(dc->SelfCurrencyCode)},
        {&n.currencySign, Variant::fromString(dc->SelfCurrencySign)},
    };
    for (const auto& [name, value] : currency) {
        if (name->isEmpty())
            continue;
        if (ClsFields* f = fieldOf(mainSource(), *name))
            f->DefaultValue = value;
    }
}

// Sorts an error number into the two failing answers. Both ends of the range count as Refused:
// 0x80040201 and 0x800402FF are refusals, while 0x80040200 and 0 give Failed.
qint32 RecordController::saveAnswer(quint32 number)
{
    return number >= 0x80040201u && number <= 0x800402FFu ? Refused : Failed;
}

// True means that the word was one of the three and has been dealt with, even when nothing was
// chosen, the user declined or the server failed. False leaves the word to the caller.
bool RecordController::recycleWord(const QString& word, ClsRecordset& ds, const QString& table, const QString& keyField)
{
    const bool discard = word == QLatin1String("Discard");
    const bool restore = word == QLatin1String("RestoreRecycleBin");
    if (!discard && !restore && word != QLatin1String("DestroyRecycleBin"))
        return false;
    client::MdlDataCenter* dc = session();
    const QString caption = RecordsTexts::text(RecordsTexts::Error);
    // What the user typed on the current row is kept before the record leaves the list.
    if (discard && !isQueryOrNothing(ds) && ds.Rows() > 0 && ds.UpdateRecord() != Enum_EditRecord::E_Succeed)
        return true;
    // The selected rows in multi-selection, else the current one (0); none in query mode or without rows.
    QList<qint32> chosen;
    if (!isQueryOrNothing(ds) && ds.Rows() > 0) {
        if (ds.SelectState() == datasource::Enum_SelectState::S_Multi) {
            for (qint32 row = 1; row <= ds.Rows(); ++row)
                if (ds.GetSelectRow(row))
                    chosen << row;
        } else {
            chosen << 0;
        }
    }
    // Rows whose key is still empty, such as a new record not yet saved, are left out. If no key
    // remains, the user is told and the server is not called.
    QStringList keys;
    for (const qint32 row : std::as_const(chosen))
        if (const QString key = valueOf(ds, keyField, row).displayText(); !key.isEmpty())
            keys << sqlliteral::quoteText(key);
    if (keys.isEmpty()) {
        showInformation(caption, RecordsTexts::text(discard ? RecordsTexts::NotDiscarded : RecordsTexts::NothingChosen));
        return true;
    }
    if (!dc)
        return true;
    // 4 (Yes, No) + 64 (information icon).
    if (!restore && !discard
        && ui::messageBoxPort()->showStyle(RecordsTexts::text(RecordsTexts::DestroyQuestion), 68,
                                           RecordsTexts::text(RecordsTexts::Delete))
               != ui::MessageAnswer::Yes)
        return true;
    // All the chosen records go in one call. Keys A1 and B2 of a column F_ID become F_ID
    // IN('A1','B2'), each quoted before the join.
    const QString condition = keyField + QStringLiteral(" IN(") + keys.join(u',') + u')';
    proxy::DataCenter& server = dc->DataCenter();
    const qint32 answer = discard   ? server.Abandon(table, condition)
                          : restore ? server.Recover(table, condition)
                                    : server.Destroy(table, condition);
    // A failure is shown before the rows are read again. The reading happens after success and
    // failure alike, so the list shows what the server now holds.
    if (answer != 0)
        dc->ShowDCenterError(discard ? word : caption);
    (void)ds.InitDataSource();
    return true;
}

// Only Yes confirms; any other answer of the box counts as No.
bool RecordController::confirmDelete()
{
    // 4 (Yes, No) + 64 (information icon).
    return ui::messageBoxPort()->showStyle(RecordsTexts::text(RecordsTexts::DeleteQuestion), 68,
                                           RecordsTexts::text(RecordsTexts::Delete))
        == ui::MessageAnswer::Yes;
}

void RecordController::showInformation(const QString& title, const QString& message)
{
    qint32 number = 0;
    QString description = message;
    dialogs::ErrorReporter::instance().ShowErrMessage(title, number, description);
}

// Finds a column by name without regard to case and gives null when the source does not have it.
// The field belongs to ds, so the pointer must not be kept beyond it.
ClsFields* RecordController::fieldOf(ClsRecordset& ds, const QString& name)
{
    for (ClsFields* f : ds.NewEnum()) {
        if (f->Name.compare(name, Qt::CaseInsensitive) == 0)
            return f;
    }
    return nullptr;
}

// Asks the user rights about an existing record that is being edited; any other edit status is not
// judged here. True means that the change must not go on.
bool RecordController::refusesChange(ClsRecordset& ds, qint32 entity)
{
    if (ds.EditStatus() != Enum_EditStatus::E_Modify)
        return false;
    // Operations set in the services take precedence over those of the main process form.
    const userright::MdlProcessOperation* operations = recordServices().operations
        ? recordServices().operations
        : screens::MdlProcessForm::operations();
    if (!operations)
        return false;
    const Result<qint32> owner = valueOf(ds, QStringLiteral("ACL_UID")).toLong();
    const Result<qint32> team = valueOf(ds, QStringLiteral("PRIM_TEAMID")).toLong();
    // An owner or team that cannot be read as a number is passed as -1. Any answer but 0 is a
    // refusal.
    return operations->UpdateValidity(entity, owner.ok() ? owner.value() : -1, team.ok() ? team.value() : -1, -1) != 0;
}

// True stops the deletion. A missing session or an unreadable PRIM_ID counts as not being the
// owner, so in doubt the record stays. The owner is still asked, and a No also gives true.
bool RecordController::refusesDelete(ClsRecordset& ds)
{
    client::MdlDataCenter* dc = session();
    const Result<qint32> owner = valueOf(ds, QStringLiteral("PRIM_ID")).toLong();
    if (!dc || !owner.ok() || owner.value() != dc->UserID) {
        // Only the primary owner deletes, and is not asked first.
        showInformation(RecordsTexts::text(RecordsTexts::Error), RecordsTexts::text(RecordsTexts::NotAllowedToDelete));
        return true;
    }
    return !confirmDelete();
}

// Row 0 reads the current row, and 1 and above a given one. A column that the source lacks gives
// an empty Variant, so callers need no test for the field itself.
Variant RecordController::valueOf(ClsRecordset& ds, const QString& name, qint32 row)
{
    const ClsFields* f = fieldOf(ds, name);
    return f ? f->GetValue(row) : Variant();
}

// In these two states there is no record to read, so callers test this before they take a key,
// save or list the chosen rows.
bool RecordController::isQueryOrNothing(ClsRecordset& ds)
{
    return ds.EditStatus() == Enum_EditStatus::E_Nothing || ds.EditStatus() == Enum_EditStatus::E_Query;
}

// Every case without a usable key ends in the same empty string, never a missing value, so callers
// may use displayText on the result directly.
Variant RecordController::currentKey(ClsRecordset& ds, const QString& keyField)
{
    const Variant none = Variant::fromString(QString());
    if (isQueryOrNothing(ds) || ds.Rows() == 0)
        return none;
    const Variant key = valueOf(ds, keyField);
    if (key.isMissing() || key.displayText().isEmpty())
        return none;
    return key;
}

// True means that a record is being edited and checked now holds the value in the field's own
// form. False has two meanings: in query mode cancel is left alone, as the text is a search term,
// while a value the field cannot take also sets cancel.
bool RecordController::takesTyped(ClsRecordset& ds, const QString& fieldName, const Variant& value, Variant& checked,
                                  bool& cancel)
{
    if (isQueryOrNothing(ds))
        return false;
    checked = value;
    if (ds.FormatValue(fieldName, checked, 0)) {
        cancel = true;
        return false;
    }
    return true;
}

// Reads a flag column whatever its kind. Empty text, "0" and the number 0 are not set; "1" and 1
// are. Text is compared as it stands, so "0.0" counts as set, and so does a value that cannot be
// read as a number.
bool RecordController::isSet(const Variant& value)
{
    if (value.isMissing())
        return false;
    if (value.isString())
        return !value.stringRef().isEmpty() && value.stringRef() != QLatin1String("0");
    const Result<double> number = value.toDouble();
    return !number.ok() || number.value() != 0.0;
}

// The first flagged row wins when several are flagged. Without a flagged row, or without the
// column, the current position is the answer.
qint32 RecordController::primaryRow(ClsRecordset& ds, const QString& flag)
{
    const ClsFields* f = fieldOf(ds, flag);
    for (qint32 row = 1; f && row <= ds.Rows(); ++row) {
        if (isSet(f->GetValue(row)))
            return row;
    }
    return ds.AbsolutePosition();
}

// Null for a code that the controller does not declare, which callers must test.
const RecordController::Scope* RecordController::scopeOf(qint32 code) const
{
    for (const Scope& s : scopes()) {
        if (s.code == code)
            return &s;
    }
    return nullptr;
}

client::MdlDataCenter* RecordController::session()
{
    return services().dataCenter;
}

// Moves the listener from the old host to the new one and says whether the host changed. The early
// return keeps a repeated call from adding the listener twice. current must still exist or be
// null, so its holder has to clear it when the source is destroyed.
bool RecordController::followHost(datasource::ClsRecordset*& current, datasource::ClsRecordset* host,
                                  datasource::ClsRecordsetListener* listener)
{
    if (current == host)
        return false;
    if (current)
        current->removeListener(listener);
    current = host;
    if (current)
        current->addListener(listener);
    return true;
}

// Without a session or a readable server time sysTime is left unchanged, so the caller's own value
// stands.
void RecordController::serverTime(double& sysTime)
{
    client::MdlDataCenter* dc = session();
    if (!dc)
        return;
    const Result<double> now = dc->GetSysDateTime().toDate();
    if (now.ok())
        sysTime = now.value();
}

quint32 RecordController::sessionErrorNumber()
{
    client::MdlDataCenter* dc = session();
    // The cast lets saveAnswer compare unsigned: -2147220991 becomes 0x80040201. Without a session
    // the 0 leads to Failed.
    return dc ? quint32(dc->DataCenter().ErrInfo().Number()) : 0u;
}

bool RecordController::prepare(ClsRecordset& ds, const QString& view)
{
    // ReadFieldsInformation answers true on failure, and so does this method. The mode is set only
    // once the column definitions are there.
    if (ds.ReadFieldsInformation(popups::viewFields(), view))
        return true;
    ds.UserOpenMode = datasource::Enum_UserMode::U_User;
    return false;
}

// Without a query service the answer is 0, the same as success, and the screen opens without a
// starting query.
qint16 RecordController::initScreenQuery(ClsRecordset& ds)
{
    screens::ScreenQueries* queries = services().queries;
    return queries ? queries->InitScreenQuery(ds) : qint16(0);
}

bool RecordController::jumpOpening()
{
    screens::ScreenQueries* queries = services().queries;
    return queries && queries->JumpOpening();
}

// Reads a list by its id and hands the rows to ds. True means failure: a missing session is
// answered in silence, a server error is shown under source. In both cases ds keeps the recordset
// it had.
bool RecordController::fetchList(ClsRecordset& ds, qint32 listId, const QString& condition, const QString& orderBy,
                                 const QString& masterRecordID, const QString& source)
{
    m_work.close();
    client::MdlDataCenter* dc = session();
    if (!dc)
        return true;
    if (dc->DCenterOpenRecordsetByID(m_work, listId, condition, orderBy, QString(), masterRecordID) != 0) {
        dc->ShowDCenterError(source);
        return true;
    }
    ds.SFRecordset = m_work;
    return false;
}

// As fetchList, but for a select statement. The text is sent as it comes, so callers have to quote
// the values inside it.
bool RecordController::fetchText(ClsRecordset& ds, const QString& select, const QString& source)
{
    m_work.close();
    client::MdlDataCenter* dc = session();
    if (!dc)
        return true;
    if (dc->DCenterOpenRecordsetByString(m_work, select) != 0) {
        dc->ShowDCenterError(source);
        return true;
    }
    ds.SFRecordset = m_work;
    return false;
}

QString RecordController::takePickerCondition(const QString& condition)
{
    // The starting condition is shared by all the pickers, so it is cleared even when the caller's
    // own condition wins. Otherwise it would narrow the next picker that opens. used is a copy and
    // outlives the clearing.
    QString& start = popups::PickConditions::instance().PickFirstCondition;
    const QString used = condition.isEmpty() ? start : condition;
    start.clear();
    return used;
}

// Counterpart of MyExitRecordset: the rows are read anew and the record remembered in IDValue is
// made current again. If it is no longer in the list, the position stays where the reading left
// it.
void RecordController::readRowsAndLand(ClsRecordset& ds, const QString& keyField)
{
    ds.UserOpenMode = datasource::Enum_UserMode::U_User;
    (void)ds.InitDataSource();
    (void)landOn(ds, keyField, IDValue);
}

// Searches the rows from the first and makes the first match current. False leaves the position
// untouched: no such column, an empty key or no matching row.
bool RecordController::landOn(ClsRecordset& ds, const QString& keyField, const Variant& key)
{
    const ClsFields* f = fieldOf(ds, keyField);
    if (!f || key.isMissing() || key.displayText().isEmpty())
        return false;
    // Keys of one column come in one kind: text keys compare as text, numbers by their digits.
    const auto same = [&key](const Variant& v) {
        if (v.isMissing())
            return false;
        // Two text values are compared exactly, including case. Otherwise the displayed forms are
        // compared, so the number 7 matches the text "7".
        return v.isString() && key.isString() ? v.stringRef() == key.stringRef() : v.displayText() == key.displayText();
    };
    for (qint32 row = 1; row <= ds.Rows(); ++row) {
        if (same(f->GetValue(row))) {
            ds.setAbsolutePosition(row);
            return true;
        }
    }
    return false;
}

void RecordController::m_InitNewSalesTeamMembers(ClsRecordset& team)
{
    client::MdlDataCenter* dc = session();
    // Going to 0 rows first drops the members of the previous record; going to 1 then leaves a
    // single blank row. Without a session that blank row is what remains.
    team.setRows(0);
    team.setRows(1);
    if (!dc)
        return;
    const QList<std::pair<const char*, Variant>> member{
        {"F_UID", Variant::fromLong(dc->UserID)},
        {"F_ULOGINNAME", Variant::fromString(dc->UserLoginName)},
        {"F_USURNAME", dc->UserSurname},
        {"F_UGIVENNAME", dc->UserGivenName},
        {"F_UPREFIX", dc->UserPrefix},
        {"F_UJOBTITLE", dc->UserJobTitle},
        {"F_UDUTY", dc->UserDuty},
        {"TEAM_NAME", dc->UserTeamName},
        {"ACL_ISPRIMARY", Variant::fromLong(1)},
    };
    // The row is named as 1 because it is the only one. ACL_ISPRIMARY makes the signed-in user the
    // primary member, which primaryRow finds when the team is saved.
    for (const auto& [name, value] : member) {
        if (ClsFields* f = fieldOf(team, QLatin1String(name)))
            (void)f->SetValue(value, 1);
    }
}

// Opens the editor that the field table holds for the field. An exception from it is reported and
// ends here, so the screen that raised the event does not have to handle one.
void RecordController::fieldButton(const fieldevents::FieldEvents& fields, ClsRecordset& ds, const QString& field,
                                   const controls::Rect& rect, QWidget* form, QObject* controller)
{
    try {
        QWidget* parent = form ? form : screens::MdlProcessForm::mainWindow();
        (void)fields.button({ds, field, QString(), parent, screens::popRectOf(rect), controller, session()});
    } catch (const std::exception& ex) {
        reportException(QStringLiteral("ButtonEvents"), ex);
    }
}

// cancel, user and frm carry the editor's answer back to the screen. After an exception they hold
// whatever they held at that moment, and the error is reported under TextEvents.
void RecordController::fieldText(const fieldevents::FieldEvents& fields, ClsRecordset& ds, const QString& field,
                                 const QString& text, const controls::Rect& rect, QWidget* form, QObject* controller,
                                 bool& cancel, controls::User& user, QWidget*& frm)
{
    try {
        QWidget* parent = form ? form : screens::MdlProcessForm::mainWindow();
        fields.text({ds, field, text, parent, screens::popRectOf(rect), controller, session()}, cancel, user, frm);
    } catch (const std::exception& ex) {
        reportException(QStringLiteral("TextEvents"), ex);
    }
}

// The exception's text is read as UTF-8 and shown under number 0, since it carries no server error
// number.
void RecordController::reportException(const QString& source, const std::exception& e)
{
    qint32 number = 0;
    QString description = QString::fromUtf8(e.what());
    dialogs::ErrorReporter::instance().ShowErrMessage(source, number, description);
}

// Shows an error that was copied before a rollback. Number 0 means that nothing had been kept, so
// the session's own current error is shown under name instead.
void RecordController::reportKept(const QString& name, const ErrorInfo& error)
{
    if (error.number == 0) {
        if (client::MdlDataCenter* dc = session())
            dc->ShowDCenterError(name);
        return;
    }
    qint32 number = qint32(error.number);
    QString description = error.description;
    dialogs::ErrorReporter::instance().ShowErrMessage(error.source, number, description);
}

// For steps outside a SaveTransaction: it sorts the session's last error, shows it and returns the
// answer to pass on. It rolls nothing back. A refusal is shown under the general error title, any
// other failure under source.
qint32 RecordController::failStep(const QString& source)
{
    client::MdlDataCenter* dc = session();
    const qint32 answer = saveAnswer(sessionErrorNumber());
    if (dc)
        dc->ShowDCenterError(answer == Refused ? RecordsTexts::text(RecordsTexts::Error) : source);
    return answer;
}

// Only ties the helper to the session; the server's transaction starts in run. Without a session
// there is nothing to return, and the caller has to choose the answer.
std::optional<RecordController::SaveTransaction> RecordController::SaveTransaction::open(const QString& source,
                                                                                      Refusals refusals)
{
    client::MdlDataCenter* dc = RecordController::session();
    if (!dc)
        return std::nullopt;
    return SaveTransaction(*dc, source, refusals);
}

proxy::DataCenter& RecordController::SaveTransaction::server() const
{
    return m_session->DataCenter();
}

// Begins the transaction, runs the steps and passes their answer on. It does not commit: the steps
// must end with commit, as saveRow does, or with fail. An exception from a step rolls everything
// back and answers Failed.
qint32 RecordController::SaveTransaction::run(const std::function<qint32()>& steps)
{
    try {
        if (server().BeginTrans() < 0)
            return failCall();
        return steps();
    } catch (const std::exception&) {
        return fail(Failed);
    }
}

// Ends a failed save: rolls back, reports and returns the answer, so a step can return its result
// directly. With Refusals::Keep a refusal becomes Failed.
qint32 RecordController::SaveTransaction::fail(qint32 answer)
{
    if (m_refusals == Refusals::Keep)
        answer = Failed;
    // The error is copied before the rollback, since that is another server call and may replace
    // the last error.
    const ErrorInfo error = server().ErrInfo().error();
    rollBack();
    reportKept(answer == Refused ? RecordsTexts::text(RecordsTexts::Error) : m_source, error);
    return answer;
}

qint32 RecordController::SaveTransaction::commit()
{
    // With no transaction open there is nothing to commit, and the answer is Saved.
    if (server().InTransaction() && server().CommitTrans() < 0)
        return failCall();
    return Saved;
}

void RecordController::SaveTransaction::rollBack()
{
    // The test lets fail be used even when the transaction never began, as after a failed
    // BeginTrans.
    if (server().InTransaction())
        (void)server().RollbackTrans();
}

// Puts the fixed columns before the row's own. Head F_A with fields F_B,F_C gives F_A,F_B,F_C;
// without fields the head goes alone, so no comma is left hanging. Columns and values must be in
// the same order.
qint32 RecordController::insertRow(proxy::DataCenter& server, const QString& table, const QString& headColumns,
                                   const QString& headValues, const QString& fields, const QString& values,
                                   const QString& key)
{
    return server.Insert(table, fields.isEmpty() ? headColumns : headColumns + u',' + fields,
                         fields.isEmpty() ? headValues : headValues + u',' + values, key);
}

// Writes the current row as its edit status demands and then commits, so it has to run inside
// SaveTransaction::run and be the last step there. stored is filled only for an added or changed
// row whose commit succeeded.
qint32 RecordController::saveRow(SaveTransaction& save, ClsRecordset& ds, const RowTable& t, QString& stored)
{
    proxy::DataCenter& server = save.server();
    stored.clear();
    switch (ds.EditStatus()) {
    case Enum_EditStatus::E_AddNew:
    case Enum_EditStatus::E_Copy: {
        // The key is made before the insert so that withNew can write rows which refer to it.
        const Result<QString> made = server.NewGUID();
        if (!made.ok())
            return save.fail(Failed);
        const QString key = made.value();
        sqlliteral::RowText row = t.newCells;
        row.append(client::GetSavedCells(ds));
        if (recordwrite::insertRecord(server, {t.table, t.keyField}, key, row) < 0)
            return save.failCall();
        // Dependent rows go in after their parent and within the same transaction. An answer other
        // than Saved is passed on without a rollback here, so withNew has to end the transaction
        // through save when it fails.
        if (t.withNew) {
            const qint32 answer = t.withNew(key);
            if (answer != Saved)
                return answer;
        }
        // A key that cannot be written back would leave a stored row the list cannot find: nothing
        // is kept, and the new row stays for another try.
        ClsFields* id = fieldOf(ds, t.keyField);
        if (!id || id->SetValue(Variant::fromString(key), 0))
            return save.fail(t.keyLost);
        stored = key;
        break;
    }
    case Enum_EditStatus::E_Delete:
    case Enum_EditStatus::E_ModifyDelete: {
        // A row changed and then deleted is only deleted; its changes are not written. The key
        // comes from GetDeleteValue, and stored stays empty because no record remains to read
        // stamps from.
        if (recordwrite::deleteRecord(server, {t.table, t.keyField}, ds.GetDeleteValue(t.keyField).displayText(),
                                      t.deleteFirst)
            < 0)
            return save.failCall();
        break;
    }
    case Enum_EditStatus::E_Modify: {
        // The key is read from the row itself, so the update reaches the record only while the key
        // column still holds its stored value.
        const QString key = valueOf(ds, t.keyField).displayText();
        if (recordwrite::updateRecord(server, {t.table, t.keyField}, key, client::GetSavedCells(ds, 0, QStringLiteral("GetSetList")))
            < 0)
            return save.failCall();
        stored = key;
        break;
    }
    // The commit below runs for this case too, so the transaction is closed and the answer is
    // Saved with an empty stored key.
    default:
        // Added and deleted again before the save, or nothing pending: nothing is written.
        break;
    }
    // A commit the server refuses has saved nothing.
    const qint32 answer = save.commit();
    if (answer != Saved)
        stored.clear();
    return answer;
}

// Stores the contacts of a new parent record row by row. It opens no transaction of its own: rows
// inserted before a failure go away only if the caller's transaction is rolled back.
qint32 RecordController::saveChildContacts(ClsRecordset& contacts, const QString& table, const QString& parentKey,
                                           const QString& parentID, const QString& source)
{
    client::MdlDataCenter* dc = session();
    if (!dc)
        return Failed;
    if (contacts.Rows() == 0)
        return Saved;
    proxy::DataCenter& server = dc->DataCenter();
    const QString flagName = QStringLiteral("F_ISPRIMARY");
    // An empty source means that the caller reports the error, and only the answer is worked out
    // here. With a source, failStep shows it as well.
    const auto failed = [&source] { return source.isEmpty() ? saveAnswer(sessionErrorNumber()) : failStep(source); };
    ClsFields* flag = fieldOf(contacts, flagName);
    // One primary contact a record: the main row, else the current one; the others are stored as
    // not primary (the column takes no Null).
    const qint32 primary = primaryRow(contacts, flagName);
    for (qint32 row = 1; flag && row <= contacts.Rows(); ++row)
        (void)flag->SetValue(Variant::fromBoolean(row == primary), row);
    const QString fields = client::GetFieldsList(contacts);
    for (qint32 row = 1; row <= contacts.Rows(); ++row) {
        if (insertRow(server, table, parentKey, sqlliteral::quoteText(parentID), fields,
                      client::GetValuesList(contacts, row), QString())
            < 0)
            return failed();
    }
    // After the inserts the primary contact is marked in the table itself. Contact and parent key
    // are both in the condition, so the same contact under another parent is not touched.
    const QString contact = valueOf(contacts, QStringLiteral("F_CNTCTID"), primary).displayText();
    if (server.Update(table, flagName + QStringLiteral("=1"), QString(),
                      QStringLiteral("F_CNTCTID=") + sqlliteral::quoteText(contact) + QStringLiteral(" and ") + parentKey
                          + u'=' + sqlliteral::quoteText(parentID))
        < 0)
        return failed();
    return Saved;
}

// Brings the values the server set during the save into the current row. The record is already
// stored by then, so a failure is silent and the row just keeps its old stamps.
void RecordController::readBackStamps(ClsRecordset& ds, const QString& table, const QString& keyField,
                                      const QString& key)
{
    client::MdlDataCenter* dc = session();
    if (!dc || key.isEmpty())
        return;
    QList<ClsFields*> stamps;
    // Only stamp columns that this source has as data columns are asked for; a source with none of
    // them costs no server call.
    for (const char* name : {"F_CREATTIME", "F_MRMTIME", "F_MDFCOUNT"}) {
        if (ClsFields* f = fieldOf(ds, QLatin1String(name)); f && f->IsData)
            stamps << f;
    }
    if (stamps.isEmpty())
        return;
    QStringList columns;
    for (const ClsFields* f : std::as_const(stamps))
        columns << f->Name;
    Recordset row;
    const QString select = QStringLiteral("SELECT ") + columns.join(u',') + QStringLiteral(" FROM ") + table
        + QStringLiteral(" WHERE ") + keyField + u'=' + sqlliteral::quoteText(key);
    if (dc->DataCenter().OpenRecordsetByString(row, select) < 0 || !row.isOpen() || row.recordCount() == 0) {
        row.close();
        return;
    }
    (void)row.moveFirst();
    for (ClsFields* f : std::as_const(stamps)) {
        // As a fetch would read it (a date cut to the field's date type).
        Variant value = row.value(f->Name);
        // FormatValue answers true when it cannot convert the value, and the field then keeps what
        // it had.
        if (!ds.FormatValue(f->Name, value, 0))
            (void)f->SetValue(value, 0);
    }
    row.close();
}

// Turns the team on screen into rights on the saved record, which must still belong to the
// signed-in user. For user 5 and a team of 7 and 9 with 9 primary: 7 and 9 are granted, ownership
// goes from 5 to 9, and 5 is revoked. If 5 were in the team, the revoke would be left out.
qint32 RecordController::m_SaveNewSalesTeamMembersToDB(ClsRecordset& team, const QString& tableName,
                                                       const QString& recordID)
{
    client::MdlDataCenter* dc = session();
    if (!dc)
        return Failed;
    proxy::DataCenter& server = dc->DataCenter();
    const QString source = QStringLiteral("m_SaveNewSalesTeamMembersToDB");
    if (team.Rows() == 0) {
        showInformation(RecordsTexts::text(RecordsTexts::Error), RecordsTexts::text(RecordsTexts::SalesTeamEmpty));
        return Failed;
    }
    const ClsFields* uidField = fieldOf(team, QStringLiteral("F_UID"));
    if (!uidField)
        return Failed;
    const qint32 me = dc->UserID;
    bool meMember = false;
    QList<qint32> granted;
    for (qint32 row = 1; row <= team.Rows(); ++row) {
        const Result<qint32> uid = uidField->GetValue(row).toLong();
        if (!uid.ok())
            continue;
        // The signed-in user is the record's present owner and needs no grant; that he is listed
        // decides about the revoke at the end.
        if (uid.value() == me) {
            meMember = true;
            continue;
        }
        // A member listed twice is granted once: a refused grant would end the whole save.
        if (granted.contains(uid.value()))
            continue;
        granted << uid.value();
        if (server.ShareGrant(tableName, recordID, uid.value()) < 0)
            return failStep(source);
    }
    // If the primary member is the user himself, or his id cannot be read, ownership stays where
    // it is and the save is complete.
    const Result<qint32> primary = uidField->GetValue(primaryRow(team, QStringLiteral("ACL_ISPRIMARY"))).toLong();
    if (!primary.ok() || primary.value() == me)
        return Saved;
    if (server.OwnershipTransfer(tableName, recordID, me, primary.value()) < 0)
        return failStep(source);
    if (meMember)
        return Saved;
    // This has to come last, because until the transfer the signed-in user is still the owner.
    if (server.ShareRevoke(tableName, recordID, me) != 0)
        return failStep(source);
    return Saved;
}

// The current row must be a real record and its edits saved before anyone is picked, as the
// sharing works on stored records. Otherwise refused is called; without a session the empty list
// comes back in silence.
QList<popups::PickedUser> RecordController::pickSharingUsers(ClsRecordset& ds, bool oneRow,
                                                              const std::function<void()>& refused)
{
    if (!session())
        return {};
    // UpdateRecord stands last so that it runs only when there is a record to save.
    if (ds.EditStatus() == Enum_EditStatus::E_Nothing || ds.EditStatus() == Enum_EditStatus::E_Query
        || ds.Rows() == 0 || ds.UpdateRecord() != Enum_EditRecord::E_Succeed) {
        refused();
        return {};
    }
    // A picker set on the controller takes the place of the dialog and gets only oneRow.
    if (m_userPicker)
        return m_userPicker(oneRow);
    return popups::pickUsers(screens::MdlProcessForm::mainWindow(), oneRow, false);
}

// As pickSharingUsers, but without looking at a list or saving its row: for choices that do not
// depend on a current record.
QList<popups::PickedUser> RecordController::pickUsers(bool oneRow, bool withLoginName)
{
    if (m_userPicker)
        return m_userPicker(oneRow);
    return popups::pickUsers(screens::MdlProcessForm::mainWindow(), oneRow, withLoginName);
}

// Grants each picked user each chosen record. The answers are dropped, so one failed grant does
// not keep the others from being tried. A user whose id is not a number is skipped.
void RecordController::shareRecords(ClsRecordset& ds, const QString& tableName, const QString& keyField,
                                    const QList<popups::PickedUser>& users)
{
    client::MdlDataCenter* dc = session();
    const ClsFields* id = fieldOf(ds, keyField);
    if (users.isEmpty() || !dc || !id)
        return;
    const bool multi = ds.SelectState() == datasource::Enum_SelectState::S_Multi;
    for (const popups::PickedUser& user : users) {
        const Result<qint32> uid = user.uid.toLong();
        if (!uid.ok())
            continue;
        if (!multi) {
            (void)dc->RecordShareGrant(tableName, id->GetValue(0).displayText(), uid.value());
            continue;
        }
        for (qint32 row = 1; row <= ds.Rows(); ++row) {
            if (ds.GetSelectRow(row))
                (void)dc->RecordShareGrant(tableName, id->GetValue(row).displayText(), uid.value());
        }
    }
}

// Hands over the chosen records that the signed-in user owns and passes over the others. Of three
// selected rows with one owned by somebody else, two are tried, and moved counts those the server
// accepted.
void RecordController::transferRecords(ClsRecordset& ds, const QString& tableName, const QString& keyField,
                                       const popups::PickedUser& user, Refetch refetch)
{
    client::MdlDataCenter* dc = session();
    const ClsFields* id = fieldOf(ds, keyField);
    const ClsFields* owner = fieldOf(ds, QStringLiteral("PRIM_ID"));
    if (!dc || !id || !owner)
        return;
    const Result<qint32> to = user.uid.toLong();
    int moved = 0;
    if (to.ok()) {
        const qint32 me = dc->UserID;
        auto ownedByMe = [&](qint32 row) {
            const Result<qint32> o = owner->GetValue(row).toLong();
            return o.ok() && o.value() == me;
        };
        QStringList keys;
        if (ds.SelectState() == datasource::Enum_SelectState::S_Multi) {
            // Keys first: each hand-over may move rows of the list.
            for (qint32 row = 1; row <= ds.Rows(); ++row) {
                if (ds.GetSelectRow(row) && ownedByMe(row))
                    keys << id->GetValue(row).displayText();
            }
        } else if (ownedByMe(0)) {
            keys << id->GetValue(0).displayText();
        }
        for (const QString& key : keys) {
            if (dc->RecordOwnerTransfer(tableName, key, me, to.value()) == 0)
                ++moved;
        }
    }
    // Without Refetch::Always the rows are read again only if at least one record moved; otherwise
    // the list has not changed.
    if (refetch == Refetch::Always || moved > 0)
        (void)ds.RefreshDataSource();
}

// Puts the Chinese name into the shown column in every language but English. A row without one
// keeps the name it has, and a source lacking either column is left alone.
void RecordController::showChineseNames(ClsRecordset& ds, const QString& name, const QString& chineseName)
{
    if (text::currentLanguage() == text::Language::English)
        return;
    ClsFields* shown = fieldOf(ds, name);
    ClsFields* chinese = fieldOf(ds, chineseName);
    if (!shown || !chinese)
        return;
    // This object has to stay a named local: it must last over the whole loop, and an unnamed
    // temporary would end at once.
    const datasource::QuietAssignment quiet;
    for (qint32 row = 1; row <= ds.Rows(); ++row) {
        if (const Variant c = chinese->GetValue(row); !c.displayText().isEmpty())
            (void)shown->SetValue(c, row);
    }
}

} // namespace qv::records
