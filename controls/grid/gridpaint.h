// The grid's painter: lays out the header row, the row markers, the cells and the sum row as the
// grid's element records and draws them on the surface. It is handed a view of the grid's state for
// each piece of work and calls nothing of the grid, so calls run one way: the grid into its painter.
// What the painting asks of the grid beyond its records (the error box of a broken column, hiding
// the editor) the grid does itself around the call.
#pragma once

#include "celldisplaytext.h"
#include "gridelements.h"
#include "gridlayoutstate.h"

#include <QFont>
#include <QList>
#include <QPixmap>
#include <QSet>
#include <QSize>
#include <QString>

#include <array>
#include <memory>

class QPainter;

namespace qv::datasource {
class ClsFields;
class ClsRecordset;
}

namespace qv::grid {

class ClsGridMultiModePictures;
class ClsGridTitle;
class ClsGridTitles;

// The colours the layout gives its records, as OLE colour numbers.
struct GridPaintColors {
    quint32 background = 0;
    quint32 alternatingBackground = 0;
    quint32 rowSelection = 0;
    quint32 multiRowSelection = 0;
    quint32 hyperLink = 0;
    quint32 chevron = 0;
};

// What the layout reads and fills of one grid. The references are the grid's own; the values are
// taken when the view is made, which the grid does for each call.
struct GridPaintView {
    datasource::ClsRecordset* recordset;
    ClsGridTitles& titles;
    ClsGridMultiModePictures& pictures;
    GridLayoutState& state;
    ElementArray& lblField;
    ElementArray& lblValue;
    ElementArray& pctValue;
    GridElement& sumUp;
    GridElement& sumDown;
    GridElement& shpFocus;
    quint64& zCounter;               // the stacking counter: an element brought to front takes the next
    CutCache& cuts;                  // the cells' cut texts kept between repaints
    QSet<QString>& reportedTypes;    // fields whose unknown type was reported since the last binding
    GridPaintColors colors;
    int px;                          // twips per pixel
    int py;
    qint32 surfaceWidth;             // twips
    QFont font;
    bool enableSum;
    bool editorVisible;
};

// What the surface draws: the records in stacking order over the background and the title band.
struct GridSurfaceLook {
    QSize size;                      // pixels
    int px;
    int py;
    quint32 background;
    quint32 titleBandColor;
    std::array<const ElementArray*, 3> arrays;
    std::array<const GridElement*, 6> singles;
    const GridElement* focus;        // drawn as an outline only
};

class GridPainter {
public:
    explicit GridPainter(GridPaintView view) : v(view) {}

    // The header row; false when a displayed column has no field or title (the grid reports it; the
    // row stays as far as it got).
    [[nodiscard]] bool Display_field();
    // Lays out as many displayed columns from the first shown one as the surface holds; answers the
    // right edge in twips.
    qint32 Setup_VisibleColumns();
    // Every row (0) or the row of one record.
    void Display_Value(qint32 Row);
    // Marks the current record over what the rows drew; the data source has a record.
    void Display_AbsolutePosition();

    [[nodiscard]] static QPixmap checkMark();
    // The field at a display place (from 1); null when there is none.
    [[nodiscard]] static datasource::ClsFields* displayedField(datasource::ClsRecordset* recordset,
                                                             const GridLayoutState& state, qint32 place);
    // A header's caption cut to width twips.
    [[nodiscard]] static QString Fit_FieldCaption(datasource::ClsRecordset* recordset, ClsGridTitles& titles,
                                                  const QFont& font, int twipsPerPixel, qint32 Col, qint32 Width);
    static void paintSurface(QPainter& painter, const GridSurfaceLook& look);

private:
    // A shown column's field and title, found once per redisplay rather than once per cell; either
    // is null when missing, and such a column is skipped.
    struct ShownColumn {
        datasource::ClsFields* field = nullptr;
        std::shared_ptr<ClsGridTitle> title;
    };

    void Display_FieldLabel(qint32 Index, qint32 Col, qint32 Left);
    void Setup_TitleWidths();
    void markerForm(GridElement& marker, qint32 r) const;
    [[nodiscard]] QList<ShownColumn> shownColumns();
    void paintRowCells(const QList<ShownColumn>& columns, qint32 r, bool query);
    void Display_Cell_Value(qint32 Index, const ShownColumn& column, qint32 Row, qint32 Left);
    void Display_Sum_Value(qint32 Index, const ShownColumn& column, qint32 Left);
    void paintSumRow(const QList<ShownColumn>& columns);
    void placeFocusFrame(qint32 P);
    void followPictures(qint32 labelIndex, qint32 c);
    void reportUnknownType(const QString& fieldName);
    void bringToFront(GridElement& element) { element.ZOrder = ++v.zCounter; }

    GridPaintView v;
};

} // namespace qv::grid
