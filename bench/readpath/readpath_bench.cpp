// The read path from SQLite to a data source, measured in one run against SQLite's own C API
// (run by hand, not a test). Every figure is the median of Rounds rounds; the stages of a round
// run one after the other on the same rows, so the ratios compare like with like:
//   raw       sqlite3_prepare/step/column_* over every cell of the query (the baseline)
//   server    the data server's statement layer reading the same query into a recordset, in process
//   datahost  the same query through a running DataHost over its local socket (OpenRecordsetByString)
//   open      a 20-field data source opened on those rows, the owner fetching them through DataHost
//   open+     the same data source opened on rows that have already arrived (its own work alone)
// on 100,000 rows x 20 mixed columns (texts of real length, whole numbers, doubles, money, dates,
// about 5% Null) with and without ORDER BY, and the DataHost read on 10,000 / 100,000 / 400,000
// rows to show the cost grows linearly. Also: the memory one held 100k x 20 recordset takes
// against the size of its data as text, a call that does nothing against a socketpair ping-pong
// between two threads (blocking, and with both ends spinning first as a call's do), and inserts of varied activities (subjects of real length, Chinese and accented,
// six actors, Null assignees and due dates) through DataHost in one transaction against the same two
// statements per row (insert, creator stamp) prepared once in raw SQLite, and one such insert call
// against a socketpair round trip plus those raw statements.
// Also the client's decoding of a 400,000-row frame, copied against read in place.
// The memory is measured in a fresh process each round (the program runs itself for it), since a
// process that has read before reuses the blocks it freed. The run ends with its goals' rows for the
// performance notes (each figure against its limit from the same run) and the load average.
// Usage: readpath_bench [rounds] [read linear memory decode call insert frame frame:N arrived]   (default 7
// rounds and every part but frame and arrived; naming parts runs only those, for profiling one of them;
// frame reads only through DataHost, frame:N only its frames of N rows (10000, 100000 or 400000), arrived
// only opens the data source on rows that have arrived; everything lives in a temporary folder)
#include "clsrecordset.h"
#include "datahostoptions.h"
#include "datahostserver.h"
#include "firststart.h"
#include "largeblocks.h"

#include "db/connection.h"
#include "db/dialectstatements.h"
#include "db/readpolicy.h"
#include "proxy/datacenter.h"
#include "recordsetpieces.h"
#include "recordingmessageboxport.h"
#include "rpcclient.h"
#include "scopedmessageboxport.h"
#include "spinwait.h"
#include "tobservator.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>

#include <sqlite3.h>
#include <optional>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>
#include <vector>
#include "../benchdatabase.h"
#include "../benchsupport.h"
#include "../rawread.h"
#include "../readpathtable.h"

using namespace qv;

namespace {

using qv::bench::median;
using qv::bench::fail;
using qv::bench::millis;

using qv::bench::kReadColumns;

QString tableName(int rows)
{
    return bench::readTableName(rows);
}

Status buildTable(db::Connection& db, int rows)
{
    QString create = QStringLiteral("CREATE TABLE ") + tableName(rows) + QStringLiteral(" (");
    for (int c = 0; c < 20; ++c)
        create += QString::fromLatin1(kReadColumns[c][0]) + QLatin1Char(' ') + QString::fromLatin1(kReadColumns[c][1])
            + (c < 19 ? QStringLiteral(", ") : QStringLiteral(")"));
    if (Status s = db.executeScript(create); !s.ok())
        return s;
    const QString fill = bench::mixedRowsFill(tableName(rows), rows);
    auto done = db.execute(fill);
    if (!done.ok())
        return done.error();
    return {};
}

// The baseline: every cell read with the accessor of its storage class, as any C program would.
struct RawRead {
    qint64 rows = 0;
    qint64 checksum = 0;
    qint64 textBytes = 0; // the data written out as text (every cell's text form)
};

RawRead rawRead(sqlite3* db, const QByteArray& sql, bool measureText = false)
{
    RawRead out;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &stmt, nullptr) != SQLITE_OK)
        return out;
    const int columns = sqlite3_column_count(stmt);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        ++out.rows;
        for (int c = 0; c < columns; ++c) {
            if (measureText) {
                (void)sqlite3_column_text(stmt, c);
                out.textBytes += sqlite3_column_bytes(stmt, c);
                continue;
            }
            switch (sqlite3_column_type(stmt, c)) {
            case SQLITE_INTEGER: out.checksum += sqlite3_column_int64(stmt, c); break;
            case SQLITE_FLOAT: out.checksum += qint64(sqlite3_column_double(stmt, c)); break;
            case SQLITE_TEXT:
                out.checksum += sqlite3_column_text(stmt, c)[0];
                out.checksum += sqlite3_column_bytes(stmt, c);
                break;
            case SQLITE_BLOB: out.checksum += sqlite3_column_bytes(stmt, c); break;
            default: break;
            }
        }
    }
    sqlite3_finalize(stmt);
    return out;
}

qint64 procStatus(const char* key)
{
    QFile file(QStringLiteral("/proc/self/status"));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(qsizetype(std::strlen(key))).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return -1;
}

void resetPeak()
{
    QFile file(QStringLiteral("/proc/self/clear_refs"));
    if (file.open(QIODevice::WriteOnly))
        file.write("5");
}

// Processor time the process used so far (all threads, user and kernel), in microseconds.
double processCpuUs()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e6 + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
}

// A small message's round trip between two threads over a socketpair: the floor of any call. The echo
// thread lives across rounds so that each round of it can be taken next to a round of calls.
// Spinning, each end first asks the socket without waiting for as long as a call's ends do (the
// caller the client's budget, the echo the worker's), then blocks: the floor of a call that waits
// the way ours do.
class SocketpairFloor {
public:
    explicit SocketpairFloor(bool spinning = false) : m_spin(spinning)
    {
        if (::socketpair(AF_UNIX, SOCK_STREAM, 0, m_fds) != 0) {
            m_fds[0] = m_fds[1] = -1;
            return;
        }
        m_echo = std::thread([this] {
            char in[64];
            for (;;) {
                if (!receive(m_fds[1], in, qv::rpc::detail::kCallSpin))
                    break;
                if (m_work)
                    m_work();
                if (::write(m_fds[1], in, sizeof in) != sizeof in)
                    break;
            }
        });
    }
    ~SocketpairFloor()
    {
        if (m_fds[0] >= 0)
            ::shutdown(m_fds[0], SHUT_RDWR);
        if (m_echo.joinable())
            m_echo.join();
        for (int fd : m_fds) {
            if (fd >= 0)
                ::close(fd);
        }
    }
    // Microseconds a round trip, over trips round trips; negative when the pair failed. With work,
    // the echo thread does it before each answer, as a worker runs a call between its read and write.
    double round(int trips, std::function<void()> work = {})
    {
        if (m_fds[0] < 0)
            return -1;
        // Set before the first write: the echo thread reads it only after reading that write.
        m_work = std::move(work);
        const char message[64] = {};
        bool ok = true;
        const double ms = millis([&] {
            char in[64];
            for (int i = 0; i < trips && ok; ++i) {
                ok = ::write(m_fds[0], message, sizeof message) == sizeof message;
                ok = ok && receive(m_fds[0], in, qv::rpc::detail::kAnswerSpin);
            }
        });
        m_work = {};
        return ok ? ms * 1000.0 / trips : -1;
    }

private:
    // One 64-byte message, spun for first up to spin when spinning.
    bool receive(int fd, char* in, std::chrono::microseconds spin) const
    {
        ssize_t got = 0;
        if (m_spin) {
            const auto until = std::chrono::steady_clock::now() + spin;
            do {
                got = ::recv(fd, in, 64, MSG_DONTWAIT);
            } while (got < 0 && errno == EAGAIN && std::chrono::steady_clock::now() < until);
            if (got == 0 || (got < 0 && errno != EAGAIN))
                return false;
            got = std::max<ssize_t>(got, 0);
        }
        return got == 64 || ::recv(fd, in + got, size_t(64 - got), MSG_WAITALL) == 64 - got;
    }

    bool m_spin = false;
    std::function<void()> m_work;
    int m_fds[2] = {-1, -1};
    std::thread m_echo;
};

struct Stages {
    std::vector<double> raw, lean, server, datahost, open, openArrived;
};

constexpr char kMemoryChild[] = "--memory-child";
constexpr char kClientMemoryChild[] = "--client-memory-child";

// What one held 100,000 x 20 recordset takes, in bytes, measured in this process.
struct MemoryFigures {
    double asText = 0, held = 0, resident = 0, peak = 0, wire = 0;
};

// The memory part's one measure, in a process that has read nothing yet: the database file's
// table read whole as text by SQLite (the size of its data), then into one held recordset.
// Prints the figures on one line for the process that started it.
int memoryChild(const QString& file)
{
    db::Connection::Options direct;
    direct.path = file;
    auto opened = db::Connection::open(direct);
    if (!opened.ok())
        return fail("direct connection", opened.error().description);
    sqlite3* raw = nullptr;
    if (sqlite3_open_v2(file.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        return fail("raw connection");
    const QString sql = bench::readSelect(100'000, false);
    const qint64 asText = rawRead(raw, sql.toUtf8(), true).textBytes;
    sqlite3_close(raw);
    const qint64 before = procStatus("VmRSS:");
    resetPeak();
    auto held = db::DialectStatements::queryReadOnly(*opened.value(), sql, db::ReadPolicy());
    if (!held.ok() || held.value().recordCount() != 100'000)
        return fail("held recordset", held.ok() ? QString() : held.error().description);
    const qint64 peak = procStatus("VmHWM:");
    const qint64 after = procStatus("VmRSS:");
    std::printf("%lld %lld %lld %lld %lld\n", static_cast<long long>(asText), static_cast<long long>(held.value().byteSize()),
                static_cast<long long>(after - before), static_cast<long long>(peak - before),
                static_cast<long long>(qv::framedSize(held.value(), 0)));
    return 0;
}

// Runs the memory part in a fresh process of this program; false after saying why.
bool memoryRound(const QString& file, MemoryFigures& out)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kMemoryChild), file});
    if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        fail("memory round", QString::fromLocal8Bit(child.readAllStandardError()));
        return false;
    }
    const QList<QByteArray> values = child.readAllStandardOutput().trimmed().split(' ');
    if (values.size() != 5) {
        fail("memory round", QStringLiteral("unreadable answer"));
        return false;
    }
    out = {values[0].toDouble(), values[1].toDouble(), values[2].toDouble(), values[3].toDouble(), values[4].toDouble()};
    return out.asText > 0;
}

// The same recordset as a client holds it: read through the running DataHost on socket by a fresh
// process of this program (connected and logged in before the measure), its resident growth printed.
int clientMemoryChild(const QString& socket)
{
    auto client = std::make_shared<rpc::RpcClient>();
    if (Status s = client->connectLocal(socket); !s.ok())
        return fail("connect", s.error().description);
    auto made = proxy::DataCenter::create(client);
    if (!made.ok() || made.value()->Login() != 0)
        return fail("login");
    proxy::DataCenter& session = *made.value();
    const qint64 before = procStatus("VmRSS:");
    Recordset held;
    if (session.OpenRecordsetByString(held, bench::readSelect(100'000, false)) != 0 || held.recordCount() != 100'000)
        return fail("held recordset", session.ErrInfo().error().description);
    const qint64 after = procStatus("VmRSS:");
    std::printf("%lld %lld\n", static_cast<long long>(after - before), static_cast<long long>(held.byteSize()));
    session.Logout();
    return 0;
}

// Runs the client's memory measure in a fresh process: its resident growth, or a negative number
// after saying why.
double clientMemoryRound(const QString& socket)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kClientMemoryChild), socket});
    if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        fail("client memory round", QString::fromLocal8Bit(child.readAllStandardError()));
        return -1;
    }
    const QList<QByteArray> values = child.readAllStandardOutput().trimmed().split(' ');
    return values.size() == 2 ? values[0].toDouble() : -1;
}

// One inserted activity as a sales team writes them: subjects of varied length (some with a quote,
// some in Chinese or with accents), six actors, an assignee and a due date left Null in some rows.
struct InsertRow {
    QString id;
    QString name;
    int actor = 1;
    std::optional<int> assignee;
    QString due; // empty: Null
};

InsertRow insertRow(const QString& prefix, int round, int i)
{
    static const char* const subjects[] = {
        "Call",
        "Send the revised quote",
        "Follow up with O'Brien on the Q3 renewal and the new price list",
        "给上海客户发送报价",
        "Besprechung mit Müller & Söhne über die Lieferung",
        "Demo of the reporting module for the regional managers, with the data of last year's campaign "
        "and the figures from the trade fair",
        "Lunch",
        "客户回访：确认合同条款和付款方式",
    };
    InsertRow row;
    row.id = QStringLiteral("%1-%2-%3").arg(prefix).arg(round).arg(i);
    row.name = QString::fromUtf8(subjects[i % 8]);
    if (i % 3 == 0)
        row.name += QStringLiteral(" #%1").arg(i);
    row.actor = 1 + i % 6;
    if (i % 4 != 0)
        row.assignee = 1 + (i * 7) % 6;
    if (i % 5 != 0)
        row.due = QStringLiteral("2026-%1-%2 %3:30:00")
                      .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                      .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                      .arg(8 + i % 10, 2, 10, QLatin1Char('0'));
    return row;
}

// The row as the client writes its value list.
QString valueList(const InsertRow& row)
{
    const auto quoted = [](const QString& text) { return QStringLiteral("N'") + QString(text).replace(u'\'', QStringLiteral("''")) + u'\''; };
    return quoted(row.id) + QStringLiteral(", ") + quoted(row.name) + QStringLiteral(", ") + QString::number(row.actor)
           + QStringLiteral(", ") + (row.assignee ? QString::number(*row.assignee) : QStringLiteral("NULL"))
           + QStringLiteral(", ") + (row.due.isEmpty() ? QStringLiteral("NULL") : u'\'' + row.due + u'\'');
}

} // namespace

int main(int argc, char** argv)
{
    // As DataHost and the client program do.
    rpc::keepLargeBlocksOnHeap();
    QCoreApplication app(argc, argv);
    if (argc == 3 && QByteArray(argv[1]) == kMemoryChild)
        return memoryChild(QString::fromLocal8Bit(argv[2]));
    if (argc == 3 && QByteArray(argv[1]) == kClientMemoryChild)
        return clientMemoryChild(QString::fromLocal8Bit(argv[2]));
    bench::GoalReport goals("readpath");
    const int rounds = argc > 1 ? std::max(5, QByteArray(argv[1]).toInt()) : 7;
    QList<QByteArray> parts;
    for (int i = 2; i < argc; ++i)
        parts << QByteArray(argv[i]);
    const auto runs = [&](const char* part) { return parts.isEmpty() || parts.contains(QByteArray(part)); };
    auto recorded = std::make_shared<ui::RecordingMessageBoxPort>();
    ui::ScopedMessageBoxPort boxes(recorded);
    QTemporaryDir home;
    datahost::DataHostOptions options;
    auto file = bench::prepareDatabase(home, options);
    if (!file.ok())
        return fail("first start", file.error().description);

    const int sizes[] = {10'000, 100'000, 400'000};
    db::Connection::Options direct;
    direct.path = file.value();
    auto opened = db::Connection::open(direct);
    if (!opened.ok())
        return fail("direct connection", opened.error().description);
    db::Connection& local = *opened.value();
    for (int rows : sizes) {
        if (Status s = buildTable(local, rows); !s.ok())
            return fail("table", s.error().description);
    }
    sqlite3* raw = nullptr;
    if (sqlite3_open_v2(file.value().toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        return fail("raw connection");

    const auto select = bench::readSelect;
    // Each round in a process of its own that has not yet held large blocks: a process's later
    // reads leave freed blocks behind that a new recordset reuses, which would hide its growth.
    double memoryText = 0;
    if (runs("memory")) {
        std::vector<double> asText, held, resident, peak, wire;
        for (int r = 0; r < rounds; ++r) {
            MemoryFigures m;
            if (!memoryRound(file.value(), m))
                return 1;
            asText.push_back(m.asText);
            held.push_back(m.held);
            resident.push_back(m.resident);
            peak.push_back(m.peak);
            wire.push_back(m.wire);
        }
        const double text = median(asText);
        memoryText = text;
        std::printf("\nmemory of one held 100,000 x 20 recordset (medians of %d fresh processes): data as text %.1f MB; "
                    "cells held %.1f MB (%.2fx); resident growth %.1f MB (%.2fx), peak growth while reading %.1f MB "
                    "(%.2fx); in a frame %.1f MB\n",
                    rounds, text / 1e6, median(held) / 1e6, median(held) / text, median(resident) / 1e6,
                    median(resident) / text, median(peak) / 1e6, median(peak) / text, median(wire) / 1e6);
        goals.add(QStringLiteral("held 100,000 x 20 recordset (resident growth) / its data as text"),
                  QStringLiteral("data as text, %1 MB").arg(text / 1e6, 0, 'f', 1),
                  QStringLiteral("%1 MB; cells held %2x").arg(median(resident) / 1e6, 0, 'f', 1).arg(median(held) / text, 0, 'f', 2),
                  median(resident) / text, 1.10);
    }

    auto observator = std::make_shared<observa::TObservator>();
    datahost::DataHostServer server([observator] { return observator; });
    if (Status s = server.start(options, file.value()); !s.ok())
        return fail("server", s.error().description);
    auto client = std::make_shared<rpc::RpcClient>();
    if (Status s = client->connectLocal(server.socketPath()); !s.ok())
        return fail("connect", s.error().description);
    auto made = proxy::DataCenter::create(client);
    if (!made.ok())
        return fail("session", made.error().description);
    proxy::DataCenter& session = *made.value();
    if (session.Login() != 0)
        return fail("login", session.ErrInfo().error().description);

    // The held recordset as a client holds it (read through DataHost), each round a fresh process.
    if (runs("memory")) {
        std::vector<double> clientResident;
        for (int r = 0; r < rounds; ++r) {
            const double grown = clientMemoryRound(server.socketPath());
            if (grown <= 0)
                return 1;
            clientResident.push_back(grown);
        }
        std::printf("the same recordset read through DataHost and held by a client (medians of %d fresh processes): "
                    "resident growth %.1f MB (%.2fx its data as text)\n\n",
                    rounds, median(clientResident) / 1e6, median(clientResident) / memoryText);
        goals.add(QStringLiteral("held 100,000 x 20 recordset read through DataHost by a client (resident growth) / its data as text"),
                  QStringLiteral("data as text, %1 MB").arg(memoryText / 1e6, 0, 'f', 1),
                  QStringLiteral("%1 MB").arg(median(clientResident) / 1e6, 0, 'f', 1), median(clientResident) / memoryText,
                  1.10);
    }

    auto viaDataHost = [&](const QString& sql, int rows) -> Recordset {
        Recordset rs;
        if (session.OpenRecordsetByString(rs, sql) != 0 || rs.recordCount() != rows) {
            std::fprintf(stderr, "read through DataHost failed: %s\n",
                         qPrintable(session.ErrInfo().error().description));
            std::exit(1);
        }
        return rs;
    };

    // Two limits for every read: the typed read (`raw`, a connection with SQLite's mutexes, the
    // statement prepared each time, each cell's type asked and its value read) and the lean read
    // (`lean`, the least SQLite must do: no mutexes, the statement prepared once, one accessor a cell),
    // which is the stricter; the goals hold against the lean one.
    std::printf("rounds %d (medians); 20 columns\n\n", rounds);
    std::printf("%-18s %8s %8s %8s %8s %8s %8s   %s\n", "100,000 rows", "raw ms", "lean ms", "server", "datahost", "open",
                "open+", "ratios to lean (raw, server, datahost, open, open+); datahost, open to raw");
    for (bool ordered : {false, true}) {
        if (!runs("read"))
            break;
        const int rows = 100'000;
        const QString sql = select(rows, ordered);
        const QByteArray sqlUtf8 = sql.toUtf8();
        bench::LeanRawRead lean(file.value().toUtf8(), sqlUtf8);
        if (!lean.ok())
            return fail("lean raw read");
        datasource::ClsRecordset ds;
        bench::defineReadFields(ds);
        ds.TableName = tableName(rows);
        bench::FetchingOwner owner;
        ds.addListener(&owner);
        Stages t;
        for (int r = 0; r < rounds; ++r) {
            RawRead check;
            t.raw.push_back(millis([&] { check = rawRead(raw, sqlUtf8); }));
            bench::RawRead leanCheck;
            t.lean.push_back(millis([&] { leanCheck = lean.read(); }));
            if (check.rows != rows || leanCheck.rows != rows || leanCheck.checksum != check.checksum)
                return fail("raw read");
            t.server.push_back(millis([&] {
                auto rs = db::DialectStatements::queryReadOnly(local, sql, db::ReadPolicy());
                if (!rs.ok() || rs.value().recordCount() != rows)
                    std::exit(fail("server read"));
            }));
            Recordset arrived;
            t.datahost.push_back(millis([&] { arrived = viaDataHost(sql, rows); }));
            owner.fetch = [&] { ds.SFRecordset = viaDataHost(sql, rows); };
            t.open.push_back(millis([&] { (void)ds.InitDataSource(); }));
            owner.fetch = [&] { ds.SFRecordset = arrived; };
            t.openArrived.push_back(millis([&] { (void)ds.InitDataSource(); }));
            if (ds.Rows() != rows) {
                for (const auto& box : recorded->records())
                    std::fprintf(stderr, "box: %s\n", qPrintable(box.request.text));
                return fail("data source open", QString::number(ds.Rows()));
            }
        }
        const double base = median(t.raw);
        const double leanBase = median(t.lean);
        const QString order = ordered ? QStringLiteral(", ORDER BY") : QString();
        goals.add(QStringLiteral("100,000 x 20 frame through DataHost / lean raw read") + order, bench::msText(leanBase),
                  bench::msText(median(t.datahost)), median(t.datahost) / leanBase, 1.10);
        goals.add(QStringLiteral("100,000 x 20 frame through DataHost / typed raw read") + order, bench::msText(base),
                  bench::msText(median(t.datahost)), median(t.datahost) / base, 1.10);
        goals.add(QStringLiteral("data source open through DataHost / lean raw read") + order, bench::msText(leanBase),
                  bench::msText(median(t.open)), median(t.open) / leanBase, 1.15);
        goals.add(QStringLiteral("data source open through DataHost / typed raw read") + order, bench::msText(base),
                  bench::msText(median(t.open)), median(t.open) / base, 1.15);
        std::printf("%-18s %8.1f %8.1f %8.1f %8.1f %8.1f %8.1f   %.2f  %.2f  %.2f  %.2f  %.2f;  %.2f  %.2f\n",
                    ordered ? "with ORDER BY" : "without ORDER BY", base, leanBase, median(t.server), median(t.datahost),
                    median(t.open), median(t.openArrived), base / leanBase, median(t.server) / leanBase,
                    median(t.datahost) / leanBase, median(t.open) / leanBase, median(t.openArrived) / leanBase,
                    median(t.datahost) / base, median(t.open) / base);
    }

    // The frame's cost against its size: a small frame read several times a round (it is over in
    // milliseconds), the three reads of a round one after the other.
    if (runs("linear")) {
        std::printf("\n%-18s %8s %8s %9s %8s %8s %12s %12s\n", "frame of rows", "raw ms", "lean ms", "datahost",
                    "/ lean", "/ raw", "us/row (dh)", "us/row (lean)");
        double perRow[3] = {}, leanPerRow[3] = {};
        for (size_t size = 0; size < std::size(sizes); ++size) {
            const int rows = sizes[size];
            const int reads = rows < 100'000 ? 10 : 1;
            const QString sql = select(rows, false);
            const QByteArray sqlUtf8 = sql.toUtf8();
            bench::LeanRawRead lean(file.value().toUtf8(), sqlUtf8);
            if (!lean.ok())
                return fail("lean raw read");
            std::vector<double> rawTimes, leanTimes, remote;
            for (int r = 0; r < rounds; ++r) {
                rawTimes.push_back(millis([&] {
                    for (int i = 0; i < reads; ++i)
                        (void)rawRead(raw, sqlUtf8);
                }) / reads);
                leanTimes.push_back(millis([&] {
                    for (int i = 0; i < reads; ++i)
                        (void)lean.read();
                }) / reads);
                remote.push_back(millis([&] {
                    for (int i = 0; i < reads; ++i)
                        (void)viaDataHost(sql, rows);
                }) / reads);
            }
            const double dh = median(remote), leanMs = median(leanTimes), rawMs = median(rawTimes);
            perRow[size] = dh * 1000.0 / rows;
            leanPerRow[size] = leanMs * 1000.0 / rows;
            std::printf("%-18d %8.2f %8.2f %9.2f %8.2f %8.2f %12.3f %12.3f\n", rows, rawMs, leanMs, dh, dh / leanMs,
                        dh / rawMs, perRow[size], leanPerRow[size]);
            const QString figure =
                QStringLiteral("%1 x 20 frame through DataHost / ").arg(QLocale(QLocale::English).toString(rows));
            if (rows == 10'000 || rows == 400'000) {
                const double goal = rows == 10'000 ? 1.25 : 1.12;
                goals.add(figure + QStringLiteral("lean raw read"), bench::msText(leanMs, 2), bench::msText(dh, 2),
                          dh / leanMs, goal);
                goals.add(figure + QStringLiteral("typed raw read"), bench::msText(rawMs, 2), bench::msText(dh, 2),
                          dh / rawMs, goal);
            }
        }
        // Grows with the rows, not faster: a row's time at 400,000 rows against at 100,000, over the
        // same for the lean read (SQLite's own growth).
        goals.add(QStringLiteral("DataHost's time a row at 400,000 rows / at 100,000, over the lean read's"),
                  QStringLiteral("lean %1").arg(leanPerRow[2] / leanPerRow[1], 0, 'f', 2),
                  QStringLiteral("%1 / %2 us").arg(perRow[2], 0, 'f', 3).arg(perRow[1], 0, 'f', 3),
                  (perRow[2] / perRow[1]) / (leanPerRow[2] / leanPerRow[1]), 1.02);
    }

    // For profiles: only the reads through DataHost, of every size, rounds times each; `frame:N` reads
    // only the frame of N rows (10,000: where a frame's fixed cost shows beside its rows).
    const auto framed = [&](int rows) {
        return parts.contains("frame") || parts.contains("frame:" + QByteArray::number(rows));
    };
    if (std::any_of(std::begin(sizes), std::end(sizes), framed)) {
        for (int rows : sizes) {
            if (!framed(rows))
                continue;
            const QString sql = select(rows, false);
            const int reads = rows < 100'000 ? 10 : 1;
            const double ms = millis([&] {
                for (int r = 0; r < rounds * reads; ++r)
                    (void)viaDataHost(sql, rows);
            });
            std::printf("frame of %d rows through DataHost: %.2f ms a read\n", rows, ms / (rounds * reads));
        }
    }

    // For profiles: only the data source's own work, opened rounds times on 100,000 rows that have
    // arrived through DataHost (the read's `open+`).
    if (parts.contains("arrived")) {
        const int rows = 100'000;
        const Recordset arrived = viaDataHost(select(rows, false), rows);
        datasource::ClsRecordset ds;
        bench::defineReadFields(ds);
        ds.TableName = tableName(rows);
        bench::FetchingOwner owner;
        owner.fetch = [&] { ds.SFRecordset = arrived; };
        ds.addListener(&owner);
        const double ms = millis([&] {
            for (int r = 0; r < rounds; ++r) {
                (void)ds.InitDataSource();
                if (ds.Rows() != rows)
                    std::exit(fail("data source open", QString::number(ds.Rows())));
            }
        });
        std::printf("data source opened on 100,000 arrived rows: %.2f ms an open\n", ms / rounds);
    }

    // The client's part of the read alone: a frame's recordset (100,000 and 400,000 x 20, as the data
    // server writes it) decoded into a copy of its own against read in place, in turns; the two sizes
    // show whether the cost grows with the rows only.
    if (runs("decode")) {
        std::printf("\n%-22s %9s %9s %9s %12s\n", "decoding a frame of", "MB", "copied", "in place", "ratio");
        for (const int count : {100'000, 400'000}) {
            const Recordset rows = db::DialectStatements::queryReadOnly(local, select(count, false), db::ReadPolicy()).value();
            QByteArray payload(framedSize(rows, 0), Qt::Uninitialized);
            writeFramed(rows, payload.data(), 0);
            std::vector<double> copied, inPlace;
            for (int r = 0; r < rounds; ++r) {
                copied.push_back(millis([&] {
                    if (!Recordset::deserialize(payload).ok())
                        std::exit(fail("decode"));
                }));
                inPlace.push_back(millis([&] {
                    if (!deserializeInPlace(payload, 0, payload.size()).ok())
                        std::exit(fail("decode in place"));
                }));
            }
            std::printf("%-22d %9.1f %9.1f %9.1f %11.2fx\n", count, payload.size() / 1e6, median(copied),
                        median(inPlace), median(inPlace) / median(copied));
        }
    }

    if (runs("call")) {
        // Rounds of calls and of the floor in turns, so that both meet the machine as it is at the
        // time; the ratio is the median of each round's own ratio.
        constexpr int trips = 2000;
        SocketpairFloor pingPong;
        SocketpairFloor spinning(true);
        // Also the processor time of both ends per round trip: the two threads take turns, so it
        // tells the work of a call apart from the time its threads wait to be woken.
        std::vector<double> calls, floors, ratios, callCpu, floorCpu, spinFloors, spinRatios;
        for (int r = 0; r < rounds; ++r) {
            const double spinningUs = spinning.round(trips);
            double cpuBefore = processCpuUs();
            const double floorUs = pingPong.round(trips);
            if (floorUs <= 0 || spinningUs <= 0)
                return fail("socketpair");
            spinFloors.push_back(spinningUs);
            floorCpu.push_back((processCpuUs() - cpuBefore) / trips);
            bool ok = true;
            cpuBefore = processCpuUs();
            const double callUs = millis([&] {
                for (int i = 0; i < trips && ok; ++i)
                    ok = session.Logined();
            }) * 1000.0 / trips;
            callCpu.push_back((processCpuUs() - cpuBefore) / trips);
            if (!ok)
                return fail("no-op call", session.ErrInfo().error().description);
            floors.push_back(floorUs);
            calls.push_back(callUs);
            ratios.push_back(callUs / floorUs);
            spinRatios.push_back(callUs / spinningUs);
        }
        std::printf("\nno-op call (Logined) %.1f us; socketpair ping-pong between two threads %.1f us; ratio %.2f "
                    "(median of the rounds' own ratios:",
                    median(calls), median(floors), median(ratios));
        for (double ratio : ratios)
            std::printf(" %.2f", ratio);
        std::printf(")\nprocessor time a round trip (both ends): call %.1f us, ping-pong %.1f us; ratio %.2f\n",
                    median(callCpu), median(floorCpu), median(callCpu) / median(floorCpu));
        std::printf("the ping-pong with both ends spinning first as a call's do: %.1f us; no-op call / that %.2f (median "
                    "of the rounds' own ratios)\n",
                    median(spinFloors), median(spinRatios));
        goals.add(QStringLiteral("no-op call / socketpair round trip (median of the rounds' ratios)"),
                  QStringLiteral("%1 us").arg(median(floors), 0, 'f', 1), QStringLiteral("%1 us").arg(median(calls), 0, 'f', 1),
                  median(ratios), 1.2);
    }

    if (runs("insert")) {
        constexpr int inserts = 5000;
        // Also the processor time of an insert (both ends of the call, or the raw statements): on a
        // busy machine it tells the work apart from the time spent waiting to be woken.
        std::vector<double> remote, rawTimes, remoteCpu, rawCpu, callRatios, limits, echoed, echoRatios;
        std::vector<double> spinRatios, spinEchoed, spinEchoRatios;
        // The limit of one insert call: a round trip of the socketpair floor and the raw statements of
        // one row, taken in the same round; and the same with the floor whose ends spin as a call's do.
        SocketpairFloor pingPong;
        SocketpairFloor spinning(true);
        sqlite3* writer = nullptr;
        if (sqlite3_open_v2(file.value().toUtf8().constData(), &writer, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            return fail("raw writer");
        sqlite3_busy_timeout(writer, 30000);
        // The data server's connections check the schema's foreign keys; the same work on this side.
        if (sqlite3_exec(writer, "PRAGMA foreign_keys = ON", nullptr, nullptr, nullptr) != SQLITE_OK)
            return fail("raw writer's foreign keys", QString::fromUtf8(sqlite3_errmsg(writer)));
        // An activity's executor and assigner are keys to the user: the six actors the rows name are
        // users of the database (the first may be its administrator already).
        if (sqlite3_exec(writer,
                         "WITH RECURSIVE u(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM u WHERE i < 6) "
                         "INSERT OR IGNORE INTO TBLUSER (F_UID, F_NTDOMAIN, F_ULOGINNAME, F_UNAME) "
                         "SELECT i, 'BENCH', 'actor' || i, 'Actor ' || i FROM u",
                         nullptr, nullptr, nullptr)
            != SQLITE_OK)
            return fail("the actors", QString::fromUtf8(sqlite3_errmsg(writer)));
        const QString kInsertColumns = QStringLiteral("F_ACTID, F_ACTNAME, F_ACTORID, F_ACTASSPSNID, F_ACTESDATE");
        // Both sides must have written the same rows: counts, Nulls, the subjects' lengths and dates.
        const auto written = [&](const QByteArray& prefix) {
            const QByteArray sql = QByteArray("SELECT count(*), count(F_ACTASSPSNID), count(F_ACTESDATE), sum(length(F_ACTNAME)), "
                                              "sum(F_ACTORID), sum(F_CREATORID IS NOT NULL) FROM TBLACTIVITY WHERE F_ACTID LIKE '")
                                   + prefix + "-%'";
            sqlite3_stmt* stmt = nullptr;
            QByteArray out;
            if (sqlite3_prepare_v2(writer, sql.constData(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
                for (int c = 0; c < 6; ++c)
                    out += QByteArray::number(sqlite3_column_int64(stmt, c)) + ' ';
            sqlite3_finalize(stmt);
            return out;
        };
        for (int r = 0; r < rounds; ++r) {
            // Both sides' rows are made before their timing: the same subjects, actors and Nulls.
            std::vector<QString> values;
            std::vector<InsertRow> rawRows;
            std::vector<QByteArray> rawIds, rawNames, rawDues;
            std::vector<InsertRow> echoRows;
            std::vector<QByteArray> echoIds, echoNames, echoDues;
            for (int i = 0; i < inserts; ++i) {
                values.push_back(valueList(insertRow(QStringLiteral("DH"), r, i)));
                rawRows.push_back(insertRow(QStringLiteral("RAW"), r, i));
                rawIds.push_back(rawRows.back().id.toUtf8());
                rawNames.push_back(rawRows.back().name.toUtf8());
                rawDues.push_back(rawRows.back().due.toUtf8());
                echoRows.push_back(insertRow(QStringLiteral("ECH"), r, i));
                echoIds.push_back(echoRows.back().id.toUtf8());
                echoNames.push_back(echoRows.back().name.toUtf8());
                echoDues.push_back(echoRows.back().due.toUtf8());
            }
            double cpuBefore = processCpuUs();
            remote.push_back(millis([&] {
                if (session.BeginTrans() != 0)
                    std::exit(fail("begin", session.ErrInfo().error().description));
                for (int i = 0; i < inserts; ++i) {
                    if (session.Insert(QStringLiteral("TBLACTIVITY"), kInsertColumns, values[size_t(i)]) != 0)
                        std::exit(fail("insert", session.ErrInfo().error().description));
                }
                if (session.CommitTrans() != 0)
                    std::exit(fail("commit", session.ErrInfo().error().description));
            }));
            remoteCpu.push_back((processCpuUs() - cpuBefore) / inserts);
            // The raw statements of one row, as the limit runs them.
            sqlite3_stmt* insert = nullptr;
            sqlite3_stmt* stamp = nullptr;
            const auto rawRow = [&](const InsertRow& row, const QByteArray& id, const QByteArray& name, const QByteArray& due) {
                sqlite3_bind_text(insert, 1, id.constData(), int(id.size()), SQLITE_TRANSIENT);
                sqlite3_bind_text(insert, 2, name.constData(), int(name.size()), SQLITE_TRANSIENT);
                sqlite3_bind_int(insert, 3, row.actor);
                if (row.assignee)
                    sqlite3_bind_int(insert, 4, *row.assignee);
                else
                    sqlite3_bind_null(insert, 4);
                if (row.due.isEmpty())
                    sqlite3_bind_null(insert, 5);
                else
                    sqlite3_bind_text(insert, 5, due.constData(), int(due.size()), SQLITE_TRANSIENT);
                if (sqlite3_step(insert) != SQLITE_DONE)
                    std::exit(fail("raw insert", QString::fromUtf8(sqlite3_errmsg(writer))));
                sqlite3_reset(insert);
                sqlite3_bind_text(stamp, 1, id.constData(), int(id.size()), SQLITE_TRANSIENT);
                if (sqlite3_step(stamp) != SQLITE_DONE)
                    std::exit(fail("raw stamp", QString::fromUtf8(sqlite3_errmsg(writer))));
                sqlite3_reset(stamp);
            };
            const auto prepareRaw = [&] {
                sqlite3_exec(writer, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
                sqlite3_prepare_v2(writer,
                                   "INSERT INTO TBLACTIVITY (F_ACTID, F_ACTNAME, F_ACTORID, F_ACTASSPSNID, F_ACTESDATE) "
                                   "VALUES (?1, ?2, ?3, ?4, ?5)",
                                   -1, &insert, nullptr);
                sqlite3_prepare_v2(writer, "UPDATE TBLACTIVITY SET F_CREATORID = 1 WHERE F_ACTID = ?1", -1, &stamp,
                                   nullptr);
            };
            const auto finishRaw = [&](const char* end) {
                sqlite3_finalize(insert);
                sqlite3_finalize(stamp);
                insert = stamp = nullptr;
                sqlite3_exec(writer, end, nullptr, nullptr, nullptr);
            };
            cpuBefore = processCpuUs();
            rawTimes.push_back(millis([&] {
                prepareRaw();
                for (int i = 0; i < inserts; ++i)
                    rawRow(rawRows[size_t(i)], rawIds[size_t(i)], rawNames[size_t(i)], rawDues[size_t(i)]);
                finishRaw("COMMIT");
            }));
            rawCpu.push_back((processCpuUs() - cpuBefore) / inserts);
            const double floorUs = pingPong.round(2000);
            const double spinFloorUs = spinning.round(2000);
            if (floorUs <= 0 || spinFloorUs <= 0)
                return fail("socketpair");
            limits.push_back(floorUs + rawTimes.back() * 1000.0 / inserts);
            callRatios.push_back(remote.back() * 1000.0 / inserts / limits.back());
            spinRatios.push_back(remote.back() * 1000.0 / inserts / (spinFloorUs + rawTimes.back() * 1000.0 / inserts));
            // The limit's two parts in one loop: the echo thread writes a raw row before each answer,
            // so the raw statements run after a thread switch, as a call's do. Its rows are checked
            // against the round's raw rows and rolled back, so that the table grows as without it.
            prepareRaw();
            size_t next = 0;
            const auto echoRow = [&] {
                rawRow(echoRows[next], echoIds[next], echoNames[next], echoDues[next]);
                ++next;
            };
            const double echoUs = pingPong.round(inserts, echoRow);
            const QByteArray round = QByteArray::number(r);
            bool echoWrote = written("ECH-" + round) == written("RAW-" + round);
            finishRaw("ROLLBACK");
            // Again with the spinning floor: the same rows, rolled back the same way.
            prepareRaw();
            next = 0;
            const double spinEchoUs = spinning.round(inserts, echoRow);
            echoWrote = echoWrote && written("ECH-" + round) == written("RAW-" + round);
            finishRaw("ROLLBACK");
            if (echoUs <= 0 || spinEchoUs <= 0)
                return fail("socketpair with raw inserts");
            if (!echoWrote)
                return fail("rows inserted by the echo");
            echoed.push_back(echoUs);
            echoRatios.push_back(remote.back() * 1000.0 / inserts / echoUs);
            spinEchoed.push_back(spinEchoUs);
            spinEchoRatios.push_back(remote.back() * 1000.0 / inserts / spinEchoUs);
        }
        if (written("DH") != written("RAW"))
            return fail("inserted rows", QString::fromUtf8(written("DH") + "against " + written("RAW")));
        sqlite3_close(writer);
        const double dhRate = inserts / (median(remote) / 1000.0);
        const double rawRate = inserts / (median(rawTimes) / 1000.0);
        std::printf("\ninserts in one transaction (%d a round): DataHost %.0f rows/s; raw SQLite, same two statements "
                    "prepared once %.0f rows/s; ratio %.2f\n",
                    inserts, dhRate, rawRate, dhRate / rawRate);
        std::printf("processor time an insert: DataHost (both ends) %.1f us, raw %.1f us; ratio %.2f\n",
                    median(remoteCpu), median(rawCpu), median(rawCpu) / median(remoteCpu));
        std::printf("one insert call / (socketpair round trip + the raw insert): %.2f (median of the rounds' own ratios:",
                    median(callRatios));
        for (double ratio : callRatios)
            std::printf(" %.2f", ratio);
        std::printf(")\n");
        std::printf("the raw insert written by the ping-pong's echo thread before each answer: %.1f us a trip; one insert "
                    "call / that: %.2f (median of the rounds' own ratios:",
                    median(echoed), median(echoRatios));
        for (double ratio : echoRatios)
            std::printf(" %.2f", ratio);
        std::printf(")\n");
        std::printf("with the floor whose ends spin first as a call's do: one insert call / (that round trip + the raw "
                    "insert) %.2f; the raw insert written by its echo thread %.1f us a trip, one insert call / that %.2f "
                    "(medians of the rounds' own ratios)\n",
                    median(spinRatios), median(spinEchoed), median(spinEchoRatios));
        goals.add(QStringLiteral("one insert call / (socketpair round trip + the raw insert) (median of the rounds' ratios)"),
                  QStringLiteral("%1 us").arg(median(limits), 0, 'f', 1),
                  QStringLiteral("%1 us").arg(median(remote) * 1000.0 / inserts, 0, 'f', 1), median(callRatios), 1.00);
    }

    session.Logout();
    server.close();
    sqlite3_close(raw);
    goals.print();
    return 0;
}
