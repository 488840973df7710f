// The session's stored-file mover in-process: blocks of a load, a save that only becomes visible when
// submitted (and an aborted or refused one that leaves the old bytes), the refusals of the calling
// order and of the names, the rights of the record that holds the file, and Duplicate.
#include "datacenter.h"
#include "datahostfixture.h"
#include "localsession.h"
#include "longdatafield.h"

#include "db/connection.h"
#include "tobservator.h"

#include <gtest/gtest.h>

namespace {

using namespace qv;
using namespace qv::datahost;
using namespace qv::datahost::test;

// These codes have their top bit set, so they are kept unsigned, and number() casts the session's
// error to quint32 before a comparison.
constexpr quint32 kInvalidField = 0x80040267u;
constexpr quint32 kNoRecord = 0x80040273u;
constexpr quint32 kLoadingBusy = 0x80040274u;
constexpr quint32 kSavingBusy = 0x80040275u;
constexpr quint32 kNotLoading = 0x80040276u;
constexpr quint32 kNotSaving = 0x80040277u;
constexpr quint32 kInvalidTable = 0x80040266u;
constexpr quint32 kBadBlock = 0x800402C4u;
constexpr quint32 kUpdateRefused = 0x80040271u;
constexpr quint32 kLocked = 0x800402A5u;
constexpr quint32 kNotReadable = 0x800402C5u;
constexpr quint32 kLoadBlockTooLarge = 0x80040378u;

// The bytes repeat every 251 positions, which does not divide the block size of 4096: the second
// block starts 80 steps further into the cycle than the first. Blocks that were swapped, repeated
// or dropped therefore change the result, which a cycle of 256 would hide.
QByteArray pattern(int size, char seed)
{
    // The buffer starts with undefined content, which is fine only because the loop writes every
    // index.
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char(seed + i % 251);
    return bytes;
}

// Each test gets a new fixture with its own database setup. Sessions do the work under test, while
// m_db reaches the tables directly, to prepare rows and to check what is really stored without
// going through a session's rights.
class LongDataFieldTest : public ::testing::Test {
protected:
    // Leaves three empty files for the tests: F1 for most of them, F2 as one that stays empty, and
    // F'Q, whose apostrophe shows whether an id is quoted properly on its way into SQL.
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with a
        // database that did not open.
        ASSERT_TRUE(m_fixture.ok()) << m_fixture.error().description.toStdString();
        m_db = m_fixture.connect();
        // A shared, lockable record type that holds a file, as documents with pictures do.
        ASSERT_TRUE(m_db->executeScript(QStringLiteral(
            "CREATE TABLE TBLFILEHOST (F_HOSTID VARCHAR(36) NOT NULL PRIMARY KEY, F_FILEID VARCHAR(36) NULL, "
            "F_LOCKED INT NOT NULL DEFAULT 0, F_SHARED INT NOT NULL DEFAULT 0);"
            "INSERT INTO SYSTBLCONTENT (F_TBLID, F_TBLNAME, F_ENTITYNAME, F_ENTITYID, F_RECIDFIELD, F_SHARECTRL, "
            "F_CANBELOCKED, F_LOCKCTRL, F_HASFILE, F_UPSELECT, F_UPNEW, F_UPUPDATE, F_UPDELETE, F_UUSELECT, F_UUNEW, "
            "F_UUUPDATE, F_UUDELETE) VALUES (900, 'TBLFILEHOST', 'File host', 0, 'F_HOSTID', 1, 1, 1, 1, 1, 1, 1, 1, "
            "1, 1, 1, 1);"
            "INSERT INTO TBLFILE (F_FILEID, F_FSIZE, F_FDATA) VALUES ('F1', 0, NULL), ('F2', 0, NULL), ('F''Q', 0, NULL);"))
                        .ok());
        // Made only after the script has run, so the state object starts over a database that
        // already lists TBLFILEHOST among its record types.
        m_observator = m_fixture.makeObservator();
    }

    // Sessions made in one test share the same state object, as alice and bob do in the rights
    // test.
    std::unique_ptr<DataCenter> loggedIn(const QString& login)
    {
        return loggedInSession(m_observator, login);
    }
    static quint32 number(const DataCenter& s) { return quint32(s.ErrInfo()->Number()); }
    static std::string why(const DataCenter& s) { return s.ErrInfo()->Description().toStdString(); }

    // Saves the bytes in blocks of 4096 and submits.
    static void store(DataCenter& s, const QString& id, const QByteArray& bytes)
    {
        // An ASSERT in this helper only leaves the helper. The test that called it is marked as
        // failed but goes on, so a later mismatch may just be the result of a failed store.
        LongDataField& f = s.FileField();
        ASSERT_EQ(f.InitSaving(QStringLiteral("TBLFILE"), id, QStringLiteral("F_FDATA")), 0) << why(s);
        for (qsizetype at = 0; at < bytes.size(); at += LongDataField::kBlockSize) {
            const QByteArray block = bytes.mid(at, LongDataField::kBlockSize);
            // Save returns the total received so far, not the size of the block: 5000 bytes give
            // 4096 and then 5000. The last block is shorter because mid stops at the end of the
            // data.
            ASSERT_EQ(f.Save(Variant::fromBinary(block), qint32(block.size())), qint32(at + block.size())) << why(s);
        }
        ASSERT_EQ(f.SubmitSaving(), 0) << why(s);
    }
    // A failed query, a missing row and a NULL value all come back as an empty array, so an empty
    // result alone does not prove that the row exists. The id is bound as a parameter and needs no
    // doubled apostrophe.
    QByteArray stored(const QString& id)
    {
        auto value = m_db->queryValue(QStringLiteral("SELECT F_FDATA FROM TBLFILE WHERE F_FILEID = ?1"), {Variant::fromString(id)});
        return value.ok() && !value.value().isNull() ? value.value().binary() : QByteArray();
    }

    // Members are destroyed in reverse order, so the state object and the connection are gone
    // before the fixture that made them.
    DataHostFixture m_fixture;
    std::unique_ptr<db::Database> m_db;
    std::shared_ptr<observa::TObservator> m_observator;
};

TEST_F(LongDataFieldTest, TenThousandBytesLoadInBlocksOf4096)
{
    auto s = loggedIn(QStringLiteral("alice"));
    const QByteArray bytes = pattern(10000, 'a');
    store(*s, QStringLiteral("F1"), bytes);
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT F_FSIZE FROM TBLFILE WHERE F_FILEID = 'F1'")), QStringLiteral("10000"));

    LongDataField& f = s->FileField();
    // The return value is the full size of the file, not of a block, and the table and field names
    // are accepted in lower case.
    ASSERT_EQ(f.InitLoading(QStringLiteral("tblfile"), QStringLiteral("F1"), QStringLiteral("f_fdata")), 10000) << why(*s);
    QByteArray loaded;
    QList<qint32> sizes;
    // The load ends by itself when the last block is handed out, so the loop needs no extra call
    // to find the end. The Load after it is refused like one that was never started.
    while (f.IsLoading()) {
        Variant block;
        sizes << f.Load(block);
        loaded += block.binary();
    }
    EXPECT_EQ(sizes, (QList<qint32>{4096, 4096, 1808}));
    EXPECT_EQ(loaded, bytes);
    Variant after;
    EXPECT_EQ(f.Load(after), -1);
    EXPECT_EQ(number(*s), kNotLoading);
}

// The limit is 64 blocks of 4096, which is 262144 bytes. Two full blocks take 524288 of the 600000
// bytes and leave 75712 for the third.
TEST_F(LongDataFieldTest, ALoadHandsOutUpToSixtyFourBlocksPerCallAndNoMore)
{
    auto s = loggedIn(QStringLiteral("alice"));
    const QByteArray bytes = pattern(600000, 'm');
    store(*s, QStringLiteral("F1"), bytes);
    LongDataField& f = s->FileField();
    // One byte over the limit is refused before a load begins. Nothing has to be aborted, and the
    // next InitLoading does not meet a busy field.
    EXPECT_EQ(f.InitLoading(QStringLiteral("TBLFILE"), QStringLiteral("F1"), QStringLiteral("F_FDATA"),
                            LongDataField::kMaxLoadBlockSize + 1),
              -1);
    EXPECT_EQ(number(*s), kLoadBlockTooLarge);
    EXPECT_FALSE(f.IsLoading());

    ASSERT_EQ(f.InitLoading(QStringLiteral("TBLFILE"), QStringLiteral("F1"), QStringLiteral("F_FDATA"),
                            LongDataField::kMaxLoadBlockSize),
              600000)
        << why(*s);
    QByteArray loaded;
    QList<qint32> sizes;
    while (f.IsLoading()) {
        Variant block;
        sizes << f.Load(block);
        loaded += block.binary();
    }
    EXPECT_EQ(sizes, (QList<qint32>{262144, 262144, 75712}));
    EXPECT_EQ(loaded, bytes);
}

TEST_F(LongDataFieldTest, EmptyValueHasNothingToLoad)
{
    auto s = loggedIn(QStringLiteral("alice"));
    LongDataField& f = s->FileField();
    // Zero and -1 mean different things: the row of F2 exists but holds no bytes, while an id
    // without a row is an error. With zero no load is started, so a caller must check IsLoading
    // before the first Load.
    EXPECT_EQ(f.InitLoading(QStringLiteral("TBLFILE"), QStringLiteral("F2"), QStringLiteral("F_FDATA")), 0);
    EXPECT_FALSE(f.IsLoading());
    Variant block;
    EXPECT_EQ(f.Load(block), -1);
    EXPECT_EQ(number(*s), kNotLoading);
    EXPECT_EQ(f.InitLoading(QStringLiteral("TBLFILE"), QStringLiteral("none"), QStringLiteral("F_FDATA")), -1);
    EXPECT_EQ(number(*s), kNoRecord);
}

TEST_F(LongDataFieldTest, SaveIsInvisibleUntilSubmittedAndAbortKeepsTheOldBytes)
{
    auto writer = loggedIn(QStringLiteral("alice"));
    const QByteArray old = pattern(5000, 'o');
    store(*writer, QStringLiteral("F1"), old);

    LongDataField& f = writer->FileField();
    ASSERT_EQ(f.InitSaving(QStringLiteral("TBLFILE"), QStringLiteral("F1"), QStringLiteral("F_FDATA")), 0);
    // This is a full block, so the checks below would notice if blocks were written to the row as
    // they arrive.
    ASSERT_EQ(f.Save(Variant::fromBinary(pattern(4096, 'n')), 4096), 4096);
    // Half-way: everybody still sees the old bytes and their true size.
    EXPECT_EQ(stored(QStringLiteral("F1")), old);
    // The size column must wait for the submit as well: a reader who saw 4096 beside the old 5000
    // bytes would cut the file short.
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT F_FSIZE FROM TBLFILE WHERE F_FILEID = 'F1'")), QStringLiteral("5000"));
    EXPECT_EQ(f.AbortSaving(), 0);
    EXPECT_FALSE(f.IsSaving());
    EXPECT_EQ(stored(QStringLiteral("F1")), old);

    // A block whose count the buffer does not hold ends the save; the old bytes stay.
    ASSERT_EQ(f.InitSaving(QStringLiteral("TBLFILE"), QStringLiteral("F1"), QStringLiteral("F_FDATA")), 0);
    // The buffer holds 10 bytes but the call claims 11. The refusal ends the whole save and not
    // just this block, so the correct block sent next fails with kNotSaving, and the caller has to
    // begin again with InitSaving.
    EXPECT_EQ(f.Save(Variant::fromBinary(pattern(10, 'x')), 11), -1);
    EXPECT_EQ(number(*writer), kBadBlock);
    EXPECT_EQ(f.Save(Variant::fromBinary(pattern(10, 'x')), 10), -1);
    EXPECT_EQ(number(*writer), kNotSaving);
    EXPECT_EQ(f.SubmitSaving(), 0); // nothing in progress: nothing changes
    EXPECT_EQ(stored(QStringLiteral("F1")), old);

    // A session that ends half-way leaves the old bytes too.
    ASSERT_EQ(f.InitSaving(QStringLiteral("TBLFILE"), QStringLiteral("F1"), QStringLiteral("F_FDATA")), 0);
    ASSERT_EQ(f.Save(Variant::fromBinary(pattern(100, 'z')), 100), 100);
    // Logout comes with 100 bytes received and no submit, and those bytes must be dropped rather
    // than written.
    writer->Logout();
    EXPECT_EQ(stored(QStringLiteral("F1")), old);
}

TEST_F(LongDataFieldTest, SavedBytesComeBackExactlyWithTheirSize)
{
    auto s = loggedIn(QStringLiteral("alice"));
    // The sizes lie around the block edges: a single byte, one below, exactly and one above a
    // block, two full blocks, and three blocks plus one byte (12289 = 3 * 4096 + 1). An exact
    // multiple must not lose its last block or need an empty one after it.
    for (const int size : {1, 4095, 4096, 4097, 8192, 12289}) {
        const QByteArray bytes = pattern(size, char('A' + size % 7));
        store(*s, QStringLiteral("F'Q"), bytes);
        EXPECT_EQ(stored(QStringLiteral("F'Q")), bytes) << size;
        // Here the id is part of the SQL text, so its apostrophe is doubled, while the calls of
        // the field take the id as it is.
        EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT F_FSIZE FROM TBLFILE WHERE F_FILEID = 'F''Q'")),
                  QString::number(size));
    }
}

TEST_F(LongDataFieldTest, CallingOrderRefusals)
{
    auto s = loggedIn(QStringLiteral("alice"));
    // No block is ever loaded in this test, so the load of these 9000 bytes stays open until a
    // refusal ends it.
    store(*s, QStringLiteral("F1"), pattern(9000, 'a'));
    LongDataField& f = s->FileField();

    // Loading refuses a save and goes on; a second load start is refused and ends the load.
    ASSERT_EQ(f.InitLoading(QStringLiteral("TBLFILE"), QStringLiteral("F1"), QStringLiteral("F_FDATA")), 9000);
    EXPECT_EQ(f.InitSaving(QStringLiteral("TBLFILE"), QStringLiteral("F1"), QStringLiteral("F_FDATA")), -1);
    EXPECT_EQ(number(*s), kLoadingBusy);
    EXPECT_TRUE(f.IsLoading());
    // Starting the same kind of transfer twice drops the running one, unlike the refused save
    // above. The InitSaving that follows relies on this, since an open load would refuse it.
    EXPECT_EQ(f.InitLoading(QStringLiteral("TBLFILE"), QStringLiteral("F1"), QStringLiteral("F_FDATA")), -1);
    EXPECT_EQ(number(*s), kLoadingBusy);
    EXPECT_FALSE(f.IsLoading());

    // Saving refuses a load and goes on; a second save start is refused and ends the save.
    ASSERT_EQ(f.InitSaving(QStringLiteral("TBLFILE"), QStringLiteral("F1"), QStringLiteral("F_FDATA")), 0);
    EXPECT_EQ(f.InitLoading(QStringLiteral("TBLFILE"), QStringLiteral("F1"), QStringLiteral("F_FDATA")), -1);
    EXPECT_EQ(number(*s), kSavingBusy);
    EXPECT_TRUE(f.IsSaving());
    EXPECT_EQ(f.InitSaving(QStringLiteral("TBLFILE"), QStringLiteral("F1"), QStringLiteral("F_FDATA")), -1);
    EXPECT_EQ(number(*s), kSavingBusy);
    EXPECT_FALSE(f.IsSaving());
    // The dropped save was never submitted, so the file keeps its size.
    EXPECT_EQ(stored(QStringLiteral("F1")).size(), 9000);
}

TEST_F(LongDataFieldTest, OnlyTheFileDataColumnCanBeNamed)
{
    auto s = loggedIn(QStringLiteral("alice"));
    LongDataField& f = s->FileField();
    struct Case {
        const char* table;
        const char* field;
        quint32 error;
    };
    // The table is judged before the field: the first case has both wrong and reports the table.
    // The second shows that the right field name does not help in another table, and the last that
    // a bracketed name is not unwrapped.
    const Case cases[] = {
        {"TBLUSER", "F_ULOGINPSWD", kInvalidTable},
        {"TBLOPPORTUNITY", "F_FDATA", kInvalidTable},
        {"TBLFILE", "F_FNAME", kInvalidField},
        {"TBLFILE", "[F_FDATA]", kInvalidField},
    };
    for (const Case& c : cases) {
        // All cases share one field object. A refused name must leave nothing in progress, or the
        // next call would report a busy field instead of the expected code.
        EXPECT_EQ(f.InitLoading(QLatin1String(c.table), QStringLiteral("F1"), QLatin1String(c.field)), -1) << c.table;
        EXPECT_EQ(number(*s), c.error) << c.table << " " << c.field;
        EXPECT_EQ(f.InitSaving(QLatin1String(c.table), QStringLiteral("F1"), QLatin1String(c.field)), -1) << c.table;
        EXPECT_EQ(number(*s), c.error);
        // Duplicate takes the field before the ids, source first and target second, whereas the
        // two Init calls take the id before the field.
        EXPECT_EQ(f.Duplicate(QLatin1String(c.table), QLatin1String(c.field), QStringLiteral("F1"), QStringLiteral("F2")), -1);
        EXPECT_EQ(number(*s), c.error);
    }
}

TEST_F(LongDataFieldTest, TheHoldingRecordsRightsApply)
{
    auto alice = loggedIn(QStringLiteral("alice"));
    auto bob = loggedIn(QStringLiteral("bob"));
    // Stored while no record names F1 yet. From the next statement on, the rights of H1 decide,
    // and its access list holds only user 1, alice.
    store(*alice, QStringLiteral("F1"), pattern(100, 'a'));
    ASSERT_TRUE(m_db->executeScript(QStringLiteral("INSERT INTO TBLFILEHOST (F_HOSTID, F_FILEID) VALUES ('H1', 'F1');"
                                                   "INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('H1', 1, 1);"))
                    .ok());

    // Bob is no member of the record that holds the file: he may neither read nor replace it.
    EXPECT_EQ(bob->FileField().InitLoading(QStringLiteral("TBLFILE"), QStringLiteral("F1"), QStringLiteral("F_FDATA")), -1);
    EXPECT_EQ(number(*bob), kNotReadable);
    EXPECT_EQ(bob->FileField().InitSaving(QStringLiteral("TBLFILE"), QStringLiteral("F1"), QStringLiteral("F_FDATA")), -1);
    // Reading and replacing are refused with different codes, so a caller can tell which right is
    // missing.
    EXPECT_EQ(number(*bob), kUpdateRefused);
    // No host names F2, so the rights at issue are those of the source. Without this check a copy
    // would be a way around the refused load.
    EXPECT_EQ(bob->FileField().Duplicate(QStringLiteral("TBLFILE"), QStringLiteral("F_FDATA"), QStringLiteral("F1"),
                                         QStringLiteral("F2")),
              -1);
    EXPECT_EQ(alice->FileField().InitLoading(QStringLiteral("TBLFILE"), QStringLiteral("F1"), QStringLiteral("F_FDATA")), 100);
    // The load has to be closed first, because an open one would make the InitSaving below fail
    // with kLoadingBusy.
    EXPECT_EQ(alice->FileField().AbortLoading(), 0);

    // A save under way is checked again when submitted: the record was locked meanwhile.
    LongDataField& f = alice->FileField();
    ASSERT_EQ(f.InitSaving(QStringLiteral("TBLFILE"), QStringLiteral("F1"), QStringLiteral("F_FDATA")), 0);
    ASSERT_EQ(f.Save(Variant::fromBinary(pattern(10, 'q')), 10), 10);
    // The lock is set directly in the table, after InitSaving and Save have both succeeded, so
    // only a check made at the submit can find it. H1 is the only row, so the statement needs no
    // condition.
    ASSERT_TRUE(m_db->execute(QStringLiteral("UPDATE TBLFILEHOST SET F_LOCKED = 1")).ok());
    EXPECT_EQ(f.SubmitSaving(), -1);
    EXPECT_EQ(number(*alice), kLocked);
    EXPECT_EQ(stored(QStringLiteral("F1")), pattern(100, 'a'));
}

TEST_F(LongDataFieldTest, DuplicateCopiesBytesAndSize)
{
    auto s = loggedIn(QStringLiteral("alice"));
    store(*s, QStringLiteral("F1"), pattern(6000, 'd'));
    // Blanks around the names and their letter case do not matter. The 6000 bytes are more than
    // one block, so a copy that stopped after the first would show in both the bytes and the size.
    ASSERT_EQ(s->FileField().Duplicate(QStringLiteral(" tblfile "), QStringLiteral(" f_fdata "), QStringLiteral("F1"),
                                       QStringLiteral("F'Q")),
              0)
        << why(*s);
    EXPECT_EQ(stored(QStringLiteral("F'Q")), pattern(6000, 'd'));
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT F_FSIZE FROM TBLFILE WHERE F_FILEID = 'F''Q'")), QStringLiteral("6000"));
}

TEST_F(LongDataFieldTest, FailedSubmitInsideTheClientTransactionAbortsIt)
{
    auto s = loggedIn(QStringLiteral("alice"));
    // The client opens the transaction itself, so the submit runs inside it and a failure there
    // concerns the client's other changes too.
    ASSERT_EQ(s->BeginTrans(), 0);
    LongDataField& f = s->FileField();
    ASSERT_EQ(f.InitSaving(QStringLiteral("TBLFILE"), QStringLiteral("F1"), QStringLiteral("F_FDATA")), 0);
    ASSERT_EQ(f.Save(Variant::fromBinary(pattern(10, 'q')), 10), 10);
    // The row goes within the same transaction, so the submit finds nothing to write.
    ASSERT_EQ(s->Delete(QStringLiteral("TBLFILE"), QStringLiteral("F_FILEID = 'F1'")), 0) << why(*s);
    // InitSaving found the row, but the Delete has removed it since, so the submit has to notice
    // that there is no row left to update.
    EXPECT_EQ(f.SubmitSaving(), -1);
    EXPECT_EQ(number(*s), kNoRecord);
    EXPECT_FALSE(f.IsSaving());
    // The failed submit marks the whole transaction as aborted, not just the save. The client
    // still closes it with RollbackTrans, which succeeds.
    EXPECT_TRUE(s->transactionAborted());
    EXPECT_EQ(s->RollbackTrans(), 0);
    // The whole transaction was undone: the row is back as it was.
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLFILE WHERE F_FILEID = 'F1'")), QStringLiteral("1"));
}

} // namespace
