// AppointmentChecks: the calendar's checks around a typed value and a deletion. Before a typed value
// is stored (ModifyBefore) it is converted to the column's kind and checked against the row: work
// amounts must read, dates and times may not be empty or out of order with their partner column,
// an alarm needs a date and a start time, and a new account clears the opportunity. After a typed
// value (ModifyAfter) both work amounts are rewritten in their standard text. Before a deletion
// (DeleteRecordBefore) only the actor, or for an assigned appointment the assigner, may delete,
// and a repeating appointment asks which occurrences go.
//
// Messages go through the port's error reporter, in the user's language.
#pragma once

#include "activityrulesport.h"
#include "othersetup.h"
#include "repeatdeleteport.h"
#include "workamounts.h"

#include "clsrecordset.h"

#include "variant.h"

namespace qv::activities {

class AppointmentChecks {
public:
    // rs, port, setup and repeatDelete stay the caller's and outlive the checks; without a
    // repeat-delete port a repeating appointment is not deleted.
    AppointmentChecks(datasource::ClsRecordset& rs, ActivityRulesPort& port, const client::OtherSetup& setup,
                      RepeatDeletePort* repeatDelete = nullptr);

    void setRepeatDeletePort(RepeatDeletePort* port) { m_repeatDelete = port; }

    // Sets Cancel true to refuse Value for FieldName (after a message, or silently after an error or
    // the data source's own report), false to accept it. Query mode and no row accept everything.
    void ModifyBefore(const QString& FieldName, const Variant& Value, bool& Cancel);
    // Rewrites F_ACTPLANLOAD and F_ACTREALLOAD in their standard text; a column whose text does not
    // read keeps it (after the message). Nothing in query mode or without a row.
    void ModifyAfter();
    // Sets Cancel true to refuse the deletion of the current row; DeleteMode gets the answer of the
    // repeat question when it is asked. A new or copied row that was never saved is not checked.
    void DeleteRecordBefore(bool& Cancel, qint32& DeleteMode);

    // The alarm message in the language in use.
    [[nodiscard]] QString alarmMessage();

private:
    enum class Bound { AtMost, AtLeast };
    void refuse(const QString& message, bool& Cancel);
    [[nodiscard]] QString emptyMessage(const QString& field);
    [[nodiscard]] QString rangeMessage(const QString& field, Bound bound, const QString& other);
    // True when the check refused (Cancel set).
    [[nodiscard]] bool check(const QString& FieldName, const Variant& value, bool& Cancel);

    datasource::ClsRecordset& m_rs;
    ActivityRulesPort& m_port;
    WorkAmounts m_workAmounts;
    RepeatDeletePort* m_repeatDelete;
};

} // namespace qv::activities
