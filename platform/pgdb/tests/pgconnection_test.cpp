// The PostgreSQL connection against a private server: logins, typed reads, transactions, time-outs,
// the statement cache and the answer limit, and a connection the server dropped.
#include "pgtestserver.h"

#include "pgdb/pgconnection.h"
#include "pgdb/pgerrors.h"

#include "db/dberrors.h"
#include "value/currency.h"
#include "value/datevalue.h"

#include <gtest/gtest.h>

#include <libpq-fe.h>

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <atomic>
#include <limits>
#include <thread>
#include <utility>
#include <vector>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "timescale.h"

using namespace qv;
using namespace qv::pg;
using qv::pg::testing::PgTestServer;

namespace {

// A TCP link on the loopback address to the private server's socket, as the network between a data
// server and its database: cut() resets every connection over it and refuses new ones until mend(),
// as a failed link or a firewall between them would.
class Relay
{
public:
    // Binds the listener and learns its port before the relay's thread starts, as run() reads both
    // without a lock. If binding fails the port stays 0, which the caller has to check.
    explicit Relay(QString socketPath) : m_socketPath(std::move(socketPath))
    {
        // Port 0 lets the kernel pick a free one. getsockname() below reads back which it was, so
        // that mend() can open the same port again.
        m_listener = listenOn(0);
        sockaddr_in address{};
        socklen_t size = sizeof address;
        if (m_listener >= 0 && getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &size) == 0)
            m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { run(); });
    }
    // The order matters: the thread works on the links and the listener until it has been joined,
    // so the sockets may be closed only after that. The join is short, since run() looks at m_stop
    // after each poll of at most 10 ms.
    ~Relay()
    {
        m_stop = true;
        m_thread.join();
        closeAll();
        if (m_listener >= 0)
            ::close(m_listener);
    }
    [[nodiscard]] int port() const { return m_port; }
    void cut() { settle(true); }
    void mend() { settle(false); }

private:
    // Returns a descriptor listening on the loopback address, or -1 when the port can't be bound
    // or listened on. It serves both the first opening, with port 0, and the reopening of a known
    // port after a cut.
    static int listenOn(int port)
    {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const int yes = 1;
        // The reopened port may still have earlier connections lingering in the kernel. Without
        // this option the bind() in mend() could be refused on their account.
        setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(quint16(port));
        if (::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 || ::listen(fd, 16) != 0) {
            ::close(fd);
            return -1;
        }
        return fd;
    }
    // Hands the wish to the relay's thread and waits until that thread reports it done. When cut()
    // returns, the links are already reset and the listener is closed, so a test can count on the
    // failure from its next line. It must not be called from the relay's own thread, which would
    // wait for itself.
    void settle(bool cut)
    {
        m_wantCut = cut;
        while (m_isCut != cut)
            QThread::msleep(5);
    }
    // Run by the relay's thread during a cut, and by the destructor once that thread has ended, so
    // m_links needs no lock.
    void closeAll()
    {
        // A reset, not an orderly close: the other end hears nothing but the failure.
        const linger reset{1, 0};
        // Only the client's side is TCP and gets the linger option, which with a time of zero
        // turns close() into a reset. The other side is a Unix socket, where the database simply
        // sees its client gone.
        for (const auto &[client, server] : m_links) {
            setsockopt(client, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
            ::close(client);
            ::close(server);
        }
        m_links.clear();
    }
    // The relay's one loop: apply a wanted cut or mend, poll the listener and both ends of each
    // link, then accept one connection or pass data on. The sockets are touched by this thread
    // alone while it runs; other threads speak to it through the three atomics.
    void run()
    {
        while (!m_stop) {
            // Done before the poll list is built, so that no poll uses descriptors this step has
            // closed.
            if (m_wantCut != m_isCut) {
                if (m_wantCut) {
                    closeAll();
                    ::close(m_listener);
                    m_listener = -1;
                } else {
                    // The same port as before the cut: a connection that reconnects with its old
                    // options has to find the relay there again.
                    m_listener = listenOn(m_port);
                }
                // Set last, because settle() waits for it and its caller takes the sockets to be
                // in their new state from then on.
                m_isCut = m_wantCut.load();
            }
            // Built anew each round in a fixed order: the listener if there is one, then client
            // and server of each link. With a listener and two links, entry 0 is the listener, 1
            // and 2 are the first link, 3 and 4 the second.
            std::vector<pollfd> fds;
            if (m_listener >= 0)
                fds.push_back({m_listener, POLLIN, 0});
            for (const auto &[client, server] : m_links) {
                fds.push_back({client, POLLIN, 0});
                fds.push_back({server, POLLIN, 0});
            }
            // The 10 ms bound how long a stop or a cut waits to be noticed. During a cut the list
            // is empty and the poll is just a short sleep, which keeps the loop from spinning.
            if (::poll(fds.data(), fds.size(), 10) <= 0)
                continue;
            size_t at = 0;
            // `at` moves past the listener's entry only when there is one, as the first half of
            // the condition guards the increment. So the links start at entry 1 normally and at
            // entry 0 without a listener.
            if (m_listener >= 0 && (fds[at++].revents & POLLIN)) {
                const int client = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
                const int server = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
                sockaddr_un address{};
                address.sun_family = AF_UNIX;
                qstrncpy(address.sun_path, QFile::encodeName(m_socketPath).constData(), sizeof address.sun_path);
                // Each accepted client gets its own connection to the server's socket. If that
                // can't be made, the client is closed again and never becomes a link.
                if (client >= 0 && ::connect(server, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0) {
                    m_links.emplace_back(client, server);
                } else {
                    ::close(client);
                    ::close(server);
                }
                continue; // the list of links changed under the poll's answers
            }
            // Link i has its client at `at` + 2i and its server one after it: with a listener,
            // link 1 is read from entries 3 and 4.
            for (size_t link = 0; link < m_links.size(); ++link) {
                const short client = fds[at + link * 2].revents;
                const short server = fds[at + link * 2 + 1].revents;
                // One end gone closes both, so a server that drops a session is seen by the client
                // as a closed connection, and the other way round. If the first direction fails
                // the second isn't tried.
                if (!pass(m_links[link].first, m_links[link].second, client)
                    || !pass(m_links[link].second, m_links[link].first, server)) {
                    ::close(m_links[link].first);
                    ::close(m_links[link].second);
                    // Erasing shifts the later links against their poll entries, so the round ends
                    // here. Nothing is lost by that: poll() reports their unread data again in the
                    // next round.
                    m_links.erase(m_links.begin() + qsizetype(link));
                    break; // the list of links changed under the poll's answers
                }
            }
        }
    }
    // Passes what came on `from` to `to`; false once either end has gone.
    static bool pass(int from, int to, short events)
    {
        // A hang-up or an error is sent on to read() as well, whose 0 or -1 is what shows that the
        // end has gone. An end with no event leaves the link as it is.
        if (!(events & (POLLIN | POLLHUP | POLLERR)))
            return true;
        char buffer[16384];
        const ssize_t n = ::read(from, buffer, sizeof buffer);
        // The sockets block, so a write normally takes the whole piece; a short or failed one ends
        // the link, since a stream with a gap would be of no use to either side.
        return n > 0 && ::write(to, buffer, size_t(n)) == n;
    }

    const QString m_socketPath;
    int m_listener = -1;
    int m_port = 0;
    // The accepted TCP client first, the Unix socket to the server second; poll entries and pass()
    // rely on this order.
    std::vector<std::pair<int, int>> m_links;
    // What the test's thread asks for. m_isCut is the relay thread's answer, and the two differ
    // only while a change is under way.
    std::atomic<bool> m_wantCut{false};
    std::atomic<bool> m_isCut{false};
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// Gives each test a database of its own and one open connection to it, so tables and settings of
// one test aren't met by another. Tests that need a second session or other options call connect()
// for it.
class PgConnectionTest : public ::testing::Test
{
protected:
    // A failed assertion here keeps the test's body from running, so the tests use m_db without
    // checking it for null.
    void SetUp() override
    {
        QV_REQUIRE_PG_SERVER(server);
        m_server = server;
        auto name = server->createDatabase(QStringLiteral("conn"));
        ASSERT_TRUE(name.ok()) << name.error().description.toStdString();
        m_database = name.value();
        m_db = connect();
        ASSERT_TRUE(m_db);
    }

    // Opens a further connection to the test's database. Only the five options copied below are
    // taken from `o`; a host, port or login set there is ignored, and a test that needs one calls
    // PgConnection::open() itself. A failure is recorded without ending the test, and null is
    // returned.
    std::unique_ptr<PgConnection> connect(ConnectOptions o = {})
    {
        ConnectOptions options = m_server->options(m_database);
        options.commandTimeoutSeconds = o.commandTimeoutSeconds;
        options.lockTimeoutMs = o.lockTimeoutMs;
        options.statementCacheSize = o.statementCacheSize;
        options.prepareAtFirstUse = o.prepareAtFirstUse;
        options.resultForm = o.resultForm;
        auto opened = PgConnection::open(options);
        EXPECT_TRUE(opened.ok()) << opened.error().description.toStdString();
        return opened.ok() ? std::move(opened).value() : nullptr;
    }

    // Runs a statement that is only preparation for what is tested. Its assertion leaves this
    // helper, not the calling test, which carries on with its next line after a failure.
    void run(const QString &sql, const QList<Variant> &parameters = {})
    {
        auto r = m_db->execute(sql, parameters);
        ASSERT_TRUE(r.ok()) << sql.toStdString() << ": " << r.error().description.toStdString();
    }

    // Not owned by the fixture: the server outlives the single test, and only the connections and
    // the database name belong to it.
    PgTestServer *m_server = nullptr;
    QString m_database;
    std::unique_ptr<PgConnection> m_db;
};

} // namespace

TEST_F(PgConnectionTest, LoginsByPasswordAndByPeerAndTheirFailures)
{
    // The test's own operating-system user reaches its role without a password.
    ConnectOptions peer = m_server->options(m_database);
    peer.user.clear(); // the operating-system user
    // With the password emptied too, a successful login can only come from the operating-system
    // user, and current_user confirms which role that led to.
    peer.password.clear();
    auto byPeer = PgConnection::open(peer);
    ASSERT_TRUE(byPeer.ok()) << byPeer.error().description.toStdString();
    EXPECT_EQ(byPeer.value()->queryValue(QStringLiteral("SELECT current_user")).value().stringRef(),
              PgTestServer::peerRole());

    struct Case {
        const char *what;
        QString password;
        QString database;
        QString tls;
        quint32 number;
    };
    // Each case spoils one thing of a login that would otherwise work, so the error number can be
    // put down to that one thing. The unknown database comes with the right password for this
    // reason.
    const Case cases[] = {
        {"wrong password", QStringLiteral("not-it"), m_database, QString(), pg::err::LoginFailed},
        {"unknown database", PgTestServer::superPassword(), QStringLiteral("no_such_db"), QString(), pg::err::UnknownDatabase},
        {"no TLS mode of libpq", PgTestServer::superPassword(), m_database, QStringLiteral("yes please"),
         db::err::BadArgument},
    };
    for (const Case &c : cases) {
        ConnectOptions o = m_server->options(c.database);
        o.password = c.password;
        o.tlsMode = c.tls;
        auto opened = PgConnection::open(o);
        ASSERT_FALSE(opened.ok()) << c.what;
        EXPECT_EQ(opened.error().number, c.number) << c.what << ": " << opened.error().description.toStdString();
        // Error texts are shown and logged, so the password must not appear in them, whether it
        // was the right one or not.
        EXPECT_FALSE(opened.error().description.contains(c.password)) << c.what;
    }
    // A database name is a name, never read as connection keywords.
    ConnectOptions smuggled = m_server->options(QStringLiteral("dbname=postgres user=quorvel"));
    // libpq can be told to read a database name containing `=` as a whole connection string, which
    // would choose another database and user here. The unknown-database error shows that the text
    // went through as one name.
    auto refused = PgConnection::open(smuggled);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().number, pg::err::UnknownDatabase);
}

TEST_F(PgConnectionTest, ReadsColumnsAsTheTypesTheEmbeddedBackEndGives)
{
    // One column for each type mapping under test. The two numeric columns differ only in
    // precision and scale, which is what decides between Currency and Double.
    run(QStringLiteral("CREATE TABLE t (id integer PRIMARY KEY, flag boolean NOT NULL, small smallint, big bigint, "
                       "f double precision, amount numeric(19,4), rate numeric(12,2), at timestamp, day date, "
                       "clock time, name varchar(50), note text, code char(3), data bytea, g uuid)"));
    const double at = dates::fromIsoText(QStringLiteral("2003-03-15 13:45:10.250")).value();
    // The literal for `big` is 2^53 + 1, the first whole number a double can't hold. The amount is
    // the largest 64-bit number scaled by four places, 922337203685477.5807, which just fits the
    // 15 digits numeric(19,4) has before the point.
    run(QStringLiteral("INSERT INTO t VALUES ($1, $2, $3, 9007199254740993, $4, $5, 12.25, $6, '2003-03-15', "
                       "'23:59:59', $7, $8, 'ab', $9, 'a0eebc99-9c0b-4ef8-bb6d-6bb9bd380a11')"),
        {Variant::fromLong(1), Variant::fromBoolean(true), Variant::fromInteger(-7), Variant::fromDouble(0.1),
         Variant::fromCurrency(Currency::fromScaled(std::numeric_limits<qint64>::max())), Variant::fromDate(at),
         Variant::fromString(QStringLiteral("Zhōng 中文")), Variant::fromString(QStringLiteral("it's")),
         Variant::fromBinary(QByteArray("\0\x01\xff", 3))});
    // Leaves every nullable column null, for the last loop of the test.
    run(QStringLiteral("INSERT INTO t (id, flag) VALUES (2, false)"));

    auto rows = m_db->query(QStringLiteral("SELECT * FROM t ORDER BY id"));
    ASSERT_TRUE(rows.ok()) << rows.error().description.toStdString();
    const Recordset &r = rows.value();
    ASSERT_EQ(r.recordCount(), 2);
    struct Expect {
        const char *name;
        VarType type;
        int size;
        bool nullable;
    };
    // In the order of the table's columns. Bounded texts report their declared length, unbounded
    // text and bytea the largest 32-bit number, and a uuid the 36 characters of its text form.
    // Date, time and timestamp all arrive as Date.
    const Expect fields[] = {
        {"id", VarType::Long, 4, false},         {"flag", VarType::Boolean, 2, false},
        {"small", VarType::Integer, 2, true},    {"big", VarType::Double, 8, true},
        {"f", VarType::Double, 8, true},         {"amount", VarType::Currency, 8, true},
        {"rate", VarType::Double, 8, true},      {"at", VarType::Date, 8, true},
        {"day", VarType::Date, 8, true},         {"clock", VarType::Date, 8, true},
        {"name", VarType::String, 50, true},     {"note", VarType::String, 2147483647, true},
        {"code", VarType::String, 3, true},      {"data", VarType::Binary, 2147483647, true},
        {"g", VarType::String, 36, true},
    };
    // Must stop the test on a mismatch, since the loop indexes `fields` by the recordset's own
    // count.
    ASSERT_EQ(r.fieldCount(), int(std::size(fields)));
    for (int i = 0; i < r.fieldCount(); ++i) {
        // Names folded to lower case read upper case, as the embedded back-end gives the schema's.
        EXPECT_EQ(r.field(i).name, QString::fromLatin1(fields[i].name).toUpper());
        EXPECT_EQ(r.field(i).type, fields[i].type) << fields[i].name;
        EXPECT_EQ(r.field(i).definedSize, fields[i].size) << fields[i].name;
        EXPECT_EQ(r.field(i).nullable, fields[i].nullable) << fields[i].name;
    }
    EXPECT_EQ(r.value(0, 1).type(), VarType::Boolean);
    EXPECT_EQ(r.value(0, 2).toLong().value(), -7);
    // 9007199254740993 was stored and the nearest double is one less, so the expected number
    // differs from the inserted one on purpose.
    EXPECT_EQ(r.value(0, 3).toDouble().value(), 9007199254740992.0); // Double, as SQLite's BIGINT
    EXPECT_EQ(r.value(0, 4).toDouble().value(), 0.1);
    EXPECT_EQ(r.value(0, 5).toCurrency().value().scaled(), std::numeric_limits<qint64>::max());
    EXPECT_EQ(r.value(0, 6).toDouble().value(), 12.25);
    EXPECT_EQ(r.value(0, 7).toDate().value(), at);
    EXPECT_EQ(r.value(0, 8).toDate().value(), dates::fromIsoText(QStringLiteral("2003-03-15")).value());
    // A time without a day has to land on the same base day that fromIsoText() uses for a time
    // text, or the two numbers would differ by whole days.
    EXPECT_EQ(r.value(0, 9).toDate().value(), dates::fromIsoText(QStringLiteral("23:59:59")).value());
    EXPECT_EQ(r.value(0, 10).stringRef(), QStringLiteral("Zhōng 中文"));
    EXPECT_EQ(r.value(0, 11).stringRef(), QStringLiteral("it's"));
    EXPECT_EQ(r.value(0, 12).stringRef(), QStringLiteral("ab ")); // char(n) is padded, as the dialect's is
    // The length is given because the value starts with a zero byte, at which a plain C string
    // would end.
    EXPECT_EQ(r.value(0, 13).binary(), QByteArray("\0\x01\xff", 3));
    EXPECT_EQ(r.value(0, 14).stringRef(), QStringLiteral("A0EEBC99-9C0B-4EF8-BB6D-6BB9BD380A11"));
    // Starts at 2, as id and flag are the two columns declared NOT NULL.
    for (int c = 2; c < r.fieldCount(); ++c)
        EXPECT_TRUE(r.value(1, c).isNull()) << c;
}

TEST_F(PgConnectionTest, TheSchemasDomainsDeclareTruthValuesAndBytes)
{
    // PostgreSQL describes a result column of a domain by its base type, so all three columns of
    // the table look like smallint in an answer. The types expected below therefore need the
    // column's declaration, not just the answer.
    run(QStringLiteral("CREATE DOMAIN qv_bit AS smallint CHECK (VALUE IN (0, 1))"));
    run(QStringLiteral("CREATE DOMAIN qv_tinyint AS smallint CHECK (VALUE BETWEEN 0 AND 255)"));
    run(QStringLiteral("CREATE TABLE d (flag qv_bit NOT NULL, level qv_tinyint, plain smallint)"));
    run(QStringLiteral("INSERT INTO d VALUES (1, 200, 3), (0, NULL, NULL)"));
    // `flag + 0` is an integer expression and no longer a column of the table: the domain is lost
    // and the result reads as Long, not Boolean. The descending order puts the filled row first.
    auto rows = m_db->query(QStringLiteral("SELECT flag, level, plain, flag + 0 AS computed FROM d ORDER BY flag DESC"));
    ASSERT_TRUE(rows.ok()) << rows.error().description.toStdString();
    const Recordset &r = rows.value();
    EXPECT_EQ(r.field(0).type, VarType::Boolean);
    EXPECT_FALSE(r.field(0).nullable);
    EXPECT_EQ(r.field(1).type, VarType::Byte);
    EXPECT_EQ(r.field(2).type, VarType::Integer);
    EXPECT_EQ(r.field(3).type, VarType::Long);
    EXPECT_EQ(r.value(0, 0).type(), VarType::Boolean);
    EXPECT_TRUE(r.value(0, 0).toBoolean().value());
    EXPECT_FALSE(r.value(1, 0).toBoolean().value());
    EXPECT_EQ(r.value(0, 1).type(), VarType::Byte);
    // 200 is beyond a signed byte's 127, so this fails if the value is ever read as signed.
    EXPECT_EQ(r.value(0, 1).toLong().value(), 200);
    EXPECT_TRUE(r.value(1, 1).isNull());
}

TEST_F(PgConnectionTest, ComputedColumnsSettleByTheirValues)
{
    // An aggregate over numeric carries no precision or scale in its description, unlike the
    // column itself. The type has to be settled from the values that came.
    run(QStringLiteral("CREATE TABLE m (amount numeric(19,4))"));
    // Passed as texts so that 0.1 and 0.2 reach the server exactly, without going through a
    // double.
    for (const char *v : {"0.1", "0.2", "1234567890.0001"})
        run(QStringLiteral("INSERT INTO m VALUES ($1)"), {Variant::fromString(QString::fromLatin1(v))});
    auto sums = m_db->query(QStringLiteral("SELECT count(*) AS n, sum(amount) AS total, avg(amount) AS mean, "
                                           "sum(amount) / 3 AS third FROM m"));
    ASSERT_TRUE(sums.ok()) << sums.error().description.toStdString();
    const Recordset &r = sums.value();
    // count() is a bigint, which as a table's column would read as Double. Computed, it becomes
    // Long because 3 fits; the 3000000000 further down is above 2147483647 and stays Double.
    EXPECT_EQ(r.field(0).type, VarType::Long);
    EXPECT_EQ(r.value(0, 0).toLong().value(), 3);
    EXPECT_EQ(r.field(1).type, VarType::Currency); // money sums stay exact
    // 0.1 + 0.2 + 1234567890.0001 = 1234567890.3001, times 10000. A third of it is
    // 411522630.10003333..., which four places can't hold, hence the Double for field 3.
    EXPECT_EQ(r.value(0, 1).toCurrency().value().scaled(), 12345678903001LL);
    EXPECT_EQ(r.field(3).type, VarType::Double); // more than four places: not money any more
    auto big = m_db->query(QStringLiteral("SELECT 3000000000::bigint + 0 AS n"));
    ASSERT_TRUE(big.ok());
    EXPECT_EQ(big.value().field(0).type, VarType::Double);
    EXPECT_EQ(big.value().value(0, 0).toDouble().value(), 3000000000.0);
}

TEST_F(PgConnectionTest, ParametersAreValuesNeverSql)
{
    run(QStringLiteral("CREATE TABLE p (name text)"));
    // Pasted into the statement, this would end the literal and drop the table. As a parameter it
    // is stored and found again character for character.
    const QString hostile = QStringLiteral("x'); DROP TABLE p; --");
    run(QStringLiteral("INSERT INTO p VALUES ($1)"), {Variant::fromString(hostile)});
    auto back = m_db->queryValue(QStringLiteral("SELECT name FROM p WHERE name = $1"), {Variant::fromString(hostile)});
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back.value().stringRef(), hostile);
    // Month-first date texts read as the dialect writes them.
    auto day = m_db->queryValue(QStringLiteral("SELECT $1::timestamp"), {Variant::fromString(QStringLiteral("03/04/2003"))});
    // Read day first, the same text would be 3 April; month first it is 4 March. Either is a valid
    // date, so a wrong order would raise no error and only the value shows it.
    ASSERT_TRUE(day.ok()) << day.error().description.toStdString();
    EXPECT_EQ(day.value().toDate().value(), dates::fromIsoText(QStringLiteral("2003-03-04")).value());
}

TEST_F(PgConnectionTest, TransactionsCountLevelsAndAFailureAbortsUntilRollback)
{
    run(QStringLiteral("CREATE TABLE k (id integer PRIMARY KEY)"));
    // Two begins open one transaction on the server and count two levels. Only the commit that
    // takes the count back to zero writes anything.
    ASSERT_TRUE(m_db->beginTransaction().ok());
    ASSERT_TRUE(m_db->beginTransaction().ok());
    EXPECT_EQ(m_db->transactionCount(), 2);
    run(QStringLiteral("INSERT INTO k VALUES (1)"));
    ASSERT_TRUE(m_db->commitTransaction().ok()); // the inner level commits nothing
    // A second session sees only committed rows, so its count going from 0 to 1 tells exactly
    // which of the two commits was the real one.
    auto other = connect();
    EXPECT_EQ(other->queryValue(QStringLiteral("SELECT count(*) FROM k")).value().toLong().value(), 0);
    ASSERT_TRUE(m_db->commitTransaction().ok());
    EXPECT_EQ(other->queryValue(QStringLiteral("SELECT count(*) FROM k")).value().toLong().value(), 1);

    // Taken before the transaction that will be rolled back. The check after it asks only that the
    // number differs, which is how a holder of the old number learns that work was undone.
    const quint64 generation = m_db->transactionGeneration();
    ASSERT_TRUE(m_db->beginTransaction().ok());
    run(QStringLiteral("INSERT INTO k VALUES (2)"));
    // Row 1 was committed by the first half of the test, so this breaks the primary key and
    // PostgreSQL refuses everything further in the transaction.
    auto duplicate = m_db->execute(QStringLiteral("INSERT INTO k VALUES (1)"));
    ASSERT_FALSE(duplicate.ok());
    EXPECT_EQ(duplicate.error().number, pg::err::UniqueViolation);
    EXPECT_EQ(sqlState(duplicate.error()), QStringLiteral("23505"));
    EXPECT_TRUE(m_db->isTransactionAborted());
    // Nothing runs, and nothing commits, until the caller rolls back.
    EXPECT_EQ(m_db->execute(QStringLiteral("INSERT INTO k VALUES (3)")).error().number, db::err::TransactionAborted);
    // PostgreSQL answers a COMMIT in a failed transaction with a rollback and no error. The
    // connection has to refuse it itself, or the caller would believe row 2 was written.
    EXPECT_EQ(m_db->commitTransaction().error().number, db::err::TransactionAborted);
    ASSERT_TRUE(m_db->rollbackTransaction().ok());
    EXPECT_NE(m_db->transactionGeneration(), generation);
    EXPECT_FALSE(m_db->isTransactionAborted());
    // Row 2 went with the rollback and row 3 was never run, leaving row 1 from the first half.
    EXPECT_EQ(m_db->queryValue(QStringLiteral("SELECT count(*) FROM k")).value().toLong().value(), 1);
    EXPECT_EQ(m_db->rollbackTransaction().error().number, db::err::NoTransaction);
    EXPECT_EQ(m_db->commitTransaction().error().number, db::err::NoTransaction);
}

TEST_F(PgConnectionTest, CommandAndLockTimeOutsStopTheStatementAndKeepTheSession)
{
    // One second against a sleep of five: the four-second bound below lies between them, so it
    // tells a stopped statement from one that ran to its end.
    ASSERT_TRUE(m_db->setCommandTimeout(1).ok());
    QElapsedTimer clock;
    clock.start();
    auto slow = m_db->query(QStringLiteral("SELECT pg_sleep(5)"));
    ASSERT_FALSE(slow.ok());
    EXPECT_EQ(slow.error().number, pg::err::StatementTimeout);
    EXPECT_LT(clock.elapsed(), qv::testing::scaledMs(4000)) << "bound stretched by " << qv::testing::timeScale() << " for this run's load";
    // Only the statement was cancelled; the session must take the next one without a reconnect.
    EXPECT_TRUE(m_db->queryValue(QStringLiteral("SELECT 1")).ok());

    run(QStringLiteral("CREATE TABLE l (id integer PRIMARY KEY, n integer)"));
    run(QStringLiteral("INSERT INTO l VALUES (1, 0)"));
    ConnectOptions waiting;
    // Set on the waiting session only. The 300 ms also lie well below its own sleep-free
    // statement's needs, so the error can only come from the wait for the lock.
    waiting.lockTimeoutMs = 300;
    auto other = connect(waiting);
    // The explicit transaction keeps the row locked after the update. Without it the lock would be
    // gone as soon as the statement ended, and the other session wouldn't have to wait.
    ASSERT_TRUE(m_db->beginTransaction().ok());
    run(QStringLiteral("UPDATE l SET n = n + 1 WHERE id = 1"));
    auto blocked = other->execute(QStringLiteral("UPDATE l SET n = n + 1 WHERE id = 1"));
    ASSERT_FALSE(blocked.ok());
    EXPECT_EQ(blocked.error().number, pg::err::LockTimeout);
    ASSERT_TRUE(m_db->commitTransaction().ok());
    // The blocked update ran outside a transaction, so there is nothing to roll back and it can
    // simply be repeated. The final 2 is one update from each session; the timed-out one added
    // nothing.
    ASSERT_TRUE(other->execute(QStringLiteral("UPDATE l SET n = n + 1 WHERE id = 1")).ok());
    EXPECT_EQ(m_db->queryValue(QStringLiteral("SELECT n FROM l")).value().toLong().value(), 2);
}

TEST_F(PgConnectionTest, ASettingChangedInARolledBackTransactionStays)
{
    // PostgreSQL undoes a SET together with the transaction it was made in. The connection
    // therefore has to bring the setting back after a rollback, and SHOW asks the server itself
    // what is in force.
    ASSERT_TRUE(m_db->beginTransaction().ok());
    ASSERT_TRUE(m_db->setCommandTimeout(7).ok());
    ASSERT_TRUE(m_db->rollbackTransaction().ok());
    EXPECT_EQ(m_db->queryValue(QStringLiteral("SHOW statement_timeout")).value().stringRef(), QStringLiteral("7s"));
    EXPECT_EQ(m_db->queryValue(QStringLiteral("SHOW DateStyle")).value().stringRef(), QStringLiteral("ISO, MDY"));
}

TEST_F(PgConnectionTest, StatementsArePreparedOnceAndTheCacheIsBounded)
{
    ConnectOptions small;
    small.statementCacheSize = 2;
    auto db = connect(small);
    // Counts the named statements of this session on the server. It runs through the same
    // connection, so its own text takes a place in the cache and is part of the number it returns.
    const auto preparedOnServer = [&] {
        return db->queryValue(QStringLiteral("SELECT count(*) FROM pg_prepared_statements")).value().toLong().value();
    };
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(db->queryValue(QStringLiteral("SELECT $1::int + 1"), {Variant::fromLong(i)}).ok());
    EXPECT_EQ(db->preparedCount(), 1); // one text, one set of types: prepared once
    EXPECT_EQ(preparedOnServer(), 2); // and the count itself
    // Three new texts against a cache of two. Both counts must stay at 2: if a statement were
    // dropped from the cache but not deallocated on the server, the second count would grow.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(db->queryValue(QStringLiteral("SELECT %1").arg(i)).ok());
    EXPECT_EQ(db->preparedCount(), 2);
    EXPECT_EQ(preparedOnServer(), 2);
}

TEST_F(PgConnectionTest, TextsRunOnceStayOutOfTheCacheAndARepeatedOneIsPreparedOnce)
{
    // A write's check names its rows' keys in its text: a hundred keys are a hundred texts of one shape
    // run once, between which the statement used on every call must stay prepared.
    run(QStringLiteral("CREATE TABLE keyed (id text PRIMARY KEY, n int NOT NULL)"));
    run(QStringLiteral("INSERT INTO keyed SELECT 'k' || g, 0 FROM generate_series(1, 100) g"));
    ConnectOptions small;
    // Room for the repeated statement and one more, so that preparing each new text would soon
    // push out something still in use.
    small.statementCacheSize = 2;
    auto db = connect(small);
    ASSERT_TRUE(db);
    const QString repeated = QStringLiteral("SELECT count(*) FROM keyed WHERE n >= $1");
    // The repeated statement runs before each update and is therefore always the more recently
    // used of the two in the cache.
    for (int k = 1; k <= 100; ++k) {
        ASSERT_TRUE(db->queryValue(repeated, {Variant::fromLong(0)}).ok());
        auto changed = db->execute(QStringLiteral("UPDATE keyed SET n = n + 1 WHERE id IN ( 'k%1' )").arg(k));
        ASSERT_TRUE(changed.ok()) << changed.error().description.toStdString();
        EXPECT_EQ(changed.value(), 1) << k;
    }
    struct Expected {
        const char *what;
        quint64 counted;
        quint64 expected;
    };
    // Compares the counters one by one and names the counter and the moment, as the bare numbers
    // would say little in a failure.
    const auto expectCounts = [&](std::initializer_list<Expected> expected, const char *when) {
        for (const Expected &e : expected)
            EXPECT_EQ(e.counted, e.expected) << e.what << ", " << when;
    };
    // Read before any further query, since a query made to check something would itself move the
    // counters.
    PgConnection::StatementCounts counts = db->statementCounts();
    // The repeated statement and the first update of its shape prepared; the other 99 updates unnamed.
    expectCounts({{"prepared", counts.prepared, 2}, {"deallocated", counts.deallocated, 0}, {"run unnamed", counts.unnamed, 99}},
                 "after the hundred keys");

    // A text run unnamed that comes again is prepared then, and kept from then on; the cache of two
    // lets go the update prepared first, not the statement used since.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(db->execute(QStringLiteral("UPDATE keyed SET n = n + 1 WHERE id IN ( 'k7' )")).ok());
    // Run before the counters are read: had the cache let this statement go, it would be prepared
    // again here and the count would be 4 instead of 3.
    ASSERT_TRUE(db->queryValue(repeated, {Variant::fromLong(0)}).ok());
    counts = db->statementCounts();
    expectCounts({{"prepared", counts.prepared, 3}, {"deallocated", counts.deallocated, 1}, {"run unnamed", counts.unnamed, 99}},
                 "after a key again");
    // The bound still holds after the exchange: the repeated statement and the update of k7.
    EXPECT_EQ(db->preparedCount(), 2);
    // Every unnamed run did its work.
    EXPECT_EQ(db->queryValue(QStringLiteral("SELECT sum(n) FROM keyed")).value().toLong().value(), 103);
    EXPECT_EQ(db->queryValue(QStringLiteral("SELECT n FROM keyed WHERE id = 'k7'")).value().toLong().value(), 4);

    // A failing text run unnamed fails as a prepared one does, and leaves the connection usable.
    auto wrong = db->query(QStringLiteral("SELECT id FROM keyed WHERE id = 'k1' AND no_such_column = 'x'"));
    ASSERT_FALSE(wrong.ok());
    // Taken between the two failures. The first text was new in its shape and went the way of a
    // prepared statement; the second differs from it only in its literals, so it must run unnamed
    // and raise the count by one although it fails.
    const quint64 unnamedBefore = db->statementCounts().unnamed;
    auto alsoWrong = db->query(QStringLiteral("SELECT id FROM keyed WHERE id = 'k2' AND no_such_column = 'y'"));
    ASSERT_FALSE(alsoWrong.ok());
    EXPECT_EQ(db->statementCounts().unnamed, unnamedBefore + 1);
    EXPECT_TRUE(db->queryValue(repeated, {Variant::fromLong(0)}).ok());
}

TEST_F(PgConnectionTest, ATextRunsUnnamedOnlyWhenItDiffersFromOneMetBeforeInItsValues)
{
    struct Case {
        const char *first;
        const char *second;
        bool secondUnnamed;
    };
    // Values are string and number literals. A doubled quote belongs to its literal, and 1 and
    // 25.5 count as the same kind of value. Digits in a name such as c1, or text in double quotes,
    // are part of the statement: texts that differ there have different shapes.
    const Case cases[] = {
        {"SELECT 'a' AS v", "SELECT 'b' AS v", true},
        {"SELECT 'it''s' AS v", "SELECT 'x' AS v", true},
        {"SELECT 'a' AS v", "SELECT 'a' AS w", false},
        {"SELECT 1 AS v", "SELECT 25.5 AS v", true},
        {"SELECT 1 AS c1", "SELECT 1 AS c2", false},
        {"SELECT 1 AS \"n1\"", "SELECT 1 AS \"n2\"", false},
        {"SELECT 'a' AS v WHERE 1 = $1", "SELECT 'b' AS v WHERE 1 = $1", true},
        {"SELECT 'a' AS v", "SELECT 'a' AS v", false}, // the same text is prepared at once and kept
    };
    for (const Case &c : cases) {
        // A new connection for each pair, as several pairs share the shape of `SELECT 'a' AS v`.
        // On a shared one, the first text of a later pair would already run unnamed and spoil the
        // count.
        auto db = connect();
        ASSERT_TRUE(db);
        // Only the pair with a placeholder gets a value; the others would be refused with one too
        // many.
        const bool parameter = QByteArray(c.first).contains('$');
        const QList<Variant> values = parameter ? QList<Variant>{Variant::fromLong(1)} : QList<Variant>{};
        ASSERT_TRUE(db->query(QString::fromUtf8(c.first), values).ok()) << c.first;
        auto second = db->query(QString::fromUtf8(c.second), values);
        ASSERT_TRUE(second.ok()) << c.second;
        EXPECT_EQ(second.value().recordCount(), 1) << c.second;
        // The first text is new to the connection and prepared, so the count is 1 only if the
        // second ran unnamed.
        EXPECT_EQ(db->statementCounts().unnamed, c.secondUnnamed ? 1u : 0u) << c.first << " / " << c.second;
    }
}

TEST_F(PgConnectionTest, ATextReadInTextFormWhenRunUnnamedReadsTheSameCellsInBinaryForm)
{
    ConnectOptions binary;
    binary.resultForm = ConnectOptions::ResultForm::Binary;
    auto db = connect(binary);
    ASSERT_TRUE(db);
    // An integer, a text, a double and a timestamp, each with its own binary layout. The row count
    // is the only part that changes, which makes the texts one shape.
    const QString sql = QStringLiteral("SELECT g AS n, 'row ' || g AS label, g * 0.5::float8 AS half, "
                                       "timestamp '2026-12-29 10:00:00' + g * interval '1 day' AS due "
                                       "FROM generate_series(1, %1) g ORDER BY g");
    // Three runs lead to both forms: the text with 2 is new and prepared, the text with 3 runs
    // unnamed at first, and the same text again is prepared. The last two have the same rows and
    // can be compared.
    ASSERT_TRUE(db->query(sql.arg(2)).ok());
    EXPECT_TRUE(db->lastResultsInBinary()); // the first of its shape: prepared
    auto unnamed = db->query(sql.arg(3));
    ASSERT_TRUE(unnamed.ok()) << unnamed.error().description.toStdString();
    EXPECT_FALSE(db->lastResultsInBinary());
    auto prepared = db->query(sql.arg(3));
    ASSERT_TRUE(prepared.ok());
    EXPECT_TRUE(db->lastResultsInBinary());
    const Recordset &t = unnamed.value();
    const Recordset &b = prepared.value();
    // The counts are asserted first, since the loops read three rows of both recordsets.
    ASSERT_EQ(t.recordCount(), 3);
    ASSERT_EQ(b.recordCount(), 3);
    ASSERT_EQ(t.fieldCount(), b.fieldCount());
    for (int f = 0; f < t.fieldCount(); ++f) {
        // The descriptions have to agree as well as the cells, so that a caller can't tell which
        // way a text was run.
        EXPECT_EQ(t.field(f), b.field(f)) << f;
        for (int row = 0; row < 3; ++row)
            EXPECT_EQ(t.value(row, f), b.value(row, f)) << row << ", " << f;
    }
}

TEST_F(PgConnectionTest, TheAnswerLimitStopsAReadAndLeavesTheTransactionWhole)
{
    // The padding alone comes to 5000 × 100 = 500000 characters against a limit of 10000, which
    // the number of rows wouldn't reach.
    run(QStringLiteral("CREATE TABLE big AS SELECT g AS id, repeat('x', 100) AS pad FROM generate_series(1, 5000) g"));
    m_db->setAnswerLimit(10000);
    auto tooMuch = m_db->query(QStringLiteral("SELECT * FROM big"));
    ASSERT_FALSE(tooMuch.ok());
    EXPECT_EQ(tooMuch.error().number, db::err::BadArgument);
    // What was left of the stopped answer must not be in the way of the next statement.
    EXPECT_TRUE(m_db->queryValue(QStringLiteral("SELECT 1")).ok());

    ASSERT_TRUE(m_db->beginTransaction().ok());
    run(QStringLiteral("DELETE FROM big WHERE id = 1"));
    // An error raised by the server, a cancelled statement included, would abort the transaction.
    // Going over the limit must not, so that the delete before it can still be committed.
    ASSERT_FALSE(m_db->query(QStringLiteral("SELECT * FROM big")).ok());
    EXPECT_FALSE(m_db->isTransactionAborted());
    ASSERT_TRUE(m_db->commitTransaction().ok());
    // Zero stands for no limit; if it allowed nothing, the count below would fail. That count is
    // 5000 less the one deleted row.
    m_db->setAnswerLimit(0);
    EXPECT_EQ(m_db->queryValue(QStringLiteral("SELECT count(*) FROM big")).value().toLong().value(), 4999);
}

TEST_F(PgConnectionTest, ScriptsRunWholeOrNotAtAll)
{
    ASSERT_TRUE(m_db->executeScript(QStringLiteral("CREATE TABLE s1 (a int); CREATE TABLE s2 (b int);")).ok());
    // The first statement is valid and the second fails because s1 exists. If the script's
    // statements were committed one by one, s3 would be left behind.
    const Status failed = m_db->executeScript(QStringLiteral("CREATE TABLE s3 (a int); CREATE TABLE s1 (a int);"));
    ASSERT_FALSE(failed.ok());
    EXPECT_EQ(m_db->queryValue(QStringLiteral("SELECT count(*) FROM pg_tables WHERE tablename = 's3'"))
                  .value()
                  .toLong()
                  .value(),
              0);
}

// A connection the server dropped, by an administrator's kill or a stop of the whole server, is the
// same session again on a new one: its settings, its statements, its channel; what its transaction
// wrote is gone.
TEST_F(PgConnectionTest, AConnectionTheServerDroppedIsOpenedAgainAsTheSameSession)
{
    run(QStringLiteral("CREATE TABLE kept (a int)"));
    ASSERT_TRUE(m_db->setCommandTimeout(7).ok());
    ASSERT_TRUE(m_db->setLockTimeout(1234).ok());
    // Channel, time-outs and the statement after them are all state of the server's session, which
    // ends with it. They are set up here to be looked for after the reconnect.
    ASSERT_TRUE(m_db->listen(QStringLiteral("qv_test_channel")).ok());
    ASSERT_TRUE(m_db->queryValue(QStringLiteral("SELECT $1::int + 1"), {Variant::fromLong(1)}).ok());
    auto other = connect();
    ASSERT_TRUE(other);
    const auto pid = [](PgConnection &c) {
        return c.queryValue(QStringLiteral("SELECT pg_backend_pid()")).value().toLong().value();
    };
    // Ends m_db's session from the other one. The process number is asked for first, over m_db
    // itself while it still answers.
    const auto kill = [&] {
        auto killed =
            other->queryValue(QStringLiteral("SELECT pg_terminate_backend($1::int)"), {Variant::fromLong(pid(*m_db))});
        ASSERT_TRUE(killed.ok()) << killed.error().description.toStdString();
        // The farewell reaches the socket soon after.
        QElapsedTimer waited;
        waited.start();
        // pg_terminate_backend() only sends the signal, so the loss shows a little later. Running
        // out of time isn't reported here; the caller's check of connectionLost() does that.
        while (!m_db->connectionLost() && waited.elapsed() < 60000) // for a busy machine
            QThread::msleep(5);
    };

    EXPECT_FALSE(m_db->connectionLost());
    ASSERT_TRUE(m_db->beginTransaction().ok());
    // Left uncommitted, so the count after the reconnect must be 0.
    run(QStringLiteral("INSERT INTO kept VALUES (1)"));
    const quint64 generation = m_db->transactionGeneration();
    kill();
    ASSERT_TRUE(m_db->connectionLost());
    // A lost connection isn't replaced behind the caller's back: its open transaction is gone, and
    // the caller has to hear of that before going on. Only reconnect() opens a new one.
    ASSERT_FALSE(m_db->queryValue(QStringLiteral("SELECT 1")).ok());
    const Status again = m_db->reconnect();
    ASSERT_TRUE(again.ok()) << again.error().description.toStdString();
    EXPECT_FALSE(m_db->connectionLost());
    // The open level is dropped and the generation moves on, as after a rollback, so code that
    // keeps either can tell that its transaction ended.
    EXPECT_EQ(m_db->transactionCount(), 0);
    EXPECT_NE(m_db->transactionGeneration(), generation);
    EXPECT_EQ(m_db->queryValue(QStringLiteral("SELECT count(*) FROM kept")).value().toLong().value(), 0);
    // The first two were changed by this test, the others belong to every connection from its
    // opening. SHOW picks the largest unit that divides evenly, hence 7s but 1234ms.
    for (const auto &[setting, value] :
         {std::pair{"statement_timeout", "7s"}, std::pair{"lock_timeout", "1234ms"},
          std::pair{"extra_float_digits", "1"}, std::pair{"bytea_output", "hex"}, std::pair{"DateStyle", "ISO, MDY"}}) {
        EXPECT_EQ(m_db->queryValue(QStringLiteral("SHOW %1").arg(QLatin1String(setting))).value().stringRef(),
                  QLatin1String(value))
            << setting;
    }
    // The statement is prepared again on the new connection; the channel is listened to again.
    auto sum = m_db->queryValue(QStringLiteral("SELECT $1::int + 1"), {Variant::fromLong(2)});
    ASSERT_TRUE(sum.ok()) << sum.error().description.toStdString();
    // The new session knows none of the old prepared names. Using the old name without preparing
    // the text again would fail here.
    EXPECT_EQ(sum.value().toLong().value(), 3);
    // m_db hasn't called listen() since the reconnect, so hearing this proves that reconnect()
    // subscribed to the channel again.
    ASSERT_TRUE(other->execute(QStringLiteral("NOTIFY qv_test_channel")).ok());
    auto heard = m_db->awaitNotification(5000);
    ASSERT_TRUE(heard.ok()) << heard.error().description.toStdString();
    EXPECT_TRUE(heard.value());

    // The whole server stopped: tries fail at once and are paced; back, the next try opens.
    other.reset();
    ASSERT_EQ(m_server->stop(), QString());
    EXPECT_TRUE(m_db->connectionLost());
    // The first try really goes to the stopped server. The second, made straight after it, must
    // answer with the same error from memory, which is why its text is compared and its time
    // bounded.
    const Status down = m_db->reconnect();
    EXPECT_FALSE(down.ok());
    QElapsedTimer clock;
    clock.start();
    const Status paced = m_db->reconnect();
    EXPECT_FALSE(paced.ok());
    EXPECT_EQ(paced.error().description, down.error().description);
    EXPECT_LT(clock.elapsed(), qv::testing::scaledMs(50)) << "bound stretched by " << qv::testing::timeScale() << " for this run's load";
    ASSERT_EQ(m_server->startAgain(), QString());
    // The argument asks for a try now. A plain call so soon after the failures could still be
    // answered with the remembered error although the server is back.
    const Status back = m_db->reconnect(true);
    ASSERT_TRUE(back.ok()) << back.error().description.toStdString();
    // The settings must also outlast the failed tries in between, not just a reconnect that works
    // the first time.
    EXPECT_EQ(m_db->queryValue(QStringLiteral("SHOW statement_timeout")).value().stringRef(), QStringLiteral("7s"));
    EXPECT_EQ(m_db->queryValue(QStringLiteral("SELECT $1::int + 1"), {Variant::fromLong(4)}).value().toLong().value(),
              5);
}

// Over TCP: a network that fails silently is found by the socket's keep-alives and its time-out for
// unanswered data (set on every connection); one that resets the connection is found at once, and a
// new connection is opened as the same session once the network is mended.
TEST_F(PgConnectionTest, AConnectionOverACutNetworkIsFoundLostAndOpenedAgainOnceItIsMended)
{
    // PostgreSQL names its socket file after its port, which gives the relay the path to connect
    // to. Declared before the connection, the relay is also destroyed after it.
    Relay relay(m_server->socketFolder() + QStringLiteral("/.s.PGSQL.%1").arg(m_server->port()));
    ASSERT_GT(relay.port(), 0);
    ConnectOptions options = m_server->options(m_database);
    // An address in place of a socket folder makes libpq use TCP, without which the options
    // checked below wouldn't apply.
    options.host = QStringLiteral("127.0.0.1");
    options.port = relay.port();
    auto opened = PgConnection::open(options);
    ASSERT_TRUE(opened.ok()) << opened.error().description.toStdString();
    PgConnection &db = *opened.value();
    // Used only until the cut; a reconnect brings a new socket, and this number would then be
    // stale.
    const int fd = PQsocket(db.handle());
    // Gives -1 when the option can't be read, a value none of the checks expects.
    const auto option = [fd](int level, int name) {
        int value = -1;
        socklen_t size = sizeof value;
        return getsockopt(fd, level, name, &value, &size) == 0 ? value : -1;
    };
    // A silent peer is given up after 10 s of quiet and 3 probes 5 s apart: 10 + 3 × 5 = 25 s.
    // Unanswered data has the same bound, 25000 ms.
    EXPECT_EQ(option(SOL_SOCKET, SO_KEEPALIVE), 1);
    EXPECT_EQ(option(IPPROTO_TCP, TCP_KEEPIDLE), 10);
    EXPECT_EQ(option(IPPROTO_TCP, TCP_KEEPINTVL), 5);
    EXPECT_EQ(option(IPPROTO_TCP, TCP_KEEPCNT), 3);
    EXPECT_EQ(option(IPPROTO_TCP, TCP_USER_TIMEOUT), 25000);
    ASSERT_TRUE(db.setCommandTimeout(9).ok());
    ASSERT_TRUE(db.queryValue(QStringLiteral("SELECT 1")).ok());

    // The links have been reset by the time this returns. No query is sent afterwards, so
    // connectionLost() has to find the loss from the socket alone.
    relay.cut();
    QElapsedTimer waited;
    waited.start();
    while (!db.connectionLost() && waited.elapsed() < 60000) // for a busy machine
        QThread::msleep(5);
    ASSERT_TRUE(db.connectionLost());
    QElapsedTimer refused;
    refused.start();
    // The relay's listener is closed as well, so the loopback address refuses the connection at
    // once. The bound checks that reconnect() passes this on without a long wait.
    EXPECT_FALSE(db.reconnect().ok());
    EXPECT_LT(refused.elapsed(), qv::testing::scaledMs(1000)) << "bound stretched by " << qv::testing::timeScale() << " for this run's load";

    relay.mend();
    // Asks for a try now, past the pause the refused try above may have started.
    const Status again = db.reconnect(true);
    ASSERT_TRUE(again.ok()) << again.error().description.toStdString();
    EXPECT_FALSE(db.connectionLost());
    // Nine seconds were set before the cut, so the new session carries them only if reconnect()
    // applied them again.
    EXPECT_EQ(db.queryValue(QStringLiteral("SHOW statement_timeout")).value().stringRef(), QStringLiteral("9s"));
}
