// FormMain, the one window of the start-up configurator: the user chooses whether the data server
// runs on this computer or on a named remote server and whether the programs ask again at
// start-up. Every control writes through to the settings object at once; only OK stores them, and
// only when something was changed.
//
// Started with "Embedded" (by a program that waits for it) the window shows one confirming button
// and cannot be closed or escaped otherwise; when saving fails there, a Cancel button appears so
// the user is never trapped. Started alone it shows OK and Cancel. Boxes go through the
// message-box port.
#pragma once

#include "tglobalsettings.h"

#include <QDialog>

#include <functional>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace qv::launchsetup {

class FormMain : public QDialog {
    Q_OBJECT
public:
    // Uploads the local operation log to the remote server (owner window, settings); returns when
    // the upload is over.
    using LogUploader = std::function<void(QWidget*, config::TGlobalSettings&)>;

    FormMain(std::shared_ptr<config::TGlobalSettings> settings, bool embedded, QWidget* parent = nullptr);
    ~FormMain() override;

    // Offers the upload of a non-empty local operation log when a client installation moves from
    // this computer to a remote server. Without an uploader no upload is offered.
    void setLogUploader(LogUploader uploader) { m_uploader = std::move(uploader); }

    [[nodiscard]] bool isEmbedded() const { return m_embedded; }
    [[nodiscard]] bool changed() const { return m_Changed; }
    [[nodiscard]] qint32 originalLocation() const { return m_OriginalLocation; }
    // Whether the user left through a successful OK (settings stored when changed).
    [[nodiscard]] bool confirmed() const { return m_confirmed; }
    // The size in bytes of the active connection entry's operation log, -1 when it cannot be read.
    [[nodiscard]] qint64 GetLogFileSize() const;

    // The controls, for the program's tests.
    [[nodiscard]] QRadioButton* optionLocal() const { return m_optionLocal; }
    [[nodiscard]] QRadioButton* optionRemote() const { return m_optionRemote; }
    [[nodiscard]] QLineEdit* textRemoteServerName() const { return m_textRemote; }
    [[nodiscard]] QCheckBox* checkNoAskLocation() const { return m_checkNoAsk; }
    [[nodiscard]] QPushButton* cmdOK() const { return m_cmdOK; }
    [[nodiscard]] QPushButton* cmdCancel() const { return m_cmdCancel; }
    [[nodiscard]] QPushButton* cmdContinue() const { return m_cmdContinue; }

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void applyTexts();
    void ShowSettings();
    void optionClicked(int index);
    void cmdOKClicked();
    [[nodiscard]] Status ValidateSettings() const;
    [[nodiscard]] Status SaveSettings();
    void showError(const ErrorInfo& error);

    std::shared_ptr<config::TGlobalSettings> m_settings;
    bool m_embedded = false;
    bool m_Activated = false;
    bool m_Changed = false;
    bool m_confirmed = false;
    bool m_leaving = false;
    qint32 m_OriginalLocation = 0;
    LogUploader m_uploader;

    QGroupBox* m_frame = nullptr;
    QRadioButton* m_optionLocal = nullptr;
    QRadioButton* m_optionRemote = nullptr;
    QLineEdit* m_textRemote = nullptr;
    QCheckBox* m_checkNoAsk = nullptr;
    QPushButton* m_cmdOK = nullptr;
    QPushButton* m_cmdCancel = nullptr;
    QPushButton* m_cmdContinue = nullptr;
};

} // namespace qv::launchsetup
