// Probes of the read scope as a limited user meets it through the data server's sessions on either
// back-end: another member's and another team's forecast snapshots, an activity and an appointment
// of an account, contact or calendar he may not read, a combined document's node of a record he may
// not read, the managing center's reads once the right is gone and a move of several notes that
// names others' public rows. Each probe is refused or answers nothing for him, and its control, the
// holder of the right, reads the row. The limited reads run once more through the server's socket
// with the client's proxy, as the account that runs the tests.
#include "datacenter.h"
#include "datahostfixture.h"
#include "datahostserver.h"
#include "localsession.h"
#include "managingcenter.h"
#include "sysroles.h"
#include "sysusers.h"

#include "proxy/datacenter.h"
#include "rpcclient.h"
#include "tobservator.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <functional>
#include <map>

namespace {

using namespace qv;
using namespace qv::datahost;
using namespace qv::datahost::test;

// Team 3: L the limited user, M a member whose rows are probed, T who holds forecast rights on team
// 3 (the forecast flags alone) and the team range of activities and calendars. Team 4: O another
// team's member, B who holds the quota rights on the company.
struct User {
    const char* login;
    qint32 uid;
    qint32 team;
};
const User kUsers[] = {{"lim", 21, 3}, {"mate", 22, 3}, {"other", 23, 4}, {"lead", 24, 3}, {"boss", 25, 4}};

constexpr qint32 kRunner = 5; // the account that runs the tests, as addCurrentAccount lists it
constexpr quint32 kPersonalMoveNotOwner = 0x800402EBu;
constexpr quint32 kNoAdministrationRight = 0x80040316u;
constexpr qint32 kUserRights = 0x2000000;

class ReadProbesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_fixture.ok()) << m_fixture.error().description.toStdString();
        exec(QStringLiteral("INSERT INTO TBLTEAM (F_TEAMID, F_TEAMNAME) VALUES (3, 'North'), (4, 'South')"));
        QStringList ids;
        for (const User& u : kUsers) {
            exec(QStringLiteral("INSERT INTO TBLUSER (F_UID, F_NTDOMAIN, F_ULOGINNAME, F_UNAME, F_TEAMID) "
                                "VALUES (%1, 'TESTHOST', '%2', '%2', %3)")
                     .arg(u.uid)
                     .arg(QString::fromLatin1(u.login))
                     .arg(u.team));
            ids << QString::number(u.uid);
        }
        // Everyone his own range of the records kept on an access list; activities and calendars
        // their own range (word 0), the lead the team's.
        exec(DataHostFixture::ownRangeRights(ids.join(u',')));
        exec(QStringLiteral("UPDATE TBLRECAUTH_U SET F_ARECAUTH = 0 WHERE F_RECTYPEIDX IN (4, 6) AND F_UID IN (%1)")
                 .arg(ids.join(u',')));
        exec(QStringLiteral("UPDATE TBLRECAUTH_U SET F_ARECAUTH = 256 WHERE F_RECTYPEIDX IN (4, 6) AND F_UID = 24"));
        exec(QStringLiteral(
            "INSERT INTO TBLSLQTAUTH (F_UID, F_TEAMID, F_MNGTEAM, F_MNGALLMEMBER, F_MNGTEAMFC, F_MNGALLMBFC) "
            "VALUES (24, 3, 0, 0, 1, 1), (25, -1, 1, 1, 0, 0)"));
        // Snapshots: of L, M, O, team 3, team 4 and the company, one value each.
        exec(QStringLiteral(
            "INSERT INTO TBLOPPFCSTAT (F_OFCSID, F_UID, F_UTYPE, F_OFCSDATATYPE, F_OFCSDURATYPE, F_OFCSDATE, "
            "F_REVISION) VALUES ('S-L', 21, 1, 1, 1, '2026-05-20 00:00:00', 1), ('S-M', 22, 1, 1, 1, '2026-05-20 "
            "00:00:00', 1), "
            "('S-O', 23, 1, 1, 1, '2026-05-20 00:00:00', 1), ('S-T3', 3, 2, 1, 1, '2026-05-20 00:00:00', 1), "
            "('S-T4', 4, 2, 1, 1, '2026-05-20 00:00:00', 1), ('S-C', -1, 3, 1, 1, '2026-05-20 00:00:00', 1)"));
        exec(QStringLiteral("INSERT INTO TBLOFCSITEM (F_OFCSID, F_OFCSDURATION, F_REVENUE) SELECT F_OFCSID, 202605, 10 "
                            "FROM TBLOPPFCSTAT"));
        // M's account and contact with an activity, and an appointment in M's calendar, which M
        // shares with the lead; L's own activity.
        exec(QStringLiteral("INSERT INTO TBLACCOUNT (F_ACCID, F_ACCSNAME) VALUES ('X-M', 'Mate''s')"));
        exec(QStringLiteral("INSERT INTO TBLCONTACT (F_CNTCTID, F_ACCID, F_SURNAME) VALUES ('K-M', 'X-M', 'Mate')"));
        exec(QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('X-M', 22, 1), ('K-M', 22, 1)"));
        exec(QStringLiteral(
            "INSERT INTO TBLACTIVITY (F_ACTID, F_ACTNAME, F_ACTORID, F_ACTASSTYPEIDX, F_CREATORID, F_ACTESDATE, "
            "F_ACTESTIME, F_ACTEETIME, F_ACCID, F_CNTCTID) VALUES "
            "('A-M', 'Visit', 22, 1, 22, '2026-03-02 00:00:00', NULL, NULL, 'X-M', 'K-M'), "
            "('A-M2', 'Meeting', 22, 1, 22, '2026-03-03 00:00:00', '1899-12-30 10:00:00', "
            "'1899-12-30 11:00:00', NULL, NULL), "
            "('A-L', 'Call', 21, 1, 21, '2026-03-04 00:00:00', NULL, NULL, NULL, NULL)"));
        exec(QStringLiteral("INSERT INTO TBLCLNDSHARE (F_OWNERID, F_SHARERID) VALUES (22, 24)"));
        // M's contract with its tree (stored leaf first, as a tree may be), and L's.
        exec(QStringLiteral("INSERT INTO TBLSLCNTRCT (F_SCID, F_SCNAME, F_NODEID) VALUES ('CT-M', 'Mate''s', 'ND-R'), "
                            "('CT-L', 'Lim''s', 'ND-LR')"));
        exec(
            QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('CT-M', 22, 1), ('CT-L', 21, 1)"));
        exec(QStringLiteral("INSERT INTO TBLCDNODE (F_NODEID, F_PNODEID, F_NODESIDX, F_NODENAME, F_MASK) VALUES "
                            "('ND-G', 'ND-C', 1, 'Offer.pdf', 0), ('ND-C', 'ND-R', 1, 'Papers', -2147483648), "
                            "('ND-R', NULL, 0, 'Contract', -2147483648), ('ND-LR', NULL, 0, 'Contract', -2147483648)"));
        // Notes on M's account: M's and L's public ones.
        exec(QStringLiteral(
            "INSERT INTO TBLNOTE (F_NOTEID, F_HOSTRECID, F_SHAREABLE, F_NOTE, F_CREATORID) VALUES "
            "('N-M', 'X-M', 1, 'mate''s', 22), ('N-L', 'X-M', 1, 'lim''s', 21), ('N-L2', 'X-M', 1, 'lim''s too', 21)"));
        m_observator = m_fixture.makeObservator();
    }

    void exec(const QString& sql)
    {
        db::Database* c = m_fixture.connection();
        ASSERT_TRUE(c);
        auto done = c->execute(sql);
        ASSERT_TRUE(done.ok()) << sql.toStdString() << ": " << done.error().description.toStdString();
    }

    void TearDown() override
    {
        m_socket.reset();
        if (m_server)
            m_server->close();
    }

    // The runner, in L's place in team 3 with L's rights and a snapshot of his own, logged in
    // through the server's socket: the login "runner" reads through it from now on.
    void connectRunner()
    {
        m_fixture.addCurrentAccount();
        exec(QStringLiteral("UPDATE TBLUSER SET F_TEAMID = 3 WHERE F_UID = %1").arg(kRunner));
        exec(QStringLiteral("UPDATE TBLRECAUTH_U SET F_ARECAUTH = 0 WHERE F_RECTYPEIDX IN (4, 6) AND F_UID = %1")
                 .arg(kRunner));
        exec(QStringLiteral(
                 "INSERT INTO TBLOPPFCSTAT (F_OFCSID, F_UID, F_UTYPE, F_OFCSDATATYPE, F_OFCSDURATYPE, F_OFCSDATE, "
                 "F_REVISION) VALUES ('S-R', %1, 1, 1, 1, '2026-05-20 00:00:00', 1)")
                 .arg(kRunner));
        ASSERT_TRUE(m_fixture.ok()) << m_fixture.error().description.toStdString();
        m_sessions.clear();
        auto observator = m_fixture.makeObservator();
        m_observator = observator;
        m_server = std::make_unique<DataHostServer>([observator] { return observator; });
        const Status started = m_fixture.startServer(*m_server);
        ASSERT_TRUE(started.ok()) << started.error().description.toStdString();
        auto client = std::make_shared<rpc::RpcClient>();
        ASSERT_TRUE(client->connectLocal(m_server->socketPath()).ok());
        auto made = proxy::DataCenter::create(client);
        ASSERT_TRUE(made.ok()) << made.error().description.toStdString();
        m_socket = std::move(made).value();
        ASSERT_EQ(m_socket->Login(), 0) << m_socket->ErrInfo().Description().toStdString();
    }

    DataCenter& session(const QString& login)
    {
        auto& s = m_sessions[login];
        if (!s)
            s = loggedInSession(m_observator, login);
        return *s;
    }

    static QString reason(DataCenter& s) { return s.ErrInfo()->Description(); }
    static QString reason(proxy::DataCenter& s) { return s.ErrInfo().Description(); }

    // The sorted, distinct first column of the rows, joined by ','; "refused" when the read failed.
    template<typename Session>
    static QString firstColumn(Session& s, Recordset& rs, qint32 answer, const QString& column = {})
    {
        if (answer != 0)
            return QStringLiteral("refused: ") + reason(s);
        const int at = column.isEmpty() ? 0 : rs.fieldIndex(column);
        QStringList out;
        for (int row = 0; row < rs.recordCount(); ++row)
            out << rs.value(row, at).displayText();
        out.removeDuplicates();
        out.sort();
        return out.join(u',');
    }

public:
    // The probes' two ways of reading, for the table's rows ("runner": through the socket).
    QString select(const QString& login, const QString& text)
    {
        Recordset rs;
        if (login == u"runner")
            return firstColumn(*m_socket, rs, m_socket->OpenRecordsetByString(rs, text));
        DataCenter& s = session(login);
        return firstColumn(s, rs, s.OpenRecordsetByString(rs, text));
    }

    QString frame(const QString& login, const QString& name, const QString& master, const QString& condition = {})
    {
        Recordset rs;
        const QString column = QStringLiteral("F_ACTID");
        if (login == u"runner")
            return firstColumn(*m_socket, rs, m_socket->OpenRecordset(rs, name, master, condition), column);
        DataCenter& s = session(login);
        return firstColumn(s, rs, s.OpenRecordset(rs, name, master, condition), column);
    }

    // The probes of the limited user L: what he may not read, and who reads it.
    using Read = std::function<QString(ReadProbesTest&, const QString&)>;
    struct Probe {
        const char* probe;
        const char* limited; // answers nothing
        const char* holder;  // reads the row
        Read read;
        const char* held;
    };
    static std::vector<Probe> probes();

protected:
    DataHostFixture m_fixture;
    std::shared_ptr<observa::TObservator> m_observator;
    std::map<QString, std::unique_ptr<DataCenter>> m_sessions;
    std::unique_ptr<DataHostServer> m_server;
    std::unique_ptr<proxy::DataCenter> m_socket;
};

std::vector<ReadProbesTest::Probe> ReadProbesTest::probes()
{
    const auto sql = [](const char* text) -> Read {
        return [text](ReadProbesTest& t, const QString& login) { return t.select(login, QString::fromLatin1(text)); };
    };
    const auto frameOf = [](const char* name, const char* master, const char* condition = "") -> Read {
        return [=](ReadProbesTest& t, const QString& login) {
            return t.frame(login, QString::fromLatin1(name), QString::fromLatin1(master),
                           QString::fromLatin1(condition));
        };
    };
    return {
        // Forecast snapshots by free SQL and by the statements the forecast screens read them with.
        {"another member's snapshot", "lim", "lead", sql("SELECT F_OFCSID FROM TBLOPPFCSTAT WHERE F_OFCSID = 'S-M'"),
         "S-M"},
        {"another member's snapshot, the member's own", "lim", "mate",
         sql("SELECT F_OFCSID FROM TBLOPPFCSTAT WHERE F_UID = 22"), "S-M"},
        {"another team's snapshot", "lim", "boss",
         sql("SELECT F_OFCSID FROM VW_OPPFCSTAT WHERE F_UTYPE = 2 AND F_UID = 4"), "S-T4"},
        {"another team's snapshot to a team's manager", "lead", "boss",
         sql("SELECT F_OFCSID FROM TBLOPPFCSTAT WHERE F_UTYPE = 2 AND F_UID = 4"), "S-T4"},
        {"another team's member to a team's manager", "lead", "boss",
         sql("SELECT F_OFCSID FROM TBLOPPFCSTAT WHERE F_UID = 23"), "S-O"},
        {"his own team's snapshot", "lim", "lead",
         sql("SELECT F_OFCSID FROM VW_OPPFCSTAT WHERE F_UTYPE = 2 AND F_UID = 3"), "S-T3"},
        {"the company's snapshot", "lead", "boss", sql("SELECT F_OFCSID FROM VW_OPPFCSTAT WHERE F_UTYPE = 3"), "S-C"},
        {"another's snapshot's values", "lim", "lead", sql("SELECT F_OFCSID FROM TBLOFCSITEM WHERE F_OFCSID = 'S-M'"),
         "S-M"},
        {"the values behind a count", "lim", "boss", sql("SELECT COUNT(*) FROM TBLOFCSITEM WHERE F_OFCSID <> 'S-L'"),
         "5"},
        {"the screen's periods of a member", "lim", "lead",
         sql("Select Distinct b.F_OFCSDURATION From TBLOPPFCSTAT a Inner Join TBLOFCSITEM b On a.F_OFCSID = b.F_OFCSID "
             "Where F_UID = 22 And F_UTYPE = 1 And F_OFCSDATATYPE = 1 And F_OFCSDURATYPE = 1 Order By b.F_OFCSDURATION "
             "ASC"),
         "202605"},
        {"the screen's records of a team", "lim", "boss",
         sql("Select F_OFCSID, F_OFCSDATE, F_REVISION, MRMPSN_LOGINNAME, F_MRMTIME, F_MDFCOUNT, CREATOR_LOGINNAME, "
             "F_CREATTIME "
             "From VW_OPPFCSTAT Where F_UID = 4 And F_UTYPE = 2 And F_OFCSDATATYPE = 1 And F_OFCSDURATYPE = 1 "
             "Order By F_OFCSDATE ASC, F_REVISION ASC"),
         "S-T4"},
        {"the screen's values of a record", "lim", "boss",
         sql("Select F_OFCSDURATION, F_REVENUE From TBLOFCSITEM Where F_OFCSID = 'S-C' Order By F_OFCSDURATION ASC"),
         "202605"},
        {"the next revision's look-up", "lim", "lead",
         sql("Select Max(F_REVISION) As F_MAXVER From TBLOPPFCSTAT Where F_OFCSDATE = '2026-05-20' And F_UID = 22 "
             "And F_UTYPE = 1 And F_OFCSDATATYPE = 1 And F_OFCSDURATYPE = 1"),
         "1"},
        // An activity of an account and contact he may not read, an appointment of a calendar not
        // shared with him.
        {"an activity of an unreadable account", "lim", "lead",
         sql("SELECT F_ACTID FROM TBLACTIVITY WHERE F_ACCID = 'X-M'"), "A-M"},
        {"an activity of an unreadable contact", "lim", "mate",
         sql("SELECT F_ACTID FROM TBLACTIVITY WHERE F_CNTCTID = 'K-M'"), "A-M"},
        {"an appointment of an unshared calendar", "lim", "lead",
         sql("SELECT F_ACTID FROM VW_CALENDAR WHERE F_ACTID = 'A-M2'"), "A-M2"},
        {"the calendar's share", "lim", "lead", sql("SELECT F_OWNERID FROM TBLCLNDSHARE"), "22"},
        {"frame 208 of an unreadable account", "lim", "lead", frameOf("AccountActivity", "X-M"), "A-M"},
        {"frame 307 of an unreadable contact", "lim", "lead", frameOf("ContactActivity", "K-M"), "A-M"},
        {"the calendar frame of an unshared calendar", "lim", "lead", frameOf("Calendar", "", "F_ACTORID = 22"),
         "A-M,A-M2"},
        // A combined document's nodes of a contract he may not read.
        {"a node of an unreadable contract", "lim", "mate",
         sql("SELECT F_NODEID FROM TBLCDNODE WHERE F_NODEID = 'ND-G'"), "ND-G"},
        {"the tree's root by the view", "lim", "mate", sql("SELECT * FROM VW_CDNODE WHERE F_NODEID = 'ND-R'"), "ND-R"},
        {"the tree's children by the view", "lim", "mate",
         sql("SELECT F_NODEID FROM VW_CDNODE WHERE F_PNODEID = 'ND-R' ORDER BY F_NODESIDX ASC"), "ND-C"},
        {"the nodes joined on their contract", "lim", "mate",
         sql("SELECT N.F_NODEID FROM TBLSLCNTRCT C INNER JOIN TBLCDNODE N ON N.F_CDROOTID = C.F_NODEID WHERE C.F_SCID "
             "= 'CT-M'"),
         "ND-C,ND-G,ND-R"},
    };
}

TEST_F(ReadProbesTest, ALimitedUserReadsNoneOfTheRowsTheHolderOfTheRightReads)
{
    const std::vector<Probe> probes = ReadProbesTest::probes();
    for (const auto& p : probes) {
        const QString limited = p.read(*this, QString::fromLatin1(p.limited));
        EXPECT_TRUE(limited.isEmpty() || limited == u'0' || limited.startsWith(QStringLiteral("refused")))
            << p.probe << ": " << p.limited << " read " << limited.toStdString();
        EXPECT_EQ(p.read(*this, QString::fromLatin1(p.holder)), QString::fromLatin1(p.held))
            << p.probe << ": " << p.holder;
    }
    // What the limited user reads of his own, along the same paths.
    EXPECT_EQ(select(QStringLiteral("lim"), QStringLiteral("SELECT F_OFCSID FROM TBLOPPFCSTAT")),
              QStringLiteral("S-L"));
    EXPECT_EQ(select(QStringLiteral("lim"), QStringLiteral("SELECT F_OFCSID FROM TBLOFCSITEM")), QStringLiteral("S-L"));
    EXPECT_EQ(select(QStringLiteral("lim"), QStringLiteral("SELECT F_ACTID FROM VW_CALENDAR")), QStringLiteral("A-L"));
    EXPECT_EQ(select(QStringLiteral("lim"), QStringLiteral("SELECT F_NODEID FROM VW_CDNODE")), QStringLiteral("ND-LR"));
    // The company's right reads every snapshot; a team's every one of its team and members.
    EXPECT_EQ(select(QStringLiteral("boss"), QStringLiteral("SELECT F_OFCSID FROM TBLOPPFCSTAT")),
              QStringLiteral("S-C,S-L,S-M,S-O,S-T3,S-T4"));
    EXPECT_EQ(select(QStringLiteral("lead"), QStringLiteral("SELECT F_OFCSID FROM VW_OPPFCSTAT")),
              QStringLiteral("S-L,S-M,S-T3"));
}

// The same probes through the server's socket: the runner in L's place reads none of them, and his
// own snapshot.
TEST_F(ReadProbesTest, ThroughTheSocketTheLimitedCallerReadsNoneOfThemEither)
{
    connectRunner();
    if (HasFatalFailure())
        return;
    for (const Probe& p : probes()) {
        if (QString::fromLatin1(p.limited) != u"lim")
            continue;
        const QString limited = p.read(*this, QStringLiteral("runner"));
        EXPECT_TRUE(limited.isEmpty() || limited == u'0' || limited.startsWith(QStringLiteral("refused")))
            << p.probe << ": the runner read " << limited.toStdString();
        EXPECT_EQ(p.read(*this, QString::fromLatin1(p.holder)), QString::fromLatin1(p.held))
            << p.probe << ": " << p.holder;
    }
    EXPECT_EQ(select(QStringLiteral("runner"), QStringLiteral("SELECT F_OFCSID FROM VW_OPPFCSTAT")),
              QStringLiteral("S-R"));
}

// The node's root follows the tree whatever order its nodes come in and wherever a node is moved,
// and a node a session adds under another hangs on the same record.
TEST_F(ReadProbesTest, ANodeKeepsTheRootOfItsTree)
{
    const QString roots = QStringLiteral("SELECT F_NODEID, F_CDROOTID FROM TBLCDNODE ORDER BY F_NODEID");
    EXPECT_EQ(m_fixture.rows(roots), QStringLiteral("ND-C/ND-R,ND-G/ND-R,ND-LR/ND-LR,ND-R/ND-R"));
    DataCenter& mate = session(QStringLiteral("mate"));
    ASSERT_EQ(mate.Insert(QStringLiteral("TBLCDNODE"),
                          QStringLiteral("F_NODEID, F_PNODEID, F_NODESIDX, F_NODENAME, F_MASK"),
                          QStringLiteral("'ND-X', 'ND-C', 2, 'Annex.pdf', 0"), QStringLiteral("ND-X")),
              0)
        << mate.ErrInfo()->Description().toStdString();
    // A root written by the client is the tree's all the same.
    ASSERT_EQ(mate.Update(QStringLiteral("TBLCDNODE"), QStringLiteral("F_CDROOTID = 'ND-LR'"), {},
                          QStringLiteral("F_NODEID = 'ND-X'")),
              0)
        << mate.ErrInfo()->Description().toStdString();
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT F_CDROOTID FROM TBLCDNODE WHERE F_NODEID = 'ND-X'")),
              QStringLiteral("ND-R"));
    EXPECT_EQ(select(QStringLiteral("lim"), QStringLiteral("SELECT F_NODEID FROM TBLCDNODE WHERE F_NODEID = 'ND-X'")),
              QString());
    EXPECT_EQ(select(QStringLiteral("mate"), QStringLiteral("SELECT F_NODEID FROM TBLCDNODE WHERE F_NODEID = 'ND-X'")),
              QStringLiteral("ND-X"));
    // Moved with what lies below it into L's tree, the folder is L's to read and no longer M's.
    exec(QStringLiteral("UPDATE TBLCDNODE SET F_PNODEID = 'ND-LR' WHERE F_NODEID = 'ND-C'"));
    EXPECT_EQ(m_fixture.rows(roots), QStringLiteral("ND-C/ND-LR,ND-G/ND-LR,ND-LR/ND-LR,ND-R/ND-R,ND-X/ND-LR"));
    m_sessions.clear();
    EXPECT_EQ(select(QStringLiteral("lim"), QStringLiteral("SELECT F_NODEID FROM VW_CDNODE")),
              QStringLiteral("ND-C,ND-G,ND-LR,ND-X"));
    EXPECT_EQ(select(QStringLiteral("mate"), QStringLiteral("SELECT F_NODEID FROM VW_CDNODE")), QStringLiteral("ND-R"));
    // Made a root of its own, a node is the root of what lies below it.
    exec(QStringLiteral("UPDATE TBLCDNODE SET F_PNODEID = NULL WHERE F_NODEID = 'ND-C'"));
    EXPECT_EQ(m_fixture.rows(roots), QStringLiteral("ND-C/ND-C,ND-G/ND-C,ND-LR/ND-LR,ND-R/ND-R,ND-X/ND-C"));
}

// A node is changed only by who may read the record its tree hangs on: L's writes into M's tree
// change nothing there, by key or by a condition that names every node, and add nothing to it.
TEST_F(ReadProbesTest, ANodeOfAnUnreadableRecordIsNotChangedNorAddedTo)
{
    const QString tree = QStringLiteral("SELECT F_NODEID || '/' || F_NODENAME || '/' || COALESCE(F_PNODEID, '-') "
                                        "FROM TBLCDNODE ORDER BY F_NODEID");
    ASSERT_EQ(m_fixture.rows(tree), QStringLiteral("ND-C/Papers/ND-R,ND-G/Offer.pdf/ND-C,ND-LR/Contract/-,ND-R/Contract/-"));
    DataCenter& lim = session(QStringLiteral("lim"));
    (void)lim.Update(QStringLiteral("TBLCDNODE"), QStringLiteral("F_NODENAME = 'taken'"), {},
                     QStringLiteral("F_NODEID = 'ND-G'"));
    (void)lim.Update(QStringLiteral("TBLCDNODE"), QStringLiteral("F_NODENAME = 'taken'"), {}, QStringLiteral("1 = 1"));
    (void)lim.Update(QStringLiteral("TBLCDNODE"), QStringLiteral("F_PNODEID = 'ND-LR'"), {},
                     QStringLiteral("F_NODEID = 'ND-C'"));
    (void)lim.Delete(QStringLiteral("TBLCDNODE"), QStringLiteral("F_NODEID = 'ND-G'"));
    (void)lim.Insert(QStringLiteral("TBLCDNODE"), QStringLiteral("F_NODEID, F_PNODEID, F_NODESIDX, F_NODENAME, F_MASK"),
                     QStringLiteral("'ND-Y', 'ND-C', 3, 'Planted.pdf', 0"), QStringLiteral("ND-Y"));
    // His own node moved under M's folder would hang on M's contract.
    (void)lim.Insert(QStringLiteral("TBLCDNODE"), QStringLiteral("F_NODEID, F_PNODEID, F_NODESIDX, F_NODENAME, F_MASK"),
                     QStringLiteral("'ND-Z', 'ND-LR', 1, 'Mine.pdf', 0"), QStringLiteral("ND-Z"));
    (void)lim.Update(QStringLiteral("TBLCDNODE"), QStringLiteral("F_PNODEID = 'ND-C'"), {},
                     QStringLiteral("F_NODEID = 'ND-Z'"));
    const QString after = m_fixture.rows(tree);
    EXPECT_EQ(after.split(u',').filter(QStringLiteral("ND-Z")).join(u','), QStringLiteral("ND-Z/Mine.pdf/ND-LR"))
        << after.toStdString();
    // M's nodes as they were, no planted one; his own root took the name the condition gave all.
    EXPECT_EQ(after, QStringLiteral("ND-C/Papers/ND-R,ND-G/Offer.pdf/ND-C,ND-LR/taken/-,ND-R/Contract/-,ND-Z/Mine.pdf/ND-LR"));
    // M changes his own.
    DataCenter& mate = session(QStringLiteral("mate"));
    EXPECT_EQ(mate.Update(QStringLiteral("TBLCDNODE"), QStringLiteral("F_NODENAME = 'Offer 2.pdf'"), {},
                          QStringLiteral("F_NODEID = 'ND-G'")),
              0)
        << mate.ErrInfo()->Description().toStdString();
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT F_NODENAME FROM TBLCDNODE WHERE F_NODEID = 'ND-G'")),
              QStringLiteral("Offer 2.pdf"));
}

// The managing center's reads answer an administrator while he holds his right, and no more once it
// was taken from him, on this data server or through another.
TEST_F(ReadProbesTest, TheManagingCentersReadsNeedTheAdministrationRight)
{
    exec(QStringLiteral("UPDATE TBLUSER SET F_AMODULEAUTH = %1 WHERE F_UID = 1")
             .arg(0x40000000 | kUserRights | 0x1000000));
    exec(QStringLiteral("UPDATE TBLUSER SET F_AMODULEAUTH = %1 WHERE F_UID = 2").arg(kUserRights));
    exec(QStringLiteral("INSERT INTO TBLROLE (F_RMASK, F_RNAME) VALUES (1, 'Sales')"));
    m_observator = m_fixture.makeObservator();
    const auto center = [&](const char* login) {
        auto observator = m_observator;
        auto mc = std::make_unique<ManagingCenter>(
            CallerIdentity{CallerIdentity::Kind::Local, kDomain, QString::fromLatin1(login)},
            [observator] { return observator; },
            [] {
                return QList<SystemAccount>{SystemAccount{QStringLiteral("bob"), {}, {}, 1002, false}};
            });
        EXPECT_EQ(mc->Login(), 0) << login << ": " << mc->ErrInfo()->Description().toStdString();
        return mc;
    };
    auto alice = center("alice");
    auto bob = center("bob");
    auto aliceUsers = alice->Users();
    auto bobUsers = bob->Users();
    auto bobRoles = bob->Roles();
    ASSERT_TRUE(aliceUsers && bobUsers && bobRoles);
    using Read = std::function<qint32(ManagingCenter&, SysUsers&)>;
    const struct {
        const char* name;
        Read read;
    } reads[] = {
        {"a user's module word",
         [](ManagingCenter&, SysUsers& u) {
             qint32 v = 0;
             return u.GetModuleAuthorities(22, v);
         }},
        {"a user's roles",
         [](ManagingCenter&, SysUsers& u) {
             qint32 v = 0;
             return u.GetRolesMask(22, v);
         }},
        {"a user's record word",
         [](ManagingCenter&, SysUsers& u) {
             qint32 v = 0;
             return u.GetRecordAuthorities(22, 1, v);
         }},
        {"whether a user is online", [](ManagingCenter&, SysUsers& u) { return u.IsOnline(22).ok() ? 0 : -1; }},
        {"the domains",
         [](ManagingCenter& mc, SysUsers&) {
             DomainList d;
             return mc.Domains(d);
         }},
        {"the domain's accounts",
         [](ManagingCenter& mc, SysUsers&) {
             AccountList a;
             return mc.DomainUsers(SystemAccounts::localDomain(), true, a);
         }},
        {"an account's state",
         [](ManagingCenter& mc, SysUsers&) {
             bool off = false;
             return mc.UserStatus(SystemAccounts::localDomain(), QStringLiteral("bob"), off);
         }},
    };
    for (const auto& r : reads)
        EXPECT_EQ(r.read(*bob, *bobUsers), 0)
            << r.name << " with the right: " << bob->ErrInfo()->Description().toStdString();
    qint32 roleWord = 0;
    EXPECT_EQ(bobRoles->GetModuleAuthorities(1, roleWord), 0) << bob->ErrInfo()->Description().toStdString();
    // Alice takes Bob's right away; his signed-in center reads nothing more.
    ASSERT_EQ(aliceUsers->SetAdditionalModuleAuthorities(2, 0), 0) << alice->ErrInfo()->Description().toStdString();
    for (const auto& r : reads) {
        EXPECT_EQ(r.read(*bob, *bobUsers), -1) << r.name;
        EXPECT_EQ(quint32(bob->ErrInfo()->Number()), kNoAdministrationRight)
            << r.name << ": " << bob->ErrInfo()->Description().toStdString();
        // The holder of the right reads on.
        EXPECT_EQ(r.read(*alice, *aliceUsers), 0) << r.name << ": " << alice->ErrInfo()->Description().toStdString();
    }
    EXPECT_EQ(bobRoles->GetModuleAuthorities(1, roleWord), -1);
    EXPECT_EQ(quint32(bob->ErrInfo()->Number()), kNoAdministrationRight);
    // Taken away by a change the center's own server did not make (another data server's): the
    // state version tells of it.
    exec(QStringLiteral("UPDATE TBLUSER SET F_AMODULEAUTH = %1 WHERE F_UID = 2").arg(kUserRights));
    exec(QStringLiteral("UPDATE SYSTBLSTATEVERSION SET F_VERSION = F_VERSION + 1 WHERE F_KEY = 1"));
    EXPECT_EQ(reads[0].read(*bob, *bobUsers), 0) << bob->ErrInfo()->Description().toStdString();
    exec(QStringLiteral("UPDATE TBLUSER SET F_AMODULEAUTH = 0 WHERE F_UID = 2"));
    exec(QStringLiteral("UPDATE SYSTBLSTATEVERSION SET F_VERSION = F_VERSION + 1 WHERE F_KEY = 1"));
    EXPECT_EQ(reads[0].read(*bob, *bobUsers), -1);
    EXPECT_EQ(quint32(bob->ErrInfo()->Number()), kNoAdministrationRight);
}

// A move of several notes into one's personal list (the creator written as the mover's) takes no
// other user's public row on a record the mover does not own: the move is refused whole, and the
// owner of the record takes it.
TEST_F(ReadProbesTest, AMoveOfSeveralNotesTakesNoOtherUsersPublicRow)
{
    const QString notes = QStringLiteral("SELECT F_NOTEID, CASE WHEN F_SHAREABLE = 0 THEN 'private' ELSE 'public' END, "
                                         "F_CREATORID FROM TBLNOTE ORDER BY F_NOTEID");
    // M shares his account with L.
    exec(QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('X-M', 21, 0)"));
    const QString before = m_fixture.rows(notes);
    DataCenter& lim = session(QStringLiteral("lim"));
    // He reads M's note (the account is shared with him) and may change it, but not take it.
    EXPECT_EQ(select(QStringLiteral("lim"), QStringLiteral("SELECT F_NOTEID FROM TBLNOTE")),
              QStringLiteral("N-L,N-L2,N-M"));
    EXPECT_EQ(lim.Update(QStringLiteral("TBLNOTE"), QStringLiteral("F_SHAREABLE=0,F_CREATORID=21"), {},
                         QStringLiteral("F_NOTEID IN ( 'N-L', 'N-M' )")),
              -1);
    EXPECT_EQ(quint32(lim.ErrInfo()->Number()), kPersonalMoveNotOwner) << lim.ErrInfo()->Description().toStdString();
    EXPECT_EQ(m_fixture.rows(notes), before);
    // His own rows he takes.
    EXPECT_EQ(lim.Update(QStringLiteral("TBLNOTE"), QStringLiteral("F_SHAREABLE=0,F_CREATORID=21"), {},
                         QStringLiteral("F_NOTEID IN ( 'N-L' )")),
              0)
        << lim.ErrInfo()->Description().toStdString();
    // The account's owner takes L's public row on it.
    DataCenter& mate = session(QStringLiteral("mate"));
    EXPECT_EQ(mate.Update(QStringLiteral("TBLNOTE"), QStringLiteral("F_SHAREABLE=0,F_CREATORID=22"), {},
                          QStringLiteral("F_NOTEID IN ( 'N-L2', 'N-M' )")),
              0)
        << mate.ErrInfo()->Description().toStdString();
    EXPECT_EQ(m_fixture.rows(notes), QStringLiteral("N-L/private/21,N-L2/private/22,N-M/private/22"));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
