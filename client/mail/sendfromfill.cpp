/*
 * Passes an empty template name to SendByKind, so no template is read.
 */
#include "sendfromfill.h"

namespace qv::emailfax {

bool SendFromFill(MdlEmailFaxGlobal& context, const mail::MailSettings& settings, const SendPorts& ports)
{
    return SendByKind(SendRun{context, settings, ports}, QString());
}

} // namespace qv::emailfax
