// Daily, the day view ("ZKPCalendar.Daily"): the common calendar surface with a column of time slots
// (Pic_Time rows) in an agenda area (Pic_Daily) and the day's appointments as description boxes
// (Ele_Appointment) laid over them, side by side where they overlap, a scroll bar (VSC_Daily) when
// the day does not fit, moving an appointment by dragging it onto another slot, data from the host
// dropped onto a slot, and the host's commands.
//
// The slot rows and the boxes are elements of the view's painted surface: index, rectangle in twips
// relative to the agenda area, Tag (the slot number), back colour and shown state are data the view
// paints and routes the mouse and drags to. Every row of the data source becomes one box (element r
// shows row r); the host reads the data source for the day and the user shown.
#pragma once

#include "calendarview.h"
#include "element.h"
#include "elementlistener.h"

#include <QList>
#include <QRect>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QScrollBar;
class QTimer;

namespace qv::calendar {

class Daily : public CalendarView, private ElementListener {
    Q_OBJECT
    Q_PROPERTY(qint32 TimeSlotInterval READ TimeSlotInterval WRITE setTimeSlotInterval)
public:
    // A time-slot row as placed in the agenda area.
    struct SlotRow {
        int index = 0;
        QRect rect;          // twips, relative to the agenda area
        QString Tag;         // the slot number shown, as text
        quint32 backColor = 0x00FFFFFF;
        bool visible = false;
        qint32 dropMode = 0; // 1: the row takes drops
    };
    // What Draw_Time put into the agenda area, in twips relative to it.
    struct TimeLabel {
        QPoint at;
        QString text; // "h:nn" right-aligned to five characters by leading spaces
    };
    struct TimeColumn {
        int width = 0;         // TimeColumnWidth
        QList<TimeLabel> labels;
        QList<int> lineTops;   // the horizontal grid lines under each row
        int count = 0;         // how many times it was drawn
    };
    // What a child of the view has the focus: a slot row, a box, or neither.
    struct Active {
        enum Kind { None, Row, Box } kind = None;
        int index = 0;
        friend bool operator==(const Active&, const Active&) = default;
    };

    explicit Daily(QWidget* parent = nullptr);
    ~Daily() override;

    QString FieldEndTime;
    double StartDayTime = 0;

    // Minutes per time slot: 15, 30, 60, 120, 180 or 240; any value is stored and shows at the next
    // layout.
    [[nodiscard]] qint32 TimeSlotInterval() const { return m_timeSlotInterval; }
    void setTimeSlotInterval(qint32 minutes);

    // ---- published members
    // RedrawOther, then Refresh_Appointment.
    void Action();
    // Selects entry ListIndex of the user list without raising ListClick (an index outside the list
    // selects nothing), runs Action and scrolls to the slot of StartDayTime.
    void InitDisplay(qint32 ListIndex);
    // Each box ends its editing; the last box's answer, False without boxes.
    [[nodiscard]] bool Save();
    // Every time-slot row takes drops (1) or not (0).
    void SetOleDropMode(qint32 Mode);
    // 0 no, 1 yes, 2 undecided (always without a data source).
    [[nodiscard]] qint32 GetControlStatus(const QString& StatusString);
    // Carries out a host command word: False when done, True when it failed or was refused.
    [[nodiscard]] bool ControlCommand(const QString& CommandString);

    // ---- layout
    void RedrawOther();
    void Draw_Time();
    // True when it stopped on a reported error.
    bool Refresh_Appointment();
    bool Display_Appointment();
    void RedrawAll();
    bool layoutView() override;
    // Slot arithmetic at the view's interval; times are day numbers (the date part is ignored).
    [[nodiscard]] int StartSlot(double time) const;
    [[nodiscard]] int EndSlot(double time) const;
    [[nodiscard]] bool OverlapsSlot(double start, double end, int slot) const;

    // ---- the date and the operations behind the commands
    // Moves to date D: a new date shows its weekday and raises DateChange; the picker always follows.
    void DayGoToDate(double D);
    // The weekday of the selected date.
    void ShowDayLabel();
    // "Monday" ... "Sunday" of date, in the library's language.
    [[nodiscard]] static QString DayName(double date);
    // 0 done or nothing to do, -1 after a reported failure. NewRecord is raised only when the data
    // source added the row; on a slot row the new row starts at the slot.
    qint16 NewRecordset();
    qint16 ModifyAppointment();
    qint16 DeleteAppointment();
    // A drop of data on slot row index.
    void dropOnRow(int index, const QMimeData* data);

    // ---- state for hosts and tests
    [[nodiscard]] quint32 picDailyBackColor() const { return m_picDailyBackColor; }
    // The agenda area in twips in the view.
    [[nodiscard]] QRect Pic_Daily() const { return m_picDaily; }
    [[nodiscard]] const TimeColumn& timeColumn() const { return m_timeColumn; }
    [[nodiscard]] QScrollBar* VSC_Daily() const { return m_scroll; }
    [[nodiscard]] QTimer* Timer1() const { return m_timer; }
    // Slot rows: element 0 is the template (never shown).
    [[nodiscard]] int rowCount() const { return int(m_rows.size()) - 1; }
    [[nodiscard]] const SlotRow& Pic_Time(int index) const { return m_rows.at(size_t(index)); }
    // Boxes: element 0 is the template (description style, 2220 x 420 twips).
    [[nodiscard]] int boxCount() const { return int(m_boxes.size()) - 1; }
    [[nodiscard]] Element& Ele_Appointment(int index) const { return *m_boxes.at(size_t(index)); }
    [[nodiscard]] const std::vector<int>& SlotColumns() const { return m_slotColumns; }
    [[nodiscard]] Active activeChild() const { return m_active; }
    // Where box drags start (tests record them); the view's own QDrag when null.
    void setDragPort(DragPort* port) { m_dragPort = port; }
    // Gives the focus to slot row index or box index (as a click does).
    void focusRow(int index);
    void focusBox(int index);

protected:
    // The wheel anywhere over the agenda scrolls its time slots, as the scroll bar does.
    void wheelEvent(QWheelEvent* event) override;
    void showDateLabel() override { ShowDayLabel(); }
    void goToDate(double date) override { DayGoToDate(date); }
    [[nodiscard]] QString defaultCaption() const override { return QStringLiteral("Daily Agenda"); }
    void applyBackground() override;
    void initKindProperties() override { m_timeSlotInterval = 30; }
    void loadKindProperties(const QVariantMap& stored) override;
    void saveKindProperties(QVariantMap& stored) const override;
    void unloadElements() override;
    void dataSourceFilled() override { Action(); }
    void userListPicked(int index) override;

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // One row of the data source as the layout placed it.
    struct Placed {
        bool read = false; // false: no start or end, no box
        int startSlot = 0;
        int endSlot = 0;
        int column = 0;
    };

    // ElementListener: the boxes' events.
    void MouseDown(Element& box, qint16& Button, qint16& Shift, float& X, float& Y) override;
    void MouseMove(Element& box, qint16& Button, qint16& Shift, float& X, float& Y) override;
    void DblClick(Element& box) override;
    void UpdateDescriptionValue(Element& box, const qv::Variant& DescriptionValue, qint32 AbsolutePosition) override;
    void TextStatusChange(Element& box) override;
    void GetRepeatPicture(Element& box, QPixmap& Picture, qint32& Width, qint32& Height) override;
    void GetAlarmPicture(Element& box, QPixmap& Picture, qint32& Width, qint32& Height) override;
    void FocusRequested(Element& box) override;
    void Repaint(Element& box) override;

    [[nodiscard]] int slotCount() const;
    [[nodiscard]] int slotHeight() const;
    // The geometry of row r's box at the scroll position, from its placing.
    [[nodiscard]] QRectF boxGeometry(const Placed& placed) const;
    void scrolled();
    void setActive(Active active);
    void unloadBoxes();
    // The slot row or box under a point of the view, in twips.
    [[nodiscard]] Active hit(QPoint twips) const;
    [[nodiscard]] int rowAt(QPoint twips) const;
    // A point of the view in pixels, in twips in the box.
    [[nodiscard]] QPoint inBox(const Element& box, QPointF pixels) const;
    // The time of day at which slot k starts.
    [[nodiscard]] double slotStart(int k) const;

    qint32 m_timeSlotInterval = 30;
    quint32 m_picDailyBackColor = 0x00FFFFFF;
    QRect m_picDaily;
    QString m_picDailyFontName = kCalendarFontName;
    float m_picDailyFontSize = 9;
    TimeColumn m_timeColumn;
    QScrollBar* m_scroll = nullptr;
    int m_wheelRest = 0; // eighths of a degree the wheel turned short of a step
    QTimer* m_timer = nullptr;
    std::vector<SlotRow> m_rows;
    std::vector<std::unique_ptr<Element>> m_boxes;
    std::vector<Placed> m_placed; // index r - 1 for row r
    std::vector<int> m_slotColumns;
    qint32 m_dropMode = 0;
    Active m_active;
    Active m_pressed;
    int m_dragRow = 0;
    DragPort* m_dragPort = nullptr;
    bool m_dragging = false;
};

} // namespace qv::calendar
