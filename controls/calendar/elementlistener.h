// The events of an appointment box (Element), received by its host (a day cell or the day view), in
// the box's event order. Arguments passed by reference carry the host's answer back.
#pragma once

#include <QPixmap>
#include <QtGlobal>

namespace qv {
class Variant;
}

namespace qv::calendar {

class Element;

class ElementListener {
public:
    virtual ~ElementListener() = default;

    // 1-3: a button pressed (after the selection step), the mouse moved, a button released; X and Y
    // in twips in the box.
    virtual void MouseDown(Element& box, qint16& Button, qint16& Shift, float& X, float& Y) {}
    virtual void MouseMove(Element& box, qint16& Button, qint16& Shift, float& X, float& Y) {}
    virtual void MouseUp(Element& box, qint16& Button, qint16& Shift, float& X, float& Y) {}
    // 4, 5
    virtual void Click(Element& box) {}
    virtual void DblClick(Element& box) {}
    // 6: only an in-place description editor raises it; this system opens none.
    virtual void UpdateDescriptionValue(Element& box, const qv::Variant& DescriptionValue, qint32 AbsolutePosition) {}
    // 7: the selected state changed.
    virtual void TextStatusChange(Element& box) {}
    // 8, 9: only an in-place description editor raises them.
    virtual void TextGotFocus(Element& box) {}
    virtual void TextLostFocus(Element& box) {}
    // 10, 11: the mark pictures and their size in twips; a Picture left null draws no mark.
    virtual void GetRepeatPicture(Element& box, QPixmap& Picture, qint32& Width, qint32& Height) {}
    virtual void GetAlarmPicture(Element& box, QPixmap& Picture, qint32& Width, qint32& Height) {}

    // Not an event: the box takes the keyboard focus, which only its host can move.
    virtual void FocusRequested(Element& box) {}
    // Not an event: the box's look changed; the host repaints it.
    virtual void Repaint(Element& box) {}
};

} // namespace qv::calendar
