// Layout works in pixels: every distance of the frame is a whole number of pixels, and the twips of
// the stored design only ever multiplied pixel counts by the screen's twips per pixel.
#include "chartframe.h"

#include "chartcanvas.h"
#include "charterror.h"
#include "charttexts.h"
#include "clsrecordset.h"
#include "fontmap.h"
#include "messageboxport.h"
#include "olecolor.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QToolButton>

namespace qv::charts {

namespace {

// Builds the frame's child widgets and carries three flows through them: data-source events, focus
// changes and stored properties. An event passes through binds, which asks the kind's FrameForm
// whether to call the derived class's DisplayChartInit. Focus changes reach focusEntered and
// focusLeft, which share m_hasFocus and recolour caption and border through setCaptionColours.
// Layout runs in a fixed order: measureCaption, placeCaption, layoutHeader, placeChart, since each
// step uses sizes set by the one before. The data source is a borrowed pointer, and m_subscribed
// records whether this frame is on its listener list.
const QString kDefaultFontName = QStringLiteral("MS Sans Serif");

// The zoom button's two pictures: a frame with arrows out (zoom out to the chart alone) or in.
QIcon zoomIcon(bool outward)
{
    QPixmap pm(16, 16);
    // A new pixmap's pixels are undefined, so it must be cleared before only lines are drawn on
    // it.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 40, 40), 1.5));
    p.drawRect(QRectF(2.5, 2.5, 11, 11));
    p.setPen(QPen(QColor(30, 60, 150), 1.5));
    if (outward) {
        p.drawLine(QPointF(5, 5), QPointF(11, 11));
        p.drawLine(QPointF(5, 5), QPointF(5, 8));
        p.drawLine(QPointF(5, 5), QPointF(8, 5));
        p.drawLine(QPointF(11, 11), QPointF(11, 8));
        p.drawLine(QPointF(11, 11), QPointF(8, 11));
    } else {
        p.drawLine(QPointF(5, 5), QPointF(11, 11));
        p.drawLine(QPointF(8, 8), QPointF(8, 5));
        p.drawLine(QPointF(8, 8), QPointF(5, 8));
    }
    return QIcon(pm);
}

// isAncestorOf does not count a widget as its own ancestor, hence the separate test for outer
// itself. A null w, which Qt passes when no widget of the application has the focus, counts as
// outside, so leaving the application also leaves the frame.
bool inside(const QWidget* outer, const QWidget* w)
{
    return w && (w == outer || outer->isAncestorOf(w));
}

// The first three names are common to the kinds, and only the fourth differs. Identifiers count
// from 1, so the order is part of the interface: ExitFocus is 2 and the name passed in is 4.
QStringList frameEvents(const char* fourth)
{
    return {QStringLiteral("ChartStatusChange"), QStringLiteral("ExitFocus"), QStringLiteral("EnterFocus"),
            QString::fromLatin1(fourth)};
}

// The order here is the order in which writeKey is called for the sales pipeline and business
// charts. The organisation chart spells out its own list because its link colour sits between
// these keys.
const QStringList kLookKeys = {QStringLiteral("Caption"), QStringLiteral("Color_Title_Text"),
                               QStringLiteral("Color_Caption"), QStringLiteral("Color_Background"),
                               QStringLiteral("CaptionFont"), QStringLiteral("FontName"), QStringLiteral("FontSize")};

// Used twice: appended to the organisation chart's stored keys for writing, and walked by
// readFormProperties for restoring. A name added here is therefore both written and read, through
// storedText and restoreText.
const QStringList kColumnNameKeys = {QStringLiteral("F_MainID"),    QStringLiteral("F_ParentID"),
                                     QStringLiteral("F_FirstName"), QStringLiteral("F_LastName"),
                                     QStringLiteral("F_JobTitle"),  QStringLiteral("F_WorkPhone"),
                                     QStringLiteral("F_LevelOfInfluence")};

// Gives 0 for Color_Title_Text and for any key it does not know, which matches the initial value
// of m_colorTitleText.
quint32 colourDefault(const QString& key)
{
    if (key == QLatin1String("Color_Caption"))
        return kDefaultColorCaption;
    if (key == QLatin1String("Color_Background"))
        return kDefaultColorBackground;
    if (key == QLatin1String("Color_Hyper_Link"))
        return kDefaultColorHyperLink;
    return 0;
}

} // namespace

// The forms are built once, on the first call, and live until the program ends, so callers may
// keep the reference. They copy the key lists above, so the first call must come after those lists
// are initialised, not from another file's static initialiser. Field, and any value outside the
// enumeration, ends at kField.
const FrameForm& frameForm(ChartKind kind)
{
    static const FrameForm kField{frameEvents("Zoom"), OnDataSourceInit | OnDataSourceRefresh | OnUserEvent, false, 160,
                                  kLookKeys + QStringList{"ChartRecordset", "DisplayColsNumber"}};
    static const FrameForm kPipeline{frameEvents("Zoom"), OnUserEvent, false, 160,
                                     kLookKeys + QStringList{"ChartRecordset"}};
    static const FrameForm kOrganization{
        frameEvents("Jump"),
        OnDataSourceInit | OnDataSourceRefresh | OnExecuteQueryAfter | OnUpdateRecordAfter,
        true,
        701,
        QStringList{"Caption", "Color_Title_Text", "Color_Caption", "Color_Hyper_Link", "Color_Background",
                    "CaptionFont", "FontName", "FontSize", "EnableSwitch", "ChartRecordset"}
            + kColumnNameKeys};
    static const FrameForm kBusiness{frameEvents("Zoom"), OnUserEvent, false, 160,
                                     kLookKeys + QStringList{"Symbol", "ChartRecordset", "DisplayColsNumber"}};
    switch (kind) {
    case ChartKind::SalesPipeline:
        return kPipeline;
    case ChartKind::Organization:
        return kOrganization;
    case ChartKind::Business:
        return kBusiness;
    case ChartKind::Field:
        break;
    }
    return kField;
}

ChartFrame::ChartFrame(const QString& chartClass, const QString& newCaption, const QString& bagCaption,
                       const QList<int>& typeTexts, QWidget* parent)
    : QWidget(parent), m_bagCaption(bagCaption), m_class(chartClass), m_fontName(kDefaultFontName)
{
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    // The widget is not shown yet, so Qt holds the resize event back until it is. By then the
    // children that resizeEvent moves exist.
    resize(661, 267); // the design size, 9915 x 4005 twips

    m_captionSpace = new QLabel(this);
    m_captionSpace->setAutoFillBackground(true);
    m_caption = new QLabel(this);
    m_caption->setObjectName(QStringLiteral("Lbl_Caption"));
    m_caption->setTextFormat(Qt::PlainText); // an "&" in a caption is shown as it stands
    m_caption->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    m_caption->setAutoFillBackground(true);
    m_caption->setFont(qv::ui::mapFont(kDefaultFontName, 9.75));
    m_caption->setText(newCaption);
    m_type = new QComboBox(this);
    m_type->setObjectName(QStringLiteral("Cbo_Type"));
    m_type->resize(119, m_type->sizeHint().height());
    m_zoom = new QToolButton(this);
    m_zoom->setObjectName(QStringLiteral("Cmd_Zoom"));
    m_zoom->setFixedSize(23, 23);
    m_zoom->setFocusPolicy(Qt::NoFocus);
    m_image1 = zoomIcon(false);
    m_image2 = zoomIcon(true);
    m_zoom->setIcon(m_image2);
    m_view = new ChartView(this);
    m_label = new ValueLabel(this);
    m_label->hide();
    m_binding = new ChartLabelBinding(this, m_view, m_label, chartClass);
    m_menu = new QMenu(this);
    m_copy = m_menu->addAction(chartText(160));
    connect(m_copy, &QAction::triggered, this, [this] { (void)CopyAsBitmap(); });
    connect(m_zoom, &QToolButton::clicked, this, &ChartFrame::clickZoom);

    // The controls' own font: "MS Sans Serif" 8 as the system's screens set it.
    const QFont font = qv::ui::mapFont(kDefaultFontName, 8);
    // The caption keeps the larger font given to it above. Setting the frame's own font afterwards
    // lets labels added later by addHeaderLabel start with the same font.
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (w != m_caption && w != m_menu)
            w->setFont(font);
    }
    setFont(font);

    watchForMenu(m_caption);
    // Only a crossing of the frame's edge counts: a move from the type list to the chart view has
    // both ends inside and calls neither method. Passing this as context ends the connection when
    // the frame is destroyed.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        const bool wasIn = inside(this, old);
        const bool isIn = inside(this, now);
        if (isIn && !wasIn)
            focusEntered();
        else if (wasIn && !isIn)
            focusLeft();
    });

    {
        // Adding the first item makes it current, and the blocker keeps that change from being
        // announced. The connection below uses activated, which comes from a user's choice only,
        // so setting the index in code does not redraw the chart.
        const QSignalBlocker block(m_type);
        for (int number : typeTexts)
            m_type->addItem(chartText(number));
    }
    m_type->setVisible(!typeTexts.isEmpty()); // a control without chart types shows no list
    connect(m_type, &QComboBox::activated, this, [this](int) { DisplayChartInit(); });
    setCaptionColours(false);
    ApplyColor(QString());
}

// The data source is not owned, but it holds a pointer to this listener, which has to go before
// the frame does. It must still be alive here, or have been replaced through setChartRecordset
// first.
ChartFrame::~ChartFrame()
{
    if (m_recordset && m_subscribed)
        m_recordset->removeListener(this);
}

// Selects the first chart type, or no entry (-1) when the list is empty. No redraw follows,
// because activated is not sent for a change made in code.
void ChartFrame::setCaptionsOfNewControl()
{
    m_type->setCurrentIndex(m_type->count() > 0 ? 0 : -1);
}

// The old source is left before the new one is joined, so passing the same source twice still
// leaves one subscription. Null unbinds the frame, after which the destructor has nothing to
// remove.
void ChartFrame::setChartRecordset(qv::datasource::ClsRecordset* recordset)
{
    if (m_recordset && m_subscribed)
        m_recordset->removeListener(this);
    m_recordset = recordset;
    m_subscribed = recordset != nullptr;
    if (recordset)
        recordset->addListener(this);
}

// Changes the menu text at once. Events, stored keys and commands follow because they look up
// frameForm(m_kind) at each use. The link colour is reset for the organisation chart, so a colour
// set earlier by the host is lost.
void ChartFrame::setKind(ChartKind kind)
{
    m_kind = kind;
    m_copy->setText(chartText(frameForm(kind).menuText));
    if (kind == ChartKind::Organization)
        Color_Hyper_Link = qint32(kDefaultColorHyperLink);
}

// For a field chart the two load events are decided by the virtual redrawsOnInitAndRefresh, so a
// derived control can opt out of them. Everything else is a flag test: the organisation chart
// binds 1 + 2 + 8 + 16 = 27, and 27 & 4 is 0, so UserEvent does not redraw it.
bool ChartFrame::binds(DataEvent event) const
{
    if (m_kind == ChartKind::Field && (event == OnDataSourceInit || event == OnDataSourceRefresh))
        return redrawsOnInitAndRefresh();
    return (frameForm(m_kind).boundEvents & event) != 0;
}

void ChartFrame::DataSourceInit()
{
    if (binds(OnDataSourceInit))
        DisplayChartInit();
}

void ChartFrame::DataSourceRefresh()
{
    if (binds(OnDataSourceRefresh))
        DisplayChartInit();
}

void ChartFrame::UserEvent()
{
    if (binds(OnUserEvent))
        DisplayChartInit();
}

void ChartFrame::ExecuteQueryAfter()
{
    if (binds(OnExecuteQueryAfter))
        DisplayChartInit();
}

void ChartFrame::UpdateRecordAfter()
{
    if (binds(OnUpdateRecordAfter))
        DisplayChartInit();
}

// writeKey asks here for keys it does not handle itself, such as "Symbol" and the column names.
// The base answers with an empty text, which is also the default handed to the bag. A control that
// overrides this needs a matching restoreText to get its value back.
QString ChartFrame::storedText(const QString&) const
{
    return {};
}

void ChartFrame::restoreText(const QString&, const QString&) {}

QWidget* ChartFrame::fontSource() const
{
    return m_type;
}

QString ChartFrame::FontName() const
{
    return m_fontName;
}

// The size is read before any child changes, because it comes from fontSource, which is usually
// one of the widgets being changed. Each child is given a newly mapped font at that one size and
// keeps only its own boldness.
void ChartFrame::setFontName(const QString& name)
{
    m_fontName = name; // the name as given, whatever family it maps to here
    const double size = FontSize();
    applyToChildFonts([&](QFont& font) { font = qv::ui::mapFont(name, size, font.bold()); });
}

double ChartFrame::FontSize() const
{
    return fontSource()->font().pointSizeF();
}

void ChartFrame::setFontSize(double size)
{
    // Written as a negated comparison so that NaN is refused along with zero and negative sizes. A
    // refused size leaves all fonts as they were.
    if (!(size > 0))
        return;
    applyToChildFonts([size](QFont& font) { font.setPointSizeF(size); });
}

void ChartFrame::applyToChildFonts(const std::function<void(QFont&)>& change)
{
    // Unlike the constructor's loop, this search goes down through all levels, so widgets nested
    // inside the children change too. The frame's own font is left alone.
    for (QWidget* w : findChildren<QWidget*>()) {
        if (w == m_caption || w == m_menu)
            continue;
        QFont font = w->font();
        change(font);
        w->setFont(font);
    }
    // Labels of the caption bar size themselves to their text.
    for (QLabel* l : findChildren<QLabel*>()) {
        if (l != m_caption && l != m_captionSpace)
            l->adjustSize();
    }
    // New fonts can change the size of caption-bar widgets, so they are placed again. The limit of
    // 50 pixels is the one resizeEvent uses, below which no layout is done.
    if (width() > 50 && height() > 50)
        layoutHeader(10);
    update();
}

// The colour shows at once only while the frame has the focus. Otherwise the caption stays in the
// active-border colour and this one appears at the next focusEntered.
void ChartFrame::setColor_Caption(quint32 color)
{
    m_colorCaption = color;
    ApplyColor(QStringLiteral("Color_Caption"));
}

// The base ApplyColor has no branch for this name, so here the value is just stored. An override
// of ApplyColor is still told about the change.
void ChartFrame::setColor_Title_Text(quint32 color)
{
    m_colorTitleText = color;
    ApplyColor(QStringLiteral("Color_Title_Text"));
}

void ChartFrame::setColor_Background(quint32 color)
{
    m_colorBackground = color;
    ApplyColor(QStringLiteral("Color_Background"));
}

// Strip, caption and border take the same colour and so read as one shape. The labels repaint
// through their palettes, while the border is drawn by paintEvent from m_borderColor and needs the
// update call.
void ChartFrame::setCaptionColours(bool focused)
{
    const QColor c = qv::ui::oleToColor(focused ? m_colorCaption : kActiveBorderColor);
    for (QLabel* l : {m_caption.data(), m_captionSpace.data()}) {
        QPalette pal = l->palette();
        pal.setColor(QPalette::Window, c);
        pal.setColor(QPalette::WindowText, Qt::white);
        l->setPalette(pal);
    }
    m_borderColor = c;
    update();
}

// An empty name calls the method again once per colour. Those calls are virtual, so an override
// sees each name singly. An unknown name does nothing.
void ChartFrame::ApplyColor(const QString& name)
{
    if (name.isEmpty()) {
        ApplyColor(QStringLiteral("Color_Title_Text"));
        ApplyColor(QStringLiteral("Color_Caption"));
        ApplyColor(QStringLiteral("Color_Background"));
    } else if (name == QLatin1String("Color_Caption")) {
        setCaptionColours(m_hasFocus);
    } else if (name == QLatin1String("Color_Background")) {
        QPalette pal = palette();
        pal.setColor(QPalette::Window, qv::ui::oleToColor(m_colorBackground));
        setPalette(pal);
        // The caption keeps its own colours.
        setCaptionColours(m_hasFocus);
    }
}

QFont ChartFrame::CaptionFont() const
{
    return m_caption->font();
}

void ChartFrame::setCaptionFont(const QFont& font)
{
    m_caption->setFont(font);
}

QString ChartFrame::Caption() const
{
    return m_caption->text();
}

// The caption is measured even in a very small frame, so the size is ready for later. Placing must
// come before layoutHeader, because centredTop reads the caption's position and height.
void ChartFrame::setCaption(const QString& caption)
{
    m_caption->setText(caption);
    measureCaption();
    if (width() > 50 && height() > 50) {
        placeCaption();
        layoutHeader(10);
    }
}

// Holds the number within 1 to 12: 0 becomes 1, 8 stays 8 and 13 becomes 12. ReadProperties writes
// the field directly and skips this limit.
void ChartFrame::setDisplayColsNumber(qint32 n)
{
    m_displayColsNumber = n <= 0 ? 1 : n >= 13 ? 12 : n;
}

// Padding is measured as real spaces in the caption font, so it grows with the font. A text 100
// pixels wide with its spaces and 16 high gives a caption of 100 x 22, since 3 * BW adds 6.
// m_captionText keeps the bare 100 x 16 for placeCaption.
void ChartFrame::measureCaption(int pad)
{
    const QString spaces(pad, QLatin1Char(' '));
    const QFontMetrics fm(m_caption->font());
    m_captionText = QSize(fm.horizontalAdvance(spaces + m_caption->text() + spaces), fm.height());
    m_caption->resize(m_captionText.width(), m_captionText.height() + 3 * BW);
    m_captionSpace->resize(m_caption->width(), m_captionSpace->height());
}

// Needs measureCaption first. With a measured text of 100 x 16, the strip is 102 x 6 at the top
// and the caption lies below it at y 6, 102 x 22, ending at 28.
void ChartFrame::placeCaption()
{
    m_captionSpace->setGeometry(0, 0, m_captionText.width() + BW, 3 * BW);
    m_caption->setGeometry(0, 3 * BW, m_captionSpace->width(), m_captionText.height() + 3 * BW);
}

// The frame owns the label, and as a child it follows later font changes. The caller has to place
// it, usually in layoutHeader, and to show it if the frame is already visible.
QLabel* ChartFrame::addHeaderLabel(const QString& text)
{
    auto* label = new QLabel(text, this);
    label->setTextFormat(Qt::PlainText);
    label->adjustSize();
    return label;
}

// Centres between the frame's top edge and the caption's bottom, strip included. With the caption
// ending at 28, a button 23 high gets (28 - 23) / 2 = 2. A widget taller than that span can get a
// negative top.
int ChartFrame::centredTop(int h) const
{
    return (m_caption->y() + m_caption->height() - h) / 2;
}

// The zoom button moves first because the list is placed from it. In a frame 661 wide with margin
// 10, the button goes to 661 - 23 - 10 = 628 and the list to 628 - 119 - 10 = 499.
void ChartFrame::layoutHeader(int margin)
{
    m_zoom->move(width() - m_zoom->width() - margin, centredTop(m_zoom->height()));
    m_type->move(m_zoom->x() - m_type->width() - margin, centredTop(m_type->height()));
}

void ChartFrame::placeChart(const QRect& area)
{
    m_view->setGeometry(area);
}

void ChartFrame::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // This first measuring, with the control's own padding, lasts only when the frame is too small
    // for layout. Otherwise the caption is measured again below with the default padding before
    // anything is placed.
    measureCaption(resizeCaptionPad());
    if (!(width() > 50 && height() > 50))
        return;
    measureCaption();
    placeCaption();
    layoutHeader(10);
    // Leaves 3 pixels around the chart, one more than the border's width, so the view does not
    // cover the border. With the caption ending at 28 in a 661 x 267 frame, top is 31 and the area
    // is 655 x 233, ending at 264.
    const int top = m_caption->y() + m_caption->height() + 3;
    placeChart(QRect(3, top, width() - 2 * 3, height() - (top + 3)));
}

void ChartFrame::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter p(this);
    p.setPen(QPen(m_borderColor, BW));
    p.setBrush(Qt::NoBrush);
    // The border's line stands half inside the control: the frame around the whole control.
    p.drawRect(QRectF(BW / 2.0, BW / 2.0, width() - BW, height() - BW));
}

void ChartFrame::focusEntered()
{
    if (m_hasFocus)
        return; // the focus given back after a cancelled leave is no new entry
    // State, binding and colours are set before the signals go out, so a handler that asks
    // HasFocus gets the new answer.
    m_hasFocus = true;
    m_binding->setHasFocus(true);
    setCaptionColours(true);
    Q_EMIT EnterFocus();
    Q_EMIT ChartStatusChange();
}

void ChartFrame::focusLeft()
{
    if (!m_hasFocus)
        return;
    bool cancel = false;
    // The handler answers through the reference, so it must be connected directly and run before
    // this call returns. With no handler, cancel stays false and the focus leaves.
    Q_EMIT ExitFocus(cancel);
    if (cancel) {
        // m_hasFocus is still true here, so the focusEntered caused by this call returns at once
        // and no signals repeat. The focus goes to the frame itself, not to the child that had it.
        setFocus(Qt::OtherFocusReason);
        return;
    }
    m_hasFocus = false;
    m_binding->setHasFocus(false);
    setCaptionColours(false);
    Q_EMIT ChartStatusChange();
}

// The tag holds the state and the icon shows what the next click will do. It starts at "0", so the
// first click sends ZoomOut (1) and sets "1", and the second sends Zoomin (0) and sets "0" again.
// The frame does not resize itself: acting on the signal is the host's part.
void ChartFrame::clickZoom()
{
    int mode;
    if (m_zoomTag.toInt() != 0) {
        m_zoom->setIcon(m_image2);
        m_zoomTag = QStringLiteral("0");
        mode = Zoomin;
    } else {
        m_zoom->setIcon(m_image1);
        m_zoomTag = QStringLiteral("1");
        mode = ZoomOut;
    }
    Q_EMIT Zoom(mode); // what the host writes back is not used
}

// Moving the focus runs focusEntered and its signals before the check below, so hosts hear of the
// entry before the menu opens. popup returns at once, so True means the menu was opened, not that
// an item was chosen.
bool ChartFrame::ShowPopupMenu(const QPoint& globalPos)
{
    setFocus(Qt::MouseFocusReason);
    // The menu opens only when the focus really came in (a host that refused it keeps it away).
    if (!focusIsInside(this))
        return false;
    m_menu->popup(globalPos);
    return true;
}

void ChartFrame::watchForMenu(QWidget* w)
{
    w->installEventFilter(this);
}

// Catches presses on widgets registered with watchForMenu. The right press is consumed even when
// the menu stays closed, so the watched widget does not see it. Other events pass on unchanged.
bool ChartFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && watched != this) {
        auto* me = static_cast<QMouseEvent*>(event);
        if (me->button() == Qt::RightButton) {
            ShowPopupMenu(me->globalPosition().toPoint());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ChartFrame::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        ShowPopupMenu(event->globalPosition().toPoint());
        return;
    }
    QWidget::mousePressEvent(event);
}

// The picture has the view's present size, so a copy changes with the size of the control.
// Printing does not use it: printChart hands the printer to the view.
QImage ChartFrame::chartPicture() const
{
    return m_view->toImage(m_view->size());
}

Status ChartFrame::printChart(QPrinter& printer) const
{
    return m_view->print(printer);
}

Status ChartFrame::CopyAsBitmap()
{
    const QImage picture = chartPicture();
    // Checked before the clipboard is cleared, so a failed copy leaves its contents in place. The
    // error is both shown and returned, which is why the menu action can drop the result.
    if (picture.isNull()) {
        const ErrorInfo e = ErrorInfo::make(481, QStringLiteral("Invalid picture"));
        ShowErrorMessage(QStringLiteral("CopyasBitmap"), qint32(e.number), e.description);
        return e;
    }
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setImage(picture);
    return {};
}

// The answer is the reverse of the Status: True means that an error occurred and has been shown.
bool ChartFrame::printOn(QPrinter& printer)
{
    if (const Status s = printChart(printer); !s) {
        ShowErrorMessage(QStringLiteral("ChartsPrint"), qint32(s.error().number), s.error().description);
        return true;
    }
    return false;
}

bool ChartFrame::ChartsPrint()
{
    QPrinter printer; // the default printer, no dialog
    return printOn(printer);
}

// Without a data source every word gives U_Err, "Print" included. "Refresh" has a status only for
// a kind whose form sets refreshes. For the others it falls through to the last line and also
// gives U_Err.
Enum_GetControlStatus ChartFrame::GetControlStatus(const QString& StatusString) const
{
    if (!m_recordset)
        return U_Err;
    if (StatusString == QLatin1String("Refresh") && frameForm(m_kind).refreshes)
        return m_recordset->EditStatus() == qv::datasource::Enum_EditStatus::E_Nothing ? U_No : U_Yes;
    return StatusString == QLatin1String("Print") ? U_Yes : U_Err;
}

// True means the command was refused. "Print" answers False even after a printing error, which
// printOn has already shown. "Refresh" for a kind that does not support it goes on to the message
// box like an unknown word.
bool ChartFrame::ControlCommand(const QString& CommandString)
{
    if (CommandString == QLatin1String("Print")) {
        (void)ChartsPrint();
        return false;
    }
    if (CommandString == QLatin1String("Refresh") && frameForm(m_kind).refreshes) {
        // Without a data source there is nothing to reload: refused without a message.
        if (!m_recordset)
            return true;
        (void)m_recordset->RefreshDataSource();
        return false;
    }
    qv::ui::messageBoxPort()->information(QStringLiteral("ControlCommand"),
                                          QStringLiteral("不支持") + CommandString + QStringLiteral("方法！"));
    return true;
}

// Font name and size come through the virtual getters, so a control that overrides them also
// changes what the chart is drawn with. The type is passed on as given and may be empty.
ChartLook ChartFrame::chartLook(std::optional<int> type) const
{
    ChartLook look;
    look.type = type;
    look.caption = Caption();
    look.fontName = FontName();
    look.fontSize = FontSize();
    look.valueAxisTitle = m_binding->ValueAxisTitle();
    look.categoryAxisTitle = m_binding->CategoryAxisTitle();
    return look;
}

void ChartFrame::clearChart()
{
    m_view->space().Clear();
}

void ChartFrame::reportDisplayError(const ErrorInfo& error)
{
    ShowErrorMessage(QStringLiteral("DisplayChartInit"), qint32(error.number), error.description);
}

void ChartFrame::writeKey(ChartPropertyBag& bag, const QString& key) const
{
    if (key == QLatin1String("Caption")) {
        bag.WriteProperty(key, Variant::fromString(Caption()), Variant::fromString(m_bagCaption));
    } else if (key.startsWith(QLatin1String("Color_"))) {
        // Any "Color_" key other than the three named ones is written with the link colour, so a
        // new colour key needs its own case here and in colourDefault.
        const quint32 colour = key == QLatin1String("Color_Title_Text") ? m_colorTitleText
            : key == QLatin1String("Color_Caption")                     ? m_colorCaption
            : key == QLatin1String("Color_Background")                  ? m_colorBackground
                                                                        : quint32(Color_Hyper_Link);
        // Casting to a signed number keeps the bits: 0x8000000A is stored as -2147483638, and the
        // cast back to quint32 on reading restores it.
        bag.WriteProperty(key, Variant::fromLong(qint32(colour)), Variant::fromLong(qint32(colourDefault(key))));
    } else if (key == QLatin1String("CaptionFont")) {
        bag.WriteFont(key, CaptionFont());
    } else if (key == QLatin1String("FontName")) {
        bag.WriteProperty(key, Variant::fromString(FontName()), Variant::fromString(kDefaultFontName));
    } else if (key == QLatin1String("FontSize")) {
        // The organisation chart stores its size as a Single and the other kinds as a Currency, so
        // the two branches must stay apart to keep each kind's stored type.
        if (m_kind == ChartKind::Organization) {
            bag.WriteProperty(key, Variant::fromSingle(float(FontSize())), Variant::fromSingle(8));
        } else {
            const Currency size = Currency::fromDouble(FontSize()).valueOr(Currency::fromLong(8));
            bag.WriteProperty(key, Variant::fromCurrency(size), Variant::fromCurrency(Currency::fromLong(8)));
        }
    } else if (key == QLatin1String("ChartRecordset")) {
        bag.WriteObject(key, m_recordset);
    } else if (key == QLatin1String("DisplayColsNumber")) {
        bag.WriteProperty(key, Variant::fromLong(m_displayColsNumber), Variant::fromLong(8));
    } else if (key == QLatin1String("EnableSwitch")) {
        bag.WriteProperty(key, Variant::fromBoolean(switchVisible()), Variant::fromBoolean(true));
    } else {
        bag.WriteProperty(key, Variant::fromString(storedText(key)), Variant::fromString(QString()));
    }
}

void ChartFrame::WriteProperties(ChartPropertyBag& bag) const
{
    // Field charts do not use their form's storedKeys here, because derived controls insert keys
    // of their own through writeCaptions and writeBeforeRecordset. A key added only to that list
    // would not be written for them.
    if (m_kind != ChartKind::Field) {
        for (const QString& key : frameForm(m_kind).storedKeys)
            writeKey(bag, key);
        return;
    }
    bag.WriteProperty(QStringLiteral("Caption"), Variant::fromString(Caption()), Variant::fromString(m_bagCaption));
    writeCaptions(bag);
    // Colours are stored as signed numbers (a system colour is negative).
    const auto writeColour = [&bag](const char* key, quint32 colour, quint32 def) {
        bag.WriteProperty(QString::fromLatin1(key), Variant::fromLong(qint32(colour)), Variant::fromLong(qint32(def)));
    };
    writeColour("Color_Title_Text", m_colorTitleText, 0);
    writeColour("Color_Caption", m_colorCaption, kDefaultColorCaption);
    writeColour("Color_Background", m_colorBackground, kDefaultColorBackground);
    bag.WriteFont(QStringLiteral("CaptionFont"), CaptionFont());
    bag.WriteProperty(QStringLiteral("FontName"), Variant::fromString(FontName()), Variant::fromString(kDefaultFontName));
    // The size is kept as a currency value (four decimals), as stored bags have always held it.
    const Currency size = Currency::fromDouble(FontSize()).valueOr(Currency::fromLong(8));
    bag.WriteProperty(QStringLiteral("FontSize"), Variant::fromCurrency(size), Variant::fromCurrency(Currency::fromLong(8)));
    writeBeforeRecordset(bag);
    bag.WriteObject(QStringLiteral("ChartRecordset"), m_recordset);
    if (hasDisplayColsNumber())
        bag.WriteProperty(QStringLiteral("DisplayColsNumber"), Variant::fromLong(m_displayColsNumber), Variant::fromLong(8));
}

void ChartFrame::readFormProperties(const ChartPropertyBag& bag)
{
    // The organisation chart reads its keys in a fixed order, nothing protected.
    const QFont ambient = qv::ui::mapFont(kDefaultFontName, 9.75);
    const auto text = [&bag](const char* key, const QString& def) {
        return bag.ReadProperty(QString::fromLatin1(key), Variant::fromString(def)).displayText();
    };
    m_caption->setText(text("Caption", m_bagCaption));
    m_caption->setFont(bag.ReadFont(QStringLiteral("CaptionFont"), ambient));
    setFontName(text("FontName", kDefaultFontName));
    // A value that cannot be read as a number becomes 8. One that reads as zero or less is refused
    // by setFontSize, so the present size stays.
    setFontSize(bag.ReadProperty(QStringLiteral("FontSize"), Variant::fromSingle(8)).toDouble().valueOr(8.0));
    m_caption->setFont(bag.ReadFont(QStringLiteral("CaptionFont"), ambient));
    if (m_recordset && m_subscribed)
        m_recordset->removeListener(this);
    m_recordset = bag.ReadObject(QStringLiteral("ChartRecordset"));
    // The flag must fall together with the pointer change. Otherwise the destructor would try to
    // remove this frame from a source it did not join. A later setChartRecordset subscribes again.
    m_subscribed = false;
    const auto colour = [&bag](const char* key) {
        const qint32 def = qint32(colourDefault(QString::fromLatin1(key)));
        return quint32(bag.ReadProperty(QString::fromLatin1(key), Variant::fromLong(def)).toLong().valueOr(def));
    };
    m_colorTitleText = colour("Color_Title_Text");
    m_colorCaption = colour("Color_Caption");
    Color_Hyper_Link = qint32(colour("Color_Hyper_Link"));
    m_colorBackground = colour("Color_Background");
    // The switch stays visible whatever was stored (the hosts store False and rely on the button);
    // True, also when nothing is stored, clicks it once.
    if (bag.ReadProperty(QStringLiteral("EnableSwitch"), Variant::fromBoolean(true)).toBoolean().valueOr(false))
        clickSwitch();
    // The colour fields were set directly, without their setters, so they are applied here in one
    // go. The layout follows once caption, fonts and switch are settled.
    ApplyColor(QString());
    relayout();
    for (const QString& key : kColumnNameKeys)
        restoreText(key, bag.ReadProperty(key, Variant::fromString(QString())).displayText());
}

void ChartFrame::ReadProperties(const ChartPropertyBag& bag)
{
    if (m_kind == ChartKind::Organization) {
        readFormProperties(bag);
        return;
    }
    const QFont ambient = qv::ui::mapFont(kDefaultFontName, 9.75);
    m_caption->setText(bag.ReadProperty(QStringLiteral("Caption"), Variant::fromString(m_bagCaption)).displayText());
    m_caption->setFont(bag.ReadFont(QStringLiteral("CaptionFont"), ambient));
    readCaptions(bag);
    const QString name = bag.ReadProperty(QStringLiteral("FontName"), Variant::fromString(kDefaultFontName)).displayText();
    const double size = bag.ReadProperty(QStringLiteral("FontSize"), Variant::fromCurrency(Currency::fromLong(8)))
                            .toDouble()
                            .valueOr(8.0);
    // The size goes first because setFontName maps the new font at the size FontSize reports. In
    // the other order the name would be mapped at the old size.
    setFontSize(size);
    setFontName(name);
    measureCaption();
    placeCaption();
    if (hasDisplayColsNumber()) {
        // A stored number is taken as it stands.
        m_displayColsNumber = bag.ReadProperty(QStringLiteral("DisplayColsNumber"), Variant::fromLong(8)).toLong().valueOr(8);
    }
    if (m_kind == ChartKind::Business)
        restoreText(QStringLiteral("Symbol"),
                    bag.ReadProperty(QStringLiteral("Symbol"), Variant::fromString(QString())).displayText());
    readBeforeRecordset(bag);
    // A stored data source is kept without its events, as bags have always restored it.
    if (m_recordset && m_subscribed)
        m_recordset->removeListener(this);
    m_recordset = bag.ReadObject(QStringLiteral("ChartRecordset"));
    m_subscribed = false;
    const auto readColour = [&bag](const char* key, quint32 def) {
        const Variant fallback = Variant::fromLong(qint32(def));
        // A stored value that does not convert to a Long gives the default instead, so a damaged
        // entry does not stop the rest from being read.
        return quint32(bag.ReadProperty(QString::fromLatin1(key), fallback).toLong().valueOr(qint32(def)));
    };
    m_colorTitleText = readColour("Color_Title_Text", 0);
    m_colorCaption = readColour("Color_Caption", kDefaultColorCaption);
    m_colorBackground = readColour("Color_Background", kDefaultColorBackground);
    ApplyColor(QString());
}

} // namespace qv::charts
