// Products and price lists in-process: the product frames split own from competitors' products and
// answer template, unit, line and company; a price list's items, discounts, market orientations and
// pricing goals are read with the price list (a user who may not browse price lists reads none of
// them, by frame or by free select); a product that anything prices or sells is not deleted; a
// price list goes through its audit and then offers itself for documents, and is no longer deleted.
#include "datacenter.h"
#include "datahostfixture.h"
#include "localsession.h"

#include "authorityenums.h"
#include "db/connection.h"
#include "tobservator.h"

#include <gtest/gtest.h>

namespace {

using namespace qv;
using namespace qv::datahost;
using namespace qv::datahost::test;

// Both codes have the top bit set and do not fit a signed 32-bit number, so the tests cast the
// session's error number to quint32 before comparing.
constexpr quint32 kProductInUse = 0x800403A0u;
constexpr quint32 kAuditedNotDeletable = 0x800402A2u;

// GoogleTest builds a new object of this class for each test, so every test starts from SetUp's
// rights and seed rows. The seed inserts fixed keys such as 'P1' and 'PL1', which works only while
// the fixture gives each test its own fresh database.
class ProductsDataTest : public ::testing::Test {
protected:
    // Rights, audit rule and data are written first and the three sessions log in last, so each
    // session starts with its rights already in the tables. An ASSERT that fails inside sql(),
    // setWord() or seed() ends only that helper; SetUp goes on, and the test still counts as
    // failed.
    void SetUp() override
    {
        ASSERT_TRUE(m_fixture.ok()) << m_fixture.error().description.toStdString();
        m_observator = m_fixture.makeObservator();
        m_db = m_fixture.connect();
        ASSERT_TRUE(m_db);
        // Alice holds every cell of products and price lists; Bob none of price lists.
        setWord(kAlice, observa::ertProduct, 0x0E0E);
        // 0x1F00 is five bits, 0x0100 to 0x1000. Carol's word further down holds the lowest of
        // them, and the tests expect that one to be enough for browsing but not for writing.
        setWord(kAlice, observa::ertPriceList, 0x1F00);
        setWord(kBob, observa::ertProduct, 0);
        setWord(kBob, observa::ertPriceList, 0);
        setWord(kCarol, observa::ertPriceList, 0x100);
        // Carol audits Alice's price lists in one step (she may browse them).
        sql("INSERT INTO TBLAUDITRULE (F_AUDITRULEID, F_ARNAME) VALUES ('R1', 'Price desk')");
        // The nodes hang together by F_PNODEID: rule R1 holds step R1-S1, which holds R1-S1-A1.
        // The inner node names person 3 as the auditor, and the approval test expects Carol to be
        // the one who finds the list and audits it.
        sql("INSERT INTO TBLARNODE (F_ARNODEID, F_PNODEID, F_NODETYPE, F_NODENAME, F_SEQUENCENO) "
            "VALUES ('R1-S1', 'R1', 65537, 'Step', 1)");
        sql("INSERT INTO TBLARNODE (F_ARNODEID, F_PNODEID, F_NODETYPE, F_SEQUENCENO, F_ADTPSNID) "
            "VALUES ('R1-S1-A1', 'R1-S1', 131072, 1, 3)");
        // This ties the rule to user 1, who is also the creator of the seeded price list. The
        // approval test relies on it when it expects 'R1' in the list after the audit is
        // requested.
        sql("UPDATE TBLRECAUTH_U SET F_AUDITRULEID = 'R1' WHERE F_UID = 1 AND F_RECTYPEIDX = 8");
        seed();
        m_alice = loggedInSession(m_observator, QStringLiteral("alice"));
        m_bob = loggedInSession(m_observator, QStringLiteral("bob"));
        m_carol = loggedInSession(m_observator, QStringLiteral("carol"), kCarolPassword);
    }

    // Runs a statement on the plain database connection rather than through a session, so no
    // user's rights decide about it. Tests use it to prepare data. A failure reports the statement
    // with the database's error text. The function must return void because ASSERT_TRUE leaves it
    // with a plain return.
    void sql(const QString& text)
    {
        auto done = m_db->execute(text);
        ASSERT_TRUE(done.ok()) << text.toStdString() << ": " << done.error().description.toStdString();
    }
    // Takes string literals as they are. The text is read as UTF-8, and the call inside passes a
    // QString, so it reaches the other overload.
    void sql(const char* text) { sql(QString::fromUtf8(text)); }

    // Replaces the whole right word, so bits not passed are lost. Sessions opened earlier are left
    // alone: a test that calls this after SetUp makes a new observator and logs the user in again
    // before relying on the change.
    void setWord(qint32 uid, qint32 type, qint32 word)
    {
        sql(QStringLiteral("UPDATE TBLRECAUTH_U SET F_ARECAUTH = %1 WHERE F_UID = %2 AND F_RECTYPEIDX = %3")
                .arg(word)
                .arg(uid)
                .arg(type));
        // An UPDATE that matches no row still succeeds. The count shows that the user has exactly
        // one row for this type, so a missing row cannot pass as a right that was set.
        ASSERT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLRECAUTH_U WHERE F_UID = %1 AND "
                                                  "F_RECTYPEIDX = %2")
                                       .arg(uid)
                                       .arg(type)),
                  QStringLiteral("1"));
    }

    // Two own products and a competitor's, one price list with two items, a discount of each, an
    // orientation and a goal.
    void seed()
    {
        sql("INSERT INTO TBLACCOUNT (F_ACCID, F_ACCSNAME) VALUES ('RIVAL', 'Rival Ltd')");
        // Gives user 1 access to the rival's account. Bob gets no such row, which is why the first
        // test expects the company's name for Alice and an empty text for him.
        sql("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('RIVAL', 1, 1)");
        sql("INSERT INTO TBLPRDTMPLT (F_PRDTID, F_PRDTNAME, F_UNIT) VALUES ('T1', 'Pump', 'pcs')");
        sql("INSERT INTO TBLPRDLINE (F_PRDLINEID, F_PRDTID, F_PRDLINEDESCRIPT) VALUES ('L1', 'T1', 'Water')");
        // The three differ on purpose: P1 has a template and a line, P2 only a template, P9
        // neither. P9 is also left out of the price items below, so it is the product that nothing
        // holds back from deletion.
        sql("INSERT INTO TBLPRODUCT (F_PRDID, F_PRDNAME, F_PRDTID, F_PRDLINEID) VALUES "
            "('P1', 'Pump 100', 'T1', 'L1'), ('P2', 'Pump 200', 'T1', NULL), ('P9', 'Unsold', NULL, NULL)");
        // C1 alone sets F_ISCOMPETITOR. The products above leave the column out and are expected
        // to count as the company's own.
        sql("INSERT INTO TBLPRODUCT (F_PRDID, F_PRDNAME, F_ACCID, F_ISCOMPETITOR) VALUES ('C1', 'Rival pump', "
            "'RIVAL', 1)");
        // The row is written directly, so the creator has to be given here; user 1 is the one
        // whose right row carries rule R1.
        sql("INSERT INTO TBLPRICELIST (F_PLID, F_PLNAME, F_CREATORID) VALUES ('PL1', 'Spring', 1)");
        sql("INSERT INTO TBLPRICEITEM (F_PLID, F_PRDID, F_CATPRICE) VALUES ('PL1', 'P1', 100), ('PL1', 'P2', 200)");
        sql("INSERT INTO TBLDCTITEM (F_DCTIID, F_PLID, F_PRDID, F_ZBEGINPOINT, F_ZUPPERLIMIT, F_DIUPRICE) VALUES "
            "('D1', 'PL1', 'P1', 10, 99, 90)");
        // Only the indexes are stored. The frame is expected to turn 2 and 3 into names, while a
        // free select on this table answers the bare numbers.
        sql("INSERT INTO TBLPLMKTORT (F_PLID, F_MKTORTIDX, F_ISPRIMARY) VALUES ('PL1', 2, 1), ('PL1', 3, 0)");
        sql("INSERT INTO TBLPLPRICEGOAL (F_PLID, F_PRZGOALIDX, F_ISPRIMARY) VALUES ('PL1', 1, 1)");
    }

    static QString why(const DataCenter& s) { return s.ErrInfo()->Description(); }

    // The values of column in the rows a frame answers, joined by ','; "refused N" when it fails.
    static QString column(DataCenter& s, const QString& frame, const QString& name, const QString& master = {})
    {
        Recordset rs;
        // A failure becomes text, so it can never equal an expected list or the empty answer. With
        // error 0x800403A0 the result reads "refused 800403a0".
        if (s.OpenRecordset(rs, frame, master) != 0)
            return QStringLiteral("refused %1").arg(quint32(s.ErrInfo()->Number()), 0, 16);
        QStringList out;
        // A misspelt column is reported by name even when the recordset is empty; otherwise it
        // would look like a user who reads no rows.
        const int at = rs.fieldIndex(name);
        if (at < 0)
            return QStringLiteral("no column ") + name;
        for (int row = 0; row < rs.recordCount(); ++row)
            out << rs.value(row, at).displayText();
        // Sorting makes the result independent of the order in which rows arrive. It sorts as
        // text, so "10" would come before "9"; expected lists must be written in that order.
        out.sort();
        return out.join(u',');
    }
    // The same for a free select, of which only the first column is taken. An empty text means
    // that the query ran and gave no rows, or one row with an empty value.
    static QString select(DataCenter& s, const QString& text)
    {
        Recordset rs;
        if (s.OpenRecordsetByString(rs, text) != 0)
            return QStringLiteral("refused %1").arg(quint32(s.ErrInfo()->Number()), 0, 16);
        QStringList out;
        for (int row = 0; row < rs.recordCount(); ++row)
            out << rs.value(row, 0).displayText();
        out.sort();
        return out.join(u',');
    }

    // Members are destroyed in reverse order, so the sessions go first, then the connection and
    // the observator, and the fixture they all came from goes last. Keep it declared first.
    DataHostFixture m_fixture;
    std::shared_ptr<observa::TObservator> m_observator;
    std::unique_ptr<db::Database> m_db;
    std::unique_ptr<DataCenter> m_alice;
    std::unique_ptr<DataCenter> m_bob;
    std::unique_ptr<DataCenter> m_carol;
};

TEST_F(ProductsDataTest, ProductFramesSplitOwnFromCompetitorsProductsWithTheirDetails)
{
    // Products are the company's catalogue: every user reads them, with or without cells.
    for (DataCenter* s : {m_alice.get(), m_bob.get()}) {
        // The own and the competitors' frames together must give this full list: P1, P2 and P9
        // from one, C1 from the other, with none in both.
        EXPECT_EQ(column(*s, QStringLiteral("ProductAllProduct"), QStringLiteral("F_PRDID")),
                  QStringLiteral("C1,P1,P2,P9"));
        EXPECT_EQ(column(*s, QStringLiteral("ProductOwnProduct"), QStringLiteral("F_PRDID")), QStringLiteral("P1,P2,P9"));
        EXPECT_EQ(column(*s, QStringLiteral("ProductCompetitorProduct"), QStringLiteral("F_PRDID")),
                  QStringLiteral("C1"));
    }
    Recordset rs;
    // The empty third argument is the master record, which this frame does not need; the fourth is
    // a filter that narrows the frame to one row. P1 is chosen because it alone has both a
    // template and a line to show.
    ASSERT_EQ(m_alice->OpenRecordset(rs, QStringLiteral("ProductOwnProduct"), {}, QStringLiteral("F_PRDID = 'P1'")), 0)
        << why(*m_alice).toStdString();
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.value(0, rs.fieldIndex(QStringLiteral("PRDTMPLT_NAME"))).displayText(), QStringLiteral("Pump"));
    EXPECT_EQ(rs.value(0, rs.fieldIndex(QStringLiteral("PRDTMPLT_UNIT"))).displayText(), QStringLiteral("pcs"));
    EXPECT_EQ(rs.value(0, rs.fieldIndex(QStringLiteral("PRDLINE_DESCRIPT"))).displayText(), QStringLiteral("Water"));
    // The competitor's name shows to whoever may read its account: Bob sees the product without it.
    EXPECT_EQ(column(*m_alice, QStringLiteral("ProductCompetitorProduct"), QStringLiteral("ACC_SNAME")),
              QStringLiteral("Rival Ltd"));
    // One row with an empty name and no row at all both join to an empty text. That Bob does get
    // the row was checked above, where the same frame gave him C1.
    EXPECT_EQ(column(*m_bob, QStringLiteral("ProductCompetitorProduct"), QStringLiteral("ACC_SNAME")), QString());
}

TEST_F(ProductsDataTest, APriceListsRowsAreReadWithThePriceListAlone)
{
    // Each entry is opened with PL1 as the master record. The expected rows are in text order, as
    // column() returns them, so "Export market" stands before "Government".
    const struct {
        const char* frame;
        const char* column;
        const char* rows; // what Alice reads; Bob reads nothing
    } frames[] = {
        {"PricePriceList", "F_PLID", "PL1"},
        {"PricePriceDetail", "F_PRDID", "P1,P2"},
        {"PricePriceDetailEx", "F_DCTIID", "D1"},
        {"PriceMarketOrientation", "MKTORT_NAME", "Export market,Government"},
        {"PricePricingGoal", "PRZGOAL_NAME", "Market share"},
    };
    for (const auto& f : frames) {
        SCOPED_TRACE(f.frame);
        const QString frame = QString::fromLatin1(f.frame);
        const QString name = QString::fromLatin1(f.column);
        EXPECT_EQ(column(*m_alice, frame, name, QStringLiteral("PL1")), QString::fromLatin1(f.rows));
        // Bob's frame has to open and be empty. A refusal would come back as "refused ..." and
        // fail here.
        EXPECT_EQ(column(*m_bob, frame, name, QStringLiteral("PL1")), QString());
    }
    // The Chinese names come with the orientation and goal.
    EXPECT_EQ(column(*m_alice, QStringLiteral("PricePricingGoal"), QStringLiteral("PRZGOAL_CNAME"), QStringLiteral("PL1")),
              QStringLiteral("提高市场份额"));
    // These selects name no price list and no user, so whatever keeps the rows from Bob has to
    // come from the server. The last one reaches the price items by a join from products, a table
    // whose rows he may read, and must still give him nothing.
    const struct {
        const char* table;
        const char* alice;
    } tables[] = {
        {"SELECT F_PLID FROM TBLPRICELIST", "PL1"},
        {"SELECT F_PRDID FROM TBLPRICEITEM", "P1,P2"},
        {"SELECT F_DCTIID FROM TBLDCTITEM", "D1"},
        {"SELECT F_MKTORTIDX FROM TBLPLMKTORT", "2,3"},
        {"SELECT F_PRZGOALIDX FROM TBLPLPRICEGOAL", "1"},
        {"SELECT I.F_PRDID FROM TBLPRODUCT AS P INNER JOIN TBLPRICEITEM AS I ON I.F_PRDID = P.F_PRDID", "P1,P2"},
    };
    for (const auto& t : tables) {
        SCOPED_TRACE(t.table);
        EXPECT_EQ(select(*m_alice, QString::fromLatin1(t.table)), QString::fromLatin1(t.alice));
        EXPECT_EQ(select(*m_bob, QString::fromLatin1(t.table)), QString());
    }
}

TEST_F(ProductsDataTest, AProductThatIsPricedOrSoldIsNotDeleted)
{
    // P3, P4 and P5 are each named in one table only, so a refusal can be traced to that table:
    // the discount, the opportunity or the quotation. P1 is named twice, by a price item and by
    // discount D1.
    sql("INSERT INTO TBLOPPORTUNITY (F_OPPID, F_OPPNAME) VALUES ('O1', 'Deal')");
    sql("INSERT INTO TBLPRODUCT (F_PRDID, F_PRDNAME) VALUES ('P3', 'Discounted'), ('P4', 'Wanted'), ('P5', 'Quoted')");
    sql("INSERT INTO TBLDCTITEM (F_DCTIID, F_PLID, F_PRDID) VALUES ('D3', 'PL1', 'P3')");
    sql("INSERT INTO TBLOPPVSPRD (F_RECID, F_OPPID, F_PRDID) VALUES ('V4', 'O1', 'P4')");
    sql("INSERT INTO TBLQTLIST (F_QTLID, F_QTLNAME) VALUES ('Q1', 'Offer')");
    sql("INSERT INTO TBLQTITEM (F_HOSTRECID, F_PRDID) VALUES ('Q1', 'P5')");
    const struct {
        const char* product;
        const char* namedBy;
    } cases[] = {{"P1", "a price list's item"}, {"P3", "a quantity discount"}, {"P4", "an opportunity"},
                 {"P5", "a quotation's line"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.namedBy);
        const QString id = QString::fromLatin1(c.product);
        EXPECT_EQ(m_alice->Delete(QStringLiteral("TBLPRODUCT"), QStringLiteral("F_PRDID = '%1'").arg(id)), -1);
        // The return value -1 only says that the call failed. The number shows that the product
        // was refused for being in use, not for a missing right.
        EXPECT_EQ(quint32(m_alice->ErrInfo()->Number()), kProductInUse) << why(*m_alice).toStdString();
        EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLPRODUCT WHERE F_PRDID = '%1'").arg(id)),
                  QStringLiteral("1"));
    }
    // One refused product among several keeps them all.
    EXPECT_EQ(m_alice->Delete(QStringLiteral("TBLPRODUCT"), QStringLiteral("F_PRDID IN ('P9', 'P4')")), -1);
    // P9 is the one to count: nothing names it, so on its own it would be deleted, as the next
    // step shows.
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLPRODUCT WHERE F_PRDID = 'P9'")),
              QStringLiteral("1"));
    // A product nothing names goes; once its price list is gone, so does a priced one.
    ASSERT_EQ(m_alice->Delete(QStringLiteral("TBLPRODUCT"), QStringLiteral("F_PRDID = 'P9'")), 0)
        << why(*m_alice).toStdString();
    // P2 is named only by an item of PL1. Its deletion right after this succeeds only if the item
    // no longer counts once the list is gone. P1 would not do here without checking its discount
    // as well.
    sql("DELETE FROM TBLPRICELIST WHERE F_PLID = 'PL1'");
    ASSERT_EQ(m_alice->Delete(QStringLiteral("TBLPRODUCT"), QStringLiteral("F_PRDID = 'P2'")), 0)
        << why(*m_alice).toStdString();
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLPRODUCT WHERE F_PRDID IN ('P9', 'P2')")),
              QStringLiteral("0"));
}

TEST_F(ProductsDataTest, ProductsAreWrittenOnlyUnderTheRightOfTheirRange)
{
    // Bob has no product right; Carol may write competitors' products only; Alice both ranges.
    setWord(kCarol, observa::ertProduct, 0x000E);
    // Carol's word changed after SetUp, so she needs a new observator and a new login. Alice keeps
    // the session from SetUp, as her rights are the same.
    m_observator = m_fixture.makeObservator();
    m_bob = loggedInSession(m_observator, QStringLiteral("bob"));
    m_carol = loggedInSession(m_observator, QStringLiteral("carol"), kCarolPassword);
    // Reads every row that the statements below could change or add, past the sessions' rights.
    // Rows come as id/name joined by commas, so the first reading is "C1/Rival pump,P9/Unsold".
    // ORDER BY is needed, since nothing sorts the text afterwards.
    const auto names = [this] {
        return m_fixture.rows(QStringLiteral("SELECT F_PRDID, F_PRDNAME FROM TBLPRODUCT WHERE F_PRDID IN ('P9', 'C1', 'N1', 'N2', 'N3') "
                                             "ORDER BY F_PRDID"));
    };
    const QString before = names();
    EXPECT_EQ(m_bob->Update(QStringLiteral("TBLPRODUCT"), QStringLiteral("F_PRDNAME = 'Changed'"), {}, QStringLiteral("F_PRDID = 'P9'")), -1);
    EXPECT_EQ(m_bob->Insert(QStringLiteral("TBLPRODUCT"), QStringLiteral("F_PRDID, F_PRDNAME"), QStringLiteral("'N1', 'New'"), QStringLiteral("N1")), -1);
    EXPECT_EQ(m_bob->Delete(QStringLiteral("TBLPRODUCT"), QStringLiteral("F_PRDID = 'P9'")), -1);
    // P9 lies outside Carol's range because it is not marked as a competitor's. The insert after
    // it leaves F_ISCOMPETITOR out, so N2 counts as an own product and is refused too.
    EXPECT_EQ(m_carol->Update(QStringLiteral("TBLPRODUCT"), QStringLiteral("F_PRDNAME = 'Changed'"), {}, QStringLiteral("F_PRDID = 'P9'")), -1);
    EXPECT_EQ(m_carol->Insert(QStringLiteral("TBLPRODUCT"), QStringLiteral("F_PRDID, F_PRDNAME"), QStringLiteral("'N2', 'Own'"), QStringLiteral("N2")), -1);
    EXPECT_EQ(names(), before);
    ASSERT_EQ(m_carol->Update(QStringLiteral("TBLPRODUCT"), QStringLiteral("F_PRDNAME = 'Rival pump II'"), {}, QStringLiteral("F_PRDID = 'C1'")), 0)
        << why(*m_carol).toStdString();
    // The same insert passes once the row is marked as a competitor's: the values being written
    // decide the range of a new product.
    ASSERT_EQ(m_carol->Insert(QStringLiteral("TBLPRODUCT"), QStringLiteral("F_PRDID, F_PRDNAME, F_ACCID, F_ISCOMPETITOR"),
                              QStringLiteral("'N3', 'Rival valve', 'RIVAL', 1"), QStringLiteral("N3")),
              0)
        << why(*m_carol).toStdString();
    ASSERT_EQ(m_alice->Update(QStringLiteral("TBLPRODUCT"), QStringLiteral("F_PRDNAME = 'Unsold II'"), {}, QStringLiteral("F_PRDID = 'P9'")), 0)
        << why(*m_alice).toStdString();
    // N1 and N2 are missing, so the refused inserts left nothing behind, and P9 carries Alice's
    // name rather than "Changed".
    EXPECT_EQ(names(), QStringLiteral("C1/Rival pump II,N3/Rival valve,P9/Unsold II"));
}

TEST_F(ProductsDataTest, APicturesOrderIsKeptAndChangedOnlyUnderTheRightToChangeTheProduct)
{
    // Three pictures of P1 written without numbers go last each in turn; C1's count on their own.
    sql("INSERT INTO TBLFILE (F_FILEID, F_FNAME, F_FTYPE) VALUES ('F-C', 'front', 'png'), ('F-A', 'side', 'png'), "
        "('F-B', 'back', 'jpg'), ('F-R', 'rival', 'png')");
    // One statement for each link, because the numbers follow the order of insertion. The rival's
    // picture comes before P1's third on purpose: F-B must get 3, not 4. The file ids are out of
    // alphabetical order, so a list sorted by id would read side, back, front and fail.
    for (const char* link : {"('P1', 'F-C')", "('P1', 'F-A')", "('C1', 'F-R')", "('P1', 'F-B')"})
        sql(QStringLiteral("INSERT INTO TBLPRDPICTURE (F_PRDID, F_FILEID) VALUES ") + QLatin1String(link));
    // The frame answers the number; the list reads in its order.
    const auto order = [this](DataCenter& s, const QString& product) {
        Recordset rs;
        // The last argument sorts by the picture's number. Unlike column(), the rows are not
        // sorted again here, because their order is what is being tested.
        if (s.OpenRecordset(rs, QStringLiteral("ProductPicture"), product, {}, {}, QStringLiteral("F_SEQUENCENO")) != 0)
            return QStringLiteral("refused %1").arg(quint32(s.ErrInfo()->Number()), 0, 16);
        QStringList out;
        for (int row = 0; row < rs.recordCount(); ++row)
            out << rs.value(row, rs.fieldIndex(QStringLiteral("FILE__NAME"))).displayText() + u'/'
                       + rs.value(row, rs.fieldIndex(QStringLiteral("F_SEQUENCENO"))).displayText();
        return out.join(u',');
    };
    EXPECT_EQ(order(*m_alice, QStringLiteral("P1")), QStringLiteral("front/1,side/2,back/3"));
    EXPECT_EQ(order(*m_bob, QStringLiteral("C1")), QStringLiteral("rival/1"));

    // Alice, who may change products, adds one through the server (last) and moves it to the top.
    ASSERT_EQ(m_alice->Insert(QStringLiteral("TBLFILE"), QStringLiteral("F_FILEID, F_FNAME, F_FTYPE"),
                              QStringLiteral("'F-D', 'top', 'png'"), QStringLiteral("F-D")),
              0)
        << why(*m_alice).toStdString();
    ASSERT_EQ(m_alice->Insert(QStringLiteral("TBLPRDPICTURE"), QStringLiteral("F_PRDID, F_FILEID"),
                              QStringLiteral("'P1', 'F-D'"), QStringLiteral("P1")),
              0)
        << why(*m_alice).toStdString();
    EXPECT_EQ(order(*m_alice, QStringLiteral("P1")), QStringLiteral("front/1,side/2,back/3,top/4"));
    const struct {
        const char* file;
        int number;
    } moves[] = {{"F-D", 1}, {"F-C", 2}, {"F-A", 3}, {"F-B", 4}};
    // Each picture is given its final number by an update of its own. F-D asks for 1 while F-C
    // still has it, then F-C asks for 2 while F-A has it, so a number already taken within a
    // product must not be refused.
    for (const auto& m : moves)
        ASSERT_EQ(m_alice->Update(QStringLiteral("TBLPRDPICTURE"), QStringLiteral("F_SEQUENCENO = %1").arg(m.number), {},
                                  QStringLiteral("F_PRDID = 'P1' AND F_FILEID = '%1'").arg(QLatin1String(m.file))),
                  0)
            << why(*m_alice).toStdString();
    const QString moved = QStringLiteral("top/1,front/2,side/3,back/4");
    EXPECT_EQ(order(*m_bob, QStringLiteral("P1")), moved);

    // Bob, without the product right, may not reorder, add or remove a picture, even by hand.
    EXPECT_EQ(m_bob->Update(QStringLiteral("TBLPRDPICTURE"), QStringLiteral("F_SEQUENCENO = 9"), {},
                            QStringLiteral("F_PRDID = 'P1' AND F_FILEID = 'F-B'")),
              -1);
    // Without a condition the statement covers all pictures, and it must be refused as well.
    EXPECT_EQ(m_bob->Update(QStringLiteral("TBLPRDPICTURE"), QStringLiteral("F_SEQUENCENO = 9"), {}, {}), -1);
    EXPECT_EQ(m_bob->Insert(QStringLiteral("TBLPRDPICTURE"), QStringLiteral("F_PRDID, F_FILEID"),
                            QStringLiteral("'P2', 'F-A'"), QStringLiteral("P2")),
              -1);
    EXPECT_EQ(m_bob->Delete(QStringLiteral("TBLPRDPICTURE"), QStringLiteral("F_PRDID = 'P1' AND F_FILEID = 'F-C'")), -1);
    EXPECT_EQ(order(*m_alice, QStringLiteral("P1")), moved);
    // P2 had no pictures, so an empty list shows that Bob's insert added none.
    EXPECT_EQ(order(*m_alice, QStringLiteral("P2")), QString());

    // Carol may change competitors' products only: the rival's picture, not ours.
    setWord(kCarol, observa::ertProduct, 0x000E);
    m_observator = m_fixture.makeObservator();
    m_carol = loggedInSession(m_observator, QStringLiteral("carol"), kCarolPassword);
    // One statement covers a picture Carol may change, F-R, and one of P1's, F-B. It must fail as
    // a whole; the next check shows that F-B still has number 4.
    EXPECT_EQ(m_carol->Update(QStringLiteral("TBLPRDPICTURE"), QStringLiteral("F_SEQUENCENO = 9"), {},
                              QStringLiteral("F_FILEID IN ('F-R', 'F-B')")),
              -1);
    EXPECT_EQ(order(*m_alice, QStringLiteral("P1")), moved);
    // C1 has a single picture, yet 5 is kept as written: numbers are not closed up to 1.
    ASSERT_EQ(m_carol->Update(QStringLiteral("TBLPRDPICTURE"), QStringLiteral("F_SEQUENCENO = 5"), {},
                              QStringLiteral("F_FILEID = 'F-R'")),
              0)
        << why(*m_carol).toStdString();
    EXPECT_EQ(order(*m_alice, QStringLiteral("C1")), QStringLiteral("rival/5"));
}

TEST_F(ProductsDataTest, APriceListAndItsRowsAreWrittenOnlyUnderThePriceListRights)
{
    // Bob has no price-list right, Carol may browse them only.
    const auto state = [this] {
        // Lists and items in one text, read directly from the database: "PL1/Spring P1/100,P2/200"
        // at the start. Any change by Bob or Carol would show in it.
        return m_fixture.rows(QStringLiteral("SELECT F_PLID, F_PLNAME FROM TBLPRICELIST ORDER BY F_PLID")) + u' '
               + m_fixture.rows(QStringLiteral("SELECT F_PRDID, F_CATPRICE FROM TBLPRICEITEM ORDER BY F_PRDID"));
    };
    const QString before = state();
    // The inserts must return -1. The results of the updates and the delete are dropped, so the
    // test does not settle whether they fail or succeed without touching a row; the unchanged
    // state decides.
    for (DataCenter* s : {m_bob.get(), m_carol.get()}) {
        EXPECT_EQ(s->Insert(QStringLiteral("TBLPRICELIST"), QStringLiteral("F_PLID, F_PLNAME"), QStringLiteral("'PLX', 'Mine'"),
                            QStringLiteral("PLX")),
                  -1);
        (void)s->Update(QStringLiteral("TBLPRICELIST"), QStringLiteral("F_PLNAME = 'Changed'"), {}, QStringLiteral("F_PLID = 'PL1'"));
        (void)s->Update(QStringLiteral("TBLPRICEITEM"), QStringLiteral("F_CATPRICE = 1"), {}, QStringLiteral("F_PLID = 'PL1'"));
        (void)s->Delete(QStringLiteral("TBLPRICEITEM"), QStringLiteral("F_PLID = 'PL1'"));
        EXPECT_EQ(s->Insert(QStringLiteral("TBLPRICEITEM"), QStringLiteral("F_PLID, F_PRDID, F_CATPRICE"), QStringLiteral("'PL1', 'P9', 5"),
                            QString()),
                  -1);
        EXPECT_EQ(state(), before);
    }
    // Alice's update of the same table goes through, so the unchanged state above comes from the
    // missing rights and not from a table nobody can write.
    ASSERT_EQ(m_alice->Update(QStringLiteral("TBLPRICEITEM"), QStringLiteral("F_CATPRICE = 110"), {}, QStringLiteral("F_PLID = 'PL1' AND F_PRDID = 'P1'")), 0)
        << why(*m_alice).toStdString();
    EXPECT_EQ(m_fixture.rows(QStringLiteral("SELECT F_CATPRICE FROM TBLPRICEITEM WHERE F_PRDID = 'P1'")), QStringLiteral("110"));
}

TEST_F(ProductsDataTest, AnApprovedPriceListIsOfferedForDocuments)
{
    // Before the audit the list is not offered even to its creator, who can browse it.
    EXPECT_EQ(column(*m_alice, QStringLiteral("AvailablePriceList"), QStringLiteral("F_PLID")), QString());
    ASSERT_EQ(m_alice->RequestAuditing(QStringLiteral("TBLPRICELIST"), QStringLiteral("PL1")), 0)
        << why(*m_alice).toStdString();
    // Requesting the audit moves the status to 1 and fills in the rule from the creator's right
    // row. There is only one price list, so the query needs no condition.
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT F_AUDITSTIDX || '/' || F_AUDITRULEID FROM TBLPRICELIST")),
              QStringLiteral("1/R1"));
    EXPECT_EQ(column(*m_carol, QStringLiteral("PriceAudit"), QStringLiteral("F_PLID")), QStringLiteral("PL1"));
    // The 1 is the approving verdict. The rule has a single step, so this one call ends the audit
    // and the status goes from 1 to 2.
    ASSERT_EQ(m_carol->Audit(QStringLiteral("TBLPRICELIST"), QStringLiteral("PL1"), 1, QStringLiteral("fine")), 0)
        << why(*m_carol).toStdString();
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT F_AUDITSTIDX FROM TBLPRICELIST")), QStringLiteral("2"));
    EXPECT_EQ(column(*m_alice, QStringLiteral("AvailablePriceList"), QStringLiteral("F_PLID")), QStringLiteral("PL1"));
    // Once she has given her verdict, the list leaves Carol's own audit frame.
    EXPECT_EQ(column(*m_carol, QStringLiteral("PriceAudit"), QStringLiteral("F_PLID")), QString());
    // An approved price list stays, with its items.
    EXPECT_EQ(m_alice->Delete(QStringLiteral("TBLPRICELIST"), QStringLiteral("F_PLID = 'PL1'")), -1);
    // Alice may delete price lists by her rights, so the number has to show that the audit is what
    // stopped her.
    EXPECT_EQ(quint32(m_alice->ErrInfo()->Number()), kAuditedNotDeletable) << why(*m_alice).toStdString();
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLPRICEITEM WHERE F_PLID = 'PL1'")),
              QStringLiteral("2"));
}

TEST_F(ProductsDataTest, ReferenceListsOfThePickersAnswerInBothLanguages)
{
    // Bob is used because his words for products and price lists are both 0: the pickers' lists
    // must answer without either right.
    EXPECT_EQ(select(*m_bob, QStringLiteral("SELECT F_MKTORT FROM TURMKTORT WHERE F_MKTORTIDX = 1")),
              QStringLiteral("Domestic market"));
    EXPECT_EQ(select(*m_bob, QStringLiteral("SELECT F_PRZGOALCNAME FROM TURPRICEGOAL WHERE F_PRZGOALIDX = 2")),
              QStringLiteral("追求利润"));
    EXPECT_EQ(select(*m_bob, QStringLiteral("SELECT F_PRDUNIT FROM TUCPRDUNIT WHERE F_LANGUAGE = 'Chinese' AND "
                                            "F_PRDUNIT = '套'")),
              QStringLiteral("套"));
    // Every user may suggest a unit, as a country.
    ASSERT_EQ(m_bob->Insert(QStringLiteral("TUCPRDUNIT"), QStringLiteral("F_PRDUNIT"), QStringLiteral("'pallet'"),
                            QStringLiteral("pallet")),
              0)
        << why(*m_bob).toStdString();
    // Read directly from the table, so it shows that the row was stored and not merely that the
    // call returned 0.
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TUCPRDUNIT WHERE F_PRDUNIT = 'pallet'")),
              QStringLiteral("1"));
}

} // namespace
