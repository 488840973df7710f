/*
 * Shows the progress of one file record's transfer and lets the user ask for it to stop.
 * Initialize registers the window as the record's listener, after which progress events reach
 * showPercent, which updates the bar and the text. The Abort button and Esc both end in
 * abortClicked, which passes the request to the record and leaves the window open. The owner
 * finishes with Terminate, which detaches the record, hides the window and schedules its deletion.
 */
#include "filedownloaduploadbar.h"

#include "attachmentstexts.h"

#include "docbundle/tfilerecord.h"
#include "screenstyle.h"
#include "twipsscale.h"

#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace qv::attachments {

using Style = dialogs::MdlProcessScreenStyle;

FileDownloadUploadBar::FileDownloadUploadBar(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FileDownloadUploadBar"));
    // No control box: the owner ends the window.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint
                   | Qt::WindowStaysOnTopHint);
    setWindowTitle(QStringLiteral("Progress Indicator"));
    const ui::TwipsScale scale = ui::TwipsScale::forDevice(this);
    // Twips are 1/1440 inch, so at 96 dpi 15 of them make a pixel and 4650 by 2085 becomes 310 by
    // 139 pixels.
    setFixedSize(scale.toPixelsX(WidthTwips), scale.toPixelsY(HeightTwips));

    m_taskName = new QLabel(QStringLiteral("Label Task Name"), this);
    m_taskName->setObjectName(QStringLiteral("lblTaskName"));
    m_taskName->setTextFormat(Qt::PlainText);
    m_taskName->move(scale.toPixels(QPoint(120, 225)));
    // The labels are in no layout, so each change of text needs its own adjustSize or the new text
    // may be cut off.
    m_taskName->adjustSize();
    m_percentage = new QLabel(QStringLiteral("Label Percentage Prompt"), this);
    m_percentage->setObjectName(QStringLiteral("lblPercentage"));
    m_percentage->setTextFormat(Qt::PlainText);
    m_percentage->move(scale.toPixels(QPoint(120, 600)));
    m_percentage->adjustSize();
    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("prgBarTask"));
    m_bar->setTextVisible(false);
    m_bar->setGeometry(scale.toPixels(QRect(300, 1050, 4080, 315)));
    m_abort = new QPushButton(QStringLiteral("&Abort"), this);
    m_abort->setObjectName(QStringLiteral("CmdAbort"));
    m_abort->setGeometry(scale.toPixels(QRect(3225, 1575, 1215, 315)));
    // Otherwise Enter would press the focused button and abort the transfer.
    m_abort->setAutoDefault(false);
    connect(m_abort, &QPushButton::clicked, this, [this] { abortClicked(); });
}

FileDownloadUploadBar::~FileDownloadUploadBar()
{
    // A record that outlives the window must not call it.
    if (m_fileRecord)
        m_fileRecord->setListener(nullptr);
}

QString FileDownloadUploadBar::sizeText(qint64 size)
{
    // Halves round away from zero: 512 bytes give 1 KB, 511 give 0 and so no digits.
    const qint64 kb = std::llround(double(size) / 1024.0);
    QString digits;
    if (kb != 0) {
        const QString plain = QString::number(kb < 0 ? -kb : kb);
        for (qsizetype i = 0; i < plain.size(); ++i) {
            // A comma goes in where the digits left are a multiple of three: 1234567 gets one
            // before index 1 and index 4, giving 1,234,567. The test i > 0 keeps 123456 from
            // starting with a comma.
            if (i > 0 && (plain.size() - i) % 3 == 0)
                digits += u',';
            digits += plain.at(i);
        }
        if (kb < 0)
            digits.prepend(u'-');
    }
    return digits + QStringLiteral(" KB");
}

void FileDownloadUploadBar::Initialize(QWidget* vParentForm, docbundle::TFileRecord& vFileRecord, qint32 vTaskType)
{
    m_parentForm = vParentForm;
    // A window used again for another record detaches from the earlier one first, so that only one
    // record reports to it.
    if (m_fileRecord && m_fileRecord != &vFileRecord)
        m_fileRecord->setListener(nullptr);
    m_fileRecord = &vFileRecord;
    m_fileRecord->setListener(this);
    m_sizeText = sizeText(vFileRecord.FileSize());
    m_taskType = vTaskType;
    m_bar->setRange(0, 100);
    m_bar->setValue(0);
    (void)Style::SetScreenStyle(this, Style::DialogForm);
    (void)Style::SetScreenStyle(m_abort, Style::DialogControl);
    (void)Style::SetScreenStyle(m_taskName, Style::Label);
    (void)Style::SetScreenStyle(m_percentage, Style::Label);
    m_percentage->clear();
    if (vTaskType == TaskDownload || vTaskType == TaskUpload) {
        const bool down = vTaskType == TaskDownload;
        setWindowTitle(AttachmentsTexts::text(down ? AttachmentsTexts::Download : AttachmentsTexts::Upload));
        m_taskName->setText(AttachmentsTexts::text(down ? AttachmentsTexts::Downloading : AttachmentsTexts::Uploading));
        m_taskName->adjustSize();
        m_abort->setText(AttachmentsTexts::text(AttachmentsTexts::Cancel));
    }
    // The record is already bound here, so progress is still tracked in a window that is not
    // shown.
    if (!m_parentForm)
        return;
    // Owned by the parent and modal over its window: the parent takes no input meanwhile, while
    // this window (a child of it) keeps its own.
    if (parentWidget() != m_parentForm)
        setParent(m_parentForm, windowFlags());
    // Qt applies a change of modality only when a window is next shown, so this comes before show.
    setWindowModality(Qt::WindowModal);
    // The parent form may be a child widget, so the centre is taken from its top-level window.
    const QWidget* owner = m_parentForm->window();
    move(owner->frameGeometry().center() - QPoint(width() / 2, height() / 2));
    show();
}

void FileDownloadUploadBar::Terminate()
{
    // Detaching comes first because the object lives on until the event loop deletes it, and no
    // progress should arrive in between.
    if (m_fileRecord)
        m_fileRecord->setListener(nullptr);
    m_fileRecord = nullptr;
    // The modality ends with the window: the parent takes input again.
    m_parentForm = nullptr;
    m_terminating = true;
    // Uses hide because closeEvent ignores every close request.
    hide();
    deleteLater();
}

void FileDownloadUploadBar::showPercent(qint32 percentage)
{
    // Values outside the bar's range are cut to it: 130 shows as 100.
    const int p = std::clamp(int(percentage), 0, 100);
    m_bar->setValue(p);
    m_percentage->setText(QString::number(p) + QStringLiteral("% of ") + m_sizeText);
    m_percentage->adjustSize();
}

void FileDownloadUploadBar::abortClicked()
{
    // No record is bound before Initialize or after Terminate.
    if (!m_fileRecord)
        return;
    if (m_taskType == TaskDownload)
        m_fileRecord->AbortDownloading();
    else if (m_taskType == TaskUpload)
        m_fileRecord->AbortUploading();
}

// QDialog sends Esc here, and its own reject would hide the window, so the base is not called.
// Going through the button means a disabled Abort also blocks Esc.
void FileDownloadUploadBar::reject()
{
    if (m_abort->isEnabled())
        m_abort->click();
}

void FileDownloadUploadBar::closeEvent(QCloseEvent* event)
{
    // Only the owner ends the window (Terminate).
    event->ignore();
}

} // namespace qv::attachments
