// The session's FileField and SerialNo through the socket: blocks and positions come back as the
// server answers them, out values reach the caller only on success, the server's refusals arrive in
// the session's ErrInfo, and a lost connection answers -1 with the transport's error.
#include "datahostfixture.h"
#include "datahostserver.h"

#include "rpcclient.h"
#include "rpcerrors.h"
#include "tobservator.h"

#include "db/connection.h"
#include "proxy/datacenter.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

namespace {

using namespace qv;
using namespace qv::datahost::test;

// Compared as unsigned with what number() reads from the session's ErrInfo; the top bit is set in
// each, so a signed reading would be negative.
constexpr quint32 kNoRecord = 0x80040273u;
constexpr quint32 kNotLoading = 0x80040276u;
constexpr quint32 kNotSaving = 0x80040277u;

// Bytes that repeat every 253 positions, a period that does not divide the 4096-byte block: the
// second block starts with 4096 % 253 = 48 and the third with 96, so blocks swapped or sent twice
// would show in a comparison.
QByteArray pattern(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char(i % 253);
    return bytes;
}

// Each test gets its own database, server and signed-in session. The members are declared in the
// order they depend on each other, so destruction takes the session first, then the server, then
// the database fixture.
class FileNumberProxiesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_fixture.ok()) << m_fixture.error().description.toStdString();
        m_fixture.addCurrentAccount();
        ASSERT_TRUE(m_fixture.ok()) << m_fixture.error().description.toStdString();
        // Both rows leave F_FDATA out: F1 is the one the tests fill, F2 serves as the empty value
        // and as the target of a copy.
        auto c = m_fixture.connect();
        ASSERT_TRUE(c->execute(QStringLiteral("INSERT INTO TBLFILE (F_FILEID, F_FNAME, F_FTYPE) VALUES "
                                              "('F1', 'a', 'bin'), ('F2', 'b', 'bin')"))
                        .ok());
        // The lambda holds its own copy of the pointer and hands out the same observator on every
        // call, so it outlives SetUp and is shared by the sessions of this server.
        auto observator = m_fixture.makeObservator();
        m_server = std::make_unique<datahost::DataHostServer>([observator] { return observator; });
        datahost::DataHostOptions options;
        options.socketPath = m_fixture.home() + QStringLiteral("/run/datahost.socket");
        const Status started = m_server->start(options, m_fixture.databasePath());
        ASSERT_TRUE(started.ok()) << started.error().description.toStdString();
        m_session = loggedIn();
        ASSERT_TRUE(m_session);
    }
    // Runs also after the test that has closed the server itself, so close() has to bear a second
    // call.
    void TearDown() override { m_server->close(); }

    // Every call opens a connection of its own and so a separate session for the same account.
    // ASSERT macros need a void function, hence nullptr when connecting or creating fails, which
    // callers must check; a refused Login is recorded as a failure but still returns the session.
    std::unique_ptr<proxy::DataCenter> loggedIn()
    {
        auto client = std::make_shared<rpc::RpcClient>();
        if (!client->connectLocal(m_server->socketPath()).ok())
            return nullptr;
        auto made = proxy::DataCenter::create(client);
        if (!made.ok())
            return nullptr;
        auto s = std::move(made).value();
        EXPECT_EQ(s->Login(), 0) << why(*s);
        return s;
    }
    static std::string why(proxy::DataCenter& s) { return s.ErrInfo().Description().toStdString(); }
    static quint32 number(proxy::DataCenter& s) { return quint32(s.ErrInfo().Number()); }
    // Reads the column straight from the database, past the server and the session under test. A
    // NULL and a failed query both come back as an empty array.
    QByteArray stored(const QString& id)
    {
        db::Database* c = m_fixture.connection();
        auto value = c->queryValue(QStringLiteral("SELECT F_FDATA FROM TBLFILE WHERE F_FILEID = ?1"), {Variant::fromString(id)});
        return value.ok() && !value.value().isNull() ? value.value().binary() : QByteArray();
    }

    DataHostFixture m_fixture;
    std::unique_ptr<datahost::DataHostServer> m_server;
    std::unique_ptr<proxy::DataCenter> m_session;
};

TEST_F(FileNumberProxiesTest, BlocksGoUpAndComeBackWithTheServersPositionsAndCounts)
{
    auto field = m_session->FileField();
    ASSERT_TRUE(field);
    const QByteArray bytes = pattern(10000);
    ASSERT_EQ(field->InitSaving(QStringLiteral("TBLFILE"), QStringLiteral("F1"), QStringLiteral("F_FDATA")), 0)
        << why(*m_session);
    EXPECT_TRUE(field->IsSaving());
    std::vector<qint32> positions;
    // Save answers the position reached, not the size of the block. The last mid() yields only
    // 10000 - 8192 = 1808 bytes, so the length passed is the block's own.
    for (qsizetype at = 0; at < bytes.size(); at += 4096) {
        const QByteArray block = bytes.mid(at, 4096);
        positions.push_back(field->Save(Variant::fromBinary(block), qint32(block.size())));
    }
    EXPECT_EQ(positions, (std::vector<qint32>{4096, 8192, 10000}));
    ASSERT_EQ(field->SubmitSaving(), 0) << why(*m_session);
    EXPECT_FALSE(field->IsSaving());
    EXPECT_EQ(stored(QStringLiteral("F1")), bytes);

    ASSERT_EQ(field->InitLoading(QStringLiteral("TBLFILE"), QStringLiteral("F1"), QStringLiteral("F_FDATA")), 10000)
        << why(*m_session);
    QByteArray loaded;
    std::vector<qint32> counts;
    // Loading ends by itself with the block that reaches the size InitLoading answered, so there
    // are three loads and no empty fourth.
    while (field->IsLoading()) {
        Variant block;
        counts.push_back(field->Load(block));
        loaded += block.binary();
    }
    EXPECT_EQ(counts, (std::vector<qint32>{4096, 4096, 1808}));
    EXPECT_EQ(loaded, bytes);

    // The server copies the bytes; a second session sees them.
    ASSERT_EQ(field->Duplicate(QStringLiteral(" tblfile "), QStringLiteral("f_fdata"), QStringLiteral("F1"),
                               QStringLiteral("F2")),
              0)
        << why(*m_session);
    // The copy was asked for with a padded, lower-case table name and a lower-case field name,
    // which the server must accept.
    EXPECT_EQ(stored(QStringLiteral("F2")), bytes);
}

TEST_F(FileNumberProxiesTest, RefusalsArriveInTheSessionsErrInfoAndLeaveTheBufferAlone)
{
    auto field = m_session->FileField();
    ASSERT_TRUE(field);
    // A recognisable value, so that a refused Load writing to its out parameter would be noticed.
    Variant buffer = Variant::fromString(QStringLiteral("untouched"));
    EXPECT_EQ(field->Load(buffer), -1);
    EXPECT_EQ(number(*m_session), kNotLoading);
    EXPECT_EQ(buffer, Variant::fromString(QStringLiteral("untouched")));

    EXPECT_EQ(field->Save(Variant::fromBinary("abc"), 3), -1);
    EXPECT_EQ(number(*m_session), kNotSaving);
    // The missing record is refused here already, before any block is sent.
    EXPECT_EQ(field->InitSaving(QStringLiteral("TBLFILE"), QStringLiteral("nope"), QStringLiteral("F_FDATA")), -1);
    EXPECT_EQ(number(*m_session), kNoRecord);
    EXPECT_EQ(m_session->ErrInfo().Description(), QStringLiteral("The specified record does not exist."));

    // An empty value has nothing to load.
    EXPECT_EQ(field->InitLoading(QStringLiteral("TBLFILE"), QStringLiteral("F2"), QStringLiteral("F_FDATA")), 0);
    // The 0 above is a length, not a refusal (-1), and no loading is left open by it.
    EXPECT_FALSE(field->IsLoading());

    // An aborted save leaves the stored bytes as they were.
    ASSERT_EQ(field->InitSaving(QStringLiteral("TBLFILE"), QStringLiteral("F2"), QStringLiteral("F_FDATA")), 0);
    // The 3 is only the position within the pending save; nothing may reach the row without
    // SubmitSaving.
    ASSERT_EQ(field->Save(Variant::fromBinary("abc"), 3), 3);
    EXPECT_EQ(field->AbortSaving(), 0);
    EXPECT_FALSE(field->IsSaving());
    EXPECT_TRUE(stored(QStringLiteral("F2")).isEmpty());
}

TEST_F(FileNumberProxiesTest, PeepHandsBackHeadAndTailAndTwoSessionsNeverShareANumber)
{
    auto numbers = m_session->SerialNo();
    ASSERT_TRUE(numbers);
    ASSERT_EQ(numbers->Reset(QStringLiteral("F_EPNO"), 7), 0) << why(*m_session);
    QString head;
    qint32 tail = 0;
    ASSERT_EQ(numbers->Peep(QStringLiteral("F_EPNO"), head, tail), 0) << why(*m_session);
    // The head comes padded to a fixed width of 17, so it is trimmed before its text is compared.
    EXPECT_EQ(head.size(), 17);
    EXPECT_EQ(head.trimmed(), QStringLiteral("EP5-")) << "prefix and the user's id";
    EXPECT_EQ(tail, 7);
    qint32 again = 0;
    ASSERT_EQ(numbers->Peep(QStringLiteral("F_EPNO"), head, again), 0);
    EXPECT_EQ(again, 7) << "the session keeps its number until it is used";

    auto other = loggedIn();
    ASSERT_TRUE(other);
    QString otherHead;
    qint32 otherTail = 0;
    ASSERT_EQ(other->SerialNo()->Peep(QStringLiteral("F_EPNO"), otherHead, otherTail), 0) << why(*other);
    // The first session still holds 7, so the second is given the next number although it has the
    // same user.
    EXPECT_EQ(otherTail, 8);

    ASSERT_EQ(numbers->Increase(QStringLiteral("F_EPNO")), 0) << why(*m_session);
    ASSERT_EQ(numbers->Peep(QStringLiteral("F_EPNO"), head, tail), 0);
    // Increase used up 7, and 8 is held by the other session, which leaves 9.
    EXPECT_EQ(tail, 9);
}

TEST_F(FileNumberProxiesTest, ALostConnectionAnswersMinusOneWithTheTransportsError)
{
    // Both proxies are fetched while the server is up, because FileField() answers nullptr once
    // the connection is gone.
    auto field = m_session->FileField();
    auto numbers = m_session->SerialNo();
    ASSERT_TRUE(field && numbers);
    m_server->close();

    Variant buffer;
    EXPECT_EQ(field->InitLoading(QStringLiteral("TBLFILE"), QStringLiteral("F1"), QStringLiteral("F_FDATA")), -1);
    // ErrInfo can still be read without a server, and now carries the transport's own error.
    EXPECT_EQ(number(*m_session), rpc::err::Disconnected);
    EXPECT_FALSE(field->IsSaving());
    QString head = QStringLiteral("kept");
    qint32 tail = 42;
    EXPECT_EQ(numbers->Peep(QStringLiteral("F_EPNO"), head, tail), -1);
    EXPECT_EQ(head, QStringLiteral("kept"));
    EXPECT_EQ(tail, 42);
    EXPECT_EQ(m_session->FileField(), nullptr);
}

} // namespace

int main(int argc, char** argv)
{
    // Lives until the last test has run, so the Qt code of client and server has an application
    // object throughout.
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
