// Both tables are loaded once; the language is read on every call.
#include "forecaststexts.h"

#include "errorreporter.h"
#include "language.h"
#include "stringtable.h"

namespace qv::forecasts {

QString ForecastsTexts::text(int id)
{
    static const text::StringTable english = text::StringTable::load(QStringLiteral("Forecasts"), text::Language::English);
    static const text::StringTable chinese = text::StringTable::load(QStringLiteral("Forecasts"), text::Language::Chinese);
    return text::currentLanguage() == text::Language::Chinese ? chinese.text(id) : english.text(id);
}

void showErrorBox(const QString& title, qint32 number, QString description)
{
    dialogs::ErrorReporter::instance().ShowErrMessage(title, number, description);
}

} // namespace qv::forecasts
