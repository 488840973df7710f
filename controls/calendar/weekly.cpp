// The week view creates its seven day cells at once; its redraw only hands them days and places them.
#include "weekly.h"

#include "calendarlayout.h"
#include "calendartexts.h"

#include "datevalue.h"
#include "grid.h"
#include "twipsscale.h"

#include <QComboBox>

namespace qv::calendar {

namespace {

// "mmm d" / "m月d日"
QString shortDay(const QDate& day)
{
    if (calendarChinese())
        return QStringLiteral("%1月%2日").arg(day.month()).arg(day.day());
    return monthAbbreviation(day.month()) + QLatin1Char(' ') + QString::number(day.day());
}

} // namespace

Weekly::Weekly(QWidget* parent) : MonthWeekView(Kind::Weekly, parent)
{
    createCells(7);
}

void Weekly::ShowWeekLabel()
{
    const QDate day = qv::dates::toDate(CalendarDate());
    // QDate numbers Monday 1 and Sunday 7. For Wednesday 6 February the offsets are 1 - 3 = -2 and
    // 7 - 3 = 4, giving Feb 4 and Feb 10; a Monday or a Sunday is its own end of the week.
    const QDate monday = day.addDays(1 - day.dayOfWeek());
    const QDate sunday = day.addDays(7 - day.dayOfWeek());
    setDateLabel(shortDay(monday) + QStringLiteral(" - ") + shortDay(sunday));
}

bool Weekly::RedrawEveryDay()
{
    const layout::Metrics m = metrics();
    // Without a recordset the redraw ends before anything on screen is hidden or moved.
    if (!CalendarRecordset())
        return false;
    Grid1()->setVisible(false);
    setMeasureFont(CaptionFont());
    applyHeaderBand(false);

    const qv::ui::TwipsScale scale;
    const QSize view = scale.toTwips(size());
    const layout::DayGrid grid = layout::weekGrid(m, view, Lbl_Caption().rect.height(),
                                                  scale.toTwipsY(Cbo_UsersList()->height()), cellCount() >= 1);
    const QDate selected = qv::dates::toDate(CalendarDate());
    const layout::ShownDays days = layout::weekDays(selected);
    for (int k = 1; k <= days.count; ++k) {
        EveryDay* c = cell(k);
        if (!c)
            return redrawFailed(QStringLiteral("RedrawEveryDay"), 9, QStringLiteral("Subscript out of range"));
        const QDate day = days.start.addDays(k - 1);
        // Dimming compares months with the selected date, not with today. With Wednesday 1 May
        // selected, cells 1 and 2 (29 and 30 April) are dimmed.
        handOver(*c, qv::dates::fromDateTime(day, QTime()).valueOr(0), 1, day.month() != selected.month());
    }
    // By now the cells have their new days, so a view too small for the grid skips placing and
    // showing them but keeps no old dates.
    if (!grid.fits())
        return false;
    applyHeaderBand(true);

    // QRect::bottom() is the last row inside the list, so + 1 gives the first free pixel row
    // before the change to twips.
    const int top = scale.toTwipsY(Cbo_UsersList()->geometry().bottom() + 1) + 3 * m.border * m.py;
    for (int k = 1; k <= cellCount(); ++k) {
        EveryDay& c = *cell(k);
        placeCell(c, layout::weekCellRect(m, grid, top, k));
        c.setVisible(true);
    }
    update();
    return false;
}

} // namespace qv::calendar
