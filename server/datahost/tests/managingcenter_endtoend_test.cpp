// The administrators' session and the document copies through the local socket: the managing
// center is created by class id, logs in the account the socket names, hands out its users and
// roles objects whose out values come back in by-reference arguments, lists the machine's domain,
// and a session duplicates a contract through its proxy.
#include "datahostfixture.h"
#include "datahostserver.h"

#include "authorityenums.h"
#include "db/connection.h"
#include "proxy/datacenter.h"
#include "proxy/managingcenter.h"
#include "rpcclient.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QHostInfo>
#include <QTemporaryDir>
#include <QStandardPaths>

namespace {

using namespace qv;
using namespace qv::datahost::test;

constexpr qint32 kRunner = 5; // the account that runs the tests, as addCurrentAccount lists it

// Googletest builds a new object of this class for each test, so every test gets its own fixture,
// server and connected client.
class AdminEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed assertion here ends SetUp, and googletest then skips the test body. The error
        // text is built only when the check fails.
        ASSERT_TRUE(m_fixture.ok()) << m_fixture.error().description.toStdString();
        m_fixture.addCurrentAccount();
        // The runner copies records that no one owns: he browses every range.
        ASSERT_TRUE(m_fixture.execute(DataHostFixture::browseEveryRange(QString::number(kRunner))))
            << m_fixture.error().description.toStdString();
        // This connection goes past the server, straight to the database. The authority word is
        // written before the observator is made and the server started, so both begin with it in
        // place.
        auto db = m_fixture.connect();
        // The three bits together make 0x43000000 and replace the whole word. They are the values
        // that managingcenter_test.cpp names kSysAuth, kUserRights and kUserMng.
        ASSERT_TRUE(db->execute(QStringLiteral("UPDATE TBLUSER SET F_AMODULEAUTH = ?1 WHERE F_UID = ?2"),
                                {Variant::fromLong(0x40000000 | 0x2000000 | 0x1000000), Variant::fromLong(kRunner)})
                        .ok());
        auto observator = m_fixture.makeObservator();
        // The server gets a function, not an object. The lambda holds its own shared pointer and
        // returns the same observator at each call, so one in-memory state serves all sessions of
        // the test.
        m_server = std::make_unique<datahost::DataHostServer>([observator] { return observator; });
        const Status started = m_fixture.startServer(*m_server);
        ASSERT_TRUE(started.ok()) << started.error().description.toStdString();
        m_client = std::make_shared<rpc::RpcClient>();
        ASSERT_TRUE(m_client->connectLocal(m_server->socketPath()).ok());
    }
    void TearDown() override { m_server->close(); }

    // Sends one call and gives back its plain result, which is a status for some methods and an
    // object id for others. A failed transport or a result that is no number gives -99, which
    // cannot be mistaken for the 0 and -1 that the methods answer. By-reference entries of args
    // hold their new values afterwards. The check is an EXPECT because a fatal assertion cannot
    // stand in a function that returns a value.
    qint32 call(rpc::ObjectId object, const char* method, rpc::Arguments& args)
    {
        auto answer = m_client->call(object, QString::fromLatin1(method), args);
        EXPECT_TRUE(answer.ok()) << method << ": " << answer.error().description.toStdString();
        return answer.ok() ? answer.value().result.toLong().valueOr(-99) : -99;
    }

    // Members are destroyed in reverse order, so the client goes first, then the server, and the
    // fixture with the database last. Keep this order when adding members.
    DataHostFixture m_fixture;
    std::unique_ptr<datahost::DataHostServer> m_server;
    std::shared_ptr<rpc::RpcClient> m_client;
};

TEST_F(AdminEndToEndTest, ManagingCenterAddsAUserAndARoleThroughTheSocket)
{
    // This test builds the argument lists by hand to check the calls as they travel, with no proxy
    // in between.
    auto center = m_client->createObject(QStringLiteral("QUVO_DataServer.ManagingCenter"));
    ASSERT_TRUE(center.ok()) << center.error().description.toStdString();
    rpc::Arguments none;
    ASSERT_EQ(call(center.value(), "Login", none), 0);

    // An out value needs a by-reference argument of the right kind to start from, here an empty
    // recordset. The answer is read back from the same position in the list.
    rpc::Arguments domains{rpc::Argument::ref(Recordset())};
    ASSERT_EQ(call(center.value(), "Domains", domains), 0);
    ASSERT_TRUE(domains[0].isRecordset());
    EXPECT_EQ(domains[0].recordset().recordCount(), 1);
    // Row and column count from 0. The fallback is false, so a cell that holds no truth value
    // fails the check too.
    EXPECT_TRUE(domains[0].recordset().value(0, 1).toBoolean().valueOr(false));

    // The result is the id of the users object. The calls that follow go to that id, not to the
    // center's.
    const rpc::ObjectId users = rpc::ObjectId(call(center.value(), "Users", none));
    // The new user's id comes back in the first argument, before the domain and the login name.
    rpc::Arguments add{rpc::Argument::ref(Variant::fromLong(0)), rpc::Argument(Variant::fromString(kDomain)),
                       rpc::Argument(Variant::fromString(QStringLiteral("newbie")))};
    ASSERT_EQ(call(users, "Add", add), 0);
    const qint32 uid = add[0].variant().toLong().valueOr(0);
    // The argument started at 0, so an id that was never written back fails here, since 0 is not
    // above 5.
    EXPECT_GT(uid, kRunner);

    const rpc::ObjectId roles = rpc::ObjectId(call(center.value(), "Roles", none));
    // The role name carries its own SQL quotes inside the string, while the login name above is
    // passed without them.
    rpc::Arguments role{rpc::Argument::ref(Variant::fromLong(0)),
                        rpc::Argument(Variant::fromString(QStringLiteral("'Field'")))};
    ASSERT_EQ(call(roles, "Add", role), 0);
    const qint32 mask = role[0].variant().toLong().valueOr(0);
    rpc::Arguments join{rpc::Argument(Variant::fromLong(uid)), rpc::Argument(Variant::fromLong(mask))};
    ASSERT_EQ(call(users, "AddToRole", join), 0);
    rpc::Arguments read{rpc::Argument(Variant::fromLong(uid)), rpc::Argument::ref(Variant::fromLong(0))};
    ASSERT_EQ(call(users, "GetRolesMask", read), 0);
    // Equality holds, not just a shared bit, because the user is new and this is the only role he
    // was put in.
    EXPECT_EQ(read[1].variant().toLong().valueOr(0), mask);
}

TEST_F(AdminEndToEndTest, ProxiesCarryTheOutValuesAndTheServersErrors)
{
    // The same kind of calls as above, now through typed proxies: out values arrive in C++
    // references and a refusal as -1 or a null pointer, with the reason in ErrInfo.
    auto made = proxy::ManagingCenter::create(m_client);
    ASSERT_TRUE(made.ok()) << made.error().description.toStdString();
    auto& mc = *made.value();
    EXPECT_EQ(mc.Users(), nullptr); // not logged in yet
    // Number() is signed and these codes have the top bit set, so it is cast to unsigned before it
    // is compared.
    EXPECT_EQ(quint32(mc.ErrInfo().Number()), 0x80040260u);
    ASSERT_EQ(mc.Login(), 0) << mc.ErrInfo().Description().toStdString();
    EXPECT_TRUE(mc.Logined());
    auto users = mc.Users();
    auto roles = mc.Roles();
    ASSERT_TRUE(users && roles);
    qint32 uid = 0;
    // Failures of the users object are read from the center's ErrInfo, here and in the checks
    // below.
    ASSERT_EQ(users->Add(uid, kDomain, QStringLiteral("proxied")), 0) << mc.ErrInfo().Description().toStdString();
    qint32 mask = 0;
    ASSERT_EQ(roles->Add(mask, QStringLiteral("'Desk'")), 0);
    ASSERT_EQ(roles->SetModuleAuthorities(mask, 0x20), 0);
    ASSERT_EQ(users->SetRolesMask(uid, mask), 0);
    qint32 word = 0;
    // The word was given to the role, not to the user. He has just this role, so what he inherits
    // is exactly 0x20.
    ASSERT_EQ(users->GetHeritageModuleAuthorities(uid, word), 0);
    EXPECT_EQ(word, 0x20);
    // kRunner is the account this session logged in with, which is why the call is refused.
    EXPECT_EQ(users->Deactivate(kRunner), -1);
    EXPECT_EQ(mc.ErrInfo().Description(), QStringLiteral("You can not deactivate yourself."));
    EXPECT_EQ(users->UnlockLogin(uid), 0) << mc.ErrInfo().Description().toStdString();
    // The last part, 300, is above 255, so the text is no IPv4 address. The valid address below
    // was never held back in this test, and letting it go still answers 0.
    EXPECT_EQ(users->UnlockAddress(QStringLiteral("192.0.2.300")), -1);
    EXPECT_EQ(mc.ErrInfo().Description(), QStringLiteral("This is not a network address (IPv4 or IPv6)."));
    EXPECT_EQ(users->UnlockAddress(QStringLiteral("192.0.2.30")), 0) << mc.ErrInfo().Description().toStdString();
    // IsOnline returns a result object, so a failed call can be told from a plain "not online".
    // The user was only just added and has no session.
    auto online = users->IsOnline(uid);
    ASSERT_TRUE(online.ok());
    EXPECT_FALSE(online.value());
    // For an account that does not exist the answer is -1, and the flag is not looked at.
    bool disabled = true;
    EXPECT_EQ(mc.UserStatus(kDomain, QStringLiteral("no-such-account-here"), disabled), -1);
    EXPECT_EQ(mc.Logout(), 0);
}

TEST_F(AdminEndToEndTest, SessionDuplicatesAContractThroughItsProxy)
{
    auto made = proxy::DataCenter::create(m_client);
    ASSERT_TRUE(made.ok());
    auto& s = *made.value();
    ASSERT_EQ(s.Login(), 0) << s.ErrInfo().Description().toStdString();
    auto db = m_fixture.connect();
    // The contract is written directly and gets no row in TBLACL, so nobody owns it. The browse
    // ranges granted in SetUp matter for this copy.
    ASSERT_TRUE(db->execute(QStringLiteral("INSERT INTO TBLSLCNTRCT (F_SCID, F_SCNAME) VALUES ('S1', 'Deal')")).ok());
    auto id = s.NewGUID();
    ASSERT_TRUE(id.ok());
    // Duplicate takes the id of the copy as a variable. The query below uses the value the
    // variable has after the call.
    QString newId = id.value();
    ASSERT_EQ(s.Duplicate(observa::ertContract, QStringLiteral("S1"), newId), 0) << s.ErrInfo().Description().toStdString();
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT F_SCNAME FROM TBLSLCNTRCT WHERE F_SCID = '%1'").arg(newId)),
              QStringLiteral("Deal"));
    EXPECT_EQ(s.UpdateEx(observa::ertContract, QString(), QStringLiteral("1")), -1);
    // The server's own error number reaches the client unchanged through the proxy.
    EXPECT_EQ(quint32(s.ErrInfo().Number()), 0x800402D0u);
}

// The server started on account files lists and checks their accounts, not the machine's.
TEST_F(AdminEndToEndTest, ServerStartedOnAccountFilesListsAndChecksThem)
{
    // The directory and its files are deleted when the test body ends, before TearDown closes the
    // server. Every call that needs the accounts therefore belongs in the body.
    QTemporaryDir dir;
    // The QFile is closed and flushed as it leaves the lambda, so each file is complete before the
    // server starts.
    const auto write = [&](const char* name, const QByteArray& text) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    // Days since 1970 for the expiry column: one day passed, one far ahead.
    const qint64 today = QDate(1970, 1, 1).daysTo(QDate::currentDate());
    // Ids 0 and 999 lie below the first ordinary user at 1000, svc has a shell that refuses
    // log-ins, and nobody has an ordinary shell but the id 65534. The fifth field holds the full
    // name and, after a comma, a description.
    write("passwd", "root:x:0:0:root:/root:/bin/bash\n"
                    "sys:x:999:999:System,below the first user:/:/bin/bash\n"
                    "ann:x:1000:1000:Ann Lee,Front desk:/home/ann:/bin/bash\n"
                    "ben:x:1001:1001:Ben Ode,Locked:/home/ben:/bin/bash\n"
                    "cy:x:1002:1002:Cy Ray,Expired:/home/cy:/bin/bash\n"
                    "dee:x:1003:1003:Dee Fu,Expires later:/home/dee:/bin/bash\n"
                    "svc:x:1004:1004:service:/srv:/usr/sbin/nologin\n"
                    "nobody:x:65534:65534:nobody:/nonexistent:/bin/sh\n");
    // The eighth field is the day the account expires; empty means it does not. A "!" before the
    // hash locks the password. The days are counted from today, so the outcome does not depend on
    // when the test runs: if today were day 20000, cy would have expired on 19999 and dee would
    // last until 20400.
    write("shadow", "ann:$y$hash:19000:0:99999:7:::\n"
                    "ben:!$y$hash:19000:0:99999:7:::\n"
                    "cy:$y$hash:19000:0:99999:7::" + QByteArray::number(today - 1) + ":\n"
                    "dee:$y$hash:19000:0:99999:7::" + QByteArray::number(today + 400) + ":\n");
    // The assignment below builds the new server before it destroys the old one, so the old one is
    // closed first and the two never run side by side.
    m_server->close();
    m_server = std::make_unique<datahost::DataHostServer>([observator = m_fixture.makeObservator()] { return observator; });
    // The server is started directly, not through the fixture's startServer, because the two
    // account files have to be named in the options.
    datahost::DataHostOptions options;
    options.socketPath = m_fixture.home() + QStringLiteral("/run/datahost.socket");
    options.passwdFile = dir.filePath(QStringLiteral("passwd"));
    options.shadowFile = dir.filePath(QStringLiteral("shadow"));
    ASSERT_TRUE(m_server->start(options, m_fixture.databasePath()).ok());
    // The client from SetUp was connected to the closed server, so a new one is needed.
    m_client = std::make_shared<rpc::RpcClient>();
    ASSERT_TRUE(m_client->connectLocal(m_server->socketPath()).ok());

    auto made = proxy::ManagingCenter::create(m_client);
    ASSERT_TRUE(made.ok()) << made.error().description.toStdString();
    auto& mc = *made.value();
    ASSERT_EQ(mc.Login(), 0) << mc.ErrInfo().Description().toStdString();
    Recordset domains;
    ASSERT_EQ(mc.Domains(domains), 0);
    ASSERT_EQ(domains.recordCount(), 1);
    const QString domain = domains.value(0, 0).toString().valueOr(QString());
    // The domain is the first part of the host name in capitals: a machine called desk.lan gives
    // DESK.
    EXPECT_EQ(domain, QHostInfo::localHostName().section(u'.', 0, 0).toUpper());

    Recordset accounts;
    ASSERT_EQ(mc.DomainUsers(domain, true, accounts), 0);
    QStringList listed;
    for (int row = 0; row < accounts.recordCount(); ++row) {
        EXPECT_EQ(accounts.value(row, 0).toString().valueOr(QString()), domain);
        listed << accounts.value(row, 1).toString().valueOr(QString());
    }
    // Locked and expired accounts are listed as well; only UserStatus below tells them apart. The
    // order is that of the passwd file.
    EXPECT_EQ(listed, (QStringList{QStringLiteral("ann"), QStringLiteral("ben"), QStringLiteral("cy"),
                                   QStringLiteral("dee")}));
    // Column 3 is the description, the text after the comma in "Ann Lee,Front desk".
    EXPECT_EQ(accounts.value(0, 3).toString().valueOr(QString()), QStringLiteral("Front desk"));

    struct Case {
        const char* login;
        qint32 answer;
        bool disabled;
    };
    for (const Case& c : {Case{"ann", 0, false}, Case{"ben", 0, true}, Case{"cy", 0, true}, Case{"dee", 0, false},
                          Case{"svc", -1, false}, Case{"sys", -1, false}, Case{"nobody", -1, false}}) {
        bool disabled = false;
        EXPECT_EQ(mc.UserStatus(domain, QString::fromLatin1(c.login), disabled), c.answer) << c.login;
        // The flag has a meaning only when the account was found, so it is not compared for the
        // refused ones.
        if (c.answer == 0) {
            EXPECT_EQ(disabled, c.disabled) << c.login;
        }
    }
    EXPECT_EQ(mc.Logout(), 0);
}

// An account file that cannot be read stops the start.
TEST_F(AdminEndToEndTest, ServerRefusesToStartOnAMissingAccountFile)
{
    m_server->close();
    m_server = std::make_unique<datahost::DataHostServer>([observator = m_fixture.makeObservator()] { return observator; });
    datahost::DataHostOptions options;
    options.socketPath = m_fixture.home() + QStringLiteral("/run/datahost.socket");
    // The shadow path keeps its default; the missing passwd file alone has to stop the start.
    options.passwdFile = m_fixture.home() + QStringLiteral("/no-such-passwd");
    const Status started = m_server->start(options, m_fixture.databasePath());
    ASSERT_FALSE(started.ok());
    // The message names the path, so whoever starts the server can see which file was meant.
    EXPECT_TRUE(started.error().description.contains(QStringLiteral("no-such-passwd")));
}

} // namespace


// A user added by an administrator gets a one-time password through the administration interface
// and logs in with it from the network (TLS on 127.0.0.1): the server lets him do nothing but
// change it, and the given password is gone once he has.
TEST(OneTimePassword, GivenByAnAdministratorItOpensOnlyThePasswordChangeOverTls)
{
    const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
    if (openssl.isEmpty())
        GTEST_SKIP() << "the openssl program is not installed, so no test certificate can be made";
    DataHostFixture fixture;
    ASSERT_TRUE(fixture.ok()) << fixture.error().description.toStdString();
    fixture.addCurrentAccount();
    // The word here is 0x41000000, without the 0x2000000 bit that the tests above also give.
    // Adding a user and setting his one-time password work without it.
    ASSERT_TRUE(fixture.connect()
                    ->execute(QStringLiteral("UPDATE TBLUSER SET F_AMODULEAUTH = ?1 WHERE F_UID = ?2"),
                              {Variant::fromLong(0x40000000 | 0x1000000), Variant::fromLong(kRunner)})
                    .ok());
    const QString cert = fixture.serverCertificate();
    // The certificate is made for the address that the remote clients connect to, and it must
    // exist before the server starts to listen for TLS.
    ASSERT_TRUE(fixture.makeServerCertificate(openssl, QStringLiteral("127.0.0.1")));
    auto observator = fixture.makeObservator();
    datahost::DataHostServer server([observator] { return observator; });
    ASSERT_TRUE(fixture.startServer(server, true).ok());

    // The administrator, on this machine.
    auto local = std::make_shared<rpc::RpcClient>();
    ASSERT_TRUE(local->connectLocal(server.socketPath()).ok());
    auto center = proxy::ManagingCenter::create(local);
    ASSERT_TRUE(center.ok());
    ASSERT_EQ(center.value()->Login(), 0) << center.value()->ErrInfo().Description().toStdString();
    auto users = center.value()->Users();
    ASSERT_TRUE(users);
    qint32 uid = 0;
    // FARHOST is not this machine's domain, so dora need not have an account here to be added.
    ASSERT_EQ(users->Add(uid, QStringLiteral("FARHOST"), QStringLiteral("dora")), 0);
    // An empty password is refused with an error number of its own, and the user can still be
    // given a proper one afterwards.
    EXPECT_EQ(users->SetOneTimePassword(uid, QString()), -1);
    EXPECT_EQ(quint32(center.value()->ErrInfo().Number()), 0x800402C1u);
    ASSERT_EQ(users->SetOneTimePassword(uid, QStringLiteral("given 1")), 0)
        << center.value()->ErrInfo().Description().toStdString();
    // Read past the server: the column holds an Argon2id hash and not the password itself.
    EXPECT_TRUE(fixture.scalar(QStringLiteral("SELECT F_ULOGINPSWD FROM TBLUSER WHERE F_ULOGINNAME = 'dora'"))
                    .startsWith(QStringLiteral("$argon2id$")));
    // The mark is the server's: no set list reaches it.
    EXPECT_EQ(users->Update(uid, QStringLiteral("F_PSWDMUSTCHANGE = 0")), -1);

    // Each call opens a new TLS connection with its own session, so a later log-in owes nothing to
    // an earlier one. The checks are EXPECTs because the lambda returns a value.
    const auto remote = [&] {
        auto client = std::make_shared<rpc::RpcClient>();
        const Status connected = client->connectTls(QStringLiteral("127.0.0.1"), server.tlsPort(),
                                                    rpc::TlsClientSettings{cert, true});
        EXPECT_TRUE(connected.ok()) << connected.error().description.toStdString();
        auto made = proxy::DataCenter::create(client);
        EXPECT_TRUE(made.ok());
        return std::move(made).value();
    };
    auto dora = remote();
    ASSERT_EQ(dora->Login(QStringLiteral("dora"), QStringLiteral("given 1")), 0) << dora->ErrInfo().Description().toStdString();
    Recordset rows;
    // Queries, transactions and the user's own record are tried in turn, because each is a
    // separate way past the password change.
    EXPECT_EQ(dora->OpenRecordsetByString(rows, QStringLiteral("SELECT F_UID FROM TBLUSER")), -1);
    EXPECT_EQ(quint32(dora->ErrInfo().Number()), 0x800402CBu);
    EXPECT_EQ(dora->BeginTrans(), -1);
    EXPECT_EQ(dora->MyInfo(), nullptr);
    // Taking the given password again would leave the administrator's choice in use, so it does
    // not count as a change.
    EXPECT_EQ(dora->ChangePassword(QStringLiteral("given 1"), QStringLiteral("given 1")), -1) << "the same password again";
    ASSERT_EQ(dora->ChangePassword(QStringLiteral("given 1"), QStringLiteral("dora's own")), 0)
        << dora->ErrInfo().Description().toStdString();
    // The same session may work at once; no second log-in is needed after the change.
    ASSERT_EQ(dora->OpenRecordsetByString(rows, QStringLiteral("SELECT F_UID FROM TBLUSER")), 0)
        << dora->ErrInfo().Description().toStdString();
    // Adding 0 makes the value a number whatever type it is stored as. A NULL would stay NULL and
    // fail the comparison.
    EXPECT_EQ(fixture.scalar(QStringLiteral("SELECT F_PSWDMUSTCHANGE + 0 FROM TBLUSER WHERE F_ULOGINNAME = 'dora'")),
              QStringLiteral("0"));

    auto again = remote();
    // The refused attempt does not spoil the session: the next Login on the same object succeeds.
    EXPECT_EQ(again->Login(QStringLiteral("dora"), QStringLiteral("given 1")), -1);
    ASSERT_EQ(again->Login(QStringLiteral("dora"), QStringLiteral("dora's own")), 0);
    ASSERT_NE(again->MyInfo(), nullptr);
    EXPECT_EQ(again->MyInfo()->UID().value(), uid);
    server.close();
}

int main(int argc, char** argv)
{
    // The application object must exist before any Qt socket is used and must outlive all tests,
    // so this program has its own main.
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
