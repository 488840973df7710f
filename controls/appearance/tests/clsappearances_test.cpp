// The scheme record, its conversion to the scheme in force, the field table and the collection.
#include "appearancefields.h"
#include "clsappearances.h"

#include <gtest/gtest.h>

namespace qv::appearance {
namespace {

std::shared_ptr<clsAppearance> scheme(const QString& name)
{
    auto s = std::make_shared<clsAppearance>();
    s->Name = name;
    return s;
}

TEST(ClsAppearance, ANewSchemeIsEmptyAndRoundTripsThroughTheSchemeInForce)
{
    const clsAppearance empty;
    for (const AppearanceField& field : appearanceFields())
        EXPECT_TRUE(fieldValue(empty, field).displayText() == QLatin1String("0")
                    || fieldValue(empty, field).displayText().isEmpty()
                    || fieldValue(empty, field).displayText() == QLatin1String("False"))
            << field.fieldName;

    clsAppearance s;
    // Every field a distinct value, a system colour among them.
    int n = 1;
    for (const AppearanceField& field : appearanceFields()) {
        const qv::Variant value = field.kind == FieldKind::FontName ? qv::Variant::fromString(QStringLiteral("F%1").arg(n))
                                : field.kind == FieldKind::Bold    ? qv::Variant::fromBoolean(n % 2 == 1)
                                                                   : qv::Variant::fromLong(n * 3);
        ASSERT_TRUE(setFieldValue(s, field, value).ok()) << field.fieldName;
        ++n;
    }
    s.ColorFormBack = -2147483633;
    EXPECT_EQ(s.toScreenStyle().ColorFormBack, 0x8000000Fu);
    EXPECT_EQ(clsAppearance::fromScreenStyle(s.toScreenStyle()), s);
}

TEST(ClsAppearance, FieldTableKnowsTheStoredSpellingsOnly)
{
    EXPECT_EQ(appearanceFields().size(), 45u);
    for (const char* name : {"ColorAlternatingBackgroundgrid", "FontSizeList", "FontBoldList", "ColorTitleTextSheet"})
        EXPECT_NE(findAppearanceField(QString::fromLatin1(name)), nullptr) << name;
    for (const char* name : {"ColorAlternatingBackgroundGrid", "FontSizeListColumnbar", "FontBoldListColumnbar", "colorformback", ""})
        EXPECT_EQ(findAppearanceField(QString::fromLatin1(name)), nullptr) << name;
    clsAppearance s;
    ASSERT_TRUE(setFieldValue(s, *findAppearanceField(u"FontSizeList"), qv::Variant::fromString(QStringLiteral("10.5"))).ok());
    EXPECT_EQ(s.FontSizeListColumnbar, 10.5f);
    // A value that does not fit its field changes nothing.
    EXPECT_EQ(setFieldValue(s, *findAppearanceField(u"ColorFormBack"), qv::Variant::fromString(QStringLiteral("red"))).error().number,
              qv::err::TypeMismatch);
    EXPECT_EQ(s.ColorFormBack, 0);
}

TEST(ClsAppearances, KeysPositionsAndErrors)
{
    ClsAppearances list;
    const auto a = scheme(QStringLiteral("High Color"));
    const auto unkeyed = scheme(QStringLiteral("no key"));
    EXPECT_EQ(list.Add(a, QStringLiteral("High Color")).value(), false);
    EXPECT_EQ(list.Add(unkeyed).value(), false);
    // A key that differs only in case is the same key.
    const auto dup = list.Add(scheme(QStringLiteral("x")), QStringLiteral("HIGH color"));
    EXPECT_EQ(dup.error().number, 457u);
    EXPECT_EQ(list.Count(), 2);

    EXPECT_EQ(list.Item(qv::Variant::fromString(QStringLiteral("high COLOR"))).value(), a);
    EXPECT_EQ(list.Item(qv::Variant::fromLong(2)).value(), unkeyed);
    for (const qv::Variant& bad : {qv::Variant::fromLong(0), qv::Variant::fromLong(3), qv::Variant::fromString(QString()),
                                   qv::Variant::fromString(QStringLiteral("no key"))})
        EXPECT_EQ(list.Item(bad).error().number, 5u) << bad.displayText().toStdString();

    // The collection holds the scheme itself.
    list.Item(qv::Variant::fromLong(1)).value()->ColorCaption = 255;
    EXPECT_EQ(a->ColorCaption, 255);

    EXPECT_EQ(list.Create(true, 8.0f, QStringLiteral("Arial"), QStringLiteral("1")), nullptr);
    EXPECT_EQ(list.Count(), 2);

    EXPECT_EQ(list.Remove(qv::Variant::fromLong(3)).error().number, 5u);
    ASSERT_TRUE(list.Remove(qv::Variant::fromLong(1)).ok());
    EXPECT_EQ(list.Item(qv::Variant::fromLong(1)).value(), unkeyed);
    EXPECT_EQ(list.NewEnum().size(), 1);
}

} // namespace
} // namespace qv::appearance
