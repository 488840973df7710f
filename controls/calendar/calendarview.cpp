// Properties, stored values, focus and teardown of the views' common surface. Stored values go
// straight into the members (no setter side effects), as the host's property store expects; the
// setters mark what changed so that the host knows what to save.
#include "calendarview.h"

#include "calendarpictures.h"
#include "calendarprocess.h"
#include "calendartexts.h"
#include "storedvalue.h"

#include "clsrecordsetlistener.h"
#include "datevalue.h"
#include "fontmap.h"
#include "grid.h"
#include "messageboxport.h"
#include "twipsscale.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDateEdit>
#include <QFontMetrics>
#include <QMenu>
#include <QPushButton>

#include <cmath>

namespace qv::calendar {

using qv::controls::storedValue;

using qv::datasource::ClsRecordset;

// Forwards the data source's events to the view while it is bound.
class CalendarView::Subscription : public qv::datasource::ClsRecordsetListener {
public:
    // Registers for exactly as long as the object lives. Its own share in the data source keeps
    // removeListener valid in the destructor, even if the view has let go of the source by then.
    // The view is held by plain reference, which holds because the view owns the subscription.
    Subscription(CalendarView& view, std::shared_ptr<ClsRecordset> source) : m_view(view), m_source(std::move(source))
    {
        m_source->addListener(this);
    }
    ~Subscription() override { m_source->removeListener(this); }
    // The data source knows the subscription by its address, so a copy would remove a listener
    // that was never added.
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    void DataSourceInit() override { m_view.dataSourceFilled(); }
    void DataSourceRefresh() override { m_view.dataSourceFilled(); }
    void MoveRecordAfter() override { m_view.currentRowMoved(); }

private:
    CalendarView& m_view;
    std::shared_ptr<ClsRecordset> m_source;
};

namespace {

const qv::ui::TwipsScale kScale;
// The focus frame's border, in pixels.
constexpr int kCaptionBorder = 2;

// Drops the time of day by going through a calendar date and back. If the way back fails, the
// number is rounded down instead: 45000.75 gives 45000.
double wholeDay(double day)
{
    return qv::dates::fromDateTime(qv::dates::toDate(day), QTime()).valueOr(std::floor(day));
}

} // namespace

// No data source is bound yet, so the first selected date is the local one. The subclass is not
// constructed at this point: nothing called from here may reach a pure virtual such as
// showDateLabel.
CalendarView::CalendarView(Kind kind, QWidget* parent) : QWidget(parent), m_kind(kind)
{
    for (int i = 0; i < kColorCount; ++i)
        m_colors[size_t(i)] = kColorProperties[i].defaultValue;
    m_date = TodayDate();
    setFocusPolicy(Qt::ClickFocus);
    setAcceptDrops(true);
    createChildren();
    // The signal covers the whole application, so the handler compares where the focus was with
    // where it goes. A move from the date picker to the user list is inside both times and does
    // nothing; only crossing the view's edge counts. isAncestorOf is false across windows, so
    // focus that goes to a separate window counts as leaving.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        const bool had = old && (old == this || isAncestorOf(old));
        const bool has = now && (now == this || isAncestorOf(now));
        if (!had && has)
            enterFocus();
        else if (had && !has)
            exitFocus();
    });
}

// Teardown is public and may have run before; the cells, subscription and source are then already
// gone. The grid is still alive here, since QWidget deletes its children after this body. Virtual
// calls from here reach this class's own versions, not those of a subclass.
CalendarView::~CalendarView()
{
    Teardown();
}

// Two units meet here: the painted labels have their places in twips, the child widgets in pixels.
// At 15 twips to the pixel the date label's top of 420 is 28 pixels, level with the buttons.
void CalendarView::createChildren()
{
    // Design places; the layouts of the month, week and day views move them.
    m_captionSpace.rect = QRect(0, 0, 7200, 60);
    m_caption.rect = QRect(0, 60, 7200, 300);
    m_caption.foreColor = 0x00FFFFFFu;
    m_caption.alignment = Qt::AlignCenter;
    m_caption.font = qv::ui::mapFont(kCalendarFontName, 9.75);
    m_captionSpace.font = qv::ui::mapFont(kCalendarFontName, kViewFontSize);
    m_dateLabel.rect = QRect(2520, 420, 1800, 315);
    m_dateLabel.transparent = true;
    m_dateLabel.font = qv::ui::mapFont(kCalendarFontName, kViewFontSize);
    m_measureFont = qv::ui::mapFont(kCalendarFontName, kViewFontSize);

    m_menu = new QMenu(this);
    // The object names are the keys by which onMenuItem and popUpMenu find the entries, so a
    // renamed entry would silently lose its handler. The numbers select the texts, which are read
    // once, when the view is made.
    const std::pair<const char*, int> items[] = {
        {"Mnu_Addappointment", 101}, {"Mnu_Modify", 102}, {"Mnu_Delete", 103}, {"Mnu_GoToToday", 104}};
    for (const auto& [name, text] : items) {
        QAction* action = m_menu->addAction(calendarText(text));
        action->setObjectName(QString::fromLatin1(name));
    }

    if (m_kind != Kind::Daily) {
        // Made before the header's controls, so that they stay above it where list mode overlaps them.
        m_grid = new qv::grid::Grid(this);
        // The day view skips this block, so m_grid and m_switch stay null there and must be tested
        // before use.
        m_grid->setObjectName(QStringLiteral("Grid1"));
        m_grid->setVisible(false);
        m_switch = new QPushButton(this);
        m_switch->setObjectName(QStringLiteral("Cmd_Switch"));
        m_switch->setGeometry(6, 28, 21, 21);
        m_switch->setIcon(QIcon(switchPicture()));
        m_switchTag = QStringLiteral("EveryDay"); // every view starts in calendar mode
    }
    m_today = new QPushButton(this);
    m_today->setObjectName(QStringLiteral("Cmd_ToDay"));
    m_today->setGeometry(30, 28, 24, 21);
    m_today->setToolTip(calendarText(602));
    m_today->setIcon(QIcon(todayPicture()));
    // goToDate is virtual and is looked up at the click, so each view kind makes its own move.
    connect(m_today, &QPushButton::clicked, this, [this] { goToDate(TodayDate()); });

    m_datePicker = new QDateEdit(this);
    m_datePicker->setObjectName(QStringLiteral("DTP_Mydate"));
    m_datePicker->setCalendarPopup(true);
    // The picker speaks the library's language, whatever the desktop's locale.
    const QLocale pickerLocale = calendarChinese() ? QLocale(QLocale::Chinese, QLocale::China)
                                                   : QLocale(QLocale::English, QLocale::UnitedStates);
    m_datePicker->setLocale(pickerLocale);
    m_datePicker->setDisplayFormat(pickerLocale.dateFormat(QLocale::ShortFormat));
    m_datePicker->setGeometry(58, 29, 103, 19);
    // Must come before the connection below: otherwise dateChanged would call goToDate, which ends
    // in the pure virtual showDateLabel while the view is still under construction.
    m_datePicker->setDate(qv::dates::toDate(m_date));
    connect(m_datePicker, &QDateEdit::dateChanged, this, [this](QDate date) {
        goToDate(qv::dates::fromDateTime(date, QTime()).valueOr(m_date));
    });

    m_usersList = new QComboBox(this);
    m_usersList->setObjectName(QStringLiteral("Cbo_UsersList"));
    m_usersList->setGeometry(300, 28, 105, 21);
    // A pick of the user's, even of the entry already shown, is a click; adding entries is none.
    connect(m_usersList, &QComboBox::activated, this, &CalendarView::usersListClicked);

    m_upPicture = upArrowPicture();
    m_downPicture = downArrowPicture();
    m_alarmPicture = alarmPicture();
    m_repeatPicture = repeatPicture();
}

// Fills the list up to index count. Element 0 is extra, so 42 cells make 43 elements. A repeated
// call with the same or a smaller count adds nothing.
void CalendarView::createCells(int count)
{
    try {
        // EveryDayListener is a protected base, so the conversion has to happen inside this class;
        // make_unique could not do it from a plain this.
        EveryDayListener* listener = this;
        if (m_cells.empty())
            m_cells.push_back(std::make_unique<EveryDay>(0, listener));
        while (int(m_cells.size()) <= count) {
            auto cell = std::make_unique<EveryDay>(int(m_cells.size()), listener);
            // Only the numbered cells can start drags; the template gets no port.
            cell->setDragPort(this);
            m_cells.push_back(std::move(cell));
        }
    } catch (const std::exception& error) {
        // Cells made before the failure stay in the list, so cellCount may then be lower than
        // asked for.
        MdlProcess::ShowErrMessage(QStringLiteral("UserControl_Initialize"), 7, QString::fromLocal8Bit(error.what()));
    }
}

// Answers null for the template at 0 as well as for an index outside the list, so callers must
// test the result.
EveryDay* CalendarView::cell(int index) const
{
    return index >= 1 && index < int(m_cells.size()) ? m_cells[size_t(index)].get() : nullptr;
}

// Keeps each name once, in the order of the first change.
void CalendarView::markChanged(const QString& name)
{
    if (!m_changed.contains(name))
        m_changed << name;
}

// ---- the user list

void CalendarView::ClearUsersList()
{
    m_usersList->clear();
}

void CalendarView::AddUsersList(const QString& LoginName)
{
    m_usersList->addItem(LoginName);
}

void CalendarView::SetListIndex(qint32 ListIndex)
{
    // With three entries 0 to 2 pass. In an empty list the upper limit is -1, so nothing does.
    if (ListIndex < 0 || ListIndex > m_usersList->count() - 1)
        return;
    m_usersList->setCurrentIndex(ListIndex);
    // setCurrentIndex does not raise activated, so the click is reported by hand, also when the
    // entry was already selected.
    usersListClicked(ListIndex);
}

void CalendarView::usersListClicked(int index)
{
    // A non-empty tag mutes clicks, for picks by the user and through SetListIndex alike.
    if (!m_usersListTag.isEmpty() || index < 0)
        return;
    userListPicked(index);
}

void CalendarView::userListPicked(int index)
{
    if (m_listener)
        m_listener->ListClick(m_usersList->itemText(index), index);
}

// The local share keeps the data source alive through the move and for the caller, even if a
// handler rebinds the view meanwhile. Success is judged by reading the position back, since the
// source may stay on its old row.
std::shared_ptr<ClsRecordset> CalendarView::moveToRow(qint32 row)
{
    std::shared_ptr<ClsRecordset> source = m_source;
    if (!source)
        return nullptr;
    source->setAbsolutePosition(row);
    return source->AbsolutePosition() == row ? source : nullptr;
}

void CalendarView::onMenuItem(const char* name, std::function<void()> run)
{
    // An unknown name connects nothing and reports nothing. Each call adds a connection, so two
    // calls for one entry run both functions. With the view as context, the connection ends with
    // it.
    if (auto* action = m_menu->findChild<QAction*>(QString::fromLatin1(name)))
        connect(action, &QAction::triggered, this, std::move(run));
}

void CalendarView::popUpMenu(bool onAppointment)
{
    for (const char* name : {"Mnu_Modify", "Mnu_Delete"}) {
        if (auto* action = m_menu->findChild<QAction*>(QString::fromLatin1(name)))
            action->setEnabled(onAppointment);
    }
    // popup returns at once and the choice arrives later through the triggered handlers, so the
    // entries must be enabled or disabled before it.
    m_menu->popup(QCursor::pos());
}

// ---- properties

void CalendarView::setCaption(const QString& caption)
{
    m_caption.caption = caption;
    markChanged(QStringLiteral("Caption"));
    update();
}

void CalendarView::setCalendarRecordset(std::shared_ptr<ClsRecordset> source)
{
    // Ends the old subscription first, so that no event of the old source reaches the view while
    // the members change.
    m_subscription.reset();
    // The list grid moves to the new data source before the old one may go.
    const std::shared_ptr<ClsRecordset> previous = std::exchange(m_source, std::move(source));
    // Only a grid that already shows a data source is moved to the new one. It is given a plain
    // pointer, so the view's share has to outlast the grid's use of it.
    if (m_grid && m_grid->GridRecordset())
        m_grid->setGridRecordset(m_source.get());
    if (m_source)
        m_subscription = std::make_unique<Subscription>(*this, m_source);
    // Runs after the swap, so today comes from the new source's clock.
    m_date = TodayDate();
    markChanged(QStringLiteral("CalendarRecordset"));
}

void CalendarView::setCalendarDate(double date)
{
    goToDate(date);
    markChanged(QStringLiteral("CalendarDate"));
}

qv::grid::ClsGridTitles* CalendarView::GridTitles()
{
    return m_grid ? &m_grid->GridTitles() : nullptr;
}

void CalendarView::goToDate(double date)
{
    const double day = wholeDay(date);
    m_date = day;
    // When the picker itself caused the move, it already shows the day. Otherwise its signal is
    // blocked, or dateChanged would call goToDate a second time.
    if (m_datePicker->date() != qv::dates::toDate(day)) {
        const QSignalBlocker block(m_datePicker);
        m_datePicker->setDate(qv::dates::toDate(day));
    }
    showDateLabel();
}

// The role indexes both m_colors and kColorProperties, so the enumerators and the table must keep
// the same order.
void CalendarView::setColor(ColorRole role, quint32 value)
{
    m_colors[size_t(role)] = value;
    const QString name = QString::fromLatin1(kColorProperties[int(role)].name);
    markChanged(name);
    // Only these three names are known to Setup_Grid_Color; any other, such as Color_Title, would
    // bring up its message box.
    if (role == ColorRole::Caption || role == ColorRole::Background || role == ColorRole::NormalText)
        Setup_Grid_Color(name);
}

void CalendarView::setCaptionFont(const QFont& font)
{
    m_caption.font = font;
    markChanged(QStringLiteral("CaptionFont"));
    update();
}

void CalendarView::setFontName(const QString& name)
{
    m_fontName = name;
    markChanged(QStringLiteral("FontName"));
    // A name no font can take is skipped, as every control that cannot take it is.
    if (!name.isEmpty()) {
        const QStringList families = qv::ui::mappedFamilies(name);
        applyToFonts([&families](QFont& font) { font.setFamilies(families); });
    }
    if (m_grid)
        m_grid->setPopFormFontName(name);
}

void CalendarView::setFontSize(float size)
{
    m_fontSize = size;
    markChanged(QStringLiteral("FontSize"));
    // Qt takes only point sizes above 0. Other values are still stored and marked, but the fonts
    // stay as they are.
    if (size > 0)
        applyToFonts([size](QFont& font) { font.setPointSizeF(size); });
    if (m_grid)
        m_grid->setPopFormFontSize(size);
}

void CalendarView::applyToFonts(const std::function<void(QFont&)>& change)
{
    // The caption keeps its own font (CaptionFont); the list grid takes the body font as its own
    // FontName and FontSize when list mode lays it out.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // The pop-up menu is a direct child widget too, so it follows the font change. In the day
        // view m_grid is null and no child is skipped.
        if (child == m_grid)
            continue;
        QFont font = child->font();
        change(font);
        child->setFont(font);
    }
    change(m_captionSpace.font);
    change(m_dateLabel.font);
    for (CalendarLabel& label : m_weekLabels)
        change(label.font);
    update();
}

// ---- private operations

double CalendarView::TodayDate() const
{
    // The source's clock carries a time of day, while the selected date is a whole day.
    if (m_source)
        return wholeDay(m_source->GetSysTime());
    return qv::dates::fromDateTime(QDate::currentDate(), QTime()).valueOr(0);
}

// Six captions cover seven days, as Saturday and Sunday share number 6. The Chinese names need
// UTF-8 decoding.
QString CalendarView::WeekdayCaption(int n)
{
    static const char* const english[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat/Sun"};
    static const char* const chinese[] = {"星期一", "星期二", "星期三", "星期四", "星期五", "星期六/日"};
    if (n < 1 || n > 6)
        return {};
    return QString::fromUtf8(calendarChinese() ? chinese[n - 1] : english[n - 1]);
}

// Measures in pixels and stores twips: a text 60 pixels wide gives 900 at 15 twips to the pixel.
// The top left corner stays put, so a centred label has to be centred again after its text
// changes.
void CalendarView::setDateLabel(const QString& text)
{
    m_dateLabel.caption = text;
    const QFontMetrics metrics(m_dateLabel.font);
    m_dateLabel.rect.setSize(QSize(metrics.horizontalAdvance(text) * kScale.twipsPerPixelX(),
                                   metrics.height() * kScale.twipsPerPixelY()));
    update();
}

void CalendarView::centreDateLabel()
{
    // A label 1800 wide in a view of 7200 starts at 2700. One wider than the view gets a negative
    // left edge and sticks out equally on both sides.
    m_dateLabel.rect.moveLeft(qRound((kScale.toTwipsX(width()) - m_dateLabel.rect.width()) / 2.0));
    update();
}

layout::Metrics CalendarView::metrics() const
{
    return {kScale.twipsPerPixelX(), kScale.twipsPerPixelY(), kCaptionBorder};
}

// Gathers the present sizes in twips, lets layout::headerBand compute the places, and hands them
// out again. The date label's size is an input, so its text must be set first.
void CalendarView::applyHeaderBand(bool positions)
{
    const layout::Metrics m = metrics();
    const QFontMetrics font(m_measureFont);
    layout::HeaderInput in;
    in.view = kScale.toTwips(size());
    // Three spaces on each side are measured with the caption as its margin.
    in.captionTextWidth = font.horizontalAdvance(QStringLiteral("   ") + m_caption.caption + QStringLiteral("   ")) * m.px;
    in.captionTextHeight = font.height() * m.py;
    in.dateLabel = m_dateLabel.rect.size();
    in.switchButton = m_switch ? kScale.toTwips(m_switch->size()) : QSize();
    in.usersList = kScale.toTwips(m_usersList->size());
    in.todayButton = kScale.toTwips(m_today->size());
    in.datePicker = kScale.toTwips(m_datePicker->size());
    const layout::HeaderBand band = layout::headerBand(m, in);
    m_caption.rect = band.caption;
    m_captionSpace.rect = band.captionSpace;
    m_shape.rect = band.frame.toRect();
    if (positions) {
        if (m_switch)
            m_switch->move(kScale.toPixels(band.switchButton));
        m_usersList->move(kScale.toPixels(band.usersList));
        // The date label is painted, not a widget, so it takes its place in twips without the
        // conversion to pixels.
        m_dateLabel.rect.moveTopLeft(band.dateLabel);
        m_today->move(kScale.toPixels(band.todayButton));
        m_datePicker->move(kScale.toPixels(band.datePicker));
    }
    update();
}

void CalendarView::placeCaption(const QRect& caption, const QRect& captionSpace, const QRect& frame)
{
    m_caption.rect = caption;
    m_captionSpace.rect = captionSpace;
    m_shape.rect = frame;
    update();
}

// Works by property name, and an empty name calls it again for the three it knows. Changing a
// colour member alone does not alter the surface until this runs.
void CalendarView::Setup_Grid_Color(const QString& Name)
{
    if (Name == QLatin1String("Color_Background")) {
        // Set before applyBackground, so that a view kind's override can already read the new
        // colour from backColor.
        m_backColor = Color_Background();
        applyBackground();
    } else if (Name == QLatin1String("Color_Normal_Text")) {
        m_dateLabel.foreColor = Color_Normal_Text();
    } else if (Name == QLatin1String("Color_Caption")) {
        // Without the focus the caption keeps its inactive look; the colour shows at the next entry.
        if (m_focus) {
            m_caption.backColor = Color_Caption();
            m_captionSpace.backColor = Color_Caption();
            m_shape.backColor = Color_Caption();
        }
    } else if (Name.isEmpty()) {
        Setup_Grid_Color(QStringLiteral("Color_Background"));
        Setup_Grid_Color(QStringLiteral("Color_Normal_Text"));
        Setup_Grid_Color(QStringLiteral("Color_Caption"));
    } else {
        (void)qv::ui::messageBoxPort()->show({QString(), QStringLiteral("错误的参数！")});
    }
    update();
}

// ---- focus

void CalendarView::enterFocus()
{
    // Set before the listener is told: CalendarStatusChange carries no argument, so a listener has
    // to ask hasViewFocus for the new state.
    m_focus = true;
    m_caption.backColor = Color_Caption();
    m_captionSpace.backColor = m_caption.backColor;
    m_shape.borderColor = Color_Caption();
    update();
    if (m_listener)
        m_listener->CalendarStatusChange();
}

void CalendarView::exitFocus()
{
    m_focus = false;
    m_caption.backColor = 0x8000000Au;
    m_captionSpace.backColor = m_caption.backColor;
    m_shape.borderColor = 0x8000000Au;
    // The list grid ends its own editing.
    if (m_grid && m_switchTag == QLatin1String("Grid"))
        m_grid->SysExitFocus();
    // The cell is told to end its keyboard focus while the pointer still names it. The listener
    // comes last and finds the view without a focus cell.
    if (m_focusCell) {
        m_focusCell->keyboardFocusOut();
        m_focusCell = nullptr;
    }
    update();
    if (m_listener)
        m_listener->CalendarStatusChange();
}

// ---- lifecycle

QFont CalendarView::ambientFont() const
{
    // A view without a parent takes the application's font.
    return parentWidget() ? parentWidget()->font() : QApplication::font();
}

void CalendarView::initProperties()
{
    for (int i = 0; i < kColorCount; ++i)
        m_colors[size_t(i)] = kColorProperties[i].defaultValue;
    m_fontSize = kViewFontSize;
    m_fontName = kCalendarFontName;
    m_date = TodayDate();
    m_caption.caption = defaultCaption();
    // The view kind's own defaults go in before the colours, label and layout are applied, since
    // their virtual steps may read them.
    initKindProperties();
    Setup_Grid_Color(QString());
    showDateLabel();
    (void)layoutView();
}

void CalendarView::loadProperties(const QVariantMap& stored)
{
    // Colours are stored as signed numbers with the same bits: 0x8000000A is kept as -2147483638,
    // and the cast back to quint32 restores it.
    for (int i = 0; i < kColorCount; ++i)
        m_colors[size_t(i)] =
            quint32(storedValue(stored, kColorProperties[i].name, qint32(kColorProperties[i].defaultValue)).toInt());
    m_caption.caption = storedValue(stored, "Caption", defaultCaption()).toString();
    m_fontSize = storedValue(stored, "FontSize", kViewFontSize).toFloat();
    m_fontName = storedValue(stored, "FontName", kCalendarFontName).toString();
    // A missing date falls back to today, and so does one that does not convert to a day number.
    const QDateTime myDate = storedValue(stored, "MyDate", qv::dates::toQDateTime(TodayDate())).toDateTime();
    m_date = qv::dates::fromQDateTime(myDate).valueOr(TodayDate());
    m_caption.font = storedValue(stored, "CaptionFont", ambientFont()).value<QFont>();
    loadKindProperties(stored);
    // The blocker lasts to the end of the function. Without it, setting the date would run
    // goToDate before the colours and the view kind's own work are in place.
    const QSignalBlocker block(m_datePicker);
    m_datePicker->setDate(qv::dates::toDate(m_date));
    showDateLabel();
    Setup_Grid_Color(QString());
    afterLoad();
    (void)layoutView();
}

QVariantMap CalendarView::saveProperties() const
{
    QVariantMap stored;
    // Both variants must hold the same type to compare as meant, which is why the colours and
    // their defaults are cast alike.
    const auto write = [&stored](const char* name, const QVariant& value, const QVariant& fallback) {
        if (value != fallback)
            stored.insert(QString::fromLatin1(name), value);
    };
    for (int i = 0; i < kColorCount; ++i)
        write(kColorProperties[i].name, qint32(m_colors[size_t(i)]), qint32(kColorProperties[i].defaultValue));
    write("FontSize", m_fontSize, kViewFontSize);
    write("FontName", m_fontName, kCalendarFontName);
    // The default is today at the time of saving. A view saved on Monday with Monday selected
    // stores no date, and opens on Wednesday showing Wednesday.
    write("MyDate", qv::dates::toQDateTime(m_date), qv::dates::toQDateTime(TodayDate()));
    write("Caption", m_caption.caption, defaultCaption());
    // Compared with the parent's present font: a caption font equal to it is not stored, and the
    // next load takes whatever font the parent has then.
    write("CaptionFont", m_caption.font, ambientFont());
    saveKindProperties(stored);
    return stored;
}

// Removes from the back and keeps element 0, the template, in both lists.
void CalendarView::unloadElements()
{
    while (m_cells.size() > 1)
        m_cells.pop_back();
    while (m_weekLabels.size() > 1)
        m_weekLabels.pop_back();
}

void CalendarView::Teardown()
{
    // These point into m_cells and would dangle once the cells are removed.
    m_focusCell = nullptr;
    m_pressedCell = nullptr;
    m_dragCell = nullptr;
    unloadElements();
    // Unsubscribing comes before the grid is unbound, so that no event of the source reaches a
    // view that has lost its cells.
    m_subscription.reset();
    // The grid lets go of the data source's events before the data source may go.
    if (m_grid)
        m_grid->setGridRecordset(nullptr);
    m_source.reset();
    if (m_grid)
        (void)m_grid->CloseGrid();
}

void CalendarView::dataSourceFilled()
{
    // Starts at 1 to pass over the template. Hidden cells are not refilled here.
    for (size_t i = 1; i < m_cells.size(); ++i) {
        if (m_cells[i]->Visible())
            (void)m_cells[i]->InitDisplay();
    }
}

} // namespace qv::calendar
