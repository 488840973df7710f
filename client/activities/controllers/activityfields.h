// ActivityFields: the field buttons and typed texts of activity records as tables on the shared
// field-event engine. The rows every activity record shares (texts, dates, the duration, the type
// and completion lists, the account, contact and opportunity pickers with their account filters,
// the stages of the record's sales method) are built once from what sets one record kind apart: its
// date fields, what a contact writes and maps and what an emptied contact empties, where the
// duration editor starts, and the rows only that kind has. The activity lists, the agenda's list and
// the calendar's appointments are the three kinds.
#pragma once

#include "fieldevents.h"

#include <QList>
#include <QStringList>

#include <functional>

namespace qv::activities {

struct ActivityFieldKind {
    // The fields whose button opens the date-time editor.
    QStringList dateFields;
    // What a contact found by its surname writes, in this order (its key first); the account
    // pairs carry unlessSet F_ACCID (a record with an account keeps it).
    fieldevents::Pairs contactWrites;
    // The contact picker's mapping list, the account pairs marked the same way.
    fieldevents::Pairs contactPicks;
    // The rules of an emptied contact, in order.
    QList<fieldevents::EmptyRule> contactEmptied;
    // Where the duration editor starts while the record has no duration (a missing value: empty).
    std::function<Variant(const fieldevents::Event&)> durationStart;
    // The rows only this kind has.
    QList<fieldevents::ButtonRule> moreButtons;
    QList<fieldevents::EmptyRule> moreEmpties;
    QList<fieldevents::LookupRule> moreLookups;
};

class ActivityFields {
public:
    enum class Table { Activity, AgendaList, Appointment };

    // The tables of an activity controller (built once).
    [[nodiscard]] static const fieldevents::FieldEvents& of(Table table);
    // The tables of the shared rows and the kind's.
    [[nodiscard]] static fieldevents::FieldEvents build(const ActivityFieldKind& kind);
    [[nodiscard]] static ActivityFieldKind kindOf(Table table);

    // The account key of the record, or the empty text when it has none: the account filter of the
    // next contact or opportunity pick list.
    [[nodiscard]] static QString accountFilter(const fieldevents::Event& event);
};

} // namespace qv::activities
