// The server machine's own accounts, from which users of the system are made: the machine is the
// one (local) domain, named by its host name, and its users are the normal login accounts of the
// system's account database (user ids from 1000 on, not the overflow "nobody" id, with a shell that
// allows logging in). The full name is the first field of the comment (GECOS) column and the
// description the rest of it. An account is disabled when its password is locked ("!" in the
// shadow file) or its expiry day has passed; the shadow file is read only when this process may
// read it, and without it every account counts as enabled.
//
// The files are read in the format of the system's passwd and shadow files, so that tests can hand
// in files of their own; fromSystem() walks the account database itself (getpwent).
#pragma once

#include "result.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace qv::datahost {

struct SystemAccount {
    QString loginName;
    QString fullName;
    QString description;
    qint64 uid = 0;
    bool disabled = false;
};

class SystemAccounts {
public:
    // The first user id of normal accounts and the overflow id that is never one.
    static constexpr qint64 kFirstUserId = 1000;
    static constexpr qint64 kOverflowId = 65534;

    // The accounts listed in a passwd-format file, with the locks and expiries of a shadow-format
    // file (none when shadowPath is empty or cannot be read). today decides expiry.
    [[nodiscard]] static Result<QList<SystemAccount>> fromFiles(const QString& passwdPath, const QString& shadowPath,
                                                                const QDate& today);
    // The machine's accounts (getpwent) with /etc/shadow when it is readable.
    [[nodiscard]] static QList<SystemAccount> fromSystem();
    // Any account of the machine by login name, whatever its user id and shell (a user of the
    // system may be bound to one, the first administrator to root); none when there is none.
    [[nodiscard]] static std::optional<SystemAccount> named(const QString& loginName);
    // One account of the machine by login name (exact letter case); none when there is no such
    // normal account.
    [[nodiscard]] static std::optional<SystemAccount> find(const QList<SystemAccount>& accounts,
                                                           const QString& loginName);
    // The name of the machine's local domain: its short host name in upper case.
    [[nodiscard]] static QString localDomain();
    // Whether a shell lets the account log in (not nologin or false).
    [[nodiscard]] static bool loginShell(const QString& shell);
};

} // namespace qv::datahost
