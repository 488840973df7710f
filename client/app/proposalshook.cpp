#include "proposalshook.h"

#include "clientstartup.h"
#include "controllerregistry.h"

#include "clsaccount.h"
#include "clscontractpayments.h"
#include "clscontractproducts.h"
#include "clscontact.h"
#include "clsopportunity.h"
#include "clssalesdocument.h"
#include "clssalestemplate.h"
#include "docbundle/datacenterbundleserver.h"
#include "docbundle/tglobalproperties.h"
#include "frmaccountslist.h"
#include "mdldatacenter.h"
#include "clshostcategory.h"
#include "recordcontroller.h"

#include <QSet>

#include <algorithm>
#include <functional>
#include <vector>

namespace qv::client {

namespace {

using proposals::ClsSalesDocument;
using proposals::ClsSalesTemplate;

// The template controllers with the list screen of each.
constexpr std::pair<const ClsSalesTemplate::Spec& (*)(), accounts::FrmAccountsList::Entity> kTemplateKinds[] = {
    {&ClsSalesTemplate::proposalTemplates, accounts::FrmAccountsList::Entity::ProposalTemplate},
    {&ClsSalesTemplate::contractTemplates, accounts::FrmAccountsList::Entity::ContractTemplate}};

ClsSalesDocument* documents(ClientStartUp& startUp, const ClsSalesDocument::Spec& spec)
{
    return dynamic_cast<ClsSalesDocument*>(startUp.controller(spec.controller));
}

// The tabs' hosts: the lists the account, contact and opportunity screens show (none: unhooked).
void hookHosts(ClientStartUp& startUp, ClsSalesDocument& document, bool on)
{
    auto* account = dynamic_cast<accounts::ClsAccount*>(startUp.controller(QStringLiteral("ClsAccount")));
    auto* contact = dynamic_cast<accounts::ClsContact*>(startUp.controller(QStringLiteral("ClsContact")));
    auto* opportunity =
        dynamic_cast<opportunities::ClsOpportunity*>(startUp.controller(QStringLiteral("ClsOpportunity")));
    using Host = ClsSalesDocument::HostKind;
    document.setHost(Host::Account, on && account ? &account->AccountRecordset : nullptr);
    document.setHost(Host::Contact, on && contact ? &contact->ContactRecordset : nullptr);
    document.setHost(Host::Opportunity, on && opportunity ? &opportunity->OpportunityRecordset : nullptr);
}

// An approved (locked) proposal's or contract's tabs are read-only from the moment they show, as
// the document itself: a contract's lines and payments, and the categories while they stand on a
// locked document, lock with it (no New, Copy or Delete, no editable cell, the status bar
// says why) instead of refusing a change once typed; the attachments lock by their own rule. A new
// or copied document not stored yet locks nothing (a copy may carry its source's lock value).
class DocumentLocks {
public:
    // A list that locks while the document current in its host is locked; host() names the
    // document list it stands on now (none: it locks nothing).
    struct Part {
        datasource::ClsRecordset* rows;
        std::function<datasource::ClsRecordset*()> host;
    };

    void follow(std::vector<datasource::ClsRecordset*> documents, std::vector<Part> parts)
    {
        for (datasource::ClsRecordset* d : m_documents)
            d->removeListener(&m_documentEvents);
        for (const Part& p : m_parts)
            p.rows->removeListener(&m_partEvents);
        m_documents = std::move(documents);
        m_parts = std::move(parts);
        for (datasource::ClsRecordset* d : m_documents)
            d->addListener(&m_documentEvents);
        for (const Part& p : m_parts)
            p.rows->addListener(&m_partEvents);
        apply();
    }
    ~DocumentLocks() { follow({}, {}); }

private:
    // The documents moving, read again or changing their edit status.
    class DocumentEvents : public datasource::ClsRecordsetListener {
    public:
        explicit DocumentEvents(DocumentLocks& owner) : m_owner(owner) {}
        void DataSourceInit() override { m_owner.apply(); }
        void DataSourceRefresh() override { m_owner.apply(); }
        void RecordPointerChange() override { m_owner.apply(); }
        void RecordPointerChange2() override { m_owner.apply(); }
        void EditStatusChange() override { m_owner.apply(); }
        void dataSourceDestroyed(datasource::ClsRecordset* source) override { m_owner.forget(source); }

    private:
        DocumentLocks& m_owner;
    };
    // A part opened on another host or read again: the lock is set before its grid, bound later,
    // takes its commands from the rows read.
    class PartEvents : public datasource::ClsRecordsetListener {
    public:
        explicit PartEvents(DocumentLocks& owner) : m_owner(owner) {}
        void SysDataSourceInit() override { m_owner.apply(); }
        void SysDataSourceRefresh() override { m_owner.apply(); }
        void dataSourceDestroyed(datasource::ClsRecordset* source) override { m_owner.forget(source); }

    private:
        DocumentLocks& m_owner;
    };

    [[nodiscard]] bool lockedDocument(datasource::ClsRecordset* document) const
    {
        using datasource::Enum_EditStatus;
        if (!document || std::find(m_documents.begin(), m_documents.end(), document) == m_documents.end()
            || document->Rows() == 0)
            return false;
        const Enum_EditStatus status = document->EditStatus();
        if (status == Enum_EditStatus::E_Query || status == Enum_EditStatus::E_Nothing
            || status == Enum_EditStatus::E_AddNew || status == Enum_EditStatus::E_Copy)
            return false;
        const Result<bool> value = records::RecordController::valueOf(*document, QStringLiteral("F_LOCKED")).toBoolean();
        return value.ok() && value.value();
    }
    void apply()
    {
        // A lock set here raises the part's own events; those change nothing further.
        for (const Part& p : m_parts) {
            const bool locked = lockedDocument(p.host());
            if (locked)
                p.rows->setLocked(true);
            else if (m_lockedHere.contains(p.rows))
                p.rows->setLocked(false);
            if (locked)
                m_lockedHere.insert(p.rows);
            else
                m_lockedHere.remove(p.rows);
        }
    }
    void forget(datasource::ClsRecordset* source)
    {
        std::erase(m_documents, source);
        std::erase_if(m_parts, [source](const Part& p) { return p.rows == source; });
        m_lockedHere.remove(source);
    }

    DocumentEvents m_documentEvents{*this};
    PartEvents m_partEvents{*this};
    std::vector<datasource::ClsRecordset*> m_documents;
    std::vector<Part> m_parts;
    // The parts this lock locked: only those it unlocks (another rule may lock a part too).
    QSet<datasource::ClsRecordset*> m_lockedHere;
};

DocumentLocks& documentLocks()
{
    static DocumentLocks locks;
    return locks;
}

// The tabs that lock with an approved document: a contract's lines and payments and the categories
// of either kind. The execution notes stay open: they are written while an approved document runs.
void lockApprovedDocuments(ClientStartUp& startUp)
{
    std::vector<datasource::ClsRecordset*> lists;
    for (const ClsSalesDocument::Spec* spec : {&ClsSalesDocument::proposals(), &ClsSalesDocument::contracts()})
        if (ClsSalesDocument* document = documents(startUp, *spec))
            lists.push_back(&document->DocumentRecordset);
    std::vector<DocumentLocks::Part> parts;
    ClsSalesDocument* contract = documents(startUp, ClsSalesDocument::contracts());
    datasource::ClsRecordset* contracts = contract ? &contract->DocumentRecordset : nullptr;
    if (auto* lines = dynamic_cast<contracts::ClsContractProducts*>(startUp.controller(QStringLiteral("ClsContractProducts"))))
        parts.push_back({&lines->LinesRecordset, [contracts] { return contracts; }});
    if (auto* payments = dynamic_cast<contracts::ClsContractPayments*>(startUp.controller(QStringLiteral("ClsContractPayments"))))
        parts.push_back({&payments->PaymentsRecordset, [contracts] { return contracts; }});
    if (auto* assigned = dynamic_cast<categories::ClsHostCategory*>(startUp.controller(QStringLiteral("ClsHostCategory"))))
        parts.push_back({&assigned->CategoryRecordset, [assigned] { return assigned->host(); }});
    documentLocks().follow(std::move(lists), std::move(parts));
}

} // namespace

void registerProposalControllers()
{
    ControllerRegistry& registry = ControllerRegistry::instance();
    if (!registry.names().contains(QStringLiteral("ClsContractProducts")))
        registry.add(QStringLiteral("ClsContractProducts"), []() -> Result<std::unique_ptr<EntityController>> {
            return std::unique_ptr<EntityController>(new contracts::ClsContractProducts);
        });
    if (!registry.names().contains(QStringLiteral("ClsContractPayments")))
        registry.add(QStringLiteral("ClsContractPayments"), []() -> Result<std::unique_ptr<EntityController>> {
            return std::unique_ptr<EntityController>(new contracts::ClsContractPayments);
        });
    for (const ClsSalesDocument::Spec* spec : {&ClsSalesDocument::proposals(), &ClsSalesDocument::contracts()}) {
        if (registry.names().contains(spec->controller))
            continue;
        registry.add(spec->controller, [spec]() -> Result<std::unique_ptr<EntityController>> {
            return std::unique_ptr<EntityController>(new ClsSalesDocument(*spec));
        });
    }
    for (const auto& [spec, entity] : kTemplateKinds) {
        const ClsSalesTemplate::Spec* s = &spec();
        if (registry.names().contains(s->controller))
            continue;
        registry.add(s->controller, [s]() -> Result<std::unique_ptr<EntityController>> {
            return std::unique_ptr<EntityController>(new ClsSalesTemplate(*s));
        });
    }
}

void installProposals(ClientStartUp& startUp)
{
    using Entity = accounts::FrmAccountsList::Entity;
    for (const auto& [spec, entity] : {std::pair{&ClsSalesDocument::proposals(), Entity::Proposal},
                                       std::pair{&ClsSalesDocument::contracts(), Entity::Contract}}) {
        ClsSalesDocument* document = documents(startUp, *spec);
        if (document)
            hookHosts(startUp, *document, true);
        accounts::FrmAccountsList::registerScreens(entity, document);
    }
    for (const auto& [spec, entity] : kTemplateKinds)
        accounts::FrmAccountsList::registerScreens(entity, dynamic_cast<ClsSalesTemplate*>(startUp.controller(spec().controller)));
    // The documents' combined documents reach their nodes and files through this session.
    if (MdlDataCenter* dc = startUp.dataCenter())
        docbundle::TGlobalProperties::setG_DataCenter(std::make_shared<docbundle::DataCenterBundleServer>(dc->DataCenter()));
    // A contract's products follow the contract the screens show.
    if (auto* lines = dynamic_cast<contracts::ClsContractProducts*>(startUp.controller(QStringLiteral("ClsContractProducts")))) {
        ClsSalesDocument* contract = documents(startUp, ClsSalesDocument::contracts());
        lines->setContractHost(contract ? &contract->DocumentRecordset : nullptr);
    }
    // So do its payments.
    if (auto* payments = dynamic_cast<contracts::ClsContractPayments*>(startUp.controller(QStringLiteral("ClsContractPayments")))) {
        ClsSalesDocument* contract = documents(startUp, ClsSalesDocument::contracts());
        payments->setHost(contract ? &contract->DocumentRecordset : nullptr);
    }
    // Both, with the categories, read-only while it is approved.
    lockApprovedDocuments(startUp);
}

void uninstallProposals(ClientStartUp& startUp)
{
    documentLocks().follow({}, {});
    docbundle::TGlobalProperties::setG_DataCenter(nullptr);
    if (auto* lines = dynamic_cast<contracts::ClsContractProducts*>(startUp.controller(QStringLiteral("ClsContractProducts"))))
        lines->setContractHost(nullptr);
    if (auto* payments = dynamic_cast<contracts::ClsContractPayments*>(startUp.controller(QStringLiteral("ClsContractPayments"))))
        payments->setHost(nullptr);
    for (const auto& [spec, entity] : kTemplateKinds)
        accounts::FrmAccountsList::registerScreens(entity, nullptr);
    using Entity = accounts::FrmAccountsList::Entity;
    for (const auto& [spec, entity] : {std::pair{&ClsSalesDocument::proposals(), Entity::Proposal},
                                       std::pair{&ClsSalesDocument::contracts(), Entity::Contract}}) {
        accounts::FrmAccountsList::registerScreens(entity, nullptr);
        if (ClsSalesDocument* document = documents(startUp, *spec))
            hookHosts(startUp, *document, false);
    }
}

} // namespace qv::client
