// Which records Send Email and Send Fax write to, as case tables.
#include "emailfaxcommands.h"

#include <gtest/gtest.h>

namespace qv::emailfax {
namespace {

// Two case tables drive a chain of string-keyed lookups. GetActiveEntityName turns a screen's
// title, list and focused control into an entity name; EmailFill and FaxFill turn such a name into
// a send kind, a record source and an attachment source. For example, Opportunities, Attachments
// and Grid2 give OppPriAttachment, which by email means kind 1 with personal attachments and by
// fax kind 12 with no records. The tests share no state, so a name changed in one table has to be
// changed in the other by hand.
TEST(ActiveEntity, TitleListAndFocusedControlNameTheEntity)
{
    // Rows are filled by position, and all four fields have the same type, so two swapped columns
    // would still compile.
    struct Case {
        const char* title;
        const char* list;
        const char* control;
        const char* entity;
    };
    // No single column decides. Grid1 means Opportunity under MyOpportunities, OppPubAttachment
    // under Attachments and HostContact under Contacts, while the control "Anything" still gives
    // Activity. An empty entity stands for a combination without a record to send to, such as
    // Opportunity1 under SalesAnalysis.
    const Case cases[] = {
        {"Opportunities", "MyOpportunities", "Grid1", "Opportunity"},
        {"Opportunities", "AllOpportunities", "", "Opportunity"},
        {"Opportunities", "Attachments", "Grid2", "OppPriAttachment"},
        {"Opportunities", "Attachments", "Grid1", "OppPubAttachment"},
        {"Opportunities", "Attachments", "Opportunity1", "Opportunity"},
        {"Opportunities", "Attachments", "Grid3", ""},
        {"Opportunities", "Contacts", "Opportunity1", "Opportunity"},
        {"Opportunities", "Contacts", "Grid1", "HostContact"},
        {"Opportunities", "Activities", "Anything", "Activity"},
        {"Opportunities", "Quotes", "Grid1", "Quote"},
        {"Opportunities", "OrganizationAnalysis", "Grid1", "HostContact"},
        {"Opportunities", "SalesAnalysis", "Opportunity1", ""},
        {"Accounts", "MyTeamAccounts", "Grid1", "Account"},
        {"Accounts", "Attachments", "Grid2", "AccPriAttachment"},
        {"Accounts", "OrganizationAnalysis", "Grid1", "Contact"},
        {"Accounts", "Contracts", "Account1", "Account"},
        {"Contacts", "MyContacts", "Grid1", "Contact"},
        {"Contacts", "Attachments", "Grid1", "ConPubAttachment"},
        {"Contacts", "Opportunities", "Grid1", "HostOpportunity"},
        {"Contacts", "Opportunities", "Contact1", "Contact"},
        {"Activities", "MyToDoList", "Grid1", "Activity"},
        {"Activities", "Attachments", "Grid1", "ActPubAttachment"},
        {"Quotes", "QuotesDetail", "Grid2", "QtyPriAttachment"},
        {"Quotes", "QuoteTerms", "Quote1", "Quote"},
        {"Contracts", "Attachments", "Grid2", "CtrPriAttachment"},
        {"Proposals", "AllProposals", "Grid1", "Proposal"},
        {"Proposals", "Attachments", "Grid1", "PrpPubAttachment"},
        {"Calendar", "Daily", "Grid2", "Contact"},
        {"Calendar", "Daily", "Grid1", "CalendarActivityList"},
        {"Correspondence", "MyCorrespondenceRequests", "Grid2", "Recipient"},
        {"Correspondence", "MyCorrespondenceRequests", "Grid1", ""},
        {"contacts", "MyContacts", "Grid1", ""}, // names compare exactly
        {"Contacts", "Unknown", "Grid1", ""},
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        // The trace names the failing row, and EXPECT_EQ lets the loop go on, so one run shows
        // every wrong row.
        SCOPED_TRACE(std::string(c.title) + "/" + c.list + "/" + c.control);
        EXPECT_EQ(GetActiveEntityName(QString::fromLatin1(c.title), QString::fromLatin1(c.list), QString::fromLatin1(c.control)),
                  QString::fromLatin1(c.entity));
    }
}

TEST(SendFills, EachEntityGivesItsKindAndSources)
{
    using R = RecordSourceOf;
    using A = AttachmentSourceOf;
    // Fax has no attachment column because the loop expects A::None from FaxFill for each row.
    struct Case {
        const char* entity;
        qint32 emailKind;
        R emailRecords;
        A attachments;
        qint32 faxKind;
        R faxRecords;
    };
    // Email and fax need their own kind columns: HostContact is 10 by email but 2 by fax, from the
    // same records. Attachment entities email their parent's records, yet by fax they fall to 12,
    // which goes with R::None throughout the table. QtyPubAttachment gets no attachments even by
    // email, as Quote itself is 12.
    const Case cases[] = {
        {"Opportunity", 1, R::Opportunity, A::None, 1, R::Opportunity},
        {"OppPubAttachment", 1, R::Opportunity, A::Public, 12, R::None},
        {"OppPriAttachment", 1, R::Opportunity, A::Personal, 12, R::None},
        {"Account", 9, R::Account, A::None, 9, R::Account},
        {"AccPriAttachment", 9, R::Account, A::Personal, 12, R::None},
        {"HostContact", 10, R::HostContact, A::None, 2, R::HostContact},
        {"Activity", 3, R::Activity, A::None, 3, R::Activity},
        {"ActPubAttachment", 3, R::Activity, A::Public, 12, R::None},
        {"Contact", 2, R::Contact, A::None, 2, R::Contact},
        {"ConPriAttachment", 2, R::Contact, A::Personal, 12, R::None},
        {"HostOpportunity", 1, R::HostOpportunity, A::None, 1, R::HostOpportunity},
        {"CalendarActivityList", 3, R::CalendarActivityList, A::None, 3, R::CalendarActivityList},
        {"Recipient", 4, R::Recipient, A::None, 4, R::Recipient},
        {"Quote", 12, R::None, A::None, 12, R::None},
        {"QtyPubAttachment", 12, R::None, A::None, 12, R::None},
        {"Contract", 12, R::None, A::None, 12, R::None},
        {"", 12, R::None, A::None, 12, R::None}, // no screen
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entity);
        const SendFill email = EmailFill(QString::fromLatin1(c.entity));
        EXPECT_EQ(email.sendKind, c.emailKind);
        EXPECT_EQ(email.records, c.emailRecords);
        EXPECT_EQ(email.attachments, c.attachments);
        const SendFill fax = FaxFill(QString::fromLatin1(c.entity));
        EXPECT_EQ(fax.sendKind, c.faxKind);
        EXPECT_EQ(fax.records, c.faxRecords);
        // Holds also for rows such as OppPubAttachment, whose email fill is A::Public.
        EXPECT_EQ(fax.attachments, A::None);
    }
}

} // namespace
} // namespace qv::emailfax
