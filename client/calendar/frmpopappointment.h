// FrmPopAppointment: the calendar's appointment pop-up. A fixed window with the appointment sheet
// bound to the calendar controller's data source and OK and Cancel. What may be edited is decided
// once per load: another user's appointment only while it is new or copied, one's own always except
// the subject, type, planned start and due of an appointment handed over or assigned to him. The
// sheet's field events go to the controller that opened the pop-up; OK saves through the data
// source and stays open when the save fails; Cancel and the close box drop what was not saved. The
// description has the focus when the window opens, and an Enter that no field takes is OK (Cancel
// while Cancel has the focus).
#pragma once

#include "popupform.h"
#include "sheetlistener.h"

#include <QPointer>

class QPushButton;

namespace qv::sheets {
class AppointmentSheet;
}

namespace qv::calendar {

class FrmPopAppointment : public popups::PopupForm, private sheets::SheetListener {
    Q_OBJECT
public:
    explicit FrmPopAppointment(QWidget* parent = nullptr);
    ~FrmPopAppointment() override;

    // Names the pop-up to the launchers (ShowPopAppointment); false removes it.
    static void registerForm(bool on = true);

    [[nodiscard]] sheets::AppointmentSheet* Appointment1() const { return m_sheet; }
    [[nodiscard]] QPushButton* Cmd_Ok() const { return m_ok; }
    [[nodiscard]] QPushButton* Cmd_Cancel() const { return m_cancel; }

    // The edit decision of the load: the sheet's switch and the four guarded columns' Edit.
    void decideEditing();

    // The buttons' work (also what a click does).
    void okClicked();
    void cancelClicked();

protected:
    void Form_Load() override;
    bool queryUnload(bool fromCode) override;
    void unloadForm() override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool loadSheet();
    void focusMoved(QWidget* from, QWidget* to);

    void Text(const QString& FieldName, const QString& TextValue, controls::Rect& Rect, bool& Cancel,
              controls::User& User, QWidget*& Frm, qint32& Mode, QWidget*& ParentForm) override;
    void Button(const QString& FieldName, controls::Rect& Rect) override;

    sheets::AppointmentSheet* m_sheet = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    // Set while focusMoved puts the focus back into the sheet.
    bool m_refocusing = false;
};

} // namespace qv::calendar
