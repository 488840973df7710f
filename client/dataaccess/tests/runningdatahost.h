// A data server running in the test's process on a fixture database, with the account that runs
// the tests listed as user 5, for client code that talks to it through its socket like the program.
#pragma once

#include "datahostfixture.h"

#include "proxy/datacenter.h"

#include <QString>

#include <memory>

namespace qv::datahost {
class DataHostServer;
}

namespace qv::client::test {

inline constexpr qint32 kRunner = 5;

class RunningDataHost {
public:
    // With overTls the server also listens on 127.0.0.1 with a self-signed certificate made by the
    // openssl program (a problem when it is not installed).
    explicit RunningDataHost(bool overTls = false);
    ~RunningDataHost();

    // Empty when the server runs; else what went wrong.
    [[nodiscard]] QString problem() const { return m_problem; }
    [[nodiscard]] datahost::test::DataHostFixture& fixture() { return m_fixture; }
    [[nodiscard]] QString socketPath() const;
    // What the server says it serves (its log names it).
    [[nodiscard]] QString servedDatabase() const;
    // A new session (not logged in), or null after a test failure.
    [[nodiscard]] std::unique_ptr<proxy::DataCenter> session();
    // A new session from "another machine": TLS to 127.0.0.1, trusting the server's certificate.
    [[nodiscard]] std::unique_ptr<proxy::DataCenter> remoteSession();
    [[nodiscard]] quint16 tlsPort() const;
    [[nodiscard]] QString certificatePath() const { return m_fixture.serverCertificate(); }
    // Runs a statement with the test's own connection; false on failure.
    bool execute(const QString& sql);
    // Gives the user every right of the account and contact record types; rights are read at the
    // user's first log-in, so this comes before it.
    bool grantAccountsAndContacts(qint32 uid);

private:
    datahost::test::DataHostFixture m_fixture;
    std::unique_ptr<datahost::DataHostServer> m_server;
    QString m_problem;
};

} // namespace qv::client::test
