/*
 * Sets a grid's fonts and widens the columns whose text would not fit. Both widening routines
 * measure with the font name and size the grid holds at that moment, so applyAdminGridFonts has to
 * come before them. They write the result to each title's Width and only ever enlarge it, so they
 * can run one after the other.
 */
#include "gridfonts.h"

#include "admintexts.h"

#include "grid.h"

#include "clsfields.h"
#include "clsgridtitles.h"
#include "clsrecordset.h"
#include "fontmap.h"

#include <QFont>
#include <QFontMetrics>

namespace qv::manager {

void applyAdminGridFonts(grid::Grid& grid)
{
    const QString font = AdminTexts::fontName();
    const bool chinese = AdminTexts::isChinese();
    grid.setCaptionFont(QFont(font, chinese ? 11 : 10));
    grid.setFontName(font);
    grid.setFontSize(chinese ? 9 : 8);
    grid.setPopFormFontName(font);
    grid.setPopFormFontSize(chinese ? 9 : 8);
    grid.setUserCommandsFontName(font);
    grid.setUserCommandsFontSize(chinese ? 9 : 8);
}

void widenCutTitles(grid::Grid& grid)
{
    // The header draws its caption with a space on each side, in the cell font (Fit_FieldCaption).
    const QFontMetrics metrics(ui::mapFont(grid.FontName(), grid.FontSize()));
    for (const auto& title : grid.GridTitles().NewEnum()) {
        const int needed = metrics.horizontalAdvance(QLatin1Char(' ') + title->DisplayName + QLatin1Char(' ')) + 1;
        // With 71 pixels of padded text needed is 72: a Width of 60 becomes 72, one of 100 stays.
        if (title->Width < needed)
            title->Width = qint16(needed);
    }
}

void widenCutValues(grid::Grid& grid, datasource::ClsRecordset& rows, int widest)
{
    // A cell draws its text with a space on each side, as the header does.
    const QFontMetrics metrics(ui::mapFont(grid.FontName(), grid.FontSize()));
    for (const auto& title : grid.GridTitles().NewEnum()) {
        // The column's field is looked up by the title's Name; a column without a field in rows is
        // skipped, like one that isn't text.
        datasource::ClsFields* field = rows.Item(title->Name);
        if (field == nullptr || field->FieldType != datasource::Enum_FieldType::F_Text)
            continue;
        // Starting from the present width means that a column already at widest or beyond reads no
        // rows.
        int needed = title->Width;
        // Rows count from 1. The scan stops once widest is reached, since longer values could not
        // change the result.
        for (qint32 row = 1; row <= rows.Rows() && needed < widest; ++row) {
            const Variant value = field->GetValue(row);
            if (!value.isMissing())
                needed = qMax(needed, metrics.horizontalAdvance(QLatin1Char(' ') + value.displayText() + QLatin1Char(' ')) + 1);
        }
        // With widest 360, a value needing 500 gives 360. A column already 400 wide also gets 360
        // here, but the test below leaves it at 400.
        needed = qMin(needed, widest);
        if (title->Width < needed)
            title->Width = qint16(needed);
    }
}

} // namespace qv::manager
