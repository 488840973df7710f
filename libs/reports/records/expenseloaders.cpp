// The loaders of the expense detail report: the per-day table and the three item lists. A hotel item
// stands for its hotel days, which are read with one query per item; their records take the item's
// place in the list, in the order the server gives the days.
#include "mdlrecordset.h"

#include "datacenterquerysource.h"
#include "recordrows.h"

#include "reportstate.h"
#include "reporttexts.h"
#include "sqlliteral.h"

#include <optional>
#include <span>

namespace qv::reports::mdlRecordSet {

using namespace detail;

namespace {

// An item of report type 9, or of none, is a hotel item; a missing column makes it an ordinary one.
bool isHotelItem(const Recordset& row)
{
    const std::optional<Variant> type = cell(row, u"EPIRPTTYPE_IDX");
    if (!type)
        return false;
    if (type->isNull() || type->isEmpty())
        return true;
    const Result<double> number = type->toDouble();
    return number.ok() && number.value() == 9;
}

// The hotel day's amount in the item's currency: times EPICURR_EXRT, 1 when the rate is Null.
QString convertedText(const Recordset& day, const Variant& amount)
{
    const Result<double> value = amount.toDouble();
    if (!value.ok())
        return {};
    double rate = 1;
    if (const std::optional<Variant> exrt = cell(day, u"EPICURR_EXRT"); exrt && !exrt->isMissing()) {
        const Result<double> r = exrt->toDouble();
        if (!r.ok())
            return {};
        rate = r.value();
    }
    return numberText(value.value() * rate);
}

struct HotelAmount {
    QStringView column;
    int text; // fixed text of a meal record (0: none)
};

constexpr HotelAmount kMealAmounts[] = {{u"F_BREAKFAST", 2001}, {u"F_LUNCH", 2002}, {u"F_DINNER", 2003}};
constexpr HotelAmount kMiscAmounts[] = {{u"F_BUSINESSPHN", 0}, {u"F_MISC", 0}};

void fillOrdinary(bool meals, const Recordset& item, clsGetRecord& r)
{
    if (meals) {
        setPlainItems(r, item, {{1, u"F_EPISDATE"}, {2, u"EPITYPE_NAME"}, {3, u"F_EPIESTABLISH"}, {4, u"F_EPIDESCRIPT"}});
        r.item5 = amountText(item, u"AMOUNT_X");
        r.item6 = signText(item, u"AMOUNT_X", u"EPCURR_SIGN");
    } else {
        setPlainItems(r, item, {{1, u"F_EPISDATE"}, {2, u"F_EPIDESCRIPT"}});
        r.item3 = amountText(item, u"AMOUNT_X");
        r.item4 = signText(item, u"AMOUNT_X", u"EPCURR_SIGN");
    }
}

void fillHotelDay(bool meals, const Recordset& item, const Recordset& day, const HotelAmount& amount,
                  const QString& converted, clsGetRecord& r)
{
    r.item1 = plainText(day, u"F_HEPIDATE");
    if (meals) {
        r.item2 = viewText(amount.text);
        r.item3 = plainText(item, u"F_EPIESTABLISH");
        r.item4 = plainText(item, u"F_EPIDESCRIPT");
        r.item5 = converted;
        r.item6 = plainText(day, u"EPICURR_SIGN");
    } else {
        r.item2 = plainText(day, u"F_HEPIMEMO");
        r.item3 = converted;
        r.item4 = plainText(day, u"EPICURR_SIGN");
    }
}

// The hotel days' records of one hotel item, appended to list; nothing when the query fails.
void appendHotelDays(bool meals, const Recordset& item, ReportQuerySource* source, RecordList& list)
{
    if (!source)
        return;
    // The key goes in as a quoted literal, so an apostrophe in it cannot end the text.
    const QString query = QStringLiteral("SELECT * FROM VW_HOTELEPI WHERE F_EPIID = ")
        + sqlliteral::quoteText(plainText(item, u"F_EPIID"));
    Recordset days;
    if (source->OpenRecordsetByString(days, query) < 0 || !days.isOpen())
        return;
    (void)days.moveFirst();
    while (!days.eof()) {
        const auto amounts = meals ? std::span<const HotelAmount>(kMealAmounts) : std::span<const HotelAmount>(kMiscAmounts);
        for (const HotelAmount& amount : amounts) {
            const std::optional<Variant> value = cell(days, amount.column);
            // A column the view lacks still gives its record, with the amount left empty.
            if (value && isZeroOrNull(*value))
                continue;
            auto record = std::make_shared<clsGetRecord>();
            fillHotelDay(meals, item, days, amount, value ? convertedText(days, *value) : QString(), *record);
            list.append(std::move(record));
        }
        if (!days.moveNext().ok())
            break;
    }
}

// The report's own DataCenter when the caller hands no source.
ReportQuerySource* defaultSource(std::optional<DataCenterQuerySource>& holder)
{
    if (proxy::DataCenter* dataCenter = reportState().ReportDataCenter) {
        holder.emplace(*dataCenter);
        return &*holder;
    }
    return nullptr;
}

void loadItems(Recordset& rs, ReportQuerySource* source, bool meals)
{
    ReportState& state = reportState();
    RecordList& list = meals ? state.MealAndEntertainmentRecords : state.MiscellaneousRecords;
    list = RecordList();
    std::optional<DataCenterQuerySource> holder;
    if (!source)
        source = defaultSource(holder);
    if (!rs.isOpen())
        return;
    if (rs.bof() && !rs.eof())
        (void)rs.moveNext();
    while (!rs.eof()) {
        if (isHotelItem(rs)) {
            appendHotelDays(meals, rs, source, list);
        } else {
            auto record = std::make_shared<clsGetRecord>();
            fillOrdinary(meals, rs, *record);
            list.append(std::move(record));
        }
        if (!rs.moveNext().ok())
            break;
    }
}

} // namespace

void LoadExpenseDailyRecords(Recordset& rs)
{
    const auto keep = [](const Recordset& row) {
        const std::optional<Variant> total = cell(row, u"DailyTotal");
        return total && !isZeroOrNull(*total);
    };
    loadCurrentRow(
        rs, reportState().ReportRecords,
        [](const Recordset& row, clsGetRecord& r) {
            setPlainItems(r, row, {{1, u"F_DATE"}, {2, u"F_EPICITY"}});
            const QStringView amounts[] = {u"Hotel",     u"Air_Rail", u"CarRental",     u"Taxi_Tolls_PubTrans",
                                           u"OtherAutoExpense", u"Breakfast", u"Lunch", u"Dinner",
                                           u"Entertainment", u"Misc", u"DailyTotal"};
            int item = 3;
            for (QStringView amount : amounts) {
                setItem(r, item, amountText(row, amount));
                setItem(r, item + 1, signText(row, amount, u"TTCURR_SIGN"));
                item += 2;
            }
        },
        keep);
}


void LoadExpenseOtherAutoRecords(Recordset& rs)
{
    loadCurrentRow(rs, reportState().OtherAutoExpenseRecords, [](const Recordset& row, clsGetRecord& r) {
        setPlainItems(r, row, {{1, u"F_EPISDATE"}, {2, u"EPITYPE_NAME"}, {5, u"F_EPIDESCRIPT"}});
        r.item3 = amountText(row, u"AMOUNT_X");
        r.item4 = signText(row, u"AMOUNT_X", u"EPCURR_SIGN");
    });
}

void LoadExpenseOtherItemRecords(Recordset& rs, ReportQuerySource* source)
{
    loadItems(rs, source, false);
}

void LoadExpenseItemRecords(Recordset& rs, ReportQuerySource* source)
{
    loadItems(rs, source, true);
}

} // namespace qv::reports::mdlRecordSet
