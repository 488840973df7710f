// Every way out answers through one place: Done commits the kind where the rule says so, Failed
// puts the last kind back and reports once. The key is read again from the source after its save,
// because saving may have changed the row; every key reaches the server only as a quoted literal.
// A conversion that can fail (the calendar's date) is made before the source screen is left, so a
// bad value never closes a screen.
#include "childfrmjump.h"

#include "frmmain.h"
#include "jumptable.h"
#include "navigationstate.h"

#include "clscolumns.h"
#include "clsrecordset.h"
#include "entitycontroller.h"
#include "recordset.h"
#include "screenprotocol.h"
#include "screenstexts.h"
#include "sqlliteral.h"
#include "stringtable.h"

#include <exception>

namespace qv::shell {

namespace {

// Used for a missing right as well as for a record that was not found, so the page does not tell
// the two apart.
constexpr int kNoRecordText = 306;

QString noRecordText()
{
    return qv::text::StringTable::load(QStringLiteral("Shell")).text(kNoRecordText);
}

// The route of the group the jump leaves, else the one for any other group.
const CategoryRoute* routeOf(const JumpRule& rule, const QString& title)
{
    // An exact title wins wherever it stands in the list; a route with an empty sourceTitle is
    // only remembered as the fallback, the last such one counting. Null means that the rule has no
    // route for this group.
    const CategoryRoute* other = nullptr;
    for (const CategoryRoute& route : rule.categoryRoutes) {
        if (route.sourceTitle.isEmpty())
            other = &route;
        else if (route.sourceTitle == title)
            return &route;
    }
    return other;
}

} // namespace

// Only the key is quoted. The column goes in as it stands, so it has to be a column name from the
// jump rule.
QString jumpCondition(const QString& column, const QString& key)
{
    return column + QLatin1Char('=') + sqlliteral::quoteText(key);
}

// m_threads is built from m_context, not from the moved parameter, so m_context must be declared
// before it in the class. The main window is dereferenced here and must not be null.
ChildFrmJumper::ChildFrmJumper(ChildFrmJumpContext context)
    : m_context(std::move(context)), m_threads(*m_context.mainWindow, m_context.controller)
{
}

qint16 ChildFrmJumper::ChildFrmJump(const QString& KeyFieldName, const Variant& KeyValue,
                                    datasource::ClsRecordset* DataSource)
{
    NavigationState& nav = m_context.mainWindow->navigation();
    m_localError = {};
    try {
        nav.NavigationKind = NavJump;
        // Cleared for every jump because not every kind fills them; otherwise a calendar jump
        // would carry the field and key of the jump before it.
        nav.JumpFieldName.clear();
        nav.JumpFieldValue.clear();
        const JumpRule* rule = JumpTable::find(KeyFieldName);
        // A field without a rule is no error: the kind is committed, nothing opens and the answer
        // is 0.
        if (!rule) {
            nav.LastNavigationKind = NavJump;
            return 0;
        }
        // Starts as Failed, so a kind that no case handles is reported and does not pass as done.
        Step step = Step::Failed;
        switch (rule->kind) {
        case JumpKind::Record:
            step = recordJump(*rule, KeyFieldName, KeyValue, DataSource);
            break;
        case JumpKind::Category:
            step = categoryJump(*rule, KeyFieldName, DataSource);
            break;
        case JumpKind::Calendar:
            step = calendarJump(*rule, KeyValue);
            break;
        case JumpKind::HotelItems:
            step = hotelItemsJump(*rule, KeyFieldName, DataSource);
            break;
        }
        return step == Step::Failed ? fail() : 0;
    } catch (const std::exception& e) {
        m_localError = {91, QStringLiteral("ChildFrmJump"), QString::fromUtf8(e.what())};
        return fail();
    }
}

// Relies on LastNavigationKind still holding the kind from before the jump, which is why the steps
// set it only once they can no longer fail. The error may be empty here, for example when a screen
// refused to unload.
qint16 ChildFrmJumper::fail()
{
    NavigationState& nav = m_context.mainWindow->navigation();
    nav.NavigationKind = nav.LastNavigationKind;
    if (m_context.showDCenterError)
        m_context.showDCenterError(QStringLiteral("ChildFrmJump"), m_localError);
    return -1;
}

ChildFrmJumper::Step ChildFrmJumper::saveFirst(datasource::ClsRecordset* dataSource)
{
    if (!dataSource) {
        m_localError = {91, QStringLiteral("ChildFrmJump"), QStringLiteral("DataSource")};
        return Step::Failed;
    }
    if (dataSource->UpdateRecord() == datasource::Enum_EditRecord::E_Succeed)
        return Step::Continue;
    // The screen has told the user why the edits were kept; the user stays where they are.
    m_context.mainWindow->navigation().LastNavigationKind = NavJump;
    // Done and not Failed: the caller gets 0 and no second message appears.
    return Step::Done;
}

bool ChildFrmJumper::readKey(datasource::ClsRecordset* dataSource, const QString& column, Variant& key)
{
    // A missing column has been reported by the data source itself.
    const datasource::ClsFields* field = dataSource ? dataSource->Item(column) : nullptr;
    // On false the key keeps its old value and m_localError stays unset.
    if (!field)
        return false;
    key = field->GetValue(0);
    return true;
}

client::EntityController* ChildFrmJumper::controllerOf(const QString& name)
{
    client::EntityController* c = m_context.controller ? m_context.controller(name) : nullptr;
    if (!c)
        m_localError = {91, QStringLiteral("ChildFrmJump"),
                        screens::ScreensTexts::text(screens::ScreensTexts::ControllerMissing).arg(name)};
    return c;
}

// Without a rights port nothing may be browsed.
bool ChildFrmJumper::mayBrowse(qint32 module, qint32 scope)
{
    return m_context.rights && m_context.rights->HavePermission(module, scope, 1);
}

// Only asks whether a row exists; the recordset is dropped on return. Continue means at least one
// row, Done means none, Failed means the list could not be opened. Callers read Done as "not in
// this scope" and go on, unlike the Done of the other steps, which ends the jump.
ChildFrmJumper::Step ChildFrmJumper::search(qint32 listId, const QString& column, const QString& key,
                                            const QString& masterRecordId)
{
    Recordset rs;
    if (!m_context.openList || m_context.openList(rs, listId, jumpCondition(column, key), masterRecordId) != 0)
        return Step::Failed;
    // An empty recordset stands at its beginning and its end at once, so both flags together mean
    // no row.
    return rs.isOpen() && !(rs.bof() && rs.eof()) ? Step::Continue : Step::Done;
}

void ChildFrmJumper::closeAll()
{
    if (m_context.closeOtherRecordsets)
        m_context.closeOtherRecordsets(QString());
}

// The order matters. A refused unload must come before anything is closed or prepared, so the user
// keeps a working source screen. prepare runs after closeAll, which could otherwise close what it
// has just opened, and before the selection, which brings up the target. The kind is committed
// last, so a failed selection can still be put back by fail().
ChildFrmJumper::Step ChildFrmJumper::openTarget(const QString& title, const QString& list, bool closeAllFirst,
                                                const std::function<void()>& prepare, bool recordFirst)
{
    FrmMain& main = *m_context.mainWindow;
    // calendarJump passes false because it has already made this call itself.
    if (recordFirst)
        m_threads.RecordThreadJump(title, false);
    if (main.UnloadActiveFrm())
        return Step::Failed;
    if (closeAllFirst)
        closeAll();
    m_threads.RecordThreadJump(title, true);
    if (prepare)
        prepare();
    if (main.columns().selectColumnbar(title, list, true))
        return Step::Failed;
    main.navigation().LastNavigationKind = NavJump;
    return Step::Done;
}

// Ends as Done but does not set LastNavigationKind, unlike openTarget.
ChildFrmJumper::Step ChildFrmJumper::noRecord(bool closeAllFirst)
{
    if (m_context.mainWindow->UnloadActiveFrm())
        return Step::Failed;
    if (closeAllFirst)
        closeAll();
    (void)screens::ScreenProtocol::ShowFrmNoAuth(noRecordText());
    return Step::Done;
}

ChildFrmJumper::Step ChildFrmJumper::recordJump(const JumpRule& rule, const QString& keyFieldName,
                                                const Variant& keyValue, datasource::ClsRecordset* dataSource)
{
    if (const Step saved = saveFirst(dataSource); saved != Step::Continue)
        return saved;
    Variant key = keyValue;
    // The caller's value counts only if the rule allows it and a value was given. With
    // keyFromCaller set and a missing value, or with keyFromCaller unset and any value, the key
    // comes from the current row.
    if (!(rule.keyFromCaller && !keyValue.isMissing()) && !readKey(dataSource, keyFieldName, key))
        return Step::Failed;
    const QString keyText = key.displayText();
    client::EntityController* c = controllerOf(rule.controller);
    if (!c)
        return Step::Failed;

    // The open path: the controller already holds the record in a scope of the rule.
    const bool holdsTheRecord
        = !rule.openOnlyOnTheRecord || c->GetValue().displayText().compare(keyText, Qt::CaseInsensitive) == 0;
    // The first scope that matches the controller's state decides. It opens the target or ends in
    // a refusal; later scopes and the search below are not tried after it.
    for (const JumpOpenScope& open : rule.openScopes) {
        if (open.state != c->State || !holdsTheRecord)
            continue;
        // Nothing is closed or prepared, because the controller's open recordset is the one the
        // target is to show.
        if (mayBrowse(open.right.module, open.right.scope))
            return openTarget(rule.targetTitle, rule.targetList, false, {});
        // An expense report without the right still has its column selected, and the page is shown
        // after that. This way bypasses openTarget, so no unload is asked for here.
        if (rule.expenseReport) {
            if (m_context.mainWindow->columns().selectColumnbar(rule.targetTitle, rule.targetList, true))
                return Step::Failed;
            (void)screens::ScreenProtocol::ShowFrmNoAuth(noRecordText());
            return Step::Done;
        }
        return noRecord(false);
    }

    // The search path, scope by scope in the order of the rule.
    NavigationState& nav = m_context.mainWindow->navigation();
    if (!rule.expenseReport) {
        nav.JumpFieldName = rule.keyColumn;
        nav.JumpFieldValue = keyText;
    }
    // Example with three steps: the first lacks the right and is skipped, the second finds no row,
    // the third finds one and opens the target. A search that fails ends the jump at once, since a
    // later hit could hide the error.
    for (const JumpSearchStep& step : rule.searches) {
        if (!mayBrowse(step.right.module, step.right.scope))
            continue;
        const Step found = search(step.listId, rule.keyColumn, keyText);
        if (found == Step::Failed)
            return Step::Failed;
        if (found == Step::Done)
            continue;
        // The lambda captures by reference, which holds because openTarget runs it before
        // returning. If the source screen refuses to go, the controller keeps its old IDValue.
        return openTarget(rule.targetTitle, rule.targetList, true, [&] {
            c->IDValue = key;
            // The selection decides whether the target opened.
            (void)c->MyOpenRecordset(step.controllerScope);
        });
    }
    return noRecord(!rule.expenseReport);
}

ChildFrmJumper::Step ChildFrmJumper::categoryJump(const JumpRule& rule, const QString& keyFieldName,
                                                  datasource::ClsRecordset* dataSource)
{
    if (const Step saved = saveFirst(dataSource); saved != Step::Continue)
        return saved;
    Variant key;
    if (!readKey(dataSource, keyFieldName, key))
        return Step::Failed;
    const QString keyText = key.displayText();
    NavigationState& nav = m_context.mainWindow->navigation();
    nav.JumpFieldName = rule.keyColumn;
    nav.JumpFieldValue = keyText;

    const CategoryRoute* route = routeOf(rule, nav.CurrentTitleName);
    if (route && mayBrowse(route->right.module, route->right.scope)) {
        // Starts as Continue so that a route with list 0 opens without a search. No route, no
        // right and no row all end in noRecord below.
        Step found = Step::Continue;
        if (route->searchListId != 0)
            found = search(route->searchListId, rule.keyColumn, keyText);
        if (found == Step::Failed)
            return Step::Failed;
        if (found == Step::Continue) {
            client::EntityController* c = controllerOf(route->controller);
            if (!c)
                return Step::Failed;
            return openTarget(rule.targetTitle, route->targetList, true, [&] { c->IDValue = key; });
        }
    }
    return noRecord(true);
}

ChildFrmJumper::Step ChildFrmJumper::calendarJump(const JumpRule& rule, const Variant& keyValue)
{
    // Made before the rights check, so it also happens when the jump ends in noRecord.
    m_threads.RecordThreadJump(rule.targetTitle, false);
    if (!mayBrowse(rule.right.module, rule.right.scope))
        return noRecord(true);
    const Result<double> day = keyValue.toDate();
    if (!day.ok()) {
        m_localError = day.error();
        return Step::Failed;
    }
    // The cast passes a null on as null, so one check covers a missing controller and one that is
    // no CalendarPlace.
    auto* calendar = dynamic_cast<client::CalendarPlace*>(controllerOf(rule.controller));
    if (!calendar)
        return Step::Failed;
    return openTarget(
        rule.targetTitle, rule.targetList, true, [&] { calendar->setCalendarDate(Variant::fromDate(day.value())); },
        false);
}

ChildFrmJumper::Step ChildFrmJumper::hotelItemsJump(const JumpRule& rule, const QString& keyFieldName,
                                                    datasource::ClsRecordset* dataSource)
{
    client::EntityController* items = controllerOf(rule.controller);
    // The report controller is looked up only if the first was found, so the error names the one
    // that was missing first.
    client::EntityController* report = items ? controllerOf(rule.reportController) : nullptr;
    if (!report)
        return Step::Failed;
    Variant type;
    // The type comes from the item controller's own data source; the one passed in is only saved.
    if (!readKey(items->dataSource(0), keyFieldName, type))
        return Step::Failed;
    NavigationState& nav = m_context.mainWindow->navigation();
    // Any other type ends the jump before the save, with the source screen left open. A missing
    // predicate counts as "not a hotel".
    if (!m_context.isExpenseHotel || !m_context.isExpenseHotel(type.displayText())) {
        nav.LastNavigationKind = NavJump;
        return Step::Done;
    }
    if (const Step saved = saveFirst(dataSource); saved != Step::Continue)
        return saved;
    const Variant itemKey = items->GetValue();
    const Variant reportKey = report->GetValue();
    for (const JumpSearchStep& step : rule.searches) {
        if (!mayBrowse(step.right.module, step.right.scope))
            continue;
        // Both searches must hit in the same scope: first the report, then the item with that
        // report as its master. A report found without the item gives Done, and the next scope is
        // tried.
        Step found = search(step.listId, rule.reportKeyColumn, reportKey.displayText());
        if (found == Step::Continue)
            found = search(rule.itemListId, rule.keyColumn, itemKey.displayText(), reportKey.displayText());
        if (found == Step::Failed)
            return Step::Failed;
        if (found == Step::Done)
            continue;
        // The report is set and opened before the item gets its key, as the item belongs to that
        // report.
        return openTarget(rule.targetTitle, rule.targetList, true, [&] {
            report->IDValue = reportKey;
            (void)report->MyOpenRecordset(step.controllerScope);
            items->IDValue = itemKey;
        });
    }
    // Nothing found: the screen goes and nothing further is shown.
    if (m_context.mainWindow->UnloadActiveFrm())
        return Step::Failed;
    closeAll();
    // Unlike noRecord, this ending commits the kind.
    nav.LastNavigationKind = NavJump;
    return Step::Done;
}

} // namespace qv::shell
