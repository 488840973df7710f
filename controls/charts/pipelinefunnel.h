// The sales pipeline funnel: the stages of one sales method lying on their side, the wide mouth at
// the left and the narrow end at the right, one slice per stage filled from the bottom up to the
// share of its quota reached, in green (met), yellow (30 % or more) or red (under 30 %). Around it:
// the sales method as title, the heading "Sales Stage", the colour legend (packed anew where its
// entries would run into each other), the rotated measure label, each slice's percentage above and
// order number below it, and the stage list at the left edge.
//
// Slice k (1 at the mouth, N at the narrow end) shows row N - k + 1: the first row is at the narrow
// end. Lengths are single-precision pixels of the picture; the canvas takes twips.
#pragma once

#include "chartcanvas.h"
#include "result.h"

#include <QList>
#include <QString>

namespace qv::datasource {
class ClsRecordset;
}

namespace qv::charts {

// The quota colours.
inline constexpr quint32 kMetColor = 0x008000;
inline constexpr quint32 kWithinColor = 0x00FFFF;
inline constexpr quint32 kBelowColor = 0x0000D0;

// Mouth and narrow end of the funnel in pixels for a picture of W x H twips.
struct FunnelGeometry {
    float x1 = 0, y1 = 0, r1 = 0;
    float x2 = 0, y2 = 0, r2 = 0;
};
[[nodiscard]] FunnelGeometry funnelGeometry(double W, double H, double px, double py);

// The ends of slice k of n: left and right x, radius at each end.
struct SliceEnds {
    float xL = 0, xR = 0, rL = 0, rR = 0;
};
[[nodiscard]] SliceEnds sliceEnds(const FunnelGeometry& g, int k, int n);

// The colour legend's entries (met, within, below) in the picture's font: where each box begins, in
// twips, and the text beside it. They stand at a quarter, a half and three quarters of the width W
// while each ends one text height h before the next begins; otherwise they are packed with equal
// spaces between the vertical axis and the right edge, their texts cut with "..." only when even
// that leaves no room, so that no entry runs into the next.
struct LegendPlaces {
    double lefts[3] = {0, 0, 0};
    QString texts[3];
};
[[nodiscard]] LegendPlaces legendPlaces(const ChartCanvas& pic, double W, double h);

// The column of a measure (0 Percent, 1 ForecastPercent, 2 UserDefinePercent); empty for any other.
[[nodiscard]] QString measureColumn(int show);

// sqrt(|b^2 - a^2|): the half-chord of a circle of radius b at distance a from its centre.
[[nodiscard]] float HalfChord(float a, float b);

// Which of the fill cases 'a' to 'h' a slice with these radii and share v falls in ('0' for v <= 0):
// a level below the narrow end, touching its bottom, between bottom and centre, at the centre, between
// centre and top, touching its top, above it, or full.
[[nodiscard]] char fillCase(float rL, float rR, float v);

// The slice's body in the background colour and its level in the level colour.
void FillStage(ChartCanvas& pic, float xL, float yL, float rL, float xR, float yR, float rR, float aspect, float v,
               quint32 background, quint32 level);
// The slice's top and bottom edges and the right half of its narrow end.
void OutlineStage(ChartCanvas& pic, float xL, float yL, float rL, float xR, float yR, float rR, float aspect,
                  quint32 line);
void DrawStage(ChartCanvas& pic, float xL, float yL, float rL, float xR, float yR, float rR, float aspect, float v,
               quint32 background, quint32 line, quint32 level);

// Prints texts down the left edge, spread between 30 pixels from the top and from the bottom when
// they fit, else one under the other from 30 pixels down. 0 when done, -1 after a failure.
qint16 PrintStageLabels(ChartCanvas& pic, const QStringList& texts);

// What the drawing reads of its control.
struct PipelineInput {
    qv::datasource::ClsRecordset* recordset = nullptr;
    int show = 0;             // the measure list's index; another draws no slice and no axis label
    QString title;            // the sales method
    quint32 titleColor = 0;   // heading and axis label
};

// All slices with their texts, then the grey mouth. Fails on a missing column or a value that does
// not read as a number, leaving what was drawn.
[[nodiscard]] Status DrawStages(ChartCanvas& pic, qv::datasource::ClsRecordset& rs, int show, const FunnelGeometry& g,
                                float aspect, quint32 mouth, quint32 line);
// Clears the picture and draws the whole chart; with no data source or no rows it stays empty.
[[nodiscard]] Status DrawPipeline(ChartCanvas& pic, const PipelineInput& in);

// The row of the slice under pixel (x, y) of a picture W x H twips with n rows, 0 when none.
[[nodiscard]] qint32 stageAt(double W, double H, double px, double py, qint32 n, int x, int y);
// The same for the picture and data source (0 with none, or no rows).
[[nodiscard]] qint32 StageFromPoint(const ChartCanvas& pic, qv::datasource::ClsRecordset* rs, int x, int y);

// Texts of the drawing in the language of the string table in use.
[[nodiscard]] bool chineseTexts();
[[nodiscard]] QString funnelHeading();
[[nodiscard]] QString measureAxisLabel(int show);

} // namespace qv::charts
