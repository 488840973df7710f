// MdlProcessAlert: the activity alarm's due check. Each check reads the server's clock and examines
// every server minute after the last one it examined up to the current one (MinuteTracker): the
// single activities of the frame "ActivityMyActivity" whose start, and the series of the frame
// "Calendar" with an occurrence whose start, less the lead time, falls into those minutes. The
// answer is an in-memory data source with the columns of the "ActivityMyActivity" answer: the due
// single activities in the server's order, then the due series in the server's order.
//
// A check that fails examines nothing: the next one asks again from the last minute examined. Its
// error goes to the client's error reporter once; later failures stay quiet until a check
// succeeds.
#pragma once

#include "alarmsource.h"
#include "alarmwindow.h"

#include "clsrecordset.h"
#include "errorinfo.h"

#include <QTime>

#include <functional>
#include <memory>
#include <optional>

namespace qv::alerts {

class MdlProcessAlert {
public:
    // Shows a failure: title, number, description (default: the client's error reporter).
    using ErrorShower = std::function<void(const QString& title, const ErrorInfo& error)>;

    static constexpr const char* kSingleFrame = "ActivityMyActivity";
    static constexpr const char* kSeriesFrame = "Calendar";

    // source must outlive the check; leadTime is asked at every check (the options dialog may
    // change it).
    MdlProcessAlert(AlarmSource& source, std::function<QTime()> leadTime, ErrorShower showError = {});

    // The activities due in the minutes since the last check; null when the check failed or found
    // no minute left to examine.
    [[nodiscard]] std::unique_ptr<datasource::ClsRecordset> GetNowClsRstAlert();

    // The conditions of the two reads for a user.
    [[nodiscard]] static QString singleCondition(qint32 userId);
    [[nodiscard]] static QString seriesCondition(qint32 userId);

    // The server's date and time of the last check that read it (a day number), for the alarm
    // text; none before.
    [[nodiscard]] std::optional<double> lastServerTime() const { return m_serverTime; }
    // Milliseconds to the next tick: just after the server's next minute begins.
    [[nodiscard]] int nextTickMs() const;
    // Whether the last check failed (its error was shown, or held back as a repeat).
    [[nodiscard]] bool failing() const { return m_failing; }
    [[nodiscard]] const MinuteTracker& tracker() const { return m_tracker; }

    // The rows of the answer due in a window: the single rows, then the series rows copied by
    // position into the single answer's columns.
    [[nodiscard]] static Result<Recordset> dueRows(const Recordset& singles, const Recordset& series,
                                                   const AlarmWindow& window);

    // An in-memory data source of the rows, with their columns.
    [[nodiscard]] static std::unique_ptr<datasource::ClsRecordset> makeDueList(const Recordset& rows);

private:
    void fail(const ErrorInfo& error);

    AlarmSource& m_source;
    std::function<QTime()> m_leadTime;
    ErrorShower m_showError;
    MinuteTracker m_tracker;
    std::optional<double> m_serverTime;
    bool m_failing = false;
};

} // namespace qv::alerts
