// The redisplay entries of the grid: Action by mode under one updates lock, the preparation for a
// (re)initialised data source, the relayout after a size change, scrolling to the current record,
// and the two scroll bars. Setting a bar by program never moves the current record.
#include "grid.h"

#include "displayorder.h"
#include "gridmodulestate.h"
#include "gridsurface.h"
#include "gridtexts.h"
#include "gridtitlecheck.h"

#include "updateslock.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>

namespace qv::grid {

using datasource::Enum_EditStatus;

namespace {

constexpr quint32 kGridErrorNumber = 0x800401F4u; // the component's base + 500

} // namespace

// A bound data source without fields, or a grid without titles, leaves nothing to lay out.
bool Grid::reportNothingToShow(const QString& where)
{
    // Needs a non-null m_recordset. Fields are checked before titles, so one call shows at most
    // one box, and a true answer tells the caller to stop before any layout.
    if (m_recordset->Count() < 1) {
        showGridError(where, gridError(kGridErrorNumber, gridText(604)));
        return true;
    }
    if (GridTitles().Count() < 1) {
        showGridError(where, gridError(kGridErrorNumber, gridText(605)));
        return true;
    }
    return false;
}

// Mode sets how much is redone: 0 the header and every row, 1 the rows without the header, 2 the
// single record Row. Row counts only in mode 2, where 0 would again mean every row.
void Grid::Action(qint32 Mode, qint32 Row)
{
    const GridModuleState& module = gridModuleState();
    if (m_recordset == nullptr || module.HostChangingRecords || module.ChangeDialogBusy)
        return;
    if (reportNothingToShow(QStringLiteral("Action")))
        return;
    m_colLeft.Visible = m_colRight.Visible = false;
    qv::ui::UpdatesLock lock(this);
    switch (Mode) {
    case 0:
        // The rows that fit are worked out before anything is laid out, and the current record is
        // marked last because its mark goes over what the rows drew.
        Setup_Vsl_Row();
        Display_field();
        Display_Value(0);
        Display_AbsolutePosition();
        break;
    case 1:
        Setup_Vsl_Row();
        Display_Value(0);
        Display_AbsolutePosition();
        break;
    case 2:
        Display_Value(Row);
        Display_AbsolutePosition();
        break;
    default: break;
    }
    m_surface->update();
}

void Grid::InitDisplay()
{
    if (m_recordset != nullptr)
        DataSource_SysDataSourceInit();
    else
        Action(0);
}

// The reload runs only after UpdateRecord reports success, so a record that could not be stored
// does not lead to one.
void Grid::Refresh()
{
    if (m_recordset != nullptr && m_recordset->UpdateRecord() == datasource::Enum_EditRecord::E_Succeed)
        (void)m_recordset->RefreshDataSource();
}

void Grid::DataSource_SysDataSourceInit()
{
    if (m_recordset == nullptr)
        return;
    if (reportNothingToShow(QStringLiteral("DataSource_DataSourceInit")))
        return;
    // Rows and columns count from 1. The positions are reset before the sorting and the bar set-up
    // below, which work on m_state.
    m_state.TopRow = 1;
    m_state.FirstColumn = 1;
    m_state.CurrentColumn = 1;
    editor()->hide();
    (void)SetDefaultTitles(GridTitles(), m_recordset);
    // Without a caption name the present caption stays.
    const qv::Variant caption = GridTitles().CaptionName;
    if (!caption.isMissing())
        setCaption(caption.displayText());
    SortDisplayColumns(m_state, GridTitles(), true);
    Setup_Hsl_Col();

    m_cmbFind->clear();
    // Fills the find list in display order: pass k takes the visible titles whose Order is exactly
    // k. An Order of 2.5 rounds to 3, differs from 3 and is left out, as is an Order below 1 or
    // above the number of titles.
    const auto titles = GridTitles().NewEnum();
    for (qint32 k = 1; k <= qint32(titles.size()); ++k) {
        for (const auto& t : titles) {
            if (qRound(t->Order) != k || t->Order != float(k) || !t->Visible)
                continue;
            datasource::ClsFields* f = nullptr;
            for (datasource::ClsFields* candidate : m_recordset->NewEnum())
                if (candidate->Name.compare(t->Name, Qt::CaseInsensitive) == 0)
                    f = candidate;
            if (f != nullptr && f->IsData)
                m_cmbFind->addItem(t->DisplayName);
        }
    }
    if (m_cmbFind->count() > 0)
        m_cmbFind->setCurrentIndex(0);

    // The jump entries must exist before DataSource_EditStatusChange, which enables or disables
    // them too. The two menu items set next keep these values where its rule answers Kept.
    rebuildJumpEntries();
    m_mnuColumnDisplayed->setEnabled(true);
    m_mnuSortOrder->setEnabled(m_enableSortOrder);
    DataSource_EditStatusChange();
    // Commands added since the last layout may need the command bar's strip: the band, the bars and
    // the rows that fit are laid out again before the buttons are placed below the horizontal bar.
    if (m_hsl->y() != LayoutTop(2) / py()) {
        SetupCaption();
        Setup_Vsl_Row();
    }
    Action(0);
    SetupUserCommands();
    raiseGridStatusChange();
}

void Grid::ResizeGrid()
{
    SetupFonts();
    SetupCaption();
    SetupUserCommands();
    const qint32 PX = px();
    const qint32 PY = py();
    const qint32 bw = 2;
    // The least height has room for one record row, and for the sum row as well when sums are on.
    const qint32 n = m_enableSum ? 2 : 1;
    qint64 minHeight = qint64(m_lblCaptionSpace->height()) * PY + qint64(m_lblCaption->height()) * PY
                     + m_lblField.templ().Rect.height() + n * (LayoutHeight(5) + 3 * PY + 3 * PY) + LayoutHeight(2)
                     + (bw + 8) * PY;
    if (hasCommandBar())
        minHeight += LayoutHeight(3) + 3 * PY;
    // Comes to 10 pixels whatever the scale: at 15 twips per pixel it is 2 * (45 + 30) = 150. The
    // test below is strict, so a grid 10 pixels wide is not laid out again and one of 11 is.
    const qint32 minWidth = 2 * (3 * PX + bw * PX);
    if (qint64(height()) * PY >= minHeight && width() * PX > minWidth && m_recordset != nullptr) {
        (void)SetDefaultTitles(GridTitles(), m_recordset);
        SortDisplayColumns(m_state, GridTitles(), true);
        (void)Setup_VisibleColumns();
        Setup_Hsl_Col();
        Setup_My_Grid_Color(QString());
        Action(0);
    }
}

void Grid::ShowCurrentRow()
{
    if (m_recordset == nullptr)
        return;
    // Scrolls by the least that brings the record into view. With TopRow 1 and 10 rows shown,
    // record 11 gives TopRow 2 and rows 2 to 11; record 10 is already in view and nothing is
    // redrawn.
    const qint32 P = m_recordset->AbsolutePosition();
    if (P < m_state.TopRow)
        m_state.TopRow = P;
    else if (P > m_state.TopRow + m_state.ShownRowCount - 1)
        m_state.TopRow = P - m_state.ShownRowCount + 1;
    else
        return;
    Action(0);
}

void Grid::Setup_Vsl_Row()
{
    RowMeasures m;
    m.controlHeight = height() * py();
    m.captionBand = LayoutHeight(0);
    m.headerText = LayoutHeight(4);
    m.horizontalBar = LayoutHeight(2);
    m.userCommandButton = LayoutHeight(3);
    m.rowText = LayoutHeight(5);
    m.captionBorderWidth = 2;
    m.py = py();
    m.commandBar = hasCommandBar();
    m.enableSum = m_enableSum;
    // All heights handed over are in twips. When no number of rows can be given, the set-up goes
    // on with 0 rows.
    const auto fit = rowsThatFit(m);
    setupVslRow(m_state, m_recordset, fit ? fit.value() : 0);
    pushBars();
}

// Action does not call this, so code that changes the displayed columns or the surface width calls
// it before Action.
void Grid::Setup_Hsl_Col()
{
    setupHslCol(m_state, m_recordset, GridTitles(),
                ColumnMeasures{m_lblField.templ().Rect.height(), surfaceWidth(), px()});
    pushBars();
}

void Grid::pushBars()
{
    // QScrollBar emits valueChanged from setRange and setValue alike; the flag makes onVslChanged
    // and onHslChanged return at once meanwhile.
    m_settingBars = true;
    for (auto [bar, s] : {std::pair{m_vsl, m_state.Vsl_Row}, std::pair{m_hsl, m_state.Hsl_Col}}) {
        // The range goes before the value, since a bar clamps to the range it has: going from 1..5
        // to 1..20 with value 12 would otherwise stop at 5.
        bar->setRange(s.Min, s.Max);
        bar->setPageStep(s.LargeChange);
        bar->setValue(s.Value);
        bar->setEnabled(s.Enabled);
    }
    m_settingBars = false;
}

void Grid::onVslChanged(int value)
{
    if (m_settingBars || m_recordset == nullptr)
        return;
    // Nothing is redrawn here; DataSource_SysMoveRecordAfter scrolls the rows and marks the record
    // when the data source reports the move.
    m_state.Vsl_Row.Value = value;
    vslRowChanged(*m_recordset, value);
}

// Scrolling the columns waits for the editor's text: refused, the bar goes back and nothing scrolls.
void Grid::onHslChanged(int value)
{
    // m_hslBusy stops re-entry: putting the bar back below emits valueChanged again, which would
    // ask to save the same refused text a second time.
    if (m_settingBars || m_hslBusy)
        return;
    m_hslBusy = true;
    // Clears the flag on both ways out, after a refusal and after a scroll.
    const struct Release {
        bool& flag;
        ~Release() { flag = false; }
    } release{m_hslBusy};
    if (Save_FieldValue() != 0) {
        // The state takes the value read back from the bar, which may have clamped it to its
        // range.
        m_hsl->setValue(m_state.FirstColumn);
        m_state.Hsl_Col.Value = m_hsl->value();
        return;
    }
    TxtValueHide();
    m_state.Hsl_Col.Value = value;
    m_state.FirstColumn = value;
    // Mode 0 is needed because the headers shift along with the cells.
    Action(0);
}

} // namespace qv::grid
