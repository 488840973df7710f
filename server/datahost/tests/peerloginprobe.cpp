// A client in a process of its own, for tests that need callers of other accounts: connects to the
// data server's socket, logs in as whoever the kernel says it is, prints "UID <n> <login name>" (or
// "FAILED <text>") and keeps the session until its standard input ends.
#include "proxy/datacenter.h"
#include "rpcclient.h"

#include <QCoreApplication>

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::printf("FAILED usage: peerloginprobe SOCKET\n");
        return 2;
    }
    auto client = std::make_shared<qv::rpc::RpcClient>();
    const qv::Status connected = client->connectLocal(QString::fromLocal8Bit(argv[1]), 5000);
    if (!connected.ok()) {
        std::printf("FAILED %s\n", qPrintable(connected.error().description));
        return 1;
    }
    auto made = qv::proxy::DataCenter::create(client);
    if (!made.ok()) {
        std::printf("FAILED %s\n", qPrintable(made.error().description));
        return 1;
    }
    auto& dc = *made.value();
    if (dc.Login() != 0) {
        std::printf("FAILED %s\n", qPrintable(dc.ErrInfo().Description()));
        return 1;
    }
    auto me = dc.MyInfo();
    std::printf("UID %d %s\n", me ? me->UID().valueOr(-1) : -1, me ? qPrintable(me->LoginName().valueOr(QString())) : "?");
    std::fflush(stdout);
    std::string line;
    while (std::getline(std::cin, line)) {
    }
    (void)dc.Logout();
    return 0;
}
