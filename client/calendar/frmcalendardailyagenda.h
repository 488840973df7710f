// FrmCalendarDailyAgenda: the daily agenda, one user's day beside that user's activities of the day,
// or beside the signed-in user's own contacts. Three shared controllers meet here: the calendar (day
// scope), the agenda's activity list and the contacts; the screen binds their data sources to the
// day view and the two grids, which share one place and exchange it on the grids' switch.
//
// Activities dragged onto a time slot take the shown day and the slot's times in one server
// transaction and leave the list; a contact dragged onto a slot becomes a saved appointment with
// that contact. A drop is taken only from the screen's own grids (their private drag marker).
#pragma once

#include "calendarviewlistener.h"
#include "childform.h"

#include <QRectF>

#include <functional>
#include <memory>
#include <optional>

namespace qv::accounts {
class ClsContact;
}
namespace qv::activities {
class ClsCalendarActivityList;
}
namespace qv::grid {
class Grid;
}

namespace qv::calendar {

class ClsCalendar;
class Daily;

class FrmCalendarDailyAgenda : public screens::ChildForm, private CalendarViewListener {
    Q_OBJECT
public:
    // Registers the screen over the three controllers (not owned); a null calendar removes it.
    static void registerScreen(ClsCalendar* calendar, activities::ClsCalendarActivityList* agenda,
                               accounts::ClsContact* contacts);

    FrmCalendarDailyAgenda(ClsCalendar* calendar, activities::ClsCalendarActivityList* agenda,
                           accounts::ClsContact* contacts, QWidget* parent = nullptr);
    ~FrmCalendarDailyAgenda() override;

    [[nodiscard]] Daily* view() const { return m_view; }
    [[nodiscard]] grid::Grid* activityGrid() const { return m_grid1; }
    [[nodiscard]] grid::Grid* contactGrid() const { return m_grid2; }

    // The places (twips) of the day view and of the grids in a screen of w x h twips at x, y twips
    // per pixel; none unless the screen is wider and higher than 50 pixels. The grids start 5 pixels
    // right of the day view as placed (dayReadBack: the place the day view took; none: as asked).
    struct Layout {
        QRectF day;
        QRectF grid;
    };
    [[nodiscard]] static std::optional<Layout> layoutOf(double w, double h, double x, double y,
                                                        const std::function<QRectF(const QRectF&)>& dayReadBack = {});

    [[nodiscard]] int Save() override;
    [[nodiscard]] int GetControlStatus(const QString& command) override;
    void FrmChildCommand(const QString& command) override;

    // The day view's events, open to tests.
    CalendarViewListener& viewEvents() { return *this; }
    // The grids' switch buttons (activities to contacts, and back).
    // Reads the activity list again after an appointment was deleted.
    void dropDeletedActivities();
    void switchToContacts();
    void switchToActivities();

protected:
    qv::Status loadStyleAndTitles() override;
    qv::Status loadData() override;
    [[nodiscard]] bool savesActiveControlFirst() const override { return false; }
    void unbindData() override;
    void exitRecordsets() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class DayContent;
    class GridEvents;
    friend class GridEvents;

    void layoutControls();
    void refreshStatus(QWidget* control);
    void focusMoved(QWidget* from, QWidget* to);
    [[nodiscard]] grid::Grid* gridOf(const QString& name) const;
    // The drop of a contact: a new appointment on the shown day, saved at once.
    void dropContact(double start, double end);

    void NewRecord() override;
    void ModifyRecord() override;
    void CalendarStatusChange() override;
    void DateChange() override;
    void ListClick(const QString& ListText, qint32 ListIndex) override;
    void OLEDragDrop(double StartTime, double EndStartTime, const QMimeData* Data, bool& Cancel) override;

    ClsCalendar* m_calendar = nullptr;
    activities::ClsCalendarActivityList* m_agenda = nullptr;
    accounts::ClsContact* m_contacts = nullptr;
    Daily* m_view = nullptr;
    grid::Grid* m_grid1 = nullptr;
    grid::Grid* m_grid2 = nullptr;
    std::unique_ptr<DayContent> m_content;
    std::unique_ptr<GridEvents> m_events1;
    std::unique_ptr<GridEvents> m_events2;
    bool m_refocusing = false;
};

} // namespace qv::calendar
