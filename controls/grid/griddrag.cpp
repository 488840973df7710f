// A drag starts with the first move of the left button after a press on a row marker, once the
// editor and the current record are saved. The host sees the data before the drag starts and may add
// to it or change the allowed effects; it hears how the drop ended. Drops are handed to the host by
// DragInMode: 1 text from anything but this grid, 2 files, 3 both.
#include "grid.h"

#include "griddrag.h"
#include "gridsurface.h"

#include <QCoreApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>

namespace qv::grid {

namespace {

GridDragRunner& runner()
{
    thread_local GridDragRunner r;
    return r;
}

QByteArray markerOf(qint32 handle)
{
    return QByteArray::number(QCoreApplication::applicationPid()) + ' ' + QByteArray::number(handle);
}

qint32 effectOf(Qt::DropAction action)
{
    switch (action) {
    case Qt::CopyAction: return 1;
    case Qt::MoveAction: return 2;
    case Qt::LinkAction: return 4;
    default: return 0;
    }
}

Qt::DropActions actionsOf(qint32 effects)
{
    Qt::DropActions actions;
    if (effects & 1)
        actions |= Qt::CopyAction;
    if (effects & 2)
        actions |= Qt::MoveAction;
    if (effects & 4)
        actions |= Qt::LinkAction;
    return actions;
}

} // namespace

const char* gridRowsMimeType()
{
    return "application/x-quorvel-grid-rows";
}

void setGridDragRunner(GridDragRunner r)
{
    runner() = std::move(r);
}

std::optional<qint32> Grid::dragSourceHandle(const QMimeData* Data)
{
    if (Data == nullptr || !Data->hasFormat(QString::fromLatin1(gridRowsMimeType())))
        return std::nullopt;
    const QList<QByteArray> parts = Data->data(QString::fromLatin1(gridRowsMimeType())).split(' ');
    bool pidOk = false;
    bool handleOk = false;
    if (parts.size() != 2 || parts.at(0).toLongLong(&pidOk) != QCoreApplication::applicationPid() || !pidOk)
        return std::nullopt;
    const qint32 handle = parts.at(1).toInt(&handleOk);
    return handleOk ? std::optional<qint32>(handle) : std::nullopt;
}

void Grid::startRowDrag()
{
    QMimeData* data = new QMimeData;
    data->setData(QString::fromLatin1(gridRowsMimeType()), markerOf(m_hwnd));
    qint32 allowed = 1;
    QMimeData* given = data;
    for (GridListener* l : QList<GridListener*>(m_listeners))
        l->OLEStartDrag(data, allowed);
    if (data != given)
        delete given; // the host handed other data: the drag carries that one
    if (data == nullptr)
        data = new QMimeData;
    QDrag drag(this);
    drag.setMimeData(data);
    const Qt::DropActions actions = actionsOf(allowed);
    const Qt::DropAction done = runner() ? runner()(drag)
                                         : drag.exec(actions, actions.testFlag(Qt::CopyAction) ? Qt::CopyAction
                                                                                                : Qt::IgnoreAction);
    qint32 effect = effectOf(done);
    for (GridListener* l : QList<GridListener*>(m_listeners))
        l->OLECompleteDrag(effect);
    m_rowDragState = 0;
}

void Grid::AcceptDrop(const QMimeData* Data, qint32& Effect)
{
    if (Data == nullptr)
        return;
    auto raise = [&] {
        const QMimeData* data = Data;
        for (GridListener* l : QList<GridListener*>(m_listeners))
            l->OLEDragDrop(data, Effect);
    };
    const bool files = Data->hasUrls();
    const bool rows = Data->hasFormat(QString::fromLatin1(gridRowsMimeType()));
    // Plain text only: Qt also offers a file list as text, and files are not text here.
    const bool text = Data->hasFormat(QStringLiteral("text/plain")) || rows;
    // The grid's own rows dropped back onto it are no drop.
    const bool own = rows && Data->data(QString::fromLatin1(gridRowsMimeType())) == markerOf(m_hwnd);
    if (m_dragInMode == 2 && files) {
        raise();
    } else if (m_dragInMode == 1 && text) {
        if (!own)
            raise();
    } else if (m_dragInMode == 3) {
        if (text && !own)
            raise();
        if (files)
            raise();
    }
}

void Grid::surfaceDrop(QDropEvent* event)
{
    if (m_dragInMode == 0) {
        event->ignore();
        return;
    }
    qint32 effect = effectOf(event->dropAction());
    AcceptDrop(event->mimeData(), effect);
    event->setDropAction(effect & 1 ? Qt::CopyAction : effect & 2 ? Qt::MoveAction : effect & 4 ? Qt::LinkAction
                                                                                               : Qt::IgnoreAction);
    event->accept();
}

void Grid::dragEnterEvent(QDragEnterEvent* event)
{
    if (m_dragInMode != 0)
        event->acceptProposedAction();
}

void Grid::dragMoveEvent(QDragMoveEvent* event)
{
    if (m_dragInMode != 0)
        event->acceptProposedAction();
}

void Grid::dropEvent(QDropEvent* event)
{
    surfaceDrop(event);
}

} // namespace qv::grid
