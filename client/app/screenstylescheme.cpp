// One table of the 45 values drives both loaders, so the two can never disagree about a value's
// type or column. The local table is read with a bound parameter for the scheme's name; the
// server's read names only the user's number.
#include "screenstylescheme.h"

#include "db/connection.h"
#include "proxy/datacenter.h"
#include "recordset.h"
#include "settingcolumn.h"
#include "variant.h"

#include <limits>
#include <variant>

namespace qv::client {

namespace {

using S = dialogs::ScreenStyle;
using Member = std::variant<quint32 S::*, float S::*, QString S::*, bool S::*>;

// One row ties a value's column names to the member that receives it. Both loaders walk the same
// rows, so a new value needs only a member in the scheme, a row here and the new count in the
// assertion below.
struct Slot {
    const char* name;
    // Equal to name except in two rows: FontSizeListColumnbar is read from FontSizeList and
    // FontBoldListColumnbar from FontBoldList.
    const char* personalColumn; // the T_PSCREENSTYLE column
    bool colour;                // read before the fonts by the default loader, without a language word
    // A pointer to member, not a value: the alternative it holds tells store which conversion to
    // use and where to write.
    Member member;
};

// In the order of the scheme's groups, which is the order the personal loader reads.
const Slot kSlots[] = {
    {"ColorFormBack", "ColorFormBack", true, &S::ColorFormBack},
    {"ColorPopFormBack", "ColorPopFormBack", true, &S::ColorPopFormBack},
    {"FontPopNameFrom", "FontPopNameFrom", false, &S::FontPopNameFrom},
    {"FontPopSizeFrom", "FontPopSizeFrom", false, &S::FontPopSizeFrom},
    {"FontNameCaption", "FontNameCaption", false, &S::FontNameCaption},
    {"FontBoldCaption", "FontBoldCaption", false, &S::FontBoldCaption},
    {"FontSizeCaption", "FontSizeCaption", false, &S::FontSizeCaption},
    {"ColorCaption", "ColorCaption", true, &S::ColorCaption},
    {"ColorAlternatingBackgroundGrid", "ColorAlternatingBackgroundGrid", true, &S::ColorAlternatingBackgroundGrid},
    {"ColorBackgroundGrid", "ColorBackgroundGrid", true, &S::ColorBackgroundGrid},
    {"ColorChevronGrid", "ColorChevronGrid", true, &S::ColorChevronGrid},
    {"ColorHyperLinkGrid", "ColorHyperLinkGrid", true, &S::ColorHyperLinkGrid},
    {"ColorLockedBackgroundGrid", "ColorLockedBackgroundGrid", true, &S::ColorLockedBackgroundGrid},
    {"ColorNormalTextGrid", "ColorNormalTextGrid", true, &S::ColorNormalTextGrid},
    {"ColorRowSelectionGrid", "ColorRowSelectionGrid", true, &S::ColorRowSelectionGrid},
    {"ColorsMultiRowSelectionGrid", "ColorsMultiRowSelectionGrid", true, &S::ColorsMultiRowSelectionGrid},
    {"ColorTitleGrid", "ColorTitleGrid", true, &S::ColorTitleGrid},
    {"ColorTitleTextGrid", "ColorTitleTextGrid", true, &S::ColorTitleTextGrid},
    {"FontNameGrid", "FontNameGrid", false, &S::FontNameGrid},
    {"FontSizeGrid", "FontSizeGrid", false, &S::FontSizeGrid},
    {"ColorBackgroundSheet", "ColorBackgroundSheet", true, &S::ColorBackgroundSheet},
    {"ColorActiveSheet", "ColorActiveSheet", true, &S::ColorActiveSheet},
    {"ColorTitleTextSheet", "ColorTitleTextSheet", true, &S::ColorTitleTextSheet},
    {"FontNameSheet", "FontNameSheet", false, &S::FontNameSheet},
    {"FontSizeSheet", "FontSizeSheet", false, &S::FontSizeSheet},
    {"ColorBackgroundChart", "ColorBackgroundChart", true, &S::ColorBackgroundChart},
    {"ColorTitleTextChart", "ColorTitleTextChart", true, &S::ColorTitleTextChart},
    {"FontNameChart", "FontNameChart", false, &S::FontNameChart},
    {"FontSizeChart", "FontSizeChart", false, &S::FontSizeChart},
    {"ColorTitleBackgroundColumnbar", "ColorTitleBackgroundColumnbar", true, &S::ColorTitleBackgroundColumnbar},
    {"ColorTitleTextColumnbar", "ColorTitleTextColumnbar", true, &S::ColorTitleTextColumnbar},
    {"ColorTitleBorderColumnbar", "ColorTitleBorderColumnbar", true, &S::ColorTitleBorderColumnbar},
    {"ColorTitleActiveColumnbar", "ColorTitleActiveColumnbar", true, &S::ColorTitleActiveColumnbar},
    {"ColorTitleFocusColumnbar", "ColorTitleFocusColumnbar", true, &S::ColorTitleFocusColumnbar},
    {"FontNameTitleColumnbar", "FontNameTitleColumnbar", false, &S::FontNameTitleColumnbar},
    {"FontSizeTitleColumnbar", "FontSizeTitleColumnbar", false, &S::FontSizeTitleColumnbar},
    {"FontBoldTitleColumnbar", "FontBoldTitleColumnbar", false, &S::FontBoldTitleColumnbar},
    {"ColorListBackgroundColumnbar", "ColorListBackgroundColumnbar", true, &S::ColorListBackgroundColumnbar},
    {"ColorListTextColumnbar", "ColorListTextColumnbar", true, &S::ColorListTextColumnbar},
    {"ColorListBorderColumnbar", "ColorListBorderColumnbar", true, &S::ColorListBorderColumnbar},
    {"ColorListActiveColumnbar", "ColorListActiveColumnbar", true, &S::ColorListActiveColumnbar},
    {"ColorListFocusColumnbar", "ColorListFocusColumnbar", true, &S::ColorListFocusColumnbar},
    {"FontNameListColumnbar", "FontNameListColumnbar", false, &S::FontNameListColumnbar},
    {"FontSizeListColumnbar", "FontSizeList", false, &S::FontSizeListColumnbar},
    {"FontBoldListColumnbar", "FontBoldList", false, &S::FontBoldListColumnbar},
};
// Stops the build when a row is added or dropped without changing the count. It checks the number
// only, so a row listed twice in place of another would pass.
static_assert(std::size(kSlots) == 45);

// Names the source in the errors raised here and is handed to readSettingColumn for the same kind
// of reading.
const QString kSource = QStringLiteral("MdlProcessScreenStyle");

// A colour number: whole, and within what a 32-bit colour holds (negative numbers are the same
// bits read as signed).
Result<quint32> colourOf(const Variant& value)
{
    // Read as a double because one 32-bit integer type could not take both the negative numbers
    // and those above the signed maximum.
    const Result<double> number = value.toDouble();
    if (!number.ok())
        return number.error();
    // The comparison with the truncated number rejects fractions: 12.5 becomes 12 and differs, so
    // it gives Overflow. 4294967296 is whole but one above the unsigned maximum, and gives
    // Overflow too.
    const double v = number.value();
    if (v != double(qint64(v)) || v < double(std::numeric_limits<qint32>::min())
        || v > double(std::numeric_limits<quint32>::max()))
        return ErrorInfo::make(err::Overflow);
    // Going through qint64 makes a negative number wrap modulo 2^32, so -1 becomes 4294967295 and
    // -2 becomes 4294967294. Converting a negative double straight to an unsigned type is
    // undefined in C++.
    return quint32(qint64(v));
}

// Stores value into the slot's member, converted by the member's type.
Status store(S& scheme, const Slot& slot, const Variant& value)
{
    // The visitor is compiled once for each alternative of Member, and T is the type of the field
    // pointed to. Every branch converts first and assigns only on success, so a value that cannot
    // be converted leaves its field as it was.
    return std::visit(
        [&](auto member) -> Status {
            using T = std::remove_reference_t<decltype(scheme.*member)>;
            if constexpr (std::is_same_v<T, quint32>) {
                const Result<quint32> c = colourOf(value);
                if (!c.ok())
                    return c.error();
                scheme.*member = c.value();
            } else if constexpr (std::is_same_v<T, float>) {
                const Result<float> f = value.toSingle();
                if (!f.ok())
                    return f.error();
                scheme.*member = f.value();
            } else if constexpr (std::is_same_v<T, bool>) {
                const Result<bool> b = value.toBoolean();
                if (!b.ok())
                    return b.error();
                scheme.*member = b.value();
            } else {
                // QString is the one alternative left for this branch. A further type added to
                // Member would land here as well, so it needs a branch of its own above.
                const Result<QString> t = value.toString();
                if (!t.ok())
                    return t.error();
                scheme.*member = t.value();
            }
            return {};
        },
        slot.member);
}

// Joins the column reading to store: readSettingColumn gets the column and the null rule, and the
// lambda receives the value to convert. The default loader passes false for nullKeeps, the
// personal loader true.
Status readSlot(S& scheme, const Slot& slot, const Recordset& rs, const QString& column, bool nullKeeps)
{
    return readSettingColumn(rs, column, kSource, nullKeeps,
                             [&scheme, &slot](const Variant& value) { return store(scheme, slot, value); });
}

} // namespace

// Returns 0 on success and -1 with error filled. Values are written straight into this object one
// by one, so after a failure the ones read before the failing column stay changed.
qint16 ScreenStyleScheme::LoadDefaultScreenStyle(db::Connection& baseConn, const QString& schemeName, int part,
                                                 const QString& language, ErrorInfo& error)
{
    // No scheme name means nothing to load: the call succeeds, and both the values and error stay
    // untouched.
    if (schemeName.isEmpty())
        return 0;
    const Result<Recordset> read = baseConn.query(QStringLiteral("select * from DefaultScreenStyle where Name=?1"),
                                                  {Variant::fromString(schemeName)});
    if (!read.ok()) {
        error = read.error();
        return -1;
    }
    const Recordset& rs = read.value();
    // A named scheme without a row is a failure here, whereas the personal loader accepts a
    // missing row.
    if (rs.recordCount() == 0) {
        error = ErrorInfo{3021, kSource,
                          QStringLiteral("The appearance scheme \"%1\" is not in the local database.").arg(schemeName)};
        return -1;
    }
    // Two passes over the table, colours first and then fonts, whatever their order in kSlots.
    // FontValues skips the first pass, ColourValues the second, and any other part runs both.
    for (const bool colours : {true, false}) {
        if ((colours && part == FontValues) || (!colours && part == ColourValues))
            continue;
        for (const Slot& slot : kSlots) {
            if (slot.colour != colours)
                continue;
            // Every row not marked as a colour gets the language word, sizes and bold flags
            // included. With language "XY", FontSizeGrid is read from FontSizeGridXY, while
            // ColorTitleGrid is read under its plain name.
            const QString column = QString::fromLatin1(slot.name) + (colours ? QString() : language);
            if (const Status s = readSlot(*this, slot, rs, column, false); !s.ok()) {
                error = s.error();
                return -1;
            }
        }
    }
    return 0;
}

// Lays the user's own values over whatever this object holds, so a default scheme has to be loaded
// before it, not after, or it would overwrite them. Returns 0 or -1 as the default loader does,
// and likewise keeps the values stored before a failing column.
qint16 ScreenStyleScheme::LoadPersonalScreenStyle(proxy::DataCenter& dataCenter, qint32 userId, ErrorInfo& error)
{
    Recordset rs;
    // userId is a qint32, so arg() can put nothing but a number into the text. A negative result
    // means the read failed, and the details are then fetched from the data center.
    if (dataCenter.OpenRecordsetByString(
            rs, QStringLiteral("Select * From T_PSCREENSTYLE  Where ScreenStyleName='Default' and  F_UID=%1").arg(userId))
        < 0) {
        error = dataCenter.ErrInfo().error();
        return -1;
    }
    // A user without a stored row is a normal case: the values already loaded stand.
    if (rs.recordCount() == 0)
        return 0;
    for (const Slot& slot : kSlots) {
        // Takes all rows in table order in a single pass, with no language word and no choice of
        // part.
        if (const Status s = readSlot(*this, slot, rs, QString::fromLatin1(slot.personalColumn), true); !s.ok()) {
            error = s.error();
            return -1;
        }
    }
    return 0;
}

} // namespace qv::client
