// ClsCalendarActivityList: the controller of the activity list beside the day calendar of the daily
// agenda, created once at start-up. It lists the activities of the calendar user shown that are
// dated on the day shown, within the list's own condition; a new activity belongs to that user on
// that day and is created by the signed-in user, and is saved as assigned by him when the calendar
// shown is somebody else's. Editing and saving are ActivityController's.
#pragma once

#include "activitycontroller.h"
#include "hostcalendar.h"

#include <QObject>

namespace qv::activities {

class ClsCalendarActivityList : public QObject, public ActivityController {
    Q_OBJECT
public:
    explicit ClsCalendarActivityList(QObject* parent = nullptr);
    ~ClsCalendarActivityList() override;

    datasource::ClsRecordset CalendarActivityListRecordset;
    // The calendar whose user and day the list follows; set by the agenda screen, not owned. None:
    // the list is empty.
    HostCalendar* HostCalendarRecorset = nullptr;

    // The condition of the activities of the shown user dated on the shown day (from midnight to
    // the next midnight); empty without a calendar.
    [[nodiscard]] QString dayCondition() const;

    // EntityController (the scope is ignored: the list has one).
    [[nodiscard]] qint16 MyOpenRecordset(std::optional<qint32> scope = std::nullopt) override;
    void closeRecordsets() override { MyCloseRecordset(); }
    void MyCloseRecordset() override;

    // Schedules the dragged activities (the selected rows, else the current one) on the shown day
    // from start to end (times of day): every row written in one server transaction, then taken
    // out of the list without a delete on the server. Nothing leaves the list unless the commit
    // succeeded. 0 done, -1 failed (after its message; nothing changed).
    [[nodiscard]] qint16 DragOut(double startTime, double endStartTime);

protected:
    void fetchRows(const QString& condition, const QString& orderBy) override;
    void afterFetch() override;
    void insertAssignment(QString& columns, QString& values) const override;
};

} // namespace qv::activities
