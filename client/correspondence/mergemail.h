// Sending the merged documents: one message per recipient through the user's mail transport. With
// SMTP the messages go out at once, after the one question of the run; with the desktop's program
// each message is opened there for the user to send.
#pragma once

#include "mailmessage.h"
#include "mailsettings.h"

#include <functional>

namespace qv::correspondence {

struct MergeMailPorts {
    // The user's mail settings (transport, fax mapping, server).
    std::function<mail::MailSettings()> settings;
    // Sends or opens one message by the settings.
    std::function<mail::MailResult(const mail::MailMessage&, const mail::MailSettings&)> send;
};

// The transport the settings choose: SMTP (the session's password asked once) or the desktop's
// mail program.
[[nodiscard]] mail::MailResult sendMergeMessage(const mail::MailMessage& message, const mail::MailSettings& settings);

// The ports MailView uses; empty members: the stored settings and sendMergeMessage.
void setMergeMailPorts(MergeMailPorts ports);
[[nodiscard]] MergeMailPorts mergeMailPorts();

} // namespace qv::correspondence
