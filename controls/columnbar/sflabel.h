// SFLabel: a one-line label that paints itself like a column bar tab (a half disc cap, fading edge
// lines, the caption after the cap), sizes itself to its caption when asked, passes the mouse on as
// signals and tells its host when the pointer leaves it. Property writes never repaint: the host
// calls draw() when it has set what it wants shown; loading stored properties measures and draws.
#pragma once

#include <QPixmap>
#include <QVariantMap>
#include <QWidget>

namespace qv::columnbar {

class SFLabel : public QWidget {
    Q_OBJECT
public:
    explicit SFLabel(QWidget* parent = nullptr);

    // 0 left, 1 right, 2 centred after the cap; other values leave the text at the cap's centre.
    [[nodiscard]] int alignMent() const { return m_alignMent; }
    void setAlignMent(int value);
    [[nodiscard]] QString caption() const { return m_caption; }
    void setCaption(const QString& caption);
    [[nodiscard]] quint32 foreColor() const { return m_foreColor; }
    void setForeColor(quint32 color) { m_foreColor = color; }
    [[nodiscard]] quint32 borderColor() const { return m_borderColor; }
    void setBorderColor(quint32 color) { m_borderColor = color; }
    [[nodiscard]] quint32 backColor() const { return m_backColor; }
    void setBackColor(quint32 color) { m_backColor = color; }
    [[nodiscard]] QString fontName() const { return m_fontName; }
    void setFontName(const QString& name);
    [[nodiscard]] double fontSize() const { return m_fontSize; }
    void setFontSize(double points);
    [[nodiscard]] bool fontBold() const { return m_fontBold; }
    void setFontBold(bool bold);
    [[nodiscard]] bool autoSize() const { return m_autoSize; }
    void setAutoSize(bool on);

    // Paints the label; answers false.
    bool draw();
    // Natural size in twips: the caption and one blank, plus the cap (width) or 5 pixels (height).
    [[nodiscard]] int getWidth() const;
    [[nodiscard]] int getHeight() const;
    // Measured height and width in pixels (H is even).
    [[nodiscard]] int measuredHeight() const { return m_h; }
    [[nodiscard]] int measuredWidth() const { return m_w; }
    [[nodiscard]] const QPixmap& picture() const { return m_picture; }

    // The stored properties under their names; a missing or unreadable one takes its default.
    // Loading measures and draws.
    [[nodiscard]] QVariantMap saveProperties() const;
    void loadProperties(const QVariantMap& stored);

signals:
    void clicked();
    void doubleClicked();
    void mouseMoved(int button, int shift, double x, double y);
    void mouseUp(int button, int shift, double x, double y);
    void mouseDown(int button, int shift, double x, double y);
    void mouseLeave();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void measure();
    void fitPicture();
    [[nodiscard]] QFont labelFont() const;

    int m_alignMent = 0;
    QString m_caption = QStringLiteral("SFLabel");
    quint32 m_foreColor = 0x00B06840;
    quint32 m_borderColor = 0; // a new label has no border colour until one is set
    quint32 m_backColor = 0x005F1020;
    QString m_fontName = QStringLiteral("MS Sans Serif");
    double m_fontSize = 8;
    bool m_fontBold = true;
    bool m_autoSize = true;
    int m_h = 0;
    int m_w = 0;
    QPixmap m_picture;
};

} // namespace qv::columnbar
