// The product image control: properties, focus colours, the data-source binding, the picture shown
// and the commands. The geometry is computed in productimagegeometry.cpp.
#include "productimage.h"

#include "frmlistview.h"
#include "sqlliteral.h"
#include "mdlprocess.h"
#include "othertexts.h"

#include "clsrecordset.h"
#include "fontmap.h"
#include "messageboxport.h"
#include "olecolor.h"
#include "twipsscale.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>
#include <QToolButton>

#include <cmath>

namespace qv::other {
namespace {

constexpr const char* kDefaultFontName = "MS Sans Serif";
constexpr float kDefaultFontSize = 9.0f;
// OLE colours keep red in the lowest byte: &H00BB5522 is red 0x22, green 0x55 and blue 0xBB, a
// medium blue.
constexpr quint32 kImageColorCaption = 12277026;             // &H00BB5522
constexpr quint32 kImageColorBackground = 16777215;          // white
constexpr quint32 kDefaultColorPopFormBackground = 12632256; // light grey
// The high bit marks a system colour, and the low byte is its index, here 10. Such values have to
// go through oleToColor before painting.
constexpr quint32 kImageActiveBorderColor = 0x8000000Au;
constexpr quint32 kButtonFaceColor = 0x8000000Fu;           // the surface until a colour is assigned
constexpr quint32 kWindowColor = 0x80000005u;               // the viewport until a colour is assigned
const QString kDefaultCaption = QStringLiteral("Product Image");

// The zoom button's two pictures: a magnifier with a plus (Image2, the starting state) or a minus.
QIcon zoomPicture(bool plus)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 40, 40), 1.5));
    p.setBrush(QColor(235, 245, 255));
    p.drawEllipse(QRectF(1.5, 1.5, 9, 9));
    p.setPen(QPen(QColor(40, 40, 40), 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(9.5, 9.5), QPointF(14, 14));
    p.setPen(QPen(QColor(20, 60, 160), 1.5));
    p.drawLine(QPointF(3.5, 6), QPointF(8.5, 6));
    if (plus)
        p.drawLine(QPointF(6, 3.5), QPointF(6, 8.5));
    p.end();
    return QIcon(pixmap);
}

// Rounds the four edges, not the width and height, so rectangles that share an edge in twips also
// share it in pixels. At 15 twips a pixel, Left 22 and Width 22 give edges 1 and 3, hence a width
// of 2, where rounding the width alone would give 1. A negative size becomes 0.
QRect toPixels(const TwipsRect& r, const ControlExtent& e)
{
    const int left = int(std::lround(r.Left / e.tx));
    const int top = int(std::lround(r.Top / e.ty));
    const int right = int(std::lround((r.Left + r.Width) / e.tx));
    const int bottom = int(std::lround((r.Top + r.Height) / e.ty));
    return QRect(left, top, std::max(0, right - left), std::max(0, bottom - top));
}

} // namespace

// The viewport: its back colour with the picture drawn at its offset, never scaled.
class ProductViewport : public QWidget {
public:
    explicit ProductViewport(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("Pic_Product"));
        setFocusPolicy(Qt::StrongFocus);
    }

    // Plain fields that ProductImage sets directly. Changing them repaints nothing, so a call to
    // update() has to follow. The offset is in pixels and turns negative as the picture is
    // scrolled.
    QImage picture;
    QPoint offset;
    QColor back;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), back);
        if (!picture.isNull())
            p.drawImage(offset, picture);
        // The outline comes last so that the picture cannot cover it. It is drawn one pixel short
        // on the right and bottom, because drawRect would otherwise put those two lines outside
        // the widget.
        p.setPen(palette().color(QPalette::Mid));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

ProductImage::ProductImage(QWidget* parent)
    : QWidget(parent),
      m_pic(new ProductViewport(this)),
      m_hScroll(new QScrollBar(Qt::Horizontal, this)),
      m_vScroll(new QScrollBar(Qt::Vertical, this)),
      m_zoom(new QToolButton(this)),
      m_menu(new QMenu(this)),
      m_geo(ProductImageGeometry::designed()),
      m_colorCaption(kImageColorCaption),
      m_colorBackground(kImageColorBackground),
      m_colorPopFormBackground(kDefaultColorPopFormBackground),
      m_frameBorderColor(kImageActiveBorderColor),
      m_captionBackColor(kImageActiveBorderColor)
{
    setFocusPolicy(Qt::StrongFocus);
    // The surface and the scroll bars hand the focus on to the viewport.
    setFocusProxy(m_pic);
    m_hScroll->setObjectName(QStringLiteral("HScroll1"));
    m_vScroll->setObjectName(QStringLiteral("VScroll1"));
    m_hScroll->setFocusPolicy(Qt::NoFocus);
    m_vScroll->setFocusPolicy(Qt::NoFocus);
    m_zoom->setObjectName(QStringLiteral("Cmd_Zoom"));
    m_zoom->setFocusPolicy(Qt::NoFocus);
    m_zoom->setIconSize(QSize(16, 16));
    m_zoom->setIcon(zoomPicture(true));

    m_display = m_menu->addAction(otherText(2216));
    m_copy = m_menu->addAction(otherText(2213));
    m_display->setObjectName(QStringLiteral("Mnu_Display"));
    m_copy->setObjectName(QStringLiteral("Mnu_CopyasBitmap"));
    // Stays off until LoadImage receives a picture.
    m_copy->setEnabled(false);
    connect(m_display, &QAction::triggered, this, &ProductImage::Mnu_Display_Click);
    connect(m_copy, &QAction::triggered, this, &ProductImage::Mnu_CopyasBitmap_Click);
    connect(m_zoom, &QToolButton::clicked, this, &ProductImage::Cmd_Zoom_Click);
    connect(m_hScroll, &QScrollBar::valueChanged, this, &ProductImage::onScroll);
    connect(m_vScroll, &QScrollBar::valueChanged, this, &ProductImage::onScroll);
    // The viewport gets its own mouse events, so right clicks on it are caught in eventFilter.
    m_pic->installEventFilter(this);

    m_captionText = kDefaultCaption;
    m_captionFont = qv::ui::mapFont(QString::fromLatin1(kDefaultFontName), 9.75);
    m_fontName = QString::fromLatin1(kDefaultFontName);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, qv::ui::oleToColor(kButtonFaceColor));
    setPalette(pal);
    m_pic->back = qv::ui::oleToColor(kWindowColor);

    const ControlExtent e = extent();
    // While this flag is up, resizeEvent leaves m_geo alone, so a resize event arriving within the
    // call does not lay out the designed geometry again.
    m_applying = true;
    resize(int(std::lround(DesignWidthTwips / e.tx)), int(std::lround(DesignHeightTwips / e.ty)));
    m_applying = false;
    applyGeometry();

    // The three callbacks cover the focus arriving, the request to leave and the focus having
    // left. ExitFocus hands its flag to the connected slots, and the second callback returns what
    // they left in it. The caption colours go back only in the third, so a cancelled exit has not
    // touched them.
    m_focus.watch(*this, *m_pic,
                  {[this] {
                       setCaptionColours(true);
                       Q_EMIT EnterFocus();
                       Q_EMIT ProductImageStatusChange();
                   },
                   [this] {
                       bool cancel = false;
                       Q_EMIT ExitFocus(cancel);
                       return cancel;
                   },
                   [this] {
                       setCaptionColours(false);
                       Q_EMIT ProductImageStatusChange();
                   }});
}

ProductImage::~ProductImage()
{
    // The focus leaves the parts while they are destroyed; this control is past handling it.
    m_focus.stop();
    // Without this the recordset would go on notifying a destroyed listener.
    unbind();
}

QWidget* ProductImage::Pic_Product() const
{
    return m_pic;
}

// Gives the control's size in twips together with the twips per pixel of each axis. At 96 dpi a
// pixel is 1440 / 96 = 15 twips, so a width of 260 pixels is 3900. It is worked out afresh on each
// call, so it follows the current size and resolution.
ControlExtent ProductImage::extent() const
{
    const qv::ui::TwipsScale scale = qv::ui::TwipsScale::forDevice(this);
    ControlExtent e;
    e.tx = qv::ui::kTwipsPerInch / scale.dpiX();
    e.ty = qv::ui::kTwipsPerInch / scale.dpiY();
    e.W = width() * e.tx;
    e.H = height() * e.ty;
    return e;
}

// ---- properties -----------------------------------------------------------------------------------

void ProductImage::setLocked(bool value)
{
    // Handed to the picture list when Mnu_Display_Click opens it; a list that is already open
    // keeps its own value.
    m_locked = value;
    report("Locked");
}

void ProductImage::unbind()
{
    if (m_recordset)
        m_recordset->removeListener(this);
    m_recordset = nullptr;
}

// Drops the old subscription first, so the control listens to one recordset at a time; null just
// detaches. Nothing is loaded here: the picture follows with InitDisplay, called directly or
// through RecordPointerChange.
void ProductImage::setOtherRecordset(qv::datasource::ClsRecordset* recordset)
{
    unbind();
    m_recordset = recordset;
    if (m_recordset)
        m_recordset->addListener(this);
    report("OtherRecordset");
}

void ProductImage::setMyDataCenter(qv::proxy::DataCenter* session)
{
    // Used from the next query on; the picture now shown is not reloaded.
    m_dataCenter = session;
    report("MyDataCenter");
}

void ProductImage::setCaptionFont(const QFont& font)
{
    m_captionFont = font;
    report("CaptionFont");
    placeCaptionBlock();
    update();
}

void ProductImage::setFontName(const QString& name)
{
    // The font name and size are for the picture list, not for this control's caption, so no
    // repaint is needed.
    m_fontName = name;
    report("FontName");
}

void ProductImage::setFontSize(float size)
{
    m_fontSize = size;
    report("FontSize");
}

void ProductImage::setCaption(const QString& caption)
{
    m_captionText = caption;
    report("Caption");
    fitCaption(m_captionFont);
    // The band above the caption has to follow the label's new width, as the two are painted as
    // one block.
    m_geo.Lbl_CaptionSpace.Width = m_geo.Lbl_Caption.Width;
    update();
}

void ProductImage::setColor_Caption(quint32 color)
{
    m_colorCaption = color;
    Setup_Color(QStringLiteral("Color_Caption"));
    report("Color_Caption");
}

void ProductImage::setColor_PopFormBackground(quint32 color)
{
    // Takes effect when the list is next opened, through the shared pop-up settings.
    m_colorPopFormBackground = color;
    report("Color_PopFormBackground");
}

void ProductImage::setColor_Background(quint32 color)
{
    m_colorBackground = color;
    Setup_Color(QStringLiteral("Color_Background"));
    report("Color_Background");
}

// Brings the stored colours to the screen. An empty name means both, as ReadProperties uses it. A
// refused caption colour ends the call, so the background is then not applied either.
void ProductImage::Setup_Color(const QString& name)
{
    const bool caption = name.isEmpty() || name == QLatin1String("Color_Caption");
    const bool background = name.isEmpty() || name == QLatin1String("Color_Background");
    // A colour number that names no colour is reported; what was set before it stays set.
    const auto refuse = [](quint32 color) {
        if (qv::ui::isValidOleColor(color))
            return false;
        MdlProcess::ShowErrMessage(QStringLiteral("Setup_Color"), 380, QStringLiteral("Invalid property value"));
        return true;
    };
    if (caption) {
        if (m_focus.hasFocus()) {
            if (refuse(m_colorCaption))
                return;
            m_frameBorderColor = m_colorCaption;
            m_captionBackColor = m_colorCaption;
        } else {
            // Without the focus the stored caption colour only waits; setCaptionColours takes it
            // up when the focus arrives.
            m_captionBackColor = kImageActiveBorderColor;
        }
    }
    if (background) {
        if (refuse(m_colorBackground))
            return;
        // One colour serves two surfaces: this widget fills itself from its palette, while the
        // viewport paints its own back and needs its own update.
        QPalette pal = palette();
        pal.setColor(QPalette::Window, qv::ui::oleToColor(m_colorBackground));
        setPalette(pal);
        m_pic->back = qv::ui::oleToColor(m_colorBackground);
        m_pic->update();
    }
    update();
}

qv::controls::ControlStatus ProductImage::GetControlStatus(const QString& StatusString) const
{
    // Print is the one command known, matched with case. The answer does not depend on whether a
    // picture is loaded.
    return StatusString == QLatin1String("Print") ? qv::controls::ControlStatus::U_Yes
                                                    : qv::controls::ControlStatus::U_Err;
}

// False means that the command was known, even if printing failed, since that result is dropped.
// True means an unknown command, after the user has been told.
bool ProductImage::ControlCommand(const QString& CommandString)
{
    if (CommandString == QLatin1String("Print")) {
        (void)PorductImagePrint();
        return false;
    }
    qv::ui::MessageBoxRequest request;
    request.title = QStringLiteral("ControlCommand");
    request.text = QStringLiteral("不支持") + CommandString + QStringLiteral("方法！");
    request.buttons = qv::ui::MessageButtons::Ok;
    (void)qv::ui::messageBoxPort()->show(request);
    return true;
}

Status ProductImage::EnableParentForm(bool enabled)
{
    // The missing form is returned as an error for the caller to handle; no message is shown here.
    if (!m_parentForm)
        return ErrorInfo::make(91, QStringLiteral("Object variable or With block variable not set"));
    m_parentForm->setEnabled(enabled);
    return {};
}

// ---- the data source ------------------------------------------------------------------------------

void ProductImage::RecordPointerChange()
{
    (void)InitDisplay();
}

// Brings the picture in line with the recordset's current row. Query mode, no edit state, no rows
// or a missing key clear the viewport, while having no recordset at all leaves it as it is. The
// result is false on every path, so it tells the caller nothing about success.
bool ProductImage::InitDisplay()
{
    using qv::datasource::Enum_EditStatus;
    if (!m_recordset)
        return false;
    const Enum_EditStatus status = m_recordset->EditStatus();
    if (status == Enum_EditStatus::E_Query || status == Enum_EditStatus::E_Nothing || m_recordset->Rows() < 1) {
        LoadImage(QImage());
        return false;
    }
    // A missing field has been reported by the data source; its use here is the failure.
    qv::datasource::ClsFields* field = m_recordset->Item(QStringLiteral("F_PRDID"));
    if (!field) {
        MdlProcess::ShowErrMessage(QStringLiteral("InitDisplay"), 91,
                                   QStringLiteral("Object variable or With block variable not set"));
        return false;
    }
    const qv::Variant key = field->GetValue();
    if (key.isMissing()) {
        LoadImage(QImage());
        return false;
    }
    const QString text = key.displayText();
    if (text == m_currentProductID)
        return false;
    // Stored before the call, because ShowFirstPicture reads the id from this member.
    m_currentProductID = text;
    ShowFirstPicture();
    return false;
}

// Finds the first file linked to the current product and shows it; without a session, an id or a
// match it clears the viewport. The id becomes part of the SQL text, so it has to pass through
// quoteText.
void ProductImage::ShowFirstPicture()
{
    if (!m_dataCenter || m_currentProductID.isEmpty()) {
        LoadImage(QImage());
        return;
    }
    // The query helper takes no session argument, so the shared one is set just before it.
    MdlProcess::setG_DataCenter(m_dataCenter);
    qv::Recordset first;
    // True means failure here. F_FILEID settles the order among rows with equal sequence numbers,
    // so the choice of first picture is stable.
    const bool failed = MdlProcess::DCenterOpenRecordsetByString(
        first, QStringLiteral("SELECT F_FILEID FROM TBLPRDPICTURE WHERE F_PRDID = ")
                   + qv::sqlliteral::quoteText(m_currentProductID)
                   + QStringLiteral(" ORDER BY F_SEQUENCENO, F_FILEID"));
    // A failed query and an empty result both end as an empty key. The text is taken out before
    // the recordset is closed.
    const QString key = !failed && first.recordCount() > 0 ? first.value(0, 0).displayText() : QString();
    MdlProcess::CloseRecordset(first);
    if (key.isEmpty()) {
        LoadImage(QImage());
        return;
    }
    PictureFailure failure;
    LoadImage(readStoredPicture(key, m_parentForm ? m_parentForm.data() : this, failure));
}

// ---- the picture ----------------------------------------------------------------------------------

void ProductImage::LoadImage(const QImage& picture)
{
    // Everything that changes the picture in this class comes through here, and a null image
    // clears it. The copy for the commands and the one for the viewport are set together, so what
    // is copied or printed is what is shown.
    const ControlExtent e = extent();
    m_picture = picture;
    m_pic->picture = picture;
    const bool has = !picture.isNull();
    // The layout works in twips, so the size is converted first: 420 pixels at 15 twips are 6300.
    // It changes only m_geo; the widgets follow in applyGeometry, which must therefore come after
    // it.
    showPicture(m_geo, e, has, picture.width() * e.tx, picture.height() * e.ty);
    m_copy->setEnabled(has);
    applyGeometry();
    Q_EMIT ProductImageStatusChange();
}

// Moves the picture when the user scrolls. A bar at 40 with 15 twips a pixel gives Left -600 and
// so an offset of -40 pixels. It relies on sender(), so it works only as a slot of the two bars:
// called directly, it would take the vertical branch.
void ProductImage::onScroll()
{
    // applyGeometry sets ranges and values itself, and the signals from that must not write
    // half-applied values back into m_geo.
    if (m_applying)
        return;
    const ControlExtent e = extent();
    // The value is in pixels; the picture moves by as many twips.
    m_geo.HScroll1.Value = m_hScroll->value();
    m_geo.VScroll1.Value = m_vScroll->value();
    if (sender() == m_hScroll)
        m_geo.Img_Product.Left = -m_hScroll->value() * e.tx;
    else
        m_geo.Img_Product.Top = -m_vScroll->value() * e.ty;
    m_pic->offset = QPoint(int(std::lround(m_geo.Img_Product.Left / e.tx)), int(std::lround(m_geo.Img_Product.Top / e.ty)));
    m_pic->update();
}

// Carries m_geo over to the child widgets, in one direction only. Code that changes m_geo calls
// this afterwards if a child widget is affected; the caption and frame are painted straight from
// m_geo and need just update().
void ProductImage::applyGeometry()
{
    const ControlExtent e = extent();
    m_applying = true;
    m_pic->setGeometry(toPixels(m_geo.Pic_Product, e));
    m_pic->offset = QPoint(int(std::lround(m_geo.Img_Product.Left / e.tx)), int(std::lround(m_geo.Img_Product.Top / e.ty)));
    const auto applyBar = [&](QScrollBar* bar, const ScrollBarElement& s) {
        bar->setGeometry(toPixels(s.Rect, e));
        // The range goes in before the value, because setValue clamps to the range in force. With
        // an old maximum of 0, a value of 40 would be cut to 0.
        bar->setRange(0, std::max(0, s.Max));
        bar->setPageStep(std::max(1, s.LargeChange));
        bar->setValue(s.Value);
        bar->setVisible(s.Visible);
    };
    applyBar(m_hScroll, m_geo.HScroll1);
    applyBar(m_vScroll, m_geo.VScroll1);
    m_zoom->setGeometry(toPixels(m_geo.Cmd_Zoom, e));
    m_applying = false;
    m_pic->update();
    update();
}

// ---- commands -------------------------------------------------------------------------------------

void ProductImage::Mnu_Display_Click()
{
    using qv::datasource::Enum_EditStatus;
    // With no recordset, no usable row or no product there is nothing to list, and the command
    // ends without a message.
    if (!m_recordset)
        return;
    const Enum_EditStatus status = m_recordset->EditStatus();
    if (status == Enum_EditStatus::E_Query || status == Enum_EditStatus::E_Nothing || m_recordset->Rows() <= 0
        || m_currentProductID.isEmpty())
        return;
    // These settings are shared globals, so they are in place before the window is fetched and
    // loaded.
    setG_PopFormBackColor(m_colorPopFormBackground);
    setG_PopFormFontName(m_fontName);
    setG_PopFormFontSize(m_fontSize);
    FrmListView* window = FrmListView::instance();
    // The window's fields are filled before setCaptionAndLoad, so the load already sees the
    // product, the session and the lock.
    window->m_Locked = m_locked;
    window->m_ProductID = m_currentProductID;
    window->m_DataCenter = m_dataCenter;
    window->ParentUserControl = this;
    if (const Status loaded = window->setCaptionAndLoad(m_captionText); !loaded.ok()) {
        // The window could not stand over the host's form: it goes again, and the user is told.
        FrmListView::unload();
        MdlProcess::ShowErrMessage(QStringLiteral("Display"), qint32(loaded.error().number), loaded.error().description);
        return;
    }
    window->showOverOwner();
}

void ProductImage::Mnu_CopyasBitmap_Click()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    // The menu entry is off while there is no picture, so this check serves direct calls.
    if (m_picture.isNull() || !clipboard) {
        MdlProcess::ShowErrMessage(QStringLiteral("CopyasBitmap"), 481, QStringLiteral("Invalid picture"));
        return;
    }
    clipboard->clear();
    clipboard->setImage(m_picture);
}

// Switches between two states and tells the host; the picture itself is not scaled here. The tag
// holds the state, and an empty tag reads as 0 like "0". From there a click shows the minus, sets
// "1" and emits ZoomOut; the next one shows the plus, sets "0" and emits Zoomin.
void ProductImage::Cmd_Zoom_Click()
{
    qint32 mode = Zoomin;
    if (m_zoomTag.toInt() != 0) {
        m_zoom->setIcon(zoomPicture(true));
        m_zoomTag = QStringLiteral("0");
        mode = Zoomin;
    } else {
        m_zoom->setIcon(zoomPicture(false));
        m_zoomTag = QStringLiteral("1");
        mode = ZoomOut;
    }
    Q_EMIT Zoom(mode);
}

// True means that printing failed. Having no picture counts as nothing to do and gives false.
bool ProductImage::PorductImagePrint()
{
    if (m_picture.isNull())
        return false;
    QPrinter printer; // the default printer, no dialog
    return printOn(printer);
}

bool ProductImage::printOn(QPrinter& printer)
{
    if (m_picture.isNull())
        return false;
    QPainter painter;
    // Fails when the printer cannot be opened; the user is told here, so the caller need not do so
    // again.
    if (!painter.begin(&printer)) {
        MdlProcess::ShowErrMessage(QStringLiteral("PorductImagePrint"), 482, QStringLiteral("Printer error."));
        return true;
    }
    // The picture keeps its own size: screen pixels become printer dots in proportion.
    const qv::ui::TwipsScale screen = qv::ui::TwipsScale::forDevice(this);
    // At 96 dpi on screen and 600 on the printer, 420 pixels become 420 * 600 / 96 = 2625 dots,
    // 4.375 inches on both. The picture is painted once on one page, so what runs past the edge is
    // lost.
    const QSizeF size(m_picture.width() * printer.logicalDpiX() / screen.dpiX(),
                      m_picture.height() * printer.logicalDpiY() / screen.dpiY());
    painter.drawImage(QRectF(QPointF(0, 0), size), m_picture);
    painter.end();
    return false;
}

void ProductImage::showPopupMenu(const QPoint& globalPos)
{
    // The focus moves first, so the control is the active one before a command runs. popup returns
    // at once, without waiting for a choice.
    m_pic->setFocus(Qt::MouseFocusReason);
    m_menu->popup(globalPos);
}

// ---- focus ----------------------------------------------------------------------------------------

void ProductImage::setCaptionColours(bool focused)
{
    // Caption and frame share one colour: the control's own while focused, the system colour
    // otherwise.
    const quint32 color = focused ? m_colorCaption : kImageActiveBorderColor;
    m_captionBackColor = color;
    m_frameBorderColor = color;
    update();
}


// ---- caption and layout ---------------------------------------------------------------------------

void ProductImage::fitCaption(const QFont& font)
{
    const ControlExtent e = extent();
    const QFontMetrics metrics(font);
    // The spaces are only measured, not drawn; as the text is centred, they become its side
    // margins.
    const QString measured = QStringLiteral("   ") + m_captionText + QStringLiteral("   ");
    m_geo.Lbl_Caption.Width = metrics.horizontalAdvance(measured) * e.tx;
    // The text height plus three border widths. With a border of 2, 15 twips a pixel and a font 16
    // pixels high, that is 240 + 90 = 330 twips.
    m_geo.Lbl_Caption.Height = metrics.height() * e.ty + e.ty * 3 * m_geo.BorderWidth;
}

// Puts the caption label straight below a band three border widths high, 90 twips for a border of
// 2 at 15 twips a pixel. The band copies the label's width, so fitCaption has to run first when
// the text has changed.
void ProductImage::placeCaptionBlock()
{
    const ControlExtent e = extent();
    const double band = 3 * m_geo.BorderWidth * e.ty;
    m_geo.Lbl_CaptionSpace = {0, 0, m_geo.Lbl_Caption.Width, band};
    m_geo.Lbl_Caption.Left = 0;
    m_geo.Lbl_Caption.Top = band;
}

void ProductImage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_applying)
        return;
    // The layout is computed for the new size first, then carried to the widgets.
    layoutControl(m_geo, extent());
    applyGeometry();
}

void ProductImage::paintEvent(QPaintEvent*)
{
    // Painted from back to front: the frame, the band, the caption's ground, then its text. The
    // block sits in the top left corner and covers the frame where they overlap.
    const ControlExtent e = extent();
    QPainter p(this);
    const int bw = m_geo.BorderWidth;
    {
        const QRect r = toPixels(m_geo.Shp_Caption, e);
        QPen pen(qv::ui::oleToColor(m_frameBorderColor));
        pen.setWidth(bw);
        pen.setJoinStyle(Qt::MiterJoin);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        // The border lies inside the shape's rectangle.
        p.drawRect(QRectF(r).adjusted(bw / 2.0, bw / 2.0, -bw / 2.0, -bw / 2.0));
    }
    p.fillRect(toPixels(m_geo.Lbl_CaptionSpace, e), qv::ui::oleToColor(m_captionBackColor));
    const QRect caption = toPixels(m_geo.Lbl_Caption, e);
    p.fillRect(caption, qv::ui::oleToColor(m_captionBackColor));
    p.setPen(Qt::white);
    p.setFont(m_captionFont);
    // Drawn as text, so an ampersand shows as it stands.
    p.drawText(caption, Qt::AlignHCenter | Qt::AlignTop, m_captionText);
}

void ProductImage::mousePressEvent(QMouseEvent* event)
{
    // The surface (the frame included) and the caption label open the menu; the band above does not.
    const QRect band = toPixels(m_geo.Lbl_CaptionSpace, extent());
    if (event->button() == Qt::RightButton && !band.contains(event->position().toPoint())) {
        showPopupMenu(event->globalPosition().toPoint());
        return;
    }
    QWidget::mousePressEvent(event);
}

bool ProductImage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pic && event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            showPopupMenu(mouse->globalPosition().toPoint());
            // Swallows the press. Passed on, the viewport would ignore it and Qt would offer it to
            // this control, whose mousePressEvent would open the menu a second time.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---- stored properties ----------------------------------------------------------------------------

void ProductImage::InitProperties()
{
    // Sets the fields directly, so nothing is reported or repainted.
    m_fontName = QString::fromLatin1(kDefaultFontName);
    m_fontSize = kDefaultFontSize;
    m_colorCaption = kImageColorCaption;
    m_colorBackground = kImageColorBackground;
    m_colorPopFormBackground = kDefaultColorPopFormBackground;
}

// Loads the stored properties, each with a default for a missing entry. The fields are set
// directly and the screen is brought up to date once at the end.
void ProductImage::ReadProperties(const qv::controls::PropertyBag& bag)
{
    const QFont ambient = parentWidget() ? parentWidget()->font() : QApplication::font();
    m_captionText = bag.ReadProperty(QStringLiteral("Caption"), kDefaultCaption).toString();
    const QVariant captionFont = bag.ReadProperty(QStringLiteral("CaptionFont"), ambient);
    // A stored value that is no font gives way to the parent's font.
    m_captionFont = captionFont.canConvert<QFont>() ? captionFont.value<QFont>() : ambient;
    fitCaption(m_captionFont);
    m_fontName = bag.ReadProperty(QStringLiteral("FontName"), QString::fromLatin1(kDefaultFontName)).toString();
    bool sizeOk = false;
    const float fontSize = bag.ReadProperty(QStringLiteral("FontSize"), kDefaultFontSize).toFloat(&sizeOk);
    // A size that cannot be read as a number falls back to the default. The colours have no such
    // check: an unreadable one becomes 0, which is black.
    m_fontSize = sizeOk ? fontSize : kDefaultFontSize;
    m_colorPopFormBackground =
        bag.ReadProperty(QStringLiteral("Color_PopFormBackground"), kDefaultColorPopFormBackground).toUInt();
    m_colorCaption = bag.ReadProperty(QStringLiteral("Color_Caption"), kImageColorCaption).toUInt();
    m_colorBackground = bag.ReadProperty(QStringLiteral("Color_Background"), kImageColorBackground).toUInt();
    Setup_Color(QString());
    // Needs the label width that fitCaption measured above.
    placeCaptionBlock();
    update();
}

void ProductImage::WriteProperties(qv::controls::PropertyBag& bag)
{
    const QFont ambient = parentWidget() ? parentWidget()->font() : QApplication::font();
    // Each default matches the one in ReadProperties for the same name, so a default changed in
    // one place must be changed in the other.
    bag.WriteProperty(QStringLiteral("FontName"), m_fontName, QString::fromLatin1(kDefaultFontName));
    bag.WriteProperty(QStringLiteral("FontSize"), m_fontSize, kDefaultFontSize);
    bag.WriteProperty(QStringLiteral("CaptionFont"), m_captionFont, ambient);
    bag.WriteProperty(QStringLiteral("Caption"), m_captionText, kDefaultCaption);
    bag.WriteProperty(QStringLiteral("Color_Caption"), m_colorCaption, kImageColorCaption);
    bag.WriteProperty(QStringLiteral("Color_Background"), m_colorBackground, kImageColorBackground);
    bag.WriteProperty(QStringLiteral("Color_PopFormBackground"), m_colorPopFormBackground,
                      kDefaultColorPopFormBackground);
    fitCaption(font());
    m_geo.Lbl_CaptionSpace.Width = m_geo.Lbl_Caption.Width;
    update();
}

} // namespace qv::other
