// Creates a data server object by class id on a host, the way component activation did: an empty
// host or this machine's name means the local server over its Unix-domain socket (started with the
// configured launcher when nothing answers, then waited for); any other host means TCP with TLS,
// on the port the host names ("server:7411", "[::1]:7411") or else the configured one.
// The answer is a connection of its own holding the new root object.
#pragma once

#include "activationsettings.h"
#include "objectid.h"
#include "result.h"
#include "rpcclient.h"

#include <QString>

#include <memory>

namespace qv::rpc {

struct RemoteRoot {
    std::shared_ptr<RpcClient> client;
    ObjectId object = kNoObject;
};

class ObjectActivator {
public:
    explicit ObjectActivator(ActivationSettings settings);

    [[nodiscard]] const ActivationSettings& settings() const { return m_settings; }

    // Connects (starting the local server if needed) and creates the object. Errors:
    // ServerUnavailable (nothing answers and no launcher, or an unreachable host, or no TCP port
    // configured), ServerExecFailure (the launcher could not run or the server did not come up in
    // time), UntrustedServer (a server certificate that fails verification, or a local server that
    // runs as another user), and whatever createObject answers.
    [[nodiscard]] Result<RemoteRoot> createObject(const QString& classId, const QString& host = {}) const;

    // Connects the given client again (in place, so everything that holds it goes on with it; a
    // local server is started as above) and creates the object on the new connection.
    [[nodiscard]] Result<ObjectId> reattach(RpcClient& client, const QString& classId, const QString& host = {}) const;

    // True for an empty host and for this machine's name (case not counted, with or without its
    // domain part).
    [[nodiscard]] static bool isLocalHost(const QString& host);

    struct Endpoint {
        QString host;
        quint16 port = 0;
    };
    // Splits "name", "name:port", "[v6 address]:port" or a bare v6 address; without a port the
    // answer carries defaultPort. A port that is not a number from 1 to 65535 is refused.
    [[nodiscard]] static Result<Endpoint> remoteEndpoint(const QString& host, quint16 defaultPort);

private:
    [[nodiscard]] Result<std::shared_ptr<RpcClient>> connectLocal() const;
    [[nodiscard]] Result<std::shared_ptr<RpcClient>> connectRemote(const QString& host) const;
    [[nodiscard]] Status connectLocalInto(RpcClient& client) const;
    [[nodiscard]] Status connectRemoteInto(RpcClient& client, const QString& host) const;
    [[nodiscard]] Status checkLocalServer(const RpcClient& client, const QString& socketPath) const;

    ActivationSettings m_settings;
};

} // namespace qv::rpc
