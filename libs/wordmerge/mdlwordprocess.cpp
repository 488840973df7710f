// Boxes go through the process's message-box port, so tests record them instead of waiting.
#include "mdlwordprocess.h"

#include "messageboxport.h"
#include "stringtable.h"

namespace qv::wordmerge {

QString wordText(int number)
{
    return text::StringTable::load(QStringLiteral("ZKPWord")).text(number);
}

void ShowErrorMessage(const QString& procName, const QString& message, const QString& detail, const ErrorInfo& pending)
{
    if (pending.isError()) {
        ui::messageBoxPort()->critical(procName, wordText(101) + u':' + pending.description + QStringLiteral("\r\n") + detail);
        return;
    }
    if (!message.isEmpty())
        ui::messageBoxPort()->warning(wordText(102), message);
}

} // namespace qv::wordmerge
