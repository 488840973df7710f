// ColumnBarTitle: the row of group tabs of the column bar. One tab per visible group of the shared
// model, drawn side by side on a persistent picture: the current group's tab in the active colour, the
// tab under the pointer in the focus colour, and two drawn arrow buttons that scroll the row when it
// does not fit. A click on a tab asks the model to select that group with its default item; the
// model's events then redraw the tabs. The drawn tabs are kept as TypeLable records (twips), the
// control's testable state.
#pragma once

#include "barlook.h"
#include "clscolumnslistener.h"
#include "columnbartypes.h"

#include <QFont>
#include <QVariantMap>
#include <QPixmap>
#include <QWidget>

#include <vector>

namespace qv::columnbar {

class ClsColumns;
class DrawnButton;

class ColumnBarTitle : public QWidget, private ClsColumnsListener {
    Q_OBJECT
    // Look properties under their stored names, which the screen style sets by name.
    Q_PROPERTY(quint32 ColorTitleBackground READ colorTitleBackground WRITE setColorTitleBackground)
    Q_PROPERTY(quint32 ColorTitleActive READ colorTitleActive WRITE setColorTitleActive)
    Q_PROPERTY(quint32 ColorTitleBorder READ colorTitleBorder WRITE setColorTitleBorder)
    Q_PROPERTY(quint32 ColorFocus READ colorFocus WRITE setColorFocus)
    Q_PROPERTY(quint32 ColorTitleText READ colorTitleText WRITE setColorTitleText)
    Q_PROPERTY(bool FontBoldTitle READ fontBoldTitle WRITE setFontBoldTitle)
    Q_PROPERTY(QString FontNameTitle READ fontNameTitle WRITE setFontNameTitle)
    Q_PROPERTY(double FontSizeTitle READ fontSizeTitle WRITE setFontSizeTitle)
public:
    explicit ColumnBarTitle(QWidget* parent = nullptr);
    ~ColumnBarTitle() override;

    // Look; colours are 0x00BBGGRR numbers. No setter redraws: the next layout shows the change.
    [[nodiscard]] int titleStartLeft() const { return m_titleStartLeft; }
    void setTitleStartLeft(int pixels) { m_titleStartLeft = pixels; }
    [[nodiscard]] quint32 colorTitleText() const { return m_look.text; }
    void setColorTitleText(quint32 color) { m_look.text = color; }
    [[nodiscard]] quint32 colorFocus() const { return m_look.focus; }
    void setColorFocus(quint32 color) { m_look.focus = color; }
    [[nodiscard]] quint32 colorTitleBorder() const { return m_look.border; }
    void setColorTitleBorder(quint32 color) { m_look.border = color; }
    [[nodiscard]] quint32 colorTitleBackground() const { return m_look.background; }
    // Also clears the picture and both buttons to the new colour.
    void setColorTitleBackground(quint32 color);
    [[nodiscard]] quint32 colorTitleActive() const { return m_look.active; }
    void setColorTitleActive(quint32 color) { m_look.active = color; }
    [[nodiscard]] QString fontNameTitle() const { return m_look.fontName; }
    void setFontNameTitle(const QString& name) { m_look.fontName = name; }
    [[nodiscard]] double fontSizeTitle() const { return m_look.fontSize; }
    void setFontSizeTitle(double points) { m_look.fontSize = points; }
    [[nodiscard]] bool fontBoldTitle() const { return m_look.fontBold; }
    void setFontBoldTitle(bool bold) { m_look.fontBold = bold; }

    // The look as the host stores it with its window, under the stored names; loading gives a missing
    // or unreadable value its default and applies the background.
    [[nodiscard]] QVariantMap saveProperties() const;
    void loadProperties(const QVariantMap& stored);

    // The shared model (not owned; the host clears it before the model goes). Setting subscribes.
    [[nodiscard]] ClsColumns* titleColumns() const { return m_model; }
    void setTitleColumns(ClsColumns* model);

    // Lays the tabs out from the model and repaints.
    void titleDraw();
    // titleDraw; answers false.
    bool refresh();

    // Drawn state: element 0 is the placeholder, 1..n the visible groups in order.
    [[nodiscard]] const std::vector<TypeLable>& titleLabels() const { return m_labels; }
    [[nodiscard]] int firstTitleIndex() const { return m_firstTitleIndex; }
    [[nodiscard]] DrawnButton* leftButton() const { return m_left; }
    [[nodiscard]] DrawnButton* rightButton() const { return m_right; }
    [[nodiscard]] const QPixmap& picture() const { return m_picture; }
    // The pointer left the control: hovered tabs go back to normal.
    void mouseLeft();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void columnBarInit() override;
    void columnsDestroyed() override { m_model = nullptr; }
    void titleChange() override;

    [[nodiscard]] QFont titleFont() const;
    [[nodiscard]] int tpx() const;
    [[nodiscard]] int tpy() const;
    void placeButtons();
    void drawArrow(DrawnButton* button, bool left);
    void drawTitleLabel(const TypeLable& label, int state);
    void scroll(int step);

    ClsColumns* m_model = nullptr;
    std::vector<TypeLable> m_labels{TypeLable{}};
    int m_firstTitleIndex = 0;
    QPixmap m_picture;
    DrawnButton* m_left = nullptr;
    DrawnButton* m_right = nullptr;
    BarLook m_look;

    int m_titleStartLeft = 150;
};

} // namespace qv::columnbar
