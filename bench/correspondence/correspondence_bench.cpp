// The correspondence lists on a large database, measured in one run against SQLite's own C API (run
// by hand, not a test): 100,000 requests of 20 users (half of them the user running the bench, the
// others spread over the rest), each with its own document, a template for most, an opportunity and
// a delivery method for some, and three recipients each (300,000) among 5,000 contacts of 2,000
// accounts with their main addresses. Each round reads:
//   raw       the frame's SELECT as DataHost builds it for the user, translated to SQLite, prepared
//             and stepped with the C API, every cell read by its storage class (the baseline)
//   datahost  the frame opened by name through a running DataHost over its local socket
// for PersonalCorrespondenceRequest (the user's 50,000 requests in one read) and
// PersonalCorrespondenceRecipient (the three recipients of one request, read for 1,000 requests one
// after another as the recipients' list follows the current request). Figures are medians of the
// rounds; the ratio is datahost / raw.
// Usage: correspondence_bench [rounds [sql]]   (default 7 rounds, at least 5; "sql" prints the
// SELECTs; everything lives in a temporary folder)
#include <QCoreApplication>

#include <cstdio>
#include <vector>

#include "../framebench.h"

using namespace qv;

namespace {

using qv::bench::fail;
using qv::bench::median;
using qv::bench::millis;

constexpr int kRequests = 100'000;
constexpr int kRecipientsEach = 3;
constexpr int kOwners = 20;
constexpr int kContacts = 5'000;
constexpr int kRecipientReads = 1'000;

QString requestKey(int i) { return QStringLiteral("R%1").arg(i, 7, 10, QLatin1Char('0')); }

// Users 2..20 join the administrator (user 1); even requests are his, odd ones the others'.
Status seed(db::Connection& db)
{
    const QStringList statements{
        QStringLiteral("WITH RECURSIVE u(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM u WHERE i < {OWNERS}) "
                       "INSERT INTO TBLUSER (F_UID, F_NTDOMAIN, F_ULOGINNAME, F_UNAME, F_TEAMID) "
                       "SELECT i, 'BENCH', 'owner' || i, 'Owner ' || i, 1 FROM u"),
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                       "INSERT INTO TBLACCOUNT (F_ACCID, F_ACCSNAME, F_ACCNAME, F_ACCTEL, F_ACCTYPE) "
                       "SELECT printf('A%07d', i), 'Customer ' || (i * 37 % 100003), 'Customer company ' || i, "
                       "'+1 555 ' || (1000 + i), 'Customer' FROM n"),
        QStringLiteral("INSERT INTO TBLADDRESS (F_ADDRID, F_ACCID, F_ISPRIMARY, F_ADDRDETAIL, F_ADDRCITY, F_POSTALCODE) "
                       "SELECT 'D' || substr(F_ACCID, 2), F_ACCID, 1, rowid || ' Main Street', 'City ' || (rowid % 97), "
                       "printf('%05d', rowid) FROM TBLACCOUNT WHERE F_ACCID LIKE 'A%'"),
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < {CONTACTS}) "
                       "INSERT INTO TBLCONTACT (F_CNTCTID, F_ACCID, F_CNTADDRID, F_SURNAME, F_GIVENNAME, F_JOBTITLE, F_EMAIL, "
                       "F_OFFICETEL) SELECT printf('K%07d', i), printf('A%07d', i % 2000 + 1), printf('D%07d', i % 2000 + 1), "
                       "'Surname' || (i % 911), CASE WHEN i % 10 = 0 THEN NULL ELSE 'Given' || (i % 313) END, "
                       "'Buyer', 'k' || i || '@example.org', '+1 555 ' || i FROM n"),
        QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) SELECT F_CNTCTID, 1, 1 FROM TBLCONTACT"),
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40) "
                       "INSERT INTO TBLFILE (F_FILEID, F_FNAME, F_FTYPE, F_FSIZE) SELECT printf('FT%05d', i), 'Template ' || i, "
                       "'doc', 20000 + i FROM n"),
        QStringLiteral("INSERT INTO TBLCRSPDTMPLT (F_CRSPDTMPLTID, F_ISPUBLIC, F_FILEID, F_CREATORID) "
                       "SELECT 'T' || substr(F_FILEID, 3), rowid % 2, F_FILEID, 1 FROM TBLFILE"),
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < {REQUESTS}) "
                       "INSERT INTO TBLFILE (F_FILEID, F_FNAME, F_FTYPE, F_FSIZE) "
                       "SELECT printf('F%07d', i), 'Letter ' || i, 'doc', 30000 + i % 5000 FROM n"),
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                       "INSERT INTO TBLOPPORTUNITY (F_OPPID, F_OPPNAME, F_ACCID, F_OPPCLSDATE) "
                       "SELECT printf('P%07d', i), 'Deal ' || i, printf('A%07d', i % 2000 + 1), "
                       "date('2022-01-01', '+' || (i % 700) || ' days') FROM n"),
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < {REQUESTS}) "
                       "INSERT INTO TBLCRSPD (F_CRSPDID, F_CRSPDNAME, F_FILEID, F_CRSPDTMPLTID, F_OPPID, F_SHIPTIME, "
                       "F_DLVRMTHDIDX, F_CRSPDTMFRM, F_CRSPDDESCRIPT, F_CREATORID) "
                       "SELECT printf('R%07d', i), 'Letter ' || i, printf('F%07d', i), "
                       "CASE WHEN i % 5 = 0 THEN NULL ELSE printf('T%05d', i % 40 + 1) END, "
                       "CASE WHEN i % 3 = 0 THEN printf('P%07d', i % 3000 + 1) END, "
                       "CASE WHEN i % 2 = 0 THEN datetime('2022-01-01', '+' || (i % 900) || ' hours') END, "
                       "CASE WHEN i % 4 = 0 THEN NULL ELSE i % 5 + 1 END, CASE WHEN i % 6 = 0 THEN 'This week' END, "
                       "CASE WHEN i % 3 = 1 THEN 'A letter about the offer, with a description of some length ' || i END, "
                       "CASE WHEN i % 2 = 0 THEN 1 ELSE i % ({OWNERS} - 1) + 2 END FROM n"),
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < {EACH} - 1) "
                       "INSERT INTO TBLRECEIPTOR (F_CRSPDID, F_CNTCTID) "
                       "SELECT R.F_CRSPDID, printf('K%07d', (R.rowid * 7 + n.i * 1601) % {CONTACTS} + 1) "
                       "FROM TBLCRSPD AS R CROSS JOIN n"),
        QStringLiteral("ANALYZE"),
    };
    return bench::runSeed(db, statements, {{"OWNERS", kOwners}, {"REQUESTS", kRequests}, {"CONTACTS", kContacts}, {"EACH", kRecipientsEach}});
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const bench::BenchArgs args = bench::benchArgs(argc, argv);
    bench::FrameBench bench;
    if (const int failed = bench.prepare(seed))
        return failed;
    auto recipients = bench.local().queryValue(QStringLiteral("SELECT COUNT(*) FROM TBLRECEIPTOR"));
    std::printf("seeded %d requests, %s recipients, %d contacts, %d owners in %.1f s\n", kRequests,
                recipients.ok() ? qPrintable(recipients.value().displayText()) : "?", kContacts, kOwners,
                bench.seedSeconds());
    if (const int failed = bench.serve())
        return failed;

    std::printf("rounds %d (medians)\n\n%-32s %9s %10s %10s %7s\n", args.rounds, "frame", "rows", "raw ms", "datahost",
                "ratio");

    // The user's requests in one read.
    {
        const bench::FrameFigures f = bench.measure(QStringLiteral("PersonalCorrespondenceRequest"), args);
        std::printf("%-32s %9lld %10.1f %10.1f %6.2fx   %d columns, %.1f MB on the wire\n",
                    "PersonalCorrespondenceRequest", static_cast<long long>(f.rows), f.rawMs, f.hostMs,
                    f.hostMs / f.rawMs, f.columns, double(f.wireBytes) / 1e6);
    }

    // The recipients of 1,000 of the user's requests, one read each.
    {
        const QString name = QStringLiteral("PersonalCorrespondenceRecipient");
        const auto frame = bench.frame(name);
        if (!frame)
            return fail("frame", name);
        std::vector<QString> masters;
        std::vector<QByteArray> sqls;
        std::vector<QString> dialects;
        for (int k = 0; k < kRecipientReads; ++k) {
            masters.push_back(requestKey(2 * (1 + k * (kRequests / 2 / kRecipientReads))));
            QString dialect;
            sqls.push_back(bench.sqlOf(*frame, masters.back(), {}, 1, 1, &dialect));
            dialects.push_back(dialect);
        }
        if (args.showSql)
            std::printf("%s:\n%s\n\n", qPrintable(name), sqls.front().constData());
        std::vector<double> rawTimes, inProcessTimes, hostTimes;
        qint64 rows = 0;
        qint64 hostRows = 0;
        for (int r = 0; r < args.rounds; ++r) {
            rows = 0;
            rawTimes.push_back(millis([&] {
                for (const QByteArray& sql : sqls)
                    rows += bench::rawRead(bench.raw(), sql).rows;
            }));
            // The statement layer in process (the frame's SELECT without the session's scope), to
            // tell its share from the call's.
            inProcessTimes.push_back(millis([&] {
                for (const QString& dialect : dialects) {
                    auto held = db::DialectStatements::queryReadOnly(bench.local(), dialect,
                                                                     datahost::ClientGuard::readPolicy());
                    if (!held.ok() || held.value().recordCount() != kRecipientsEach)
                        std::exit(fail("read in process", held.ok() ? QString() : held.error().description));
                }
            }));
            hostRows = 0;
            hostTimes.push_back(millis([&] {
                for (const QString& master : masters) {
                    Recordset rs;
                    if (bench.session().OpenRecordset(rs, name, master) != 0)
                        std::exit(fail("frame through DataHost", bench.session().ErrInfo().error().description));
                    hostRows += rs.recordCount();
                }
            }));
            if (hostRows != rows || rows != qint64(kRecipientReads) * kRecipientsEach) {
                std::fprintf(stderr, "%s: DataHost answered %lld rows, raw %lld\n", qPrintable(name),
                             static_cast<long long>(hostRows), static_cast<long long>(rows));
                return 1;
            }
        }
        const double rawMs = median(rawTimes), inProcessMs = median(inProcessTimes), hostMs = median(hostTimes);
        std::printf("%-32s %9lld %10.1f %10.1f %6.2fx   %d reads of one request's recipients; in process %.1f ms "
                    "(%.2fx)\n",
                    qPrintable(name), static_cast<long long>(rows), rawMs, hostMs, hostMs / rawMs, kRecipientReads,
                    inProcessMs, inProcessMs / rawMs);
    }
    return 0;
}
