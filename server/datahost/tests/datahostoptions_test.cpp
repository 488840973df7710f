// The program's command line: what it accepts and the clear refusals of what it cannot use.
#include "datahostoptions.h"

#include <gtest/gtest.h>

namespace {

using namespace qv::datahost;

// One command line names many options at once, so the test also shows that they can stand
// together. The parsed o is kept to the end of the test, where it serves as the case in which no
// limit was given.
TEST(DataHostOptionsTest, ReadsEveryOption)
{
    // --tcp-port comes with both --tls-cert and --tls-key because a port without the pair is
    // refused, as the rows of the next test show. Flags such as --create take no value: the
    // argument after them is read as the next option.
    const auto o = DataHostOptions::parse({QStringLiteral("--database"), QStringLiteral("/d/sales.db"),
                                           QStringLiteral("--entry"), QStringLiteral("Sales"), QStringLiteral("--create"),
                                           QStringLiteral("--socket"), QStringLiteral("/run/s"), QStringLiteral("--tcp-port"),
                                           QStringLiteral("7400"), QStringLiteral("--tls-cert"), QStringLiteral("c.pem"),
                                           QStringLiteral("--tls-key"), QStringLiteral("k.pem"), QStringLiteral("--listen"),
                                           QStringLiteral("127.0.0.1"), QStringLiteral("--exit-when-idle"),
                                           QStringLiteral("--prepare-only"), QStringLiteral("--system"),
                                           QStringLiteral("--socket-group"), QStringLiteral("staff"),
                                           QStringLiteral("--administrator"), QStringLiteral("alice")});
    // A failed parse ends the test here with its description, before the lines below read value().
    ASSERT_TRUE(o.ok()) << o.error().description.toStdString();
    EXPECT_EQ(o.value().databaseFile, QStringLiteral("/d/sales.db"));
    EXPECT_EQ(o.value().entryName, QStringLiteral("Sales"));
    EXPECT_TRUE(o.value().create);
    EXPECT_EQ(o.value().socketPath, QStringLiteral("/run/s"));
    EXPECT_EQ(o.value().tcpPort, 7400);
    EXPECT_EQ(o.value().listenAddress, QHostAddress(QStringLiteral("127.0.0.1")));
    EXPECT_TRUE(o.value().exitWhenIdle);
    EXPECT_TRUE(o.value().prepareOnly);
    EXPECT_TRUE(o.value().system);
    EXPECT_EQ(o.value().socketGroup, QStringLiteral("staff"));
    EXPECT_EQ(o.value().administrator, QStringLiteral("alice"));
    // RegServer is accepted without leading dashes and as the only argument, with no database
    // named.
    EXPECT_TRUE(DataHostOptions::parse({QStringLiteral("RegServer")}).value().registrationOnly);
    // --version and --help are answered without a database; neither is a wrong command line.
    const auto version = DataHostOptions::parse({QStringLiteral("--version")});
    ASSERT_TRUE(version.ok()) << version.error().description.toStdString();
    EXPECT_TRUE(version.value().version);
    // The two flags are separate: asking for the version does not also ask for the help.
    EXPECT_FALSE(version.value().help);
    EXPECT_TRUE(DataHostOptions::parse({QStringLiteral("--help")}).value().help);
    EXPECT_TRUE(DataHostOptions::usage().contains(QLatin1String("--version")));

    // The connection caps reach the transport; unset they stay the transport's own.
    const auto caps = DataHostOptions::parse({QStringLiteral("--max-connections"), QStringLiteral("1500"),
                                              QStringLiteral("--max-peer-connections"), QStringLiteral("1200")});
    // The two caps differ, 1500 and 1200, so a mix-up of the total and the per-peer field would
    // show.
    ASSERT_TRUE(caps.ok()) << caps.error().description.toStdString();
    EXPECT_EQ(caps.value().limits().transport.maxConnections, 1500);
    EXPECT_EQ(caps.value().limits().transport.maxConnectionsPerPeer, 1200);
    // o named no cap, so it is compared with a default-constructed ServerLimits. A literal here
    // would have to follow every change of the transport's defaults.
    EXPECT_EQ(o.value().limits().transport.maxConnections, qv::rpc::ServerLimits{}.maxConnections);
    EXPECT_EQ(o.value().limits().transport.maxConnectionsPerPeer, qv::rpc::ServerLimits{}.maxConnectionsPerPeer);

    // The bound on calls in the database reaches the server; unset, every call goes in at once.
    const auto bound = DataHostOptions::parse({QStringLiteral("--max-database-calls"), QStringLiteral("12")});
    ASSERT_TRUE(bound.ok()) << bound.error().description.toStdString();
    EXPECT_EQ(bound.value().limits().maxDatabaseCalls, 12);
    // 0 is the value that stands for no bound, not for no calls.
    EXPECT_EQ(o.value().limits().maxDatabaseCalls, 0);
}

// Each row must come back as an error, not as options with a default put in place of the bad
// value.
TEST(DataHostOptionsTest, RefusesWhatItCannotUse)
{
    // In "option as a value", --create follows --database and must not be swallowed as a file
    // name. The numeric rows cover 0, a word, a negative number and 100001, where the test above
    // has 1500 accepted.
    const std::vector<std::pair<const char*, QStringList>> cases{
        {"unknown argument", {QStringLiteral("--fast")}},
        {"file missing", {QStringLiteral("--database")}},
        {"option as a value", {QStringLiteral("--database"), QStringLiteral("--create")}},
        {"port out of range", {QStringLiteral("--tcp-port"), QStringLiteral("70000")}},
        {"port without certificate", {QStringLiteral("--tcp-port"), QStringLiteral("7400")}},
        {"certificate without key", {QStringLiteral("--tcp-port"), QStringLiteral("7400"), QStringLiteral("--tls-cert"), QStringLiteral("c")}},
        {"bad address", {QStringLiteral("--listen"), QStringLiteral("somewhere")}},
        {"group missing", {QStringLiteral("--socket-group")}},
        {"administrator missing", {QStringLiteral("--administrator"), QStringLiteral("--system")}},
        {"no connections", {QStringLiteral("--max-connections"), QStringLiteral("0")}},
        {"connections not a number", {QStringLiteral("--max-peer-connections"), QStringLiteral("many")}},
        {"connections beyond the bound", {QStringLiteral("--max-connections"), QStringLiteral("100001")}},
        {"calls below nothing", {QStringLiteral("--max-database-calls"), QStringLiteral("-1")}},
        {"calls missing", {QStringLiteral("--max-database-calls")}},
    };
    for (const auto& [name, args] : cases) {
        const auto o = DataHostOptions::parse(args);
        // The row's name is printed with a failure, since all rows share these checks.
        EXPECT_FALSE(o.ok()) << name;
        // error() is read only when the parse failed; a row wrongly accepted is already reported
        // above.
        if (!o.ok()) {
            EXPECT_TRUE(o.error().description.contains(QStringLiteral("usage:"))) << name;
        }
    }
}

// The account files are a test seam: only a run that says it is a test may use them.
TEST(DataHostOptionsTest, AccountFilesOnlyInATestRun)
{
    // The variable belongs to the whole process, so its state is saved first. qgetenv gives an
    // empty array both for an unset and for an empty variable; had tells the two apart for the
    // restoring at the end.
    const QByteArray before = qgetenv("QUORVEL_TEST_RUN");
    const bool had = qEnvironmentVariableIsSet("QUORVEL_TEST_RUN");
    const QStringList both{QStringLiteral("--passwd-file"), QStringLiteral("/t/passwd"), QStringLiteral("--shadow-file"),
                           QStringLiteral("/t/shadow")};
    struct Case {
        const char* name;
        const char* variable; // nullptr: unset
        QStringList args;
        bool accepted;
    };
    // Only the exact value 1 opens the two options, so "yes" is refused like no variable. Even in
    // a test run the shadow file alone is refused. The last row shows that the variable is not
    // asked for when no account file is named.
    const std::vector<Case> cases{
        {"no variable", nullptr, both, false},
        {"variable not 1", "yes", both, false},
        {"test run", "1", both, true},
        {"shadow alone", "1", {QStringLiteral("--shadow-file"), QStringLiteral("/t/shadow")}, false},
        {"file missing", "1", {QStringLiteral("--passwd-file")}, false},
        {"no files, no variable", nullptr, {QStringLiteral("--create")}, true},
    };
    for (const Case& c : cases) {
        // Set or cleared anew for each row before parse() runs, or a row would see the value left
        // by the one before it.
        if (c.variable)
            qputenv("QUORVEL_TEST_RUN", c.variable);
        else
            qunsetenv("QUORVEL_TEST_RUN");
        const auto o = DataHostOptions::parse(c.args);
        EXPECT_EQ(o.ok(), c.accepted) << c.name;
        // The --create row is accepted too but names no files, so the paths are checked only for
        // the row that passed both.
        if (o.ok() && c.accepted && c.args == both) {
            EXPECT_EQ(o.value().passwdFile, QStringLiteral("/t/passwd"));
            EXPECT_EQ(o.value().shadowFile, QStringLiteral("/t/shadow"));
        }
        // The refusal has to name the variable when it is unset, so the reader learns what is
        // needed.
        if (!o.ok() && c.variable == nullptr) {
            EXPECT_TRUE(o.error().description.contains(QStringLiteral("QUORVEL_TEST_RUN"))) << c.name;
        }
    }
    // Puts back the saved state, so tests that run later in this process see the environment they
    // would have seen without this one.
    if (had)
        qputenv("QUORVEL_TEST_RUN", before);
    else
        qunsetenv("QUORVEL_TEST_RUN");
}

} // namespace
