// The document data source's events reach the controller through a small listener, the hosts'
// moves through the records base's ScopeHosts; the lists, the save and the document window are the
// sales tree's.
#include "clssalesdocument.h"

#include "clsfields.h"
#include "errorreporter.h"
#include "language.h"
#include "fieldevents.h"
#include "sqlliteral.h"

namespace qv::proposals {

using datasource::ClsFields;
using datasource::ClsRecordset;
using records::Saved;

namespace {

// The operation ends under its title with number 0 and no text, which shows nothing: the save's own
// messages are the ones the user sees.
void endQuietly(const QString& title)
{
    qint32 number = 0;
    QString description;
    dialogs::ErrorReporter::instance().ShowErrMessage(title, number, description);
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
                                           // The accounts the user may pick, as a quote's: never the own company.
                                           {"ACC_SNAME", When::Always, {}, fieldevents::accountPicker(), {}},
                                           {"OPP_NAME", When::Always, {}, opportunityList(), {}}};
    QList<fieldevents::EmptyRule> empties{{QStringLiteral("ACC_SNAME"), names({"F_ACCID", "ACC_SNAME"})},
                                          {QStringLiteral("OPP_NAME"), names({"F_OPPID", "OPP_NAME"})}};
    QList<fieldevents::LookupRule> lookups{
        lookup("ACC_SNAME", 2, "", {typed("F_ACCSNAME")}, {{"F_ACCID", "F_ACCID", {}}, {"ACC_SNAME", "F_ACCSNAME", {}}},
               fieldevents::accountNotFound()),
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
    void UpdateRecordBefore(bool& cancel) override
    {
        if (refusesChange(m_owner.DocumentRecordset, m_owner.spec().module))
            cancel = true;
    }
    void DeleteRecordBefore(bool& cancel) override
    {
        if (refusesDelete(m_owner.DocumentRecordset))
            cancel = true;
    }

private:
    ClsSalesDocument& m_owner;
};

ClsSalesDocument::ClsSalesDocument(Spec spec, QObject* parent)
    : ClsSalesTree(std::move(spec), parent),
      records::AuditedRecords(DocumentRecordset, {this->spec().table, this->spec().key, this->spec().nameField,
                                                  this->spec().myList, this->spec().auditList},
                              [contract = this->spec().table == QLatin1String("TBLSLCNTRCT")] { return auditTexts(contract); }),
      m_events(std::make_unique<Events>(*this)),
      // The host record moving reads the documents of the record now current; a document added on
      // a tab belongs to the record the tab shows (a contact's and an opportunity's to its account
      // too).
      m_hosts(records::ScopeHosts::salesHosts(),
              [this] { return State; }, [this] { (void)MyOpenRecordset(State); })
{
    const QString& currency = this->spec().currencyIndex;
    declareTree(DocumentRecordset, QStringLiteral("DocumentRecordset"), true,
                {.newRow = {.owner = true,
                            .currencyIndex = currency,
                            .currencyCode = currency.isEmpty() ? QString() : QStringLiteral("CURR_CODE"),
                            .currencySign = currency.isEmpty() ? QString() : QStringLiteral("CURR_SIGN")},
                 .masterScopes = {5, 6, 7}});
    DocumentRecordset.addListener(m_events.get());
}

ClsSalesDocument::~ClsSalesDocument()
{
    leaveList();
    DocumentRecordset.removeListener(m_events.get());
}

void ClsSalesDocument::setHost(HostKind kind, ClsRecordset* host)
{
    m_hosts.follow(qint32(kind), host);
}

QString ClsSalesDocument::masterKey() const
{
    return m_hosts.masterKey(State);
}

void ClsSalesDocument::fetchRows(const QString& condition, const QString& orderBy)
{
    if (fetchDeclared(condition, orderBy))
        m_hosts.copyInto(DocumentRecordset, State, records::ScopeHosts::Into::Defaults);
}

const fieldevents::FieldEvents* ClsSalesDocument::fieldTable() const
{
    return &documentFields(spec().table == contracts().table);
}

qint32 ClsSalesDocument::m_SaveDocumentToDB()
{
    QString stored;
    bool adding = false;
    const qint32 answer = saveListRow(QStringLiteral("m_SaveDocumentToDB"), {.table = spec().table, .keyField = spec().key}, stored, adding);
    if (answer != Saved || stored.isEmpty())
        return answer;
    // The columns as stored: the new document's number, the server's figures.
    QList<ClsFields*> fields;
    QStringList names;
    for (const QString& column : (adding ? QStringList{spec().numberField} : QStringList{}) + spec().serverFigures) {
        if (ClsFields* f = fieldOf(DocumentRecordset, column)) {
            fields << f;
            names << f->Name;
        }
    }
    if (!fields.isEmpty())
        showStored(QStringLiteral("SELECT ") + names.join(u',') + QStringLiteral(" FROM ") + spec().table + QStringLiteral(" WHERE ")
                       + spec().key + u'=' + sqlliteral::quoteText(stored),
                   fields);
    return answer;
}

void ClsSalesDocument::ShareGrant()
{
    const QList<popups::PickedUser> users =
        pickSharingUsers(DocumentRecordset, false, [this] { endQuietly(spec().controller + QStringLiteral("ShareGrant")); });
    shareRecords(DocumentRecordset, spec().table, spec().key, users);
}

void ClsSalesDocument::OwnerTransfer()
{
    const QList<popups::PickedUser> users = pickSharingUsers(
        DocumentRecordset, true, [this] { endQuietly(spec().controller + QStringLiteral("OwnerTransfer")); });
    if (!users.isEmpty())
        transferRecords(DocumentRecordset, spec().table, spec().key, users.first(), Refetch::AfterAMove);
}

bool ClsSalesDocument::commandAvailable(const QString& word, bool rows) const
{
    if (word == QLatin1String("Audit"))
        return rows && auditRequestable();
    return ClsSalesTree::commandAvailable(word, rows);
}

bool ClsSalesDocument::runTreeWord(const QString& word)
{
    return recycleWord(word, DocumentRecordset, spec().table, spec().key) || auditWord(word);
}

} // namespace qv::proposals
