// The loaders of the business reports: category scores, profits, expenses, surveys, inventories,
// contract payments, revenue analyses, assets, product counts and quotation lines. Totals are computed
// from the items' texts read back in the user's locale, so a total always adds up what the report shows.
// Five loaders stop at their first error and answer it; the others skip a failing step and go on.
#include "mdlrecordset.h"

#include "recordrows.h"

#include "reportstate.h"
#include "reporttexts.h"

#include <limits>

namespace qv::reports::mdlRecordSet {

using namespace detail;

namespace {

// Turns database rows into records of numbered item texts, collected in the one record list of the
// shared report state. The whole-recordset loaders empty that list, go to the first row, append a
// record per listed row and in most cases end by replacing the caller's recordset with an empty
// one. The paged and numbered loaders leave the walk to loadGrouped and loadCurrentRow and only
// supply the step for one row. Sums go to the caller's ReportTotals. As the list is shared, a
// record list must be used before the next whole-recordset load replaces it. A loader that stops
// with an error leaves the records appended so far in the list and the recordset where it was.
RecordList& records()
{
    return reportState().ReportRecords;
}

// The whole-recordset loaders' start: false (nothing read) for a recordset at its end or before its
// first row, an empty one included; otherwise the cursor goes to the first row.
bool startWhole(Recordset& rs)
{
    // The open test comes first, so a closed recordset is not asked for its position. The callers
    // have emptied the record list by then, so false leaves them with no records.
    if (!rs.isOpen() || rs.eof() || rs.bof())
        return false;
    (void)rs.moveFirst();
    return true;
}

// The record enters the shared list before it is filled, and the caller fills the same object
// through the returned pointer. A row that fails halfway therefore stays in the list with the
// items set until then.
std::shared_ptr<clsGetRecord> appendRecord()
{
    auto record = std::make_shared<clsGetRecord>();
    records().append(record);
    return record;
}

// "Surname Given", "" without a surname.
QString contactName(const Recordset& row)
{
    const std::optional<Variant> surname = cell(row, u"CONTACT_SURNAME");
    // Without a surname the given name is dropped too, even if the row has one.
    if (!surname || surname->isMissing())
        return {};
    return valueText(*surname) + u' ' + plainText(row, u"CONTACT_GIVENNAME");
}

void addIfNumber(double& sum, const QString& item)
{
    // A text that is empty or not a number leaves the sum as it is.
    if (const std::optional<double> value = itemNumber(item))
        sum += *value;
}

// The difference of three items, an empty (or unreadable) one counting as 0.
QString profitText(const QString& revenue, const QString& expense, const QString& cost)
{
    // Items of 1000, 300 and an empty cost give 700.
    return numberText(itemNumber(revenue).value_or(0) - itemNumber(expense).value_or(0) - itemNumber(cost).value_or(0));
}

// The column's value for the first-error loaders: its text, the column's absence as the error.
Result<Variant> required(const Recordset& row, QStringView column)
{
    return row.valueOrError(column);
}

// A column as text for the first-error loaders; Null gives "".
Result<QString> requiredText(const Recordset& row, QStringView column)
{
    Result<Variant> value = required(row, column);
    if (!value.ok())
        return value.error();
    return valueText(value.value());
}

// A column as text where Null is an error (invalid use of Null).
Result<QString> requiredValueText(const Recordset& row, QStringView column)
{
    Result<Variant> value = required(row, column);
    if (!value.ok())
        return value.error();
    // An absent column has already been answered with its own error above, so this one means that
    // the column is there but holds Null.
    if (value.value().isNull())
        return ErrorInfo::make(err::InvalidUse, QStringLiteral("%1 is Null.").arg(column.toString()));
    return valueText(value.value());
}

// The items of a list of plain columns for the first-error loaders.
Status setRequiredItems(clsGetRecord& r, const Recordset& row, std::initializer_list<PlainItem> items)
{
    // Stops at the first column that fails; the items before it are already set in the record.
    for (const PlainItem& item : items) {
        Result<QString> text = requiredText(row, item.column);
        if (!text.ok())
            return text.error();
        setItem(r, item.item, text.value());
    }
    return {};
}

void loadNumbered(Recordset& rs, std::initializer_list<PlainItem> items)
{
    // Counts the rows of this one load and is raised before use, so the first row gets 1. It fills
    // item1, which is why the callers' column lists start at item 2.
    qint32 line = 0;
    const PlainColumns columns(rs, items);
    loadCurrentRow(rs, records(), [&line, &columns](const Recordset& row, clsGetRecord& r) {
        r.item1 = QString::number(++line);
        columns.set(r, row);
    });
}

} // namespace

void LoadCategoryScoreRecords(Recordset& rs, qint32 rowLimit, qint32 startOffset, ReportTotals& totals)
{
    // Reset before the walk, so a load without any rows reports 0.
    totals.m_TotalValue = 0;
    const PlainColumns columns(rs, {{1, u"CAT_NAME"}, {2, u"CAT_COEFFICIENT"}, {3, u"F_CATVALUE"}, {4, u"F_CATVSCORE"},
                                    {5, u"REC_SCORE"}, {6, u"F_COMMENTS"}});
    loadGrouped(rs, rowLimit, startOffset, records(), [&totals, &columns](const Recordset& row, clsGetRecord& r) {
        columns.set(r, row);
        if (r.item5.isEmpty())
            return;
        // Whole scores, halves to the even one; an addition that would overflow is left out.
        const Result<qint32> score = Variant::fromString(r.item5).toLong();
        if (!score.ok())
            return;
        // Added in 64 bits so that the range can be checked first: 2147483600 plus 100 is above
        // the 32-bit limit of 2147483647, so that score is left out, and a later smaller one may
        // still be added.
        const qint64 sum = qint64(totals.m_TotalValue) + score.value();
        if (sum >= std::numeric_limits<qint32>::min() && sum <= std::numeric_limits<qint32>::max())
            totals.m_TotalValue = qint32(sum);
    });
}

void LoadAccountProfitRecords(Recordset& rs, ReportTotals& totals)
{
    records() = RecordList();
    if (!startWhole(rs))
        return;
    // The share of the total profit to list, in percent, travels in this field.
    const qint32 percent = reportState().ReportUserID;
    double total = 0;
    // First pass: the total profit, needed before any row can be listed. It ends at the first Null
    // revenue, while an absent revenue column or an unreadable number counts as 0.
    for (; !rs.eof(); (void)rs.moveNext()) {
        const std::optional<Variant> revenue = cell(rs, u"REVENUE");
        if (revenue && revenue->isNull())
            break;
        const double r = revenue ? revenue->toDouble().valueOr(0) : 0;
        const std::optional<Variant> expense = cell(rs, u"EXPENSE");
        const std::optional<Variant> cost = cell(rs, u"PRDCOST");
        total += r - (expense ? expense->toDouble().valueOr(0) : 0) - (cost ? cost->toDouble().valueOr(0) : 0);
    }
    double sums[4] = {0, 0, 0, 0};
    (void)rs.moveFirst();
    // With profits of 500, 300 and 200 and 60 percent, the cut is 600: the first row reaches 500,
    // the second 800, and the list ends after two rows.
    const double cut = total * percent / 100;
    const PlainColumns columns(rs, {{2, u"F_ACCSNAME"}, {3, u"F_ACCTYPE"}, {4, u"REVENUE"}, {5, u"EXPENSE"}, {6, u"PRDCOST"}});
    for (; !rs.eof(); (void)rs.moveNext()) {
        std::shared_ptr<clsGetRecord> r = appendRecord();
        columns.set(*r, rs);
        // Worked out from the item texts, so it has to follow the line that sets them.
        r->item7 = profitText(r->item4, r->item5, r->item6);
        addIfNumber(sums[0], r->item4);
        addIfNumber(sums[1], r->item5);
        addIfNumber(sums[2], r->item6);
        addIfNumber(sums[3], r->item7);
        // Tested after the record is added, so the row that reaches the cut is still listed and
        // summed. At 100 percent the test is off and all rows are listed.
        if (percent != 100 && sums[3] >= cut)
            break;
    }
    totals.Sum1 = sums[0];
    totals.Sum2 = sums[1];
    totals.Sum3 = sums[2];
    totals.Sum4 = sums[3];
    // Replaces the caller's recordset with an empty one, so it cannot be read again after the
    // load.
    rs = Recordset();
}

void LoadServiceExpenseRecords(Recordset& rs, ReportTotals& totals)
{
    records() = RecordList();
    if (!startWhole(rs))
        return;
    double expenses = 0;
    // Item 4 is missing here because the contact's name is put together from two columns below.
    const PlainColumns columns(rs, {{1, u"F_SRCLSDATE"}, {2, u"F_SRNO"}, {3, u"ACC_SNAME"}, {5, u"EXPENSE"}});
    for (; !rs.eof(); (void)rs.moveNext()) {
        std::shared_ptr<clsGetRecord> r = appendRecord();
        columns.set(*r, rs);
        r->item4 = contactName(rs);
        addIfNumber(expenses, r->item5);
    }
    // The profit loaders keep their expenses in Sum2 as well; the other sums are not touched here.
    totals.Sum2 = expenses;
    rs = Recordset();
}

void LoadSalesProfitRecords(Recordset& rs, ReportTotals& totals)
{
    records() = RecordList();
    if (!startWhole(rs))
        return;
    double sums[4] = {0, 0, 0, 0};
    // Item 7 is left out because it is the profit, computed from items 4 to 6 once they are set.
    const PlainColumns columns(rs, {{1, u"F_OPPCLSDATE"}, {2, u"F_OPPNAME"}, {3, u"ACC_SNAME"}, {4, u"REVENUE"},
                                    {5, u"EXP_COST"}, {6, u"P_COST"}, {8, u"PROBABILITY"}});
    // One pass is enough, since all rows are listed and no share of the total has to be known
    // beforehand.
    for (; !rs.eof(); (void)rs.moveNext()) {
        std::shared_ptr<clsGetRecord> r = appendRecord();
        columns.set(*r, rs);
        r->item7 = profitText(r->item4, r->item5, r->item6);
        addIfNumber(sums[0], r->item4);
        addIfNumber(sums[1], r->item5);
        addIfNumber(sums[2], r->item6);
        addIfNumber(sums[3], r->item7);
    }
    totals.Sum1 = sums[0];
    totals.Sum2 = sums[1];
    totals.Sum3 = sums[2];
    totals.Sum4 = sums[3];
    rs = Recordset();
}

void LoadServiceSurveyRecords(Recordset& rs, ReportTotals& totals)
{
    records() = RecordList();
    if (!startWhole(rs))
        return;
    qint32 counted = 0;
    double sum = 0;
    const auto scoreText = [](const Recordset& row, QStringView column) {
        const std::optional<Variant> value = cell(row, column);
        // A Null score or maximum is shown as 0, which then takes the row out of the average
        // below.
        return value && value->isNull() ? QStringLiteral("0") : plainText(row, column);
    };
    const PlainColumns columns(rs, {{1, u"F_SRNO"}, {2, u"ACC_SNAME"}});
    for (; !rs.eof(); (void)rs.moveNext()) {
        std::shared_ptr<clsGetRecord> r = appendRecord();
        columns.set(*r, rs);
        r->item3 = contactName(rs);
        r->item4 = scoreText(rs, u"SCORE_VALUE");
        r->item5 = scoreText(rs, u"SCORE_TOTAL");
        const std::optional<double> score = itemNumber(r->item4);
        const std::optional<double> outOf = itemNumber(r->item5);
        // The zero maximum is handled first, so the division below cannot meet it. A score of 45
        // out of 50 gives 0.9; if either text is no number, item 6 is not set.
        if (outOf && *outOf == 0)
            r->item6 = QStringLiteral("0");
        else if (score && outOf)
            r->item6 = numberText(*score / *outOf);
        // Rows with a zero on either side are listed but not averaged: 45/50, 0/50 and 40/50 give
        // (0.9 + 0.8) / 2 = 0.85.
        if (score && outOf && *score != 0 && *outOf != 0) {
            ++counted;
            addIfNumber(sum, r->item6);
        }
    }
    // Without a counted row there is nothing to divide by, and mTotalPercent keeps the value it
    // had. The result is a fraction such as 0.85, not 85.
    if (counted > 0)
        totals.mTotalPercent = sum / counted;
    rs = Recordset();
}

void LoadInventoryStatRecords(Recordset& rs)
{
    records() = RecordList();
    if (!startWhole(rs))
        return;
    // The ids of the row before. Repeated account names and product details are left blank, which
    // works only if the rows come ordered by account and then by product.
    QString lastAccount;
    QString lastProduct;
    const PlainColumns productColumns(rs, {{2, u"F_PRDNAME"}, {3, u"F_PRDNO"}, {4, u"F_PRDSPEC"}});
    const PlainColumns stockColumns(rs, {{5, u"INVSTATUS"}, {6, u"QTY"}});
    for (; !rs.eof(); (void)rs.moveNext()) {
        std::shared_ptr<clsGetRecord> r = appendRecord();
        const std::optional<Variant> account = cell(rs, u"F_ACCID");
        // A Null account reads "NULL", which never equals a kept id (kept ids are "" for Null).
        const QString accountKey = account && account->isNull() ? QStringLiteral("NULL") : plainText(rs, u"F_ACCID");
        const QString product = plainText(rs, u"F_PRDID");
        const bool newAccount = accountKey != lastAccount;
        if (newAccount) {
            const std::optional<Variant> name = cell(rs, u"ACC_SNAME");
            r->item1 = name && name->isNull() ? QStringLiteral("NULL") : plainText(rs, u"ACC_SNAME");
            // Keeps the plain text and not accountKey, so each row with a Null account counts as a
            // new account.
            lastAccount = plainText(rs, u"F_ACCID");
        }
        // A new account prints the product again even if it is the same one. For the rows A/P,
        // A/P, A/Q and B/Q the account appears in rows 1 and 4, the product in rows 1, 3 and 4.
        if (newAccount || product != lastProduct)
            productColumns.set(*r, rs);
        stockColumns.set(*r, rs);
        // Kept for the next row, so it must come after the comparison above.
        lastProduct = product;
    }
}

void LoadProductInventoryRecords(Recordset& rs, qint32 rowLimit, qint32 startOffset)
{
    // The heading comes from the group's first row, so it is read after positioning and before the passes.
    if (rs.isOpen()) {
        positionAtOffset(rs, startOffset);
        // With no row at the offset there is nothing to read, and GroupHeading keeps its earlier
        // text.
        if (!rs.eof()) {
            reportState().GroupHeading = plainText(rs, u"F_PRDNAME") + QStringLiteral("   ") + plainText(rs, u"F_PRDNO")
                + QStringLiteral("   ") + plainText(rs, u"F_PRDSPEC");
        }
    }
    const PlainColumns columns(rs, {{1, u"F_INVNAME"}, {2, u"ACC_SNAME"}, {3, u"F_ADDRDETAIL"}, {4, u"GOOD_QTY"},
                                    {5, u"BAD_QTY"}, {6, u"PRDTMPLT_UNIT"}, {7, u"TOTAL_QTY"}});
    // Gets the same offset as the positioning above, so heading and records start from the same
    // row.
    loadGrouped(rs, rowLimit, startOffset, records(),
                [&columns](const Recordset& row, clsGetRecord& r) { columns.set(r, row); });
}

Status LoadContractPayRecords(Recordset& rs, ReportTotals& totals)
{
    records() = RecordList();
    // Set before the empty test, so a report without contracts shows 0 and not an earlier total.
    totals.TotalShould = 0;
    if (!startWhole(rs))
        return {};
    for (; !rs.eof(); (void)rs.moveNext()) {
        // Read and checked before a record is appended, so a contract that is skipped or has an
        // unreadable amount leaves no blank record behind.
        Result<Variant> unpaid = required(rs, u"TOTAL_UNPAYVALUE");
        if (!unpaid.ok())
            return unpaid.error();
        // Every contract is listed, a settled one with its 0 still owed; an unpaid amount the
        // statistic could not work out is not a figure to print.
        if (unpaid.value().isMissing())
            continue;
        const Result<double> unpaidValue = unpaid.value().toDouble();
        if (!unpaidValue.ok())
            return unpaidValue.error();
        std::shared_ptr<clsGetRecord> r = appendRecord();
        if (Status s = setRequiredItems(*r, rs, {{1, u"ACC_SNAME"}}); !s.ok())
            return s;
        // The contract itself: its number and name, as far as the statistic names them.
        QStringList contract;
        // Blank parts are left out, so the two spaces appear only between two real texts: "C-17"
        // and "Pump supply" give "C-17  Pump supply", a missing name just "C-17". An absent column
        // is no error here, unlike the account name above.
        for (QStringView column : {QStringView(u"F_SCNO"), QStringView(u"F_SCNAME")})
            if (const QString text = plainText(rs, column).trimmed(); !text.isEmpty())
                contract << text;
        r->item5 = contract.join(QStringLiteral("  "));
        const struct {
            int item;
            QStringView column;
        } amounts[] = {{2, u"TOTAL_VALUE"}, {3, u"TOTAL_PAYVALUE"}, {4, u"TOTAL_UNPAYVALUE"}};
        for (const auto& amount : amounts) {
            // A Null in one of the three amounts ends the whole load with an error; it is not
            // shown as an empty item.
            Result<QString> text = requiredValueText(rs, amount.column);
            if (!text.ok())
                return text.error();
            setItem(*r, amount.item, text.value());
        }
        // Added last, so the total holds only contracts whose items were all set.
        totals.TotalShould += unpaidValue.value();
    }
    rs = Recordset();
    return {};
}

Status LoadContactRevenueRecords(Recordset& rs)
{
    records() = RecordList();
    if (!startWhole(rs))
        return {};
    for (; !rs.eof(); (void)rs.moveNext()) {
        std::shared_ptr<clsGetRecord> r = appendRecord();
        // The revenue goes to item 7, as in the other revenue loaders, and items 4 to 6 stay
        // unset. A contact with a Null revenue is still listed, with an empty text.
        if (Status s = setRequiredItems(*r, rs, {{1, u"F_SURNAME"}, {2, u"F_GIVENNAME"}, {3, u"ACC_SNAME"}, {7, u"REVENUE"}});
            !s.ok())
            return s;
    }
    rs = Recordset();
    return {};
}

Status LoadAccountRevenueRecords(Recordset& rs, ReportTotals& totals)
{
    records() = RecordList();
    if (!startWhole(rs))
        return {};
    // Set after the empty test, so a recordset without rows leaves the caller's TotalRev
    // unchanged.
    totals.TotalRev = 0;
    for (; !rs.eof(); (void)rs.moveNext()) {
        std::shared_ptr<clsGetRecord> r = appendRecord();
        if (Status s = setRequiredItems(*r, rs, {{1, u"F_ACCSNAME"}, {2, u"M_ADDR_DETAIL"}, {3, u"M_ADDR_CITY"},
                                                 {4, u"M_ADDR_PROVINCE"}, {5, u"M_ADDR_POSTALCODE"},
                                                 {6, u"M_ADDR_COUNTRY"}, {7, u"REVENUE"}});
            !s.ok())
            return s;
        // Setting the items has already shown that the column exists. A Null adds nothing, though
        // its row stays listed; a value that is no number ends the load.
        const Variant revenue = rs.value(u"REVENUE");
        if (!revenue.isNull()) {
            const Result<double> value = revenue.toDouble();
            if (!value.ok())
                return value.error();
            totals.TotalRev += value.value();
        }
    }
    rs = Recordset();
    return {};
}

void LoadAccountAssetRecords(Recordset& rs, qint32 rowLimit, qint32 startOffset)
{
    // These items are copied as plain texts; this loader keeps no totals.
    const PlainColumns columns(rs, {{1, u"F_ASSETNO"}, {2, u"F_ASSETNAME"}, {3, u"F_ASSETSN"}, {4, u"F_ASSETOWNERNO"},
                                    {5, u"F_ASSETMODEL"}, {6, u"F_ASSETQTY"}, {7, u"F_ASSETUNIT"}});
    loadGrouped(rs, rowLimit, startOffset, records(),
                [&columns](const Recordset& row, clsGetRecord& r) { columns.set(r, row); });
}

namespace {

// The revenue of the current row for the revenue analyses: none when Null, the error when missing or
// not a number.
Result<std::optional<double>> revenueOf(const Recordset& row)
{
    Result<Variant> revenue = required(row, u"REVENUE");
    if (!revenue.ok())
        return revenue.error();
    // An empty optional in a good result stands for Null, so callers can tell it from a failure.
    if (revenue.value().isNull())
        return std::optional<double>();
    const Result<double> value = revenue.value().toDouble();
    if (!value.ok())
        return value.error();
    return std::optional<double>(value.value());
}

// Both revenue rankings list the rows up to the first Null revenue; cut decides after each row whether
// to stop (an error stops as well).
template<class Cut>
Status listRevenues(Recordset& rs, std::initializer_list<PlainItem> items, const Cut& cut)
{
    double cumulative = 0;
    for (; !rs.eof(); (void)rs.moveNext()) {
        Result<std::optional<double>> revenue = revenueOf(rs);
        if (!revenue.ok())
            return revenue.error();
        // Checked before the record is appended, so the row with the Null revenue is not listed.
        if (!revenue.value())
            break;
        std::shared_ptr<clsGetRecord> r = appendRecord();
        if (Status s = setRequiredItems(*r, rs, items); !s.ok())
            return s;
        r->item7 = valueText(rs.value(u"REVENUE"));
        cumulative += *revenue.value();
        // The cut sees the sum with the current row included, so the row that reaches the limit is
        // still listed, and a first row with a revenue is listed whatever the limit.
        Result<bool> stop = cut(cumulative);
        if (!stop.ok())
            return stop.error();
        if (stop.value())
            break;
    }
    return {};
}

} // namespace

Status LoadRevenueByAccountRecords(Recordset& rs, ReportTotals& totals)
{
    records() = RecordList();
    if (!startWhole(rs))
        return {};
    totals.TotalRev = 0;
    // The first pass gives the total the percentage is taken from. It ends at the first Null
    // revenue, just as listRevenues does, so the total covers only rows that can be listed.
    for (; !rs.eof(); (void)rs.moveNext()) {
        Result<std::optional<double>> revenue = revenueOf(rs);
        if (!revenue.ok())
            return revenue.error();
        if (!revenue.value())
            break;
        totals.TotalRev += *revenue.value();
    }
    (void)rs.moveFirst();
    const QString groupTitle = reportState().ReportGroupTitle;
    const double total = totals.TotalRev;
    Status s = listRevenues(rs,
                            {{1, u"ACC_SNAME"}, {2, u"ADDR_DETAIL"}, {3, u"ADDR_CITY"}, {4, u"ADDR_PROVINCE"},
                             {5, u"ADDR_POSTALCODE"}, {6, u"ADDR_COUNTRY"}},
                            [&groupTitle, total](double cumulative) -> Result<bool> {
                                // The percentage travels as the report's group title.
                                const Result<qint16> percent = Variant::fromString(groupTitle).toInteger();
                                // The title is converted after each listed row, so one that is not
                                // a number gives its error once the first record is already in the
                                // list.
                                if (!percent.ok())
                                    return percent.error();
                                // With a total of 1000 and 80 percent the limit is 800: at 500 the
                                // list goes on, at exactly 800 it stops.
                                return !(percent.value() * total / 100 > cumulative);
                            });
    if (!s.ok())
        return s;
    rs = Recordset();
    return {};
}

Status LoadRevenueByTeamRecords(Recordset& rs, ReportTotals& totals)
{
    records() = RecordList();
    if (!startWhole(rs))
        return {};
    totals.TotalRev = 0;
    for (; !rs.eof(); (void)rs.moveNext()) {
        Result<std::optional<double>> revenue = revenueOf(rs);
        if (!revenue.ok())
            return revenue.error();
        // A Null revenue is passed over here and does not end the sum.
        if (revenue.value())
            totals.TotalRev += *revenue.value();
    }
    (void)rs.moveFirst();
    // This ranking has no percentage, so the cut never stops it; the list runs to the end or to
    // the first Null revenue.
    Status s = listRevenues(rs, {{1, u"PRIM_LOGINNAME"}, {2, u"PRIM_SURNAME"}, {3, u"PRIM_GIVENNAME"}, {4, u"F_TEAMNAME"}},
                            [](double) -> Result<bool> { return false; });
    if (!s.ok())
        return s;
    rs = Recordset();
    return {};
}

void LoadProductCountRecords(Recordset& rs)
{
    records() = RecordList();
    if (!startWhole(rs))
        return;
    for (; !rs.eof(); (void)rs.moveNext()) {
        std::shared_ptr<clsGetRecord> r = appendRecord();
        // The first column is taken by position, whatever its name, so there must be at least one
        // field. A Null there shows a fixed view text instead of an empty item.
        if (rs.fieldCount() > 0) {
            const Variant first = rs.value(0);
            r->item1 = first.isNull() ? viewText(2108) : valueText(first);
        }
        r->item2 = plainText(rs, u"PRDCOUNT");
    }
    rs = Recordset();
}

void LoadAgreementAssetRecords(Recordset& rs)
{
    // The columns start at item 2 because loadNumbered puts the line number into item 1.
    loadNumbered(rs, {{2, u"ASSET_NO"}, {3, u"ASSET_NAME"}, {4, u"F_ASSETCOUNT"}, {5, u"F_NETPRICE"}, {6, u"SMALL_TOTAL"}});
}

void LoadQuoteProductRecords(Recordset& rs)
{
    // Keeps the item layout of the agreement assets above: line number, number, name, count, net
    // price and line total.
    loadNumbered(rs, {{2, u"PRD_NO"}, {3, u"PRD_NAME"}, {4, u"F_PRDCOUNT"}, {5, u"F_NETPRICE"}, {6, u"SMALL_TOTAL"}});
}

} // namespace qv::reports::mdlRecordSet
