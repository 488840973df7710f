// The tests' copies of the schema: a copy is the database the steps make, a changed step makes
// another template, builders racing for one template each leave a whole file, and a failed build
// leaves nothing to copy.
#include "schematemplate.h"
#include "schematool.h"
#include "temporarydatabase.h"

#include "db/connection.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

using namespace qv;
using qv::schema::SchemaStep;
using qv::schema::SchemaTool;
using qv::schema::testing::SchemaTemplate;
using qv::schema::testing::TemporaryDatabase;

namespace {

SchemaStep templateStep(int version, const QString &sql, const QString &name = {})
{
    return SchemaStep{version, name.isEmpty() ? QStringLiteral("%1_test").arg(version, 4, 10, QLatin1Char('0')) : name, sql, {}};
}

const QList<SchemaStep> templateSteps = {
    templateStep(1, QStringLiteral("CREATE TABLE A (N INT PRIMARY KEY,\n T TEXT);\n")),
    templateStep(2, QStringLiteral("INSERT INTO A VALUES (1, 'one'), (2, NULL); CREATE INDEX A_T ON A (T);")),
};

std::unique_ptr<db::Connection> openFile(const QString &path)
{
    db::Connection::Options options;
    options.path = path;
    auto opened = db::Connection::open(options);
    return opened.ok() ? std::move(opened).value() : nullptr;
}

QStringList column(db::Connection &c, const QString &sql)
{
    auto rs = c.query(sql);
    if (!rs.ok())
        return {QStringLiteral("<error: %1>").arg(rs.error().description)};
    QStringList out;
    for (int row = 0; row < rs.value().recordCount(); ++row)
        out << rs.value().value(row, 0).displayText();
    return out;
}

// A row's times within a day of now (the steps' rows stamped as they were made: a copy has the
// template's; the stamps may be in a zone other than the test's own) as one word; any other time stays.
QString withoutTimesOfMaking(QString row)
{
    static const QRegularExpression stamp(QStringLiteral("'(\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d)(\\.\\d+)?'"));
    const QDateTime now = QDateTime::currentDateTime();
    QRegularExpressionMatchIterator it = stamp.globalMatch(row);
    QList<QRegularExpressionMatch> recent;
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const QDateTime at = QDateTime::fromString(m.captured(1), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (at.isValid() && at < now.addDays(1) && at > now.addDays(-1))
            recent.prepend(m);
    }
    for (const QRegularExpressionMatch &m : recent)
        row.replace(m.capturedStart(), m.capturedLength(), QStringLiteral("<made>"));
    return row;
}

// What a database holds, as text: the file's settings, every object with its SQL and root page,
// and every row of every table (each cell as SQLite quotes it), but the times the ledger records
// and the rows' times of making.
QStringList dump(const QString &path)
{
    auto c = openFile(path);
    if (!c)
        return {QStringLiteral("<cannot open %1>").arg(path)};
    QStringList out;
    for (const char *pragma : {"user_version", "journal_mode", "page_size", "page_count", "freelist_count", "auto_vacuum",
                               "encoding", "application_id"})
        out << QStringLiteral("%1=%2").arg(QLatin1String(pragma),
                                           column(*c, QStringLiteral("PRAGMA %1").arg(QLatin1String(pragma))).join(u','));
    out << column(*c, QStringLiteral("SELECT type || ' ' || name || ' ' || tbl_name || ' ' || rootpage || ' ' || "
                                     "ifnull(sql, '') FROM sqlite_schema ORDER BY type, name"));
    for (const QString &table :
         column(*c, QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY name"))) {
        QStringList cells;
        for (const QString &name : column(*c, QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(table))) {
            if (table == QLatin1String("SYSSCHEMAVERSION") && name == QLatin1String("F_APPLIEDTIME"))
                continue;
            cells << QStringLiteral("quote(\"%1\")").arg(name);
        }
        QStringList rows = column(*c, QStringLiteral("SELECT %1 FROM \"%2\"").arg(cells.join(QStringLiteral(" || '|' || ")), table));
        for (QString &row : rows)
            row = withoutTimesOfMaking(row);
        rows.sort();
        out << QStringLiteral("%1: %2 rows").arg(table).arg(rows.size());
        out << rows;
    }
    return out;
}

} // namespace

TEST(SchemaTemplate, ACopyOfTheServerSchemaIsTheDatabaseTheStepsMake)
{
    TemporaryDatabase applied(TemporaryDatabase::Made::Applied);
    ASSERT_TRUE(applied.ok()) << applied.error().description.toStdString();
    TemporaryDatabase copied;
    ASSERT_TRUE(copied.ok()) << copied.error().description.toStdString();
    EXPECT_NE(applied.path(), copied.path());

    const QStringList fresh = dump(applied.path());
    const QStringList copy = dump(copied.path());
    ASSERT_GT(fresh.size(), 100) << fresh.join(u'\n').toStdString();
    EXPECT_TRUE(fresh.contains(QStringLiteral("journal_mode=wal")));
    EXPECT_EQ(fresh.size(), copy.size());
    for (qsizetype i = 0; i < std::min(fresh.size(), copy.size()); ++i)
        EXPECT_EQ(fresh.at(i).toStdString(), copy.at(i).toStdString());
    // The file itself: as large, as private, and no log beside it.
    EXPECT_EQ(QFileInfo(copied.path()).size(), QFileInfo(applied.path()).size());
    EXPECT_EQ(QFileInfo(copied.path()).permissions(), QFileInfo(applied.path()).permissions());
    const QFileDevice::Permissions process = QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;
    EXPECT_EQ(QFileInfo(copied.path()).permissions() & ~process, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_FALSE(QFileInfo::exists(copied.path() + QStringLiteral("-wal")));

    // Each copy is its own database.
    auto c = copied.connect();
    ASSERT_TRUE(c);
    ASSERT_TRUE(c->execute(QStringLiteral("INSERT INTO TBLTEAM (F_TEAMID, F_TEAMNAME) VALUES (77, 'Copy')")).ok());
    TemporaryDatabase another;
    ASSERT_TRUE(another.ok());
    EXPECT_EQ(another.connect()->queryValue(QStringLiteral("SELECT COUNT(*) FROM TBLTEAM WHERE F_TEAMID = 77")).value(),
              Variant::fromLong(0));
}

TEST(SchemaTemplate, EveryChangeToTheStepsNamesAnotherTemplate)
{
    const QString base = SchemaTemplate::fileName(SchemaTool(templateSteps));
    EXPECT_EQ(SchemaTemplate::fileName(SchemaTool(templateSteps)), base);
    // The steps are sorted by number: the order they were given in is no change.
    EXPECT_EQ(SchemaTemplate::fileName(SchemaTool({templateSteps.at(1), templateSteps.at(0)})), base);
    // Line ends do not change a step's checksum, so they do not change the template.
    EXPECT_EQ(SchemaTemplate::fileName(SchemaTool(
                  {templateStep(1, QString(templateSteps.at(0).sql).replace(u'\n', QStringLiteral("\r\n"))), templateSteps.at(1)})),
              base);

    const struct {
        const char *change;
        QList<SchemaStep> steps;
    } changes[] = {
        {"a step's text", {templateSteps.at(0), templateStep(2, QStringLiteral("INSERT INTO A VALUES (1, 'one');"))}},
        {"a step added", {templateSteps.at(0), templateSteps.at(1), templateStep(3, QStringLiteral("CREATE TABLE B (N INT);"))}},
        {"a step taken away", {templateSteps.at(0)}},
        {"a step renamed", {templateSteps.at(0), templateStep(2, templateSteps.at(1).sql, QStringLiteral("0002_other"))}},
        {"a step renumbered", {templateSteps.at(0), templateStep(3, templateSteps.at(1).sql, templateSteps.at(1).name)}},
        {"no steps", {}},
    };
    QStringList names{base};
    for (const auto &c : changes) {
        const QString name = SchemaTemplate::fileName(SchemaTool(c.steps));
        EXPECT_FALSE(names.contains(name)) << c.change;
        names << name;
    }
}

TEST(SchemaTemplate, BuildersRacingForOneTemplateEachLeaveAWholeFile)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    auto tool = SchemaTool::serverSchema();
    ASSERT_TRUE(tool.ok());
    constexpr int kBuilders = 4;
    std::vector<Result<QString>> found(kBuilders, Result<QString>(QString()));
    std::vector<Status> copiedStatus(kBuilders);
    {
        std::vector<std::thread> builders;
        for (int i = 0; i < kBuilders; ++i) {
            builders.emplace_back([&, i] {
                found[i] = SchemaTemplate::ensure(tool.value(), folder.path());
                if (found[i].ok())
                    copiedStatus[i] = SchemaTemplate::copy(found[i].value(), folder.filePath(QStringLiteral("copy%1.db").arg(i)));
            });
        }
        for (std::thread &t : builders)
            t.join();
    }
    const QStringList expected = dump(found[0].ok() ? found[0].value() : QString());
    for (int i = 0; i < kBuilders; ++i) {
        ASSERT_TRUE(found[i].ok()) << found[i].error().description.toStdString();
        EXPECT_EQ(found[i].value(), QDir(folder.path()).filePath(SchemaTemplate::fileName(tool.value())));
        ASSERT_TRUE(copiedStatus[i].ok()) << copiedStatus[i].error().description.toStdString();
        EXPECT_EQ(dump(folder.filePath(QStringLiteral("copy%1.db").arg(i))), expected) << i;
    }
    // Only the template and the copies: no builder's file was left aside.
    QStringList left = QDir(folder.path()).entryList(QDir::Files);
    left.sort();
    QStringList wanted{SchemaTemplate::fileName(tool.value())};
    for (int i = 0; i < kBuilders; ++i)
        wanted << QStringLiteral("copy%1.db").arg(i);
    wanted.sort();
    EXPECT_EQ(left, wanted);
}

TEST(SchemaTemplate, AFailedBuildLeavesNothingToCopy)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const SchemaTool broken({templateSteps.at(0), templateStep(2, QStringLiteral("INSERT INTO Missing VALUES (1);"))});
    EXPECT_FALSE(SchemaTemplate::ensure(broken, folder.path()).ok());
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList());

    // The template that is there is used as it stands, not built again.
    const SchemaTool tool(templateSteps);
    auto made = SchemaTemplate::ensure(tool, folder.path());
    ASSERT_TRUE(made.ok()) << made.error().description.toStdString();
    const QDateTime builtAt = QFileInfo(made.value()).lastModified();
    auto again = SchemaTemplate::ensure(tool, folder.path());
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again.value(), made.value());
    EXPECT_EQ(QFileInfo(again.value()).lastModified(), builtAt);

    // A copy never overwrites a file that is there.
    const QString taken = folder.filePath(QStringLiteral("taken.db"));
    QFile file(taken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("mine");
    file.close();
    EXPECT_FALSE(SchemaTemplate::copy(made.value(), taken).ok());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("mine"));
    EXPECT_FALSE(SchemaTemplate::copy(folder.filePath(QStringLiteral("none.db")), folder.filePath(QStringLiteral("n.db"))).ok());
}
