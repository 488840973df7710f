/*
 * Writes and reads the fax form of a recipient. faxRecipient takes name and number out of the
 * text, reduces the number to digits, puts them into the pattern and accepts the result only if
 * parseAddress does.
 */
#include "faxaddress.h"

#include "mailaddress.h"
#include "mailtexts.h"

#include <QRegularExpression>

namespace qv::mail {

QString faxText(const QString& name, const QString& number)
{
    return name + QStringLiteral("[FAX: ") + number + u']';
}

std::optional<MailRecipient> faxRecipient(const QString& text, const QString& pattern, QString* error)
{
    auto fail = [&](const QString& why) -> std::optional<MailRecipient> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    if (pattern.trimmed().isEmpty() || !pattern.contains(QStringLiteral("{number}")))
        return fail(mailText(MailText::NoFaxAddress));
    // The first group is greedy, so with several "[FAX:" marks the last one counts and the earlier
    // ones stay in the name.
    static const QRegularExpression form(QStringLiteral(R"(^(.*)\[FAX:\s*([^\]]*)\]\s*$)"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return fail(mailText(MailText::NoFaxNumber).arg(text.left(64)));
    const QString number = match.captured(2).trimmed();
    QString digits;
    // A plus sign counts only in front: "+49 (30) 12" becomes "+493012", while "49+30" becomes
    // "4930".
    if (number.startsWith(u'+'))
        digits += u'+';
    for (const QChar c : number) {
        if (c >= u'0' && c <= u'9')
            digits += c;
    }
    if (digits.isEmpty() || digits == QStringLiteral("+"))
        return fail(mailText(MailText::NoFaxNumber).arg(text.left(64)));
    // Each "{number}" in the pattern is replaced, not just the first.
    MailRecipient recipient{match.captured(1).trimmed(), QString(pattern.trimmed()).replace(QStringLiteral("{number}"), digits)};
    if (!parseAddress(recipient.address))
        return fail(addressRefusal(recipient.address));
    return recipient;
}

} // namespace qv::mail
