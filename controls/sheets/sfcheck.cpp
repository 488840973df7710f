// The surface is a QImage the control draws into and shows on paint, so what was drawn stays until it
// is drawn over or cleared, and the tests read back what the box shows. The two pictures are made
// here, pixel by pixel, as part of the control's own design.
#include "sfcheck.h"

#include "sheetcolors.h"
#include "sheetkeys.h"

#include "olecolor.h"
#include "twipsscale.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace qv::sheets {

namespace {

// Both pictures share this off colour. The top byte of a QRgb is alpha, so these constants are
// fully opaque.
constexpr QRgb kNearWhite = 0xFFFDFDFDu;
constexpr QRgb kPictureGrey = 0xFF7E7E7Eu;

// Each of the seven strings must hold at least seven characters, since rows[y][x] is read without
// a length check. 'X' gives the on colour and any other character the off colour, so a picture has
// no transparent pixels and covers whatever lay beneath it.
QImage makePicture(const char* const rows[7], QRgb on, QRgb off)
{
    QImage picture(7, 7, QImage::Format_RGB32);
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 7; ++x)
            picture.setPixel(x, y, rows[y][x] == 'X' ? on : off);
    }
    return picture;
}

} // namespace

const QImage& SFCheck::tickPicture()
{
    static const char* const rows[7] = {"......X", ".....XX", "X...XXX", "XX.XXX.", "XXXXX..", ".XXX...", "..X...."};
    // Built on the first call and kept until the program ends, so DrawMark may hold a pointer to
    // it and callers may keep the reference.
    static const QImage picture = makePicture(rows, 0xFF000000u, kNearWhite);
    return picture;
}

const QImage& SFCheck::thirdStatePicture()
{
    // Grey falls where x + y is even, which makes 25 grey pixels and 24 near-white ones.
    static const char* const rows[7] = {"X.X.X.X", ".X.X.X.", "X.X.X.X", ".X.X.X.", "X.X.X.X", ".X.X.X.", "X.X.X.X"};
    static const QImage picture = makePicture(rows, kPictureGrey, kNearWhite);
    return picture;
}

SFCheck::SFCheck(QWidget* parent) : QWidget(parent)
{
    setFixedSize(kSide, kSide);
    setFocusPolicy(Qt::StrongFocus);
    // paintEvent covers the whole widget with an opaque image, so Qt need not erase the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_surface = QImage(kSide, kSide, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so it must be filled before the first paint can show it.
    m_surface.fill(qv::ui::oleToColor(m_surfaceColor));
    const qv::ui::TwipsScale scale = qv::ui::TwipsScale::forDevice(this);
    m_twips = QRect(0, 0, scale.toTwipsX(kSide), scale.toTwipsY(kSide));
}

SFCheck::~SFCheck() = default;

void SFCheck::addListener(SFCheckListener* listener)
{
    if (listener != nullptr && !m_listeners.contains(listener))
        m_listeners.append(listener);
}

void SFCheck::removeListener(SFCheckListener* listener)
{
    m_listeners.removeAll(listener);
}

template<class F>
void SFCheck::raise(F&& f)
{
    // The loop runs over a copy because a handler may add or remove listeners while it is being
    // called. Each one is looked up in the live list again just before its call: if A's handler
    // removes B, B is skipped and its pointer, perhaps no longer valid, is not used.
    const QList<SFCheckListener*> listeners = m_listeners;
    for (SFCheckListener* l : listeners) {
        if (m_listeners.contains(l))
            f(l);
    }
}

// ---- properties

void SFCheck::setValue(qint32 value)
{
    m_value = value;
    // The report goes out before the mark is drawn, so a directly connected slot reads the new
    // Value but still sees the old picture on surface().
    report("Value");
    DrawMark();
}

void SFCheck::setEditMode(qint32 value)
{
    m_editMode = value;
    report("EditMode");
}

void SFCheck::setAppearance(qint32 value)
{
    m_appearance = value;
    report("Appearance");
    drawRestingFrame();
}

void SFCheck::setBoxEnabled(bool value)
{
    setEnabled(value);
    report("Enabled");
}

void SFCheck::setBorderColor(quint32 value)
{
    m_borderColor = value;
    report("BorderColor");
}

void SFCheck::setLocked(bool value)
{
    m_locked = value;
    report("Locked");
}

// Only the top left corner of the argument is used. At 96 dpi a pixel is 15 twips, so the kept
// size is 13 * 15 = 195 twips a side; at 144 dpi it is 130.
void SFCheck::setTwipsGeometry(const QRect& twips)
{
    const qv::ui::TwipsScale scale = qv::ui::TwipsScale::forDevice(this);
    // The box keeps its 13 pixels whatever size it is given, each side a whole number of twips.
    m_twips = QRect(twips.topLeft(), QSize(qRound(kSide * 1440.0 / scale.dpiX()), qRound(kSide * 1440.0 / scale.dpiY())));
    move(scale.toPixels(twips.topLeft()));
    onResize();
}

// ---- drawing

void SFCheck::setSurfaceColor(quint32 ole)
{
    // The fill wipes the frame and the mark as well, so whoever calls this must draw them again.
    // The colour is remembered because DrawMark later clears the inside with it.
    m_surfaceColor = ole;
    m_surface.fill(qv::ui::oleToColor(ole));
    update();
}

void SFCheck::DrawMark()
{
    QPainter p(&m_surface);
    const QImage* picture = nullptr;
    // Value 2 has a picture only in edit mode 1; in another mode it clears the inside as 0 does. A
    // value outside 0 to 2 leaves the surface untouched.
    if (m_value == 1)
        picture = &tickPicture();
    else if (m_value == 2 && m_editMode == 1)
        picture = &thirdStatePicture();
    if (picture != nullptr) {
        // (13 - 7) / 2 = 3, so the picture covers pixels 3 to 9 each way. Both pictures have the
        // same size and place, so a tick turns into the checkerboard without clearing in between.
        p.drawImage(QPoint((kSide - picture->width()) / 2, (kSide - picture->height()) / 2), *picture);
    } else if (m_value == 0 || m_value == 2) {
        // Everything inside the frame.
        p.fillRect(QRect(1, 1, kSide - 2, kSide - 2), qv::ui::oleToColor(m_surfaceColor));
    }
    update();
}

void SFCheck::drawFocusFrame()
{
    QPainter p(&m_surface);
    p.setPen(qv::ui::oleToColor(m_borderColor));
    p.drawLine(0, 0, kSide - 1, 0);
    p.drawLine(kSide - 1, 0, kSide - 1, kSide - 1);
    p.drawLine(0, kSide - 1, kSide - 1, kSide - 1);
    p.drawLine(0, 0, 0, kSide - 1);
    update();
}

void SFCheck::drawRestingFrame()
{
    const QColor surface = qv::ui::oleToColor(m_surfaceColor);
    // Any appearance other than 1 draws the frame in the surface colour, which hides it and also
    // wipes out a focus frame.
    const bool sunken = m_appearance == 1;
    QPainter p(&m_surface);
    p.setPen(sunken ? qv::ui::oleToColor(kBlack) : surface);
    p.drawLine(0, 0, kSide - 1, 0);
    p.drawLine(0, 0, 0, kSide - 1);
    // The right and bottom lines come second, so the corners they share with the top and left
    // lines take the lighter colour.
    p.setPen(sunken ? qv::ui::oleToColor(kLightGrey) : surface);
    p.drawLine(kSide - 1, 0, kSide - 1, kSide - 1);
    p.drawLine(0, kSide - 1, kSide - 1, kSide - 1);
    update();
}

void SFCheck::onResize()
{
    // The order matters: the fill erases everything, so the frame and the mark have to follow it.
    setSurfaceColor(m_surfaceColor);
    drawRestingFrame();
    DrawMark();
}

void SFCheck::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, m_surface);
}

// ---- the user

void SFCheck::ToggleValue()
{
    if (m_locked)
        return;
    qint32 next = m_value;
    // In edit mode 1 the steps are 0, 1, 2 and back, as (2 + 1) % 3 = 0. Otherwise 0 becomes 1,
    // and both 1 and 2 become 0. A value outside 0 to 2 stays, yet it is still reported and Click
    // still raised.
    if (m_editMode == 1) {
        if (m_value >= 0 && m_value <= 2)
            next = (m_value + 1) % 3;
    } else if (m_value == 0) {
        next = 1;
    } else if (m_value == 1 || m_value == 2) {
        next = 0;
    }
    setValue(next);
    raise([this](SFCheckListener* l) { l->Click(*this); });
}

// The end of a press: the resting surface, the focus frame, and the change (or, locked, the mark
// drawn again so the box goes on showing its value).
void SFCheck::userChange()
{
    setSurfaceColor(kWindowBackground);
    drawFocusFrame();
    // Read before ToggleValue, because a Click handler may change the lock. Unlocked, setValue has
    // already drawn the mark; locked, ToggleValue returns at once and the fill above has wiped it.
    const bool locked = m_locked;
    ToggleValue();
    if (locked)
        DrawMark();
}

void SFCheck::mousePressEvent(QMouseEvent* event)
{
    const qv::ui::TwipsScale scale = qv::ui::TwipsScale::forDevice(this);
    qint16 button = buttonOf(event->button());
    qint16 shift = shiftOf(event->modifiers());
    float x = float(scale.toTwipsX(event->position().toPoint().x()));
    float y = float(scale.toTwipsY(event->position().toPoint().y()));
    raise([&](SFCheckListener* l) { l->MouseDown(*this, button, shift, x, y); });
    // The fill removes the mark, so a pressed box shows an empty button face inside the focus
    // frame until userChange restores it.
    setSurfaceColor(kButtonFace);
    drawFocusFrame();
}

void SFCheck::mouseReleaseEvent(QMouseEvent* event)
{
    const qv::ui::TwipsScale scale = qv::ui::TwipsScale::forDevice(this);
    qint16 button = buttonOf(event->button());
    qint16 shift = shiftOf(event->modifiers());
    float x = float(scale.toTwipsX(event->position().toPoint().x()));
    float y = float(scale.toTwipsY(event->position().toPoint().y()));
    // Handlers get local copies by reference. The click test below asks the event itself, so a
    // handler that changes button or x does not affect it.
    raise([&](SFCheckListener* l) { l->MouseUp(*this, button, shift, x, y); });
    // A click is a left press released over the box; a press dragged off it stays pressed.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        userChange();
}

void SFCheck::keyPressEvent(QKeyEvent* event)
{
    qint16 keyCode = keyCodeOf(*event);
    qint16 shift = shiftOf(event->modifiers());
    raise([&](SFCheckListener* l) { l->KeyDown(*this, keyCode, shift); });
    // Tested after the handlers have run, so a KeyDown handler that writes 0 suppresses the
    // pressed look. Repeats of a held space bar are left out, as the first press has already
    // filled the surface.
    if (keyCode == 32 && !event->isAutoRepeat())
        setSurfaceColor(kButtonFace);
    drawFocusFrame();
    // Keys without a character, such as the arrows, have empty text and raise no KeyPress.
    if (event->text().size() == 1) {
        qint16 keyAscii = qint16(event->text().at(0).unicode());
        raise([&](SFCheckListener* l) { l->KeyPress(*this, keyAscii); });
    }
    // Tab and the arrows still move the focus on.
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)
        QWidget::keyPressEvent(event);
}

void SFCheck::keyReleaseEvent(QKeyEvent* event)
{
    // A held key repeats its press only; the toggle belongs to the real release.
    if (event->isAutoRepeat())
        return;
    qint16 keyCode = keyCodeOf(*event);
    qint16 shift = shiftOf(event->modifiers());
    raise([&](SFCheckListener* l) { l->KeyUp(*this, keyCode, shift); });
    // KeyUp handlers have the last word: with keyCode set to 0 the value stays and only the focus
    // frame is drawn.
    if (keyCode == 32) {
        userChange();
        return;
    }
    drawFocusFrame();
}

void SFCheck::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    drawFocusFrame();
}

void SFCheck::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    // Only the four edge lines are redrawn, so the mark inside survives the loss of focus.
    drawRestingFrame();
}

// ---- saved settings

void SFCheck::InitProperties()
{
    // These are the values the members start with and the defaults ReadProperties falls back on;
    // keep the three in step.
    m_appearance = 1;
    m_value = 0;
    m_editMode = 0;
    m_borderColor = kDefaultFrameColor;
    m_locked = false;
}

void SFCheck::ReadProperties(const qv::controls::PropertyBag& bag)
{
    // The members are written directly, so loading reports no property change for them and raises
    // no Click. Value and EditMode must both be in place before DrawMark, which needs the two
    // together to choose the checkerboard.
    m_appearance = bag.ReadProperty(QStringLiteral("Appearance"), 1).toInt();
    m_value = bag.ReadProperty(QStringLiteral("Value"), 0).toInt();
    m_editMode = bag.ReadProperty(QStringLiteral("EditMode"), 0).toInt();
    m_borderColor = bag.ReadProperty(QStringLiteral("BorderColor"), kDefaultFrameColor).toUInt();
    m_locked = bag.ReadProperty(QStringLiteral("Locked"), false).toBool();
    DrawMark();
    drawRestingFrame();
    setEnabled(bag.ReadProperty(QStringLiteral("Enabled"), true).toBool());
}

void SFCheck::WriteProperties(qv::controls::PropertyBag& bag) const
{
    // Each default equals the one ReadProperties passes for the same name. Change them in pairs,
    // or a setting absent from the bag would come back as something else.
    bag.WriteProperty(QStringLiteral("Value"), m_value, 0);
    bag.WriteProperty(QStringLiteral("Appearance"), m_appearance, 1);
    bag.WriteProperty(QStringLiteral("EditMode"), m_editMode, 0);
    bag.WriteProperty(QStringLiteral("Enabled"), isEnabled(), true);
    bag.WriteProperty(QStringLiteral("BorderColor"), m_borderColor, kDefaultFrameColor);
    bag.WriteProperty(QStringLiteral("Locked"), m_locked, false);
}

} // namespace qv::sheets
