// The dialog's frame: its window and tabs, the captions, the fixed order of the page loaders, OK
// with its cash check, and the save in one transaction. A save reports a transaction that could not
// be begun or committed as failed, so the values shown as saved are always the server's.
#include "frmoption.h"

#include "frmsaveprogress.h"
#include "mdlprocess.h"
#include "mdlpublicfunction.h"
#include "optionbuild.h"
#include "optiondatacenter.h"
#include "optionstate.h"
#include "optiontexts.h"

#include "appearance.h"
#include "appearancevalueset.h"
#include "messageboxport.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace qv::options {

// Builds the options dialog, loads its pages and saves them as one unit. currentOptionBuild
// supplies the caption, the opening page, the loaders and the save routine, so LoadMe and
// CmdOk_Click run what it hands them. Save writes the pages inside one transaction, and a failing
// step ends in failSave, which rolls back, sets result 2 and rejects. The General, Calendar and
// Expense values are written only when they differ from the loaded ones. m_progress links the OK
// button's window to the save steps and may be null.
frmOption::frmOption(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmOption"));
    setColumnsFromDefaults(false);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("SSTab1"));
    // The tabs are added in the order of the Tab enum, so a page's tab index equals its enum
    // value; the builder calls below rely on that.
    QWidget* pages[7];
    for (QWidget*& page : pages) {
        page = new QWidget(m_tabs);
        m_tabs->addTab(page, QString());
    }
    buildGeneralPage(pages[General]);
    buildAppearancePage(pages[AppearanceTab]);
    buildCalendarPage(pages[Calendar]);
    buildExpensePage(pages[Expense]);
    buildStartupPage(pages[Startup]);
    buildDefaultQueryPage(pages[DefaultQuery]);
    buildColumnPage(pages[Column]);

    m_cmdOK = new QPushButton(this);
    m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
    m_cmdOK->setDefault(true);
    m_cmdCancel = new QPushButton(this);
    m_cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    m_captioned << std::pair<QWidget*, int>{m_cmdOK, 2002} << std::pair<QWidget*, int>{m_cmdCancel, 2003};
    connect(m_cmdOK, &QPushButton::clicked, this, [this] { CmdOk_Click(); });
    connect(m_cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cmdOK);
    buttons->addWidget(m_cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addLayout(buttons);
    // Runs after the tabs and both buttons exist, since it reaches only widgets already entered in
    // m_captioned.
    SetCaptions();
    // 6870 x 6465 twips; the Appearance page's preview and editor need the room.
    resize(640, 600);
}

// Qt deletes child widgets in the base class destructor, after this body, so the appearance parts
// are unloaded while the dialog's remaining widgets still exist.
frmOption::~frmOption()
{
    unloadAppearance();
}

void frmOption::SetCaptions()
{
    setWindowTitle(optionText(2001));
    // Tab texts are numbered from 2100 in tab order: Column, index 6, takes text 2106.
    for (int i = 0; i < m_tabs->count(); ++i)
        m_tabs->setTabText(i, optionText(2100 + i));
    for (const auto& [widget, number] : m_captioned) {
        if (auto* box = qobject_cast<QGroupBox*>(widget))
            box->setTitle(optionText(number));
        else if (auto* label = qobject_cast<QLabel*>(widget))
            label->setText(optionText(number));
        else if (auto* button = qobject_cast<QPushButton*>(widget))
            button->setText(optionText(number));
    }
}

// The build's caption replaces the title set by SetCaptions. Pages filled before a failing loader
// stay filled, so the caller must heed the -1.
qint16 frmOption::LoadMe()
{
    const OptionBuild& build = currentOptionBuild();
    setWindowTitle(build.caption());
    m_tabs->setCurrentIndex(build.openingPage());
    for (const OptionBuild::Loader loader : build.loaders()) {
        if ((this->*loader)() == -1)
            return -1;
    }
    return 0;
}

void frmOption::CmdOk_Click()
{
    if (CheckCashAdvance() == -1)
        return;
    // WA_DeleteOnClose makes the window free itself once closed, so m_progress must then go back
    // to null, as closeProgress sees to.
    auto* progress = new frmSaveProgress(this);
    progress->setAttribute(Qt::WA_DeleteOnClose);
    m_progress = progress;
    progress->show();
    (void)currentOptionBuild().save(*this);
}

OptionDataCenter* frmOption::dataCenter() const
{
    return currentOptionValues().DataCenter;
}

void frmOption::failSave()
{
    OptionDataCenter* dc = dataCenter();
    // A page's writer may have rolled back already, and Save also comes here without a data center
    // or an open transaction.
    if (dc && dc->InTransaction())
        (void)dc->RollbackTrans();
    setOptionResult(2);
    closeProgress();
    reject();
}

void frmOption::closeProgress()
{
    if (!m_progress)
        return;
    // Read before close, because the window is deleted after it.
    m_lastProgress = m_progress->shownValues();
    m_progress->close();
    m_progress = nullptr;
}

qint16 frmOption::Save()
{
    OptionDataCenter* dc = dataCenter();
    // Save can run without the progress window. A full run steps seven times, the last after the
    // commit.
    const auto next = [this] {
        if (m_progress)
            m_progress->ProgressNext();
    };
    if (!dc) {
        MdlProcess::ShowErrorMessage(ErrorInfo::make(91, QStringLiteral("Object variable not set"), QStringLiteral("Save")));
        failSave();
        return -1;
    }
    if (dc->BeginTrans() < 0) {
        MdlProcess::ShowErrorMessage(dc->ErrInfo());
        failSave();
        return -1;
    }
    // General page: only what differs from what the page loaded.
    const qint32 history = m_cboHisRecords->currentText().toInt();
    // The && stops at its first false part, so an unchanged value is not sent to the server.
    if (history != m_LoadedMaxHistoricalRecords && MdlPublicFunction::SaveValMaxHistoryRecordsToSvr(*dc, history) == -1) {
        failSave();
        return -1;
    }
    const qint32 comparisons = m_cboProductComparisonRecords->currentText().toInt();
    if (comparisons != m_LoadedProductComparisonsRecords
        && MdlPublicFunction::SaveValProductComparisonRecordsToSvr(*dc, comparisons) == -1) {
        failSave();
        return -1;
    }
    const qint32 months = m_cboFMonth->currentText().toInt();
    const qint32 quarters = m_cboFQuarter->currentText().toInt();
    const qint32 years = m_cboFYear->currentText().toInt();
    // One changed length writes all three together.
    if ((months != m_LoadedMonthLength || quarters != m_LoadedQuarterLength || years != m_LoadedYearLength)
        && MdlPublicFunction::SaveValForecastToSvr(*dc, months, quarters, years) == -1) {
        failSave();
        return -1;
    }
    next();
    if (SaveToDefaultScheme() == -1) {
        failSave();
        return -1;
    }
    next();
    // Calendar page: times compare as hours and minutes.
    const auto hhmm = [](double day) { return qRound(day * 24 * 60) % (24 * 60); };
    const double duration = timeOfLists(m_cboAptDutHour, m_cboAptDutMin);
    const double alarm = timeOfLists(m_cboAlarmHour, m_cboAlarmMin);
    const qint32 interval = m_cboTimeInterval->currentText().toInt();
    // hhmm turns day fractions into whole minutes, so tiny rounding differences in a double do not
    // count as a change: 0.0208333 gives 30, and a full day, 1.0, wraps from 1440 to 0.
    const bool calendarChanged = interval != m_LoadedAppointTimeSlotInterval
                                 || hhmm(duration) != hhmm(m_LoadedAppointmentDuration)
                                 || m_ChosenStartDayTime != m_LoadedAppointmentStartDayTime
                                 || m_ChosenEndDayTime != m_LoadedAppointmentEndDayTime
                                 || hhmm(alarm) != hhmm(m_LoadedAppointmentAlarmBeforeTime);
    if (calendarChanged
        && MdlPublicFunction::SaveValsCalendarToSvr(*dc, duration, m_ChosenStartDayTime, m_ChosenEndDayTime, alarm, interval)
               == -1) {
        failSave();
        return -1;
    }
    next();
    // Expense page.
    const Result<Currency> cash = Currency::fromText(m_txtCash->text().trimmed());
    // Text that is no amount counts as a default Currency here; the OK button has run
    // CheckCashAdvance before.
    const Currency advance = cash.ok() ? cash.value() : Currency();
    if ((m_txtCharge->text() != m_LoadedExpenseChargeNumber || advance != m_LoadedExpenseCashAdvance)
        && MdlPublicFunction::SaveValExpenseReportToSvr(*dc, m_txtCharge->text(), advance) == -1) {
        failSave();
        return -1;
    }
    next();
    // Set by the Column step and read by the Start-up step, so the Column step must come first.
    bool columnsRewritten = false;
    if (WriteColumnsValue(*dc, columnsRewritten) == -1) {
        failSave();
        return -1;
    }
    next();
    if (WriteStartupValue(*dc, columnsRewritten) == -1) {
        failSave();
        return -1;
    }
    next();
    if (WriteDefaultQueryValue(*dc) == -1) {
        failSave();
        return -1;
    }
    if (dc->CommitTrans() < 0) {
        MdlProcess::ShowErrorMessage(dc->ErrInfo());
        failSave();
        return -1;
    }
    next();
    // The copiers run only now, so none of them has touched the current option values when a step
    // or the commit fails.
    SaveGeneralValue();
    SaveAppearanceValue();
    SaveCalendarValue();
    SaveExpenseReportValue();
    SaveStartupValue();
    // The progress window goes before the closing message appears, and the result is set before
    // accept ends the dialog.
    closeProgress();
    setOptionResult(1);
    (void)ui::messageBoxPort()->information(QStringLiteral("Quorvel"), optionText(2200));
    accept();
    return 0;
}

} // namespace qv::options
