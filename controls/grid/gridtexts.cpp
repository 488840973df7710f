// Texts are looked up through a fresh table each time so that a language change applies at once;
// the table is small and a box is slow next to loading it.
#include "gridtexts.h"

#include "gridmodulestate.h"

#include "messageboxport.h"
#include "stringtable.h"

namespace qv::grid {

namespace {

void showErrorBox(const QString& title, const QString& number, const QString& description)
{
    qv::ui::MessageBoxRequest request;
    request.title = title;
    request.text = gridText(1) + number + QStringLiteral("\r\n") + description;
    request.icon = qv::ui::MessageIcon::Critical;
    qv::ui::messageBoxPort()->show(request);
}

} // namespace

qv::ErrorInfo gridError(quint32 number, const QString& description)
{
    QString text = description;
    if (text.isEmpty()) {
        switch (number) {
        case griderr::InvalidProcedureCall: text = QStringLiteral("Invalid procedure call or argument"); break;
        case griderr::DivisionByZero: text = QStringLiteral("Division by zero"); break;
        case griderr::ObjectNotSet: text = QStringLiteral("Object variable or With block variable not set"); break;
        case griderr::KeyAlreadyUsed:
            text = QStringLiteral("This key is already associated with an element of this collection");
            break;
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
    if (gridModuleState().GridWindowIndex <= 0)
        return;
    KeyHookSuspension suspended;
    showErrorBox(title, QString::number(qint32(error.number)), error.description);
}

void showModuleError(const QString& title, const qv::ErrorInfo& error)
{
    showErrorBox(title, error.displayNumber(), error.description);
}

} // namespace qv::grid
