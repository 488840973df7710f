// The list-id table is a sorted constant array, so a lookup is a binary search and the table can
// be checked (sorted, distinct) by its test. The message for an unknown id is fixed in the program,
// the same in both languages.
#include "listids.h"

#include "messageboxport.h"

#include <algorithm>
#include <array>

namespace qv::client {
namespace {

// Translates numeric list ids into frame names. The array is the single source: frameOf searches
// it, frameNames collects its distinct names, table exposes it, and GetColumnName wraps frameOf
// with a message for the user. Entries must stay in strictly ascending id order, since the search
// halves the range by id and an entry out of place could hide itself or others. Names may repeat,
// ids may not: AvailableContact stands under both 3 and 41. The numbering has gaps, such as 7, and
// an id in a gap counts as unknown.
constexpr std::array kTable = std::to_array<ListIdEntry>({
    {1, "AvailableOpportunity"},
    {2, "AvailableAccount"},
    {3, "AvailableContact"},
    {4, "AvailableCategory"},
    {5, "SysUserList"},
    {6, "SharingUserList"},
    {8, "AvailableCorrespondenceTemplate"},
    {9, "ExpenseItemContact"},
    {10, "HotelExpenseContact"},
    {11, "AvailableOurProduct"},
    {12, "AvailableOurProductEx"},
    {13, "QuoteTemplate"},
    {15, "AvailableQuote"},
    {41, "AvailableContact"},
    {42, "AvailableOpportunity"},
    {101, "OpportunityMyOpportunity"},
    {102, "OpportunityMyTeamOpportunity"},
    {103, "OpportunityAllOpportunity"},
    {104, "OpportunityAttachment"},
    {105, "OpportunityNote"},
    {106, "OpportunityCategory"},
    {107, "OpportunityContact"},
    {108, "OpportunityActivity"},
    {109, "OpportunityProduct"},
    {110, "OpportunityCompetitor"},
    {111, "OpportunityQuote"},
    {112, "OpportunityContract"},
    {113, "OpportunityProposal"},
    {150, "OpportunitySharingUserList"},
    {151, "AccountAddress"},
    {201, "AccountMyAccount"},
    {202, "AccountMyTeamAccount"},
    {203, "AccountAllAccount"},
    {204, "AccountAttachment"},
    {205, "AccountNote"},
    {206, "AccountCategory"},
    {207, "AccountContact"},
    {208, "AccountActivity"},
    {209, "AccountOpportunity"},
    {210, "AccountMyAccountStateStatistic"},
    {211, "AccountMyTeamAccount"},
    {212, "AccountMyTeamAccountStateStatistic"},
    {213, "AccountProduct"},
    {214, "AccountQuote"},
    {215, "AccountContract"},
    {216, "AccountProposal"},
    {250, "SharingUserList"},
    {251, "AccountAddress"},
    {252, "AccountIndustry"},
    {255, "AvailableAccount"},
    {301, "ContactMyContact"},
    {302, "ContactMyTeamContact"},
    {303, "ContactAllContact"},
    {304, "ContactAttachment"},
    {305, "ContactNote"},
    {306, "ContactCategory"},
    {307, "ContactActivity"},
    {308, "ContactOpportunity"},
    {309, "ContactProduct"},
    {310, "ContactQuote"},
    {311, "ContactContract"},
    {312, "ContactProposal"},
    {350, "AccountAddress"},
    {351, "SharingUserList"},
    {401, "ActivityMyActivity"},
    {402, "ActivityMyAssignedActivity"},
    {403, "ActivityMyTeamActivity"},
    {404, "ActivityAllActivity"},
    {405, "ActivityAttachment"},
    {501, "QuoteMyQuote"},
    {502, "QuoteMyTeamQuote"},
    {503, "QuoteAllQuote"},
    {504, "QuoteAudit"},
    {505, "QuoteDetail"},
    {506, "QuoteTerm"},
    {507, "QuoteAttachment"},
    {508, "QuoteCategory"},
    {509, "ProductPackage"},
    {510, "ProductPkgItem"},
    {511, "QuotePublicTermTemplate"},
    {512, "QuotePublicTerm"},
    {513, "QuoteTemplate"},
    {514, "AvailableQuoteFile"},
    {515, "QuoteExecutingNote"},
    {551, "SharingUserList"},
    {552, "ProductPackage"},
    {601, "ProposalMyProposal"},
    {602, "ProposalMyTeamProposal"},
    {603, "ProposalAllProposal"},
    {604, "ProposalAudit"},
    {605, "ProposalAttachment"},
    {606, "ProposalCategory"},
    {607, "ProposalTemplate"},
    {608, ""},
    {609, "ProposalExecutingNote"},
    {651, "SharingUserList"},
    {701, "ContractMyContract"},
    {702, "ContractMyTeamContract"},
    {703, "ContractAllContract"},
    {704, "ContractAudit"},
    {707, "ContractAttachment"},
    {708, "ContractCategory"},
    {709, "ProductPackage"},
    {710, "ProductPkgItem"},
    {711, "ContractProductList"},
    {712, "ContractTemplate"},
    {713, "AvailableContractFile"},
    {714, "ContractExecutingNote"},
    {751, "SharingUserList"},
    {901, "ProductOurProduct"},
    {902, "ProductAllProduct"}, // the product catalogue list
    {903, "ProductOwnProduct"},
    {904, "ProductCompetitorProduct"},
    {905, "ProductPicture"},
    {906, "ProductNote"},
    {907, "ProductAttachment"},
    {908, "ProductPrice"},
    {909, "MyProductAnalize"},
    {910, "MyTeamProductAnalize"},
    {911, "AllProductAnalize"},
    {1001, "AvailablePriceList"},
    {1002, "PricePriceList"},
    {1003, "PriceAudit"},
    {1004, "PricePriceDetail"},
    {1005, "PriceProductCost"},
    {1006, "PricePriceDetailEx"},
    {1007, "PriceMarketOrientation"},
    {1008, "PricePricingGoal"},
    {1009, "PriceNote"},
    {1010, "PriceAttachment"},
    {1101, "CompetitorAllCompetitor"},
    {1102, "AccountInfoCompetitorBriefing"},
    {1103, "CompetitorProductAllProduct"},
    {1104, "ProductDefect"},
    {1105, "ProductSpecification"},
    {1106, "ProductFeature"},
    {1107, "ProductCompare"},
    {1108, "BriefingCompare"},
    {1153, "AvailableCompetitorProduct"},
    {1154, "CompetitorAllCompetitor"},
    {1155, "AvailablePriceList"},
    {1190, "ContractPayment"}, // a contract's payments
    {1203, "Calendar"},
    {1204, "CalendarSharedList"},
    {1205, "Calendar_Activity"},
    // A product's notes, attachments and categories, the competitors and a competitor's products.
    {1206, "ProductNote"},
    {1207, "ProductAttachment"},
    {1208, "CompetitorList"},
    {1209, "CompetitorProduct"},
    {1210, "ProductCategory"},
    // Frames with no number of the server's own: ids of their own, so that an id the server numbers
    // names the same frame on both sides.
    {1230, "ProductTemplate"},
    {1231, "PriceAdjust"},
    {1232, "PriceUser"},
    {1251, "CalendarSharedList"},
    {1301, "PersonalCorrespondenceRequest"},
    {1302, "PersonalCorrespondenceRecipient"},
    {1303, "PersonalCorrespondenceTemplate"},
    {1304, "PublicCorrespondenceTemplate"},
    {1401, "CategoryOpportunity"},
    {1402, "CategoryAccount"},
    {1403, "CategoryContact"},
    {1404, "CategoryQuote"},
    {1405, "CategoryProposal"},
    {1406, "CategoryContract"},
    {1409, "CategoryMyCategory"},
    {1410, "CategoryPublicCategory"},
    {1501, "ExpenseMyExpenseReport"},
    {1502, "ExpenseMyTeamExpenseReport"},
    {1503, "ExpenseAllExpenseReport"},
    {1504, "ExpenseAudit"},
    {1505, "ExpenseExpenseDetail"},
    {1506, "ExpenseHotelExpense"},
    {1602, "AccountInfoOurBriefing"},
    {2001, "RecycleBinExpense"},
    {2002, "RecycleBinPriceList"},
    {2003, "RecycleBinQuote"},
    {2004, "RecycleBinProposal"},
    {2005, "RecycleBinContract"},
    {2203, "OpportunityCompetitorProduct"},
});

// The array takes its size from its entries, so this count stops the build when one is added or
// dropped without the number being changed as well. It does not check the order or find duplicate
// ids.
static_assert(kTable.size() == 179);

} // namespace

// The span refers to the constant array itself: nothing is copied, and it stays valid for the
// whole run of the program.
std::span<const ListIdEntry> ListIds::table()
{
    return kTable;
}

// No value and an empty text are different answers: 7 has no entry and gives nullopt, while 608
// has an entry with an empty name and gives an empty QString.
std::optional<QString> ListIds::frameOf(qint32 id)
{
    // lower_bound yields the first entry whose id is not below the one asked for, which need not
    // be a match: 42 stops at its own entry, but 7 stops at the entry for 8.
    const auto it = std::lower_bound(kTable.begin(), kTable.end(), id,
                                     [](const ListIdEntry& entry, qint32 key) { return entry.id < key; });
    // The end test has to come first, because an id above the last one, 2203, leaves no entry to
    // read. The second test turns away ids that fall in a gap; zero and negative ids land on the
    // entry for 1 and fail here too.
    if (it == kTable.end() || it->id != id)
        return std::nullopt;
    return QString::fromLatin1(it->frameName);
}

// Gives each frame name once, in the order of the lowest id that carries it. The list is built
// anew on every call.
QStringList ListIds::frameNames()
{
    QStringList names;
    for (const ListIdEntry& entry : kTable) {
        const QString name = QString::fromLatin1(entry.frameName);
        // The entry for 608 has no name and is left out. A name already gathered is passed over:
        // SharingUserList enters at 6, and 250, 351, 551, 651 and 751 add nothing. The check walks
        // the names gathered so far, so the work grows with the square of the table's size.
        if (!name.isEmpty() && !names.contains(name))
            names << name;
    }
    return names;
}

// Reduces the optional of frameOf to plain text, so an unknown id and 608 both come back empty;
// the difference is that only the unknown id shows a box. A caller that must tell them apart, or
// must stay silent, can use frameOf.
QString GetColumnName(qint32 ListID)
{
    const std::optional<QString> name = ListIds::frameOf(ListID);
    // Nothing remembers an id already reported, so asking for 7 twice shows the box twice, each
    // time with the id directly after the message.
    if (!name) {
        (void)ui::messageBoxPort()->showStyle(QStringLiteral("没有找到该栏目名！") + QString::number(ListID), 0,
                                              QStringLiteral("GetColumnName"));
        return {};
    }
    return *name;
}

} // namespace qv::client
