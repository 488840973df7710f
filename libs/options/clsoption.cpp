// Properties are plain reads and writes of the shared current values; the GetVal methods pass their
// arguments straight to the store and turn its 0/-1 into false/true.
#include "clsoption.h"

#include "captionfit.h"

#include "columnstorage.h"

#include "frmoption.h"
#include "mdlpublicfunction.h"
#include "optionbuild.h"
#include "optionports.h"
#include "optionstate.h"

#include <QPointer>

#include <algorithm>

namespace qv::options {
namespace {

// Gives a reference, not a copy, so an assignment through it changes the shared values at once. No
// ClsOption object keeps option values of its own; two instances read and write the same ones.
CurrentOptionValues& values()
{
    return currentOptionValues();
}

// The appearance part of the same shared values. The GetAppearance and SetAppearance methods all
// work on it, apart from the empty group 7.
appearance::clsAppearance& look()
{
    return currentOptionValues().Appearance;
}

// The options dialog is a single window of the thread, loaded on first use and gone once shown.
thread_local QPointer<frmOption> t_dialog;

// Creates the dialog on demand, so even a plain read of a property such as FontName loads it. The
// QPointer turns null when the dialog is destroyed elsewhere, and the next call then makes a new
// one instead of returning a dangling reference.
frmOption& dialog()
{
    if (!t_dialog)
        t_dialog = new frmOption;
    return *t_dialog;
}

// Does nothing harmful without a dialog, as deleting null is allowed. References obtained from
// dialog() are invalid afterwards.
void unloadDialog()
{
    delete t_dialog.data();
    t_dialog = nullptr;
}

} // namespace

// The newest instance becomes the current one and displaces any earlier one. The shared result
// also goes back to 0, the value ShowOption takes for a cancelled dialog.
ClsOption::ClsOption()
{
    setCurrentOption(this);
    setOptionResult(0);
}

// When the current instance goes, the current pointer becomes null; an older instance that is
// still alive is not put back.
ClsOption::~ClsOption()
{
    // Another instance that is still alive stays the current one.
    if (CurrentOption() == this)
        setCurrentOption(nullptr);
}

// One instance per thread, made by the first call and destroyed when the thread ends. That first
// call runs the constructor and so takes over as the current option; later calls change nothing.
ClsOption& ClsOption::global()
{
    thread_local ClsOption s_global;
    return s_global;
}

// The properties from here to DataCenter store what they are given without a range check, and only
// in memory: nothing is written to the database. Since the values are shared, const on a getter
// does not mean that the answer stays the same between two calls.
qint32 ClsOption::MaxHistoricalRecords() const { return values().MaxHistoricalRecords; }
void ClsOption::setMaxHistoricalRecords(qint32 value) { values().MaxHistoricalRecords = value; }
qint32 ClsOption::DisplayProductComparisonsRecords() const { return values().DisplayProductComparisonsRecords; }
void ClsOption::setDisplayProductComparisonsRecords(qint32 value) { values().DisplayProductComparisonsRecords = value; }
qint32 ClsOption::MonthLength() const { return values().MonthLength; }
void ClsOption::setMonthLength(qint32 value) { values().MonthLength = value; }
qint32 ClsOption::QuarterLength() const { return values().QuarterLength; }
void ClsOption::setQuarterLength(qint32 value) { values().QuarterLength = value; }
qint32 ClsOption::YearLength() const { return values().YearLength; }
void ClsOption::setYearLength(qint32 value) { values().YearLength = value; }
double ClsOption::AppointmentDuration() const { return values().AppointmentDuration; }
void ClsOption::setAppointmentDuration(double value) { values().AppointmentDuration = value; }
double ClsOption::AppointmentStartDayTime() const { return values().AppointmentStartDayTime; }
void ClsOption::setAppointmentStartDayTime(double value) { values().AppointmentStartDayTime = value; }
double ClsOption::AppointmentEndDayTime() const { return values().AppointmentEndDayTime; }
void ClsOption::setAppointmentEndDayTime(double value) { values().AppointmentEndDayTime = value; }
double ClsOption::AppointmentAlarmBeforeTime() const { return values().AppointmentAlarmBeforeTime; }
void ClsOption::setAppointmentAlarmBeforeTime(double value) { values().AppointmentAlarmBeforeTime = value; }
// The shared value is a plain qint32 and becomes the enumeration only here. The cast does not
// check that the number is one of the enumerators.
Enum_TimeSlotInterval ClsOption::AppointTimeSlotInterval() const
{
    return Enum_TimeSlotInterval(values().AppointTimeSlotInterval);
}
void ClsOption::setAppointTimeSlotInterval(Enum_TimeSlotInterval value)
{
    values().AppointTimeSlotInterval = qint32(value);
}
QString ClsOption::ExpenseChargeNumber() const { return values().ExpenseChargeNumber; }
void ClsOption::setExpenseChargeNumber(const QString& value) { values().ExpenseChargeNumber = value; }
Currency ClsOption::ExpenseCashAdvance() const { return values().ExpenseCashAdvance; }
void ClsOption::setExpenseCashAdvance(Currency value) { values().ExpenseCashAdvance = value; }
QString ClsOption::DefaultTitle() const { return values().DefaultTitle; }
void ClsOption::setDefaultTitle(const QString& value) { values().DefaultTitle = value; }
// A borrowed pointer, as is DataCenter below: this class neither deletes it nor checks it for
// null. Whoever sets it must keep the object alive, or set null, for as long as the shared values
// may be used.
db::Connection* ClsOption::BaseConn() const { return values().BaseConn; }
void ClsOption::setBaseConn(db::Connection* connection) { values().BaseConn = connection; }
OptionDataCenter* ClsOption::DataCenter() const { return values().DataCenter; }
void ClsOption::setDataCenter(OptionDataCenter* dataCenter) { values().DataCenter = dataCenter; }

// Fills the caller's scheme with the current look but leaves its three names alone. They have to
// be saved first, because the assignment of the whole object overwrites them. A scheme named "A"
// is still "A" afterwards, with the current colours and fonts. The answer is false, which means
// success throughout this class.
bool ClsOption::GetAppearance(appearance::clsAppearance& Values) const
{
    // The names belong to the caller's scheme, not to the current values.
    const QString english = Values.EnglisName;
    const QString chinese = Values.ChineseName;
    const QString name = Values.Name;
    Values = look();
    Values.EnglisName = english;
    Values.ChineseName = chinese;
    Values.Name = name;
    return false;
}

// Mirror of GetAppearance: colours and fonts come from the argument, while the names of the
// current values survive. A field added to the scheme is carried along by the whole-object
// assignment, but a further naming field would have to be kept here and in GetAppearance.
bool ClsOption::SetAppearance(const appearance::clsAppearance& Values)
{
    const appearance::clsAppearance kept = look();
    look() = Values;
    look().EnglisName = kept.EnglisName;
    look().ChineseName = kept.ChineseName;
    look().Name = kept.Name;
    return false;
}

// First of nine numbered groups, each reading one part of the appearance into reference
// parameters. The setter with the same number writes the same part, and a group's getter and
// setter take their arguments in the same order.
bool ClsOption::GetAppearance1(qint32& ColorFormBack) const
{
    ColorFormBack = look().ColorFormBack;
    return false;
}

bool ClsOption::GetAppearance2(qint32& ColorPopFormBack, QString& FontPopNameFrom, float& FontPopSizeFrom) const
{
    ColorPopFormBack = look().ColorPopFormBack;
    FontPopNameFrom = look().FontPopNameFrom;
    FontPopSizeFrom = look().FontPopSizeFrom;
    return false;
}

// The bold flag stands between the name and the size here, while groups 8 and 9 have it last.
bool ClsOption::GetAppearance3(QString& FontNameCaption, bool& FontBoldCaption, float& FontSizeCaption,
                               qint32& ColorCaption) const
{
    FontNameCaption = look().FontNameCaption;
    FontBoldCaption = look().FontBoldCaption;
    FontSizeCaption = look().FontSizeCaption;
    ColorCaption = look().ColorCaption;
    return false;
}

// Ten qint32 references stand in a row, so the compiler cannot notice two swapped arguments;
// callers have to follow this order exactly. SetAppearance4 has the same order.
bool ClsOption::GetAppearance4(qint32& ColorAlternatingBackgroundGrid, qint32& ColorBackgroundGrid,
                               qint32& ColorChevronGrid, qint32& ColorHyperLinkGrid, qint32& ColorLockedBackgroundGrid,
                               qint32& ColorNormalTextGrid, qint32& ColorRowSelectionGrid,
                               qint32& ColorsMultiRowSelectionGrid, qint32& ColorTitleGrid, qint32& ColorTitleTextGrid,
                               QString& FontNameGrid, float& FontSizeGrid) const
{
    const appearance::clsAppearance& a = look();
    ColorAlternatingBackgroundGrid = a.ColorAlternatingBackgroundGrid;
    ColorBackgroundGrid = a.ColorBackgroundGrid;
    ColorChevronGrid = a.ColorChevronGrid;
    ColorHyperLinkGrid = a.ColorHyperLinkGrid;
    ColorLockedBackgroundGrid = a.ColorLockedBackgroundGrid;
    ColorNormalTextGrid = a.ColorNormalTextGrid;
    ColorRowSelectionGrid = a.ColorRowSelectionGrid;
    ColorsMultiRowSelectionGrid = a.ColorsMultiRowSelectionGrid;
    ColorTitleGrid = a.ColorTitleGrid;
    ColorTitleTextGrid = a.ColorTitleTextGrid;
    FontNameGrid = a.FontNameGrid;
    FontSizeGrid = a.FontSizeGrid;
    return false;
}

// The title text colour is a float here, unlike the two colours before it. The caller needs a
// float variable for it, since a float reference does not bind to a qint32.
bool ClsOption::GetAppearance5(qint32& ColorBackgroundSheet, qint32& ColorActiveSheet, float& ColorTitleTextSheet,
                               QString& FontNameSheet, float& FontSizeSheet) const
{
    ColorBackgroundSheet = look().ColorBackgroundSheet;
    ColorActiveSheet = look().ColorActiveSheet;
    ColorTitleTextSheet = look().ColorTitleTextSheet;
    FontNameSheet = look().FontNameSheet;
    FontSizeSheet = look().FontSizeSheet;
    return false;
}

// As in group 5, the title text colour is passed as a float and the background as a qint32.
bool ClsOption::GetAppearance6(qint32& ColorBackgroundChart, float& ColorTitleTextChart, QString& FontNameChart,
                               float& FontSizeChart) const
{
    ColorBackgroundChart = look().ColorBackgroundChart;
    ColorTitleTextChart = look().ColorTitleTextChart;
    FontNameChart = look().FontNameChart;
    FontSizeChart = look().FontSizeChart;
    return false;
}

// Group 7 has no values. It answers success like the others, and SetAppearance7 likewise changes
// nothing.
bool ClsOption::GetAppearance7() const
{
    return false;
}

// Groups 8 and 9 have parameters of the same types in the same order, one for the titles and one
// for the lists of the column bar. Calling one with the variables of the other compiles without
// complaint.
bool ClsOption::GetAppearance8(qint32& ColorTitleBackgroundColumnbar, qint32& ColorTitleTextColumnbar,
                               qint32& ColorTitleBorderColumnbar, qint32& ColorTitleActiveColumnbar,
                               qint32& ColorTitleFocusColumnbar, QString& FontNameTitleColumnbar,
                               float& FontSizeTitleColumnbar, bool& FontBoldTitleColumnbar) const
{
    const appearance::clsAppearance& a = look();
    ColorTitleBackgroundColumnbar = a.ColorTitleBackgroundColumnbar;
    ColorTitleTextColumnbar = a.ColorTitleTextColumnbar;
    ColorTitleBorderColumnbar = a.ColorTitleBorderColumnbar;
    ColorTitleActiveColumnbar = a.ColorTitleActiveColumnbar;
    ColorTitleFocusColumnbar = a.ColorTitleFocusColumnbar;
    FontNameTitleColumnbar = a.FontNameTitleColumnbar;
    FontSizeTitleColumnbar = a.FontSizeTitleColumnbar;
    FontBoldTitleColumnbar = a.FontBoldTitleColumnbar;
    return false;
}

bool ClsOption::GetAppearance9(qint32& ColorListBackgroundColumnbar, qint32& ColorListTextColumnbar,
                               qint32& ColorListBorderColumnbar, qint32& ColorListActiveColumnbar,
                               qint32& ColorListFocusColumnbar, QString& FontNameListColumnbar,
                               float& FontSizeListColumnbar, bool& FontBoldListColumnbar) const
{
    const appearance::clsAppearance& a = look();
    ColorListBackgroundColumnbar = a.ColorListBackgroundColumnbar;
    ColorListTextColumnbar = a.ColorListTextColumnbar;
    ColorListBorderColumnbar = a.ColorListBorderColumnbar;
    ColorListActiveColumnbar = a.ColorListActiveColumnbar;
    ColorListFocusColumnbar = a.ColorListFocusColumnbar;
    FontNameListColumnbar = a.FontNameListColumnbar;
    FontSizeListColumnbar = a.FontSizeListColumnbar;
    FontBoldListColumnbar = a.FontBoldListColumnbar;
    return false;
}

// The numbered setters change only the fields of their group, and the rest of the look stays as it
// was. They take effect in the shared values at once, but no listener is told and nothing is
// repainted from here.
bool ClsOption::SetAppearance1(qint32 ColorFormBack)
{
    look().ColorFormBack = ColorFormBack;
    return false;
}

bool ClsOption::SetAppearance2(qint32 ColorPopFormBack, const QString& FontPopNameFrom, float FontPopSizeFrom)
{
    look().ColorPopFormBack = ColorPopFormBack;
    look().FontPopNameFrom = FontPopNameFrom;
    look().FontPopSizeFrom = FontPopSizeFrom;
    return false;
}

bool ClsOption::SetAppearance3(const QString& FontNameCaption, bool FontBoldCaption, float FontSizeCaption,
                               qint32 ColorCaption)
{
    look().FontNameCaption = FontNameCaption;
    look().FontBoldCaption = FontBoldCaption;
    look().FontSizeCaption = FontSizeCaption;
    look().ColorCaption = ColorCaption;
    return false;
}

// The parameters have the same names as the fields, so the prefix on the left of each assignment
// is essential: without it a line would assign a parameter to itself and the look would not
// change.
bool ClsOption::SetAppearance4(qint32 ColorAlternatingBackgroundGrid, qint32 ColorBackgroundGrid, qint32 ColorChevronGrid,
                               qint32 ColorHyperLinkGrid, qint32 ColorLockedBackgroundGrid, qint32 ColorNormalTextGrid,
                               qint32 ColorRowSelectionGrid, qint32 ColorsMultiRowSelectionGrid, qint32 ColorTitleGrid,
                               qint32 ColorTitleTextGrid, const QString& FontNameGrid, float FontSizeGrid)
{
    appearance::clsAppearance& a = look();
    a.ColorAlternatingBackgroundGrid = ColorAlternatingBackgroundGrid;
    a.ColorBackgroundGrid = ColorBackgroundGrid;
    a.ColorChevronGrid = ColorChevronGrid;
    a.ColorHyperLinkGrid = ColorHyperLinkGrid;
    a.ColorLockedBackgroundGrid = ColorLockedBackgroundGrid;
    a.ColorNormalTextGrid = ColorNormalTextGrid;
    a.ColorRowSelectionGrid = ColorRowSelectionGrid;
    a.ColorsMultiRowSelectionGrid = ColorsMultiRowSelectionGrid;
    a.ColorTitleGrid = ColorTitleGrid;
    a.ColorTitleTextGrid = ColorTitleTextGrid;
    a.FontNameGrid = FontNameGrid;
    a.FontSizeGrid = FontSizeGrid;
    return false;
}

// Takes the title text colour as a float, matching GetAppearance5, so a value read there can be
// handed back without conversion.
bool ClsOption::SetAppearance5(qint32 ColorBackgroundSheet, qint32 ColorActiveSheet, float ColorTitleTextSheet,
                               const QString& FontNameSheet, float FontSizeSheet)
{
    look().ColorBackgroundSheet = ColorBackgroundSheet;
    look().ColorActiveSheet = ColorActiveSheet;
    look().ColorTitleTextSheet = ColorTitleTextSheet;
    look().FontNameSheet = FontNameSheet;
    look().FontSizeSheet = FontSizeSheet;
    return false;
}

bool ClsOption::SetAppearance6(qint32 ColorBackgroundChart, float ColorTitleTextChart, const QString& FontNameChart,
                               float FontSizeChart)
{
    look().ColorBackgroundChart = ColorBackgroundChart;
    look().ColorTitleTextChart = ColorTitleTextChart;
    look().FontNameChart = FontNameChart;
    look().FontSizeChart = FontSizeChart;
    return false;
}

bool ClsOption::SetAppearance7()
{
    return false;
}

// Writes the titles of the column bar only. A change meant for the whole bar also needs
// SetAppearance9 for the lists.
bool ClsOption::SetAppearance8(qint32 ColorTitleBackgroundColumnbar, qint32 ColorTitleTextColumnbar,
                               qint32 ColorTitleBorderColumnbar, qint32 ColorTitleActiveColumnbar,
                               qint32 ColorTitleFocusColumnbar, const QString& FontNameTitleColumnbar,
                               float FontSizeTitleColumnbar, bool FontBoldTitleColumnbar)
{
    appearance::clsAppearance& a = look();
    a.ColorTitleBackgroundColumnbar = ColorTitleBackgroundColumnbar;
    a.ColorTitleTextColumnbar = ColorTitleTextColumnbar;
    a.ColorTitleBorderColumnbar = ColorTitleBorderColumnbar;
    a.ColorTitleActiveColumnbar = ColorTitleActiveColumnbar;
    a.ColorTitleFocusColumnbar = ColorTitleFocusColumnbar;
    a.FontNameTitleColumnbar = FontNameTitleColumnbar;
    a.FontSizeTitleColumnbar = FontSizeTitleColumnbar;
    a.FontBoldTitleColumnbar = FontBoldTitleColumnbar;
    return false;
}

bool ClsOption::SetAppearance9(qint32 ColorListBackgroundColumnbar, qint32 ColorListTextColumnbar,
                               qint32 ColorListBorderColumnbar, qint32 ColorListActiveColumnbar,
                               qint32 ColorListFocusColumnbar, const QString& FontNameListColumnbar,
                               float FontSizeListColumnbar, bool FontBoldListColumnbar)
{
    appearance::clsAppearance& a = look();
    a.ColorListBackgroundColumnbar = ColorListBackgroundColumnbar;
    a.ColorListTextColumnbar = ColorListTextColumnbar;
    a.ColorListBorderColumnbar = ColorListBorderColumnbar;
    a.ColorListActiveColumnbar = ColorListActiveColumnbar;
    a.ColorListFocusColumnbar = ColorListFocusColumnbar;
    a.FontNameListColumnbar = FontNameListColumnbar;
    a.FontSizeListColumnbar = FontSizeListColumnbar;
    a.FontBoldListColumnbar = FontBoldListColumnbar;
    return false;
}

// Unlike the properties, the GetVal methods do not touch the shared values themselves: results go
// to the arguments, and a caller who wants them to be current has to pass them to the setters.
// True means failure.
bool ClsOption::GetValsCalendar(OptionDataCenter& t_DataCenter, db::Connection& t_BaseConn, double& t_AppointmentDuration,
                                double& t_AppointmentStartDayTime, double& t_AppointmentEndDayTime,
                                double& t_AppointmentAlarmBeforeTime, Enum_TimeSlotInterval& t_AppointTimeSlotInterval)
{
    // The store takes the interval as a qint32 reference, to which an enumeration cannot be bound,
    // so a local number stands in. It starts with the caller's value, which therefore comes back
    // unchanged if the store does not set it.
    auto interval = qint32(t_AppointTimeSlotInterval);
    const qint16 answer = MdlPublicFunction::GetSvrValsCalendar(t_DataCenter, t_BaseConn, t_AppointmentDuration,
                                                                t_AppointmentStartDayTime, t_AppointmentEndDayTime,
                                                                t_AppointmentAlarmBeforeTime, interval);
    // Copied back before the answer is looked at, so the caller gets the interval even when the
    // method reports failure, just as for the arguments passed by reference.
    t_AppointTimeSlotInterval = Enum_TimeSlotInterval(interval);
    return answer != 0;
}

// The store answers 0 for success and -1 for failure; the comparison with 0 turns this into false
// and true. The same pattern closes the methods below.
bool ClsOption::GetValMaxHistoryRecords(OptionDataCenter& t_DataCenter, db::Connection& t_BaseConn,
                                        qint32& MaxHistoryRecords)
{
    return MdlPublicFunction::GetSvrValMaxHistoryRecords(t_DataCenter, t_BaseConn, MaxHistoryRecords) != 0;
}

// Needs only the data center, without a database connection, as does
// GetValProductComparisonRecords.
bool ClsOption::GetValForecast(OptionDataCenter& t_DataCenter, qint32& t_MonthLength, qint32& t_QuarterLength,
                               qint32& t_YearLength)
{
    return MdlPublicFunction::GetSvrValForecast(t_DataCenter, t_MonthLength, t_QuarterLength, t_YearLength) != 0;
}

bool ClsOption::GetValExpenseReport(OptionDataCenter& t_DataCenter, db::Connection& t_BaseConn,
                                    QString& t_ExpenseChargeNumber, Currency& t_ExpenseCashAdvance)
{
    return MdlPublicFunction::GetSvrValExpenseReport(t_DataCenter, t_BaseConn, t_ExpenseChargeNumber,
                                                     t_ExpenseCashAdvance)
           != 0;
}

bool ClsOption::GetValProductComparisonRecords(OptionDataCenter& t_DataCenter, qint32& ProductComparisonRecords)
{
    return MdlPublicFunction::GetSvrValProductComparisonRecords(t_DataCenter, ProductComparisonRecords) != 0;
}

// Here the connection comes before the data center, the reverse of the other methods that take
// both.
bool ClsOption::GetDefaultColumn(db::Connection& CnBase, OptionDataCenter& t_DataCenter, QString& t_ColumnName,
                                 QString& t_ColumnCaption)
{
    return MdlPublicFunction::GetSvrValDefaultTitle(CnBase, t_DataCenter, t_ColumnName, t_ColumnCaption) != 0;
}

// Takes a connection string instead of an open connection, so BaseConn plays no part. The columns
// are delivered in the caller's object.
bool ClsOption::ReadColumnsBar(const QString& ConnectionString, OptionDataCenter& t_DataCenter,
                               columnbar::ClsColumns& t_ColumnsBar)
{
    return MdlPublicFunction::ReadColumnsBarFromSvr(ConnectionString, t_DataCenter, t_ColumnsBar) != 0;
}

// The icon and font properties live in the dialog window, not in the shared values. Reading one
// loads the dialog if there is none.
QIcon ClsOption::OptionIcon()
{
    return dialog().windowIcon();
}

// The icon lasts only as long as the dialog. ShowOption unloads it at the end, so icon, font name
// and font size have to be set again before each showing.
void ClsOption::setOptionIcon(const QIcon& icon)
{
    dialog().setWindowIcon(icon);
}

QString ClsOption::FontName()
{
    return dialog().font().family();
}

void ClsOption::setFontName(const QString& name)
{
    // Children take the dialog's font unless they set their own, the progress window included.
    QFont font = dialog().font();
    // Only the family is changed, on a copy of the dialog's font; setting a newly made font
    // instead would lose the size chosen through setFontSize.
    font.setFamily(name);
    dialog().setFont(font);
}

// Qt answers -1 when the font was given in pixels instead of points, so the result is not certain
// to be positive.
float ClsOption::FontSize()
{
    return float(dialog().font().pointSizeF());
}

void ClsOption::setFontSize(float points)
{
    // Qt accepts only point sizes above zero. Ignoring the others also means that a -1 obtained
    // from FontSize can be passed back and changes nothing.
    if (points <= 0)
        return;
    QFont font = dialog().font();
    font.setPointSizeF(points);
    dialog().setFont(font);
}

// Loads the dialog, shows it, unloads it and then tells the listeners how it ended. The return
// value covers loading only: true means that the dialog could not be loaded and was not shown.
// After a showing it is false, whether the user saved, failed or cancelled, so a caller who needs
// the outcome must listen for the event.
bool ClsOption::ShowOption(QWidget* OwnerForm)
{
    // Picks up an instance that the icon and font properties may have loaded already, so their
    // settings apply to this showing. The reference must not be used after unloadDialog.
    frmOption& options = dialog();
    if (OwnerForm)
        OwnerForm->setCursor(Qt::WaitCursor);
    const qint16 loaded = options.LoadMe();
    // The cursor is given back before the result is checked, so the owner does not keep the wait
    // cursor when loading fails.
    if (OwnerForm)
        OwnerForm->unsetCursor();
    if (loaded != 0) {
        // A dialog that failed to load is dropped, so the next call starts with a new one. No
        // event is raised on this path.
        unloadDialog();
        return true;
    }
    // The pages' captions were drawn for another font: cut ones are widened before the user sees them.
    qv::ui::fitCaptions(&options);
    // The dialog is deleted in the next line, so the port may return only when the user has
    // finished with it. A port that merely opened the window would have it vanish at once.
    optionDialogPort().showModal(options);
    unloadDialog();
    // The result is kept outside the dialog and can still be read after the unloading. It is reset
    // before the listeners are called: a leftover 1 would make a later, cancelled showing report
    // success, and a listener may open the options again.
    const qint32 result = OptionResult();
    setOptionResult(0);
    // Result 1 raises success and 2 raises failure. A 0 raises the cancel event only in a build
    // that reports it and otherwise passes silently, as does any other number.
    if (result == 1)
        raiseOptionSuccess(Enum_OpitonSuccess::E_OptionSuccess);
    else if (result == 2)
        raiseOptionSuccess(Enum_OpitonSuccess::E_OptionFail);
    else if (result == 0 && currentOptionBuild().reportsCancel())
        raiseOptionSuccess(Enum_OpitonSuccess::E_OptionCancel);
    return false;
}

// Null and listeners already present are ignored, so adding one twice does not make it hear an
// event twice. The list holds plain pointers and owns nothing: a listener must be removed before
// it is destroyed.
void ClsOption::addListener(ClsOptionListener* listener)
{
    if (listener && std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end())
        m_listeners.push_back(listener);
}

// Removing a listener that is not in the list changes nothing. It may be called from within an
// event, because raiseOptionSuccess walks a copy.
void ClsOption::removeListener(ClsOptionListener* listener)
{
    m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), listener), m_listeners.end());
}

void ClsOption::raiseOptionSuccess(Enum_OpitonSuccess Option_Success)
{
    // A listener may detach itself (or another) while it hears the event.
    const std::vector<ClsOptionListener*> listeners = m_listeners;
    for (ClsOptionListener* listener : listeners) {
        // The copy keeps the loop valid, but it may name a listener that has been removed
        // meanwhile and perhaps destroyed, so each one is looked up in the live list before the
        // call. With A and B registered, if A removes B while hearing the event, B is skipped. A
        // listener added during the event is not in the copy and hears only the next one.
        if (std::find(m_listeners.begin(), m_listeners.end(), listener) != m_listeners.end())
            listener->OptionSuccess(Option_Success);
    }
}

} // namespace qv::options
