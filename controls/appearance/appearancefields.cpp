// The table is the only list of the 45 values in this library; the conversion to the client's scheme
// in force sits beside it, member by member. Numbers reach SQL text without any locale.
#include "appearancefields.h"

#include "sqlliteral.h"

#include <charconv>
#include <cmath>
#include <iterator>

namespace qv::appearance {

namespace {

using A = clsAppearance;
using K = FieldKind;

// Describes each scheme value as a row of two names, a kind and a pointer to the member that holds
// it, so that fieldValue and setFieldValue reach any of them through one row instead of a branch
// per name. The second name is the member's own spelling; the first departs from it in three rows:
// ColorAlternatingBackgroundgrid, FontSizeList and FontBoldList. The kind is not read by the
// functions below: the two accessors go by the member's type and fieldValueSql by the start of the
// name. Callers of appearanceFields see the rows in this order.
const AppearanceField kFields[] = {
    {"ColorFormBack", "ColorFormBack", K::Colour, &A::ColorFormBack},
    {"ColorPopFormBack", "ColorPopFormBack", K::Colour, &A::ColorPopFormBack},
    {"FontPopNameFrom", "FontPopNameFrom", K::FontName, &A::FontPopNameFrom},
    {"FontPopSizeFrom", "FontPopSizeFrom", K::FontSize, &A::FontPopSizeFrom},
    {"FontNameCaption", "FontNameCaption", K::FontName, &A::FontNameCaption},
    {"FontBoldCaption", "FontBoldCaption", K::Bold, &A::FontBoldCaption},
    {"FontSizeCaption", "FontSizeCaption", K::FontSize, &A::FontSizeCaption},
    {"ColorCaption", "ColorCaption", K::Colour, &A::ColorCaption},
    {"ColorAlternatingBackgroundgrid", "ColorAlternatingBackgroundGrid", K::Colour, &A::ColorAlternatingBackgroundGrid},
    {"ColorBackgroundGrid", "ColorBackgroundGrid", K::Colour, &A::ColorBackgroundGrid},
    {"ColorChevronGrid", "ColorChevronGrid", K::Colour, &A::ColorChevronGrid},
    {"ColorHyperLinkGrid", "ColorHyperLinkGrid", K::Colour, &A::ColorHyperLinkGrid},
    {"ColorLockedBackgroundGrid", "ColorLockedBackgroundGrid", K::Colour, &A::ColorLockedBackgroundGrid},
    {"ColorNormalTextGrid", "ColorNormalTextGrid", K::Colour, &A::ColorNormalTextGrid},
    {"ColorRowSelectionGrid", "ColorRowSelectionGrid", K::Colour, &A::ColorRowSelectionGrid},
    {"ColorsMultiRowSelectionGrid", "ColorsMultiRowSelectionGrid", K::Colour, &A::ColorsMultiRowSelectionGrid},
    {"ColorTitleGrid", "ColorTitleGrid", K::Colour, &A::ColorTitleGrid},
    {"ColorTitleTextGrid", "ColorTitleTextGrid", K::Colour, &A::ColorTitleTextGrid},
    {"FontNameGrid", "FontNameGrid", K::FontName, &A::FontNameGrid},
    {"FontSizeGrid", "FontSizeGrid", K::FontSize, &A::FontSizeGrid},
    {"ColorBackgroundSheet", "ColorBackgroundSheet", K::Colour, &A::ColorBackgroundSheet},
    {"ColorActiveSheet", "ColorActiveSheet", K::Colour, &A::ColorActiveSheet},
    {"ColorTitleTextSheet", "ColorTitleTextSheet", K::Colour, &A::ColorTitleTextSheet},
    {"FontNameSheet", "FontNameSheet", K::FontName, &A::FontNameSheet},
    {"FontSizeSheet", "FontSizeSheet", K::FontSize, &A::FontSizeSheet},
    {"ColorBackgroundChart", "ColorBackgroundChart", K::Colour, &A::ColorBackgroundChart},
    {"ColorTitleTextChart", "ColorTitleTextChart", K::Colour, &A::ColorTitleTextChart},
    {"FontNameChart", "FontNameChart", K::FontName, &A::FontNameChart},
    {"FontSizeChart", "FontSizeChart", K::FontSize, &A::FontSizeChart},
    {"ColorTitleBackgroundColumnbar", "ColorTitleBackgroundColumnbar", K::Colour, &A::ColorTitleBackgroundColumnbar},
    {"ColorTitleTextColumnbar", "ColorTitleTextColumnbar", K::Colour, &A::ColorTitleTextColumnbar},
    {"ColorTitleBorderColumnbar", "ColorTitleBorderColumnbar", K::Colour, &A::ColorTitleBorderColumnbar},
    {"ColorTitleActiveColumnbar", "ColorTitleActiveColumnbar", K::Colour, &A::ColorTitleActiveColumnbar},
    {"ColorTitleFocusColumnbar", "ColorTitleFocusColumnbar", K::Colour, &A::ColorTitleFocusColumnbar},
    {"FontNameTitleColumnbar", "FontNameTitleColumnbar", K::FontName, &A::FontNameTitleColumnbar},
    {"FontSizeTitleColumnbar", "FontSizeTitleColumnbar", K::FontSize, &A::FontSizeTitleColumnbar},
    {"FontBoldTitleColumnbar", "FontBoldTitleColumnbar", K::Bold, &A::FontBoldTitleColumnbar},
    {"ColorListBackgroundColumnbar", "ColorListBackgroundColumnbar", K::Colour, &A::ColorListBackgroundColumnbar},
    {"ColorListTextColumnbar", "ColorListTextColumnbar", K::Colour, &A::ColorListTextColumnbar},
    {"ColorListBorderColumnbar", "ColorListBorderColumnbar", K::Colour, &A::ColorListBorderColumnbar},
    {"ColorListActiveColumnbar", "ColorListActiveColumnbar", K::Colour, &A::ColorListActiveColumnbar},
    {"ColorListFocusColumnbar", "ColorListFocusColumnbar", K::Colour, &A::ColorListFocusColumnbar},
    {"FontNameListColumnbar", "FontNameListColumnbar", K::FontName, &A::FontNameListColumnbar},
    {"FontSizeList", "FontSizeListColumnbar", K::FontSize, &A::FontSizeListColumnbar},
    {"FontBoldList", "FontBoldListColumnbar", K::Bold, &A::FontBoldListColumnbar},
};
// Stops the build when a row is lost or added without a matching count. It does not look at names
// or members, nor at the two ScreenStyle conversions, which need their own line for each new
// value.
static_assert(std::size(kFields) == 45);

// Shortest text that reads back as the same single, never with an exponent.
QString plainDecimal(float value)
{
    // 64 characters hold any finite single in fixed notation: the largest has 39 digits before the
    // point, and the smallest need fewer than 50 characters with their leading zeros. That is why
    // the error code of to_chars is not looked at.
    char buffer[64];
    // The argument must stay a float. The shortest digits are chosen for its type, so 0.1 held as
    // a single gives "0.1", while the same value widened to double would give
    // "0.10000000149011612". Without chars_format::fixed, very large or small values could come
    // out with an exponent.
    const auto done = std::to_chars(std::begin(buffer), std::end(buffer), value, std::chars_format::fixed);
    // to_chars writes no terminating zero, so the length is taken from the end pointer it returns.
    return QString::fromLatin1(buffer, int(done.ptr - buffer));
}

} // namespace

// Hands out a view of the static table, not a copy; it stays valid for the whole run and its rows
// cannot be changed through it.
std::span<const AppearanceField> appearanceFields()
{
    return kFields;
}

// Walks the table from the top and returns the first row whose fieldName matches, or nullptr when
// none does, so callers must test the result before using it. The pointer leads into the static
// table and must not be deleted.
const AppearanceField* findAppearanceField(QStringView fieldName)
{
    for (const AppearanceField& field : kFields) {
        // This comparison is case-sensitive, unlike the prefix tests in fieldValueSql:
        // "colorformback" finds no row here, yet is still written as a colour there.
        if (fieldName == QLatin1String(field.fieldName))
            return &field;
    }
    return nullptr;
}

// Reads one member through the row's pointer and wraps it in the Variant type that fits the
// member. std::visit calls the lambda with whichever pointer type the row holds, so the C++ type
// of the member decides, not the row's kind.
qv::Variant fieldValue(const clsAppearance& scheme, const AppearanceField& field)
{
    return std::visit(
        [&scheme](auto member) -> qv::Variant {
            const auto& value = scheme.*member;
            using T = std::decay_t<decltype(value)>;
            // T has been stripped of const and reference by decay_t; without that none of these
            // tests would match and every value would end in the last, boolean branch. if
            // constexpr drops the branches not chosen, so each pointer type compiles only the call
            // that suits it. A new member type needs a branch of its own before the final else.
            if constexpr (std::is_same_v<T, qint32>)
                return qv::Variant::fromLong(value);
            else if constexpr (std::is_same_v<T, float>)
                return qv::Variant::fromSingle(value);
            else if constexpr (std::is_same_v<T, QString>)
                return qv::Variant::fromString(value);
            else
                return qv::Variant::fromBoolean(value);
        },
        field.member);
}

// The counterpart of fieldValue: converts the value to the member's type and stores it. A failed
// conversion comes back as the error, with the member keeping its former value. Only the
// conversion is checked here; the row's kind sets no range for colours or sizes.
qv::Status setFieldValue(clsAppearance& scheme, const AppearanceField& field, const qv::Variant& value)
{
    // The lambda names its return type because std::visit needs the same type from every
    // alternative, and because an error and an empty {} must both become a Status.
    return std::visit(
        [&scheme, &value](auto member) -> qv::Status {
            auto& target = scheme.*member;
            using T = std::decay_t<decltype(target)>;
            // Generic because each conversion below returns a Result of a different type. The
            // assignment comes after the ok() test, so a refused value never reaches the scheme.
            const auto store = [&target](const auto& converted) -> qv::Status {
                if (!converted.ok())
                    return converted.error();
                target = converted.value();
                return {};
            };
            if constexpr (std::is_same_v<T, qint32>)
                return store(value.toLong());
            else if constexpr (std::is_same_v<T, float>)
                return store(value.toSingle());
            else if constexpr (std::is_same_v<T, QString>)
                return store(value.toString());
            else
                return store(value.toBoolean());
        },
        field.member);
}

// Turns a value into the text that stands for it in an SQL statement, choosing the form by the
// start of the field name without regard to case. The table is not consulted, so a name it does
// not hold is still converted if its prefix fits. The prefixes exclude one another, so the order
// of the tests does not matter. A failed conversion is returned as the error.
qv::Result<QString> fieldValueSql(const QString& fieldName, const qv::Variant& value)
{
    const auto startsWith = [&fieldName](const char* word) {
        return fieldName.startsWith(QLatin1String(word), Qt::CaseInsensitive);
    };
    // The short prefix also takes in ColorsMultiRowSelectionGrid.
    if (startsWith("Colo")) {
        // A colour carried as a single is still a whole colour number.
        const qv::Result<double> v = value.toDouble();
        if (!v.ok())
            return v.error();
        // Rounding yields whole digits with no point or exponent: 16777215.0 becomes "16777215". A
        // single holds every whole number up to 16777216 exactly, so colours up to 0xFFFFFF pass
        // through one unchanged. The result is signed, so a negative colour number keeps its minus
        // sign.
        return QString::number(qint64(std::llround(v.value())));
    }
    // The second prefix is for FontPopNameFrom, where "Pop" stands before "Name" and the first
    // test would miss it. Names are the one kind of value here that goes through quoteText.
    if (startsWith("fontname") || startsWith("fontpopn")) {
        const qv::Result<QString> v = value.toString();
        if (!v.ok())
            return v.error();
        return qv::sqlliteral::quoteText(v.value());
    }
    // As with the names, "fontpops" catches FontPopSizeFrom. A size of 8.25 is written as "8.25",
    // with a point whatever the locale.
    if (startsWith("fontsize") || startsWith("fontpops")) {
        const qv::Result<float> v = value.toSingle();
        if (!v.ok())
            return v.error();
        return plainDecimal(v.value());
    }
    if (startsWith("fontbold")) {
        const qv::Result<bool> v = value.toBoolean();
        if (!v.ok())
            return v.error();
        // Written from the converted bool, so every value that reads as true gives 1, whatever
        // number it was carried as.
        return v.value() ? QStringLiteral("1") : QStringLiteral("0");
    }
    // An unknown prefix is no error: the result is ok and holds a null string, which callers must
    // tell apart from real SQL text.
    return QString();
}

// Copies the client's style into a new scheme, one line for each row of the table and in the same
// order. A forgotten line would still compile and leave that member at its default. The casts keep
// all 32 bits: 0x8000000F becomes -2147483633, and toScreenStyle turns it back into 0x8000000F.
clsAppearance clsAppearance::fromScreenStyle(const dialogs::ScreenStyle& style)
{
    clsAppearance scheme;
    // Both records name every value after the member; the style keeps colours unsigned.
    scheme.ColorFormBack = qint32(style.ColorFormBack);
    scheme.ColorPopFormBack = qint32(style.ColorPopFormBack);
    scheme.FontPopNameFrom = style.FontPopNameFrom;
    scheme.FontPopSizeFrom = style.FontPopSizeFrom;
    scheme.FontNameCaption = style.FontNameCaption;
    scheme.FontBoldCaption = style.FontBoldCaption;
    scheme.FontSizeCaption = style.FontSizeCaption;
    scheme.ColorCaption = qint32(style.ColorCaption);
    scheme.ColorAlternatingBackgroundGrid = qint32(style.ColorAlternatingBackgroundGrid);
    scheme.ColorBackgroundGrid = qint32(style.ColorBackgroundGrid);
    scheme.ColorChevronGrid = qint32(style.ColorChevronGrid);
    scheme.ColorHyperLinkGrid = qint32(style.ColorHyperLinkGrid);
    scheme.ColorLockedBackgroundGrid = qint32(style.ColorLockedBackgroundGrid);
    scheme.ColorNormalTextGrid = qint32(style.ColorNormalTextGrid);
    scheme.ColorRowSelectionGrid = qint32(style.ColorRowSelectionGrid);
    scheme.ColorsMultiRowSelectionGrid = qint32(style.ColorsMultiRowSelectionGrid);
    scheme.ColorTitleGrid = qint32(style.ColorTitleGrid);
    scheme.ColorTitleTextGrid = qint32(style.ColorTitleTextGrid);
    scheme.FontNameGrid = style.FontNameGrid;
    scheme.FontSizeGrid = style.FontSizeGrid;
    scheme.ColorBackgroundSheet = qint32(style.ColorBackgroundSheet);
    scheme.ColorActiveSheet = qint32(style.ColorActiveSheet);
    // Copied without the cast the neighbouring colours get, as is ColorTitleTextChart below;
    // toScreenStyle treats the same two alike.
    scheme.ColorTitleTextSheet = style.ColorTitleTextSheet;
    scheme.FontNameSheet = style.FontNameSheet;
    scheme.FontSizeSheet = style.FontSizeSheet;
    scheme.ColorBackgroundChart = qint32(style.ColorBackgroundChart);
    scheme.ColorTitleTextChart = style.ColorTitleTextChart;
    scheme.FontNameChart = style.FontNameChart;
    scheme.FontSizeChart = style.FontSizeChart;
    scheme.ColorTitleBackgroundColumnbar = qint32(style.ColorTitleBackgroundColumnbar);
    scheme.ColorTitleTextColumnbar = qint32(style.ColorTitleTextColumnbar);
    scheme.ColorTitleBorderColumnbar = qint32(style.ColorTitleBorderColumnbar);
    scheme.ColorTitleActiveColumnbar = qint32(style.ColorTitleActiveColumnbar);
    scheme.ColorTitleFocusColumnbar = qint32(style.ColorTitleFocusColumnbar);
    scheme.FontNameTitleColumnbar = style.FontNameTitleColumnbar;
    scheme.FontSizeTitleColumnbar = style.FontSizeTitleColumnbar;
    scheme.FontBoldTitleColumnbar = style.FontBoldTitleColumnbar;
    scheme.ColorListBackgroundColumnbar = qint32(style.ColorListBackgroundColumnbar);
    scheme.ColorListTextColumnbar = qint32(style.ColorListTextColumnbar);
    scheme.ColorListBorderColumnbar = qint32(style.ColorListBorderColumnbar);
    scheme.ColorListActiveColumnbar = qint32(style.ColorListActiveColumnbar);
    scheme.ColorListFocusColumnbar = qint32(style.ColorListFocusColumnbar);
    scheme.FontNameListColumnbar = style.FontNameListColumnbar;
    scheme.FontSizeListColumnbar = style.FontSizeListColumnbar;
    scheme.FontBoldListColumnbar = style.FontBoldListColumnbar;
    return scheme;
}

// The reverse of fromScreenStyle, with the same 45 members in the same order; change the two
// together, or a value will be lost on a trip there and back. The scheme itself is not altered.
dialogs::ScreenStyle clsAppearance::toScreenStyle() const
{
    // Starts from a default style, so anything ScreenStyle holds beyond the members assigned below
    // keeps its default rather than the value of a style converted earlier.
    dialogs::ScreenStyle style;
    style.ColorFormBack = quint32(ColorFormBack);
    style.ColorPopFormBack = quint32(ColorPopFormBack);
    style.FontPopNameFrom = FontPopNameFrom;
    style.FontPopSizeFrom = FontPopSizeFrom;
    style.FontNameCaption = FontNameCaption;
    style.FontBoldCaption = FontBoldCaption;
    style.FontSizeCaption = FontSizeCaption;
    style.ColorCaption = quint32(ColorCaption);
    style.ColorAlternatingBackgroundGrid = quint32(ColorAlternatingBackgroundGrid);
    style.ColorBackgroundGrid = quint32(ColorBackgroundGrid);
    style.ColorChevronGrid = quint32(ColorChevronGrid);
    style.ColorHyperLinkGrid = quint32(ColorHyperLinkGrid);
    style.ColorLockedBackgroundGrid = quint32(ColorLockedBackgroundGrid);
    style.ColorNormalTextGrid = quint32(ColorNormalTextGrid);
    style.ColorRowSelectionGrid = quint32(ColorRowSelectionGrid);
    style.ColorsMultiRowSelectionGrid = quint32(ColorsMultiRowSelectionGrid);
    style.ColorTitleGrid = quint32(ColorTitleGrid);
    style.ColorTitleTextGrid = quint32(ColorTitleTextGrid);
    style.FontNameGrid = FontNameGrid;
    style.FontSizeGrid = FontSizeGrid;
    style.ColorBackgroundSheet = quint32(ColorBackgroundSheet);
    style.ColorActiveSheet = quint32(ColorActiveSheet);
    style.ColorTitleTextSheet = ColorTitleTextSheet;
    style.FontNameSheet = FontNameSheet;
    style.FontSizeSheet = FontSizeSheet;
    style.ColorBackgroundChart = quint32(ColorBackgroundChart);
    style.ColorTitleTextChart = ColorTitleTextChart;
    style.FontNameChart = FontNameChart;
    style.FontSizeChart = FontSizeChart;
    style.ColorTitleBackgroundColumnbar = quint32(ColorTitleBackgroundColumnbar);
    style.ColorTitleTextColumnbar = quint32(ColorTitleTextColumnbar);
    style.ColorTitleBorderColumnbar = quint32(ColorTitleBorderColumnbar);
    style.ColorTitleActiveColumnbar = quint32(ColorTitleActiveColumnbar);
    style.ColorTitleFocusColumnbar = quint32(ColorTitleFocusColumnbar);
    style.FontNameTitleColumnbar = FontNameTitleColumnbar;
    style.FontSizeTitleColumnbar = FontSizeTitleColumnbar;
    style.FontBoldTitleColumnbar = FontBoldTitleColumnbar;
    style.ColorListBackgroundColumnbar = quint32(ColorListBackgroundColumnbar);
    style.ColorListTextColumnbar = quint32(ColorListTextColumnbar);
    style.ColorListBorderColumnbar = quint32(ColorListBorderColumnbar);
    style.ColorListActiveColumnbar = quint32(ColorListActiveColumnbar);
    style.ColorListFocusColumnbar = quint32(ColorListFocusColumnbar);
    style.FontNameListColumnbar = FontNameListColumnbar;
    style.FontSizeListColumnbar = FontSizeListColumnbar;
    style.FontBoldListColumnbar = FontBoldListColumnbar;
    return style;
}

} // namespace qv::appearance
