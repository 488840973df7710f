// Pictures of the tree control over the fixture nodes (unfocused and focused) and of the transfer
// progress window, for looking at them without a host screen.
// Usage: quorvel-otherpreview <folder> [en|zh]
#include "frmloadsavefile.h"
#include "mdlprocess.h"
#include "otherfixture.h"
#include "othertexts.h"
#include "tree.h"

#include "language.h"
#include "propertybag.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTreeWidget>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <folder> [en|zh]\n", argv[0]);
        return 2;
    }
    const auto language = argc > 2 ? qv::text::languageFromCode(QString::fromLocal8Bit(argv[2])) : std::nullopt;
    if (argc > 2 && !language) {
        std::fprintf(stderr, "unknown language '%s' (en or zh)\n", argv[2]);
        return 2;
    }
    const qv::text::Language lang = language.value_or(qv::text::Language::English);
    qv::text::setLanguageOverride(lang);
    QApplication app(argc, argv);

    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.exists() && !QDir().mkpath(folder.path())) {
        std::fprintf(stderr, "cannot make %s\n", argv[1]);
        return 1;
    }
    const QString code = qv::text::languageCode(lang);
    const auto save = [&](QWidget& w, const QString& word) {
        QApplication::processEvents();
        const QString file = folder.filePath(QStringLiteral("other-%1-%2.png").arg(word, code));
        if (!w.grab().save(file)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return false;
        }
        std::printf("%s\n", qPrintable(file));
        return true;
    };

    QWidget host;
    host.resize(320, 460);
    qv::other::Tree tree(&host);
    tree.ReadProperties(qv::controls::PropertyBag());
    tree.setCaption(lang == qv::text::Language::Chinese ? QStringLiteral("销售方法") : QStringLiteral("Sales methods"));
    tree.setGeometry(10, 10, 260, 400);
    qv::other::fixture::fillTree(tree, lang);
    // Something else on the host holds the focus first, so the tree shows its unfocused look.
    QLineEdit elsewhere(&host);
    elsewhere.setGeometry(10, 420, 260, 24);
    host.show();
    elsewhere.setFocus();
    if (!save(tree, QStringLiteral("tree")))
        return 1;
    tree.TreeView()->setFocus();
    if (auto node = tree.TreeNodes().Item(QStringLiteral("M1S3")); node.ok())
        tree.TreeView()->setCurrentItem(node.value().item());
    if (!save(tree, QStringLiteral("tree-focused")))
        return 1;

    qv::other::MdlProcess::setG_ParentForm(&host);
    const auto window = qv::other::FrmLoadSaveFile::load(&host);
    if (!window.ok()) {
        std::fprintf(stderr, "%s\n", qPrintable(window.error().description));
        return 1;
    }
    window.value()->setOperation(qv::other::otherText(503), QDir::homePath() + QStringLiteral("/Documents/qvrPic.jpg"));
    window.value()->showPercent(33);
    window.value()->showOverOwner();
    const bool ok = save(*window.value(), QStringLiteral("progress"));
    qv::other::FrmLoadSaveFile::unload();
    return ok ? 0 : 1;
}
