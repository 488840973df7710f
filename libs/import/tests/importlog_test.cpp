// The import log: the INI layout, replacing a repeated key, tabs as commas, escaped line breaks, a
// private file written whole, and a failed write shown once.
#include "clserror.h"
#include "importlog.h"
#include "importsession.h"
#include "importtexts.h"

#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"
#include "timescale.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

namespace {

using namespace qv;
using namespace qv::import;

// The marker returned when the file cannot be opened keeps a missing log from looking like an
// empty one in the comparisons.
QString readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("<missing>");
}

class ImportLogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // The fixture does not create the folder `sub`; the writer has to do it on the first
        // entry. `FailedWriteIsShownOnce` depends on this, since it puts a file under that name
        // beforehand.
        m_log = m_dir.filePath(QStringLiteral("sub/Error.log"));
    }
    QTemporaryDir m_dir;
    QString m_log;
    ImportSession m_session;
    std::shared_ptr<ui::RecordingMessageBoxPort> m_boxes = std::make_shared<ui::RecordingMessageBoxPort>();
    // This initializer reads `m_boxes`, so it must stay declared after it: members are built in
    // the order of declaration.
    ui::ScopedMessageBoxPort m_scope{m_boxes};
};

TEST_F(ImportLogTest, WritesSectionsKeysAndReplacesRepeatedKeys)
{
    m_session.FirstLineIsFieldName = 1;
    m_session.CurrentRecordNo = 4;
    const QString key = m_session.recordLabel() + importText(151);
    EXPECT_EQ(key, QStringLiteral("Record3Reject conflict record"));

    WriteImportLog(m_session, m_log, importText(180), key, QStringLiteral("Wang\tFang\t123"));
    WriteImportLog(m_session, m_log, importText(182), QStringLiteral("Record4"), QStringLiteral("x,y"));
    // The third entry repeats the first key, so its value takes the place of the earlier one
    // instead of adding a line, and its section stays ahead of the one opened in between.
    WriteImportLog(m_session, m_log, importText(180), key, QStringLiteral("Wang\tFang\t456"));
    FlushImportLog(m_session);
    EXPECT_EQ(readAll(m_log), QStringLiteral("[Failed Records]\nRecord3Reject conflict record=Wang,Fang,456\n"
                                             "[Incomplete Import]\nRecord4=x,y\n"));
    // The mask 0x0077 covers the read, write and execute bits of group and others in Qt's
    // permission flags; none may be set.
    EXPECT_EQ(QFile::permissions(m_log) & 0x0077, QFileDevice::Permissions());
    EXPECT_TRUE(m_boxes->records().isEmpty());
}

TEST_F(ImportLogTest, EachEntryIsInTheFileBeforeTheNextRecordAndACrashLosesNone)
{
    struct Step {
        const char* section;
        const char* key;
        const char* value;
    };
    // The sections alternate and the last step repeats the first key, so the entries include ones
    // that do not simply belong at the end of the final layout.
    const Step steps[] = {{"Failed Records", "Record1", "a"}, {"Incomplete Import", "Record2", "b"},
                          {"Failed Records", "Record3", "c"}, {"Failed Records", "Record1", "a2"}};
    {
        ImportSession session;
        for (const Step& step : steps) {
            SCOPED_TRACE(step.key);
            WriteImportLog(session, m_log, QString::fromLatin1(step.section), QString::fromLatin1(step.key),
                           QString::fromLatin1(step.value));
            // Read at once, as after a crash right here: the line is there.
            EXPECT_TRUE(readAll(m_log).contains(QStringLiteral("%1=%2\n").arg(QLatin1String(step.key), QLatin1String(step.value))))
                << readAll(m_log).toStdString();
        }
        // The session ends without a flush, as a crashed program would.
    }
    // The next writer reads what the crashed one left as the entries it wrote, and puts the file in
    // its plain layout again.
    ImportSession next;
    // This session has written nothing before, so the three older keys in the result can only come
    // from reading the file.
    WriteImportLog(next, m_log, QStringLiteral("Incomplete Import"), QStringLiteral("Record4"), QStringLiteral("d"));
    FlushImportLog(next);
    // `Record1` shows `a2`, the later value, but keeps its place ahead of `Record3`; `Record4`
    // joins the section that already exists.
    EXPECT_EQ(readAll(m_log), QStringLiteral("[Failed Records]\nRecord1=a2\nRecord3=c\n[Incomplete Import]\nRecord2=b\nRecord4=d\n"));
    EXPECT_EQ(QFile::permissions(m_log) & 0x0077, QFileDevice::Permissions());
    EXPECT_TRUE(m_boxes->records().isEmpty());
}

TEST_F(ImportLogTest, LineBreaksCannotBreakTheLayout)
{
    WriteImportLog(m_session, m_log, QStringLiteral("Failed Records"), QStringLiteral("Record1a=b\nc"),
                   QStringLiteral("\"one\r\ntwo\",x\\y"));
    FlushImportLog(m_session);
    // The `=` in the key is escaped because a bare one separates key and value. Line breaks become
    // `\r` and `\n` written out, and a backslash is doubled so that it cannot be mistaken for the
    // start of an escape. The quotes pass through unchanged.
    EXPECT_EQ(readAll(m_log), QStringLiteral("[Failed Records]\nRecord1a\\=b\\nc=\"one\\r\\ntwo\",x\\\\y\n"));
    // The same key again replaces, also when it needed escaping.
    WriteImportLog(m_session, m_log, QStringLiteral("Failed Records"), QStringLiteral("Record1a=b\nc"), QStringLiteral("z"));
    FlushImportLog(m_session);
    EXPECT_EQ(readAll(m_log), QStringLiteral("[Failed Records]\nRecord1a\\=b\\nc=z\n"));
}

TEST_F(ImportLogTest, FailedWriteIsShownOnce)
{
    // A file where the log's folder should be.
    QFile blocker(m_dir.filePath(QStringLiteral("sub")));
    // Opening for writing creates an empty file called `sub`, so no folder of that name can be
    // made and each write to the log fails.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    WriteImportLog(m_session, m_log, importText(180), QStringLiteral("Record1"), QStringLiteral("a"));
    WriteImportLog(m_session, m_log, importText(180), QStringLiteral("Record2"), QStringLiteral("b"));
    // Two writes failed but one box was shown, so the second failure in the same session stays
    // silent. The assertion stops the test before `first()` is called on an empty list.
    ASSERT_EQ(m_boxes->records().size(), 1);
    EXPECT_EQ(m_boxes->records().first().request.title, QStringLiteral("Error!"));
    EXPECT_TRUE(m_boxes->records().first().request.text.contains(m_log));
}

TEST_F(ImportLogTest, ManyEntriesAreWrittenWholeWithoutASyncEach)
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 1; i <= 3000; ++i)
        WriteImportLog(m_session, m_log, importText(180), QStringLiteral("Record%1").arg(i), QString(120, u'v'));
    FlushImportLog(m_session);
    const QString text = readAll(m_log);
    // 3000 entry lines and one section heading make 3001 line breaks; a missing or doubled entry
    // would change the number.
    EXPECT_EQ(text.count(u'\n'), 3001);
    // The time includes the final flush and the reading back, and the bound grows with the load of
    // the machine so that a slow run does not fail by itself.
    EXPECT_LT(timer.elapsed(), qv::testing::scaledMs(5000)) << "bound stretched by " << qv::testing::timeScale() << " for this run's load";
    EXPECT_TRUE(text.endsWith(QStringLiteral("Record3000=") + QString(120, u'v') + u'\n'));
}

// `boxes` is the number of message boxes expected, 0 or 1; `text` is compared only when there is
// one.
struct NumberCase {
    const char* name;
    qint32 number;
    QString description;
    int boxes;
    QString text;
};

class ShowErrorRule : public ::testing::TestWithParam<NumberCase> {};

TEST_P(ShowErrorRule, ShowsNumbersAsUsersSeeThem)
{
    auto boxes = std::make_shared<ui::RecordingMessageBoxPort>();
    ui::ScopedMessageBoxPort scope(boxes);
    ImportSession session;
    session.ErrorDisplay().ShowError(QStringLiteral("Error!"), GetParam().number, GetParam().description);
    ASSERT_EQ(boxes->records().size(), GetParam().boxes);
    if (GetParam().boxes > 0) {
        EXPECT_EQ(boxes->records().first().request.title, QStringLiteral("Error!"));
        EXPECT_EQ(boxes->records().first().request.text, GetParam().text);
        EXPECT_EQ(boxes->records().first().request.buttons, ui::MessageButtons::Ok);
    }
}

// 0x80040200 lies 0x200 above the base 0x80040000 and is shown as 512. The base itself would give
// offset 0, so it is shown as the full signed number. Number 0 drops the `Error:` line and shows
// the description alone, and with an empty description no box appears.
INSTANTIATE_TEST_SUITE_P(
    Numbers, ShowErrorRule,
    ::testing::Values(NumberCase{"ComponentNumberAsOffset", qint32(0x80040200u), QStringLiteral("d"), 1, QStringLiteral("Error:512\nd")},
                      NumberCase{"PlainNumber", 5, QStringLiteral("d"), 1, QStringLiteral("Error:5\nd")},
                      NumberCase{"BaseItselfStays", qint32(0x80040000u), QStringLiteral("d"), 1, QStringLiteral("Error:-2147221504\nd")},
                      NumberCase{"ZeroIsInformation", 0, QStringLiteral("d"), 1, QStringLiteral("d")},
                      NumberCase{"ZeroAndEmptyShowsNothing", 0, QString(), 0, QString()}),
    [](const ::testing::TestParamInfo<NumberCase>& info) { return std::string(info.param.name); });

// A port that raises more messages while its box is "open", as a box's event loop could.
class ReentrantPort : public ui::MessageBoxPort {
public:
    std::function<void()> whileOpen;
    QStringList shown;

protected:
    ui::MessageAnswer present(const ui::MessageBoxRequest& request) override
    {
        shown << request.text;
        // The callback is taken out of the member before it runs, so a second call of `present`
        // finds none and the messages are raised once rather than again for each box.
        if (auto f = std::exchange(whileOpen, nullptr))
            f();
        return ui::MessageAnswer::Ok;
    }
};

TEST(ClsError, MessagesWhileOpenAreAddedOnceNotLost)
{
    auto port = std::make_shared<ReentrantPort>();
    ui::ScopedMessageBoxPort scope(port);
    ImportSession session;
    // These calls arrive while the box with `first` is still open. The repeated `first` matches
    // the text on show and the second `second` matches one already waiting, so both are dropped.
    // What remains is joined by a line break and shown in one further box, which makes two in all.
    port->whileOpen = [&] {
        session.ErrorDisplay().ShowError(QStringLiteral("Error!"), 0, QStringLiteral("first"));
        session.ErrorDisplay().ShowError(QStringLiteral("Error!"), 0, QStringLiteral("second"));
        session.ErrorDisplay().ShowError(QStringLiteral("Error!"), 0, QStringLiteral("third"));
        session.ErrorDisplay().ShowError(QStringLiteral("Error!"), 0, QStringLiteral("second"));
    };
    session.ErrorDisplay().ShowError(QStringLiteral("Error!"), 0, QStringLiteral("first"));
    EXPECT_EQ(port->shown, (QStringList{QStringLiteral("first"), QStringLiteral("second\r\nthird")}));
}

} // namespace
