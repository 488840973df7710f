// The message templates the build places in the data folder's "Template" folder: two per language,
// UTF-8, line 1 the subject, and every placeholder of a body one that a contact's send replaces.
#include "localdatabase.h"
#include "localtemplate.h"

#include "db/connection.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTemporaryDir>

namespace {

using namespace qv;

// Builds a fresh local database from its SQL files, reads the display names listed there for the
// replace object "Contact", and holds each .txt file of the template folder against that set. The
// set has to be filled before the folder is walked, as the placeholder check looks up each match
// in it.
TEST(MessageTemplates, TwoPerLanguageInUtf8WithASubjectAndKnownPlaceholders)
{
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("Base.idb"));
    ASSERT_TRUE(
        qv::schema::testing::LocalTemplate::build(base, localdb::sqlFilesOf(QStringLiteral(QUORVEL_LOCALDB_DIR))).ok());
    db::Connection::Options options;
    options.path = base;
    options.readOnly = true;
    auto connection = db::Connection::open(options);
    ASSERT_TRUE(connection.ok());
    auto rows = connection.value()->query(QStringLiteral(
        "SELECT F.RDisplayName FROM ReplaceField AS F INNER JOIN ReplaceObject AS O ON O.ReplaceObjectID = F.HostID "
        "WHERE O.ReplaceObjectName = 'Contact'"));
    ASSERT_TRUE(rows.ok());
    QSet<QString> placeholders;
    for (int row = 0; row < rows.value().recordCount(); ++row)
        placeholders.insert(rows.value().value(row, 0).displayText());

    const QDir folder(QStringLiteral(QUORVEL_MESSAGE_TEMPLATE_DIR));
    const QStringList files = folder.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
    EXPECT_TRUE(files.contains(QStringLiteral("Welcome.txt"))) << files.join(u',').toStdString();
    int chinese = 0;
    int english = 0;
    // A match keeps its guillemets, so the display names must be stored with them to be found; an
    // opening mark with no closing one matches nothing.
    static const QRegularExpression placeholder(QStringLiteral("«[^»]*»"));
    static const QRegularExpression han(QStringLiteral("\\p{Han}"));
    for (const QString& name : files) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        // Stateless makes a sequence cut off at the end of the file an error, where a stateful
        // decoder would wait for more bytes.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = utf8(file.readAll());
        EXPECT_FALSE(utf8.hasError()) << name.toStdString();
        const QStringList lines = text.split(u'\n');
        // A last line break counts here: "Subject\nBody\n" splits into three parts and passes,
        // "Subject\nBody" into two and fails.
        ASSERT_GT(lines.size(), 2) << name.toStdString();
        EXPECT_FALSE(lines.front().trimmed().isEmpty()) << name.toStdString() << ": no subject";
        EXPECT_FALSE(lines.front().contains(u'«')) << name.toStdString() << ": the subject is never merged";
        (text.contains(han) ? chinese : english) += 1;
        for (auto it = placeholder.globalMatch(text); it.hasNext();) {
            const QString found = it.next().captured();
            EXPECT_TRUE(placeholders.contains(found)) << name.toStdString() << ": " << found.toStdString();
        }
    }
    // One Han character anywhere in a file counts it as Chinese, so a Chinese name quoted in an
    // English template would turn 2 and 2 into 1 and 3.
    EXPECT_EQ(english, 2);
    EXPECT_EQ(chinese, 2);
}

} // namespace
