// The chart frame on the field charts: screen commands, stored properties, caption fitting, zoom,
// focus and its colours, resizing, the popup menu, printing and copying.
#include "controlharness.h"
#include "controlfixture.h"
#include "fieldchart.h"
#include "olecolor.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPrinter>
#include <QSignalSpy>
#include <QTest>
#include <QTemporaryDir>
#include <QToolButton>

namespace qv::charts {
namespace {

using testing::ControlTestScope;

TEST(ChartFrameTest, ControlStatusAndCommands)
{
    ControlTestScope scope;
    qv::datasource::ClsRecordset rs; // outlives the chart bound to it
    FieldChart chart(FieldChart::Kind::AccountType);
    // Until a recordset is set, even the supported word is answered with the error status.
    EXPECT_EQ(chart.GetControlStatus(QStringLiteral("Print")), U_Err) << "no data source";
    chart.setChartRecordset(&rs);
    struct Case {
        const char* word;
        Enum_GetControlStatus status;
    };
    // The match is exact and case-sensitive: "Print" is known, "print" and the empty word are not.
    for (const Case& c : {Case{"Print", U_Yes}, Case{"Copy", U_Err}, Case{"print", U_Err}, Case{"", U_Err}})
        EXPECT_EQ(chart.GetControlStatus(QString::fromLatin1(c.word)), c.status) << c.word;

    // An unsupported command returns true and puts up one box, with the word repeated as it was
    // given.
    EXPECT_TRUE(chart.ControlCommand(QStringLiteral("print")));
    ASSERT_EQ(scope.port->records().size(), 1);
    EXPECT_EQ(scope.port->records()[0].request.title, QStringLiteral("ControlCommand"));
    EXPECT_EQ(scope.port->records()[0].request.text, QStringLiteral("不支持print方法！"));
}

TEST(ChartFrameTest, StoredPropertiesRoundTrip)
{
    ControlTestScope scope;
    struct Case {
        FieldChart::Kind kind;
        const char* bagCaption;
    };
    for (const Case& c : {Case{FieldChart::Kind::AccountType, "AccountType"}, Case{FieldChart::Kind::State, "State"},
                          Case{FieldChart::Kind::Industry, "Industry"}}) {
        FieldChart fresh(c.kind);
        // An empty bag stands for a control stored with nothing changed, so each value read back
        // is the default. The caption's default depends on the kind of chart.
        fresh.ReadProperties(ChartPropertyBag());
        EXPECT_EQ(fresh.Caption(), QString::fromLatin1(c.bagCaption)) << "a missing Caption reads as its default";
        EXPECT_EQ(fresh.FontSize(), 8.0);
        EXPECT_EQ(fresh.FontName(), QStringLiteral("MS Sans Serif"));
        EXPECT_EQ(fresh.DisplayColsNumber(), 8);
        ChartPropertyBag bag;
        fresh.WriteProperties(bag);
        // CaptionFont is written even for a chart at its defaults, so it is the one key left.
        EXPECT_EQ(bag.keys(), QStringList{QStringLiteral("CaptionFont")}) << "values equal to their default are left out";
    }

    qv::datasource::ClsRecordset rs; // outlives the chart bound to it
    FieldChart chart(FieldChart::Kind::AccountType);
    chart.setChartRecordset(&rs);
    chart.setCaption(QStringLiteral("Accounts"));
    chart.setFontSize(10);
    chart.setFontName(QStringLiteral("Arial"));
    // OLE colours keep red in the lowest byte, so 0x0000FF is red and 0x00FF00 is green. The
    // palette check at the end goes through oleToColor for that reason.
    chart.setColor_Caption(0x00FF00);
    chart.setColor_Background(0x0000FF);
    chart.setColor_Title_Text(7);
    chart.setDisplayColsNumber(5);
    ChartPropertyBag bag;
    chart.WriteProperties(bag);
    // The lists are compared in order, so this fixes the sequence in which the properties are
    // written as well as their names.
    EXPECT_EQ(bag.keys(), (QStringList{"Caption", "Color_Title_Text", "Color_Caption", "Color_Background", "CaptionFont",
                                       "FontName", "FontSize", "ChartRecordset", "DisplayColsNumber"}));
    // The size is set and read as a plain number but stored as Currency. Storing it as another
    // type would fail here even if the value came back unchanged.
    EXPECT_EQ(bag.stored(QStringLiteral("FontSize")).type(), VarType::Currency);

    FieldChart back(FieldChart::Kind::AccountType);
    back.ReadProperties(bag);
    EXPECT_EQ(back.Caption(), QStringLiteral("Accounts"));
    EXPECT_EQ(back.FontSize(), 10.0);
    EXPECT_EQ(back.FontName(), QStringLiteral("Arial"));
    EXPECT_EQ(back.typeList()->font().pointSizeF(), 10.0) << "the font reaches the children";
    EXPECT_NE(back.captionLabel()->font().pointSizeF(), 10.0) << "but not the caption";
    EXPECT_EQ(back.Color_Caption(), 0x00FF00u);
    EXPECT_EQ(back.Color_Background(), 0x0000FFu);
    EXPECT_EQ(back.Color_Title_Text(), 7u);
    EXPECT_EQ(back.DisplayColsNumber(), 5);
    // The bag carries a reference to the recordset and not a copy of it, so the chart read back
    // shares the one declared above and must go before it does.
    EXPECT_EQ(back.ChartRecordset(), &rs);
    EXPECT_EQ(back.palette().color(QPalette::Window), qv::ui::oleToColor(0x0000FF));
}

TEST(ChartFrameTest, LookPropertiesAreSetByName)
{
    FieldChart chart(FieldChart::Kind::State);
    // QObject::setProperty returns true for a declared property that accepts the value. For an
    // unknown name it returns false and quietly adds a dynamic property, so the result has to be
    // checked too.
    EXPECT_TRUE(chart.setProperty("FontSize", 12.0));
    EXPECT_TRUE(chart.setProperty("FontName", QStringLiteral("Arial")));
    EXPECT_TRUE(chart.setProperty("Color_Caption", quint32(0x112233)));
    EXPECT_EQ(chart.FontSize(), 12.0);
    EXPECT_EQ(chart.FontName(), QStringLiteral("Arial"));
    EXPECT_EQ(chart.Color_Caption(), 0x112233u);
}

TEST(ChartFrameTest, DisplayColsNumberIsClamped)
{
    FieldChart chart(FieldChart::Kind::AccountType);
    // The range is 1 to 12: -5 and 0 rise to 1, 13 and 100 drop to 12, and both limits and 7 stay
    // as they are.
    for (const auto& [in, out] : {std::pair{0, 1}, {-5, 1}, {13, 12}, {100, 12}, {12, 12}, {1, 1}, {7, 7}}) {
        chart.setDisplayColsNumber(in);
        EXPECT_EQ(chart.DisplayColsNumber(), out) << in;
    }
}

TEST(ChartFrameTest, CaptionTabFitsItsText)
{
    FieldChart chart(FieldChart::Kind::AccountType);
    chart.resize(600, 300);
    chart.show();
    // Measured with the label's own font, so the expected widths hold whatever font the platform
    // supplies.
    const QFontMetrics fm(chart.captionLabel()->font());
    chart.setCaption(QStringLiteral("R&D"));
    EXPECT_EQ(chart.captionLabel()->text(), QStringLiteral("R&D")) << "an ampersand is shown as it stands";
    EXPECT_EQ(chart.captionLabel()->textFormat(), Qt::PlainText);
    // The caption is padded with three blanks on each side and the tab is one BW wider than that
    // text. With an empty caption the two paddings remain, which makes the six blanks below.
    EXPECT_EQ(chart.captionLabel()->width(), fm.horizontalAdvance(QStringLiteral("   R&D   ")) + ChartFrame::BW);
    chart.setCaption(QString());
    EXPECT_EQ(chart.captionLabel()->width(), fm.horizontalAdvance(QStringLiteral("      ")) + ChartFrame::BW)
        << "an empty caption is six blanks wide";
    EXPECT_EQ(chart.captionSpace()->width(), chart.captionLabel()->width());
    EXPECT_EQ(chart.captionSpace()->height(), 3 * ChartFrame::BW);
    // The label starts where the strip above it ends, so its top must equal the strip's height of
    // 3 * BW.
    EXPECT_EQ(chart.captionLabel()->y(), 3 * ChartFrame::BW);
}

TEST(ChartFrameTest, ResizeToFiftyPixelsMovesOnlyTheCaption)
{
    FieldChart chart(FieldChart::Kind::AccountType);
    chart.resize(600, 300);
    chart.show();
    chart.setCaption(QStringLiteral("Accounts"));
    // The layout at a normal size is remembered here, to be compared after each resize that is too
    // small to lay out.
    const QRect zoom = chart.zoomButton()->geometry();
    const QRect type = chart.typeList()->geometry();
    const QRect view = chart.chartView()->geometry();
    // QRect::right() is the last pixel inside, one less than the edge. A gap of 10 in a width of
    // 600 therefore gives 589, and the extra 1 in the lines below has the same cause.
    EXPECT_EQ(zoom.right(), 600 - 10 - 1);
    EXPECT_EQ(type.right(), zoom.left() - 10 - 1);
    EXPECT_EQ(view.top(), chart.captionLabel()->geometry().bottom() + 1 + 3);
    // Three pixels are left free on each side of the view, so 594 of 600 remain.
    EXPECT_EQ(view.width(), 600 - 6);

    // The larger font changes the text width, so a caption that was not measured again would show
    // up in the loop.
    chart.setCaptionFont(QFont(chart.captionLabel()->font().family(), 20));
    // Each size has at least one side of 50 or less: the width, the height, or both. One short
    // side is enough to stop the layout, and 50 itself counts as too small.
    for (const QSize size : {QSize(50, 300), QSize(600, 50), QSize(30, 30)}) {
        chart.resize(size);
        EXPECT_EQ(chart.zoomButton()->geometry(), zoom);
        EXPECT_EQ(chart.typeList()->geometry(), type);
        EXPECT_EQ(chart.chartView()->geometry(), view);
        const QFontMetrics fm(chart.captionLabel()->font());
        // At these sizes the width is the bare text with its padding; the BW added at normal sizes
        // is absent.
        EXPECT_EQ(chart.captionLabel()->width(), fm.horizontalAdvance(QStringLiteral("   Accounts   ")))
            << "the caption is measured again";
    }
    chart.resize(700, 300);
    // Layout resumes as soon as both sides are large enough, with the same gap of 10: the right
    // edge is at 689.
    EXPECT_EQ(chart.zoomButton()->geometry().right(), 700 - 10 - 1);
}

TEST(ChartFrameTest, ZoomClicksAlternate)
{
    FieldChart chart(FieldChart::Kind::AccountType);
    QList<int> modes;
    // The mode is passed by reference, so a handler can write to it. The handler writes 7, and the
    // next click must still give the other mode.
    QObject::connect(&chart, &ChartFrame::Zoom, [&](int& mode) {
        modes.append(mode);
        mode = 7; // ignored
    });
    EXPECT_EQ(chart.zoomTag(), QStringLiteral("0"));
    chart.zoomButton()->click();
    EXPECT_EQ(chart.zoomTag(), QStringLiteral("1"));
    chart.zoomButton()->click();
    EXPECT_EQ(chart.zoomTag(), QStringLiteral("0"));
    // The first click goes from tag "0" to "1" and reports ZoomOut; the second goes back and
    // reports Zoomin.
    EXPECT_EQ(modes, (QList<int>{ZoomOut, Zoomin}));
}

TEST(ChartFrameTest, FocusColoursAndCancelledExit)
{
    FieldChart chart(FieldChart::Kind::AccountType);
    const QColor border = qv::ui::oleToColor(kActiveBorderColor);
    const QColor caption = qv::ui::oleToColor(kDefaultColorCaption);
    QStringList events;
    bool cancel = false;
    QObject::connect(&chart, &ChartFrame::EnterFocus, [&] { events << "enter"; });
    QObject::connect(&chart, &ChartFrame::ChartStatusChange, [&] { events << "status"; });
    // The exit handler answers through its reference argument. It reads cancel at the time of the
    // event, so the test can switch between refusing and allowing without connecting again.
    QObject::connect(&chart, &ChartFrame::ExitFocus, [&](bool& c) {
        events << "exit";
        c = cancel;
    });
    EXPECT_EQ(chart.borderColor(), border);
    // Called directly, with no window shown, so the colours and the order of events are tested
    // without depending on the window system.
    chart.focusEntered();
    EXPECT_TRUE(chart.HasFocus());
    EXPECT_EQ(chart.borderColor(), caption);
    EXPECT_EQ(chart.captionLabel()->palette().color(QPalette::Window), caption);
    EXPECT_EQ(events, (QStringList{"enter", "status"}));

    events.clear();
    cancel = true;
    // ExitFocus is raised first, and the flag, the colours and the status event change after it is
    // answered. A refusal therefore leaves nothing to undo.
    chart.focusLeft();
    EXPECT_TRUE(chart.HasFocus());
    EXPECT_EQ(chart.borderColor(), caption) << "a cancelled leave keeps the focus colours";
    EXPECT_EQ(events, QStringList{"exit"}) << "and raises no status change";

    events.clear();
    cancel = false;
    chart.focusLeft();
    EXPECT_FALSE(chart.HasFocus());
    EXPECT_EQ(chart.borderColor(), border);
    EXPECT_EQ(chart.captionSpace()->palette().color(QPalette::Window), border);
    EXPECT_EQ(events, (QStringList{"exit", "status"}));
}

TEST(ChartFrameTest, RealFocusMovesRaiseTheEvents)
{
    QWidget host;
    auto* chart = new FieldChart(FieldChart::Kind::AccountType, &host);
    auto* other = new QComboBox(&host);
    other->move(0, 300);
    int enters = 0;
    QObject::connect(chart, &ChartFrame::EnterFocus, [&] { ++enters; });
    // This handler refuses every attempt to leave, so the combo box cannot keep the focus.
    QObject::connect(chart, &ChartFrame::ExitFocus, [&](bool& c) { c = true; });
    host.resize(700, 400);
    host.show();
    host.activateWindow();
    // Focus changes reach widgets in the active window, so the test stops here if the platform
    // does not activate it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    chart->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(chart->HasFocus());
    other->setFocus();
    // Lets pending events run before the focus is checked, since the refusal is judged by where
    // the focus ends up and not by where setFocus first put it.
    QApplication::processEvents();
    EXPECT_TRUE(chart->HasFocus());
    // The focus may return to the frame or to one of its children; either counts as being back in
    // the chart.
    EXPECT_TRUE(chart->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == chart)
        << "a cancelled leave gives the focus back";
    EXPECT_EQ(enters, 1) << "getting the focus back is no new entry";
}

TEST(ChartFrameTest, PopupMenuOpensOnlyWithTheFocus)
{
    QWidget host;
    auto* chart = new FieldChart(FieldChart::Kind::AccountType, &host);
    auto* other = new QComboBox(&host);
    other->move(0, 300);
    auto* refusing = new FieldChart(FieldChart::Kind::State, &host);
    refusing->move(0, 330);
    // A control that cannot take the focus (as when the host keeps it away) opens no menu.
    for (QWidget* w : refusing->findChildren<QWidget*>())
        w->setFocusPolicy(Qt::NoFocus);
    // findChildren does not return the chart itself, so its own policy has to be cleared as well.
    refusing->setFocusPolicy(Qt::NoFocus);
    host.resize(700, 700);
    host.show();
    host.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    EXPECT_EQ(chart->popupMenu()->actions().value(0)->text(), QStringLiteral("Copy as &Bitmap"));
    EXPECT_TRUE(chart->ShowPopupMenu(chart->mapToGlobal(QPoint(5, 5))));
    EXPECT_TRUE(chart->popupMenu()->isVisible());
    // An open popup takes the input in Qt, so it is closed before the focus is moved to the combo
    // box.
    chart->popupMenu()->hide();

    // Moves the focus out of both charts, so that the refusing chart would have to take it in
    // order to open its menu.
    other->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(refusing->ShowPopupMenu(refusing->mapToGlobal(QPoint(5, 5))));
    EXPECT_FALSE(refusing->popupMenu()->isVisible());
}

TEST(ChartFrameTest, PrintsAndCopiesTheChart)
{
    ControlTestScope scope;
    qv::datasource::ClsRecordset rs; // outlives the chart bound to it
    FieldChart chart(FieldChart::Kind::AccountType);
    chart.resize(600, 300);
    fixture::fillAccountTypes(rs);
    chart.setChartRecordset(&rs);
    // The recordset is filled and bound first, so there is data to draw when the chart is
    // initialised.
    chart.DisplayChartInit();

    QTemporaryDir dir;
    QPrinter good;
    good.setOutputFormat(QPrinter::PdfFormat);
    good.setOutputFileName(dir.filePath(QStringLiteral("chart.pdf")));
    // printOn returns true on failure: false here goes with a file that has content, true below
    // goes with an error box. PDF output makes the test independent of an installed printer.
    EXPECT_FALSE(chart.printOn(good));
    EXPECT_GT(QFileInfo(dir.filePath(QStringLiteral("chart.pdf"))).size(), 0);
    EXPECT_TRUE(scope.port->records().isEmpty());

    QPrinter bad;
    bad.setOutputFormat(QPrinter::PdfFormat);
    // The folder does not exist, so the output file cannot be created and printing fails.
    bad.setOutputFileName(dir.filePath(QStringLiteral("missing/folder/chart.pdf")));
    EXPECT_TRUE(chart.printOn(bad));
    // The good print left no box, so this single title belongs to the failed one.
    EXPECT_EQ(scope.titles(), QStringList{QStringLiteral("ChartsPrint")});

    ASSERT_TRUE(chart.CopyAsBitmap().ok());
    const QImage copied = QGuiApplication::clipboard()->image();
    // The picture covers the chart view alone, without the caption and buttons of the frame around
    // it.
    EXPECT_EQ(copied.size(), chart.chartView()->size());
}

} // namespace
} // namespace qv::charts
