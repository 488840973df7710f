// Form1: the column-set test program's window. It names the logged-in user in its one-line list
// and on OK hides and opens the column-set options (ClsSlimOption) for that user; the options
// window's outcome (saved, failed or cancelled) unloads it, as Exit and closing it do, and
// unloading shuts the program down. The captions are fixed texts in every language.
#pragma once

#include "clsoptionlistener.h"

#include <QWidget>

#include <memory>

class QComboBox;
class QGroupBox;
class QPushButton;

namespace qv::options {
class ClsSlimOption;
class ProxyOptionDataCenter;
} // namespace qv::options

namespace qv::toolstartup {
class ToolStartUp;
}

namespace qv::slimoptn {

class Form1 : public QWidget, private options::ClsOptionListener {
    Q_OBJECT
public:
    // main is the program's start-up (MdlMain): its session, local database, user and shut-down.
    explicit Form1(toolstartup::ToolStartUp& main, QWidget* parent = nullptr);
    ~Form1() override;

    // The load handler: shows the window and names the logged-in user in ComUser.
    void Form_Load();
    // Opens the column-set options for the logged-in user (the window is hidden by then). When the
    // options window cannot be prepared no outcome follows: the window shows again.
    void ShowOption();
    // Shuts the program down once: the library lets go of the session, the local database is
    // closed, the session logged out and released; then unloaded() is emitted.
    void Unload();

    // The library object of the last ShowOption; null before.
    [[nodiscard]] options::ClsSlimOption* EventOption() const { return m_option.get(); }

    QGroupBox* Frame1 = nullptr;
    QComboBox* ComUser = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdExit = nullptr;

signals:
    // The window was unloaded and the program shut down.
    void unloaded();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void cmdOK_Click();
    // EventOption_OptionSuccess: every outcome ends the program.
    void OptionSuccess(options::Enum_OpitonSuccess Option_Success) override;
    void releaseOption();

    toolstartup::ToolStartUp& m_main;
    std::unique_ptr<options::ProxyOptionDataCenter> m_session;
    std::unique_ptr<options::ClsSlimOption> m_option;
    bool m_unloaded = false;
};

} // namespace qv::slimoptn
