// One store account as the user's registry keeps it: a name, the kind, the folder or the server's
// address, and a server store's login. Never a password: a server store's is the session's
// (storepasswords.h).
#pragma once

#include <QString>

namespace qv::sync {

// The kind of a server store account (CardDAV/CalDAV).
inline const QString kServerKind = QStringLiteral("dav");

struct StoreAccount {
    QString name;
    QString kind = QStringLiteral("folder"); // "folder", or kServerKind
    QString location;                        // the folder, or a server store's address (http or https)
    QString account;                         // the login of a server store; empty for folders
    friend bool operator==(const StoreAccount&, const StoreAccount&) = default;
};

} // namespace qv::sync
