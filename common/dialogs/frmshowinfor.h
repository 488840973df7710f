// FrmShowInfor shows an information text with one OK button, the default button. It beeps once
// when it is created and takes the dialog look of the current screen style.
#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace qv::dialogs {

class FrmShowInfor : public QDialog {
    Q_OBJECT
public:
    explicit FrmShowInfor(QWidget* parent = nullptr);

    void setDescription(const QString& text);
    [[nodiscard]] QString description() const;
    [[nodiscard]] int beepCount() const { return m_beeps; }

    [[nodiscard]] QPlainTextEdit* Txt_ErrDescription() const { return m_description; }
    [[nodiscard]] QPushButton* CmdOk() const { return m_cmdOk; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPlainTextEdit* m_description = nullptr;
    QPushButton* m_cmdOk = nullptr;
    int m_beeps = 0;
};

} // namespace qv::dialogs
