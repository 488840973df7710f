// FrmMainAlert: the alarm's small window (5,415 x 2,880 twips, fixed border, no minimise or
// maximise button, centred): a read-only multi-line text on the button-face colour and an OK button
// that closes it. It beeps when it loads and stays above every other window. FrmMainAlertWindow is
// the AlertWindow over it: each showing loads a new window, which goes when it is closed, and the
// notifications use a second one of their own.
#pragma once

#include "alertwindow.h"

#include <QDialog>
#include <QPointer>

#include <functional>

class QPlainTextEdit;
class QPushButton;

namespace qv::alerts {

class FrmMainAlert : public QDialog {
    Q_OBJECT
public:
    explicit FrmMainAlert(QWidget* parent = nullptr);

    [[nodiscard]] QPlainTextEdit* Txt_ErrDescription() const { return m_text; }
    [[nodiscard]] QPushButton* CmdOk() const { return m_ok; }
    [[nodiscard]] int beeps() const { return m_beeps; }

    void setFontNameSize(const QString& name, float size);

private:
    QPlainTextEdit* m_text = nullptr;
    QPushButton* m_ok = nullptr;
    int m_beeps = 0;
};

class FrmMainAlertWindow : public AlertWindow {
public:
    // Runs the loaded window until it is closed (default: exec()); tests close it themselves.
    using Runner = std::function<void(FrmMainAlert&)>;

    explicit FrmMainAlertWindow(Runner runner = {});
    ~FrmMainAlertWindow() override;

    [[nodiscard]] bool isOpen() const override { return !m_form.isNull(); }
    [[nodiscard]] QString text() const override;
    void setCaption(const QString& caption) override;
    void setText(const QString& text) override;
    void showModal(const QString& caption, const QString& text) override;
    [[nodiscard]] QString fontName() const override { return m_fontName; }
    [[nodiscard]] float fontSize() const override { return m_fontSize; }
    void setFont(const QString& name, float size) override;

    // The window while it is shown, or null.
    [[nodiscard]] FrmMainAlert* form() const { return m_form; }

private:
    Runner m_runner;
    QPointer<FrmMainAlert> m_form;
    QString m_shown; // the whole text shown, with its CR LF
    QString m_fontName = QStringLiteral("MS Sans Serif");
    float m_fontSize = 9.75f;
};

} // namespace qv::alerts
