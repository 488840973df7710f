// Faxes leave as mail to a mail-to-fax service: "Name[FAX: number]" becomes the address the
// "Mail\FaxAddress" pattern makes of the number, with the name as display name.
#pragma once

#include "mailmessage.h"

#include <QString>

#include <optional>

namespace qv::mail {

// "Name[FAX: number]", the text a fax recipient is written as.
[[nodiscard]] QString faxText(const QString& name, const QString& number);

// The recipient for a fax text under pattern ("{number}" stands for the number's digits, a leading
// "+" kept), or nothing with error set: no pattern, no number, or a result that is not an address.
[[nodiscard]] std::optional<MailRecipient> faxRecipient(const QString& text, const QString& pattern,
                                                        QString* error);

} // namespace qv::mail
