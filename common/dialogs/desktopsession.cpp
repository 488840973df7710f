/*
 * Names the display session from the environment and turns that name into a short, fixed-length
 * file name suffix, so equal sessions get equal suffixes.
 */
#include "desktopsession.h"

#include <QCryptographicHash>
#include <QRegularExpression>

namespace qv::dialogs {

QString desktopSession()
{
    // Wayland is asked first, because a Wayland session often sets DISPLAY too, for its X
    // programs.
    const QString wayland = qEnvironmentVariable("WAYLAND_DISPLAY").trimmed();
    if (!wayland.isEmpty())
        return QStringLiteral("wayland-") + wayland;
    QString x11 = qEnvironmentVariable("DISPLAY").trimmed();
    if (x11.isEmpty())
        return QString();
    // ":76.0" and ":76" are the same display.
    static const QRegularExpression screen(QStringLiteral("(:\\d+)\\.\\d+$"));
    // "localhost:10.0" becomes "localhost:10"; a name without a screen number stays unchanged.
    x11.replace(screen, QStringLiteral("\\1"));
    return QStringLiteral("x11-") + x11;
}

QString desktopSessionSuffix(const QString& session)
{
    if (session.isEmpty())
        return QString();
    const QByteArray hash = QCryptographicHash::hash(session.toUtf8(), QCryptographicHash::Sha256).toHex();
    return QLatin1Char('-') + QString::fromLatin1(hash.left(12));
}

} // namespace qv::dialogs
