// Layout works in whole pixels, as the frame does; the value box is placed in twips, where its rules
// are stated, and moved to the nearest pixel.
#include "salespipeline.h"

#include "chartlists.h"
#include "charttexts.h"
#include "clsfields.h"
#include "clsrecordset.h"
#include "displaypicture.h"
#include "olecolor.h"
#include "pipelinefunnel.h"

#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QToolButton>

#include <cmath>

namespace qv::charts {

namespace {

// Design sizes in pixels (twips / 15).
constexpr int kPictureWidth = 622;  // 9330 twips
constexpr int kPictureHeight = 181; // 2715 twips
constexpr int kMargin = 3;          // around the picture

// The recordset columns behind one measure: the share, the amount reached and the quota it is
// compared with.
struct ValueColumns {
    const char* percent;
    const char* amount;
    const char* quota;
};
// The index in m_show picks the row, so the order here must follow the order in which the
// constructor adds the three entries. The first two measures share one quota column.
constexpr ValueColumns kValueColumns[] = {
    {"Percent", "Revenue", "Quota"},
    {"ForecastPercent", "ExpectedValue", "Quota"},
    {"UserDefinePercent", "UserDefineValue", "UserDefineQuota"},
};

} // namespace

// Builds the header lists, the picture and the hidden value box, then connects them, fills the
// measure list and takes the design size. The fonts are set only after all these children exist,
// and the labels are measured only after the fonts are set.
SalesPipeline::SalesPipeline(QWidget* parent)
    : ChartFrame(QStringLiteral("SalesPipeline"), QStringLiteral("Sales Pipeline"), QStringLiteral("Sales Pipeline"),
                 {}, parent)
{
    setKind(ChartKind::SalesPipeline);
    // The frame's own chart view stays hidden: this control draws on the canvas of m_picture
    // instead.
    chartView()->hide();
    m_memberLabel = addHeaderLabel(chartText(109));
    m_member = addList("Cbo_Member", 84);
    m_salesMethodsLabel = addHeaderLabel(chartText(205));
    m_salesMethods = addList("Cbo_SalesMethods", 90);
    m_quotaFactorLabel = addHeaderLabel(chartText(206));
    m_quotaFactor = addList("Cbo_QuotaFactor", 60);
    m_showLabel = addHeaderLabel(chartText(101));
    m_show = addList("Cbo_Show", 57);

    m_picture = new PictureBox(this);
    m_picture->setObjectName(QStringLiteral("Pic_SalesPipeLine"));
    // The box is a child of the control and not of the picture, so it may reach beyond the
    // picture's edges. Its position therefore needs the picture's offset added, as pressOnPicture
    // does.
    m_valueBox = new QWidget(this);
    m_valueBox->setObjectName(QStringLiteral("Pic_Label"));
    m_valueBox->setAutoFillBackground(true);
    QPalette pal = m_valueBox->palette();
    pal.setColor(QPalette::Window, qv::ui::oleToColor(qv::ui::syscolor::WindowBackground));
    pal.setColor(QPalette::WindowText, qv::ui::oleToColor(qv::ui::syscolor::WindowText));
    m_valueBox->setPalette(pal);
    m_valueText = new QLabel(m_valueBox);
    m_valueText->setObjectName(QStringLiteral("Lbl_Label"));
    m_valueText->setTextFormat(Qt::PlainText);
    m_valueText->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_valueBox->hide();

    // findChildren goes down through all levels, so the label inside the value box is reached too.
    // The caption keeps its own font.
    for (QWidget* w : findChildren<QWidget*>()) {
        if (w != captionLabel())
            w->setFont(typeList()->font());
    }
    // layoutHeader places each item by the width of the one before it, so the labels need their
    // text size in the final font.
    for (QLabel* l : {m_memberLabel, m_salesMethodsLabel, m_quotaFactorLabel, m_showLabel}) {
        l->adjustSize();
        watchForMenu(l);
    }
    wireChoice(m_member, &SalesPipeline::MemberClick);
    wireChoice(m_salesMethods, &SalesPipeline::SalesMethodClick);
    wireChoice(m_quotaFactor, &SalesPipeline::QuotaFactorClick);
    // A new measure uses other columns of the same rows, so it redraws directly. The three lists
    // above only raise their events and leave any change of rows to the host.
    connect(m_show, &QComboBox::currentIndexChanged, this, [this](int) { DisplayChartInit(); });
    connect(m_picture, &PictureBox::resized, this, [this] { DisplayChartInit(); });
    connect(m_picture, &PictureBox::mousePressed, this,
            [this](Qt::MouseButton b, double X, double Y) { pressOnPicture(b, X, Y); });
    connect(m_picture, &PictureBox::mouseReleased, this, [this] { releaseOnPicture(); });

    // The measures; choosing the first draws (an empty picture while no data source is bound).
    for (int number : {126, 127, 131})
        addListEntry(m_show, chartText(number));
    m_show->setCurrentIndex(0);

    zoomButton()->raise(); // a long selection row runs under the button
    measureCaption();
    placeCaption();
    // The caption has to be measured and placed before its bottom edge is read. The width comes to
    // 622 + 6 = 628 pixels, and the height is the caption's bottom plus 6 + 181.
    const int captionBottom = captionLabel()->y() + captionLabel()->height();
    resize(kPictureWidth + 2 * kMargin, captionBottom + 2 * kMargin + kPictureHeight);
}

QComboBox* SalesPipeline::addList(const char* name, int width)
{
    // The parent owns the list and deletes it with the control.
    auto* list = new QComboBox(this);
    list->setObjectName(QString::fromLatin1(name));
    list->resize(width, list->sizeHint().height());
    return list;
}

// event points to one of the class's signals, so one function serves all three lists. QComboBox
// reports -1 when no entry is current, and the test drops that.
void SalesPipeline::wireChoice(QComboBox* list, void (SalesPipeline::*event)(int))
{
    // A choice in code raises the event as the user's does; emptying the list raises nothing.
    connect(list, &QComboBox::currentIndexChanged, this, [this, event](int index) {
        if (index >= 0)
            Q_EMIT(this->*event)(index);
    });
}

QWidget* SalesPipeline::fontSource() const
{
    return m_member;
}

void SalesPipeline::ClearMember()
{
    // The blocker holds until the function returns and keeps every listener of the list quiet, not
    // just the event that wireChoice connects.
    const QSignalBlocker block(m_member);
    m_member->clear();
}

void SalesPipeline::AddMember(const QString& Member)
{
    addListEntry(m_member, Member);
}

void SalesPipeline::ClearSalesMethod()
{
    const QSignalBlocker block(m_salesMethods);
    m_salesMethods->clear();
}

void SalesPipeline::AddSalesMethod(const QString& SalesMethod)
{
    addListEntry(m_salesMethods, SalesMethod);
}

void SalesPipeline::ClearQuotaFactor()
{
    const QSignalBlocker block(m_quotaFactor);
    m_quotaFactor->clear();
}

void SalesPipeline::AddQuotaFactor(const QString& QuotaFactor)
{
    addListEntry(m_quotaFactor, QuotaFactor);
}

Status SalesPipeline::SelectMemberIndex(const QString& MemberIndex)
{
    return selectListEntry(m_member, MemberIndex);
}

Status SalesPipeline::SelectSalesMethodIndex(const QString& SalesMethodIndex)
{
    return selectListEntry(m_salesMethods, SalesMethodIndex);
}

Status SalesPipeline::SelectQuotaFactorIndex(const QString& QuotaFactorIndex)
{
    return selectListEntry(m_quotaFactor, QuotaFactorIndex);
}

// Returns true when the drawing failed and the error was reported, and false when it succeeded.
// The picture is refreshed in both cases, so the screen shows what the canvas holds even after an
// error.
bool SalesPipeline::DisplayChartInit()
{
    PipelineInput in;
    in.recordset = ChartRecordset();
    in.show = m_show->currentIndex();
    in.title = m_salesMethods->currentText();
    in.titleColor = Color_Title_Text();
    const Status s = DrawPipeline(m_picture->canvas(), in);
    m_picture->update();
    if (!s) {
        reportDisplayError(s.error());
        return true;
    }
    return false;
}

// Has three outcomes: an empty text when no measure is chosen, an error when no data source is
// bound or a column is missing, and otherwise three lines of text for row r, counted from 1.
Result<QString> SalesPipeline::stageValueText(qint32 r) const
{
    const int show = m_show->currentIndex();
    if (show < 0 || show > 2)
        return QString();
    qv::datasource::ClsRecordset* rs = ChartRecordset();
    if (!rs)
        return ErrorInfo::make(91, QStringLiteral("Object variable or With block variable not set"));
    const ValueColumns& c = kValueColumns[show];
    QList<Variant> values;
    // The order of the names fixes the meaning of values[0] to values[4] below. The loop stops at
    // the first missing column, so one press leads to one report at most.
    for (const char* name : {"Order", "SalesStage", c.percent, c.amount, c.quota}) {
        // The data source reports a missing column in its own window.
        qv::datasource::ClsFields* f = rs->Item(QString::fromLatin1(name));
        if (!f)
            return ErrorInfo::make(91, QStringLiteral("Object variable or With block variable not set (%1)")
                                           .arg(QString::fromLatin1(name)));
        values.append(f->GetValue(r));
    }
    const QString O = values[0].displayText();
    const QString S = values[1].displayText();
    const QString P = formatDisplayPicture(values[2], QStringLiteral("#0%"));
    const QString A = values[3].displayText();
    const QString Q = values[4].displayText();
    const QString T = m_show->currentText();
    // The third measure is user-defined and need not be money, so its amounts go without the
    // currency symbol.
    const QString sign = show == 2 ? QString() : m_symbol;
    const QString br = QStringLiteral("\r\n");
    if (chineseTexts())
        return QStringLiteral("销售阶段：") + O + QLatin1Char('-') + S + br + T + QStringLiteral("百分比：") + P + br
            + QLatin1Char('(') + T + QStringLiteral("：") + sign + A + QStringLiteral(" / 配额：") + sign + Q
            + QLatin1Char(')');
    // A row with order 2 and stage Qualify starts with "Sales Stage:2-Qualify"; the share follows
    // on the second line, and the amount and quota stand in brackets on the third.
    return QStringLiteral("Sales Stage:") + O + QLatin1Char('-') + S + br + QStringLiteral("% of ") + T
        + QLatin1Char(':') + P + br + QLatin1Char('(') + sign + A + QStringLiteral(" out of ") + sign + Q
        + QLatin1Char(')');
}

// Shows the values of the stage under the pointer while the right button is held. The coordinates
// arrive in the canvas's units and are divided by the size of a pixel, because StageFromPoint
// takes whole pixels. A result below 1 means that no stage was hit.
void SalesPipeline::pressOnPicture(Qt::MouseButton button, double X, double Y)
{
    if (button != Qt::RightButton)
        return;
    const ChartCanvas& canvas = m_picture->canvas();
    const double px = canvas.px();
    const double py = canvas.py();
    const qint32 r = StageFromPoint(canvas, ChartRecordset(), int(std::nearbyint(X / px)), int(std::nearbyint(Y / py)));
    if (r < 1)
        return;
    const auto text = stageValueText(r);
    if (!text)
        return; // already reported by the data source; the chart stays as it is
    // The text is built with carriage returns; the plain-text label gets single line feeds
    // instead. adjustSize has to come before the size is read, or the box would be sized for the
    // previous text.
    m_valueText->setText(QString(text.value()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    m_valueText->adjustSize();
    const QSize label = m_valueText->size();
    // A margin of 5 pixels on every side.
    m_valueBox->resize(label.width() + 10, label.height() + 10);
    m_valueText->move((m_valueBox->width() - label.width()) / 2, (m_valueBox->height() - label.height()) / 2);

    // Beside the pointer, turned up and left where the text would pass the control's edge.
    const double L = m_picture->x() * px;
    const double T = m_picture->y() * py;
    const double w = label.width() * px;
    const double h = label.height() * py;
    // Each direction is decided separately. With 15 twips to a pixel, a control 628 pixels wide
    // ends at 9420. For a picture at x = 3, a press at 9000 and a label of 120 pixels, 45 + 9000 +
    // 1800 passes that edge, so the box starts at 7245, which is pixel 483.
    const bool right = float(L + X + w) > float(width() * px);
    const bool low = float(T + Y + h) > float(height() * py);
    // Keeps the position in twips before rounding; only the move uses the nearest pixel.
    m_valueBoxPos = QPointF(right ? L + X - w : L + X, low ? T + Y - h : T + Y);
    m_valueBox->move(int(std::nearbyint(m_valueBoxPos.x() / px)), int(std::nearbyint(m_valueBoxPos.y() / py)));
    m_valueBox->show();
    // The box and the picture are siblings, so the box has to be raised to lie on top.
    m_valueBox->raise();
}

// No button is checked, so any release reported by the picture hides the box.
void SalesPipeline::releaseOnPicture()
{
    m_valueBox->hide();
}

QImage SalesPipeline::chartPicture() const
{
    return m_picture->canvas().image();
}

Status SalesPipeline::printChart(QPrinter& printer) const
{
    QPainter painter;
    if (!painter.begin(&printer))
        return ErrorInfo::make(482, QStringLiteral("Printer error."));
    // The picture keeps its size on screen, at the top left of the page.
    const QImage& picture = m_picture->canvas().image();
    // The factor is printer dots per screen dot: 1200 against 96 gives 12.5, so 622 pixels cover
    // 7775 dots, about 6.5 inches at either resolution.
    painter.scale(printer.logicalDpiX() / double(logicalDpiX()), printer.logicalDpiY() / double(logicalDpiY()));
    painter.drawImage(0, 0, picture);
    painter.end();
    return {};
}

// Widths are fitted first, because each item is then placed at the right edge of the one before
// it; the calls have to stay in this left-to-right order. Gaps are 10 pixels after the caption and
// 5 between the pairs. The zoom button is placed from the right edge instead, whatever the row's
// length.
void SalesPipeline::layoutHeader(int)
{
    const QLabel* cap = captionLabel();
    const auto place = [this](QWidget* w, int left) { w->move(left, centredTop(w->height())); };
    fitHeaderWidths({m_memberLabel, m_member, m_salesMethodsLabel, m_salesMethods, m_quotaFactorLabel, m_quotaFactor,
                     m_showLabel, m_show});
    place(m_memberLabel, cap->x() + cap->width() + 10);
    place(m_member, m_memberLabel->x() + m_memberLabel->width());
    place(m_salesMethodsLabel, m_member->x() + m_member->width() + 5);
    place(m_salesMethods, m_salesMethodsLabel->x() + m_salesMethodsLabel->width());
    place(m_quotaFactorLabel, m_salesMethods->x() + m_salesMethods->width() + 5);
    place(m_quotaFactor, m_quotaFactorLabel->x() + m_quotaFactorLabel->width());
    place(m_showLabel, m_quotaFactor->x() + m_quotaFactor->width() + 5);
    place(m_show, m_showLabel->x() + m_showLabel->width());
    zoomButton()->move(width() - zoomButton()->width() - 5, centredTop(zoomButton()->height()));
}

// The picture's resized signal is connected to DisplayChartInit, so a new size set here also
// brings a redraw and needs no separate call.
void SalesPipeline::placeChart(const QRect& area)
{
    // A caption taller than the control leaves room for gives an empty picture, never a negative one.
    m_picture->setGeometry(area.x(), area.y(), qMax(0, area.width()), qMax(0, area.height()));
}

} // namespace qv::charts
