// FrmMain: the import tool's only window. Its Import menu runs the import library's wizard for
// contacts, accounts or products while the window is hidden, or imports the exported price lists and
// tells what came in; each command is enabled only when
// the user may create such records (asked again on every activation, from the rights loaded at
// start-up). Closing the window shuts the tool down.
#pragma once

#include <QMainWindow>

#include <memory>

class QAction;
class QListWidget;
class QMenu;

namespace qv::importtool {

class MdlMain;

class FrmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit FrmMain(MdlMain& main, QWidget* parent = nullptr);

    // The entry: starts the tool up and shows its window, which it answers; null when the program
    // is to end (its boxes already shown).
    [[nodiscard]] static std::unique_ptr<FrmMain> Open(MdlMain& main);

    // The activation handler: the caption and the commands' rights.
    void Form_Activate();
    void MnuImpContact_Click();
    void MnuImpAccount_Click();
    void MnuImpProduct_Click();
    void MnuImpPrice_Click();

    QMenu* MnuFile = nullptr;
    QAction* MnuExit = nullptr;
    QMenu* mnuImport = nullptr;
    QAction* MnuImpContact = nullptr;
    QAction* MnuImpAccount = nullptr;
    QAction* MnuImpProduct = nullptr;
    QAction* MnuImpPrice = nullptr;
    QListWidget* lv1 = nullptr;

signals:
    // The window was closed and the tool shut down.
    void unloaded();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void runImport(const QString& type, const QString& failureTitle);

    MdlMain& m_main;
};

} // namespace qv::importtool
