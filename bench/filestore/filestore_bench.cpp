// The file store's transfers measured in one run against SQLite's own blob calls (run by hand, not
// a test). A 50 MB file (text of varied line lengths mixed with runs of random bytes, as office
// documents are) goes up into a TBLFILE row and back down into a local file:
//   store     MdlFile::SaveFile through a running DataHost over its local socket, 4,096-byte blocks
//   fetch     MdlFile::LoadFile of the same row into a fresh working name, 64 blocks per call
//   raw up    the same file read in 4,096-byte blocks into sqlite3_blob_write on a zeroblob row of
//             its own database (WAL, one transaction)
//   raw down  sqlite3_blob_read of that row in 4,096-byte blocks into a local file
// Both sides read and write the local file the same way; every figure is the median of Rounds
// rounds (at least 5). The goal: the store and the fetch each at most 4 times their raw figure.
// Usage: filestore_bench [rounds] [megabytes]   (default 5 rounds of 50 MB; everything lives in a
// temporary folder)
#include "datahostoptions.h"
#include "datahostserver.h"
#include "firststart.h"
#include "largeblocks.h"
#include "mdlfile.h"

#include "proxy/datacenter.h"
#include "recordingmessageboxport.h"
#include "rpcclient.h"
#include "scopedmessageboxport.h"
#include "tobservator.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>
#include <vector>

#include "../benchdatabase.h"
#include "../benchsupport.h"

using namespace qv;

namespace {

using bench::fail;
using bench::median;
using bench::millis;

constexpr int kBlock = 4096;

// Lines of varied length with now and then a run of random bytes, up to size bytes.
QByteArray documentLike(qint64 size)
{
    QRandomGenerator random(20240611);
    QByteArray bytes;
    bytes.reserve(size);
    static const char* words[] = {"offer", "customer", "delivery", "price", "the", "of", "Shanghai", "contract", "2024",
                                  "quantity", "terms", "payment", "within", "days", "signed"};
    while (bytes.size() < size) {
        if (random.bounded(10) == 0) {
            const int run = 256 + int(random.bounded(8192));
            for (int i = 0; i < run; ++i)
                bytes.append(char(random.bounded(256)));
            continue;
        }
        const int count = 1 + int(random.bounded(24));
        for (int i = 0; i < count; ++i) {
            bytes.append(words[random.bounded(int(sizeof words / sizeof *words))]);
            bytes.append(' ');
        }
        bytes.append('\n');
    }
    bytes.truncate(size);
    return bytes;
}

bool rawStep(sqlite3* db, const char* sql)
{
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// The file's bytes into a fresh zeroblob row through blob writes of kBlock bytes.
bool rawUpload(sqlite3* db, const QString& path, qint64 size)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !rawStep(db, "BEGIN IMMEDIATE") || !rawStep(db, "DELETE FROM files"))
        return false;
    sqlite3_stmt* insert = nullptr;
    if (sqlite3_prepare_v2(db, "INSERT INTO files (id, size, data) VALUES (1, ?1, zeroblob(?1))", -1, &insert, nullptr) != SQLITE_OK)
        return false;
    sqlite3_bind_int64(insert, 1, size);
    const bool inserted = sqlite3_step(insert) == SQLITE_DONE;
    sqlite3_finalize(insert);
    sqlite3_blob* blob = nullptr;
    if (!inserted || sqlite3_blob_open(db, "main", "files", "data", 1, 1, &blob) != SQLITE_OK)
        return false;
    QByteArray buffer(kBlock, Qt::Uninitialized);
    bool ok = true;
    for (qint64 at = 0; ok && at < size; at += kBlock) {
        const int n = int(std::min<qint64>(kBlock, size - at));
        ok = file.read(buffer.data(), n) == n && sqlite3_blob_write(blob, buffer.constData(), n, int(at)) == SQLITE_OK;
    }
    sqlite3_blob_close(blob);
    return ok && rawStep(db, "COMMIT");
}

bool rawDownload(sqlite3* db, const QString& path)
{
    sqlite3_blob* blob = nullptr;
    if (!rawStep(db, "BEGIN") || sqlite3_blob_open(db, "main", "files", "data", 1, 0, &blob) != SQLITE_OK)
        return false;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const int size = sqlite3_blob_bytes(blob);
    QByteArray buffer(kBlock, Qt::Uninitialized);
    bool ok = true;
    for (int at = 0; ok && at < size; at += kBlock) {
        const int n = std::min(kBlock, size - at);
        ok = sqlite3_blob_read(blob, buffer.data(), n, at) == SQLITE_OK && file.write(buffer.constData(), n) == n;
    }
    sqlite3_blob_close(blob);
    file.close();
    return ok && rawStep(db, "COMMIT");
}

} // namespace

int main(int argc, char** argv)
{
    rpc::keepLargeBlocksOnHeap();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(5, QByteArray(argv[1]).toInt()) : 5;
    const qint64 size = (argc > 2 ? std::max(1, QByteArray(argv[2]).toInt()) : 50) * qint64(1024 * 1024);
    auto recorded = std::make_shared<ui::RecordingMessageBoxPort>();
    ui::ScopedMessageBoxPort boxes(recorded);
    QTemporaryDir home;
    datahost::DataHostOptions options;
    auto database = bench::prepareDatabase(home, options);
    if (!database.ok())
        return fail("first start", database.error().description);

    auto observator = std::make_shared<observa::TObservator>();
    datahost::DataHostServer server([observator] { return observator; });
    if (Status s = server.start(options, database.value()); !s.ok())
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
    const QString key = session.NewGUID().valueOr(QString());
    if (session.Insert(QStringLiteral("TBLFILE"), QStringLiteral("F_FILEID, F_FNAME, F_FTYPE"),
                       QStringLiteral("'%1', 'Offer', 'docx'").arg(key), key)
        != 0)
        return fail("insert", session.ErrInfo().error().description);

    files::MdlFile store;
    store.setDataCenter(&session);
    if (store.InitTempFolder(home.filePath(QStringLiteral("runtime"))) != 0)
        return fail("working folder");
    const QString local = home.filePath(QStringLiteral("Offer.docx"));
    {
        QFile file(local);
        if (!file.open(QIODevice::WriteOnly) || file.write(documentLike(size)) != size)
            return fail("local file");
    }

    sqlite3* raw = nullptr;
    const QByteArray rawPath = home.filePath(QStringLiteral("raw.db")).toUtf8();
    if (sqlite3_open(rawPath.constData(), &raw) != SQLITE_OK || !rawStep(raw, "PRAGMA journal_mode=WAL")
        || !rawStep(raw, "CREATE TABLE files (id INTEGER PRIMARY KEY, size INTEGER, data BLOB)"))
        return fail("raw database");

    std::vector<double> up, down, rawUp, rawDown;
    for (int round = 0; round < rounds; ++round) {
        bool ok = true;
        up.push_back(millis([&] { ok = store.SaveFile(key, local, nullptr) == 0; }));
        if (!ok)
            return fail("store", session.ErrInfo().error().description);
        QString fetched;
        if (store.GetTempFileName(QStringLiteral("Offer"), QStringLiteral("docx"), fetched) != 0)
            return fail("working name");
        down.push_back(millis([&] { ok = store.LoadFile(key, fetched, nullptr) == 0; }));
        if (!ok || QFileInfo(fetched).size() != size)
            return fail("fetch", session.ErrInfo().error().description);
        QFile::remove(fetched);
        rawUp.push_back(millis([&] { ok = rawUpload(raw, local, size); }));
        if (!ok)
            return fail("raw up", QString::fromUtf8(sqlite3_errmsg(raw)));
        const QString rawFetched = home.filePath(QStringLiteral("raw-out.docx"));
        rawDown.push_back(millis([&] { ok = rawDownload(raw, rawFetched); }));
        if (!ok || QFileInfo(rawFetched).size() != size)
            return fail("raw down", QString::fromUtf8(sqlite3_errmsg(raw)));
    }
    sqlite3_close(raw);
    session.Logout();

    const double mb = double(size) / (1024.0 * 1024.0);
    const auto line = [&](const char* what, const std::vector<double>& ms, const std::vector<double>& base) {
        const double m = median(ms);
        std::printf("%-9s %9.1f ms  %7.1f MB/s", what, m, mb / (m / 1000.0));
        if (!base.empty())
            std::printf("   %.2fx raw", m / median(base));
        std::printf("\n");
    };
    std::printf("file store, %.0f MB in blocks of %d bytes (%d per download call), median of %d rounds\n", mb, kBlock,
                proxy::LongDataField::kMaxLoadBlockSize / kBlock, rounds);
    line("raw up", rawUp, {});
    line("store", up, rawUp);
    line("raw down", rawDown, {});
    line("fetch", down, rawDown);
    std::printf("messages shown: %lld\n", static_cast<long long>(recorded->records().size()));
    return 0;
}
