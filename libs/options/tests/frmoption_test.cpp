// The options dialog through ClsOption.ShowOption over a running data server: Cancel and the close
// box, OK with and without changes, a failing writer or transaction, a failing loader; what the General, Calendar and
// Expense pages show for values that are none of their items and what they refuse; the Appearance
// page's scheme choices. QUORVEL_SHOT_DIR, when set, receives pictures of the pages and of the
// progress window in English and Chinese.
#include "clsoption.h"
#include "frmoption.h"
#include "frmsaveprogress.h"
#include "optionports.h"
#include "optionstate.h"
#include "dialogfixture.h"

#include "appearance.h"
#include "appearancevalueset.h"
#include "datevalue.h"
#include "language.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <functional>

namespace qv::options {
namespace {

using test::choose;
using test::indexesOf;
using test::OptionsDialogTest;
using test::shoot;

// The driver calls onShow from showModal, so the step of each test runs on the live dialog while
// ShowOption is still on the stack. What must hold after the dialog is checked once ShowOption has
// returned.
TEST_F(OptionsDialogTest, CancelAndTheCloseBoxWriteNothingAndRaiseNothing)
{
    // The two closures have different types, so the list names std::function as its element type
    // to hold both.
    for (const auto& close : std::initializer_list<std::function<void(frmOption&)>>{
             [](frmOption& d) { d.cmdCancel()->click(); }, [](frmOption& d) { d.close(); }}) {
        // onShow stays set until it is replaced, so every ShowOption needs its own step assigned
        // first or it repeats the last one.
        m_driver->onShow = close;
        EXPECT_FALSE(m_option->ShowOption());
    }
    // Both dialogs were really reached. Without this the checks for absent rows and events would
    // also pass if ShowOption had stopped early.
    EXPECT_EQ(m_driver->shown, 2);
    EXPECT_TRUE(m_log.events.isEmpty());
    // sameValues compares five chosen fields against the copy taken at the end of SetUp, not the
    // whole structure.
    EXPECT_TRUE(sameValues(currentOptionValues(), m_before));
    // OK writes a scheme row even when nothing was changed, so an empty table shows that no save
    // ran.
    EXPECT_EQ(count("T_PSCREENSTYLE"), QStringLiteral("0"));
    EXPECT_EQ(OptionResult(), 0);
}

// Pins down what a plain OK writes: one scheme row and the default lists, but no T_PMISC row,
// since that one is written only when a page value differs from what was loaded.
TEST_F(OptionsDialogTest, OkWithoutChangesWritesTheSchemeAndTheDefaultsButNoPageValues)
{
    QList<int> bar;
    // The progress values are copied out inside the step because the dialog is gone by the time
    // ShowOption returns.
    m_driver->onShow = [&](frmOption& d) {
        d.cmdOK()->click();
        bar = d.lastProgressValues();
    };
    // False comes back after a successful save, a failed save and a cancel alike. The outcome of a
    // save is told by the OptionSuccess event, not by this result.
    EXPECT_FALSE(m_option->ShowOption());
    // The bar moves one step at a time from 1 to 8, with no step skipped or repeated.
    EXPECT_EQ(bar, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    // The colour is the one SetUp gave through SetAppearance1. Both sides are decimal text:
    // 0xEFF3F7 becomes "Default=15725559".
    EXPECT_EQ(scalar(QStringLiteral("SELECT ScreenStyleName || '=' || ColorFormBack FROM T_PSCREENSTYLE WHERE F_UID = 5")),
              QStringLiteral("Default=%1").arg(0xEFF3F7));
    EXPECT_EQ(count("T_PMISC"), QStringLiteral("0"));
    // Every title's default list is written, the start-up title only when it changed (it did not).
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM T_PVBUTTON WHERE F_UID = 5 AND F_ISPRIMARY = 1")),
              m_local->queryValue(QStringLiteral("SELECT COUNT(*) FROM BarTitle")).value().displayText());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM T_PHBUTTON WHERE F_ISPRIMARY = 1")), QStringLiteral("0"));
    // ASSERT, because first() on an empty list is not allowed.
    ASSERT_EQ(boxTexts().size(), 1);
    EXPECT_TRUE(boxTexts().first().startsWith(QStringLiteral("Changes to the navigation style")));
    EXPECT_EQ(m_log.events, QList<Enum_OpitonSuccess>{Enum_OpitonSuccess::E_OptionSuccess});
    // The log looks for a top-level widget named frmOption when the event arrives, so this holds
    // only if the dialog was destroyed before the event was raised.
    EXPECT_TRUE(m_log.dialogGone);

    // A second save updates the row it inserted.
    (void)m_option->SetAppearance1(255);
    // The step from above is still installed and clicks OK again.
    EXPECT_FALSE(m_option->ShowOption());
    // The query has no WHERE on purpose: a second inserted row would make the text "15725559,255"
    // instead of "255".
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(ColorFormBack) FROM T_PSCREENSTYLE")), QStringLiteral("255"));
}

TEST_F(OptionsDialogTest, OkSavesTheChangedPagesAndCopiesThemBack)
{
    // One edit on each of three pages, each different from its SetUp value: 10 records, an end at
    // 17:30 and an advance of 100.
    m_driver->onShow = [](frmOption& d) {
        d.cboHisRecords()->setCurrentText(QStringLiteral("30"));
        d.cboEndHour()->setCurrentText(QStringLiteral("18"));
        d.txtCash()->setText(QStringLiteral("12.5"));
        d.cmdOK()->click();
    };
    EXPECT_FALSE(m_option->ShowOption());
    // The two 30s have different sources: the first is the chosen record count, the second the
    // untouched slot interval from SetUp. The row therefore carries unchanged page values as well
    // as changed ones.
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_MAXHISTORY || ',' || F_SOLEINTERVAL || ',' || F_DEFADVPAID FROM T_PMISC WHERE F_UID = 5")),
              QStringLiteral("30,30,12.5"));
    EXPECT_EQ(m_log.historySeen, 30); // the handler already reads the new values
    EXPECT_EQ(m_option->MaxHistoricalRecords(), 30);
    // Only the hour was chosen; the minutes stay as loaded, so 17:30 becomes 18:30.
    EXPECT_EQ(dates::toTime(m_option->AppointmentEndDayTime()), QTime(18, 30));
    // Currency counts ten-thousandths, so 12.5 is 125000.
    EXPECT_EQ(m_option->ExpenseCashAdvance(), Currency::fromScaled(125000));
}

TEST_F(OptionsDialogTest, AFailingWriterEndsTheSaveWithNothingStored)
{
    // RAISE(ABORT) undoes only the refused statement and leaves the transaction open, so the rows
    // written before it disappear only if the save itself rolls back.
    server(QStringLiteral("CREATE TRIGGER refuse_settings BEFORE INSERT ON T_PMISC BEGIN SELECT RAISE(ABORT, 'settings refused'); END"));
    m_driver->onShow = [](frmOption& d) {
        // The changed amount is needed: without a page change nothing is inserted into T_PMISC and
        // the trigger never fires.
        d.txtCash()->setText(QStringLiteral("3"));
        d.cmdOK()->click();
    };
    EXPECT_FALSE(m_option->ShowOption());
    EXPECT_EQ(m_log.events, QList<Enum_OpitonSuccess>{Enum_OpitonSuccess::E_OptionFail});
    ASSERT_EQ(boxTexts().size(), 1);
    EXPECT_TRUE(boxTexts().first().contains(QStringLiteral("settings refused")));
    EXPECT_EQ(count("T_PSCREENSTYLE"), QStringLiteral("0")); // written earlier in the save, rolled back
    // The rollback has to end the transaction too, or it would still be open for the next save.
    EXPECT_FALSE(m_dc->InTransaction());
    EXPECT_TRUE(sameValues(currentOptionValues(), m_before));
}

// The two refusals hit opposite ends of the save. With begin refused nothing may be written
// outside a transaction; with commit refused all rows have been written and must be taken back.
TEST_F(OptionsDialogTest, ATransactionThatCannotBeBegunOrCommittedFailsTheSave)
{
    // Pointers to the two switches of the data centre, so that each pass turns on one and turns it
    // off again after ShowOption.
    for (bool* refused : {&m_dc->refuseBegin, &m_dc->refuseCommit}) {
        *refused = true;
        // Boxes and events pile up over the passes, and the checks below expect exactly one of
        // each per pass.
        m_boxes->clear();
        m_log.events.clear();
        m_driver->onShow = [](frmOption& d) {
            d.txtCash()->setText(QStringLiteral("3"));
            d.cmdOK()->click();
        };
        EXPECT_FALSE(m_option->ShowOption());
        *refused = false;
        EXPECT_EQ(m_log.events, QList<Enum_OpitonSuccess>{Enum_OpitonSuccess::E_OptionFail});
        ASSERT_EQ(boxTexts().size(), 1);
        EXPECT_TRUE(boxTexts().first().contains(QStringLiteral("refused")));
        EXPECT_FALSE(m_dc->InTransaction());
        EXPECT_EQ(count("T_PMISC"), QStringLiteral("0"));
        EXPECT_EQ(count("T_PSCREENSTYLE"), QStringLiteral("0"));
        EXPECT_TRUE(sameValues(currentOptionValues(), m_before));
    }
}

TEST_F(OptionsDialogTest, ADefaultSchemeChosenIsCopiedWithItsNamesTheFirstOfEqualDisplayNames)
{
    // A second scheme under the display names of "High Color", behind it in the table.
    local(QStringLiteral("CREATE TEMP TABLE twin AS SELECT * FROM DefaultScreenStyle WHERE Name = 'High Color'; "
                         "UPDATE twin SET Name = 'Twin', ColorFormBack = 1; INSERT INTO DefaultScreenStyle SELECT * FROM twin"));
    // The list shows display names, so the entry is searched by the English name and not by the
    // key 'High Color'.
    const QString shown = m_local->queryValue(QStringLiteral("SELECT ScreenStyleNameEnglish FROM DefaultScreenStyle WHERE Name = 'High Color'"))
                              .value()
                              .displayText();
    const QString colour = m_local->queryValue(QStringLiteral("SELECT ColorFormBack FROM DefaultScreenStyle WHERE Name = 'High Color'"))
                               .value()
                               .displayText();
    m_driver->onShow = [&](frmOption& d) {
        QComboBox* schemes = d.AppearanceValueSet1()->cmbScheme();
        const QList<int> twins = indexesOf(schemes, shown);
        // An ASSERT in a step leaves only the lambda. OK is then not clicked, and the checks after
        // ShowOption fail as well.
        ASSERT_EQ(twins.size(), 2);
        // The entry picked is the twin, yet the scheme found is "High Color": the lookup goes by
        // display name and takes the first match. The twin's colour is 1, which tells the two
        // apart.
        choose(schemes, twins.last());
        EXPECT_EQ(d.editedScheme()->Name, QStringLiteral("High Color"));
        EXPECT_EQ(d.editedScheme()->EnglisName, shown);
        EXPECT_EQ(QString::number(d.editedScheme()->ColorFormBack), colour);
        // Editor and preview show the very object the save writes.
        EXPECT_EQ(d.AppearanceValueSet1()->Appearance(), d.editedScheme());
        EXPECT_EQ(d.Appearance1()->appearance(), d.editedScheme());
        d.cmdOK()->click();
    };
    EXPECT_FALSE(m_option->ShowOption());
    // The chosen values are stored in the user's row named 'Default', not under the name of the
    // scheme they came from.
    EXPECT_EQ(scalar(QStringLiteral("SELECT ColorFormBack FROM T_PSCREENSTYLE WHERE F_UID = 5 AND ScreenStyleName = 'Default'")), colour);
    // The current values take the scheme's values, not its names.
    EXPECT_EQ(QString::number(currentOptionValues().Appearance.ColorFormBack), colour);
    EXPECT_TRUE(currentOptionValues().Appearance.Name.isEmpty());
}

TEST_F(OptionsDialogTest, AUserSchemeGoneFromTheServerShowsAnEmptyScheme)
{
    // The row must exist before ShowOption so that the list of user schemes can offer it.
    server(QStringLiteral("INSERT INTO T_PSCREENSTYLE (F_UID, ScreenStyleName, ColorFormBack) VALUES (5, 'Gone', 2)"));
    m_driver->onShow = [&](frmOption& d) {
        // Switches the list from the default schemes to the user's own; "Gone" is looked for only
        // after that.
        d.AppearanceValueSet1()->optUserScheme()->setChecked(true);
        QComboBox* schemes = d.AppearanceValueSet1()->cmbScheme();
        ASSERT_EQ(indexesOf(schemes, QStringLiteral("Gone")).size(), 1);
        // Deleted after the list was filled: the name can still be chosen, but its values can no
        // longer be read.
        server(QStringLiteral("DELETE FROM T_PSCREENSTYLE"));
        choose(schemes, indexesOf(schemes, QStringLiteral("Gone")).first());
        // Compared by value with a fresh scheme, so no colour of the scheme shown before may
        // remain.
        EXPECT_EQ(*d.editedScheme(), appearance::clsAppearance());
        // Even the empty scheme has to be handed to editor and preview, or they would go on
        // showing an object the dialog no longer edits.
        EXPECT_EQ(d.AppearanceValueSet1()->Appearance(), d.editedScheme());
        EXPECT_EQ(d.Appearance1()->appearance(), d.editedScheme());
        d.cmdCancel()->click();
    };
    EXPECT_FALSE(m_option->ShowOption());
    EXPECT_TRUE(m_boxes->records().isEmpty());
}

TEST_F(OptionsDialogTest, DeleteRefusesDefaultSchemesInTheUsersLanguageAndAsksForUserSchemes)
{
    struct Case {
        text::Language language;
        const char* title;
        const char* refusal;
    };
    const Case cases[] = {{text::Language::English, "Options", "You can not delete the systemic scheme."},
                          {text::Language::Chinese, "选项", "不能删除系统方案！"}};
    for (const Case& c : cases) {
        // Set before ShowOption, so that the dialog is built and the refusal worded in the same
        // language.
        text::setLanguageOverride(c.language);
        m_boxes->clear();
        // click() does nothing on a disabled button, so the signal is emitted directly to reach
        // the page's own refusal.
        m_driver->onShow = [](frmOption& d) {
            // The editor keeps its button disabled for default schemes; the page refuses all the same.
            emit d.AppearanceValueSet1()->cmdDelete()->clicked();
            d.cmdCancel()->click();
        };
        EXPECT_FALSE(m_option->ShowOption());
        ASSERT_EQ(m_boxes->records().size(), 1);
        EXPECT_EQ(m_boxes->records().first().request.title, QString::fromUtf8(c.title));
        EXPECT_EQ(m_boxes->records().first().request.text, QString::fromUtf8(c.refusal));
        EXPECT_EQ(m_boxes->records().first().request.icon, ui::MessageIcon::Critical);
    }
    // The texts expected below are the English ones.
    text::setLanguageOverride(text::Language::English);

    // A user scheme saved under a name, then No and Yes to the question.
    m_boxes->clear();
    // The driver gives this name when Save As asks for one through the input box.
    m_driver->typedName = QStringLiteral("Mine");
    m_driver->onShow = [&](frmOption& d) {
        d.AppearanceValueSet1()->cmdSaveAs()->click();
        d.AppearanceValueSet1()->optUserScheme()->setChecked(true);
        QComboBox* schemes = d.AppearanceValueSet1()->cmbScheme();
        // If "Mine" is not listed, value() gives -1, which clears the selection instead of reading
        // past the end of an empty list.
        choose(schemes, indexesOf(schemes, QStringLiteral("Mine")).value(0, -1));
        EXPECT_EQ(d.editedScheme()->ColorFormBack, 0xEFF3F7);
        // The answer is queued before the click because the question is asked and answered within
        // it.
        m_boxes->enqueueAnswer(ui::MessageAnswer::No);
        d.AppearanceValueSet1()->cmdDelete()->click();
        // Save As stored its row at once, without waiting for OK, and No leaves it there.
        EXPECT_EQ(count("T_PSCREENSTYLE"), QStringLiteral("1"));
        m_boxes->enqueueAnswer(ui::MessageAnswer::Yes);
        d.AppearanceValueSet1()->cmdDelete()->click();
        // The deletion takes effect at once as well, so the Cancel below has nothing to undo.
        EXPECT_EQ(count("T_PSCREENSTYLE"), QStringLiteral("0"));
        EXPECT_TRUE(indexesOf(schemes, QStringLiteral("Mine")).isEmpty());
        EXPECT_EQ(d.editedScheme()->ColorFormBack, 0xEFF3F7); // the deleted scheme's values stay shown
        d.cmdCancel()->click();
    };
    EXPECT_FALSE(m_option->ShowOption());
    // Exactly the two questions: saving under the new name showed no box.
    ASSERT_EQ(m_boxes->records().size(), 2);
    for (const auto& r : m_boxes->records()) {
        EXPECT_EQ(r.request.text, QStringLiteral("Are you sure to delete this scheme?"));
        EXPECT_EQ(r.request.title, QStringLiteral("Options"));
    }
}

TEST_F(OptionsDialogTest, AFailingLoaderShowsNoDialog)
{
    // Without the base connection the loader fails before a dialog is shown. This is the one case
    // here in which ShowOption returns true.
    m_option->setBaseConn(nullptr);
    EXPECT_TRUE(m_option->ShowOption());
    EXPECT_EQ(m_driver->shown, 0);
    EXPECT_TRUE(m_log.events.isEmpty());
}

TEST_F(OptionsDialogTest, PagesShowTheirFallbacksForValuesTheyDoNotOffer)
{
    // Each value set here is missing from its list: 25, 15, 4, the minute 7 and the interval 45.
    // The quarter length keeps its 6 from SetUp and is shown as it is.
    m_option->setMaxHistoricalRecords(25);
    m_option->setDisplayProductComparisonsRecords(15);
    m_option->setMonthLength(4);
    m_option->setAppointmentDuration(test::timeOf(1, 7));
    m_option->setAppointTimeSlotInterval(Enum_TimeSlotInterval(45));
    m_driver->onShow = [](frmOption& d) {
        EXPECT_EQ(d.cboHisRecords()->currentText(), QStringLiteral("5"));
        EXPECT_EQ(d.cboProductComparisonRecords()->currentText(), QStringLiteral("5"));
        EXPECT_EQ(d.cboFMonth()->currentText(), QStringLiteral("6"));
        EXPECT_EQ(d.cboFQuarter()->currentText(), QStringLiteral("6"));
        // Hour and minute fall back separately: 1:07 keeps its hour 1, and only the minute 7
        // becomes 0.
        EXPECT_EQ(d.cboAptDutHour()->currentText(), QStringLiteral("1"));
        EXPECT_EQ(d.cboAptDutMin()->currentText(), QStringLiteral("0"));
        EXPECT_EQ(d.cboTimeInterval()->currentText(), QStringLiteral("15"));
        // Nothing was edited by hand, yet the fallbacks shown differ from the loaded values, which
        // is enough for the row to be written.
        d.cmdOK()->click();
    };
    EXPECT_FALSE(m_option->ShowOption());
    // What differs from what was loaded is written: 5 for the 25 loaded.
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_MAXHISTORY || ',' || F_PRDACMPMAX || ',' || F_FCSLENGTH_MM || ',' || F_SOLEINTERVAL "
                                    "FROM T_PMISC WHERE F_UID = 5")),
              QStringLiteral("5,5,6,15"));
}

TEST_F(OptionsDialogTest, AnEndNotAfterTheStartIsRefusedAndTheLastTimesComeBack)
{
    m_driver->onShow = [this](frmOption& d) {
        d.cboEndHour()->setCurrentText(QStringLiteral("19"));       // accepted: 8:30 to 19:30
        d.cboStartHour()->setCurrentText(QStringLiteral("19"));     // 19:30 to 19:30: refused
        // The refused list goes back to the last accepted hour, while the 19 accepted for the end
        // stays.
        EXPECT_EQ(d.cboStartHour()->currentText(), QStringLiteral("8"));
        EXPECT_EQ(d.cboEndHour()->currentText(), QStringLiteral("19"));
        d.cboEndHour()->setCurrentText(QStringLiteral("7"));        // before the start: refused
        EXPECT_EQ(d.cboEndHour()->currentText(), QStringLiteral("19"));
        EXPECT_EQ(dates::toTime(d.chosenStartDayTime()), QTime(8, 30));
        EXPECT_EQ(dates::toTime(d.chosenEndDayTime()), QTime(19, 30));
        // One box for each refusal. Putting the old hour back must not raise another.
        EXPECT_EQ(boxTexts().size(), 2);
        d.cmdCancel()->click();
    };
    EXPECT_FALSE(m_option->ShowOption());
    for (const auto& r : m_boxes->records()) {
        EXPECT_EQ(r.request.title, QStringLiteral("Error:"));
        EXPECT_TRUE(r.request.text.startsWith(QStringLiteral("End Time must be large than Start Time")));
        EXPECT_EQ(r.request.icon, ui::MessageIcon::Information);
    }
}

TEST_F(OptionsDialogTest, CashAdvanceThatCannotBeTakenLocksThePageAndRefusesOk)
{
    struct Case {
        const char* text;
        bool acceptable;
    };
    // The order matters: the empty text comes last so that the click on OK after the loop meets an
    // amount that cannot be taken.
    const Case cases[] = {{"12.75", true}, {"0", true}, {"-1", false}, {"ten", false}, {"", false}};
    m_driver->onShow = [&](frmOption& d) {
        for (const Case& c : cases) {
            m_boxes->clear();
            d.txtCash()->setText(QString::fromUtf8(c.text));
            int enabled = 0;
            for (int tab = 0; tab < d.SSTab1()->count(); ++tab)
                enabled += d.SSTab1()->isTabEnabled(tab) ? 1 : 0;
            // An amount that is taken leaves all seven tabs enabled; one that is not leaves a
            // single tab.
            EXPECT_EQ(enabled, c.acceptable ? 7 : 1) << c.text;
            EXPECT_EQ(d.CheckCashAdvance(), c.acceptable ? 0 : -1) << c.text;
            // Looked at after both setText and CheckCashAdvance, so the two together may show the
            // message only once.
            EXPECT_EQ(boxTexts(), c.acceptable ? QStringList() : QStringList{QStringLiteral("Please enter an integer which large than zero !")})
                << c.text;
        }
        d.cmdOK()->click(); // refused: the empty amount is still there
        // A QDialog starts with the result Rejected, so this fails only if OK accepted and closed
        // it.
        EXPECT_TRUE(d.isVisible() || d.result() == QDialog::Rejected);
        // No progress window means the save was not even started.
        EXPECT_EQ(d.progress(), nullptr);
        d.cmdCancel()->click();
    };
    EXPECT_FALSE(m_option->ShowOption());
    EXPECT_EQ(count("T_PSCREENSTYLE"), QStringLiteral("0"));
    EXPECT_TRUE(m_log.events.isEmpty());
}

TEST_F(OptionsDialogTest, Screenshots)
{
    for (const auto& [language, code] : {std::pair{text::Language::English, "en"}, std::pair{text::Language::Chinese, "zh"}}) {
        text::setLanguageOverride(language);
        // A structured binding cannot be captured directly in C++17, so code is copied into a
        // QString of its own.
        m_driver->onShow = [code = QString::fromLatin1(code)](frmOption& d) {
            // The driver does not show the dialog itself, so the step does it before taking
            // pictures.
            d.show();
            const std::pair<int, const char*> pages[] = {{frmOption::General, "general"}, {frmOption::AppearanceTab, "appearance"},
                                                         {frmOption::Calendar, "calendar"}, {frmOption::Expense, "expense"},
                                                         {frmOption::Startup, "startup"}, {frmOption::DefaultQuery, "defaultquery"}};
            // Picks an entry in both lists so that the last two pages are not pictured in their
            // initial state.
            d.cboStartupScreen()->setCurrentIndex(1);
            d.cboQueryScreen()->setCurrentIndex(1);
            for (const auto& [tab, name] : pages) {
                d.SSTab1()->setCurrentIndex(tab);
                // Lets the page switch be laid out and painted before the picture is taken.
                QApplication::processEvents();
                // Gives names such as options_general_en.png. Without the directory shoot does
                // nothing, but the pages are still walked through.
                shoot(d, QStringLiteral("options_%1_%2.png").arg(QLatin1String(name), code));
            }
            // A child of the dialog on the stack: it is destroyed at the end of the step, before
            // its parent.
            frmSaveProgress progress(&d);
            // Two steps, so that the picture shows a partly filled bar.
            progress.ProgressNext();
            progress.ProgressNext();
            progress.show();
            QApplication::processEvents();
            shoot(progress, QStringLiteral("options_progress_%1.png").arg(code));
            d.cmdCancel()->click();
        };
        EXPECT_FALSE(m_option->ShowOption());
    }
}

} // namespace
} // namespace qv::options
