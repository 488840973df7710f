// Starts the server the way the end-to-end tests of the data server do.
#include "runningdatahost.h"

#include "datahostserver.h"
#include "rpcclient.h"
#include "tobservator.h"

#include "db/connection.h"

#include <QStandardPaths>

namespace qv::client::test {

// Brings up a data server on a fixture database inside the test's process and opens client
// sessions to it over the local socket or TLS. The constructor works in a fixed order (fixture,
// account, rights, observator, options, start) and stops at a failed check with the reason in
// m_problem, so a caller looks at problem() before anything else. An early stop leaves m_server
// null, which the getters and the destructor allow for.
RunningDataHost::RunningDataHost(bool overTls)
{
    if (!m_fixture.ok()) {
        m_problem = m_fixture.error().description;
        return;
    }
    // Comes before the rights statements because the UPDATEs below change rows of F_UID 5; with no
    // such rows they would match nothing.
    m_fixture.addCurrentAccount();
    // The client's user browses every range of every record type (and changes his own), so that the
    // screens list every record they are given; a test that narrows the rights sets them itself.
    if (m_fixture.ok() && m_fixture.execute(datahost::test::DataHostFixture::browseEveryRange(QStringLiteral("5")))
        && m_fixture.execute(QStringLiteral("UPDATE TBLRECAUTH_U SET F_ARECAUTH = F_ARECAUTH | 4352 "
                                            "WHERE F_UID = 5 AND F_RECTYPEIDX IN (4, 6)")))
        (void)m_fixture.execute(QStringLiteral("UPDATE TBLRECAUTH_U SET F_ARECAUTH = F_ARECAUTH | 256 "
                                               "WHERE F_UID = 5 AND F_RECTYPEIDX IN (8, 21)"));
    if (!m_fixture.ok()) {
        m_problem = m_fixture.error().description;
        return;
    }
    // The lambda keeps its own copy of observator and returns it at each call, so the server can
    // still ask for it after this constructor has ended.
    auto observator = m_fixture.makeObservator();
    m_server = std::make_unique<datahost::DataHostServer>([observator] { return observator; });
    datahost::DataHostOptions options;
    options.socketPath = m_fixture.home() + QStringLiteral("/run/datahost.socket");
    if (overTls) {
        const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
        if (openssl.isEmpty() || !m_fixture.makeServerCertificate(openssl, QStringLiteral("127.0.0.1"))) {
            m_problem = QStringLiteral("openssl could not make a test certificate");
            return;
        }
        options.listenAddress = QHostAddress::LocalHost;
        options.tlsCertificate = m_fixture.serverCertificate();
        options.tlsKey = m_fixture.serverKey();
    }
    // A failed start leaves m_server set, so problem() and not the pointer tells whether the
    // server runs.
    const Status started = m_server->start(options, m_fixture.databasePath());
    if (!started.ok())
        m_problem = started.error().description;
}

RunningDataHost::~RunningDataHost()
{
    if (m_server)
        m_server->close();
}

QString RunningDataHost::socketPath() const
{
    return m_server ? m_server->socketPath() : QString();
}

QString RunningDataHost::servedDatabase() const
{
    return m_server ? m_server->servedDatabase() : QString();
}

std::unique_ptr<proxy::DataCenter> RunningDataHost::session()
{
    // Each call makes its own client, so two sessions of one test do not share a connection.
    auto client = std::make_shared<rpc::RpcClient>();
    if (!client->connectLocal(socketPath()).ok())
        return nullptr;
    auto made = proxy::DataCenter::create(client);
    return made.ok() ? std::move(made).value() : nullptr;
}

std::unique_ptr<proxy::DataCenter> RunningDataHost::remoteSession()
{
    auto client = std::make_shared<rpc::RpcClient>();
    if (!client->connectTls(QStringLiteral("127.0.0.1"), tlsPort(), rpc::TlsClientSettings{certificatePath(), true}).ok())
        return nullptr;
    auto made = proxy::DataCenter::create(client);
    return made.ok() ? std::move(made).value() : nullptr;
}

quint16 RunningDataHost::tlsPort() const
{
    return m_server ? m_server->tlsPort() : 0;
}

bool RunningDataHost::execute(const QString& sql)
{
    db::Database* c = m_fixture.connection();
    return c && c->execute(sql).ok();
}

bool RunningDataHost::grantAccountsAndContacts(qint32 uid)
{
    // Each row takes the mask of its own record type, cut to the low 24 bits: 16777219 & 16777215
    // gives 3. The result replaces the old rights instead of being added to them.
    return execute(QStringLiteral("UPDATE TBLRECAUTH_U SET F_ARECAUTH = (SELECT R.F_RECBITSMASK & 16777215 FROM "
                                  "SYSTBLRECTYPE AS R WHERE R.F_RECTYPEIDX = TBLRECAUTH_U.F_RECTYPEIDX) "
                                  "WHERE F_UID = %1 AND F_RECTYPEIDX IN (1, 2)")
                       .arg(uid));
}

} // namespace qv::client::test
