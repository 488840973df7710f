// ProductImage: a control that shows one picture of the product that its host's data source stands
// on, in a framed viewport under the caption bar the content controls share, with scroll bars for a
// picture larger than the viewport, a zoom button that only tells the host, and a pop-up menu that
// opens the product's picture-file list (FrmListView) or copies the picture.
//
// The control reads no picture itself: when the data source's current row moves to another product
// it clears the picture and remembers the product's key; the picture-file list hands an opened
// picture to LoadImage. Places are element state in twips (ProductImageGeometry), computed by the
// layout and the picture fitting and copied onto the child widgets; the scroll bars count pixels.
// The look properties are Qt properties under their own names, and every write of a published one
// is reported through propertyChanged.
#pragma once

#include "captionfocus.h"
#include "productimagegeometry.h"

#include "clsrecordsetlistener.h"
#include "controldefs.h"
#include "propertybag.h"
#include "result.h"

#include <QFont>
#include <QImage>
#include <QPointer>
#include <QWidget>

class QAction;
class QMenu;
class QPrinter;
class QScrollBar;
class QToolButton;

namespace qv::datasource {
class ClsRecordset;
}
namespace qv::proxy {
class DataCenter;
}

namespace qv::other {

class ProductViewport;

// What the zoom button asks of the host.
enum Enum_ZoomMode : qint32 { Zoomin = 0, ZoomOut = 1 };

class ProductImage : public QWidget, public qv::datasource::ClsRecordsetListener {
    Q_OBJECT
    Q_PROPERTY(bool Locked READ Locked WRITE setLocked)
    Q_PROPERTY(QFont CaptionFont READ CaptionFont WRITE setCaptionFont)
    Q_PROPERTY(QString FontName READ FontName WRITE setFontName)
    Q_PROPERTY(float FontSize READ FontSize WRITE setFontSize)
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(quint32 Color_Caption READ Color_Caption WRITE setColor_Caption)
    Q_PROPERTY(quint32 Color_PopFormBackground READ Color_PopFormBackground WRITE setColor_PopFormBackground)
    Q_PROPERTY(quint32 Color_Background READ Color_Background WRITE setColor_Background)

public:
    // The control's design size in twips.
    static constexpr int DesignWidthTwips = 3465;
    static constexpr int DesignHeightTwips = 3705;

    explicit ProductImage(QWidget* parent = nullptr);
    ~ProductImage() override;

    // ---- members, in interface order
    // The host's form; the picture-file list opens modal over its window.
    [[nodiscard]] QWidget* ParentForm() const { return m_parentForm.data(); }
    void setParentForm(QWidget* form) { m_parentForm = form; }
    // Read-only mode handed to the picture-file list; the control itself blocks nothing.
    [[nodiscard]] bool Locked() const { return m_locked; }
    void setLocked(bool value);
    // Brings the display in line with the data source's current row; always False.
    bool InitDisplay();
    // The product data source; the control receives its events while bound. Not owned: the host
    // keeps it alive while bound.
    [[nodiscard]] qv::datasource::ClsRecordset* OtherRecordset() const { return m_recordset; }
    void setOtherRecordset(qv::datasource::ClsRecordset* recordset);
    // The host's data-server session, handed to the picture-file list. Not owned.
    [[nodiscard]] qv::proxy::DataCenter* MyDataCenter() const { return m_dataCenter; }
    void setMyDataCenter(qv::proxy::DataCenter* session);
    // Prints the picture on the default printer; False when printed or nothing to print, True after
    // an error (reported).
    bool PorductImagePrint();
    [[nodiscard]] QFont CaptionFont() const { return m_captionFont; }
    // Places the caption block; the caption keeps its size until Caption is written or loaded.
    void setCaptionFont(const QFont& font);
    [[nodiscard]] QString FontName() const { return m_fontName; }
    void setFontName(const QString& name);
    [[nodiscard]] float FontSize() const { return m_fontSize; }
    void setFontSize(float size);
    [[nodiscard]] QString Caption() const { return m_captionText; }
    // Sets the text, fits the caption in the caption font and gives the band its width.
    void setCaption(const QString& caption);
    [[nodiscard]] quint32 Color_Caption() const { return m_colorCaption; }
    void setColor_Caption(quint32 color);
    [[nodiscard]] quint32 Color_PopFormBackground() const { return m_colorPopFormBackground; }
    void setColor_PopFormBackground(quint32 color);
    [[nodiscard]] quint32 Color_Background() const { return m_colorBackground; }
    void setColor_Background(quint32 color);
    // Yes (1) for "Print" exactly, undecided (2) for anything else.
    [[nodiscard]] qv::controls::ControlStatus GetControlStatus(const QString& StatusString) const;
    // "Print" prints and answers False; any other word is refused in a box and answers True.
    bool ControlCommand(const QString& CommandString);

    // ---- for the component's own windows
    // Enables or disables the host's form; fails (91) when no form is set.
    [[nodiscard]] Status EnableParentForm(bool enabled);
    // Shows picture (a null image clears it), fits it into the viewport, enables Copy as Bitmap
    // exactly while a picture is shown and raises ProductImageStatusChange.
    void LoadImage(const QImage& picture);
    // Shows the current product's first picture in the product's order, read through the session
    // (MyDataCenter); clears the picture when the product has none, there is no session, or the
    // picture cannot be read.
    void ShowFirstPicture();

    // ---- stored properties
    // A control placed for the first time: the default font and colours stored; nothing else.
    void InitProperties();
    void ReadProperties(const qv::controls::PropertyBag& bag);
    // Writes the keys that differ from their defaults, then fits the caption in the control's font.
    void WriteProperties(qv::controls::PropertyBag& bag);

    // ---- commands behind the pop-up menu, the zoom button and the printer
    // Opens the picture-file list of the current product; refused silently without one.
    void Mnu_Display_Click();
    // Puts the picture on the clipboard; an error is reported.
    void Mnu_CopyasBitmap_Click();
    void Cmd_Zoom_Click();
    // Prints on the given printer (PorductImagePrint uses the default one).
    bool printOn(QPrinter& printer);
    // Takes the focus and pops the menu up at globalPos (a right button press does this).
    void showPopupMenu(const QPoint& globalPos);

    // ---- state, for hosts' tests and the preview
    [[nodiscard]] bool HasFocus() const { return m_focus.hasFocus(); }
    [[nodiscard]] QString CurrentProductID() const { return m_currentProductID; }
    [[nodiscard]] const ProductImageGeometry& geometryState() const { return m_geo; }
    [[nodiscard]] const QImage& picture() const { return m_picture; }
    [[nodiscard]] QString zoomTag() const { return m_zoomTag; }
    // The frame's border colour and the caption label's and band's back colours.
    [[nodiscard]] quint32 frameBorderColor() const { return m_frameBorderColor; }
    [[nodiscard]] quint32 captionBackColor() const { return m_captionBackColor; }
    [[nodiscard]] QWidget* Pic_Product() const;
    [[nodiscard]] QScrollBar* HScroll1() const { return m_hScroll; }
    [[nodiscard]] QScrollBar* VScroll1() const { return m_vScroll; }
    [[nodiscard]] QToolButton* Cmd_Zoom() const { return m_zoom; }
    [[nodiscard]] QMenu* mnu_Main() const { return m_menu; }
    [[nodiscard]] QAction* Mnu_Display() const { return m_display; }
    [[nodiscard]] QAction* Mnu_CopyasBitmap() const { return m_copy; }
    // The screen's twips per pixel (unrounded) and the control's size in twips.
    [[nodiscard]] ControlExtent extent() const;
    // Applies the stored colours by the property's name: "Color_Caption", "Color_Background", or ""
    // for both.
    void Setup_Color(const QString& name);

    // ---- data source events
    void RecordPointerChange() override;

Q_SIGNALS:
    // A published property was written (the host saves its property bag again).
    void propertyChanged(const QString& name);
    void ProductImageStatusChange();
    void ExitFocus(bool& Cancel);
    // ZoomMode is an Enum_ZoomMode; a value written back is ignored.
    void Zoom(qint32& ZoomMode);
    void EnterFocus();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void report(const char* name) { Q_EMIT propertyChanged(QString::fromLatin1(name)); }
    void fitCaption(const QFont& font);
    void placeCaptionBlock();
    void setCaptionColours(bool focused);
    // Copies the element state onto the child widgets.
    void applyGeometry();
    void onScroll();
    void unbind();

    ProductViewport* m_pic = nullptr;
    QScrollBar* m_hScroll = nullptr;
    QScrollBar* m_vScroll = nullptr;
    QToolButton* m_zoom = nullptr;
    QMenu* m_menu = nullptr;
    QAction* m_display = nullptr;
    QAction* m_copy = nullptr;
    ProductImageGeometry m_geo;
    QImage m_picture;
    QPointer<QWidget> m_parentForm;
    qv::datasource::ClsRecordset* m_recordset = nullptr;
    qv::proxy::DataCenter* m_dataCenter = nullptr;
    QString m_captionText;
    QFont m_captionFont;
    QString m_fontName;
    float m_fontSize = 9.0f;
    QString m_currentProductID;
    QString m_zoomTag = QStringLiteral("0");
    quint32 m_colorCaption;
    quint32 m_colorBackground;
    quint32 m_colorPopFormBackground;
    quint32 m_frameBorderColor;
    quint32 m_captionBackColor;
    bool m_locked = false;
    bool m_applying = false;
    CaptionFocus m_focus;
};

} // namespace qv::other
