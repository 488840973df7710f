// The translation tables are written as switches per module so that each row of the client's
// rules reads as one case. A module the tables do not know is refused without asking: an unknown
// record type would otherwise be answered "no rule decides", which allows.
#include "mdlprocessoperation.h"

#include "userright/userrighterrors.h"

#include "language.h"
#include "sqlliteral.h"

namespace qv::userright {
namespace {

using namespace observa;

constexpr qint32 kAlwaysAllowed = 7;

// The TOperation of an operation code; 0 for codes without one.
qint32 operationOf(qint32 code)
{
    switch (code) {
    case 1: return opSelect;
    case 2:
    case 3: return opNew;
    case 4: return opDelete;
    case 5: return opUpdate;
    case 6: return opAbandon;
    default: return 0;
    }
}

// Self/Team/All by a controller's State (0 and 1 are both self).
qint32 selfTeamAllByState(qint32 state, qint32 otherwise)
{
    switch (state) {
    case 0:
    case 1: return arATS_Self;
    case 2: return arATS_Team;
    case 3: return arATS_All;
    default: return otherwise;
    }
}

qint32 selfTeamAllByScope(qint32 scope)
{
    switch (scope) {
    case 1: return arATS_Self;
    case 2: return arATS_Team;
    case 3: return arATS_All;
    default: return arUnknown;
    }
}

qint32 personalPublicByScope(qint32 scope)
{
    switch (scope) {
    case 4: return arPP_Personal;
    case 5: return arPP_Public;
    default: return arUnknown;
    }
}

// The key column of each table whose records are audited.
QString auditKeyColumn(const QString& upperTable)
{
    if (upperTable == u"TBLPRICELIST")
        return QStringLiteral("F_PLID");
    if (upperTable == u"TBLQTLIST")
        return QStringLiteral("F_QTLID");
    if (upperTable == u"TBLPROPOSAL")
        return QStringLiteral("F_PPSID");
    if (upperTable == u"TBLSLCNTRCT")
        return QStringLiteral("F_SCID");
    if (upperTable == u"TBLEXPNSRPT")
        return QStringLiteral("F_EPID");
    return {};
}

ErrorInfo auditError(const QString& description)
{
    return ErrorInfo{static_cast<quint32>(-1), QStringLiteral("QueryUserRequestAudit"), description};
}

} // namespace

MdlProcessOperation::MdlProcessOperation(const PersonalInformation& user, UserRightSource& data, RightsCheckPort& port)
    : m_user(user), m_data(data), m_port(port)
{
}

MdlProcessOperation::Question MdlProcessOperation::translate(qint32 Module, qint32 Scope, qint32 Operation) const
{
    Question q;
    q.operation = operationOf(Operation);
    switch (Module) {
    case 1:
    case 2:
    case 3:
        q.erType = Module == 1 ? ertOpportunity : Module == 2 ? ertAccount : ertContact;
        q.range = Scope == 0 ? selfTeamAllByState(m_port.controllerState(Module), arATS_Self) : selfTeamAllByScope(Scope);
        break;
    case 4:
        q.erType = ertActivity;
        if (Scope == 0) {
            switch (m_port.controllerState(Module)) {
            case 0:
            case 1: q.range = arATAS_Self; break;
            case 2: q.range = arATAS_AssignedTo; break;
            case 3: q.range = arATAS_Team; break;
            case 4: q.range = arATAS_All; break;
            default: q.range = arATS_Self; break;
            }
        } else {
            switch (Scope) {
            case 1: q.range = arATAS_Self; break;
            case 6: q.range = arATAS_AssignedTo; break;
            case 2: q.range = arATAS_Team; break;
            case 3: q.range = arATAS_All; break;
            default: q.range = arUnknown; break;
            }
        }
        break;
    case 6:
        q.erType = ertCalendar;
        q.range = arATSS_Self;
        break;
    case 7:
    case 9:
        q.erType = Module == 7 ? ertCorrespondenceTemplate : ertCategory;
        if (Scope == 0)
            q.fixed = true;
        else
            q.range = personalPublicByScope(Scope);
        break;
    case 8:
        q.erType = ertSalesMethod;
        q.range = arPP_Public;
        break;
    case 10:
        q.erType = ertExpense;
        if (Scope == 0) {
            const qint32 state = m_port.controllerState(Module);
            if (state == 4)
                q.fixed = true;
            else
                q.range = selfTeamAllByState(state, arUnknown);
        } else if (Scope == 7) {
            q.fixed = true;
        } else {
            q.range = selfTeamAllByScope(Scope);
        }
        break;
    case 11:
        q.erType = ertEnum_SelfCompany;
        q.range = arPP_Public;
        break;
    case 12:
        q.erType = ertAccountBrief;
        q.range = arOC_OurCompany;
        break;
    case 13:
        // Products: our own company's (scope 1) or competitors' (scope 2).
        q.erType = ertProduct;
        q.range = Scope == 2 ? arOC_Competitor : arOC_OurCompany;
        break;
    case 14:
        // Price lists: our own company's, whichever list (every list, those awaiting an audit).
        q.erType = ertPriceList;
        q.range = arOC_OurCompany;
        break;
    case 30:
    case 31:
        // Proposals and contracts: own, team's and all records, by the controller's State for 0.
        q.erType = Module == 30 ? ertProposal : ertContract;
        q.range = Scope == 0 ? selfTeamAllByState(m_port.controllerState(Module), arATS_Self) : selfTeamAllByScope(Scope);
        break;
    case 32:
        // Quotations: shared records with the own, team's and all ranges (the lists of a record, states 5
        // to 7, ask the own range); the auditing list (4) is every user's.
        q.erType = ertQuotation;
        if (Scope == 4 || (Scope == 0 && m_port.controllerState(Module) == 4)) {
            // The quotes waiting for the user's opinion: the auditing list itself is his to open.
            q.fixed = true;
        } else {
            q.range = Scope == 0 ? selfTeamAllByState(m_port.controllerState(Module), arATS_Self) : selfTeamAllByScope(Scope);
        }
        break;
    case 33:
    case 34:
        // Contract and proposal templates: the company's, in the public range.
        q.erType = Module == 33 ? ertContractTemplate : ertProposalTemplate;
        q.range = arPP_Public;
        break;
    case 22:
        q.erType = ertForecastStatistic;
        q.range = arPP_Public;
        break;
    case 50:
    case 51:
    case 52:
        q.erType = Module == 50 ? ertOpportunity : Module == 51 ? ertAccount : ertContact;
        if (Scope == 0) {
            q.combined = true;
        } else {
            q.range = selfTeamAllByScope(Scope);
            if (q.range != arUnknown)
                q.operation = opSelect;
        }
        break;
    default:
        q.fixed = false;
        break;
    }
    // Operation code 7 is allowed whatever the module.
    if (Operation == kAlwaysAllowed) {
        q.fixed = true;
        q.combined = false;
    }
    return q;
}

bool MdlProcessOperation::HavePermission(qint32 Module, qint32 Scope, qint32 Operation) const
{
    return ask(translate(Module, Scope, Operation), Module);
}

bool MdlProcessOperation::ask(const Question& question, qint32 module) const
{
    if (question.fixed)
        return *question.fixed;
    if (question.combined) {
        // Browsing in any scope; all three are asked so that each error is shown.
        const bool team = HavePermission(module, 2, 1);
        const bool self = HavePermission(module, 1, 1);
        const bool all = HavePermission(module, 3, 1);
        return team || self || all;
    }
    const auto answer = m_user.PermissionOn(question.erType, question.range, question.operation);
    if (!answer.ok()) {
        m_port.showDCenterError(QStringLiteral("PermissionOn"), answer.error());
        return false;
    }
    return answer.value() == psEnabled || answer.value() == psUnknown;
}

qint16 MdlProcessOperation::UpdateValidity(qint32 Module, qint32 OwnerID, qint32 TeamID1, qint32 TeamID2) const
{
    if (HavePermission(Module, 1, 5) && OwnerID == m_port.userId())
        return 0;
    if (HavePermission(Module, 2, 5)) {
        const qint32 team = m_port.userTeamId();
        if (team == TeamID1 || team == TeamID2)
            return 0;
    }
    if (HavePermission(Module, 3, 5))
        return 0;
    m_port.showErrMessage(userRightText(kTextErrorTitle), kNotAllowedToUpdateNumber, userRightText(kTextNotAllowedToUpdate));
    return -1;
}

qint32 MdlProcessOperation::QueryUserRequestAudit(const QString& TableName, const Variant& RecordID) const
{
    const auto fail = [this](const ErrorInfo& error) {
        m_port.showErrMessage(error.source, static_cast<qint32>(error.number), error.description);
        return -1;
    };
    const QString table = TableName.toUpper();
    const QString key = auditKeyColumn(table);
    if (key.isEmpty())
        return fail(auditError(userRightText(kTextNotAuditable)));
    // These two texts are fixed in the program, one per language.
    if (RecordID.isMissing()) {
        return fail(auditError(text::currentLanguage() == text::Language::Chinese
                                   ? QStringLiteral("错误：记录 ID 为空！")
                                   : QStringLiteral("Err: the record id is null!")));
    }
    const auto id = RecordID.toString();
    if (!id.ok())
        return fail(id.error());
    // Only one of the five known table names reaches the SQL text; the id is a quoted literal.
    Recordset rows;
    const QString query = QStringLiteral("Select F_AUDITSTIDX From %1 Where %2 = %3").arg(table, key, sqlliteral::quoteText(id.value()));
    if (m_data.openRecordsetByString(rows, query) < 0)
        return fail(m_data.lastError());
    if (rows.recordCount() == 0)
        return fail(auditError(userRightText(kTextAuditRecordLost)));
    const auto status = rows.value(0, rows.fieldIndex(u"F_AUDITSTIDX")).toLong();
    if (!status.ok())
        return fail(status.error());
    return status.value();
}

void MdlProcessOperation::SetFormAuthority(QObject* /*Form*/) const
{
}

} // namespace qv::userright
