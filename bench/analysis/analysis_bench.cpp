// The analysis counts on large lists, measured in one run against SQLite's own C API (run by hand,
// not a test): for 25,000 and then 100,000 accounts and opportunities (20 owners in four teams),
// each round counts
//   raw       the frame's SELECT as DataHost runs it (the frame's query with the user's scope,
//             translated to SQLite), stepped with sqlite3_step, the counted column read and its
//             values counted by first occurrence (the baseline)
//   datahost  the frame opened by name through a running DataHost over its local socket, read into
//             the list's data source as the client's list holds it, and counted by the analysis
//             class (ClsAccountsType over F_ACCTYPE of AccountAllAccount, ClsOpportunitiesSource
//             under "All" over CLUESRC_DESCRIPT of OpportunityAllOpportunity)
// and checks that both counts agree. Figures are medians of the rounds; the parts of the DataHost
// path (read, list, count) are medians of their own. The run ends with the goals' rows: the DataHost
// path at most 2x the raw count, and its cost per row at 100,000 within 1.3x of that at 25,000,
// with the load average at the run's start and end.
// Usage: analysis_bench [rounds]   (default 7 rounds, at least 5; everything lives in a temporary folder)
#include <QCoreApplication>
#include <QHash>

#include <cstdio>

#include "../framebench.h"

#include "clsaccountscount.h"
#include "clsfields.h"
#include "clsopportunitiessource.h"
#include "entitycontroller.h"
#include "mdldatacenter.h"

using namespace qv;

namespace {

// Integer division in the seed's (i - 1) / 5 + 1 turns 20 users into four teams of five: user 6
// gives 5 / 5 + 1 = 2, user 20 gives 19 / 5 + 1 = 4. A value above 20 would put user 21 in team 5,
// for which the seed inserts no TBLTEAM row.
constexpr int kOwners = 20;

// Account types cycle through five cases, so 25,000 rows give 5,000 seeded accounts each of
// Customer, Prospect, Partner, lower-case customer and Null. The two spellings differ only in case
// and must stay apart in both counts. Opportunities get one of six sources, with every fifth left
// Null.
Status seed(db::Connection& db, int rows)
{
    // The order matters: addresses, industries and access rows are selected from accounts already
    // written, and forecasts join the access rows of the opportunities. Opportunity i points at
    // account i % rows + 1 by rebuilding that account's key with the same printf format, so
    // opportunity 1 belongs to account 2 and the last one wraps round to account 1. ANALYZE comes
    // last so that its statistics cover the full tables.
    const QStringList statements{
        QStringLiteral("INSERT INTO TBLTEAM (F_TEAMID, F_TEAMNAME) VALUES (2, 'North'), (3, 'South'), (4, 'West')"),
        QStringLiteral("WITH RECURSIVE u(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM u WHERE i < {OWNERS}) "
                       "INSERT INTO TBLUSER (F_UID, F_NTDOMAIN, F_ULOGINNAME, F_UNAME, F_USURNAME, F_UGIVENNAME, F_TEAMID) "
                       "SELECT i, 'BENCH', 'owner' || i, 'Owner ' || i, 'Surname' || i, 'Given', (i - 1) / 5 + 1 FROM u"),
        QStringLiteral("UPDATE TBLUSER SET F_TEAMID = 1 WHERE F_UID = 1"),
        QStringLiteral("INSERT INTO TBLSALEMETHOD (F_SMETHODIDX, F_SMETHODNAME, F_ISPRIMARY) VALUES (1, 'Direct sales', 1)"),
        QStringLiteral("INSERT INTO TBLSALESTAGE (F_SSTAGEIDX, F_SMETHODIDX, F_SSTAGEORDER, F_SSTAGENAME) VALUES "
                       "(1, 1, 1, 'Qualify'), (2, 1, 2, 'Propose'), (3, 1, 3, 'Close')"),
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < {ROWS}) "
                       "INSERT INTO TBLACCOUNT (F_ACCID, F_ACCSNAME, F_ACCNAME, F_ACCTEL, F_ACCURL, F_ACCTYPE, "
                       "F_ACCCURRIDX, F_CREATORID) "
                       "SELECT printf('%08X-4A1B-4C2D-8E3F-%012d', i * 7919, i), 'Customer ' || (i * 37 % 100003), "
                       "'CU' || i, '+86 21 ' || (5550000 + i), 'https://customer' || i || '.example.com', "
                       "CASE i % 5 WHEN 0 THEN 'Customer' WHEN 1 THEN 'Prospect' WHEN 2 THEN 'Partner' "
                       "WHEN 3 THEN 'customer' ELSE NULL END, "
                       "(SELECT F_CURRIDX FROM TURCURRENCY WHERE F_CURRCODE = 'EUR'), i % {OWNERS} + 1 FROM n"),
        QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) SELECT F_ACCID, F_CREATORID, 1 FROM TBLACCOUNT "
                       "WHERE F_CREATORID IS NOT NULL"),
        QStringLiteral("INSERT INTO TBLADDRESS (F_ADDRID, F_ACCID, F_ISPRIMARY, F_ADDRCITY, F_ADDRPROVINCE) "
                       "SELECT 'P' || substr(F_ACCID, 2), F_ACCID, 1, 'City ' || (rowid % 97), 'Province ' || (rowid % 31) "
                       "FROM TBLACCOUNT"),
        QStringLiteral("INSERT INTO TBLACCIND (F_ACCID, F_INDIDX, F_ISPRIMARY) SELECT F_ACCID, rowid % 21 + 1, 1 FROM TBLACCOUNT"),
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < {ROWS}) "
                       "INSERT INTO TBLOPPORTUNITY (F_OPPID, F_OPPNAME, F_ACCID, F_OPPCURRIDX, F_OPPCLSDATE, F_SMETHODIDX, "
                       "F_SSTAGEIDX, F_CLUESRCIDX, F_OPPUSERDEFINE, F_CREATORID) "
                       "SELECT printf('%08X-5B2C-4D3E-9F40-%012d', i * 104729, i), 'Opportunity ' || i, "
                       "printf('%08X-4A1B-4C2D-8E3F-%012d', (i % {ROWS} + 1) * 7919, i % {ROWS} + 1), "
                       "(SELECT F_CURRIDX FROM TURCURRENCY WHERE F_CURRCODE = 'EUR'), "
                       "date('2024-01-01', '+' || (i % 730) || ' days'), 1, i % 3 + 1, "
                       "CASE WHEN i % 5 = 0 THEN NULL ELSE i % 6 + 1 END, i % 9, i % {OWNERS} + 1 FROM n"),
        QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) SELECT F_OPPID, F_CREATORID, 1 FROM TBLOPPORTUNITY"),
        QStringLiteral("INSERT INTO TBLOPPFORECAST (F_OPPID, F_UID, F_OFCSIGNAL, F_OFCCURRIDX, F_OFCREVENUE, F_OFCEXRATE, "
                       "F_OFCPRBBLT) SELECT L.F_RECID, L.F_UID, O.rowid % 3 <> 0, O.F_OPPCURRIDX, "
                       "CASE WHEN O.rowid % 13 = 0 THEN NULL ELSE (O.rowid % 500 + 1) * 250.25 END, "
                       "CASE WHEN O.rowid % 4 = 0 THEN 7.1 ELSE 1 END, (O.rowid % 10) * 10 "
                       "FROM TBLACL AS L INNER JOIN TBLOPPORTUNITY AS O ON O.F_OPPID = L.F_RECID"),
        // The own company's currency, which the client's login reads.
        QStringLiteral("UPDATE TBLACCOUNT SET F_ACCCURRIDX = (SELECT F_CURRIDX FROM TURCURRENCY WHERE F_CURRCODE = 'EUR') "
                       "WHERE F_ACCCURRIDX IS NULL"),
        QStringLiteral("ANALYZE"),
    };
    // The markers are named because the statements are full of percent signs: QString::arg would
    // take the start of a printf format such as %012d for one of its own place markers.
    return bench::runSeed(db, statements, {{"OWNERS", kOwners}, {"ROWS", rows}});
}

// The counts by first occurrence, "value=count" joined by ", " (Null as "<null>").
using Counts = QList<QPair<QString, qint64>>;

QString countsText(const Counts& counts)
{
    QStringList parts;
    for (const auto& c : counts)
        parts << c.first + u'=' + QString::number(c.second);
    return parts.join(QStringLiteral(", "));
}

// The baseline: the SELECT stepped, the column's text read and counted by first occurrence.
Counts rawCount(sqlite3* db, const QByteArray& sql, const char* column)
{
    // Entries are appended when a value is first met, so their order is the order of the SELECT's
    // rows. The later comparison with the analysis count depends on that order as well as on the
    // numbers.
    Counts counts;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &stmt, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "raw prepare: %s\n", sqlite3_errmsg(db));
        std::exit(1);
    }
    // The column is found by its name in the prepared statement, ignoring case, before any row is
    // stepped. If two result columns share the name, the later one wins, as the loop runs to the
    // end.
    int col = -1;
    for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
        if (qstricmp(sqlite3_column_name(stmt, c), column) == 0)
            col = c;
    }
    if (col < 0)
        std::exit(bench::fail("raw column", QString::fromLatin1(column)));
    // Maps each text to its position in counts. A position stays valid while the list grows, where
    // a pointer to an entry might not. The values Prospect, Partner, Prospect give positions 0 and
    // 1 and the counts 2 and 1.
    QHash<QString, qsizetype> index;
    // Position of the Null entry, or -1 until a Null is met. Nulls are kept out of the hash, so an
    // actual text "<null>" would get an entry of its own.
    qsizetype nullEntry = -1;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        if (sqlite3_column_type(stmt, col) == SQLITE_NULL) {
            if (nullEntry < 0) {
                nullEntry = counts.size();
                counts.append({QStringLiteral("<null>"), 0});
            }
            ++counts[nullEntry].second;
            continue;
        }
        // SQLite's text pointer lasts only until the next step, so the value is copied into a
        // QString here. The length is passed in bytes, which keeps the copy independent of a
        // terminating zero.
        const QString value = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, col)),
                                                sqlite3_column_bytes(stmt, col));
        auto it = index.find(value);
        if (it == index.end()) {
            it = index.insert(value, counts.size());
            counts.append({value, 0});
        }
        ++counts[*it].second;
    }
    sqlite3_finalize(stmt);
    return counts;
}

// The client's list over the rows DataHost answered, in owner mode as the controllers hold it.
class ListController : public client::EntityController, public datasource::ClsRecordsetListener {
public:
    ListController()
    {
        State = 3;
        list.addListener(this);
    }
    // The body of the destructor runs before the members are destroyed, so the list still exists
    // when the listener is taken off it.
    ~ListController() override { list.removeListener(this); }
    [[nodiscard]] datasource::ClsRecordset* dataSource(int index = 0) const override
    {
        return index == 0 ? const_cast<datasource::ClsRecordset*>(&list) : nullptr;
    }
    // Loads in a fixed order: close the list, set the user mode, declare one field per column,
    // then initialise. The field names come from the answered rows, so the analysis classes can
    // find their column by name.
    void load(const Recordset& rows)
    {
        (void)list.CloseDataSource();
        list.UserOpenMode = datasource::Enum_UserMode::U_User;
        for (const FieldInfo& f : rows.fields())
            (void)list.Add(f.name);
        // The rows are parked here only for the length of InitDataSource, during which
        // DataSourceInitUser hands them to the list. A callback arriving after the reset below
        // would hand over an empty recordset.
        m_rows = rows;
        (void)list.InitDataSource();
        m_rows = Recordset();
    }
    void DataSourceInitUser(const QString&, const QString&) override { list.SFRecordset = m_rows; }

    datasource::ClsRecordset list;

private:
    Recordset m_rows;
};

// Turns the analysis result into the form rawCount produces, with rows numbered from 1 to Rows()
// inclusive and a missing value written as "<null>", so that the two lists can be compared
// directly.
Counts analysisCounts(datasource::ClsRecordset& rs, const char* valueField)
{
    Counts counts;
    datasource::ClsFields* value = rs.Item(QString::fromLatin1(valueField));
    datasource::ClsFields* count = rs.Item(QStringLiteral("Count"));
    for (qint32 row = 1; row <= rs.Rows(); ++row) {
        const Variant v = value->GetValue(row);
        counts.append({v.isMissing() ? QStringLiteral("<null>") : v.displayText(), count->GetValue(row).toLong().value()});
    }
    return counts;
}

// The times are medians taken separately, so readMs, listMs and countMs need not add up to hostMs.
// The row count and the counts text are those of the last round.
struct Figures {
    qint64 rows = 0;
    double rawMs = 0, hostMs = 0, readMs = 0, listMs = 0, countMs = 0;
    QString counts;
};

Figures measure(bench::FrameBench& bench, client::MdlDataCenter& dc, const char* frame, const char* column, bool source,
                const bench::BenchArgs& args)
{
    const auto info = bench.frame(QString::fromLatin1(frame));
    if (!info)
        std::exit(bench::fail("frame", QString::fromLatin1(frame)));
    const QByteArray sql = bench.sqlOf(*info);
    std::vector<double> raw, host, read, list, count;
    Figures out;
    for (int r = 0; r < args.rounds; ++r) {
        Counts rawCounts;
        raw.push_back(bench::millis([&] { rawCounts = rawCount(bench.raw(), sql, column); }));
        // A new controller and new analysis objects each round keep one round's list and counts
        // out of the next. The analysis objects refer to the controller, so it is declared before
        // them and destroyed after them.
        ListController controller;
        analysis::ClsAccountsType types(controller);
        analysis::ClsOpportunitiesSource sources(controller);
        sources.setDataCenter(&dc);
        // Only the source count needs the members. They are read before the clock starts, so this
        // cost is in none of the figures.
        if (source && sources.ReadMemberInformation() != 0)
            std::exit(bench::fail("members"));
        Counts hostCounts;
        double readMs = 0, listMs = 0, countMs = 0;
        // The outer time encloses the three inner ones. It also takes in the release of rs at the
        // end of the lambda, which belongs to none of the parts.
        host.push_back(bench::millis([&] {
            Recordset rs;
            readMs = bench::millis([&] {
                if (bench.session().OpenRecordset(rs, QString::fromLatin1(frame)) != 0)
                    std::exit(bench::fail("frame through DataHost", bench.session().ErrInfo().error().description));
            });
            listMs = bench::millis([&] { controller.load(rs); });
            countMs = bench::millis([&] {
                if ((source ? sources.MyOpenRecordset() : types.MyOpenRecordset()) != 0)
                    std::exit(bench::fail("count"));
            });
        }));
        read.push_back(readMs);
        list.push_back(listMs);
        count.push_back(countMs);
        // Reading the result out of the analysis recordset happens after the timing, so it does
        // not weigh on the DataHost figure.
        hostCounts = source ? analysisCounts(sources.OpportunitiesSourceRecordset(), "Source")
                            : analysisCounts(types.AccountsTypeRecordset(), "Type");
        // The server's rows carry the source as text; the list's Count is the first field but one.
        if (hostCounts != rawCounts) {
            std::fprintf(stderr, "%s: DataHost counted %s, raw %s\n", frame, qPrintable(countsText(hostCounts)),
                         qPrintable(countsText(rawCounts)));
            std::exit(1);
        }
        out.rows = controller.list.Rows();
        out.counts = countsText(rawCounts);
    }
    out.rawMs = bench::median(raw);
    out.hostMs = bench::median(host);
    out.readMs = bench::median(read);
    out.listMs = bench::median(list);
    out.countMs = bench::median(count);
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const bench::BenchArgs args = bench::benchArgs(argc, argv);
    bench::GoalReport goals("analysis_bench");
    struct Kind {
        const char* name;
        const char* frame;
        const char* column;
        bool source;
    };
    const Kind kinds[] = {{"account type", "AccountAllAccount", "F_ACCTYPE", false},
                          {"lead source", "OpportunityAllOpportunity", "CLUESRC_DESCRIPT", true}};
    // Both vectors are filled in the order of kinds, one entry per kind, so index i means the same
    // count in all three when the goals are worked out.
    std::vector<Figures> small, large;
    for (const int rows : {25'000, 100'000}) {
        // Each size has its own bench, which goes away at the end of the pass, so the 100,000 rows
        // are not added to the 25,000. The data is seeded before serve() starts answering.
        bench::FrameBench bench;
        if (const int failed = bench.prepare([rows](db::Connection& db) { return seed(db, rows); }))
            return failed;
        if (const int failed = bench.serve())
            return failed;
        auto session = bench.connect();
        if (!session)
            return 1;
        // The client gets a session of its own, used for the login and the member information,
        // while the timed frames are read through bench.session(). The login has to succeed before
        // measure() passes dc to the source analysis.
        client::MdlDataCenter dc(std::move(session));
        if (dc.DCenterLogin() != 0)
            return bench::fail("login", dc.ServerStageError().description);
        std::printf("\n%d accounts and opportunities, seeded in %.1f s; rounds %d (medians)\n", rows, bench.seedSeconds(),
                    args.rounds);
        std::printf("%-13s %8s %9s %10s %7s | %9s %9s %9s\n", "count", "rows", "raw ms", "datahost", "ratio", "read",
                    "list", "count");
        for (const Kind& k : kinds) {
            const Figures f = measure(bench, dc, k.frame, k.column, k.source, args);
            std::printf("%-13s %8lld %9.1f %10.1f %6.2fx | %9.1f %9.1f %9.1f   %s\n", k.name, static_cast<long long>(f.rows),
                        f.rawMs, f.hostMs, f.hostMs / f.rawMs, f.readMs, f.listMs, f.countMs, qPrintable(f.counts));
            (rows == 25'000 ? small : large).push_back(f);
        }
        (void)dc.DCenterLogout();
    }
    for (size_t i = 0; i < std::size(kinds); ++i) {
        const QString name = QString::fromLatin1(kinds[i].name);
        for (const auto* f : {&small[i], &large[i]}) {
            goals.add(QStringLiteral("%1 count, %2 rows, DataHost / raw").arg(name).arg(f->rows),
                      QStringLiteral("raw %1").arg(bench::msText(f->rawMs)), bench::msText(f->hostMs), f->hostMs / f->rawMs,
                      2.0);
        }
        // Milliseconds per row, shown below as microseconds. For illustration, 50 ms for 25,000
        // rows is 2.00 us a row and 240 ms for 100,000 is 2.40 us, a ratio of 1.2 and so within
        // the limit of 1.3.
        const double perRowSmall = small[i].hostMs / double(small[i].rows);
        const double perRowLarge = large[i].hostMs / double(large[i].rows);
        goals.add(QStringLiteral("%1 count, per row at 100,000 / at 25,000").arg(name),
                  QStringLiteral("%1 us a row").arg(perRowSmall * 1000.0, 0, 'f', 2),
                  QStringLiteral("%1 us a row").arg(perRowLarge * 1000.0, 0, 'f', 2), perRowLarge / perRowSmall, 1.3);
    }
    // The goals are reported as rows only; main does not turn a missed one into a failing exit
    // code. Failed steps and differing counts do end the run early.
    goals.print();
    return 0;
}
