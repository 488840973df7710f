// The list is the picker's own detached data source: the company row made here, the teams copied
// from one read of TBLTEAM behind it, so the company stays first whatever order the teams take.
// The opener's team ids are noted once, when the dialog loads, as whole numbers (0 for a row
// without one: no team is numbered 0 in the list, so such a row matches nothing).
#include "frmpickdepartment.h"

#include "admintexts.h"
#include "gridfonts.h"
#include "mdlprocess.h"
#include "navigationstate.h"
#include "sessionports.h"

#include "clsgridtitles.h"
#include "clsgridusercommands.h"
#include "clsrecordset.h"
#include "controldefs.h"
#include "grid.h"
#include "recordset.h"
#include "twipsscale.h"
#include "updateslock.h"

namespace qv::manager::authorities {

using datasource::Enum_EditStatus;

namespace {

// Sizes in twips: at 96 dpi 15 twips make a pixel, so the dialog is 488 by 224 pixels.
constexpr int kTeamPickerWidth = 7320;
constexpr int kTeamPickerHeight = 3360;

struct TeamColumn {
    const char* name;
    int text;
    qint16 width;
};
constexpr TeamColumn kTeamColumns[] = {{"TeamName", 316, 150}, {"TeamDescription", 317, 400}};

QString teamText(const Variant& value)
{
    return value.isMissing() ? QString() : value.displayText();
}

// The size the server gave a column, or 0 when it has no such column.
int teamColumnSize(const Recordset& rows, const char* name)
{
    const int at = rows.fieldIndex(QString::fromLatin1(name));
    return at < 0 ? 0 : rows.field(at).definedSize;
}

} // namespace

QString QueryPickTeamText(const QString& orderBy)
{
    // The aliases are the names QueryPickTeamRS looks up. orderBy is put in as it stands, so it
    // carries only the sort list, without the words Order By.
    return QStringLiteral("Select F_TEAMID As TeamID,F_TEAMNAME As TeamName,F_TEAMDESCRIPT As TeamDescription "
                          "From TBLTEAM Where F_TEAMID>0 Order By ")
        + (orderBy.isEmpty() ? QStringLiteral("F_TEAMNAME Asc") : orderBy);
}

frmPickDepartment::frmPickDepartment(DataPort& data, NavigationState& navigation, QWidget* parent)
    : QDialog(parent), m_data(data), m_navigation(navigation)
{
    setObjectName(QStringLiteral("frmPickDepartment"));
    // A fixed dialog frame without minimise and maximise.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(ui::twipsToPixels(kTeamPickerWidth), ui::twipsToPixels(kTeamPickerHeight));
    // resizeEvent uses m_grid without a test; the resize event of a hidden dialog waits for its
    // showing, so the grid exists by then.
    m_grid = new grid::Grid(this);
    m_grid->setObjectName(QStringLiteral("gridDepartment"));
    m_grid->setEnableSum(false);
    m_grid->setGeometry(rect());
    m_grid->addListener(this);
}

frmPickDepartment::~frmPickDepartment()
{
    // The grid is a child widget and is deleted only by the base class, after m_rs is gone, so it
    // has to let go of the dialog and the list here.
    m_grid->removeListener(this);
    releaseList();
}

void frmPickDepartment::releaseList()
{
    // The grid was given a plain pointer to the list, so it is taken off the list before that is
    // destroyed.
    m_grid->setGridRecordset(nullptr);
    if (m_rs) {
        m_rs->removeListener(this);
        m_rs.reset();
    }
}

void frmPickDepartment::Load()
{
    if (m_loaded)
        return;
    m_loaded = true;
    // Drawn in one piece once set up: held until the first showing.
    setUpdatesEnabled(false);
    // Entry 0 is a filler that makes the index equal the row number, as rows count from 1: rows
    // with teams 5, none and 8 give {0, 5, 0, 8}.
    m_TeamIDs = {0};
    if (rsParent != nullptr) {
        const datasource::ClsFields* team = rsParent->Item(QStringLiteral("TeamID"));
        for (qint32 row = 1; row <= rsParent->Rows(); ++row) {
            const Variant v = team ? team->GetValue(row) : Variant();
            const Result<qint32> id = v.isMissing() ? Result<qint32>(0) : v.toLong();
            m_TeamIDs << (id.ok() ? id.value() : 0);
        }
    }
    // done takes g_PickDone as the sign of a pick, so one left from an earlier dialog would hide a
    // cancellation.
    m_navigation.g_PickedRows.reset();
    m_navigation.g_PickDone = false;
    m_navigation.g_PickSeveral = false;
    m_navigation.g_PickCancelled = false;
    m_Activated = false;
}

void frmPickDepartment::LoadUserQuotaStyle()
{
    // rsParent has to be set by now: the team ids are read on the first call and not again.
    Load();
    m_grid->setEditAddNew(false);
    m_grid->setEditDelete(false);
    m_grid->setEditCopy(false);
    m_grid->setEditModify(false);
    setWindowTitle(AdminTexts::text(1000));
    m_grid->setCaption(AdminTexts::text(906));

    applyAdminGridFonts(*m_grid);

    auto& commands = m_grid->GridUserCommands();
    (void)commands.Add(QStringLiteral("Pick"), AdminTexts::text(11), controls::UserCommandStyle::CommandBarLeft);
    (void)commands.Add(QStringLiteral("Close"), AdminTexts::text(12), controls::UserCommandStyle::CommandBarRight);

    releaseList();
    m_rs = std::make_unique<datasource::ClsRecordset>();
    m_rs->UserOpenMode = datasource::Enum_UserMode::U_User;
    const std::pair<const char*, datasource::Enum_FieldType> fields[] = {
        {"TeamID", datasource::Enum_FieldType::F_Numeral},
        {"TeamName", datasource::Enum_FieldType::F_Text},
        {"TeamDescription", datasource::Enum_FieldType::F_Text}};
    for (const auto& [name, type] : fields)
        if (datasource::ClsFields* field = m_rs->Add(QString::fromLatin1(name)))
            field->FieldType = type;
    // Nothing here calls QueryPickTeamRS directly: the read comes through DataSourceInitUser, so
    // the dialog must be listening before InitDataSource runs.
    m_rs->addListener(this);

    for (const TeamColumn& column : kTeamColumns) {
        if (const auto title = m_grid->GridTitles().Add(QString::fromLatin1(column.name))) {
            title->DisplayName = AdminTexts::text(column.text);
            title->Width = column.width;
        }
    }
    m_grid->setMultiSelect(false);
    m_grid->setGridRecordset(m_rs.get());
    (void)m_rs->InitDataSource();
    m_grid->InitDisplay();
}

void frmPickDepartment::QueryPickTeamRS(const QString& orderBy)
{
    if (!m_rs)
        return;
    Recordset teams;
    // A negative answer empties the list, so rows of an earlier read are not left to pick from.
    if (m_data.OpenRecordsetByString(teams, QueryPickTeamText(orderBy)) < 0) {
        MdlProcess::ReportError(m_data.errInfo());
        m_rs->SFRecordset = Recordset();
        return;
    }
    Recordset rows({FieldInfo{QStringLiteral("TeamID"), VarType::Long, teamColumnSize(teams, "TeamID"), true},
                    FieldInfo{QStringLiteral("TeamName"), VarType::String, teamColumnSize(teams, "TeamName"), true},
                    FieldInfo{QStringLiteral("TeamDescription"), VarType::String, teamColumnSize(teams, "TeamDescription"),
                              true}});
    // The company goes in before the loop: two teams give three rows, the first with id -1.
    Status added = rows.appendRow({Variant::fromLong(kCompanyTeam), Variant::fromString(AdminTexts::text(205)),
                                   Variant::fromString(QStringLiteral(" "))});
    const int id = teams.fieldIndex(u"TeamID");
    const int name = teams.fieldIndex(u"TeamName");
    const int description = teams.fieldIndex(u"TeamDescription");
    // The first refused row ends the loop, and the branch below then empties the list rather than
    // showing part of it.
    for (int row = 0; added.ok() && row < teams.recordCount(); ++row)
        added = rows.appendRow({teams.value(row, id), Variant::fromString(teamText(teams.value(row, name))),
                                Variant::fromString(teamText(teams.value(row, description)))});
    teams.close();
    if (!added.ok()) {
        MdlProcess::ReportError(QStringLiteral("QueryPickTeamRS"), qint32(added.error().number),
                                added.error().description);
        m_rs->SFRecordset = Recordset();
        return;
    }
    m_rs->SFRecordset = std::move(rows);
}

bool frmPickDepartment::Pick()
{
    if (!m_rs || m_rs->Rows() < 1) {
        MdlProcess::ReportError(QStringLiteral("gridDepartment_UserCommand"), -1, AdminTexts::text(1900));
        return false;
    }
    // Row 0 means the current row in both data sources, unlike the numbered rows Load walks.
    if (rsParent != nullptr) {
        const Variant team = m_rs->Item(QStringLiteral("TeamID"))->GetValue(0);
        const Variant name = m_rs->Item(QStringLiteral("TeamName"))->GetValue(0);
        if (!team.isMissing()) {
            const Result<qint32> id = team.toLong();
            // The search starts at 1 to pass the filler. With {0, 5, 0, 8}, team 8 is found at 3
            // and refused, while team 6 gives -1 and goes on. A repeat of the company, id -1, is
            // refused the same way.
            if (id.ok() && m_TeamIDs.indexOf(id.value(), 1) > 0) {
                MdlProcess::ReportError(QStringLiteral("Pick Team"), -1, AdminTexts::text(4000));
                return false;
            }
        }
        // The data source reports its own refusals; a refused name takes the written id back.
        const std::pair<QString, Variant> writes[] = {{QStringLiteral("TeamID"), team}, {QStringLiteral("TeamName"), name}};
        QList<std::pair<datasource::ClsFields*, Variant>> written;
        for (const auto& [fieldName, value] : writes) {
            if (value.isMissing())
                continue;
            datasource::ClsFields* field = rsParent->Item(fieldName);
            const Variant before = field ? field->GetValue(0) : Variant();
            // SetValue answers true for a refusal, and a missing field counts as one. If TeamID
            // went from 5 to 8 and TeamName is refused, the loop sets TeamID back to 5, newest
            // write first.
            if (field == nullptr || field->SetValue(value)) {
                for (auto it = written.crbegin(); it != written.crend(); ++it)
                    (void)it->first->SetValue(it->second);
                return false;
            }
            // Noted only after the write succeeded, so a refused field is not written back.
            written.append({field, before});
        }
        // Only E_Nothing and E_Default become E_Modify; another status already on the row stays as
        // it is.
        const Enum_EditStatus status = rsParent->EditStatus();
        if (status == Enum_EditStatus::E_Nothing || status == Enum_EditStatus::E_Default)
            rsParent->setEditStatus(Enum_EditStatus::E_Modify);
        // Set before accept, which runs done: there a false g_PickDone would be noted as a
        // cancellation.
        m_navigation.g_PickDone = true;
        m_navigation.g_PickCancelled = false;
    }
    accept();
    return true;
}

void frmPickDepartment::UserCommand(const QString& Name)
{
    // The names are those given to GridUserCommands in LoadUserQuotaStyle; both ways of closing
    // end in done.
    if (Name == QLatin1String("Pick"))
        (void)Pick();
    else if (Name == QLatin1String("Close"))
        reject();
}

void frmPickDepartment::DblClick()
{
    (void)Pick();
}

void frmPickDepartment::done(int result)
{
    // Unload, by any way of closing: without a pick the opener reads a cancellation. The list goes
    // with the dialog, which its opener drops once the modal run returns: a double click that
    // closes the dialog is still being handled by the grid over it.
    if (!m_navigation.g_PickDone)
        m_navigation.g_PickCancelled = true;
    QDialog::done(result);
}

void frmPickDepartment::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    ui::UpdatesLock lock(this);
    m_grid->setGeometry(rect());
}

void frmPickDepartment::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Ends the hold Load put on drawing, at the first showing only; without it the dialog would
    // stay undrawn.
    if (!m_Activated) {
        m_Activated = true;
        setUpdatesEnabled(true);
    }
}

void frmPickDepartment::DataSourceInitUser(const QString&, const QString& OutOrderBy)
{
    // The condition is left out, since the select has a fixed Where; an empty order falls back to
    // the team name.
    QueryPickTeamRS(OutOrderBy);
}

} // namespace qv::manager::authorities
