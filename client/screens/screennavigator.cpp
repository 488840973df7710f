// The opening keeps the main window's drawing locked (a counted lock) until it has ended, on every
// way out. A failure inside an opening is shown once, as the screen framework's error, and leaves
// what was done before it (the current place, a refilled query bar) as it is.
#include "screennavigator.h"

#include "childform.h"
#include "placetable.h"
#include "screenports.h"
#include "screenprotocol.h"
#include "screenregistry.h"
#include "screenstexts.h"

#include "barhistory.h"
#include "barquery.h"
#include "barthreads.h"
#include "clscolumns.h"
#include "clshistoryqueries.h"
#include "clsmenu.h"
#include "clsrecordset.h"
#include "datevalue.h"
#include "entitycontroller.h"
#include "frmshowerr.h"
#include "frmshowinfor.h"
#include "frmmain.h"
#include "navigationstate.h"
#include "updateslock.h"

#include <QEvent>

#include <exception>

namespace qv::screens {

using shell::NavigationKinds;

namespace {

// The two ways of opening a place afresh. In these ShowChildFrm picks the place's default query
// and may drop a query left over from another state; a jump, a history place or a thread place
// does not count as such a start.
bool isStartingMode(int mode)
{
    return mode == shell::NavColumnBar || mode == shell::NavMenu;
}

// A record key as the history keeps it: the key, or an empty text when there is no current record.
toolbar::RecordKey keyOf(const client::EntityController* controller)
{
    const Variant value = controller ? controller->GetValue() : Variant();
    // The result is never an unset key: a missing controller and a missing value both become an
    // empty text. A history place can thus tell "no current record" from a key position that its
    // table row does not use, which stays unset.
    return value.isMissing() ? Variant::fromString(QString()) : value;
}

// Keys are counted from 1, and any n other than 1 or 2 reads the third. An unset key comes back as
// an Empty Variant.
Variant recordIdOf(const toolbar::HistoryPlace& place, int n)
{
    const toolbar::RecordKey& key = n == 1 ? place.recordId1 : n == 2 ? place.recordId2 : place.recordId3;
    return key.value_or(Variant());
}

} // namespace

ScreenNavigator::ScreenNavigator(ScreenNavigatorContext context, QObject* parent)
    : QObject(parent), m_context(std::move(context))
{
    // context has been moved from by now, so everything here reads m_context. The window is passed
    // on even when it is null, while the screen area is touched only when there is one.
    ScreenProtocol::setMainWindow(m_context.mainWindow);
    // The column bar's list changes the screen area's size without resizing the window.
    if (m_context.mainWindow) {
        // Kept so that the destructor can take the event filter off again without asking the main
        // window for its area.
        m_screenArea = m_context.mainWindow->screenArea();
        m_screenArea->installEventFilter(this);
    }
}

// The forms belong to the screen area and can outlive the navigator. Their callbacks hold this
// object's address, so they are emptied here; otherwise a form closing later would call into a
// destroyed navigator.
ScreenNavigator::~ScreenNavigator()
{
    if (m_screenArea)
        m_screenArea->removeEventFilter(this);
    for (const QPointer<ChildForm>& form : std::as_const(m_forms)) {
        if (form) {
            form->unloaded = nullptr;
            form->recordPlace = nullptr;
        }
    }
}

// Needs a main window; callers reach the navigation state only where one exists.
shell::NavigationState& ScreenNavigator::navigation() const
{
    return m_context.mainWindow->navigation();
}

// An empty name, as in an unused table column, and an absent lookup function both give null, so
// callers have a single case to test.
client::EntityController* ScreenNavigator::controller(const QString& name) const
{
    return name.isEmpty() || !m_context.controller ? nullptr : m_context.controller(name);
}

// Null for a name that was not opened, and also for a form that was destroyed meanwhile, since the
// map holds QPointers.
ChildForm* ScreenNavigator::loadedForm(const QString& formName) const
{
    return m_forms.value(formName);
}

bool ScreenNavigator::eventFilter(QObject* watched, QEvent* event)
{
    // Only the resize of the screen area itself counts; the active screen is then fitted to the
    // new size, provided it is a ChildForm.
    if (event->type() == QEvent::Resize && m_screenArea && watched == m_screenArea.data()) {
        if (auto* form = dynamic_cast<ChildForm*>(m_context.mainWindow->activeScreen()))
            (void)ScreenProtocol::SetChildFrmSize(form);
    }
    // The event is passed on and not swallowed, so the screen area still handles its own resize.
    return QObject::eventFilter(watched, event);
}

// Without a rights object the answer is no. ShowChildFrm gives no state, while RestorePlace gives
// the recorded one for scope 0, so the two can get different answers for the same place.
bool ScreenNavigator::browseAllowed(qint32 module, qint32 scope, std::optional<qint32> stateForScopeZero)
{
    return m_context.rights && m_context.rights->HavePermission(module, scope, 1, stateForScopeZero);
}

// Works on the current title and list in the navigation state, so ShowChildFrm has to store those
// names before it calls this.
QString ScreenNavigator::GetDefaultQueryName()
{
    const shell::NavigationState& nav = navigation();
    if (nav.CurrentTitleName.isEmpty() || nav.CurrentListName.isEmpty() || !m_context.queries)
        return {};
    QString name;
    // Any answer but 0 gives an empty name, which SelectBarQuery takes as "leave the bar alone".
    if (m_context.queries->GetDefaultQuery(nav.CurrentTitleName, nav.CurrentListName, name) != 0)
        return {};
    return name;
}

void ScreenNavigator::SelectBarQuery(const QString& queryName)
{
    if (queryName.isEmpty())
        return;
    const int mode = navigation().NavigationKind;
    // After a jump the query bar keeps its selection, even if a query name was found.
    if (isStartingMode(mode) || mode == shell::NavHistory || mode == shell::NavThread)
        m_context.mainWindow->barQuery()->selectItem(queryName);
}

// Creates and loads a screen on its first opening and afterwards brings the same instance back
// from m_forms without loading it again, until it unloads.
qv::Status ScreenNavigator::showScreen(const QString& formName)
{
    shell::FrmMain& main = *m_context.mainWindow;
    ChildForm* form = m_forms.value(formName);
    if (!form) {
        // An unknown screen name and a factory that delivers nothing are handled alike: a notice
        // in the area and an ok status, so the opening carries on with the menu and the threads.
        const ScreenRegistry::Factory make = ScreenRegistry::instance().factory(formName);
        std::unique_ptr<ChildForm> made = make ? make() : nullptr;
        if (!made) {
            // This client has no screen of that kind: the area says so.
            main.setActiveScreen(nullptr);
            main.setAreaMessage(ScreensTexts::text(ScreensTexts::NoScreenHere));
            return {};
        }
        form = made.release();
        // Owned by the screen area from here; deleted when it unloads.
        form->setParent(main.screenArea());
        // Hidden while it loads, so a half-filled screen does not appear; setActiveScreen at the
        // end brings it up.
        form->hide();
        form->unloaded = [this](ChildForm* f) { forget(f); };
        form->recordPlace = [this](ChildForm* f) { (void)AddHistoryItem(f); };
        // Entered before Load, so loadedForm already finds the screen while it loads. If the load
        // fails, forget takes it out again and the next opening starts with a new instance.
        m_forms.insert(formName, form);
        const qv::Status loaded = form->Load();
        if (!loaded.ok()) {
            forget(form);
            return loaded;
        }
    }
    main.setActiveScreen(form);
    return {};
}

void ScreenNavigator::forget(ChildForm* form)
{
    // Entries whose form is already gone are dropped in the same pass. The iterator comes from
    // erase, because the erased one is no longer valid.
    for (auto it = m_forms.begin(); it != m_forms.end();) {
        if (it.value() == form || !it.value())
            it = m_forms.erase(it);
        else
            ++it;
    }
    // The callbacks go first, so the dying form cannot report itself a second time or record a
    // place.
    form->unloaded = nullptr;
    form->recordPlace = nullptr;
    // This can run inside the form's own unloaded callback, where an immediate delete would
    // destroy the object whose code is still running.
    form->deleteLater();
}

// Opens a place in a fixed order: current names and query bar, rights, screen, menu and reports,
// history, threads. A refused place or one without a screen still runs to the end and answers 0;
// -1 is kept for errors that were shown.
qint16 ScreenNavigator::ShowChildFrm(const QString& titleName, const QString& listName)
{
    shell::FrmMain& main = *m_context.mainWindow;
    shell::NavigationState& nav = navigation();
    ui::UpdatesLock lock(&main);
    // Taken once at the start, so a change of NavigationKind while screens close or load cannot
    // split the opening between two modes.
    const int mode = nav.NavigationKind;
    // The drawing lock is released before the message appears, so the window can repaint behind
    // it.
    const auto fail = [&lock](qint32 number, const QString& description) -> qint16 {
        lock.unlock();
        ScreenProtocol::ShowError(number, description);
        return -1;
    };
    try {
        ScreenProtocol::HideFrmNoAuth();
        QString query;
        // The query bar is filled per title, so another list under the same title only changes the
        // list name. Query then stays empty and the bar keeps its selection, unless the mode or a
        // branch below supplies a name. From the menu the same title is treated as new.
        if (titleName != nav.CurrentTitleName || mode == shell::NavMenu) {
            nav.CurrentTitleName = titleName;
            nav.CurrentListName = listName;
            if (m_context.queries)
                m_context.queries->FillBarQuery(titleName);
            if (isStartingMode(mode))
                query = GetDefaultQueryName();
        } else {
            nav.CurrentListName = listName;
        }

        qint32 number = 0;
        QString description;
        if (!m_context.rights)
            return fail(91, ScreensTexts::text(ScreensTexts::NoRightsCheck));
        // Loaded at every opening and before any check, so browseAllowed below judges by the
        // rights just read.
        if (!m_context.rights->LoadFromDB(number, description))
            return fail(number, description);

        if (mode == shell::NavHistory || mode == shell::NavThread)
            query = nav.HistoryQueryName;

        const PlaceRow* row = PlaceTable::find(titleName, listName);
        // RestorePlace checks with the recorded state, and the check below has none to go by, so
        // its refusal is carried over here and matched by both names.
        const bool denied = m_deniedPlace && m_deniedPlace->first == titleName && m_deniedPlace->second == listName;
        // The refusal holds for a single opening; left standing, it would block the same place
        // when it is next opened from the column bar.
        m_deniedPlace.reset();
        // A row with module 0 and no screen name is treated like a place that is not in the table.
        if (row && (row->module != 0 || !row->screen.isEmpty())) {
            bool allowed = false;
            if (row->category) {
                // A category list starts from its default query in every mode, replacing even a
                // name taken from the history. Its controller's query and key are dropped before
                // the right is checked, so this happens for a refused place too.
                main.barQuery()->selectItem(-1);
                query = GetDefaultQueryName();
                if (client::EntityController* c = controller(row->categoryController)) {
                    if (datasource::ClsRecordset* source = c->dataSource(0))
                        (void)(row->categoryCancelsQuery ? source->CancelQuery() : source->ClearQuery());
                    c->IDValue = Variant::fromString(QString());
                }
                allowed = !denied && browseAllowed(row->module, row->scope, std::nullopt);
            } else {
                // A place of no module of its own (Forecasts) needs no browse right.
                allowed = !denied && (row->module == 0 || browseAllowed(row->module, row->scope, std::nullopt));
                client::EntityController* scoped = row->state ? controller(row->scopedController) : nullptr;
                // The controller may still hold rows of another state. If the row asks for state 2
                // and the controller stands at 1, an opening from the menu clears its query and
                // key; the same opening from the history keeps them, because RestorePlace has just
                // prepared that controller.
                if (allowed && scoped && scoped->State != *row->state && isStartingMode(mode)) {
                    main.barQuery()->selectItem(-1);
                    query = GetDefaultQueryName();
                    if (datasource::ClsRecordset* source = scoped->dataSource(0))
                        (void)source->ClearQuery();
                    scoped->IDValue = Variant::fromString(QString());
                }
            }
            if (allowed) {
                // Selected before the screen is created, so a screen loading for the first time
                // finds the right query in the bar.
                SelectBarQuery(query);
                const qv::Status shown = showScreen(row->screen);
                if (!shown.ok())
                    return fail(qint32(shown.error().number), shown.error().description);
            } else {
                // The old screen leaves the area before the page with the refusal is shown.
                main.setActiveScreen(nullptr);
                // A jump that reaches a category list the user may not browse ends as a jump to a
                // record he cannot see: on the no-record page.
                const bool jumped = row->category && mode == shell::NavJump;
                (void)ScreenProtocol::ShowFrmNoAuth(
                    ScreensTexts::text(jumped ? ScreensTexts::NoRecord : ScreensTexts::NoAuthority));
            }
        } else {
            main.setActiveScreen(nullptr);
            main.setAreaMessage(ScreensTexts::text(ScreensTexts::NoScreenHere));
        }

        // The menu and reports follow the place even when its screen was refused or does not
        // exist.
        QString menuName;
        (void)main.GetMenuName(menuName, titleName, listName);
        main.menu().SelectMenuItem(menuName);
        (void)main.menu().DisplayReports(titleName, listName);

        // A place without a screen enters the history now, as a screen's place does when it closes;
        // one the history bar brought back is there already. An error has been shown.
        if (row && row->recordedOnOpening && mode != shell::NavHistory)
            (void)AddHistoryItem(nullptr);

        toolbar::BarThreads& threads = *main.barThreads();
        // A thread place replaces the last entry, a jump leaves the trail untouched, and any other
        // mode starts a new one. With three entries in the trail, these end with three, three and
        // one.
        if (mode == shell::NavThread) {
            threads.removeLast();
        } else if (mode == shell::NavJump) {
            return 0;
        } else {
            threads.clear();
        }
        // Only the two names are filled in; this entry carries no record keys, queries or state.
        toolbar::HistoryPlace panel;
        panel.titleColumnName = nav.CurrentTitleName;
        panel.listColumnName = nav.CurrentListName;
        threads.add(main.columns().getDisplayTitleName(nav.CurrentTitleName) + QLatin1Char(':'), panel);
        return 0;
    } catch (const std::exception& e) {
        return fail(91, QString::fromUtf8(e.what()));
    }
}

qint16 ScreenNavigator::OpenColumnBarItem(const QString& titleName, const QString& listName)
{
    shell::NavigationState& nav = navigation();
    // Set ahead of the opening because ShowChildFrm chooses its behaviour by this mode.
    nav.NavigationKind = shell::NavColumnBar;
    if (m_context.closeOtherRecordsets)
        m_context.closeOtherRecordsets(titleName);
    if (ShowChildFrm(titleName, listName) != 0)
        return -1;
    // Updated only after success, and after the old screen had its chance to be recorded:
    // AddHistoryItem compares both kinds to see how the place being left was reached.
    nav.LastNavigationKind = nav.NavigationKind;
    return 0;
}

// LastNavigationKind keeps its old value during the restoring, which is how AddHistoryItem
// recognises a move from one history place to another. On failure NavigationKind goes back to that
// value, so the place still open keeps the kind it was reached by.
qint16 ScreenNavigator::GoToHistoryPlace(const toolbar::HistoryPlace& place)
{
    shell::NavigationState& nav = navigation();
    nav.NavigationKind = shell::NavHistory;
    const qint16 restored = RestorePlace(place);
    if (restored == 0)
        nav.LastNavigationKind = nav.NavigationKind;
    else
        nav.NavigationKind = nav.LastNavigationKind;
    return restored;
}

// Works like GoToHistoryPlace, but the thread mode makes ShowChildFrm replace the last thread
// entry, and the place being left can be recorded in the history.
qint16 ScreenNavigator::GoToThreadPlace(const toolbar::HistoryPlace& place)
{
    shell::NavigationState& nav = navigation();
    nav.NavigationKind = shell::NavThread;
    const qint16 restored = RestorePlace(place);
    if (restored == 0)
        nav.LastNavigationKind = nav.NavigationKind;
    else
        nav.NavigationKind = nav.LastNavigationKind;
    return restored;
}

qint16 ScreenNavigator::RestorePlace(const toolbar::HistoryPlace& place)
{
    shell::NavigationState& nav = navigation();
    try {
        // The query name must be stored before the column bar moves, since ShowChildFrm reads it
        // from here in the history and thread modes.
        nav.HistoryQueryName = place.queryName;
        nav.HistoryTitleName = place.titleColumnName;
        nav.HistoryQueries1 = place.queries1;
        nav.HistoryQueries2 = place.queries2;
        nav.HistoryQueries3 = place.queries3;
        if (m_context.closeOtherRecordsets)
            m_context.closeOtherRecordsets(QString());

        const PlaceRow* row = PlaceTable::find(place.titleColumnName, place.listColumnName);
        // The browse right comes before any controller reads a row: without it the place opens on
        // the no-authority page and nothing is read.
        if (row && row->module != 0) {
            qint32 number = 0;
            QString description;
            if (!m_context.rights || !m_context.rights->LoadFromDB(number, description))
                return -1;
            // The recorded state matters for scope 0 only: a place with scope 0 and stat 3 is
            // checked with state 3, one with scope 2 without any state.
            const std::optional<qint32> state = row->scope == 0 ? std::optional<qint32>(place.stat) : std::nullopt;
            if (!browseAllowed(row->module, row->scope, state)) {
                m_deniedPlace = std::pair{place.titleColumnName, place.listColumnName};
                (void)m_context.mainWindow->columns().selectColumnbar(place.titleColumnName, place.listColumnName, true);
                // Cleared here as well, for the case that the selection did not lead to an opening
                // that used the mark up.
                m_deniedPlace.reset();
                // Ending on the no-authority page counts as having gone there, so the caller keeps
                // the new navigation kind.
                return 0;
            }
        }
        // The controllers are made ready in table order before the column bar moves. The first one
        // that fails ends the restoring with -1; steps already done are not undone, and the column
        // bar is not moved.
        for (const PreparedController& step : row ? row->prepare : QList<PreparedController>()) {
            client::EntityController* c = controller(step.controller);
            if (!c)
                return -1;
            if (step.calendar) {
                auto* calendar = dynamic_cast<client::CalendarPlace*>(c);
                // Reads the keys as AddHistoryItem stores them for a calendar: the date first, the
                // user second. All conversions are tested before the calendar is changed, so a bad
                // key leaves it as it was.
                const Result<double> day = recordIdOf(place, 1).toDate();
                const Result<qint32> user = recordIdOf(place, 2).toLong();
                const Result<QString> userText = recordIdOf(place, 2).toString();
                if (!calendar || !day.ok() || !user.ok() || !userText.ok())
                    return -1;
                calendar->setCalendarDate(Variant::fromDate(day.value()));
                calendar->SetUserID(user.value());
                calendar->setShownUserId(userText.value());
            } else if (step.recordId > 0) {
                // Set before MyOpenRecordset, so the opening can use the key; a step with recordId
                // 0 leaves the controller's key alone.
                c->IDValue = recordIdOf(place, step.recordId);
            }
            // Stays unset unless the step asks for the recorded state or names a fixed scope.
            std::optional<qint32> scope;
            if (step.scopeKind == PreparedController::ScopeKind::Stat)
                scope = place.stat;
            else if (step.scopeKind == PreparedController::ScopeKind::Fixed)
                scope = step.scope;
            if (c->MyOpenRecordset(scope) != 0)
                return -1;
        }
        (void)m_context.mainWindow->columns().selectColumnbar(place.titleColumnName, place.listColumnName, true);
        return 0;
    } catch (const std::exception&) {
        // An exception could leave the mark behind, and the next ordinary opening of that place
        // would then be refused.
        m_deniedPlace.reset();
        return -1;
    }
}

// Joins the values directly after the colon with nothing between them: title Orders with the
// values 12 and Open gives "Orders:12Open". Without a source or rows the bare title comes back,
// with no colon.
QString ScreenNavigator::GetCaptionText(const QString& title, datasource::ClsRecordset* source, const QString& field1,
                                        const QString& field2)
{
    if (!source || source->Rows() < 1 || source->Count() < 1)
        return title;
    QString caption = title + QLatin1Char(':');
    for (const QString& name : {field1, field2}) {
        if (name.isEmpty())
            continue;
        const datasource::ClsFields* field = source->Item(name);
        const Variant value = field ? field->GetValue(0) : Variant();
        if (!value.isMissing())
            caption += value.displayText();
    }
    return caption;
}

// Collects the query values of a recordset's fields into a new object, for the history to keep.
qint16 ScreenNavigator::GetQueryCriteria(std::shared_ptr<toolbar::ClsHistoryQueries>& criteria,
                                         datasource::ClsRecordset* source)
{
    criteria = std::make_shared<toolbar::ClsHistoryQueries>();
    if (!source)
        return -1;
    criteria->fieldsInforName = source->FieldsInforName;
    for (const datasource::ClsFields* field : source->NewEnum()) {
        if (field->QueryValue.isEmpty())
            continue;
        if (!criteria->add(field->Name, Variant::fromString(field->QueryValue)).ok())
            return -1;
    }
    // No criteria at all is answered with a null pointer and 0, so a null in a place means that
    // nothing was being searched for.
    if (criteria->count() == 0)
        criteria.reset();
    return 0;
}

// Records the current place. ShowChildFrm passes null for places recorded on opening; a closing
// screen passes itself through recordPlace. Which controllers supply the caption, keys, queries
// and state comes from the place's table row.
qint16 ScreenNavigator::AddHistoryItem(ChildForm* form)
{
    shell::FrmMain& main = *m_context.mainWindow;
    const shell::NavigationState& nav = navigation();
    try {
        const columnbar::ClsColumns& columns = main.columns();
        const QString group = columns.getDisplayTitleName(nav.CurrentTitleName);
        const QString list = columns.getDisplayListName(nav.CurrentTitleName, nav.CurrentListName);
        // A place reached from the history bar and left for another history place is not recorded.
        if (nav.NavigationKind == shell::NavHistory && nav.LastNavigationKind == shell::NavHistory)
            return 0;
        const PlaceRow* row = PlaceTable::find(nav.CurrentTitleName, nav.CurrentListName);
        if (!row || !row->history)
            return 0;
        // A place recorded as it opened is not recorded again when its screen closes.
        if (form && row->recordedOnOpening)
            return 0;
        const HistoryColumns& h = *row->history;
        // With group Sales and list Orders the title is "Orders" in the List form and "Sales
        // Orders" otherwise.
        const QString title = h.titleForm == TitleForm::List ? list : group + QLatin1Char(' ') + list;

        toolbar::HistoryPlace place;
        place.titleColumnName = nav.CurrentTitleName;
        place.listColumnName = nav.CurrentListName;
        QString caption;
        if (h.calendar) {
            auto* calendar = dynamic_cast<client::CalendarPlace*>(controller(h.scopeController));
            if (!calendar) {
                ScreenProtocol::ShowError(91,
                                          ScreensTexts::text(ScreensTexts::ControllerMissing).arg(h.scopeController));
                return -1;
            }
            const Variant date = calendar->CalendarDate();
            // A date that cannot be converted leaves the caption at the bare title; the place is
            // recorded all the same.
            const Result<double> day = date.toDate();
            caption = title + (day.ok() ? dates::toDate(day.value()).toString(QStringLiteral("yyyy-MM-dd")) : QString());
            place.recordId1 = date;
            place.recordId2 = Variant::fromString(QString::number(calendar->GetUserID()));
            // The date and the user take the first two positions, so only the third key can come
            // from a controller here.
            if (!h.keyControllers.at(2).isEmpty())
                place.recordId3 = keyOf(controller(h.keyControllers.at(2)));
        } else {
            client::EntityController* source = controller(h.captionController);
            caption = GetCaptionText(title, source ? source->dataSource(0) : nullptr, h.captionField1, h.captionField2);
            // The array lets index i pair each key of the place with the same column of the table;
            // positions without a controller name stay unset.
            toolbar::RecordKey* keys[] = {&place.recordId1, &place.recordId2, &place.recordId3};
            for (int i = 0; i < 3; ++i) {
                if (!h.keyControllers.at(i).isEmpty())
                    *keys[i] = keyOf(controller(h.keyControllers.at(i)));
            }
        }
        std::shared_ptr<toolbar::ClsHistoryQueries>* queries[] = {&place.queries1, &place.queries2, &place.queries3};
        for (int i = 0; i < 3; ++i) {
            if (h.queryControllers.at(i).isEmpty())
                continue;
            client::EntityController* c = controller(h.queryControllers.at(i));
            // The result is ignored: a missing controller or a failed collection does not keep the
            // place out of the history.
            if (datasource::ClsRecordset* source = c ? c->dataSource(0) : nullptr)
                (void)GetQueryCriteria(*queries[i], source);
        }
        if (!h.scopeController.isEmpty()) {
            // This is the state that RestorePlace later uses for the browse check and for steps of
            // scope kind Stat.
            if (client::EntityController* c = controller(h.scopeController))
                place.stat = c->State;
        }
        if (h.passesQueryName)
            place.queryName = main.barQuery()->value(toolbar::BarQuery::ValueOption::Item);
        // Added once the place is complete, so an exception further up leaves no partial entry in
        // the history bar.
        main.barHistory()->add(caption, place);
        return 0;
    } catch (const std::exception& e) {
        ScreenProtocol::ShowError(91, QString::fromUtf8(e.what()));
        return -1;
    }
}

} // namespace qv::screens
