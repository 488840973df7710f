// Tables are loaded once per language; the language can change while the program runs (tests).
#include "reporttexts.h"

#include "messageboxport.h"
#include "stringtable.h"

namespace qv::reports {

// Picks a text from the English or the Chinese table on every call and puts the arguments in place
// of %1 to %9; the error box gets its title through the same lookup.
QString viewText(int number, const QStringList& args)
{
    static const text::StringTable s_english = text::StringTable::load(QStringLiteral("ReportView"), text::Language::English);
    static const text::StringTable s_chinese = text::StringTable::load(QStringLiteral("ReportView"), text::Language::Chinese);
    // Any language other than Chinese takes the English table.
    QString text = (text::currentLanguage() == text::Language::Chinese ? s_chinese : s_english).text(number);
    // The first argument fills %1, the second %2; a tenth and later ones are ignored.
    for (qsizetype i = 0; i < args.size() && i < 9; ++i)
        text.replace(QStringLiteral("%") + QString::number(i + 1), args.at(i));
    return text;
}

void showReportError(const ErrorInfo& error)
{
    if (error.number == 20023)
        return;
    ui::messageBoxPort()->show(ui::MessageBoxRequest{viewText(3001), error.displayNumber() + QStringLiteral("  ") + error.description,
                                                     ui::MessageIcon::None, ui::MessageButtons::Ok, 0});
}

} // namespace qv::reports
