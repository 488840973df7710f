// The account import at two sizes, measured in one run against SQLite's own C API (run by hand, not a
// test). Each round starts from a copy of one new sales database and imports 1,000 and then (on
// another copy) 10,000 accounts, each with a type, a phone and a main address, under "Reject
// conflict record":
//   datahost  the record importer (ClsTXT::ImportReject) through a running DataHost over its local
//             socket: the duplicate look-up, then the account, its address and its account-
//             information row in one client transaction per record
//   raw       the same look-up and the same rows written with prepared sqlite3 statements on another
//             copy, one transaction per record (the baseline; the owner row the server adds too)
// Figures are medians of the rounds, per record; the size ratio is 10,000 / 1,000 per record.
// Then the same records are imported again through DataHost, every one a conflict that is rejected
// and written to the import log (one line each, the log synced when the run ends), against the raw
// look-up of the same rows: the cost of a large import's log.
// Usage: import_bench [rounds]   (default 5, at least 5; everything lives in a temporary folder)
#include "clstxt.h"
#include "importrecords.h"
#include "importlog.h"
#include "importsession.h"

#include "datahostoptions.h"
#include "datahostserver.h"
#include "firststart.h"
#include "largeblocks.h"

#include "db/connection.h"
#include "proxy/datacenter.h"
#include "recordingmessageboxport.h"
#include "rpcclient.h"
#include "scopedmessageboxport.h"
#include "tobservator.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <vector>
#include "../benchdatabase.h"
#include "../benchsupport.h"

using namespace qv;

namespace {

using qv::bench::median;
using qv::bench::fail;

QString nameOf(int i)
{
    return QStringLiteral("Customer %1 Trading").arg(i);
}

// The value record of account i.
import::ImportRecord recordOf(int i)
{
    const QString type = QStringLiteral("Account");
    import::ImportRecord r(import::recordSlotsOf(type).size());
    r[import::slotOf(type, "F_ACCSNAME")] = Variant::fromString(nameOf(i));
    r[import::slotOf(type, "F_ACCTYPE")] = Variant::fromString(QStringLiteral("Customer"));
    r[import::slotOf(type, "F_ACCTEL")] = Variant::fromString(QStringLiteral("+86 21 %1").arg(5550000 + i));
    r[import::slotOf(type, "M_ADDR_DETAIL")] = Variant::fromString(QStringLiteral("No. %1 Harbour Road").arg(i));
    r[import::slotOf(type, "M_ADDR_CITY")] = Variant::fromString(QStringLiteral("City %1").arg(i % 97));
    return r;
}

// Seconds for `count` accounts through DataHost on the database file `file`; -1 on a failure. With
// rejected, the same records are imported a second time, each rejected into the import log, and
// the seconds of that run are put there.
double throughDataHost(const QString& file, const QString& socket, int count, qint16 currency, double* rejected = nullptr)
{
    // The copy becomes the installation's database, which the sessions open.
    datahost::DataHostOptions options;
    options.databaseFile = file;
    options.socketPath = socket;
    auto served = datahost::FirstStart::prepare(options);
    if (!served.ok())
        return fail("entry", served.error().description), -1;
    auto observator = std::make_shared<observa::TObservator>();
    datahost::DataHostServer server([observator] { return observator; });
    if (Status s = server.start(options, served.value()); !s.ok())
        return fail("server", s.error().description), -1;
    auto client = std::make_shared<rpc::RpcClient>();
    if (Status s = client->connectLocal(server.socketPath()); !s.ok())
        return fail("connect", s.error().description), -1;
    auto made = proxy::DataCenter::create(client);
    if (!made.ok())
        return fail("session", made.error().description), -1;
    proxy::DataCenter& session = *made.value();
    if (session.Login() != 0)
        return fail("login", session.ErrInfo().error().description), -1;

    import::ImportSession state;
    state.ImportDataCenter = &session;
    state.CurrentImportType = QStringLiteral("Account");
    state.OwnCurrencyIdx = currency;
    state.ImportLogFile = QFileInfo(file).absolutePath() + QStringLiteral("/Error.log");
    for (int i = 1; i <= count; ++i)
        state.AccountRecords.insert(i, recordOf(i));
    import::ClsTXT importer(state);
    QElapsedTimer timer;
    timer.start();
    for (state.CurrentRecordNo = 1; state.CurrentRecordNo <= count; ++state.CurrentRecordNo)
        importer.ImportReject();
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    const qint32 imported = state.ImportedCount;
    if (rejected) {
        timer.restart();
        for (state.CurrentRecordNo = 1; state.CurrentRecordNo <= count; ++state.CurrentRecordNo)
            importer.ImportReject();
        import::FlushImportLog(state);
        *rejected = double(timer.nsecsElapsed()) / 1e9;
        if (state.FailedCount != count)
            return fail("rejected import", QStringLiteral("%1 of %2 rejected").arg(state.FailedCount).arg(count)), -1;
    }
    session.Logout();
    server.close();
    if (imported != count)
        return fail("import", QStringLiteral("%1 of %2 imported").arg(imported).arg(count)), -1;
    return seconds;
}

struct Raw {
    sqlite3* db = nullptr;
    std::vector<sqlite3_stmt*> statements;
    ~Raw()
    {
        for (sqlite3_stmt* s : statements)
            sqlite3_finalize(s);
        sqlite3_close(db);
    }
    sqlite3_stmt* prepare(const char* sql)
    {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK)
            std::fprintf(stderr, "raw prepare: %s\n", sqlite3_errmsg(db));
        statements.push_back(s);
        return s;
    }
};

bool step(sqlite3_stmt* s, int want)
{
    const int rc = sqlite3_step(s);
    sqlite3_reset(s);
    return rc == want;
}

void bindText(sqlite3_stmt* s, int n, const QByteArray& text)
{
    sqlite3_bind_text(s, n, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}

// Seconds for the same look-up and rows with the C API; -1 on a failure. With rejected, the look-up
// of every record is run again (each finds its row) and its seconds put there.
double raw(const QString& file, int count, qint16 currency, qint32 uid, double* rejected = nullptr)
{
    Raw r;
    if (sqlite3_open_v2(file.toUtf8().constData(), &r.db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        return fail("raw open"), -1;
    sqlite3_exec(r.db, "PRAGMA foreign_keys = ON", nullptr, nullptr, nullptr);
    sqlite3_stmt* find = r.prepare("SELECT F_ACCID FROM TBLACCOUNT WHERE F_ACCSNAME = ?1 AND F_ACCTYPE = ?2 "
                                   "AND F_ACCSTATUS IS NULL ORDER BY F_ACCID");
    sqlite3_stmt* begin = r.prepare("BEGIN IMMEDIATE");
    sqlite3_stmt* commit = r.prepare("COMMIT");
    sqlite3_stmt* account = r.prepare("INSERT INTO TBLACCOUNT (F_ACCID, F_ACCCURRIDX, F_ACCSNAME, F_ACCTEL, F_ACCTYPE, "
                                      "F_CREATORID) VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    sqlite3_stmt* owner = r.prepare("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES (?1, ?2, 1)");
    sqlite3_stmt* address = r.prepare("INSERT INTO TBLADDRESS (F_ADDRID, F_ACCID, F_ISPRIMARY, F_ADDRDETAIL, F_ADDRCITY) "
                                      "VALUES (?1, ?2, 1, ?3, ?4)");
    sqlite3_stmt* titleSet = r.prepare("SELECT F_AITID FROM TBLSYSINFO ORDER BY F_SYSINFOID");
    sqlite3_stmt* info = r.prepare("INSERT INTO TBLACCINFO (F_AIID, F_AITID, F_ACCID) VALUES (?1, ?2, ?3)");
    for (sqlite3_stmt* s : r.statements) {
        if (!s)
            return -1;
    }
    QElapsedTimer timer;
    timer.start();
    for (int i = 1; i <= count; ++i) {
        const QByteArray name = nameOf(i).toUtf8();
        bindText(find, 1, name);
        bindText(find, 2, "Customer");
        if (!step(find, SQLITE_DONE))
            return fail("raw look-up", QString::fromUtf8(sqlite3_errmsg(r.db))), -1;
        const QByteArray id = QStringLiteral("00000000-0000-4000-8000-%1").arg(i, 12, 10, QLatin1Char('0')).toUtf8();
        const QByteArray addressId = QStringLiteral("00000000-0000-4000-9000-%1").arg(i, 12, 10, QLatin1Char('0')).toUtf8();
        const QByteArray infoId = QStringLiteral("00000000-0000-4000-a000-%1").arg(i, 12, 10, QLatin1Char('0')).toUtf8();
        bool ok = step(begin, SQLITE_DONE);
        bindText(account, 1, id);
        sqlite3_bind_int(account, 2, currency);
        bindText(account, 3, name);
        bindText(account, 4, QStringLiteral("+86 21 %1").arg(5550000 + i).toUtf8());
        bindText(account, 5, "Customer");
        sqlite3_bind_int(account, 6, uid);
        ok = ok && step(account, SQLITE_DONE);
        bindText(owner, 1, id);
        sqlite3_bind_int(owner, 2, uid);
        ok = ok && step(owner, SQLITE_DONE);
        bindText(address, 1, addressId);
        bindText(address, 2, id);
        bindText(address, 3, QStringLiteral("No. %1 Harbour Road").arg(i).toUtf8());
        bindText(address, 4, QStringLiteral("City %1").arg(i % 97).toUtf8());
        ok = ok && step(address, SQLITE_DONE);
        QByteArray set;
        if (ok && sqlite3_step(titleSet) == SQLITE_ROW)
            set = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(titleSet, 0)));
        sqlite3_reset(titleSet);
        bindText(info, 1, infoId);
        bindText(info, 2, set);
        bindText(info, 3, id);
        ok = ok && step(info, SQLITE_DONE) && step(commit, SQLITE_DONE);
        if (!ok)
            return fail("raw write", QString::fromUtf8(sqlite3_errmsg(r.db))), -1;
    }
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    if (rejected) {
        timer.restart();
        for (int i = 1; i <= count; ++i) {
            bindText(find, 1, nameOf(i).toUtf8());
            bindText(find, 2, "Customer");
            if (!step(find, SQLITE_ROW))
                return fail("raw second look-up", QString::fromUtf8(sqlite3_errmsg(r.db))), -1;
        }
        *rejected = double(timer.nsecsElapsed()) / 1e9;
    }
    return seconds;
}

} // namespace

int main(int argc, char** argv)
{
    rpc::keepLargeBlocksOnHeap();
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(5, QByteArray(argv[1]).toInt()) : 5;
    auto recorded = std::make_shared<ui::RecordingMessageBoxPort>();
    ui::ScopedMessageBoxPort boxes(recorded);
    QTemporaryDir home;
    datahost::DataHostOptions options;
    auto file = bench::prepareDatabase(home, options, QStringLiteral("template.db"));
    if (!file.ok())
        return fail("first start", file.error().description);

    qint16 currency = 0;
    qint32 uid = 1;
    {
        db::Connection::Options direct;
        direct.path = file.value();
        auto opened = db::Connection::open(direct);
        if (!opened.ok())
            return fail("direct connection", opened.error().description);
        db::Connection& c = *opened.value();
        auto idx = c.queryValue(QStringLiteral("SELECT F_CURRIDX FROM TURCURRENCY WHERE F_CURRCODE = 'EUR'"));
        if (!idx.ok())
            return fail("currency", idx.error().description);
        currency = qint16(idx.value().toLong().valueOr(1));
        auto user = c.queryValue(QStringLiteral("SELECT MIN(F_UID) FROM TBLUSER"));
        if (user.ok())
            uid = user.value().toLong().valueOr(1);
        if (Status s = c.executeScript(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE);")); !s.ok())
            return fail("checkpoint", s.error().description);
    }

    const int sizes[] = {1000, 10000};
    std::vector<double> hostPer[2], rawPer[2], hostRejected, rawRejected;
    for (int round = 0; round < rounds; ++round) {
        for (int s = 0; s < 2; ++s) {
            const QString hostFile = home.filePath(QStringLiteral("host-%1-%2.db").arg(round).arg(s));
            const QString rawFile = home.filePath(QStringLiteral("raw-%1-%2.db").arg(round).arg(s));
            if (!QFile::copy(file.value(), hostFile) || !QFile::copy(file.value(), rawFile))
                return fail("copy");
            double hostAgain = 0;
            double rawAgain = 0;
            const bool big = s == 1;
            const double host = throughDataHost(hostFile, options.socketPath, sizes[s], currency, big ? &hostAgain : nullptr);
            const double base = raw(rawFile, sizes[s], currency, uid, big ? &rawAgain : nullptr);
            if (host < 0 || base < 0)
                return 1;
            hostPer[s].push_back(host * 1e3 / sizes[s]);
            rawPer[s].push_back(base * 1e3 / sizes[s]);
            std::printf("round %d, %5d accounts: datahost %.3f ms/record, raw %.4f ms/record\n", round + 1, sizes[s],
                        hostPer[s].back(), rawPer[s].back());
            if (big) {
                hostRejected.push_back(hostAgain * 1e3 / sizes[s]);
                rawRejected.push_back(rawAgain * 1e3 / sizes[s]);
                std::printf("round %d, %5d rejected into the log: datahost %.3f ms/record, raw look-up %.4f ms/record\n",
                            round + 1, sizes[s], hostRejected.back(), rawRejected.back());
            }
            std::fflush(stdout);
            for (const QString& f : {hostFile, rawFile}) {
                for (const char* suffix : {"", "-wal", "-shm"})
                    QFile::remove(f + QLatin1String(suffix));
            }
        }
    }
    std::printf("\nrounds %d (medians, per record)\n%-10s %14s %14s %10s\n", rounds, "accounts", "datahost ms", "raw ms",
                "ratio");
    double medianHost[2];
    for (int s = 0; s < 2; ++s) {
        medianHost[s] = median(hostPer[s]);
        const double medianRaw = median(rawPer[s]);
        std::printf("%-10d %14.3f %14.4f %9.1fx\n", sizes[s], medianHost[s], medianRaw, medianHost[s] / medianRaw);
    }
    std::printf("per-record time 10,000 / 1,000: %.2f\n", medianHost[1] / medianHost[0]);
    std::printf("10,000 rejected into the log: datahost %.3f ms/record, raw look-up %.4f ms/record, %.1fx\n",
                median(hostRejected), median(rawRejected), median(hostRejected) / median(rawRejected));
    return 0;
}
