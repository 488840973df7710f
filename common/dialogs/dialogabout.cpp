// The system information program is found only through the machine settings that name it; the
// path is started as a program with no arguments and no shell, and a missing or unusable entry is
// the "unavailable" box, never a guess at some other program.
#include "dialogabout.h"

#include "dialogpictures.h"
#include "dialogtexts.h"
#include "fontmap.h"
#include "messageboxport.h"
#include "olecolor.h"
#include "tsysreg.h"
#include "twipsscale.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QTimer>

#include <memory>

namespace qv::dialogs {

namespace {

// Characters of the summary shown at a time. The blank text has the same length, which gives the
// label an area to double-click before anything scrolls.
constexpr int kWindow = 36;

// Reads one text value of the machine settings. A missing key, a missing value and a value of a
// type other than 1 or 2 all give an empty text, so the caller has a single case to handle.
QString readMachineText(const std::optional<registry::RegistryStore>& store, const QString& path, const QString& name)
{
    auto reg = store ? std::make_unique<config::TSysReg>(*store) : std::make_unique<config::TSysReg>();
    if (reg->OpenKey(config::TSysReg::HKEY_LOCAL_MACHINE, path, config::TSysReg::KEY_READ) != 0)
        return {};
    QVariant value;
    qint32 type = 0;
    if (reg->GetValue(name, value, type) != 0 || (type != 1 && type != 2))
        return {};
    QString text = value.toString();
    // A stored text may carry its closing null character, which would otherwise become part of the
    // path and make the file check fail.
    if (text.endsWith(QChar(0)))
        text.chop(1);
    return text;
}

} // namespace

DialogAbout::DialogAbout(const ProgramVersion& version, const QString& legalNotice, QWidget* parent,
                         const QString& programTitle, const std::optional<registry::RegistryStore>& store)
    : QDialog(parent), m_store(store), m_programTitle(programTitle.isEmpty() ? DialogTexts::text(198) : programTitle)
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Sizes and places are in twips, 1440 to the inch. At 96 dots per inch 15 twips make a pixel,
    // so the window is 387 by 167 pixels.
    const ui::TwipsScale scale = ui::TwipsScale::forDevice(this);
    setFixedSize(scale.toPixels(QSize(5805, 2505)));
    const QIcon icon = DialogPictures::programIcon();
    setWindowIcon(icon);
    setWindowTitle(DialogTexts::text(199) + m_programTitle);
    setFont(ui::mapFont(DialogTexts::fontName(), 9));

    auto* iconApp = new QLabel(this);
    iconApp->setGeometry(scale.toPixels(QRect(240, 240, 480, 480)));
    // The picture is asked for in the label's size, so the geometry must be set first.
    iconApp->setPixmap(icon.pixmap(iconApp->size()));
    auto* title = new QLabel(m_programTitle, this);
    title->setGeometry(scale.toPixels(QRect(1056, 240, 4596, 240)));
    m_version = new QLabel(AboutSummary::versionLine(version), this);
    m_version->setGeometry(scale.toPixels(QRect(1056, 480, 4596, 228)));
    auto* copyright = new QLabel(legalNotice, this);
    copyright->setGeometry(scale.toPixels(QRect(1080, 720, 4590, 225)));
    m_eggs = new QLabel(this);
    m_eggs->move(scale.toPixels(QPoint(1050, 1320)));
    QPalette eggs = m_eggs->palette();
    // These colours hold blue in the high byte and red in the low one, so 0x00FF8080 is a light
    // blue.
    eggs.setColor(QPalette::Window, ui::oleToColor(0x00E0E0E0u));
    eggs.setColor(QPalette::WindowText, ui::oleToColor(0x00FF8080u));
    m_eggs->setPalette(eggs);
    // The label's mouse events are handled in eventFilter of this dialog, which spares a label
    // class of its own.
    m_eggs->installEventFilter(this);
    showBlank();

    m_cmdOK = new QPushButton(DialogTexts::text(600), this);
    m_cmdOK->setGeometry(scale.toPixels(QRect(2760, 1920, 1380, 345)));
    m_cmdOK->setDefault(true);
    m_cmdSysInfo = new QPushButton(DialogTexts::text(605), this);
    m_cmdSysInfo->setGeometry(scale.toPixels(QRect(4320, 1920, 1368, 345)));
    // Without this the button would become the default while it has the focus, and Enter would
    // start the program instead of closing the box.
    m_cmdSysInfo->setAutoDefault(false);
    connect(m_cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cmdSysInfo, &QPushButton::clicked, this, [this] { (void)startSystemInfo(); });

    // The settings are read once, here; a change made while the box is open does not show.
    m_scrollText = AboutSummary::scrollText(AboutSummary::load(m_programTitle, version, m_store));
    // The timer is made but not started: the double-click on the label does that. At 200 ms a step
    // the text moves five characters a second.
    m_timer = new QTimer(this);
    m_timer->setInterval(200);
    connect(m_timer, &QTimer::timeout, this, &DialogAbout::tick);
    // Without tracking, moves arrive only while a button is held, and mouseMoveEvent would miss
    // the others.
    setMouseTracking(true);
}

bool DialogAbout::scrolling() const
{
    return m_timer->isActive();
}

void DialogAbout::showBlank()
{
    m_eggs->setAutoFillBackground(false);
    m_eggs->setText(QString(kWindow, QLatin1Char(' ')));
    m_eggs->adjustSize();
}

void DialogAbout::showFromPosition()
{
    // The position counts from 1, so position 1 shows characters 0 to 35. Near the end mid returns
    // fewer characters and the label shrinks with them.
    m_eggs->setText(m_scrollText.mid(m_position - 1, kWindow));
    m_eggs->adjustSize();
}

void DialogAbout::tick()
{
    ++m_position;
    // The last step shows the last character alone. With 200 characters that is position 200, and
    // the tick to 201 stops the timer and blanks the label.
    if (m_position > m_scrollText.size()) {
        m_timer->stop();
        showBlank();
        return;
    }
    showFromPosition();
}

bool DialogAbout::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_eggs) {
        // In Qt the second press of a double-click arrives as the double-click itself.
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            m_pressedButton = mouse->button();
            m_pressedModifiers = mouse->modifiers();
        }
        if (event->type() == QEvent::MouseButtonDblClick) {
            const Qt::KeyboardModifiers all = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
            // The mask lets other modifiers, such as the keypad's, be held as well. A double-click
            // during a run is ignored, so the text does not jump back to its start.
            if (m_pressedButton == Qt::LeftButton && (m_pressedModifiers & all) == all && !scrolling()) {
                m_position = 1;
                m_eggs->setAutoFillBackground(true);
                // The first view is shown at once, as the timer's first tick comes 200 ms later
                // and already moves to position 2.
                showFromPosition();
                m_timer->start();
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void DialogAbout::mouseMoveEvent(QMouseEvent* event)
{
    // Moving over the window's own surface forgets the press on the label; moves over its controls
    // reach here too (they do not take them) and count for nothing.
    if (!childAt(event->position().toPoint())) {
        m_pressedButton = Qt::NoButton;
        m_pressedModifiers = {};
    }
    QDialog::mouseMoveEvent(event);
}

void DialogAbout::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    // The etched separator: a grey line over a white one.
    const ui::TwipsScale scale = ui::TwipsScale::forDevice(this);
    QPainter p(this);
    p.setPen(QPen(ui::oleToColor(0x00808080u), 1));
    p.drawLine(scale.toPixels(QPoint(120, 1680)), scale.toPixels(QPoint(5660, 1680)));
    p.setPen(QPen(ui::oleToColor(0x00FFFFFFu), 2));
    // A pen two pixels wide covers the row above its line too. At 96 dots per inch the grey line
    // is row 112 and the white one rows 113 and 114, so the extra pixel keeps white off the grey.
    p.drawLine(scale.toPixels(QPoint(120, 1695)) + QPoint(0, 1), scale.toPixels(QPoint(5660, 1695)) + QPoint(0, 1));
}

// Looks for the program's full path first and, if there is none, for the folder that holds it.
bool DialogAbout::startSystemInfo()
{
    QString program = readMachineText(m_store, QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"), QStringLiteral("PATH"));
    if (program.isEmpty()) {
        const QString folder = readMachineText(m_store, QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location"), QStringLiteral("MSINFO"));
        if (!folder.isEmpty())
            program = QDir(folder).filePath(QStringLiteral("MSINFO32.EXE"));
    }
    const QFileInfo info(program);
    // The tests run from left to right, so the start is tried only with an existing executable
    // file. isFile is needed because a folder can count as executable too. A start that fails ends
    // in the same box as a missing entry.
    if (program.isEmpty() || !info.isFile() || !info.isExecutable() || !QProcess::startDetached(info.absoluteFilePath(), {})) {
        ui::messageBoxPort()->critical(m_programTitle, DialogTexts::text(606));
        return false;
    }
    return true;
}

void DialogAbout::done(int result)
{
    // OK, Escape and the window's close button all end here, so the scroll does not go on in a
    // hidden box.
    m_timer->stop();
    QDialog::done(result);
}

} // namespace qv::dialogs
