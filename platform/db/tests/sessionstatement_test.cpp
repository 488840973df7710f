// The session statements of the dialect, recognised or refused; anything else is left to the dialect.
#include "sessionstatement.h"

#include "dberrors.h"

#include <gtest/gtest.h>

using namespace qv;
using qv::db::SessionStatement;
using Kind = SessionStatement::Kind;

// A successful parse has two meanings here: a recognised session statement, or Kind::None for text
// that the parser does not claim. An error is kept for text that starts as a session statement and
// then goes wrong, so the rows with Kind::None must still pass ok().
TEST(SessionStatement, RecognisesSessionStatements)
{
    struct Case {
        const char *text;
        Kind kind;
        bool onlyWhenOpen;
    };
    // The rows vary letter case, the short form TRAN and a trailing semicolon. SET NOCOUNT ON and
    // IF EXISTS share their first word with recognised statements and still have to come back as
    // None, so the first word alone cannot decide. Only the @@TRANCOUNT prefix sets the flag; a
    // bare COMMIT leaves it false.
    const Case cases[] = {
        {"SET LOCK_TIMEOUT 30000", Kind::SetLockTimeout, false},
        {"set ansi_nulls off", Kind::SetAnsiNulls, false},
        {"BEGIN TRANSACTION", Kind::BeginTransaction, false},
        {"begin tran", Kind::BeginTransaction, false},
        {"COMMIT", Kind::CommitTransaction, false},
        {"COMMIT TRANSACTION;", Kind::CommitTransaction, false},
        {"IF @@TRANCOUNT > 0 COMMIT TRANSACTION", Kind::CommitTransaction, true},
        {"IF @@TRANCOUNT > 0 ROLLBACK TRANSACTION", Kind::RollbackTransaction, true},
        {"ROLLBACK TRAN", Kind::RollbackTransaction, false},
        {"EXEC spIncSerialNo 5, 'F_EPNO'", Kind::ExecuteProcedure, false},
        {"SELECT 1", Kind::None, false},
        {"SET NOCOUNT ON", Kind::None, false},
        {"IF EXISTS (SELECT 1) SELECT 2", Kind::None, false},
        {"UPDATE T SET N = 1", Kind::None, false},
        {"", Kind::None, false},
    };
    for (const Case &c : cases) {
        auto parsed = SessionStatement::parse(QString::fromLatin1(c.text));
        ASSERT_TRUE(parsed.ok()) << c.text << ": " << parsed.error().description.toStdString();
        EXPECT_EQ(parsed.value().kind, c.kind) << c.text;
        EXPECT_EQ(parsed.value().onlyWhenTransactionOpen, c.onlyWhenOpen) << c.text;
    }
}

TEST(SessionStatement, ReadsValues)
{
    EXPECT_EQ(SessionStatement::parse(QStringLiteral("SET LOCK_TIMEOUT 5000")).value().number, 5000);
    EXPECT_TRUE(SessionStatement::parse(QStringLiteral("SET ANSI_NULLS ON")).value().on);
    // One call covers each kind of argument: the dbo. prefix is dropped from the procedure name,
    // the N before the quote is accepted, the doubled quote in 'F_''X' becomes a single one, the
    // sign stays with -2, and 1.5 arrives as a double while 7 is a long.
    const SessionStatement exec =
        SessionStatement::parse(QStringLiteral("EXECUTE dbo.spSetSerialNo 7, N'F_''X', -2, NULL, 1.5")).value();
    EXPECT_EQ(exec.procedure, QStringLiteral("spSetSerialNo"));
    EXPECT_EQ(exec.arguments, QList<Variant>({Variant::fromLong(7), Variant::fromString(QStringLiteral("F_'X")),
                                              Variant::fromLong(-2), Variant::null(), Variant::fromDouble(1.5)}));
    // A procedure without arguments is valid, unlike EXEC without a procedure name.
    EXPECT_TRUE(SessionStatement::parse(QStringLiteral("EXEC spX")).value().arguments.isEmpty());
}

TEST(SessionStatement, RefusesMalformedSessionStatements)
{
    // Each text opens like a session statement, so None would be the wrong answer. A semicolon may
    // end a statement, but a second statement after it makes the whole text an error, also behind
    // the @@TRANCOUNT prefix.
    const char *texts[] = {
        "SET LOCK_TIMEOUT abc",
        "SET LOCK_TIMEOUT",
        "SET ANSI_NULLS MAYBE",
        "EXEC",
        "EXEC spX 1 2",
        "EXEC spX 1,",
        "EXEC spX (SELECT 1)",
        "EXEC spX 'unterminated",
        "EXEC spX 1; DROP TABLE T",
        "IF @@TRANCOUNT > 0 DELETE FROM T",
        "IF @@TRANCOUNT > 0 COMMIT TRANSACTION; DELETE FROM T",
    };
    for (const char *text : texts) {
        auto parsed = SessionStatement::parse(QString::fromLatin1(text));
        ASSERT_FALSE(parsed.ok()) << text;
        EXPECT_EQ(parsed.error().number, db::err::BadArgument) << text;
    }
}
