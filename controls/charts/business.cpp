// Layout works in whole pixels, as the frame does: every step of the selection row and every margin
// is 3 pixels, and the design sizes are the twips of the form divided by 15.
#include "business.h"

#include "chartlists.h"
#include "charttexts.h"
#include "clsfields.h"
#include "datevalue.h"
#include "displaypicture.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QScrollBar>
#include <QToolButton>

#include <limits>

namespace qv::charts {

namespace {

constexpr int kStep = 3;       // pixels between the items of the selection row, and the margins
constexpr int kBarHeight = 17; // the scroll bar, 255 twips
// Zero-based place of the host-named measure in the measure list. It must stay the last entry and
// match the last of kMeasureColumns, since list indexes are used directly as column indexes.
constexpr int kUserDefine = 6;

constexpr int kMeasureTexts[] = {120, 121, 122, 123, 124, 125, 131};
constexpr const char* kMeasureColumns[] = {"Number",        "Revenue",          "AvgRevenue", "ForecastNumber",
                                           "ExpectedValue", "AvgExpectedValue", "UserDefine"};
// Chart types of the type list. One series stacks to plain bars.
constexpr int kTypes[] = {charttype::StackedColumn, charttype::Line, charttype::SmoothLine};

// Indexes are those of kMeasureColumns: the two revenue and the two expected value columns take
// the currency symbol. No choice (-1) counts as not money.
bool isMoney(int measure)
{
    return measure == 1 || measure == 2 || measure == 4 || measure == 5;
}

// Empties list and fills it with the texts, choosing nothing; the caller's choice then raises the
// list's choice handling.
void refill(QComboBox* list, std::initializer_list<int> texts)
{
    const QSignalBlocker block(list);
    list->clear();
    for (int number : texts)
        list->addItem(chartText(number));
    // QComboBox selects the first item added to an empty list by itself. Going back to -1 while
    // signals are blocked makes the caller's setCurrentIndex(0) a real change, so
    // currentIndexChanged fires.
    list->setCurrentIndex(-1);
}

} // namespace

Business::Business(QWidget* parent)
    : ChartFrame(QStringLiteral("Business"), QStringLiteral("Business"), QStringLiteral("Business"), {102, 103, 104},
                 parent)
{
    setKind(ChartKind::Business);
    // The type list's choice is handled below, for choices made in code too.
    disconnect(typeList(), &QComboBox::activated, this, nullptr);
    const auto addList = [this](const char* name, int width) {
        auto* list = new QComboBox(this);
        list->setObjectName(QString::fromLatin1(name));
        list->resize(width, list->sizeHint().height());
        return list;
    };
    m_memberLabel = addHeaderLabel(chartText(109));
    m_memberLabel->setObjectName(QStringLiteral("Lbl_Member"));
    m_member = addList("Cbo_Member", 99);
    m_showLabel = addHeaderLabel(chartText(101));
    m_showLabel->setObjectName(QStringLiteral("Lbl_Show"));
    m_show = addList("Cbo_Show", 96);
    m_byDate = addList("Cbo_ByDate", 84);
    m_by = addList("Cbo_By", 48);
    typeList()->resize(77, typeList()->height());
    m_pageBar = new QScrollBar(Qt::Horizontal, this);
    m_pageBar->setObjectName(QStringLiteral("HSl_Chart"));
    // The bar's value is the 1-based number of the first period shown, so its range starts at 1,
    // not 0. The page step equals the number of columns, which moves the window by one full view.
    m_pageBar->setRange(1, 1);
    m_pageBar->setValue(1);
    m_pageBar->setSingleStep(1);
    m_pageBar->setPageStep(DisplayColsNumber());
    m_pageBar->setFocusPolicy(Qt::ClickFocus);
    m_pageBar->installEventFilter(this);
    m_pageBar->hide();
    chartView()->setFocusPolicy(Qt::ClickFocus);
    // Fonts go in before the labels below are sized, because adjustSize() measures the text with
    // the font in force at that time.
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (w != captionLabel())
            w->setFont(typeList()->font());
    }
    for (QLabel* l : {m_memberLabel, m_showLabel}) {
        l->adjustSize();
        watchForMenu(l);
    }
    zoomButton()->raise(); // a long selection row runs under the button
    // The table must exist before the first choices below: they run the display, and
    // ShowPeriodChart dereferences it even when no data source is bound.
    m_periods = std::make_unique<qv::datasource::ClsRecordset>();
    binding()->setPointText([this](const ChartElement& point) { return pointText(point); });

    connect(m_member, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            Q_EMIT MemberClick(index);
    });
    connect(m_show, &QComboBox::currentIndexChanged, this, [this](int) { measureChosen(); });
    connect(m_by, &QComboBox::currentIndexChanged, this, [this](int) { periodChosen(); });
    connect(m_byDate, &QComboBox::currentIndexChanged, this, [this](int) { periodChosen(); });
    connect(typeList(), &QComboBox::currentIndexChanged, this, [this](int) { DisplayChartInit(); });
    connect(m_pageBar, &QScrollBar::valueChanged, this, &Business::page);

    // The fixed lists, each choosing its first entry as a user would: the period-kind choice titles
    // the value axis and runs the display (an empty chart while no data source is bound), the type
    // choice runs it once more.
    refill(m_show, {120, 121, 122, 123, 124, 125, 131});
    // This choice and the next one stop early in their handlers because the period list has no
    // choice yet; the first display runs when m_by gets its entry.
    m_show->setCurrentIndex(0);
    refill(m_byDate, {128, 129});
    m_byDate->setCurrentIndex(0);
    refill(m_by, {110, 111, 112, 113, 114});
    m_by->setCurrentIndex(0);
    refill(typeList(), {102, 103, 104});
    typeList()->setCurrentIndex(0);
    // Keeps the value title that the period choice has just set and adds the category title, since
    // both are written together.
    binding()->setAxisTitles(ValueAxisTitle(), chartText(130));
}

QWidget* Business::fontSource() const
{
    return m_showLabel;
}

// The bar's page step follows the column count, so that a page move still covers one whole window.
// The chart itself is not redrawn here.
void Business::setDisplayColsNumber(qint32 n)
{
    ChartFrame::setDisplayColsNumber(n);
    m_pageBar->setPageStep(DisplayColsNumber());
}

void Business::readBeforeRecordset(const ChartPropertyBag&)
{
    m_pageBar->setPageStep(DisplayColsNumber());
}

// Counterpart of restoreText: the symbol is the one text handled here under its key. Other keys
// give an empty string, and restoreText ignores them.
QString Business::storedText(const QString& key) const
{
    return key == QLatin1String("Symbol") ? m_symbol : QString();
}

void Business::restoreText(const QString& key, const QString& value)
{
    if (key == QLatin1String("Symbol"))
        m_symbol = value;
}

// Replaces the last entry of the measure list, so the new name gets index 6 again. Signals are
// blocked: neither the axis title nor the chart changes until a later choice or display.
void Business::setUserDefine_DisplayName(const QString& name)
{
    m_userDefineName = name;
    const bool wasChosen = m_show->currentIndex() == kUserDefine;
    const QSignalBlocker block(m_show);
    m_show->removeItem(kUserDefine);
    m_show->addItem(name);
    // The chosen entry went away: no measure is chosen until the user picks one.
    if (wasChosen)
        m_show->setCurrentIndex(-1);
}

Status Business::SelectMemberIndex(const QString& MemberIndex)
{
    return selectListEntry(m_member, MemberIndex);
}

void Business::ClearMember()
{
    const QSignalBlocker block(m_member);
    m_member->clear();
}

void Business::AddMember(const QString& Member)
{
    addListEntry(m_member, Member);
}

// The return value is empty on success and on failure alike; DisplayChartInit reports an error
// itself.
Variant Business::InitDisplay()
{
    DisplayChartInit();
    return {};
}

QString Business::ValueAxisTitle() const
{
    return binding()->ValueAxisTitle();
}

QString Business::CategoryAxisTitle() const
{
    return binding()->CategoryAxisTitle();
}

// The binding takes both titles at once, so the current category title is passed back unchanged. A
// chart already drawn takes the new title at its next FillChartSpace.
void Business::setValueAxisTitle(const QString& title)
{
    binding()->setAxisTitles(title, binding()->CategoryAxisTitle());
}

void Business::measureChosen()
{
    const int measure = m_show->currentIndex();
    // While the constructor fills the lists one by one, the period list is still empty here;
    // without both choices there is nothing to title or display.
    if (m_by->currentIndex() < 0 || measure < 0)
        return;
    const QString T = m_show->currentText();
    if (measure == kUserDefine)
        setValueAxisTitle(m_userDefineName);
    else
        setValueAxisTitle(isMoney(measure) ? T + m_symbol : T);
    DisplayChartInit();
}

// Serves both the period list and the date basis list. The title is set before the display runs
// because FillChartSpace reads it while building the chart.
void Business::periodChosen()
{
    const int measure = m_show->currentIndex();
    if (m_by->currentIndex() < 0 || measure < 0)
        return;
    const QString T = m_show->currentText();
    setValueAxisTitle(isMoney(measure) ? T + m_symbol : T);
    DisplayChartInit();
}

// Runs range, table and chart in that order, each step using what the one before left in the
// members; the first failure skips the rest. Returns true on failure, after reporting it, and
// false on success.
bool Business::DisplayChartInit()
{
    // Setting the bar back to 1 in ComputePeriodRange can call page() in the middle of the cycle.
    // The flag makes page() hand its error over instead of reporting it, and an error left from an
    // earlier run is dropped first.
    m_inCycle = true;
    m_pageError.reset();
    Status s = ComputePeriodRange();
    if (s)
        s = FillPeriodRecordset();
    if (s)
        s = ShowPeriodChart();
    m_inCycle = false;
    if (!s) {
        reportDisplayError(s.error());
        return true;
    }
    return false;
}

// Moves the window over the range already computed: the table is refilled from the new first
// period and the chart rebuilt, while start date and period count stay as they are.
void Business::page(int value)
{
    m_firstPeriod = value;
    Status s = FillPeriodRecordset();
    if (s)
        s = ShowPeriodChart();
    if (s)
        return;
    // Inside the display cycle the cycle reports it, once; a page move of the user's is reported
    // under the cycle's title too.
    if (m_inCycle) {
        // The first error is kept; ComputePeriodRange picks it up and returns it as its own, so
        // DisplayChartInit reports it once.
        if (!m_pageError)
            m_pageError = s.error();
        return;
    }
    reportDisplayError(s.error());
}

// Finds the first period and the number of periods for the chosen date basis and period kind, then
// puts the window back at period 1. Without a data source it succeeds and changes nothing; the two
// later steps make the same check.
Status Business::ComputePeriodRange()
{
    qv::datasource::ClsRecordset* rs = ChartRecordset();
    if (!rs)
        return {};
    // The columns are built anew on each run; the rows come later, in FillPeriodRecordset.
    m_periods->Clear();
    for (const QString& name : periodTableColumns())
        m_periods->Add(name);
    const auto basis = dateBasisAt(m_byDate->currentIndex());
    if (!basis)
        return {};
    const auto kind = periodKindAt(m_by->currentIndex());
    const auto range = findPeriodRange(*rs, dateColumn(*basis), kind.value_or(PeriodKind::Day));
    if (!range)
        return range.error();
    // Without a chosen period kind the range is searched by day, but the count found that way is
    // not taken over.
    if (kind)
        m_periodCount = range.value().periodCount;
    m_startDate = range.value().startDate;
    // The page range is as wide as the periods need: more than 32,767 still pages.
    if (const qint64 max = m_periodCount - DisplayColsNumber() + 1; max > 0) {
        // Lowering the maximum can clamp the value and raise valueChanged, which would draw a
        // window that the reset to 1 replaces at once.
        const QSignalBlocker block(m_pageBar);
        m_pageBar->setMaximum(int(std::min<qint64>(max, std::numeric_limits<int>::max())));
    }
    m_pageBar->setValue(1); // moves the window at once when the bar stood elsewhere
    // Set here as well, because setValue(1) raises no signal when the bar already stands at 1, and
    // page() then does not run.
    m_firstPeriod = 1;
    if (m_pageError) {
        const ErrorInfo e = *m_pageError;
        m_pageError.reset();
        return e;
    }
    return {};
}

// Sizes the table to the smaller of the period count and the column count, shows the bar only when
// periods are left over, and fills the rows from m_firstPeriod on. It relies on the start date and
// count from ComputePeriodRange.
Status Business::FillPeriodRecordset()
{
    qv::datasource::ClsRecordset* rs = ChartRecordset();
    if (!rs)
        return {};
    m_periods->setRows(0);
    const qint32 cols = DisplayColsNumber();
    if (m_periodCount > cols) {
        m_periods->setRows(cols);
        showPageBar(true);
    } else {
        // The count is at most cols here, so narrowing it to 32 bits loses nothing; a negative
        // count gives an empty table.
        m_periods->setRows(qint32(std::max<qint64>(m_periodCount, 0)));
        showPageBar(false);
    }
    const auto kind = periodKindAt(m_by->currentIndex());
    const auto basis = dateBasisAt(m_byDate->currentIndex());
    if (!kind || !basis)
        return {};
    return fillPeriodTable(*m_periods, *rs, dateColumn(*basis), *kind, m_startDate, m_firstPeriod);
}

// Turns the rows of the period table into two parallel lists, categories and values, and hands
// them to FillChartSpace. With no data source, no periods or no records the chart is cleared,
// which counts as success.
Status Business::ShowPeriodChart()
{
    qv::datasource::ClsRecordset* rs = ChartRecordset();
    qv::datasource::ClsRecordset& table = *m_periods;
    if (!rs || table.Rows() == 0 || rs->Rows() == 0) {
        clearChart();
        return {};
    }
    qv::datasource::ClsFields* titles = table.Item(QStringLiteral("DateTitle"));
    if (!titles)
        return ErrorInfo::make(91, QStringLiteral("Object variable or With block variable not set (DateTitle)"));
    const int measure = m_show->currentIndex();
    qv::datasource::ClsFields* values = nullptr;
    // The bounds check lets -1 through to a null column, while a chosen measure whose column is
    // absent from the table is an error.
    if (measure >= 0 && measure < int(std::size(kMeasureColumns))) {
        values = table.Item(QString::fromLatin1(kMeasureColumns[measure]));
        if (!values)
            return ErrorInfo::make(91, QStringLiteral("Object variable or With block variable not set"));
    }
    QList<Variant> categories;
    QList<Variant> points;
    for (qint32 i = 1; i <= table.Rows(); ++i) {
        categories.append(titles->GetValue(i));
        // Without a chosen measure the periods show without values.
        points.append(values ? values->GetValue(i) : Variant());
    }
    return FillChartSpace(chartView()->space(), Caption(), categories, points);
}

// Rebuilds the chart from nothing on each call, with one series name and its points. A failing
// SetData or setType returns at once, leaving the chart as far as it was built.
Status Business::FillChartSpace(ChartSpace& space, const QString& seriesName, const QList<Variant>& categories,
                                const QList<Variant>& values)
{
    const ChartConstants c = space.Constants();
    space.Clear();
    Chart* chart = space.Charts().Add();
    const int type = typeList()->currentIndex();
    // The type list's index picks from kTypes, so both must keep the same order. Without a choice
    // setType is not called.
    if (type >= 0 && type < int(std::size(kTypes))) {
        if (Status s = chart->setType(kTypes[type]); !s)
            return s;
    }
    SetChartTitle(*chart, Caption(), FontName(), FontSize());
    SetAxisTitle(*chart->Axes(c.chAxisPositionLeft), ValueAxisTitle(), FontName(), FontSize());
    SetAxisTitle(*chart->Axes(c.chAxisPositionBottom), CategoryAxisTitle(), FontName(), FontSize());
    // The loop at the end writes values to series that already exist, so the series name is set
    // before it.
    if (Status s = chart->SetData(c.chDimSeriesNames, c.chDataLiteral, Variant::fromString(seriesName)); !s)
        return s;
    if (Status s = chart->SetData(c.chDimCategories, c.chDataLiteral, categories); !s)
        return s;
    for (ChartSeries* series : chart->SeriesCollection()) {
        if (Status s = series->SetData(c.chDimValues, c.chDataLiteral, values); !s)
            return s;
    }
    return {};
}

// Leads from a point's category text back to its period's date, as the chart holds just the title.
// It reads the window now in the table; an unknown title or an unreadable date gives 0. If a title
// occurs twice, the later row wins.
double Business::PeriodDateByTitle(const QString& Title) const
{
    double day = 0;
    // The table has no columns until a range has been computed with a data source bound.
    if (m_periods->Count() == 0)
        return day;
    qv::datasource::ClsFields* titles = m_periods->Item(QStringLiteral("DateTitle"));
    qv::datasource::ClsFields* dates = m_periods->Item(QStringLiteral("Date"));
    if (!titles || !dates)
        return day;
    for (qint32 r = 1; r <= m_periods->Rows(); ++r) {
        if (titles->GetValue(r).displayText() == Title)
            day = dates->GetValue(r).toDate().valueOr(0);
    }
    return day;
}

// Builds two lines: the category title with the period's date, then the measure's name with its
// value. The date's form follows the period kind chosen now.
QString Business::pointText(const ChartElement& point) const
{
    const ChartConstants c;
    const double date = PeriodDateByTitle(point.GetValue(c.chDimCategories).displayText());
    QString text = CategoryAxisTitle() + QLatin1Char(':');
    // PeriodKind(-1) matches no case, so without a chosen kind the first line ends after the
    // colon.
    switch (periodKindAt(m_by->currentIndex()).value_or(PeriodKind(-1))) {
    case PeriodKind::Day:
        text += formatChartDate(date, 140);
        break;
    case PeriodKind::Week:
        text += chartText(150) + formatChartDate(date, 141);
        break;
    case PeriodKind::Month:
        text += formatChartDate(date, 142);
        break;
    case PeriodKind::Quarter:
        text += chartText(146).trimmed() + formatChartDate(date, 143);
        break;
    case PeriodKind::Year:
        text += formatChartDate(date, 144);
        break;
    }
    const Variant value = point.GetValue(c.chDimValues);
    const int measure = m_show->currentIndex();
    text += QStringLiteral("\r\n") + m_show->currentText() + QLatin1Char(':');
    // Money values get the symbol in front and two decimals; other measures show their plain text.
    if (isMoney(measure))
        text += m_symbol + formatDisplayPicture(value, QStringLiteral("#,##0.00"));
    else
        text += value.displayText();
    return text;
}

void Business::layoutHeader(int)
{
    const QLabel* cap = captionLabel();
    const auto place = [this](QWidget* w, int left) { w->move(left, centredTop(w->height())); };
    // Widths are settled first, because each place below is worked out from the width of the item
    // before it. With the caption ending at x = 60, the member label starts at 63 and its list
    // follows without a gap.
    fitHeaderWidths({m_memberLabel, m_member, m_showLabel, m_show, m_byDate, m_by, typeList()});
    place(m_memberLabel, cap->x() + cap->width() + kStep);
    place(m_member, m_memberLabel->x() + m_memberLabel->width());
    place(m_showLabel, m_member->x() + m_member->width() + kStep);
    place(m_show, m_showLabel->x() + m_showLabel->width());
    place(m_byDate, m_show->x() + m_show->width() + kStep);
    place(m_by, m_byDate->x() + m_byDate->width() + kStep);
    place(typeList(), m_by->x() + m_by->width() + kStep);
    // The button hangs on the right edge and not on the row, so a long row can reach under it.
    place(zoomButton(), width() - zoomButton()->width() - kStep);
}

void Business::placeChart(const QRect& area)
{
    m_chartArea = area;
    // QRect::bottom() is the last row inside, hence + 1. For an area from y = 30 with height 200
    // the bar's top is 229 + 1 - 17 = 213. The bar is placed even when hidden, because showPageBar
    // measures the chart from it.
    m_pageBar->setGeometry(area.left(), area.bottom() + 1 - kBarHeight, std::max(0, area.width()), kBarHeight);
    // isVisibleTo gives the bar's own state even while the whole control is hidden; isVisible
    // would then be false and the chart would cover the bar's place.
    showPageBar(m_pageBar->isVisibleTo(this));
}

void Business::showPageBar(bool visible)
{
    m_pageBar->setVisible(visible);
    QRect view = m_chartArea;
    // While the bar shows, the chart ends where the bar begins; hidden, the chart covers its place.
    const int height = visible ? m_pageBar->y() - view.top() : m_pageBar->y() + m_pageBar->height() - view.top();
    // A control smaller than its header and bar would give negative sizes; they become 0.
    view.setHeight(std::max(0, height));
    view.setWidth(std::max(0, view.width()));
    chartView()->setGeometry(view);
}

bool Business::eventFilter(QObject* watched, QEvent* event)
{
    // The keyboard focus never rests on the scroll bar: the chart takes it.
    if (watched == m_pageBar && event->type() == QEvent::FocusIn) {
        chartView()->setFocus(Qt::OtherFocusReason);
        // Returning false lets the bar still handle the event itself, after the focus has been
        // passed on.
        return false;
    }
    return ChartFrame::eventFilter(watched, event);
}

} // namespace qv::charts
