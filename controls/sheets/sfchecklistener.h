// The events of a field check box, in the control's fixed order. Arguments are by reference and read
// back: a KeyDown or KeyUp handler that sets KeyCode to 0 stops the space bar's press and toggle.
// Field names the control that raised the event.
#pragma once

#include <QtGlobal>

namespace qv::sheets {

class SFCheck;

class SFCheckListener {
public:
    virtual ~SFCheckListener() = default;

    virtual void KeyDown(SFCheck& Field, qint16& KeyCode, qint16& Shift) {}   // 1
    virtual void KeyPress(SFCheck& Field, qint16& KeyAscii) {}                // 2
    virtual void KeyUp(SFCheck& Field, qint16& KeyCode, qint16& Shift) {}     // 3
    // Button: 1 left, 2 right, 4 middle; X and Y in twips.
    virtual void MouseDown(SFCheck& Field, qint16& Button, qint16& Shift, float& X, float& Y) {} // 4
    virtual void MouseUp(SFCheck& Field, qint16& Button, qint16& Shift, float& X, float& Y) {}   // 5
    // The user changed the value (also when a value outside 0 to 2 stayed as it was).
    virtual void Click(SFCheck& Field) {}                                     // 6
};

} // namespace qv::sheets
