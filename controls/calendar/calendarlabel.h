// A label or frame of a calendar view as the view paints it: the caption band, its spacer strip, the
// frame that shows the focus, the date label and the weekday headers. Positions in twips in the view.
#pragma once

#include <QFont>
#include <QRect>
#include <QString>

namespace qv::calendar {

struct CalendarLabel {
    QString caption;
    QRect rect;
    quint32 backColor = 0x8000000Au;
    quint32 foreColor = 0;
    quint32 borderColor = 0x8000000Au; // frames only
    QFont font;
    bool visible = true;
    bool transparent = false;          // the date label shows the view's back colour through
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
};

} // namespace qv::calendar
