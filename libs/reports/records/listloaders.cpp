// The loaders of the list reports: expense summary, opportunity, contact and price lists (grouped), and
// the task and account lists (current-row).
#include "mdlrecordset.h"

#include "recordrows.h"

#include "displaypicture.h"
#include "reportstate.h"

namespace qv::reports::mdlRecordSet {

using namespace detail;

// Rows are chosen by loadGrouped from the count and offset: a rowCount of 20 with a startOffset of
// 40 lists rows 41 to 60. currencySign is an in-out argument that the caller should set
// beforehand, since it is left alone when no row is read.
void LoadExpenseSummaryRecords(Recordset& rs, qint32 rowCount, qint32 startOffset, QString& currencySign)
{
    // Built once from rs and captured by reference below, so the callback may only run while this
    // function is active.
    const PlainColumns columns(rs, {{1, u"F_EPNO"}, {2, u"F_EPTITLE"}});
    loadGrouped(rs, rowCount, startOffset, reportState().ReportRecords, [&currencySign, &columns](const Recordset& row, clsGetRecord& r) {
        columns.set(r, row);
        // The order here fixes the item numbers, because each amount takes two items from 3 on:
        // Meals 3 and 4, Lodgings 5 and 6, up to Total in 11 and 12. Inserting a name shifts all
        // the later ones.
        const QStringView amounts[] = {u"Meals", u"Lodgings", u"Travel", u"Other", u"Total"};
        int item = 3;
        for (QStringView amount : amounts) {
            setItem(r, item, amountText(row, amount));
            setItem(r, item + 1, signText(row, amount, u"TTCURR_SIGN"));
            item += 2;
        }
        // Each row overwrites the sign, so the last row read decides it, and a Null there empties
        // it. A recordset without the column leaves the caller's text.
        if (const std::optional<Variant> sign = cell(row, u"TTCURR_SIGN"))
            currencySign = valueText(*sign);
    });
}

void LoadOpportunityListRecords(Recordset& rs, qint32 rowCount, qint32 startOffset)
{
    // Items 3 and 6 are left out because the callback composes them from two columns each.
    const PlainColumns columns(rs, {{1, u"F_OPPNAME"}, {2, u"ACC_SNAME"}, {4, u"FORE_PROBABILITY"}, {5, u"F_OPPCLSDATE"},
                                    {7, u"F_OPPDESCRIPT"}});
    loadGrouped(rs, rowCount, startOffset, reportState().ReportRecords, [&columns](const Recordset& row, clsGetRecord& r) {
        columns.set(r, row);
        const std::optional<Variant> revenue = cell(row, u"FORE_REVENUE");
        // Only a missing revenue leaves item 3 blank; a revenue of 0 is still shown, unlike the
        // zero amounts of the expense summary.
        if (revenue && !revenue->isMissing())
            r.item3 = plainText(row, u"FORE_CURR_SIGN") + formatDisplayPicture(*revenue, QStringLiteral("#,#0.00"));
        // The order decides whether the stage shows at all: order 3 with the name Proposal gives
        // "3-Proposal", a Null name gives "3-", and a Null order drops the name too.
        const std::optional<Variant> order = cell(row, u"SSTAGE_ORDER");
        if (order && !order->isMissing())
            r.item6 = valueText(*order) + u'-' + plainText(row, u"SSTAGE_NAME");
    });
}

void LoadContactListRecords(Recordset& rs, qint32 rowCount, qint32 startOffset)
{
    const PlainColumns columns(rs, {{1, u"F_SURNAME"}, {2, u"F_GIVENNAME"}, {3, u"F_PREFIX"}, {4, u"F_OFFICETEL"},
                                    {5, u"F_OFFICEFAX"}, {6, u"F_JOBTITLE"}, {7, u"ACC_SNAME"}, {8, u"ACC_ADDR_DETAIL"},
                                    {9, u"ACC_ADDR_CITY"}, {10, u"ACC_ADDR_PROVINCE"}, {11, u"O_ADDR_POSTALCODE"}});
    loadGrouped(rs, rowCount, startOffset, reportState().ReportRecords,
                [&columns](const Recordset& row, clsGetRecord& r) { columns.set(r, row); });
}

void LoadPriceItemRecords(Recordset& rs, qint32 rowCount, qint32 startOffset)
{
    const PlainColumns columns(rs, {{1, u"PRD_NO"}, {2, u"PRD_NAME"}, {3, u"PRD_SPEC"}, {4, u"PRDLINE_DESCRIPT"},
                                    {5, u"PRDTMPLT_UNIT"}, {6, u"F_CATPRICE"}, {8, u"F_LOWPRICE"},
                                    {9, u"F_PRDID"}});
    loadGrouped(rs, rowCount, startOffset, reportState().ReportRecords, [&columns](const Recordset& row, clsGetRecord& r) {
        columns.set(r, row);
        // The test is for a missing price, not for zero, so a price of 0 keeps its sign in item 7.
        const std::optional<Variant> price = cell(row, u"F_CATPRICE");
        if (price && !price->isMissing())
            r.item7 = plainText(row, u"CURR_SIGN");
    });
}

void LoadTaskListRecords(Recordset& rs)
{
    const PlainColumns columns(rs, {{1, u"F_ACTTYPE"}, {2, u"CONTACT_SURNAME"}, {3, u"CONTACT_GIVENNAME"},
                                    {4, u"CONTACT_OTEL_FULLNUMBER"}, {5, u"F_ACTPETIME"}, {6, u"F_ACTCMPLTTIME"},
                                    {7, u"F_ACTNAME"}, {8, u"OPP_NAME"}, {9, u"ACC_SNAME"}, {10, u"ACT_STATUS"},
                                    {11, u"ACT_PRIORITY"}});
    loadCurrentRow(rs, reportState().ReportRecords,
                   [&columns](const Recordset& row, clsGetRecord& r) { columns.set(r, row); });
}

void LoadAccountListRecords(Recordset& rs)
{
    // Items 5 to 8 are skipped here, since the plain text would lack the separators added below.
    const PlainColumns columns(rs, {{1, u"F_ACCSNAME"}, {2, u"F_ACCTEL"}, {3, u"F_ACCFAX"}, {4, u"M_ADDR_DETAIL"},
                                    {9, u"F_ACCDESCRIPT"}, {10, u"F_ACCTYPE"}, {11, u"F_ACCSTATUS"}, {12, u"M_IND_NAME"},
                                    {13, u"SENIOR_SNAME"}});
    loadCurrentRow(rs, reportState().ReportRecords, [&columns](const Recordset& row, clsGetRecord& r) {
        columns.set(r, row);
        // Each part brings its own separator, so the window can join items 4 to 8 as they stand.
        const struct {
            int item;
            QStringView column;
            QStringView separator;
        } parts[] = {{5, u"M_ADDR_CITY", u" "}, {6, u"M_ADDR_PROVINCE", u" "}, {7, u"M_ADDR_POSTALCODE", u", "},
                     {8, u"M_ADDR_COUNTRY", u" "}};
        for (const auto& part : parts) {
            const std::optional<Variant> value = cell(row, part.column);
            // A missing part takes its separator with it: city Leeds, no province, postal code 123
            // and country UK add " Leeds", ", 123" and " UK" after the detail.
            if (value && !value->isMissing())
                setItem(r, part.item, part.separator.toString() + valueText(*value));
        }
    });
}

} // namespace qv::reports::mdlRecordSet
