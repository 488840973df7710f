// The sales pipeline control: its lists and their events, the measure choice, redrawing, layout,
// the value box of a stage, copying; and the frames of the pipeline, organisation and business kinds
// (events, bound data-source events, status and commands, stored keys).
#include "controlfixture.h"
#include "controlharness.h"
#include "pipelinefunnel.h"
#include "salespipeline.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QFileInfo>
#include <QPrinter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

namespace qv::charts {
namespace {

using testing::ControlTestScope;

// A point of the chart's picture (twips) in the middle of the slice of row (of four), dy pixels
// below its centre line.
QPointF twipsOfRow(const SalesPipeline& chart, int row, double dy = 0)
{
    // Read from the picture at the time of the call, so the point stays right after a resize. At
    // the design size row 4 is slice 1, whose middle is x = (181.42 + 285.08) / 2 = 233.25 pixels,
    // or 3498.75 twips. The data must hold four rows, or the slice would be another one.
    const QSize size = chart.picture()->size();
    const FunnelGeometry g = funnelGeometry(size.width() * 15.0, size.height() * 15.0, 15, 15);
    const SliceEnds s = sliceEnds(g, 4 - row + 1, 4);
    return QPointF((s.xL + s.xR) / 2 * 15, (g.y1 + dy) * 15);
}

// A shown chart with its data bound and drawn. The tests create their ControlTestScope before it,
// so that language and messages are in place when it is built.
struct Hosted {
    qv::datasource::ClsRecordset rs; // outlives the chart bound to it
    SalesPipeline chart;

    explicit Hosted(const QList<double>& percents = {0.2, 0.45, 0.85, 1.2})
    {
        fixture::fillPipeline(rs, percents);
        chart.AddSalesMethod(QStringLiteral("Solution Selling"));
        (void)chart.SelectSalesMethodIndex(QStringLiteral("0"));
        // Binding comes before the event below, which reaches the chart through the recordset.
        chart.setChartRecordset(&rs);
        chart.show();
        // The pipeline draws on this event and not on the other data-source ones, so without it
        // the tests could not count on finding a funnel in the picture.
        rs.CallUserEvent();
    }
};

TEST(SalesPipelineTest, SelectByPositionText)
{
    ControlTestScope scope;
    SalesPipeline chart;
    struct Case {
        const char* text;
        int selected; // -1: nothing changes
    };
    // The text is read as a number, rounded with halves going to the even neighbour, and then
    // checked against the three entries. 1.5 becomes 2 and 0.5 becomes 0, while 2.6 becomes 3 and
    // is out of range like -1. A position out of range is ignored.
    const Case cases[] = {{"3", -1}, {"-1", -1}, {"2.6", -1}, {"2", 2}, {"1.5", 2}, {"0.4", 0}, {"0.5", 0}};
    using Select = Status (SalesPipeline::*)(const QString&);
    // The three lists offer the same operations, so pointers to members let one loop put them
    // through the same steps.
    struct List {
        QComboBox* box;
        Select select;
        void (SalesPipeline::*add)(const QString&);
        void (SalesPipeline::*clear)();
        void (SalesPipeline::*event)(int);
    };
    for (const List& l : {List{chart.memberList(), &SalesPipeline::SelectMemberIndex, &SalesPipeline::AddMember,
                               &SalesPipeline::ClearMember, &SalesPipeline::MemberClick},
                          List{chart.salesMethodList(), &SalesPipeline::SelectSalesMethodIndex,
                               &SalesPipeline::AddSalesMethod, &SalesPipeline::ClearSalesMethod,
                               &SalesPipeline::SalesMethodClick},
                          List{chart.quotaFactorList(), &SalesPipeline::SelectQuotaFactorIndex,
                               &SalesPipeline::AddQuotaFactor, &SalesPipeline::ClearQuotaFactor,
                               &SalesPipeline::QuotaFactorClick}}) {
        QList<int> raised;
        // The handler writes to raised, which lives for one round of the loop while chart lives
        // on. It must therefore be disconnected at the end of the round.
        const auto c = QObject::connect(&chart, l.event, [&](int i) { raised << i; });
        // The list is emptied and filled again for each text, so that an ignored position shows as
        // -1 and not as the choice left by the case before.
        for (const Case& k : cases) {
            (chart.*l.clear)();
            // Added out of alphabetical order, so that a list which sorted its entries would be
            // noticed.
            for (const char* entry : {"c", "a", "b"})
                (chart.*l.add)(QString::fromLatin1(entry));
            raised.clear();
            // An ignored position still counts as success. Text that is no number is an error, as
            // checked further down.
            EXPECT_TRUE((chart.*l.select)(QString::fromLatin1(k.text))) << k.text;
            EXPECT_EQ(l.box->currentIndex(), k.selected) << k.text;
            EXPECT_EQ(raised, k.selected < 0 ? QList<int>{} : QList<int>{k.selected}) << k.text;
        }
        EXPECT_EQ(l.box->itemText(0), QStringLiteral("c")) << "entries keep the order added";
        const Status bad = (chart.*l.select)(QStringLiteral("two"));
        ASSERT_FALSE(bad);
        EXPECT_EQ(bad.error().number, qv::err::TypeMismatch);

        // Emptying and filling again: the old position is a new choice.
        (void)(chart.*l.select)(QStringLiteral("1"));
        raised.clear();
        (chart.*l.clear)();
        (chart.*l.add)(QStringLiteral("x"));
        (chart.*l.add)(QStringLiteral("y"));
        EXPECT_TRUE(raised.isEmpty()) << "clearing and adding raise nothing";
        (void)(chart.*l.select)(QStringLiteral("1"));
        // Position 1 was chosen before the list was emptied as well. The event comes again because
        // clearing drops the choice.
        EXPECT_EQ(raised, QList<int>{1});
        // Ends the handler's use of raised before that list goes out of scope.
        QObject::disconnect(c);
    }
}

TEST(SalesPipelineTest, NewControlTextsAndMeasures)
{
    // The language has to be set before the control is built, since the texts are checked on a new
    // control without any further call.
    for (const auto& [language, show, menu] :
         {std::tuple{qv::text::Language::English, QStringList{"Revenue", "Expected Value", "User Define Value"},
                     "Copy as &Bitmap"},
          std::tuple{qv::text::Language::Chinese, QStringList{"销售额", "预测值", "自定义值"}, "复制到剪贴板(&B)"}}) {
        ControlTestScope scope(language);
        SalesPipeline chart;
        QStringList items;
        for (int i = 0; i < chart.showList()->count(); ++i)
            items << chart.showList()->itemText(i);
        EXPECT_EQ(items, show);
        EXPECT_EQ(chart.showList()->currentIndex(), 0);
        EXPECT_EQ(chart.popupMenu()->actions().value(0)->text(), QString::fromUtf8(menu));
        EXPECT_EQ(chart.Caption(), QStringLiteral("Sales Pipeline"));
        EXPECT_EQ(chart.memberList()->currentIndex(), -1);
        // The chart is not shown in this test, so isVisible would be false for its children in any
        // case. isVisibleTo tells whether the list itself is hidden.
        EXPECT_FALSE(chart.typeList()->isVisibleTo(&chart));
        EXPECT_TRUE(scope.port->records().isEmpty()) << "no data source: the picture is only cleared";
    }
}

TEST(SalesPipelineTest, RedrawsOnUserEventMeasureChoiceAndResize)
{
    ControlTestScope scope;
    Hosted h;
    // Collects the labels above the slices from what is printed at the time of the call. The angle
    // leaves out the rotated axis label, and x > 150 leaves out the stage list. The order is that
    // of the rows, beginning with row 1.
    const auto percents = [&] {
        QStringList p;
        for (const auto& t : h.chart.picture()->canvas().printed())
            if (t.text.endsWith(QLatin1Char('%')) && t.angle == 0 && t.x > 150)
                p << t.text;
        return p;
    };
    EXPECT_EQ(percents(), (QStringList{"20%", "45%", "85%", "120%"}));

    // Choosing another measure redraws at once, with no event from the data source.
    h.chart.showList()->setCurrentIndex(1); // the forecast shares are 0.8 of the revenue shares
    EXPECT_EQ(percents(), (QStringList{"16%", "36%", "68%", "96%"}));

    h.rs.Item(QStringLiteral("ForecastPercent"))->SetValue(Variant::fromDouble(0.5), 1);
    // Called through the listener interface, the way a data source reports its events. The new 0.5
    // is already in the recordset, but the picture must go on showing 16%.
    static_cast<qv::datasource::ClsRecordsetListener&>(h.chart).DataSourceInit();
    EXPECT_EQ(percents().value(0), QStringLiteral("16%")) << "only UserEvent redraws";
    h.rs.CallUserEvent();
    EXPECT_EQ(percents().value(0), QStringLiteral("50%"));

    h.chart.resize(h.chart.width() + 100, h.chart.height() + 40);
    // The canvas has to follow the widget's size, or the funnel's geometry and the points under
    // the pointer would no longer agree.
    EXPECT_EQ(h.chart.picture()->canvas().sizePixels(), h.chart.picture()->size());
    EXPECT_EQ(percents().size(), 4) << "drawn again at the new size";

    // A missing column: the data source reports it, then the redraw's failure.
    h.rs.Remove(QStringLiteral("ForecastPercent"));
    // True means that it failed. The removed column is needed because the second measure is still
    // chosen.
    EXPECT_TRUE(h.chart.DisplayChartInit());
    // Two messages in this order: the recordset's for the lookup, then the chart's for the
    // drawing.
    EXPECT_EQ(scope.titles(), (QStringList{"Item", "DisplayChartInit"}));
}

TEST(SalesPipelineTest, Layout)
{
    ControlTestScope scope;
    SalesPipeline chart;
    chart.show();
    const QRect cap = chart.captionLabel()->geometry();
    // The height of the caption band. QRect's bottom() and right() name the last pixel inside,
    // hence the + 1 here and for the label's place below.
    const int C = cap.bottom() + 1;
    EXPECT_EQ(chart.picture()->size(), QSize(622, 181)) << "the design picture";
    // Three pixels are left free on each side, below the caption band as well: 6 off the width,
    // and C + 6 off the height.
    EXPECT_EQ(chart.picture()->geometry(), QRect(3, C + 3, chart.width() - 6, chart.height() - C - 6));
    // One link of the chain in the caption band: w starts where after ends, plus gap. A list
    // follows its label directly, and 5 pixels part it from the next label.
    struct Step {
        QWidget* w;
        QWidget* after;
        int gap;
    };
    EXPECT_EQ(chart.memberLabel()->x(), cap.right() + 1 + 10);
    for (const Step& s : {Step{chart.memberList(), chart.memberLabel(), 0},
                          Step{chart.salesMethodLabel(), chart.memberList(), 5},
                          Step{chart.salesMethodList(), chart.salesMethodLabel(), 0},
                          Step{chart.quotaFactorLabel(), chart.salesMethodList(), 5},
                          Step{chart.quotaFactorList(), chart.quotaFactorLabel(), 0},
                          Step{chart.showLabel(), chart.quotaFactorList(), 5},
                          Step{chart.showList(), chart.showLabel(), 0}}) {
        EXPECT_EQ(s.w->x(), s.after->x() + s.after->width() + s.gap) << s.w->objectName().toStdString();
        EXPECT_EQ(s.w->y(), (C - s.w->height()) / 2) << "centred on the caption band";
    }
    EXPECT_EQ(chart.zoomButton()->x(), chart.width() - chart.zoomButton()->width() - 5);

    const QRect picture = chart.picture()->geometry();
    const QRect zoom = chart.zoomButton()->geometry();
    // The height changes as well here, so a layout that ran in spite of the narrow width would
    // move the picture.
    chart.resize(50, 300);
    EXPECT_EQ(chart.picture()->geometry(), picture) << "no wider than 50 pixels: only the caption";
    EXPECT_EQ(chart.zoomButton()->geometry(), zoom);
    // Wide enough again for the layout to run, so that the next steps test the height and not the
    // width limit.
    chart.resize(400, 300);
    chart.setCaptionFont(QFont(chart.captionLabel()->font().family(), 36));
    chart.resize(400, 60);
    // 60 - C - 6 falls below zero here, and the height must stop at 0.
    EXPECT_EQ(chart.picture()->height(), 0) << "a caption taller than the room leaves an empty picture";
    EXPECT_TRUE(scope.port->records().isEmpty());
}

TEST(SalesPipelineTest, ValueTexts)
{
    struct Case {
        qv::text::Language language;
        int show;
        const char* symbol;
        QList<Variant> row; // Percent, Revenue, Quota (or the measure's columns)
        const char* text;
    };
    // Null stands for a value that is not there, as opposed to the zero of a later case.
    const Variant none = Variant::null();
    // The share is rounded to whole per cent, so 1.234 gives 123%. A null share leaves its place
    // empty without a per cent sign, and a null amount leaves just the symbol, whereas zero prints
    // 0% and $0. The user-defined measure shows its amounts without the symbol, although one is
    // set.
    const Case cases[] = {
        {qv::text::Language::English, 0, "$", {Variant::fromDouble(0.85), Variant::fromLong(85000), Variant::fromLong(100000)},
         "Sales Stage:1-Prospect\r\n% of Revenue:85%\r\n($85000 out of $100000)"},
        {qv::text::Language::English, 1, "$", {Variant::fromDouble(0.5), Variant::fromLong(50000), Variant::fromLong(100000)},
         "Sales Stage:1-Prospect\r\n% of Expected Value:50%\r\n($50000 out of $100000)"},
        {qv::text::Language::English, 2, "$", {Variant::fromDouble(1.234), Variant::fromLong(37), Variant::fromLong(30)},
         "Sales Stage:1-Prospect\r\n% of User Define Value:123%\r\n(37 out of 30)"},
        {qv::text::Language::English, 0, "", {Variant::fromDouble(0.85), Variant::fromLong(85000), Variant::fromLong(100000)},
         "Sales Stage:1-Prospect\r\n% of Revenue:85%\r\n(85000 out of 100000)"},
        {qv::text::Language::English, 0, "$", {none, none, Variant::fromLong(100000)},
         "Sales Stage:1-Prospect\r\n% of Revenue:\r\n($ out of $100000)"},
        {qv::text::Language::English, 0, "$", {Variant::fromDouble(0), Variant::fromLong(0), Variant::fromLong(100000)},
         "Sales Stage:1-Prospect\r\n% of Revenue:0%\r\n($0 out of $100000)"},
        {qv::text::Language::Chinese, 0, "¥", {Variant::fromDouble(0.85), Variant::fromLong(85000), Variant::fromLong(100000)},
         "销售阶段：1-Prospect\r\n销售额百分比：85%\r\n(销售额：¥85000 / 配额：¥100000)"},
        {qv::text::Language::Chinese, 2, "¥", {Variant::fromDouble(0.85), Variant::fromLong(85), Variant::fromLong(100)},
         "销售阶段：1-Prospect\r\n自定义值百分比：85%\r\n(自定义值：85 / 配额：100)"},
    };
    // Indexed by the chosen measure, then by share, amount and quota. The first two measures share
    // one quota column; the third has its own.
    static const char* const kColumns[][3] = {{"Percent", "Revenue", "Quota"},
                                              {"ForecastPercent", "ExpectedValue", "Quota"},
                                              {"UserDefinePercent", "UserDefineValue", "UserDefineQuota"}};
    for (const Case& c : cases) {
        ControlTestScope scope(c.language);
        Hosted h({0.1, 0.2});
        h.chart.setSymbol(QString::fromUtf8(c.symbol));
        h.chart.showList()->setCurrentIndex(c.show);
        // The values change without a user event. The text must come from the recordset at the
        // time of the call and not from what was drawn.
        for (int i = 0; i < 3; ++i)
            h.rs.Item(QString::fromLatin1(kColumns[c.show][i]))->SetValue(c.row[i], 1);
        const auto text = h.chart.stageValueText(1);
        // The result can carry an error instead of a text, so it is tested before value() is used.
        ASSERT_TRUE(text);
        EXPECT_EQ(text.value(), QString::fromUtf8(c.text));
    }
}

TEST(SalesPipelineTest, ValueBoxShowsOnARightPressOnAStage)
{
    ControlTestScope scope;
    Hosted h;
    QWidget* box = h.chart.valueBox();
    // Row 4 is the wide slice next to the mouth, with room for the box on its right and below.
    const QPointF stage = twipsOfRow(h.chart, 4);
    h.chart.pressOnPicture(Qt::LeftButton, stage.x(), stage.y());
    EXPECT_FALSE(box->isVisible()) << "only the right button";
    // In twips, so this is about pixel (6, 6), up in the corner and clear of the funnel.
    h.chart.pressOnPicture(Qt::RightButton, 100, 100);
    EXPECT_FALSE(box->isVisible()) << "no stage there";

    h.chart.pressOnPicture(Qt::RightButton, stage.x(), stage.y());
    ASSERT_TRUE(box->isVisible());
    // The label's lines end in a plain line feed, whereas stageValueText ends them with a carriage
    // return and a line feed.
    EXPECT_TRUE(h.chart.valueLabelText()->text().startsWith(QStringLiteral("Sales Stage:4-Negotiate\n")));
    const QLabel* label = h.chart.valueLabelText();
    // Five pixels of margin on every side of the label.
    EXPECT_EQ(box->size(), label->size() + QSize(10, 10));
    EXPECT_EQ(label->pos(), QPoint(5, 5));
    // Presses are given in twips from the picture's corner and the box's position in twips from
    // the control's, so the picture's own place has to be added.
    const QPointF pictureAt(h.chart.picture()->x() * 15.0, h.chart.picture()->y() * 15.0);
    EXPECT_EQ(h.chart.valueBoxPosition(), pictureAt + stage) << "below and to the right of the pointer";
    const QImage shot = h.chart.grab().toImage();
    testing::expectGolden(shot, QStringLiteral("pipeline-control-en.png"));

    h.chart.releaseOnPicture();
    EXPECT_FALSE(box->isVisible());

    // Near the right edge only: below and to the left.
    const QPointF rightEdge = twipsOfRow(h.chart, 1);
    h.chart.pressOnPicture(Qt::RightButton, rightEdge.x(), rightEdge.y());
    ASSERT_TRUE(box->isVisible());
    // Moved by the width of the label, not by that of the box, which is 10 pixels wider.
    EXPECT_EQ(h.chart.valueBoxPosition(), pictureAt + rightEdge - QPointF(label->width() * 15.0, 0));
    h.chart.releaseOnPicture();

    // Near the lower right corner: above and to the left, by the text's size.
    h.chart.resize(h.chart.width(), h.chart.height() - h.chart.picture()->height() + 60);
    // At a height of 60 the centre line is at 26.7 and slice 4 has a radius of 6 in its middle, so
    // 3 pixels lower is still on the stage.
    const QPointF corner = twipsOfRow(h.chart, 1, 3);
    h.chart.pressOnPicture(Qt::RightButton, corner.x(), corner.y());
    ASSERT_TRUE(box->isVisible());
    const QSizeF text(label->width() * 15.0, label->height() * 15.0);
    EXPECT_EQ(h.chart.valueBoxPosition(), pictureAt + corner - QPointF(text.width(), text.height()));
    // Near the bottom only: above and to the right.
    const QPointF low = twipsOfRow(h.chart, 4, 10);
    h.chart.pressOnPicture(Qt::RightButton, low.x(), low.y());
    EXPECT_EQ(h.chart.valueBoxPosition(), pictureAt + low - QPointF(0, label->height() * 15.0));
}

TEST(SalesPipelineTest, ValueBoxWithAMissingColumnShowsNothing)
{
    ControlTestScope scope;
    Hosted h;
    // Drawing the revenue measure does without this column; the text of the value box needs it.
    h.rs.Remove(QStringLiteral("Quota"));
    const QPointF stage = twipsOfRow(h.chart, 2);
    h.chart.pressOnPicture(Qt::RightButton, stage.x(), stage.y());
    EXPECT_FALSE(h.chart.valueBox()->isVisible());
    EXPECT_EQ(scope.titles(), QStringList{"Item"}) << "reported by the data source only";
    h.chart.showList()->setCurrentIndex(0);
    // False means success: the failed press leaves nothing behind that stops the next drawing.
    EXPECT_FALSE(h.chart.DisplayChartInit()) << "the control stays usable";
}

TEST(SalesPipelineTest, CopiesAndPrintsThePictureAsDrawn)
{
    ControlTestScope scope;
    Hosted h;
    ASSERT_TRUE(h.chart.CopyAsBitmap());
    const QImage copied = QGuiApplication::clipboard()->image();
    EXPECT_EQ(copied.size(), h.chart.picture()->size());
    // The clipboard may hand the picture back in another pixel format, and images of different
    // formats do not compare equal, so it is converted first.
    EXPECT_EQ(copied.convertToFormat(QImage::Format_RGB32), h.chart.picture()->canvas().image());

    QTemporaryDir dir;
    QPrinter good;
    // Printing to a PDF file needs no printer on the machine. The temporary directory removes the
    // file when the test ends.
    good.setOutputFormat(QPrinter::PdfFormat);
    good.setOutputFileName(dir.filePath(QStringLiteral("pipeline.pdf")));
    // Like DisplayChartInit, printOn returns false when it succeeded.
    EXPECT_FALSE(h.chart.printOn(good));
    EXPECT_GT(QFileInfo(dir.filePath(QStringLiteral("pipeline.pdf"))).size(), 0);
    QPrinter bad;
    bad.setOutputFormat(QPrinter::PdfFormat);
    // The folder does not exist, so the file cannot be opened. printOn must then return true and
    // report it under its own title.
    bad.setOutputFileName(dir.filePath(QStringLiteral("missing/folder/pipeline.pdf")));
    EXPECT_TRUE(h.chart.printOn(bad));
    EXPECT_EQ(scope.titles(), QStringList{QStringLiteral("ChartsPrint")});
}

// A frame of another kind, standing in for controls that are hosted the same way.
class FormChart : public ChartFrame {
public:
    explicit FormChart(ChartKind kind, const QString& caption)
        : ChartFrame(QStringLiteral("Form"), caption, caption, {}, nullptr)
    {
        // The kind selects what the frame does by itself: the names of its events, the data-source
        // events it redraws on, its commands and the keys it stores.
        setKind(kind);
    }
    // Counts the calls instead of drawing. False reports success, so the frame has no failure to
    // deal with.
    bool DisplayChartInit() override
    {
        ++draws;
        return false;
    }
    bool switchVisible() const override { return visible; }
    void clickSwitch() override { ++switchClicks; }
    // An unknown key gives an empty text and is not added to the table, so asking for a key does
    // not change what is stored.
    QString storedText(const QString& key) const override { return texts.value(key); }
    void restoreText(const QString& key, const QString& value) override { texts[key] = value; }

    int draws = 0;
    int switchClicks = 0;
    bool visible = true;
    QHash<QString, QString> texts;
};

TEST(ChartFrameFormTest, EventsAndBoundDataSourceEvents)
{
    ControlTestScope scope;
    qv::datasource::ClsRecordset rs;
    SalesPipeline pipeline;
    FormChart org(ChartKind::Organization, QStringLiteral("Organization"));
    FormChart business(ChartKind::Business, QStringLiteral("Business"));
    // The fourth event is where the kinds differ: Zoom for the pipeline and the business chart,
    // Jump for the organisation chart.
    EXPECT_EQ(pipeline.eventNames().value(3), QStringLiteral("Zoom"));
    EXPECT_EQ(business.eventNames().value(3), QStringLiteral("Zoom"));
    EXPECT_EQ(org.eventNames(), (QStringList{"ChartStatusChange", "ExitFocus", "EnterFocus", "Jump"}));
    EXPECT_EQ(org.popupMenu()->actions().value(0)->text(), QStringLiteral("Copy as &Bitmap"));

    org.setChartRecordset(&rs);
    business.setChartRecordset(&rs);
    struct Case {
        void (qv::datasource::ClsRecordsetListener::*event)();
        int org;
        int business;
    };
    using L = qv::datasource::ClsRecordsetListener;
    // The organisation chart redraws on the four events about the data and ignores UserEvent; the
    // business chart does the reverse. The events are called directly on both, so the recordset's
    // content plays no part.
    for (const Case& c : {Case{&L::DataSourceInit, 1, 0}, Case{&L::DataSourceRefresh, 1, 0},
                          Case{&L::ExecuteQueryAfter, 1, 0}, Case{&L::UpdateRecordAfter, 1, 0},
                          Case{&L::UserEvent, 0, 1}}) {
        // Set back for each case, so that a draw from binding the recordset or from the case
        // before is not counted.
        org.draws = business.draws = 0;
        (static_cast<L&>(org).*c.event)();
        (static_cast<L&>(business).*c.event)();
        EXPECT_EQ(org.draws, c.org);
        EXPECT_EQ(business.draws, c.business);
    }
}

TEST(ChartFrameFormTest, StatusAndCommandsOfTheThreeKinds)
{
    ControlTestScope scope;
    qv::datasource::ClsRecordset rs;
    SalesPipeline pipeline;
    FormChart org(ChartKind::Organization, QStringLiteral("Organization"));
    FormChart business(ChartKind::Business, QStringLiteral("Business"));
    ChartFrame* frames[] = {&pipeline, &org, &business};
    for (ChartFrame* f : frames) {
        // Without a data source even Print, which the three kinds otherwise allow, gives U_Err.
        EXPECT_EQ(f->GetControlStatus(QStringLiteral("Print")), U_Err) << "no data source";
        EXPECT_EQ(f->GetControlStatus(QStringLiteral("Refresh")), U_Err);
    }
    // True means that the command was not carried out. With no data source the organisation chart
    // says so by its result alone.
    EXPECT_TRUE(org.ControlCommand(QStringLiteral("Refresh"))) << "nothing to reload";
    EXPECT_TRUE(scope.port->records().isEmpty()) << "and no message";

    for (ChartFrame* f : frames)
        f->setChartRecordset(&rs);
    struct Case {
        const char* word;
        qv::datasource::Enum_EditStatus status;
        Enum_GetControlStatus pipeline, org, business;
    };
    using E = qv::datasource::Enum_EditStatus;
    // Refresh belongs to the organisation chart, where the edit status decides: with E_Nothing the
    // answer is U_No. The other two kinds answer U_Err, as for a word they do not know. Words are
    // matched with their case, so "refresh" is unknown as well.
    for (const Case& c : {Case{"Print", E::E_Default, U_Yes, U_Yes, U_Yes},
                          Case{"Refresh", E::E_Default, U_Err, U_Yes, U_Err},
                          Case{"Refresh", E::E_Nothing, U_Err, U_No, U_Err},
                          Case{"Refresh", E::E_Modify, U_Err, U_Yes, U_Err},
                          Case{"refresh", E::E_Default, U_Err, U_Err, U_Err}, Case{"Copy", E::E_Default, U_Err, U_Err, U_Err}}) {
        // The three frames share this recordset, so one change of status reaches them all.
        rs.setEditStatus(c.status);
        EXPECT_EQ(pipeline.GetControlStatus(QString::fromLatin1(c.word)), c.pipeline) << c.word;
        EXPECT_EQ(org.GetControlStatus(QString::fromLatin1(c.word)), c.org) << c.word << int(c.status);
        EXPECT_EQ(business.GetControlStatus(QString::fromLatin1(c.word)), c.business) << c.word;
    }
    rs.setEditStatus(E::E_Default);
    // The casts give the list one element type. The organisation chart is left out because it
    // supports the command.
    for (ChartFrame* f : {static_cast<ChartFrame*>(&pipeline), static_cast<ChartFrame*>(&business)}) {
        EXPECT_TRUE(f->ControlCommand(QStringLiteral("Refresh")));
        // The message is this Chinese text although the scope runs in English.
        EXPECT_EQ(scope.port->records().last().request.text, QStringLiteral("不支持Refresh方法！"));
    }
}

TEST(ChartFrameFormTest, StoredKeysOfTheThreeKinds)
{
    ControlTestScope scope;
    qv::datasource::ClsRecordset rs;
    {
        SalesPipeline chart;
        chart.setSymbol(QStringLiteral("$"));
        // Filled from a chart with nothing but the symbol changed, which shows what is stored
        // while the other properties keep their defaults.
        ChartPropertyBag fresh;
        chart.WriteProperties(fresh);
        EXPECT_EQ(fresh.keys(), QStringList{"CaptionFont"}) << "Symbol is not stored";
        // Gives each property that can be stored a value other than its default, since defaults
        // are left out of the bag.
        chart.setCaption(QStringLiteral("Pipeline"));
        chart.setColor_Caption(1);
        chart.setColor_Title_Text(2);
        chart.setColor_Background(3);
        chart.setFontSize(10);
        chart.setFontName(QStringLiteral("Arial"));
        chart.setChartRecordset(&rs);
        ChartPropertyBag bag;
        chart.WriteProperties(bag);
        // The comparison includes the order. The keys come in the order in which the frame writes
        // them, not the one in which they were set above: Color_Title_Text comes before
        // Color_Caption.
        EXPECT_EQ(bag.keys(), (QStringList{"Caption", "Color_Title_Text", "Color_Caption", "Color_Background",
                                           "CaptionFont", "FontName", "FontSize", "ChartRecordset"}));
        SalesPipeline back;
        back.ReadProperties(bag);
        EXPECT_EQ(back.Caption(), QStringLiteral("Pipeline"));
        EXPECT_EQ(back.FontSize(), 10.0);
        // Reading the size back must also reach the lists in the caption band, not just the stored
        // property.
        EXPECT_EQ(back.memberList()->font().pointSizeF(), 10.0);
        EXPECT_EQ(back.Color_Background(), 3u);
    }
    {
        FormChart org(ChartKind::Organization, QStringLiteral("Organization"));
        EXPECT_EQ(org.Color_Hyper_Link, 0xCC6633);
        // The frame asks storedText for its column keys. These two have a text and reach the bag,
        // while a key without one, such as F_ParentID, is left out.
        org.texts = {{"F_MainID", "F_CONTACTID"}, {"F_LevelOfInfluence", "F_INFLUENCE"}};
        org.Color_Hyper_Link = 5;
        // Makes the frame store EnableSwitch as False, the value that must not click the switch
        // when it is read back.
        org.visible = false;
        org.setFontSize(9);
        org.setChartRecordset(&rs);
        org.setCaption(QStringLiteral("Contacts"));
        ChartPropertyBag bag;
        org.WriteProperties(bag);
        EXPECT_EQ(bag.keys(), (QStringList{"Caption", "Color_Hyper_Link", "CaptionFont", "FontSize", "EnableSwitch",
                                           "ChartRecordset", "F_MainID", "F_LevelOfInfluence"}));
        // The type in the bag matters besides the value: the size is kept as a Single.
        EXPECT_EQ(bag.stored(QStringLiteral("FontSize")).type(), VarType::Single);
        // valueOr(true) makes a failed conversion fail the check too, instead of passing for the
        // expected False.
        EXPECT_EQ(bag.stored(QStringLiteral("EnableSwitch")).toBoolean().valueOr(true), false);

        FormChart back(ChartKind::Organization, QStringLiteral("Organization"));
        back.ReadProperties(bag);
        EXPECT_EQ(back.switchClicks, 0) << "a stored False leaves the switch alone";
        EXPECT_EQ(back.Caption(), QStringLiteral("Contacts"));
        EXPECT_EQ(back.Color_Hyper_Link, 5);
        EXPECT_EQ(back.texts.value(QStringLiteral("F_MainID")), QStringLiteral("F_CONTACTID"));
        // This key was not in the bag, so reading leaves its text empty.
        EXPECT_EQ(back.texts.value(QStringLiteral("F_ParentID")), QString());
        EXPECT_EQ(back.ChartRecordset(), &rs);
        FormChart fresh(ChartKind::Organization, QStringLiteral("Organization"));
        // An empty bag stands for a control that has nothing stored yet.
        fresh.ReadProperties(ChartPropertyBag());
        EXPECT_EQ(fresh.switchClicks, 1) << "True, also when nothing is stored, clicks it once";
    }
    {
        FormChart business(ChartKind::Business, QStringLiteral("Business"));
        // Unlike the pipeline, the business chart stores its symbol, and it gets the text through
        // storedText.
        business.texts = {{"Symbol", "$"}};
        business.setDisplayColsNumber(5);
        business.setChartRecordset(&rs);
        ChartPropertyBag bag;
        business.WriteProperties(bag);
        // The font size and the caption were not touched, so their keys are missing; the number of
        // columns is written last, after the data source.
        EXPECT_EQ(bag.keys(), (QStringList{"CaptionFont", "Symbol", "ChartRecordset", "DisplayColsNumber"}));
        FormChart back(ChartKind::Business, QStringLiteral("Business"));
        back.ReadProperties(bag);
        EXPECT_EQ(back.texts.value(QStringLiteral("Symbol")), QStringLiteral("$"));
        EXPECT_EQ(back.DisplayColsNumber(), 5);
    }
}

} // namespace
} // namespace qv::charts
