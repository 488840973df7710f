// The surface that the month view (Monthly), the week view (Weekly) and the day view (Daily) share:
// the caption band, the user list, the date picker and the Today button, the bound calendar data
// source, the selected date, eleven colours, a caption font and a body font, and what happens when a
// view is created, placed new, loaded from and saved to its host's property store, gains and loses
// the focus, and is torn down.
//
// One view is one painted widget: the labels, the focus frame and the day cells are elements that
// the view paints and routes the mouse and drags to; only the user list, the buttons and the date
// picker are child widgets. The look properties are Qt properties under their system names, so a
// screen style sets them by name; the stored properties are a QVariantMap read and written with the
// system's names and defaults (a value equal to its default is not written).
//
// The data source is shared with the host (std::shared_ptr); the view subscribes to its events while
// it is bound and never opens, filters or closes it.
#pragma once

#include "calendarcolors.h"
#include "calendardrag.h"
#include "calendarlabel.h"
#include "calendarlayout.h"
#include "calendarviewlistener.h"
#include "everyday.h"
#include "everydaylistener.h"

#include "clsrecordset.h"

#include <QFont>
#include <QPixmap>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QComboBox;
class QDateEdit;
class QMenu;
class QPushButton;

namespace qv::grid {
class ClsGridTitles;
class Grid;
} // namespace qv::grid

namespace qv::calendar {

class CalendarView : public QWidget, protected EveryDayListener, protected DragPort {
    Q_OBJECT
    Q_PROPERTY(quint32 Color_Title READ Color_Title WRITE setColor_Title)
    Q_PROPERTY(quint32 Color_Title_Text READ Color_Title_Text WRITE setColor_Title_Text)
    Q_PROPERTY(quint32 Color_Row_Selection READ Color_Row_Selection WRITE setColor_Row_Selection)
    Q_PROPERTY(quint32 Color_s_Multi_Row_Selection READ Color_s_Multi_Row_Selection WRITE setColor_s_Multi_Row_Selection)
    Q_PROPERTY(quint32 Color_Hyper_Link READ Color_Hyper_Link WRITE setColor_Hyper_Link)
    Q_PROPERTY(quint32 Color_Chevron READ Color_Chevron WRITE setColor_Chevron)
    Q_PROPERTY(quint32 Color_Caption READ Color_Caption WRITE setColor_Caption)
    Q_PROPERTY(quint32 Color_Alternating_Background READ Color_Alternating_Background WRITE setColor_Alternating_Background)
    Q_PROPERTY(quint32 Color_Locked_Background READ Color_Locked_Background WRITE setColor_Locked_Background)
    Q_PROPERTY(quint32 Color_Background READ Color_Background WRITE setColor_Background)
    Q_PROPERTY(quint32 Color_Normal_Text READ Color_Normal_Text WRITE setColor_Normal_Text)
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(QFont CaptionFont READ CaptionFont WRITE setCaptionFont)
    Q_PROPERTY(QString FontName READ FontName WRITE setFontName)
    Q_PROPERTY(float FontSize READ FontSize WRITE setFontSize)
public:
    enum class Kind { Monthly, Weekly, Daily };

    ~CalendarView() override;

    [[nodiscard]] Kind kind() const { return m_kind; }
    void setListener(CalendarViewListener* listener) { m_listener = listener; }

    // ---- column names of the calendar data source, filled by the host; never stored
    QString FieldContactFirstName;
    QString FieldContactLastName;
    QString FieldDescription;
    QString FieldStartDate;
    QString FieldStartTime;
    QString FieldAlarm;
    QString FieldRepeat;

    // ---- the user list
    void ClearUsersList();
    void AddUsersList(const QString& LoginName);
    // Selects entry ListIndex (raising ListClick) when it exists; any other index does nothing.
    void SetListIndex(qint32 ListIndex);

    // ---- properties
    [[nodiscard]] QString Caption() const { return m_caption.caption; }
    void setCaption(const QString& caption);
    [[nodiscard]] const std::shared_ptr<qv::datasource::ClsRecordset>& CalendarRecordset() const { return m_source; }
    // Binds the data source (nullptr unbinds), subscribes to its events and moves the selected date
    // to TodayDate without redrawing.
    void setCalendarRecordset(std::shared_ptr<qv::datasource::ClsRecordset> source);
    // The selected date (a day number, a whole day).
    [[nodiscard]] double CalendarDate() const { return m_date; }
    // Moves the view to the day of date (the month and week views through GoToDate).
    void setCalendarDate(double date);
    // The list grid's column definitions (month and week views); nullptr for the day view.
    [[nodiscard]] qv::grid::ClsGridTitles* GridTitles();

    [[nodiscard]] quint32 color(ColorRole role) const { return m_colors[size_t(role)]; }
    void setColor(ColorRole role, quint32 value);
    [[nodiscard]] quint32 Color_Title() const { return color(ColorRole::Title); }
    void setColor_Title(quint32 v) { setColor(ColorRole::Title, v); }
    [[nodiscard]] quint32 Color_Title_Text() const { return color(ColorRole::TitleText); }
    void setColor_Title_Text(quint32 v) { setColor(ColorRole::TitleText, v); }
    [[nodiscard]] quint32 Color_Row_Selection() const { return color(ColorRole::RowSelection); }
    void setColor_Row_Selection(quint32 v) { setColor(ColorRole::RowSelection, v); }
    [[nodiscard]] quint32 Color_s_Multi_Row_Selection() const { return color(ColorRole::MultiRowSelection); }
    void setColor_s_Multi_Row_Selection(quint32 v) { setColor(ColorRole::MultiRowSelection, v); }
    [[nodiscard]] quint32 Color_Hyper_Link() const { return color(ColorRole::HyperLink); }
    void setColor_Hyper_Link(quint32 v) { setColor(ColorRole::HyperLink, v); }
    [[nodiscard]] quint32 Color_Chevron() const { return color(ColorRole::Chevron); }
    void setColor_Chevron(quint32 v) { setColor(ColorRole::Chevron, v); }
    [[nodiscard]] quint32 Color_Caption() const { return color(ColorRole::Caption); }
    void setColor_Caption(quint32 v) { setColor(ColorRole::Caption, v); }
    [[nodiscard]] quint32 Color_Alternating_Background() const { return color(ColorRole::AlternatingBackground); }
    void setColor_Alternating_Background(quint32 v) { setColor(ColorRole::AlternatingBackground, v); }
    [[nodiscard]] quint32 Color_Locked_Background() const { return color(ColorRole::LockedBackground); }
    void setColor_Locked_Background(quint32 v) { setColor(ColorRole::LockedBackground, v); }
    [[nodiscard]] quint32 Color_Background() const { return color(ColorRole::Background); }
    void setColor_Background(quint32 v) { setColor(ColorRole::Background, v); }
    [[nodiscard]] quint32 Color_Normal_Text() const { return color(ColorRole::NormalText); }
    void setColor_Normal_Text(quint32 v) { setColor(ColorRole::NormalText, v); }

    [[nodiscard]] QFont CaptionFont() const { return m_caption.font; }
    void setCaptionFont(const QFont& font);
    [[nodiscard]] QString FontName() const { return m_fontName; }
    void setFontName(const QString& name);
    [[nodiscard]] float FontSize() const { return m_fontSize; }
    void setFontSize(float size);

    // ---- lifecycle
    // A view the host places new: default colours and fonts, today, the default caption.
    void initProperties();
    // A view the host loads: the stored values go straight into the members (missing or unreadable
    // ones take their defaults), then the date label and the colours are applied.
    void loadProperties(const QVariantMap& stored);
    // The values to store, each only when it differs from its default.
    [[nodiscard]] QVariantMap saveProperties() const;
    // Unloads the day cells and labels made at creation, lets go of the data source and unbinds the
    // list grid from it.
    void Teardown();
    // Lays the view out for its size (run on resize and after the properties are applied).
    virtual bool layoutView();

    // ---- private operations that the other view parts use
    // Today as the data source tells it (the server's clock in the client), else the local date.
    [[nodiscard]] double TodayDate() const;
    // Applies one colour property (or the three that show on the surface, for "") to the surface.
    void Setup_Grid_Color(const QString& Name);
    // "Mon" ... "Sat/Sun" for 1 to 6 in the library's language; "" for any other n.
    [[nodiscard]] static QString WeekdayCaption(int n);

    // ---- state for hosts and tests
    [[nodiscard]] bool hasViewFocus() const { return m_focus; }
    [[nodiscard]] const QStringList& changedProperties() const { return m_changed; }
    [[nodiscard]] const CalendarLabel& Lbl_Caption() const { return m_caption; }
    [[nodiscard]] const CalendarLabel& Lbl_CaptionSpace() const { return m_captionSpace; }
    [[nodiscard]] const CalendarLabel& Shp_Caption() const { return m_shape; }
    [[nodiscard]] const CalendarLabel& Lbl_MyDate() const { return m_dateLabel; }
    [[nodiscard]] quint32 backColor() const { return m_backColor; }
    [[nodiscard]] QComboBox* Cbo_UsersList() const { return m_usersList; }
    [[nodiscard]] QString usersListTag() const { return m_usersListTag; }
    [[nodiscard]] QPushButton* Cmd_ToDay() const { return m_today; }
    [[nodiscard]] QDateEdit* DTP_Mydate() const { return m_datePicker; }
    [[nodiscard]] QMenu* mnu_Menu() const { return m_menu; }
    // Monthly and Weekly: the mode button and its Tag ("EveryDay" calendar mode, "Grid" list mode).
    [[nodiscard]] QPushButton* Cmd_Switch() const { return m_switch; }
    [[nodiscard]] QString switchTag() const { return m_switchTag; }
    // Monthly and Weekly: the list grid of list mode (Grid1); nullptr in the day view.
    [[nodiscard]] qv::grid::Grid* Grid1() const { return m_grid; }
    // Monthly: the weekday headers; element 0 is the template. The layouts place and show them.
    [[nodiscard]] int weekLabelCount() const { return m_weekLabels.empty() ? 0 : int(m_weekLabels.size()) - 1; }
    [[nodiscard]] CalendarLabel& Lbl_Week(int index) { return m_weekLabels.at(size_t(index)); }
    // Day cells: element 0 is the template; Monthly has 1 to 42, Weekly 1 to 7, Daily none.
    [[nodiscard]] int cellCount() const { return m_cells.empty() ? 0 : int(m_cells.size()) - 1; }
    [[nodiscard]] EveryDay* cell(int index) const;

protected:
    explicit CalendarView(Kind kind, QWidget* parent = nullptr);

    // The date label of the view ("Mar 2024", "Feb 4 - Feb 10", "Monday").
    virtual void showDateLabel() = 0;
    // Moves the view to the day of date: the day view shows it at once.
    virtual void goToDate(double date);
    // The data source made another row current.
    virtual void currentRowMoved() {}
    // The caption a new view shows.
    [[nodiscard]] virtual QString defaultCaption() const = 0;
    // Teardown steps of one view kind, before the data source is let go.
    virtual void unloadElements();
    // Extra colour targets of one view kind ("Color_Background" reaches the day view's area).
    virtual void applyBackground() {}
    // A view kind's work after the stored values are in (the day view's time rows).
    virtual void afterLoad() {}
    // The data source was filled (again): the cells redraw.
    virtual void dataSourceFilled();
    // Stored values and defaults of one view kind beyond the common ones.
    virtual void initKindProperties() {}
    virtual void loadKindProperties(const QVariantMap& stored) {}
    virtual void saveKindProperties(QVariantMap& stored) const {}
    // The font that a view without a stored caption font shows: its host's.
    [[nodiscard]] QFont ambientFont() const;

    // Sets the date label's text; the label sizes itself to it.
    void setDateLabel(const QString& text);
    // Centres the date label over the view.
    void centreDateLabel();
    // The selected date, set without any side effect.
    void setSelectedDate(double day) { m_date = day; }
    void setSwitchTag(const QString& tag) { m_switchTag = tag; }
    void setUsersListTag(const QString& tag) { m_usersListTag = tag; }
    [[nodiscard]] CalendarViewListener* listener() const { return m_listener; }
    [[nodiscard]] EveryDay* focusCell() const { return m_focusCell; }
    // The screen's twips per pixel and the focus frame's border width, as the layouts read them.
    [[nodiscard]] layout::Metrics metrics() const;
    // The font the view measures the caption with (the calendar mode gives it the caption's font).
    void setMeasureFont(const QFont& font) { m_measureFont = font; }
    // Sizes the caption, its strip and the focus frame; with positions also places the mode switch,
    // the user list, the date label, the Today button and the date picker.
    void applyHeaderBand(bool positions);
    // Places the caption, its strip and the focus frame (the day view's own header layout).
    void placeCaption(const QRect& caption, const QRect& captionSpace, const QRect& frame);
    void createCells(int count);
    void createChildren();
    void markChanged(const QString& name);
    [[nodiscard]] Qt::DropAction startDrag(QMimeData* data, Qt::DropActions allowed) override;
    // Makes row the data source's current row: the data source when it did, null without one or when
    // the move was refused (the previous row's change would not save).
    [[nodiscard]] std::shared_ptr<qv::datasource::ClsRecordset> moveToRow(qint32 row);
    // The repeat (or alarm) mark that boxes draw, and its size in twips.
    void markPicture(bool repeat, QPixmap& Picture, qint32& Width, qint32& Height) const;
    // Runs run when the pop-up menu's item name is chosen.
    void onMenuItem(const char* name, std::function<void()> run);
    // Pops the menu up at the pointer, with Modify and Delete enabled only over an appointment.
    void popUpMenu(bool onAppointment);
    // The user picked entry index of the user list (InitDisplay's own selection excluded): the month
    // and week views raise ListClick at once.
    virtual void userListPicked(int index);

    // EveryDayListener: what the surface answers for its cells.
    void GetRepeatPicture(EveryDay& cell, QPixmap& Picture, qint32& Width, qint32& Height) override;
    void GetAlarmPicture(EveryDay& cell, QPixmap& Picture, qint32& Width, qint32& Height) override;
    void GetUpPicture(EveryDay& cell, QPixmap& Picture) override;
    void GetDownPicture(EveryDay& cell, QPixmap& Picture) override;
    void FocusRequested(EveryDay& cell) override;
    void Repaint(EveryDay& cell) override;

    // Qt events: painting, the mouse and drags go to the elements under the pointer.
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

    std::vector<std::unique_ptr<EveryDay>> m_cells;
    std::vector<CalendarLabel> m_weekLabels; // Lbl_Week: element 0 is the template
    CalendarLabel m_dateLabel;

private:
    class Subscription;

    void enterFocus();
    void exitFocus();
    void usersListClicked(int index);
    // Applies a font change to what FontName and FontSize reach: the child widgets and the painted
    // labels other than the caption.
    void applyToFonts(const std::function<void(QFont&)>& change);
    [[nodiscard]] EveryDay* cellAt(QPoint twips) const;
    void paintLabel(QPainter& painter, const CalendarLabel& label) const;

    Kind m_kind;
    CalendarViewListener* m_listener = nullptr;
    std::shared_ptr<qv::datasource::ClsRecordset> m_source;
    std::unique_ptr<Subscription> m_subscription;
    double m_date = 0;
    std::array<quint32, kColorCount> m_colors{};
    QString m_fontName = kCalendarFontName;
    float m_fontSize = kViewFontSize;
    bool m_focus = false;
    quint32 m_backColor = 0x00FFFFFF;
    QStringList m_changed;

    CalendarLabel m_caption;
    CalendarLabel m_captionSpace;
    CalendarLabel m_shape;
    QComboBox* m_usersList = nullptr;
    QString m_usersListTag;
    QPushButton* m_today = nullptr;
    QPushButton* m_switch = nullptr;
    QString m_switchTag;
    QDateEdit* m_datePicker = nullptr;
    qv::grid::Grid* m_grid = nullptr;
    QFont m_measureFont;
    QMenu* m_menu = nullptr;
    QPixmap m_upPicture;
    QPixmap m_downPicture;
    QPixmap m_alarmPicture;
    QPixmap m_repeatPicture;

    EveryDay* m_focusCell = nullptr;
    EveryDay* m_pressedCell = nullptr;
    EveryDay* m_dragCell = nullptr;
};

} // namespace qv::calendar
