// The expense detail loaders: the daily table's skipped days, the item lists with their hotel days read
// through the query source, and the queries that reach the server.
#include "mdlrecordset.h"
#include "recordfixture.h"

#include "language.h"

#include <QHash>

namespace qv::reports::test {
namespace {

using namespace mdlRecordSet;

// Answers each hotel-day query from a table keyed by the item key, recording every query text.
class RecordingQuerySource final : public ReportQuerySource {
public:
    // Stands in for the server: the text is recorded first, so failed and unanswered queries are
    // listed too. A match hands over the prepared days and returns 0.
    qint32 OpenRecordsetByString(Recordset& vRecordset, const QString& vQueryString) override
    {
        queries.append(vQueryString);
        for (auto it = days.cbegin(); it != days.cend(); ++it) {
            // The keys include their quotes, so 'H1' can't match the end of a longer key such as
            // 'XH1'. The match relies on the key literal being the last thing in the query; text
            // added after it would make every lookup miss.
            if (vQueryString.endsWith(it.key())) {
                vRecordset = it.value();
                return 0;
            }
        }
        // An unknown key gets an open recordset with the hotel columns and no rows, and the comma
        // expression then returns 0. With failing set, the result is -1 and vRecordset stays as it
        // was passed in. Prepared days are looked up before this, so they are answered even by a
        // failing source.
        return failing ? -1 : (vRecordset = table(hotelColumns(), {}), 0);
    }
    static QStringList hotelColumns()
    {
        // The tests give hotel days by position in this order: date, memo, the three meals, phone,
        // misc, then the exchange rate and the currency sign.
        return {"F_HEPIDATE", "F_HEPIMEMO", "F_BREAKFAST", "F_LUNCH", "F_DINNER", "F_BUSINESSPHN", "F_MISC",
                "EPICURR_EXRT", "EPICURR_SIGN"};
    }
    QHash<QString, Recordset> days; // literal at the end of the query -> the days answered
    QStringList queries;
    bool failing = false;
};

// Shared by the three item lists. In the meal and misc lists a type of 9 makes the row a hotel
// item, even when EPITYPE_NAME is Null as for H2 below. F_EPIID is the key that goes into the
// hotel query.
const QStringList kItemColumns{"EPIRPTTYPE_IDX", "F_EPIID", "F_EPISDATE", "EPITYPE_NAME", "F_EPIESTABLISH",
                               "F_EPIDESCRIPT", "AMOUNT_X", "EPCURR_SIGN"};

class ExpenseLoaders : public LoaderTest {};

TEST_F(ExpenseLoaders, DailyTableSkipsDaysWithoutATotal)
{
    const QStringList columns{"F_DATE", "F_EPICITY", "Hotel", "Air_Rail", "Breakfast", "DailyTotal", "TTCURR_SIGN"};
    // The second day has a hotel amount of 40 but a total of 0 and is passed over: the total
    // decides, not the single amounts. The fourth has no city, hotel or sign and is kept because
    // its total is 9.
    Recordset rs = table(columns, {{Day(2024, 3, 1), S("Oslo"), L(100), L(0), D(12.5), D(112.5), S("$")},
                                   {Day(2024, 3, 2), S("Oslo"), L(40), N(), N(), L(0), S("$")},
                                   {Day(2024, 3, 3), S("Bergen"), L(50), N(), N(), N(), S("$")},
                                   {Day(2024, 3, 4), N(), N(), L(9), N(), L(9), N()}});
    LoadExpenseDailyRecords(rs);
    // Items 1 and 2 are the date and the city; from item 3 on, amounts and their signs alternate.
    // So mid(12, 2) reads items 13 and 14, the breakfast pair, and mid(22, 2) reads items 23 and
    // 24, the total.
    const QList<QStringList> items = reportItems(24);
    ASSERT_EQ(items.size(), 2) << "days with DailyTotal 0 or Null have no record";
    // The Air_Rail amount is 0, so its sign is left out along with the amount, although the row
    // has a sign.
    EXPECT_EQ(items.at(0).mid(0, 6), (QStringList{"2024-03-01", "Oslo", "100", "$", "", ""}));
    EXPECT_EQ(items.at(0).mid(12, 2), (QStringList{"12.5", "$"})) << "breakfast";
    EXPECT_EQ(items.at(0).mid(22, 2), (QStringList{"112.5", "$"})) << "daily total";
    EXPECT_EQ(items.at(1).mid(0, 6), (QStringList{"2024-03-04", "", "", "", "9", ""})) << "a Null sign stays empty";
    expectEmptyBeyond(reportState().ReportRecords, 24);

    Recordset noTotal = table({"F_DATE"}, {{Day(2024, 3, 1)}});
    LoadExpenseDailyRecords(noTotal);
    EXPECT_TRUE(reportState().ReportRecords.isEmpty()) << "a missing DailyTotal passes the day over";
}

TEST_F(ExpenseLoaders, OtherAutoListsEveryItem)
{
    // The second item has type 9, yet it is listed like any other: this loader takes no query
    // source and expands nothing. Its amount of 0 blanks the amount and the sign but keeps the
    // record, unlike a zero total in the daily table.
    Recordset rs = table(kItemColumns, {{L(7), S("a"), Day(2024, 3, 1), S("Fuel"), S("Shell"), S("trip"), D(30.25), S("$")},
                                        {L(9), S("b"), Day(2024, 3, 2), S("Parking"), N(), N(), L(0), S("$")}});
    reportState().OtherAutoExpenseRecords = {std::make_shared<clsGetRecord>()};
    LoadExpenseOtherAutoRecords(rs);
    // The establishment, "Shell", has no place in this list; the fifth item is the description.
    EXPECT_EQ(itemsOf(reportState().OtherAutoExpenseRecords, 6),
              (QList<QStringList>{{"2024-03-01", "Fuel", "30.25", "$", "trip", ""},
                                  {"2024-03-02", "Parking", "", "", "", ""}}));
    Recordset atEnd = table(kItemColumns, {});
    LoadExpenseOtherAutoRecords(atEnd);
    EXPECT_TRUE(reportState().OtherAutoExpenseRecords.isEmpty()) << "the previous call's records are gone";
}

TEST_F(ExpenseLoaders, MealListExpandsHotelItemsAtTheirPlace)
{
    RecordingQuerySource source;
    // Every meal amount is multiplied by the day's rate. With rate 2, night 2 gives 12.5 x 2 = 25,
    // 20 x 2 = 40 and 30 x 2 = 60. Meals that are 0 or Null give no record, so night 3 adds
    // nothing, and night 1's phone amount of 5 doesn't belong in this list.
    source.days.insert(QStringLiteral("'H1'"),
                       table(RecordingQuerySource::hotelColumns(),
                             {{Day(2024, 4, 9), S("night 1"), D(12.5), L(0), N(), L(5), N(), N(), S("€")},
                              {Day(2024, 4, 10), S("night 2"), D(12.5), L(20), L(30), N(), N(), L(2), S("€")},
                              {Day(2024, 4, 11), S("night 3"), L(0), N(), L(0), N(), N(), L(2), S("€")}}));
    // The key is written as it stands in the query text, with its apostrophe doubled, while the
    // item row below holds the plain O'Hare.
    source.days.insert(QStringLiteral("'O''Hare'"), table(RecordingQuerySource::hotelColumns(),
                                                          {{Day(2024, 5, 1), N(), L(8), N(), N(), N(), N(), N(), S("$")}}));
    // Hotel records go in where their item stands, so April dates appear between March ones and
    // the list isn't ordered by date. The item's own amount, 300 for H1, is replaced by its days'
    // amounts. The last item has no prepared days: it is queried but adds no record.
    Recordset rs = table(kItemColumns,
                         {{L(2), S("m1"), Day(2024, 3, 1), S("Lunch"), S("Cafe"), S("team"), D(18), S("$")},
                          {L(9), S("H1"), Day(2024, 3, 2), S("Hotel"), S("Grand"), S("stay"), L(300), S("€")},
                          {L(3), S("m2"), Day(2024, 3, 3), S("Dinner"), N(), N(), L(0), S("$")},
                          {N(), S("O'Hare"), Day(2024, 3, 4), S("Hotel"), S("Airport Inn"), N(), N(), N()},
                          {L(9), S("empty"), Day(2024, 3, 5), S("Hotel"), N(), N(), N(), N()}});
    LoadExpenseItemRecords(rs, &source);
    // A hotel record takes its date, amount and sign from the day but its establishment and
    // description from the item, so the day's memo, "night 1", appears nowhere.
    EXPECT_EQ(itemsOf(reportState().MealAndEntertainmentRecords, 7),
              (QList<QStringList>{
                  {"2024-03-01", "Lunch", "Cafe", "team", "18", "$", ""},
                  {"2024-04-09", "Breakfast at Hotel", "Grand", "stay", "12.5", "€", ""}, // Null rate counts as 1
                  {"2024-04-10", "Breakfast at Hotel", "Grand", "stay", "25", "€", ""},   // rate 2
                  {"2024-04-10", "Lunch at Hotel", "Grand", "stay", "40", "€", ""},
                  {"2024-04-10", "Dinner at Hotel", "Grand", "stay", "60", "€", ""},
                  {"2024-03-03", "Dinner", "", "", "", "", ""}, // an ordinary item with amount 0 keeps its record
                  {"2024-05-01", "Breakfast at Hotel", "Airport Inn", "", "8", "$", ""},
              }));
    EXPECT_EQ(source.queries, (QStringList{"SELECT * FROM VW_HOTELEPI WHERE F_EPIID = 'H1'",
                                           "SELECT * FROM VW_HOTELEPI WHERE F_EPIID = 'O''Hare'",
                                           "SELECT * FROM VW_HOTELEPI WHERE F_EPIID = 'empty'"}))
        << "one query per hotel item, the key's apostrophe doubled";
}

TEST_F(ExpenseLoaders, MiscListTakesPhoneAndMiscOfHotelDays)
{
    RecordingQuerySource source;
    // Phone and misc are converted like meals: 2.5 x 2 = 5 and 4 x 2 = 8, one record each, with
    // the day's memo as the text. The breakfast of 10 is passed over here, and the second day,
    // with phone 0 and misc Null, gives nothing.
    source.days.insert(QStringLiteral("'H1'"),
                       table(RecordingQuerySource::hotelColumns(),
                             {{Day(2024, 4, 9), S("calls"), L(10), N(), N(), D(2.5), L(4), L(2), S("€")},
                              {Day(2024, 4, 10), S("quiet"), L(10), N(), N(), L(0), N(), L(2), S("€")}}));
    // An ordinary item shows its description, "gift", where a hotel day shows its memo.
    Recordset rs = table(kItemColumns, {{L(5), S("x"), Day(2024, 3, 1), S("Misc"), S("Shop"), S("gift"), L(25), S("$")},
                                        {L(9), S("H1"), Day(2024, 3, 2), S("Hotel"), S("Grand"), S("stay"), L(300), S("€")}});
    LoadExpenseOtherItemRecords(rs, &source);
    EXPECT_EQ(itemsOf(reportState().MiscellaneousRecords, 5),
              (QList<QStringList>{{"2024-03-01", "gift", "25", "$", ""},
                                  {"2024-04-09", "calls", "5", "€", ""},
                                  {"2024-04-09", "calls", "8", "€", ""}}));

    // A failed query adds nothing for its item and loading goes on; without hotel items no query is sent.
    RecordingQuerySource failing;
    failing.failing = true;
    // The hotel item comes first, so the taxi record shows that the failed query did not stop the
    // loop.
    Recordset again = table(kItemColumns, {{L(9), S("H2"), N(), N(), N(), N(), N(), N()},
                                           {L(5), S("y"), Day(2024, 3, 3), N(), N(), S("taxi"), L(7), S("$")}});
    LoadExpenseOtherItemRecords(again, &failing);
    EXPECT_EQ(itemsOf(reportState().MiscellaneousRecords, 4), (QList<QStringList>{{"2024-03-03", "taxi", "7", "$"}}));
    RecordingQuerySource unused;
    Recordset ordinary = table(kItemColumns, {{L(5), S("z"), N(), N(), N(), N(), L(1), S("$")}});
    LoadExpenseOtherItemRecords(ordinary, &unused);
    EXPECT_TRUE(unused.queries.isEmpty());
    // A view without the misc column still gives that amount's record, with the amount empty.
    RecordingQuerySource narrow;
    // The rate column is absent as well, and the phone amount stays 3: a missing rate works as 1,
    // like a Null one. A missing misc column differs from a Null misc amount, which gives no
    // record.
    narrow.days.insert(QStringLiteral("'H3'"), table({"F_HEPIDATE", "F_HEPIMEMO", "F_BUSINESSPHN", "EPICURR_SIGN"},
                                                     {{Day(2024, 4, 9), S("calls"), L(3), S("$")}}));
    Recordset narrowItem = table(kItemColumns, {{L(9), S("H3"), N(), N(), N(), N(), N(), N()}});
    LoadExpenseOtherItemRecords(narrowItem, &narrow);
    EXPECT_EQ(itemsOf(reportState().MiscellaneousRecords, 4),
              (QList<QStringList>{{"2024-04-09", "calls", "3", "$"}, {"2024-04-09", "calls", "", "$"}}));
    // Without a source or a DataCenter the hotel item simply adds nothing.
    Recordset hotel = table(kItemColumns, {{L(9), S("H1"), N(), N(), N(), N(), N(), N()}});
    LoadExpenseOtherItemRecords(hotel);
    EXPECT_TRUE(reportState().MiscellaneousRecords.isEmpty());
}

TEST_F(ExpenseLoaders, MealTextsFollowTheLanguage)
{
    text::setLanguageOverride(text::Language::Chinese);
    RecordingQuerySource source;
    // Breakfast is Null, so the list starts with lunch; the Null rate and sign don't keep the two
    // meals out.
    source.days.insert(QStringLiteral("'H1'"), table(RecordingQuerySource::hotelColumns(),
                                                     {{Day(2024, 4, 9), N(), N(), L(1), L(2), N(), N(), N(), N()}}));
    Recordset rs = table(kItemColumns, {{L(9), S("H1"), N(), N(), N(), N(), N(), N()}});
    LoadExpenseItemRecords(rs, &source);
    // This has to come before the ASSERT, which leaves the test when it fails. LoaderTest restores
    // just the locale and the report state, so the override could otherwise reach later tests. The
    // records already hold their finished texts, so resetting the language doesn't change them.
    text::setLanguageOverride(std::nullopt);
    const auto& list = reportState().MealAndEntertainmentRecords;
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list.at(0)->item2, QString::fromUtf8("午餐-在宾馆"));
    EXPECT_EQ(list.at(1)->item2, QString::fromUtf8("晚餐-在宾馆"));
}

} // namespace
} // namespace qv::reports::test
