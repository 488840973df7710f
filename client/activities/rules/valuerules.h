// ValueRules: keeps the columns of an activity or appointment row that state the same facts twice
// consistent when one of them changes (state index and name, completion ratio, time and flag,
// overdue flag, due, start date, start and end time, duration, alarm and, for appointments, the
// repeat columns). The owner calls ValueChange from its data source's ValueChange event; the rules
// read and write the current row through the data source.
//
// A write made by a rule raises ValueChange again; a re-entry guard, cleared on every way out,
// turns those nested events away, so a rule never starts another. State and frequency names are
// read from the server when a rule needs them, and the server's clock at each use: nothing is
// cached. Every rule that writes a name reads it before its first write, so a failed or empty read
// writes nothing.
#pragma once

#include "activityrulesport.h"
#include "othersetup.h"
#include "valueruleset.h"

#include "clsrecordset.h"

#include "result.h"

namespace qv::activities {

class ValueRules {
public:
    // rs, port and setup stay the caller's and outlive the rules.
    ValueRules(datasource::ClsRecordset& rs, ActivityRulesPort& port, const client::OtherSetup& setup,
               ValueRuleSet set);

    // Applies the rule of the field at position Col to the current row (Row is not used). Nothing
    // in query mode, without a row, or while a rule runs. A failed server read is reported under
    // the set's operation name and ends the rule; any other error is reported the same way, or
    // answered when the set hands errors back. The writes made before an error stay.
    [[nodiscard]] Status ValueChange(qint32 Row, qint32 Col);

    [[nodiscard]] const ValueRuleSet& ruleSet() const { return m_set; }
    // True while a rule runs.
    [[nodiscard]] bool running() const { return m_running; }

private:
    class Run;

    datasource::ClsRecordset& m_rs;
    ActivityRulesPort& m_port;
    const client::OtherSetup& m_setup;
    ValueRuleSet m_set;
    bool m_running = false;
};

} // namespace qv::activities
