// A user's work on record keeps him: the activities he carries out or assigned and the expense
// reports he requested make him referenced, and his deletion is refused until an administrator
// hands that work over; a user id is never given twice, so nobody inherits a deleted user's rows.
// On an older database the keys come with a check of the rows that name a user who is gone.
#include "datacenter.h"
#include "datahostfixture.h"
#include "localsession.h"
#include "managingcenter.h"
#include "sysusers.h"

#include "authorityenums.h"
#include "db/connection.h"
#include "schematool.h"
#include "tobservator.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

using namespace qv;
using namespace qv::datahost;
using namespace qv::datahost::test;

std::string why(const ManagingCenter& mc)
{
    return mc.ErrInfo()->Description().toStdString();
}

class UserWorkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_fixture.ok()) << m_fixture.error().description.toStdString();
        // alice keeps the users and hands their records over.
        ASSERT_TRUE(m_fixture.execute(QStringLiteral("UPDATE TBLUSER SET F_AMODULEAUTH = %1 WHERE F_UID = 1")
                                          .arg(0x40000000 | 0x2000000 | 0x1000000 | 0x10)))
            << m_fixture.error().description.toStdString();
        m_observator = m_fixture.makeObservator();
        m_admin = std::make_unique<ManagingCenter>(
            CallerIdentity{CallerIdentity::Kind::Local, kDomain, QStringLiteral("alice")},
            [observator = m_observator] { return observator; });
        ASSERT_EQ(m_admin->Login(), 0) << why(*m_admin);
        m_users = m_admin->Users();
        ASSERT_TRUE(m_users);
        m_data = loggedInSession(m_observator, QStringLiteral("alice"));
    }

    qint32 added(const QString& login)
    {
        qint32 uid = 0;
        EXPECT_EQ(m_users->Add(uid, kDomain, login), 0) << why(*m_admin);
        return uid;
    }
    qint32 referenced(qint32 uid) { return m_data->RecordReferenced(QStringLiteral("TBLUSER"), QString::number(uid)); }
    QString scalar(const QString& sql) { return m_fixture.scalar(sql); }

    DataHostFixture m_fixture;
    std::shared_ptr<observa::TObservator> m_observator;
    std::unique_ptr<ManagingCenter> m_admin;
    std::shared_ptr<SysUsers> m_users;
    std::unique_ptr<DataCenter> m_data;
};

TEST_F(UserWorkTest, AUserWithWorkOnRecordIsKeptUntilHisWorkIsHandedOver)
{
    struct Case {
        const char* what;
        const char* work;  // %1: the user
        const char* whose; // the columns that name him, read back
        qint32 type;       // what to hand over
    };
    const Case cases[] = {
        {"carries out an activity",
         "INSERT INTO TBLACTIVITY (F_ACTID, F_ACTNAME, F_ACTORID, F_CREATORID) VALUES ('W-ACT', 'Call', %1, 1)",
         "SELECT F_ACTORID FROM TBLACTIVITY WHERE F_ACTID = 'W-ACT'", observa::ertActivity},
        {"assigned an activity",
         "INSERT INTO TBLACTIVITY (F_ACTID, F_ACTNAME, F_ACTORID, F_ACTASSTYPEIDX, F_ACTASSPSNID, F_CREATORID) "
         "VALUES ('W-ASS', 'Visit', 2, 3, %1, %1)",
         "SELECT F_ACTORID || '/' || F_ACTASSPSNID FROM TBLACTIVITY WHERE F_ACTID = 'W-ASS'", observa::ertActivity},
        {"requested an expense report",
         "INSERT INTO TBLEXPNSRPT (F_EPID, F_EPTITLE, F_EPREQID, F_CREATORID) VALUES ('W-EXP', 'Trip', %1, %1)",
         "SELECT F_EPREQID FROM TBLEXPNSRPT WHERE F_EPID = 'W-EXP'", observa::ertExpense},
    };
    const std::map<std::string, QString> handedTo{{"carries out an activity", QStringLiteral("3")},
                                                  {"assigned an activity", QStringLiteral("2/3")},
                                                  {"requested an expense report", QStringLiteral("3")}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const qint32 uid = added(QStringLiteral("leaver%1").arg(++n));
        ASSERT_GT(uid, 0);
        // Only his own rows name him yet: he could go.
        EXPECT_EQ(referenced(uid), 0);
        ASSERT_TRUE(m_fixture.execute(QString::fromLatin1(c.work).arg(uid)))
            << m_fixture.error().description.toStdString();
        const QString before = scalar(QString::fromLatin1(c.whose));
        EXPECT_EQ(referenced(uid), 1);

        // Refused by the database as well, whatever the screen asked first.
        EXPECT_EQ(m_users->Delete(uid), -1);
        EXPECT_TRUE(m_admin->ErrInfo()->Number() != 0);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLUSER WHERE F_UID = %1").arg(uid)),
                  QStringLiteral("1"));
        EXPECT_EQ(scalar(QString::fromLatin1(c.whose)), before);

        ASSERT_EQ(m_users->HandOver(c.type, uid, kCarol), 0) << why(*m_admin);
        EXPECT_EQ(scalar(QString::fromLatin1(c.whose)), handedTo.at(c.what));
        EXPECT_EQ(referenced(uid), 0);
        ASSERT_EQ(m_users->Delete(uid), 0) << why(*m_admin);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLUSER WHERE F_UID = %1").arg(uid)),
                  QStringLiteral("0"));
        EXPECT_EQ(scalar(QString::fromLatin1(c.whose)), handedTo.at(c.what));
    }
    // No row can name a user who does not exist, nor an activity leave its executor out.
    for (const char* sql : {"INSERT INTO TBLACTIVITY (F_ACTID, F_ACTORID) VALUES ('W-NONE', 99)",
                            "INSERT INTO TBLACTIVITY (F_ACTID, F_ACTORID, F_ACTASSPSNID) VALUES ('W-NONE', 2, 99)",
                            "INSERT INTO TBLACTIVITY (F_ACTID, F_ACTNAME) VALUES ('W-NONE', 'nobody''s')",
                            "INSERT INTO TBLEXPNSRPT (F_EPID, F_EPREQID) VALUES ('W-NONE', 99)"})
        EXPECT_FALSE(m_fixture.execute(QString::fromLatin1(sql))) << sql;
}

TEST_F(UserWorkTest, AUserIdIsNeverGivenTwice)
{
    const qint32 first = added(QStringLiteral("first"));
    ASSERT_GT(first, kDave);
    ASSERT_EQ(m_users->Delete(first), 0) << why(*m_admin);
    const qint32 second = added(QStringLiteral("second"));
    EXPECT_EQ(second, first + 1);

    // A user listed by other means (an import, the first administrator) raises the mark as well,
    // and his id stays taken after he went.
    ASSERT_TRUE(m_fixture.execute(QStringLiteral("INSERT INTO TBLUSER (F_UID, F_NTDOMAIN, F_ULOGINNAME, F_UNAME) "
                                                 "VALUES (40, 'TESTHOST', 'imported', 'imported')")))
        << m_fixture.error().description.toStdString();
    ASSERT_TRUE(m_fixture.execute(QStringLiteral("DELETE FROM TBLUSER WHERE F_UID = 40")));
    EXPECT_EQ(added(QStringLiteral("third")), 41);
    ASSERT_EQ(m_users->Delete(second), 0) << why(*m_admin);
    EXPECT_EQ(added(QStringLiteral("fourth")), 42);
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_LASTUID FROM SYSTBLUSERID WHERE F_KEY = 1")), QStringLiteral("42"));

    // A session may neither read nor move the mark.
    EXPECT_LT(m_data->Update(QStringLiteral("SYSTBLUSERID"), QStringLiteral("F_LASTUID = 1"), QString(), QString()), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_LASTUID FROM SYSTBLUSERID WHERE F_KEY = 1")), QStringLiteral("42"));
}

// A database made before the keys: the rows that name a user who is gone are given to someone who
// exists (the row's creator, else the database owner) or, for an assigner, to nobody; nothing is
// lost, the report totals and the calendar view still work on the rebuilt tables, the mark of the
// ids starts above every id a row names, and the keys hold from then on.
TEST(UserWorkUpgrade, RowsNamingAUserWhoIsGoneGoToSomeoneWhoExists)
{
    auto full = schema::SchemaTool::serverSchema();
    ASSERT_TRUE(full.ok()) << full.error().description.toStdString();
    QList<schema::SchemaStep> older;
    for (const schema::SchemaStep& step : full.value().steps()) {
        if (step.version < 1730)
            older << step;
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("older.db"));
    ASSERT_TRUE(schema::SchemaTool(older).apply(path).ok());
    db::Connection::Options options;
    options.path = path;
    {
        auto c = db::Connection::open(options);
        ASSERT_TRUE(c.ok());
        for (const char* sql :
             {"INSERT INTO TBLUSER (F_UID, F_ULOGINNAME, F_UNAME, F_ISDBO) VALUES (1, 'owner', 'O', 1), "
              "(2, 'clerk', 'C', 0), (3, 'maker', 'M', 0)",
              // Executors: gone (back to the creator), none (0; the creator is gone too), kept.
              "INSERT INTO TBLACTIVITY (F_ACTID, F_ACTNAME, F_ACTORID, F_CREATORID, F_ACTASSPSNID, F_ACTESDATE) VALUES "
              "('A1', 'gone', 7, 2, NULL, '2026-03-01 09:00:00'), ('A2', 'none', 0, 8, NULL, NULL), "
              "('A3', 'assigned by one gone', 2, 2, 9, NULL), ('A4', 'kept', 3, 3, 2, NULL)",
              "INSERT INTO TBLEXPNSRPT (F_EPID, F_EPTITLE, F_EPREQID, F_CREATORID) VALUES "
              "('E1', 'gone', 11, 3), ('E2', 'gone, made by one gone', 12, 10), ('E3', 'nobody', NULL, 2), "
              "('E4', 'kept', 2, 2)",
              "INSERT INTO TBLEXPNSITEM (F_EPIID, F_EPID, F_EPIAMOUNT) VALUES ('I1', 'E1', 10)"})
            ASSERT_TRUE(c.value()->execute(QString::fromLatin1(sql)).ok()) << sql;
    }
    auto applied = full.value().apply(path);
    ASSERT_TRUE(applied.ok()) << applied.error().description.toStdString();
    auto c = db::Connection::open(options);
    ASSERT_TRUE(c.ok());
    const auto value = [&](const char* sql) {
        auto v = c.value()->queryValue(QString::fromLatin1(sql));
        return v.ok() ? v.value().displayText() : QStringLiteral("failed: ") + v.error().description;
    };
    EXPECT_EQ(value("SELECT group_concat(F_ACTID || ':' || F_ACTORID || ':' || IFNULL(F_ACTASSPSNID, '-') || ':' || "
                    "F_ACTNAME, ' ') FROM (SELECT * FROM TBLACTIVITY ORDER BY F_ACTID)"),
              QStringLiteral("A1:2:-:gone A2:1:-:none A3:2:-:assigned by one gone A4:3:2:kept"));
    EXPECT_EQ(value("SELECT group_concat(F_EPID || ':' || IFNULL(F_EPREQID, '-'), ' ') FROM "
                    "(SELECT * FROM TBLEXPNSRPT ORDER BY F_EPID)"),
              QStringLiteral("E1:3 E2:1 E3:- E4:2"));
    EXPECT_EQ(value("SELECT COUNT(*) FROM pragma_foreign_key_check"), QStringLiteral("0"));
    EXPECT_EQ(value("SELECT group_concat(\"from\" || '>' || \"table\", ' ') FROM (SELECT * FROM "
                    "pragma_foreign_key_list('TBLACTIVITY') WHERE \"table\" = 'TBLUSER' ORDER BY \"from\")"),
              QStringLiteral("F_ACTASSPSNID>TBLUSER F_ACTORID>TBLUSER"));
    EXPECT_EQ(
        value("SELECT group_concat(\"from\" || '>' || \"table\", ' ') FROM pragma_foreign_key_list('TBLEXPNSRPT') "
              "WHERE \"table\" = 'TBLUSER'"),
        QStringLiteral("F_EPREQID>TBLUSER"));
    // The highest id any row named (12) is never given.
    EXPECT_EQ(value("SELECT F_LASTUID FROM SYSTBLUSERID"), QStringLiteral("12"));
    // What reads and follows the rebuilt tables still does.
    EXPECT_EQ(value("SELECT COUNT(*) FROM VW_CALENDAR WHERE F_ACTID = 'A1'"), QStringLiteral("1"));
    ASSERT_TRUE(c.value()
                    ->execute(QStringLiteral("INSERT INTO TBLEXPNSITEM (F_EPIID, F_EPID, F_EPIAMOUNT) VALUES "
                                             "('I2', 'E1', 5)"))
                    .ok());
    EXPECT_EQ(value("SELECT F_EPTTAMOUNT FROM TBLEXPNSRPT WHERE F_EPID = 'E1'"), QStringLiteral("15"));
    ASSERT_TRUE(
        c.value()->execute(QStringLiteral("INSERT INTO TBLEXPNSRPT (F_EPID, F_EPREQID) VALUES ('E5', 2)")).ok());
    EXPECT_EQ(value("SELECT F_EPTTAMOUNT FROM TBLEXPNSRPT WHERE F_EPID = 'E5'"), QStringLiteral("0"));
    // The keys hold from now on.
    EXPECT_FALSE(c.value()->execute(QStringLiteral("UPDATE TBLACTIVITY SET F_ACTORID = 7 WHERE F_ACTID = 'A1'")).ok());
    EXPECT_FALSE(c.value()->execute(QStringLiteral("DELETE FROM TBLUSER WHERE F_UID = 3")).ok());
}

} // namespace
