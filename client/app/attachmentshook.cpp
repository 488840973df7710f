// The controllers are made before the login (the start-up's controller stage); the hosts are the
// main data sources of the shared controllers of each kind, found by their registry names, so a kind
// whose controller the program does not make yet simply has no host.
#include "attachmentshook.h"

#include "clientstartup.h"
#include "controllerregistry.h"

#include "clsaccount.h"
#include "recordcontroller.h"
#include "clsattachment.h"
#include "clsnote.h"
#include "frmaccountattachments.h"
#include "frmaccountnotes.h"

namespace qv::client {

namespace {

// Connects the note and attachment controllers to the rest of the client in stages. Registration
// puts their factories in the controller registry. Installation then finds the finished
// controllers by name through the start-up, gives each list the data sources of its hosts and
// registers the notes and attachments tabs over them. Uninstallation walks the same names and
// hands over null in place of every pointer. No controller is kept here; each step looks it up
// again, so a missing one only leaves its part unconnected.
template <class T>
ControllerRegistry::Factory factoryOf(bool isPublic)
{
    // The flag is captured by value because the registry calls the factory later, when factoryOf
    // has long returned.
    return [isPublic]() -> Result<std::unique_ptr<EntityController>> {
        return std::unique_ptr<EntityController>(new T(isPublic));
    };
}

const QStringList& instances()
{
    // The positions count as well as the names: 0 and 1 are the public and personal notes, 2 and 3
    // the public and personal attachments. The code below picks entries by these indexes, so a
    // changed order would pair controllers with the wrong factory or tab.
    static const QStringList names{QStringLiteral("ClsNote.Public"), QStringLiteral("ClsNote.Personal"),
                                   QStringLiteral("ClsAttachment.Public"), QStringLiteral("ClsAttachment.Personal")};
    return names;
}

// The shared controller of each host kind.
const QList<std::pair<qint32, QString>>& hostControllers()
{
    static const QList<std::pair<qint32, QString>> hosts{{1, QStringLiteral("ClsOpportunity")},
                                                         {2, QStringLiteral("ClsAccount")},
                                                         {3, QStringLiteral("ClsContact")},
                                                         {4, QStringLiteral("ClsActivity")},
                                                         {6, QStringLiteral("ClsProposal")},
                                                         {7, QStringLiteral("ClsContract")},
                                                         {5, QStringLiteral("ClsQuote")},
                                                         {8, QStringLiteral("ClsProduct")}};
    return hosts;
}

// Serves both directions. With install false the same walk sets every host to null, so no list
// keeps a pointer into another controller's data source.
void nameHosts(ClientStartUp& startUp, bool install)
{
    for (const QString& name : instances()) {
        // The cast goes to the interface and not to a concrete class, so notes and attachments
        // share one loop; a controller that was not made gives null and is skipped.
        auto* list = dynamic_cast<attachments::HostedRows*>(startUp.controller(name));
        if (!list)
            continue;
        for (const auto& [kind, hostName] : hostControllers()) {
            EntityController* host = install ? startUp.controller(hostName) : nullptr;
            list->setHost(kind, host ? host->dataSource(0) : nullptr);
        }
    }
}

} // namespace

void registerAttachmentControllers()
{
    ControllerRegistry& registry = ControllerRegistry::instance();
    // The first name stands for all four, since they are added together below; a second call
    // therefore adds nothing.
    if (registry.names().contains(instances().first()))
        return;
    // The public instance of each kind first.
    registry.add(instances().at(0), factoryOf<attachments::ClsNote>(true));
    registry.add(instances().at(1), factoryOf<attachments::ClsNote>(false));
    registry.add(instances().at(2), factoryOf<attachments::ClsAttachment>(true));
    registry.add(instances().at(3), factoryOf<attachments::ClsAttachment>(false));
}

void installAttachments(ClientStartUp& startUp)
{
    // The hosts are named before any tab is registered, so the lists already know what they follow
    // when a tab takes them.
    nameHosts(startUp, true);
    // The account's notes and attachments tabs, over the shared account controller.
    auto* account = dynamic_cast<accounts::ClsAccount*>(startUp.controller(QStringLiteral("ClsAccount")));
    // Casting a missing controller gives null, so any of the three pointers may be null here. The
    // public list is passed before the personal one, here and in the calls below.
    attachments::FrmAccountNotes::registerScreen(
        account, dynamic_cast<attachments::ClsNote*>(startUp.controller(instances().at(0))),
        dynamic_cast<attachments::ClsNote*>(startUp.controller(instances().at(1))));
    attachments::FrmAccountAttachments::registerScreen(
        account, dynamic_cast<attachments::ClsAttachment*>(startUp.controller(instances().at(2))),
        dynamic_cast<attachments::ClsAttachment*>(startUp.controller(instances().at(3))));
    // The same tabs of the other hosts; a host the program does not make has no tab.
    for (const auto& [form, hostName, notes] :
         {std::tuple{"FrmOpportunityAttachments", "ClsOpportunity", false},
          std::tuple{"FrmContactAttachments", "ClsContact", false},
          std::tuple{"FrmActivityAttachments", "ClsActivity", false},
          std::tuple{"FrmProposalAttachments", "ClsProposal", false},
          std::tuple{"FrmContractAttachments", "ClsContract", false},
          std::tuple{"FrmOpportunityNotes", "ClsOpportunity", true}, std::tuple{"FrmContactNotes", "ClsContact", true},
          std::tuple{"FrmProposalNotes", "ClsProposal", true}, std::tuple{"FrmContractNotes", "ClsContract", true},
          std::tuple{"FrmQuoteAttachments", "ClsQuote", false}, std::tuple{"FrmQuoteNotes", "ClsQuote", true},
          std::tuple{"FrmProductAttachments", "ClsProduct", false}, std::tuple{"FrmProductNotes", "ClsProduct", true}}) {
        // The third element of a row picks the tab class: "FrmQuoteNotes" with true goes to the
        // notes tab, "FrmQuoteAttachments" with false to the attachments tab. Both are registered
        // under the row's form name over the same host. Activities have an attachments row only.
        auto* host = dynamic_cast<records::RecordController*>(startUp.controller(QLatin1String(hostName)));
        if (notes)
            attachments::FrmAccountNotes::registerScreen(
                QLatin1String(form), host, dynamic_cast<attachments::ClsNote*>(startUp.controller(instances().at(0))),
                dynamic_cast<attachments::ClsNote*>(startUp.controller(instances().at(1))));
        else
            attachments::FrmAccountAttachments::registerScreen(
                QLatin1String(form), host,
                dynamic_cast<attachments::ClsAttachment*>(startUp.controller(instances().at(2))),
                dynamic_cast<attachments::ClsAttachment*>(startUp.controller(instances().at(3))));
    }
}

void setAttachmentsWindow(ClientStartUp& startUp, QWidget* window)
{
    // Leaves out the two note names, as only the attachment controllers take a window.
    for (const QString& name : instances().mid(2)) {
        if (auto* list = dynamic_cast<attachments::ClsAttachment*>(startUp.controller(name)))
            list->setMainForm(window);
    }
}

void uninstallAttachments(ClientStartUp& startUp)
{
    attachments::FrmAccountAttachments::registerScreen(nullptr, nullptr, nullptr);
    attachments::FrmAccountNotes::registerScreen(nullptr, nullptr, nullptr);
    // These two lists repeat the form names of the table in installAttachments, split by kind. A
    // form added there must be added here too, or its tab stays registered with the old
    // controllers.
    for (const char* form : {"FrmOpportunityAttachments", "FrmContactAttachments", "FrmActivityAttachments",
                             "FrmProposalAttachments", "FrmContractAttachments", "FrmQuoteAttachments", "FrmProductAttachments"})
        attachments::FrmAccountAttachments::registerScreen(QLatin1String(form), nullptr, nullptr, nullptr);
    for (const char* form : {"FrmOpportunityNotes", "FrmContactNotes", "FrmProposalNotes", "FrmContractNotes", "FrmQuoteNotes", "FrmProductNotes"})
        attachments::FrmAccountNotes::registerScreen(QLatin1String(form), nullptr, nullptr, nullptr);
    // The controllers are reached through startUp, so this and the next step have an effect only
    // while it can still answer for them.
    setAttachmentsWindow(startUp, nullptr);
    nameHosts(startUp, false);
}

} // namespace qv::client
