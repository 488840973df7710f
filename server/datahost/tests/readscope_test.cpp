// The read scope as users meet it: for each user, every way a client reads accounts and contacts
// (free selects in every form, each frame scope, reports) answers exactly the records his record
// authorities let him browse; frames of a range he lacks are refused; a new record needs the create
// right; a user without a team reaches no team record. Runs on both back-ends.
#include "connectionpool.h"
#include "datacenter.h"
#include "datahosterrors.h"
#include "datahostfixture.h"
#include "localsession.h"

#include "tconninfo.h"
#include "tobservator.h"

#include "db/connection.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <sqlite3.h>

#include <map>

using namespace qv;
using namespace qv::datahost;
using namespace qv::datahost::test;

namespace {

// The users of the table. A and B share team 3 and hold their own range only (0x7: browse, create
// and change); C and D are team 4, C with the team range, D with every range; M is an administrator
// with the own range; Z is in no team (team 0) and holds the team range; N may browse and change
// his own but not create (0x5).
struct User {
    const char* login;
    qint32 uid;
    qint32 team;
    qint32 word;
    bool administrator;
};
const User kUsers[] = {
    {"usera", 11, 3, 0x7, false},     {"userb", 12, 3, 0x7, false},  {"userc", 13, 4, 0x107, false},
    {"userd", 14, 4, 0x10107, false}, {"userm", 15, 3, 0x7, true},   {"userz", 16, 0, 0x107, false},
    {"usern", 17, 3, 0x5, false},
};

// The records each user owns (their ids name the owner); B shares "BA" with A.
const char* const kOwned[][2] = {{"usera", "A"}, {"userb", "B"}, {"userb", "BA"}, {"userc", "C"},
                                 {"userd", "D"}, {"userm", "M"}, {"userz", "Z"}};

constexpr quint32 kBrowseRefused = 0x80040310u;
constexpr quint32 kInsertRefused = 0x80040270u;

} // namespace

class ReadScopeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_fixture.ok()) << m_fixture.error().description.toStdString();
        exec(QStringLiteral("INSERT INTO TBLTEAM (F_TEAMID, F_TEAMNAME) VALUES (3, 'North'), (4, 'South')"));
        for (const User& u : kUsers) {
            exec(QStringLiteral("INSERT INTO TBLUSER (F_UID, F_NTDOMAIN, F_ULOGINNAME, F_UNAME, F_TEAMID, F_AMODULEAUTH) "
                                "VALUES (%1, 'TESTHOST', '%2', '%2', %3, %4)")
                     .arg(u.uid)
                     .arg(QString::fromLatin1(u.login))
                     .arg(u.team)
                     .arg(u.administrator ? 0x1000000 : 0));
            setWord(u.uid, u.word);
        }
        m_observator = m_fixture.makeObservator();
        for (const User& u : kUsers)
            m_sessions[QString::fromLatin1(u.login)] = loggedInSession(m_observator, QString::fromLatin1(u.login));
        for (const auto& owned : kOwned) {
            DataCenter& s = session(owned[0]);
            const QString id = QString::fromLatin1(owned[1]);
            ASSERT_EQ(s.Insert(QStringLiteral("TBLACCOUNT"), QStringLiteral("F_ACCID, F_ACCSNAME"),
                               QStringLiteral("'S-%1', 'S-%1'").arg(id), QStringLiteral("S-") + id),
                      0)
                << why(s);
            ASSERT_EQ(s.Insert(QStringLiteral("TBLCONTACT"), QStringLiteral("F_CNTCTID, F_SURNAME"),
                               QStringLiteral("'K-%1', 'K-%1'").arg(id), QStringLiteral("K-") + id),
                      0)
                << why(s);
        }
        for (const char* id : {"S-BA", "K-BA"})
            ASSERT_EQ(session("userb").ShareGrant(QString::fromLatin1(id[0] == 'S' ? "TBLACCOUNT" : "TBLCONTACT"),
                                                  QString::fromLatin1(id), 11),
                      0)
                << why(session("userb"));
        // Rows that hang on the records: an address and a shared note of each account, a category
        // value of each contact.
        exec(QStringLiteral("INSERT INTO TBLCATEGORY (F_CATID, F_UID, F_CATNAME, F_CATTYPEIDX) VALUES "
                            "('CAT-1', 11, 'Size', 3)"));
        for (const auto& owned : kOwned) {
            const QString id = QString::fromLatin1(owned[1]);
            exec(QStringLiteral("INSERT INTO TBLADDRESS (F_ADDRID, F_ACCID) VALUES ('D-%1', 'S-%1')").arg(id));
            exec(QStringLiteral("INSERT INTO TBLNOTE (F_NOTEID, F_HOSTRECID, F_SHAREABLE, F_CREATORID) VALUES "
                                "('N-%1', 'S-%1', 1, 11)")
                     .arg(id));
            exec(QStringLiteral("INSERT INTO TBLRECCAT (F_HOSTRECID, F_CATID) VALUES ('K-%1', 'CAT-1')").arg(id));
        }
        // A's private note on an account he cannot read: nobody reads it.
        exec(QStringLiteral("INSERT INTO TBLNOTE (F_NOTEID, F_HOSTRECID, F_SHAREABLE, F_CREATORID) VALUES "
                            "('N-PD', 'S-D', 0, 11)"));
    }

    void exec(const QString& sql)
    {
        db::Database* c = m_fixture.connection();
        ASSERT_TRUE(c);
        auto done = c->execute(sql);
        ASSERT_TRUE(done.ok()) << sql.toStdString() << ": " << done.error().description.toStdString();
    }

    void setWord(qint32 uid, qint32 word)
    {
        exec(QStringLiteral("UPDATE TBLRECAUTH_U SET F_ARECAUTH = %1 WHERE F_UID = %2 AND F_RECTYPEIDX IN (1, 2, 3)")
                 .arg(word)
                 .arg(uid));
    }

    DataCenter& session(const char* login) { return *m_sessions[QString::fromLatin1(login)]; }

    static std::string why(const DataCenter& s) { return s.ErrInfo()->Description().toStdString(); }

    // The first column of the rows a read answers, sorted and joined by ','; "refused N" when the
    // read failed with error N.
    static QString firstColumn(DataCenter& s, Recordset& rs, qint32 answer)
    {
        if (answer != 0)
            return QStringLiteral("refused %1").arg(quint32(s.ErrInfo()->Number()), 0, 16);
        QStringList out;
        for (int row = 0; row < rs.recordCount(); ++row)
            out << rs.value(row, 0).displayText();
        out.sort();
        return out.join(u',');
    }

    QString select(const char* login, const QString& text)
    {
        DataCenter& s = session(login);
        Recordset rs;
        return firstColumn(s, rs, s.OpenRecordsetByString(rs, text));
    }

    QString frame(const char* login, const QString& name, const QString& column)
    {
        DataCenter& s = session(login);
        Recordset rs;
        const qint32 answer = s.OpenRecordset(rs, name, {}, QStringLiteral("%1 LIKE 'S-%' OR %1 LIKE 'K-%'").arg(column));
        if (answer != 0)
            return firstColumn(s, rs, answer);
        QStringList ids;
        const int at = rs.fieldIndex(column);
        for (int row = 0; row < rs.recordCount(); ++row)
            ids << rs.value(row, at).displayText();
        ids.removeDuplicates();
        ids.sort();
        return ids.join(u',');
    }

    DataHostFixture m_fixture;
    std::shared_ptr<observa::TObservator> m_observator;
    std::map<QString, std::unique_ptr<DataCenter>> m_sessions;
};

// What each user may read of the records, by his words: A own and shared, C own and his team's,
// D all, Z (no team) his own alone, the administrator his own.
TEST_F(ReadScopeTest, EveryFormOfFreeSelectAnswersTheUsersRecordsAlone)
{
    const struct {
        const char* login;
        const char* accounts;
    } users[] = {
        {"usera", "S-A,S-BA"},
        {"userb", "S-B,S-BA"},
        {"userc", "S-C,S-D"},
        {"userd", "S-A,S-B,S-BA,S-C,S-D,S-M,S-Z"},
        {"userm", "S-M"},
        {"userz", "S-Z"},
    };
    const struct {
        const char* form;
        const char* text;
    } forms[] = {
        {"plain", "SELECT F_ACCID FROM TBLACCOUNT WHERE F_ACCID LIKE 'S-%'"},
        {"qualified with an alias", "SELECT X.F_ACCID FROM dbo.TBLACCOUNT AS X WHERE X.F_ACCID LIKE 'S-%'"},
        {"join over the access list", "SELECT DISTINCT A.F_ACCID FROM TBLACL L INNER JOIN TBLACCOUNT A ON A.F_ACCID = L.F_RECID "
                                      "WHERE A.F_ACCID LIKE 'S-%'"},
        {"outer join", "SELECT DISTINCT A.F_ACCID FROM TBLACL L LEFT JOIN TBLACCOUNT A ON A.F_ACCID = L.F_RECID "
                       "WHERE A.F_ACCID LIKE 'S-%'"},
        {"derived table", "SELECT Q.ID FROM ( SELECT F_ACCID AS ID FROM TBLACCOUNT ) AS Q WHERE Q.ID LIKE 'S-%'"},
        {"sub-select in a condition", "SELECT F_RECID FROM TBLACL WHERE F_RECID LIKE 'S-%' AND F_ISPRIMARY = 1 AND F_RECID IN "
                                      "( SELECT F_ACCID FROM TBLACCOUNT )"},
        {"nested sub-selects", "SELECT F_RECID FROM TBLACL WHERE F_ISPRIMARY = 1 AND EXISTS ( SELECT 1 FROM ( SELECT F_ACCID "
                               "FROM TBLACCOUNT WHERE F_ACCID IN ( SELECT F_ACCID FROM TBLACCOUNT ) ) AS I WHERE "
                               "I.F_ACCID = TBLACL.F_RECID AND I.F_ACCID LIKE 'S-%' )"},
        {"union", "SELECT F_ACCID FROM TBLACCOUNT WHERE F_ACCID = 'S-A' UNION SELECT F_ACCID FROM TBLACCOUNT WHERE F_ACCID "
                  "LIKE 'S-%'"},
        {"view", "SELECT DISTINCT F_ACCID FROM VW_ACCOUNT WHERE F_ACCID LIKE 'S-%'"},
        {"view joined with its table", "SELECT DISTINCT V.F_ACCID FROM VW_ACCOUNT V INNER JOIN TBLACCOUNT T ON T.F_ACCID = "
                                       "V.F_ACCID WHERE V.F_ACCID LIKE 'S-%'"},
        {"contacts as accounts", "SELECT 'S-' + SUBSTRING(F_CNTCTID, 3, 8) FROM TBLCONTACT WHERE F_CNTCTID LIKE 'K-%'"},
        {"contact view", "SELECT DISTINCT 'S-' + SUBSTRING(F_CNTCTID, 3, 8) FROM VW_CONTACT WHERE F_CNTCTID LIKE 'K-%'"},
        // The rows that hang on a record are read with it.
        {"addresses", "SELECT F_ACCID FROM TBLADDRESS WHERE F_ACCID LIKE 'S-%'"},
        {"access list rows", "SELECT DISTINCT F_RECID FROM TBLACL WHERE F_RECID LIKE 'S-%'"},
        {"contacts' access list rows", "SELECT DISTINCT 'S-' + SUBSTRING(F_RECID, 3, 8) FROM TBLACL WHERE F_RECID LIKE 'K-%'"},
        {"shared notes", "SELECT F_HOSTRECID FROM TBLNOTE WHERE F_HOSTRECID LIKE 'S-%'"},
        {"category values", "SELECT 'S-' + SUBSTRING(F_HOSTRECID, 3, 8) FROM TBLRECCAT WHERE F_HOSTRECID LIKE 'K-%'"},
        {"addresses joined to their accounts", "SELECT D.F_ACCID FROM TBLADDRESS D LEFT JOIN TBLACCOUNT A ON A.F_ACCID = "
                                               "D.F_ACCID WHERE D.F_ACCID LIKE 'S-%'"},
        {"access list in a sub-select", "SELECT F_ACCID FROM TBLADDRESS WHERE F_ACCID LIKE 'S-%' AND F_ACCID IN ( SELECT "
                                        "F_RECID FROM TBLACL )"},
        // Joined on the link to their records (the rows' own rule is left to the records'), and every
        // other join keeps it.
        {"access list joined on its accounts", "SELECT DISTINCT L.F_RECID FROM TBLACCOUNT A INNER JOIN TBLACL L ON "
                                               "L.F_RECID = A.F_ACCID WHERE L.F_RECID LIKE 'S-%'"},
        {"addresses left-joined on their accounts", "SELECT D.F_ACCID FROM TBLACCOUNT A LEFT JOIN TBLADDRESS D ON "
                                                    "D.F_ACCID = A.F_ACCID AND D.F_ADDRID LIKE 'D-%' WHERE A.F_ACCID LIKE 'S-%'"},
        {"notes joined on their accounts", "SELECT N.F_HOSTRECID FROM TBLACCOUNT A INNER JOIN TBLNOTE N ON N.F_HOSTRECID = "
                                           "A.F_ACCID WHERE N.F_HOSTRECID LIKE 'S-%'"},
        {"addresses right-joined to their accounts", "SELECT D.F_ACCID FROM TBLACCOUNT A RIGHT JOIN TBLADDRESS D ON "
                                                     "D.F_ACCID = A.F_ACCID WHERE D.F_ACCID LIKE 'S-%'"},
        {"addresses joined on their link or else", "SELECT DISTINCT D.F_ACCID FROM TBLACCOUNT A INNER JOIN TBLADDRESS D ON "
                                                   "D.F_ACCID = A.F_ACCID OR D.F_ADDRID LIKE 'D-%' WHERE D.F_ACCID LIKE 'S-%'"},
        {"addresses joined on a derived table named as the accounts",
         "SELECT D.F_ACCID FROM ( SELECT 'S-A' AS F_ACCID UNION SELECT 'S-B' UNION SELECT 'S-BA' UNION SELECT 'S-C' UNION "
         "SELECT 'S-D' UNION SELECT 'S-M' UNION SELECT 'S-Z' ) AS TBLACCOUNT INNER JOIN TBLADDRESS D ON D.F_ACCID = "
         "TBLACCOUNT.F_ACCID"},
    };
    for (const auto& u : users) {
        for (const auto& f : forms)
            EXPECT_EQ(select(u.login, QString::fromLatin1(f.text)), QString::fromLatin1(u.accounts)) << u.login << ", " << f.form;
        // A count or an existence test reaches no more than the rows themselves.
        const QStringList visible = QString::fromLatin1(u.accounts).split(u',');
        EXPECT_EQ(select(u.login, QStringLiteral("SELECT COUNT(*) FROM TBLACCOUNT WHERE F_ACCID LIKE 'S-%'")),
                  QString::number(visible.size()))
            << u.login;
        EXPECT_EQ(select(u.login, QStringLiteral("SELECT COUNT(*) FROM TBLUSER WHERE F_UID = 11 AND EXISTS ( SELECT 1 FROM "
                                                 "TBLACCOUNT WHERE F_ACCID = 'S-C' )")),
                  visible.contains(QStringLiteral("S-C")) ? QStringLiteral("1") : QStringLiteral("0"))
            << u.login;
    }
    // The dialect has no common table expressions: such a text is refused, never run around the scope.
    EXPECT_TRUE(select("usera", QStringLiteral("WITH T AS ( SELECT * FROM TBLACCOUNT ) SELECT F_ACCID FROM T"))
                    .startsWith(QStringLiteral("refused")));
}

// An audited record's trail is read with the record: A reads her own report's levels and opinions,
// not C's, though she is C's auditor; D, with no expense right beyond his own, reads neither.
// The sessions of one user share his scope: a change of his rights (through any data server, told by
// the state version) reaches each of them at its next call, and no other user's.
TEST_F(ReadScopeTest, TheSessionsOfAUserFollowAChangeOfHisRightsTogether)
{
    auto second = loggedInSession(m_observator, QStringLiteral("userc"));
    const QString text = QStringLiteral("SELECT F_ACCID FROM TBLACCOUNT WHERE F_ACCID LIKE 'S-%'");
    const auto secondReads = [&] {
        Recordset rs;
        return firstColumn(*second, rs, second->OpenRecordsetByString(rs, text));
    };
    EXPECT_EQ(select("userc", text), QStringLiteral("S-C,S-D"));
    EXPECT_EQ(secondReads(), QStringLiteral("S-C,S-D"));
    // C loses the team range.
    setWord(13, 0x7);
    exec(QStringLiteral("UPDATE SYSTBLSTATEVERSION SET F_VERSION = F_VERSION + 1 WHERE F_KEY = 1"));
    ASSERT_TRUE(m_observator->RefreshNow().ok());
    EXPECT_EQ(select("userc", text), QStringLiteral("S-C"));
    EXPECT_EQ(secondReads(), QStringLiteral("S-C"));
    EXPECT_EQ(select("userd", text), QStringLiteral("S-A,S-B,S-BA,S-C,S-D,S-M,S-Z"));
    second->Logout();
}

TEST_F(ReadScopeTest, AnAuditTrailIsReadWithItsRecord)
{
    exec(QStringLiteral("INSERT INTO TBLEXPNSRPT (F_EPID, F_EPREQID, F_CREATORID, F_EPTITLE) VALUES ('E-A', 11, 11, 'Trip A'), "
                        "('E-C', 13, 13, 'Trip C')"));
    exec(QStringLiteral("INSERT INTO TBLAOPNODE (F_RECID, F_RECTYPEIDX, F_ARNODEID, F_PNODEID, F_NODETYPE, F_ADTPSNID, "
                        "F_DESCRIPT) VALUES ('E-A', 16, 'N1', '', 131072, 13, 'fine'), ('E-C', 16, 'N2', '', 131072, 11, "
                        "'too dear')"));
    const QString trail = QStringLiteral("SELECT F_RECID FROM TBLAOPNODE WHERE F_RECID LIKE 'E-%'");
    EXPECT_EQ(select("usera", trail), QStringLiteral("E-A"));
    EXPECT_EQ(select("userc", trail), QStringLiteral("E-C"));
    EXPECT_EQ(select("userd", trail), QString());
    EXPECT_EQ(select("usera", QStringLiteral("SELECT N.F_RECID FROM TBLEXPNSRPT R INNER JOIN TBLAOPNODE N ON N.F_RECID = "
                                             "R.F_EPID WHERE N.F_DESCRIPT = 'too dear'")),
              QString());
}

TEST_F(ReadScopeTest, FramesOfARangeTheUserLacksAreRefusedAndTheOthersKeepToHisScope)
{
    const struct {
        const char* login;
        const char* mine;
        const char* team;
        const char* all;
    } users[] = {
        {"usera", "S-A,S-BA", "refused 80040310", "refused 80040310"},
        {"userb", "S-B,S-BA", "refused 80040310", "refused 80040310"},
        {"userc", "S-C", "S-C,S-D", "refused 80040310"},
        {"userd", "S-D", "S-C,S-D", "S-A,S-B,S-BA,S-C,S-D,S-M,S-Z"},
        {"userm", "S-M", "refused 80040310", "refused 80040310"},
        // No team: the team frame shows nothing, not the records of the other users without one.
        {"userz", "S-Z", "", "refused 80040310"},
    };
    for (const auto& u : users) {
        const QString c = QStringLiteral("F_ACCID");
        EXPECT_EQ(frame(u.login, QStringLiteral("AccountMyAccount"), c), QString::fromLatin1(u.mine)) << u.login;
        EXPECT_EQ(frame(u.login, QStringLiteral("AccountMyTeamAccount"), c), QString::fromLatin1(u.team)) << u.login;
        EXPECT_EQ(frame(u.login, QStringLiteral("AccountAllAccount"), c), QString::fromLatin1(u.all)) << u.login;
        // The contacts' frames follow the same words.
        const auto asContacts = [](const char* ids) { return QString::fromLatin1(ids).replace(QStringLiteral("S-"), QStringLiteral("K-")); };
        const QString k = QStringLiteral("F_CNTCTID");
        EXPECT_EQ(frame(u.login, QStringLiteral("ContactMyContact"), k), asContacts(u.mine)) << u.login;
        EXPECT_EQ(frame(u.login, QStringLiteral("ContactMyTeamContact"), k), asContacts(u.team)) << u.login;
        EXPECT_EQ(frame(u.login, QStringLiteral("ContactAllContact"), k), asContacts(u.all)) << u.login;
        // A frame without a range (the account's contacts) reads within the scope all the same, and a
        // condition that tries to widen a frame stays inside it.
        EXPECT_EQ(frame(u.login, QStringLiteral("AvailableAccount"), c), QString::fromLatin1(u.mine)) << u.login;
        DataCenter& s = session(u.login);
        Recordset rs;
        const qint32 answer = s.OpenRecordset(rs, QStringLiteral("AccountMyAccount"), {}, QStringLiteral("1 = 1 ) OR ( 1 = 1"));
        EXPECT_EQ(answer, -1) << u.login << ": a condition is one balanced expression";
    }
}

TEST_F(ReadScopeTest, ReportsAndStatisticsReadWithinTheScope)
{
    const struct {
        const char* login;
        const char* frame;
        const char* rows;
    } cases[] = {
        {"usera", "AccountMyAccount", "S-A,S-BA"},
        {"usera", "AccountAllAccount", "refused 80040310"},
        {"usera", "AccountMyTeamAccount", "refused 80040310"},
        {"userc", "AccountMyTeamAccount", "S-C,S-D"},
        {"userd", "AccountAllAccount", "S-A,S-B,S-BA,S-C,S-D,S-M,S-Z"},
        {"userz", "AccountMyTeamAccount", ""},
    };
    for (const auto& k : cases) {
        DataCenter& s = session(k.login);
        Recordset groups;
        Recordset detail;
        const qint32 answer = s.GetReport(groups, detail, QStringLiteral("AccountList"), QString::fromLatin1(k.frame),
                                          QStringLiteral("F_ACCID LIKE 'S-%'"));
        EXPECT_EQ(firstColumn(s, detail, answer), QString::fromLatin1(k.rows)) << k.login << " " << k.frame;
    }
    // The statistic over every opportunity is refused to a user without the all range, read by one with it.
    Recordset stat;
    EXPECT_EQ(session("usera").GetStatistic(stat, QStringLiteral("RevenueAnalize"), QStringLiteral("OpportunityAllOpportunity")),
              -1);
    EXPECT_EQ(quint32(session("usera").ErrInfo()->Number()), kBrowseRefused);
    EXPECT_EQ(session("userd").GetStatistic(stat, QStringLiteral("RevenueAnalize"), QStringLiteral("OpportunityAllOpportunity")),
              0)
        << why(session("userd"));
}

TEST_F(ReadScopeTest, WritesReachOnlyTheRowsTheUserReads)
{
    // A's condition names C's record: it is not hers to read, so nothing is changed.
    DataCenter& a = session("usera");
    EXPECT_EQ(a.Update(QStringLiteral("TBLACCOUNT"), QStringLiteral("F_ACCSNAME = 'taken'"), {}, QStringLiteral("F_ACCID = 'S-C'")), 0)
        << why(a);
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT F_ACCSNAME FROM TBLACCOUNT WHERE F_ACCID = 'S-C'")), QStringLiteral("S-C"));
    // Nor can a condition ask about it through another table.
    EXPECT_EQ(a.Update(QStringLiteral("TBLACCOUNT"), QStringLiteral("F_ACCSNAME = 'probed'"), {},
                       QStringLiteral("F_ACCID = 'S-A' AND EXISTS ( SELECT 1 FROM TBLCONTACT WHERE F_CNTCTID = 'K-C' )")),
              0);
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT F_ACCSNAME FROM TBLACCOUNT WHERE F_ACCID = 'S-A'")), QStringLiteral("S-A"));
}

// The statements the sessions' connections run, with their bound values, while it lives (SQLite
// connections only): it traces every connection of the pool, idle ones, as they are lent next.
class StatementLog {
public:
    explicit StatementLog(const std::shared_ptr<observa::TObservator>& observator)
        : m_pool(ConnectionPool::of(observator)), m_entry(server::ConnectionEntry::from(*observator->ConnInfo()))
    {
        trace(this);
    }
    ~StatementLog() { trace(nullptr); }
    StatementLog(const StatementLog&) = delete;
    StatementLog& operator=(const StatementLog&) = delete;

    [[nodiscard]] bool tracing() const { return m_traced > 0; }
    [[nodiscard]] const QStringList& statements() const { return m_statements; }
    void clear() { m_statements.clear(); }

private:
    static int onStatement(unsigned, void* context, void* statement, void*)
    {
        char* text = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(statement));
        static_cast<StatementLog*>(context)->m_statements << QString::fromUtf8(text ? text : "");
        sqlite3_free(text);
        return 0;
    }
    void trace(StatementLog* log)
    {
        std::vector<std::unique_ptr<ConnectionPool::Lent>> lent;
        while (m_pool->idleCount() > 0) {
            auto one = m_pool->lend(m_entry, 0, 0);
            if (!one.ok())
                break;
            lent.push_back(std::move(one).value());
        }
        m_traced = 0;
        for (auto& one : lent) {
            if (auto* sqlite = dynamic_cast<db::Connection*>(one->connection.get())) {
                sqlite3_trace_v2(sqlite->handle(), log ? SQLITE_TRACE_STMT : 0, log ? &onStatement : nullptr, log);
                ++m_traced;
            }
        }
        for (auto& one : lent)
            m_pool->giveBack(std::move(one));
    }

    std::shared_ptr<ConnectionPool> m_pool;
    server::ConnectionEntry m_entry;
    int m_traced = 0;
    QStringList m_statements;
};

TEST_F(ReadScopeTest, AnUpdateAsksOnceWhetherAnAccountIsTheOwnCompanyAndStillSeesAnAddressMovedToIt)
{
    DataCenter& a = session("usera");
    StatementLog log(m_observator);
    if (!log.tracing())
        GTEST_SKIP() << "the statements are counted through the SQLite connections' trace";
    // A holds no own-company right, so the update of his own account asks whether it is the own
    // company; an account keeps its key, so once, before the write, and no read runs twice.
    ASSERT_EQ(a.Update(QStringLiteral("TBLACCOUNT"), QStringLiteral("F_ACCSNAME = 'renamed'"), {},
                       QStringLiteral("F_ACCID = 'S-A'")),
              0)
        << why(a);
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT F_ACCSNAME FROM TBLACCOUNT WHERE F_ACCID = 'S-A'")),
              QStringLiteral("renamed"));
    const QStringList& ran = log.statements();
    EXPECT_EQ(ran.size(), 8) << ran.join(u'\n').toStdString();
    const QStringList ownCompanyChecks =
        ran.filter(QStringLiteral("WHERE TBLACCOUNT.F_ACCID IN ( SELECT TBLSYSINFO.F_ACCID FROM TBLSYSINFO ) AND"));
    EXPECT_EQ(ownCompanyChecks.size(), 1) << ran.join(u'\n').toStdString();
    for (qsizetype i = 0; i < ran.size(); ++i) {
        if (ran[i].startsWith(QStringLiteral("SELECT"), Qt::CaseInsensitive)) {
            EXPECT_EQ(ran.indexOf(ran[i]), i) << "read twice: " << ran[i].toStdString();
        }
    }

    // An address names its account in a column the update sets: moved to the own company, it is
    // refused after the write, and keeps its account.
    log.clear();
    const QString own = m_fixture.scalar(QStringLiteral("SELECT F_ACCID FROM TBLSYSINFO"));
    ASSERT_FALSE(own.isEmpty());
    EXPECT_EQ(a.Update(QStringLiteral("TBLADDRESS"), QStringLiteral("F_ACCID = '%1'").arg(own), {},
                       QStringLiteral("F_ADDRID = 'D-A'")),
              -1);
    EXPECT_EQ(quint32(a.ErrInfo()->Number()), errors::NoOwnCompanyRight.number) << why(a);
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT F_ACCID FROM TBLADDRESS WHERE F_ADDRID = 'D-A'")),
              QStringLiteral("S-A"));
    // The address's own rule before and after the write, and the change rule of the account it hangs
    // on and of the one it is moved to (each of which asks whether it is the own company).
    EXPECT_EQ(log.statements().filter(QStringLiteral("SELECT TBLSYSINFO.F_ACCID FROM TBLSYSINFO ) AND")).size(), 4)
        << log.statements().join(u'\n').toStdString();
}

TEST_F(ReadScopeTest, ANewRecordNeedsTheCreateRight)
{
    auto n = std::move(m_sessions[QStringLiteral("usern")]);
    for (const auto& [table, columns] : {std::pair{"TBLACCOUNT", "F_ACCID, F_ACCSNAME"}, std::pair{"TBLCONTACT", "F_CNTCTID, F_SURNAME"}}) {
        EXPECT_EQ(n->Insert(QString::fromLatin1(table), QString::fromLatin1(columns), QStringLiteral("'N-1', 'N-1'"),
                            QStringLiteral("N-1")),
                  -1)
            << table;
        EXPECT_EQ(quint32(n->ErrInfo()->Number()), kInsertRefused) << table;
    }
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLACL WHERE F_RECID = 'N-1'")), QStringLiteral("0"));
    // With the create cell he may, from his next log-in.
    setWord(17, 0x7);
    n = loggedInSession(m_fixture.makeObservator(), QStringLiteral("usern"));
    EXPECT_EQ(n->Insert(QStringLiteral("TBLACCOUNT"), QStringLiteral("F_ACCID, F_ACCSNAME"), QStringLiteral("'N-1', 'N-1'"),
                        QStringLiteral("N-1")),
              0)
        << why(*n);
}

TEST_F(ReadScopeTest, ServerOnlyBookkeepingIsNotReadable)
{
    for (const char* table : {"SYSTBLLOGUPLOAD", "TEMPDATAHOST", "TEMPCDOPENING", "TEMPCDSTATUS"}) {
        const QString text = QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(table));
        EXPECT_TRUE(select("userd", text).startsWith(QStringLiteral("refused"))) << table;
        EXPECT_TRUE(select("usera", QStringLiteral("SELECT F_ACCID FROM TBLACCOUNT WHERE EXISTS ( %1 )").arg(text))
                        .startsWith(QStringLiteral("refused")))
            << table;
    }
}

// Every view that reads a record table is declared with it, so that the view is read within the scope
// too; a view left out would let its rows past the rule.
TEST_F(ReadScopeTest, EveryViewOverARecordTableIsDeclared)
{
    QV_SQLITE_ONLY("reads the view texts of the SQLite catalogue");
    auto c = m_fixture.connect();
    ASSERT_TRUE(c);
    auto declared = c->query(QStringLiteral("SELECT DISTINCT UPPER(F_RSTABLE) FROM SYSTBLREADSCOPE WHERE F_RECTYPEIDX > 0"));
    ASSERT_TRUE(declared.ok());
    QStringList names;
    for (int row = 0; row < declared.value().recordCount(); ++row)
        names << declared.value().value(row, 0).displayText();
    auto views = c->query(QStringLiteral("SELECT UPPER(name), UPPER(sql) FROM sqlite_master WHERE type = 'view'"));
    ASSERT_TRUE(views.ok());
    ASSERT_GT(views.value().recordCount(), 3);
    for (int row = 0; row < views.value().recordCount(); ++row) {
        const QString view = views.value().value(row, 0).displayText();
        const QString text = views.value().value(row, 1).displayText();
        for (const QString& table : names) {
            if (table.startsWith(QStringLiteral("VW_")))
                continue;
            if (text.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(table)))) {
                EXPECT_TRUE(names.contains(view)) << view.toStdString() << " reads " << table.toStdString();
            }
        }
    }
}

// Every table of personal rows (a private flag with its creator, or a user's own T_P* rows) has its
// rule declared, so that a table a later step adds cannot be read past it.
TEST_F(ReadScopeTest, EveryTableOfPersonalRowsIsDeclared)
{
    QV_SQLITE_ONLY("reads the columns of the SQLite catalogue");
    auto c = m_fixture.connect();
    ASSERT_TRUE(c);
    auto personal = c->query(QStringLiteral(
        "SELECT UPPER(m.name) FROM sqlite_master m WHERE m.type = 'table' AND ("
        "(EXISTS (SELECT 1 FROM pragma_table_info(m.name) WHERE UPPER(name) = 'F_SHAREABLE') AND "
        " EXISTS (SELECT 1 FROM pragma_table_info(m.name) WHERE UPPER(name) = 'F_CREATORID')) OR "
        "(UPPER(m.name) LIKE 'T\\_P%' ESCAPE '\\' AND EXISTS (SELECT 1 FROM pragma_table_info(m.name) WHERE UPPER(name) = 'F_UID'))) "
        "AND UPPER(m.name) NOT IN (SELECT UPPER(F_RSTABLE) FROM SYSTBLREADSCOPE WHERE F_RECTYPEIDX = 0)"));
    ASSERT_TRUE(personal.ok()) << personal.error().description.toStdString();
    QStringList missing;
    for (int row = 0; row < personal.value().recordCount(); ++row)
        missing << personal.value().value(row, 0).displayText();
    EXPECT_TRUE(missing.isEmpty()) << missing.join(u' ').toStdString();
}
