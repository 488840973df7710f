// Timings of the data server through its local socket, run by hand (not a test):
//   1. the round trip of a call that does nothing (Logined);
//   2. opening a 100,000-row frame through DataHost, against the same query read by SQLite in
//      this process (the goal is at most twice the time);
//   3. inserts per second through the socket inside one client transaction.
// Everything runs in a temporary installation that disappears at the end.
#include "datahostoptions.h"
#include "datahostserver.h"
#include "firststart.h"

#include "db/connection.h"
#include "proxy/datacenter.h"
#include "rpcclient.h"
#include "tobservator.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace qv;

namespace {

// Both the seeding loop and the checks on each read use this count, so a read that returns fewer
// or more rows ends the run instead of yielding a time.
constexpr int kFrameRows = 100'000;
constexpr int kNoOpCalls = 5'000;
constexpr int kInserts = 5'000;
constexpr int kRepeats = 3;
// One text serves both sides of the comparison: it is stored as the frame's select source and also
// run directly, so the ratio compares like with like.
const QString kSelect = QStringLiteral("SELECT F_ACTID, F_ACTNAME, F_ACTORID, F_ACTESDATE, F_MDFCOUNT FROM TBLACTIVITY");

// Always returns 1, so main can report a failed step and leave with that exit code in one
// statement.
int fail(const char* what, const ErrorInfo& error)
{
    std::fprintf(stderr, "%s: %s\n", what, qPrintable(error.description));
    return 1;
}

// Writes through its own connection to the prepared database file and commits only after the last
// statement. Any failure returns early, before the commit.
Status fillRows(const QString& file)
{
    db::Connection::Options options;
    options.path = file;
    auto opened = db::Connection::open(options);
    if (!opened.ok())
        return opened.error();
    db::Connection& c = *opened.value();
    // Without an explicit transaction SQLite would commit each of the 100,000 inserts separately,
    // which would make seeding very slow.
    if (const Status s = c.beginTransaction(); !s.ok())
        return s;
    for (int i = 0; i < kFrameRows; ++i) {
        // The key is padded to eight digits, so i = 42 gives ROW-00000042 and keys sort in
        // insertion order.
        auto done = c.execute(QStringLiteral("INSERT INTO TBLACTIVITY (F_ACTID, F_ACTNAME, F_ACTORID, F_ACTESDATE) "
                                             "VALUES (?1, ?2, 1, '2026-12-16 10:00:00')"),
                              {Variant::fromString(QStringLiteral("ROW-%1").arg(i, 8, 10, QLatin1Char('0'))),
                               Variant::fromString(QStringLiteral("Activity number %1").arg(i))});
        if (!done.ok())
            return done.error();
    }
    // Registers the select under the name that OpenRecordset later asks for; the SQL text is bound
    // as a parameter, so it needs no quoting.
    auto frame = c.execute(QStringLiteral("INSERT INTO SYSTBLQUERYINFO (F_QINAME, F_QIID, F_QI_Select_Source) "
                                          "VALUES ('BenchActivities', 9001, ?1)"),
                           {Variant::fromString(kSelect)});
    if (!frame.ok())
        return frame.error();
    return c.commitTransaction();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Declared before the server, client and connections, so it is destroyed after them and the
    // folder outlives everything that uses files in it.
    QTemporaryDir home;
    qputenv("QUORVEL_HOME", home.path().toUtf8());
    datahost::DataHostOptions options;
    options.databaseFile = home.filePath(QStringLiteral("bench.db"));
    options.create = true;
    options.socketPath = home.filePath(QStringLiteral("run/datahost.socket"));
    auto file = datahost::FirstStart::prepare(options);
    if (!file.ok())
        return fail("first start", file.error());
    // The rows and the frame definition are committed before the server starts on the same file.
    if (const Status s = fillRows(file.value()); !s.ok())
        return fail("rows", s.error());

    auto observator = std::make_shared<observa::TObservator>();
    // The lambda holds a shared pointer, so every call hands out the same observator.
    datahost::DataHostServer server([observator] { return observator; });
    if (const Status s = server.start(options, file.value()); !s.ok())
        return fail("server", s.error());
    auto client = std::make_shared<rpc::RpcClient>();
    if (const Status s = client->connectLocal(server.socketPath()); !s.ok())
        return fail("connect", s.error());
    auto made = proxy::DataCenter::create(client);
    if (!made.ok())
        return fail("session", made.error());
    proxy::DataCenter& session = *made.value();
    if (session.Login() != 0)
        return fail("login", session.ErrInfo().error());

    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < kNoOpCalls; ++i)
        (void)session.Logined();
    // Nanoseconds to microseconds, then per call: 50 ms in total over 5,000 calls would give 10
    // us.
    const double roundTripUs = double(timer.nsecsElapsed()) / 1000.0 / kNoOpCalls;

    std::vector<double> remote;
    std::vector<double> local;
    db::Connection::Options direct;
    direct.path = file.value();
    // Opened before the rounds, so the cost of connecting is not part of the direct query's time.
    auto c = db::Connection::open(direct);
    if (!c.ok())
        return fail("direct connection", c.error());
    for (int r = 0; r < kRepeats; ++r) {
        Recordset rs;
        timer.restart();
        if (session.OpenRecordset(rs, QStringLiteral("BenchActivities")) != 0 || rs.recordCount() != kFrameRows)
            return fail("frame", session.ErrInfo().error());
        remote.push_back(double(timer.nsecsElapsed()) / 1e6);
        timer.restart();
        auto rows = c.value()->query(kSelect);
        // When only the row count is wrong the result carries no error, so an empty ErrorInfo is
        // passed instead.
        if (!rows.ok() || rows.value().recordCount() != kFrameRows)
            return fail("direct query", rows.ok() ? ErrorInfo() : rows.error());
        local.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    // The fastest round is the one least disturbed by other load; the two minima may come from
    // different rounds.
    const double remoteMs = *std::min_element(remote.begin(), remote.end());
    const double localMs = *std::min_element(local.begin(), local.end());

    if (session.BeginTrans() != 0)
        return fail("begin", session.ErrInfo().error());
    // Restarted after BeginTrans and read after CommitTrans, so the rate includes the commit but
    // not the begin.
    timer.restart();
    for (int i = 0; i < kInserts; ++i) {
        // The values travel as SQL literal text; the NEW- prefix keeps these keys apart from the
        // seeded ROW- ones.
        if (session.Insert(QStringLiteral("TBLACTIVITY"), QStringLiteral("F_ACTID, F_ACTNAME, F_ACTORID"),
                           QStringLiteral("'NEW-%1', 'inserted', 1").arg(i))
            != 0)
            return fail("insert", session.ErrInfo().error());
    }
    if (session.CommitTrans() != 0)
        return fail("commit", session.ErrInfo().error());
    const double insertsPerSecond = kInserts / (double(timer.nsecsElapsed()) / 1e9);

    std::printf("no-op call round trip (local socket): %.1f us (mean of %d)\n", roundTripUs, kNoOpCalls);
    std::printf("%d-row frame through DataHost: %.1f ms; same query in process: %.1f ms; ratio %.2f (best of %d)\n",
                kFrameRows, remoteMs, localMs, remoteMs / localMs, kRepeats);
    std::printf("inserts through the socket in one transaction: %.0f per second (%d inserts)\n", insertsPerSecond,
                kInserts);
    // The session logs out while the server is still running to answer it.
    session.Logout();
    server.close();
    return 0;
}
