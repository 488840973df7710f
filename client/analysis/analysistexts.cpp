// Both tables are loaded once; the language is read on every call.
#include "analysistexts.h"

#include "language.h"
#include "stringtable.h"

namespace qv::analysis {

QString AnalysisTexts::text(int id)
{
    static const text::StringTable english = text::StringTable::load(QStringLiteral("Analysis"), text::Language::English);
    static const text::StringTable chinese = text::StringTable::load(QStringLiteral("Analysis"), text::Language::Chinese);
    return text::currentLanguage() == text::Language::Chinese ? chinese.text(id) : english.text(id);
}

} // namespace qv::analysis
