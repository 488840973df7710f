// Painting of the grid surface: the header row, the row markers, the cells by field type and the
// sum row are laid out as element records (their index law is what the marks painter and the
// mouse handling rely on), then drawn by the surface in one pass.
#include "grid.h"

#include "celldisplaytext.h"
#include "displayorder.h"
#include "gridsurface.h"
#include "gridtexts.h"

#include "displaypicture.h"
#include "messageboxport.h"
#include "olecolor.h"

#include <QPainter>

namespace qv::grid {

using datasource::Enum_EditStatus;
using datasource::Enum_FieldType;
using datasource::Enum_SelectState;

namespace {

constexpr quint32 kButtonFace = 0x8000000Fu;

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
    return std::nullopt;
}

} // namespace

GridSurface::GridSurface(Grid& grid) : QWidget(&grid), m_grid(grid)
{
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

void GridSurface::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    m_grid.paintSurface(painter);
}

QPixmap Grid::checkMark()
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

datasource::ClsFields* Grid::displayedField(qint32 place) const
{
    if (m_recordset == nullptr || place < 1 || place > m_state.DisplayColumns.size())
        return nullptr;
    const QString& name = m_state.DisplayColumns.at(place - 1);
    for (datasource::ClsFields* f : m_recordset->NewEnum())
        if (f->Name.compare(name, Qt::CaseInsensitive) == 0)
            return f;
    return nullptr;
}

// Once per field and binding: a box for every cell of every repaint would bury the user and
// re-enter the painting.
void Grid::reportUnknownType(const QString& fieldName)
{
    if (m_reportedTypes.contains(fieldName.toUpper()))
        return;
    m_reportedTypes.insert(fieldName.toUpper());
    qv::ui::MessageBoxRequest request;
    request.text = QStringLiteral("'") + fieldName + QStringLiteral("'没有这种数据类型！");
    qv::ui::messageBoxPort()->show(request);
}

void Grid::Setup_TitleWidths()
{
    for (const auto& title : GridTitles().NewEnum())
        if (title->Width <= 0)
            title->Width = 20;
}

qint32 Grid::Setup_VisibleColumns()
{
    if (m_recordset == nullptr) {
        m_state.ShownColumnCount = 0;
        return 0;
    }
    const qint32 PX = px();
    const qint32 h = m_lblField.templ().Rect.height();
    if (m_state.DisplayColumns.isEmpty())
        SortDisplayColumns(m_state, GridTitles(), true);
    qint32 x = h + PX;
    qint32 count = 0;
    const qint32 last = qint32(m_state.DisplayColumns.size());
    const qint32 width = surfaceWidth();
    for (qint32 i = 1; width > x && i <= last; ++i) {
        if (i < m_state.FirstColumn)
            continue;
        const auto title = GridTitles().Item(qv::Variant::fromString(m_state.DisplayColumns.at(i - 1)));
        if (!title)
            break; // a displayed column without a title ends the row
        x += title->Width * PX + PX;
        ++count;
    }
    if (m_state.FirstColumn + count - 1 > last)
        m_state.FirstColumn = last - count + 1;
    m_state.ShownColumnCount = count;
    return x;
}

QString Grid::Fit_FieldCaption(qint32 Col, qint32 Width) const
{
    datasource::ClsFields* field = m_recordset ? m_recordset->fieldAt(Col) : nullptr;
    const auto title = field ? m_titles->Item(qv::Variant::fromString(field->Name)) : nullptr;
    const QString s = QStringLiteral(" ") + (title ? title->DisplayName : QString()) + QStringLiteral(" ");
    return cutToWidth(s, QFontMetrics(gridFont()), px(), Width);
}

void Grid::Display_FieldLabel(qint32 Index, qint32 Col, qint32 Left)
{
    const qint32 PX = px();
    const qint32 T = 3 * py();
    const qint32 h = m_lblField.templ().Rect.height();
    GridElement& label = m_lblField.load(Index);
    datasource::ClsFields* field = m_recordset->fieldAt(Col);
    if (field == nullptr)
        return;
    if (const auto a = typeAlignment(field->FieldType))
        label.Alignment = *a;
    else
        reportUnknownType(field->Name);
    const auto title = GridTitles().Item(qv::Variant::fromString(field->Name));
    const qint32 w = title ? title->Width * PX : 0;
    const qint32 pw = surfaceWidth();
    label.Rect = pw >= Left + w ? QRect(Left, T, w, h) : QRect(Left, T, pw - Left - PX, h);
    label.Caption = Fit_FieldCaption(Col, label.Rect.width());
    label.Visible = true;
}

void Grid::Display_field()
{
    const qint32 PX = px();
    const qint32 T = 3 * py();
    m_lblField.unloadAll();
    GridElement& corner = m_lblField.templ();
    corner.Visible = false;
    if (m_recordset == nullptr || m_recordset->Count() == 0)
        return;
    Setup_TitleWidths();
    const qint32 h = corner.Rect.height();
    corner.Caption.clear();
    corner.Rect = QRect(0, T, h, h);
    corner.Visible = true;
    qint32 x = h + PX;
    const qint32 R = Setup_VisibleColumns();
    for (qint32 k = m_state.FirstColumn; k < m_state.FirstColumn + m_state.ShownColumnCount; ++k) {
        datasource::ClsFields* field = displayedField(k);
        const auto title = GridTitles().Item(qv::Variant::fromString(m_state.DisplayColumns.at(k - 1)));
        if (field == nullptr || !title) {
            showGridError(QStringLiteral("Display_field"), gridError(griderr::ObjectNotSet));
            return;
        }
        Display_FieldLabel(m_lblField.count(), field->Col, x);
        x += title->Width * PX + PX;
    }
    const qint32 pw = surfaceWidth();
    if (pw > R) {
        GridElement& filler = m_lblField.load(m_lblField.count());
        filler.Caption.clear();
        filler.Rect = QRect(x, T, pw - x, h);
        filler.Visible = true;
    }
}

void Grid::markerForm(GridElement& marker, qint32 r) const
{
    const qint32 T0 = m_lblField.templ().Rect.height() + 4 * py();
    const qint32 R = m_lblValue.templ().Rect.height();
    marker.Rect = QRect(0, T0 + (r - 1) * R, R, R);
    marker.ForeColor = Color_Chevron();
    marker.Alignment = ElementAlignment::Center;
    marker.Font.setBold(true);
    marker.Visible = true;
}

QList<Grid::ShownColumn> Grid::shownColumns()
{
    QList<ShownColumn> columns;
    columns.reserve(m_state.ShownColumnCount);
    for (qint32 c = 1; c <= m_state.ShownColumnCount; ++c) {
        const qint32 place = m_state.FirstColumn + c - 1;
        columns.append({displayedField(place),
                        GridTitles().Item(qv::Variant::fromString(m_state.DisplayColumns.value(place - 1)))});
    }
    return columns;
}

void Grid::paintRowCells(const QList<ShownColumn>& columns, qint32 r, bool query)
{
    const qint32 PX = px();
    const qint32 VR = m_state.ShownRowCount;
    const qint32 VC = qint32(columns.size());
    qint32 x = m_lblField.templ().Rect.height() + PX;
    for (qint32 c = 1; c <= VC; ++c) {
        const ShownColumn& column = columns.at(c - 1);
        if (column.field == nullptr || !column.title)
            continue; // a step that fails is skipped
        const qint32 index = query ? 1 + c : VR + (r - 1) * VC + c;
        Display_Cell_Value(index, column, query ? 1 : r, x);
        x += column.title->Width * PX + PX;
    }
}

void Grid::paintSumRow(const QList<ShownColumn>& columns)
{
    if (m_recordset->Rows() <= 0 || !m_enableSum)
        return;
    const qint32 PX = px();
    const qint32 PY = py();
    const qint32 H = m_lblField.templ().Rect.height();
    const qint32 R = m_lblValue.templ().Rect.height();
    const qint32 VR = m_state.ShownRowCount;
    const qint32 VC = qint32(columns.size());
    m_sumUp.Rect = QRect(H + PX, H + 4 * PY + VR * R, surfaceWidth() - H + PX, PY);
    m_sumDown.Rect = m_sumUp.Rect.translated(0, 2 * PY);
    m_sumUp.Visible = m_sumDown.Visible = true;
    bringToFront(m_sumUp);
    bringToFront(m_sumDown);
    qint32 x = H + PX;
    for (qint32 c = 1; c <= VC; ++c) {
        const ShownColumn& column = columns.at(c - 1);
        if (column.field == nullptr || !column.title)
            continue;
        Display_Sum_Value(VR * (VC + 1) + c, column, x);
        x += column.title->Width * PX + PX;
    }
}

void Grid::Display_Value(qint32 Row)
{
    const qint32 PY = py();
    if (m_recordset == nullptr || m_recordset->Count() == 0)
        return;
    const bool query = m_recordset->EditStatus() == Enum_EditStatus::E_Query;
    // A record that is not shown has no row to repaint.
    if (Row != 0 && !query && (Row < m_state.TopRow || Row > m_state.TopRow + m_state.ShownRowCount - 1))
        return;
    GridElement& templ = m_lblValue.templ();
    templ.Caption.clear();
    templ.Rect.setHeight(QFontMetrics(templ.Font).height() * PY + 3 * PY);
    templ.BackColor = Color_Background();
    m_sumUp.Visible = m_sumDown.Visible = false;

    if (Row == 0) {
        m_lblValue.unloadAll();
        m_pctValue.unloadAll();
        if (query) {
            GridElement& marker = m_lblValue.load(1);
            markerForm(marker, 1);
            (void)Setup_VisibleColumns();
            paintRowCells(shownColumns(), 1, true);
            return;
        }
        for (qint32 r = 1; r <= m_state.ShownRowCount; ++r)
            markerForm(m_lblValue.load(r), r);
        (void)Setup_VisibleColumns();
        const QList<ShownColumn> columns = shownColumns();
        for (qint32 r = 1; r <= m_state.ShownRowCount; ++r)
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
    paintRowCells(columns, Row - m_state.TopRow + 1, false);
    paintSumRow(columns);
}

void Grid::Display_Cell_Value(qint32 Index, const ShownColumn& column, qint32 Row, qint32 Left)
{
    const qint32 PX = px();
    const qint32 PY = py();
    const qint32 T0 = m_lblField.templ().Rect.height() + 4 * PY;
    const qint32 R = m_lblValue.templ().Rect.height();
    GridElement& label = m_lblValue.load(Index);
    bringToFront(label);
    datasource::ClsFields* const field = column.field;
    const ClsGridTitle* const title = column.title.get();
    const bool query = m_recordset->EditStatus() == Enum_EditStatus::E_Query;
    const qint32 position = m_state.TopRow + Row - 1;

    if (query)
        label.BackColor = Color_Alternating_Background();
    else if (m_recordset->SelectState() == Enum_SelectState::S_Multi && m_recordset->GetSelectRow(position))
        label.BackColor = Color_s_Multi_Row_Selection();
    else if (Row % 2 == 0)
        label.BackColor = Color_Alternating_Background();

    if (!query && !title->Jump.isEmpty()) {
        label.Font.setUnderline(true);
        label.ForeColor = Color_Hyper_Link();
    }

    const qint32 pw = surfaceWidth();
    qint32 w = title->Width * PX - PX;
    if (Left + title->Width * PX > pw)
        w = pw - Left - PX;
    label.Rect = QRect(Left, T0 + (Row - 1) * R, w, R);

    const Enum_FieldType type = field->FieldType;
    auto text = [&](qint32 row) {
        const auto t = cellDisplayText(m_recordset, GridTitles(), field->Name, label.Rect.width(), row, label.Font, PX, &m_cuts);
        return t ? t.value() : QString();
    };
    if (isPictureType(type)) {
        GridElement& box = m_pctValue.load(Index);
        bringToFront(box);
        box.Rect.setSize(QSize(12 * PX, 12 * PY));
        if (box.Rect.width() > label.Rect.width())
            box.Rect.setWidth(label.Rect.width());
        label.Alignment = ElementAlignment::Center;
        box.BackColor = label.BackColor;

        enum class Outcome { Picture, Empty, ButtonFace };
        Outcome outcome = Outcome::Empty;
        QPixmap picture;
        const qv::Variant value = field->GetValue(query ? 0 : position);
        const QPixmap booleanPicture = title->BooleanPicture.isNull() ? checkMark() : title->BooleanPicture;
        if (query) {
            const QString q = value.displayText();
            if (type == Enum_FieldType::F_MultiMode) {
                if (value.isMissing())
                    outcome = Outcome::ButtonFace;
                else {
                    outcome = Outcome::Picture;
                    picture = GridMultiModePictures().GetPicture(value);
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
                picture = GridMultiModePictures().GetPicture(value);
            }
        } else if (!value.isNull()) {
            const auto zero = qv::compare(value, qv::Variant::fromLong(0));
            if (zero == qv::CompareResult::Null)
                return;
            if (value.isString() && !value.toDouble())
                return; // a value that cannot be compared with 0 ends the cell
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
            if (title->Width > 12)
                box.Rect.moveTo(Left + (label.Rect.width() - box.Rect.width()) / 2,
                                top + (label.Rect.height() - box.Rect.height()) / 2);
            else
                box.Rect = label.Rect;
            box.Visible = true;
        }
    } else if (query) {
        label.Alignment = ElementAlignment::Left;
        label.Caption = text(0);
    } else if (const auto a = typeAlignment(type)) {
        label.Alignment = *a;
        label.Caption = m_recordset->Rows() < position ? QString() : text(position);
    } else {
        reportUnknownType(field->Name);
    }
    label.Visible = true;
}

void Grid::Display_Sum_Value(qint32 Index, const ShownColumn& column, qint32 Left)
{
    const qint32 PX = px();
    const qint32 PY = py();
    GridElement& label = m_lblValue.load(Index);
    bringToFront(label);
    const datasource::ClsFields* const field = column.field;
    const ClsGridTitle* const title = column.title.get();
    const qint32 H = m_lblField.templ().Rect.height();
    const qint32 R = m_lblValue.templ().Rect.height();
    const qint32 top = H + 6 * PY + m_state.ShownRowCount * R;
    qint32 w = (title->Width - 1) * PX;
    if (Left + title->Width * PX > surfaceWidth())
        w = surfaceWidth() - Left - PX;
    label.Rect = QRect(Left, top, w, R - 3 * PY);
    const qv::Variant& S = field->SumValue;
    switch (field->FieldType) {
    case Enum_FieldType::F_Currency: {
        label.Alignment = ElementAlignment::Right;
        if (S.isMissing()) {
            label.Caption.clear();
            break;
        }
        QString symbol;
        for (datasource::ClsFields* f : m_recordset->NewEnum()) {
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
void Grid::placeFocusFrame(qint32 P)
{
    const qint32 VR = m_state.ShownRowCount;
    const qint32 VC = m_state.ShownColumnCount;
    const bool rowShown = P >= m_state.TopRow && P <= m_state.TopRow + VR - 1;
    const GridElement* cell = rowShown && currentColumnShown()
                                ? m_lblValue.find((P - m_state.TopRow) * VC + (m_state.CurrentColumn - m_state.FirstColumn) + VR + 1)
                                : nullptr;
    if (cell != nullptr) {
        m_shpFocus.Rect = cell->Rect;
        m_shpFocus.Visible = !editorVisible();
    } else {
        m_shpFocus.Visible = false;
    }
    bringToFront(m_shpFocus);
}

// A picture cell's box takes its label's background.
void Grid::followPictures(qint32 labelIndex, qint32 c)
{
    const datasource::ClsFields* field = displayedField(m_state.FirstColumn + c - 1);
    if (field == nullptr)
        return;
    const auto type = field->FieldType;
    if (type != Enum_FieldType::F_Boolean && type != Enum_FieldType::F_Locked && type != Enum_FieldType::F_MultiMode)
        return;
    const GridElement* label = m_lblValue.find(labelIndex);
    if (GridElement* picture = m_pctValue.find(labelIndex); picture != nullptr && label != nullptr)
        picture->BackColor = label->BackColor;
}

// Marks the current record over what the row painter drew: the ">" sign, the highlight of its
// cells and the focus frame, and gives the row that was current before its colours back. That row
// is found from its ">" sign and every element is addressed by its index, so a move costs the same
// whatever the number of shown cells.
void Grid::Display_AbsolutePosition()
{
    m_surface->update();
    datasource::ClsRecordset* rs = m_recordset;
    if (rs == nullptr || rs->Count() < 1) {
        TxtValueHide();
        m_shpFocus.Visible = false;
        return;
    }
    const qint32 VR = m_state.ShownRowCount;
    const qint32 VC = m_state.ShownColumnCount;
    const qint32 top = m_state.TopRow;
    const qint32 P = rs->AbsolutePosition();
    const bool pShown = P >= top && P <= top + VR - 1;
    const QString sign = QStringLiteral(">");
    if (rs->EditStatus() == Enum_EditStatus::E_Query) {
        if (pShown)
            if (GridElement* marker = m_lblValue.find(P - top + 1))
                marker->Caption = sign;
        placeFocusFrame(P);
        return;
    }
    const bool multi = rs->SelectState() == Enum_SelectState::S_Multi;
    auto stripe = [&](qint32 visibleRow) {
        return visibleRow % 2 == 0 ? Color_Alternating_Background() : Color_Background();
    };

    qint32 Q = 0;
    for (qint32 r = 1; r <= VR; ++r) {
        GridElement* marker = m_lblValue.find(r);
        if (marker == nullptr)
            return; // an element that is not there ends the marking quietly
        if (marker->Caption == sign) {
            Q = r + top - 1;
            marker->Caption.clear();
        }
    }
    if (Q != 0) {
        for (qint32 c = 1; c <= VC; ++c) {
            const qint32 index = (Q - top) * VC + c + VR;
            GridElement* cell = m_lblValue.find(index);
            if (cell == nullptr)
                return;
            if (Q <= rs->Rows())
                cell->BackColor = multi && rs->GetSelectRow(Q) ? Color_s_Multi_Row_Selection() : stripe(Q - top + 1);
            followPictures(index, c);
        }
    }

    placeFocusFrame(P);

    if (!pShown)
        return;
    if (GridElement* marker = m_lblValue.find(P - top + 1))
        marker->Caption = sign;
    const bool selected = rs->GetSelectRow(P);
    for (qint32 c = 1; c <= VC; ++c) {
        const qint32 index = (P - top) * VC + c + VR;
        GridElement* cell = m_lblValue.find(index);
        if (cell == nullptr)
            return;
        if (!multi && m_state.HasFocus)
            cell->BackColor = Color_Row_Selection();
        else if (multi && selected)
            cell->BackColor = Color_s_Multi_Row_Selection();
        else if (!selected)
            cell->BackColor = stripe(P - top + 1);
        followPictures(index, c);
    }
}

void Grid::paintSurface(QPainter& painter) const
{
    const int PX = px();
    const int PY = py();
    auto toPixels = [&](const QRect& r) {
        return QRect(qRound(double(r.x()) / PX), qRound(double(r.y()) / PY), qRound(double(r.width()) / PX),
                     qRound(double(r.height()) / PY));
    };
    painter.fillRect(QRect(QPoint(0, 0), m_surface->size()), qv::ui::oleToColor(Color_Background()));
    // The title line across the top of the table.
    painter.fillRect(QRect(0, 0, m_surface->width(), 2), qv::ui::oleToColor(m_titleBandColor));

    std::vector<const GridElement*> order;
    for (const ElementArray* array : {&m_lblField, &m_lblValue, &m_pctValue})
        for (const auto& [index, e] : array->items())
            if (e.Visible)
                order.push_back(&e);
    for (const GridElement* e : {&m_sumUp, &m_sumDown, &m_colLeft, &m_colRight, &m_moveCol, &m_shpFocus})
        if (e->Visible)
            order.push_back(e);
    std::stable_sort(order.begin(), order.end(),
                     [](const GridElement* a, const GridElement* b) { return a->ZOrder < b->ZOrder; });
    for (const GridElement* e : order) {
        const QRect r = toPixels(e->Rect);
        if (e == &m_shpFocus) { // an outline only
            painter.setPen(qv::ui::oleToColor(e->ForeColor));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(r.adjusted(0, 0, -1, -1));
            continue;
        }
        painter.fillRect(r, qv::ui::oleToColor(e->BackColor));
        if (!e->Picture.isNull()) {
            painter.save();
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
