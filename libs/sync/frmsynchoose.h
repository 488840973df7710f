// FrmSynChoose, the transfer type chooser: for the item type being edited, the other side ("<None>"
// or the item store), the operation (Import, Export, Synchronize) and, through Browse, the store's
// collections (FrmSynContent); Option opens the store accounts (FrmOutLookOption). Both ask for a
// store account first. OK copies the pending choice into SynEditParam; nothing is written to the
// server here.
#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace qv::sync {

class FrmSynChoose : public QDialog {
    Q_OBJECT
public:
    // itemText: the text of the item type highlighted in the configure dialog.
    explicit FrmSynChoose(const QString& itemText, QWidget* parent = nullptr);

    // False when the dialog cannot open (a direction outside 1 to 3); it closes as it opens.
    [[nodiscard]] bool Form_Load();
    // The folder box again, as when the dialog gets the focus back.
    void Form_Activate();
    void lstTran_Click();
    void OptSynType_Click(int Index);
    void CmdOk_Click();
    void cmdCancel_Click();
    void cmdBrowse_Click();
    void cmdOption_Click();

    QLabel* lblChooseExplain = nullptr;
    QLabel* lblAvail = nullptr;
    QListWidget* lstTran = nullptr; // 0 "<None>", 1 the item store
    QGroupBox* frmOperation = nullptr;
    QRadioButton* OptSynType[4] = {}; // 1 Import, 2 Export, 3 Synchronize; 0 unused
    QLabel* lblFolder = nullptr;
    QLineEdit* txtFolder = nullptr;
    QPushButton* cmdBrowse = nullptr;
    QPushButton* cmdOption = nullptr;
    QPushButton* CmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    bool event(QEvent* event) override;

private:
    void build();
    void SetCaptions();

    QString m_itemText;
    QString m_TransSource;
    qint32 m_TransType = 0;
    QString m_TransTypePic;
};

// Shows the chooser modally over owner (nothing when it cannot open).
void ShowChooser(const QString& itemText, QWidget* owner);

} // namespace qv::sync
