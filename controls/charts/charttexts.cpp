// A fresh table per look-up, so a change of language (tests, the preview's choice) applies at once;
// the table is small.
#include "charttexts.h"

#include "displaypicture.h"
#include "language.h"
#include "stringtable.h"

namespace qv::charts {

QString chartText(int number)
{
    return qv::text::StringTable::load(QStringLiteral("ZKPChart")).text(number);
}

QLocale chartTitleLocale()
{
    return qv::text::currentLanguage() == qv::text::Language::Chinese ? QLocale(QLocale::Chinese, QLocale::China)
                                                                       : QLocale(QLocale::English, QLocale::UnitedStates);
}

QString formatChartDate(double day, int number)
{
    return formatDisplayPicture(Variant::fromDate(day), chartText(number), chartTitleLocale());
}

} // namespace qv::charts
