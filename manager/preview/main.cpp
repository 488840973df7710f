// PopupPreview: AdminDesk's start-up, then the preview window over one user's row (the first user,
// or the one given as --uid N). The program ends when the preview or the main window closes.
#include "popuppreview.h"

#include "frmglobalmain.h"
#include "mdlmain.h"

#include <QApplication>
#include <QCommandLineParser>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    QCommandLineParser options;
    const QCommandLineOption uidOption(QStringLiteral("uid"), QStringLiteral("The user whose row is shown."),
                                       QStringLiteral("N"));
    options.addOption(uidOption);
    options.addHelpOption();
    options.process(app);

    qv::manager::MdlMain start(qv::manager::programPorts());
    auto window = start.Main();
    if (!window)
        return 0;
    qv::manager::PopupPreview preview(*window, options.value(uidOption).toInt());
    QObject::connect(window.get(), &qv::manager::frmGlobalMain::unloaded, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    QObject::connect(&preview, &qv::manager::PopupPreview::closed, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    preview.show();
    return app.exec();
}
