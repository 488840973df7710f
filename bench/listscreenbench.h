// What the list-screen benchmarks share: the client's field and title definitions from the built
// local database, a logged-in client session over the benchmark's data server, the frame's SELECT
// as DataHost runs it for that user, and the rounds that time SQLite's own C API reading those rows
// against opening one list screen (frame through DataHost, data source, first paint of the grid).
// Header-only, included by each benchmark after framebench.h; QUORVEL_LOCALDB_FILE names Base.idb.
#pragma once

#include "frmaccountslist.h"
#include "localdatabase.h"
#include "mdldatacenter.h"
#include "popupservices.h"
#include "rawread.h"
#include "recordcontroller.h"

#include "db/connection.h"

#include <QPixmap>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace qv::bench {

class ListScreenBench {
public:
    struct Figures {
        double rawMs = 0;
        // The same SELECT by bench::LeanRawRead (no mutexes, prepared once): the stricter limit.
        double leanMs = 0;
        double screenMs = 0;
        qint64 rows = 0;
        qint64 checksum = 0;
        QString startLoad; // the load average when the rounds began
    };

    ListScreenBench() = default;
    ListScreenBench(const ListScreenBench&) = delete;
    ListScreenBench& operator=(const ListScreenBench&) = delete;
    ~ListScreenBench()
    {
        records::setRecordServices({});
        popups::setViewFields(nullptr);
        popups::setViewTitles(nullptr);
        if (m_session)
            (void)m_session->DCenterLogout();
    }

    // Reads the definitions, serves the seeded database and logs in; 0, or the exit code after a
    // message.
    int start(FrameBench& bench)
    {
        const QString base = QStringLiteral(QUORVEL_LOCALDB_FILE);
        auto fields = localdb::readViewFields(base);
        if (!fields.ok())
            return fail("view fields", fields.error().description);
        m_fields = std::move(fields).value();
        db::Connection::Options options;
        options.path = base;
        options.readOnly = true;
        options.systemViews = false;
        auto local = db::Connection::open(options);
        if (!local.ok())
            return fail("local database", local.error().description);
        auto titles = local.value()->query(QStringLiteral("SELECT * FROM ViewTitles ORDER BY ColumnName, Ordinal"));
        if (!titles.ok())
            return fail("view titles", titles.error().description);
        m_titles = std::move(titles).value();
        popups::setViewFields(&m_fields);
        popups::setViewTitles(&m_titles);
        if (const int failed = bench.serve(false))
            return failed;
        auto made = bench.connect();
        if (!made)
            return 1;
        m_session = std::make_unique<client::MdlDataCenter>(std::move(made));
        if (m_session->DCenterLogin() != 0)
            return fail("login", m_session->ServerStageError().description);
        records::RecordServices services;
        services.dataCenter = m_session.get();
        records::setRecordServices(services);
        return 0;
    }

    [[nodiscard]] client::MdlDataCenter& session() { return *m_session; }

    // The frame's SELECT as DataHost runs it for the logged-in user, in the order the screen asks
    // for (the raw read must sort as the screen's read does); empty when there is no frame.
    [[nodiscard]] QByteArray frameSql(FrameBench& bench, const QString& frameName, const QString& orderBy = {})
    {
        const auto frame = bench.frame(frameName);
        if (!frame)
            return {};
        const Result<qint32> team = m_session->UserTeamID.toLong();
        return bench.sqlOf(*frame, {}, {}, m_session->UserID, team.ok() ? team.value() : 0, nullptr, orderBy);
    }

    // Rounds of the raw read and of one opening of the screen of kind over controller; listed
    // answers the rows the screen holds, afterRound runs once per round before the controller
    // closes. Answers 1 when the screen and the raw read disagree on the rows.
    int time(FrameBench& bench, const QByteArray& sql, int rounds, const accounts::FrmAccountsList::Kind& kind,
             records::RecordController& controller, const std::function<qint32()>& listed, Figures& figures,
             const std::function<void()>& afterRound = {})
    {
        std::vector<double> rawTimes, leanTimes, screenTimes;
        figures.startLoad = loadAverage();
        LeanRawRead lean(bench.file().toUtf8(), sql, [](sqlite3* db) { return sql::registerFunctions(db).ok(); });
        if (!lean.ok())
            return 1;
        for (int r = 0; r < rounds; ++r) {
            // The last round's instructions, when run under callgrind (see bench::counted).
            const bool last = r == rounds - 1;
            qint64 leanRows = 0;
            leanTimes.push_back(millis([&] { counted("lean", last, [&] { leanRows = lean.read().rows; }); }));
            rawTimes.push_back(millis([&] {
                counted("raw", last, [&] {
                    const RawRead read = rawRead(bench.raw(), sql);
                    figures.rows = read.rows;
                    figures.checksum += read.checksum;
                });
            }));
            qint32 shown = 0;
            screenTimes.push_back(millis([&] { counted("screen", last, [&] {
                accounts::FrmAccountsList form(kind, &controller);
                form.resize(1024, 700);
                if (!form.Load().ok())
                    std::exit(fail("screen load"));
                form.show();
                const QPixmap painted = form.grab();
                shown = listed();
                if (painted.isNull())
                    std::exit(fail("first paint"));
                form.Form_Unload();
            }); }));
            if (afterRound)
                afterRound();
            controller.MyCloseRecordset();
            if (leanRows != figures.rows) {
                std::fprintf(stderr, "the lean read gave %lld rows, raw %lld\n", static_cast<long long>(leanRows),
                             static_cast<long long>(figures.rows));
                return 1;
            }
            if (shown != figures.rows) {
                std::fprintf(stderr, "the screen listed %d rows, raw %lld\n", shown, static_cast<long long>(figures.rows));
                return 1;
            }
        }
        figures.rawMs = median(rawTimes);
        figures.leanMs = median(leanTimes);
        figures.screenMs = median(screenTimes);
        return 0;
    }

    // The rounds' line and the list's figures.
    static void print(int rounds, const char* list, const Figures& figures, const QString& extra = {})
    {
        std::printf("rounds %d (medians), load average %s at the start, %s at the end\n\n%-16s %8s %10s %10s %7s %10s %7s\n",
                    rounds, qPrintable(figures.startLoad), qPrintable(loadAverage()), "list", "rows", "raw ms",
                    "screen ms", "ratio", "lean ms", "/lean");
        const double lean = figures.leanMs > 0 ? figures.screenMs / figures.leanMs : 0;
        std::printf("%-16s %8lld %10.1f %10.1f %6.2fx %10.1f %6.2fx   (%schecksum %lld)\n", list,
                    static_cast<long long>(figures.rows), figures.rawMs, figures.screenMs, figures.screenMs / figures.rawMs,
                    figures.leanMs, lean,
                    extra.isEmpty() ? "" : qPrintable(extra + QStringLiteral(", ")),
                    static_cast<long long>(figures.checksum % 1000));
    }

private:
    Recordset m_fields;
    Recordset m_titles;
    std::unique_ptr<client::MdlDataCenter> m_session;
};

} // namespace qv::bench
