// Painting of the grid surface: the header row, the row markers, the cells by field type and the
// sum row are laid out as element records (their index law is what the marks painter and the
// mouse handling rely on), then drawn by the surface in one pass. The painter knows the grid only
// through the view it is handed (gridpaint.h).
#include "gridpaint.h"

#include "celldisplaytext.h"
#include "clsgridmultimodepictures.h"
#include "clsgridtitles.h"
#include "displayorder.h"

#include "clsfields.h"
#include "clsrecordset.h"
#include "displaypicture.h"
#include "messageboxport.h"
#include "olecolor.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <vector>

namespace qv::grid {

using datasource::Enum_EditStatus;
using datasource::Enum_FieldType;
using datasource::Enum_SelectState;

namespace {

// The high bit marks an OLE system colour index and not an RGB value, so the actual shade is
// resolved by oleToColor when the surface is painted.
constexpr quint32 kButtonFace = 0x8000000Fu;

// Decides which cells get a box in pctValue beside their label in lblValue. followPictures tests
// the same three types, so a new picture type has to be added in both places or its box will not
// follow the row colours.
bool isPictureType(Enum_FieldType t)
{
    return t == Enum_FieldType::F_Boolean || t == Enum_FieldType::F_Locked || t == Enum_FieldType::F_MultiMode;
}

// The alignment of a header or cell by field type; nullopt for a type outside the table.
std::optional<ElementAlignment> typeAlignment(Enum_FieldType t)
{
    switch (t) {
    case Enum_FieldType::F_Other:
    case Enum_FieldType::F_Date:
    case Enum_FieldType::F_Text: return ElementAlignment::Left;
    case Enum_FieldType::F_Currency:
    case Enum_FieldType::F_Numeral:
    case Enum_FieldType::F_AutoCoding: return ElementAlignment::Right;
    case Enum_FieldType::F_Boolean:
    case Enum_FieldType::F_Locked:
    case Enum_FieldType::F_MultiMode: return ElementAlignment::Center;
    }
    // Reached by a value that no case names. The callers answer nullopt with reportUnknownType and
    // leave the element's alignment as it was.
    return std::nullopt;
}

} // namespace

// The mark is drawn once, on the first call, and then shared. QPixmap needs the GUI application
// object, so the first call must come after that exists.
QPixmap GridPainter::checkMark()
{
    static const QPixmap mark = [] {
        QPixmap pm(12, 12);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        const QPointF points[3] = {QPointF(2, 6), QPointF(5, 9), QPointF(10, 2)};
        p.drawPolyline(points, 3);
        return pm;
    }();
    return mark;
}

// Resolves a 1-based place in DisplayColumns to the recordset's field by a linear,
// case-insensitive name search. Null means the place is out of range or the name has no field, and
// callers must test for it. The pointer is borrowed from the recordset.
datasource::ClsFields* GridPainter::displayedField(datasource::ClsRecordset* recordset, const GridLayoutState& state,
                                                 qint32 place)
{
    if (recordset == nullptr || place < 1 || place > state.DisplayColumns.size())
        return nullptr;
    const QString& name = state.DisplayColumns.at(place - 1);
    for (datasource::ClsFields* f : recordset->NewEnum())
        if (f->Name.compare(name, Qt::CaseInsensitive) == 0)
            return f;
    return nullptr;
}

// Once per field and binding: a box for every cell of every repaint would bury the user and
// re-enter the painting.
void GridPainter::reportUnknownType(const QString& fieldName)
{
    // The key is upper-cased so that spellings differing only in case count as one field, as in
    // displayedField.
    if (v.reportedTypes.contains(fieldName.toUpper()))
        return;
    // Recorded before the box is shown: a repaint that runs while the box is open then finds the
    // name and does not open a second one.
    v.reportedTypes.insert(fieldName.toUpper());
    qv::ui::MessageBoxRequest request;
    request.text = QStringLiteral("'") + fieldName + QStringLiteral("'没有这种数据类型！");
    qv::ui::messageBoxPort()->show(request);
}

// Title widths are in pixels and are multiplied by px wherever a rectangle is built. This must run
// before Setup_VisibleColumns, which adds the widths up to find how many columns fit.
void GridPainter::Setup_TitleWidths()
{
    for (const auto& title : v.titles.NewEnum())
        if (title->Width <= 0)
            title->Width = 20;
}

// Walks the display order from FirstColumn, stores how many columns fit in ShownColumnCount and
// returns the x just past the last one. A column counts as soon as its left edge is inside the
// surface, so the last may be cut off. With px 15, header height 300, surface 3000 and widths of
// 60, x runs 315, 1230, 2145, 3060: three columns, the third reaching past the edge.
qint32 GridPainter::Setup_VisibleColumns()
{
    if (v.recordset == nullptr) {
        v.state.ShownColumnCount = 0;
        return 0;
    }
    const qint32 PX = v.px;
    const qint32 h = v.lblField.templ().Rect.height();
    if (v.state.DisplayColumns.isEmpty())
        SortDisplayColumns(v.state, v.titles, true);
    // The square corner takes one header height, and one pixel separates it from the first column.
    qint32 x = h + PX;
    qint32 count = 0;
    const qint32 last = qint32(v.state.DisplayColumns.size());
    const qint32 width = v.surfaceWidth;
    for (qint32 i = 1; width > x && i <= last; ++i) {
        // Columns scrolled off to the left take no room, so x does not move for them.
        if (i < v.state.FirstColumn)
            continue;
        const auto title = v.titles.Item(qv::Variant::fromString(v.state.DisplayColumns.at(i - 1)));
        if (!title)
            break; // a displayed column without a title ends the row
        x += title->Width * PX + PX;
        ++count;
    }
    if (v.state.FirstColumn + count - 1 > last)
        v.state.FirstColumn = last - count + 1;
    v.state.ShownColumnCount = count;
    return x;
}

// Col is the field's position in the recordset, not its place in the display order. Without a
// field or title the text to be fitted is just the two padding spaces.
QString GridPainter::Fit_FieldCaption(datasource::ClsRecordset* recordset, ClsGridTitles& titles, const QFont& font,
                                      int twipsPerPixel, qint32 Col, qint32 Width)
{
    datasource::ClsFields* field = recordset ? recordset->fieldAt(Col) : nullptr;
    const auto title = field ? titles.Item(qv::Variant::fromString(field->Name)) : nullptr;
    const QString s = QStringLiteral(" ") + (title ? title->DisplayName : QString()) + QStringLiteral(" ");
    return cutToWidth(s, QFontMetrics(font), twipsPerPixel, Width);
}

// Left is handed in by Display_field, which keeps the running x. The label is loaded before the
// field is looked up, so an unknown Col still leaves an element at Index.
void GridPainter::Display_FieldLabel(qint32 Index, qint32 Col, qint32 Left)
{
    const qint32 PX = v.px;
    const qint32 T = 3 * v.py;
    const qint32 h = v.lblField.templ().Rect.height();
    GridElement& label = v.lblField.load(Index);
    datasource::ClsFields* field = v.recordset->fieldAt(Col);
    if (field == nullptr)
        return;
    if (const auto a = typeAlignment(field->FieldType))
        label.Alignment = *a;
    else
        reportUnknownType(field->Name);
    const auto title = v.titles.Item(qv::Variant::fromString(field->Name));
    const qint32 w = title ? title->Width * PX : 0;
    const qint32 pw = v.surfaceWidth;
    // A column that would cross the right edge is cut one pixel short of it. With px 15, surface
    // 3000, Left 2145 and width 60, the label would end at 3045, so it gets 3000 - 2145 - 15 = 840
    // instead of 900.
    label.Rect = pw >= Left + w ? QRect(Left, T, w, h) : QRect(Left, T, pw - Left - PX, h);
    // Fitted to the rectangle just set, so a cut-off column also gets a shorter caption.
    label.Caption = Fit_FieldCaption(v.recordset, v.titles, v.font, v.px, Col, label.Rect.width());
    label.Visible = true;
}

// Rebuilds the header from nothing: corner, one label per shown column, then a filler up to the
// right edge. A recordset that is null or has a Count of 0 is a success with the corner hidden.
// False means a shown column lacks its field or title; labels placed before it stay.
bool GridPainter::Display_field()
{
    const qint32 PX = v.px;
    const qint32 T = 3 * v.py;
    v.lblField.unloadAll();
    GridElement& corner = v.lblField.templ();
    corner.Visible = false;
    if (v.recordset == nullptr || v.recordset->Count() == 0)
        return true;
    Setup_TitleWidths();
    const qint32 h = corner.Rect.height();
    corner.Caption.clear();
    corner.Rect = QRect(0, T, h, h);
    corner.Visible = true;
    qint32 x = h + PX;
    // Besides giving the right end of the columns, this call sets ShownColumnCount and may change
    // FirstColumn, so it must precede the loop that reads both.
    const qint32 R = Setup_VisibleColumns();
    for (qint32 k = v.state.FirstColumn; k < v.state.FirstColumn + v.state.ShownColumnCount; ++k) {
        datasource::ClsFields* field = displayedField(v.recordset, v.state, k);
        const auto title = v.titles.Item(qv::Variant::fromString(v.state.DisplayColumns.at(k - 1)));
        if (field == nullptr || !title)
            return false;
        // The array's count serves as the next free index, which works because unloadAll emptied
        // the array above and labels are added one after the other.
        Display_FieldLabel(v.lblField.count(), field->Col, x);
        x += title->Width * PX + PX;
    }
    const qint32 pw = v.surfaceWidth;
    // R is where the last column ends, the same x the loop arrives at. The filler is needed only
    // when the columns leave room on the right.
    if (pw > R) {
        GridElement& filler = v.lblField.load(v.lblField.count());
        filler.Caption.clear();
        filler.Rect = QRect(x, T, pw - x, h);
        filler.Visible = true;
    }
    return true;
}

// Lays out the marker square for visible row r, counted from 1. It sets no caption; the ">" sign
// is written by Display_AbsolutePosition.
void GridPainter::markerForm(GridElement& marker, qint32 r) const
{
    // The header starts at 3 py, so rows starting at its height plus 4 py leave one pixel between
    // them. Display_Cell_Value uses the same sum; the two must agree or markers and cells drift
    // apart.
    const qint32 T0 = v.lblField.templ().Rect.height() + 4 * v.py;
    const qint32 R = v.lblValue.templ().Rect.height();
    marker.Rect = QRect(0, T0 + (r - 1) * R, R, R);
    marker.ForeColor = v.colors.chevron;
    marker.Alignment = ElementAlignment::Center;
    marker.Font.setBold(true);
    marker.Visible = true;
}

// Resolves field and title once per column, so a full repaint does not repeat the name searches
// for every row. Entry c - 1 belongs to visible column c. An unresolved column keeps its entry
// with a null field or title, so later columns keep their indexes.
QList<GridPainter::ShownColumn> GridPainter::shownColumns()
{
    QList<ShownColumn> columns;
    columns.reserve(v.state.ShownColumnCount);
    for (qint32 c = 1; c <= v.state.ShownColumnCount; ++c) {
        const qint32 place = v.state.FirstColumn + c - 1;
        columns.append({displayedField(v.recordset, v.state, place),
                        v.titles.Item(qv::Variant::fromString(v.state.DisplayColumns.value(place - 1)))});
    }
    return columns;
}

// Cells are numbered after the markers, row by row. With 3 rows and 4 columns the markers are 1 to
// 3, the cells 4 to 15 and the sums 16 to 19; row 2, column 3 is 3 + 1 * 4 + 3 = 10.
// placeFocusFrame and Display_AbsolutePosition compute the same numbers, so a change here must be
// made there too.
void GridPainter::paintRowCells(const QList<ShownColumn>& columns, qint32 r, bool query)
{
    const qint32 PX = v.px;
    const qint32 VR = v.state.ShownRowCount;
    const qint32 VC = qint32(columns.size());
    qint32 x = v.lblField.templ().Rect.height() + PX;
    for (qint32 c = 1; c <= VC; ++c) {
        const ShownColumn& column = columns.at(c - 1);
        if (column.field == nullptr || !column.title)
            continue; // a step that fails is skipped
        // A query has a single row with marker 1, so its cells start at 2.
        const qint32 index = query ? 1 + c : VR + (r - 1) * VC + c;
        Display_Cell_Value(index, column, query ? 1 : r, x);
        x += column.title->Width * PX + PX;
    }
}

// Draws the two separator lines and the sums below the last visible row. The recordset is used
// without a null test, which relies on Display_Value having made it.
void GridPainter::paintSumRow(const QList<ShownColumn>& columns)
{
    if (v.recordset->Rows() <= 0 || !v.enableSum)
        return;
    const qint32 PX = v.px;
    const qint32 PY = v.py;
    const qint32 H = v.lblField.templ().Rect.height();
    const qint32 R = v.lblValue.templ().Rect.height();
    const qint32 VR = v.state.ShownRowCount;
    const qint32 VC = qint32(columns.size());
    v.sumUp.Rect = QRect(H + PX, H + 4 * PY + VR * R, v.surfaceWidth - H + PX, PY);
    v.sumDown.Rect = v.sumUp.Rect.translated(0, 2 * PY);
    v.sumUp.Visible = v.sumDown.Visible = true;
    bringToFront(v.sumUp);
    bringToFront(v.sumDown);
    qint32 x = H + PX;
    for (qint32 c = 1; c <= VC; ++c) {
        const ShownColumn& column = columns.at(c - 1);
        if (column.field == nullptr || !column.title)
            continue;
        // VR markers and VR * VC cells come first, hence VR * (VC + 1) before c.
        Display_Sum_Value(VR * (VC + 1) + c, column, x);
        x += column.title->Width * PX + PX;
    }
}

// Row 0 rebuilds the whole body; any other value is a record number and repaints that record's
// cells and the sum row, leaving the markers and their ">" sign alone. In query mode a nonzero Row
// repaints the single query row whatever its number.
void GridPainter::Display_Value(qint32 Row)
{
    const qint32 PY = v.py;
    if (v.recordset == nullptr || v.recordset->Count() == 0)
        return;
    const bool query = v.recordset->EditStatus() == Enum_EditStatus::E_Query;
    // A record that is not shown has no row to repaint.
    if (Row != 0 && !query && (Row < v.state.TopRow || Row > v.state.TopRow + v.state.ShownRowCount - 1))
        return;
    GridElement& templ = v.lblValue.templ();
    templ.Caption.clear();
    // The row height is kept in the template, where the markers, cells and sum row read it, so it
    // must be set before any of them is laid out. A font 13 pixels high with py 15 gives 13 * 15 +
    // 45 = 240.
    templ.Rect.setHeight(QFontMetrics(templ.Font).height() * PY + 3 * PY);
    templ.BackColor = v.colors.background;
    // Hidden up front and shown again by paintSumRow, so the lines disappear when there is no sum
    // row to draw.
    v.sumUp.Visible = v.sumDown.Visible = false;

    if (Row == 0) {
        // Element indexes depend on the number of shown rows and columns. If either changed, an
        // old element could sit under an index that now means another cell, so labels and picture
        // boxes are dropped together.
        v.lblValue.unloadAll();
        v.pctValue.unloadAll();
        if (query) {
            GridElement& marker = v.lblValue.load(1);
            markerForm(marker, 1);
            (void)Setup_VisibleColumns();
            // shownColumns reads ShownColumnCount and FirstColumn, which Setup_VisibleColumns has
            // just brought up to date; the order must stay.
            paintRowCells(shownColumns(), 1, true);
            return;
        }
        for (qint32 r = 1; r <= v.state.ShownRowCount; ++r)
            markerForm(v.lblValue.load(r), r);
        (void)Setup_VisibleColumns();
        const QList<ShownColumn> columns = shownColumns();
        for (qint32 r = 1; r <= v.state.ShownRowCount; ++r)
            paintRowCells(columns, r, false);
        paintSumRow(columns);
        return;
    }
    (void)Setup_VisibleColumns();
    const QList<ShownColumn> columns = shownColumns();
    if (query) {
        paintRowCells(columns, 1, true);
        return;
    }
    // Turns the record number into a visible row: with TopRow 11, record 13 is row 3.
    paintRowCells(columns, Row - v.state.TopRow + 1, false);
    // A changed record can change the sums, and the separator lines were hidden above, so the sum
    // row is drawn again here as well.
    paintSumRow(columns);
}

// Fills one cell: background, link style and rectangle first, then either a picture box or text.
// Row is the visible row from 1, and Left comes from paintRowCells. The text is cut using the
// label's width and font, so both must be settled before it is fetched.
void GridPainter::Display_Cell_Value(qint32 Index, const ShownColumn& column, qint32 Row, qint32 Left)
{
    const qint32 PX = v.px;
    const qint32 PY = v.py;
    const qint32 T0 = v.lblField.templ().Rect.height() + 4 * PY;
    const qint32 R = v.lblValue.templ().Rect.height();
    GridElement& label = v.lblValue.load(Index);
    bringToFront(label);
    datasource::ClsFields* const field = column.field;
    const ClsGridTitle* const title = column.title.get();
    const bool query = v.recordset->EditStatus() == Enum_EditStatus::E_Query;
    const qint32 position = v.state.TopRow + Row - 1;

    // The order is the precedence: query colour, then multi-selection, then the stripe of even
    // rows. An odd row outside these cases keeps the background the label came with.
    if (query)
        label.BackColor = v.colors.alternatingBackground;
    else if (v.recordset->SelectState() == Enum_SelectState::S_Multi && v.recordset->GetSelectRow(position))
        label.BackColor = v.colors.multiRowSelection;
    else if (Row % 2 == 0)
        label.BackColor = v.colors.alternatingBackground;

    if (!query && !title->Jump.isEmpty()) {
        label.Font.setUnderline(true);
        label.ForeColor = v.colors.hyperLink;
    }

    const qint32 pw = v.surfaceWidth;
    // The cell is one pixel narrower than its title, leaving a gap at its right. A cell that would
    // cross the surface edge is cut instead.
    qint32 w = title->Width * PX - PX;
    if (Left + title->Width * PX > pw)
        w = pw - Left - PX;
    label.Rect = QRect(Left, T0 + (Row - 1) * R, w, R);

    const Enum_FieldType type = field->FieldType;
    auto text = [&](qint32 row) {
        const auto t = cellDisplayText(v.recordset, v.titles, field->Name, label.Rect.width(), row, label.Font, PX, &v.cuts);
        return t ? t.value() : QString();
    };
    if (isPictureType(type)) {
        // The box shares the label's index, which is how followPictures finds it later. It is
        // raised after the label, so the label's background does not cover it.
        GridElement& box = v.pctValue.load(Index);
        bringToFront(box);
        box.Rect.setSize(QSize(12 * PX, 12 * PY));
        // In a column narrower than the 12-pixel box, the box shrinks to the label's width so it
        // does not reach into the next column.
        if (box.Rect.width() > label.Rect.width())
            box.Rect.setWidth(label.Rect.width());
        label.Alignment = ElementAlignment::Center;
        box.BackColor = label.BackColor;

        // Empty is a visible box without a picture; ButtonFace hides the box and greys the whole
        // label.
        enum class Outcome { Picture, Empty, ButtonFace };
        Outcome outcome = Outcome::Empty;
        QPixmap picture;
        const qv::Variant value = field->GetValue(query ? 0 : position);
        const QPixmap booleanPicture = title->BooleanPicture.isNull() ? checkMark() : title->BooleanPicture;
        // A query cell has three states for Boolean and Locked fields: "0" is an empty box, "1" a
        // picked mark, and anything else, including a missing value, the button face. MultiMode
        // has a picture for each value that is present.
        if (query) {
            const QString q = value.displayText();
            if (type == Enum_FieldType::F_MultiMode) {
                if (value.isMissing())
                    outcome = Outcome::ButtonFace;
                else {
                    outcome = Outcome::Picture;
                    picture = v.pictures.GetPicture(value);
                }
            } else if (!value.isMissing() && q == QLatin1String("0")) {
                outcome = Outcome::Empty;
            } else if (!value.isMissing() && q == QLatin1String("1")) {
                outcome = Outcome::Picture;
                picture = type == Enum_FieldType::F_Boolean ? booleanPicture : checkMark();
            } else {
                outcome = Outcome::ButtonFace;
            }
        } else if (type == Enum_FieldType::F_MultiMode) {
            if (!value.isMissing()) {
                outcome = Outcome::Picture;
                picture = v.pictures.GetPicture(value);
            }
        } else if (!value.isNull()) {
            const auto zero = qv::compare(value, qv::Variant::fromLong(0));
            // This return and the next leave before Visible is set, so the cell is not switched on
            // by this call.
            if (zero == qv::CompareResult::Null)
                return;
            if (value.isString() && !value.toDouble())
                return; // a value that cannot be compared with 0 ends the cell
            // Any nonzero value counts as set, so 1 and -1 show the same picture.
            if (zero != qv::CompareResult::Equal) {
                outcome = Outcome::Picture;
                picture = type == Enum_FieldType::F_Boolean ? booleanPicture : checkMark();
            }
        }
        if (outcome == Outcome::ButtonFace) {
            label.BackColor = kButtonFace;
            box.Picture = QPixmap();
            box.Visible = false;
        } else {
            box.Picture = outcome == Outcome::Picture ? picture : QPixmap();
            const qint32 top = T0 + (Row - 1) * R;
            // Wide columns centre the box at its own size: width 30 at px 15 gives a label of 435,
            // and (435 - 180) / 2 puts the box 127 from the left. At 12 pixels or less there is no
            // room to centre, so the box takes the label's rectangle.
            if (title->Width > 12)
                box.Rect.moveTo(Left + (label.Rect.width() - box.Rect.width()) / 2,
                                top + (label.Rect.height() - box.Rect.height()) / 2);
            else
                box.Rect = label.Rect;
            box.Visible = true;
        }
    } else if (query) {
        // Query text is left-aligned whatever the field type and is read from row 0.
        label.Alignment = ElementAlignment::Left;
        label.Caption = text(0);
    } else if (const auto a = typeAlignment(type)) {
        label.Alignment = *a;
        // Visible rows past the last record stay blank but are still laid out, so the index law
        // holds for a short table. With 5 records and TopRow 1, row 6 gets an empty caption.
        label.Caption = v.recordset->Rows() < position ? QString() : text(position);
    } else {
        reportUnknownType(field->Name);
    }
    label.Visible = true;
}

// Fills one sum cell with the same left edge and width as the column above it. Field types without
// a case of their own show their sum as plain text on the left.
void GridPainter::Display_Sum_Value(qint32 Index, const ShownColumn& column, qint32 Left)
{
    const qint32 PX = v.px;
    const qint32 PY = v.py;
    GridElement& label = v.lblValue.load(Index);
    bringToFront(label);
    const datasource::ClsFields* const field = column.field;
    const ClsGridTitle* const title = column.title.get();
    const qint32 H = v.lblField.templ().Rect.height();
    const qint32 R = v.lblValue.templ().Rect.height();
    // Two pixels below the upper separator line, which starts at H + 4 py under the last row.
    const qint32 top = H + 6 * PY + v.state.ShownRowCount * R;
    qint32 w = (title->Width - 1) * PX;
    if (Left + title->Width * PX > v.surfaceWidth)
        w = v.surfaceWidth - Left - PX;
    label.Rect = QRect(Left, top, w, R - 3 * PY);
    const qv::Variant& S = field->SumValue;
    switch (field->FieldType) {
    case Enum_FieldType::F_Currency: {
        label.Alignment = ElementAlignment::Right;
        // Tested before the symbol is looked up, so a missing sum does not show a lone currency
        // symbol.
        if (S.isMissing()) {
            label.Caption.clear();
            break;
        }
        QString symbol;
        for (datasource::ClsFields* f : v.recordset->NewEnum()) {
            // The symbol is the value of another field of the same recordset, named by SymbolName.
            // This comparison is case-sensitive, and with no match the amount appears without a
            // symbol.
            if (f->Name == field->SymbolName) {
                symbol = f->GetValue(0).displayText();
                break;
            }
        }
        label.Caption = symbol + qv::formatDisplayPicture(S, title->DisplayFormat);
        break;
    }
    case Enum_FieldType::F_Numeral:
        label.Alignment = ElementAlignment::Right;
        label.Caption = S.isMissing() ? QString() : qv::formatDisplayPicture(S, title->DisplayFormat);
        break;
    default:
        label.Alignment = ElementAlignment::Left;
        label.Caption = S.isNull() ? QString() : S.displayText();
        break;
    }
    label.Visible = true;
}

// The frame goes over the current cell when that cell is shown; it shows only while the editor
// does not.
void GridPainter::placeFocusFrame(qint32 P)
{
    const qint32 VR = v.state.ShownRowCount;
    const qint32 VC = v.state.ShownColumnCount;
    const bool rowShown = P >= v.state.TopRow && P <= v.state.TopRow + VR - 1;
    // The index law with c = CurrentColumn - FirstColumn + 1. For 3 rows, 4 columns, TopRow 11,
    // FirstColumn 3, record 12 and column 5, it gives 1 * 4 + 2 + 3 + 1 = 10.
    const GridElement* cell = rowShown && v.state.currentColumnShown()
                                ? v.lblValue.find((P - v.state.TopRow) * VC + (v.state.CurrentColumn - v.state.FirstColumn) + VR + 1)
                                : nullptr;
    if (cell != nullptr) {
        v.shpFocus.Rect = cell->Rect;
        v.shpFocus.Visible = !v.editorVisible;
    } else {
        v.shpFocus.Visible = false;
    }
    // Painting a cell raises its label, so the frame has to be raised again or it would end up
    // beneath the cells.
    bringToFront(v.shpFocus);
}

// A picture cell's box takes its label's background.
void GridPainter::followPictures(qint32 labelIndex, qint32 c)
{
    const datasource::ClsFields* field = displayedField(v.recordset, v.state, v.state.FirstColumn + c - 1);
    if (field == nullptr)
        return;
    const auto type = field->FieldType;
    if (type != Enum_FieldType::F_Boolean && type != Enum_FieldType::F_Locked && type != Enum_FieldType::F_MultiMode)
        return;
    const GridElement* label = v.lblValue.find(labelIndex);
    if (GridElement* picture = v.pctValue.find(labelIndex); picture != nullptr && label != nullptr)
        picture->BackColor = label->BackColor;
}

// Marks the current record over what the row painter drew: the ">" sign, the highlight of its
// cells and the focus frame, and gives the row that was current before its colours back. That row
// is found from its ">" sign and every element is addressed by its index, so a move costs the same
// whatever the number of shown cells.
void GridPainter::Display_AbsolutePosition()
{
    datasource::ClsRecordset* rs = v.recordset;
    const qint32 VR = v.state.ShownRowCount;
    const qint32 VC = v.state.ShownColumnCount;
    const qint32 top = v.state.TopRow;
    const qint32 P = rs->AbsolutePosition();
    const bool pShown = P >= top && P <= top + VR - 1;
    const QString sign = QStringLiteral(">");
    // A query row gets the sign and the frame but no highlight. Its button-face cells show that no
    // criterion is set, and recolouring would wipe that out.
    if (rs->EditStatus() == Enum_EditStatus::E_Query) {
        if (pShown)
            if (GridElement* marker = v.lblValue.find(P - top + 1))
                marker->Caption = sign;
        placeFocusFrame(P);
        return;
    }
    const bool multi = rs->SelectState() == Enum_SelectState::S_Multi;
    // Must match the stripes of Display_Cell_Value, where even visible rows take the alternating
    // colour.
    auto stripe = [&](qint32 visibleRow) {
        return visibleRow % 2 == 0 ? v.colors.alternatingBackground : v.colors.background;
    };

    qint32 Q = 0;
    for (qint32 r = 1; r <= VR; ++r) {
        GridElement* marker = v.lblValue.find(r);
        if (marker == nullptr)
            return; // an element that is not there ends the marking quietly
        if (marker->Caption == sign) {
            // The sign sits on a visible row, so the record number follows from the present
            // TopRow.
            Q = r + top - 1;
            marker->Caption.clear();
        }
    }
    // Runs before the new row is highlighted. When the current record has not moved, its colours
    // are first reset and then set again below; the other order would erase the highlight.
    if (Q != 0) {
        for (qint32 c = 1; c <= VC; ++c) {
            const qint32 index = (Q - top) * VC + c + VR;
            GridElement* cell = v.lblValue.find(index);
            if (cell == nullptr)
                return;
            // Rows past the last record have no selection state to ask for, so they keep the
            // colour they have.
            if (Q <= rs->Rows())
                cell->BackColor = multi && rs->GetSelectRow(Q) ? v.colors.multiRowSelection : stripe(Q - top + 1);
            followPictures(index, c);
        }
    }

    // Comes before the test for a visible row, so the frame is hidden when the current record is
    // scrolled out of view.
    placeFocusFrame(P);

    if (!pShown)
        return;
    if (GridElement* marker = v.lblValue.find(P - top + 1))
        marker->Caption = sign;
    const bool selected = rs->GetSelectRow(P);
    for (qint32 c = 1; c <= VC; ++c) {
        const qint32 index = (P - top) * VC + c + VR;
        GridElement* cell = v.lblValue.find(index);
        if (cell == nullptr)
            return;
        // Single selection highlights only while the grid has the focus. Without it, an unselected
        // record falls through to its stripe; a selected one outside multi mode matches no branch
        // and keeps its colour.
        if (!multi && v.state.HasFocus)
            cell->BackColor = v.colors.rowSelection;
        else if (multi && selected)
            cell->BackColor = v.colors.multiRowSelection;
        else if (!selected)
            cell->BackColor = stripe(P - top + 1);
        followPictures(index, c);
    }
}

// Draws the element records back to front and changes none of them. Their rectangles are in
// twips-like units of px and py per pixel, so they are divided down to pixels first.
void GridPainter::paintSurface(QPainter& painter, const GridSurfaceLook& look)
{
    const int PX = look.px;
    const int PY = look.py;
    auto toPixels = [&](const QRect& r) {
        return QRect(qRound(double(r.x()) / PX), qRound(double(r.y()) / PY), qRound(double(r.width()) / PX),
                     qRound(double(r.height()) / PY));
    };
    painter.fillRect(QRect(QPoint(0, 0), look.size), qv::ui::oleToColor(look.background));
    // The title line across the top of the table.
    painter.fillRect(QRect(0, 0, look.size.width(), 2), qv::ui::oleToColor(look.titleBandColor));

    // Holds pointers into the arrays, so no element may be loaded or unloaded until the drawing is
    // done.
    std::vector<const GridElement*> order;
    for (const ElementArray* array : look.arrays)
        for (const auto& [index, e] : array->items())
            if (e.Visible)
                order.push_back(&e);
    for (const GridElement* e : look.singles)
        if (e->Visible)
            order.push_back(e);
    // A stable sort, so elements of equal ZOrder keep the order of collection: the arrays in turn,
    // then the singles.
    std::stable_sort(order.begin(), order.end(),
                     [](const GridElement* a, const GridElement* b) { return a->ZOrder < b->ZOrder; });
    for (const GridElement* e : order) {
        const QRect r = toPixels(e->Rect);
        if (e == look.focus) { // an outline only
            painter.setPen(qv::ui::oleToColor(e->ForeColor));
            painter.setBrush(Qt::NoBrush);
            // With a one-pixel pen, drawRect covers one pixel more than the rectangle's width and
            // height, so it is reduced by one to stay inside the cell.
            painter.drawRect(r.adjusted(0, 0, -1, -1));
            continue;
        }
        painter.fillRect(r, qv::ui::oleToColor(e->BackColor));
        if (!e->Picture.isNull()) {
            painter.save();
            // The pixmap is drawn at its own size, so the clip keeps a large picture inside a
            // narrow box; save and restore stop the clip from reaching the next element.
            painter.setClipRect(r);
            painter.drawPixmap(r.topLeft(), e->Picture);
            painter.restore();
        }
        if (!e->Caption.isEmpty()) {
            painter.save();
            painter.setClipRect(r);
            painter.setFont(e->Font);
            painter.setPen(qv::ui::oleToColor(e->ForeColor));
            const Qt::Alignment a = e->Alignment == ElementAlignment::Right    ? Qt::AlignRight
                                    : e->Alignment == ElementAlignment::Center ? Qt::AlignHCenter
                                                                               : Qt::AlignLeft;
            painter.drawText(r, int(a | Qt::AlignVCenter | Qt::TextSingleLine), e->Caption);
            painter.restore();
        }
    }
}

} // namespace qv::grid
