/*
 * Answers, carries out and refreshes command words for screens built from a sheet, a grid and
 * other content controls, and prepares and places those controls. A control's own status goes into
 * decide, and carryOut later sends the word either to the recordset or to the active control. The
 * only state kept here is one table of grid picture callbacks, so a key must be set before a grid
 * asks for it. Layouts are planned in twips and applied in whole pixels.
 */
#include "recordscreens.h"

#include "chartframe.h"
#include "clsgridtitles.h"
#include "clsrecordset.h"
#include "clssheetstitles.h"
#include "contentcontrol.h"
#include "frmmain.h"
#include "grid.h"
#include "popupservices.h"
#include "recordsheet.h"
#include "screenprotocol.h"
#include "screenstyle.h"
#include "twipsscale.h"

#include <QHash>

namespace qv::records::recordscreens {

using datasource::Enum_EditStatus;

int decide(controls::ControlStatus status, const QString& command, datasource::ClsRecordset* source, bool mergeable,
           bool lockWord, bool selectionAtNothing)
{
    // Only U_Err goes on to the word rules below; a control's yes or no ends the matter, even for
    // "Save Record".
    switch (status) {
    case controls::ControlStatus::U_No: return 0;
    case controls::ControlStatus::U_Yes: return 1;
    case controls::ControlStatus::U_Err: break;
    }
    if (command == QLatin1String("Save Query") || command == QLatin1String("Save Query As")
        || command == QLatin1String("Delete Query"))
        return 1;
    if (command == QLatin1String("Select All") || command == QLatin1String("Invert Selection")
        || (lockWord && command == QLatin1String("Lock"))) {
        // A null source counts as E_Nothing. "Select All" without a source therefore gives 0, or 1
        // with selectionAtNothing, while E_Query gives 0 either way.
        const Enum_EditStatus edit = source ? source->EditStatus() : Enum_EditStatus::E_Nothing;
        return edit == Enum_EditStatus::E_Query || (edit == Enum_EditStatus::E_Nothing && !selectionAtNothing) ? 0 : 1;
    }
    // The record shown can be stored where it stands whenever there are records, not only once its
    // status says it changed: a value still in a field's editor is taken by the save itself.
    if (command == QLatin1String("Save Record")) {
        const Enum_EditStatus edit = source ? source->EditStatus() : Enum_EditStatus::E_Nothing;
        return edit == Enum_EditStatus::E_Query || edit == Enum_EditStatus::E_Nothing ? 0 : 1;
    }
    if (command == QLatin1String("Merge Records"))
        return mergeable ? 1 : 0;
    return 0;
}

void carryOut(const screens::ChildForm::Control* active, datasource::ClsRecordset* source, const QString& command)
{
    if (!active || !active->control)
        return;
    // Without a source the selection words fall through to the control like any other word.
    if (source && command == QLatin1String("Select All")) {
        (void)source->SelectAllRows();
        return;
    }
    if (source && command == QLatin1String("Invert Selection")) {
        (void)source->InvertSelectRows();
        return;
    }
    (void)active->control->ControlCommand(command);
}

void refreshCommands(const screens::ChildForm& form, QWidget* control)
{
    const screens::ChildForm::Control* active = form.activeControl();
    // A status change in a control without the focus must not redraw the menu, which shows the
    // active control's answers.
    if (!active || active->widget != control)
        return;
    if (shell::FrmMain* main = screens::ScreenProtocol::mainWindow())
        main->SetMenuToolbarStatus();
}

qv::Status styleWithTitles(screens::ChildForm& form, sheets::RecordSheet* sheet, const QString& sheetTitles,
                           grid::Grid& grid, const QString& gridTitles)
{
    using Style = dialogs::MdlProcessScreenStyle;
    (void)Style::SetScreenStyle(&form, Style::ChildWindow);
    if (sheet)
        (void)Style::SetScreenStyle(sheet, Style::RecordSheet);
    (void)Style::SetScreenStyle(&grid, Style::ScreenGrid);
    // A number of its own: an error numbered 0 would read as success.
    if (sheet && sheet->SheetTitles().ReadTitlesInformation(popups::viewTitles(), sheetTitles))
        return qv::ErrorInfo::make(qv::err::ItemNotFound, sheetTitles, form.formName());
    // A non-zero result means failure. The styles set above stay in place on either error.
    if (grid.GridTitles().ReadTitlesInformation(popups::viewTitles(), gridTitles))
        return qv::ErrorInfo::make(qv::err::ItemNotFound, gridTitles, form.formName());
    return {};
}

namespace {

QHash<QString, GridPictures>& gridPictures()
{
    // Built on first use, so a key can be set even during static initialization of another source
    // file.
    static QHash<QString, GridPictures> pictures;
    return pictures;
}

} // namespace

void setGridPictures(const QString& key, GridPictures pictures)
{
    // An empty function removes the key; a second one under the same key replaces the first.
    if (pictures)
        gridPictures().insert(key, std::move(pictures));
    else
        gridPictures().remove(key);
}

void giveGridPictures(const QString& key, grid::Grid& grid)
{
    if (key.isEmpty())
        return;
    if (const auto found = gridPictures().constFind(key); found != gridPictures().constEnd())
        found.value()(grid);
}

void unbind(grid::Grid* grid, sheets::RecordSheet* sheet)
{
    if (grid)
        grid->setGridRecordset(nullptr);
    if (sheet)
        sheet->setSheetRecordset(nullptr);
}

QRect pixelsOf(const QRectF& twips, double x, double y)
{
    // Rounding the size apart from the position can shift the far edge: at 15 twips per pixel,
    // left 110 and width 110 give 7 + 7 = 14, though 220 / 15 rounds to 15.
    return QRect(qRound(twips.left() / x), qRound(twips.top() / y), qRound(twips.width() / x),
                 qRound(twips.height() / y));
}

void placeSheetAbove(QWidget& form, QWidget* sheet, QWidget& lower, SheetAboveLayout layout)
{
    const ui::TwipsScale scale = ui::TwipsScale::forDevice(&form);
    const double x = scale.twipsPerPixelX();
    const double y = scale.twipsPerPixelY();
    const auto l = layout(form.width() * x, form.height() * y, x, y, [&](const QRectF& planned) {
        if (!sheet)
            return planned;
        // The widget may limit the size it is given, and pixels round: a planned height of 1000
        // twips at 15 becomes 67 pixels and reads back as 1005. The lower control must follow that
        // figure to avoid a gap or overlap.
        sheet->setGeometry(pixelsOf(planned, x, y));
        return QRectF(sheet->x() * x, sheet->y() * y, sheet->width() * x, sheet->height() * y);
    });
    if (l)
        lower.setGeometry(pixelsOf(l->lower, x, y));
}

controls::ControlStatus ChartContent::GetControlStatus(const QString& StatusString)
{
    // Since U_Err is never returned, decide does not reach its word rules with a chart's status.
    return m_chart.GetControlStatus(StatusString) == charts::U_Yes ? controls::ControlStatus::U_Yes
                                                                    : controls::ControlStatus::U_No;
}

bool ChartContent::ControlCommand(const QString& CommandString)
{
    return m_chart.ControlCommand(CommandString);
}

} // namespace qv::records::recordscreens
