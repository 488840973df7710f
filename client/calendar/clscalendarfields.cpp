// The appointment's field buttons and typed texts run on the shared field-event engine with the
// appointment table; the engine reaches the controller's data source through the event.
#include "clscalendar.h"

#include "activityfields.h"

#include "poplaunchers.h"

#include <exception>

namespace qv::calendar {

void ClsCalendar::ButtonEvents(const QString& fieldName, controls::Rect& rect, QWidget* form)
{
    try {
        QWidget* parent = form ? form : screens::MdlProcessForm::mainWindow();
        (void)activities::ActivityFields::of(activities::ActivityFields::Table::Appointment)
            .button({CalendarRecordset, fieldName, QString(), parent, screens::popRectOf(rect), this, session()});
    } catch (const std::exception& ex) {
        reportException(QStringLiteral("ButtonEvents"), ex);
    }
}

void ClsCalendar::TextEvents(QWidget* form, const QString& fieldName, const QString& textValue,
                             controls::Rect& rect, bool& cancel, controls::User& user, QWidget*& frm, qint32& mode)
{
    (void)mode;
    try {
        QWidget* parent = form ? form : screens::MdlProcessForm::mainWindow();
        activities::ActivityFields::of(activities::ActivityFields::Table::Appointment)
            .text({CalendarRecordset, fieldName, textValue, parent, screens::popRectOf(rect), this, session()},
                  cancel, user, frm);
    } catch (const std::exception& ex) {
        reportException(QStringLiteral("TextEvents"), ex);
    }
}

} // namespace qv::calendar
