// ClsOption: the option library's one public class. The client hands it its local database and its
// data-server session, sets the option values it uses, opens the options dialog through it and reads
// the changed values back when OptionSuccess reports the dialog's outcome. Beside that it offers
// stateless readers of single settings of the user (the GetVal methods) and of the user's start-up
// column (GetDefaultColumn), each handed the connections it uses.
//
// An instance holds no state of its own: every property reads or writes one of the current option
// values that all instances of the thread share (optionstate.h). global() is the instance callers
// use without creating one. Methods answer false on success and true on failure.
#pragma once

#include "clsoptionlistener.h"

#include "clsappearance.h"
#include "currency.h"

#include <QIcon>
#include <QString>

#include <vector>

class QWidget;

namespace qv::columnbar {
class ClsColumns;
}

namespace qv::db {
class Connection;
}

namespace qv::options {

class OptionDataCenter;

enum class Enum_TimeSlotInterval : qint32 {
    E_Time15 = 15,
    E_Time30 = 30,
    E_Time60 = 60,
    E_Time120 = 120,
    E_Time180 = 180,
    E_Time240 = 240,
};

class ClsOption {
public:
    // Becomes the library's CurrentOption.
    ClsOption();
    // Leaves CurrentOption when it is this instance.
    virtual ~ClsOption();
    ClsOption(const ClsOption&) = delete;
    ClsOption& operator=(const ClsOption&) = delete;

    // The instance of this thread that callers use without creating one, made on first use.
    [[nodiscard]] static ClsOption& global();

    // ---- current option values (any value is accepted)
    [[nodiscard]] qint32 MaxHistoricalRecords() const;
    void setMaxHistoricalRecords(qint32 value);
    [[nodiscard]] qint32 DisplayProductComparisonsRecords() const;
    void setDisplayProductComparisonsRecords(qint32 value);
    [[nodiscard]] qint32 MonthLength() const;
    void setMonthLength(qint32 value);
    [[nodiscard]] qint32 QuarterLength() const;
    void setQuarterLength(qint32 value);
    [[nodiscard]] qint32 YearLength() const;
    void setYearLength(qint32 value);
    // Times of day as date-time values (days since 1899-12-30; a time alone on day zero).
    [[nodiscard]] double AppointmentDuration() const;
    void setAppointmentDuration(double value);
    [[nodiscard]] double AppointmentStartDayTime() const;
    void setAppointmentStartDayTime(double value);
    [[nodiscard]] double AppointmentEndDayTime() const;
    void setAppointmentEndDayTime(double value);
    [[nodiscard]] double AppointmentAlarmBeforeTime() const;
    void setAppointmentAlarmBeforeTime(double value);
    [[nodiscard]] Enum_TimeSlotInterval AppointTimeSlotInterval() const;
    void setAppointTimeSlotInterval(Enum_TimeSlotInterval value);
    [[nodiscard]] QString ExpenseChargeNumber() const;
    void setExpenseChargeNumber(const QString& value);
    [[nodiscard]] Currency ExpenseCashAdvance() const;
    void setExpenseCashAdvance(Currency value);
    [[nodiscard]] QString DefaultTitle() const;
    void setDefaultTitle(const QString& value);
    // The client's local database and session, kept as references (never closed or freed here).
    [[nodiscard]] db::Connection* BaseConn() const;
    void setBaseConn(db::Connection* connection);
    // Virtual, as are the readers and ShowOption below: a build for a named user takes his rows
    // whichever type it is called through.
    [[nodiscard]] virtual OptionDataCenter* DataCenter() const;
    virtual void setDataCenter(OptionDataCenter* dataCenter);

    // ---- the 45 appearance values
    // Copies all 45 current values into Values (its names stay as they are) / from Values.
    bool GetAppearance(appearance::clsAppearance& Values) const;
    bool SetAppearance(const appearance::clsAppearance& Values);
    // Group by group, in the same order: form, pop-up form, caption, grid, sheet, chart, (7: none),
    // column-bar titles, column-bar lists.
    bool GetAppearance1(qint32& ColorFormBack) const;
    bool GetAppearance2(qint32& ColorPopFormBack, QString& FontPopNameFrom, float& FontPopSizeFrom) const;
    bool GetAppearance3(QString& FontNameCaption, bool& FontBoldCaption, float& FontSizeCaption,
                        qint32& ColorCaption) const;
    bool GetAppearance4(qint32& ColorAlternatingBackgroundGrid, qint32& ColorBackgroundGrid, qint32& ColorChevronGrid,
                        qint32& ColorHyperLinkGrid, qint32& ColorLockedBackgroundGrid, qint32& ColorNormalTextGrid,
                        qint32& ColorRowSelectionGrid, qint32& ColorsMultiRowSelectionGrid, qint32& ColorTitleGrid,
                        qint32& ColorTitleTextGrid, QString& FontNameGrid, float& FontSizeGrid) const;
    bool GetAppearance5(qint32& ColorBackgroundSheet, qint32& ColorActiveSheet, float& ColorTitleTextSheet,
                        QString& FontNameSheet, float& FontSizeSheet) const;
    bool GetAppearance6(qint32& ColorBackgroundChart, float& ColorTitleTextChart, QString& FontNameChart,
                        float& FontSizeChart) const;
    bool GetAppearance7() const;
    bool GetAppearance8(qint32& ColorTitleBackgroundColumnbar, qint32& ColorTitleTextColumnbar,
                        qint32& ColorTitleBorderColumnbar, qint32& ColorTitleActiveColumnbar,
                        qint32& ColorTitleFocusColumnbar, QString& FontNameTitleColumnbar,
                        float& FontSizeTitleColumnbar, bool& FontBoldTitleColumnbar) const;
    bool GetAppearance9(qint32& ColorListBackgroundColumnbar, qint32& ColorListTextColumnbar,
                        qint32& ColorListBorderColumnbar, qint32& ColorListActiveColumnbar,
                        qint32& ColorListFocusColumnbar, QString& FontNameListColumnbar, float& FontSizeListColumnbar,
                        bool& FontBoldListColumnbar) const;
    bool SetAppearance1(qint32 ColorFormBack);
    bool SetAppearance2(qint32 ColorPopFormBack, const QString& FontPopNameFrom, float FontPopSizeFrom);
    bool SetAppearance3(const QString& FontNameCaption, bool FontBoldCaption, float FontSizeCaption, qint32 ColorCaption);
    bool SetAppearance4(qint32 ColorAlternatingBackgroundGrid, qint32 ColorBackgroundGrid, qint32 ColorChevronGrid,
                        qint32 ColorHyperLinkGrid, qint32 ColorLockedBackgroundGrid, qint32 ColorNormalTextGrid,
                        qint32 ColorRowSelectionGrid, qint32 ColorsMultiRowSelectionGrid, qint32 ColorTitleGrid,
                        qint32 ColorTitleTextGrid, const QString& FontNameGrid, float FontSizeGrid);
    bool SetAppearance5(qint32 ColorBackgroundSheet, qint32 ColorActiveSheet, float ColorTitleTextSheet,
                        const QString& FontNameSheet, float FontSizeSheet);
    bool SetAppearance6(qint32 ColorBackgroundChart, float ColorTitleTextChart, const QString& FontNameChart,
                        float FontSizeChart);
    bool SetAppearance7();
    bool SetAppearance8(qint32 ColorTitleBackgroundColumnbar, qint32 ColorTitleTextColumnbar,
                        qint32 ColorTitleBorderColumnbar, qint32 ColorTitleActiveColumnbar,
                        qint32 ColorTitleFocusColumnbar, const QString& FontNameTitleColumnbar,
                        float FontSizeTitleColumnbar, bool FontBoldTitleColumnbar);
    bool SetAppearance9(qint32 ColorListBackgroundColumnbar, qint32 ColorListTextColumnbar,
                        qint32 ColorListBorderColumnbar, qint32 ColorListActiveColumnbar,
                        qint32 ColorListFocusColumnbar, const QString& FontNameListColumnbar,
                        float FontSizeListColumnbar, bool FontBoldListColumnbar);

    // ---- the user's stored settings through the store; the current values are not touched
    [[nodiscard]] virtual bool GetValsCalendar(OptionDataCenter& t_DataCenter, db::Connection& t_BaseConn,
                                       double& t_AppointmentDuration, double& t_AppointmentStartDayTime,
                                       double& t_AppointmentEndDayTime, double& t_AppointmentAlarmBeforeTime,
                                       Enum_TimeSlotInterval& t_AppointTimeSlotInterval);
    [[nodiscard]] virtual bool GetValMaxHistoryRecords(OptionDataCenter& t_DataCenter, db::Connection& t_BaseConn,
                                               qint32& MaxHistoryRecords);
    [[nodiscard]] virtual bool GetValForecast(OptionDataCenter& t_DataCenter, qint32& t_MonthLength, qint32& t_QuarterLength,
                                      qint32& t_YearLength);
    [[nodiscard]] virtual bool GetValExpenseReport(OptionDataCenter& t_DataCenter, db::Connection& t_BaseConn,
                                           QString& t_ExpenseChargeNumber, Currency& t_ExpenseCashAdvance);
    [[nodiscard]] virtual bool GetValProductComparisonRecords(OptionDataCenter& t_DataCenter, qint32& ProductComparisonRecords);
    // The user's start-up title: its name and its caption in the user's language; both empty when the
    // user has none.
    [[nodiscard]] virtual bool GetDefaultColumn(db::Connection& CnBase, OptionDataCenter& t_DataCenter, QString& t_ColumnName,
                                        QString& t_ColumnCaption);
    // Fills the column bar model with the signed-in user's own titles and lists (captions from the
    // local database file at ConnectionString). True when the user has none or the read failed (a
    // failure has been shown); the caller then fills the model from the local tables.
    [[nodiscard]] virtual bool ReadColumnsBar(const QString& ConnectionString, OptionDataCenter& t_DataCenter,
                                      columnbar::ClsColumns& t_ColumnsBar);

    // ---- the options dialog
    // The dialog's icon, font name and font size; reading or setting loads the dialog when it is not
    // loaded. The font reaches every control of the dialog and of its progress window.
    [[nodiscard]] QIcon OptionIcon();
    void setOptionIcon(const QIcon& icon);
    [[nodiscard]] QString FontName();
    void setFontName(const QString& name);
    [[nodiscard]] float FontSize();
    void setFontSize(float points);
    // Shows the options dialog modally (the owner's pointer is the hourglass while the pages load).
    // True when a page could not be loaded (it has shown why; no event). Otherwise, once the dialog has
    // gone, OptionSuccess tells a save (E_OptionSuccess) or a failed save (E_OptionFail); a cancelled
    // dialog raises nothing. False then.
    virtual bool ShowOption(QWidget* OwnerForm = nullptr);

    // ---- the OptionSuccess event
    void addListener(ClsOptionListener* listener);
    void removeListener(ClsOptionListener* listener);
    // Raises OptionSuccess to this instance's listeners (the options dialog does, once it has gone).
    void raiseOptionSuccess(Enum_OpitonSuccess Option_Success);

private:
    std::vector<ClsOptionListener*> m_listeners;
};

} // namespace qv::options
