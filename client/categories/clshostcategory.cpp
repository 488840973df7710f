// The host key is not a column of the list: the save adds it as F_HOSTRECID. A row is addressed
// by its host and its category as stored: a changed row by the category it had before the change,
// a deleted one by the category it was deleted with. The duplicate test of a changed row compares
// the new category with the one before the change, so a change of value or comment alone passes.
#include "clshostcategory.h"

#include "categoriestexts.h"
#include "categoryrows.h"
#include "clspickcategory.h"

#include "errorreporter.h"
#include "frmshowerr.h"
#include "frmshowinfor.h"
#include "fieldevents.h"
#include "mdldatacenter.h"
#include "mdldatasource.h"
#include "mdlprocessform.h"
#include "userright/mdlprocessoperation.h"
#include "pickercontrollers.h"
#include "poplaunchers.h"
#include "proxy/datacenter.h"
#include "recordset.h"
#include "sqlliteral.h"

#include <exception>

namespace qv::categories {

using datasource::ClsFields;
using datasource::ClsRecordset;
using datasource::Enum_EditRecord;
using datasource::Enum_EditStatus;
using fieldevents::ButtonRule;
using fieldevents::EmptyRule;
using fieldevents::Event;
using fieldevents::LookupRule;
using fieldevents::Match;
using fieldevents::Opener;
using fieldevents::Popup;
using fieldevents::When;
using records::Failed;
using records::Refused;
using records::Saved;
using sqlliteral::quoteText;

namespace {

const QString kHostView = QStringLiteral("Categories");
const QString kHostSaveSource = QStringLiteral("m_SaveCategoryToDB");
// Shown unchanged whatever the user's language.
const QString kCarriedAlready = QStringLiteral("同一条记录不允许有相同的类别。");

// The value picker lists the values of the category in this list's current row.
void lendToValuePicker(ClsRecordset& ds)
{
    // The picker is shared and keeps only a pointer, so each list has to lend itself again before
    // the picker opens. If the group has no picker of this type, nothing is lent.
    if (auto* values = dynamic_cast<ClsPickCategroyValue*>(popups::pickerController(popups::PickerGroup::CategoryValue)))
        values->CategoryRecordset = &ds;
}

// Picks a category into the row: the key goes to F_CATID and the name to CAT_NAME. The code
// differs by host kind, so that each kind gets its own list of categories.
Opener categoryPicker(qint32 code)
{
    Opener o = fieldevents::plain(Popup::PickNew);
    o.keyField = QStringLiteral("F_CATID");
    o.list = code;
    o.pairs = {{QStringLiteral("CAT_NAME"), QStringLiteral("F_CATNAME"), {}}};
    return o;
}

// Picks a value into the row, key to F_CVID and text to F_CATVALUE. The button uses it without
// text; a typed value that was not found uses it with textField set, so the opener also knows the
// column that holds the typed text.
Opener valuePicker(bool withText)
{
    Opener o = fieldevents::plain(Popup::PickNew);
    o.keyField = QStringLiteral("F_CVID");
    o.list = 7;
    o.pairs = {{QStringLiteral("F_CATVALUE"), QStringLiteral("F_CATVALUE"), {}}};
    if (withText)
        o.textField = QStringLiteral("F_CATVALUE");
    // The lending is part of the opener, so it happens on both ways to this picker, by button and
    // by typed text.
    o.prepare = [](const Event& e) { lendToValuePicker(e.ds); };
    return o;
}

// The tables of one kind (its picker code).
fieldevents::FieldEvents fieldsOf(qint32 pickerCode)
{
    QList<ButtonRule> buttons{
        {QStringLiteral("F_COMMENTS"), When::Always, {}, fieldevents::plain(Popup::Text), {}},
        // Also in query mode, so that a query can be given a category.
        {QStringLiteral("CAT_NAME"), When::Always, {}, categoryPicker(pickerCode), {}},
        {QStringLiteral("F_CATVALUE"), When::NotInQuery, {QStringLiteral("F_CATID")}, valuePicker(false), {}},
    };
    // A value belongs to its category, so emptying the category name covers all four columns,
    // while emptying the value covers only its own key and text and leaves the category.
    QList<EmptyRule> empties{
        {QStringLiteral("CAT_NAME"),
         {QStringLiteral("F_CATID"), QStringLiteral("CAT_NAME"), QStringLiteral("F_CVID"), QStringLiteral("F_CATVALUE")}},
        {QStringLiteral("F_CATVALUE"), {QStringLiteral("F_CVID"), QStringLiteral("F_CATVALUE")}},
    };
    // Looks up a typed value among those of the row's category. On a match the key and the stored
    // spelling are written; otherwise the value picker opens. The rule names F_CATID as needed,
    // since the same value text can occur in several categories.
    LookupRule value;
    value.field = QStringLiteral("F_CATVALUE");
    value.needs = {QStringLiteral("F_CATID")};
    value.table = QStringLiteral("TBLCATVALUE");
    // With F_CATID 5 on the row and "Gold" typed, the row sought in TBLCATVALUE has F_CATID 5 and
    // F_CATVALUE "Gold".
    value.match = {{QStringLiteral("F_CATID"), Match::From::FieldTextIfSet, QStringLiteral("F_CATID")},
                   {QStringLiteral("F_CATVALUE"), Match::From::Typed, {}}};
    value.writes = {{QStringLiteral("F_CVID"), QStringLiteral("F_CVID"), {}},
                    {QStringLiteral("F_CATVALUE"), QStringLiteral("F_CATVALUE"), {}}};
    value.notFound = valuePicker(true);
    return fieldevents::FieldEvents(std::move(buttons), std::move(empties), {value});
}

// The tables are built once, on the first call, and shared, so the returned reference stays valid.
// A code without a case gets the account's table: a new kind needs its own static table and case
// here besides its row in hostKinds().
const fieldevents::FieldEvents& fieldsOfKind(qint32 pickerCode)
{
    static const fieldevents::FieldEvents opportunity = fieldsOf(152);
    static const fieldevents::FieldEvents account = fieldsOf(256);
    static const fieldevents::FieldEvents contact = fieldsOf(358);
    static const fieldevents::FieldEvents quote = fieldsOf(558);
    static const fieldevents::FieldEvents proposal = fieldsOf(658);
    static const fieldevents::FieldEvents contract = fieldsOf(758);
    static const fieldevents::FieldEvents product = fieldsOf(958);
    switch (pickerCode) {
    case 152: return opportunity;
    case 358: return contact;
    case 558: return quote;
    case 658: return proposal;
    case 758: return contract;
    case 958: return product;
    default: return account;
    }
}

void reportTextEvents()
{
    qint32 number = 0;
    QString description;
    dialogs::ErrorReporter::instance().ShowErrMessage(QStringLiteral("TextEvents"), number, description);
}

bool inQueryMode(ClsRecordset& ds)
{
    return ds.EditStatus() == Enum_EditStatus::E_Query;
}

// A column that the list does not have is passed over without a message, and the result of the
// write is dropped.
void setField(ClsRecordset& ds, const char* name, const Variant& value)
{
    if (ClsFields* f = records::RecordController::fieldOf(ds, QLatin1String(name)))
        (void)f->SetValue(value, 0);
}

} // namespace

// One row per kind of record that can carry categories: kind number, controller, key column, list
// number, picker code, category type and module. The kind number is also the value of State while
// the list is open, so it must be unique and not 0.
const QList<ClsHostCategory::HostKind>& ClsHostCategory::hostKinds()
{
    static const QList<HostKind> kinds{
        {1, QStringLiteral("ClsOpportunity"), QStringLiteral("F_OPPID"), 106, 152, 1, 1},
        {2, QStringLiteral("ClsAccount"), QStringLiteral("F_ACCID"), 206, 256, 2, 2},
        {3, QStringLiteral("ClsContact"), QStringLiteral("F_CNTCTID"), 306, 358, 3, 3},
        {4, QStringLiteral("ClsQuote"), QStringLiteral("F_QTLID"), 508, 558, 4, 32},
        {5, QStringLiteral("ClsProposal"), QStringLiteral("F_PPSID"), 606, 658, 5, 30},
        {6, QStringLiteral("ClsContract"), QStringLiteral("F_SCID"), 708, 758, 6, 31},
        // Products: their own category type (7 classifies service requests); the catalogue's module.
        {7, QStringLiteral("ClsProduct"), QStringLiteral("F_PRDID"), 1210, 958, 8, 13},
    };
    return kinds;
}

// Finds the row of a kind, or null for an unknown number, among them State 0 of a closed list.
// Callers must test for null. The pointer leads into the static list and stays valid.
const ClsHostCategory::HostKind* ClsHostCategory::hostKind(qint32 kind)
{
    for (const HostKind& k : hostKinds()) {
        if (k.kind == kind)
            return &k;
    }
    return nullptr;
}

// Guards the edits of the assignment list: it asks before a deletion, keeps category and value in
// step, checks the user's right on the host record before a save, and then passes the save to the
// owner.
class ClsHostCategory::Events : public datasource::ClsRecordsetListener {
public:
    explicit Events(ClsHostCategory& owner) : m_owner(owner) {}
    void DeleteRecordBefore(bool& cancel) override
    {
        // Only the user's confirmation is asked for here. The right to change the host is tested
        // later, in UpdateRecordBefore, which handles deletions too.
        if (!categoryrows::confirmDeletion())
            cancel = true;
    }
    void ModifyBefore(const QString& FieldName, const Variant& Value, bool& Cancel) override
    {
        ClsRecordset& ds = m_owner.CategoryRecordset;
        // In query mode the columns hold search terms, and without an edit there is no row to keep
        // in step, so neither rule below applies.
        if (ds.EditStatus() == Enum_EditStatus::E_Query || ds.EditStatus() == Enum_EditStatus::E_Nothing)
            return;
        // Code that sets both category and value must therefore write F_CATID first; a value
        // written before it would be cleared here. Writes to F_CVID and F_CATVALUE match neither
        // branch, so clearing them does not start this again.
        if (FieldName.compare(QLatin1String("F_CATID"), Qt::CaseInsensitive) == 0) {
            // Another category's value never stays on the row.
            setField(ds, "F_CVID", Variant::null());
            setField(ds, "F_CATVALUE", Variant::null());
        } else if (FieldName.compare(QLatin1String("CAT_NAME"), Qt::CaseInsensitive) == 0
                   && (Value.isMissing() || Value.displayText().isEmpty())) {
            Cancel = true;
        }
    }
    void UpdateRecordBefore(bool& Cancel) override
    {
        // These are the five states in which m_SaveCategoryToDB writes to the server. A state
        // added there needs a case here as well, or it would be saved without the test of the
        // right.
        switch (m_owner.CategoryRecordset.EditStatus()) {
        case Enum_EditStatus::E_Copy:
        case Enum_EditStatus::E_AddNew:
        case Enum_EditStatus::E_Delete:
        case Enum_EditStatus::E_Modify:
        // A row changed and then deleted removes a stored assignment too.
        case Enum_EditStatus::E_ModifyDelete:
            if (m_owner.refusesHostChange())
                Cancel = true;
            break;
        default: break;
        }
    }
    void UserUpdateRecord(Enum_EditRecord& answer) override { answer = Enum_EditRecord(m_owner.m_SaveCategoryToDB()); }

private:
    ClsHostCategory& m_owner;
};

// The host's current record moved: its assignments are fetched.
class ClsHostCategory::HostEvents : public datasource::ClsRecordsetListener {
public:
    explicit HostEvents(ClsHostCategory& owner) : m_owner(owner) {}
    // State is the kind that is open, so passing it on keeps the kind: the definitions and the
    // host stay, and only the rows are fetched for the new record. At 0 the list is closed and
    // stays so.
    void RecordPointerChange() override
    {
        if (m_owner.State != 0)
            (void)m_owner.MyOpenRecordset(m_owner.State);
    }
    // The source can be known twice, as the host followed now and as the one registered for its
    // kind. Both pointers are cleared; if the entry in m_hosts stayed, the next opening of that
    // kind would follow a destroyed object.
    void dataSourceDestroyed(ClsRecordset* source) override
    {
        if (m_owner.m_host == source)
            m_owner.m_host = nullptr;
        for (auto& [kind, host] : m_owner.m_hosts) {
            if (host == source)
                host = nullptr;
        }
    }

private:
    ClsHostCategory& m_owner;
};

ClsHostCategory::ClsHostCategory()
    : m_events(std::make_unique<Events>(*this)), m_hostEvents(std::make_unique<HostEvents>(*this))
{
    declare({.sources = {{&CategoryRecordset, QStringLiteral("CategoryRecordset"), {}}},
             .keyField = QStringLiteral("F_CATID"),
             .scopes = {{0, kHostView, true, 0}},
             .fetchSource = QStringLiteral("EventCategoryRecordset_DataSourceInitUser"),
             .remembersRow = false});
    CategoryRecordset.addListener(m_events.get());
    IDValue = Variant::fromString(QString());
}

ClsHostCategory::~ClsHostCategory()
{
    // Closing lets go of the host while m_hostEvents still exists, and the own listener is removed
    // before m_events is destroyed. Either recordset would otherwise keep a pointer to a destroyed
    // listener.
    MyCloseRecordset();
    CategoryRecordset.removeListener(m_events.get());
}

// Registers the list that holds the records of a kind. A second call for the same kind replaces
// the entry, so there is one per kind, and null is accepted. A host already followed is not
// exchanged: the entry is read when the list changes to that kind.
void ClsHostCategory::setHost(qint32 kind, ClsRecordset* host)
{
    for (auto& [k, h] : m_hosts) {
        if (k == kind) {
            h = host;
            return;
        }
    }
    m_hosts.append({kind, host});
}

// Opens the assignments of a kind or, without an argument, fetches those of the open kind again. A
// closed list called without an argument has State 0, which is no kind, and gives -1.
qint16 ClsHostCategory::MyOpenRecordset(std::optional<qint32> kindArg)
{
    try {
        const qint32 kind = kindArg.value_or(State);
        const HostKind* k = hostKind(kind);
        if (!k)
            return -1;
        // Going from accounts (2) to contacts (3) changes the host, the definitions and the
        // starting query. A further call with 3 skips all this and only fetches and lands, which
        // is the path taken when the host moves.
        if (kind != State) {
            // hostKey and fetchRows choose the key column and list by State, so it has to hold the
            // new kind before any rows are fetched.
            State = kind;
            if (!k->controller.isEmpty()) {
                // Stays null when no host was registered for the kind. The host followed before is
                // then let go, hostKey is empty and the list shows no rows.
                ClsRecordset* host = nullptr;
                for (const auto& [hk, h] : m_hosts) {
                    if (hk == kind)
                        host = h;
                }
                (void)followHost(m_host, host, m_hostEvents.get());
            }
            if (prepare(CategoryRecordset, kHostView))
                return -1;
            (void)initScreenQuery(CategoryRecordset);
        }
        (void)CategoryRecordset.InitDataSource();
        (void)landOn(CategoryRecordset, QStringLiteral("F_CATID"), IDValue);
        return 0;
    } catch (const std::exception&) {
        return -1;
    }
}

void ClsHostCategory::MyCloseRecordset()
{
    closeSources();
    (void)followHost(m_host, nullptr, m_hostEvents.get());
}

// The key of the host's current record, read from the column that belongs to the open kind. It is
// empty when nothing is open, and both the fetch and the save take that as "no record".
QString ClsHostCategory::hostKey() const
{
    const HostKind* k = hostKind(State);
    return k && !k->keyColumn.isEmpty() ? hostKeyOf(m_host, k->keyColumn) : QString();
}

// Unlike the values of a category, this list is read by its list number, with its own condition
// and order kept, and is narrowed to the host's key.
void ClsHostCategory::fetchRows(const QString& condition, const QString& orderBy)
{
    const QString key = hostKey();
    const HostKind* k = hostKind(State);
    // No record to follow (none, in query mode, keyless): no rows, nothing asked of the server.
    if (key.isEmpty() || !k) {
        showNoRows();
        return;
    }
    (void)fetchList(CategoryRecordset, k->listId, condition, orderBy, key, declared().fetchSource);
}

// Tells whether the user may not change the host record, as assignments count as changes to it.
// With nothing to test by (no open kind, a module of 0, no host or no operations object) the
// answer is false and the save goes on.
bool ClsHostCategory::refusesHostChange()
{
    const HostKind* k = hostKind(State);
    if (!k || k->module == 0 || !m_host)
        return false;
    // The operations object given to the record services comes first; the main form's is used only
    // when none was given there.
    const userright::MdlProcessOperation* operations =
        records::recordServices().operations ? records::recordServices().operations : screens::MdlProcessForm::operations();
    if (!operations)
        return false;
    // The owner and team as the 32-bit numbers they are.
    const Result<qint32> owner = valueOf(*m_host, QStringLiteral("ACL_UID")).toLong();
    const Result<qint32> team = valueOf(*m_host, QStringLiteral("PRIM_TEAMID")).toLong();
    return operations->UpdateValidity(k->module, owner.ok() ? owner.value() : -1, team.ok() ? team.value() : -1, -1)
        != 0;
}

// Writes the current assignment in one transaction. Additions and changes of category are first
// checked against what the record carries; deletions and changes address the stored row by its old
// category. Returns Saved, Failed, or Refused for a duplicate.
qint32 ClsHostCategory::m_SaveCategoryToDB()
{
    const HostKind* k = hostKind(State);
    // Read once, before the transaction, so that the duplicate test and the write use the same
    // host record.
    const QString host = hostKey();
    ClsRecordset& ds = CategoryRecordset;
    const Enum_EditStatus status = ds.EditStatus();
    // A row in any other state has nothing to write and counts as saved, without opening a
    // transaction.
    if (status != Enum_EditStatus::E_AddNew && status != Enum_EditStatus::E_Copy && status != Enum_EditStatus::E_Delete
        && status != Enum_EditStatus::E_ModifyDelete && status != Enum_EditStatus::E_Modify)
        return Saved;
    auto save = SaveTransaction::open(kHostSaveSource);
    if (!save)
        return Failed;
    // Without a host key the condition below would not name a record, so the transaction is ended
    // and nothing is written.
    if (!k || host.isEmpty()) {
        save->rollBack();
        return Failed;
    }
    proxy::DataCenter& server = save->server();
    // Host and category together name one assignment. Category 5 on host 12 gives F_CATID equal to
    // 5 and F_HOSTRECID equal to 12, both as quoted literals. Without the host part, a deletion
    // would remove the category from every record that carries it.
    const auto rowCondition = [&host](const QString& category) {
        return QStringLiteral("F_CATID=") + quoteText(category) + QStringLiteral(" AND F_HOSTRECID=") + quoteText(host);
    };
    // Whether the record carries the category already; none when the read failed.
    const auto carried = [&](const QString& category) -> std::optional<bool> {
        Recordset found;
        if (save->session().DCenterOpenRecordsetByID(found, k->listId, rowCondition(category)) != 0)
            return std::nullopt;
        return found.isOpen() && found.recordCount() > 0;
    };
    // Rolls back before the message, so that no transaction is open while the user reads it. The
    // result is Refused, which sets a duplicate apart from a failed read or write.
    const auto refuseCarried = [&]() -> qint32 {
        save->rollBack();
        categoryrows::showRule(kCarriedAlready);
        return Refused;
    };
    return save->run([&]() -> qint32 {
        // The category as it stands on the row now. For a changed row it is compared with the one
        // before the change, and a deletion does not use it.
        const QString category = categoryrows::keyText(valueOf(ds, QStringLiteral("F_CATID")));
        switch (status) {
        case Enum_EditStatus::E_AddNew:
        case Enum_EditStatus::E_Copy: {
            const std::optional<bool> taken = carried(category);
            // No answer means that the read failed. That ends the save, as taking it for "not
            // carried" could let a duplicate through.
            if (!taken)
                return save->fail(Failed);
            if (*taken)
                return refuseCarried();
            if (insertRow(server, QStringLiteral("TBLRECCAT"), QStringLiteral("F_HOSTRECID"), quoteText(host),
                          client::GetFieldsList(ds), client::GetValuesList(ds), QString())
                < 0)
                return save->failCall();
            break;
        }
        case Enum_EditStatus::E_Delete:
        case Enum_EditStatus::E_ModifyDelete: {
            // The two states keep the stored category in different places. For a row changed from
            // 5 to 8 and then deleted, the server still holds 5, and GetModifyValue gives that 5.
            const QString stored = categoryrows::keyText(status == Enum_EditStatus::E_Delete
                                                             ? ds.GetDeleteValue(QStringLiteral("F_CATID"))
                                                             : ds.GetModifyValue(QStringLiteral("F_CATID")));
            // With no stored category there is no row to remove: the server is not called, and the
            // empty transaction is committed below.
            if (!stored.isEmpty() && server.Delete(QStringLiteral("TBLRECCAT"), rowCondition(stored)) < 0)
                return save->failCall();
            break;
        }
        case Enum_EditStatus::E_Modify: {
            const QString set = client::GetSetList(ds);
            const QString before = categoryrows::keyText(ds.GetModifyValue(QStringLiteral("F_CATID")));
            // Nothing differs from the loaded row, so the update is skipped and the commit below
            // ends the save as successful.
            if (set.isEmpty())
                break;
            // When the category stays 5 and only the comment changes, the test would find the row
            // itself and refuse it, so it runs only for another category.
            if (category != before) {
                const std::optional<bool> taken = carried(category);
                if (!taken)
                    return save->fail(Failed);
                if (*taken)
                    return refuseCarried();
            }
            // For a change from 5 to 8 the set list carries 8 while the condition still asks for
            // 5, because that is what the stored row holds until this update.
            if (server.Update(QStringLiteral("TBLRECCAT"), set, QString(), rowCondition(before)) < 0)
                return save->failCall();
            break;
        }
        default: break;
        }
        // Reached by each case that ended with break. Failures and refusals have returned above,
        // so they never come to the commit.
        return save->commit();
    });
}

// Resolves a typed category name. A match fills the row with its key and name; no match opens the
// category picker and hands its window back through frm. Without an open kind or a session nothing
// happens.
void ClsHostCategory::categoryTyped(const QString& text, QWidget* parent, const controls::Rect& rect,
                                    controls::User& user, QWidget*& frm)
{
    const HostKind* k = hostKind(State);
    client::MdlDataCenter* dc = session();
    if (!k || !dc)
        return;
    ClsRecordset& ds = CategoryRecordset;
    Recordset found;
    // Only public categories of the host's type can match. For a product the select asks for
    // F_CATTYPEIDX=8, so a category of the same name that belongs to accounts (2) is not found.
    if (dc->DCenterOpenRecordsetByString(found, QStringLiteral("select * from TBLCATEGORY where F_CATTYPEIDX=")
                                                    + QString::number(k->categoryType)
                                                    + QStringLiteral(" and F_ISPUBLIC=1 and F_CATNAME=") + quoteText(text))
        != 0) {
        // A failed read is reported and leaves the row as it was. The picker stays closed, since
        // nothing shows that the name is unknown.
        found.close();
        reportTextEvents();
        return;
    }
    if (found.isOpen() && found.recordCount() > 0) {
        (void)found.moveFirst();
        // The key is written before the name and the cleared value columns, the order that the
        // F_CATID rule in ModifyBefore calls for. The name comes from the found row, so the stored
        // spelling replaces the typed one.
        setField(ds, "F_CATID", found.value(QStringLiteral("F_CATID")));
        setField(ds, "CAT_NAME", found.value(QStringLiteral("F_CATNAME")));
        setField(ds, "F_CVID", Variant::null());
        setField(ds, "F_CATVALUE", Variant::null());
        found.close();
        return;
    }
    found.close();
    const screens::PopFieldPairList pairs{{QStringLiteral("CAT_NAME"), QStringLiteral("F_CATNAME")}};
    screens::MdlProcessForm::PopFieldPairs = pairs;
    // The picker starts from the row's present F_CATID and lists the categories of the open kind
    // by its picker code.
    frm = screens::LoadPopPickNew(parent, screens::popRectOf(rect), &ds, QStringLiteral("F_CATID"),
                                  valueOf(ds, QStringLiteral("F_CATID")), QString::number(k->pickerCode), pairs,
                                  QString(), Variant());
    // Marks the typed text as dealt with, now that the picker is to supply the category.
    user.Handled = true;
}

void ClsHostCategory::TextEvents(QWidget* form, const QString& fieldName, const QString& textValue,
                                 controls::Rect& rect, bool& cancel, controls::User& user, QWidget*& frm, qint32&)
{
    try {
        ClsRecordset& ds = CategoryRecordset;
        const HostKind* k = hostKind(State);
        // In query mode typed text is a search term and must stay as typed, so it is not looked
        // up.
        if (!k || inQueryMode(ds))
            return;
        QWidget* parent = form ? form : screens::MdlProcessForm::mainWindow();
        // A typed category name takes its own path, because its select depends on the host's
        // category type. An emptied name and the other columns go through the kind's field table,
        // which holds the rules for both.
        if (fieldName.compare(QLatin1String("CAT_NAME"), Qt::CaseInsensitive) == 0 && !textValue.isEmpty()) {
            categoryTyped(textValue, parent, rect, user, frm);
            return;
        }
        fieldsOfKind(k->pickerCode)
            .text({ds, fieldName, textValue, parent, screens::popRectOf(rect), nullptr, session()}, cancel, user, frm);
    } catch (const std::exception& e) {
        reportException(QStringLiteral("TextEvents"), e);
    }
}

// Query mode is not shut out here as it is for typed text: each button's rule decides, so the
// category picker opens for a query while the value picker does not.
void ClsHostCategory::ButtonEvents(const QString& fieldName, controls::Rect& rect, QWidget* form)
{
    try {
        const HostKind* k = hostKind(State);
        if (!k)
            return;
        QWidget* parent = form ? form : screens::MdlProcessForm::mainWindow();
        (void)fieldsOfKind(k->pickerCode)
            .button({CategoryRecordset, fieldName, QString(), parent, screens::popRectOf(rect), nullptr, session()});
    } catch (const std::exception& e) {
        reportException(QStringLiteral("ButtonEvents"), e);
    }
}

} // namespace qv::categories
