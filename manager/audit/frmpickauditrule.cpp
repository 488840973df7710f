// Failed reads are reported with the session's last error; a pick from an empty list with -1 and
// text 1900.
#include "frmpickauditrule.h"

#include "admintexts.h"
#include "auditvalue.h"
#include "gridfonts.h"
#include "mdlprocess.h"
#include "navigationstate.h"
#include "sessionports.h"

#include "clsfields.h"
#include "clsgridtitles.h"
#include "clsgridusercommands.h"
#include "clsrecordset.h"
#include "grid.h"
#include "recordset.h"
#include "sqlliteral.h"
#include "tree.h"
#include "twipsscale.h"
#include "updateslock.h"

#include <QFont>
#include <QTreeWidget>

namespace qv::manager::audit {

using datasource::ClsFields;
using datasource::Enum_EditStatus;
using datasource::Enum_FieldType;

namespace {

// The design size is in twips; twipsToPixels turns it into the pixels of the fixed dialog size.
constexpr int kDesignWidth = 7320;  // twips
constexpr int kDesignHeight = 3360; // twips

} // namespace

// Builds the two controls and clears the shared pick flags, so a result left by an earlier picker
// cannot pass for this one's. No data is read here; LoadAuditRuleStyle does that once the opener
// has set rsParent.
frmPickAuditRule::frmPickAuditRule(PickAuditRuleSession session, QWidget* parent)
    : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("frmPickAuditRule"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(ui::twipsToPixels(kDesignWidth), ui::twipsToPixels(kDesignHeight));
    m_grid = new grid::Grid(this);
    m_grid->setObjectName(QStringLiteral("gridAuditRule"));
    m_grid->setEnableSum(false);
    m_grid->setMultiSelect(false);
    m_grid->addListener(this);
    m_tree = new other::Tree(this);
    m_tree->setObjectName(QStringLiteral("tvAuditRule"));
    // Form_Load: a fresh pick result; drawing waits for the first showing.
    NavigationState& nav = m_session.navigation;
    nav.g_PickedRows.reset();
    nav.g_PickDone = false;
    nav.g_PickSeveral = false;
    nav.g_PickCancelled = false;
    // Stays off until the first showEvent, so the captions, rules and tree filled in between are
    // not painted piecemeal.
    setUpdatesEnabled(false);
}

frmPickAuditRule::~frmPickAuditRule()
{
    // The grid is a child widget and is deleted by the base class after the members are gone, so
    // it outlives m_rs. It must let go of the data source and of this listener here, while both
    // still exist.
    m_grid->removeListener(this);
    m_grid->setGridRecordset(nullptr);
    if (m_rs)
        m_rs->removeListener(this);
}

void frmPickAuditRule::applyFonts()
{
    const QString font = AdminTexts::fontName();
    const bool chinese = AdminTexts::isChinese();
    applyAdminGridFonts(*m_grid);
    m_tree->setCaptionFont(QFont(font, chinese ? 11 : 10));
    m_tree->setFontName(font);
    m_tree->setFontSize(chinese ? 9 : 8);
}

// The order matters: fields first, then the listener, then the grid's binding, and InitDataSource
// after them, because the rows come solely from the DataSourceInitUser callback.
void frmPickAuditRule::LoadAuditRuleStyle()
{
    m_grid->setEditAddNew(false);
    m_grid->setEditDelete(false);
    m_grid->setEditModify(false);
    m_grid->setEditCopy(false);
    setWindowTitle(AdminTexts::text(3701));
    m_grid->setCaption(AdminTexts::text(3700));
    applyFonts();
    m_tree->setCaption(AdminTexts::text(3700));

    m_rs = std::make_unique<datasource::ClsRecordset>();
    m_rs->UserOpenMode = datasource::Enum_UserMode::U_User;
    const std::pair<const char*, Enum_FieldType> fields[] = {
        {"F_AUDITRULEID", Enum_FieldType::F_Other}, {"F_ARNAME", Enum_FieldType::F_Text}, {"F_DESCRIPT", Enum_FieldType::F_Text}};
    for (const auto& [name, type] : fields) {
        ClsFields* field = m_rs->Add(QString::fromLatin1(name));
        if (field == nullptr)
            continue; // reported by the data source
        field->IsData = true;
        field->FieldType = type;
    }
    m_rs->addListener(this);
    auto& commands = m_grid->GridUserCommands();
    (void)commands.Add(QStringLiteral("Pick"), AdminTexts::text(11), controls::UserCommandStyle::CommandBarLeft);
    const auto title = m_grid->GridTitles().Add(QStringLiteral("F_ARNAME"));
    if (title) {
        title->DisplayName = AdminTexts::text(3100);
        title->Width = 180;
    }
    m_grid->setGridRecordset(m_rs.get());
    (void)m_rs->InitDataSource();
    m_grid->InitDisplay();
}

// L1 is a level under the rule and L2 a row under that level. Both joins are inner, so a rule
// without levels, or whose levels are all empty, is not offered. A rule with two levels of three
// auditors each yields six joined rows but is listed once.
QString frmPickAuditRule::pickAuditText()
{
    const char* const lines[] = {
        "SELECT F_AUDITRULEID, F_ARNAME, F_DESCRIPT",
        "FROM TBLAUDITRULE",
        "WHERE F_AUDITRULEID IN (",
        "    SELECT DISTINCT F_AUDITRULEID",
        "    FROM TBLAUDITRULE AS AR",
        "        INNER JOIN TBLARNODE AS L1 ON AR.F_AUDITRULEID = L1.F_PNODEID",
        "        INNER JOIN TBLARNODE AS L2 ON L1.F_ARNODEID = L2.F_PNODEID",
        "    )",
    };
    QString text;
    for (const char* line : lines)
        text += QString::fromLatin1(line) + QStringLiteral("\r\n");
    return text;
}

void frmPickAuditRule::QueryPickAuditRS()
{
    if (!m_rs)
        return;
    Recordset rows;
    // On failure SFRecordset is left untouched; the new rows are moved in only after a successful
    // read.
    if (m_session.data.OpenRecordsetByString(rows, pickAuditText()) < 0) {
        rows.close();
        MdlProcess::ReportError(m_session.data.errInfo());
        return;
    }
    m_rs->SFRecordset = std::move(rows);
}

void frmPickAuditRule::DataSourceInitUser(const QString&, const QString&)
{
    QueryPickAuditRS();
}

void frmPickAuditRule::RecordPointerChange()
{
    if (!m_rs || m_rs->Rows() < 1)
        return;
    // Row 0 stands for the current row; numbered rows start at 1. A row without a key leaves the
    // tree as it was.
    const Variant key = m_rs->Item(QStringLiteral("F_AUDITRULEID"))->GetValue(0);
    if (given(key))
        ShowAuditRuleTree(key.displayText());
}

// Rebuilds the tree with one query for the rule, one for its levels and one more for each level,
// so a rule with three levels costs five. The database ids serve as node keys, which is how
// children find their parent. The old nodes are cleared first, so a failed read leaves an empty or
// partly filled tree.
void frmPickAuditRule::ShowAuditRuleTree(const QString& ruleKey)
{
    applyFonts();
    other::TreeNodes& nodes = m_tree->TreeNodes();
    nodes.setPicturesShown(false);
    nodes.Clear();
    DataPort& dc = m_session.data;
    Recordset rule;
    if (dc.OpenRecordsetByString(
            rule,
            QStringLiteral("Select F_AUDITRULEID, F_ARNAME From TBLAUDITRULE Where F_AUDITRULEID = ")
                + sqlliteral::quoteText(ruleKey))
        < 0)
        return MdlProcess::ReportError(dc.errInfo());
    // The rule may have been deleted since the list was read; the tree is then empty and keeps its
    // former caption.
    if (rule.recordCount() < 1)
        return;
    const QString ruleName = rule.value(0, 1).displayText();
    auto top = nodes.Add({}, other::tvwLast, ruleKey, ruleName);
    if (!top.ok())
        return;
    m_tree->setCaption(ruleName);
    top.value().setExpanded(true);
    Recordset levels;
    if (dc.OpenRecordsetByString(levels,
                                 QStringLiteral("Select F_ARNODEID,F_NODENAME From TBLARNODE Where F_PNODEID = ")
                                     + sqlliteral::quoteText(ruleKey) + QStringLiteral(" Order By F_SEQUENCENO ASC"))
        < 0)
        return MdlProcess::ReportError(dc.errInfo());
    for (int l = 0; l < levels.recordCount(); ++l) {
        const QString levelKey = levels.value(l, 0).displayText();
        auto level = nodes.Add(ruleKey, other::tvwChild, levelKey, levels.value(l, 1).displayText());
        // A level that got no node is skipped with its auditors, since they would have no parent
        // to hang on.
        if (!level.ok())
            continue;
        Recordset auditors;
        // The inner join drops a row whose F_ADTPSNID matches no user, so such a row does not
        // appear under its level.
        if (dc.OpenRecordsetByString(
                auditors,
                QStringLiteral("Select a.F_ARNODEID, b.F_ULOGINNAME + '(' + b.F_USURNAME + ' ' + "
                               "b.F_UGIVENNAME + ')' As F_AUDITOR From TBLARNODE a Inner Join TBLUSER b "
                               "On a.F_ADTPSNID = b.F_UID Where a.F_PNODEID = ")
                    + sqlliteral::quoteText(levelKey) + QStringLiteral(" Order By a.F_SEQUENCENO ASC"))
            < 0)
            return MdlProcess::ReportError(dc.errInfo());
        for (int a = 0; a < auditors.recordCount(); ++a) {
            auto auditor = nodes.Add(levelKey, other::tvwChild, auditors.value(a, 0).displayText(),
                                     auditors.value(a, 1).displayText());
            if (!auditor.ok())
                continue;
            // Selected: its level shows open, and the last auditor added stays selected.
            level.value().setExpanded(true);
            m_tree->TreeView()->setCurrentItem(auditor.value().item());
        }
    }
}

// "Pick" copies the current rule into the opener's row; any other command name closes the dialog
// as a cancel. An empty list reports an error and keeps the dialog open, whereas a missing
// rsParent closes it.
void frmPickAuditRule::UserCommand(const QString& Name)
{
    if (Name != QLatin1String("Pick")) {
        reject();
        return;
    }
    if (!m_rs || m_rs->Rows() < 1) {
        MdlProcess::ReportError(QStringLiteral("gridAuditRule_UserCommand"), -1, AdminTexts::text(1900));
        return;
    }
    if (rsParent == nullptr) {
        reject();
        return;
    }
    // All three or none: a value the opener refuses puts back what this pick wrote.
    struct Written {
        ClsFields* field;
        Variant before;
    };
    QList<Written> written;
    for (const char* name : {"F_AUDITRULEID", "F_ARNAME", "F_DESCRIPT"}) {
        const Variant v = m_rs->Item(QString::fromLatin1(name))->GetValue(0);
        ClsFields* target = rsParent->Item(QString::fromLatin1(name));
        const Variant before = target ? target->GetValue(0) : Variant();
        // SetValue answers true when the value is refused. A missing value is written as an empty
        // text, and a field that the opener lacks counts as a refusal too.
        if (target == nullptr || target->SetValue(Variant::fromString(given(v) ? v.displayText() : QString()))) {
            // Undone last to first: if F_DESCRIPT is refused, F_ARNAME is put back, then
            // F_AUDITRULEID. The dialog stays open and g_PickDone stays false, so closing it
            // afterwards still counts as a cancel.
            for (auto it = written.rbegin(); it != written.rend(); ++it)
                (void)it->field->SetValue(it->before);
            return;
        }
        written.append({target, before});
    }
    // Just these two states are raised to E_Modify. A row in another state, such as E_AddNew,
    // keeps it, so a new row is not mistaken for a changed one.
    const Enum_EditStatus status = rsParent->EditStatus();
    if (status == Enum_EditStatus::E_Nothing || status == Enum_EditStatus::E_Default)
        rsParent->setEditStatus(Enum_EditStatus::E_Modify);
    // Must be set before accept(), which runs done(), and done() marks the pick as cancelled while
    // this flag is false.
    m_session.navigation.g_PickDone = true;
    m_session.navigation.g_PickCancelled = false;
    accept();
}

void frmPickAuditRule::DblClick()
{
    UserCommand(QStringLiteral("Pick"));
}

// accept(), reject() and the close box all end here, so this one test covers each way of leaving
// without a pick.
void frmPickAuditRule::done(int result)
{
    if (!m_session.navigation.g_PickDone)
        m_session.navigation.g_PickCancelled = true;
    QDialog::done(result);
}

void frmPickAuditRule::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    ui::UpdatesLock lock(this);
    const int gridWidth = width() * 2 / 5;
    // Two fifths for the list and three fifths for the tree: 500 pixels of width give 200 and 300.
    m_grid->setGeometry(0, 0, gridWidth, height());
    m_tree->setGeometry(gridWidth, 0, width() * 3 / 5, height());
}

void frmPickAuditRule::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Drawing is switched on at the first showing only; later show events leave the update state
    // alone.
    if (!m_activated) {
        m_activated = true;
        setUpdatesEnabled(true);
    }
}

} // namespace qv::manager::audit
