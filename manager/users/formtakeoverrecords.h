// FormTakeOverRecords, the record take-over dialog: which record type (or all of them), from the
// user shown and to the user chosen. The users screen fills the source and the target list before
// each showing; the record types are filled when the dialog is activated, with none chosen, and OK
// is offered only once a record type and a target are both chosen. The dialog hands over nothing
// itself: its opener reads m_ModuleResult (1 after OK, -1 after Cancel, Escape or the close box)
// and the two chosen item data.
#pragma once

#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qv::manager::users {

// The record types offered, in list order: the text number and the record type code (0: all).
struct TakeOverType {
    int text;
    qint32 type;
};
inline constexpr TakeOverType kTakeOverTypes[] = {{1199, 0}, {1100, 1}, {1101, 2}, {1102, 3},
                                                  {1103, 4}, {1104, 6}, {1108, 20}, {1109, 16}};

// "login - surname given" with every part that has no value left out and the separators kept.
[[nodiscard]] QString takeOverUserLabel(const QString& login, const QString& surname, const QString& given);

class FormTakeOverRecords final : public QDialog {
    Q_OBJECT
public:
    // owner: the window the dialog is centred on.
    explicit FormTakeOverRecords(QWidget* owner);

    // 0 when activated, 1 after OK, -1 after Cancel.
    qint32 m_ModuleResult = 0;

    QLabel* Label2 = nullptr;
    QComboBox* ComboEntityRecordType = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* TextFromUser = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* ComboToUser = nullptr;
    QPushButton* CmdOK = nullptr;
    QPushButton* CmdCancel = nullptr;

    // Form_Load: the texts of the form, its labels and buttons.
    void LoadTakeOverCaptions();
    // Form_Activate: the record types afresh, none chosen; the result back to 0; OK by the lists.
    void Form_Activate();
    // OK is enabled exactly when both lists have a chosen entry.
    void UpdateOKButton();
    void CmdOK_Click();
    void CmdCancel_Click();

    // Centres the dialog on its owner (its size kept).
    void centreOnOwner();

protected:
    void showEvent(QShowEvent* event) override;
    // Escape and the close box.
    void reject() override;
};

} // namespace qv::manager::users
