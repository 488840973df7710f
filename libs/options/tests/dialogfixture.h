// The options dialog's test world: ClsOption over a running data server with known current values,
// the dialog run by a scripted step instead of a modal loop, the OptionSuccess events seen, and
// helpers to choose in a list as a user does and to take pictures (QUORVEL_SHOT_DIR).
#pragma once

#include "clsoption.h"
#include "clsoptionlistener.h"
#include "frmoption.h"
#include "optionports.h"
#include "optionstate.h"
#include "storefixture.h"

#include "datevalue.h"
#include "language.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>

#include <functional>

namespace qv::options::test {

inline double timeOf(int hour, int minute)
{
    return dates::fromDateTime(QDate(), QTime(hour, minute)).value();
}

// Runs a scripted step on the dialog instead of a modal loop.
class DialogDriver : public OptionDialogPort {
public:
    std::function<void(frmOption&)> onShow;
    int shown = 0;
    std::optional<QString> typedName; // what the name input box answers
    std::optional<QString> inputBox(QWidget*, const QString&, const QString&) override { return typedName; }
    void showModal(QDialog& dialog) override
    {
        ++shown;
        if (onShow)
            onShow(static_cast<frmOption&>(dialog));
    }
};

struct EventLog : ClsOptionListener {
    QList<Enum_OpitonSuccess> events;
    bool dialogGone = true;
    qint32 historySeen = 0;
    void OptionSuccess(Enum_OpitonSuccess result) override
    {
        events << result;
        for (QWidget* w : QApplication::topLevelWidgets())
            dialogGone = dialogGone && w->objectName() != QLatin1String("frmOption");
        historySeen = ClsOption::global().MaxHistoricalRecords();
    }
};

// A user's choice in a scheme list (the editor acts on activation only, as on a click).
inline void choose(QComboBox* combo, int index)
{
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

inline QList<int> indexesOf(const QComboBox* combo, const QString& text)
{
    QList<int> found;
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemText(i) == text)
            found << i;
    }
    return found;
}

inline void shoot(QWidget& widget, const QString& name)
{
    const QString dir = qEnvironmentVariable("QUORVEL_SHOT_DIR");
    if (!dir.isEmpty()) {
        EXPECT_TRUE(widget.grab().save(QDir(dir).filePath(name)));
    }
}

class OptionsDialogTest : public test::StoreFixture {
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        currentOptionValues() = CurrentOptionValues();
        m_option = std::make_unique<ClsOption>();
        m_option->setBaseConn(m_local.get());
        m_option->setDataCenter(m_dc.get());
        m_option->setMaxHistoricalRecords(10);
        m_option->setDisplayProductComparisonsRecords(0);
        m_option->setMonthLength(6);
        m_option->setQuarterLength(6);
        m_option->setYearLength(6);
        m_option->setAppointmentDuration(timeOf(0, 30));
        m_option->setAppointmentStartDayTime(timeOf(8, 30));
        m_option->setAppointmentEndDayTime(timeOf(17, 30));
        m_option->setAppointmentAlarmBeforeTime(timeOf(0, 15));
        m_option->setAppointTimeSlotInterval(Enum_TimeSlotInterval::E_Time30);
        m_option->setExpenseChargeNumber(QStringLiteral("C-1"));
        m_option->setExpenseCashAdvance(Currency::fromScaled(1000000));
        (void)m_option->SetAppearance1(0xEFF3F7);
        m_option->addListener(&m_log);
        setOptionDialogPort(m_driver);
        m_before = currentOptionValues();
    }
    void TearDown() override
    {
        m_option->removeListener(&m_log);
        setOptionDialogPort(nullptr);
        currentOptionValues() = CurrentOptionValues();
        text::setLanguageOverride(text::Language::English);
    }

    // The values that must survive a dialog that saved nothing.
    static bool sameValues(const CurrentOptionValues& a, const CurrentOptionValues& b)
    {
        return a.MaxHistoricalRecords == b.MaxHistoricalRecords && a.AppointmentStartDayTime == b.AppointmentStartDayTime
               && a.ExpenseChargeNumber == b.ExpenseChargeNumber && a.ExpenseCashAdvance == b.ExpenseCashAdvance
               && a.Appearance == b.Appearance;
    }
    QString count(const char* table) { return scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))); }
    QStringList boxTexts() const
    {
        QStringList texts;
        for (const auto& r : m_boxes->records())
            texts << r.request.text;
        return texts;
    }

    std::unique_ptr<ClsOption> m_option;
    std::shared_ptr<DialogDriver> m_driver = std::make_shared<DialogDriver>();
    EventLog m_log;
    CurrentOptionValues m_before;
};

} // namespace qv::options::test
