// The grid control's shell: creation, properties and their saved values, binding a data source,
// the focus, the thread's registry of live grids, and the caption band's layout measures. The
// painting of the surface lives in gridpaint.cpp, the redisplay entries in gridredisplay.cpp.
#include "grid.h"

#include "displayorder.h"
#include "gridkeyrouter.h"
#include "gridmodulestate.h"
#include "gridpaint.h"
#include "gridsurface.h"
#include "gridtexts.h"
#include "gridtitlecheck.h"

#include "fontmap.h"
#include "messageboxport.h"
#include "olecolor.h"
#include "twipsscale.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>

#include <cmath>

namespace qv::grid {

namespace {

const QString kDefaultFont = QStringLiteral("MS Sans Serif");
// In pixels; the layout measures multiply it by px() or py() to get twips.
constexpr qint32 kShpCaptionBorderWidth = 2;
constexpr qint32 kHeaderDesignHeight = 180; // twips, before the two pixels added at creation
constexpr qint32 kButtonHeight = 315;       // record buttons, list and user-command buttons

// The live grids of this thread (the window table) and the one that last got the focus.
struct GridRegistry {
    // In order of creation; GetWindowIndex derives a grid's number from its position here.
    QList<Grid*> windows;
    QPointer<Grid> active;
    // Only counts up, so the handle of a destroyed grid is not given to a later one on the same
    // thread.
    qint32 nextHandle = 1;
    // A grid that kept the focus is taking it back now: the grid it leaves lets it go unasked.
    bool reclaiming = false;
};

// Thread-local and built on first use, so grids on different threads neither see nor activate each
// other.
GridRegistry& registry()
{
    thread_local GridRegistry r;
    return r;
}

// The order must match colorNames(): m_colors, the names and these defaults are all addressed by
// the same index.
const quint32 kDefaultColors[11] = {0x00993300, 0x00FFFFFF, 0x00C0FFFF, 0x00D0FFFF, 0x00CC6633, 0x00BB5522,
                                    0x00BB5522, 0x00EEEEEE, 0x00D0FFFF, 0x00FFFFFF, 0x00000000};

QColor ole(quint32 value)
{
    return qv::ui::oleToColor(value);
}

// A palette colour alone is not enough for a plain child widget; it fills its background only with
// autoFillBackground on.
void setBack(QWidget* widget, quint32 color)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::Window, ole(color));
    widget->setPalette(p);
    widget->setAutoFillBackground(true);
}

bool toBool(const QVariant& v)
{
    return v.toBool();
}

} // namespace

// Receives the data source's events for the grid. After CloseGrid the registration stays until the
// next binding; events that arrive meanwhile find no bound data source and are ignored.
class Grid::SourceEvents : public datasource::ClsRecordsetListener {
public:
    explicit SourceEvents(Grid& grid) : m_grid(grid) {}

    void SysDataSourceInit() override { if (bound()) m_grid.DataSource_SysDataSourceInit(); }
    void SysDataSourceRefresh() override { if (bound()) m_grid.DataSource_SysDataSourceRefresh(); }
    void EditStatusChange() override { if (bound()) m_grid.DataSource_EditStatusChange(); }
    void ChangeSelectRows() override { if (bound()) m_grid.DataSource_ChangeSelectRows(); }
    void SysMoveRecordAfter() override { if (bound()) m_grid.DataSource_SysMoveRecordAfter(); }
    void MoveRecordBefore(bool& Cancel) override { if (bound()) m_grid.DataSource_MoveRecordBefore(Cancel); }
    void ValueChange(qint32 Row, qint32 Col) override { if (bound()) m_grid.DataSource_ValueChange(Row, Col); }
    void SymbolChange(qint32 Row, qint32 Col) override { if (bound()) m_grid.DataSource_SymbolChange(Row, Col); }
    void ValueQueryChange(const QString&) override { if (bound()) m_grid.Action(1); }
    void SysModifyAfter() override { if (bound()) m_grid.Action(2, 0); }
    // The status is checked as well, so the new row is set up only if the data source is still
    // adding when the event arrives. The copy handler below differs only in the status and the
    // flag it passes.
    void SysNewRecordAfter() override
    {
        if (bound(datasource::Enum_EditStatus::E_AddNew))
            m_grid.newRecordProcedure(true);
    }
    void SysCopyRecordAfter() override
    {
        if (bound(datasource::Enum_EditStatus::E_Copy))
            m_grid.newRecordProcedure(false);
    }
    // The editor is closed before the redisplay, so it cannot stay open over a row that no longer
    // exists.
    void SysDeleteRecordAfter() override
    {
        if (!bound())
            return;
        m_grid.TxtValueHide();
        m_grid.Action(0);
        m_grid.DataSource_EditStatusChange();
    }
    void SysUndoRecordAfter() override { if (bound()) m_grid.Action(0); }
    // Redisplays only once the data source is back in its default status; while it is still
    // adding, copying or querying, the event is passed over.
    void SysUpdateRecordAfter() override
    {
        if (!bound(datasource::Enum_EditStatus::E_Default))
            return;
        m_grid.TxtValueHide();
        m_grid.Action(0);
        m_grid.DataSource_EditStatusChange();
    }
    // A query step goes ahead only once the editor and the current record are saved.
    void NewQueryBefore(bool& Cancel) override { if (bound()) Cancel = m_grid.Save(); }
    // Save() answers true when the step must stop, so its result goes into Cancel without being
    // inverted.
    void RefineQueryBefore(bool& Cancel) override { if (bound()) Cancel = m_grid.Save(); }
    void ExecuteQueryBefore(bool& Cancel) override { if (bound()) Cancel = m_grid.Save(); }
    void SysNewQueryAfter() override { if (bound(datasource::Enum_EditStatus::E_Query)) m_grid.Action(0); }
    void SysRefineQueryAfter() override { if (bound(datasource::Enum_EditStatus::E_Query)) m_grid.Action(0); }
    void SysCancelQueryAfter() override { if (bound(datasource::Enum_EditStatus::E_Default)) m_grid.Action(0); }
    // The one handler without the bound() test: after CloseGrid the grid may be unbound while
    // m_eventSource still points to the source, and that pointer has to be cleared too.
    void dataSourceDestroyed(datasource::ClsRecordset* source) override { m_grid.dataSourceGone(source); }

private:
    [[nodiscard]] bool bound() const { return m_grid.m_recordset != nullptr; }
    [[nodiscard]] bool bound(datasource::Enum_EditStatus status) const
    {
        return bound() && m_grid.m_recordset->EditStatus() == status;
    }

    Grid& m_grid;
};

// The order matters: initProperties sets texts, fonts and positions on the child widgets that
// initializeControl creates.
Grid::Grid(QWidget* parent) : QWidget(parent), m_sourceEvents(std::make_unique<SourceEvents>(*this))
{
    initializeControl();
    initProperties();
}

Grid::~Grid()
{
    // Children going away move the focus; this grid must not hear of it any more.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    // Done while this grid is still listed, because the size test counts it: a size of 1 means it
    // is the last one.
    auto& reg = registry();
    if (reg.active && (reg.windows.size() == 1 || reg.active == this))
        reg.active = nullptr;
    reg.windows.removeAll(this);
    if (reg.windows.isEmpty())
        detachKeyRouter(); // the last grid of the thread takes the key routing with it
    // This grid has already left the list, so the module state's window index becomes -1 until
    // another grid sets it.
    GetWindowIndex();
    // The listener object dies with the grid, so the data source must drop it first. The pointer
    // is still good here because dataSourceGone clears it when the source goes first.
    if (m_eventSource != nullptr)
        m_eventSource->removeListener(m_sourceEvents.get());
}

// Creates every child widget once, wires the signals and enters the grid in the thread's registry.
// Fonts and final positions follow in initProperties; the record commands start disabled.
void Grid::initializeControl()
{
    m_userCommandsWidth = 800;
    m_userCommandsFontName = kDefaultFont;
    m_fontName = kDefaultFont;
    m_userCommandsFontSize = 9;
    m_fontSize = 9;
    setFocusPolicy(Qt::StrongFocus);

    m_lblCaptionSpace = new QLabel(this);
    m_lblCaption = new QLabel(this);
    m_lblCaption->setAlignment(Qt::AlignCenter);
    m_lblCaption->setTextFormat(Qt::PlainText);
    m_cmdSwitch = new QPushButton(this);
    m_cmdSwitch->resize(21, 21);
    m_lblList = new QLabel(this);
    m_cmbList = new QComboBox(this);
    m_lblList->hide(); // the list command shows only when the host enables it
    m_cmbList->hide();
    m_cmdNew = new QPushButton(this);
    m_cmdCopy = new QPushButton(this);
    m_cmdDelete = new QPushButton(this);
    m_cmdUndo = new QPushButton(this);
    for (QPushButton* b : {m_cmdNew, m_cmdCopy, m_cmdDelete, m_cmdUndo}) {
        b->resize(56, 21); // 840 x 315 twips
        b->setEnabled(false);
        // A click on a record button then leaves the focus on the surface or in the editor, so it
        // does not count as moving away from the cell.
        b->setFocusPolicy(Qt::NoFocus);
    }
    m_lblFind = new QLabel(this);
    m_cmbFind = new QComboBox(this);
    m_lblFind2 = new QLabel(this);
    m_txtFind = new QLineEdit(this);
    m_cmdFind = new QPushButton(this);
    m_surface = new GridSurface(*this);
    m_surface->setMouseTracking(true); // the pointer changes over links, text cells and header edges
    m_vsl = new QScrollBar(Qt::Vertical, this);
    m_hsl = new QScrollBar(Qt::Horizontal, this);
    // Scroll positions count from 1, not from 0; the bars stay disabled until there is something
    // to scroll.
    m_vsl->setMinimum(1);
    m_hsl->setMinimum(1);
    m_vsl->setEnabled(false);
    m_hsl->setEnabled(false);
    connect(m_vsl, &QScrollBar::valueChanged, this, &Grid::onVslChanged);
    connect(m_hsl, &QScrollBar::valueChanged, this, &Grid::onHslChanged);
    // The cell editors and the cell button are children of the surface, so they are positioned in
    // its coordinates and clipped at its edges.
    m_txtValue0 = new QLineEdit(m_surface);
    m_txtValue1 = new QPlainTextEdit(m_surface);
    m_cmdValue = new QToolButton(m_surface);
    m_txtValue0->hide();
    m_txtValue1->hide();
    m_cmdValue->hide();
    for (QWidget* w : {static_cast<QWidget*>(m_txtValue0), static_cast<QWidget*>(m_txtValue1)}) {
        w->setAutoFillBackground(true);
        w->installEventFilter(this);
    }
    m_txtValue0->setFrame(false);
    m_txtValue1->setFrameShape(QFrame::NoFrame);
    // A QPlainTextEdit gets its mouse events through the viewport, so a filter on the editor alone
    // would miss clicks and double-clicks.
    m_txtValue1->viewport()->installEventFilter(this);
    connect(m_txtValue0, &QLineEdit::textChanged, this, [this] { editorChanged(); });
    connect(m_txtValue1, &QPlainTextEdit::textChanged, this, [this] { editorChanged(); });
    // The application-wide signal is needed because focus moves among child widgets, which the
    // grid's own focus events do not report.
    connect(qApp, &QApplication::focusChanged, this, &Grid::onFocusChanged);
    m_shpFocus.ForeColor = 0x8000000Au;
    m_tmrListCommand = new QTimer(this);
    m_tmrListCommand->setInterval(1);
    m_tmrListCommand->setSingleShot(true);
    connect(m_tmrListCommand, &QTimer::timeout, this, [this] { listCommandTick(); });
    // A choice in the list reaches the host one tick later, after the list has closed.
    connect(m_cmbList, &QComboBox::activated, m_tmrListCommand, qOverload<>(&QTimer::start));
    wireCaptionBar();

    // The grid is the menu's parent, which is what lets ownsWidget count the open menu as part of
    // the grid.
    m_menu = new QMenu(this);
    m_mnuNew = m_menu->addAction(gridText(101));
    m_mnuDelete = m_menu->addAction(gridText(102));
    m_mnuCopy = m_menu->addAction(gridText(103));
    m_mnuUndo = m_menu->addAction(gridText(104));
    m_menu->addSeparator();
    m_mnuColumnDisplayed = m_menu->addAction(gridText(105));
    m_mnuSortOrder = m_menu->addAction(gridText(106));
    m_mnuSpace0 = m_menu->addSeparator();
    m_mnuSpace0->setVisible(false);
    connect(m_mnuNew, &QAction::triggered, this, [this] { mnuNewRecordClick(); });
    connect(m_mnuDelete, &QAction::triggered, this, [this] { mnuDeleteRecordClick(); });
    connect(m_mnuCopy, &QAction::triggered, this, [this] { mnuCopyRecordClick(); });
    connect(m_mnuUndo, &QAction::triggered, this, [this] { mnuUndoClick(); });
    connect(m_mnuColumnDisplayed, &QAction::triggered, this, [this] { (void)ColumnDisplayed(); });
    connect(m_mnuSortOrder, &QAction::triggered, this, [this] { SortOrder(); });
    m_mnuColumnDisplayed->setEnabled(false);
    m_mnuSortOrder->setEnabled(false);
    for (QAction* a : {m_mnuNew, m_mnuDelete, m_mnuCopy, m_mnuUndo})
        a->setEnabled(false);
    m_cmdNew->setText(gridText(107));
    m_cmdDelete->setText(gridText(108));
    m_cmdCopy->setText(gridText(109));
    m_cmdUndo->setText(gridText(110));

    m_style = 0;
    applyStyleVisibility();
    m_lblFind->setText(gridText(111));
    m_lblFind2->setText(gridText(112));
    m_cmdFind->setText(gridText(113));

    // The grid is appended before GetWindowIndex runs, so the index found is that of the newest
    // grid: the third live grid of a thread gets 3.
    auto& reg = registry();
    m_hwnd = reg.nextHandle++;
    reg.windows.append(this);
    GetWindowIndex();
    // Made by the thread's first grid; the keys go to whichever grid is active then.
    attachKeyRouter({[] { return ActiveGrid() != nullptr; }, [] { return ActiveGrid()->focusInside(); },
                     [] { return ActiveGrid()->openCellButton(); },
                     [](qint16 code, qint16 shift) { return ActiveGrid()->ProcessKeyDown(code, shift); }});

    m_state = GridLayoutState{};
    // The header row is two pixels taller than its design height.
    m_lblField.templ().Rect = QRect(0, 0, 0, kHeaderDesignHeight + 2 * py());
    // Empty until a layout pass sizes it, unlike the header template above, which has a height
    // from the start.
    m_lblValue.templ().Rect = QRect(0, 0, 0, 0);
    m_sumUp.ForeColor = m_sumUp.BackColor = 0;
    m_sumDown = m_sumUp;
    m_colLeft.BackColor = m_colRight.BackColor = 0;
    m_colLeft.Rect = m_colRight.Rect = QRect(0, 0, 15, 0);
}

// Sets the values of a freshly created grid; a saved form overwrites them later through
// ReadProperties. The setup calls at the end need the fields above them, so new defaults belong
// before SetupFonts.
void Grid::initProperties()
{
    m_lblCaption->setText(QStringLiteral("Quorvel Grid"));
    m_captionFont = QApplication::font();
    m_multiSelect = true;
    m_userCommandsAutoSize = false;
    m_userCommandsFontName = kDefaultFont;
    m_userCommandsFontSize = 9;
    m_userCommandsWidth = 800;
    m_dragOutMode = 0;
    m_dragInMode = 0;
    // A new grid starts with sums off, whereas ReadProperties takes a bag without this entry as
    // on; WriteProperties therefore stores an explicit false.
    m_enableSum = false;
    m_style = 0;
    m_enableSortOrder = true;
    m_editModify = m_editAddNew = m_editCopy = m_editDelete = true;
    m_fontName = kDefaultFont;
    m_fontSize = 9;
    m_popFormFontName = kDefaultFont;
    m_popFormFontSize = 9;
    m_enableSwitch = false;
    for (int i = 0; i < 11; ++i)
        m_colors[i] = kDefaultColors[i];
    m_cmdSwitch->setVisible(false);
    m_lblList->setText(QString());
    SetupFonts(); // the band's controls need their fonts before they are measured
    SetupCaption();
    Setup_My_Grid_Color(QString());
    SetupUserCommands();
}

// ---- the thread's registry

Grid* Grid::ActiveGrid()
{
    // Null while no grid of this thread is active, so callers have to test it first, as the key
    // router's first callback does.
    return registry().active.data();
}

qint32 Grid::liveGridCount()
{
    return qint32(registry().windows.size());
}

// Publishes this grid's place in the module state, counted from 1: the second of three grids
// yields 2. A grid that is not listed yields -1.
void Grid::GetWindowIndex()
{
    const auto& windows = registry().windows;
    qint32 index = -1;
    for (qsizetype i = 0; i < windows.size(); ++i) {
        if (windows.at(i) == this) {
            index = qint32(i + 1);
            break;
        }
    }
    gridModuleState().GridWindowIndex = index;
}

// ---- events

void Grid::addListener(GridListener* listener)
{
    // Null and repeated registrations are ignored, so a listener hears each event once and a
    // single removeListener is enough.
    if (listener != nullptr && !m_listeners.contains(listener))
        m_listeners.append(listener);
}

void Grid::removeListener(GridListener* listener)
{
    m_listeners.removeAll(listener);
}

void Grid::raiseGridStatusChange()
{
    // Walks over a copy, so a listener may add or remove listeners during the call without
    // disturbing the loop. One removed in the same round is still called, so it must not be
    // destroyed from inside a callback.
    for (GridListener* l : QList<GridListener*>(m_listeners))
        l->GridStatusChange();
    emit gridStatusChanged();
}

// ---- properties

const QStringList& Grid::colorNames()
{
    // The position of a name is its colour index, and the names are also the keys in the saved
    // values; reordering or renaming them breaks saved forms or mixes up colours.
    static const QStringList names = {
        QStringLiteral("Color_Title"), QStringLiteral("Color_Title_Text"), QStringLiteral("Color_Row_Selection"),
        QStringLiteral("Color_s_Multi_Row_Selection"), QStringLiteral("Color_Hyper_Link"),
        QStringLiteral("Color_Chevron"), QStringLiteral("Color_Caption"),
        QStringLiteral("Color_Alternating_Background"), QStringLiteral("Color_Locked_Background"),
        QStringLiteral("Color_Background"), QStringLiteral("Color_Normal_Text")};
    return names;
}

quint32 Grid::defaultColor(int index)
{
    // An index outside 0 to 10 gives 0 rather than reading past the table.
    return index >= 0 && index < 11 ? kDefaultColors[index] : 0;
}

// The index must lie between 0 and 10; unlike defaultColor, this does not check it.
void Grid::setColor(int index, quint32 value)
{
    m_colors[index] = value;
    Setup_My_Grid_Color(colorNames().at(index));
    emit propertyChanged(colorNames().at(index));
}

// What a colour changes at once; everything else takes it at the next painting.
void Grid::Setup_My_Grid_Color(const QString& Name)
{
    // An empty name means every colour, as used when a grid is created or loaded. An unknown name
    // shows a message and returns before anything is repainted.
    if (Name.isEmpty()) {
        for (const QString& name : colorNames())
            applyColor(name);
    } else if (colorNames().contains(Name)) {
        applyColor(Name);
    } else {
        qv::ui::MessageBoxRequest request;
        request.text = QStringLiteral("错误的参数！");
        qv::ui::messageBoxPort()->show(request);
        return;
    }
    update();
    m_surface->update(); // the title band is drawn with the surface
}

// Pushes a colour into the widgets and templates that keep a copy of it. Names without a branch,
// such as Color_Chevron, need none: painter() reads them afresh each time it is called.
void Grid::applyColor(const QString& name)
{
    if (name == QLatin1String("Color_Title")) {
        m_lblField.templ().BackColor = Color_Title();
        DrawTitleLine(name);
    } else if (name == QLatin1String("Color_Title_Text")) {
        m_lblField.templ().ForeColor = Color_Title_Text();
    } else if (name == QLatin1String("Color_Caption")) {
        // The caption colour applies only while the grid has the focus, so HasFocus must be up to
        // date before this runs; leaveFocus relies on that.
        const quint32 band = m_state.HasFocus ? Color_Caption() : 0x8000000Au;
        setBack(m_lblCaption, band);
        setBack(m_lblCaptionSpace, band);
        m_shpCaptionColor = band;
        // Read after setBack, so the band colour just set is kept when only the text colour is
        // replaced.
        QPalette p = m_lblCaption->palette();
        p.setColor(QPalette::WindowText, ole(0x00FFFFFF));
        m_lblCaption->setPalette(p);
    } else if (name == QLatin1String("Color_Background")) {
        setBack(this, Color_Background());
        DrawTitleLine(name);
    } else if (name == QLatin1String("Color_Normal_Text")) {
        m_lblValue.templ().ForeColor = Color_Normal_Text();
    }
}

// The band is drawn in the title colour whichever colour asked for it.
void Grid::DrawTitleLine(const QString& Name)
{
    // Accepts an empty name and the two colours that call it from applyColor; any other name shows
    // the message and leaves the band alone.
    if (!Name.isEmpty() && Name != QLatin1String("Color_Title") && Name != QLatin1String("Color_Background")) {
        qv::ui::MessageBoxRequest request;
        request.text = QStringLiteral("错误的参数！");
        qv::ui::messageBoxPort()->show(request);
        return;
    }
    m_titleBandColor = Color_Title();
    m_surface->update();
}

void Grid::setMultiSelect(bool value)
{
    m_multiSelect = value;
    reportChange("MultiSelect");
}

void Grid::setUserCommandsAutoSize(bool value)
{
    m_userCommandsAutoSize = value;
    reportChange("UserCommandsAutoSize");
}

QString Grid::UserCommandsFontName() const
{
    // An empty name falls back to the default font here only; the stored value stays empty and is
    // saved that way.
    return m_userCommandsFontName.isEmpty() ? kDefaultFont : m_userCommandsFontName;
}

void Grid::setUserCommandsFontName(const QString& value)
{
    m_userCommandsFontName = value;
    reportChange("UserCommandsFontName");
    applyFontsAndCommands();
}

void Grid::setUserCommandsFontSize(float value)
{
    m_userCommandsFontSize = value;
    reportChange("UserCommandsFontSize");
    applyFontsAndCommands();
}

void Grid::setUserCommandsWidth(qint32 value)
{
    m_userCommandsWidth = value;
    reportChange("UserCommandsWidth");
    applyFontsAndCommands();
}

void Grid::setListCommandWidth(qint32 value)
{
    // In twips; SetupCaption converts it when it sizes the list, then moves the list along with
    // its label.
    m_listCommandWidth = value;
    reportChange("ListCommandWidth");
    SetupCaption();
}

void Grid::setDragOutMode(qint32 value)
{
    m_dragOutMode = value;
    reportChange("DragOutMode");
}

void Grid::setDragInMode(qint32 value)
{
    m_dragInMode = value;
    // Zero switches dropping off; any other mode switches it on. Both widgets are set because the
    // surface covers most of the grid.
    setAcceptDrops(value != 0);
    m_surface->setAcceptDrops(value != 0);
    reportChange("DragInMode");
}

void Grid::setEnableSum(bool value)
{
    m_enableSum = value;
    reportChange("EnableSum");
    // A redisplay makes sense only with at least one column and a data source; without them the
    // new value simply waits for the next display.
    if (GridTitles().Count() >= 1 && m_recordset != nullptr)
        Action(0);
}

// Style 0 shows the caption alone, 1 the caption with the record buttons, 2 the find row and 99
// none of these. Another value changes nothing visible: going from 1 to 5 keeps the caption and
// buttons on screen.
void Grid::applyStyleVisibility()
{
    const qint32 s = m_style;
    if (s != 0 && s != 1 && s != 2 && s != 99)
        return; // other values are only stored
    const bool caption = s == 0 || s == 1;
    m_lblCaption->setVisible(caption);
    m_lblCaptionSpace->setVisible(caption);
    // The frame belongs to the caption group: the find row (style 2) and style 99 show none.
    m_shpCaptionVisible = caption;
    for (QPushButton* b : {m_cmdNew, m_cmdCopy, m_cmdDelete, m_cmdUndo})
        b->setVisible(s == 1);
    for (QWidget* w : std::initializer_list<QWidget*>{m_lblFind, m_cmbFind, m_lblFind2, m_txtFind, m_cmdFind})
        w->setVisible(s == 2);
    update();
}

void Grid::setStyle(qint32 value)
{
    m_style = value;
    applyStyleVisibility();
    reportChange("Style");
}

void Grid::setEnableSortOrder(bool value)
{
    m_enableSortOrder = value;
    m_mnuSortOrder->setEnabled(value);
    reportChange("EnableSortOrder");
    raiseGridStatusChange();
}

// Cancel stays as the edit status left it unless no edit right remains at all.
void Grid::applyCancelRule()
{
    // Runs after each change of an edit right. With only EditDelete left on, switching it off
    // makes all four false and disables Undo; while one right remains, Undo is left as it is.
    if (!m_editAddNew && !m_editCopy && !m_editDelete && !m_editModify) {
        m_mnuUndo->setEnabled(false);
        m_cmdUndo->setEnabled(false);
    }
}

void Grid::setEditModify(bool value)
{
    m_editModify = value;
    // Only switching on touches Undo directly; switching off leaves it to applyCancelRule, because
    // undoing may still be needed for a new, copied or deleted record.
    if (value) {
        m_mnuUndo->setEnabled(true);
        m_cmdUndo->setEnabled(true);
    }
    applyCancelRule();
    reportChange("EditModify");
    raiseGridStatusChange();
}

void Grid::setEditAddNew(bool value)
{
    m_editAddNew = value;
    m_mnuNew->setEnabled(value);
    m_cmdNew->setEnabled(value);
    applyCancelRule();
    reportChange("EditAddNew");
    raiseGridStatusChange();
}

void Grid::setEditCopy(bool value)
{
    m_editCopy = value;
    m_mnuCopy->setEnabled(value);
    m_cmdCopy->setEnabled(value);
    applyCancelRule();
    reportChange("EditCopy");
    raiseGridStatusChange();
}

void Grid::setEditDelete(bool value)
{
    m_editDelete = value;
    m_mnuDelete->setEnabled(value);
    m_cmdDelete->setEnabled(value);
    applyCancelRule();
    reportChange("EditDelete");
    raiseGridStatusChange();
}

void Grid::setCaptionFont(const QFont& value)
{
    m_captionFont = value;
    reportChange("CaptionFont");
    applyFontsAndCommands();
}

QString Grid::FontName() const
{
    return m_fontName.isEmpty() ? kDefaultFont : m_fontName;
}

void Grid::setFontName(const QString& value)
{
    m_fontName = value;
    reportChange("FontName");
    applyFontsAndCommands();
}

void Grid::setFontSize(float value)
{
    m_fontSize = value;
    reportChange("FontSize");
    applyFontsAndCommands();
}

QString Grid::PopFormFontName() const
{
    return m_popFormFontName.isEmpty() ? kDefaultFont : m_popFormFontName;
}

void Grid::setPopFormFontName(const QString& value)
{
    m_popFormFontName = value;
    reportChange("PopFormFontName");
}

void Grid::setPopFormFontSize(float value)
{
    m_popFormFontSize = value;
    reportChange("PopFormFontSize");
}

QString Grid::Caption() const
{
    // The label itself holds the caption; WriteProperties and the layout measures read it back
    // through here.
    return m_lblCaption->text();
}

void Grid::setCaption(const QString& value)
{
    m_lblCaption->setText(value);
    // The titles collection carries the caption too, so both are written together; GridTitles()
    // creates the collection if there is none yet.
    GridTitles().CaptionName = qv::Variant::fromString(value);
    reportChange("Caption");
    applyFonts();
}

void Grid::setEnableSwitch(bool value)
{
    m_enableSwitch = value;
    m_cmdSwitch->setVisible(value);
    reportChange("EnableSwitch");
}

void Grid::setEnableList(bool value)
{
    m_enableList = value;
    m_lblList->setVisible(value);
    m_cmbList->setVisible(value);
    reportChange("EnableList");
}

QString Grid::ListCaption() const
{
    return m_lblList->text();
}

void Grid::setListCaption(const QString& value)
{
    m_lblList->setText(value);
    reportChange("ListCaption");
    // A longer or shorter text changes the label's size, and the list is placed to the right of
    // it, so the band has to be measured again.
    applyFonts();
}

// ---- collections and binding

ClsGridTitles& Grid::GridTitles()
{
    // Built on first use, so callers always get a reference and never need a null test; the grid
    // owns the collection. The three accessors below work the same way.
    if (!m_titles)
        m_titles = std::make_unique<ClsGridTitles>();
    return *m_titles;
}

ClsGridUserCommands& Grid::GridUserCommands()
{
    if (!m_userCommands)
        m_userCommands = std::make_unique<ClsGridUserCommands>();
    return *m_userCommands;
}

ClsGridMultiModePictures& Grid::GridMultiModePictures()
{
    if (!m_pictures)
        m_pictures = std::make_unique<ClsGridMultiModePictures>();
    return *m_pictures;
}

ClsChangenSelectedFields& Grid::GridChangenSelectedFields()
{
    if (!m_changeFields)
        m_changeFields = std::make_unique<ClsChangenSelectedFields>();
    return *m_changeFields;
}

// Called while the data source is being destroyed, so it only drops pointers and calls nothing on
// the source, not even removeListener.
void Grid::dataSourceGone(datasource::ClsRecordset* source)
{
    // Neither pointer may outlive the data source; the grid then shows no rows, as when unbound.
    if (m_eventSource == source)
        m_eventSource = nullptr;
    // A source that was closed earlier, or replaced since, does not touch the present binding.
    if (m_recordset != source)
        return;
    m_recordset = nullptr;
    m_reportedTypes.clear();
    update();
}

// Replaces the binding; null unbinds. The old registration is removed through m_eventSource, not
// m_recordset, because after CloseGrid only m_eventSource still knows the old source. Binding the
// same source again removes and adds the listener, so it stays registered once.
void Grid::setGridRecordset(datasource::ClsRecordset* recordset)
{
    m_recordset = recordset;
    if (m_eventSource != nullptr)
        m_eventSource->removeListener(m_sourceEvents.get());
    m_eventSource = recordset;
    if (recordset != nullptr) {
        recordset->addListener(m_sourceEvents.get());
        // The grid's own edit rights overwrite those of the data source at binding, so rights set
        // on the grid earlier take effect now.
        recordset->EditAddNew = m_editAddNew;
        recordset->EditCopy = m_editCopy;
        recordset->EditDelete = m_editDelete;
        recordset->EditModify = m_editModify;
    }
    // Field types already reported belong to the previous source; the new one starts with an empty
    // list.
    m_reportedTypes.clear();
    reportChange("GridRecordset");
}

// ---- saved values

namespace {

struct Saved {
    const char* name;
    QVariant fallback;
};

} // namespace

// Loads the saved values straight into the fields, not through the setters, so no change is
// reported per property; one status change is raised and the layout runs once at the end.
void Grid::ReadProperties(const QVariantMap& bag)
{
    // A name missing from the bag means its default. Each fallback must equal the one in
    // WriteProperties, which leaves out values equal to it; changing only one side alters saved
    // forms silently.
    auto value = [&](const char* name, const QVariant& fallback) {
        const auto it = bag.constFind(QString::fromLatin1(name));
        return it == bag.constEnd() ? fallback : it.value();
    };
    m_dragInMode = value("DragInMode", 0).toInt();
    m_dragOutMode = value("DragOutMode", 0).toInt();
    m_editModify = toBool(value("EditModify", true));
    m_editAddNew = toBool(value("EditAddNew", true));
    m_editCopy = toBool(value("EditCopy", true));
    m_editDelete = toBool(value("EditDelete", true));
    m_enableSortOrder = toBool(value("EnableSortOrder", true));
    m_style = value("Style", 0).toInt();
    m_enableSum = toBool(value("EnableSum", true));
    m_userCommandsAutoSize = toBool(value("UserCommandsAutoSize", false));
    m_multiSelect = toBool(value("MultiSelect", true));

    // Without a data source no record command can work, whatever the rights say. With one, the
    // commands follow the rights, and Undo starts off because nothing has been edited yet.
    if (m_recordset == nullptr) {
        for (QAction* a : {m_mnuNew, m_mnuDelete, m_mnuCopy, m_mnuUndo})
            a->setEnabled(false);
        for (QPushButton* b : {m_cmdNew, m_cmdDelete, m_cmdCopy, m_cmdUndo})
            b->setEnabled(false);
    } else {
        m_mnuNew->setEnabled(m_editAddNew);
        m_cmdNew->setEnabled(m_editAddNew);
        m_mnuDelete->setEnabled(m_editDelete);
        m_cmdDelete->setEnabled(m_editDelete);
        m_mnuCopy->setEnabled(m_editCopy);
        m_cmdCopy->setEnabled(m_editCopy);
        m_mnuUndo->setEnabled(false);
        m_cmdUndo->setEnabled(false);
    }
    applyStyleVisibility();
    raiseGridStatusChange();

    m_lblCaption->setText(value("Caption", QStringLiteral("Quorvel Grid")).toString());
    const QVariant captionFont = value("CaptionFont", QVariant());
    // The application's font is set first, so a bag without a caption font gets a defined one.
    m_captionFont = QApplication::font();
    if (captionFont.isValid())
        (void)m_captionFont.fromString(captionFont.toString());
    m_fontName = value("FontName", kDefaultFont).toString();
    m_fontSize = value("FontSize", 9.0).toFloat();
    m_popFormFontName = value("PopFormFontName", kDefaultFont).toString();
    m_popFormFontSize = value("PopFormFontSize", 9.0).toFloat();
    setAcceptDrops(m_dragInMode != 0);
    m_surface->setAcceptDrops(m_dragInMode != 0);
    // A saved form never holds a data source: reading it binds nothing.
    for (int i = 0; i < 11; ++i)
        m_colors[i] = value(colorNames().at(i).toLatin1().constData(), kDefaultColors[i]).toUInt();
    m_userCommandsWidth = value("UserCommandsWidth", 800).toInt();
    m_userCommandsFontName = value("UserCommandsFontName", kDefaultFont).toString();
    m_userCommandsFontSize = value("UserCommandsFontSize", 9.0).toFloat();
    m_enableSwitch = toBool(value("EnableSwitch", false));
    // The fields were set directly, so the visibility that setEnableSwitch and setEnableList would
    // bring has to be applied by hand.
    m_cmdSwitch->setVisible(m_enableSwitch);
    m_enableList = toBool(value("EnableList", false));
    m_lblList->setVisible(m_enableList);
    m_cmbList->setVisible(m_enableList);
    m_lblList->setText(value("ListCaption", QString()).toString());

    // Fonts come first: SetupCaption places the controls by the label sizes that SetupFonts has
    // just adjusted.
    SetupFonts();
    Setup_My_Grid_Color(QString());
    SetupCaption();
    SetupUserCommands();
}

QVariantMap Grid::WriteProperties() const
{
    QVariantMap bag;
    // Stores only what differs from the default: Style 0 is left out, Style 2 is written. A grid
    // with default values thus gives an empty bag.
    auto put = [&](const char* name, const QVariant& v, const QVariant& fallback) {
        if (v != fallback)
            bag.insert(QString::fromLatin1(name), v);
    };
    put("DragInMode", m_dragInMode, 0);
    put("DragOutMode", m_dragOutMode, 0);
    put("EditModify", m_editModify, true);
    put("EditDelete", m_editDelete, true);
    put("EditAddNew", m_editAddNew, true);
    put("EditCopy", m_editCopy, true);
    put("EnableSortOrder", m_enableSortOrder, true);
    put("Style", m_style, 0);
    put("EnableSum", m_enableSum, true);
    // Compared with the application's font at the time of saving; the text form written here is
    // what ReadProperties hands to fromString.
    if (m_captionFont != QApplication::font())
        bag.insert(QStringLiteral("CaptionFont"), m_captionFont.toString());
    put("FontName", m_fontName, kDefaultFont);
    // Widened to double so that it is compared and stored in the same type as the fallback.
    put("FontSize", double(m_fontSize), 9.0);
    put("PopFormFontName", m_popFormFontName, kDefaultFont);
    put("PopFormFontSize", double(m_popFormFontSize), 9.0);
    put("Caption", Caption(), QStringLiteral("Quorvel Grid"));
    for (int i = 0; i < 11; ++i)
        put(colorNames().at(i).toLatin1().constData(), m_colors[i], kDefaultColors[i]);
    put("UserCommandsAutoSize", m_userCommandsAutoSize, false);
    put("UserCommandsWidth", m_userCommandsWidth, 800);
    put("UserCommandsFontName", m_userCommandsFontName, kDefaultFont);
    put("UserCommandsFontSize", double(m_userCommandsFontSize), 9.0);
    put("EnableSwitch", m_enableSwitch, false);
    put("EnableList", m_enableList, false);
    put("ListCaption", ListCaption(), QString());
    put("MultiSelect", m_multiSelect, true);
    return bag;
}

// ---- focus

void Grid::enterFocus()
{
    // Set before the redisplay and the listeners, so whatever they ask of the grid already sees it
    // as active.
    m_state.HasFocus = true;
    setBack(m_lblCaption, Color_Caption());
    setBack(m_lblCaptionSpace, Color_Caption());
    m_shpCaptionColor = Color_Caption();
    Display_AbsolutePosition();
    // Registered before the listeners hear of it, so ActiveGrid() already returns this grid inside
    // their EnterFocus.
    registry().active = this;
    for (GridListener* l : QList<GridListener*>(m_listeners))
        l->EnterFocus();
    raiseGridStatusChange();
    update();
}

// True when the grid was left, false when its host refused and the focus was pulled back to the
// surface.
bool Grid::exitFocus()
{
    auto& reg = registry();
    // Two grids that both keep the focus would pull it from each other without end: the one the
    // focus went to gives it back to the one that kept it.
    if (reg.reclaiming)
        return leaveFocus(false);
    if (leaveFocus())
        return true;
    // The flag covers just the setFocus call, during which the focus change is delivered. When the
    // focus goes from grid A to grid B and A's host refuses, A takes it back; B then leaves
    // through leaveFocus(false), so B's host is not asked and cannot refuse in turn.
    reg.reclaiming = true;
    m_surface->setFocus();
    reg.reclaiming = false;
    return false;
}

// Leaves like exitFocus and asks the host too, but does not pull the focus back when the host
// refuses.
void Grid::SysExitFocus()
{
    (void)leaveFocus();
}

// The inactive look, the registry and the editor's commit; False when the host kept the focus (the
// host is not asked when the focus is being taken back by a grid that kept it).
bool Grid::leaveFocus(bool ask)
{
    bool cancel = false;
    if (ask) {
        // All listeners share one flag, so each sees what earlier ones set and the last one to
        // write it decides.
        for (GridListener* l : QList<GridListener*>(m_listeners))
            l->ExitFocus(cancel);
    }
    if (cancel)
        return false;
    // Must come before the colour call below, since applyColor picks the active or inactive
    // caption colour by this flag.
    m_state.HasFocus = false;
    Setup_My_Grid_Color(QStringLiteral("Color_Caption")); // the inactive look
    Display_AbsolutePosition();
    showFocusFrameIfCellShown();
    auto& reg = registry();
    // If another grid has already made itself active, its entry is left alone.
    if (reg.windows.size() == 1 || reg.active == this)
        reg.active = nullptr;
    if (editorVisible()) {
        // A non-zero result means the value was not stored. The grid still counts as left, but the
        // editor stays open so the typed text is not lost.
        if (Save_FieldValue() != 0)
            return true; // the editor keeps what the data source refused
        TxtValueHide();
    }
    m_rowDragState = 0;
    raiseGridStatusChange();
    return true;
}

void Grid::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    m_surface->setFocus(); // the surface holds the focus
}

void Grid::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        // The focus moves first, so the grid has become the active one before its menu opens.
        // Presses of other buttons on the shell do nothing.
        m_surface->setFocus();
        ShowGridMenu();
    }
}

// Whether the widget is the grid or lies inside it, its pop-up menu included.
bool Grid::ownsWidget(const QWidget* widget) const
{
    // Follows parentWidget() and not the window, so a menu or other pop-up that is a window of its
    // own still counts when its parent chain leads here.
    for (const QWidget* w = widget; w != nullptr; w = w->parentWidget())
        if (w == this)
            return true;
    return false;
}

// The grid is active while the focus is anywhere inside it: moving between the surface and the
// editor neither enters nor leaves it.
void Grid::onFocusChanged(QWidget* old, QWidget* now)
{
    const bool wasInside = old != nullptr && ownsWidget(old);
    // A change already undone (another grid took the focus back while this news was on its way)
    // enters nothing.
    const bool isInside = now != nullptr && ownsWidget(now) && QApplication::focusWidget() == now;
    // A header drag cannot be finished once the focus is elsewhere, so it is dropped even if the
    // host then keeps the focus.
    if (wasInside && !isInside)
        cancelHeaderDrag();
    if (isInside && m_deleteBusy)
        m_leftDuringDelete = false; // back before the deletion is done: the grid was not left
    if (isInside)
        m_leftForWindow = false;
    // Only the first arrival enters; later moves between surface and editor find HasFocus already
    // set, so the host is not told again.
    if (isInside && !m_state.HasFocus)
        enterFocus();
    else if (isInside && registry().active != this)
        // Back from another window with the focus it never lost here (a picker's grid was active
        // there): the keys are this grid's again.
        registry().active = this;
    else if (wasInside && !isInside && m_state.HasFocus && now != nullptr) {
        // The deletion's question takes the focus before the row is gone: left now, the grid would
        // hand its host nothing to save, and the leaving that follows the question is never seen
        // (the focus comes back to no widget). It is told once the deletion is done.
        if (m_deleteBusy) {
            m_leftDuringDelete = true;
        } else {
            (void)exitFocus();
            // Remembered only when the leaving succeeded and the focus went to another window. A
            // refused leaving has HasFocus still set, and a move within the same window needs no
            // second question.
            m_leftForWindow = !m_state.HasFocus && now->window() != window();
        }
    } else if (m_leftForWindow && !isInside && !m_state.HasFocus && now != nullptr && now->window() == window()) {
        // Back from that window to another control (the focus came back to no widget in between):
        // this is where the user leaves the grid, so its host hears of it now; a host that keeps
        // the row (its save refused) gets the focus back.
        m_leftForWindow = false;
        // leaveFocus is not used here, because the grid is already inactive and its editor dealt
        // with; only the host's question is repeated.
        bool cancel = false;
        for (GridListener* l : QList<GridListener*>(m_listeners))
            l->ExitFocus(cancel);
        if (cancel)
            m_surface->setFocus();
    }
    // Tracked apart from the grid's focus: moving from editor to surface stays inside the grid,
    // yet the editor still has to hear that it lost the focus.
    if (old != nullptr && old == editor() && now != old)
        editorLostFocus();
    if (now != nullptr && now == editor())
        editorGotFocus();
}

// Returning true swallows the event, so the watched widget never sees it; whatever is not handled
// falls through to the base class. The caption bar gets the first look.
bool Grid::eventFilter(QObject* watched, QEvent* event)
{
    if (captionBarEvent(watched, event))
        return true;
    if (watched == m_txtValue0 || watched == m_txtValue1 || watched == m_txtValue1->viewport()) {
        // Swallowed, so Escape acts on the cell being edited and does not travel on to a
        // surrounding dialog, which would close.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            editorEscape();
            return true;
        }
        // The editor's own undo would do nothing when nothing was typed; the new row goes then.
        if ((event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)
            && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Undo) && untouchedNewRow()) {
            // Qt sends ShortcutOverride before the key press. Accepting it keeps the key from
            // firing a shortcut elsewhere; the row is dropped only at the press that follows, and
            // so only once.
            if (event->type() == QEvent::KeyPress)
                (void)dropUntouchedNewRow();
            event->accept();
            return true;
        }
        if (event->type() == QEvent::MouseButtonDblClick)
            editorDoubleClick();
        // The first click into a number or date cell's value keeps it selected whole, as entering
        // the cell does: typing then replaces it. A later click places the cursor.
        if (event->type() == QEvent::MouseButtonPress && watched == m_txtValue0 && m_editorReplaces
            && m_editorFreshClick && !m_txtValue0->isReadOnly()
            && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            // Cleared before anything else, so the next click reaches the line edit and places the
            // cursor.
            m_editorFreshClick = false;
            // The press is swallowed below, so the editor would not get the focus from it by
            // itself.
            m_txtValue0->setFocus(Qt::MouseFocusReason);
            m_txtValue0->selectAll();
            return true;
        }
        // Once something is typed, the value is being edited, so a click after that must place the
        // cursor instead of selecting everything again.
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::InputMethod)
            m_editorFreshClick = false;
    }
    return QWidget::eventFilter(watched, event);
}

// ---- measures

int Grid::px() const
{
    // Twips per pixel, not pixels: 15 at 96 dots per inch, since an inch has 1440 twips. Multiply
    // pixels by it to get twips and divide to get back.
    return qv::ui::TwipsScale::forDevice(this).twipsPerPixelX();
}

int Grid::py() const
{
    return qv::ui::TwipsScale::forDevice(this).twipsPerPixelY();
}

QFont Grid::gridFont() const
{
    return qv::ui::mapFont(FontName(), FontSize());
}

qint32 Grid::textWidth(const QString& text, const QFont& font) const
{
    // The result is in twips: a text 40 pixels wide gives 600 at 15 twips per pixel.
    return QFontMetrics(font).horizontalAdvance(text) * px();
}

qint32 Grid::textHeight(const QString& text, const QFont& font) const
{
    // The height is one line of the font whatever the text, so a line break in a caption does not
    // add to it.
    Q_UNUSED(text);
    return QFontMetrics(font).height() * py();
}

qint32 Grid::surfaceWidth() const
{
    return m_surface->width() * px();
}

// ---- painting: the painter lays out and draws; the grid hands it its state and does what the
// painting asks of the grid itself.

GridPainter Grid::painter()
{
    // A painter is made for each call from the current state, so a changed colour, font, width or
    // data source needs no separate refresh of the painter.
    GridPaintColors colors;
    colors.background = Color_Background();
    colors.alternatingBackground = Color_Alternating_Background();
    colors.rowSelection = Color_Row_Selection();
    colors.multiRowSelection = Color_s_Multi_Row_Selection();
    colors.hyperLink = Color_Hyper_Link();
    colors.chevron = Color_Chevron();
    return GridPainter(GridPaintView{m_recordset, GridTitles(), GridMultiModePictures(), m_state, m_lblField, m_lblValue,
                                     m_pctValue, m_sumUp, m_sumDown, m_shpFocus, m_zCounter, m_cuts, m_reportedTypes,
                                     colors, px(), py(), surfaceWidth(), gridFont(), m_enableSum, editorVisible()});
}

QPixmap Grid::checkMark()
{
    return GridPainter::checkMark();
}

datasource::ClsFields* Grid::displayedField(qint32 place) const
{
    return GridPainter::displayedField(m_recordset, m_state, place);
}

qint32 Grid::Setup_VisibleColumns()
{
    return painter().Setup_VisibleColumns();
}

void Grid::Display_field()
{
    // The painter only reports failure; showing the error is left to the grid.
    if (!painter().Display_field())
        showGridError(QStringLiteral("Display_field"), gridError(griderr::ObjectNotSet));
}

void Grid::Display_Value(qint32 Row)
{
    painter().Display_Value(Row);
}

void Grid::Display_AbsolutePosition()
{
    m_surface->update();
    // Without rows there is no current cell, so the editor and the focus frame are removed instead
    // of staying at their old place.
    if (m_recordset == nullptr || m_recordset->Count() < 1) {
        TxtValueHide();
        m_shpFocus.Visible = false;
        return;
    }
    painter().Display_AbsolutePosition();
}

void Grid::paintSurface(QPainter& painter) const
{
    GridPainter::paintSurface(painter, GridSurfaceLook{m_surface->size(), px(), py(), Color_Background(), m_titleBandColor,
                                                       {{&m_lblField, &m_lblValue, &m_pctValue}},
                                                       {{&m_sumUp, &m_sumDown, &m_colLeft, &m_colRight, &m_moveCol, &m_shpFocus}},
                                                       &m_shpFocus});
}

QWidget* Grid::Picture1() const
{
    return m_surface;
}

bool Grid::hasCommandBar() const
{
    // The pointer is tested directly, because GridUserCommands() would create the collection just
    // by being asked.
    return m_userCommands && qv::grid::hasCommandBar(*m_userCommands);
}

void Grid::SetupFonts()
{
    const QFont font = gridFont();
    m_lblCaption->setFont(m_captionFont);
    m_lblField.templ().Font = font;
    m_lblValue.templ().Font = font;
    m_txtValue0->setFont(font);
    m_txtValue1->setFont(font);
    for (QWidget* w : std::initializer_list<QWidget*>{m_cmdNew, m_cmdCopy, m_cmdDelete, m_cmdUndo, m_lblFind, m_lblFind2,
                                                      m_txtFind, m_cmdFind, m_cmbFind, m_lblList, m_cmbList})
        w->setFont(font);
    m_userCommandTemplate.font = userCommandFont();
    // The labels must have their final widths before SetupCaption runs, as it places each
    // following control at the right edge of the one before.
    m_lblFind->adjustSize();
    m_lblFind2->adjustSize();
    m_lblList->adjustSize();
}

// All four LayoutXxx measures return twips, and Part picks the element: 1 is the surface, 2 the
// vertical scroll bar and 3 the horizontal one. At 15 twips per pixel, part 1 gives 2 * 15 + 3 *
// 15 = 75.
qint32 Grid::LayoutLeft(qint32 Part) const
{
    const qint32 bw = kShpCaptionBorderWidth;
    switch (Part) {
    case 0: return bw * px();
    case 1: return bw * px() + 3 * px();
    case 2: return LayoutLeft(1) + LayoutWidth(1);
    case 3: return LayoutLeft(1);
    default: return 0;
    }
}

qint32 Grid::LayoutWidth(qint32 Part) const
{
    const qint32 bw = kShpCaptionBorderWidth;
    const qint32 vslWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent) * px();
    double value = 0;
    switch (Part) {
    case 0: value = textWidth(QStringLiteral("   ") + Caption() + QStringLiteral("   "), m_captionFont); break;
    // What remains for the surface after the vertical bar and 5 pixels on each side. For a control
    // 400 pixels wide with a 17-pixel bar at 15 twips per pixel: 6000 - (255 + 75 + 45 + 30) =
    // 5595 twips, or 373 pixels.
    case 1: value = width() * px() - (vslWidth + (bw * px() + 3 * px()) + 3 * px() + bw * px()); break;
    case 2: value = LayoutWidth(1); break;
    case 3: value = vslWidth; break;
    default: value = 0; break;
    }
    const qint32 rounded = qint32(std::nearbyint(value));
    // A control too narrow for its parts would give zero or a negative width; 10 pixels keep the
    // geometry valid.
    return rounded <= 0 ? 10 * px() : rounded;
}

qint32 Grid::LayoutHeight(qint32 Part) const
{
    const qint32 bw = kShpCaptionBorderWidth;
    const qint32 PY = py();
    const qint32 CH = height() * PY;
    double value = 0;
    switch (Part) {
    // The height is one line of the caption font plus three border widths, 6 pixels at the present
    // border.
    case 0: value = textHeight(QStringLiteral("   ") + Caption() + QStringLiteral("   "), m_captionFont) + 3 * bw * PY; break;
    case 1: {
        // One data row: a text line plus 3 pixels. Only whole rows are counted below, so the
        // surface never ends in a cut row.
        const qint32 pitch = LayoutHeight(5) + 3 * PY;
        double rows = 0;
        if (hasCommandBar())
            rows = std::floor(double(CH - (LayoutHeight(4) + LayoutHeight(2) + LayoutHeight(3) + LayoutHeight(0)
                                           + PY * (5 * bw + 14))) / pitch);
        else
            rows = std::floor(double(CH - (LayoutHeight(4) + LayoutHeight(2) + LayoutHeight(0) + PY * (5 * bw + 11)))
                              / pitch);
        // Without a command bar, for a height of 4500, lines of 195, a bar of 255 and a caption of
        // 285 at 15 twips per pixel: 4500 - 1050 = 3450 is left; divided by the pitch of 240 and
        // rounded down that is 14 rows, so the surface is 195 + 75 + 3360 = 3630 high.
        value = LayoutHeight(4) + 5 * PY + rows * pitch;
        break;
    }
    case 2: value = style()->pixelMetric(QStyle::PM_ScrollBarExtent) * PY; break;
    case 3: value = kButtonHeight; break;
    case 4:
    // Header line and data row share one measure because both use the grid font.
    case 5: value = textHeight(QStringLiteral(" "), gridFont()); break;
    case 6: value = LayoutHeight(1); break;
    default: value = 0; break;
    }
    const qint32 rounded = qint32(std::nearbyint(value));
    // A control too low for even one row makes the row count negative; the floor of 10 pixels
    // catches that as well.
    return rounded < 1 ? 10 * PY : rounded;
}

qint32 Grid::LayoutTop(qint32 Part) const
{
    const qint32 bw = kShpCaptionBorderWidth;
    const qint32 PY = py();
    switch (Part) {
    case 0: return 4 * bw * PY;
    case 1: {
        const qint32 CH = height() * PY;
        double S = 0;
        if (hasCommandBar())
            S = LayoutHeight(0) + LayoutHeight(1) + LayoutHeight(2) + LayoutHeight(3) + PY * (5 * bw + 9);
        else
            S = LayoutHeight(0) + LayoutHeight(1) + LayoutHeight(2) + PY * (6 * bw + 6);
        // The height left over after whole rows is split, half of it above the surface. With CH
        // 4500 and S 4440, 30 of the 60 go on top: 30 + 120 + 285 + 45 = 480 twips, 32 pixels.
        return qint32(std::nearbyint((CH - S) / 2 + LayoutTop(0) + LayoutHeight(0) + 3 * PY));
    }
    case 2: return LayoutTop(1) + LayoutHeight(1);
    case 4: return LayoutTop(1);
    default: return 0;
    }
}

// Lays out the band from left to right and then the surface and scroll bars. Each control starts
// from the right edge of the previous one, so sizes must be set before placing and the order of
// the calls cannot be changed.
void Grid::SetupCaption()
{
    const qint32 bw = kShpCaptionBorderWidth;
    const int PX = px();
    const int PY = py();
    // Child widgets take pixels; the measures are in twips.
    auto place = [&](QWidget* w, qint32 left, qint32 top) { w->move(left / PX, top / PY); };
    // Converts a pixel position back to twips, so the result can be added to gaps in twips and
    // passed to place.
    auto right = [&](QWidget* w) { return (w->x() + w->width()) * PX; };
    const qint32 W0 = LayoutWidth(0);
    m_lblCaptionSpace->setGeometry(0, 0, W0 / PX, 3 * bw);
    m_lblCaption->setGeometry(0, 3 * bw, W0 / PX, LayoutHeight(0) / PY);
    place(m_cmdSwitch, right(m_lblCaption) + 10 * PX, 2 * bw * PY);
    m_cmbList->resize(m_listCommandWidth / PX, kButtonHeight / PY);
    // Centres the label on the list's height: with a list of 21 and a label of 13 pixels, 8 * 15 /
    // 2 = 60 twips plus the top of 120 put it at 12 pixels.
    place(m_lblList, right(m_cmdSwitch) + 10 * PX, (m_cmbList->height() - m_lblList->height()) * PY / 2 + 4 * bw * PY);
    place(m_cmbList, right(m_lblList) + 10 * PX, 4 * bw * PY);
    place(m_cmdNew, right(m_cmdSwitch) + 10 * PX, 2 * bw * PY);
    place(m_cmdCopy, right(m_cmdNew) + 3 * PX, 2 * bw * PY);
    place(m_cmdDelete, right(m_cmdCopy) + 3 * PX, 2 * bw * PY);
    place(m_cmdUndo, right(m_cmdDelete) + 3 * PX, 2 * bw * PY);
    // Only the height is fixed here; the find controls keep the widths they already have.
    m_cmbFind->resize(m_cmbFind->width(), kButtonHeight / PY);
    m_txtFind->resize(m_txtFind->width(), kButtonHeight / PY);
    m_cmdFind->resize(m_cmdFind->width(), kButtonHeight / PY);
    place(m_lblFind, 10 * PX + bw * PX, (m_cmbFind->height() - m_lblFind->height()) * PY / 2 + 4 * bw * PY);
    place(m_cmbFind, right(m_lblFind) + 2 * PX, 4 * bw * PY);
    place(m_lblFind2, right(m_cmbFind) + 2 * PX, m_lblFind->y() * PY);
    place(m_txtFind, right(m_lblFind2) + 2 * PX, 4 * bw * PY);
    place(m_cmdFind, right(m_txtFind) + 2 * PX, 4 * bw * PY);
    m_surface->setGeometry(LayoutLeft(1) / PX, LayoutTop(1) / PY, LayoutWidth(1) / PX, LayoutHeight(1) / PY);
    m_hsl->setGeometry(LayoutLeft(3) / PX, LayoutTop(2) / PY, LayoutWidth(2) / PX, LayoutHeight(2) / PY);
    // Its top and height repeat those of the surface, so the bar ends exactly where the rows end.
    m_vsl->setGeometry(LayoutLeft(2) / PX, LayoutTop(4) / PY, LayoutWidth(3) / PX, LayoutHeight(6) / PY);
    update();
}

// The frame of the whole control, in the caption's colour.
void Grid::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    // Hidden with the caption group, so the find row and style 99 have no frame.
    if (!m_shpCaptionVisible)
        return;
    QPainter p(this);
    const int bw = kShpCaptionBorderWidth;
    p.setPen(QPen(ole(m_shpCaptionColor), bw));
    p.setBrush(Qt::NoBrush);
    // A pen is centred on its path, so the rectangle is inset by half the border. At a width of
    // 400 it runs from 1 to 399 and the 2-pixel line stays inside the control.
    p.drawRect(QRectF(bw / 2.0, bw / 2.0, width() - bw, height() - bw));
}

void Grid::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The row count and all positions depend on the control's size, so each resize lays the grid
    // out anew.
    ResizeGrid();
}

} // namespace qv::grid
