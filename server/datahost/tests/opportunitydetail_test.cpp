// The opportunity detail window over a running data server on a temporary socket: one opportunity
// with two contacts, three competitors, four activities, five notes (one of them another user's
// private note) and two products, its pages read back as a table of rows and compared with a direct
// read of the opportunity's rows; nothing is written. A user who may not browse an opportunity reads
// none of its competitors.
#include "datahostfixture.h"
#include "datahostserver.h"

#include "opportunitydetailwindow.h"
#include "reportstate.h"
#include "rpcclient.h"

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

// The seeded rights, forecast, activities and notes carry this number, and open() puts the same
// one in ReportUserID, so the window's user and the owner of the seeded rows stay one account.
constexpr qint32 kRunner = 5; // the account that runs the tests

// Each test gets a fresh server, session and set of seeded rows from SetUp. It then either opens
// the window with open() and compares rows() with direct(), or queries through m_session. direct()
// and counts() use the fixture's own connection and not the session, so the expected values do not
// pass through the code under test.
class OpportunityDetailDataHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_fixture.ok()) << m_fixture.error().description.toStdString();
        m_fixture.addCurrentAccount();
        // The rights are settled before the server starts and the session logs in. The virtual
        // call reaches the derived class's answer because SetUp runs on the fully constructed test
        // object.
        if (browsesEveryRange()) {
            ASSERT_TRUE(m_fixture.execute(DataHostFixture::browseEveryRange(QString::number(kRunner))));
        }
        // The lambda keeps its own copy of the observator and hands out that same one whenever the
        // server asks.
        auto observator = m_fixture.makeObservator();
        m_server =
            std::make_unique<datahost::DataHostServer>([observator] { return observator; }, datahost::DataHostLimits{});
        const Status started = m_fixture.startServer(*m_server);
        ASSERT_TRUE(started.ok()) << started.error().description.toStdString();
        // The expected texts such as "$12,345.50" depend on the grouping and decimal signs, so the
        // default locale is fixed here and not taken from the machine.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // The report state is one object shared by the whole process, so it is cleared before a
        // test as well as after it.
        reports::reportState() = reports::ReportState();
        seed();
        auto client = std::make_shared<rpc::RpcClient>();
        ASSERT_TRUE(client->connectLocal(m_server->socketPath()).ok());
        auto made = proxy::DataCenter::create(client);
        ASSERT_TRUE(made.ok());
        m_session = std::move(made).value();
        // Session calls return 0 for success; the reason for a failure is read from ErrInfo().
        ASSERT_EQ(m_session->Login(), 0) << m_session->ErrInfo().Description().toStdString();
    }
    void TearDown() override
    {
        // The state holds a raw pointer to the session, so it is cleared before the session is
        // destroyed. The session in turn goes before the server it is connected to.
        reports::reportState() = reports::ReportState();
        m_session.reset();
        // TearDown also runs when SetUp stopped at an early assertion, and then no server was
        // made.
        if (m_server)
            m_server->close();
    }

    // Tells SetUp whether the runner is given the right to browse every range. A derived fixture
    // returns false to keep him to his own records.
    [[nodiscard]] virtual bool browsesEveryRange() const { return true; }

    // Runs the statements in order on the fixture's connection. The first one that fails ends the
    // call with its SQL in the message, and the statements after it are not run.
    void exec(const QStringList& statements)
    {
        db::Database* c = m_fixture.connection();
        ASSERT_TRUE(c);
        for (const QString& sql : statements) {
            auto done = c->execute(sql);
            ASSERT_TRUE(done.ok()) << sql.toStdString() << ": " << done.error().description.toStdString();
        }
    }

    // The runner's opportunity O1 with its lists, and Bob's B1 with a competitor of its own.
    void seed()
    {
        // The rows are chosen to hit edge cases: competitor R3 has no description, activities A2
        // and A4 have no contact, and product P2 has no product line. Of the five notes on O1, N2
        // and N5 are Alice's, and only N2 is shared, so the runner should see N1 to N4. The
        // forecast's SELECT MIN(...) gives exactly one row, even if several currencies use the '$'
        // sign.
        const QString runner = QString::number(kRunner);
        exec({
            "INSERT INTO TBLACCOUNT (F_ACCID, F_ACCSNAME, F_ACCTEL) VALUES ('ACC1', 'Acme', '555-0100'), "
            "('R1', 'Rival One', NULL), ('R2', 'Rival Two', NULL), ('R3', 'Rival Three', NULL)",
            "INSERT INTO TBLADDRESS (F_ADDRID, F_ACCID, F_ADDRDETAIL, F_ADDRCITY, F_ADDRCOUNTRY) VALUES "
            "('AD1', 'ACC1', '1 Quay Road', 'Portsmouth', 'UK')",
            "INSERT INTO TBLOPPORTUNITY (F_OPPID, F_OPPNAME, F_ACCID, F_OPPADDRID, F_OPPPRIOR, F_OPPDESCRIPT) VALUES "
            "('O1', 'Harbour cranes', 'ACC1', 'AD1', 1, 'Two cranes'), ('B1', 'Bob own', 'ACC1', NULL, 0, NULL)",
            "INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('O1', " + runner + ", 1), ('B1', "
                + QString::number(kBob) + ", 1)",
            "INSERT INTO TBLOPPFORECAST (F_OPPID, F_UID, F_OFCREVENUE, F_OFCPRBBLT, F_OFCCURRIDX) SELECT 'O1', "
                + runner + ", 12345.5, 35, MIN(F_CURRIDX) FROM TURCURRENCY WHERE F_CURRSIGN = '$'",
            "INSERT INTO TBLCONTACT (F_CNTCTID, F_ACCID, F_SURNAME, F_GIVENNAME, F_JOBTITLE) VALUES "
            "('C1', 'ACC1', 'Smith', 'Ann', 'Buyer'), ('C2', 'ACC1', 'Jones', 'Bo', 'CTO')",
            "INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('C1', " + runner + ", 1), ('C2', " + runner
                + ", 1)",
            "INSERT INTO TBLOPPVSCNTCT (F_OPPID, F_CNTCTID, F_CNTCTROLE) VALUES ('O1', 'C1', 'Decision maker'), "
            "('O1', 'C2', 'User')",
            "INSERT INTO TBLOPPCPTT (F_OPPID, F_CPTTACCID, F_CPTTRANKIDX, F_DESCRIPT) VALUES "
            "('O1', 'R1', 1, 'Cheaper'), ('O1', 'R2', 2, 'Faster'), ('O1', 'R3', 3, NULL), ('B1', 'R1', 1, 'Bobs')",
            "INSERT INTO TBLACTIVITY (F_ACTID, F_ACTNAME, F_ACTORID, F_OPPID, F_CNTCTID, F_ACTTYPE) VALUES "
            "('A1', 'Call one', " + runner + ", 'O1', 'C1', 'Call'), ('A2', 'Call two', " + runner
                + ", 'O1', NULL, 'Call'), ('A3', 'Visit', " + runner + ", 'O1', 'C2', 'Visit'), ('A4', 'Offer', "
                + runner + ", 'O1', NULL, 'To-do')",
            "INSERT INTO TBLNOTE (F_NOTEID, F_HOSTRECID, F_SHAREABLE, F_NOTE, F_CREATORID) VALUES "
            "('N1', 'O1', 1, 'First note', " + runner + "), ('N2', 'O1', 1, 'Second note', " + QString::number(kAlice)
                + "), ('N3', 'O1', 0, 'My own private note', " + runner + "), ('N4', 'O1', 1, 'Fourth note', "
                + runner + "), ('N5', 'O1', 0, 'Alice private note', " + QString::number(kAlice) + ")",
            "INSERT INTO TBLPRDLINE (F_PRDLINEID, F_PRDLINEDESCRIPT) VALUES ('L1', 'Heavy lifting')",
            "INSERT INTO TBLPRODUCT (F_PRDID, F_PRDNAME, F_PRDSPEC, F_PRDLINEID) VALUES "
            "('P1', 'Crane', 'QC-40', 'L1'), ('P2', 'Spreader', 'SP-2', NULL)",
            "INSERT INTO TBLOPPVSPRD (F_RECID, F_OPPID, F_PRDID, F_PRDCOUNT) VALUES ('V1', 'O1', 'P1', 2), "
            "('V2', 'O1', 'P2', 4)",
        });
    }

    // Opens the window as the opportunity list would, with its input passed through the shared
    // report state. The state must be filled before load(), and m_session must outlive the window
    // since the state only borrows it. The window is returned even when the load ended in a
    // message box, so the caller checks m_boxes.
    std::unique_ptr<reports::OpportunityDetailWindow> open(const QString& key)
    {
        reports::ReportState& state = reports::reportState();
        state.ReportDataCenter = m_session.get();
        state.ReportName = QStringLiteral("OpportunityList");
        state.FrameName = QStringLiteral("OpportunityMyOpportunity");
        state.ReportCondition = key;
        state.ReportUserID = kRunner;
        state.ReportType = 5;
        auto window = std::make_unique<reports::OpportunityDetailWindow>();
        window->load();
        return window;
    }

    // The rows of the work book from..to, each row's non-empty cells joined by '|'.
    static QStringList rows(reports::OpportunityDetailWindow& window, qint32 from, qint32 to)
    {
        // Rows and columns of the sheet count from 1. Dropping empty cells loses the column
        // position: a row with text in columns 1 and 5 reads "a|b", and a blank row reads as an
        // empty text. If from is greater than to, the list is empty.
        QStringList out;
        const reports::BookSheet& sheet = window.workBook().currentSheet();
        for (qint32 r = from; r <= to; ++r) {
            QStringList cells;
            for (qint32 c = 1; c <= reports::kDetailColumns; ++c)
                if (!sheet.text(r, c).isEmpty())
                    cells << sheet.text(r, c);
            out << cells.join(u'|');
        }
        return out;
    }

    // The values of a direct read, each row's cells joined by '|' (Null as the empty text).
    QStringList direct(const QString& sql)
    {
        // Null and empty cells are left out just as rows() leaves them out, so both sides have the
        // same shape: product P2, which has no line, gives "Spreader|SP-2|4" on either side.
        QStringList out;
        db::Database* c = m_fixture.connection();
        EXPECT_TRUE(c);
        if (!c)
            return out;
        auto read = c->query(sql);
        EXPECT_TRUE(read.ok()) << read.error().description.toStdString();
        if (!read.ok())
            return out;
        const Recordset& rs = read.value();
        for (int r = 0; r < rs.recordCount(); ++r) {
            QStringList cells;
            for (int k = 0; k < rs.fieldCount(); ++k) {
                const QString t = rs.value(r, k).isNull() ? QString() : rs.value(r, k).displayText();
                if (!t.isEmpty())
                    cells << t;
            }
            out << cells.join(u'|');
        }
        // The rows are sorted as text, as the section lambda also does, so an ORDER BY in the
        // query has no effect on the comparison.
        out.sort();
        return out;
    }

    // Puts the row counts of five tables into one text, taken before and after the window is
    // opened to show that no row was added or removed.
    QString counts()
    {
        return m_fixture.rows(QStringLiteral(
            "SELECT (SELECT COUNT(*) FROM TBLOPPORTUNITY), (SELECT COUNT(*) FROM TBLOPPCPTT), (SELECT COUNT(*) FROM "
            "TBLNOTE), (SELECT COUNT(*) FROM TBLACTIVITY), (SELECT COUNT(*) FROM TBLOPPVSPRD)"));
    }

    // Members are destroyed in reverse order, so the session and the server go before the fixture
    // they rest on. m_boxes must stand before m_scopedBoxes, which is built from it.
    DataHostFixture m_fixture;
    std::unique_ptr<datahost::DataHostServer> m_server;
    std::unique_ptr<proxy::DataCenter> m_session;
    std::shared_ptr<ui::RecordingMessageBoxPort> m_boxes = std::make_shared<ui::RecordingMessageBoxPort>();
    ui::ScopedMessageBoxPort m_scopedBoxes{m_boxes};
};

TEST_F(OpportunityDetailDataHostTest, TheOpportunitysPagesHoldItsListsAsTheDatabaseHasThem)
{
    const QString before = counts();
    auto window = open(QStringLiteral("O1"));
    // A box would mean that the load reported a problem, so its text is shown on failure.
    ASSERT_TRUE(m_boxes->records().isEmpty()) << m_boxes->records().value(0).request.text.toStdString();
    EXPECT_TRUE(window->displayBook().CellText(1, 1).startsWith(QStringLiteral("Opportunity Detail")))
        << window->displayBook().CellText(1, 1).toStdString();
    const reports::ReportState& state = reports::reportState();
    // The heading rows: the title, the opportunity line, the field block.
    const QStringList head = rows(*window, 1, 16);
    // The list counts from 0 and the sheet from 1, so head.at(n) is sheet row n + 1.
    EXPECT_EQ(head.at(0), QStringLiteral("Opportunity Detail"));
    EXPECT_EQ(head.at(2), QStringLiteral("Harbour cranes|Revenue|Probability"));
    // The runner's forecast: its sign and revenue, its probability (kept in percent) as a percentage.
    EXPECT_EQ(head.at(3), QStringLiteral("$12,345.50|35.00%"));
    // The sales representative is the runner, surname and given name one space apart.
    EXPECT_EQ(head.at(4), QStringLiteral("Account|Acme|Sale Rep|")
                              + m_fixture.scalar(QStringLiteral("SELECT F_USURNAME || ' ' || COALESCE(F_UGIVENNAME, '') "
                                                                "FROM TBLUSER WHERE F_UID = %1")
                                                     .arg(kRunner)));
    // Only the first two non-empty cells are compared; whatever stands further right in the row is
    // ignored.
    EXPECT_EQ(head.at(7).section(u'|', 0, 1), QStringLiteral("Address|1 Quay Road Portsmouth, UK"));
    EXPECT_EQ(head.at(11).section(u'|', 0, 1), QStringLiteral("Main Tel|555-0100"));
    EXPECT_TRUE(head.at(15).endsWith(QStringLiteral("Flag|Yes"))) << head.at(15).toStdString();

    // Every section: its title, its headings, then its rows as the direct read has them.
    const QStringList laid = rows(*window, 17, state.CurrentRow - 1);
    // A later page repeats the title, the opportunity line and the section's heading: those rows
    // are passed over.
    auto section = [&laid, &head](const QString& title, qsizetype count) {
        // A section's title stands alone in its row, its headings two rows below and its data from
        // the third row on. With the title at index 10, the headings are at 12 and the data starts
        // at 13. Reading stops after count rows so that it does not run into the next section. A
        // missing title fails the test and gives an empty list.
        const qsizetype at = laid.indexOf(title);
        EXPECT_GE(at, 0) << title.toStdString();
        QStringList out;
        if (at < 0)
            return out;
        // The empty text in this list makes blank rows skipped too. A data row equal to one of
        // these texts would also be passed over, so the seeded rows must differ from them.
        const QStringList repeated{QString(), title, laid.value(at + 2), head.at(0), head.at(2), head.at(3)};
        for (qsizetype r = at + 3; r < laid.size() && out.size() < count; ++r)
            if (!repeated.contains(laid.at(r)))
                out << laid.at(r);
        // The frames name no order: the rows compare as the database's rows in any order.
        out.sort();
        return out;
    };
    const QString runner = QString::number(kRunner);
    EXPECT_EQ(section(QStringLiteral("Contacts"), 2),
              direct("SELECT K.F_SURNAME || ' ' || K.F_GIVENNAME, K.F_JOBTITLE, A.F_ACCSNAME, V.F_CNTCTROLE FROM "
                     "TBLOPPVSCNTCT AS V JOIN TBLCONTACT AS K ON K.F_CNTCTID = V.F_CNTCTID JOIN TBLACCOUNT AS A ON "
                     "A.F_ACCID = K.F_ACCID WHERE V.F_OPPID = 'O1' ORDER BY K.F_CNTCTID"));
    EXPECT_EQ(section(QStringLiteral("Compititor"), 3),
              direct("SELECT A.F_ACCSNAME, R.F_CPTTRANK, C.F_DESCRIPT FROM TBLOPPCPTT AS C JOIN TBLACCOUNT AS A ON "
                     "A.F_ACCID = C.F_CPTTACCID JOIN TURCPTTRANK AS R ON R.F_CPTTRANKIDX = C.F_CPTTRANKIDX WHERE "
                     "C.F_OPPID = 'O1' ORDER BY C.F_CPTTACCID"));
    // Activities are checked by their text and not against a direct read. This section joins
    // surname and given name without a space, "SmithAnn", where Contacts has "Smith Ann".
    const QStringList activities = section(QStringLiteral("Task"), 4);
    ASSERT_EQ(activities.size(), 4);
    QStringList names;
    for (const QString& a : activities)
        names << a;
    EXPECT_TRUE(names.join(u',').contains(QStringLiteral("Call|SmithAnn|Call one"))) << names.join(u',').toStdString();
    // This activity has no contact, so the empty cell drops out and the type stands right beside
    // the name.
    EXPECT_TRUE(names.join(u',').contains(QStringLiteral("To-do|Offer"))) << names.join(u',').toStdString();
    // Four notes: the shared ones and the runner's own private note; Alice's private note is absent.
    QStringList noteTexts;
    for (const QString& n : section(QStringLiteral("Note"), 4))
        noteTexts << n.section(u'|', -1);
    // The note's text is the last cell of its row, so only that is compared. This works as long as
    // no seeded note contains '|'.
    QStringList visible = direct("SELECT F_NOTE FROM TBLNOTE WHERE F_HOSTRECID = 'O1' AND (F_SHAREABLE = 1 OR "
                                 "F_CREATORID = " + runner + ")");
    noteTexts.sort();
    visible.sort();
    EXPECT_EQ(noteTexts, visible);
    // Guards the comparison above, which two empty lists would also pass.
    EXPECT_EQ(visible.size(), 4);
    // The whole laid-out text is searched, so the private note would be found outside the Note
    // section as well.
    EXPECT_FALSE(laid.join(u',').contains(QStringLiteral("Alice private note")));
    EXPECT_TRUE(laid.join(u',').contains(QStringLiteral("My own private note")));
    EXPECT_EQ(section(QStringLiteral("Products"), 2),
              direct("SELECT P.F_PRDNAME, P.F_PRDSPEC, V.F_PRDCOUNT, L.F_PRDLINEDESCRIPT FROM TBLOPPVSPRD AS V JOIN "
                     "TBLPRODUCT AS P ON P.F_PRDID = V.F_PRDID LEFT JOIN TBLPRDLINE AS L ON L.F_PRDLINEID = "
                     "P.F_PRDLINEID WHERE V.F_OPPID = 'O1' ORDER BY V.F_RECID"));
    // The page breaks hold one entry more than there are pages: three breaks bound two pages.
    EXPECT_EQ(window->pageBox().count(), state.PageBreaks.size() - 1);
    EXPECT_EQ(counts(), before);
}

TEST_F(OpportunityDetailDataHostTest, AKeyThatMatchesNoOpportunityEndsInABox)
{
    // The quotes are part of the key. Set unescaped between quotes in a condition, it would read
    // 'NOPE' OR '1'='1' and match every opportunity; taken as plain text it matches none, which
    // gives one box and no page.
    auto window = open(QStringLiteral("NOPE' OR '1'='1"));
    ASSERT_EQ(m_boxes->records().size(), 1);
    EXPECT_EQ(window->pageBox().count(), 0);
}

// The runner with the rights of his own range only.
class OpportunityDetailOwnRangeTest : public OpportunityDetailDataHostTest {
protected:
    // SetUp then skips the statement that grants every range, which leaves the runner with O1,
    // where the seeded rights name him, and not B1, where they name Bob.
    [[nodiscard]] bool browsesEveryRange() const override { return false; }
};

TEST_F(OpportunityDetailOwnRangeTest, AnOpportunityTheUserMayNotBrowseShowsNoCompetitors)
{
    Recordset own;
    ASSERT_EQ(m_session->OpenRecordset(own, QStringLiteral("OpportunityCompetitor"), QStringLiteral("O1")), 0)
        << m_session->ErrInfo().Description().toStdString();
    EXPECT_EQ(own.recordCount(), 3);
    Recordset bobs;
    // The call still succeeds for an opportunity outside the user's range: the refusal shows as an
    // empty recordset and not as an error code.
    ASSERT_EQ(m_session->OpenRecordset(bobs, QStringLiteral("OpportunityCompetitor"), QStringLiteral("B1")), 0);
    EXPECT_EQ(bobs.recordCount(), 0);
    Recordset all;
    // The statement has no condition of its own and four competitor rows are seeded, three on O1
    // and one on B1. Getting three shows that the range also applies to SQL text passed in by the
    // caller.
    ASSERT_EQ(m_session->OpenRecordsetByString(all, QStringLiteral("SELECT F_OPPID FROM TBLOPPCPTT")), 0);
    EXPECT_EQ(all.recordCount(), 3);
}

} // namespace
