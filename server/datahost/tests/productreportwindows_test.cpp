// The price list, product statistics, product inventory and inventory statistics windows over
// in-process DataHost sessions, on a small base: two price lists, three warehouses, ten products and
// the opportunities of three users (Alice of team 1, Bob and Carol of team 2). Each window prints what
// a direct read of the rows gives; the product statistics' three scopes follow the session's user
// whatever ids the caller passes; printing writes nothing.
#include "datacenter.h"
#include "datahostfixture.h"
#include "localsession.h"
#include "personalinformation.h"

#include "productreportwindows.h"
#include "reportstate.h"
#include "tobservator.h"

#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"
#include "qstringprint.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLocale>

namespace {

using namespace qv;
using namespace qv::datahost;
using namespace qv::datahost::test;

// The windows' reads on one in-process session.
class SessionPort final : public reports::ReportDataPort, public reports::ProductReportDataPort {
public:
    // Keeps a reference and takes no ownership, so the session must outlive the port. The port is
    // handed to process-wide setters, which is why TearDown clears them before the fixture's
    // sessions are destroyed.
    explicit SessionPort(DataCenter& session) : m_session(session) {}
    qint32 GetReport(Recordset& groups, Recordset& detail, const QString& reportName, const QString& frameName,
                     const QString& condition, const QString& orderBy) override
    {
        return m_session.GetReport(groups, detail, reportName, frameName, condition, orderBy);
    }
    qint32 OpenRecordset(Recordset& rs, const QString& frameName, const QString& condition) override
    {
        // The empty third argument is passed on purpose: the port's interface has no parameter for
        // it, and the condition has to land in the fourth place.
        return m_session.OpenRecordset(rs, frameName, {}, condition);
    }
    qint32 OpenRecordsetByString(Recordset& rs, const QString& query) override
    {
        return m_session.OpenRecordsetByString(rs, query);
    }
    qint32 GetStatistic(Recordset& rs, const QString& name, const QString& frameName, const QString& condition) override
    {
        return m_session.GetStatistic(rs, name, frameName, condition);
    }
    // The user and team come from the session's own login, not from the report state. That is how
    // the statistics windows can scope by user while the tests put other ids into that state. A
    // session without user information gives an error result instead of a user.
    Result<reports::SessionUser> sessionUser() override
    {
        const auto me = m_session.MyInfo();
        if (!me)
            return ErrorInfo{quint32(-1), QStringLiteral("test"), QStringLiteral("no user")};
        return reports::SessionUser{me->UID().value(), me->TEAMID().value()};
    }
    ErrorInfo lastError() override
    {
        // Rebuilds the session's error as an ErrorInfo. The number is converted to unsigned, so a
        // negative one wraps, as the quint32(-1) in sessionUser does.
        const auto e = m_session.ErrInfo();
        return ErrorInfo{quint32(e->Number()), e->Source(), e->Description()};
    }

private:
    DataCenter& m_session;
};

// The rows of the work book that hold text, each as its cells of the given columns joined by '|'.
QStringList printedRows(reports::ReportWindowFrame& window, std::initializer_list<qint32> columns)
{
    QStringList out;
    // Reads the work book, whose rows count from 1. The loop's upper bound is CurrentRow from the
    // shared report state, not a property of this window, so call this before another window is
    // loaded; otherwise the bound may belong to that other window.
    const reports::BookSheet& work = window.workBook().currentSheet();
    for (qint32 row = 1; row < reports::reportState().CurrentRow; ++row) {
        QStringList cells;
        bool any = false;
        for (qint32 column : columns) {
            cells << work.text(row, column);
            // Emptiness is judged on the requested columns alone: a row with text only in other
            // columns is dropped like a blank one. With columns 1 and 3, the cells "Lyon" and "2"
            // give "Lyon|2", while two empty cells give no entry instead of "|".
            any = any || !cells.last().isEmpty();
        }
        if (any)
            out << cells.join(u'|');
    }
    return out;
}

// A new object, and with it a new m_fixture and new logins, is made for each test. The report
// state, the two data ports and the default locale are process-wide, so SetUp and TearDown put the
// state and ports back to a known start.
class ProductReportWindowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_fixture.ok()) << m_fixture.error().description.toStdString();
        // The expected texts hold US formats such as 1,203pcs and $1200.00, so the locale is fixed
        // here instead of being taken from the machine that runs the test.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // The tests set just the fields they need and count on defaults for the rest; the
        // inventory statistics test, for example, never sets a sort order. A value left from an
        // earlier test would change what is printed.
        reports::reportState() = reports::ReportState();
        // Everyone browses every range, products and price lists: the windows' own scope decides.
        ASSERT_TRUE(m_fixture.execute(DataHostFixture::browseEveryRange(QStringLiteral("1, 2, 3"))));
        ASSERT_TRUE(m_fixture.execute(DataHostFixture::everyRight(QStringLiteral("1, 2, 3"), QStringLiteral("7, 8"))));
        // The rows are in place before the observator is made and the three users log in, so the
        // sessions start on a complete base.
        seed();
        m_observator = m_fixture.makeObservator();
        m_alice = loggedInSession(m_observator, QStringLiteral("alice"));
        m_bob = loggedInSession(m_observator, QStringLiteral("bob"));
        m_carol = loggedInSession(m_observator, QStringLiteral("carol"), kCarolPassword);
    }
    void TearDown() override
    {
        // The installed port refers to a DataCenter owned by this object. Members are destroyed
        // after TearDown, so dropping the port here keeps the global pointers from outliving the
        // session they read through.
        reports::setReportDataPort(nullptr);
        reports::setProductReportDataPort(nullptr);
        reports::reportState() = reports::ReportState();
    }

    // Runs the statements in order and stops at the first that fails, printing its SQL with the
    // database's error. The assertions are fatal for this helper alone: they return from exec, and
    // the caller carries on.
    void exec(const QStringList& statements)
    {
        db::Database* c = m_fixture.connection();
        ASSERT_TRUE(c);
        for (const QString& sql : statements) {
            auto done = c->execute(sql);
            ASSERT_TRUE(done.ok()) << sql.toStdString() << ": " << done.error().description.toStdString();
        }
    }

    // The gaps in the rows are deliberate inputs for the expectations: template T3 has no unit,
    // list PL2 no dates, product P10 no template and no prices, warehouse W3 no account, and
    // account ACC3 no address. Filling one of them, or changing a quantity, changes the expected
    // rows of the tests below.
    void seed()
    {
        // The currency row is already in the fixture's base, so its index is looked up, not
        // assumed. An empty answer stops the seeding before the price lists would be inserted with
        // a broken value.
        const QString usd = m_fixture.scalar(QStringLiteral("SELECT F_CURRIDX FROM TURCURRENCY WHERE F_CURRCODE = 'USD'"));
        ASSERT_FALSE(usd.isEmpty());
        QStringList products;
        const char* names[10] = {"Printer X1", "Printer X2", "Toner black", "Toner colour", "Paper A4",
                                 "Paper A3",   "Cable",      "Stand",       "Tray",         "Manual"};
        // The number is padded to two digits and fills both %1 places. Every third product has no
        // model, products 1-2 belong to T1, 3-4 to T2, 5-9 to T3 and the tenth to none. So i = 3
        // gives ('P03', 'N-03', 'Toner black', NULL, 'T2') and i = 10 gives ('P10', 'N-10',
        // 'Manual', 'S-10', NULL).
        for (int i = 1; i <= 10; ++i)
            products << QStringLiteral("('P%1', 'N-%1', '%2', %3, %4)")
                            .arg(i, 2, 10, QChar(u'0'))
                            .arg(QLatin1String(names[i - 1]))
                            .arg(i % 3 == 0 ? QStringLiteral("NULL") : QStringLiteral("'S-%1'").arg(i))
                            .arg(i <= 2 ? QStringLiteral("'T1'") : i <= 4 ? QStringLiteral("'T2'")
                                 : i == 10 ? QStringLiteral("NULL") : QStringLiteral("'T3'"));
        // Order matters: the UPDATE that puts the T1 products on line L1 finds them only after the
        // product insert. In the TBLACL statement kAlice fills both %1 places, so Alice is primary
        // on OA and also a non-primary member of Bob's OB; the personal and team scopes are told
        // apart by that last row.
        exec({
            QStringLiteral("INSERT INTO TBLPRDTMPLT (F_PRDTID, F_PRDTNAME, F_UNIT) VALUES "
                           "('T1', 'Printers', 'pcs'), ('T2', 'Toner', 'box'), ('T3', 'Supplies', NULL)"),
            QStringLiteral("INSERT INTO TBLPRDLINE (F_PRDLINEID, F_PRDTID, F_PRDLINEDESCRIPT) VALUES ('L1', 'T1', 'Office')"),
            QStringLiteral("INSERT INTO TBLPRODUCT (F_PRDID, F_PRDNO, F_PRDNAME, F_PRDSPEC, F_PRDTID) VALUES ")
                + products.join(QStringLiteral(", ")),
            QStringLiteral("UPDATE TBLPRODUCT SET F_PRDLINEID = 'L1' WHERE F_PRDTID = 'T1'"),
            QStringLiteral("INSERT INTO TBLPRICELIST (F_PLID, F_PLNAME, F_EDATE, F_TDATE, F_PLCURRIDX) VALUES "
                           "('PL1', 'Retail 2026', '2026-01-01 00:00:00', '2026-12-31 00:00:00', %1), "
                           "('PL2', 'Dealer', NULL, NULL, %1)")
                .arg(usd),
            QStringLiteral("INSERT INTO TBLPRICEITEM (F_PLID, F_PRDID, F_CATPRICE, F_LOWPRICE) VALUES "
                           "('PL1', 'P01', 1200, 1050), ('PL1', 'P02', 1450.5, NULL), ('PL1', 'P03', 35, NULL), "
                           "('PL1', 'P05', 4.25, 4), ('PL1', 'P10', NULL, NULL), ('PL2', 'P01', 999, NULL), "
                           "('PL2', 'P03', 30, 28.5)"),
            // Printer X1's quantity discounts on the retail list, the open-ended step written first.
            QStringLiteral("INSERT INTO TBLDCTITEM (F_DCTIID, F_PLID, F_PRDID, F_ZBEGINPOINT, F_ZUPPERLIMIT, F_DIUPRICE) "
                           "VALUES ('D2', 'PL1', 'P01', 50, NULL, 1000), ('D1', 'PL1', 'P01', 10, 49, 1100), "
                           "('D3', 'PL2', 'P03', 100, NULL, 25)"),
            QStringLiteral("INSERT INTO TBLACCOUNT (F_ACCID, F_ACCSNAME) VALUES ('ACC1', 'Acme'), ('ACC2', 'Bolt'), "
                           "('ACC3', 'Cora')"),
            QStringLiteral("INSERT INTO TBLADDRESS (F_ADDRID, F_ACCID, F_ISPRIMARY, F_ADDRCITY, F_ADDRPROVINCE) VALUES "
                           "('AD1', 'ACC1', 1, 'Lyon', 'Rhone'), ('AD2', 'ACC2', 1, 'Paris', NULL)"),
            QStringLiteral("INSERT INTO TBLINVENTORY (F_INVID, F_INVNAME, F_ACCID, F_ADDRDETAIL) VALUES "
                           "('W1', 'North', 'ACC1', '1 Quay'), ('W2', 'South', 'ACC2', NULL), ('W3', 'East', NULL, '3 Road')"),
            QStringLiteral("INSERT INTO TBLINVSTOCK (F_STOCKID, F_INVID, F_PRDID, F_GOODQTY, F_BADQTY, F_INVSTATUSIDX) VALUES "
                           "('K1', 'W1', 'P01', 1200, 3, 1), ('K2', 'W2', 'P01', 40, 0, 2), ('K3', 'W1', 'P03', 10, 2, 4), "
                           "('K4', 'W3', 'P03', 5, 0, 1), ('K5', 'W1', 'P01', 0, 7, 4)"),
            // Alice's opportunity on Acme, Bob's on Bolt, Carol's on Cora (no address).
            QStringLiteral("INSERT INTO TBLOPPORTUNITY (F_OPPID, F_OPPNAME, F_ACCID) VALUES ('OA', 'Alpha', 'ACC1'), "
                           "('OB', 'Bravo', 'ACC2'), ('OC', 'Charlie', 'ACC3')"),
            QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('OA', %1, 1), ('OB', %2, 1), "
                           "('OC', %3, 1), ('OB', %1, 0)")
                .arg(kAlice)
                .arg(kBob)
                .arg(kCarol),
            QStringLiteral("INSERT INTO TBLOPPVSPRD (F_RECID, F_OPPID, F_PRDID, F_PRDCOUNT) VALUES "
                           "('V1', 'OA', 'P01', 2), ('V2', 'OA', 'P02', 3), ('V3', 'OB', 'P01', 5), "
                           "('V4', 'OC', 'P03', 7), ('V5', 'OC', 'P01', 1)"),
        });
    }

    // One object serves both port interfaces, so a window's report reads and its product reads go
    // through the same session. It replaces the port of the session used before.
    void use(DataCenter& session)
    {
        auto port = std::make_shared<SessionPort>(session);
        reports::setReportDataPort(port);
        reports::setProductReportDataPort(port);
    }
    // The port is installed before the window is built and loaded, so the load reads as the given
    // session's user. Fill in the report state before calling this. The extra arguments go to the
    // window's constructor, such as the grouping column of the statistics window. The port stays
    // on this session until the next call or TearDown.
    template <class W, class... Args>
    std::unique_ptr<W> loaded(DataCenter& session, Args&&... args)
    {
        use(session);
        auto window = std::make_unique<W>(std::forward<Args>(args)...);
        window->load();
        return window;
    }
    // What printing must leave as it was.
    QString stored()
    {
        // The counts reveal added or removed rows and the sums reveal altered quantities. The
        // results are joined into one text, so a test compares a single value from before and
        // after printing.
        return m_fixture.rows(QStringLiteral("SELECT COUNT(*), SUM(F_PRDCOUNT) FROM TBLOPPVSPRD"))
            + m_fixture.rows(QStringLiteral("SELECT COUNT(*), SUM(F_GOODQTY), SUM(F_BADQTY) FROM TBLINVSTOCK"))
            + m_fixture.rows(QStringLiteral("SELECT COUNT(*) FROM TBLPRICEITEM"))
            + m_fixture.rows(QStringLiteral("SELECT COUNT(*) FROM TBLACL"));
    }

    // Members are destroyed in reverse order, so the sessions go before the observator they were
    // logged in on, and the database fixture goes last. Keep this order when adding members.
    DataHostFixture m_fixture;
    std::shared_ptr<observa::TObservator> m_observator;
    std::unique_ptr<DataCenter> m_alice;
    std::unique_ptr<DataCenter> m_bob;
    std::unique_ptr<DataCenter> m_carol;
    std::shared_ptr<ui::RecordingMessageBoxPort> m_boxes = std::make_shared<ui::RecordingMessageBoxPort>();
    // Must stay below m_boxes, which it is initialised from. While it lives, the tests find the
    // windows' message boxes in m_boxes->records().
    ui::ScopedMessageBoxPort m_scoped{m_boxes};
};

TEST_F(ProductReportWindowsTest, APriceListPrintsItsItemsByTemplate)
{
    const QString before = stored();
    reports::ReportState& state = reports::reportState();
    state.ReportName = QStringLiteral("PriceItemByProductTemplate");
    state.FrameName = QStringLiteral("PricePriceList");
    // For this window the condition is the bare id of a price list, not an SQL term as in the
    // statistics test.
    state.ReportCondition = QStringLiteral("PL1");
    state.ReportSortOrder = QStringLiteral("PRD_NO");
    auto window = loaded<reports::PriceListWindow>(*m_alice);
    // A recorded message box means that loading failed, and its text becomes the failure message.
    // The streamed part is evaluated only when the assertion fails, so first() is not called on an
    // empty list.
    ASSERT_TRUE(m_boxes->records().isEmpty()) << m_boxes->records().first().request.text.toStdString();
    // The template without a name first (its caption row empty), on either back-end.
    // Each item with its lowest price and its quantity discounts, a step a line in the order of the
    // quantities; the other list's discounts stay on that list.
    const QString headings =
        QStringLiteral("Part No.|Product Name|Model No.|Product Line|Unit|Unit Price|Lowest Price|Quantity Discounts");
    // No caption stands before these headings, because printedRows drops the empty caption row.
    // P10 has no template, line, unit or prices, which leaves its last five cells empty.
    const QStringList unnamed{headings, "N-10|Manual|S-10|||||"};
    // The templates follow by name, not by id: Printers, Supplies, Toner. For N-01 the step D1 (10
    // to 49) comes before D2 (from 50, no upper limit) although D2 was inserted first. A missing
    // price stays blank instead of becoming zero, as the lowest price of N-02 shows.
    const QStringList named{"Printers|||||||",
                            headings,
                            "N-01|Printer X1|S-1|Office|pcs|$1200.00|$1050.00|10 - 49: $1100.00\n50+: $1000.00",
                            "N-02|Printer X2|S-2|Office|pcs|$1450.50||",
                            "Supplies|||||||",
                            headings,
                            "N-05|Paper A4|S-5|||$4.25|$4.00|",
                            "Toner|||||||",
                            headings,
                            "N-03|Toner black|||box|$35.00||"};
    const QStringList head{"Retail 2026|||||||", "Validity 2026-01-01 to 2026-12-31|||||||"};
    // The compared texts stand in the odd columns; whatever the even ones hold is not checked.
    const std::initializer_list<qint32> columns{1, 3, 5, 7, 9, 11, 13, 15};
    EXPECT_EQ(printedRows(*window, columns), head + unnamed + named);

    // The second list has no dates: no validity line.
    state.ReportCondition = QStringLiteral("PL2");
    // Only the condition changes; report name, frame and sort order are still those set for the
    // first list. P01 is on both lists, so this also shows that its retail price of 1200, lowest
    // price of 1050 and discount steps do not leak into the dealer list.
    auto dealer = loaded<reports::PriceListWindow>(*m_bob);
    EXPECT_EQ(printedRows(*dealer, columns),
              (QStringList{"Dealer|||||||", "Printers|||||||", headings, "N-01|Printer X1|S-1|Office|pcs|$999.00||",
                           "Toner|||||||", headings, "N-03|Toner black|||box|$30.00|$28.50|100+: $25.00"}));
    EXPECT_EQ(stored(), before);
}

TEST_F(ProductReportWindowsTest, TheStatisticsScopeFollowsTheSessionsUser)
{
    const QString before = stored();
    // One window load and its expected rows. The session pointer is borrowed from the fixture, and
    // the name serves the failure message.
    struct Case {
        const char* who;
        DataCenter* session;
        reports::Enum_PrdReportMode mode;
        QStringList rows;
    };
    const QStringList heading{"Product Statistics By City|", "City|Quantity"};
    // Builds the block expected for one product: its caption, the column headings again, then the
    // city lines. This is why the comparison in the loop takes only the title row from heading.
    const auto product = [&](const char* caption, QStringList lines) {
        return QStringList{QString::fromLatin1(caption) + u'|', QStringLiteral("City|Quantity")} + lines;
    };
    using M = reports::Enum_PrdReportMode;
    // Quantities are summed by the account's city, the largest first: P01 has 5 on Bolt in Paris,
    // 2 on Acme in Lyon and 1 on Cora, whose missing address reads "Unknown". The caption of N-03
    // ends in a space because that product has no model.
    const QStringList all = product("N-01 Printer X1 S-1", {"Paris|5", "Lyon|2", "Unknown|1"})
        + product("N-02 Printer X2 S-2", {"Lyon|3"}) + product("N-03 Toner black ", {"Unknown|7"});
    // Being a member of an opportunity is enough for the personal scope, so Alice sees Bob's
    // Paris|5 there. Her team scope leaves it out: it goes by the primary member, and Bob is in
    // team 2. Bob and Carol share that team and so expect equal team rows.
    const QList<Case> cases{
        // Alice is on her own opportunity and on Bob's.
        {"alice", m_alice.get(), M::E_MyPrdReport,
         product("N-01 Printer X1 S-1", {"Paris|5", "Lyon|2"}) + product("N-02 Printer X2 S-2", {"Lyon|3"})},
        {"bob", m_bob.get(), M::E_MyPrdReport, product("N-01 Printer X1 S-1", {"Paris|5"})},
        {"carol", m_carol.get(), M::E_MyPrdReport,
         product("N-01 Printer X1 S-1", {"Unknown|1"}) + product("N-03 Toner black ", {"Unknown|7"})},
        {"alice", m_alice.get(), M::E_MyTeamPrdReport,
         product("N-01 Printer X1 S-1", {"Lyon|2"}) + product("N-02 Printer X2 S-2", {"Lyon|3"})},
        {"bob", m_bob.get(), M::E_MyTeamPrdReport,
         product("N-01 Printer X1 S-1", {"Paris|5", "Unknown|1"}) + product("N-03 Toner black ", {"Unknown|7"})},
        {"carol", m_carol.get(), M::E_MyTeamPrdReport,
         product("N-01 Printer X1 S-1", {"Paris|5", "Unknown|1"}) + product("N-03 Toner black ", {"Unknown|7"})},
        {"alice", m_alice.get(), M::E_AllPrdReport, all},
        {"bob", m_bob.get(), M::E_AllPrdReport, all},
        {"carol", m_carol.get(), M::E_AllPrdReport, all},
    };
    for (const Case& c : cases) {
        reports::ReportState& state = reports::reportState();
        state.ReportOpenMode = c.mode;
        state.ReportCondition.clear();
        state.ReportUserID = kBob; // the caller's ids, which the scope never takes
        state.ReportTeamID = 2;
        auto window = loaded<reports::ProductStatisticsWindow>(*c.session, QStringLiteral("PRD_CITY"));
        ASSERT_TRUE(m_boxes->records().isEmpty()) << m_boxes->records().first().request.text.toStdString();
        const QStringList printed = printedRows(*window, {1, 3});
        // The loop has no other trace of which case is running, so user and mode are added to the
        // message. A mismatch lets the remaining cases run, unlike the message box check above it,
        // which ends the test.
        EXPECT_EQ(printed, heading.mid(0, 1) + c.rows) << c.who << " mode " << int(c.mode);
    }

    // A condition of the caller's joins the scope as one term.
    reports::reportState().ReportOpenMode = M::E_AllPrdReport;
    // The OR makes the grouping visible: SQL binds AND tighter, so a scope joined without brackets
    // would apply to the first half alone. Here N-02 leaves Acme with 3, N-03 leaves Cora with 7,
    // and the rows of N-01 drop out.
    reports::reportState().ReportCondition = QStringLiteral("F_PRDNO = 'N-02' OR F_PRDNO = 'N-03'");
    auto narrowed = loaded<reports::ProductStatisticsWindow>(*m_bob, QStringLiteral("ACC_SNAME"));
    EXPECT_EQ(printedRows(*narrowed, {1, 3}),
              (QStringList{"Product Statistics By Account|", "N-02 Printer X2 S-2|", "Account|Quantity", "Acme|3",
                           "N-03 Toner black |", "Account|Quantity", "Cora|7"}));

    // A column the view does not have ends in the data server's refusal.
    reports::reportState().ReportCondition.clear();
    auto unknown = loaded<reports::ProductStatisticsWindow>(*m_bob, QStringLiteral("NO_SUCH"));
    // The refusal may arrive in either of two ways, as a message box or as text in the first cell
    // of the display book; the test accepts both and does not fix the wording.
    EXPECT_TRUE(!m_boxes->records().isEmpty() || !unknown->displayBook().currentSheet().text(1, 1).isEmpty());
    EXPECT_EQ(stored(), before);
}

TEST_F(ProductReportWindowsTest, TheInventoryPrintsEachProductsStock)
{
    const QString before = stored();
    reports::ReportState& state = reports::reportState();
    state.ReportName = QStringLiteral("ProductInventory");
    state.FrameName = QStringLiteral("ProductOurProduct");
    state.ReportGroupTitle = QStringLiteral("Stock");
    // Location first, then the larger total: of the two North rows of P01, the one with 1203 comes
    // before the one with 7.
    state.ReportSortOrder = QStringLiteral("F_INVNAME, TOTAL_QTY DESC");
    auto window = loaded<reports::ProductInventoryWindow>(*m_bob);
    ASSERT_TRUE(m_boxes->records().isEmpty()) << m_boxes->records().first().request.text.toStdString();
    const QString headings = QStringLiteral(
        "Inventory Location|Account|Address|Total Quantity|Available Quantity|Unavailable Quantity");
    // The total is good plus bad quantity, 1200 + 3 = 1,203 for stock row K1, with the template's
    // unit appended. K5, the same product in the same warehouse, keeps a line of its own. Products
    // without stock do not appear, and the missing model of N-03 leaves the three separating
    // spaces at the end of its caption.
    EXPECT_EQ(printedRows(*window, {1, 3, 5, 7, 9, 11}),
              (QStringList{"Stock|||||", "Printer X1   N-01   S-1|||||", headings,
                           "North|Acme|1 Quay|1,203pcs|1,200pcs|3pcs", "North|Acme|1 Quay|7pcs|0pcs|7pcs",
                           "South|Bolt||40pcs|40pcs|0pcs", "Toner black   N-03   |||||", headings,
                           "East||3 Road|5box|5box|0box", "North|Acme|1 Quay|12box|10box|2box"}));
    EXPECT_EQ(stored(), before);
}

TEST_F(ProductReportWindowsTest, TheInventoryStatisticsListAccountByAccount)
{
    reports::ReportState& state = reports::reportState();
    state.FrameName = QStringLiteral("ProductOurProduct");
    state.ReportGroupTitle = QStringLiteral("Inventory");
    // This name selects a breakdown by stock status, where good and bad quantities count together:
    // Acme's P01 has 1200 + 3 = 1203 in stock and 0 + 7 = 7 damaged. Account and product cells
    // that repeat the line above are left empty, and these quantities carry neither unit nor
    // thousands separator.
    state.ReportName = QStringLiteral("InventoryStatus");
    auto status = loaded<reports::InventoryStatWindow>(*m_carol);
    ASSERT_TRUE(m_boxes->records().isEmpty()) << m_boxes->records().first().request.text.toStdString();
    // The location without an account first ("NULL"), then Acme, then Bolt.
    EXPECT_EQ(printedRows(*status, {1, 3, 5, 7, 9, 11}),
              (QStringList{"Inventory|||||", "Account|Product Name|Part No.|Model No.|Inventory Status|Quantity",
                           "NULL|Toner black|N-03||In stock|5", "Acme|Printer X1|N-01|S-1|In stock|1203",
                           "||||Damaged|7", "|Toner black|N-03||Damaged|12", "Bolt|Printer X1|N-01|S-1|In transit|40"}));
    // The same window now splits by good and bad quantity and ignores the status. Acme's P01 adds
    // up K1 and K5: 1200 + 0 available and 3 + 7 = 10 unavailable. A zero is still printed, so
    // each account and product pair gives two lines. Title and frame are kept from the first half.
    state.ReportName = QStringLiteral("InventoryAvailability");
    auto availability = loaded<reports::InventoryStatWindow>(*m_carol);
    EXPECT_EQ(printedRows(*availability, {1, 3, 5, 7, 9, 11}),
              (QStringList{"Inventory|||||", "Account|Product Name|Part No.|Model No.|Availability|Quantity",
                           // a row without an account always opens a block of its own
                           "NULL|Toner black|N-03||Available|5", "NULL|Toner black|N-03||Unavailable|0",
                           "Acme|Printer X1|N-01|S-1|Available|1200", "||||Unavailable|10",
                           "|Toner black|N-03||Available|10", "||||Unavailable|2",
                           "Bolt|Printer X1|N-01|S-1|Available|40", "||||Unavailable|0"}));
}

} // namespace
