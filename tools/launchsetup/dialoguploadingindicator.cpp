// The upload runs on the window thread and handles no events while it runs, so every label change
// and every count repaints the dialog at once. The steps stay where they got to when something
// fails: the box tells what, and the labels tell how far the upload came.
#include "dialoguploadingindicator.h"

#include "globaldeclare.h"
#include "loguploader.h"

#include "fontmap.h"
#include "loginpasswordcheck.h"
#include "messageboxport.h"
#include "objectactivator.h"
#include "proxy/datacenter.h"
#include "serverloginport.h"
#include "twipsscale.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace qv::launchsetup {
namespace {

// The data server's answers that ask for the password, and the end of the tries.
constexpr quint32 kWrongPassword = 0x800402BCu;
constexpr quint32 kTooManyTries = 0x800402BDu;
constexpr quint32 kPasswordRequired = 0x800402BEu;

const QString kPlaceholder = QStringLiteral("########0");

QString withCount(const QString& format, qint32 count)
{
    QString text = format;
    return text.replace(kPlaceholder, QString::number(count));
}

} // namespace

DialogUploadingIndicator::DialogUploadingIndicator(Ports ports, QWidget* parent)
    : QDialog(parent), m_ports(std::move(ports))
{
    // Fixed border, no system menu, no close box, no taskbar entry: the dialog is left through OK.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    setFont(ui::mapFont(QStringLiteral("宋体"), 9));
    const ui::TwipsScale scale = ui::TwipsScale::forDevice(this);
    setFixedSize(scale.toPixels(QSize(4665, 2400)));

    const auto label = [this, &scale](const QRect& place) {
        auto* made = new QLabel(this);
        made->move(scale.toPixels(place.topLeft()));
        made->setMinimumHeight(scale.toPixelsY(place.height()));
        // A text wider than the window wraps inside it instead of running off its edge.
        made->setMaximumWidth(width() - made->x() - scale.toPixelsX(120));
        made->setWordWrap(true);
        made->hide();
        m_placedTop.append(made->y());
        return made;
    };
    m_labelInitializing = label(QRect(1062, 240, 1728, 180));
    m_labelUploading = label(QRect(1062, 600, 2544, 180));
    m_labelSubmitting = label(QRect(1062, 960, 1728, 180));
    m_labelCompleted = label(QRect(1068, 1320, 900, 180));
    m_cmdOK = new QPushButton(this);
    m_cmdOK->setGeometry(scale.toPixels(QRect(1710, 1800, 1248, 372)));
    m_cmdOK->setDefault(true);

    // Load.
    setWindowTitle(GlobalDeclare::text(2008));
    m_labelInitializing->setText(GlobalDeclare::text(2009));
    m_labelSubmitting->setText(GlobalDeclare::text(2012));
    m_labelCompleted->setText(GlobalDeclare::text(2014));
    m_cmdOK->setText(GlobalDeclare::text(2013));
    m_SucceededFormat = GlobalDeclare::text(2010);
    m_TotalFormat = GlobalDeclare::text(2011);
    // The labels size themselves to their text.
    placeSteps();
    m_cmdOK->setEnabled(false);
    m_ModalResult = 7;

    connect(m_cmdOK, &QPushButton::clicked, this, [this] {
        m_ModalResult = 1;
        emit confirmed();
    });
}

DialogUploadingIndicator::~DialogUploadingIndicator() = default;

void DialogUploadingIndicator::closeEvent(QCloseEvent* event)
{
    // No close box: only OK leaves, once the upload is over.
    if (m_ModalResult == 1)
        QDialog::closeEvent(event);
    else
        event->ignore();
}

void DialogUploadingIndicator::keyPressEvent(QKeyEvent* event)
{
    // Escape does not end the dialog; Enter presses OK when it is enabled.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void DialogUploadingIndicator::showStep(QLabel* label)
{
    label->show();
    placeSteps();
    repaint();
}

void DialogUploadingIndicator::placeSteps()
{
    // Each step stays at its place unless the one above it wrapped onto a second line.
    const QList<QLabel*> steps{m_labelInitializing, m_labelUploading, m_labelSubmitting, m_labelCompleted};
    int below = 0;
    for (qsizetype i = 0; i < steps.size(); ++i) {
        QLabel* step = steps.at(i);
        const int natural = step->fontMetrics().horizontalAdvance(step->text()) + step->contentsMargins().left()
                            + step->contentsMargins().right() + 2;
        const int wide = std::min(natural, step->maximumWidth());
        step->resize(wide, std::max(step->minimumHeight(), step->heightForWidth(wide)));
        step->move(step->x(), std::max(m_placedTop.at(i), below));
        if (step->isVisible())
            below = step->geometry().bottom() + 1 + fontMetrics().height() / 4;
    }
}

void DialogUploadingIndicator::ShowUploading(QWidget* ParentForm, config::TGlobalSettings& vGlobalSettings)
{
    if (ParentForm && parentWidget() != ParentForm)
        setParent(ParentForm, windowFlags());
    // The owner is disabled for the whole upload; its own window would be disabled with it.
    setEnabled(true);
    if (ParentForm)
        move(ParentForm->geometry().center() - rect().center());
    show();
    raise();
    showStep(m_labelInitializing);

    const Status status = upload(vGlobalSettings);
    // Failed or not, the uploader and the session are let go here.
    m_Uploader.reset();
    m_DataCenter.reset();
    if (!status.ok())
        ui::messageBoxPort()->critical(status.error().source, status.error().description);
    m_cmdOK->setEnabled(true);
    m_cmdOK->setFocus();
}

Status DialogUploadingIndicator::upload(config::TGlobalSettings& settings)
{
    const QString host = settings.RemoteServerName();
    if (!m_ports.createDataCenter)
        return ErrorInfo{429, GlobalDeclare::AppTitle(), QStringLiteral("The data server cannot be reached.")};
    auto made = m_ports.createDataCenter(host);
    if (!made.ok())
        return made.error();
    m_DataCenter = std::move(made).value();

    auto loggedIn = login(*m_DataCenter, host);
    if (!loggedIn.ok())
        return loggedIn.error();
    if (!loggedIn.value())
        return {}; // the user gave up at the password: nothing more to say

    auto logFile = m_ports.logFile ? m_ports.logFile(settings) : GlobalDeclare::ActiveLogFile(settings);
    if (!logFile.ok())
        return logFile.error();
    m_Uploader = std::make_unique<LogUploader>(logFile.value());
    connect(m_Uploader.get(), &LogUploader::InvokeFinished, this, &DialogUploadingIndicator::InvokeFinished);
    if (const Status s = m_Uploader->AttachDataCenter(m_DataCenter); !s.ok())
        return s;
    if (!m_DataCenter)
        return ErrorInfo{13, GlobalDeclare::AppTitle(), QStringLiteral("The uploader gave back no data server session.")};

    m_TotalCount = 0;
    m_SucceededCount = 0;
    m_labelUploading->clear();
    showStep(m_labelUploading);
    if (const Status s = m_Uploader->UploadLog(); !s.ok())
        return s;

    showStep(m_labelSubmitting);
    if (const Status s = m_Uploader->FinishUpload(); !s.ok())
        return s;
    m_Uploader.reset();
    if (m_DataCenter->Logined())
        (void)m_DataCenter->Logout();
    m_DataCenter.reset();

    showStep(m_labelCompleted);
    return {};
}

Result<bool> DialogUploadingIndicator::login(proxy::DataCenter& dataCenter, const QString& host)
{
    const bool local = rpc::ObjectActivator::isLocalHost(host);
    if (local) {
        if (dataCenter.Login() == 0)
            return true;
        const ErrorInfo refused = dataCenter.ErrInfo().error();
        if (refused.number != kPasswordRequired && refused.number != kWrongPassword)
            return refused;
    }
    // Over the network the name goes with the password, inside the connection's TLS; the server
    // judges the password and counts the tries.
    const QString loginName = local ? QString() : m_ports.loginName;
    dialogs::ServerLoginPort port({
        [&dataCenter, loginName](const QString& password) { return dataCenter.Login(loginName, password); },
        [&dataCenter](const QString& oldPassword, const std::optional<QString>& newPassword, bool ask) {
            return dataCenter.ChangeLoginSettings(oldPassword, newPassword, ask);
        },
        [&dataCenter] { return dataCenter.ErrInfo().error(); },
    });
    dialogs::LoginPasswordCheck check(port, this);
    if (m_ports.loginDialog)
        check.setDialogRunner(m_ports.loginDialog);
    const dialogs::LoginCheckOutcome outcome = check.run();
    if (outcome.result == dialogs::LoginCheckResult::Passed)
        return true;
    // Cancel and the third wrong password end without a further box; any other refusal is shown.
    if (outcome.result == dialogs::LoginCheckResult::Failed && outcome.error.isError()
        && outcome.error.number != kTooManyTries)
        return outcome.error;
    return false;
}

void DialogUploadingIndicator::InvokeFinished(qint32 InvokeResult)
{
    ++m_TotalCount;
    if (InvokeResult == 1)
        ++m_SucceededCount;
    m_labelUploading->setText(withCount(m_SucceededFormat, m_SucceededCount) + withCount(m_TotalFormat, m_TotalCount));
    placeSteps();
    repaint();
}

void DialogUploadingIndicator::uploadLog(QWidget* owner, config::TGlobalSettings& settings, Ports ports)
{
    DialogUploadingIndicator dialog(std::move(ports), owner);
    dialog.ShowUploading(owner, settings);
    if (dialog.ModalResult() != 1) {
        QEventLoop wait;
        connect(&dialog, &DialogUploadingIndicator::confirmed, &wait, &QEventLoop::quit);
        wait.exec();
    }
}

} // namespace qv::launchsetup
