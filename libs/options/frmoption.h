// frmOption: the options dialog. A tab control with seven pages (General, Appearance, Calendar,
// Expense report, Start-up, Default query, Column) above OK and Cancel. LoadMe fills the pages in a
// fixed order from the current option values and the store; OK checks the cash advance and saves
// every page inside one DataCenter transaction under the progress window, and only after the commit
// copies the choices into the current option values. Cancel and the close box write nothing.
//
// The General, Calendar and Expense pages live in frmoptionpages.cpp, the Appearance page in
// frmoptionappearance.cpp, the Start-up and Default query pages in frmoptionstartup.cpp, the Column
// page in frmoptioncolumns.cpp.
#pragma once

#include "appearancevaluesetlistener.h"
#include "clsappearance.h"
#include "clsappearances.h"
#include "clsitem.h"
#include "columnrecordsets.h"
#include "currency.h"
#include "optionrecords.h"
#include "recordset.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTabWidget;

namespace qv::appearance {
class Appearance;
class AppearanceValueSet;
}

namespace qv::options {

class OptionDataCenter;
class frmSaveProgress;

class frmOption : public QDialog, private appearance::AppearanceValueSetListener {
    Q_OBJECT
public:
    enum Tab { General = 0, AppearanceTab = 1, Calendar = 2, Expense = 3, Startup = 4, DefaultQuery = 5, Column = 6 };

    // Form_Load: the captions; ColumnsFromDefaults is false again.
    explicit frmOption(QWidget* parent = nullptr);
    ~frmOption() override;

    // Fills the pages in their fixed order, stopping at the first loader that fails: 0 or -1.
    [[nodiscard]] qint16 LoadMe();
    // Saves every page in one transaction and closes the dialog: 0, or -1 on the failure path.
    qint16 Save();

    // The OK button's work: the cash check, then the build's save under the progress window.
    void CmdOk_Click();

    // Save's steps for the Column, Start-up and Default query pages, shared with the column-set
    // build's save: 0 or -1 (the writer has rolled back and shown its error). The Column step tells
    // whether it rewrote the user's column tree; step hears each column record written.
    [[nodiscard]] qint16 WriteColumnsValue(OptionDataCenter& dc, bool& rewritten,
                                           const std::function<void(const QString&)>& step = {});
    [[nodiscard]] qint16 WriteStartupValue(OptionDataCenter& dc, bool columnsRewritten);
    [[nodiscard]] qint16 WriteDefaultQueryValue(OptionDataCenter& dc);
    // A save's two ends: the failure (rolled back, result 2, progress and dialog closed) and the
    // closing of the progress window.
    void failSave();
    void closeProgress();
    // Does nothing and answers 0 (the column-set build's first loader).
    [[nodiscard]] qint16 PrepareLoad() { return 0; }

    // The page loaders and copiers (the copiers run after a committed save).
    [[nodiscard]] qint16 LoadGeneralValue();
    [[nodiscard]] qint16 LoadAppearanceValue();
    [[nodiscard]] qint16 LoadCalendarValue();
    [[nodiscard]] qint16 LoadExpenseReportValue();
    [[nodiscard]] qint16 LoadStartupValue();
    [[nodiscard]] qint16 LoadDefaultQueryValue();
    [[nodiscard]] qint16 LoadColumnsValue();
    // The Column page's second walk: a title's lists and a list's sub-lists take their visibility
    // and position from the recordsets.
    [[nodiscard]] qint16 LoadFatherValue(const QString& TitleName);
    [[nodiscard]] qint16 LoadSonValue(const QString& TitleName, const QString& ListName);
    // Renumber a list of the Column page 1 to N in its shown order.
    void SetGrandFatherPos();
    void SetFatherPos();
    void SetSonPos();
    void SaveGeneralValue();
    void SaveAppearanceValue();
    void SaveCalendarValue();
    void SaveExpenseReportValue();
    void SaveStartupValue();
    // Writes the edited scheme as the user's current scheme ("Default"): 0 or -1.
    [[nodiscard]] qint16 SaveToDefaultScheme();
    // 0 when the cash advance is acceptable, else -1 after message 2024.
    [[nodiscard]] qint16 CheckCashAdvance();
    // True when the end of day shown lies strictly after the start shown.
    [[nodiscard]] bool IsEndAfterStart() const;

    // ---- what the dialog shows (tests, screenshots)
    [[nodiscard]] QTabWidget* SSTab1() const { return m_tabs; }
    [[nodiscard]] QComboBox* cboHisRecords() const { return m_cboHisRecords; }
    [[nodiscard]] QComboBox* cboProductComparisonRecords() const { return m_cboProductComparisonRecords; }
    [[nodiscard]] QComboBox* cboFMonth() const { return m_cboFMonth; }
    [[nodiscard]] QComboBox* cboFQuarter() const { return m_cboFQuarter; }
    [[nodiscard]] QComboBox* cboFYear() const { return m_cboFYear; }
    [[nodiscard]] QComboBox* cboTimeInterval() const { return m_cboTimeInterval; }
    [[nodiscard]] QComboBox* cboAptDutHour() const { return m_cboAptDutHour; }
    [[nodiscard]] QComboBox* cboAptDutMin() const { return m_cboAptDutMin; }
    [[nodiscard]] QComboBox* cboStartHour() const { return m_cboStartHour; }
    [[nodiscard]] QComboBox* cboStartMin() const { return m_cboStartMin; }
    [[nodiscard]] QComboBox* cboEndHour() const { return m_cboEndHour; }
    [[nodiscard]] QComboBox* cboEndMin() const { return m_cboEndMin; }
    [[nodiscard]] QComboBox* cboAlarmHour() const { return m_cboAlarmHour; }
    [[nodiscard]] QComboBox* cboAlarmMin() const { return m_cboAlarmMin; }
    [[nodiscard]] QLineEdit* txtCharge() const { return m_txtCharge; }
    [[nodiscard]] QLineEdit* txtCash() const { return m_txtCash; }
    [[nodiscard]] QPushButton* cmdOK() const { return m_cmdOK; }
    [[nodiscard]] QPushButton* cmdCancel() const { return m_cmdCancel; }
    [[nodiscard]] appearance::AppearanceValueSet* AppearanceValueSet1() const { return m_valueSet; }
    [[nodiscard]] appearance::Appearance* Appearance1() const { return m_preview; }
    [[nodiscard]] QComboBox* cboStartup() const { return m_cboStartup; }
    [[nodiscard]] QComboBox* cboStartupScreen() const { return m_cboStartupScreen; }
    [[nodiscard]] QComboBox* cboDefaultStartup() const { return m_cboDefaultStartup; }
    [[nodiscard]] QComboBox* cboQueryScreen() const { return m_cboQueryScreen; }
    [[nodiscard]] QComboBox* cboDefaultQuery() const { return m_cboDefaultQuery; }
    // The working records of the Start-up, Default query and Column pages.
    [[nodiscard]] clsMainOptionStartups* startupRecords() const { return m_clsmainoptionStartup.get(); }
    [[nodiscard]] clsMainOptionStartups* loadedStartupRecords() const { return m_clsmainoptionStartupName.get(); }
    [[nodiscard]] clsMainOptionQuerys* queryRecords() const { return m_clsmainoptionQuery.get(); }
    [[nodiscard]] clsMainOptionColumns& columnRecords() { return m_clsmainoptionColumn; }
    [[nodiscard]] const clsMainOptionColumns& loadedColumnRecords() const { return m_clsmainoptionColumnSaved; }
    [[nodiscard]] const ColumnTree& columnTree() const { return m_columnTree; }
    // The Column page: its three check lists and their Top, Up, Down and Bottom buttons (0 to 3).
    enum ColumnMove { MoveTop = 0, MoveUp = 1, MoveDown = 2, MoveBottom = 3 };
    [[nodiscard]] QListWidget* lstGrandFather() const { return m_lstGrandFather; }
    [[nodiscard]] QListWidget* lstFather() const { return m_lstFather; }
    [[nodiscard]] QListWidget* lstSon() const { return m_lstSon; }
    [[nodiscard]] QPushButton* columnButton(const QListWidget* list, ColumnMove move) const;
    [[nodiscard]] std::shared_ptr<appearance::clsAppearance> editedScheme() const { return m_clsAppearance; }
    [[nodiscard]] double chosenStartDayTime() const { return m_ChosenStartDayTime; }
    [[nodiscard]] double chosenEndDayTime() const { return m_ChosenEndDayTime; }
    // The progress window of the save running now, or null; the values its bar showed last.
    [[nodiscard]] frmSaveProgress* progress() const { return m_progress; }
    [[nodiscard]] const QList<int>& lastProgressValues() const { return m_lastProgress; }

private:
    void SetCaptions();
    void buildGeneralPage(QWidget* page);
    void buildAppearancePage(QWidget* page);
    void buildCalendarPage(QWidget* page);
    void buildExpensePage(QWidget* page);
    void buildStartupPage(QWidget* page);
    void buildDefaultQueryPage(QWidget* page);
    void buildColumnPage(QWidget* page);

    // The Calendar page's lists: a programmatic selection passes the check once (the guard).
    void onStartEndChanged();
    void selectGuarded(QComboBox* combo, int index);
    [[nodiscard]] double timeOfLists(const QComboBox* hours, const QComboBox* minutes) const;
    void txtCash_Change();

    // The Appearance page.
    void Click(const QString& TypeName) override;
    void Error(const QString& Modulename, qint32 ErrNumber, const QString& ErrDescription) override;
    void ShowMessage(const QString& Modulename, const QString& MessageString) override;
    void cmdDelete_Click();
    void showScheme();
    void unloadAppearance();

    // The Start-up and Default query pages.
    void cboStartupScreen_Click();
    void cboDefaultStartup_Click();
    void cboQueryScreen_Click();
    void cboDefaultQuery_Click();
    void releaseStartup();
    // The Column page's handlers: a choice in a list, a changed check, a move.
    void lstGrandFather_Click();
    void lstFather_Click();
    void columnItemCheck(QListWidget* list, QListWidgetItem* item);
    void moveColumn(QListWidget* list, ColumnMove move);
    // Adds a checkable item standing for a name; the list's guard is down while its check is set.
    void addColumnItem(QListWidget* list, bool& guard, const QString& caption, const QString& name, bool checked);
    [[nodiscard]] QString currentName(const QListWidget* list) const;
    void releaseColumns();

    [[nodiscard]] OptionDataCenter* dataCenter() const;

    QTabWidget* m_tabs = nullptr;
    QComboBox* m_cboHisRecords = nullptr;
    QComboBox* m_cboProductComparisonRecords = nullptr;
    QComboBox* m_cboFMonth = nullptr;
    QComboBox* m_cboFQuarter = nullptr;
    QComboBox* m_cboFYear = nullptr;
    QComboBox* m_cboTimeInterval = nullptr;
    QComboBox* m_cboAptDutHour = nullptr;
    QComboBox* m_cboAptDutMin = nullptr;
    QComboBox* m_cboStartHour = nullptr;
    QComboBox* m_cboStartMin = nullptr;
    QComboBox* m_cboEndHour = nullptr;
    QComboBox* m_cboEndMin = nullptr;
    QComboBox* m_cboAlarmHour = nullptr;
    QComboBox* m_cboAlarmMin = nullptr;
    QLineEdit* m_txtCharge = nullptr;
    QLineEdit* m_txtCash = nullptr;
    QPushButton* m_cmdOK = nullptr;
    QPushButton* m_cmdCancel = nullptr;
    appearance::Appearance* m_preview = nullptr;
    appearance::AppearanceValueSet* m_valueSet = nullptr;
    // Captioned widgets by text number, set again by SetCaptions.
    QList<std::pair<QWidget*, int>> m_captioned;

    qint32 m_LoadedMaxHistoricalRecords = 0;
    qint32 m_LoadedProductComparisonsRecords = 0;
    qint32 m_LoadedMonthLength = 0;
    qint32 m_LoadedQuarterLength = 0;
    qint32 m_LoadedYearLength = 0;
    double m_LoadedAppointmentDuration = 0;
    double m_LoadedAppointmentStartDayTime = 0;
    double m_LoadedAppointmentEndDayTime = 0;
    double m_LoadedAppointmentAlarmBeforeTime = 0;
    qint32 m_LoadedAppointTimeSlotInterval = 0;
    double m_ChosenStartDayTime = 0;
    double m_ChosenEndDayTime = 0;
    QString m_LoadedExpenseChargeNumber;
    Currency m_LoadedExpenseCashAdvance;
    // True while code selects in the start and end lists: those selections pass no check.
    bool m_selectingInCode = false;

    std::shared_ptr<appearance::ClsItem> m_ClsItem;
    std::shared_ptr<appearance::clsAppearance> m_clsAppearance;
    std::shared_ptr<appearance::ClsAppearances> m_ClsAppearances;
    int m_SchemeKind = 0;

    QComboBox* m_cboStartup = nullptr;
    QComboBox* m_cboStartupScreen = nullptr;
    QComboBox* m_cboDefaultStartup = nullptr;
    QComboBox* m_cboQueryScreen = nullptr;
    QComboBox* m_cboDefaultQuery = nullptr;
    std::unique_ptr<clsMainOptionStartups> m_clsmainoptionStartupName;
    std::unique_ptr<clsMainOptionStartups> m_clsmainoptionStartup;
    QString m_LoadedDefaultTitle;
    // The name of the title loaded as start-up: empty for none, no value for a caption the page
    // does not offer (the server's start-up title is then not one the user can keep).
    std::optional<QString> m_LoadedStartupTitleName;
    Recordset m_rsStartupLists;
    qint32 m_MinStartupListOrder = 0;
    qint32 m_MaxStartupListOrder = 0;
    std::unique_ptr<clsMainOptionQuerys> m_clsmainoptionQuerySaved;
    std::unique_ptr<clsMainOptionQuerys> m_clsmainoptionQuery;
    Recordset m_rsQueries;
    clsMainOptionColumns m_clsmainoptionColumnSaved;
    clsMainOptionColumns m_clsmainoptionColumn;
    ColumnTree m_columnTree;
    QListWidget* m_lstGrandFather = nullptr;
    QListWidget* m_lstFather = nullptr;
    QListWidget* m_lstSon = nullptr;
    QList<std::pair<QListWidget*, QList<QPushButton*>>> m_columnButtons;
    // True once the page has set a check in that list; until then its handlers do nothing.
    bool m_GrandFatherEvents = false;
    bool m_FatherEvents = false;
    bool m_SonEvents = false;

    frmSaveProgress* m_progress = nullptr;
    QList<int> m_lastProgress;
};

} // namespace qv::options
