// Categories on the server, for A (alice) and B (erin) of one team and C (bob) of another: which
// categories and assignments the frames and free reads give each; the writes the server refuses
// (used definitions deleted, names taken twice, another user's record or a public category without
// the category cells) with nothing changed; assignments kept whole (a value of their category, a
// category of their record's kind, no other user's personal one) for an administrator too; and what
// goes with a deleted account or category.
#include "datacenter.h"
#include "datahostfixture.h"
#include "localsession.h"

#include "tobservator.h"

#include <gtest/gtest.h>

namespace {

using namespace qv;
using namespace qv::datahost;
using namespace qv::datahost::test;

constexpr qint32 kErin = 6; // B: ordinary user in Alice's team (1); Bob (C) is in team 2
constexpr quint32 kInsertRefused = 0x80040270u;
constexpr quint32 kUpdateRefused = 0x80040271u;
constexpr quint32 kDeleteRefused = 0x80040272u;
constexpr quint32 kNoRecord = 0x80040273u;
constexpr quint32 kOthersRows = 0x800402F8u;
constexpr quint32 kInUse = 0x80040390u;
constexpr quint32 kValueMismatch = 0x80040391u;
constexpr quint32 kTypeMismatch = 0x80040392u;
constexpr quint32 kOthersCategory = 0x80040393u;
// The category cells of the public range: New, Update, Delete.
constexpr qint32 kCategoryCells = 0x200 | 0x400 | 0x800;

class CategoriesDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_fixture.ok()) << m_fixture.error().description.toStdString();
        exec(QStringLiteral("INSERT INTO TBLUSER (F_UID, F_NTDOMAIN, F_ULOGINNAME, F_UNAME, F_TEAMID) "
                            "VALUES (%1, 'TESTHOST', 'erin', 'Erin', 1)")
                 .arg(kErin));
        // A browses his own and his team's accounts and changes his own; B the same; C browses
        // every account and changes his own. A keeps the categories; B and C hold no category cell.
        ASSERT_TRUE(m_fixture.execute(DataHostFixture::ownRangeRights(QString::number(kErin))));
        exec(QStringLiteral("UPDATE TBLRECAUTH_U SET F_ARECAUTH = 263 WHERE F_RECTYPEIDX = 1 AND F_UID IN (1, %1)")
                 .arg(kErin));
        exec(QStringLiteral("UPDATE TBLRECAUTH_U SET F_ARECAUTH = 65543 WHERE F_RECTYPEIDX = 1 AND F_UID = 2"));
        exec(QStringLiteral("UPDATE TBLRECAUTH_U SET F_ARECAUTH = %1 WHERE F_RECTYPEIDX = 19 AND F_UID = 1")
                 .arg(kCategoryCells));
        // X1 is A's, shared with B; X2 is B's; X3 is C's.
        exec(QStringLiteral("INSERT INTO TBLACCOUNT (F_ACCID, F_ACCSNAME) VALUES ('X1', 'North'), ('X2', 'East'), "
                            "('X3', 'South')"));
        exec(QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('X1', 1, 1), ('X1', %1, 0), "
                            "('X2', %1, 1), ('X3', 2, 1)")
                 .arg(kErin));
        // Public account categories of A and B, a public opportunity category of A, a personal one
        // of A and of C.
        exec(QStringLiteral("INSERT INTO TBLCATEGORY (F_CATID, F_UID, F_ISPUBLIC, F_CATNAME, F_CATTYPEIDX) VALUES "
                            "('PA', 1, 1, 'Size', 2), ('PB', %1, 1, 'Region', 2), ('PO', 1, 1, 'Stage', 1), "
                            "('MA', 1, 0, 'Mine', 2), ('MC', 2, 0, 'Secret', 2)")
                 .arg(kErin));
        exec(QStringLiteral("INSERT INTO TBLCATVALUE (F_CVID, F_CATID, F_CATVALUE) VALUES ('LARGE', 'PA', 'Large'), "
                            "('SMALL', 'PA', 'Small'), ('NORTH', 'PB', 'North'), ('SPARE', 'PB', 'Spare')"));
        exec(QStringLiteral("INSERT INTO TBLRECCAT (F_HOSTRECID, F_CATID, F_CVID, F_COMMENTS) VALUES "
                            "('X1', 'PA', 'LARGE', 'big'), ('X1', 'PB', 'NORTH', NULL), ('X2', 'PA', 'SMALL', NULL), "
                            "('X3', 'PA', 'LARGE', NULL)"));
        // A's opportunity and contact, each shared with B, with a category each.
        exec(QStringLiteral("INSERT INTO TBLOPPORTUNITY (F_OPPID, F_OPPNAME, F_ACCID) VALUES ('O1', 'Pumps', 'X1')"));
        exec(QStringLiteral("INSERT INTO TBLCONTACT (F_CNTCTID, F_SURNAME, F_ACCID) VALUES ('K1', 'Ames', 'X1')"));
        exec(QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('O1', 1, 1), ('O1', %1, 0), "
                            "('K1', 1, 1), ('K1', %1, 0)")
                 .arg(kErin));
        exec(QStringLiteral("INSERT INTO TBLCATEGORY (F_CATID, F_UID, F_ISPUBLIC, F_CATNAME, F_CATTYPEIDX) VALUES "
                            "('PK', 1, 1, 'Role', 3)"));
        exec(QStringLiteral("INSERT INTO TBLRECCAT (F_HOSTRECID, F_CATID) VALUES ('O1', 'PO'), ('K1', 'PK')"));
        m_observator = m_fixture.makeObservator();
        m_a = loggedInSession(m_observator, QStringLiteral("alice"));
        m_b = loggedInSession(m_observator, QStringLiteral("erin"));
        m_c = loggedInSession(m_observator, QStringLiteral("bob"));
    }

    void exec(const QString& sql)
    {
        db::Database* c = m_fixture.connection();
        ASSERT_TRUE(c);
        auto done = c->execute(sql);
        ASSERT_TRUE(done.ok()) << sql.toStdString() << ": " << done.error().description.toStdString();
    }

    // The rows of a frame or a free select, each row's columns joined by '/', sorted.
    static QStringList rows(const Recordset& rs, const QStringList& columns)
    {
        QStringList out;
        for (int row = 0; row < rs.recordCount(); ++row) {
            QStringList cells;
            for (const QString& column : columns) {
                const int col = rs.fieldIndex(column);
                cells << (col < 0 ? QStringLiteral("no column ") + column : rs.value(row, col).displayText());
            }
            out << cells.join(u'/');
        }
        out.sort();
        return out;
    }
    static QStringList frame(DataCenter& s, const QString& name, const QStringList& columns, const QString& master = {},
                             const QString& condition = {})
    {
        Recordset rs;
        if (s.OpenRecordset(rs, name, master, condition) != 0)
            return {QStringLiteral("failed: ") + s.ErrInfo()->Description()};
        return rows(rs, columns);
    }
    static QStringList select(DataCenter& s, const QString& sql, const QStringList& columns)
    {
        Recordset rs;
        if (s.OpenRecordsetByString(rs, sql) != 0)
            return {QStringLiteral("failed: ") + s.ErrInfo()->Description()};
        return rows(rs, columns);
    }
    // Everything the three tables hold, to show that a refused write changed nothing.
    QString tables()
    {
        return m_fixture.rows(QStringLiteral("SELECT F_CATID, F_UID, F_ISPUBLIC, F_CATNAME, F_CATTYPEIDX, "
                                             "COALESCE(F_CATCOMMENTS, '') FROM TBLCATEGORY ORDER BY F_CATID"))
            + u'|'
            + m_fixture.rows(QStringLiteral("SELECT F_CVID, F_CATID, F_CATVALUE FROM TBLCATVALUE ORDER BY F_CVID"))
            + u'|'
            + m_fixture.rows(
                QStringLiteral("SELECT F_HOSTRECID, F_CATID, COALESCE(F_CVID, ''), COALESCE(F_COMMENTS, '') "
                               "FROM TBLRECCAT ORDER BY F_HOSTRECID, F_CATID"));
    }
    // 0 when the call was taken, else the session's error number.
    static quint32 outcome(DataCenter& s, qint32 answer) { return answer == 0 ? 0u : quint32(s.ErrInfo()->Number()); }

    DataHostFixture m_fixture;
    std::shared_ptr<observa::TObservator> m_observator;
    std::unique_ptr<DataCenter> m_a, m_b, m_c;
};

struct ReadCase {
    const char* who;
    const char* frame;
    const char* master;
    const char* condition;
    QStringList expected;
};

TEST_F(CategoriesDataTest, FramesAndFreeReadsGiveEachUserHisCategoriesAndTheAssignmentsOfHisRecords)
{
    const QStringList name{QStringLiteral("F_CATID")};
    const QStringList assignment{QStringLiteral("F_ACCID"), QStringLiteral("CAT_NAME"), QStringLiteral("F_CATVALUE")};
    const ReadCase cases[] = {
        // The user's own categories, public or personal, also by a condition on F_UID as a text.
        {"a", "CategoryMyCategory", "", "", {"MA", "PA", "PK", "PO"}},
        {"a", "CategoryMyCategory", "", "F_UID='1' AND F_CATNAME='Size' AND CATTYPE_CNAME='客户'", {"PA"}},
        {"b", "CategoryMyCategory", "", "", {"PB"}},
        {"c", "CategoryMyCategory", "", "", {"MC"}},
        // Every public category, whoever made it.
        {"a", "CategoryPublicCategory", "", "", {"PA", "PB", "PK", "PO"}},
        {"c", "CategoryPublicCategory", "", "", {"PA", "PB", "PK", "PO"}},
        // The picker's list of a type: public ones of that type, whatever the caller's condition.
        {"a", "AvailableCategory", "2", "F_CATNAME = 'Stage' OR F_CATNAME = 'Size' OR F_CATNAME = 'Mine'", {"PA"}},
        {"c", "AvailableCategory", "2", "F_CATNAME = 'Secret' OR 1 = 1", {"PA", "PB"}},
        {"a", "AvailableCategory", "1", "", {"PO"}},
        {"a",
         "AvailableCategory",
         "",
         "F_CATTYPEIDX = 2 AND F_ISPUBLIC = 1 AND (F_CATNAME = 'Region' OR F_CATNAME = 'Mine')",
         {"PB"}},
    };
    for (const ReadCase& c : cases) {
        DataCenter& s = c.who[0] == 'a' ? *m_a : c.who[0] == 'b' ? *m_b : *m_c;
        EXPECT_EQ(
            frame(s, QString::fromLatin1(c.frame), name, QString::fromLatin1(c.master), QString::fromUtf8(c.condition)),
            c.expected)
            << c.who << " " << c.frame << " " << c.condition;
    }

    // The accounts by category: each assignment once per account the user browses (X1 has two
    // members), with both names; none of C's account for A.
    EXPECT_EQ(frame(*m_a, QStringLiteral("CategoryAccount"), assignment),
              (QStringList{"X1/Region/North", "X1/Size/Large", "X2/Size/Small"}));
    EXPECT_EQ(frame(*m_b, QStringLiteral("CategoryAccount"), assignment),
              (QStringList{"X1/Region/North", "X1/Size/Large", "X2/Size/Small"}));
    EXPECT_EQ(frame(*m_c, QStringLiteral("CategoryAccount"), assignment),
              (QStringList{"X1/Region/North", "X1/Size/Large", "X2/Size/Small", "X3/Size/Large"}));
    EXPECT_EQ(frame(*m_a, QStringLiteral("CategoryAccount"), assignment, {}, QStringLiteral("F_CATID = 'PA' OR 1 = 1")),
              (QStringList{"X1/Region/North", "X1/Size/Large", "X2/Size/Small"}));
    // The account's sheet columns come with the row.
    EXPECT_EQ(frame(*m_a, QStringLiteral("CategoryAccount"), {QStringLiteral("F_ACCSNAME"), QStringLiteral("PRIM_ID")},
                    {}, QStringLiteral("F_CATID = 'PB'")),
              QStringList{"North/1"});

    // The opportunities and contacts by category alike: A's opportunity and contact, each shared
    // with B, come once; C, who reads only his own of them, sees none.
    const QStringList byRecord{QStringLiteral("CAT_NAME"), QStringLiteral("ACC_SNAME")};
    for (DataCenter* s : {m_a.get(), m_b.get()}) {
        EXPECT_EQ(
            frame(*s, QStringLiteral("CategoryOpportunity"), {QStringLiteral("F_OPPNAME"), QStringLiteral("CAT_NAME")}),
            QStringList{"Pumps/Stage"});
        EXPECT_EQ(
            frame(*s, QStringLiteral("CategoryContact"), {QStringLiteral("F_SURNAME"), QStringLiteral("CAT_NAME")}),
            QStringList{"Ames/Role"});
    }
    EXPECT_EQ(frame(*m_c, QStringLiteral("CategoryOpportunity"), byRecord), QStringList());
    EXPECT_EQ(frame(*m_c, QStringLiteral("CategoryContact"), byRecord), QStringList());

    // The categories of a record, by every list of the family: both names.
    const QStringList named{QStringLiteral("F_CATID"), QStringLiteral("CAT_NAME"), QStringLiteral("F_CVID"),
                            QStringLiteral("F_CATVALUE"), QStringLiteral("F_COMMENTS")};
    for (const char* list : {"OpportunityCategory", "AccountCategory", "ContactCategory", "QuoteCategory",
                             "ProposalCategory", "ContractCategory"})
        EXPECT_EQ(frame(*m_a, QString::fromLatin1(list), named, QStringLiteral("X1")),
                  (QStringList{"PA/Size/LARGE/Large/big", "PB/Region/NORTH/North/"}))
            << list;
    EXPECT_EQ(frame(*m_a, QStringLiteral("AccountCategory"), named, QStringLiteral("X3")), QStringList());
    // The duplicate test reads the list without a master record.
    EXPECT_EQ(frame(*m_a, QStringLiteral("AccountCategory"), {QStringLiteral("F_HOSTRECID")}, {},
                    QStringLiteral("F_CATid='PA' AND F_HOSTRECID='X2'")),
              QStringList{"X2"});

    // Free reads keep to the same rows.
    EXPECT_EQ(select(*m_a, QStringLiteral("SELECT F_HOSTRECID, F_CATID FROM TBLRECCAT"),
                     {QStringLiteral("F_HOSTRECID"), QStringLiteral("F_CATID")}),
              (QStringList{"K1/PK", "O1/PO", "X1/PA", "X1/PB", "X2/PA"}));
    EXPECT_EQ(select(*m_a, QStringLiteral("SELECT F_CATID FROM TBLCATEGORY"), name),
              (QStringList{"MA", "PA", "PB", "PK", "PO"}));
    EXPECT_EQ(select(*m_c,
                     QStringLiteral("SELECT V.F_CATID FROM TBLCATVALUE AS V INNER JOIN TBLCATEGORY AS C ON "
                                    "C.F_CATID = V.F_CATID WHERE C.F_ISPUBLIC = 0 OR C.F_CATID = 'PA'"),
                     name),
              (QStringList{"PA", "PA"}));
    EXPECT_EQ(
        select(*m_c,
               QStringLiteral("SELECT F_CATTYPEIDX, F_CATTYPEENAME, F_CATTYPECNAME FROM TURCATTYPE WHERE "
                              "F_CATTYPEIDX IN (2, 6)"),
               {QStringLiteral("F_CATTYPEIDX"), QStringLiteral("F_CATTYPEENAME"), QStringLiteral("F_CATTYPECNAME")}),
        (QStringList{"2/Account/客户", "6/Contract/合同"}));
}

struct WriteCase {
    const char* name;
    char who;
    std::function<qint32(DataCenter&)> call;
    quint32 refusal; // 0: the database refuses it (a key), with an error of its own
};

TEST_F(CategoriesDataTest, RefusedWritesChangeNothing)
{
    const auto remove = [](const char* table, const char* condition) {
        return [=](DataCenter& s) { return s.DeleteEx(QString::fromLatin1(table), QString::fromLatin1(condition)); };
    };
    const auto plainRemove = [](const char* table, const char* condition) {
        return [=](DataCenter& s) { return s.Delete(QString::fromLatin1(table), QString::fromLatin1(condition)); };
    };
    const auto insert = [](const char* table, const char* fields, const char* values) {
        return [=](DataCenter& s) {
            return s.Insert(QString::fromLatin1(table), QString::fromLatin1(fields), QString::fromUtf8(values),
                            QString());
        };
    };
    const auto update = [](const char* table, const char* set, const char* condition) {
        return [=](DataCenter& s) {
            return s.Update(QString::fromLatin1(table), QString::fromUtf8(set), QString(),
                            QString::fromLatin1(condition));
        };
    };
    const WriteCase cases[] = {
        {"a used category", 'a', remove("TBLCATEGORY", "F_CATID='PA'"), kInUse},
        {"a used category, plainly", 'a', plainRemove("TBLCATEGORY", "F_CATID='PB'"), kInUse},
        {"a used value", 'a', remove("TBLCATVALUE", "F_CVID='LARGE'"), kInUse},
        {"a used value, plainly", 'a', plainRemove("TBLCATVALUE", "F_CVID='NORTH'"), kInUse},
        {"a second name of a type", 'a',
         insert("TBLCATEGORY", "F_CATID,F_UID,F_ISPUBLIC,F_CATNAME,F_CATTYPEIDX", "'P2',1,1,'size',2"), 0},
        {"a name changed to a taken one", 'a', update("TBLCATEGORY", "F_CATNAME='Region'", "F_CATID='PA'"), 0},
        {"a value renamed to a taken one", 'a', update("TBLCATVALUE", "F_CATVALUE='Large'", "F_CVID='SMALL'"), 0},
        {"a second value of a name", 'a', insert("TBLCATVALUE", "F_CVID,F_CATID,F_CATVALUE", "'V2','PA','LARGE'"), 0},
        {"an assignment of A's account by C", 'c', insert("TBLRECCAT", "F_HOSTRECID,F_CATID,F_CVID", "'X1','PO',NULL"),
         kUpdateRefused},
        {"A's account's assignment changed by C", 'c',
         update("TBLRECCAT", "F_COMMENTS='mine'", "F_HOSTRECID='X1' AND F_CATID='PA'"), kUpdateRefused},
        {"A's account's assignment removed by C", 'c', plainRemove("TBLRECCAT", "F_HOSTRECID='X1'"), kUpdateRefused},
        {"an assignment moved to A's account by C", 'c', update("TBLRECCAT", "F_HOSTRECID='X1'", "F_HOSTRECID='X3'"),
         kUpdateRefused},
        {"an assignment of no record", 'a', insert("TBLRECCAT", "F_HOSTRECID,F_CATID", "'NOWHERE','PA'"), kNoRecord},
        {"a public category changed without the cells", 'b', update("TBLCATEGORY", "F_CATCOMMENTS='x'", "F_CATID='PB'"),
         kUpdateRefused},
        {"a public category removed without the cells", 'b', remove("TBLCATEGORY", "F_CATID='PB'"), kDeleteRefused},
        {"a public category made without the cells", 'b',
         insert("TBLCATEGORY", "F_CATID,F_UID,F_ISPUBLIC,F_CATNAME,F_CATTYPEIDX", "'PN',6,1,'Colour',2"),
         kInsertRefused},
        {"a value of a public category without the cells", 'b',
         insert("TBLCATVALUE", "F_CVID,F_CATID,F_CATVALUE", "'V3','PB','South'"), kInsertRefused},
        {"a value of a public category renamed without the cells", 'b',
         update("TBLCATVALUE", "F_CATVALUE='West'", "F_CVID='SPARE'"), kUpdateRefused},
        {"a personal category made for another user", 'b',
         insert("TBLCATEGORY", "F_CATID,F_UID,F_ISPUBLIC,F_CATNAME,F_CATTYPEIDX", "'PM',1,0,'Colour',2"), kOthersRows},
        {"a public category made another user's personal one", 'a',
         update("TBLCATEGORY", "F_ISPUBLIC=0, F_UID=2", "F_CATID='PO'"), kOthersRows},
        {"a category's key changed", 'a', update("TBLCATEGORY", "F_CATID='PZ'", "F_CATID='PO'"), kUpdateRefused},
        {"a category of a type without a row", 'a',
         insert("TBLCATEGORY", "F_CATID,F_UID,F_ISPUBLIC,F_CATNAME,F_CATTYPEIDX", "'P9',1,1,'Nine',9"), 0},
    };
    for (const WriteCase& c : cases) {
        DataCenter& s = c.who == 'a' ? *m_a : c.who == 'b' ? *m_b : *m_c;
        const QString before = tables();
        const qint32 answer = c.call(s);
        EXPECT_NE(answer, 0) << c.name;
        if (c.refusal != 0)
            EXPECT_EQ(outcome(s, answer), c.refusal) << c.name << ": " << s.ErrInfo()->Description().toStdString();
        else
            EXPECT_FALSE(s.ErrInfo()->Description().isEmpty()) << c.name;
        EXPECT_EQ(tables(), before) << c.name;
    }
}

TEST_F(CategoriesDataTest, TwoSessionsThatFindANameFreeCannotBothTakeIt)
{
    // Both read the picker's list for the name, as the client tests it, and find nothing.
    const QString condition = QStringLiteral("F_CATNAME = 'Colour'");
    EXPECT_EQ(
        frame(*m_a, QStringLiteral("AvailableCategory"), {QStringLiteral("F_CATID")}, QStringLiteral("2"), condition),
        QStringList());
    EXPECT_EQ(
        frame(*m_b, QStringLiteral("AvailableCategory"), {QStringLiteral("F_CATID")}, QStringLiteral("2"), condition),
        QStringList());
    const QString fields = QStringLiteral("F_CATID,F_UID,F_ISPUBLIC,F_CATNAME,F_CATTYPEIDX");
    ASSERT_EQ(m_b->Insert(QStringLiteral("TBLCATEGORY"), fields, QStringLiteral("'MB',6,0,'Colour',2"), QString()), 0)
        << m_b->ErrInfo()->Description().toStdString();
    EXPECT_NE(m_a->Insert(QStringLiteral("TBLCATEGORY"), fields, QStringLiteral("'PC',1,1,'COLOUR',2"), QString()), 0);
    // Another type may have the name.
    EXPECT_EQ(m_a->Insert(QStringLiteral("TBLCATEGORY"), fields, QStringLiteral("'PD',1,1,'Colour',3"), QString()), 0)
        << m_a->ErrInfo()->Description().toStdString();
    EXPECT_EQ(m_fixture.rows(QStringLiteral("SELECT F_CATID, F_UID, F_CATTYPEIDX FROM TBLCATEGORY WHERE F_CATNAME = "
                                            "'Colour' ORDER BY F_CATID")),
              QStringLiteral("MB/6/2,PD/1/3"));
}

TEST_F(CategoriesDataTest, AllowedWritesAndWhatGoesWithADeletedAccountOrCategory)
{
    // A assigns his personal category to his account; B, a member of X1, changes a value there; C
    // changes the category of his own account's assignment.
    EXPECT_EQ(m_a->Insert(QStringLiteral("TBLRECCAT"), QStringLiteral("F_HOSTRECID,F_CATID"),
                          QStringLiteral("'X1','MA'"), QString()),
              0)
        << m_a->ErrInfo()->Description().toStdString();
    EXPECT_EQ(m_b->Update(QStringLiteral("TBLRECCAT"), QStringLiteral("F_CVID='SMALL'"), QString(),
                          QStringLiteral("F_HOSTRECID='X1' AND F_CATID='PA'")),
              0)
        << m_b->ErrInfo()->Description().toStdString();
    EXPECT_EQ(m_c->Update(QStringLiteral("TBLRECCAT"), QStringLiteral("F_CATID='PB', F_CVID=NULL"), QString(),
                          QStringLiteral("F_HOSTRECID='X3' AND F_CATID='PA'")),
              0)
        << m_c->ErrInfo()->Description().toStdString();
    // B's own personal category, its value and its change need no cell.
    const QString fields = QStringLiteral("F_CATID,F_UID,F_ISPUBLIC,F_CATNAME,F_CATTYPEIDX");
    EXPECT_EQ(m_b->Insert(QStringLiteral("TBLCATEGORY"), fields, QStringLiteral("'MB',6,0,'Private',2"), QString()), 0)
        << m_b->ErrInfo()->Description().toStdString();
    EXPECT_EQ(m_b->Insert(QStringLiteral("TBLCATVALUE"), QStringLiteral("F_CVID,F_CATID,F_CATVALUE"),
                          QStringLiteral("'MV','MB','Yes'"), QString()),
              0)
        << m_b->ErrInfo()->Description().toStdString();
    EXPECT_EQ(m_b->Update(QStringLiteral("TBLCATEGORY"), QStringLiteral("F_CATCOMMENTS='mine'"), QString(),
                          QStringLiteral("F_CATID='MB'")),
              0)
        << m_b->ErrInfo()->Description().toStdString();
    EXPECT_EQ(m_fixture.rows(QStringLiteral("SELECT F_HOSTRECID, F_CATID, COALESCE(F_CVID, '-') FROM TBLRECCAT "
                                            "ORDER BY F_HOSTRECID, F_CATID")),
              QStringLiteral("K1/PK/-,O1/PO/-,X1/MA/-,X1/PA/SMALL,X1/PB/NORTH,X2/PA/SMALL,X3/PB/-"));

    // B deletes his account X2: its assignment goes with it, the others stay.
    ASSERT_EQ(m_b->DeleteEx(QStringLiteral("TBLACCOUNT"), QStringLiteral("F_ACCID='X2'")), 0)
        << m_b->ErrInfo()->Description().toStdString();
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLRECCAT WHERE F_HOSTRECID = 'X2'")),
              QStringLiteral("0"));
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLRECCAT")), QStringLiteral("6"));

    // An unused category goes with its values, by either delete.
    EXPECT_EQ(m_b->DeleteEx(QStringLiteral("TBLCATEGORY"), QStringLiteral("F_CATID='MB'")), 0)
        << m_b->ErrInfo()->Description().toStdString();
    exec(QStringLiteral("DELETE FROM TBLRECCAT WHERE F_CATID = 'PB'"));
    EXPECT_EQ(m_a->Delete(QStringLiteral("TBLCATEGORY"), QStringLiteral("F_CATID='PB'")), 0)
        << m_a->ErrInfo()->Description().toStdString();
    EXPECT_EQ(m_fixture.rows(QStringLiteral("SELECT F_CVID FROM TBLCATVALUE ORDER BY F_CVID")),
              QStringLiteral("LARGE,SMALL"));
    EXPECT_EQ(m_fixture.rows(QStringLiteral("SELECT F_CATID FROM TBLCATEGORY ORDER BY F_CATID")),
              QStringLiteral("MA,MC,PA,PK,PO"));
}

struct AssignmentCase {
    const char* name;
    const char* table;
    const char* fields; // an insert's columns; empty: an update
    const char* values; // the insert's values, or the update's SET list
    const char* condition;
    quint32 refusal;
};

TEST_F(CategoriesDataTest, AssignmentsStayWholeForAUserAndForAnAdministrator)
{
    // Z (zoe) administers the system and holds every cell; A keeps the categories. PR is a public account
    // category with the value HIGH; MZ is Z's personal account category.
    constexpr qint32 kZoe = 7;
    exec(QStringLiteral("INSERT INTO TBLUSER (F_UID, F_NTDOMAIN, F_ULOGINNAME, F_UNAME, F_TEAMID, F_AMODULEAUTH) "
                        "VALUES (%1, 'TESTHOST', 'zoe', 'Zoe', 1, 16777216)")
             .arg(kZoe));
    ASSERT_TRUE(m_fixture.execute(DataHostFixture::everyRight(QString::number(kZoe))))
        << m_fixture.error().description.toStdString();
    exec(QStringLiteral("INSERT INTO TBLCATEGORY (F_CATID, F_UID, F_ISPUBLIC, F_CATNAME, F_CATTYPEIDX) VALUES "
                        "('PR', 1, 1, 'Rating', 2), ('MZ', %1, 0, 'Watch', 2)")
             .arg(kZoe));
    exec(QStringLiteral("INSERT INTO TBLCATVALUE (F_CVID, F_CATID, F_CATVALUE) VALUES ('HIGH', 'PR', 'High')"));
    m_observator = m_fixture.makeObservator();
    m_a = loggedInSession(m_observator, QStringLiteral("alice"));
    auto zoe = loggedInSession(m_observator, QStringLiteral("zoe"));

    const AssignmentCase refused[] = {
        {"a value of another category", "TBLRECCAT", "F_HOSTRECID,F_CATID,F_CVID", "'X1','PR','NORTH'", "",
         kValueMismatch},
        {"an account category on a contact", "TBLRECCAT", "F_HOSTRECID,F_CATID,F_CVID", "'K1','PA',NULL", "",
         kTypeMismatch},
        {"an opportunity category on an account", "TBLRECCAT", "F_HOSTRECID,F_CATID", "'X1','PO'", "", kTypeMismatch},
        {"another user's personal category", "TBLRECCAT", "F_HOSTRECID,F_CATID,F_CVID", "'X1','MC',NULL", "",
         kOthersCategory},
        {"a value changed to another category's", "TBLRECCAT", "", "F_CVID='NORTH'",
         "F_HOSTRECID='X1' AND F_CATID='PA'", kValueMismatch},
        {"a category changed with its value kept", "TBLRECCAT", "", "F_CATID='PR'", "F_HOSTRECID='X1' AND F_CATID='PB'",
         kValueMismatch},
        {"a contact's category changed to an account one", "TBLRECCAT", "", "F_CATID='PA', F_CVID=NULL",
         "F_HOSTRECID='K1'", kTypeMismatch},
        {"a category changed to another user's personal one", "TBLRECCAT", "", "F_CATID='MC', F_CVID=NULL",
         "F_HOSTRECID='X1' AND F_CATID='PB'", kOthersCategory},
        {"a value named by an expression", "TBLRECCAT", "", "F_CVID=F_COMMENTS", "F_HOSTRECID='X1' AND F_CATID='PA'",
         kUpdateRefused},
        {"a used category given another type", "TBLCATEGORY", "", "F_CATTYPEIDX=3", "F_CATID='PA'", kTypeMismatch},
        {"a used value moved to another category", "TBLCATVALUE", "", "F_CATID='PB'", "F_CVID='LARGE'", kValueMismatch},
    };
    const auto call = [](DataCenter& s, const AssignmentCase& c) {
        const QString table = QString::fromLatin1(c.table);
        if (*c.fields)
            return s.Insert(table, QString::fromLatin1(c.fields), QString::fromLatin1(c.values), QString());
        return s.Update(table, QString::fromLatin1(c.values), QString(), QString::fromLatin1(c.condition));
    };
    for (DataCenter* s : {m_a.get(), zoe.get()}) {
        const char* who = s == zoe.get() ? "administrator: " : "user: ";
        for (const AssignmentCase& c : refused) {
            const QString before = tables();
            EXPECT_EQ(outcome(*s, call(*s, c)), c.refusal)
                << who << c.name << ": " << s->ErrInfo()->Description().toStdString();
            EXPECT_EQ(tables(), before) << who << c.name;
        }
    }

    // The whole ones are taken: a public category of the record's kind with a value of its own, no
    // value, the user's own personal category; the comments alone; a used value renamed and a used
    // category's type written as it is (a number, as the type is stored).
    for (const auto& [s, own] : {std::pair{m_a.get(), "MA"}, std::pair{zoe.get(), "MZ"}}) {
        const char* who = s == zoe.get() ? "administrator: " : "user: ";
        const AssignmentCase taken[] = {
            {"a public category with its own value", "TBLRECCAT", "F_HOSTRECID,F_CATID,F_CVID", "'X1','PR','HIGH'", "",
             0},
            {"no value", "TBLRECCAT", "", "F_CVID=NULL", "F_HOSTRECID='X1' AND F_CATID='PR'", 0},
            {"the user's own personal category", "TBLRECCAT", "",
             own[1] == 'A' ? "F_CATID='MA', F_CVID=NULL" : "F_CATID='MZ', F_CVID=NULL",
             "F_HOSTRECID='X1' AND F_CATID='PR'", 0},
            {"a value of the category", "TBLRECCAT", "", "F_CVID='SMALL'", "F_HOSTRECID='X1' AND F_CATID='PA'", 0},
            {"the comments alone", "TBLRECCAT", "", "F_COMMENTS='seen'", "F_HOSTRECID='K1'", 0},
            {"a used value renamed", "TBLCATVALUE", "", "F_CATVALUE='Medium'", "F_CVID='SMALL'", 0},
            {"a used category's type as it is", "TBLCATEGORY", "", "F_CATTYPEIDX=2", "F_CATID='PA'", 0},
        };
        for (const AssignmentCase& c : taken)
            EXPECT_EQ(call(*s, c), 0) << who << c.name << ": " << s->ErrInfo()->Description().toStdString();
        EXPECT_EQ(m_fixture.rows(QStringLiteral("SELECT F_HOSTRECID, F_CATID, COALESCE(F_CVID, '-'), "
                                                "COALESCE(F_COMMENTS, '-') FROM TBLRECCAT WHERE F_HOSTRECID IN "
                                                "('X1', 'K1') ORDER BY F_HOSTRECID, F_CATID")),
                  QStringLiteral("K1/PK/-/seen,X1/%1/-/-,X1/PA/SMALL/big,X1/PB/NORTH/-").arg(QLatin1String(own)))
            << who;
        exec(QStringLiteral("DELETE FROM TBLRECCAT WHERE F_CATID = '%1'").arg(QLatin1String(own)));
        exec(QStringLiteral("UPDATE TBLRECCAT SET F_CVID = 'LARGE', F_COMMENTS = 'big' WHERE F_HOSTRECID = 'X1' AND "
                            "F_CATID = 'PA'"));
        exec(QStringLiteral("UPDATE TBLRECCAT SET F_COMMENTS = NULL WHERE F_HOSTRECID = 'K1'"));
    }
}

// Products carry categories of the product type: Z gives one a product category and no other kind;
// the product's frame lists it for whoever reads the catalogue; a deleted product's assignments go
// with it.
TEST_F(CategoriesDataTest, AProductCarriesProductCategoriesOnlyAndTheyGoWithIt)
{
    constexpr qint32 kZoe = 7;
    exec(QStringLiteral("INSERT INTO TBLUSER (F_UID, F_NTDOMAIN, F_ULOGINNAME, F_UNAME, F_TEAMID) "
                        "VALUES (%1, 'TESTHOST', 'zoe', 'Zoe', 1)")
             .arg(kZoe));
    ASSERT_TRUE(m_fixture.execute(DataHostFixture::everyRight(QString::number(kZoe))))
        << m_fixture.error().description.toStdString();
    exec(QStringLiteral("INSERT INTO TBLPRODUCT (F_PRDID, F_PRDNAME) VALUES ('PR1', 'Pump'), ('PR2', 'Valve')"));
    exec(QStringLiteral("INSERT INTO TBLCATEGORY (F_CATID, F_UID, F_ISPUBLIC, F_CATNAME, F_CATTYPEIDX) VALUES "
                        "('PP', 1, 1, 'Grade', 8)"));
    exec(QStringLiteral("INSERT INTO TBLCATVALUE (F_CVID, F_CATID, F_CATVALUE) VALUES ('GA', 'PP', 'A')"));
    // C browses the catalogue and may change no product.
    exec(QStringLiteral("UPDATE TBLRECAUTH_U SET F_ARECAUTH = 14 WHERE F_RECTYPEIDX = 7 AND F_UID = 2"));
    m_observator = m_fixture.makeObservator();
    m_c = loggedInSession(m_observator, QStringLiteral("bob"));
    auto zoe = loggedInSession(m_observator, QStringLiteral("zoe"));
    const QString fields = QStringLiteral("F_HOSTRECID,F_CATID,F_CVID");

    for (const auto& [name, values] : {std::pair{"a product category on an account", "'X1','PP',NULL"},
                                       std::pair{"an account category on a product", "'PR1','PA',NULL"}}) {
        const QString before = tables();
        EXPECT_EQ(outcome(*zoe, zoe->Insert(QStringLiteral("TBLRECCAT"), fields, QLatin1String(values), QString())),
                  kTypeMismatch)
            << name << ": " << zoe->ErrInfo()->Description().toStdString();
        EXPECT_EQ(tables(), before) << name;
    }
    ASSERT_EQ(zoe->Insert(QStringLiteral("TBLRECCAT"), fields, QStringLiteral("'PR1','PP','GA'"), QString()), 0)
        << zoe->ErrInfo()->Description().toStdString();
    EXPECT_EQ(frame(*zoe, QStringLiteral("ProductCategory"), {QStringLiteral("CAT_NAME"), QStringLiteral("F_CATVALUE")},
                    QStringLiteral("PR1")),
              QStringList{QStringLiteral("Grade/A")});
    EXPECT_EQ(frame(*zoe, QStringLiteral("ProductCategory"), {QStringLiteral("CAT_NAME")}, QStringLiteral("PR2")),
              QStringList{});

    // C, who browses the catalogue, reads the product's categories.
    EXPECT_EQ(frame(*m_c, QStringLiteral("ProductCategory"), {QStringLiteral("CAT_NAME")}, QStringLiteral("PR1")),
              QStringList{QStringLiteral("Grade")});

    ASSERT_EQ(zoe->DeleteEx(QStringLiteral("TBLPRODUCT"), QStringLiteral("F_PRDID='PR1'")), 0)
        << zoe->ErrInfo()->Description().toStdString();
    EXPECT_EQ(m_fixture.rows(QStringLiteral("SELECT COUNT(*) FROM TBLRECCAT WHERE F_HOSTRECID = 'PR1'")), QStringLiteral("0"));
}

TEST_F(CategoriesDataTest, APersonalCategoryIsMadePublicOnlyWithThePublicCells)
{
    // C holds no category cell: his personal category stays his; A, with the cells, makes his public.
    const QString before = tables();
    EXPECT_EQ(outcome(*m_c,
                      m_c->Update(QStringLiteral("TBLCATEGORY"), QStringLiteral("F_ISPUBLIC=1"), QString(),
                                  QStringLiteral("F_CATID='MC'"))),
              kUpdateRefused)
        << m_c->ErrInfo()->Description().toStdString();
    EXPECT_EQ(tables(), before);
    EXPECT_EQ(m_a->Update(QStringLiteral("TBLCATEGORY"), QStringLiteral("F_ISPUBLIC=1"), QString(),
                          QStringLiteral("F_CATID='MA'")),
              0)
        << m_a->ErrInfo()->Description().toStdString();
    EXPECT_EQ(m_fixture.rows(QStringLiteral("SELECT F_CATID FROM TBLCATEGORY WHERE F_ISPUBLIC = 1 AND F_CATID IN "
                                            "('MA', 'MC')")),
              QStringLiteral("MA"));
}

} // namespace
