// The quotation data source's events reach the controller through a small listener, the host
// lists' through the records base's ScopeHosts. Every key and value placed into SQL text is formed
// by the quoting helpers of common/sqlliteral; the opinion's comment is a value the server binds, so
// it travels as typed.
#include "clsquote.h"

#include "quotedocument.h"
#include "quotefields.h"
#include "quotestexts.h"

#include "childrows.h"
#include "clsfields.h"
#include "datahelpers.h"
#include "datevalue.h"
#include "errorreporter.h"
#include "frmshowerr.h"
#include "frmshowinfor.h"
#include "fieldevents.h"
#include "mdldatacenter.h"
#include "mdldatasource.h"
#include "mdlprocessformat.h"
#include "mdlprocessform.h"
#include "mdlwordprocess.h"
#include "messageboxport.h"
#include "poplaunchers.h"
#include "popupservices.h"
#include "screenports.h"
#include "proxy/datacenter.h"
#include "sqlliteral.h"

#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QTime>

#include <cmath>

#include <exception>

namespace qv::quotes {

using datasource::ClsRecordset;
using datasource::Enum_EditRecord;
using datasource::Enum_EditStatus;
using records::Saved;
using sqlliteral::quoteText;

namespace {

// Controls the list of quotations: which ones are read, how a row is checked and saved, and what
// can be made from the current one. State selects the scope, and in the scopes of an account,
// contact or opportunity the key comes from the host list followed for it. The nested listener
// passes the data source's events on to the controller's defaults and checks, and may stop them
// through cancel. Saving goes through m_SaveQuoteToDB, which then reads back what the server
// computed. Printing, copying and making a contract first store pending edits, because they work
// from the stored record.
const QString kQuoteTable = QStringLiteral("TBLQTLIST");
const QString kKey = QStringLiteral("F_QTLID");
// The record type of quotations (the server's copy service) and the upgrade of an opportunity.
constexpr qint32 kQuotationType = 12;
constexpr qint32 kOpportunityToQuotation = 0x70703012;
constexpr qint32 kQuotationToContract = 0x70712013;
// The contracts' rights module and the own range's create operation.
constexpr qint32 kContractModule = 31;
// The quotations' rights module (the client's numbering; the price lists' is 14).
constexpr qint32 kQuoteModule = 32;
// Asked of the quotations' module before making a quotation and of the contracts' module before
// making a contract.
constexpr qint32 kCreateOperation = 2;
// The own quotations a user submits and those awaiting his opinion.
constexpr qint32 kOwnList = 501;
// This number and the one above recur as literals in the constructor's scope table, as the frames
// of scopes 4 and 1; they have to change together.
constexpr qint32 kAuditList = 504;

// The constructor hands over this function itself, not its result, so the texts are not built at
// that point.
records::RecordAudit::Texts auditTexts()
{
    using T = QuotesTexts;
    return records::RecordAudit::textsOf(&T::text, {T::Info, T::SelectForAudit, T::RequestAudit, T::RequestComplete, T::Title,
                                                    T::AuditRecordLost, T::AuditingRecordGone, T::CommentPrompt, T::AuditNotice});
}

using fieldevents::keyList;
using fieldevents::lookup;
using fieldevents::names;
using fieldevents::plain;
using fieldevents::Popup;
using fieldevents::typed;
using fieldevents::When;

// Like its siblings below, it is used twice in quoteFields: with the default for the field's popup
// and with true for the lookup of typed text.
fieldevents::Opener priceListList(bool startWithText = false)
{
    return keyList("F_PLID", "PL_NAME", "TBLPRICELIST", "F_PLID", "F_PLNAME", startWithText);
}

fieldevents::Opener opportunityList(bool startWithText = false)
{
    return keyList("F_OPPID", "OPP_NAME", "TBLOPPORTUNITY", "F_OPPID", "F_OPPNAME", startWithText);
}

fieldevents::Opener contactList(bool startWithText = false)
{
    return keyList("F_CNTCTID", "CONTACT_SURNAME", "TBLCONTACT", "F_CNTCTID", "F_SURNAME", startWithText);
}

// Types and statuses carry two name columns in their tables, hence nameList here instead of
// keyList.
fieldevents::Opener typeList(bool startWithText = false)
{
    return fieldevents::nameList("F_QTLTYPEIDX", "QTLTYPE_DESCRIPT", "TURQTLTYPE", "F_QTLTYPEIDX", "F_QTLTYPENAME", "F_QTLTYPECNAME",
                    startWithText);
}

fieldevents::Opener statusList(bool startWithText = false)
{
    return fieldevents::nameList("F_QTLSTATUSIDX", "QTLSTATUS_DESCRIPT", "TURQTLSTATUS", "F_QTLSTATUSIDX", "F_QTLSTATUSNAME",
                    "F_QTLSTATUSCNAME", startWithText);
}

fieldevents::Opener templateList(bool startWithText = false)
{
    return keyList("F_QTLTMPLTID", "TFILE__NAME", "TBLQTLTMPLT", "F_QTLTMPLTID", "F_QTLTMPLTNAME", startWithText);
}

// The quotation's column F_QTLCURRIDX and the table's key F_CURRIDX differ in name, unlike the
// other lists, where one name serves both sides.
fieldevents::Opener currencyList(bool startWithText = false)
{
    return keyList("F_QTLCURRIDX", "CURR_CODE", "TURCURRENCY", "F_CURRIDX", "F_CURRCODE", startWithText);
}

const fieldevents::FieldEvents& quoteFields()
{
    // Built once and shared by all controllers, so it holds no state of a single list. The first
    // part gives each field its popup, the second groups the columns that belong together, and the
    // third resolves typed text to a key. A field offered both ways needs its entry in the first
    // and the third part; the contact's lookup also fills the given name.
    static const fieldevents::FieldEvents events(
        {{"ACC_SNAME", When::Always, {}, fieldevents::accountPicker(), {}},
         {"PL_NAME", When::Always, {}, priceListList(), {}},
         {"OPP_NAME", When::Always, {}, opportunityList(), {}},
         {"CONTACT_SURNAME", When::Always, {}, contactList(), {}},
         {"CURR_CODE", When::Always, {}, currencyList(), {}},
         {"QTLTYPE_DESCRIPT", When::Always, {}, typeList(), {}},
         {"QTLSTATUS_DESCRIPT", When::Always, {}, statusList(), {}},
         {"TFILE__NAME", When::Always, {}, templateList(), {}},
         {"F_DESCRIPT", When::Always, {}, plain(Popup::Text), {}},
         {"F_QTLTIME", When::Always, {}, plain(Popup::DateTime), {}},
         {"F_QTLVALIDITY", When::Always, {}, plain(Popup::DateTime), {}}},
        {{QStringLiteral("ACC_SNAME"), names({"F_ACCID", "ACC_SNAME"})},
         {QStringLiteral("PL_NAME"), names({"F_PLID", "PL_NAME"})},
         {QStringLiteral("OPP_NAME"), names({"F_OPPID", "OPP_NAME"})},
         {QStringLiteral("CONTACT_SURNAME"), names({"F_CNTCTID", "CONTACT_SURNAME", "CONTACT_GIVENNAME"})},
         {QStringLiteral("QTLTYPE_DESCRIPT"), names({"F_QTLTYPEIDX", "QTLTYPE_DESCRIPT"})},
         {QStringLiteral("QTLSTATUS_DESCRIPT"), names({"F_QTLSTATUSIDX", "QTLSTATUS_DESCRIPT"})},
         {QStringLiteral("TFILE__NAME"), names({"F_QTLTMPLTID", "TFILE__NAME"})}},
        {lookup("ACC_SNAME", 2, "", {typed("F_ACCSNAME")}, {{"F_ACCID", "F_ACCID", {}}}, fieldevents::accountNotFound()),
         lookup("PL_NAME", 0, "TBLPRICELIST", {typed("F_PLNAME")}, {{"F_PLID", "F_PLID", {}}}, priceListList(true)),
         lookup("OPP_NAME", 0, "TBLOPPORTUNITY", {typed("F_OPPNAME")}, {{"F_OPPID", "F_OPPID", {}}}, opportunityList(true)),
         lookup("CONTACT_SURNAME", 0, "TBLCONTACT", {typed("F_SURNAME")},
                {{"F_CNTCTID", "F_CNTCTID", {}}, {"CONTACT_GIVENNAME", "F_GIVENNAME", {}}}, contactList(true)),
         lookup("QTLTYPE_DESCRIPT", 0, "TURQTLTYPE", {fieldevents::typedName("F_QTLTYPENAME", "F_QTLTYPECNAME")},
                {{"F_QTLTYPEIDX", "F_QTLTYPEIDX", {}}}, typeList(true)),
         lookup("QTLSTATUS_DESCRIPT", 0, "TURQTLSTATUS", {fieldevents::typedName("F_QTLSTATUSNAME", "F_QTLSTATUSCNAME")},
                {{"F_QTLSTATUSIDX", "F_QTLSTATUSIDX", {}}}, statusList(true)),
         lookup("TFILE__NAME", 0, "TBLQTLTMPLT", {typed("F_QTLTMPLTNAME")}, {{"F_QTLTMPLTID", "F_QTLTMPLTID", {}}},
                templateList(true)),
         lookup("CURR_CODE", 0, "TURCURRENCY", {typed("F_CURRCODE")}, {{"F_QTLCURRIDX", "F_CURRIDX", {}}},
                currencyList(true))});
    return events;
}

// The operation ends under its title with number 0 and no text, which shows nothing: the save's
// own messages are the ones the user sees.
void endQuietly(const QString& title)
{
    // ShareGrant and OwnerTransfer each wrap this in a callback with their own title.
    qint32 number = 0;
    QString description;
    dialogs::ErrorReporter::instance().ShowErrMessage(title, number, description);
}

bool nothingHere(ClsRecordset& ds)
{
    // Joins the base's test with a row count, so a list that is open but empty is caught too.
    // Printing, copying, making a contract and the audit popup all ask this before reading the
    // current row.
    return records::RecordController::isQueryOrNothing(ds) || ds.Rows() == 0;
}

} // namespace

// Holds only a reference to the controller, which owns it through m_events and unregisters it in
// its destructor. Being nested, it can call the controller's non-public methods.
class ClsQuote::Events : public datasource::ClsRecordsetListener {
public:
    explicit Events(ClsQuote& owner) : m_owner(owner) {}
    // The rows read show their type and state by their names in the language in use.
    void DataSourceInit() override
    {
        showChineseNames(m_owner.QuoteRecordset, QStringLiteral("QTLTYPE_DESCRIPT"), QStringLiteral("QTLTYPE_CNAME"));
        showChineseNames(m_owner.QuoteRecordset, QStringLiteral("QTLSTATUS_DESCRIPT"), QStringLiteral("QTLSTATUS_CNAME"));
    }
    // F5 reads the rows again: they show their names again.
    void DataSourceRefresh() override { DataSourceInit(); }
    // Runs after the row exists, since the defaults are written straight into its fields.
    void NewRecordAfter() override { m_owner.setNewRecordDefaults(); }
    // A copy is the server's, with the lines and terms and a new number: the data source's own
    // copy of the row (which would carry neither) gives way to it, once the data source is done.
    void CopyRecordBefore(bool& cancel) override
    {
        // The data source's own copy is cancelled at once, while the server's copy is queued.
        // CopyQuote saves and refreshes this same recordset, which must not happen inside one of
        // its events. With the controller as context, Qt drops the call if the controller is
        // destroyed first.
        cancel = true;
        QMetaObject::invokeMethod(&m_owner, [owner = &m_owner] { (void)owner->CopyQuote(); }, Qt::QueuedConnection);
    }
    void UpdateRecordBefore(bool& cancel) override { m_owner.updateRecordBefore(cancel); }
    void DeleteRecordBefore(bool& cancel) override
    {
        // cancel is only ever raised, never reset, so a refusal already made elsewhere survives.
        if (refusesDelete(m_owner.QuoteRecordset))
            cancel = true;
    }

private:
    ClsQuote& m_owner;
};

// The listener and the two lambdas keep only the controller's address here, so they can be made
// before the object is complete; the lambdas read State when called, not now.
ClsQuote::ClsQuote(QObject* parent)
    : QObject(parent), records::AuditedRecords(QuoteRecordset, {kQuoteTable, kKey, QStringLiteral("F_QTLNAME"), kOwnList, kAuditList}, auditTexts),
      m_events(std::make_unique<Events>(*this)),
      // The host record moving reads the quotations of the record now current; a quotation added
      // on a record's tab belongs to that record (an opportunity's and a contact's to its account too).
      m_hosts(records::ScopeHosts::salesHosts(),
              [this] { return State; }, [this] { (void)MyOpenRecordset(State); })
{
    // Each scope gives its number, view, a flag and the frame. Scopes 3 and 4 share a view, as do
    // 1 and 8, and differ in flag or frame. Scopes 5, 6 and 7 depend on a host record, and their
    // numbers must match those used by the three host setters and by the tests for State 7.
    declareList({.sources = {{&QuoteRecordset, QStringLiteral("QuoteRecordset"), {}}},
             .keyField = kKey,
             .scopes = {{1, QStringLiteral("QuoteMyQuote"), true, 501},
                        {2, QStringLiteral("QuoteMyTeamQuote"), true, 502},
                        {3, QStringLiteral("QuoteAllQuote"), true, 503},
                        {4, QStringLiteral("QuoteAllQuote"), false, 504},
                        {5, QStringLiteral("AccountQuote"), false, 214},
                        {6, QStringLiteral("ContactQuote"), false, 310},
                        {7, QStringLiteral("OpportunityQuote"), false, 111},
                        {8, QStringLiteral("QuoteMyQuote"), false, 2003}},
             .fetchSource = QStringLiteral("EventQuoteRecordset_DataSourceInitUser"),
             .newRow = {.owner = true,
                        .currencyIndex = QStringLiteral("F_QTLCURRIDX"),
                        .currencyCode = QStringLiteral("CURR_CODE"),
                        .currencySign = QStringLiteral("CURR_SIGN")},
             .masterScopes = {5, 6, 7},
             .serverClock = true});
    // The recordset gets a bare pointer; ownership stays with m_events.
    QuoteRecordset.addListener(m_events.get());
}

ClsQuote::~ClsQuote()
{
    // The list is left first, then the listener is unregistered while both objects still exist;
    // otherwise the recordset could keep a pointer to a destroyed listener.
    leaveList();
    QuoteRecordset.removeListener(m_events.get());
}

void ClsQuote::setAccountHost(ClsRecordset* accounts)
{
    // 5 is the scope read by the AccountQuote view.
    m_hosts.follow(5, accounts);
}

void ClsQuote::setContactHost(ClsRecordset* contacts)
{
    // 6 is the scope read by the ContactQuote view.
    m_hosts.follow(6, contacts);
}

void ClsQuote::setOpportunityHost(ClsRecordset* opportunities)
{
    // 7 is the scope read by the OpportunityQuote view, and the only one in which the
    // QuoteFromOpportunity command is offered.
    m_hosts.follow(7, opportunities);
}

QString ClsQuote::masterKey() const
{
    // The meaning of the key changes with State: an account's in 5, a contact's in 6, an
    // opportunity's in 7. Callers must check State before using it as one of these.
    return m_hosts.masterKey(State);
}

void ClsQuote::setNewRecordDefaults()
{
    ClsRecordset& ds = QuoteRecordset;
    // Today by the server's clock (the one the list's dates are read by), the machine's without it.
    double today = 0;
    // Computed before the server is asked, so a usable date is already in place if serverTime
    // leaves the value alone.
    if (const Result<double> local = dates::fromDateTime(QDate::currentDate(), QTime(0, 0)); local.ok())
        today = local.value();
    serverTime(today);
    // The whole part is the day and the fraction the time, so 45000.75 is stored as 45000.
    setField(ds, QStringLiteral("F_QTLTIME"), Variant::fromDate(std::floor(today)));
    setField(ds, QStringLiteral("F_REVISION"), Variant::fromLong(1));
    setField(ds, QStringLiteral("F_TTRDISCOUNT"), Variant::fromLong(0));
    // Comes last, so that what the host record gives is not overwritten by the defaults above.
    m_hosts.copyInto(ds, State, records::ScopeHosts::Into::Values);
}

const fieldevents::FieldEvents* ClsQuote::fieldTable() const
{
    return &quoteFields();
}

void ClsQuote::checkTyped(const QString& fieldName, const Variant& checked, bool& cancel)
{
    // The discount is a percentage: the server refuses anything outside 0 to 100, said here first.
    if (fieldName.compare(QLatin1String("F_TTRDISCOUNT"), Qt::CaseInsensitive) == 0 && present(checked)) {
        // A blank discount never gets here, because the condition above asks for a present value.
        // 0 and 100 are accepted, 100.01 is refused.
        const Result<double> rate = checked.toDouble();
        if (!rate.ok() || rate.value() < 0 || rate.value() > 100) {
            inform(QuotesTexts::DiscountRange);
            cancel = true;
        }
    }
}

void ClsQuote::updateRecordBefore(bool& cancel)
{
    ClsRecordset& ds = QuoteRecordset;
    // Only changes to a stored row are examined; a row being added has neither a lock nor an
    // owner's right to ask about yet.
    if (ds.EditStatus() != Enum_EditStatus::E_Modify)
        return;
    // The lock is tested before the right and returns at once, so a locked quotation is refused
    // whoever the user is.
    if (isSet(valueOf(ds, QStringLiteral("F_LOCKED")))) {
        inform(QuotesTexts::Locked);
        cancel = true;
        return;
    }
    // The quotation's own change right decides, by its owner and team.
    if (refusesChange(ds, kQuoteModule))
        cancel = true;
}

void ClsQuote::ButtonEvents(const QString& fieldName, controls::Rect& rect, QWidget* form)
{
    // The audit state's button shows the quotation's audit: its rule, levels and opinions.
    if (fieldName.compare(QLatin1String("AUDIT_STATUS"), Qt::CaseInsensitive) != 0) {
        // Every other field's button keeps the behaviour of the list's base class.
        ListController::ButtonEvents(fieldName, rect, form);
        return;
    }
    // Standard exceptions end here as a reported error instead of travelling on into the caller's
    // event handling.
    try {
        // A row being added has no stored key whose audit could be shown. Without a form the popup
        // takes the main window as its parent.
        if (!nothingHere(QuoteRecordset) && QuoteRecordset.EditStatus() != Enum_EditStatus::E_AddNew)
            (void)screens::ShowPopAudit(form ? form : screens::MdlProcessForm::mainWindow(), screens::popRectOf(rect),
                                        kQuoteTable, valueOf(QuoteRecordset, kKey));
    } catch (const std::exception& ex) {
        reportException(QStringLiteral("ButtonEvents"), ex);
    }
}

bool ClsQuote::readBackServerColumns(const QString& key)
{
    // These names must match the columns of the SELECT below, so a further column has to be added
    // in both places. TOTAL_DISCOUNT is not stored but computed there: a price of 1000 and a value
    // of 900 give 100.
    static const QList<std::pair<QString, QString>> columns{
        {QStringLiteral("F_QTLNO"), QStringLiteral("F_QTLNO")},
        {QStringLiteral("F_TTPRICE"), QStringLiteral("F_TTPRICE")},
        {QStringLiteral("F_TTVALUE"), QStringLiteral("F_TTVALUE")},
        {QStringLiteral("TOTAL_DISCOUNT"), QStringLiteral("TOTAL_DISCOUNT")},
        {QStringLiteral("F_AUDITSTIDX"), QStringLiteral("F_AUDITSTIDX")},
        {QStringLiteral("F_LOCKED"), QStringLiteral("F_LOCKED")}};
    // An empty key would match no quotation, so the server is not asked.
    if (key.isEmpty())
        return false;
    return readBack(session(), QuoteRecordset,
                    QStringLiteral("SELECT F_QTLNO, F_TTPRICE, F_TTVALUE, F_TTPRICE - F_TTVALUE AS TOTAL_DISCOUNT, "
                                   "F_AUDITSTIDX, F_LOCKED FROM TBLQTLIST WHERE F_QTLID=")
                        + quoteText(key),
                    columns);
}

qint32 ClsQuote::m_SaveQuoteToDB()
{
    // Lines first: they are keyed by their document, which no cascade follows.
    const auto lines = [](SaveTransaction& save, const QString& key) {
        // Passed as the step before the delete. A negative answer fails the save through failCall;
        // zero deleted lines is no failure, as a quotation may have none.
        return save.server().Delete(QStringLiteral("TBLQTITEM"), QStringLiteral("F_HOSTRECID=") + quoteText(key)) < 0
            ? save.failCall()
            : Saved;
    };
    // Both variables are filled by saveListRow; only the stored key is used afterwards.
    QString stored;
    bool adding = false;
    const qint32 answer =
        saveListRow(QStringLiteral("m_SaveQuoteToDB"), {.table = kQuoteTable, .keyField = kKey}, stored, adding, {.beforeDelete = lines});
    // Brings the number, totals and audit state that the server set during the save. The result is
    // ignored on purpose of the return value: a failed read must not report a stored quotation as
    // unsaved.
    if (answer == Saved && !stored.isEmpty())
        (void)readBackServerColumns(stored);
    return answer;
}

void ClsQuote::ShareGrant()
{
    // The picked users are passed on as they are, and sharing applies to all of them; compare
    // OwnerTransfer, which takes one.
    const QList<popups::PickedUser> users =
        pickSharingUsers(QuoteRecordset, false, [] { endQuietly(QStringLiteral("QuoteShareGrant")); });
    shareRecords(QuoteRecordset, kQuoteTable, kKey, users);
}

void ClsQuote::OwnerTransfer()
{
    const QList<popups::PickedUser> users =
        pickSharingUsers(QuoteRecordset, true, [] { endQuietly(QStringLiteral("QuoteOwnerTransfer")); });
    // The emptiness test is required, as first() on an empty list is invalid. Only the first user
    // picked becomes the owner.
    if (!users.isEmpty())
        transferRecords(QuoteRecordset, kQuoteTable, kKey, users.first(), Refetch::AfterAMove);
}

bool ClsQuote::commandAvailable(const QString& word, bool rows) const
{
    constexpr qint32 kModifyOperation = 5;
    // Does not depend on rows: an opportunity without quotations is just where the first one is
    // made. It needs State 7, a current opportunity and the right to create.
    if (word == QLatin1String("QuoteFromOpportunity"))
        return State == 7 && !masterKey().isEmpty() && popups::havePermission(kQuoteModule, 1, kCreateOperation);
    if (word == QLatin1String("ContractFromQuote"))
        return rows && popups::havePermission(kContractModule, 1, kCreateOperation);
    // The cheaper conditions stand first, so auditRequestable is asked only when there are rows
    // and the user has the right.
    if (word == QLatin1String("Audit"))
        return rows && popups::havePermission(kQuoteModule, 1, kModifyOperation) && auditRequestable();
    // All words not named above need nothing more than a row to act on.
    return rows;
}

bool ClsQuote::runCommand(const QString& word)
{
    // Recycle words are tried first and the audit words further down; both helpers carry out the
    // word themselves and return true when it was theirs.
    if (recycleWord(word, QuoteRecordset, kQuoteTable, kKey))
        return true;
    if (word == QLatin1String("Duplicate") || word == QLatin1String("CopyQuote"))
        (void)CopyQuote();
    else if (auditWord(word))
        return true;
    else if (word == QLatin1String("QuoteFromOpportunity")) {
        // In another scope the master key may be an account's or a contact's, so outside State 7
        // it is treated as no opportunity.
        const QString opportunity = State == 7 ? masterKey() : QString();
        if (opportunity.isEmpty())
            inform(QuotesTexts::NoOpportunity);
        else
            (void)QuoteFromOpportunity(opportunity);
    } else if (word == QLatin1String("ContractFromQuote"))
        (void)ContractFromQuote();
    else if (word == QLatin1String("PrintQuote"))
        (void)PrintQuote();
    else
        return false;
    // True means the word was known, not that the action succeeded; the results of the calls above
    // are discarded.
    return true;
}

std::optional<QuoteContent> ClsQuote::printContent()
{
    ClsRecordset& ds = QuoteRecordset;
    client::MdlDataCenter* dc = session();
    // A row being added or copied is not stored yet, so the server has no lines or terms to read
    // for it.
    if (!dc || nothingHere(ds) || ds.EditStatus() == Enum_EditStatus::E_AddNew || ds.EditStatus() == Enum_EditStatus::E_Copy)
        return std::nullopt;
    const QString key = valueOf(ds, kKey).displayText();
    if (key.isEmpty())
        return std::nullopt;
    // The head as the server keeps it now (the totals of the last line saved included).
    (void)readBackServerColumns(key);
    // Reads the row after the read-back above, so the totals it returns are the refreshed ones.
    const auto text = [&ds](const char* name) { return valueOf(ds, QLatin1String(name)).displayText(); };
    // Trimming removes the joining space when one part is missing: an empty surname with "Anna"
    // gives "Anna", and two empty parts give an empty text.
    const QString contact = (text("CONTACT_SURNAME") + u' ' + text("CONTACT_GIVENNAME")).trimmed();
    // A missing or unreadable date prints as an empty text; others print in ISO form, such as
    // 2024-03-05.
    const auto day = [&ds](const char* name) {
        const Result<double> d = valueOf(ds, QLatin1String(name)).toDate();
        return d.ok() && !valueOf(ds, QLatin1String(name)).isMissing() ? dates::toDate(d.value()).toString(Qt::ISODate)
                                                                       : QString();
    };
    QuoteContent c;
    // The names on the left are the keys by which values are found again, as PrintQuote does with
    // QuoteNo. A discount rate of "0" is turned into an empty text, so no zero rate is printed.
    c.head = {{QStringLiteral("QuoteNo"), text("F_QTLNO")},
              {QStringLiteral("QuoteName"), text("F_QTLNAME")},
              {QStringLiteral("Account"), text("ACC_SNAME")},
              {QStringLiteral("Contact"), contact},
              {QStringLiteral("Opportunity"), text("OPP_NAME")},
              {QStringLiteral("Currency"), text("CURR_CODE")},
              {QStringLiteral("QuoteDate"), day("F_QTLTIME")},
              {QStringLiteral("Validity"), day("F_QTLVALIDITY")},
              {QStringLiteral("ItemTotal"), printedAmount(text("F_TTPRICE"))},
              {QStringLiteral("DiscountRate"), text("F_TTRDISCOUNT") == QLatin1String("0") ? QString() : text("F_TTRDISCOUNT")},
              {QStringLiteral("Discount"), printedAmount(text("TOTAL_DISCOUNT"))},
              {QStringLiteral("Total"), printedAmount(text("F_TTVALUE"))}};
    Recordset lines;
    // Read anew from the server by the quotation's key and ordered by line number, independent of
    // any lines shown on a screen. Any answer but 0 ends the printing.
    if (dc->DCenterOpenRecordsetByID(lines, 505, {}, QStringLiteral("F_SEQUENCENO"), {}, key) != 0)
        return std::nullopt;
    for (int row = 0; row < lines.recordCount(); ++row) {
        const auto cell = [&](const char* name) {
            // Columns are found by name, so their order in the view does not matter.
            return lines.value(row, lines.fieldIndex(QString::fromLatin1(name))).displayText();
        };
        // The discount the line's price gives off the list's, as the line shows it (a price above
        // the list's is no discount).
        QString discount;
        bool listOk = false;
        bool netOk = false;
        const double list = cell("F_CATPRICE").toDouble(&listOk);
        const double net = cell("F_NETPRICE").toDouble(&netOk);
        // List 3 and net 2 give 0.33333 * 10000, rounded to 3333, then 33.33 and a percent sign.
        // Testing list above zero first keeps the division valid.
        if (listOk && netOk && list > 0 && net < list)
            discount = printedQuantity(QString::number(std::round((1 - net / list) * 10000) / 100, 'f', 2)) + u'%';
        // The values are given by position, so their order must follow the members of the line
        // type.
        c.lines.append({cell("F_SEQUENCENO"), cell("PRD_NAME"), cell("PRD_NO"), printedQuantity(cell("F_PRDCOUNT")),
                        printedAmount(cell("F_NETPRICE")), printedAmount(cell("SMALL_TOTAL")), cell("F_DESCRIPT"),
                        printedAmount(cell("F_CATPRICE")), discount});
    }
    lines.close();
    Recordset terms;
    // Terms that cannot be read stop the printing too, rather than leaving a document that
    // silently lacks them. A quotation without terms passes with an empty list.
    if (dc->DCenterOpenRecordsetByID(terms, 506, {}, QStringLiteral("F_SEQUENCENO"), {}, key) != 0)
        return std::nullopt;
    for (int row = 0; row < terms.recordCount(); ++row)
        c.terms << terms.value(row, terms.fieldIndex(u"F_CONTENT")).displayText();
    terms.close();
    return c;
}

qint32 ClsQuote::PrintQuote(QWidget* parent)
{
    ClsRecordset& ds = QuoteRecordset;
    // Pending edits are stored first, because the content is read back from the server. With no
    // row this is skipped and printContent ends in the NoQuote message.
    if (!nothingHere(ds) && ds.UpdateRecord() != Enum_EditRecord::E_Succeed)
        return -1;
    const std::optional<QuoteContent> content = printContent();
    if (!content) {
        inform(QuotesTexts::NoQuote);
        return -1;
    }
    QWidget* owner = parent ? parent : screens::MdlProcessForm::mainWindow();
    PrintFiles files;
    // A handler, when set, replaces both file dialogs and decides by itself whether the printing
    // was cancelled.
    if (m_printFiles) {
        files = m_printFiles(owner);
    } else {
        files.templatePath = QFileDialog::getOpenFileName(owner, QuotesTexts::text(QuotesTexts::ChooseTemplate),
                                                          QDir::homePath(), QStringLiteral("Word (*.docx)"));
        // The proposed name is the quotation's number, or "Quote.docx" when it has none yet.
        const QString name = QStringLiteral("%1.docx").arg(content->value(QStringLiteral("QuoteNo")).isEmpty()
                                                                ? QStringLiteral("Quote")
                                                                : content->value(QStringLiteral("QuoteNo")));
        files.outPath = QFileDialog::getSaveFileName(owner, QuotesTexts::text(QuotesTexts::SaveDocument),
                                                     QDir::home().filePath(name), QStringLiteral("Word (*.docx)"));
        // Only the second dialog cancels the printing; leaving the first one empty passes an empty
        // template path on to writeQuoteDocx.
        files.cancelled = files.outPath.isEmpty();
    }
    // Giving up is not an error, so the answer is 0, as after a successful print; failures return
    // -1.
    if (files.cancelled || files.outPath.isEmpty())
        return 0;
    // "offer" becomes "offer.docx", while "Offer.DOCX" stays as typed.
    if (!files.outPath.endsWith(QLatin1String(".docx"), Qt::CaseInsensitive))
        files.outPath += QStringLiteral(".docx");
    const Status written = writeQuoteDocx(*content, files.templatePath, files.outPath);
    if (!written.ok()) {
        if (client::MdlDataCenter* dc = session())
            dc->ShowDCenterError(QuotesTexts::text(QuotesTexts::PrintQuote), written.error());
        return -1;
    }
    // The document is already written here. If neither a handler is set nor the desktop can open
    // it, a message names its path, and the answer is still 0.
    if (m_openDocument)
        m_openDocument(files.outPath);
    else if (!wordmerge::openWithDesktop(files.outPath))
        (void)ui::messageBoxPort()->showStyle(QuotesTexts::text(QuotesTexts::Printed).arg(files.outPath), 64,
                                              QuotesTexts::text(QuotesTexts::PrintQuote));
    return 0;
}

qint32 ClsQuote::CopyQuote()
{
    ClsRecordset& ds = QuoteRecordset;
    if (!session() || nothingHere(ds))
        return -1;
    // The server copies the stored record by its key, so unsaved edits would be missing from the
    // copy; a failed save stops here.
    if (ds.UpdateRecord() != Enum_EditRecord::E_Succeed)
        return -1;
    // A copy is the server's, with the lines and terms and a new number.
    const std::optional<QString> copy = records::ChildRows::copyWithChildren(
        records::ChildRows::CopyKind::Duplicate, kQuotationType, valueOf(ds, kKey).displayText(), QStringLiteral("CopyQuote"));
    // Leaves IDValue, the list and the current row as they were.
    if (!copy)
        return -1;
    // The copy is the user's own: it shows in the own list, where it becomes the current record.
    IDValue = Variant::fromString(*copy);
    (void)ds.RefreshDataSource();
    (void)landOn(ds, kKey, IDValue);
    return 0;
}

std::optional<QString> ClsQuote::QuoteFromOpportunity(const QString& opportunityId)
{
    const std::optional<QString> made = records::ChildRows::copyWithChildren(
        records::ChildRows::CopyKind::Upgrade, kOpportunityToQuotation, opportunityId, QStringLiteral("QuoteFromOpportunity"));
    if (!made)
        return std::nullopt;
    // Set whether or not the list is refreshed. The refresh and the move to the new row follow
    // only when State is not 0.
    IDValue = Variant::fromString(*made);
    if (State != 0) {
        (void)QuoteRecordset.RefreshDataSource();
        (void)landOn(QuoteRecordset, kKey, IDValue);
    }
    return made;
}

std::optional<QString> ClsQuote::ContractFromQuote()
{
    ClsRecordset& ds = QuoteRecordset;
    client::MdlDataCenter* dc = session();
    if (!dc || nothingHere(ds))
        return std::nullopt;
    // Saved before the lock is looked at, so the test and the contract both rest on the stored
    // quotation.
    if (ds.UpdateRecord() != Enum_EditRecord::E_Succeed)
        return std::nullopt;
    const QString quote = valueOf(ds, kKey).displayText();
    if (quote.isEmpty())
        return std::nullopt;
    // An approved quotation is locked by its approval.
    if (!isSet(valueOf(ds, QStringLiteral("F_LOCKED")))) {
        inform(QuotesTexts::NotApproved);
        return std::nullopt;
    }
    // Asked again although commandAvailable does so too, because runCommand calls this method
    // without consulting it.
    if (!popups::havePermission(kContractModule, 1, kCreateOperation)) {
        inform(QuotesTexts::NoContractRight);
        return std::nullopt;
    }
    const std::optional<QString> made = records::ChildRows::copyWithChildren(
        records::ChildRows::CopyKind::Upgrade, kQuotationToContract, quote, QStringLiteral("ContractFromQuote"));
    // On failure nothing has been opened and the quotation stays the current record.
    if (!made)
        return std::nullopt;
    // The new contract opens on its products, as a jump to it from the quotation.
    if (screens::ScreenJumps* jumps = records::recordServices().jumps)
        (void)jumps->ChildFrmJump(QStringLiteral("F_SCID"), Variant::fromString(*made), &ds);
    // The key is returned even when no jump service is set or the jump does not succeed, as the
    // contract exists by then.
    return made;
}

} // namespace qv::quotes
