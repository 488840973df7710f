// EveryDay, the day cell of the month and week views: a header band with the day's number (the week
// view adds the weekday), the appointments of its day picked from the calendar data source and
// stacked as appointment boxes, scroll arrows when they do not all fit, a drag of a box out and a
// drop that moves the dragged appointment to this day. The cell is an element of its view's painted
// surface: its rectangle (twips, in the view), header, boxes and arrows are data the view paints,
// and the view routes the mouse, the keyboard focus and drags to it.
//
// Redraw never stops on one bad row: a row whose start date is Null belongs to no day, Null alarm
// and repeat flags read False and a Null start time shows no time. A start date that cannot be read
// as a date puts its row on no day; a start time or flag that cannot be read shows as missing. The
// first such value of a redraw is reported once under "Redraw", and the redraw goes on.
#pragma once

#include "element.h"
#include "elementlistener.h"
#include "everydaylistener.h"

#include "clsrecordset.h"

#include <QFont>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <memory>
#include <optional>
#include <vector>

class QMimeData;
class QPainter;

namespace qv::calendar {

class DragPort;

class EveryDay : private ElementListener {
public:
    // A scroll arrow as placed on the cell, in twips.
    struct Arrow {
        QRect rect;
        QPixmap picture;
    };
    // The header band as last drawn, in twips.
    struct Header {
        QRect band;
        quint32 fillColor = 0;
        quint32 textColor = 0;
        QString text;
        QPoint textAt;
        int count = 0; // how many times it was drawn
    };

    EveryDay(int index, EveryDayListener* view);
    ~EveryDay() override;
    EveryDay(const EveryDay&) = delete;
    EveryDay& operator=(const EveryDay&) = delete;

    [[nodiscard]] int index() const { return m_index; }

    // ---- public variables, written by the view
    quint32 Color_Title = 0x00EEEEEE;
    quint32 Color_Title_Selection = 0x00BB5522;
    quint32 Color_Row_Selection = 0x00C0FFFF;
    quint32 Color_Background = 0x00FFFFFF;
    quint32 Color_Normal_Text = 0;
    double MyDate = 0;     // the day shown (a day number); today for a new cell
    qint32 Style = 0;      // 0 day number only, other values weekday name and day number
    QString FieldContactFirstName;
    QString FieldContactLastName;
    QString FieldStartTime;
    QString FieldDescription;
    QString FieldStartDate;
    QString FieldAlarm;
    QString FieldRepeat;
    qint32 AbsolutePosition = 0; // row of the box last pressed or dragged
    std::shared_ptr<qv::datasource::ClsRecordset> CalendarRecordset;

    // ---- placement in the view, in twips
    [[nodiscard]] QRect rect() const { return m_rect; }
    [[nodiscard]] int Width() const { return m_rect.width(); }
    [[nodiscard]] int Height() const { return m_rect.height(); }
    void Move(int left, int top, int width, int height) { m_rect = QRect(left, top, width, height); }
    [[nodiscard]] bool Visible() const { return m_visible; }
    void setVisible(bool visible);

    // ---- stored properties
    [[nodiscard]] QString FontName() const { return m_fontName; }
    void setFontName(const QString& name);
    [[nodiscard]] float FontSize() const { return m_fontSize; }
    void setFontSize(float size);
    [[nodiscard]] const QStringList& changedProperties() const { return m_changed; }
    [[nodiscard]] QVariantMap saveProperties() const;
    void loadProperties(const QVariantMap& stored);

    // ---- methods
    [[nodiscard]] bool InitDisplay();
    void EnterFocus();
    void ExitFocus();
    void SetOleDropMode(qint32 mode) { m_dropMode = mode; }
    [[nodiscard]] qint32 OleDropMode() const { return m_dropMode; }
    [[nodiscard]] bool ControlCommand(const QString& CommandString);
    [[nodiscard]] qint32 GetControlStatus(const QString& StatusString);
    [[nodiscard]] bool Save();
    // Lays out the day's boxes again (InitDisplay and the arrows run it).
    void Redraw();
    // Releases the data source and unloads the boxes.
    void Teardown();

    // ---- state for the view and tests
    [[nodiscard]] bool focused() const { return m_focus; }
    [[nodiscard]] qint32 firstShownIndex() const { return m_firstShown; }
    // Element 0 is the template; 1..n are the boxes shown.
    [[nodiscard]] Element& appointmentTemplate() { return *m_boxes.front(); }
    [[nodiscard]] int boxCount() const { return int(m_boxes.size()) - 1; }
    [[nodiscard]] Element* box(int index) const;
    // The box that has the keyboard focus, or nullptr when the cell itself (or nothing) has it.
    [[nodiscard]] Element* focusedBox() const;
    [[nodiscard]] const std::optional<Arrow>& upArrow() const { return m_up; }
    [[nodiscard]] const std::optional<Arrow>& downArrow() const { return m_down; }
    [[nodiscard]] const Header& header() const { return m_header; }
    [[nodiscard]] QFont font() const { return m_font; }
    // Header band height B in twips (1.2 text lines of the cell's font).
    [[nodiscard]] double bandHeight() const;
    // The weekday's name, Monday 1 ... Sunday 7, in the library's language.
    [[nodiscard]] static QString weekdayName(int dayOfWeek);

    // ---- input from the view, coordinates in twips in the cell
    void setDragPort(DragPort* port) { m_dragPort = port; }
    void mousePress(qint16 button, qint16 shift, float x, float y);
    void mouseMove(qint16 button, qint16 shift, float x, float y);
    void mouseRelease(qint16 button, qint16 shift, float x, float y);
    void doubleClick(float x, float y);
    // The keyboard focus came to the cell, or went elsewhere (its box loses the focus).
    void keyboardFocusIn();
    void keyboardFocusOut();
    // A drag entered or left the cell; a drop on it. dragEnter answers whether the cell takes it.
    [[nodiscard]] bool dragEnter(const QMimeData* data);
    void dragLeave();
    void drop(const QMimeData* data);

    // Paints the cell at its rectangle; origin is the view's origin in pixels.
    void paint(QPainter& painter, QPoint origin) const;

private:
    // What the mouse is over.
    struct Target {
        enum Kind { None, Cell, Up, Down, Box } kind = None;
        int box = 0;
        friend bool operator==(const Target&, const Target&) = default;
    };

    // ElementListener
    void MouseDown(Element& box, qint16& Button, qint16& Shift, float& X, float& Y) override;
    void MouseMove(Element& box, qint16& Button, qint16& Shift, float& X, float& Y) override;
    void Click(Element& box) override;
    void DblClick(Element& box) override;
    void TextStatusChange(Element& box) override;
    void GetRepeatPicture(Element& box, QPixmap& Picture, qint32& Width, qint32& Height) override;
    void GetAlarmPicture(Element& box, QPixmap& Picture, qint32& Width, qint32& Height) override;
    void FocusRequested(Element& box) override;
    void Repaint(Element& box) override;

    void drawHeader();
    void unloadBoxes();
    void placeArrows(bool allRowsSeen);
    void focusOn(int box);
    void startDrag();
    void repaint();
    [[nodiscard]] Target hit(float x, float y) const;

    int m_index = 0;
    EveryDayListener* m_view = nullptr;
    DragPort* m_dragPort = nullptr;
    QRect m_rect;
    bool m_visible = false;
    QString m_fontName = kCalendarFontName;
    float m_fontSize = kCellFontSize;
    QFont m_font;
    QStringList m_changed;
    quint32 m_backColor = 0x00FFFFFF;
    bool m_focus = false;
    bool m_hasKeyboardFocus = false;
    int m_focusBox = 0;
    qint32 m_firstShown = 1;
    qint32 m_dropMode = 0;
    std::vector<std::unique_ptr<Element>> m_boxes;
    std::optional<Arrow> m_up;
    std::optional<Arrow> m_down;
    Header m_header;
    Target m_pressed;
};

} // namespace qv::calendar
