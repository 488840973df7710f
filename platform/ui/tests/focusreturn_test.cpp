// The keyboard goes back to the window and the widget that had it before a modal box: hot keys and
// typing work straight after the box closes, without a click into the window first.
#include "focusreturn.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace qv::ui {
namespace {

struct Windows {
    QWidget main;
    QLineEdit* first = new QLineEdit(&main);
    QLineEdit* second = new QLineEdit(&main);
    QWidget box;
    QLineEdit* boxEdit = new QLineEdit(&box);

    Windows()
    {
        auto* layout = new QVBoxLayout(&main);
        layout->addWidget(first);
        layout->addWidget(second);
        main.show();
        main.activateWindow();
        second->setFocus();
        (void)QTest::qWaitForWindowActive(&main);
    }
    // The box takes the keyboard and closes without handing it back.
    void openAndCloseBox()
    {
        box.show();
        box.activateWindow();
        boxEdit->setFocus();
        (void)QTest::qWaitForWindowActive(&box);
        box.hide();
        QApplication::setActiveWindow(nullptr);
        QCoreApplication::processEvents();
    }
};

TEST(FocusReturn, TheWindowAndWidgetThatHadTheKeyboardHaveItAgain)
{
    Windows w;
    ASSERT_EQ(QApplication::focusWidget(), w.second);
    {
        const FocusReturn back;
        EXPECT_EQ(back.window(), &w.main);
        EXPECT_EQ(back.focus(), w.second);
        w.openAndCloseBox();
        ASSERT_NE(QApplication::focusWidget(), w.second);
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &w.main; }));
    EXPECT_EQ(QApplication::focusWidget(), w.second);
}

TEST(FocusReturn, AWidgetGoneOrHiddenMeanwhileLeavesTheFocusToTheWindow)
{
    Windows w;
    {
        const FocusReturn back;
        w.openAndCloseBox();
        w.second->hide();
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &w.main; }));
    EXPECT_NE(QApplication::focusWidget(), w.second);
}

TEST(FocusReturn, AnotherWindowOpenedOnPurposeKeepsTheKeyboard)
{
    Windows w;
    QWidget other;
    QLineEdit* otherEdit = new QLineEdit(&other);
    {
        const FocusReturn back;
        w.openAndCloseBox();
        other.show();
        other.activateWindow();
        otherEdit->setFocus();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &other);
    EXPECT_EQ(QApplication::focusWidget(), otherEdit);
}

} // namespace
} // namespace qv::ui
