// The contract between a data server object and its client proxy. Each method is declared once
// (name, argument kinds, result kind) and both sides are built from that one declaration:
//
//     using Insert = Method<"Insert", Status, Text, Text, Text, Opt<Text>>;
//
// The server's call table is made from the object's method list, and every method on it must have
// a handler `serve(Insert, CallContext&, const QString&, ...)` whose parameters take exactly the
// argument kinds' types and whose return type is exactly the result kind's type. The proxy sends a
// call only as `callOf<Insert>(values...)`, whose values must be exactly the kinds' types. So a
// method renamed, re-typed, or added on one side alone no longer compiles.
#pragma once

#include "answer.h"
#include "argument.h"
#include "callcontext.h"
#include "dispatcher.h"
#include "objectid.h"
#include "recordset.h"
#include "result.h"
#include "variant.h"

#include <QString>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>

namespace qv::contract {

// A method name fixed at compile time.
template <std::size_t N>
struct Name {
    char text[N]{};
    constexpr Name(const char (&value)[N]) { std::copy_n(value, N, text); }
};

// ---- argument kinds: the C++ type, how the proxy sends it, how the server reads it (a missing
// optional argument reads as the kind's default) and how a by-reference one travels back.

// A text; an argument left out reads as "".
struct Text {
    using Type = QString;
    static rpc::Argument send(const QString& value) { return rpc::Argument(Variant::fromString(value)); }
    static Result<QString> read(const rpc::Arguments& args, int index)
    {
        return index < args.size() ? args.at(index).variant().displayText() : QString();
    }
};

// A number read leniently: anything that is no number reads as Fallback (a record type or upgrade
// kind then names no known kind; an audit opinion one the session refuses).
template <qint32 Fallback>
struct NumberOr {
    using Type = qint32;
    static rpc::Argument send(qint32 value) { return rpc::Argument(Variant::fromLong(value)); }
    static Result<qint32> read(const rpc::Arguments& args, int index)
    {
        return index < args.size() ? args.at(index).variant().toLong().valueOr(Fallback) : Fallback;
    }
};

// A whole number such as a user id: anything else fails the call, never naming some other number.
struct WholeNumber {
    using Type = qint32;
    static rpc::Argument send(qint32 value) { return rpc::Argument(Variant::fromLong(value)); }
    static Result<qint32> read(const rpc::Arguments& args, int index)
    {
        return (index < args.size() ? args.at(index).variant() : Variant()).toLong();
    }
};

// A truth value; one that does not convert fails the call. Also a result kind.
struct Truth {
    using Type = bool;
    static rpc::Argument send(bool value) { return rpc::Argument(Variant::fromBoolean(value)); }
    static Result<bool> read(const rpc::Arguments& args, int index)
    {
        return (index < args.size() ? args.at(index).variant() : Variant()).toBoolean();
    }
    static rpc::Answer answer(bool value) { return rpc::Answer::value(Variant::fromBoolean(value)); }
    static bool received(const Result<rpc::Answer>& answer)
    {
        return answer.ok() && answer.value().result.toBoolean().valueOr(false);
    }
};

// A text that may be none: sent as Null; Empty or Null read as none.
struct OptionalText {
    using Type = std::optional<QString>;
    static rpc::Argument send(const std::optional<QString>& value)
    {
        return rpc::Argument(value ? Variant::fromString(*value) : Variant::null());
    }
    static Result<std::optional<QString>> read(const rpc::Arguments& args, int index)
    {
        const Variant value = index < args.size() ? args.at(index).variant() : Variant();
        if (value.isEmpty() || value.isNull())
            return std::optional<QString>();
        return std::optional<QString>(value.displayText());
    }
};

// A result set passed by reference: the server reads what came (Refresh's in/out set) and, when the
// method answers 0, sends its result set back; only then does the proxy replace the caller's.
struct RecordsetRef {
    using Type = Recordset;
    static constexpr bool byReference = true;
    static rpc::Argument send(const Recordset&) { return rpc::Argument::ref(); }
    static Result<Recordset> read(const rpc::Arguments& args, int index)
    {
        return index < args.size() && args.at(index).isRecordset() ? args.at(index).recordset() : Recordset();
    }
    static void reply(rpc::Argument& argument, const Recordset& value) { argument.setValue(value); }
    static void receive(const rpc::Argument& argument, Recordset& target) { target = argument.recordset(); }
};

// A 32-bit number passed by reference that the server fills; the proxy copies it out on 0.
struct NumberRef {
    using Type = qint32;
    static constexpr bool byReference = true;
    static rpc::Argument send(qint32 value) { return rpc::Argument::ref(Variant::fromLong(value)); }
    static Result<qint32> read(const rpc::Arguments& args, int index)
    {
        return index < args.size() ? args.at(index).variant().toLong().valueOr(0) : 0;
    }
    static void reply(rpc::Argument& argument, qint32 value) { argument.setValue(Variant::fromLong(value)); }
    static void receive(const rpc::Argument& argument, qint32& target)
    {
        target = argument.variant().toLong().valueOr(0);
    }
};

// A truth value passed by reference that the server fills; the proxy copies it out on 0.
struct TruthRef {
    using Type = bool;
    static constexpr bool byReference = true;
    static rpc::Argument send(bool value) { return rpc::Argument::ref(Variant::fromBoolean(value)); }
    static Result<bool> read(const rpc::Arguments& args, int index)
    {
        return index < args.size() && args.at(index).variant().toBoolean().valueOr(false);
    }
    static void reply(rpc::Argument& argument, bool value) { argument.setValue(Variant::fromBoolean(value)); }
    static void receive(const rpc::Argument& argument, bool& target)
    {
        target = argument.variant().toBoolean().valueOr(false);
    }
};

// A number that takes Default when it is missing or Empty; anything else that is no number fails
// the call, never naming some other number.
template <qint32 Default>
struct NumberDefault {
    using Type = qint32;
    static rpc::Argument send(qint32 value) { return rpc::Argument(Variant::fromLong(value)); }
    static Result<qint32> read(const rpc::Arguments& args, int index)
    {
        if (index >= args.size() || args.at(index).variant().isEmpty() || args.at(index).variant().isMissing())
            return Default;
        return args.at(index).variant().toLong();
    }
};

// A value of any kind (a block of bytes, for instance), passed as it is.
struct AnyValue {
    using Type = Variant;
    static rpc::Argument send(const Variant& value) { return rpc::Argument(value); }
    static Result<Variant> read(const rpc::Arguments& args, int index)
    {
        return index < args.size() ? args.at(index).variant() : Variant();
    }
};

// A value passed by reference that the server fills; the proxy copies it out on success.
struct VariantRef {
    using Type = Variant;
    static constexpr bool byReference = true;
    static rpc::Argument send(const Variant&) { return rpc::Argument::ref(); }
    static Result<Variant> read(const rpc::Arguments& args, int index)
    {
        return index < args.size() ? args.at(index).variant() : Variant();
    }
    static void reply(rpc::Argument& argument, const Variant& value) { argument.setValue(value); }
    static void receive(const rpc::Argument& argument, Variant& target) { target = argument.variant(); }
};

// A text passed by reference that the server fills; the proxy copies it out on success.
struct TextRef {
    using Type = QString;
    static constexpr bool byReference = true;
    static rpc::Argument send(const QString& value) { return rpc::Argument::ref(Variant::fromString(value)); }
    static Result<QString> read(const rpc::Arguments& args, int index)
    {
        return index < args.size() ? args.at(index).variant().displayText() : QString();
    }
    static void reply(rpc::Argument& argument, const QString& value) { argument.setValue(Variant::fromString(value)); }
    static void receive(const rpc::Argument& argument, QString& target) { target = argument.variant().displayText(); }
};

// An argument the client may leave out (only at the end of the list).
template <class Kind>
struct Opt : Kind {};

// ---- result kinds: what the server's handler answers and what the proxy makes of the answer.

// The 0/-1 of the error convention; a call that failed in the transport reads as -1.
struct Status {
    using Type = qint32;
    static rpc::Answer answer(qint32 value) { return rpc::Answer::value(Variant::fromLong(value)); }
    static qint32 received(const Result<rpc::Answer>& answer)
    {
        return answer.ok() ? answer.value().result.toLong().valueOr(-1) : -1;
    }
    static bool succeeded(qint32 value) { return value == 0; }
};

// A count (a size, a position) or -1 on failure: by-reference arguments come back with any count.
struct Count {
    using Type = qint32;
    static rpc::Answer answer(qint32 value) { return rpc::Answer::value(Variant::fromLong(value)); }
    static qint32 received(const Result<rpc::Answer>& answer)
    {
        return answer.ok() ? answer.value().result.toLong().valueOr(-1) : -1;
    }
    static bool succeeded(qint32 value) { return value >= 0; }
};

// A sub-object handed out by id on the same connection; none after a failure.
struct Object {
    using Type = rpc::ObjectId;
    static rpc::Answer answer(rpc::ObjectId id) { return rpc::Answer::value(Variant::fromLong(qint32(id))); }
    static rpc::ObjectId received(const Result<rpc::Answer>& answer)
    {
        return answer.ok() ? rpc::ObjectId(answer.value().result.toLong().valueOr(0)) : rpc::kNoObject;
    }
};

// A plain value (Empty when the call failed).
struct Value {
    using Type = Variant;
    static rpc::Answer answer(const Variant& value) { return rpc::Answer::value(value); }
    static Variant received(const Result<rpc::Answer>& answer) { return answer.ok() ? answer.value().result : Variant(); }
};

// A text, or a failure of the call itself (not through ErrInfo).
struct TextOrFailure {
    using Type = Result<QString>;
    static rpc::Answer answer(const Result<QString>& value)
    {
        return value.ok() ? rpc::Answer::value(Variant::fromString(value.value())) : rpc::Answer::failure(value.error());
    }
    static Result<QString> received(const Result<rpc::Answer>& answer)
    {
        if (!answer.ok())
            return answer.error();
        return answer.value().result.displayText();
    }
};

// A 32-bit number, or a failure of the call itself (not through ErrInfo).
struct NumberOrFailure {
    using Type = Result<qint32>;
    static rpc::Answer answer(const Result<qint32>& value)
    {
        return value.ok() ? rpc::Answer::value(Variant::fromLong(value.value())) : rpc::Answer::failure(value.error());
    }
    static Result<qint32> received(const Result<rpc::Answer>& answer)
    {
        if (!answer.ok())
            return answer.error();
        return answer.value().result.toLong();
    }
};

// A truth value, or a failure of the call itself (not through ErrInfo).
struct TruthOrFailure {
    using Type = Result<bool>;
    static rpc::Answer answer(const Result<bool>& value)
    {
        return value.ok() ? rpc::Answer::value(Variant::fromBoolean(value.value())) : rpc::Answer::failure(value.error());
    }
    static Result<bool> received(const Result<rpc::Answer>& answer)
    {
        if (!answer.ok())
            return answer.error();
        return answer.value().result.toBoolean().valueOr(false);
    }
};

namespace detail {

template <class Kind>
struct IsOptional : std::false_type {};
template <class Kind>
struct IsOptional<Opt<Kind>> : std::true_type {};

template <class Kind>
concept ByReference = Kind::byReference;

template <class Result>
concept HasSuccess = requires(typename Result::Type value) { Result::succeeded(value); };

// Optional arguments only at the end: no required one after an optional one.
template <class... Kinds>
constexpr bool optionalsLast()
{
    constexpr bool optional[] = {false, IsOptional<Kinds>::value...};
    for (std::size_t i = 1; i + 1 < std::size(optional); ++i) {
        if (optional[i] && !optional[i + 1])
            return false;
    }
    return true;
}

// Hands a value to a handler parameter of exactly its type only (no conversion between numbers,
// truth values and texts), so a handler left on an argument's old type does not compile.
template <class T>
struct Exact {
    T& value;
    template <class U>
        requires std::is_same_v<std::remove_cv_t<U>, T>
    operator U&() const
    {
        return value;
    }
};

} // namespace detail

template <Name MethodName, class ResultKind, class... Kinds>
struct Method {
    static_assert(detail::optionalsLast<Kinds...>(), "optional arguments come last");
    using Result = ResultKind;
    using Arguments = std::tuple<Kinds...>;
    static constexpr int maxArgs = int(sizeof...(Kinds));
    static constexpr int minArgs = int((0 + ... + (detail::IsOptional<Kinds>::value ? 0 : 1)));
    // Made once: every call of the method sends it.
    static const QString& name()
    {
        static const QString text = QString::fromLatin1(MethodName.text);
        return text;
    }
};

// The methods of one object, in the interface's order.
template <class... Methods>
struct List {};

// True when M is one of the list's methods: a proxy sends only what the server's table serves.
template <class M, class L>
inline constexpr bool isListed = false;
template <class M, class... Methods>
inline constexpr bool isListed<M, List<Methods...>> = (std::is_same_v<M, Methods> || ...);

// ---- server side

namespace detail {

template <class Object, class M, std::size_t... I>
rpc::Answer serve(Object& object, rpc::Arguments& args, rpc::CallContext& context, std::index_sequence<I...>)
{
    using Kinds = typename M::Arguments;
    using R = typename M::Result;
    // Read in order; the first argument that does not read fails the call.
    std::tuple<Result<typename std::tuple_element_t<I, Kinds>::Type>...> read{
        std::tuple_element_t<I, Kinds>::read(args, int(I))...};
    ErrorInfo failure;
    ((failure.isError() || std::get<I>(read).ok() ? void() : void(failure = std::get<I>(read).error())), ...);
    if (failure.isError())
        return rpc::Answer::failure(failure);
    std::tuple<typename std::tuple_element_t<I, Kinds>::Type...> values{std::move(std::get<I>(read)).value()...};
    using Answered = decltype(object.serve(M{}, context, detail::Exact<typename std::tuple_element_t<I, Kinds>::Type>{
                                                            std::get<I>(values)}...));
    static_assert(std::is_same_v<Answered, typename R::Type>, "a handler answers its method's result type");
    const typename R::Type result =
        object.serve(M{}, context, detail::Exact<typename std::tuple_element_t<I, Kinds>::Type>{std::get<I>(values)}...);
    if constexpr (HasSuccess<R>) {
        if (R::succeeded(result)) {
            [[maybe_unused]] const auto replyOne = [&]<std::size_t J>() {
                using Kind = std::tuple_element_t<J, Kinds>;
                if constexpr (ByReference<Kind>)
                    Kind::reply(args[qsizetype(J)], std::get<J>(values));
            };
            (replyOne.template operator()<I>(), ...);
        }
    }
    return R::answer(result);
}

template <class Object, class M>
rpc::Answer serveMethod(Object& object, rpc::Arguments& args, rpc::CallContext& context)
{
    return serve<Object, M>(object, args, context, std::make_index_sequence<std::size_t(M::maxArgs)>{});
}

} // namespace detail

// The call table of an object that serves every method of its list.
template <class Object, class... Methods>
rpc::Dispatcher<Object> callTable(List<Methods...>)
{
    rpc::Dispatcher<Object> table;
    (table.add(Methods::name(), &detail::serveMethod<Object, Methods>, Methods::minArgs, Methods::maxArgs), ...);
    return table;
}

// ---- client side

// The arguments of one call of M, each value exactly of its kind's type.
template <class M, class... Values>
rpc::Arguments argumentsOf(const Values&... values)
{
    using Kinds = typename M::Arguments;
    static_assert(sizeof...(Values) == std::tuple_size_v<Kinds>, "a call sends every argument of its method");
    return [&]<std::size_t... I>(std::index_sequence<I...>) {
        static_assert((std::is_same_v<Values, typename std::tuple_element_t<I, Kinds>::Type> && ...),
                      "each value is of its argument's type");
        return rpc::Arguments{std::tuple_element_t<I, Kinds>::send(values)...};
    }(std::index_sequence_for<Values...>{});
}

// M's result from the answer; on success the by-reference arguments are copied into the values.
template <class M, class... Values>
typename M::Result::Type receivedOf(const Result<rpc::Answer>& answer, const rpc::Arguments& args, Values&... values)
{
    using R = typename M::Result;
    using Kinds = typename M::Arguments;
    typename R::Type result = R::received(answer);
    if constexpr (detail::HasSuccess<R>) {
        if (answer.ok() && R::succeeded(result)) {
            [&]<std::size_t... I>(std::index_sequence<I...>) {
                [[maybe_unused]] const auto receiveOne = [&]<std::size_t J>(auto& target) {
                    using Kind = std::tuple_element_t<J, Kinds>;
                    if constexpr (detail::ByReference<Kind>) {
                        if (qsizetype(J) < args.size())
                            Kind::receive(args.at(qsizetype(J)), target);
                    }
                };
                (receiveOne.template operator()<I>(values), ...);
            }(std::index_sequence_for<Values...>{});
        }
    }
    return result;
}

} // namespace qv::contract
