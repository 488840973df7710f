// The rights over the contract and proposal templates, which the whole company's documents are made
// from: a template and the nodes of its combined document are written by the cell of its record type
// (24 contract templates, 25 proposal templates) for the operation in the public range, or by an
// administrator; every user reads them. A node belongs to a template when its tree's root is the one
// the template names in F_NODEID.
#include "recordrights.h"

#include "sessioncontext.h"

#include "authorityenums.h"

namespace qv::datahost {
namespace {

struct SalesTemplate {
    const char* table;
    qint32 type;
};
constexpr SalesTemplate kSalesTemplates[] = {{"TBLSCTMPLT", observa::ertContractTemplate},
                                             {"TBLPPSTMPLT", observa::ertProposalTemplate}};

DataHostError templateRefusal(qint32 operation)
{
    switch (operation) {
    case observa::opNew: return errors::InsertNotAllowed;
    case observa::opDelete: return errors::DeleteNotAllowed;
    default: return errors::UpdateNotAllowed;
    }
}

} // namespace

bool RecordRights::isSalesTemplateTable(const QString& table)
{
    for (const SalesTemplate& t : kSalesTemplates)
        if (table.compare(QLatin1String(t.table), Qt::CaseInsensitive) == 0)
            return true;
    return table.compare(QLatin1String("TBLCDNODE"), Qt::CaseInsensitive) == 0;
}

Status RecordRights::checkSalesTemplates(const QString& table, qint32 operation, const RowSelection& rows)
{
    if (!isSalesTemplateTable(table) || m_session.memberOfAdmins())
        return {};
    const bool nodes = table.compare(QLatin1String("TBLCDNODE"), Qt::CaseInsensitive) == 0;
    for (const SalesTemplate& t : kSalesTemplates) {
        const QString name = QLatin1String(t.table);
        if (!nodes && table.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        // A node of a template's tree is a change of the template.
        auto allowed = rightAllows(t.type, observa::arPP_Public, nodes ? qint32(observa::opUpdate) : operation);
        if (!allowed.ok())
            return allowed.error();
        if (allowed.value())
            continue;
        if (!m_session.tableExists(name))
            continue;
        // Only the rows chosen are judged: a selection that names none of them (a node's file whose
        // document is of another kind) passes.
        if (!nodes) {
            if (const Status s = refuseWhen(name, QStringLiteral("1 = 1"), {}, rows, templateRefusal(operation)); !s.ok())
                return s;
            continue;
        }
        if (const Status s = refuseWhen(QStringLiteral("TBLCDNODE"),
                                        QStringLiteral("TBLCDNODE.F_CDROOTID IN ( SELECT ") + name + QStringLiteral(".F_NODEID FROM ")
                                            + name + QStringLiteral(" WHERE ") + name + QStringLiteral(".F_NODEID IS NOT NULL )"),
                                        {}, rows, templateRefusal(operation));
            !s.ok())
            return s;
    }
    return {};
}

} // namespace qv::datahost
