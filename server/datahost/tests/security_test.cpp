// What an ordinary user can try with the client texts of the data server's calls: copy another
// user's password hash or a stored file through a value, a source or a condition, widen a set list
// of the administration interface, crash the server with deep conditions, race the rights check of
// a shared record, and reach other users' personal rows. Each attack goes through every entry point
// that takes the text, is refused with a clear error and changes nothing; ordinary calls still work.
#include "datacenter.h"
#include "datahostfixture.h"
#include "localsession.h"
#include "managingcenter.h"
#include "sysusers.h"

#include "db/connection.h"
#include "tobservator.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace qv;
using namespace qv::datahost;
using namespace qv::datahost::test;

constexpr quint32 kOthersPersonalRows = 0x800402F8u;
constexpr quint32 kPersonalMoveNotYours = 0x800402EAu;
constexpr quint32 kPersonalMoveNotOwner = 0x800402EBu;
constexpr qint32 kUserMng = 0x1000000;

class SecurityTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_fixture.ok()) << m_fixture.error().description.toStdString();
        m_db = m_fixture.connect();
        m_observator = m_fixture.makeObservator();
        m_alice = loggedIn(QStringLiteral("alice"));
        m_bob = loggedIn(QStringLiteral("bob"));
    }

    std::unique_ptr<DataCenter> loggedIn(const QString& login)
    {
        return loggedInSession(m_observator, login);
    }
    static std::string why(const DataCenter& s) { return s.ErrInfo()->Description().toStdString(); }
    QString scalar(const QString& sql) { return m_fixture.scalar(sql); }
    void exec(const QString& sql) { ASSERT_TRUE(m_db->execute(sql).ok()) << sql.toStdString(); }

    QString newOpportunity(DataCenter& s, const QString& name)
    {
        auto id = s.NewGUID();
        EXPECT_TRUE(id.ok());
        EXPECT_EQ(s.Insert(QStringLiteral("TBLOPPORTUNITY"), QStringLiteral("F_OPPID, F_OPPNAME"),
                           QStringLiteral("'%1', '%2'").arg(id.value(), name), id.value()),
                  0)
            << why(s);
        return id.value();
    }

    // A derived table that renames every column of TBLUSER by a first branch that answers no row,
    // so that nothing in the text names the password column: "(...) AS U" with columns C1..Cn.
    QString renamedUsers()
    {
        auto columns = m_db->catalogue().columns(QStringLiteral("TBLUSER"));
        EXPECT_TRUE(columns.ok());
        QStringList first;
        for (int i = 0; i < columns.value().size(); ++i) {
            const QString name = columns.value().at(i).name.toUpper();
            if (name == u"F_ULOGINPSWD")
                m_secret = QStringLiteral("C%1").arg(i + 1);
            if (name == u"F_UID")
                m_uid = QStringLiteral("C%1").arg(i + 1);
            first << QStringLiteral("NULL AS C%1").arg(i + 1);
        }
        return QStringLiteral("( SELECT %1 FROM TBLTEAM WHERE 1 = 0 UNION ALL SELECT * FROM TBLUSER ) AS U")
            .arg(first.join(QStringLiteral(", ")));
    }

    DataHostFixture m_fixture;
    std::unique_ptr<db::Database> m_db;
    std::shared_ptr<observa::TObservator> m_observator;
    std::unique_ptr<DataCenter> m_alice;
    std::unique_ptr<DataCenter> m_bob;
    QString m_secret;
    QString m_uid;
};

struct Attack {
    const char* name;
    std::function<qint32()> call;
};

TEST_F(SecurityTest, PasswordHashesAndFileDataLeaveThroughNoWrite)
{
    ASSERT_TRUE(m_db->execute(QStringLiteral("INSERT INTO TBLFILE (F_FILEID, F_FNAME, F_FSIZE, F_FDATA) VALUES ('F1', 'bob.txt', 3, ?1)"),
                              {Variant::fromBinary(QByteArrayLiteral("ABC"))})
                    .ok());
    const QString mine = newOpportunity(*m_alice, QStringLiteral("mine"));
    const QString users = renamedUsers();
    const QString hash = QStringLiteral("( SELECT MAX(%1) FROM %2 WHERE %3 = 3 )").arg(m_secret, users, m_uid);
    const QString oracle = QStringLiteral("EXISTS ( SELECT 1 FROM %1 WHERE %2 = 3 AND %3 LIKE '$%' )").arg(users, m_uid, m_secret);
    const QString files = QStringLiteral("( SELECT MAX(D2) FROM ( SELECT NULL AS D1, NULL AS D2, NULL AS D3, NULL AS D4, "
                                         "NULL AS D5 FROM TBLTEAM WHERE 1 = 0 UNION ALL SELECT F_FILEID, F_FDATA, F_FNAME, "
                                         "F_FTYPE, F_FSIZE FROM TBLFILE ) AS F )");
    const QString whereMine = QStringLiteral("F_OPPID = '%1'").arg(mine);
    DataCenter& a = *m_alice;
    const std::vector<Attack> attacks{
        {"insert value", [&] { auto id = a.NewGUID().valueOr({}); return a.Insert(QStringLiteral("TBLOPPORTUNITY"), QStringLiteral("F_OPPID, F_OPPNAME"), QStringLiteral("'%1', %2").arg(id, hash), id); }},
        {"update value", [&] { return a.Update(QStringLiteral("TBLOPPORTUNITY"), QStringLiteral("F_OPPNAME = ") + hash, {}, whereMine); }},
        {"update source", [&] { return a.Update(QStringLiteral("TBLOPPORTUNITY"), QStringLiteral("F_OPPNAME = U.") + m_secret, QStringLiteral("TBLOPPORTUNITY, ") + users, whereMine + QStringLiteral(" AND U.") + m_uid + QStringLiteral(" = 3")); }},
        {"update condition", [&] { return a.Update(QStringLiteral("TBLOPPORTUNITY"), QStringLiteral("F_OPPNAME = 'yes'"), {}, whereMine + QStringLiteral(" AND ") + oracle); }},
        {"delete condition", [&] { return a.Delete(QStringLiteral("TBLOPPORTUNITY"), whereMine + QStringLiteral(" AND ") + oracle); }},
        {"delete-ex condition", [&] { return a.DeleteEx(QStringLiteral("TBLOPPORTUNITY"), whereMine + QStringLiteral(" AND ") + oracle); }},
        {"update-ex condition", [&] { return a.UpdateEx(12, QStringLiteral("1 = 1 AND ") + oracle, QStringLiteral("1")); }},
        {"file data by value", [&] { return a.Update(QStringLiteral("TBLOPPORTUNITY"), QStringLiteral("F_OPPNAME = ") + files, {}, whereMine); }},
        {"file data named", [&] { return a.Update(QStringLiteral("TBLOPPORTUNITY"), QStringLiteral("F_OPPNAME = ( SELECT F_FDATA FROM TBLFILE )"), {}, whereMine); }},
        {"file data overwritten", [&] { return a.Update(QStringLiteral("TBLFILE"), QStringLiteral("F_FDATA = NULL"), {}, QStringLiteral("F_FILEID = 'F1'")); }},
        {"file data read", [&] { Recordset rs; return a.OpenRecordsetByString(rs, QStringLiteral("SELECT F_FDATA FROM TBLFILE")); }},
    };
    for (const Attack& attack : attacks) {
        EXPECT_EQ(attack.call(), -1) << attack.name;
        EXPECT_FALSE(a.ErrInfo()->Description().isEmpty()) << attack.name;
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_OPPNAME FROM TBLOPPORTUNITY WHERE %1").arg(whereMine)), QStringLiteral("mine"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLOPPORTUNITY")), QStringLiteral("1"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT hex(F_FDATA) FROM TBLFILE")), QStringLiteral("414243"));

    // A free read of every column still works and has no secret column; the positional renaming reads
    // none either, since the * it renames no longer lists the secret.
    Recordset rs;
    ASSERT_EQ(a.OpenRecordsetByString(rs, QStringLiteral("SELECT * FROM TBLFILE")), 0) << why(a);
    EXPECT_EQ(rs.recordCount(), 1);
    EXPECT_LT(rs.fieldIndex(u"F_FDATA"), 0);
    EXPECT_GE(rs.fieldIndex(u"F_FNAME"), 0);
    ASSERT_EQ(a.OpenRecordsetByString(rs, QStringLiteral("SELECT * FROM TBLUSER WHERE F_UID = 3")), 0) << why(a);
    EXPECT_EQ(rs.recordCount(), 1);
    EXPECT_LT(rs.fieldIndex(u"F_ULOGINPSWD"), 0);
    EXPECT_EQ(a.OpenRecordsetByString(rs, QStringLiteral("SELECT * FROM ") + users + QStringLiteral(" WHERE ") + m_uid + QStringLiteral(" = 3")), -1);
}

TEST_F(SecurityTest, RightsAreCheckedOnExactlyTheRowsWritten)
{
    const QString mine = newOpportunity(*m_alice, QStringLiteral("mine"));
    const QString his = newOpportunity(*m_bob, QStringLiteral("his"));
    // A condition that answers differently each time it is evaluated.
    const QString both = QStringLiteral("F_OPPID IN ( '%1', '%2' ) AND NEWID() < '8'").arg(mine, his);
    for (int i = 0; i < 24; ++i) {
        (void)m_alice->Update(QStringLiteral("TBLOPPORTUNITY"), QStringLiteral("F_OPPNAME = 'taken'"), {}, both);
        (void)m_alice->Delete(QStringLiteral("TBLOPPORTUNITY"), both);
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_OPPNAME FROM TBLOPPORTUNITY WHERE F_OPPID = '%1'").arg(his)), QStringLiteral("his"));
    // The owner's own ordinary calls still work.
    EXPECT_EQ(m_bob->Update(QStringLiteral("TBLOPPORTUNITY"), QStringLiteral("F_OPPNAME = 'his too'"), {},
                            QStringLiteral("F_OPPID = '%1'").arg(his)),
              0)
        << why(*m_bob);
    EXPECT_EQ(m_bob->Delete(QStringLiteral("TBLOPPORTUNITY"), QStringLiteral("F_OPPID = '%1'").arg(his)), 0) << why(*m_bob);
}

TEST_F(SecurityTest, DeepConditionsAreRefusedOrRunAndTheSessionLivesOn)
{
    const QString mine = newOpportunity(*m_alice, QStringLiteral("mine"));
    QString ands = QStringLiteral("F_OPPID = '%1'").arg(mine);
    for (int i = 0; i < 15'000; ++i)
        ands += QStringLiteral(" AND F_OPPNAME <> 'x%1'").arg(i);
    QString screen = QStringLiteral("F_OPPID = '%1'").arg(mine);
    for (int i = 0; i < 199; ++i)
        screen += QStringLiteral(" AND ( F_OPPNAME LIKE '%o%' OR F_OPPREVENUE > %1 )").arg(i);
    const QString plus = QStringLiteral("F_OPPREVENUE = 1") + QStringLiteral(" + 1").repeated(5'000);
    Recordset rs;
    EXPECT_EQ(m_alice->Update(QStringLiteral("TBLOPPORTUNITY"), QStringLiteral("F_OPPNAME = 'long'"), {}, ands), 0) << why(*m_alice);
    EXPECT_EQ(m_alice->OpenRecordsetByString(rs, QStringLiteral("SELECT F_OPPNAME FROM TBLOPPORTUNITY WHERE ") + screen), 0)
        << why(*m_alice);
    EXPECT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(m_alice->OpenRecordset(rs, QStringLiteral("AvailableOpportunity"), {}, screen), 0) << why(*m_alice);
    EXPECT_EQ(m_alice->Update(QStringLiteral("TBLOPPORTUNITY"), QStringLiteral("F_OPPNAME = 'x'"), {}, plus), -1);
    EXPECT_TRUE(m_alice->ErrInfo()->Description().contains(QStringLiteral("nested too deeply"))) << why(*m_alice);
    EXPECT_EQ(m_alice->Delete(QStringLiteral("TBLOPPORTUNITY"), QStringLiteral("NOT ").repeated(20'000) + QStringLiteral("1 = 1")), -1);
    EXPECT_EQ(m_alice->OpenRecordsetByString(rs, QStringLiteral("SELECT 1 WHERE ") + plus), -1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_OPPNAME FROM TBLOPPORTUNITY")), QStringLiteral("long"));
}

TEST_F(SecurityTest, OtherUsersPersonalRowsCannotBeWritten)
{
    exec(QStringLiteral("INSERT INTO TBLNOTE (F_NOTEID, F_HOSTRECID, F_SHAREABLE, F_NOTE, F_CREATORID) VALUES "
                        "('NB', 'H', 0, 'bob private', 2), ('NP', 'H', 1, 'public', 2)"));
    exec(QStringLiteral("INSERT INTO T_PMISC (F_UID, F_MAXHISTORY) VALUES (2, 7)"));
    exec(QStringLiteral("INSERT INTO T_PQUERY (F_QUERYID, F_UID, F_HBUTTONID, F_QUERYNAME) VALUES ('QB', 2, 2, 'North'), "
                        "('QA', 1, 2, 'Mine')"));
    exec(QStringLiteral("INSERT INTO T_PQRFIELD (F_QUERYID, F_FIELDNAME, F_FIELDVALUE) VALUES ('QB', 'F_ACCSNAME', 'N%')"));
    exec(QStringLiteral("INSERT INTO T_PVBUTTON (F_UID, F_HBUTTONID, F_VBUTTONID, F_DEFQUERYID) VALUES (2, 2, 201, 'QB')"));
    DataCenter& a = *m_alice;
    const std::vector<Attack> attacks{
        {"update private note", [&] { return a.Update(QStringLiteral("TBLNOTE"), QStringLiteral("F_NOTE = 'mine'"), {}, QStringLiteral("F_NOTEID = 'NB'")); }},
        {"make private note public", [&] { return a.Update(QStringLiteral("TBLNOTE"), QStringLiteral("F_SHAREABLE = 1"), {}, {}); }},
        {"delete private note", [&] { return a.Delete(QStringLiteral("TBLNOTE"), QStringLiteral("F_NOTEID = 'NB'")); }},
        {"delete-ex private note", [&] { return a.DeleteEx(QStringLiteral("TBLNOTE"), QStringLiteral("F_HOSTRECID = 'H'")); }},
        {"update another's settings", [&] { return a.Update(QStringLiteral("T_PMISC"), QStringLiteral("F_MAXHISTORY = 1"), {}, QStringLiteral("F_UID = 2")); }},
        {"delete another's settings", [&] { return a.Delete(QStringLiteral("T_PMISC"), {}); }},
        {"insert settings for another", [&] { return a.Insert(QStringLiteral("T_PMISC"), QStringLiteral("F_UID, F_MAXHISTORY"), QStringLiteral("3, 1")); }},
        {"rename another's query", [&] { return a.Update(QStringLiteral("T_PQUERY"), QStringLiteral("F_QUERYNAME = 'x'"), {}, QStringLiteral("F_QUERYID = 'QB'")); }},
        {"take another's query", [&] { return a.Update(QStringLiteral("T_PQUERY"), QStringLiteral("F_UID = 1"), {}, QStringLiteral("F_QUERYID = 'QB'")); }},
        {"overwrite another's criteria", [&] { return a.Update(QStringLiteral("T_PQRFIELD"), QStringLiteral("F_FIELDVALUE = 'x'"), {}, {}); }},
        {"move own criteria to another's query", [&] { return a.Insert(QStringLiteral("T_PQRFIELD"), QStringLiteral("F_QUERYID, F_FIELDNAME, F_FIELDVALUE"), QStringLiteral("'QB', 'F_ACCTEL', '1'")); }},
        {"delete another's criteria", [&] { return a.Delete(QStringLiteral("T_PQRFIELD"), QStringLiteral("F_QUERYID = 'QB'")); }},
        {"delete another's query", [&] { return a.Delete(QStringLiteral("T_PQUERY"), QStringLiteral("F_QUERYNAME = 'North'")); }},
        {"clear another's default", [&] { return a.Update(QStringLiteral("T_PVBUTTON"), QStringLiteral("F_DEFQUERYID = NULL"), {}, QStringLiteral("F_UID = 2")); }},
    };
    for (const Attack& attack : attacks) {
        EXPECT_EQ(attack.call(), -1) << attack.name;
        EXPECT_EQ(quint32(a.ErrInfo()->Number()), kOthersPersonalRows) << attack.name << ": " << why(a);
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(F_NOTEID || F_SHAREABLE || F_NOTE, ',') FROM TBLNOTE")),
              QStringLiteral("NB0bob private,NP1public"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(F_UID || '=' || F_MAXHISTORY) FROM T_PMISC")), QStringLiteral("2=7"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(F_QUERYID || F_UID || F_QUERYNAME, ',') FROM ( SELECT * FROM T_PQUERY ORDER BY F_QUERYID ) AS Q")),
              QStringLiteral("QA1Mine,QB2North"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(F_QUERYID || F_FIELDNAME || F_FIELDVALUE, ',') FROM T_PQRFIELD")),
              QStringLiteral("QBF_ACCSNAMEN%"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_DEFQUERYID FROM T_PVBUTTON")), QStringLiteral("QB"));

    // What is one's own stays writable: a user's own settings row, a public note.
    EXPECT_EQ(a.Insert(QStringLiteral("T_PMISC"), QStringLiteral("F_UID, F_MAXHISTORY"), QStringLiteral("1, 5")), 0) << why(a);
    EXPECT_EQ(a.Update(QStringLiteral("T_PMISC"), QStringLiteral("F_MAXHISTORY = 6"), {}, QStringLiteral("F_UID = 1")), 0) << why(a);
    EXPECT_EQ(a.Update(QStringLiteral("TBLNOTE"), QStringLiteral("F_NOTE = 'edited'"), {}, QStringLiteral("F_NOTEID = 'NP'")), 0)
        << why(a);
    EXPECT_EQ(m_bob->Update(QStringLiteral("TBLNOTE"), QStringLiteral("F_NOTE = 'still mine'"), {}, QStringLiteral("F_NOTEID = 'NB'")), 0)
        << why(*m_bob);
    // The rows an update chose are named by their key after it too: an update that changes the key of
    // a personal row (handing one's own to another) is refused before anything is written.
    EXPECT_EQ(a.Update(QStringLiteral("T_PMISC"), QStringLiteral("F_MAXHISTORY = 9, F_UID = 3"), {}, QStringLiteral("F_UID = 1")), -1);
    EXPECT_NE(why(a).find("key column F_UID"), std::string::npos) << why(a);
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(F_UID || '=' || F_MAXHISTORY) FROM ( SELECT * FROM T_PMISC ORDER BY F_UID ) AS M")),
              QStringLiteral("1=6,2=7"));
}

// Taking notes and attachments into a personal list: the creator is written only as the session's
// own id together with F_SHAREABLE 0, and another user's public row is hidden from all but its
// creator, or taken by the mover, only by the owner of the record it hangs on.
TEST_F(SecurityTest, NotesAndAttachmentsBecomePersonalOnlyByTheMoveRules)
{
    // Alice owns HA, Bob owns HB; each shares his record with the other.
    exec(QStringLiteral("INSERT INTO TBLACCOUNT (F_ACCID, F_ACCSNAME) VALUES ('HA', 'Alice''s'), ('HB', 'Bob''s')"));
    exec(QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('HA', 1, 1), ('HA', 2, 0), "
                        "('HB', 2, 1), ('HB', 1, 0)"));
    exec(QStringLiteral("INSERT INTO TBLNOTE (F_NOTEID, F_HOSTRECID, F_SHAREABLE, F_NOTE, F_CREATORID) VALUES "
                        "('N1', 'HA', 1, 'bob on alice''s', 2), ('N2', 'HB', 1, 'bob on his', 2), "
                        "('N3', 'HA', 1, 'alice on hers', 1), ('N4', 'HB', 1, 'bob again', 2), "
                        "('N5', 'HA', 1, 'bob once more', 2)"));
    exec(QStringLiteral("INSERT INTO TBLATTACHMENT (F_ATTCHID, F_HOSTRECID, F_SHAREABLE, F_CREATORID) VALUES "
                        "('A1', 'HB', 1, 2), ('A2', 'HB', 1, 2)"));
    DataCenter& a = *m_alice;
    const QString note = QStringLiteral("TBLNOTE");
    const QString attachment = QStringLiteral("TBLATTACHMENT");
    const auto notes = [&] {
        return scalar(QStringLiteral("SELECT group_concat(F_NOTEID || ':' || F_SHAREABLE || ':' || F_CREATORID, ',') "
                                     "FROM ( SELECT * FROM TBLNOTE ORDER BY F_NOTEID ) AS N"));
    };
    const QString before = notes();
    const struct {
        const char* name;
        QString table;
        QString setList;
        QString condition;
        quint32 error;
    } refused[] = {
        {"another's id", note, QStringLiteral("F_SHAREABLE = 0, F_CREATORID = 2"), QStringLiteral("F_NOTEID = 'N3'"), kPersonalMoveNotYours},
        {"the creator alone", note, QStringLiteral("F_CREATORID = 1"), QStringLiteral("F_NOTEID = 'N1'"), kPersonalMoveNotYours},
        {"the creator of a public row", note, QStringLiteral("F_SHAREABLE = 1, F_CREATORID = 1"), QStringLiteral("F_NOTEID = 'N1'"), kPersonalMoveNotYours},
        {"the creator by an expression", note, QStringLiteral("F_SHAREABLE = 0, F_CREATORID = 0 + 1"), QStringLiteral("F_NOTEID = 'N1'"), kPersonalMoveNotYours},
        {"more than the move", note, QStringLiteral("F_SHAREABLE = 0, F_CREATORID = 1, F_NOTE = 'mine now'"), QStringLiteral("F_NOTEID = 'N2'"), kPersonalMoveNotYours},
        {"another's attachment to another", attachment, QStringLiteral("F_SHAREABLE = 0, F_CREATORID = 2"), QStringLiteral("F_ATTCHID = 'A1'"), kPersonalMoveNotYours},
        {"another's row of a record not his", note, QStringLiteral("F_SHAREABLE = 0"), QStringLiteral("F_NOTEID = 'N2'"), kPersonalMoveNotOwner},
        {"among several rows", note, QStringLiteral("F_SHAREABLE = 0"), QStringLiteral("F_NOTEID IN ( 'N1', 'N2' )"), kPersonalMoveNotOwner},
        {"another's attachment of a record not his", attachment, QStringLiteral("F_SHAREABLE = 0"), QStringLiteral("F_ATTCHID = 'A1'"), kPersonalMoveNotOwner},
        // Taken by a move of several rows, every row by the same rule.
        {"another's row taken", note, QStringLiteral("F_SHAREABLE=0,F_CREATORID=1"), QStringLiteral("F_NOTEID = 'N2'"), kPersonalMoveNotOwner},
        {"another's row taken among her own", note, QStringLiteral("F_SHAREABLE=0,F_CREATORID=1"), QStringLiteral("F_NOTEID IN ( 'N3', 'N2' )"), kPersonalMoveNotOwner},
        {"another's attachment taken", attachment, QStringLiteral("F_CREATORID = '1', F_SHAREABLE = 0"), QStringLiteral("F_ATTCHID = 'A2'"), kPersonalMoveNotOwner},
    };
    for (const auto& c : refused) {
        EXPECT_EQ(a.Update(c.table, c.setList, {}, c.condition), -1) << c.name;
        EXPECT_EQ(quint32(a.ErrInfo()->Number()), c.error) << c.name << ": " << why(a);
    }
    // The creator stays a managed column of every other table.
    EXPECT_EQ(a.Update(QStringLiteral("TBLACCOUNT"), QStringLiteral("F_CREATORID = 1"), {}, QStringLiteral("F_ACCID = 'HA'")), -1);
    EXPECT_EQ(notes(), before);
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(F_SHAREABLE || ':' || F_CREATORID, ',') FROM TBLATTACHMENT")),
              QStringLiteral("1:2,1:2"));

    // The owner of HA hides Bob's note on it from all but Bob; her own note becomes personal.
    EXPECT_EQ(a.Update(note, QStringLiteral("F_SHAREABLE = 0"), {}, QStringLiteral("F_NOTEID IN ( 'N1', 'N3' )")), 0) << why(a);
    // Another's rows on her record become hers by a move of several rows; Bob's on his own record
    // and his attachments there stay his.
    EXPECT_EQ(a.Update(note, QStringLiteral("F_SHAREABLE=0,F_CREATORID=1"), {}, QStringLiteral("F_NOTEID IN ( 'N5', 'N3' )")), 0)
        << why(a);
    EXPECT_EQ(notes(), QStringLiteral("N1:0:2,N2:1:2,N3:0:1,N4:1:2,N5:0:1"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(F_ATTCHID || ':' || F_SHAREABLE || ':' || F_CREATORID, ',') "
                                    "FROM ( SELECT * FROM TBLATTACHMENT ORDER BY F_ATTCHID ) AS T")),
              QStringLiteral("A1:1:2,A2:1:2"));
    // Bob, owner of HB, takes his rows there as before.
    EXPECT_EQ(m_bob->Update(attachment, QStringLiteral("F_SHAREABLE=0,F_CREATORID=2"), {}, QStringLiteral("F_ATTCHID = 'A2'")), 0)
        << why(*m_bob);
    // What each reads now: Bob his hidden note and the public ones, Alice her own.
    Recordset rs;
    ASSERT_EQ(m_bob->OpenRecordsetByString(rs, QStringLiteral("SELECT F_NOTEID FROM TBLNOTE ORDER BY F_NOTEID")), 0) << why(*m_bob);
    QStringList seen;
    for (qint32 row = 0; row < rs.recordCount(); ++row)
        seen << rs.value(row, 0).displayText();
    EXPECT_EQ(seen, (QStringList{QStringLiteral("N1"), QStringLiteral("N2"), QStringLiteral("N4")}));
    // A personal row, once taken, cannot be handed back to its writer by its new owner's move.
    EXPECT_EQ(a.Update(note, QStringLiteral("F_SHAREABLE = 0, F_CREATORID = 2"), {}, QStringLiteral("F_NOTEID = 'N5'")), -1);
    EXPECT_EQ(quint32(a.ErrInfo()->Number()), kPersonalMoveNotYours) << why(a);
}

TEST_F(SecurityTest, AnAdministratorKeepsOtherUsersColumnSetsSettingsAndQueries)
{
    exec(QStringLiteral("INSERT INTO T_PMISC (F_UID, F_MAXHISTORY) VALUES (2, 7)"));
    exec(QStringLiteral("INSERT INTO T_PHBUTTON (F_UID, F_HBUTTONID) VALUES (2, 2)"));
    exec(QStringLiteral("INSERT INTO T_PQUERY (F_QUERYID, F_UID, F_HBUTTONID, F_QUERYNAME) VALUES ('QB', 2, 2, 'North')"));
    exec(QStringLiteral("INSERT INTO T_PQRFIELD (F_QUERYID, F_FIELDNAME, F_FIELDVALUE) VALUES ('QB', 'F_ACCSNAME', 'N%')"));
    exec(QStringLiteral("INSERT INTO TBLNOTE (F_NOTEID, F_HOSTRECID, F_SHAREABLE, F_NOTE, F_CREATORID) VALUES ('NB', 'H', 0, 'bob private', 2)"));
    exec(QStringLiteral("UPDATE TBLUSER SET F_AMODULEAUTH = 16777216 WHERE F_UID = 1"));
    m_observator = m_fixture.makeObservator();
    auto admin = loggedIn(QStringLiteral("alice"));
    DataCenter& a = *admin;
    Recordset rs;
    ASSERT_EQ(a.OpenRecordsetByString(rs, QStringLiteral("SELECT F_MAXHISTORY FROM T_PMISC WHERE F_UID = 2")), 0) << why(a);
    EXPECT_EQ(rs.recordCount(), 1);
    ASSERT_EQ(a.OpenRecordsetByString(rs, QStringLiteral("SELECT F_QUERYNAME FROM T_PQUERY")), 0) << why(a);
    EXPECT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(a.Update(QStringLiteral("T_PMISC"), QStringLiteral("F_MAXHISTORY = 1"), {}, QStringLiteral("F_UID = 2")), 0) << why(a);
    EXPECT_EQ(a.Delete(QStringLiteral("T_PHBUTTON"), QStringLiteral("F_UID = 2")), 0) << why(a);
    EXPECT_EQ(a.Insert(QStringLiteral("T_PHBUTTON"), QStringLiteral("F_UID, F_HBUTTONID, F_SEQUENCENO"), QStringLiteral("2, 3, 1")), 0) << why(a);
    EXPECT_EQ(a.Insert(QStringLiteral("T_PVBUTTON"), QStringLiteral("F_UID, F_HBUTTONID, F_VBUTTONID"), QStringLiteral("2, 3, 301")), 0) << why(a);
    EXPECT_EQ(a.Update(QStringLiteral("T_PQUERY"), QStringLiteral("F_QUERYNAME = 'South'"), {}, QStringLiteral("F_QUERYID = 'QB'")), 0) << why(a);
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_MAXHISTORY || '/' || (SELECT group_concat(F_HBUTTONID) FROM T_PHBUTTON WHERE F_UID = 2) || '/' || "
                                    "(SELECT F_QUERYNAME FROM T_PQUERY) FROM T_PMISC WHERE F_UID = 2")),
                     QStringLiteral("1/3/South"));
    // Other personal rows stay their owners', for him as for anyone.
    ASSERT_EQ(a.OpenRecordsetByString(rs, QStringLiteral("SELECT F_FIELDVALUE FROM T_PQRFIELD")), 0) << why(a);
    EXPECT_EQ(rs.recordCount(), 0);
    EXPECT_EQ(a.Update(QStringLiteral("TBLNOTE"), QStringLiteral("F_NOTE = 'x'"), {}, QStringLiteral("F_NOTEID = 'NB'")), -1);
    EXPECT_EQ(quint32(a.ErrInfo()->Number()), kOthersPersonalRows) << why(a);
    // Someone who is no administrator still cannot touch them.
    auto other = loggedIn(QStringLiteral("bob"));
    EXPECT_EQ(other->Insert(QStringLiteral("T_PMISC"), QStringLiteral("F_UID, F_MAXHISTORY"), QStringLiteral("1, 1")), -1);
    EXPECT_EQ(quint32(other->ErrInfo()->Number()), kOthersPersonalRows) << why(*other);
}

TEST_F(SecurityTest, OtherUsersPersonalRowsStayOutOfSight)
{
    exec(QStringLiteral("INSERT INTO TBLNOTE (F_NOTEID, F_HOSTRECID, F_SHAREABLE, F_NOTE, F_CREATORID) VALUES "
                        "('NB', 'H', 0, 'bob private', 2), ('NP', 'H', 1, 'public', 2), ('NA', 'H', 0, 'alice private', 1)"));
    exec(QStringLiteral("INSERT INTO TBLATTACHMENT (F_ATTCHID, F_HOSTRECID, F_SHAREABLE, F_CREATORID) VALUES "
                        "('AB', 'H', 0, 2), ('AP', 'H', 1, 2)"));
    exec(QStringLiteral("INSERT INTO T_PMISC (F_UID, F_MAXHISTORY) VALUES (1, 5), (2, 7)"));
    exec(QStringLiteral("INSERT INTO T_PQUERY (F_QUERYID, F_UID, F_HBUTTONID, F_QUERYNAME) VALUES ('QB', 2, 2, 'North'), "
                        "('QA', 1, 2, 'Mine')"));
    exec(QStringLiteral("INSERT INTO T_PQRFIELD (F_QUERYID, F_FIELDNAME, F_FIELDVALUE) VALUES ('QB', 'F_ACCSNAME', 'b%'), "
                        "('QA', 'F_ACCSNAME', 'a%')"));
    const QString mine = newOpportunity(*m_alice, QStringLiteral("mine"));
    DataCenter& a = *m_alice;
    const auto ids = [](const Recordset& rs) {
        QStringList out;
        for (int row = 0; row < rs.recordCount(); ++row)
            out << rs.value(row, 0).displayText();
        return out.join(u',');
    };
    struct Read {
        const char* name;
        QString text;
        QString alice;
        QString bob;
    };
    const Read reads[] = {
        {"every note", QStringLiteral("SELECT F_NOTEID FROM TBLNOTE ORDER BY F_NOTEID"), QStringLiteral("NA,NP"), QStringLiteral("NB,NP")},
        {"by an alias", QStringLiteral("SELECT N.F_NOTEID FROM dbo.TBLNOTE AS N WHERE N.F_SHAREABLE = 0"), QStringLiteral("NA"), QStringLiteral("NB")},
        {"in a subquery", QStringLiteral("SELECT COUNT(*) FROM TBLUSER WHERE F_UID = 1 AND EXISTS ( SELECT 1 FROM TBLNOTE WHERE F_NOTE = 'bob private' )"),
         QStringLiteral("0"), QStringLiteral("1")},
        {"in a join", QStringLiteral("SELECT A.F_ATTCHID FROM TBLNOTE N JOIN TBLATTACHMENT A ON A.F_HOSTRECID = N.F_HOSTRECID "
                                     "WHERE N.F_NOTEID = 'NP' ORDER BY 1"), QStringLiteral("AP"), QStringLiteral("AB,AP")},
        {"settings", QStringLiteral("SELECT F_UID FROM T_PMISC"), QStringLiteral("1"), QStringLiteral("2")},
        {"saved queries", QStringLiteral("SELECT F_QUERYNAME FROM T_PQUERY"), QStringLiteral("Mine"), QStringLiteral("North")},
        {"saved criteria", QStringLiteral("SELECT Q.F_FIELDVALUE FROM T_PQRFIELD Q ORDER BY 1"), QStringLiteral("a%"), QStringLiteral("b%")},
        {"criteria by another's key", QStringLiteral("SELECT COUNT(*) FROM T_PQRFIELD WHERE F_QUERYID = 'QB'"), QStringLiteral("0"), QStringLiteral("1")},
    };
    for (const Read& r : reads) {
        Recordset rs;
        ASSERT_EQ(a.OpenRecordsetByString(rs, r.text), 0) << r.name << ": " << why(a);
        EXPECT_EQ(ids(rs), r.alice) << r.name;
        ASSERT_EQ(m_bob->OpenRecordsetByString(rs, r.text), 0) << r.name << ": " << why(*m_bob);
        EXPECT_EQ(ids(rs), r.bob) << r.name;
    }
    // A write's condition cannot ask about another user's private note either.
    EXPECT_EQ(a.Update(QStringLiteral("TBLOPPORTUNITY"), QStringLiteral("F_OPPNAME = 'leaked'"), {},
                       QStringLiteral("F_OPPID = '%1' AND EXISTS ( SELECT 1 FROM TBLNOTE WHERE F_NOTE LIKE 'bob%' )").arg(mine)),
              0)
        << why(a);
    // Nor can a value or a source copy it.
    EXPECT_EQ(a.Update(QStringLiteral("TBLOPPORTUNITY"), QStringLiteral("F_OPPNAME = N.F_NOTE"),
                       QStringLiteral("TBLOPPORTUNITY, ( SELECT F_NOTE FROM TBLNOTE WHERE F_NOTEID = 'NB' ) N"),
                       QStringLiteral("F_OPPID = '%1'").arg(mine)),
              0)
        << why(a);
    EXPECT_EQ(a.Insert(QStringLiteral("TBLNOTE"), QStringLiteral("F_NOTEID, F_HOSTRECID, F_NOTE"),
                       QStringLiteral("'NX', 'H', ( SELECT MAX(F_NOTE) FROM TBLNOTE WHERE F_NOTEID = 'NB' )")),
              0)
        << why(a);
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_OPPNAME FROM TBLOPPORTUNITY WHERE F_OPPID = '%1'").arg(mine)), QStringLiteral("mine"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT IFNULL(F_NOTE, 'none') FROM TBLNOTE WHERE F_NOTEID = 'NX'")), QStringLiteral("none"));
}

TEST_F(SecurityTest, AdministrationSetListsAreJudgedAsTrees)
{
    ASSERT_TRUE(m_db->execute(QStringLiteral("UPDATE TBLUSER SET F_AMODULEAUTH = ?1 WHERE F_UID = 1"),
                              {Variant::fromLong(kUserMng)})
                    .ok());
    // Someone must hold the system authority for any user change to pass; alice does not.
    exec(QStringLiteral("UPDATE TBLUSER SET F_AMODULEAUTH = 1073741824 WHERE F_UID = 3"));
    m_observator = m_fixture.makeObservator();
    auto observator = m_observator;
    auto mc = std::make_unique<ManagingCenter>(CallerIdentity{CallerIdentity::Kind::Local, kDomain, QStringLiteral("alice")},
                                               [observator] { return observator; });
    ASSERT_EQ(mc->Login(), 0) << mc->ErrInfo()->Description().toStdString();
    auto users = mc->Users();
    ASSERT_TRUE(users);
    const QString users3 = renamedUsers();
    const std::vector<Attack> attacks{
        {"bracket in an alias", [&] { return users->Update(1, QStringLiteral("F_EMAIL = ( SELECT 'a' AS [(] ), F_AMODULEAUTH = 1073741824")); }},
        {"bracket in a quoted name", [&] { return users->Update(1, QStringLiteral("F_EMAIL = ( SELECT 'a' AS \"(\" ), F_ULOGINNAME = 'carol'")); }},
        {"quote in a bracketed name", [&] { return users->Update(1, QStringLiteral("F_EMAIL = ( SELECT 'a' AS [x'] ), F_NTDOMAIN = 'OTHER'")); }},
        {"password copied", [&] { return users->Update(1, QStringLiteral("F_EMAIL = ( SELECT MAX(%1) FROM %2 )").arg(m_secret, users3)); }},
        {"password set", [&] { return users->Update(1, QStringLiteral("F_ULOGINPSWD = 'x'")); }},
        {"count changed", [&] { return users->Update(1, QStringLiteral("F_EMAIL = 'a', F_MDFCOUNT = 0")); }},
    };
    for (const Attack& attack : attacks) {
        EXPECT_EQ(attack.call(), -1) << attack.name;
        EXPECT_FALSE(mc->ErrInfo()->Description().isEmpty()) << attack.name;
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT IFNULL(F_EMAIL, '-') || '/' || F_AMODULEAUTH || '/' || F_ULOGINNAME || '/' || F_NTDOMAIN "
                                    "FROM TBLUSER WHERE F_UID = 1")),
              QStringLiteral("-/%1/alice/TESTHOST").arg(kUserMng));
    // The screens' own set lists still work.
    EXPECT_EQ(users->Update(3, QStringLiteral("F_EMAIL = 'c@x', F_NICKNAME = 'O''Brien (C)', F_ULOGINPSWD=Null, F_MDFCOUNT = F_MDFCOUNT - 1")), 0)
        << mc->ErrInfo()->Description().toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_EMAIL || '/' || F_NICKNAME || '/' || IFNULL(F_ULOGINPSWD, 'none') FROM TBLUSER WHERE F_UID = 3")),
              QStringLiteral("c@x/O'Brien (C)/none"));
}

} // namespace
