// In-process use of a service: the dispatch table and the per-connection object registry.
#include "callcontext.h"
#include "dispatcher.h"
#include "echoservice.h"
#include "rpcerrors.h"

#include <gtest/gtest.h>

#include <memory>

using namespace qv;
using namespace qv::rpc;
using namespace qv::rpc::test;

namespace {

// gtest builds a new fixture for each TEST_F, so no test sees another's journal lines or
// registered objects. The journal is declared before the service because the service's initializer
// copies the pointer; with the order reversed it would copy a pointer not yet made. The service is
// a plain member and is not added to the context.
struct DispatchFixture : ::testing::Test {
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    CallContext context;
    EchoService service{QStringLiteral("root"), journal};
};

} // namespace

TEST_F(DispatchFixture, FindsMethodsWithoutRegardToCase)
{
    for (const char* name : {"Ping", "ping", "PING", "pInG"}) {
        Arguments args;
        // Ping answers Long 1, so the result shows that the function ran, not just that the lookup
        // reported no error.
        const Answer answer = service.invoke(QString::fromLatin1(name), args, context);
        EXPECT_FALSE(answer.failed()) << name;
        EXPECT_EQ(answer.result, Variant::fromLong(1)) << name;
    }
}

// A name added again under another case replaces the first entry for every spelling, the one it
// was first added under too.
TEST(Dispatcher, ASecondEntryReplacesTheFirstWhateverTheCase)
{
    struct Target {
        virtual ~Target() = default; // as the services are
    };
    const auto first = [](Target&, Arguments&, CallContext&) { return Answer::value(Variant::fromLong(1)); };
    const auto second = [](Target&, Arguments&, CallContext&) { return Answer::value(Variant::fromLong(2)); };
    // The unary plus turns each captureless lambda, which has a type of its own, into a plain
    // function pointer before add sees it.
    const auto table = Dispatcher<Target>().add(QStringLiteral("Run"), +first).add(QStringLiteral("RUN"), +second);
    Target target;
    CallContext context;
    for (const char* name : {"Run", "RUN", "run"}) {
        Arguments args;
        EXPECT_EQ(table.dispatch(target, QString::fromLatin1(name), args, context).result, Variant::fromLong(2)) << name;
    }
}

// Every name of a large table reaches its own entry, under any case; names that only share a start,
// differ in one character or in case of a letter outside ASCII are told apart.
TEST(Dispatcher, EveryNameOfALargeTableReachesItsOwnEntry)
{
    struct Target {
        virtual ~Target() = default;
    };
    const auto answerArgument = [](Target&, Arguments& args, CallContext&) { return Answer::value(args.at(0).variant()); };
    QStringList names;
    for (int i = 0; i < 300; ++i)
        names << QStringLiteral("Method%1").arg(i);
    // "Ru", "Run" and "RunAll" are starts of one another, and "Prüfen" and "Prufen" differ in one
    // letter. The upper and lower case of "ü" and of the Greek name lie outside ASCII, so folding
    // only A to Z would miss them.
    names << QStringLiteral("Run") << QStringLiteral("RunAll") << QStringLiteral("Ru") << QStringLiteral("Prüfen")
          << QStringLiteral("Prufen") << QStringLiteral("Σύνολο");
    Dispatcher<Target> table;
    // The count of 1 guards the function's args.at(0): a call with no argument is refused before
    // the function runs.
    for (const QString& name : names)
        table.add(name, +answerArgument, 1);
    Target target;
    CallContext context;
    for (const QString& name : names) {
        for (const QString& spelling : {name, name.toUpper(), name.toLower()}) {
            Arguments args{Argument(Variant::fromString(name))};
            const Answer answer = table.dispatch(target, spelling, args, context);
            ASSERT_FALSE(answer.failed()) << qPrintable(spelling);
            EXPECT_EQ(answer.result, Variant::fromString(name)) << qPrintable(spelling);
        }
    }
    // The loop above stops at Method299, so Method300 is one past the end; the other texts are
    // starts of names in the table without being entries themselves.
    for (const char* missing : {"Method300", "Method", "R", "RunAl", "Prüfe"}) {
        // One argument is passed, the number the entries take, so a name wrongly found would not
        // be hidden behind an error about the count.
        Arguments args{Argument(Variant::fromLong(0))};
        EXPECT_EQ(table.dispatch(target, QString::fromUtf8(missing), args, context).error.number, rpc::err::UnknownName)
            << missing;
        EXPECT_FALSE(table.contains(QString::fromUtf8(missing))) << missing;
    }
    EXPECT_TRUE(table.contains(QStringLiteral("runall")));
}

// A worker asks by the same text again and again: each table still answers with its own entry, a
// table changed since answers with the change, a table made where another was answers for itself,
// and a text changed in place is looked up as it reads now.
TEST(Dispatcher, TheSameTextAskedAgainReachesTheEntryOfTheTableAskedNow)
{
    struct Target {
        virtual ~Target() = default;
    };
    using Function = Answer (*)(Target&, Arguments&, CallContext&);
    const Function one = [](Target&, Arguments&, CallContext&) { return Answer::value(Variant::fromLong(1)); };
    const Function two = [](Target&, Arguments&, CallContext&) { return Answer::value(Variant::fromLong(2)); };
    const Function three = [](Target&, Arguments&, CallContext&) { return Answer::value(Variant::fromLong(3)); };
    Target target;
    CallContext context;
    const QString name = QString::fromLatin1("Run"); // a text of its own storage, as a decoded call's
    // Gives the number the reached function answers with, or -1 when the dispatch fails. The
    // functions answer 1 to 3, so -1 cannot be mistaken for one of them.
    const auto ask = [&](const Dispatcher<Target>& table, const QString& asked) {
        Arguments args;
        const Answer answer = table.dispatch(target, asked, args, context);
        return answer.failed() ? -1 : answer.result.toLong().valueOr(0);
    };
    Dispatcher<Target> first;
    first.add(QStringLiteral("Run"), one);
    Dispatcher<Target> second;
    second.add(QStringLiteral("Run"), two);
    // Asking the first table twice and then the second with the same text shows that an entry
    // remembered for one table is not used for the other; the next round goes back to the first.
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(ask(first, name), 1);
        EXPECT_EQ(ask(first, name), 1);
        EXPECT_EQ(ask(second, name), 2);
    }
    // The copy is taken before the entry is replaced, so it must go on answering 1 while the
    // changed table answers 3.
    const Dispatcher<Target> copy = first;
    EXPECT_EQ(ask(copy, name), 1);
    first.add(QStringLiteral("RUN"), three);
    EXPECT_EQ(ask(first, name), 3) << "a table changed since answers with the change";
    EXPECT_EQ(ask(copy, name), 1);
    // Neighbouring functions answer different numbers (1, 2, 3, 1), so an entry left over from the
    // table just destroyed would give a wrong result.
    for (const Function function : {one, two, three, one}) {
        // Tables made and dropped in turn, likely where the one before lay.
        auto made = std::make_unique<Dispatcher<Target>>();
        made->add(QStringLiteral("Run"), function);
        // The expected number comes from calling the function directly, past the table; its
        // temporary Arguments live until the end of the full expression.
        EXPECT_EQ(ask(*made, name), function(target, *std::make_unique<Arguments>(), context).result.toLong().value());
    }
    QString changing = QString::fromLatin1("Run");
    EXPECT_EQ(ask(second, changing), 2);
    // "Run" becomes "Fun" with its length unchanged, so only a comparison of the characters can
    // tell that the text is no longer the one just found.
    changing[0] = QLatin1Char('F');
    EXPECT_EQ(ask(second, changing), -1) << "the text as it reads now";
    changing[0] = QLatin1Char('R');
    EXPECT_EQ(ask(second, changing), 2);
}

TEST_F(DispatchFixture, RefusesUnknownMethodsAndWrongArgumentCounts)
{
    struct Case {
        const char* method;
        int arguments;
        quint32 error;
    };
    // The counts lie just outside what the table allows: Echo takes one or two arguments, so 0 and
    // 3 are tried; Ping takes none and Fill needs two.
    const Case cases[] = {
        {"NoSuchMethod", 0, rpc::err::UnknownName},
        {"", 0, rpc::err::UnknownName},
        {"Echo", 0, rpc::err::BadParamCount},
        {"Echo", 3, rpc::err::BadParamCount},
        {"Ping", 1, rpc::err::BadParamCount},
        {"Fill", 1, rpc::err::BadParamCount},
    };
    for (const Case& c : cases) {
        // Default arguments are enough here, since these calls are refused before a service
        // function reads them.
        Arguments args(c.arguments);
        const Answer answer = service.invoke(QString::fromLatin1(c.method), args, context);
        EXPECT_EQ(answer.error.number, c.error) << c.method << "/" << c.arguments;
        EXPECT_EQ(answer.error.source, errorSource());
    }
}

TEST_F(DispatchFixture, FillsByReferenceArgumentsInPlace)
{
    // Slot 0 is the by-reference argument Fill writes to, slot 1 the row count. A count of 3 must
    // leave rows with IDs 0, 1 and 2 in slot 0.
    Arguments args{Argument::ref(), Argument(Variant::fromLong(3))};
    const Answer answer = service.invoke(QStringLiteral("Fill"), args, context);
    ASSERT_FALSE(answer.failed());
    ASSERT_TRUE(args[0].isRecordset());
    EXPECT_EQ(args[0].recordset(), makeRows(3));
}

TEST(CallContext, ReleasesSubObjectsBeforeTheirRoot)
{
    auto journal = std::make_shared<Journal>();
    CallContext context;
    // No local pointer to the service is kept. One held by the test would keep the object alive
    // past releaseAll, and its "released" line would be missing from the journal below.
    const ObjectId root = context.addObject(std::make_shared<EchoService>(QStringLiteral("root"), journal));
    Arguments none;
    const Answer first = context.object(root)->invoke(QStringLiteral("Child"), none, context);
    const Answer second = context.object(root)->invoke(QStringLiteral("Child"), none, context);
    // The root and its two children: Child registers each new object in the same context.
    ASSERT_EQ(context.objectCount(), 3);
    EXPECT_NE(first.result, second.result);
    // Child answers the new object's id as a Long, which is turned back into an ObjectId for the
    // lookup.
    EXPECT_NE(context.object(ObjectId(first.result.toLong().value())), nullptr);

    context.releaseAll();
    EXPECT_EQ(context.objectCount(), 0);
    EXPECT_EQ(context.object(root), nullptr);
    // There are two passes, both from the newest object to the oldest: each object is first told
    // that the connection closed, and only then are the objects destroyed. No object is gone while
    // another is still being told.
    EXPECT_EQ(journal->lines(), QStringList({"closed root.child2", "closed root.child1", "closed root",
                                             "released root.child2", "released root.child1", "released root"}));
}

TEST(CallContext, NeverReusesIdsAndAnswersNoObjectForNull)
{
    auto journal = std::make_shared<Journal>();
    CallContext context;
    auto object = std::make_shared<EchoService>(QStringLiteral("a"), journal);
    const ObjectId id = context.addObject(object);
    // Adding an object that is already registered gives back its first id instead of a second one.
    EXPECT_EQ(context.addObject(object), id);
    EXPECT_EQ(context.addObject(nullptr), kNoObject);
    EXPECT_EQ(context.object(kNoObject), nullptr);
    context.releaseAll();
    // Ids go on rising after releaseAll, so an id kept from before cannot reach an object added
    // later.
    EXPECT_GT(context.addObject(std::make_shared<EchoService>(QStringLiteral("b"), journal)), id);
}
