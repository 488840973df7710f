// The picture canvas the drawn charts paint on: a persistent image with a current position, drawing
// and text in twips, fore, fill and back colours, and the helpers that draw on its pixels (a filled
// polygon, a polygon hit test, text printed at an angle). PictureBox is the widget that shows one and
// reports presses and releases in its twips.
//
// Every text printed is also kept as data (text, place, angle), so the layout of a drawing can be
// checked without reading pixels.
#pragma once

#include <QFont>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>

#include <functional>

class QPainter;

namespace qv::charts {

class ChartCanvas {
public:
    // A text as printed: top-left corner in twips, angle in degrees counter-clockwise.
    struct PrintedText {
        QString text;
        double x = 0;
        double y = 0;
        double angle = 0;
        quint32 color = 0;
        QFont font;
    };

    // twipsPerPixelX/Y: the screen's factors (15 at 96 dpi).
    explicit ChartCanvas(double twipsPerPixelX = 15, double twipsPerPixelY = 15);

    [[nodiscard]] double px() const { return m_px; }
    [[nodiscard]] double py() const { return m_py; }
    // Gives the image size pixels and clears it.
    void resizePixels(QSize size);
    [[nodiscard]] QSize sizePixels() const { return m_image.size(); }
    // The outer size in twips.
    [[nodiscard]] double widthTwips() const { return m_image.width() * m_px; }
    [[nodiscard]] double heightTwips() const { return m_image.height() * m_py; }
    [[nodiscard]] const QImage& image() const { return m_image; }

    // Colours are OLE numbers (0x00BBGGRR; system colours through the palette).
    quint32 BackColor = 0x80000005u;
    quint32 ForeColor = 0x80000008u;
    quint32 FillColor = 0;
    bool FontBold = false;
    double CurrentX = 0;
    double CurrentY = 0;

    // The font; FontBold takes its weight.
    void setFont(const QFont& font)
    {
        m_font = font;
        FontBold = font.bold();
    }
    [[nodiscard]] QFont font() const { return m_font; }

    // Fills the image with the back colour, puts the position at (0, 0) and forgets printed texts.
    void Cls();
    // A line; the position ends at (x2, y2).
    void Line(double x1, double y1, double x2, double y2, quint32 color);
    // The box with these corners outlined in color and filled with the fill colour.
    void Box(double x1, double y1, double x2, double y2, quint32 color);
    // The box form given by offsets: the first corner from the current position, the second from
    // the first corner.
    void BoxRelative(double dx1, double dy1, double dx2, double dy2, quint32 color);
    // The whole ellipse at (x, y), outlined in color and filled with the fill colour. The radius is
    // the vertical semi-axis when aspect > 1 (the horizontal one is radius / aspect), else the
    // horizontal one (the vertical one is radius * aspect).
    void Circle(double x, double y, double radius, quint32 color, double aspect = 1);
    // The arc from start counter-clockwise to end (radians, 0 at the right, pi/2 at the top). A
    // negative angle stands for its absolute value and adds the radius to that end; with both
    // negative the figure is a closed pie, filled with the fill colour.
    void Arc(double x, double y, double radius, quint32 color, double start, double end, double aspect = 1);
    // Writes text with its top left at the position, then moves to x 0, one line lower.
    void Print(const QString& text);
    // The text's extent in the canvas font, twips; an empty text is one line high.
    [[nodiscard]] double TextWidth(const QString& text) const;
    [[nodiscard]] double TextHeight(const QString& text) const;

    // The texts printed since the last Cls, in order.
    [[nodiscard]] const QList<PrintedText>& printed() const { return m_printed; }

    // The pixel device under the canvas: what is drawn on it lands in the same image.
    void paintPixels(const std::function<void(QPainter&)>& draw);
    // Prints text at the position in font, rotated counter-clockwise by angle degrees; the position
    // then moves as Print moves it.
    void printWith(const QFont& font, const QString& text, double angle);

private:
    [[nodiscard]] QFont currentFont() const;
    [[nodiscard]] QRectF ellipseRect(double x, double y, double radius, double aspect) const;

    double m_px;
    double m_py;
    QImage m_image;
    QFont m_font;
    QList<PrintedText> m_printed;
};

// Fills the polygon of the first count vertices (pixels) with color, odd-even rule. 0 when done; -1
// when there are fewer vertices than count or none at all (nothing is drawn).
qint16 FillPolygon(ChartCanvas& canvas, const QList<QPoint>& vertices, int count, quint32 color);
// True when the pixel (x, y) lies in the polygon of the first count vertices (odd-even rule, as a
// filled region places its edge pixels); false for too few vertices.
[[nodiscard]] bool IsPointInPolygon(const QList<QPoint>& vertices, int count, int x, int y);
// Prints text on the canvas at its position, rotated counter-clockwise by angle degrees, in "Times New
// Roman" at the canvas font's size rounded to whole points, with its weight and style.
void PrintRotatedText(ChartCanvas& canvas, const QString& text, float angle);
// The window's rectangle in screen pixels; all zero for no window.
[[nodiscard]] QRect GetWndRect(const QWidget* window);
// True when the widget holding the keyboard focus is control or lies inside it.
[[nodiscard]] bool focusIsInside(const QWidget* control);

// A widget showing a canvas as large as itself. A resize gives the canvas the new size (cleared)
// and then reports it; presses and releases report the button and the point in twips.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    [[nodiscard]] ChartCanvas& canvas() { return m_canvas; }
    [[nodiscard]] const ChartCanvas& canvas() const { return m_canvas; }

Q_SIGNALS:
    void resized();
    void mousePressed(Qt::MouseButton button, double X, double Y);
    void mouseReleased(Qt::MouseButton button, double X, double Y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    ChartCanvas m_canvas;
};

} // namespace qv::charts
