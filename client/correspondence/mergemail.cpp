/*
 * Sends a merged message by the transport the settings name. One process-wide set of ports is
 * shared by all callers: setMergeMailPorts replaces it whole, and mergeMailPorts returns a copy
 * with empty members filled in.
 */
#include "mergemail.h"

#include "mailcomposewindow.h"
#include "mailtransport.h"

namespace qv::correspondence {

namespace {

MergeMailPorts& ports()
{
    static MergeMailPorts p;
    return p;
}

} // namespace

mail::MailResult sendMergeMessage(const mail::MailMessage& message, const mail::MailSettings& settings)
{
    if (settings.transport == mail::TransportKind::Smtp) {
        mail::SmtpMailTransport smtp(settings, [](const QString& server, const QString& user) {
            return mail::askPassword(server, user);
        });
        return smtp.send(message);
    }
    mail::DesktopMailTransport desktop;
    return desktop.send(message);
}

void setMergeMailPorts(MergeMailPorts p)
{
    ports() = std::move(p);
}

MergeMailPorts mergeMailPorts()
{
    // Defaults go into the copy, so the stored ports stay as they were set.
    MergeMailPorts p = ports();
    if (!p.settings)
        p.settings = [] { return mail::readMailSettings(); };
    if (!p.send)
        p.send = sendMergeMessage;
    return p;
}

} // namespace qv::correspondence
