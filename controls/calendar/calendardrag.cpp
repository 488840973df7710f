// The payload is "<pid>:<source>:<row>" in ASCII; anything that does not read back exactly is no row.
#include "calendardrag.h"

#include <QCoreApplication>
#include <QMimeData>

namespace qv::calendar {

namespace {

// Process id in decimal, address in hexadecimal: process 4242 and address 0x1a2b give 4242:1a2b.
QByteArray sourceTag(const void* source)
{
    return QByteArray::number(QCoreApplication::applicationPid()) + ':'
        + QByteArray::number(quintptr(source), 16);
}

} // namespace

DragPort::~DragPort() = default;

QMimeData* makeRowDragData(qint32 row, const void* source)
{
    // Created without a parent: it belongs to the caller until a DragPort takes it over.
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(kRowMimeType), sourceTag(source) + ':' + QByteArray::number(row));
    return data;
}

std::optional<qint32> rowFromDragData(const QMimeData* data, const void* source)
{
    if (!isRowDragData(data))
        return std::nullopt;
    const QByteArray payload = data->data(QString::fromLatin1(kRowMimeType));
    // The closing colon belongs to the prefix, so an address that merely begins with the same
    // digits does not match.
    const QByteArray prefix = sourceTag(source) + ':';
    if (!payload.startsWith(prefix))
        return std::nullopt;
    bool ok = false;
    const qint32 row = payload.mid(prefix.size()).toInt(&ok);
    // Rows count from 1. An empty, non-numeric or overflowing rest clears ok.
    if (!ok || row < 1)
        return std::nullopt;
    return row;
}

bool isRowDragData(const QMimeData* data)
{
    return data && data->hasFormat(QString::fromLatin1(kRowMimeType));
}

} // namespace qv::calendar
