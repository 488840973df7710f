/*
 * Shows how far a file transfer has come and lets the user ask it to stop. load builds a hidden
 * window and keeps it in t_window, from where current returns it; setOperation and showOverOwner
 * then fill and show it, showPercent moves it on, and unload ends it. The window stops nothing by
 * itself: the button sets IsAbort, which the code moving the blocks has to read. reject and
 * closeEvent turn the user's attempts to close it away until unload has raised m_unloading.
 */
#include "frmloadsavefile.h"

#include "mdlprocess.h"
#include "othertexts.h"

#include "twipsscale.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <optional>

namespace qv::other {
namespace {

// Becomes null by itself when the owner is destroyed and takes the window with it, so current
// never returns a dead pointer.
thread_local QPointer<FrmLoadSaveFile> t_window;

constexpr double kBlockSize = 4096.0;

} // namespace

std::optional<int> progressPercent(qint64 size, qint64 k)
{
    const double blocks = double(size) / kBlockSize;
    // A size of 0 has no share to show.
    if (!(blocks > 0))
        return std::nullopt;
    // With 1,000,000 bytes there are 244.14 blocks: k = 3 gives 1 and k - 1 gives 0, so 1 is
    // shown; k = 4 gives 1 again, so nothing is.
    const double p = std::floor(double(k) * 100.0 / blocks);
    const double q = std::floor(double(k - 1) * 100.0 / blocks);
    if (p == q)
        return std::nullopt;
    // The last, partly filled block overshoots: 5,000 bytes are 1.22 blocks, so k = 2 gives 163,
    // shown as 100.
    return int(std::clamp(p, 0.0, 100.0));
}

FrmLoadSaveFile::FrmLoadSaveFile(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FrmLoadSaveFile"));
    // A fixed border and no close box: only the transfer ends the window.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    const qv::ui::TwipsScale scale = qv::ui::TwipsScale::forDevice(this);
    setFixedSize(scale.toPixelsX(WidthTwips), scale.toPixelsY(HeightTwips));

    m_fileName = new QLabel(this);
    m_fileName->setObjectName(QStringLiteral("Lbl_FileName"));
    m_fileName->setTextFormat(Qt::PlainText);
    m_fileName->move(scale.toPixels(QPoint(375, 225)));
    m_completeing = new QLabel(this);
    m_completeing->setObjectName(QStringLiteral("Lbl_Completeing"));
    m_completeing->setTextFormat(Qt::PlainText);
    m_completeing->move(scale.toPixels(QPoint(375, 600)));
    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("Pgb_Completeing"));
    m_bar->setRange(0, 100);
    m_bar->setValue(0);
    m_bar->setTextVisible(false);
    m_bar->setGeometry(scale.toPixels(QRect(300, 1050, 4080, 315)));
    m_abort = new QPushButton(this);
    m_abort->setObjectName(QStringLiteral("Cmd_Abort"));
    m_abort->setGeometry(scale.toPixels(QRect(3225, 1575, 1215, 315)));
    // Keeps Enter from pressing the button, which a dialog would otherwise make its default.
    m_abort->setAutoDefault(false);
    connect(m_abort, &QPushButton::clicked, this, [this] { IsAbort = true; });
}

Result<FrmLoadSaveFile*> FrmLoadSaveFile::load(QWidget* owner)
{
    // Runs before the check for a parent form, so a load that fails has also closed the previous
    // window.
    unload();
    QWidget* parentForm = MdlProcess::g_ParentForm();
    if (!parentForm)
        return ErrorInfo::make(91, QStringLiteral("Object variable or With block variable not set"),
                               QStringLiteral("FrmLoadSaveFile"));
    auto* window = new FrmLoadSaveFile(owner ? owner : parentForm);
    window->IsAbort = false;
    window->m_completeing->setText(otherText(505));
    window->m_completeing->adjustSize();
    window->m_abort->setText(otherText(601));
    // The button and both labels read in the parent form's font.
    QFont font = window->m_abort->font();
    font.setFamily(parentForm->font().family());
    font.setPointSizeF(parentForm->font().pointSizeF());
    for (QWidget* w : {static_cast<QWidget*>(window->m_abort), static_cast<QWidget*>(window->m_completeing),
                       static_cast<QWidget*>(window->m_fileName)})
        w->setFont(font);
    // Measured again because the font was changed after the first measurement; the old size could
    // cut the text off.
    window->m_completeing->adjustSize();
    // Modal to the owner's window: the owner form takes no input while the window is loaded.
    window->setWindowModality(Qt::WindowModal);
    t_window = window;
    return window;
}

FrmLoadSaveFile* FrmLoadSaveFile::current()
{
    return t_window.data();
}

void FrmLoadSaveFile::unload()
{
    FrmLoadSaveFile* window = t_window.data();
    // Cleared before the window goes, so code run by hiding or deleting it already finds no
    // current window.
    t_window = nullptr;
    if (!window)
        return;
    window->m_unloading = true;
    window->hide();
    delete window;
}

void FrmLoadSaveFile::showOverOwner()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
    show();
}

void FrmLoadSaveFile::setOperation(const QString& operation, const QString& localPath)
{
    setWindowTitle(operation);
    m_fileName->setText(operation + u' ' + localPath);
    m_fileName->adjustSize();
}

void FrmLoadSaveFile::showPercent(int percent)
{
    m_bar->setValue(percent);
    m_completeing->setText(otherText(505) + QStringLiteral("  ") + QString::number(percent) + u'%');
    m_completeing->adjustSize();
}

void FrmLoadSaveFile::hideProgress()
{
    // Nothing here shows the two again; the next load starts with a fresh window that has them
    // visible.
    m_completeing->hide();
    m_bar->hide();
}

void FrmLoadSaveFile::reject()
{
    // Escape does not close the window; Abort is the only way out for the user.
}

void FrmLoadSaveFile::closeEvent(QCloseEvent* event)
{
    if (m_unloading)
        event->accept();
    else
        event->ignore();
}

} // namespace qv::other
