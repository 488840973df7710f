// The contact and calendar transfers through a server store, measured by hand (not a test) beside
// Debian's vdirsyncer on the same private radicale (libs/sync/testing), in the same run. Each round
// and size: a fresh address book or calendar of N items written into radicale's storage (the readable
// cards and events of the corpus in ../shared/corpus, each made into many by a new UID and name, mixed
// with the system's own kind of card and appointment), a fresh database (FrameBench) with the
// transfer's settings and the server store "Bench" as its store, and vdirsyncer's own pair of that
// collection with an empty folder. Then, the two tools interleaved (the one to go first alternating
// by round), as Synchronize runs each:
//   first      the first run (the system: every item into the database, the review accepted at once;
//              vdirsyncer: every item into its folder)
//   unchanged  the same run again
//   changed    one item changed on the server by another program, then the run
// A run ends without waiting for a sync token it asked for; the benchmark waits for one still under
// way after the run, outside its time, and prints that wait apart. The system's requests (the token's
// among them) are counted; vdirsyncer's peak memory is /usr/bin/time's, the system's the
// process's high-water mark over its first run (/proc/self/clear_refs, then VmHWM), given as what the
// run adds to the process's resident size as it began. The wall time of the run's exchanges with the
// server is the limit of an unchanged run. Each goal row checks every size the run measured. Medians of
// the rounds (at least 5). Without vdirsyncer the system's figures alone are printed.
//   davsync_bench [rounds (5)] [sizes (1000,5000)] [kinds (contacts,calendar)]
#include "framebench.h"

#include "clssynoutlook.h"
#include "davclient.h"
#include "davstore.h"
#include "frmmessage.h"
#include "frmsynchronizeitem.h"
#include "icalitem.h"
#include "mdlconfigprocess.h"
#include "radicaletestserver.h"
#include "storepasswords.h"
#include "syncalendar.h"
#include "syncdialogs.h"
#include "syncontact.h"
#include "syncstores.h"
#include "vcardcodec.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimeZone>

#include <algorithm>
#include <malloc.h>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <type_traits>

using namespace qv;

namespace {

enum class Kind { Contacts, Calendar };

const char* kindName(Kind k)
{
    return k == Kind::Contacts ? "contacts" : "calendar";
}

// Beside the sources, or where QUORVEL_CORPUS_DIR names it (a worktree kept elsewhere), as the tests find it.
QString corpusFolder()
{
    const QByteArray named = qgetenv("QUORVEL_CORPUS_DIR");
    if (!named.isEmpty()) return QString::fromLocal8Bit(named);
    return QDir(QStringLiteral(QUORVEL_SOURCE_DIR)).filePath(QStringLiteral("../shared/corpus"));
}

// The corpus's readable cards, each one a template.
QList<sync::VCard> corpusCards()
{
    QList<sync::VCard> out;
    for (const QString& folder : {QStringLiteral("vcard-ezvcard"), QStringLiteral("vcard-vobject")}) {
        const QDir dir(QDir(corpusFolder()).filePath(folder));
        for (const QString& name : dir.entryList({QStringLiteral("*.vcf")}, QDir::Files, QDir::Name)) {
            QFile f(dir.filePath(name));
            QList<sync::VCard> cards;
            QString error;
            if (f.open(QIODevice::ReadOnly) && sync::readVCards(f.readAll(), &cards, &error)) out << cards;
        }
    }
    return out;
}

// The corpus's readable events (one UID a file).
QList<sync::ICalItem> corpusEvents()
{
    QList<sync::ICalItem> out;
    for (const QString& folder : {QStringLiteral("ical-icalendar"), QStringLiteral("ical-vobject")}) {
        const QDir dir(QDir(corpusFolder()).filePath(folder));
        for (const QString& name : dir.entryList({QStringLiteral("*.ics")}, QDir::Files, QDir::Name)) {
            QFile f(dir.filePath(name));
            sync::ICalItem item;
            QString error;
            if (f.open(QIODevice::ReadOnly) && sync::readICalItem(f.readAll(), &item, &error)
                && item.kind == sync::ICalKind::Event && item.start.isValid() && item.siblings.isEmpty())
                out << item;
        }
    }
    return out;
}

QByteArray cardOf(int i, const QList<sync::VCard>& templates, int version = 0)
{
    sync::VCard c;
    if (!templates.isEmpty() && i % 2 == 0) {
        c = templates.at((i / 2) % templates.size());
    } else {
        static const char16_t* const surnames[] = {u"王", u"李", u"张", u"刘", u"陈", u"Smith", u"Müller", u"García"};
        c.organization = {QStringLiteral("客户 %1 有限公司").arg(i * 37 % 10007), QStringLiteral("Purchasing")};
        c.title = QStringLiteral("Buyer");
        c.phones << sync::VCardTyped{{QStringLiteral("work"), QStringLiteral("voice")}, QStringLiteral("+86 21 %1").arg(5550000 + i)}
                 << sync::VCardTyped{{QStringLiteral("cell")}, QStringLiteral("+86 139 %1").arg(10000000 + i)};
        c.emails << sync::VCardTyped{{QStringLiteral("work")}, QStringLiteral("user%1@example.com").arg(i)};
        c.addresses << sync::VCardAddress{{QStringLiteral("work")}, {}, {}, QStringLiteral("%1 Nanjing Road").arg(i % 900 + 1),
                                          QStringLiteral("Shanghai"), QStringLiteral("Shanghai"), QStringLiteral("2000%1").arg(i % 10),
                                          QStringLiteral("China")};
        c.name.family = QString::fromUtf16(surnames[i % 8]);
    }
    c.uid = QStringLiteral("bench-card-%1").arg(i, 6, 10, QChar(u'0'));
    c.name.family = (c.name.family.isEmpty() ? QStringLiteral("Family") : c.name.family) + QString::number(i);
    c.name.given = QStringLiteral("Given%1").arg(i % 313) + (version ? QStringLiteral(" v%1").arg(version) : QString());
    c.formattedName = c.name.given + u' ' + c.name.family;
    return sync::writeVCard(c);
}

QByteArray eventOf(int i, const QList<sync::ICalItem>& templates, int version = 0)
{
    sync::ICalItem e;
    const QDateTime start(QDate(2027, 1, 4).addDays(i % 360), QTime(8 + i % 10, (i % 4) * 15));
    if (!templates.isEmpty() && i % 2 == 0) {
        e = templates.at((i / 2) % templates.size());
        const qint64 length = e.end.isValid() ? e.start.secsTo(e.end) : 3600;
        e.zone.clear();
        e.zoneDefinition.clear();
        e.allDay = false;
        e.start = start;
        e.end = start.addSecs(std::clamp<qint64>(length, 900, 86400));
        e.recurrence = {};
    } else {
        e.kind = sync::ICalKind::Event;
        e.start = start;
        e.end = start.addSecs(3600);
        e.description = QStringLiteral("拜访客户，讨论第 %1 号订单的交付与付款条件。").arg(i);
        e.location = QStringLiteral("Meeting room %1").arg(i % 12);
        e.categories = {QStringLiteral("Visit")};
        if (i % 3 == 0) e.alarmMinutesBefore = 15;
    }
    e.uid = QStringLiteral("bench-event-%1").arg(i, 6, 10, QChar(u'0'));
    e.summary = QStringLiteral("Visit %1").arg(i) + (version ? QStringLiteral(" v%1").arg(version) : QString());
    e.siblings.clear();
    return sync::writeICalItem(e);
}

QByteArray itemOf(int i, const QList<sync::VCard>& templates) { return cardOf(i, templates); }
QByteArray itemOf(int i, const QList<sync::ICalItem>& templates) { return eventOf(i, templates); }

// The templates whose items radicale takes (it parses each one it lists; one it cannot read fails the
// whole listing), each tried by a PUT into a scratch collection.
template <typename T>
QList<T> accepted(sync::testing::RadicaleTestServer& server, const QList<T>& templates)
{
    constexpr bool contacts = std::is_same_v<T, sync::VCard>;
    const QString scratch = contacts ? server.makeAddressBook(QStringLiteral("scratch"))
                                     : server.makeCalendar(QStringLiteral("scratch-events"), QStringLiteral("VEVENT"));
    QList<T> out;
    for (qsizetype t = 0; t < templates.size(); ++t) {
        // Item 2t is made from template t.
        const int i = int(t * 2);
        const QByteArray data = itemOf(i, QList<T>{templates.at(t)});
        const int status = server.request("PUT", scratch + QStringLiteral("t%1").arg(i) + (contacts ? QStringLiteral(".vcf") : QStringLiteral(".ics")),
                                          data, {{"Content-Type", contacts ? "text/vcard" : "text/calendar"}}).status;
        if (status == 201 || status == 204) out << templates.at(t);
    }
    (void)server.request("DELETE", scratch);
    std::printf("%s templates radicale takes: %lld of %lld\n", contacts ? "card" : "event", static_cast<long long>(out.size()),
                static_cast<long long>(templates.size()));
    return out;
}

// vdirsyncer's pair of one collection with an empty folder of its own.
class Vdirsyncer {
public:
    Vdirsyncer(const sync::testing::RadicaleTestServer& server, const QString& collection, Kind kind)
    {
        QDir(m_dir.path()).mkpath(QStringLiteral("local"));
        QDir(m_dir.path()).mkpath(QStringLiteral("status"));
        QUrl url = server.address();
        url.setPath(collection);
        const QString config = QStringLiteral(
                                   "[general]\nstatus_path = \"%1/status/\"\n\n"
                                   "[pair bench]\na = \"local\"\nb = \"server\"\ncollections = null\nconflict_resolution = \"b wins\"\n\n"
                                   "[storage local]\ntype = \"filesystem\"\npath = \"%1/local/\"\nfileext = \"%2\"\n\n"
                                   "[storage server]\ntype = \"%3\"\nurl = \"%4\"\nusername = \"%5\"\npassword = \"%6\"\n")
                                   .arg(m_dir.path(), kind == Kind::Contacts ? QStringLiteral(".vcf") : QStringLiteral(".ics"),
                                        kind == Kind::Contacts ? QStringLiteral("carddav") : QStringLiteral("caldav"),
                                        url.toString(), sync::testing::RadicaleTestServer::user(), server.password());
        QFile f(m_dir.filePath(QStringLiteral("config")));
        m_ok = f.open(QIODevice::WriteOnly) && f.write(config.toUtf8()) > 0;
        f.close();
        m_ok = m_ok && run({QStringLiteral("discover"), QStringLiteral("bench")}, nullptr);
    }
    [[nodiscard]] bool ok() const { return m_ok; }
    // One sync; its peak memory in kB into peakKb.
    bool sync(qint64* peakKb) { return run({QStringLiteral("sync")}, peakKb); }
    [[nodiscard]] int files() const { return int(QDir(m_dir.filePath(QStringLiteral("local"))).entryList(QDir::Files).size()); }

private:
    bool run(const QStringList& command, qint64* peakKb)
    {
        QProcess p;
        p.setProcessChannelMode(QProcess::SeparateChannels);
        p.start(QStringLiteral("/usr/bin/time"),
                QStringList{QStringLiteral("-f"), QStringLiteral("peak-kb %M"), QStringLiteral("vdirsyncer"), QStringLiteral("-c"),
                            m_dir.filePath(QStringLiteral("config"))}
                    + command);
        p.closeWriteChannel();
        if (!p.waitForFinished(600000) || p.exitCode() != 0) {
            std::fprintf(stderr, "vdirsyncer %s: %s\n", qPrintable(command.join(u' ')), p.readAllStandardError().right(2000).constData());
            return false;
        }
        const QByteArray err = p.readAllStandardError();
        if (peakKb) *peakKb = err.mid(err.lastIndexOf("peak-kb ") + 8).trimmed().toLongLong();
        return true;
    }

    QTemporaryDir m_dir;
    bool m_ok = false;
};

void clearPeak()
{
    // The heap earlier rounds freed goes back to the system first, so the mark starts from what the
    // process holds now rather than from what the allocator kept of the seeding.
    malloc_trim(0);
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly)) f.write("5");
}

// A figure of /proc/self/status in kB ("VmHWM:" the high-water mark, "VmRSS:" the resident size now).
qint64 statusKb(const char* field = "VmHWM:")
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (line.startsWith(field)) return line.mid(qsizetype(qstrlen(field))).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

qint64 peakKb()
{
    return statusKb();
}

// When the system's run under way showed its review: what came before is listing, reading and
// pairing (HTTP and parsing), what follows the writes.
QElapsedTimer g_runClock;
double g_reviewAt = 0;

struct Step {
    std::vector<double> vdir, system, requests, collect;
    std::vector<double> background; // the wait for a token still under way after the system's run
    std::vector<double> exchanges;  // the wall time of the run's exchanges with the server (its limit)
    std::vector<double> vdirPeak, systemPeak;
    std::vector<double> systemBase; // the process's resident size as its first run began (Qt, DataHost, the templates)
};

using Figures = std::map<QString, Step>; // by "kind N step"

Status seedSettings(db::Connection& db, Kind kind, const QString& collection)
{
    const bool contacts = kind == Kind::Contacts;
    const QStringList statements{
        QStringLiteral("INSERT INTO T_POutlookSyncParam (F_UID, TransObjectID, TransObject, TransObjectPic, TransNameEnglish, "
                       "TransNameChinese, IsTrans, TransType, TransTypePic, TransSource, TransSourceConfig, TransConflictOption, "
                       "CalendarTransItem, CalendarPrior, CalendarAfter, TaskTransItem) "
                       "VALUES (1, %1, '%2', 'item', '%2', 'C', 1, 3, 'each', 'Outlook', '', 4, 0, 0, 0, 0)")
            .arg(contacts ? 10 : 30)
            .arg(contacts ? QStringLiteral("Contact") : QStringLiteral("Calendar")),
        QStringLiteral("INSERT INTO T_POutlookSyncFolder (F_UID, TransObjectID, OutlookFolder, IsDefault) VALUES (1, %1, 'Bench\\%2', 1)")
            .arg(contacts ? 10 : 30)
            .arg(collection),
    };
    return bench::runSeed(db, statements, {});
}

// One round of one kind and size; false after saying why.
bool round(sync::testing::RadicaleTestServer& server, Kind kind, int n, int r, bool withVdirsyncer, Figures* figures)
{
    const bool contacts = kind == Kind::Contacts;
    const QString name = QStringLiteral("%1-%2-r%3").arg(QString::fromLatin1(kindName(kind))).arg(n).arg(r);
    const QString collection = contacts ? server.makeAddressBook(name) : server.makeCalendar(name, QStringLiteral("VEVENT"));
    if (collection.isEmpty()) return bench::fail("the collection") == 0;
    // Written where radicale keeps them: the server reads them as another program's.
    const QString folder = server.storageFolder() + QStringLiteral("/collection-root") + collection;
    static const QList<sync::VCard> cards = accepted(server, corpusCards());
    static const QList<sync::ICalItem> events = accepted(server, corpusEvents());
    for (int i = 0; i < n; ++i) {
        QFile f(folder + (contacts ? QStringLiteral("bench-card-%1.vcf") : QStringLiteral("bench-event-%1.ics")).arg(i, 6, 10, QChar(u'0')));
        if (!f.open(QIODevice::WriteOnly) || f.write(contacts ? cardOf(i, cards) : eventOf(i, events)) <= 0) return bench::fail("an item") == 0;
    }

    bench::FrameBench db;
    if (db.prepare([&](db::Connection& c) { return seedSettings(c, kind, collection); }) != 0 || db.serve() != 0) return false;
    QString error;
    if (!sync::SyncStores().save({QStringLiteral("Bench"), sync::kServerKind, server.address().toString(), sync::testing::RadicaleTestServer::user()}, &error)
        || !sync::SyncStores().setDefault(QStringLiteral("Bench"), &error)) {
        return bench::fail("the store account", error) == 0;
    }
    sync::SynState& s = sync::synState();
    s.SynDataCenter = &db.session();
    s.LocalCnnString = QStringLiteral(QUORVEL_LOCALDB_FILE);
    const QString type = contacts ? QStringLiteral("Contact") : QStringLiteral("Calendar");
    sync::SetSynParamenter(sync::SynRunParam(), type);
    if (!sync::SynRunParam().IsTrans) return bench::fail("the settings") == 0;
    sync::FrmSynchronizeItem window;
    window.lvCategory_ItemClick(window.row(type));

    std::unique_ptr<Vdirsyncer> vdir;
    if (withVdirsyncer) {
        vdir = std::make_unique<Vdirsyncer>(server, collection, kind);
        if (!vdir->ok()) return false;
    }
    const QString key = QStringLiteral("%1 %2 ").arg(QString::fromLatin1(kindName(kind))).arg(n);
    const auto step = [&](const QString& what) -> bool {
        Step& f = (*figures)[key + what];
        const bool firstRun = what == u"1 first";
        const auto runSystem = [&] {
            qint32 failed = 0;
            const int before = sync::dav::DavClient::sentByAll();
            const qint64 waitedBefore = sync::dav::DavClient::exchangeNsecsByAll();
            if (firstRun) {
                clearPeak();
                f.systemBase.push_back(double(statusKb("VmRSS:")));
            }
            bool ok = true;
            g_reviewAt = 0;
            g_runClock.start();
            f.system.push_back(bench::millis([&] {
                ok = (contacts ? sync::SynContact(window, &failed) : sync::SynCalendar(window, &failed)) == 0 && failed == 0;
            }));
            if (firstRun) f.systemPeak.push_back(double(peakKb()));
            f.exchanges.push_back(double(sync::dav::DavClient::exchangeNsecsByAll() - waitedBefore) / 1e6);
            f.collect.push_back(g_reviewAt);
            // The run has ended; a token it asked for may still be under way. Waited for outside the
            // run's time (so the other tool's run never shares radicale with it), its requests
            // counted with the run's.
            f.background.push_back(bench::millis([] { sync::DavStore::waitForTokens(); }));
            f.requests.push_back(sync::dav::DavClient::sentByAll() - before);
            if (!ok) std::fprintf(stderr, "%s: the system's run failed (%d): %s\n", qPrintable(key + what), failed, qPrintable(window.state()));
            return ok;
        };
        const auto runVdir = [&] {
            if (!vdir) return true;
            qint64 peak = 0;
            bool ok = true;
            f.vdir.push_back(bench::millis([&] { ok = vdir->sync(&peak); }));
            if (firstRun) f.vdirPeak.push_back(double(peak));
            return ok;
        };
        return r % 2 ? runSystem() && runVdir() : runVdir() && runSystem();
    };
    bool ok = step(QStringLiteral("1 first")) && step(QStringLiteral("2 unchanged"));
    if (ok) {
        // Another program changes one item.
        const int i = n / 2;
        const QString href = collection + (contacts ? QStringLiteral("bench-card-%1.vcf") : QStringLiteral("bench-event-%1.ics")).arg(i, 6, 10, QChar(u'0'));
        const int status = server.request("PUT", href, contacts ? cardOf(i, cards, r + 1) : eventOf(i, events, r + 1),
                                          {{"Content-Type", contacts ? "text/vcard" : "text/calendar"}}).status;
        ok = (status == 201 || status == 204) && step(QStringLiteral("3 one changed"));
        if (status != 201 && status != 204) std::fprintf(stderr, "the change: %d\n", status);
    }
    if (ok && vdir && vdir->files() != n) std::fprintf(stderr, "vdirsyncer holds %d of %d items\n", vdir->files(), n);
    s.SynDataCenter = nullptr;
    (void)server.request("DELETE", collection); // radicale's later listings stay as small as the round's
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(5, QByteArray(argv[1]).toInt()) : 5;
    QList<int> sizes{1000, 5000};
    if (argc > 2) {
        sizes.clear();
        for (const QByteArray& s : QByteArray(argv[2]).split(',')) sizes << s.toInt();
    }
    QList<Kind> kinds{Kind::Contacts, Kind::Calendar};
    if (argc > 3) {
        kinds.clear();
        for (const QByteArray& k : QByteArray(argv[3]).split(',')) kinds << (k == "calendar" ? Kind::Calendar : Kind::Contacts);
    }
    bench::GoalReport goals("davsync_bench");
    sync::testing::RadicaleTestServer* server = sync::testing::RadicaleTestServer::shared();
    if (!server) return bench::fail("radicale", sync::testing::RadicaleTestServer::reason());
    const bool withVdirsyncer = !QStandardPaths::findExecutable(QStringLiteral("vdirsyncer")).isEmpty()
                                && QFile::exists(QStringLiteral("/usr/bin/time"));
    if (!withVdirsyncer) std::printf("vdirsyncer (or /usr/bin/time) is not installed: the system's figures alone\n");
    if (!QDir(corpusFolder()).exists()) std::printf("the corpus is absent (%s): generated items only\n", qPrintable(corpusFolder()));
    std::printf("corpus templates: %lld cards, %lld events\n", static_cast<long long>(corpusCards().size()),
                static_cast<long long>(corpusEvents().size()));
    sync::ClsSynOutlook library;
    sync::setSyncDialogRunner([](QDialog& d) {
        g_reviewAt = double(g_runClock.nsecsElapsed()) / 1e6;
        if (auto* review = dynamic_cast<sync::FrmMessage*>(&d)) review->cmdAccept_Click();
    });
    sync::setStorePasswordPrompt([password = server->password()](const sync::StoreAccount&, QString* given) {
        *given = password;
        return true;
    });
    Figures figures;
    for (Kind kind : kinds) {
        for (int n : sizes) {
            for (int r = 0; r < rounds; ++r) {
                if (!round(*server, kind, n, r, withVdirsyncer, &figures)) return 1;
                // Each round's figures as they come, so a run stopped early still tells them.
                std::printf("%s %d: round %d done:", kindName(kind), n, r + 1);
                for (const auto& [key, f] : figures) {
                    if (!key.startsWith(QStringLiteral("%1 %2 ").arg(QString::fromLatin1(kindName(kind))).arg(n)) || f.system.empty()) continue;
                    std::printf(" [%s: vdirsyncer %.0f ms, system %.0f ms (%.0f to the review; its exchanges %.0f ms; token after the run %.0f ms), %.0f requests]",
                                qPrintable(key.section(u' ', 3)), f.vdir.empty() ? 0.0 : f.vdir.back(), f.system.back(),
                                f.collect.back(), f.exchanges.back(), f.background.back(), f.requests.back());
                }
                std::printf("\n");
                std::fflush(stdout);
            }
        }
    }
    sync::setSyncDialogRunner({});

    std::printf("\nrounds %d (medians)\n| case | N | vdirsyncer s | system s | ratio | its exchanges s | system requests | "
                "peak MB (vdirsyncer / system) | token after the run s |\n|---|---|---|---|---|---|---|---|---|\n", rounds);
    for (const auto& [key, f] : figures) {
        const double sys = bench::median(f.system) / 1000;
        const double vd = f.vdir.empty() ? 0 : bench::median(f.vdir) / 1000;
        const QString peaks = f.systemPeak.empty() ? QString()
                                                   : QStringLiteral("%1 / %2 (%3 before the run)")
                                                         .arg(f.vdirPeak.empty() ? 0 : bench::median(f.vdirPeak) / 1024, 0, 'f', 0)
                                                         .arg(bench::median(f.systemPeak) / 1024, 0, 'f', 0)
                                                         .arg(bench::median(f.systemBase) / 1024, 0, 'f', 0);
        std::printf("| %s, %s | %s | %.2f | %.3f | %.3f | %.3f | %.0f | %s | %.3f |\n", qPrintable(key.section(u' ', 0, 0)),
                    qPrintable(key.section(u' ', 3)), qPrintable(key.section(u' ', 1, 1)), vd, sys, vd > 0 ? sys / vd : 0,
                    bench::median(f.exchanges) / 1000, bench::median(f.requests), qPrintable(peaks), bench::median(f.background) / 1000);
    }
    // Each goal at every size the run measured: a row's ratio is its worst size's, so one size that
    // misses fails the row, and its texts give every size's figures.
    struct PerSize {
        QString limit, now;
        double ratio = 0;
    };
    const auto row = [&](const QString& figure, double goal, const std::function<std::optional<PerSize>(int)>& at) {
        QStringList limits, nows;
        double worst = -1;
        for (int n : sizes) {
            const std::optional<PerSize> p = at(n);
            if (!p) continue;
            limits << QStringLiteral("%1: %2").arg(n).arg(p->limit);
            nows << QStringLiteral("%1: %2 %3").arg(n).arg(p->ratio, 0, 'f', 3).arg(p->now);
            worst = std::max(worst, p->ratio);
        }
        if (worst >= 0) goals.add(figure, limits.join(QStringLiteral("; ")), nows.join(QStringLiteral("; ")), worst, goal);
    };
    for (Kind kind : kinds) {
        const QString k = QString::fromLatin1(kindName(kind));
        const auto step = [&](int n, const char* what) -> const Step* {
            const auto it = figures.find(QStringLiteral("%1 %2 %3").arg(k).arg(n).arg(QString::fromLatin1(what)));
            return it == figures.end() || it->second.system.empty() ? nullptr : &it->second;
        };
        const auto againstVdirsyncer = [&](const char* what) {
            return [&, what](int n) -> std::optional<PerSize> {
                const Step* f = step(n, what);
                if (!f || f->vdir.empty()) return std::nullopt;
                const double sys = bench::median(f->system);
                const double vd = bench::median(f->vdir);
                return PerSize{bench::msText(vd), QStringLiteral("(%1)").arg(bench::msText(sys)), sys / vd};
            };
        };
        row(QStringLiteral("%1, first run / vdirsyncer").arg(k), 1.0, againstVdirsyncer("1 first"));
        row(QStringLiteral("%1, unchanged run / vdirsyncer").arg(k), 0.05, againstVdirsyncer("2 unchanged"));
        row(QStringLiteral("%1, one changed / vdirsyncer").arg(k), 0.1, againstVdirsyncer("3 one changed"));
        // The unchanged run against the one exchange it waited for: what the run adds to the server's answer.
        row(QStringLiteral("%1, unchanged run / its exchanges with the server").arg(k), 1.2, [&](int n) -> std::optional<PerSize> {
            const Step* f = step(n, "2 unchanged");
            if (!f || bench::median(f->exchanges) <= 0) return std::nullopt;
            const double sys = bench::median(f->system);
            const double ex = bench::median(f->exchanges);
            return PerSize{bench::msText(ex), QStringLiteral("(%1)").arg(bench::msText(sys)), sys / ex};
        });
        // Growth: each size's first run per item against the smallest size's.
        if (sizes.size() > 1) {
            const Step* smallest = step(sizes.first(), "1 first");
            if (smallest) {
                const double perItem = bench::median(smallest->system) / sizes.first();
                row(QStringLiteral("%1, first run per item / at %2").arg(k).arg(sizes.first()), 1.1, [&](int n) -> std::optional<PerSize> {
                    const Step* f = step(n, "1 first");
                    if (!f || n == sizes.first()) return std::nullopt;
                    const double mine = bench::median(f->system) / n;
                    return PerSize{QStringLiteral("%1 ms an item").arg(perItem, 0, 'f', 3),
                                   QStringLiteral("(%1 ms an item)").arg(mine, 0, 'f', 3), mine / perItem};
                });
            }
        }
        // Memory: what the first run adds to the process's resident size at its peak (the bench holds
        // Qt and the data server before it), in all and per item, vdirsyncer's whole peak beside it.
        row(QStringLiteral("%1, peak memory the first run adds, MB (at most 10)").arg(k), 1.0, [&](int n) -> std::optional<PerSize> {
            const Step* f = step(n, "1 first");
            if (!f || f->systemPeak.empty()) return std::nullopt;
            std::vector<double> added;
            for (size_t i = 0; i < f->systemPeak.size(); ++i) added.push_back(f->systemPeak.at(i) - f->systemBase.at(i));
            const double addedMb = bench::median(added) / 1024;
            return PerSize{QStringLiteral("10 MB"),
                           QStringLiteral("(%1 MB, %2 KB an item; peak %3 MB of which %4 before the run; vdirsyncer's peak %5 MB)")
                               .arg(addedMb, 0, 'f', 1)
                               .arg(bench::median(added) / n, 0, 'f', 2)
                               .arg(bench::median(f->systemPeak) / 1024, 0, 'f', 0)
                               .arg(bench::median(f->systemBase) / 1024, 0, 'f', 0)
                               .arg(f->vdirPeak.empty() ? 0 : bench::median(f->vdirPeak) / 1024, 0, 'f', 0),
                           addedMb / 10};
        });
        const auto requests = [&](const char* what, int most) {
            return [&, what, most](int n) -> std::optional<PerSize> {
                const Step* f = step(n, what);
                if (!f) return std::nullopt;
                const double r = bench::median(f->requests);
                return PerSize{QString::number(most), QStringLiteral("(%1)").arg(r), r / most};
            };
        };
        row(QStringLiteral("%1, requests of an unchanged run").arg(k), 1.0, requests("2 unchanged", 3));
        row(QStringLiteral("%1, requests of a run with one item changed").arg(k), 1.0, requests("3 one changed", 4));
    }
    goals.print();
    return 0;
}
