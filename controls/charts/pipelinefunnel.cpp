// The slice's level is the slice's body (its four-sided side and its narrow-end ellipse) cut at the
// level's height: the same picture, case by case, as filling triangles, pies and boxes one after
// another, without the seams those leave. The cases are still told apart, for what they mean.
#include "pipelinefunnel.h"

#include "charttexts.h"
#include "clsfields.h"
#include "clsrecordset.h"
#include "displaypicture.h"
#include "olecolor.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace qv::charts {

namespace {

constexpr quint32 kBlack = 0;
constexpr quint32 kGrey = 0x808080;
constexpr quint32 kMouthColor = 0xD0D0D0;
constexpr quint32 kWhite = 0xFFFFFF;
// Height to width of the ellipses: a vertical radius of 120 pixels goes with a horizontal one of
// 10. stageAt divides by the same number and must change with it.
constexpr float kAspect = 12;

ErrorInfo funnelNoField(const QString& name)
{
    return ErrorInfo::make(91, QStringLiteral("Object variable or With block variable not set (%1)").arg(name));
}

// Halves go to the even neighbour in the default rounding mode: 2.5 becomes 2 and 3.5 becomes 4.
QPoint roundedPoint(float x, float y)
{
    return QPoint(int(std::nearbyint(x)), int(std::nearbyint(y)));
}

Result<qv::datasource::ClsFields*> funnelColumn(qv::datasource::ClsRecordset& rs, const QString& name)
{
    // The data source reports a name it does not hold in its own window.
    qv::datasource::ClsFields* f = rs.Item(name);
    if (!f)
        return funnelNoField(name);
    return f;
}

QString percentText(const Variant& value)
{
    return formatDisplayPicture(value, QStringLiteral("#0%"));
}

} // namespace

// Text 0 of the string table decides; a value other than exactly "Chinese" selects the English
// texts.
bool chineseTexts()
{
    return chartText(0) == QLatin1String("Chinese");
}

QString funnelHeading()
{
    return chineseTexts() ? QStringLiteral("销售阶段") : QStringLiteral("Sales Stage");
}

QString measureAxisLabel(int show)
{
    static const char* const kEnglish[] = {"% of Revenue Quota", "% of Expected Value", "% of Definded Value"};
    static const char* const kChinese[] = {"销售额百分比%", "预测值百分比%", "自定义值百分比%"};
    // Guards the arrays; DrawPipeline takes the empty text to mean that no axis label is drawn.
    if (show < 0 || show > 2)
        return {};
    return QString::fromUtf8(chineseTexts() ? kChinese[show] : kEnglish[show]);
}

namespace {

// entry is not checked and must be 0 to 2. The order has to match the colours array in
// DrawPipeline.
QString legendText(int entry)
{
    static const char* const kEnglish[] = {" Met or Exceeded", " Quota Within 30% of Quota",
                                           " More than 30% below Quota"};
    static const char* const kChinese[] = {" 达到或超过配额", " 超过30%的配额", " 不到30%的配额"};
    return QString::fromUtf8(chineseTexts() ? kChinese[entry] : kEnglish[entry]);
}

// The text cut with "..." to at most width twips; whole when it fits.
QString funnelElided(const ChartCanvas& pic, const QString& text, double width)
{
    if (pic.TextWidth(text) <= width)
        return text;
    const QString dots = QStringLiteral("...");
    QString cut = text;
    // Drops one character at a time and measures with the dots included. If even the dots are too
    // wide, the loop ends with an empty cut and the dots alone are returned.
    while (!cut.isEmpty() && pic.TextWidth(cut + dots) > width)
        cut.chop(1);
    return cut + dots;
}

} // namespace

LegendPlaces legendPlaces(const ChartCanvas& pic, double W, double h)
{
    LegendPlaces places;
    double widths[3];
    for (int i = 0; i < 3; ++i) {
        places.texts[i] = legendText(i);
        // An entry is a square box of side h followed by its text.
        widths[i] = h + pic.TextWidth(places.texts[i]);
    }
    const double gap = h;
    const double right = W - 5 * pic.px();
    places.lefts[0] = W / 4;
    places.lefts[1] = W / 2;
    places.lefts[2] = W * 3 / 4;
    // For W 12000, h 200 and 15 twips to the pixel, the entries start at 3000, 6000 and 9000 and
    // right is 11925. The first two may then be 2800 wide and the third 2925.
    const bool apart = places.lefts[0] + widths[0] + gap <= places.lefts[1]
        && places.lefts[1] + widths[1] + gap <= places.lefts[2] && places.lefts[2] + widths[2] <= right;
    if (apart)
        return places;
    // Packed between the vertical axis and the right edge with equal spaces; where even that leaves
    // no room, each text gets an equal share and is cut to it.
    const double left = W / 5 + gap;
    double total = widths[0] + widths[1] + widths[2];
    // Continuing that example, left is 2600, so 9325 twips lie between the edges and 8925 remain
    // for the entries after two gaps. If they need more, each text gets 8925 / 3 - 200 = 2775, the
    // box being taken off because share limits the text alone. The widths are measured again, as a
    // cut text is usually shorter than its share.
    if (total + 2 * gap > right - left) {
        const double share = std::max(0.0, (right - left - 2 * gap) / 3 - h);
        total = 0;
        for (int i = 0; i < 3; ++i) {
            places.texts[i] = funnelElided(pic, places.texts[i], share);
            widths[i] = h + pic.TextWidth(places.texts[i]);
            total += widths[i];
        }
    }
    // Half a space goes before the first entry and a whole one between entries. With widths of
    // 8000 in total, space is 1325 / 3, about 442, and the first box starts near 2821.
    const double space = std::max(gap, (right - left - total) / 3);
    double x = left + space / 2;
    for (int i = 0; i < 3; ++i) {
        places.lefts[i] = x;
        x += widths[i] + space;
    }
    return places;
}

// Both ends share one centre height, so the axis is level. For 7200 by 6750 twips at 15 to the
// pixel: x1 140, x2 460, y1 and y2 200, r1 150 and r2 30.
FunnelGeometry funnelGeometry(double W, double H, double px, double py)
{
    const float w = float(W);
    const float h = float(H);
    const float fx = float(px);
    const float fy = float(py);
    FunnelGeometry g;
    g.x1 = (w / 24 + w / 4) / fx;
    g.y1 = (h * 4 / 9) / fy;
    g.r1 = (h / 3) / fy;
    g.x2 = (w - w / 24) / fx;
    g.y2 = (h * 4 / 9) / fy;
    g.r2 = (h / 15) / fy;
    return g;
}

// n must not be zero. With that geometry and n 4, slice 1 runs from x 140 to 220 and its radius
// falls from 150 to 120. The right end of slice k and the left end of slice k + 1 come from the
// same terms, so neighbours meet without a gap.
SliceEnds sliceEnds(const FunnelGeometry& g, int k, int n)
{
    SliceEnds s;
    const float fn = float(n);
    s.xL = g.x1 + (g.x2 - g.x1) * float(k - 1) / fn;
    s.xR = g.x1 + (g.x2 - g.x1) * float(k) / fn;
    s.rL = g.r2 + (g.r1 - g.r2) * float(n - k + 1) / fn;
    s.rR = g.r2 + (g.r1 - g.r2) * float(n - k) / fn;
    return s;
}

QString measureColumn(int show)
{
    switch (show) {
    case 0:
        return QStringLiteral("Percent");
    case 1:
        return QStringLiteral("ForecastPercent");
    case 2:
        return QStringLiteral("UserDefinePercent");
    // DrawStages takes the empty name as the sign to skip the slices.
    default:
        return {};
    }
}

// The absolute value keeps the root real when a exceeds b, so zero means that the two are equal in
// size, up to rounding.
float HalfChord(float a, float b)
{
    return std::sqrt(std::fabs(b * b - a * a));
}

// The tests run from low levels to high, and each relies on the earlier ones having failed. For rL
// 150 and rR 120, below is 30 and above 270: v 0.05 gives full 15 and case a, 0.25 gives 75 and c,
// 0.5 gives d, 0.75 gives 225 and e, 0.95 gives 285 and g, and 1 gives h.
char fillCase(float rL, float rR, float v)
{
    // Written as a negation so that NaN also counts as an empty slice.
    if (!(v > 0))
        return '0';
    // Each side is a single-precision value before it is compared.
    const float full = 2 * v * rL;
    // d is how far the level lies below the centre line, e how far above it; one is the negative
    // of the other.
    const float d = rL - full;
    const float e = full - rL;
    const float below = rL - rR;
    const float above = rL + rR;
    if (below > full)
        return 'a';
    // The level touches the bottom of the narrow end: d = rR. (The half-chord is also 0 at d = -rR,
    // where the level touches the top; that is case f, not a nearly empty slice.)
    if (below == full || (d > 0 && HalfChord(d, rR) == 0))
        return 'b';
    if (v < 0.5f)
        return 'c';
    if (v == 0.5f)
        return 'd';
    if (above > full)
        return 'e';
    // Both tests describe e = rR, but rounding can let one hold without the other.
    if (above == full || HalfChord(e, rR) == 0)
        return 'f';
    if (v < 1)
        return 'g';
    return 'h';
}

void FillStage(ChartCanvas& pic, float xL, float yL, float rL, float xR, float yR, float rR, float aspect, float v,
               quint32 background, quint32 level)
{
    const double px = pic.px();
    const double py = pic.py();
    // The corners go round the outline in turn, so the sides do not cross. They are rounded to
    // whole pixels, and the level's body below reuses them to match the background.
    const QList<QPoint> side = {roundedPoint(xL, yL - rL), roundedPoint(xR, yR - rR), roundedPoint(xR, yR + rR),
                                roundedPoint(xL, yL + rL)};
    (void)FillPolygon(pic, side, 4, background);
    pic.FillColor = background;
    // The canvas takes twips, while the radii here are pixels; hence the factors.
    pic.Circle(double(xR) * px, double(yR) * py, double(rR) * px, background, aspect);

    const char c = fillCase(rL, rR, v);
    // The background is already drawn, so a slice without a level still shows its empty body.
    if (c == '0')
        return;
    QPainterPath body;
    // The side and the ellipse overlap. Both run clockwise, so winding fill joins them, where the
    // default odd-even rule would leave the overlap as a hole. simplified() then merges them into
    // one outline, and the pen draws no line inside the body.
    body.setFillRule(Qt::WindingFill);
    body.addPolygon(QPolygonF(QList<QPointF>{side[0], side[1], side[2], side[3]}));
    body.closeSubpath();
    const double erx = double(rR) / double(aspect);
    body.addEllipse(QRectF(double(xR) - erx, double(yR) - double(rR), 2 * erx, 2 * double(rR)));
    QPainterPath filled = body.simplified();
    // A full slice needs no cut, and a share above 1 looks the same as exactly 1.
    if (c != 'h') {
        // The level rises 2v·rL from the bottom of the left end.
        const double Y = double(yL + (1 - 2 * v) * rL);
        // The strip reaches a little past the body at the left, right and bottom, so rounded
        // corners are not trimmed and only the level cuts. For yL 200, rL 150 and v 0.25, Y is
        // 275, 75 pixels above the bottom at 350.
        QPainterPath under;
        under.addRect(QRectF(QPointF(double(xL) - 1, Y), QPointF(double(xR) + erx + 2, double(yL + rL) + 2)));
        filled = filled.intersected(under);
    }
    // The path is in pixels, not twips. A pen of width 0 is one pixel wide at whatever scale.
    pic.paintPixels([&](QPainter& p) {
        p.setPen(QPen(qv::ui::oleToColor(level), 0));
        p.setBrush(qv::ui::oleToColor(level));
        p.drawPath(filled);
    });
}

void OutlineStage(ChartCanvas& pic, float xL, float yL, float rL, float xR, float yR, float rR, float aspect,
                  quint32 line)
{
    const double px = pic.px();
    const double py = pic.py();
    pic.Line(double(xL) * px, double(yL - rL) * py, double(xR) * px, double(yR - rR) * py, line);
    pic.Line(double(xL) * px, double(yL + rL) * py, double(xR) * px, double(yR + rR) * py, line);
    // The right half is drawn as two quarter arcs, in radians, that meet at angle 0, so neither
    // has to pass through it. The left half lies within the slice and is left out.
    pic.Arc(double(xR) * px, double(yR) * py, double(rR) * px, line, 0, 1.5707963, aspect);
    pic.Arc(double(xR) * px, double(yR) * py, double(rR) * px, line, 4.7123889, 6.2831852, aspect);
}

void DrawStage(ChartCanvas& pic, float xL, float yL, float rL, float xR, float yR, float rR, float aspect, float v,
               quint32 background, quint32 line, quint32 level)
{
    // The fill must come first, or the level would cover the edge lines.
    FillStage(pic, xL, yL, rL, xR, yR, rR, aspect, v, background, level);
    OutlineStage(pic, xL, yL, rL, xR, yR, rR, aspect, line);
}

qint16 PrintStageLabels(ChartCanvas& pic, const QStringList& texts)
{
    const double px = pic.px();
    const double py = pic.py();
    const qsizetype n = texts.size();
    // Also keeps the spread formula below from dividing by zero.
    if (n == 0)
        return 0;
    const double h = std::nearbyint(pic.TextHeight(QStringLiteral(" ")));
    const double height = pic.heightTwips();
    // The 60 pixels are the top and bottom margins of 30 together; a picture lower than that falls
    // back to plain stacking.
    const bool spread = height - 60 * py >= double(n) * h;
    for (qsizetype k = 0; k < n; ++k) {
        pic.CurrentX = 10 * px;
        // For a height of 6000 twips, 15 to the pixel and four texts, 5100 twips are shared out
        // and the texts start at 450, 1725, 3000 and 4275. The last one thus begins a whole step
        // above the bottom margin.
        pic.CurrentY = spread ? (height - 60 * py) * double(k) / double(n) + 30 * py : 30 * py + double(k) * h;
        pic.Print(texts[k]);
    }
    return 0;
}

Status DrawStages(ChartCanvas& pic, qv::datasource::ClsRecordset& rs, int show, const FunnelGeometry& g, float aspect,
                  quint32 mouth, quint32 line)
{
    const double px = pic.px();
    const double py = pic.py();
    const QString measure = measureColumn(show);
    // Runs from the narrow end to the mouth, because the rounded right end of a slice bulges over
    // the next one and must be painted after it.
    for (qint32 k = rs.Rows(); k >= 1; --k) {
        const qint32 n = rs.Rows();
        const SliceEnds s = sliceEnds(g, k, n);
        const qint32 row = n - k + 1;
        // With an unknown measure no column is read here, yet the mouth is still drawn after the
        // loop.
        if (measure.isEmpty())
            continue;
        const auto values = funnelColumn(rs, measure);
        if (!values)
            return values.error();
        const Variant value = values.value()->GetValue(row);
        const auto number = value.toDouble();
        if (!number)
            return number.error();
        const float v = float(number.value());
        // A share of 0.29 is below, 0.3 up to just under 1 is within, and 1 or more is met.
        const quint32 level = v < 0.3f ? kBelowColor : v < 1 ? kWithinColor : kMetColor;
        DrawStage(pic, s.xL, g.y1, s.rL, s.xR, g.y2, s.rR, aspect, v, kWhite, line, level);

        pic.ForeColor = kBlack;
        // Both texts start at the slice's middle rather than being centred on it. They are set off
        // by rL, the larger radius, so they clear the sloping edges.
        const double middle = double(s.xL + s.xR) / 2 * px;
        pic.CurrentX = middle;
        pic.CurrentY = double(g.y1 - s.rL) * py - pic.TextHeight(QStringLiteral(" "));
        pic.Print(percentText(value));
        const auto order = funnelColumn(rs, QStringLiteral("Order"));
        if (!order)
            return order.error();
        pic.CurrentX = middle;
        pic.CurrentY = double(g.y1 + s.rL) * py;
        pic.Print(order.value()->GetValue(row).displayText());
    }
    // Drawn last so that the whole ellipse lies over the left end of slice 1.
    pic.FillColor = mouth;
    pic.Circle(double(g.x1) * px, double(g.y1) * py, double(g.r1) * px, line, aspect);
    return {};
}

Status DrawPipeline(ChartCanvas& pic, const PipelineInput& in)
{
    const double px = pic.px();
    const double py = pic.py();
    // Cleared before the check for rows, so an old chart does not stay when the data is gone.
    pic.Cls();
    if (!in.recordset || in.recordset->Rows() <= 0)
        return {};
    qv::datasource::ClsRecordset& rs = *in.recordset;
    const double W = pic.widthTwips();
    const double H = pic.heightTwips();
    // The slices come first and the lines and texts go over them; if they fail, none of those are
    // drawn.
    if (Status s = DrawStages(pic, rs, in.show, funnelGeometry(W, H, px, py), kAspect, kMouthColor, kBlack); !s)
        return s;

    pic.Line(W / 5, 0, W / 5, H, kGrey);
    pic.Line(W / 5, H * 8 / 9, W, H * 8 / 9, kGrey);

    pic.ForeColor = kBlack;
    // Bold has to be on before the title is measured, or it would be centred by the wrong width.
    // It is switched off again before the other texts are measured.
    pic.FontBold = true;
    // Centres between W / 4 and W: for W 12000 and a title 2000 wide it starts at 6500 and ends at
    // 8500, around the middle at 7500.
    pic.CurrentX = (W / 4 + W - pic.TextWidth(in.title)) / 2;
    pic.CurrentY = 3 * py;
    pic.Print(in.title);
    pic.FontBold = false;

    const QString heading = funnelHeading();
    pic.ForeColor = in.titleColor;
    pic.CurrentX = (W / 4 + W - pic.TextWidth(heading)) / 2;
    pic.CurrentY = H * 7 / 9 + (chineseTexts() ? 3 * py : pic.TextHeight(heading));
    pic.Print(heading);

    pic.ForeColor = kBlack;
    const double h = pic.TextHeight(QStringLiteral(" "));
    // Centres the legend row in the ninth below the horizontal axis: for H 9000 and h 200, y is
    // 400 + 8000 = 8400.
    const double y = (H / 9 - h) / 2 + H * 8 / 9;
    const quint32 colours[] = {kMetColor, kWithinColor, kBelowColor};
    const LegendPlaces legend = legendPlaces(pic, W, h);
    for (int i = 0; i < 3; ++i) {
        pic.FillColor = colours[i];
        pic.CurrentX = legend.lefts[i];
        pic.CurrentY = y;
        pic.BoxRelative(0, 0, h, h, kBlack);
        // Only the height is set back to the row's top; CurrentX stays where drawing the box left
        // it.
        pic.CurrentY = y;
        pic.Print(legend.texts[i]);
    }

    if (const QString label = measureAxisLabel(in.show); !label.isEmpty()) {
        pic.ForeColor = in.titleColor;
        pic.CurrentX = W / 5 + pic.TextHeight(QString());
        // The width of label 0 serves for all three measures, so the label starts at the same
        // height whichever is shown.
        pic.CurrentY = (pic.TextWidth(measureAxisLabel(0)) + H) / 2;
        PrintRotatedText(pic, label, 90);
    }

    pic.ForeColor = kBlack;
    const qint32 n = rs.Rows();
    const auto order = funnelColumn(rs, QStringLiteral("Order"));
    if (!order)
        return order.error();
    const auto stage = funnelColumn(rs, QStringLiteral("SalesStage"));
    if (!stage)
        return stage.error();
    QStringList texts;
    for (qint32 i = 1; i <= n; ++i) {
        // Counts rows backwards so that the list starts with the stage at the mouth: with four
        // rows it reads 4, 3, 2, 1.
        const qint32 row = n - i + 1;
        texts.append(order.value()->GetValue(row).displayText() + QLatin1Char('-')
                     + stage.value()->GetValue(row).displayText());
    }
    (void)PrintStageLabels(pic, texts);
    return {};
}

qint32 stageAt(double W, double H, double px, double py, qint32 n, int x, int y)
{
    // Both a guard for the divisions by n and the answer for a data source without rows, on which
    // StageFromPoint relies.
    if (n <= 0)
        return 0;
    const FunnelGeometry g = funnelGeometry(W, H, px, py);
    // The funnel's ends are rounded first and the slices derived from those whole pixels, so an
    // edge can differ slightly from the drawn one.
    const auto r = [](double v) { return int(std::nearbyint(v)); };
    const int X1 = r(double(g.x1));
    const int Y1 = r(double(g.y1));
    const int R1 = r(double(g.r1));
    const int X2 = r(double(g.x2));
    const int Y2 = r(double(g.y2));
    const int R2 = r(double(g.r2));
    for (qint32 k = n; k >= 1; --k) {
        // For X1 140, X2 460, R1 150, R2 30 and n 4, slice 1 has RL 150, RR 120, XL 140 and XR
        // 220. Its left edge becomes 152, and a hit returns row 4. The casts to double keep the
        // divisions from dropping fractions before rounding.
        const int RL = r(R2 + double(n - k + 1) * (R1 - R2) / n);
        const int RR = r(R2 + double(n - k) * (R1 - R2) / n);
        const int XL = r(X1 + double(X2 - X1) * (k - 1) / n);
        const int XR = r(X1 + double(X2 - X1) * k / n);
        // From the right tip of the left end's ellipse (drawn over this slice) to the centre of
        // its own narrow end.
        const int left = r(XL + RL / 12.0);
        const QList<QPoint> side = {{left, Y1 + RL}, {left, Y1 - RL}, {XR, Y2 - RR}, {XR, Y2 + RR}};
        if (IsPointInPolygon(side, 4, x, y))
            return n - k + 1;
    }
    return 0;
}

qint32 StageFromPoint(const ChartCanvas& pic, qv::datasource::ClsRecordset* rs, int x, int y)
{
    if (!rs)
        return 0;
    // Takes its measures from the picture just as DrawPipeline does, so the hit areas follow the
    // drawing when the size changes.
    return stageAt(pic.widthTwips(), pic.heightTwips(), pic.px(), pic.py(), rs->Rows(), x, y);
}

} // namespace qv::charts
