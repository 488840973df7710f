// The user-command buttons: which bar each style goes to, their order, widths and gaps, the
// clearance from the caption band's left-hand contents in every style, the command bar's strip
// below the horizontal bar, and their enabled states.
#include "gridfixture.h"

#include "language.h"
#include "olecolor.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <algorithm>

namespace {

using gridtest::GridFixture;
using gridtest::kPx;
using qv::controls::UserCommandStyle;
using namespace qv::grid;
using namespace qv::datasource;

constexpr int kBorder = 2; // the caption frame's border width, in pixels

class UserCommandsTest : public GridFixture {
protected:
    void SetUp() override
    {
        GridFixture::SetUp();
        grid->InitDisplay();
    }
    void add(const char* name, UserCommandStyle style, const char* caption = nullptr)
    {
        (void)grid->GridUserCommands().Add(QString::fromUtf8(name),
                                           QString::fromUtf8(caption != nullptr ? caption : name), style);
    }
    QPushButton* button(const char* name) const
    {
        for (QPushButton* b : grid->UserCommand())
            if (b->objectName() == QString::fromUtf8(name))
                return b;
        return nullptr;
    }
    QStringList names(const QList<QPushButton*>& buttons) const
    {
        QStringList out;
        for (QPushButton* b : buttons)
            out.append(b->objectName());
        return out;
    }
    // The buttons in a row at top y, left to right.
    QList<QPushButton*> row(int top) const
    {
        QList<QPushButton*> out;
        for (QPushButton* b : grid->UserCommand())
            if (b->y() == top)
                out.append(b);
        std::sort(out.begin(), out.end(), [](QPushButton* a, QPushButton* b) { return a->x() < b->x(); });
        return out;
    }
    static int right(const QWidget* w) { return w->x() + w->width(); }
    static void expectGaps(const QList<QPushButton*>& buttons, int gap)
    {
        for (qsizetype i = 1; i < buttons.size(); ++i)
            EXPECT_EQ(buttons.at(i)->x() - right(buttons.at(i - 1)), gap) << buttons.at(i)->objectName().toStdString();
    }
};

TEST_F(UserCommandsTest, NoCommandsLeaveOnlyTheTemplate)
{
    add("Month", UserCommandStyle::CaptionBar);
    grid->SetupUserCommands();
    ASSERT_EQ(grid->UserCommand().size(), 1);
    (void)grid->GridUserCommands().Clear();
    const QRect surface = grid->Picture1()->geometry();
    grid->SetupUserCommands();
    EXPECT_TRUE(grid->UserCommand().isEmpty());
    EXPECT_EQ(grid->Picture1()->geometry(), surface);
    EXPECT_EQ(grid->UserCommand0().width, 800);
    EXPECT_EQ(grid->UserCommand0().height, 315);
}

TEST_F(UserCommandsTest, CaptionBarCommandsStandRightAlignedInCollectionOrderWithoutACommandBar)
{
    const qint32 rowsBefore = grid->layoutState().ShownRowCount;
    for (const char* name : {"Month", "Quarter", "Year"})
        add(name, UserCommandStyle::CaptionBar);
    grid->ResizeGrid();
    const auto top = row(2 * kBorder);
    EXPECT_EQ(names(top), (QStringList{QStringLiteral("Month"), QStringLiteral("Quarter"), QStringLiteral("Year")}));
    ASSERT_EQ(top.size(), 3);
    EXPECT_EQ(right(top.last()), grid->width() - 4 * kBorder);
    expectGaps(top, 3);
    for (QPushButton* b : top) {
        // The set width, or more where the caption needs it (never cut); each edge on its nearest pixel.
        const int needed = QFontMetrics(b->font()).horizontalAdvance(QLatin1Char(' ') + b->text() + QStringLiteral("  "));
        EXPECT_NEAR(b->width(), std::max(800.0 / kPx, double(needed)), 1.0) << b->text().toStdString();
        EXPECT_EQ(b->height(), 315 / kPx);
        EXPECT_TRUE(b->isVisibleTo(grid.get()));
    }
    EXPECT_EQ(grid->layoutState().ShownRowCount, rowsBefore); // no strip was reserved
}

TEST_F(UserCommandsTest, CommandBarHoldsBothGroupsOnOneRowBelowTheBarAndOverlapsWhereTheyMeet)
{
    rows(40);
    grid->InitDisplay();
    const qint32 rowsBefore = grid->layoutState().ShownRowCount;
    for (const char* name : {"Pick", "New", "Edit", "Remove", "Refresh", "Merge", "Split"})
        add(name, UserCommandStyle::CommandBarLeft);
    for (const char* name : {"Help", "Close", "Print", "Mail", "Fax"})
        add(name, UserCommandStyle::CommandBarRight);
    grid->setUserCommandsWidth(1200); // both groups together are wider than the grid
    grid->ResizeGrid();
    const QScrollBar* bar = grid->Hsl_Col();
    const int barBottom = bar->y() + bar->height();
    // Centred between the bar and the grid's bottom edge, in twips rounded to whole twips.
    const int top = qRound((double(grid->height() * kPx - barBottom * kPx - 315) / 2 + barBottom * kPx)) / kPx;
    const auto buttons = row(top);
    ASSERT_EQ(buttons.size(), 12);
    EXPECT_GE(top, barBottom);
    EXPECT_LE(top + 315 / kPx, grid->height());
    const auto left = grid->UserCommand().mid(5); // created after the right-hand group
    EXPECT_EQ(names(left), (QStringList{QStringLiteral("Pick"), QStringLiteral("New"), QStringLiteral("Edit"),
                                        QStringLiteral("Remove"), QStringLiteral("Refresh"), QStringLiteral("Merge"),
                                        QStringLiteral("Split")}));
    EXPECT_EQ(left.first()->x(), 4);
    expectGaps(left, 3);
    const auto rightGroup = grid->UserCommand().mid(0, 5);
    EXPECT_EQ(names(rightGroup), (QStringList{QStringLiteral("Help"), QStringLiteral("Close"), QStringLiteral("Print"),
                                              QStringLiteral("Mail"), QStringLiteral("Fax")}));
    EXPECT_EQ(right(rightGroup.last()), grid->width() - 4 * kBorder);
    expectGaps(rightGroup, 3);
    EXPECT_GT(right(left.last()), rightGroup.first()->x()); // no wrapping, no collision check
    // The command bar's strip costs whole rows and leaves the surface above the bar.
    EXPECT_LT(grid->layoutState().ShownRowCount, rowsBefore);
    EXPECT_LE(grid->Picture1()->geometry().bottom(), bar->y());
    EXPECT_TRUE(row(2 * kBorder).isEmpty());
}

// A host that adds its commands after the grid was laid out and then shows its rows (as the pop-ups
// do) gets the command bar's strip: the buttons stand below the bar, inside the grid.
TEST_F(UserCommandsTest, CommandsAddedAfterTheLayoutGetTheirStripAtTheNextDisplay)
{
    rows(40);
    add("Pick", UserCommandStyle::CommandBarLeft);
    add("Close", UserCommandStyle::CommandBarRight);
    grid->InitDisplay();
    const QScrollBar* bar = grid->Hsl_Col();
    ASSERT_EQ(grid->UserCommand().size(), 2);
    for (const QPushButton* b : grid->UserCommand()) {
        EXPECT_GE(b->y(), bar->y() + bar->height()) << b->objectName().toStdString();
        EXPECT_LE(b->y() + b->height(), grid->height()) << b->objectName().toStdString();
    }
    EXPECT_LE(grid->Picture1()->geometry().bottom(), bar->y());
}

TEST_F(UserCommandsTest, AutoSizedWidthsFollowTheCaptionsWithThreePixelGaps)
{
    grid->setUserCommandsAutoSize(true);
    add("M", UserCommandStyle::CaptionBar, "M");
    add("Q", UserCommandStyle::CaptionBar, "Quarterly figures");
    add("L", UserCommandStyle::CommandBarLeft, "Pick");
    add("L2", UserCommandStyle::CommandBarLeft, "Pick and close");
    add("R", UserCommandStyle::CommandBarRight, "Close");
    add("R2", UserCommandStyle::CommandBarRight, "Close the list");
    grid->setUserCommandsFontSize(10); // a layout occasion
    const QFontMetrics metrics(grid->UserCommand0().font);
    for (QPushButton* b : grid->UserCommand())
        EXPECT_EQ(b->width(), metrics.horizontalAdvance(QLatin1Char(' ') + b->text() + QStringLiteral("  ")))
            << b->text().toStdString();
    EXPECT_NE(button("M")->width(), button("Q")->width());
    EXPECT_EQ(button("M")->font().pointSizeF(), 10.0);
    expectGaps({button("M"), button("Q")}, 3);
    expectGaps({button("L"), button("L2")}, 3);
    expectGaps({button("R"), button("R2")}, 3);
}

TEST_F(UserCommandsTest, CaptionBarButtonsKeepClearOfTheBandsLeftHandContentsInEveryStyle)
{
    grid->setCaption(QStringLiteral("Orders"));
    const char* const many[] = {"One", "Two", "Three", "Four", "Five", "Six", "Seven",
                                "Eight", "Nine", "Ten", "Eleven", "Twelve", "Thirteen", "Fourteen"};
    for (const char* name : many)
        add(name, UserCommandStyle::CaptionBar);
    struct Case {
        qint32 style;
        int firstLeft; // pixels
    };
    grid->setStyle(1);
    grid->ResizeGrid();
    const int afterCancel = right(grid->Cmd_Undo()) + 5;
    grid->setStyle(2);
    grid->ResizeGrid();
    const int afterFind = right(grid->Cmd_Find()) + 5;
    const int afterCaption = kBorder + grid->LayoutWidth(0) / kPx + 5;
    for (const Case& c : {Case{0, afterCaption}, Case{1, afterCancel}, Case{2, afterFind}, Case{99, 5}}) {
        grid->setStyle(c.style);
        grid->ResizeGrid();
        const auto top = row(2 * kBorder);
        ASSERT_EQ(top.size(), 14) << c.style;
        EXPECT_EQ(names(top).first(), QStringLiteral("One")) << c.style;
        EXPECT_EQ(top.first()->x(), c.firstLeft) << c.style;
        expectGaps(top, 3);
        EXPECT_GT(right(top.last()), grid->width()) << c.style; // the rest run off the right edge
    }
    // With room to spare the group stays right-aligned.
    (void)grid->GridUserCommands().Clear();
    add("One", UserCommandStyle::CaptionBar);
    grid->setStyle(99);
    grid->ResizeGrid();
    EXPECT_EQ(right(button("One")), grid->width() - 4 * kBorder);
}

TEST_F(UserCommandsTest, ALockedDataSourceDisablesOnlyTheCaptionBarButtons)
{
    add("Month", UserCommandStyle::CaptionBar);
    add("Pick", UserCommandStyle::CommandBarLeft);
    add("Close", UserCommandStyle::CommandBarRight);
    struct Case {
        bool bound;
        bool locked;
        bool captionEnabled;
    };
    for (const Case& c : {Case{true, false, true}, Case{true, true, false}, Case{false, false, false}}) {
        rs.setLocked(c.locked);
        grid->setGridRecordset(c.bound ? &rs : nullptr);
        grid->SetupUserCommands();
        EXPECT_EQ(button("Month")->isEnabled(), c.captionEnabled) << c.bound << c.locked;
        EXPECT_TRUE(button("Pick")->isEnabled()) << c.bound << c.locked;
        EXPECT_TRUE(button("Close")->isEnabled()) << c.bound << c.locked;
    }
    rs.setLocked(false);
}

TEST_F(UserCommandsTest, AClickRaisesTheCommandsName)
{
    struct Host : GridListener {
        void UserCommand(const QString& Name) override { names.append(Name); }
        QStringList names;
    } host;
    grid->addListener(&host);
    add("Pick", UserCommandStyle::CommandBarLeft, "Pick it");
    grid->SetupUserCommands();
    button("Pick")->click();
    EXPECT_EQ(host.names, QStringList{QStringLiteral("Pick")});
    grid->removeListener(&host);
}

} // namespace

namespace {

struct UserCommandLanguageCase {
    const char* tag;
    qv::text::Language language;
};

// The caption bar in each style with commands in both bars, with and without the focus, in each
// language; the pictures go to QUORVEL_SCREENSHOT_DIR when it names a folder.
class CaptionBarShots : public GridFixture, public ::testing::WithParamInterface<UserCommandLanguageCase> {
protected:
    void SetUp() override
    {
        qv::text::setLanguageOverride(GetParam().language); // the band's texts are read at creation
        GridFixture::SetUp();
    }
    void TearDown() override
    {
        GridFixture::TearDown();
        qv::text::setLanguageOverride(std::nullopt);
    }
};

TEST_P(CaptionBarShots, StylesWithCommandsInBothBars)
{
    const bool zh = GetParam().language == qv::text::Language::Chinese;
    rows(8);
    grid->resize(760, 300);
    grid->setCaption(zh ? QStringLiteral("订单") : QStringLiteral("Orders"));
    const char* const en[] = {"Month", "Quarter", "Year", "Pick", "New", "Close"};
    const char* const cn[] = {"月", "季度", "年", "选取", "新建", "关闭"};
    const UserCommandStyle styles[] = {UserCommandStyle::CaptionBar,     UserCommandStyle::CaptionBar,
                                       UserCommandStyle::CaptionBar,     UserCommandStyle::CommandBarLeft,
                                       UserCommandStyle::CommandBarLeft, UserCommandStyle::CommandBarRight};
    for (int i = 0; i < 6; ++i)
        (void)grid->GridUserCommands().Add(QString::fromLatin1(en[i]), QString::fromUtf8(zh ? cn[i] : en[i]), styles[i]);
    grid->setUserCommandsAutoSize(true);
    grid->InitDisplay();
    grid->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(grid.get()));
    const QString dir = qEnvironmentVariable("QUORVEL_SCREENSHOT_DIR");
    for (const qint32 style : {0, 1, 2, 99}) {
        for (const bool focus : {false, true}) {
            grid->setStyle(style);
            grid->ResizeGrid();
            if (focus) {
                grid->enterFocus();
            } else if (grid->HasFocus()) {
                ASSERT_TRUE(grid->exitFocus());
            }
            const QImage image = grid->grab().toImage();
            if (style != 99) {
                // The caption tab shows the focus: the caption colour, else the active border's.
                const QPoint tab = grid->Lbl_Caption()->geometry().topLeft() + QPoint(2, 2);
                const quint32 expected = focus ? grid->Color_Caption() : 0x8000000Au;
                if (style != 2) {
                    EXPECT_EQ(image.pixelColor(tab).rgb(), qv::ui::oleToColor(expected).rgb()) << style << focus;
                }
            }
            // Every user button stands inside the band or the bar, none on the table.
            const QRect table = grid->Picture1()->geometry();
            for (QPushButton* b : grid->UserCommand())
                EXPECT_FALSE(b->geometry().intersects(table)) << b->objectName().toStdString() << style;
            if (!dir.isEmpty()) {
                const QString file = QStringLiteral("%1/grid-captionbar-%2-style%3-%4.png")
                                         .arg(dir, QString::fromLatin1(GetParam().tag))
                                         .arg(style)
                                         .arg(focus ? QStringLiteral("focus") : QStringLiteral("nofocus"));
                EXPECT_TRUE(image.save(file));
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, CaptionBarShots,
                         ::testing::Values(UserCommandLanguageCase{"en", qv::text::Language::English},
                                           UserCommandLanguageCase{"zh", qv::text::Language::Chinese}),
                         [](const auto& info) { return std::string(info.param.tag); });

} // namespace
