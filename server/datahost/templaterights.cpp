// The rights over the documents of the contract and proposal templates, which the whole company's
// documents are made from: a node of a template's combined document is written by the Update cell of
// the template's record type (24 contract templates, 25 proposal templates) in the public range, or by
// an administrator; every user reads them. A node belongs to a template when its tree's root is the
// one the template names in F_NODEID. (The template rows are checkCompanyRows'.)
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
    // The template rows themselves are judged with the company's other shared rows
    // (checkCompanyRows); here the nodes of a template's document, a change of the template.
    if (table.compare(QLatin1String("TBLCDNODE"), Qt::CaseInsensitive) != 0 || m_session.memberOfAdmins())
        return {};
    for (const SalesTemplate& t : kSalesTemplates) {
        const QString name = QLatin1String(t.table);
        auto allowed = rightAllows(t.type, observa::arPP_Public, qint32(observa::opUpdate));
        if (!allowed.ok())
            return allowed.error();
        if (allowed.value() || !m_session.tableExists(name))
            continue;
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
