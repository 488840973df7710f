// FrmShowErr shows an error: a title line with the error number, the description and, for refusals
// of the database, a detail pane opened by "Details >>". It beeps once when it is created and takes
// the dialog look of the current screen style. It has neither a default nor a cancel button.
#pragma once

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace qv::dialogs {

class FrmShowErr : public QDialog {
    Q_OBJECT
public:
    explicit FrmShowErr(QWidget* parent = nullptr);

    void setTitleLine(const QString& text);
    [[nodiscard]] QString titleLine() const;
    void setDescription(const QString& text);
    [[nodiscard]] QString description() const;
    void setDetail(const QString& text);
    [[nodiscard]] QString detail() const;
    // Shows or hides the detail button (hidden at first).
    void setDetailButtonVisible(bool visible);

    // Whether the detail pane is shown now.
    [[nodiscard]] bool detailShown() const;
    [[nodiscard]] int beepCount() const { return m_beeps; }

    [[nodiscard]] QLineEdit* Txt_Title() const { return m_title; }
    [[nodiscard]] QPlainTextEdit* Txt_ErrDescription() const { return m_description; }
    [[nodiscard]] QPlainTextEdit* TxtDetail() const { return m_detail; }
    [[nodiscard]] QPushButton* CmdDetail() const { return m_cmdDetail; }
    [[nodiscard]] QPushButton* CmdOk() const { return m_cmdOk; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void toggleDetail();

    QLineEdit* m_title = nullptr;
    QPlainTextEdit* m_description = nullptr;
    QPlainTextEdit* m_detail = nullptr;
    QPushButton* m_cmdDetail = nullptr;
    QPushButton* m_cmdOk = nullptr;
    bool m_showDetailMark = true;
    bool m_detailShown = false;
    int m_beeps = 0;
};

} // namespace qv::dialogs
