// The list grid control: the rows of one bound data source under its column titles, with a
// caption band above, scroll bars beside and below, and its events to the host (GridListener).
//
// The caption-band controls, the in-cell editors, the cell button, the user-command buttons and the
// scroll bars are child widgets; everything on the table surface (headers, row markers, cells, sum
// row, cell pictures) is kept as element records (gridelements.h) and drawn in one paint pass.
// Positions and sizes are in twips, as screens and saved layouts give them; px and py are the
// screen's whole twips per pixel.
//
// Properties read and write under their names (Q_PROPERTY); ReadProperties/WriteProperties keep
// them in a key-value map under their saved names, so screens can declare grids as data.
#pragma once

#include "celldisplaytext.h"
#include "clschangenselectedfields.h"
#include "clsgridmultimodepictures.h"
#include "clsgridtitles.h"
#include "clsgridusercommands.h"
#include "gridcommandrules.h"
#include "gridelements.h"
#include "gridlayoutstate.h"
#include "gridlistener.h"

#include "clsrecordset.h"
#include "contentcontrol.h"

#include <QFont>
#include <QPointer>
#include <QSet>
#include <QVariantMap>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMimeData;
class QPlainTextEdit;
class QPushButton;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QMouseEvent;
class QScrollBar;
class QTimer;
class QToolButton;

namespace qv::grid {

class GridPainter;
class GridSurface;

class Grid : public QWidget, public qv::controls::ContentControl {
    Q_OBJECT
    Q_PROPERTY(bool MultiSelect READ MultiSelect WRITE setMultiSelect)
    Q_PROPERTY(bool UserCommandsAutoSize READ UserCommandsAutoSize WRITE setUserCommandsAutoSize)
    Q_PROPERTY(QString UserCommandsFontName READ UserCommandsFontName WRITE setUserCommandsFontName)
    Q_PROPERTY(float UserCommandsFontSize READ UserCommandsFontSize WRITE setUserCommandsFontSize)
    Q_PROPERTY(qint32 UserCommandsWidth READ UserCommandsWidth WRITE setUserCommandsWidth)
    Q_PROPERTY(qint32 ListCommandWidth READ ListCommandWidth WRITE setListCommandWidth)
    Q_PROPERTY(qint32 DragOutMode READ DragOutMode WRITE setDragOutMode)
    Q_PROPERTY(qint32 DragInMode READ DragInMode WRITE setDragInMode)
    Q_PROPERTY(bool EnableSum READ EnableSum WRITE setEnableSum)
    Q_PROPERTY(qint32 Style READ Style WRITE setStyle)
    Q_PROPERTY(bool EnableSortOrder READ EnableSortOrder WRITE setEnableSortOrder)
    Q_PROPERTY(bool EditModify READ EditModify WRITE setEditModify)
    Q_PROPERTY(bool EditAddNew READ EditAddNew WRITE setEditAddNew)
    Q_PROPERTY(bool EditCopy READ EditCopy WRITE setEditCopy)
    Q_PROPERTY(bool EditDelete READ EditDelete WRITE setEditDelete)
    Q_PROPERTY(qint32 hwnd READ hwnd)
    Q_PROPERTY(QFont CaptionFont READ CaptionFont WRITE setCaptionFont)
    Q_PROPERTY(QString FontName READ FontName WRITE setFontName)
    Q_PROPERTY(float FontSize READ FontSize WRITE setFontSize)
    Q_PROPERTY(QString PopFormFontName READ PopFormFontName WRITE setPopFormFontName)
    Q_PROPERTY(float PopFormFontSize READ PopFormFontSize WRITE setPopFormFontSize)
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(bool EnableSwitch READ EnableSwitch WRITE setEnableSwitch)
    Q_PROPERTY(bool EnableList READ EnableList WRITE setEnableList)
    Q_PROPERTY(QString ListCaption READ ListCaption WRITE setListCaption)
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

public:
    // Creates the grid with the values of a newly placed control.
    explicit Grid(QWidget* parent = nullptr);
    ~Grid() override;

    // ---- properties
    [[nodiscard]] bool MultiSelect() const { return m_multiSelect; }
    void setMultiSelect(bool value);
    [[nodiscard]] bool UserCommandsAutoSize() const { return m_userCommandsAutoSize; }
    void setUserCommandsAutoSize(bool value);
    [[nodiscard]] QString UserCommandsFontName() const;
    void setUserCommandsFontName(const QString& value);
    [[nodiscard]] float UserCommandsFontSize() const { return m_userCommandsFontSize == 0 ? 8 : m_userCommandsFontSize; }
    void setUserCommandsFontSize(float value);
    [[nodiscard]] qint32 UserCommandsWidth() const { return m_userCommandsWidth; }
    void setUserCommandsWidth(qint32 value);
    [[nodiscard]] qint32 ListCommandWidth() const { return m_listCommandWidth; }
    void setListCommandWidth(qint32 value);
    [[nodiscard]] qint32 DragOutMode() const { return m_dragOutMode; }
    void setDragOutMode(qint32 value);
    [[nodiscard]] qint32 DragInMode() const { return m_dragInMode; }
    void setDragInMode(qint32 value);
    [[nodiscard]] bool EnableSum() const { return m_enableSum; }
    void setEnableSum(bool value);
    [[nodiscard]] qint32 Style() const { return m_style < 0 ? 0 : m_style; }
    void setStyle(qint32 value);
    [[nodiscard]] bool EnableSortOrder() const { return m_enableSortOrder; }
    void setEnableSortOrder(bool value);
    [[nodiscard]] bool EditModify() const { return m_editModify; }
    void setEditModify(bool value);
    [[nodiscard]] bool EditAddNew() const { return m_editAddNew; }
    void setEditAddNew(bool value);
    [[nodiscard]] bool EditCopy() const { return m_editCopy; }
    void setEditCopy(bool value);
    [[nodiscard]] bool EditDelete() const { return m_editDelete; }
    void setEditDelete(bool value);
    // Sets the record commands again from the data source's edit status, its rows and the edit
    // switches (after the switches changed while the grid is bound).
    void RefreshRecordCommands() { DataSource_EditStatusChange(); }
    // The grid's handle in its thread's window table (never 0 for a live grid).
    [[nodiscard]] qint32 hwnd() const { return m_hwnd; }
    [[nodiscard]] QFont CaptionFont() const { return m_captionFont; }
    void setCaptionFont(const QFont& value);
    [[nodiscard]] QString FontName() const;
    void setFontName(const QString& value);
    [[nodiscard]] float FontSize() const { return m_fontSize == 0 ? 8 : m_fontSize; }
    void setFontSize(float value);
    [[nodiscard]] QString PopFormFontName() const;
    void setPopFormFontName(const QString& value);
    [[nodiscard]] float PopFormFontSize() const { return m_popFormFontSize == 0 ? 8 : m_popFormFontSize; }
    void setPopFormFontSize(float value);
    [[nodiscard]] QString Caption() const;
    void setCaption(const QString& value);
    [[nodiscard]] bool EnableSwitch() const { return m_enableSwitch; }
    void setEnableSwitch(bool value);
    [[nodiscard]] bool EnableList() const { return m_enableList; }
    void setEnableList(bool value);
    [[nodiscard]] QString ListCaption() const;
    void setListCaption(const QString& value);

    [[nodiscard]] quint32 Color_Title() const { return m_colors[0]; }
    void setColor_Title(quint32 v) { setColor(0, v); }
    [[nodiscard]] quint32 Color_Title_Text() const { return m_colors[1]; }
    void setColor_Title_Text(quint32 v) { setColor(1, v); }
    [[nodiscard]] quint32 Color_Row_Selection() const { return m_colors[2]; }
    void setColor_Row_Selection(quint32 v) { setColor(2, v); }
    [[nodiscard]] quint32 Color_s_Multi_Row_Selection() const { return m_colors[3]; }
    void setColor_s_Multi_Row_Selection(quint32 v) { setColor(3, v); }
    [[nodiscard]] quint32 Color_Hyper_Link() const { return m_colors[4]; }
    void setColor_Hyper_Link(quint32 v) { setColor(4, v); }
    [[nodiscard]] quint32 Color_Chevron() const { return m_colors[5]; }
    void setColor_Chevron(quint32 v) { setColor(5, v); }
    [[nodiscard]] quint32 Color_Caption() const { return m_colors[6]; }
    void setColor_Caption(quint32 v) { setColor(6, v); }
    [[nodiscard]] quint32 Color_Alternating_Background() const { return m_colors[7]; }
    void setColor_Alternating_Background(quint32 v) { setColor(7, v); }
    [[nodiscard]] quint32 Color_Locked_Background() const { return m_colors[8]; }
    void setColor_Locked_Background(quint32 v) { setColor(8, v); }
    [[nodiscard]] quint32 Color_Background() const { return m_colors[9]; }
    void setColor_Background(quint32 v) { setColor(9, v); }
    [[nodiscard]] quint32 Color_Normal_Text() const { return m_colors[10]; }
    void setColor_Normal_Text(quint32 v) { setColor(10, v); }
    // The eleven colour names in their fixed order, and their defaults.
    [[nodiscard]] static const QStringList& colorNames();
    [[nodiscard]] static quint32 defaultColor(int index);
    // Pushes the colour of that name (exact spelling) into what shows it at once, or all eleven for
    // an empty name; any other name is refused with a box.
    void Setup_My_Grid_Color(const QString& Name);
    // Paints the title band (two pixels across the top of the surface) in Color_Title; the name
    // must be "Color_Title", "Color_Background" or empty, any other is refused with a box.
    void DrawTitleLine(const QString& Name);
    // The colour the title band was last drawn in.
    [[nodiscard]] quint32 titleBandColor() const { return m_titleBandColor; }

    // The bound data source (not owned), or nullptr. Binding moves the event registration to the new
    // data source and copies the four Edit flags into it; binding none keeps titles, commands and
    // what was drawn.
    [[nodiscard]] datasource::ClsRecordset* GridRecordset() const { return m_recordset; }
    [[nodiscard]] datasource::ClsRecordset* boundRecordset() const override { return m_recordset; }
    void setGridRecordset(datasource::ClsRecordset* recordset);
    ClsGridTitles& GridTitles();
    [[nodiscard]] ClsGridTitles* titlesOfControl() override { return &GridTitles(); }
    ClsGridUserCommands& GridUserCommands();
    ClsGridMultiModePictures& GridMultiModePictures();
    ClsChangenSelectedFields& GridChangenSelectedFields();

    // ---- saved values
    // Loads saved values (missing keys take their saved defaults) without the setters' side effects,
    // then applies them.
    void ReadProperties(const QVariantMap& bag);
    // The values that differ from their saved defaults.
    [[nodiscard]] QVariantMap WriteProperties() const;

    // ---- events
    void addListener(GridListener* listener);
    void removeListener(GridListener* listener);

    // ---- content-control protocol
    // Commits the editor, then (outside query mode) the current record; True when not saved.
    [[nodiscard]] bool Save() override;
    // 0 no, 1 yes, 2 the screen decides (every word without a data source, and unknown words).
    [[nodiscard]] qv::controls::ControlStatus GetControlStatus(const QString& StatusString) override;
    // False when carried out; True when not (reported, refused, or not one of the grid's words).
    bool ControlCommand(const QString& CommandString) override;
    [[nodiscard]] QString controlTypeName() const override { return QStringLiteral("Grid"); }

    // ---- the dialogs (shown through the grid dialog port); False when done
    bool ColumnDisplayed();
    void SortOrder();
    bool Export();
    bool ChangeSelectedRecordset();
    // Empties the grid for a new data source and titles: elements, collections, binding and layout;
    // the data source's events still arrive and are ignored until the next binding.
    qv::Variant CloseGrid();
    // Opens the context menu at the mouse when the grid holds the focus.
    void ShowGridMenu();
    // The click of the user-command button named Name.
    void UserCommandClick(const QString& Name);

    // ---- caption bar (gridcaptionbar.cpp)
    // The host's command list: emptied, added to, and selected by text (the first equal entry; a
    // text no entry has keeps the selection) or by index (-1 clears; outside the list a box titled
    // "ListSelect"). The host hears of a choice through ListCommand once the list has closed.
    void ListCommandClear();
    void ListCommandAdd(const QString& Value);
    void ListSelect(const qv::Variant& ItemValue);
    // The switch button: SwitchCommand once the editor's text is committed.
    void Cmd_Switch_Click();
    // The find button: clears every query value, gives the chosen column the typed text as its
    // query value ("TRUE"/"FALSE" as 1/0 on a Boolean column) and runs the query.
    void Cmd_Find_Click();
    // The cell button: commits the editor and raises Button with the button's screen rectangle in
    // twips, unless the commit handed the host a pop-up.
    void Cmd_Value_Click();
    // F4 or Alt+Down in a cell that shows its button: the button's click. False when the cell shows
    // none (the key is then not the grid's).
    bool openCellButton();
    [[nodiscard]] QPushButton* Cmd_Switch() const { return m_cmdSwitch; }
    [[nodiscard]] QLineEdit* Txt_Find() const { return m_txtFind; }
    [[nodiscard]] QPushButton* Cmd_Find() const { return m_cmdFind; }
    [[nodiscard]] QLabel* lbl_Find2() const { return m_lblFind2; }
    [[nodiscard]] QLabel* Lbl_List() const { return m_lblList; }
    // The click of jump entry Index (from 1).
    void JumpClick(qint32 Index);
    // The record commands of the context menu (and of the caption-band buttons).
    void mnuNewRecordClick();
    void mnuDeleteRecordClick();
    void mnuCopyRecordClick();
    void mnuUndoClick();

    // ---- in-cell editor
    // Lays the editor over the current cell (Force: also without the focus).
    void TxtValueShow(bool Force);
    // Hides the editor and the cell button without committing.
    void TxtValueHide();
    // Commits the editor into the data source: 0 nothing to commit or committed, 1 refused or
    // cancelled (the stored text is shown again), 2 the host took it over with its own form.
    qint32 Save_FieldValue();
    // True when the commit did not answer 0.
    bool SaveField();
    // Commits and hides the editor; True when it stays (the commit answered 1 or 2).
    bool SysTxtValueHide();
    // The host takes the active state away from the grid.
    void SysExitFocus();
    // Clipboard and undo on the editor: 0 copy, 1 cut, 2 paste, 3 undo, 4 redo, 5 delete; True when
    // no editor is shown.
    bool TxtEdit(qint32 EditMode);
    // The text of a field as the editor shows it (Row 0: the current row).
    [[nodiscard]] QString Display_Txt_Value(const QString& FieldName, qint32 Row);
    // 0 nothing to undo, 1 the editor text can be undone, 2 redone.
    [[nodiscard]] qint32 EditorUndoState() const { return m_editorUndoState; }
    [[nodiscard]] bool editorVisible() const;
    [[nodiscard]] QLineEdit* Txt_Value0() const { return m_txtValue0; }
    [[nodiscard]] QPlainTextEdit* Txt_Value1() const { return m_txtValue1; }
    [[nodiscard]] QToolButton* Cmd_Value() const { return m_cmdValue; }
    // The editor's text and the column it edits.
    [[nodiscard]] QString editorText() const;
    [[nodiscard]] QString editorTag() const { return m_editorTag; }
    [[nodiscard]] bool editorLocked() const;

    // ---- redisplay
    // Lays the grid out for its (re)initialised data source and draws it; nothing without one.
    void InitDisplay();
    // Saves the pending change and reads the data source again.
    void Refresh();
    // Redisplay: 0 everything, 1 all rows, 2 the record at position Row (0: all rows); other modes
    // only hide the column-move markers.
    void Action(qint32 Mode, qint32 Row = 0);
    void DataSource_SysDataSourceInit();
    void ResizeGrid();
    // Scrolls so that the current record is shown.
    void ShowCurrentRow();

    // ---- layout measures (twips)
    [[nodiscard]] qint32 LayoutLeft(qint32 Part) const;
    [[nodiscard]] qint32 LayoutTop(qint32 Part) const;
    [[nodiscard]] qint32 LayoutWidth(qint32 Part) const;
    [[nodiscard]] qint32 LayoutHeight(qint32 Part) const;
    void SetupFonts();
    void SetupCaption();
    // Builds the user-command buttons anew from GridUserCommands and places them: style 0 in the
    // caption band from the right, kept clear of the band's left-hand contents and enabled only with
    // an unlocked data source; styles 1 and 2 in the command bar below the horizontal bar.
    void SetupUserCommands();
    // What every user-command button is made from (twips): width UserCommandsWidth, height 315.
    struct UserCommandTemplate {
        qint32 width = 800;
        qint32 height = 315;
        QFont font;
    };
    [[nodiscard]] const UserCommandTemplate& UserCommand0() const { return m_userCommandTemplate; }

    // ---- focus
    void enterFocus();
    // False when the host kept the focus (ExitFocus cancelled).
    bool exitFocus();
    [[nodiscard]] bool HasFocus() const { return m_state.HasFocus; }
    // The grid of this thread that last received the focus, or nullptr.
    [[nodiscard]] static Grid* ActiveGrid();
    // Live grids of this thread.
    [[nodiscard]] static qint32 liveGridCount();

    // ---- what is drawn (read by the surface, tests and the marks painter)
    [[nodiscard]] const GridLayoutState& layoutState() const { return m_state; }
    [[nodiscard]] GridLayoutState& layoutState() { return m_state; }
    [[nodiscard]] const ElementArray& Lbl_Field() const { return m_lblField; }
    [[nodiscard]] const ElementArray& Lbl_Value() const { return m_lblValue; }
    [[nodiscard]] const ElementArray& Pct_Value() const { return m_pctValue; }
    [[nodiscard]] const GridElement& Lbl_Sum_Up() const { return m_sumUp; }
    [[nodiscard]] const GridElement& Lbl_Sum_Down() const { return m_sumDown; }
    [[nodiscard]] const GridElement& Lbl_Col_Left() const { return m_colLeft; }
    [[nodiscard]] const GridElement& Lbl_Col_Right() const { return m_colRight; }
    // The frame over the current cell (outline only).
    [[nodiscard]] const GridElement& Shp_Focus() const { return m_shpFocus; }
    [[nodiscard]] QWidget* Picture1() const;
    [[nodiscard]] QScrollBar* Vsl_Row() const { return m_vsl; }
    [[nodiscard]] QScrollBar* Hsl_Col() const { return m_hsl; }
    [[nodiscard]] QLabel* Lbl_Caption() const { return m_lblCaption; }
    [[nodiscard]] QLabel* Lbl_CaptionSpace() const { return m_lblCaptionSpace; }
    [[nodiscard]] quint32 captionFrameColor() const { return m_shpCaptionColor; }
    // The caption-band button of a record command ("New", "Delete", "Copy", "Cancel") and the find row.
    [[nodiscard]] QPushButton* Cmd_NewRecord() const { return m_cmdNew; }
    [[nodiscard]] QPushButton* Cmd_DeleteRecord() const { return m_cmdDelete; }
    [[nodiscard]] QPushButton* Cmd_CopyRecord() const { return m_cmdCopy; }
    [[nodiscard]] QPushButton* Cmd_Undo() const { return m_cmdUndo; }
    [[nodiscard]] QComboBox* Cmb_Find() const { return m_cmbFind; }
    [[nodiscard]] QLabel* lbl_Find() const { return m_lblFind; }
    [[nodiscard]] QAction* mnu_Undo() const { return m_mnuUndo; }
    [[nodiscard]] QAction* mnu_NewRecord() const { return m_mnuNew; }
    [[nodiscard]] QAction* mnu_DeleteRecord() const { return m_mnuDelete; }
    [[nodiscard]] QAction* mnu_CopyRecord() const { return m_mnuCopy; }
    [[nodiscard]] QAction* mnu_ColumnDisplayed() const { return m_mnuColumnDisplayed; }
    [[nodiscard]] QAction* mnu_SortOrder() const { return m_mnuSortOrder; }
    [[nodiscard]] QAction* Mnu_space0() const { return m_mnuSpace0; }
    [[nodiscard]] const QList<QAction*>& Mnu_Jump() const { return m_mnuJump; }
    [[nodiscard]] QMenu* mnu_Menu() const { return m_menu; }
    [[nodiscard]] QComboBox* Cmb_List() const { return m_cmbList; }
    // The user-command buttons (their object name is the command's Name); the edit-status rule
    // enables them by their command's style.
    [[nodiscard]] const QList<QPushButton*>& UserCommand() const { return m_userCommandButtons; }
    // The host's word on whether a user command may run now (a row to act on, the user's right);
    // where it says no, the command's button stays disabled whatever the edit status allows. No
    // rule: the edit status alone decides.
    void setUserCommandRule(std::function<bool(const QString& name)> rule);
    // Asks the rule again for every user command (the host's rows or rights changed).
    void refreshUserCommands();
    // The 12 x 12 check mark of Boolean and locked cells.
    [[nodiscard]] static QPixmap checkMark();
    // Twips per pixel of this grid's screen.
    [[nodiscard]] int px() const;
    [[nodiscard]] int py() const;
    // Paints the surface's elements; the surface widget calls it.
    void paintSurface(QPainter& painter) const;

    // ---- error box
    // The grid's error box: one window whose texts the newest error replaces, the number in full.
    static void ShowErrMessage(const QString& Title, qint32 Number, const QString& Description);

    // ---- keys (gridkeys.cpp)
    // The grid's answer to a navigation key, given as its virtual-key code (9 Tab, 13 Enter,
    // 27 Escape, 32 Space, 33 Page Up, 34 Page Down, 38 Up, 40 Down) with Shift 1 while the Shift key
    // is down: False when the key was handled, True when it is not the grid's in the present state,
    // the commit refused, or a step failed (the grid's state is then kept).
    bool ProcessKeyDown(qint16 KeyCode, qint16 Shift);
    // True while ProcessKeyDown runs.
    [[nodiscard]] bool KeyProcBusy() const { return m_keyProcBusy; }
    // Whether the keyboard focus is on the grid or one of its child controls (not its menu).
    [[nodiscard]] bool focusInside() const;
    // The window notifications: -1 the size changed, -2 the focus left the grid.
    void UserControl_KeyUp(qint32 KeyCode);
    // Scrolls the columns so that the current column is fully shown; with MoveFrame the focus frame
    // goes onto the current cell when no scrolling was needed.
    void ShowCurrentColumn(bool MoveFrame);

    // ---- the mouse on cells and row markers (gridmouse.cpp). Button and Shift are bit sets: button
    // 1 left, 2 right, 4 middle; Shift 1 Shift, 2 Ctrl, 4 Alt. X and Y are twips from the element's
    // top-left corner.
    void Lbl_Value_MouseDown(qint32 Index, qint32 Button, qint32 Shift, qint32 X, qint32 Y);
    void Lbl_Value_MouseMove(qint32 Index, qint32 Button, qint32 Shift, qint32 X, qint32 Y);
    void Lbl_Value_MouseUp(qint32 Index);
    void Lbl_Value_Click(qint32 Index);
    void Lbl_Value_DblClick(qint32 Index);
    // The last left press on a cell or row marker: its x (twips from the element's left) and Shift.
    [[nodiscard]] qint32 PressX() const { return m_pressX; }
    [[nodiscard]] qint32 PressShift() const { return m_pressShift; }
    // 0 idle, 2 armed by a left press on a row marker, 1 dragging (or a start that failed).
    [[nodiscard]] qint32 RowDragState() const { return m_rowDragState; }
    // The pointer the surface shows now.
    [[nodiscard]] Qt::CursorShape surfaceCursor() const;

    // ---- column headers (gridheaders.cpp)
    void Lbl_Field_MouseDown(qint32 Index, qint32 Button, qint32 Shift, qint32 X, qint32 Y);
    void Lbl_Field_MouseMove(qint32 Index, qint32 Button, qint32 Shift, qint32 X, qint32 Y);
    void Lbl_Field_MouseUp(qint32 Index, qint32 Button, qint32 Shift, qint32 X, qint32 Y);
    // Sorts the data source by the current column alone; True only after an unexpected error.
    bool OneColSortOrder(datasource::Enum_Ascending SortOrderMode);
    // The red mark where a moved column lands.
    [[nodiscard]] const GridElement& Lbl_Move_Col() const { return m_moveCol; }

    // ---- dragging rows and dropping (griddrag.cpp)
    // Hands a drop to the host by DragInMode (Effect: 1 copy, 2 move, 4 link, by reference).
    void AcceptDrop(const QMimeData* Data, qint32& Effect);
    // The handle of the grid of this process whose rows the data carries, or nullopt.
    [[nodiscard]] static std::optional<qint32> dragSourceHandle(const QMimeData* Data);

signals:
    // Mirrors the GridStatusChange event for Qt hosts.
    void gridStatusChanged();
    // A property was set (its name).
    void propertyChanged(const QString& name);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class SourceEvents;
    friend class SourceEvents;

    void initializeControl();
    void initProperties();
    void applyStyleVisibility();
    void applyCancelRule();
    void applyFonts() { SetupFonts(); SetupCaption(); }
    void applyFontsAndCommands() { applyFonts(); SetupUserCommands(); }
    [[nodiscard]] QFont userCommandFont() const;
    void applyColor(const QString& name);
    void setColor(int index, quint32 value);
    void raiseGridStatusChange();
    void reportChange(const char* name) { emit propertyChanged(QString::fromLatin1(name)); }

    // True, after the grid's error box titled where, when the data source has no fields or the grid
    // no titles (gridredisplay.cpp).
    [[nodiscard]] bool reportNothingToShow(const QString& where);

    // data-source events (gridsource.cpp)
    void DataSource_EditStatusChange();
    // The bound data source is being destroyed: the grid forgets it.
    void dataSourceGone(datasource::ClsRecordset* source);
    void applyCommandStates(const CommandStates& states);
    [[nodiscard]] EditRights editRights() const;
    void DataSource_ChangeSelectRows();
    void DataSource_SysMoveRecordAfter();
    void DataSource_MoveRecordBefore(bool& Cancel);
    void DataSource_ValueChange(qint32 Row, qint32 Col);
    void DataSource_SymbolChange(qint32 Row, qint32 Col);
    void DataSource_SysDataSourceRefresh();
    void newRecordProcedure(bool Force);
    void rebuildJumpEntries();
    [[nodiscard]] datasource::ClsFields* gridColumnField(qint32 Col) const;
    [[nodiscard]] qint32 firstEditableColumn() const;

    // commands (gridcommands.cpp)
    enum class RecordCommand { New, Delete, Copy };
    void recordCommand(RecordCommand which);
    void deleteThroughSource();
    [[nodiscard]] qv::controls::ControlStatus controlStatus(const QString& word);
    bool dialogGate();
    void listCommandTick();

    // caption bar (gridcaptionbar.cpp)
    enum class RecordButton { New, Copy, Delete, Undo };
    void wireCaptionBar();
    bool captionBarEvent(QObject* watched, QEvent* event);
    void recordButtonPressed(QPushButton* button);
    void recordButtonClicked(QPushButton* button, RecordButton which);
    void findControlFocused();
    [[nodiscard]] qv::controls::Rect screenRectTwips(const QWidget* widget) const;
    [[nodiscard]] static QPixmap switchGlyph();

    // editor (grideditor.cpp)
    [[nodiscard]] QWidget* editor() const;
    void setEditorText(const QString& text);
    void SetTxtValueFocus();
    void SetGridFocus();
    [[nodiscard]] qint32 currentCellIndex() const;
    [[nodiscard]] bool currentColumnShown() const;
    void showFocusFrameIfCellShown();
    void editorChanged();
    void editorGotFocus();
    void editorLostFocus();
    void editorEscape();
    // Whether Esc and Undo would take the current row out: a new row nobody typed into, neither in
    // the data source nor in the editor (typing there is taken back first).
    [[nodiscard]] bool untouchedNewRow();
    // Takes such a row out as Cancel Record does: True when it went.
    bool dropUntouchedNewRow();
    void editorDoubleClick();
    [[nodiscard]] bool ownsWidget(const QWidget* widget) const;
    void onFocusChanged(QWidget* old, QWidget* now);
    bool leaveFocus(bool ask = true);
    void GetWindowIndex();

    // painting
    void Setup_Vsl_Row();
    void Setup_Hsl_Col();
    void pushBars();
    // The painting itself is the painter's (gridpaint.h); these hand it the grid's state.
    void Display_field();
    qint32 Setup_VisibleColumns();
    void Display_Value(qint32 Row);
    void Display_AbsolutePosition();
    [[nodiscard]] GridPainter painter();
    [[nodiscard]] datasource::ClsFields* displayedField(qint32 place) const;
    [[nodiscard]] QFont gridFont() const;
    [[nodiscard]] qint32 surfaceWidth() const;
    [[nodiscard]] qint32 textWidth(const QString& text, const QFont& font) const;
    [[nodiscard]] qint32 textHeight(const QString& text, const QFont& font) const;
    [[nodiscard]] bool hasCommandBar() const;
    void bringToFront(GridElement& element) { element.ZOrder = ++m_zCounter; }
    void onVslChanged(int value);
    void onHslChanged(int value);

    // mouse, keys, headers and drag (gridmouse.cpp, gridkeys.cpp, gridheaders.cpp, griddrag.cpp)
    friend class GridSurface;
    struct SurfaceHit {
        enum class Kind { None, Field, Value, Picture } kind = Kind::None;
        qint32 index = 0;
        QRect rect; // twips
    };
    [[nodiscard]] SurfaceHit hitAt(const QPoint& twips) const;
    [[nodiscard]] SurfaceHit hitOf(SurfaceHit::Kind kind, qint32 index) const;
    void surfaceMousePress(QMouseEvent* event);
    void surfaceMouseMove(QMouseEvent* event);
    void surfaceMouseRelease(QMouseEvent* event);
    void surfaceDoubleClick(QMouseEvent* event);
    void surfaceDrop(QDropEvent* event);
    void SelectRow(qint32 Row, qint32 Shift);
    void cellTypeAction(datasource::ClsFields& field, bool query);
    void multiModeChange(datasource::ClsFields& field);
    void queryClick(qint32 Index, qint32& step);
    void setHslValue(qint32 value);
    void finishKey();
    [[nodiscard]] bool verticalKey(qint16 KeyCode);
    [[nodiscard]] bool spaceKey();
    void stepTab(bool backward);
    [[nodiscard]] bool isColumnHeader(qint32 Index) const;
    void startRowDrag();
    void cancelHeaderDrag() { UserControl_KeyUp(-2); }

    qint32 m_pressX = 0;
    qint32 m_pressShift = 0;
    SurfaceHit m_pressed;          // the element that took the last press; it gets the moves and the release
    bool m_dblClicked = false;     // the press was a double click: its release clicks nothing
    Qt::CursorShape m_cursor = Qt::ArrowCursor;
    qint32 m_headerDragX = 0;
    GridElement m_moveCol;
    bool m_hslBusy = false;

    // backing values
    bool m_multiSelect = true;
    bool m_userCommandsAutoSize = false;
    QString m_userCommandsFontName;
    float m_userCommandsFontSize = 9;
    qint32 m_userCommandsWidth = 800;
    qint32 m_listCommandWidth = 1575;
    qint32 m_dragOutMode = 0;
    qint32 m_dragInMode = 0;
    bool m_enableSum = false;
    qint32 m_style = 0;
    bool m_enableSortOrder = true;
    bool m_editModify = true;
    bool m_editAddNew = true;
    bool m_editCopy = true;
    bool m_editDelete = true;
    QFont m_captionFont;
    QString m_fontName;
    float m_fontSize = 9;
    QString m_popFormFontName;
    float m_popFormFontSize = 9;
    bool m_enableSwitch = false;
    bool m_enableList = false;
    quint32 m_colors[11] = {};
    qint32 m_hwnd = 0;

    datasource::ClsRecordset* m_recordset = nullptr;
    std::unique_ptr<SourceEvents> m_sourceEvents;
    datasource::ClsRecordset* m_eventSource = nullptr; // the data source whose events arrive
    std::unique_ptr<ClsGridTitles> m_titles;
    std::unique_ptr<ClsGridUserCommands> m_userCommands;
    std::unique_ptr<ClsGridMultiModePictures> m_pictures;
    std::unique_ptr<ClsChangenSelectedFields> m_changeFields;
    QList<GridListener*> m_listeners;
    QSet<QString> m_reportedTypes; // fields whose unknown type was reported since the last binding

    GridLayoutState m_state;
    ElementArray m_lblField;
    ElementArray m_lblValue;
    ElementArray m_pctValue;
    GridElement m_sumUp;
    GridElement m_sumDown;
    GridElement m_colLeft;
    GridElement m_colRight;
    GridElement m_shpFocus;
    quint64 m_zCounter = 0;
    quint32 m_shpCaptionColor = 0x8000000Au;
    quint32 m_titleBandColor = 0x00993300u;
    // The visible cells' cuts, kept between repaints of the same texts.
    CutCache m_cuts;
    bool m_shpCaptionVisible = true;
    bool m_settingBars = false;
    qint32 m_editorUndoState = 0;
    QString m_editorTag;             // the column the editor edits
    bool m_settingEditorText = false; // the program, not the user, changes the editor's text
    bool m_editorReplaces = false;    // the editor is on a number, amount or date cell
    bool m_editorFreshClick = false;  // its value was put there by the program and is selected whole
    bool m_lostFocusBusy = false;
    // A deletion runs (its question may take the focus), and whether the focus left the grid meanwhile.
    bool m_deleteBusy = false;
    bool m_leftDuringDelete = false;
    // Left for a window of its own (a picker, a question), whose host may have let it go unsaved:
    // the host is asked again when a control of the grid's window takes the focus.
    bool m_leftForWindow = false;
    bool m_keyProcBusy = false;      // the keyboard procedure runs
    qint32 m_rowDragState = 0;
    qint32 m_dragIndex = 0;      // the marker or cell a row drag was pressed on
    QPoint m_dragPressedAt;      // where in it, in pixels

    QLabel* m_lblCaption = nullptr;
    QLabel* m_lblCaptionSpace = nullptr;
    QPushButton* m_cmdSwitch = nullptr;
    QLabel* m_lblList = nullptr;
    QComboBox* m_cmbList = nullptr;
    QPushButton* m_cmdNew = nullptr;
    QPushButton* m_cmdCopy = nullptr;
    QPushButton* m_cmdDelete = nullptr;
    QPushButton* m_cmdUndo = nullptr;
    QLabel* m_lblFind = nullptr;
    QComboBox* m_cmbFind = nullptr;
    QLabel* m_lblFind2 = nullptr;
    QLineEdit* m_txtFind = nullptr;
    QPushButton* m_cmdFind = nullptr;
    GridSurface* m_surface = nullptr;
    QScrollBar* m_vsl = nullptr;
    QScrollBar* m_hsl = nullptr;
    QLineEdit* m_txtValue0 = nullptr;
    QPlainTextEdit* m_txtValue1 = nullptr;
    QToolButton* m_cmdValue = nullptr;
    QMenu* m_menu = nullptr;
    QAction* m_mnuNew = nullptr;
    QAction* m_mnuDelete = nullptr;
    QAction* m_mnuCopy = nullptr;
    QAction* m_mnuUndo = nullptr;
    QAction* m_mnuColumnDisplayed = nullptr;
    QAction* m_mnuSortOrder = nullptr;
    QAction* m_mnuSpace0 = nullptr;
    QList<QAction*> m_mnuJump;
    QList<QPushButton*> m_userCommandButtons;
    std::function<bool(const QString&)> m_userCommandRule;
    UserCommandTemplate m_userCommandTemplate;
    QTimer* m_tmrListCommand = nullptr;
};

} // namespace qv::grid
