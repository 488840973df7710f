// The quote, contract and agreement windows over a running data server on a temporary socket, with
// the shipped templates: a 28-line quote whose printed lines equal a direct read in their order, a
// contract with its price list, an agreement with three assets whose key holds a quote, and another
// account's agreement that the runner, who may not browse that account, does not get. Nothing is
// written by printing.
#include "datahostfixture.h"
#include "datahostserver.h"

#include "reportstate.h"
#include "rpcclient.h"
#include "templatereportwindows.h"

#include "proxy/datacenter.h"

#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"
#include "qstringprint.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLocale>

namespace {

using namespace qv;
using namespace qv::datahost::test;

constexpr qint32 kRunner = 5; // the account that runs the tests; Bob owns the other account
// The seeded currency (0750's), by its code.
const QString kUsd = QStringLiteral("(SELECT F_CURRIDX FROM TURCURRENCY WHERE F_CURRCODE = 'USD')");
// The account whose name, address and telephone make up the foot of a printed page. The seed only
// updates its telephone, so the row must already be in the fixture's database.
const QString kOwnCompany = QStringLiteral("00000000-0000-0000-0000-000000000017");

// Rows are seeded straight into the database, while the report windows read them through a proxy
// session, the socket and the data server, and so within the runner's rights. Parameters reach a
// window through the process-wide reportState(), which is why it is reset before and after each
// test.
class TemplateReportsDataHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_fixture.ok()) << m_fixture.error().description.toStdString();
        m_fixture.addCurrentAccount();
        // The runner reads the price lists (a company range) besides his own records.
        ASSERT_TRUE(m_fixture.execute(DataHostFixture::everyRight(QString::number(kRunner), QStringLiteral("8"))));
        // Asked a second time because addCurrentAccount() reports its failure through the
        // fixture's state.
        ASSERT_TRUE(m_fixture.ok()) << m_fixture.error().description.toStdString();
        // Made after the runner's account and rights are written, so that the state the server
        // works with includes them. The lambda's copy of the pointer keeps it alive for the
        // server.
        auto observator = m_fixture.makeObservator();
        m_server =
            std::make_unique<datahost::DataHostServer>([observator] { return observator; }, datahost::DataHostLimits{});
        const Status started = m_fixture.startServer(*m_server);
        ASSERT_TRUE(started.ok()) << started.error().description.toStdString();
        // Expected texts such as "1,234.50" have the US form, and the quote test formats its own
        // amounts with QLocale(), which takes this default.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        reports::reportState() = reports::ReportState();
        seed();
        auto client = std::make_shared<rpc::RpcClient>();
        ASSERT_TRUE(client->connectLocal(m_server->socketPath()).ok());
        auto made = proxy::DataCenter::create(client);
        ASSERT_TRUE(made.ok());
        m_session = std::move(made).value();
        // No name or password is passed: the session is that of the account running the tests,
        // which addCurrentAccount() entered.
        ASSERT_EQ(m_session->Login(), 0) << m_session->ErrInfo().Description().toStdString();
    }
    void TearDown() override
    {
        // Cleared before the session goes, since ReportDataCenter is a plain pointer to it. The
        // session in turn ends before its server closes.
        reports::reportState() = reports::ReportState();
        m_session.reset();
        // TearDown also runs after a fatal failure in SetUp, when the server may not have been
        // made yet.
        if (m_server)
            m_server->close();
    }

    // Runs the statements in order on the fixture's own connection and stops at the first that
    // fails. No user's rights apply here, so Bob's rows can be written as well.
    void exec(const QStringList& statements)
    {
        db::Database* c = m_fixture.connection();
        ASSERT_TRUE(c);
        for (const QString& sql : statements) {
            if (sql.trimmed().isEmpty())
                continue;
            auto done = c->execute(sql);
            ASSERT_TRUE(done.ok()) << sql.toStdString() << ": " << done.error().description.toStdString();
        }
    }

    // The runner's account ACC1 and Bob's ACC2; a 28-line quote and a 3-line contract of the runner
    // on ACC1 (lines stored out of their order); three assets of ACC1 and an agreement over them
    // whose key holds a quote; an agreement on ACC2.
    void seed()
    {
        // In SQL 'AG''1' is the key AG'1. The plain AG1 stands beside it with another number, A-4,
        // so a lookup that lost the quote would print the wrong agreement. The contact, quote and
        // contract get TBLACL rows of their own; agreements and assets get none and are told apart
        // by the account they name.
        QStringList sql{
            QStringLiteral("UPDATE TBLACCOUNT SET F_ACCTEL = '0571-1' WHERE F_ACCID = '%1'").arg(kOwnCompany),
            QStringLiteral("INSERT INTO TBLADDRESS (F_ADDRID, F_ACCID, F_ISPRIMARY, F_ADDRPROVINCE, F_ADDRCITY, "
                           "F_ADDRDETAIL, F_POSTALCODE) VALUES ('OWNADDR', '%1', 1, 'Zhejiang', 'Hangzhou', "
                           "'Lake Rd 9', '310000')")
                .arg(kOwnCompany),
            QStringLiteral("INSERT INTO TBLACCOUNT (F_ACCID, F_ACCSNAME, F_BANKNAME, F_BANKNO, F_TAXNO) VALUES "
                           "('ACC1', 'Acme', 'First Bank', 'BA-2', 'TX-1'), ('ACC2', 'Other Co', 'B2', 'N2', 'T2')"),
            QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('ACC1', %1, 1), ('ACC2', %2, 1)")
                .arg(kRunner)
                .arg(kBob),
            QStringLiteral("INSERT INTO TBLCONTACT (F_CNTCTID, F_ACCID, F_SURNAME, F_GIVENNAME) VALUES "
                           "('K1', 'ACC1', 'Li', 'Wei')"),
            QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('K1', %1, 1)").arg(kRunner),
            // The contract's list: an approved one of its currency.
            QStringLiteral("INSERT INTO TBLPRICELIST (F_PLID, F_PLNAME, F_PLCURRIDX, F_AUDITSTIDX) VALUES ('PL1', 'Retail 2026', %1, 2)")
                .arg(kUsd),
            // The quote's totals are its lines' (1234.5 x (1 + ... + 28)) less its 10 per cent.
            QStringLiteral("INSERT INTO TBLQTLIST (F_QTLID, F_QTLNO, F_ACCID, F_CNTCTID, F_QTLCURRIDX, F_TTRDISCOUNT, "
                           "F_QTBILLTO, F_QTDELIVERPLACE, F_QTDELIVERMODE, F_QTPAYMETHOD, F_DESCRIPT) "
                           "VALUES ('Q1', 'Q-7', 'ACC1', 'K1', %1, 10, 'Bill St 1', 'Dock 4', 'Truck', "
                           "'Wire', 'Rush')")
                .arg(kUsd),
            QStringLiteral("INSERT INTO TBLSLCNTRCT (F_SCID, F_SCNO, F_ACCID, F_CNTCTID, F_SCCURRIDX, F_PLID, "
                           "F_TTPRICE, F_TTVALUE, F_CNTRCTBILLTO, F_CNTRCTDELIVERPLACE, F_CNTRCTPAYMETHOD) VALUES "
                           "('C1', 'C-9', 'ACC1', 'K1', %1, 'PL1', 300, 280, 'Contract Bill', 'Contract Dock', "
                           "'Cheque')")
                .arg(kUsd),
            QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('Q1', %1, 1), ('C1', %1, 1)")
                .arg(kRunner),
            QStringLiteral("INSERT INTO TBLACCASSET (F_ASSETID, F_ACCID, F_ASSETNO, F_ASSETNAME, F_ASSETSN, "
                           "F_ASSETOWNERNO) VALUES ('S1', 'ACC1', 'AS-1', 'Press', 'SN-1', 'OW-1'), "
                           "('S2', 'ACC1', 'AS-2', 'Lathe', 'SN-2', 'OW-2'), ('S3', 'ACC1', 'AS-3', 'Drill', "
                           "'SN-3', 'OW-3'), ('S9', 'ACC2', 'AS-9', 'Crane', 'SN-9', 'OW-9')"),
            QStringLiteral("INSERT INTO TBLAGREEMENT (F_AGRID, F_AGRNO, F_ACCID, F_CNTCTID, F_AGRTYPEIDX, "
                           "F_RESPONDMODE, F_RESPONDTIME, F_AGRCURRIDX, F_TTPRICE, F_TTVALUE, F_DESCRIPT) VALUES "
                           "('AG''1', 'A-3', 'ACC1', 'K1', 2, 'On site', '4 h', %1, 3000, 2700, 'Gold care'), "
                           "('AG1', 'A-4', 'ACC1', NULL, 1, NULL, NULL, %1, 10, 10, NULL), "
                           "('AG2', 'A-5', 'ACC2', NULL, 1, NULL, NULL, %1, 99, 99, NULL)")
                .arg(kUsd),
            QStringLiteral("INSERT INTO TBLAGRASSET (F_AGRID, F_ASSETID, F_SEQUENCENO, F_ASSETCOUNT, F_NETPRICE) "
                           "VALUES ('AG''1', 'S3', 3, 1, 1234.5), ('AG''1', 'S1', 1, 2, 100), "
                           "('AG''1', 'S2', 2, 1, 50), ('AG2', 'S9', 1, 1, 99)"),
        };
        QStringList products;
        QStringList items;
        for (int k = 1; k <= 28; ++k) {
            // The first arg() fills both %1 places, the second pads the number to two digits: k =
            // 7 gives ('PR7', 'Item 7', 'P-07').
            products << QStringLiteral("('PR%1', 'Item %1', 'P-%2')").arg(k).arg(k, 2, 10, QChar(u'0'));
            // Stored from the last line to the first.
            const int seq = 29 - k;
            items << QStringLiteral("('Q1', 'PR%1', %1, %2, 1234.5)").arg(seq).arg(seq);
        }
        sql << QStringLiteral("INSERT INTO TBLPRODUCT (F_PRDID, F_PRDNAME, F_PRDNO) VALUES ") + products.join(u',');
        sql << QStringLiteral("INSERT INTO TBLQTITEM (F_HOSTRECID, F_PRDID, F_SEQUENCENO, F_PRDCOUNT, F_NETPRICE) "
                              "VALUES ")
                + items.join(u',');
        // Contract lines share the quote's item table and are told apart by F_HOSTRECID. Stored as
        // 2, 1, 3, they add up to 1 x 150 + 1 x 100 + 5 x 10 = 300, the contract's F_TTPRICE. They
        // use products PR1 to PR3, inserted above.
        sql << QStringLiteral("INSERT INTO TBLQTITEM (F_HOSTRECID, F_PRDID, F_SEQUENCENO, F_PRDCOUNT, F_NETPRICE) "
                              "VALUES ('C1', 'PR2', 2, 1, 100), ('C1', 'PR1', 1, 1, 150), ('C1', 'PR3', 3, 5, 10)");
        exec(sql);
    }

    // Opens a report the way its callers do: the parameters go into the shared state, then the
    // window is made, prepared and loaded. A failed prepare() is recorded but does not stop the
    // helper, and a report that finds no record shows up as a message box, so the tests look at
    // m_boxes next.
    std::unique_ptr<reports::TemplateReportWindow> open(reports::TemplateReportDesign design, const QString& frame,
                                                        const QString& id, const QString& templateFile)
    {
        reports::ReportState& state = reports::reportState();
        // Not owned: m_session must outlive the window's reads.
        state.ReportDataCenter = m_session.get();
        state.FrameName = frame;
        state.ReportCondition = id;
        state.ReportGroupTitle = QStringLiteral("Rep Smith");
        // The macro is a string literal that the compiler joins with "/en/", so templateFile is
        // relative to the English templates.
        state.TemplateFileName = QStringLiteral(QUORVEL_REPORT_TEMPLATES "/en/") + templateFile;
        auto window = std::make_unique<reports::TemplateReportWindow>(std::move(design));
        const Status prepared = window->prepare();
        EXPECT_TRUE(prepared.ok()) << prepared.error().description.toStdString();
        window->load();
        return window;
    }

    // What printing must leave as it was.
    QString counts()
    {
        // One text of six row counts and the sum of the quotes' values, compared before and after
        // printing. An added or deleted row in these tables changes it, and so does a rewritten
        // quote total.
        return m_fixture.rows(QStringLiteral(
            "SELECT (SELECT COUNT(*) FROM TBLQTLIST), (SELECT COUNT(*) FROM TBLQTITEM), (SELECT COUNT(*) FROM "
            "TBLAGREEMENT), (SELECT COUNT(*) FROM TBLAGRASSET), (SELECT COUNT(*) FROM TBLACCASSET), (SELECT "
            "COUNT(*) FROM TBLSLCNTRCT), (SELECT SUM(F_TTVALUE) FROM TBLQTLIST)"));
    }

    // Members are destroyed in reverse order, so the fixture outlives the server and the session
    // that depend on it.
    DataHostFixture m_fixture;
    std::unique_ptr<datahost::DataHostServer> m_server;
    std::unique_ptr<proxy::DataCenter> m_session;
    std::shared_ptr<ui::RecordingMessageBoxPort> m_boxes = std::make_shared<ui::RecordingMessageBoxPort>();
    // Initialised from m_boxes, which must therefore be declared before it. While it lives,
    // message boxes are recorded for the tests instead of waiting for a user.
    ui::ScopedMessageBoxPort m_scopedBoxes{m_boxes};
};

TEST_F(TemplateReportsDataHostTest, AQuoteOfTwentyEightLinesPrintsItsLinesInOrderOnTwoPages)
{
    const QString before = counts();
    auto w = open(reports::quoteDesign(), QStringLiteral("QuoteMyQuote"), QStringLiteral("Q1"),
                  QStringLiteral("Quote/Quote.vts"));
    ASSERT_TRUE(m_boxes->records().isEmpty()) << m_boxes->records().value(0).request.text.toStdString();
    // The first page has room for 27 lines, so the 28th forces a second one.
    ASSERT_EQ(w->pageBox().count(), 2);
    // A reference into the window, valid only as long as w is.
    reports::ReportBook& work = w->workBook();
    // The direct read of the quote's lines in their order.
    const QString direct = m_fixture.rows(QStringLiteral(
        "SELECT P.F_PRDNO, P.F_PRDNAME, I.F_PRDCOUNT FROM TBLQTITEM AS I JOIN TBLPRODUCT AS P ON P.F_PRDID = "
        "I.F_PRDID WHERE I.F_HOSTRECID = 'Q1' ORDER BY I.F_SEQUENCENO"));
    QStringList printed;
    for (int k = 1; k <= 28; ++k) {
        const qint32 row = 53 * ((k - 1) / 27) + 18 + (k - 1) % 27;
        EXPECT_EQ(work.CellText(row, 2), QString::number(k));
        EXPECT_EQ(work.CellText(row, 12), QStringLiteral("1,234.50"));
        EXPECT_EQ(work.CellText(row, 14), QLocale().toString(1234.5 * k, 'f', 2));
        // Number, name and count are joined with '/' and the lines with ',' to match the text that
        // rows() returns for the direct read.
        printed << work.CellText(row, 4) + u'/' + work.CellText(row, 6) + u'/' + work.CellText(row, 10);
    }
    EXPECT_EQ(printed.join(u','), direct);
    EXPECT_EQ(work.CellText(71, 4), QStringLiteral("P-28"));
    // Row 46 carries the continuation note on the first page; the same place on the last page, row
    // 53 + 46 = 99, holds the discount.
    EXPECT_EQ(work.CellText(46, 12), QStringLiteral("Next Page..."));
    // The counts 1 to 28 add up to 406, and 406 x 1,234.50 = 501,207.00. Ten per cent of that is
    // 50,120.70, printed as a negative amount, which leaves 451,086.30.
    EXPECT_EQ(work.CellText(98, 12), QStringLiteral("USD 501,207.00"));
    EXPECT_EQ(work.CellText(99, 12), QStringLiteral("USD -50,120.70"));
    EXPECT_EQ(work.CellText(100, 12), QStringLiteral("USD 451,086.30"));
    // Head and foot are repeated on both pages, the second 53 rows below the first.
    for (qint32 base : {0, 53}) {
        EXPECT_EQ(work.CellText(base + 2, 2), QStringLiteral("Quote # Q-7"));
        EXPECT_EQ(work.CellText(base + 4, 4), QStringLiteral("Acme"));
        EXPECT_EQ(work.CellText(base + 4, 10), QStringLiteral("First Bank"));
        EXPECT_EQ(work.CellText(base + 6, 4), QStringLiteral("TX-1"));
        EXPECT_EQ(work.CellText(base + 6, 10), QStringLiteral("BA-2"));
        EXPECT_EQ(work.CellText(base + 8, 4), QStringLiteral("Bill St 1"));
        EXPECT_EQ(work.CellText(base + 13, 4), QStringLiteral("Li Wei"));
        EXPECT_EQ(work.CellText(base + 16, 12), QStringLiteral("Net Price USD"));
        // Province, city and street are joined without a separator, and the postal code follows
        // after a space. The lines are parted by "\r\n" within one cell.
        EXPECT_EQ(work.CellText(base + 49, 2),
                  QStringLiteral("Own Company\r\nZhejiangHangzhouLake Rd 9 310000\r\n0571-1"));
    }
    EXPECT_EQ(counts(), before);
}

TEST_F(TemplateReportsDataHostTest, AContractPrintsItsPriceListAndLines)
{
    auto w = open(reports::contractDesign(), QStringLiteral("ContractMyContract"), QStringLiteral("C1"),
                  QStringLiteral("Contract/Contract.vts"));
    ASSERT_TRUE(m_boxes->records().isEmpty()) << m_boxes->records().value(0).request.text.toStdString();
    reports::ReportBook& work = w->workBook();
    EXPECT_EQ(work.CellText(2, 2), QStringLiteral("Contract # C-9"));
    EXPECT_EQ(work.CellText(8, 4), QStringLiteral("Contract Bill"));
    EXPECT_EQ(work.CellText(8, 10), QStringLiteral("Contract Dock"));
    // The contract stores only the key PL1; the cell shows the list's name.
    EXPECT_EQ(work.CellText(12, 4), QStringLiteral("Retail 2026"));
    EXPECT_EQ(work.CellText(13, 10), QStringLiteral("Cheque"));
    // The lines were stored as 2, 1, 3, so these three rows also check the sorting by sequence
    // number.
    EXPECT_EQ(work.CellText(18, 4), QStringLiteral("P-01"));
    EXPECT_EQ(work.CellText(19, 4), QStringLiteral("P-02"));
    EXPECT_EQ(work.CellText(20, 4), QStringLiteral("P-03"));
    // Five pieces at 10 each.
    EXPECT_EQ(work.CellText(20, 14), QStringLiteral("50.00"));
    // F_TTVALUE less F_TTPRICE, 280 - 300. With a single page the discount is on row 46 itself.
    EXPECT_EQ(work.CellText(46, 12), QStringLiteral("USD -20.00"));
    EXPECT_EQ(w->pageBox().count(), 1);
}

TEST_F(TemplateReportsDataHostTest, AnAgreementWithThreeAssetsAndAKeyWithAQuote)
{
    const QString before = counts();
    // The key is passed as it is, with a single quote: doubling it for SQL is not the caller's
    // task.
    auto w = open(reports::agreementDesign(), QStringLiteral("AgreementHead"), QStringLiteral("AG'1"),
                  QStringLiteral("Agreement.vts"));
    ASSERT_TRUE(m_boxes->records().isEmpty()) << m_boxes->records().value(0).request.text.toStdString();
    reports::ReportBook& work = w->workBook();
    EXPECT_EQ(work.CellText(2, 2), QStringLiteral("Agreement # A-3"));
    EXPECT_EQ(work.CellText(4, 4), QStringLiteral("Acme"));
    EXPECT_EQ(work.CellText(8, 4), QStringLiteral("On site"));
    EXPECT_EQ(work.CellText(9, 4), QStringLiteral("4 h"));
    EXPECT_EQ(work.CellText(10, 4), QStringLiteral("Li Wei"));
    // The stored type is the index 2; the report prints its text.
    EXPECT_EQ(work.CellText(10, 10), QStringLiteral("Warranty"));
    EXPECT_EQ(work.CellText(11, 10), QStringLiteral("Gold care"));
    // In printed order, though the rows were stored as 3, 1, 2. The columns are position, asset
    // number, name, count, net price and amount, the last being count times price: 2 x 100.00 =
    // 200.00.
    const QStringList expected[] = {{"1", "AS-1", "Press", "2", "100.00", "200.00"},
                                    {"2", "AS-2", "Lathe", "1", "50.00", "50.00"},
                                    {"3", "AS-3", "Drill", "1", "1,234.50", "1,234.50"}};
    for (int i = 0; i < 3; ++i) {
        QStringList row;
        // These six columns match the order of the expected texts. Agreement lines start at row
        // 15, not at 18 as on a quote or contract.
        for (qint32 column : {2, 4, 6, 10, 12, 14})
            row << work.CellText(15 + i, column);
        EXPECT_EQ(row, expected[i]);
    }
    // The row after the third asset stays empty, so no further line was printed.
    EXPECT_TRUE(work.CellText(18, 2).isEmpty());
    // The totals are the agreement's own F_TTPRICE and F_TTVALUE, not a sum of its lines, which
    // would be 200 + 50 + 1,234.50 = 1,484.50. The discount is 2,700 - 3,000 = -300.
    EXPECT_EQ(work.CellText(42, 12), QStringLiteral("USD 3,000.00"));
    EXPECT_EQ(work.CellText(43, 12), QStringLiteral("USD -300.00"));
    EXPECT_EQ(work.CellText(44, 12), QStringLiteral("USD 2,700.00"));
    EXPECT_EQ(counts(), before);
}

TEST_F(TemplateReportsDataHostTest, AnotherAccountsAgreementIsNotRead)
{
    // Bob's account is outside the runner's range: its agreement has no head for him, and its lines
    // none either.
    auto w = open(reports::agreementDesign(), QStringLiteral("AgreementHead"), QStringLiteral("AG2"),
                  QStringLiteral("Agreement.vts"));
    // The missing head is told to the user in exactly one message, and no page is made.
    ASSERT_EQ(m_boxes->records().size(), 1);
    EXPECT_EQ(w->pageBox().count(), 0);
    Recordset lines;
    // The same key asked of the session without a window: the call succeeds but returns nothing,
    // although AG2 has a stored line. The rows are thus held back by the data server and not by
    // the report.
    ASSERT_EQ(m_session->OpenRecordset(lines, QStringLiteral("AgreementDetail"), QStringLiteral("AG2")), 0);
    EXPECT_EQ(lines.recordCount(), 0);
    Recordset assets;
    ASSERT_EQ(m_session->OpenRecordsetByString(assets, QStringLiteral("SELECT F_ASSETID FROM TBLACCASSET")), 0);
    // Four assets are stored; S9 belongs to ACC2 and is left out, while S1 to S3 of the runner's
    // ACC1 are read.
    EXPECT_EQ(assets.recordCount(), 3);
}

} // namespace
