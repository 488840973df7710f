// The merge data file and the merge itself, without a server: values as the data file writes them,
// the lines by which recipients are taken (reference files, the same headers in both languages from the
// build's local catalogue, the whole catalogue's names unique), the file read back, and a two-recipient merge read by python-docx and
// converted by the headless office converter.
#include "mailmergejob.h"
#include "mergedata.h"

#include "connection.h"
#include "docxtesting.h"
#include "language.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QJsonArray>
#include <QLocale>
#include <QTemporaryDir>

namespace qv::correspondence {
namespace {

using datasource::ClsFields;
using datasource::ClsRecordset;
using datasource::Enum_DateType;
using datasource::Enum_FieldType;
using datasource::Enum_NumType;
namespace wt = wordmerge::testing;

// CORRESPONDENCE_TEST_DATA has to be a string literal supplied by the build, because it is joined
// to "/" at compile time.
QString reference(const QString& name)
{
    return QStringLiteral(CORRESPONDENCE_TEST_DATA "/") + name;
}

// Compares text with the reference file; QUORVEL_UPDATE_GOLDEN=1 writes it.
void expectReference(const QString& text, const QString& name)
{
    // The helper returns void because the ASSERT macros leave by a plain return. A failed one ends
    // this helper only, and the calling test runs on.
    QFile file(reference(name));
    // In update mode the text is stored and nothing is compared, so such a run proves nothing
    // about the text. A normal run must follow it.
    if (qEnvironmentVariableIntValue("QUORVEL_UPDATE_GOLDEN") == 1) {
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
        return;
    }
    // Neither open uses text mode, so line ends are compared as they are: a reference file whose
    // CRLF was turned into LF no longer matches.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    EXPECT_EQ(text.toStdString(), QString::fromUtf8(file.readAll()).toStdString()) << name.toStdString();
}

Variant dateOf(const QDateTime& at)
{
    return Variant::fromQVariant(QVariant(at));
}

// Each test gets a fresh fixture, so selections, positions and values changed by one test do not
// reach the next. The language override and the default locale belong to the whole process, which
// is why TearDown has to put them back.
class MergeDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        text::setLanguageOverride(text::Language::English);
        // German swaps the two separators, 1.234,50 for 1,234.50, so a formatter that used the
        // default locale would fail the number cases at once.
        QLocale::setDefault(QLocale(QLocale::German)); // the file must not follow the user's locale
        ClsFields* name = requests.Add(QStringLiteral("OPP_NAME"));
        name->FieldType = Enum_FieldType::F_Text;
        ClsFields* amount = requests.Add(QStringLiteral("AMOUNT"));
        amount->FieldType = Enum_FieldType::F_Currency;
        // SymbolName names another column of the same record set, and the symbol is taken from the
        // row being written. Row 1 holds "$" and 1234.5, which reads back as $1,234.50.
        amount->SymbolName = QStringLiteral("CURR_SIGN");
        requests.Add(QStringLiteral("CURR_SIGN"))->FieldType = Enum_FieldType::F_Text;
        // Rows are made before any value is set, and they are counted from 1.
        requests.setRows(1);
        setValue(requests, "OPP_NAME", Variant::fromString(QStringLiteral("Big deal")), 1);
        setValue(requests, "AMOUNT", Variant::fromDouble(1234.5), 1);
        setValue(requests, "CURR_SIGN", Variant::fromString(QStringLiteral("$")), 1);

        // F_JOBTITLE is in the record set but not in recipientColumns and gets no value, so the
        // lines are built from the column list and not from whatever the record set holds.
        for (const char* f : {"F_SURNAME", "F_GIVENNAME", "F_JOBTITLE"})
            recipients.Add(QLatin1String(f))->FieldType = Enum_FieldType::F_Text;
        recipients.setRows(5);
        // The first surname carries both a comma and quotes, so it survives the trip through the
        // file only if the quoting and the reading agree.
        const QStringList surnames{QStringLiteral("Ode, \"Jr\""), QStringLiteral("Bee"), QStringLiteral("Cole"),
                                   QStringLiteral("Dunn"), QStringLiteral("Eve")};
        // Rows start at 1 and the list at 0, hence row - 1. Row 2 is left without a given name on
        // purpose; the name test relies on that null.
        for (int row = 1; row <= 5; ++row) {
            setValue(recipients, "F_SURNAME", Variant::fromString(surnames.at(row - 1)), row);
            setValue(recipients, "F_GIVENNAME", row == 2 ? Variant::null() : Variant::fromString(QStringLiteral("G%1").arg(row)), row);
        }
        // Eight values, matched by position to the eight names of the sender header. Empty ones
        // must stay in the list, or the later values would move under the wrong names.
        source.sender = {QStringLiteral("Sue"), QStringLiteral("Smith"), QStringLiteral("East"), QString(),
                         QString(), QString(), QStringLiteral("sue@example.com"), QString()};
        source.requests = &requests;
        // The third column names a field the record set lacks. It still takes its place in every
        // line, as the count of 8 + 3 + 2 fields further down requires.
        source.requestColumns = {{QStringLiteral("Opportunity"), QStringLiteral("OPP_NAME"), {}, {}},
                                 {QStringLiteral("Amount"), QStringLiteral("AMOUNT"), {}, {}},
                                 {QStringLiteral("Missing"), QStringLiteral("NO_SUCH_COLUMN"), {}, {}}};
        source.recipients = &recipients;
        source.recipientColumns = {{QStringLiteral("LastName"), QStringLiteral("F_SURNAME"), {}, {}},
                                   {QStringLiteral("FirstName"), QStringLiteral("F_GIVENNAME"), {}, {}}};
    }
    void TearDown() override
    {
        QLocale::setDefault(QLocale::c());
        text::setLanguageOverride(std::nullopt);
    }
    // Static and given the record set, so tests can also fill sets of their own. The name is read
    // as Latin-1, and a true result from SetValue counts as failure.
    static void setValue(ClsRecordset& rs, const char* field, const Variant& value, qint32 row)
    {
        // The guard must be a named local: it then lives to the end of the function and covers the
        // SetValue call below.
        datasource::QuietAssignment quiet;
        ASSERT_FALSE(rs.Item(QString::fromLatin1(field))->SetValue(value, row));
    }
    // EXPECT is used here because ASSERT cannot return from a function that yields a value. On
    // failure the result is null, so each caller asserts the pointer before using it.
    std::unique_ptr<db::Connection> catalogue()
    {
        db::Connection::Options options;
        options.path = QStringLiteral(QUORVEL_LOCALDB_FILE);
        // The tests only read the build's catalogue, so it is opened read-only.
        options.readOnly = true;
        options.writeAheadLog = false;
        auto opened = db::Connection::open(options);
        EXPECT_TRUE(opened.ok()) << opened.error().description.toStdString();
        return opened.ok() ? std::move(opened).value() : nullptr;
    }

    // The source keeps pointers to these two record sets. Declared before it, they are destroyed
    // after it.
    ClsRecordset requests;
    ClsRecordset recipients;
    MergeDataSource source;
};

// Pins which kinds are put in quotes. Text, plain numbers, money and nulls are quoted; booleans,
// percentages and dates are not. Grouped numbers need the quotes, since the comma in 1,234 would
// otherwise split the value into two fields.
TEST_F(MergeDataTest, ValuesAreWrittenByTheirKind)
{
    ClsRecordset rs;
    ClsFields* f = rs.Add(QStringLiteral("V"));
    rs.Add(QStringLiteral("SIGN"))->FieldType = Enum_FieldType::F_Text;
    rs.setRows(1);
    // The written member is the exact text expected in the file, with its surrounding quotes where
    // the kind has them.
    struct Case {
        const char* name;
        Enum_FieldType type;
        Enum_NumType num;
        Enum_DateType date;
        Variant value;
        const char* written;
    };
    // All parts but the year are single digits, so the zero padding is checked too. The date cases
    // differ only in how much of this one moment they keep.
    const QDateTime at(QDate(2026, 3, 4), QTime(5, 6, 7));
    // Truth is judged by value and not by variant type: a Long of 0 gives N and a Long of -1 gives
    // Y.
    const Case cases[] = {
        {"text with quote and comma", Enum_FieldType::F_Text, {}, {}, Variant::fromString(QStringLiteral("a \"b\", c")),
         "\"a \"\"b\"\", c\""},
        {"null text", Enum_FieldType::F_Text, {}, {}, Variant::null(), "\"\""},
        {"null number", Enum_FieldType::F_Numeral, {}, {}, Variant::null(), "\"\""},
        {"boolean true", Enum_FieldType::F_Boolean, {}, {}, Variant::fromBoolean(true), "Y"},
        {"boolean false", Enum_FieldType::F_Boolean, {}, {}, Variant::fromLong(0), "N"},
        {"locked", Enum_FieldType::F_Locked, {}, {}, Variant::fromLong(-1), "Y"},
        {"integer", Enum_FieldType::F_Numeral, Enum_NumType::N_Integer, {}, Variant::fromLong(1234), "\"1,234\""},
        {"float", Enum_FieldType::F_Numeral, Enum_NumType::N_Float, {}, Variant::fromDouble(1234.5), "\"1,234.50\""},
        {"percent", Enum_FieldType::F_Numeral, Enum_NumType::N_Percent, {}, Variant::fromDouble(0.25), "25%"},
        {"auto-coded", Enum_FieldType::F_AutoCoding, {}, {}, Variant::fromLong(12345), "\"12,345\""},
        {"date and time", Enum_FieldType::F_Date, {}, Enum_DateType::D_YMDHNS, dateOf(at), "2026-03-04 05:06:07"},
        {"to the minute", Enum_FieldType::F_Date, {}, Enum_DateType::D_YMDHN, dateOf(at), "2026-03-04 05:06"},
        {"date", Enum_FieldType::F_Date, {}, Enum_DateType::D_YMD, dateOf(at), "2026-03-04"},
        {"time", Enum_FieldType::F_Date, {}, Enum_DateType::D_HNS, dateOf(at), "05:06:07"},
        {"hours", Enum_FieldType::F_Date, {}, Enum_DateType::D_HN, dateOf(at), "05:06"},
        {"other", Enum_FieldType::F_Other, {}, {}, Variant::fromLong(7), "\"7\""},
    };
    // One field is reused for all cases, so each case sets all three type members. The {} entries
    // clear what the case before left behind.
    for (const Case& c : cases) {
        f->FieldType = c.type;
        f->NumType = c.num;
        f->DateType = c.date;
        MergeDataTest::setValue(rs, "V", c.value, 1);
        EXPECT_EQ(FormatMergeValue(*f, 1).toStdString(), c.written) << c.name;
    }
    // Money: the row's symbol in front.
    f->FieldType = Enum_FieldType::F_Currency;
    f->SymbolName = QStringLiteral("SIGN");
    MergeDataTest::setValue(rs, "SIGN", Variant::fromString(QStringLiteral("¥")), 1);
    MergeDataTest::setValue(rs, "V", Variant::fromDouble(1234.5), 1);
    EXPECT_EQ(FormatMergeValue(*f, 1), QStringLiteral("\"¥1,234.50\""));
    // A single quote character becomes four: it is doubled, then enclosed in a pair.
    EXPECT_EQ(QuoteMergeText(QStringLiteral("\"")), QStringLiteral("\"\"\"\""));
}

// The last argument picks the recipients: 1 takes every row, 2 takes the selected rows or, with
// none selected, the current one, and an unknown value such as 7 yields the header line alone.
TEST_F(MergeDataTest, LinesTakeAllTheSelectedOrTheCurrentRecipient)
{
    // The text ends in a comma, yet the record read back below has 13 fields and not 14, so the
    // first request column's name must follow that comma directly.
    const QString header = QStringLiteral("UserFirstName,UserLastName,UserTeamName,UserJobTitle,UserOfficeTel,UserOfficeFax,UserEamil,UserMobile,");
    // The lines carry no line ends of their own; the join and the final CRLF supply them.
    expectReference(mergeDataLines(header, source, 1).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"),
                    QStringLiteral("all.txt"));
    // Ctrl adds to the selection, so after the second call both rows 2 and 4 are selected, giving
    // the header and two lines.
    ASSERT_FALSE(recipients.SysSetMutliSelectRows(true, 2, datasource::Enum_SelectRow::Ctrl));
    ASSERT_FALSE(recipients.SysSetMutliSelectRows(true, 4, datasource::Enum_SelectRow::Ctrl));
    const QStringList two = mergeDataLines(header, source, 2);
    ASSERT_EQ(two.size(), 3);
    expectReference(two.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"), QStringLiteral("selected.txt"));
    // The selection has to be cleared first, because the current row counts only when nothing is
    // selected. Row 3 is then Cole with G3.
    ASSERT_FALSE(recipients.ClearSelectRows());
    recipients.setAbsolutePosition(3);
    const QStringList current = mergeDataLines(header, source, 2);
    ASSERT_EQ(current.size(), 2);
    EXPECT_TRUE(current.at(1).endsWith(QStringLiteral(",\"Cole\",\"G3\""))) << current.at(1).toStdString();
    EXPECT_EQ(mergeDataLines(header, source, 7).size(), 1);

    // Written to a file of its own, read back value for value.
    QTemporaryDir dir;
    // The title holds a colon, quotes and a slash. The slash must not survive into the file name,
    // or it would point into a subfolder; the second check below looks at the part after the
    // folder for that reason.
    const Result<QString> path = writeMergeDataFile(dir.path(), QStringLiteral("Offer: \"A\"/1"), mergeDataLines(header, source, 1));
    ASSERT_TRUE(path.ok()) << path.error().description.toStdString();
    EXPECT_TRUE(path.value().startsWith(dir.path() + u'/'));
    EXPECT_FALSE(path.value().mid(dir.path().size() + 1).contains(u'/'));
    // The same title again must give another path. The first file is read only after this write,
    // so had it been overwritten with the lone header, the five records below would be missing.
    const Result<QString> second = writeMergeDataFile(dir.path(), QStringLiteral("Offer: \"A\"/1"), {header});
    ASSERT_TRUE(second.ok());
    EXPECT_NE(second.value(), path.value());
    const Result<QList<MergeRecord>> read = readMergeDataFile(path.value());
    ASSERT_TRUE(read.ok()) << read.error().description.toStdString();
    ASSERT_EQ(read.value().size(), 5);
    const MergeRecord& first = read.value().first();
    // Eight sender fields, three request columns and two recipient columns.
    ASSERT_EQ(first.size(), 8 + 3 + 2);
    EXPECT_EQ(first.at(0), std::pair(QStringLiteral("UserFirstName"), QStringLiteral("Sue")));
    // Positions follow the header: sender 0 to 7, Opportunity 8, Amount 9, Missing 10, LastName
    // 11. The enclosing quotes are gone and the doubled ones are single again.
    EXPECT_EQ(first.at(9), std::pair(QStringLiteral("Amount"), QStringLiteral("$1,234.50")));
    EXPECT_EQ(first.at(11), std::pair(QStringLiteral("LastName"), QStringLiteral("Ode, \"Jr\"")));
}

// Names and order must match the eight sender values, and the trailing comma is part of the text.
const QString kSenderHeader =
    QStringLiteral("UserFirstName,UserLastName,UserTeamName,UserJobTitle,UserOfficeTel,UserOfficeFax,UserEamil,UserMobile,");

// Both languages are compared with the same header.txt, so a header that changed with the language
// would fail in one of the two rounds.
TEST_F(MergeDataTest, HeadersAreTheCatalogueNamesInBothLanguages)
{
    const std::unique_ptr<db::Connection> base = catalogue();
    ASSERT_TRUE(base);
    for (const text::Language language : {text::Language::English, text::Language::Chinese}) {
        text::setLanguageOverride(language);
        MergeDataSource empty;
        const Result<QList<MergeColumn>> requestColumns = readMergeColumns(*base, {QStringLiteral("CorrOpportunity")});
        // Two groups asked for in one call come back as one list, used together as the recipient's
        // columns.
        const Result<QList<MergeColumn>> contactColumns =
            readMergeColumns(*base, {QStringLiteral("CorrContact"), QStringLiteral("ContactAccount")});
        ASSERT_TRUE(requestColumns.ok() && contactColumns.ok());
        empty.requestColumns = requestColumns.value();
        empty.recipientColumns = contactColumns.value();
        EXPECT_EQ(empty.requestColumns.first().field, QStringLiteral("F_CRSPDID"));
        // The captions ride along for documents that name fields by them.
        EXPECT_EQ(empty.requestColumns.first().captions, QStringList{QStringLiteral("请求编号")});
        // The source has columns but no record sets, so just the header line is expected. Joining
        // with an empty string keeps it as it is.
        expectReference(mergeDataLines(kSenderHeader, empty, 1).join(QString()) + QStringLiteral("\r\n"),
                        QStringLiteral("header.txt"));
    }
}

// The whole catalogue: every name of one data file once (letter case not counted, the sender's
// headers included), and every field's value taken from its own column, however many fields
// share a caption or a column.
TEST_F(MergeDataTest, EveryCatalogueNameIsUniqueAndFilledFromItsOwnColumn)
{
    const std::unique_ptr<db::Connection> base = catalogue();
    ASSERT_TRUE(base);
    const Result<QList<MergeColumn>> requestColumns = readMergeColumns(*base, {QStringLiteral("CorrOpportunity")});
    const Result<QList<MergeColumn>> contactColumns =
        readMergeColumns(*base, {QStringLiteral("CorrContact"), QStringLiteral("ContactAccount")});
    ASSERT_TRUE(requestColumns.ok() && contactColumns.ok());
    // These lower bounds keep the loops below from passing on an empty or nearly empty list.
    ASSERT_GT(requestColumns.value().size(), 10);
    ASSERT_GT(contactColumns.value().size(), 30);

    // One map serves the sender, request and recipient names, because they all stand in the same
    // header line. Its value says who had the name first, for the failure message.
    QHash<QString, QString> seen; // folded name -> where it was first
    QHash<QString, QString> captions;
    // Without SkipEmptyParts the trailing comma would add an empty name to the map.
    for (const QString& h : kSenderHeader.split(u',', Qt::SkipEmptyParts))
        seen.insert(h.toCaseFolded(), QStringLiteral("sender"));
    for (const auto* columns : {&requestColumns.value(), &contactColumns.value()}) {
        for (const MergeColumn& c : *columns) {
            EXPECT_FALSE(c.header.isEmpty()) << c.field.toStdString();
            EXPECT_FALSE(seen.contains(c.header.toCaseFolded()))
                << c.header.toStdString() << " (" << c.field.toStdString() << ") repeats "
                << seen.value(c.header.toCaseFolded()).toStdString();
            seen.insert(c.header.toCaseFolded(), c.field);
            // Captions are compared exactly, without folding, and must be unique across the
            // request and recipient columns together.
            for (const QString& caption : c.captions) {
                EXPECT_FALSE(captions.contains(caption)) << caption.toStdString() << " names "
                                                         << captions.value(caption).toStdString() << " and " << c.field.toStdString();
                captions.insert(caption, c.field);
            }
        }
    }
    // Each group's own names once.
    for (const char* group : {"RecipientGrid", "RecipientList"}) {
        // The set of names starts anew for each group, so these groups may share names with each
        // other or with the lists above.
        const Result<QList<MergeColumn>> columns = readMergeColumns(*base, {QLatin1String(group)});
        ASSERT_TRUE(columns.ok());
        EXPECT_FALSE(columns.value().isEmpty()) << group;
        QSet<QString> names;
        for (const MergeColumn& c : columns.value()) {
            EXPECT_FALSE(names.contains(c.header.toCaseFolded())) << group << ' ' << c.header.toStdString();
            names.insert(c.header.toCaseFolded());
        }
    }

    // A request and a recipient whose every column holds its own name: each header reads back
    // the value of its own column, and of no other.
    ClsRecordset request;
    ClsRecordset recipient;
    // The mark tells the two record sets apart: a field present in both would hold "R:" plus its
    // name in one and "C:" plus its name in the other, so a value taken from the wrong set is
    // noticed.
    for (const auto& [rs, columns, mark] : {std::tuple{&request, &requestColumns.value(), "R:"},
                                            std::tuple{&recipient, &contactColumns.value(), "C:"}}) {
        for (const MergeColumn& c : *columns) {
            // Several columns may read the same field, so it is added only the first time it is
            // met.
            if (!rs->Item(c.field))
                rs->Add(c.field)->FieldType = Enum_FieldType::F_Text;
        }
        rs->setRows(1);
        for (const MergeColumn& c : *columns)
            setValue(*rs, c.field.toLatin1().constData(), Variant::fromString(QLatin1String(mark) + c.field), 1);
    }
    MergeDataSource all;
    // One value for each of the eight sender names, which keeps the columns after them in step.
    all.sender = QStringList(8, QStringLiteral("me"));
    all.requests = &request;
    all.requestColumns = requestColumns.value();
    all.recipients = &recipient;
    all.recipientColumns = contactColumns.value();
    QTemporaryDir dir;
    const Result<QString> path = writeMergeDataFile(dir.path(), QStringLiteral("All"), mergeDataLines(kSenderHeader, all, 1));
    ASSERT_TRUE(path.ok());
    const Result<QList<MergeRecord>> read = readMergeDataFile(path.value());
    ASSERT_TRUE(read.ok()) << read.error().description.toStdString();
    ASSERT_EQ(read.value().size(), 1);
    // A repeated name would overwrite the earlier value here, so this lookup depends on the
    // uniqueness checked above.
    QHash<QString, QString> byName;
    for (const auto& [name, value] : read.value().first())
        byName.insert(name, value);
    for (const auto& [columns, mark] : {std::pair{&requestColumns.value(), "R:"}, std::pair{&contactColumns.value(), "C:"}}) {
        for (const MergeColumn& c : *columns)
            EXPECT_EQ(byName.value(c.header).toStdString(), (QLatin1String(mark) + c.field).toStdString()) << c.header.toStdString();
    }
}

// The language decides the order for Latin names only; Chinese names are surname first, with no
// space, in both. Outer blanks are trimmed, and when one part is empty the other stands alone
// without a stray space.
TEST_F(MergeDataTest, NamesReadAsTheContactScreensShowThem)
{
    struct Case {
        text::Language language;
        const char* surname;
        const char* given;
        const char* shown;
    };
    const Case cases[] = {
        {text::Language::English, "Smith", "John", "John Smith"},
        {text::Language::Chinese, "Smith", "John", "Smith John"},
        {text::Language::English, "张", "伟", "张伟"},
        {text::Language::Chinese, "张", "伟", "张伟"},
        {text::Language::English, "", "Cy", "Cy"},
        {text::Language::English, " Lee ", "", "Lee"},
        {text::Language::English, "", "", ""},
    };
    for (const Case& c : cases) {
        text::setLanguageOverride(c.language);
        EXPECT_EQ(contactDisplayName(QString::fromUtf8(c.surname), QString::fromUtf8(c.given)).toStdString(), c.shown)
            << c.surname << '/' << c.given;
    }
    // The recipients' table takes its name the same way: the surname is the further column.
    text::setLanguageOverride(text::Language::English);
    // The main field is the given name and the third member is the surname. Row 3 joins to "G3
    // Cole", while row 2 gives nothing although its surname is Bee, because its main field is
    // null.
    const MergeColumn name{QStringLiteral("Name"), QStringLiteral("F_GIVENNAME"), QStringLiteral("F_SURNAME"), {}};
    EXPECT_EQ(groupFieldValue(recipients, name, 3), QStringLiteral("G3 Cole"));
    EXPECT_EQ(groupFieldValue(recipients, name, 2), QString()); // no given name: nothing, as before
}

TEST_F(MergeDataTest, TwoRecipientsMergeIntoTwoPagesWithNoFieldLeft)
{
    QTemporaryDir dir;
    const QString letter = dir.filePath(QStringLiteral("letter.docx"));
    // The template is kept as an unpacked folder and zipped into a .docx for each run.
    ASSERT_TRUE(wt::packFolder(reference(QStringLiteral("letter")), letter));
    const Result<MailMergeJob> job = MailMergeJob::open(letter);
    ASSERT_TRUE(job.ok()) << job.error().description.toStdString();
    // The records are built by hand, so this test does not depend on the data file. None of them
    // supplies the letter's unknown field, whose place must come out blank.
    const QList<MergeRecord> records{
        {{"UserFirstName", "Sue"}, {"Opportunity", "Big deal"}, {"LastName", "Ode, \"Jr\""}, {"Name", "Ode Ann"},
         {"JobTitle", "Buyer"}},
        {{"UserFirstName", "Sue"}, {"Opportunity", "Big deal"}, {"LastName", "Bee"}, {"Name", "Bee Bob"},
         {"JobTitle", "Chief"}},
    };
    const Result<QByteArray> bytes = job.value().mergeAll(records);
    ASSERT_TRUE(bytes.ok()) << bytes.error().description.toStdString();
    const QString merged = dir.filePath(QStringLiteral("merged.docx"));
    QFile out(merged);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes.value());
    // Closing flushes the buffered bytes; the tools below open the file by its path and could
    // otherwise find it cut short.
    out.close();

    // The raw XML is checked first, since this part needs neither python-docx nor the converter.
    const auto zipped = wt::runTool(QStringLiteral("/usr/bin/unzip"), {QStringLiteral("-p"), merged, QStringLiteral("word/document.xml")}, 20000);
    ASSERT_TRUE(zipped && zipped->exitCode == 0);
    EXPECT_FALSE(zipped->output.contains(QStringLiteral("MERGEFIELD"), Qt::CaseInsensitive));
    // Two recipients need one break between them; a second one would mean a break before the first
    // letter or after the last.
    EXPECT_EQ(zipped->output.count(QStringLiteral("w:type=\"page\"")), 1);

    // A skip leaves the test at once, so without python-docx the PDF check is not reached either.
    // Failures already recorded above still count.
    const std::optional<QJsonObject> read = wt::readWithPythonDocx(merged);
    if (!read)
        GTEST_SKIP() << "python-docx is not installed";
    QStringList paragraphs;
    for (const auto& p : read->value(QStringLiteral("paragraphs")).toArray())
        paragraphs << p.toObject().value(QStringLiteral("text")).toString();
    const QString all = paragraphs.join(u'\n');
    EXPECT_TRUE(all.contains(QStringLiteral("Dear Ode, \"Jr\","))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("Dear Bee,"))) << all.toStdString();
    // The line must occur once per letter, with the request's value repeated and the unknown field
    // leaving only the blank between the brackets.
    EXPECT_EQ(all.count(QStringLiteral("About Big deal from Sue; unknown: [ ]")), 2) << all.toStdString();
    const QJsonArray tables = read->value(QStringLiteral("tables")).toArray();
    // Each letter has its own table, read as table, row, cell from 0. Row 1 must hold that
    // recipient's values, which shows that records do not mix inside tables.
    ASSERT_EQ(tables.size(), 2);
    EXPECT_EQ(tables.at(0).toArray().at(1).toArray().at(0).toString(), QStringLiteral("Ode Ann"));
    EXPECT_EQ(tables.at(0).toArray().at(1).toArray().at(1).toString(), QStringLiteral("Buyer"));
    EXPECT_EQ(tables.at(1).toArray().at(1).toArray().at(0).toString(), QStringLiteral("Bee Bob"));
    EXPECT_EQ(tables.at(1).toArray().at(1).toArray().at(1).toString(), QStringLiteral("Chief"));

    // The converter is optional as well, so its absence skips the rest instead of failing it. Its
    // output goes to the temporary folder, which is removed when the test ends.
    const std::optional<QString> pdf = wt::convertToPdfText(merged, dir.path());
    if (!pdf)
        GTEST_SKIP() << "no headless office converter";
    EXPECT_TRUE(pdf->contains(QStringLiteral("Dear Bee,"))) << pdf->toStdString();
    EXPECT_EQ(pdf->count(u'\f') >= 1, true);
}

} // namespace
} // namespace qv::correspondence
