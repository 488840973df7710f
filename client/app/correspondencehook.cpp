// The editor object lives from the main window's making to the shut-down; an editor window still
// open then stays open on its own (ClsWord lets go of it).
#include "correspondencehook.h"

#include "clientstartup.h"
#include "controllerregistry.h"

#include "childscreen.h"
#include "clscorrespondence.h"
#include "clscorrrecipients.h"
#include "clscorrespondencetemplate.h"
#include "clsword.h"
#include "frmcorrespondencemycorrespondencerequests.h"
#include "frmcorrespondencetemplates.h"
#include "frmmain.h"
#include "mdlwordmergefieldsprocess.h"

#include <memory>

namespace qv::client {

namespace {

// Ties the correspondence controllers, screens and merge-field editor to the client's start-up
// object. The controllers must be registered before the start-up runs its factories, and installed
// once it has made them; the window call then builds the editor. Everything is linked by plain
// pointers into objects the start-up owns, so uninstallCorrespondence has to run before
// ClientStartUp::ShutDown destroys them.
const QString kPersonal = QStringLiteral("ClsCorrespondenceTemplate.Personal");
const QString kPublic = QStringLiteral("ClsCorrespondenceTemplate.Public");
const QString kRequests = QStringLiteral("ClsCorrespondence");
const QString kRecipients = QStringLiteral("ClsCorrRecipients");

struct Editor {
    std::unique_ptr<wordmerge::ClsWord> word;
    std::unique_ptr<correspondence::WordWindowGate> gate;
};

Editor& editor()
{
    static Editor e;
    return e;
}

// Answers nullptr both when no controller has the name and when it is of another class; callers
// pass that on or test it.
correspondence::ClsCorrespondenceTemplate* templates(ClientStartUp& startUp, const QString& name)
{
    return dynamic_cast<correspondence::ClsCorrespondenceTemplate*>(startUp.controller(name));
}

void dropEditor()
{
    // The wiring is cleared first, so that nobody reaches the editor object while it is taken
    // down. The gate is then removed as listener before it is destroyed. On the first call both
    // pointers are null and nothing happens to them.
    correspondence::MdlWordMergeFieldsProcess::setWiring({});
    Editor& e = editor();
    if (e.word && e.gate)
        e.word->removeListener(e.gate.get());
    e.word.reset();
    e.gate.reset();
}

} // namespace

void registerCorrespondenceControllers()
{
    ControllerRegistry& registry = ControllerRegistry::instance();
    // The personal controller is added first, so its name stands for all four. Without this test a
    // second call would append them again, as the registry does not check for duplicates.
    if (registry.names().contains(kPersonal))
        return;
    registry.add(kPersonal, []() -> Result<std::unique_ptr<EntityController>> {
        return std::unique_ptr<EntityController>(new correspondence::ClsCorrespondenceTemplate(false));
    });
    registry.add(kPublic, []() -> Result<std::unique_ptr<EntityController>> {
        return std::unique_ptr<EntityController>(new correspondence::ClsCorrespondenceTemplate(true));
    });
    registry.add(kRequests, []() -> Result<std::unique_ptr<EntityController>> {
        return std::unique_ptr<EntityController>(new correspondence::ClsCorrespondence);
    });
    registry.add(kRecipients, []() -> Result<std::unique_ptr<EntityController>> {
        return std::unique_ptr<EntityController>(new correspondence::ClsCorrRecipients);
    });
}

void installCorrespondence(ClientStartUp& startUp)
{
    // The recipients follow the current request.
    auto* requests = dynamic_cast<correspondence::ClsCorrespondence*>(startUp.controller(kRequests));
    if (auto* recipients = dynamic_cast<correspondence::ClsCorrRecipients*>(startUp.controller(kRecipients))) {
        // The two controllers get pointers to each other's members: the recipients to the current
        // request, the requests to the recipients' recordset. Without a request controller the
        // host is null and the second link is not made.
        recipients->setRequestHost(requests ? &requests->Correspondence : nullptr);
        if (requests)
            requests->setRecipients(&recipients->CorrespondenceRecipientsRecordset);
    }
    correspondence::FrmCorrespondenceMyCorrespondenceRequests::registerScreen(
        requests, dynamic_cast<correspondence::ClsCorrRecipients*>(startUp.controller(kRecipients)));
    correspondence::FrmCorrespondenceTemplates::registerScreens(templates(startUp, kPersonal), templates(startUp, kPublic));
}

void setCorrespondenceWindow(ClientStartUp& startUp, QWidget* window)
{
    for (const QString& name : {kPersonal, kPublic}) {
        if (correspondence::ClsCorrespondenceTemplate* c = templates(startUp, name))
            c->setMainForm(window);
    }
    if (auto* requests = dynamic_cast<correspondence::ClsCorrespondence*>(startUp.controller(kRequests)))
        requests->setMainForm(window);
    // Dropped before the null test, so a null window leaves no editor behind and a new window
    // replaces the former one's editor.
    dropEditor();
    if (!window)
        return;
    Editor& e = editor();
    e.word = std::make_unique<wordmerge::ClsWord>();
    // Null when the window is not a FrmMain; the callback then leaves the focus alone, as it does
    // when no screen is active.
    auto* main = dynamic_cast<shell::FrmMain*>(window);
    e.gate = std::make_unique<correspondence::WordWindowGate>(window, [main] {
        if (main && main->activeScreen())
            main->activeScreen()->takeFocus();
    });
    e.word->addListener(e.gate.get());
    // Named last, when the gate already listens to the editor object. The wiring also holds the
    // local connection, which ShutDown closes.
    correspondence::MdlWordMergeFieldsProcess::setWiring(
        {.word = e.word.get(), .baseConn = startUp.BaseConn(), .mainWindow = window});
}

void uninstallCorrespondence(ClientStartUp& startUp)
{
    // Undoes the links between the controllers, then the screens' hold on them, and at last the
    // window and editor. It looks the controllers up by name again, so they must still exist.
    if (auto* recipients = dynamic_cast<correspondence::ClsCorrRecipients*>(startUp.controller(kRecipients)))
        recipients->setRequestHost(nullptr);
    if (auto* requests = dynamic_cast<correspondence::ClsCorrespondence*>(startUp.controller(kRequests)))
        requests->setRecipients(nullptr);
    correspondence::FrmCorrespondenceTemplates::registerScreens(nullptr, nullptr);
    correspondence::FrmCorrespondenceMyCorrespondenceRequests::registerScreen(nullptr, nullptr);
    setCorrespondenceWindow(startUp, nullptr);
    correspondence::ClsCorrespondence::DeleteMergedLetters();
}

} // namespace qv::client
