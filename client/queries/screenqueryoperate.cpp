// The shell's side of saved queries. Store failures have been shown by the store and are not
// errors here; a store read that failed leaves the data source as it was. Verify lists only the
// records of the chosen scope that the user may browse, and matches the typed texts literally
// (their wildcard characters escaped), so a "%" finds a "%".
#include "screenqueryoperate.h"

#include "frmmainfind.h"
#include "querydialogs.h"

#include "childform.h"
#include "clsfields.h"
#include "clshistoryqueries.h"
#include "clsrecordset.h"
#include "contentcontrol.h"
#include "errorreporter.h"
#include "frmshowerr.h"
#include "frmshowinfor.h"
#include "grid.h"
#include "mdlprocessqueryoperate.h"
#include "modalrun.h"
#include "navigationstate.h"
#include "recordsheet.h"
#include "barquery.h"
#include "sqlliteral.h"

#include <exception>

namespace qv::queries {

namespace {

namespace Q = client::MdlProcessQueryOperate;
using datasource::ClsRecordset;
using shell::NavigationState;

// The command whose status tells whether a control accepts queries; it is asked about here, not
// carried out.
const QString kNewQuery = QStringLiteral("New Query");

// The data source of a content control: a grid's rows or a sheet's record.
ClsRecordset* dataSourceOf(controls::ContentControl* control)
{
    if (!control)
        return nullptr;
    // The type name chooses which cast is tried. A control that is neither kind fails the cast and
    // gives null, so callers that use the rows must test the result.
    if (control->controlTypeName() == QLatin1String("Grid")) {
        auto* grid = dynamic_cast<grid::Grid*>(control);
        return grid ? grid->GridRecordset() : nullptr;
    }
    auto* sheet = dynamic_cast<sheets::RecordSheet*>(control);
    return sheet ? sheet->SheetRecordset() : nullptr;
}

bool takesQueries(controls::ContentControl* control)
{
    // U_Yes is the one status that counts; a null control or another status means no.
    return control && control->GetControlStatus(kNewQuery) == controls::ControlStatus::U_Yes;
}

// Sets a field's criterion; false when the data source has no such field (reported by Item).
bool setCriterion(ClsRecordset& ds, const char* field, const QString& value)
{
    datasource::ClsFields* target = ds.Item(QString::fromLatin1(field));
    if (!target)
        return false;
    target->QueryValue = value;
    return true;
}

// A typed text as a LIKE pattern that finds it anywhere, its own wildcard characters matching
// themselves.
QString containsPattern(const QString& typed)
{
    QString escaped;
    // Going through the text once, character by character, keeps the added "!" from being escaped
    // again. The typed "!" needs escaping too, because it is the escape character: "5%_a!" becomes
    // "5!%!_a!!".
    for (const QChar c : typed) {
        if (c == u'!' || c == u'%' || c == u'_' || c == u'[')
            escaped += u'!';
        escaped += c;
    }
    // The outer "%" signs are added after escaping, so they stay wildcards. An empty text gives
    // "%%", which matches any value that is not NULL.
    return sqlliteral::quoteText(u'%' + escaped + u'%') + QStringLiteral(" ESCAPE '!'");
}

} // namespace

// The methods use the navigation state without testing it, apart from JumpOpening, so the context
// must hold one that outlives this object. Several of the other members are optional and are
// tested before use.
ScreenQueryOperate::ScreenQueryOperate(ScreenQueryContext context) : m_context(std::move(context)) {}

// A runDialog given in the context takes the place of the normal modal run. No result comes back,
// because the dialogs leave their outcome in the navigation state.
void ScreenQueryOperate::run(QDialog& dialog)
{
    if (m_context.runDialog)
        m_context.runDialog(dialog);
    else
        (void)dialogs::runModal(dialog);
}

void ScreenQueryOperate::FillBarQuery(const QString&)
{
    // The argument is not used: the bar is filled for the navigation state's current title.
    fillBar();
}

void ScreenQueryOperate::fillBar()
{
    NavigationState& nav = *m_context.navigation;
    if (nav.CurrentTitleName.isEmpty() || !m_context.dataCenter || !m_context.barQuery)
        return;
    Recordset queries;
    if (Q::GetQueryInfo(*m_context.dataCenter, nav.CurrentTitleName, queries) != 0)
        return;
    // Clearing waits until the read has succeeded, so a failed read keeps the old entries. The
    // refill starts from an empty bar, which is why the save and delete commands set the selection
    // again afterwards.
    m_context.barQuery->clear();
    const int column = queries.fieldIndex(u"F_QUERYNAME");
    for (int row = 0; row < queries.recordCount(); ++row) {
        // The name serves as both key and shown text, so the key read back from the bar can go
        // straight to the store as a query name.
        const QString name = queries.value(row, column).displayText();
        (void)m_context.barQuery->addItem(name, name);
    }
}

// Without a session this reports success with an empty name, so a caller has to look at the name
// as well as the return value.
qint16 ScreenQueryOperate::GetDefaultQuery(const QString& titleName, const QString& listName, QString& queryName)
{
    queryName.clear();
    if (!m_context.dataCenter)
        return 0;
    return Q::GetDefaultQuery(*m_context.dataCenter, titleName, listName, queryName);
}

bool ScreenQueryOperate::JumpOpening() const
{
    return m_context.navigation && m_context.navigation->NavigationKind == shell::NavJump;
}

// Gives a new screen's data source its first criteria, chosen by how the user got there. It
// returns -1 when a find or jump names a field that the data source lacks; the results of stored
// query reads and of history sets are dropped, so those cases return 0.
qint16 ScreenQueryOperate::InitScreenQuery(ClsRecordset& ds)
{
    NavigationState& nav = *m_context.navigation;
    proxy::DataCenter* dc = m_context.dataCenter;
    const auto readHistoryQuery = [&] {
        // The history title is used here, not the current one, since the query was saved under the
        // title it is remembered with.
        if (dc)
            (void)Q::ReadQuery(*dc, nav.HistoryTitleName, nav.HistoryQueryName, ds);
    };
    // Reads the query selected in the bar; with no bar, no selected key or no session, the data
    // source is left alone.
    const auto barCase = [&] {
        const QString key = m_context.barQuery ? m_context.barQuery->value(toolbar::BarQuery::ValueOption::Key) : QString();
        if (!key.isEmpty() && dc)
            (void)Q::ReadQuery(*dc, nav.CurrentTitleName, key, ds);
    };
    switch (nav.NavigationKind) {
    case shell::NavColumnBar:
        // A remembered query name takes precedence over the bar's selection.
        if (!nav.HistoryQueryName.isEmpty())
            readHistoryQuery();
        else
            barCase();
        return 0;
    case shell::NavFind: {
        // The typed names become the criteria, so no saved query may remain selected in the bar.
        if (m_context.barQuery)
            m_context.barQuery->clearSelect();
        const int kind = nav.FindKind;
        bool found = true;
        // The kinds come in threes: 1 to 3 contacts, 4 to 6 opportunities, 7 to 9 accounts. The
        // scope within a group makes no difference here. The && chain stops at the first missing
        // field, leaving criteria already set in place; another kind sets nothing and returns 0.
        if (kind >= 1 && kind <= 3) {
            found = setCriterion(ds, "F_SURNAME", nav.FindSurname) && setCriterion(ds, "F_GIVENNAME", nav.FindGivenName)
                    && setCriterion(ds, "ACC_SNAME", nav.FindContactAccount);
        } else if (kind >= 4 && kind <= 6) {
            found = setCriterion(ds, "F_OPPNAME", nav.FindOpportunityName)
                    && setCriterion(ds, "ACC_SNAME", nav.FindOpportunityAccount);
        } else if (kind >= 7 && kind <= 9) {
            found = setCriterion(ds, "F_ACCSNAME", nav.FindAccountName);
        }
        return found ? 0 : -1;
    }
    case shell::NavJump:
        // A jump without a field name is valid and opens the screen with no criterion added.
        if (!nav.JumpFieldName.isEmpty()) {
            datasource::ClsFields* field = ds.Item(nav.JumpFieldName);
            if (!field)
                return -1;
            field->QueryValue = nav.JumpFieldValue;
        }
        return 0;
    case shell::NavHistory:
    case shell::NavThread:
        if (!nav.HistoryQueryName.isEmpty())
            readHistoryQuery();
        else if (m_context.barQuery)
            m_context.barQuery->clearSelect();
        // All three sets are offered to the one data source, and ApplyHistoryQueries skips those
        // meant for other fields. They come after the saved query because a matching set calls
        // ClearQuery before it fills in its own values.
        for (const auto* set : {nav.HistoryQueries1.get(), nav.HistoryQueries2.get(), nav.HistoryQueries3.get()})
            (void)ApplyHistoryQueries(set, &ds);
        return 0;
    case shell::NavAutoCorrespondence:
        return 0;
    default:
        barCase();
        return 0;
    }
}

// Copies a remembered set of criteria into the data source if both carry the same fieldsInforName.
// A mismatch is no error: it returns 0 before anything is cleared. A failure part way returns -1
// and keeps the values filled in so far.
qint16 ScreenQueryOperate::ApplyHistoryQueries(const toolbar::ClsHistoryQueries* queries, ClsRecordset* ds)
{
    if (!queries || !ds)
        return 0;
    if (queries->fieldsInforName != ds->FieldsInforName)
        return 0;
    if (ds->ClearQuery())
        return -1;
    auto& set = const_cast<toolbar::ClsHistoryQueries&>(*queries);
    const QList<datasource::ClsFields*> fields = ds->NewEnum();
    // The set is numbered from 1, so the last index is count itself.
    for (int i = 1; i <= set.count(); ++i) {
        const auto entry = set.item(i);
        if (!entry.ok())
            return -1;
        // The first field of that name takes the value; an entry whose name matches no field is
        // passed over silently.
        for (datasource::ClsFields* field : fields) {
            if (field->Name == entry.value()->fieldName) {
                field->QueryValue = entry.value()->fieldValue.displayText();
                break;
            }
        }
    }
    return 0;
}

// Runs the bar's selected query on one control of the active screen: the first that accepts
// queries, has a data source and gets its query read. This need not be the active control, unlike
// in the save commands.
void ScreenQueryOperate::RunBarQuery()
{
    auto* form = dynamic_cast<screens::ChildForm*>(m_context.activeScreen ? m_context.activeScreen() : nullptr);
    if (!form || !m_context.dataCenter || !m_context.barQuery)
        return;
    const QString key = m_context.barQuery->value(toolbar::BarQuery::ValueOption::Key);
    for (const screens::ChildForm::Control& c : form->contentControls()) {
        if (!takesQueries(c.control))
            continue;
        ClsRecordset* ds = dataSourceOf(c.control);
        if (!ds)
            continue;
        (void)ds->CancelQuery();
        // A failed read moves on to the next control. Only after a successful read is the command
        // sent, as the control would otherwise execute without the chosen query.
        if (Q::ReadQuery(*m_context.dataCenter, m_context.navigation->CurrentTitleName, key, *ds) != 0)
            continue;
        (void)c.control->ControlCommand(QStringLiteral("Execute Query"));
        return;
    }
}

// Saves the active control's criteria under the name selected in the bar, or asks for a name when
// none is selected.
void ScreenQueryOperate::CmdSaveQuery()
{
    auto* form = dynamic_cast<screens::ChildForm*>(m_context.activeScreen ? m_context.activeScreen() : nullptr);
    const screens::ChildForm::Control* active = form ? form->activeControl() : nullptr;
    // The tests run left to right, so the screen is saved only once there is an active control
    // that takes queries. A nonzero result from Save ends the command before any query is stored.
    if (!active || !takesQueries(active->control) || form->Save() != 0 || !m_context.dataCenter)
        return;
    ClsRecordset* ds = dataSourceOf(active->control);
    if (!ds)
        return;
    NavigationState& nav = *m_context.navigation;
    nav.SavedQueryName = m_context.barQuery ? m_context.barQuery->value(toolbar::BarQuery::ValueOption::Key) : QString();
    if (!nav.SavedQueryName.isEmpty()) {
        (void)Q::SaveQuery(*m_context.dataCenter, nav.CurrentTitleName, nav.SavedQueryName, *ds);
    } else {
        // The dialog gets nav.SavedQueryName itself as its outcome, which it clears at once. After
        // Cancel or a failed load the name is therefore still empty and the selection step below
        // is skipped.
        FrmMainSaveQuery dialog(nav.SavedQueryName, m_context.dialogParent);
        dialog.m_DataCenter = m_context.dataCenter;
        dialog.m_ColumnName = nav.CurrentTitleName;
        dialog.m_DataSource = ds;
        if (dialog.Form_Load())
            run(dialog);
    }
    fillBar();
    if (!nav.SavedQueryName.isEmpty() && m_context.barQuery) {
        // The entry can be selected only after fillBar has added the new name to the bar.
        m_context.barQuery->selectItem(nav.SavedQueryName);
        nav.BarQueryName = nav.SavedQueryName;
    }
}

void ScreenQueryOperate::CmdSaveQueryAs()
{
    auto* form = dynamic_cast<screens::ChildForm*>(m_context.activeScreen ? m_context.activeScreen() : nullptr);
    const screens::ChildForm::Control* active = form ? form->activeControl() : nullptr;
    if (!active || !takesQueries(active->control) || form->Save() != 0 || !m_context.dataCenter)
        return;
    ClsRecordset* ds = dataSourceOf(active->control);
    if (!ds)
        return;
    NavigationState& nav = *m_context.navigation;
    // Construction clears SavedQueryName, so a name found there after the run comes from this
    // dialog.
    FrmMainSaveQueryAs dialog(nav.SavedQueryName, m_context.dialogParent);
    dialog.m_DataCenter = m_context.dataCenter;
    dialog.m_ColumnName = nav.CurrentTitleName;
    dialog.m_DataSource = ds;
    if (dialog.Form_Load())
        run(dialog);
    // Unlike CmdSaveQuery, this refills the bar only after a save, so Cancel leaves its entries
    // and selection untouched.
    if (!nav.SavedQueryName.isEmpty()) {
        fillBar();
        if (m_context.barQuery)
            m_context.barQuery->selectItem(nav.SavedQueryName);
        nav.BarQueryName = nav.SavedQueryName;
    }
}

void ScreenQueryOperate::CmdDeleteQuery()
{
    if (!m_context.dataCenter)
        return;
    auto* form = dynamic_cast<screens::ChildForm*>(m_context.activeScreen ? m_context.activeScreen() : nullptr);
    const screens::ChildForm::Control* active = form ? form->activeControl() : nullptr;
    NavigationState& nav = *m_context.navigation;
    FrmMainDeleteQuery dialog(nav.DeletedQueryName, m_context.dialogParent);
    dialog.m_DataCenter = m_context.dataCenter;
    dialog.m_ColumnName = nav.CurrentTitleName;
    // A missing active control is accepted, because deleting needs just the session, the title and
    // the name.
    dialog.m_DataSource = active ? dataSourceOf(active->control) : nullptr;
    if (dialog.Form_Load())
        run(dialog);
    if (nav.DeletedQueryName.isEmpty())
        return;
    fillBar();
    // The refill dropped the selection. If another query was deleted, the remembered one is
    // selected again; if the remembered one itself was deleted, both the selection and the name
    // are cleared, so that no later step refers to a query that is gone.
    if (nav.BarQueryName != nav.DeletedQueryName) {
        if (m_context.barQuery)
            m_context.barQuery->selectItem(nav.BarQueryName);
    } else {
        if (m_context.barQuery)
            m_context.barQuery->clearSelect();
        nav.BarQueryName.clear();
    }
}

// Turns a kind into its title and list. For kind 5, (5 - 1) / 3 = 1 gives "Opportunities" and
// index 4 gives "MyTeamOpportunities". Outside 1 to 9 the pair is empty, which also keeps the
// indexes within the arrays.
std::pair<QString, QString> ScreenQueryOperate::placeOfFindKind(int kind)
{
    static const char* const titles[] = {"Contacts", "Opportunities", "Accounts"};
    static const char* const lists[] = {"MyContacts",      "MyTeamContacts",      "AllContacts",
                                        "MyOpportunities", "MyTeamOpportunities", "AllOpportunities",
                                        "MyAccounts",      "MyTeamAccounts",      "AllAccounts"};
    if (kind < 1 || kind > 9)
        return {};
    return {QString::fromLatin1(titles[(kind - 1) / 3]), QString::fromLatin1(lists[kind - 1])};
}

qint16 ScreenQueryOperate::Find()
{
    NavigationState& nav = *m_context.navigation;
    try {
        if (shell::ChildScreen* screen = m_context.activeScreen ? m_context.activeScreen() : nullptr) {
            // A screen that could not be saved stops the command before the dialog appears. That
            // is not an error, and LastNavigationKind keeps its value.
            if (screen->Save() != 0)
                return 0;
        }
        {
            // The inner block destroys the dialog before any screen is unloaded or opened. Verify
            // calls back while the dialog's chosen kind is still in the state; the kind is 0 once
            // the run returns.
            FrmMainFind dialog(nav, [this](const NavigationState& state) { verify(state); }, m_context.dialogParent);
            dialog.Form_Load();
            run(dialog);
        }
        // True from unloadActiveScreen means the screen stays, so the find is dropped; without
        // that callback the find goes ahead.
        if (nav.FindKind != 0 && !(m_context.unloadActiveScreen && m_context.unloadActiveScreen())) {
            // The kind of navigation must be set before the column bar selection, since
            // InitScreenQuery chooses its case by it.
            nav.NavigationKind = shell::NavFind;
            if (m_context.closeOtherRecordsets)
                m_context.closeOtherRecordsets();
            const auto [title, list] = placeOfFindKind(nav.FindKind);
            if (!title.isEmpty() && m_context.selectColumnbar)
                m_context.selectColumnbar(title, list);
        }
        nav.LastNavigationKind = nav.NavigationKind;
        return 0;
    } catch (const std::exception& e) {
        // The last navigation kind is recorded on failure as well, so it agrees with
        // NavigationKind on both ways out of the try block.
        nav.LastNavigationKind = nav.NavigationKind;
        qint32 number = qint32(err::InvalidUse);
        QString description = QString::fromLocal8Bit(e.what());
        dialogs::ErrorReporter::instance().ShowErrMessage(QStringLiteral("Find"), number, description);
        return -1;
    }
}

// Builds the select and condition for the Verify list without running them. Opportunity kinds and
// kinds out of range give an empty VerifyQuery, which verify recognises by its empty columnsName.
ScreenQueryOperate::VerifyQuery ScreenQueryOperate::verifyQuery(const NavigationState& state) const
{
    const int kind = state.FindKind;
    const bool accounts = kind >= 7 && kind <= 9;
    if (!accounts && !(kind >= 1 && kind <= 3))
        return {};
    const QString alias = accounts ? QStringLiteral("A.") : QStringLiteral("C.");
    VerifyQuery query;
    QStringList conditions;
    // The rows of the chosen scope: the records the user is on, the team's owned records, or every
    // owned record; a scope the user may not browse lists nothing.
    const int scope = (kind - 1) % 3;
    // The scope is the place within a group of three. Kind 8 has (8 - 1) % 3 = 1, so with team 12
    // the condition reads "A.ACL_ISPRIMARY = 1 AND A.PRIM_TEAMID = 12". The prefix must be the
    // alias used in the select below.
    if (scope == 0)
        conditions << alias + QStringLiteral("ACL_UID = %1").arg(m_context.userId);
    else if (scope == 1)
        conditions << alias + QStringLiteral("ACL_ISPRIMARY = 1 AND ") + alias
                          + QStringLiteral("PRIM_TEAMID = %1").arg(m_context.teamId);
    else
        conditions << alias + QStringLiteral("ACL_ISPRIMARY = 1");
    const auto [title, list] = placeOfFindKind(kind);
    // A missing mayBrowse callback counts as a refusal. Since the conditions are joined with AND,
    // "1 = 0" empties the list whatever else was asked.
    if (!m_context.mayBrowse || !m_context.mayBrowse(title, list))
        conditions << QStringLiteral("1 = 0");
    if (accounts) {
        query.columnsName = QStringLiteral("VerifyAccount");
        query.select = QStringLiteral(
            "SELECT A.F_ACCSNAME, A.F_CREATTIME, U.F_ULOGINNAME, U.F_USURNAME, U.F_UGIVENNAME, U.TEAM_NAME, U.F_UPREFIX, "
            "U.F_UJOBTITLE, U.F_OFFICETEL FROM VW_ACCOUNT A LEFT OUTER JOIN VW_USER U ON A.PRIM_ID = U.F_UID");
        conditions << QStringLiteral("A.F_ACCSNAME LIKE ") + containsPattern(state.FindAccountName);
    } else {
        query.columnsName = QStringLiteral("VerifyContact");
        query.select = QStringLiteral(
            "SELECT C.ACC_SNAME, C.F_SURNAME, C.F_GIVENNAME, C.F_CREATTIME, U.F_ULOGINNAME, U.F_USURNAME, U.F_UGIVENNAME, "
            "U.TEAM_NAME, U.F_UPREFIX, U.F_UJOBTITLE, U.F_OFFICETEL FROM VW_CONTACT C LEFT OUTER JOIN VW_USER U ON "
            "C.PRIM_ID = U.F_UID");
        // The three texts must match together, and a box left empty narrows its column no further
        // than to values that are not NULL.
        conditions << QStringLiteral("C.ACC_SNAME LIKE ") + containsPattern(state.FindContactAccount)
                   << QStringLiteral("C.F_SURNAME LIKE ") + containsPattern(state.FindSurname)
                   << QStringLiteral("C.F_GIVENNAME LIKE ") + containsPattern(state.FindGivenName);
    }
    query.condition = conditions.join(QStringLiteral(" AND "));
    return query;
}

void ScreenQueryOperate::verify(const NavigationState& state)
{
    const VerifyQuery query = verifyQuery(state);
    // Opportunity kinds end here without a list, as does a context that has no way to show one.
    if (query.columnsName.isEmpty() || !m_context.showVerifyList)
        return;
    m_context.showVerifyList(query.columnsName, query.select, query.condition);
}

} // namespace qv::queries
