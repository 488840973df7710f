// Field values and statements of the transfers, as one table over a local database with the map's
// rows this test writes, then the look-ups and typed record writes through a session of a
// data server in the test's process.
#include "clssynoutlook.h"
#include "mdlconfigprocess.h"
#include "mdlsynpublicprocess.h"
#include "recordwrite.h"
#include "runcache.h"

#include "datahostfixture.h"
#include "datahostserver.h"
#include "datevalue.h"
#include "db/connection.h"
#include "proxy/datacenter.h"
#include "recordingmessageboxport.h"
#include "rpcclient.h"
#include "scopedmessageboxport.h"
#include "tobservator.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace qv;
using namespace qv::sync;

// The time defaults to midnight, so the same helper serves day columns and columns with a time.
Variant dateTime(int y, int m, int d, int hh = 0, int mm = 0, int ss = 0)
{
    return Variant::fromQVariant(QDateTime(QDate(y, m, d), QTime(hh, mm, ss)));
}

// A typed cell as "kind:value" ("Null" for none), a date to the second with its precision's name.
QString typedOf(const recordwrite::RecordCell& cell)
{
    using datasource::Enum_DateType;
    using datasource::Enum_FieldType;
    // Comes before the switch because a cell without a value still has a kind, and the conversions
    // below unwrap their results unchecked.
    if (cell.value.isMissing())
        return QStringLiteral("Null");
    switch (cell.kind) {
    case Enum_FieldType::F_Text:
        return QStringLiteral("text:") + cell.value.stringRef();
    case Enum_FieldType::F_Numeral:
        return QStringLiteral("number:") + cell.value.displayText();
    case Enum_FieldType::F_Boolean:
        return QStringLiteral("flag:") + QChar(cell.value.toBoolean().value() ? u'1' : u'0');
    case Enum_FieldType::F_Date: {
        // A date is a number of days whose fraction is the time of day, so both parts are taken
        // from one value.
        const double day = cell.value.toDate().value();
        const QString time = dates::toTime(day).toString(QStringLiteral("HH:mm:ss"));
        const QString date = dates::toDate(day).toString(QStringLiteral("yyyy-MM-dd"));
        // The precision decides what is shown. A day leaves the time out, while a minute still
        // prints its seconds, so seconds that should have been dropped would show up as something
        // other than :00.
        switch (cell.precision) {
        case Enum_DateType::D_YMD:
            return QStringLiteral("day:") + date;
        case Enum_DateType::D_YMDHN:
            return QStringLiteral("minute:") + date + u' ' + time;
        case Enum_DateType::D_HN:
            return QStringLiteral("time:") + time;
        default:
            return QStringLiteral("date:") + date + u' ' + time;
        }
    }
    default:
        return QStringLiteral("other:") + cell.value.displayText();
    }
}

// Keeps the order in which the cells were appended, so a comparison covers order, number and
// content at once.
QString cellsOf(const recordwrite::RecordRow& row)
{
    QStringList parts;
    for (const recordwrite::RecordCell& cell : row.cells())
        parts << cell.column + u'=' + typedOf(cell);
    return parts.join(u',');
}

// Gives each test its own writable copy of the local database, with known format rows, and records
// message boxes instead of showing them. SynFieldCell finds the database through the shared
// synState(), not through an argument.
class FieldValuesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        const QString path = m_dir.filePath(QStringLiteral("Base.idb"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(QUORVEL_LOCALDB_FILE), path));
        // QFile::copy takes over the permissions of its source, so a read-only original would give
        // a copy that the inserts below cannot write to.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        db::Connection::Options options;
        options.path = path;
        auto c = db::Connection::open(options);
        ASSERT_TRUE(c.ok());
        // The cases below show what each format number leads to: 1 a number, 2 a text, 3 a flag, 4
        // a day, 5 a time, 6 a date with minutes, and 9 none. F_SURNAME and f_surname check that
        // case matters, and the second F_A row checks that the first one counts.
        ASSERT_TRUE(c.value()
                        ->execute(QStringLiteral(
                            "INSERT INTO SynFields (FieldName, FieldType, FieldSize) VALUES ('F_SURNAME', 2, 40), "
                            "('F_BIRTHDAY', 4, 8), ('F_NAME10', 2, 10), ('F_START', 6, 8), ('F_TIME', 5, 8), ('F_DONE', 3, 1), "
                            "('F_COUNT', 1, 4), ('F_A', 2, 10), ('F_B', 4, 8), ('F_ODD', 9, 4), ('f_surname', 1, 4), ('F_A', 1, 4)"))
                        .ok());
        // The columns the server keeps are refused by the table itself.
        EXPECT_FALSE(c.value()->execute(QStringLiteral("INSERT INTO SynFields VALUES ('F_MDFCOUNT', 1, 4)")).ok());
        // The column is in lower case here, so the table's refusal does not depend on letter case.
        EXPECT_FALSE(c.value()->execute(QStringLiteral("INSERT INTO SynRelation VALUES ('TBLCONTACT', 'f_creatorid', 'X')")).ok());
        // From here on the look-ups open this copy; it is set last, once the rows are in place.
        synState().LocalCnnString = path;
        m_port = std::make_shared<ui::RecordingMessageBoxPort>();
        m_scoped = std::make_unique<ui::ScopedMessageBoxPort>(m_port);
    }

    // Declared first and so destroyed last: the message box scope ends before its port is
    // released, and the folder is removed after both.
    QTemporaryDir m_dir;
    std::shared_ptr<ui::RecordingMessageBoxPort> m_port;
    std::unique_ptr<ui::ScopedMessageBoxPort> m_scoped;
};

// Runs one table of values through SynFieldCell, first alone and then inside a run, and checks
// results, cells and boxes. Afterwards it covers a run whose database cannot be opened, rows built
// by AppendSynCell, and the cut to a byte length.
TEST_F(FieldValuesTest, LiteralsListsAndBoxes)
{
    // The limit counts two bytes for each Chinese character, so this is 1 + 5 × 2 + 1 = 12. Cut to
    // 10, it keeps the a and four characters, 9 bytes, because the fifth would end at 11.
    const QString twelveBytes = QString::fromUtf8("a\xE6\x9D\x8E\xE5\xB0\x8F\xE6\x98\x8E\xE7\x8E\x8B\xE8\x8A\xB3x"); // a, 5 CJK, x
    const struct {
        const char* what;
        const char* field;
        Variant value;
        // 0 when the cell was made, -1 when the value was refused.
        qint16 result;
        const char* typed; // the cell the record write is handed (typedOf); nullptr: no cell
    } cases[] = {
        {"12 bytes into 10: the character across the limit goes whole", "F_NAME10", Variant::fromString(twelveBytes), 0,
         "text:a\xE6\x9D\x8E\xE5\xB0\x8F\xE6\x98\x8E\xE7\x8E\x8B"},
        {"an apostrophe stays", "F_SURNAME", Variant::fromString(QStringLiteral("O'Neil")), 0, "text:O'Neil"},
        {"an apostrophe at the cut stays whole", "F_NAME10", Variant::fromString(QStringLiteral("123456789'x")), 0,
         "text:123456789'"},
        {"a date before 1753", "F_BIRTHDAY", dateTime(1700, 3, 4), 0, "day:1753-01-01"},
        {"9999-12-31", "F_BIRTHDAY", dateTime(9999, 12, 31), 0, "day:9999-12-30"},
        {"9999-12-30 unchanged", "F_BIRTHDAY", dateTime(9999, 12, 30), 0, "day:9999-12-30"},
        {"a date and time drops its seconds", "F_START", dateTime(2003, 5, 6, 14, 35, 59), 0, "minute:2003-05-06 14:35:00"},
        {"a date and time after the last minute", "F_START", dateTime(9999, 12, 31, 10, 0), 0, "minute:9999-12-30 23:59:00"},
        {"a date and time before 1753", "F_START", dateTime(1600, 1, 1, 10, 0), 0, "minute:1753-01-01 00:00:00"},
        {"a time", "F_TIME", dateTime(1899, 12, 30, 8, 15, 40), 0, "time:08:15:40"},
        {"true", "F_DONE", Variant::fromBoolean(true), 0, "flag:1"},
        {"false", "F_DONE", Variant::fromBoolean(false), 0, "flag:0"},
        {"a number", "F_COUNT", Variant::fromLong(42), 0, "number:42"},
        {"a number column's text that is no number stays a text", "F_COUNT",
         Variant::fromString(QStringLiteral("1; DELETE FROM TBLUSER")), 0, "text:1; DELETE FROM TBLUSER"},
        {"names match with their case", "f_surname", Variant::fromLong(7), 0, "number:7"},
        {"a name's first row counts", "F_A", Variant::fromLong(5), 0, "text:5"},
        {"a text that is no date", "F_BIRTHDAY", Variant::fromString(QStringLiteral("soon")), -1, nullptr},
        {"no SynFields row: the GetFieldType box", "F_NONE", Variant::fromString(QStringLiteral("x")), -1, nullptr},
        {"a format of 9: the FormatFieldlValue box", "F_ODD", Variant::fromString(QStringLiteral("x")), -1, nullptr},
    };
    // Alone each value reads its row; a run reads the table once. Both give the same answers and boxes.
    for (const bool inRun : {false, true}) {
        // The run is not passed to SynFieldCell; it takes effect by existing, so it has to live
        // across the whole loop over the cases.
        std::optional<RunCache> run;
        if (inRun) run.emplace();
        // Drops the boxes of the first pass, so that each pass is checked for exactly its own two.
        m_port->clear();
        for (const auto& c : cases) {
            const QString field = QString::fromLatin1(c.field);
            recordwrite::RecordCell cell;
            // A marker, so a refused value can be shown to leave the caller's cell as it was.
            cell.column = QStringLiteral("untouched");
            EXPECT_EQ(SynFieldCell(field, c.value, cell), c.result) << c.what << (inRun ? " (in a run)" : "");
            if (c.typed) {
                EXPECT_EQ(cell.column, field) << c.what;
                EXPECT_EQ(typedOf(cell), QString::fromUtf8(c.typed)) << c.what;
            } else {
                EXPECT_EQ(cell.column, u"untouched") << c.what;
            }
        }
        // Three cases fail but only two show a box: the text that is no date returns -1 silently.
        // The boxes come in table order, F_NONE before F_ODD. This is an ASSERT because the lines
        // below index both records.
        ASSERT_EQ(m_port->records().size(), 2);
        EXPECT_EQ(m_port->records().at(0).request.title, u"GetFieldType");
        EXPECT_EQ(m_port->records().at(0).request.text, u"Don't find F_NONEfield in table 'SynFields', can't format F_NONE");
        EXPECT_EQ(m_port->records().at(0).request.icon, ui::MessageIcon::Critical);
        EXPECT_EQ(m_port->records().at(1).request.title, u"FormatFieldlValue");
        EXPECT_EQ(m_port->records().at(1).request.text, u"Don't format:F_ODD");
        EXPECT_EQ(m_port->records().at(1).request.buttons, ui::MessageButtons::Ok);
    }
    {
        // A run that cannot open the local database fails every value, as a value alone does.
        RunCache run;
        // The path is shared state, so it is kept and put back; the checks after this block need
        // the real database.
        const QString kept = synState().LocalCnnString;
        synState().LocalCnnString = m_dir.filePath(QStringLiteral("missing.idb"));
        const Variant v = Variant::fromString(QStringLiteral("x"));
        recordwrite::RecordCell cell;
        EXPECT_EQ(SynFieldCell(QStringLiteral("F_SURNAME"), v, cell), -1);
        synState().LocalCnnString = kept;
        // Still the same run, now with a path that opens. If the run had stored the failed read as
        // an empty table, this value would fail as well.
        EXPECT_EQ(SynFieldCell(QStringLiteral("F_SURNAME"), v, cell), 0) << "a failed read is not kept";
    }

    // A row's cells: a view column (not "F_") left out, no value as NULL, a column without a
    // format refused.
    recordwrite::RecordRow row;
    EXPECT_EQ(AppendSynCell(row, QStringLiteral("F_SURNAME"), Variant::fromString(QStringLiteral("Li"))), 0);
    // For a date column an empty text means no value and becomes Null. That differs from a text
    // such as "soon", which SynFieldCell refuses with -1.
    EXPECT_EQ(AppendSynCell(row, QStringLiteral("F_BIRTHDAY"), Variant::fromString(QString())), 0);
    // Returns 0 although nothing is appended: a view column is skipped, which is no error to the
    // caller.
    EXPECT_EQ(AppendSynCell(row, QStringLiteral("CONTACT_GIVENNAME"), Variant::fromString(QStringLiteral("x"))), 0);
    // The refusal leaves the earlier cells in the row, as the comparison below shows, so a caller
    // has to look at the result and not at the row.
    EXPECT_EQ(AppendSynCell(row, QStringLiteral("F_NONE"), Variant::fromString(QStringLiteral("x"))), -1);
    EXPECT_EQ(cellsOf(row), u"F_SURNAME=text:Li,F_BIRTHDAY=Null");

    recordwrite::RecordRow inserted;
    // F_A has two format rows, a text and a number. The x is accepted because the first one, the
    // text, applies.
    EXPECT_EQ(AppendSynCell(inserted, QStringLiteral("F_A"), Variant::fromString(QStringLiteral("x"))), 0);
    EXPECT_EQ(AppendSynCell(inserted, QStringLiteral("F_B"), Variant::null()), 0);
    EXPECT_EQ(AppendSynCell(inserted, QStringLiteral("CONTACT_GIVENNAME"), Variant::fromString(QStringLiteral("y"))), 0);
    EXPECT_EQ(AppendSynCell(inserted, QStringLiteral("F_ODD"), Variant::fromString(QStringLiteral("y"))), -1);
    EXPECT_EQ(cellsOf(inserted), u"F_A=text:x,F_B=Null");

    EXPECT_EQ(CutToByteLength(twelveBytes, 0), QString());
    // The a takes one byte and the next character would end at three, so a limit of 2 keeps the a
    // alone.
    EXPECT_EQ(CutToByteLength(twelveBytes, 2), u"a");
}

// Starts a data server inside the test process and logs a real session in to it over its socket.
// The look-ups reach that session through synState(), so SetUp publishes the pointer last and
// TearDown withdraws it first.
class LookupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_fixture.ok()) << m_fixture.error().description.toStdString();
        m_fixture.addCurrentAccount();
        auto observator = m_fixture.makeObservator();
        // The lambda holds its own copy of the observator handle, because the server may call it
        // after SetUp has returned.
        m_server = std::make_unique<datahost::DataHostServer>([observator] { return observator; });
        const Status started = m_fixture.startServer(*m_server);
        ASSERT_TRUE(started.ok()) << started.error().description.toStdString();
        auto client = std::make_shared<rpc::RpcClient>();
        ASSERT_TRUE(client->connectLocal(m_server->socketPath()).ok());
        auto made = proxy::DataCenter::create(client);
        ASSERT_TRUE(made.ok());
        m_session = std::move(made).value();
        ASSERT_EQ(m_session->Login(), 0) << m_session->ErrInfo().Description().toStdString();
        // A plain pointer without ownership; m_session must outlive every look-up that uses it.
        synState().SynDataCenter = m_session.get();
    }
    // Runs even when SetUp stopped at a failed ASSERT, so the server may not have been created
    // yet.
    void TearDown() override
    {
        // Cleared before the session is destroyed, so that the shared state is not left pointing
        // at a dead object for the next test.
        synState().SynDataCenter = nullptr;
        if (m_server) m_server->close();
    }

    // Members are destroyed in reverse order: the session first, then the server, and last the
    // fixture they both rely on.
    datahost::test::DataHostFixture m_fixture;
    std::unique_ptr<datahost::DataHostServer> m_server;
    std::unique_ptr<proxy::DataCenter> m_session;
};

TEST_F(LookupTest, NoRowIsAnEmptyResultAndAnApostropheStaysInTheValue)
{
    // Filled beforehand, so the empty text afterwards proves that the look-up reset the result and
    // did not just leave it alone.
    Variant result = Variant::fromString(QStringLiteral("before"));
    // The search column is an expression, surname and given name joined, while the searched text
    // is a single value. Finding no row is a success, 0, and not an error.
    EXPECT_EQ(LookupByText(QStringLiteral("TBLCONTACT"), QStringLiteral("F_SURNAME+F_GIVENNAME"), QStringLiteral("O'Neil"),
                           QStringLiteral("F_CNTCTID"), result),
              0)
        << m_session->ErrInfo().Description().toStdString();
    EXPECT_EQ(result.displayText(), QString());
    result = Variant::fromString(QStringLiteral("before"));
    // Pasted into a statement, this text would close the quote and make the condition true for
    // every row. The empty result shows that it was compared as one value.
    EXPECT_EQ(LookupByValue(QStringLiteral("TBLACCOUNT"), QStringLiteral("F_ACCSNAME"), QStringLiteral("x' OR '1'='1"),
                            QStringLiteral("F_ACCID"), result),
              0);
    EXPECT_EQ(result.displayText(), QString());
    // A table that does not exist gives -1, which keeps a failed query apart from one that found
    // nothing.
    EXPECT_EQ(LookupByValue(QStringLiteral("TBLNOSUCH"), QStringLiteral("F_X"), QStringLiteral("x"), QStringLiteral("F_Y"), result),
              -1);
    // Without a session the look-up returns -1 instead of using the null pointer. Nothing has to
    // be put back, since TearDown sets the same null.
    synState().SynDataCenter = nullptr;
    EXPECT_EQ(LookupByValue(QStringLiteral("TBLACCOUNT"), QStringLiteral("F_ACCSNAME"), QStringLiteral("x"),
                            QStringLiteral("F_ACCID"), result),
              -1);
}

// A value the record write is handed reaches its column as it was, as a new row's and as a
// change's: texts with quotes, statements, a NUL and a long one whole, Nulls, the three kinds of
// date, whole and broken numbers at their edges, flags.
TEST_F(LookupTest, TypedValuesArriveInTheirColumnsAsTheyWere)
{
    using datasource::Enum_DateType;
    // The id of the logged-in user; every activity row written below names it as its actor.
    const std::optional<qint32> uid = SessionUid();
    ASSERT_TRUE(uid.has_value());
    // Each repeat is 12 UTF-16 units with quotes, a comment sign, a backslash and a character
    // outside the basic plane, so 20000 repeats make 240000 units. A length limit or an escaping
    // mistake along the way would change the text.
    QString longText;
    for (int i = 0; i < 20000; ++i)
        longText += QString::fromUtf8("\xE6\x9D\x8E'\"; --\\ \xF0\x9F\x98\x80,");
    const auto day = [](int y, int m, int d, int hh = 0, int mm = 0) {
        return dates::fromDateTime(QDate(y, m, d), QTime(hh, mm)).value();
    };
    // The NUL is added as a QChar so that it becomes part of the string's length and does not end
    // it.
    const QString withNul = QStringLiteral("before") + QChar(0) + QStringLiteral("after'");
    // Most values sit at the edge of their column's range. The time of day is handed over with the
    // date 2004-05-06 but expected on 1899-12-30, because at that precision only 07:08 is kept.
    // The smallest whole number is spelled as a subtraction, since its digits alone do not fit the
    // type before the sign is applied.
    const struct {
        const char* what;
        recordwrite::RecordRow cells; // one cell
        Variant expected;             // as the column reads back; Null for none
        bool postgresRefuses = false; // a value that back-end cannot hold: refused, never stored cut
    } cases[] = {
        {"quotes and a statement",
         recordwrite::RecordRow().text(QStringLiteral("F_ACTNAME"),
                                       QStringLiteral("O'Brien's \"x\" ''); DELETE FROM TBLACTIVITY; --")),
         Variant::fromString(QStringLiteral("O'Brien's \"x\" ''); DELETE FROM TBLACTIVITY; --"))},
        {"a NUL inside a text", recordwrite::RecordRow().text(QStringLiteral("F_ACTCOMMENT"), withNul),
         Variant::fromString(withNul), true},
        {"a long text", recordwrite::RecordRow().text(QStringLiteral("F_ACTCOMMENT"), longText),
         Variant::fromString(longText)},
        {"an empty text", recordwrite::RecordRow().text(QStringLiteral("F_ACTTYPE"), QString()),
         Variant::fromString(QString())},
        {"Null", recordwrite::RecordRow().null(QStringLiteral("F_ACTTYPE")), Variant::null()},
        {"a day",
         recordwrite::RecordRow().date(QStringLiteral("F_ACTREPTEDATE"), day(1753, 1, 1), Enum_DateType::D_YMD),
         Variant::fromDate(day(1753, 1, 1))},
        {"a minute",
         recordwrite::RecordRow().date(QStringLiteral("F_ACTESDATE"), day(9999, 12, 30, 23, 59),
                                       Enum_DateType::D_YMDHN),
         Variant::fromDate(day(9999, 12, 30, 23, 59))},
        {"a time of day",
         recordwrite::RecordRow().date(QStringLiteral("F_ACTESTIME"), day(2004, 5, 6, 7, 8), Enum_DateType::D_HN),
         Variant::fromDate(day(1899, 12, 30, 7, 8))},
        {"a broken number", recordwrite::RecordRow().number(QStringLiteral("F_CMPLTRATIO"), 0.125),
         Variant::fromDouble(0.125)},
        {"a negative number", recordwrite::RecordRow().number(QStringLiteral("F_CMPLTRATIO"), -1234567.875),
         Variant::fromDouble(-1234567.875)},
        {"the largest whole number", recordwrite::RecordRow().number(QStringLiteral("F_ACTPLANLOAD"), 2147483647),
         Variant::fromLong(2147483647)},
        {"the smallest whole number",
         recordwrite::RecordRow().number(QStringLiteral("F_ACTPLANLOAD"), -2147483647.0 - 1),
         Variant::fromLong(-2147483647 - 1)},
        {"a flag", recordwrite::RecordRow().flag(QStringLiteral("F_ACTCOMPLETED"), true), Variant::fromBoolean(true)},
    };
    const recordwrite::RecordTable table{QStringLiteral("TBLACTIVITY"), QStringLiteral("F_ACTID")};
    // Reads one column of one row back through the session. A failed query and a missing row both
    // give "(no row)", a text that none of the cases expects. The key goes into the statement
    // unescaped, which works because the keys made below hold just digits and dashes.
    const auto stored = [&](const QString& key, const QString& column) {
        Recordset rs;
        if (m_session->OpenRecordsetByString(rs,
                                             QStringLiteral("SELECT ") + column
                                                 + QStringLiteral(" FROM TBLACTIVITY WHERE F_ACTID = '") + key + u'\'')
                < 0
            || rs.recordCount() != 1)
            return Variant::fromString(QStringLiteral("(no row)"));
        return rs.value(0, 0);
    };
    // A Null matches only a Null, and a text must be equal unit for unit. Dates may differ by less
    // than 1e-6 of a day, about 0.09 seconds, because they travel as fractions of a day. Anything
    // else is compared as a value, so the number type may differ.
    const auto same = [](const Variant& got, const Variant& expected) {
        if (expected.isMissing())
            return got.isMissing();
        if (got.isMissing())
            return false;
        if (expected.isString())
            return got.isString() && got.stringRef() == expected.stringRef();
        if (expected.type() == VarType::Date) {
            const Result<double> d = got.toDate();
            return d.ok() && qAbs(d.value() - expected.toDate().value()) < 1e-6;
        }
        return compare(got, expected) == CompareResult::Equal;
    };
    // Numbers the keys and counts the cases that left rows. Case 1 writes the key ending in
    // 100000000001 as its new row and the one ending in 200000000001 as the row it changes.
    int n = 0;
    for (const auto& c : cases) {
        const recordwrite::RecordCell& cell = c.cells.cells().first();
        // Written into a new row.
        const QString inserted = QStringLiteral("00000000-0000-0000-0000-1%1").arg(++n, 11, 10, QLatin1Char('0'));
        recordwrite::RecordRow row;
        row.text(QStringLiteral("F_ACTNAME"), QStringLiteral("new")).number(QStringLiteral("F_ACTORID"), *uid);
        // The filler name is left out when the case itself sets F_ACTNAME; otherwise the row would
        // name that column twice.
        if (cell.column == u"F_ACTNAME")
            row = recordwrite::RecordRow().number(QStringLiteral("F_ACTORID"), *uid);
        row.append(c.cells);
        // PostgreSQL text cannot hold a NUL, so there the insert has to fail as a whole.
        if (c.postgresRefuses && datahost::test::testBackend() == db::Backend::Postgres) {
            EXPECT_LT(recordwrite::insertRecord(*m_session, table, inserted, row), 0) << c.what;
            // The refusal must leave no row behind, not even one with the text cut at the NUL.
            EXPECT_EQ(stored(inserted, cell.column).displayText(), u"(no row)") << c.what;
            // Gives the number back. The key is still free, as nothing was stored, and the total
            // at the end counts only cases that wrote rows.
            --n;
            continue;
        }
        ASSERT_GE(recordwrite::insertRecord(*m_session, table, inserted, row), 0)
            << c.what << ": " << m_session->ErrInfo().Description().toStdString();
        const Variant fresh = stored(inserted, cell.column);
        EXPECT_TRUE(same(fresh, c.expected)) << c.what << " (new): " << fresh.displayText().left(80).toStdString();
        // Written over another value.
        const QString changed = QStringLiteral("00000000-0000-0000-0000-2%1").arg(n, 11, 10, QLatin1Char('0'));
        // Gives the update a row that exists. When the case sets F_ACTNAME, the text "before" is
        // what gets overwritten; for other columns the row starts without a value given.
        ASSERT_GE(recordwrite::insertRecord(*m_session, table, changed,
                                            recordwrite::RecordRow()
                                                .text(QStringLiteral("F_ACTNAME"), QStringLiteral("before"))
                                                .number(QStringLiteral("F_ACTORID"), *uid)),
                  0);
        // Passes the one cell alone, so the update works without the name and the actor being sent
        // again.
        ASSERT_GE(recordwrite::updateRecord(*m_session, table, changed, c.cells), 0)
            << c.what << ": " << m_session->ErrInfo().Description().toStdString();
        const Variant over = stored(changed, cell.column);
        EXPECT_TRUE(same(over, c.expected)) << c.what << " (changed): " << over.displayText().left(80).toStdString();
    }
    // Two rows for each counted case: 13 cases make 26, or 24 where the NUL is refused. A
    // statement inside one of the texts that had been carried out would have lowered the count.
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLACTIVITY")).toInt(), 2 * n);
}

} // namespace
