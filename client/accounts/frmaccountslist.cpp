// The screen keeps no data of its own: the rows and the current account are the controller's, so a
// screen made afresh returns to the account the last one left.
#include "frmaccountslist.h"

#include "accountstexts.h"
#include "clsaccount.h"
#include "clscontact.h"
#include "recordscreens.h"

#include "changeselectedrecords.h"
#include "clsgridtitles.h"
#include "clsgridusercommands.h"
#include "clssheetstitles.h"
#include "frmmain.h"
#include "grid.h"
#include "mdlprocessform.h"
#include "popupservices.h"
#include "recordsheet.h"
#include "screenports.h"
#include "screenprotocol.h"
#include "screenregistry.h"
#include "screenstyle.h"
#include "sheetfactory.h"
#include "stringtable.h"
#include "twipsscale.h"
#include "updateslock.h"

#include <QDesktopServices>
#include <QPainter>
#include <QRegularExpression>
#include <QResizeEvent>

namespace qv::accounts {

using datasource::ClsRecordset;
using datasource::Enum_EditStatus;

namespace {

// The opener sits in a function-local static and is handed out by reference, so setUrlOpener can
// replace it in place. One opener serves the whole process: a replacement holds for the screens
// already open as well as for later ones.
std::function<bool(const QUrl&)>& urlOpener()
{
    static std::function<bool(const QUrl&)> opener = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    return opener;
}

bool isContact(const FrmAccountsList::Kind& kind)
{
    return kind.entity == FrmAccountsList::Entity::Contact;
}

bool isAccount(const FrmAccountsList::Kind& kind)
{
    return kind.entity == FrmAccountsList::Entity::Account;
}

// The rights module of a kind's records.
qint32 moduleOf(const FrmAccountsList::Kind& kind)
{
    switch (kind.entity) {
    case FrmAccountsList::Entity::Competitor: return 13;
    case FrmAccountsList::Entity::ContractTemplate: return 33;
    case FrmAccountsList::Entity::ProposalTemplate: return 34;
    default: return qint32(kind.entity);
    }
}

} // namespace

// Forwards the sheet's events to the form. The form listens to its grid directly, and the two
// controls raise events of the same meaning, so the sheet needs a listener of its own to tell them
// apart: leaving the sheet ends in refuseLeaving(true), leaving the grid in refuseLeaving(false).
// The form owns this object through m_sheetEvents, so the reference it holds does not outlive the
// form.
class FrmAccountsList::SheetEvents : public sheets::SheetListener {
public:
    explicit SheetEvents(FrmAccountsList& form) : m_form(form) {}
    void Text(const QString& FieldName, const QString& TextValue, controls::Rect& Rect, bool& Cancel,
              controls::User& User, QWidget*& Frm, qint32& Mode, QWidget*& ParentForm) override
    {
        m_form.Text(FieldName, TextValue, Rect, Cancel, User, Frm, Mode, ParentForm);
    }
    void Button(const QString& FieldName, controls::Rect& Rect) override { m_form.Button(FieldName, Rect); }
    // Passes the sheet as the control whose state changed; the grid's counterpart,
    // GridStatusChange, passes the grid. Both end in the form's refreshCommands.
    void SheetStatusChange() override { m_form.refreshCommands(m_form.m_sheet); }
    void ExitFocus(bool& Cancel) override { Cancel = m_form.refuseLeaving(true); }
    void UserCommand(const QString& Name) override { m_form.sheetUserCommand(Name); }

private:
    FrmAccountsList& m_form;
};

// The table that makes one class serve many screens: a row says which records are listed, in which
// scope, and which words and looks the screen has. The small builders fill the rows that share a
// pattern. The table is built on the first call and not changed afterwards, so the pointers kindOf
// gives out stay valid. A form name has to be unique, since kindOf returns the first match and the
// registry is keyed by the name.
const QList<FrmAccountsList::Kind>& FrmAccountsList::kinds()
{
    // The share flag is set for scope 1 alone. It makes loadData add the share and transfer
    // buttons and lets UserCommand carry them out.
    const auto account = [](const char* form, qint32 scope, bool share) {
        return Kind{.formName = QLatin1String(form), .scope = scope, .shareCommands = share, .entity = Entity::Account,
                    .sheet = QStringLiteral("Account"), .gridTitles = QStringLiteral("Accounts")};
    };
    const auto contact = [](const char* form, qint32 scope, bool share) {
        return Kind{.formName = QLatin1String(form), .scope = scope, .shareCommands = share, .entity = Entity::Contact,
                    .sheet = QStringLiteral("Contact"), .gridTitles = QStringLiteral("Contacts")};
    };
    // The own flag switches two things together: the share and transfer buttons, and the layout
    // under an updates lock. The marked column gets the diamond of markPicture in
    // loadStyleAndTitles, once the grid's titles have been read.
    const auto opportunity = [](const char* form, qint32 scope, bool own) {
        return Kind{.formName = QLatin1String(form),
                    .scope = scope,
                    .shareCommands = own,
                    .entity = Entity::Opportunity,
                    .sheet = QStringLiteral("Opportunity"),
                    .gridTitles = QStringLiteral("Opportunities"),
                    .sheetCaptionPoints = 9.75,
                    .lockWord = true,
                    .lockedLayout = own,
                    .markedColumn = QStringLiteral("F_OPPPRIOR")};
    };
    // The three expense lists differ by scope alone. Scope 1 can be edited and copied and has the
    // audit button; scopes 2 and 3 are read-only and save the sheet before the grid. Scope 2 also
    // has a sheet without buttons, while scope 3 lets the sheet copy a report.
    const auto expense = [](const char* form, qint32 scope) {
        const bool own = scope == 1;
        Kind k{.formName = QLatin1String(form),
               .scope = scope,
               .entity = Entity::Expense,
               .sheet = QStringLiteral("Expense"),
               .gridTitles = QStringLiteral("Expenses"),
               .sheetCaptionPoints = 9.75,
               .designTwips = {8910, 6510},
               .sheetThird = true,
               .gridStyle = qint32(own ? controls::GridStyle::CaptionAndButtons : controls::GridStyle::CaptionOnly),
               .sheetStyle = qint32(own ? controls::SheetStyle::CaptionTabAndButtons
                                       : scope == 2 ? controls::SheetStyle::NoButtons
                                                    : controls::SheetStyle::CaptionTab),
               .readOnly = !own,
               .sheetSavedFirst = !own,
               .controllerWords = true,
               .copyWord = own,
               .gridWords = {QStringLiteral("Audit")},
               .sheetWords = {QStringLiteral("Audit")},
               .commandTexts = QStringLiteral("Expenses"),
               .auditPictures = true};
        // Words and commands are separate lists. A word in gridWords or sheetWords is one the form
        // passes on to the controller; a command in gridCommands or sheetCommands is a button,
        // paired with the number of its caption in the commandTexts table. A button without its
        // word would be shown and do nothing.
        if (own) {
            k.gridCommands = {{QStringLiteral("Audit"), 208}};
            k.gridCommandsPixels = 70;
        } else if (scope == 3) {
            // The word is accepted from the sheet only, as sheetUserCommand looks in sheetWords
            // and UserCommand in gridWords.
            k.sheetWords.prepend(QStringLiteral("CopyExpense"));
            k.gridCommandsPixels = 80;
            k.sheetCommandsPixels = 80;
        }
        return k;
    };
    // The user's discarded records (expense reports, quotes, proposals, contracts, price lists):
    // read-only lists whose records are restored or destroyed.
    const auto recycled = [](const char* form, qint32 scope, Entity entity, const char* sheet, const char* titles) {
        Kind k{.formName = QLatin1String(form),
               .scope = scope,
               .entity = entity,
               .sheet = QLatin1String(sheet),
               .gridTitles = QLatin1String(titles),
               .sheetCaptionPoints = 9.75,
               .gridStyle = qint32(controls::GridStyle::CaptionOnly),
               .sheetStyle = qint32(controls::SheetStyle::CaptionTab),
               .readOnly = true,
               .sheetSavedFirst = true,
               .gridWords = {QStringLiteral("RestoreRecycleBin"), QStringLiteral("DestroyRecycleBin")},
               .commandTexts = QStringLiteral("Expenses"),
               .auditPictures = true};
        // Both buttons have their words in gridWords above, which is how a click reaches the
        // controller's runCommand. The width is given in pixels and becomes twips in loadData: 140
        // at 15 twips a pixel makes 2100.
        k.gridCommands = {{QStringLiteral("RestoreRecycleBin"), 368}, {QStringLiteral("DestroyRecycleBin"), 369}};
        k.gridCommandsPixels = 140;
        return k;
    };
    // The expense bin starts from the common recycled row and then takes over the design size and
    // the sheet height of the other expense lists. Its scope is 5, where the other bins use 8.
    const auto recycleBin = [&recycled] {
        Kind k = recycled("FrmRecycleBinExpense", 5, Entity::Expense, "Expense", "Expenses");
        k.designTwips = {8910, 6510};
        k.sheetThird = true;
        return k;
    };
    // The activities' rights ranges are numbered apart from the lists: mine 1, assigned 6, team 2, all 3.
    const auto activity = [](const char* form, qint32 scope, qint32 rightsScope, bool readOnly) {
        Kind k{.formName = QLatin1String(form),
                    .scope = scope,
                    .entity = Entity::Activity,
                    .sheet = QStringLiteral("Activity"),
                    .gridTitles = QStringLiteral("Activities"),
                    .sheetCaptionPoints = 9.75,
                    .readOnly = readOnly,
                    // The server judges a new activity by the Self range's right, whichever list.
                    .createScope = 1,
                    .rightsScope = rightsScope,
                    .synchronizeWord = true,
                    .gridPictures = QStringLiteral("Activity")};
        if (!readOnly) {
            // Assign and Transfer on every list but the activities one assigned.
            k.gridWords = {QStringLiteral("AssignedToUser"), QStringLiteral("TransferedToUser")};
            k.commandTexts = QStringLiteral("ActivityControllers");
            k.gridCommands = {{QStringLiteral("AssignedToUser"), 256}, {QStringLiteral("TransferedToUser"), 257}};
            k.gridCommandsPixels = 60; // 900 twips
            // Makes UserCommand save the grid before the word is run. If that save fails the word
            // is dropped, so a record is not assigned or transferred while its edits are still
            // unsaved.
            k.gridWordsSaveGrid = true;
        }
        return k;
    };
    // Proposals and contracts: the own list shares and hands over, as the opportunities' does, and
    // submits a document to its audit; the audit list (scope 4) is read-only and gives the user's
    // opinion on the documents awaiting it.
    const auto document = [](const char* form, qint32 scope, Entity entity) {
        const bool proposal = entity == Entity::Proposal;
        Kind k{.formName = QLatin1String(form),
               .scope = scope,
               .shareCommands = scope == 1,
               .entity = entity,
               .sheet = proposal ? QStringLiteral("Proposal") : QStringLiteral("Contract"),
               .gridTitles = proposal ? QStringLiteral("Proposals") : QStringLiteral("Contracts"),
               .sheetCaptionPoints = 9.75,
               .lockedLayout = scope == 1,
               .readOnly = scope == 4,
               .commandTexts = QStringLiteral("Expenses"),
               .auditPictures = true};
        // Has to come before the combined document's block, which appends to these lists and adds
        // to the width. For scope 1 the result is two words, two buttons and 70 + 70 = 140 pixels;
        // done the other way round, these assignments would wipe out the combined document.
        if (scope == 1) {
            k.gridWords = {QStringLiteral("Audit")};
            k.gridCommands = {{QStringLiteral("Audit"), 208}};
            k.gridCommandsPixels = 70;
        }
        // A proposal's or contract's combined document opens from its lists.
        if (scope <= 3) {
            k.gridWords << QStringLiteral("CombinedDocument");
            k.gridCommands << Command{QStringLiteral("CombinedDocument"), 5945};
            k.gridCommandsPixels += 70;
            k.sheetWords << QStringLiteral("CombinedDocument");
            k.sheetCommands << Command{QStringLiteral("CombinedDocument"), 5945};
            k.sheetCommandsPixels = 70;
        }
        // An approved document of the user's lists goes to the recycle bin.
        k.discardWord = scope <= 3;
        // Scope 4 took no part in the two blocks above, so its words are assigned whole: approve
        // and reject, and no combined document.
        if (scope == 4) {
            k.gridWords = {QStringLiteral("AuditOpinionApprove"), QStringLiteral("AuditOpinionReject")};
            k.gridCommands = {{QStringLiteral("AuditOpinionApprove"), 215}, {QStringLiteral("AuditOpinionReject"), 216}};
            k.gridCommandsPixels = 140;
        }
        return k;
    };
    // The quotation lists: the controller copies (the server's copy, with a new number), discards
    // and carries out the audit words.
    const auto quote = [](const char* form, qint32 scope) {
        const bool own = scope == 1;
        const bool auditing = scope == 4;
        Kind k{.formName = QLatin1String(form),
               .scope = scope,
               .shareCommands = own,
               .entity = Entity::Quote,
               .sheet = QStringLiteral("Quote"),
               .gridTitles = QStringLiteral("Quotes"),
               .sheetCaptionPoints = 9.75,
               .readOnly = auditing,
               .createScope = auditing ? 0 : 1,
               .controllerWords = true,
               .copyWord = !auditing,
               .commandTexts = QStringLiteral("Quotes"),
               .auditPictures = true};
        if (own) {
            k.gridWords = {QStringLiteral("Audit"), QStringLiteral("PrintQuote"), QStringLiteral("ContractFromQuote")};
            k.gridCommands = {{QStringLiteral("Audit"), 208}, {QStringLiteral("PrintQuote"), 238},
                              {QStringLiteral("ContractFromQuote"), 263}};
        } else if (!auditing) {
            k.gridWords = {QStringLiteral("PrintQuote"), QStringLiteral("ContractFromQuote")};
            k.gridCommands = {{QStringLiteral("PrintQuote"), 238}, {QStringLiteral("ContractFromQuote"), 263}};
        } else {
            k.gridWords = {QStringLiteral("AuditOpinionApprove"), QStringLiteral("AuditOpinionReject")};
            k.gridCommands = {{QStringLiteral("AuditOpinionApprove"), 215}, {QStringLiteral("AuditOpinionReject"), 216}};
        }
        return k;
    };
    // Renaming and the combined document are entered four times, as words and as buttons for both
    // the grid and the sheet, because each control checks its own word list and builds its own
    // strip. A new word meant for both has to be added in all four places.
    const auto salesTemplate = [](const char* form, Entity entity) {
        const bool proposal = entity == Entity::ProposalTemplate;
        Kind k{.formName = QLatin1String(form),
               .scope = 1,
               .entity = entity,
               .sheet = proposal ? QStringLiteral("ProposalTemplate") : QStringLiteral("ContractTemplate"),
               .gridTitles = proposal ? QStringLiteral("ProposalTemplates") : QStringLiteral("ContractTemplates"),
               .sheetCaptionPoints = 9.75,
               .controllerWords = true,
               .copyWord = true,
               .gridWords = {QStringLiteral("Rename"), QStringLiteral("CombinedDocument")},
               .sheetWords = {QStringLiteral("Rename"), QStringLiteral("CombinedDocument")},
               .commandTexts = QStringLiteral("Expenses"),
               .gridCommands = {{QStringLiteral("Rename"), 5955}, {QStringLiteral("CombinedDocument"), 5945}},
               .gridCommandsPixels = 140,
               .sheetCommandsPixels = 70,
               .sheetCommands = {{QStringLiteral("Rename"), 5955}, {QStringLiteral("CombinedDocument"), 5945}}};
        return k;
    };
    static const QList<Kind> table{
        account("FrmAccountsMyAccounts", 1, true),
        account("FrmAccountsMyTeamAccounts", 2, false),
        account("FrmAccountsAllAccounts", 3, false),
        contact("FrmContactsMyContacts", 1, true),
        contact("FrmContactsMyTeamContacts", 2, false),
        contact("FrmContactsAllContacts", 3, false),
        opportunity("FrmOpportunitiesMyOpportunities", 1, true),
        opportunity("FrmOpportunitiesMyTeamOpportunities", 2, false),
        opportunity("FrmOpportunitiesAllOpportunities", 3, false),
        expense("FrmExpensesMyExpense", 1),
        expense("FrmExpensesMyTeamExpense", 2),
        expense("FrmExpensesAllExpense", 3),
        recycleBin(),
        activity("FrmActivitiesMyToDoList", 1, 1, false),
        activity("FrmActivitiesMyAssignedActivities", 2, 6, true),
        activity("FrmActivitiesMyTeamActivities", 3, 2, false),
        activity("FrmActivitiesAllActivities", 4, 3, false),
        // The catalogue: own and competitors' products in one list.
        Kind{.formName = QStringLiteral("FrmProductsProducts"),
             .scope = 1,
             .entity = Entity::Product,
             .sheet = QStringLiteral("Product"),
             .gridTitles = QStringLiteral("Products"),
             .sheetCaptionPoints = 9.75},
        // The price lists: every list the user may browse, put up for audit from the grid or the
        // sheet and, approved, discarded to the recycle bin; and those awaiting his audit, judged
        // there and changed nowhere.
        Kind{.formName = QStringLiteral("FrmPriceListsPriceLists"),
             .scope = 1,
             .entity = Entity::PriceList,
             .sheet = QStringLiteral("PriceList"),
             .gridTitles = QStringLiteral("PriceLists"),
             .sheetCaptionPoints = 9.75,
             .discardWord = true,
             .gridWords = {QStringLiteral("Audit")},
             .sheetWords = {QStringLiteral("Audit")},
             .commandTexts = QStringLiteral("PriceLists"),
             .gridCommands = {{QStringLiteral("Audit"), 208}},
             .gridCommandsPixels = 70,
             .auditPictures = true},
        Kind{.formName = QStringLiteral("FrmPriceListsAuditing"),
             .scope = 4,
             .entity = Entity::PriceList,
             .sheet = QStringLiteral("PriceList"),
             .gridTitles = QStringLiteral("PriceLists"),
             .sheetCaptionPoints = 9.75,
             .gridStyle = qint32(controls::GridStyle::CaptionAndButtons),
             .sheetStyle = qint32(controls::SheetStyle::CaptionTab),
             .readOnly = true,
             .sheetSavedFirst = true,
             .gridWords = {QStringLiteral("AuditOpinionApprove"), QStringLiteral("AuditOpinionReject")},
             .commandTexts = QStringLiteral("PriceLists"),
             .gridCommands = {{QStringLiteral("AuditOpinionApprove"), 215}, {QStringLiteral("AuditOpinionReject"), 216}},
             .gridCommandsPixels = 140,
             .auditPictures = true},
        document("FrmProposalsMyProposals", 1, Entity::Proposal),
        document("FrmProposalsMyTeamProposals", 2, Entity::Proposal),
        document("FrmProposalsAllProposals", 3, Entity::Proposal),
        document("FrmProposalsAuditProposals", 4, Entity::Proposal),
        document("FrmContractsMyContracts", 1, Entity::Contract),
        document("FrmContractsMyTeamContracts", 2, Entity::Contract),
        document("FrmContractsAllContracts", 3, Entity::Contract),
        document("FrmContractsAuditContracts", 4, Entity::Contract),
        quote("FrmQuotesMyQuotes", 1),
        quote("FrmQuotesMyTeamQuotes", 2),
        quote("FrmQuotesAllQuotes", 3),
        quote("FrmQuotesAuditing", 4),
        recycled("FrmRecycleBinQuote", 8, Entity::Quote, "Quote", "Quotes"),
        recycled("FrmRecycleBinProposal", 8, Entity::Proposal, "Proposal", "Proposals"),
        recycled("FrmRecycleBinContract", 8, Entity::Contract, "Contract", "Contracts"),
        recycled("FrmRecycleBinPriceList", 8, Entity::PriceList, "PriceList", "PriceLists"),
        // The proposal and contract templates: the list of every template of the kind, copied with
        // its document, renamed, and its own document opened from the grid or the sheet.
        salesTemplate("FrmProposalTemplates", Entity::ProposalTemplate),
        salesTemplate("FrmContractTemplates", Entity::ContractTemplate),
        // The competitor companies: accounts, made here under the right to make accounts (module 1,
        // the own range) and otherwise changed on the accounts' screens.
        Kind{.formName = QStringLiteral("FrmCompetitorsCompetitors"),
             .scope = 2,
             .entity = Entity::Competitor,
             .sheet = QStringLiteral("Competitor"),
             .gridTitles = QStringLiteral("Competitors"),
             .sheetCaptionPoints = 9.75,
             .createScope = 1,
             .createModule = 1,
             .newOnly = true},
    };
    return table;
}

// Compares the names exactly, case included. The pointer returned leads into the static table and
// must not be deleted; an unknown name gives null.
const FrmAccountsList::Kind* FrmAccountsList::kindOf(const QString& formName)
{
    for (const Kind& kind : kinds()) {
        if (kind.formName == formName)
            return &kind;
    }
    return nullptr;
}

// Registers the screens of these four entities in one go. A null controller takes its entity's
// screens out of the registry, so a call that passes null for a controller also withdraws screens
// registered earlier.
void FrmAccountsList::registerScreens(ClsAccount* account, ClsContact* contact, records::RecordController* opportunity,
                                      records::RecordController* activity)
{
    for (const Kind& kind : kinds()) {
        records::RecordController* controller = nullptr;
        switch (kind.entity) {
        case Entity::Account: controller = account; break;
        case Entity::Contact: controller = contact; break;
        case Entity::Opportunity: controller = opportunity; break;
        case Entity::Activity: controller = activity; break;
        case Entity::Expense:
        case Entity::Quote:
        case Entity::Product:
        case Entity::PriceList:
        case Entity::Proposal:
        case Entity::Competitor:
        case Entity::ContractTemplate:
        case Entity::ProposalTemplate:
        // This continue belongs to the loop, not to the switch: the row is skipped before the null
        // test below, which would otherwise remove screens that the other overload has registered.
        case Entity::Contract: continue; // registered on their own
        }
        if (!controller) {
            screens::ScreenRegistry::instance().remove(kind.formName);
            continue;
        }
        // The factory holds a copy of the row but a bare pointer to the controller. The controller
        // must therefore outlive the registration and the screens made from it; registering again
        // with null before it is destroyed stops new screens from being made with it.
        screens::ScreenRegistry::instance().add(kind.formName, [kind, controller] {
            return std::make_unique<FrmAccountsList>(kind, controller);
        });
    }
}

// The same for a single entity and all its lists: Entity::Quote, for instance, covers the own,
// team, all and audit lists and the quotes' recycle bin.
void FrmAccountsList::registerScreens(Entity entity, records::RecordController* controller)
{
    for (const Kind& kind : kinds()) {
        if (kind.entity != entity)
            continue;
        if (!controller) {
            screens::ScreenRegistry::instance().remove(kind.formName);
            continue;
        }
        screens::ScreenRegistry::instance().add(kind.formName, [kind, controller] {
            return std::make_unique<FrmAccountsList>(kind, controller);
        });
    }
}

// Draws the picture for one audit state: 1 waiting, 2 approved, 3 rejected. Any other value gives
// a null pixmap. The pictures are painted in code, so no image resource has to be present.
QPixmap FrmAccountsList::auditStatePicture(qint32 value)
{
    // The tick needs the extra pixel: its last point is at x = 10.5 and the pen is 2.2 wide, so
    // the stroke reaches 11.6, beyond an 11-pixel picture.
    const int side = value == 2 ? 12 : 11;
    if (value < 1 || value > 3)
        return {};
    QPixmap picture(side, side);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    switch (value) {
    case 1: {
        // A blue question mark: the report waits for its auditors.
        p.setPen(QPen(QColor(0, 0, 200), 1.6, Qt::SolidLine, Qt::RoundCap));
        // Qt counts arc angles in sixteenths of a degree, and a negative span runs clockwise. From
        // 160 degrees the arc sweeps 250 and ends at -90, the bottom of the ellipse, which is the
        // point (5.5, 5.8) where the stem on the next line begins.
        p.drawArc(QRectF(2.5, 0.8, 6, 5), 160 * 16, -250 * 16);
        p.drawLine(QPointF(5.5, 5.8), QPointF(5.5, 7.2));
        p.setBrush(QColor(0, 0, 200));
        p.drawEllipse(QPointF(5.5, 9.5), 0.7, 0.7);
        break;
    }
    case 2: {
        // A green tick: approved.
        p.setPen(QPen(QColor(0, 150, 0), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        const QPointF tick[] = {{1.5, 6.5}, {4.5, 9.5}, {10.5, 2.0}};
        p.drawPolyline(tick, 3);
        break;
    }
    // Reached by 3 alone, since the range test above has already turned away everything outside 1
    // to 3.
    default: {
        // A dark red cross: rejected.
        p.setPen(QPen(QColor(150, 0, 0), 2.0, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(2, 2), QPointF(9, 9));
        p.drawLine(QPointF(9, 2), QPointF(2, 9));
        break;
    }
    }
    return picture;
}

QPixmap FrmAccountsList::markPicture()
{
    // A filled red diamond: the priority flag reads at a glance beside the text columns.
    QPixmap mark(11, 11);
    mark.fill(Qt::transparent);
    QPainter p(&mark);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(128, 0, 0), 1));
    p.setBrush(QColor(220, 30, 30));
    // The corners lie on half pixels so that the one-pixel outline falls on whole pixels; 5.5 is
    // the middle of the 11-pixel picture.
    const QPointF diamond[] = {{5.5, 0.5}, {10.5, 5.5}, {5.5, 10.5}, {0.5, 5.5}};
    p.drawPolygon(diamond, 4);
    return mark;
}

// Replaces what openWebAddress calls at the end. An empty function brings the desktop's opener
// back, so the stored function is never empty and can be called without a test.
void FrmAccountsList::setUrlOpener(std::function<bool(const QUrl&)> opener)
{
    urlOpener() = opener ? std::move(opener) : [](const QUrl& url) { return QDesktopServices::openUrl(url); };
}

// Builds the controls and their order of saving but touches no data; titles come with
// loadStyleAndTitles and rows with loadData. The sheet events object is made in the initialiser
// list because the sheet is given its address further down.
FrmAccountsList::FrmAccountsList(const Kind& kind, records::RecordController* controller, QWidget* parent)
    : screens::ChildForm(kind.formName, parent), m_kind(kind), m_controller(controller),
      m_sheetEvents(std::make_unique<SheetEvents>(*this))
{
    setWindowTitle(kind.formName);
    // Designed in twips; the framework fits it to the main window's screen area.
    resize(ui::twipsToPixels(kind.designTwips.width()), ui::twipsToPixels(kind.designTwips.height()));
    m_grid = new grid::Grid(this);
    m_grid->setObjectName(QStringLiteral("Grid1"));
    m_grid->setStyle(kind.gridStyle);
    m_grid->setEnableSum(false);
    m_grid->setCaptionFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    m_grid->setFontSize(8.25F);
    m_grid->setUserCommandsFontSize(8.25F);
    m_grid->addListener(this);
    // The sheet is looked up by name. If the factory gives nothing, or something that is not a
    // RecordSheet, m_sheet is null and the screen goes on with the grid alone, which is why the
    // later uses test it first.
    m_sheet = qobject_cast<sheets::RecordSheet*>(sheets::createSheet(QStringLiteral("ZKPSheets.") + kind.sheet, this));
    if (m_sheet) {
        m_sheet->setObjectName(kind.sheet + u'1');
        m_sheet->setStyle(kind.sheetStyle);
        m_sheet->setCaption(kind.sheet);
        QFont captionFont(QStringLiteral("MS Sans Serif"));
        captionFont.setPointSizeF(kind.sheetCaptionPoints);
        m_sheet->setCaptionFont(captionFont);
        m_sheet->addListener(m_sheetEvents.get());
    }
    // Deleting has to be switched off here: applyRights leaves the delete switch of a read-only
    // list alone, so this is the one place in the form that sets it. The other three switches are
    // set again there.
    if (kind.readOnly) {
        m_grid->setEditModify(false);
        m_grid->setEditDelete(false);
        m_grid->setEditAddNew(false);
        m_grid->setEditCopy(false);
        if (m_sheet) {
            m_sheet->setEditModify(false);
            m_sheet->setEditDelete(false);
            m_sheet->setEditAddNew(false);
            m_sheet->setEditCopy(false);
        }
    }
    if (kind.controllerWords) {
        // The expense lists' strip is designed at 840 twips and keeps its width.
        m_grid->setUserCommandsAutoSize(false);
        m_grid->setUserCommandsWidth(840);
    }
    // Save asks the controls in the order they were added.
    if (m_sheet && kind.sheetSavedFirst)
        addContentControl(m_sheet->objectName(), m_sheet, m_sheet);
    addContentControl(QStringLiteral("Grid1"), m_grid, m_grid);
    if (m_sheet && !kind.sheetSavedFirst)
        addContentControl(m_sheet->objectName(), m_sheet, m_sheet);
    // A widget that has not been shown gets its resize event later, so the resize() above does not
    // place the controls. This call does the first placing.
    layoutControls();
}

// The data is let go while the form's members still exist. The grid and sheet are child widgets,
// deleted only afterwards by the base class, when m_sheetEvents is already gone.
FrmAccountsList::~FrmAccountsList()
{
    unbindData();
}

// Divides the area in twips: a margin of 5 pixels on each side and between the controls, two
// thirds of the rest for the grid. With 15 twips a pixel, 8910 by 6510 leaves 6510 - 225 = 6285 of
// height, so the grid gets 4190. An area of 50 pixels or less in either direction gives no layout,
// which keeps the sizes from turning negative.
std::optional<FrmAccountsList::Layout> FrmAccountsList::layoutOf(int w, int h, int x, int y,
                                                                 const std::function<int(int)>& gridHeightReadBack,
                                                                 bool sheetThird)
{
    if (w <= 50 * x || h <= 50 * y)
        return std::nullopt;
    Layout l;
    const int gridHeight = (h - 15 * y) * 2 / 3;
    l.grid = QRect(5 * x, 5 * y, w - 10 * x, gridHeight);
    // The height the grid really took is read back, as it may differ from the one asked for. In
    // the example 4190 twips become 279 whole pixels, or 4185. The sheet then starts at 75 + 4185
    // + 75 = 4335 and takes 6285 - 4185 = 2100, ending 75 above the lower edge. With sheetThird it
    // takes a fixed third instead, 2095.
    const int readBack = gridHeightReadBack ? gridHeightReadBack(gridHeight) : gridHeight;
    l.sheet = QRect(5 * x, l.grid.top() + readBack + 5 * y, w - 10 * x,
                    sheetThird ? (h - 15 * y) / 3 : h - 15 * y - readBack);
    return l;
}

// Runs at construction and on each resize. Sizes are turned into twips for layoutOf and back into
// pixels for the widgets, with integer division cutting off any remainder.
void FrmAccountsList::layoutControls()
{
    // Nothing is drawn half-placed; the lock is released on every way out.
    std::optional<ui::UpdatesLock> locked;
    // The limit of 50 pixels is the one at which layoutOf refuses, so drawing is not locked when
    // nothing would be moved.
    if (m_kind.lockedLayout && width() > 50 && height() > 50)
        locked.emplace(this);
    const ui::TwipsScale scale = ui::TwipsScale::forDevice(this);
    const int x = scale.twipsPerPixelX();
    const int y = scale.twipsPerPixelY();
    // The callback does more than answer: it places the grid and then reports its height. The grid
    // is thus already in place when layoutOf returns, even on a screen without a sheet, and it
    // keeps its old place when the area is too small, as the callback is then not reached.
    const auto l = layoutOf(width() * x, height() * y, x, y, [this, x, y](int gridHeight) {
        m_grid->setGeometry(5, 5, width() - 10, gridHeight / y);
        (void)x;
        return m_grid->height() * y;
    }, m_kind.sheetThird);
    if (!l || !m_sheet)
        return;
    m_sheet->setGeometry(l->sheet.left() / x, l->sheet.top() / y, l->sheet.width() / x, l->sheet.height() / y);
}

void FrmAccountsList::resizeEvent(QResizeEvent* event)
{
    screens::ChildForm::resizeEvent(event);
    layoutControls();
}

// Null before loadData has bound the rows and again after unbindData. Jumps and command states go
// through here, so they do nothing while the screen has no data.
ClsRecordset* FrmAccountsList::boundSource() const
{
    return m_bound ? m_grid->GridRecordset() : nullptr;
}

// Reads the columns and the pictures before any row is bound. A title set that cannot be read ends
// the loading with an error naming that set; the results of the style calls are dropped, so a
// missing style does not keep the screen from opening.
qv::Status FrmAccountsList::loadStyleAndTitles()
{
    using Style = dialogs::MdlProcessScreenStyle;
    (void)Style::SetScreenStyle(this, Style::ChildWindow);
    (void)Style::SetScreenStyle(m_grid, Style::ScreenGrid);
    if (m_sheet)
        (void)Style::SetScreenStyle(m_sheet, Style::RecordSheet);
    if (m_grid->GridTitles().ReadTitlesInformation(popups::viewTitles(), m_kind.gridTitles))
        return qv::ErrorInfo{0, formName(), m_kind.gridTitles};
    // Comes after the titles are read, because the column is looked up among them. A title set
    // without this column simply gets no mark.
    if (!m_kind.markedColumn.isEmpty()) {
        if (const auto title = m_grid->GridTitles().Item(Variant::fromString(m_kind.markedColumn)))
            title->BooleanPicture = markPicture();
    }
    records::recordscreens::giveGridPictures(m_kind.gridPictures, *m_grid);
    if (m_sheet && m_sheet->SheetTitles().ReadTitlesInformation(popups::viewTitles(), m_kind.sheet))
        return qv::ErrorInfo{0, formName(), m_kind.sheet};
    if (m_kind.auditPictures) {
        giveAuditPictures(*m_grid);
        // The sheet names the state the grid draws.
        if (m_sheet)
            m_sheet->setMultiModeTexts({{1, AccountsTexts::text(AccountsTexts::AuditToBeAudited)},
                                        {2, AccountsTexts::text(AccountsTexts::AuditApproved)},
                                        {3, AccountsTexts::text(AccountsTexts::AuditRejected)}});
    }
    return {};
}

// Ties each stored value to its picture: value 1 takes names[0] and the question mark, 2 the tick,
// 3 the cross. The sheet's texts in loadStyleAndTitles use the same three values and have to
// change along with these.
void FrmAccountsList::giveAuditPictures(grid::Grid& grid)
{
    const char* names[] = {"asToBeAudited", "asApproved", "asRejected"};
    for (qint32 value = 1; value <= 3; ++value)
        (void)grid.GridMultiModePictures().Add(QLatin1String(names[value - 1]), auditStatePicture(value),
                                               Variant::fromLong(value));
}

// Prepares the command strips, opens the rows and then binds them. The order matters: buttons and
// their rule are ready before the first display, and the rights are applied before the controls
// get the source. An error leaves m_bound false, so the rest of the screen treats it as having no
// data.
qv::Status FrmAccountsList::loadData()
{
    ClsRecordset* source = m_controller ? m_controller->dataSource(0) : nullptr;
    const ui::TwipsScale scale = ui::TwipsScale::forDevice(this);
    // The kind gives the width in pixels and the control takes twips: 70 at 15 twips a pixel is
    // 1050. Zero or less leaves the width the constructor or the control has set.
    if (m_kind.gridCommandsPixels > 0)
        m_grid->setUserCommandsWidth(m_kind.gridCommandsPixels * scale.twipsPerPixelX());
    if (m_sheet && m_kind.sheetCommandsPixels > 0)
        m_sheet->setUserCommandsWidth(m_kind.sheetCommandsPixels * scale.twipsPerPixelX());
    if (!m_kind.gridCommands.isEmpty()) {
        const text::StringTable texts = text::StringTable::load(m_kind.commandTexts);
        for (const Command& command : m_kind.gridCommands)
            (void)m_grid->GridUserCommands().Add(command.name, texts.text(command.text),
                                                 controls::UserCommandStyle::CaptionBar);
    }
    if (m_sheet && !m_kind.sheetCommands.isEmpty()) {
        const text::StringTable texts = text::StringTable::load(m_kind.commandTexts);
        for (const Command& command : m_kind.sheetCommands)
            (void)m_sheet->SheetUserCommands().Add(command.name, texts.text(command.text));
    }
    // Grid and sheet ask the same rule, so a command is available in both or in neither. The rule
    // holds the form's pointer and reads the state afresh at each call.
    const auto rule = [this](const QString& name) { return userCommandAvailable(name); };
    m_grid->setUserCommandRule(rule);
    if (m_sheet)
        m_sheet->setUserCommandRule(rule);
    // The source is tested first, so a screen without a controller stops here and does not call
    // through a null pointer. The scope of the kind decides which records the controller opens;
    // any answer but 0 is a failure.
    if (!source || m_controller->MyOpenRecordset(m_kind.scope) != 0)
        return qv::ErrorInfo{0, formName(), QStringLiteral("MyOpenRecordset")};
    applyRights();
    // Both controls get the same recordset and so share one current record: a row chosen in the
    // grid is the one the sheet shows.
    m_grid->setGridRecordset(source);
    if (m_sheet)
        m_sheet->setSheetRecordset(source);
    m_bound = true;
    // These two buttons have no entry in the kind's word lists; UserCommand handles them by name
    // after the word lists have been tried. The activities' TransferedToUser is found in gridWords
    // and goes to runCommand instead.
    if (m_kind.shareCommands) {
        m_grid->setUserCommandsWidth(900);
        (void)m_grid->GridUserCommands().Add(QStringLiteral("ShareToUser"), AccountsTexts::text(AccountsTexts::Share),
                                             controls::UserCommandStyle::CaptionBar);
        (void)m_grid->GridUserCommands().Add(QStringLiteral("TransferedToUser"),
                                             AccountsTexts::text(AccountsTexts::Transfer),
                                             controls::UserCommandStyle::CaptionBar);
    }
    m_grid->InitDisplay();
    if (m_sheet)
        m_sheet->InitDisplay();
    return {};
}

// Falls back to the list's scope when the kind gives no range of its own. The assigned activities
// have scope 2 and range 6, so 6 is asked; the team's accounts give no range, so their scope 2 is
// asked.
qint32 FrmAccountsList::rightsScope() const
{
    return m_kind.rightsScope > 0 ? m_kind.rightsScope : m_kind.scope;
}

// Sets the add, copy and delete switches from the user's rights, at loading and again whenever
// they change. In havePermission 2 asks for adding and 4 for deleting. Each branch sets the
// switches both ways, so a right withdrawn and later given back leaves nothing behind from the
// earlier state.
void FrmAccountsList::applyRights()
{
    if (m_kind.readOnly) {
        // Browsing lists: nothing is changed, added or copied here, whatever the rights.
        m_grid->setEditModify(false);
        m_grid->setEditAddNew(false);
        m_grid->setEditCopy(false);
        if (m_sheet) {
            m_sheet->setEditModify(false);
            m_sheet->setEditAddNew(false);
            m_sheet->setEditCopy(false);
        }
    } else if (popups::havePermission(m_kind.createModule > 0 ? m_kind.createModule : moduleOf(m_kind),
                                      m_kind.createScope > 0 ? m_kind.createScope : rightsScope(), 2)) {
        // A right given back while the screen is open brings copying back as well.
        m_grid->setEditAddNew(true);
        m_grid->setEditCopy(!m_kind.newOnly);
        if (m_sheet) {
            m_sheet->setEditAddNew(true);
            m_sheet->setEditCopy(!m_kind.newOnly);
        }
    } else {
        m_grid->setEditAddNew(false);
        m_grid->setEditCopy(false);
        if (m_sheet) {
            m_sheet->setEditAddNew(false);
            m_sheet->setEditCopy(false);
        }
    }
    // A record the user may not delete in this scope is not offered for deletion.
    if (!m_kind.readOnly) {
        // Deleting goes by the list's own module and range, not by the ones for adding. In the
        // activities' team list adding is judged in range 1 and deleting in range 2.
        const bool deletes = !m_kind.newOnly && popups::havePermission(moduleOf(m_kind), rightsScope(), 4);
        m_grid->setEditDelete(deletes);
        if (m_sheet)
            m_sheet->setEditDelete(deletes);
    }
}

// Nothing to do before the rows are bound, as loadData applies the rights itself. The order below
// matters: the switches first, then the controls' own states, then the commands drawn from both.
void FrmAccountsList::RightsChanged()
{
    if (!m_bound)
        return;
    applyRights();
    // The switches set the buttons outright; the data source's state (no rows: no Delete) decides too.
    m_grid->RefreshRecordCommands();
    if (m_sheet)
        m_sheet->UpdateEditStatus();
    refreshCommands(m_grid);
}

// Clearing m_bound makes boundSource return null and userCommandAvailable see no rows, so a late
// event finds no data to work on.
void FrmAccountsList::unbindData()
{
    records::recordscreens::unbind(m_grid, m_sheet);
    m_bound = false;
}

void FrmAccountsList::exitRecordsets()
{
    if (m_controller)
        m_controller->MyExitRecordset();
}

// Answers whether a command is available, 0 for no. The tests run from the special to the general:
// importing and synchronising are settled from rights and kind, then the active control is asked,
// then the controller's words, and last the rule common to the record screens. A new special case
// has to stand before the test that sends away controls other than the grid and sheet if it is to
// work there too.
int FrmAccountsList::GetControlStatus(const QString& command)
{
    ClsRecordset* source = boundSource();
    if (!source || !m_sheet || !m_sheet->SheetRecordset())
        return 0;
    const Control* active = activeControl();
    if (!active || !active->control)
        return 0;
    // Importing creates own records (contacts with their accounts), and synchronising own contacts,
    // whichever scope the screen lists.
    if (command == QLatin1String("Import") && (isAccount(m_kind) || isContact(m_kind)))
        return popups::havePermission(moduleOf(m_kind), 1, 2) && (!isContact(m_kind) || popups::havePermission(2, 1, 2))
            ? 1
            : 0;
    // Price lists are imported (with their items and discounts) on the list of every price list.
    if (command == QLatin1String("Import") && m_kind.entity == Entity::PriceList)
        return m_kind.scope == 1 && popups::havePermission(qint32(m_kind.entity), 1, 2) ? 1 : 0;
    if (isContact(m_kind) && command == QLatin1String("Synchronize"))
        return popups::havePermission(3, 1, 2) ? 1 : 0;
    // Unlike the contacts' word above, this one asks for no right but does need the grid or the
    // sheet to be active.
    if (m_kind.synchronizeWord && command == QLatin1String("Synchronize")
        && (active->widget == m_grid || active->widget == m_sheet))
        return 1;
    if (active->widget != m_grid && active->widget != m_sheet)
        return 0;
    const controls::ControlStatus own = active->control->GetControlStatus(command);
    // U_Err is the control's answer to a word it does not know, so the controller's words are
    // tried only then and cannot override the control. If they do not settle it either, the common
    // rule below gets the word with U_Err.
    if (own == controls::ControlStatus::U_Err) {
        if (const std::optional<int> decided = decideControllerWord(command, source))
            return *decided;
    }
    // Merging is decided by the grid's selection, never on the sheet.
    return records::recordscreens::decide(own, command, source, active->widget == m_grid, m_kind.lockWord);
}

// Has three outcomes: 1 available, 0 not available, and no value when the word is not this kind's
// business and the caller should go on. A price list, which has discardWord but not
// controllerWords, gets an answer for Discard and no value for Duplicate.
std::optional<int> FrmAccountsList::decideControllerWord(const QString& command, ClsRecordset* source) const
{
    if (!m_kind.controllerWords && !m_kind.discardWord)
        return std::nullopt;
    // A record has to be there to be copied or discarded: the source holds rows and is not being
    // used to enter a query.
    const bool standing = source->EditStatus() != Enum_EditStatus::E_Query && source->Rows() > 0;
    // Needs right 6 in the list's own range besides a standing record. Either controllerWords or
    // discardWord is enough to get here, by the test at the top.
    if (command == QLatin1String("Discard"))
        return standing && popups::havePermission(moduleOf(m_kind), rightsScope(), 6) ? 1 : 0;
    if (!m_kind.controllerWords)
        return std::nullopt;
    if (command == QLatin1String("Duplicate"))
        return m_kind.copyWord && standing ? 1 : 0;
    return std::nullopt;
}

// Carries out what GetControlStatus offers. The words sent to the controller are picked by the
// same flags as in decideControllerWord, so the two have to be changed together; otherwise a
// command could be offered and then go to the control, which does not know it.
void FrmAccountsList::FrmChildCommand(const QString& command)
{
    const Control* active = activeControl();
    if (!active || !active->control || (active->widget != m_grid && active->widget != m_sheet))
        return;
    if (m_controller
        && ((m_kind.controllerWords && command == QLatin1String("Duplicate"))
            || ((m_kind.controllerWords || m_kind.discardWord) && command == QLatin1String("Discard")))) {
        (void)m_controller->runCommand(command);
        return;
    }
    records::recordscreens::carryOut(active, boundSource(), command);
}

// True only if the text passes webAddressOf and the opener reports success. A refused text never
// reaches the opener.
bool FrmAccountsList::openWebAddress(const QString& text)
{
    const std::optional<QUrl> url = webAddressOf(text);
    return url && urlOpener()(*url);
}

// Turns typed text into an address to open, or into nothing. Three cases: a scheme followed by two
// slashes must be http or https in any letter case; another scheme or a path is refused; anything
// else is taken as a host and gets http put before it.
std::optional<QUrl> FrmAccountsList::webAddressOf(const QString& text)
{
    const QString address = text.trimmed();
    static const QRegularExpression withScheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*)://"));
    // A colon may end a scheme or come before a port. The look-ahead tells them apart: digits up
    // to a slash or the end of the text are a port, so "host:8080/a" is not matched and is taken
    // as a host, while "mailto:someone" is matched and refused.
    static const QRegularExpression otherScheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:(?![0-9]+(/|$))"));
    QString candidate = address;
    if (const QRegularExpressionMatch m = withScheme.match(address); m.hasMatch()) {
        const QString name = m.captured(1).toLower();
        if (name != QLatin1String("http") && name != QLatin1String("https"))
            return std::nullopt;
    } else if (address.isEmpty() || otherScheme.match(address).hasMatch() || address.startsWith(u'/')
               || address.startsWith(u'.') || address.startsWith(u'~') || address.startsWith(u'\\')) {
        // Another scheme (mailto:, file:, javascript:) or a path: never opened from a list.
        return std::nullopt;
    } else {
        candidate = QStringLiteral("http://") + address;
    }
    // Strict mode rejects malformed text where the tolerant mode would try to mend it. A valid
    // address can still lack a host, so that is tested separately.
    const QUrl url(candidate, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return std::nullopt;
    return url;
}

// Handles a click on a jump column. JumpValue normally names the field whose value is to be
// followed, not the value itself. Cancel is set when a message or another screen has been opened;
// opening a web address leaves it as it was.
void FrmAccountsList::Jump(const QString& FieldName, const Variant& JumpValue, bool& Cancel)
{
    ClsRecordset* source = boundSource();
    if (!source)
        return;
    const QString jump = JumpValue.displayText();
    // Has to come before the lookup below: here the jump is a word and not a field name, so the
    // value is taken from the clicked column, FieldName.
    if (isContact(m_kind) && jump == QLatin1String("Email")) {
        // The address is the clicked column's value; an opened message ends the click.
        if (!ClsContact::SendEmail(records::RecordController::valueOf(*source, FieldName).displayText()))
            Cancel = true;
        return;
    }
    const Variant value = records::RecordController::valueOf(*source, jump);
    if (isAccount(m_kind) && jump == QLatin1String("F_ACCURL")) {
        // Only web addresses are opened, and never through a shell.
        (void)openWebAddress(value.displayText());
        return;
    }
    // The other jumps go to the shared jump service, which gets the field, its value and the
    // source. Without a service the click is left as it was; an answer of 0 means the jump was
    // made.
    screens::ScreenJumps* jumps = records::recordServices().jumps;
    if (jumps && jumps->ChildFrmJump(jump, value, source) == 0)
        Cancel = true;
}

// The controller decides which editor opens for a field and fills in the reference parameters; the
// form only supplies the main window, both as the owner it passes on and as ParentForm. Without a
// controller the others keep the values they came with.
void FrmAccountsList::Text(const QString& FieldName, const QString& TextValue, controls::Rect& Rect, bool& Cancel,
                           controls::User& User, QWidget*& Frm, qint32& Mode, QWidget*& ParentForm)
{
    QWidget* main = screens::MdlProcessForm::mainWindow();
    if (m_controller)
        m_controller->TextEvents(main, FieldName, TextValue, Rect, Cancel, User, Frm, Mode);
    ParentForm = main;
}

void FrmAccountsList::Button(const QString& FieldName, controls::Rect& Rect)
{
    if (m_controller)
        m_controller->ButtonEvents(FieldName, Rect, screens::MdlProcessForm::mainWindow());
}

// Refreshes the main window's commands for the control that changed, then the grid's own buttons.
// The grid's are redrawn even when the sheet changed, because their rule depends on the source
// both share.
void FrmAccountsList::refreshCommands(QWidget* control)
{
    records::recordscreens::refreshCommands(*this, control);
    if (m_bound)
        m_grid->refreshUserCommands();
}

// The rule given to both command strips. The form works out whether there is a record to act on:
// the rows are bound, not in query or empty state, and more than none. The controller then has the
// last word and may offer a command without rows. With no controller the answer is always false.
bool FrmAccountsList::userCommandAvailable(const QString& name) const
{
    const ClsRecordset* source = m_bound && m_controller ? m_controller->dataSource(0) : nullptr;
    const bool rows = source && source->EditStatus() != Enum_EditStatus::E_Query
        && source->EditStatus() != Enum_EditStatus::E_Nothing && source->Rows() > 0;
    return m_controller ? m_controller->commandAvailable(name, rows) : rows;
}

void FrmAccountsList::GridStatusChange()
{
    refreshCommands(m_grid);
}

// True keeps the focus where it is. An open popup refuses at once, before SaveField, so the field
// is not stored while its editor is still up. Otherwise the field being edited is saved, and a
// non-zero answer, a failed save, refuses as well. A screen without a sheet does not refuse on its
// account.
bool FrmAccountsList::refuseLeaving(bool sheet)
{
    if (!screens::MdlProcessForm::PopFrms().isEmpty())
        return true;
    return sheet ? (m_sheet && m_sheet->SaveField()) : m_grid->SaveField();
}

void FrmAccountsList::ExitFocus(bool& Cancel)
{
    Cancel = refuseLeaving(false);
}

void FrmAccountsList::ChangenSelectedRecordset()
{
    shell::ChangeSelectedRecords(*m_grid);
}

// A word missing from the kind's sheetWords is ignored without a message. The controller's answer
// is dropped.
void FrmAccountsList::sheetUserCommand(const QString& Name)
{
    if (m_controller && m_kind.sheetWords.contains(Name))
        (void)m_controller->runCommand(Name);
}

// The kind's words are tried first and end the call, so a name found in gridWords never reaches
// the share and transfer branch below.
void FrmAccountsList::UserCommand(const QString& Name)
{
    if (m_controller && m_kind.gridWords.contains(Name)) {
        // Save answers non-zero on failure; the command is then given up and the edits stay in the
        // grid for the user to correct.
        if (m_kind.gridWordsSaveGrid && m_grid->Save())
            return;
        (void)m_controller->runCommand(Name);
        return;
    }
    if (!m_kind.shareCommands || !m_controller)
        return;
    if (Name == QLatin1String("ShareToUser"))
        m_controller->ShareGrant();
    else if (Name == QLatin1String("TransferedToUser"))
        m_controller->OwnerTransfer();
}

} // namespace qv::accounts
