// The source place is taken while its screen is open, because unloading the screen may save and
// its controllers are closed before the second call; the second call only writes what the first
// took. Keys the row does not name are Null, as the restoring side expects.
#include "recordthreadjump.h"

#include "frmmain.h"
#include "navigationstate.h"

#include "barquery.h"
#include "barthreads.h"
#include "clscolumns.h"
#include "entitycontroller.h"
#include "placetable.h"
#include "screennavigator.h"

namespace qv::shell {

namespace {

// A null controller, or one whose data source 0 is null, gives an empty pointer. The status of
// GetQueryCriteria is dropped, so a failed read does not stop the jump; the place just carries
// whatever the pointer holds.
std::shared_ptr<toolbar::ClsHistoryQueries> criteriaOf(client::EntityController* c)
{
    std::shared_ptr<toolbar::ClsHistoryQueries> criteria;
    if (datasource::ClsRecordset* source = c ? c->dataSource(0) : nullptr)
        (void)screens::ScreenNavigator::GetQueryCriteria(criteria, source);
    return criteria;
}

Variant keyOf(client::EntityController* c)
{
    return c ? c->GetValue() : Variant::null();
}

} // namespace

ThreadJumpRecorder::ThreadJumpRecorder(FrmMain& main, std::function<client::EntityController*(const QString&)> controller)
    : m_main(main), m_controller(std::move(controller))
{
}

client::EntityController* ThreadJumpRecorder::controller(const QString& name) const
{
    // An empty name is a place-table row that names no such controller, and calling an empty
    // std::function would throw. Both answer nullptr, which keyOf and criteriaOf accept.
    return name.isEmpty() || !m_controller ? nullptr : m_controller(name);
}

// Precondition: the current place has a table row with thread columns, since row and row->thread
// are dereferenced untested. RecordThreadJump checks both before it calls.
void ThreadJumpRecorder::fillSource()
{
    const NavigationState& nav = m_main.navigation();
    const screens::PlaceRow* row = screens::PlaceTable::find(nav.CurrentTitleName, nav.CurrentListName);
    const screens::ThreadColumns& t = *row->thread;
    const columnbar::ClsColumns& columns = m_main.columns();
    const QString title = t.captionByList ? columns.getDisplayListName(nav.CurrentTitleName, nav.CurrentListName)
                                          : columns.getDisplayTitleName(nav.CurrentTitleName);
    client::EntityController* main = controller(t.mainController);
    client::EntityController* second = controller(t.recordId2Controller);
    client::EntityController* third = controller(t.recordId3Controller);

    ThreadJumpPanel panel;
    panel.caption = screens::ScreenNavigator::GetCaptionText(title, main ? main->dataSource(0) : nullptr,
                                                             t.captionField1, t.captionField2);
    panel.querySets = t.querySets();
    toolbar::HistoryPlace& place = panel.place;
    place.titleColumnName = nav.CurrentTitleName;
    place.listColumnName = nav.CurrentListName;
    place.recordId1 = keyOf(main);
    place.recordId2 = t.recordId2Controller.isEmpty() ? Variant::null() : keyOf(second);
    place.recordId3 = t.recordId3Controller.isEmpty() ? Variant::null() : keyOf(third);
    place.stat = main ? main->State : 0;
    place.queryName = m_main.barQuery()->value(toolbar::BarQuery::ValueOption::Item);
    place.queries1 = criteriaOf(main);
    // The row's count of query sets decides how many criteria are taken: with 2, queries1 and
    // queries2 are filled and queries3 stays empty. The restoring side can then tell a set that
    // was not taken.
    if (panel.querySets >= 2)
        place.queries2 = criteriaOf(second);
    if (panel.querySets >= 3)
        place.queries3 = criteriaOf(third);
    m_pending.source = std::move(panel);
}

void ThreadJumpRecorder::RecordThreadJump(const QString& TargetTitle, bool Commit)
{
    const NavigationState& nav = m_main.navigation();
    // Only the group is compared, so a jump from one list to another of the same group returns
    // here in both calls. The test must stay ahead of removeLast, or such a jump would lose a
    // panel.
    if (nav.CurrentTitleName == TargetTitle)
        return;
    toolbar::BarThreads& threads = *m_main.barThreads();
    if (Commit)
        threads.removeLast();

    const screens::PlaceRow* row = screens::PlaceTable::find(nav.CurrentTitleName, nav.CurrentListName);
    const bool recorded = row && row->thread;
    if (!Commit) {
        if (recorded)
            fillSource();
        ThreadJumpPanel target;
        target.caption = m_main.columns().getDisplayTitleName(TargetTitle);
        target.place.titleColumnName = TargetTitle;
        target.place.recordId1 = Variant::null();
        target.place.recordId2 = Variant::null();
        target.place.recordId3 = Variant::null();
        // The target is replaced whole, but a source from an earlier jump stays when this place
        // records none.
        m_pending.target = std::move(target);
        return;
    }
    // The place is looked up again in this second call, so the navigation state must still name
    // the group being left. Testing recorded as well as the stored source keeps an earlier jump's
    // source off the bar when this place has no thread columns.
    if (recorded && m_pending.source)
        threads.add(m_pending.source->caption, m_pending.source->place);
    threads.add(m_pending.target.caption, m_pending.target.place);
}

} // namespace qv::shell
