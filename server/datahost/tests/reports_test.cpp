// Reports through a running data server on a temporary socket, fed into the report windows' record
// loaders: the group rows and the detail rows agree group by group whatever order the caller asks
// for, the frame's scope holds whatever condition the caller writes, and the calendar's repeating
// appointments come out as occurrences. Then every report and statistic the schema defines, run on
// the built schema with each frame of its scope, answers the columns its loader reads.
#include "datahostfixture.h"
#include "datahostserver.h"

#include "calleridentity.h"
#include "clsgetrecord.h"
#include "datacenter.h"
#include "mdlrecordset.h"
#include "readsnapshot.h"
#include "reportstate.h"
#include "rpcclient.h"
#include "tobservator.h"

#include "db/connection.h"
#include "proxy/datacenter.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDate>
#include <QLocale>
#include <QSet>

namespace {

using namespace qv;
using namespace qv::datahost::test;
namespace loaders = qv::reports::mdlRecordSet;

// Seeded owner and access rows carry this number, and the "My" frames scope by the logged-in user,
// so it has to be the id under which loggedIn() signs in. If the two differed, the runner would
// own none of the seeded records.
constexpr qint32 kRunner = 5; // the account that runs the tests, as addCurrentAccount lists it

// Names are upper-cased here and the expected ones at the comparison, so a column listed as
// "Meals" matches whatever case the select answers it in.
QStringList fieldNames(const Recordset& rs)
{
    QStringList names;
    for (int c = 0; c < rs.fieldCount(); ++c)
        names << rs.field(c).name.toUpper();
    return names;
}

// "value:count" of every group row, a Null value as "<null>".
QStringList groupsOf(const Recordset& groups)
{
    // Reads column 0 as the group value and column 1 as the count, so it fits only reports with
    // two group columns. The category reports checked further down carry three to six, with the
    // count last.
    QStringList out;
    for (int row = 0; row < groups.recordCount(); ++row) {
        const Variant value = groups.value(row, 0);
        // A Null gets its own marker because the group of records without a value would otherwise
        // look like one whose value is an empty text.
        out << (value.isNull() ? QStringLiteral("<null>") : value.displayText()) + u':'
                   + groups.value(row, 1).displayText();
    }
    return out;
}

// Each test gets its own object, and so its own database and running server. The default locale
// and the report state, however, belong to the whole process, so SetUp puts both into a known
// condition and TearDown puts them back; otherwise a result could depend on which test ran before.
class ReportsTest : public ::testing::Test {
protected:
    // The account and its rights are written before the server starts, so a login finds them in
    // place. A failed assertion here makes GoogleTest skip the test body but still run TearDown.
    void SetUp() override
    {
        ASSERT_TRUE(m_fixture.ok()) << m_fixture.error().description.toStdString();
        m_fixture.addCurrentAccount();
        // The runner browses every range: the accounts' addresses are no one's records, the all
        // frames are read.
        ASSERT_TRUE(m_fixture.execute(DataHostFixture::browseEveryRange(QString::number(kRunner))));
        // Asked again because the call to addCurrentAccount above is not asserted on its own; a
        // failure there has to show up through the fixture's state.
        ASSERT_TRUE(m_fixture.ok()) << m_fixture.error().description.toStdString();
        // The lambda below captures this by value, since the server may call it long after SetUp's
        // local variables are gone.
        auto observator = m_fixture.makeObservator();
        m_server = std::make_unique<datahost::DataHostServer>([observator] { return observator; },
                                                              datahost::DataHostLimits{});
        const Status started = m_fixture.startServer(*m_server);
        ASSERT_TRUE(started.ok()) << started.error().description.toStdString();
        // The current default is kept for TearDown before it is replaced. US English is set
        // because the loaders answer formatted text: the expected "$1,000.00" depends on its
        // thousands and decimal separators.
        m_locale = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // The loaders read their settings from this shared object and leave their records in it,
        // so a range, user or sort order set by an earlier test must not carry over.
        reports::reportState() = reports::ReportState();
    }
    void TearDown() override
    {
        // The pointer is still null when SetUp stopped at an assertion before creating the server.
        if (m_server)
            m_server->close();
        // Harmless after an early stop in SetUp too: a default-constructed QLocale already stands
        // for the default locale of that moment.
        QLocale::setDefault(m_locale);
        reports::reportState() = reports::ReportState();
    }

    // Connects a client to the server's local socket and logs in through the proxy, so calls on
    // the result travel the same way as a real client's. GoogleTest's ASSERT macros work only in
    // functions returning void, so failures are recorded with EXPECT, and a null result tells the
    // caller to stop; hence the ASSERT_TRUE(s) after each call.
    std::unique_ptr<proxy::DataCenter> loggedIn()
    {
        auto client = std::make_shared<rpc::RpcClient>();
        const Status connected = client->connectLocal(m_server->socketPath());
        EXPECT_TRUE(connected.ok()) << connected.error().description.toStdString();
        auto made = proxy::DataCenter::create(client);
        EXPECT_TRUE(made.ok()) << made.error().description.toStdString();
        // Without this return the value() below would be taken from a failed result.
        if (!made.ok())
            return nullptr;
        auto s = std::move(made).value();
        EXPECT_EQ(s->Login(), 0) << s->ErrInfo().Description().toStdString();
        return s;
    }

    // Runs the statements in order and stops at the first that fails, naming it. The assertion
    // leaves only this helper: the calling test is marked as failed but goes on with whatever was
    // seeded so far.
    void exec(const QStringList& statements)
    {
        db::Database* c = m_fixture.connection();
        ASSERT_TRUE(c);
        for (const QString& sql : statements) {
            auto done = c->execute(sql);
            ASSERT_TRUE(done.ok()) << sql.toStdString() << ": " << done.error().description.toStdString();
        }
    }

    // An opportunity owned by uid (its owner row in the access list), at an address or none.
    static QString opportunity(const char* id, const char* name, qint32 owner, const char* address,
                               const char* account = "ACC1")
    {
        // Gives two statements in one text, which seedOpportunities cuts apart at the semicolon,
        // so a name or id must contain neither a semicolon nor a single quote. The four-text arg()
        // fills %1 to %4 in one pass, and the following arg(owner) takes the lowest marker left,
        // %5. The address brings its own quotes because a missing one has to become the bare word
        // NULL, not the text 'NULL'.
        return QStringLiteral("INSERT INTO TBLOPPORTUNITY (F_OPPID, F_OPPNAME, F_ACCID, F_OPPADDRID) VALUES ('%1', '%2', '%3', %4);"
                              "INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('%1', %5, 1)")
            .arg(QLatin1String(id), QLatin1String(name), QLatin1String(account),
                 address ? QStringLiteral("'%1'").arg(QLatin1String(address)) : QStringLiteral("NULL"))
            .arg(owner);
    }

    // The shared data for the opportunity tests. Several expected numbers are counted from it
    // (nine opportunities, eight visible to the runner, seven once "Excluded" is filtered out), so
    // a row added here changes results in more than one test.
    void seedOpportunities()
    {
        // The accounts, addresses and stage come first because the opportunities refer to them by
        // id. Bob's own address is in Berlin as well, so his unshared opportunity would raise the
        // Berlin count if the scope let it through.
        QStringList sql{
            QStringLiteral("INSERT INTO TBLACCOUNT (F_ACCID, F_ACCSNAME) VALUES ('ACC1', 'Acme'), ('ACC2', 'Bobco')"),
            QStringLiteral("INSERT INTO TBLADDRESS (F_ADDRID, F_ACCID, F_ADDRCITY, F_ADDRPROVINCE) VALUES "
                           "('BER', 'ACC1', 'Berlin', 'Brandenburg'), ('PAR', 'ACC1', 'Paris', 'Ile-de-France'), "
                           "('BOB', 'ACC2', 'Berlin', 'Brandenburg')"),
            QStringLiteral("INSERT INTO TBLSALEMETHOD (F_SMETHODIDX, F_SMETHODNAME, F_ISPRIMARY) VALUES (1, 'Standard', 1)"),
            QStringLiteral("INSERT INTO TBLSALESTAGE (F_SSTAGEIDX, F_SMETHODIDX, F_SSTAGEORDER, F_SSTAGENAME) "
                           "VALUES (1, 1, 2, 'Proposal')"),
        };
        // By city the runner's own seven are two without an address (O1, O6), three in Berlin (O2,
        // O3, O7) and two in Paris (O4, O5). Bob owns B1 in Berlin and B2 in Paris.
        const QString statements = opportunity("O1", "Alpha", kRunner, nullptr) + u';'
                                   + opportunity("O2", "Bravo", kRunner, "BER") + u';'
                                   + opportunity("O3", "Charlie", kRunner, "BER") + u';'
                                   + opportunity("O4", "Delta", kRunner, "PAR") + u';'
                                   + opportunity("O5", "Echo", kRunner, "PAR") + u';'
                                   + opportunity("O6", "Zulu", kRunner, nullptr) + u';'
                                   + opportunity("O7", "Excluded", kRunner, "BER") + u';'
                                   + opportunity("B1", "Bob alone", kBob, "BOB", "ACC2") + u';'
                                   + opportunity("B2", "Bob shared", kBob, "PAR");
        // The semicolons stand between the pieces and not after the last one, so the split gives
        // exactly eighteen statements and no empty one at the end.
        sql << statements.split(u';');
        // The added access row, with F_ISPRIMARY 0, lets the runner see B2 while Bob stays its
        // owner. Only O2 gets a stage and a forecast in dollars, which makes it the one record
        // with revenue and stage text in the list report. B1's forecast names neither currency nor
        // exchange rate, so its 700 has to count at a rate of 1.
        sql << QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('B2', %1, 0)").arg(kRunner)
            << QStringLiteral("UPDATE TBLOPPORTUNITY SET F_SSTAGEIDX = 1, F_OPPDESCRIPT = 'big one' WHERE F_OPPID = 'O2'")
            << QStringLiteral("INSERT INTO TBLOPPFORECAST (F_OPPID, F_UID, F_OFCREVENUE, F_OFCPRBBLT, F_OFCCURRIDX) "
                              "SELECT 'O2', %1, 1000, 50, F_CURRIDX FROM TURCURRENCY WHERE F_CURRCODE = 'USD'")
                   .arg(kRunner)
            << QStringLiteral("INSERT INTO TBLOPPFORECAST (F_OPPID, F_UID, F_OFCREVENUE, F_OFCPRBBLT) VALUES ('B1', %1, 700, 100)")
                   .arg(kBob);
        exec(sql);
    }

    DataHostFixture m_fixture;
    std::unique_ptr<datahost::DataHostServer> m_server;
    QLocale m_locale;
};

// The opportunity list by city over the user's own scope, with a condition and a descending sort:
// the groups in print order (no city first), each group's count matching the rows the loader picks
// for it, the names descending inside each group, another user's unshared opportunity absent.
TEST_F(ReportsTest, OpportunityByCityGroupsMatchTheirRowsInAnySortOrder)
{
    seedOpportunities();
    auto s = loggedIn();
    ASSERT_TRUE(s);
    Recordset groups;
    Recordset detail;
    // The sort asks for descending names, which must not disturb the grouping: the cities still
    // come in ascending order and the names run backwards only inside a city.
    ASSERT_EQ(s->GetReport(groups, detail, QStringLiteral("OpportunityByCity"), QStringLiteral("OpportunityMyOpportunity"),
                           QStringLiteral("F_OPPNAME <> 'Excluded'"), QStringLiteral("F_OPPNAME DESC")),
              0)
        << s->ErrInfo().Description().toStdString();
    // Seven of the nine seeded rows remain. The condition drops "Excluded" from Berlin, leaving
    // two there; the scope drops "Bob alone"; the shared B2 joins O4 and O5 to make three in
    // Paris.
    EXPECT_EQ(groupsOf(groups), (QStringList{"<null>:2", "Berlin:2", "Paris:3"}));

    // What the window prints: per group, the loader's records (name, account, revenue, stage).
    struct Group {
        // Serves only to label a failed comparison; the group values themselves are checked above.
        QString value;
        QList<QStringList> records;
    };
    // Bravo's stage text joins the stage's order and its name, 2 and "Proposal". Its revenue is
    // the forecast's 1000 with the currency sign, although the forecast stands at 50 percent: the
    // list shows expected revenue, unlike the revenue analyses.
    const QList<Group> expected{
        {QStringLiteral("<null>"), {{"Zulu", "Acme", "", ""}, {"Alpha", "Acme", "", ""}}},
        {QStringLiteral("Berlin"), {{"Charlie", "Acme", "", ""}, {"Bravo", "Acme", "$1,000.00", "2-Proposal"}}},
        {QStringLiteral("Paris"), {{"Echo", "Acme", "", ""}, {"Delta", "Acme", "", ""}, {"Bob shared", "Acme", "", ""}}},
    };
    // The detail rows carry no group number, so a group is found by position alone: its rows start
    // where the counts before it add up to. Here the groups begin at 0, 2 and 4, and the end is 7.
    qint32 offset = 0;
    // Checked before the loop because expected.at(g) requires an index inside the list.
    ASSERT_EQ(groups.recordCount(), expected.size());
    for (int g = 0; g < groups.recordCount(); ++g) {
        const qint32 count = groups.value(g, 1).toLong().value();
        loaders::LoadOpportunityListRecords(detail, count, offset);
        QList<QStringList> records;
        // The comparison takes the whole record list as this group's rows, so it holds only if the
        // loader replaces the records of the previous call instead of adding to them.
        for (const auto& r : reports::reportState().ReportRecords)
            records << QStringList{r->item1, r->item2, r->item3, r->item6};
        EXPECT_EQ(records, expected.at(g).records) << expected.at(g).value.toStdString();
        offset += count;
    }
    EXPECT_EQ(offset, detail.recordCount()) << "every detail row belongs to a group";
    // The field is looked up by name in each row because the column order of the select is not
    // something the test relies on.
    for (int row = 0; row < detail.recordCount(); ++row)
        EXPECT_NE(detail.value(row, detail.fieldIndex(u"F_OPPNAME")).displayText(), QStringLiteral("Bob alone"));

    // The list layout: one group of every row.
    ASSERT_EQ(s->GetReport(groups, detail, QStringLiteral("OpportunityList"), QStringLiteral("OpportunityMyOpportunity"),
                           QStringLiteral("F_OPPNAME <> 'Excluded'"), QStringLiteral("F_OPPNAME")),
              0)
        << s->ErrInfo().Description().toStdString();
    // A report without a grouping still answers one group row, with a Null value and the full
    // count, so the same loop over groups can print it.
    EXPECT_EQ(groupsOf(groups), (QStringList{"<null>:7"}));
    EXPECT_EQ(detail.recordCount(), 7);
    EXPECT_EQ(detail.value(0, detail.fieldIndex(u"F_OPPNAME")).displayText(), QStringLiteral("Alpha"));

    // The opportunity detail report's call: its condition names one opportunity, no order; the
    // opportunity is the detail's current row.
    ASSERT_EQ(s->GetReport(groups, detail, QStringLiteral("OpportunityByCity"), QStringLiteral("OpportunityMyOpportunity"),
                           QStringLiteral("F_OPPID='O2'")),
              0)
        << s->ErrInfo().Description().toStdString();
    ASSERT_EQ(detail.recordCount(), 1);
    // Reading a value by name alone, as below, uses the current row, so the recordset must already
    // stand on its first record when it arrives.
    ASSERT_FALSE(detail.eof());
    EXPECT_EQ(detail.value(u"F_OPPNAME").displayText(), QStringLiteral("Bravo"));
    EXPECT_EQ(detail.value(u"F_OPPDESCRIPT").displayText(), QStringLiteral("big one"));
    EXPECT_EQ(detail.value(u"ADDR_CITY").displayText(), QStringLiteral("Berlin"));
    EXPECT_EQ(detail.value(u"SSTAGE_NAME").displayText(), QStringLiteral("Proposal"));
    EXPECT_EQ(detail.value(u"FORE_CURR_SIGN").displayText(), QStringLiteral("$"));
    EXPECT_EQ(groupsOf(groups), (QStringList{"Berlin:1"}));
}

// A condition that the guard refuses, an unknown report or frame each answer -1 with the reason;
// a condition written as "x OR y" stays inside the frame's scope, for reports and statistics alike.
TEST_F(ReportsTest, RefusalsAndTheFrameScope)
{
    seedOpportunities();
    auto s = loggedIn();
    ASSERT_TRUE(s);
    Recordset groups;
    Recordset detail;
    // The name is only the label in the failure messages. The cases without a condition are
    // refused because of their report or frame name.
    struct Refusal {
        const char* name;
        QString report, frame, condition;
    };
    // The unbalanced case has as many closing as opening brackets, so counting them would not find
    // it: the depth goes from 0 to -1 at the first bracket, which would end the brackets around
    // the condition early. The comment case is the same text with "--" added. The last case is
    // well-formed and is refused for the column it reads.
    const Refusal refusals[] = {
        {"unknown report", QStringLiteral("NoSuchReport"), QStringLiteral("OpportunityMyOpportunity"), {}},
        {"unknown frame", QStringLiteral("OpportunityByCity"), QStringLiteral("NoSuchFrame"), {}},
        {"a second statement", QStringLiteral("OpportunityByCity"), QStringLiteral("OpportunityMyOpportunity"),
         QStringLiteral("1 = 1; DELETE FROM TBLOPPORTUNITY")},
        {"a comment", QStringLiteral("OpportunityByCity"), QStringLiteral("OpportunityMyOpportunity"),
         QStringLiteral("1 = 1 ) OR ( 1 = 1 --")},
        {"an unbalanced bracket", QStringLiteral("OpportunityByCity"), QStringLiteral("OpportunityMyOpportunity"),
         QStringLiteral("1 = 1 ) OR ( 1 = 1")},
        {"the password column", QStringLiteral("OpportunityByCity"), QStringLiteral("OpportunityMyOpportunity"),
         QStringLiteral("EXISTS ( SELECT 1 FROM TBLUSER WHERE F_ULOGINPSWD LIKE 'a%' )")},
    };
    for (const Refusal& r : refusals) {
        // The same two recordsets go into each call; what they hold after a refusal is not
        // examined, only the return value and the error.
        EXPECT_EQ(s->GetReport(groups, detail, r.report, r.frame, r.condition), -1) << r.name;
        EXPECT_NE(s->ErrInfo().Number(), 0) << r.name;
        EXPECT_FALSE(s->ErrInfo().Description().isEmpty()) << r.name;
    }
    // All nine seeded opportunities are still there, so the DELETE behind the semicolon was
    // refused before it could run, not merely reported as an error.
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLOPPORTUNITY")), QStringLiteral("9"));
    Recordset stat;
    EXPECT_EQ(s->GetStatistic(stat, QStringLiteral("NoSuchStatistic"), QStringLiteral("OpportunityMyOpportunity")), -1);
    EXPECT_FALSE(s->ErrInfo().Description().isEmpty());

    // AND binds tighter than OR in SQL, so joining this text to the scope without brackets would
    // give "(scope AND name) OR 1 = 1" and list every opportunity. With brackets the condition is
    // simply true, and the scope's eight rows remain, "Excluded" among them.
    ASSERT_EQ(s->GetReport(groups, detail, QStringLiteral("OpportunityList"), QStringLiteral("OpportunityMyOpportunity"),
                           QStringLiteral("F_OPPNAME = 'Bob alone' OR 1 = 1")),
              0)
        << s->ErrInfo().Description().toStdString();
    EXPECT_EQ(detail.recordCount(), 8) << "the user's seven and the one shared with him";
    EXPECT_EQ(groupsOf(groups), (QStringList{"<null>:8"}));

    // The same shape of condition for a statistic: no row for Bobco may appear, since the only
    // opportunity of that account is Bob's unshared one.
    ASSERT_EQ(s->GetStatistic(stat, QStringLiteral("RevenueAnalize"), QStringLiteral("OpportunityMyOpportunity"),
                              QStringLiteral("ACC_SNAME = 'Bobco' OR 1 = 1")),
              0)
        << s->ErrInfo().Description().toStdString();
    for (int row = 0; row < stat.recordCount(); ++row)
        EXPECT_NE(stat.value(row, stat.fieldIndex(u"ACC_SNAME")).displayText(), QStringLiteral("Bobco"));
    // The team scope of the other team does see Bob's own opportunity and its revenue.
    ASSERT_EQ(s->GetStatistic(stat, QStringLiteral("RevenueAnalize"), QStringLiteral("OpportunityAllOpportunity"),
                              QStringLiteral("ACC_SNAME = 'Bobco'")),
              0)
        << s->ErrInfo().Description().toStdString();
    // This frame is open to the runner because SetUp granted browsing of every range. It proves
    // that the missing Bobco rows above came from the scope and not from missing data.
    ASSERT_EQ(stat.recordCount(), 1);
    EXPECT_EQ(stat.value(u"REVENUE").displayText(), QStringLiteral("700"));
}

// The revenue analyses sum what was won, as the account and contact revenue reports do: an
// opportunity at 50 percent keeps its account's row at 0, one won at 100 percent counts with its
// exchange rate, and each total is the one SQL gives over the won forecasts.
TEST_F(ReportsTest, RevenueAnalysesCountWonForecastsOnly)
{
    seedOpportunities();
    // O3 is won and must count as 400 x 1.5 = 600. O4 at 90 percent lies just below the limit, so
    // a rule of "likely enough" instead of exactly 100 would add 900 and be noticed.
    exec({QStringLiteral("INSERT INTO TBLOPPFORECAST (F_OPPID, F_UID, F_OFCREVENUE, F_OFCPRBBLT, F_OFCEXRATE) "
                         "VALUES ('O3', %1, 400, 100, 1.5), ('O4', %1, 900, 90, 1)")
              .arg(kRunner)});
    auto s = loggedIn();
    ASSERT_TRUE(s);
    // An independent calculation to compare with. The join to the primary access row takes a
    // forecast only when it was made by the opportunity's owner, and a missing exchange rate
    // counts as 1, which B1's forecast needs. The outer COALESCE turns the Null that SUM gives
    // over no rows into 0.
    const QString won = QStringLiteral("SELECT COALESCE(SUM(F.F_OFCREVENUE * COALESCE(F.F_OFCEXRATE, 1)), 0) "
                                       "FROM TBLOPPFORECAST F JOIN TBLACL L ON L.F_RECID = F.F_OPPID AND "
                                       "L.F_UID = F.F_UID AND L.F_ISPRIMARY = 1 JOIN TBLOPPORTUNITY O ON "
                                       "O.F_OPPID = F.F_OPPID WHERE F.F_OFCPRBBLT = 100 AND O.F_ACCID = '%1'");
    Recordset stat;
    ASSERT_EQ(s->GetStatistic(stat, QStringLiteral("RevenueAnalize"), QStringLiteral("OpportunityAllOpportunity")), 0)
        << s->ErrInfo().Description().toStdString();
    // Amounts are added up by account name, so the test does not depend on how many rows the
    // statistic answers for one account. A revenue that is not a number enters as -1 and spoils
    // the sum, where 0 would hide it.
    QMap<QString, double> byAccount;
    for (int row = 0; row < stat.recordCount(); ++row)
        byAccount[stat.value(row, stat.fieldIndex(u"ACC_SNAME")).displayText()] +=
            stat.value(row, stat.fieldIndex(u"REVENUE")).toDouble().valueOr(-1);
    // Acme holds O2 at 50 percent (1000), O3 won (600) and O4 at 90 percent (900); only the 600
    // may remain. The fixed number guards against the statistic and the SQL above being wrong in
    // the same way.
    EXPECT_DOUBLE_EQ(byAccount.value(QStringLiteral("Acme")), 600.0);
    EXPECT_DOUBLE_EQ(byAccount.value(QStringLiteral("Acme")), m_fixture.scalar(won.arg(QStringLiteral("ACC1"))).toDouble());
    EXPECT_DOUBLE_EQ(byAccount.value(QStringLiteral("Bobco")), m_fixture.scalar(won.arg(QStringLiteral("ACC2"))).toDouble());

    ASSERT_EQ(s->GetStatistic(stat, QStringLiteral("TeamRevenueAnalize"), QStringLiteral("OpportunityAllOpportunity")), 0)
        << s->ErrInfo().Description().toStdString();
    // The team statistic is summed over its rows, because only the total is of interest here: 600
    // for Acme and 700 for Bobco make 1300, however it is divided among people and teams.
    double total = 0;
    for (int row = 0; row < stat.recordCount(); ++row)
        total += stat.value(row, stat.fieldIndex(u"REVENUE")).toDouble().valueOr(-1);
    EXPECT_DOUBLE_EQ(total, 600.0 + 700.0) << "Alice's won 400 x 1.5 and Bob's won 700; nothing of 50 or 90 percent";
}

// Another user's private note of an opportunity never reaches the client; shared notes and the
// user's own do, and the note loader lists them.
TEST_F(ReportsTest, OpportunityNotesAreTheSharedOnesAndTheUsersOwn)
{
    seedOpportunities();
    // The notes hang on B2, which Bob owns and the runner may only see. N1 is shared, N2 is
    // private to Bob and N3 private to the runner, so one query covers the three cases. Both uses
    // of %1 take Bob's id.
    exec({QStringLiteral("INSERT INTO TBLNOTE (F_NOTEID, F_HOSTRECID, F_SHAREABLE, F_NOTE, F_CREATORID) VALUES "
                         "('N1', 'B2', 1, 'shared by Bob', %1), ('N2', 'B2', 0, 'Bob''s own', %1), "
                         "('N3', 'B2', 0, 'my own', %2)")
              .arg(kBob)
              .arg(kRunner)});
    auto s = loggedIn();
    ASSERT_TRUE(s);
    Recordset notes;
    // The order by note id fixes the sequence as N1, N3; without it the comparison with the list
    // below could fail by chance.
    ASSERT_EQ(s->OpenRecordset(notes, QStringLiteral("OpportunityNote"), QStringLiteral("B2"), {}, {},
                               QStringLiteral("F_NOTEID")),
              0)
        << s->ErrInfo().Description().toStdString();
    QStringList texts;
    for (int row = 0; row < notes.recordCount(); ++row)
        texts << notes.value(row, notes.fieldIndex(u"F_NOTE")).displayText();
    EXPECT_EQ(texts, (QStringList{"shared by Bob", "my own"}));

    // The loader's own filter keeps them both: the shared flag comes as a truth value.
    reports::reportState().ReportUserID = kRunner;
    // The user id has to be set before this call, since SetUp cleared the report state. N3 is not
    // shared, so the loader can keep it only by recognising the user as its author.
    loaders::LoadOpportunityNoteRecords(notes);
    QStringList loaded;
    for (const auto& r : reports::reportState().ReportRecords)
        loaded << r->item4;
    EXPECT_EQ(loaded, texts);
}

// The calendar report over the calendar frame: one group, and the loader turns a daily repeating
// appointment into its occurrences inside the report's range beside a one-off appointment.
TEST_F(ReportsTest, CalendarListExpandsARepeatingAppointment)
{
    // The date and the times of an appointment are separate columns; a time is stored on the day
    // 1899-12-30, the zero day of OLE dates. A1 repeats from 2 to 4 March and A2 happens once on 3
    // March. A3 belongs to Bob and must be left out by the condition on the actor.
    exec({QStringLiteral("INSERT INTO TBLACTIVITY (F_ACTID, F_ACTNAME, F_ACTORID, F_ACTESDATE, F_ACTESTIME, F_ACTEETIME, "
                         "F_ACTNEEDREPT, F_ACTREPTIDX, F_ACTREPTEDATE) VALUES "
                         "('A1', 'Stand-up', %1, '2026-03-02 00:00:00', '1899-12-30 09:00:00', '1899-12-30 09:15:00', 1, 1, "
                         "'2026-03-04 00:00:00'), "
                         "('A2', 'Review', %1, '2026-03-03 00:00:00', '1899-12-30 14:00:00', '1899-12-30 15:00:00', 0, NULL, NULL), "
                         "('A3', 'Elsewhere', %2, '2026-03-03 00:00:00', NULL, NULL, 0, NULL, NULL)")
              .arg(kRunner)
              .arg(kBob)});
    auto s = loggedIn();
    ASSERT_TRUE(s);
    Recordset groups;
    Recordset detail;
    ASSERT_EQ(s->GetReport(groups, detail, QStringLiteral("CalendarList"), QStringLiteral("Calendar"),
                           QStringLiteral("F_ACTORID = %1").arg(kRunner), QStringLiteral("F_ACTESDATE")),
              0)
        << s->ErrInfo().Description().toStdString();
    // The server counts appointments, not occurrences: the repeating one is a single row here and
    // is multiplied only by the loader below.
    EXPECT_EQ(groupsOf(groups), (QStringList{"<null>:2"}));

    // Range and sort order go to the loader through the shared state and must be set before the
    // call. The range of 1 to 8 March is wider than the repetition, so it is the appointment's own
    // end date that stops it on 4 March.
    auto& state = reports::reportState();
    state.ReportBeginDate = QDate(2026, 3, 1);
    state.ReportEndDate = QDate(2026, 3, 8);
    state.ReportSortOrder = QStringLiteral("F_ACTESDATE ASC, F_ACTNAME ASC");
    // The loader writes the number of records it made into this variable, so the two rows that
    // came in have to show up as 4.
    qint32 count = 0;
    loaders::LoadCalendarRecords(detail, count);
    QStringList occurrences;
    for (const auto& r : state.ReportRecords)
        occurrences << r->item1 + u' ' + r->item4;
    // Three occurrences of A1 and one of A2. On 3 March "Review" stands before "Stand-up", which
    // shows that the sort by date and name is applied after the expansion; sorting just the two
    // source rows would keep the stand-ups together.
    EXPECT_EQ(occurrences, (QStringList{"2026-03-02 Stand-up", "2026-03-03 Review", "2026-03-03 Stand-up",
                                        "2026-03-04 Stand-up"}));
    EXPECT_EQ(count, 4);

    // The task list of the same activities: the scheduled length in minutes.
    ASSERT_EQ(s->GetReport(groups, detail, QStringLiteral("ActivityList"), QStringLiteral("ActivityMyActivity"), {},
                           QStringLiteral("F_ACTNAME")),
              0)
        << s->ErrInfo().Description().toStdString();
    ASSERT_EQ(detail.recordCount(), 2);
    // Ordered by name, A2 is the current row, and its time from 14:00 to 15:00 gives the 60
    // minutes.
    EXPECT_EQ(detail.value(u"F_ACTNAME").displayText(), QStringLiteral("Review"));
    EXPECT_EQ(detail.value(u"ACT_DURATION").displayText(), QStringLiteral("60"));
}

// The contacts by opportunity: the client names the contact's columns with the qualifier C. in its
// condition and order; each contact comes once per opportunity it is linked to, inside its scope.
TEST_F(ReportsTest, ContactsByOpportunityTakeTheQualifiedColumns)
{
    seedOpportunities();
    // The surnames all begin with S, so the condition below removes no one. C3 belongs to Bob and
    // is linked to O4, so its absence from the result can come only from the scope.
    exec({QStringLiteral("INSERT INTO TBLCONTACT (F_CNTCTID, F_ACCID, F_SURNAME, F_GIVENNAME) VALUES "
                         "('C1', 'ACC1', 'Smith', 'Ann'), ('C2', 'ACC1', 'Stone', 'Bo'), ('C3', 'ACC1', 'Sand', 'Cy')"),
          QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('C1', %1, 1), ('C2', %1, 1), ('C3', %2, 1)")
              .arg(kRunner)
              .arg(kBob),
          QStringLiteral("INSERT INTO TBLOPPVSCNTCT (F_OPPID, F_CNTCTID) VALUES ('O2', 'C1'), ('O2', 'C2'), ('O4', 'C1'), "
                         "('O4', 'C3')")});
    auto s = loggedIn();
    ASSERT_TRUE(s);
    Recordset groups;
    Recordset detail;
    ASSERT_EQ(s->GetReport(groups, detail, QStringLiteral("ContactByOpportunity"), QStringLiteral("ContactMyContact"),
                           QStringLiteral("C.F_SURNAME LIKE 'S%'"), QStringLiteral("C.F_SURNAME DESC,C.F_GIVENNAME")),
              0)
        << s->ErrInfo().Description().toStdString();
    // O2 is linked to C1 and C2, O4 to C1 and C3. Leaving out C3 gives two contacts for Bravo and
    // one for Delta, with Ann Smith counted in both.
    EXPECT_EQ(groupsOf(groups), (QStringList{"Bravo:2", "Delta:1"}));
    QStringList names;
    for (int row = 0; row < detail.recordCount(); ++row)
        names << detail.value(row, detail.fieldIndex(u"F_SURNAME")).displayText();
    // Stone before Smith is the descending surname order inside Bravo; the second Smith is the
    // same contact again under Delta.
    EXPECT_EQ(names, (QStringList{"Stone", "Smith", "Smith"}));
}

// The two selects of a report read inside one snapshot: a row another connection commits between
// them is seen by neither; inside a transaction already open the snapshot begins nothing of its own.
TEST(ReadSnapshotTest, SelectsInsideOneSnapshotSeeTheSameRows)
{
    // Uses the database fixture directly, without server or login, because only the guard and two
    // connections are needed.
    DataHostFixture fixture;
    ASSERT_TRUE(fixture.ok()) << fixture.error().description.toStdString();
    // Two connections of their own are required: changes made on the reader's connection would be
    // visible to it in any case and would prove nothing.
    auto reader = fixture.connect();
    auto writer = fixture.connect();
    ASSERT_TRUE(reader && writer);
    const QString count = QStringLiteral("SELECT COUNT(*) FROM TBLOPPORTUNITY");
    auto counted = [&] { return reader->queryValue(count).value().toLong().value(); };
    {
        // The guard lasts as long as the surrounding block, and the braces decide when the
        // snapshot ends. The status has to be asked because a constructor returns no result of its
        // own.
        const datahost::ReadSnapshot snapshot(*reader);
        ASSERT_TRUE(snapshot.status().ok()) << snapshot.status().error().description.toStdString();
        EXPECT_EQ(counted(), 0);
        // The insert must also succeed while the snapshot is open: a reader that locked out the
        // writer would pass the count below for the wrong reason.
        ASSERT_TRUE(writer->execute(QStringLiteral("INSERT INTO TBLOPPORTUNITY (F_OPPID) VALUES ('W1')")).ok());
        EXPECT_EQ(counted(), 0) << "the second select sees what the first saw";
    }
    EXPECT_EQ(counted(), 1) << "the snapshot ended with the guard";

    // The second half starts with W1 committed. R1 is written inside the reader's open
    // transaction, so that connection counts two rows before anything is committed.
    ASSERT_TRUE(reader->beginTransaction().ok());
    ASSERT_TRUE(reader->execute(QStringLiteral("INSERT INTO TBLOPPORTUNITY (F_OPPID) VALUES ('R1')")).ok());
    {
        const datahost::ReadSnapshot snapshot(*reader);
        ASSERT_TRUE(snapshot.status().ok());
        EXPECT_EQ(counted(), 2) << "the open transaction's own row is read";
    }
    // Still one open transaction after the guard is gone, so it neither ended the caller's
    // transaction nor left a level of its own behind.
    EXPECT_EQ(reader->transactionCount(), 1);
    ASSERT_TRUE(reader->commitTransaction().ok()) << "the open transaction is still the caller's to end";
    // Counted over the fixture's connection instead of the reader's, so the row is known to be
    // committed: W1 and R1.
    EXPECT_EQ(fixture.scalar(count), QStringLiteral("2"));
}

// Every row of both definition tables, run in-process on the built schema with each frame of its
// scope, answers the columns its loader reads.
TEST(ReportDefinitions, EveryDefinitionRunsWithEachFrameOfItsScope)
{
    DataHostFixture fixture;
    ASSERT_TRUE(fixture.ok()) << fixture.error().description.toStdString();
    // Alice opens the frames of every range.
    ASSERT_TRUE(fixture.execute(DataHostFixture::everyRight(QString::number(kAlice))));
    // This data center is the server's own class, called in this process with a ready-made caller
    // identity, so no socket or proxy takes part. Alice's rights are granted before it logs in.
    auto observator = fixture.makeObservator();
    datahost::DataCenter s(datahost::CallerIdentity{datahost::CallerIdentity::Kind::Local, kDomain, QStringLiteral("alice")},
                           [observator] { return observator; });
    ASSERT_EQ(s.Login(), 0) << s.ErrInfo()->Description().toStdString();

    const QStringList opportunityFrames{"OpportunityMyOpportunity", "OpportunityMyTeamOpportunity",
                                        "OpportunityAllOpportunity"};
    const QStringList opportunityColumns{
        "F_OPPNAME", "ACC_SNAME", "FORE_REVENUE", "FORE_CURR_SIGN", "FORE_PROBABILITY", "F_OPPCLSDATE", "SSTAGE_ORDER",
        "SSTAGE_NAME", "F_OPPDESCRIPT",
        // the opportunity detail report's
        "F_OPPID", "F_OPPPRIOR", "F_CREATTIME", "ACC_TEL", "ACC_FAX", "ADDR_DETAIL", "ADDR_CITY", "ADDR_PROVINCE",
        "ADDR_POSTALCODE", "ADDR_COUNTRY", "CLUESRC_DESCRIPT", "CLUESRC_CDESCRIPT", "PRIM_SURNAME", "PRIM_GIVENNAME"};
    const QStringList contactFrames{"ContactMyContact", "ContactMyTeamContact", "ContactAllContact", "AccountContact"};
    const QStringList contactColumns{"F_SURNAME", "F_GIVENNAME", "F_PREFIX", "F_OFFICETEL", "F_OFFICEFAX", "F_JOBTITLE",
                                     "ACC_SNAME", "ACC_ADDR_DETAIL", "ACC_ADDR_CITY", "ACC_ADDR_PROVINCE",
                                     "O_ADDR_POSTALCODE"};
    const QStringList activityFrames{"ActivityMyActivity", "ActivityMyAssignedActivity", "ActivityMyTeamActivity",
                                     "ActivityAllActivity", "OpportunityActivity", "Calendar"};
    const QStringList expenseFrames{"ExpenseMyExpenseReport", "ExpenseMyTeamExpenseReport", "ExpenseAllExpenseReport",
                                    "ExpenseAudit"};
    const QStringList expenseColumns{"F_EPNO", "F_EPTITLE", "Meals", "Lodgings", "Travel", "Other", "Total", "TTCURR_SIGN"};
    const QStringList revenueByAccount{"ACC_SNAME", "ADDR_DETAIL", "ADDR_CITY", "ADDR_PROVINCE", "ADDR_POSTALCODE",
                                       "ADDR_COUNTRY", "REVENUE"};
    const QStringList revenueByTeam{"PRIM_LOGINNAME", "PRIM_SURNAME", "PRIM_GIVENNAME", "F_TEAMNAME", "REVENUE"};
    const QStringList inventoryStatColumns{"F_ACCID", "ACC_SNAME", "F_PRDID",   "F_PRDNAME",
                                           "F_PRDNO", "F_PRDSPEC", "INVSTATUS", "QTY"};

    // One entry per report or statistic. The flag decides between GetStatistic, which takes no
    // order and answers one recordset, and GetReport, which also answers group rows; groupColumns
    // matters only for reports.
    struct Definition {
        QString name;
        bool statistic;
        QStringList frames;
        QStringList columns;
        int groupColumns = 2; // the group rows' columns, the count last
    };
    const QStringList accountFrames{"AccountMyAccount", "AccountMyTeamAccount", "AccountAllAccount"};
    const QStringList categoryColumns{"CAT_NAME", "CAT_COEFFICIENT", "F_CATVALUE", "F_CATVSCORE", "REC_SCORE",
                                      "F_COMMENTS"};
    // The first column of a report's entry is also the order used in its filtered run, so it must
    // be one that the report's source can sort by. The price list names one frame twice, the
    // second time in lower case, because a frame has to be found in either spelling.
    const QList<Definition> definitions{
        {"OpportunityByCity", false, opportunityFrames, opportunityColumns},
        {"OpportunityByProvince", false, opportunityFrames, opportunityColumns},
        {"OpportunityByCloseDate", false, opportunityFrames, opportunityColumns},
        {"OpportunityBySaleStage", false, opportunityFrames, opportunityColumns},
        {"OpportunityBySalesTeam", false, opportunityFrames, opportunityColumns},
        {"OpportunityList", false, opportunityFrames, opportunityColumns},
        {"AccountList", false, {"AccountMyAccount", "AccountMyTeamAccount", "AccountAllAccount"},
         {"F_ACCSNAME", "F_ACCTEL", "F_ACCFAX", "M_ADDR_DETAIL", "M_ADDR_CITY", "M_ADDR_PROVINCE", "M_ADDR_POSTALCODE",
          "M_ADDR_COUNTRY", "F_ACCDESCRIPT", "F_ACCTYPE", "F_ACCSTATUS", "M_IND_NAME", "SENIOR_SNAME"}},
        {"ContactByAccount", false, contactFrames, contactColumns},
        {"ContactByOpportunity", false, contactFrames, contactColumns},
        {"ContactByProvince", false, contactFrames, contactColumns},
        {"ContactList", false, contactFrames, contactColumns},
        {"ActivityList", false, activityFrames,
         {// the task list's
          "F_ACTTYPE", "CONTACT_SURNAME", "CONTACT_GIVENNAME", "CONTACT_OTEL_FULLNUMBER", "F_ACTPETIME", "F_ACTCMPLTTIME",
          "F_ACTNAME", "OPP_NAME", "ACC_SNAME", "ACT_STATUS", "ACT_PRIORITY",
          // the task detail's
          "F_ACTID", "F_ACTCOMMENT", "F_ACTESDATE", "F_ACTESTIME", "ACT_DURATION", "F_ACTPSTIME", "F_ACTSTARTTIME",
          "F_ACTPLANLOAD", "F_ACTREALLOAD", "F_CMPLTRATIO", "F_CREATTIME", "ACTOR_SURNAME", "ACTOR_GIVENNAME",
          "CREATOR_SURNAME", "CREATOR_GIVENNAME", "F_ACCID", "F_CNTCTID", "F_OPPID", "STAGE_NAME", "SR_NO", "F_SRID"}},
        {"CalendarList", false, {"Calendar", "Calendar_Activity"},
         {"F_ACTESDATE", "F_ACTESTIME", "F_ACTEETIME", "F_ACTNAME", "F_ACTCOMMENT", "F_ACTNEEDREPT", "F_ACTREPTIDX",
          "F_ACTREPTEDATE"}},
        {"ExpenseSummaryByAccount", false, expenseFrames, expenseColumns},
        {"ExpenseSummaryByOpportunity", false, expenseFrames, expenseColumns},
        {"ExpenseSummaryByChargeNo", false, expenseFrames, expenseColumns},
        {"ExpenseSummaryByService", false, expenseFrames, expenseColumns},
        {"RevenueAnalize", true, opportunityFrames, revenueByAccount},
        {"TeamRevenueAnalize", true, opportunityFrames, revenueByTeam},
        {"ContractPay", true, {"ContractMyContract", "ContractMyTeamContract", "ContractAllContract"},
         {"ACC_SNAME", "TOTAL_VALUE", "TOTAL_PAYVALUE", "TOTAL_UNPAYVALUE"}},
        {"AccountAsset", false, accountFrames,
         {"F_ASSETNO", "F_ASSETNAME", "F_ASSETSN", "F_ASSETOWNERNO", "F_ASSETMODEL", "F_ASSETQTY", "F_ASSETUNIT"}},
        {"ServiceSurvey", true, {"AvailableService"},
         {"F_SRNO", "ACC_SNAME", "CONTACT_SURNAME", "CONTACT_GIVENNAME", "SCORE_VALUE", "SCORE_TOTAL"}},
        {"OpportunityCategory", false, opportunityFrames, categoryColumns, 4},
        {"AccountCategory", false, accountFrames, categoryColumns, 3},
        {"ContactCategory", false, contactFrames, categoryColumns, 5},
        {"ServiceCategory", false, {"AvailableService"}, categoryColumns, 6},
        // the price list, the product inventory and the inventory statistics
        {"PriceItemByProductTemplate", false, {"PricePriceList", "pricepricelist", "PricePriceDetail"},
         {"PRD_NO", "PRD_NAME", "PRD_SPEC", "PRDLINE_DESCRIPT", "PRDTMPLT_UNIT", "F_CATPRICE", "CURR_SIGN"}},
        {"ProductInventory", false, {"ProductOurProduct"},
         {"F_INVNAME", "ACC_SNAME", "F_ADDRDETAIL", "GOOD_QTY", "BAD_QTY", "PRDTMPLT_UNIT", "TOTAL_QTY", "F_PRDNAME",
          "F_PRDNO", "F_PRDSPEC"}},
        {"InventoryAvailability", true, {"ProductOurProduct"}, inventoryStatColumns},
        {"InventoryStatus", true, {"ProductOurProduct"}, inventoryStatColumns},
        {"ServiceExpense", true, {"AvailableService"},
         {"F_SRCLSDATE", "F_SRNO", "ACC_SNAME", "CONTACT_SURNAME", "CONTACT_GIVENNAME", "EXPENSE"}},
    };

    // Every row is in the table (the fixture's own two aside), so a new definition needs its check.
    auto c = fixture.connect();
    ASSERT_TRUE(c);
    // The names are collected from both tables into one set and compared with the list above in
    // both directions: a definition without an entry fails, and so does an entry whose definition
    // is gone from the schema.
    QSet<QString> listed;
    for (const char* sql : {"SELECT F_ReportName FROM SYSTBLREPORTINFO WHERE F_ReportName <> 'OppByCreator'",
                            "SELECT F_StatisticName FROM SYSTBLSTATINFO WHERE F_StatisticName <> 'OppCount'"}) {
        auto rows = c->query(QString::fromLatin1(sql));
        ASSERT_TRUE(rows.ok()) << rows.error().description.toStdString();
        for (int row = 0; row < rows.value().recordCount(); ++row)
            listed.insert(rows.value().value(row, 0).displayText());
    }
    QSet<QString> checked;
    for (const Definition& d : definitions)
        checked.insert(d.name);
    EXPECT_EQ(listed, checked);

    // Each also with a condition and an order, which are checked in the scope of its source.
    for (const Definition& d : definitions) {
        for (const QString& frame : d.frames) {
            // The plain run passes an empty condition and order, the other passes both. "1 = 1"
            // removes no row but still goes through the check and into the select.
            for (const bool filtered : {false, true}) {
                // Names the combination in a failure, for instance "OpportunityByCity
                // OpportunityMyOpportunity filtered", since a single test runs them all.
                const std::string where = (d.name + u' ' + frame + (filtered ? QStringLiteral(" filtered") : QString())).toStdString();
                const QString condition = filtered ? QStringLiteral("1 = 1") : QString();
                const QString order = filtered ? d.columns.first() : QString();
                // Rows are not counted, because this test seeds no business data; a select without
                // rows still answers its columns, and those are what is checked.
                Recordset rows;
                if (d.statistic) {
                    // A select that does not run ends the whole test here, as there are no columns
                    // to look at. A missing column is only recorded further down, so one run lists
                    // them all for a definition.
                    ASSERT_EQ(s.GetStatistic(rows, d.name, frame, condition), 0)
                        << where << ": " << s.ErrInfo()->Description().toStdString();
                } else {
                    Recordset groups;
                    ASSERT_EQ(s.GetReport(groups, rows, d.name, frame, condition, order), 0)
                        << where << ": " << s.ErrInfo()->Description().toStdString();
                    EXPECT_EQ(groups.fieldCount(), d.groupColumns) << where;
                }
                const QStringList names = fieldNames(rows);
                for (const QString& column : d.columns)
                    EXPECT_TRUE(names.contains(column.toUpper())) << where << " lacks " << column.toStdString();
            }
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    // The application object is created before the tests because Qt's event handling, which its
    // sockets depend on, expects one to exist, and it has to outlive them.
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
