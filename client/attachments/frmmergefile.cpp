#include "frmmergefile.h"

#include "attachmentstexts.h"

#include "screenstyle.h"
#include "twipsscale.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace qv::attachments {
namespace {

// The designer's caption and label: "Merging the document, please wait...".
const QString kDesignerText = QStringLiteral("正在合并文档请等待...");

} // namespace

using Style = dialogs::MdlProcessScreenStyle;

FrmMergeFile::FrmMergeFile(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmMergeFile"));
    // A fixed border without control box, minimise or maximise buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(kDesignerText);
    const ui::TwipsScale scale = ui::TwipsScale::forDevice(this);
    setFixedSize(scale.toPixelsX(WidthTwips), scale.toPixelsY(HeightTwips));

    m_processing = new QLabel(kDesignerText, this);
    m_processing->setObjectName(QStringLiteral("lblProcessing"));
    m_processing->setTextFormat(Qt::PlainText);
    m_processing->setAlignment(Qt::AlignCenter);
    // Transparent: the label paints no background of its own.
    m_processing->setAutoFillBackground(false);
    QFont font(QStringLiteral("宋体"));
    font.setPointSizeF(9.75);
    m_processing->setFont(font);
    m_processing->move(scale.toPixels(QPoint(1320, 480)));
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("CmdCancel"));
    m_cancel->setGeometry(scale.toPixels(QRect(1440, 960, 1215, 375)));
    // Enter presses it as the default button, Esc through reject.
    m_cancel->setDefault(true);
    connect(m_cancel, &QPushButton::clicked, this, [this] { cancelClicked(); });
    centreLabel();
}

FrmMergeFile::~FrmMergeFile() = default;

Status FrmMergeFile::Load()
{
    if (!ParentForm)
        return ErrorInfo::make(91, QStringLiteral("Object variable or With block variable not set"),
                               QStringLiteral("FrmMergeFile"));
    if (Merge_Type == 0 || Merge_Type == 1 || Merge_Type == 2) {
        m_processing->setText(AttachmentsTexts::text(AttachmentsTexts::GeneratingFile));
        m_cancel->setText(AttachmentsTexts::text(AttachmentsTexts::Cancel));
        setWindowTitle(AttachmentsTexts::text(AttachmentsTexts::GenerateFile));
    }
    m_cancel->setEnabled(true);
    if (Job)
        Job->MergeCancelled = false;
    (void)Style::SetScreenStyle(this, Style::DialogForm);
    (void)Style::SetScreenStyle(m_cancel, Style::DialogControl);
    (void)Style::SetScreenStyle(m_processing, Style::Label);
    centreLabel();
    // Modal over the parent's window for as long as the window is open (in place of disabling the
    // parent, which would disable this child window too).
    if (parentWidget() != ParentForm)
        setParent(ParentForm, windowFlags());
    setWindowModality(Qt::WindowModal);
    m_loaded = true;
    return {};
}

void FrmMergeFile::centreLabel()
{
    // Sized to its text and kept centred over the button, whichever language the text is in.
    m_processing->adjustSize();
    const int middle = m_cancel->geometry().center().x();
    m_processing->move(middle - m_processing->width() / 2, m_processing->y());
}

void FrmMergeFile::showCentred()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    show();
}

void FrmMergeFile::Unload()
{
    hide();
    m_loaded = false;
}

void FrmMergeFile::cancelClicked()
{
    if (Job)
        Job->MergeCancelled = true;
    const QString deleting = AttachmentsTexts::text(AttachmentsTexts::DeletingTempFile);
    m_processing->setText(deleting);
    centreLabel();
    setWindowTitle(deleting);
    m_cancel->setEnabled(false);
}

void FrmMergeFile::reject()
{
    if (m_cancel->isEnabled())
        m_cancel->click();
}

void FrmMergeFile::closeEvent(QCloseEvent* event)
{
    // Only the owner ends the wait (Unload).
    event->ignore();
}

} // namespace qv::attachments
