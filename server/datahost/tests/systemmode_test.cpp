// The team's server: one data server whose local socket the members of one group may open. Two
// accounts of this machine, each in a process of its own, are logged in at once and each is seen
// as himself; an account outside the group cannot reach the socket. The accounts are made for the
// test and removed afterwards, which needs root: the test is skipped otherwise.
#include "datahostfixture.h"
#include "datahostserver.h"

#include "calleridentity.h"

#include "db/connection.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

namespace {

using namespace qv;
using namespace qv::datahost::test;

int run(const QString& program, const QStringList& arguments)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(program, arguments);
    return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// Accounts and a group of the machine's own, gone again when the test ends.
class TemporaryAccounts {
public:
    explicit TemporaryAccounts(const QString& prefix) : m_prefix(prefix) {}
    ~TemporaryAccounts()
    {
        for (const QString& user : m_users)
            run(QStringLiteral("userdel"), {user});
        if (!m_group.isEmpty())
            run(QStringLiteral("groupdel"), {m_group});
    }
    bool addGroup()
    {
        m_group = m_prefix + QStringLiteral("g");
        return run(QStringLiteral("groupadd"), {m_group}) == 0;
    }
    // An account without a home; in the group when asked.
    bool addUser(const QString& suffix, bool member)
    {
        const QString name = m_prefix + suffix;
        QStringList arguments{QStringLiteral("--no-create-home"), QStringLiteral("--shell"), QStringLiteral("/bin/sh")};
        if (member)
            arguments << QStringLiteral("--gid") << m_group;
        arguments << name;
        if (run(QStringLiteral("useradd"), arguments) != 0)
            return false;
        m_users << name;
        return true;
    }
    [[nodiscard]] QString user(const QString& suffix) const { return m_prefix + suffix; }
    [[nodiscard]] QString group() const { return m_group; }

private:
    QString m_prefix;
    QString m_group;
    QStringList m_users;
};

// The probe program run as an account: "UID <n> <login>" once logged in, or "FAILED ...".
class Probe {
public:
    Probe(const QString& program, const QString& account, const QString& socket)
    {
        const passwd* entry = getpwnam(account.toLocal8Bit().constData());
        if (!entry)
            return;
        QProcessEnvironment env;
        env.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
        env.insert(QStringLiteral("HOME"), QDir::tempPath());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        m_process.setProcessEnvironment(env);
        m_process.start(QStringLiteral("setpriv"),
                        {QStringLiteral("--reuid=%1").arg(entry->pw_uid), QStringLiteral("--regid=%1").arg(entry->pw_gid),
                         QStringLiteral("--clear-groups"), program, socket});
    }
    // The first line it writes.
    QString answer()
    {
        while (!m_process.canReadLine() && m_process.waitForReadyRead(30000)) {
        }
        return QString::fromUtf8(m_process.readLine()).trimmed();
    }
    // Ends the session: the probe logs out when its input ends.
    bool finish()
    {
        m_process.closeWriteChannel();
        return m_process.waitForFinished(30000) && m_process.exitCode() == 0;
    }

private:
    QProcess m_process;
};

TEST(SystemMode, TwoAccountsOnOneServerAtOnceEachSeenAsHimself)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "making accounts for the test needs root";
    if (QStandardPaths::findExecutable(QStringLiteral("useradd")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
        GTEST_SKIP() << "useradd or setpriv is missing";
    DataHostFixture fixture;
    ASSERT_TRUE(fixture.ok()) << fixture.error().description.toStdString();

    TemporaryAccounts accounts(QStringLiteral("qvt%1").arg(getpid()));
    ASSERT_TRUE(accounts.addGroup());
    ASSERT_TRUE(accounts.addUser(QStringLiteral("a"), true));
    ASSERT_TRUE(accounts.addUser(QStringLiteral("b"), true));
    ASSERT_TRUE(accounts.addUser(QStringLiteral("c"), false));
    auto c = fixture.connect();
    ASSERT_TRUE(c->execute(QStringLiteral("INSERT INTO TBLUSER (F_UID, F_NTDOMAIN, F_ULOGINNAME, F_UNAME) VALUES "
                                          "(11, ?1, ?2, ?2), (12, ?1, ?3, ?3), (13, ?1, ?4, ?4)"),
                           {Variant::fromString(datahost::CallerIdentity::hostDomain()),
                            Variant::fromString(accounts.user(QStringLiteral("a"))),
                            Variant::fromString(accounts.user(QStringLiteral("b"))),
                            Variant::fromString(accounts.user(QStringLiteral("c")))})
                    .ok());

    // The socket's folders must let the accounts through; the program is copied where they can run it.
    QTemporaryDir shared;
    ASSERT_TRUE(shared.isValid());
    QFile::setPermissions(shared.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                             | QFileDevice::ReadGroup | QFileDevice::ExeGroup
                                             | QFileDevice::ReadOther | QFileDevice::ExeOther);
    const QString probe = shared.filePath(QStringLiteral("peerloginprobe"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUORVEL_PEER_PROBE), probe));

    auto observator = fixture.makeObservator();
    datahost::DataHostServer server([observator] { return observator; });
    datahost::DataHostOptions options;
    options.socketPath = shared.filePath(QStringLiteral("run/datahost.socket"));
    options.socketGroup = accounts.group();
    const Status started = server.start(options, fixture.databasePath());
    ASSERT_TRUE(started.ok()) << started.error().description.toStdString();

    Probe first(probe, accounts.user(QStringLiteral("a")), options.socketPath);
    Probe second(probe, accounts.user(QStringLiteral("b")), options.socketPath);
    // Both answer before either ends: two sessions at once.
    EXPECT_EQ(first.answer(), QStringLiteral("UID 11 %1").arg(accounts.user(QStringLiteral("a"))));
    EXPECT_EQ(second.answer(), QStringLiteral("UID 12 %1").arg(accounts.user(QStringLiteral("b"))));
    EXPECT_EQ(server.sessionCount(), 2);
    Probe outsider(probe, accounts.user(QStringLiteral("c")), options.socketPath);
    EXPECT_TRUE(outsider.answer().startsWith(QStringLiteral("FAILED"))) << "an account outside the group";
    EXPECT_TRUE(first.finish());
    EXPECT_TRUE(second.finish());
    outsider.finish();
    server.close();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
