// QuorvelSales, the client program.
#include "clientprogram.h"
#include "largeblocks.h"
#include "programinfo.h"
#include "registerreportwindows.h"
#include "signincheck.h"

#include <QApplication>

#include <cstring>

// Runs the program in one of three ways, tried in order: an answer built from the usage text, the
// windowless sign-in check, or the desktop client. Each way hands its own exit code back from
// main, and main creates a Qt application object only for the last two.
int main(int argc, char** argv)
{
    // Answered before anything needs a display.
    static const qv::programinfo::Usage usage{
        "QuorvelSales", "desktop client of the QUORVEL sales system",
        "\n--check [--server HOST[:PORT]] [--ca-file FILE] [--password-file FILE]",
        "  --check     sign in to the data server as the client does, say how it went and end (no window;\n"
        "              over TLS the password is the first line of --password-file or of standard input)\n"
        "  --server    the data server of another machine for --check (default: this machine's)\n"
        "  --ca-file   the certificate authorities --check trusts instead of the system's\n"
        "  --password-file  the file whose first line is the password of a --check over TLS\n"};
    if (const auto answered = qv::programinfo::answer(argc, argv, usage))
        return *answered;
    qv::rpc::keepLargeBlocksOnHeap();
    // Only the first argument is compared, so --check behind another option does not start the
    // check.
    if (argc > 1 && std::strcmp(argv[1], "--check") == 0) {
        QCoreApplication core(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("QuorvelSales"));
        // The program name and --check are dropped: "QuorvelSales --check --server HOST" passes on
        // --server and HOST.
        return qv::client::runSignInCheck(core.arguments().mid(2));
    }
    // Tested before QApplication is constructed, because its constructor can end the process when
    // no display is reachable.
    if (!qv::programinfo::displayNamed(usage.program))
        return 1;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QuorvelSales"));
    // The report windows the report viewer opens by name.
    qv::reports::registerReportWindows();
    return qv::client::runClientProgram();
}
