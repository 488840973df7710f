// LaunchSetup: reads its command line and the installation settings (storing first-run defaults on
// a new client installation), shows the location window and ends when the window is left. Any
// failure on the way is one critical box titled with the error's source.
#include "formmain.h"
#include "globaldeclare.h"
#include "messageboxport.h"

#include <QApplication>

int main(int argc, char** argv)
{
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
    QObject::connect(&form, &QDialog::finished, &app, &QCoreApplication::quit);
    form.show();
    return app.exec();
}
