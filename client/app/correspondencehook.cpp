// The editor object lives from the main window's making to the shut-down; an editor window still
// open then stays open on its own (ClsWord lets go of it).
#include "correspondencehook.h"

#include "clientstartup.h"

#include "childscreen.h"
#include "clsword.h"
#include "frmmain.h"
#include "mdlwordmergefieldsprocess.h"

#include <memory>

namespace qv::client {

namespace {

struct Editor {
    std::unique_ptr<wordmerge::ClsWord> word;
    std::unique_ptr<correspondence::WordWindowGate> gate;
};

Editor& editor()
{
    static Editor e;
    return e;
}

void dropEditor()
{
    correspondence::MdlWordMergeFieldsProcess::setWiring({});
    Editor& e = editor();
    if (e.word && e.gate)
        e.word->removeListener(e.gate.get());
    e.word.reset();
    e.gate.reset();
}

} // namespace

void setCorrespondenceWindow(ClientStartUp& startUp, QWidget* window)
{
    dropEditor();
    if (!window)
        return;
    Editor& e = editor();
    e.word = std::make_unique<wordmerge::ClsWord>();
    auto* main = dynamic_cast<shell::FrmMain*>(window);
    e.gate = std::make_unique<correspondence::WordWindowGate>(window, [main] {
        if (main && main->activeScreen())
            main->activeScreen()->takeFocus();
    });
    e.word->addListener(e.gate.get());
    correspondence::MdlWordMergeFieldsProcess::setWiring(
        {.word = e.word.get(), .baseConn = startUp.BaseConn(), .mainWindow = window});
}

void uninstallCorrespondence(ClientStartUp& startUp)
{
    setCorrespondenceWindow(startUp, nullptr);
}

} // namespace qv::client
