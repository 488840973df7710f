// The self-drawn label: even measured heights, sizing to the caption, stored properties with their
// defaults, no repaint before draw(), and one leave notice per pointer exit.
#include "sflabel.h"

#include <QApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace qv::columnbar {
namespace {

TEST(SFLabelTest, MeasuresAnEvenHeightAndSizesItselfToTheCaption)
{
    SFLabel label;
    label.setCaption(QStringLiteral("My Accounts"));
    // The remainder check alone would pass for a height of 0; the comparison with getHeight()
    // below sets the lower bound.
    EXPECT_EQ(label.measuredHeight() % 2, 0);
    EXPECT_GE(label.measuredHeight(), label.getHeight() / 15);
    EXPECT_EQ(label.size(), QSize(label.measuredWidth(), label.measuredHeight()));
    // getWidth() answers in twips, 15 to a pixel, so a label measured 80 pixels wide gives 1200.
    EXPECT_EQ(label.getWidth(), label.measuredWidth() * 15);

    const QSize before = label.size();
    // Must come before the longer caption, which would otherwise resize the label and break the
    // comparison with the earlier size.
    label.setAutoSize(false);
    label.setCaption(QStringLiteral("A much longer caption than before"));
    EXPECT_EQ(label.size(), before);
}

TEST(SFLabelTest, PaintsOnlyWhenAskedAndLoadsItsDefaults)
{
    SFLabel label;
    label.setCaption(QStringLiteral("Tab"));
    const QRgb background = qRgb(0x20, 0x10, 0x5F);
    // Colours carry red in the low byte, so 0x000000FF is pure red and matches qRgb(255, 0, 0)
    // below.
    label.setBorderColor(0x000000FF);
    EXPECT_EQ(label.picture().toImage().pixel(2, label.height() / 2), background) << "no repaint before draw()";
    // False means success here; the next pixel read confirms that the new border colour reached
    // the picture.
    EXPECT_FALSE(label.draw());
    const int h = label.measuredHeight();
    EXPECT_EQ(label.picture().toImage().pixel(h / 2 - 2, h / 2), qRgb(255, 0, 0));

    SFLabel loaded;
    // Only Caption is stored, so the colour and font size read below must come from the defaults.
    loaded.loadProperties({{QStringLiteral("Caption"), QStringLiteral("Stored")}});
    EXPECT_EQ(loaded.caption(), QStringLiteral("Stored"));
    EXPECT_EQ(loaded.borderColor(), 0x00BF7770u);
    EXPECT_EQ(loaded.fontSize(), 8.0);
    EXPECT_EQ(loaded.saveProperties().value(QStringLiteral("Caption")).toString(), QStringLiteral("Stored"));
}

TEST(SFLabelTest, RaisesOneLeaveNoticePerExit)
{
    SFLabel label;
    QSignalSpy leave(&label, &SFLabel::mouseLeave);
    QEvent event(QEvent::Leave);
    // sendEvent delivers before it returns and takes no ownership, so a stack event is enough and
    // the count can be read at once.
    QApplication::sendEvent(&label, &event);
    EXPECT_EQ(leave.count(), 1);
}

} // namespace
} // namespace qv::columnbar
