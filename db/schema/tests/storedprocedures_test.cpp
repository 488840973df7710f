// The database's own procedures on a database built from the server schema: document numbers per user
// and field, copying a stored file's bytes, appending long data block by block, and calling them by name.
#include "temporarydatabase.h"

#include "db/filedata.h"
#include "db/serialnumbers.h"
#include "db/sessionstatement.h"
#include "db/storedprocedures.h"

#include <gtest/gtest.h>

using namespace qv;
using namespace qv::db;

namespace {

// Gives each test a database of its own with the server schema, and one open connection to it, so
// numbers and files from one test are not seen by another.
class ProceduresTest : public ::testing::Test
{
protected:
    // A fatal failure here keeps GoogleTest from running the test body, which is why the tests use
    // c without checking it.
    void SetUp() override
    {
        ASSERT_TRUE(database.ok()) << database.error().description.toStdString();
        c = database.connect();
        ASSERT_TRUE(c);
    }

    // A default QByteArray() is null and is stored as NULL with size 0, which is how the tests
    // make a row that has no data yet. An empty array that is not null would be stored as a binary
    // value.
    void addFile(const QString &id, const QByteArray &data)
    {
        ASSERT_TRUE(c->execute(QStringLiteral("INSERT INTO TBLFILE (F_FILEID, F_FNAME, F_FTYPE, F_FSIZE, F_FDATA) "
                                              "VALUES (?1, 'a', 'txt', ?2, ?3)"),
                               {Variant::fromString(id), Variant::fromLong(qint32(data.size())),
                                data.isNull() ? Variant::null() : Variant::fromBinary(data)})
                        .ok());
    }
    // A column name cannot be bound as a parameter, so it is put into the text and must come from
    // the test itself. The id is bound, so it may contain a quote.
    Variant fileValue(const QString &id, const char *column)
    {
        return c->queryValue(QStringLiteral("SELECT %1 FROM TBLFILE WHERE F_FILEID = ?1").arg(QLatin1String(column)),
                             {Variant::fromString(id)}).value();
    }

    schema::testing::TemporaryDatabase database;
    // Declared after the database so that it is destroyed first: the connection closes before its
    // database goes.
    std::unique_ptr<Connection> c;
};

} // namespace

TEST_F(ProceduresTest, PeepAnswersTheNextNumberWithoutUsingIt)
{
    auto first = SerialNumbers::peep(*c, 5, QStringLiteral("F_EPNO"));
    ASSERT_TRUE(first.ok());
    // The head is the field's prefix, the user's number and a hyphen, filled with blanks to
    // HeadLength: "EP", "5" and "-" make 4 characters, and 13 blanks bring them to 17.
    EXPECT_EQ(first.value().head, QStringLiteral("EP5-             "));
    EXPECT_EQ(first.value().head.size(), SerialNumbers::HeadLength);
    EXPECT_EQ(first.value().tail, 1);
    // A second peep gives the same answer, so looking at a number does not take it.
    EXPECT_EQ(SerialNumbers::peep(*c, 5, QStringLiteral("F_EPNO")).value(), first.value());

    ASSERT_TRUE(SerialNumbers::increase(*c, 5, QStringLiteral("F_EPNO")).ok());
    // The field's name counts in any case: both calls move the same counter, from 1 to 3.
    ASSERT_TRUE(SerialNumbers::increase(*c, 5, QStringLiteral("f_epno")).ok());
    EXPECT_EQ(SerialNumbers::peep(*c, 5, QStringLiteral("F_EPNO")).value().tail, 3);
    // Other users and other fields count on their own, and their heads differ.
    EXPECT_EQ(SerialNumbers::peep(*c, 6, QStringLiteral("F_EPNO")).value().tail, 1);
    EXPECT_EQ(SerialNumbers::peep(*c, 6, QStringLiteral("F_EPNO")).value().head.trimmed(), QStringLiteral("EP6-"));
    EXPECT_EQ(SerialNumbers::peep(*c, 5, QStringLiteral("F_QTLNO")).value().tail, 1);
}

TEST_F(ProceduresTest, ResetSetsTheNextTailAndItsFloor)
{
    struct Case {
        const char *name;
        int next;
        int minimum;
        int peeped;
        int afterIncrease;
    };
    // The cases share one counter, so each set must replace what the last one left: the third
    // takes it from 101 back to 50. The next tail is the larger of next and minimum, so 5 with a
    // floor of 50 gives 50, and 51 after one increase.
    const Case cases[] = {
        {"plain restart", 1, 1, 1, 2},
        {"jump ahead", 100, 1, 100, 101},
        {"floor above next", 5, 50, 50, 51},
    };
    for (const Case &k : cases) {
        ASSERT_TRUE(SerialNumbers::set(*c, 9, QStringLiteral("F_SCNO"), k.next, k.minimum).ok()) << k.name;
        EXPECT_EQ(SerialNumbers::peep(*c, 9, QStringLiteral("F_SCNO")).value().tail, k.peeped) << k.name;
        ASSERT_TRUE(SerialNumbers::increase(*c, 9, QStringLiteral("F_SCNO")).ok()) << k.name;
        EXPECT_EQ(SerialNumbers::peep(*c, 9, QStringLiteral("F_SCNO")).value().tail, k.afterIncrease) << k.name;
    }
}

TEST_F(ProceduresTest, HeadFollowsTheAdministratorsPrefixAndUnknownFieldsHaveNone)
{
    ASSERT_TRUE(c->execute(QStringLiteral("UPDATE TBLSNPREFIX SET F_SNPREFIX = 'QUOTE/2024/' WHERE F_FIELDID = 2")).ok());
    // The prefix has 11 characters and "12-" adds 3, so 3 blanks fill the head to 17.
    EXPECT_EQ(SerialNumbers::peep(*c, 12, QStringLiteral("F_QTLNO")).value().head, QStringLiteral("QUOTE/2024/12-   "));
    // A field without a prefix still gets the user's number and the hyphen. The quote in its name
    // must be taken as data and not end a string in the SQL.
    EXPECT_EQ(SerialNumbers::peep(*c, 12, QStringLiteral("F_O'DD")).value().head.trimmed(), QStringLiteral("12-"));
}

TEST_F(ProceduresTest, IncreaseRefusesToPassTheLargestTail)
{
    // This is the largest value of a signed 32-bit integer. It may be set and peeped, but one more
    // must fail with Overflow and leave the tail alone, not wrap to a negative number.
    ASSERT_TRUE(SerialNumbers::set(*c, 1, QStringLiteral("F_EPNO"), 2147483647, 1).ok());
    auto increased = SerialNumbers::increase(*c, 1, QStringLiteral("F_EPNO"));
    ASSERT_FALSE(increased.ok());
    EXPECT_EQ(increased.error().number, db::err::Overflow);
    EXPECT_EQ(SerialNumbers::peep(*c, 1, QStringLiteral("F_EPNO")).value().tail, 2147483647);
}

TEST_F(ProceduresTest, DuplicateCopiesTheBytesAndTheirSize)
{
    // The length is given because a QByteArray made from the bare literal would end at the zero
    // byte.
    addFile(QStringLiteral("SRC"), QByteArray("\x01\x00\x02", 3));
    addFile(QStringLiteral("DST"), QByteArray());
    ASSERT_TRUE(FileData::duplicate(*c, QStringLiteral("SRC"), QStringLiteral("DST")).ok());
    EXPECT_EQ(fileValue(QStringLiteral("DST"), "F_FDATA"), Variant::fromBinary(QByteArray("\x01\x00\x02", 3)));
    // The target began with size 0, so the 3 shows that the size is written along with the bytes.
    EXPECT_EQ(fileValue(QStringLiteral("DST"), "F_FSIZE"), Variant::fromLong(3));
    EXPECT_EQ(fileValue(QStringLiteral("DST"), "F_FNAME"), Variant::fromString(QStringLiteral("a")));
}

TEST_F(ProceduresTest, DuplicateWithAMissingRowChangesNothing)
{
    addFile(QStringLiteral("SRC"), QByteArray("abc"));
    auto noTarget = FileData::duplicate(*c, QStringLiteral("SRC"), QStringLiteral("NONE"));
    ASSERT_FALSE(noTarget.ok());
    EXPECT_EQ(noTarget.error().number, db::err::NotFound);
    // Here the target exists and the source does not. The target must keep its bytes and not be
    // overwritten with nothing.
    auto noSource = FileData::duplicate(*c, QStringLiteral("NONE"), QStringLiteral("SRC"));
    ASSERT_FALSE(noSource.ok());
    EXPECT_EQ(fileValue(QStringLiteral("SRC"), "F_FDATA"), Variant::fromBinary(QByteArray("abc")));
}

TEST_F(ProceduresTest, AppendBuildsTheValueBlockByBlock)
{
    // The value starts as NULL, and in SQL joining anything to NULL gives NULL, so the first
    // append has to treat it as empty. The id holds a quote to show that it is handled as data.
    addFile(QStringLiteral("F'1"), QByteArray());
    QByteArray expected;
    for (int block = 0; block < 3; ++block) {
        // Three blocks of 4096 bytes, filled with 0, 1 and 2, make 12288 bytes. A block cut at a
        // zero byte or put in the wrong place would fail the comparison.
        const QByteArray bytes(4096, char(block)); // zero bytes included
        expected += bytes;
        ASSERT_TRUE(FileData::append(*c, QStringLiteral("tblfile"), QStringLiteral("F_FILEID"), QStringLiteral("F'1"),
                                     QStringLiteral("f_fdata"), bytes).ok());
    }
    EXPECT_EQ(fileValue(QStringLiteral("F'1"), "F_FDATA"), Variant::fromBinary(expected));
    // SQLite's || operator yields text even for blobs, so the storage class is checked as well as
    // the bytes.
    EXPECT_EQ(c->queryValue(QStringLiteral("SELECT typeof(F_FDATA) FROM TBLFILE")).value().displayText(),
              QStringLiteral("blob"));
}

TEST_F(ProceduresTest, AppendRefusesUnknownNamesAndRows)
{
    addFile(QStringLiteral("F1"), QByteArray());
    struct Case {
        const char *name;
        const char *table;
        const char *key;
        const char *id;
        const char *column;
        quint32 number;
    };
    // Each case changes one argument of a call that would otherwise work. A name or a row that
    // does not exist is NotFound; a column that exists but does not hold binary data is
    // BadArgument.
    const Case cases[] = {
        {"unknown table", "TBLNOPE", "F_FILEID", "F1", "F_FDATA", db::err::NotFound},
        {"injected table", "TBLFILE; DROP TABLE TBLUSER", "F_FILEID", "F1", "F_FDATA", db::err::NotFound},
        {"unknown column", "TBLFILE", "F_FILEID", "F1", "F_NOPE", db::err::NotFound},
        {"unknown key", "TBLFILE", "F_NOPE", "F1", "F_FDATA", db::err::NotFound},
        {"not a binary column", "TBLFILE", "F_FILEID", "F1", "F_FNAME", db::err::BadArgument},
        {"missing row", "TBLFILE", "F_FILEID", "F2", "F_FDATA", db::err::NotFound},
    };
    for (const Case &k : cases) {
        auto appended = FileData::append(*c, QString::fromLatin1(k.table), QString::fromLatin1(k.key),
                                         QString::fromLatin1(k.id), QString::fromLatin1(k.column), QByteArray("x"));
        ASSERT_FALSE(appended.ok()) << k.name;
        EXPECT_EQ(appended.error().number, k.number) << k.name;
    }
    // The table named in the second case's text is still there, so that text was not run as SQL.
    EXPECT_TRUE(c->catalogue().findTable(QStringLiteral("TBLUSER")).value().has_value());
}

TEST_F(ProceduresTest, ProceduresRunByNameFromExecTexts)
{
    // Parses the text and passes the procedure's name and arguments to call. The parse result is
    // unwrapped unchecked, so each text must be a valid EXEC statement, and the errors compared
    // below come from call.
    auto run = [&](const char *text) {
        auto statement = SessionStatement::parse(QString::fromLatin1(text)).value();
        return StoredProcedures::call(*c, statement.procedure, statement.arguments);
    };
    // The minimum is left out, and the tail is then simply 40.
    ASSERT_TRUE(run("EXEC spSetSerialNo 3, 'F_PPSNO', 40").ok());
    // Procedure names match in any case. The answer is a list with the head first and the tail
    // second.
    auto peeped = run("EXEC SPPEEPSERIALNO 3, 'F_PPSNO'");
    ASSERT_TRUE(peeped.ok());
    EXPECT_EQ(peeped.value(), QList<Variant>({Variant::fromString(QStringLiteral("PP3-             ")),
                                              Variant::fromLong(40)}));
    ASSERT_TRUE(run("EXEC spIncSerialNo 3, 'F_PPSNO'").ok());
    EXPECT_EQ(run("EXEC spPeepSerialNo 3, 'F_PPSNO'").value().at(1), Variant::fromLong(41));

    addFile(QStringLiteral("A"), QByteArray("data"));
    addFile(QStringLiteral("B"), QByteArray());
    // The procedure's name is spelled this way, and callers have to use it as it is.
    ASSERT_TRUE(run("EXEC spDupilcateFileData 'A', 'B'").ok());
    EXPECT_EQ(fileValue(QStringLiteral("B"), "F_FSIZE"), Variant::fromLong(4));

    EXPECT_EQ(run("EXEC spNoSuchThing 1").error().number, db::err::NotFound);
    // A known procedure with a missing argument, text where a number belongs, or NULL for the user
    // gives BadArgument, while an unknown procedure gives NotFound.
    EXPECT_EQ(run("EXEC spIncSerialNo 3").error().number, db::err::BadArgument);
    EXPECT_EQ(run("EXEC spIncSerialNo 'x', 'F_PPSNO'").error().number, db::err::BadArgument);
    EXPECT_EQ(run("EXEC spSetSerialNo NULL, 'F_PPSNO'").error().number, db::err::BadArgument);
}
