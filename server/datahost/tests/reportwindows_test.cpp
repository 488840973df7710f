// The list report windows over a running data server on a temporary socket: the opportunities by
// city in the runner's own scope (his rows on their pages, the others' absent, the same rows as a
// direct read), the sale stages in the order of the sales method, the contacts by opportunity
// inside the scope of the opportunity join, and failing reports in the first cell.
#include "datahostfixture.h"
#include "datahostserver.h"

#include "listreportwindows.h"
#include "reportstate.h"
#include "rpcclient.h"

#include "proxy/datacenter.h"

#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"
#include "qstringprint.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLocale>
#include <QSet>

namespace {

using namespace qv;
using namespace qv::datahost::test;

constexpr qint32 kRunner = 5; // the account that runs the tests, team 1 with Alice; Bob is in team 2

class ReportWindowsDataHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_fixture.ok()) << m_fixture.error().description.toStdString();
        m_fixture.addCurrentAccount();
        // The accounts and their addresses are no one's records: the runner browses every range,
        // and the frames keep him to his own opportunities; the scoped tests leave him his own range.
        if (browsesEveryRange()) {
            ASSERT_TRUE(m_fixture.execute(DataHostFixture::browseEveryRange(QString::number(kRunner))));
        }
        ASSERT_TRUE(m_fixture.ok()) << m_fixture.error().description.toStdString();
        auto observator = m_fixture.makeObservator();
        m_server =
            std::make_unique<datahost::DataHostServer>([observator] { return observator; }, datahost::DataHostLimits{});
        const Status started = m_fixture.startServer(*m_server);
        ASSERT_TRUE(started.ok()) << started.error().description.toStdString();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        reports::reportState() = reports::ReportState();
        seed();
        auto client = std::make_shared<rpc::RpcClient>();
        ASSERT_TRUE(client->connectLocal(m_server->socketPath()).ok());
        auto made = proxy::DataCenter::create(client);
        ASSERT_TRUE(made.ok());
        m_session = std::move(made).value();
        ASSERT_EQ(m_session->Login(), 0) << m_session->ErrInfo().Description().toStdString();
        reports::reportState().ReportDataCenter = m_session.get();
    }
    void TearDown() override
    {
        reports::reportState() = reports::ReportState();
        m_session.reset();
        if (m_server)
            m_server->close();
    }

    [[nodiscard]] virtual bool browsesEveryRange() const { return true; }

    void exec(const QStringList& statements)
    {
        db::Database* c = m_fixture.connection();
        ASSERT_TRUE(c);
        for (const QString& sql : statements) {
            auto done = c->execute(sql);
            ASSERT_TRUE(done.ok()) << sql.toStdString() << ": " << done.error().description.toStdString();
        }
    }

    static QString opportunity(const QString& id, const QString& name, qint32 owner, const QString& address, int stage)
    {
        return QStringLiteral("INSERT INTO TBLOPPORTUNITY (F_OPPID, F_OPPNAME, F_ACCID, F_OPPADDRID, F_SSTAGEIDX) "
                              "VALUES ('%1', '%2', 'ACC1', '%3', %4)")
                   .arg(id, name, address)
                   .arg(stage)
            + u';'
            + QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('%1', %2, 1)")
                  .arg(id)
                  .arg(owner);
    }

    // 60 opportunities of the runner in Berlin and Paris, one of Alice and one of Bob in Berlin; the
    // stages 1 Qualify, 2 Propose, 3 Close of one method, and a second method whose Propose is 7.
    void seed()
    {
        QStringList sql{
            QStringLiteral("INSERT INTO TBLACCOUNT (F_ACCID, F_ACCSNAME) VALUES ('ACC1', 'Acme')"),
            QStringLiteral("INSERT INTO TBLADDRESS (F_ADDRID, F_ACCID, F_ADDRCITY) VALUES ('BER', 'ACC1', 'Berlin'), "
                           "('PAR', 'ACC1', 'Paris')"),
            QStringLiteral(
                "INSERT INTO TBLSALEMETHOD (F_SMETHODIDX, F_SMETHODNAME, F_ISPRIMARY) VALUES (1, 'Standard', 1), "
                "(2, 'Other', 0)"),
            QStringLiteral("INSERT INTO TBLSALESTAGE (F_SSTAGEIDX, F_SMETHODIDX, F_SSTAGEORDER, F_SSTAGENAME) VALUES "
                           "(1, 1, 1, 'Qualify'), (2, 1, 2, 'Propose'), (3, 1, 3, 'Close'), (4, 2, 7, 'Propose')"),
        };
        QString statements;
        for (int i = 1; i <= 60; ++i)
            statements += opportunity(QStringLiteral("R%1").arg(i, 2, 10, QChar(u'0')),
                                      QStringLiteral("Runner %1").arg(i, 2, 10, QChar(u'0')), kRunner,
                                      i % 2 ? QStringLiteral("BER") : QStringLiteral("PAR"), i % 4 == 0 ? 4 : i % 3 + 1)
                + u';';
        statements +=
            opportunity(QStringLiteral("A1"), QStringLiteral("Alice own"), kAlice, QStringLiteral("BER"), 1) + u';';
        statements += opportunity(QStringLiteral("B1"), QStringLiteral("Bob own"), kBob, QStringLiteral("BER"), 1);
        sql << statements.split(u';');
        exec(sql);
    }

    std::unique_ptr<reports::ListReportWindow> open(reports::ListReportDesign design, const QString& report,
                                                    const QString& frame, const QString& title)
    {
        reports::ReportState& state = reports::reportState();
        state.ReportDataCenter = m_session.get();
        state.ReportName = report;
        state.FrameName = frame;
        state.ReportGroupTitle = title;
        auto window = std::make_unique<reports::ListReportWindow>(std::move(design));
        window->load();
        return window;
    }

    // Column 1 of every line the work book holds (rows whose column 3 is the account).
    static QStringList printedNames(reports::ListReportWindow& window)
    {
        QStringList names;
        const reports::BookSheet& sheet = window.workBook().currentSheet();
        for (qint32 row = 1; row < reports::reportState().CurrentRow; ++row)
            if (sheet.text(row, 3) == QLatin1String("Acme"))
                names << sheet.text(row, 1);
        return names;
    }

    DataHostFixture m_fixture;
    std::unique_ptr<datahost::DataHostServer> m_server;
    std::unique_ptr<proxy::DataCenter> m_session;
    std::shared_ptr<ui::RecordingMessageBoxPort> m_boxes = std::make_shared<ui::RecordingMessageBoxPort>();
    ui::ScopedMessageBoxPort m_scopedBoxes{m_boxes};
};

TEST_F(ReportWindowsDataHostTest, OpportunitiesByCityPrintTheRunnersRowsOnTheirPages)
{
    const QString before = m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLOPPORTUNITY"));
    auto window = open(reports::opportunityListDesign(), QStringLiteral("OpportunityByCity"),
                       QStringLiteral("OpportunityMyOpportunity"), QStringLiteral("By City"));
    EXPECT_TRUE(m_boxes->records().isEmpty());
    const QStringList names = printedNames(*window);
    // The direct read in the runner's scope: his own opportunities, by city.
    QStringList direct;
    auto c = m_fixture.connect();
    ASSERT_TRUE(c);
    for (const char* city : {"Berlin", "Paris"}) {
        auto rows = c->query(QStringLiteral("SELECT O.F_OPPNAME FROM TBLOPPORTUNITY AS O JOIN TBLACL AS L ON "
                                            "L.F_RECID = O.F_OPPID JOIN TBLADDRESS AS D ON D.F_ADDRID = O.F_OPPADDRID "
                                            "WHERE L.F_UID = %1 AND D.F_ADDRCITY = '%2' ORDER BY O.F_OPPNAME")
                                 .arg(kRunner)
                                 .arg(QLatin1String(city)));
        ASSERT_TRUE(rows.ok()) << rows.error().description.toStdString();
        for (int r = 0; r < rows.value().recordCount(); ++r)
            direct << rows.value().value(r, 0).displayText();
    }
    ASSERT_EQ(direct.size(), 60);
    EXPECT_EQ(names.size(), 60);
    EXPECT_FALSE(names.contains(QStringLiteral("Alice own")));
    EXPECT_FALSE(names.contains(QStringLiteral("Bob own")));
    // Each city's lines as the direct read lists them (the server's order within a group is by value).
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()), QSet<QString>(direct.begin(), direct.end()));
    const qsizetype pages = reports::reportState().PageBreaks.size() - 1;
    EXPECT_GE(pages, 3);
    EXPECT_EQ(window->pageBox().count(), pages);
    EXPECT_EQ(window->displayBook().sheetAt(2).text(1, 1), QStringLiteral("Opportunities: By City"));
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLOPPORTUNITY")), before);

    // The team's scope: Alice is in the runner's team, Bob is not.
    window = open(reports::opportunityListDesign(), QStringLiteral("OpportunityByCity"),
                  QStringLiteral("OpportunityMyTeamOpportunity"), QStringLiteral("By City"));
    const QStringList team = printedNames(*window);
    EXPECT_EQ(team.size(), 61);
    EXPECT_TRUE(team.contains(QStringLiteral("Alice own")));
    EXPECT_FALSE(team.contains(QStringLiteral("Bob own")));
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLOPPORTUNITY")), before);
}

TEST_F(ReportWindowsDataHostTest, SaleStagesComeInTheOrderOfTheSalesMethod)
{
    auto window = open(reports::opportunityListDesign(), QStringLiteral("OpportunityBySaleStage"),
                       QStringLiteral("OpportunityMyOpportunity"), QStringLiteral("By Sale Stage"));
    EXPECT_TRUE(m_boxes->records().isEmpty());
    const reports::BookSheet& sheet = window->workBook().currentSheet();
    // The group headings in order, and every line under the heading of its own stage.
    QStringList headings;
    QString current;
    int misplaced = 0;
    int lines = 0;
    for (qint32 row = 1; row < reports::reportState().CurrentRow; ++row) {
        const QString first = sheet.text(row, 1);
        if (sheet.text(row, 3).isEmpty()
            && (first == QLatin1String("Qualify") || first == QLatin1String("Propose")
                || first == QLatin1String("Close"))) {
            if (headings.isEmpty() || headings.last() != first)
                headings << first;
            current = first;
        } else if (sheet.text(row, 3) == QLatin1String("Acme")) {
            ++lines;
            if (!sheet.text(row, 11).endsWith(u'-' + current))
                ++misplaced;
        }
    }
    EXPECT_EQ(headings, (QStringList{"Qualify", "Propose", "Close"}));
    EXPECT_EQ(lines, 60);
    EXPECT_EQ(misplaced, 0);
}

// The runner with the rights of his own range only.
class ReportWindowsOwnRangeTest : public ReportWindowsDataHostTest {
protected:
    [[nodiscard]] bool browsesEveryRange() const override { return false; }
};

TEST_F(ReportWindowsOwnRangeTest, ContactsByOpportunityStayInsideTheOpportunityScope)
{
    exec({QStringLiteral("INSERT INTO TBLCONTACT (F_CNTCTID, F_ACCID, F_SURNAME, F_GIVENNAME) VALUES ('C1', 'ACC1', "
                         "'Smith', 'Ann')"),
          QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('C1', %1, 1)").arg(kRunner),
          QStringLiteral("INSERT INTO TBLOPPVSCNTCT (F_OPPID, F_CNTCTID) VALUES ('R01', 'C1'), ('B1', 'C1')")});
    reports::reportState().ReportSortOrder = QStringLiteral("F_SURNAME, F_GIVENNAME");
    reports::reportState().ReportCondition = QStringLiteral("[F_SURNAME] LIKE 'S%'");
    auto window = open(reports::contactListDesign(), QStringLiteral("ContactByOpportunity"),
                       QStringLiteral("ContactMyContact"), QStringLiteral("By Opportunity"));
    EXPECT_TRUE(m_boxes->records().isEmpty()) << m_boxes->records().value(0).request.text.toStdString();
    const reports::BookSheet& sheet = window->workBook().currentSheet();
    EXPECT_EQ(sheet.text(1, 1), QStringLiteral("Contacts: By Opportunity"));
    EXPECT_EQ(sheet.text(4, 1), QStringLiteral("Runner 01"));
    EXPECT_EQ(sheet.text(7, 1), QStringLiteral("Smith Ann"));
    // One group only: Bob's opportunity is outside the runner's scope.
    EXPECT_EQ(window->DetailOffset, 1);
}

TEST_F(ReportWindowsDataHostTest, FailingReportsWriteTheServersErrorIntoTheFirstCell)
{
    struct Case {
        const char* report;
        const char* frame;
    } cases[] = {{"ContactByIntroducer", "ContactMyContact"}, {"OpportunityByCity", "NoSuchFrame"}};
    for (const Case& c : cases) {
        m_boxes->clear();
        auto window =
            open(reports::contactListDesign(), QString::fromLatin1(c.report), QString::fromLatin1(c.frame), QString());
        const QString cell = window->displayBook().CellText(1, 1);
        EXPECT_TRUE(cell.startsWith(QStringLiteral("QUORVEL Sales System - Data Server Monitor ")))
            << c.report << ": " << cell.toStdString();
        EXPECT_TRUE(m_boxes->records().isEmpty()) << c.report;
        EXPECT_EQ(window->pageBox().count(), 0);
    }
}

} // namespace
