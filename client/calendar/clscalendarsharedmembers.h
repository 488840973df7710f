// ClsCalendarSharedMembers: the users with whom the signed-in user shares his calendar, one instance
// from start-up to shut-down. Each member is a row of TBLCLNDSHARE owned by the signed-in user; the
// list shows those users from VW_USER (field definitions "CalendarSharedMembers"). A member added by
// the user picker is saved as an insert, a removed one as a delete; anything else is taken as saved
// without a write. The server keeps the owner to the session: only one's own rows are written.
#pragma once

#include "recordcontroller.h"

#include <memory>

namespace qv::calendar {

class ClsCalendarSharedMembers : public records::RecordController {
public:
    ClsCalendarSharedMembers();
    ~ClsCalendarSharedMembers() override;

    datasource::ClsRecordset CalendarSharedMembersRecordset;

    // Reads the definitions (failure: -1), applies the screen's starting query, fetches the members
    // and moves to the row whose F_UID is IDValue (when it names one). 0 when open.
    [[nodiscard]] qint16 MyOpenRecordset(std::optional<qint32> scope = std::nullopt) override;
    void MyCloseRecordset() override;
    void closeRecordsets() override { MyCloseRecordset(); }

    // The duty opens the text pop-up (over ds, the controller's own data source when none).
    void ButtonEvents(const QString& fieldName, controls::Rect& rect, QWidget* form) override;
    void ButtonEvents(const QString& fieldName, controls::Rect& rect, QWidget* form, datasource::ClsRecordset* ds);

    // The members' select for the signed-in user, the data source's condition and order placed
    // after the inner selection.
    [[nodiscard]] static QString memberSelect(qint32 owner, const QString& condition, const QString& orderBy);

    // The save of the current row: 0 saved, 1 failed, 2 refused by the server.
    [[nodiscard]] qint32 m_SaveCalendarSharedMembersToDB();

private:
    class Events;
    void fetchRows(const QString& condition, const QString& orderBy) override;

    std::unique_ptr<Events> m_events;
    // The pending new row was added by the picker.
    bool m_newRowPicked = false;
};

} // namespace qv::calendar
