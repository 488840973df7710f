// A record sheet's events to its host, in the sheet's fixed order (the order is their identity for
// hosts). Arguments other than texts are by reference: the sheet reads back what the handler left.
#pragma once

#include "controldefs.h"

#include <QString>

class QWidget;

namespace qv::sheets {

class SheetListener {
public:
    virtual ~SheetListener() = default;

    // 1: a typed value needs the host's help. Mode: 0 modeless, 1 modal; Frm and ParentForm are
    // windows the host may hand back.
    virtual void Text(const QString& FieldName, const QString& TextValue, qv::controls::Rect& Rect, bool& Cancel,
                      qv::controls::User& User, QWidget*& Frm, qint32& Mode, QWidget*& ParentForm) {}
    // 2: a field button was pressed.
    virtual void Button(const QString& FieldName, qv::controls::Rect& Rect) {}
    // 3: the commands the sheet can carry out may have changed.
    virtual void SheetStatusChange() {}
    // 4: the focus leaves the sheet; Cancel True keeps it there.
    virtual void ExitFocus(bool& Cancel) {}
    // 5: the focus entered the sheet.
    virtual void EnterFocus() {}
    // 6: a user-command button was pressed.
    virtual void UserCommand(const QString& Name) {}
    // 7, the competitor sheet only: the user asks for a new record; leaving User unhandled lets the
    // sheet add it, handling it stops the New.
    virtual void NewRecord(qv::controls::User& User) {}
    // The currency sheet only: its size changed.
    virtual void Resize() {}
};

} // namespace qv::sheets
