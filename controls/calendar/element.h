// Element, the appointment box: one appointment of a day cell or of the day view, drawn as a line box
// (start time, a space, marks, "contact:description", height fitted to the font) or as a description
// box (marks and description in a black frame); either shows the description's first line, cut with
// an ellipsis where the box ends. The box is an element of its host's painted surface,
// not a widget: it keeps its index in the host's set (0 is the template, never shown), its rectangle
// in twips in the host's coordinates, what it drew last as data, and its selected state; the host
// paints it and routes the mouse to it.
//
// The host copies one row into the public variables, places the box, calls InitDisplay and makes it
// visible. The box never touches the data source. No in-place description editor exists: TxtEdit does
// nothing and answers True, Save answers False and GetControlStatus answers 0 for every word.
#pragma once

#include "cellfont.h"
#include "elementlistener.h"

#include "variant.h"

#include <QFont>
#include <QList>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <memory>

class QPainter;

namespace qv::calendar {

class DragPort;

// A box's Contact: the first name and the last name with a blank between; Null only when both are.
[[nodiscard]] qv::Variant contactOf(const qv::Variant& first, const qv::Variant& last);

class Element {
public:
    // What the last drawing put into the box, in twips in the box.
    struct DrawnText {
        QPoint at; // print position (left, top of the line)
        QString text;
        quint32 color = 0;
        friend bool operator==(const DrawnText&, const DrawnText&) = default;
    };
    struct DrawnPicture {
        QRect at;
        QPixmap picture;
    };
    struct Drawing {
        int count = 0;           // how many times the box was drawn
        quint32 backColor = 0;
        QList<DrawnText> texts;
        QList<DrawnPicture> pictures;
        bool frame = false;      // the black one-pixel frame of a description box
    };

    Element(int index, ElementListener* host);
    // A new element of the host's set, copied from the template: size, Style and font.
    [[nodiscard]] static std::unique_ptr<Element> loadFrom(const Element& templ, int index, ElementListener* host);

    [[nodiscard]] int index() const { return m_index; }

    // ---- public variables, written by the host before InitDisplay
    quint32 Color_Row_Selection = 0x00C0FFFF;
    quint32 Color_Background = 0x00FFFFFF;
    quint32 Color_Normal_Text = 0;
    qint32 AbsolutePosition = 0;
    qv::Variant StartTime; // a date-time; anything else shows no time
    qv::Variant Contact;
    qv::Variant Description;
    bool Alarm = false;
    bool Repeat = false;
    bool Locked = false;

    // ---- placement in the host, in twips
    [[nodiscard]] QRect rect() const { return m_rect; }
    [[nodiscard]] int Left() const { return m_rect.left(); }
    [[nodiscard]] int Top() const { return m_rect.top(); }
    [[nodiscard]] int Width() const { return m_rect.width(); }
    [[nodiscard]] int Height() const { return m_rect.height(); }
    void Move(int left, int top, int width, int height);
    [[nodiscard]] bool Visible() const { return m_visible; }
    void setVisible(bool visible);

    // ---- stored properties
    [[nodiscard]] qint32 Style() const { return m_style; }
    void setStyle(qint32 style);
    [[nodiscard]] QString FontName() const { return m_fontName; }
    void setFontName(const QString& name);
    [[nodiscard]] float FontSize() const { return m_fontSize; }
    void setFontSize(float size);
    [[nodiscard]] QFont font() const { return m_font; }
    // Properties marked changed since the box was made (for the host's property store).
    [[nodiscard]] const QStringList& changedProperties() const { return m_changed; }
    // "Style", "FontName", "FontSize", each only when it differs from its default.
    [[nodiscard]] QVariantMap saveProperties() const;
    void loadProperties(const QVariantMap& stored);

    // ---- methods
    void InitDisplay();
    void ExitFocus();
    [[nodiscard]] qint32 GetControlStatus(const QString& StatusString) const;
    [[nodiscard]] bool TxtEdit(qint32 EditMode);
    [[nodiscard]] bool Save();
    // Starts a drag of this box's row of the data source source (copy only).
    void OLEDrag(DragPort& port, const void* source);

    [[nodiscard]] bool selected() const { return m_selected; }
    [[nodiscard]] const Drawing& drawing() const { return m_drawing; }
    // The texts drawn, in order, a space apart: "10:00 Ann:Visit" (the description's first line, cut
    // with an ellipsis where the box ends).
    [[nodiscard]] QString shownText() const;
    // Line height of the box's font in twips (the text height of an empty string).
    [[nodiscard]] int lineHeight() const;

    // ---- input from the host, coordinates in twips in the box
    void mousePress(qint16 button, qint16 shift, float x, float y);
    void mouseMove(qint16 button, qint16 shift, float x, float y);
    void mouseRelease(qint16 button, qint16 shift, float x, float y);
    void click();
    void doubleClick();

    // Paints the last drawing at the box's rectangle; origin is the host's origin in pixels.
    void paint(QPainter& painter, QPoint origin) const;

private:
    void draw();
    // Asks the host for a mark and places it at x; answers the room it takes.
    int placeMark(bool repeat, int x, int lineHeight);
    // text as it fits between left (twips into the box) and the box's right edge.
    [[nodiscard]] QString fitted(const QString& text, int left) const;
    void mark(const char* name);

    int m_index = 0;
    ElementListener* m_host = nullptr;
    QRect m_rect;
    bool m_visible = false;
    qint32 m_style = 0;
    QString m_fontName = kCalendarFontName;
    float m_fontSize = kCellFontSize;
    QFont m_font;
    QStringList m_changed;
    bool m_selected = false;
    Drawing m_drawing;
};

} // namespace qv::calendar
