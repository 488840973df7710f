// See signincheck.h.
#include "signincheck.h"

#include "clientprogram.h"
#include "localsysinfo.h"
#include "objectactivator.h"
#include "proxy/datacenter.h"

#include <QFile>
#include <QTextStream>

#include <iostream>
#include <string>

namespace qv::client {

namespace {

// The first line of a file or of standard input, without its line end.
QString firstLine(const QString& file)
{
    // An empty name means that no --password-file was given. The password is then one line of
    // standard input, so it can be piped in; at the end of input the line stays empty.
    if (file.isEmpty()) {
        std::string line;
        std::getline(std::cin, line);
        return QString::fromStdString(line);
    }
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // readLine keeps the line end, so "secret\r\n" and "secret\n" both give "secret". Blanks are
    // not trimmed, because they may belong to the password.
    return QString::fromUtf8(f.readLine()).remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
}

} // namespace

int runSignInCheck(const QStringList& arguments, std::FILE* out, std::FILE* err)
{
    QString server;
    QString caFile;
    QString passwordFile;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments.at(i);
        // The option picks the string its value goes into. With "--server db1", i is 0, into
        // points at server, the ++i below takes "db1" and the loop goes on at 2. An unknown option
        // and a last option without a value both end here with status 2; an option given twice
        // keeps its later value.
        QString* into = a == u"--server" ? &server : a == u"--ca-file" ? &caFile : a == u"--password-file" ? &passwordFile : nullptr;
        if (!into || i + 1 >= arguments.size()) {
            std::fprintf(err, "QuorvelSales: --check takes --server HOST[:PORT], --ca-file FILE and --password-file FILE, not \"%s\"\n",
                         qPrintable(a));
            return 2;
        }
        *into = arguments.at(++i);
    }
    rpc::ActivationSettings activation = defaultActivation();
    if (!caFile.isEmpty())
        activation.tls.caFile = caFile;
    const bool local = rpc::ObjectActivator::isLocalHost(server);
    const QString where = local ? (activation.socketPath.isEmpty() ? QStringLiteral("this machine") : activation.socketPath)
                                : server + QStringLiteral(" over TLS");
    auto session = proxy::DataCenter::create(rpc::ObjectActivator(activation), server);
    if (!session.ok()) {
        std::fprintf(err, "QuorvelSales: cannot reach the data server on %s: %s\n", qPrintable(where),
                     qPrintable(session.error().description));
        return 1;
    }
    // On this machine the socket names the caller; elsewhere the account's name and a password.
    const QString login = local ? QString() : location::LocalSysInfo::GetLocalUserName();
    // Read only for a server elsewhere and only once the session exists, so a check of this
    // machine never waits for standard input.
    const QString password = local ? QString() : firstLine(passwordFile);
    proxy::DataCenter& dc = *session.value();
    if (dc.Login(login, password) != 0 || !dc.Logined()) {
        std::fprintf(err, "QuorvelSales: the data server on %s did not sign in %s: %s\n", qPrintable(where),
                     qPrintable(location::LocalSysInfo::GetLocalUserName()), qPrintable(dc.ErrInfo().error().description));
        return 1;
    }
    std::fprintf(out, "QuorvelSales: %s is signed in to the data server on %s\n",
                 qPrintable(location::LocalSysInfo::GetLocalUserName()), qPrintable(where));
    (void)dc.Logout();
    return 0;
}

} // namespace qv::client
