// The picker's list is its own detached data source, filled by QueryPickRoleRS, so that a pick of
// several can hand that data source itself to the opener.
#include "frmpickrole.h"

#include "userroleport.h"

#include "admintexts.h"
#include "gridfonts.h"
#include "mdlprocess.h"
#include "navigationstate.h"

#include "clsgridtitles.h"
#include "clsgridusercommands.h"
#include "clsrecordset.h"
#include "controldefs.h"
#include "grid.h"
#include "recordset.h"
#include "twipsscale.h"
#include "updateslock.h"

namespace qv::manager::org {

using datasource::Enum_EditStatus;

namespace {

constexpr int kPickerWidth = 7320;
constexpr int kPickerHeight = 3360;
constexpr qint32 kDesignUserCommandsWidth = 840;
constexpr qint32 kRoleUserStyle = 0;

struct ListField {
    const char* name;
    datasource::Enum_FieldType type;
};
constexpr ListField kListFields[] = {
    {"F_RNAME", datasource::Enum_FieldType::F_Text},          {"F_RDESCRIPT", datasource::Enum_FieldType::F_Text},
    {"F_CREATTIME", datasource::Enum_FieldType::F_Date},      {"CREATOR_LOGINNAME", datasource::Enum_FieldType::F_Text},
    {"F_MRMTIME", datasource::Enum_FieldType::F_Date},        {"MRMPSN_LOGINNAME", datasource::Enum_FieldType::F_Text},
    {"F_MDFCOUNT", datasource::Enum_FieldType::F_Numeral},    {"F_RMASK", datasource::Enum_FieldType::F_Numeral},
};

// The values a single pick copies into the opener's row, in order.
constexpr const char* kCopied[] = {"F_RMASK",   "F_RNAME",          "F_RDESCRIPT", "F_CREATTIME",
                                   "CREATOR_LOGINNAME", "F_MRMTIME", "MRMPSN_LOGINNAME", "F_MDFCOUNT"};

} // namespace

frmPickRole::frmPickRole(RolePort& roles, NavigationState& navigation, QWidget* parent)
    : QDialog(parent), m_roles(roles), m_navigation(navigation)
{
    setObjectName(QStringLiteral("frmPickRole"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(ui::twipsToPixels(kPickerWidth), ui::twipsToPixels(kPickerHeight));
    setWindowTitle(QStringLiteral("角色"));
    m_grid = new grid::Grid(this);
    m_grid->setObjectName(QStringLiteral("gridPickRole"));
    m_grid->setEnableSum(false);
    m_grid->setUserCommandsWidth(kDesignUserCommandsWidth);
    m_grid->setGeometry(rect());
    m_grid->addListener(this);
    // Drawn once it is set up and shown.
    setUpdatesEnabled(false);
}

frmPickRole::~frmPickRole()
{
    m_grid->removeListener(this);
    m_grid->setGridRecordset(nullptr);
    if (m_rs)
        m_rs->removeListener(this);
}

void frmPickRole::Load()
{
    m_ParentRoleMasks = {0};
    if (rsParent != nullptr) {
        const qint32 rows = rsParent->Rows();
        const datasource::ClsFields* mask = rsParent->Item(QStringLiteral("F_RMASK"));
        for (qint32 row = 1; row <= rows; ++row) {
            const Variant v = mask ? mask->GetValue(row) : Variant();
            const Result<qint32> bit = v.isMissing() ? Result<qint32>(0) : v.toLong();
            m_ParentRoleMasks << (bit.ok() ? bit.value() : 0);
        }
    }
    m_navigation.g_PickedRows.reset();
    m_navigation.g_PickDone = false;
    m_navigation.g_PickSeveral = false;
    m_navigation.g_PickCancelled = false;
    m_Activated = false;
}

void frmPickRole::LoadRoleUserStyle()
{
    Load();
    m_PickStyle = kRoleUserStyle;
    m_grid->setGridRecordset(nullptr);
    if (m_rs)
        m_rs->removeListener(this);
    m_rs = std::make_shared<datasource::ClsRecordset>();
    m_rs->UserOpenMode = datasource::Enum_UserMode::U_User;
    m_grid->setEditAddNew(false);
    m_grid->setEditDelete(false);
    m_grid->setEditCopy(false);
    m_grid->setEditModify(false);
    m_grid->setMultiSelect(true);
    setWindowTitle(AdminTexts::text(1001));
    m_grid->setCaption(AdminTexts::text(908));

    applyAdminGridFonts(*m_grid);

    auto& commands = m_grid->GridUserCommands();
    (void)commands.Add(QStringLiteral("Pick"), AdminTexts::text(11), controls::UserCommandStyle::CommandBarLeft);
    (void)commands.Add(QStringLiteral("Close"), AdminTexts::text(12), controls::UserCommandStyle::CommandBarRight);

    for (const ListField& f : kListFields) {
        datasource::ClsFields* field = m_rs->Add(QString::fromLatin1(f.name));
        if (field == nullptr)
            continue; // reported by the data source
        field->FieldType = f.type;
        if (f.type == datasource::Enum_FieldType::F_Date)
            field->DateType = datasource::Enum_DateType::D_YMDHNS;
        if (f.type == datasource::Enum_FieldType::F_Numeral)
            field->NumType = datasource::Enum_NumType::N_Integer;
    }
    m_rs->addListener(this);

    auto& titles = m_grid->GridTitles();
    for (const auto& [name, text, width] : {std::tuple{"F_RNAME", 314, qint16(100)}, std::tuple{"F_RDESCRIPT", 315, qint16(320)}}) {
        const auto title = titles.Add(QString::fromLatin1(name));
        if (!title)
            continue; // reported by the collection
        title->DisplayName = AdminTexts::text(text);
        title->Width = width;
    }
    m_grid->setGridRecordset(m_rs.get());
    (void)m_rs->InitDataSource();
    m_grid->InitDisplay();
}

void frmPickRole::QueryPickRoleRS()
{
    if (!m_rs)
        return;
    Recordset rows;
    if (m_roles.OpenRoleList(rows, QString(), QStringLiteral("F_RMASK ASC")) < 0) {
        rows.close();
        MdlProcess::ReportError(m_roles.listErrInfo());
        return;
    }
    m_rs->SFRecordset = std::move(rows);
}

bool frmPickRole::Pick()
{
    if (!m_rs)
        return false;
    if (m_rs->Rows() < 1) {
        MdlProcess::ReportError(QStringLiteral("gridPickRole_UserCommand"), -1, AdminTexts::text(1900));
        return false;
    }
    if (rsParent == nullptr || m_PickStyle != kRoleUserStyle) {
        reject(); // counts as cancelled
        return false;
    }
    qint32 selected = 0;
    for (qint32 row = 1; row <= m_rs->Rows(); ++row)
        if (m_rs->GetSelectRow(row))
            ++selected;
    if (selected >= 2) {
        m_navigation.g_PickSeveral = true;
        m_navigation.g_PickedRows = m_rs;
    } else {
        // One row chosen or none: the current row is the pick.
        const datasource::ClsFields* maskField = m_rs->Item(QStringLiteral("F_RMASK"));
        const Variant mask = maskField ? maskField->GetValue(0) : Variant();
        if (!mask.isMissing()) {
            const Result<qint32> bit = mask.toLong();
            if (bit.ok() && m_ParentRoleMasks.indexOf(bit.value(), 1) > 0) {
                MdlProcess::ReportError(QStringLiteral("Pick Role"), -1, AdminTexts::text(4000));
                return false;
            }
        }
        m_written.clear();
        m_parentStatusBefore = rsParent->EditStatus();
        for (const char* name : kCopied) {
            const datasource::ClsFields* field = m_rs->Item(QString::fromLatin1(name));
            const Variant v = field ? field->GetValue(0) : Variant();
            if (v.isMissing())
                continue;
            if (!write(QString::fromLatin1(name), v))
                return false;
        }
        const Enum_EditStatus status = rsParent->EditStatus();
        if (status == Enum_EditStatus::E_Nothing || status == Enum_EditStatus::E_Default)
            rsParent->setEditStatus(Enum_EditStatus::E_Modify);
    }
    m_navigation.g_PickDone = true;
    m_navigation.g_PickCancelled = false;
    accept();
    return true;
}

bool frmPickRole::write(const QString& field, const Variant& value)
{
    datasource::ClsFields* target = rsParent->Item(field);
    if (target == nullptr) {
        undoWrites();
        return false;
    }
    const Variant before = target->GetValue(0);
    if (target->SetValue(value)) {
        undoWrites(); // the data source has said why
        return false;
    }
    m_written << Written{field, before};
    return true;
}

void frmPickRole::undoWrites()
{
    for (auto it = m_written.crbegin(); it != m_written.crend(); ++it)
        if (datasource::ClsFields* field = rsParent->Item(it->field))
            (void)field->SetValue(it->before);
    m_written.clear();
    if (rsParent->EditStatus() != m_parentStatusBefore)
        rsParent->setEditStatus(m_parentStatusBefore);
}

void frmPickRole::UserCommand(const QString& Name)
{
    if (Name == QLatin1String("Pick"))
        (void)Pick();
    else
        reject();
}

void frmPickRole::DblClick()
{
    (void)Pick();
}

void frmPickRole::done(int result)
{
    // Unload: without a completed pick the opener reads a cancellation.
    if (!m_navigation.g_PickDone) {
        m_navigation.g_PickCancelled = true;
        m_navigation.g_PickSeveral = false;
        m_navigation.g_PickedRows.reset();
    }
    QDialog::done(result);
}

void frmPickRole::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    ui::UpdatesLock lock(this);
    m_grid->setGeometry(0, 0, width(), height());
}

void frmPickRole::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_Activated) {
        m_Activated = true;
        setUpdatesEnabled(true);
    }
}

void frmPickRole::DataSourceInitUser(const QString&, const QString&)
{
    QueryPickRoleRS();
}

} // namespace qv::manager::org
