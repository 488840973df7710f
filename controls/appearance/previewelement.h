// One element of the scheme preview's mock screen that is not a column-bar label: the form area, a
// panel, an opaque or transparent label, a line, the grid's outline, a push button or a locked text
// box. It keeps the colours it was given as the system's colour numbers and paints itself from them;
// a click is passed on as a signal. Lines and the outline let the mouse through to what lies below.
#pragma once

#include <QWidget>

namespace qv::appearance {

enum class ElementKind { Picture, Panel, OpaqueLabel, TransparentLabel, Line, Shape, Button, TextBox };

class PreviewElement : public QWidget {
    Q_OBJECT
public:
    PreviewElement(ElementKind kind, QWidget* parent);

    [[nodiscard]] ElementKind kind() const { return m_kind; }
    [[nodiscard]] qint32 backColor() const { return m_backColor; }
    void setBackColor(qint32 color);
    [[nodiscard]] qint32 foreColor() const { return m_foreColor; }
    void setForeColor(qint32 color);
    // The colour of a line or of the outline.
    [[nodiscard]] qint32 lineColor() const { return m_lineColor; }
    void setLineColor(qint32 color);
    [[nodiscard]] QString text() const { return m_text; }
    void setText(const QString& text);
    void setAlignment(Qt::Alignment alignment);
    [[nodiscard]] QString fontName() const { return m_fontName; }
    [[nodiscard]] double fontSize() const { return m_fontSize; }
    void setElementFont(const QString& name, double size);
    // Whether the element has a font of its own (lines and the outline have none).
    [[nodiscard]] bool hasFont() const { return m_kind != ElementKind::Line && m_kind != ElementKind::Shape; }
    // The size its text needs in its font, in pixels.
    [[nodiscard]] QSize textSize() const;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    ElementKind m_kind;
    qint32 m_backColor;
    qint32 m_foreColor;
    qint32 m_lineColor;
    QString m_text;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignTop;
    QString m_fontName;
    double m_fontSize = 8.25;
};

} // namespace qv::appearance
