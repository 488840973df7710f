// The numbered texts of the quotation controllers and screens, in the language in use.
#pragma once

#include <QString>

namespace qv::quotes {

class QuotesTexts {
public:
    enum Id : int {
        Title = 100,
        RequestAudit = 208,
        Approve = 215,
        Disapprove = 216,
        RequestComplete = 221,
        CommentPrompt = 230,
        Locked = 231,
        DiscountRange = 232,
        NoProduct = 233,
        Copy = 234,
        FromOpportunity = 235,
        NoOpportunity = 236,
        Quantity = 237,
    };
    [[nodiscard]] static QString text(int id);
};

} // namespace qv::quotes
