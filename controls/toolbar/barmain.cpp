// Buttons are real tool buttons (the user presses them); gaps are plain spacers that still carry a
// help number and an enabled flag. Positions are kept in twips as the help lookup expects.
#include "barmain.h"

#include "messageboxport.h"
#include "toolbaricons.h"
#include "toolbartexts.h"
#include "twipsscale.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QToolButton>

#include <cmath>

namespace qv::toolbar {
namespace {

using Button = BarMain::Button;

// Makes the entry of a real button, which starts disabled and without a widget. The BarMain
// constructor creates the widget, and the host turns the button on later through the setters. The
// key is both the lookup name and the text that buttonClick sends.
Button button(const char* key, const char* help, int image, int entry)
{
    return Button{false, QString::fromLatin1(key), QString::fromLatin1(help), image, entry, false, nullptr};
}

// Unlike a button, a gap starts enabled. Its key is empty, so a lookup by command word passes it
// over, but helpID still finds it by its place in the row.
Button gap(const char* help)
{
    return Button{true, {}, QString::fromLatin1(help), 0, 0, true, nullptr};
}

// The order here is the order on screen, because the constructor adds the widgets as it walks the
// vector. Picture numbers need not follow that order: "Synchronize" has 21 and stands before "Auto
// Correspondence" with 18.
std::vector<Button> clientButtons()
{
    return {button("Add New Record", "11", 1, 101), button("Copy Record", "12", 2, 102), button("Delete Record", "13", 3, 103),
            gap("14"),
            button("First Record", "15", 4, 104), button("Previous Record", "16", 5, 105), button("Next Record", "17", 6, 106),
            button("Last Record", "18", 7, 107),
            gap("19"),
            button("New Query", "20", 8, 108), button("Execute Query", "21", 9, 109), button("Sort Ascending", "22", 10, 110),
            button("Sort Descending", "23", 11, 111),
            gap("24"),
            button("Cut", "25", 12, 112), button("Copy", "26", 13, 113), button("Paste", "27", 14, 114), button("Undo", "28", 15, 115),
            button("Redo", "29", 16, 116),
            gap("30"),
            button("Print", "31", 17, 117), button("Synchronize", "32", 21, 118), button("Auto Correspondence", "33", 18, 119),
            gap("34"),
            button("Refresh", "35", 22, 122),
            gap("36"),
            button("Find", "37", 19, 120), button("Help", "38", 20, 121)};
}

// The keys and tooltip entries match the client's set, while picture numbers run from 1 to 16 in
// their own order. "Sort Ascending" is picture 8 here and 10 there, with tooltip entry 110 in
// both; drawingOf bridges the difference.
std::vector<Button> managerButtons()
{
    std::vector<Button> b{button("Add New Record", "2207", 1, 101), button("Copy Record", "2208", 2, 102),
                          button("Delete Record", "2209", 3, 103),
                          gap(""),
                          button("First Record", "2505", 4, 104), button("Previous Record", "2503", 5, 105),
                          button("Next Record", "2504", 6, 106), button("Last Record", "2506", 7, 107),
                          gap(""),
                          button("Sort Ascending", "2305", 8, 110), button("Sort Descending", "2305", 9, 111),
                          gap(""),
                          button("Cut", "2203", 10, 112), button("Copy", "2204", 11, 113), button("Paste", "2205", 12, 114),
                          button("Undo", "2201", 13, 115), button("Redo", "2202", 14, 116),
                          gap(""),
                          button("Refresh", "2401", 16, 122),
                          gap(""),
                          button("Help", "2402", 15, 121)};
    for (Button& x : b) {
        // The manager's toolbar starts with "Refresh" on.
        if (x.key == QLatin1String("Refresh"))
            x.enabled = true;
    }
    return b;
}

// The manager's pictures are numbered in its own order but are the same drawings as the client's.
int drawingOf(BarMain::ButtonSet set, int image)
{
    // Indexed by the manager's picture number: 8 gives 10 and 16 gives 22. Slot 0 only keeps the
    // index 1-based. A new manager picture needs a new slot here and a higher bound in the check
    // below.
    static const int managerDrawing[] = {0, 1, 2, 3, 4, 5, 6, 7, 10, 11, 12, 13, 14, 15, 16, 20, 22};
    if (set == BarMain::ButtonSet::Client)
        return image;
    return image >= 0 && image <= 16 ? managerDrawing[image] : 0;
}

// Both kinds of widget are kButtonPixels - 1 = 22 pixels high, so buttons and gaps line up; only
// their widths differ.
constexpr int kGapPixels = 8;
constexpr int kButtonPixels = 23;

} // namespace

// Fills m_buttons once and then gives each entry its widget. Later methods use b.widget without a
// null check, so every entry must leave the loop with one. The widgets belong to m_toolbar through
// Qt's parent ownership; the vector only points at them.
BarMain::BarMain(ButtonSet set, QWidget* parent) : QWidget(parent), m_set(set)
{
    m_buttons = set == ButtonSet::Client ? clientButtons() : managerButtons();
    m_toolbar = new QWidget(this);
    m_toolbar->setObjectName(QStringLiteral("Toolbar1"));
    // Without mouse tracking Qt reports moves only while a mouse button is held. Moves go to the
    // child under the pointer, so each button and gap gets tracking and the filter as well.
    m_toolbar->setMouseTracking(true);
    m_toolbar->installEventFilter(this);
    auto* layout = new QHBoxLayout(m_toolbar);
    layout->setContentsMargins(2, 1, 2, 1);
    layout->setSpacing(0);
    for (Button& b : m_buttons) {
        if (b.gap) {
            auto* spacer = new QWidget(m_toolbar);
            spacer->setFixedSize(kGapPixels, kButtonPixels - 1);
            spacer->setMouseTracking(true);
            spacer->installEventFilter(this);
            b.widget = spacer;
        } else {
            auto* tool = new QToolButton(m_toolbar);
            tool->setAutoRaise(true);
            tool->setFixedSize(kButtonPixels, kButtonPixels - 1);
            tool->setIcon(toolbarIcon(ToolbarPicture::RecordImage, drawingOf(set, b.image)));
            tool->setIconSize(QSize(16, 16));
            tool->setToolTip(toolbarText(b.toolTipEntry));
            tool->setMouseTracking(true);
            tool->installEventFilter(this);
            // Captured by value, because the handler runs long after this loop has ended.
            const QString key = b.key;
            connect(tool, &QToolButton::clicked, this, [this, key] { emit buttonClick(key); });
            b.widget = tool;
        }
        b.widget->setEnabled(b.enabled);
        layout->addWidget(b.widget);
    }
    // Takes up spare width, so the buttons stay packed at the left when the control is widened.
    layout->addStretch(1);
    // Read only after the row is filled, since the layout's size hint depends on the widgets in
    // it.
    const int toolbarHeight = m_toolbar->sizeHint().height();
    m_toolbar->setGeometry(0, 0, qMax(m_toolbar->sizeHint().width(), 100), toolbarHeight);
    resize(m_toolbar->width(), toolbarHeight + qv::ui::TwipsScale::forDevice(this).toPixelsY(15));
}

// The flag and the widget must change together: isButtonEnabled answers from the flag, so enabling
// a widget directly would leave the two out of step.
void BarMain::setAllEnabled(bool on)
{
    for (Button& b : m_buttons) {
        b.enabled = on;
        b.widget->setEnabled(on);
    }
}

void BarMain::setButtonEnabled(const QString& key, bool on)
{
    for (Button& b : m_buttons) {
        if (b.key == key) {
            b.enabled = on;
            b.widget->setEnabled(on);
            return;
        }
    }
    qv::ui::MessageBoxRequest request;
    request.title = QStringLiteral("Toolbar");
    request.text = QStringLiteral("没有找到 '") + key + QStringLiteral("'相应按键。");
    qv::ui::messageBoxPort()->show(request);
}

// The order matters, as switching everything off last would undo the four keys. Gaps go off too
// and stay off, and so does the manager's "Refresh", which starts on.
void BarMain::setDefaultState()
{
    setAllEnabled(false);
    for (const char* key : {"Synchronize", "Auto Correspondence", "Help", "Find"}) {
        const QString k = QString::fromLatin1(key);
        // The manager's set lacks three of these; its idle state is "Help" alone, without a box.
        if (buttonWidget(k))
            setButtonEnabled(k, true);
    }
}

// An unknown key answers false just like a disabled button, and no box is shown.
bool BarMain::isButtonEnabled(const QString& key) const
{
    for (const Button& b : m_buttons) {
        if (b.key == key)
            return b.enabled;
    }
    return false;
}

// The gap test keeps the cast valid, because a gap's widget is a plain QWidget. Without it an
// empty key would match the first gap.
QToolButton* BarMain::buttonWidget(const QString& key) const
{
    for (const Button& b : m_buttons) {
        if (!b.gap && b.key == key)
            return static_cast<QToolButton*>(b.widget);
    }
    return nullptr;
}

// Compares twips with twips, both measured from the toolbar's corner. For a button with left 30
// and width 345, x from 31 to 374 is inside, while 30 and 375 miss.
int BarMain::helpID() const
{
    const qv::ui::TwipsScale scale = qv::ui::TwipsScale::forDevice(this);
    const int x = m_lastMouse.x();
    const int y = m_lastMouse.y();
    for (const Button& b : m_buttons) {
        const QRect r = scale.toTwips(b.widget->geometry());
        const int left = r.left();
        const int top = r.top();
        const int width = scale.toTwipsX(b.widget->width());
        const int height = scale.toTwipsY(b.widget->height());
        if (left < x && x < left + width && top < y && y < top + height)
            return b.helpNumber.toInt(); // a gap without a number answers 0
    }
    return 0;
}

// A child reports positions relative to itself, so they are first mapped to the toolbar, the same
// origin that helpID's widget geometry uses.
void BarMain::track(const QWidget* from, QPointF at)
{
    const QPointF inToolbar = from == m_toolbar ? at : QPointF(from->mapTo(m_toolbar, at.toPoint()));
    const qv::ui::TwipsScale scale = qv::ui::TwipsScale::forDevice(this);
    m_lastMouse = QPoint(static_cast<int>(std::nearbyint(inToolbar.x() * scale.twipsPerPixelX())),
                         static_cast<int>(std::nearbyint(inToolbar.y() * scale.twipsPerPixelY())));
}

// Only observes: the event goes on to the base class, so the buttons still get their hover and
// press handling.
bool BarMain::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove) {
        if (auto* w = qobject_cast<QWidget*>(watched))
            track(w, static_cast<QMouseEvent*>(event)->position());
    }
    return QWidget::eventFilter(watched, event);
}

void BarMain::resizeEvent(QResizeEvent*)
{
    // The toolbar follows the control's width; the control stays 15 twips taller than the toolbar.
    m_toolbar->setGeometry(0, 0, width(), m_toolbar->height());
    // The resize below triggers this handler again. By then the height equals wanted, so the
    // second pass stops there.
    const int wanted = m_toolbar->height() + qv::ui::TwipsScale::forDevice(this).toPixelsY(15);
    if (height() != wanted)
        resize(width(), wanted);
}

} // namespace qv::toolbar
