// The menu captions are in the session's language (the tool's string table).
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

// Nothing is built when Start fails, so the constructor can rely on what the start-up loaded: it
// asks for the user's rights before it returns. The window keeps only a reference to main, so main
// must outlive it.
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

    // The captions are read once, here. A later change of language leaves an open window as it is;
    // only a newly built one shows the new texts.
    MnuFile = menuBar()->addMenu(m_main.text(200));
    MnuFile->setObjectName(QStringLiteral("MnuFile"));
    MnuExit = MnuFile->addAction(m_main.text(201));
    MnuExit->setObjectName(QStringLiteral("MnuExit"));
    mnuImport = menuBar()->addMenu(m_main.text(202));
    mnuImport->setObjectName(QStringLiteral("mnuImport"));
    MnuImpContact = mnuImport->addAction(m_main.text(203));
    MnuImpContact->setObjectName(QStringLiteral("MnuImpContact"));
    MnuImpContact->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    MnuImpAccount = mnuImport->addAction(m_main.text(204));
    MnuImpAccount->setObjectName(QStringLiteral("MnuImpAccount"));
    MnuImpAccount->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    MnuImpProduct = mnuImport->addAction(m_main.text(205));
    MnuImpProduct->setObjectName(QStringLiteral("MnuImpProduct"));
    MnuImpProduct->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    MnuImpPrice = mnuImport->addAction(m_main.text(206));
    MnuImpPrice->setObjectName(QStringLiteral("MnuImpPrice"));
    MnuImpPrice->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));

    connect(MnuExit, &QAction::triggered, this, &QWidget::close);
    connect(MnuImpContact, &QAction::triggered, this, &FrmMain::MnuImpContact_Click);
    connect(MnuImpAccount, &QAction::triggered, this, &FrmMain::MnuImpAccount_Click);
    connect(MnuImpProduct, &QAction::triggered, this, &FrmMain::MnuImpProduct_Click);
    connect(MnuImpPrice, &QAction::triggered, this, &FrmMain::MnuImpPrice_Click);

    // The client area of 7755 by 5190 twips below the menu bar.
    resize(ui::twipsToPixels(7755), ui::twipsToPixels(5190) + menuBar()->sizeHint().height());
    // Called by hand so that the title and the commands are right before the window is first
    // shown; later calls come from changeEvent.
    Form_Activate();
}

void FrmMain::Form_Activate()
{
    setWindowTitle(QStringLiteral("QuorvelSales Import Tools"));
    // Disabling an action also silences its shortcut, so Ctrl+C does nothing for a user without
    // the right.
    MnuImpContact->setEnabled(m_main.HaveImportRight(QStringLiteral("ImportContact")));
    MnuImpAccount->setEnabled(m_main.HaveImportRight(QStringLiteral("ImportAccount")));
    MnuImpProduct->setEnabled(m_main.HaveImportRight(QStringLiteral("ImportProduct")));
    MnuImpPrice->setEnabled(m_main.HaveImportRight(QStringLiteral("ImportPrice")));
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

void FrmMain::MnuImpPrice_Click()
{
    // This title comes from the string table and follows the language, unlike the fixed titles of
    // the other three commands.
    runImport(QStringLiteral("Price"), m_main.text(207));
}

// The type serves twice: "Price" is the library's import type and, behind "Import", the right's
// word "ImportPrice". A type that HaveImportRight does not know therefore runs nothing. The title
// heads the price summary too, not just a failure.
void FrmMain::runImport(const QString& type, const QString& failureTitle)
{
    // A shortcut reaches a disabled command's slot only through a direct call; the right is asked again.
    if (!m_main.HaveImportRight(QStringLiteral("Import") + type))
        return;
    // From here on the code must reach show() below. A return in between would leave the program
    // running without a window, as main turns off quitting on the last closed window.
    hide();
    {
        import::ClsImport import;
        import.setImportFontName(QStringLiteral("宋体"));
        import.setImportFontSize(9);
        import.setImportBackColor(qint32(0x8000000Fu));
        import.setImportType(type);
        import.setConn(m_main.g_BaseConn.get());
        const bool failed = import.ImportData(m_main.g_DataCenter.get()) < 0;
        // The price lists have no wizard of their own to end with: what came in is told here.
        const QString summary = import.PriceSummary();
        // A failure shows the error, with the summary below it after an empty line when there is
        // one. A success shows the summary alone, or no box when it is empty.
        if (failed)
            ui::messageBoxPort()->showStyle(
                summary.isEmpty() ? import.LastError().description : import.LastError().description + QStringLiteral("\n\n") + summary,
                0, failureTitle);
        else if (!summary.isEmpty())
            (void)ui::messageBoxPort()->information(failureTitle, summary);
    }
    show();
}

// ActivationChange comes both when the window gains and when it loses the focus; isActiveWindow
// lets only the gain through.
void FrmMain::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
}

void FrmMain::closeEvent(QCloseEvent* event)
{
    (void)m_main.ShutDown();
    // The close is accepted whatever ShutDown answered. The signal comes last because main ties it
    // to quitting, which must follow the logout.
    event->accept();
    emit unloaded();
}

} // namespace qv::importtool
