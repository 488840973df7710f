// What a screen asks of the control that has the focus, whatever kind it is: save the pending
// change, say whether a command applies now, and carry a command out. Sheets, calendar views and
// charts implement it beside the grid; a control with column titles hands them out for the
// screen's column dialogs.
#pragma once

#include "controldefs.h"

#include <QString>

namespace qv::grid {
class ClsGridTitles;
}
namespace qv::datasource {
class ClsRecordset;
}

namespace qv::controls {

class ContentControl {
public:
    virtual ~ContentControl() = default;

    // False when the pending change is saved (or there is none); True when it is not.
    [[nodiscard]] virtual bool Save() = 0;
    [[nodiscard]] virtual ControlStatus GetControlStatus(const QString& StatusString) = 0;
    // False when the command was carried out; True when not (refused, reported, or unknown).
    virtual bool ControlCommand(const QString& CommandString) = 0;
    // The control's kind ("Grid", "Sheet", ...), for hosts that treat kinds differently.
    [[nodiscard]] virtual QString controlTypeName() const = 0;
    // The control's column titles (GridTitles); nullptr for a control without them.
    [[nodiscard]] virtual qv::grid::ClsGridTitles* titlesOfControl() { return nullptr; }
    // The data source the control shows (its row count and query mode reach the status bar);
    // nullptr while none is bound or for a control without one.
    [[nodiscard]] virtual qv::datasource::ClsRecordset* boundRecordset() const { return nullptr; }
};

} // namespace qv::controls
