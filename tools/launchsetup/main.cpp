// LaunchSetup: reads its command line and the installation settings (storing first-run defaults on
// a new client installation), shows the location window and ends when the window is left. Any
// failure on the way is one critical box titled with the error's source.
//
// "--prepare-client" is the installation step of a machine whose users work on a team's data
// server: it makes a client installation where there is none yet, shows nothing and ends.
#include "dataserverreach.h"
#include "dialoguploadingindicator.h"
#include "formmain.h"
#include "globaldeclare.h"
#include "installationsetup.h"
#include "localsysinfo.h"
#include "messageboxport.h"
#include "objectactivator.h"
#include "programinfo.h"
#include "proxy/datacenter.h"
#include "tglobalsettings.h"

#include <QApplication>

#include <cstdio>
#include <cstring>

namespace {

int prepareClientInstallation()
{
    using namespace qv;
    const auto store = registry::RegistryStore::standard();
    config::TGlobalSettings probe(QStringLiteral("LaunchSetup"), store);
    if (probe.Initialize().ok()) {
        // An existing installation keeps its type; its location is changed in the window.
        std::printf("This computer already has an installation of type %d.\n", int(probe.InstType()));
        return 0;
    }
    if (const Status s = config::InstallationSetup::prepare(store, config::itClient); !s.ok()) {
        std::fprintf(stderr, "%s\n", qPrintable(s.error().description));
        return 1;
    }
    std::printf("A client installation is ready: the programs ask for the data server at start-up.\n");
    return 0;
}

// The upload reaches the data server on the remote computer over TLS, trusting the system's CA
// store as the client does, and logs in with the name of the account that runs the program.
void uploadLog(QWidget* owner, qv::config::TGlobalSettings& settings)
{
    using qv::launchsetup::DialogUploadingIndicator;
    qv::rpc::ActivationSettings activation;
    activation.tcpPort = qv::rpc::kDefaultTlsPort;
    // On this computer the server of the installation's own database, never another one's.
    activation.socketPath = qv::location::localSocketPath();
    DialogUploadingIndicator::Ports ports;
    ports.createDataCenter = [activation](const QString& host) {
        return qv::proxy::DataCenter::create(qv::rpc::ObjectActivator(activation), host);
    };
    ports.loginName = qv::location::LocalSysInfo::GetLocalUserName();
    DialogUploadingIndicator::uploadLog(owner, settings, std::move(ports));
}

} // namespace

int main(int argc, char** argv)
{
    static const qv::programinfo::Usage usage{
        "LaunchSetup", "start-up configurator of the QUORVEL sales system (where the data server runs)",
        "[Embedded]\n--prepare-client",
        "  Embedded          ask for the data server's location as the client's start-up does\n"
        "  --prepare-client  make a client installation (no database of its own) where there is none, and end\n"};
    if (const auto answered = qv::programinfo::answer(argc, argv, usage))
        return *answered;
    // The installation step runs without a display.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--prepare-client") == 0) {
            QCoreApplication core(argc, argv);
            return prepareClientInstallation();
        }
    }
    if (!qv::programinfo::displayNamed(usage.program))
        return 1;
    QApplication app(argc, argv);
    using qv::launchsetup::GlobalDeclare;
    const bool embedded = GlobalDeclare::isEmbedded(app.arguments().mid(1));
    GlobalDeclare::installTextSource();
    const QString title = GlobalDeclare::AppTitle();
    app.setApplicationDisplayName(title);
    qv::ui::messageBoxPort()->setDefaultTitle(title);

    auto settings = GlobalDeclare::LoadGlobalSettings();
    if (!settings.ok()) {
        qv::ui::messageBoxPort()->critical(settings.error().source, settings.error().description);
        return 1;
    }
    qv::launchsetup::FormMain form(settings.value(), embedded);
    form.setLogUploader(uploadLog);
    QObject::connect(&form, &QDialog::finished, &app, &QCoreApplication::quit);
    form.show();
    return app.exec();
}
