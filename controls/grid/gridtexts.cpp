// Texts are looked up through a fresh table each time so that a language change applies at once;
// the table is small and a box is slow next to loading it.
#include "gridtexts.h"

#include "messageboxport.h"

#include "griderrorbox.h"
#include "gridmodulestate.h"

#include "stringtable.h"

namespace qv::grid {

// A description passed in is kept as it is; only an empty one is filled from the number. A caller
// whose gridText is missing therefore still gets the standard description.
qv::ErrorInfo gridError(quint32 number, const QString& description)
{
    QString text = description;
    if (text.isEmpty()) {
        switch (number) {
        case griderr::InvalidProcedureCall: text = QStringLiteral("Invalid procedure call or argument"); break;
        case griderr::DivisionByZero: text = QStringLiteral("Division by zero"); break;
        case griderr::ObjectNotSet: text = QStringLiteral("Object variable or With block variable not set"); break;
        case griderr::InvalidPropertyValue: text = QStringLiteral("Invalid property value"); break;
        case griderr::KeyAlreadyUsed:
            text = QStringLiteral("This key is already associated with an element of this collection");
            break;
        // Numbers without a case above, such as FindTypeMismatch, take their text from ErrorInfo.
        default: text = qv::ErrorInfo::standardDescription(number); break;
        }
    }
    return qv::ErrorInfo::make(number, text, QStringLiteral("ZKPGrid"));
}

QString gridText(int number)
{
    return qv::text::StringTable::load(QStringLiteral("ZKPGrid")).text(number);
}

void showGridError(const QString& title, const qv::ErrorInfo& error)
{
    // Must stay a named local: it lasts until the function returns and so covers the whole time
    // the box is open.
    KeyHookSuspension suspended;
    // The cast turns numbers from 0x80000000 up negative: 0x800401F4 is shown as -2147221004,
    // while 91 stays 91.
    showGridErrorBox(gridText(601), title,
                     gridText(1) + QString::number(qint32(error.number)) + QStringLiteral("\r\n") + error.description);
}

void showModuleError(const QString& title, const qv::ErrorInfo& error)
{
    showModuleErrorBox(gridText(601), title,
                       gridText(1) + error.displayNumber() + QStringLiteral("\r\n") + error.description);
}

void showGridNotFound(const QString& title, const QString& searched)
{
    qv::ui::MessageBoxRequest request;
    request.title = title;
    // Only the closing quote and exclamation mark are added here; whatever stands before the name
    // comes from text 602.
    request.text = gridText(602) + searched + QStringLiteral("'!");
    qv::ui::messageBoxPort()->show(request);
}

} // namespace qv::grid
