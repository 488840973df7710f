// A fresh table per lookup lets a test switch the language at once; the table is small.
#include "appearancetexts.h"

#include "messageboxport.h"
#include "stringtable.h"

namespace qv::appearance {

QString appearanceText(int number)
{
    return qv::text::StringTable::load(QStringLiteral("Appearance")).text(number);
}

QString languageWord()
{
    return appearanceText(0);
}

bool isChinese()
{
    return languageWord() == QLatin1String("Chinese");
}

void showAppearanceError(const QString& operation, const qv::ErrorInfo& error)
{
    qv::ui::MessageBoxRequest request;
    request.title = operation;
    request.text = appearanceText(100) + error.displayNumber() + QStringLiteral("\r\n") + error.description;
    request.icon = qv::ui::MessageIcon::Critical;
    qv::ui::messageBoxPort()->show(request);
}

} // namespace qv::appearance
