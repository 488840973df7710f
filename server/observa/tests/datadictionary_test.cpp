// The dictionary loaders and lookups: letter case ignored, blanks counted, positions in name order,
// record-type slots, and the loads that must fail as a whole.
#include "datadictionary.h"
#include "fakedatabase.h"

#include "language.h"

#include <gtest/gtest.h>

namespace {

using namespace qv;
using namespace qv::observa;
using qv::observa::testing::FakeDatabase;
using qv::observa::testing::makeRows;

// The order is binding because contentRow fills its values by position: five identity columns
// first (indexes 0 to 4), then 24 flag columns from F_SHARECTRL (5) to F_PSNLTBL (28). A column
// added or moved here needs the same change in contentRow, or values land under the wrong names.
const QStringList kContentColumns = {
    "F_TBLID",      "F_TBLNAME",     "F_ENTITYNAME",   "F_ENTITYID",  "F_RECIDFIELD", "F_SHARECTRL",
    "F_LOCKCTRL",   "F_AUDITCTRL",   "F_CANBELOCKED",  "F_TRACECREATING", "F_TRACEUPDATING", "F_HASFILE",
    "F_URENUMTBL",  "F_UCENUMTBL",   "F_PCENUMTBL",    "F_ATTNOTE",   "F_ATTATTACH",  "F_ATTQUOTE",
    "F_ATTCDNODE",  "F_CATEGORY",    "F_UPSELECT",     "F_UPNEW",     "F_UPUPDATE",   "F_UPDELETE",
    "F_UUSELECT",   "F_UUNEW",       "F_UUUPDATE",     "F_UUDELETE",  "F_PSNLTBL"};

// Builds one row for kContentColumns. Bit i of flags becomes the value of column 5 + i, so
// 0xFFFFFF sets all 24 flags, and 1 would set F_SHARECTRL alone. The entity name is derived from
// the table name, which lets a test tell the two columns apart.
QList<Variant> contentRow(qint32 id, const QString& name, qint32 entity, const QString& recId, int flags = 0)
{
    QList<Variant> row = {Variant::fromLong(id), Variant::fromString(name), Variant::fromString(name + " entity"),
                          Variant::fromLong(entity), Variant::fromString(recId)};
    // The lowest bit goes first, so bit 0 lands in F_SHARECTRL and bit 23 in F_PSNLTBL.
    for (int i = 0; i < 24; ++i)
        row << Variant::fromLong((flags >> i) & 1);
    return row;
}

// The statements under which canned answers are registered. Tables, frames, statistics and reports
// each have a count and a row query; record types have rows only, since their own number gives the
// slot.
const QString kTableCount = "SELECT COUNT(*) AS TBLCOUNT FROM SYSTBLCONTENT";
const QString kTableRows = "SELECT * FROM SYSTBLCONTENT ORDER BY F_TBLNAME ASC";
const QString kRecTypeRows = "SELECT F_RECTYPEIDX, F_RECTYPENAME, F_MASTERTABLE, F_RECBITSMASK\r\nFROM SYSTBLRECTYPE";
const QString kFrameCount = "SELECT COUNT(*) AS F_COUNT FROM SYSTBLQUERYINFO ";
const QString kFrameRows = "SELECT * FROM SYSTBLQUERYINFO ORDER BY F_QINAME ASC ";
const QString kStatCount = "SELECT COUNT(*) AS F_COUNT FROM SYSTBLSTATINFO ";
const QString kStatRows = "SELECT * FROM SYSTBLSTATINFO ORDER BY F_StatisticName ASC ";
const QString kReportCount = "SELECT COUNT(*) AS F_COUNT FROM SYSTBLREPORTINFO ";
const QString kReportRows = "SELECT * FROM SYSTBLREPORTINFO ORDER BY F_ReportName ASC ";

// The column name is a parameter because the table count is read as TBLCOUNT and the other counts
// as F_COUNT.
Recordset countOf(const QString& column, qint32 n)
{
    return makeRows({column}, {{Variant::fromLong(n)}});
}

// Registers a complete set of good answers but does not load the dictionary. Each test calls load
// itself, so it can first look at the unloaded state or replace single answers.
class DataDictionaryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tests compare whole error texts, and these follow the language in use, so it is
        // pinned before anything can fail.
        text::setLanguageOverride(text::Language::English);
        m_db.answer(kTableCount, countOf("TBLCOUNT", 2));
        // Rows stand in name order, as the query's ORDER BY promises. One table has all flags set
        // and the other none, giving the flag tests both extremes.
        m_db.answer(kTableRows, makeRows(kContentColumns, {contentRow(1, "TBLACCOUNT", 1, "F_ACCID", 0xFFFFFF),
                                                           contentRow(2, "TBLUSER", 0, "F_UID", 0)}));
        // Types 1 and 25 occupy the first and last valid slots and leave those between empty. The
        // first mask is 0x1070707: category bit 24 plus authority cells in the low 24 bits. The
        // second has only category bit 28.
        m_db.answer(kRecTypeRows,
                    makeRows({"F_RECTYPEIDX", "F_RECTYPENAME", "F_MASTERTABLE", "F_RECBITSMASK"},
                             {{Variant::fromLong(1), Variant::fromString("Account"), Variant::fromString("TBLACCOUNT"),
                               Variant::fromLong(0x1000000 | 0x070707)},
                              {Variant::fromLong(25), Variant::fromString("Proposal Template"),
                               Variant::fromString("TBLPPSTMPLT"), Variant::fromLong(0x10000000)}}));
        m_db.answer(kFrameCount, countOf("F_COUNT", 1));
        // The blanks around the name, source and condition are deliberate:
        // FrameNamesAreTrimmedWhenLoaded expects them gone. The empty last condition shows that an
        // empty text loads, unlike a Null.
        m_db.answer(kFrameRows, makeRows({"F_QINAME", "F_QIID", "F_QI_Select_Source", "F_QI_InnerCondition",
                                          "F_QI_MRIDCondition"},
                                         {{Variant::fromString("AccountMyAccount "), Variant::fromLong(7),
                                           Variant::fromString("  SELECT * FROM VW_ACCOUNT "),
                                           Variant::fromString(" ACL_UID = %SELF_UID% "), Variant::fromString("")}}));
        m_db.answer(kStatCount, countOf("F_COUNT", 1));
        m_db.answer(kStatRows, makeRows({"F_StatisticName", "F_SelectFields", "F_FromSource", "F_GroupField"},
                                        {{Variant::fromString("Pipeline"), Variant::fromString(" COUNT(*) "),
                                          Variant::fromString("TBLOPPORTUNITY"), Variant::fromString("F_STAGE ")}}));
        m_db.answer(kReportCount, countOf("F_COUNT", 1));
        m_db.answer(kReportRows, makeRows({"F_ReportName", "F_SelectFields", "F_FromSource", "F_GroupField"},
                                          {{Variant::fromString("Accounts"), Variant::fromString("*"),
                                            Variant::fromString("VW_ACCOUNT"), Variant::fromString("")}}));
    }
    // Lifts the override so that a later test in the same process does not inherit English.
    void TearDown() override { text::setLanguageOverride(std::nullopt); }

    FakeDatabase m_db;
    DataDictionary m_dict;
};

TEST_F(DataDictionaryTest, TableLookupIgnoresCaseButNotBlanks)
{
    ASSERT_TRUE(m_dict.load(m_db).ok());
    const auto found = m_dict.TableInfo("tbluser");
    ASSERT_TRUE(found.ok());
    EXPECT_EQ(found.value()->TBLNAME, "TBLUSER");
    EXPECT_EQ(found.value()->RecIDField, "F_UID");

    // The argument is looked up as given, without trimming, and the message quotes it so that the
    // trailing blank stays visible.
    const auto blank = m_dict.TableInfo("TBLUSER ");
    ASSERT_FALSE(blank.ok());
    EXPECT_EQ(blank.error().number, 0x80040266u);
    // Dictionary errors carry the monitor's source text, which differs from kSourceDataServer by
    // its last word.
    EXPECT_EQ(blank.error().source, "QUORVEL Sales System - Data Server Monitor");
    EXPECT_EQ(blank.error().description, "'TBLUSER ' is not a valid table name.");
}

TEST_F(DataDictionaryTest, TableFlagsComeFromTheirColumns)
{
    ASSERT_TRUE(m_dict.load(m_db).ok());
    const auto account = m_dict.TableInfo("TBLACCOUNT").value();
    EXPECT_TRUE(account->SHARECTRL);
    EXPECT_TRUE(account->PSNLTBL);
    EXPECT_EQ(account->EntityID, 1);
    EXPECT_EQ(account->EntityName, "TBLACCOUNT entity");
    EXPECT_TRUE(account->allows(opLock, false));
    const auto user = m_dict.TableInfo("TBLUSER").value();
    EXPECT_FALSE(user->UPSELECT);
    EXPECT_FALSE(user->allows(opSelect, true));
}

TEST_F(DataDictionaryTest, FrameNamesAreTrimmedWhenLoaded)
{
    ASSERT_TRUE(m_dict.load(m_db).ok());
    const auto frame = m_dict.FrameInfo("accountmyaccount");
    ASSERT_TRUE(frame.ok());
    EXPECT_EQ(frame.value()->Name, "AccountMyAccount");
    EXPECT_EQ(frame.value()->ID, 7);
    EXPECT_EQ(frame.value()->Select_Source, "SELECT * FROM VW_ACCOUNT");
    EXPECT_EQ(frame.value()->InnerCondition, "ACL_UID = %SELF_UID%");

    // This is exactly the text stored in the database, yet it fails: trimming applies to the
    // loaded name and not to the name asked for.
    const auto withBlank = m_dict.FrameInfo("AccountMyAccount ");
    ASSERT_FALSE(withBlank.ok());
    EXPECT_EQ(withBlank.error().number, 0x80040268u);
    EXPECT_EQ(withBlank.error().description, "'AccountMyAccount ' is not a valid frame name.");

    EXPECT_EQ(m_dict.StatisticInfo("PIPELINE").value()->GroupField, "F_STAGE");
    EXPECT_EQ(m_dict.ReportInfo("accounts").value()->FromSource, "VW_ACCOUNT");
    EXPECT_EQ(m_dict.ReportInfo("Nope").error().number, 0x80040269u);
    EXPECT_EQ(m_dict.StatisticInfo("Nope").error().number, 0x8004026Au);
}

TEST_F(DataDictionaryTest, TablesArePositionedByName)
{
    ASSERT_TRUE(m_dict.load(m_db).ok());
    EXPECT_EQ(m_dict.TableInfoCount(), 2);
    EXPECT_EQ(m_dict.TableInfoByIndex(1).value()->TBLNAME, "TBLACCOUNT");
    // Positions count from 1, so with two tables 0 and 3 are the nearest misses on either side.
    for (qint32 index : {0, 3}) {
        const auto outside = m_dict.TableInfoByIndex(index);
        ASSERT_FALSE(outside.ok());
        EXPECT_EQ(outside.error().number, 0x8004027Bu);
        EXPECT_EQ(outside.error().description, "TableInfo index out of range.");
    }
}

TEST_F(DataDictionaryTest, RecordTypesSitInTheirSlots)
{
    // Before a load every slot is out of range.
    EXPECT_EQ(m_dict.EntityRecordInfo(1).error().number, 9u);
    ASSERT_TRUE(m_dict.load(m_db).ok());
    EXPECT_EQ(m_dict.EntityRecordInfo(1).value()->MasterTable, "TBLACCOUNT");
    EXPECT_EQ(m_dict.EntityRecordInfo(25).value()->BitsMask, 0x10000000);
    // An unused slot inside the range is a success holding a null pointer, not an error. Callers
    // must check the pointer as well as ok().
    const auto empty = m_dict.EntityRecordInfo(2);
    ASSERT_TRUE(empty.ok());
    EXPECT_EQ(empty.value(), nullptr);
    EXPECT_EQ(m_dict.EntityRecordInfo(26).error().number, 9u);
    EXPECT_EQ(m_dict.EntityRecordInfo(0).error().number, 9u);
}

// After clear() each lookup fails with its ordinary error, so callers need no separate check for
// an emptied dictionary.
TEST_F(DataDictionaryTest, ClearedDictionaryActsAsEmpty)
{
    ASSERT_TRUE(m_dict.load(m_db).ok());
    m_dict.clear();
    EXPECT_EQ(m_dict.TableInfoCount(), 0);
    EXPECT_EQ(m_dict.TableInfo("TBLUSER").error().number, 0x80040266u);
    EXPECT_EQ(m_dict.TableInfoByIndex(1).error().number, 0x8004027Bu);
    EXPECT_EQ(m_dict.EntityRecordInfo(1).error().number, 9u);
}

// One way to spoil the good answers, with the error number the load must then report. The name
// becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct BadLoad {
    const char* name;
    std::function<void(FakeDatabase&)> spoil;
    quint32 expectedNumber;
};

// WithParamInterface adds only the parameter; TestWithParam would bring in a second
// ::testing::Test base beside the fixture's.
class DataDictionaryBadLoad : public DataDictionaryTest, public ::testing::WithParamInterface<BadLoad> {};

TEST_P(DataDictionaryBadLoad, FailsTheWholeLoad)
{
    // SetUp has already registered the good answers, so the case depends on its new answer taking
    // the place of the old one for the same statement.
    GetParam().spoil(m_db);
    const Status status = m_dict.load(m_db);
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.error().number, GetParam().expectedNumber);
}

// Number 9 is a subscript out of range and 94 an invalid use of Null. MoreRowsThanCounted gives 9
// because the count says 1 while SetUp's two table rows remain.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataDictionaryBadLoad,
    ::testing::Values(
        BadLoad{"RecordTypeZero",
                [](FakeDatabase& db) {
                    db.answer(kRecTypeRows, makeRows({"F_RECTYPEIDX", "F_RECTYPENAME", "F_MASTERTABLE", "F_RECBITSMASK"},
                                                     {{Variant::fromLong(0), Variant::fromString("x"),
                                                       Variant::fromString("T"), Variant::fromLong(0)}}));
                },
                9u},
        BadLoad{"RecordTypeTwentySix",
                [](FakeDatabase& db) {
                    db.answer(kRecTypeRows, makeRows({"F_RECTYPEIDX", "F_RECTYPENAME", "F_MASTERTABLE", "F_RECBITSMASK"},
                                                     {{Variant::fromLong(26), Variant::fromString("x"),
                                                       Variant::fromString("T"), Variant::fromLong(0)}}));
                },
                9u},
        BadLoad{"NullFlagColumn",
                [](FakeDatabase& db) {
                    // Index 20 is F_UPSELECT, flag bit 15. A Null flag must fail rather than read
                    // as false. The count is lowered to 1 to match the single row, leaving the
                    // Null as the only irregularity.
                    auto row = contentRow(3, "TBLX", 0, "F_X");
                    row[20] = Variant::null();
                    db.answer(kTableCount, countOf("TBLCOUNT", 1));
                    db.answer(kTableRows, makeRows(kContentColumns, {row}));
                },
                94u},
        BadLoad{"MoreRowsThanCounted",
                [](FakeDatabase& db) { db.answer(kTableCount, countOf("TBLCOUNT", 1)); }, 9u},
        BadLoad{"NullFrameCondition",
                [](FakeDatabase& db) {
                    db.answer(kFrameRows, makeRows({"F_QINAME", "F_QIID", "F_QI_Select_Source", "F_QI_InnerCondition",
                                                    "F_QI_MRIDCondition"},
                                                   {{Variant::fromString("F"), Variant::fromLong(1),
                                                     Variant::fromString("S"), Variant::null(), Variant::fromString("")}}));
                },
                94u},
        BadLoad{"DatabaseError",
                [](FakeDatabase& db) {
                    // The database's own number must come through unchanged, not wrapped in one of
                    // the library's errors.
                    db.fail(kReportRows, ErrorInfo{0x80004005u, "SQLite", "disk I/O error"});
                },
                0x80004005u}),
    [](const auto& info) { return std::string(info.param.name); });

// The counterpart of MoreRowsThanCounted: a count that is too high is tolerated. With 5 counted
// and 2 read, the dictionary must report 2 tables, or positions 3 to 5 would answer without an
// entry behind them.
TEST_F(DataDictionaryTest, FewerRowsThanCountedLeaveNoEmptyEntries)
{
    m_db.answer(kTableCount, countOf("TBLCOUNT", 5));
    ASSERT_TRUE(m_dict.load(m_db).ok());
    EXPECT_EQ(m_dict.TableInfoCount(), 2);
    EXPECT_NE(m_dict.TableInfoByIndex(2).value(), nullptr);
}

} // namespace
