/*
 * Charts forecasts by the month, quarter or year of their closing date, one series per stored
 * version, with a scroll bar when there are more periods than columns to show. InitPeriods scans
 * the recordset for the date range and the number of versions, FillPeriodTable copies the rows of
 * the shown periods into m_periodTable, and DisplayChartData draws from that table, so they must
 * run in this order. Paging repeats only the last two steps. InitPeriods fixes the interval and
 * measure in m_builtKind and m_builtDestination, so that later steps and point texts match the
 * table even if the properties have changed since.
 */
#include "forecastchart.h"

#include "charttexts.h"
#include "clsfields.h"
#include "datevalue.h"
#include "displaypicture.h"

#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QToolButton>

namespace qv::charts {

namespace {

// Indexed by the position in the type list, so the order must match the texts 102, 103, 104 given
// to ChartFrame in the constructor.
constexpr int kForecastTypes[] = {charttype::ClusteredColumn, charttype::Line, charttype::SmoothLine};

QString formatDay(const QDate& date, int text)
{
    const auto day = qv::dates::fromDateTime(date, QTime());
    return formatDisplayPicture(day ? Variant::fromDate(day.value()) : Variant(), chartText(text), chartTitleLocale());
}

QString quarterPrefix()
{
    return chartText(146).trimmed();
}

QIcon forecastSwitchIcon()
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.drawRect(2, 2, 11, 11);
    p.drawLine(2, 6, 13, 6);
    p.drawLine(2, 10, 13, 10);
    p.drawLine(7, 2, 7, 13);
    return QIcon(pm);
}

// A present value: neither Empty nor Null.
bool forecastPresent(const Variant& v)
{
    return !v.isMissing();
}

Result<QDate> dateOf(const Variant& v)
{
    const auto day = v.toDate();
    if (!day)
        return day.error();
    return qv::dates::toDate(day.value());
}

} // namespace

// Answers the first day of the period that holds date. Two dates lie in the same period exactly
// when their starts are equal, which is how FillPeriodTable matches rows; an unknown kind answers
// the date itself.
QDate periodStart(const QDate& date, int kind)
{
    switch (kind) {
    case Enum_Month:
        return QDate(date.year(), date.month(), 1);
    case Enum_Quarter:
        // Integer division finds the quarter: August gives (8 - 1) / 3 = 2, and 3 * 2 + 1 = 7, so
        // 1 July.
        return QDate(date.year(), 3 * ((date.month() - 1) / 3) + 1, 1);
    case Enum_Year:
        return QDate(date.year(), 1, 1);
    default:
        return date;
    }
}

// start should be the first day of a period: QDate::addMonths moves a day the target month lacks
// to that month's last day, so 31 January plus one month would give the end of February.
QDate advancePeriods(const QDate& start, int n, int kind)
{
    switch (kind) {
    case Enum_Month:
        return start.addMonths(n);
    case Enum_Quarter:
        return start.addMonths(3 * n);
    case Enum_Year:
        return start.addYears(n);
    default:
        return start;
    }
}

// Counts steps, not periods, so InitPeriods adds 1 to include both ends; the result is negative
// when b lies in an earlier period than a. From 15 November 2023 to 3 February 2024 it is 3
// months, 1 quarter or 1 year.
int periodsBetween(const QDate& a, const QDate& b, int kind)
{
    const QDate s = periodStart(a, kind);
    const QDate e = periodStart(b, kind);
    const int months = (e.year() - s.year()) * 12 + (e.month() - s.month());
    switch (kind) {
    case Enum_Month:
        return months;
    case Enum_Quarter:
        return months / 3;
    case Enum_Year:
        return e.year() - s.year();
    default:
        return 0;
    }
}

// longForm matters for months alone. The text is also the key by which DateOfTitle finds a
// period's date again.
QString periodTitle(const QDate& start, int kind, bool longForm)
{
    switch (kind) {
    case Enum_Month:
        return formatDay(start, longForm ? 142 : 145);
    case Enum_Quarter:
        return quarterPrefix() + formatDay(start, 143);
    case Enum_Year:
        return formatDay(start, 144);
    default:
        return {};
    }
}

// The captions the headers show until the host names the member, the measure and the period: the
// chart's texts in the user's language.
QString ForecastChart::defaultMemberCaption()
{
    return chartText(210);
}

QString ForecastChart::defaultDestinationCaption()
{
    return chartText(211);
}

QString ForecastChart::defaultForecastCaption()
{
    return chartText(112);
}

ForecastChart::ForecastChart(QWidget* parent)
    : ChartFrame(QStringLiteral("Forecast"), QStringLiteral("Forecast"), QStringLiteral("Business"), {102, 103, 104},
                 parent)
{
    m_switch = new QToolButton(this);
    m_switch->setObjectName(QStringLiteral("cmdSwitch"));
    m_switch->setFixedSize(23, 23);
    m_switch->setIcon(forecastSwitchIcon());
    m_switch->setFocusPolicy(Qt::NoFocus);
    m_memberHead = addHeaderLabel(chartText(109));
    m_memberText = addHeaderLabel(defaultMemberCaption());
    m_destinationHead = addHeaderLabel(chartText(101));
    m_destinationText = addHeaderLabel(defaultDestinationCaption());
    m_forecastHead = addHeaderLabel(chartText(119));
    m_forecastText = addHeaderLabel(defaultForecastCaption());
    m_pageBar = new QScrollBar(Qt::Horizontal, this);
    m_pageBar->setObjectName(QStringLiteral("HSl_Chart"));
    m_pageBar->setRange(1, 1);
    m_pageBar->setValue(1);
    m_pageBar->setSingleStep(1);
    m_pageBar->setPageStep(8);
    m_pageBar->setFocusPolicy(Qt::NoFocus); // the focus stays with the chart
    m_pageBar->hide();
    typeList()->resize(69, typeList()->height());
    // The direct children except the caption take the type list's font. The labels are measured
    // only after that, since adjustSize works from the current font.
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (w != captionLabel())
            w->setFont(typeList()->font());
    }
    for (QLabel* l : findChildren<QLabel*>())
        if (l != captionLabel() && l != captionSpace())
            l->adjustSize();
    watchForMenu(m_memberHead);
    watchForMenu(m_destinationHead);
    connect(m_switch, &QToolButton::clicked, this, &ForecastChart::SwitchCommand);
    connect(m_pageBar, &QScrollBar::valueChanged, this, &ForecastChart::page);
    binding()->setAxisTitles(QString(), chartText(130));
    binding()->setPointText([this](const ChartElement& point) { return pointText(point); });
    // InitPeriods clears this table and adds its columns, so it must exist before DisplayChartInit
    // runs.
    m_periodTable = std::make_unique<qv::datasource::ClsRecordset>();
    setCaptionsOfNewControl();
    DisplayChartInit();
}

QWidget* ForecastChart::fontSource() const
{
    return m_destinationHead;
}

void ForecastChart::setDisplayColsNumber(qint32 n)
{
    ChartFrame::setDisplayColsNumber(n);
    m_pageBar->setPageStep(DisplayColsNumber());
}

QString ForecastChart::MemberCaption() const
{
    return m_memberText->text();
}

void ForecastChart::setMemberCaption(const QString& text)
{
    m_memberText->setText(text);
    m_memberText->adjustSize();
    // A new width shifts the labels to the right of this one, so placing restarts at the measure
    // heading.
    layoutFrom(1);
}

QString ForecastChart::DestinationCaption() const
{
    return m_destinationText->text();
}

void ForecastChart::setDestinationCaption(const QString& text)
{
    m_destinationText->setText(text);
    m_destinationText->adjustSize();
    layoutFrom(2);
}

QString ForecastChart::ForecastCaption() const
{
    return m_forecastText->text();
}

void ForecastChart::setForecastCaption(const QString& text)
{
    m_forecastText->setText(text);
    m_forecastText->adjustSize();
}

// Works from left to right, each place computed from the widget before it, so the order counts: 6
// pixels between groups, 3 between a heading and its text. The zoom button and the type list are
// placed from the right edge inwards instead.
void ForecastChart::layoutHeader(int /*margin*/)
{
    const auto place = [this](QWidget* w, int left, int h) { w->move(left, centredTop(h)); };
    const QLabel* cap = captionLabel();
    place(m_switch, cap->x() + cap->width() + 6, m_switch->height());
    place(m_memberHead, m_switch->x() + m_switch->width() + 6, m_memberHead->height());
    place(m_memberText, m_memberHead->x() + m_memberHead->width() + 3, m_memberText->height());
    layoutFrom(1);
    QToolButton* zoom = zoomButton();
    place(zoom, width() - zoom->width() - 3, zoom->height());
    place(typeList(), zoom->x() - 6 - typeList()->width(), typeList()->height());
}

// Places the header labels from the measure (step 1) or from "Forecast:" (step 2) on.
void ForecastChart::layoutFrom(int step)
{
    const auto place = [this](QWidget* w, int left, int h) { w->move(left, centredTop(h)); };
    const int h = m_destinationHead->height();
    if (step <= 1) {
        place(m_destinationHead, m_memberText->x() + m_memberText->width() + 6, h);
        place(m_destinationText, m_destinationHead->x() + m_destinationHead->width() + 3, m_destinationText->height());
    }
    place(m_forecastHead, m_destinationText->x() + m_destinationText->width() + 6, h);
    place(m_forecastText, m_forecastHead->x() + m_forecastHead->width() + 3, h);
}

void ForecastChart::placeChart(const QRect& area)
{
    m_chartArea = area;
    const int barHeight = m_pageBar->sizeHint().height();
    // QRect::bottom() is the last row inside, hence the + 1: an area with top 30 and height 200
    // has bottom 229, and a bar 17 high starts at 213.
    m_pageBar->setGeometry(area.left(), area.bottom() + 1 - barHeight, area.width(), barHeight);
    // isVisibleTo answers for the bar itself even while the whole control is still hidden;
    // isVisible would be false then and drop the bar.
    showPageBar(m_pageBar->isVisibleTo(this));
}

void ForecastChart::showPageBar(bool visible)
{
    m_pageBar->setVisible(visible);
    QRect view = m_chartArea;
    // While the bar shows, the chart ends where the bar begins.
    if (visible)
        view.setHeight(m_chartArea.height() - m_pageBar->height());
    chartView()->setGeometry(view);
}

// Names the measure the table was built for, not the current property. InitPeriods adds a column
// of this name, and FillPeriodTable and DisplayChartData look it up; an empty name means there is
// no measure column.
QString ForecastChart::measureField() const
{
    switch (m_builtDestination) {
    case Enum_Sale:
        return QStringLiteral("ExpectedValue");
    case Enum_Quantity:
        return QStringLiteral("ForecastNumber");
    default:
        return {};
    }
}

Variant ForecastChart::InitDisplay()
{
    DisplayChartInit();
    return {};
}

// Stops at the first step that fails and reports its error once. The answer is true on failure,
// the reverse of a Status.
bool ForecastChart::DisplayChartInit()
{
    Status s = InitPeriods();
    if (s)
        s = FillPeriodTable();
    if (s)
        s = DisplayChartData();
    if (!s)
        reportDisplayError(s.error());
    return !s;
}

// value is the 1-based number of the first period to show. The date range and the version count
// stay as InitPeriods left them. InitPeriods itself can also land here through the bar's signal.
void ForecastChart::page(int value)
{
    m_firstShownPeriod = value;
    Status s = FillPeriodTable();
    if (s)
        s = DisplayChartData();
    // A paging failure is shown here; it never reaches the host.
    if (!s)
        reportDisplayError(s.error());
}

// Finds the earliest and latest closing date and the number of versions in one pass. Without a
// recordset it succeeds with no versions, and DisplayChartData then clears the chart. Rows without
// a CloseTime are passed over, but one that is no date ends the scan with an error.
Status ForecastChart::InitPeriods()
{
    m_versionCount = 0;
    qv::datasource::ClsRecordset* rs = ChartRecordset();
    if (!rs)
        return {};
    m_builtKind = m_statIntervalType;
    m_builtDestination = m_destinationType;
    m_periodTable->Clear();
    if (const QString field = measureField(); !field.isEmpty())
        m_periodTable->Add(field);
    for (const char* name : {"Date", "DateTitle", "ForecastDate", "ForecastVer"})
        m_periodTable->Add(QString::fromLatin1(name));

    const qint32 rows = rs->Rows();
    qv::datasource::ClsFields* close = rows > 0 ? rs->Item(QStringLiteral("CloseTime")) : nullptr;
    if (rows > 0 && !close)
        return ErrorInfo::make(91, QStringLiteral("Object variable or With block variable not set (CloseTime)"));
    bool found = false;
    double reference = 0;
    double earliest = 0;
    double latest = 0;
    for (qint32 r = 1; r <= rows; ++r) {
        const Variant v = close->GetValue(r);
        if (!forecastPresent(v))
            continue;
        const auto day = v.toDate();
        if (!day)
            return day.error();
        if (!found) {
            found = true;
            reference = earliest = latest = day.value();
        }
        // The number of versions is the number of rows that close exactly when the first dated row
        // does: with 31 January three times and 28 February three times it is 3. The whole number
        // is compared, so any fraction must agree too.
        if (day.value() == reference)
            ++m_versionCount;
        latest = std::max(latest, day.value());
        earliest = std::min(earliest, day.value());
    }
    const QDate first = qv::dates::toDate(earliest);
    const QDate last = qv::dates::toDate(latest);
    if (m_builtKind == Enum_Month || m_builtKind == Enum_Quarter || m_builtKind == Enum_Year)
        m_periodCount = periodsBetween(first, last, m_builtKind) + 1;
    m_firstPeriodDate = first;
    // The last start that still fills the chart: 12 periods with 8 columns give 12 - 8 + 1 = 5,
    // showing 5 to 12. Lowering the maximum can move the bar's value and so call page at once,
    // which is why the period count and first date are set before this.
    if (const qint32 max = m_periodCount - DisplayColsNumber() + 1; max > 0)
        m_pageBar->setMaximum(max);
    m_pageBar->setValue(1); // pages at once when the value was not 1
    // Set here as well, because setValue sends no signal when the value is already 1, and page
    // would not run.
    m_firstShownPeriod = 1;
    return {};
}

// Copies the rows of the shown periods into the table, period by period and within a period in
// recordset order. Rows without a closing date, or whose Forecast is missing, zero or not a
// number, are left out. The recordset is gone through again for each period, so it need not be
// sorted by date.
Status ForecastChart::FillPeriodTable()
{
    qv::datasource::ClsRecordset* rs = ChartRecordset();
    if (!rs || rs->Rows() == 0)
        return {};
    qv::datasource::ClsRecordset& table = *m_periodTable;
    table.setRows(0);
    const qint32 shown = m_periodCount > DisplayColsNumber() ? DisplayColsNumber() : m_periodCount;
    showPageBar(m_periodCount > DisplayColsNumber());
    // Without a dated row there are no versions: the table stays empty and the chart with it.
    if (m_versionCount <= 0 || shown <= 0)
        return {};
    const qint32 v = m_versionCount;
    table.setRows(v * shown);
    if (m_builtKind != Enum_Month && m_builtKind != Enum_Quarter && m_builtKind != Enum_Year)
        return {};

    qv::datasource::ClsFields* close = rs->Item(QStringLiteral("CloseTime"));
    qv::datasource::ClsFields* forecast = rs->Item(QStringLiteral("Forecast"));
    if (!close || !forecast)
        return ErrorInfo::make(91, QStringLiteral("Object variable or With block variable not set"));
    const QString measure = measureField();
    // The table's own columns, looked up once rather than per row.
    qv::datasource::ClsFields* dateColumn = table.Item(QStringLiteral("Date"));
    qv::datasource::ClsFields* titleColumn = table.Item(QStringLiteral("DateTitle"));
    qv::datasource::ClsFields* measureColumn = measure.isEmpty() ? nullptr : table.Item(measure);
    const qv::datasource::QuietAssignment quiet;
    const QDate base = periodStart(m_firstPeriodDate, m_builtKind);
    const qint32 rows = table.Rows();
    // The rows fill on from one period to the next: a period without counted rows takes no block,
    // so the later periods move up and the last blocks stay empty. A period never takes more than
    // one block: rows beyond its versions are left out rather than pushed into the next period's.
    qint32 r = 1;
    for (qint32 i = 1; i <= shown && r <= rows; ++i) {
        // Both counts start at 1, hence the two subtractions: with the bar at 5, i = 1 is four
        // periods after base and i = 2 is five.
        const QDate p = advancePeriods(base, (m_firstShownPeriod - 1) + (i - 1), m_builtKind);
        const auto pDay = qv::dates::fromDateTime(p, QTime());
        if (!pDay)
            return pDay.error();
        // With 3 versions and r = 4 the block ends at row 6; qMin keeps it inside the table.
        const qint32 blockEnd = qMin(r + v - 1, rows);
        for (qint32 j = 1; j <= rs->Rows() && r <= blockEnd; ++j) {
            const Variant ct = close->GetValue(j);
            if (!forecastPresent(ct))
                continue;
            const auto d = dateOf(ct);
            if (!d)
                return d.error();
            if (periodStart(d.value(), m_builtKind) != p)
                continue;
            const Variant f = forecast->GetValue(j);
            if (!forecastPresent(f))
                continue;
            if (const auto fv = f.toDouble(); !fv || fv.value() == 0)
                continue;
            bool longForm = true;
            // A month gets the long title in the first shown period, on the first row written, and
            // where its year differs from that of the row above. Starting in November 2023,
            // November is long, December short, and the first row of January 2024 long again. The
            // rest of January's block is short, but DisplayChartData reads only the first title of
            // each block.
            if (m_builtKind == Enum_Month && i > 1 && r > 1) {
                const auto prev = dateOf(dateColumn->GetValue(r - 1));
                longForm = !prev || prev.value().year() != p.year();
            }
            dateColumn->SetValue(Variant::fromDate(pDay.value()), r);
            titleColumn->SetValue(Variant::fromString(periodTitle(p, m_builtKind, longForm)), r);
            if (m_builtDestination == Enum_Sale) {
                if (qv::datasource::ClsFields* ev = rs->Item(QStringLiteral("ExpectedValue"))) {
                    const Variant value = ev->GetValue(j);
                    if (forecastPresent(value)) {
                        // The amount is stored converted: 200 at an Exrate of 1.5 becomes 300.
                        // With no Exrate column or a missing rate it is stored as it is; when
                        // there is a rate, an amount or rate that is no number ends the filling
                        // with an error.
                        Variant stored = value;
                        qv::datasource::ClsFields* ex = rs->Item(QStringLiteral("Exrate"));
                        const Variant rate = ex ? ex->GetValue(j) : Variant();
                        if (forecastPresent(rate)) {
                            const auto a = value.toDouble();
                            const auto b = rate.toDouble();
                            if (!a)
                                return a.error();
                            if (!b)
                                return b.error();
                            stored = Variant::fromDouble(a.value() * b.value());
                        }
                        measureColumn->SetValue(stored, r);
                    }
                }
            } else if (m_builtDestination == Enum_Quantity) {
                if (qv::datasource::ClsFields* fn = rs->Item(QStringLiteral("ForecastNumber"))) {
                    const Variant value = fn->GetValue(j);
                    if (forecastPresent(value))
                        measureColumn->SetValue(value, r);
                }
            }
            for (const char* name : {"ForecastDate", "ForecastVer"}) {
                if (qv::datasource::ClsFields* src = rs->Item(QString::fromLatin1(name)))
                    table.Item(QString::fromLatin1(name))->SetValue(src->GetValue(j), r);
            }
            ++r;
        }
    }
    return {};
}

Status ForecastChart::DisplayChartData()
{
    qv::datasource::ClsRecordset* rs = ChartRecordset();
    qv::datasource::ClsRecordset& table = *m_periodTable;
    if (!rs || rs->Rows() == 0 || table.Rows() == 0 || m_versionCount <= 0) {
        clearChart();
        return {};
    }
    const qint32 v = m_versionCount;
    const qint32 n = table.Rows();
    const qint32 s = qRound(double(n) / v);
    QList<Variant> seriesNames;
    QList<Variant> categories;
    QList<QList<Variant>> values(v);
    qv::datasource::ClsFields* forecastDates = table.Item(QStringLiteral("ForecastDate"));
    qv::datasource::ClsFields* forecastVersions = table.Item(QStringLiteral("ForecastVer"));
    // Each series is one stored forecast: the day it was taken and its revision of that day.
    for (qint32 k = 0; k < v; ++k) {
        // The names come from the first v rows. The two-argument arg fills both places in one
        // pass, so a percent sign in the first text is not taken for a place marker.
        seriesNames.append(Variant::fromString(chartText(151).arg(forecastDates->GetValue(k + 1).displayText(),
                                                                  forecastVersions->GetValue(k + 1).displayText())));
    }
    const QString measure = measureField();
    qv::datasource::ClsFields* titles = table.Item(QStringLiteral("DateTitle"));
    qv::datasource::ClsFields* measures = measure.isEmpty() ? nullptr : table.Item(measure);
    for (qint32 m = 0; m < s; ++m) {
        // Table rows count from 1: with 3 versions, m = 1 takes its title from row 4 and its
        // values from rows 4, 5 and 6, one for each series.
        categories.append(titles->GetValue(m * v + 1));
        for (qint32 k = 0; k < v; ++k)
            values[k].append(measures ? measures->GetValue(m * v + k + 1) : Variant());
    }
    const int index = typeList()->currentIndex();
    ChartLook look =
        chartLook(index >= 0 && index < int(std::size(kForecastTypes)) ? std::optional<int>(kForecastTypes[index])
                                                                       : std::nullopt);
    look.valueAxisTitle.clear(); // the value axis never has a title here
    if (const Status st = DrawChart(chartView()->space(), seriesNames, categories, values, look); !st)
        return st;
    // Charts()(0) is null in an empty space, so the legend is set up only after DrawChart has
    // succeeded.
    Chart* chart = chartView()->space().Charts()(0);
    (void)chart->Legend().setPosition(legendposition::Bottom);
    const QString language = chartText(0).toUpper();
    if (language == QLatin1String("CHINESE")) {
        chart->Legend().Font().setName(QStringLiteral("宋体"));
        chart->Legend().Font().setSize(8);
    } else if (language == QLatin1String("ENGLISH")) {
        chart->Legend().Font().setName(QStringLiteral("MS Sans Serif"));
        chart->Legend().Font().setSize(7);
    }
    return {};
}

// Finds the day number behind an axis title in the table of the shown page; 0 when no row has the
// title. The search runs to the end, so the last matching row decides.
double ForecastChart::DateOfTitle(const QString& text) const
{
    double day = 0;
    qv::datasource::ClsFields* titles = m_periodTable->Item(QStringLiteral("DateTitle"));
    qv::datasource::ClsFields* dates = m_periodTable->Item(QStringLiteral("Date"));
    if (!titles || !dates)
        return 0;
    for (qint32 r = 1; r <= m_periodTable->Rows(); ++r) {
        if (titles->GetValue(r).displayText() == text)
            day = dates->GetValue(r).toDate().valueOr(0);
    }
    return day;
}

// Builds the text for a data point. The element's category is the axis title, so DateOfTitle leads
// back to the date, which is then written in the long form whichever form the axis shows.
QString ForecastChart::pointText(const ChartElement& point) const
{
    const ChartConstants c;
    const Variant value = point.GetValue(c.chDimValues);
    const QDate d = qv::dates::toDate(DateOfTitle(point.GetValue(c.chDimCategories).displayText()));
    const QString head = binding()->CategoryAxisTitle() + QLatin1Char(':');
    QString text;
    switch (m_builtKind) {
    case Enum_Month:
        text = head + formatDay(d, 142);
        break;
    case Enum_Quarter:
        text = head + quarterPrefix() + formatDay(d, 143);
        break;
    case Enum_Year:
        text = head + formatDay(d, 144);
        break;
    default:
        text = QStringLiteral("Value=%1, Series=%2, Category=%3")
                   .arg(value.displayText(), point.GetValue(c.chDimSeriesNames).displayText(),
                        point.GetValue(c.chDimCategories).displayText());
        break;
    }
    // A sale is written with the symbol and two decimals, 1234.5 as 1,234.50, and a quantity as it
    // stands; any other measure adds no second line.
    if (m_builtDestination == Enum_Sale)
        text += QLatin1Char('\n') + DestinationCaption() + QLatin1Char(':') + m_symbol
            + formatDisplayPicture(value, QStringLiteral("#,##0.00"));
    else if (m_builtDestination == Enum_Quantity)
        text += QLatin1Char('\n') + DestinationCaption() + QLatin1Char(':') + value.displayText();
    return text;
}

// Names and defaults must stay the same as in readCaptions. The defaults are looked up in the
// chart's texts, so they follow the language in use at the time of the call.
void ForecastChart::writeCaptions(ChartPropertyBag& bag) const
{
    bag.WriteProperty(QStringLiteral("MemberCaption"), Variant::fromString(MemberCaption()),
                      Variant::fromString(defaultMemberCaption()));
    bag.WriteProperty(QStringLiteral("DestinationCaption"), Variant::fromString(DestinationCaption()),
                      Variant::fromString(defaultDestinationCaption()));
    bag.WriteProperty(QStringLiteral("ForecastCaption"), Variant::fromString(ForecastCaption()),
                      Variant::fromString(defaultForecastCaption()));
}

void ForecastChart::readCaptions(const ChartPropertyBag& bag)
{
    m_memberText->setText(
        bag.ReadProperty(QStringLiteral("MemberCaption"), Variant::fromString(defaultMemberCaption())).displayText());
    m_destinationText->setText(
        bag.ReadProperty(QStringLiteral("DestinationCaption"), Variant::fromString(defaultDestinationCaption()))
            .displayText());
    m_forecastText->setText(
        bag.ReadProperty(QStringLiteral("ForecastCaption"), Variant::fromString(defaultForecastCaption())).displayText());
}

void ForecastChart::writeBeforeRecordset(ChartPropertyBag& bag) const
{
    bag.WriteProperty(QStringLiteral("Symbol"), Variant::fromString(m_symbol), Variant::fromString(QString()));
}

void ForecastChart::readBeforeRecordset(const ChartPropertyBag& bag)
{
    // Reads DisplayColsNumber, so that number must be in place before this runs; a page of the bar
    // is then one chartful of periods.
    m_pageBar->setPageStep(DisplayColsNumber());
    m_symbol = bag.ReadProperty(QStringLiteral("Symbol"), Variant::fromString(QString())).displayText();
}

} // namespace qv::charts
