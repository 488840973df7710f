// An unchanged second run of the server item store: 2,000 contacts in an address book of a private
// radicale (libs/sync/testing), all linked by a first run. Each round reads the contact rows and the
// links from SQLite, lists the collection's ETags through the store and pairs both sides by the
// transfers' rule: nothing is changed, so nothing is fetched or written. The baseline, in the same
// run: SQLite's C API reading the same contact rows plus one bare PROPFIND of the collection's ETags
// with QNetworkAccessManager (no store code). Medians of the rounds; the goal is at most 5 times.
//   davstore_bench [contacts (2000)] [rounds (7)]
#include "benchsupport.h"
#include "rawread.h"

#include "davstore.h"
#include "pairdecision.h"
#include "radicaletestserver.h"
#include "vcardcodec.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>

#include <sqlite3.h>

namespace {

using namespace qv;
using namespace qv::sync;

// Each field is worked out from i alone, so equal contact counts give equal field values from run
// to run. The phone order matters: main stores phones.at(0) as the business number and
// phones.at(1) as the mobile one.
QByteArray contactCard(int i)
{
    VCard c;
    // The decimal tail keeps the UID unique for each i, while the scrambled hexadecimal head
    // varies its start. For i = 1, 7919 is 1EEF in hexadecimal, which gives
    // 00001EEF-4A1B-4C2D-8E3F-000000000001.
    c.uid = QStringLiteral("%1-4A1B-4C2D-8E3F-%2").arg(i * 7919, 8, 16, QChar(u'0')).arg(i, 12, 10, QChar(u'0')).toUpper();
    // 977 and 313 are both prime, so a pair of family and given name first comes back after 977 *
    // 313 = 305,801 contacts, though each name alone repeats much sooner.
    c.name.family = QStringLiteral("Family%1").arg(i % 977);
    c.name.given = QStringLiteral("Given%1").arg(i % 313);
    c.formattedName = c.name.given + u' ' + c.name.family;
    c.organization = {QStringLiteral("Customer name %1").arg(i * 37 % 100003), QStringLiteral("Purchasing")};
    c.title = QStringLiteral("Buyer");
    c.phones << VCardTyped{{QStringLiteral("work"), QStringLiteral("voice")}, QStringLiteral("+86 21 %1").arg(5550000 + i)}
             << VCardTyped{{QStringLiteral("cell")}, QStringLiteral("+86 139 %1").arg(10000000 + i)};
    c.emails << VCardTyped{{QStringLiteral("work")}, QStringLiteral("user%1@example.com").arg(i)};
    c.addresses << VCardAddress{{QStringLiteral("work")}, {}, {}, QStringLiteral("%1 Nanjing Road").arg(i % 900 + 1),
                                QStringLiteral("City %1").arg(i % 97), QStringLiteral("Region"), QStringLiteral("2000%1").arg(i % 10), QStringLiteral("China")};
    return writeVCard(c);
}

// Runs one or more statements that return no rows of interest. On failure the text goes to stderr
// and the result is false, so a caller that needs the statement must test it.
bool exec(sqlite3* db, const char* sql)
{
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK) std::fprintf(stderr, "sqlite: %s\n", message ? message : "?");
    // SQLite allocates the message, so it is released with SQLite's own function; on success the
    // pointer is still null and the call does nothing.
    sqlite3_free(message);
    return rc == SQLITE_OK;
}

// One PROPFIND of the collection's ETags, its whole answer read; the answer's size.
qint64 barePropfind(QNetworkAccessManager& network, const QUrl& url, const QByteArray& authorization)
{
    QNetworkRequest request(url);
    request.setRawHeader("Authorization", authorization);
    // Depth 1 asks for the collection and its direct members, so one answer carries the ETag of
    // each item.
    request.setRawHeader("Depth", "1");
    request.setRawHeader("Content-Type", "application/xml; charset=utf-8");
    QNetworkReply* reply = network.sendCustomRequest(
        request, "PROPFIND", "<?xml version=\"1.0\"?><propfind xmlns=\"DAV:\"><prop><getetag/></prop></propfind>");
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The loop ends only through the finished signal. A reply that had already finished would not
    // emit it again, and exec would then wait forever.
    if (!reply->isFinished()) loop.exec();
    const qint64 size = reply->readAll().size();
    // The caller owns the reply. Control is back from the event loop here, so it can be deleted at
    // once instead of through deleteLater.
    delete reply;
    return size;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Text that is no number converts to 0 and is raised to 1, so there is at least one contact to
    // write and pair.
    const int contacts = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 2000;
    // Fewer than five rounds are raised to five to keep the medians meaningful: an argument of 3
    // still runs 5.
    const int rounds = argc > 2 ? std::max(5, QByteArray(argv[2]).toInt()) : 7;
    bench::GoalReport report("davstore_bench");

    testing::RadicaleTestServer* server = testing::RadicaleTestServer::shared();
    if (!server) return bench::fail("radicale", testing::RadicaleTestServer::reason());
    const QString book = server->makeAddressBook(QStringLiteral("bench"));
    if (book.isEmpty()) return bench::fail("the address book");
    const DavAccount account{server->address(), testing::RadicaleTestServer::user(), server->password(), {}};

    QTemporaryDir dir;
    sqlite3* db = nullptr;
    if (sqlite3_open(QFile::encodeName(dir.filePath(QStringLiteral("bench.db"))).constData(), &db) != SQLITE_OK)
        return bench::fail("sqlite open");
    // F_MDFCOUNT and RECMDFCOUNT are the two sides of the change check: the count a record has now
    // and the count it had when it was linked. Both are inserted as 1, so no record looks edited
    // in the later rounds.
    if (!exec(db, "CREATE TABLE TBLCONTACT (F_CONTACTID TEXT PRIMARY KEY, FirstName TEXT, LastName TEXT, CompanyName TEXT,"
                  " Department TEXT, JobTitle TEXT, Email1Address TEXT, BusinessTelephoneNumber TEXT,"
                  " MobileTelephoneNumber TEXT, BusinessAddressStreet TEXT, BusinessAddressCity TEXT,"
                  " BusinessAddressState TEXT, BusinessAddressPostalCode TEXT, BusinessAddressCountry TEXT, F_MDFCOUNT INTEGER);"
                  "CREATE TABLE T_PSYNCLINK (F_RECID TEXT, ITEMUID TEXT, HREF TEXT, ETAG TEXT, RECMDFCOUNT INTEGER);"))
        return 1;

    // The first run: every contact written to the server and linked.
    std::printf("writing %d contacts to radicale...\n", contacts);
    // Output to a pipe or file is buffered, so without the flush this line could stay unseen
    // during the long first run.
    std::fflush(stdout);
    double firstRun = 0;
    {
        // This store lives only in this block. The rounds build their own, so neither its state
        // nor its request counts reach them.
        DavStore store(account);
        QList<StoreCollection> found;
        QString error;
        if (!store.collections(&found, &error)) return bench::fail("collections", error);
        // One transaction covers all the inserts; otherwise SQLite would commit after each row and
        // the first run's time would be mostly disk syncs.
        exec(db, "BEGIN");
        sqlite3_stmt* contact = nullptr;
        sqlite3_stmt* link = nullptr;
        // The literal values repeat the constants contactCard puts in each card (department,
        // title, region, country), so the row and the card on the server describe the same
        // contact.
        sqlite3_prepare_v2(db, "INSERT INTO TBLCONTACT VALUES (?1, ?2, ?3, ?4, 'Purchasing', 'Buyer', ?5, ?6, ?7, ?8, ?9, 'Region', ?10, 'China', 1)", -1, &contact, nullptr);
        sqlite3_prepare_v2(db, "INSERT INTO T_PSYNCLINK VALUES (?1, ?2, ?3, ?4, 1)", -1, &link, nullptr);
        firstRun = bench::millis([&] {
            for (int i = 0; i < contacts; ++i) {
                const QByteArray data = contactCard(i);
                // The written card is parsed back and the row is filled from the result, so the
                // database holds what the reader makes of the card rather than the values it was
                // built from.
                QList<VCard> cards;
                (void)readVCards(data, &cards, &error);
                const VCard& c = cards.first();
                // create fills in the href and ETag under which the server keeps the item; the
                // link row needs both to recognize it as unchanged later.
                StoreItemRef ref;
                if (store.create(book, ItemKind::Contact, c.uid, data, &ref, &error) != StoreResult::Ok) {
                    std::fprintf(stderr, "create: %s\n", qPrintable(error));
                    return;
                }
                const QByteArray id = c.uid.toUtf8();
                // The order must follow ?1 to ?10 of the contact insert: id, given name, family
                // name, company, e-mail, business phone, mobile phone, street, city, postal code.
                const QList<QByteArray> values{id, c.name.given.toUtf8(), c.name.family.toUtf8(), c.organization.first().toUtf8(),
                                               c.emails.first().value.toUtf8(), c.phones.at(0).value.toUtf8(), c.phones.at(1).value.toUtf8(),
                                               c.addresses.first().street.toUtf8(), c.addresses.first().locality.toUtf8(),
                                               c.addresses.first().postalCode.toUtf8()};
                // SQLite counts parameters from 1, hence v + 1. SQLITE_TRANSIENT makes it copy the
                // bytes, so the binding does not depend on how long the list lives.
                for (int v = 0; v < values.size(); ++v) sqlite3_bind_text(contact, v + 1, values.at(v).constData(), int(values.at(v).size()), SQLITE_TRANSIENT);
                sqlite3_step(contact);
                // A statement that has been stepped must be reset before new values can be bound
                // for the next contact.
                sqlite3_reset(contact);
                const QByteArray href = ref.href.toUtf8();
                const QByteArray etag = ref.etag.toUtf8();
                sqlite3_bind_text(link, 1, id.constData(), int(id.size()), SQLITE_TRANSIENT);
                // The card's UID serves as the record's key too, so the same bytes fill both
                // F_RECID and ITEMUID.
                sqlite3_bind_text(link, 2, id.constData(), int(id.size()), SQLITE_TRANSIENT);
                sqlite3_bind_text(link, 3, href.constData(), int(href.size()), SQLITE_TRANSIENT);
                sqlite3_bind_text(link, 4, etag.constData(), int(etag.size()), SQLITE_TRANSIENT);
                sqlite3_step(link);
                sqlite3_reset(link);
            }
        });
        sqlite3_finalize(contact);
        sqlite3_finalize(link);
        exec(db, "COMMIT");
    }
    std::printf("first run (create and link each contact): %.0f ms\n", firstRun);

    const QByteArray contactSql = "SELECT * FROM TBLCONTACT";
    QNetworkAccessManager network;
    QUrl collectionUrl = server->address();
    collectionUrl.setPath(book);
    // HTTP Basic authentication sends user:password in Base64. The header is built once, outside
    // the timed part.
    const QByteArray authorization =
        "Basic " + (testing::RadicaleTestServer::user() + u':' + server->password()).toUtf8().toBase64();

    std::vector<double> secondRuns;
    std::vector<double> baselines;
    int listings = 0;
    int fetches = 0;
    // Counts whatever the pairing would still have to transfer or drop, added up over all rounds;
    // it stays 0 when both sides match their links.
    int carried = 0;
    for (int round = 0; round < rounds; ++round) {
        // The baseline and the run alternate, so a change in the machine's load meets both.
        qint64 answer = 0;
        bench::RawRead raw;
        baselines.push_back(bench::millis([&] {
            raw = bench::rawRead(db, contactSql);
            answer = barePropfind(network, collectionUrl, authorization);
        }));
        DavStore store(account);
        QString error;
        secondRuns.push_back(bench::millis([&] {
            CollectInput input;
            sqlite3_stmt* stmt = nullptr;
            // Pairing needs only the key and the change count. The whole rows are read as well and
            // discarded, so the run bears the same row reading as the baseline.
            sqlite3_prepare_v2(db, "SELECT F_CONTACTID, F_MDFCOUNT FROM TBLCONTACT", -1, &stmt, nullptr);
            (void)bench::rawRead(db, contactSql);
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                input.records << SyncRecordSide{QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))), sqlite3_column_int(stmt, 1)};
            }
            sqlite3_finalize(stmt);
            sqlite3_prepare_v2(db, "SELECT F_RECID, ITEMUID, HREF, ETAG, RECMDFCOUNT FROM T_PSYNCLINK", -1, &stmt, nullptr);
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                // SQLite's text pointer holds only until the next step, so each column is copied
                // into a QString while its row is current.
                auto text = [&](int c) { return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c))); };
                input.links << SyncLink{text(0), text(1), text(2), text(3), sqlite3_column_int(stmt, 4)};
            }
            sqlite3_finalize(stmt);
            QList<StoreItemRef> refs;
            if (!store.items(book, &refs, &error)) {
                std::fprintf(stderr, "items: %s\n", qPrintable(error));
                return;
            }
            // The ETag listed now is set beside the one kept in the link; equal values mark the
            // item as unchanged without fetching its card.
            for (const StoreItemRef& r : refs) input.items << SyncItemSide{r.href, r.etag, r.uid};
            SynRecords records;
            const CollectResult result = CollectPairs(input, records);
            carried += int(records.OlNewRecords.Count() + records.SalesNewRecords.Count() + records.OlRecords.Count()
                           + records.SalesRecords.Count() + result.dropLinks.size());
        }));
        // A store of its own each round: the listing is one request (a full sync-collection report).
        listings += store.requests("PROPFIND") + store.requests("REPORT");
        // Whatever is neither PROPFIND nor REPORT counts as a fetch or write. A round that sent
        // one REPORT and nothing else adds 1 to listings and 1 - 0 - 1 = 0 here.
        fetches += store.requests() - store.requests("PROPFIND") - store.requests("REPORT");
        if (round == 0) std::printf("rows %lld, PROPFIND answer %lld bytes\n", static_cast<long long>(raw.rows), static_cast<long long>(answer));
    }
    // All statements were finalized before this point; SQLite refuses to close a connection that
    // still has open ones.
    sqlite3_close(db);

    const double run = bench::median(secondRuns);
    // The ratio is taken between the two medians, not round by round, so a single slow round on
    // either side hardly moves it.
    const double base = bench::median(baselines);
    std::printf("unchanged second run: median %.1f ms over %d rounds; %d listing requests (%.1f a round), %d fetches or writes, %d pairs carried\n",
                run, rounds, listings, double(listings) / rounds, fetches, carried);
    std::printf("baseline (SQLite C API read + one bare PROPFIND): median %.1f ms\n", base);
    // With a baseline of 40 ms the limit reads 200 ms, and a run of 60 ms gives the ratio 60 / 40
    // = 1.5 against the goal of 5.
    report.add(QStringLiteral("server store, unchanged second run of %1 contacts").arg(contacts),
               QStringLiteral("5 x (raw read + bare PROPFIND) = %1").arg(bench::msText(5 * base)),
               bench::msText(run), run / base, 5.0);
    report.print();
    // The exit code rests on the counts, not on the time ratio: 7 rounds must have made exactly 7
    // listing requests, with no other request and no pair carried.
    return listings == rounds && fetches == 0 && carried == 0 ? 0 : 1;
}
