// The dialect's statements with the rows they must answer on the sample database (testdatabase.h
// builds it for SQLite; the PostgreSQL back-end's tests build the same rows there), so that every
// back-end is held to one table. The clock stands at 20 May 2003 10:11:12.
#pragma once

#include <ostream>
#include <vector>

namespace qv::sql::test {

// Two constant tables pair dialect SQL with the rows it must answer, for test code to run case by
// case. A DialectCase first runs its statements, if it has some, then one query whose rows are
// flattened to a single text and compared with the expected one; a RunTimeCase has a query alone.
// Expected rows are worked out from the untouched sample rows, so each case needs a fresh
// database: two cases insert a note N9 and several delete notes, yet TransactionRolledBack still
// counts 4. The PrintTo overloads give googletest a readable form of both types.
struct DialectCase {
    // PrintTo writes this and nothing else, so it is what a failure report shows of the case. Keep
    // it unique within the table, as the present names are, or a failing row can't be told from
    // its namesake. It says which rule of the dialect the row pins down, not which tables it uses.
    const char* name;
    // Empty for cases that just read. Otherwise the order matters: TransactionRolledBack needs
    // BEGIN, DELETE and ROLLBACK to run one after the other on one connection, since the rollback
    // can undo the delete only inside the transaction opened before it. The \r\n breaks and the
    // WITH( ROWLOCK ) hints inside the texts are part of what is tested, so don't tidy them away.
    // The pointers refer to string literals, which live as long as the program, so nothing here
    // has to be freed.
    std::vector<const char*> statements; // dialect statements run first, in order
    // The answer is compared as one text, so row order counts. Each query here that returns more
    // than one row therefore has an ORDER BY, and a new one needs it too, because SQL promises no
    // order without it. After a write, the query reads back untouched rows as well where that
    // matters: UpdateFromTheTableItself lists all four notes, to show that setting N1 to 9 left N2
    // at 7, N3 at NULL and N4 at 0.
    const char* query;                   // dialect query whose rows are compared
    // Columns are parted by '|' and rows by ';'. A null is written as NULL, a date with its time
    // even at midnight, as in 2003-02-28 00:00:00, and a number without padding zeros. For
    // PlusAddsNumberColumns, N1 has the count 5 and the amount 11.5, so 5 + 1 and 5 + 11.5 give
    // "6|17.5". Text the query itself formats stays as it is, such as the two spaces in "Mar 15
    // 2003  2:30PM", where the hour is padded to two places.
    const char* expected;                // "a|b;c|d"
};

// googletest finds this overload by argument-dependent lookup when it prints a parameter, so it
// must stay in the namespace of DialectCase and keep this signature. Without it the report would
// fall back to a dump of the object's bytes. It is inline because the header may be included by
// several test sources of one program.
inline void PrintTo(const DialectCase& c, std::ostream* os)
{
    *os << c.name;
}

// Some expected values need working out. ForecastQuarterKeys: January and March both give quarter
// 1, as (1+2)/3 and (3+2)/3 are 1 in whole numbers, so the key is 2003*100+30+1 = 200331 for three
// notes. ForecastQuarterWindow: May gives (5+2)/3 = 2, then 2*3-2 = 4, so 1 April 2003 less two
// quarters is 1 October 2002. BinaryLiteralOnTheLeft: 0x1000000 is 16777216, plus N2's 7.
// DateDiffCountsBoundaries: two seconds across midnight count as one day. A time without a date
// falls on 1899-12-30.
inline const DialectCase kCases[] = {
    // Date texts compared with stored dates.
    {"DateLiteralEqualsStoredDate", {}, "SELECT F_NOTEID FROM TBLNOTE WHERE F_DATE = '03/15/2003'", "N1"},
    {"DateRangeOnOneDay", {},
     "SELECT F_NOTEID FROM TBLNOTE WHERE [F_DATE]>='03/15/2003' and [F_DATE]<'03/16/2003' ORDER BY F_NOTEID", "N1;N2"},
    {"DateTimeLiteral", {}, "SELECT F_NOTEID FROM TBLNOTE WHERE F_DATE = '03/15/2003 14:30:00'", "N2"},
    {"DateTimeLiteralWithoutSeconds", {}, "SELECT F_NOTEID FROM TBLNOTE WHERE F_DATE = '03/15/2003 14:30'", "N2"},
    {"TimeOnlyLiteralIsOnDayZero", {}, "SELECT F_NOTEID FROM TBLNOTE WHERE F_DATE < '18:00:00'", "N4"},
    {"IsoDateLiteral", {}, "SELECT F_NOTEID FROM TBLNOTE WHERE F_DATE = '2003-03-15'", "N1"},
    {"LiteralOnTheLeft", {}, "SELECT F_NOTEID FROM TBLNOTE WHERE '01/31/2003 09:00:00' = F_DATE", "N3"},
    {"DatesBetween", {},
     "SELECT F_NOTEID FROM TBLNOTE WHERE F_DATE BETWEEN '01/01/2003' AND '01/31/2003 23:59:59'", "N3"},
    {"DatesInList", {},
     "SELECT F_NOTEID FROM TBLNOTE WHERE F_DATE IN ('03/15/2003', '01/31/2003 09:00:00') ORDER BY 1", "N1;N3"},
    {"TextColumnKeepsDateLikeText", {}, "SELECT F_NOTEID FROM TBLNOTE WHERE F_CODE = '03/15/2003'", "N1"},
    {"ViewColumnOfUnknownTypeDecidedAtRunTime", {}, "SELECT F_NOTEID FROM VW_NOTE WHERE F_ANYDATE = '03/15/2003'", "N1"},
    {"DateCriteriaOfTheDataSource", {},
     "Select F_NOTEID From TBLNOTE Where ([F_DATE]>='03/01/2003' and [F_DATE]<='03/31/2003') and "
     "(([F_COUNT] is null or not [F_COUNT]<=5)) Order By F_NOTEID Asc",
     "N2"},
    {"NegatedDateCriterion", {},
     "SELECT F_NOTEID FROM TBLNOTE WHERE (([F_DATE] is null or not [F_DATE]='03/15/2003')) ORDER BY 1", "N2;N3;N4"},
    {"IsNullDateCriterion", {}, "SELECT COUNT(*) FROM TBLNOTE WHERE (not [F_DATE] is null)", "4"},
    {"IsnullReplacementIsADate", {}, "SELECT F_NOTEID FROM TBLNOTE WHERE ISNULL(F_DATE, '01/01/1900') > '03/15/2003'", "N2"},

    // A 0x literal beside a number is that number.
    {"BinaryLiteralMasksANumber", {}, "SELECT F_NOTEID FROM TBLNOTE WHERE ( F_COUNT & 0x02 ) = 0x02 ORDER BY 1", "N2"},
    {"BinaryLiteralsOfFourBytes", {},
     "SELECT F_NOTEID FROM TBLNOTE WHERE (( F_COUNT | 0x7F000000 ) & 0x7F000000 ) = 0x7F000000 AND ( F_COUNT & 0x1 ) = 0x1 "
     "ORDER BY 1",
     "N1;N2"},
    {"BinaryLiteralOnTheLeft", {}, "SELECT 0x1000000 + F_COUNT FROM TBLNOTE WHERE 0x07 = F_COUNT", "16777223"},
    {"BinaryLiteralOfFourBytesIsSigned", {}, "SELECT F_COUNT & 0xFFFFFFFF FROM TBLNOTE WHERE F_NOTEID = 'N2'", "7"},

    // Month arithmetic keeps the day and falls back to the month's last day.
    {"DateAddMonthAtMonthEnd", {}, "SELECT DATEADD(month, 1, '01/31/2003')", "2003-02-28 00:00:00"},
    {"DateAddMonthInLeapYear", {}, "SELECT DATEADD(mm, 1, '01/31/2004')", "2004-02-29 00:00:00"},
    {"DateAddYearFromLeapDay", {}, "SELECT DATEADD(year, 1, '02/29/2004')", "2005-02-28 00:00:00"},
    {"DateAddMonthBackwards", {}, "SELECT DATEADD(month, -1, '03/31/2003 08:15:00')", "2003-02-28 08:15:00"},
    {"DateAddQuarter", {}, "SELECT DATEADD(quarter, 1, '11/30/2003')", "2004-02-29 00:00:00"},
    {"DateAddMonthOnColumn", {}, "SELECT DATEADD(month, 1, F_DATE) FROM TBLNOTE WHERE F_NOTEID = 'N3'",
     "2003-02-28 09:00:00"},
    {"DateAddDayAcrossMonth", {}, "SELECT DATEADD(day, 1, F_DATE) FROM TBLNOTE WHERE F_NOTEID = 'N3'",
     "2003-02-01 09:00:00"},
    {"ComparisonWithDateAdd", {},
     "SELECT F_NOTEID FROM TBLNOTE WHERE F_DATE >= DATEADD(day, -1, '03/15/2003 12:00:00') ORDER BY 1", "N1;N2"},
    {"DateDiffCountsBoundaries", {},
     "SELECT DATEDIFF(day, '12/31/2003 23:59:59', '01/01/2004 00:00:01'), DATEDIFF(year, '12/31/2003', '01/01/2004'), "
     "DATEDIFF(month, F_DATE, '05/01/2003') FROM TBLNOTE WHERE F_NOTEID = 'N3'",
     "1|1|4"},
    {"DatePartsOfColumn", {},
     "SELECT DATEPART(yy, F_DATE), MONTH(F_DATE), DAY(F_DATE), DATEPART(hh, F_DATE), DATEPART(dw, F_DATE) "
     "FROM TBLNOTE WHERE F_NOTEID = 'N2'",
     "2003|3|15|14|7"},

    // The period keys and windows of the forecast statistics.
    {"ForecastMonthWindow", {},
     "SELECT DateAdd( Month, -2, CAST( CAST( DATEPART( YEAR, GETDATE() ) AS VARCHAR(4) ) + '-' + "
     "CAST( DATEPART( MONTH, GETDATE() ) AS VARCHAR(2) ) + '-01 00:00:00' AS DATETIME ) )",
     "2003-03-01 00:00:00"},
    {"ForecastQuarterWindow", {},
     "SELECT DateAdd( Quarter, -2, CAST( CAST( DATEPART( YEAR, GETDATE() ) AS VARCHAR(4) ) + '-' + "
     "CAST( CAST ( ( CAST( DATEPART( MONTH, GETDATE() ) AS INT ) + 2 ) / 3 AS INT ) * 3 - 2  AS VARCHAR(2) ) + "
     "'-01 00:00:00' AS DATETIME ) )",
     "2002-10-01 00:00:00"},
    {"ForecastYearWindow", {},
     "SELECT DateAdd( Year, -2, CAST( CAST( DATEPART( YEAR, GETDATE() ) AS VARCHAR(4) ) + '-01-01 00:00:00' AS DATETIME ) )",
     "2001-01-01 00:00:00"},
    {"ForecastQuarterKeys", {},
     "Select COUNT(*) As F_FORCASTVALUE, DatePart(Year,a.F_DATE) * 100 + 30 + Convert(Int,(DatePart(Month,a.F_DATE)+2)/3) "
     "As F_FORCASTDATE From TBLNOTE a Where a.F_DATE >= '01/01/2003' "
     "Group By DatePart(Year,a.F_DATE) * 100 + 30 + Convert(Int,(DatePart(Month,a.F_DATE)+2)/3) Order By F_FORCASTDATE ASC",
     "3|200331"},

    // '+' joins texts and adds numbers.
    {"PlusJoinsTextColumns", {}, "SELECT F_TITLE + '-' + F_NOTEID FROM TBLNOTE WHERE F_NOTEID = 'N1'", "Alpha-N1"},
    {"PlusAddsNumberColumns", {}, "SELECT F_COUNT + 1, F_COUNT + F_AMOUNT FROM TBLNOTE WHERE F_NOTEID = 'N1'", "6|17.5"},
    {"PlusWithNullIsNull", {}, "SELECT F_COUNT + 1, F_CODE + 'x' FROM TBLNOTE WHERE F_NOTEID = 'N3'", "NULL|NULL"},
    {"PlusOfNumberTextAndNumber", {}, "SELECT '5' + 1, 2 + ' 3'", "6|5"},
    {"PlusOfDateAndDays", {}, "SELECT GETDATE() + 1, F_DATE - 1 FROM TBLNOTE WHERE F_NOTEID = 'N1'",
     "2003-05-21 10:11:12|2003-03-14 00:00:00"},

    // TOP.
    {"TopBecomesLimit", {}, "SELECT TOP 2 F_NOTEID FROM TBLNOTE ORDER BY F_NOTEID DESC", "N4;N3"},
    {"TopInBrackets", {}, "SELECT TOP (1) F_NOTEID FROM TBLNOTE ORDER BY F_NOTEID", "N1"},
    {"TopLimitsOnlyItsOwnUnionMember", {},
     "SELECT TOP 1 F_NOTEID FROM TBLNOTE WHERE F_NOTEID >= 'N3' UNION ALL "
     "SELECT F_NOTEID FROM TBLNOTE WHERE F_NOTEID IN ('N1', 'N2') ORDER BY 1",
     "N1;N2;N3"},
    {"TopOneProbe", {}, "SELECT TOP 1 NULL FROM TBLNOTE WHERE F_COUNT > 6", "NULL"},

    // Comparisons with NULL under ANSI_NULLS off.
    {"EqualsNullFindsNulls", {}, "SELECT F_NOTEID FROM TBLNOTE WHERE F_CODE = NULL", "N3"},
    {"NotEqualsNullFindsValues", {}, "SELECT F_NOTEID FROM TBLNOTE WHERE F_CODE <> NULL ORDER BY 1", "N1;N2;N4"},
    {"NullInListFindsNulls", {}, "SELECT F_NOTEID FROM TBLNOTE WHERE F_CODE IN (NULL, 'B-2') ORDER BY 1", "N2;N3"},
    {"NullsSortFirstGoingUp", {}, "SELECT F_NOTEID FROM TBLNOTE WHERE F_NOTEID IN ('N2', 'N3') ORDER BY F_CODE", "N3;N2"},
    {"NullsSortLastGoingDown", {},
     "SELECT F_NOTEID FROM TBLNOTE WHERE F_NOTEID IN ('N2', 'N3') ORDER BY F_CODE DESC", "N2;N3"},

    // LIKE with classes, escapes and letter case ignored.
    {"LikeClassIgnoresCase", {}, "SELECT F_NOTEID FROM TBLNOTE WHERE F_TITLE LIKE '[ab]%' ORDER BY 1", "N1;N2"},
    {"LikeNegatedRange", {}, "SELECT F_NOTEID FROM TBLNOTE WHERE F_TITLE LIKE '[^a-c]%' ORDER BY 1", "N3;N4"},
    {"LikeBracketAsLiteral", {}, "SELECT F_NOTEID FROM TBLNOTE WHERE F_TITLE LIKE '%[[]x]'", "N4"},
    {"LikePercentInClass", {}, "SELECT F_NOTEID FROM TBLNOTE WHERE F_CODE LIKE '50[%]'", "N4"},
    {"LikeWithEscape", {}, "SELECT F_NOTEID FROM TBLNOTE WHERE F_CODE LIKE '50!%' ESCAPE '!'", "N4"},
    {"LikePlainIgnoresCase", {}, "SELECT F_NOTEID FROM TBLNOTE WHERE F_TITLE LIKE 'ALPHA'", "N1"},
    {"LikeUnderscore", {}, "SELECT F_NOTEID FROM TBLNOTE WHERE F_TITLE LIKE '_eta'", "N2"},
    {"NotLikeTextCriterion", {}, "SELECT F_NOTEID FROM TBLNOTE WHERE ([F_TITLE] NOT  LIKE '%l%') ORDER BY 1", "N2;N3"},

    // CASE, GROUP BY ... HAVING, IN (subquery), EXISTS, ISNULL.
    {"SearchedCase", {},
     "SELECT F_NOTEID, CASE WHEN F_COUNT > 5 THEN 'big' WHEN F_COUNT IS NULL THEN 'none' ELSE 'small' END "
     "FROM TBLNOTE ORDER BY F_NOTEID",
     "N1|small;N2|big;N3|none;N4|small"},
    {"SimpleCaseWithDates", {},
     "SELECT F_NOTEID FROM TBLNOTE WHERE CASE F_DATE WHEN '03/15/2003' THEN 1 ELSE 0 END = 1", "N1"},
    {"GroupByHaving", {},
     "SELECT CONVERT(VARCHAR(10), F_DATE, 120) AS D, COUNT(*) FROM TBLNOTE GROUP BY CONVERT(VARCHAR(10), F_DATE, 120) "
     "HAVING COUNT(*) > 1",
     "2003-03-15|2"},
    {"InSubquery", {},
     "SELECT F_NOTEID FROM TBLNOTE WHERE F_NOTEID IN (SELECT F_RECID FROM TBLACL WHERE F_UID = 2) ORDER BY 1", "N2;N3"},
    {"NotInSubquery", {},
     "SELECT F_NOTEID FROM TBLNOTE WHERE F_NOTEID NOT IN (SELECT F_RECID FROM TBLACL) ORDER BY 1", "N4"},
    {"CorrelatedExists", {},
     "SELECT n.F_NOTEID FROM TBLNOTE n WHERE EXISTS (SELECT 1 FROM TBLACL a WHERE a.F_RECID = n.F_NOTEID AND "
     "a.F_ISPRIMARY = 1) ORDER BY 1",
     "N1;N2"},
    {"IsnullOfText", {}, "SELECT ISNULL(F_CODE, 'none') FROM TBLNOTE WHERE F_NOTEID = 'N3'", "none"},
    {"JoinWithHintsAndBrackets", {},
     "SELECT [n].[F_NOTEID], u.F_ULOGINNAME FROM TBLNOTE n WITH (NOLOCK) INNER JOIN TBLACL a (NOLOCK) ON "
     "a.F_RECID = n.F_NOTEID LEFT OUTER JOIN dbo.TBLUSER u ON u.F_UID = a.F_UID WHERE a.F_ISPRIMARY = 1 ORDER BY 1",
     "N1|ann;N2|bob"},
    {"UnicodeStringLiteral", {}, "SELECT N'名称' + N'x'", "名称x"},
    {"DerivedTable", {},
     "SELECT d.C FROM (SELECT COUNT(*) AS C FROM TBLNOTE WHERE F_COUNT >= 5) AS d", "2"},
    {"AliasAssignmentInSelectList", {}, "SELECT Total = COUNT(*) FROM TBLACL", "3"},

    // Conversions.
    {"ConvertDateToStyles", {},
     "SELECT CONVERT(VARCHAR(10), F_DATE, 101), CONVERT(VARCHAR(8), F_DATE, 108), CONVERT(VARCHAR(10), F_DATE, 103), "
     "CONVERT(CHAR(8), F_DATE, 112) FROM TBLNOTE WHERE F_NOTEID = 'N2'",
     "03/15/2003|14:30:00|15/03/2003|20030315"},
    {"ConvertTextToDateWithStyle", {}, "SELECT CONVERT(DATETIME, '15/03/2003', 103), CAST('03/15/2003' AS DATETIME)",
     "2003-03-15 00:00:00|2003-03-15 00:00:00"},
    {"CastDateToTextUsesDefaultStyle", {}, "SELECT CAST(F_DATE AS VARCHAR(20)) FROM TBLNOTE WHERE F_NOTEID = 'N2'",
     "Mar 15 2003  2:30PM"},
    {"CastNumbers", {}, "SELECT CAST(7 AS VARCHAR(5)) + 'x', CAST('12' AS INT) + 1, CAST(2.5 AS DECIMAL(5,0))", "7x|13|3"},
    {"TextFunctions", {},
     "SELECT LEN('ab  '), SUBSTRING('abcdef', 2, 3), CHARINDEX('C', 'abcabc', 4), LEFT('abc', 2), RIGHT('abc', 2), "
     "UPPER('aé'), LTRIM('  a'), REPLACE('aXbx', 'x', '-')",
     "2|bcd|6|ab|bc|AÉ|a|a-b-"},

    // Writes.
    {"UpdateWithoutFromUsesCatalogueTypes",
     {"UPDATE TBLNOTE\r\nWITH( ROWLOCK )\r\nSET F_COUNT = F_COUNT + 1, F_DATE = '12/31/2003 23:59:59'\r\nWHERE F_NOTEID = 'N1'"},
     "SELECT F_COUNT, F_DATE FROM TBLNOTE WHERE F_NOTEID = 'N1'", "6|2003-12-31 23:59:59"},
    {"UpdateFromTheTableItself",
     {"UPDATE TBLNOTE\r\nWITH( ROWLOCK )\r\nSET F_COUNT = 9\r\nFROM TBLNOTE\r\nWHERE ( F_NOTEID = 'N1' )"},
     "SELECT F_NOTEID, F_COUNT FROM TBLNOTE ORDER BY 1", "N1|9;N2|7;N3|NULL;N4|0"},
    {"UpdateFromWithoutConditionChangesEveryRow", {"UPDATE TBLNOTE\r\nWITH( ROWLOCK )\r\nSET F_COUNT = 1\r\nFROM TBLNOTE\r\n"},
     "SELECT SUM(F_COUNT) FROM TBLNOTE", "4"},
    {"UpdateFromJoinedSources",
     {"UPDATE TBLNOTE SET F_COUNT = A.F_UID * 10 FROM TBLNOTE INNER JOIN TBLACL A ON TBLNOTE.F_NOTEID = A.F_RECID "
      "WHERE A.F_UID = 2"},
     "SELECT F_NOTEID, F_COUNT FROM TBLNOTE ORDER BY 1", "N1|5;N2|20;N3|20;N4|0"},
    {"UpdateByAliasOfJoinedSource",
     {"UPDATE n SET F_COUNT = 42, F_DATE = '06/01/2003' FROM TBLNOTE n INNER JOIN TBLACL a ON n.F_NOTEID = a.F_RECID "
      "WHERE a.F_UID = 1"},
     "SELECT F_NOTEID, F_COUNT, F_DATE FROM TBLNOTE WHERE F_COUNT = 42", "N1|42|2003-06-01 00:00:00"},
    {"UpdateByAliasOfOnlySource", {"UPDATE n SET F_COUNT = n.F_COUNT * 2 FROM TBLNOTE n WHERE n.F_NOTEID = 'N2'"},
     "SELECT F_NOTEID, F_COUNT FROM TBLNOTE WHERE F_COUNT > 5", "N2|14"},
    {"UpdateFromOtherTableOnly",
     {"UPDATE TBLNOTE SET F_COUNT = A.F_UID FROM TBLACL A WHERE TBLNOTE.F_NOTEID = A.F_RECID AND A.F_ISPRIMARY = 0"},
     "SELECT F_NOTEID, F_COUNT FROM TBLNOTE ORDER BY 1", "N1|5;N2|7;N3|2;N4|0"},
    {"UpdateWithNestedCase",
     {"UPDATE TEMPCDSTATUS\r\nWITH( ROWLOCK )\r\nSET \r\n    F_HOEDITINGCOUNT = \r\n        CASE F_HOSTUID\r\n"
      "        WHEN 1\r\n            THEN CASE WHEN F_HOEDITINGCOUNT <= 1 THEN 0 ELSE F_HOEDITINGCOUNT - 1 END\r\n"
      "        ELSE F_HOEDITINGCOUNT\r\n        END, \r\n    F_COEDITINGCOUNT = \r\n        CASE F_HOSTUID\r\n"
      "        WHEN 1\r\n            THEN F_COEDITINGCOUNT\r\n"
      "        ELSE CASE WHEN F_COEDITINGCOUNT <= 1 THEN 0 ELSE F_COEDITINGCOUNT - 1 END\r\n        END\r\n"
      "WHERE F_HOSTRECID IN ('H1', 'H2')"},
     "SELECT F_HOSTRECID, F_HOEDITINGCOUNT, F_COEDITINGCOUNT FROM TEMPCDSTATUS ORDER BY 1", "H1|1|1;H2|0|2"},
    {"ModifierStampWithGetdate",
     {"UPDATE TBLNOTE\r\nWITH( ROWLOCK )\r\nSET F_COUNT = 3, F_DATE = GETDATE(), F_AMOUNT = F_AMOUNT + 1\r\n"
      "WHERE ( F_NOTEID = 'N3' )"},
     "SELECT F_COUNT, F_DATE, F_AMOUNT FROM TBLNOTE WHERE F_NOTEID = 'N3'", "3|2003-05-20 10:11:12|4"},
    {"InsertWithoutInto",
     {"INSERT TBLNOTE WITH( ROWLOCK ) ( F_NOTEID, F_TITLE, F_DATE, F_CODE )\r\n"
      "VALUES( 'N9', 'O''Hara', '12/31/2003 23:59:59', '03/15/2003' )"},
     "SELECT F_TITLE, F_DATE, F_CODE FROM TBLNOTE WHERE F_NOTEID = 'N9'", "O'Hara|2003-12-31 23:59:59|03/15/2003"},
    {"InsertTimeOnlyValue", {"INSERT INTO TBLNOTE (F_NOTEID, F_DATE) VALUES ('N9', '09:30:00')"},
     "SELECT F_DATE FROM TBLNOTE WHERE F_NOTEID = 'N9'", "1899-12-30 09:30:00"},
    {"InsertSelect",
     {"INSERT TBLACL(F_RECID, F_UID, F_ISPRIMARY)\r\nSELECT F_NOTEID, 5, 1 FROM TBLNOTE WHERE F_COUNT > 5"},
     "SELECT F_RECID FROM TBLACL WHERE F_UID = 5", "N2"},
    {"InsertSelectConvertsDatesForDateColumns",
     {"INSERT TBLNOTE (F_NOTEID, F_DATE) SELECT 'N8', '07/04/2003'"},
     "SELECT F_DATE FROM TBLNOTE WHERE F_NOTEID = 'N8'", "2003-07-04 00:00:00"},
    {"InsertWithNewid", {"INSERT TBLACL (F_RECID, F_UID) VALUES (NEWID(), 9)"},
     "SELECT LEN(F_RECID), F_ISPRIMARY FROM TBLACL WHERE F_UID = 9", "36|0"},
    {"DeleteWithoutFrom", {"DELETE TBLNOTE\r\nWHERE ( F_NOTEID = 'N4' )"}, "SELECT COUNT(*) FROM TBLNOTE", "3"},
    {"DeleteFromJoin",
     {"DELETE TBLNOTE FROM TBLNOTE INNER JOIN TBLACL ON TBLNOTE.F_NOTEID = TBLACL.F_RECID WHERE TBLACL.F_UID = 2"},
     "SELECT F_NOTEID FROM TBLNOTE ORDER BY 1", "N1;N4"},
    {"DeleteByAlias", {"DELETE n FROM TBLNOTE n WHERE n.F_COUNT = 0"}, "SELECT COUNT(*) FROM TBLNOTE", "3"},
    {"DeleteWithOtherSourceOnly",
     {"DELETE FROM TBLNOTE FROM TBLACL a WHERE a.F_RECID = TBLNOTE.F_NOTEID AND a.F_ISPRIMARY = 1"},
     "SELECT F_NOTEID FROM TBLNOTE ORDER BY 1", "N3;N4"},
    {"TransactionRolledBack",
     {"BEGIN TRANSACTION", "DELETE TBLNOTE", "ROLLBACK TRANSACTION"}, "SELECT COUNT(*) FROM TBLNOTE", "4"},
};

// Without a catalogue the types are unknown, and the decisions move to run time.
struct RunTimeCase {
    // Plays the same part as the name of a DialectCase: it is the one thing printed for the case.
    // Names have to differ within this table only, since the two tables hold different types.
    const char* name;
    // A single reading query, with no statements before it, so these cases leave the data as they
    // found it. Several come in pairs that put the same operator or literal on columns of
    // different types. Keep both halves of a pair, because one alone could be met by treating
    // every column the same way.
    const char* query;
    // Uses the same layout as the expected text of a DialectCase. The values are chosen so that a
    // wrong decision shows: PlusOfNumberColumns expects 10 for 5 + 5, where joining would give 55,
    // and PlusOfTextColumns expects AlphaN1, where adding could not give that text.
    const char* expected;
};

// A separate overload is needed because RunTimeCase has no relation to DialectCase. It must stay
// beside its type for the same lookup by googletest to find it.
inline void PrintTo(const RunTimeCase& c, std::ostream* os)
{
    *os << c.name;
}

// The literal '03/15/2003' has to match N1 in both F_DATE and F_CODE, though one holds a date and
// the other that very text. Rewriting the literal to a date up front would lose the F_CODE match,
// and leaving it alone would lose the F_DATE match, so the value met in the row must decide.
// DateRange expects N2 alone: N1 stands exactly at midnight and is not greater, while N2 is at
// 14:30 the same day. PlusOfDateColumnAndDays moves 31 January 09:00 by one day and must cross
// into February with its time kept.
inline const RunTimeCase kRunTimeCases[] = {
    {"DateLiteralAgainstDateColumn", "SELECT F_NOTEID FROM TBLNOTE WHERE F_DATE = '03/15/2003'", "N1"},
    {"DateLikeLiteralAgainstTextColumn", "SELECT F_NOTEID FROM TBLNOTE WHERE F_CODE = '03/15/2003'", "N1"},
    {"DateRange", "SELECT F_NOTEID FROM TBLNOTE WHERE F_DATE > '03/15/2003' ORDER BY 1", "N2"},
    {"PlusOfTextColumns", "SELECT F_TITLE + F_NOTEID FROM TBLNOTE WHERE F_NOTEID = 'N1'", "AlphaN1"},
    {"PlusOfNumberColumns", "SELECT F_COUNT + F_COUNT FROM TBLNOTE WHERE F_NOTEID = 'N1'", "10"},
    {"PlusOfDateColumnAndDays", "SELECT F_DATE + 1 FROM TBLNOTE WHERE F_NOTEID = 'N3'", "2003-02-01 09:00:00"},
    {"ConvertWithStyleOfUntypedDate", "SELECT CONVERT(VARCHAR(10), F_DATE, 101) FROM TBLNOTE WHERE F_NOTEID = 'N3'",
     "01/31/2003"},
};

} // namespace qv::sql::test
