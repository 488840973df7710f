// FrmCalendarSharedMembers: the users the signed-in user shares his calendar with, in one grid. New
// members come from the user picker (a user listed already is refused); removing a row stops the
// sharing with that user. The controller (ClsCalendarSharedMembers) saves each row on its own.
#pragma once

#include "childform.h"

#include <QRectF>

#include <memory>
#include <optional>

namespace qv::grid {
class Grid;
}

namespace qv::calendar {

class ClsCalendarSharedMembers;

class FrmCalendarSharedMembers : public screens::ChildForm {
    Q_OBJECT
public:
    // Registers the screen over the controller (not owned); null removes it.
    static void registerScreen(ClsCalendarSharedMembers* members);

    explicit FrmCalendarSharedMembers(ClsCalendarSharedMembers* members, QWidget* parent = nullptr);
    ~FrmCalendarSharedMembers() override;

    [[nodiscard]] grid::Grid* grid() const { return m_grid; }
    // The grid's place (twips): 5 pixels in, the width less 10 pixels, the height less 15; none
    // unless the screen is wider and higher than 50 pixels.
    [[nodiscard]] static std::optional<QRectF> layoutOf(double w, double h, double x, double y);

    [[nodiscard]] int GetControlStatus(const QString& command) override;
    void FrmChildCommand(const QString& command) override;
    // The grid's new-record button: the user picker adds the chosen users.
    void pickMembers();

protected:
    qv::Status loadStyleAndTitles() override;
    qv::Status loadData() override;
    void unbindData() override;
    void exitRecordsets() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class GridEvents;
    void layoutControls();

    ClsCalendarSharedMembers* m_members = nullptr;
    grid::Grid* m_grid = nullptr;
    std::unique_ptr<GridEvents> m_events;
};

} // namespace qv::calendar
