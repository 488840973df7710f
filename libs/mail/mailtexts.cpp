/*
 * Supplies the mail library's user-visible texts and turns a refused address into one of them.
 * Tables are loaded on first use, one per language, and then kept.
 */
#include "mailtexts.h"

#include "mailaddress.h"

#include "language.h"
#include "stringtable.h"

#include <QMutex>
#include <QMutexLocker>

namespace qv::mail {

QString mailText(MailText entry)
{
    static QMutex mutex;
    static text::StringTable tables[2];
    static bool loaded[2] = {false, false};
    const text::Language language = text::currentLanguage();
    const int index = language == text::Language::Chinese ? 1 : 0;
    // The lock covers loading and lookup, since both touch the shared tables.
    QMutexLocker lock(&mutex);
    if (!loaded[index]) {
        tables[index] = text::StringTable::load(QStringLiteral("QUVO_Mail"), language);
        loaded[index] = true;
    }
    return tables[index].text(static_cast<int>(entry));
}

QString addressRefusal(const QString& text)
{
    // Valid text gives an empty result; otherwise parseAddress reports the fault that selects the
    // message.
    AddressFault fault = AddressFault::Empty;
    if (parseAddress(text, &fault))
        return {};
    if (fault == AddressFault::Empty)
        return mailText(MailText::NoAddress);
    QString shown = text.trimmed().left(64);
    for (QChar& c : shown) {
        if (!c.isPrint())
            c = u'?';
    }
    return mailText(MailText::AddressRefused).arg(shown);
}

} // namespace qv::mail
