/*
 * Builds the template dialog, fills its list and starts the send when OK is pressed.
 * ShowSendEmailFax asks IsMailItemOpen first, because the constructor already fills the list from
 * that answer. The dialog copies the SendRun, but the context inside it is a reference, so
 * starting the attachment names afresh acts on the context the caller filled. The pair m_busy and
 * m_sends keeps a running send from being closed or started twice.
 */
#include "frmsendemailfax.h"

#include "emailfaxtexts.h"
#include "mailcomposewindow.h"
#include "mdlemailfaxglobal.h"

#include "fontmap.h"
#include "screenstyle.h"
#include "twipsscale.h"

#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>

namespace qv::emailfax {

FrmSendEmailFax::FrmSendEmailFax(SendRun run, int mailItemOpen, QWidget* parent)
    : QDialog(parent,
              Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                  | Qt::WindowCloseButtonHint),
      m_run(std::move(run))
{
    setObjectName(QStringLiteral("frmSendEmailFax"));
    setWindowTitle(QStringLiteral("Message Properties"));
    setFont(ui::mapFont(QString::fromUtf8("宋体"), 9));
    const ui::TwipsScale s = ui::TwipsScale::forDevice(this);
    const auto place = [&s](QWidget* w, int x, int y, int width, int height) {
        w->setGeometry(s.toPixelsX(x), s.toPixelsY(y), s.toPixelsX(width), s.toPixelsY(height));
    };
    // At 96 dpi one pixel is 15 twips, so the 5070 by 1980 twips come to 338 by 132 pixels.
    setFixedSize(s.toPixelsX(5070), s.toPixelsY(1980));
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("lblMsgTemp"));
    place(m_label, 150, 120, 1530, 180);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("lstMsgTemp"));
    place(m_list, 150, 360, 3195, 1320);
    // This text has to equal kNoTemplate of the send procedures and is therefore not translated.
    // Any other text would be taken for a file name, and one with angle brackets would be refused.
    m_list->addItem(QStringLiteral("<None>"));
    m_ok = new QPushButton(this);
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    place(m_ok, 3600, 360, 1305, 325);
    m_cancel = new QPushButton(this);
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    place(m_cancel, 3600, 720, 1305, 325);
    const QFont buttons = ui::mapFont(QStringLiteral("MS Sans Serif"), 8.25);
    m_ok->setFont(buttons);
    m_ok->setDefault(true);
    m_ok->setAutoDefault(true);
    m_cancel->setAutoDefault(false);

    // The load: the scheme's look, the texts of the language in use, then the list.
    using Style = dialogs::MdlProcessScreenStyle;
    (void)Style::SetScreenStyle(this, Style::DialogForm);
    for (QWidget* w : {static_cast<QWidget*>(m_cancel), static_cast<QWidget*>(m_ok), static_cast<QWidget*>(m_list)})
        (void)Style::SetScreenStyle(w, Style::DialogControl);
    (void)Style::SetScreenStyle(m_label, Style::Label);
    m_label->setAutoFillBackground(false);
    setWindowTitle(EmailFaxTexts::text(EmailFaxTexts::DialogCaption));
    m_label->setText(EmailFaxTexts::text(EmailFaxTexts::TemplateLabel));
    // Fits the label to the text in use, so it has to follow the style and the text; the width
    // placed above is only a start.
    m_label->adjustSize();
    m_ok->setText(EmailFaxTexts::text(EmailFaxTexts::Ok));
    m_cancel->setText(EmailFaxTexts::text(EmailFaxTexts::Cancel));
    LoadTemplateList(mailItemOpen);

    connect(m_ok, &QPushButton::clicked, this, &FrmSendEmailFax::okClicked);
    connect(m_cancel, &QPushButton::clicked, this, &FrmSendEmailFax::reject);
    // Centres over the parent's top-level window, or on the screen without a parent. The size has
    // to be fixed by now, since half of it is subtracted.
    const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    const QRect area = owner ? owner->frameGeometry() : (screen() ? screen()->availableGeometry() : QRect());
    if (area.isValid())
        move(area.center() - QPoint(width() / 2, height() / 2));
}

void FrmSendEmailFax::LoadTemplateList(int mailItemOpen)
{
    if (mailItemOpen == -1) {
        AddTemplateFiles();
        return;
    }
    // An open message keeps its subject and body: no template, not even "<None>".
    m_list->clear();
}

void FrmSendEmailFax::AddTemplateFiles()
{
    const QString& folder = m_run.context.TemplateFolder;
    // An empty path would make QDir list the working directory.
    if (folder.isEmpty())
        return;
    const QDir dir(folder);
    // One listing per pattern keeps the two types apart; a single listing of both would sort
    // "a.rtf" before "b.txt".
    for (const char* pattern : {"*.txt", "*.rtf"}) {
        const QStringList names =
            dir.entryList({QString::fromLatin1(pattern)}, QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
        m_list->addItems(names);
    }
}

void FrmSendEmailFax::okClicked()
{
    // m_sends is never set back, so a second OK does nothing even after the first send has ended.
    if (m_busy || m_sends > 0)
        return;
    m_busy = true;
    ++m_sends;
    // The current item need not be selected, so both are checked. Without a selection the name
    // stays empty, which the send takes as no template.
    const QListWidgetItem* chosen = m_list->currentItem();
    const QString name = chosen && chosen->isSelected() ? chosen->text() : QString();
    m_run.context.ResetAttachmentNames();
    (void)SendByKind(m_run, name);
    // The dialog closes whether or not the send succeeded; its result is not used.
    m_busy = false;
    accept();
}

void FrmSendEmailFax::reject()
{
    if (m_busy)
        return;
    QDialog::reject();
}

void FrmSendEmailFax::closeEvent(QCloseEvent* event)
{
    if (m_busy) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

int IsMailItemOpen(const mail::MailSettings& settings)
{
    if (settings.transport != mail::TransportKind::Smtp)
        return -1; // every hand-over to the desktop's program is a message of its own
    return mail::ComposeMailTransport(settings, {}).isMailItemOpen();
}

void ShowSendEmailFax(const SendRun& run, QWidget* parent)
{
    FrmSendEmailFax dialog(run, IsMailItemOpen(run.settings), parent);
    dialog.setWindowModality(Qt::ApplicationModal);
    (void)dialog.exec();
}

} // namespace qv::emailfax
