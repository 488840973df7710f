// The controller reports its own failures; the screen passes the grid's events on, stops a drop at
// the first file that fails and reports what the failure left pending.
#include "frmcorrespondencetemplates.h"

#include "clscorrespondencetemplate.h"
#include "correspondencetexts.h"

#include "changeselectedrecords.h"
#include "clsgridtitles.h"
#include "grid.h"
#include "gridlistener.h"
#include "mdldatacenter.h"
#include "mdlprocessform.h"
#include "popupservices.h"
#include "recordscreens.h"
#include "screenregistry.h"
#include "screenstyle.h"
#include "twipsscale.h"

#include <QApplication>
#include <QMimeData>
#include <QResizeEvent>
#include <QUrl>

namespace qv::correspondence {

namespace {
// Drives a one-grid screen over a template controller, with each difference between the two
// variants read from a Kind row instead of a subclass. registerScreens ties a Kind to its
// controller, and the registry's factory builds the form from that pair. loadData opens the
// controller's recordset, sets the grid's rights and only then binds the grid. From there
// GridEvents turns grid events into controller calls, which share the form's m_controller and
// m_grid. Controller calls and Grid::Save signal failure with a nonzero or true result, so a true
// Save means the edit is still pending.
const QString kGrid = QStringLiteral("Grid1");
const QString kNewDocument = QStringLiteral("NewDocument");
// The fixed arguments of havePermission, with the Kind's scope between module and action: the
// public screen asks for 7, 5, 2 to add, 7, 5, 4 to delete and 7, 5, 5 to change.
constexpr qint32 kModule = 7;
constexpr qint32 kNew = 2;
constexpr qint32 kDelete = 4;
constexpr qint32 kModify = 5;
} // namespace

// Holds the form by reference and is owned by it, so it must be taken off the grid before the
// form's members go.
class FrmCorrespondenceTemplates::GridEvents : public grid::GridListener {
public:
    explicit GridEvents(FrmCorrespondenceTemplates& form) : m_form(form) {}

    void Jump(const QString&, const Variant&, bool& Cancel) override
    {
        if (m_form.m_controller)
            (void)m_form.m_controller->JumpEvents();
        // The link opens the document and nothing else.
        Cancel = true;
    }
    void Button(const QString& FieldName, controls::Rect& Rect) override
    {
        if (m_form.m_controller)
            m_form.m_controller->ButtonEvents(FieldName, Rect, screens::MdlProcessForm::mainWindow());
    }
    void UserCommand(const QString& Name) override
    {
        // The name must be the key addNewDocumentCommand gave the grid; other command names fall
        // through without effect.
        if (Name == kNewDocument && m_form.m_controller)
            (void)m_form.m_controller->NewWordRecord();
    }
    void OLEDragDrop(const QMimeData*& Data, qint32&) override
    {
        // Where loadData withheld the right to change rows, a drop ends here, before the save and
        // before the files are looked at.
        if (!m_form.m_grid->EditModify())
            return;
        // A pending edit that cannot be saved takes nothing in.
        if (m_form.m_grid->Save()) {
            reportPending();
            return;
        }
        // Checked after the save, so even a drop without files has already saved the pending edit.
        if (!Data || !Data->hasUrls())
            return;
        QStringList paths;
        for (const QUrl& url : Data->urls()) {
            // Links to anything but a local file are skipped without a message; if nothing
            // remains, dropFiles gets an empty list and does nothing.
            if (url.isLocalFile())
                paths << url.toLocalFile();
        }
        m_form.dropFiles(paths);
    }
    void OLEStartDrag(QMimeData*&, qint32&) override { m_form.m_dragMarker = QStringLiteral("Drag"); }
    void OLECompleteDrag(qint32&) override { m_form.m_dragMarker.clear(); }
    void GridStatusChange() override { records::recordscreens::refreshCommands(m_form, m_form.m_grid); }
    void ChangenSelectedRecordset() override { shell::ChangeSelectedRecords(*m_form.m_grid); }
    void ExitFocus(bool& Cancel) override
    {
        // Only moves inside the screen are held: another window taking the focus (the progress of a
        // transfer the grid's own save runs, the editor) must not make the grid save again.
        const QWidget* now = QApplication::focusWidget();
        // Cancel keeps the value it came with here. When no widget of the application has the
        // focus, now is null and the check below still runs.
        if (now && now->window() != m_form.window())
            return;
        // The focus stays while a pop-up is open or the pending edit cannot be saved.
        Cancel = !screens::MdlProcessForm::PopFrms().isEmpty() || m_form.m_grid->Save();
    }

private:
    FrmCorrespondenceTemplates& m_form;
};

const QList<FrmCorrespondenceTemplates::Kind>& FrmCorrespondenceTemplates::kinds()
{
    // Built once and never changed, so the pointers kindOf hands out stay valid for the life of
    // the program.
    static const QList<Kind> rows{
        {.formName = QStringLiteral("FrmCorrespondencePersonalTemplates"),
         .isPublic = false,
         .titles = QStringLiteral("CorrespondencePersonalTemplates"),
         .scope = 4,
         .commandAlways = true,
         .rightsDecideChanges = false,
         .closeDeletesOpenFile = false,
         .selectionAtNothing = true},
        {.formName = QStringLiteral("FrmCorrespondencePublicTemplates"),
         .isPublic = true,
         .titles = QStringLiteral("CorrespondencePublicTemplates"),
         .scope = 5,
         .commandAlways = false,
         .rightsDecideChanges = true,
         .closeDeletesOpenFile = true,
         .selectionAtNothing = false},
    };
    return rows;
}

const FrmCorrespondenceTemplates::Kind* FrmCorrespondenceTemplates::kindOf(const QString& formName)
{
    for (const Kind& k : kinds()) {
        if (k.formName == formName)
            return &k;
    }
    // Null tells the caller that the name belongs to neither template screen.
    return nullptr;
}

void FrmCorrespondenceTemplates::registerScreens(ClsCorrespondenceTemplate* personal, ClsCorrespondenceTemplate* publicList)
{
    for (const Kind& k : kinds()) {
        ClsCorrespondenceTemplate* controller = k.isPublic ? publicList : personal;
        if (!controller) {
            screens::ScreenRegistry::instance().remove(k.formName);
            continue;
        }
        // The lambda copies the Kind but keeps only the controller's address, so the controller
        // must outlive both the registration and the forms made from it.
        screens::ScreenRegistry::instance().add(
            k.formName, [k, controller] { return std::make_unique<FrmCorrespondenceTemplates>(k, controller); });
    }
}

FrmCorrespondenceTemplates::FrmCorrespondenceTemplates(const Kind& kind, ClsCorrespondenceTemplate* controller,
                                                       QWidget* parent)
    : screens::ChildForm(kind.formName, parent), m_kind(kind), m_controller(controller)
{
    setWindowTitle(kind.formName);
    resize(ui::twipsToPixels(9090), ui::twipsToPixels(6120));
    m_grid = new grid::Grid(this);
    m_grid->setObjectName(kGrid);
    m_grid->setDragInMode(2);
    m_grid->setStyle(1);
    m_grid->setEnableSum(false);
    QFont caption(QStringLiteral("MS Sans Serif"));
    caption.setPointSizeF(8.25);
    m_grid->setCaptionFont(caption);
    m_grid->setFontSize(8.25F);
    m_grid->setUserCommandsAutoSize(true);
    m_grid->setUserCommandsWidth(1200);
    m_grid->setUserCommandsFontSize(8.25F);
    // Stays in force only if layoutControls, called below, finds the screen too small to place the
    // grid.
    m_grid->setGeometry(0, ui::twipsToPixels(90), ui::twipsToPixels(8925), ui::twipsToPixels(5865));
    // Created after the grid, because the handlers use m_form.m_grid without a null check.
    m_events = std::make_unique<GridEvents>(*this);
    m_grid->addListener(m_events.get());
    addContentControl(kGrid, m_grid, m_grid);
    layoutControls();
}

FrmCorrespondenceTemplates::~FrmCorrespondenceTemplates()
{
    // The grid is a child widget, deleted by the QWidget base after m_events is gone. Removing the
    // listener first also keeps the unbinding below from reaching the handlers.
    m_grid->removeListener(m_events.get());
    m_grid->setGridRecordset(nullptr);
}

std::optional<QRectF> FrmCorrespondenceTemplates::layoutOf(double w, double h, double x, double y)
{
    // At 15 twips per pixel the limit is 750: a width of 750 gives no place, while 9000 by 6000
    // gives a grid at 75, 75 that is 8850 wide and 5850 high.
    if (w <= 50 * x || h <= 50 * y)
        return std::nullopt;
    return QRectF(5 * x, 5 * y, w - 10 * x, h - 10 * y);
}

void FrmCorrespondenceTemplates::layoutControls()
{
    const ui::TwipsScale scale = ui::TwipsScale::forDevice(this);
    const double x = scale.twipsPerPixelX();
    const double y = scale.twipsPerPixelY();
    // Pixels become twips for layoutOf and are turned back with the same factors. With no place
    // the grid keeps its last geometry.
    if (const std::optional<QRectF> place = layoutOf(width() * x, height() * y, x, y))
        m_grid->setGeometry(records::recordscreens::pixelsOf(*place, x, y));
}

void FrmCorrespondenceTemplates::resizeEvent(QResizeEvent* event)
{
    screens::ChildForm::resizeEvent(event);
    layoutControls();
}

void FrmCorrespondenceTemplates::addNewDocumentCommand()
{
    (void)m_grid->GridUserCommands().Add(kNewDocument, CorrespondenceTexts::text(CorrespondenceTexts::NewWord),
                                         controls::UserCommandStyle(0));
}

qv::Status FrmCorrespondenceTemplates::loadStyleAndTitles()
{
    using Style = dialogs::MdlProcessScreenStyle;
    (void)Style::SetScreenStyle(this, Style::ChildWindow);
    (void)Style::SetScreenStyle(m_grid, Style::ScreenGrid);
    // Each list under its own caption (the public one would otherwise read "Personal Templates").
    if (m_grid->GridTitles().ReadTitlesInformation(popups::viewTitles(), m_kind.titles))
        return qv::ErrorInfo{0, formName(), m_kind.titles};
    return {};
}

qv::Status FrmCorrespondenceTemplates::loadData()
{
    // A failed step leaves the screen as far as it got, without a message: an unbound grid offers
    // no command word.
    if (m_kind.commandAlways)
        addNewDocumentCommand();
    // Returning here leaves the grid without a recordset, which GetControlStatus answers with 0
    // for every command.
    if (!m_controller || m_controller->MyOpenRecordset() != 0)
        return {};
    const bool mayAdd = popups::havePermission(kModule, m_kind.scope, kNew);
    m_grid->setEditAddNew(mayAdd);
    // A copied row would be a new one, so copying goes with the right to add.
    if (!mayAdd)
        m_grid->setEditCopy(false);
    if (m_kind.rightsDecideChanges) {
        // The commandAlways test keeps a list that got the command before the opening from getting
        // it twice.
        if (mayAdd && !m_kind.commandAlways)
            addNewDocumentCommand();
        if (!popups::havePermission(kModule, m_kind.scope, kDelete))
            m_grid->setEditDelete(false);
        // Also decides whether files may be dropped, since OLEDragDrop asks EditModify first.
        m_grid->setEditModify(popups::havePermission(kModule, m_kind.scope, kModify));
    }
    // The grid gets the address of the controller's own recordset, so the controller keeps
    // ownership and unbindData merely lets go of it.
    m_grid->setGridRecordset(&m_controller->CorrespondenceTemplates);
    m_grid->InitDisplay();
    return {};
}

void FrmCorrespondenceTemplates::unbindData()
{
    m_grid->setGridRecordset(nullptr);
}

void FrmCorrespondenceTemplates::exitRecordsets()
{
    if (m_controller)
        m_controller->MyCloseRecordset();
}

bool FrmCorrespondenceTemplates::RefuseUnload()
{
    // The order of the tests matters: DeleteOpenFile runs only for a Kind that asks for it and has
    // a controller. A nonzero result keeps the screen open, flags the cancelled unload for the
    // code that started it, and skips the base class's own check.
    if (m_kind.closeDeletesOpenFile && m_controller && m_controller->DeleteOpenFile() != 0) {
        screens::MdlProcessForm::UnloadCancelled = true;
        (void)screens::MdlProcessForm::SetFocusPopFrm();
        return true;
    }
    return screens::ChildForm::RefuseUnload();
}

int FrmCorrespondenceTemplates::GetControlStatus(const QString& command)
{
    const Control* active = activeControl();
    if (!m_grid->GridRecordset() || !active || active->name != kGrid)
        return 0;
    const qint32 answer = qint32(m_grid->GetControlStatus(command));
    // Only 0 to 2 are taken over as a ControlStatus; an answer such as -1 or 3 counts as 0.
    if (answer < 0 || answer > 2)
        return 0;
    return records::recordscreens::decide(controls::ControlStatus(answer), command, m_grid->GridRecordset(), true, false,
                                          m_kind.selectionAtNothing);
}

void FrmCorrespondenceTemplates::FrmChildCommand(const QString& command)
{
    const Control* active = activeControl();
    if (active && active->name == kGrid)
        records::recordscreens::carryOut(active, m_grid->GridRecordset(), command);
}

void FrmCorrespondenceTemplates::dropFiles(const QStringList& paths)
{
    if (!m_controller)
        return;
    // Files added before a failure stay: if the second of three fails, the first remains a
    // template and the third is never tried.
    for (const QString& path : paths) {
        if (m_controller->AddFile(path) != 0) {
            reportPending();
            return;
        }
    }
}

// Static, so GridEvents can call it without going through its form.
void FrmCorrespondenceTemplates::reportPending()
{
    // The server's error, when one is pending; a failure that showed its own message left none.
    if (client::MdlDataCenter* dc = records::recordServices().dataCenter)
        dc->ShowDCenterError(CorrespondenceTexts::text(CorrespondenceTexts::Error));
}

} // namespace qv::correspondence
