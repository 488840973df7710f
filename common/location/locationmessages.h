// The numbered texts of the data-server location step and the errors made from them. Each error
// carries 0x80040000 + (id - 5000) and the title of the program that located the server as its
// source; the texts come from the compiled-in table in the language in use.
#pragma once

#include "value/errorinfo.h"

#include <QString>

namespace qv::location {

class LocationMessages {
public:
    enum : int {
        RemoteServerNameNotSet = 5514,
        ConfiguratorNotStarted = 5720,
        ConfiguratorTimedOut = 5721,
    };

    // The text of id in the language in use ("" for an unknown id).
    [[nodiscard]] static QString text(int id);
    // The error of id with the given source; suffix follows the text.
    [[nodiscard]] static ErrorInfo error(int id, const QString& source, const QString& suffix = {});
};

} // namespace qv::location
