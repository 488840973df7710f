// FrmPopPickNew: the pick pop-up over a controller kept for pickers (PickerController), chosen by
// the pick kind in m_ColumnsName (pickKinds). The controller fills and saves its list; the pop-up
// positions it on the parent's current key, offers "New" where the user may create such records,
// finds the records whose name starts with a typed text when it was opened for one (New then
// starts a row holding that text: nothing is made before the user asks), and saves a pending row
// of the list before it picks or closes (so a record the user made with New is created even when
// it is not picked, and one that cannot be saved keeps the pop-up open).
#pragma once

#include "gridpopup.h"
#include "pickercontrollers.h"

namespace qv::popups {

class FrmPopPickNew : public GridPopup {
    Q_OBJECT
public:
    explicit FrmPopPickNew(QWidget* parent = nullptr);

    // Saves the list's pending row, then writes its current row into the parent: 0 written, -1 not.
    qint16 PickNew();
    [[nodiscard]] QString keyColumn() const { return m_keyColumn; }

protected:
    void loaded() override;
    void buildContent() override;
    bool refuseClose() override;
    void unloadForm() override;

    void Text(const QString& FieldName, const QString& TextValue, controls::Rect& Rect, bool& Cancel,
              controls::User& User, QWidget*& Frm, qint32& Mode, QWidget*& ParentForm) override;
    void Button(const QString& FieldName, controls::Rect& Rect) override;
    void DblClick() override;
    void UserCommand(const QString& Name) override;

private:
    [[nodiscard]] datasource::ClsRecordset* rows() const;
    void findTyped();

    const PickKind* m_kind = nullptr;
    PickerController* m_controller = nullptr;
    QString m_keyColumn;
};

} // namespace qv::popups
