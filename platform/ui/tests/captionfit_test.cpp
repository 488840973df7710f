// Captions cut by a design drawn for another font: what is widened, what moves over to make room,
// how the window grows, and that a window whose captions fit is left exactly as designed.
#include "captionfit.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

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
    ASSERT_EQ(qv::ui::clippedCaptions(&dialog),
              (QStringList{QStringLiteral("Total number of records read"), QStringLiteral("Only current selected rows")}));

    qv::ui::fitCaptions(&dialog);
    EXPECT_TRUE(qv::ui::clippedCaptions(&dialog).isEmpty());
    const int grown = label->width() - 40;
    EXPECT_GT(grown, 0);
    EXPECT_EQ(label->pos(), QPoint(10, 10));
    EXPECT_EQ(field->x(), 60 + grown);  // on the label's row: moved over
    EXPECT_EQ(below->x(), 60);          // another row: stays
    EXPECT_GE(dialog.width(), field->geometry().right() + 1);
    EXPECT_EQ(dialog.minimumWidth(), dialog.maximumWidth()); // a fixed window stays fixed
    EXPECT_EQ(button->width(), 40);     // a short caption that fits is not blown up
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
