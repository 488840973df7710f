// The lexer: quoting forms, comments, and the errors it reports with their positions.
#include "sql/lexer.h"

#include <gtest/gtest.h>

#include <thread>

namespace qv::sql {
namespace {

TEST(Lexer, ReadsQuotedNamesAndStrings)
{
    // The C++ escapes hide the real input: SELECT [a]]b], "c""d", N'x''y', 'z' FROM t. Inside each
    // quoting form a doubled closing character stands for one of itself, so [a]]b] reads as a]b.
    const auto tokens = Lexer::tokenize(QStringLiteral("SELECT [a]]b], \"c\"\"d\", N'x''y', 'z' FROM t"));
    ASSERT_TRUE(tokens.ok());
    const auto& t = tokens.value();
    // Eleven tokens are SELECT, four items, three commas, FROM, t and the closing End token. The
    // items therefore sit at the odd indexes 1, 3, 5 and 7. The assertion ends the test on a wrong
    // count, before the fixed indexes below are used.
    ASSERT_EQ(t.size(), 11);
    EXPECT_EQ(t[1].value, u"a]b");
    EXPECT_TRUE(t[1].quoted);
    EXPECT_EQ(t[3].value, u"c\"d");
    EXPECT_EQ(t[5].kind, TokenKind::String);
    EXPECT_EQ(t[5].value, u"x'y");
    // The N prefix is not part of the value. It survives only as this flag, which is the one thing
    // that tells N'z' from 'z'.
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
    // The value holds the digits alone; the 0x in front is dropped and the kind records that it
    // was there.
    EXPECT_EQ(t[2].value, u"1F");
    EXPECT_EQ(t[3].value, u"<>");
    // Operators keep the spelling of the text here. The parser is what later turns != into <>.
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
    // The four tokens are a, b, c and End.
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
        // A null message marks a text that must lex without error; its position is then not looked
        // at.
        const char* text;
        const char* message;
        int position;
    };
    // Positions point at the opening character, not at the end of the text where the missing close
    // is noticed: in a = 'open the quote is at 4.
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

// A text that begins as the one lexed before takes the tokens of the shared beginning from it: every
// token, place and error must be what lexing the text alone gives, wherever the two texts part (in a
// number's exponent, a string, a name, a comment's start, an operator) and whether or not comments
// are allowed.
TEST(Lexer, ATextThatBeginsAsTheLastOneLexesAsItDoesAlone)
{
    // The head ends in the number 1, so several endings change its last token instead of adding
    // one: with e5 it becomes 1e5, with .5 it becomes 1.5 and with 0 it becomes 10. Taking that
    // last token over unchanged from the earlier text would give a wrong answer.
    QString head = QStringLiteral("SELECT ");
    for (int c = 0; c < 30; ++c)
        head += QStringLiteral("T.F_COLUMN%1, ").arg(c);
    head += QStringLiteral("N'it''s' AS X FROM TBLNOTE AS T WHERE T.F_A = 1");
    // Keeps the shared beginning long if the head is edited; it is 464 characters now. Short texts
    // are covered by the test after this one.
    ASSERT_GT(head.size(), 300);
    const QStringList endings{
        QStringLiteral(""), QStringLiteral("e5"), QStringLiteral("e+5 AND 1"), QStringLiteral(".5"), QStringLiteral("x"),
        QStringLiteral("0 -- note\n AND 2"), QStringLiteral(" -- note"), QStringLiteral("-1"), QStringLiteral(" /* a /* b */ */ OR 3"),
        QStringLiteral(" AND F_B = 'open"), QStringLiteral(" AND F_B = 'x''y'"), QStringLiteral(" AND [F_]]B] <> N'z'"),
        QStringLiteral(" AND F_B <= 2"), QStringLiteral(" AND F_B !"), QStringLiteral("1 AND F_C = @p"), QStringLiteral(" AND 0x1F = F_D"),
        QStringLiteral(" /* open"),
    };
    // Compares two results in full. Two failures are equal when their error texts are, two
    // successes when every field of every token is; one of each is never equal. The checks on ok()
    // come first because value() and error() are each read only in the state they belong to.
    const auto same = [](const Result<QList<Token>>& a, const Result<QList<Token>>& b) {
        if (a.ok() != b.ok())
            return false;
        if (!a.ok())
            return a.error().text() == b.error().text();
        if (a.value().size() != b.value().size())
            return false;
        for (qsizetype k = 0; k < a.value().size(); ++k) {
            const Token& x = a.value().at(k);
            const Token& y = b.value().at(k);
            if (x.kind != y.kind || x.value != y.value || x.position != y.position || x.length != y.length
                || x.quoted != y.quoted || x.unicode != y.unicode)
                return false;
        }
        return true;
    };
    for (const bool comments : {true, false}) {
        const Lexer::Options options{comments};
        for (const QString& before : endings) {
            // Each ending is paired with each, itself included, in both orders. With 17 endings
            // and two settings that makes 578 pairs, so the second text may be longer than,
            // shorter than or equal to the first.
            for (const QString& after : endings) {
                const QString first = head + before;
                const QString second = head + after;
                // Holds a placeholder error until the thread assigns the real result; join()
                // finishes before anything reads it.
                Result<QList<Token>> alone = Error{QString()};
                std::thread([&] { alone = Lexer::tokenize(second, options); }).join(); // a thread that lexed nothing yet
                (void)Lexer::tokenize(first, options);
                // This has to follow the lexing of first directly and on the same thread, since
                // first must be the last text seen. The reference result comes from another
                // thread, so it does not come between the two.
                const auto warm = Lexer::tokenize(second, options);
                // An expectation rather than an assertion, so one failing pair is named by its two
                // endings and the remaining pairs still run.
                EXPECT_TRUE(same(warm, alone)) << comments << " [" << before.toStdString() << "] then [" << after.toStdString() << "]";
            }
        }
    }
}

// The same text lexed again (a client's piece is screened, then parsed) answers what it answered the
// first time under each setting, short texts included; a text refused under one setting is not taken
// for the other's.
TEST(Lexer, TheSameTextAgainLexesAsItDidTheFirstTime)
{
    const QStringList texts{QStringLiteral("'DH-1-2', 'inserted', 1"), QStringLiteral("x -- note"),
                            QStringLiteral("F_A /* c */ + 1"), QStringLiteral("'open"), QStringLiteral("1")};
    for (const QString& text : texts) {
        for (const bool comments : {true, false}) {
            const Lexer::Options options{comments};
            Result<QList<Token>> alone = Error{QString()};
            std::thread([&] { alone = Lexer::tokenize(text, options); }).join();
            const auto first = Lexer::tokenize(text, options);
            const auto again = Lexer::tokenize(text, options);
            // Runs straight after two lexings of the same text under the opposite setting, when
            // mixing the settings up would show. For x -- note with comments allowed, first and
            // again succeed while this one must be refused.
            const auto other = Lexer::tokenize(text, Lexer::Options{!comments});
            for (const auto* r : {&first, &again}) {
                ASSERT_EQ(r->ok(), alone.ok()) << text.toStdString();
                if (!alone.ok()) {
                    EXPECT_EQ(r->error().text(), alone.error().text());
                    // Refused texts have no tokens to compare; 'open takes this way under both
                    // settings.
                    continue;
                }
                ASSERT_EQ(r->value().size(), alone.value().size()) << text.toStdString();
                for (qsizetype k = 0; k < alone.value().size(); ++k) {
                    EXPECT_EQ(r->value().at(k).kind, alone.value().at(k).kind);
                    EXPECT_EQ(r->value().at(k).value, alone.value().at(k).value);
                    EXPECT_EQ(r->value().at(k).position, alone.value().at(k).position);
                }
            }
            Result<QList<Token>> otherAlone = Error{QString()};
            std::thread([&] { otherAlone = Lexer::tokenize(text, Lexer::Options{!comments}); }).join();
            // Only acceptance is compared for the opposite setting. Its tokens are checked when
            // the loop reaches that setting as its own.
            EXPECT_EQ(other.ok(), otherAlone.ok()) << text.toStdString() << " " << comments;
        }
    }
}

} // namespace
} // namespace qv::sql
