// The counters are plain decimal numbers; the log opens in the desktop's editor for text files.
#include "frmstatus.h"

#include "clserror.h"
#include "dialoglook.h"
#include "importlog.h"
#include "importports.h"
#include "importsession.h"
#include "importtexts.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace qv::import {

FrmStatus::FrmStatus(ImportSession& session, QDialog* mappingDialog, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , m_session(session)
{
    setObjectName(QStringLiteral("frmStatus"));
    build();
    load(mappingDialog);
}

void FrmStatus::build()
{
    Frame1 = placedTwips<QGroupBox>(this, 120, 120, 4095, 2175);
    auto label = [this](int l, int t, int w, int h, bool bordered) {
        auto* lab = placedTwips<QLabel>(Frame1, l, t, w, h);
        if (bordered) {
            lab->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            lab->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        }
        return lab;
    };
    Label1 = label(360, 360, 1455, 255, false);
    labCreateSum = label(360, 600, 1395, 255, true);
    Label2 = label(2400, 360, 1335, 255, false);
    labOverweiteSum = label(2400, 600, 1395, 255, true);
    Label3 = label(360, 960, 1575, 255, false);
    labReject = label(360, 1200, 1395, 255, true);
    labincompleteImprot = label(2400, 960, 1215, 255, false);
    labincomplete = label(2400, 1200, 1395, 255, true);
    Label4 = label(720, 1680, 735, 255, false);
    labSum = label(1560, 1680, 1395, 255, true);
    commLog = placedTwips<QPushButton>(this, 1440, 2520, 1335, 375);
    cmmOK = placedTwips<QPushButton>(this, 2880, 2520, 1335, 375);
    cmmOK->setDefault(true);
    fixClientSize(this, 4335, 3090);

    connect(commLog, &QPushButton::clicked, this, [this] { commLog_Click(); });
    connect(cmmOK, &QPushButton::clicked, this, [this] { cmmOK_Click(); });
}

void FrmStatus::load(QDialog* mappingDialog)
{
    applyDialogFont(this, m_session);
    applyDialogBackColor(this, m_session);
    applyDialogBackColor(Frame1, m_session);
    for (QLabel* l : {Label1, labCreateSum, Label2, labOverweiteSum, Label3, labReject, labincompleteImprot, labincomplete,
                      Label4, labSum})
        applyDialogBackColor(l, m_session);

    setWindowTitle(importText(171));
    Label1->setText(importText(172));
    Label2->setText(importText(173));
    Label3->setText(importText(174));
    labincompleteImprot->setText(importText(182));
    Label4->setText(importText(175));
    commLog->setText(importText(179));
    cmmOK->setText(importText(154));
    labCreateSum->setText(QString::number(m_session.ImportedCount));
    labOverweiteSum->setText(QString::number(m_session.OverwrittenCount));
    labReject->setText(QString::number(m_session.FailedCount));
    labincomplete->setText(QString::number(m_session.IncompleteCount));
    labSum->setText(QString::number(m_session.TotalRecordCount));
    commLog->setEnabled(m_session.FailedCount != 0 || m_session.IncompleteCount != 0);

    FlushImportLog(m_session);
    if (mappingDialog)
        mappingDialog->done(QDialog::Accepted);
}

void FrmStatus::commLog_Click()
{
    if (!openTextFile(m_session.ImportLogFile))
        m_session.ErrorDisplay().ShowError(importText(181), 0, importText(907, {m_session.ImportLogFile}));
}

void FrmStatus::cmmOK_Click()
{
    accept();
}

} // namespace qv::import
