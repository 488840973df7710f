// A small object served from its declarations, called through the client side's encoding: the
// reading rules of each argument kind, the argument counts, and by-reference values.
#include "contract.h"

#include <gtest/gtest.h>

namespace qv::contract {
namespace {

using Echo = Method<"Echo", Status, Text, Opt<Text>>;
using Kind = Method<"Kind", Status, NumberOr<0>, NumberOr<-1>>;
using Grant = Method<"Grant", Status, WholeNumber>;
using Fill = Method<"Fill", Status, RecordsetRef, Truth>;
using Maybe = Method<"Maybe", Value, OptionalText>;
// Sets the flag it is given by reference, but answers -1 when asked to fail.
using Flag = Method<"Flag", Status, TruthRef, Truth>;
// Answers its argument, or fails as a call when it is false.
using Online = Method<"Online", TruthOrFailure, Truth>;
// A text and a number that takes 7 when it is missing or Empty.
using Sized = Method<"Sized", Status, Text, Opt<NumberDefault<7>>>;
// Fills a value and a text by reference and answers the count it is given (-1 as a failure).
using Block = Method<"Block", Count, VariantRef, TextRef, WholeNumber>;
using Methods = List<Echo, Kind, Grant, Fill, Maybe, Flag, Online, Sized, Block>;

// Stands in for a server object: the tag type in the first parameter picks the overload for a
// method. Echo, Kind, Grant and Sized note in seen what they were given after reading, so a test
// can compare it with what was sent.
struct Served {
    QStringList seen;

    qint32 serve(Echo, rpc::CallContext&, const QString& first, const QString& second)
    {
        seen << first << second;
        return 0;
    }
    qint32 serve(Kind, rpc::CallContext&, qint32 kind, qint32 opinion)
    {
        seen << QString::number(kind) << QString::number(opinion);
        return 0;
    }
    qint32 serve(Grant, rpc::CallContext&, qint32 user)
    {
        seen << QString::number(user);
        return 0;
    }
    // Fills the result set, but answers -1 when asked to fail.
    qint32 serve(Fill, rpc::CallContext&, Recordset& rs, bool fail)
    {
        // The result set is filled before the answer is chosen, so with fail set there is a filled
        // set for the receiving side to drop.
        rs = Recordset(QList<FieldInfo>{FieldInfo{QStringLiteral("F"), VarType::Long}});
        return fail ? -1 : 0;
    }
    qint32 serve(Flag, rpc::CallContext&, bool& flag, bool fail)
    {
        flag = true;
        return fail ? -1 : 0;
    }
    Result<bool> serve(Online, rpc::CallContext&, bool online)
    {
        // False comes back as an error and not as a false answer, so a caller can tell an unknown
        // case from a plain no.
        if (!online)
            return ErrorInfo{5, QStringLiteral("test"), QStringLiteral("unknown")};
        return true;
    }
    qint32 serve(Sized, rpc::CallContext&, const QString& name, qint32 size)
    {
        seen << name << QString::number(size);
        return 0;
    }
    qint32 serve(Block, rpc::CallContext&, Variant& bytes, QString& head, qint32 count)
    {
        bytes = Variant::fromBinary(QByteArray("abc"));
        head = QStringLiteral("QT");
        return count;
    }
    Variant serve(Maybe, rpc::CallContext&, const std::optional<QString>& value)
    {
        return value ? Variant::fromString(*value) : Variant::fromString(QStringLiteral("<none>"));
    }
};

// Runs one call by name, as a server would. The table is built on first use and shared by later
// calls, while the object and the context belong to this call. args is taken by reference because
// receivedOf later reads the by-reference values from the same list.
rpc::Answer call(Served& object, const QString& method, rpc::Arguments& args)
{
    static const auto table = callTable<Served>(Methods{});
    rpc::CallContext context;
    return table.dispatch(object, method, args, context);
}

TEST(Contract, ArgumentKindsReadAsDeclared)
{
    struct Case {
        const char* method;
        rpc::Arguments args;
        QStringList seen;
    };
    // Each row pairs what is sent with what the overload must see. "x" and "y" are no numbers, so
    // Kind falls back to 0 and -1. Sized takes 7 for a missing or Empty size, but a 0 that was
    // sent stays 0. The row "echo" shows that the case of a method's name does not matter.
    const std::vector<Case> cases{
        {"Echo", {Text::send(QStringLiteral("a"))}, {QStringLiteral("a"), QString()}},
        {"echo", {Text::send(QStringLiteral("a")), Text::send(QStringLiteral("b"))}, {QStringLiteral("a"), QStringLiteral("b")}},
        {"Kind", {Text::send(QStringLiteral("x")), Text::send(QStringLiteral("y"))}, {QStringLiteral("0"), QStringLiteral("-1")}},
        {"Kind", {NumberOr<0>::send(7), NumberOr<-1>::send(2)}, {QStringLiteral("7"), QStringLiteral("2")}},
        {"Grant", {WholeNumber::send(12)}, {QStringLiteral("12")}},
        {"Sized", {Text::send(QStringLiteral("f"))}, {QStringLiteral("f"), QStringLiteral("7")}},
        {"Sized", {Text::send(QStringLiteral("f")), AnyValue::send(Variant())}, {QStringLiteral("f"), QStringLiteral("7")}},
        {"Sized", {Text::send(QStringLiteral("f")), NumberDefault<7>::send(0)}, {QStringLiteral("f"), QStringLiteral("0")}},
    };
    for (const Case& c : cases) {
        Served object;
        // The call needs a list it may change and the table of cases is const, so it works on a
        // copy.
        rpc::Arguments args = c.args;
        const rpc::Answer answer = call(object, QString::fromLatin1(c.method), args);
        EXPECT_FALSE(answer.failed()) << c.method;
        EXPECT_EQ(object.seen, c.seen) << c.method;
    }
}

TEST(Contract, CallsThatDoNotFitFailAsCalls)
{
    struct Case {
        const char* method;
        rpc::Arguments args;
    };
    // Echo takes one or two texts, so none and three are both refused. "maybe" cannot be read as a
    // truth and "big" cannot be read as a size, and neither is replaced by a default.
    const std::vector<Case> cases{
        {"Grant", {Text::send(QStringLiteral("not a user"))}}, // a user id never falls back to 0
        {"Echo", {}},                                           // too few
        {"Echo", {Text::send({}), Text::send({}), Text::send({})}}, // too many
        {"Fill", {RecordsetRef::send({}), Text::send(QStringLiteral("maybe"))}},
        {"Sized", {Text::send({}), Text::send(QStringLiteral("big"))}}, // a size never falls back to its default
        {"Unknown", {}},
    };
    for (const Case& c : cases) {
        Served object;
        rpc::Arguments args = c.args;
        EXPECT_TRUE(call(object, QString::fromLatin1(c.method), args).failed()) << c.method;
        // For Grant, Echo and Sized an empty seen shows that the arguments were refused before the
        // overload ran. Fill writes nothing there, so its row rests on the failed answer.
        EXPECT_TRUE(object.seen.isEmpty()) << c.method;
    }
}

TEST(Contract, ByReferenceValuesComeBackOnlyOnSuccess)
{
    for (const bool fail : {false, true}) {
        Served object;
        Recordset mine;
        // The order matters: argumentsOf packs the caller's variables, the call runs on that list,
        // and receivedOf takes the same list and variables to bring the values back.
        rpc::Arguments args = argumentsOf<Fill>(mine, fail);
        const rpc::Answer answer = call(object, Fill::name(), args);
        const qint32 result = receivedOf<Fill>(Result<rpc::Answer>(answer), args, mine, fail);
        EXPECT_EQ(result, fail ? -1 : 0);
        // mine starts with no fields and the server side makes one in both runs, so 0 after a
        // failure means that the caller's set was left alone.
        EXPECT_EQ(mine.fieldCount(), fail ? 0 : 1);
    }
}

TEST(Contract, ATruthComesBackByReferenceOrTheCallFails)
{
    for (const bool fail : {false, true}) {
        Served object;
        bool flag = false;
        rpc::Arguments args = argumentsOf<Flag>(flag, fail);
        const rpc::Answer answer = call(object, Flag::name(), args);
        EXPECT_EQ(receivedOf<Flag>(Result<rpc::Answer>(answer), args, flag, fail), fail ? -1 : 0);
        // The server side sets the flag in both runs. It arrives as true after the answer 0 and
        // keeps its starting false after -1.
        EXPECT_EQ(flag, !fail);

        const bool online = !fail;
        rpc::Arguments asked = argumentsOf<Online>(online);
        // As the client receives it: a call that failed arrives as its error.
        const rpc::Answer reply = call(object, Online::name(), asked);
        const Result<bool> known =
            receivedOf<Online>(reply.failed() ? Result<rpc::Answer>(reply.error) : Result<rpc::Answer>(reply), asked, online);
        EXPECT_EQ(known.ok(), online);
    }
}

TEST(Contract, OptionalTextTravelsAsNone)
{
    for (const std::optional<QString>& value : {std::optional<QString>(), std::optional<QString>(QStringLiteral("x"))}) {
        Served object;
        rpc::Arguments args = argumentsOf<Maybe>(value);
        const rpc::Answer answer = call(object, Maybe::name(), args);
        EXPECT_EQ(Value::received(Result<rpc::Answer>(answer)).displayText(), value.value_or(QStringLiteral("<none>")));
    }
}

TEST(Contract, ACountBringsByReferenceValuesBackUnlessItIsAFailure)
{
    // A count differs from a status in what succeeds: 5 is as good as 0 and brings the values
    // back, and -1 is the failure. 0 is tested as the lowest count that still succeeds.
    for (const qint32 count : {0, 5, -1}) {
        Served object;
        // Both variables start with a text the server side does not write, so a value that came
        // back and one that was left alone look different.
        Variant bytes = Variant::fromString(QStringLiteral("old"));
        QString head = QStringLiteral("old");
        rpc::Arguments args = argumentsOf<Block>(bytes, head, count);
        const rpc::Answer answer = call(object, Block::name(), args);
        EXPECT_EQ(receivedOf<Block>(Result<rpc::Answer>(answer), args, bytes, head, count), count);
        const bool back = count >= 0;
        EXPECT_EQ(bytes, back ? Variant::fromBinary(QByteArray("abc")) : Variant::fromString(QStringLiteral("old"))) << count;
        EXPECT_EQ(head, back ? QStringLiteral("QT") : QStringLiteral("old")) << count;
    }
}

} // namespace
} // namespace qv::contract
