// Reads by list id against a running data server: every frame of the list-id table that the
// database holds opens (alone, with a master record and with a condition), the frames whose tables
// are not built yet are exactly the known ones, and the scope frames pick the rows of the signed-in
// user, the user's team, all, and one master record.
#include "listids.h"
#include "mdldatacenter.h"

#include "runningdatahost.h"

#include "datachecks.h"
#include "errorreporter.h"
#include "frmshowerr.h"
#include "frmshowinfor.h"
#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QMultiHash>
#include <QSet>

namespace qv::client {
namespace {

using test::RunningDataHost;

class FramesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_host.problem().isEmpty()) << m_host.problem().toStdString();
        ASSERT_TRUE(m_host.execute(
            QStringLiteral("UPDATE TBLACCOUNT SET F_ACCCURRIDX = (SELECT F_CURRIDX FROM TURCURRENCY WHERE F_CURRCODE = 'EUR')")));
        auto session = m_host.session();
        ASSERT_TRUE(session);
        m_dc = std::make_unique<MdlDataCenter>(std::move(session));
        ASSERT_EQ(m_dc->DCenterLogin(), 0) << m_dc->ServerStageError().description.toStdString();
        dialogs::ErrorReporter::instance().setBoxRunner([this](QDialog& box) {
            m_windows << QString::fromLatin1(box.metaObject()->className());
        });
    }
    void TearDown() override { dialogs::ErrorReporter::instance().setBoxRunner({}); }

    QSet<QString> dictionaryFrames()
    {
        db::Database* c = m_host.fixture().connection();
        QSet<QString> names;
        auto rows = c->query(QStringLiteral("SELECT F_QINAME FROM SYSTBLQUERYINFO"));
        EXPECT_TRUE(rows.ok());
        for (int row = 0; rows.ok() && row < rows.value().recordCount(); ++row)
            names << rows.value().value(row, 0).displayText();
        return names;
    }

    // The values of one column of a read by list id, in row order; "failed" when it failed.
    QStringList column(qint32 listId, const char* name, const QString& master = {}, const QString& condition = {})
    {
        Recordset rs;
        if (m_dc->DCenterOpenRecordsetByID(rs, listId, condition, QString::fromLatin1(name), {}, master) != 0)
            return {QStringLiteral("failed")};
        QStringList values;
        const int col = rs.fieldIndex(QString::fromLatin1(name));
        for (int row = 0; row < rs.recordCount(); ++row)
            values << rs.value(row, col).displayText();
        return values;
    }

    void seedSharedRecords()
    {
        for (const char* sql : {
                 "INSERT INTO TBLACCOUNT (F_ACCID, F_ACCSNAME) VALUES ('ACC-1', 'North Supply'), ('ACC-2', 'South Trade')",
                 "INSERT INTO TBLADDRESS (F_ADDRID, F_ACCID, F_ISPRIMARY, F_ADDRCITY) VALUES ('AD-1', 'ACC-1', 1, 'Harbor')",
                 "INSERT INTO TBLOPPORTUNITY (F_OPPID, F_OPPNAME, F_ACCID) VALUES ('OPP-A', 'A', 'ACC-1'), "
                 "('OPP-B', 'B', 'ACC-2'), ('OPP-C', 'C', 'ACC-1'), ('OPP-D', 'D', NULL)",
                 // A is the runner's, B is Alice's (same team) shared with the runner, C is Bob's,
                 // D is Carol's (both of the other team).
                 "INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('OPP-A', 5, 1), ('OPP-B', 1, 1), "
                 "('OPP-B', 5, 0), ('OPP-C', 2, 1), ('OPP-D', 3, 1), ('ACC-1', 5, 1), ('ACC-2', 2, 1)",
                 "INSERT INTO TBLACTIVITY (F_ACTID, F_ACTNAME, F_ACTORID, F_ACTASSTYPEIDX, F_ACTASSPSNID, F_OPPID) VALUES "
                 "('ACT-1', 'own', 5, 1, NULL, 'OPP-A'), ('ACT-2', 'given', 1, 3, 5, NULL), "
                 "('ACT-3', 'other', 2, 1, NULL, 'OPP-C')",
                 "INSERT INTO TBLEXPNSRPT (F_EPID, F_EPTITLE, F_CREATORID, F_ABANDONED, F_AUDITSTIDX) VALUES "
                 "('EP-1', 'trip', 5, 0, 1), ('EP-2', 'old', 5, 1, 1), ('EP-3', 'bob', 2, 0, 1)",
                 // EP-1 and EP-2 wait for the runner's opinion (EP-2 is discarded), EP-3 waits for
                 // Alice's, and the runner has decided on EP-4 already.
                 "INSERT INTO TBLEXPNSRPT (F_EPID, F_EPTITLE, F_CREATORID, F_AUDITSTIDX) VALUES ('EP-4', 'done', 2, 1)",
                 "INSERT INTO TBLAOPNODE (F_RECID, F_RECTYPEIDX, F_ARNODEID, F_PNODEID, F_NODETYPE, F_ADTPSNID, "
                 "F_AUDITOPIDX) VALUES ('EP-1', 16, 'N-1', 'S-1', 131072, 5, 0), ('EP-2', 16, 'N-2', 'S-1', 131072, 5, 0), "
                 "('EP-3', 16, 'N-3', 'S-1', 131072, 1, 0), ('EP-4', 16, 'N-4', 'S-1', 131072, 5, 1), "
                 "('EP-3', 16, 'S-1', 'R-1', 65537, NULL, 0)",
                 // Alice's personal attachment of OPP-A stays hers; the runner's and the public one show.
                 "INSERT INTO TBLATTACHMENT (F_ATTCHID, F_HOSTRECID, F_SHAREABLE, F_CREATORID) VALUES "
                 "('AT-1', 'OPP-A', 1, 1), ('AT-2', 'OPP-A', 0, 1), ('AT-3', 'OPP-A', 0, 5), ('AT-4', 'OPP-B', 1, 5)",
             })
            ASSERT_TRUE(m_host.execute(QString::fromUtf8(sql))) << sql;
    }

    RunningDataHost m_host;
    std::unique_ptr<MdlDataCenter> m_dc;
    QStringList m_windows;
    std::shared_ptr<ui::RecordingMessageBoxPort> m_port = std::make_shared<ui::RecordingMessageBoxPort>();
    ui::ScopedMessageBoxPort m_scoped{m_port};
};

TEST_F(FramesTest, EveryFrameOfTheTableIsBuiltOrAwaitsItsTables)
{
    const QSet<QString> built = dictionaryFrames();
    for (const QString& frame : ListIds::frameNames())
        EXPECT_TRUE(built.contains(frame) || datachecks::framesAwaitingTheirTables().contains(frame)) << frame.toStdString();
}

// A number the server gives a frame (SYSTBLQUERYINFO.F_QIID) names that frame in the client's table
// too: an id never reads one frame on the server's side and another on the client's. (The test
// host adds four frames of its own under ids 1 to 4 beside the schema's.)
TEST_F(FramesTest, EveryIdTheServerNumbersNamesTheSameFrameOnBothSides)
{
    db::Database* c = m_host.fixture().connection();
    auto rows = c->query(QStringLiteral("SELECT F_QIID, F_QINAME FROM SYSTBLQUERYINFO WHERE F_QIID IS NOT NULL"));
    ASSERT_TRUE(rows.ok());
    QMultiHash<qint32, QString> serverNames;
    for (int row = 0; row < rows.value().recordCount(); ++row)
        serverNames.insert(rows.value().value(row, 0).displayText().toInt(), rows.value().value(row, 1).displayText());
    int shared = 0;
    for (const ListIdEntry& entry : ListIds::table()) {
        const QStringList names = serverNames.values(entry.id);
        if (names.isEmpty())
            continue;
        EXPECT_TRUE(names.contains(QString::fromLatin1(entry.frameName)))
            << entry.id << " " << entry.frameName << " server: " << names.join(u',').toStdString();
        ++shared;
    }
    EXPECT_GT(shared, 100);
    // The product and price-list frames the screens read, each under the server's number.
    for (const qint32 id : {902, 903, 904, 905, 906, 907, 1002, 1003, 1004, 1006, 1007, 1008, 1009, 1010}) {
        ASSERT_EQ(serverNames.count(id), 1) << id;
        EXPECT_EQ(ListIds::frameOf(id), std::optional<QString>(serverNames.value(id))) << id;
    }
}

TEST_F(FramesTest, EveryBuiltFrameOpensByListId)
{
    seedSharedRecords();
    const QSet<QString> built = dictionaryFrames();
    int opened = 0;
    for (const ListIdEntry& entry : ListIds::table()) {
        const QString frame = QString::fromLatin1(entry.frameName);
        if (!built.contains(frame))
            continue;
        Recordset rs;
        EXPECT_EQ(m_dc->DCenterOpenRecordsetByID(rs, entry.id), 0) << entry.id << " " << entry.frameName;
        EXPECT_TRUE(rs.isOpen()) << entry.frameName;
        Recordset tied;
        EXPECT_EQ(m_dc->DCenterOpenRecordsetByID(tied, entry.id, QStringLiteral("1 = 1"), {}, {},
                                                 QStringLiteral("OPP-A")),
                  0)
            << entry.id << " " << entry.frameName;
        ++opened;
    }
    EXPECT_GT(opened, 80);
    EXPECT_TRUE(m_windows.isEmpty()) << m_windows.join(u',').toStdString();
    EXPECT_TRUE(m_port->records().isEmpty());
}

TEST_F(FramesTest, EmptyAndUnknownFramesAreRefusedByTheServer)
{
    Recordset rs;
    EXPECT_EQ(m_dc->DCenterOpenRecordsetByID(rs, 608), -1);
    EXPECT_TRUE(m_port->records().isEmpty());
    EXPECT_EQ(m_dc->DCenterOpenRecordsetByID(rs, 7), -1);
    ASSERT_EQ(m_port->records().size(), 1);
    EXPECT_EQ(m_port->records().front().request.title, QStringLiteral("GetColumnName"));
    ASSERT_EQ(m_windows.size(), 2);
    for (const QString& window : m_windows)
        EXPECT_TRUE(window.contains(QStringLiteral("FrmShowInfor"))) << window.toStdString();
}

TEST_F(FramesTest, ScopeFramesPickTheUsersTheTeamsAndAllRows)
{
    seedSharedRecords();
    struct Case {
        qint32 listId;
        const char* column;
        QString master;
        QString condition;
        QStringList rows;
    };
    const QString a = QStringLiteral("OPP-A"), b = QStringLiteral("OPP-B"), c = QStringLiteral("OPP-C"),
                  d = QStringLiteral("OPP-D");
    const Case cases[] = {
        {101, "F_OPPID", {}, {}, {a, b}},
        {102, "F_OPPID", {}, {}, {a, b}},
        {103, "F_OPPID", {}, {}, {a, b, c, d}},
        {103, "F_OPPID", {}, QStringLiteral("ACC_SNAME = 'North Supply'"), {a, c}},
        {1, "F_OPPID", {}, QStringLiteral("F_OPPID = 'OPP-C'"), {}},
        {209, "F_OPPID", QStringLiteral("ACC-1"), {}, {a}},
        {201, "M_ADDR_CITY", {}, {}, {QStringLiteral("Harbor")}},
        {203, "F_ACCID", {}, {}, {QStringLiteral("ACC-1"), QStringLiteral("ACC-2")}},
        {150, "F_UID", b, {}, {QStringLiteral("1"), QStringLiteral("5")}},
        {401, "F_ACTID", {}, {}, {QStringLiteral("ACT-1")}},
        {402, "F_ACTID", {}, {}, {QStringLiteral("ACT-2")}},
        {403, "F_ACTID", {}, {}, {QStringLiteral("ACT-1"), QStringLiteral("ACT-2")}},
        {404, "F_ACTID", {}, {}, {QStringLiteral("ACT-1"), QStringLiteral("ACT-2"), QStringLiteral("ACT-3")}},
        {108, "F_ACTID", a, {}, {QStringLiteral("ACT-1")}},
        {1501, "F_EPID", {}, {}, {QStringLiteral("EP-1")}},
        {1503, "F_EPID", {}, {}, {QStringLiteral("EP-1"), QStringLiteral("EP-3"), QStringLiteral("EP-4")}},
        {1504, "F_EPID", {}, {}, {QStringLiteral("EP-1")}},
        {104, "F_ATTCHID", a, {}, {QStringLiteral("AT-1"), QStringLiteral("AT-3")}},
        {104, "F_ATTCHID", a, QStringLiteral("F_SHAREABLE = 0"), {QStringLiteral("AT-3")}},
        {2001, "F_EPID", {}, {}, {QStringLiteral("EP-2")}},
        {5, "F_ULOGINPSWD", {}, QStringLiteral("F_UID = 3"), {QStringLiteral("failed")}},
    };
    for (const Case& k : cases)
        EXPECT_EQ(column(k.listId, k.column, k.master, k.condition), k.rows)
            << k.listId << " " << k.column << " " << k.condition.toStdString();
}

} // namespace
} // namespace qv::client
