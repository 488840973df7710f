// The frame is drawn from its elements on every paint; the elements keep their places in twips so
// that the layout rules (caption tab, strip, frame, buttons after the tab) are plain arithmetic on
// the screen's twips per pixel. The sheet is active while the focus is anywhere inside it
// (QApplication::focusChanged), as hosts see one control, not its children.
#include "recordsheet.h"

#include "sfcheck.h"
#include "sftext.h"
#include "sheettexts.h"

#include "captionfit.h"
#include "clsrecordset.h"
#include "fontmap.h"
#include "olecolor.h"
#include "twipsscale.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace qv::sheets {

namespace {

// Also the default that writeStoredFont passes for FontName, so a change here alters what counts
// as the default in saved properties.
const QString kRecordLayoutFont = QStringLiteral("MS Sans Serif");
constexpr float kLayoutFontSize = 8.25f;

// Runs the name through mapFont and carries over size, bold and italic. Other attributes of the
// font, such as underline, are not passed on.
QFont withFamily(const QFont& font, const QString& name)
{
    return qv::ui::mapFont(name, font.pointSizeF(), font.bold(), font.italic());
}

QFont withSize(QFont font, float size)
{
    // A size of zero or less leaves the font as it is; Qt does not accept such point sizes.
    if (size > 0)
        font.setPointSizeF(double(size));
    return font;
}

} // namespace

RecordSheet::RecordSheet(QWidget* parent) : QWidget(parent)
{
    // Without this a child widget would not fill itself with its palette's Window colour, and
    // Color_Background would have nothing to show through.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, qv::ui::oleToColor(kDefaultBackground));
    setPalette(p);
    const qv::ui::TwipsScale scale = qv::ui::TwipsScale::forDevice(this);
    // The sheet is still hidden here, so Qt holds the resize event back until it is shown.
    // resizeEvent therefore does not run before the buttons below exist.
    resize(scale.toPixels(QSize(DesignWidthTwips, DesignHeightTwips)));

    m_fontName = kRecordLayoutFont;
    m_fontSize = kLayoutFontSize;
    const QFont layoutFont = qv::ui::mapFont(kRecordLayoutFont, double(kLayoutFontSize));
    m_captionText = QString::fromLatin1(DesignCaption);
    m_captionFont = qv::ui::mapFont(kRecordLayoutFont, 9.75);
    m_captionSpaceFont = layoutFont;
    // Starting places of the painted parts. Of the tab's rectangle FitCaption keeps the top of 75
    // twips and computes the rest; the strip and the frame are replaced by FitCaption and
    // resizeEvent.
    m_lblCaption.Rect = QRect(0, 75, 1515, 315);
    m_lblCaptionSpace.Rect = QRect(0, 0, 1515, 240);
    m_shpCaption.Rect = QRect(45, 30, 13905, 330);

    // Makes a record button, disabled until its switch is applied and hidden until Style 1 shows
    // it. Its left and top last until PlaceRecordButtons runs, which takes over the width and
    // height alone.
    const auto recordButton = [&](int left) {
        auto* button = new QPushButton(this);
        button->setFont(layoutFont);
        placeTwips(button, QRect(left, 75, 840, 315));
        button->setEnabled(false);
        button->hide();
        return button;
    };
    m_cmdNew = recordButton(2550);
    m_cmdCopy = recordButton(3420);
    m_cmdDelete = recordButton(4320);
    m_cmdUndo = recordButton(5220);
    // Entry 0 of m_userCommands is a hidden template that carries the width and font. It has to be
    // appended here, because UserCommandsWidth calls first() on the list and other loops start at
    // index 1 to leave it out.
    auto* userCommand = new QPushButton(QStringLiteral("UserCommand"), this);
    userCommand->setFont(layoutFont);
    placeTwips(userCommand, QRect(8865, 90, 840, 315));
    userCommand->hide();
    m_userCommands.append(userCommand);

    m_menu = new QMenu(this);
    m_mnuNew = m_menu->addAction(QString());
    m_mnuDelete = m_menu->addAction(QString());
    m_mnuCopy = m_menu->addAction(QString());
    m_mnuUndo = m_menu->addAction(QString());
    for (QAction* a : {m_mnuNew, m_mnuDelete, m_mnuCopy, m_mnuUndo})
        a->setEnabled(false);

    // A focus trap is an empty widget that can be reached with Tab but not by a click. The sheet
    // filters its events, so eventFilter sees the FocusIn and can send the focus elsewhere.
    const auto trap = [&] {
        auto* picture = new QWidget(this);
        picture->setFont(layoutFont);
        picture->setFocusPolicy(Qt::TabFocus);
        placeTwips(picture, QRect(0, 0, 165, 165));
        picture->installEventFilter(this);
        return picture;
    };
    m_picTableStart = trap();
    m_picTableUp = trap();
    m_picTableDown = trap();

    // Creation: the texts of the language in use, then the traps just above the visible area.
    m_mnuNew->setText(sheetText(101));
    m_mnuDelete->setText(sheetText(102));
    m_mnuCopy->setText(sheetText(103));
    m_mnuUndo->setText(sheetText(104));
    m_cmdNew->setText(sheetText(107));
    m_cmdDelete->setText(sheetText(108));
    m_cmdCopy->setText(sheetText(109));
    m_cmdUndo->setText(sheetText(110));
    // Sets the top to minus the height, 0 to -165 twips here, which puts the traps just outside
    // the sheet. Hiding them instead would take them out of the Tab order and they would no longer
    // catch the focus.
    for (QWidget* picture : {m_picTableStart, m_picTableUp, m_picTableDown}) {
        const QRect r = twipsRect(picture);
        placeTwips(picture, QRect(r.left(), -r.height(), r.width(), r.height()));
    }

    // The lambda copies the pointer because the loop variable is gone by the time the button is
    // clicked.
    for (QPushButton* button : {m_cmdNew, m_cmdCopy, m_cmdDelete, m_cmdUndo})
        connect(button, &QPushButton::clicked, this, [this, button] { recordButtonClicked(button); });
    for (QAction* item : {m_mnuNew, m_mnuDelete, m_mnuCopy, m_mnuUndo})
        connect(item, &QAction::triggered, this, [this, item] { recordAction(item); });

    // The signal comes for focus moves in the whole application, so onFocusChanged has to work out
    // whether the sheet is concerned. With the sheet as receiver, Qt drops the connection when the
    // sheet is destroyed.
    connect(qApp, &QApplication::focusChanged, this, &RecordSheet::onFocusChanged);
}

void RecordSheet::addListener(SheetListener* listener)
{
    // Null and repeated registrations are ignored, so a listener hears an event once however often
    // it was added.
    if (listener != nullptr && !m_listeners.contains(listener))
        m_listeners.append(listener);
}

void RecordSheet::removeListener(SheetListener* listener)
{
    m_listeners.removeAll(listener);
}

void RecordSheet::raiseSheetStatusChange()
{
    // Works on a copy because a listener may add or remove listeners while it is called. The check
    // against the live list skips one removed by an earlier call; one added meanwhile is first
    // called at the next event.
    const QList<SheetListener*> listeners = m_listeners;
    for (SheetListener* l : listeners) {
        if (m_listeners.contains(l))
            l->SheetStatusChange();
    }
}

// ---- measures

int RecordSheet::hp() const { return qv::ui::TwipsScale::forDevice(this).twipsPerPixelX(); }
int RecordSheet::vp() const { return qv::ui::TwipsScale::forDevice(this).twipsPerPixelY(); }
// Whole pixels times whole twips per pixel: at 15 twips per pixel a sheet 661 pixels wide measures
// 9915 twips.
int RecordSheet::widthTwips() const { return width() * hp(); }
int RecordSheet::heightTwips() const { return height() * vp(); }

void RecordSheet::placeTwips(QWidget* child, const QRect& twips)
{
    // The twips are stored as given, since the pixel geometry is rounded and could not give them
    // back exactly. A child moved with setGeometry alone would leave this entry behind, and later
    // layout steps would start from the old place.
    m_childTwips.insert(child, twips);
    child->setGeometry(qv::ui::TwipsScale::forDevice(this).toPixels(twips));
}

QFont RecordSheet::ambientFont() const
{
    // The font of the surroundings, used as the fallback for stored fonts and as the saved default
    // of CaptionFont. A sheet without a parent takes the application's.
    return parentWidget() != nullptr ? parentWidget()->font() : QApplication::font();
}

// ---- collections

ClsSheetsUserCommands& RecordSheet::SheetUserCommands()
{
    // Created on the first request and then kept, so references handed out earlier stay good for
    // the life of the sheet.
    if (!m_sheetUserCommands)
        m_sheetUserCommands = std::make_unique<ClsSheetsUserCommands>();
    return *m_sheetUserCommands;
}

ClsSheetsTitles& RecordSheet::SheetTitles()
{
    if (!m_sheetTitles)
        m_sheetTitles = std::make_unique<ClsSheetsTitles>();
    return *m_sheetTitles;
}

qint32 RecordSheet::UserCommandsWidth() const
{
    return twipsRect(m_userCommands.first()).width();
}

void RecordSheet::setUserCommandRule(std::function<bool(const QString& name)> rule)
{
    // An empty function removes the rule. The edit status is worked out again at once, so the
    // buttons follow the new rule without waiting for a data-source event.
    m_userCommandRule = std::move(rule);
    UpdateEditStatus();
}

void RecordSheet::setUserCommandsWidth(qint32 twips)
{
    QPushButton* model = m_userCommands.first();
    // Changes the width alone and puts the template back with its old left, top and height; the
    // buttons in the loop below are treated the same way.
    QRect r = twipsRect(model);
    r.setWidth(twips);
    placeTwips(model, r);
    report("UserCommandsWidth");
    // Starts at 1 because entry 0 is the template, already resized above.
    for (qsizetype i = 1; i < m_userCommands.size(); ++i) {
        QRect b = twipsRect(m_userCommands.at(i));
        b.setWidth(twips);
        placeTwips(m_userCommands.at(i), b);
    }
}

// ---- frame

void RecordSheet::FitCaption()
{
    const QFontMetrics metrics(m_captionFont);
    // The spaces are there for measuring only. paintEvent centres the bare text in the resulting
    // rectangle, which leaves the margin on both sides.
    const QString padded = QStringLiteral("   ") + m_captionText + QStringLiteral("   ");
    const qv::ui::TwipsScale scale = qv::ui::TwipsScale::forDevice(this);
    const int width = metrics.horizontalAdvance(padded) * hp();
    // Text height plus three border widths. At 96 dpi and 15 twips per pixel a 16 pixel font gives
    // 16 * 15 + 3 * 2 * 1440 / 96 = 240 + 90 = 330 twips.
    const int height = metrics.height() * vp() + qRound(3.0 * BW * double(qv::ui::kTwipsPerInch) / scale.dpiY());
    // The tab starts three border widths in, 3 * 2 * 15 = 90 twips at 15 twips per pixel, and
    // keeps its top.
    m_lblCaption.Rect = QRect(3 * BW * hp(), m_lblCaption.Rect.top(), width, height);
    m_lblCaptionSpace.Rect = QRect(0, 0, width, 3 * BW * vp());
    update();
}

void RecordSheet::PlaceRecordButtons()
{
    const int top = 2 * BW * vp();
    // Starts 10 pixels right of the tab, so FitCaption must have run first. At 15 twips per pixel
    // a tab at 90 that is 1500 wide puts New at 90 + 1500 + 150 = 1740.
    int left = m_lblCaption.Rect.left() + m_lblCaption.Rect.width() + 10 * hp();
    for (QPushButton* button : {m_cmdNew, m_cmdCopy, m_cmdDelete, m_cmdUndo}) {
        const QRect r = twipsRect(button);
        placeTwips(button, QRect(left, top, r.width(), r.height()));
        // Moves on by the button's width and a gap of 3 pixels: 840 + 45 = 885 twips at 15 twips
        // per pixel. Hidden buttons are placed too, so switching to Style 1 needs no new layout.
        left += r.width() + 3 * hp();
    }
}

void RecordSheet::setCaption(const QString& value)
{
    // The text must be stored before FitCaption measures it, and the tab fitted before the buttons
    // are lined up behind it. Receivers of propertyChanged run in between and still find the old
    // tab size.
    m_captionText = value;
    report("Caption");
    FitCaption();
    PlaceRecordButtons();
}

void RecordSheet::setCaptionFont(const QFont& value)
{
    m_captionFont = value;
    report("CaptionFont");
    update();
}

QSize RecordSheet::wholeTitlesSize() const
{
    // Starting at 1.0 means the answer is at least the present size. The title that is short by
    // the largest factor decides, separately for width and height.
    double widthRatio = 1.0;
    double heightRatio = 1.0;
    for (const QLabel* title : m_lblTitle) {
        if (title == nullptr || title->isHidden() || title->width() <= 0 || title->height() <= 0)
            continue;
        // A title 80 pixels wide that needs 100 gives a ratio of 1.25, so a sheet 600 wide asks
        // for 750. The check above uses isHidden so that titles count even before the sheet is on
        // screen, and its size tests keep the divisions from zero.
        const QSize need = qv::ui::neededCaptionSize(title);
        widthRatio = std::max(widthRatio, double(need.width()) / title->width());
        heightRatio = std::max(heightRatio, double(need.height()) / title->height());
    }
    return {int(std::ceil(width() * widthRatio)), int(std::ceil(height() * heightRatio))};
}

void RecordSheet::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FitCaption();
    // A sheet this small keeps everything but its caption tab where it was.
    if (widthTwips() <= 50 * hp() || heightTwips() <= 50 * vp())
        return;
    // Half the border width in twips: 15 at 15 twips per pixel with a border of 2 pixels.
    const int halfX = hp() * BW / 2;
    const int halfY = vp() * BW / 2;
    // The inset is taken off the size as well as added to the position, so the right and bottom
    // edges still meet the edges of the sheet.
    m_shpCaption.Rect = QRect(halfX, halfY, widthTwips() - halfX, heightTwips() - halfY);
    PlaceRecordButtons();
    Display_UserCommands();
    ApplyFieldsLayout();
    update();
}

void RecordSheet::paintEvent(QPaintEvent*)
{
    const qv::ui::TwipsScale scale = qv::ui::TwipsScale::forDevice(this);
    QPainter p(this);
    // Painting order matters: the frame comes first, then the strip and the tab, which cover the
    // border where they overlap it.
    if (m_shpCaption.Visible) {
        const QRect r = scale.toPixels(m_shpCaption.Rect);
        QPen pen(qv::ui::oleToColor(m_shpCaption.BorderColor));
        pen.setWidth(BW);
        // Qt's default join cuts the corners off; the miter join keeps the frame's corners square.
        pen.setJoinStyle(Qt::MiterJoin);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        // The border lies inside the shape's rectangle.
        p.drawRect(QRectF(r).adjusted(BW / 2.0, BW / 2.0, -BW / 2.0, -BW / 2.0));
    }
    if (m_lblCaptionSpace.Visible)
        p.fillRect(scale.toPixels(m_lblCaptionSpace.Rect), qv::ui::oleToColor(m_lblCaptionSpace.BackColor));
    if (m_lblCaption.Visible) {
        const QRect r = scale.toPixels(m_lblCaption.Rect);
        p.fillRect(r, qv::ui::oleToColor(m_lblCaption.BackColor));
        p.setPen(Qt::white);
        p.setFont(m_captionFont);
        // Drawn as text, so an ampersand shows as it stands.
        p.drawText(r, Qt::AlignHCenter | Qt::AlignTop, m_captionText);
    }
}

// ---- style and switches

void RecordSheet::setStyle(qint32 value)
{
    // Stored whatever its value, because applyStyle decides from m_style whether anything on
    // screen changes.
    m_style = value;
    applyStyle();
    report("Style");
}

void RecordSheet::applyStyle()
{
    if (m_style != 0 && m_style != 1)
        return;
    m_lblCaption.Visible = true;
    m_lblCaptionSpace.Visible = true;
    m_shpCaption.Visible = true;
    // Visibility alone changes here. Whether a button can be pressed is decided by the edit
    // switches and the edit status.
    for (QPushButton* button : {m_cmdNew, m_cmdCopy, m_cmdDelete, m_cmdUndo})
        button->setVisible(m_style == 1);
    update();
}

void RecordSheet::setEditModify(bool value)
{
    // The four switch setters share this order: store, report, apply. applySwitch reads the
    // members, so the new value has to be stored first. A bound data source gets the switches in
    // setSheetRecordset, not here.
    m_editModify = value;
    report("EditModify");
    applySwitch("EditModify");
}

void RecordSheet::setEditAddNew(bool value)
{
    m_editAddNew = value;
    report("EditAddNew");
    applySwitch("EditAddNew");
}

void RecordSheet::setEditCopy(bool value)
{
    m_editCopy = value;
    report("EditCopy");
    applySwitch("EditCopy");
}

void RecordSheet::setEditDelete(bool value)
{
    m_editDelete = value;
    report("EditDelete");
    applySwitch("EditDelete");
}

void RecordSheet::applySwitch(const char* name)
{
    // Names other than the three tested here end in the last branch, which stands for EditModify.
    const QLatin1String which(name);
    if (which == QLatin1String("EditAddNew")) {
        m_mnuNew->setEnabled(m_editAddNew);
        m_cmdNew->setEnabled(m_editAddNew);
    } else if (which == QLatin1String("EditCopy")) {
        m_mnuCopy->setEnabled(m_editCopy);
        m_cmdCopy->setEnabled(m_editCopy);
    } else if (which == QLatin1String("EditDelete")) {
        m_cmdDelete->setEnabled(m_editDelete);
        m_mnuDelete->setEnabled(m_editDelete);
    } else if (m_editModify) {
        // Switching modify off leaves Cancel to the other switches and the edit status.
        m_mnuUndo->setEnabled(true);
        m_cmdUndo->setEnabled(true);
    }
    // Cancel goes off once all four switches are off. With modify switched off but delete still on
    // it keeps its state; switching delete off as well then disables it.
    if (!m_editAddNew && !m_editCopy && !m_editDelete && !m_editModify) {
        m_mnuUndo->setEnabled(false);
        m_cmdUndo->setEnabled(false);
    }
    raiseSheetStatusChange();
}

// ---- binding

void RecordSheet::dataSourceDestroyed(qv::datasource::ClsRecordset* source)
{
    // The two pointers are cleared separately because they can differ: readStoredRecordset sets
    // m_sheetRecordset without binding m_dataSource.
    if (m_sheetRecordset == source)
        m_sheetRecordset = nullptr;
    if (m_dataSource != source)
        return;
    // No removeListener here, since the source is already being destroyed. Clearing m_reported
    // lets one-time messages appear again for the next source.
    m_dataSource = nullptr;
    m_reported.clear();
    update();
}

void RecordSheet::setSheetRecordset(qv::datasource::ClsRecordset* recordset)
{
    m_sheetRecordset = recordset;
    if (m_dataSource != recordset) {
        // Reached only when the source really changes, so binding the same one again neither
        // subscribes twice nor repeats messages already shown. The old source is left before the
        // new one is joined; null just unbinds.
        m_reported.clear();
        if (m_dataSource != nullptr)
            m_dataSource->removeListener(this);
        m_dataSource = recordset;
        if (m_dataSource != nullptr)
            m_dataSource->addListener(this);
    }
    // Runs even when the source was already bound, so assigning it again is a way to hand over the
    // current switches.
    if (recordset != nullptr && m_passSwitches) {
        recordset->EditAddNew = m_editAddNew;
        recordset->EditCopy = m_editCopy;
        recordset->EditDelete = m_editDelete;
        recordset->EditModify = m_editModify;
    }
    report("SheetRecordset");
}

// ---- colours

void RecordSheet::setColor_Caption(quint32 value)
{
    m_colorCaption = value;
    report("Color_Caption");
    ApplyColor(QStringLiteral("Color_Caption"));
}

void RecordSheet::setColor_Active(quint32 value)
{
    // Goes straight to the fields, as ApplyColor has no branch for this colour. ReadProperties
    // repeats the same two loops for that reason.
    m_colorActive = value;
    for (SFText* field : std::as_const(m_txtValue))
        field->setBorderColor(value);
    for (SFCheck* field : std::as_const(m_chkValue))
        field->setBorderColor(value);
    report("Color_Active");
}

void RecordSheet::setColor_Title_Text(quint32 value)
{
    m_colorTitleText = value;
    report("Color_Title_Text");
    ApplyColor(QStringLiteral("Color_Title_Text"));
}

void RecordSheet::setColor_Background(quint32 value)
{
    m_colorBackground = value;
    report("Color_Background");
    ApplyColor(QStringLiteral("Color_Background"));
}

void RecordSheet::ApplyColor(const QString& name)
{
    // An empty name calls the function once for each of the three colours and returns. The calls
    // are virtual, so a sheet kind that overrides ApplyColor sees the single names as well.
    if (name.isEmpty()) {
        ApplyColor(QStringLiteral("Color_Title_Text"));
        ApplyColor(QStringLiteral("Color_Caption"));
        ApplyColor(QStringLiteral("Color_Background"));
        return;
    }
    if (name == QLatin1String("Color_Title_Text")) {
        for (QLabel* title : std::as_const(m_lblTitle)) {
            QPalette p = title->palette();
            p.setColor(QPalette::WindowText, qv::ui::oleToColor(m_colorTitleText));
            title->setPalette(p);
        }
    } else if (name == QLatin1String("Color_Caption")) {
        // The caption colour shows only while the sheet has the focus; otherwise the tab is grey
        // and the new colour waits for gainFocus. The border needs no change in that case, as it
        // starts with kActiveBorder and loseFocus puts it back.
        if (m_hasFocus) {
            m_shpCaption.BorderColor = m_colorCaption;
            m_lblCaption.BackColor = m_colorCaption;
        } else {
            m_lblCaption.BackColor = kActiveBorder;
        }
        m_lblCaptionSpace.BackColor = m_lblCaption.BackColor;
        update();
    } else if (name == QLatin1String("Color_Background")) {
        // Changes one role in a copy of the palette, so the other colours of the sheet stay as
        // they are.
        QPalette p = palette();
        p.setColor(QPalette::Window, qv::ui::oleToColor(m_colorBackground));
        setPalette(p);
        // The titles are transparent and show the sheet's colour; the fields keep their own.
        for (QLabel* title : std::as_const(m_lblTitle))
            title->setAutoFillBackground(false);
    }
}

// ---- fonts

QList<QWidget*> RecordSheet::fontChildren(bool withTextFields) const
{
    QList<QWidget*> children;
    for (QLabel* title : m_lblTitle)
        children.append(title);
    // ReadProperties leaves the text fields out, while writes to FontName and FontSize take them
    // in.
    if (withTextFields) {
        for (SFText* field : m_txtValue)
            children.append(field);
    }
    for (QPushButton* button : {m_cmdNew, m_cmdCopy, m_cmdDelete, m_cmdUndo})
        children.append(button);
    for (QPushButton* button : m_userCommands)
        children.append(button);
    for (QPushButton* button : m_cmdValue)
        children.append(button);
    for (QWidget* picture : {m_picTableStart, m_picTableUp, m_picTableDown})
        children.append(picture);
    children.append(moreFontChildren());
    return children;
}

void RecordSheet::applyFontName(const QString& name, bool withTextFields)
{
    for (QWidget* child : fontChildren(withTextFields)) {
        // A text field is read and written through its own Font and setBoxFont; the other children
        // use the plain widget font.
        if (auto* field = qobject_cast<SFText*>(child))
            field->setBoxFont(withFamily(field->Font(), name));
        else
            child->setFont(withFamily(child->font(), name));
    }
    // The strip's font follows the name, but m_captionFont is left alone, as the caption's font is
    // a property of its own.
    m_captionSpaceFont = withFamily(m_captionSpaceFont, name);
    m_fontName = name;
}

void RecordSheet::applyFontSize(float size, bool withTextFields)
{
    for (QWidget* child : fontChildren(withTextFields)) {
        if (auto* field = qobject_cast<SFText*>(child))
            field->setBoxFont(withSize(field->Font(), size));
        else
            child->setFont(withSize(child->font(), size));
    }
    m_captionSpaceFont = withSize(m_captionSpaceFont, size);
    m_fontSize = size;
}

void RecordSheet::setFontName(const QString& value)
{
    applyFontName(value, true);
    report("FontName");
}

void RecordSheet::setFontSize(float value)
{
    applyFontSize(value, true);
    report("FontSize");
}

// ---- focus

void RecordSheet::setFrameFocusColours(quint32 colour)
{
    m_lblCaption.BackColor = colour;
    m_lblCaptionSpace.BackColor = colour;
    m_shpCaption.BorderColor = colour;
    update();
}

void RecordSheet::gainFocus()
{
    // Set before the listeners are called, so HasFocus already answers true inside EnterFocus.
    m_hasFocus = true;
    setFrameFocusColours(m_colorCaption);
    const QList<SheetListener*> listeners = m_listeners;
    for (SheetListener* l : listeners) {
        if (m_listeners.contains(l))
            l->EnterFocus();
    }
    raiseSheetStatusChange();
}

void RecordSheet::loseFocus(QWidget* old)
{
    // The host's hook is asked first; if it refuses, the listeners get no ExitFocus at all.
    bool cancel = m_focusLeaveHook.refuses();
    if (!cancel) {
        const QList<SheetListener*> listeners = m_listeners;
        for (SheetListener* l : listeners) {
            if (m_listeners.contains(l))
                l->ExitFocus(cancel);
        }
    }
    if (cancel) {
        // The focus goes back at once and nothing else changes.
        if (old != nullptr && isAncestorOf(old) && old->isVisible() && old->isEnabled())
            old->setFocus(Qt::OtherFocusReason);
        else
            setFocus(Qt::OtherFocusReason);
        // m_hasFocus is still true here, so the returning focus does not count as a new entry and
        // raises no EnterFocus.
        return;
    }
    m_hasFocus = false;
    setFrameFocusColours(kActiveBorder);
    raiseSheetStatusChange();
}

int RecordSheet::textIndexOf(const QWidget* widget) const
{
    if (widget == nullptr)
        return -1;
    // The focus may sit on a widget inside the field, so descendants count as the field itself.
    for (qsizetype i = 0; i < m_txtValue.size(); ++i) {
        if (m_txtValue.at(i) == widget || m_txtValue.at(i)->isAncestorOf(widget))
            return int(i);
    }
    return -1;
}

bool RecordSheet::isCommandButton(const QWidget* widget) const
{
    for (const QPushButton* button : {m_cmdNew, m_cmdCopy, m_cmdDelete, m_cmdUndo}) {
        if (widget == button)
            return true;
    }
    // Entry 0 is the hidden template and is left out.
    for (qsizetype i = 1; i < m_userCommands.size(); ++i) {
        if (widget == m_userCommands.at(i))
            return true;
    }
    return false;
}

void RecordSheet::onFocusChanged(QWidget* old, QWidget* now)
{
    // The field left saves its text first; a refusal takes the focus back and nothing else happens.
    const int oldText = textIndexOf(old);
    // Equal indexes mean the focus moved within one field, which is neither leaving nor entering
    // it.
    const int newText = textIndexOf(now);
    if (oldText >= 0 && oldText != newText && now != nullptr && !m_refusing) {
        // textLeaving may set the focus back, which emits focusChanged again before it returns.
        // The flag makes that nested call stop at the check below instead of trying to save once
        // more.
        m_refusing = true;
        const bool left = textLeaving(oldText, now);
        m_refusing = false;
        if (!left)
            return;
    }
    if (m_refusing)
        return;
    // isAncestorOf is false for the widget itself, hence the separate comparison. It is also false
    // across windows, so a focus in a separate window counts as outside even if the sheet is that
    // window's parent.
    const bool wasInside = old != nullptr && (old == this || isAncestorOf(old));
    const bool isInside = now != nullptr && (now == this || isAncestorOf(now));
    if (isInside && !m_hasFocus)
        gainFocus();
    // The flag lasts while the button holds the focus; leaving the button drops it, and the next
    // entry tries the save afresh.
    if (isCommandButton(old))
        m_saveFlags.remove(static_cast<const QPushButton*>(old));
    if (newText >= 0 && newText != oldText)
        textGotFocus(newText);
    // The pending text is saved as soon as a command button takes the focus. If the save is
    // refused the button is marked "Savefailing", otherwise it gets an empty mark, which
    // recordButtonTag reports.
    if (isCommandButton(now))
        m_saveFlags.insert(static_cast<const QPushButton*>(now), Save_FieldValue(-1) ? QStringLiteral("Savefailing") : QString());
    // A check box sets the current field name from its Tag; the current text index is not touched.
    for (const SFCheck* check : std::as_const(m_chkValue)) {
        if (now == check)
            CurrentFieldName = check->Tag;
    }
    // A null now means no widget of the application has the focus, for instance after a switch to
    // another program. The sheet then stays active and the host is not asked.
    if (wasInside && !isInside && m_hasFocus && now != nullptr) {
        // Taking the focus back after a refusal is no new entry into a field.
        m_refusing = true;
        loseFocus(old);
        m_refusing = false;
    }
}

// The trap below the fields hands the focus to the first field or button that can take it.
void RecordSheet::passFocusOn(QWidget* trap)
{
    // Qt's focus chain is a ring through the whole window, so the walk passes the end, comes round
    // to the fields before the trap and stops when it is back. If nothing can take the focus, it
    // stays on the trap.
    for (QWidget* w = trap->nextInFocusChain(); w != nullptr && w != trap; w = w->nextInFocusChain()) {
        if (!isAncestorOf(w) || w == m_picTableStart || w == m_picTableUp || w == m_picTableDown)
            continue;
        if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) != 0) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

bool RecordSheet::eventFilter(QObject* watched, QEvent* event)
{
    // The FocusIn is handled but not swallowed, so the trap still gets it through the base class.
    // A press on a title is swallowed, as captionMouseDown has dealt with it.
    if (event->type() == QEvent::FocusIn) {
        // Sheets built from a layout wrap by tab index; others pass the focus down the chain.
        if (watched == m_picTableDown)
            m_tabIndex.isEmpty() ? passFocusOn(m_picTableDown) : wrapFocus(true);
        else if (watched == m_picTableUp && !m_tabIndex.isEmpty())
            wrapFocus(false);
    } else if (event->type() == QEvent::MouseButtonPress && m_lblTitle.contains(qobject_cast<QLabel*>(watched))) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        captionMouseDown(mouse->button(), mouse->globalPosition().toPoint(), m_titleMenu);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void RecordSheet::mousePressEvent(QMouseEvent* event)
{
    // Uses the same conversion from twips as paintEvent, so the area tested is the tab as drawn.
    const QRect caption = qv::ui::TwipsScale::forDevice(this).toPixels(m_lblCaption.Rect);
    const bool onCaption = m_lblCaption.Visible && caption.contains(event->position().toPoint());
    // Beside the tab the menu is allowed; on the tab it depends on CaptionPressMenu.
    captionMouseDown(event->button(), event->globalPosition().toPoint(), !onCaption || m_departures.CaptionPressMenu);
    event->accept();
}

// ---- saved properties

void RecordSheet::InitProperties()
{
    // Sets the members directly instead of using the setters, so no propertyChanged is emitted.
    m_colorCaption = kDefaultCaptionColor;
    m_colorActive = kDefaultCaptionColor;
    m_colorTitleText = 0;
    m_colorBackground = kDefaultBackground;
    m_editModify = m_editAddNew = m_editCopy = m_editDelete = true;
    m_style = 0;
    m_lblCaption.Visible = m_lblCaptionSpace.Visible = m_shpCaption.Visible = true;
    for (QPushButton* button : {m_cmdNew, m_cmdCopy, m_cmdDelete, m_cmdUndo})
        button->hide();
}

void RecordSheet::ReadProperties(const qv::controls::PropertyBag& bag)
{
    // The switches, Style and the colours use the same defaults here as in WriteProperties; a
    // default changed in one place must be changed in the other.
    m_editModify = bag.ReadProperty(QStringLiteral("EditModify"), true).toBool();
    m_editAddNew = bag.ReadProperty(QStringLiteral("EditAddNew"), true).toBool();
    m_editCopy = bag.ReadProperty(QStringLiteral("EditCopy"), true).toBool();
    m_editDelete = bag.ReadProperty(QStringLiteral("EditDelete"), true).toBool();
    m_style = bag.ReadProperty(QStringLiteral("Style"), 0).toInt();

    m_colorActive = bag.ReadProperty(QStringLiteral("Color_Active"), kDefaultCaptionColor).toUInt();
    for (SFText* field : std::as_const(m_txtValue))
        field->setBorderColor(m_colorActive);
    for (SFCheck* field : std::as_const(m_chkValue))
        field->setBorderColor(m_colorActive);

    // Must follow the reading of Style. A stored value other than 0 or 1 leaves the frame and
    // buttons as they are.
    applyStyle();

    // The text fields keep the layout's font until the host writes FontName or FontSize.
    const QFont ambient = ambientFont();
    const QVariant name = bag.ReadProperty(QStringLiteral("FontName"), ambient.family());
    if (name.canConvert<QString>())
        applyFontName(name.toString(), false);
    bool sizeOk = false;
    const float size = bag.ReadProperty(QStringLiteral("FontSize"), ambient.pointSizeF()).toFloat(&sizeOk);
    if (sizeOk)
        applyFontSize(size, false);

    // The tab is fitted before the buttons, which take their left edge from it.
    FitCaption();
    PlaceRecordButtons();

    readStoredRecordset(bag);

    // A stored value of the wrong kind leaves the colour as it was.
    m_colorTitleText = storedColour(bag, QStringLiteral("Color_Title_Text"), 0u).value_or(m_colorTitleText);
    m_colorCaption = storedColour(bag, QStringLiteral("Color_Caption"), kDefaultCaptionColor).value_or(m_colorCaption);
    m_colorBackground =
        storedColour(bag, QStringLiteral("Color_Background"), kDefaultBackground).value_or(m_colorBackground);
    // One call for the three colours after all of them are read; the caption colour shows at once
    // only if the sheet has the focus.
    ApplyColor(QString());
    raiseSheetStatusChange();
}

void RecordSheet::readStoredFont(const qv::controls::PropertyBag& bag, const QFont& fallback,
                                 const QList<QWidget*>& widgets)
{
    const QVariant name = bag.ReadProperty(QStringLiteral("FontName"), fallback.family());
    bool sizeOk = false;
    const float size = bag.ReadProperty(QStringLiteral("FontSize"), fallback.pointSizeF()).toFloat(&sizeOk);
    // Each widget keeps its own size, bold and italic under the new name, and takes the stored
    // size only if it is a positive number.
    for (QWidget* w : widgets) {
        QFont f = w->font();
        if (name.canConvert<QString>())
            f = qv::ui::mapFont(name.toString(), f.pointSizeF(), f.bold(), f.italic());
        if (sizeOk && size > 0)
            f.setPointSizeF(double(size));
        w->setFont(f);
    }
    // The sheet's own name and size change under the same conditions as the widgets, so an
    // unusable stored value leaves the old ones in place.
    if (name.canConvert<QString>())
        m_fontName = name.toString();
    if (sizeOk && size > 0)
        m_fontSize = size;
}

void RecordSheet::writeStoredFont(qv::controls::PropertyBag& bag) const
{
    bag.WriteProperty(QStringLiteral("FontName"), m_fontName, kRecordLayoutFont);
    // Rounding to four decimals removes the noise of widening a float: 8.1f reads as about
    // 8.10000038 and is stored as 8.1, while 8.25 stays exact.
    bag.WriteProperty(QStringLiteral("FontSize"), qRound64(double(m_fontSize) * 10000.0) / 10000.0, 10.0);
}

void RecordSheet::readStoredRecordset(const qv::controls::PropertyBag& bag)
{
    const QVariant stored = bag.ReadProperty(QStringLiteral("SheetRecordset"));
    // The pointer is cast back from void* to exactly the type writeStoredRecordset cast from, and
    // the two must stay in step. The sheet does not own the object, and a value that cannot be
    // read as a pointer gives null.
    m_sheetRecordset = stored.canConvert<void*>() ? static_cast<qv::datasource::ClsRecordset*>(stored.value<void*>()) : nullptr;
}

void RecordSheet::writeStoredRecordset(qv::controls::PropertyBag& bag) const
{
    if (m_sheetRecordset != nullptr)
        bag.WriteProperty(QStringLiteral("SheetRecordset"), QVariant::fromValue(static_cast<void*>(m_sheetRecordset)));
}

std::optional<quint32> RecordSheet::storedColour(const qv::controls::PropertyBag& bag, const QString& key, quint32 fallback)
{
    bool ok = false;
    const quint32 value = bag.ReadProperty(key, fallback).toUInt(&ok);
    // An optional is needed because 0 is a valid colour and could not mark a failure. On nullopt
    // the value_or calls in ReadProperties keep the colour already set.
    return ok ? std::optional(value) : std::nullopt;
}

QList<QWidget*> RecordSheet::titlesAndButtons() const
{
    // A fresh list of pointers, titles first and then the field buttons in order of their index;
    // the sheet kinds can pass it to readStoredFont.
    QList<QWidget*> widgets;
    for (QLabel* title : m_lblTitle)
        widgets.append(title);
    for (QPushButton* button : m_cmdValue)
        widgets.append(button);
    return widgets;
}

void RecordSheet::WriteProperties(qv::controls::PropertyBag& bag) const
{
    writeStoredRecordset(bag);
    // The default is m_captionSaveDefault, not DesignCaption, which is just the text a new sheet
    // starts with.
    bag.WriteProperty(QStringLiteral("Caption"), m_captionText, m_captionSaveDefault);
    bag.WriteProperty(QStringLiteral("Color_Title_Text"), m_colorTitleText, 0u);
    bag.WriteProperty(QStringLiteral("Color_Caption"), m_colorCaption, kDefaultCaptionColor);
    bag.WriteProperty(QStringLiteral("Color_Active"), m_colorActive, kDefaultCaptionColor);
    bag.WriteProperty(QStringLiteral("Color_Background"), m_colorBackground, kDefaultBackground);
    bag.WriteProperty(QStringLiteral("CaptionFont"), m_captionFont, ambientFont());
    writeStoredFont(bag);
    bag.WriteProperty(QStringLiteral("EditModify"), m_editModify, true);
    bag.WriteProperty(QStringLiteral("EditDelete"), m_editDelete, true);
    bag.WriteProperty(QStringLiteral("EditAddNew"), m_editAddNew, true);
    bag.WriteProperty(QStringLiteral("EditCopy"), m_editCopy, true);
    bag.WriteProperty(QStringLiteral("Style"), m_style, 0);
}

} // namespace qv::sheets
