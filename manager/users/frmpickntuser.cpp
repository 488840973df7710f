// The accounts of a domain are fetched again at each choice of the domain list and held in a
// detached data source of four text fields, so that a pick of several can hand that data source
// itself to the caller. The existing-pair check compares exactly, letter case included: the
// server's account names are case-sensitive.
#include "frmpickntuser.h"

#include "admintexts.h"
#include "gridfonts.h"
#include "mdlprocess.h"
#include "navigationstate.h"

#include "clsgridtitles.h"
#include "clsgridusercommands.h"
#include "clsrecordset.h"
#include "grid.h"
#include "recordset.h"
#include "twipsscale.h"
#include "updateslock.h"

#include <QGuiApplication>

namespace qv::manager::users {

namespace {

constexpr int kPickerWidth = 7320;
constexpr int kPickerHeight = 3360;

const char* const kAccountFields[] = {"DomainName", "LoginName", "FullName", "Description"};

struct AccountColumn {
    const char* name;
    int text;
    qint16 width;
};
constexpr AccountColumn kAccountColumns[] = {{"LoginName", 2400, 100}, {"FullName", 2401, 100}, {"Description", 2402, 180}};

// The wait pointer for the length of a scope.
class WaitPointer {
public:
    WaitPointer() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitPointer() { QGuiApplication::restoreOverrideCursor(); }
    WaitPointer(const WaitPointer&) = delete;
    WaitPointer& operator=(const WaitPointer&) = delete;
};

QString accountText(const Variant& value)
{
    return value.isMissing() ? QString() : value.displayText();
}

Variant currentValue(datasource::ClsRecordset& rows, const char* name)
{
    const datasource::ClsFields* field = rows.Item(QString::fromLatin1(name));
    return field ? field->GetValue(0) : Variant();
}

} // namespace

frmPickNTUser::frmPickNTUser(UserAdminPort& admin, NavigationState& navigation, QWidget* parent)
    : QDialog(parent), m_admin(admin), m_navigation(navigation)
{
    setObjectName(QStringLiteral("frmPickNTUser"));
    // A fixed dialog frame without minimise and maximise, kept out of the task bar.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(ui::twipsToPixels(kPickerWidth), ui::twipsToPixels(kPickerHeight));
    m_grid = new grid::Grid(this);
    m_grid->setObjectName(QStringLiteral("gridNTUsers"));
    m_grid->setEnableSum(false);
    m_grid->setEnableList(true);
    m_grid->setGeometry(rect());
    m_grid->addListener(this);
    // Drawn in one piece once set up: held until the first showing.
    setUpdatesEnabled(false);
}

frmPickNTUser::~frmPickNTUser()
{
    m_grid->removeListener(this);
    m_grid->setGridRecordset(nullptr);
    if (m_rows)
        m_rows->removeListener(this);
}

void frmPickNTUser::Load()
{
    SetUpPicker();
    m_ExistingAccounts.clear();
    if (rsParent != nullptr) {
        datasource::ClsFields* login = rsParent->Item(QStringLiteral("F_ULOGINNAME"));
        datasource::ClsFields* domain = rsParent->Item(QStringLiteral("F_NTDOMAIN"));
        for (qint32 row = 1; row <= rsParent->Rows(); ++row)
            m_ExistingAccounts << Pair{login ? accountText(login->GetValue(row)) : QString(),
                                       domain ? accountText(domain->GetValue(row)) : QString()};
    }
    m_navigation.g_PickedRows.reset();
    m_navigation.g_PickDone = false;
    m_navigation.g_PickSeveral = false;
    m_navigation.g_PickCancelled = false;
    m_Activated = false;
}

void frmPickNTUser::SetUpPicker()
{
    WaitPointer wait;
    m_grid->setEditAddNew(false);
    m_grid->setEditDelete(false);
    m_grid->setEditCopy(false);
    m_grid->setEditModify(false);
    m_grid->setMultiSelect(MultiSelect);
    setWindowTitle(AdminTexts::text(2300));
    m_grid->setCaption(AdminTexts::text(2302));
    m_grid->setListCaption(AdminTexts::text(2301));

    applyAdminGridFonts(*m_grid);

    m_grid->ListCommandClear();
    m_NTDomains.clear();
    const qint32 answer = m_admin.Domains(m_NTDomains);
    if (answer != 0) {
        m_NTDomains.clear();
        MdlProcess::ReportError(QStringLiteral("NTEnumDomains"), answer,
                                QStringLiteral("ManagerCenter.NTEnumDomains Failed"));
        return;
    }
    for (const NTDomain& domain : m_NTDomains)
        m_grid->ListCommandAdd(domain.DomainName);
    if (m_NTDomains.isEmpty())
        return;
    // The domain the row shows already (typed or defaulted) is the one whose accounts are listed;
    // none shown: the first.
    qsizetype shown = -1;
    if (const datasource::ClsFields* domain = rsParent ? rsParent->Item(QStringLiteral("F_NTDOMAIN")) : nullptr) {
        const QString current = accountText(domain->GetValue(0));
        for (qsizetype i = 0; i < m_NTDomains.size() && shown < 0; ++i)
            if (!current.isEmpty() && m_NTDomains.at(i).DomainName.compare(current, Qt::CaseInsensitive) == 0)
                shown = i;
    }
    m_grid->ListSelect(Variant::fromLong(shown < 0 ? 0 : shown));
}

void frmPickNTUser::dropRows()
{
    m_grid->GridUserCommands().Clear();
    m_grid->setGridRecordset(nullptr);
    (void)m_grid->CloseGrid();
    if (m_rows) {
        m_rows->removeListener(this);
        m_rows->SFRecordset = Recordset();
        (void)m_rows->CloseDataSource();
        (void)m_rows->Clear();
        m_rows.reset();
    }
}

void frmPickNTUser::ListCommand(const QString& Value, qint32 ListIndex)
{
    if (ListIndex == -1)
        return;
    WaitPointer wait;
    dropRows();
    const NTDomain* chosen = nullptr;
    for (const NTDomain& domain : m_NTDomains) {
        if (domain.DomainName == Value) {
            chosen = &domain;
            break;
        }
    }
    if (chosen == nullptr)
        return;
    m_NTDomainsUsers.clear();
    const qint32 answer = m_admin.DomainUsers(chosen->DomainName, chosen->IsLocal, m_NTDomainsUsers);
    if (answer != 0) {
        m_NTDomainsUsers.clear();
        MdlProcess::ReportError(QStringLiteral("NTEnumDomainUsers"), answer,
                                QStringLiteral("ManagerCenter.NTEnumDomainUsers Failed"));
        return;
    }
    BuildUserGrid();
}

void frmPickNTUser::BuildUserGrid()
{
    m_rows = std::make_shared<datasource::ClsRecordset>();
    for (const char* name : kAccountFields) {
        datasource::ClsFields* field = m_rows->Add(QString::fromLatin1(name));
        if (field == nullptr)
            continue; // reported by the data source
        field->FieldType = datasource::Enum_FieldType::F_Text;
        field->IsData = true;
    }
    m_rows->UserOpenMode = datasource::Enum_UserMode::U_User;
    m_rows->addListener(this);

    auto& commands = m_grid->GridUserCommands();
    (void)commands.Add(QStringLiteral("Pick"), AdminTexts::text(11), controls::UserCommandStyle::CommandBarLeft);
    (void)commands.Add(QStringLiteral("Close"), AdminTexts::text(12), controls::UserCommandStyle::CommandBarRight);
    for (const AccountColumn& def : kAccountColumns) {
        if (const auto title = m_grid->GridTitles().Add(QString::fromLatin1(def.name))) {
            title->DisplayName = AdminTexts::text(def.text);
            title->Width = def.width;
        }
    }
    // A title longer than its designed width (in either language) is shown whole.
    widenCutTitles(*m_grid);
    m_grid->setGridRecordset(m_rows.get());
    (void)m_rows->InitDataSource();
    m_grid->InitDisplay();
}

void frmPickNTUser::DataSourceInitUser(const QString&, const QString&)
{
    // FillUserRows: the accounts as they came, in a recordset of their own.
    QList<FieldInfo> fields;
    for (const char* name : kAccountFields)
        fields << FieldInfo{QString::fromLatin1(name), VarType::String, 0, true};
    Recordset rows(fields);
    for (const NTAccount& account : std::as_const(m_NTDomainsUsers)) {
        const Status added = rows.appendRow({account.DomainName, account.LoginName, account.FullName, account.Description});
        if (!added.ok()) {
            MdlProcess::ReportError(QStringLiteral("FillUserRows"), qint32(added.error().number),
                                    added.error().description);
            return;
        }
    }
    m_rows->SFRecordset = std::move(rows);
}

bool frmPickNTUser::Pick()
{
    if (rsParent == nullptr) {
        reject();
        return true;
    }
    const qint32 rows = m_rows ? m_rows->Rows() : 0;
    if (rows < 1) {
        MdlProcess::ReportError(QStringLiteral("gridNTUsers_UserCommand"), -1, AdminTexts::text(1900));
        return false;
    }
    qint32 chosen = 0;
    for (qint32 row = 1; row <= rows; ++row)
        if (m_rows->GetSelectRow(row))
            ++chosen;
    if (chosen >= 2) {
        m_navigation.g_PickSeveral = true;
        m_navigation.g_PickedRows = m_rows;
    } else {
        const Variant domain = currentValue(*m_rows, "DomainName");
        const Variant login = currentValue(*m_rows, "LoginName");
        const Variant description = currentValue(*m_rows, "Description");
        if (!domain.isMissing() && !login.isMissing()) {
            const QString domainText = domain.displayText();
            const QString loginText = login.displayText();
            for (const Pair& pair : std::as_const(m_ExistingAccounts)) {
                if (pair.login == loginText && pair.domain == domainText) {
                    MdlProcess::ReportError(QStringLiteral("Pick NT Domain User"), -1, AdminTexts::text(4000));
                    return false;
                }
            }
        }
        // The data source reports its own refusals; a refused field stops the writes after it.
        const std::pair<const char*, const Variant*> writes[] = {
            {"F_NTDOMAIN", &domain}, {"F_ULOGINNAME", &login}, {"F_UDUTY", &description}};
        for (const auto& [field, value] : writes) {
            if (value->isMissing())
                continue;
            if (rsParent->Modify(QString::fromLatin1(field), *value))
                return false;
        }
    }
    m_navigation.g_PickDone = true;
    m_navigation.g_PickCancelled = false;
    accept();
    return true;
}

void frmPickNTUser::UserCommand(const QString& Name)
{
    if (Name == QLatin1String("Pick"))
        (void)Pick();
    else
        reject();
}

void frmPickNTUser::DblClick()
{
    (void)Pick();
}

void frmPickNTUser::done(int result)
{
    // Form_Unload: a dialog closed without a completed pick was cancelled. The rows stay with the
    // grid until the dialog goes; after a pick of several the pick result holds them too.
    if (!m_navigation.g_PickDone)
        m_navigation.g_PickCancelled = true;
    QDialog::done(result);
}

void frmPickNTUser::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_Activated) {
        m_Activated = true;
        setUpdatesEnabled(true);
    }
}

void frmPickNTUser::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    ui::UpdatesLock lock(this);
    m_grid->setGeometry(rect());
}

} // namespace qv::manager::users
