// RecordSheet, the record sheet control every full sheet kind is: it shows one record of a bound data
// source as labelled fields in a frame with a caption tab, record buttons and a pop-up menu. This is
// the sheet as a hosted control: its state, properties (Qt properties under their system names, so a
// screen's style code sets them by name, each write reported through propertyChanged), events through
// SheetListener, saved properties, frame, colours, fonts, sizing and focus.
//
// The caption tab, the strip above it and the frame rectangle are painted elements whose places are
// kept in twips; the record buttons, the user-command template, the pop-up menu and the focus traps
// are real child widgets, placed in twips too. Field controls are added by the sheet kinds; the sheet
// walks them for colours and fonts.
#pragma once

#include "clssheetstitles.h"
#include "clssheetsusercommands.h"
#include "sheetcolors.h"
#include "sheetlayout.h"
#include "sheetlistener.h"

#include "clsrecordsetlistener.h"
#include "contentcontrol.h"
#include "controldefs.h"
#include "focusleavehook.h"
#include "propertybag.h"
#include "result.h"

#include <QFont>
#include <QHash>
#include <QList>
#include <QMap>
#include <QPixmap>
#include <QRect>
#include <QSet>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QLabel;
class QMenu;
class QPushButton;

namespace qv::datasource {
class ClsFields;
class ClsRecordset;
}

namespace qv::sheets {

class SFCheck;
class SFText;

// The picture of a field button: the ellipsis (8 x 2) or the arrow (6 x 3) on light grey.
[[nodiscard]] QPixmap fieldButtonPixmap(FieldButtonPicture picture);

// A painted part of the frame, placed in twips.
struct SheetFrameElement {
    QRect Rect; // left, top, width, height in twips
    quint32 BackColor = kActiveBorder;
    quint32 BorderColor = kActiveBorder;
    bool Visible = true;
};

class RecordSheet : public QWidget, public qv::controls::ContentControl, public qv::datasource::ClsRecordsetListener {
    Q_OBJECT
    Q_PROPERTY(qint32 UserCommandsWidth READ UserCommandsWidth WRITE setUserCommandsWidth)
    Q_PROPERTY(qint32 Style READ Style WRITE setStyle)
    Q_PROPERTY(bool EditModify READ EditModify WRITE setEditModify)
    Q_PROPERTY(bool EditAddNew READ EditAddNew WRITE setEditAddNew)
    Q_PROPERTY(bool EditCopy READ EditCopy WRITE setEditCopy)
    Q_PROPERTY(bool EditDelete READ EditDelete WRITE setEditDelete)
    Q_PROPERTY(QString FontName READ FontName WRITE setFontName)
    Q_PROPERTY(float FontSize READ FontSize WRITE setFontSize)
    Q_PROPERTY(QFont CaptionFont READ CaptionFont WRITE setCaptionFont)
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(quint32 Color_Caption READ Color_Caption WRITE setColor_Caption)
    Q_PROPERTY(quint32 Color_Active READ Color_Active WRITE setColor_Active)
    Q_PROPERTY(quint32 Color_Title_Text READ Color_Title_Text WRITE setColor_Title_Text)
    Q_PROPERTY(quint32 Color_Background READ Color_Background WRITE setColor_Background)

public:
    // The frame's border width in pixels.
    static constexpr int BW = 2;
    // The sheet's own layout size in twips.
    static constexpr int DesignWidthTwips = 9915;
    static constexpr int DesignHeightTwips = 2070;
    // The caption of the sheet's own layout, shown until the titles or the host set one.
    static constexpr const char* DesignCaption = "Account";

    explicit RecordSheet(QWidget* parent = nullptr);
    ~RecordSheet() override;

    // ---- events
    void addListener(SheetListener* listener);
    void removeListener(SheetListener* listener);
    // The host's validation when the focus leaves the sheet; a refusal keeps the focus in the sheet.
    [[nodiscard]] qv::controls::FocusLeaveHook& focusLeaveHook() { return m_focusLeaveHook; }

    // ---- properties, in interface order
    [[nodiscard]] qint32 UserCommandsWidth() const;
    // The template's width; every further user-command button takes it. Moves nothing.
    void setUserCommandsWidth(qint32 twips);
    // The host's word on whether a user command may run now (a row to act on, the user's right);
    // where it says no, the command's button stays disabled whatever the edit status allows. No
    // rule: the edit status alone decides.
    void setUserCommandRule(std::function<bool(const QString& name)> rule);
    // Created on first use; the host fills them.
    [[nodiscard]] ClsSheetsUserCommands& SheetUserCommands();
    [[nodiscard]] ClsSheetsTitles& SheetTitles();
    [[nodiscard]] QWidget* hwnd() { return this; }
    [[nodiscard]] qint32 Style() const { return m_style; }
    // 0: caption tab, strip and frame shown, record buttons hidden; 1: with the record buttons; any
    // other value: stored, the frame left as it is.
    void setStyle(qint32 value);
    [[nodiscard]] bool EditModify() const { return m_editModify; }
    void setEditModify(bool value);
    [[nodiscard]] bool EditAddNew() const { return m_editAddNew; }
    void setEditAddNew(bool value);
    [[nodiscard]] bool EditCopy() const { return m_editCopy; }
    void setEditCopy(bool value);
    [[nodiscard]] bool EditDelete() const { return m_editDelete; }
    void setEditDelete(bool value);
    // The font of the field titles; writing it sets every child's font but the caption's.
    [[nodiscard]] QString FontName() const { return m_fontName; }
    void setFontName(const QString& value);
    [[nodiscard]] float FontSize() const { return m_fontSize; }
    void setFontSize(float value);
    [[nodiscard]] QFont CaptionFont() const { return m_captionFont; }
    // Takes the font; the tab is fitted again at the next Caption write or resize.
    void setCaptionFont(const QFont& value);
    [[nodiscard]] QString Caption() const { return m_captionText; }
    void setCaption(const QString& value);
    [[nodiscard]] qv::datasource::ClsRecordset* SheetRecordset() const { return m_sheetRecordset; }
    // Binds a data source (or none): its events reach the sheet from now on and it takes the sheet's
    // edit switches. Shows nothing; the host builds the display next.
    void setSheetRecordset(qv::datasource::ClsRecordset* recordset);
    [[nodiscard]] qv::datasource::ClsRecordset* DataSource() const { return m_dataSource; }
    [[nodiscard]] qv::datasource::ClsRecordset* boundRecordset() const override { return m_dataSource; }
    [[nodiscard]] quint32 Color_Caption() const { return m_colorCaption; }
    void setColor_Caption(quint32 value);
    [[nodiscard]] quint32 Color_Active() const { return m_colorActive; }
    void setColor_Active(quint32 value);
    [[nodiscard]] quint32 Color_Title_Text() const { return m_colorTitleText; }
    void setColor_Title_Text(quint32 value);
    [[nodiscard]] quint32 Color_Background() const { return m_colorBackground; }
    void setColor_Background(quint32 value);

    // ---- state shared with the record commands and the display
    [[nodiscard]] bool HasFocus() const { return m_hasFocus; }
    QString CurrentFieldName;
    qint32 CurrentTextIndex = 0;
    qint32 TextUndoState = 0;

    // ---- frame
    // Fits the caption tab to its text with three spaces either side.
    void FitCaption();
    // Puts the record buttons after the caption tab: New, Copy, Delete, Cancel.
    void PlaceRecordButtons();
    // One look colour by its property name ("" applies all three).
    virtual void ApplyColor(const QString& name);

    // ---- fields and layout
    // Builds the field controls of a sheet kind from its designer layout, at the designed size, and
    // keeps their designed places for the proportional layout. Called once, before the sheet is used.
    void applyLayout(const SheetLayout& design);
    // The departures of the kind the sheet was built as.
    [[nodiscard]] const SheetDepartures& departures() const { return m_departures; }
    // The designed size of the field area in pixels, and each field control's designed place in
    // pixels (x from the sheet's left edge, y from the top of the field area), in layout order.
    [[nodiscard]] int DesignWidth() const { return m_designWidth; }
    [[nodiscard]] int DesignHeight() const { return m_designHeight; }
    [[nodiscard]] const QList<std::array<double, 4>>& FieldPositions() const { return m_fieldPositions; }
    [[nodiscard]] const QList<QWidget*>& fieldControls() const { return m_fieldControls; }
    // Places the field controls for the current size from their designed places.
    void ApplyFieldsLayout();
    // Creates, captions and places the user-command buttons, right-aligned in the caption bar.
    void Display_UserCommands();
    // Redisplays after a data-source event: 0 titles and values, anything else values only.
    virtual void Action(qint32 Mode);
    void Display_field();
    void Display_Value();
    // The data source's initialisation steps on demand.
    void InitDisplay();
    // Completes and checks the titles against the data source; True only after a reported error.
    bool SysSetDefaultTitles();
    // The display text of a field at Row (0: the current row).
    [[nodiscard]] qv::Result<QString> Display_Txt_Value(const QString& FieldName, qint32 Row);
    // Saves the pending text of text field Index (-1: the current one). True: refused or handed to
    // the host's pop-up, so the field keeps the focus.
    bool Save_FieldValue(qint32 Index);
    // Saves the current field's pending text; True while it is refused.
    bool SaveField() { return Save_FieldValue(-1); }
    // Answers True when the sheet shows the field (directly, or as a shown currency's symbol).
    [[nodiscard]] bool IsDisplayedField(const QString& FieldName);
    // The record buttons' and menu items' states from the edit status, switches and selection.
    void UpdateEditStatus();
    // Carries out one edit command (0 copy .. 5 delete) on the current text field; always False.
    bool TxtEdit(qint32 EditMode);
    [[nodiscard]] QList<QPushButton*> userCommandButtons() const { return m_userCommands; }
    [[nodiscard]] const QMap<int, QPushButton*>& fieldButtons() const { return m_cmdValue; }
    // The save flag of a record button: "Savefailing" while a refused save holds it, else empty.
    [[nodiscard]] QString recordButtonTag(const QPushButton* button) const { return m_saveFlags.value(button); }
    // A control's tab index as the layout gave it (-1 when it has none).
    [[nodiscard]] int tabIndex(const QWidget* control) const { return m_tabIndex.value(control, -1); }

    // ---- the content-control protocol
    // Saves the pending field text, then the record. False: saved or nothing to save.
    [[nodiscard]] bool Save() override;
    [[nodiscard]] qv::controls::ControlStatus GetControlStatus(const QString& StatusString) override;
    bool ControlCommand(const QString& CommandString) override;
    [[nodiscard]] QString controlTypeName() const override { return QStringLiteral("Sheet"); }

    // ---- the data source's events
    void ValueChange(qint32 Row, qint32 Col) override;
    void SymbolChange(qint32 Row, qint32 Col) override;
    void ValueQueryChange(const QString& FieldName) override;
    void MoveRecordBefore(bool& Cancel) override;
    void SysMoveRecordAfter() override;
    void EditStatusChange() override;
    // The bound data source is being destroyed: the sheet forgets it and shows no record.
    void dataSourceDestroyed(qv::datasource::ClsRecordset* source) override;
    void SysUpdateRecordAfter() override;
    void SysUndoRecordAfter() override;
    void NewRecordBefore(bool& Cancel) override;
    void SysNewRecordAfter() override;
    void CopyRecordBefore(bool& Cancel) override;
    void SysCopyRecordAfter() override;
    void SysDeleteRecordAfter() override;
    void NewQueryBefore(bool& Cancel) override;
    void SysNewQueryAfter() override;
    void RefineQueryBefore(bool& Cancel) override;
    void SysRefineQueryAfter() override;
    void ExecuteQueryBefore(bool& Cancel) override;
    void CancelQueryBefore(bool& Cancel) override;
    void SysCancelQueryAfter() override;
    void ChangeSelectRows() override;
    void SysDataSourceInit() override;
    void SysDataSourceRefresh() override;

    // ---- saved properties
    // A sheet placed on a host layout for the first time.
    void InitProperties();
    void ReadProperties(const qv::controls::PropertyBag& bag);
    void WriteProperties(qv::controls::PropertyBag& bag) const;

    // ---- parts, for the sheet kinds, hosts' tests and previews
    [[nodiscard]] const SheetFrameElement& Lbl_Caption() const { return m_lblCaption; }
    [[nodiscard]] const SheetFrameElement& Lbl_CaptionSpace() const { return m_lblCaptionSpace; }
    [[nodiscard]] const SheetFrameElement& Shp_Caption() const { return m_shpCaption; }
    [[nodiscard]] QPushButton* Cmd_NewRecord() const { return m_cmdNew; }
    [[nodiscard]] QPushButton* Cmd_CopyRecord() const { return m_cmdCopy; }
    [[nodiscard]] QPushButton* Cmd_DeleteRecord() const { return m_cmdDelete; }
    [[nodiscard]] QPushButton* Cmd_Undo() const { return m_cmdUndo; }
    [[nodiscard]] QPushButton* UserCommandTemplate() const { return m_userCommands.first(); }
    [[nodiscard]] QMenu* mnu_Menu() const { return m_menu; }
    [[nodiscard]] QAction* mnu_NewRecord() const { return m_mnuNew; }
    [[nodiscard]] QAction* mnu_DeleteRecord() const { return m_mnuDelete; }
    [[nodiscard]] QAction* mnu_CopyRecord() const { return m_mnuCopy; }
    [[nodiscard]] QAction* mnu_Undo() const { return m_mnuUndo; }
    [[nodiscard]] QWidget* Pic_TableStart() const { return m_picTableStart; }
    [[nodiscard]] QWidget* Pic_TableUp() const { return m_picTableUp; }
    [[nodiscard]] QWidget* Pic_TableDown() const { return m_picTableDown; }
    // A child's place in twips as the sheet put it.
    [[nodiscard]] QRect twipsRect(const QWidget* child) const;
    // The sheet's size in twips.
    [[nodiscard]] int widthTwips() const;
    [[nodiscard]] int heightTwips() const;
    // Twips per pixel, as whole numbers.
    [[nodiscard]] int hp() const;
    [[nodiscard]] int vp() const;

    [[nodiscard]] const QList<QLabel*>& titleLabels() const { return m_lblTitle; }
    // The size the sheet needs for every shown field title to show its whole text in its font, the
    // layout scaling the titles with the sheet as now; the sheet's own size when they all fit.
    [[nodiscard]] QSize wholeTitlesSize() const;
    [[nodiscard]] const QList<SFText*>& textFields() const { return m_txtValue; }
    [[nodiscard]] const QList<SFCheck*>& checkFields() const { return m_chkValue; }
    // The words a coded (multi-mode) field shows for its values, which lists draw as pictures; a
    // value without a word shows nothing. Call InitDisplay after a change.
    void setMultiModeTexts(const QHash<qint32, QString>& texts) { m_multiModeTexts = texts; }

Q_SIGNALS:
    void propertyChanged(const QString& name);

protected:
    // The field controls of a sheet kind, numbered from 0 without gaps (buttons by their index).
    QList<QLabel*> m_lblTitle;
    QList<SFText*> m_txtValue;
    bool m_recordMadeHere = false; // this sheet's New or Copy is running
    QList<SFCheck*> m_chkValue;
    QMap<int, QPushButton*> m_cmdValue;
    QHash<qint32, QString> m_multiModeTexts;

    // Places a child in twips.
    void placeTwips(QWidget* child, const QRect& twips);
    // Raises SheetStatusChange to every listener; sheets without that event raise nothing.
    virtual void raiseSheetStatusChange();
    void raiseEvent(const std::function<void(SheetListener*)>& call);

    // Hooks of the special sheets; the record sheet's own behaviour is the default.
    // Whether a bound field may be edited outside query mode (check: a check box).
    [[nodiscard]] virtual bool fieldEditable(qv::datasource::ClsFields* field, bool check);
    // A text field took the focus.
    virtual void textGotFocus(int index);
    // Leaving text field index for now; False when the field refused its text and kept the focus.
    virtual bool textLeaving(int index, QWidget* now);
    virtual void textKeyPress(SFText& box, qint16 KeyAscii);
    // A field whose value could not be shown is left empty; a sheet may report it.
    virtual void displayFailed(const QString& FieldName, const qv::ErrorInfo& error);
    // A press on a title, the caption or the surface: the focus goes back to the current field and,
    // for the right button where menu allows it, the pop-up menu opens.
    void captionMouseDown(Qt::MouseButton button, const QPoint& globalPos, bool menu = true);
    void fieldButtonClicked(QPushButton* button);
    // F4 and Alt+Down in a field open its list or editor, as its button does.
    void textKeyDown(SFText& box, qint16 keyCode, qint16 shift);
    void bindFieldEvents();
    void applyTabOrder();
    void setTabIndex(const QWidget* control, int index) { m_tabIndex.insert(control, index); }
    // A message that is shown once per bound data source.
    void reportOnce(const QString& key, const QString& text, const QString& title = QString());
    [[nodiscard]] qv::datasource::ClsFields* fieldNamed(const QString& name) const;
    [[nodiscard]] qv::Status displayValueSteps();
    // Children with a font beyond the record sheet's own (FontName and FontSize reach them too).
    [[nodiscard]] virtual QList<QWidget*> moreFontChildren() const { return {}; }
    // Saved properties the sheet kinds share. The stored FontName and FontSize (defaults:
    // fallback's) on widgets, kept as the sheet's font name and size.
    void readStoredFont(const qv::controls::PropertyBag& bag, const QFont& fallback, const QList<QWidget*>& widgets);
    void writeStoredFont(qv::controls::PropertyBag& bag) const;
    // The data source a bag names, as a reference alone: no events are subscribed until the host
    // assigns a data source.
    void readStoredRecordset(const qv::controls::PropertyBag& bag);
    void writeStoredRecordset(qv::controls::PropertyBag& bag) const;
    // A stored colour, when the bag holds one that reads as a number (else what was set stays).
    [[nodiscard]] static std::optional<quint32> storedColour(const qv::controls::PropertyBag& bag, const QString& key,
                                                             quint32 fallback);
    // The field titles and field buttons, the widgets a sheet kind gives its stored font.
    [[nodiscard]] QList<QWidget*> titlesAndButtons() const;
    // The canonical sheet hands its edit switches to the data source it is bound to.
    bool m_passSwitches = true;
    // A right press on a title opens the pop-up menu.
    bool m_titleMenu = true;
    bool m_hasFocus = false;
    qv::datasource::ClsRecordset* m_sheetRecordset = nullptr;
    // The font of the field titles as the host named it.
    QString m_fontName;
    float m_fontSize = 8.25f;

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class FieldEvents;
    friend class FieldEvents;

    // Layout.
    void InitFieldsLayout();
    // Display.
    void Display_Txt_Field(const QString& FieldName, qint32 Index);
    void Display_Chk_Value(const QString& FieldName, qint32 Index);
    [[nodiscard]] qv::Status actionSteps(qint32 Mode);
    void dataSourceInitSteps(bool withCaption, const QString& source);
    // Whether the field has a button of its own that is shown.
    [[nodiscard]] bool hasFieldButton(const QString& FieldName) const;
    // Shows a value in a text field and remembers it as the field's shown text.
    void showText(SFText* box, const QString& text);
    // Saving.
    void restoreBefore(SFText* box, const QString& before);
    [[nodiscard]] qv::controls::Rect screenRectTwips(const QWidget* window) const;
    // Record commands.
    void recordAction(QAction* item);
    void recordButtonClicked(QPushButton* button);
    void userCommandClicked(QPushButton* button);
    void checkClicked(SFCheck& box);
    void textChanged(SFText& box);
    void wrapFocus(bool toSmallest);
    [[nodiscard]] int textIndexOf(const QWidget* widget) const;
    [[nodiscard]] bool isCommandButton(const QWidget* widget) const;

    void applyStyle();
    void applySwitch(const char* name);
    void gainFocus();
    void loseFocus(QWidget* old);
    void onFocusChanged(QWidget* old, QWidget* now);
    void passFocusOn(QWidget* trap);
    // The first shown field that takes typing (a locked one only when none does).
    [[nodiscard]] SFText* firstTypableField() const;
    void focusFirstField(qv::datasource::Enum_EditStatus status);
    void setFrameFocusColours(quint32 colour);
    [[nodiscard]] QList<QWidget*> fontChildren(bool withTextFields) const;
    void applyFontName(const QString& name, bool withTextFields);
    void applyFontSize(float size, bool withTextFields);
    [[nodiscard]] QFont ambientFont() const;
    void report(const char* name) { emit propertyChanged(QString::fromLatin1(name)); }

    // State.
    quint32 m_colorTitleText = 0;
    quint32 m_colorCaption = kDefaultCaptionColor;
    quint32 m_colorBackground = kDefaultBackground;
    quint32 m_colorActive = kDefaultCaptionColor;
    qv::datasource::ClsRecordset* m_dataSource = nullptr;
    std::unique_ptr<ClsSheetsUserCommands> m_sheetUserCommands;
    std::unique_ptr<ClsSheetsTitles> m_sheetTitles;
    bool m_editModify = true;
    bool m_editAddNew = true;
    bool m_editCopy = true;
    bool m_editDelete = true;
    qint32 m_style = 0;

    // Frame.
    SheetFrameElement m_lblCaption;
    SheetFrameElement m_lblCaptionSpace;
    SheetFrameElement m_shpCaption;
    QString m_captionText;
    QFont m_captionFont;
    QFont m_captionSpaceFont;
    QPushButton* m_cmdNew = nullptr;
    QPushButton* m_cmdCopy = nullptr;
    QPushButton* m_cmdDelete = nullptr;
    QPushButton* m_cmdUndo = nullptr;
    QList<QPushButton*> m_userCommands;
    std::function<bool(const QString&)> m_userCommandRule;
    QMenu* m_menu = nullptr;
    QAction* m_mnuNew = nullptr;
    QAction* m_mnuDelete = nullptr;
    QAction* m_mnuCopy = nullptr;
    QAction* m_mnuUndo = nullptr;
    QWidget* m_picTableStart = nullptr;
    QWidget* m_picTableUp = nullptr;
    QWidget* m_picTableDown = nullptr;
    QHash<const QWidget*, QRect> m_childTwips;

    qv::controls::FocusLeaveHook m_focusLeaveHook;
    QList<SheetListener*> m_listeners;

    // Fields and layout.
    FieldEvents* m_fieldEvents = nullptr; // owned; deleted with the sheet
    QList<QWidget*> m_fieldControls;
    QList<std::array<double, 4>> m_fieldPositions;
    int m_designWidth = 0;
    int m_designHeight = 0;
    double m_designCaptionBottom = 0;
    QHash<const QWidget*, int> m_tabIndex;
    bool m_userCommandTabStop = false;
    QHash<const QPushButton*, QString> m_saveFlags;
    QSet<QString> m_reported;
    SheetDepartures m_departures;
    QString m_captionSaveDefault = QStringLiteral("Opportunity");
    bool m_refusing = false; // a refused field is taking the focus back
    // What each text field was last given to show: its text differs from it only by the user's typing.
    QHash<const SFText*, QString> m_shownText;
};

} // namespace qv::sheets
