// Pictures of the tree control over the fixture nodes (unfocused and focused) and of the transfer
// progress window, for looking at them without a host screen.
// Usage: quorvel-otherpreview <folder> [en|zh]
#include "frmloadsavefile.h"
#include "mdlprocess.h"
#include "otherfixture.h"
#include "othertexts.h"
#include "tree.h"

#include "language.h"
#include "previewstart.h"
#include "propertybag.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTreeWidget>

#include <cstdio>

int main(int argc, char** argv)
{
    const qv::controls::PreviewStart start = qv::controls::startPreview(argc, argv);
    if (start.exitCode != 0)
        return start.exitCode;
    const qv::text::Language lang = start.language;
    QApplication app(argc, argv);
    const auto save = [&start](QWidget& w, const QString& word) {
        return qv::controls::savePreview(w, start, QStringLiteral("other"), word);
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
