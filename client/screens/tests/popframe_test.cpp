// The pop-up frame at 15 twips per pixel: the 150-twip border band, the 45-twip margin of a fitted
// control, the 450-twip smallest size, the edge codes with their cursors, the drawn raised edge,
// and the placement next to the anchor on a screen at the origin and on one to its right.
#include "popframe.h"

#include "twipsscale.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QGuiApplication>
#include <QListWidget>
#include <QScreen>

namespace qv::screens::test {
namespace {

// Writes a picture only when QUORVEL_SHOT_DIR names a folder, so an ordinary run leaves no files
// behind. A failed save is reported without ending the calling test.
void saveShot(QWidget& widget, const QString& name)
{
    const QString dir = qEnvironmentVariable("QUORVEL_SHOT_DIR");
    if (!dir.isEmpty()) {
        EXPECT_TRUE(widget.grab().save(QDir(dir).filePath(name)));
    }
}

class PopFrameTest : public testing::Test {
protected:
    void SetUp() override
    {
        // MdlProcessForm keeps static state that outlives a test, so it is reset here and again in
        // TearDown.
        MdlProcessForm::resetForTests();
        m_form.setGeometry(100, 100, 200, 100); // 3000 x 1500 twips
        m_form.show();
        // The expected numbers in these tests assume 15 twips per pixel. On another scale the
        // fatal check in SetUp keeps the test body from running.
        ASSERT_EQ(ui::TwipsScale::forDevice(&m_form).twipsPerPixelX(), 15);
        ASSERT_EQ(ui::TwipsScale::forDevice(&m_form).twipsPerPixelY(), 15);
    }
    void TearDown() override { MdlProcessForm::resetForTests(); }

    // Without a window frame, frameGeometry() equals geometry(), so the tests can set one and
    // compare the other.
    QWidget m_form{nullptr, Qt::Tool | Qt::FramelessWindowHint};
};

TEST_F(PopFrameTest, EdgeCodesAndCursorsFollowTheTenPixelBand)
{
    struct Case {
        float x, y;
        int code;
        Qt::CursorShape cursor;
    };
    // The form is 3000 x 1500 twips and the band limits are exclusive: x = 149 is on the left edge
    // and 150 is not; the right edge starts above 3000 - 150 = 2850, the bottom above 1500 - 150 =
    // 1350. A point in two bands is a corner.
    const Case cases[] = {
        {149, 700, EdgeLeft, Qt::SizeHorCursor},      {150, 700, EdgeNone, Qt::ArrowCursor},
        {0, 0, EdgeTopLeft, Qt::SizeFDiagCursor},     {700, 149, EdgeTop, Qt::SizeVerCursor},
        {2851, 0, EdgeTopRight, Qt::SizeBDiagCursor}, {2851, 700, EdgeRight, Qt::SizeHorCursor},
        {2850, 700, EdgeNone, Qt::ArrowCursor},       {2999, 1499, EdgeBottomRight, Qt::SizeFDiagCursor},
        {700, 1351, EdgeBottom, Qt::SizeVerCursor},   {0, 1400, EdgeBottomLeft, Qt::SizeBDiagCursor},
        {700, 1350, EdgeNone, Qt::ArrowCursor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(GetBorderPosition(&m_form, c.x, c.y), c.code);
        // The same form is used for all rows, so an EdgeNone row also proves that the resize
        // cursor left by the row before is turned back into the arrow.
        SetBorderMousePointer(&m_form, c.x, c.y);
        EXPECT_EQ(m_form.cursor().shape(), c.cursor);
    }
}

TEST_F(PopFrameTest, TheRaisedEdgeAndTheFittedControl)
{
    PopLine::addRaisedEdge(&m_form);
    auto* list = new QListWidget(&m_form);
    list->show();
    SetPopFrmBorder(&m_form);
    FitControlInForm(&m_form, list);
    // 45 / 15 = 3 pixels on each side, which leaves 200 - 6 = 194 by 100 - 6 = 94.
    EXPECT_EQ(list->geometry(), QRect(3, 3, 194, 94)); // 45 twips of margin

    struct Line {
        const char* name;
        qint32 x1, y1, x2, y2;
        QRect pixels;
    };
    // The far lines sit on the last pixel inside the form: 3000 - 15 = 2985 twips is pixel 199,
    // and 1500 - 15 = 1485 is pixel 99. The end point counts as drawn, so a line from 0 to 2985
    // covers 200 pixels, not 199.
    const Line lines[] = {
        {"Lin_Top", 0, 0, 2985, 0, QRect(0, 0, 200, 1)},
        {"Lin_Down", 0, 1485, 2985, 1485, QRect(0, 99, 200, 1)},
        {"Lin_Left", 0, 0, 0, 1485, QRect(0, 0, 1, 100)},
        {"Lin_Right", 2985, 0, 2985, 1485, QRect(199, 0, 1, 100)},
    };
    for (const Line& l : lines) {
        SCOPED_TRACE(l.name);
        auto* line = m_form.findChild<PopLine*>(QLatin1String(l.name));
        ASSERT_NE(line, nullptr);
        EXPECT_EQ((QList<qint32>{line->X1(), line->Y1(), line->X2(), line->Y2()}), (QList<qint32>{l.x1, l.y1, l.x2, l.y2}));
        EXPECT_EQ(line->geometry(), l.pixels);
    }
    // White top and left, black bottom and right: a raised edge.
    const QImage shot = m_form.grab().toImage();
    // The samples are taken at mid-edge, because two lines share each corner pixel and its colour
    // would depend on which is drawn last.
    EXPECT_EQ(shot.pixelColor(100, 0), QColor(Qt::white));
    EXPECT_EQ(shot.pixelColor(0, 50), QColor(Qt::white));
    EXPECT_EQ(shot.pixelColor(100, 99), QColor(Qt::black));
    EXPECT_EQ(shot.pixelColor(199, 50), QColor(Qt::black));
    list->addItems({QStringLiteral("Beijing"), QStringLiteral("Shanghai"), QStringLiteral("Shenzhen")});
    saveShot(m_form, QStringLiteral("popup-frame.png"));

    // A form without one of the lines still gets the others.
    delete m_form.findChild<PopLine*>(QStringLiteral("Lin_Left"));
    // The new size shows that SetPopFrmBorder works from the current size: at 100 pixels wide, the
    // right line moves to x = 99.
    m_form.resize(100, 50);
    SetPopFrmBorder(&m_form);
    EXPECT_EQ(m_form.findChild<PopLine*>(QStringLiteral("Lin_Right"))->geometry(), QRect(99, 0, 1, 50));
}

TEST_F(PopFrameTest, DraggingAnEdgeKeepsThirtyPixels)
{
    struct Case {
        const char* name;
        QRect start; // pixels
        int edge;
        // The last mouse position (sx, sy) and the new one (x, y), in twips from the form's top
        // left corner.
        float sx, sy, x, y;
        QRect end;
        float endSx, endSy;
    };
    // A right or bottom drag moves sx or sy on to the mouse: 3290 - 2990 = 300 twips adds 20
    // pixels. A left or top drag keeps them, since the origin moves with the edge: -250 - 50 =
    // -300 twips shifts the left edge from 100 to 80. Past the 30-pixel limit the opposite edge
    // holds: with the bottom at 200, the top stops at 170.
    const Case cases[] = {
        // Already at the smallest width: the right edge stays where it is.
        {"left edge of a narrow pop-up", QRect(100, 100, 30, 100), EdgeLeft, 50, 700, 200, 700,
         QRect(100, 100, 30, 100), 50, 700},
        {"left edge outwards", QRect(100, 100, 200, 100), EdgeLeft, 50, 700, -250, 700, QRect(80, 100, 220, 100), 50,
         700},
        {"top edge past the bottom", QRect(100, 100, 200, 100), EdgeTop, 700, 50, 700, 3000,
         QRect(100, 170, 200, 30), 700, 50},
        {"bottom-right corner follows the mouse", QRect(100, 100, 200, 100), EdgeBottomRight, 2990, 1490, 3290, 1790,
         QRect(100, 100, 220, 120), 3290, 1790},
        {"right edge inwards stops at the smallest width", QRect(100, 100, 200, 100), EdgeRight, 2990, 700, 0, 700,
         QRect(100, 100, 30, 100), 0, 700},
        {"not an edge", QRect(100, 100, 200, 100), EdgeNone, 0, 0, 500, 500, QRect(100, 100, 200, 100), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_form.setGeometry(c.start);
        // ResizePopFrm writes the mouse position back through these arguments, so it gets copies
        // of the constant row.
        float sx = c.sx;
        float sy = c.sy;
        ResizePopFrm(&m_form, c.edge, c.x, c.y, sx, sy);
        EXPECT_EQ(m_form.frameGeometry(), c.end);
        EXPECT_EQ(sx, c.endSx);
        EXPECT_EQ(sy, c.endSy);
    }
}

TEST(PopFramePlacement, BesideTheAnchorOnEitherScreen)
{
    struct Case {
        const char* name;
        PopRect anchor; // relative to the screen's origin
        qint32 w, h;
        QPoint at; // relative to the screen's origin
    };
    // The pop-up goes below the anchor with right edges aligned: 9000 - 3000 = 6000. If that falls
    // off the left side (2000 - 3000 = -1000), the left edges are aligned instead. Below the
    // anchor, 10800 + 2000 = 12800 passes the screen's 12000, so it goes above at 10500 - 2000 =
    // 8500.
    const Case cases[] = {
        {"no anchor: centred", {}, 3000, 2000, {6000, 5000}},
        {"wide anchor: right edges meet", {5000, 1000, 9000, 1300}, 3000, 2000, {6000, 1300}},
        {"narrow anchor: right edges meet", {7000, 1000, 8000, 1300}, 3000, 2000, {5000, 1300}},
        {"anchor near the left: left edges meet", {500, 1000, 2000, 1300}, 3000, 2000, {500, 1300}},
        {"too wide to left-align: right-aligned, pushed to 0", {7200, 1000, 7800, 1300}, 8000, 2000, {0, 1300}},
        {"near the bottom: above", {5000, 10500, 9000, 10800}, 3000, 2000, {6000, 8500}},
        {"no room above: below, bottom kept on screen", {5000, 1500, 9000, 10800}, 3000, 2000, {6000, 10000}},
        {"taller than the screen: top kept on screen", {5000, 100, 9000, 400}, 3000, 13000, {6000, 0}},
    };
    // The second screen is offset both ways, so a result that forgets to add or subtract the
    // screen's origin fails there.
    const QRect screens[] = {QRect(0, 0, 15000, 12000), QRect(15000, 600, 15000, 12000)};
    for (const QRect& screen : screens) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << " on the screen at " << screen.x());
            PopRect anchor = c.anchor;
            // An all-zero rectangle means there is no anchor. Shifting it would make it non-zero
            // and the centred case would be lost.
            if (!anchor.isZero()) {
                anchor.Left += screen.x();
                anchor.Right += screen.x();
                anchor.Top += screen.y();
                anchor.Bottom += screen.y();
            }
            EXPECT_EQ(popFramePosition(anchor, c.w, c.h, screen), c.at + screen.topLeft());
        }
    }
}

TEST_F(PopFrameTest, WithoutAnAnchorThePopUpIsCentredOnTheMainWindowsScreen)
{
    QWidget main;
    main.show();
    MdlProcessForm::setMainWindow(&main);
    MdlProcessForm::PopAnchorRect = {};
    const QRect area = main.screen()->availableGeometry();
    // The screen area is in pixels and the position in twips, hence the factor 15; 3000 and 1500
    // are the form's own size.
    const QPoint expected(area.x() * 15 + (area.width() * 15 - 3000) / 2, area.y() * 15 + (area.height() * 15 - 1500) / 2);
    EXPECT_EQ(GetPopFrmPosition(&m_form), expected);
    movePopFrm(&m_form, expected);
    EXPECT_EQ(m_form.frameGeometry().topLeft(), QPoint(expected.x() / 15, expected.y() / 15));
    // The pointer is cleared while the local window still exists, so no dangling main window is
    // left behind.
    MdlProcessForm::setMainWindow(nullptr);
}

} // namespace
} // namespace qv::screens::test
