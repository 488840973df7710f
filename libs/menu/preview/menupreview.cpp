// quorvel-menupreview: draws one of the client's menus, built from a local database file, into a PNG
// image, so that the look of the menus can be checked without starting the client (it runs on the
// offscreen platform as well). Usage:
//     quorvel-menupreview <Base.idb> <out.png> [en|zh] [MenuName] [ActiveItemName]
// The image shows the pop-up of MenuName (default Mnu_EditMenu) with ActiveItemName highlighted; as in
// a running client without an open screen, the record commands are grayed and the status bar item is
// checked; the correspondence actions and the opportunity reports are shown.
#include "clsmenu.h"
#include "menuimagelist.h"

#include "connection.h"
#include "language.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream err(stderr);
    if (args.size() < 3) {
        err << "usage: quorvel-menupreview <Base.idb> <out.png> [en|zh] [MenuName] [ActiveItemName]\n";
        return 2;
    }
    if (args.size() > 3) {
        const auto language = qv::text::languageFromCode(args.at(3));
        if (!language) {
            err << "unknown language " << args.at(3) << "\n";
            return 2;
        }
        qv::text::setLanguageOverride(*language);
    }
    const QString menuName = args.size() > 4 ? args.at(4) : QStringLiteral("Mnu_EditMenu");
    const QString activeName = args.size() > 5 ? args.at(5) : QString();

    qv::db::Connection::Options options;
    options.path = args.at(1);
    options.systemViews = false;
    auto connection = qv::db::Connection::open(options);
    if (!connection.ok()) {
        err << connection.error().description << "\n";
        return 1;
    }
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("&File"));
    qv::menu::ClsMenu menu;
    const qv::menu::MenuImageList images = qv::menu::defaultMenuImages();
    if (menu.Install(connection.value().get(), &window, &images)) {
        err << "the menus could not be built\n";
        return 1;
    }
    for (const char* name : {"Mnu_Undo", "Mnu_Redo", "Mnu_Cut", "Mnu_AddNewRecord", "Mnu_DeleteRecord",
                             "Mnu_FirstRecord", "Mnu_PreviousRecord"})
        menu.MenuEnable(QString::fromLatin1(name), false);
    menu.MenuCheck(QStringLiteral("Mnu_StatusBar"), true);
    for (const char* name : {"Mnu_QuoteActions", "Mnu_CorrespondenceActions", "Mnu_ProposalActions", "Mnu_ContractActions"})
        menu.ActionMenuVisible(QString::fromLatin1(name), false);
    menu.ActionMenuVisible(QStringLiteral("Mnu_CorrespondenceActions"), true);
    if (menu.DisplayReports(QStringLiteral("Opportunities"), QStringLiteral("MyOpportunities")))
        err << "the report items could not be shown\n";
    menu.MenuCheck(QStringLiteral("Mnu_MainToolBar"), true);
    window.resize(760, 420);
    window.show();

    QAction* item = menu.actionOf(menuName);
    QMenu* popup = item ? item->menu() : nullptr;
    if (!popup) {
        err << menuName << " has no pop-up\n";
        return 1;
    }
    popup->popup(window.mapToGlobal(QPoint(0, 0)));
    if (QAction* active = menu.actionOf(activeName))
        popup->setActiveAction(active);
    app.processEvents();

    const QPixmap bar = window.menuBar()->grab();
    const QPixmap items = popup->grab();
    QPixmap sheet(qMax(bar.width(), items.width() + 20), bar.height() + items.height() + 10);
    sheet.fill(window.palette().color(QPalette::Window));
    QPainter painter(&sheet);
    painter.drawPixmap(0, 0, bar);
    painter.drawPixmap(10, bar.height() + 5, items);
    painter.end();
    if (!sheet.save(args.at(2))) {
        err << "cannot write " << args.at(2) << "\n";
        return 1;
    }
    return 0;
}
