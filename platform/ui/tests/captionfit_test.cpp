// Captions cut by a design drawn for another font: what is widened, what moves over to make room,
// how the window grows, and that a window whose captions fit is left exactly as designed.
#include "captionfit.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {

TEST(CaptionFit, CutCaptionsWidenTheirRowMovesOverAndTheWindowGrows)
{
    QDialog dialog;
    dialog.setFixedSize(200, 120);
    auto* label = new QLabel(QStringLiteral("Total number of records read"), &dialog);
    label->setGeometry(10, 10, 40, 20);
    auto* field = new QLineEdit(&dialog);
    field->setGeometry(60, 10, 120, 20);
    auto* below = new QLineEdit(&dialog);
    below->setGeometry(60, 40, 120, 20);
    auto* check = new QCheckBox(QStringLiteral("Only current selected rows"), &dialog);
    check->setGeometry(10, 70, 50, 20);
    auto* button = new QPushButton(QStringLiteral("OK"), &dialog);
    button->setGeometry(10, 95, 40, 20);
    auto* short_ = new QLineEdit(&dialog);
    short_->setGeometry(60, 95, 60, 20);
    ASSERT_EQ(qv::ui::clippedCaptions(&dialog),
              (QStringList{QStringLiteral("Total number of records read"), QStringLiteral("Only current selected rows")}));

    qv::ui::fitCaptions(&dialog);
    EXPECT_TRUE(qv::ui::clippedCaptions(&dialog).isEmpty());
    const int grown = label->width() - 40;
    EXPECT_GT(grown, 0);
    EXPECT_EQ(label->pos(), QPoint(10, 10));
    EXPECT_EQ(field->x(), 60 + grown);  // on the label's row: moved over
    // Another row: a field that ended at the window's right edge moves with it, one that did not stays.
    EXPECT_EQ(below->x(), 60 + dialog.width() - 200);
    EXPECT_EQ(short_->x(), 60);
    EXPECT_GE(dialog.width(), field->geometry().right() + 1);
    EXPECT_EQ(dialog.minimumWidth(), dialog.maximumWidth()); // a fixed window stays fixed
    EXPECT_EQ(button->width(), 40);     // a short caption that fits is not blown up
}

TEST(CaptionFit, ButtonsOverACaptionAndFramesBesideAGrowingFrameMoveOver)
{
    // Two frames side by side, as the export dialog has them: the left one's option is cut, the
    // right one's option has a button drawn over the end of its box.
    QDialog dialog;
    dialog.setFixedSize(260, 100);
    auto* left = new QGroupBox(&dialog);
    left->setGeometry(5, 5, 120, 60);
    auto* cut = new QRadioButton(QStringLiteral("Only current selected rows"), left);
    cut->setGeometry(10, 20, 100, 20);
    auto* right = new QGroupBox(&dialog);
    right->setGeometry(130, 5, 125, 60);
    auto* option = new QRadioButton(QStringLiteral("Select columns"), right);
    option->setGeometry(5, 30, 110, 20);
    auto* over = new QPushButton(QStringLiteral("Chose..."), right);
    over->setGeometry(45, 28, 70, 22);
    auto* below = new QGroupBox(&dialog);
    below->setGeometry(5, 70, 250, 20);
    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    ok->setGeometry(150, 93, 50, 5);
    auto* cancel = new QPushButton(QStringLiteral("No"), &dialog);
    cancel->setGeometry(205, 93, 50, 5);
    ASSERT_EQ(qv::ui::clippedCaptions(&dialog),
              (QStringList{QStringLiteral("Only current selected rows"), QStringLiteral("Select columns")}));

    qv::ui::fitCaptions(&dialog);
    EXPECT_TRUE(qv::ui::clippedCaptions(&dialog).isEmpty());
    // The button clears the option's text; the frames stay apart and inside the window.
    EXPECT_GE(over->x(), option->x() + option->sizeHint().width());
    EXPECT_GT(right->x(), left->geometry().right());
    EXPECT_LE(right->geometry().right(), dialog.width() - 1);
    EXPECT_LE(over->geometry().right(), right->width() - 1);
    // The frame of another row that spanned the window still does; its buttons keep to its right.
    EXPECT_EQ(below->geometry(), QRect(5, 70, 250 + dialog.width() - 260, 20));
    EXPECT_EQ(cancel->x(), 205 + dialog.width() - 260);
    EXPECT_EQ(ok->x(), 150 + dialog.width() - 260);
    EXPECT_GT(dialog.width(), 260);
    EXPECT_EQ(dialog.minimumWidth(), dialog.maximumWidth());
}

// A dialog with an owner starts 100 pixels wide until it is sized: fitted before that, it comes out as
// the same dialog sized to its controls first, its tab page widened with it rather than moved.
TEST(CaptionFit, AnOwnedWindowNotSizedYetFitsAsItsDesign)
{
    QWidget owner;
    const auto build = [](QDialog& dialog) {
        auto* tabs = new QTabWidget(&dialog);
        tabs->setObjectName(QStringLiteral("tabs"));
        tabs->addTab(new QWidget, QStringLiteral("Items"));
        tabs->setGeometry(5, 5, 250, 80);
        auto* run = new QPushButton(QStringLiteral("Synchronization now"), &dialog);
        run->setGeometry(150, 90, 50, 22);
        auto* close = new QPushButton(QStringLiteral("Close"), &dialog);
        close->setObjectName(QStringLiteral("close"));
        close->setGeometry(205, 90, 50, 22);
    };
    QDialog sized;
    sized.resize(255, 120); // as far as the controls reach
    build(sized);
    QDialog owned(&owner);
    ASSERT_LT(owned.width(), 255);
    build(owned);
    qv::ui::fitCaptions(&sized);
    qv::ui::fitCaptions(&owned);
    auto* tabs = owned.findChild<QTabWidget*>(QStringLiteral("tabs"));
    auto* close = owned.findChild<QPushButton*>(QStringLiteral("close"));
    EXPECT_EQ(owned.width(), sized.width());
    EXPECT_EQ(tabs->geometry(), sized.findChild<QTabWidget*>(QStringLiteral("tabs"))->geometry());
    EXPECT_EQ(close->geometry(), sized.findChild<QPushButton*>(QStringLiteral("close"))->geometry());
    EXPECT_EQ(tabs->x(), 5);
    EXPECT_EQ(tabs->geometry().right(), close->geometry().right()) << "the page keeps to the buttons' right edge";
    EXPECT_TRUE(qv::ui::clippedCaptions(&owned).isEmpty());
}

TEST(CaptionFit, AWindowWhoseCaptionsFitKeepsItsDesign)
{
    QDialog dialog;
    dialog.setFixedSize(300, 80);
    auto* label = new QLabel(QStringLiteral("Name"), &dialog);
    label->setGeometry(10, 10, 100, 20);
    auto* wrapped = new QLabel(QStringLiteral("A long explanation that wraps onto the next lines"), &dialog);
    wrapped->setWordWrap(true);
    wrapped->setGeometry(10, 40, 80, 40);
    qv::ui::fitCaptions(&dialog);
    EXPECT_EQ(label->geometry(), QRect(10, 10, 100, 20));
    EXPECT_EQ(wrapped->geometry(), QRect(10, 40, 80, 40));
    EXPECT_EQ(dialog.size(), QSize(300, 80));
}

} // namespace
