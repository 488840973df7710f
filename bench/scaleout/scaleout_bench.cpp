// A sales team's load on one PostgreSQL database served by 1, 2 and 4 data server programs (run by
// hand, not a test). N client sessions (200 by default), each on its own thread with its own
// connection, log in to the data servers in turn and work without pause through the calls a sales
// team makes in a day, in these proportions:
//   30%  list frames of 50-500 rows: the team's accounts (10), opportunities (8) and activities (12)
//        of one team member, the team frames filtered by their owner, so that every list goes
//        through the record rights (the bench's user holds the Self and Team cells, not the All ones)
//   40%  sheet reads, one record by its key through the same frames (accounts 12, opportunities 12,
//        activities 16)
//   20%  updates (activities 10: a comment and the share done; opportunities 6: the description;
//        accounts 4: the telephone)
//   10%  inserts (activities 6, opportunities 2, accounts 2)
// Why so: a sales person opens a list a few times an hour and reads several records from each
// before he changes one; most of what he writes is the calls and visits he logs, new accounts and
// deals are rarer still. Reads are 70% of the calls, as on a team's server. The activities read and
// changed one by one are the user's own (an activity is changed by its actor).
// The data: 20 owners and the bench's user in four teams (the user in the first, with owners 2..5);
// accounts, opportunities and activities whose counts per owner run from 54 to 500 (the lists read
// the first team's owners); names and comments of varied length, Nulls in the optional columns,
// primary addresses on most accounts, forecasts on the opportunities, every tenth account of
// another team shared with the user.
// The limit: the same statements the data server sent to PostgreSQL for each kind of call
// (recorded once from PostgreSQL's own statement log, on a server and session of their own, before
// the measurement), sent by as many connections straight through libpq (each statement prepared
// once per connection, text results, every cell read), the same calls in the same order, in the
// same run. The sessions of a configuration and the limit's connections work for 10 s before they
// are measured (a team's sessions are long-lived: their caches and PostgreSQL's are warm); then
// every round measures the configuration for a few seconds and its limit right after it. A round's
// throughput is calls a second, its p50 and p99 the latencies of all its calls (and of each kind).
// The figures are the medians of the rounds. The processor time of the data servers,
// PostgreSQL's backends and this program over each window, what PostgreSQL's active backends wait
// for, and what each kind of call costs PostgreSQL on one idle connection say where the time goes
// (the machine is shared: the load average is printed with every round).
// PostgreSQL is a private server started for the run as the tests start theirs (its connection cap
// raised for the sessions); the data servers log in by peer authentication, with their connection
// caps raised, and as a team would run them against a shared database server: bounded together to
// one and a half calls in the database for each processor of the run (--max-database-calls, the
// bound shared out among them), so that PostgreSQL's backends do not take turns on its processors
// at random. The limit's connections are not bounded. The run ends with the line "scale 4/1 R", R
// the throughput of four data servers over that of one.
//
//     scaleout_bench DATAHOST_PROGRAM [sessions (200)] [rounds (5, at least 5)] [seconds a window (6)]
//                    [calls in the database over all data servers (0: no bound)] [sql]
// ("sql" prints the statements recorded for each kind of call and the plans of three lists).
#include "benchsupport.h"

#include "calleridentity.h"
#include "pgtestserver.h"
#include "temporarypgdatabase.h"

#include "proxy/datacenter.h"
#include "recordingmessageboxport.h"
#include "recordset.h"
#include "registrystore.h"
#include "rpcclient.h"
#include "scopedmessageboxport.h"
#include "tconninfo.h"
#include "tglobalsettings.h"
#include "firststart.h"
#include "installationsetup.h"
#include "datahostoptions.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>

#include <libpq-fe.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <thread>
#include <vector>

using namespace qv;
using qv::bench::fail;
using qv::bench::median;

namespace {

// ---- the data ------------------------------------------------------------------------------------

// Rows per owner (users 1..20); the lists read owners 2..5 (the bench's team), 60 to 500 rows.
constexpr int kOwnerRows[20] = {100, 60, 150, 300, 480, 250, 200, 320, 180, 400,
                                 260, 140, 380, 220, 300, 170, 350, 240, 290, 210};
constexpr int kListOwners[4] = {2, 3, 4, 5};

QString ownerCounts(int scale100)
{
    QStringList rows;
    for (int u = 0; u < 20; ++u)
        rows << QStringLiteral("(%1, %2)").arg(u + 1).arg(std::min(500, kOwnerRows[u] * scale100 / 100));
    return QStringLiteral("(VALUES ") + rows.join(QStringLiteral(", ")) + QStringLiteral(") AS o(uid, n)");
}

QString seedSql()
{
    const QString accounts = ownerCounts(100);
    const QString opportunities = ownerCounts(90);
    const QString activities = ownerCounts(104);
    return QStringLiteral(
               "INSERT INTO TBLTEAM (F_TEAMID, F_TEAMNAME) VALUES (2, 'North'), (3, 'South'), (4, 'West');"
               "INSERT INTO TBLUSER (F_UID, F_NTDOMAIN, F_ULOGINNAME, F_UNAME, F_USURNAME, F_UGIVENNAME, F_TEAMID) "
               "SELECT i, 'BENCH', 'owner' || i, 'Owner ' || i, 'Surname' || i, "
               "CASE WHEN i % 7 = 0 THEN '' ELSE 'Given' || i END, (i - 1) / 5 + 1 FROM generate_series(2, 20) i;"
               // The user holds the Self and Team cells of accounts, opportunities and activities.
               "UPDATE TBLRECAUTH_U SET F_ARECAUTH = (SELECT R.F_RECBITSMASK & 65535 FROM SYSTBLRECTYPE AS R "
               "WHERE R.F_RECTYPEIDX = TBLRECAUTH_U.F_RECTYPEIDX) WHERE F_UID = 1 AND F_RECTYPEIDX IN (1, 3, 4);"
               "CREATE TEMP TABLE acc AS SELECT row_number() OVER () AS i, o.uid FROM %1, generate_series(1, o.n) g;"
               "INSERT INTO TBLACCOUNT (F_ACCID, F_ACCSNAME, F_ACCNAME, F_ACCTEL, F_ACCFAX, F_ACCURL, F_ACCTYPE, "
               "F_ACCDESCRIPT, F_CREATORID) SELECT "
               "lpad(upper(to_hex(i * 7919)), 8, '0') || '-4A1B-4C2D-8E3F-' || lpad(i::text, 12, '0'), "
               "'Customer ' || (i * 37 % 100003) || substr(' Trading and Engineering Company of the East', 1, (i % 45)::int), "
               "'CU' || i, '+86 21 ' || (5550000 + i), CASE WHEN i % 5 = 0 THEN NULL ELSE '+86 21 ' || (6660000 + i) END, "
               "CASE WHEN i % 4 = 0 THEN NULL ELSE 'https://customer' || i || '.example.com' END, "
               "CASE i % 3 WHEN 0 THEN 'Customer' WHEN 1 THEN 'Prospect' ELSE NULL END, "
               "CASE WHEN i % 3 = 0 THEN NULL ELSE substr('Buys twice a year; asks for the price list in March and wants "
               "a visit before every order, the buyer changes often', 1, (20 + i % 100)::int) END, uid FROM acc;"
               "INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) SELECT F_ACCID, F_CREATORID, 1 FROM TBLACCOUNT "
               "WHERE F_CREATORID IS NOT NULL;"
               "INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) SELECT F_ACCID, 1, 0 FROM TBLACCOUNT "
               "WHERE F_CREATORID > 5 AND right(F_ACCID, 1) = '0';"
               "INSERT INTO TBLADDRESS (F_ADDRID, F_ACCID, F_ISPRIMARY, F_ADDRDETAIL, F_ADDRCITY, F_ADDRPROVINCE, "
               "F_POSTALCODE, F_ADDRCOUNTRY) SELECT 'P' || substr(F_ACCID, 2), F_ACCID, 1, "
               "'No. ' || length(F_ACCSNAME) || ' Harbour Road', 'City ' || (length(F_ACCDESCRIPT) % 97), "
               "CASE WHEN F_ACCFAX IS NULL THEN NULL ELSE 'Province ' || (length(F_ACCSNAME) % 31) END, "
               "lpad((length(F_ACCNAME) * 7919 % 999999)::text, 6, '0'), 'China' FROM TBLACCOUNT "
               "WHERE right(F_ACCID, 1) <> '3' AND F_CREATORID IS NOT NULL;"
               "CREATE TEMP TABLE opp AS SELECT row_number() OVER () AS i, o.uid FROM %2, generate_series(1, o.n) g;"
               "INSERT INTO TBLOPPORTUNITY (F_OPPID, F_OPPNAME, F_OPPDESCRIPT, F_ACCID, F_OPPPRIOR, F_CREATORID) SELECT "
               "lpad(upper(to_hex(i * 104729)), 8, '0') || '-5B2C-4D3E-9F40-' || lpad(i::text, 12, '0'), "
               "'Opportunity ' || i || substr(' for the new plant and its second phase', 1, (i % 40)::int), "
               "CASE WHEN i % 3 = 0 THEN NULL ELSE 'Customer wants ' || (i % 17 + 1) || ' units; ' || "
               "substr('delivery before the end of the quarter, service contract to follow', 1, (i % 70)::int) END, "
               "lpad(upper(to_hex((i % 5000 + 1) * 7919)), 8, '0') || '-4A1B-4C2D-8E3F-' || lpad((i % 5000 + 1)::text, 12, '0'), "
               "(i % 7 = 0)::int, uid FROM opp;"
               "INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) SELECT F_OPPID, F_CREATORID, 1 FROM TBLOPPORTUNITY;"
               "INSERT INTO TBLOPPFORECAST (F_OPPID, F_UID, F_OFCREVENUE, F_OFCPRBBLT) SELECT F_OPPID, F_CREATORID, "
               "CASE WHEN length(F_OPPNAME) % 13 = 0 THEN NULL ELSE (length(F_OPPNAME) * 997 % 500 + 1) * 250.25 END, "
               "(length(F_OPPNAME) % 10) * 10 FROM TBLOPPORTUNITY;"
               "CREATE TEMP TABLE act AS SELECT row_number() OVER () AS i, o.uid FROM %3, generate_series(1, o.n) g;"
               "INSERT INTO TBLACTIVITY (F_ACTID, F_ACTNAME, F_ACTTYPE, F_ACTCOMMENT, F_ACTORID, F_CREATORID, "
               "F_CMPLTRATIO, F_ACCID) SELECT "
               "lpad(upper(to_hex(i * 15485863 % 2147483647)), 8, '0') || '-6C3D-4E5F-8A9B-' || lpad(i::text, 12, '0'), "
               "CASE i % 5 WHEN 0 THEN 'Call ' || i WHEN 1 THEN 'Visit Customer ' || (i % 2000) "
               "WHEN 2 THEN 'Prepare the proposal and the price list for the meeting, part ' || (i % 9) "
               "WHEN 3 THEN 'Review' ELSE 'Send the samples' END, "
               "CASE i % 6 WHEN 0 THEN 'Call' WHEN 1 THEN 'Meeting' WHEN 2 THEN 'Visit' WHEN 3 THEN NULL "
               "WHEN 4 THEN 'E-mail' ELSE 'To-do' END, "
               "CASE WHEN i % 3 = 0 THEN NULL WHEN i % 3 = 1 THEN 'Short note' "
               "ELSE 'A longer comment on what was agreed, who comes, and what to bring along, number ' || i END, "
               "uid, uid, (i % 5) * 0.25, "
               "CASE WHEN i % 3 = 0 THEN NULL ELSE lpad(upper(to_hex((i % 5000 + 1) * 7919)), 8, '0') || '-4A1B-4C2D-8E3F-' || "
               "lpad((i % 5000 + 1)::text, 12, '0') END "
               "FROM act;"
               "ANALYZE;")
        .arg(accounts, opportunities, activities);
}

// ---- the calls -------------------------------------------------------------------------------------

enum class Kind { List, Sheet, Update, Insert };
enum class Area { Account, Opportunity, Activity };

struct Share {
    Kind kind;
    Area area;
    int percent;
};
constexpr Share kMix[] = {
    {Kind::List, Area::Account, 10},      {Kind::List, Area::Opportunity, 8},    {Kind::List, Area::Activity, 12},
    {Kind::Sheet, Area::Account, 12},     {Kind::Sheet, Area::Opportunity, 12},  {Kind::Sheet, Area::Activity, 16},
    {Kind::Update, Area::Account, 4},     {Kind::Update, Area::Opportunity, 6},  {Kind::Update, Area::Activity, 10},
    {Kind::Insert, Area::Account, 2},     {Kind::Insert, Area::Opportunity, 2},  {Kind::Insert, Area::Activity, 6},
};

const char* frameOf(Area a)
{
    switch (a) {
    case Area::Account: return "AccountMyTeamAccount";
    case Area::Opportunity: return "OpportunityMyTeamOpportunity";
    case Area::Activity: return "ActivityMyTeamActivity";
    }
    return "";
}
const char* tableOf(Area a)
{
    switch (a) {
    case Area::Account: return "TBLACCOUNT";
    case Area::Opportunity: return "TBLOPPORTUNITY";
    case Area::Activity: return "TBLACTIVITY";
    }
    return "";
}
const char* keyOf(Area a)
{
    switch (a) {
    case Area::Account: return "F_ACCID";
    case Area::Opportunity: return "F_OPPID";
    case Area::Activity: return "F_ACTID";
    }
    return "";
}

struct Call {
    Kind kind = Kind::List;
    Area area = Area::Account;
    int owner = 0;   // lists: whose records
    QString id;      // sheet reads and updates: the record; inserts: the new key
    int variant = 0; // varies the text written
};

// The template a call's statements were recorded under.
QString templateName(const Call& c)
{
    return QStringLiteral("%1-%2-%3").arg(int(c.kind)).arg(int(c.area)).arg(c.kind == Kind::List ? c.owner : 0);
}

struct Pools {
    std::vector<QString> ids[3]; // the records of the bench's team, by area
    QString accountForNew;       // an account the new opportunities and activities name
};

const QString kTexts[] = {
    QStringLiteral("Called back"),
    QStringLiteral("Sent the offer, waits for the board"),
    QStringLiteral("Visit planned with the technical team and the buyer, bring the samples"),
    QStringLiteral("No answer"),
    QStringLiteral("Agreed on the price of the second phase; the contract follows after the holidays, call again"),
};

QString setListOf(const Call& c)
{
    const QString text = kTexts[c.variant % 5];
    switch (c.area) {
    case Area::Account: return QStringLiteral("F_ACCTEL = '+86 21 %1'").arg(5550000 + c.variant);
    case Area::Opportunity: return QStringLiteral("F_OPPDESCRIPT = '%1'").arg(text);
    case Area::Activity: return QStringLiteral("F_ACTCOMMENT = '%1', F_CMPLTRATIO = %2").arg(text).arg((c.variant % 5) * 0.25);
    }
    return {};
}

std::pair<QString, QString> insertOf(const Call& c, const Pools& pools)
{
    const QString text = kTexts[c.variant % 5];
    switch (c.area) {
    case Area::Account:
        return {QStringLiteral("F_ACCID, F_ACCSNAME, F_ACCTEL, F_ACCTYPE, F_ACCDESCRIPT"),
                QStringLiteral("'%1', 'New customer %2', '+86 10 %3', %4, %5")
                    .arg(c.id)
                    .arg(c.variant)
                    .arg(6000000 + c.variant)
                    .arg(c.variant % 2 ? QStringLiteral("'Prospect'") : QStringLiteral("NULL"),
                         c.variant % 3 ? QStringLiteral("'%1'").arg(text) : QStringLiteral("NULL"))};
    case Area::Opportunity:
        return {QStringLiteral("F_OPPID, F_OPPNAME, F_ACCID, F_OPPDESCRIPT"),
                QStringLiteral("'%1', 'New opportunity %2', '%3', %4")
                    .arg(c.id)
                    .arg(c.variant)
                    .arg(pools.accountForNew, c.variant % 3 ? QStringLiteral("'%1'").arg(text) : QStringLiteral("NULL"))};
    case Area::Activity:
        return {QStringLiteral("F_ACTID, F_ACTNAME, F_ACTTYPE, F_ACTCOMMENT, F_ACTORID, F_ACCID"),
                QStringLiteral("'%1', 'Call %2', 'Call', %3, 1, '%4'")
                    .arg(c.id)
                    .arg(c.variant)
                    .arg(c.variant % 3 ? QStringLiteral("'%1'").arg(text) : QStringLiteral("NULL"), pools.accountForNew)};
    }
    return {};
}

QString newKey()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

// The session's next call: the mix drawn from its own generator, so both paths make the same calls.
Call nextCall(std::mt19937& random, const Pools& pools)
{
    int draw = int(random() % 100);
    Call c;
    for (const Share& s : kMix) {
        if (draw < s.percent) {
            c.kind = s.kind;
            c.area = s.area;
            break;
        }
        draw -= s.percent;
    }
    c.variant = int(random() % 100000);
    const auto& ids = pools.ids[int(c.area)];
    switch (c.kind) {
    case Kind::List: c.owner = kListOwners[random() % 4]; break;
    case Kind::Sheet:
    case Kind::Update: c.id = ids[random() % ids.size()]; break;
    case Kind::Insert: c.id = newKey(); break;
    }
    return c;
}

// One call through a data server; false (with the reason) when it failed.
bool runCall(proxy::DataCenter& s, const Call& c, const Pools& pools, QString* why)
{
    qint32 code = 0;
    const QString frame = QString::fromLatin1(frameOf(c.area));
    switch (c.kind) {
    case Kind::List: {
        Recordset rs;
        const QString condition = c.area == Area::Activity ? QStringLiteral("F_ACTORID = %1").arg(c.owner)
                                                           : QStringLiteral("ACL_UID = %1").arg(c.owner);
        code = s.OpenRecordset(rs, frame, {}, condition);
        if (code == 0 && rs.recordCount() < 50) {
            *why = QStringLiteral("%1 answered %2 rows").arg(frame).arg(rs.recordCount());
            return false;
        }
        break;
    }
    case Kind::Sheet: {
        Recordset rs;
        code = s.OpenRecordset(rs, frame, {}, QStringLiteral("%1 = '%2'").arg(QLatin1String(keyOf(c.area)), c.id));
        if (code == 0 && rs.recordCount() != 1) {
            *why = QStringLiteral("%1 sheet answered %2 rows").arg(frame).arg(rs.recordCount());
            return false;
        }
        break;
    }
    case Kind::Update:
        code = s.Update(QString::fromLatin1(tableOf(c.area)), setListOf(c), {},
                        QStringLiteral("%1 = '%2'").arg(QLatin1String(keyOf(c.area)), c.id));
        break;
    case Kind::Insert: {
        const auto [fields, values] = insertOf(c, pools);
        code = s.Insert(QString::fromLatin1(tableOf(c.area)), fields, values);
        break;
    }
    }
    if (code != 0)
        *why = templateName(c) + QStringLiteral(": ") + s.ErrInfo().Description();
    return code == 0;
}

// ---- the statements as PostgreSQL received them ----------------------------------------------------

struct Statement {
    QByteArray sql;
    std::vector<std::optional<QByteArray>> parameters; // null: SQL Null
    bool simple = false;                                 // a simple query (PQexec)
};
struct Template {
    std::vector<Statement> statements;
    QString key; // the record key recorded, replaced by each call's own
};

// Reads $1 = '...', $2 = NULL, ... as the statement log gives bound parameters.
std::vector<std::optional<QByteArray>> parseParameters(const QString& text)
{
    std::vector<std::optional<QByteArray>> out;
    int i = 0;
    const int n = int(text.size());
    while (i < n) {
        const int eq = int(text.indexOf(QStringLiteral(" = "), i));
        if (eq < 0)
            break;
        i = eq + 3;
        if (text.mid(i, 4) == QStringLiteral("NULL")) {
            out.emplace_back(std::nullopt);
            i += 4;
        } else if (i < n && text.at(i) == QLatin1Char('\'')) {
            QString value;
            ++i;
            while (i < n) {
                if (text.at(i) == QLatin1Char('\'')) {
                    if (i + 1 < n && text.at(i + 1) == QLatin1Char('\'')) {
                        value += QLatin1Char('\'');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                value += text.at(i++);
            }
            out.emplace_back(value.toUtf8());
        }
        const int comma = int(text.indexOf(QStringLiteral(", $"), i));
        if (comma < 0)
            break;
        i = comma + 2;
    }
    return out;
}

// The statements of backend pid in the log text (the server's stderr, "%m [%p] " before each line,
// the lines of one message after the first starting with a tab).
std::vector<Statement> statementsOf(const QString& log, qint64 pid)
{
    static const QRegularExpression head(QStringLiteral("^\\S+ \\S+ \\S+ \\[(\\d+)\\] ([A-Z]+):  (.*)$"));
    struct Message {
        qint64 pid;
        QString level;
        QString text;
    };
    std::vector<Message> messages;
    for (const QString& line : log.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1Char('\t')) && !messages.empty()) {
            messages.back().text += QLatin1Char('\n') + line.mid(1);
            continue;
        }
        const auto m = head.match(line);
        if (m.hasMatch())
            messages.push_back({m.captured(1).toLongLong(), m.captured(2), m.captured(3)});
    }
    std::vector<Statement> out;
    static const QRegularExpression execute(QStringLiteral("^execute [^:]+: "));
    for (const Message& m : messages) {
        if (m.pid != pid)
            continue;
        if (m.level == QStringLiteral("LOG") && m.text.startsWith(QStringLiteral("statement: "))) {
            out.push_back({m.text.mid(11).toUtf8(), {}, true});
        } else if (m.level == QStringLiteral("LOG")) {
            const auto e = execute.match(m.text);
            if (e.hasMatch())
                out.push_back({m.text.mid(e.capturedLength()).toUtf8(), {}, false});
        } else if (m.level == QStringLiteral("DETAIL") && m.text.startsWith(QStringLiteral("parameters: ")) && !out.empty()) {
            out.back().parameters = parseParameters(m.text.mid(12));
        }
    }
    return out;
}

QByteArray replaced(const QByteArray& text, const QString& from, const QString& to)
{
    if (from.isEmpty())
        return text;
    QByteArray copy = text;
    return copy.replace(from.toUtf8(), to.toUtf8());
}

// One libpq connection of the limit, its statements prepared once.
class RawSession {
public:
    explicit RawSession(PGconn* conn) : m_conn(conn) {}
    [[nodiscard]] PGconn* connection() const { return m_conn; }
    void forgetPrepared() { m_prepared.clear(); } // after a DEALLOCATE ALL on the connection
    ~RawSession() { PQfinish(m_conn); }
    RawSession(const RawSession&) = delete;
    RawSession& operator=(const RawSession&) = delete;

    bool run(const Template& t, const Call& c, QString* why)
    {
        for (const Statement& st : t.statements) {
            const QByteArray sql = replaced(st.sql, t.key, c.id);
            PGresult* r = nullptr;
            if (st.simple) {
                r = PQexec(m_conn, sql.constData());
            } else {
                std::vector<QByteArray> values;
                std::vector<const char*> pointers;
                values.reserve(st.parameters.size());
                for (const auto& p : st.parameters) {
                    if (p) {
                        values.push_back(replaced(*p, t.key, c.id));
                        pointers.push_back(values.back().constData());
                    } else {
                        pointers.push_back(nullptr);
                    }
                }
                auto found = m_prepared.find(sql);
                if (found == m_prepared.end()) {
                    const QByteArray name = "s" + QByteArray::number(m_prepared.size());
                    PGresult* p = PQprepare(m_conn, name.constData(), sql.constData(), int(pointers.size()), nullptr);
                    const bool ok = PQresultStatus(p) == PGRES_COMMAND_OK;
                    if (!ok)
                        *why = QString::fromUtf8(PQresultErrorMessage(p)) + QString::fromUtf8(sql.left(300));
                    PQclear(p);
                    if (!ok) {
                        (void)PQexec(m_conn, "ROLLBACK");
                        return false;
                    }
                    found = m_prepared.insert(sql, name);
                }
                r = PQexecPrepared(m_conn, found.value().constData(), int(pointers.size()), pointers.data(), nullptr,
                                   nullptr, 0);
            }
            const ExecStatusType status = PQresultStatus(r);
            if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
                *why = QString::fromUtf8(PQresultErrorMessage(r)) + QString::fromUtf8(sql.left(300));
                PQclear(r);
                PGresult* back = PQexec(m_conn, "ROLLBACK");
                PQclear(back);
                return false;
            }
            // Every cell read, as a client of libpq would.
            qint64 sum = 0;
            for (int row = 0, rows = PQntuples(r); row < rows; ++row)
                for (int col = 0, cols = PQnfields(r); col < cols; ++col)
                    if (!PQgetisnull(r, row, col))
                        sum += PQgetlength(r, row, col) + PQgetvalue(r, row, col)[0];
            m_checksum += sum;
            PQclear(r);
        }
        return true;
    }

private:
    PGconn* m_conn;
    QHash<QByteArray, QByteArray> m_prepared;
    qint64 m_checksum = 0;
};

// ---- processes and their processor time -----------------------------------------------------------

double cpuSeconds(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray text = file.readAll();
    const int close = int(text.lastIndexOf(')'));
    const QList<QByteArray> f = text.mid(close + 2).split(' ');
    // Fields 14 and 15 (utime, stime) of the whole line are 12 and 13 after the name.
    if (f.size() < 13)
        return 0;
    return double(f[11].toLongLong() + f[12].toLongLong()) / double(::sysconf(_SC_CLK_TCK));
}

struct CpuSample {
    double datahost = 0, postgres = 0, clients = 0;
};

class Servers {
public:
    Servers(QString program, QString home, QString entry)
        : m_program(std::move(program)), m_home(std::move(home)), m_entry(std::move(entry))
    {
    }
    ~Servers() { stop(); }
    Servers(const Servers&) = delete;
    Servers& operator=(const Servers&) = delete;

    bool start(int count, int connections, int databaseCalls = 0)
    {
        for (int i = 0; i < count; ++i) {
            auto p = std::make_unique<QProcess>();
            p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            p->setStandardOutputFile(QProcess::nullDevice());
            const QString socket = socketPath(i);
            QFile::remove(socket);
            p->start(m_program, {QStringLiteral("--entry"), m_entry, QStringLiteral("--socket"), socket,
                                 QStringLiteral("--max-connections"), QString::number(connections),
                                 QStringLiteral("--max-peer-connections"), QString::number(connections),
                                 QStringLiteral("--max-database-calls"), QString::number(databaseCalls)});
            if (!p->waitForStarted(10000))
                return false;
            m_processes.push_back(std::move(p));
        }
        for (int i = 0; i < count; ++i) {
            QElapsedTimer wait;
            wait.start();
            while (!QFile::exists(socketPath(i)) && wait.elapsed() < 60000
                   && m_processes[size_t(i)]->state() == QProcess::Running)
                QThread::msleep(50);
            if (!QFile::exists(socketPath(i)))
                return false;
        }
        return true;
    }
    void stop()
    {
        for (auto& p : m_processes) {
            p->terminate();
            if (!p->waitForFinished(15000)) {
                p->kill();
                p->waitForFinished(5000);
            }
        }
        m_processes.clear();
    }
    [[nodiscard]] QString socketPath(int i) const { return m_home + QStringLiteral("/run/scale%1.socket").arg(i); }
    [[nodiscard]] int count() const { return int(m_processes.size()); }
    [[nodiscard]] double cpu() const
    {
        double sum = 0;
        for (const auto& p : m_processes)
            sum += cpuSeconds(p->processId());
        return sum;
    }

private:
    QString m_program;
    QString m_home;
    QString m_entry;
    std::vector<std::unique_ptr<QProcess>> m_processes;
};

std::unique_ptr<proxy::DataCenter> logIn(const QString& socketPath, QString* why)
{
    auto client = std::make_shared<rpc::RpcClient>();
    if (Status s = client->connectLocal(socketPath); !s.ok()) {
        *why = s.error().description;
        return nullptr;
    }
    auto made = proxy::DataCenter::create(client);
    if (!made.ok()) {
        *why = made.error().description;
        return nullptr;
    }
    auto session = std::move(made).value();
    if (session->Login() != 0) {
        *why = session->ErrInfo().error().description;
        return nullptr;
    }
    return session;
}

// ---- a window of work -----------------------------------------------------------------------------

struct Window {
    double callsPerSecond = 0;
    double p50Ms = 0;
    double p99Ms = 0;
    double kindP50Ms[4] = {};
    double kindP99Ms[4] = {};
    qint64 calls = 0;
    qint64 failures = 0;
    QString firstFailure;
    CpuSample cpu;
    double wallSeconds = 0;
    std::vector<std::pair<Area, QString>> inserted; // the keys of the records the window added
};

double percentile(std::vector<double>& v, double q)
{
    if (v.empty())
        return 0;
    const size_t k = std::min(v.size() - 1, size_t(q * double(v.size())));
    std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(k), v.end());
    return v[k];
}

// Runs every session's calls without pause for seconds; work(session, call, why) makes one call.
template <class Work>
Window runWindow(int sessions, double seconds, std::vector<std::mt19937>& randoms, const Pools& pools, Work work,
                 const std::function<CpuSample()>& sampleCpu)
{
    std::vector<std::vector<double>> latencies(static_cast<size_t>(sessions));
    std::vector<std::vector<double>> byKind(static_cast<size_t>(sessions) * 4);
    std::vector<std::vector<std::pair<Area, QString>>> inserted(static_cast<size_t>(sessions));
    std::atomic<qint64> failures{0};
    std::mutex mutex;
    QString firstFailure;
    std::atomic<bool> go{false};
    const auto deadline = [&] {
        return std::chrono::steady_clock::now() + std::chrono::milliseconds(qint64(seconds * 1000));
    };
    std::chrono::steady_clock::time_point end;
    std::vector<std::thread> threads;
    threads.reserve(size_t(sessions));
    for (int i = 0; i < sessions; ++i) {
        threads.emplace_back([&, i] {
            while (!go.load())
                std::this_thread::yield();
            auto& mine = latencies[size_t(i)];
            while (std::chrono::steady_clock::now() < end) {
                const Call c = nextCall(randoms[size_t(i)], pools);
                const auto t0 = std::chrono::steady_clock::now();
                QString why;
                if (!work(i, c, &why)) {
                    ++failures;
                    const std::lock_guard lock(mutex);
                    if (firstFailure.isEmpty())
                        firstFailure = why;
                    continue;
                }
                const double ms = double(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                             std::chrono::steady_clock::now() - t0)
                                             .count())
                                  / 1e6;
                mine.push_back(ms);
                byKind[size_t(i) * 4 + size_t(c.kind)].push_back(ms);
                if (c.kind == Kind::Insert)
                    inserted[size_t(i)].emplace_back(c.area, c.id);
            }
        });
    }
    const CpuSample before = sampleCpu();
    QElapsedTimer wall;
    wall.start();
    end = deadline();
    go = true;
    for (auto& t : threads)
        t.join();
    Window w;
    w.wallSeconds = double(wall.nsecsElapsed()) / 1e9;
    const CpuSample after = sampleCpu();
    w.cpu = {after.datahost - before.datahost, after.postgres - before.postgres, after.clients - before.clients};
    std::vector<double> all;
    for (auto& v : latencies)
        all.insert(all.end(), v.begin(), v.end());
    w.calls = qint64(all.size());
    for (auto& v : inserted)
        w.inserted.insert(w.inserted.end(), std::make_move_iterator(v.begin()), std::make_move_iterator(v.end()));
    w.failures = failures;
    w.firstFailure = firstFailure;
    w.callsPerSecond = double(w.calls) / w.wallSeconds;
    w.p50Ms = percentile(all, 0.50);
    w.p99Ms = percentile(all, 0.99);
    for (int k = 0; k < 4; ++k) {
        std::vector<double> kind;
        for (int i = 0; i < sessions; ++i) {
            const auto& v = byKind[size_t(i) * 4 + size_t(k)];
            kind.insert(kind.end(), v.begin(), v.end());
        }
        w.kindP50Ms[k] = percentile(kind, 0.50);
        w.kindP99Ms[k] = percentile(kind, 0.99);
    }
    return w;
}

PGconn* rawConnect(const pg::testing::PgTestServer& server, const QString& database, bool super)
{
    const QByteArray host = server.socketFolder().toUtf8();
    const QByteArray port = QByteArray::number(server.port());
    const QByteArray name = database.toUtf8();
    const QByteArray user = (super ? pg::testing::PgTestServer::superUser() : pg::testing::PgTestServer::peerRole()).toUtf8();
    const QByteArray password = pg::testing::PgTestServer::superPassword().toUtf8();
    const char* keys[] = {"host", "port", "dbname", "user", super ? "password" : nullptr, nullptr};
    const char* values[] = {host.constData(), port.constData(), name.constData(), user.constData(),
                            super ? password.constData() : nullptr, nullptr};
    return PQconnectdbParams(keys, values, 0);
}

bool exec(PGconn* c, const QString& sql)
{
    PGresult* r = PQexec(c, sql.toUtf8().constData());
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
    if (!ok)
        std::fprintf(stderr, "%s\n%s\n", PQresultErrorMessage(r), qPrintable(sql.left(400)));
    PQclear(r);
    return ok;
}

// Takes away the records a window added (and their access-list rows and forecasts), and vacuums the
// tables, so that every window and configuration reads the same data: the lists' cost grows with the
// access list, and a run adds thousands of records.
bool restore(PGconn* super, const std::vector<std::pair<Area, QString>>& inserted)
{
    QStringList keys[3];
    for (const auto& [area, key] : inserted)
        keys[int(area)] << QStringLiteral("'%1'").arg(key);
    QStringList statements;
    for (int a = 0; a < 3; ++a) {
        if (keys[a].isEmpty())
            continue;
        const QString list = keys[a].join(QLatin1Char(','));
        statements << QStringLiteral("DELETE FROM TBLACL WHERE F_RECID IN (%1)").arg(list);
        if (Area(a) == Area::Opportunity)
            statements << QStringLiteral("DELETE FROM TBLOPPFORECAST WHERE F_OPPID IN (%1)").arg(list);
        statements << QStringLiteral("DELETE FROM %1 WHERE %2 IN (%3)").arg(QLatin1String(tableOf(Area(a))),
                                                                          QLatin1String(keyOf(Area(a))), list);
    }
    if (!statements.isEmpty() && !exec(super, QStringLiteral("BEGIN; %1; COMMIT").arg(statements.join(QStringLiteral("; ")))))
        return false;
    for (const char* table : {"TBLACL", "TBLOPPFORECAST", "TBLACCOUNT", "TBLOPPORTUNITY", "TBLACTIVITY"})
        if (!exec(super, QStringLiteral("VACUUM %1").arg(QLatin1String(table))))
            return false;
    return true;
}

std::vector<QString> column(PGconn* c, const QString& sql)
{
    std::vector<QString> out;
    PGresult* r = PQexec(c, sql.toUtf8().constData());
    for (int i = 0; i < PQntuples(r); ++i)
        out.push_back(QString::fromUtf8(PQgetvalue(r, i, 0)));
    PQclear(r);
    return out;
}

QString literal(PGconn* c, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    char* quoted = PQescapeLiteral(c, utf8.constData(), size_t(utf8.size()));
    const QString out = QString::fromUtf8(quoted);
    PQfreemem(quoted);
    return out;
}

// The entry of the PostgreSQL database and the account running the bench as user 1 (team 1); the
// data servers reach the database by peer authentication and own nothing there.
QString prepareEntry(const pg::testing::PgTestServer& server, PGconn* super, const QString& database,
                    const QTemporaryDir& home, QString* entryName)
{
    if (!exec(super, QStringLiteral("INSERT INTO TBLUSER (F_UID, F_NTDOMAIN, F_ULOGINNAME, F_UNAME, F_TEAMID) VALUES "
                                    "(1, %1, %2, 'Bench', 1)")
                         .arg(literal(super, datahost::CallerIdentity::hostDomain()),
                              literal(super, datahost::CallerIdentity::currentLoginName()))))
        return QStringLiteral("the bench's user");
    const auto store = registry::RegistryStore::standard();
    if (const Status s = config::InstallationSetup::prepare(store, config::itIsolated); !s.ok())
        return s.error().description;
    config::TGlobalSettings settings(QStringLiteral("bench"), store);
    if (Status s = settings.LoadFromReg(); !s.ok())
        return s.error().description;
    config::TConnInfo entry(QStringLiteral("bench"), store);
    entry.setDatabase(database);
    entry.setDriver(QStringLiteral("PostgreSQL"));
    entry.setServer(server.socketFolder() + u':' + QString::number(server.port()));
    entry.setServerBaseOS(1);
    entry.setLogFileName(home.filePath(QStringLiteral("postgres.operations.log")));
    if (Status s = entry.SaveToReg(settings); !s.ok())
        return s.error().description;
    datahost::DataHostOptions options;
    options.entryName = entry.Name();
    *entryName = entry.Name();
    options.socketPath = home.filePath(QStringLiteral("run/prepare.socket"));
    auto prepared = datahost::FirstStart::prepare(options);
    return prepared.ok() ? QString() : prepared.error().description;
}

std::vector<qint64> backends(PGconn* super)
{
    std::vector<qint64> out;
    for (const QString& pid : column(super, QStringLiteral("SELECT pid FROM pg_stat_activity WHERE datname = current_database() "
                                                           "AND pid <> pg_backend_pid()")))
        out.push_back(pid.toLongLong());
    return out;
}

// What PostgreSQL's active backends of the database wait for, sampled every 100 ms on a
// connection of its own while a window runs ("CPU" where they wait for nothing: on a processor or
// queued for one).
class WaitSampler {
public:
    explicit WaitSampler(PGconn* conn) : m_conn(conn) {}
    void start()
    {
        m_stop = false;
        m_thread = std::thread([this] {
            while (!m_stop.load()) {
                PGresult* r = PQexec(m_conn, "SELECT coalesce(wait_event_type || ':' || wait_event, 'CPU'), count(*) "
                                             "FROM pg_stat_activity WHERE state = 'active' AND datname = current_database() "
                                             "AND pid <> pg_backend_pid() GROUP BY 1");
                for (int i = 0; i < PQntuples(r); ++i)
                    m_counts[QString::fromUtf8(PQgetvalue(r, i, 0))] += QByteArray(PQgetvalue(r, i, 1)).toLongLong();
                PQclear(r);
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
        });
    }
    void stop()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }
    // The four most seen, with their shares of all samples.
    [[nodiscard]] QString top() const
    {
        std::vector<std::pair<qint64, QString>> sorted;
        qint64 total = 0;
        for (const auto& [name, n] : m_counts) {
            sorted.emplace_back(n, name);
            total += n;
        }
        std::sort(sorted.rbegin(), sorted.rend());
        QStringList parts;
        for (size_t i = 0; i < std::min<size_t>(4, sorted.size()); ++i)
            parts << QStringLiteral("%1 %2%").arg(sorted[i].second).arg(100.0 * double(sorted[i].first) / double(total), 0, 'f', 0);
        return parts.join(QStringLiteral(", "));
    }

private:
    PGconn* m_conn;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    std::map<QString, qint64> m_counts;
};

struct Figures {
    std::vector<double> kindP50[4], kindP99[4], rawKindP50[4], rawKindP99[4];
    std::vector<double> throughput, p50, p99, rawThroughput, rawP50, rawP99, ratio, dhShare, pgShare, clShare, cores;
    // Processor time a call: of PostgreSQL's backends and the data servers through DataHost, of the
    // backends through libpq (what a call costs whatever the machine's load).
    std::vector<double> pgMsPerCall, dhMsPerCall, rawPgMsPerCall;
};

} // namespace

// The processors this program may run on (taskset's), which the data servers and PostgreSQL it
// starts inherit.
static int processorsOfThisRun()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) != 0)
        return QThread::idealThreadCount();
    return CPU_COUNT(&set);
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: scaleout_bench DATAHOST_PROGRAM [sessions] [rounds] [seconds] [calls] [sql]\n");
        return 2;
    }
    const QString program = QString::fromLocal8Bit(argv[1]);
    const int sessions = argc > 2 ? std::max(4, std::atoi(argv[2])) : 200;
    const int rounds = argc > 3 ? std::max(5, std::atoi(argv[3])) : 5;
    const double seconds = argc > 4 ? std::max(1.0, std::atof(argv[4])) : 6.0;
    bool showSql = false;
    // Calls in the database at once over all the data servers: one and a half for each processor
    // this run has (PostgreSQL's and theirs alike), unless given; 0 lets every call in.
    int totalCalls = (processorsOfThisRun() * 3 + 1) / 2;
    for (int i = 5; i < argc; ++i) {
        bool number = false;
        const int given = QByteArray(argv[i]).toInt(&number);
        if (number && given >= 0)
            totalCalls = given;
        showSql = showSql || QByteArray(argv[i]) == "sql";
    }
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0) {
        limit.rlim_cur = limit.rlim_max;
        (void)::setrlimit(RLIMIT_NOFILE, &limit);
    }
    // Every session holds a connection of its data server, every limit session one of its own.
    qputenv("QUORVEL_PG_MAX_CONNECTIONS", QByteArray::number(2 * sessions + 100));
    ui::ScopedMessageBoxPort boxes(std::make_shared<ui::RecordingMessageBoxPort>());
    std::printf("load average at start: %s\n", qPrintable(bench::loadAverage()));
    std::fflush(stdout);

    pg::testing::PgTestServer* server = pg::testing::PgTestServer::shared();
    if (!server)
        return fail("PostgreSQL server", pg::testing::PgTestServer::reason());
    schema::testing::TemporaryPgDatabase database;
    if (!database.ok())
        return fail("PostgreSQL database", database.error().description);
    PGconn* super = rawConnect(*server, database.name(), true);
    if (PQstatus(super) != CONNECTION_OK)
        return fail("superuser connection", QString::fromUtf8(PQerrorMessage(super)));
    QTemporaryDir home;
    qputenv("QUORVEL_HOME", home.path().toUtf8());
    QString entryName;
    if (const QString why = prepareEntry(*server, super, database.name(), home, &entryName); !why.isEmpty())
        return fail("first start", why);
    QElapsedTimer seeding;
    seeding.start();
    if (!exec(super, seedSql()))
        return fail("seed");
    Pools pools;
    const char* poolSql[] = {
        "SELECT F_ACCID FROM TBLACCOUNT WHERE F_CREATORID BETWEEN 1 AND 5 ORDER BY 1",
        "SELECT F_OPPID FROM TBLOPPORTUNITY WHERE F_CREATORID BETWEEN 1 AND 5 ORDER BY 1",
        // Activities are changed by their actor: the user's own.
        "SELECT F_ACTID FROM TBLACTIVITY WHERE F_ACTORID = 1 ORDER BY 1",
    };
    for (int a = 0; a < 3; ++a)
        pools.ids[a] = column(super, QString::fromLatin1(poolSql[a]));
    pools.accountForNew = pools.ids[0].front();
    std::printf("seeded in %.1f s: %s accounts, %s opportunities, %s activities; the team's %zu, %zu, %zu\n",
                double(seeding.elapsed()) / 1000.0, qPrintable(column(super, QStringLiteral("SELECT count(*) FROM TBLACCOUNT")).front()),
                qPrintable(column(super, QStringLiteral("SELECT count(*) FROM TBLOPPORTUNITY")).front()),
                qPrintable(column(super, QStringLiteral("SELECT count(*) FROM TBLACTIVITY")).front()), pools.ids[0].size(),
                pools.ids[1].size(), pools.ids[2].size());
    std::fflush(stdout);

    // ---- the statements of each kind of call, from PostgreSQL's statement log --------------------
    std::map<QString, Template> templates;
    {
        const QString logFile = server->socketFolder() + QStringLiteral("/server.log");
        if (!exec(super, QStringLiteral("ALTER DATABASE %1 SET log_statement = 'all'").arg(database.name())))
            return fail("statement log");
        Servers recorder(program, home.path(), entryName);
        if (!recorder.start(1, 64))
            return fail("recording data server");
        const std::vector<qint64> before = backends(super);
        QString why;
        auto session = logIn(recorder.socketPath(0), &why);
        if (!session)
            return fail("recording session", why);
        std::vector<Call> calls;
        for (const Share& s : kMix) {
            Call c;
            c.kind = s.kind;
            c.area = s.area;
            if (s.kind == Kind::List) {
                for (const int owner : kListOwners) {
                    c.owner = owner;
                    calls.push_back(c);
                }
                continue;
            }
            if (s.kind != Kind::Insert)
                c.id = pools.ids[int(s.area)][7];
            calls.push_back(c);
        }
        // A first pass fills the session's caches; the second is the one recorded.
        for (Call c : calls) {
            if (c.kind == Kind::Insert)
                c.id = newKey();
            if (!runCall(*session, c, pools, &why))
                return fail("warming call", why);
        }
        QThread::msleep(300);
        qint64 pid = -1;
        for (const qint64 p : backends(super))
            if (std::find(before.begin(), before.end(), p) == before.end())
                pid = std::max(pid, p);
        for (Call c : calls) {
            if (c.kind == Kind::Insert)
                c.id = newKey();
            QFile log(logFile);
            if (!log.open(QIODevice::ReadOnly))
                return fail("statement log", logFile);
            const qint64 start = log.size();
            log.close();
            if (!runCall(*session, c, pools, &why))
                return fail("recorded call", why);
            QThread::msleep(150);
            if (!log.open(QIODevice::ReadOnly))
                return fail("statement log", logFile);
            log.seek(start);
            const QString text = QString::fromUtf8(log.readAll());
            log.close();
            // The session's own backend: the newest of the recording server's connections that
            // wrote in this window (its other connections keep the server's registration).
            std::map<qint64, int> counts;
            static const QRegularExpression pidOf(QStringLiteral("^\\S+ \\S+ \\S+ \\[(\\d+)\\] LOG:  (statement|execute)"),
                                                  QRegularExpression::MultilineOption);
            for (auto it = pidOf.globalMatch(text); it.hasNext();) {
                const qint64 p = it.next().captured(1).toLongLong();
                if (std::find(before.begin(), before.end(), p) == before.end())
                    ++counts[p];
            }
            qint64 chosen = pid;
            if (!counts.count(chosen) && !counts.empty())
                chosen = std::max_element(counts.begin(), counts.end(),
                                          [](const auto& a, const auto& b) { return a.second < b.second; })->first;
            Template t;
            t.statements = statementsOf(text, chosen);
            t.key = c.id;
            std::printf("recorded %-8s %-12s %s: %zu statements\n",
                        c.kind == Kind::List ? "list" : c.kind == Kind::Sheet ? "sheet" : c.kind == Kind::Update ? "update" : "insert",
                        tableOf(c.area), c.kind == Kind::List ? qPrintable(QStringLiteral("owner %1").arg(c.owner)) : "",
                        t.statements.size());
            if (showSql)
                for (const Statement& st : t.statements)
                    std::printf("    %s%s\n", st.sql.constData(), st.parameters.empty() ? "" : "  -- with parameters");
            templates[templateName(c)] = std::move(t);
        }
        (void)session->Logout();
        session.reset();
        recorder.stop();
        if (!exec(super, QStringLiteral("ALTER DATABASE %1 RESET log_statement").arg(database.name())))
            return fail("statement log");
    }
    std::fflush(stdout);

    // ---- the limit's connections -------------------------------------------------------------------
    std::vector<std::unique_ptr<RawSession>> raws;
    for (int i = 0; i < sessions; ++i) {
        PGconn* c = rawConnect(*server, database.name(), false);
        if (PQstatus(c) != CONNECTION_OK)
            return fail("libpq connection", QString::fromUtf8(PQerrorMessage(c)));
        raws.push_back(std::make_unique<RawSession>(c));
    }
    // What each kind of call costs PostgreSQL alone: its statements on one idle connection.
    {
        std::printf("\none connection alone, median of 21 (ms): ");
        double kindMs[4] = {};
        int kindCount[4] = {};
        double listMs[3] = {};
        for (const auto& [name, t] : templates) {
            std::vector<double> times;
            for (int i = 0; i < 21; ++i) {
                Call c;
                c.id = name.startsWith(QStringLiteral("3-")) ? newKey() : t.key; // inserts take a new key
                QString why;
                times.push_back(bench::millis([&] {
                    if (!raws[0]->run(t, c, &why))
                        std::fprintf(stderr, "%s: %s\n", qPrintable(name), qPrintable(why));
                }));
            }
            const int k = name.left(1).toInt();
            kindMs[k] += median(times);
            ++kindCount[k];
            listMs[name.mid(2, 1).toInt()] += k == 0 ? median(times) / 4 : 0;
        }
        std::printf("list %.2f, sheet %.2f, update %.2f, insert %.2f\n", kindMs[0] / kindCount[0], kindMs[1] / kindCount[1],
                    kindMs[2] / kindCount[2], kindMs[3] / kindCount[3]);
        std::printf("lists: accounts %.2f, opportunities %.2f, activities %.2f\n", listMs[0], listMs[1], listMs[2]);
        // How PostgreSQL planned the lists on that connection: the limit is the same work only if it
        // plans them as the data server's reads are planned (for each read's values).
        {
            PGresult* plans = PQexec(raws[0]->connection(),
                                     "SELECT COALESCE(sum(generic_plans), 0), COALESCE(sum(custom_plans), 0) "
                                     "FROM pg_prepared_statements WHERE statement LIKE 'SELECT * FROM (%'");
            if (PQresultStatus(plans) == PGRES_TUPLES_OK && PQntuples(plans) == 1)
                std::printf("libpq's lists on that connection: %s on the generic plan, %s planned for their values\n",
                            PQgetvalue(plans, 0, 0), PQgetvalue(plans, 0, 1));
            PQclear(plans);
        }
        // A list's processor time in its backend, on the generic plan the data server asks for when
        // it reads a text again, and planned anew for its values (the statements without that
        // setting): what planning costs, whatever the machine's load.
        const qint64 backend = PQbackendPID(raws[0]->connection());
        static const QByteArray generic = "; SET LOCAL plan_cache_mode = force_generic_plan";
        for (const bool planned : {false, true}) {
            double areaMs[3] = {};
            for (const auto& [name, t] : templates) {
                if (!name.startsWith(QStringLiteral("0-")))
                    continue;
                Template used = t;
                for (Statement& st : used.statements)
                    if (planned && st.simple)
                        st.sql.replace(generic, QByteArray());
                Call c;
                c.id = used.key;
                QString why;
                (void)raws[0]->run(used, c, &why);
                const double before = cpuSeconds(backend);
                for (int i = 0; i < 40; ++i)
                    if (!raws[0]->run(used, c, &why))
                        std::fprintf(stderr, "%s: %s\n", qPrintable(name), qPrintable(why));
                areaMs[name.mid(2, 1).toInt()] += (cpuSeconds(backend) - before) * 1000 / 40 / 4;
            }
            std::printf("lists' PostgreSQL processor ms, %s: accounts %.2f, opportunities %.2f, activities %.2f\n",
                        planned ? "planned for each read's values" : "as the data server sends them", areaMs[0], areaMs[1],
                        areaMs[2]);
        }
        // The same lists with the parameter types the data server binds (whole numbers as int4, texts
        // left to the server to type), 40 runs each on one connection: whether PostgreSQL then takes
        // their generic plan as it does for the limit's untyped parameters, and what a list costs.
        {
            PGconn* conn = raws[0]->connection();
            double areaMs[3] = {};
            long long generic = 0, custom = 0;
            int number = 0;
            for (const auto& [name, t] : templates) {
                if (!name.startsWith(QStringLiteral("0-")))
                    continue;
                std::vector<std::pair<const Statement*, QByteArray>> prepared;
                bool ok = true;
                for (const Statement& st : t.statements) {
                    if (st.simple) {
                        prepared.emplace_back(&st, QByteArray());
                        continue;
                    }
                    std::vector<unsigned> types;
                    for (const auto& v : st.parameters) {
                        bool whole = false;
                        if (v)
                            (void)v->toLongLong(&whole);
                        types.push_back(whole ? 23u : 0u);
                    }
                    const QByteArray statementName = "typed" + QByteArray::number(++number);
                    PGresult* r = PQprepare(conn, statementName.constData(), st.sql.constData(), int(types.size()),
                                            types.data());
                    ok = ok && PQresultStatus(r) == PGRES_COMMAND_OK;
                    if (!ok)
                        std::fprintf(stderr, "%s: %s\n", qPrintable(name), PQresultErrorMessage(r));
                    PQclear(r);
                    prepared.emplace_back(&st, statementName);
                }
                if (!ok)
                    continue;
                const auto runOnce = [&] {
                    for (const auto& [st, statementName] : prepared) {
                        PGresult* r = nullptr;
                        if (statementName.isEmpty()) {
                            r = PQexec(conn, st->sql.constData());
                        } else {
                            std::vector<const char*> values;
                            for (const auto& v : st->parameters)
                                values.push_back(v ? v->constData() : nullptr);
                            r = PQexecPrepared(conn, statementName.constData(), int(values.size()), values.data(),
                                               nullptr, nullptr, 0);
                        }
                        PQclear(r);
                    }
                };
                runOnce();
                const double before = cpuSeconds(backend);
                for (int i = 0; i < 40; ++i)
                    runOnce();
                areaMs[name.mid(2, 1).toInt()] += (cpuSeconds(backend) - before) * 1000 / 40 / 4;
            }
            PGresult* plans = PQexec(conn, "SELECT COALESCE(sum(generic_plans), 0), COALESCE(sum(custom_plans), 0) "
                                           "FROM pg_prepared_statements WHERE name LIKE 'typed%'");
            if (PQresultStatus(plans) == PGRES_TUPLES_OK && PQntuples(plans) == 1) {
                generic = QByteArray(PQgetvalue(plans, 0, 0)).toLongLong();
                custom = QByteArray(PQgetvalue(plans, 0, 1)).toLongLong();
            }
            PQclear(plans);
            PQclear(PQexec(conn, "DEALLOCATE ALL"));
            raws[0]->forgetPrepared();
            std::printf("lists' PostgreSQL processor ms with the data server's parameter types: accounts %.2f, "
                        "opportunities %.2f, activities %.2f (%lld on the generic plan, %lld planned for their values)\n",
                        areaMs[0], areaMs[1], areaMs[2], generic, custom);
        }
        // Where a list's time goes in PostgreSQL: the plan of the first team member's lists.
        for (int area = 0; showSql && area < 3; ++area) {
            const Template& t = templates[QStringLiteral("0-%1-2").arg(area)];
            for (const Statement& st : t.statements) {
                if (st.simple)
                    continue;
                std::vector<const char*> values;
                for (const auto& p : st.parameters)
                    values.push_back(p ? p->constData() : nullptr);
                PGresult* r = PQexecParams(super, ("EXPLAIN (ANALYZE, COSTS OFF) " + st.sql).constData(), int(values.size()),
                                           nullptr, values.data(), nullptr, nullptr, 0);
                std::printf("plan of the %s list:\n", tableOf(Area(area)));
                for (int i = 0; i < PQntuples(r); ++i)
                    std::printf("  %s\n", PQgetvalue(r, i, 0));
                if (PQresultStatus(r) != PGRES_TUPLES_OK)
                    std::printf("  %s\n", PQresultErrorMessage(r));
                PQclear(r);
            }
        }
    }
    const auto rawWork = [&](int i, const Call& c, QString* why) {
        const auto found = templates.find(templateName(c));
        if (found == templates.end()) {
            *why = QStringLiteral("no statements for ") + templateName(c);
            return false;
        }
        return raws[size_t(i)]->run(found->second, c, why);
    };

    std::printf("\n%d sessions, %d rounds of %.0f s per configuration and its limit; load average %s\n", sessions, rounds,
                seconds, qPrintable(bench::loadAverage()));
    std::printf("calls in the database at once over all the data servers: %s\n",
                totalCalls > 0 ? qPrintable(QString::number(totalCalls)) : "no bound");
    std::printf("| data servers | round | calls/s | p50 ms | p99 ms | libpq calls/s | libpq p50 | libpq p99 | / libpq | "
                "CPU DataHost / PostgreSQL / clients | CPU ms a call: DataHost / PostgreSQL / libpq's PostgreSQL | cores busy | "
                "load |\n|---|---|---|---|---|---|---|---|---|---|---|---|---|\n");
    std::fflush(stdout);
    std::map<int, Figures> figures;
    constexpr double kWarmSeconds = 10;
    {
        std::vector<std::mt19937> randoms;
        for (int i = 0; i < sessions; ++i)
            randoms.emplace_back(quint32(i) * 7919u);
        if (!restore(super, runWindow(sessions, kWarmSeconds, randoms, pools, rawWork, [] { return CpuSample{}; }).inserted))
            return fail("taking away the window's records");
    }
    std::map<int, std::pair<QString, QString>> waits;
    PGconn* sampler = rawConnect(*server, database.name(), true);
    if (PQstatus(sampler) != CONNECTION_OK)
        return fail("sampling connection", QString::fromUtf8(PQerrorMessage(sampler)));
    for (const int count : {1, 2, 4}) {
        Servers servers(program, home.path(), entryName);
        // The bound shared out: the data servers together let as many calls into the database as one.
        if (!servers.start(count, sessions + 64, totalCalls > 0 ? std::max(1, totalCalls / count) : 0))
            return fail("data servers");
        std::vector<std::unique_ptr<proxy::DataCenter>> centers;
        for (int i = 0; i < sessions; ++i) {
            QString why;
            auto s = logIn(servers.socketPath(i % count), &why);
            if (!s)
                return fail("log-in", QStringLiteral("%1 of %2: %3").arg(i + 1).arg(sessions).arg(why));
            centers.push_back(std::move(s));
        }
        const auto hostWork = [&](int i, const Call& c, QString* why) { return runCall(*centers[size_t(i)], c, pools, why); };
        const auto sample = [&] {
            CpuSample s;
            s.datahost = servers.cpu();
            for (const qint64 p : backends(super))
                s.postgres += cpuSeconds(p);
            s.clients = cpuSeconds(::getpid());
            return s;
        };
        std::vector<std::mt19937> randoms;
        for (int i = 0; i < sessions; ++i)
            randoms.emplace_back(quint32(i) * 7919u + quint32(count));
        // Long-lived sessions, as a team's are: warmed as the limit's connections were.
        if (!restore(super, runWindow(sessions, kWarmSeconds, randoms, pools, hostWork, sample).inserted))
            return fail("taking away the window's records");
        Figures& f = figures[count];
        WaitSampler hostWaits(sampler);
        WaitSampler rawWaits(sampler);
        for (int r = 0; r < rounds; ++r) {
            // The same calls on both paths: each starts from the same generators.
            std::vector<std::mt19937> hostRandoms, rawRandoms;
            for (int i = 0; i < sessions; ++i) {
                hostRandoms.emplace_back(quint32(i) * 104729u + quint32(r * 10 + count));
                rawRandoms.emplace_back(quint32(i) * 104729u + quint32(r * 10 + count));
            }
            hostWaits.start();
            const Window host = runWindow(sessions, seconds, hostRandoms, pools, hostWork, sample);
            hostWaits.stop();
            if (!restore(super, host.inserted))
                return fail("taking away the window's records");
            rawWaits.start();
            const Window raw = runWindow(sessions, seconds, rawRandoms, pools, rawWork, sample);
            rawWaits.stop();
            if (!restore(super, raw.inserted))
                return fail("taking away the window's records");
            if (host.failures || raw.failures) {
                std::fprintf(stderr, "failed calls: %lld through DataHost (%s), %lld through libpq (%s)\n",
                             static_cast<long long>(host.failures), qPrintable(host.firstFailure),
                             static_cast<long long>(raw.failures), qPrintable(raw.firstFailure));
                if (host.calls == 0 || raw.calls == 0)
                    return 1;
            }
            const double total = host.cpu.datahost + host.cpu.postgres + host.cpu.clients;
            f.throughput.push_back(host.callsPerSecond);
            f.p50.push_back(host.p50Ms);
            f.p99.push_back(host.p99Ms);
            f.rawThroughput.push_back(raw.callsPerSecond);
            f.rawP50.push_back(raw.p50Ms);
            f.rawP99.push_back(raw.p99Ms);
            f.ratio.push_back(host.callsPerSecond / raw.callsPerSecond);
            f.dhShare.push_back(host.cpu.datahost / total);
            f.pgShare.push_back(host.cpu.postgres / total);
            f.clShare.push_back(host.cpu.clients / total);
            f.cores.push_back(total / host.wallSeconds);
            const double hostCalls = double(std::max<qint64>(1, host.calls));
            const double rawCalls = double(std::max<qint64>(1, raw.calls));
            f.pgMsPerCall.push_back(1000 * host.cpu.postgres / hostCalls);
            f.dhMsPerCall.push_back(1000 * host.cpu.datahost / hostCalls);
            f.rawPgMsPerCall.push_back(1000 * raw.cpu.postgres / rawCalls);
            for (int k = 0; k < 4; ++k) {
                f.kindP50[k].push_back(host.kindP50Ms[k]);
                f.kindP99[k].push_back(host.kindP99Ms[k]);
                f.rawKindP50[k].push_back(raw.kindP50Ms[k]);
                f.rawKindP99[k].push_back(raw.kindP99Ms[k]);
            }
            std::printf("| %d | %d | %.0f | %.2f | %.2f | %.0f | %.2f | %.2f | %.2f | %.0f%% / %.0f%% / %.0f%% | %.2f / %.2f / %.2f "
                        "| %.1f | %s |\n",
                        count, r + 1, host.callsPerSecond, host.p50Ms, host.p99Ms, raw.callsPerSecond, raw.p50Ms,
                        raw.p99Ms, host.callsPerSecond / raw.callsPerSecond, 100 * host.cpu.datahost / total,
                        100 * host.cpu.postgres / total, 100 * host.cpu.clients / total, f.dhMsPerCall.back(),
                        f.pgMsPerCall.back(), f.rawPgMsPerCall.back(), total / host.wallSeconds,
                        qPrintable(bench::loadAverage().section(QLatin1Char(' '), 0, 0)));
            std::fflush(stdout);
        }
        waits[count] = {hostWaits.top(), rawWaits.top()};
        for (auto& s : centers)
            (void)s->Logout();
        centers.clear();
        servers.stop();
    }

    std::printf("\nmedians of %d rounds, %d sessions (goals: 4 data servers >= 3.4x one; each >= 0.8 of libpq; "
                "p99 <= 3x p50)\n",
                rounds, sessions);
    std::printf("| data servers | calls/s | p50 ms | p99 ms | p99/p50 | libpq calls/s | libpq p50 | libpq p99 | / libpq "
                "(by round) | CPU DataHost / PostgreSQL / clients | CPU ms a call: DataHost / PostgreSQL / libpq's PostgreSQL | "
                "cores busy |\n|---|---|---|---|---|---|---|---|---|---|---|---|\n");
    for (auto& [count, f] : figures)
        std::printf("| %d | %.0f | %.2f | %.2f | %.2f | %.0f | %.2f | %.2f | %.2f | %.0f%% / %.0f%% / %.0f%% | %.2f / %.2f / %.2f | "
                    "%.1f |\n",
                    count, median(f.throughput), median(f.p50), median(f.p99), median(f.p99) / median(f.p50),
                    median(f.rawThroughput), median(f.rawP50), median(f.rawP99), median(f.ratio), 100 * median(f.dhShare),
                    100 * median(f.pgShare), 100 * median(f.clShare), median(f.dhMsPerCall), median(f.pgMsPerCall),
                    median(f.rawPgMsPerCall), median(f.cores));
    std::printf("\nby kind of call, p50 / p99 ms (medians of the rounds)\n| data servers | path | list | sheet | update | "
                "insert |\n|---|---|---|---|---|---|\n");
    for (auto& [count, f] : figures) {
        std::printf("| %d | DataHost | %.2f / %.2f | %.2f / %.2f | %.2f / %.2f | %.2f / %.2f |\n", count, median(f.kindP50[0]),
                    median(f.kindP99[0]), median(f.kindP50[1]), median(f.kindP99[1]), median(f.kindP50[2]),
                    median(f.kindP99[2]), median(f.kindP50[3]), median(f.kindP99[3]));
        std::printf("| %d | libpq | %.2f / %.2f | %.2f / %.2f | %.2f / %.2f | %.2f / %.2f |\n", count, median(f.rawKindP50[0]),
                    median(f.rawKindP99[0]), median(f.rawKindP50[1]), median(f.rawKindP99[1]), median(f.rawKindP50[2]),
                    median(f.rawKindP99[2]), median(f.rawKindP50[3]), median(f.rawKindP99[3]));
    }
    std::printf("\nPostgreSQL's active backends by what they wait for (samples every 100 ms)\n");
    for (const auto& [count, w] : waits)
        std::printf("%d data servers: %s; libpq: %s\n", count, qPrintable(w.first), qPrintable(w.second));
    PQfinish(sampler);
    std::printf("load average at end: %s\n", qPrintable(bench::loadAverage()));
    std::printf("scale 4/1 %.2f\n", median(figures[4].throughput) / median(figures[1].throughput));
    raws.clear();
    PQfinish(super);
    return 0;
}
