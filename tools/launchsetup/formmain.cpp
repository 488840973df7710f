// Places are the window's twips converted at the screen's dpi, so the layout keeps its proportions
// on any screen. ShowSettings runs on the first show only; the handlers it triggers would mark the
// settings changed, so it clears the mark at the end, as the user has changed nothing yet.
#include "formmain.h"

#include "fontmap.h"
#include "globaldeclare.h"
#include "messageboxport.h"
#include "tconninfo.h"
#include "twipsscale.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace qv::launchsetup {

namespace {

QFrame* etchedLine(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

} // namespace

FormMain::FormMain(std::shared_ptr<config::TGlobalSettings> settings, bool embedded, QWidget* parent)
    : QDialog(parent), m_settings(std::move(settings)), m_embedded(embedded)
{
    // No system menu and no close box: the window is left through its buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    setFont(ui::mapFont(QStringLiteral("宋体"), 9));
    buildControls();
    applyTexts();
    m_Activated = false;

    m_cmdOK->setVisible(!m_embedded);
    m_cmdCancel->setVisible(!m_embedded);
    m_cmdContinue->setVisible(m_embedded);
    (m_embedded ? m_cmdContinue : m_cmdOK)->setDefault(true);
}

FormMain::~FormMain() = default;

void FormMain::buildControls()
{
    const ui::TwipsScale scale = ui::TwipsScale::forDevice(this);
    setFixedSize(scale.toPixels(QSize(4680, 2385)));

    m_frame = new QGroupBox(this);
    m_frame->setGeometry(scale.toPixels(QRect(588, 240, 3492, 1332)));
    m_optionLocal = new QRadioButton(m_frame);
    m_optionLocal->setGeometry(scale.toPixels(QRect(120, 240, 2412, 252)));
    m_optionRemote = new QRadioButton(m_frame);
    m_optionRemote->setGeometry(scale.toPixels(QRect(120, 480, 1560, 252)));
    m_textRemote = new QLineEdit(m_frame);
    m_textRemote->setGeometry(scale.toPixels(QRect(1680, 480, 1572, 264)));
    QFrame* line = etchedLine(m_frame);
    line->setGeometry(scale.toPixels(QRect(120, 930, 3210, 45)));
    m_checkNoAsk = new QCheckBox(m_frame);
    m_checkNoAsk->setGeometry(scale.toPixels(QRect(120, 1080, 3210, 240)));

    m_cmdOK = new QPushButton(this);
    m_cmdOK->setGeometry(scale.toPixels(QRect(1080, 1800, 1212, 372)));
    m_cmdCancel = new QPushButton(this);
    m_cmdCancel->setGeometry(scale.toPixels(QRect(2520, 1800, 1212, 372)));
    m_cmdContinue = new QPushButton(this);
    m_cmdContinue->setGeometry(scale.toPixels(QRect(1728, 1800, 1212, 372)));
    for (QPushButton* button : {m_cmdOK, m_cmdCancel, m_cmdContinue})
        button->setAutoDefault(false);

    setTabOrder(m_cmdOK, m_cmdCancel);
    setTabOrder(m_cmdCancel, m_optionLocal);
    setTabOrder(m_optionLocal, m_optionRemote);
    setTabOrder(m_optionRemote, m_textRemote);
    setTabOrder(m_textRemote, m_checkNoAsk);
    setTabOrder(m_checkNoAsk, m_cmdContinue);

    connect(m_optionLocal, &QRadioButton::clicked, this, [this] { optionClicked(0); });
    connect(m_optionRemote, &QRadioButton::clicked, this, [this] { optionClicked(1); });
    connect(m_textRemote, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_Changed = true;
        m_settings->setRemoteServerName(text);
    });
    connect(m_checkNoAsk, &QCheckBox::toggled, this, [this](bool ticked) {
        m_Changed = true;
        m_settings->setNoAskLocation(ticked);
    });
    connect(m_cmdOK, &QPushButton::clicked, this, &FormMain::cmdOKClicked);
    connect(m_cmdContinue, &QPushButton::clicked, this, &FormMain::cmdOKClicked);
    connect(m_cmdCancel, &QPushButton::clicked, this, [this] {
        m_leaving = true;
        QDialog::reject();
    });
    // Whatever is in the box is selected when it takes the focus, so typing replaces it.
    m_textRemote->installEventFilter(this);
}

void FormMain::applyTexts()
{
    setWindowTitle(GlobalDeclare::AppTitle());
    m_frame->setTitle(GlobalDeclare::text(2001));
    m_optionLocal->setText(GlobalDeclare::text(2002));
    m_optionRemote->setText(GlobalDeclare::text(2003));
    m_checkNoAsk->setText(GlobalDeclare::text(2004));
    m_cmdOK->setText(GlobalDeclare::text(1001));
    m_cmdCancel->setText(GlobalDeclare::text(1002));
    m_cmdContinue->setText(GlobalDeclare::text(1001));
}

void FormMain::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    ShowSettings();
}

bool FormMain::eventFilter(QObject* watched, QEvent* event)
{
    // Selecting after the focus event lets a mouse click that gave the focus not undo it.
    if (watched == m_textRemote && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, m_textRemote, [box = m_textRemote] { box->selectAll(); });
    return QDialog::eventFilter(watched, event);
}

void FormMain::ShowSettings()
{
    if (m_Activated)
        return;
    m_Activated = true;
    switch (m_settings->LaunchDataServerAt()) {
    case config::dslLocal:
        m_optionLocal->setChecked(true);
        optionClicked(0);
        break;
    case config::dslRemote:
        m_optionRemote->setChecked(true);
        optionClicked(1);
        break;
    default:
        // Neither choice is shown; the name box stays usable for whoever picks remote later.
        break;
    }
    m_textRemote->setText(m_settings->RemoteServerName());
    m_checkNoAsk->setChecked(m_settings->NoAskLocation());
    m_settings->setNoAskLocation(m_checkNoAsk->isChecked());
    m_Changed = false;
    m_OriginalLocation = m_settings->LaunchDataServerAt();
}

void FormMain::optionClicked(int index)
{
    m_Changed = true;
    if (index == 0) {
        m_settings->setLaunchDataServerAt(config::dslLocal);
        m_settings->setLogRequired(true);
        m_textRemote->setEnabled(false);
    } else {
        m_settings->setLaunchDataServerAt(config::dslRemote);
        m_settings->setLogRequired(false);
        m_textRemote->setEnabled(true);
        m_textRemote->setFocus();
        m_textRemote->selectAll();
    }
}

Status FormMain::ValidateSettings() const
{
    if (m_settings->LaunchDataServerAt() == config::dslRemote && m_settings->RemoteServerName().isEmpty())
        return ErrorInfo{err::ComponentBase, GlobalDeclare::AppTitle(), GlobalDeclare::text(2005)};
    return {};
}

void FormMain::cmdOKClicked()
{
    if (const Status s = ValidateSettings(); !s.ok()) {
        showError(s.error());
        return;
    }
    if (m_Changed) {
        if (const Status s = SaveSettings(); !s.ok()) {
            showError(s.error());
            // Where OK is the only way out, a store that cannot be written must not trap the user:
            // leaving without saving lets the waiting program go on with what is stored.
            if (m_embedded) {
                m_cmdContinue->move(m_cmdOK->pos());
                m_cmdCancel->setVisible(true);
            }
            return;
        }
    }
    m_confirmed = true;
    m_leaving = true;
    accept();
}

Status FormMain::SaveSettings()
{
    if (const Status s = m_settings->SaveToReg(); !s.ok())
        return s;
    const bool movedToRemote = m_settings->InstType() == config::itClient && !m_settings->RemoteServerName().isEmpty()
        && m_OriginalLocation == config::dslLocal && m_settings->LaunchDataServerAt() == config::dslRemote;
    if (!movedToRemote || !m_uploader || GetLogFileSize() <= 0)
        return {};
    const ui::MessageAnswer answer = ui::messageBoxPort()->question(GlobalDeclare::text(2007), GlobalDeclare::text(2006));
    if (answer != ui::MessageAnswer::Yes)
        return {};
    setEnabled(false);
    m_uploader(this, *m_settings);
    setEnabled(true);
    return {};
}

qint64 FormMain::GetLogFileSize() const
{
    const Result<QString> logFile = GlobalDeclare::ActiveLogFile(*m_settings);
    if (!logFile.ok())
        return -1;
    QFile file(logFile.value());
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    return file.size();
}

void FormMain::showError(const ErrorInfo& error)
{
    ui::messageBoxPort()->critical(error.source, error.description);
}

void FormMain::reject()
{
    // Escape is the Cancel button's key: without a shown Cancel button it does nothing.
    if (m_cmdCancel->isVisible()) {
        m_leaving = true;
        QDialog::reject();
    }
}

void FormMain::closeEvent(QCloseEvent* event)
{
    // The window has no close box; a close from outside counts only where Cancel is offered.
    if (m_leaving || m_cmdCancel->isVisible()) {
        m_leaving = true;
        QDialog::closeEvent(event);
        return;
    }
    event->ignore();
}

} // namespace qv::launchsetup
