// A click on a window behind a modal box: Qt drops it, the notice tells the user why. The clicks are
// the X11 events the platform would hand to the native filters, built as the protocol lays them out
// and passed through the event dispatcher as the xcb platform passes them.
#include "mdlprocessform.h"
#include "modalnotice.h"
#include "popform.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QStatusBar>
#include <QTimer>
#include <QLabel>
#include <QWindow>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>

namespace qv::screens::test {
namespace {

enum class Layout { Core, XInput2 };

// A button press of button in the window id, as the X server sends it.
std::array<char, 64> press(Layout layout, quint32 window, quint32 button = 1)
{
    std::array<char, 64> event{};
    const auto put = [&event](std::size_t at, auto value) { std::memcpy(event.data() + at, &value, sizeof value); };
    if (layout == Layout::Core) {
        put(0, quint8(4));
        put(1, quint8(button));
        put(12, window);
    } else {
        put(0, quint8(35));
        put(1, quint8(131)); // the extension's number, which the server chooses
        put(8, quint16(4));
        put(16, button);
        put(24, window);
    }
    return event;
}

void deliver(std::array<char, 64> event)
{
    qintptr result = 0;
    (void)QAbstractEventDispatcher::instance()->filterNativeEvent(QByteArrayLiteral("xcb_generic_event_t"),
                                                                  event.data(), &result);
}

quint32 idOf(QWidget& w)
{
    return quint32(w.windowHandle()->winId());
}

class ModalNoticeTest : public testing::Test {
protected:
    void SetUp() override
    {
        main.resize(600, 400);
        main.statusBar()->show();
        main.show();
        MdlProcessForm::setMainWindow(&main);
        behind = new QWidget(nullptr, Qt::Window);
        behind->resize(200, 100);
        behind->show();
    }
    void TearDown() override
    {
        MdlProcessForm::setMainWindow(nullptr);
        delete behind;
    }

    // Shows a modal box titled "Share with" and runs act inside its wait, then closes it.
    void whileOpen(const std::function<void(PopForm&)>& act)
    {
        PopForm box;
        box.setWindowTitle(QStringLiteral("Share with"));
        box.resize(300, 200);
        QTimer::singleShot(0, &box, [&box, &act] {
            act(box);
            box.hide();
        });
        box.ShowModal(&main);
    }

public:
    QMainWindow main;
    QWidget* behind = nullptr;
};

TEST_F(ModalNoticeTest, AClickBehindTheBoxIsAnsweredOnceAndAClickInsideOrOnTheWheelIsNot)
{
    struct Case {
        const char* name;
        Layout layout;
        std::function<quint32(ModalNoticeTest&, PopForm&)> window;
        quint32 button;
        bool told;
    };
    const Case cases[] = {
        {"main window, XInput 2", Layout::XInput2, [](ModalNoticeTest& t, PopForm&) { return idOf(t.main); }, 1, true},
        {"main window, core", Layout::Core, [](ModalNoticeTest& t, PopForm&) { return idOf(t.main); }, 3, true},
        {"another window of the program", Layout::XInput2, [](ModalNoticeTest& t, PopForm&) { return idOf(*t.behind); },
         1, true},
        {"the box itself", Layout::XInput2, [](ModalNoticeTest&, PopForm& box) { return idOf(box); }, 1, false},
        {"the wheel over the main window", Layout::XInput2,
         [](ModalNoticeTest& t, PopForm&) { return idOf(t.main); }, 4, false},
        {"a window of no one", Layout::Core, [](ModalNoticeTest&, PopForm&) { return quint32(0x7ffffff0); }, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case is a click of its own, a moment after the last one.
        QTest::qWait(300);
        const int before = ModalNotice::given();
        bool active = false;
        QString tip;
        whileOpen([&](PopForm& box) {
            main.activateWindow();
            deliver(press(c.layout, c.window(*this, box), c.button));
            // The master and the slave pointer report one click twice.
            deliver(press(c.layout, c.window(*this, box), c.button));
            QApplication::processEvents();
            active = QApplication::activeWindow() == &box;
            const auto* label = box.findChild<QLabel*>(QString::fromLatin1(ModalNotice::kTipName));
            tip = label && label->isVisible() ? label->text() : QString();
            // The box's buttons stay in reach: a click on the tip goes to what lies below.
            if (label && label->isVisible()) {
                EXPECT_TRUE(label->testAttribute(Qt::WA_TransparentForMouseEvents));
            }
        });
        const QString expected = ModalNotice::text(QStringLiteral("Share with"));
        EXPECT_EQ(ModalNotice::given() - before, c.told ? 1 : 0);
        EXPECT_EQ(tip, c.told ? expected : QString());
        if (c.told) {
            EXPECT_TRUE(active) << "the box is raised and takes the keyboard";
            EXPECT_TRUE(expected.contains(QStringLiteral("Share with")));
        }
    }
}

TEST_F(ModalNoticeTest, TwoClicksAMomentApartAreTwoNoticesAndNoneAfterTheBoxClosed)
{
    QTest::qWait(300);
    const int before = ModalNotice::given();
    whileOpen([this](PopForm&) {
        deliver(press(Layout::XInput2, idOf(main)));
        QTest::qWait(300);
        deliver(press(Layout::Core, idOf(main)));
    });
    EXPECT_EQ(ModalNotice::given() - before, 2);
    deliver(press(Layout::XInput2, idOf(main)));
    EXPECT_EQ(ModalNotice::given() - before, 2) << "the notice left with the box";
}

TEST_F(ModalNoticeTest, ABoxOpenedFromTheBoxAnswersForItself)
{
    const int before = ModalNotice::given();
    whileOpen([this](PopForm& box) {
        // A second modal window over the first: a click on the first is the second's to answer.
        QWidget inner(&box, Qt::Dialog);
        inner.setWindowModality(Qt::ApplicationModal);
        inner.show();
        QApplication::processEvents();
        deliver(press(Layout::XInput2, idOf(main)));
        inner.hide();
    });
    EXPECT_EQ(ModalNotice::given() - before, 0);
}

// The program's notice for every modal window: an error box or a dialog is raised and told of like
// a picker, and a picker watched by its own notice as well is told of once per click.
TEST_F(ModalNoticeTest, TheProgramsNoticeAnswersForAnyModalWindowOncePerClick)
{
    ModalNotice anyBox;
    QTest::qWait(300);
    const int before = ModalNotice::given();
    QDialog dialog(&main);
    dialog.resize(300, 160);
    QString tip;
    QTimer::singleShot(0, &dialog, [&] {
        deliver(press(Layout::XInput2, idOf(main)));
        QApplication::processEvents();
        const auto* label = dialog.findChild<QLabel*>(QString::fromLatin1(ModalNotice::kTipName));
        tip = label && label->isVisible() ? label->text() : QString();
        dialog.reject();
    });
    (void)dialog.exec();
    EXPECT_EQ(ModalNotice::given() - before, 1);
    EXPECT_EQ(tip, ModalNotice::text(QString())) << "an untitled box is named as this box";
    EXPECT_FALSE(tip.contains(QStringLiteral("\"\"")));

    QTest::qWait(300);
    whileOpen([this](PopForm&) { deliver(press(Layout::XInput2, idOf(main))); });
    EXPECT_EQ(ModalNotice::given() - before, 2) << "the picker's own notice and the program's told once";
}

} // namespace
} // namespace qv::screens::test
