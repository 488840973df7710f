// The organisation chart's tree building and layout: places of boxes, connectors and canvas for the
// shapes of a reporting tree, loops of managers, level marks, thumbnail boxes, duplicate ids, failed
// reads, and a long chain that a recursive walk could not take.
#include "controlharness.h"
#include "orgharness.h"

#include "charttexts.h"
#include "clsfields.h"

#include <QLineF>

#include <gtest/gtest.h>

#include <functional>

using namespace qv::charts;
using namespace qv::charts::testing;
using qv::Variant;

namespace {

// Box sizes depend on the font found on the machine, so places are formulas of the box width and
// height, evaluated once the chart has been built.
struct Place {
    const char* tag;
    std::function<double(double, double)> left;
    std::function<double(double, double)> top;
};

// The order of both lists is part of the expectation: boxes and connectors are compared index by
// index with what the layout produced.
struct LayoutCase {
    const char* name;
    QList<PersonRow> people;
    QList<Place> boxes; // in placing order
    std::function<QSizeF(double, double)> canvas;
    QList<std::function<QLineF(double, double)>> connectors; // in drawing order
};

} // namespace

TEST(OrgTreeTest, LayoutOfTheShapesOfATree)
{
    ControlTestScope scope;
    // An Empty manager makes the person a root.
    const Variant none;
    const auto c = [](double x1, double y1, double x2, double y2) { return QLineF(x1, y1, x2, y2); };
    // Margins and gaps are 300 twips. With W = 1000 and H = 900, the three reports stand at 300,
    // 1600 and 2900, their manager at 1600 and the canvas is 2900 + 1000 + 300 = 4200 wide.
    // Reports come before their manager, which is centred over the first and last of them: in the
    // two-tree case M1 stands at (300 + 1600) / 2 = 950. The bar runs halfway down the gap and
    // ends 15 twips, one pixel, short of the last stub.
    const QList<LayoutCase> cases = {
        {"no rows", {}, {}, [](double, double) { return QSizeF(300, 300); }, {}},
        {"one person",
         {person("1", none)},
         {{"1", [](double, double) { return 300.0; }, [](double, double) { return 300.0; }}},
         [](double W, double H) { return QSizeF(W + 600, H + 600); },
         {}},
        {"a manager with three reports in rows 2 to 4",
         {person("M", none), person("A", text("M")), person("B", text("M")), person("C", text("M"))},
         {{"A", [](double, double) { return 300.0; }, [](double, double H) { return 600 + H; }},
          {"B", [](double W, double) { return 600 + W; }, [](double, double H) { return 600 + H; }},
          {"C", [](double W, double) { return 900 + 2 * W; }, [](double, double H) { return 600 + H; }},
          {"M", [](double W, double) { return 600 + W; }, [](double, double) { return 300.0; }}},
         [](double W, double H) { return QSizeF(1200 + 3 * W, 900 + 2 * H); },
         {[&](double W, double H) { return c(300 + W / 2, 600 + H - 150, 300 + W / 2, 600 + H); },
          [&](double W, double H) { return c(600 + 1.5 * W, 600 + H - 150, 600 + 1.5 * W, 600 + H); },
          [&](double W, double H) { return c(900 + 2.5 * W, 600 + H - 150, 900 + 2.5 * W, 600 + H); },
          [&](double W, double H) { return c(300 + W / 2, 450 + H, 900 + 2.5 * W - 15, 450 + H); },
          [&](double W, double H) { return c(600 + 1.5 * W, 300 + H, 600 + 1.5 * W, 450 + H); }}},
        {"a manager with one report: stubs, no bar",
         {person("M", none), person("A", text("M"))},
         {{"A", [](double, double) { return 300.0; }, [](double, double H) { return 600 + H; }},
          {"M", [](double, double) { return 300.0; }, [](double, double) { return 300.0; }}},
         [](double W, double H) { return QSizeF(W + 600, 900 + 2 * H); },
         {[&](double W, double H) { return c(300 + W / 2, 450 + H, 300 + W / 2, 600 + H); },
          [&](double W, double H) { return c(300 + W / 2, 300 + H, 300 + W / 2, 450 + H); }}},
        {"roots by an empty, a Null and an unknown manager, side by side without stubs",
         {person("1", Variant()), person("2", Variant::null()), person("3", text("nobody"))},
         {{"1", [](double, double) { return 300.0; }, [](double, double) { return 300.0; }},
          {"2", [](double W, double) { return 600 + W; }, [](double, double) { return 300.0; }},
          {"3", [](double W, double) { return 900 + 2 * W; }, [](double, double) { return 300.0; }}},
         [](double W, double H) { return QSizeF(1200 + 3 * W, H + 600); },
         {}},
        {"two trees: the second starts 300 twips after the first's last leaf",
         {person("M1", none), person("M2", none), person("A", text("M1")), person("B", text("M1")),
          person("C", text("M2"))},
         {{"A", [](double, double) { return 300.0; }, [](double, double H) { return 600 + H; }},
          {"B", [](double W, double) { return 600 + W; }, [](double, double H) { return 600 + H; }},
          {"M1", [](double W, double) { return 450 + W / 2; }, [](double, double) { return 300.0; }},
          {"C", [](double W, double) { return 900 + 2 * W; }, [](double, double H) { return 600 + H; }},
          {"M2", [](double W, double) { return 900 + 2 * W; }, [](double, double) { return 300.0; }}},
         [](double W, double H) { return QSizeF(1200 + 3 * W, 900 + 2 * H); },
         {[&](double W, double H) { return c(300 + W / 2, 450 + H, 300 + W / 2, 600 + H); },
          [&](double W, double H) { return c(600 + 1.5 * W, 450 + H, 600 + 1.5 * W, 600 + H); },
          [&](double W, double H) { return c(300 + W / 2, 450 + H, 600 + 1.5 * W - 15, 450 + H); },
          [&](double W, double H) { return c(450 + W, 300 + H, 450 + W, 450 + H); },
          [&](double W, double H) { return c(900 + 2.5 * W, 450 + H, 900 + 2.5 * W, 600 + H); },
          [&](double W, double H) { return c(900 + 2.5 * W, 300 + H, 900 + 2.5 * W, 450 + H); }}},
    };
    for (const LayoutCase& k : cases) {
        SCOPED_TRACE(k.name);
        // The chart is given a pointer to this recordset. Declared first, the recordset is
        // destroyed after the chart.
        qv::datasource::ClsRecordset rs;
        fillPeople(rs, k.people);
        Organization chart;
        nameColumns(chart);
        chart.setChartRecordset(&rs);
        // The return value is true on failure, so false means the chart was built.
        EXPECT_FALSE(chart.DisplayChartInit());
        const auto& layout = chart.layout();
        const double W = layout.box.width;
        const double H = layout.box.height;
        // Without rows no box is measured and the sizes stay 0. The canvas still gets its 300
        // twips of margin, which the canvas formula of that case expects.
        if (k.people.isEmpty()) {
            EXPECT_EQ(W, 0);
            EXPECT_EQ(H, 0);
            EXPECT_EQ(chart.TreeWidth(), 0);
            EXPECT_EQ(chart.TreeHeight(), 0);
        } else {
            EXPECT_GT(W, 300);
            EXPECT_GT(H, 285);
        }
        ASSERT_EQ(layout.boxes.size(), size_t(k.boxes.size()));
        for (qsizetype i = 0; i < k.boxes.size(); ++i) {
            const OrgElement& b = layout.boxes[size_t(i)];
            // Index counts from 1 in placing order, while the list itself counts from 0.
            EXPECT_EQ(b.Index, i + 1);
            EXPECT_EQ(b.Tag, QString::fromLatin1(k.boxes[i].tag));
            EXPECT_DOUBLE_EQ(b.rect().left(), k.boxes[i].left(W, H)) << k.boxes[i].tag;
            EXPECT_DOUBLE_EQ(b.rect().top(), k.boxes[i].top(W, H)) << k.boxes[i].tag;
            // Boxes share one size, taken from layout.box, whatever their own texts need.
            EXPECT_EQ(b.rect().size(), QSizeF(W, H));
            EXPECT_TRUE(b.Visible);
        }
        EXPECT_EQ(chart.canvasRect().size(), k.canvas(W, H));
        // The tree's extent includes the left and top margin but not the right and bottom one. For
        // one box with W = 1000 the tree is 1300 wide and the canvas 1600.
        EXPECT_EQ(chart.TreeWidth() + 300, qint64(k.canvas(W, H).width()));
        EXPECT_EQ(chart.TreeHeight() + 300, qint64(k.canvas(W, H).height()));
        ASSERT_EQ(layout.connectors.size(), size_t(k.connectors.size()));
        for (qsizetype i = 0; i < k.connectors.size(); ++i)
            EXPECT_EQ(layout.connectors[size_t(i)], k.connectors[i](W, H)) << i;
        EXPECT_TRUE(scope.port->records().isEmpty());
    }
}

TEST(OrgTreeTest, LoopsOfManagersShowTheMessageAndAnEmptyChart)
{
    struct Case {
        const char* name;
        QList<PersonRow> people;
    };
    // The first two cases have no root at all. In the third, R and A form a complete tree while B,
    // C and D point at each other, so a walk from the roots does not meet them and the loop has to
    // be noticed from the people left over.
    const Case cases[] = {
        {"a person managing himself", {person("1", text("1"))}},
        {"two people managing each other", {person("1", text("2")), person("2", text("1"))}},
        {"a loop under a sound tree", {person("R", Variant()), person("A", text("R")), person("B", text("C")),
                                       person("C", text("D")), person("D", text("B"))}},
    };
    for (const auto language : {qv::text::Language::English, qv::text::Language::Chinese}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            ControlTestScope scope(language);
            qv::datasource::ClsRecordset good;
            // A sound chart is shown first, so that there are old boxes to clear and a canvas size
            // to compare with afterwards.
            fillPeople(good, {person("1", Variant()), person("2", text("1"))});
            Organization chart;
            nameColumns(chart);
            chart.setChartRecordset(&good);
            ASSERT_FALSE(chart.DisplayChartInit());
            const QSizeF before = chart.canvasRect().size();

            qv::datasource::ClsRecordset looped;
            fillPeople(looped, c.people);
            chart.setChartRecordset(&looped);
            EXPECT_TRUE(chart.DisplayChartInit());
            ASSERT_EQ(scope.port->records().size(), 1);
            EXPECT_EQ(scope.port->records()[0].request.title, chartText(1));
            // The text repeats the title, adds the error number and a line break, then the
            // explanation in the current language.
            EXPECT_EQ(scope.port->records()[0].request.text,
                      chartText(1) + QStringLiteral("-2147220991\r\n") + chartText(711));
            // Nothing is shown in part: in the third case the boxes of R and A are gone as well.
            EXPECT_TRUE(chart.layout().boxes.empty());
            EXPECT_EQ(chart.canvasRect().size(), before) << "the canvas keeps its size";
        }
    }
    // The loop above compares chartText with itself and would pass with any wording, so the
    // English sentence is pinned here once.
    ControlTestScope english;
    EXPECT_EQ(chartText(711),
              QStringLiteral("Unable to display organization chart due to circular reporting relationships."));
}

TEST(OrgTreeTest, LevelsOfInfluenceMarkHighAndMediumOnly)
{
    for (const auto language : {qv::text::Language::English, qv::text::Language::Chinese}) {
        ControlTestScope scope(language);
        // The words that count as high and medium come from the text table of the current
        // language, so they are looked up after the scope has set it.
        const Variant high = Variant::fromString(chartText(502));
        const Variant medium = Variant::fromString(chartText(501));
        QList<PersonRow> people;
        // The first two entries should be marked. The rest cover another level, Empty, Null, a
        // lower-case spelling and the word of the other language.
        const Variant levels[] = {high, medium, text("Low"), Variant(), Variant::null(), text("high"),
                                  language == qv::text::Language::Chinese ? text("High") : text("高")};
        for (int i = 0; i < 7; ++i) {
            // The temporary QByteArray lives to the end of this statement, and person copies the
            // characters into a Variant, so the pointer is not used after its buffer is gone.
            // Without managers the seven people are roots, which keeps box i equal to row i.
            PersonRow p = person(QByteArray::number(i).constData(), Variant());
            p.level = levels[i];
            people.append(p);
        }
        qv::datasource::ClsRecordset rs;
        fillPeople(rs, people);
        Organization chart;
        nameColumns(chart);
        chart.setChartRecordset(&rs);
        ASSERT_FALSE(chart.DisplayChartInit());
        EXPECT_TRUE(chart.layout().marks.empty()) << "no level column named, no marks";

        // Naming the column does not need a new recordset, but the chart has to be initialised
        // again before the marks can be read.
        chart.setF_LevelOfInfluence(QStringLiteral("Level"));
        ASSERT_FALSE(chart.DisplayChartInit());
        const auto& marks = chart.layout().marks;
        ASSERT_EQ(marks.size(), 2u);
        // Drawn from the highest box down.
        const QRectF medBox = chart.layout().boxes[1].rect();
        const QRectF highBox = chart.layout().boxes[0].rect();
        EXPECT_EQ(marks[0].color, 0xA0A0A0u);
        // The mark extends 100 twips past the box on each side. With 300 twips between boxes, two
        // marked neighbours still leave 100 twips free.
        EXPECT_EQ(marks[0].rect, medBox.adjusted(-100, -100, 100, 100));
        EXPECT_EQ(marks[1].color, 0x707070u);
        EXPECT_EQ(marks[1].rect, highBox.adjusted(-100, -100, 100, 100));
    }
}

TEST(OrgTreeTest, ThumbnailBoxesAreEmptyBoxesWithTheSameGaps)
{
    ControlTestScope scope;
    qv::datasource::ClsRecordset rs;
    fillPeople(rs, {person("M", Variant()), person("A", text("M")), person("B", text("M"))});
    Organization chart;
    nameColumns(chart);
    chart.setChartRecordset(&rs);
    // This test makes no call to DisplayChartInit: choosing a zoom builds the layout from the
    // bound recordset.
    chart.chooseZoom(0);
    EXPECT_EQ(chart.ZoomPercent(), 0);
    const auto& layout = chart.layout();
    ASSERT_EQ(layout.boxes.size(), 3u);
    for (const OrgElement& b : layout.boxes) {
        EXPECT_EQ(b.rect().size(), QSizeF(300, 285));
        EXPECT_FALSE(b.nameLabel().visible);
    }
    // A starts at the margin of 300 and is 300 wide, and after a gap of 300 B starts at 900. Box 0
    // is A, since reports are placed before their manager.
    EXPECT_EQ(layout.boxes[1].rect().left(), 900);
    // Two stubs above the reports, the bar and the stub below the manager make four.
    EXPECT_EQ(layout.connectors.size(), 4u);

    // A chart whose font size is 0 gives the same boxes at every zoom.
    chart.setFontSize(0);
    // The percentage scales the chart's own font size, and 0 stays 0 even at 100 percent.
    chart.chooseZoom(100);
    EXPECT_EQ(chart.layout().boxes[0].rect().size(), QSizeF(300, 285));
}

TEST(OrgTreeTest, SharedIdsGiveOnePersonWithTheLastRowsTexts)
{
    ControlTestScope scope;
    qv::datasource::ClsRecordset rs;
    // "A" twice (texts from the second row), reported to by "B"; "C" reports to both "A" rows.
    fillPeople(rs, {person("A", Variant(), "Old", "Text"), person("B", text("A")), person("A", Variant(), "New", "Text"),
                    person("C", text("A"))});
    Organization chart;
    nameColumns(chart);
    chart.setChartRecordset(&rs);
    ASSERT_FALSE(chart.DisplayChartInit());
    const auto& boxes = chart.layout().boxes;
    // Four rows make three boxes, because the second "A" row overwrites the texts of the first and
    // adds no person. "C" comes from the last row but stands before "A", as reports are placed
    // ahead of their manager.
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].Tag, QStringLiteral("B"));
    EXPECT_EQ(boxes[1].Tag, QStringLiteral("C"));
    EXPECT_EQ(boxes[2].Tag, QStringLiteral("A"));
    EXPECT_EQ(boxes[2].F_FirstName(), QStringLiteral("New"));
}

TEST(OrgTreeTest, NullTextsAreEmptyAndFailedReadsAreReported)
{
    ControlTestScope scope;
    qv::datasource::ClsRecordset rs;
    PersonRow p = person("1", Variant());
    fillPeople(rs, {p});
    // PersonRow keeps the job title as a QString and cannot carry a Null, so the value is written
    // into row 1 after filling. Rows are counted from 1 here.
    rs.Item(QStringLiteral("Job"))->SetValue(Variant::null(), 1);
    Organization chart;
    nameColumns(chart);
    chart.setChartRecordset(&rs);
    ASSERT_FALSE(chart.DisplayChartInit());
    // A Null in a text column is read as an empty string and does not stop the chart.
    EXPECT_EQ(chart.layout().boxes[0].F_JobTitle(), QString());

    // A Null id cannot be a text.
    rs.Item(QStringLiteral("ID"))->SetValue(Variant::null(), 1);
    // The id links people to their managers, so here a Null is an error: the call returns true,
    // the message carries number 94 and the box from the previous run is removed.
    EXPECT_TRUE(chart.DisplayChartInit());
    ASSERT_FALSE(scope.port->records().isEmpty());
    EXPECT_EQ(scope.port->records().last().request.title, QStringLiteral("Error:"));
    EXPECT_TRUE(scope.port->records().last().request.text.startsWith(QStringLiteral("Error:94\r\n")));
    EXPECT_TRUE(chart.layout().boxes.empty());

    // A column name naming no column: the data source reports it, then the chart.
    rs.Item(QStringLiteral("ID"))->SetValue(text("1"), 1);
    chart.setF_WorkPhone(QStringLiteral("Mobile"));
    // Earlier messages stay in the port's list, so the count is taken here and the titles before
    // it are skipped.
    const qsizetype before = scope.port->records().size();
    EXPECT_TRUE(chart.DisplayChartInit());
    const QStringList titles = scope.titles().mid(before);
    EXPECT_EQ(titles, (QStringList{"Item", "Error:"}));
    EXPECT_TRUE(chart.layout().boxes.empty());

    // No data source: an empty chart and no message.
    chart.setChartRecordset(nullptr);
    const qsizetype quiet = scope.port->records().size();
    EXPECT_FALSE(chart.DisplayChartInit());
    EXPECT_EQ(scope.port->records().size(), quiet);
}

TEST(OrgTreeTest, ALongChainIsPlacedWithoutRecursion)
{
    ControlTestScope scope;
    constexpr int kPeople = 20000;
    // The rows are built directly because person makes text ids, while these are numbers. Row i
    // reports to i - 1 and row 0 has no manager, which gives one chain 20000 levels deep.
    QList<QList<Variant>> rows;
    rows.reserve(kPeople);
    for (int i = 0; i < kPeople; ++i)
        rows.append({Variant::fromLong(i), i == 0 ? Variant() : Variant::fromLong(i - 1)});
    qv::datasource::ClsRecordset rs;
    fixture::fillRecordset(rs, {"ID", "Manager", "First", "Last", "Job", "Phone"}, rows);
    Organization chart;
    nameColumns(chart);
    chart.setChartRecordset(&rs);
    // Zoom 0 fixes the boxes at 300 x 285 twips, so the sizes below are plain numbers that do not
    // depend on a font.
    chart.chooseZoom(0);
    const auto& boxes = chart.layout().boxes;
    ASSERT_EQ(boxes.size(), size_t(kPeople));
    EXPECT_EQ(boxes.front().Tag, QString::number(kPeople - 1)) << "the deepest report is placed first";
    EXPECT_EQ(boxes.back().Tag, QStringLiteral("0"));
    // A chain is one box wide: the margin of 300 plus 300.
    EXPECT_EQ(chart.TreeWidth(), 600);
    // A level takes 285 + 300 = 585 twips. The last box starts at 300 + 19999 x 585 = 11,699,715,
    // and its height brings the tree to 11,700,000.
    EXPECT_EQ(chart.TreeHeight(), 300 + qint64(kPeople - 1) * 585 + 285);

    // Closing the chain into a loop is found as well.
    rs.Item(QStringLiteral("Manager"))->SetValue(Variant::fromLong(kPeople - 1), 1);
    EXPECT_TRUE(chart.DisplayChartInit());
    // One message in total also shows that building the long chain before had reported nothing.
    EXPECT_EQ(scope.port->records().size(), 1);
}
