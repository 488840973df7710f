// The support routines: the modular transform, text in byte buffers, the log-line cipher, and
// starting programs without a shell.
#include "configtestfixture.h"
#include "support.h"
#include "timescale.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using qv::config::ShellProcess;
using qv::config::Support;

namespace {

// Waits up to ten seconds for a started program to end.
bool ends(ShellProcess& process)
{
    return process.hasEnded(10000);
}

} // namespace

TEST(Support, TransformKeepsWordsAtOrAboveTheModulus)
{
    // Four 16-bit words, high byte first, and one odd byte. Words at or above the modulus cannot
    // be restored from a remainder, so they pass through unchanged. A transformed word is always
    // below the modulus, so the way back can tell the two kinds apart.
    const QByteArray data = QByteArray::fromHex("fffffc00000100020a");
    const std::optional<QByteArray> out = Support::X2Y_On_N_E(data, 64507, 17);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->size(), data.size());
    EXPECT_EQ(out->left(4).toHex(), QByteArray("fffffc00")); // 65535 and 64512 are not below 64507
    EXPECT_EQ(out->mid(4, 2).toHex(), QByteArray("0001"));   // 1 to any power is 1
    // 2 to the power 17 is 131072, which leaves 2058 (0x080a) after two times 64507.
    EXPECT_NE(out->mid(6, 2).toHex(), QByteArray("0002"));
    EXPECT_EQ(out->right(1).toHex(), QByteArray("0a"));      // an odd last byte is copied
    // Unusable numbers give an empty result instead of unchanged data, so callers have to check
    // before they use it.
    EXPECT_FALSE(Support::X2Y_On_N_E(data, 65536, 17));
    EXPECT_FALSE(Support::X2Y_On_N_E(data, 1, 17));
    EXPECT_FALSE(Support::X2Y_On_N_E(data, 64507, 0));
}

TEST(Support, WriteStringToBuffer)
{
    struct Case {
        const char* name;
        QString text;
        int room;
        QByteArray written;
    };
    // The room is counted in bytes, and each of the two Chinese characters takes three in UTF-8.
    // With 5 bytes of room only the first is written, giving a count of 3, since half a character
    // could not be read back.
    const std::vector<Case> cases = {
        {"fits", QStringLiteral("line"), 8, "line"},
        {"exactly fits", QStringLiteral("line"), 4, "line"},
        {"cut short", QStringLiteral("line"), 2, "li"},
        {"no room", QStringLiteral("line"), 0, ""},
        {"chinese fits", QStringLiteral(u"销售"), 6, QStringLiteral(u"销售").toUtf8()},
        {"chinese cut between characters", QStringLiteral(u"销售"), 5, QStringLiteral(u"销").toUtf8()},
        {"empty text", QString(), 4, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The filler shows how far the call wrote: bytes past the returned count must still be #,
        // so there is no closing zero and no padding.
        QByteArray buffer(c.room, '#');
        const qint32 count = Support::WriteStringToBuffer(c.text, std::span<char>(buffer.data(), std::size_t(buffer.size())));
        EXPECT_EQ(count, c.written.size());
        EXPECT_EQ(buffer.left(count), c.written);
        EXPECT_EQ(buffer.mid(count), QByteArray(c.room - count, '#'));
    }
}

TEST(Support, ReadStringFromBufferEx)
{
    struct Case {
        const char* name;
        QByteArray buffer;
        QString terminator;
        QString text;
        qint32 consumed;
    };
    // The consumed count is in bytes and includes the terminator, so a caller can step forward by
    // it to the next line: one and its line end make 5, the two Chinese characters and a line feed
    // 7. At the end of the data it is 0. A missing or empty terminator takes all that is left.
    const std::vector<Case> cases = {
        {"first of two lines", "one\r\ntwo\r\n", QStringLiteral("\r\n"), QStringLiteral("one"), 5},
        {"empty line", "\r\nrest", QStringLiteral("\r\n"), QString(), 2},
        {"last line without terminator", "tail", QStringLiteral("\r\n"), QStringLiteral("tail"), 4},
        {"lone carriage return is text", "a\rb\r\n", QStringLiteral("\r\n"), QStringLiteral("a\rb"), 5},
        {"nothing left", "", QStringLiteral("\r\n"), QString(), 0},
        {"no terminator given", "all of it", QString(), QStringLiteral("all of it"), 9},
        {"longer terminator", "a||b||", QStringLiteral("||"), QStringLiteral("a"), 3},
        {"UTF-8 text", QStringLiteral(u"销售\n").toUtf8(), QStringLiteral("\n"), QStringLiteral(u"销售"), 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The old content must be replaced even when the line is empty or nothing is left to read.
        QString text = QStringLiteral("stale");
        EXPECT_EQ(Support::ReadStringFromBufferEx(c.terminator, text,
                                                  std::span<const char>(c.buffer.constData(), std::size_t(c.buffer.size()))),
                  c.consumed);
        EXPECT_EQ(text, c.text);
    }
}

TEST(Support, CipherUndoesItselfAndNeverMakesLineEnds)
{
    QByteArray plain;
    // Eight rounds put each byte value at eight different positions, 2048 bytes in all, so the
    // line-end rule is tried at more than one place in the key stream.
    for (int round = 0; round < 8; ++round) {
        for (int b = 0; b < 256; ++b)
            plain.append(char(b));
    }
    QByteArray data = plain;
    // data still shares its bytes with plain until the non-const data() call gives it a copy of
    // its own. That copy is what the span changes, so plain stays intact for the comparisons.
    const std::span<char> bytes(data.data(), std::size_t(data.size()));
    Support::G_Encrypt(bytes, bytes, 12345);
    EXPECT_NE(data, plain);
    for (qsizetype i = 0; i < data.size(); ++i) {
        const char p = plain.at(i);
        const char c = data.at(i);
        // Line feeds and carriage returns stay where they are; nothing else becomes one.
        if (p == '\n' || p == '\r') {
            EXPECT_EQ(c, p) << i;
        } else {
            // An encrypted line feed would cut one log line in two for anything that reads the log
            // line by line.
            EXPECT_TRUE(c != '\n' && c != '\r') << i;
        }
    }
    QByteArray otherKey = plain;
    Support::G_Encrypt(std::span<char>(otherKey.data(), std::size_t(otherKey.size())),
                       std::span<char>(otherKey.data(), std::size_t(otherKey.size())), 54321);
    EXPECT_NE(otherKey, data);
    Support::G_Decrypt(bytes, bytes, 12345);
    EXPECT_EQ(data, plain);

    // The installed key (from a store of this test's own): separate source and target, same result back.
    QTemporaryDir home;
    // Kept apart from the value because qgetenv returns an empty array both for an unset and for
    // an empty variable, and the two are restored differently.
    const bool hadHome = qEnvironmentVariableIsSet("QUORVEL_HOME");
    const QByteArray oldHome = qgetenv("QUORVEL_HOME");
    // The calls without a key argument look up the key themselves, and this variable points them
    // at an empty folder instead of the installation on the machine.
    qputenv("QUORVEL_HOME", home.path().toUtf8());
    QByteArray target(plain.size(), '\0');
    Support::G_Encrypt(std::span<const char>(plain.constData(), std::size_t(plain.size())),
                       std::span<char>(target.data(), std::size_t(target.size())));
    Support::G_Decrypt(std::span<char>(target.data(), std::size_t(target.size())),
                       std::span<char>(target.data(), std::size_t(target.size())));
    EXPECT_EQ(target, plain);
    // The environment belongs to the whole process, so later tests would otherwise look in a
    // folder that is deleted with home. The checks above are EXPECTs, which do not return early
    // and skip this line.
    hadHome ? qputenv("QUORVEL_HOME", oldHome) : qunsetenv("QUORVEL_HOME");
}

TEST(Support, ShellExecPassesArgumentsWithoutAShell)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A name a shell would split into two commands is one file name here.
    const QString odd = QStringLiteral("a;touch injected");
    // The quotes keep the first name together across its space, so touch receives two arguments.
    // Both are relative names and land in the folder passed as working directory. The verb is
    // accepted with a capital letter too.
    auto process = Support::ShellExec(0, QStringLiteral("Open"), QStringLiteral("touch"),
                                      QStringLiteral("\"%1\" plain").arg(odd), dir.path(), 1);
    ASSERT_TRUE(process);
    EXPECT_GT(process->processId(), 0);
    ASSERT_TRUE(ends(*process));
    EXPECT_TRUE(QFile::exists(dir.filePath(odd)));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("plain"))));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("injected"))));
}

TEST(Support, ShellExecFindsProgramsAndRefusesWhatItCannotStart)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A name written with ".EXE" finds the program without it.
    auto process = Support::ShellExec(0, QStringLiteral("open"), QStringLiteral("touch.EXE"), QStringLiteral("made"),
                                      dir.path(), 1);
    ASSERT_TRUE(process);
    ASSERT_TRUE(ends(*process));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("made"))));

    struct Case {
        const char* name;
        QString verb;
        QString file;
        QString folder;
    };
    // Each case has one thing wrong and the rest usable, so a refusal can have one cause only:
    // touch itself exists, as the calls above show. The caller learns of it through an empty
    // pointer.
    const std::vector<Case> cases = {
        {"no such program or file", QStringLiteral("open"), QStringLiteral("no-such-program-here"), dir.path()},
        {"unsupported verb", QStringLiteral("print"), QStringLiteral("touch"), dir.path()},
        {"no such folder", QStringLiteral("open"), QStringLiteral("touch"), dir.filePath(QStringLiteral("missing"))},
        {"no file", QStringLiteral("open"), QString(), dir.path()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(Support::ShellExec(0, c.verb, c.file, QString(), c.folder, 1));
    }
}

TEST(Support, StartedProgramCanBeWaitedOn)
{
    // An empty verb counts as open, and an empty folder is accepted as well.
    auto process = Support::ShellExec(0, QString(), QStringLiteral("sleep"), QStringLiteral("0.3"), QString(), 1);
    ASSERT_TRUE(process);
    // A wait of 0 asks without blocking. Right after the start the program must still be reported
    // as running.
    EXPECT_FALSE(process->hasEnded(0));
    QElapsedTimer timer;
    timer.start();
    // Short waits that run out must leave the process usable for the next question. The time limit
    // keeps a program that does not end from hanging the test.
    while (!process->hasEnded(1))
        ASSERT_LT(timer.elapsed(), qv::testing::scaledMs(10000)) << "bound stretched by " << qv::testing::timeScale() << " for this run's load";
    // Well below the 300 ms the program sleeps, because the timer starts after the program and
    // misses part of that time on a busy machine.
    EXPECT_GE(timer.elapsed(), 100);
    // The answer stays true when asked again after the end.
    EXPECT_TRUE(process->hasEnded(0));
}
