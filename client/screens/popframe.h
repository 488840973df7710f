// The common frame of the pop-ups: the drawn one-pixel raised edge of the borderless ones, the
// content control fitted inside it, sizing by any edge or corner, and the place on the screen next
// to the field that opened the pop-up. Positions and sizes are twips; one pixel is the twips per
// pixel of the form's screen on the axis concerned. The frame operations report nothing: a step
// that cannot be made (a line the form lacks) is skipped.
#pragma once

#include "mdlprocessform.h"

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QWidget>

namespace qv::screens {

// Where the mouse is on a pop-up's edge (GetBorderPosition, ResizePopFrm).
enum PopEdge : int {
    EdgeNone = 0,
    EdgeLeft = 1,
    EdgeTopLeft = 2,
    EdgeTop = 3,
    EdgeTopRight = 4,
    EdgeRight = 5,
    EdgeBottomRight = 6,
    EdgeBottom = 7,
    EdgeBottomLeft = 8,
};

// One border line of a borderless pop-up (Lin_Top, Lin_Down, Lin_Left, Lin_Right): its two end
// points in the form's twips, drawn one pixel wide in its colour.
class PopLine : public QWidget {
    Q_OBJECT
    Q_PROPERTY(qint32 X1 READ X1 WRITE setX1)
    Q_PROPERTY(qint32 Y1 READ Y1 WRITE setY1)
    Q_PROPERTY(qint32 X2 READ X2 WRITE setX2)
    Q_PROPERTY(qint32 Y2 READ Y2 WRITE setY2)
    Q_PROPERTY(quint32 BorderColor READ BorderColor WRITE setBorderColor)
public:
    PopLine(const QString& name, quint32 oleColor, QWidget* form);

    [[nodiscard]] qint32 X1() const { return m_x1; }
    [[nodiscard]] qint32 Y1() const { return m_y1; }
    [[nodiscard]] qint32 X2() const { return m_x2; }
    [[nodiscard]] qint32 Y2() const { return m_y2; }
    [[nodiscard]] quint32 BorderColor() const { return m_color; }
    void setX1(qint32 twips);
    void setY1(qint32 twips);
    void setX2(qint32 twips);
    void setY2(qint32 twips);
    void setBorderColor(quint32 oleColor);

    // The four lines of the raised edge: white top and left, black bottom and right.
    static void addRaisedEdge(QWidget* form);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void place();

    qint32 m_x1 = 0;
    qint32 m_y1 = 0;
    qint32 m_x2 = 0;
    qint32 m_y2 = 0;
    quint32 m_color = 0;
};

// Places the four border lines along the form's inner edges.
void SetPopFrmBorder(QWidget* form);
// Moves control to fill the form less a 3-pixel margin.
void FitControlInForm(QWidget* form, QWidget* control);
// Which edge or corner (PopEdge) the mouse at x, y (twips from the form's top-left corner) is on:
// a band 10 pixels wide along the outer edges.
[[nodiscard]] int GetBorderPosition(const QWidget* form, float x, float y);
// The sizing cursor of that edge or corner.
void SetBorderMousePointer(QWidget* form, float x, float y);
[[nodiscard]] Qt::CursorShape borderCursor(int edge);
// Resizes and moves the form while edge is dragged to x, y from the start point sx, sy (the
// mouse-down point in form twips); the sides that move keep at least 30 pixels. The start point
// follows the mouse on the right and bottom sides.
void ResizePopFrm(QWidget* form, int edge, float x, float y, float& sx, float& sy);
// Left and top (twips) where the form is to be placed: by PopAnchorRect on the available area of
// the screen that holds the anchor, centred on the main window's screen without an anchor.
[[nodiscard]] QPoint GetPopFrmPosition(const QWidget* form);
// The placement itself: a pop-up of outer width w and height h by anchor on screen (all twips).
[[nodiscard]] QPoint popFramePosition(const PopRect& anchor, qint32 w, qint32 h, const QRect& screen);
// Moves the form's outer top-left corner to left, top (twips).
void movePopFrm(QWidget* form, const QPoint& twips);

} // namespace qv::screens
