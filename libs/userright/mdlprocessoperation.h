// MdlProcessOperation: where the client's screens, commands and controllers ask whether the user may
// do something. Module numbers, scopes and operation codes of the client are translated into the
// record type, access range and operation that PersonalInformation answers. Every check reports its
// own errors through the port and answers "not allowed"; none fails to its caller.
// These checks decide what the client offers; the data server enforces the same rules itself.
#pragma once

#include "userright/personalinformation.h"
#include "userright/rightscheckport.h"
#include "userright/userrightsource.h"

#include "variant.h"

#include <QString>

#include <optional>

class QObject;

namespace qv::userright {

// The TAuditStatus values of QueryUserRequestAudit.
enum TAuditStatus : qint32 {
    asNoSubmitted = 0,
    asToBeAudited = 1,
    asApproved = 2,
    asRejected = 3,
};

class MdlProcessOperation {
public:
    // What HavePermission asks for one module, scope and operation: either a fixed answer or the
    // question to PermissionOn. Modules 50 to 52 with scope 0 combine three questions and are
    // answered by HavePermission itself (combined is true).
    struct Question {
        std::optional<bool> fixed;
        bool combined = false;
        qint32 erType = 0;
        qint32 range = 0;
        qint32 operation = 0;
        friend bool operator==(const Question&, const Question&) = default;
    };

    // user, data and port must outlive this object.
    MdlProcessOperation(const PersonalInformation& user, UserRightSource& data, RightsCheckPort& port);

    // The question for Module, Scope and Operation (controller states read through the port).
    [[nodiscard]] Question translate(qint32 Module, qint32 Scope, qint32 Operation) const;

    // Whether the user may do Operation in Module within Scope. psEnabled and psUnknown (no rule
    // decides) allow; every other answer and every error refuses, the error shown first.
    [[nodiscard]] bool HavePermission(qint32 Module, qint32 Scope, qint32 Operation) const;

    // 0 when the user may change a record owned by OwnerID in team TeamID1 or TeamID2, else -1 after
    // the message 640 is shown. Ids are 32-bit so that no owner or team is mistaken for another.
    [[nodiscard]] qint16 UpdateValidity(qint32 Module, qint32 OwnerID, qint32 TeamID1, qint32 TeamID2 = -1) const;

    // The audit status (TAuditStatus) of the record RecordID of TableName (one of the price list,
    // quote, proposal, contract and expense report tables, any case), or -1 after the error is shown.
    [[nodiscard]] qint32 QueryUserRequestAudit(const QString& TableName, const Variant& RecordID) const;

    // Does nothing; the shared-members calendar screen calls it when it loads.
    void SetFormAuthority(QObject* Form) const;

private:
    [[nodiscard]] bool ask(const Question& question, qint32 module) const;

    const PersonalInformation& m_user;
    UserRightSource& m_data;
    RightsCheckPort& m_port;
};

} // namespace qv::userright
