// The e-mail address rule. A text taken from a record (a contact's address, typed by any user who may
// edit that record) becomes an address only when it is exactly one addr-spec of RFC 5322: a local part
// (dot-atom or quoted string) and a domain that mail can reach (a host name of letters, digits and
// hyphens, or an address literal in brackets). Comments, display names, lists, header fields and
// anything around the address are refused, so a stored text can never add recipients, headers or
// attachments. The mailto link (RFC 6068) carries the address percent-encoded, so characters that the
// address may legally hold ("?", "&", "%", "/") never act as the link's own syntax.
#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace qv::mail {

// Why a text is not an address.
enum class AddressFault {
    Empty,        // nothing but blanks
    Syntax,       // not one addr-spec: no "@", two addresses, a display name, stray characters
    LocalPart,    // the part before "@" is not a dot-atom or quoted string, or is longer than 64
    Domain,       // the part after "@" is not a host name or an address literal
    TooLong,      // more than 254 characters
};

struct MailAddress {
    QString localPart; // as written, quotes included
    QString domain;
    [[nodiscard]] QString text() const { return localPart + QLatin1Char('@') + domain; }
};

// The address the text holds (blanks around it are dropped), or why it holds none.
[[nodiscard]] std::optional<MailAddress> parseAddress(const QString& text, AddressFault* fault = nullptr);

// "mailto:" followed by the address, every character outside the unreserved set and the few
// delimiters RFC 6068 leaves as they are percent-encoded; the only bare "@" is the separator. Hand it
// on as toString(QUrl::FullyEncoded).
[[nodiscard]] QUrl mailtoUrl(const MailAddress& address);

} // namespace qv::mail
