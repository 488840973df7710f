// The opportunity detail lists: every list read from its first row and released, the note filter of
// the report's user, and the note date's fixed form.
#include "mdlrecordset.h"
#include "recordfixture.h"

namespace qv::reports::test {
namespace {

using namespace mdlRecordSet;

// F_SHAREABLE and F_CREATORID are the two columns the note filter reads; the other four become the
// record's items in this order.
const QStringList kNoteColumns{"F_CREATTIME", "CREATOR_SURNAME", "CREATOR_GIVENNAME", "F_NOTE", "F_SHAREABLE", "F_CREATORID"};

class OpportunityLoaders : public LoaderTest {};

TEST_F(OpportunityLoaders, NoteFilterNamesTheUser)
{
    // The text is compared to the letter, uneven spacing included. The id is written as a plain
    // decimal number, so a negative one keeps its minus sign.
    EXPECT_EQ(opportunityNoteFilter(27), QStringLiteral("F_SHAREABLE = 1 OR F_CREATORID= 27"));
    EXPECT_EQ(opportunityNoteFilter(-5), QStringLiteral("F_SHAREABLE = 1 OR F_CREATORID= -5"));
}

TEST_F(OpportunityLoaders, NotesShowOnlySharedOnesAndTheUsersOwn)
{
    struct Case {
        const char* name;
        qint32 user;
        QStringList notes;
    };
    // For user 27 the shared note passes by the first half of the filter, and "mine" and "no date"
    // by the second. A Null share flag doesn't pass as shared, so "no date" is hidden from the
    // other two users. User 99 wrote none of the notes and sees just the shared one.
    const Case cases[] = {
        {"user 27", 27, {"shared", "mine", "no date"}},
        {"a negative id", -5, {"shared", "minus"}},
        {"all private notes of others", 99, {"shared"}},
    };
    for (const Case& c : cases) {
        // The loader takes the user from the report state, not from an argument, so this has to be
        // set before the call.
        reportState().ReportUserID = c.user;
        // Built anew for each case, since the loader closes the recordset it is given.
        Recordset rs = table(kNoteColumns, {{Day(2003, 3, 5, 14, 20), S("Li"), S("Wei"), S("shared"), L(1), L(3)},
                                            {Day(2003, 3, 6), S("Li"), S("Wei"), S("private"), L(0), L(3)},
                                            {Day(2003, 3, 7), N(), N(), S("mine"), L(0), L(27)},
                                            {N(), N(), N(), S("no date"), N(), L(27)},
                                            {Day(2003, 3, 8), N(), N(), S("minus"), L(0), L(-5)}});
        (void)rs.moveLast(); // the loader reads from the first row whatever the cursor
        LoadOpportunityNoteRecords(rs);
        QStringList notes;
        for (const auto& r : reportState().ReportRecords)
            notes.append(r->item4);
        EXPECT_EQ(notes, c.notes) << c.name;
        EXPECT_FALSE(rs.isOpen()) << "released";
    }
    reportState().ReportUserID = 27;
    // Both rows are shared, so the filter keeps them and the test is about the date text alone.
    // The time 14:20 is dropped, and a Null date gives an empty item.
    Recordset rs = table(kNoteColumns, {{Day(2003, 3, 5, 14, 20), S("Li"), S("Wei"), S("shared"), L(1), L(3)},
                                        {N(), S("Ng"), N(), S("no date"), L(1), L(27)}});
    for (const auto& locale : {QLocale(QLocale::German, QLocale::Germany), QLocale(QLocale::Chinese, QLocale::China)}) {
        QLocale::setDefault(locale);
        // The loader closes its argument, so it gets a copy and rs stays usable for the second
        // locale.
        Recordset copy = rs;
        LoadOpportunityNoteRecords(copy);
        EXPECT_EQ(reportItems(4), (QList<QStringList>{{"2003-03-05", "Li", "Wei", "shared"}, {"", "Ng", "", "no date"}}))
            << locale.name().toStdString();
    }
}

TEST_F(OpportunityLoaders, UnreadableFilterListsNoNote)
{
    reportState().ReportRecords = {std::make_shared<clsGetRecord>()};
    // Without F_SHAREABLE the filter can't be evaluated. The list must then be empty, since
    // falling back to all rows would show a private note of user 3. The recordset is released on
    // this path as well.
    Recordset noShareColumn = table({"F_NOTE", "F_CREATORID"}, {{S("secret"), L(3)}});
    LoadOpportunityNoteRecords(noShareColumn);
    EXPECT_TRUE(reportState().ReportRecords.isEmpty());
    EXPECT_FALSE(noShareColumn.isOpen());
}

TEST_F(OpportunityLoaders, ListsReadEveryRowFromTheFirstAndRelease)
{
    Recordset contacts = table({"F_SURNAME", "F_GIVENNAME", "F_JOBTITLE", "ACC_SNAME", "ACC_ADDR_PROVINCE", "F_OFFICETEL",
                                "F_OFFICEFAX", "CONTACT_ROLE"},
                               {{S("Ng"), S("Al"), S("CTO"), S("Acme"), S("ON"), S("1"), S("2"), S("Decider")},
                                {S("Ho"), N(), N(), N(), N(), N(), N(), N()}});
    (void)contacts.moveLast();
    // The cursor stands on the last row here, yet both contacts are expected, so the loader goes
    // back to the first row itself.
    LoadOpportunityContactRecords(contacts);
    EXPECT_EQ(reportItems(9), (QList<QStringList>{{"Ng", "Al", "CTO", "Acme", "ON", "1", "2", "Decider", ""},
                                                  {"Ho", "", "", "", "", "", "", "", ""}}));
    EXPECT_FALSE(contacts.isOpen());

    Recordset competitors = table({"F_ACCSNAME", "CPTTRANK_NAME", "F_DESCRIPT"}, {{S("Rival"), S("High"), N()}});
    LoadOpportunityCompetitorRecords(competitors);
    EXPECT_EQ(reportItems(4), (QList<QStringList>{{"Rival", "High", "", ""}}));

    Recordset activities = table({"F_ACTCMPLTTIME", "F_ACTTYPE", "CONTACT_SURNAME", "CONTACT_GIVENNAME", "F_ACTNAME", "ACT_STATUS"},
                                 {{Day(2024, 6, 1), S("Call"), S("Ng"), S("Al"), S("Intro"), S("Done")},
                                  {Day(2024, 6, 2, 15, 30), N(), N(), N(), N(), N()}});
    LoadOpportunityActivityRecords(activities);
    // Unlike the note date, this one keeps its time when it has one: midnight shows as the date
    // alone, 15:30 as date and time.
    EXPECT_EQ(reportItems(6), (QList<QStringList>{{"2024-06-01", "Call", "Ng", "Al", "Intro", "Done"},
                                                  {"2024-06-02 15:30:00", "", "", "", "", ""}}));

    // Set after the date checks above, so it affects just the product counts, which take the
    // locale's decimal mark.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // table() takes the column's kind from the first row, a Long of 2, yet the 1.5 in the second
    // row keeps its fraction.
    Recordset products = table({"F_PRDSPEC", "F_PRDNAME", "PRD_COUNT", "PRDLINE_DESCRIPT"},
                               {{S("M2"), S("Pump"), L(2), S("Pumps")}, {N(), S("Hose"), D(1.5), N()}});
    LoadOpportunityProductRecords(products);
    EXPECT_EQ(reportItems(4), (QList<QStringList>{{"M2", "Pump", "2", "Pumps"}, {"", "Hose", "1,5", ""}}));
    expectEmptyBeyond(reportState().ReportRecords, 4);

    // The list still holds the two products from the call above, so an empty result shows that it
    // is cleared even when there is nothing to read.
    Recordset none = table({"F_SURNAME"}, {});
    LoadOpportunityContactRecords(none);
    EXPECT_TRUE(reportState().ReportRecords.isEmpty());
    EXPECT_FALSE(none.isOpen());
}

} // namespace
} // namespace qv::reports::test
