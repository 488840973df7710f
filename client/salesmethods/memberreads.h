// The member list of the signed-in user read from the data server: his quota and forecast authority
// rows (TBLSLQTAUTH), the teams and their users, built by buildSalesMembers. The quota screens count
// the two quota flags of a row; the forecast screen counts the forecast flags too, as the server's
// read scope of the forecast snapshots does.
#pragma once

#include "salesmembers.h"

namespace qv::client {
class MdlDataCenter;
}

namespace qv::salesmethods {

enum class MemberRights {
    Quotas,    // F_MNGTEAM, F_MNGALLMEMBER
    Forecasts, // those and F_MNGTEAMFC, F_MNGALLMBFC
};

// companyName is the company member's text. A failed read answers the server's error.
[[nodiscard]] Result<SalesMemberList> readSalesMembers(client::MdlDataCenter& dc, MemberRights kind,
                                                       const QString& companyName);

} // namespace qv::salesmethods
