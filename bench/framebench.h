#pragma once
// What the frame benchmarks share: a sales database made by the data server's own first start and
// seeded by the program, SQLite's C API reading it (the baseline), a running DataHost on it with one
// session logged in, and the frame's SELECT as DataHost runs it. A program seeds, names its frames and
// prints its rows; everything lives in a temporary folder.

#include "clientguard.h"
#include "datahostoptions.h"
#include "datahostserver.h"
#include "framequery.h"
#include "largeblocks.h"

#include "db/connection.h"
#include "db/dialectstatements.h"
#include "proxy/datacenter.h"
#include "recordingmessageboxport.h"
#include "recordsetpieces.h"
#include "rpcclient.h"
#include "scopedmessageboxport.h"
#include "sql/sqlitefunctions.h"
#include "tframeinfo.h"
#include "tobservator.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "benchdatabase.h"
#include "benchsupport.h"
#include "rawread.h"

namespace qv::bench {

// The rounds a program was asked for (at least 5, default 7) and whether it prints its SELECTs.
struct BenchArgs {
    int rounds = 7;
    bool showSql = false;
};

inline BenchArgs benchArgs(int argc, char** argv)
{
    BenchArgs args;
    if (argc > 1)
        args.rounds = std::max(5, QByteArray(argv[1]).toInt());
    args.showSql = argc > 2 && QByteArray(argv[2]) == "sql";
    return args;
}

// One frame read the same way every round: rows, the medians, and what DataHost sent.
struct FrameFigures {
    qint64 rows = 0;
    double rawMs = 0;
    double inProcessMs = 0; // the statement layer in process; 0 when not asked for
    double hostMs = 0;
    int columns = 0;
    qint64 wireBytes = 0;
};

class FrameBench {
public:
    FrameBench() : m_boxes(std::make_shared<ui::RecordingMessageBoxPort>()) { rpc::keepLargeBlocksOnHeap(); }
    ~FrameBench()
    {
        if (m_session)
            m_session->Logout();
        m_session.reset();
        if (m_server)
            m_server->close();
        if (m_raw)
            sqlite3_close(m_raw);
    }
    FrameBench(const FrameBench&) = delete;
    FrameBench& operator=(const FrameBench&) = delete;

    // Makes the database and seeds it (the time it took is seedSeconds()); opens the raw reader,
    // with the dialect's functions where the translated SELECTs call them. 0, or the exit code.
    int prepare(const std::function<Status(db::Connection&)>& seed, bool rawFunctions = false)
    {
        auto file = prepareDatabase(m_home, m_options);
        if (!file.ok())
            return fail("first start", file.error().description);
        m_file = file.value();
        db::Connection::Options direct;
        direct.path = m_file;
        auto opened = db::Connection::open(direct);
        if (!opened.ok())
            return fail("direct connection", opened.error().description);
        m_local = std::move(opened).value();
        QElapsedTimer seeding;
        seeding.start();
        if (Status s = seed(*m_local); !s.ok())
            return fail("seed", s.error().description);
        m_seedSeconds = double(seeding.elapsed()) / 1000.0;
        if (sqlite3_open_v2(m_file.toUtf8().constData(), &m_raw, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            return fail("raw connection");
        if (rawFunctions)
            if (auto registered = sql::registerFunctions(m_raw); !registered.ok())
                return fail("raw functions", registered.error().text());
        return 0;
    }

    // Starts DataHost on the database; with logIn, one session of the program's user logs in.
    int serve(bool logIn = true)
    {
        auto observator = std::make_shared<observa::TObservator>();
        m_server = std::make_unique<datahost::DataHostServer>([observator] { return observator; });
        if (Status s = m_server->start(m_options, m_file); !s.ok())
            return fail("server", s.error().description);
        if (!logIn)
            return 0;
        auto made = connect();
        if (!made)
            return 1;
        m_session = std::move(made);
        if (m_session->Login() != 0)
            return fail("login", m_session->ErrInfo().error().description);
        return 0;
    }

    // A new session over the local socket, not logged in; null after saying why.
    std::unique_ptr<proxy::DataCenter> connect()
    {
        auto client = std::make_shared<rpc::RpcClient>();
        if (Status s = client->connectLocal(m_server->socketPath()); !s.ok()) {
            fail("connect", s.error().description);
            return nullptr;
        }
        auto made = proxy::DataCenter::create(client);
        if (!made.ok()) {
            fail("session", made.error().description);
            return nullptr;
        }
        return std::move(made).value();
    }

    std::optional<observa::TFrameInfo> frame(const QString& name)
    {
        auto row = m_local->query(QStringLiteral("SELECT F_QI_Select_Source, F_QI_InnerCondition, F_QI_MRIDCondition "
                                                 "FROM SYSTBLQUERYINFO WHERE F_QINAME = ?1"),
                                  {Variant::fromString(name)});
        if (!row.ok() || row.value().recordCount() != 1)
            return std::nullopt;
        observa::TFrameInfo frame;
        frame.Name = name;
        frame.Select_Source = row.value().value(0, 0).displayText().trimmed();
        frame.InnerCondition = row.value().value(0, 1).displayText().trimmed();
        frame.MRIDCondition = row.value().value(0, 2).displayText().trimmed();
        return frame;
    }

    // The frame's SELECT as DataHost builds it for the user and team (the administrator is user 1
    // in team 1), in the dialect (dialectSql) and translated to SQLite (the return value).
    QByteArray sqlOf(const observa::TFrameInfo& frame, const QString& master = {}, const QString& condition = {},
                     qint32 uid = 1, qint32 team = 1, QString* dialectSql = nullptr, const QString& orderBy = {})
    {
        const QString dialect = datahost::FrameQuery::build(frame, uid, team, master, condition, {}, orderBy);
        if (dialectSql)
            *dialectSql = dialect;
        auto translated = db::DialectStatements::translate(*m_local, dialect);
        if (!translated.ok())
            std::exit(fail("translate", translated.error().description));
        return translated.value().toUtf8();
    }

    // Reads the frame by name rounds times: raw, optionally the statement layer in process, then
    // through DataHost; exits when the reads disagree on the rows.
    FrameFigures measure(const QString& name, const BenchArgs& args, bool inProcess = false)
    {
        const auto info = frame(name);
        if (!info)
            std::exit(fail("frame", name));
        QString dialect;
        const QByteArray sql = sqlOf(*info, {}, {}, 1, 1, &dialect);
        if (args.showSql)
            std::printf("%s:\n%s\n\n", qPrintable(name), sql.constData());
        std::vector<double> rawTimes, inProcessTimes, hostTimes;
        FrameFigures out;
        for (int r = 0; r < args.rounds; ++r) {
            RawRead read;
            rawTimes.push_back(millis([&] { read = rawRead(m_raw, sql); }));
            out.rows = read.rows;
            if (inProcess)
                inProcessTimes.push_back(millis([&] {
                    auto held = db::DialectStatements::queryReadOnly(*m_local, dialect, datahost::ClientGuard::readPolicy());
                    if (!held.ok() || held.value().recordCount() != out.rows)
                        std::exit(fail("read in process", held.ok() ? QString() : held.error().description));
                }));
            Recordset rs;
            hostTimes.push_back(millis([&] {
                if (m_session->OpenRecordset(rs, name) != 0)
                    std::exit(fail("frame through DataHost", m_session->ErrInfo().error().description));
            }));
            out.wireBytes = framedSize(rs, 0); // what the frame carried
            out.columns = rs.fieldCount();
            if (rs.recordCount() != out.rows) {
                std::fprintf(stderr, "%s: DataHost answered %d rows, raw %lld\n", qPrintable(name), rs.recordCount(),
                             static_cast<long long>(out.rows));
                std::exit(1);
            }
        }
        out.rawMs = median(rawTimes);
        out.inProcessMs = inProcess ? median(inProcessTimes) : 0;
        out.hostMs = median(hostTimes);
        return out;
    }

    // A detail frame read once for each of masters, as a screen's child list follows its current
    // master, the raw reads of the same selects beside; exits when the reads disagree on the rows.
    FrameFigures measureDetails(const QString& name, const std::vector<QString>& masters, const BenchArgs& args)
    {
        const auto info = frame(name);
        if (!info)
            std::exit(fail("frame", name));
        std::vector<QByteArray> sqls;
        for (const QString& master : masters)
            sqls.push_back(sqlOf(*info, master));
        if (args.showSql && !sqls.empty())
            std::printf("%s:\n%s\n\n", qPrintable(name), sqls.front().constData());
        std::vector<double> rawTimes, hostTimes;
        FrameFigures out;
        for (int r = 0; r < args.rounds; ++r) {
            qint64 rows = 0;
            rawTimes.push_back(millis([&] {
                for (const QByteArray& sql : sqls)
                    rows += rawRead(m_raw, sql).rows;
            }));
            qint64 hostRows = 0;
            hostTimes.push_back(millis([&] {
                for (const QString& master : masters) {
                    Recordset rs;
                    if (m_session->OpenRecordset(rs, name, master) != 0)
                        std::exit(fail("frame through DataHost", m_session->ErrInfo().error().description));
                    hostRows += rs.recordCount();
                }
            }));
            if (hostRows != rows) {
                std::fprintf(stderr, "%s: DataHost answered %lld rows, raw %lld\n", qPrintable(name),
                             static_cast<long long>(hostRows), static_cast<long long>(rows));
                std::exit(1);
            }
            out.rows = rows;
        }
        out.rawMs = median(rawTimes);
        out.hostMs = median(hostTimes);
        return out;
    }

    db::Connection& local() { return *m_local; }
    sqlite3* raw() const { return m_raw; }
    proxy::DataCenter& session() { return *m_session; }
    const QString& file() const { return m_file; }
    double seedSeconds() const { return m_seedSeconds; }

private:
    ui::ScopedMessageBoxPort m_boxes;
    QTemporaryDir m_home;
    datahost::DataHostOptions m_options;
    QString m_file;
    std::unique_ptr<db::Connection> m_local;
    sqlite3* m_raw = nullptr;
    double m_seedSeconds = 0;
    std::unique_ptr<datahost::DataHostServer> m_server;
    std::unique_ptr<proxy::DataCenter> m_session;
};

// Runs a program's seed statements in order, each "{NAME}" in them replaced by its number first.
inline Status runSeed(db::Connection& db, const QStringList& statements,
                      std::initializer_list<std::pair<const char*, qint64>> numbers)
{
    for (QString sql : statements) {
        for (const auto& [name, value] : numbers)
            sql.replace(QLatin1Char('{') + QLatin1String(name) + QLatin1Char('}'), QString::number(value));
        if (auto done = db.execute(sql); !done.ok())
            return done.error();
    }
    return {};
}

// Runs sql on SQLite's own connection (the seeds written beside the data server); false, printed,
// when SQLite refuses it.
inline bool execRaw(sqlite3* db, const QByteArray& sql)
{
    char* message = nullptr;
    if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql.left(80).constData(), message ? message : "");
        sqlite3_free(message);
        return false;
    }
    return true;
}

} // namespace qv::bench
