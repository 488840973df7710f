// The numbered texts of the price-list controllers and screens, in the language in use.
#pragma once

#include <QString>

namespace qv::pricelists {

class PriceListTexts {
public:
    enum Id : int {
        Error = 100,
        Info = 103,
        AuditNotice = 122,
        RequestAudit = 208,
        Approve = 215,
        Reject = 216,
        RequestComplete = 221,
        SelectForAudit = 222,
        ValidityOrder = 400,
        ProductTwice = 401,
        DiscountOrder = 402,
        ListLocked = 403,
        NotOwnList = 2340,
        AuditTitle = 2342,
        CommentPrompt = 2343,
        NoLongerAwaiting = 2344,
    };
    [[nodiscard]] static QString text(int id);
    // Shows the text under the title in the error window.
    static void inform(int titleText, int messageText);
};

} // namespace qv::pricelists
