/*
 * Keeps a list of linked records in step with the record current in another list, the host, and
 * saves changes to those records and to the table that links them. Opening a mode for the first
 * time reads its definitions and starts listening to the named host; from then on each move of the
 * host opens the list again in the same mode, until closing stops the listening. A modified row
 * first passes the rights check, then saveLinked answers the update; saveLinkedRow does such a
 * save in one transaction, with the table-specific writes supplied by the caller. The host is not
 * owned, so both pointers to it are dropped when it is destroyed.
 */
#include "hostfollowing.h"

#include "clscontact.h"

#include "clsfields.h"
#include "fieldevents.h"
#include "mdldatacenter.h"
#include "mdlprocessform.h"
#include "proxy/datacenter.h"
#include "sqlliteral.h"
#include "userright/mdlprocessoperation.h"

#include <exception>

namespace qv::opportunities {

using datasource::ClsFields;
using datasource::ClsRecordset;
using datasource::Enum_EditStatus;

namespace {

const userright::MdlProcessOperation* rightsChecks()
{
    const records::RecordServices& s = records::recordServices();
    // Operations registered with the record services win over those of the process form. Neither
    // may be there, so callers have to expect null.
    return s.operations ? s.operations : screens::MdlProcessForm::operations();
}

} // namespace

// The host moved: the rows linked to its record now current are read again.
class HostFollowingController::HostEvents : public datasource::ClsRecordsetListener {
public:
    explicit HostEvents(HostFollowingController& owner) : m_owner(owner) {}
    void RecordPointerChange() override
    {
        // State 0 means that no mode has been opened yet, and a host move then reads nothing.
        // Otherwise the same mode is passed again, which skips the preparation and only reads the
        // rows.
        if (m_owner.State != 0)
            (void)m_owner.MyOpenRecordset(m_owner.State);
    }
    void dataSourceDestroyed(ClsRecordset* source) override
    {
        // The attached and the named host are cleared separately because they can differ. If only
        // the attached one were dropped, the next opening would attach a list that no longer
        // exists.
        if (m_owner.m_host == source)
            m_owner.attachHost(nullptr);
        if (m_owner.m_namedHost == source)
            m_owner.m_namedHost = nullptr;
    }

private:
    HostFollowingController& m_owner;
};

// A changed row is checked against the rights on its record (a removed link is asked first, as
// declared) and saved by the controller.
class HostFollowingController::RowEvents : public datasource::ClsRecordsetListener {
public:
    explicit RowEvents(HostFollowingController& owner) : m_owner(owner) {}
    void UpdateRecordBefore(bool& cancel) override
    {
        ClsRecordset& ds = m_owner.mainSource();
        // Only modified rows are checked here. Added, copied and removed rows pass; for a linked
        // row, saveLinkedRow asks the rights itself through mayChangeLinked.
        if (ds.EditStatus() != Enum_EditStatus::E_Modify)
            return;
        const bool refused = refusesChange(ds, m_owner.m_entity);
        cancel = refused;
        // CanUpdate mirrors the answer: a refused change cancels the update and sets it to false.
        m_owner.CanUpdate = !refused;
    }
    void ValueChange(qint32, qint32 col) override { m_owner.valueChange(col); }
    void UserUpdateRecord(datasource::Enum_EditRecord& answer) override
    {
        // The number returned by saveLinked is cast as it is, so its codes must be values of
        // Enum_EditRecord.
        answer = datasource::Enum_EditRecord(m_owner.saveLinked());
    }

private:
    HostFollowingController& m_owner;
};

// The listeners get a reference to a controller still under construction. That works because their
// constructors only store it; they must not call into it.
HostFollowingController::HostFollowingController(QString hostKey, qint32 entity)
    : m_hostKeyName(std::move(hostKey)), m_entity(entity), m_hostEvents(std::make_unique<HostEvents>(*this)),
      m_rowEvents(std::make_unique<RowEvents>(*this))
{
}

HostFollowingController::~HostFollowingController()
{
    // The list (the controller's member) is gone by now; only the host may still hold our listener.
    attachHost(nullptr);
}

void HostFollowingController::declareLinked(Declaration declaration)
{
    // These two settings are forced whatever the caller declared: the rows of scope 1 hang on the
    // host, and removing a link is always asked first.
    declaration.masterScopes = {1};
    declaration.asksBeforeDelete = true;
    declare(std::move(declaration));
    // Listening starts after declare, which has then received the list that mainSource() stands
    // for.
    mainSource().addListener(m_rowEvents.get());
}

void HostFollowingController::declareLinked(ClsRecordset& rows, const QString& name, const QString& keyField, const QString& view,
                                            qint32 listId, bool serverClock)
{
    // Shorthand for a controller with one list and one scope. The name only forms the source's
    // label: Contact gives EventContact_DataSourceInitUser.
    declareLinked({.sources = {{&rows, {}, {}}},
                   .keyField = keyField,
                   .scopes = {{1, view, true, listId}},
                   .fetchSource = QStringLiteral("Event") + name + QStringLiteral("_DataSourceInitUser"),
                   .serverClock = serverClock});
}

void HostFollowingController::setHost(ClsRecordset* host)
{
    // A host already being followed is replaced at once. If none is attached, the new one is
    // merely noted and takes effect when a mode is opened.
    if (m_host && m_host == m_namedHost)
        attachHost(host);
    m_namedHost = host;
}

void HostFollowingController::attachHost(ClsRecordset* host)
{
    // followHost moves the listener from the old host to the new one; when it answers false the
    // key field stays as it is. Without a host the key field is emptied.
    if (!followHost(m_host, host, m_hostEvents.get()))
        return;
    m_hostKeyField = m_host ? m_hostKeyName : QString();
}

qint16 HostFollowingController::MyOpenRecordset(std::optional<qint32> scope)
{
    ClsRecordset& list = mainSource();
    try {
        // No scope and scope 0 both mean mode 1; a mode that is not declared is refused with -1.
        const qint32 openMode = scope.value_or(0) == 0 ? 1 : *scope;
        const Scope* s = scopeOf(openMode);
        if (!s)
            return -1;
        // Runs only when the mode changes. Host moves come in with the current mode and go
        // straight to reading.
        if (openMode != State) {
            // The mode counts as open only once its definitions were read.
            if (prepare(list, s->fields))
                return -1;
            modePrepared();
            State = openMode;
            attachHost(m_namedHost);
            // A jump brings its own record: the screen's starting query would hide it.
            if (s->startingQuery && !jumpOpening())
                (void)initScreenQuery(list);
        }
        list.UserOpenMode = datasource::Enum_UserMode::U_User;
        // Gives the derived controller its last chance to adjust the list before the rows are
        // fetched; afterwards the list lands on the record named by IDValue.
        beforeRead();
        (void)list.InitDataSource();
        (void)landOn(list, declared().keyField, IDValue);
        return 0;
    } catch (const std::exception&) {
        // Exceptions become the same -1 as the refusals above, so a caller tests for a single
        // failure value.
        return -1;
    }
}

void HostFollowingController::MyCloseRecordset()
{
    // The host is let go first; otherwise a move of it could open the list again while it is being
    // closed.
    attachHost(nullptr);
    closeSources();
}

HostFollowingController::PendingChange HostFollowingController::pendingChange() const
{
    ClsRecordset& ds = mainSource();
    const Enum_EditStatus status = ds.EditStatus();
    // Status AddNew covers two cases, told apart by the list's Tag. With the tag AddRecord an
    // existing record is being linked, so linked is true and created false; without it a new
    // record is created. A copy always counts as created.
    const bool linked = status == Enum_EditStatus::E_AddNew && ds.Tag == QLatin1String("AddRecord");
    return {status, linked, (status == Enum_EditStatus::E_AddNew && !linked) || status == Enum_EditStatus::E_Copy};
}

QString HostFollowingController::hostKey() const
{
    // Empty when no host is attached, which saveLinkedRow treats as a failure.
    return m_host ? currentKey(*m_host, m_hostKeyName).displayText() : QString();
}

bool HostFollowingController::mayChangeLinked()
{
    const userright::MdlProcessOperation* operations = rightsChecks();
    // Where no rights operations are registered, nothing is held back at this point.
    if (!operations)
        return true;
    ClsRecordset& ds = mainSource();
    Result<qint32> owner = valueOf(ds, QStringLiteral("ACL_UID")).toLong();
    Result<qint32> team = valueOf(ds, QStringLiteral("PRIM_TEAMID")).toLong();
    // One unreadable column is enough to have both read from the server, so owner and team always
    // come from the same source.
    if (!owner.ok() || !team.ok()) {
        // A row linked without its owner columns: the record's primary owner and his team as the
        // server has them; one the user cannot read has no owner the rights could accept.
        owner = Result<qint32>(-1);
        team = Result<qint32>(-1);
        client::MdlDataCenter* dc = session();
        Recordset rs;
        const QString keyField = declared().keyField;
        const QString key = valueOf(ds, keyField).displayText();
        if (dc && dc->DCenterOpenRecordsetByID(rs, m_entity, keyField + u'=' + sqlliteral::quoteText(key)) == 0
            && rs.isOpen() && rs.recordCount() > 0) {
            (void)rs.moveFirst();
            owner = rs.value(QStringLiteral("PRIM_ID")).toLong();
            team = rs.value(QStringLiteral("PRIM_TEAMID")).toLong();
        }
        rs.close();
    }
    // UpdateValidity answers 0 for permission. A value that still is no number goes in as -1.
    return operations->UpdateValidity(m_entity, owner.ok() ? owner.value() : -1, team.ok() ? team.value() : -1, -1)
        == 0;
}

bool HostFollowingController::writeBackNew(const QString& key)
{
    client::MdlDataCenter* dc = session();
    if (!dc)
        return false;
    // The new row gets its key, the current user as owner and his team, so that mayChangeLinked
    // finds the owner in the row itself.
    const std::pair<QString, Variant> written[] = {{declared().keyField, Variant::fromString(key)},
                                                   {QStringLiteral("ACL_UID"), Variant::fromLong(dc->UserID)},
                                                   {QStringLiteral("PRIM_TEAMID"), dc->UserTeamID}};
    for (const auto& [name, value] : written) {
        ClsFields* f = fieldOf(mainSource(), name);
        // A missing column or a non-zero answer of SetValue ends the loop; the caller then fails
        // the save instead of committing a row the list cannot address.
        if (!f || f->SetValue(value, 0))
            return false;
    }
    return true;
}

qint32 HostFollowingController::saveLinkedRow(const LinkedWrites& writes)
{
    // No transaction, no save: nothing has been sent to the server at this point.
    auto save = SaveTransaction::open(QStringLiteral("m_SaveContactToDB"));
    if (!save)
        return records::Failed;
    proxy::DataCenter& server = save->server();
    ClsRecordset& ds = mainSource();
    const QString& keyField = declared().keyField;
    const auto [status, linked, created] = pendingChange();
    const bool unlinked = status == Enum_EditStatus::E_Delete || status == Enum_EditStatus::E_ModifyDelete;
    const bool modified = status == Enum_EditStatus::E_Modify;
    const QString host = hostKey();
    // Every write below needs the host's key. With an empty one a link would belong to no host,
    // and a removal would match nothing useful.
    if ((linked || created || unlinked || modified) && host.isEmpty())
        return records::Failed;
    return save->run([&]() -> qint32 {
        if (linked) {
            const QString key = valueOf(ds, keyField).displayText();
            if (!writes.link(server, host, key))
                return save->failCall();
            // The link is written first, and the record's own fields only if the user may change
            // that record. Lacking that right does not fail the save: the link alone is then
            // committed.
            if (mayChangeLinked() && !writes.changeLinked(server, host, key))
                return save->failCall();
        } else if (created) {
            // The server supplies the key before anything is written, so the record, its link and
            // the row in the list all carry the same one.
            const Result<QString> made = server.NewGUID();
            if (!made.ok())
                return save->fail(records::Failed);
            if (!writes.create(server, host, made.value()))
                return save->failCall();
            // Done before the commit, so a row that cannot take its key leaves nothing behind on
            // the server.
            if (!writeBackNew(made.value()))
                return save->fail(records::Failed);
        } else if (unlinked) {
            // The row is being removed, so its key is taken from the values kept for the deletion
            // and not from the current record.
            const QString key = ds.GetDeleteValue(keyField).displayText();
            // Only the link goes; the linked record itself is not deleted here. A negative answer
            // is a failure, while zero deleted rows passes.
            if (server.Delete(writes.linkTable, linkCondition(host, key)) < 0)
                return save->failCall();
        } else if (modified) {
            if (!writes.modify(server, host, valueOf(ds, keyField).displayText()))
                return save->failCall();
        }
        // Reached by every branch that succeeded, and also by a status that called for no write.
        return save->commit();
    });
}

bool HostFollowingController::insertLink(proxy::DataCenter& server, const QString& table, const QString& host, const QString& key,
                                         const QString& columns, const QString& values) const
{
    // Extra columns and values are appended as given, so the caller must hand over finished SQL
    // literals in the same number and order as the columns; only the two keys are quoted here.
    // With no extra columns the values are ignored.
    const QString own = columns.isEmpty() ? QString() : u',' + columns;
    const QString ownValues = columns.isEmpty() ? QString() : u',' + values;
    return server.Insert(table, m_hostKeyName + u',' + declared().keyField + own,
                         sqlliteral::quoteText(host) + u',' + sqlliteral::quoteText(key) + ownValues, QString())
        >= 0;
}

QString HostFollowingController::linkCondition(const QString& host, const QString& key) const
{
    // Both keys are needed: by the record's key alone the links of other hosts to the same record
    // would be hit too.
    return m_hostKeyName + u'=' + sqlliteral::quoteText(host) + QStringLiteral(" AND ") + declared().keyField + u'='
        + sqlliteral::quoteText(key);
}

void HostFollowingController::fieldButton(const QString& fieldName, const controls::Rect& rect, QWidget* form)
{
    // A controller without a field table has no popups, and the event is dropped quietly.
    const fieldevents::FieldEvents* events = fieldEvents();
    if (!events)
        return;
    try {
        // This class is no QObject itself, so the controller in the event is found by a dynamic
        // cast; it is null if the derived class is not one either.
        QWidget* parent = form ? form : screens::MdlProcessForm::mainWindow();
        (void)events->button({mainSource(), fieldName, QString(), parent, screens::popRectOf(rect),
                              dynamic_cast<QObject*>(this), session()});
    } catch (const std::exception& ex) {
        reportException(QStringLiteral("ButtonEvents"), ex);
    }
}

void HostFollowingController::fieldText(QWidget* form, const QString& fieldName, const QString& textValue,
                                        const controls::Rect& rect, bool& cancel, controls::User& user, QWidget*& frm)
{
    const fieldevents::FieldEvents* events = fieldEvents();
    if (!events)
        return;
    try {
        QWidget* parent = form ? form : screens::MdlProcessForm::mainWindow();
        // cancel, user and frm are filled by the engine through the references, so they keep the
        // caller's values when there is no field table.
        events->text({mainSource(), fieldName, textValue, parent, screens::popRectOf(rect),
                      dynamic_cast<QObject*>(this), session()},
                     cancel, user, frm);
    } catch (const std::exception& ex) {
        reportException(QStringLiteral("TextEvents"), ex);
    }
}

void HostFollowingController::ButtonEvents(const QString& fieldName, controls::Rect& rect, QWidget* form)
{
    fieldButton(fieldName, rect, form);
}

void HostFollowingController::TextEvents(QWidget* form, const QString& fieldName, const QString& textValue,
                                         controls::Rect& rect, bool& cancel, controls::User& user, QWidget*& frm,
                                         qint32&)
{
    fieldText(form, fieldName, textValue, rect, cancel, user, frm);
}

qint16 HostFollowingController::SendEmail(const QString& emailString)
{
    // Translates the bool into the numeric truth values of the interface: -1 for true, 0 for
    // false.
    return accounts::ClsContact::SendEmail(emailString) ? qint16(-1) : qint16(0);
}

} // namespace qv::opportunities
