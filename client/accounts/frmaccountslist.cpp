// The screen keeps no data of its own: the rows and the current account are the controller's, so a
// screen made afresh returns to the account the last one left.
#include "frmaccountslist.h"

#include "accountstexts.h"
#include "clsaccount.h"

#include "changeselectedrecords.h"
#include "clsgridtitles.h"
#include "clsgridusercommands.h"
#include "clssheetstitles.h"
#include "frmmain.h"
#include "grid.h"
#include "mdlprocessform.h"
#include "popupservices.h"
#include "recordsheet.h"
#include "screenports.h"
#include "screenprotocol.h"
#include "screenregistry.h"
#include "screenstyle.h"
#include "sheetfactory.h"
#include "twipsscale.h"

#include <QDesktopServices>
#include <QRegularExpression>
#include <QResizeEvent>

namespace qv::accounts {

using datasource::ClsRecordset;
using datasource::Enum_EditStatus;

namespace {

std::function<bool(const QUrl&)>& urlOpener()
{
    static std::function<bool(const QUrl&)> opener = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    return opener;
}

QString statusWordIsSelection(const QString& command)
{
    return command == QLatin1String("Select All") || command == QLatin1String("Invert Selection") ? command : QString();
}

} // namespace

class FrmAccountsList::SheetEvents : public sheets::SheetListener {
public:
    explicit SheetEvents(FrmAccountsList& form) : m_form(form) {}
    void Text(const QString& FieldName, const QString& TextValue, controls::Rect& Rect, bool& Cancel,
              controls::User& User, QWidget*& Frm, qint32& Mode, QWidget*& ParentForm) override
    {
        m_form.Text(FieldName, TextValue, Rect, Cancel, User, Frm, Mode, ParentForm);
    }
    void Button(const QString& FieldName, controls::Rect& Rect) override { m_form.Button(FieldName, Rect); }
    void SheetStatusChange() override { m_form.refreshCommands(m_form.m_sheet); }
    void ExitFocus(bool& Cancel) override { Cancel = m_form.refuseLeaving(true); }

private:
    FrmAccountsList& m_form;
};

const QList<FrmAccountsList::Kind>& FrmAccountsList::kinds()
{
    static const QList<Kind> table{
        {QStringLiteral("FrmAccountsMyAccounts"), 1, true},
        {QStringLiteral("FrmAccountsMyTeamAccounts"), 2, false},
        {QStringLiteral("FrmAccountsAllAccounts"), 3, false},
    };
    return table;
}

void FrmAccountsList::registerScreens(ClsAccount* controller)
{
    for (const Kind& kind : kinds()) {
        if (!controller) {
            screens::ScreenRegistry::instance().remove(kind.formName);
            continue;
        }
        screens::ScreenRegistry::instance().add(kind.formName, [kind, controller] {
            return std::make_unique<FrmAccountsList>(kind, controller);
        });
    }
}

void FrmAccountsList::setUrlOpener(std::function<bool(const QUrl&)> opener)
{
    urlOpener() = opener ? std::move(opener) : [](const QUrl& url) { return QDesktopServices::openUrl(url); };
}

FrmAccountsList::FrmAccountsList(const Kind& kind, ClsAccount* controller, QWidget* parent)
    : screens::ChildForm(kind.formName, parent), m_kind(kind), m_controller(controller),
      m_sheetEvents(std::make_unique<SheetEvents>(*this))
{
    setWindowTitle(kind.formName);
    // Designed at 10140 x 7005 twips; the framework fits it to the main window's screen area.
    resize(ui::twipsToPixels(10140), ui::twipsToPixels(7005));
    m_grid = new grid::Grid(this);
    m_grid->setObjectName(QStringLiteral("Grid1"));
    m_grid->setStyle(qint32(controls::GridStyle::CaptionAndButtons));
    m_grid->setEnableSum(false);
    m_grid->setCaptionFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    m_grid->setFontSize(8.25F);
    m_grid->setUserCommandsFontSize(8.25F);
    m_grid->addListener(this);
    m_sheet = qobject_cast<sheets::RecordSheet*>(sheets::createSheet(QStringLiteral("ZKPSheets.Account"), this));
    if (m_sheet) {
        m_sheet->setObjectName(QStringLiteral("Account1"));
        m_sheet->setStyle(qint32(controls::SheetStyle::CaptionTabAndButtons));
        m_sheet->setCaption(QStringLiteral("Account"));
        m_sheet->setCaptionFont(QFont(QStringLiteral("MS Sans Serif"), 10));
        m_sheet->addListener(m_sheetEvents.get());
    }
    addContentControl(QStringLiteral("Grid1"), m_grid, m_grid);
    if (m_sheet)
        addContentControl(QStringLiteral("Account1"), m_sheet, m_sheet);
    layoutControls();
}

FrmAccountsList::~FrmAccountsList()
{
    unbindData();
}

std::optional<FrmAccountsList::Layout> FrmAccountsList::layoutOf(int w, int h, int x, int y,
                                                                 const std::function<int(int)>& gridHeightReadBack)
{
    if (w <= 50 * x || h <= 50 * y)
        return std::nullopt;
    Layout l;
    const int gridHeight = (h - 15 * y) * 2 / 3;
    l.grid = QRect(5 * x, 5 * y, w - 10 * x, gridHeight);
    const int readBack = gridHeightReadBack ? gridHeightReadBack(gridHeight) : gridHeight;
    l.sheet = QRect(5 * x, l.grid.top() + readBack + 5 * y, w - 10 * x, h - 15 * y - readBack);
    return l;
}

void FrmAccountsList::layoutControls()
{
    const ui::TwipsScale scale = ui::TwipsScale::forDevice(this);
    const int x = scale.twipsPerPixelX();
    const int y = scale.twipsPerPixelY();
    const auto l = layoutOf(width() * x, height() * y, x, y, [this, x, y](int gridHeight) {
        m_grid->setGeometry(5, 5, width() - 10, gridHeight / y);
        (void)x;
        return m_grid->height() * y;
    });
    if (!l || !m_sheet)
        return;
    m_sheet->setGeometry(l->sheet.left() / x, l->sheet.top() / y, l->sheet.width() / x, l->sheet.height() / y);
}

void FrmAccountsList::resizeEvent(QResizeEvent* event)
{
    screens::ChildForm::resizeEvent(event);
    layoutControls();
}

ClsRecordset* FrmAccountsList::boundSource() const
{
    return m_bound ? m_grid->GridRecordset() : nullptr;
}

qv::Status FrmAccountsList::loadStyleAndTitles()
{
    using Style = dialogs::MdlProcessScreenStyle;
    (void)Style::SetScreenStyle(this, Style::ChildWindow);
    (void)Style::SetScreenStyle(m_grid, Style::ScreenGrid);
    if (m_sheet)
        (void)Style::SetScreenStyle(m_sheet, Style::RecordSheet);
    if (m_grid->GridTitles().ReadTitlesInformation(popups::viewTitles(), QStringLiteral("Accounts")))
        return qv::ErrorInfo{0, formName(), QStringLiteral("Accounts")};
    if (m_sheet && m_sheet->SheetTitles().ReadTitlesInformation(popups::viewTitles(), QStringLiteral("Account")))
        return qv::ErrorInfo{0, formName(), QStringLiteral("Account")};
    return {};
}

qv::Status FrmAccountsList::loadData()
{
    if (!m_controller || m_controller->MyOpenRecordset(m_kind.scope) != 0)
        return qv::ErrorInfo{0, formName(), QStringLiteral("MyOpenRecordset")};
    if (popups::havePermission(2, m_kind.scope, 2)) {
        m_grid->setEditAddNew(true);
        if (m_sheet)
            m_sheet->setEditAddNew(true);
    } else {
        m_grid->setEditAddNew(false);
        m_grid->setEditCopy(false);
        if (m_sheet) {
            m_sheet->setEditAddNew(false);
            m_sheet->setEditCopy(false);
        }
    }
    m_grid->setGridRecordset(&m_controller->AccountRecordset);
    if (m_sheet)
        m_sheet->setSheetRecordset(&m_controller->AccountRecordset);
    m_bound = true;
    if (m_kind.shareCommands) {
        m_grid->setUserCommandsWidth(900);
        (void)m_grid->GridUserCommands().Add(QStringLiteral("ShareToUser"), AccountsTexts::text(AccountsTexts::Share),
                                             controls::UserCommandStyle::CaptionBar);
        (void)m_grid->GridUserCommands().Add(QStringLiteral("TransferedToUser"),
                                             AccountsTexts::text(AccountsTexts::Transfer),
                                             controls::UserCommandStyle::CaptionBar);
    }
    m_grid->InitDisplay();
    if (m_sheet)
        m_sheet->InitDisplay();
    return {};
}

void FrmAccountsList::unbindData()
{
    if (m_grid)
        m_grid->setGridRecordset(nullptr);
    if (m_sheet)
        m_sheet->setSheetRecordset(nullptr);
    m_bound = false;
}

void FrmAccountsList::exitRecordsets()
{
    if (m_controller)
        m_controller->MyExitRecordset();
}

int FrmAccountsList::GetControlStatus(const QString& command)
{
    ClsRecordset* source = boundSource();
    if (!source || !m_sheet || !m_sheet->SheetRecordset())
        return 0;
    const Control* active = activeControl();
    if (!active || !active->control)
        return 0;
    // Importing creates own accounts, whichever scope the screen lists.
    if (command == QLatin1String("Import"))
        return popups::havePermission(2, 1, 2) ? 1 : 0;
    switch (active->control->GetControlStatus(command)) {
    case controls::ControlStatus::U_No: return 0;
    case controls::ControlStatus::U_Yes: return 1;
    case controls::ControlStatus::U_Err: break;
    }
    const bool onGrid = active->widget == m_grid;
    if (command == QLatin1String("Save Query") || command == QLatin1String("Save Query As")
        || command == QLatin1String("Delete Query"))
        return 1;
    if (!statusWordIsSelection(command).isEmpty()) {
        const Enum_EditStatus status = source->EditStatus();
        return status == Enum_EditStatus::E_Query || status == Enum_EditStatus::E_Nothing ? 0 : 1;
    }
    if (command == QLatin1String("Merge Records"))
        return onGrid ? 1 : 0;
    return 0;
}

void FrmAccountsList::FrmChildCommand(const QString& command)
{
    const Control* active = activeControl();
    ClsRecordset* source = boundSource();
    if (!active || !active->control)
        return;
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

std::optional<QUrl> FrmAccountsList::webAddressOf(const QString& text)
{
    const QString address = text.trimmed();
    static const QRegularExpression withScheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*)://"));
    static const QRegularExpression otherScheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:(?![0-9]+(/|$))"));
    QString candidate = address;
    if (const QRegularExpressionMatch m = withScheme.match(address); m.hasMatch()) {
        const QString name = m.captured(1).toLower();
        if (name != QLatin1String("http") && name != QLatin1String("https"))
            return std::nullopt;
    } else if (address.isEmpty() || otherScheme.match(address).hasMatch() || address.startsWith(u'/')
               || address.startsWith(u'.') || address.startsWith(u'~') || address.startsWith(u'\\')) {
        // Another scheme (mailto:, file:, javascript:) or a path: never opened from a list.
        return std::nullopt;
    } else {
        candidate = QStringLiteral("http://") + address;
    }
    const QUrl url(candidate, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return std::nullopt;
    return url;
}

void FrmAccountsList::Jump(const QString& FieldName, const Variant& JumpValue, bool& Cancel)
{
    (void)FieldName;
    ClsRecordset* source = boundSource();
    if (!source)
        return;
    const QString jump = JumpValue.displayText();
    const Variant value = RecordController::valueOf(*source, jump);
    if (jump == QLatin1String("F_ACCURL")) {
        // Only web addresses are opened, and never through a shell.
        if (const std::optional<QUrl> url = webAddressOf(value.displayText()))
            (void)urlOpener()(*url);
        return;
    }
    screens::ScreenJumps* jumps = accountServices().jumps;
    if (jumps && jumps->ChildFrmJump(jump, value, source, QString()) == 0)
        Cancel = true;
}

void FrmAccountsList::Text(const QString& FieldName, const QString& TextValue, controls::Rect& Rect, bool& Cancel,
                           controls::User& User, QWidget*& Frm, qint32& Mode, QWidget*& ParentForm)
{
    QWidget* main = screens::MdlProcessForm::mainWindow();
    if (m_controller)
        m_controller->TextEvents(main, FieldName, TextValue, Rect, Cancel, User, Frm, Mode);
    ParentForm = main;
}

void FrmAccountsList::Button(const QString& FieldName, controls::Rect& Rect)
{
    if (m_controller)
        m_controller->ButtonEvents(FieldName, Rect, screens::MdlProcessForm::mainWindow());
}

void FrmAccountsList::refreshCommands(QWidget* control)
{
    const Control* active = activeControl();
    if (!active || active->widget != control)
        return;
    if (shell::FrmMain* main = screens::ScreenProtocol::mainWindow())
        main->SetMenuToolbarStatus();
}

void FrmAccountsList::GridStatusChange()
{
    refreshCommands(m_grid);
}

bool FrmAccountsList::refuseLeaving(bool sheet)
{
    if (!screens::MdlProcessForm::PopFrms().isEmpty())
        return true;
    return sheet ? (m_sheet && m_sheet->SaveField()) : m_grid->SaveField();
}

void FrmAccountsList::ExitFocus(bool& Cancel)
{
    Cancel = refuseLeaving(false);
}

void FrmAccountsList::ChangenSelectedRecordset()
{
    shell::ChangeSelectedRecords(*m_grid);
}

void FrmAccountsList::UserCommand(const QString& Name)
{
    if (!m_kind.shareCommands || !m_controller)
        return;
    if (Name == QLatin1String("ShareToUser"))
        m_controller->ShareGrant();
    else if (Name == QLatin1String("TransferedToUser"))
        m_controller->OwnerTransfer();
}

} // namespace qv::accounts
