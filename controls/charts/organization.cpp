// Children are placed in pixels; the rules that decide them (fitting, centring, scroll ranges) are
// worked in twips, where they are stated, and rounded to whole pixels only when a child is moved.
// A box removed by a rebuild before the jump timer ticks raises no Jump: each click remembers the
// build it was made on.
#include "organization.h"

#include "charterror.h"
#include "charttexts.h"
#include "clsfields.h"
#include "clsrecordset.h"
#include "orgviewport.h"
#include "twipsscale.h"

#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>
#include <QShowEvent>
#include <QToolButton>

#include <cmath>

namespace qv::charts {

namespace {

// A pixel is 15 twips at 96 dpi, which gives the 255. The constructor fixes the bars to this
// thickness and ReSize places them with it again, so both must use the same number.
constexpr int kScrollBarPixels = 17; // 255 twips
constexpr int kSwitchPixels = 21;    // 315 twips
// Largest first: chooseZoom takes the first factor at which the tree fits, so the order decides
// the result, and the last entry stands when none fits.
constexpr int kFitCandidates[] = {100, 75, 66, 50, 33, 25, 10};
// Shares one int with the zoom factors and with 0 for thumbnail mode, so it must stay a value that
// none of them uses.
constexpr int kZoomFit = -1;
// The largest picture copied: beyond it a copy reports an invalid picture (printing has no limit).
constexpr qint64 kMaxPicturePixels = qint64(1) << 26;

// The switch button's picture: a chart and a list side by side, black on transparent.
QIcon switchIcon()
{
    // A one pixel pen makes drawRect cover one pixel more than its width and height: the right
    // lower box, x 10 and width 6, fills columns 10 to 16, the last of the 17.
    QPixmap pm(17, 17);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(QPen(Qt::black, 1));
    p.drawRect(5, 1, 6, 4);
    p.drawLine(8, 5, 8, 8);
    p.drawLine(3, 8, 13, 8);
    p.drawLine(3, 8, 3, 10);
    p.drawLine(13, 8, 13, 10);
    p.drawRect(0, 11, 6, 4);
    p.drawRect(10, 11, 6, 4);
    return QIcon(pm);
}

int roundPixels(double twips, double perPixel)
{
    return int(std::nearbyint(twips / perPixel));
}

} // namespace

// m_template takes m_px and m_py, so the class must go on declaring those two before it; members
// are initialised in the order of declaration. At 96 dpi both are 1440 / 96 = 15 twips per pixel.
Organization::Organization(QWidget* parent)
    : ChartFrame(QStringLiteral("Organization"), QStringLiteral("Organization"), QStringLiteral("Organization"), {},
                 parent),
      m_px(1440.0 / qv::ui::TwipsScale::forDevice(this).dpiX()),
      m_py(1440.0 / qv::ui::TwipsScale::forDevice(this).dpiY()),
      m_template(m_px, m_py)
{
    setKind(ChartKind::Organization);
    chartView()->hide();
    zoomButton()->hide();

    // The template box as designed: never shown, measures every box and is their pattern.
    m_template.setFontSize(9.75f);
    m_template.setTexts(QStringLiteral("First Name"), QStringLiteral("Last Name"), QStringLiteral("Job Title"),
                        QStringLiteral("Work Phone"));

    m_viewport = new OrgViewport(m_layout, m_px, m_py, this);
    m_viewport->setObjectName(QStringLiteral("Pic_Chart"));
    m_hBar = new QScrollBar(Qt::Horizontal, this);
    m_hBar->setObjectName(QStringLiteral("HSl_Chart"));
    m_vBar = new QScrollBar(Qt::Vertical, this);
    m_vBar->setObjectName(QStringLiteral("VSl_Chart"));
    m_hBar->setFixedHeight(kScrollBarPixels);
    m_vBar->setFixedWidth(kScrollBarPixels);
    // The scroll bars never keep the focus.
    m_hBar->setFocusPolicy(Qt::NoFocus);
    m_vBar->setFocusPolicy(Qt::NoFocus);
    // Later code changes the maximum alone. The minimum stays 0, so value 0 means the canvas's
    // left or top edge.
    m_hBar->setRange(0, 0);
    m_vBar->setRange(0, 0);
    m_switch = new QToolButton(this);
    m_switch->setObjectName(QStringLiteral("Cmd_Switch"));
    m_switch->setFixedSize(kSwitchPixels, kSwitchPixels);
    m_switch->setIcon(switchIcon());
    m_switch->setIconSize(QSize(17, 17));
    m_switch->setFocusPolicy(Qt::NoFocus);
    connect(m_switch, &QToolButton::clicked, this, [this] { Q_EMIT SwitchCommand(); });

    // The bars count pixels and the canvas is placed in twips, moving against the bar: value 40 at
    // 15 twips per pixel puts the left edge at -600. The other coordinate is read back from the
    // canvas, so each bar moves one axis.
    connect(m_hBar, &QScrollBar::valueChanged, this,
            [this](int v) { moveCanvas(-v * m_px, m_viewport->canvas().top()); });
    connect(m_vBar, &QScrollBar::valueChanged, this,
            [this](int v) { moveCanvas(m_viewport->canvas().left(), -v * m_py); });
    connect(m_viewport, &OrgViewport::pressed, this, [this](Qt::MouseButton button, qint32, const QPoint& at) {
        if (button == Qt::RightButton)
            ShowChartMenu(at);
    });
    connect(m_viewport, &OrgViewport::nameClicked, this, &Organization::boxJumped);

    m_timer.setSingleShot(true);
    m_timer.setInterval(20);
    connect(&m_timer, &QTimer::timeout, this, &Organization::tick);

    buildMenu();
    // Comes after the viewport is created, because the background colour is pushed into it as well
    // as into the template.
    ApplyColor(QString());
    // Hidden explicitly, so showing the chart does not bring the bars up with the other children;
    // canvasResized and ReSize show them when the canvas does not fit.
    m_hBar->hide();
    m_vBar->hide();
}

Organization::~Organization() = default;

// Puts the thumbnail item before the first action already in the frame's menu and the zoom submenu
// at the end. Were that menu empty, value(0) would give null and insertAction would append
// instead.
void Organization::buildMenu()
{
    QMenu* menu = popupMenu();
    QAction* copy = menu->actions().value(0);
    QAction* thumbnail = new QAction(chartText(700), menu);
    thumbnail->setObjectName(QStringLiteral("mnu_ZoomMin"));
    menu->insertAction(copy, thumbnail);
    m_zoomItems.append({0, thumbnail});
    m_zoomMenu = menu->addMenu(chartText(702));
    m_zoomMenu->menuAction()->setObjectName(QStringLiteral("mnu_ZoomFont"));
    // Each pair is a zoom factor and the number of its chart text.
    const QPair<int, int> items[] = {{10, 703}, {25, 704}, {33, 705}, {50, 706},
                                     {66, 707}, {75, 708}, {100, 709}, {kZoomFit, 710}};
    for (const auto& [factor, text] : items) {
        QAction* a = m_zoomMenu->addAction(chartText(text));
        a->setObjectName(factor == kZoomFit ? QStringLiteral("mnu_ZoomFit") : QStringLiteral("mnu_Zoom%1").arg(factor));
        m_zoomItems.append({factor, a});
    }
    // The items sit in two menus and their check marks are kept exclusive by hand in chooseZoom.
    // The mark set here must agree with the initial m_zoomPercent of 100.
    for (const auto& [factor, action] : m_zoomItems) {
        action->setCheckable(true);
        action->setChecked(factor == 100);
        connect(action, &QAction::triggered, this, [this, f = factor] { chooseZoom(f); });
    }
}

QAction* Organization::zoomAction(int item) const
{
    for (const auto& [factor, action] : m_zoomItems) {
        if (factor == item)
            return action;
    }
    return nullptr;
}

// Answers -2 when no item is checked, since -1 already means Zoom to Fit. After a fit this gives
// -1, while ZoomPercent gives the factor that was picked.
int Organization::checkedZoom() const
{
    for (const auto& [factor, action] : m_zoomItems) {
        if (action->isChecked())
            return factor;
    }
    return -2;
}

// setChecked does not emit triggered, so clearing the marks starts no rebuild.
void Organization::clearZoomChecks()
{
    for (const auto& item : m_zoomItems)
        item.second->setChecked(false);
}

QString Organization::EnableSwitch() const
{
    return m_switchShown ? QStringLiteral("True") : QStringLiteral("False");
}

Status Organization::setEnableSwitch(const QString& value)
{
    const auto on = Variant::fromString(value).toBoolean();
    if (!on)
        return ErrorInfo::make(err::TypeMismatch);
    m_switchShown = on.value();
    m_switch->setVisible(m_switchShown);
    return {};
}

bool Organization::switchVisible() const
{
    // The stored flag and not the button's isVisible(), which is false whenever the chart itself
    // is hidden.
    return m_switchShown;
}

void Organization::clickSwitch()
{
    Q_EMIT SwitchCommand();
}

// The two arrays are matched by position, and restoreText repeats the same order. A new column has
// to go into both arrays of both methods, with the loop bounds raised. An unknown key gives a null
// string.
QString Organization::storedText(const QString& key) const
{
    const QString* columns[] = {&m_columns.mainId,   &m_columns.parentId,  &m_columns.firstName,       &m_columns.lastName,
                                &m_columns.jobTitle, &m_columns.workPhone, &m_columns.levelOfInfluence};
    const char* keys[] = {"F_MainID", "F_ParentID", "F_FirstName", "F_LastName", "F_JobTitle", "F_WorkPhone",
                          "F_LevelOfInfluence"};
    for (int i = 0; i < 7; ++i) {
        if (key == QLatin1String(keys[i]))
            return *columns[i];
    }
    return {};
}

// An unknown key is ignored. The names are only stored here; the next build reads them.
void Organization::restoreText(const QString& key, const QString& value)
{
    QString* columns[] = {&m_columns.mainId,   &m_columns.parentId,  &m_columns.firstName,       &m_columns.lastName,
                          &m_columns.jobTitle, &m_columns.workPhone, &m_columns.levelOfInfluence};
    const char* keys[] = {"F_MainID", "F_ParentID", "F_FirstName", "F_LastName", "F_JobTitle", "F_WorkPhone",
                          "F_LevelOfInfluence"};
    for (int i = 0; i < 7; ++i) {
        if (key == QLatin1String(keys[i]))
            *columns[i] = value;
    }
}

// The colour is kept as a signed number and hyperLinkColor converts it back, so values above
// 0x7FFFFFFF survive: 0xFFFFFFFF is held as -1.
void Organization::setColor_Hyper_Link(quint32 color)
{
    Color_Hyper_Link = qint32(color);
    ApplyColor(QStringLiteral("Color_Hyper_Link"));
}

// An empty name applies three colours by calling itself once for each, and the frame is not called
// with the empty name. Color_Caption has no branch below, so the frame's ApplyColor alone deals
// with it.
void Organization::ApplyColor(const QString& name)
{
    if (name.isEmpty()) {
        // The name colour is not pushed here: boxes keep theirs until it is set.
        for (const char* key : {"Color_Title_Text", "Color_Caption", "Color_Background"})
            ApplyColor(QString::fromLatin1(key));
        return;
    }
    ChartFrame::ApplyColor(name);
    // The template is coloured along with the placed boxes because the next build makes its boxes
    // from it; otherwise a rebuild would bring the old colours back.
    const auto eachBox = [this](const auto& set) {
        set(m_template);
        for (OrgElement& b : m_layout.boxes)
            set(b);
    };
    if (name == QLatin1String("Color_Title_Text")) {
        eachBox([c = Color_Title_Text()](OrgElement& b) { b.setColor_Title_Text(c); });
    } else if (name == QLatin1String("Color_Background")) {
        eachBox([c = Color_Background()](OrgElement& b) { b.setColor_Background(c); });
        m_viewport->setBackColor(Color_Background());
        m_viewport->setCanvasBackColor(Color_Background());
    } else if (name == QLatin1String("Color_Hyper_Link")) {
        eachBox([c = hyperLinkColor()](OrgElement& b) { b.setColor_Hyper_Link(c); });
    }
    m_viewport->update();
}

QString Organization::FontName() const
{
    return m_template.FontName();
}

// Changes the template alone; boxes already placed are not touched until a build.
void Organization::setFontName(const QString& name)
{
    m_template.setFontName(name);
}

void Organization::setFontSize(double size)
{
    m_fontSize = float(size);
}

QRectF Organization::canvasRect() const
{
    return m_viewport->canvas();
}

void Organization::report(const ErrorInfo& error) const
{
    ShowErrorMessage(chartText(1), qint32(error.number), error.description);
}

bool Organization::DisplayChartInit()
{
    return build(prepareOrgData(ChartRecordset(), m_columns));
}

// Takes the rows already read, so that Zoom to Fit need not read them twice. True means a failure
// was reported. Without a data source the answer is False with an empty chart, and an error
// carried in data is not reported.
bool Organization::build(Result<OrgData> data)
{
    // The old boxes go first: a failed build leaves an empty chart.
    ++m_generation;
    m_layout = OrgLayout{};
    m_viewport->update();
    qv::datasource::ClsRecordset* rs = ChartRecordset();
    if (!rs)
        return false;
    if (!data) {
        report(data.error());
        return true;
    }
    const OrgData d = std::move(data).value();
    // Size 8 at 75 % gives 6. Thumbnail mode is zoom 0 and so gives size 0, which means boxes
    // without texts.
    const float size = m_fontSize * float(m_zoomPercent) / 100.0f;
    const OrgBoxSize box = measureOrgBoxes(m_template, d.rows, size);
    m_extent = measureOrgShape(d.shape, box);
    setCanvasSize(double(m_extent.treeWidth + kOrgGap), double(m_extent.treeHeight + kOrgGap));
    m_template.resize(box.width, box.height);
    placeOrgShape(d.shape, d.rows, m_template, box, m_px, m_layout);
    m_extent = m_layout.extent;
    if (!m_columns.levelOfInfluence.isEmpty()) {
        qv::datasource::ClsFields* levels = rs->Item(m_columns.levelOfInfluence);
        if (!levels) {
            // The data source has shown its own report; the boxes stay without marks.
            report(ErrorInfo::make(91, QStringLiteral("Object variable or With block variable not set (%1)")
                                           .arg(m_columns.levelOfInfluence)));
            m_viewport->update();
            return true;
        }
        // GetValue counts rows from 1 and the list from 0: values[0] holds row 1.
        QList<Variant> values;
        values.reserve(d.rows.size());
        for (qint32 r = 1; r <= qint32(d.rows.size()); ++r)
            values.append(levels->GetValue(r));
        markOrgBoxes(m_layout, d.shape, values, chartText(502), chartText(501));
    }
    m_viewport->update();
    return false;
}

// Overwrites m_extent without touching the placed boxes or the canvas, so TreeWidth and TreeHeight
// can differ from what is drawn until the next build. On failure the old extent stays and the
// error goes to the caller unreported.
Status Organization::MeasureOrgChart()
{
    auto data = prepareOrgData(ChartRecordset(), m_columns);
    if (!data)
        return data.error();
    const float size = m_fontSize * float(m_zoomPercent) / 100.0f;
    m_extent = measureOrgShape(data.value().shape, measureOrgBoxes(m_template, data.value().rows, size));
    return {};
}

// An unknown item returns before the check marks are cleared and changes nothing.
void Organization::chooseZoom(int item)
{
    QAction* action = zoomAction(item);
    if (!action)
        return;
    // A click has already toggled the checkable item, so choosing the current zoom again would
    // leave it unchecked; clearing all marks and setting this one puts that right.
    clearZoomChecks();
    action->setChecked(true);
    if (item != kZoomFit) {
        m_zoomPercent = qint16(item);
        build(prepareOrgData(ChartRecordset(), m_columns));
        return;
    }
    // The rows are read once: every candidate measures the same texts at its own font size.
    auto data = prepareOrgData(ChartRecordset(), m_columns);
    // The viewport's present size, which is already smaller by any scroll bar now showing.
    const double viewW = m_viewport->width() * m_px;
    const double viewH = m_viewport->height() * m_py;
    // The fit is strict: a view of 600 pixels at 15 twips is 9000, so tree plus gap may be 8999
    // but not 9000. If nothing fits, the zoom stays at 10 and the chart scrolls; with failed data
    // it is left at 100.
    for (int candidate : kFitCandidates) {
        m_zoomPercent = qint16(candidate);
        if (!data)
            break; // the build reports why
        const float size = m_fontSize * float(candidate) / 100.0f;
        m_extent = measureOrgShape(data.value().shape, measureOrgBoxes(m_template, data.value().rows, size));
        if (viewW > double(m_extent.treeWidth + kOrgGap) && viewH > double(m_extent.treeHeight + kOrgGap))
            break;
    }
    build(std::move(data));
}

// A second click within the 20 ms replaces the index but does not restart the timer, so the tick
// still comes 20 ms after the first click.
void Organization::boxJumped(qint32 index)
{
    m_jumpBoxIndex = index;
    m_jumpGeneration = m_generation;
    if (!m_timer.isActive())
        m_timer.start();
}

void Organization::tick()
{
    m_timer.stop();
    const qint32 index = m_jumpBoxIndex;
    // A box unloaded by a rebuild since the click raises nothing.
    if (m_jumpGeneration != m_generation || index < 1 || index > qint32(m_layout.boxes.size()))
        return;
    // Box indexes count from 1, so box 1 is slot 0. The tag is copied because a Jump handler may
    // rebuild the chart and replace the boxes.
    const QString tag = m_layout.boxes[size_t(index - 1)].Tag;
    bool cancel = false;
    Q_EMIT Jump(m_columns.mainId, Variant::fromString(tag), cancel);
}

void Organization::ShowChartMenu(const QPoint& globalPos)
{
    ShowPopupMenu(globalPos);
}

// An unchanged size returns early, so a rebuild that gives the same tree size keeps its scroll
// position; canvasResized would set the bars back to 0.
void Organization::setCanvasSize(double width, double height)
{
    const QRectF c = m_viewport->canvas();
    if (c.width() == width && c.height() == height)
        return;
    m_viewport->setCanvasSize(width, height);
    canvasResized();
}

void Organization::moveCanvas(double left, double top)
{
    m_viewport->moveCanvas(left, top);
}

// For each direction, either sets a scroll range or centres the canvas. With a canvas of 12000
// twips, a view of 9000 and 15 twips per pixel the maximum is 200 pixels; a canvas of 6000 in the
// same view is placed at 1500.
void Organization::canvasResized()
{
    const QRectF c = m_viewport->canvas();
    const double viewW = m_viewport->width() * m_px;
    const double viewH = m_viewport->height() * m_py;
    if (c.width() > viewW) {
        m_hBar->setMaximum(int(std::nearbyint((c.width() - viewW) / m_px)));
        m_hBar->setPageStep(int(std::nearbyint(c.width() / m_px)));
        m_hBar->setValue(0);
        m_hBar->show();
    } else {
        moveCanvas((viewW - c.width()) / 2, m_viewport->canvas().top());
        m_hBar->hide();
    }
    if (c.height() > viewH) {
        m_vBar->setMaximum(int(std::nearbyint((c.height() - viewH) / m_py)));
        m_vBar->setPageStep(int(std::nearbyint(c.height() / m_py)));
        m_vBar->setValue(0);
        m_vBar->show();
    } else {
        moveCanvas(m_viewport->canvas().left(), (viewH - c.height()) / 2);
        m_vBar->hide();
    }
    ReSize();
}

void Organization::ReSize()
{
    // The viewport's new size runs the canvas handler, which lays out once more and then finds the
    // same size; the depth bound keeps a platform that answers other sizes from looping.
    if (m_resizeDepth > 2)
        return;
    // Paired with the decrement at the end: a return added between them would leave the depth
    // raised, and after a few such calls ReSize would do nothing. The test above lets three nested
    // runs through, at depth 0, 1 and 2.
    ++m_resizeDepth;
    const double px = std::nearbyint(m_px);
    const double py = std::nearbyint(m_py);
    // The caption is measured and placed first, because the switch button and the viewport's top
    // are worked out from the label's resulting geometry.
    measureCaption();
    placeCaption();
    const QLabel* cap = captionLabel();
    m_switch->move(cap->x() + cap->width() + 10, 2 * BW);

    const int capBottom = cap->y() + cap->height();
    const double h = 5 * px + BW; // five pixels and the border width counted in twips
    const double W = width() * m_px - 2 * h;
    const double y0 = (capBottom + 3) * py;
    // Ten pixels are taken off below the caption, three of them above the viewport. With a caption
    // bottom of 30 at 15 twips, y0 is 495 and the view without a horizontal bar ends 7 pixels
    // above the chart's lower edge.
    const double H = height() * m_py - (capBottom + 10) * py;
    const QRectF canvas = m_viewport->canvas();
    // Equal sizes count as fitting, as they do in canvasResized.
    const bool across = W >= canvas.width();
    const bool down = H >= canvas.height();
    // A scroll bar takes its room where the canvas does not fit.
    const double viewW = down ? W : W - m_vBar->width() * m_px;
    // The directions cross: a canvas too high brings the vertical bar, which narrows the view, and
    // one too wide brings the horizontal bar, which lowers it. At 15 twips per pixel a bar takes
    // 17 * 15 = 255.
    const double viewH = across ? H : H - m_hBar->height() * m_py;
    const QSize before = m_viewport->size();
    // The differences go below zero when the chart is smaller than its margins, so they are held
    // at 0.
    m_viewport->setGeometry(roundPixels(h, m_px), roundPixels(y0, m_py), std::max(0, roundPixels(viewW, m_px)),
                            std::max(0, roundPixels(viewH, m_py)));
    // The bars follow the geometry the viewport really got. QRect's bottom() and right() are the
    // last pixels inside it, hence the + 1 to stand beside it.
    const QRect v = m_viewport->geometry();
    m_hBar->setVisible(!across);
    m_vBar->setVisible(!down);
    if (!across)
        m_hBar->setGeometry(v.left(), v.bottom() + 1, v.width(), kScrollBarPixels);
    if (!down)
        m_vBar->setGeometry(v.right() + 1, v.top(), kScrollBarPixels, v.height());
    // Moved explicitly, since a bar already at 0 emits no valueChanged and a canvas centred before
    // would keep its offset.
    if (!across || !down) {
        const QRectF c = m_viewport->canvas();
        moveCanvas(across ? c.left() : 0, down ? c.top() : 0);
    }
    // Back to the left and top edges (the change handlers move the canvas when a value changes).
    m_hBar->setValue(0);
    m_vBar->setValue(0);
    if (m_viewport->size() != before)
        canvasResized();
    --m_resizeDepth;
}

void Organization::resizeEvent(QResizeEvent* event)
{
    // Goes straight to QWidget, past ChartFrame, because ReSize does the layout here.
    QWidget::resizeEvent(event);
    // A control of 100 pixels or less either way is not laid out.
    if (width() > 100 && height() > 100)
        ReSize();
}

void Organization::showEvent(QShowEvent* event)
{
    ChartFrame::showEvent(event);
    // A spontaneous show comes from the window system, as when a minimised window is restored, and
    // does not rebuild the chart.
    if (!event->spontaneous())
        DisplayChartInit();
}

bool Organization::eventFilter(QObject* watched, QEvent* event)
{
    // Any button on the caption opens the menu.
    if (watched == captionLabel() && event->type() == QEvent::MouseButtonPress) {
        ShowPopupMenu(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        // True ends the handling, so the label itself does not receive the press.
        return true;
    }
    return ChartFrame::eventFilter(watched, event);
}

// Paints the whole canvas from its origin, whatever part is scrolled into view. An empty canvas,
// one over the limit or a failed allocation gives a null image.
QImage Organization::chartPicture() const
{
    const QRectF c = m_viewport->canvas();
    // Counted in 64 bits so that the product cannot overflow before it is tested: 100000 by 50000
    // pixels is 5000000000. A picture of 8192 by 8192 is exactly the limit and still passes.
    const qint64 w = qint64(std::nearbyint(c.width() / m_px));
    const qint64 h = qint64(std::nearbyint(c.height() / m_py));
    if (w <= 0 || h <= 0 || w * h > kMaxPicturePixels)
        return {};
    QImage image(int(w), int(h), QImage::Format_RGB32);
    if (image.isNull())
        return {};
    // Gives the picture the screen's resolution: 15 twips per pixel is 96 dpi, or 3780 dots per
    // metre.
    image.setDotsPerMeterX(qRound(1440.0 / m_px / 0.0254));
    image.setDotsPerMeterY(qRound(1440.0 / m_py / 0.0254));
    QPainter p(&image);
    paintOrgCanvas(p, m_layout, QRectF(0, 0, double(w), double(h)), m_px, m_py, m_viewport->canvasBackColor());
    return image;
}

Status Organization::printChart(QPrinter& printer) const
{
    QPainter painter;
    if (!painter.begin(&printer))
        return ErrorInfo::make(482, QStringLiteral("Printer error."));
    // The whole canvas at its size on screen from the page's top left; the page cuts what is larger.
    const QRectF c = m_viewport->canvas();
    // From here on the painter counts in screen pixels: a 600 dpi printer and a 96 dpi screen give
    // a scale of 6.25, so 96 pixels print as one inch.
    painter.scale(printer.logicalDpiX() / (1440.0 / m_px), printer.logicalDpiY() / (1440.0 / m_py));
    // Must follow the scaling, as it maps the page back into screen pixels: 4800 dots become 768.
    // Of a canvas 2000 pixels wide, paintOrgCanvas is then handed the first 768.
    const QRectF page = painter.transform().inverted().mapRect(QRectF(0, 0, printer.width(), printer.height()));
    const QRectF whole(0, 0, c.width() / m_px, c.height() / m_py);
    painter.setClipRect(whole);
    paintOrgCanvas(painter, m_layout, whole.intersected(page), m_px, m_py, m_viewport->canvasBackColor());
    painter.end();
    return {};
}

} // namespace qv::charts
