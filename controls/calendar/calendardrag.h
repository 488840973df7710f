// Drag data between the calendar controls. An appointment travels as its row number in the calendar
// data source, under a MIME type of our own that also names the process and the data source it came
// from: a drop takes a row only from a drag of the same data source in the same process, never a
// number that another program or another list offers as text.
//
// Starting a drag runs a nested event loop in the real program; the controls start it through a
// DragPort, which the painted view implements with QDrag and tests replace with a recorder.
#pragma once

#include <QtGlobal>
#include <qnamespace.h>

#include <optional>

class QMimeData;

namespace qv::calendar {

inline constexpr char kRowMimeType[] = "application/x-quorvel-calendar-row";

// Drag data for row of the data source source (any stable address naming it; the caller keeps it).
[[nodiscard]] QMimeData* makeRowDragData(qint32 row, const void* source);
// The row that data carries when it comes from source in this process; std::nullopt otherwise.
[[nodiscard]] std::optional<qint32> rowFromDragData(const QMimeData* data, const void* source);
// Whether data is calendar row data at all (of any data source).
[[nodiscard]] bool isRowDragData(const QMimeData* data);

class DragPort {
public:
    virtual ~DragPort();
    // Runs a drag of data (the port takes it over) offering the actions allowed; answers the action
    // the drop target chose, Qt::IgnoreAction when it was not dropped.
    virtual Qt::DropAction startDrag(QMimeData* data, Qt::DropActions allowed) = 0;
};

} // namespace qv::calendar
