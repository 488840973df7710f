// Texts are looked up through a fresh table each time so that a language change in tests applies
// at once; the table is small and loading it is cheap next to a message box.
#include "columnbartexts.h"

#include "messageboxport.h"
#include "stringtable.h"

namespace qv::columnbar {

QString columnBarText(int number)
{
    return qv::text::StringTable::load(QStringLiteral("ColumnBar")).text(number);
}

void showColumnBarError(const QString& operation, const qv::ErrorInfo& error)
{
    qv::ui::MessageBoxRequest request;
    request.title = operation;
    request.text = columnBarText(1) + error.displayNumber() + QStringLiteral("\r\n") + error.description;
    request.icon = qv::ui::MessageIcon::Critical;
    qv::ui::messageBoxPort()->show(request);
}

} // namespace qv::columnbar
