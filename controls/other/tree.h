// Tree: the control that screens place wherever a hierarchy is shown. A tree view under the caption
// bar the content controls share: the caption block (the caption label and the strip above it) at
// the top left and a thin frame around the whole control, drawn in the caption colour while the
// control has the focus and in the active-border system colour otherwise. Hosts fill and read the
// nodes and pictures (TreeNodes, TreeListImages); the control keeps nothing but its look.
//
// The caption block and the frame are painted elements placed in twips; the tree view is a real
// child widget placed in twips too. Sizes are counted in multiples of the frame's border width
// (2 pixels). The look properties are Qt properties under their own names, so a screen's style code
// sets them by name; every write of a published property is reported through propertyChanged.
#pragma once

#include "captionfocus.h"
#include "treenodes.h"

#include "controldefs.h"
#include "propertybag.h"

#include <QFont>
#include <QRect>
#include <QWidget>

class QTreeWidget;
class QTreeWidgetItem;

namespace qv::other {

class TreeView;

// Look colours of a new control and the unfocused caption colour.
inline constexpr quint32 kDefaultColorCaption = 12277026;    // &H00BB5522, a medium blue
inline constexpr quint32 kDefaultColorBackground = 16777215; // white
inline constexpr quint32 kActiveBorderColor = 0x8000000Au;  // the system colour of the active border

// Line styles and styles of the tree view, with their stored numbers.
enum TreeLineStyle : qint32 { tvwTreeLines = 0, tvwRootLines = 1 };
// Bits of the style: 1 pictures, 2 plus/minus signs, 4 tree lines (text is always shown).
enum TreeStyle : qint32 {
    tvwTextOnly = 0,
    tvwPictureText = 1,
    tvwPlusMinusText = 2,
    tvwPlusPictureText = 3,
    tvwTreelinesText = 4,
    tvwTreelinesPictureText = 5,
    tvwTreelinesPlusMinusText = 6,
    tvwTreelinesPlusMinusPictureText = 7
};

// A painted part of the caption bar, placed in twips.
struct TreeElement {
    QRect Rect; // left, top, width, height in twips
    quint32 BackColor = kActiveBorderColor;
    quint32 BorderColor = kActiveBorderColor;
    qint32 BorderWidth = 2; // pixels; the frame's line width, which every margin is counted in
};

class Tree : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool SingleSel READ SingleSel WRITE setSingleSel)
    Q_PROPERTY(bool FullRowSelect READ FullRowSelect WRITE setFullRowSelect)
    Q_PROPERTY(qint32 LineStyle READ LineStyle WRITE setLineStyle)
    Q_PROPERTY(float Indentation READ Indentation WRITE setIndentation)
    Q_PROPERTY(qint32 Style READ Style WRITE setStyle)
    Q_PROPERTY(QFont CaptionFont READ CaptionFont WRITE setCaptionFont)
    Q_PROPERTY(QString FontName READ FontName WRITE setFontName)
    Q_PROPERTY(float FontSize READ FontSize WRITE setFontSize)
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(quint32 Color_Caption READ Color_Caption WRITE setColor_Caption)
    Q_PROPERTY(quint32 Color_Background READ Color_Background WRITE setColor_Background)

public:
    // The control's design size in twips.
    static constexpr int DesignWidthTwips = 2760;
    static constexpr int DesignHeightTwips = 5880;

    explicit Tree(QWidget* parent = nullptr);
    ~Tree() override;

    // ---- members, in interface order
    // The inner tree view itself.
    [[nodiscard]] QTreeWidget* TreeView() const;
    [[nodiscard]] bool SingleSel() const { return m_singleSel; }
    // While set, selecting a node expands it and collapses the branch of the node selected before.
    void setSingleSel(bool value);
    [[nodiscard]] bool FullRowSelect() const { return m_fullRowSelect; }
    // While set, a selected node is highlighted across its whole row, lines included.
    void setFullRowSelect(bool value);
    // The selected node; a null node when none is selected.
    [[nodiscard]] qv::other::TreeNode SelectedItem();
    [[nodiscard]] qint32 LineStyle() const { return m_lineStyle; }
    void setLineStyle(qint32 value);
    // Twips.
    [[nodiscard]] float Indentation() const { return m_indentation; }
    void setIndentation(float twips);
    [[nodiscard]] qint32 Style() const { return m_style; }
    void setStyle(qint32 value);
    [[nodiscard]] QFont CaptionFont() const { return m_captionFont; }
    // The caption block keeps its size until the next Caption assignment or property load.
    void setCaptionFont(const QFont& font);
    [[nodiscard]] QString FontName() const { return m_fontName; }
    void setFontName(const QString& name);
    [[nodiscard]] float FontSize() const;
    void setFontSize(float size);
    [[nodiscard]] QString Caption() const { return m_captionText; }
    // Sets the text, fits the caption block in the caption font and gives the strip its width.
    void setCaption(const QString& caption);
    [[nodiscard]] quint32 Color_Caption() const { return m_colorCaption; }
    void setColor_Caption(quint32 color);
    [[nodiscard]] quint32 Color_Background() const { return m_colorBackground; }
    void setColor_Background(quint32 color);
    // Undecided (2) for every word, so that the screen decides.
    [[nodiscard]] qv::controls::ControlStatus GetControlStatus(const QString& StatusString) const;
    // The tree carries out no command: a box says so and the answer is True.
    bool ControlCommand(const QString& CommandString);
    [[nodiscard]] qv::other::TreeNodes& TreeNodes() { return m_nodes; }
    [[nodiscard]] qv::other::TreeListImages& TreeListImages() { return m_images; }

    // ---- stored properties
    // A control placed for the first time: the tree view's font "MS Sans Serif" 9 and the default
    // colours stored; nothing else changes.
    void InitProperties();
    // Reads every key with its default (CaptionFont's default is the host's font).
    void ReadProperties(const qv::controls::PropertyBag& bag);
    // Writes the keys that differ from their defaults, then fits the caption in the control's font.
    void WriteProperties(qv::controls::PropertyBag& bag);

    // ---- look and layout state, for hosts' tests and the preview
    [[nodiscard]] bool HasFocus() const { return m_focus.hasFocus(); }
    [[nodiscard]] const TreeElement& Lbl_Caption() const { return m_lblCaption; }
    [[nodiscard]] const TreeElement& Lbl_CaptionSpace() const { return m_lblCaptionSpace; }
    [[nodiscard]] const TreeElement& Shp_Caption() const { return m_shpCaption; }
    // The tree view's place in twips.
    [[nodiscard]] QRect treeViewRect() const { return m_treeRect; }
    // Applies the stored colours by the property's name: "Color_Caption", "Color_Background", or ""
    // for both; any other name shows a box and changes nothing.
    void Setup_Tree_Color(const QString& name);

Q_SIGNALS:
    // A published property was written (the host saves its property bag again).
    void propertyChanged(const QString& name);
    void TreeStatusChange();
    void ExitFocus(bool& Cancel);
    void EnterFocus();
    void TreeClick(qv::other::TreeNode Node);
    // Button 1 left, 2 right, 4 middle; Shift 1 shift, 2 control, 4 alt; X and Y in twips of the tree view.
    void MouseDown(qint16& Button, qint16& Shift, float& X, float& Y);
    void MouseUp(qint16& Button, qint16& Shift, float& X, float& Y);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void report(const char* name) { Q_EMIT propertyChanged(QString::fromLatin1(name)); }
    // Fits the caption label to its text with three spaces either side, measured in font.
    void fitCaption(const QFont& font);
    // The strip and the caption label at the top left.
    void placeCaptionBlock();
    void layoutControl();
    void setCaptionColours(bool focused);
    void placeTreeView();
    void onCurrentChanged(QTreeWidgetItem* now, QTreeWidgetItem* before);

    qv::other::TreeView* m_tree = nullptr;
    qv::other::TreeListImages m_images;
    qv::other::TreeNodes m_nodes;
    TreeElement m_lblCaption;
    TreeElement m_lblCaptionSpace;
    TreeElement m_shpCaption;
    QRect m_treeRect;
    QString m_captionText;
    QFont m_captionFont;
    QString m_fontName; // the system's font name, as hosts and the bag know it
    quint32 m_colorCaption = kDefaultColorCaption;
    quint32 m_colorBackground = kDefaultColorBackground;
    bool m_singleSel = false;
    bool m_fullRowSelect = false;
    qint32 m_lineStyle = tvwTreeLines;
    qint32 m_style = tvwTreelinesPlusMinusPictureText;
    float m_indentation = 0;
    CaptionFocus m_focus;
};

} // namespace qv::other
