// The locator over a registry store in a temporary folder. The configurator is stood in for by a
// starter that writes what the user would choose and starts a short real program, so the wait on
// a real process is exercised; "cannot start" and "does not end" are starters of their own.
#include "getdsl.h"

#include "installationsetup.h"
#include "localsysinfo.h"
#include "support.h"
#include "tglobalsettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace qv::location {
namespace {

// Checks the host the locator answers for various stored settings, and what happens when the
// configurator runs, cannot start or stays open. Most tests write a Stored value, build a locator
// over the same store and compare its result, with m_starts and configuratorStarted() telling
// whether anything was launched. The store has to be prepared before write() can load it, which
// SetUp does. By default asking is turned off, so a test that wants the configurator passes false
// for noAsk.
struct Stored {
    qint32 location = config::dslLocal;
    QString remote;
    bool noAsk = true;
};

class GetDSLTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(config::InstallationSetup::prepare(store(), config::itClient).ok());
    }

    [[nodiscard]] registry::RegistryStore store() const
    {
        return registry::RegistryStore(m_dir.filePath(QStringLiteral("machine")), m_dir.filePath(QStringLiteral("user")));
    }

    void write(const Stored& s)
    {
        // The stored settings are loaded first so that saving changes only these three. A failed
        // ASSERT leaves this helper alone, and the caller goes on.
        config::TGlobalSettings settings(config::ConfigMessages::ClientTitle, store());
        ASSERT_TRUE(settings.LoadFromReg().ok());
        settings.setLaunchDataServerAt(s.location);
        settings.setRemoteServerName(s.remote);
        settings.setNoAskLocation(s.noAsk);
        ASSERT_TRUE(settings.SaveToReg().ok());
    }

    // A starter that stores `choice` (as the configurator would) and runs a program that ends at once.
    GetDSL::Starter configuratorChoosing(std::optional<Stored> choice)
    {
        // The starter captures the fixture by pointer and must not outlive it; the choice is
        // copied. The settings are written before the process starts, so they are in place by the
        // time the wait can end.
        return [this, choice] {
            ++m_starts;
            if (choice)
                write(*choice);
            return config::Support::ShellExec(0, QStringLiteral("open"), QStringLiteral("true"), {}, {}, 1);
        };
    }

    [[nodiscard]] GetDSL locator(GetDSL::Starter starter)
    {
        GetDSL dsl;
        dsl.setStore(store());
        dsl.setStarter(std::move(starter));
        return dsl;
    }

    QTemporaryDir m_dir;
    int m_starts = 0;
};

TEST_F(GetDSLTest, AnswersByStoredLocationWithoutAskingWhenNoAskLocationIsSet)
{
    struct Case {
        const char* name;
        Stored stored;
        QString expected;
    };
    // Locations 0 and 7 are neither local nor remote and give an empty text without an error. A
    // name of two blanks is not empty, so it passes as it stands.
    const Case cases[] = {
        {"local even with a remote name", {config::dslLocal, QStringLiteral("far"), true}, LocalSysInfo::GetLocalComputerName()},
        {"remote by name", {config::dslRemote, QStringLiteral("SalesServer"), true}, QStringLiteral("SalesServer")},
        {"remote name of blanks kept", {config::dslRemote, QStringLiteral("  "), true}, QStringLiteral("  ")},
        {"location 0 answers empty", {0, QStringLiteral("far"), true}, QString()},
        {"location 7 answers empty", {7, QString(), true}, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write(c.stored);
        GetDSL dsl = locator(configuratorChoosing(std::nullopt));
        const Result<QString> host = dsl.GetServerComputerName();
        ASSERT_TRUE(host.ok()) << host.error().description.toStdString();
        EXPECT_EQ(host.value(), c.expected);
        EXPECT_FALSE(dsl.configuratorStarted());
    }
    // The counter is not reset between cases, so this covers the whole loop.
    EXPECT_EQ(m_starts, 0);
}

TEST_F(GetDSLTest, RemoteLocationWithoutNameIsError5514WithTheProgramTitle)
{
    write({config::dslRemote, QString(), true});
    // A title other than the default shows that the error's source comes from the constructor. No
    // starter is needed, as asking is turned off.
    GetDSL dsl(QStringLiteral("QUORVEL Sales System - System Manager"));
    dsl.setStore(store());
    const Result<QString> host = dsl.GetServerComputerName();
    ASSERT_FALSE(host.ok());
    // 5514 - 5000 = 514, which is 0x202, added to 0x80040000.
    EXPECT_EQ(host.error().number, 0x80040202u);
    EXPECT_EQ(host.error().source, QStringLiteral("QUORVEL Sales System - System Manager"));
    EXPECT_EQ(host.error().description, QStringLiteral("Remote server name has not been set."));
}

TEST_F(GetDSLTest, RunsTheConfiguratorAndReadsTheSettingsAgainWhenAsked)
{
    write({config::dslRemote, QStringLiteral("old"), false});
    // The store says remote until the starter changes it to local. Without the second read the
    // answer would be "old".
    GetDSL dsl = locator(configuratorChoosing(Stored{config::dslLocal, QStringLiteral("old"), false}));
    const Result<QString> host = dsl.GetServerComputerName();
    ASSERT_TRUE(host.ok());
    EXPECT_EQ(host.value(), LocalSysInfo::GetLocalComputerName());
    EXPECT_TRUE(dsl.configuratorStarted());
    EXPECT_EQ(m_starts, 1);
}

TEST_F(GetDSLTest, ConfiguratorLeavingAnEmptyRemoteNameGivesError5514)
{
    // The first read finds a valid local setting, so the error can only come from what the
    // configurator left behind.
    write({config::dslLocal, QString(), false});
    GetDSL dsl = locator(configuratorChoosing(Stored{config::dslRemote, QString(), false}));
    const Result<QString> host = dsl.GetServerComputerName();
    ASSERT_FALSE(host.ok());
    EXPECT_EQ(host.error().number, 0x80040202u);
}

TEST_F(GetDSLTest, ConfiguratorThatCannotBeStartedIsReportedAndNotWaitedFor)
{
    write({config::dslLocal, QString(), false});
    QTemporaryDir empty;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(empty.path());
    // The real start, from a folder without the configurator and with no such program on PATH.
    GetDSL dsl = locator([] {
        return config::Support::ShellExec(0, QStringLiteral("Open"), QStringLiteral("NoSuchConfigurator.EXE"),
                                          GetDSL::EmbeddedArgument, QStringLiteral("."), 1);
    });
    const Result<QString> host = dsl.GetServerComputerName();
    // Restored before the checks, because a failed ASSERT would return and leave later tests in a
    // folder that is about to be deleted.
    QDir::setCurrent(previous);
    ASSERT_FALSE(host.ok());
    EXPECT_EQ(host.error().number, 0x80040000u + 720u);
    EXPECT_TRUE(host.error().description.contains(QStringLiteral("could not be started")));
    // The flag is set only once the starter has returned a process.
    EXPECT_FALSE(dsl.configuratorStarted());
}

TEST_F(GetDSLTest, ConfiguratorStillOpenAfterTheTimeOutEndsTheWaitWithAnError)
{
    write({config::dslLocal, QString(), false});
    GetDSL dsl = locator([] {
        // The program runs for a second against a time-out of 100 ms, so the clock ends the wait
        // long before the process does.
        return config::Support::ShellExec(0, QStringLiteral("open"), QStringLiteral("sleep"), QStringLiteral("1"), {}, 1);
    });
    dsl.setTimeoutMs(100);
    const Result<QString> host = dsl.GetServerComputerName();
    ASSERT_FALSE(host.ok());
    EXPECT_EQ(host.error().number, 0x80040000u + 721u);
}

TEST_F(GetDSLTest, DefaultStartRunsTheConfiguratorFromTheWorkingFolderWithEmbedded)
{
    write({config::dslRemote, QStringLiteral("old"), false});
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // A stand-in configurator in the working folder that records its arguments.
    QFile script(folder.filePath(QStringLiteral("LaunchSetup")));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // Each argument is written with a bar after it, so a split or additional argument would show
    // up in the file.
    script.write("#!/bin/sh\nprintf '%s|' \"$@\" > arguments.txt\n");
    // Closing writes out the buffered text; the script has to be complete before it is run.
    script.close();
    ASSERT_TRUE(script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder.path());
    // No starter is set, so runConfigurator() falls back to startConfigurator().
    GetDSL dsl;
    dsl.setStore(store());
    const Result<QString> host = dsl.GetServerComputerName();
    QDir::setCurrent(previous);
    ASSERT_TRUE(host.ok()) << host.error().description.toStdString();
    EXPECT_TRUE(dsl.configuratorStarted());
    // The script touches no settings, so the second read finds the same remote name.
    EXPECT_EQ(host.value(), QStringLiteral("old"));
    QFile arguments(folder.filePath(QStringLiteral("arguments.txt")));
    ASSERT_TRUE(arguments.open(QIODevice::ReadOnly));
    EXPECT_EQ(arguments.readAll(), QByteArray("Embedded|"));
}

TEST_F(GetDSLTest, SettingsErrorsPassUnchanged)
{
    // This store was never prepared, so the first read fails and the configurator is not reached.
    // 5534 - 5000 = 534, which is 0x216.
    QTemporaryDir bare;
    GetDSL dsl;
    dsl.setStore(registry::RegistryStore(bare.filePath(QStringLiteral("m")), bare.filePath(QStringLiteral("u"))));
    const Result<QString> host = dsl.GetServerComputerName();
    ASSERT_FALSE(host.ok());
    EXPECT_EQ(host.error().number, 0x80040216u); // the installation type cannot be read
}

TEST(LocalSysInfoTest, NameIsNeverEmptyAndMatchesItselfWithoutCase)
{
    const QString name = LocalSysInfo::GetLocalComputerName();
    EXPECT_FALSE(name.isEmpty());
    EXPECT_LE(name.size(), 255);
    EXPECT_TRUE(LocalSysInfo::isLocalComputer(name.toUpper()));
    // A name that merely begins with this computer's name must not match.
    EXPECT_FALSE(LocalSysInfo::isLocalComputer(name + QStringLiteral("-other")));
}

} // namespace
} // namespace qv::location

int main(int argc, char** argv)
{
    // GetDSL handles events during its wait only when an application object exists, so it is made
    // before the tests run.
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
