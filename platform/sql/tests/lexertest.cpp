// The lexer: quoting forms, comments, and the errors it reports with their positions.
#include "sql/lexer.h"

#include <gtest/gtest.h>

namespace qv::sql {
namespace {

TEST(Lexer, ReadsQuotedNamesAndStrings)
{
    const auto tokens = Lexer::tokenize(QStringLiteral("SELECT [a]]b], \"c\"\"d\", N'x''y', 'z' FROM t"));
    ASSERT_TRUE(tokens.ok());
    const auto& t = tokens.value();
    ASSERT_EQ(t.size(), 11);
    EXPECT_EQ(t[1].value, u"a]b");
    EXPECT_TRUE(t[1].quoted);
    EXPECT_EQ(t[3].value, u"c\"d");
    EXPECT_EQ(t[5].kind, TokenKind::String);
    EXPECT_EQ(t[5].value, u"x'y");
    EXPECT_TRUE(t[5].unicode);
    EXPECT_EQ(t[7].value, u"z");
    EXPECT_FALSE(t[7].unicode);
    EXPECT_EQ(t.last().kind, TokenKind::End);
}

TEST(Lexer, ReadsNumbersOperatorsAndVariables)
{
    const auto tokens = Lexer::tokenize(QStringLiteral("1.5e3 .5 0x1F <> != !< >= @p @@ROWCOUNT ?"));
    ASSERT_TRUE(tokens.ok());
    const auto& t = tokens.value();
    EXPECT_EQ(t[0].value, u"1.5e3");
    EXPECT_EQ(t[1].value, u".5");
    EXPECT_EQ(t[2].kind, TokenKind::Binary);
    EXPECT_EQ(t[2].value, u"1F");
    EXPECT_EQ(t[3].value, u"<>");
    EXPECT_EQ(t[4].value, u"!=");
    EXPECT_EQ(t[5].value, u"!<");
    EXPECT_EQ(t[6].value, u">=");
    EXPECT_EQ(t[7].kind, TokenKind::Variable);
    EXPECT_EQ(t[8].value, u"@@ROWCOUNT");
    EXPECT_EQ(t[9].value, u"?");
}

TEST(Lexer, SkipsNestedCommentsOnlyWhenAllowed)
{
    const QString text = QStringLiteral("a /* x /* y */ z */ b -- rest\nc");
    const auto allowed = Lexer::tokenize(text);
    ASSERT_TRUE(allowed.ok());
    EXPECT_EQ(allowed.value().size(), 4);
    EXPECT_EQ(allowed.value()[1].value, u"b");

    const auto refused = Lexer::tokenize(text, Lexer::Options{false});
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().message, u"Comments are not allowed here");
    EXPECT_EQ(refused.error().position, 2);
}

TEST(Lexer, ReportsUnclosedTextsWhereTheyStart)
{
    struct Case {
        const char* text;
        const char* message;
        int position;
    };
    const Case cases[] = {
        {"a = 'open", "String literal is not closed", 4},
        {"[open", "Quoted name is not closed", 0},
        {"x /* open", "Comment is not closed", 2},
        {"a # b", nullptr, -1},
        {"a { b", "Unexpected character '{'", 2},
    };
    for (const Case& c : cases) {
        const auto r = Lexer::tokenize(QString::fromUtf8(c.text));
        if (!c.message) {
            EXPECT_TRUE(r.ok()) << c.text;
            continue;
        }
        ASSERT_FALSE(r.ok()) << c.text;
        EXPECT_EQ(r.error().message.toStdString(), c.message);
        EXPECT_EQ(r.error().position, c.position) << c.text;
    }
}

} // namespace
} // namespace qv::sql
