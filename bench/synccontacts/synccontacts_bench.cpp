// The contact transfer on a large set, measured by hand (not a test): N contacts of the program's user
// against N vCards in a folder store, 4/5 of them the same people, synchronised both ways with the
// system winning. Each round makes a fresh database and folder and times
//   first     the first run: the matched cards rewritten from their contacts, the others added on
//             each side (the review accepted at once)
//   second    an unchanged second run (every pair linked, nothing carried)
//   raw       the same run's raw read: "ContactMyContact"'s SELECT stepped with SQLite's C API plus
//             every file of the collection read whole, without store code
// at a quarter of N and at N. Figures are medians of the rounds. The goal rows: the first run per
// entry at N within 1.3x of the quarter's, and the second run at N within 3x of the raw read.
// Usage: synccontacts_bench [rounds [N]]   (default 5 rounds, N 5,000; everything in a temporary folder)
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>

#include <cstdio>

#include "../framebench.h"
#include "clssynoutlook.h"
#include "frmmessage.h"
#include "frmsynchronizeitem.h"
#include "mdlconfigprocess.h"
#include "syncdialogs.h"
#include "syncontact.h"
#include "syncstores.h"
#include "vcard.h"
#include "vcardcodec.h"

using namespace qv;

namespace {

struct Figures {
    double first = 0;
    double second = 0;
    double raw = 0;
};

// Contacts i = 1..n of user 1; cards: the first 4/5 of the contacts' names, then new people.
Status seedContacts(db::Connection& db, int n)
{
    const QStringList statements{
        QStringLiteral("WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < {N}) "
                       "INSERT INTO TBLCONTACT (F_CNTCTID, F_SURNAME, F_GIVENNAME, F_EMAIL, F_OFFICETEL, F_MOBILETEL, "
                       "F_ADDRCITY, F_CREATORID) SELECT printf('C%07d-4A1B-4C2D-8E3F-000000000000', i), 'Sur' || i, "
                       "'Given' || i, 'person' || i || '@example.com', '+86 21 ' || (5550000 + i), '139' || (10000000 + i), "
                       "'City ' || (i % 97), 1 FROM k"),
        QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) SELECT F_CNTCTID, 1, 1 FROM TBLCONTACT"),
        QStringLiteral("INSERT INTO T_POutlookSyncParam (F_UID, TransObjectID, TransObject, TransObjectPic, TransNameEnglish, "
                       "TransNameChinese, IsTrans, TransType, TransTypePic, TransSource, TransSourceConfig, TransConflictOption, "
                       "CalendarTransItem, CalendarPrior, CalendarAfter, TaskTransItem) "
                       "VALUES (1, 10, 'Contact', 'contact', 'Contact', 'C', 1, 3, 'each', 'Outlook', '', 4, 0, 0, 0, 0)"),
        QStringLiteral("INSERT INTO T_POutlookSyncFolder (F_UID, TransObjectID, OutlookFolder, IsDefault) "
                       "VALUES (1, 10, 'Bench\\Contacts', 1)"),
        QStringLiteral("ANALYZE"),
    };
    return bench::runSeed(db, statements, {{"N", n}});
}

bool writeCards(const QString& folder, int n)
{
    if (!QDir().mkpath(folder)) return false;
    const int matching = n * 4 / 5;
    for (int i = 1; i <= n; ++i) {
        sync::VCard card;
        card.uid = QStringLiteral("card-%1").arg(i);
        // English cards hold the surname as the given name.
        card.name.given = i <= matching ? QStringLiteral("Sur%1").arg(i) : QStringLiteral("New%1").arg(i);
        card.name.family = i <= matching ? QStringLiteral("Given%1").arg(i) : QStringLiteral("Person%1").arg(i);
        card.emails = {{{}, QStringLiteral("card%1@example.com").arg(i)}};
        card.phones = {{{QStringLiteral("cell")}, QStringLiteral("138%1").arg(10000000 + i)}};
        QFile f(folder + QStringLiteral("/card-%1.vcf").arg(i));
        if (!f.open(QIODevice::WriteOnly) || f.write(sync::writeVCard(card)) < 0) return false;
    }
    return true;
}

// One round at size n on a fresh database and folder; false after saying why.
bool round(int n, Figures* out)
{
    bench::FrameBench bench;
    if (bench.prepare([n](db::Connection& db) { return seedContacts(db, n); }) != 0 || bench.serve() != 0) {
        return false;
    }
    const QString storeRoot = QDir(qEnvironmentVariable("QUORVEL_HOME")).filePath(QStringLiteral("store"));
    const QString collection = storeRoot + QStringLiteral("/Contacts");
    QString error;
    if (!writeCards(collection, n)
        || !sync::SyncStores().save({QStringLiteral("Bench"), QStringLiteral("folder"), storeRoot, {}}, &error)) {
        std::fprintf(stderr, "store: %s\n", qPrintable(error));
        return false;
    }
    sync::SynState& s = sync::synState();
    s.SynDataCenter = &bench.session();
    s.LocalCnnString = QStringLiteral(QUORVEL_LOCALDB_FILE);
    sync::SetSynParamenter(sync::SynRunParam(), QStringLiteral("Contact"));
    if (!sync::SynRunParam().IsTrans) {
        std::fprintf(stderr, "settings not read\n");
        return false;
    }
    sync::setSyncDialogRunner([](QDialog& d) {
        if (auto* review = dynamic_cast<sync::FrmMessage*>(&d)) review->cmdAccept_Click();
    });
    sync::FrmSynchronizeItem window;
    window.lvCategory_ItemClick(window.row(QStringLiteral("Contact")));
    qint32 failed = 0;
    out->first = bench::millis([&] {
        if (sync::SynContact(window, &failed) != 0 || failed != 0) std::exit(1);
    });
    out->second = bench::millis([&] {
        if (sync::SynContact(window, &failed) != 0 || failed != 0) std::exit(1);
    });
    const auto frame = bench.frame(QStringLiteral("ContactMyContact"));
    const QByteArray sql = bench.sqlOf(*frame);
    qint64 bytes = 0;
    out->raw = bench::millis([&] {
        const bench::RawRead read = bench::rawRead(bench.raw(), sql);
        for (const QString& name : QDir(collection).entryList({QStringLiteral("*.vcf")}, QDir::Files)) {
            QFile f(collection + u'/' + name);
            if (f.open(QIODevice::ReadOnly)) bytes += f.readAll().size();
        }
        if (read.rows != n + n / 5) std::exit(2); // the cards of new people became contacts
    });
    s.SynDataCenter = nullptr;
    sync::setSyncDialogRunner({});
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(5, QByteArray(argv[1]).toInt()) : 5;
    const int n = argc > 2 ? QByteArray(argv[2]).toInt() : 5000;
    bench::GoalReport goals("synccontacts");
    sync::ClsSynOutlook library; // the library's settings (language font, working day)
    std::printf("rounds %d (medians)\n%8s %12s %12s %12s %14s\n", rounds, "N", "first ms", "second ms", "raw ms", "first ms/entry");
    Figures sized[2];
    for (int s = 0; s < 2; ++s) {
        const int size = s == 0 ? n / 4 : n;
        std::vector<double> first, second, raw;
        for (int r = 0; r < rounds; ++r) {
            Figures f;
            if (!round(size, &f)) return 1;
            first.push_back(f.first);
            second.push_back(f.second);
            raw.push_back(f.raw);
        }
        sized[s] = {bench::median(first), bench::median(second), bench::median(raw)};
        std::printf("%8d %12.1f %12.1f %12.1f %14.3f\n", size, sized[s].first, sized[s].second, sized[s].raw,
                    sized[s].first / size);
        std::fflush(stdout);
    }
    const double perQuarter = sized[0].first / (n / 4);
    const double perFull = sized[1].first / n;
    goals.add(QStringLiteral("contact transfer, first run per entry at %1 / at a quarter").arg(QLocale(QLocale::English).toString(n)),
              bench::msText(perQuarter, 3), bench::msText(perFull, 3), perFull / perQuarter, 1.3);
    goals.add(QStringLiteral("contact transfer, unchanged second run at %1 / raw read of rows and files").arg(QLocale(QLocale::English).toString(n)),
              bench::msText(sized[1].raw), bench::msText(sized[1].second), sized[1].second / sized[1].raw, 3.0);
    goals.print();
    return 0;
}
