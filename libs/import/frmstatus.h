// frmStatus: the result window an import run opens when it ends. It shows the five counters of the
// session, offers the log when records failed or came in only in part, writes out what is pending of
// the log, and closes the mapping dialog whose run opened it.
#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;

namespace qv::import {

struct ImportSession;

class FrmStatus : public QDialog {
    Q_OBJECT
public:
    // mappingDialog: the dialog to close as this window loads (may be null).
    FrmStatus(ImportSession& session, QDialog* mappingDialog, QWidget* parent = nullptr);

    void commLog_Click();
    void cmmOK_Click();

    QGroupBox* Frame1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* labCreateSum = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* labOverweiteSum = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* labReject = nullptr;
    QLabel* labincompleteImprot = nullptr;
    QLabel* labincomplete = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* labSum = nullptr;
    QPushButton* commLog = nullptr;
    QPushButton* cmmOK = nullptr;

private:
    void build();
    void load(QDialog* mappingDialog);

    ImportSession& m_session;
};

} // namespace qv::import
