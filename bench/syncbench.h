// What the transfer benchmarks share (synccontacts, synctasks, synccalendar): each round a fresh database (on
// FrameBench) and folder store, then three timings of one item type's transfer:
//   first     the first run (the review accepted at once)
//   second    an unchanged second run (every pair linked, nothing carried)
//   raw       the same run's raw read: the frame's SELECT stepped with SQLite's C API plus every file
//             of the collection read whole, without store code
// at a quarter of N and at N, medians of the rounds, and the goal rows: the first run per entry at N
// within 1.3x of the quarter's, the second run at N within 3x of the raw read.
#pragma once

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>

#include <cstdio>
#include <functional>

#include "framebench.h"
#include "clssynoutlook.h"
#include "frmmessage.h"
#include "frmsynchronizeitem.h"
#include "mdlconfigprocess.h"
#include "syncdialogs.h"
#include "syncstores.h"

namespace qv::bench {

struct SyncBenchCase {
    const char* bench;  // the program's name in the goal report
    QString name;       // "contact transfer"
    QString type;       // the window's row and the settings' type: "Contact"
    QString frame;      // the rows the transfer reads
    QString collection; // under the store "Bench"
    QString files;      // "*.vcf"
    std::function<Status(db::Connection&, int n)> seed;  // the rows, the settings and the folder row
    std::function<bool(const QString& folder, int n)> items;
    std::function<qint16(sync::FrmSynchronizeItem&, qint32* failed)> run;
    std::function<int(int n)> rowsAfter; // the frame's rows after the first run
    bool rawFunctions = false;           // the frame's SELECT calls the data server's SQL functions
    QString condition;                   // the rows of the frame the transfer reads ("" for all)
    int defaultN = 5000;
};

struct SyncFigures {
    double first = 0;
    double second = 0;
    double raw = 0;
};

// One round at size n on a fresh database and folder; false after saying why.
inline bool syncRound(const SyncBenchCase& c, int n, SyncFigures* out)
{
    FrameBench bench;
    if (bench.prepare([&c, n](db::Connection& db) { return c.seed(db, n); }, c.rawFunctions) != 0 || bench.serve() != 0) {
        return false;
    }
    const QString storeRoot = QDir(qEnvironmentVariable("QUORVEL_HOME")).filePath(QStringLiteral("store"));
    const QString collection = storeRoot + u'/' + c.collection;
    QString error;
    if (!c.items(collection, n) || !sync::SyncStores().save({QStringLiteral("Bench"), QStringLiteral("folder"), storeRoot, {}}, &error)) {
        std::fprintf(stderr, "store: %s\n", qPrintable(error));
        return false;
    }
    sync::SynState& s = sync::synState();
    s.SynDataCenter = &bench.session();
    s.LocalCnnString = QStringLiteral(QUORVEL_LOCALDB_FILE);
    sync::SetSynParamenter(sync::SynRunParam(), c.type);
    if (!sync::SynRunParam().IsTrans) {
        std::fprintf(stderr, "settings not read\n");
        return false;
    }
    sync::setSyncDialogRunner([](QDialog& d) {
        if (auto* review = dynamic_cast<sync::FrmMessage*>(&d)) review->cmdAccept_Click();
    });
    sync::FrmSynchronizeItem window;
    window.lvCategory_ItemClick(window.row(c.type));
    qint32 failed = 0;
    out->first = millis([&] {
        if (c.run(window, &failed) != 0 || failed != 0) {
            std::fprintf(stderr, "first run: %d failed\n", failed);
            std::exit(1);
        }
    });
    out->second = millis([&] {
        if (c.run(window, &failed) != 0 || failed != 0) std::exit(1);
    });
    const auto frame = bench.frame(c.frame);
    const QByteArray sql = bench.sqlOf(*frame, {}, c.condition);
    qint64 bytes = 0;
    out->raw = millis([&] {
        const RawRead read = rawRead(bench.raw(), sql);
        for (const QString& name : QDir(collection).entryList({c.files}, QDir::Files)) {
            QFile f(collection + u'/' + name);
            if (f.open(QIODevice::ReadOnly)) bytes += f.readAll().size();
        }
        if (read.rows != c.rowsAfter(n)) {
            std::fprintf(stderr, "raw read: %lld rows\n", static_cast<long long>(read.rows));
            std::exit(2);
        }
    });
    s.SynDataCenter = nullptr;
    sync::setSyncDialogRunner({});
    return true;
}

// The program: [rounds [N]] (default 5 rounds, N the case's default; everything in a temporary folder).
inline int runSyncBench(const SyncBenchCase& c, int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(5, QByteArray(argv[1]).toInt()) : 5;
    const int n = argc > 2 ? QByteArray(argv[2]).toInt() : c.defaultN;
    GoalReport goals(c.bench);
    sync::ClsSynOutlook library; // the library's settings (language font, working day)
    std::printf("rounds %d (medians)\n%8s %12s %12s %12s %14s\n", rounds, "N", "first ms", "second ms", "raw ms", "first ms/entry");
    SyncFigures sized[2];
    for (int s = 0; s < 2; ++s) {
        const int size = s == 0 ? n / 4 : n;
        std::vector<double> first, second, raw;
        for (int r = 0; r < rounds; ++r) {
            SyncFigures f;
            if (!syncRound(c, size, &f)) return 1;
            first.push_back(f.first);
            second.push_back(f.second);
            raw.push_back(f.raw);
        }
        sized[s] = {median(first), median(second), median(raw)};
        std::printf("%8d %12.1f %12.1f %12.1f %14.3f\n", size, sized[s].first, sized[s].second, sized[s].raw,
                    sized[s].first / size);
        std::fflush(stdout);
    }
    const double perQuarter = sized[0].first / (n / 4);
    const double perFull = sized[1].first / n;
    const QString count = QLocale(QLocale::English).toString(n);
    goals.add(QStringLiteral("%1, first run per entry at %2 / at a quarter").arg(c.name, count), msText(perQuarter, 3),
              msText(perFull, 3), perFull / perQuarter, 1.3);
    goals.add(QStringLiteral("%1, unchanged second run at %2 / raw read of rows and files").arg(c.name, count),
              msText(sized[1].raw), msText(sized[1].second), sized[1].second / sized[1].raw, 3.0);
    goals.print();
    return 0;
}

} // namespace qv::bench
