// Texts are looked up through a fresh table each time so that a language change applies at once.
#include "sheettexts.h"

#include "keyedcollection.h"

#include "messageboxport.h"
#include "stringtable.h"

namespace qv::sheets {

// Looks texts up by number in the ZKPSheet table, builds ErrorInfo values that carry the same name
// as their source, and shows two message boxes. Both boxes open with words from sheetText, so they
// follow the language, while the descriptions written out in sheetError stay English.
QString sheetText(int number)
{
    return qv::text::StringTable::load(QStringLiteral("ZKPSheet")).text(number);
}

qv::ErrorInfo sheetError(quint32 number, const QString& description)
{
    QString text = description;
    // A caller's own description wins; only an empty one is filled in.
    if (text.isEmpty()) {
        switch (number) {
        case qv::controls::keyederr::InvalidProcedureCall: text = QStringLiteral("Invalid procedure call or argument"); break;
        case qv::controls::keyederr::KeyAlreadyUsed:
            text = QStringLiteral("This key is already associated with an element of this collection");
            break;
        default: text = qv::ErrorInfo::standardDescription(number); break;
        }
    }
    return qv::ErrorInfo::make(number, text, QStringLiteral("ZKPSheet"));
}

void showTitlesError(const QString& title, const qv::ErrorInfo& error)
{
    qv::ui::MessageBoxRequest request;
    request.title = title;
    // Shown signed, so 0x80004005 prints as -2147467259.
    request.text = sheetText(1) + QString::number(qint32(error.number)) + QStringLiteral("\r\n") + error.description;
    request.icon = qv::ui::MessageIcon::Critical;
    qv::ui::messageBoxPort()->show(request);
}

void showTitleNotFound(const QString& title, const QString& searched)
{
    qv::ui::MessageBoxRequest request;
    request.title = title;
    // The closing quote is added here, so text 602 has to bring the opening one.
    request.text = sheetText(602) + searched + QStringLiteral("'!");
    qv::ui::messageBoxPort()->show(request);
}

} // namespace qv::sheets
