// The document data source's events and the hosts' moves reach the controller through two small
// listeners; the write is the records base's one row save, so a document save answers like every
// other record save.
#include "clssalesdocument.h"

#include "documenttree.h"

#include "clsfields.h"
#include "errorreporter.h"
#include "frmshowerr.h"
#include "frmdocumenttree.h"
#include "frmshowinfor.h"
#include "language.h"
#include "fieldevents.h"
#include "mdldatacenter.h"
#include "mdlprocessform.h"
#include "poplaunchers.h"
#include "proxy/datacenter.h"
#include "mdlprocessformat.h"
#include "sqlliteral.h"

#include <QApplication>

#include <exception>

namespace qv::proposals {

using datasource::ClsFields;
using datasource::ClsRecordset;
using datasource::Enum_EditRecord;
using datasource::Enum_EditStatus;
using records::Failed;
using records::Saved;

namespace {

// The comment box's size in bytes.
constexpr qint32 kCommentBytes = 256;

void setDefault(ClsRecordset& ds, const QString& name, const Variant& value)
{
    if (ClsFields* f = records::RecordController::fieldOf(ds, name))
        f->DefaultValue = value;
}

// The operation ends under its title with number 0 and no text, which shows nothing: the save's own
// messages are the ones the user sees.
void endQuietly(const QString& title)
{
    qint32 number = 0;
    QString description;
    dialogs::ErrorReporter::instance().ShowErrMessage(title, number, description);
}

fieldevents::Opener accountList(bool startWithText = false)
{
    return fieldevents::keyList("F_ACCID", "ACC_SNAME", "TBLACCOUNT", "F_ACCID", "F_ACCSNAME", startWithText);
}

fieldevents::Opener opportunityList(bool startWithText = false)
{
    return fieldevents::keyList("F_OPPID", "OPP_NAME", "TBLOPPORTUNITY", "F_OPPID", "F_OPPNAME", startWithText);
}

// A document's type and state: an index saved, its name shown from a table of both languages.
struct NamedIndex {
    const char* index;   // F_PPSTYPEIDX
    const char* shown;   // PPSTYPE_DESCRIPT
    const char* chinese; // PPSTYPE_CNAME, the frame's Chinese name
    const char* table;   // TURPPSTYPE
    const char* name;    // F_PPSTYPENAME
    const char* cname;   // F_PPSTYPECNAME
};
constexpr NamedIndex kNamedIndexes[] = {
    {"F_PPSTYPEIDX", "PPSTYPE_DESCRIPT", "PPSTYPE_CNAME", "TURPPSTYPE", "F_PPSTYPENAME", "F_PPSTYPECNAME"},
    {"F_PPSSTATUSIDX", "PPSSTATUS_DESCRIPT", "PPSSTATUS_CNAME", "TURPPSSTATUS", "F_PPSSTATUSNAME", "F_PPSSTATUSCNAME"},
    {"F_SCTYPEIDX", "SCTYPE_DESCRIPT", "SCTYPE_CNAME", "TURSCTYPE", "F_SCTYPENAME", "F_SCTYPECNAME"},
    {"F_SCSTATUSIDX", "SCSTATUS_DESCRIPT", "SCSTATUS_CNAME", "TURSCSTATUS", "F_SCSTATUSNAME", "F_SCSTATUSCNAME"},
};

fieldevents::Opener namedIndexList(const NamedIndex& n, bool startWithText = false)
{
    return fieldevents::nameList(n.index, n.shown, n.table, n.index, n.name, n.cname, startWithText);
}

// The records a document names by a shown name: its contact (by surname), its template and, for a
// contract, its price list, each picked from its list or looked up by the name typed (the row
// found writes the key, a name nothing has opens the list at it).
struct NamedRecord {
    const char* key;      // F_CNTCTID
    const char* shown;    // CONTACT_SURNAME
    const char* table;    // TBLCONTACT
    const char* name;     // F_SURNAME
    const char* also;     // a second shown column the row found writes (CONTACT_GIVENNAME), or nullptr
    const char* alsoFrom; // its column in the table
    const char* where = nullptr;    // the rows offered and found, when not every row of the table
    const char* tableKey = nullptr; // the key's column in the table when it is named otherwise
    qint32 listId = 0;              // the server's list the typed name is found in (0: the table)
};
constexpr NamedRecord kContact{"F_CNTCTID", "CONTACT_SURNAME", "TBLCONTACT", "F_SURNAME", "CONTACT_GIVENNAME", "F_GIVENNAME"};
constexpr NamedRecord kProposalTemplate{"F_PPSTID", "NODE_NAME", "TBLPPSTMPLT", "F_PPSTNAME", nullptr, nullptr};
constexpr NamedRecord kContractTemplate{"F_SCTID", "NODE_NAME", "TBLSCTMPLT", "F_SCTNAME", nullptr, nullptr};
// A contract is priced from a list in force: approved and not discarded.
constexpr NamedRecord kPriceList{"F_PLID", "PL_NAME", "TBLPRICELIST", "F_PLNAME", nullptr, nullptr,
                                 "F_ABANDONED = 0 AND F_AUDITSTIDX = 2", nullptr, 1001};
// A contract's currency, by its code (the sign comes with it).
constexpr NamedRecord kContractCurrency{"F_SCCURRIDX", "CURR_CODE", "TURCURRENCY", "F_CURRCODE", "CURR_SIGN", "F_CURRSIGN",
                                        nullptr, "F_CURRIDX"};

fieldevents::Opener namedRecordList(const NamedRecord& n, bool startWithText = false)
{
    const char* tableKey = n.tableKey ? n.tableKey : n.key;
    fieldevents::Opener o = fieldevents::keyList(n.key, n.shown, n.table, tableKey, n.name, startWithText);
    if (n.where) {
        const QString source = QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4")
                                   .arg(QLatin1String(tableKey), QLatin1String(n.name), QLatin1String(n.table), QLatin1String(n.where));
        o.source.clear();
        o.sourceOf = [source](const fieldevents::Event&) { return source; };
    }
    return o;
}

// The account and the opportunity are picked by name (the server lists the records the user may
// read), the type and state from their lists in the language in use (a name typed in either field
// is looked up there and shown as the table spells it); the contact, the template and a contract's
// price list likewise from theirs; the description opens the text editor.
fieldevents::FieldEvents makeDocumentFields(bool chinese, bool contract)
{
    using fieldevents::lookup;
    using fieldevents::names;
    using fieldevents::plain;
    using fieldevents::Popup;
    using fieldevents::typed;
    using fieldevents::When;
    QList<fieldevents::ButtonRule> buttons{{"F_DESCRIPT", When::Always, {}, plain(Popup::Text), {}},
                                           {"ACC_SNAME", When::Always, {}, accountList(), {}},
                                           {"OPP_NAME", When::Always, {}, opportunityList(), {}}};
    QList<fieldevents::EmptyRule> empties{{QStringLiteral("ACC_SNAME"), names({"F_ACCID", "ACC_SNAME"})},
                                          {QStringLiteral("OPP_NAME"), names({"F_OPPID", "OPP_NAME"})}};
    QList<fieldevents::LookupRule> lookups{
        lookup("ACC_SNAME", 0, "TBLACCOUNT", {typed("F_ACCSNAME")}, {{"F_ACCID", "F_ACCID", {}}, {"ACC_SNAME", "F_ACCSNAME", {}}},
               accountList(true)),
        lookup("OPP_NAME", 0, "TBLOPPORTUNITY", {typed("F_OPPNAME")}, {{"F_OPPID", "F_OPPID", {}}, {"OPP_NAME", "F_OPPNAME", {}}},
               opportunityList(true))};
    for (const NamedIndex& n : kNamedIndexes) {
        buttons.append({QLatin1String(n.shown), When::Always, {}, namedIndexList(n), {}});
        empties.append({QLatin1String(n.shown), names({n.index, n.shown})});
        lookups.append(lookup(n.shown, 0, n.table, {fieldevents::typedName(n.name, n.cname)},
                              {{n.index, n.index, {}}, {n.shown, chinese ? n.cname : n.name, {}}}, namedIndexList(n, true)));
    }
    QList<NamedRecord> records{kContact, contract ? kContractTemplate : kProposalTemplate};
    if (contract)
        records << kPriceList << kContractCurrency;
    for (const NamedRecord& n : records) {
        buttons.append({QLatin1String(n.shown), When::Always, {}, namedRecordList(n), {}});
        fieldevents::Pairs writes{{QLatin1String(n.key), QLatin1String(n.tableKey ? n.tableKey : n.key), {}},
                                  {QLatin1String(n.shown), QLatin1String(n.name), {}}};
        if (n.also)
            writes.append({QLatin1String(n.also), QLatin1String(n.alsoFrom), {}});
        empties.append({QLatin1String(n.shown), n.also ? names({n.key, n.shown, n.also}) : names({n.key, n.shown})});
        lookups.append(lookup(n.shown, n.listId, n.table, {typed(n.name)}, writes, namedRecordList(n, true)));
    }
    return fieldevents::FieldEvents(std::move(buttons), std::move(empties), std::move(lookups));
}

// What a request for audit tells the user and the auditors, in the language in use.
records::RecordAudit::Texts auditTexts(bool contract)
{
    return {.info = say("Info", "提示"),
            .selectForAudit = contract ? say("Please select the contract(s) to submit for auditing.", "请选择要提请审核的合同。")
                                       : say("Please select the proposal(s) to submit for auditing.", "请选择要提请审核的建议书。"),
            .requestAudit = say("Req. Audit", "提请审核"),
            .requestComplete = say("Requesting audit complete.", "提请审核完成。"),
            .auditTitle = contract ? say("Contract", "合同") : say("Proposal", "建议书"),
            .recordLost = contract ? say("The contract is not among your contracts: it cannot be submitted for auditing.",
                                         "该合同不在您的合同中，无法提请审核。")
                                   : say("The proposal is not among your proposals: it cannot be submitted for auditing.",
                                         "该建议书不在您的建议书中，无法提请审核。"),
            .recordGone = contract ? say("The contract no longer awaits your audit.", "该待审核合同已不存在。")
                                   : say("The proposal no longer awaits your audit.", "该待审核建议书已不存在。"),
            .commentPrompt = {},
            .notice = contract ? say("A contract awaits your audit.", "有一份合同需要您审核。")
                               : say("A proposal awaits your audit.", "有一份建议书需要您审核。")};
}

const fieldevents::FieldEvents& documentFields(bool contract)
{
    static const fieldevents::FieldEvents english[] = {makeDocumentFields(false, false), makeDocumentFields(false, true)};
    static const fieldevents::FieldEvents chinese[] = {makeDocumentFields(true, false), makeDocumentFields(true, true)};
    return (text::currentLanguage() == text::Language::Chinese ? chinese : english)[contract ? 1 : 0];
}

} // namespace

const ClsSalesDocument::Spec& ClsSalesDocument::proposals()
{
    static const Spec spec{.controller = QStringLiteral("ClsProposal"),
                           .table = QStringLiteral("TBLPROPOSAL"),
                           .key = QStringLiteral("F_PPSID"),
                           .numberField = QStringLiteral("F_PPSNO"),
                           .nameField = QStringLiteral("F_PPSNAME"),
                           .fields = QStringLiteral("ProposalList"),
                           .module = 30,
                           .myList = 601,
                           .teamList = 602,
                           .allList = 603,
                           .auditList = 604,
                           .recycleList = 2004,
                           .accountList = 216,
                           .contactList = 312,
                           .opportunityList = 113};
    return spec;
}

const ClsSalesDocument::Spec& ClsSalesDocument::contracts()
{
    static const Spec spec{.controller = QStringLiteral("ClsContract"),
                           .table = QStringLiteral("TBLSLCNTRCT"),
                           .key = QStringLiteral("F_SCID"),
                           .numberField = QStringLiteral("F_SCNO"),
                           .nameField = QStringLiteral("F_SCNAME"),
                           .fields = QStringLiteral("ContractList"),
                           .module = 31,
                           .myList = 701,
                           .teamList = 702,
                           .allList = 703,
                           .auditList = 704,
                           .recycleList = 2005,
                           .accountList = 215,
                           .contactList = 311,
                           .opportunityList = 112,
                           .currencyIndex = QStringLiteral("F_SCCURRIDX"),
                           .serverFigures = {QStringLiteral("F_TTPRICE"), QStringLiteral("F_TTPAYVALUE")}};
    return spec;
}

class ClsSalesDocument::Events : public datasource::ClsRecordsetListener {
public:
    explicit Events(ClsSalesDocument& owner) : m_owner(owner) {}
    // The rows read show their type and state in the language in use.
    void DataSourceInit() override
    {
        for (const NamedIndex& n : kNamedIndexes)
            showChineseNames(m_owner.DocumentRecordset, QLatin1String(n.shown), QLatin1String(n.chinese));
    }
    // F5 reads the rows again: they show their names again.
    void DataSourceRefresh() override { DataSourceInit(); }
    void ModifyBefore(const QString& f, const Variant& v, bool& cancel) override { m_owner.modifyBefore(f, v, cancel); }
    void UpdateRecordBefore(bool& cancel) override
    {
        if (refusesChange(m_owner.DocumentRecordset, m_owner.m_spec.module))
            cancel = true;
    }
    void DeleteRecordBefore(bool& cancel) override
    {
        if (refusesDelete(m_owner.DocumentRecordset))
            cancel = true;
    }
    void UserUpdateRecord(Enum_EditRecord& answer) override { answer = Enum_EditRecord(m_owner.m_SaveDocumentToDB()); }

private:
    ClsSalesDocument& m_owner;
};

// The host record moved: the documents of the record now current are read.
class ClsSalesDocument::HostEvents : public datasource::ClsRecordsetListener {
public:
    explicit HostEvents(ClsSalesDocument& owner) : m_owner(owner) {}
    void RecordPointerChange() override
    {
        if (m_owner.State >= 5 && m_owner.State <= 7)
            (void)m_owner.MyOpenRecordset(m_owner.State);
    }
    void dataSourceDestroyed(ClsRecordset* source) override
    {
        for (ClsRecordset*& host : m_owner.m_hosts) {
            if (host == source)
                host = nullptr;
        }
    }

private:
    ClsSalesDocument& m_owner;
};

ClsSalesDocument::ClsSalesDocument(Spec spec, QObject* parent)
    : QObject(parent), m_spec(std::move(spec)), m_events(std::make_unique<Events>(*this)),
      m_hostEvents(std::make_unique<HostEvents>(*this)),
      m_audit({m_spec.table, m_spec.key, m_spec.nameField, m_spec.myList, m_spec.auditList},
              [contract = m_spec.table == QLatin1String("TBLSLCNTRCT")] { return auditTexts(contract); })
{
    declare({.sources = {{&DocumentRecordset, QStringLiteral("DocumentRecordset"), {}}},
             .keyField = m_spec.key,
             .scopes = {{1, m_spec.fields, true, m_spec.myList},
                        {2, m_spec.fields, true, m_spec.teamList},
                        {3, m_spec.fields, true, m_spec.allList},
                        {4, m_spec.fields, true, m_spec.auditList},
                        {5, m_spec.fields, false, m_spec.accountList},
                        {6, m_spec.fields, false, m_spec.contactList},
                        {7, m_spec.fields, false, m_spec.opportunityList},
                        {8, m_spec.fields, false, m_spec.recycleList}},
             .fetchSource = QStringLiteral("EventDocumentRecordset_DataSourceInitUser"),
             .newRow = {.owner = true,
                        .currencyIndex = m_spec.currencyIndex,
                        .currencyCode = m_spec.currencyIndex.isEmpty() ? QString() : QStringLiteral("CURR_CODE"),
                        .currencySign = m_spec.currencyIndex.isEmpty() ? QString() : QStringLiteral("CURR_SIGN")},
             .masterScopes = {5, 6, 7},
             .serverClock = true});
    DocumentRecordset.addListener(m_events.get());
}

ClsSalesDocument::~ClsSalesDocument()
{
    MyCloseRecordset();
    for (ClsRecordset* host : m_hosts) {
        if (host)
            host->removeListener(m_hostEvents.get());
    }
    DocumentRecordset.removeListener(m_events.get());
}

void ClsSalesDocument::setHost(HostKind kind, ClsRecordset* host)
{
    ClsRecordset*& slot = m_hosts[int(kind) - 5];
    if (slot)
        slot->removeListener(m_hostEvents.get());
    slot = host;
    if (slot)
        slot->addListener(m_hostEvents.get());
}

ClsRecordset* ClsSalesDocument::hostOf(qint32 scope) const
{
    return scope >= 5 && scope <= 7 ? m_hosts[scope - 5] : nullptr;
}

QString ClsSalesDocument::hostKeyField(qint32 scope)
{
    switch (scope) {
    case 5: return QStringLiteral("F_ACCID");
    case 6: return QStringLiteral("F_CNTCTID");
    case 7: return QStringLiteral("F_OPPID");
    default: return {};
    }
}

qint16 ClsSalesDocument::MyOpenRecordset(std::optional<qint32> scope)
{
    try {
        ClsRecordset& ds = DocumentRecordset;
        qint32 openMode = scope.value_or(0);
        if (openMode == 0 && State != 0) {
            // A screen opening the controller as it is: only query mode ends.
            if (ds.EditStatus() == Enum_EditStatus::E_Query)
                (void)ds.CancelQuery();
            return 0;
        }
        if (openMode == 0)
            openMode = 1;
        if (openMode != State) {
            const Scope* s = scopeOf(openMode);
            if (!s || prepare(ds, s->fields))
                return -1;
            State = openMode;
            if (s->startingQuery && initScreenQuery(ds) != 0)
                return -1;
        }
        ds.UserOpenMode = datasource::Enum_UserMode::U_User;
        (void)ds.InitDataSource();
        (void)landOn(ds, m_spec.key, IDValue);
        return 0;
    } catch (const std::exception&) {
        return -1;
    }
}

void ClsSalesDocument::MyCloseRecordset()
{
    closeSources();
}

QString ClsSalesDocument::masterKey() const
{
    return hostKeyOf(hostOf(State), hostKeyField(State));
}

void ClsSalesDocument::fetchRows(const QString& condition, const QString& orderBy)
{
    if (!fetchDeclared(condition, orderBy))
        return;
    ClsRecordset* host = hostOf(State);
    if (!host)
        return;
    // A document added on a tab belongs to the record the tab shows (an opportunity's to its account
    // too).
    ClsRecordset& ds = DocumentRecordset;
    setDefault(ds, hostKeyField(State), valueOf(*host, hostKeyField(State)));
    if (State == 5) {
        setDefault(ds, QStringLiteral("ACC_SNAME"), valueOf(*host, QStringLiteral("F_ACCSNAME")));
    } else if (State == 6) {
        setDefault(ds, QStringLiteral("F_ACCID"), valueOf(*host, QStringLiteral("F_ACCID")));
        setDefault(ds, QStringLiteral("ACC_SNAME"), valueOf(*host, QStringLiteral("ACC_SNAME")));
        setDefault(ds, QStringLiteral("CONTACT_SURNAME"), valueOf(*host, QStringLiteral("F_SURNAME")));
        setDefault(ds, QStringLiteral("CONTACT_GIVENNAME"), valueOf(*host, QStringLiteral("F_GIVENNAME")));
    } else {
        setDefault(ds, QStringLiteral("OPP_NAME"), valueOf(*host, QStringLiteral("F_OPPNAME")));
        setDefault(ds, QStringLiteral("F_ACCID"), valueOf(*host, QStringLiteral("F_ACCID")));
        setDefault(ds, QStringLiteral("ACC_SNAME"), valueOf(*host, QStringLiteral("ACC_SNAME")));
    }
}

void ClsSalesDocument::modifyBefore(const QString& fieldName, const Variant& value, bool& cancel)
{
    Variant checked;
    (void)takesTyped(DocumentRecordset, fieldName, value, checked, cancel);
}

void ClsSalesDocument::ButtonEvents(const QString& fieldName, controls::Rect& rect, QWidget* form)
{
    fieldButton(documentFields(m_spec.table == contracts().table), DocumentRecordset, fieldName, rect, form, this);
}

void ClsSalesDocument::TextEvents(QWidget* form, const QString& fieldName, const QString& textValue,
                                  controls::Rect& rect, bool& cancel, controls::User& user, QWidget*& frm, qint32& mode)
{
    (void)mode;
    fieldText(documentFields(m_spec.table == contracts().table), DocumentRecordset, fieldName, textValue, rect, form, this,
              cancel, user, frm);
}

qint32 ClsSalesDocument::m_SaveDocumentToDB()
{
    auto save = SaveTransaction::open(QStringLiteral("m_SaveDocumentToDB"));
    if (!save)
        return Failed;
    ClsRecordset& ds = DocumentRecordset;
    const bool adding = ds.EditStatus() == Enum_EditStatus::E_AddNew || ds.EditStatus() == Enum_EditStatus::E_Copy;
    QString stored;
    // The server lists the signed-in user as the new document's owner and gives it its number.
    const RowTable table{.table = m_spec.table, .keyField = m_spec.key};
    const qint32 answer = save->run([&] { return saveRow(*save, ds, table, stored); });
    if (answer == Saved) {
        readBackStamps(ds, m_spec.table, m_spec.key, stored);
        readBackColumns(stored, (adding ? QStringList{m_spec.numberField} : QStringList{}) + m_spec.serverFigures);
    }
    return answer;
}

void ClsSalesDocument::readBackColumns(const QString& key, const QStringList& columns)
{
    client::MdlDataCenter* dc = session();
    QList<ClsFields*> fields;
    for (const QString& column : columns) {
        if (ClsFields* f = fieldOf(DocumentRecordset, column))
            fields << f;
    }
    if (!dc || key.isEmpty() || fields.isEmpty())
        return;
    QStringList names;
    for (const ClsFields* f : std::as_const(fields))
        names << f->Name;
    Recordset row;
    const QString select = QStringLiteral("SELECT ") + names.join(u',') + QStringLiteral(" FROM ") + m_spec.table
        + QStringLiteral(" WHERE ") + m_spec.key + u'=' + sqlliteral::quoteText(key);
    if (dc->DataCenter().OpenRecordsetByString(row, select) >= 0 && row.isOpen() && row.recordCount() > 0) {
        (void)row.moveFirst();
        for (ClsFields* f : std::as_const(fields))
            (void)f->SetValue(row.value(f->Name), 0);
    }
    row.close();
}

void ClsSalesDocument::ShareGrant()
{
    const QList<popups::PickedUser> users =
        pickSharingUsers(DocumentRecordset, false, [this] { endQuietly(m_spec.controller + QStringLiteral("ShareGrant")); });
    shareRecords(DocumentRecordset, m_spec.table, m_spec.key, users);
}

void ClsSalesDocument::OwnerTransfer()
{
    const QList<popups::PickedUser> users = pickSharingUsers(
        DocumentRecordset, true, [this] { endQuietly(m_spec.controller + QStringLiteral("OwnerTransfer")); });
    if (!users.isEmpty())
        transferRecords(DocumentRecordset, m_spec.table, m_spec.key, users.first(), Refetch::AfterAMove);
}

bool ClsSalesDocument::runCommand(const QString& word)
{
    try {
        if (recycleWord(word, DocumentRecordset, m_spec.table, m_spec.key))
            return true;
        if (word == QLatin1String("Audit"))
            (void)requestAudit();
        else if (word == QLatin1String("AuditOpinionApprove"))
            (void)giveOpinion(1);
        else if (word == QLatin1String("AuditOpinionReject"))
            (void)giveOpinion(2);
        else if (word == QLatin1String("CombinedDocument"))
            (void)openDocumentTree();
        else
            return false;
    } catch (const std::exception& ex) {
        reportException(word, ex);
    }
    return true;
}

FrmDocumentTree* ClsSalesDocument::openDocumentTree()
{
    ClsRecordset& ds = DocumentRecordset;
    if (!session() || isQueryOrNothing(ds) || ds.Rows() == 0)
        return nullptr;
    return FrmDocumentTree::openOnStored(ds, m_spec.table, m_spec.key, m_spec.nameField);
}

qint32 ClsSalesDocument::requestAudit()
{
    // The document goes to its auditors as stored; the user hears that it went, the auditors that
    // it waits for them.
    ClsRecordset& ds = DocumentRecordset;
    const Variant current = GetValue();
    return m_audit.request(ds, [&] { (void)landOn(ds, m_spec.key, current); });
}

qint32 ClsSalesDocument::giveOpinion(qint32 opinion)
{
    ClsRecordset& ds = DocumentRecordset;
    client::MdlDataCenter* dc = session();
    if (!dc || isQueryOrNothing(ds) || ds.Rows() == 0)
        return 0;
    const QString key = valueOf(ds, m_spec.key).displayText();
    const QString name = valueOf(ds, m_spec.nameField).displayText();
    if (key.isEmpty())
        return 0;
    std::optional<QString> typed;
    if (m_commentAsker) {
        typed = m_commentAsker(name);
    } else {
        QString text;
        if (screens::ShowPopInputText(screens::MdlProcessForm::mainWindow(), name, text, kCommentBytes) == 0)
            typed = text;
    }
    if (!typed)
        return 0;
    // The trail keeps 255 characters of at most 256 bytes (a character above 255 counts two).
    const QString comment = datasource::MdlProcess::GetLeftBytes(*typed, kCommentBytes).left(255);
    const qint32 answer = dc->DataCenter().Audit(m_spec.table, key, opinion, comment) == 0 ? 0 : -1;
    if (answer != 0)
        dc->ShowDCenterError(QStringLiteral("Audit"));
    (void)ds.RefreshDataSource();
    return answer;
}

} // namespace qv::proposals
