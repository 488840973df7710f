// Loading compiled-in tables by program and language, lookups of present and missing entries, and
// the answers for tables that cannot be found.
#include "stringtable.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>

namespace {

using qv::text::Language;
using qv::text::StringTable;

// Collects the warnings logged while it lives.
class WarningCatcher {
public:
    // The list is emptied before the handler goes in, so a catcher starts from zero even when an
    // earlier one collected messages. The handler that was active is kept for the destructor.
    WarningCatcher() { s_messages.clear(); m_previous = qInstallMessageHandler(&WarningCatcher::handle); }
    // Catchers must end in the reverse order of their creation, or an older handler would be put
    // back too early.
    ~WarningCatcher() { qInstallMessageHandler(m_previous); }
    [[nodiscard]] const QStringList& messages() const { return s_messages; }

private:
    // Messages of other types are dropped, not passed on to the previous handler, so they are not
    // printed while a catcher lives.
    static void handle(QtMsgType type, const QMessageLogContext&, const QString& message)
    {
        if (type == QtWarningMsg)
            s_messages.append(message);
    }
    // Static because Qt takes a plain function pointer as handler, which carries no object.
    // Catchers alive at the same time would thus share this list.
    static inline QStringList s_messages;
    QtMessageHandler m_previous = nullptr;
};

// Besides plain entries, the rows cover text that is easily damaged on the way in: the leading
// blank of 116, the line feed inside 200 and the trailing blank of 5578.
TEST(StringTable, LoadsTheCompiledTableOfEachLanguage)
{
    struct Case {
        Language language;
        int number;
        QString expected;
    };
    const Case cases[] = {
        {Language::English, 0, QStringLiteral("English")},
        {Language::Chinese, 0, QStringLiteral("Chinese")},
        {Language::English, 100, QStringLiteral("Error")},
        {Language::Chinese, 100, QString::fromUtf8("错误")},
        {Language::English, 116, QStringLiteral(" Record(s)")},
        {Language::Chinese, 1, QString::fromUtf8("错误： ")},
        {Language::English, 200, QStringLiteral("First line\nSecond line")},
        {Language::English, 5578, QStringLiteral("Ends in a blank ")},
    };
    for (const auto& c : cases) {
        const StringTable table = StringTable::load(QStringLiteral("TextTest"), c.language);
        // ASSERT leaves the test here, as lookups in a table that did not load would only add
        // misleading failures.
        ASSERT_TRUE(table.isLoaded()) << table.errorString().toStdString();
        EXPECT_EQ(table.language(), c.language);
        EXPECT_EQ(table.text(c.number), c.expected) << c.number;
    }
}

TEST(StringTable, LoadWithoutLanguageUsesTheLanguageInUse)
{
    const auto restore = qScopeGuard([] { qv::text::setLanguageOverride(std::nullopt); });
    // Two languages in turn show that load asks for the language in use at each call; an answer
    // remembered from the first round would fail the second.
    for (Language language : {Language::Chinese, Language::English}) {
        qv::text::setLanguageOverride(language);
        const StringTable table = StringTable::load(QStringLiteral("TextTest"));
        EXPECT_EQ(table.language(), language);
        EXPECT_EQ(table.text(0), qv::text::languageWord(language));
    }
}

TEST(StringTable, MissingEntryAnswersEmptyAndWarnsOnce)
{
    // Loaded before the catcher starts, so the count below holds just the warnings of the lookups.
    const StringTable table = StringTable::load(QStringLiteral("TextTest"), Language::English);
    WarningCatcher warnings;
    EXPECT_EQ(table.text(4242), QString());
    EXPECT_EQ(table.text(4242), QString());
    EXPECT_FALSE(table.contains(4242));
    // Two lookups of 4242 and one contains() leave a single warning: the repeat is silent, and so
    // is contains(). ASSERT, because first() must not be called on an empty list.
    ASSERT_EQ(warnings.messages().size(), 1);
    EXPECT_TRUE(warnings.messages().first().contains(QStringLiteral("4242")));
    EXPECT_TRUE(warnings.messages().first().contains(QStringLiteral("TextTest")));
}

TEST(StringTable, UnknownOrBadProgramGivesAnEmptyTableWithAReason)
{
    // An unknown name, a name that would lead out of the strings folder, and an empty one. All
    // three must end the same way: no entries, a reason and one warning.
    const QString names[] = {QStringLiteral("NoSuchProgram"), QStringLiteral("../TextTest"), QString()};
    for (const QString& name : names) {
        // Created anew for each name, which empties the list, so the count of 1 applies to this
        // name alone.
        WarningCatcher warnings;
        const StringTable table = StringTable::load(name, Language::English);
        EXPECT_FALSE(table.isLoaded()) << name.toStdString();
        EXPECT_FALSE(table.errorString().isEmpty()) << name.toStdString();
        EXPECT_EQ(table.count(), 0);
        EXPECT_EQ(warnings.messages().size(), 1) << name.toStdString();
    }
}

TEST(StringTable, FileWithBadLinesKeepsItsGoodLinesAndWarns)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Broken.en.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("0\tEnglish\nno tab here\n100\tError\n100\tagain\n");
    // Closing writes out what QFile still buffers; without it fromFile could read an incomplete
    // file.
    file.close();

    WarningCatcher warnings;
    const StringTable table = StringTable::fromFile(path, QStringLiteral("Broken"), Language::English);
    EXPECT_TRUE(table.isLoaded());
    EXPECT_EQ(table.count(), 2);
    EXPECT_EQ(table.text(100), QStringLiteral("Error"));
    EXPECT_EQ(warnings.messages().size(), 2);
}

TEST(StringTable, UnreadableFileIsNotLoaded)
{
    WarningCatcher warnings;
    // The macro must expand to a string literal, as it is joined with the file name at compile
    // time.
    const StringTable table = StringTable::fromFile(QStringLiteral(QUORVEL_TEXT_TEST_DATA "/Absent.en.txt"),
                                                    QStringLiteral("Absent"), Language::English);
    EXPECT_FALSE(table.isLoaded());
    EXPECT_TRUE(table.errorString().contains(QStringLiteral("Absent.en.txt")));
    EXPECT_EQ(warnings.messages().size(), 1);
}

TEST(StringTable, ResourcePathNamesProgramAndLanguage)
{
    EXPECT_EQ(StringTable::resourcePath(QStringLiteral("DataHost"), Language::Chinese),
              QStringLiteral(":/quorvel/strings/DataHost.zh.txt"));
}

// Arguments are filled in once: one that holds "%2" stays as it is, and a number without its
// argument is kept.
TEST(StringTable, FillArgumentsFillsEachNumberOnce)
{
    // In the first row, replacing %1 and then %2 one after the other would give "File a3.txt of
    // 3", because the inserted "a%2.txt" would be searched again. The last two rows show that a
    // "%" without a number is plain text.
    const struct {
        const char* text;
        QStringList args;
        const char* filled;
    } cases[] = {
        {"File %1 of %2", {QStringLiteral("a%2.txt"), QStringLiteral("3")}, "File a%2.txt of 3"},
        {"%1%1", {QStringLiteral("x")}, "xx"},
        {"%3 and %", {QStringLiteral("x")}, "%3 and %"},
        {"100%", {}, "100%"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fillArguments(QString::fromUtf8(c.text), c.args), QString::fromUtf8(c.filled)) << c.text;
}

} // namespace

