// The sheet's fields: built from a kind's layout, placed proportionally from their designed places
// (kept as doubles, so resizing never accumulates rounding), shown from the bound data source and
// saved back into it. Fields bind by exact name each time a record is shown.
#include "recordsheet.h"

#include "captionfit.h"
#include "sheetfactory.h"

#include "mdlsheets.h"
#include "sfcheck.h"
#include "sftext.h"
#include "sheettexts.h"

#include "clsfields.h"
#include "clsrecordset.h"
#include "displaypicture.h"
#include "errorinfo.h"
#include "fontmap.h"
#include "messageboxport.h"
#include "twipsscale.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include <cmath>

namespace qv::sheets {

using qv::datasource::ClsFields;
using qv::datasource::Enum_EditStatus;
using qv::datasource::Enum_FieldType;

namespace {

// Shared by both refusals in actionSteps, a source without fields and a sheet without titles; only
// the message text tells them apart.
constexpr quint32 kNoFieldsError = 0x800401F4u;
constexpr quint32 kObjectNotSet = 91;

// Returned wherever a lookup finds nothing, so a null data source, field or title becomes an error
// result instead of being dereferenced.
qv::ErrorInfo objectNotSet()
{
    return qv::ErrorInfo{kObjectNotSet, QString(), qv::ErrorInfo::standardDescription(kObjectNotSet)};
}

// Rounds halves to the even neighbour, as every rounding of the layout does.
int roundEven(double value) { return int(std::nearbyint(value)); }

// Matches strings only: a numeric 0 or a missing value does not equal "0". Display_Chk_Value
// relies on this to tell a typed query condition from none.
bool equalsText(const qv::Variant& value, const char* text)
{
    return value.isString() && value.stringRef() == QLatin1String(text);
}

// A comparison that ends in anything but Equal counts as not zero.
bool equalsZero(const qv::Variant& value)
{
    return qv::compare(value, qv::Variant::fromInteger(0)) == qv::CompareResult::Equal;
}

} // namespace

// Draws the button's small icon pixel by pixel on a grey ground. Any other picture gives a null
// pixmap, which leaves the button without an icon.
QPixmap fieldButtonPixmap(FieldButtonPicture picture)
{
    const QColor grey(0xC0, 0xC0, 0xC0);
    if (picture == FieldButtonPicture::Ellipsis) {
        QImage image(8, 2, QImage::Format_RGB32);
        image.fill(grey);
        // Columns 2 and 5 are left out, so the 8 by 2 image shows three dots of 2 by 2 pixels.
        for (int x : {0, 1, 3, 4, 6, 7})
            for (int y : {0, 1})
                image.setPixelColor(x, y, Qt::black);
        return QPixmap::fromImage(image);
    }
    if (picture == FieldButtonPicture::Arrow) {
        QImage image(6, 3, QImage::Format_RGB32);
        image.fill(grey);
        const QColor dark(0x29, 0x29, 0x29);
        // Row y is filled from column y to column 5 - y, so the rows are 6, 4 and 2 pixels wide
        // and form a triangle pointing down.
        for (int y = 0; y < 3; ++y)
            for (int x = y; x < 6 - y; ++x)
                image.setPixelColor(x, y, dark);
        return QPixmap::fromImage(image);
    }
    return {};
}


// ---- building from a layout

void RecordSheet::applyLayout(const SheetLayout& design)
{
    const qv::ui::TwipsScale scale = qv::ui::TwipsScale::forDevice(this);
    const QFont fieldFont = qv::ui::mapFont(QStringLiteral("MS Sans Serif"), 8.25);
    const QFont titleFont = qv::ui::mapFont(QStringLiteral("MS Sans Serif"), design.TitleFontSize);
    resize(scale.toPixels(design.DesignArea));
    m_lblCaption.Rect = design.CaptionLabel;
    // The layout's name stands in for an empty caption; when both are empty the sheet keeps the
    // caption text it already had.
    if (!design.Caption.isEmpty())
        m_captionText = design.Caption;
    else if (!design.Name.isEmpty())
        m_captionText = design.Name;
    if (!design.CaptionFontName.isEmpty())
        m_captionFont = qv::ui::mapFont(design.CaptionFontName, design.CaptionFontSize, design.CaptionFontBold);
    m_departures = design.Departures;
    // The kind stays known whatever name the host gives the sheet (sheetfactory.h).
    if (!design.Name.isEmpty())
        setProperty(kSheetKindProperty, design.Name);
    m_captionSaveDefault = design.CaptionSaveDefault;
    // The first user command button is the model: Display_UserCommands copies its font, focus
    // policy and place to the buttons it creates, and takes its width as their minimum. It must be
    // styled here before those copies are made.
    QPushButton* userCommand = m_userCommands.first();
    userCommand->setText(design.UserCommandCaption);
    if (!design.UserCommandFontName.isEmpty())
        userCommand->setFont(qv::ui::mapFont(design.UserCommandFontName, design.UserCommandFontSize));
    const QRect model = twipsRect(userCommand);
    placeTwips(userCommand, QRect(model.topLeft(), design.UserCommandSize));

    // Every control is appended to m_fieldControls in layout order, whatever its kind.
    // InitFieldsLayout and ApplyFieldsLayout pair controls and positions by that index, so a new
    // kind must also reach the append at the end of the loop.
    for (const SheetFieldControl& c : design.Controls) {
        QWidget* control = nullptr;
        switch (c.Kind) {
        case SheetControlKind::Title: {
            auto* title = new QLabel(c.Caption, this);
            // Plain text keeps Qt from reading a caption that contains tags as rich text.
            title->setTextFormat(Qt::PlainText);
            title->setAlignment(Qt::AlignRight | Qt::AlignTop);
            title->setFont(titleFont);
            // These properties are read back later: AccessKey decides below whether the title gets
            // a buddy, and Tag is the name by which Display_field finds the title's text.
            title->setProperty("AccessKey", c.AccessKey);
            title->setProperty("Tag", c.Tag);
            title->installEventFilter(this);
            placeTwips(title, c.Rect);
            m_lblTitle.append(title);
            control = title;
            break;
        }
        case SheetControlKind::Text: {
            auto* text = new SFText(this);
            text->InitProperties();
            // A field the edit state makes read-only looks so before the user tries to type in it.
            text->setLockShownUnfocused(true);
            text->setText(QString());
            text->Tag = c.Tag;
            text->setBoxFont(fieldFont);
            text->setStyle(c.Style);
            text->setTwipsGeometry(c.Rect);
            text->setVisible(c.Visible);
            m_txtValue.append(text);
            control = text;
            break;
        }
        case SheetControlKind::Check: {
            auto* check = new SFCheck(this);
            check->Tag = c.Tag;
            // Only the corner of the designed rectangle is used; a check box is 195 twips square
            // however large the layout drew it.
            check->setTwipsGeometry(QRect(c.Rect.topLeft(), QSize(195, 195)));
            check->setVisible(c.Visible);
            m_chkValue.append(check);
            control = check;
            break;
        }
        case SheetControlKind::Button: {
            auto* button = new QPushButton(this);
            button->setProperty("Tag", c.Tag);
            button->setIcon(QIcon(fieldButtonPixmap(c.Picture)));
            // Without a focus policy, a click on the button leaves the keyboard focus in the field
            // being edited.
            button->setFocusPolicy(Qt::NoFocus);
            placeTwips(button, c.Rect);
            button->setVisible(c.Visible);
            connect(button, &QPushButton::clicked, this, [this, button] { fieldButtonClicked(button); });
            m_cmdValue.insert(c.Index, button);
            control = button;
            break;
        }
        }
        // A negative index keeps the control out of m_tabIndex, so applyTabOrder does not place it
        // in the chain.
        if (c.TabIndex >= 0)
            m_tabIndex.insert(control, c.TabIndex);
        m_fieldControls.append(control);
    }
    // A field changed through its own button stays a Tab stop while locked.
    for (SFText* field : std::as_const(m_txtValue))
        field->setTabStopWhenLocked(hasFieldButton(field->Tag));
    // An access-key title hands the focus to its field; the others show "&" as typed.
    for (QLabel* title : std::as_const(m_lblTitle)) {
        if (!title->property("AccessKey").toBool())
            continue;
        // This runs after all controls exist, so a title may come before its field in the layout.
        // If several fields carry the same Tag, the last one becomes the buddy, because setBuddy
        // replaces the earlier one.
        for (SFText* field : std::as_const(m_txtValue)) {
            if (field->Tag == title->property("Tag").toString())
                title->setBuddy(field);
        }
    }
    // The sheet's own controls go into the same map as the fields, so their designed indexes
    // interleave with the fields' indexes in one Tab chain.
    m_tabIndex.insert(m_picTableStart, design.TabPicTableStart);
    m_tabIndex.insert(m_picTableUp, design.TabPicTableUp);
    m_tabIndex.insert(m_cmdNew, design.TabNewRecord);
    m_tabIndex.insert(m_cmdCopy, design.TabCopyRecord);
    m_tabIndex.insert(m_cmdDelete, design.TabDeleteRecord);
    m_tabIndex.insert(m_cmdUndo, design.TabUndo);
    m_tabIndex.insert(m_picTableDown, design.TabPicTableDown);
    m_tabIndex.insert(m_userCommands.first(), design.TabUserCommand);
    m_userCommandTabStop = design.UserCommandTabStop;
    // ClickFocus lets Tab pass the button while a mouse click still focuses it. Buttons created
    // later for further commands inherit this policy from the model.
    m_userCommands.first()->setFocusPolicy(m_userCommandTabStop ? Qt::StrongFocus : Qt::ClickFocus);
    bindFieldEvents();
    applyTabOrder();
    // Measured last, when the sheet size, the caption rectangle and the controls all have their
    // designed values. Moving a control before this call changes the proportions that later
    // resizes use.
    InitFieldsLayout();
}

void RecordSheet::applyTabOrder()
{
    QList<QWidget*> ordered;
    for (auto it = m_tabIndex.cbegin(); it != m_tabIndex.cend(); ++it)
        ordered.append(const_cast<QWidget*>(it.key()));
    // The sort is stable, so controls with equal indexes stay in the map's iteration order, which
    // does not follow the layout. Give controls distinct indexes where their order matters.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [this](const QWidget* a, const QWidget* b) { return m_tabIndex.value(a) < m_tabIndex.value(b); });
    for (qsizetype i = 1; i < ordered.size(); ++i)
        QWidget::setTabOrder(ordered.at(i - 1), ordered.at(i));
}

// ---- proportional layout

void RecordSheet::InitFieldsLayout()
{
    // Turns designed places from twips into pixels measured from the field area's corner, below
    // the caption and one border. With 15 twips to a pixel, a caption bottom at 300 and a border
    // of 2, a top of 900 is stored as (900 - 300) / 15 - 2 = 38.
    const double tx = hp();
    const double ty = vp();
    const double captionBottom = m_lblCaption.Rect.top() + m_lblCaption.Rect.height();
    m_designCaptionBottom = captionBottom;
    // The design size is rounded to whole pixels, halves to even (100.5 becomes 100), while the
    // positions below stay unrounded.
    m_designWidth = roundEven(widthTwips() / tx - 2 * BW);
    m_designHeight = roundEven((heightTwips() - captionBottom) / ty - BW);
    // Emptied first, so that the positions keep the same indexes as m_fieldControls when the
    // layout is measured again.
    m_fieldPositions.clear();
    for (QWidget* control : std::as_const(m_fieldControls)) {
        const QRect r = twipsRect(control);
        m_fieldPositions.append({r.left() / tx, (r.top() - captionBottom) / ty - BW, r.width() / tx, r.height() / ty});
    }
}

// Text and check fields keep their own twips geometry; other children are looked up in
// m_childTwips. A child with no entry there gives a null rectangle, not an error.
QRect RecordSheet::twipsRect(const QWidget* child) const
{
    if (const auto* text = qobject_cast<const SFText*>(child))
        return text->twipsGeometry();
    if (const auto* check = qobject_cast<const SFCheck*>(child))
        return check->twipsGeometry();
    return m_childTwips.value(child);
}

// Recomputes the fields' places from the stored design positions, not from the current geometry.
// Repeated calls at one size therefore give the same result.
void RecordSheet::ApplyFieldsLayout()
{
    // Both sizes are divisors below. They are not positive before InitFieldsLayout has measured a
    // usable field area, and then the controls stay where they are.
    if (m_designWidth <= 0 || m_designHeight <= 0)
        return;
    const double tx = hp();
    const double ty = vp();
    // The field area starts below the caption label's designed place: a caption font that measures
    // taller here than on the designer's screen must not push every field down.
    const double captionBottom = m_designCaptionBottom;
    // The factors compare the present field area with the designed one. A design width of 400
    // pixels shown at 600 gives 1.5, so a stored x of 100 lands at 15 * 1.5 * 100 = 2250 twips.
    const double fx = (widthTwips() / tx - 2 * BW) / m_designWidth;
    const double fy = ((heightTwips() - captionBottom) / ty - BW) / m_designHeight;
    for (qsizetype k = 0; k < m_fieldControls.size() && k < m_fieldPositions.size(); ++k) {
        const auto& [x, y, w, h] = m_fieldPositions.at(k);
        // The caption strip and the border are added unscaled; only the distance below them grows.
        // With y 38, factor 2, 15 twips to a pixel, caption bottom 300 and a border of 2, the top
        // is 1140 + 300 + 30 = 1470.
        const QRect r(qRound(tx * fx * x), qRound(ty * fy * y + captionBottom + ty * BW), qRound(tx * fx * w),
                      qRound(ty * fy * h));
        QWidget* control = m_fieldControls.at(k);
        // The type test mirrors twipsRect: fields that store their own geometry must be set
        // through it, or the two would disagree about where the control is.
        if (auto* text = qobject_cast<SFText*>(control))
            text->setTwipsGeometry(r);
        else if (auto* check = qobject_cast<SFCheck*>(control))
            check->setTwipsGeometry(r);
        else
            placeTwips(control, r);
    }
}

// Lays the commands out from right to left. Command i uses button i, because button 0 is the
// model, while the command list itself counts from 0.
void RecordSheet::Display_UserCommands()
{
    const qint32 n = SheetUserCommands().Count();
    QPushButton* model = m_userCommands.first();
    // The pool only grows: three commands need four buttons, the model included, and buttons made
    // by an earlier call are used again.
    while (m_userCommands.size() <= n) {
        auto* button = new QPushButton(this);
        button->setFont(model->font());
        button->setFocusPolicy(model->focusPolicy());
        button->hide();
        placeTwips(button, twipsRect(model));
        connect(button, &QPushButton::clicked, this, [this, button] { userCommandClicked(button); });
        m_userCommands.append(button);
    }
    const QList<std::shared_ptr<ClsSheetsUserCommand>> commands = SheetUserCommands().NewEnum();
    const int tx = hp();
    const int ty = vp();
    int g = widthTwips();
    for (qint32 i = n; i >= 1; --i) {
        QPushButton* button = m_userCommands.at(i);
        const auto& command = commands.at(i - 1);
        button->setText(command->DisplayName());
        m_saveFlags.remove(button);
        button->setProperty("Tag", command->Name());
        // The set width is the least a command gets: its caption is never cut in the user's font.
        QRect r = twipsRect(button);
        r.setWidth(std::max(twipsRect(model).width(), qv::ui::neededCaptionSize(button).width() * tx));
        // Each button is placed against its right neighbour, so the loop must run downwards. With
        // 15 twips to a pixel, a neighbour at 6000 and a width of 900, the left edge is 6000 - 900
        // - 45 = 5055.
        const int left = i == n ? widthTwips() - 4 * BW * tx - r.width()
                                : twipsRect(m_userCommands.at(i + 1)).left() - r.width() - 3 * tx;
        r.moveTo(left, 2 * BW * ty);
        placeTwips(button, r);
        // After the loop g is the left edge of the whole row, or the sheet's width when there are
        // no commands.
        g = std::min(g, left);
    }
    // In other styles the buttons get their text and place but are not shown from here.
    if (m_style != 0 && m_style != 1)
        return;
    const QRect anchor = m_style == 0 ? m_lblCaption.Rect : twipsRect(m_cmdUndo);
    const int r = anchor.left() + anchor.width() + 5 * ty;
    for (qint32 i = 1; i <= n; ++i) {
        QPushButton* button = m_userCommands.at(i);
        // When the row would reach into the anchor, all buttons move right by the same distance,
        // which keeps their gaps. With r at 3200 and g at 3000 each moves 200 twips. Neither r nor
        // g changes in the loop, so the shift is uniform.
        if (r > g)
            placeTwips(button, twipsRect(button).translated(r - g, 0));
    }
    for (qint32 i = n; i >= 1; --i)
        m_userCommands.at(i)->show();
}

// ---- display

ClsFields* RecordSheet::fieldNamed(const QString& name) const
{
    if (m_dataSource == nullptr)
        return nullptr;
    // The source counts its fields from 1. The comparison is case-sensitive, and a null result is
    // what displayValueSteps takes to mean that a control is not bound.
    for (qint32 i = 1; i <= m_dataSource->Count(); ++i) {
        ClsFields* field = m_dataSource->fieldAt(i);
        if (field != nullptr && field->Name == name)
            return field;
    }
    return nullptr;
}

// Display runs again for each record, so a lasting problem would otherwise raise its message every
// time. The key's prefix keeps the reports about one field apart, such as "txt:" and "chk:".
void RecordSheet::reportOnce(const QString& key, const QString& text, const QString& title)
{
    if (m_reported.contains(key))
        return;
    // The key is stored before the message appears, so a display that runs while the message is
    // open does not raise it again.
    m_reported.insert(key);
    (void)qv::ui::messageBoxPort()->showStyle(text, 0, title);
}

void RecordSheet::Action(qint32 Mode)
{
    const qv::Status status = actionSteps(Mode);
    if (!status.ok())
        ShowErrMessage(QStringLiteral("Action"), qint32(status.error().number), status.error().description);
}

// The user commands are laid out first and so appear even when the source or the titles are
// missing. Mode 0 also refreshes the title labels; other modes refresh the values only.
qv::Status RecordSheet::actionSteps(qint32 Mode)
{
    Display_UserCommands();
    if (m_dataSource == nullptr || m_dataSource->Count() <= 0)
        return qv::ErrorInfo{kNoFieldsError, QStringLiteral("Action"), sheetText(604)};
    if (SheetTitles().Count() <= 0)
        return qv::ErrorInfo{kNoFieldsError, QStringLiteral("Action"), sheetText(605)};
    if (Mode == 0)
        Display_field();
    return displayValueSteps();
}

// A label whose Tag matches no title keeps the text it has, at first its designed caption. The
// match is exact, and the last of several equal names wins.
void RecordSheet::Display_field()
{
    const QList<std::shared_ptr<ClsSheetsTitle>> titles = SheetTitles().NewEnum();
    for (QLabel* label : std::as_const(m_lblTitle)) {
        const QString tag = label->property("Tag").toString();
        for (const auto& title : titles) {
            if (title->Name == tag)
                label->setText(title->DisplayName);
        }
    }
}

void RecordSheet::Display_Value()
{
    const qv::Status status = displayValueSteps();
    if (!status.ok())
        ShowErrMessage(QStringLiteral("Display_Value"), qint32(status.error().number), status.error().description);
}

// Shared by Action and Display_Value. A missing data source is not an error here, so Display_Value
// stays quiet before one is bound.
qv::Status RecordSheet::displayValueSteps()
{
    if (m_dataSource == nullptr)
        return {};
    const qint32 rows = m_dataSource->Rows();
    const qint32 position = m_dataSource->AbsolutePosition();
    const bool query = m_dataSource->EditStatus() == Enum_EditStatus::E_Query;
    // Positions count from 1: with 5 rows, positions 0 and 6 both mean no current record. A query
    // is shown whatever the rows are, because its fields hold conditions, not a record's values.
    if ((rows > 0 && position >= 1 && position <= rows) || query) {
        for (qsizetype j = 0; j < m_txtValue.size(); ++j) {
            // Set before the binding test, so fields without a matching column follow the edit
            // state too.
            m_txtValue.at(j)->setTypable(m_dataSource->EditStatus() != Enum_EditStatus::E_Nothing);
            // Display_Txt_Field uses the field pointer without testing it, so unbound boxes have
            // to be skipped here.
            if (fieldNamed(m_txtValue.at(j)->Tag) == nullptr)
                continue;
            Display_Txt_Field(m_txtValue.at(j)->Tag, qint32(j));
        }
        for (qsizetype k = 0; k < m_chkValue.size(); ++k) {
            if (fieldNamed(m_chkValue.at(k)->Tag) == nullptr)
                continue;
            Display_Chk_Value(m_chkValue.at(k)->Tag, qint32(k));
        }
        return {};
    }
    // No record: nothing can be typed (entering a field locks it), so Tab passes the fields.
    for (SFText* box : std::as_const(m_txtValue)) {
        // Goes through showText so that the empty text counts as shown, and Save_FieldValue does
        // not take it for something the user typed.
        showText(box, QString());
        box->setLocked(false);
        box->setTypable(false);
    }
    for (SFCheck* box : std::as_const(m_chkValue)) {
        // State 2 is also what Display_Chk_Value gives a query field that holds neither "0" nor
        // "1".
        box->setValue(2);
        box->setBoxEnabled(true);
    }
    return {};
}

// Needs a bound data source. The unnamed flag has no effect: text boxes pass false and check boxes
// true, yet both get the same answer. In a query all fields can be edited, since no record is
// changed.
bool RecordSheet::fieldEditable(ClsFields* field, bool)
{
    const Enum_EditStatus status = m_dataSource->EditStatus();
    if (status == Enum_EditStatus::E_Query)
        return true;
    // m_editCopy and m_editAddNew each count only in their own state, while m_editModify is enough
    // in any. With only m_editAddNew set, a field opens while a record is being added and stays
    // locked on existing ones.
    const bool byStatus = (status == Enum_EditStatus::E_Copy && m_editCopy)
        || (status == Enum_EditStatus::E_AddNew && m_editAddNew) || m_editModify;
    // Check boxes honour the data source's lock like text boxes, so neither shows an edit the data
    // source will refuse.
    return byStatus && field->Edit && !m_dataSource->Locked() && m_dataSource->GetEdit(m_dataSource->AbsolutePosition());
}

// Index must be valid and FieldName must be bound; displayValueSteps checks both before calling.
void RecordSheet::Display_Txt_Field(const QString& FieldName, qint32 Index)
{
    SFText* box = m_txtValue.at(Index);
    ClsFields* field = fieldNamed(FieldName);
    // A number, an amount or a date is typed whole: text typed after a click into its shown form
    // ("$0.00", "0:00") would read as another value.
    const Enum_FieldType type = field->FieldType;
    box->setSelectAllOnClick(type == Enum_FieldType::F_Currency || type == Enum_FieldType::F_Numeral
                             || type == Enum_FieldType::F_Date || type == Enum_FieldType::F_AutoCoding);
    if (m_dataSource->EditStatus() == Enum_EditStatus::E_Query) {
        box->setLocked(false);
        // A condition is shown as stored, without the title's picture.
        showText(box, field->GetValue(0).displayText());
    } else {
        box->setLocked(!fieldEditable(field, false));
        // Tab passes a field nobody can change here; one changed through its button (an address
        // through its window) stays a stop, since F4 in it opens that window.
        box->setTabStopWhenLocked(hasFieldButton(FieldName));
        const qv::Result<QString> text = Display_Txt_Value(FieldName, 0);
        showText(box, text.ok() ? text.value() : QString());
        if (!text.ok())
            displayFailed(FieldName, text.error());
    }
    // A bound field becomes visible here even if its layout created it hidden.
    box->setVisible(true);
}

bool RecordSheet::hasFieldButton(const QString& FieldName) const
{
    for (const QPushButton* button : m_cmdValue) {
        // isHidden tells whether the button itself was hidden, not whether it is on screen, so the
        // answer also holds while the sheet is not shown yet, as when applyLayout asks.
        if (button->property("Tag").toString() == FieldName && !button->isHidden())
            return true;
    }
    return false;
}

// Remembers what was displayed so that Save_FieldValue can tell the user's typing from old text. A
// plain setText leaves the remembered text as it was.
void RecordSheet::showText(SFText* box, const QString& text)
{
    box->setText(text);
    m_shownText.insert(box, text);
}

void RecordSheet::Display_Chk_Value(const QString& FieldName, qint32 Index)
{
    SFCheck* box = m_chkValue.at(Index);
    ClsFields* field = fieldNamed(FieldName);
    const bool query = m_dataSource->EditStatus() == Enum_EditStatus::E_Query;
    box->setLocked(query ? false : !fieldEditable(field, true));
    // The lock is already set at this point; a column of another type is reported once and the box
    // keeps its former value.
    if (field->FieldType != Enum_FieldType::F_Boolean) {
        reportOnce(QStringLiteral("chk:") + FieldName,
                   QStringLiteral("无法显示'") + field->Name + QStringLiteral("'没有这种数据类型！在Display_Chk_Value中"));
        return;
    }
    const qv::Variant value = field->GetValue(0);
    // A query has three outcomes: "0" clears the box, "1" checks it, anything else gives state 2.
    // A record has two: missing or zero clears it and any other value, such as -1, checks it.
    if (query)
        box->setValue(equalsText(value, "0") ? 0 : equalsText(value, "1") ? 1 : 2);
    else
        box->setValue(value.isMissing() || equalsZero(value) ? 0 : 1);
}

// Gives the text a field shows. Save_FieldValue compares the box with this same result, so a
// change of format here also changes what counts as edited.
qv::Result<QString> RecordSheet::Display_Txt_Value(const QString& FieldName, qint32 Row)
{
    if (m_dataSource == nullptr)
        return objectNotSet();
    if (m_dataSource->EditStatus() == Enum_EditStatus::E_Query) {
        ClsFields* field = m_dataSource->Item(FieldName);
        if (field == nullptr)
            return objectNotSet();
        return field->GetValue(0).displayText();
    }
    if (m_dataSource->Rows() <= 0)
        return QString();
    ClsFields* field = m_dataSource->Item(FieldName);
    if (field == nullptr)
        return objectNotSet();
    const qv::Variant value = field->GetValue(Row);
    // The title is looked up only by the types that need a picture, so a text column without a
    // title still displays.
    const auto picture = [&]() -> qv::Result<QString> {
        const auto title = SheetTitles().Item(qv::Variant::fromString(FieldName));
        if (!title)
            return objectNotSet();
        return title->DisplayFormat;
    };
    switch (field->FieldType) {
    case Enum_FieldType::F_Other:
    case Enum_FieldType::F_Text:
        return value.displayText();
    case Enum_FieldType::F_Date:
    case Enum_FieldType::F_Numeral:
    case Enum_FieldType::F_AutoCoding: {
        // Tested before the picture is fetched, so an empty value shows as empty even when the
        // column has no title.
        if (value.isMissing())
            return QString();
        const qv::Result<QString> format = picture();
        if (!format.ok())
            return format;
        return qv::formatDisplayPicture(value, format.value());
    }
    case Enum_FieldType::F_Currency: {
        if (value.isMissing())
            return QString();
        const qv::Result<QString> format = picture();
        if (!format.ok())
            return format;
        const QString symbol = field->GetSymbol(Row).displayText();
        // The sign is taken off and put before the symbol, so the picture formats a positive
        // amount. With the symbol "$" and the picture "#,##0.00", -1234.5 becomes "-$1,234.50".
        const bool negative = qv::compare(value, qv::Variant::fromInteger(0)) == qv::CompareResult::Less;
        if (!negative)
            return symbol + qv::formatDisplayPicture(value, format.value());
        qv::Variant magnitude;
        // A currency value is negated in its own type and so avoids floating point; other types go
        // through double, and a failed conversion is returned as the error.
        if (value.type() == qv::VarType::Currency) {
            magnitude = qv::Variant::fromCurrency(-value.toCurrency().value());
        } else {
            const qv::Result<double> number = value.toDouble();
            if (!number.ok())
                return number.error();
            magnitude = qv::Variant::fromDouble(std::fabs(number.value()));
        }
        return QStringLiteral("-") + symbol + qv::formatDisplayPicture(magnitude, format.value());
    }
    case Enum_FieldType::F_MultiMode: {
        // A coded state that lists draw as a picture shows the host's word for it.
        const qv::Result<qint32> code = value.isMissing() ? qv::Result<qint32>(0) : value.toLong();
        // A missing value counts as code 0. A value that is no number, or a code without a word,
        // shows as empty.
        return code.ok() ? m_multiModeTexts.value(code.value()) : QString();
    }
    default:
        // An unsupported type still returns a successful empty text, so the remaining fields are
        // shown and the message appears once.
        reportOnce(QStringLiteral("txt:") + FieldName,
                   QStringLiteral("无法显示'") + field->Name + QStringLiteral("'没有这种数据类型！在Display_Txt_Value中"));
        return QString();
    }
}

// Does nothing: Display_Txt_Field has already blanked the box, and the other fields go on being
// displayed.
void RecordSheet::displayFailed(const QString&, const qv::ErrorInfo&) {}

// ---- titles

bool RecordSheet::SysSetDefaultTitles()
{
    if (m_dataSource == nullptr) {
        ShowErrMessage(QStringLiteral("SysSetDefaultTitles"), qint32(kObjectNotSet), objectNotSet().description);
        return true;
    }
    const QList<std::shared_ptr<ClsSheetsTitle>> titles = SheetTitles().NewEnum();
    // All titles are matched to columns before any of them is changed, so one missing column
    // leaves every title without its defaults.
    QList<ClsFields*> fields;
    for (const auto& title : titles) {
        ClsFields* found = nullptr;
        for (qint32 i = 1; i <= m_dataSource->Count() && found == nullptr; ++i) {
            ClsFields* field = m_dataSource->fieldAt(i);
            // Case is ignored here, unlike in fieldNamed: a title "code" finds a column "CODE",
            // but a control tagged "code" does not bind to it.
            if (field != nullptr && field->Name.toUpper() == title->Name.toUpper())
                found = field;
        }
        if (found == nullptr) {
            reportOnce(QStringLiteral("title:") + title->Name,
                       QStringLiteral("没有找到'") + title->DisplayName + QStringLiteral("'列！"));
            return false;
        }
        fields.append(found);
    }
    for (qsizetype i = 0; i < titles.size(); ++i) {
        ClsSheetsTitle& title = *titles.at(i);
        ClsFields* field = fields.at(i);
        // Only an empty format is filled in, so one set by the host stays. Types and subtypes not
        // listed keep it empty.
        if (title.DisplayFormat.isEmpty()) {
            using qv::datasource::Enum_DateType;
            using qv::datasource::Enum_NumType;
            switch (field->FieldType) {
            case Enum_FieldType::F_Date:
                switch (field->DateType) {
                case Enum_DateType::D_YMDHNS: title.DisplayFormat = QStringLiteral("yyyy-mm-dd hh:nn:ss"); break;
                case Enum_DateType::D_YMDHN: title.DisplayFormat = QStringLiteral("yyyy-mm-dd hh:nn"); break;
                case Enum_DateType::D_YMD: title.DisplayFormat = QStringLiteral("yyyy-mm-dd"); break;
                case Enum_DateType::D_HNS: title.DisplayFormat = QStringLiteral("hh:nn:ss"); break;
                case Enum_DateType::D_HN: title.DisplayFormat = QStringLiteral("hh:nn"); break;
                default: break;
                }
                break;
            case Enum_FieldType::F_Numeral:
                switch (field->NumType) {
                case Enum_NumType::N_Integer: title.DisplayFormat = QStringLiteral("#,##0"); break;
                case Enum_NumType::N_Float: title.DisplayFormat = QStringLiteral("#,##0.00"); break;
                case Enum_NumType::N_Percent: title.DisplayFormat = QStringLiteral("#0%"); break;
                default: break;
                }
                break;
            case Enum_FieldType::F_Currency: title.DisplayFormat = QStringLiteral("#,##0.00"); break;
            case Enum_FieldType::F_AutoCoding: title.DisplayFormat = QStringLiteral("#,##0"); break;
            default: break;
            }
        }
        if (title.Description.isEmpty())
            title.Description = title.DisplayName;
        // Each title is compared with those after it, so three equal names give three messages.
        // They do not pass through reportOnce and return whenever the check runs again; the titles
        // themselves are left unchanged.
        for (qsizetype j = i + 1; j < titles.size(); ++j) {
            if (titles.at(j)->DisplayName == title.DisplayName)
                (void)qv::ui::messageBoxPort()->showStyle(
                    QStringLiteral("'") + titles.at(j)->Name + QStringLiteral("'显示名称不能重复！"), 0,
                    QStringLiteral("Check_Field"));
        }
    }
    return false;
}

// The title defaults come first because the values displayed by Action are formatted with them.
void RecordSheet::dataSourceInitSteps(bool withCaption, const QString& source)
{
    (void)source;
    (void)SysSetDefaultTitles();
    if (withCaption) {
        const qv::Variant caption = SheetTitles().CaptionName;
        // An empty caption in the titles leaves the sheet's present caption in place.
        if (!caption.isMissing() && !caption.displayText().isEmpty())
            setCaption(caption.displayText());
    }
    Action(0);
    UpdateEditStatus();
    raiseSheetStatusChange();
}

void RecordSheet::InitDisplay() { dataSourceInitSteps(true, QStringLiteral("DataSource_DataSourceInit")); }

// ---- saving

qv::controls::Rect RecordSheet::screenRectTwips(const QWidget* window) const
{
    const QPoint origin = window->mapToGlobal(QPoint(0, 0));
    const int tx = hp();
    const int ty = vp();
    // Right and bottom are the origin plus the size, one past the last pixel. At 15 twips to a
    // pixel, a box at x 100 and 50 wide runs from 1500 to 2250.
    return qv::controls::Rect{origin.x() * tx, origin.y() * ty, (origin.x() + window->width()) * tx,
                              (origin.y() + window->height()) * ty};
}

// Puts the value shown before the edit back into the data source, as the host's hand-over expects.
void RecordSheet::restoreBefore(SFText* box, const QString& before)
{
    box->setText(before);
    qv::Variant value = qv::Variant::fromString(before);
    (void)m_dataSource->FormatValue(box->Tag, value, 0);
    if (ClsFields* field = m_dataSource->Item(box->Tag))
        (void)field->SetValue(value, 0);
}

// True means the text was not accepted or the host took over, and Save then stops. False means
// that there was nothing to save or that the text went through.
bool RecordSheet::Save_FieldValue(qint32 Index)
{
    // -1 stands for the current field. An index outside the list gives no box, which ends below as
    // nothing to save.
    const qint32 i = Index == -1 ? CurrentTextIndex : Index;
    SFText* box = i >= 0 && i < m_txtValue.size() ? m_txtValue.at(i) : nullptr;
    if (m_dataSource == nullptr) {
        if (box != nullptr)
            box->setText(QString());
        return false;
    }
    if (box == nullptr || box->Locked())
        return false;
    const QString field = box->Tag;
    const auto fail = [&](const qv::ErrorInfo& error) {
        ShowErrMessage(QStringLiteral("Save_FieldValue"), qint32(error.number), error.description);
        return true;
    };
    const qv::Result<QString> shown = Display_Txt_Value(field, 0);
    if (!shown.ok())
        return fail(shown.error());
    // The comparison is between formatted texts, so a field that still reads as the source would
    // show it is not written back.
    if (shown.value() == box->Text())
        return false;
    // Untouched since it was shown, the field still shows a record the data source has left (the
    // new or next row is not displayed yet): there is nothing of the user's to save.
    if (const auto it = m_shownText.constFind(box); it != m_shownText.constEnd() && *it == box->Text()) {
        showText(box, shown.value());
        return false;
    }
    // Handled before the row count is tested, because a condition can be stored while there is no
    // record. Modify returning true is taken as a refusal: the box goes back to the source's text.
    if (m_dataSource->EditStatus() == Enum_EditStatus::E_Query) {
        if (!m_dataSource->Modify(field, qv::Variant::fromString(box->Text()), 0))
            return false;
        const qv::Result<QString> again = Display_Txt_Value(field, 0);
        if (!again.ok())
            return fail(again.error());
        box->setText(again.value());
        if (m_hasFocus)
            box->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (m_dataSource->Rows() == 0) {
        // There is no record to take the text: it is refused rather than reported as saved.
        box->setText(QString());
        return true;
    }
    qv::controls::Rect rect = screenRectTwips(box->hwnd());
    // These are the host's answers: the Text event receives them with these defaults, and the code
    // after it acts on what the listeners have set.
    bool cancel = false;
    qv::controls::User user;
    QWidget* frm = nullptr;
    qint32 mode = 0;
    QWidget* parentForm = nullptr;
    // Has to be taken before Modify, which replaces the value in the source; restoreBefore needs
    // the old text to undo that.
    const QString before = shown.value();
    // A number is stored as the field shows it: typed beyond its picture's decimals it is rounded
    // to them, so the field never shows 1.00 for a stored 1.003.
    if (const ClsFields* f = fieldNamed(field);
        f != nullptr && (f->FieldType == Enum_FieldType::F_Numeral || f->FieldType == Enum_FieldType::F_Currency)) {
        if (const auto title = SheetTitles().Item(qv::Variant::fromString(field))) {
            const QString rounded = qv::roundTypedToPicture(box->Text(), title->DisplayFormat);
            if (rounded != box->Text())
                box->setText(rounded);
        }
    }
    // True is again a refusal: the box shows what the source still holds, takes the focus back if
    // the sheet had it, and the caller is told to stop.
    if (m_dataSource->Modify(field, qv::Variant::fromString(box->Text()), 0)) {
        const qv::Result<QString> again = Display_Txt_Value(field, 0);
        if (!again.ok())
            return fail(again.error());
        box->setText(again.value());
        if (m_hasFocus)
            box->setFocus(Qt::OtherFocusReason);
        return true;
    }
    // Rounding can bring the text back to the old one: 1.003 typed over 1.00 becomes 1.00 again,
    // and the host is not asked about it.
    if (box->Text() == before)
        return false;
    // Text made of spaces alone reaches the host as empty: three spaces in a text of length three
    // are cleared.
    if (!box->Text().isEmpty() && box->Text().count(QLatin1Char(' ')) == box->Text().size())
        box->setText(QString());
    const QString typed = box->Text();
    // Raised only after the source has taken the value, so the host judges text that already
    // passed the source. That is why a refusal has to restore the old value.
    raiseEvent([&](SheetListener* l) { l->Text(field, typed, rect, cancel, user, frm, mode, parentForm); });
    if (cancel) {
        // The refused value does not stay in the data source: the one shown before is stored again.
        restoreBefore(box, before);
        if (m_hasFocus)
            box->setFocus(Qt::OtherFocusReason);
        return true;
    }
    // The host had no objection and did not take over, so the typed value stays stored.
    if (!user.Handled)
        return false;
    // The host handles the entry itself, perhaps through a window of its own, so the old value
    // goes back before that window opens.
    restoreBefore(box, before);
    box->setFocus(Qt::OtherFocusReason);
    if (frm != nullptr) {
        // Changing the parent replaces the window flags. The old ones are passed along with
        // Qt::Window, so the form stays a window of its own and is not embedded in its new parent.
        if (parentForm != nullptr && frm->parentWidget() != parentForm)
            frm->setParent(parentForm, frm->windowFlags() | Qt::Window);
        // Mode 1 waits until the window closes; in other modes it is shown and this method returns
        // at once.
        if (mode == 1) {
            if (auto* dialog = qobject_cast<QDialog*>(frm)) {
                (void)dialog->exec();
            } else {
                // A plain window shown modally: wait until it is hidden or gone.
                QPointer<QWidget> window(frm);
                // Modality is set before show, because Qt does not apply a change of it to a
                // window that is already visible.
                frm->setWindowModality(Qt::ApplicationModal);
                frm->show();
                QEventLoop loop;
                // The pointer turns null if the window deletes itself on closing, which ends the
                // loop as hiding does. WaitForMoreEvents sleeps between events instead of
                // spinning.
                while (window && window->isVisible())
                    loop.processEvents(QEventLoop::WaitForMoreEvents);
            }
        } else {
            frm->show();
        }
    }
    return true;
}

bool RecordSheet::Save()
{
    if (m_dataSource == nullptr)
        return false;
    // The field being edited is stored first, since its text may not have reached the source yet.
    // If it is refused, the record is not updated.
    if (CurrentTextIndex >= 0 && Save_FieldValue(-1))
        return true;
    // As in Save_FieldValue, true means that the save did not succeed.
    return m_dataSource->UpdateRecord() != qv::datasource::Enum_EditRecord::E_Succeed;
}

} // namespace qv::sheets
