// The numbered texts of the query dialogs and the Find dialog, in the language in use.
#pragma once

#include <QString>

namespace qv::queries {

class QueriesTexts {
public:
    enum Id : int {
        OK = 2002,
        Cancel = 2003,
        SaveQueryCaption = 2031,
        SaveQueryAsCaption = 2032,
        DeleteQueryCaption = 2033,
        QueryNameLabel = 2034,
        FindCaption = 2040,
        FindWhat = 2044,
        SurnameLabel = 2045,
        GivenNameLabel = 2046,
        AccountLabel = 2047,
        OpportunityLabel = 2048,
        Verify = 2049,
        FirstFindKind = 2141, // 2141 to 2149: the nine kinds in list order
    };
    // Text id ("" for an id the table does not hold).
    [[nodiscard]] static QString text(int id);
};

} // namespace qv::queries
