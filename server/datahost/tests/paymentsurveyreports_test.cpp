// The contract payment, account asset, service survey and category scoring windows over the data
// server's sessions of two users, Alice (team 1) and Carol (team 2), each on his own range: every
// window prints his own records only, the printed sums equal a direct read of the rows of his scope,
// and building the reports writes nothing.
#include "datahostfixture.h"

#include "calleridentity.h"
#include "datacenter.h"
#include "errorinformation.h"
#include "paymentsurveywindows.h"
#include "reportstate.h"
#include "tobservator.h"

#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"
#include "qstringprint.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <tuple>

namespace {

using namespace qv;
using namespace qv::datahost::test;
using qv::reports::PaymentSurveyKind;
using qv::reports::PaymentSurveyWindow;

// Both ports over one in-process session.
class SessionPort final : public reports::ReportDataPort, public reports::PaymentSurveyDataPort {
public:
    // The port keeps a reference and owns nothing, so the DataCenter has to outlive each call made
    // through the port.
    explicit SessionPort(datahost::DataCenter& session) : m_session(session) {}
    qint32 GetReport(Recordset& groups, Recordset& detail, const QString& reportName, const QString& frameName,
                     const QString& condition, const QString& orderBy) override
    {
        return m_session.GetReport(groups, detail, reportName, frameName, condition, orderBy);
    }
    qint32 GetStatistic(Recordset& rows, const QString& statisticName, const QString& frameName,
                        const QString& condition) override
    {
        return m_session.GetStatistic(rows, statisticName, frameName, condition);
    }
    qint32 OpenRecordsetByString(Recordset& rows, const QString& query) override
    {
        // The port's callers pass the text that follows FROM, such as a table with its WHERE
        // clause, while the session wants a whole statement, so the SELECT is put in front here.
        return m_session.OpenRecordsetByString(rows, QStringLiteral("SELECT * FROM ") + query);
    }
    ErrorInfo lastError() override
    {
        const auto e = m_session.ErrInfo();
        // The session's error number is cast to unsigned, which keeps the bit pattern of codes
        // that are negative as signed numbers.
        return ErrorInfo{quint32(e->Number()), e->Source(), e->Description()};
    }

private:
    datahost::DataCenter& m_session;
};

// Each test gets a seeded database, a recorder in place of message boxes and a fresh report state.
// A test opens sessions with session(), prints with build() and reads cells with column(). The
// report ports and reportState() are shared by the whole process, so one window has to be built
// and read through column() before the next is built.
class PaymentSurveyReportsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body but still run TearDown, so
        // TearDown must cope with a setup that stopped halfway.
        ASSERT_TRUE(m_fixture.ok()) << m_fixture.error().description.toStdString();
        // Carol is user 3. A team of her own keeps her records and Alice's from meeting through a
        // shared team.
        ASSERT_TRUE(m_fixture.execute(QStringLiteral("UPDATE TBLUSER SET F_TEAMID = 2 WHERE F_UID = 3")));
        // Both users get their rights from the same call, so a difference between their windows
        // comes from whose records they are and not from what each may do.
        ASSERT_TRUE(m_fixture.execute(DataHostFixture::everyRight(QStringLiteral("1, 3"), QStringLiteral("19"))));
        ASSERT_TRUE(m_fixture.ok()) << m_fixture.error().description.toStdString();
        // A default-constructed QLocale is a copy of the current default, so it has to be taken
        // before the next line replaces that default.
        m_locale = QLocale();
        // Expected texts such as "1,200pcs" depend on the US grouping sign, whatever locale the
        // machine runs in.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        reports::reportState() = reports::ReportState();
        // An ASSERT inside seed() or exec() leaves just that function, but the fatal failure is
        // recorded and the test body is still skipped.
        seed();
    }
    void TearDown() override
    {
        // The installed port still refers to a session that was a local of the test body and is
        // gone by now, so both registrations are dropped before anything can ask through them.
        reports::setReportDataPort(nullptr);
        reports::setPaymentSurveyDataPort(nullptr);
        reports::reportState() = reports::ReportState();
        QLocale::setDefault(m_locale);
    }

    // Runs the statements in order on the fixture's own connection, past the users' sessions, and
    // stops at the first that fails; the ones before it stay done.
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

    static QString owned(const char* id, qint32 owner)
    {
        // This is the ownership row that scope is measured by: the direct reads in the tests pick
        // a user's records through TBLACL by F_UID. The id goes between quotes as it is, so it
        // must not contain a quote.
        return QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('%1', %2, 1)")
            .arg(QLatin1String(id))
            .arg(owner);
    }

    // Contracts of three accounts, assets of two, five surveyed requests, categories rated for
    // opportunities, accounts, contacts and requests; Carol owns Carco and what hangs on it.
    void seed()
    {
        // Order matters: accounts come before what hangs on them, and contracts before their
        // payments. Some values are NULL on purpose. S1 and S4 have no exchange rate, which counts
        // as 1, X2 has no quantity, and K2 has no given name. Requests, surveys and assets get no
        // ownership row, so the expected lists follow the owner of their account.
        QStringList sql{
            QStringLiteral("UPDATE TBLACCOUNT SET F_ACCCURRIDX = (SELECT F_CURRIDX FROM TURCURRENCY WHERE F_CURRCODE = "
                           "'USD') WHERE F_ACCID IN (SELECT F_ACCID FROM TBLSYSINFO)"),
            QStringLiteral("INSERT INTO TBLACCOUNT (F_ACCID, F_ACCSNAME) VALUES ('ACC1', 'Acme'), ('ACC2', 'bobco'), "
                           "('ACC3', 'Carco')"),
            owned("ACC1", kAlice), owned("ACC2", kAlice), owned("ACC3", kCarol),
            QStringLiteral("INSERT INTO TBLCONTACT (F_CNTCTID, F_SURNAME, F_GIVENNAME, F_ACCID) VALUES "
                           "('K1', 'Lee', 'Ann', 'ACC1'), ('K2', 'Wu', NULL, 'ACC3')"),
            owned("K1", kAlice), owned("K2", kCarol),
            QStringLiteral("INSERT INTO TBLSLCNTRCT (F_SCID, F_ACCID, F_SCNAME, F_TTVALUE, F_SCCURREXRT) "
                           "VALUES ('S1', 'ACC1', 'one', 1000, NULL), ('S2', 'ACC1', 'two', 500, 1), "
                           "('S3', 'ACC2', 'three', 300, 2), ('S4', 'ACC3', 'four', 800, NULL)"),
            // What each has paid is the sum of its payments (the server keeps the contract's figure).
            QStringLiteral("INSERT INTO TBLSCPAYMENT (F_SCPAYID, F_SCID, F_PAYAMOUNT) VALUES "
                           "('PY1', 'S1', 150), ('PY2', 'S1', 250), ('PY3', 'S2', 500), ('PY4', 'S4', 100)"),
            owned("S1", kAlice), owned("S2", kAlice), owned("S3", kAlice), owned("S4", kCarol),
            QStringLiteral("INSERT INTO TBLACCASSET (F_ASSETID, F_ACCID, F_ASSETNO, F_ASSETNAME, F_ASSETMODEL, "
                           "F_ASSETQTY, F_ASSETUNIT) VALUES ('X1', 'ACC1', 'A-2', 'Press', 'M1', 1200, 'pcs'), "
                           "('X2', 'ACC1', 'A-1', 'Lathe', 'M[2]', NULL, 'set'), ('X3', 'ACC3', 'C-1', 'Drill', 'M3', 3, NULL)"),
            QStringLiteral("INSERT INTO TBLSRVREQ (F_SRID, F_SRNO, F_ACCID, F_CNTCTID) VALUES "
                           "('R1', 'SR-3', 'ACC1', 'K1'), ('R2', 'SR-1', 'ACC1', NULL), ('R3', 'SR-2', 'ACC2', NULL), "
                           "('R4', 'SR-4', 'ACC3', 'K2'), ('R5', 'SR-5', 'ACC3', NULL)"),
            QStringLiteral("INSERT INTO TBLSRVSURVEY (F_SRSID, F_SRID, F_SCOREVALUE, F_SCORETOTAL) VALUES "
                           "('V1', 'R1', 3, 5), ('V2', 'R1', 2, 5), ('V3', 'R2', 5, 10), ('V4', 'R3', 0, 10), "
                           "('V5', 'R4', 9, 10), ('V6', 'R5', 1, 4)"),
            QStringLiteral("INSERT INTO TBLOPPORTUNITY (F_OPPID, F_OPPNAME, F_ACCID) VALUES ('O1', 'Deal', 'ACC1'), "
                           "('O2', 'Carol deal', 'ACC3')"),
            owned("O1", kAlice), owned("O2", kCarol),
            QStringLiteral("INSERT INTO TBLCATEGORY (F_CATID, F_UID, F_ISPUBLIC, F_CATNAME, F_CATTYPEIDX, "
                           "F_CATCOEFFICIENT) VALUES ('CO', 1, 1, 'Size', 1, 1.5), ('CA', 1, 1, 'Loyalty', 2, 2), "
                           "('CK', 1, 1, 'Influence', 3, 1), ('CS', 1, 1, 'Speed', 7, 0.5)"),
            QStringLiteral("INSERT INTO TBLCATVALUE (F_CVID, F_CATID, F_CATVALUE, F_CATVSCORE) VALUES "
                           "('VO', 'CO', 'Large', 3), ('VA', 'CA', 'High', 1.25), ('VK', 'CK', 'Some', 2.5), "
                           "('VS', 'CS', 'Quick', 5)"),
            QStringLiteral("INSERT INTO TBLRECCAT (F_HOSTRECID, F_CATID, F_CVID, F_COMMENTS) VALUES "
                           "('O1', 'CO', 'VO', 'big'), ('O2', 'CO', 'VO', NULL), ('ACC1', 'CA', 'VA', NULL), "
                           "('ACC3', 'CA', 'VA', NULL), ('K1', 'CK', 'VK', NULL), ('K2', 'CK', 'VK', NULL), "
                           "('R1', 'CS', 'VS', 'fast'), ('R4', 'CS', 'VS', NULL)"),
        };
        exec(sql);
    }

    // One window built over a user's session; the message box never shows.
    std::unique_ptr<PaymentSurveyWindow> build(datahost::DataCenter& session, PaymentSurveyKind kind,
                                               const char* report, const char* frame, const QString& condition = {},
                                               const QString& order = {})
    {
        // One object serves both interfaces and replaces the port of the previous build, so from
        // here on report data comes from this user's session.
        auto port = std::make_shared<SessionPort>(session);
        reports::setReportDataPort(port);
        reports::setPaymentSurveyDataPort(port);
        // The window takes its report name, frame, condition and order from this shared state, so
        // all of it is set before load().
        reports::ReportState& state = reports::reportState();
        state.ReportName = QString::fromLatin1(report);
        state.FrameName = QString::fromLatin1(frame);
        state.ReportGroupTitle = QStringLiteral("Report");
        // The condition goes in as the user's text with bracketed field names. Building the report
        // rewrites this same field, and the tests read it back to check the qualified form.
        state.ReportCondition = condition;
        state.ReportSortOrder = order;
        auto window = std::make_unique<PaymentSurveyWindow>(kind);
        window->load();
        // The recorder is not cleared between builds, so a box shown by an earlier window of the
        // same test fails this check as well.
        EXPECT_TRUE(m_boxes->records().isEmpty()) << report << " ended in a message box";
        EXPECT_NE(window->workBook().CellText(1, 1).left(5), QStringLiteral("QUORV")) << window->workBook().CellText(1, 1).toStdString();
        return window;
    }

    // Column c of the work-book rows from first on.
    static QStringList column(PaymentSurveyWindow& w, qint32 c, qint32 first)
    {
        QStringList out;
        // CurrentRow is the row after the last one printed: three contracts from row 7 fill rows
        // 7, 8 and 9 and leave it at 10. It belongs to the window built last, so reading an older
        // window here would use the wrong end.
        for (qint32 row = first; row < reports::reportState().CurrentRow; ++row)
            out << w.workBook().CellText(row, c);
        return out;
    }

    std::unique_ptr<datahost::DataCenter> session(const char* login, const QString& password = {})
    {
        // The state object is made at the first call and shared by later sessions of the test, so
        // Alice and Carol work over the same server state.
        auto observator = m_observator ? m_observator : (m_observator = m_fixture.makeObservator());
        auto s = std::make_unique<datahost::DataCenter>(
            datahost::CallerIdentity{datahost::CallerIdentity::Kind::Local, kDomain, QString::fromLatin1(login)},
            [observator] { return observator; });
        // The name argument stays empty because the caller's identity already carries the login
        // name; a password is passed just for a user who has one.
        EXPECT_EQ(s->Login({}, password), 0) << s->ErrInfo()->Description().toStdString();
        return s;
    }

    // Everything the reports could have written.
    QString written()
    {
        // Gives one row as text, to be compared before and after. It shows rows added to or
        // removed from these tables and a change in the sum paid.
        return m_fixture.rows(QStringLiteral(
            "SELECT (SELECT COUNT(*) FROM TBLSLCNTRCT), (SELECT SUM(F_TTPAYVALUE) FROM TBLSLCNTRCT), "
            "(SELECT COUNT(*) FROM TBLACCASSET), (SELECT COUNT(*) FROM TBLSRVSURVEY), (SELECT COUNT(*) FROM TBLRECCAT), "
            "(SELECT COUNT(*) FROM TBLACL)"));
    }

    // Members are destroyed in reverse order, so the fixture, declared first, outlives the state
    // object made from it.
    DataHostFixture m_fixture;
    std::shared_ptr<observa::TObservator> m_observator;
    std::shared_ptr<ui::RecordingMessageBoxPort> m_boxes = std::make_shared<ui::RecordingMessageBoxPort>();
    // Built from m_boxes, which therefore has to be declared above it.
    ui::ScopedMessageBoxPort m_scopedBoxes{m_boxes};
    QLocale m_locale;
};

TEST_F(PaymentSurveyReportsTest, EachUserPrintsTheRecordsOfHisScope)
{
    // Taken before the first window is built; the last line of the test compares against it.
    const QString before = written();
    auto alice = session("alice");
    auto carol = session("carol", kCarolPassword);
    ASSERT_TRUE(alice && carol);

    // Contract payments, contract by contract: Alice's Acme owes 1000 - 400 on "one" and nothing on
    // the settled "two", bobco 300 x 2 on "three"; Carol's Carco 700.
    {
        auto w = build(*alice, PaymentSurveyKind::ContractPay, "ContractPay", "ContractMyContract");
        EXPECT_EQ(column(*w, 1, 7), (QStringList{"Acme", "Acme", "bobco"}));
        EXPECT_EQ(column(*w, 3, 7), (QStringList{"one", "two", "three"}));
        EXPECT_EQ(column(*w, 7, 7), (QStringList{"$600.00", "$0.00", "$600.00"}));
        // Should-pay is the value times the exchange rate: "three" is 300 at rate 2 and prints
        // $600.00, while "one" has no rate and prints its 1000 unchanged.
        EXPECT_EQ(column(*w, 5, 7), (QStringList{"$1000.00", "$500.00", "$600.00"}));
        EXPECT_EQ(w->workBook().CellText(4, 7), QStringLiteral("Un Pay $1200.00"));
        // The same total straight from the rows: 600 + 0 + 600 = 1200. COALESCE matters here,
        // because with a NULL rate the amount of "one" would be NULL, SUM would skip it and the
        // result would be 600.
        EXPECT_EQ(m_fixture.rows(QStringLiteral("SELECT SUM(COALESCE(F_TTVALUE, 0) * COALESCE(F_SCCURREXRT, 1) - "
                                                "COALESCE(F_TTPAYVALUE, 0) * COALESCE(F_SCCURREXRT, 1)) FROM TBLSLCNTRCT "
                                                "WHERE F_SCID IN (SELECT F_RECID FROM TBLACL WHERE F_UID = 1)")),
                  QStringLiteral("1200"));
        // This replaces the shared port and state, so the columns of Alice's window had to be read
        // before it.
        auto c = build(*carol, PaymentSurveyKind::ContractPay, "ContractPay", "ContractMyContract");
        EXPECT_EQ(column(*c, 1, 7), (QStringList{"Carco"}));
        EXPECT_EQ(c->workBook().CellText(4, 7), QStringLiteral("Un Pay $700.00"));
    }
    // Account assets: one group per account, the order and condition qualified with AC.
    {
        // No asset has model M[9], so the condition drops nothing; it is there to show how
        // brackets are treated.
        auto w = build(*alice, PaymentSurveyKind::AccountAsset, "AccountAsset", "AccountMyAccount",
                       QStringLiteral("[F_ASSETMODEL] <> 'M[9]'"), QStringLiteral("F_ASSETNO"));
        // The brackets around the field name are gone and the alias is added, but the brackets
        // inside the quoted value must survive.
        EXPECT_EQ(reports::reportState().ReportCondition, QStringLiteral("AC.F_ASSETMODEL <> 'M[9]'"));
        // The group starts at row 4 with the account, a blank row and the column headings, and the
        // assets follow from row 7. A-1 comes before A-2 although it was inserted second, which
        // shows that the order was applied. Account bobco has no assets and gets no group.
        EXPECT_EQ(column(*w, 1, 4), (QStringList{"Acme", "", "Asset No.", "A-1", "A-2"}));
        // Row 8 is A-2: the quantity 1200 is printed with its grouping sign and the unit directly
        // behind it.
        EXPECT_EQ(w->workBook().CellText(8, 11), QStringLiteral("1,200pcs"));
        EXPECT_EQ(w->workBook().CellText(7, 9), QStringLiteral("M[2]"));
        auto c = build(*carol, PaymentSurveyKind::AccountAsset, "AccountAsset", "AccountMyAccount");
        EXPECT_EQ(column(*c, 1, 4), (QStringList{"Carco", "", "Asset No.", "C-1"}));
    }
    // Service surveys: Alice's requests SR-1 50 %, SR-2 0 (not counted), SR-3 50 %; Carol's 90 % and 25 %.
    {
        auto w = build(*alice, PaymentSurveyKind::ServiceSurvey, "ServiceSurvey", "AvailableService",
                       QStringLiteral("[F_SRNO] <> 'SR-9'"));
        EXPECT_EQ(reports::reportState().ReportCondition, QStringLiteral("SR.F_SRNO <> 'SR-9'"));
        EXPECT_EQ(column(*w, 1, 7), (QStringList{"SR-1", "SR-2", "SR-3"}));
        // A request's percentage is its summed scores over its summed totals. SR-3 has two
        // surveys, 3 of 5 and 2 of 5, which make 5 of 10 or 50 %.
        EXPECT_EQ(column(*w, 7, 7), (QStringList{"50.00%", "0.00%", "50.00%"}));
        EXPECT_EQ(column(*w, 5, 7), (QStringList{"", "", "Lee Ann"}));
        // The average leaves the zero request out: (50 + 50) / 2 = 50, where counting SR-2 would
        // give 33.33.
        EXPECT_EQ(w->workBook().CellText(4, 7), QStringLiteral("50.00%"));
        auto c = build(*carol, PaymentSurveyKind::ServiceSurvey, "ServiceSurvey", "AvailableService");
        EXPECT_EQ(column(*c, 1, 7), (QStringList{"SR-4", "SR-5"}));
        // The mean of the requests' percentages, (90 + 25) / 2 = 57.5. Pooling the points instead,
        // 10 of 14, would give 71.43.
        EXPECT_EQ(c->workBook().CellText(4, 7), QStringLiteral("57.50%"));
        // The surname is followed by a space even when there is no given name, hence the trailing
        // blank after "Wu".
        EXPECT_EQ(column(*c, 5, 7), (QStringList{"Wu ", ""}));
    }
    // Category scores: coefficient times the value's score, each record in its own type's scope.
    {
        // Scores are 1.5 x 3 = 4.50, 2 x 1.25 = 2.50, 1 x 2.5 = 2.50 and 0.5 x 5 = 2.50. The total
        // in the heading is a whole number shown with two decimals, so 4.5 appears as 4.00 and 2.5
        // as 2.00. These figures fit both rounding halves to even and dropping the fraction, and
        // do not tell the two apart.
        const struct {
            PaymentSurveyKind kind;
            const char* report;
            const char* frame;
            QString aliceHeading, aliceScore, aliceTotal, carolHeading;
        } cases[] = {
            {PaymentSurveyKind::CategoryScore, "OpportunityCategory", "OpportunityMyOpportunity", "Deal    Acme", "4.50",
             "Total Score: 4.00", "Carol deal    Carco"},
            {PaymentSurveyKind::CategoryScore, "AccountCategory", "AccountMyAccount", "Acme", "2.50",
             "Total Score: 2.00", "Carco"},
            {PaymentSurveyKind::CategoryScore, "ContactCategory", "ContactMyContact", "Lee Ann    Acme", "2.50",
             "Total Score: 2.00", "Wu     Carco"},
            {PaymentSurveyKind::CategoryScore, "ServiceCategory", "AvailableService", "SR-3    Acme    Lee Ann", "2.50",
             "Total Score: 2.00", "SR-4    Carco    Wu "},
        };
        for (const auto& c : cases) {
            auto w = build(*alice, c.kind, c.report, c.frame);
            // Each user has one rated record of each type, so one heading at row 4 is expected. A
            // second heading would mean a record of the other user. The check is fatal because the
            // cells read next rely on this layout.
            ASSERT_EQ(w->headingRows(), (QList<qint32>{4})) << c.report;
            EXPECT_EQ(w->workBook().CellText(4, 1), c.aliceHeading) << c.report;
            EXPECT_EQ(w->workBook().CellText(7, 9), c.aliceScore) << c.report;
            EXPECT_EQ(w->workBook().CellText(4, 9), c.aliceTotal) << c.report;
            auto o = build(*carol, c.kind, c.report, c.frame);
            ASSERT_EQ(o->headingRows(), (QList<qint32>{4})) << c.report;
            EXPECT_EQ(o->workBook().CellText(4, 1), c.carolHeading) << c.report;
        }
    }
    EXPECT_EQ(written(), before) << "the reports write nothing";
}

// The payment report against the rows: contracts made and paid through Alice's session (10,200 paid
// as 4,000 and 6,200; one without a value whose payment leaves it owing less than nothing; one at an
// exchange rate), each listed with what SQL gives for its should-pay, paid and unpaid amounts, and
// again once the contracts are approved and locked; the total is the sum of the unpaid amounts.
TEST_F(PaymentSurveyReportsTest, ContractPaymentsEqualTheRowsBeforeAndAfterApproval)
{
    // The seeded contracts would mix with the ones made below; the seeded accounts stay, because
    // the new contracts hang on them.
    exec({QStringLiteral("DELETE FROM TBLSLCNTRCT")});
    auto alice = session("alice");
    ASSERT_TRUE(alice);
    // Records are made through Alice's session and not with exec(). No ownership rows are written
    // by hand here, so the ones expected() filters on have to come from this Insert.
    const auto insert = [&](const char* table, const char* fields, const QString& values, const char* id) {
        EXPECT_EQ(alice->Insert(QString::fromLatin1(table), QString::fromLatin1(fields), values, QString::fromLatin1(id)), 0)
            << table << ": " << alice->ErrInfo()->Description().toStdString();
    };
    insert("TBLSLCNTRCT", "F_SCID, F_SCNO, F_SCNAME, F_ACCID, F_TTVALUE",
           QStringLiteral("'C1', 'SC1-001', 'Cranes', 'ACC1', 10200"), "C1");
    insert("TBLSLCNTRCT", "F_SCID, F_SCNO, F_SCNAME, F_ACCID, F_TTVALUE", QStringLiteral("'C2', 'SC1-002', 'Hoists', 'ACC1', NULL"),
           "C2");
    insert("TBLSLCNTRCT", "F_SCID, F_SCNO, F_SCNAME, F_ACCID, F_TTVALUE, F_SCCURREXRT",
           QStringLiteral("'C3', 'SC1-003', 'Valves', 'ACC2', 250.5, 2"), "C3");
    // The payments of C1 add up to its full value, 4000 + 6200 = 10200. The test does not set the
    // contracts' paid figure itself; it relies on that figure following the payments.
    for (const auto& [id, contract, amount] : {std::tuple{"P1", "C1", "4000"}, std::tuple{"P2", "C1", "6200"},
                                               std::tuple{"P3", "C2", "50"}, std::tuple{"P4", "C3", "100.25"}})
        insert("TBLSCPAYMENT", "F_SCPAYID, F_SCID, F_PAYDATE, F_PAYAMOUNT",
               QStringLiteral("'%1', '%2', '2026-03-01 00:00:00', %3")
                   .arg(QLatin1String(id), QLatin1String(contract), QLatin1String(amount)),
               id);

    // What the rows say, contract by contract in the report's order.
    const auto expected = [&] {
        // The read goes through the fixture's connection and not Alice's session, so the expected
        // figures do not pass through the report's own path.
        db::Database* c = m_fixture.connection();
        QList<QStringList> out{{}, {}, {}, {}, {}};
        double unpaid = 0;
        // Without a connection the lists stay empty, and the size check in check() then fails
        // instead of comparing nothing with nothing.
        if (!c)
            return std::pair{out, unpaid};
        // The columns are later compared as ordered lists, so the ORDER BY has to match the order
        // in which the report prints.
        auto rs = c->query(QStringLiteral(
            "SELECT A.F_ACCSNAME, S.F_SCNO, S.F_SCNAME, COALESCE(S.F_TTVALUE, 0) * COALESCE(S.F_SCCURREXRT, 1), "
            "COALESCE(S.F_TTPAYVALUE, 0) * COALESCE(S.F_SCCURREXRT, 1) FROM TBLSLCNTRCT AS S "
            "INNER JOIN TBLACCOUNT AS A ON A.F_ACCID = S.F_ACCID "
            "WHERE S.F_ABANDONED = 0 AND S.F_SCID IN (SELECT F_RECID FROM TBLACL WHERE F_UID = 1) ORDER BY S.F_SCNO"));
        EXPECT_TRUE(rs.ok());
        if (!rs.ok())
            return std::pair{out, unpaid};
        const Recordset& rows = rs.value();
        // Amounts have no grouping sign, and a minus stands after the dollar sign: 10200 gives
        // $10200.00 and -50 gives $-50.00.
        const auto money = [](double v) { return QStringLiteral("$") + QString::number(v, 'f', 2); };
        for (int r = 0; r < rows.recordCount(); ++r) {
            // COALESCE in the query keeps both amounts from being NULL, so taking value() without
            // a fallback is possible.
            const double value = rows.value(r, 3).toDouble().value();
            const double paid = rows.value(r, 4).toDouble().value();
            out[0] << rows.value(r, 0).displayText();
            // Number and name are joined by two spaces. The contracts of the first test have no
            // number and are expected as the name alone.
            out[1] << rows.value(r, 1).displayText() + QStringLiteral("  ") + rows.value(r, 2).displayText();
            out[2] << money(value);
            out[3] << money(paid);
            out[4] << money(value - paid);
            // The sum is kept unrounded and formatted once at the end.
            unpaid += value - paid;
        }
        return std::pair{out, unpaid};
    };
    const auto check = [&](const char* when) {
        const auto [rows, unpaid] = expected();
        // Insists on all three contracts, so that two empty lists cannot pass as equal. An ASSERT
        // in a lambda leaves just the lambda, and the test goes on.
        ASSERT_EQ(rows.at(0).size(), 3) << when;
        // A new window is built at each check, so it reads the rows as they are at that moment.
        auto w = build(*alice, PaymentSurveyKind::ContractPay, "ContractPay", "ContractMyContract");
        EXPECT_EQ(column(*w, 1, 7), rows.at(0)) << when;
        EXPECT_EQ(column(*w, 3, 7), rows.at(1)) << when;
        EXPECT_EQ(column(*w, 5, 7), rows.at(2)) << when;
        EXPECT_EQ(column(*w, 6, 7), rows.at(3)) << when;
        EXPECT_EQ(column(*w, 7, 7), rows.at(4)) << when;
        EXPECT_EQ(w->workBook().CellText(4, 7), QStringLiteral("Un Pay $") + QString::number(unpaid, 'f', 2)) << when;
    };
    check("before approval");
    {
        const auto [rows, unpaid] = expected();
        // Fixed figures guard expected() itself: 10200 - 10200 = 0, then 0 - 50 = -50, then (250.5
        // - 100.25) x 2 = 300.50.
        EXPECT_EQ(rows.at(4), (QStringList{"$0.00", "$-50.00", "$300.50"})) << "the fixture's own figures";
        // 0 - 50 + 300.5 = 250.5. All these values are exact in binary, so comparing doubles for
        // equality works.
        EXPECT_EQ(unpaid, 250.5);
    }
    // Without a WHERE clause this reaches all three contracts. It sets the lock and the audit
    // state but no amount, and the report must still list the locked contracts with what the rows
    // give.
    exec({QStringLiteral("UPDATE TBLSLCNTRCT SET F_LOCKED = 1, F_AUDITSTIDX = 2")});
    check("after approval");
}

} // namespace
