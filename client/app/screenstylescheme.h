// ScreenStyleScheme: the loaders of the 45 colour and font values of the appearance scheme in force
// (dialogs::ScreenStyle), which every window and control of the client is styled with. The start-up
// fills it from the installation's scheme "High Color" in the local table DefaultScreenStyle and then lays the user's current scheme
// (the T_PSCREENSTYLE row named "Default") over it, value by value; a Null in the user's row keeps
// the installation's value. Font values of the local table exist once per language, and the loader
// reads the column of the language in use.
#pragma once

#include "errorinfo.h"
#include "screenstyle.h"

#include <QString>
#include <QtGlobal>

namespace qv::db {
class Connection;
}
namespace qv::proxy {
class DataCenter;
}

namespace qv::client {

struct ScreenStyleScheme : dialogs::ScreenStyle {
    friend bool operator==(const ScreenStyleScheme&, const ScreenStyleScheme&) = default;

    // Which values LoadDefaultScreenStyle reads.
    enum Part : int { AllValues = 0, ColourValues = 1, FontValues = 2 };

    // Reads the scheme schemeName of the local DefaultScreenStyle table into this object, font
    // values from the columns of language ("English" or "Chinese"). An empty name reads nothing and
    // answers 0. No row, a missing column or a Null stops at that value (the values before it stay)
    // and answers -1 with the error in error.
    [[nodiscard]] qint16 LoadDefaultScreenStyle(db::Connection& baseConn, const QString& schemeName, int part,
                                                const QString& language, ErrorInfo& error);
    // Lays the user's current scheme (T_PSCREENSTYLE, "Default") over this object; no row changes
    // nothing. -1 with the session's error (a refused read) or the conversion's error in error.
    [[nodiscard]] qint16 LoadPersonalScreenStyle(proxy::DataCenter& dataCenter, qint32 userId, ErrorInfo& error);
};

} // namespace qv::client
