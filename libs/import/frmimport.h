// frmImport: the first window of a contact, account or product import. The user picks the file,
// its format, whether its first line holds field names and the conflict rule; OK checks that the
// file opens, stores the choices in the session, hides this window and shows the mapping dialog,
// and this window's modal show ends only when the mapping dialog (and what it runs) has closed.
// Loading starts a new import log: the log of the previous import is deleted.
#pragma once

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace qv::import {

struct ImportSession;

class FrmImport : public QDialog {
    Q_OBJECT
public:
    explicit FrmImport(ImportSession& session, QWidget* parent = nullptr);

    // The controls, by their names (tests drive them).
    QGroupBox* fmeInput = nullptr;
    QLabel* labFile = nullptr;
    QLineEdit* txtFilePath = nullptr;
    QPushButton* cmmBrowse = nullptr;
    QGroupBox* fmeFromat = nullptr;
    QRadioButton* optCSV = nullptr;
    QRadioButton* optTXT = nullptr;
    QCheckBox* chkMap = nullptr;
    QGroupBox* fmeResolution = nullptr;
    QRadioButton* optReject = nullptr;
    QRadioButton* optOverwrite = nullptr;
    QRadioButton* optCreate = nullptr;
    QPushButton* cmmOK = nullptr;
    QPushButton* cmmCancel = nullptr;

    // The open-file filter for the chosen format, in Qt's form.
    [[nodiscard]] QString browseFilter() const;
    // The path a user typed or pasted, without the blanks, quotes or file-URL form around it.
    [[nodiscard]] static QString typedPath(const QString& text);

    void cmmBrowse_Click();
    void cmmOK_Click();
    void cmmCancel_Click();

private:
    void build();
    void load();

    ImportSession& m_session;
    QString m_lastChosen; // the open-file dialog keeps the last name chosen
};

} // namespace qv::import
