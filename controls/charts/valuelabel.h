// The value label: a small box in the window colour holding one text (the category and value of the
// data point under the pointer). The box sizes itself to its text: 150 twips wider than the text and
// one and a half times as high, the text 75 twips from the left and centred from top to bottom. An
// empty text hides the box; a new text never shows it. Places and sizes are twips of the parent.
#pragma once

#include <QString>
#include <QWidget>

namespace qv::charts {

struct ValueLabelGeometry {
    double boxWidth = 0;
    double boxHeight = 0;
    double textLeft = 0;
    double textTop = 0;

    friend bool operator==(const ValueLabelGeometry&, const ValueLabelGeometry&) = default;
};

// The box for a text of textWidth x textHeight twips.
[[nodiscard]] ValueLabelGeometry valueLabelGeometry(double textWidth, double textHeight);

class ValueLabel : public QWidget {
public:
    explicit ValueLabel(QWidget* parent = nullptr);

    // The text; sizes the box and hides it when the text is empty.
    void setCaption(const QString& text);
    [[nodiscard]] QString caption() const { return m_caption; }

    // The text's own size in twips, as it measures in the label's font.
    [[nodiscard]] QSizeF textSize() const { return m_textSize; }
    [[nodiscard]] ValueLabelGeometry labelGeometry() const { return m_geometry; }
    // Places the box's top left at (left, top) twips of the parent.
    void moveTo(double left, double top);
    [[nodiscard]] QPointF position() const { return m_position; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void resizeToText();

    QString m_caption;
    QSizeF m_textSize;
    ValueLabelGeometry m_geometry;
    QPointF m_position;
};

} // namespace qv::charts
