// One program per user and desktop session: a copy that finds another starting ends, one that finds
// another running asks it to show its main window, and the running copy answers only the request it
// knows; copies in another desktop session are apart.
#include "runninginstance.h"

#include "desktopsession.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalSocket>
#include <QTemporaryDir>

#include <functional>

namespace qv::dialogs {
namespace {

const QString kTitle = QStringLiteral("QUORVEL Sales System [Bedrock Edition]");

// The bound is for a busy machine: what is awaited comes at once on a quiet one.
bool waitFor(const std::function<bool()>& done)
{
    QDeadlineTimer deadline(30000);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

class RunningInstanceTest : public ::testing::Test {
protected:
    QTemporaryDir m_dir;
};

TEST_F(RunningInstanceTest, NoneFoundLeavesThisCopyHoldingTheStartUpLock)
{
    RunningInstance first(kTitle, m_dir.path());
    EXPECT_EQ(first.FindRunningInstance(), 0);
    RunningInstance second(kTitle, m_dir.path());
    EXPECT_EQ(second.FindRunningInstance(), -1); // the first is still starting
}

TEST_F(RunningInstanceTest, SecondStartShowsTheRunningMainWindowAndEnds)
{
    RunningInstance first(kTitle, m_dir.path());
    ASSERT_EQ(first.FindRunningInstance(), 0);
    int shown = 0;
    ASSERT_TRUE(first.listen([&shown] { ++shown; }));
    first.releaseStartUpLock();

    RunningInstance second(kTitle, m_dir.path());
    EXPECT_EQ(second.FindRunningInstance(), 1);
    EXPECT_TRUE(waitFor([&shown] { return shown == 1; }));
    // The second copy gave the start-up lock back: a third one finds the running copy too.
    RunningInstance third(kTitle, m_dir.path());
    EXPECT_EQ(third.FindRunningInstance(), 1);
    EXPECT_TRUE(waitFor([&shown] { return shown == 2; }));
}

TEST_F(RunningInstanceTest, AnotherTitleIsAnotherProgram)
{
    RunningInstance first(kTitle, m_dir.path());
    ASSERT_EQ(first.FindRunningInstance(), 0);
    ASSERT_TRUE(first.listen([] {}));
    first.releaseStartUpLock();
    RunningInstance chinese(QStringLiteral("QUORVEL 销售管理系统 [Bedrock网络版]"), m_dir.path());
    EXPECT_EQ(chinese.FindRunningInstance(), 0);
}

TEST_F(RunningInstanceTest, AnotherDesktopSessionOfTheSameUserIsApart)
{
    // One folder for both, as without XDG_RUNTIME_DIR.
    RunningInstance first(kTitle, m_dir.path(), QStringLiteral("x11-:1"));
    ASSERT_EQ(first.FindRunningInstance(), 0);
    RunningInstance starting(kTitle, m_dir.path(), QStringLiteral("x11-:2"));
    EXPECT_EQ(starting.FindRunningInstance(), 0); // not held back by the other session's splash
    int shown = 0;
    ASSERT_TRUE(first.listen([&shown] { ++shown; }));
    first.releaseStartUpLock();
    ASSERT_TRUE(starting.listen([] {}));
    starting.releaseStartUpLock();
    RunningInstance again(kTitle, m_dir.path(), QStringLiteral("x11-:1"));
    EXPECT_EQ(again.FindRunningInstance(), 1);
    EXPECT_TRUE(waitFor([&shown] { return shown == 1; })); // its own session's copy was asked
}

// A runtime folder of 58 or 59 characters still leaves room for the socket's name within the 107
// bytes a socket's path may have (the name once took 53 of them).
TEST_F(RunningInstanceTest, ADeepRuntimeFolderStillListens)
{
    QString deep = m_dir.path();
    ASSERT_LT(deep.size(), 58);
    while (deep.size() < 58)
        deep += QStringLiteral("/r");
    ASSERT_TRUE(QDir().mkpath(deep));
    RunningInstance first(kTitle, deep, QStringLiteral("wayland-wayland-0"));
    ASSERT_EQ(first.FindRunningInstance(), 0);
    EXPECT_TRUE(first.listen([] {}));
}

TEST(DesktopSession, OneDisplayIsOneSession)
{
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    const QByteArray display = qgetenv("DISPLAY");
    qunsetenv("WAYLAND_DISPLAY");
    qputenv("DISPLAY", ":76.0");
    const QString screenZero = desktopSession();
    qputenv("DISPLAY", ":76");
    EXPECT_EQ(desktopSession(), screenZero);
    qputenv("DISPLAY", ":77");
    EXPECT_NE(desktopSession(), screenZero);
    qunsetenv("DISPLAY");
    EXPECT_EQ(desktopSession(), QString());
    EXPECT_EQ(desktopSessionSuffix(QString()), QString());
    qputenv("WAYLAND_DISPLAY", "wayland-0");
    EXPECT_EQ(desktopSession(), QStringLiteral("wayland-wayland-0"));
    wayland.isNull() ? qunsetenv("WAYLAND_DISPLAY") : qputenv("WAYLAND_DISPLAY", wayland);
    display.isNull() ? qunsetenv("DISPLAY") : qputenv("DISPLAY", display);
}

TEST_F(RunningInstanceTest, OtherRequestsAreIgnored)
{
    RunningInstance first(kTitle, m_dir.path());
    ASSERT_EQ(first.FindRunningInstance(), 0);
    int shown = 0;
    ASSERT_TRUE(first.listen([&shown] { ++shown; }));
    QLocalSocket socket;
    socket.connectToServer(first.socketPath());
    ASSERT_TRUE(socket.waitForConnected(30000));
    socket.write("quit\n");
    ASSERT_TRUE(socket.waitForBytesWritten(30000));
    EXPECT_TRUE(waitFor([&socket] {
        return socket.state() == QLocalSocket::UnconnectedState;
    })); // the running copy hangs up
    EXPECT_EQ(shown, 0);
}

TEST_F(RunningInstanceTest, StaleSocketOfACrashedClientIsReplaced)
{
    RunningInstance probe(kTitle, m_dir.path());
    QFile stale(probe.socketPath());
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();
    ASSERT_EQ(probe.FindRunningInstance(), 0);
    EXPECT_TRUE(probe.listen([] {}));
}

} // namespace
} // namespace qv::dialogs
