// ColumnBarList: the items of the column bar's current group as a vertical list, drawn on a
// persistent picture. Rows are normal, active (the open item, its parent, an opened parent) or
// hovered; sub items are indented and shown only while their parent is open. Two drawn buttons at the
// bottom scroll by one item, and dragging the right edge changes the width (then resized() is
// emitted). A click asks the model to select the item; the model's events redraw the list. The rows
// are kept as TypeLable records (twips), the control's testable state.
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

class ColumnBarList : public QWidget, private ClsColumnsListener {
    Q_OBJECT
    // Look properties under their stored names, which the screen style sets by name.
    Q_PROPERTY(quint32 ColorListBorder READ colorListBorder WRITE setColorListBorder)
    Q_PROPERTY(quint32 ColorListActive READ colorListActive WRITE setColorListActive)
    Q_PROPERTY(quint32 ColorListBackground READ colorListBackground WRITE setColorListBackground)
    Q_PROPERTY(quint32 ColorFocus READ colorFocus WRITE setColorFocus)
    Q_PROPERTY(quint32 ColorListText READ colorListText WRITE setColorListText)
    Q_PROPERTY(bool FontBoldList READ fontBoldList WRITE setFontBoldList)
    Q_PROPERTY(QString FontNameList READ fontNameList WRITE setFontNameList)
    Q_PROPERTY(double FontSizeList READ fontSizeList WRITE setFontSizeList)
public:
    explicit ColumnBarList(QWidget* parent = nullptr);
    ~ColumnBarList() override;

    // Look; colours are 0x00BBGGRR numbers. No setter repaints the rows.
    [[nodiscard]] quint32 colorListBorder() const { return m_look.border; }
    void setColorListBorder(quint32 color) { m_look.border = color; }
    [[nodiscard]] quint32 colorListBackground() const { return m_look.background; }
    // Also clears the picture and both buttons to the new colour.
    void setColorListBackground(quint32 color);
    [[nodiscard]] quint32 colorListText() const { return m_look.text; }
    void setColorListText(quint32 color) { m_look.text = color; }
    [[nodiscard]] quint32 colorListActive() const { return m_look.active; }
    void setColorListActive(quint32 color) { m_look.active = color; }
    [[nodiscard]] quint32 colorFocus() const { return m_look.focus; }
    void setColorFocus(quint32 color) { m_look.focus = color; }
    [[nodiscard]] QString fontNameList() const { return m_look.fontName; }
    void setFontNameList(const QString& name) { m_look.fontName = name; }
    [[nodiscard]] double fontSizeList() const { return m_look.fontSize; }
    void setFontSizeList(double points) { m_look.fontSize = points; }
    [[nodiscard]] bool fontBoldList() const { return m_look.fontBold; }
    void setFontBoldList(bool bold) { m_look.fontBold = bold; }

    // The look as the host stores it with its window, under the stored names; loading gives a missing
    // or unreadable value its default and applies the background.
    [[nodiscard]] QVariantMap saveProperties() const;
    void loadProperties(const QVariantMap& stored);

    // The shared model (not owned; the host clears it before the model goes). Setting subscribes and
    // draws nothing.
    [[nodiscard]] ClsColumns* listColumns() const { return m_model; }
    void setListColumns(ClsColumns* model);

    // Rebuilds, lays out and repaints the list.
    void listDraw();

    // Drawn state: element 0 is the placeholder, 1..n every item of the current group.
    [[nodiscard]] const std::vector<TypeLable>& listLabels() const { return m_labels; }
    [[nodiscard]] int firstListIndex() const { return m_firstListIndex; }
    [[nodiscard]] bool parentExpanded() const { return m_parentExpanded; }
    [[nodiscard]] int listBottom() const { return m_listBottom; }
    [[nodiscard]] DrawnButton* upButton() const { return m_up; }
    [[nodiscard]] DrawnButton* downButton() const { return m_down; }
    [[nodiscard]] const QPixmap& picture() const { return m_picture; }
    // Whether row i is drawn active.
    [[nodiscard]] bool isListItemActive(int i) const;
    // The pointer left the control: hovered rows go back to normal.
    void mouseLeft();

signals:
    // The user dragged the right edge to a new width.
    void resized();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

public:
    // The width in pixels at which every item caption of the model, in the list's font and at the
    // deepest indent, is shown whole; 0 without a model.
    [[nodiscard]] int captionsWidth() const;

private:
    void columnBarInit() override;
    void columnsDestroyed() override { m_model = nullptr; }
    void listChange() override;
    void titleChange() override;

    [[nodiscard]] ItemType itemType(const QString& titleName, const QString& listName) const;
    [[nodiscard]] bool isListItemListed(int i) const;
    [[nodiscard]] QFont listFont() const;
    [[nodiscard]] int tpx() const;
    [[nodiscard]] int tpy() const;
    [[nodiscard]] bool inEdgeStrip(double xPixels) const;
    void drawListLabel(const TypeLable& label, int state);
    void placeButtons(bool overflow, bool canGoUp);
    void scrollDown();
    void scrollUp();

    ClsColumns* m_model = nullptr;
    std::vector<TypeLable> m_labels{TypeLable{}};
    int m_firstListIndex = 0;
    bool m_parentExpanded = false;
    int m_listBottom = 0;
    QString m_widthDragStart;
    QPixmap m_picture;
    DrawnButton* m_up = nullptr;
    DrawnButton* m_down = nullptr;
    BarLook m_look;

};

} // namespace qv::columnbar
