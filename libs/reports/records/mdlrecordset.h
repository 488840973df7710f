// mdlRecordSet: the record loaders that turn the rows of a report's recordset into report records
// (clsGetRecord, items 1 to 25 as text) for the report windows. Each call replaces its result list in
// the report state (ReportRecords, or the expense item list its comment names) and leaves the list for
// the window to read right after.
//
// A recordset variable is the caller's Recordset; "releasing" it leaves a closed Recordset there.
// Values become text in the user's locale (QLocale()): numbers with its decimal mark and no grouping,
// dates as yyyy-mm-dd with the time when it is not midnight; Null and a column the recordset lacks
// give the empty text. Only items whose rule names a picture are formatted (formatDisplayPicture).
//
// Three kinds of loader:
// - grouped (count, offset): the rows offset + 1 ... offset + count of the whole recordset, wherever
//   the cursor stood; fewer when the rows run out, none for a count of 0 or below. The recordset stays
//   positioned after the last row read. Counts and offsets are 32-bit.
// - rewinding: from the first row (a recordset at its end is not moved) to the end.
// - current-row: from the cursor to the end; the recordset is left at its end.
// Apart from the five loaders that answer a Status, a loader reports nothing: a step that fails (a
// missing column, a value that does not convert, a move that cannot be made) is skipped.
#pragma once

#include "reportquerysource.h"
#include "reporttotals.h"

#include "recordset.h"
#include "result.h"

#include <QString>

namespace qv::reports::mdlRecordSet {

// ---- list reports

// Grouped; expense reports with their five amounts, each amount blank when 0 or Null and its sign beside
// it only when it shows. currencySign takes each read row's TTCURR_SIGN (kept when none is read).
void LoadExpenseSummaryRecords(Recordset& rs, qint32 rowCount, qint32 startOffset, QString& currencySign);
// Grouped; opportunities, the forecast revenue as sign and "#,#0.00", the sales stage as "order-name".
void LoadOpportunityListRecords(Recordset& rs, qint32 rowCount, qint32 startOffset);
// Grouped; contacts, every item plain.
void LoadContactListRecords(Recordset& rs, qint32 rowCount, qint32 startOffset);
// Grouped; price items (number, name, model, line, unit, price, 8 the lowest price, 9 the
// product's key), the currency sign (7) only beside a price.
void LoadPriceItemRecords(Recordset& rs, qint32 rowCount, qint32 startOffset);
// Current-row; activities, every item plain.
void LoadTaskListRecords(Recordset& rs);
// Current-row; accounts, the address parts 5 to 8 carrying their own leading separators so that
// items 4 to 8 joined read "detail city province, postal country".
void LoadAccountListRecords(Recordset& rs);

// ---- expense detail report (current-row loaders)

// Into ReportRecords: the days whose DailyTotal is neither 0 nor Null (a missing column passes the day over).
void LoadExpenseDailyRecords(Recordset& rs);
// Into OtherAutoExpenseRecords: one record per item.
void LoadExpenseOtherAutoRecords(Recordset& rs);
// Into MiscellaneousRecords: ordinary items, and each hotel item (report type 9 or Null) as its hotel
// days' phone and misc amounts, read with one query per hotel item through source (the report's
// DataCenter when none is given). A failed query adds nothing for that item.
void LoadExpenseOtherItemRecords(Recordset& rs, ReportQuerySource* source = nullptr);
// Into MealAndEntertainmentRecords: ordinary items, and each hotel item as its hotel days' breakfast,
// lunch and dinner, the same way.
void LoadExpenseItemRecords(Recordset& rs, ReportQuerySource* source = nullptr);

// ---- calendar reports

// Lists every one-off activity once and every recurring one (F_ACTNEEDREPT = 1) once per occurrence on
// or after ReportBeginDate, before ReportEndDate and not after its F_ACTREPTEDATE, sorted by
// ReportSortOrder (insertion order when empty or unreadable). rs is replaced by that occurrence
// recordset (the detail's columns), left after its last row; count is its number of rows. Repeats
// (1 daily, 2 weekly, 3 monthly, 4 quarterly, 5 half-yearly, 6 yearly) count from the first occurrence,
// a month step past a month's end falling on its last day; another kind, or a Null start or last date,
// gives no occurrence.
void LoadCalendarRecords(Recordset& rs, qint32& count);

// ---- opportunity detail report (rewinding loaders that release rs)

void LoadOpportunityContactRecords(Recordset& rs);
void LoadOpportunityCompetitorRecords(Recordset& rs);
void LoadOpportunityActivityRecords(Recordset& rs);
// Only the notes that are shared or that ReportUserID created; a filter that cannot be set lists none.
void LoadOpportunityNoteRecords(Recordset& rs);
void LoadOpportunityProductRecords(Recordset& rs);

// The note filter for a user: "F_SHAREABLE = 1 OR F_CREATORID= <id>".
[[nodiscard]] QString opportunityNoteFilter(qint32 userId);

// ---- business reports. Whole-recordset loaders return at once on a recordset at its end or before
// its first row (totals untouched, rs kept); otherwise they read from the first row and release rs at
// their normal end, unless noted.

// Grouped; totals.m_TotalValue = the group's scores (each rounded half to even), reset every call.
void LoadCategoryScoreRecords(Recordset& rs, qint32 rowLimit, qint32 startOffset, ReportTotals& totals);
// Ranked by the percentage kept in ReportUserID: stops after the row at which the cumulative profit
// reaches that share of the total (no cut at 100). Sum1 ... Sum4: revenue, expense, cost, profit.
void LoadAccountProfitRecords(Recordset& rs, ReportTotals& totals);
// Sum2: the expenses.
void LoadServiceExpenseRecords(Recordset& rs, ReportTotals& totals);
// Sum1 ... Sum4: revenue, expense cost, product cost, profit.
void LoadSalesProfitRecords(Recordset& rs, ReportTotals& totals);
// mTotalPercent: the average ratio of the rows whose score and total are both not 0 (unwritten when none).
void LoadServiceSurveyRecords(Recordset& rs, ReportTotals& totals);
// A repeated account, and a repeated product of the same account, are left blank; rs is kept.
void LoadInventoryStatRecords(Recordset& rs);
// Grouped; GroupHeading = F_PRDNAME, F_PRDNO and F_PRDSPEC of the group's first product, three blanks apart.
void LoadProductInventoryRecords(Recordset& rs, qint32 rowLimit, qint32 startOffset);
// Only rows with an unpaid value (not 0, not Null); TotalShould = their sum, reset also on an empty
// recordset. A listed row with a Null total or paid value is an error.
[[nodiscard]] Status LoadContractPayRecords(Recordset& rs, ReportTotals& totals);
[[nodiscard]] Status LoadContactRevenueRecords(Recordset& rs);
// TotalRev: the sum of the listed revenues.
[[nodiscard]] Status LoadAccountRevenueRecords(Recordset& rs, ReportTotals& totals);
// Grouped; account assets.
void LoadAccountAssetRecords(Recordset& rs, qint32 rowLimit, qint32 startOffset);
// Ranked by the percentage kept in ReportGroupTitle (a whole number, else an error after the first
// row): the rows up to the first Null revenue, stopping after the row at which the cumulative revenue
// reaches that share of TotalRev.
[[nodiscard]] Status LoadRevenueByAccountRecords(Recordset& rs, ReportTotals& totals);
// TotalRev: every non-Null revenue; lists the rows up to the first Null revenue.
[[nodiscard]] Status LoadRevenueByTeamRecords(Recordset& rs, ReportTotals& totals);
// Item 1 is the first column, whatever its name ("Unknown" when Null); item 2 PRDCOUNT.
void LoadProductCountRecords(Recordset& rs);
// Numbered lists from the current row: item 1 is the line number from 1; rs is kept.
void LoadAgreementAssetRecords(Recordset& rs);
void LoadQuoteProductRecords(Recordset& rs);

} // namespace qv::reports::mdlRecordSet
