// What the rule tests share: a port answered from memory (enumeration rows by query text, a fixed
// server clock, recorded boxes and reports), and a data source with the appointment columns and
// one row, whose ValueChange events reach the rules the way a controller forwards them.
#pragma once

#include "activityrulesport.h"
#include "othersetup.h"
#include "valuerules.h"

#include "clsrecordset.h"

#include "datevalue.h"
#include "language.h"
#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"

#include <QMap>
#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace qv {
// Values in failure messages: their type number and text.
inline void PrintTo(const Variant& value, std::ostream* os)
{
    *os << "type " << int(value.type()) << " '" << value.displayText().toStdString() << "'";
}
} // namespace qv

namespace qv::activities::test {

// Short builders keep the case tables readable. I() takes 16 bits and makes an Integer; a test
// that needs a Long calls Variant::fromLong itself.
inline Variant S(const char* text) { return Variant::fromString(QString::fromUtf8(text)); }
inline Variant I(qint16 value) { return Variant::fromInteger(value); }
inline Variant N() { return Variant::null(); }
// Without a time the value is midnight, which is how date-only columns are filled. The conversion
// result is used unchecked, so pass only real calendar dates and times.
inline Variant At(int y, int m, int d, int h = 0, int min = 0, int s = 0)
{
    return Variant::fromDate(dates::fromDateTime(QDate(y, m, d), QTime(h, min, s)).value());
}
// The time sits on day zero, the same form timeValue() produces, so it compares equal to times the
// rules store. At() with a real date would not.
inline Variant Time(int h, int min, int s = 0)
{
    return Variant::fromDate(dates::fromDateTime(dates::epoch(), QTime(h, min, s)).value());
}

// Queries are answered by their exact text: a rule that changes a space or a letter's case in its
// statement gets the failure result, not the prepared row. Everything reported goes into one log,
// in order, with "error" or "box" in front to tell the two channels apart.
class FakeRulesPort : public ActivityRulesPort {
public:
    FakeRulesPort()
    {
        // These are the only lookups known from the start. A test that needs another status or
        // frequency adds it with answer(), or its query fails.
        answer(QStringLiteral("select * from TURACTSTATUS where F_ACTSTATUSIDX=0"), "F_ACTSTATUS", "Not started");
        answer(QStringLiteral("select * from TURACTSTATUS where F_ACTSTATUSIDX=1"), "F_ACTSTATUS", "In progress");
        answer(QStringLiteral("select * from TURACTSTATUS where F_ACTSTATUSIDX=2"), "F_ACTSTATUS", "Completed");
        answer(QStringLiteral("select * from TURREPTFRQNCY where F_REPTIDX=2"), "F_REPTNAME", "Weekly");
    }
    // Prepares a result of one text column and one row. Calling it again with the same text
    // replaces the earlier answer.
    void answer(const QString& text, const char* column, const char* name)
    {
        Recordset rows({FieldInfo{QString::fromLatin1(column), VarType::String, 50, true}});
        (void)rows.appendRow({S(name)});
        answers[text] = rows;
    }
    // Makes the query succeed with an empty result, which a rule may treat differently from a
    // query that fails; for the latter, put the text into failing.
    void noRows(const QString& text) { answers[text] = Recordset({FieldInfo{QStringLiteral("X"), VarType::String, 5, true}}); }

    qint16 DCenterOpenRecordsetByString(Recordset& rs, const QString& Text) override
    {
        // Recorded before the outcome is known, so failed queries can be checked too.
        queries << Text;
        // failing takes precedence over a prepared answer, so a test can break one of the standard
        // lookups without removing it.
        if (failing.contains(Text) || !answers.contains(Text))
            return -1;
        // The cursor is put on the first row before returning. The result of that move is ignored,
        // so a set from noRows() still opens with 0.
        rs = answers.value(Text);
        (void)rs.moveFirst();
        return 0;
    }
    Variant GetSysDateTime() override
    {
        // Counting the reads lets a test check whether a rule asked for the server's time at all,
        // which the fixed value alone would not show.
        ++timeReads;
        return now;
    }
    void ShowDCenterError(const QString& Name, const ErrorInfo& local) override
    {
        log << QStringLiteral("error %1: %2").arg(Name, local.description);
    }
    void ShowErrMessage(const QString& Title, qint32 Number, const QString& Description) override
    {
        log << QStringLiteral("box %1 %2: %3").arg(Title).arg(Number).arg(Description);
    }
    qint32 UserID() const override { return user; }

    QMap<QString, Recordset> answers;
    QSet<QString> failing;
    Variant now = At(2026, 3, 10, 10, 0, 0);
    int timeReads = 0;
    QStringList queries;
    QStringList log;
    qint32 user = 7;
};

// dateType only matters for date columns; the others leave it at its default with {}.
struct Column {
    const char* name;
    datasource::Enum_FieldType type;
    datasource::Enum_DateType dateType;
    const char* caption;
};

// The columns of an appointment row that the rules read and write.
inline const Column kColumns[] = {
    {"F_ACTNAME", datasource::Enum_FieldType::F_Text, {}, "Subject"},
    {"F_ACTSTATUSIDX", datasource::Enum_FieldType::F_Numeral, {}, "Status Index"},
    {"ACT_STATUS", datasource::Enum_FieldType::F_Text, {}, "Status"},
    {"F_CMPLTRATIO", datasource::Enum_FieldType::F_Numeral, {}, "% Complete"},
    {"F_ACTCMPLTTIME", datasource::Enum_FieldType::F_Date, datasource::Enum_DateType::D_YMDHNS, "Completed On"},
    {"F_ACTCOMPLETED", datasource::Enum_FieldType::F_Numeral, {}, "Completed"},
    {"F_ACTOVERDUE", datasource::Enum_FieldType::F_Numeral, {}, "Overdue"},
    {"F_ACTPSTIME", datasource::Enum_FieldType::F_Date, datasource::Enum_DateType::D_YMDHN, "Planned Start"},
    {"F_ACTPETIME", datasource::Enum_FieldType::F_Date, datasource::Enum_DateType::D_YMDHN, "Due"},
    {"F_ACTESDATE", datasource::Enum_FieldType::F_Date, datasource::Enum_DateType::D_YMD, "Date"},
    {"F_ACTESTIME", datasource::Enum_FieldType::F_Date, datasource::Enum_DateType::D_HN, "Start Time"},
    {"F_ACTEETIME", datasource::Enum_FieldType::F_Date, datasource::Enum_DateType::D_HN, "End Time"},
    {"ACT_DURATION", datasource::Enum_FieldType::F_Date, datasource::Enum_DateType::D_HN, "Duration"},
    {"F_ACTNEEDALRM", datasource::Enum_FieldType::F_Numeral, {}, "Alarm"},
    {"F_ACTNEEDREPT", datasource::Enum_FieldType::F_Numeral, {}, "Repeat"},
    {"F_ACTREPTIDX", datasource::Enum_FieldType::F_Numeral, {}, "Frequency Code"},
    {"FR_NAME", datasource::Enum_FieldType::F_Text, {}, "Frequency"},
    {"F_ACTREPTEDATE", datasource::Enum_FieldType::F_Date, datasource::Enum_DateType::D_YMD, "Repeat Until"},
    {"F_ACTPLANLOAD", datasource::Enum_FieldType::F_Text, {}, "Total Work"},
    {"F_ACTREALLOAD", datasource::Enum_FieldType::F_Text, {}, "Actual Work"},
    {"F_ACCID", datasource::Enum_FieldType::F_Text, {}, "Account"},
    {"F_OPPID", datasource::Enum_FieldType::F_Text, {}, "Opportunity Key"},
    {"OPP_NAME", datasource::Enum_FieldType::F_Text, {}, "Opportunity"},
    {"F_ACTORID", datasource::Enum_FieldType::F_Text, {}, "Actor"},
    {"F_ACTASSTYPEIDX", datasource::Enum_FieldType::F_Numeral, {}, "Assignment"},
    {"F_ACTASSPSNID", datasource::Enum_FieldType::F_Numeral, {}, "Assigned By"},
};

// Forwards the data source's ValueChange to the rules, as a controller does, keeping the last
// error handed back.
class RulesForwarder : public datasource::ClsRecordsetListener {
public:
    void ValueChange(qint32 Row, qint32 Col) override
    {
        // The fixture attaches the forwarder before any rules exist. Until a test sets rules,
        // changes to the row pass without effect and are not counted.
        if (!rules)
            return;
        ++events;
        // Only failures are kept: a later success does not clear handedBack, so a test that looks
        // for a new error must reset it first.
        if (const Status s = rules->ValueChange(Row, Col); !s.ok())
            handedBack = s.error();
    }
    ValueRules* rules = nullptr;
    int events = 0;
    ErrorInfo handedBack;
};

// Declaration order matters here: m_scope is built from m_boxes, and checks in derived fixtures
// refer to rs, port and setup, so those must be built first.
class RulesTest : public ::testing::Test {
protected:
    RulesTest() : m_boxes(std::make_shared<ui::RecordingMessageBoxPort>()), m_scope(m_boxes)
    {
        // The override applies beyond this object, which is why the destructor takes it back.
        text::setLanguageOverride(text::Language::English);
        setup.AppointmentStartDayTime = QTime(9, 0);
        setup.AppointmentEndDayTime = QTime(17, 0);
        // Each field gets the caption from kColumns, and the expected messages quote it; changing
        // a caption there changes what the tests must expect.
        for (const Column& c : kColumns) {
            datasource::ClsFields* field = rs.Add(QString::fromLatin1(c.name));
            field->FieldType = c.type;
            field->DateType = c.dateType;
            field->NumType = datasource::Enum_NumType::N_Float;
            // Text columns get room for 255, all others a size of 8.
            field->DefinedSize = c.type == datasource::Enum_FieldType::F_Text ? 255 : 8;
            field->EnableNull = true;
            field->Edit = true;
            field->DisplayName = QString::fromUtf8(c.caption);
        }
        rs.setRows(1);
        // Attached last, so building the columns and the row raises nothing in the forwarder.
        rs.addListener(&forwarder);
    }
    ~RulesTest() override
    {
        // forwarder is declared after rs and is destroyed before it, so it is detached here while
        // both still exist.
        rs.removeListener(&forwarder);
        text::setLanguageOverride(std::nullopt);
    }

    // The callers use the returned pointer without a check, so name has to be one of kColumns.
    datasource::ClsFields* field(const char* name) { return rs.Item(QString::fromLatin1(name)); }
    // Reads row 1 directly and works without a current row. change() writes to row 0, the current
    // row, so a test must position the data source before using it.
    Variant get(const char* name) { return field(name)->GetValue(1); }
    // Stores without any event, as a fetch would.
    void put(const char* name, const Variant& value)
    {
        // quiet works for as long as it is in scope, so it has to stay a named local that lives
        // until after SetValue.
        datasource::QuietAssignment quiet;
        (void)field(name)->SetValue(value, 1);
    }
    // Stores with the data source's follow-ups, as code or a typed value does.
    void change(const char* name, const Variant& value) { (void)field(name)->SetValue(value, 0); }

    std::shared_ptr<ui::RecordingMessageBoxPort> m_boxes;
    ui::ScopedMessageBoxPort m_scope;
    client::OtherSetup setup;
    FakeRulesPort port;
    datasource::ClsRecordset rs;
    // Connected to rs but idle until its rules pointer is set.
    RulesForwarder forwarder;
};

} // namespace qv::activities::test
