// EntityController: what every entity controller of the client offers the screens and the shell. A
// controller owns its data sources; State is the scope they were last opened in (0 while closed) and
// IDValue the key of the record to make current when they next open (empty: the first row). The
// screen framework prepares controllers by these members when it restores a place, reads their
// current keys and data sources when it records one, and the start-up and shut-down close them.
// Controllers that come in pairs (public and personal attachments, notes, templates, categories)
// are two instances of one class told apart by IsPublic.
#pragma once

#include "variant.h"

#include <QString>

#include <optional>

namespace qv::datasource {
class ClsRecordset;
}

namespace qv::client {

class EntityController {
public:
    virtual ~EntityController() = default;

    // The key of the record to make current when the data sources next open; Empty or an empty text
    // starts at the first row.
    qv::Variant IDValue;
    // The scope the data sources are open in; 0 while they are closed.
    qint32 State = 0;
    // The public one of a pair of controllers of one class.
    bool IsPublic = false;

    // Opens the data sources, in scope when the controller has scopes (none: its only one). 0 when
    // open, any other value when not (the controller has shown why).
    [[nodiscard]] virtual qint16 MyOpenRecordset(std::optional<qint32> scope = std::nullopt)
    {
        State = scope.value_or(0);
        return 0;
    }
    // Remembers the current record in IDValue before the screen that showed it goes.
    virtual void MyExitRecordset() {}
    // The key of the current record of the main data source; Empty when there is none.
    [[nodiscard]] virtual qv::Variant GetValue() const { return {}; }
    // The data sources, main first (index 0); nullptr past the last or while closed.
    [[nodiscard]] virtual qv::datasource::ClsRecordset* dataSource(int index = 0) const { return nullptr; }
    // Closes the data sources (leaving a screen kind, shut-down).
    virtual void closeRecordsets() {}
};

// What the screen framework needs of the calendar controller beyond the common members: the date
// shown, the user whose calendar is shown, and the text of that user's id that the calendar screens
// share.
class CalendarPlace {
public:
    virtual ~CalendarPlace() = default;

    // The date the calendar screens show (a Variant date).
    [[nodiscard]] virtual qv::Variant CalendarDate() const = 0;
    virtual void setCalendarDate(const qv::Variant& date) = 0;
    [[nodiscard]] virtual qint32 GetUserID() const = 0;
    virtual void SetUserID(qint32 userId) = 0;
    // The id of the shown user as the calendar screens keep it, as text.
    virtual void setShownUserId(const QString& userId) = 0;
};

} // namespace qv::client
