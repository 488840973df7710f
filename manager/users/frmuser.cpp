// The grid and the sheet share the block's data source; the grid is set up inside the block's
// set-up, between the fields and the sheet, so both show the first read.
#include "frmuser.h"

#include "formtakeoverrecords.h"
#include "frmpickntuser.h"
#include "frmpickuser.h"
#include "useradmin.h"

#include "admintexts.h"
#include "deletequestion.h"
#include "gridfonts.h"
#include "frmglobalmain.h"
#include "frmpopdate.h"
#include "globalproperty.h"
#include "mdlprocess.h"
#include "poplaunchers.h"
#include "navigationstate.h"
#include "pickerrun.h"
#include "sessionports.h"

#include "messageboxport.h"
#include "sheetlistener.h"

#include "clsgridtitles.h"
#include "clsgridusercommands.h"
#include "clsrecordset.h"
#include "controldefs.h"
#include "grid.h"
#include "recordsheet.h"
#include "sheetfactory.h"
#include "updateslock.h"

#include "captionfit.h"
#include "fontmap.h"
#include "modalrun.h"
#include "twipsscale.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScopedValueRollback>

#include <optional>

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

std::unique_ptr<UserAdminPort> adminOf(ManagerSession& session)
{
    return userAdminPortOrNone(session.g_ManagingCenter ? session.g_ManagingCenter->managingCenter() : nullptr);
}

// The pop-ups of GlobalProperty.
class GlobalPopups final : public UserPopups {
public:
    qint16 ShowPopListID(QWidget* parentForm, const screens::PopRect& anchor, datasource::ClsRecordset* dataSource,
                         const QString& FieldIDName, const QString& FieldName, const Variant& Value,
                         const QString& ViewByString, const QString& ViewByFieldIDName,
                         const QString& ViewByFieldName) override
    {
        return GlobalProperty::ShowPopListID(parentForm, anchor, dataSource, FieldIDName, FieldName, Value,
                                             ViewByString, ViewByFieldIDName, ViewByFieldName);
    }
    qint16 ShowPopListText(QWidget* parentForm, const screens::PopRect& anchor, datasource::ClsRecordset* dataSource,
                           const QString& FieldName, const Variant& Value, const QString& ViewByString,
                           const QString& ViewByFieldName) override
    {
        return GlobalProperty::ShowPopListText(parentForm, anchor, dataSource, FieldName, Value, ViewByString,
                                               ViewByFieldName);
    }
    bool ShowPopText(QWidget* parentForm, const screens::PopRect& anchor, datasource::ClsRecordset* dataSource,
                     const QString& FieldName, const Variant& Value) override
    {
        return GlobalProperty::ShowPopText(parentForm, anchor, dataSource, FieldName, Value) != nullptr;
    }
};

const QString kTeamSelect = QStringLiteral("Select F_TEAMID, F_TEAMNAME As TEAM_NAME From TblTeam Where F_TEAMID > 0");
const QString kPrefixSelect = QStringLiteral("Select DISTINCT F_PREFIX From TUCNAMEPREFIX");
constexpr int kReferencedUser = 6000;

bool is(const QString& name, const char* field)
{
    return name.compare(QLatin1String(field), Qt::CaseInsensitive) == 0;
}

// A pop-up that could not be opened (its form is not there).
void reportNoPopup(const QString& field)
{
    MdlProcess::ReportError(ErrorInfo{0xFFFFFFFFu, QStringLiteral("frmUser"),
                                      QStringLiteral("The pop-up of the field %1 could not be opened.").arg(field)});
}

// The user id a value holds, when it holds one.
std::optional<qint32> userId(const Variant& value)
{
    if (value.isMissing())
        return std::nullopt;
    const Result<qint32> id = value.toLong();
    if (!id.ok())
        return std::nullopt;
    return id.value();
}

QString partText(const Variant& value)
{
    return value.isMissing() ? QString() : value.displayText();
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

// The sheet's events, told apart from the grid's (both controls raise events of the same names).
class frmUser::SheetEvents final : public sheets::SheetListener {
public:
    explicit SheetEvents(frmUser& screen) : m_screen(screen) {}
    void Button(const QString& FieldName, controls::Rect& Rect) override { m_screen.SheetButton(FieldName, Rect); }
    void SheetStatusChange() override { m_screen.SheetStatusChange(); }
    void ExitFocus(bool& Cancel) override
    {
        if (m_screen.refusesLeaving(*m_screen.m_sheet))
            Cancel = true;
    }
    void EnterFocus() override { m_screen.listEntered(*m_screen.m_sheet, *m_screen.m_sheet); }

private:
    frmUser& m_screen;
};

frmUser::frmUser(const ScreenContext& context, std::unique_ptr<UserAdminPort> admin)
    : QWidget(context.clientArea),
      m_main(&context.main),
      m_navigation(context.navigation),
      m_data(context.session.g_DataCenter.get()),
      m_admin(admin ? std::move(admin) : adminOf(context.session)),
      m_popups(std::make_unique<GlobalPopups>())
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
    m_sheetEvents = std::make_unique<SheetEvents>(*this);
    m_sheet->addListener(m_sheetEvents.get());
    if (datasource::ClsRecordset* rs = rsSaleUserList())
        rs->addListener(this);
}

frmUser::~frmUser()
{
    m_takeOver.reset();
    if (datasource::ClsRecordset* rs = rsSaleUserList())
        rs->removeListener(this);
    m_grid->removeListener(this);
    m_sheet->removeListener(m_sheetEvents.get());
    m_grid->setGridRecordset(nullptr);
    m_block.reset();
}

void frmUser::setPopups(std::unique_ptr<UserPopups> popups)
{
    m_popups = popups ? std::move(popups) : std::make_unique<GlobalPopups>();
}

void frmUser::SetupUserGrid()
{
    applyAdminGridFonts(*m_grid);
    m_grid->setUserCommandsWidth(halfAgain(m_grid->UserCommandsWidth()));

    const qint32 modules = m_block->moduleAuthorities();
    auto& commands = m_grid->GridUserCommands();
    if ((modules & kRecordHandover) != 0)
        (void)commands.Add(QStringLiteral("TakeOver"), AdminTexts::text(201), controls::UserCommandStyle::CaptionBar);
    if ((modules & kAnyAdministration) != 0)
        (void)commands.Add(QStringLiteral("ClearPassword"), AdminTexts::text(212), controls::UserCommandStyle::CaptionBar);
    if ((modules & kAnyAdministration) != 0)
        (void)commands.Add(QStringLiteral("OneTimePassword"), AdminTexts::text(213),
                           controls::UserCommandStyle::CaptionBar);

    // The commands share one width, wide enough for the longest caption in the user's font (the
    // password commands' words are long in English).
    QPushButton probe;
    probe.setFont(ui::mapFont(m_grid->UserCommandsFontName(), m_grid->UserCommandsFontSize()));
    qint32 widest = m_grid->UserCommandsWidth();
    for (const auto& command : commands.NewEnum()) {
        probe.setText(command->DisplayName());
        widest = std::max(widest, qint32(ui::neededCaptionSize(&probe).width() + 2) * ui::TwipsScale::forDevice(m_grid).twipsPerPixelX());
    }
    m_grid->setUserCommandsWidth(widest);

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
    widenCutTitles(*m_grid);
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

QWidget* frmUser::mainWindow()
{
    return m_main ? static_cast<QWidget*>(m_main) : window();
}

Variant frmUser::currentValue(const char* field) const
{
    datasource::ClsRecordset* rs = rsSaleUserList();
    const datasource::ClsFields* column = rs ? rs->Item(QString::fromLatin1(field)) : nullptr;
    return column ? column->GetValue(0) : Variant();
}

bool frmUser::SharedButton(const QString& FieldName, const controls::Rect& Rect)
{
    datasource::ClsRecordset* rs = rsSaleUserList();
    if (is(FieldName, "F_ULOGINNAME")) {
        PickAccount();
        return true;
    }
    if (is(FieldName, "TEAM_NAME")) {
        if (m_popups->ShowPopListID(mainWindow(), screens::popRectOf(Rect), rs, QStringLiteral("F_TEAMID"),
                                    QStringLiteral("TEAM_NAME"), currentValue("TEAM_NAME"), kTeamSelect,
                                    QStringLiteral("F_TEAMID"), QStringLiteral("TEAM_NAME"))
            < 0)
            reportNoPopup(FieldName);
        return true;
    }
    if (is(FieldName, "F_UPREFIX")) {
        if (m_popups->ShowPopListText(mainWindow(), screens::popRectOf(Rect), rs, QStringLiteral("F_UPREFIX"),
                                      currentValue("F_UPREFIX"), kPrefixSelect, QStringLiteral("F_PREFIX"))
            < 0)
            reportNoPopup(FieldName);
        return true;
    }
    return false;
}

void frmUser::Button(const QString& FieldName, controls::Rect& Rect)
{
    if (SharedButton(FieldName, Rect))
        return;
    if (is(FieldName, "F_UJOBTITLE") || is(FieldName, "F_UDUTY")) {
        const QString field = is(FieldName, "F_UJOBTITLE") ? QStringLiteral("F_UJOBTITLE") : QStringLiteral("F_UDUTY");
        const Variant value = currentValue(is(FieldName, "F_UJOBTITLE") ? "F_UJOBTITLE" : "F_UDUTY");
        const QString text = partText(value);
        if (!m_popups->ShowPopText(mainWindow(), screens::popRectOf(Rect), rsSaleUserList(), field,
                                   Variant::fromString(text)))
            reportNoPopup(FieldName);
        return;
    }
    if (is(FieldName, "F_BIRTHDAY") || is(FieldName, "F_ANNUAL") || is(FieldName, "F_EMPLOYEDTIME")) {
        PopDate(FieldName, Rect);
        return;
    }
    if (is(FieldName, "LEADER_LOGINNAME"))
        PickLeader();
}

void frmUser::SheetButton(const QString& FieldName, controls::Rect& Rect)
{
    // The sheet has no date, text or leader buttons of its own: only the shared ones.
    (void)SharedButton(FieldName, Rect);
}

void frmUser::PopDate(const QString& FieldName, const controls::Rect& Rect)
{
    datasource::ClsRecordset* rs = rsSaleUserList();
    const datasource::ClsFields* field = rs ? rs->Item(FieldName) : nullptr;
    if (field == nullptr || !field->Edit)
        return;
    // Shown without an owner and placed by the caller's rule; it frees itself when it closes.
    auto* popup = new frmPopDate;
    popup->rsParent = rs;
    popup->FieldName = field->Name;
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
        // The focus goes to the picker: the half-made row is not saved on the way.
        const QScopedValueRollback<bool> picking(m_ownDialog, true);
        frmPickNTUser picker(*m_admin, m_navigation, mainWindow());
        picker.rsParent = rs;
        // Several accounts only for a new row: they become users of their own.
        picker.MultiSelect = rs->EditStatus() == datasource::Enum_EditStatus::E_AddNew;
        picker.Load();
        centreOnWindow(picker, mainWindow());
        if (m_main)
            m_main->runDialog(picker);
        else
            (void)dialogs::runModal(picker);
    }
    // A cancelled pick takes back the row's pending change, but a new row keeps what was typed into
    // it (only an untouched one goes).
    if (!m_navigation.g_PickDone) {
        if (rs->EditStatus() != datasource::Enum_EditStatus::E_AddNew || rs->IsUntouchedNewRecord())
            (void)rs->UndoRecord();
    } else if (m_navigation.g_PickSeveral)
        m_block->AddUsersFromWindowsAccounts();
    // One account: already written into the row, saved later like any edit.
}

void frmUser::PickLeader()
{
    datasource::ClsRecordset* rs = rsSaleUserList();
    if (rs == nullptr)
        return;
    QWidget* main = mainWindow();
    PickUserSession session{m_block->session().data, *m_admin, m_block->session().rights, m_navigation, {}, main};
    if (m_main)
        session.runDialog = [this](QDialog& dialog) { m_main->runDialog(dialog); };
    frmPickUser picker(session, main);
    picker.rsParent = rs;
    picker.LoadLeaderStyle();
    centreOnWindow(picker, main);
    if (m_main)
        m_main->runDialog(picker);
    else
        (void)dialogs::runModal(picker);
    // The picker has written the leader into the current row; the opener reads nothing.
}

void frmUser::Jump(const QString& FieldName, const Variant& JumpValue, bool& Cancel)
{
    (void)Cancel;
    if (!is(FieldName, "TEAM_NAME") || JumpValue.isMissing() || JumpValue.displayText() != QLatin1String("JumpDM"))
        return;
    const Variant team = currentValue("F_TEAMID");
    if (team.isMissing())
        return;
    const Result<qint32> id = team.toLong();
    if (!id.ok()) {
        MdlProcess::ReportError(id.error());
        return;
    }
    // A user of the no-team team has no team to jump to, as one whose team is empty.
    if (id.value() == kNoTeamId)
        return;
    m_navigation.g_JumpKey = id.value();
    // Selecting the teams item closes this screen (after its save) and opens the teams screen.
    if (m_main)
        m_main->mnu_DMMbr_Click();
}

void frmUser::UserCommand(const QString& Name)
{
    if (SaveActiveControl())
        return;
    if (Name == QLatin1String("TakeOver")) {
        TakeOverUserRecords();
        return;
    }
    if (Name == QLatin1String("ClearPassword")) {
        ui::MessageBoxRequest question;
        question.title = AdminTexts::text(212);
        question.text = AdminTexts::text(17).arg(namedUser());
        question.buttons = ui::MessageButtons::YesNo;
        question.icon = ui::MessageIcon::Warning;
        if (ui::messageBoxPort()->show(question) == ui::MessageAnswer::Yes)
            ClearLoginPassword();
        return;
    }
    if (Name == QLatin1String("OneTimePassword")) {
        ui::MessageBoxRequest question;
        question.title = AdminTexts::text(213);
        question.text = AdminTexts::text(214).arg(namedUser());
        question.buttons = ui::MessageButtons::YesNo;
        question.icon = ui::MessageIcon::Question;
        if (ui::messageBoxPort()->show(question) == ui::MessageAnswer::Yes)
            GiveOneTimePassword();
    }
}

QString frmUser::namedUser() const
{
    // The login as the list shows it, with the names when the row has them: the question says
    // whom it acts on.
    const auto text = [this](const char* field) {
        const Variant v = currentValue(field);
        return v.isMissing() ? QString() : v.displayText().trimmed();
    };
    const QString login = text("F_ULOGINNAME");
    const QString names = (text("F_UGIVENNAME") + QLatin1Char(' ') + text("F_USURNAME")).trimmed();
    if (names.isEmpty())
        return login;
    return login.isEmpty() ? names : login + QStringLiteral(" (") + names + QLatin1Char(')');
}

QString oneTimePassword()
{
    // Letters and digits that cannot be taken for one another when read out or copied by hand.
    static const QString kAlphabet = QStringLiteral("ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789");
    QString made;
    for (int i = 0; i < kOneTimePasswordLength; ++i)
        made += kAlphabet.at(int(QRandomGenerator::system()->bounded(quint32(kAlphabet.size()))));
    return made;
}

void frmUser::GiveOneTimePassword()
{
    const std::optional<qint32> uid = userId(currentValue("F_UID"));
    if (!uid)
        return;
    const std::shared_ptr<SysUsersPort> users = m_admin->Users();
    const QString password = oneTimePassword();
    if (!users || users->SetOneTimePassword(*uid, password) != 0) {
        MdlProcess::ReportError(m_admin->errInfo());
        return;
    }
    const QString domain = currentValue("F_NTDOMAIN").displayText();
    const QString login = currentValue("F_ULOGINNAME").displayText();
    const QString who = domain.isEmpty() ? login : domain + u'\\' + login;
    ui::messageBoxPort()->information(AdminTexts::text(213), AdminTexts::text(215).arg(who, password));
}

void frmUser::ClearLoginPassword()
{
    const std::optional<qint32> uid = userId(currentValue("F_UID"));
    if (!uid)
        return;
    const std::shared_ptr<SysUsersPort> users = m_admin->Users();
    // Any answer but 0 is a failure; the list is not read again either way.
    if (!users || users->Update(*uid, QStringLiteral("F_ULOGINPSWD=Null")) != 0)
        MdlProcess::ReportError(m_admin->errInfo());
}

void frmUser::TakeOverUserRecords()
{
    datasource::ClsRecordset* rs = rsSaleUserList();
    if (rs == nullptr || rs->Rows() < 1)
        return;
    const std::optional<qint32> from = userId(currentValue("F_UID"));
    if (!from)
        return;
    if (!m_takeOver)
        m_takeOver = std::make_unique<FormTakeOverRecords>(mainWindow());
    FormTakeOverRecords& dialog = *m_takeOver;
    const auto label = [rs](qint32 row) {
        const auto part = [rs, row](const char* name) {
            const datasource::ClsFields* field = rs->Item(QString::fromLatin1(name));
            return partText(field ? field->GetValue(row) : Variant());
        };
        return takeOverUserLabel(part("F_ULOGINNAME"), part("F_USURNAME"), part("F_UGIVENNAME"));
    };
    dialog.TextFromUser->setText(label(0));
    dialog.ComboToUser->clear();
    const datasource::ClsFields* uidField = rs->Item(QStringLiteral("F_UID"));
    for (qint32 row = 1; uidField != nullptr && row <= rs->Rows(); ++row) {
        if (const std::optional<qint32> uid = userId(uidField->GetValue(row)))
            dialog.ComboToUser->addItem(label(row), *uid);
    }
    dialog.ComboToUser->setCurrentIndex(-1);
    dialog.centreOnOwner();
    if (m_main)
        m_main->runDialog(dialog);
    else
        (void)dialogs::runModal(dialog);
    if (dialog.m_ModuleResult != 1)
        return; // kept loaded, hidden: the next take-over fills it again
    const qint32 to = dialog.ComboToUser->currentData().toInt();
    const qint32 chosen = dialog.ComboEntityRecordType->currentData().toInt();
    QList<qint32> types;
    if (chosen == 0) {
        for (int i = 1; i < dialog.ComboEntityRecordType->count(); ++i)
            types << dialog.ComboEntityRecordType->itemData(i).toInt();
    } else {
        types << chosen;
    }
    m_takeOver.reset();
    for (const qint32 type : types) {
        const std::shared_ptr<SysUsersPort> users = m_admin->Users();
        if (!users || users->HandOver(type, *from, to) < 0) {
            MdlProcess::ReportError(m_admin->errInfo());
            return; // the types after it are not handed over
        }
    }
}

void frmUser::SeekAfterSort(QWidget* grid)
{
    (void)grid;
    datasource::ClsRecordset* rs = rsSaleUserList();
    const datasource::ClsFields* uid = rs ? rs->Item(QStringLiteral("F_UID")) : nullptr;
    if (m_SeekUID == 0 || uid == nullptr)
        return;
    for (qint32 row = 1; row <= rs->Rows(); ++row) {
        if (userId(uid->GetValue(row)) == m_SeekUID) {
            rs->setAbsolutePosition(row);
            return;
        }
    }
}

void frmUser::DeleteRecordBefore(bool& Cancel)
{
    datasource::ClsRecordset* rs = rsSaleUserList();
    if (rs == nullptr || rs->Rows() <= 0)
        return;
    if (!confirmUserDeletion(AdminTexts::text(2200), namedUser())) {
        Cancel = true;
        return;
    }
    const std::optional<qint32> uid = userId(currentValue("F_UID"));
    if (!uid)
        return; // an unsaved row goes without asking the server
    // -1 (the server could not tell) refuses as well as any other non-zero answer.
    const qint32 referenced = m_data ? m_data->RecordReferenced(QStringLiteral("TBLUSER"), QString::number(*uid)) : -1;
    if (referenced != 0) {
        Cancel = true;
        MdlProcess::ReportError(AdminTexts::text(2), 0, AdminTexts::text(kReferencedUser));
        return;
    }
    Cancel = false;
}

void frmUser::ModifyBefore(const QString& FieldName, const Variant& Value, bool& Cancel)
{
    // A leader is set through the picker, by number; a typed name is refused, a cleared one taken.
    if (is(FieldName, "LEADER_LOGINNAME") && Value.isString() && !Value.stringRef().isEmpty())
        Cancel = true;
}

void frmUser::RecordPointerChange()
{
    datasource::ClsRecordset* rs = rsSaleUserList();
    if (rs == nullptr || rs->Rows() <= 0)
        return;
    if (const std::optional<qint32> uid = userId(currentValue("F_UID")))
        m_SeekUID = *uid;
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

bool frmUser::refusesLeaving(controls::ContentControl& control) const
{
    // The focus given back to where a refused change waits: this control's save would only ask
    // again.
    if (m_entry.busy() || m_ownDialog)
        return false;
    // Focus going to a window of its own (a pop-up, a picker, a box) is no leaving.
    const QWidget* now = QApplication::focusWidget();
    if (now != nullptr && now->window() != window())
        return false;
    return control.Save();
}

void frmUser::ExitFocus(bool& Cancel)
{
    if (refusesLeaving(*m_grid))
        Cancel = true;
}

void frmUser::EnterFocus()
{
    listEntered(*m_grid, *m_grid);
}

void frmUser::listEntered(controls::ContentControl& control, QWidget& widget)
{
    controls::ContentControl* before = m_lastList;
    QWidget* beforeWidget = m_lastListWidget;
    m_lastList = &control;
    m_lastListWidget = &widget;
    // Back in the control the focus left for a pop-up or a picker of its own: the row may be half
    // made, and is saved when this control is left.
    if (before == nullptr || before == &control || beforeWidget == nullptr)
        return;
    // Leaving the other control saved it already, unless the focus went through another window.
    const datasource::ClsRecordset* rs = rsSaleUserList();
    const datasource::Enum_EditStatus status = rs ? rs->EditStatus() : datasource::Enum_EditStatus::E_Nothing;
    if (status == datasource::Enum_EditStatus::E_Nothing || status == datasource::Enum_EditStatus::E_Default
        || status == datasource::Enum_EditStatus::E_Query)
        return;
    // Both show the same row: the control the change was made in saves it (its editor first).
    if (m_entry.saveOther([before] { return before->Save(); }, *beforeWidget)) {
        m_lastList = before;
        m_lastListWidget = beforeWidget;
    }
}

void registerUserScreens()
{
    ScreenFactories::add(QStringLiteral("frmUser"), [](const ScreenContext& context) -> QWidget* {
        return new frmUser(context);
    });
}

} // namespace qv::manager::users
