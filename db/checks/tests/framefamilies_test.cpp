// The frames of the sales database against the client's list ids and the frame families: the built
// schema passes both checks and each check reports a broken row; and an old database (built without
// the step that writes the families) takes that step with every frame row unchanged byte for byte
// and every frame answering the same columns and rows for users of each scope.
#include "datachecks.h"

#include "datacenter.h"
#include "datahostfixture.h"
#include "listids.h"
#include "localsession.h"
#include "schematool.h"
#include "temporarydatabase.h"

#include "db/connection.h"
#include "tobservator.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QMap>

namespace qv::datachecks {
namespace {

const QString kFrames =
    QStringLiteral("SELECT F_QINAME, F_QI_Select_Source, F_QI_InnerCondition FROM SYSTBLQUERYINFO ORDER BY F_QINAME");
const QString kMembers =
    QStringLiteral("SELECT M.F_QINAME, M.F_QBNAME, B.F_QB_Select_Source, S.F_QS_Condition, M.F_QM_Filter "
                   "FROM SYSTBLQUERYMEMBER AS M INNER JOIN SYSTBLQUERYBODY AS B ON B.F_QBNAME = M.F_QBNAME "
                   "LEFT JOIN SYSTBLQUERYSCOPE AS S ON S.F_QSNAME = M.F_QSNAME ORDER BY M.F_QINAME");

Recordset read(db::Database& c, const QString& sql)
{
    auto rows = c.query(sql);
    EXPECT_TRUE(rows.ok()) << sql.toStdString() << ": " << rows.error().description.toStdString();
    return rows.ok() ? std::move(rows).value() : Recordset();
}

QSet<QString> names(const QList<FrameText>& frames)
{
    QSet<QString> set;
    for (const FrameText& f : frames)
        set.insert(f.name);
    return set;
}

// Every id of the list-id table that names a frame (608 names none on purpose).
QList<qint32> namedListIds()
{
    QList<qint32> ids;
    for (const client::ListIdEntry& entry : client::ListIds::table()) {
        if (*entry.frameName != '\0')
            ids << entry.id;
    }
    return ids;
}

std::optional<QString> frameOf(qint32 id)
{
    return client::ListIds::frameOf(id);
}

// Problems or names one a line, so a failure shows them readably.
std::string lines(const QStringList& items)
{
    return items.join(u'\n').toStdString();
}

class FrameFamiliesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_db.ok()) << m_db.error().description.toStdString();
        auto c = m_db.connect();
        ASSERT_TRUE(c);
        m_frames = frameTexts(read(*c, kFrames));
        m_members = familyMembers(read(*c, kMembers));
    }

    schema::testing::TemporaryDatabase m_db;
    QList<FrameText> m_frames;
    QList<FamilyMember> m_members;
};

TEST_F(FrameFamiliesTest, TheBuiltSchemaHasNoDriftAndEveryListIdResolves)
{
    ASSERT_GT(m_members.size(), 60);
    EXPECT_EQ(lines(familyDrift(m_frames, m_members)), "");
    EXPECT_EQ(lines(unresolvedListIds(namedListIds(), frameOf, names(m_frames), framesAwaitingTheirTables())), "");
}

TEST_F(FrameFamiliesTest, TheDriftCheckReportsACopyOrAnEditOutsideItsFamily)
{
    const auto at = [this](const char* name) {
        for (qsizetype i = 0; i < m_frames.size(); ++i) {
            if (m_frames[i].name == QLatin1String(name))
                return i;
        }
        ADD_FAILURE() << name;
        return qsizetype(0);
    };
    QList<FrameText> edited = m_frames;
    edited[at("QuoteMyTeamQuote")].selectSource += QStringLiteral(" WHERE 1 = 1");
    edited[at("ActivityMyActivity")].innerCondition = QStringLiteral("F_ACTORID = %SELF_UID% OR 1 = 1");
    edited.removeAt(at("AccountNote"));
    edited << FrameText{QStringLiteral("OpportunityCopy"), m_frames[at("OpportunityMyOpportunity")].selectSource,
                        QString()};
    const QStringList found = familyDrift(edited, m_members);
    const QStringList expected{
        QStringLiteral("QuoteMyTeamQuote: its select is not the one of Quote"),
        QStringLiteral("ActivityMyActivity: its filter is \"F_ACTORID = %SELF_UID% OR 1 = 1\", its scope and "
                       "addition make \"F_ACTORID = %SELF_UID%\""),
        QStringLiteral("AccountNote (Note): not in the dictionary"),
    };
    for (const QString& problem : expected)
        EXPECT_TRUE(found.contains(problem)) << problem.toStdString() << "\n" << found.join(u'\n').toStdString();
    ASSERT_EQ(found.size(), 4) << found.join(u'\n').toStdString();
    EXPECT_TRUE(found.last().endsWith(QLatin1String("OpportunityCopy share one select; not made from a family: "
                                                    "OpportunityCopy")))
        << found.last().toStdString();
}

// A later change of a family is one row: the step's closing UPDATEs write it into every member,
// additions kept, and leave every other frame as it was.
TEST_F(FrameFamiliesTest, TheStepsUpdatesCarryAChangedBodyAndScopeIntoEveryMember)
{
    auto tool = schema::SchemaTool::serverSchema();
    ASSERT_TRUE(tool.ok());
    QString regenerate;
    for (const schema::SchemaStep& step : tool.value().steps()) {
        if (step.name.endsWith(QLatin1String("_frame_families")))
            regenerate = step.sql.mid(step.sql.indexOf(QLatin1String("\nUPDATE SYSTBLQUERYINFO")));
    }
    ASSERT_EQ(regenerate.count(QLatin1String("UPDATE SYSTBLQUERYINFO")), 2);
    auto c = m_db.connect();
    ASSERT_TRUE(c);
    const QString body = QStringLiteral("SELECT * FROM TBLOPPORTUNITY");
    const QString team = QStringLiteral("PRIM_TEAMID = %SELF_TEAMID%");
    ASSERT_TRUE(c->execute(QStringLiteral("UPDATE SYSTBLQUERYBODY SET F_QB_Select_Source = ?1 WHERE F_QBNAME = "
                                          "'Opportunity'"),
                           {Variant::fromString(body)})
                    .ok());
    ASSERT_TRUE(c->execute(QStringLiteral("UPDATE SYSTBLQUERYSCOPE SET F_QS_Condition = ?1 WHERE F_QSNAME = "
                                          "'SharedMyTeam'"),
                           {Variant::fromString(team)})
                    .ok());
    const Status ran = c->executeScript(regenerate);
    ASSERT_TRUE(ran.ok()) << ran.error().description.toStdString();

    const QList<FrameText> after = frameTexts(read(*c, kFrames));
    EXPECT_EQ(lines(familyDrift(after, familyMembers(read(*c, kMembers)))), "");
    QStringList changed;
    for (qsizetype i = 0; i < after.size(); ++i) {
        ASSERT_EQ(after[i].name, m_frames[i].name);
        if (after[i].selectSource != m_frames[i].selectSource || after[i].innerCondition != m_frames[i].innerCondition)
            changed << after[i].name + u':' + (after[i].selectSource == body ? QStringLiteral("body ") : QString())
                    + after[i].innerCondition;
    }
    EXPECT_EQ(lines(changed),
              lines({QStringLiteral("AccountMyTeamAccount:PRIM_TEAMID = %SELF_TEAMID%"),
                     QStringLiteral("AccountOpportunity:body ACL_UID = %SELF_UID%"),
                     QStringLiteral("AvailableOpportunity:body ACL_UID = %SELF_UID%"),
                     QStringLiteral("ContactMyTeamContact:PRIM_TEAMID = %SELF_TEAMID%"),
                     QStringLiteral("ContractMyTeamContract:PRIM_TEAMID = %SELF_TEAMID% AND F_ABANDONED = 0"),
                     QStringLiteral("MyTeamProductAnalize:PRIM_TEAMID = %SELF_TEAMID%"),
                     QStringLiteral("OpportunityAllOpportunity:body ACL_ISPRIMARY = 1"),
                     QStringLiteral("OpportunityMyOpportunity:body ACL_UID = %SELF_UID%"),
                     QStringLiteral("OpportunityMyTeamOpportunity:body PRIM_TEAMID = %SELF_TEAMID%"),
                     QStringLiteral("ProposalMyTeamProposal:PRIM_TEAMID = %SELF_TEAMID% AND F_ABANDONED = 0"),
                     QStringLiteral("QuoteMyTeamQuote:PRIM_TEAMID = %SELF_TEAMID% AND F_ABANDONED = 0")}));
}

TEST_F(FrameFamiliesTest, AMemberFilterIsItsScopeAndAdditionJoined)
{
    struct Case {
        const char* scope;
        const char* addition;
        const char* filter;
    };
    const Case cases[] = {
        {"ACL_UID = %SELF_UID%", "", "ACL_UID = %SELF_UID%"},
        {"", "F_ABANDONED = 1", "F_ABANDONED = 1"},
        {"ACL_ISPRIMARY = 1", "F_ABANDONED = 0", "ACL_ISPRIMARY = 1 AND F_ABANDONED = 0"},
        {"", "", ""},
    };
    for (const Case& k : cases) {
        FamilyMember m{QStringLiteral("F"), QStringLiteral("B"), QString(), QString::fromLatin1(k.scope),
                       QString::fromLatin1(k.addition)};
        EXPECT_EQ(memberCondition(m), QString::fromLatin1(k.filter)) << k.scope << " / " << k.addition;
    }
}

TEST_F(FrameFamiliesTest, TheListIdCheckNamesMissingFramesAndFramesBuiltMeanwhile)
{
    QSet<QString> known = names(m_frames);
    known.remove(QStringLiteral("ExpenseAudit"));
    known.insert(QStringLiteral("ProductPackage"));
    EXPECT_EQ(unresolvedListIds(namedListIds(), frameOf, known, framesAwaitingTheirTables()),
              (QStringList{QStringLiteral("list id 1504: the frame ExpenseAudit is not in the dictionary"),
                           QStringLiteral("the frame ProductPackage is built now: it no longer awaits its tables")}));
}

// Every column of every frame row, keyed by the frame's name.
QMap<QString, QString> frameRows(db::Database& c)
{
    const Recordset rows = read(c, QStringLiteral("SELECT * FROM SYSTBLQUERYINFO ORDER BY F_QINAME"));
    QMap<QString, QString> byName;
    for (int row = 0; row < rows.recordCount(); ++row) {
        QStringList cells;
        for (int col = 0; col < rows.fieldCount(); ++col)
            cells << rows.fields().at(col).name + u'=' + rows.value(row, col).displayText();
        byName.insert(rows.value(row, 0).displayText(), cells.join(u'\x1f'));
    }
    return byName;
}

// What a session answers for a frame: its columns with their types, then its rows.
QString answer(datahost::DataCenter& session, const QString& frame, const QString& master)
{
    Recordset rs;
    if (session.OpenRecordset(rs, frame, master) != 0)
        return QStringLiteral("failed: ") + session.ErrInfo()->Description();
    QStringList lines;
    QStringList columns;
    for (const FieldInfo& f : rs.fields())
        columns << f.name + u':' + QString::number(int(f.type));
    lines << columns.join(u',');
    for (int row = 0; row < rs.recordCount(); ++row) {
        QStringList cells;
        for (int col = 0; col < rs.fieldCount(); ++col)
            cells << rs.value(row, col).displayText();
        lines << cells.join(u'\x1f');
    }
    return lines.join(u'\n');
}

// Alice (1) and Erin (6) in team 1, Bob (2) in team 2: for each kind of record one of Alice's, one
// of Erin's shared with Alice (discarded where that applies) and one of Bob's awaiting Alice's
// opinion (with a file where the kind has one); activities and expense reports by executor and reporter; notes and attachments private
// and shared; products, price lists, items and category values to tie to masters.
const char* const kSeed[] = {
    "INSERT INTO TBLTEAM (F_TEAMID, F_TEAMNAME) VALUES (2, 'Sales')",
    "INSERT INTO TBLUSER (F_UID, F_NTDOMAIN, F_ULOGINNAME, F_UNAME, F_TEAMID) VALUES (1, 'TESTHOST', 'alice', "
    "'Alice', 1), (2, 'TESTHOST', 'bob', 'Bob', 2), (6, 'TESTHOST', 'erin', 'Erin', 1)",
    "INSERT INTO TBLACCOUNT (F_ACCID, F_ACCSNAME) VALUES ('X1', 'North'), ('X2', 'East'), ('X3', 'South')",
    "INSERT INTO TBLCONTACT (F_CNTCTID, F_ACCID, F_SURNAME) VALUES ('C1', 'X1', 'Ames'), ('C2', 'X2', 'Berg'), "
    "('C3', 'X3', 'Cole')",
    "INSERT INTO TBLOPPORTUNITY (F_OPPID, F_OPPNAME, F_ACCID) VALUES ('O1', 'One', 'X1'), ('O2', 'Two', 'X2'), "
    "('O3', 'Three', 'X3')",
    "INSERT INTO TBLQTLIST (F_QTLID, F_ACCID, F_OPPID, F_CNTCTID, F_ABANDONED, F_AUDITSTIDX) VALUES "
    "('Q1', 'X1', 'O1', 'C1', 0, 0), ('Q2', 'X2', 'O2', 'C2', 1, 0), ('Q3', 'X3', 'O3', 'C3', 0, 1)",
    "INSERT INTO TBLFILE (F_FILEID, F_FNAME) VALUES ('F1', 'terms.pdf')",
    "UPDATE TBLQTLIST SET F_FILEID = 'F1' WHERE F_QTLID = 'Q1'",
    "INSERT INTO TBLPROPOSAL (F_PPSID, F_ACCID, F_OPPID, F_CNTCTID, F_ABANDONED, F_AUDITSTIDX) VALUES "
    "('P1', 'X1', 'O1', 'C1', 0, 0), ('P2', 'X2', 'O2', 'C2', 1, 0), ('P3', 'X3', 'O3', 'C3', 0, 1)",
    "INSERT INTO TBLSLCNTRCT (F_SCID, F_ACCID, F_OPPID, F_CNTCTID, F_ABANDONED, F_AUDITSTIDX) VALUES "
    "('S1', 'X1', 'O1', 'C1', 0, 0), ('S2', 'X2', 'O2', 'C2', 1, 0), ('S3', 'X3', 'O3', 'C3', 0, 1)",
    "UPDATE TBLSLCNTRCT SET F_FILEID = 'F1' WHERE F_SCID = 'S1'",
    "INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES "
    "('X1', 1, 1), ('X2', 6, 1), ('X2', 1, 0), ('X3', 2, 1), ('C1', 1, 1), ('C2', 6, 1), ('C2', 1, 0), ('C3', 2, 1), "
    "('O1', 1, 1), ('O2', 6, 1), ('O2', 1, 0), ('O3', 2, 1), ('Q1', 1, 1), ('Q2', 6, 1), ('Q2', 1, 0), ('Q3', 2, 1), "
    "('P1', 1, 1), ('P2', 6, 1), ('P2', 1, 0), ('P3', 2, 1), ('S1', 1, 1), ('S2', 6, 1), ('S2', 1, 0), ('S3', 2, 1)",
    "INSERT INTO TBLACTIVITY (F_ACTID, F_ACTNAME, F_ACTORID, F_ACTASSTYPEIDX, F_ACTASSPSNID, F_OPPID) VALUES "
    "('A1', 'call', 1, 1, NULL, 'O1'), ('A2', 'visit', 6, 3, 1, 'O2'), ('A3', 'mail', 2, 1, NULL, 'O3')",
    "INSERT INTO TBLEXPNSRPT (F_EPID, F_EPTITLE, F_CREATORID, F_ABANDONED, F_AUDITSTIDX) VALUES "
    "('E1', 'trip', 1, 0, 1), ('E2', 'fair', 6, 1, 0), ('E3', 'visit', 2, 0, 1)",
    "INSERT INTO TBLAOPNODE (F_RECID, F_RECTYPEIDX, F_ARNODEID, F_PNODEID, F_NODETYPE, F_ADTPSNID, F_AUDITOPIDX) "
    "VALUES ('E3', 16, 'N-1', 'S-1', 131072, 1, 0), ('Q3', 4, 'N-2', 'S-2', 131072, 1, 0), "
    "('P3', 5, 'N-3', 'S-3', 131072, 1, 0), ('S3', 6, 'N-4', 'S-4', 131072, 1, 0), "
    "('PL3', 8, 'N-5', 'S-5', 131072, 1, 0)",
    "INSERT INTO TBLPRODUCT (F_PRDID, F_PRDNAME, F_ISEFFECTIVE) VALUES ('PR1', 'Pump', 1), ('PR2', 'Valve', 0)",
    "INSERT INTO TBLOPPVSPRD (F_RECID, F_OPPID, F_PRDID, F_ACCID, F_CNTCTID) VALUES ('V1', 'O1', 'PR1', 'X1', 'C1')",
    "INSERT INTO TBLQTITEM (F_HOSTRECID, F_PRDID) VALUES ('Q1', 'PR1'), ('S1', 'PR2')",
    "INSERT INTO TBLPRICELIST (F_PLID, F_ABANDONED, F_AUDITSTIDX) VALUES ('PL1', 0, 2), ('PL2', 1, 0), ('PL3', 0, 1)",
    "INSERT INTO TBLNOTE (F_NOTEID, F_HOSTRECID, F_SHAREABLE, F_CREATORID) VALUES ('N1', 'O1', 1, 2), "
    "('N2', 'O1', 0, 2), ('N3', 'X1', 0, 1)",
    "INSERT INTO TBLATTACHMENT (F_ATTCHID, F_HOSTRECID, F_SHAREABLE, F_CREATORID) VALUES ('T1', 'O1', 1, 2), "
    "('T2', 'O1', 0, 2), ('T3', 'Q1', 0, 1)",
    "INSERT INTO TBLRECCAT (F_HOSTRECID, F_CATID) VALUES ('O1', 1), ('X1', 2)",
    // Each browses every range, so that the frames' own filters are what the answers compare.
    "UPDATE TBLRECAUTH_U SET F_ARECAUTH = (SELECT R.F_RECBITSMASK & 16777215 FROM SYSTBLRECTYPE AS R "
    "WHERE R.F_RECTYPEIDX = TBLRECAUTH_U.F_RECTYPEIDX) WHERE F_UID IN (1, 2, 6)",
};

// Every frame for each user, and a frame tied to a master record for each kind of master.
QMap<QString, QString> answers(const std::shared_ptr<observa::TObservator>& observator, db::Database& c)
{
    const Recordset frames =
        read(c, QStringLiteral("SELECT F_QINAME, F_QI_MRIDCondition FROM SYSTBLQUERYINFO ORDER BY F_QINAME"));
    const QStringList masters{QStringLiteral("X1"), QStringLiteral("C1"),  QStringLiteral("O1"),
                              QStringLiteral("O2"), QStringLiteral("Q1"),  QStringLiteral("S1"),
                              QStringLiteral("E1"), QStringLiteral("PL1"), QStringLiteral("PR1")};
    QMap<QString, QString> byKey;
    for (const char* login : {"alice", "bob", "erin"}) {
        auto session = datahost::test::loggedInSession(observator, QString::fromLatin1(login));
        for (int row = 0; row < frames.recordCount(); ++row) {
            const QString frame = frames.value(row, 0).displayText();
            byKey.insert(QStringLiteral("%1 %2").arg(QLatin1String(login), frame), answer(*session, frame, {}));
            if (frames.value(row, 1).displayText().isEmpty())
                continue;
            for (const QString& master : masters)
                byKey.insert(QStringLiteral("%1 %2 %3").arg(QLatin1String(login), frame, master),
                             answer(*session, frame, master));
        }
    }
    return byKey;
}

// The keys whose values differ between two maps with the same keys.
QStringList differing(const QMap<QString, QString>& before, const QMap<QString, QString>& after)
{
    QStringList keys;
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        if (after.value(it.key()) != it.value())
            keys << it.key();
    }
    return keys;
}

TEST(FrameFamiliesMigrationTest, AnOldDatabaseTakesTheStepWithEveryFrameAndAnswerUnchanged)
{
    datahost::test::DataHostFixture fixture;
    ASSERT_TRUE(fixture.ok()) << fixture.error().description.toStdString();
    auto tool = schema::SchemaTool::serverSchema();
    ASSERT_TRUE(tool.ok());
    QList<schema::SchemaStep> before, upTo;
    int familyStep = 0;
    QString readScopes; // the data server reads no database without its read scope
    for (const schema::SchemaStep& step : tool.value().steps()) {
        if (step.name.endsWith(QLatin1String("_frame_families")))
            familyStep = step.version;
        if (step.name.endsWith(QLatin1String("_read_scopes")))
            readScopes = step.sql;
    }
    ASSERT_FALSE(readScopes.isEmpty());
    ASSERT_GT(familyStep, 0);
    for (const schema::SchemaStep& step : tool.value().steps()) {
        if (step.version < familyStep)
            before << step;
        if (step.version <= familyStep)
            upTo << step;
    }

    // The fixture's database is replaced by one built without the step, in its place, so the data
    // server's settings open it.
    const QString path = fixture.databasePath();
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(path + suffix);
    auto builtBefore = schema::SchemaTool(before).apply(path);
    ASSERT_TRUE(builtBefore.ok()) << builtBefore.error().description.toStdString();
    auto c = fixture.connect();
    ASSERT_TRUE(c);
    // The read scope's declarations as the later step makes them, outside the schema's record, so
    // that the family step is the one the upgrade applies.
    const Status scoped = c->executeScript(readScopes);
    ASSERT_TRUE(scoped.ok()) << scoped.error().description.toStdString();
    for (const char* sql : kSeed) {
        auto done = c->execute(QString::fromLatin1(sql));
        ASSERT_TRUE(done.ok()) << sql << ": " << done.error().description.toStdString();
    }
    const QMap<QString, QString> rowsBefore = frameRows(*c);
    const QMap<QString, QString> answersBefore = answers(fixture.makeObservator(), *c);

    auto applied = schema::SchemaTool(upTo).apply(path);
    ASSERT_TRUE(applied.ok()) << applied.error().description.toStdString();
    ASSERT_EQ(applied.value(), QList<int>{familyStep});
    const QMap<QString, QString> rowsAfter = frameRows(*c);
    const QMap<QString, QString> answersAfter = answers(fixture.makeObservator(), *c);

    ASSERT_EQ(rowsAfter.keys(), rowsBefore.keys());
    EXPECT_EQ(lines(differing(rowsBefore, rowsAfter)), "");
    ASSERT_EQ(answersAfter.keys(), answersBefore.keys());
    EXPECT_EQ(lines(differing(answersBefore, answersAfter)), "");

    // The comparison has rows to compare: no read fails, every frame of a family answers rows to
    // someone, and the scope frames answer differently for users of the two teams.
    QSet<QString> answering;
    for (auto it = answersBefore.cbegin(); it != answersBefore.cend(); ++it) {
        EXPECT_FALSE(it.value().startsWith(QLatin1String("failed: "))) << it.key().toStdString();
        if (it.value().contains(u'\n'))
            answering.insert(it.key().section(u' ', 1, 1));
    }
    const Recordset members = read(*c, QStringLiteral("SELECT F_QINAME FROM SYSTBLQUERYMEMBER ORDER BY F_QINAME"));
    QStringList silent;
    for (int row = 0; row < members.recordCount(); ++row) {
        if (!answering.contains(members.value(row, 0).displayText()))
            silent << members.value(row, 0).displayText();
    }
    EXPECT_EQ(lines(silent), "");
    for (const char* frame : {"OpportunityMyOpportunity", "QuoteMyTeamQuote", "ActivityMyActivity",
                              "ExpenseMyTeamExpenseReport", "RecycleBinContract", "OpportunityNote O1"}) {
        const QString name = QString::fromLatin1(frame);
        EXPECT_NE(answersBefore.value(QStringLiteral("alice ") + name),
                  answersBefore.value(QStringLiteral("bob ") + name))
            << frame;
    }
}

} // namespace
} // namespace qv::datachecks
