// The tab keeps no data of its own: the host record and its position are the host controller's, the
// related rows the related controller's, which fetches them again whenever the host record moves.
#include "frmaccounttab.h"

#include "accountstexts.h"
#include "clscontact.h"
#include "recordcontroller.h"
#include "recordscreens.h"

#include "changeselectedrecords.h"
#include "clsgridtitles.h"
#include "clssheetstitles.h"
#include "grid.h"
#include "mdlprocessform.h"
#include "organization.h"
#include "pickconditions.h"
#include "poplaunchers.h"
#include "popupservices.h"
#include "recordsheet.h"
#include "screenports.h"
#include "screenregistry.h"
#include "screenstyle.h"
#include "sheetfactory.h"
#include "sheetlistener.h"
#include "stringtable.h"
#include "twipsscale.h"

#include "contentcontrol.h"
#include "errorreporter.h"

#include <QApplication>
#include <QLabel>
#include <QMimeData>
#include <QResizeEvent>

#include <algorithm>

namespace qv::accounts {

using records::Saved;

using datasource::ClsRecordset;

namespace {
// The opening's error when a screen unloads itself during its load ("Object was unloaded").
constexpr quint32 kUnloadedWhileLoading = 364;
} // namespace

// The listener of the record sheet, and of the lower sheet where a tab has one. Both show the host
// record, so their text and button events go to the host controller and not to the one that fills
// the grid.
class FrmAccountTab::SheetEvents : public sheets::SheetListener {
public:
    explicit SheetEvents(FrmAccountTab& form) : m_form(form) {}
    // The controller fills the reference parameters (Cancel, User, Frm, Mode) in place. ParentForm
    // becomes the main window whether or not there is a host, so a pop-up opened for the field
    // belongs to the main window rather than to this tab. m_host is null when the kind names a
    // host that hosts() doesn't list.
    void Text(const QString& FieldName, const QString& TextValue, controls::Rect& Rect, bool& Cancel,
              controls::User& User, QWidget*& Frm, qint32& Mode, QWidget*& ParentForm) override
    {
        QWidget* main = screens::MdlProcessForm::mainWindow();
        if (m_form.m_host)
            m_form.m_host->TextEvents(main, FieldName, TextValue, Rect, Cancel, User, Frm, Mode);
        ParentForm = main;
    }
    void Button(const QString& FieldName, controls::Rect& Rect) override
    {
        if (m_form.m_host)
            m_form.m_host->ButtonEvents(FieldName, Rect, screens::MdlProcessForm::mainWindow());
    }
    void SheetStatusChange() override { m_form.refreshCommands(m_form.m_sheet); }
    // Cancel is overwritten, not combined with its incoming value: refuseLeaving alone decides
    // whether the focus stays.
    void ExitFocus(bool& Cancel) override { Cancel = m_form.refuseLeaving(true); }
    void UserCommand(const QString& Name) override { m_form.sheetUserCommand(Name); }

private:
    FrmAccountTab& m_form;
};


// The events of one grid of a two-list tab, told apart by the list they come from.
class FrmAccountTab::ListEvents : public grid::GridListener {
public:
    // list is 0 for Grid1 (the public list) and 1 for Grid2 (the personal list). The same number
    // picks the controller, the grid and the drag marker, so it must stay 0 or 1.
    ListEvents(FrmAccountTab& form, int list) : m_form(form), m_list(list) {}
    void Jump(const QString& FieldName, const Variant& JumpValue, bool& Cancel) override
    {
        m_form.listJump(m_list, FieldName, JumpValue, Cancel);
    }
    void Button(const QString& FieldName, controls::Rect& Rect) override
    {
        if (records::RecordController* c = m_form.listController(m_list))
            c->ButtonEvents(FieldName, Rect, screens::MdlProcessForm::mainWindow());
    }
    // Same contract as SheetEvents::Text, but the controller is that of the list the event came
    // from, so one field name can be answered differently in the two grids.
    void Text(const QString& FieldName, const QString& TextValue, controls::Rect& Rect, bool& Cancel,
              controls::User& User, QWidget*& Frm, qint32& Mode, QWidget*& ParentForm) override
    {
        QWidget* main = screens::MdlProcessForm::mainWindow();
        if (records::RecordController* c = m_form.listController(m_list))
            c->TextEvents(main, FieldName, TextValue, Rect, Cancel, User, Frm, Mode);
        ParentForm = main;
    }
    void GridStatusChange() override { m_form.refreshCommands(m_form.listGrid(m_list)); }
    void ExitFocus(bool& Cancel) override
    {
        // Only moves inside the screen are held: another window taking the focus (the progress of a
        // transfer the grid's own save runs) must not make the grid save again or pull it back.
        if (m_form.focusLeavesWindow())
            return;
        // An open pop-up belongs to the cell being edited, so the focus is held without trying to
        // save. Otherwise the grid saves first: Save() returns true when it could not save, which
        // is why its result can be assigned to Cancel directly.
        if (!screens::MdlProcessForm::PopFrms().isEmpty())
            Cancel = true;
        else
            Cancel = m_form.listGrid(m_list)->Save();
    }
    void ChangenSelectedRecordset() override { shell::ChangeSelectedRecords(*m_form.listGrid(m_list)); }
    // The marker stands only while a drag that began in this grid is running: set here, cleared by
    // OLECompleteDrag. carriesRowsOf() reads it to tell a drag between the two lists from data
    // that merely looks like one.
    void OLEStartDrag(QMimeData*&, qint32&) override { m_form.m_dragMarker[m_list] = QStringLiteral("Drag"); }
    void OLECompleteDrag(qint32&) override { m_form.m_dragMarker[m_list].clear(); }
    // Goes through dropOn() and not straight to listDrop(), because a drop can be reported twice
    // and exceptions of the drop handling have to be caught there.
    void OLEDragDrop(const QMimeData*& Data, qint32& Effect) override { m_form.dropOn(m_list, Data, Effect); }
    void UserCommand(const QString& Name) override { m_form.listUserCommand(m_list, Name); }

private:
    FrmAccountTab& m_form;
    int m_list;
};

namespace {

// The columns the contact picker copies into a new link row: the contact's own columns, on the
// contacts tab with its owner's (so that the change check has them before the rows are read again).
QStringList contactColumns(bool withOwner)
{
    // These ten columns are common to both contact tabs; what follows depends on withOwner. Each
    // name is used for both sides of a field pair in ShowAddContactPicker(), so it has to exist
    // under the same name in the picker's rows and in the link rows.
    QStringList columns{QStringLiteral("F_ACCID"),     QStringLiteral("F_CNTADDRID"), QStringLiteral("F_CNTCTID"),
                        QStringLiteral("F_GIVENNAME"), QStringLiteral("F_JOBTITLE"),  QStringLiteral("F_MANAGERID"),
                        QStringLiteral("F_PREFIX"),    QStringLiteral("F_SURNAME"),   QStringLiteral("F_TZIDX"),
                        QStringLiteral("ACC_SNAME")};
    if (!withOwner) {
        // The organization tab also needs the manager's names and the phone numbers: its chart
        // reads F_OFFICETEL from the same rows. No owner columns are copied in this variant.
        columns << QStringLiteral("MANAGER_GIVENNAME") << QStringLiteral("MANAGER_SURNAME") << QStringLiteral("F_EMAIL")
                << QStringLiteral("F_OFFICEFAX") << QStringLiteral("F_OFFICETEL") << QStringLiteral("F_MOBILETEL");
        return columns;
    }
    columns << QStringLiteral("F_EMAIL") << QStringLiteral("F_OFFICEFAX") << QStringLiteral("F_OFFICETEL")
            << QStringLiteral("F_DCNTCTUNUSED1");
    // The number is put into the name: i = 1 to 3 gives F_FCNTCTUNUSED1, F_FCNTCTUNUSED2 and
    // F_FCNTCTUNUSED3.
    for (int i = 1; i <= 3; ++i)
        columns << QStringLiteral("F_FCNTCTUNUSED%1").arg(i);
    for (int i = 1; i <= 3; ++i)
        columns << QStringLiteral("F_SCNTCTUNUSED%1").arg(i);
    columns << QStringLiteral("F_MOBILETEL");
    // Continues the F_SCNTCTUNUSED series begined above: 1 to 3 come before F_MOBILETEL, 4 to 10
    // after it, ten columns in all.
    for (int i = 4; i <= 10; ++i)
        columns << QStringLiteral("F_SCNTCTUNUSED%1").arg(i);
    // The owner's two columns, which opportunityColumns() copies as well; without them a freshly
    // picked row would carry no owner until it is read again.
    columns << QStringLiteral("ACL_UID") << QStringLiteral("PRIM_TEAMID");
    return columns;
}

// The columns the opportunity picker copies into a new link row: the opportunity's own, the user's
// forecast of it and its owner's (so that the rights of a link decide by them).
QStringList opportunityColumns()
{
    QStringList columns;
    // The key F_OPPID is not in this list. It reaches the picker separately as the kind's
    // pickerKey, together with these columns.
    for (const char* name : {"F_OPPNAME", "F_ACCID", "ACC_SNAME", "F_OPPDESCRIPT", "FORE_CURR_IDX", "FORE_CURR_SIGN",
                             "FORE_CURR_CODE", "FORE_REVENUE", "FORE_CURR_EXRATE", "FORE_PROBABILITY", "FORE_SIGNAL",
                             "F_SSTAGEIDX", "SSTAGE_NAME", "F_OPPCLSDATE", "F_OPPPRIOR", "F_CLUESRCIDX", "F_OPPADDRID",
                             "F_OPPCURRIDX", "F_CREATTIME", "F_OCLSRDESCRIPT", "FORE_TIME", "F_SMETHODIDX",
                             "SMETHOD_NAME", "F_OPPUSERDEFINE", "ACL_UID", "PRIM_TEAMID"})
        columns << QLatin1String(name);
    return columns;
}

} // namespace

// The host records a tab can show in its upper sheet, one row per host controller. The module is
// the one whose create right decides New and Copy on the sheet; the flags are read by loadData(),
// loadTwoLists(), GetControlStatus() and refuseLeaving(). Fields a row leaves out keep the
// defaults of the struct. The table is built at the first call and then stays unchanged, so
// pointers into it remain valid.
const QList<FrmAccountTab::Host>& FrmAccountTab::hosts()
{
    static const QList<Host> table{
        {.controller = QStringLiteral("ClsAccount"), .sheet = QStringLiteral("Account"), .module = 2,
         .importWord = true},
        {.controller = QStringLiteral("ClsOpportunity"), .sheet = QStringLiteral("Opportunity"), .module = 1,
         .copyWithNew = false, .lockWord = true},
        {.controller = QStringLiteral("ClsContact"), .sheet = QStringLiteral("Contact"), .module = 3,
         .copyWithNew = false, .importWord = true, .importNeedsAccounts = true, .synchronizeByRight = true},
        {.controller = QStringLiteral("ClsActivity"), .sheet = QStringLiteral("Activity"), .module = 4,
         .copyWithNew = false, .synchronizeWord = true, .sheetCommands = true, .sheetLeavesWithPopup = true},
        {.controller = QStringLiteral("ClsPriceList"), .sheet = QStringLiteral("PriceList"), .module = 14},
        {.controller = QStringLiteral("ClsProposal"), .sheet = QStringLiteral("Proposal"), .module = 30,
         .copyWithNew = false},
        {.controller = QStringLiteral("ClsContract"), .sheet = QStringLiteral("Contract"), .module = 31,
         .copyWithNew = false},
        {.controller = QStringLiteral("ClsQuote"), .sheet = QStringLiteral("Quote"), .module = 32, .copyWithNew = false},
        // A product of the catalogue: New and Copy by the right to make our company's products.
        {.controller = QStringLiteral("ClsProduct"), .sheet = QStringLiteral("Product"), .module = 13},
        // A competitor company: an account, shown here only.
        {.controller = QStringLiteral("ClsCompetitor"), .sheet = QStringLiteral("Competitor"), .module = 13, .readOnly = true},
    };
    return table;
}

// Looks a host up by the exact, case-sensitive controller name. Null means the name has no row;
// the constructor then drops the host controller it was given, so a new host needs a row here
// before its tabs can work.
const FrmAccountTab::Host* FrmAccountTab::hostOf(const QString& controller)
{
    for (const Host& host : hosts()) {
        if (host.controller == controller)
            return &host;
    }
    return nullptr;
}

// One row for each tab screen, with the host whose record it shows and the controllers and options
// of the grids below. The constructor, the load steps and the picker read their differences from
// the row, so a new tab is mostly a new row. The lambda runs once, at the first call. The
// designated initializers must keep the order in which the members are declared, or the row does
// not compile.
const QList<FrmAccountTab::Kind>& FrmAccountTab::kinds()
{
    static const QList<Kind> table = [] {
        const QString account = QStringLiteral("ClsAccount");
        const QString opportunity = QStringLiteral("ClsOpportunity");
        const QString contact = QStringLiteral("ClsContact");
        // The opportunity's contact tabs list link rows from this controller, not the contacts
        // themselves. That is why they add through a picker and may delete: removing a row there
        // acts on what this controller lists.
        const QString linked = QStringLiteral("ClsHostContact");
        QList<Kind> rows;
        rows.append({.formName = QStringLiteral("FrmAccountOpportunities"),
                     .gridTitles = QStringLiteral("AccountOpportunities"),
                     .gridModule = 1,
                     .available = true,
                     .host = account,
                     .related = opportunity});
        rows.append({.formName = QStringLiteral("FrmAccountContacts"),
                     .gridTitles = QStringLiteral("AccountContacts"),
                     .available = true,
                     .host = account,
                     .related = contact});
        // With chart set, the constructor puts an organization chart over the grid. Both are bound
        // to the same related rows, and SwitchCommand() and showChart() change between them.
        rows.append({.formName = QStringLiteral("FrmAccountOrganization"),
                     .gridTitles = QStringLiteral("AccountOrganization"),
                     .available = true,
                     .chart = true,
                     .host = account,
                     .related = contact});
        // Because pickerColumns is filled, NewRecord() opens the picker instead of letting the
        // grid add an empty row. pickerSavesFirst stores the current row before that, and
        // pickerOfHostAccount presets the picker with the opportunity's account.
        rows.append({.formName = QStringLiteral("FrmOpportunityContacts"),
                     .gridTitles = QStringLiteral("OpportunityContact"),
                     .available = true,
                     .host = opportunity,
                     .related = linked,
                     .relatedScope = 1,
                     .gridDeletes = true,
                     .pickerColumns = contactColumns(true),
                     .pickerSavesFirst = true,
                     .pickerOfHostAccount = true});
        // The same link rows as on the contacts tab, drawn as a chart. chartInfluence names the
        // column that the chart takes as its level of influence; the account's chart leaves it
        // empty and so shows none.
        rows.append({.formName = QStringLiteral("FrmOpportunityOrganization"),
                     .gridTitles = QStringLiteral("OpportunityOrganization"),
                     .available = true,
                     .chart = true,
                     .host = opportunity,
                     .related = linked,
                     .relatedScope = 1,
                     .gridDeletes = true,
                     .pickerColumns = contactColumns(false),
                     .chartInfluence = QStringLiteral("INFLUENCE_DESCRIPT")});
        // pickerKey does more than name the key column: ShowAddContactPicker() also compares it
        // with F_OPPID to decide whether the account preset of the opportunity picker or that of
        // the contact picker is set.
        rows.append({.formName = QStringLiteral("FrmContactOpportunities"),
                     .gridTitles = QStringLiteral("ContactOpportunity"),
                     .gridModule = 1,
                     .available = true,
                     .host = contact,
                     .related = QStringLiteral("ClsHostOpportunity"),
                     .relatedScope = 1,
                     .gridDeletes = true,
                     .pickerColumns = opportunityColumns(),
                     .pickerSavesFirst = true,
                     .pickerOfHostAccount = true,
                     .pickerKey = QStringLiteral("F_OPPID"),
                     .pickerTitles = QStringLiteral("AddOpportunity"),
                     .pickerList = 42,
                     .pickerModule = 1});
        // A record's activities, listed in the activity controller's scope of that host kind.
        const QString activity = QStringLiteral("ClsActivity");
        // Each tuple gives the form, its titles key, the host, the scope passed to the activity
        // controller's MyOpenRecordset() and whether "Synchronize" is always on for the grid. For
        // the account's list it is not, and the word is decided like the others.
        for (const auto& [form, titles, host, scope, synchronize] :
             {std::tuple{"FrmOpportunityActivities", "OpportunityActivities", opportunity, 5, true},
              std::tuple{"FrmAccountActivities", "AccountActivities", account, 6, false},
              std::tuple{"FrmContactActivities", "ContactActivities", contact, 7, true}}) {
            // assignCommands only permits the two commands for assigning and handing over.
            // loadData() adds them when the host controller's State is 1.
            rows.append({.formName = QString::fromLatin1(form),
                         .gridTitles = QString::fromLatin1(titles),
                         .gridModule = 4,
                         .available = true,
                         .host = host,
                         .related = activity,
                         .relatedScope = scope,
                         .gridDeletes = true,
                         .gridSynchronize = synchronize,
                         .gridPictures = QStringLiteral("Activity"),
                         .assignCommands = true});
        }
        // The account's public and personal attachments and notes: rows dragged from the other grid
        // and files from outside; rows only for notes.
        rows.append({.formName = QStringLiteral("FrmAccountAttachments"),
                     .gridTitles = QStringLiteral("PublicAttachments"),
                     .gridModule = 2,
                     .available = true,
                     .host = account,
                     .personalTitles = QStringLiteral("PrivateAttachments"),
                     .dragInMode = 3});
        // dragInMode is 1 for notes and 3 for attachments. dropOn() tests for 3, since only such a
        // grid takes files and can report one drop twice.
        rows.append({.formName = QStringLiteral("FrmAccountNotes"),
                     .gridTitles = QStringLiteral("PublicNotes"),
                     .gridModule = 2,
                     .available = true,
                     .host = account,
                     .personalTitles = QStringLiteral("PrivateNotes"),
                     .dragInMode = 1});
        // The same two lists for an opportunity, a contact and (attachments only) an activity. Only
        // the opportunity's note screen keeps the selection words on at edit status 99.
        const QRect framed(90, 90, 9960, 2085);
        // Design rectangles are x, y, width and height in twips, turned into pixels by the
        // constructor. At 15 twips per pixel this one starts at 5, 5 and is 663 x 139 pixels.
        const QRect opportunitySheet(75, 75, 9945, 2085);
        // For these hosts one number serves twice, as the rights module (gridModule) and as the
        // host kind the two lists are opened with (listHostKind). That is a coincidence of 1, 3
        // and 4: a quotation below has module 32 but host kind 5, so the two must not be merged.
        for (const auto& [form, host, kind, sheet, caption, notes, atNothing] :
             {std::tuple{"FrmOpportunityAttachments", opportunity, 1, opportunitySheet, false, false, false},
              std::tuple{"FrmContactAttachments", contact, 3, framed, true, false, false},
              std::tuple{"FrmActivityAttachments", activity, 4, framed, true, false, false},
              std::tuple{"FrmOpportunityNotes", opportunity, 1, opportunitySheet, false, true, true},
              std::tuple{"FrmContactNotes", contact, 3, QRect(135, 90, 9960, 2085), true, true, false}}) {
            // The notes flag chooses the titles of both grids and the drag mode together; a row
            // with note titles and mode 3 would accept files in a list of notes.
            rows.append({.formName = QString::fromLatin1(form),
                         .gridTitles = notes ? QStringLiteral("PublicNotes") : QStringLiteral("PublicAttachments"),
                         .gridModule = kind,
                         .available = true,
                         .host = host,
                         .personalTitles = notes ? QStringLiteral("PrivateNotes") : QStringLiteral("PrivateAttachments"),
                         .dragInMode = notes ? 1 : 3,
                         .listHostKind = kind,
                         .selectionAtNothing = atNothing,
                         .sheetDesign = sheet,
                         .sheetCaption = caption});
        }
        // A quotation's public and personal attachments and progress notes (host kind 5).
        for (const bool notes : {false, true}) {
            // Runs twice, for the attachments and then for the notes. The two rows differ only in
            // form name, titles and drag mode.
            rows.append({.formName = notes ? QStringLiteral("FrmQuoteNotes") : QStringLiteral("FrmQuoteAttachments"),
                         .gridTitles = notes ? QStringLiteral("PublicNotes") : QStringLiteral("PublicAttachments"),
                         .gridModule = 32,
                         .available = true,
                         .host = QStringLiteral("ClsQuote"),
                         .personalTitles = notes ? QStringLiteral("PrivateNotes") : QStringLiteral("PrivateAttachments"),
                         .dragInMode = notes ? 1 : 3,
                         .listHostKind = 5,
                         .sheetDesign = framed,
                         .sheetCaption = true});
        }
        // A quotation's categories (category host kind 4).
        rows.append({.formName = QStringLiteral("FrmQuoteCategories"),
                     .gridTitles = QStringLiteral("Categories"),
                     .gridModule = 32,
                     .available = true,
                     .host = QStringLiteral("ClsQuote"),
                     .related = QStringLiteral("ClsHostCategory"),
                     .relatedScope = 4,
                     .gridDeletes = true,
                     .sheetDesign = framed,
                     .sheetCaption = true,
                     .gridNewByRight = false});
        // The proposals and contracts of an account, a contact and an opportunity, listed in the
        // document controllers' scope of that host kind; a document added there belongs to it.
        for (const auto& [form, host, scope] :
             {std::tuple{"Account", account, 5}, std::tuple{"Contact", contact, 6}, std::tuple{"Opportunity", opportunity, 7}}) {
            // The two loops make six rows, and the form names are put together from their parts:
            // "Frm", "Account" and "Proposals" give FrmAccountProposals. The second part is also
            // the titles key, so the three hosts share one set of titles for each kind of
            // document.
            for (const auto& [documents, controller, module] :
                 {std::tuple{"Proposals", "ClsProposal", 30}, std::tuple{"Contracts", "ClsContract", 31}}) {
                rows.append({.formName = QStringLiteral("Frm") + QLatin1String(form) + QLatin1String(documents),
                             .gridTitles = QLatin1String(documents),
                             .gridModule = module,
                             .available = true,
                             .host = host,
                             .related = QLatin1String(controller),
                             .relatedScope = scope});
            }
        }
        // A proposal's and a contract's public and personal attachments and progress notes (host
        // kinds 6 and 7).
        for (const auto& [form, host, kind, notes] : {std::tuple{"FrmProposalAttachments", "ClsProposal", 6, false},
                                                      std::tuple{"FrmContractAttachments", "ClsContract", 7, false},
                                                      std::tuple{"FrmProposalNotes", "ClsProposal", 6, true},
                                                      std::tuple{"FrmContractNotes", "ClsContract", 7, true}}) {
            // Host kind 6 is the proposal (module 30); the other value, 7, is the contract (module
            // 31). The choice of module holds only for these two, so a third document kind in the
            // list above would need its own number.
            rows.append({.formName = QLatin1String(form),
                         .gridTitles = notes ? QStringLiteral("PublicNotes") : QStringLiteral("PublicAttachments"),
                         .gridModule = kind == 6 ? 30 : 31,
                         .available = true,
                         .host = QLatin1String(host),
                         .personalTitles = notes ? QStringLiteral("PrivateNotes") : QStringLiteral("PrivateAttachments"),
                         .dragInMode = notes ? 1 : 3,
                         .listHostKind = kind,
                         .sheetDesign = framed,
                         .sheetCaption = true});
        }
        // A contract's products: its lines, added and removed here.
        rows.append({.formName = QStringLiteral("FrmContractProducts"),
                     .gridTitles = QStringLiteral("ContractProducts"),
                     .gridModule = 31,
                     .available = true,
                     .host = QStringLiteral("ClsContract"),
                     .related = QStringLiteral("ClsContractProducts"),
                     .relatedScope = 1,
                     .gridDeletes = true,
                     .sheetDesign = framed,
                     .sheetCaption = true,
                     .gridNewByRight = false});
        // A contract's payments: date, amount and note, typed in the grid under the contract, whose
        // paid amount the sheet shows as the database sums them.
        rows.append({.formName = QStringLiteral("FrmContractPayments"),
                     .gridTitles = QStringLiteral("ContractPayments"),
                     .gridModule = 31,
                     .available = true,
                     .host = QStringLiteral("ClsContract"),
                     .related = QStringLiteral("ClsContractPayments"),
                     .relatedScope = 1,
                     .gridDeletes = true,
                     .sheetDesign = framed,
                     .sheetCaption = true,
                     .gridNewByRight = false});
        // The categories of a proposal and a contract (category host kinds 5 and 6).
        for (const auto& [form, host, kind] : {std::tuple{"FrmProposalCategories", "ClsProposal", 5},
                                               std::tuple{"FrmContractCategories", "ClsContract", 6}}) {
            // Categories count their host kinds separately from attachments and notes: here a
            // proposal is 5 and a contract 6, while in the rows for attachments they are 6 and 7.
            // Here, too, the number is the scope the related controller is opened with, not a
            // listHostKind.
            rows.append({.formName = QLatin1String(form),
                         .gridTitles = QStringLiteral("Categories"),
                         .gridModule = kind == 5 ? 30 : 31,
                         .available = true,
                         .host = QLatin1String(host),
                         .related = QStringLiteral("ClsHostCategory"),
                         .relatedScope = kind,
                         .gridDeletes = true,
                         .sheetDesign = framed,
                         .sheetCaption = true,
                         .gridNewByRight = false});
        }
        // An opportunity's products and competitors: rows of its own, added in the grid with their
        // pickers while the opportunity may be changed.
        for (const auto& [form, titles] : {std::pair{"FrmOpportunityProducts", "OpportunityProducts"},
                                           std::pair{"FrmOpportunityCompetitors", "OpportunityCompetitors"}}) {
            // The related controller is chosen by the form name, so renaming
            // FrmOpportunityProducts in the list alone would silently turn it into a second
            // competitors tab.
            rows.append({.formName = QString::fromLatin1(form),
                         .gridTitles = QString::fromLatin1(titles),
                         .gridModule = 1,
                         .available = true,
                         .host = opportunity,
                         .related = QLatin1String(form) == QLatin1String("FrmOpportunityProducts")
                             ? QStringLiteral("ClsOpportunityProducts")
                             : QStringLiteral("ClsOpportunityCompetitors"),
                         .relatedScope = 1,
                         .gridDeletes = true,
                         .sheetDesign = opportunitySheet,
                         .sheetCaption = false,
                         .gridNewByRight = false});
        }
        // A competitor's products: new ones are the competitor's.
        rows.append({.formName = QStringLiteral("FrmCompetitorProducts"),
                     .gridTitles = QStringLiteral("CompetitorProducts"),
                     .gridModule = 13,
                     .available = true,
                     .host = QStringLiteral("ClsCompetitor"),
                     .related = QStringLiteral("ClsCompetitorProducts"),
                     .relatedScope = 1,
                     .gridDeletes = true,
                     .sheetDesign = QRect(90, 90, 9960, 2085),
                     .gridNewByRight = false});
        // A product's public and personal attachments and notes (host kind 8); their New and Copy
        // follow the right to make products.
        for (const auto& [form, notes] : {std::pair{"FrmProductAttachments", false}, std::pair{"FrmProductNotes", true}}) {
            // Host kind 8 applies to attachments and notes; the same product is category host kind
            // 7 in the row after these.
            rows.append({.formName = QString::fromLatin1(form),
                         .gridTitles = notes ? QStringLiteral("PublicNotes") : QStringLiteral("PublicAttachments"),
                         .gridModule = 13,
                         .available = true,
                         .host = QStringLiteral("ClsProduct"),
                         .personalTitles = notes ? QStringLiteral("PrivateNotes") : QStringLiteral("PrivateAttachments"),
                         .dragInMode = notes ? 1 : 3,
                         .listHostKind = 8,
                         .sheetDesign = QRect(90, 90, 9960, 2085)});
        }
        // A product's categories (category host kind 7).
        rows.append({.formName = QStringLiteral("FrmProductCategories"),
                     .gridTitles = QStringLiteral("Categories"),
                     .gridModule = 13,
                     .available = true,
                     .host = QStringLiteral("ClsProduct"),
                     .related = QStringLiteral("ClsHostCategory"),
                     .relatedScope = 7,
                     .gridDeletes = true,
                     .sheetDesign = QRect(90, 90, 9960, 2085),
                     .gridNewByRight = false});
        // The categories of an opportunity, an account and a contact (host kinds 1 to 3).
        for (const auto& [form, host, kind, sheet, caption] :
             {std::tuple{"FrmOpportunityCategories", opportunity, 1, opportunitySheet, false},
              std::tuple{"FrmAccountCategories", account, 2, QRect(135, 90, 9960, 2085), true},
              std::tuple{"FrmContactCategories", contact, 3, QRect(135, 90, 9960, 2085), true}}) {
            // For these three hosts the category host kind equals the rights module, so kind fills
            // both fields. Only the account's tab (kind 2) lets its grid go on to save while a
            // pop-up is open; see refuseLeaving().
            rows.append({.formName = QString::fromLatin1(form),
                         .gridTitles = QStringLiteral("Categories"),
                         .gridModule = kind,
                         .available = true,
                         .host = host,
                         .related = QStringLiteral("ClsHostCategory"),
                         .relatedScope = kind,
                         .gridDeletes = true,
                         .sheetDesign = sheet,
                         .sheetCaption = caption,
                         .gridNewByRight = false,
                         .gridLeavesWithPopup = kind == 2});
        }
        // A price list's market orientations and pricing goals (one of each primary), and its items
        // with the quantity discounts of the item current on the left (Grid2 follows Grid1's row;
        // the screen is made by the price-list side, which owns both lists).
        const QString priceList = QStringLiteral("ClsPriceList");
        for (const auto& [form, titles, related] :
             {std::tuple{"FrmPriceListMarketOrientations", "PriceMarketOrientations", "ClsMarketOrientations"},
              std::tuple{"FrmPriceListPricingGoals", "PricePricingGoals", "ClsPricingGoals"}}) {
            // No picker columns and no gridNewByRight here: New and Copy in the grid follow the
            // struct's default for that option.
            rows.append({.formName = QString::fromLatin1(form),
                         .gridTitles = QString::fromLatin1(titles),
                         .gridModule = 14,
                         .available = true,
                         .host = priceList,
                         .related = QString::fromLatin1(related),
                         .relatedScope = 1,
                         .gridDeletes = true});
        }
        // This row has a related controller and also personal titles, for the two grids side by
        // side. registerScreens() passes over kinds with two lists, so whoever makes this screen
        // also supplies the second controller.
        rows.append({.formName = QStringLiteral("FrmPriceListItems"),
                     .gridTitles = QStringLiteral("PriceItems"),
                     .gridModule = 14,
                     .available = true,
                     .host = priceList,
                     .related = QStringLiteral("ClsPriceItems"),
                     .personalTitles = QStringLiteral("PriceDiscounts"),
                     .listHostKind = 1});
        // A quotation's lines and terms below its sheet, and the quotations of an account, a contact
        // and an opportunity (the quotation controller's scopes 5 to 7).
        const QString quote = QStringLiteral("ClsQuote");
        for (const auto& [form, titles, related] :
             {std::tuple{"FrmQuoteDetails", "QuoteItems", "ClsQuoteLines"},
              std::tuple{"FrmQuoteTerms", "QuoteTerms", "ClsQuoteTerms"}}) {
            // Only the tab with the quotation's lines has the lower sheet for the totals; for the
            // terms lowerSheet is empty and the constructor makes none.
            const bool lines = QLatin1String(form) == QLatin1String("FrmQuoteDetails");
            rows.append({.formName = QString::fromLatin1(form),
                         .gridTitles = QString::fromLatin1(titles),
                         .gridModule = 32,
                         .available = true,
                         .host = quote,
                         .related = QString::fromLatin1(related),
                         .relatedScope = 1,
                         .gridDeletes = true,
                         .lowerSheet = lines ? QStringLiteral("Totals") : QString()});
        }
        for (const auto& [form, host, scope] :
             {std::tuple{"FrmAccountQuotes", account, 5}, std::tuple{"FrmContactQuotes", contact, 6},
              std::tuple{"FrmOpportunityQuotes", opportunity, 7}}) {
            // Built as a named row first, because the opportunity's variant gets a command before
            // it is appended. append() stores a copy, so changes to k after it would be lost.
            Kind k{.formName = QString::fromLatin1(form),
                   .gridTitles = QStringLiteral("Quotes"),
                   .gridModule = 32,
                   .available = true,
                   .host = host,
                   .related = quote,
                   .relatedScope = scope,
                   .gridPictures = QStringLiteral("AuditStates")};
            // An opportunity's quote is made by the server from it: account, contact, currency
            // and products carried over.
            if (scope == 7) {
                // The pair is the command's name, which UserCommand() passes on to the quotation
                // controller, and the number of its caption in the string table named by
                // commandTexts. Both have to be set together: loadData() loads that table as soon
                // as gridCommands is not empty.
                k.gridCommands = {{QStringLiteral("QuoteFromOpportunity"), 235}};
                k.commandTexts = QStringLiteral("Quotes");
            }
            rows.append(k);
        }
        return rows;
    }();
    return table;
}

// Exact search by form name, null when there is none. The pointer leads into the static table and
// stays valid.
const FrmAccountTab::Kind* FrmAccountTab::kindOf(const QString& formName)
{
    for (const Kind& kind : kinds()) {
        if (kind.formName == formName)
            return &kind;
    }
    return nullptr;
}

// Enters a factory for each tab with one grid, or removes the entry when the lookup has no
// controller for its host. It can therefore be called again after the controllers changed. Kinds
// with two lists are left alone altogether, neither added nor removed, since they need a third
// controller this lookup does not ask for.
void FrmAccountTab::registerScreens(const ControllerLookup& lookup)
{
    for (const Kind& kind : kinds()) {
        if (kind.twoLists())
            continue;
        // An empty lookup counts as "no host", so calling with one removes the single-grid tabs.
        // Past the check below, lookup is known to be set, which is why the next call does not
        // test it again.
        records::RecordController* host = lookup ? lookup(kind.host) : nullptr;
        if (!host) {
            screens::ScreenRegistry::instance().remove(kind.formName);
            continue;
        }
        records::RecordController* related = kind.available ? lookup(kind.related) : nullptr;
        // The lambda holds its own copy of the kind but only plain pointers to the controllers, so
        // they must outlive the registration and every tab made from it.
        screens::ScreenRegistry::instance().add(kind.formName, [kind, host, related] {
            return std::make_unique<FrmAccountTab>(kind, host, related);
        });
    }
}

// The constructor for tabs with one grid: the related controller takes the place of the public
// list and there is no personal one.
FrmAccountTab::FrmAccountTab(const Kind& kind, records::RecordController* host, records::RecordController* related, QWidget* parent)
    : FrmAccountTab(kind, host, related, nullptr, parent)
{
}

// Builds the controls only; data is bound later by loadData(). There are three outcomes: a label
// alone when the tab isn't available, a sheet over two grids, or a sheet over one grid with an
// optional chart or lower sheet. A personal controller passed with a single-list kind is ignored,
// so m_personal is set only on tabs with two lists.
FrmAccountTab::FrmAccountTab(const Kind& kind, records::RecordController* host, records::RecordController* publicList,
                             records::RecordController* personalList, QWidget* parent)
    : screens::ChildForm(kind.formName, parent), m_kind(kind), m_host(host), m_related(publicList),
      m_personal(kind.twoLists() ? personalList : nullptr), m_sheetEvents(std::make_unique<SheetEvents>(*this))
{
    // Copies the host's row. Without a row the controller is dropped as well, because module,
    // sheet name and options would all be unknown.
    if (const Host* h = hostOf(kind.host))
        m_hostKind = *h;
    else
        m_host = nullptr;
    setWindowTitle(kind.formName);
    // Designed at 10140 x 7005 twips; the framework fits it to the main window's screen area.
    resize(ui::twipsToPixels(10140), ui::twipsToPixels(7005));
    // From here an unavailable tab has neither sheet nor grid. The load and exit steps therefore
    // ask available() first, and layoutControls() looks at the label before anything else.
    if (!available()) {
        m_notAvailable = new QLabel(AccountsTexts::text(AccountsTexts::ScreenNotAvailable), this);
        m_notAvailable->setObjectName(QStringLiteral("NotAvailable"));
        m_notAvailable->setAlignment(Qt::AlignCenter);
        m_notAvailable->setWordWrap(true);
        layoutControls();
        return;
    }
    // The sheet is made by its registered name, "ZKPSheets.Account" for an account. The cast gives
    // null when no record sheet comes back; the constructor goes on, and the load steps then fail
    // because m_sheet is missing.
    m_sheet = qobject_cast<sheets::RecordSheet*>(
        sheets::createSheet(QStringLiteral("ZKPSheets.") + m_hostKind.sheet, this));
    if (m_sheet) {
        m_sheet->setObjectName(m_hostKind.sheet + u'1');
        m_sheet->setStyle(qint32(controls::SheetStyle::CaptionTabAndButtons));
        if (kind.sheetCaption)
            m_sheet->setCaption(m_hostKind.sheet);
        // An empty rectangle means that the kind has no design of its own; the sheet then keeps
        // the size it was created with until it is laid out.
        if (!kind.sheetDesign.isEmpty())
            m_sheet->setGeometry(ui::twipsToPixels(kind.sheetDesign.x()), ui::twipsToPixels(kind.sheetDesign.y()),
                                 ui::twipsToPixels(kind.sheetDesign.width()),
                                 ui::twipsToPixels(kind.sheetDesign.height()));
        m_sheet->addListener(m_sheetEvents.get());
    }
    // Tabs with two lists take their own way from here: makeGrids() also registers the content
    // controls, so the code below, with chart, lower sheet and this form as the grid's listener,
    // is for single-grid tabs only.
    if (kind.twoLists()) {
        makeGrids();
        layoutControls();
        return;
    }
    m_grid = new grid::Grid(this);
    m_grid->setObjectName(QStringLiteral("Grid1"));
    m_grid->setStyle(qint32(controls::GridStyle::CaptionAndButtons));
    m_grid->setEnableSum(false);
    m_grid->setUserCommandsWidth(1200);
    // The lower sheet uses the same listener object as the upper one, and loadData() binds it to
    // the same host records. It is an additional view of the host record, not a list of its own.
    if (!kind.lowerSheet.isEmpty()) {
        m_lowerSheet =
            qobject_cast<sheets::RecordSheet*>(sheets::createSheet(QStringLiteral("ZKPSheets.") + kind.lowerSheet, this));
        if (m_lowerSheet) {
            m_lowerSheet->setObjectName(kind.lowerSheet + u'1');
            m_lowerSheet->setStyle(qint32(controls::SheetStyle::CaptionTab));
            m_lowerSheet->setCaption(kind.lowerSheet);
            m_lowerSheet->addListener(m_sheetEvents.get());
        }
    }
    m_grid->setEditDelete(kind.gridDeletes);
    m_grid->addListener(this);
    if (kind.chart) {
        // The chart shows first; the grid waits behind it.
        m_chart = new charts::Organization(this);
        m_chart->setObjectName(QStringLiteral("Organization1"));
        (void)m_chart->setEnableSwitch(QStringLiteral("True"));
        // The chart is no content control by itself; this adapter stands for it in the list of
        // controls and is owned by the form, so it exists as long as the entry made below.
        m_chartControl = std::make_unique<records::recordscreens::ChartContent>(*m_chart);
        // Chart and grid can each ask for the other: the grid's switch arrives in SwitchCommand(),
        // which saves first, while the chart's goes straight to showChart(false), as it holds no
        // typed values.
        m_grid->setEnableSwitch(true);
        m_grid->setVisible(false);
        connect(m_chart, &charts::Organization::Jump, this, &FrmAccountTab::chartJump);
        connect(m_chart, &charts::Organization::SwitchCommand, this, [this] { showChart(false); });
        connect(m_chart, &charts::ChartFrame::ChartStatusChange, this, [this] { refreshCommands(m_chart); });
    }
    // The sheet saves before the grid; the chart has nothing to save.
    if (m_sheet)
        addContentControl(m_sheet->objectName(), m_sheet, m_sheet);
    if (m_chart)
        addContentControl(QStringLiteral("Organization1"), m_chart, m_chartControl.get());
    // The order of these calls is the saving order: sheet, chart, grid and, last, the lower sheet.
    // A host record that is new has to be stored before rows that hang on it.
    addContentControl(QStringLiteral("Grid1"), m_grid, m_grid);
    if (m_lowerSheet)
        addContentControl(m_lowerSheet->objectName(), m_lowerSheet, m_lowerSheet);
    layoutControls();
}

// Makes the two grids alike, list 0 as Grid1 on the left and list 1 as Grid2 on the right. Unlike
// the single grid, neither has the form as its listener: each gets a ListEvents object that knows
// its number, so that equal events can be told apart.
void FrmAccountTab::makeGrids()
{
    for (int list = 0; list < 2; ++list) {
        auto* g = new grid::Grid(this);
        g->setObjectName(list == 0 ? QStringLiteral("Grid1") : QStringLiteral("Grid2"));
        g->setStyle(qint32(controls::GridStyle::CaptionAndButtons));
        g->setDragOutMode(1);
        g->setDragInMode(m_kind.dragInMode);
        g->setEnableSum(false);
        QFont caption(QStringLiteral("MS Sans Serif"));
        caption.setPointSizeF(8.25);
        g->setCaptionFont(caption);
        g->setFontSize(8.25F);
        g->setUserCommandsWidth(1200);
        g->setUserCommandsFontSize(8.25F);
        // The form owns the listener and the grid only gets a plain pointer, so the destructor has
        // to take it off again.
        m_listEvents[list] = std::make_unique<ListEvents>(*this, list);
        g->addListener(m_listEvents[list].get());
        (list == 0 ? m_grid : m_grid2) = g;
    }
    // Saved in this order: the sheet, the public list, the personal list.
    if (m_sheet)
        addContentControl(m_sheet->objectName(), m_sheet, m_sheet);
    addContentControl(QStringLiteral("Grid1"), m_grid, m_grid);
    addContentControl(QStringLiteral("Grid2"), m_grid2, m_grid2);
}

// Unbinds first, so that the grids and sheets let go of the controllers' records, then takes the
// list listeners off. The grids are child widgets and are deleted by the base class after this
// class's members are gone; a listener still registered would by then be a dangling pointer. On
// tabs with one grid m_listEvents is empty and the loop does nothing.
FrmAccountTab::~FrmAccountTab()
{
    unbindData();
    for (int list = 0; list < 2; ++list) {
        if (m_listEvents[list] && listGrid(list))
            listGrid(list)->removeListener(m_listEvents[list].get());
    }
}

// Plans sheet and grids in twips, with x and y as twips per pixel and gaps of 5 pixels. Example:
// 10140 x 7005 twips at 15 give a sheet at 75, 75 of 9990 x 2260 and grids from 2410 down, each
// 4957.5 wide and 4520 high. The second one starts at 5107.5. 2410 + 4520 + 75 is 7005 again, so
// the height is used up exactly.
std::optional<FrmAccountTab::TwoListLayout> FrmAccountTab::twoListLayoutOf(double w, double h, double x, double y,
                                                                           const records::recordscreens::SheetReadBack& sheetReadBack)
{
    // At 50 pixels or less in either direction there is no plan and the caller leaves everything
    // where it is. This also keeps widths and heights from becoming negative in a minimized
    // window.
    if (w <= 50 * x || h <= 50 * y)
        return std::nullopt;
    TwoListLayout l;
    l.sheet = QRectF(5 * x, 5 * y, w - 10 * x, (h - 15 * y) / 3);
    // The sheet may not take exactly the planned size, at least because of rounding to pixels. The
    // grids therefore start below where it really ended. Their height still comes from the plan,
    // so a sheet that came out taller moves them down without making them lower.
    const QRectF placed = sheetReadBack ? sheetReadBack(l.sheet) : l.sheet;
    const double top = placed.top() + placed.height() + 5 * y;
    l.grid1 = QRectF(5 * x, top, (w - 15 * x) / 2, 2 * (h - 15 * y) / 3);
    l.grid2 = QRectF(l.grid1.left() + l.grid1.width() + 5 * x, top, (w - 15 * x) / 2, 2 * (h - 15 * y) / 3);
    return l;
}

// The plan for tabs with one grid: the same sheet, and below it one area of full width. With 10140
// x 7005 twips at 15 per pixel that area is 9990 x 4520 at 75, 2410.
std::optional<FrmAccountTab::Layout> FrmAccountTab::layoutOf(double w, double h, double x, double y,
                                                             const records::recordscreens::SheetReadBack& sheetReadBack)
{
    if (w <= 50 * x || h <= 50 * y)
        return std::nullopt;
    Layout l;
    l.sheet = QRectF(5 * x, 5 * y, w - 10 * x, (h - 15 * y) / 3);
    const QRectF placed = sheetReadBack ? sheetReadBack(l.sheet) : l.sheet;
    l.lower = QRectF(5 * x, placed.top() + placed.height() + 5 * y, w - 10 * x, 2 * (h - 15 * y) / 3);
    return l;
}

// Places whatever this tab has; called at the end of the constructor and on each resize. It works
// with controls that are missing, since a tab may lack the sheet, the chart or the lower sheet.
void FrmAccountTab::layoutControls()
{
    if (m_notAvailable) {
        m_notAvailable->setGeometry(rect().adjusted(5, 5, -5, -5));
        return;
    }
    if (m_grid2) {
        const ui::TwipsScale scale = ui::TwipsScale::forDevice(this);
        const double x = scale.twipsPerPixelX();
        const double y = scale.twipsPerPixelY();
        // The callback moves the sheet while the plan is still being made and returns its real
        // place, converted back to twips. Without a sheet the planned rectangle is returned, so
        // the grids keep their place. For a window that is too small it is never called, and the
        // sheet stays too.
        const auto l = twoListLayoutOf(width() * x, height() * y, x, y, [&](const QRectF& planned) {
            if (!m_sheet)
                return planned;
            m_sheet->setGeometry(records::recordscreens::pixelsOf(planned, x, y));
            return QRectF(m_sheet->x() * x, m_sheet->y() * y, m_sheet->width() * x, m_sheet->height() * y);
        });
        if (l) {
            m_grid->setGeometry(records::recordscreens::pixelsOf(l->grid1, x, y));
            m_grid2->setGeometry(records::recordscreens::pixelsOf(l->grid2, x, y));
        }
        return;
    }
    records::recordscreens::placeSheetAbove(*this, m_sheet, *m_grid, &layoutOf);
    if (m_lowerSheet) {
        // The lower sheet takes its designed height off the bottom of the grid's place.
        const int lowerHeight = std::min(ui::twipsToPixels(1440), m_grid->height() / 2);
        // A copy of the grid's place is needed, because the grid is made shorter before the lower
        // sheet is placed by it. Example at 15 twips per pixel: a grid at y 160, 300 high, gives
        // the lower sheet min(96, 150) = 96. The grid keeps 200 and ends at 360, and the sheet
        // begins at 364, after a gap of 4 pixels. The limit of half the height leaves room for the
        // grid in low windows.
        const QRect g = m_grid->geometry();
        m_grid->setGeometry(g.x(), g.y(), g.width(), g.height() - lowerHeight - 4);
        m_lowerSheet->setGeometry(g.x(), g.y() + g.height() - lowerHeight, g.width(), lowerHeight);
    }
    // Chart and grid take the same place; only one of them shows.
    if (m_chart)
        m_chart->setGeometry(m_grid->geometry());
}

void FrmAccountTab::resizeEvent(QResizeEvent* event)
{
    screens::ChildForm::resizeEvent(event);
    layoutControls();
}

// Gives the controls their style and column titles before any data is bound. Failures are handled
// in two ways: tabs with two lists go through failedLoad(), which may keep or unload the screen,
// while tabs with one grid simply return the error.
qv::Status FrmAccountTab::loadStyleAndTitles()
{
    if (!available()) {
        (void)dialogs::MdlProcessScreenStyle::SetScreenStyle(this, dialogs::MdlProcessScreenStyle::ChildWindow);
        return {};
    }
    if (m_chart)
        (void)dialogs::MdlProcessScreenStyle::SetScreenStyle(m_chart, dialogs::MdlProcessScreenStyle::Chart);
    // The helper styles the sheet and the first grid; the second grid is done here with the
    // personal titles. ReadTitlesInformation() answers true when the titles could not be read, so
    // the condition is the failure. The second grid is tried only when the first step succeeded,
    // and thus the first error is the one reported.
    if (m_grid2) {
        qv::Status titled = records::recordscreens::styleWithTitles(*this, m_sheet, m_hostKind.sheet, *m_grid, m_kind.gridTitles);
        if (titled.ok()) {
            (void)dialogs::MdlProcessScreenStyle::SetScreenStyle(m_grid2, dialogs::MdlProcessScreenStyle::ScreenGrid);
            if (m_grid2->GridTitles().ReadTitlesInformation(popups::viewTitles(), m_kind.personalTitles))
                titled = qv::ErrorInfo::make(qv::err::ItemNotFound, m_kind.personalTitles, formName());
        }
        return titled.ok() ? titled : failedLoad(titled);
    }
    if (qv::Status titles = records::recordscreens::styleWithTitles(*this, m_sheet, m_hostKind.sheet, *m_grid, m_kind.gridTitles);
        !titles)
        return titles;
    if (m_lowerSheet) {
        (void)dialogs::MdlProcessScreenStyle::SetScreenStyle(m_lowerSheet, dialogs::MdlProcessScreenStyle::RecordSheet);
        if (m_lowerSheet->SheetTitles().ReadTitlesInformation(popups::viewTitles(), m_kind.lowerSheet))
            return qv::ErrorInfo::make(qv::err::ItemNotFound, m_kind.lowerSheet, formName());
    }
    records::recordscreens::giveGridPictures(m_kind.gridPictures, *m_grid);
    return {};
}

// Ends a failed load of a tab with two lists. m_loadFailed is set in either case, so a later
// loadTwoLists() binds nothing. If keepsFailedLoad() says so, the screen stays open, unbound, and
// the load counts as successful; otherwise it closes itself and returns error 364 with the
// description and source of the failed step.
qv::Status FrmAccountTab::failedLoad(const qv::Status& failure)
{
    m_loadFailed = true;
    if (keepsFailedLoad())
        return {};
    // What failed has shown its own message; the opening fails as for a screen that unloaded itself
    // while it loaded (364), naming the step.
    const qv::ErrorInfo& step = failure.error();
    const qv::Status unloadedItself = qv::ErrorInfo::make(kUnloadedWhileLoading, step.description, step.source);
    // Unloads itself as a close would; the opening then fails with the step's error.
    bool cancel = false;
    // The usual closing question is asked here too. If it is refused, the form is not unloaded,
    // but the opening reports the error all the same.
    Form_QueryUnload(cancel);
    if (!cancel)
        Form_Unload();
    return unloadedItself;
}

// Loads in a fixed order: the host record, the bindings, the commands, both lists and last the
// rights of the sheet. The two lists belong to the host record, so that one has to be open first.
// Any failure, a std::exception included, ends in failedLoad().
qv::Status FrmAccountTab::loadTwoLists()
{
    // After a failure in loadStyleAndTitles() that was kept, success is returned without binding.
    // m_bound stays false, and the tab answers no commands.
    if (m_loadFailed)
        return {};
    const auto failed = [this](const QString& step) {
        return failedLoad(qv::ErrorInfo::make(kUnloadedWhileLoading, step, formName()));
    };
    try {
        // MyOpenRecordset() returns 0 for success. The conditions are checked from left to right,
        // so the host is not opened at all when the sheet or the data source is missing.
        ClsRecordset* hostRecords = m_host ? m_host->dataSource(0) : nullptr;
        if (!m_sheet || !hostRecords || m_host->MyOpenRecordset(0) != 0)
            return failed(QStringLiteral("MyOpenRecordset"));
        m_sheet->setSheetRecordset(hostRecords);
        m_grid->setGridRecordset(m_related->dataSource(0));
        m_grid2->setGridRecordset(m_personal->dataSource(0));
        // Set before the lists are opened, so that handlers called during the opening already find
        // the tab bound.
        m_bound = true;
        addListCommands();
        // Both lists get the same host kind. When the public one fails, the personal one is not
        // opened any more.
        if (m_related->MyOpenRecordset(m_kind.listHostKind) != 0 || m_personal->MyOpenRecordset(m_kind.listHostKind) != 0)
            return failed(QStringLiteral("MyOpenRecordset"));
        // For hosts with sheet commands the rights on New and Copy are not touched here at all;
        // only the two commands are added, and only when the host's State is 1.
        if (m_hostKind.sheetCommands) {
            // Only the user's own records are assigned or handed over.
            if (m_host->State == 1) {
                const text::StringTable texts = text::StringTable::load(QStringLiteral("ActivityControllers"));
                m_sheet->setUserCommandsWidth(900);
                for (const auto& [name, number] :
                     {std::pair{"AssignedToUser", 256}, std::pair{"TransferedToUser", 257}})
                    (void)m_sheet->SheetUserCommands().Add(QLatin1String(name), texts.text(number));
            }
        } else if (popups::havePermission(m_hostKind.module, 1, 2)) {
            // With the create right only New is switched on and Copy keeps the sheet's setting.
            // Without it both go off, because a copy is a new record as well.
            m_sheet->setEditAddNew(true);
        } else {
            m_sheet->setEditAddNew(false);
            m_sheet->setEditCopy(false);
        }
        m_sheet->InitDisplay();
    } catch (const std::exception& e) {
        return failedLoad(qv::ErrorInfo::make(kUnloadedWhileLoading, QString::fromUtf8(e.what()), formName()));
    }
    return {};
}

// Binds and opens a tab with one grid: the host record first, then the related rows, the commands
// and at last the editing rights. Errors returned here carry number 0 and just name the failed
// step.
qv::Status FrmAccountTab::loadData()
{
    if (!available())
        return {};
    if (m_grid2)
        return loadTwoLists();
    ClsRecordset* hostRecords = m_host->dataSource(0);
    if (!m_sheet || !hostRecords || m_host->MyOpenRecordset(0) != 0)
        return qv::ErrorInfo{0, formName(), QStringLiteral("MyOpenRecordset")};
    ClsRecordset* related = m_related->dataSource(0);
    m_sheet->setSheetRecordset(hostRecords);
    // Both sheets are bound to one recordset, so they show and change the same host record and
    // stay on the same row.
    if (m_lowerSheet)
        m_lowerSheet->setSheetRecordset(hostRecords);
    m_grid->setGridRecordset(related);
    if (m_chart) {
        // Each contact under its manager, the surname before the given name.
        m_chart->setChartRecordset(related);
        m_chart->setCaption(AccountsTexts::text(AccountsTexts::OrganizationAnalysis));
        m_chart->setF_FirstName(QStringLiteral("F_SURNAME"));
        m_chart->setF_LastName(QStringLiteral("F_GIVENNAME"));
        m_chart->setF_JobTitle(QStringLiteral("F_JOBTITLE"));
        m_chart->setF_WorkPhone(QStringLiteral("F_OFFICETEL"));
        if (!m_kind.chartInfluence.isEmpty())
            m_chart->setF_LevelOfInfluence(m_kind.chartInfluence);
        // These two columns make the tree: a contact whose F_MANAGERID is 7 is drawn below the
        // contact whose F_CNTCTID is 7.
        m_chart->setF_MainID(QStringLiteral("F_CNTCTID"));
        m_chart->setF_ParentID(QStringLiteral("F_MANAGERID"));
    }
    m_bound = true;
    // The related rows come with the related controller's opening: the grid is bound already.
    if (m_related->MyOpenRecordset(m_kind.relatedScope) != 0)
        return qv::ErrorInfo{0, formName(), QStringLiteral("MyOpenRecordset")};
    // Text numbers 256 and 257 and the table are the same that loadTwoLists() uses for the sheet,
    // so both places show equal captions. UserCommand() hands these names to the related
    // controller.
    if (m_kind.assignCommands && m_host->State == 1) {
        const text::StringTable texts = text::StringTable::load(QStringLiteral("ActivityControllers"));
        m_grid->setUserCommandsWidth(900);
        for (const auto& [name, number] : {std::pair{"AssignedToUser", 256}, std::pair{"TransferedToUser", 257}})
            (void)m_grid->GridUserCommands().Add(QLatin1String(name), texts.text(number),
                                                 controls::UserCommandStyle::CaptionBar);
    }
    if (!m_kind.gridCommands.isEmpty()) {
        const text::StringTable texts = text::StringTable::load(m_kind.commandTexts);
        for (const auto& [name, number] : m_kind.gridCommands)
            (void)m_grid->GridUserCommands().Add(name, texts.text(number), controls::UserCommandStyle::CaptionBar);
    }
    // The grid asks this rule whether a command is available. It holds a pointer to the form, so
    // it is only good while the form lives, which is the case for a grid that is its child.
    m_grid->setUserCommandRule([this](const QString& name) { return userCommandAvailable(name); });
    // The question is the same throughout the tab: may the user create own records in this module?
    // The answer decides New and Copy, never changing or deleting.
    const bool ownHosts = popups::havePermission(m_hostKind.module, 1, 2);
    if (m_hostKind.readOnly) {
        m_sheet->setEditAddNew(false);
        m_sheet->setEditCopy(false);
        m_sheet->setEditModify(false);
        m_sheet->setEditDelete(false);
    } else if (m_hostKind.copyWithNew) {
        // Hosts with copyWithNew get New and Copy set together, on or off. For the others, below,
        // Copy is only ever switched off, never on, so with the right it keeps the sheet's own
        // setting.
        m_sheet->setEditAddNew(ownHosts);
        m_sheet->setEditCopy(ownHosts);
    } else if (ownHosts) {
        m_sheet->setEditAddNew(true);
    } else {
        m_sheet->setEditAddNew(false);
        m_sheet->setEditCopy(false);
    }
    if (m_kind.gridNewByRight && !popups::havePermission(m_kind.gridModule, 1, 2)) {
        // A linked contact is added through the picker, whose New asks the right itself.
        if (m_kind.pickerColumns.isEmpty())
            m_grid->setEditAddNew(false);
        // Copy goes off on picker tabs as well, although their New stays on: a copied row would
        // get round the picker.
        m_grid->setEditCopy(false);
    }
    // Comes after the rights above, so that the sheet's first display already follows them.
    m_sheet->InitDisplay();
    if (m_lowerSheet) {
        // The totals are the server's; only the discount and its reason are typed there.
        m_lowerSheet->setEditAddNew(false);
        m_lowerSheet->setEditCopy(false);
        m_lowerSheet->setEditDelete(false);
        m_lowerSheet->InitDisplay();
    }
    return {};
}

// Takes all controls off their records and marks the tab unbound, which switches off commands,
// jumps and the picker. The destructor calls it again, so it has to work a second time and on a
// tab whose controls were never made.
void FrmAccountTab::unbindData()
{
    if (m_chart)
        m_chart->setChartRecordset(nullptr);
    if (m_grid2) {
        m_grid->setGridRecordset(nullptr);
        m_grid2->setGridRecordset(nullptr);
    }
    records::recordscreens::unbind(m_grid, m_sheet);
    if (m_lowerSheet)
        m_lowerSheet->setSheetRecordset(nullptr);
    m_bound = false;
}

// Leaves the controllers' records: the host's is exited, the lists' are closed. The controllers
// themselves live on, as the tab does not own them. An unavailable tab opened nothing and may have
// no controllers, hence the check.
void FrmAccountTab::exitRecordsets()
{
    if (!available())
        return;
    m_host->MyExitRecordset();
    m_related->MyCloseRecordset();
    if (m_personal)
        m_personal->MyCloseRecordset();
}

// Answers whether a command is on (1) or off (0) for the control that has the focus. Everything is
// off until sheet and grids are bound. After that the grids are asked first, then the sheet and
// the chart; the kind's and host's own words come before the common decision in decide().
int FrmAccountTab::GetControlStatus(const QString& command)
{
    if (!m_bound || !m_sheet || !m_sheet->SheetRecordset() || !m_grid->GridRecordset()
        || (m_grid2 && !m_grid2->GridRecordset()))
        return 0;
    const Control* active = activeControl();
    if (!active || !active->control)
        return 0;
    // m_grid2 is null on tabs with one grid, so each pointer is checked. The two flags passed to
    // decide() mark this as a grid and leave "Lock" out, in contrast to the call for the sheet.
    for (grid::Grid* g : {m_grid, m_grid2}) {
        if (g && active->widget == g) {
            if (m_kind.gridSynchronize && command == QLatin1String("Synchronize"))
                return 1;
            return records::recordscreens::decide(g->GetControlStatus(command), command, g->GridRecordset(), true, false,
                                         m_kind.selectionAtNothing);
        }
    }
    // For a contact, "Import" needs the create right in module 3 and in module 2, since accounts
    // are made along with the contacts; with only one of them the answer is 0. Hosts without
    // importWord leave the word to decide().
    if (active->widget == m_sheet) {
        // Importing creates own records of the host kind (contacts with their accounts), and
        // synchronising own contacts: answered here only while the sheet has the focus.
        if (m_hostKind.importWord && command == QLatin1String("Import"))
            return popups::havePermission(m_hostKind.module, 1, 2)
                        && (!m_hostKind.importNeedsAccounts || popups::havePermission(2, 1, 2))
                ? 1
                : 0;
        // "Synchronize" is settled by right for a contact, is always on for an activity and falls
        // through to decide() for the other hosts.
        if (m_hostKind.synchronizeByRight && command == QLatin1String("Synchronize"))
            return popups::havePermission(m_hostKind.module, 1, 2) ? 1 : 0;
        if (m_hostKind.synchronizeWord && command == QLatin1String("Synchronize"))
            return 1;
        return records::recordscreens::decide(m_sheet->GetControlStatus(command), command, m_sheet->SheetRecordset(), false,
                                     m_hostKind.lockWord, m_kind.selectionAtNothing);
    }
    if (m_chart && active->widget == m_chart)
        return m_chart->GetControlStatus(command) == charts::U_Yes ? 1 : 0;
    return 0;
}

// Carries a command out on the focused control, together with the records that control is bound
// to. The chart has no records to edit and gets the command directly. When nothing is bound or
// focused, the command is dropped without a message.
void FrmAccountTab::FrmChildCommand(const QString& command)
{
    const Control* active = activeControl();
    if (!active || !m_bound)
        return;
    if (active->widget == m_grid)
        records::recordscreens::carryOut(active, m_grid->GridRecordset(), command);
    else if (m_grid2 && active->widget == m_grid2)
        records::recordscreens::carryOut(active, m_grid2->GridRecordset(), command);
    else if (active->widget == m_sheet)
        records::recordscreens::carryOut(active, m_sheet->SheetRecordset(), command);
    else if (m_chart && active->widget == m_chart)
        (void)m_chart->ControlCommand(command);
}

// Nothing happens here: Cancel comes back as the grid passed it.
void FrmAccountTab::listJump(int, const QString&, const Variant&, bool&)
{
}

void FrmAccountTab::listUserCommand(int, const QString&)
{
}

// Only commands this tab has added are passed on: any name when assignCommands is set, otherwise a
// name from the kind's gridCommands. The grid is saved before that, and a failed save (true) stops
// the command, so the controller never works on a row whose typed values are still open.
void FrmAccountTab::UserCommand(const QString& Name)
{
    const bool own = std::any_of(m_kind.gridCommands.cbegin(), m_kind.gridCommands.cend(),
                                 [&Name](const std::pair<QString, int>& c) { return c.first == Name; });
    if ((!m_kind.assignCommands && !own) || !m_related || m_grid->Save())
        return;
    (void)m_related->runCommand(Name);
}

void FrmAccountTab::listDrop(int, const QMimeData*, qint32)
{
}

// Commands on the sheet exist on tabs with two lists only, since loadTwoLists() is what adds them;
// hence the test for m_grid2. As with the grid's commands, unsaved typing that cannot be stored
// stops the command.
void FrmAccountTab::sheetUserCommand(const QString& Name)
{
    if (!m_hostKind.sheetCommands || !m_bound || !m_grid2 || m_grid->Save())
        return;
    (void)m_host->runCommand(Name);
}

// Tells whether a drop brings rows of the other list. All three must hold: Effect is 1, a drag
// begun in that grid is still running, and the data names that grid's window as its source. Rows
// from a grid of another screen fail the last test even if they have the same format.
bool FrmAccountTab::carriesRowsOf(int other, const QMimeData* Data, qint32 Effect) const
{
    const grid::Grid* source = listGrid(other);
    // other & 1 keeps the index within the two markers.
    if (!source || Effect != 1 || m_dragMarker[other & 1] != QLatin1String("Drag"))
        return false;
    const std::optional<qint32> handle = grid::Grid::dragSourceHandle(Data);
    return handle && *handle == source->hwnd();
}

// Screens a drop before listDrop() sees it: the repeated report of one drop is swallowed, and so
// are drops while the tab is unbound. Exceptions are caught and shown here, so none goes back into
// the grid's event.
void FrmAccountTab::dropOn(int list, const QMimeData* Data, qint32 Effect)
{
    // A grid taking rows and files hands a drop that offers text (not its own rows) and files on
    // twice; the screen answers the drop once, or the files of the drop would be added twice.
    if (Data && Data == m_secondHandOn) {
        // The remembered pointer serves only to recognize the data and is never read through. It
        // is cleared at once, because a later drop could get the same address and must count as a
        // new one.
        m_secondHandOn = nullptr;
        return;
    }
    m_secondHandOn = nullptr;
    grid::Grid* target = listGrid(list);
    if (!Data || !target || !m_bound)
        return;
    // Example: files dropped together with plain text on an attachments grid. The first call
    // remembers Data and runs listDrop(); the second has the same pointer and returns above. Files
    // alone come only once, so nothing is remembered for them, or the next real drop might be
    // lost.
    if (target->DragInMode() == 3 && Data->hasUrls()) {
        const std::optional<qint32> rows = grid::Grid::dragSourceHandle(Data);
        const bool text = Data->hasFormat(QStringLiteral("text/plain")) || rows;
        // Has to be noted before listDrop() runs, so that it also holds when that call throws.
        if (text && !(rows && *rows == target->hwnd()))
            m_secondHandOn = Data;
    }
    try {
        listDrop(list, Data, Effect);
    } catch (const std::exception& e) {
        reportFailure(&e);
    }
}

// Shows the message of an exception the controllers did not deal with. Nothing is shown for null
// or for an empty text; the number is 0 because a C++ exception has none.
void FrmAccountTab::reportFailure(const std::exception* pending)
{
    // The controllers show their own failures; what is left is an unexpected one.
    if (!pending)
        return;
    qint32 number = 0;
    QString description = QString::fromUtf8(pending->what());
    if (description.isEmpty())
        return;
    dialogs::ErrorReporter::instance().ShowErrMessage(AccountsTexts::text(AccountsTexts::Error), number, description);
}

// In the chart the field is itself the target of the jump and JumpValue its value, whereas Jump()
// gets the target's name in JumpValue. ChildFrmJump() returns 0 when the jump was made; only then
// is Cancel set, otherwise it stays as it came.
void FrmAccountTab::chartJump(const QString& FieldName, const Variant& JumpValue, bool& Cancel)
{
    ClsRecordset* source = m_bound && m_chart ? m_chart->ChartRecordset() : nullptr;
    screens::ScreenJumps* jumps = records::recordServices().jumps;
    if (source && jumps && jumps->ChildFrmJump(FieldName, JumpValue, source) == 0)
        Cancel = true;
}

void FrmAccountTab::SwitchCommand()
{
    // The chart shows only once the grid's current contact is saved.
    if (m_chart && !m_grid->Save())
        showChart(true);
}

// Called when the grid wants to add a row. Kinds without picker columns return with User
// untouched, and the grid adds the row itself. For the others Handled is set before any further
// check, so the grid adds no empty link row even when the picker cannot open.
void FrmAccountTab::NewRecord(controls::User& User)
{
    if (m_kind.pickerColumns.isEmpty())
        return;
    // A link row is only ever one of an existing or a new contact: the picker makes it.
    User.Handled = true;
    ClsRecordset* rows = m_bound ? m_grid->GridRecordset() : nullptr;
    if (!rows)
        return;
    // The row being edited has to be stored before the picker writes new ones into the same
    // recordset. If that fails, the picker isn't opened and the user stays on the row.
    if (m_kind.pickerSavesFirst && rows->UpdateRecord() != datasource::Enum_EditRecord::E_Succeed)
        return;
    (void)ShowAddContactPicker();
}

// Opens the picker that turns chosen records into link rows. It presets the account where the kind
// asks for it, hands over the columns to copy and chooses the variant with or without New. The
// return value is true on every path, so it does not tell whether anything was picked.
bool FrmAccountTab::ShowAddContactPicker()
{
    ClsRecordset* rows = m_bound ? m_grid->GridRecordset() : nullptr;
    ClsRecordset* hostRecords = m_bound ? m_sheet->SheetRecordset() : nullptr;
    if (m_kind.pickerColumns.isEmpty() || !rows || !hostRecords)
        return true;
    // Links hang on a record: none while the host list is empty or being queried.
    if (m_host->GetValue().displayText().isEmpty())
        return true;
    // The presets are shared by all screens. The value is therefore also written when the host has
    // no account, as an empty text, or the account of an earlier picker would still apply.
    if (m_kind.pickerOfHostAccount) {
        const Variant account = records::RecordController::valueOf(*hostRecords, QStringLiteral("F_ACCID"));
        popups::PickConditions& presets = popups::PickConditions::instance();
        QString& preset = m_kind.pickerKey == QLatin1String("F_OPPID") ? presets.PickOpportunityAccountID
                                                                        : presets.PickContactAccountID;
        preset = account.isMissing() ? QString() : account.displayText();
    }
    screens::PopFieldPairList pairs;
    // Source and target column have the same name: F_ACCID is copied to F_ACCID, and so on. The
    // list goes to the picker both as the shared PopFieldPairs and as an argument.
    for (const QString& column : m_kind.pickerColumns)
        pairs.append({column, column});
    screens::MdlProcessForm::PopFieldPairs = pairs;
    QWidget* main = screens::MdlProcessForm::mainWindow();
    const QString& key = m_kind.pickerKey;
    const QString& columns = m_kind.pickerTitles;
    // With the create right in the picker's module the user gets the picker that can also make a
    // new record; without it, the one that only offers existing records. The key, the columns and
    // the list number are the same for both.
    if (popups::havePermission(m_kind.pickerModule, 1, 2))
        (void)screens::ShowPopAddNew(main, screens::PopRect{}, rows, key, key, columns, pairs, QString(),
                                     m_kind.pickerList, QString(), Variant(), false);
    else
        (void)screens::ShowPopAdd(main, screens::PopRect{}, rows, key, key, columns, pairs, QString(),
                                  m_kind.pickerList, QString(), Variant(), false, false);
    return true;
}

// Changes between chart and grid, which lie on the same place. The one to come is shown and given
// the focus before the other is hidden: Qt moves the focus on when a focused widget is hidden, and
// it could land on the sheet instead.
void FrmAccountTab::showChart(bool chart)
{
    if (!m_chart)
        return;
    if (chart) {
        m_chart->setVisible(true);
        m_chart->setFocus(Qt::OtherFocusReason);
        m_grid->setVisible(false);
    } else {
        m_grid->setVisible(true);
        m_grid->setFocus(Qt::OtherFocusReason);
        m_chart->setVisible(false);
    }
}

// JumpValue holds the name of the column to jump by, or the word "Email". For an address the value
// is that of the clicked column; for other jumps it is read from the current row under the name in
// JumpValue, not from FieldName. Cancel is set only when something was opened.
void FrmAccountTab::Jump(const QString& FieldName, const Variant& JumpValue, bool& Cancel)
{
    ClsRecordset* source = m_bound ? m_grid->GridRecordset() : nullptr;
    if (!source)
        return;
    const QString jump = JumpValue.displayText();
    if (jump == QLatin1String("Email")) {
        // The address is the clicked column's value; an opened message ends the click.
        if (!ClsContact::SendEmail(records::RecordController::valueOf(*source, FieldName).displayText()))
            Cancel = true;
        return;
    }
    // The jump service may be absent; the click then has no effect and Cancel stays as it is.
    screens::ScreenJumps* jumps = records::recordServices().jumps;
    if (jumps && jumps->ChildFrmJump(jump, records::RecordController::valueOf(*source, jump), source) == 0)
        Cancel = true;
}

// The related controller answers for the grid's fields, just as the host controller does for the
// sheet's. ParentForm is the main window in any case.
void FrmAccountTab::Text(const QString& FieldName, const QString& TextValue, controls::Rect& Rect, bool& Cancel,
                         controls::User& User, QWidget*& Frm, qint32& Mode, QWidget*& ParentForm)
{
    QWidget* main = screens::MdlProcessForm::mainWindow();
    if (m_related)
        m_related->TextEvents(main, FieldName, TextValue, Rect, Cancel, User, Frm, Mode);
    ParentForm = main;
}

void FrmAccountTab::Button(const QString& FieldName, controls::Rect& Rect)
{
    if (m_related)
        m_related->ButtonEvents(FieldName, Rect, screens::MdlProcessForm::mainWindow());
}

// Besides the window's commands for this control, the grid's own command buttons are asked again.
// They depend on the related rows, so a change in the sheet or the chart can switch them as well.
void FrmAccountTab::refreshCommands(QWidget* control)
{
    records::recordscreens::refreshCommands(*this, control);
    if (m_bound && m_grid)
        m_grid->refreshUserCommands();
}

// rows means that there is a row to act on: the list is neither being queried nor in the state
// E_Nothing, and it is not empty. It is only handed to the controller, which has the last word and
// may thus allow a command that needs no row. Without a related controller the answer is false.
bool FrmAccountTab::userCommandAvailable(const QString& name) const
{
    const datasource::ClsRecordset* source = m_bound && m_related ? m_related->dataSource(0) : nullptr;
    const bool rows = source && source->EditStatus() != datasource::Enum_EditStatus::E_Query
        && source->EditStatus() != datasource::Enum_EditStatus::E_Nothing && source->Rows() > 0;
    return m_related ? m_related->commandAvailable(name, rows) : rows;
}

void FrmAccountTab::GridStatusChange()
{
    refreshCommands(m_grid);
}

// True only when another window of this program has the focus. When the whole program loses it,
// focusWidget() is null and the answer is false, so the ordinary saving on leaving still takes
// place.
bool FrmAccountTab::focusLeavesWindow() const
{
    const QWidget* now = QApplication::focusWidget();
    return now && now->window() != window();
}

// True keeps the focus where it is. With a pop-up open both controls normally stay: an activity's
// sheet may be left without saving, and the grid of the account's categories goes on to save. With
// no pop-up, or for that grid, the result is that of Save(), where true means the value could not
// be stored.
bool FrmAccountTab::refuseLeaving(bool sheet)
{
    if (focusLeavesWindow())
        return false;
    if (!screens::MdlProcessForm::PopFrms().isEmpty() && !(!sheet && m_kind.gridLeavesWithPopup))
        return !(sheet && m_hostKind.sheetLeavesWithPopup);
    return sheet ? (m_sheet && m_sheet->Save()) : m_grid->Save();
}

void FrmAccountTab::ExitFocus(bool& Cancel)
{
    Cancel = refuseLeaving(false);
}

void FrmAccountTab::ChangenSelectedRecordset()
{
    shell::ChangeSelectedRecords(*m_grid);
}

} // namespace qv::accounts
