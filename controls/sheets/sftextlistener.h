// The events of a field text box, in the control's fixed order, raised from whichever inner box fired
// them. Arguments are by reference: what a handler leaves in them (KeyAscii 0 above all) is what the
// inner box goes on with. Field names the control that raised the event.
#pragma once

#include <QtGlobal>

namespace qv::sheets {

class SFText;

class SFTextListener {
public:
    virtual ~SFTextListener() = default;

    virtual void Click(SFText& Field) {}                                       // 1
    virtual void DblClick(SFText& Field) {}                                    // 2
    virtual void Change(SFText& Field) {}                                      // 3
    virtual void KeyDown(SFText& Field, qint16& KeyCode, qint16& Shift) {}     // 4
    virtual void KeyPress(SFText& Field, qint16& KeyAscii) {}                  // 5
    virtual void KeyUp(SFText& Field, qint16& KeyCode, qint16& Shift) {}       // 6
    // Button: 1 left, 2 right, 4 middle; X and Y in twips from the inner box's top left.
    virtual void MouseDown(SFText& Field, qint16& Button, qint16& Shift, float& X, float& Y) {} // 7
    virtual void MouseMove(SFText& Field, qint16& Button, qint16& Shift, float& X, float& Y) {} // 8
    virtual void MouseUp(SFText& Field, qint16& Button, qint16& Shift, float& X, float& Y) {}   // 9
};

} // namespace qv::sheets
