// FrmSendEmailFax: the modal dialog between the Send Email and Send Fax commands and the send
// procedures. It lists "<None>" and the template files of the template folder (the ".txt" names,
// then the ".rtf" names, each group by name), or nothing while the transport holds an open message
// (a send then only adds recipients and attachments to it). OK starts the attachment names afresh,
// sends the chosen template through the procedure of the context's kind and closes; Cancel and the
// close box send nothing. While a send runs, further OKs and Cancels are ignored.
#pragma once

#include "sendprocedures.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

namespace qv::emailfax {

class FrmSendEmailFax : public QDialog {
    Q_OBJECT
public:
    // mailItemOpen: 0 while the transport holds an open message, -1 otherwise.
    FrmSendEmailFax(SendRun run, int mailItemOpen, QWidget* parent = nullptr);

    [[nodiscard]] QLabel* lblMsgTemp() const { return m_label; }
    [[nodiscard]] QListWidget* lstMsgTemp() const { return m_list; }
    [[nodiscard]] QPushButton* cmdOK() const { return m_ok; }
    [[nodiscard]] QPushButton* cmdCancel() const { return m_cancel; }
    // How many sends OK started (at most one).
    [[nodiscard]] int sendsStarted() const { return m_sends; }

    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void LoadTemplateList(int mailItemOpen);
    void AddTemplateFiles();
    void okClicked();

    SendRun m_run;
    QLabel* m_label = nullptr;
    QListWidget* m_list = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    bool m_busy = false;
    int m_sends = 0;
};

// Whether the transport of the settings holds an open message: 0 yes, -1 no.
[[nodiscard]] int IsMailItemOpen(const mail::MailSettings& settings);

// Shows the dialog modally over parent for the filled send context.
void ShowSendEmailFax(const SendRun& run, QWidget* parent = nullptr);

} // namespace qv::emailfax
