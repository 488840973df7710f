// Template placeholders replaced from the current row by the local merge tables, as a case table.
#include "mergefields.h"

#include "clsfields.h"
#include "clsrecordset.h"
#include "connection.h"

#include <QLocale>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qv::emailfax {
namespace {

class MergeFields : public ::testing::Test {
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale::c());
        db::Connection::Options options;
        options.path = m_dir.filePath(QStringLiteral("Base.idb"));
        options.create = true;
        auto opened = db::Connection::open(options);
        ASSERT_TRUE(opened.ok());
        m_db = std::move(opened).value();
        ASSERT_TRUE(m_db->executeScript(QStringLiteral(
                        "CREATE TABLE ReplaceObject (ReplaceObjectID INTEGER, ReplaceObjectName TEXT);"
                        "CREATE TABLE ReplaceField (HostID INTEGER, RDisplayName TEXT, RFieldName TEXT,"
                        " RAdditiveName TEXT, FieldFormat TEXT);"
                        "INSERT INTO ReplaceObject VALUES (1, 'Contact'), (2, 'Broken'), (3, 'Empty');"
                        "INSERT INTO ReplaceField VALUES"
                        " (1, '<Name>', 'F_GIVENNAME', 'F_SURNAME', NULL),"
                        " (1, '<Given>', 'F_GIVENNAME', NULL, ''),"
                        " (1, '<TitledGiven>', 'F_GIVENNAME', 'F_TITLE', NULL),"
                        " (1, '<Title>', 'F_TITLE', NULL, NULL),"
                        " (1, '<Born>', 'F_BORN', NULL, 'yyyy-mm-dd'),"
                        " (1, '<Amount>', 'F_AMOUNT', NULL, '#,##0.00'),"
                        " (2, '<Given>', 'F_GIVENNAME', NULL, NULL),"
                        " (2, '<Gone>', 'F_NOSUCH', NULL, NULL),"
                        " (2, '<Title>', 'F_TITLE', NULL, NULL);"))
                        .ok());
        struct Field {
            const char* name;
            datasource::Enum_FieldType type;
            Variant value;
        };
        const Field fields[] = {
            {"F_GIVENNAME", datasource::Enum_FieldType::F_Text, Variant::fromString(QStringLiteral("Ann"))},
            {"F_SURNAME", datasource::Enum_FieldType::F_Text, Variant::fromString(QStringLiteral("Lee"))},
            {"F_TITLE", datasource::Enum_FieldType::F_Text, Variant::null()},
            {"F_BORN", datasource::Enum_FieldType::F_Date, Variant::fromDate(46086)},
            {"F_AMOUNT", datasource::Enum_FieldType::F_Numeral, Variant::fromDouble(1234.5)},
        };
        for (const Field& f : fields) {
            datasource::ClsFields* field = m_source.Add(QString::fromLatin1(f.name));
            field->FieldType = f.type;
        }
        m_source.setRows(1);
        for (const Field& f : fields)
            (void)m_source.Item(QString::fromLatin1(f.name))->SetValue(f.value, 1);
    }

    QTemporaryDir m_dir;
    std::unique_ptr<db::Connection> m_db;
    datasource::ClsRecordset m_source;
};

TEST_F(MergeFields, PlaceholdersOfTheObjectAreReplacedFromTheCurrentRow)
{
    struct Case {
        const char* object;
        const char* text;
        const char* expected;
        int reports;
    };
    const Case cases[] = {
        // the additive field in front, one blank between
        {"Contact", "Dear <Name>,", "Dear Lee Ann,", 0},
        // three times, and a placeholder differing in case is left
        {"Contact", "<Given> <Given> <Given> <given>", "Ann Ann Ann <given>", 0},
        // Null gives nothing; an empty format inserts the value as it is
        {"Contact", "[<Title>][<Given>]", "[][Ann]", 0},
        // an additive field without a value leaves no blank in front
        {"Contact", "[<TitledGiven>]", "[Ann]", 0},
        // the display pictures of dates and numbers
        {"Contact", "<Born> <Amount>", "2026-03-05 1,234.50", 0},
        // an object without a row: unchanged, nothing reported
        {"Nobody", "<Given>", "<Given>", 0},
        {"Empty", "<Given>", "<Given>", 0},
        // an object name is data, never statement text
        {"x' OR '1'='1", "<Given>", "<Given>", 0},
        // a field the source lacks: reported once, what was replaced before stays, the rest is left
        {"Broken", "<Given> <Gone> <Title>", "Ann <Gone> <Title>", 1},
    };
    for (const Case& c : cases) {
        QString text = QString::fromUtf8(c.text);
        int reports = 0;
        ReplaceMergeFields(text, *m_db, m_source, QString::fromUtf8(c.object),
                           [&](const QString& source, qint32, const QString&) {
                               EXPECT_EQ(source, QStringLiteral("ReplaceMergeFields"));
                               ++reports;
                           });
        EXPECT_EQ(text, QString::fromUtf8(c.expected)) << c.object << " " << c.text;
        EXPECT_EQ(reports, c.reports) << c.object << " " << c.text;
    }
}

// The names as the program ships its placeholders: «FullName» as English names read, the given
// name first; «姓名» as Chinese ones, the surname first; for every kind that offers them.
TEST_F(MergeFields, ShippedFullNamesReadAsTheirLanguageWritesNames)
{
    db::Connection::Options options;
    options.path = QStringLiteral(QUORVEL_LOCALDB_FILE);
    options.readOnly = true;
    options.writeAheadLog = false;
    auto shipped = db::Connection::open(options);
    ASSERT_TRUE(shipped.ok()) << shipped.error().description.toStdString();
    for (const char* object : {"Contact", "Receipent", "HostContact"}) {
        // A record with every column the kind's placeholders name.
        Result<Recordset> columns = shipped.value()->query(
            QStringLiteral("SELECT RFieldName, RAdditiveName FROM ReplaceField INNER JOIN ReplaceObject "
                           "ON ReplaceObjectID = HostID WHERE ReplaceObjectName = ?"),
            {Variant::fromString(QString::fromLatin1(object))});
        ASSERT_TRUE(columns.ok());
        datasource::ClsRecordset record;
        QSet<QString> added;
        for (int r = 0; r < columns.value().recordCount(); ++r) {
            for (int c = 0; c < 2; ++c) {
                const QString name = columns.value().value(r, c).displayText();
                if (!name.isEmpty() && !added.contains(name.toUpper())) {
                    added.insert(name.toUpper());
                    record.Add(name)->FieldType = datasource::Enum_FieldType::F_Text;
                }
            }
        }
        ASSERT_TRUE(added.contains(QStringLiteral("F_SURNAME")) && added.contains(QStringLiteral("F_GIVENNAME"))) << object;
        record.setRows(1);
        (void)record.Item(QStringLiteral("F_GIVENNAME"))->SetValue(Variant::fromString(QStringLiteral("Ann")), 1);
        (void)record.Item(QStringLiteral("F_SURNAME"))->SetValue(Variant::fromString(QStringLiteral("Lee")), 1);
        QString text = QStringLiteral("«FullName» / «姓名»");
        int reports = 0;
        ReplaceMergeFields(text, *shipped.value(), record, QString::fromLatin1(object),
                           [&](const QString&, qint32, const QString&) { ++reports; });
        EXPECT_EQ(text, QStringLiteral("Ann Lee / Lee Ann")) << object;
        EXPECT_EQ(reports, 0) << object;
    }
}

TEST_F(MergeFields, ASourceWithoutRowsLeavesTheTextWithoutReadingTheTables)
{
    ASSERT_TRUE(m_db->executeScript(QStringLiteral("DROP TABLE ReplaceObject;")).ok());
    datasource::ClsRecordset empty;
    (void)empty.Add(QStringLiteral("F_GIVENNAME"));
    QString text = QStringLiteral("<Given>");
    int reports = 0;
    ReplaceMergeFields(text, *m_db, empty, QStringLiteral("Contact"),
                       [&](const QString&, qint32, const QString&) { ++reports; });
    EXPECT_EQ(text, QStringLiteral("<Given>"));
    EXPECT_EQ(reports, 0);
    // With rows, the missing table is a reported failure.
    ReplaceMergeFields(text, *m_db, m_source, QStringLiteral("Contact"),
                       [&](const QString&, qint32, const QString&) { ++reports; });
    EXPECT_EQ(reports, 1);
}

TEST(FormatFieldValue, EmptyNullAndUnformattedValues)
{
    EXPECT_EQ(FormatFieldValue(Variant(), Variant::fromString(QStringLiteral("0.00"))), QString());
    EXPECT_EQ(FormatFieldValue(Variant::null(), Variant()), QString());
    EXPECT_EQ(FormatFieldValue(Variant::fromString(QStringLiteral("x")), Variant::null()), QStringLiteral("x"));
}

} // namespace
} // namespace qv::emailfax
