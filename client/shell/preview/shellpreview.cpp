// A picture of the main window after login, for checking its look without the whole client: the
// window is made over a local database file and saved as a PNG in the language asked for.
// Usage: quorvel-shellpreview <Base.idb> <out.png> [en|zh]
#include "frmmain.h"

#include "connection.h"
#include "language.h"

#include <QApplication>
#include <QPixmap>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <Base.idb> <out.png> [en|zh]\n", argv[0]);
        return 2;
    }
    const auto language = argc > 3 ? qv::text::languageFromCode(QString::fromLocal8Bit(argv[3])) : std::nullopt;
    qv::text::setLanguageOverride(language.value_or(qv::text::Language::English));
    QApplication app(argc, argv);

    qv::db::Connection::Options options;
    options.path = QString::fromLocal8Bit(argv[1]);
    options.systemViews = false;
    auto opened = qv::db::Connection::open(options);
    if (!opened.ok()) {
        std::fprintf(stderr, "cannot open %s\n", argv[1]);
        return 1;
    }
    qv::shell::FrmMainContext context;
    context.baseConn = opened.value().get();
    context.mainTitle = QStringLiteral("QUORVEL Sales System");
    context.serverHost = QStringLiteral("localhost");
    context.startupGroup = QStringLiteral("Accounts");
    qv::shell::FrmMain window(context);
    if (window.Load() != 0)
        return 1;
    window.show();
    window.Activate();
    QApplication::processEvents();
    return window.grab().save(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
}
