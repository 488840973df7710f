// The rows are written group by group with small builders, so that each place reads as one line of
// what it opens, records and prepares. Places of a group that only differ in their list share a
// builder call.
#include "placetable.h"

#include <array>

namespace qv::screens {

namespace {

using Scope = PreparedController::ScopeKind;

// Controller instance names.
const QString Opp = QStringLiteral("ClsOpportunity");
const QString Acc = QStringLiteral("ClsAccount");
const QString Cnt = QStringLiteral("ClsContact");
const QString Act = QStringLiteral("ClsActivity");
// The two names differ only after the dot but stand for two controllers. An attachments place
// names both: the public one as record 2 and the personal one as record 3.
const QString AttPub = QStringLiteral("ClsAttachment.Public");
const QString AttPers = QStringLiteral("ClsAttachment.Personal");
const QString NotePub = QStringLiteral("ClsNote.Public");
const QString NotePers = QStringLiteral("ClsNote.Personal");
const QString HostCat = QStringLiteral("ClsHostCategory");
const QString HostCnt = QStringLiteral("ClsHostContact");
const QString HostOpp = QStringLiteral("ClsHostOpportunity");
const QString SMeth = QStringLiteral("ClsSalesMethods");
const QString SStage = QStringLiteral("ClsSalesStages");
const QString Fcst = QStringLiteral("ClsForcasts");
const QString Cal = QStringLiteral("ClsCalendar");
const QString CalAct = QStringLiteral("ClsCalendarActivityList");
const QString CalShr = QStringLiteral("ClsCalendarSharedMembers");
const QString Corr = QStringLiteral("ClsCorrespondence");
const QString CorrRcp = QStringLiteral("ClsCorrRecipients");
const QString TmplPers = QStringLiteral("ClsCorrespondenceTemplate.Personal");
const QString TmplPub = QStringLiteral("ClsCorrespondenceTemplate.Public");
const QString CatOpp = QStringLiteral("ClsCategoriesOpportunity");
const QString CatAcc = QStringLiteral("ClsCategoriesAccount");
const QString CatCnt = QStringLiteral("ClsCategoriesContact");
const QString CatPers = QStringLiteral("ClsCategoriesCategory.Personal");
const QString CatPub = QStringLiteral("ClsCategoriesCategory.Public");
const QString CatVal = QStringLiteral("ClsCategoryValues");
const QString Exp = QStringLiteral("ClsExpense");
const QString ExpItm = QStringLiteral("ClsExpenseItems");
const QString ExpHtl = QStringLiteral("ClsExpenseItemHotels");
const QString Prd = QStringLiteral("ClsProduct");
const QString PL = QStringLiteral("ClsPriceList");
const QString PLItm = QStringLiteral("ClsPriceItems");
const QString PLDct = QStringLiteral("ClsPriceDiscounts");
const QString PLOrt = QStringLiteral("ClsMarketOrientations");
const QString PLGoal = QStringLiteral("ClsPricingGoals");
const QString OppPrd = QStringLiteral("ClsOpportunityProducts");
const QString OppCptt = QStringLiteral("ClsOpportunityCompetitors");
const QString Cptt = QStringLiteral("ClsCompetitor");
const QString CpttPrd = QStringLiteral("ClsCompetitorProducts");
// Begins with a lower-case c, unlike the names around it. QString equality is case-sensitive, so
// it has to be copied exactly as it stands.
const QString Comp = QStringLiteral("clsCompanyAccount");
const QString Brief = QStringLiteral("ClsCompanyBriefing");
const QString Pps = QStringLiteral("ClsProposal");
const QString Sc = QStringLiteral("ClsContract");
const QString ScPrd = QStringLiteral("ClsContractProducts");
const QString ScPay = QStringLiteral("ClsContractPayments");

// Prepares a controller with the scope kind Stat, so no scope number is given and 0 is filled in.
// The braces fill the fields by position, so a changed field order in PreparedController must be
// followed here and in the two builders below. The lists, and the tabs below a record, use this
// for their main controller, as record 1.
PreparedController atStat(const QString& controller, int recordId)
{
    return {controller, recordId, Scope::Stat, 0, false};
}
// Prepares a controller in a scope number fixed by the row. For a tab this number tells which kind
// of host the related records hang on, for example atScope(AttPub, 2, 1) below an opportunity and
// atScope(AttPub, 2, 2) below an account.
PreparedController atScope(const QString& controller, int recordId, qint32 scope)
{
    return {controller, recordId, Scope::Fixed, scope, false};
}
// Prepares a controller with no scope at all. The kind None is what tells it from atScope with
// scope 0, which the own company's rows use: both carry the number 0.
PreparedController unscoped(const QString& controller, int recordId)
{
    return {controller, recordId, Scope::None, 0, false};
}

// History columns where the queries and the keys name the same controllers (every row but the
// calendar's and the own company's).
HistoryColumns recorded(TitleForm form, const QString& caption, const QString& field1, const QString& field2,
                        const QStringList& sources, const QString& scope)
{
    // Fields not assigned below keep the defaults of HistoryColumns, among them the calendar flag
    // and passesQueryName. Rows that need other values for those build their columns by hand.
    HistoryColumns h;
    h.titleForm = form;
    h.captionController = caption;
    h.captionField1 = field1;
    h.captionField2 = field2;
    // At most three sources are taken and a fourth would be dropped without notice. A shorter list
    // leaves the remaining slots at their defaults: {Opp, HostCat} fills slots 0 and 1 and leaves
    // slot 2 untouched. An empty list fills none.
    for (int i = 0; i < sources.size() && i < 3; ++i) {
        h.queryControllers[i] = sources.at(i);
        // Position matters: the source in slot i is the controller prepared as record i + 1. In
        // {Opp, AttPub, AttPers} the personal attachments sit in slot 2 and are prepared as record
        // 3.
        h.keyControllers[i] = sources.at(i);
    }
    // Every call in this table passes the same controller for the caption and for the scope, so a
    // tab is captioned and scoped by its host record and not by the related list it shows.
    h.scopeController = scope;
    return h;
}

// What a jump keeps of the place it leaves.
ThreadColumns threaded(const QString& main, const QString& field1, const QString& field2 = {},
                       const QString& recordId2 = {}, const QString& recordId3 = {})
{
    // Filled by position as well. The two trailing names are the related controllers whose records
    // a jump keeps besides the main one; they stay empty for a plain list, and only a place with
    // three linked controllers gives both.
    return {main, field1, field2, false, recordId2, recordId3};
}

// Collects the rows in the order they are added. Both methods return a reference into the list,
// and a further append may move the stored rows. Finish one row before adding the next, as the
// blocks with two or three rows do.
class Builder {
public:
    QList<PlaceRow> rows;

    // A place; the group's scoped controller is given for scoped lists only.
    PlaceRow& add(const QString& group, const QString& list, const QString& screen, qint32 module, qint32 scope)
    {
        // Whatever the caller does not set afterwards keeps its default: no state, no scoped
        // controller, no history sources, nothing to prepare and no thread.
        PlaceRow row;
        row.group = group;
        row.list = list;
        row.screen = screen;
        // The module selects the right needed to open the place. Rows that need no right of their
        // own pass 0.
        row.module = module;
        row.scope = scope;
        rows.append(row);
        // Returns the stored copy, not the local row, so that what the caller assigns next ends up
        // in the table.
        return rows.last();
    }
    PlaceRow& scoped(const QString& group, const QString& list, const QString& screen, qint32 module, qint32 scope,
                     qint32 state, const QString& controller)
    {
        // Goes through add, so both kinds of row get the same basic fields. The state and the
        // controller are set on the stored row.
        PlaceRow& row = add(group, list, screen, module, scope);
        row.state = state;
        row.scopedController = controller;
        return row;
    }
};

// Builds the whole table once, in display groups that are not contiguous: the proposal, contract
// and quote tabs of accounts, contacts and opportunities are appended long after the other rows of
// those groups. Code that needs one group has to filter by name and cannot take a run of rows.
QList<PlaceRow> buildRows()
{
    Builder b;
    // Short names for the two title forms. Plain lists of a controller mostly take List; tabs
    // below a record take GroupList.
    const auto L = TitleForm::List;
    const auto GL = TitleForm::GroupList;

    // Opportunities.
    const QString opps = QStringLiteral("Opportunities");
    const QString oppName = QStringLiteral("F_OPPNAME");
    // Built once and copied into each of the three opportunity lists, so they record the same
    // columns.
    const auto oppList = recorded(L, Opp, oppName, {}, {Opp}, Opp);
    const auto oppTab = [&](const QStringList& sources) {
        // Fixes the caption and scope to the opportunity and leaves only the sources open. The
        // field name repeats oppName, so a renamed column has to be changed in both.
        return recorded(GL, Opp, QStringLiteral("F_OPPNAME"), {}, sources, Opp);
    };
    // The entries of such a braced list must all have the same tuple type or the loop does not
    // compile. That is why the texts stay plain character literals in every entry and are
    // converted to QString in the body.
    for (const auto& [list, screen, scope] :
         {std::tuple{"MyOpportunities", "FrmOpportunitiesMyOpportunities", 1},
          std::tuple{"MyTeamOpportunities", "FrmOpportunitiesMyTeamOpportunities", 2}}) {
        // The one number serves as the place's scope and as its state: 1 for the own list and 2
        // for the team's. AllOpportunities further down continues with 3 for both.
        PlaceRow& r = b.scoped(opps, QString::fromLatin1(list), QString::fromLatin1(screen), 1, scope, scope, Opp);
        r.history = oppList;
        r.prepare = {atStat(Opp, 1)};
        r.thread = threaded(Opp, oppName);
    }
    {
        PlaceRow& r = b.add(opps, QStringLiteral("Attachments"), QStringLiteral("FrmOpportunityAttachments"), 1, 0);
        r.history = oppTab({Opp, AttPub, AttPers});
        // Attachment and note scopes are numbered by host: opportunity 1, account 2, contact 3,
        // activity 4 (attachments only), quote 5, proposal 6, contract 7 and product 8. Attachment
        // and note tabs set no thread, unlike the categories tabs.
        r.prepare = {atStat(Opp, 1), atScope(AttPub, 2, 1), atScope(AttPers, 3, 1)};
    }
    {
        PlaceRow& r = b.add(opps, QStringLiteral("Notes"), QStringLiteral("FrmOpportunityNotes"), 1, 0);
        r.history = oppTab({Opp, NotePub, NotePers});
        r.prepare = {atStat(Opp, 1), atScope(NotePub, 2, 1), atScope(NotePers, 3, 1)};
    }
    {
        PlaceRow& r = b.add(opps, QStringLiteral("Categories"), QStringLiteral("FrmOpportunityCategories"), 1, 0);
        r.history = oppTab({Opp, HostCat});
        // Category scopes use their own host numbers: they agree with the attachment numbers for
        // opportunity 1, account 2 and contact 3, but are one lower from the quote on.
        r.prepare = {atStat(Opp, 1), atScope(HostCat, 2, 1)};
        r.thread = threaded(Opp, oppName, {}, HostCat);
    }
    // Both places show the same contacts of the opportunity and prepare the same controllers. Only
    // the list name and the screen differ.
    for (const auto& [list, screen] : {std::pair{"Contacts", "FrmOpportunityContacts"},
                                       std::pair{"OrganizationAnalysis", "FrmOpportunityOrganization"}}) {
        PlaceRow& r = b.add(opps, QString::fromLatin1(list), QString::fromLatin1(screen), 1, 0);
        r.history = oppTab({Opp, HostCnt});
        r.prepare = {atStat(Opp, 1), atScope(HostCnt, 2, 1)};
        r.thread = threaded(Opp, oppName, {}, HostCnt);
    }
    // The related controller differs per entry but its scope is 1 in both, because these
    // controllers are used below an opportunity only.
    for (const auto& [list, screen, controller] :
         {std::tuple{"Products", "FrmOpportunityProducts", OppPrd}, std::tuple{"Competitors", "FrmOpportunityCompetitors", OppCptt}}) {
        PlaceRow& r = b.add(opps, QString::fromLatin1(list), QString::fromLatin1(screen), 1, 0);
        r.history = oppTab({Opp, controller});
        r.prepare = {atStat(Opp, 1), atScope(controller, 2, 1)};
        r.thread = threaded(Opp, oppName, {}, controller);
    }
    {
        PlaceRow& r = b.add(opps, QStringLiteral("Activities"), QStringLiteral("FrmOpportunityActivities"), 1, 0);
        r.history = oppTab({Opp, Act});
        // Activities number their hosts differently from quotes, proposals and contracts. Here an
        // opportunity is 5, an account 6 and a contact 7; there an account is 5, a contact 6 and
        // an opportunity 7. Copying a scope from one kind of tab to the other would pick the wrong
        // host.
        r.prepare = {atStat(Opp, 1), atScope(Act, 2, 5)};
        r.thread = threaded(Opp, oppName, {}, Act);
    }
    // These analysis places prepare nothing but the opportunity itself, and they keep a thread.
    // The analysis places of accounts further down have none.
    for (const auto& [list, screen] : {std::pair{"SourceAnalysis", "FrmOpportunitiesSourceAnalysis"},
                                       std::pair{"SalesAnalysis", "FrmOpportunitiesBusiness"},
                                       std::pair{"SalesPipelineAnalysis", "FrmOpportunitiesSalesPipelineAnalysis"}}) {
        PlaceRow& r = b.add(opps, QString::fromLatin1(list), QString::fromLatin1(screen), 1, 0);
        r.history = oppTab({Opp});
        r.prepare = {atStat(Opp, 1)};
        r.thread = threaded(Opp, oppName);
    }
    {
        // Listed in the opportunities group but opened under module 8 instead of 1. Neither
        // controller depends on a current opportunity, so the method and its stages are prepared
        // without scope, as records 1 and 2.
        PlaceRow& r = b.add(opps, QStringLiteral("SalesMethods"), QStringLiteral("FrmSalesMethods"), 8, 0);
        r.history = recorded(GL, SMeth, QStringLiteral("F_SMETHODNAME"), {}, {SMeth, SStage}, SMeth);
        r.prepare = {unscoped(SMeth, 1), unscoped(SStage, 2)};
    }
    {
        PlaceRow& r = b.scoped(opps, QStringLiteral("AllOpportunities"), QStringLiteral("FrmOpportunitiesAllOpportunities"),
                               1, 3, 3, Opp);
        r.history = oppList;
        r.prepare = {atStat(Opp, 1)};
        r.thread = threaded(Opp, oppName);
    }

    // Accounts.
    const QString accs = QStringLiteral("Accounts");
    const QString accName = QStringLiteral("F_ACCSNAME");
    const auto accList = recorded(L, Acc, accName, {}, {Acc}, Acc);
    const auto accTab = [&](const QStringList& sources) {
        // Repeats the field name held in accName; the two have to stay equal for the lists and the
        // tabs to be captioned alike.
        return recorded(GL, Acc, QStringLiteral("F_ACCSNAME"), {}, sources, Acc);
    };
    for (const auto& [list, screen, scope] : {std::tuple{"MyAccounts", "FrmAccountsMyAccounts", 1},
                                              std::tuple{"MyTeamAccounts", "FrmAccountsMyTeamAccounts", 2}}) {
        // Same pattern as for opportunities, with module 2: scope and state are both 1 for the own
        // list and both 2 for the team's, and AllAccounts takes 3.
        PlaceRow& r = b.scoped(accs, QString::fromLatin1(list), QString::fromLatin1(screen), 2, scope, scope, Acc);
        r.history = accList;
        r.prepare = {atStat(Acc, 1)};
        r.thread = threaded(Acc, accName);
    }
    {
        PlaceRow& r = b.add(accs, QStringLiteral("Attachments"), QStringLiteral("FrmAccountAttachments"), 2, 0);
        r.history = accTab({Acc, AttPub, AttPers});
        r.prepare = {atStat(Acc, 1), atScope(AttPub, 2, 2), atScope(AttPers, 3, 2)};
    }
    {
        PlaceRow& r = b.add(accs, QStringLiteral("Categories"), QStringLiteral("FrmAccountCategories"), 2, 0);
        r.history = accTab({Acc, HostCat});
        r.prepare = {atStat(Acc, 1), atScope(HostCat, 2, 2)};
        r.thread = threaded(Acc, accName, {}, HostCat);
    }
    {
        PlaceRow& r = b.add(accs, QStringLiteral("Notes"), QStringLiteral("FrmAccountNotes"), 2, 0);
        r.history = accTab({Acc, NotePub, NotePers});
        r.prepare = {atStat(Acc, 1), atScope(NotePub, 2, 2), atScope(NotePers, 3, 2)};
    }
    {
        PlaceRow& r = b.add(accs, QStringLiteral("Activities"), QStringLiteral("FrmAccountActivities"), 2, 0);
        r.history = accTab({Acc, Act});
        // Scope 6 is the account's number among the activity scopes, next to 5 for an opportunity
        // and 7 for a contact.
        r.prepare = {atStat(Acc, 1), atScope(Act, 2, 6)};
        r.thread = threaded(Acc, accName, {}, Act);
    }
    {
        PlaceRow& r = b.add(accs, QStringLiteral("Contacts"), QStringLiteral("FrmAccountContacts"), 2, 0);
        r.history = accTab({Acc, Cnt});
        // Uses the contact controller itself in its account scope, 5. An opportunity's contacts go
        // through the separate HostCnt controller in scope 1 instead.
        r.prepare = {atStat(Acc, 1), atScope(Cnt, 2, 5)};
        r.thread = threaded(Acc, accName, {}, Cnt);
    }
    {
        PlaceRow& r = b.add(accs, QStringLiteral("Opportunities"), QStringLiteral("FrmAccountOpportunities"), 2, 0);
        r.history = accTab({Acc, Opp});
        // The opportunity controller's scope 5 lists by account. The same controller name leads
        // the Opportunities group, where it is prepared as the main record; here it is the related
        // one, record 2.
        r.prepare = {atStat(Acc, 1), atScope(Opp, 2, 5)};
        r.thread = threaded(Acc, accName, {}, Opp);
    }
    {
        PlaceRow& r = b.add(accs, QStringLiteral("OrganizationAnalysis"), QStringLiteral("FrmAccountOrganization"), 2, 0);
        r.history = accTab({Acc, Cnt});
        r.prepare = {atStat(Acc, 1), atScope(Cnt, 2, 5)};
        r.thread = threaded(Acc, accName, {}, Cnt);
    }
    for (const auto& [list, screen] : {std::pair{"TypeAnalysis", "FrmAccountsTypeAnalysis"},
                                       std::pair{"MainIndustryAnalysis", "FrmAccountsInductryAnalysis"},
                                       std::pair{"StateAnalysis", "FrmAccountsStateAnalysis"}}) {
        // The screen name is stored exactly as written in the list above, so the spelling there
        // must match the name the screen is known by.
        PlaceRow& r = b.add(accs, QString::fromLatin1(list), QString::fromLatin1(screen), 2, 0);
        r.history = accTab({Acc});
        r.prepare = {atStat(Acc, 1)};
    }
    {
        PlaceRow& r = b.scoped(accs, QStringLiteral("AllAccounts"), QStringLiteral("FrmAccountsAllAccounts"), 2, 3, 3, Acc);
        r.history = accList;
        r.prepare = {atStat(Acc, 1)};
        r.thread = threaded(Acc, accName);
    }

    // Contacts.
    const QString cnts = QStringLiteral("Contacts");
    const QString surname = QStringLiteral("F_SURNAME");
    const QString givenName = QStringLiteral("F_GIVENNAME");
    const auto cntList = recorded(L, Cnt, surname, givenName, {Cnt}, Cnt);
    const auto cntTab = [&](const QStringList& sources) {
        // Contacts are captioned by two fields, surname first. Every contact tab gets both through
        // this helper, and every contact thread has to name both itself.
        return recorded(GL, Cnt, QStringLiteral("F_SURNAME"), QStringLiteral("F_GIVENNAME"), sources, Cnt);
    };
    for (const auto& [list, screen, scope] : {std::tuple{"MyContacts", "FrmContactsMyContacts", 1},
                                              std::tuple{"MyTeamContacts", "FrmContactsMyTeamContacts", 2}}) {
        PlaceRow& r = b.scoped(cnts, QString::fromLatin1(list), QString::fromLatin1(screen), 3, scope, scope, Cnt);
        r.history = cntList;
        r.prepare = {atStat(Cnt, 1)};
        r.thread = threaded(Cnt, surname, givenName);
    }
    {
        PlaceRow& r = b.add(cnts, QStringLiteral("Attachments"), QStringLiteral("FrmContactAttachments"), 3, 0);
        r.history = cntTab({Cnt, AttPub, AttPers});
        r.prepare = {atStat(Cnt, 1), atScope(AttPub, 2, 3), atScope(AttPers, 3, 3)};
    }
    {
        PlaceRow& r = b.add(cnts, QStringLiteral("Categories"), QStringLiteral("FrmContactCategories"), 3, 0);
        r.history = cntTab({Cnt, HostCat});
        r.prepare = {atStat(Cnt, 1), atScope(HostCat, 2, 3)};
        r.thread = threaded(Cnt, surname, givenName, HostCat);
    }
    {
        PlaceRow& r = b.add(cnts, QStringLiteral("Notes"), QStringLiteral("FrmContactNotes"), 3, 0);
        r.history = cntTab({Cnt, NotePub, NotePers});
        r.prepare = {atStat(Cnt, 1), atScope(NotePub, 2, 3), atScope(NotePers, 3, 3)};
    }
    {
        PlaceRow& r = b.add(cnts, QStringLiteral("Activities"), QStringLiteral("FrmContactActivities"), 3, 0);
        r.history = cntTab({Cnt, Act});
        r.prepare = {atStat(Cnt, 1), atScope(Act, 2, 7)};
        r.thread = threaded(Cnt, surname, givenName, Act);
    }
    {
        PlaceRow& r = b.add(cnts, QStringLiteral("Opportunities"), QStringLiteral("FrmContactOpportunities"), 3, 0);
        r.history = cntTab({Cnt, HostOpp});
        // A contact's opportunities come from the HostOpp controller in scope 1, whereas an
        // account's come from the opportunity controller in scope 5.
        r.prepare = {atStat(Cnt, 1), atScope(HostOpp, 2, 1)};
        r.thread = threaded(Cnt, surname, givenName, HostOpp);
    }
    {
        PlaceRow& r = b.scoped(cnts, QStringLiteral("AllContacts"), QStringLiteral("FrmContactsAllContacts"), 3, 3, 3, Cnt);
        r.history = cntList;
        r.prepare = {atStat(Cnt, 1)};
        r.thread = threaded(Cnt, surname, givenName);
    }

    // Activities.
    const QString acts = QStringLiteral("Activities");
    // The history caption of activities is read from F_ACTTYPE, while their threads below take
    // F_ACTNAME. The two are separate settings.
    const auto actList = recorded(L, Act, QStringLiteral("F_ACTTYPE"), {}, {Act}, Act);
    // Scope and state part ways here. The states run 1 to 4 through the group, while the scopes
    // are 1, 6, 2 and, for AllActivities, 3. MyTeamActivities therefore has scope 2 and state 3.
    for (const auto& [list, screen, scope, state] :
         {std::tuple{"MyToDoList", "FrmActivitiesMyToDoList", 1, 1},
          std::tuple{"MyAssignedActivities", "FrmActivitiesMyAssignedActivities", 6, 2},
          std::tuple{"MyTeamActivities", "FrmActivitiesMyTeamActivities", 2, 3}}) {
        PlaceRow& r = b.scoped(acts, QString::fromLatin1(list), QString::fromLatin1(screen), 4, scope, state, Act);
        r.history = actList;
        r.prepare = {atStat(Act, 1)};
        r.thread = threaded(Act, QStringLiteral("F_ACTNAME"));
    }
    {
        PlaceRow& r = b.add(acts, QStringLiteral("Attachments"), QStringLiteral("FrmActivityAttachments"), 4, 0);
        r.history = recorded(GL, Act, QStringLiteral("F_ACTTYPE"), {}, {Act, AttPub, AttPers}, Act);
        // Activities are host 4 for attachments. They have no notes or categories place in this
        // table.
        r.prepare = {atStat(Act, 1), atScope(AttPub, 2, 4), atScope(AttPers, 3, 4)};
    }
    {
        // Scope 3 with state 4: the state follows on from the three lists above, the scope is the
        // one the other groups also use for their all lists.
        PlaceRow& r = b.scoped(acts, QStringLiteral("AllActivities"), QStringLiteral("FrmActivitiesAllActivities"), 4, 3, 4, Act);
        r.history = actList;
        r.prepare = {atStat(Act, 1)};
        r.thread = threaded(Act, QStringLiteral("F_ACTNAME"));
    }

    // Proposals and contracts: the own, team's and all lists; an account's, a contact's and an
    // opportunity's documents are tabs of that record, listed in the document controller's scope of
    // the host kind (5, 6, 7).
    for (const auto& [group, controller, name, lists] :
         {std::tuple{"Proposals", Pps, "F_PPSNAME",
                     std::array{std::pair{"MyProposals", "FrmProposalsMyProposals"},
                                std::pair{"MyTeamProposals", "FrmProposalsMyTeamProposals"},
                                std::pair{"AllProposals", "FrmProposalsAllProposals"}}},
          std::tuple{"Contracts", Sc, "F_SCNAME",
                     std::array{std::pair{"MyContracts", "FrmContractsMyContracts"},
                                std::pair{"MyTeamContracts", "FrmContractsMyTeamContracts"},
                                std::pair{"AllContracts", "FrmContractsAllContracts"}}}}) {
        // Everything in this loop that is not Pps is treated as a contract. A third kind of
        // document would need its own branch here and in each of the choices below.
        const qint32 module = controller == Pps ? 30 : 31;
        for (qint32 scope = 1; scope <= 3; ++scope) {
            // The array order carries meaning: entry 0 is the own list, 1 the team's and 2 all.
            // With scope 2 the index is 1, which gives MyTeamProposals or MyTeamContracts.
            // Reordering the pairs would open a list in another list's scope.
            const auto& [list, screen] = lists[size_t(scope - 1)];
            PlaceRow& r = b.scoped(QString::fromLatin1(group), QString::fromLatin1(list), QString::fromLatin1(screen), module,
                                   scope, scope, controller);
            r.history = recorded(L, controller, QString::fromLatin1(name), {}, {controller}, controller);
            r.prepare = {atStat(controller, 1)};
            r.thread = threaded(controller, QString::fromLatin1(name));
        }
        // The documents awaiting the user's opinion: the server's audit trail decides which, so the
        // place needs no browse right of its own.
        {
            // The state is 4, the next after the three lists, but module and scope are 0. The
            // auditing places of quotes and price lists differ in this: they keep their module and
            // take scope 4.
            PlaceRow& r = b.scoped(QString::fromLatin1(group),
                                   controller == Pps ? QStringLiteral("ProposalsAuditing") : QStringLiteral("ContractsAuditing"),
                                   controller == Pps ? QStringLiteral("FrmProposalsAuditProposals")
                                                     : QStringLiteral("FrmContractsAuditContracts"),
                                   0, 0, 4, controller);
            r.history = recorded(L, controller, QString::fromLatin1(name), {}, {controller}, controller);
            r.prepare = {atStat(controller, 1)};
            r.thread = threaded(controller, QString::fromLatin1(name));
        }
        // The document's public and personal attachments (attachment host kinds 6 and 7).
        const qint32 hostKind = controller == Pps ? 6 : 7;
        PlaceRow& r = b.add(QString::fromLatin1(group), QStringLiteral("Attachments"),
                            controller == Pps ? QStringLiteral("FrmProposalAttachments") : QStringLiteral("FrmContractAttachments"),
                            module, 0);
        r.history = recorded(GL, controller, QString::fromLatin1(name), {}, {controller, AttPub, AttPers}, controller);
        // The host kind is 6 for a proposal and 7 for a contract, and both attachment lists must
        // get the same number, or the tab would mix the files of two kinds of host.
        r.prepare = {atStat(controller, 1), atScope(AttPub, 2, hostKind), atScope(AttPers, 3, hostKind)};
        // Its progress notes, the document's public and personal notes.
        PlaceRow& n = b.add(QString::fromLatin1(group),
                            controller == Pps ? QStringLiteral("ProposalExecutingNote") : QStringLiteral("ContractExecutingNote"),
                            controller == Pps ? QStringLiteral("FrmProposalNotes") : QStringLiteral("FrmContractNotes"), module, 0);
        // By now the attachments row is complete and its reference is no longer used; adding this
        // row may have moved it.
        n.history = recorded(GL, controller, QString::fromLatin1(name), {}, {controller, NotePub, NotePers}, controller);
        n.prepare = {atStat(controller, 1), atScope(NotePub, 2, hostKind), atScope(NotePers, 3, hostKind)};
        // Its categories (category host kinds 5 and 6).
        PlaceRow& c = b.add(QString::fromLatin1(group), QStringLiteral("Categories"),
                            controller == Pps ? QStringLiteral("FrmProposalCategories") : QStringLiteral("FrmContractCategories"),
                            module, 0);
        c.history = recorded(GL, controller, QString::fromLatin1(name), {}, {controller, HostCat}, controller);
        // Category host numbers are one below the attachment numbers from the quote on, so a
        // proposal gives 6 - 1 = 5 and a contract 7 - 1 = 6.
        c.prepare = {atStat(controller, 1), atScope(HostCat, 2, hostKind - 1)};
        c.thread = threaded(controller, QString::fromLatin1(name), {}, HostCat);
    }
    {
        // A contract's products.
        PlaceRow& r = b.add(QStringLiteral("Contracts"), QStringLiteral("ProductsList"), QStringLiteral("FrmContractProducts"), 31, 0);
        r.history = recorded(GL, Sc, QStringLiteral("F_SCNAME"), {}, {Sc, ScPrd}, Sc);
        // Contract products and payments are each used below a contract only and take scope 1,
        // like the products of an opportunity.
        r.prepare = {atStat(Sc, 1), atScope(ScPrd, 2, 1)};
        r.thread = threaded(Sc, QStringLiteral("F_SCNAME"), {}, ScPrd);
        // Its payments.
        PlaceRow& p = b.add(QStringLiteral("Contracts"), QStringLiteral("Payments"), QStringLiteral("FrmContractPayments"), 31, 0);
        p.history = recorded(GL, Sc, QStringLiteral("F_SCNAME"), {}, {Sc, ScPay}, Sc);
        p.prepare = {atStat(Sc, 1), atScope(ScPay, 2, 1)};
        p.thread = threaded(Sc, QStringLiteral("F_SCNAME"), {}, ScPay);
    }
    // Three hosts with two documents each give six rows. The last number is the host's scope in
    // the document controllers: 5 for an account, 6 for a contact and 7 for an opportunity. The
    // second name field is given for every host, because all tuples must have one type.
    for (const auto& [group, host, module, hostName, hostName2, scope] :
         {std::tuple{"Accounts", Acc, 2, "F_ACCSNAME", "", 5}, std::tuple{"Contacts", Cnt, 3, "F_SURNAME", "F_GIVENNAME", 6},
          std::tuple{"Opportunities", Opp, 1, "F_OPPNAME", "", 7}}) {
        const QString hostKind = host == Acc ? QStringLiteral("Account") : host == Cnt ? QStringLiteral("Contact")
                                                                                      : QStringLiteral("Opportunity");
        for (const auto& [list, controller] : {std::pair{"Proposals", Pps}, std::pair{"Contracts", Sc}}) {
            // The screen name is put together from the host and the list: Acc with Proposals gives
            // FrmAccountProposals, Opp with Contracts gives FrmOpportunityContracts. Renaming a
            // list here therefore also changes the screen that opens.
            PlaceRow& r = b.add(QString::fromLatin1(group), QString::fromLatin1(list),
                                QStringLiteral("Frm") + hostKind + QLatin1String(list), module, 0);
            r.history = recorded(GL, host, QString::fromLatin1(hostName), QString::fromLatin1(hostName2), {host, controller}, host);
            // The host is the main record and the document the related one. The scope number
            // belongs to the document controller, not to the host.
            r.prepare = {atStat(host, 1), atScope(controller, 2, scope)};
            r.thread = threaded(host, QString::fromLatin1(hostName), QString::fromLatin1(hostName2), controller);
        }
    }

    // The proposal and contract templates, in their documents' groups: every user reads them.
    for (const auto& [group, list, screen, controller, name, module] :
         {std::tuple{"Proposals", "ProposalTemplates", "FrmProposalTemplates", "ClsProposalTemplate", "F_PPSTNAME", 34},
          std::tuple{"Contracts", "ContractTemplates", "FrmContractTemplates", "ClsContractTemplate", "F_SCTNAME", 33}}) {
        // The controller names stand here as literals since no other row uses these controllers.
        const QString c = QString::fromLatin1(controller);
        // Scope and state are both 1, the same as for MyProposals and MyContracts in these groups.
        // A state therefore tells places apart only together with the scoped controller.
        PlaceRow& r = b.scoped(QString::fromLatin1(group), QString::fromLatin1(list), QString::fromLatin1(screen), module, 1, 1, c);
        r.history = recorded(L, c, QString::fromLatin1(name), {}, {c}, c);
        r.prepare = {atStat(c, 1)};
        r.thread = threaded(c, QString::fromLatin1(name));
    }

    // Forecasts: recorded as they open; no right of their own (the server's read scopes decide
    // whose forecasts the screen shows).
    {
        PlaceRow& r = b.add(QStringLiteral("Forecasts"), QStringLiteral("Forecasts"), QStringLiteral("FrmForecasts"), 0, 0);
        // The sources are left empty on purpose of the next step: recorded would otherwise put the
        // controller among the queries as well as the keys.
        HistoryColumns h = recorded(GL, Fcst, QStringLiteral("F_CREATTIME"), {}, {}, Fcst);
        // Only the first key is named and no query, which is how this row differs from the usual
        // pairing of the two.
        h.keyControllers[0] = Fcst;
        r.history = h;
        // The only row that sets this flag. It also prepares no controller and has no thread.
        r.recordedOnOpening = true;
    }

    // Calendar.
    const QString cal = QStringLiteral("Calendar");
    // The one prepared controller with the last flag set, which is why it is written out and not
    // made by a builder. It takes record number 0 and is shared by the three calendar views.
    const PreparedController calendar{Cal, 0, Scope::Stat, 0, true};
    for (const auto& [list, screen] : {std::pair{"Daily", "FrmCalendarDailyAgenda"}, std::pair{"Weekly", "FrmCalendarWeekly"},
                                       std::pair{"Monthly", "FrmCalendarMonthly"}}) {
        PlaceRow& r = b.add(cal, QString::fromLatin1(list), QString::fromLatin1(screen), 6, 0);
        // Built by hand because the calendar has no caption fields and no query controllers; it
        // sets the calendar flag and names only its scope controller.
        HistoryColumns h;
        h.titleForm = GL;
        h.calendar = true;
        h.scopeController = Cal;
        r.prepare = {calendar};
        if (r.list == QLatin1String("Daily")) {
            // Only the daily view also lists activities. Slot 2 is the third key and matches
            // record number 3 given in the next line; the slots before it stay empty.
            h.keyControllers[2] = CalAct;
            r.prepare.append(unscoped(CalAct, 3));
        }
        // Assigned after the check for Daily, since the row keeps a copy and a later change to h
        // would not reach it.
        r.history = h;
    }
    {
        PlaceRow& r = b.add(cal, QStringLiteral("SharedMembers"), QStringLiteral("FrmCalendarSharedMembers"), 6, 0);
        r.history = recorded(L, CalShr, QStringLiteral("F_USURNAME"), QStringLiteral("F_UGIVENNAME"), {CalShr}, CalShr);
        // The members' list is prepared without scope and stands alone; the calendar controller is
        // not involved.
        r.prepare = {unscoped(CalShr, 1)};
    }

    // Correspondence.
    const QString corr = QStringLiteral("Correspondence");
    {
        PlaceRow& r = b.add(corr, QStringLiteral("MyCorrespondenceRequests"),
                            QStringLiteral("FrmCorrespondenceMyCorrespondenceRequests"), 7, 0);
        r.history = recorded(GL, Corr, QStringLiteral("FILE__NAME"), {}, {Corr, CorrRcp}, Corr);
        // The request and its recipients are prepared as a pair, both without scope, the request
        // first as record 1.
        r.prepare = {unscoped(Corr, 1), unscoped(CorrRcp, 2)};
        r.thread = threaded(Corr, QStringLiteral("FILE__NAME"), {}, CorrRcp);
    }
    for (const auto& [list, screen, scope, controller] :
         {std::tuple{"PersonalTemplates", "FrmCorrespondencePersonalTemplates", 4, TmplPers},
          std::tuple{"PublicTemplates", "FrmCorrespondencePublicTemplates", 5, TmplPub}}) {
        // The scope 4 or 5 belongs to the place alone. The template controller is prepared without
        // any scope, as personal and public templates already have a controller each.
        PlaceRow& r = b.add(corr, QString::fromLatin1(list), QString::fromLatin1(screen), 7, scope);
        r.history = recorded(GL, controller, QStringLiteral("FILE__NAME"), {}, {controller}, controller);
        r.prepare = {unscoped(controller, 1)};
    }

    // The product catalogue, opened with the right to browse products.
    {
        const QString prdName = QStringLiteral("F_PRDNAME");
        // Products and competitors share module 13 and are told apart by scope: 1 here, 2 for the
        // competitors' list.
        PlaceRow& r = b.scoped(QStringLiteral("Products"), QStringLiteral("Products"), QStringLiteral("FrmProductsProducts"),
                               13, 1, 1, Prd);
        r.history = recorded(L, Prd, prdName, {}, {Prd}, Prd);
        r.prepare = {atStat(Prd, 1)};
        r.thread = threaded(Prd, prdName);
    }
    // A product's tabs: its pictures, its public and personal attachments and notes (host kind 8).
    {
        const QString prds = QStringLiteral("Products");
        const auto prdTab = [&](const QStringList& sources) {
            return recorded(GL, Prd, QStringLiteral("F_PRDNAME"), {}, sources, Prd);
        };
        {
            PlaceRow& r = b.add(prds, QStringLiteral("Pictures"), QStringLiteral("FrmProductPictures"), 13, 0);
            // Pictures name no second controller: only the product itself is queried and prepared.
            r.history = prdTab({Prd});
            r.prepare = {atStat(Prd, 1)};
        }
        {
            PlaceRow& r = b.add(prds, QStringLiteral("Attachments"), QStringLiteral("FrmProductAttachments"), 13, 0);
            r.history = prdTab({Prd, AttPub, AttPers});
            // Products are host 8 for attachments and notes, and both lists of the tab get that
            // number.
            r.prepare = {atStat(Prd, 1), atScope(AttPub, 2, 8), atScope(AttPers, 3, 8)};
        }
        {
            PlaceRow& r = b.add(prds, QStringLiteral("Notes"), QStringLiteral("FrmProductNotes"), 13, 0);
            r.history = prdTab({Prd, NotePub, NotePers});
            r.prepare = {atStat(Prd, 1), atScope(NotePub, 2, 8), atScope(NotePers, 3, 8)};
        }
        {
            PlaceRow& r = b.add(prds, QStringLiteral("Categories"), QStringLiteral("FrmProductCategories"), 13, 0);
            r.history = prdTab({Prd, HostCat});
            // For categories the product's host number is 7, one less than the 8 used for its
            // attachments and notes.
            r.prepare = {atStat(Prd, 1), atScope(HostCat, 2, 7)};
            r.thread = threaded(Prd, QStringLiteral("F_PRDNAME"), {}, HostCat);
        }
    }

    // The competitor companies, opened with the right to browse competitors' products, and the
    // products of one.
    {
        const QString cpts = QStringLiteral("Competitors");
        const QString name = QStringLiteral("F_ACCSNAME");
        PlaceRow& r = b.scoped(cpts, QStringLiteral("Competitors"), QStringLiteral("FrmCompetitorsCompetitors"), 13, 2, 2, Cptt);
        r.history = recorded(L, Cptt, name, {}, {Cptt}, Cptt);
        r.prepare = {atStat(Cptt, 1)};
        r.thread = threaded(Cptt, name);
        // The list name Products also occurs in the Products and Opportunities groups, so a place
        // is identified by group and list together.
        PlaceRow& p = b.add(cpts, QStringLiteral("Products"), QStringLiteral("FrmCompetitorProducts"), 13, 0);
        p.history = recorded(GL, Cptt, name, {}, {Cptt, CpttPrd}, Cptt);
        p.prepare = {atStat(Cptt, 1), atScope(CpttPrd, 2, 1)};
        p.thread = threaded(Cptt, name, {}, CpttPrd);
    }

    // Price lists, opened with the right to browse price lists: every list, those awaiting the
    // user's audit, and the items, orientations and goals of the list current there.
    {
        const QString pls = QStringLiteral("PriceLists");
        const QString plName = QStringLiteral("F_PLNAME");
        // Scope and state are both 1 for the full list and both 4 for the one awaiting audit.
        // There are no own or team lists with 2 and 3 in this group.
        for (const auto& [list, screen, scope] : {std::tuple{"PriceLists", "FrmPriceListsPriceLists", 1},
                                                  std::tuple{"PriceListsAuditing", "FrmPriceListsAuditing", 4}}) {
            PlaceRow& r = b.scoped(pls, QString::fromLatin1(list), QString::fromLatin1(screen), 14, scope, scope, PL);
            r.history = recorded(L, PL, plName, {}, {PL}, PL);
            r.prepare = {atStat(PL, 1)};
            r.thread = threaded(PL, plName);
        }
        {
            PlaceRow& r = b.add(pls, QStringLiteral("PriceListItems"), QStringLiteral("FrmPriceListItems"), 14, 0);
            r.history = recorded(GL, PL, plName, {}, {PL, PLItm, PLDct}, PL);
            // Items and discounts carry no scope number, unlike the tabs of most other records.
            // Their order still counts: items are record 2 and discounts record 3, as in the
            // history sources.
            r.prepare = {atStat(PL, 1), unscoped(PLItm, 2), unscoped(PLDct, 3)};
            // Names both related controllers, so that a jump keeps the current item and the
            // current discount along with the price list.
            r.thread = threaded(PL, plName, {}, PLItm, PLDct);
        }
        for (const auto& [list, screen, controller] :
             {std::tuple{"MarketOrientations", "FrmPriceListMarketOrientations", PLOrt},
              std::tuple{"PricingGoals", "FrmPriceListPricingGoals", PLGoal}}) {
            PlaceRow& r = b.add(pls, QString::fromLatin1(list), QString::fromLatin1(screen), 14, 0);
            r.history = recorded(GL, PL, plName, {}, {PL, controller}, PL);
            r.prepare = {atStat(PL, 1), unscoped(controller, 2)};
            r.thread = threaded(PL, plName, {}, controller);
        }
    }

    // Categories.
    const QString cats = QStringLiteral("Categories");
    // Each kind of category has its own module, 50 to 52, and its own controller, which serves as
    // the only source, the only prepared record and the thread's main controller.
    for (const auto& [list, screen, module, controller] :
         {std::tuple{"Opportunity", "FrmCategoriesOpportunity", 50, CatOpp},
          std::tuple{"Account", "FrmCategoriesAccount", 51, CatAcc},
          std::tuple{"Contact", "FrmCategoriesContact", 52, CatCnt}}) {
        PlaceRow& r = b.add(cats, QString::fromLatin1(list), QString::fromLatin1(screen), module, 0);
        r.category = true;
        // Has to be the same controller as the one recorded and prepared below, or the screen's
        // categories and its history would speak of different records.
        r.categoryController = controller;
        r.history = recorded(GL, controller, QStringLiteral("CAT_NAME"), {}, {controller}, controller);
        r.prepare = {unscoped(controller, 1)};
        r.thread = threaded(controller, QStringLiteral("CAT_NAME"));
    }
    {
        PlaceRow& r = b.add(cats, QStringLiteral("PersonalCategories"), QStringLiteral("FrmCategoriesPersonalCategories"), 9, 5);
        r.category = true;
        r.categoryController = CatPers;
        // Set for the personal and the public categories only; the three rows above leave it at
        // its default.
        r.categoryCancelsQuery = true;
        r.history = recorded(GL, CatPers, QStringLiteral("F_CATNAME"), {}, {CatPers, CatVal}, CatPers);
        // The personal and the public places share the one CatVal controller for their values,
        // each preparing it after its own category controller.
        r.prepare = {unscoped(CatPers, 1), unscoped(CatVal, 2)};
        r.thread = threaded(CatPers, QStringLiteral("F_CATNAME"), {}, CatVal);
    }
    {
        // The public categories' list and values over the second category controller, by the
        // rights of the public range: browsed by who may browse them, changed by who may change them.
        PlaceRow& r = b.add(cats, QStringLiteral("PublicCategories"), QStringLiteral("FrmCategoriesPublicCategories"), 9, 5);
        r.category = true;
        r.categoryController = CatPub;
        r.categoryCancelsQuery = true;
        r.history = recorded(GL, CatPub, QStringLiteral("F_CATNAME"), {}, {CatPub, CatVal}, CatPub);
        r.prepare = {unscoped(CatPub, 1), unscoped(CatVal, 2)};
        r.thread = threaded(CatPub, QStringLiteral("F_CATNAME"), {}, CatVal);
    }

    // Expenses.
    const QString exps = QStringLiteral("Expenses");
    const QString expTitle = QStringLiteral("F_EPTITLE");
    const auto expList = recorded(L, Exp, expTitle, {}, {Exp}, Exp);
    // Only the auditing list separates the two numbers: it has scope 7 but state 4, the next state
    // after the three browsing lists.
    for (const auto& [list, screen, scope, state] :
         {std::tuple{"MyExpenseReports", "FrmExpensesMyExpense", 1, 1},
          std::tuple{"BrowseMyTeamExpenseReports", "FrmExpensesMyTeamExpense", 2, 2},
          std::tuple{"BrowseAllExpenseReports", "FrmExpensesAllExpense", 3, 3},
          std::tuple{"ExpenseReportAuditing", "FrmExpensesAuditExpense", 7, 4}}) {
        PlaceRow& r = b.scoped(exps, QString::fromLatin1(list), QString::fromLatin1(screen), 10, scope, state, Exp);
        r.history = expList;
        r.prepare = {atStat(Exp, 1)};
        r.thread = threaded(Exp, expTitle);
    }
    {
        PlaceRow& r = b.add(exps, QStringLiteral("ExpenseReportDetail"), QStringLiteral("FrmExpenseItems"), 10, 0);
        // Uses the same column as expTitle, written out again; both must change together.
        r.history = recorded(GL, Exp, QStringLiteral("F_EPTITLE"), {}, {Exp, ExpItm}, Exp);
        r.prepare = {atStat(Exp, 1), unscoped(ExpItm, 2)};
        r.thread = threaded(Exp, expTitle, {}, ExpItm);
    }
    {
        PlaceRow& r = b.add(exps, QStringLiteral("HotelExpenses"), QStringLiteral("FrmExpenseItemHotels"), 10, 0);
        r.history = recorded(GL, Exp, QStringLiteral("F_EPTITLE"), {}, {Exp, ExpItm, ExpHtl}, Exp);
        // Three levels deep: the report is record 1, the expense item 2 and its hotel entries 3.
        // The thread below keeps the same three in the same order.
        r.prepare = {atStat(Exp, 1), unscoped(ExpItm, 2), unscoped(ExpHtl, 3)};
        r.thread = threaded(Exp, expTitle, {}, ExpItm, ExpHtl);
        // Only possible once a thread has been assigned, as the row starts without one; swapping
        // this with the line above would reach into an empty value. No other row sets this flag.
        r.thread->captionByList = true;
    }

    // The recycle bin: the user's discarded expense reports, quotes, proposals, contracts and price
    // lists, each kind opened with the right to browse its own records and listed by its
    // controller's recycle scope. The server's lists hold only what the user may see; restoring
    // and destroying are the server's to allow.
    {
        PlaceRow& r =
            b.add(QStringLiteral("RecycleBin"), QStringLiteral("RecycleBin"), QStringLiteral("FrmRecycleBinExpense"), 10, 1);
        r.history = expList;
        // The main controller is prepared in a fixed scope instead of Stat, so the bin shows its
        // discarded reports and not the list last open. For expenses the recycle scope is 5; for
        // the four other kinds below it is 8.
        r.prepare = {atScope(Exp, 1, 5)};
        r.thread = threaded(Exp, expTitle);
    }
    // The quote controller is wrapped in QStringLiteral because its neighbours Pps, Sc and PL are
    // QStrings. A bare literal would give this tuple another type and the braced list would not
    // compile.
    for (const auto& [list, screen, module, controller, name] :
         {std::tuple{"RecycleBinQuotes", "FrmRecycleBinQuote", 32, QStringLiteral("ClsQuote"), "F_QTLNAME"},
          std::tuple{"RecycleBinProposals", "FrmRecycleBinProposal", 30, Pps, "F_PPSNAME"},
          std::tuple{"RecycleBinContracts", "FrmRecycleBinContract", 31, Sc, "F_SCNAME"},
          std::tuple{"RecycleBinPriceLists", "FrmRecycleBinPriceList", 14, PL, "F_PLNAME"}}) {
        // Each bin opens under the module of its own records, for example 32 for quotes and 14 for
        // price lists. All of them have place scope 1, while the controller takes scope 8.
        PlaceRow& r = b.add(QStringLiteral("RecycleBin"), QString::fromLatin1(list), QString::fromLatin1(screen), module, 1);
        r.history = recorded(L, controller, QString::fromLatin1(name), {}, {controller}, controller);
        r.prepare = {atScope(controller, 1, 8)};
        r.thread = threaded(controller, QString::fromLatin1(name));
    }

    // The own company.
    const QString comp = QStringLiteral("CompanyInformation");
    {
        PlaceRow& r = b.add(comp, QStringLiteral("CompanyInformation"), QStringLiteral("FrmCompanyAccount"), 11, 0);
        // No sources are given, so neither queries nor keys are recorded, only the caption and the
        // scope controller.
        r.history = recorded(GL, Comp, QStringLiteral("F_ACCSNAME"), {}, {}, Comp);
        // There is a single own company, prepared with record number 0 and the fixed scope 0.
        r.prepare = {atScope(Comp, 0, 0)};
    }
    {
        PlaceRow& r = b.add(comp, QStringLiteral("Briefing"), QStringLiteral("FrmCompanyAccountBriefing"), 12, 0);
        r.history = recorded(GL, Comp, QStringLiteral("F_ACCSNAME"), {}, {Comp, Brief}, Comp);
        // The company keeps record number 0, yet the briefing is record 2, which fits its second
        // position in the history sources.
        r.prepare = {atScope(Comp, 0, 0), atScope(Brief, 2, 0)};
    }
    {
        PlaceRow& r = b.add(comp, QStringLiteral("OrganizationAnalysis"), QStringLiteral("FrmCompanyOrganizationAnalysis"), 12, 0);
        HistoryColumns h;
        h.titleForm = GL;
        // The only row that turns this off. It records no caption, query or key, prepares nothing
        // and has no thread.
        h.passesQueryName = false;
        r.history = h;
    }

    // Quotations: three lists and the auditing list over one controller, a quotation's lines and
    // terms below its sheet, and the Quotes tabs of accounts, contacts and opportunities.
    const QString qts = QStringLiteral("Quotes");
    const QString quote = QStringLiteral("ClsQuote");
    const QString quoteName = QStringLiteral("F_QTLNAME");
    // All four lists use one number for scope and state, 1 to 4, with 4 for the auditing list.
    for (const auto& [list, screen, scope] :
         {std::tuple{"MyQuotes", "FrmQuotesMyQuotes", 1}, std::tuple{"MyTeamQuotes", "FrmQuotesMyTeamQuotes", 2},
          std::tuple{"AllQuotes", "FrmQuotesAllQuotes", 3}, std::tuple{"QuotesAuditing", "FrmQuotesAuditing", 4}}) {
        PlaceRow& r = b.scoped(qts, QString::fromLatin1(list), QString::fromLatin1(screen), 32, scope, scope, quote);
        r.history = recorded(L, quote, quoteName, {}, {quote}, quote);
        r.prepare = {atStat(quote, 1)};
        r.thread = threaded(quote, quoteName);
    }
    // Lines and terms differ only in their related controller, which is used below a quotation
    // alone and so takes scope 1.
    for (const auto& [list, screen, related] :
         {std::tuple{"QuotesDetail", "FrmQuoteDetails", "ClsQuoteLines"},
          std::tuple{"QuoteTerms", "FrmQuoteTerms", "ClsQuoteTerms"}}) {
        PlaceRow& r = b.add(qts, QString::fromLatin1(list), QString::fromLatin1(screen), 32, 0);
        r.history = recorded(GL, quote, quoteName, {}, {quote, QString::fromLatin1(related)}, quote);
        r.prepare = {atStat(quote, 1), atScope(QString::fromLatin1(related), 2, 1)};
        r.thread = threaded(quote, quoteName, {}, QString::fromLatin1(related));
    }
    // Its attachments and progress notes (public and personal lists) and its categories.
    {
        // The same strings as AttPub and AttPers at the top of the file; a change to one pair has
        // to be made to the other.
        const QString attPub = QStringLiteral("ClsAttachment.Public");
        const QString attPers = QStringLiteral("ClsAttachment.Personal");
        PlaceRow& r = b.add(qts, QStringLiteral("Attachments"), QStringLiteral("FrmQuoteAttachments"), 32, 0);
        r.history = recorded(GL, quote, quoteName, {}, {quote, attPub, attPers}, quote);
        // A quotation is host 5 for attachments, and likewise for the notes in the next row.
        r.prepare = {atStat(quote, 1), atScope(attPub, 2, 5), atScope(attPers, 3, 5)};
    }
    {
        PlaceRow& r = b.add(qts, QStringLiteral("QuoteExecutingNote"), QStringLiteral("FrmQuoteNotes"), 32, 0);
        r.history = recorded(GL, quote, quoteName, {}, {quote, NotePub, NotePers}, quote);
        r.prepare = {atStat(quote, 1), atScope(NotePub, 2, 5), atScope(NotePers, 3, 5)};
    }
    {
        PlaceRow& r = b.add(qts, QStringLiteral("Categories"), QStringLiteral("FrmQuoteCategories"), 32, 0);
        r.history = recorded(GL, quote, quoteName, {}, {quote, HostCat}, quote);
        // A quotation is host 4 for categories, not 5 as for its attachments and notes; from here
        // on the two numberings are one apart.
        r.prepare = {atStat(quote, 1), atScope(HostCat, 2, 4)};
        r.thread = threaded(quote, quoteName, {}, HostCat);
    }
    // Accounts use quote scope 5 and opportunities 7. The contact, scope 6, has its own block
    // below because its caption needs two fields and this loop passes one.
    for (const auto& [group, screen, module, host, caption, scope] :
         {std::tuple{accs, "FrmAccountQuotes", 2, Acc, accName, 5}, std::tuple{opps, "FrmOpportunityQuotes", 1, Opp, oppName, 7}}) {
        PlaceRow& r = b.add(group, QStringLiteral("Quotes"), QString::fromLatin1(screen), module, 0);
        r.history = recorded(GL, host, caption, {}, {host, quote}, host);
        r.prepare = {atStat(host, 1), atScope(quote, 2, scope)};
        r.thread = threaded(host, caption, {}, quote);
    }
    {
        PlaceRow& r = b.add(cnts, QStringLiteral("Quotes"), QStringLiteral("FrmContactQuotes"), 3, 0);
        r.history = recorded(GL, Cnt, surname, givenName, {Cnt, quote}, Cnt);
        r.prepare = {atStat(Cnt, 1), atScope(quote, 2, 6)};
        r.thread = threaded(Cnt, surname, givenName, quote);
    }
    // The list is implicitly shared, so returning the member copies no rows.
    return b.rows;
}

} // namespace

// Gives the whole table in the order it was built. The reference is to a list that lives until the
// program ends.
const QList<PlaceRow>& PlaceTable::rows()
{
    // Built on the first call and only once, even if several threads arrive together. The names at
    // the top of the file must be initialised by then, so the table should not be asked for while
    // another file's static objects are being set up.
    static const QList<PlaceRow> table = buildRows();
    return table;
}

// Finds a place by group and list, both compared exactly and with case. The result points into the
// table: it stays valid for the rest of the run and must not be deleted. It is null if no row has
// that pair, so callers have to check.
const PlaceRow* PlaceTable::find(const QString& group, const QString& list)
{
    // Takes the first match in table order, so a second row with the same pair could not be
    // reached. For Accounts and Opportunities it passes over the rows of the Opportunities group
    // and returns the one that opens FrmAccountOpportunities.
    for (const PlaceRow& row : rows()) {
        if (row.group == group && row.list == list)
            return &row;
    }
    return nullptr;
}

} // namespace qv::screens
