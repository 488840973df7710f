// Appearance: the scheme preview, a small fixed mock of the client's screens (column bar titles and
// lists, a record grid, a record sheet) painted in the colours and fonts of the shared scheme. It
// repaints every element on the item tree's ChangeItemValue, InitItems and Refresh, and a click on a
// mock element asks the tree to announce that element's main item and item, which the editor then
// selects. Elements keep their design rectangles and follow the control's size in proportion, the
// lines with them; the column-bar title entries are laid out from their text widths so that none
// covers the next.
#pragma once

#include "clsappearance.h"
#include "clsitem.h"
#include "previewelement.h"
#include "propertybag.h"
#include "result.h"

#include <QList>
#include <QRectF>
#include <QWidget>

#include <memory>

namespace qv::columnbar {
class SFLabel;
}

namespace qv::appearance {

class Appearance : public QWidget, private ClsItemListener {
    Q_OBJECT
public:
    // One mock element: its name and array index (-1 when it is no array member), its widget (a
    // PreviewElement or one of the six column-bar labels), its rectangle in twips within its
    // container and the design rectangle recorded at creation. Lines have no rectangle of their own.
    struct Element {
        QString name;
        int index = -1;
        QWidget* widget = nullptr;
        PreviewElement* mock = nullptr;
        columnbar::SFLabel* label = nullptr;
        double left = 0;
        double top = 0;
        double width = 0;
        double height = 0;
        QString tag;
        bool autoSize = false;
        QString mainItem; // what a click announces; empty: a click selects nothing
        QString item;
        // A line's design box (it has no recorded rectangle): scaled like the rectangles, so that
        // the column lines and the underline stay with the texts they belong to; its thickness stays.
        QRectF line;
    };

    explicit Appearance(QWidget* parent = nullptr);
    ~Appearance() override;

    // The control font, given to every element that has a font of its own; the size reads as whole
    // points.
    [[nodiscard]] qint32 FontSize() const;
    void setFontSize(qint32 points);
    [[nodiscard]] QString FontName() const { return m_fontName; }
    void setFontName(const QString& name);
    // Kept for hosts that set them; they store nothing and read as 0 and none.
    [[nodiscard]] qint32 BackColor() const { return 0; }
    void setBackColor(qint32 color);
    [[nodiscard]] qint32 ForeColor() const { return 0; }
    void setForeColor(qint32 color);
    [[nodiscard]] QFont* fontObject() const { return nullptr; }
    void setFontObject(QFont* font);

    // The item tree listened to; another tree moves the listening to it; nothing is repainted.
    [[nodiscard]] std::shared_ptr<ClsItem> Item() const { return m_item; }
    void setItem(std::shared_ptr<ClsItem> item);
    // The scheme shown at the tree's next event; read while none is held, an empty one is made.
    [[nodiscard]] std::shared_ptr<clsAppearance> appearance();
    void setAppearance(std::shared_ptr<clsAppearance> scheme);

    // Stored form: "Item" is written; "Item" and "Appearance" are read.
    void readProperties(const qv::controls::PropertyBag& bag);
    void writeProperties(qv::controls::PropertyBag& bag) const;

    // Paints every element from the scheme; the first value an element refuses ends the painting,
    // the elements after it keeping what they showed.
    [[nodiscard]] qv::Status ShowAppearance();

    [[nodiscard]] double designWidth() const { return m_designWidth; }
    [[nodiscard]] double designHeight() const { return m_designHeight; }
    [[nodiscard]] const QList<Element>& elements() const { return m_elements; }
    // The element of that name and index; nullptr when there is none.
    [[nodiscard]] const Element* element(const QString& name, int index = -1) const;

    // The smallest size in proportion at which the list entries, which keep their rectangles, show
    // their whole texts in the scheme's fonts; never below the design size. Known once painted.
    [[nodiscard]] QSize minimumSizeHint() const override;

signals:
    void propertyChanged(const QString& name);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void ChangeItemValue(const QString& ItemName, const QString& ItemValue) override;
    void InitItems() override;
    void Refresh() override;

    Element& add(const QString& name, int index, QWidget* container, ElementKind kind, int left, int top, int width, int height);
    Element& addLabel(const QString& name, int index, QWidget* container, int left, int top, int width, int height, bool autoSize);
    void addLine(const QString& name, int index, QWidget* container, int x1, int y1, int x2, int y2, int thickness);
    void buildElements();
    void LoadCaptions();
    void SaveControlsLayout();
    void ResizeControls();
    void SetControlsFont();
    void place(Element& element);
    void announce(const QString& name, int index);
    void setText(const QString& name, int index, const QString& text);
    void fitToContent(Element& element);
    void flowTitles();
    void redrawLabels();
    Element* find(const QString& name, int index = -1);
    void attachTree(std::shared_ptr<ClsItem> item);

    QList<Element> m_elements;
    std::shared_ptr<ClsItem> m_item;
    std::shared_ptr<clsAppearance> m_appearance;
    double m_designWidth = 0;
    double m_designHeight = 0;
    QString m_fontName = QStringLiteral("MS Sans Serif");
    double m_fontSize = 8.25;
    bool m_built = false;
};

} // namespace qv::appearance
