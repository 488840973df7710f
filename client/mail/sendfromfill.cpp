#include "sendfromfill.h"

#include <QFile>

namespace qv::emailfax {

QStringList& DesktopCopies()
{
    static QStringList copies;
    return copies;
}

void DeleteDesktopCopies()
{
    for (const QString& path : DesktopCopies())
        QFile::remove(path);
    DesktopCopies().clear();
}

bool SendFromFill(MdlEmailFaxGlobal& context, const mail::MailSettings& settings, const SendPorts& ports)
{
    return SendByKind(SendRun{context, settings, ports}, QString());
}

} // namespace qv::emailfax
