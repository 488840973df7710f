// The numbered texts of the authority editor's model, in the language in use.
#pragma once

#include <QString>

namespace qv::manager::authorities {

class AuthorityTexts {
public:
    enum Id : int {
        Language = 0,
        CompetitorPrefix = 2500,
        OwnCompanyPrefix = 2501,
        PublicPrefix = 2503,
    };
    [[nodiscard]] static QString text(int id);
};

} // namespace qv::manager::authorities
