// The numbered texts of the client's data access, in the language in use.
#pragma once

#include <QString>

namespace qv::client {

class DataAccessTexts {
public:
    // Text id ("" for an id the table does not hold).
    [[nodiscard]] static QString text(int id);
};

} // namespace qv::client
