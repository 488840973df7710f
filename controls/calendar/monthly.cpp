// The month view creates its weekday headers and its 42 day cells at once; its redraw only hands
// them days and places them.
#include "monthly.h"

#include "calendarlayout.h"
#include "calendartexts.h"

#include "datevalue.h"
#include "fontmap.h"
#include "grid.h"
#include "twipsscale.h"

#include <QComboBox>
#include <QFontMetrics>

namespace qv::calendar {

namespace {

// The weekday template's design height; the month grid leaves it free above the cells.
constexpr int kWeekLabelHeight = 195;

} // namespace

// Label 0 is a hidden template: labels 1 to 6 are copied from it, and RedraweveryDay reads its
// height as the room to keep for the headers. The 42 cells allow for six weeks of seven days and
// are reused by each redraw.
Monthly::Monthly(QWidget* parent) : MonthWeekView(Kind::Monthly, parent)
{
    m_weekLabels.resize(1);
    m_weekLabels[0].visible = false;
    m_weekLabels[0].transparent = true;
    m_weekLabels[0].font = m_dateLabel.font;
    m_weekLabels[0].rect = QRect(0, 0, 0, kWeekLabelHeight);
    for (int n = 1; n <= 6; ++n) {
        CalendarLabel label = m_weekLabels[0];
        label.caption = WeekdayCaption(n);
        m_weekLabels.push_back(label);
    }
    createCells(42);
}

void Monthly::ShowMonthLabel()
{
    const QDate day = qv::dates::toDate(CalendarDate());
    if (calendarChinese())
        setDateLabel(QStringLiteral("%1年%2月").arg(day.year()).arg(day.month()));
    else
        setDateLabel(monthAbbreviation(day.month()) + QLatin1Char(' ') + QString::number(day.year()));
}

bool Monthly::RedraweveryDay()
{
    const layout::Metrics m = metrics();
    if (!CalendarRecordset())
        return false;
    const QDate selected = qv::dates::toDate(CalendarDate());
    const layout::ShownDays days = layout::monthDays(selected);
    // A shorter month must not leave cells of a longer one on show. With 35 days, cells 36 to 42
    // stay hidden but keep their old MyDate, which is why FirstShownDate and LastShownDate skip
    // hidden cells after the first.
    for (int i = 1; i <= cellCount(); ++i)
        cell(i)->setVisible(false);
    for (int k = 1; k <= days.count; ++k) {
        EveryDay* c = cell(k);
        if (!c)
            return redrawFailed(QStringLiteral("RedraweveryDay"), 9, QStringLiteral("Subscript out of range"));
        const QDate day = days.start.addDays(k - 1);
        c->setVisible(true);
        // With weeks from Monday to Sunday, February 2024 runs from 29 January to 3 March: 35
        // cells, of which 1 to 3 and 33 to 35 are dimmed.
        handOver(*c, qv::dates::fromDateTime(day, QTime()).valueOr(0), 0, day.month() != selected.month());
    }
    Grid1()->setVisible(false);
    setMeasureFont(CaptionFont());
    applyHeaderBand(false);

    const qv::ui::TwipsScale scale;
    const QSize view = scale.toTwips(size());
    const int usersHeight = scale.toTwipsY(Cbo_UsersList()->height());
    const layout::DayGrid grid = layout::monthGrid(m, view, Lbl_Caption().rect.height(), usersHeight,
                                                   m_weekLabels.front().rect.height(), days.count);
    // The cells already carry their new days here, so a view too small to lay out still answers
    // date range questions correctly.
    if (!grid.fits())
        return false;
    applyHeaderBand(true);

    // QRect::bottom() is top + height - 1, so 1 is added to reach the first free pixel before
    // converting to twips.
    const int labelTop = scale.toTwipsY(Cbo_UsersList()->geometry().bottom() + 1) + 3 * m.border * m.py;
    for (int i = 1; i < int(m_weekLabels.size()); ++i) {
        CalendarLabel& label = m_weekLabels[size_t(i)];
        if (!FontName().isEmpty())
            label.font.setFamilies(qv::ui::mappedFamilies(FontName()));
        // Qt needs a positive point size, so a negative one loses its sign; 0 keeps the template's
        // size.
        if (FontSize() != 0)
            label.font.setPointSizeF(FontSize() > 0 ? FontSize() : -FontSize());
        const QFontMetrics metrics(label.font);
        const int width = metrics.horizontalAdvance(label.caption) * m.px;
        // Centres the grid in the view, then the label in its column. For a view of 9000, a grid
        // of 6000, label 2 and a width of 400: 1500 + 1000 + 300 = 2800.
        const double left = (view.width() - grid.width) / 2.0 + (i - 1) * grid.width / 6.0
                            + (grid.width / 6.0 - width) / 2.0;
        label.rect = QRect(qRound(left), labelTop, width, metrics.height() * m.py);
        label.visible = true;
    }
    const int top = m_weekLabels.size() > 1 ? m_weekLabels[1].rect.bottom() + 1 + 3 * m.border * m.py : labelTop;
    for (int k = 1; k <= days.count; ++k)
        placeCell(*cell(k), layout::monthCellRect(m, grid, top, k));
    update();
    return false;
}

} // namespace qv::calendar
