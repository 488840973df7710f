// The tests' copies of the client's local database: a copy is the file the SQL texts build, the
// template is built once and reused, each change to the texts names another template, and a failed
// build leaves the target as it was and nothing to copy.
#include "localdatabase.h"
#include "localtemplate.h"
#include "schematemplate.h"

#include "db/connection.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace qv;
using qv::schema::testing::LocalTemplate;
using qv::schema::testing::SchemaTemplate;

namespace {

// Answers false when the file cannot be opened or the write comes up short. The file is closed on
// return, so its bytes are out of the buffer before a caller reads it by path.
bool writeFile(const QString &path, const QByteArray &text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}

// Every table's definition and rows, in one text, to compare two files by.
QString contents(const QString &path)
{
    db::Connection::Options options;
    options.path = path;
    options.systemViews = false;
    auto opened = db::Connection::open(options);
    // A failure comes back as text and does not stop the test, so two files that both fail could
    // compare equal; callers must first check that one result really holds a schema.
    if (!opened.ok())
        return QStringLiteral("<cannot open: %1>").arg(opened.error().description);
    auto &c = *opened.value();
    // sqlite_master also lists indexes, views and triggers, so their definitions are compared too.
    // Ordering by type and name makes the text independent of the order in which things were
    // created.
    auto tables = c.query(QStringLiteral("SELECT name, sql FROM sqlite_master ORDER BY type, name"));
    if (!tables.ok())
        return QStringLiteral("<error: %1>").arg(tables.error().description);
    QString out;
    for (int row = 0; row < tables.value().recordCount(); ++row) {
        const QString name = tables.value().value(row, 0).displayText();
        out += tables.value().value(row, 1).displayText() + u'\n';
        // Rows are put in the order of their first column, so that the order of storage does not
        // decide the comparison where that column is unique.
        auto rows = c.query(QStringLiteral("SELECT * FROM \"%1\" ORDER BY 1").arg(name));
        if (!rows.ok())
            continue; // an index
        for (int r = 0; r < rows.value().recordCount(); ++r) {
            for (int f = 0; f < rows.value().fieldCount(); ++f)
                out += rows.value().value(r, f).displayText() + u'\t';
            out += u'\n';
        }
    }
    return out;
}

// QDir lists by name unless told otherwise, so two listings of an unchanged folder compare equal
// as they are.
QStringList templatesIn(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("local-*.idb")}, QDir::Files);
}

} // namespace

// Builds one file directly as the measure, then takes two copies through LocalTemplate and
// compares all of them by contents().
TEST(LocalTemplate, ACopyIsTheFileTheShippedTextsBuildAndTheTemplateIsBuiltOnce)
{
    const QStringList files = localdb::sqlFilesOf(QStringLiteral(QUORVEL_LOCALDB_DIR));
    ASSERT_FALSE(files.isEmpty());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString built = dir.filePath(QStringLiteral("built.idb"));
    ASSERT_TRUE(localdb::buildLocalDatabase(built, files).ok());

    const QString copied = dir.filePath(QStringLiteral("Base.idb"));
    // What was there before goes, as a build replaces it.
    ASSERT_TRUE(writeFile(copied, "not a database"));
    const Status first = LocalTemplate::build(copied, files);
    ASSERT_TRUE(first.ok()) << first.error().description.toStdString();
    const QString expected = contents(built);
    // Without this check two error texts from contents() could pass for two equal databases.
    ASSERT_TRUE(expected.contains(QStringLiteral("CREATE TABLE"))) << expected.left(200).toStdString();
    EXPECT_EQ(contents(copied), expected);
    // A file copy can take over the permissions of its source, so the copy's are compared with
    // those of a file built in place.
    EXPECT_EQ(QFileInfo(copied).permissions(), QFileInfo(built).permissions());
    EXPECT_FALSE(QFileInfo::exists(copied + QStringLiteral(".copying")));

    const QString name = LocalTemplate::fileName(files).value();
    const QString templatePath = QDir(SchemaTemplate::folder()).filePath(name);
    ASSERT_TRUE(QFileInfo::exists(templatePath));
    // Noted before the second build. An equal time afterwards shows that the second copy came from
    // the template already there.
    const QDateTime made = QFileInfo(templatePath).lastModified();
    const QString second = dir.filePath(QStringLiteral("second.idb"));
    ASSERT_TRUE(LocalTemplate::build(second, files).ok());
    EXPECT_EQ(contents(second), expected);
    EXPECT_EQ(QFileInfo(templatePath).lastModified(), made) << "the template was built again";
    // A copy is a file of its own: writing it leaves the template as it was.
    EXPECT_TRUE(writeFile(second, "changed"));
    EXPECT_EQ(contents(templatePath), expected);
}

// The name must follow from the list of files and from their texts, since a name that stayed the
// same after a change would hand out a copy of the older schema.
TEST(LocalTemplate, EachChangeToTheTextsNamesAnotherTemplateAndAFailedBuildLeavesNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString a = dir.filePath(QStringLiteral("a.sql"));
    const QString b = dir.filePath(QStringLiteral("b.sql"));
    const QString c = dir.filePath(QStringLiteral("c.sql"));
    ASSERT_TRUE(writeFile(a, "CREATE TABLE T (N INT);\n"));
    ASSERT_TRUE(writeFile(b, "INSERT INTO T VALUES (1);\n"));
    ASSERT_TRUE(writeFile(c, "INSERT INTO T VALUES (1);\n")); // b's text under another name

    const QString base = LocalTemplate::fileName({a, b}).value();
    EXPECT_EQ(LocalTemplate::fileName({a, b}).value(), base) << "the same texts, the same name";
    // Each list departs from {a, b} in one respect. c.sql holds the same bytes as b.sql, so in the
    // last case nothing but the file's name differs.
    const std::vector<std::pair<const char *, QStringList>> others = {
        {"a file more", {a, b, c}},
        {"a file fewer", {a}},
        {"another order", {b, a}},
        {"the same text under another name", {a, c}},
    };
    for (const auto &[what, files] : others)
        EXPECT_NE(LocalTemplate::fileName(files).value(), base) << what;
    // The paths are those base was named from, so the new name can come only from the file that
    // was rewritten.
    ASSERT_TRUE(writeFile(b, "INSERT INTO T VALUES (2);\n"));
    EXPECT_NE(LocalTemplate::fileName({a, b}).value(), base) << "an edited text";
    EXPECT_FALSE(LocalTemplate::fileName({a, dir.filePath(QStringLiteral("missing.sql"))}).ok());

    // A text that fails: the build's own error, the old file kept, no template to copy.
    const QString broken = dir.filePath(QStringLiteral("broken.sql"));
    // a.sql runs first and succeeds, then this insert names a table that does not exist: the build
    // fails when it is already under way.
    ASSERT_TRUE(writeFile(broken, "INSERT INTO Missing VALUES (1);\n"));
    const QString target = dir.filePath(QStringLiteral("Base.idb"));
    ASSERT_TRUE(writeFile(target, "kept"));
    // The folder may hold templates from other tests, so the test compares listings from before
    // and after and does not expect an empty folder.
    const QStringList before = templatesIn(SchemaTemplate::folder());
    const Status failed = LocalTemplate::build(target, {a, broken});
    ASSERT_FALSE(failed.ok());
    // The same files built without a template give the error to expect, so a failure met while
    // making the template must read no differently to the caller.
    const Status direct = localdb::buildLocalDatabase(dir.filePath(QStringLiteral("direct.idb")), {a, broken});
    ASSERT_FALSE(direct.ok());
    EXPECT_EQ(failed.error().description, direct.error().description);
    EXPECT_TRUE(failed.error().description.contains(QStringLiteral("broken.sql")))
        << failed.error().description.toStdString();
    QFile kept(target);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("kept"));
    EXPECT_EQ(templatesIn(SchemaTemplate::folder()), before);
    EXPECT_TRUE(QDir(SchemaTemplate::folder()).entryList({QStringLiteral("*.part*")}, QDir::Files).isEmpty());
}
