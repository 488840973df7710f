// The display order sorts as the system always did, exchange by exchange, because saved layouts and
// users expect ties to fall the same way; the lists are as short as a grid's columns.
#include "displayorder.h"

#include "gridtexts.h"

#include <QList>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace qv::grid {

using datasource::Enum_EditStatus;
using datasource::Enum_SelectRow;
using datasource::Enum_SelectState;

// Works out what the grid body shows and leaves the answer in the layout state. SortDisplayColumns
// fills DisplayColumns, which setupHslCol reads to fit the columns by width, so the sort has to
// run first. The row count from rowsThatFit serves setupVslRow as fit, from which it places TopRow
// and the vertical bar. vslRowChanged goes the other way, from a bar value to the current record.
void SortDisplayColumns(GridLayoutState& state, const ClsGridTitles& titles, bool hasDataSource)
{
    state.DisplayColumns.clear();
    if (!hasDataSource)
        return;
    const auto list = titles.NewEnum();
    qsizetype visible = 0;
    for (const auto& title : list)
        visible += title->Visible ? 1 : 0;
    if (visible == 0)
        return;

    const qsizetype n = list.size();
    // Two parallel lists: ord is sorted while idx remembers which title each entry came from.
    QList<qsizetype> idx(n);
    QList<float> ord(n);
    for (qsizetype k = 0; k < n; ++k) {
        idx[k] = k;
        ord[k] = list[k]->Order;
    }
    // Orders 2, 2, 1 become 1, 2, 2 by exchanging the first and last entries, which leaves idx at
    // 2, 1, 0.
    for (qsizetype c = 0; c < n; ++c) {
        for (qsizetype i = c + 1; i < n; ++i) {
            if (ord[c] > ord[i]) {
                std::swap(ord[c], ord[i]);
                std::swap(idx[c], idx[i]);
            }
        }
    }
    for (qsizetype k = 0; k < n; ++k)
        ord[k] = float(k + 1);
    // Sorting back by idx carries each new number to its title; the example gives 3, 2, 1.
    for (qsizetype e = 0; e < n; ++e) {
        for (qsizetype i = e + 1; i < n; ++i) {
            if (idx[i] < idx[e]) {
                std::swap(ord[e], ord[i]);
                std::swap(idx[e], idx[i]);
            }
        }
    }
    for (qsizetype k = 0; k < n; ++k)
        list[k]->Order = ord[k];
    // Hidden titles hold a number too but add no name. The float comparison is exact because the
    // orders were just written as whole numbers.
    for (qsizetype l = 1; l <= n; ++l) {
        for (const auto& title : list) {
            if (title->Order == float(l) && title->Visible) {
                state.DisplayColumns.append(title->Name);
                break;
            }
        }
    }
}

bool hasCommandBar(const ClsGridUserCommands& commands)
{
    for (const auto& command : commands.NewEnum()) {
        if (command->Style() == UserCommandStyle::CommandBarLeft || command->Style() == UserCommandStyle::CommandBarRight)
            return true;
    }
    return false;
}

qv::Result<qint32> rowsThatFit(const RowMeasures& m)
{
    // With bands of 300, 200 and 250, a border of 1 and py 15, the fixed part is 750 + 16 * 15 =
    // 990. A height of 6000 and a pitch of 225 then give 22 rows, or 20 with the sum row.
    qint64 fixed = qint64(m.captionBand) + m.headerText + m.horizontalBar + (5LL * m.captionBorderWidth + 11) * m.py;
    if (m.commandBar)
        fixed += m.userCommandButton + 3LL * m.py;
    const qint64 pitch = qint64(m.rowText) + 3LL * m.py;
    if (pitch <= 0)
        return gridError(griderr::DivisionByZero);
    // A control lower than its fixed part gives a negative count, which setupVslRow answers by
    // disabling the bar.
    qint64 fit = qint64(std::floor(double(m.controlHeight - fixed) / double(pitch)));
    if (m.enableSum)
        fit -= 2;
    return qint32(std::clamp<qint64>(fit, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
}

void setupVslRow(GridLayoutState& state, datasource::ClsRecordset* dataSource, qint32 fit)
{
    if (dataSource == nullptr)
        return;
    ScrollBarState& bar = state.Vsl_Row;
    // Tested before the count and fit, so query mode gets its one row even when fit is 0.
    if (dataSource->EditStatus() == Enum_EditStatus::E_Query) {
        state.TopRow = 1;
        state.ShownRowCount = 1;
        bar = ScrollBarState{true, 1, 1, 1, 1};
        return;
    }
    if (dataSource->Count() <= 0 || fit <= 0) {
        bar.Enabled = false;
        return;
    }
    const qint32 rows = dataSource->Rows();
    if (rows <= 0) {
        state.ShownRowCount = 0;
        bar.Enabled = false;
        return;
    }
    state.ShownRowCount = rows > fit ? fit : rows;
    const qint32 current = dataSource->AbsolutePosition();
    // The whole record range: a bar held to 16 bits would send a current record past 32,767 back.
    bar.Max = rows;
    bar.LargeChange = fit;
    bar.Min = 1;
    bar.Value = qBound(1, current, bar.Max);
    bar.Enabled = true;
    // First the window is pulled back to the last record, then moved to the current one. With 10
    // rows, 4 shown and TopRow 9, TopRow becomes 7; a current record of 3 then makes it 3.
    if (state.TopRow + state.ShownRowCount - 1 > rows)
        state.TopRow = rows - state.ShownRowCount + 1;
    if (current < state.TopRow)
        state.TopRow = current;
    else if (current > state.TopRow + state.ShownRowCount - 1)
        state.TopRow = current - state.ShownRowCount + 1;
}

void vslRowChanged(datasource::ClsRecordset& dataSource, qint32 value)
{
    if (dataSource.SelectState() == Enum_SelectState::S_None)
        (void)dataSource.SysSetMutliSelectRows(true, value, Enum_SelectRow::None);
    dataSource.setAbsolutePosition(value);
}

void setupHslCol(GridLayoutState& state, datasource::ClsRecordset* dataSource, const ClsGridTitles& titles,
                 const ColumnMeasures& measures)
{
    ScrollBarState& bar = state.Hsl_Col;
    if (dataSource == nullptr || dataSource->Count() <= 0 || state.DisplayColumns.isEmpty()) {
        bar.Enabled = false;
        return;
    }
    qint64 width = qint64(measures.headerHeight) + measures.px;
    qint32 fitFrom = 0;
    // Walks from the last column back, adding widths. From a start of 315, three columns of 1500
    // on a surface of 3500 reach 1815, 3315 and 4815, so fitFrom ends at 2. It stays 0 when not
    // even the last column fits.
    for (qsizetype u = state.DisplayColumns.size(); u >= 1; --u) {
        const auto title = titles.Item(qv::Variant::fromString(state.DisplayColumns.at(u - 1)));
        if (!title) {
            showGridError(QStringLiteral("Setup_Hsl_Col"), gridError(griderr::ObjectNotSet));
            return;
        }
        width += qint64(title->Width) * measures.px + measures.px;
        if (measures.surfaceWidth >= width)
            fitFrom = qint32(u);
    }
    bar.Enabled = true;
    bar.Min = 1;
    // FirstColumn can lie past fitFrom, and Max must not fall below Value.
    bar.Max = std::max(state.FirstColumn, fitFrom);
    bar.Value = state.FirstColumn;
}

} // namespace qv::grid
