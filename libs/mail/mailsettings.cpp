/*
 * Fills a MailSettings from the registry-like store, one trimmed text value at a time. The
 * overload without arguments supplies its own TSysReg and passes it to the one that does the
 * reading.
 */
#include "mailsettings.h"

#include "tglobalsettings.h"
#include "tsysreg.h"

#include <QVariant>

namespace qv::mail {
namespace {

// A value that cannot be read comes back as empty text, so callers treat it exactly like a stored
// empty one.
QString textValue(config::TSysReg& reg, const char* name)
{
    QVariant value;
    qint32 type = 0;
    if (reg.GetValue(QString::fromLatin1(name), value, type) != 0)
        return {};
    return value.toString().trimmed();
}

} // namespace

MailSettings readMailSettings(config::TSysReg& reg)
{
    MailSettings settings;
    // Without the key there is nothing to read, and the untouched defaults are returned.
    if (reg.OpenKey(config::TSysReg::HKEY_CURRENT_USER, config::TGlobalSettings::ProductKeyPath() + QStringLiteral("\\Mail"),
                    config::TSysReg::KEY_READ) != 0)
        return settings;
    if (textValue(reg, "Transport").compare(QStringLiteral("smtp"), Qt::CaseInsensitive) == 0)
        settings.transport = TransportKind::Smtp;
    settings.faxAddress = textValue(reg, "FaxAddress");
    settings.smtpServer = textValue(reg, "SmtpServer");
    // StartTls has no branch of its own, because it is the value the field already holds.
    const QString security = textValue(reg, "SmtpSecurity");
    if (security.compare(QStringLiteral("tls"), Qt::CaseInsensitive) == 0)
        settings.smtpSecurity = SmtpSecurity::Tls;
    else if (security.compare(QStringLiteral("none"), Qt::CaseInsensitive) == 0)
        settings.smtpSecurity = SmtpSecurity::None;
    settings.smtpUser = textValue(reg, "SmtpUser");
    settings.smtpSender = textValue(reg, "SmtpSender");
    settings.smtpCaFile = textValue(reg, "SmtpCaFile");
    return settings;
}

MailSettings readMailSettings()
{
    config::TSysReg reg;
    return readMailSettings(reg);
}

} // namespace qv::mail
