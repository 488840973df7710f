// The grid's events to its host, in the grid's fixed order (the order is their identity for hosts).
// Arguments passed by reference may be changed by the host's handler; the grid reads them back.
// A host implements the events it needs and registers with Grid::addListener.
#pragma once

#include "controldefs.h"

#include "variant.h"

#include <QString>

class QWidget;
class QMimeData;

namespace qv::grid {

class GridListener {
public:
    virtual ~GridListener() = default;

    // 1
    virtual void Jump(const QString& FieldName, const qv::Variant& JumpValue, bool& Cancel) {}
    // 2: Mode 0 modeless, 1 modal; Frm and ParentForm are windows the host may hand back.
    virtual void Text(const QString& FieldName, const QString& TextValue, qv::controls::Rect& Rect, bool& Cancel,
                      qv::controls::User& User, QWidget*& Frm, qint32& Mode, QWidget*& ParentForm) {}
    // 3
    virtual void Button(const QString& FieldName, qv::controls::Rect& Rect) {}
    // 4
    virtual void DblClick() {}
    // 5
    virtual void GridStatusChange() {}
    // 6
    virtual void ExitFocus(bool& Cancel) {}
    // 7
    virtual void EnterFocus() {}
    // 8
    virtual void OLECompleteDrag(qint32& Effect) {}
    // 9
    virtual void OLEDragDrop(const QMimeData*& Data, qint32& Effect) {}
    // 10
    virtual void OLEStartDrag(QMimeData*& Data, qint32& AllowedEffects) {}
    // 11
    virtual void ChangenSelectedRecordset() {}
    // 12
    virtual void UserCommand(const QString& Name) {}
    // 13
    virtual void SwitchCommand() {}
    // 14
    virtual void ListCommand(const QString& Value, qint32 ListIndex) {}
    // 15
    virtual void NewRecord(qv::controls::User& User) {}
    // 16
    virtual void DeleteRecord(qv::controls::User& User) {}
    // 17
    virtual void CopyRecord(qv::controls::User& User) {}
    // 18
    virtual void UndoRecord(qv::controls::User& User) {}
    // 19
    virtual void MultiModeFieldChange(qint32 Row, qint32 Col, qv::Variant& Value) {}
};

} // namespace qv::grid
