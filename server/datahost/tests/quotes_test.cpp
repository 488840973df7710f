// Quotations on the server: the number the numbering gives a quotation when it is first saved (and
// that no update changes), lines priced from the price list in force with its quantity discounts,
// the totals and discount the database keeps whatever a client writes, and what a user limited to
// his own records reads of another user's quotation, its lines and its terms; the competitors'
// frames and what they answer a limited user.
#include "datacenter.h"
#include "datahostfixture.h"
#include "localsession.h"
#include "qstringprint.h"
#include "serialnumber.h"
#include "upgradetype.h"

#include "authorityenums.h"

#include "db/connection.h"
#include "tobservator.h"

#include <gtest/gtest.h>

namespace {

using namespace qv;
using namespace qv::datahost;
using namespace qv::datahost::test;

// Drives a session's Insert, Update, Delete, Upgrade and Duplicate, then mostly checks the outcome
// through the fixture's own connection, so that a check sees what is stored and not what the user
// may read. Where the reading itself is under test, read and frame go through the session instead.
// The tests plant price lists, products or rights by SQL, log users in, and often work through a
// table of cases on one quotation, so expected totals build on the rows before them. Rights come
// first, then the observator, then the login, and a test that narrows rights repeats that order.
constexpr quint32 kQuoteNumberFixed = 0x80040394u;

// Google Test builds a new object of this class for each test. The tests reuse keys such as Q1 and
// QA and some count whole tables, so they rely on starting from a database that holds no
// quotations of another test.
class QuotesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here, or in the exec below, keeps the test body from running, so no test
        // works on a database that did not open or lacks its rights.
        ASSERT_TRUE(m_fixture.ok()) << m_fixture.error().description.toStdString();
        exec(DataHostFixture::everyRight(QStringLiteral("1, 2")));
        // Made after the rights are written. A test that changes rights by SQL makes a new
        // observator in the same way before it logs the limited user in.
        m_observator = m_fixture.makeObservator();
    }

    void exec(const QString& sql)
    {
        // ASSERT_TRUE returns from exec alone. Inside a test body a failed statement marks the
        // test as failed, but the lines after the call still run, so the first failure in the log
        // is the one to look at.
        ASSERT_TRUE(m_fixture.execute(sql)) << sql.toStdString() << ": " << m_fixture.error().description.toStdString();
    }
    // Takes the observator held at the moment of the call. A session opened earlier is not
    // reopened when m_observator is replaced, which is why a test logs in again after changing
    // rights.
    std::unique_ptr<DataCenter> loggedIn(const QString& login) { return loggedInSession(m_observator, login); }
    static std::string why(const DataCenter& s) { return s.ErrInfo()->Description().toStdString(); }
    // Reads past every session, so no user's read scope applies. The expected strings show the
    // form: columns joined by '/', rows by ',', and a null written as <null>, as in
    // "PL-NOW/<null>/7/1".
    QString rows(const QString& sql) { return m_fixture.rows(sql); }

    // The first column of what a session reads, sorted and joined by ','; "refused" when refused.
    static QString read(DataCenter& s, const QString& text)
    {
        Recordset rs;
        // A refusal and an empty answer stay apart: a nonzero result gives "refused", while a read
        // that succeeds with no rows gives an empty string. Tests of the read scope depend on that
        // difference.
        if (s.OpenRecordsetByString(rs, text) != 0)
            return QStringLiteral("refused");
        QStringList out;
        for (int r = 0; r < rs.recordCount(); ++r)
            out << rs.value(r, 0).displayText();
        // Sorted as text, so a check does not depend on the order the rows arrive in. Duplicates
        // are kept, so the result also tells how many rows were read.
        out.sort();
        return out.join(u',');
    }
    // Like read, but opens a named frame and picks the column by its name, because the position of
    // a column depends on the frame. The master is the key of the record whose details are wanted;
    // left empty, the frame is opened without one.
    static QString frame(DataCenter& s, const QString& name, const QString& column, const QString& master = {})
    {
        Recordset rs;
        if (s.OpenRecordset(rs, name, master, {}) != 0)
            return QStringLiteral("refused");
        const int at = rs.fieldIndex(column);
        QStringList out;
        for (int r = 0; r < rs.recordCount(); ++r)
            out << rs.value(r, at).displayText();
        out.sort();
        return out.join(u',');
    }

    // Declared before the observator and therefore destroyed after it: members go in reverse
    // order, so this object gives up its observator while the fixture still exists. The sessions
    // are locals of the test bodies and are gone before either.
    DataHostFixture m_fixture;
    std::shared_ptr<observa::TObservator> m_observator;
};

TEST_F(QuotesTest, AQuotationGetsItsNumberFromTheNumberingWhenFirstSaved)
{
    auto alice = loggedIn(QStringLiteral("alice"));
    struct Case {
        const char* id;
        QString fields;
        QString values;
    };
    // No number, an empty one, one typed in: each gets the next number of the numbering.
    const Case cases[] = {
        {"Q1", QStringLiteral("F_QTLID, F_QTLNAME"), QStringLiteral("'Q1', 'First'")},
        {"Q2", QStringLiteral("F_QTLID, F_QTLNAME, F_QTLNO"), QStringLiteral("'Q2', 'Second', ''")},
        {"Q3", QStringLiteral("F_QTLID, F_QTLNO, F_QTLNAME"), QStringLiteral("'Q3', 'Q-0001', 'Third'")},
    };
    QStringList numbers;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ASSERT_EQ(alice->Insert(QStringLiteral("TBLQTLIST"), c.fields, c.values, QString::fromLatin1(c.id)), 0) << why(*alice);
        // Read back from the table after each insert, since the number is given by the server and
        // Insert returns only success or failure. The list is compared as a whole once all three
        // are saved.
        numbers << rows(QStringLiteral("SELECT F_QTLNO FROM TBLQTLIST WHERE F_QTLID = '%1'").arg(QString::fromLatin1(c.id)));
    }
    // The last three characters are the counter, so 001 cut from Q1's number leaves the head
    // shared by all of alice's numbers here. Taking the head from the data keeps the test free of
    // whatever else the numbering puts into it.
    const QString head = rows(QStringLiteral("SELECT F_QTLNO FROM TBLQTLIST WHERE F_QTLID = 'Q1'")).chopped(3);
    EXPECT_EQ(numbers, (QStringList{head + QStringLiteral("001"), head + QStringLiteral("002"), head + QStringLiteral("003")}));
    EXPECT_TRUE(head.contains(QStringLiteral("1-"))) << head.toStdString();

    // The number the session peeped is the one a quotation carrying it keeps, and is used up.
    QString peepedHead;
    qint32 peepedTail = 0;
    ASSERT_EQ(alice->SerialNo().Peep(QStringLiteral("F_QTLNO"), peepedHead, peepedTail), 0);
    // Builds the number as it is stored: the head without surrounding blanks, then the counter
    // padded with zeros to three digits, so a tail of 4 gives 004. An unpadded tail would not
    // match a number in the table's form.
    const QString peeped = peepedHead.trimmed() + QStringLiteral("%1").arg(peepedTail, 3, 10, QLatin1Char('0'));
    ASSERT_EQ(alice->Insert(QStringLiteral("TBLQTLIST"), QStringLiteral("F_QTLID, F_QTLNO"),
                            QStringLiteral("'Q4', '%1'").arg(peeped), QStringLiteral("Q4")),
              0)
        << why(*alice);
    EXPECT_EQ(rows(QStringLiteral("SELECT F_QTLNO FROM TBLQTLIST WHERE F_QTLID = 'Q4'")), head + QStringLiteral("004"));
    // The same peeped number a second time. Q4 has used up 004, so Q5 is saved under 005 instead
    // of failing or becoming a double.
    ASSERT_EQ(alice->Insert(QStringLiteral("TBLQTLIST"), QStringLiteral("F_QTLID, F_QTLNO"),
                            QStringLiteral("'Q5', '%1'").arg(peeped), QStringLiteral("Q5")),
              0)
        << why(*alice);
    EXPECT_EQ(rows(QStringLiteral("SELECT F_QTLNO FROM TBLQTLIST WHERE F_QTLID = 'Q5'")), head + QStringLiteral("005"));

    // Another user's numbers are his own, told apart by their head.
    auto bob = loggedIn(QStringLiteral("bob"));
    ASSERT_EQ(bob->Insert(QStringLiteral("TBLQTLIST"), QStringLiteral("F_QTLID"), QStringLiteral("'Q6'"), QStringLiteral("Q6")), 0)
        << why(*bob);
    // Five quotations of alice and one of bob: six rows with six different numbers. A number
    // shared between the two users would lower the first figure and leave the second at 6.
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(DISTINCT F_QTLNO) || '/' || COUNT(*) FROM TBLQTLIST")), QStringLiteral("6/6"));

    // An update cannot change the number; the quotation keeps it.
    EXPECT_EQ(alice->Update(QStringLiteral("TBLQTLIST"), QStringLiteral("F_QTLNO = 'MINE'"), {}, QStringLiteral("F_QTLID = 'Q1'")),
              -1);
    // The constant has its top bit set and would be negative as a signed 32-bit value, so the
    // number is converted to unsigned before the comparison.
    EXPECT_EQ(quint32(alice->ErrInfo()->Number()), kQuoteNumberFixed);
    EXPECT_EQ(rows(QStringLiteral("SELECT F_QTLNO FROM TBLQTLIST WHERE F_QTLID = 'Q1'")), numbers.first());
    // A rolled-back quotation gives its number back to nobody: the next one is not a double.
    ASSERT_EQ(alice->BeginTrans(), 0);
    // Q7 draws a number inside the transaction and vanishes with the rollback.
    ASSERT_EQ(alice->Insert(QStringLiteral("TBLQTLIST"), QStringLiteral("F_QTLID"), QStringLiteral("'Q7'"), QStringLiteral("Q7")), 0);
    ASSERT_EQ(alice->RollbackTrans(), 0);
    ASSERT_EQ(alice->Insert(QStringLiteral("TBLQTLIST"), QStringLiteral("F_QTLID"), QStringLiteral("'Q8'"), QStringLiteral("Q8")), 0);
    // Q1 to Q6 and Q8 remain, seven rows with seven numbers. The check asks only that Q8 repeats
    // no stored number; it does not say which counter value Q8 receives.
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(DISTINCT F_QTLNO) || '/' || COUNT(*) FROM TBLQTLIST")), QStringLiteral("7/7"));
}

// Follows one quotation through inserts, updates and deletes of its lines, and reads its totals
// again after each write. The steps share their state, so a case added in the middle shifts the
// expected totals of all that follow.
TEST_F(QuotesTest, LinesArePricedFromThePriceListInForceAndTotalsAreTheServers)
{
    // Two approved price lists in currency 1, the later one in force; one in currency 2; one abandoned.
    exec(QStringLiteral(
        "INSERT INTO TBLPRICELIST (F_PLID, F_PLNAME, F_PLCURRIDX, F_AUDITSTIDX, F_ABANDONED, F_EDATE, F_TDATE) VALUES "
        "('PL-OLD', 'Old', 1, 2, 0, '2020-01-01 00:00:00', NULL), "
        "('PL-NOW', 'Now', 1, 2, 0, '2025-01-01 00:00:00', '2099-12-31 00:00:00'), "
        "('PL-EUR', 'Euro', 2, 2, 0, '2025-01-01 00:00:00', NULL), "
        "('PL-GONE', 'Gone', 1, 2, 1, '2026-01-01 00:00:00', NULL)"));
    // P1 costs something different in each list (90, 100, 80 and 1), so the price on a line shows
    // which list it came from. PL-GONE starts latest of all, so only its abandoned flag keeps its
    // price of 1 out; PL-OLD has no end date and gives way to PL-NOW by its earlier start.
    exec(QStringLiteral("INSERT INTO TBLPRICEITEM (F_PLID, F_PRDID, F_CATPRICE) VALUES "
                        "('PL-OLD', 'P1', 90), ('PL-NOW', 'P1', 100), ('PL-NOW', 'P2', 50), ('PL-EUR', 'P1', 80), "
                        "('PL-GONE', 'P1', 1)"));
    // P2 at 45 from 10 pieces, 40 from 100.
    exec(QStringLiteral("INSERT INTO TBLDCTITEM (F_DCTIID, F_PLID, F_PRDID, F_ZBEGINPOINT, F_ZUPPERLIMIT, F_DIUPRICE) VALUES "
                        "('D1', 'PL-NOW', 'P2', 10, 99.99, 45), ('D2', 'PL-NOW', 'P2', 100, NULL, 40)"));
    auto alice = loggedIn(QStringLiteral("alice"));
    // The client writes 9999 into both totals of a quotation that has no lines yet. The stored 0/0
    // shows that the totals are worked out from the lines already at the insert.
    ASSERT_EQ(alice->Insert(QStringLiteral("TBLQTLIST"), QStringLiteral("F_QTLID, F_QTLCURRIDX, F_TTPRICE, F_TTVALUE"),
                            QStringLiteral("'Q1', 1, 9999, 9999"), QStringLiteral("Q1")),
              0)
        << why(*alice);
    // Queries anew at each call, so it can be used after every write. The first figure is the sum
    // of the lines, the second that sum less the discount; they are equal while no discount rate
    // is set.
    const auto totals = [&] { return rows(QStringLiteral("SELECT F_TTPRICE, F_TTVALUE FROM TBLQTLIST WHERE F_QTLID = 'Q1'")); };
    EXPECT_EQ(totals(), QStringLiteral("0/0")) << "a quotation's totals are never the client's";

    struct Line {
        const char* product;
        const char* count;
        const char* netPrice; // "NULL": from the price list
        const char* priced; // list id/list price/net price/currency afterwards
        // The quotation's running totals, with all the lines inserted before this one included.
        const char* totals;
    };
    // P2 shows the quantity bands: 10 pieces reach the 45 band (10 * 45 = 450, total 650), 100
    // reach the 40 band (4000, total 4650), and 5 stay below both at the list's 50 (250, total
    // 4900). The list price stays 50 in each case; only the net price follows the band. The two
    // hand-priced lines add 95.5 and 3 * 7 = 21.
    const Line lines[] = {
        {"P1", "2", "NULL", "PL-NOW/100/100/1", "200/200"},
        {"P2", "10", "NULL", "PL-NOW/50/45/1", "650/650"},
        {"P2", "100", "NULL", "PL-NOW/50/40/1", "4650/4650"},
        {"P2", "5", "NULL", "PL-NOW/50/50/1", "4900/4900"},
        // A price agreed by hand stays; a product the list lacks has only what the line says.
        {"P1", "1", "95.5", "PL-NOW/100/95.5/1", "4995.5/4995.5"},
        {"P9", "3", "7", "PL-NOW/<null>/7/1", "5016.5/5016.5"},
    };
    int seq = 0;
    for (const Line& l : lines) {
        ++seq;
        SCOPED_TRACE(seq);
        // The price is put into the statement without quotes, so the text NULL becomes an SQL null
        // and asks for the list's price, while 95.5 or 7 goes in as a number.
        ASSERT_EQ(alice->Insert(QStringLiteral("TBLQTITEM"), QStringLiteral("F_HOSTRECID, F_PRDID, F_SEQUENCENO, F_PRDCOUNT, F_NETPRICE"),
                                QStringLiteral("'Q1', '%1', %2, %3, %4")
                                    .arg(QString::fromLatin1(l.product))
                                    .arg(seq)
                                    .arg(QString::fromLatin1(l.count), QString::fromLatin1(l.netPrice)),
                                {}),
                  0)
            << why(*alice);
        EXPECT_EQ(rows(QStringLiteral("SELECT F_PLID, F_CATPRICE, F_NETPRICE, F_NETCURRIDX "
                                      "FROM TBLQTITEM WHERE F_HOSTRECID = 'Q1' AND F_SEQUENCENO = %1")
                           .arg(seq)),
                  QString::fromLatin1(l.priced));
        EXPECT_EQ(totals(), QString::fromLatin1(l.totals));
    }

    // A discount rate is a percentage of the items' total; written totals give way to the rule.
    struct Write {
        const char* table;
        const char* set;
        const char* condition;
        const char* totals;
    };
    const Write writes[] = {
        {"TBLQTLIST", "F_TTRDISCOUNT = 10", "F_QTLID = 'Q1'", "5016.5/4514.85"},
        {"TBLQTLIST", "F_TTPRICE = 1, F_TTVALUE = 2", "F_QTLID = 'Q1'", "5016.5/4514.85"},
        {"TBLQTITEM", "F_PRDCOUNT = 4", "F_HOSTRECID = 'Q1' AND F_SEQUENCENO = 6", "5023.5/4521.15"},
        {"TBLQTITEM", "F_NETPRICE = 90", "F_HOSTRECID = 'Q1' AND F_SEQUENCENO = 1", "5003.5/4503.15"},
    };
    for (const Write& w : writes) {
        SCOPED_TRACE(w.set);
        EXPECT_EQ(alice->Update(QString::fromLatin1(w.table), QString::fromLatin1(w.set), {}, QString::fromLatin1(w.condition)), 0)
            << why(*alice);
        EXPECT_EQ(totals(), QString::fromLatin1(w.totals));
    }
    ASSERT_EQ(alice->Delete(QStringLiteral("TBLQTITEM"), QStringLiteral("F_HOSTRECID = 'Q1' AND F_SEQUENCENO >= 3")), 0) << why(*alice);
    EXPECT_EQ(totals(), QStringLiteral("630/567"));
    // A rate outside 0..100 is refused and changes nothing.
    for (const char* rate : {"-1", "100.5"}) {
        SCOPED_TRACE(rate);
        EXPECT_EQ(alice->Update(QStringLiteral("TBLQTLIST"), QStringLiteral("F_TTRDISCOUNT = %1").arg(QString::fromLatin1(rate)), {},
                                QStringLiteral("F_QTLID = 'Q1'")),
                  -1);
        EXPECT_EQ(totals(), QStringLiteral("630/567"));
    }

    // A quotation in another currency takes that currency's list; one naming its list keeps it.
    ASSERT_EQ(alice->Insert(QStringLiteral("TBLQTLIST"), QStringLiteral("F_QTLID, F_QTLCURRIDX"), QStringLiteral("'Q2', 2"),
                            QStringLiteral("Q2")),
              0);
    // PL-OLD is not the list that would be chosen for currency 1, so P1 at 90 instead of 100
    // proves that the list named on the quotation was used.
    ASSERT_EQ(alice->Insert(QStringLiteral("TBLQTLIST"), QStringLiteral("F_QTLID, F_QTLCURRIDX, F_PLID"),
                            QStringLiteral("'Q3', 1, 'PL-OLD'"), QStringLiteral("Q3")),
              0);
    for (const char* quote : {"Q2", "Q3"})
        ASSERT_EQ(alice->Insert(QStringLiteral("TBLQTITEM"), QStringLiteral("F_HOSTRECID, F_PRDID"),
                                QStringLiteral("'%1', 'P1'").arg(QString::fromLatin1(quote)), {}),
                  0)
            << why(*alice);
    EXPECT_EQ(rows(QStringLiteral("SELECT F_HOSTRECID, F_PLID, F_NETPRICE FROM TBLQTITEM "
                                  "WHERE F_HOSTRECID IN ('Q2', 'Q3') ORDER BY F_HOSTRECID")),
              QStringLiteral("Q2/PL-EUR/80,Q3/PL-OLD/90"));
}

// A line holding the list's price takes the list's price for its new quantity or product; a price
// agreed by hand, or written with the change, stays.
TEST_F(QuotesTest, AChangedQuantityOrProductIsPricedAgainUnlessThePriceWasAgreedByHand)
{
    exec(QStringLiteral("INSERT INTO TBLPRICELIST (F_PLID, F_PLCURRIDX, F_AUDITSTIDX) VALUES ('PL', 1, 2)"));
    exec(QStringLiteral("INSERT INTO TBLPRICEITEM (F_PLID, F_PRDID, F_CATPRICE) VALUES ('PL', 'P1', 50), ('PL', 'P2', 30)"));
    // No upper limit is given, so the price of 45 holds for every quantity from 10 upwards.
    exec(QStringLiteral("INSERT INTO TBLDCTITEM (F_DCTIID, F_PLID, F_PRDID, F_ZBEGINPOINT, F_DIUPRICE) VALUES ('D1', 'PL', 'P1', 10, 45)"));
    auto alice = loggedIn(QStringLiteral("alice"));
    ASSERT_EQ(alice->Insert(QStringLiteral("TBLQTLIST"), QStringLiteral("F_QTLID, F_QTLCURRIDX"), QStringLiteral("'Q1', 1"),
                            QStringLiteral("Q1")),
              0)
        << why(*alice);
    for (const char* line : {"1, 'P1', 5, NULL", "2, 'P1', 5, 48"})
        ASSERT_EQ(alice->Insert(QStringLiteral("TBLQTITEM"), QStringLiteral("F_SEQUENCENO, F_PRDID, F_PRDCOUNT, F_NETPRICE, F_HOSTRECID"),
                                QString::fromLatin1(line) + QStringLiteral(", 'Q1'"), {}),
                  0)
            << why(*alice);
    struct Change {
        const char* set;
        int line;
        const char* priced; // list price/net price of the line afterwards
        const char* totals;
    };
    const Change changes[] = {
        {"F_PRDCOUNT = 20", 1, "50/45", "1140/1140"},
        {"F_PRDCOUNT = 4", 1, "50/50", "440/440"},
        {"F_PRDID = 'P2'", 1, "30/30", "360/360"},
        {"F_PRDCOUNT = 20", 2, "50/48", "1080/1080"},
        {"F_PRDCOUNT = 30, F_NETPRICE = 40", 1, "30/40", "2160/2160"},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.set);
        ASSERT_EQ(alice->Update(QStringLiteral("TBLQTITEM"), QString::fromLatin1(c.set), {},
                                QStringLiteral("F_HOSTRECID = 'Q1' AND F_SEQUENCENO = %1").arg(c.line)),
                  0)
            << why(*alice);
        EXPECT_EQ(rows(QStringLiteral("SELECT F_CATPRICE, F_NETPRICE FROM TBLQTITEM WHERE F_HOSTRECID = 'Q1' AND F_SEQUENCENO = %1")
                           .arg(c.line)),
                  QString::fromLatin1(c.priced));
        EXPECT_EQ(rows(QStringLiteral("SELECT F_TTPRICE, F_TTVALUE FROM TBLQTLIST WHERE F_QTLID = 'Q1'")), QString::fromLatin1(c.totals));
    }
}

// A quotation made from an opportunity: its account, its most influential contact, its currency and
// its effective products, priced from the list in force for that currency, under a new number.
TEST_F(QuotesTest, AQuotationMadeFromAnOpportunityCarriesItsAccountContactCurrencyAndPricedProducts)
{
    exec(QStringLiteral("INSERT INTO TBLPRODUCT (F_PRDID, F_PRDNAME, F_ISEFFECTIVE) VALUES "
                        "('P1', 'Pump', 1), ('P2', 'Valve', 1), ('P3', 'Old valve', 0)"));
    exec(QStringLiteral("INSERT INTO TBLPRICELIST (F_PLID, F_PLNAME, F_PLCURRIDX, F_AUDITSTIDX) VALUES ('PL3', 'Yuan', 3, 2)"));
    exec(QStringLiteral("INSERT INTO TBLPRICEITEM (F_PLID, F_PRDID, F_CATPRICE) VALUES ('PL3', 'P1', 1200), ('PL3', 'P2', 80)"));
    exec(QStringLiteral("INSERT INTO TBLDCTITEM (F_DCTIID, F_PLID, F_PRDID, F_ZBEGINPOINT, F_DIUPRICE) VALUES "
                        "('D1', 'PL3', 'P2', 20, 70)"));
    exec(QStringLiteral("INSERT INTO TBLACCOUNT (F_ACCID, F_ACCSNAME) VALUES ('ACC1', 'Harbour Works')"));
    exec(QStringLiteral("INSERT INTO TBLCONTACT (F_CNTCTID, F_ACCID, F_SURNAME) VALUES ('C1', 'ACC1', 'Lin'), "
                        "('C2', 'ACC1', 'Wu')"));
    auto alice = loggedIn(QStringLiteral("alice"));
    ASSERT_EQ(alice->Insert(QStringLiteral("TBLOPPORTUNITY"), QStringLiteral("F_OPPID, F_OPPNAME, F_ACCID, F_OPPCURRIDX"),
                            QStringLiteral("'O1', 'Harbour pumps', 'ACC1', 3"), QStringLiteral("O1")),
              0)
        << why(*alice);
    // C2 has the lower F_INFIDX, and the quotation is expected to carry C2: the smaller number
    // means the greater influence. C2 is inserted second, so taking simply the first contact would
    // fail.
    exec(QStringLiteral("INSERT INTO TBLOPPVSCNTCT (F_OPPID, F_CNTCTID, F_INFIDX) VALUES ('O1', 'C1', 2), ('O1', 'C2', 1)"));
    // V3 names P3, which is not effective and has no price, so it must not appear among the
    // quotation's lines. The 25 pieces of P2 are enough for the discount that starts at 20.
    exec(QStringLiteral("INSERT INTO TBLOPPVSPRD (F_RECID, F_OPPID, F_PRDID, F_PRDCOUNT) VALUES "
                        "('V1', 'O1', 'P1', 2), ('V2', 'O1', 'P2', 25), ('V3', 'O1', 'P3', 1)"));
    QString id = QStringLiteral("00000000-0000-0000-0000-0000000000q1");
    ASSERT_EQ(alice->Upgrade(utOpportunityToQuotation, QStringLiteral("O1"), id), 0) << why(*alice);
    // The total is 2 * 1200 + 25 * 70 = 2400 + 1750 = 4150. The name is the opportunity's, and
    // both totals agree because no discount rate is set.
    EXPECT_EQ(rows(QStringLiteral("SELECT F_QTLNAME, F_ACCID, F_CNTCTID, F_QTLCURRIDX, F_OPPID, F_TTPRICE, F_TTVALUE "
                                  "FROM TBLQTLIST WHERE F_QTLID = '%1'")
                       .arg(id)),
              QStringLiteral("Harbour pumps/ACC1/C2/3/O1/4150/4150"));
    EXPECT_FALSE(rows(QStringLiteral("SELECT F_QTLNO FROM TBLQTLIST WHERE F_QTLID = '%1'").arg(id)).isEmpty());
    EXPECT_EQ(rows(QStringLiteral("SELECT F_PRDID, F_PRDCOUNT, F_PLID, F_CATPRICE, F_NETPRICE FROM TBLQTITEM "
                                  "WHERE F_HOSTRECID = '%1' ORDER BY F_PRDID")
                       .arg(id)),
              QStringLiteral("P1/2/PL3/1200/1200,P2/25/PL3/80/70"));
    // A copy is a new quotation with a new number and the same lines and totals.
    QString copy = QStringLiteral("00000000-0000-0000-0000-0000000000q2");
    ASSERT_EQ(alice->Duplicate(observa::ertQuotation, id, copy), 0) << why(*alice);
    // Two different numbers, and twice 4150 is 8300, so the copy has totals of its own equal to
    // those of the original.
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(DISTINCT F_QTLNO), SUM(F_TTVALUE) FROM TBLQTLIST")), QStringLiteral("2/8300"));
    EXPECT_EQ(rows(QStringLiteral("SELECT F_PRDID, F_NETPRICE FROM TBLQTITEM WHERE F_HOSTRECID = '%1' ORDER BY F_PRDID").arg(copy)),
              QStringLiteral("P1/1200,P2/70"));
}

// Bob's quotation, line and term are written while both users hold every right; only then is alice
// limited. Checks that come back empty for her are paired with one showing that the row exists or
// that she reads her own.
TEST_F(QuotesTest, AUserLimitedToHisOwnReadsNeitherAnotherUsersQuotationNorItsLinesAndTerms)
{
    auto bob = loggedIn(QStringLiteral("bob"));
    for (const char* id : {"QB"}) {
        ASSERT_EQ(bob->Insert(QStringLiteral("TBLQTLIST"), QStringLiteral("F_QTLID, F_QTLNAME"),
                              QStringLiteral("'%1', 'Bob''s offer'").arg(QString::fromLatin1(id)), QString::fromLatin1(id)),
                  0)
            << why(*bob);
    }
    ASSERT_EQ(bob->Insert(QStringLiteral("TBLQTITEM"), QStringLiteral("F_HOSTRECID, F_PRDID, F_NETPRICE"),
                          QStringLiteral("'QB', 'P1', 10"), {}),
              0)
        << why(*bob);
    ASSERT_EQ(bob->Insert(QStringLiteral("TBLQTTERM"), QStringLiteral("F_QTTMID, F_QTLID, F_CONTENT"),
                          QStringLiteral("'TB', 'QB', 'Net 30'"), QStringLiteral("TB")),
              0)
        << why(*bob);
    // Narrows user 1, who is alice, and leaves bob's rights alone. Bob's session was opened before
    // this and is still used below as the one who may read everything.
    exec(DataHostFixture::ownRangeRights(QStringLiteral("1")));
    m_observator = m_fixture.makeObservator();
    auto alice = loggedIn(QStringLiteral("alice"));
    ASSERT_EQ(alice->Insert(QStringLiteral("TBLQTLIST"), QStringLiteral("F_QTLID, F_QTLNAME"), QStringLiteral("'QA', 'Mine'"),
                            QStringLiteral("QA")),
              0)
        << why(*alice);
    ASSERT_EQ(alice->Insert(QStringLiteral("TBLQTITEM"), QStringLiteral("F_HOSTRECID, F_PRDID, F_NETPRICE"),
                            QStringLiteral("'QA', 'P1', 20"), {}),
              0)
        << why(*alice);

    EXPECT_EQ(read(*alice, QStringLiteral("SELECT F_QTLID FROM TBLQTLIST")), QStringLiteral("QA"));
    EXPECT_EQ(read(*alice, QStringLiteral("SELECT F_HOSTRECID FROM TBLQTITEM")), QStringLiteral("QA"));
    // Alice has no terms of her own, so the right answer is an empty read and not a refusal. Bob's
    // read of TB further down shows that the term is there.
    EXPECT_EQ(read(*alice, QStringLiteral("SELECT F_QTTMID FROM TBLQTTERM")), QString());
    EXPECT_EQ(frame(*alice, QStringLiteral("QuoteMyQuote"), QStringLiteral("F_QTLID")), QStringLiteral("QA"));
    // A detail frame opened on a record she may not read answers without rows, and does so without
    // an error.
    EXPECT_EQ(frame(*alice, QStringLiteral("QuoteDetail"), QStringLiteral("F_HOSTRECID"), QStringLiteral("QB")), QString());
    EXPECT_EQ(frame(*alice, QStringLiteral("QuoteDetail"), QStringLiteral("F_HOSTRECID"), QStringLiteral("QA")), QStringLiteral("QA"));
    EXPECT_EQ(frame(*alice, QStringLiteral("QuoteTerm"), QStringLiteral("F_QTTMID"), QStringLiteral("QB")), QString());
    EXPECT_EQ(frame(*bob, QStringLiteral("QuoteTerm"), QStringLiteral("F_QTTMID"), QStringLiteral("QB")), QStringLiteral("TB"));
    // The frame of all quotations is refused outright, whereas QuoteMyQuote opens for her and
    // shows only QA.
    EXPECT_EQ(frame(*alice, QStringLiteral("QuoteAllQuote"), QStringLiteral("F_QTLID")), QStringLiteral("refused"));
    // Nor can she write into it.
    EXPECT_EQ(alice->Insert(QStringLiteral("TBLQTITEM"), QStringLiteral("F_HOSTRECID, F_PRDID"), QStringLiteral("'QB', 'P2'"), {}), -1);
    // Still bob's single line for P1. It is counted past the session because alice could not see
    // an added line herself.
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM TBLQTITEM WHERE F_HOSTRECID = 'QB'")), QStringLiteral("1"));
    // Bob, who may read all, reads both.
    EXPECT_EQ(read(*bob, QStringLiteral("SELECT F_QTLID FROM TBLQTLIST")), QStringLiteral("QA,QB"));
}

// A line written without a number takes the next one of its document, also the lines one statement
// writes (a quotation made from an opportunity), so that a screen can name exactly the line it
// shows; a number the client gives is kept. The quotation frames carry type, state and template.
TEST_F(QuotesTest, LinesWithoutANumberAreNumberedPerDocumentAndTheFramesNameTypeStateAndTemplate)
{
    exec(QStringLiteral("INSERT INTO TBLPRODUCT (F_PRDID, F_PRDNAME, F_ISEFFECTIVE) VALUES ('P1', 'Pump', 1), ('P2', 'Valve', 1)"));
    exec(QStringLiteral("INSERT INTO TBLACCOUNT (F_ACCID, F_ACCSNAME) VALUES ('ACC1', 'Harbour Works')"));
    auto alice = loggedIn(QStringLiteral("alice"));
    for (const char* q : {"'QA', 1, 2", "'QB', 3, 5"})
        ASSERT_EQ(alice->Insert(QStringLiteral("TBLQTLIST"), QStringLiteral("F_QTLID, F_QTLTYPEIDX, F_QTLSTATUSIDX"),
                                QString::fromLatin1(q), {}),
                  0)
            << why(*alice);
    // The insert for QB comes between the two for QA. QA still gets 1 and 2 and QB starts at 1,
    // which a counter shared by all quotations would not give.
    for (const char* line : {"'QA', 'P1'", "'QB', 'P2'", "'QA', 'P2'"})
        ASSERT_EQ(alice->Insert(QStringLiteral("TBLQTITEM"), QStringLiteral("F_HOSTRECID, F_PRDID"), QString::fromLatin1(line), {}), 0)
            << why(*alice);
    ASSERT_EQ(alice->Insert(QStringLiteral("TBLQTITEM"), QStringLiteral("F_HOSTRECID, F_PRDID, F_SEQUENCENO"),
                            QStringLiteral("'QA', 'P1', 9"), {}),
              0)
        << why(*alice);
    EXPECT_EQ(rows(QStringLiteral("SELECT F_HOSTRECID, F_SEQUENCENO, F_PRDID FROM TBLQTITEM ORDER BY F_HOSTRECID, F_SEQUENCENO")),
              QStringLiteral("QA/1/P1,QA/2/P2,QA/9/P1,QB/1/P2"));
    // A changed line is the one its number names.
    ASSERT_EQ(alice->Update(QStringLiteral("TBLQTITEM"), QStringLiteral("F_PRDCOUNT = 4"), {},
                            QStringLiteral("F_HOSTRECID = 'QA' AND F_SEQUENCENO = 2")),
              0)
        << why(*alice);
    EXPECT_EQ(rows(QStringLiteral("SELECT F_SEQUENCENO FROM TBLQTITEM WHERE F_PRDCOUNT = 4")), QStringLiteral("2"));

    exec(QStringLiteral("INSERT INTO TBLOPPORTUNITY (F_OPPID, F_OPPNAME, F_ACCID) VALUES ('O1', 'Harbour pumps', 'ACC1')"));
    // The opportunity was written by SQL and not through a session, so its access list entry is
    // written by hand as well, with alice, user 1, as its primary holder. The upgrade is then run
    // in her session.
    exec(QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('O1', 1, 1)"));
    exec(QStringLiteral("INSERT INTO TBLOPPVSPRD (F_RECID, F_OPPID, F_PRDID, F_PRDCOUNT) VALUES ('V1', 'O1', 'P1', 2), "
                        "('V2', 'O1', 'P2', 3)"));
    QString id = QStringLiteral("00000000-0000-0000-0000-0000000000q9");
    ASSERT_EQ(alice->Upgrade(utOpportunityToQuotation, QStringLiteral("O1"), id), 0) << why(*alice);
    // Both lines come from one upgrade and still get 1 and 2; if each were numbered from the state
    // before the statement, they would share a number.
    EXPECT_EQ(rows(QStringLiteral("SELECT F_SEQUENCENO FROM TBLQTITEM WHERE F_HOSTRECID = '%1' ORDER BY F_SEQUENCENO").arg(id)),
              QStringLiteral("1,2"));

    // Three quotations are read: QA, QB and the one made from the opportunity, which has no type
    // or state. Its empty text sorts first, hence the leading comma. As the values are sorted, the
    // check does not tell which quotation holds which.
    EXPECT_EQ(frame(*alice, QStringLiteral("QuoteMyQuote"), QStringLiteral("QTLTYPE_DESCRIPT")), QStringLiteral(",Renewal,Standard"));
    EXPECT_EQ(frame(*alice, QStringLiteral("QuoteMyQuote"), QStringLiteral("QTLSTATUS_CNAME")), QStringLiteral(",已提交,已过期"));
}

// Competitors are the other companies that make products or stand on opportunities; an opportunity's
// competitors come with their products, and a limited user sees those of his own opportunities only.
TEST_F(QuotesTest, CompetitorsAreTheOtherMakersAndAnOpportunitysCompetitorsComeWithTheirProducts)
{
    exec(QStringLiteral("INSERT INTO TBLACCOUNT (F_ACCID, F_ACCSNAME) VALUES ('OWN', 'Us'), ('C1', 'Rival Pumps'), "
                        "('C2', 'Valve Co'), ('N1', 'A customer')"));
    // Makes OWN the server's own company. It makes a product like C1 does, so only this entry
    // keeps it out of the competitors and leaves CompetitorProduct empty for it.
    exec(QStringLiteral("UPDATE TBLSYSINFO SET F_ACCID = 'OWN'"));
    exec(QStringLiteral("INSERT INTO TBLPRODUCT (F_PRDID, F_PRDNAME, F_ACCID) VALUES ('OWNP', 'Our pump', 'OWN'), "
                        "('R1', 'Rival pump', 'C1'), ('R2', 'Rival motor', 'C1')"));
    auto alice = loggedIn(QStringLiteral("alice"));
    auto bob = loggedIn(QStringLiteral("bob"));
    ASSERT_EQ(alice->Insert(QStringLiteral("TBLOPPORTUNITY"), QStringLiteral("F_OPPID, F_OPPNAME"), QStringLiteral("'OA', 'Harbour'"),
                            QStringLiteral("OA")),
              0)
        << why(*alice);
    ASSERT_EQ(bob->Insert(QStringLiteral("TBLOPPORTUNITY"), QStringLiteral("F_OPPID, F_OPPNAME"), QStringLiteral("'OB', 'Mill'"),
                          QStringLiteral("OB")),
              0)
        << why(*bob);
    ASSERT_EQ(alice->Insert(QStringLiteral("TBLOPPCPTT"), QStringLiteral("F_OPPID, F_CPTTACCID, F_CPTTRANKIDX, F_DESCRIPT"),
                            QStringLiteral("'OA', 'C1', 1, 'cheaper by 5%'"), {}),
              0)
        << why(*alice);
    ASSERT_EQ(bob->Insert(QStringLiteral("TBLOPPCPTT"), QStringLiteral("F_OPPID, F_CPTTACCID"), QStringLiteral("'OB', 'C2'"), {}), 0)
        << why(*bob);

    // C1 qualifies by its products and by standing on OA, C2 only by standing on bob's opportunity
    // OB. N1 does neither and stays out. Alice still holds every right here, so an opportunity of
    // bob counts for her too.
    EXPECT_EQ(frame(*alice, QStringLiteral("CompetitorCompetitor"), QStringLiteral("F_ACCSNAME")), QStringLiteral("Rival Pumps,Valve Co"));
    EXPECT_EQ(frame(*alice, QStringLiteral("CompetitorProduct"), QStringLiteral("F_PRDNAME"), QStringLiteral("C1")),
              QStringLiteral("Rival motor,Rival pump"));
    EXPECT_EQ(frame(*alice, QStringLiteral("CompetitorProduct"), QStringLiteral("F_PRDNAME"), QStringLiteral("OWN")), QString());
    EXPECT_EQ(frame(*alice, QStringLiteral("OpportunityCompetitorProduct"), QStringLiteral("F_PRDNAME"), QStringLiteral("OA")),
              QStringLiteral("Rival motor,Rival pump"));
    // One row for each product of the competitor: C1 has two, so its single remark on OA appears
    // twice.
    EXPECT_EQ(frame(*alice, QStringLiteral("OpportunityCompetitorProduct"), QStringLiteral("CPTT_DESCRIPT"), QStringLiteral("OA")),
              QStringLiteral("cheaper by 5%,cheaper by 5%"));

    // Limited to his own records, alice no longer reads bob's opportunity's competitors.
    exec(DataHostFixture::ownRangeRights(QStringLiteral("1")));
    // The session alice opened earlier keeps running on the observator it was given; the checks
    // below use a new login made after the rights were narrowed.
    m_observator = m_fixture.makeObservator();
    auto limited = loggedIn(QStringLiteral("alice"));
    EXPECT_EQ(frame(*limited, QStringLiteral("OpportunityCompetitorProduct"), QStringLiteral("F_CPTTACCID"), QStringLiteral("OB")),
              QString());
    EXPECT_EQ(frame(*limited, QStringLiteral("OpportunityCompetitorProduct"), QStringLiteral("F_CPTTACCID"), QStringLiteral("OA")),
              QStringLiteral("C1,C1"));
    EXPECT_EQ(read(*limited, QStringLiteral("SELECT F_OPPID FROM TBLOPPCPTT")), QStringLiteral("OA"));
}

} // namespace
