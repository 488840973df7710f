// The lists are the records base's declared scopes; the save is its one-row save, so a document's
// or template's save answers like every other record save.
#include "clssalestree.h"

#include "clsfields.h"
#include "fieldevents.h"
#include "frmdocumenttree.h"
#include "mdldatacenter.h"
#include "proxy/datacenter.h"

#include <exception>

namespace qv::proposals {

using datasource::ClsFields;
using datasource::ClsRecordset;
using datasource::Enum_EditStatus;
using records::Failed;
using records::Saved;

namespace {

// Controller, table, key, name, fields, module; the own, team's, all, audit and recycle-bin lists;
// the account's, contact's and opportunity's tabs; the number, currency and the server's figures.
const ClsSalesTree::Spec& kind(int index)
{
    static const ClsSalesTree::Spec kinds[] = {
    {"ClsProposal", "TBLPROPOSAL", "F_PPSID", "F_PPSNAME", "ProposalList", 30, 601, 602, 603, 604, 2004, 216, 312, 113,
     "F_PPSNO", {}, {}},
    {"ClsContract", "TBLSLCNTRCT", "F_SCID", "F_SCNAME", "ContractList", 31, 701, 702, 703, 704, 2005, 215, 311, 112,
     "F_SCNO", "F_SCCURRIDX", {"F_TTPRICE", "F_TTPAYVALUE"}},
    {"ClsProposalTemplate", "TBLPPSTMPLT", "F_PPSTID", "F_PPSTNAME", "ProposalTemplate", 34, 607, 0, 0, 0, 0, 0, 0, 0, {}, {}, {}},
    {"ClsContractTemplate", "TBLSCTMPLT", "F_SCTID", "F_SCTNAME", "ContractTemplate", 33, 712, 0, 0, 0, 0, 0, 0, 0, {}, {}, {}}};
    return kinds[index];
}

} // namespace

const ClsSalesTree::Spec& ClsSalesTree::proposals() { return kind(0); }
const ClsSalesTree::Spec& ClsSalesTree::contracts() { return kind(1); }
const ClsSalesTree::Spec& ClsSalesTree::proposalTemplates() { return kind(2); }
const ClsSalesTree::Spec& ClsSalesTree::contractTemplates() { return kind(3); }

ClsSalesTree::ClsSalesTree(Spec spec, QObject* parent) : QObject(parent), m_spec(std::move(spec)) {}

ClsSalesTree::~ClsSalesTree() = default;

void ClsSalesTree::declareTree(ClsRecordset& rows, const QString& member, bool startingQuery, Declaration declaration)
{
    declaration.sources = {{&rows, member, {}}};
    declaration.keyField = m_spec.key;
    const std::pair<qint32, qint32> lists[] = {{1, m_spec.myList},          {2, m_spec.teamList},    {3, m_spec.allList},
                                               {4, m_spec.auditList},       {5, m_spec.accountList}, {6, m_spec.contactList},
                                               {7, m_spec.opportunityList}, {8, m_spec.recycleList}};
    for (const auto& [code, frame] : lists) {
        // The tabs and the recycle bin open as they are; the lists of the user's choosing start with
        // the screen's query.
        if (frame != 0)
            declaration.scopes.append({code, m_spec.fields, startingQuery && code <= 4, frame});
    }
    declaration.fetchSource = QStringLiteral("Event") + member + QStringLiteral("_DataSourceInitUser");
    declaration.serverClock = true;
    declareList(std::move(declaration));
}

bool ClsSalesTree::runCommand(const QString& word)
{
    try {
        if (word == QLatin1String("CombinedDocument"))
            (void)openDocumentTree();
        else if (!runTreeWord(word))
            return false;
    } catch (const std::exception& ex) {
        reportException(word, ex);
    }
    return true;
}

FrmDocumentTree* ClsSalesTree::openDocumentTree()
{
    ClsRecordset& ds = mainSource();
    if (!session() || isQueryOrNothing(ds) || ds.Rows() == 0)
        return nullptr;
    return FrmDocumentTree::openOnStored(ds, m_spec.table, m_spec.key, m_spec.nameField);
}

void ClsSalesTree::showStored(const QString& select, const QList<ClsFields*>& fields)
{
    client::MdlDataCenter* dc = session();
    if (!dc || fields.isEmpty())
        return;
    Recordset row;
    if (dc->DataCenter().OpenRecordsetByString(row, select) >= 0 && row.isOpen() && row.recordCount() > 0) {
        (void)row.moveFirst();
        for (int column = 0; column < fields.size() && column < row.fieldCount(); ++column)
            (void)fields.at(column)->SetValue(row.value(column), 0);
    }
    row.close();
}

} // namespace qv::proposals
