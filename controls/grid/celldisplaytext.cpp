// Both forms share the formatting; they differ only in where a text value ends, in the cut to the
// width and in what a type without a text form gives.
#include "celldisplaytext.h"

#include "gridtexts.h"

#include "displaypicture.h"
#include "fontmap.h"
#include "messageboxport.h"

#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace qv::grid {

using datasource::ClsFields;
using datasource::Enum_EditStatus;
using datasource::Enum_FieldType;

namespace {

enum class Form { Cell, Editor };

qv::Variant absoluteValue(const qv::Variant& value)
{
    if (value.type() == qv::VarType::Currency)
        return qv::Variant::fromCurrency(-value.toCurrency().value());
    const qv::Result<double> number = value.toDouble();
    return number.ok() ? qv::Variant::fromDouble(std::fabs(number.value())) : value;
}

// The uncut text; a null optional for a type without a text form.
qv::Result<std::optional<QString>> valueText(datasource::ClsRecordset* dataSource, const ClsGridTitles& titles,
                                             const QString& FieldName, qint32 Row, Form form)
{
    if (dataSource == nullptr)
        return gridError(griderr::ObjectNotSet);
    const ClsFields* field = dataSource->Item(FieldName);
    if (field == nullptr)
        return gridError(griderr::ObjectNotSet);
    if (dataSource->EditStatus() == Enum_EditStatus::E_Query)
        return std::optional<QString>(field->GetValue(form == Form::Cell ? 0 : Row).displayText());

    const auto picture = [&]() -> qv::Result<QString> {
        const auto title = titles.Item(qv::Variant::fromString(FieldName));
        if (!title)
            return gridError(griderr::ObjectNotSet);
        return title->DisplayFormat;
    };
    const qv::Variant value = field->GetValue(Row);
    switch (field->FieldType) {
    case Enum_FieldType::F_Other: return std::optional<QString>(value.displayText());
    case Enum_FieldType::F_Text: {
        QString text = value.displayText();
        if (form == Form::Cell) {
            const qsizetype lineEnd = text.indexOf(QStringLiteral("\r\n"));
            if (lineEnd >= 0)
                text.truncate(lineEnd);
        }
        return std::optional<QString>(text);
    }
    case Enum_FieldType::F_Date:
    case Enum_FieldType::F_Numeral:
    case Enum_FieldType::F_AutoCoding: {
        if (value.isMissing())
            return std::optional<QString>(QString());
        const qv::Result<QString> format = picture();
        if (!format.ok())
            return format.error();
        return std::optional<QString>(qv::formatDisplayPicture(value, format.value()));
    }
    case Enum_FieldType::F_Currency: {
        if (value.isMissing())
            return std::optional<QString>(QString());
        const qv::Result<QString> format = picture();
        if (!format.ok())
            return format.error();
        const QString symbol = field->GetSymbol(Row).displayText();
        if (qv::compare(value, qv::Variant::fromLong(0)) == qv::CompareResult::Less)
            return std::optional<QString>(QStringLiteral("-") + symbol
                                          + qv::formatDisplayPicture(absoluteValue(value), format.value()));
        return std::optional<QString>(symbol + qv::formatDisplayPicture(value, format.value()));
    }
    default: return std::optional<QString>();
    }
}

} // namespace

QFont gridCellFont(const QString& FontName, double FontSize)
{
    QFont font = qv::ui::mapFont(FontName, FontSize);
    font.setUnderline(false);
    return font;
}

QString cutToWidth(const QString& text, const QFontMetrics& metrics, int twipsPerPixel, qint32 width)
{
    // Most cells fit: one measure instead of one per prefix.
    if (qint64(metrics.horizontalAdvance(text)) * twipsPerPixel <= width)
        return text;
    // Cut at code points so that a character outside the basic plane is never split.
    std::vector<qsizetype> ends;
    ends.reserve(size_t(text.size()));
    for (qsizetype end = 0; end < text.size();) {
        end += text.at(end).isHighSurrogate() && end + 1 < text.size() && text.at(end + 1).isLowSurrogate() ? 2 : 1;
        ends.push_back(end);
    }
    // The first prefix wider than the width, found by halving (a prefix is never narrower than a
    // shorter one): a long text costs a few measures, not one for each of its characters. The whole
    // text is wider, so there is one.
    const auto wider = [&](size_t i) { return qint64(metrics.horizontalAdvance(text.left(ends[i]))) * twipsPerPixel > width; };
    size_t low = 0;
    size_t high = ends.size() - 1;
    while (low < high) {
        const size_t middle = low + (high - low) / 2;
        if (wider(middle))
            high = middle;
        else
            low = middle + 1;
    }
    // Everything before that prefix's last character; the first character even when it is too wide.
    return text.left(low == 0 ? ends[0] : ends[low - 1]);
}

namespace {

// Right-to-left text has no monotonic cursor positions; it keeps the prefix measures.
bool hasRightToLeft(QStringView text)
{
    for (const QChar c : text) {
        switch (c.direction()) {
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirRLE:
        case QChar::DirRLO:
        case QChar::DirRLI:
            return true;
        default:
            break;
        }
    }
    return false;
}

} // namespace

QString cutToWidth(const QString& text, const QFont& font, int twipsPerPixel, qint32 width)
{
    const QFontMetrics metrics(font);
    // How far the text can reach: twice the characters of an average width that fill the column,
    // so the layout below shapes a short reach of a long description, not all of it.
    const qint64 average = std::max(1, metrics.averageCharWidth());
    const qint64 reach = std::max<qint64>(0, width) / std::max(1, twipsPerPixel) / average * 2 + 8;
    if (reach >= text.size() || hasRightToLeft(QStringView(text).left(reach)))
        return cutToWidth(text, metrics, twipsPerPixel, width);
    qsizetype span = reach;
    if (text.at(span - 1).isHighSurrogate())
        ++span;
    QTextLayout layout(text.left(span), font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    if (!line.isValid() || qint64(std::ceil(line.naturalTextWidth())) * twipsPerPixel <= width)
        return cutToWidth(text, metrics, twipsPerPixel, width); // narrow characters: the reach fits
    std::vector<qsizetype> ends;
    ends.reserve(size_t(span));
    for (qsizetype end = 0; end < span;) {
        end += text.at(end).isHighSurrogate() && end + 1 < span && text.at(end + 1).isLowSurrogate() ? 2 : 1;
        ends.push_back(end);
    }
    // The first prefix the layout places beyond the width.
    const auto laidWider = [&](size_t i) {
        return qint64(qRound(line.cursorToX(int(ends[i])))) * twipsPerPixel > width;
    };
    size_t low = 0;
    size_t high = ends.size() - 1;
    while (low < high) {
        const size_t middle = low + (high - low) / 2;
        if (laidWider(middle))
            high = middle;
        else
            low = middle + 1;
    }
    // Confirmed with the measures the prefix rule uses: the layout's positions can differ from a
    // prefix's own measure by a rounding or a kerning pair at the cut.
    const auto wider = [&](size_t i) {
        return i >= ends.size() || qint64(metrics.horizontalAdvance(text.left(ends[i]))) * twipsPerPixel > width;
    };
    while (low > 0 && wider(low - 1))
        --low;
    while (low + 1 < ends.size() && !wider(low))
        ++low;
    if (!wider(low))
        return cutToWidth(text, metrics, twipsPerPixel, width);
    return text.left(low == 0 ? ends[0] : ends[low - 1]);
}

QString CutCache::cut(const QString& text, const QFont& font, int twipsPerPixel, qint32 width)
{
    // A few screens of cells; more means the texts changed under the grid.
    if (m_cuts.size() > 2048)
        m_cuts.clear();
    Key key{text, font.key(), width, twipsPerPixel};
    if (const auto found = m_cuts.constFind(key); found != m_cuts.cend())
        return *found;
    QString cut = cutToWidth(text, font, twipsPerPixel, width);
    m_cuts.insert(std::move(key), cut);
    return cut;
}

qv::Result<QString> cellDisplayText(datasource::ClsRecordset* dataSource, const ClsGridTitles& titles,
                                    const QString& FieldName, qint32 Width, qint32 Row, const QFont& cellFont,
                                    int twipsPerPixel, CutCache* cuts)
{
    const auto text = valueText(dataSource, titles, FieldName, Row, Form::Cell);
    if (!text.ok())
        return text.error();
    // Picture types are drawn, not written; nothing to show as text.
    if (!text.value() || text.value()->isEmpty())
        return QString();
    return cuts ? cuts->cut(*text.value(), cellFont, twipsPerPixel, Width)
                : cutToWidth(*text.value(), cellFont, twipsPerPixel, Width);
}

qv::Result<QString> editorDisplayText(datasource::ClsRecordset* dataSource, const ClsGridTitles& titles,
                                      const QString& FieldName, qint32 Row)
{
    const auto text = valueText(dataSource, titles, FieldName, Row, Form::Editor);
    if (!text.ok())
        return text.error();
    if (!text.value()) {
        qv::ui::MessageBoxRequest request;
        request.text = QStringLiteral("无法显示'") + FieldName + QStringLiteral("'没有这种数据类型！在Display_Txt_Value中");
        qv::ui::messageBoxPort()->show(request);
        return QString();
    }
    return *text.value();
}

} // namespace qv::grid
