// The numbered texts of the account-side controllers and screens, in the language in use.
#pragma once

#include <QString>

namespace qv::accounts {

class AccountsTexts {
public:
    enum Id : int {
        ErrorColon = 1,
        Error = 100,
        Delete = 205,
        OrganizationAnalysis = 244,
        Transfer = 257,
        Share = 275,
        CantDeletePrimaryMember = 300,
        AddressAllNull = 302,
        CantPickSelfTyped = 310,
        CantPickSelf = 327,
        DeleteQuestion = 384,
        SalesTeamEmpty = 2608,
        ScreenNotAvailable = 2712,
        AuditToBeAudited = 2721, // the audit states as a sheet names them
        AuditApproved = 2722,
        AuditRejected = 2723,
        NotAllowedToDelete = 5671,
    };
    [[nodiscard]] static QString text(int id);
};

} // namespace qv::accounts
