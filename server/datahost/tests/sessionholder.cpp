// Holds signed-in sessions on a data server's local socket for the package test, which drives it
// line by line: it signs in the sessions given as the account that runs it, says so, and then
// answers each "call" line with one read on every session (a session whose connection was lost
// is taken up again with its ticket, without a sign-in) and ends at "quit" or at the end of input.
// Only with "keep" are lost connections taken up; without, a session whose server went is lost.
//
//   quorvel_session_holder SOCKET SESSIONS [keep]
//
// Prints "signed in N" once, then per call "calls N of M, restores R, sign-ins S".
#include "objectactivator.h"
#include "rpcclient.h"

#include "proxy/datacenter.h"
#include "proxy/sessionlink.h"

#include <QCoreApplication>

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: %s socket sessions [keep]\n", argv[0]);
        return 2;
    }
    using namespace qv;
    rpc::ActivationSettings settings;
    settings.socketPath = QString::fromLocal8Bit(argv[1]);
    const rpc::ObjectActivator activator(settings);
    const int wanted = QString::fromLocal8Bit(argv[2]).toInt();
    const bool keep = argc == 4 && QByteArray(argv[3]) == "keep";
    int signIns = 0;
    std::vector<std::unique_ptr<proxy::DataCenter>> sessions;
    for (int i = 0; i < wanted; ++i) {
        auto made = proxy::DataCenter::create(activator);
        if (!made.ok()) {
            std::fprintf(stderr, "session %d: %s\n", i, qPrintable(made.error().description));
            return 1;
        }
        auto session = std::move(made).value();
        if (keep)
            session->keepAcrossLoss(activator);
        proxy::LinkEvents events;
        // With keep, a restarting server is waited for a while; without, a lost server is given up at
        // once. A sign-in asked for is counted and declined.
        events.keepTrying = [keep](qint64 elapsedMs, const ErrorInfo&) { return keep && elapsedMs < 60000; };
        events.signIn = [&signIns](const ErrorInfo&) {
            ++signIns;
            return false;
        };
        session->link()->setEvents(std::move(events));
        if (session->Login() != 0) {
            std::fprintf(stderr, "session %d: %s\n", i, qPrintable(session->ErrInfo().Description()));
            return 1;
        }
        sessions.push_back(std::move(session));
    }
    std::cout << "signed in " << sessions.size() << std::endl;
    for (std::string line; std::getline(std::cin, line);) {
        if (line == "quit")
            break;
        if (line != "call")
            continue;
        int answered = 0;
        int restores = 0;
        for (const auto& session : sessions) {
            Recordset rows;
            if (session->OpenRecordsetByString(rows, QStringLiteral("SELECT F_UID FROM TBLUSER")) == 0)
                ++answered;
            restores += session->link()->restores();
        }
        std::cout << "calls " << answered << " of " << sessions.size() << ", restores " << restores << ", sign-ins "
                  << signIns << std::endl;
    }
    for (const auto& session : sessions)
        (void)session->Logout();
    return 0;
}
