// The window is laid out in twips as designed; captions come from the string table at load.
#include "frmimport.h"

#include "clserror.h"
#include "dialoglook.h"
#include "frmmapfile.h"
#include "importports.h"
#include "importsession.h"
#include "importtexts.h"

#include <QCheckBox>
#include <QFile>
#include <QUrl>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace qv::import {

FrmImport::FrmImport(ImportSession& session, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint)
    , m_session(session)
{
    setObjectName(QStringLiteral("frmImport"));
    // build comes first because load writes captions into the controls that it creates.
    build();
    load();
}

// Rectangles are relative to the parent, so those inside a group box count from the box's corner.
// Radio buttons exclude each other per parent: having the format and the conflict buttons in
// separate boxes keeps the two choices independent.
void FrmImport::build()
{
    fmeInput = placedTwips<QGroupBox>(this, 120, 120, 5295, 1215);
    labFile = placedTwips<QLabel>(fmeInput, 360, 360, 735, 255);
    // The path is typed or pasted here, or filled by Browse....
    txtFilePath = new QLineEdit(fmeInput);
    placeTwips(txtFilePath, 360, 600, 3615, 285);
    cmmBrowse = placedTwips<QPushButton>(fmeInput, 4080, 600, 975, 330);

    fmeFromat = placedTwips<QGroupBox>(this, 120, 1440, 5295, 1215);
    optCSV = placedTwips<QRadioButton>(fmeFromat, 360, 360, 3495, 255);
    optTXT = placedTwips<QRadioButton>(fmeFromat, 360, 720, 3015, 255);
    chkMap = placedTwips<QCheckBox>(fmeFromat, 3600, 720, 1575, 255);
    optCSV->setChecked(true);

    fmeResolution = placedTwips<QGroupBox>(this, 120, 2880, 5295, 1575);
    optReject = placedTwips<QRadioButton>(fmeResolution, 360, 360, 3375, 255);
    optOverwrite = placedTwips<QRadioButton>(fmeResolution, 360, 720, 3495, 255);
    optCreate = placedTwips<QRadioButton>(fmeResolution, 360, 1080, 3495, 255);
    // One button in each box is checked from the start, so OK always finds a format and a conflict
    // rule.
    optReject->setChecked(true);

    cmmOK = placedTwips<QPushButton>(this, 3195, 4545, 1095, 375);
    cmmOK->setDefault(true);
    cmmCancel = placedTwips<QPushButton>(this, 4365, 4545, 1095, 375);
    // Has to follow the last control placed, since the window grows to hold its children.
    fixClientSize(this, 5580, 4980);

    connect(cmmBrowse, &QPushButton::clicked, this, [this] { cmmBrowse_Click(); });
    connect(cmmOK, &QPushButton::clicked, this, [this] { cmmOK_Click(); });
    connect(cmmCancel, &QPushButton::clicked, this, [this] { cmmCancel_Click(); });
}

// Clears what an earlier import left in the session. The flags hold 0 for no; the format and
// conflict flags use -1 for yes, whereas FirstLineIsFieldName uses 1.
void FrmImport::load()
{
    m_session.IncompleteCount = 0;
    m_session.FirstLineIsFieldName = 0;
    m_session.IsTabFormat = 0;
    m_session.IsCSVFormat = 0;
    m_session.RejectConflicts = 0;
    m_session.OverwriteConflicts = 0;
    m_session.CreateOnConflict = 0;

    setWindowTitle(importText(156));
    fmeInput->setTitle(importText(145));
    labFile->setText(importText(165));
    cmmBrowse->setText(importText(146));
    fmeFromat->setTitle(importText(147));
    optCSV->setText(importText(185));
    optTXT->setText(importText(186));
    chkMap->setText(importText(163));
    fmeResolution->setTitle(importText(150));
    optReject->setText(importText(151));
    optOverwrite->setText(importText(152));
    optCreate->setText(importText(153));
    cmmOK->setText(importText(154));
    cmmCancel->setText(importText(155));

    // A new import starts a new log.
    m_session.ImportLogFile = importLogPath();
    // The log is reset before its file is deleted, because Windows does not let a file be removed
    // while it is held open.
    m_session.Log.reset();
    m_session.LogFailureShown = false;
    if (QFile::exists(m_session.ImportLogFile))
        QFile::remove(m_session.ImportLogFile);

    applyDialogFont(this, m_session);
    // The path box and the buttons are left out, so they keep the colours of their style.
    for (QWidget* w : std::initializer_list<QWidget*>{this, fmeInput, fmeFromat, fmeResolution, labFile, optCSV, optTXT,
                                                      chkMap, optReject, optOverwrite, optCreate})
        applyDialogBackColor(w, m_session);
}

QString FrmImport::browseFilter() const
{
    // Qt takes the pattern from the parentheses, and the text before them is only the caption.
    return optCSV->isChecked() ? importText(133) + QStringLiteral(" (*.csv)") : importText(133) + QStringLiteral("(*.txt)");
}

void FrmImport::cmmBrowse_Click()
{
    // A cancelled dialog leaves m_lastChosen as it was. Before any first choice it is empty, and
    // the path box is then not touched.
    if (auto chosen = chooseFile(this, importText(133), browseFilter()))
        m_lastChosen = *chosen;
    m_session.BrowsedFileName = m_lastChosen;
    if (!m_lastChosen.isEmpty())
        txtFilePath->setText(m_lastChosen);
}

QString FrmImport::typedPath(const QString& text)
{
    // A pasted path may come quoted or as a file URL; blanks around it are no part of it.
    QString path = text.trimmed();
    // The size check keeps a lone quote character, which both starts and ends the text, from being
    // taken for a pair.
    if (path.size() >= 2 && ((path.startsWith(u'"') && path.endsWith(u'"')) || (path.startsWith(u'\'') && path.endsWith(u'\''))))
        path = path.mid(1, path.size() - 2);
    if (path.startsWith(QLatin1String("file://"))) {
        const QUrl url(path);
        if (url.isLocalFile())
            path = url.toLocalFile();
    }
    return path;
}

// All choices are stored before the path is checked. When a check fails the window stays open, and
// the next OK writes every one of them again.
void FrmImport::cmmOK_Click()
{
    m_session.FirstLineIsFieldName = chkMap->isChecked() ? 1 : 0;
    m_session.IsCSVFormat = optCSV->isChecked() ? -1 : 0;
    m_session.IsTabFormat = optTXT->isChecked() ? -1 : 0;
    // Reads the flag set just above, so it must stay after it.
    m_session.ImportDelimiter = m_session.IsCSVFormat == -1 ? QChar(u',') : QChar(u'\t');
    m_session.RejectConflicts = optReject->isChecked() ? -1 : 0;
    m_session.OverwriteConflicts = optOverwrite->isChecked() ? -1 : 0;
    m_session.CreateOnConflict = optCreate->isChecked() ? -1 : 0;
    m_session.ImportFilePath = typedPath(txtFilePath->text());

    if (m_session.ImportFilePath.isEmpty()) {
        m_session.ErrorDisplay().ShowError(importText(181), 0, importText(134));
        return;
    }
    // Opening the file here catches a missing or unreadable one while the user can still correct
    // the path. The mapping dialog opens the file itself, so the probe is closed again.
    QFile probe(m_session.ImportFilePath);
    if (!probe.open(QIODevice::ReadOnly)) {
        m_session.ErrorDisplay().ShowError(importText(181), 0,
                                            importText(901, {m_session.ImportFilePath, probe.errorString()}));
        return;
    }
    probe.close();

    // Must be cleared before the dialog is constructed, because its constructor loads the file and
    // may set the flag.
    m_session.CloseMappingDialog = false;
    hide();
    {
        // Takes this window's parent as its own, since this window is hidden by now. The enclosing
        // block destroys the dialog before accept ends the modal show.
        FrmMapfile mapping(m_session, parentWidget());
        // A file of its field-name line alone closes the mapping dialog as it loads.
        if (m_session.CloseMappingDialog)
            m_session.CloseMappingDialog = false;
        else
            showModal(mapping);
    }
    // Reached however the mapping dialog ended; its result does not change this window's own.
    accept();
}

void FrmImport::cmmCancel_Click()
{
    reject();
}

} // namespace qv::import
