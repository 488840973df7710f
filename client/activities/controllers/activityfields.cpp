// The typed text is used as typed (no trimming) and enters every condition as a text literal of
// common/sqlliteral, the record's account key likewise and its sales method as a number. Field
// names are matched exactly, as the controls hand them over.
#include "activityfields.h"

#include "activitycontroller.h"
#include "activitycontrollertexts.h"
#include "errorreporter.h"

#include "datevalue.h"
#include "mdldatacenter.h"
#include "pickconditions.h"
#include "sqlliteral.h"

#include <QObject>

#include <exception>

namespace qv::activities {

using fieldevents::ButtonRule;
using fieldevents::EmptyRule;
using fieldevents::Event;
using fieldevents::FieldEvents;
using fieldevents::keyList;
using fieldevents::lookup;
using fieldevents::LookupRule;
using fieldevents::Match;
using fieldevents::names;
using fieldevents::Opener;
using fieldevents::Pair;
using fieldevents::Pairs;
using fieldevents::plain;
using fieldevents::Popup;
using fieldevents::textList;
using fieldevents::typed;
using fieldevents::typedName;
using fieldevents::When;

namespace {

// The account column bears one name in the record, in the lists searched and as the guard of the
// account pairs, so one constant serves all three uses.
const QString kAccount = QStringLiteral("F_ACCID");

// The arguments of keyList run: the record's key field and name field, the source, then the list's
// key column and name column. The status button and the look-up of a typed status share this
// opener, so both offer the same list.
Opener statusList()
{
    return keyList("F_ACTSTATUSIDX", "ACT_STATUS", "TURACTSTATUS", "F_ACTSTATUSIDX", "F_ACTSTATUS");
}

Opener priorityList()
{
    return keyList("F_ACTPRIORITYIDX", "ACT_PRIORITY", "TURACTPRIORITY", "F_ACTPRIORITYIDX", "F_ACTPRIORITY");
}

// The stages of the record's sales method, in their order.
Opener stageList()
{
    Opener o = keyList("F_STAGEIDX", "STAGE_NAME", "", "F_SSTAGEIDX", "F_SSTAGENAME");
    // The source depends on the record, while the tables are built once and shared. It is
    // therefore put together from the event's data source and never stored here.
    o.sourceOf = [](const Event& e) {
        const Variant method = records::RecordController::valueOf(e.ds, QStringLiteral("OPP_SMETHODIDX"));
        // With sales method 3 this gives "select * from VW_SALESTAGE where F_SMETHODIDX=3 order by
        // F_SSTAGEORDER". The blank that opens the last piece keeps the number apart from the
        // keyword.
        return QStringLiteral("select * from VW_SALESTAGE where F_SMETHODIDX=")
            + sqlliteral::sqlLiteral(method, datasource::Enum_FieldType::F_Numeral, QString())
            + QStringLiteral(" order by F_SSTAGEORDER");
    };
    return o;
}

// The user's own activity types and the shared ones (user -1).
Opener typeList()
{
    Opener o = textList("", "F_ACTTYPE");
    o.sourceOf = [](const Event& e) {
        // User 12 gets the rows of F_UID 12 and of F_UID -1. Without a session the number is -1 as
        // well, so both halves of the condition name the shared types and no one's own types
        // appear.
        const qint32 user = e.session ? e.session->UserID : -1;
        return QStringLiteral("Select F_ACTTYPE, F_LANGUAGE from TPCACTTYPE where F_UID=%1 or F_UID=-1").arg(QString::number(user));
    };
    return o;
}

// The picked user's F_UID goes to keyField and the login name to nameField through the single
// pair. The two must name the same role (actor or creator), or the record would show one user and
// store another.
Opener userPicker(const char* keyField, const char* nameField)
{
    Opener o = plain(Popup::Pick);
    o.keyField = QLatin1String(keyField);
    o.listKey = QStringLiteral("F_UID");
    o.listName = QStringLiteral("AllMembers");
    o.list = 5;
    o.pairs = {{QLatin1String(nameField), QStringLiteral("F_ULOGINNAME"), {}}};
    return o;
}

// The stage of the account's former opportunity means nothing for the account about to be picked.
const QStringList& stageColumns()
{
    // Built at the first call and kept for the life of the program, so the reference returned
    // stays valid.
    static const QStringList columns = names({"OPP_SMETHODIDX", "F_STAGEIDX", "STAGE_NAME"});
    return columns;
}

Opener accountPicker()
{
    // The namespace must stay in this call: the bare name would find this very function and
    // recurse without end.
    Opener o = fieldevents::accountPicker();
    o.nullsAfter = stageColumns();
    return o;
}

// A name not found: pick-or-new with the typed text for a user who may create accounts of his own,
// else the plain account picker.
Opener accountNotFound()
{
    Opener o = fieldevents::accountNotFound();
    o.nullsAfter = stageColumns();
    return o;
}

Opener contactPicker(const ActivityFieldKind& kind)
{
    Opener o = plain(Popup::PickNew);
    o.keyField = QStringLiteral("F_CNTCTID");
    o.list = 3;
    // The key is not among these pairs; it travels through keyField above. The mapping is the part
    // that differs between record kinds.
    o.pairs = kind.contactPicks;
    o.textField = QStringLiteral("F_SURNAME");
    // The filter lives in a shared object that outlasts the pick, so it is assigned even when the
    // record has no account. The empty text then replaces the account of an earlier pick, which
    // would otherwise still narrow the list.
    o.prepare = [](const Event& e) {
        popups::PickConditions::instance().PickContactAccountID = ActivityFields::accountFilter(e);
    };
    return o;
}

// The mapping is a parameter because the button and the look-up hand over different lists: the
// button's also names F_OPPID as a pair.
Opener opportunityPicker(Pairs pairs)
{
    Opener o = plain(Popup::PickNew);
    o.keyField = QStringLiteral("F_OPPID");
    o.list = 1;
    o.pairs = std::move(pairs);
    o.textField = QStringLiteral("F_OPPNAME");
    // Opportunities have a filter of their own beside the contacts' one, so preparing one picker
    // leaves the other's filter alone.
    o.prepare = [](const Event& e) {
        popups::PickConditions::instance().PickOpportunityAccountID = ActivityFields::accountFilter(e);
    };
    return o;
}

// The record's account narrows the look-up when it has one.
Match withinAccount()
{
    // With account A7 in the record, a typed surname must match F_SURNAME and F_ACCID A7 together;
    // with no account the surname alone decides.
    return {kAccount, Match::From::FieldTextIfSet, kAccount};
}

// The rows of the two activity controllers beyond the shared ones: status, priority and actor.
void addListRows(ActivityFieldKind& kind)
{
    // ACTOR_LOGINNAME gets its emptied rule and its look-up in this function but no button; kindOf
    // adds that for the agenda's list.
    kind.moreButtons << ButtonRule{QStringLiteral("ACT_STATUS"), When::Always, {}, statusList(), {}}
                     << ButtonRule{QStringLiteral("ACT_PRIORITY"), When::Always, {}, priorityList(), {}};
    // The name is what the user clears, the key is what identifies the entry. Each rule takes the
    // key along, or the record would go on pointing at an entry whose name is gone.
    kind.moreEmpties << EmptyRule{QStringLiteral("ACT_PRIORITY"), names({"F_ACTPRIORITYIDX"})}
                     << EmptyRule{QStringLiteral("ACTOR_LOGINNAME"), names({"F_ACTORID"})}
                     << EmptyRule{QStringLiteral("ACT_STATUS"), names({"F_ACTSTATUSIDX"})};
    // The names typed are the ones the lists show: Chinese under a Chinese language.
    kind.moreLookups << lookup("ACT_PRIORITY", 0, "TURACTPRIORITY", {typedName("F_ACTPRIORITY", "F_ACTPRIORITYCNAME")},
                               {{"F_ACTPRIORITYIDX", "F_ACTPRIORITYIDX", {}}}, priorityList())
                     << lookup("ACT_STATUS", 0, "TURACTSTATUS", {typedName("F_ACTSTATUS", "F_ACTSTATUSCNAME")},
                               {{"F_ACTSTATUSIDX", "F_ACTSTATUSIDX", {}}}, statusList())
                     << lookup("ACTOR_LOGINNAME", 5, "", {typed("F_ULOGINNAME")}, {{"F_ACTORID", "F_UID", {}}},
                               userPicker("F_ACTORID", "ACTOR_LOGINNAME"));
}

// The user's default appointment duration (the installation's, or his own when he set one).
Variant durationOfUser(const Event& e)
{
    // The event carries the controller as a QObject, which is a sibling base of ActivityController
    // and not its parent, so only a run-time cast can cross over. A controller of another type, or
    // none, yields an empty value.
    const auto* controller = dynamic_cast<const ActivityController*>(e.controller);
    return controller ? controller->defaultDuration() : Variant();
}

} // namespace

QString ActivityFields::accountFilter(const Event& event)
{
    // The test comes first so that a record without an account gives the empty text, whatever a
    // missing value would display as.
    return FieldEvents::hasValue(event.ds, kAccount)
        ? records::RecordController::valueOf(event.ds, kAccount).displayText()
        : QString();
}

// Shared rows come first in each of the three lists and the kind's rows follow. A row added here
// therefore reaches activities, the agenda and appointments alike, while one for a single kind
// belongs in kindOf.
FieldEvents ActivityFields::build(const ActivityFieldKind& kind)
{
    Opener duration = plain(Popup::DateTime);
    duration.startWhenEmpty = kind.durationStart;
    Opener stages = stageList();
    // A copy, so that the two openers differ in one flag: the stage button opens the plain list,
    // the look-up of a typed stage opens it with the text.
    Opener stagesAtText = stages;
    stagesAtText.startWithText = true;

    // ACT_DURATION has two rows whose conditions exclude each other. Outside query mode it needs
    // F_ACTESTIME and explains itself when that is missing; in query mode the duration is a search
    // value and needs no start time.
    QList<ButtonRule> buttons{
        {QStringLiteral("F_ACTTYPE"), When::Always, {}, typeList(), {}},
        {QStringLiteral("F_ACTNAME"), When::Always, {}, plain(Popup::Text), {}},
        {QStringLiteral("F_ACTCOMMENT"), When::Always, {}, plain(Popup::Text), {}},
        // A duration runs from the start time: without one there is nothing to take it, and the
        // user is told so rather than shown an editor whose value would be dropped.
        {QStringLiteral("ACT_DURATION"), When::NotInQuery, {QStringLiteral("F_ACTESTIME")}, duration, {},
         [](const Event&) {
             qint32 number = 0;
             QString text = ActivityControllerTexts::text(ActivityControllerTexts::DurationNeedsStart);
             dialogs::ErrorReporter::instance().ShowErrMessage(ActivityControllerTexts::text(ActivityControllerTexts::Information),
                                                               number, text);
         }},
        {QStringLiteral("ACT_DURATION"), When::InQueryOnly, {}, duration, {}},
        {QStringLiteral("F_CMPLTRATIO"), When::Always, {}, textList("ACTPER", "ACTPER"), {}},
        {QStringLiteral("ACC_SNAME"), When::Always, {}, accountPicker(), {}},
        {QStringLiteral("CONTACT_SURNAME"), When::Always, {}, contactPicker(kind), {}},
        // The opportunity picked brings its account, whether or not the record had one.
        {QStringLiteral("OPP_NAME"),
         When::Always,
         {},
         opportunityPicker({{"F_ACCID", "F_ACCID", {}},
                            {"ACC_SNAME", "ACC_SNAME", {}},
                            {"OPP_NAME", "F_OPPNAME", {}},
                            {"F_OPPID", "F_OPPID", {}},
                            {"OPP_SMETHODIDX", "F_SMETHODIDX", {}},
                            {"F_STAGEIDX", "F_SSTAGEIDX", {}},
                            {"STAGE_NAME", "SSTAGE_NAME", {}}}),
         {}},
        {QStringLiteral("STAGE_NAME"), When::NotInQuery, {QStringLiteral("OPP_SMETHODIDX")}, stages, {}},
    };
    // These editors get no startWhenEmpty, unlike the duration's.
    for (const QString& date : kind.dateFields)
        buttons << ButtonRule{date, When::Always, {}, plain(Popup::DateTime), {}};
    buttons << kind.moreButtons;

    // Account and opportunity empty each other, and both take the stage along, since a stage has
    // meaning only within an opportunity. The contact is left as it is.
    QList<EmptyRule> empties{
        {QStringLiteral("ACC_SNAME"), names({"F_ACCID", "F_OPPID", "OPP_NAME", "F_STAGEIDX", "STAGE_NAME"})},
        {QStringLiteral("OPP_NAME"), names({"F_OPPID", "F_ACCID", "ACC_SNAME", "F_STAGEIDX", "STAGE_NAME"})},
        {QStringLiteral("STAGE_NAME"), names({"STAGE_NAME", "F_STAGEIDX"})},
    };
    // One field may have several rules: both the appointment and the agenda bring two for
    // CONTACT_SURNAME, so their order is kept.
    empties << kind.contactEmptied << kind.moreEmpties;

    // The view holds the stages of several sales methods, so the name alone could hit a stage of
    // the wrong one. With method 2 and "Closing" typed, the row must have F_SMETHODIDX 2 and
    // F_SSTAGENAME "Closing"; its F_SSTAGEIDX then goes to F_STAGEIDX.
    LookupRule stage = lookup(
        "STAGE_NAME", 0, "VW_SALESTAGE",
        {{QStringLiteral("F_SMETHODIDX"), Match::From::Field, QStringLiteral("OPP_SMETHODIDX")}, typed("F_SSTAGENAME")},
        {{"F_STAGEIDX", "F_SSTAGEIDX", {}}}, stagesAtText);
    // A stage cannot stand without the opportunity's method.
    stage.needs = names({"OPP_SMETHODIDX"});
    stage.nulls = names({"F_STAGEIDX", "STAGE_NAME"});

    // The number after the field is the list searched and equals the one its picker uses: 3 for
    // contacts, 1 for opportunities, 5 for users. Rows with 0 name a table or view instead.
    // Contact and opportunity are narrowed by the record's account, the account itself is not.
    QList<LookupRule> lookups{
        lookup("ACC_SNAME", 2, "", {typed("F_ACCSNAME")}, {{"F_ACCID", "F_ACCID", {}}}, accountNotFound()),
        lookup("CONTACT_SURNAME", 3, "", {typed("F_SURNAME"), withinAccount()}, kind.contactWrites,
               contactPicker(kind)),
        lookup("OPP_NAME", 1, "", {typed("F_OPPNAME"), withinAccount()},
               {{"F_OPPID", "F_OPPID", {}},
                {"F_ACCID", "F_ACCID", {}},
                {"ACC_SNAME", "ACC_SNAME", {}},
                {"OPP_SMETHODIDX", "F_SMETHODIDX", {}},
                {"F_STAGEIDX", "F_SSTAGEIDX", {}},
                {"STAGE_NAME", "SSTAGE_NAME", {}}},
               opportunityPicker({{"OPP_NAME", "F_OPPNAME", {}},
                                  {"F_ACCID", "F_ACCID", {}},
                                  {"ACC_SNAME", "ACC_SNAME", {}},
                                  {"OPP_SMETHODIDX", "F_SMETHODIDX", {}},
                                  {"F_STAGEIDX", "F_SSTAGEIDX", {}},
                                  {"STAGE_NAME", "SSTAGE_NAME", {}}})),
        stage,
    };
    lookups << kind.moreLookups;
    return FieldEvents(std::move(buttons), std::move(empties), std::move(lookups));
}

namespace {

// An appointment: its own dates and repeat end, a duration editor at half an hour, the repeat
// frequency by name, no status, priority or actor; an emptied contact takes the opportunity along.
ActivityFieldKind appointmentKind()
{
    ActivityFieldKind kind;
    kind.dateFields =
        names({"F_ACTESDATE", "F_ACTESTIME", "F_ACTEETIME", "F_ACTPSTIME", "F_ACTPETIME", "F_ACTREPTEDATE"});
    const Pair surname{QStringLiteral("CONTACT_SURNAME"), QStringLiteral("F_SURNAME"), {}};
    const Pair id{QStringLiteral("F_CNTCTID"), QStringLiteral("F_CNTCTID"), {}};
    const Pair given{QStringLiteral("CONTACT_GIVENNAME"), QStringLiteral("F_GIVENNAME"), {}};
    // The third member is the guard: a record that already has F_ACCID keeps it. Key and name
    // carry the same guard, because guarding the key alone would put another account's name beside
    // the kept key.
    const Pair account{kAccount, kAccount, kAccount};
    const Pair accountName{QStringLiteral("ACC_SNAME"), QStringLiteral("ACC_SNAME"), kAccount};
    kind.contactWrites = {id, given, account, accountName};
    // A typed surname is already in the record, so the look-up writes the key in its place; a pick
    // has to bring the surname, while its key comes through the picker's keyField.
    kind.contactPicks = {surname, given, account, accountName};
    EmptyRule contact{QStringLiteral("CONTACT_SURNAME"), names({"F_CNTCTID", "CONTACT_GIVENNAME"})};
    EmptyRule opportunity{QStringLiteral("CONTACT_SURNAME"), names({"F_OPPID", "OPP_NAME"})};
    // The second rule applies only to a record with an opportunity; the first clears the contact's
    // own columns regardless.
    opportunity.onlyIfSet = QStringLiteral("F_OPPID");
    kind.contactEmptied = {contact, opportunity};
    kind.durationStart = [](const Event&) {
        // A time without a day, as a duration has no date. A failed conversion leaves the editor
        // without a starting value.
        const Result<double> half = dates::fromDateTime(QDate(), QTime(0, 30));
        return half.ok() ? Variant::fromDate(half.value()) : Variant();
    };
    // The frequencies in their code order.
    const Opener frequencies = keyList("F_ACTREPTIDX", "FR_NAME", "select * from TURREPTFRQNCY order by F_REPTIDX",
                                       "F_REPTIDX", "F_REPTNAME");
    // The opener's source is a full select, which fixes the order shown; the look-up below needs
    // no order and names the bare table.
    kind.moreButtons << ButtonRule{QStringLiteral("FR_NAME"), When::Always, {}, frequencies, {}};
    kind.moreEmpties << EmptyRule{QStringLiteral("FR_NAME"), names({"F_ACTREPTIDX"})};
    kind.moreLookups << lookup("FR_NAME", 0, "TURREPTFRQNCY", {typed("F_REPTNAME")},
                               {{"F_ACTREPTIDX", "F_REPTIDX", {}}}, frequencies);
    return kind;
}

} // namespace

// Appointments share none of the rows below and leave at once. The other two kinds differ by the
// agenda flag: the write order of a contact, one more emptied rule and three more buttons.
ActivityFieldKind ActivityFields::kindOf(Table table)
{
    if (table == Table::Appointment)
        return appointmentKind();
    const bool agenda = table == Table::AgendaList;
    ActivityFieldKind kind;
    kind.dateFields = names({"F_ACTESDATE", "F_ACTESTIME", "F_ACTPSTIME", "F_ACTPETIME", "F_ACTSTARTTIME",
                             "F_ACTCMPLTTIME", "F_ACTALMTIME"});
    const Pair surname{QStringLiteral("CONTACT_SURNAME"), QStringLiteral("F_SURNAME"), {}};
    const Pair id{QStringLiteral("F_CNTCTID"), QStringLiteral("F_CNTCTID"), {}};
    const Pair given{QStringLiteral("CONTACT_GIVENNAME"), QStringLiteral("F_GIVENNAME"), {}};
    const Pair mail{QStringLiteral("CONTACT_EMAIL"), QStringLiteral("F_EMAIL"), {}};
    // The activity shows the contact's office telephone in this column.
    const Pair phone{QStringLiteral("CONTACT_OFFICEFAX"), QStringLiteral("F_OFFICETEL"), {}};
    const Pair account{kAccount, kAccount, kAccount};
    const Pair accountName{QStringLiteral("ACC_SNAME"), QStringLiteral("ACC_SNAME"), kAccount};
    // The same six pairs either way; the agenda writes the account before mail and telephone, the
    // activity after them.
    kind.contactWrites = agenda ? Pairs{id, given, account, accountName, mail, phone}
                                : Pairs{id, given, mail, phone, account, accountName};
    kind.contactPicks = {surname, given, mail, phone, account, accountName};
    kind.contactEmptied = {{QStringLiteral("CONTACT_SURNAME"),
                            names({"F_CNTCTID", "CONTACT_GIVENNAME", "CONTACT_EMAIL", "CONTACT_OFFICEFAX"})}};
    if (agenda) {
        // The agenda's list: a contact without an opportunity took its account with it.
        EmptyRule alsoAccount{QStringLiteral("CONTACT_SURNAME"), names({"F_ACCID", "ACC_SNAME"})};
        // Without F_OPPID the account goes with the contact. With an opportunity set both account
        // columns stay, since they are the opportunity's account too.
        alsoAccount.unlessSet = QStringLiteral("F_OPPID");
        kind.contactEmptied << alsoAccount;
    }
    kind.durationStart = durationOfUser;
    // Appends to the kind's lists, so the agenda's own buttons below come after status and
    // priority.
    addListRows(kind);
    if (agenda) {
        // F_ACTPRIORITY is a text column filled from a text list, apart from ACT_PRIORITY, which
        // stands for a key.
        kind.moreButtons << ButtonRule{QStringLiteral("F_ACTPRIORITY"),
                                       When::Always,
                                       {},
                                       textList("TUCACTPRIORITY", "F_ACTPRIORITY"),
                                       {}}
                         << ButtonRule{QStringLiteral("ACTOR_LOGINNAME"),
                                       When::Always,
                                       {},
                                       userPicker("F_ACTORID", "ACTOR_LOGINNAME"),
                                       {}}
                         << ButtonRule{QStringLiteral("CREATOR_LOGINNAME"),
                                       When::Always,
                                       {},
                                       userPicker("F_CREATORID", "CREATOR_LOGINNAME"),
                                       {}};
    }
    return kind;
}

// The first call builds all three tables, whichever is asked for; later calls return references
// that stay valid until the program ends.
const FieldEvents& ActivityFields::of(Table table)
{
    // The tables hold no state of their own: a rule reaches the controller through the event.
    static const FieldEvents activity = build(kindOf(Table::Activity));
    static const FieldEvents agenda = build(kindOf(Table::AgendaList));
    static const FieldEvents appointment = build(kindOf(Table::Appointment));
    if (table == Table::Appointment)
        return appointment;
    return table == Table::AgendaList ? agenda : activity;
}

Variant ActivityController::defaultDuration() const
{
    const QTime duration = setup().AppointmentDuration;
    // Without a setup or a valid time the answer is an empty value, and the duration editor has no
    // default to start from.
    if (!m_setup || !duration.isValid())
        return {};
    const Result<double> time = dates::fromDateTime(QDate(), duration);
    return time.ok() ? Variant::fromDate(time.value()) : Variant();
}

// The event is given no typed text here. The session in it may be null, which the rules have to
// allow for, as typeList does.
void ActivityController::ButtonEvents(const QString& fieldName, controls::Rect& rect, QWidget* form)
{
    // Standard exceptions end here and are reported, so a failing rule does not reach the screen
    // that raised the event.
    try {
        // Pickers and editors need a parent window; the main window stands in when the caller
        // names none.
        QWidget* parent = form ? form : screens::MdlProcessForm::mainWindow();
        const ActivityFields::Table table =
            m_kind == Kind::AgendaList ? ActivityFields::Table::AgendaList : ActivityFields::Table::Activity;
        (void)ActivityFields::of(table).button(
            {m_ds, fieldName, QString(), parent, screens::popRectOf(rect), dynamic_cast<QObject*>(this), session()});
    } catch (const std::exception& ex) {
        reportException(QStringLiteral("ButtonEvents"), ex);
    }
}

// The answer goes back through cancel, user and frm, which are handed on by reference to the rule
// tables; mode plays no part.
void ActivityController::TextEvents(QWidget* form, const QString& fieldName, const QString& textValue,
                                    controls::Rect& rect, bool& cancel, controls::User& user, QWidget*& frm,
                                    qint32& mode)
{
    (void)mode;
    try {
        QWidget* parent = form ? form : screens::MdlProcessForm::mainWindow();
        // A controller that is not the agenda's uses the activity table. ButtonEvents chooses the
        // same way, and the two must agree or a field's button and its typed text would follow
        // different rules.
        const ActivityFields::Table table =
            m_kind == Kind::AgendaList ? ActivityFields::Table::AgendaList : ActivityFields::Table::Activity;
        ActivityFields::of(table).text(
            {m_ds, fieldName, textValue, parent, screens::popRectOf(rect), dynamic_cast<QObject*>(this), session()},
            cancel, user, frm);
    } catch (const std::exception& ex) {
        reportException(QStringLiteral("TextEvents"), ex);
    }
}

} // namespace qv::activities
