/*
 * Works out what a send command has to fill in, by two table lookups. GetActiveEntityName maps
 * title, list and focused control to an entity name; EmailFill and FaxFill map that name to a send
 * kind and its data sources. The name is the only link between the two tables, so a spelling that
 * differs in one of them ends in the fill without records. Both tables are constant and nothing is
 * kept between calls. "Opportunities", "Attachments" and "Grid2", for example, give
 * "OppPriAttachment", hence kind 1 with personal attachments for an e-mail and no records for a
 * fax.
 */
#include "emailfaxcommands.h"

#include <QHash>
#include <QStringList>

#include <initializer_list>

namespace qv::emailfax {
namespace {

// One row of the entity table: for a title and its lists, the tests on the focused control in
// order ("" as control: any control), the first that holds deciding.
struct ControlTest {
    const char* control;
    const char* entity;
};
// An initializer_list does not own its elements. The arrays behind these two live as long as the
// table because its rows are initialised in place, so do not assemble a row from lists local to a
// function.
struct EntityRow {
    const char* title;
    std::initializer_list<const char*> lists;
    std::initializer_list<ControlTest> tests;
};

// No list stands in two rows of the same title, so the order of the rows decides nothing, but the
// order of the tests within a row does. A test for any control has to come last, as tests behind
// it would never be reached: for "Contacts" and "Activities", "Contact1" gives "Contact" and every
// other control gives "Activity".
const EntityRow kEntities[] = {
    {"Opportunities", {"MyOpportunities", "MyTeamOpportunities", "AllOpportunities"}, {{"", "Opportunity"}}},
    {"Opportunities", {"Attachments"},
     {{"Grid2", "OppPriAttachment"}, {"Grid1", "OppPubAttachment"}, {"Opportunity1", "Opportunity"}}},
    {"Opportunities", {"Categories", "Notes", "Competitors", "Products"}, {{"Opportunity1", "Opportunity"}}},
    {"Opportunities", {"Contacts"}, {{"Opportunity1", "Opportunity"}, {"", "HostContact"}}},
    {"Opportunities", {"Activities"}, {{"Opportunity1", "Opportunity"}, {"", "Activity"}}},
    {"Opportunities", {"Quotes"}, {{"Grid1", "Quote"}, {"Opportunity1", "Opportunity"}}},
    {"Opportunities", {"Proposals"}, {{"Grid1", "Proposal"}, {"Opportunity1", "Opportunity"}}},
    {"Opportunities", {"Contracts"}, {{"Grid1", "Contract"}, {"Opportunity1", "Opportunity"}}},
    {"Opportunities", {"OrganizationAnalysis"}, {{"Grid1", "HostContact"}, {"Opportunity1", "Opportunity"}}},
    {"Opportunities", {"SourceAnalysis", "SalesAnalysis", "SalesPipelineAnalysis"}, {{"Grid1", "Opportunity"}}},
    {"Accounts", {"MyAccounts", "MyTeamAccounts", "AllAccounts"}, {{"", "Account"}}},
    {"Accounts", {"Attachments"}, {{"Grid2", "AccPriAttachment"}, {"Grid1", "AccPubAttachment"}, {"Account1", "Account"}}},
    {"Accounts", {"Contacts", "OrganizationAnalysis"}, {{"Grid1", "Contact"}, {"Account1", "Account"}}},
    {"Accounts", {"Activities"}, {{"Grid1", "Activity"}, {"Account1", "Account"}}},
    {"Accounts", {"Opportunities"}, {{"Grid1", "Opportunity"}, {"Account1", "Account"}}},
    {"Accounts", {"Quotes"}, {{"Grid1", "Quote"}, {"Account1", "Account"}}},
    {"Accounts", {"Proposals"}, {{"Grid1", "Proposal"}, {"Account1", "Account"}}},
    {"Accounts", {"Contracts"}, {{"Grid1", "Contract"}, {"Account1", "Account"}}},
    {"Contacts", {"MyContacts", "MyTeamContacts", "AllContacts"}, {{"", "Contact"}}},
    {"Contacts", {"Attachments"}, {{"Grid2", "ConPriAttachment"}, {"Grid1", "ConPubAttachment"}, {"Contact1", "Contact"}}},
    {"Contacts", {"Categories", "Notes"}, {{"Contact1", "Contact"}}},
    {"Contacts", {"Opportunities"}, {{"Contact1", "Contact"}, {"", "HostOpportunity"}}},
    {"Contacts", {"Activities"}, {{"Contact1", "Contact"}, {"", "Activity"}}},
    {"Contacts", {"Quotes"}, {{"Grid1", "Quote"}, {"Contact1", "Contact"}}},
    {"Contacts", {"Proposals"}, {{"Grid1", "Proposal"}, {"Contact1", "Contact"}}},
    {"Contacts", {"Contracts"}, {{"Grid1", "Contract"}, {"Contact1", "Contact"}}},
    {"Activities", {"MyToDoList", "MyAssignedActivities", "MyTeamActivities", "AllActivities"}, {{"", "Activity"}}},
    {"Activities", {"Attachments"}, {{"Grid2", "ActPriAttachment"}, {"Grid1", "ActPubAttachment"}, {"Activity1", "Activity"}}},
    {"Quotes", {"MyQuotes", "MyTeamQuotes", "AllQuotes", "QuotesAuditing"}, {{"", "Quote"}}},
    {"Quotes", {"QuotesDetail"}, {{"Grid2", "QtyPriAttachment"}, {"Grid1", "QtyPubAttachment"}, {"Quote1", "Quote"}}},
    {"Quotes", {"QuoteTerms", "Attachments", "Categories", "QuoteExecutingNote"}, {{"Quote1", "Quote"}}},
    {"Contracts", {"MyContracts", "MyTeamContracts", "AllContracts", "ContractsAuditing"}, {{"", "Contract"}}},
    {"Contracts", {"Attachments"}, {{"Grid2", "CtrPriAttachment"}, {"Grid1", "CtrPubAttachment"}, {"Contract1", "Contract"}}},
    {"Contracts", {"ProductsList", "Categories", "ContractExecutingNote"}, {{"Contract1", "Contract"}}},
    {"Proposals", {"MyProposals", "MyTeamProposals", "AllProposals", "ProposalsAuditing"}, {{"", "Proposal"}}},
    {"Proposals", {"Attachments"}, {{"Grid2", "PrpPriAttachment"}, {"Grid1", "PrpPubAttachment"}, {"Proposal1", "Proposal"}}},
    {"Proposals", {"Categories", "ProposalExecutingNote"}, {{"Proposal1", "Proposal"}}},
    {"Calendar", {"Daily"}, {{"Grid2", "Contact"}, {"Grid1", "CalendarActivityList"}}},
    {"Correspondence", {"MyCorrespondenceRequests"}, {{"Grid2", "Recipient"}}},
};

// E-mail and fax have separate fills because one entity can need different ones: "HostContact" is
// kind 10 for an e-mail but kind 2 for a fax, and the attachment entities give a fax no records.
struct FillRow {
    const char* entity;
    SendFill email;
    SendFill fax;
};

// The member defaults of SendFill make this kind 12 without sources.
constexpr SendFill kNoRecords{};

// Members left out of a fill keep their defaults, so a fill without a third value carries no
// attachments. Entity names such as "Quote" and "Proposal" have no row here and end in kNoRecords.
const FillRow kFills[] = {
    {"Opportunity", {1, RecordSourceOf::Opportunity}, {1, RecordSourceOf::Opportunity}},
    {"OppPubAttachment", {1, RecordSourceOf::Opportunity, AttachmentSourceOf::Public}, kNoRecords},
    {"OppPriAttachment", {1, RecordSourceOf::Opportunity, AttachmentSourceOf::Personal}, kNoRecords},
    {"Account", {9, RecordSourceOf::Account}, {9, RecordSourceOf::Account}},
    {"AccPubAttachment", {9, RecordSourceOf::Account, AttachmentSourceOf::Public}, kNoRecords},
    {"AccPriAttachment", {9, RecordSourceOf::Account, AttachmentSourceOf::Personal}, kNoRecords},
    {"HostContact", {10, RecordSourceOf::HostContact}, {2, RecordSourceOf::HostContact}},
    {"Activity", {3, RecordSourceOf::Activity}, {3, RecordSourceOf::Activity}},
    {"ActPubAttachment", {3, RecordSourceOf::Activity, AttachmentSourceOf::Public}, kNoRecords},
    {"ActPriAttachment", {3, RecordSourceOf::Activity, AttachmentSourceOf::Personal}, kNoRecords},
    {"Contact", {2, RecordSourceOf::Contact}, {2, RecordSourceOf::Contact}},
    {"ConPubAttachment", {2, RecordSourceOf::Contact, AttachmentSourceOf::Public}, kNoRecords},
    {"ConPriAttachment", {2, RecordSourceOf::Contact, AttachmentSourceOf::Personal}, kNoRecords},
    {"HostOpportunity", {1, RecordSourceOf::HostOpportunity}, {1, RecordSourceOf::HostOpportunity}},
    {"CalendarActivityList", {3, RecordSourceOf::CalendarActivityList}, {3, RecordSourceOf::CalendarActivityList}},
    {"Recipient", {4, RecordSourceOf::Recipient}, {4, RecordSourceOf::Recipient}},
};

// The result points into the constant table and stays valid. Null stands for a name without a row,
// the empty name included; case counts.
const FillRow* fillOf(const QString& entity)
{
    for (const FillRow& row : kFills) {
        if (entity == QLatin1String(row.entity))
            return &row;
    }
    return nullptr;
}

} // namespace

QString GetActiveEntityName(const QString& title, const QString& list, const QString& control)
{
    for (const EntityRow& row : kEntities) {
        if (title != QLatin1String(row.title))
            continue;
        bool listed = false;
        for (const char* name : row.lists)
            listed = listed || list == QLatin1String(name);
        if (!listed)
            continue;
        for (const ControlTest& test : row.tests) {
            // The empty control of the table accepts whatever has the focus, even a control whose
            // name is empty.
            if (!*test.control || control == QLatin1String(test.control))
                return QString::fromLatin1(test.entity);
        }
        // Title and list are known but no test fits the control: "Calendar" and "Daily" with a
        // control other than "Grid1" or "Grid2" end here.
        return {};
    }
    return {};
}

SendFill EmailFill(const QString& entity)
{
    const FillRow* row = fillOf(entity);
    return row ? row->email : kNoRecords;
}

SendFill FaxFill(const QString& entity)
{
    const FillRow* row = fillOf(entity);
    return row ? row->fax : kNoRecords;
}

} // namespace qv::emailfax
