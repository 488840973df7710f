// How this user's messages leave: the values below the product key's "Mail" key in the user root.
#pragma once

#include <QString>

namespace qv::config {
class TSysReg;
}

namespace qv::mail {

enum class TransportKind { Desktop, Smtp };
enum class SmtpSecurity { StartTls, Tls, None };

struct MailSettings {
    TransportKind transport = TransportKind::Desktop;
    QString faxAddress;   // e.g. "{number}@fax.example"
    QString smtpServer;   // "host" or "host:port"
    SmtpSecurity smtpSecurity = SmtpSecurity::StartTls;
    QString smtpUser;     // empty: no AUTH
    QString smtpSender;   // the envelope and From address; the user when empty
    QString smtpCaFile;   // PEM certificates the server's is checked against; empty: the system's
};

// The settings as stored (absent values keep the defaults above; unknown words too, so a typing
// slip never turns encryption off: only "none" does).
[[nodiscard]] MailSettings readMailSettings(config::TSysReg& reg);
[[nodiscard]] MailSettings readMailSettings();

} // namespace qv::mail
