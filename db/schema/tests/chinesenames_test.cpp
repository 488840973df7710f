// The Chinese texts say opportunity and account as the column bar, menus and lists say them (商机,
// 客户): no text of the sales database, of the client's local database or of a string table carries
// the older words, and the category types name the two kinds so.
#include "localdatabase.h"
#include "temporarydatabase.h"

#include "db/connection.h"

#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace qv;

namespace {

// The words the Chinese texts no longer use for an opportunity.
const QStringList kOldWords = {QStringLiteral("机会"), QStringLiteral("业务机会")};

bool carriesAnOldWord(const QString& text)
{
    for (const QString& word : kOldWords) {
        if (text.contains(word))
            return true;
    }
    return false;
}

// Every table's text values that carry an old word, as "table.column: text"; except names the
// columns (table.column) left out.
QStringList oldWordsIn(db::Connection& c, const QStringList& except = {})
{
    QStringList found;
    auto tables = c.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
    if (!tables.ok())
        return {QStringLiteral("<error: %1>").arg(tables.error().description)};
    for (int t = 0; t < tables.value().recordCount(); ++t) {
        const QString table = tables.value().value(t, 0).displayText();
        auto rows = c.query(QStringLiteral("SELECT * FROM \"%1\"").arg(table));
        if (!rows.ok())
            continue;
        for (int r = 0; r < rows.value().recordCount(); ++r) {
            for (int f = 0; f < rows.value().fieldCount(); ++f) {
                const QString column = table + u'.' + rows.value().field(f).name;
                const QString text = rows.value().value(r, f).displayText();
                if (!except.contains(column, Qt::CaseInsensitive) && carriesAnOldWord(text))
                    found << column + QStringLiteral(": ") + text.left(80);
            }
        }
    }
    return found;
}

TEST(ChineseNames, TheSalesDatabaseSaysOpportunityAndAccountAsTheClientDoes)
{
    schema::testing::TemporaryDatabase database(schema::testing::TemporaryDatabase::Made::Applied);
    ASSERT_TRUE(database.ok()) << database.error().description.toStdString();
    auto c = database.connect();
    ASSERT_TRUE(c);
    const QStringList found = oldWordsIn(*c);
    EXPECT_TRUE(found.isEmpty()) << found.join(u'\n').toStdString();
    auto kinds = c->query(QStringLiteral("SELECT F_CATTYPECNAME FROM TURCATTYPE WHERE F_CATTYPEIDX IN (1, 2) ORDER BY F_CATTYPEIDX"));
    ASSERT_TRUE(kinds.ok());
    ASSERT_EQ(kinds.value().recordCount(), 2);
    EXPECT_EQ(kinds.value().value(0, 0).displayText(), QStringLiteral("商机"));
    EXPECT_EQ(kinds.value().value(1, 0).displayText(), QStringLiteral("客户"));
}

// The message templates' placeholders are what stored templates carry, and keep their spelling.
TEST(ChineseNames, TheLocalDatabaseSaysOpportunityAsTheClientDoes)
{
    const QStringList files = localdb::sqlFilesOf(QStringLiteral(QUORVEL_LOCALDB_DIR));
    ASSERT_FALSE(files.isEmpty());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString built = dir.filePath(QStringLiteral("Base.idb"));
    ASSERT_TRUE(localdb::buildLocalDatabase(built, files).ok());
    db::Connection::Options options;
    options.path = built;
    options.systemViews = false;
    auto opened = db::Connection::open(options);
    ASSERT_TRUE(opened.ok());
    const QStringList found = oldWordsIn(*opened.value(), {QStringLiteral("ReplaceField.RDisplayName")});
    EXPECT_TRUE(found.isEmpty()) << found.join(u'\n').toStdString();
}

TEST(ChineseNames, NoChineseStringTableSaysOpportunityOtherwise)
{
    QStringList found;
    int tables = 0;
    for (const char* room : {"client", "controls", "libs", "manager", "server", "platform", "datasource"}) {
        QDirIterator it(QStringLiteral(QUORVEL_SOURCE_DIR "/") + QLatin1String(room), {QStringLiteral("*.zh.txt")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
            ++tables;
            const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
            for (const QString& line : lines) {
                if (carriesAnOldWord(line))
                    found << file.fileName() + QStringLiteral(": ") + line;
            }
        }
    }
    EXPECT_GT(tables, 10);
    EXPECT_TRUE(found.isEmpty()) << found.join(u'\n').toStdString();
}

} // namespace
