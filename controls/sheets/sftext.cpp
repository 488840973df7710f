// The inner boxes are real Qt editors (QLineEdit, QPlainTextEdit) so typing, selection and the
// clipboard behave as users expect; the control watches them through an event filter to raise its
// own events first and to take a character back when a handler zeroes it. The frame is painted from
// the control's state on every paint, as nothing of a drawing is kept.
#include "sftext.h"

#include "sheetkeys.h"

#include "olecolor.h"
#include "twipsscale.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>

namespace qv::sheets {

namespace {

// The starting text of both boxes and also the default for Text when settings are read and
// written, so a change here changes what a bag without Text loads as.
const QString kDefaultText = QStringLiteral("QuorvelText");

// Any value other than 1 or 2 aligns left. The vertical part matters to the one-line box alone;
// setBoxAlignment masks it off for the other.
Qt::Alignment alignmentOf(qint32 value)
{
    switch (value) {
    case 1: return Qt::AlignRight | Qt::AlignVCenter;
    case 2: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

} // namespace

// Both editors exist for the control's whole life and m_active says which one the public
// properties speak for: 0 is the one-line box, 1 the multi-line box. Switching style therefore
// hides one and shows the other, and each keeps its own colours, font and lock.
SFText::SFText(QWidget* parent) : QWidget(parent)
{
    m_box0 = new QLineEdit(this);
    m_box0->setFrame(false);
    m_box1 = new QPlainTextEdit(this);
    m_box1->setFrameShape(QFrame::NoFrame);
    // A one-line-high multi-line field still shows its first line.
    m_box1->document()->setDocumentMargin(1);
    m_box1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_box1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab and Shift+Tab move to the next and the previous field, as in a one-line box; a field's text
    // never holds a tab typed by the user.
    m_box1->setTabChangesFocus(true);
    // Set before the textChanged connections below, so the starting text raises no Change.
    setBoxText(0, kDefaultText);
    setBoxText(1, kDefaultText);
    // Both stay hidden until selectBox shows one, which InitProperties, ReadProperties or setStyle
    // brings about.
    m_box0->hide();
    m_box1->hide();
    // A QPlainTextEdit receives keys and focus itself but mouse events through its viewport, so
    // both have to be watched.
    for (QObject* watched : {static_cast<QObject*>(m_box0), static_cast<QObject*>(m_box1),
                             static_cast<QObject*>(m_box1->viewport())})
        watched->installEventFilter(this);
    connect(m_box0, &QLineEdit::textChanged, this, [this] { raise([this](SFTextListener* l) { l->Change(*this); }); });
    connect(m_box1, &QPlainTextEdit::textChanged, this, [this] { raise([this](SFTextListener* l) { l->Change(*this); }); });
    // This signal covers the whole application, so the control hears of focus moves that don't
    // concern it; onFocusChanged sorts them out.
    connect(qApp, &QApplication::focusChanged, this, &SFText::onFocusChanged);
    // Giving the control the focus puts it straight into the box. selectBox moves the proxy
    // whenever the active box changes.
    setFocusProxy(m_box0);
    setFocusPolicy(Qt::StrongFocus);
    m_twips = QRect(0, 0, qv::ui::TwipsScale::forDevice(this).toTwipsX(width()),
                    qv::ui::TwipsScale::forDevice(this).toTwipsY(height()));
    applyBackColor(0, kWindowBackground);
    applyBackColor(1, kWindowBackground);
}

SFText::~SFText() = default;

void SFText::addListener(SFTextListener* listener)
{
    if (listener != nullptr && !m_listeners.contains(listener))
        m_listeners.append(listener);
}

void SFText::removeListener(SFTextListener* listener)
{
    m_listeners.removeAll(listener);
}

template<class F>
void SFText::raise(F&& f)
{
    // A copy is walked so that handlers may add or remove listeners, and the live list is checked
    // before each call so that one removed midway is not called.
    const QList<SFTextListener*> listeners = m_listeners;
    for (SFTextListener* l : listeners) {
        if (m_listeners.contains(l))
            f(l);
    }
}

QWidget* SFText::box(int index) const
{
    return index == 0 ? static_cast<QWidget*>(m_box0) : static_cast<QWidget*>(m_box1);
}

QWidget* SFText::hwnd() const
{
    return box(m_active);
}

// The multi-line box and its viewport both count as box 1; -1 marks an object the filter has no
// interest in.
int SFText::boxOf(QObject* watched) const
{
    if (watched == m_box0)
        return 0;
    if (watched == m_box1 || watched == m_box1->viewport())
        return 1;
    return -1;
}

// ---- own properties

void SFText::setBorderColor(quint32 value)
{
    m_borderColor = value;
    report("BorderColor");
}

void SFText::setStyle(qint32 value)
{
    // Style 0 uses the one-line box and styles 1 and 2 the multi-line one. Any other number is
    // stored and reported but keeps the present box.
    const int target = value == 0 ? 0 : (value == 1 || value == 2) ? 1 : m_active;
    const QString text = boxText(m_active);
    // The text is carried over before the switch. Going from style 1 to 2 the target is the active
    // box itself, so the texts are equal and neither the caret nor Change is disturbed. When they
    // differ, setBoxText raises Change while the old box is still active, and Text() already gives
    // the right answer.
    if (boxText(target) != text)
        setBoxText(target, text);
    m_style = value;
    report("Style");
    selectBox(value);
}

void SFText::selectBox(qint32 style)
{
    if (style == 0) {
        m_active = 0;
        m_box1->hide();
        m_box0->show();
    } else if (style == 1 || style == 2) {
        m_active = 1;
        // Styles 1 and 2 share one editor and differ only in this scroll bar.
        m_box1->setVerticalScrollBarPolicy(style == 2 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        m_box0->hide();
        m_box1->show();
    } else {
        return;
    }
    // Without this, focus given to the control would go to the hidden box.
    setFocusProxy(box(m_active));
}

void SFText::setAppearance(qint32 value)
{
    m_appearance = value;
    update();
    report("Appearance");
}

// ---- active box

quint32 SFText::BackColor() const { return m_back[size_t(m_active)]; }
void SFText::setBackColor(quint32 value)
{
    // Acts on the active box only; the other keeps its own colour for when it is shown.
    applyBackColor(m_active, value);
    report("BackColor");
}

quint32 SFText::ForeColor() const { return m_fore[size_t(m_active)]; }
void SFText::setForeColor(quint32 value)
{
    applyForeColor(m_active, value);
    report("ForeColor");
}

void SFText::applyBackColor(int index, quint32 ole)
{
    // The system colour number is kept beside the palette, because the palette holds only the
    // converted colour and BackColor must return the number that was set.
    m_back[size_t(index)] = ole;
    QWidget* w = box(index);
    QPalette p = w->palette();
    p.setColor(QPalette::Base, qv::ui::oleToColor(ole));
    w->setPalette(p);
}

void SFText::applyForeColor(int index, quint32 ole)
{
    m_fore[size_t(index)] = ole;
    QWidget* w = box(index);
    QPalette p = w->palette();
    p.setColor(QPalette::Text, qv::ui::oleToColor(ole));
    w->setPalette(p);
}

bool SFText::Enabled() const { return box(m_active)->isEnabled(); }
void SFText::setBoxEnabled(bool value)
{
    box(m_active)->setEnabled(value);
    report("Enabled");
}

QFont SFText::Font() const { return box(m_active)->font(); }
void SFText::setBoxFont(const QFont& value)
{
    box(m_active)->setFont(value);
    report("Font");
}

// Serves as the default for Font both when reading and when writing, so a field with its parent's
// font is compared with that same font.
QFont SFText::ambientFont() const
{
    return parentWidget() != nullptr ? parentWidget()->font() : QApplication::font();
}

qint16 SFText::BorderStyle() const { return m_borderStyle[size_t(m_active)]; }
void SFText::setBorderStyle(qint16 value)
{
    setBoxBorderStyle(m_active, value);
    report("BorderStyle");
}

void SFText::setBoxBorderStyle(int index, qint16 value)
{
    m_borderStyle[size_t(index)] = value;
    // Only 1 draws a frame; the number is stored as given, so BorderStyle reads back even a value
    // that has no look of its own.
    if (index == 0)
        m_box0->setFrame(value == 1);
    else
        m_box1->setFrameShape(value == 1 ? QFrame::Box : QFrame::NoFrame);
}

QString SFText::Text() const { return boxText(m_active); }
void SFText::setText(const QString& value)
{
    setBoxText(m_active, value);
    report("Text");
}

QString SFText::boxText(int index) const
{
    return index == 0 ? m_box0->text() : m_box1->toPlainText();
}

void SFText::setBoxText(int index, const QString& text)
{
    // A text written from code leaves the caret at its start.
    if (index == 0) {
        m_box0->setText(text);
        // QLineEdit::setText leaves the caret at the end, so it is moved back. setPlainText in the
        // other branch starts at the beginning by itself.
        m_box0->setCursorPosition(0);
    } else {
        m_box1->setPlainText(text);
    }
}

qint32 SFText::SelStart() const { return boxSelStart(m_active); }
void SFText::setSelStart(qint32 value)
{
    setBoxSelStart(m_active, value);
    report("SelStart");
}
qint32 SFText::SelLength() const { return boxSelLength(m_active); }
void SFText::setSelLength(qint32 value)
{
    setBoxSelLength(m_active, value);
    report("SelLength");
}

qint32 SFText::boxSelStart(int index) const
{
    if (index == 0)
        return m_box0->hasSelectedText() ? m_box0->selectionStart() : m_box0->cursorPosition();
    return m_box1->textCursor().selectionStart();
}

qint32 SFText::boxSelLength(int index) const
{
    if (index == 0)
        return m_box0->selectionLength();
    const QTextCursor c = m_box1->textCursor();
    // With nothing selected both ends equal the caret position and the length is 0.
    return c.selectionEnd() - c.selectionStart();
}

// A start beyond the text goes to its end; a new start clears the selection.
void SFText::setBoxSelStart(int index, qint32 value)
{
    const qint32 length = qint32(boxText(index).size());
    // In a text of 5 characters, 9 becomes 5 and -3 becomes 0. The clamp is needed because
    // QTextCursor::setPosition ignores a position outside the document. A line break counts as one
    // character both in the plain text and in cursor positions, so the same number serves either
    // box.
    const qint32 start = qBound(0, value, length);
    if (index == 0) {
        m_box0->setCursorPosition(start);
        return;
    }
    QTextCursor c = m_box1->textCursor();
    c.setPosition(start);
    m_box1->setTextCursor(c);
}

void SFText::setBoxSelLength(int index, qint32 value)
{
    const qint32 length = qint32(boxText(index).size());
    const qint32 start = boxSelStart(index);
    // The selection keeps its start and stops at the end of the text: with 11 characters, a start
    // of 8 and a value of 5, the end is 11 and 3 characters are selected. A negative value selects
    // nothing.
    const qint32 end = qBound(start, start + qMax(0, value), length);
    if (index == 0) {
        m_box0->setSelection(start, end - start);
        return;
    }
    QTextCursor c = m_box1->textCursor();
    c.setPosition(start);
    // KeepAnchor leaves the anchor at the start set just above; without it this call would merely
    // move the caret.
    c.setPosition(end, QTextCursor::KeepAnchor);
    m_box1->setTextCursor(c);
}

QString SFText::SelText() const
{
    if (m_active == 0)
        return m_box0->selectedText();
    // The document's paragraph separators are the line breaks the user typed.
    return m_box1->textCursor().selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
}

void SFText::setSelText(const QString& value)
{
    setBoxSelText(m_active, value);
    report("SelText");
}

void SFText::setBoxSelText(int index, const QString& value)
{
    // Both calls replace the selection, or insert at the caret when there is none. The text
    // changes, so Change is raised through the connections made in the constructor.
    if (index == 0) {
        m_box0->insert(value);
        return;
    }
    m_box1->insertPlainText(value);
}

qint32 SFText::Alignment() const { return m_alignment[size_t(m_active)]; }
void SFText::setAlignment(qint32 value)
{
    setBoxAlignment(m_active, value);
    report("Alignment");
}

void SFText::setBoxAlignment(int index, qint32 value)
{
    // Keeps the raw number: 7 is shown as left but read back as 7.
    m_alignment[size_t(index)] = value;
    if (index == 0) {
        m_box0->setAlignment(alignmentOf(value));
        return;
    }
    // Plain text has no alignment per paragraph here, so the document's default option carries it
    // for all lines.
    QTextOption option = m_box1->document()->defaultTextOption();
    option.setAlignment(alignmentOf(value) & Qt::AlignHorizontal_Mask);
    m_box1->document()->setDefaultTextOption(option);
}

bool SFText::Locked() const
{
    return boxLocked(m_active);
}

// The editors' read-only state is the only record of the lock; there is no separate member to keep
// in step.
bool SFText::boxLocked(int index) const
{
    return index == 0 ? m_box0->isReadOnly() : m_box1->isReadOnly();
}

void SFText::setLocked(bool value)
{
    if (m_active == 0)
        m_box0->setReadOnly(value);
    else
        m_box1->setReadOnly(value);
    // The focus does not move here, so no focus event will come to refresh the colour or the tab
    // stop; both are worked out again at once.
    applyLockColor(m_active, QApplication::focusWidget() == box(m_active));
    applyTabStop();
    report("Locked");
}

void SFText::setTabStopWhenLocked(bool value)
{
    m_tabStopWhenLocked = value;
    applyTabStop();
}

void SFText::setTypable(bool value)
{
    m_typable = value;
    applyTabStop();
}

void SFText::applyTabStop()
{
    for (int index : {0, 1}) {
        // A box takes part in tabbing when it is typable and unlocked, or whenever
        // m_tabStopWhenLocked is set. Thus a typable but locked box with that flag off gets
        // ClickFocus: Tab passes it by, yet a click can still enter it to select and copy.
        const bool stop = (m_typable && !boxLocked(index)) || m_tabStopWhenLocked;
        box(index)->setFocusPolicy(stop ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

void SFText::setLockShownUnfocused(bool value)
{
    m_lockShownUnfocused = value;
    // Both boxes are brought up to date, not just the visible one, so a later change of style
    // shows the right colour.
    for (int index : {0, 1})
        applyLockColor(index, QApplication::focusWidget() == box(index));
}

void SFText::applyLockColor(int index, bool focused)
{
    // A lock shows while the box has the focus, or at any time with m_lockShownUnfocused. The
    // colour goes through applyBackColor, so it also becomes what BackColor returns.
    const bool shown = boxLocked(index) && (focused || m_lockShownUnfocused);
    applyBackColor(index, shown ? kActiveBorder : kWindowBackground);
}

QString SFText::PasswordChar() const { return m_passwordChar[size_t(m_active)]; }
void SFText::setPasswordChar(const QString& value)
{
    // The character is kept to be read back, but only its presence counts for display: any
    // non-empty value switches the one-line box to Qt's own password masking.
    m_passwordChar[size_t(m_active)] = value;
    // A multi-line box keeps its text readable, as multi-line boxes do.
    if (m_active == 0)
        m_box0->setEchoMode(value.isEmpty() ? QLineEdit::Normal : QLineEdit::Password);
    report("PasswordChar");
}

void SFText::Refresh()
{
    box(m_active)->update();
}

// ---- geometry and frame

void SFText::setTwipsGeometry(const QRect& twips)
{
    QRect r = twips;
    // Sizes are held to at least 3 twips, so a zero or negative width or height never reaches
    // setGeometry.
    if (r.width() < 3)
        r.setWidth(3);
    if (r.height() < 3)
        r.setHeight(3);
    // Must be stored before setGeometry, which can run resizeEvent at once. There the kept twips
    // are compared with the new pixel size; had they still been the old ones, the exact size asked
    // for would be replaced by one rounded to pixels.
    m_twips = r;
    const qv::ui::TwipsScale scale = qv::ui::TwipsScale::forDevice(this);
    setGeometry(scale.toPixels(r));
    // Called directly because Qt puts off the resize event of a hidden widget until it is shown.
    layoutBoxes();
    update();
}

void SFText::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The kept size is replaced only when it no longer gives the present pixel size. At 96 dpi a
    // pixel is 15 twips, so a width of 1003 has no exact pixel equal and would drift if it were
    // converted back on each resize.
    const qv::ui::TwipsScale scale = qv::ui::TwipsScale::forDevice(this);
    // A size given in pixels by a layout becomes the kept twips size.
    if (scale.toPixels(m_twips.size()) != size())
        m_twips.setSize(scale.toTwips(size()));
    layoutBoxes();
}

// One pixel all round is the frame's; a control under two pixels leaves the boxes no room at all.
void SFText::layoutBoxes()
{
    // A control of 100 by 20 pixels gives boxes of 98 by 18 at (1, 1). Both are laid out, so the
    // hidden one is ready when the style changes.
    const QRect inner(1, 1, qMax(0, width() - 2), qMax(0, height() - 2));
    m_box0->setGeometry(inner);
    m_box1->setGeometry(inner);
}

SFText::FrameLines SFText::frameLines() const
{
    // Focus takes precedence over appearance. The four colours stand in the order left, top,
    // right, bottom, which is the order paintEvent draws them in.
    if (m_hasFocus)
        return {std::array<quint32, 4>{m_borderColor, m_borderColor, m_borderColor, m_borderColor}};
    if (m_appearance == 1)
        return {std::array<quint32, 4>{kBlack, kBlack, kLightGrey, kLightGrey}};
    // With no lines set, paintEvent returns before it draws anything.
    return {};
}

void SFText::paintEvent(QPaintEvent*)
{
    const FrameLines frame = frameLines();
    if (!frame.lines)
        return;
    QPainter p(this);
    const int w = width();
    const int h = height();
    // Later lines cover the corners of earlier ones, so in the sunken frame the top right and
    // bottom left pixels take the light colour of the right and bottom lines.
    const auto pen = [&](int i) { p.setPen(qv::ui::oleToColor((*frame.lines)[size_t(i)])); };
    pen(0);
    p.drawLine(0, 0, 0, h - 1);
    pen(1);
    p.drawLine(0, 0, w - 1, 0);
    pen(2);
    p.drawLine(w - 1, 0, w - 1, h - 1);
    pen(3);
    p.drawLine(0, h - 1, w - 1, h - 1);
}

// ---- focus

void SFText::onFocusChanged(QWidget* old, QWidget* now)
{
    // Either pointer may be null, for instance when the application's window loses or regains
    // activation. The focus usually sits on an inner box, so being inside means being a descendant
    // of the control.
    const bool wasInside = old != nullptr && isAncestorOf(old);
    const bool isInside = now != nullptr && isAncestorOf(now);
    // The m_hasFocus test makes this run once per entry; a move between widgets inside the control
    // matches neither branch.
    if (isInside && !m_hasFocus) {
        m_hasFocus = true;
        // The whole text is selected so that typing replaces it; a click while that selection
        // stands (the one that brought the focus, or the first one after the keyboard's entry)
        // places the caret, so the selection is made again when the button is released.
        selectWhole();
        m_entrySelected = true;
        update();
    } else if (wasInside && !isInside && m_hasFocus) {
        // The flags of an unfinished click are dropped too, so a later release or a pending timer
        // does not select text in a field that has been left.
        m_hasFocus = false;
        m_entrySelected = false;
        m_selectOnRelease = false;
        update();
    }
}

void SFText::selectWhole()
{
    const int length = int(boxText(m_active).size());
    if (m_active == 0) {
        m_box0->setSelection(0, length);
    } else {
        QTextCursor c = m_box1->textCursor();
        c.setPosition(0);
        // The anchor stays at 0 and the caret ends up behind the last character.
        c.setPosition(length, QTextCursor::KeepAnchor);
        m_box1->setTextCursor(c);
    }
}

// ---- events of the inner boxes

bool SFText::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true from here would keep the event from the box. That happens only when
    // forwardKey takes a key; all other events go on to the editor after the listeners have heard
    // of them.
    const int index = boxOf(watched);
    if (index < 0)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        // Only the box's own focus events count; those of the viewport are passed over.
        if (watched == box(index))
            applyLockColor(index, event->type() == QEvent::FocusIn);
        break;
    case QEvent::KeyPress:
        // Once a key has been pressed, the selection made on entry no longer counts, so the next
        // click places the caret normally.
        m_entrySelected = false;
        [[fallthrough]];
    case QEvent::KeyRelease:
        // While a replacement character is being sent, the filter lets it through; otherwise it
        // would raise KeyDown and KeyPress a second time, and a handler that changes each
        // character could go on without end.
        if (watched == box(index) && !m_resending)
            return forwardKey(index, static_cast<QKeyEvent*>(event));
        break;
    case QEvent::MouseButtonRelease:
        forwardMouse(index, watched, event);
        if (m_selectOnRelease && index == m_active) {
            m_selectOnRelease = false;
            // After the box has taken the release; a drag made a selection of its own: it stays.
            QTimer::singleShot(0, this, [this, index] {
                // This runs later from the event loop, by which time a handler may have moved the
                // focus or changed the style, so the conditions are tested again.
                if (m_hasFocus && index == m_active && boxSelLength(index) == 0)
                    selectWhole();
            });
        }
        break;
    case QEvent::MouseButtonDblClick:
        // A double click selects a word, and that selection must not be replaced by the whole
        // text.
        m_selectOnRelease = false;
        forwardMouse(index, watched, event);
        break;
    case QEvent::MouseButtonPress:
        // Must be worked out before the next line clears m_entrySelected. Only the first press
        // after entry can therefore ask for the selection to be made again.
        m_selectOnRelease = m_selectAllOnClick && m_entrySelected && index == m_active;
        m_entrySelected = false;
        forwardMouse(index, watched, event);
        break;
    case QEvent::MouseMove:
        forwardMouse(index, watched, event);
        break;
    default: break;
    }
    return QWidget::eventFilter(watched, event);
}

// True when the key was taken away from the box.
bool SFText::forwardKey(int index, QKeyEvent* event)
{
    qint16 keyCode = keyCodeOf(*event);
    qint16 shift = shiftOf(event->modifiers());
    if (event->type() == QEvent::KeyRelease) {
        // The result is false whatever the handlers do, so the box receives every release.
        raise([&](SFTextListener* l) { l->KeyUp(*this, keyCode, shift); });
        return false;
    }
    raise([&](SFTextListener* l) { l->KeyDown(*this, keyCode, shift); });
    const QString text = event->text();
    // Arrows and function keys carry no text and go to the box without a KeyPress.
    if (text.size() != 1)
        return false;
    // The original is kept for comparison with what the handlers leave. For 'a' (97): 97 lets the
    // key through, 0 swallows it, and 65 makes the box receive "A" instead.
    const char16_t original = text.at(0).unicode();
    qint16 keyAscii = qint16(original);
    raise([&](SFTextListener* l) { l->KeyPress(*this, keyAscii); });
    if (keyAscii == 0)
        return true;
    // Compared as char16_t because codes above 32767 turn negative in a qint16: 44032 is held as
    // -21504 and casts back to 44032.
    if (char16_t(keyAscii) == original)
        return false;
    // The handler put another character: the box receives that one instead.
    QKeyEvent replaced(QEvent::KeyPress, 0, event->modifiers(), QString(QChar(char16_t(keyAscii))));
    // sendEvent returns only after the box has handled the event, so the flag covers exactly that
    // one delivery. Returning true afterwards drops the original key, or both characters would be
    // typed.
    m_resending = true;
    QApplication::sendEvent(box(index), &replaced);
    m_resending = false;
    return true;
}

bool SFText::forwardMouse(int index, QObject* watched, QEvent* event)
{
    auto* mouse = static_cast<QMouseEvent*>(event);
    const qv::ui::TwipsScale scale = qv::ui::TwipsScale::forDevice(this);
    // Positions are relative to the watched widget. For the viewport they are mapped to the box,
    // so listeners get coordinates from the same origin whichever widget was hit.
    QPoint at = mouse->position().toPoint();
    if (auto* w = qobject_cast<QWidget*>(watched); w != nullptr && w != box(index))
        at = w->mapTo(box(index), at);
    float x = float(scale.toTwipsX(at.x()));
    float y = float(scale.toTwipsY(at.y()));
    qint16 shift = shiftOf(mouse->modifiers());
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        qint16 button = buttonOf(mouse->button());
        raise([&](SFTextListener* l) { l->MouseDown(*this, button, shift, x, y); });
        break;
    }
    case QEvent::MouseButtonRelease: {
        qint16 button = buttonOf(mouse->button());
        raise([&](SFTextListener* l) { l->MouseUp(*this, button, shift, x, y); });
        // Click follows MouseUp and needs a left release inside the box. The test reads the event,
        // not the local button, so a handler's change has no influence.
        if (mouse->button() == Qt::LeftButton && box(index)->rect().contains(at))
            raise([&](SFTextListener* l) { l->Click(*this); });
        break;
    }
    case QEvent::MouseButtonDblClick:
        // Qt delivers the second press of a double click as this event in place of a press, so
        // listeners see MouseDown, MouseUp, Click, DblClick, MouseUp, Click.
        raise([&](SFTextListener* l) { l->DblClick(*this); });
        break;
    case QEvent::MouseMove: {
        // A move event has no button of its own, so the buttons held down are passed instead.
        qint16 button = buttonOf(mouse->buttons());
        raise([&](SFTextListener* l) { l->MouseMove(*this, button, shift, x, y); });
        break;
    }
    default: break;
    }
    return false;
}

// ---- saved settings

void SFText::InitProperties()
{
    m_appearance = 1;
    m_style = 0;
    m_borderColor = kDefaultFrameColor;
    m_box0->hide();
    m_box1->hide();
    selectBox(0);
    update();
}

void SFText::ReadProperties(const qv::controls::PropertyBag& bag)
{
    const QFont ambient = ambientFont();
    // Both boxes get the same settings, so it does not matter yet which one Style will choose.
    for (int index : {0, 1}) {
        applyBackColor(index, bag.ReadProperty(QStringLiteral("BackColor"), kWindowBackground).toUInt());
        applyForeColor(index, bag.ReadProperty(QStringLiteral("ForeColor"), kWindowText).toUInt());
        box(index)->setEnabled(bag.ReadProperty(QStringLiteral("Enabled"), true).toBool());
        box(index)->setFont(bag.ReadProperty(QStringLiteral("Font"), ambient).value<QFont>());
        setBoxBorderStyle(index, qint16(bag.ReadProperty(QStringLiteral("BorderStyle"), 0).toInt()));
        setBoxText(index, bag.ReadProperty(QStringLiteral("Text"), kDefaultText).toString());
        setBoxSelLength(index, bag.ReadProperty(QStringLiteral("SelLength"), 0).toInt());
        setBoxSelStart(index, bag.ReadProperty(QStringLiteral("SelStart"), 0).toInt());
        const QString selText = bag.ReadProperty(QStringLiteral("SelText"), QString()).toString();
        if (!selText.isEmpty())
            setBoxSelText(index, selText);
        setBoxAlignment(index, bag.ReadProperty(QStringLiteral("Alignment"), 0).toInt());
    }
    m_appearance = bag.ReadProperty(QStringLiteral("Appearance"), 1).toInt();
    m_style = bag.ReadProperty(QStringLiteral("Style"), 0).toInt();
    m_borderColor = bag.ReadProperty(QStringLiteral("BorderColor"), kDefaultFrameColor).toUInt();
    // Has to come before the lock and the password character, which go to the active box alone.
    selectBox(m_style);
    update();
    // The editors are set directly rather than through setLocked, which would paint over the
    // colour just loaded and report a change.
    const bool locked = bag.ReadProperty(QStringLiteral("Locked"), false).toBool();
    if (m_active == 0)
        m_box0->setReadOnly(locked);
    else
        m_box1->setReadOnly(locked);
    applyTabStop();
    // A loaded colour stands unless the host has a locked box show its lock.
    if (locked && m_lockShownUnfocused)
        applyLockColor(m_active, QApplication::focusWidget() == box(m_active));
    const QString password = bag.ReadProperty(QStringLiteral("PasswordChar"), QString()).toString();
    m_passwordChar[size_t(m_active)] = password;
    if (m_active == 0)
        m_box0->setEchoMode(password.isEmpty() ? QLineEdit::Normal : QLineEdit::Password);
}

void SFText::WriteProperties(qv::controls::PropertyBag& bag) const
{
    // The getters answer for the active box, so only its state is saved; ReadProperties then hands
    // most of it to both boxes. The defaults must match the ones used there.
    bag.WriteProperty(QStringLiteral("BackColor"), BackColor(), kWindowBackground);
    bag.WriteProperty(QStringLiteral("ForeColor"), ForeColor(), kWindowText);
    bag.WriteProperty(QStringLiteral("Enabled"), Enabled(), true);
    bag.WriteProperty(QStringLiteral("Font"), Font(), ambientFont());
    bag.WriteProperty(QStringLiteral("BorderStyle"), BorderStyle(), qint16(0));
    bag.WriteProperty(QStringLiteral("Text"), Text(), kDefaultText);
    bag.WriteProperty(QStringLiteral("SelLength"), SelLength(), 0);
    bag.WriteProperty(QStringLiteral("SelStart"), SelStart(), 0);
    bag.WriteProperty(QStringLiteral("SelText"), SelText(), QString());
    bag.WriteProperty(QStringLiteral("Alignment"), Alignment(), 0);
    bag.WriteProperty(QStringLiteral("Appearance"), m_appearance, 1);
    bag.WriteProperty(QStringLiteral("Locked"), Locked(), false);
    bag.WriteProperty(QStringLiteral("PasswordChar"), PasswordChar(), QString());
    bag.WriteProperty(QStringLiteral("Style"), m_style, 0);
    bag.WriteProperty(QStringLiteral("BorderColor"), m_borderColor, kDefaultFrameColor);
}

} // namespace qv::sheets
