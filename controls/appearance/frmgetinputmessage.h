// FrmGetInputMessage: the small modal dialog in which the user types a new name or picks one from a
// recordset's column. On OK it tells whether the name equals the column in some row (and that row's
// id) or is new; the public fields outlive the closing so that its owner reads them afterwards.
#pragma once

#include "recordset.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

namespace qv::appearance {

enum class GetInput_SelectResult : qint32 { Input_CommandNothing = 0, Input_CommandOk = 1, Input_CommandCancel = 2 };
enum class GetInput_InputResult : qint32 { Input_IsNothing = 0, Input_IsSelect = 1, Input_IsNew = 2 };

class FrmGetInputMessage : public QDialog {
    Q_OBJECT
public:
    explicit FrmGetInputMessage(QWidget* parent = nullptr);

    qv::Recordset* RstSource = nullptr; // the caller's recordset; its position moves as the list is read
    GetInput_SelectResult SelectResult = GetInput_SelectResult::Input_CommandNothing;
    GetInput_InputResult InputResult = GetInput_InputResult::Input_IsNothing;
    QString ListConnField;
    QString IDField;
    QString IDValue; // written only when a row matches; otherwise kept from one showing to the next
    QString MyFontName;
    qint32 MyFontSize = 0;
    qint32 MyBackColor = 0;

    [[nodiscard]] QString InputName() const { return m_inputName; }
    void setInputName(const QString& name) { m_inputName = name; }

    // Loads the form afresh (results, list, style, texts) and runs it modally until it closes.
    void showModal();

    [[nodiscard]] QComboBox* cmbListShow() const { return m_cmbListShow; }
    [[nodiscard]] QPushButton* cmdOK() const { return m_cmdOK; }
    [[nodiscard]] QPushButton* cmdCancel() const { return m_cmdCancel; }
    [[nodiscard]] QLabel* lblListShow() const { return m_lblListShow; }

protected:
    void done(int result) override;

private:
    void load();
    [[nodiscard]] bool LoadListShow();
    void SetMyStyle();
    void onOk();

    QLabel* m_lblListShow;
    QComboBox* m_cmbListShow;
    QPushButton* m_cmdOK;
    QPushButton* m_cmdCancel;
    QString m_inputName;
};

} // namespace qv::appearance
