// The appointment sheet's fields stand at their designed places inside their frames whatever size
// the host gives the sheet. A value that cannot be formatted is reported once and left empty, so the
// data source's operation that asked for the display goes on.
#include "appointmentsheet.h"

#include "mdlsheets.h"
#include "sfcheck.h"
#include "sftext.h"
#include "sheettexts.h"

#include "clsfields.h"
#include "clsrecordset.h"
#include "fontmap.h"
#include "olecolor.h"
#include "propertybag.h"
#include "twipsscale.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace qv::sheets {

using qv::controls::ControlStatus;
using qv::datasource::ClsFields;
using qv::datasource::Enum_EditStatus;

namespace {

const QString kAppointmentLayoutFont = QStringLiteral("MS Sans Serif");

using P = FieldButtonPicture;

// One field: its frame (0 What, 1 When, 2 Who), title, field control and button, places in twips
// inside the frame. check: a check box (195 x 195) instead of a text box; button -1: none.
struct AppointmentRow {
    // The title, field and button numbers are indexes into the sheet's control collections, not
    // positions in this table. Text boxes and check boxes are numbered apart, so Description and
    // Alarm can both be field 0.
    int frame;
    int title;
    const char* caption;
    QRect titleAt;
    const char* column;
    bool check;
    int field;
    QRect fieldAt;
    qint32 style;
    int tab;
    int button;
    FieldButtonPicture picture;
    QPoint buttonAt;
};

// Rows stand in the order of the frames, while their numbers follow no such order, so a row can be
// moved without renumbering. Each title, button and tab number may occur once, and a field number
// once among the text boxes and once among the check boxes. The tab column sets the keyboard
// order: Due (6) comes before Planned Start (7) although it stands to its right.
const AppointmentRow kRows[] = {
    {0, 0, "Description", {135, 270, 1095, 270}, "F_ACTNAME", false, 0, {1260, 270, 5985, 285}, 1, 2, 11, P::Ellipsis, {7245, 285}},
    {0, 1, "Type", {135, 630, 1095, 285}, "F_ACTTYPE", false, 1, {1260, 630, 1455, 285}, 0, 3, 0, P::Arrow, {2700, 645}},
    {0, 2, "Notes", {2970, 630, 1095, 285}, "F_ACTCOMMENT", false, 2, {4095, 630, 3150, 285}, 1, 4, 1, P::Ellipsis, {7245, 645}},
    {0, 20, "Place", {135, 990, 1095, 285}, "F_ACTLOCATION", false, 18, {1260, 990, 5985, 285}, 0, 5, -1, P::None, {}},
    {1, 19, "Planned Start", {180, 270, 1680, 285}, "F_ACTPSTIME", false, 17, {1890, 270, 1665, 285}, 0, 7, 14, P::Arrow, {3555, 300}},
    {1, 15, "Due", {3825, 270, 1680, 285}, "F_ACTPETIME", false, 13, {5580, 270, 1650, 285}, 0, 6, 12, P::Arrow, {7245, 285}},
    {1, 16, "Total Work", {135, 630, 1095, 285}, "F_ACTPLANLOAD", false, 14, {1260, 630, 1380, 285}, 0, 8, -1, P::None, {}},
    {1, 17, "Actual Work", {2430, 630, 1230, 285}, "F_ACTREALLOAD", false, 15, {3690, 630, 1170, 285}, 0, 9, -1, P::None, {}},
    {1, 18, "Percent Complete", {4635, 630, 1815, 285}, "F_CMPLTRATIO", false, 16, {6480, 630, 765, 285}, 0, 10, 13, P::Arrow, {7245, 660}},
    {1, 3, "Date", {135, 990, 1095, 285}, "F_ACTESDATE", false, 3, {1260, 990, 1155, 285}, 0, 11, 2, P::Arrow, {2415, 1005}},
    {1, 4, "Start", {2700, 990, 960, 285}, "F_ACTESTIME", false, 4, {3690, 990, 945, 285}, 0, 12, 3, P::Arrow, {4635, 1020}},
    {1, 5, "Duration", {4995, 990, 1050, 285}, "ACT_DURATION", false, 5, {6075, 990, 1170, 285}, 0, 13, 4, P::Arrow, {7245, 1020}},
    {1, 6, "End", {2700, 1350, 960, 285}, "F_ACTEETIME", false, 6, {3690, 1350, 945, 285}, 0, 14, 5, P::Arrow, {4635, 1365}},
    {1, 7, "Alarm", {4995, 1395, 1050, 270}, "F_ACTNEEDALRM", true, 0, {6075, 1395, 195, 195}, 0, 15, -1, P::None, {}},
    {1, 8, "Repeat", {135, 1710, 1095, 270}, "F_ACTNEEDREPT", true, 1, {1260, 1710, 195, 195}, 0, 16, -1, P::None, {}},
    {1, 9, "Frequency", {2700, 1710, 960, 285}, "FR_NAME", false, 7, {3690, 1710, 945, 285}, 0, 17, 6, P::Arrow, {4635, 1725}},
    {1, 10, "Until", {4950, 1710, 1095, 285}, "F_ACTREPTEDATE", false, 8, {6075, 1710, 1170, 285}, 0, 18, 7, P::Arrow, {7245, 1710}},
    {2, 11, "First Name", {45, 270, 1185, 285}, "CONTACT_SURNAME", false, 9, {1260, 270, 720, 285}, 0, 19, 8, P::Arrow, {1980, 295}},
    {2, 12, "Last Name", {3465, 270, 1320, 285}, "CONTACT_GIVENNAME", false, 10, {4860, 270, 1035, 285}, 0, 20, -1, P::None, {}},
    {2, 13, "Account", {180, 675, 1050, 285}, "ACC_SNAME", false, 11, {1260, 675, 1845, 285}, 0, 21, 9, P::Arrow, {3105, 690}},
    {2, 14, "Opportunity", {3465, 675, 1320, 285}, "OPP_NAME", false, 12, {4860, 675, 2340, 285}, 0, 22, 10, P::Arrow, {7200, 690}},
};

struct FrameDesign {
    QRect place;
    int text;
    int tab;
};

// Places are relative to the sheet, and those in kRows to their frame: First Name at 270 in the
// third frame lies at 3780 + 270 = 4050 on the sheet. Frames are stacked with 30 twips between
// them, as 0 + 1500 + 30 = 1530 and 1530 + 2220 + 30 = 3780.
const FrameDesign kFrames[] = {{{0, 0, 7800, 1500}, 700, 23}, {{0, 1530, 7800, 2220}, 701, 30}, {{0, 3780, 7800, 1185}, 702, 45}};

} // namespace

AppointmentSheet::AppointmentSheet(QWidget* parent) : RecordSheet(parent)
{
    // The host sets the data source's switches itself; the sheet's one switch only locks fields.
    m_passSwitches = false;
    m_titleMenu = false;
    // Twips are 1440 to the inch, so at 96 dots per inch, 15 twips to a pixel, 7800 x 4995 twips
    // come to 520 x 333 pixels.
    resize(qv::ui::TwipsScale::forDevice(this).toPixels(QSize(DesignWidthTwips, DesignHeightTwips)));
    setStyle(-1);
    for (QWidget* part : {static_cast<QWidget*>(Cmd_NewRecord()), static_cast<QWidget*>(Cmd_CopyRecord()),
                          static_cast<QWidget*>(Cmd_DeleteRecord()), static_cast<QWidget*>(Cmd_Undo()),
                          static_cast<QWidget*>(UserCommandTemplate())})
        part->hide();
    // The fields must exist before the defaults are set: InitProperties ends in ApplyColor, which
    // goes through the three frames and would meet null pointers.
    buildFields();
    InitProperties();
}

AppointmentSheet::~AppointmentSheet() = default;

void AppointmentSheet::buildFields()
{
    const QFont layoutFont = qv::ui::mapFont(kAppointmentLayoutFont, 8.25);
    for (int f = 0; f < 3; ++f) {
        auto* frame = new QGroupBox(sheetText(kFrames[f].text), this);
        frame->setFont(layoutFont);
        // The frame paints its own background, in the palette colour that ApplyColor gives it.
        frame->setAutoFillBackground(true);
        placeTwips(frame, kFrames[f].place);
        m_frames[f] = frame;
    }
    // The traps lie just above the visible area, as on every sheet.
    const int trapLeft[] = {2430, 2070, 2250};
    // The order must match trapLeft, since the two are paired by index. Each trap is 165 high and
    // starts at -165, so its lower edge touches the sheet's top edge at 0.
    const QList<QWidget*> traps = {Pic_TableStart(), Pic_TableUp(), Pic_TableDown()};
    for (int i = 0; i < 3; ++i)
        placeTwips(traps.at(i), QRect(trapLeft[i], -165, 165, 165));

    const int rows = int(std::size(kRows));
    // The lists get their full size first because rows fill them out of order: the fourth row
    // writes title 20 and text box 18. A new field needs 19 or 2 raised to its highest number plus
    // one, or the assignments below run past the end.
    m_lblTitle = QList<QLabel*>(rows, nullptr);
    m_txtValue = QList<SFText*>(19, nullptr);
    m_chkValue = QList<SFCheck*>(2, nullptr);
    for (const AppointmentRow& r : kRows) {
        QGroupBox* frame = m_frames[r.frame];
        const QString column = QString::fromLatin1(r.column);
        auto* title = new QLabel(QString::fromLatin1(r.caption), frame);
        title->setTextFormat(Qt::PlainText);
        title->setAlignment(Qt::AlignRight | Qt::AlignTop);
        title->setFont(layoutFont);
        // Title, field and button carry the same column name, which ties the three together.
        title->setProperty("Tag", column);
        title->installEventFilter(this);
        placeTwips(title, r.titleAt);
        m_lblTitle[r.title] = title;
        QWidget* field = nullptr;
        if (r.check) {
            auto* check = new SFCheck(frame);
            check->Tag = column;
            check->setTwipsGeometry(r.fieldAt);
            m_chkValue[r.field] = check;
            field = check;
        } else {
            auto* text = new SFText(frame);
            text->InitProperties();
            text->setLockShownUnfocused(true);
            text->setText(QString());
            text->Tag = column;
            text->setBoxFont(layoutFont);
            text->setStyle(r.style);
            text->setTwipsGeometry(r.fieldAt);
            m_txtValue[r.field] = text;
            field = text;
        }
        setTabIndex(field, r.tab);
        if (r.button >= 0) {
            auto* button = new QPushButton(frame);
            button->setProperty("Tag", column);
            button->setIcon(QIcon(fieldButtonPixmap(r.picture)));
            // A click on the button does not take the keyboard focus, so the field being edited
            // keeps it.
            button->setFocusPolicy(Qt::NoFocus);
            button->setFont(layoutFont);
            placeTwips(button, QRect(r.buttonAt, QSize(240, 240)));
            // The lambda passes on which button was clicked, and its Tag names the column. With
            // the sheet as context object, the connection ends when the sheet is destroyed.
            connect(button, &QPushButton::clicked, this, [this, button] { fieldButtonClicked(button); });
            m_cmdValue.insert(r.button, button);
        }
    }
    // The start and up traps come before the fields, which use 2 to 22, and the down trap comes
    // after them at 23. A further field needs a free number in between, so the down trap would
    // have to move up.
    setTabIndex(Pic_TableStart(), 0);
    setTabIndex(Pic_TableUp(), 1);
    setTabIndex(Pic_TableDown(), 23);
    // Binding events and applying the tab order come last, when the lists are filled and each
    // field has its tab number.
    bindFieldEvents();
    applyTabOrder();
}

QList<QWidget*> AppointmentSheet::moreFontChildren() const
{
    // ReadProperties adds these to the widgets that take the stored font. The frames must have
    // been built, as the pointers are null until then.
    return {m_frames[0], m_frames[1], m_frames[2]};
}

// ---- display

bool AppointmentSheet::InitDisplay()
{
    // Starts the reporting afresh, so a field that still fails is announced once more.
    // SysDataSourceRefresh does not pass through here, so a refresh stays quiet about fields
    // already reported.
    m_failed.clear();
    SysDataSourceInit();
    return false;
}

void AppointmentSheet::Action(qint32 Mode)
{
    // Mode 0 sets up the fields before showing the values; any other mode shows the values only.
    // Init, refresh and delete use 0, while new, copied and saved records use 1.
    if (Mode == 0)
        Display_field();
    Display_Value();
}

bool AppointmentSheet::fieldEditable(ClsFields* field, bool check)
{
    // The recordset is used without a null test, so a data source must be attached before this is
    // asked. In query status every field is open for entering conditions, whatever the switch, the
    // field or the row say.
    qv::datasource::ClsRecordset* ds = SheetRecordset();
    if (ds->EditStatus() == Enum_EditStatus::E_Query)
        return true;
    // One switch for every status: a new or copied record is editable only while EditModify is on.
    return EditModify() && field->Edit && (check || !ds->Locked()) && ds->GetEdit(ds->AbsolutePosition());
}

void AppointmentSheet::displayFailed(const QString& FieldName, const qv::ErrorInfo& error)
{
    if (m_failed.contains(FieldName))
        return;
    // The name is noted before the message is shown, so a redisplay that happens while the message
    // is open does not report the same field again.
    m_failed.insert(FieldName);
    ShowErrMessage(QStringLiteral("Display_Value"), qint32(error.number), error.description);
}

void AppointmentSheet::focusFirstField()
{
    // Focus moves only when the sheet already has it, so a record added from elsewhere on the
    // screen does not pull the user away. The first text box is field 0, Description.
    if (m_hasFocus && !m_txtValue.isEmpty())
        m_txtValue.first()->setFocus(Qt::OtherFocusReason);
}

// ---- the data source's events

void AppointmentSheet::SysDataSourceInit()
{
    (void)SysSetDefaultTitles();
    Action(0);
}

void AppointmentSheet::SysDataSourceRefresh() { SysDataSourceInit(); }
void AppointmentSheet::SysDeleteRecordAfter() { Action(0); }

void AppointmentSheet::SysNewRecordAfter()
{
    // The status tells whether a new record was really begun; in any other status the display and
    // the focus stay as they are.
    if (SheetRecordset()->EditStatus() != Enum_EditStatus::E_AddNew)
        return;
    Action(1);
    focusFirstField();
}

void AppointmentSheet::SysCopyRecordAfter()
{
    // The same test as for a new record, against the copy status.
    if (SheetRecordset()->EditStatus() != Enum_EditStatus::E_Copy)
        return;
    Action(1);
    focusFirstField();
}

void AppointmentSheet::SysUpdateRecordAfter()
{
    // The values are shown again only once the data source is back in its default status; in any
    // other status the fields keep what they show.
    if (SheetRecordset()->EditStatus() == Enum_EditStatus::E_Default)
        Action(1);
}

// ---- fields and focus

void AppointmentSheet::textGotFocus(int index)
{
    // The lock stays as the last display set it.
    CurrentTextIndex = index;
    TextUndoState = 0;
    // The field's Tag is its column name, so the current field is known both by index and by
    // column.
    CurrentFieldName = m_txtValue.at(index)->Tag;
}

void AppointmentSheet::mousePressEvent(QMouseEvent* event)
{
    captionMouseDown(event->button(), event->globalPosition().toPoint(), false);
    // Accepting the event keeps Qt from passing the press on to the parent widget.
    event->accept();
}

// Left empty on purpose of the override: the record sheet's painting does not run, and the frames
// and fields paint themselves.
void AppointmentSheet::paintEvent(QPaintEvent*) {}

// Calls QWidget directly and so passes over the record sheet's own handling, which keeps the
// fields at their places when the size changes.
void AppointmentSheet::resizeEvent(QResizeEvent* event) { QWidget::resizeEvent(event); }

// ---- the host's commands

ControlStatus AppointmentSheet::GetControlStatus(const QString& StatusString)
{
    // The sheet has no record buttons: the screen decides these.
    if (StatusString == QLatin1String("Add New Record") || StatusString == QLatin1String("Delete Record")
        || StatusString == QLatin1String("Copy Record") || StatusString == QLatin1String("Cancel Record"))
        return ControlStatus::U_Err;
    return RecordSheet::GetControlStatus(StatusString);
}

// ---- look and saved properties

void AppointmentSheet::ApplyColor(const QString& name)
{
    // An empty name stands for all the colours and calls the method again for each. Color_Caption
    // matches neither branch below, so applying it, like any unknown name, changes nothing.
    if (name.isEmpty()) {
        ApplyColor(QStringLiteral("Color_Title_Text"));
        ApplyColor(QStringLiteral("Color_Caption"));
        ApplyColor(QStringLiteral("Color_Background"));
        return;
    }
    if (name == QLatin1String("Color_Title_Text")) {
        RecordSheet::ApplyColor(name);
    } else if (name == QLatin1String("Color_Background")) {
        RecordSheet::ApplyColor(name);
        // The frames cover most of the sheet and fill their own background, so they need the
        // colour in their own palettes as well.
        for (QGroupBox* frame : m_frames) {
            QPalette p = frame->palette();
            p.setColor(QPalette::Window, qv::ui::oleToColor(Color_Background()));
            frame->setPalette(p);
        }
    }
}

void AppointmentSheet::InitProperties()
{
    // Holds back the sheet's signals until the method returns, so setting the defaults is not
    // announced to the host as changes.
    const QSignalBlocker quiet(this);
    setColor_Title_Text(0);
    setColor_Caption(kDefaultCaptionColor);
    setColor_Background(kDefaultBackground);
    setColor_Active(kDefaultCaptionColor);
    setEditModify(true);
    ApplyColor(QString());
}

void AppointmentSheet::ReadProperties(const qv::controls::PropertyBag& bag)
{
    const QSignalBlocker quiet(this);
    // Each default given here must equal the one WriteProperties passes for the same name, or a
    // value left at its default could come back as another.
    setEditModify(bag.ReadProperty(QStringLiteral("EditModify"), true).toBool());
    // When no colour comes back, the current one stays. The same holds for the three colours
    // below.
    if (const auto active = storedColour(bag, QStringLiteral("Color_Active"), kDefaultCaptionColor))
        setColor_Active(*active);
    // Titles, frames, buttons and traps take the stored font; the text fields keep theirs until the
    // host writes FontName or FontSize.
    QList<QWidget*> fonted = titlesAndButtons();
    fonted.append(moreFontChildren());
    for (QWidget* trap : {Pic_TableStart(), Pic_TableUp(), Pic_TableDown()})
        fonted.append(trap);
    // The fallback font is the parent's, or the application's when the sheet has no parent.
    readStoredFont(bag, parentWidget() != nullptr ? parentWidget()->font() : QApplication::font(), fonted);
    readStoredRecordset(bag);
    if (const auto c = storedColour(bag, QStringLiteral("Color_Title_Text"), 0u))
        setColor_Title_Text(*c);
    if (const auto c = storedColour(bag, QStringLiteral("Color_Caption"), kDefaultCaptionColor))
        setColor_Caption(*c);
    if (const auto c = storedColour(bag, QStringLiteral("Color_Background"), kDefaultBackground))
        setColor_Background(*c);
    // Applies the colours after all of them are read, so titles and frames show the stored values.
    ApplyColor(QString());
}

void AppointmentSheet::WriteProperties(qv::controls::PropertyBag& bag) const
{
    writeStoredRecordset(bag);
    // Names and defaults mirror ReadProperties: 0 for the title text, kDefaultCaptionColor for
    // caption and active, kDefaultBackground for the background. A property added here needs its
    // counterpart there.
    bag.WriteProperty(QStringLiteral("Color_Title_Text"), Color_Title_Text(), 0u);
    bag.WriteProperty(QStringLiteral("Color_Caption"), Color_Caption(), kDefaultCaptionColor);
    bag.WriteProperty(QStringLiteral("Color_Active"), Color_Active(), kDefaultCaptionColor);
    bag.WriteProperty(QStringLiteral("Color_Background"), Color_Background(), kDefaultBackground);
    writeStoredFont(bag);
    bag.WriteProperty(QStringLiteral("EditModify"), EditModify(), true);
}

} // namespace qv::sheets
