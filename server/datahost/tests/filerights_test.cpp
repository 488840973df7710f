// A stored file is its host's: for each kind of row that names a file, another user limited to his
// own records gets no name by a free read, no byte, no copy and no write through the long-data calls
// and no rename or delete through the general writes, while the owner and a user the record is
// shared with (or who holds the right the host is read by) get each of them. A second state object
// over the same database stands for a second data server.
#include "datacenter.h"
#include "datahostfixture.h"
#include "localsession.h"
#include "longdatafield.h"

#include "db/connection.h"
#include "tobservator.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace qv;
using namespace qv::datahost;
using namespace qv::datahost::test;

constexpr quint32 kNotReadable = 0x800402C5u;
constexpr quint32 kInsertRefused = 0x80040270u;
const QString kFile = QStringLiteral("F0000000-0000-0000-0000-00000000F11E");
const QByteArray kBytes = QByteArrayLiteral("the host's own bytes");

// One kind of row that names a file: the statements that make it (as alice's, with the file kFile),
// and whether carol, on the record's access list or holding the host's right, is one of its readers.
struct HostKind {
    const char* name;
    QStringList rows;
    bool carolReads;
};

QString account(const QString& id) { return QStringLiteral("INSERT INTO TBLACCOUNT (F_ACCID, F_ACCSNAME, F_CREATORID) VALUES ('%1', 'Acme', 1)").arg(id); }
QString acl(const QString& record, int uid, int primary)
{
    return QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('%1', %2, %3)").arg(record).arg(uid).arg(primary);
}
// A record on alice's access list, shared with carol.
QStringList owned(const QString& record) { return {acl(record, 1, 1), acl(record, 3, 0)}; }

QStringList nodes(const QString& table, const QString& key, const QString& id)
{
    return QStringList{QStringLiteral("INSERT INTO %1 (%2, F_NODEID, F_CREATORID) VALUES ('%3', 'N-ROOT', 1)").arg(table, key, id),
                       QStringLiteral("INSERT INTO TBLCDNODE (F_NODEID, F_NODENAME) VALUES ('N-ROOT', 'Root')"),
                       QStringLiteral("INSERT INTO TBLCDNODE (F_NODEID, F_PNODEID, F_NODENAME, F_FILEID) VALUES ('N-LEAF', "
                                      "'N-ROOT', 'Leaf', '%1')")
                           .arg(kFile)}
        + owned(id);
}

QList<HostKind> hostKinds()
{
    const QString attachment = QStringLiteral("INSERT INTO TBLATTACHMENT (F_ATTCHID, F_HOSTRECID, F_SHAREABLE, F_FILEID, "
                                              "F_CREATORID) VALUES ('AT1', 'ACC1', %1, '%2', 1)");
    const QString ownFile = QStringLiteral("INSERT INTO %1 (%2, F_FILEID, F_CREATORID) VALUES ('%3', '%4', 1)");
    return {
        {"attachment", QStringList{account(QStringLiteral("ACC1")), attachment.arg(1).arg(kFile)} + owned(QStringLiteral("ACC1")), true},
        {"personal attachment", QStringList{account(QStringLiteral("ACC1")), attachment.arg(0).arg(kFile)} + owned(QStringLiteral("ACC1")), false},
        {"proposal node", nodes(QStringLiteral("TBLPROPOSAL"), QStringLiteral("F_PPSID"), QStringLiteral("PPS1")), true},
        {"contract node", nodes(QStringLiteral("TBLSLCNTRCT"), QStringLiteral("F_SCID"), QStringLiteral("SC1")), true},
        {"proposal's own file", QStringList{ownFile.arg(QStringLiteral("TBLPROPOSAL"), QStringLiteral("F_PPSID"), QStringLiteral("PPS1"), kFile)} + owned(QStringLiteral("PPS1")), true},
        {"contract's own file", QStringList{ownFile.arg(QStringLiteral("TBLSLCNTRCT"), QStringLiteral("F_SCID"), QStringLiteral("SC1"), kFile)} + owned(QStringLiteral("SC1")), true},
        {"quotation's own file", QStringList{ownFile.arg(QStringLiteral("TBLQTLIST"), QStringLiteral("F_QTLID"), QStringLiteral("QT1"), kFile)} + owned(QStringLiteral("QT1")), true},
        {"request document", {ownFile.arg(QStringLiteral("TBLCRSPD"), QStringLiteral("F_CRSPDID"), QStringLiteral("RQ1"), kFile)}, false},
        {"personal template", {QStringLiteral("INSERT INTO TBLCRSPDTMPLT (F_CRSPDTMPLTID, F_ISPUBLIC, F_FILEID, F_CREATORID) VALUES "
                                              "('CT1', 0, '%1', 1)").arg(kFile)}, false},
        // Quotation templates and product pictures are left out: every user holds the browse cell of
        // the public and own-company ranges they are read by.
    };
}

class FileRightsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_fixture.ok()) << m_fixture.error().description.toStdString();
        m_db = m_fixture.connect();
        m_server = m_fixture.makeObservator();
        m_second = m_fixture.makeObservator();
    }

    void seed(const QStringList& rows)
    {
        ASSERT_TRUE(m_db->execute(QStringLiteral("INSERT INTO TBLFILE (F_FILEID, F_FNAME, F_FSIZE, F_FDATA) VALUES "
                                                 "('%1', 'plan.docx', %2, ?1)")
                                      .arg(kFile)
                                      .arg(kBytes.size()),
                                  {Variant::fromBinary(kBytes)})
                        .ok());
        for (const QString& row : rows)
            ASSERT_TRUE(m_db->execute(row).ok()) << row.toStdString();
    }
    // An empty file of the user's own that no row names yet.
    QString ownEmptyFile(const char* id)
    {
        const QString file = QString::fromLatin1(id);
        EXPECT_TRUE(m_db->execute(QStringLiteral("INSERT INTO TBLFILE (F_FILEID, F_FSIZE) VALUES ('%1', 0)").arg(file)).ok());
        return file;
    }
    QString scalar(const QString& sql) { return m_fixture.scalar(sql); }
    static std::string why(const DataCenter& s) { return s.ErrInfo()->Description().toStdString(); }

    // What the session gets of kFile: its name by a free read, its bytes, a copy into a file of its own,
    // a save of new bytes and a rename.
    struct Reach {
        bool name = false;
        bool bytes = false;
        bool copy = false;
        bool save = false;
        bool rename = false;
    };
    Reach reach(DataCenter& s, const char* copyId)
    {
        Reach r;
        Recordset rs;
        EXPECT_EQ(s.OpenRecordsetByString(rs, QStringLiteral("SELECT F_FNAME FROM TBLFILE WHERE F_FILEID = '%1'").arg(kFile)), 0)
            << why(s);
        r.name = rs.recordCount() == 1;
        LongDataField& f = s.FileField();
        const qint32 size = f.InitLoading(QStringLiteral("TBLFILE"), kFile, QStringLiteral("F_FDATA"));
        QByteArray loaded;
        while (f.IsLoading()) {
            Variant block;
            if (f.Load(block) < 0)
                break;
            loaded += block.binary();
        }
        r.bytes = size == kBytes.size() && loaded == kBytes;
        if (size < 0) {
            EXPECT_EQ(quint32(s.ErrInfo()->Number()), kNotReadable) << why(s);
        }
        const QString copy = ownEmptyFile(copyId);
        r.copy = s.FileField().Duplicate(QStringLiteral("TBLFILE"), QStringLiteral("F_FDATA"), kFile, copy) == 0
                 && scalar(QStringLiteral("SELECT F_FSIZE FROM TBLFILE WHERE F_FILEID = '%1'").arg(copy)) == QString::number(kBytes.size());
        const QByteArray mine = QByteArrayLiteral("new bytes");
        if (f.InitSaving(QStringLiteral("TBLFILE"), kFile, QStringLiteral("F_FDATA")) == 0) {
            EXPECT_EQ(f.Save(Variant::fromBinary(mine), qint32(mine.size())), qint32(mine.size())) << why(s);
            r.save = f.SubmitSaving() == 0 && scalar(QStringLiteral("SELECT F_FSIZE FROM TBLFILE WHERE F_FILEID = '%1'").arg(kFile)) == u"9";
        }
        if (r.save) {
            EXPECT_TRUE(m_db->execute(QStringLiteral("UPDATE TBLFILE SET F_FDATA = ?1, F_FSIZE = %1 WHERE F_FILEID = '%2'")
                                          .arg(kBytes.size())
                                          .arg(kFile),
                                      {Variant::fromBinary(kBytes)})
                            .ok());
        }
        // A write the user may not make changes nothing (the rows outside his scope are not his to
        // reach) or is refused.
        const QString before = scalar(QStringLiteral("SELECT F_FNAME FROM TBLFILE WHERE F_FILEID = '%1'").arg(kFile));
        (void)s.Update(QStringLiteral("TBLFILE"), QStringLiteral("F_FNAME = 'renamed.docx'"), {},
                       QStringLiteral("F_FILEID = '%1'").arg(kFile));
        r.rename = scalar(QStringLiteral("SELECT F_FNAME FROM TBLFILE WHERE F_FILEID = '%1'").arg(kFile)) == u"renamed.docx";
        if (r.rename) {
            EXPECT_TRUE(m_db->execute(QStringLiteral("UPDATE TBLFILE SET F_FNAME = '%1' WHERE F_FILEID = '%2'").arg(before, kFile)).ok());
        }
        return r;
    }
    static void expectAll(const Reach& r, bool expected, const std::string& who)
    {
        EXPECT_EQ(r.name, expected) << who << ": name";
        EXPECT_EQ(r.bytes, expected) << who << ": bytes";
        EXPECT_EQ(r.copy, expected) << who << ": copy";
        EXPECT_EQ(r.save, expected) << who << ": save";
        EXPECT_EQ(r.rename, expected) << who << ": rename";
    }

    DataHostFixture m_fixture;
    std::unique_ptr<db::Database> m_db;
    std::shared_ptr<observa::TObservator> m_server;
    std::shared_ptr<observa::TObservator> m_second;
};

TEST_F(FileRightsTest, AFileIsReadAndWrittenExactlyByWhoMayReadAndWriteItsHost)
{
    for (const HostKind& kind : hostKinds()) {
        SCOPED_TRACE(kind.name);
        seed(kind.rows);
        // bob is limited to his own records, on this server and on a second one; he deletes nothing either.
        for (const auto& server : {m_server, m_second}) {
            auto bob = loggedInSession(server, QStringLiteral("bob"));
            expectAll(reach(*bob, server == m_server ? "BOB-COPY-1" : "BOB-COPY-2"), false, "bob");
            (void)bob->Delete(QStringLiteral("TBLFILE"), QStringLiteral("F_FILEID = '%1'").arg(kFile));
            EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLFILE WHERE F_FILEID = '%1'").arg(kFile)), u"1");
            EXPECT_EQ(scalar(QStringLiteral("SELECT hex(F_FDATA) FROM TBLFILE WHERE F_FILEID = '%1'").arg(kFile)),
                      QString::fromLatin1(kBytes.toHex().toUpper()));
        }
        auto carol = loggedInSession(m_second, QStringLiteral("carol"), kCarolPassword);
        expectAll(reach(*carol, "CAROL-COPY"), kind.carolReads, "carol");
        auto alice = loggedInSession(m_server, QStringLiteral("alice"));
        expectAll(reach(*alice, "ALICE-COPY"), true, "alice");
        EXPECT_EQ(alice->Delete(QStringLiteral("TBLFILE"), QStringLiteral("F_FILEID = '%1'").arg(kFile)), 0) << why(*alice);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLFILE WHERE F_FILEID = '%1'").arg(kFile)), u"0");
        // The next kind starts from an empty database.
        for (const char* table : {"TBLATTACHMENT", "TBLCDNODE", "TBLPROPOSAL", "TBLSLCNTRCT", "TBLQTLIST", "TBLCRSPD",
                                  "TBLCRSPDTMPLT", "TBLQTLTMPLT", "TBLPRDPICTURE", "TBLPRODUCT", "TBLFILE"})
            ASSERT_TRUE(m_db->execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table))).ok()) << table;
        ASSERT_TRUE(m_db->execute(QStringLiteral("DELETE FROM TBLACL WHERE F_RECID IN ( 'ACC1', 'PPS1', 'SC1', 'QT1' )")).ok());
        ASSERT_TRUE(m_db->execute(QStringLiteral("DELETE FROM TBLACCOUNT WHERE F_ACCID = 'ACC1'")).ok());
    }
}

TEST_F(FileRightsTest, AShareMadeOnOneServerOpensTheFileOnTheOtherAtTheNextCall)
{
    seed(QStringList{account(QStringLiteral("ACC1")),
                     QStringLiteral("INSERT INTO TBLATTACHMENT (F_ATTCHID, F_HOSTRECID, F_SHAREABLE, F_FILEID, F_CREATORID) "
                                    "VALUES ('AT1', 'ACC1', 1, '%1', 1)")
                         .arg(kFile),
                     acl(QStringLiteral("ACC1"), 1, 1)});
    auto bob = loggedInSession(m_second, QStringLiteral("bob"));
    LongDataField& f = bob->FileField();
    EXPECT_EQ(f.InitLoading(QStringLiteral("TBLFILE"), kFile, QStringLiteral("F_FDATA")), -1);
    // Shared with him (the access list as the sharing call leaves it) on the first server.
    ASSERT_TRUE(m_db->execute(acl(QStringLiteral("ACC1"), 2, 0)).ok());
    EXPECT_EQ(f.InitLoading(QStringLiteral("TBLFILE"), kFile, QStringLiteral("F_FDATA")), kBytes.size()) << why(*bob);
    (void)f.AbortLoading();
    // A row of his own cannot name another's file, and the file stays closed to him.
    ASSERT_TRUE(m_db->execute(QStringLiteral("DELETE FROM TBLACL WHERE F_UID = 2")).ok());
    ASSERT_TRUE(m_db->execute(account(QStringLiteral("ACC2"))).ok());
    ASSERT_TRUE(m_db->execute(acl(QStringLiteral("ACC2"), 2, 1)).ok());
    EXPECT_EQ(bob->Insert(QStringLiteral("TBLATTACHMENT"), QStringLiteral("F_ATTCHID, F_HOSTRECID, F_SHAREABLE, F_FILEID"),
                          QStringLiteral("'AT2', 'ACC2', 1, '%1'").arg(kFile), QStringLiteral("AT2")),
              -1);
    EXPECT_EQ(quint32(bob->ErrInfo()->Number()), kInsertRefused) << why(*bob);
    ASSERT_EQ(bob->Insert(QStringLiteral("TBLATTACHMENT"), QStringLiteral("F_ATTCHID, F_HOSTRECID, F_SHAREABLE"),
                          QStringLiteral("'AT2', 'ACC2', 1"), QStringLiteral("AT2")),
              0)
        << why(*bob);
    EXPECT_EQ(bob->Update(QStringLiteral("TBLATTACHMENT"), QStringLiteral("F_FILEID = '%1'").arg(kFile), {},
                          QStringLiteral("F_ATTCHID = 'AT2'")),
              -1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLATTACHMENT WHERE F_FILEID = '%1'").arg(kFile)), u"1");
    EXPECT_EQ(f.InitLoading(QStringLiteral("TBLFILE"), kFile, QStringLiteral("F_FDATA")), -1);
    Recordset rs;
    ASSERT_EQ(bob->OpenRecordsetByString(rs, QStringLiteral("SELECT F_FNAME FROM TBLFILE")), 0) << why(*bob);
    EXPECT_EQ(rs.recordCount(), 0);
}

} // namespace
