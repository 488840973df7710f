// The menu captions are fixed Chinese texts in every language, as the tool has always shown them.
// The list view fills the window and shows nothing: it only gives the window its face.
#include "frmmain.h"

#include "mdlmain.h"

#include "clsimport.h"
#include "messageboxport.h"
#include "twipsscale.h"

#include <QCloseEvent>
#include <QListWidget>
#include <QMenuBar>

namespace qv::importtool {

std::unique_ptr<FrmMain> FrmMain::Open(MdlMain& main)
{
    if (!main.Start())
        return nullptr;
    auto window = std::make_unique<FrmMain>(main);
    window->show();
    return window;
}

FrmMain::FrmMain(MdlMain& main, QWidget* parent) : QMainWindow(parent), m_main(main)
{
    setObjectName(QStringLiteral("FrmMain"));
    setWindowTitle(QStringLiteral("Import"));
    setWindowIcon(QIcon::fromTheme(QStringLiteral("document-import")));
    lv1 = new QListWidget(this);
    lv1->setObjectName(QStringLiteral("lv1"));
    setCentralWidget(lv1);

    MnuFile = menuBar()->addMenu(QStringLiteral("文件 (&F)"));
    MnuFile->setObjectName(QStringLiteral("MnuFile"));
    MnuExit = MnuFile->addAction(QStringLiteral("退出(&X)"));
    MnuExit->setObjectName(QStringLiteral("MnuExit"));
    mnuImport = menuBar()->addMenu(QStringLiteral("导入(&I)"));
    mnuImport->setObjectName(QStringLiteral("mnuImport"));
    MnuImpContact = mnuImport->addAction(QStringLiteral("导入联系人(&C)"));
    MnuImpContact->setObjectName(QStringLiteral("MnuImpContact"));
    MnuImpContact->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    MnuImpAccount = mnuImport->addAction(QStringLiteral("导入客户(&A)"));
    MnuImpAccount->setObjectName(QStringLiteral("MnuImpAccount"));
    MnuImpAccount->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    MnuImpProduct = mnuImport->addAction(QStringLiteral("导入产品(&P)"));
    MnuImpProduct->setObjectName(QStringLiteral("MnuImpProduct"));
    MnuImpProduct->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));

    connect(MnuExit, &QAction::triggered, this, &QWidget::close);
    connect(MnuImpContact, &QAction::triggered, this, &FrmMain::MnuImpContact_Click);
    connect(MnuImpAccount, &QAction::triggered, this, &FrmMain::MnuImpAccount_Click);
    connect(MnuImpProduct, &QAction::triggered, this, &FrmMain::MnuImpProduct_Click);

    // The client area of 7755 by 5190 twips below the menu bar.
    resize(ui::twipsToPixels(7755), ui::twipsToPixels(5190) + menuBar()->sizeHint().height());
    Form_Activate();
}

void FrmMain::Form_Activate()
{
    setWindowTitle(QStringLiteral("QuorvelSales Import Tools"));
    MnuImpContact->setEnabled(m_main.HaveImportRight(QStringLiteral("ImportContact")));
    MnuImpAccount->setEnabled(m_main.HaveImportRight(QStringLiteral("ImportAccount")));
    MnuImpProduct->setEnabled(m_main.HaveImportRight(QStringLiteral("ImportProduct")));
}

void FrmMain::MnuImpContact_Click()
{
    runImport(QStringLiteral("Contact"), QStringLiteral("Import Contact"));
}

void FrmMain::MnuImpAccount_Click()
{
    runImport(QStringLiteral("Account"), QStringLiteral("Import Account"));
}

void FrmMain::MnuImpProduct_Click()
{
    runImport(QStringLiteral("Product"), QStringLiteral("Import product"));
}

void FrmMain::runImport(const QString& type, const QString& failureTitle)
{
    // A shortcut reaches a disabled command's slot only through a direct call; the right is asked again.
    if (!m_main.HaveImportRight(QStringLiteral("Import") + type))
        return;
    hide();
    {
        import::ClsImport import;
        import.setImportFontName(QStringLiteral("宋体"));
        import.setImportFontSize(9);
        import.setImportBackColor(qint32(0x8000000Fu));
        import.setImportType(type);
        import.setConn(m_main.g_BaseConn.get());
        if (import.ImportData(m_main.g_DataCenter.get()) < 0)
            ui::messageBoxPort()->showStyle(import.LastError().description, 0, failureTitle);
    }
    show();
}

void FrmMain::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
}

void FrmMain::closeEvent(QCloseEvent* event)
{
    (void)m_main.ShutDown();
    event->accept();
    emit unloaded();
}

} // namespace qv::importtool
