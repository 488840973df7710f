// SlimOptnPreview: opens the column-set dialog for a named user against the data server, as the
// column-set test program will. Usage: SlimOptnPreview USERID (0: the signed-in user). Naming
// another user takes an administrator's account; the server refuses everyone else's save, and
// the dialog shows the refusal. The outcome is printed: success, fail or cancel.
#include "clsslimoption.h"
#include "optiondatacenter.h"

#include "activationsettings.h"
#include "db/connection.h"
#include "objectactivator.h"
#include "proxy/datacenter.h"
#include "localsocketpath.h"
#include "tglobalsettings.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTextStream>

namespace {

// The database beside the program wins, and the build's file serves only when none is there.
// Without the macro the path beside the program is returned even if no file exists, and the open
// in main then decides.
QString baseDatabasePath()
{
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Base.idb"));
#ifdef QUORVEL_LOCALDB_FILE
    if (!QFileInfo::exists(beside))
        return QStringLiteral(QUORVEL_LOCALDB_FILE);
#endif
    return beside;
}

qv::rpc::ActivationSettings activation()
{
    qv::rpc::ActivationSettings settings;
    settings.tcpPort = qv::rpc::kDefaultTlsPort;
    qv::config::TGlobalSettings installation;
    // An installation that cannot be read counts as no server, since InstType is asked only after
    // Initialize succeeded. On a server the system socket is set and no launcher is looked for.
    if (installation.Initialize().ok() && installation.InstType() == qv::config::itServer) {
        settings.socketPath = qv::rpc::systemSocketPath();
        return settings;
    }
    settings.launcherProgram = QStandardPaths::findExecutable(QStringLiteral("DataHost"), {QCoreApplication::applicationDirPath()});
    // The PATH is searched only when DataHost does not stand beside the program. Found in neither
    // place, launcherProgram stays empty.
    if (settings.launcherProgram.isEmpty())
        settings.launcherProgram = QStandardPaths::findExecutable(QStringLiteral("DataHost"));
    settings.launcherArguments = {QStringLiteral("--exit-when-idle")};
    return settings;
}

// Keeps the last outcome reported. The text stays "none" when nothing is reported, as when
// setUserID refuses the id and no dialog opens.
struct Outcome : qv::options::ClsOptionListener {
    QString text = QStringLiteral("none");
    void OptionSuccess(qv::options::Enum_OpitonSuccess result) override
    {
        using E = qv::options::Enum_OpitonSuccess;
        text = result == E::E_OptionSuccess ? QStringLiteral("success") : result == E::E_OptionFail ? QStringLiteral("fail")
                                                                                                 : QStringLiteral("cancel");
    }
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTextStream err(stderr);
    bool number = false;
    // With a wrong number of arguments toInt does not run and number stays false. So a missing
    // argument and "abc" both get the usage line, while "0" passes: the flag, not the value, tells
    // a real 0 from bad text.
    const qint32 user = argc == 2 ? QString::fromLocal8Bit(argv[1]).toInt(&number) : 0;
    if (!number) {
        err << "usage: SlimOptnPreview USERID\n";
        return 2;
    }
    qv::db::Connection::Options local;
    local.path = baseDatabasePath();
    auto base = qv::db::Connection::open(local);
    if (!base.ok()) {
        err << base.error().description << '\n';
        return 1;
    }
    const qv::rpc::ObjectActivator activator(activation());
    auto made = qv::proxy::DataCenter::create(activator, QString());
    if (!made.ok()) {
        err << made.error().description << '\n';
        return 1;
    }
    qv::proxy::DataCenter& dc = *made.value();
    if (dc.Login() != 0) {
        err << dc.ErrInfo().Description() << '\n';
        return 1;
    }
    qv::options::ProxyOptionDataCenter session(dc);
    Outcome outcome;
    int code = 0;
    {
        // The block ends option's life before the log-out, and before the session, listener and
        // local database it was given.
        qv::options::ClsSlimOption option;
        option.setBaseConn(base.value().get());
        option.setDataCenter(&session);
        option.addListener(&outcome);
        if (const qv::Status named = option.setUserID(user); !named.ok()) {
            err << named.error().description << '\n';
            code = 1;
        } else {
            QString name;
            QString caption;
            if (!option.GetDefaultColumn(*base.value(), session, name, caption))
                option.setDefaultTitle(caption);
            // The exit code follows ShowOption's answer alone; how the dialog ended is told by the
            // printed text.
            code = option.ShowOption() ? 1 : 0;
        }
        option.removeListener(&outcome);
        option.setDataCenter(nullptr);
    }
    (void)dc.Logout();
    QTextStream(stdout) << outcome.text << '\n';
    return code;
}
