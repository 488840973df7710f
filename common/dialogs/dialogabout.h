// DialogAbout, the about box: the program's icon, title, version and legal notice, a hidden line
// that scrolls the installation summary when the user asks for it (a double-click with the left
// button and Shift, Ctrl and Alt held), and a button that starts the system information program
// registered on this computer, if any.
#pragma once

#include "aboutsummary.h"

#include <QDialog>

#include <optional>

class QLabel;
class QPushButton;
class QTimer;

namespace qv::dialogs {

class DialogAbout : public QDialog {
    Q_OBJECT
public:
    // programTitle defaults to text 198; the store is the installation's unless given.
    DialogAbout(const ProgramVersion& version, const QString& legalNotice, QWidget* parent = nullptr,
                const QString& programTitle = {}, const std::optional<registry::RegistryStore>& store = std::nullopt);

    [[nodiscard]] const QString& summaryText() const { return m_scrollText; }
    [[nodiscard]] bool scrolling() const;
    [[nodiscard]] int scrollPosition() const { return m_position; }
    // One step of the scroll (the timer's tick).
    void tick();
    // Starts the system information program; false (after a box) when there is none.
    bool startSystemInfo();

    [[nodiscard]] QLabel* LabelVersion() const { return m_version; }
    [[nodiscard]] QLabel* LabelColorEggs() const { return m_eggs; }
    [[nodiscard]] QPushButton* CmdOK() const { return m_cmdOK; }
    [[nodiscard]] QPushButton* CmdSysInfo() const { return m_cmdSysInfo; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void done(int result) override;

private:
    void showBlank();
    void showFromPosition();

    std::optional<registry::RegistryStore> m_store;
    QString m_programTitle;
    QString m_scrollText;
    int m_position = 0;
    Qt::MouseButton m_pressedButton = Qt::NoButton;
    Qt::KeyboardModifiers m_pressedModifiers;
    QLabel* m_version = nullptr;
    QLabel* m_eggs = nullptr;
    QPushButton* m_cmdOK = nullptr;
    QPushButton* m_cmdSysInfo = nullptr;
    QTimer* m_timer = nullptr;
};

} // namespace qv::dialogs
