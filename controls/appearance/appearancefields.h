// The 45 value names of a scheme and how each is held: one table that the scheme editor reads and
// writes values through, that the storage lists are written from and that converts a scheme to the
// client's scheme in force. Names are compared exactly. Three of them differ from the record's
// member: the stored column ColorAlternatingBackgroundgrid ends in a lower-case g, and FontSizeList
// and FontBoldList lack the ending Columnbar.
#pragma once

#include "clsappearance.h"
#include "result.h"
#include "variant.h"

#include <QString>
#include <QStringView>

#include <span>
#include <variant>

namespace qv::appearance {

enum class FieldKind { Colour, FontName, FontSize, Bold };

struct AppearanceField {
    using Member = std::variant<qint32 clsAppearance::*, float clsAppearance::*, QString clsAppearance::*,
                                bool clsAppearance::*>;
    const char* fieldName;    // the item name, the stored column
    const char* propertyName; // the record's member
    FieldKind kind;
    Member member;
};

// All 45, in the order of the record.
[[nodiscard]] std::span<const AppearanceField> appearanceFields();
// The field of that exact name; nullptr when there is none.
[[nodiscard]] const AppearanceField* findAppearanceField(QStringView fieldName);

// The value as the record holds it: Long, Single, String or Boolean.
[[nodiscard]] qv::Variant fieldValue(const clsAppearance& scheme, const AppearanceField& field);
// Converts value to the field's type and stores it; TypeMismatch, Overflow or InvalidUse (Null)
// leave the scheme unchanged.
[[nodiscard]] qv::Status setFieldValue(clsAppearance& scheme, const AppearanceField& field, const qv::Variant& value);

// The SQL text of a value of the named field, the kind read from the name's first letters (case not
// counted): colours as whole numbers, font names as quoted literals, sizes in plain decimals, bold
// flags 1 or 0; an empty text for any other name. A value that does not convert is the error.
[[nodiscard]] qv::Result<QString> fieldValueSql(const QString& fieldName, const qv::Variant& value);

} // namespace qv::appearance
