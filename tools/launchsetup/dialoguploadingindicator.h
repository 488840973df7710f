// DialogUploadingIndicator: the progress window of the operation-log upload. The location window
// opens it when a client installation moves to a remote server and the user agrees to upload the
// local operation log. It creates a session on the remote data server, logs the user in there (over
// the network: the login name and the password typed into the login dialog, inside TLS), hands the
// session to the LogUploader and shows the steps one under the other and the counts of uploaded
// records. Any failure ends the upload at once with a critical box titled with the error's source
// (for a refused login the data server's source and text); OK is enabled in every case and sets
// ModalResult to 1.
#pragma once

#include "result.h"
#include "tglobalsettings.h"

#include <QDialog>
#include <QList>

#include <functional>
#include <memory>

class QLabel;
class QPushButton;

namespace qv::proxy {
class DataCenter;
}
namespace qv::dialogs {
class FrmLogin;
}

namespace qv::launchsetup {

class LogUploader;

class DialogUploadingIndicator : public QDialog {
    Q_OBJECT
public:
    struct Ports {
        // Creates the data server's session on the named computer.
        std::function<Result<std::unique_ptr<proxy::DataCenter>>(const QString& host)> createDataCenter;
        // The login name sent with the password to a server on another machine.
        QString loginName;
        // Shows the login dialog until it is closed (default: modal); tests answer it.
        std::function<void(dialogs::FrmLogin&)> loginDialog;
        // The operation log to upload (default: GlobalDeclare::ActiveLogFile).
        std::function<Result<QString>(config::TGlobalSettings&)> logFile;
    };

    explicit DialogUploadingIndicator(Ports ports, QWidget* parent = nullptr);
    ~DialogUploadingIndicator() override;

    // Shows the dialog owned by ParentForm, performs the whole upload to the computer named by
    // vGlobalSettings.RemoteServerName() and returns when it has ended; the dialog stays open with
    // OK enabled.
    void ShowUploading(QWidget* ParentForm, config::TGlobalSettings& vGlobalSettings);
    // 7 after loading, 1 once OK was pressed.
    [[nodiscard]] qint32 ModalResult() const { return m_ModalResult; }

    // The whole use by the location window: show, upload, wait for OK (handling events), unload.
    static void uploadLog(QWidget* owner, config::TGlobalSettings& settings, Ports ports);

    // The controls and counts, for the program's tests.
    [[nodiscard]] QLabel* labelInitializing() const { return m_labelInitializing; }
    [[nodiscard]] QLabel* labelUploading() const { return m_labelUploading; }
    [[nodiscard]] QLabel* labelSubmitting() const { return m_labelSubmitting; }
    [[nodiscard]] QLabel* labelCompleted() const { return m_labelCompleted; }
    [[nodiscard]] QPushButton* cmdOK() const { return m_cmdOK; }
    [[nodiscard]] qint32 totalCount() const { return m_TotalCount; }
    [[nodiscard]] qint32 succeededCount() const { return m_SucceededCount; }

signals:
    // OK was pressed.
    void confirmed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    [[nodiscard]] Status upload(config::TGlobalSettings& settings);
    // Logs the session in: over the network with the login dialog, locally as the caller. Answers
    // false without an error when the user gave up.
    [[nodiscard]] Result<bool> login(proxy::DataCenter& dataCenter, const QString& host);
    void InvokeFinished(qint32 InvokeResult);
    void showStep(QLabel* label);
    void placeSteps();

    Ports m_ports;
    qint32 m_ModalResult = 7;
    std::shared_ptr<proxy::DataCenter> m_DataCenter;
    std::unique_ptr<LogUploader> m_Uploader;
    qint32 m_TotalCount = 0;
    qint32 m_SucceededCount = 0;
    QString m_SucceededFormat;
    QString m_TotalFormat;

    QLabel* m_labelInitializing = nullptr;
    QLabel* m_labelUploading = nullptr;
    QLabel* m_labelSubmitting = nullptr;
    QLabel* m_labelCompleted = nullptr;
    QPushButton* m_cmdOK = nullptr;
    QList<int> m_placedTop; // the steps' own places (pixels)
};

} // namespace qv::launchsetup
