// FrmPopInputText: the modal input box that asks for a text and hands it back to its caller (the
// launcher ShowPopInputText), cut to a byte limit after OK; Cancel and closing the window hand the
// initial text back. It writes nothing and takes no part in the pop-up register.
#pragma once

#include "popupform.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace qv::popups {

class FrmPopInputText : public PopupForm {
    Q_OBJECT
public:
    explicit FrmPopInputText(QWidget* parent = nullptr);

    [[nodiscard]] QPlainTextEdit* textBox() const { return m_text; }
    // The question above the text (the launcher's Caption, also the window's title).
    [[nodiscard]] QLabel* promptLabel() const { return m_prompt; }
    [[nodiscard]] QPushButton* okButton() const { return m_ok; }
    [[nodiscard]] QPushButton* cancelButton() const { return m_cancel; }

    void clickOK();
    void clickCancel();

protected:
    void Form_Load() override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* m_prompt = nullptr;
    QPlainTextEdit* m_text = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace qv::popups
