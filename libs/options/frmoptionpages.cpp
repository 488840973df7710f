// The General, Calendar and Expense report pages: lists of fixed items with a fallback for a value
// that is none of them, the Calendar page's end-after-start check with the last accepted times put
// back, and the cash-advance check that keeps the user on the Expense page while the amount cannot be
// taken. Selections the program makes pass a guard, so only the user's choices are checked.
#include "frmoption.h"

#include "optionbuild.h"

#include "mdlprocess.h"
#include "optionstate.h"
#include "optiontexts.h"

#include "datevalue.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace qv::options {
namespace {

// The parent owns the list, so nothing here deletes it. The name must be a Latin-1 literal.
QComboBox* newList(QWidget* parent, const char* name)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    return combo;
}

// Fills a list with the numbers and selects value, or fallback when value is none of them.
void fillNumbers(QComboBox* combo, const QList<int>& items, int value, int fallback)
{
    // Clearing and the first addItem both move the current index and so raise currentIndexChanged.
    // A caller whose lists have a handler connected must hold its guard around this call, as
    // LoadCalendarValue does.
    combo->clear();
    for (int item : items)
        combo->addItem(QString::number(item));
    // A value of 7 for the items 5, 10, 15, 20, 30, 50 with fallback 5 selects "5". findText
    // compares whole texts here, so "5" does not stop at "50". The fallback must itself be an
    // item, or the index is -1 and nothing is selected.
    const int at = combo->findText(QString::number(items.contains(value) ? value : fallback));
    combo->setCurrentIndex(at);
}

// Both ends are included: range(0, 55, 5) gives the twelve numbers 0, 5, ... 55. The step must be
// above zero, or the loop does not advance.
QList<int> range(int from, int to, int step)
{
    QList<int> out;
    for (int i = from; i <= to; i += step)
        out << i;
    return out;
}

// The result can be an invalid time, so LoadCalendarValue tests isValid before it takes the hour
// and the minute.
QTime timeOf(double day)
{
    return dates::toTime(day);
}

} // namespace

// ---- building

void frmOption::buildGeneralPage(QWidget* page)
{
    auto* general = new QGroupBox(page);
    auto* lblGeneral = new QLabel(general);
    m_cboHisRecords = newList(general, "cboHisRecords");
    auto* generalGrid = new QGridLayout(general);
    generalGrid->addWidget(lblGeneral, 0, 0);
    generalGrid->addWidget(m_cboHisRecords, 0, 1);

    auto* comparisons = new QGroupBox(page);
    auto* lblComparisons = new QLabel(comparisons);
    m_cboProductComparisonRecords = newList(comparisons, "cboProductComparisonRecords");
    auto* comparisonsGrid = new QGridLayout(comparisons);
    comparisonsGrid->addWidget(lblComparisons, 0, 0);
    comparisonsGrid->addWidget(m_cboProductComparisonRecords, 0, 1);

    auto* forecast = new QGroupBox(page);
    auto* forecastGrid = new QGridLayout(forecast);
    m_cboFMonth = newList(forecast, "cboFMonth");
    m_cboFQuarter = newList(forecast, "cboFQuarter");
    m_cboFYear = newList(forecast, "cboFYear");
    // Each row holds the text number of the label, the list, and the text number of the unit shown
    // behind the list.
    const std::tuple<int, QComboBox*, int> rows[] = {{2410, m_cboFMonth, 2404}, {2411, m_cboFQuarter, 2405}, {2412, m_cboFYear, 2406}};
    int row = 0;
    for (const auto& [text, combo, unit] : rows) {
        auto* label = new QLabel(forecast);
        auto* unitLabel = new QLabel(forecast);
        // The labels are made without text. Each one goes into m_captioned with its text number,
        // and a widget left out of there would get no caption from that list.
        m_captioned << std::pair<QWidget*, int>{label, text} << std::pair<QWidget*, int>{unitLabel, unit};
        forecastGrid->addWidget(label, row, 0);
        forecastGrid->addWidget(combo, row, 1);
        forecastGrid->addWidget(unitLabel, row, 2);
        ++row;
    }
    // The lists keep the width of their items; the room left over stays to their right.
    generalGrid->setColumnStretch(2, 1);
    comparisonsGrid->setColumnStretch(2, 1);
    forecastGrid->setColumnStretch(3, 1);
    for (QComboBox* combo : {m_cboHisRecords, m_cboProductComparisonRecords, m_cboFMonth, m_cboFQuarter, m_cboFYear})
        combo->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_captioned << std::pair<QWidget*, int>{general, 2010} << std::pair<QWidget*, int>{lblGeneral, 2011}
                << std::pair<QWidget*, int>{comparisons, 2400} << std::pair<QWidget*, int>{lblComparisons, 2401}
                << std::pair<QWidget*, int>{forecast, 2402};
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(general);
    layout->addWidget(comparisons);
    layout->addWidget(forecast);
    layout->addStretch();
}

void frmOption::buildCalendarPage(QWidget* page)
{
    auto* scheduling = new QGroupBox(page);
    auto* grid = new QGridLayout(scheduling);
    m_cboTimeInterval = newList(scheduling, "cboTimeInterval");
    m_cboAptDutHour = newList(scheduling, "cboAptDutHour");
    m_cboAptDutMin = newList(scheduling, "cboAptDutMin");
    m_cboStartHour = newList(scheduling, "cboStartHour");
    m_cboStartMin = newList(scheduling, "cboStartMin");
    m_cboEndHour = newList(scheduling, "cboEndHour");
    m_cboEndMin = newList(scheduling, "cboEndMin");
    auto* lblInterval = new QLabel(scheduling);
    lblInterval->setBuddy(m_cboTimeInterval);
    grid->addWidget(lblInterval, 0, 0);
    grid->addWidget(m_cboTimeInterval, 0, 1);
    const std::tuple<int, QComboBox*, QComboBox*> rows[] = {
        {2015, m_cboAptDutHour, m_cboAptDutMin}, {2016, m_cboStartHour, m_cboStartMin}, {2017, m_cboEndHour, m_cboEndMin}};
    int row = 1;
    for (const auto& [text, hours, minutes] : rows) {
        auto* label = new QLabel(scheduling);
        label->setBuddy(hours);
        m_captioned << std::pair<QWidget*, int>{label, text};
        grid->addWidget(label, row, 0);
        grid->addWidget(hours, row, 1);
        // The colon takes a grid column of its own, which puts the minutes in column 3.
        grid->addWidget(new QLabel(QStringLiteral(":"), scheduling), row, 2);
        grid->addWidget(minutes, row, 3);
        ++row;
    }
    auto* alarm = new QGroupBox(page);
    auto* alarmGrid = new QGridLayout(alarm);
    auto* lblAlarm = new QLabel(alarm);
    m_cboAlarmHour = newList(alarm, "cboAlarmHour");
    m_cboAlarmMin = newList(alarm, "cboAlarmMin");
    alarmGrid->addWidget(lblAlarm, 0, 0);
    alarmGrid->addWidget(m_cboAlarmHour, 0, 1);
    alarmGrid->addWidget(new QLabel(QStringLiteral(":"), alarm), 0, 2);
    alarmGrid->addWidget(m_cboAlarmMin, 0, 3);
    // Columns 0 to 3 hold the label, the hours, the colon and the minutes, so the empty column 4
    // is the one that takes the spare width.
    for (QGridLayout* g : {grid, alarmGrid})
        g->setColumnStretch(4, 1);
    for (QComboBox* combo : {m_cboTimeInterval, m_cboAptDutHour, m_cboAptDutMin, m_cboStartHour, m_cboStartMin,
                             m_cboEndHour, m_cboEndMin, m_cboAlarmHour, m_cboAlarmMin})
        combo->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_captioned << std::pair<QWidget*, int>{scheduling, 2013} << std::pair<QWidget*, int>{lblInterval, 2014}
                << std::pair<QWidget*, int>{alarm, 2022} << std::pair<QWidget*, int>{lblAlarm, 2018};
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(scheduling);
    layout->addWidget(alarm);
    layout->addStretch();
    // Start and end share one handler because the check needs all four lists at once. The
    // interval, duration and alarm lists have no rule between them and are read only when saving.
    // From here on, code that changes one of these four must set m_selectingInCode first.
    for (QComboBox* combo : {m_cboStartHour, m_cboStartMin, m_cboEndHour, m_cboEndMin})
        connect(combo, &QComboBox::currentIndexChanged, this, [this] { onStartEndChanged(); });
}

void frmOption::buildExpensePage(QWidget* page)
{
    auto* expense = new QGroupBox(page);
    auto* grid = new QGridLayout(expense);
    auto* lblCharge = new QLabel(expense);
    auto* lblCash = new QLabel(expense);
    m_txtCharge = new QLineEdit(expense);
    m_txtCharge->setObjectName(QStringLiteral("txtCharge"));
    m_txtCash = new QLineEdit(expense);
    m_txtCash->setObjectName(QStringLiteral("txtCash"));
    // With their fields as buddies the labels' "&" marks the access key instead of showing.
    lblCharge->setBuddy(m_txtCharge);
    lblCash->setBuddy(m_txtCash);
    grid->addWidget(lblCharge, 0, 0);
    grid->addWidget(lblCash, 0, 1);
    grid->addWidget(m_txtCharge, 1, 0);
    grid->addWidget(m_txtCash, 1, 1);
    m_captioned << std::pair<QWidget*, int>{expense, 2008} << std::pair<QWidget*, int>{lblCharge, 2020}
                << std::pair<QWidget*, int>{lblCash, 2021};
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(expense);
    layout->addStretch();
    // textChanged is raised by setText as well as by typing, so the amount put in by
    // LoadExpenseReportValue passes through the same check.
    connect(m_txtCash, &QLineEdit::textChanged, this, [this] { txtCash_Change(); });
}

// ---- General page

qint16 frmOption::LoadGeneralValue()
{
    const CurrentOptionValues& v = currentOptionValues();
    // The m_Loaded fields keep the stored numbers even where a list falls back. With 25 stored,
    // m_LoadedMaxHistoricalRecords is 25 while the list shows 5, and SaveGeneralValue then writes
    // the 5.
    m_LoadedMaxHistoricalRecords = v.MaxHistoricalRecords;
    m_LoadedProductComparisonsRecords = v.DisplayProductComparisonsRecords;
    m_LoadedMonthLength = v.MonthLength;
    m_LoadedQuarterLength = v.QuarterLength;
    m_LoadedYearLength = v.YearLength;
    fillNumbers(m_cboHisRecords, {5, 10, 15, 20, 30, 50}, m_LoadedMaxHistoricalRecords, 5);
    // Zero is a real item in this list only. In the other four a stored 0 gives the fallback.
    fillNumbers(m_cboProductComparisonRecords, {0, 5, 10, 20, 30, 40, 50}, m_LoadedProductComparisonsRecords, 5);
    fillNumbers(m_cboFMonth, {3, 6, 9, 12}, m_LoadedMonthLength, 6);
    fillNumbers(m_cboFQuarter, {3, 6, 9, 12}, m_LoadedQuarterLength, 6);
    fillNumbers(m_cboFYear, {3, 6, 9, 12}, m_LoadedYearLength, 6);
    return 0;
}

void frmOption::SaveGeneralValue()
{
    CurrentOptionValues& v = currentOptionValues();
    // The lists must have been filled by LoadGeneralValue before this runs: an empty list has an
    // empty current text, which toInt turns into 0.
    v.MaxHistoricalRecords = m_cboHisRecords->currentText().toInt();
    v.DisplayProductComparisonsRecords = m_cboProductComparisonRecords->currentText().toInt();
    v.MonthLength = m_cboFMonth->currentText().toInt();
    v.QuarterLength = m_cboFQuarter->currentText().toInt();
    v.YearLength = m_cboFYear->currentText().toInt();
}

// ---- Calendar page

double frmOption::timeOfLists(const QComboBox* hours, const QComboBox* minutes) const
{
    // Both ends of a comparison are built on the same null date, so only hour and minute can make
    // them differ. A list without a selection has an empty text and counts as 0.
    return dates::fromDateTime(QDate(), QTime(hours->currentText().toInt(), minutes->currentText().toInt())).value();
}

void frmOption::selectGuarded(QComboBox* combo, int index)
{
    // The earlier state is put back instead of false, so a call made while an outer guard is held
    // does not lift that guard.
    const bool was = m_selectingInCode;
    m_selectingInCode = true;
    // The signal is delivered inside this call, while the flag is still set, so onStartEndChanged
    // returns at once.
    combo->setCurrentIndex(index);
    m_selectingInCode = was;
}

qint16 frmOption::LoadCalendarValue()
{
    const CurrentOptionValues& v = currentOptionValues();
    m_LoadedAppointmentDuration = v.AppointmentDuration;
    m_LoadedAppointmentStartDayTime = v.AppointmentStartDayTime;
    m_LoadedAppointmentEndDayTime = v.AppointmentEndDayTime;
    m_LoadedAppointmentAlarmBeforeTime = v.AppointmentAlarmBeforeTime;
    // The accepted times start from the stored values, not from what the lists can show. With a
    // stored start of 08:07 the lists show 8 and 0, yet m_ChosenStartDayTime stays at 08:07 until
    // the user makes a choice that passes the check.
    m_ChosenStartDayTime = v.AppointmentStartDayTime;
    m_ChosenEndDayTime = v.AppointmentEndDayTime;
    m_LoadedAppointTimeSlotInterval = v.AppointTimeSlotInterval;

    const bool was = m_selectingInCode;
    // Without the guard the check would run on half-filled lists: once the start hour stands at 8
    // and the end lists are still empty, the end reads as 00:00 and the user would get an error
    // while the page loads.
    m_selectingInCode = true;
    fillNumbers(m_cboTimeInterval, {15, 30, 60, 120, 180, 240}, m_LoadedAppointTimeSlotInterval, 15);
    const std::tuple<QComboBox*, QComboBox*, double> lists[] = {
        {m_cboAptDutHour, m_cboAptDutMin, m_LoadedAppointmentDuration},
        {m_cboStartHour, m_cboStartMin, m_LoadedAppointmentStartDayTime},
        {m_cboEndHour, m_cboEndMin, m_LoadedAppointmentEndDayTime},
        {m_cboAlarmHour, m_cboAlarmMin, m_LoadedAppointmentAlarmBeforeTime}};
    for (const auto& [hours, minutes, value] : lists) {
        // A stored value that gives no valid time is shown as 0 and 0.
        const QTime time = timeOf(value);
        fillNumbers(hours, range(0, 23, 1), time.isValid() ? time.hour() : 0, 0);
        // The minutes go in steps of five, and one between the steps falls back to 0, not to its
        // neighbour: 47 is shown as 0.
        fillNumbers(minutes, range(0, 55, 5), time.isValid() ? time.minute() : 0, 0);
    }
    m_selectingInCode = was;
    return 0;
}

bool frmOption::IsEndAfterStart() const
{
    // The comparison is strict, so 9:00 to 9:00 is refused. Both times belong to one day, so 22:00
    // to 2:00 is refused too.
    return timeOfLists(m_cboEndHour, m_cboEndMin) > timeOfLists(m_cboStartHour, m_cboStartMin);
}

void frmOption::onStartEndChanged()
{
    if (m_selectingInCode)
        return;
    // The two accepted times are replaced together, and only by a pair that passed the check, so a
    // refused choice never leaves one new and one old time behind.
    if (IsEndAfterStart()) {
        m_ChosenStartDayTime = timeOfLists(m_cboStartHour, m_cboStartMin);
        m_ChosenEndDayTime = timeOfLists(m_cboEndHour, m_cboEndMin);
        return;
    }
    QString source = optionText(1);
    qint32 number = 0;
    QString text = optionText(2025);
    MdlProcess::ShowErrorMessage(source, number, text);
    // With 8:00 to 17:00 accepted, picking 7 as the end hour gives 8:00 to 7:00; after the message
    // the end hour goes back to 17. Each list is checked on its own change, so a move to 18:00 to
    // 20:00 has to begin with the end.
    const QTime start = timeOf(m_ChosenStartDayTime);
    const QTime end = timeOf(m_ChosenEndDayTime);
    // All four lists are put back under the guard. Otherwise each step would be checked against
    // the others not yet restored, and the message could appear again.
    selectGuarded(m_cboStartHour, m_cboStartHour->findText(QString::number(start.hour())));
    selectGuarded(m_cboStartMin, m_cboStartMin->findText(QString::number(start.minute())));
    selectGuarded(m_cboEndHour, m_cboEndHour->findText(QString::number(end.hour())));
    selectGuarded(m_cboEndMin, m_cboEndMin->findText(QString::number(end.minute())));
}

void frmOption::SaveCalendarValue()
{
    CurrentOptionValues& v = currentOptionValues();
    v.AppointmentDuration = timeOfLists(m_cboAptDutHour, m_cboAptDutMin);
    // Start and end come from the accepted pair and not from the lists, while duration and alarm
    // have no check and are read straight from theirs.
    v.AppointmentStartDayTime = m_ChosenStartDayTime;
    v.AppointmentEndDayTime = m_ChosenEndDayTime;
    v.AppointmentAlarmBeforeTime = timeOfLists(m_cboAlarmHour, m_cboAlarmMin);
    v.AppointTimeSlotInterval = m_cboTimeInterval->currentText().toInt();
}

// ---- Expense report page

qint16 frmOption::LoadExpenseReportValue()
{
    const CurrentOptionValues& v = currentOptionValues();
    m_LoadedExpenseChargeNumber = v.ExpenseChargeNumber;
    m_LoadedExpenseCashAdvance = v.ExpenseCashAdvance;
    m_txtCharge->setText(m_LoadedExpenseChargeNumber);
    m_txtCash->setText(m_LoadedExpenseCashAdvance.toString());
    txtCash_Change(); // also when the text did not change
    return 0;
}

void frmOption::txtCash_Change()
{
    const Result<Currency> amount = Currency::fromText(m_txtCash->text().trimmed());
    // Text that is simply not a number passes on without a message, since it may be half typed; it
    // only counts as not acceptable below. Any other error is shown at once.
    if (!amount.ok() && amount.error().number != err::TypeMismatch) {
        // A number too large for an amount: said, and taken back.
        MdlProcess::ShowErrorMessage(amount.error());
        // Emptying the field raises textChanged and runs this method again inside the call. That
        // inner run reports the empty text as not acceptable, so the outer one can return without
        // reporting.
        m_txtCash->setText(QString());
        return;
    }
    // An empty field is refused by its own test, whatever fromText makes of it. The value is read
    // only after ok(), and an amount equal to Currency() is still accepted.
    const bool acceptable = amount.ok() && !m_txtCash->text().trimmed().isEmpty() && amount.value() >= Currency();
    currentOptionBuild().cashChecked(*this, acceptable);
}

// This applies the same three conditions as txtCash_Change, and the two must stay in step. Here
// any failure, be it empty, unreadable or below the bound, gives the one message and -1; 0 means
// the amount can be taken.
qint16 frmOption::CheckCashAdvance()
{
    const QString text = m_txtCash->text().trimmed();
    const Result<Currency> amount = Currency::fromText(text);
    if (!text.isEmpty() && amount.ok() && amount.value() >= Currency())
        return 0;
    QString source = optionText(1);
    qint32 number = 0;
    QString message = optionText(2024);
    MdlProcess::ShowErrorMessage(source, number, message);
    return -1;
}

void frmOption::SaveExpenseReportValue()
{
    CurrentOptionValues& v = currentOptionValues();
    v.ExpenseChargeNumber = m_txtCharge->text();
    const Result<Currency> amount = Currency::fromText(m_txtCash->text().trimmed());
    // Text that gives no amount is saved as Currency(). The sign is not tested again here;
    // refusing a negative amount is left to CheckCashAdvance.
    v.ExpenseCashAdvance = amount.ok() ? amount.value() : Currency();
}

} // namespace qv::options
