/*
 * Lets the user choose which per-source column is drawn and keeps the chart's texts in step. The
 * measure list's current index is the shared state: it selects the column, decides whether the
 * currency symbol applies and names the value in the point label. A choice runs through
 * chooseMeasure(), which sets the axis title and then redraws through DisplayChartInit(), where
 * the column is looked up from that index. The member list takes no part in drawing; its choices
 * leave as MemberClick. The constructor must fill the measure list before it calls
 * DisplayChartInit(), which already reads the index.
 */
#include "sourcechart.h"

#include "chartlists.h"

#include "charttexts.h"
#include "clsrecordset.h"
#include "displaypicture.h"

#include <QComboBox>
#include <QLabel>
#include <QToolButton>

namespace qv::charts {

namespace {

// Entry i here and entry i of kSourceMeasureColumns describe the same measure, and isSourceMoney()
// uses the same indices, so a reorder has to touch all three.
constexpr int kSourceMeasureTexts[] = {120, 121, 122, 123, 124, 125, 131};
constexpr const char* kSourceMeasureColumns[] = {"Count",        "SumRevenue",         "AvgRevenue", "ForecastCount",
                                           "ForecastSumRevenue", "ForecastAvgRevenue", "UserDefine"};
constexpr int kSourceUserDefine = 6;

bool isSourceMoney(int index)
{
    return index == 1 || index == 2 || index == 4 || index == 5;
}

} // namespace

SourceChart::SourceChart(QWidget* parent)
    : ChartFrame(QStringLiteral("Source"), QStringLiteral("Source"), QStringLiteral("Source"), fieldChartTypeTexts(),
                 parent)
{
    m_memberLabel = addHeaderLabel(chartText(109));
    m_member = new QComboBox(this);
    m_member->setObjectName(QStringLiteral("Cbo_Member"));
    m_member->resize(99, m_member->sizeHint().height());
    m_showLabel = addHeaderLabel(chartText(101));
    m_show = new QComboBox(this);
    m_show->setObjectName(QStringLiteral("Cbo_Show"));
    m_show->resize(150, m_show->sizeHint().height());
    for (int number : kSourceMeasureTexts)
        m_show->addItem(chartText(number));
    m_show->setCurrentIndex(0);
    for (QWidget* w : {static_cast<QWidget*>(m_memberLabel), static_cast<QWidget*>(m_member),
                       static_cast<QWidget*>(m_showLabel), static_cast<QWidget*>(m_show)})
        w->setFont(typeList()->font());
    watchForMenu(m_memberLabel);
    watchForMenu(m_showLabel);
    // activated is raised by a user's choice, not by setCurrentIndex(), which is why
    // SelectMemberIndex() emits MemberClick itself.
    connect(m_member, &QComboBox::activated, this, [this](int index) { Q_EMIT MemberClick(index); });
    connect(m_show, &QComboBox::activated, this, [this](int index) { chooseMeasure(index); });
    binding()->setAxisTitles(chartText(120), chartText(204));
    binding()->setPointText([this](const ChartElement& point) { return pointText(point); });
    setCaptionsOfNewControl();
    DisplayChartInit();
}

void SourceChart::setUserDefine_DisplayName(const QString& name)
{
    m_userDefineName = name;
    // Read before the removal, because a combo box moves its choice to a neighbour when the
    // current item is removed.
    const bool wasChosen = m_show->currentIndex() == kSourceUserDefine;
    const QSignalBlocker block(m_show);
    m_show->removeItem(kSourceUserDefine);
    m_show->addItem(name);
    // The chosen item went away: no measure is chosen until the user picks one.
    if (wasChosen)
        m_show->setCurrentIndex(-1);
}

void SourceChart::ClearMember()
{
    m_member->clear();
}

void SourceChart::AddMember(const QString& Member)
{
    // A combo box chooses the first item put into an empty list by itself, so that one addition
    // has to be undone; later ones leave the choice alone.
    const bool first = m_member->count() == 0;
    const QSignalBlocker block(m_member);
    m_member->addItem(Member);
    if (first)
        m_member->setCurrentIndex(-1); // adding names chooses none
}

Status SourceChart::SelectMemberIndex(const QString& MemberIndex)
{
    const auto n = Variant::fromString(MemberIndex).toDouble();
    if (!n)
        return n.error();
    const double index = n.value();
    // The test sees the unrounded number: with three members "1.5" passes and becomes 2, while
    // "2.4" is already past the end. An empty list has the upper limit -1, so no index passes.
    if (index < 0 || index > m_member->count() - 1)
        return {};
    const int i = qRound(index);
    {
        const QSignalBlocker block(m_member);
        m_member->setCurrentIndex(i);
    }
    Q_EMIT MemberClick(i);
    return {};
}

QString SourceChart::measureColumn(int index)
{
    if (index < 0 || index >= int(std::size(kSourceMeasureColumns)))
        return {};
    return QString::fromLatin1(kSourceMeasureColumns[index]);
}

QString SourceChart::measureAxisTitle(int index) const
{
    // This title comes from the stored name, not from the list text, so it is empty until the host
    // has named the measure.
    if (index == kSourceUserDefine)
        return m_userDefineName;
    if (index < 0 || index >= m_show->count())
        return {};
    return isSourceMoney(index) ? m_show->itemText(index) + m_symbol : m_show->itemText(index);
}

QString SourceChart::measureValueText(int index, const Variant& value) const
{
    if (isSourceMoney(index))
        return m_symbol + formatDisplayPicture(value, QStringLiteral("#,##0.00"));
    return value.displayText();
}

void SourceChart::chooseMeasure(int index)
{
    if (index < 0)
        return;
    // A click arrives with the index already current; a call from code has to move the list first,
    // because DisplayChartInit() reads the list and not this argument.
    if (m_show->currentIndex() != index) {
        const QSignalBlocker block(m_show);
        m_show->setCurrentIndex(index);
    }
    binding()->setAxisTitles(measureAxisTitle(index), binding()->CategoryAxisTitle());
    DisplayChartInit();
}

bool SourceChart::DisplayChartInit()
{
    return displayRowsPerValue(QStringLiteral("Source"), measureColumn(m_show->currentIndex()));
}

QString SourceChart::pointText(const ChartElement& point) const
{
    const ChartConstants c;
    QString text = binding()->CategoryAxisTitle() + QLatin1Char(':') + point.GetValue(c.chDimSeriesNames).displayText()
        + point.GetValue(c.chDimCategories).displayText();
    const int index = m_show->currentIndex();
    // With no measure chosen the label ends after the category line.
    if (index >= 0)
        text += QLatin1Char('\n') + m_show->itemText(index) + QLatin1Char(':')
            + measureValueText(index, point.GetValue(c.chDimValues));
    return text;
}

void SourceChart::layoutHeader(int margin)
{
    const QLabel* cap = captionLabel();
    const auto place = [this](QWidget* w, int left) { w->move(left, centredTop(w->height())); };
    // Widths are fitted first, since the left edges below are chained from the widths of the items
    // before them.
    fitHeaderWidths({m_memberLabel, m_member, m_showLabel, m_show, typeList()});
    place(m_memberLabel, cap->x() + cap->width() + 10);
    place(m_member, m_memberLabel->x() + m_memberLabel->width());
    place(m_showLabel, m_member->x() + m_member->width() + 10);
    place(m_show, m_showLabel->x() + m_showLabel->width());
    place(typeList(), m_show->x() + m_show->width() + 10);
    zoomButton()->move(width() - zoomButton()->width() - margin, centredTop(zoomButton()->height()));
}

} // namespace qv::charts
