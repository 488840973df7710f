// The grid and the sheet share the block's data source; the grid is set up inside the block's
// set-up, between the fields and the sheet, so both show the first read.
#include "frmuser.h"

#include "frmpickntuser.h"
#include "frmpickuser.h"
#include "useradmin.h"

#include "admintexts.h"
#include "frmglobalmain.h"
#include "frmpopdate.h"
#include "poplaunchers.h"
#include "navigationstate.h"
#include "sessionports.h"

#include "clsgridtitles.h"
#include "clsgridusercommands.h"
#include "clsrecordset.h"
#include "controldefs.h"
#include "grid.h"
#include "recordsheet.h"
#include "sheetfactory.h"
#include "updateslock.h"

#include "modalrun.h"

#include <QCloseEvent>

namespace qv::manager::users {

namespace {

struct GridColumn {
    const char* name;
    int text;
    qint16 width;
    int button; // -1 none, else the command display mode
};

constexpr GridColumn kColumns[] = {
    {"F_ULOGINNAME", 301, 80, 0},     {"F_NTDOMAIN", 300, 80, -1},      {"F_ISACTIVE", 302, 60, -1},
    {"F_USURNAME", 304, 60, -1},      {"F_UGIVENNAME", 305, 60, -1},    {"F_NICKNAME", 319, 60, -1},
    {"F_UPREFIX", 303, 60, 0},        {"F_BIRTHDAY", 320, 80, 0},       {"F_OFFICETEL", 322, 100, -1},
    {"F_OFFICEFAX", 323, 100, -1},    {"F_MOBILETEL", 324, 100, -1},    {"F_HOMETEL", 325, 100, -1},
    {"F_EMAIL", 326, 120, -1},        {"F_ADDRESS", 327, 160, -1},      {"F_SPOUSENAME", 328, 120, -1},
    {"F_ANNUAL", 321, 80, 0},         {"F_UNO", 329, 40, -1},           {"TEAM_NAME", 306, 60, 0},
    {"LEADER_LOGINNAME", 330, 80, 0}, {"F_UJOBTITLE", 307, 100, 1},     {"F_UDUTY", 308, 160, 1},
    {"F_EMPLOYEDTIME", 332, 80, 0},   {"MRMPSN_LOGINNAME", 311, 80, -1}, {"F_MRMTIME", 312, 120, -1},
    {"F_MDFCOUNT", 313, 60, -1},      {"CREATOR_LOGINNAME", 309, 80, -1}, {"F_CREATTIME", 310, 120, -1},
};

constexpr qint32 kDesignUserCommandsWidth = 840;
constexpr int kMargin = 5;
constexpr int kSmallest = 50;

// An administrator session that is not there: every call fails with that reason.
class NoUserAdmin final : public UserAdminPort {
public:
    qint32 UserStatus(const QString&, const QString&, bool&) override { return -1; }
    qint32 Domains(QList<NTDomain>&) override { return -1; }
    qint32 DomainUsers(const QString&, bool, QList<NTAccount>&) override { return -1; }
    std::shared_ptr<SysUsersPort> Users() override { return nullptr; }
    ErrorInfo errInfo() override
    {
        return ErrorInfo{quint32(-1), QStringLiteral("ManagingCenter"), QStringLiteral("No administrator session.")};
    }
};

// A data session that is not there (a screen made without one): every read fails.
class NoData final : public DataPort {
public:
    qint32 Login() override { return -1; }
    qint32 Logout() override { return 0; }
    bool Logined() override { return false; }
    ErrorInfo errInfo() override
    {
        return ErrorInfo{quint32(-1), QStringLiteral("DataCenter"), QStringLiteral("No data session.")};
    }
    qint32 OpenRecordsetByString(Recordset&, const QString&) override { return -1; }
    qint32 Update(const QString&, const QString&, const QString&, const QString&) override { return -1; }
    std::shared_ptr<RightsPort> MyInfo() override { return nullptr; }
};

DataPort& noDataSession()
{
    static NoData none;
    return none;
}

std::unique_ptr<UserAdminPort> adminOf(ManagerSession& session)
{
    proxy::ManagingCenter* center = session.g_ManagingCenter ? session.g_ManagingCenter->managingCenter() : nullptr;
    if (center != nullptr)
        return userAdminPortOver(*center);
    return std::make_unique<NoUserAdmin>();
}

// Half to even, as the design's width is scaled.
qint32 halfAgain(qint32 width)
{
    const qint64 tripled = qint64(width) * 3;
    qint64 half = tripled / 2;
    if (tripled % 2 != 0 && half % 2 != 0)
        ++half;
    return qint32(half);
}

} // namespace

frmUser::frmUser(const ScreenContext& context, std::unique_ptr<UserAdminPort> admin)
    : QWidget(context.clientArea), m_main(&context.main), m_navigation(context.navigation),
      m_admin(admin ? std::move(admin) : adminOf(context.session))
{
    setObjectName(QStringLiteral("frmUser"));
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    m_sheet = dynamic_cast<sheets::RecordSheet*>(sheets::createSheet(QStringLiteral("ZKPSheets.UserInfo"), this));
    Q_ASSERT(m_sheet != nullptr);
    m_sheet->setObjectName(QStringLiteral("sheetUserText"));
    m_sheet->setStyle(1);
    m_grid = new grid::Grid(this);
    m_grid->setObjectName(QStringLiteral("gridUserList"));
    m_grid->setStyle(1);
    m_grid->setEnableSum(false);
    m_grid->setUserCommandsWidth(kDesignUserCommandsWidth);

    DataPort* data = context.session.g_DataCenter.get();
    UserBlockSession session{data ? *data : noDataSession(), *m_admin, context.session.g_MyInfo.get(), m_navigation};
    m_block = std::make_unique<UserBlock>(session, *this, *m_sheet, UserSaveOptions::usersScreen());

    // Form_Load: the block with the grid's set-up inside it, the remembered user, the captions.
    const bool manage = m_block->canManage();
    m_grid->setEditAddNew(manage);
    m_grid->setEditDelete(manage);
    m_grid->setEditModify(manage);
    m_grid->setEditCopy(false);
    m_block->InitUserBlock([this](datasource::ClsRecordset&) { SetupUserGrid(); });
    m_block->PositionOnCurrentUser();
    m_sheet->setCaption(AdminTexts::text(900));
    m_grid->setCaption(AdminTexts::text(901));
    m_grid->InitDisplay();
    m_grid->addListener(this);
    m_sheet->addListener(this);
}

frmUser::~frmUser()
{
    m_grid->removeListener(this);
    m_sheet->removeListener(this);
    m_grid->setGridRecordset(nullptr);
    m_block.reset();
}

void frmUser::SetupUserGrid()
{
    const QString font = AdminTexts::fontName();
    const bool chinese = AdminTexts::isChinese();
    m_grid->setCaptionFont(QFont(font, chinese ? 11 : 10));
    m_grid->setFontName(font);
    m_grid->setFontSize(chinese ? 9 : 8);
    m_grid->setPopFormFontName(font);
    m_grid->setPopFormFontSize(chinese ? 9 : 8);
    m_grid->setUserCommandsFontName(font);
    m_grid->setUserCommandsFontSize(chinese ? 9 : 8);
    m_grid->setUserCommandsWidth(halfAgain(m_grid->UserCommandsWidth()));

    const qint32 modules = m_block->moduleAuthorities();
    auto& commands = m_grid->GridUserCommands();
    if ((modules & kRecordHandover) != 0)
        (void)commands.Add(QStringLiteral("TakeOver"), AdminTexts::text(201), controls::UserCommandStyle::CaptionBar);
    if ((modules & kAnyAdministration) != 0)
        (void)commands.Add(QStringLiteral("ClearPassword"), AdminTexts::text(212), controls::UserCommandStyle::CaptionBar);

    auto& titles = m_grid->GridTitles();
    for (const GridColumn& def : kColumns) {
        const auto title = titles.Add(QString::fromLatin1(def.name));
        if (!title)
            continue; // reported by the collection
        title->DisplayName = AdminTexts::text(def.text);
        title->Width = def.width;
        if (def.button >= 0) {
            title->DisplayCommand = true;
            title->CommandDisplayMode = def.button;
        }
        if (qstrcmp(def.name, "TEAM_NAME") == 0)
            title->Jump = Variant::fromString(QStringLiteral("JumpDM"));
    }
    m_grid->setGridRecordset(m_block->rsSaleUserList());
}

bool frmUser::SaveActiveControl()
{
    for (QWidget* widget = focusWidget(); widget && widget != this; widget = widget->parentWidget()) {
        if (auto* control = dynamic_cast<controls::ContentControl*>(widget))
            return control->Save();
    }
    // Nothing focused: an edit typed into either control is still saved, never dropped.
    if (m_sheet->Save())
        return true;
    return m_grid->Save();
}

void frmUser::UserShowRefresh()
{
    m_block->UserShowRefresh();
}

void frmUser::closeEvent(QCloseEvent* event)
{
    const bool refused = SaveActiveControl();
    m_navigation.g_UnloadCancelled = refused;
    if (refused)
        event->ignore();
    else
        event->accept();
}

void frmUser::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int w = width();
    const int h = height();
    if (w <= kSmallest || h <= kSmallest)
        return;
    ui::UpdatesLock lock(this);
    const int sheetHeight = (h - 3 * kMargin) / 3;
    m_sheet->setGeometry(kMargin, kMargin, w - 2 * kMargin, sheetHeight);
    const int gridTop = kMargin + sheetHeight + kMargin;
    m_grid->setGeometry(kMargin, gridTop, w - 2 * kMargin, h - 3 * kMargin - sheetHeight);
}

void frmUser::Button(const QString& FieldName, controls::Rect& Rect)
{
    if (FieldName.compare(QLatin1String("F_ULOGINNAME"), Qt::CaseInsensitive) == 0) {
        PickAccount();
        return;
    }
    if (FieldName.compare(QLatin1String("LEADER_LOGINNAME"), Qt::CaseInsensitive) == 0) {
        PickLeader();
        return;
    }
    const datasource::ClsFields* field = rsSaleUserList()->Item(FieldName);
    if (field == nullptr || field->FieldType != datasource::Enum_FieldType::F_Date || !field->Edit)
        return;
    // Shown without an owner and placed by the caller's rule; it frees itself when it closes.
    auto* popup = new frmPopDate;
    popup->rsParent = rsSaleUserList();
    popup->FieldName = FieldName;
    placePopDate(popup, screens::popRectOf(Rect));
    popup->show();
    popup->activateWindow();
}

void frmUser::PickAccount()
{
    datasource::ClsRecordset* rs = rsSaleUserList();
    if (rs == nullptr)
        return;
    {
        frmPickNTUser picker(*m_admin, m_navigation, m_main ? static_cast<QWidget*>(m_main) : window());
        picker.rsParent = rs;
        // Several accounts only for a new row: they become users of their own.
        picker.MultiSelect = rs->EditStatus() == datasource::Enum_EditStatus::E_AddNew;
        picker.Load();
        if (const QWidget* main = m_main ? static_cast<QWidget*>(m_main) : window()) {
            const QRect frame = main->frameGeometry();
            picker.move(frame.left() + (frame.width() - picker.width()) / 2,
                        frame.top() + (frame.height() - picker.height()) / 2);
        }
        if (m_main)
            m_main->runDialog(picker);
        else
            (void)dialogs::runModal(picker);
    }
    if (!m_navigation.g_PickDone)
        (void)rs->UndoRecord();
    else if (m_navigation.g_PickSeveral)
        m_block->AddUsersFromWindowsAccounts();
    // One account: already written into the row, saved later like any edit.
}

void frmUser::PickLeader()
{
    datasource::ClsRecordset* rs = rsSaleUserList();
    if (rs == nullptr)
        return;
    QWidget* main = m_main ? static_cast<QWidget*>(m_main) : window();
    PickUserSession session{m_block->session().data, *m_admin, m_block->session().rights, m_navigation, {}, main};
    if (m_main)
        session.runDialog = [this](QDialog& dialog) { m_main->runDialog(dialog); };
    frmPickUser picker(session, main);
    picker.rsParent = rs;
    picker.LoadLeaderStyle();
    if (main != nullptr) {
        const QRect frame = main->frameGeometry();
        picker.move(frame.left() + (frame.width() - picker.width()) / 2,
                    frame.top() + (frame.height() - picker.height()) / 2);
    }
    if (m_main)
        m_main->runDialog(picker);
    else
        (void)dialogs::runModal(picker);
    // The picker has written the leader into the current row; the opener reads nothing.
}

void frmUser::GridStatusChange()
{
    if (m_main)
        m_main->UpdateCommandState(m_grid);
}

void frmUser::SheetStatusChange()
{
    if (m_main)
        m_main->UpdateCommandState(m_sheet);
}

void registerUserScreens()
{
    ScreenFactories::add(QStringLiteral("frmUser"), [](const ScreenContext& context) -> QWidget* {
        return new frmUser(context);
    });
}

} // namespace qv::manager::users
