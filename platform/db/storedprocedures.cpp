// A table of names and small adapters: each adapter converts its arguments, then calls the C++ form
// (SerialNumbers, FileData) that the data server may also call directly.
#include "storedprocedures.h"

#include "dberrors.h"
#include "filedata.h"
#include "serialnumbers.h"

#include <functional>

namespace qv::db {

namespace {

using Adapter = std::function<Result<QList<Variant>>(Database &, const QList<Variant> &)>;

// One callable procedure. call() checks the argument count against both bounds before it enters
// run, so an adapter may read the arguments below minArguments without a size check. Those from
// there up to maxArguments may be absent and need a default.
struct Procedure {
    const char *name;
    int minArguments;
    int maxArguments;
    Adapter run;
};

// The index counts from zero and the message from one: index 4 of spAppendLongData is reported as
// argument 5.
ErrorInfo badArgument(const char *procedure, int index)
{
    return layerError(err::BadArgument,
                      QStringLiteral("Argument %1 of %2 has the wrong type.").arg(index + 1).arg(QLatin1String(procedure)));
}

// Argument i as a whole number, or the default when it is absent.
Result<qint32> longArgument(const char *procedure, const QList<Variant> &args, int i, qint32 fallback = 0)
{
    if (i >= args.size())
        return fallback;
    // The default stands in only for a position past the end of the list. An argument that was
    // passed but is missing is refused, not defaulted.
    if (args.at(i).isMissing())
        return badArgument(procedure, i);
    auto value = args.at(i).toLong();
    if (!value.ok())
        return badArgument(procedure, i);
    return value.value();
}

// Argument i as text. It has no default and reads the list without a size check, so i must lie
// below the procedure's minArguments.
Result<QString> textArgument(const char *procedure, const QList<Variant> &args, int i)
{
    if (args.at(i).isMissing())
        return badArgument(procedure, i);
    auto value = args.at(i).toString();
    if (!value.ok())
        return badArgument(procedure, i);
    return value.value();
}

// Turns a bare status into an adapter's result: the error itself, or an empty list for a procedure
// that has no output values.
Result<QList<Variant>> none(const Status &status)
{
    if (!status.ok())
        return status.error();
    return QList<Variant>();
}

// The table is built on the first call and lives until the program ends, so the pointers that
// find() hands out stay valid.
const QList<Procedure> &procedures()
{
    static const QList<Procedure> table = {
        {"spSetSerialNo", 2, 4,
         [](Database &c, const QList<Variant> &a) -> Result<QList<Variant>> {
             auto uid = longArgument("spSetSerialNo", a, 0);
             auto field = textArgument("spSetSerialNo", a, 1);
             // With the arguments 5, 'F_EPNO' positions 2 and 3 are past the end and both numbers
             // become 1; with 5, 'F_EPNO', 20 the next tail is 20 and the smallest stays 1.
             auto next = longArgument("spSetSerialNo", a, 2, 1);
             auto minimum = longArgument("spSetSerialNo", a, 3, 1);
             // All four arguments are converted before any is judged; walking the errors in
             // argument order reports the leftmost bad one. Nothing is written until all have
             // passed.
             for (const ErrorInfo *e : {&uid.error(), &field.error(), &next.error(), &minimum.error()}) {
                 if (e->isError())
                     return *e;
             }
             return none(SerialNumbers::set(c, uid.value(), field.value(), next.value(), minimum.value()));
         }},
        {"spPeepSerialNo", 2, 2,
         [](Database &c, const QList<Variant> &a) -> Result<QList<Variant>> {
             auto uid = longArgument("spPeepSerialNo", a, 0);
             if (!uid.ok())
                 return uid.error();
             auto field = textArgument("spPeepSerialNo", a, 1);
             if (!field.ok())
                 return field.error();
             auto number = SerialNumbers::peep(c, uid.value(), field.value());
             if (!number.ok())
                 return number.error();
             // The order is the output order callers rely on: the head as text first, then the
             // tail as a number.
             return QList<Variant>{Variant::fromString(number.value().head), Variant::fromLong(number.value().tail)};
         }},
        {"spIncSerialNo", 2, 2,
         [](Database &c, const QList<Variant> &a) -> Result<QList<Variant>> {
             auto uid = longArgument("spIncSerialNo", a, 0);
             if (!uid.ok())
                 return uid.error();
             auto field = textArgument("spIncSerialNo", a, 1);
             if (!field.ok())
                 return field.error();
             return none(SerialNumbers::increase(c, uid.value(), field.value()));
         }},
        {"spDupilcateFileData", 2, 2,
         [](Database &c, const QList<Variant> &a) -> Result<QList<Variant>> {
             auto source = textArgument("spDupilcateFileData", a, 0);
             if (!source.ok())
                 return source.error();
             auto destination = textArgument("spDupilcateFileData", a, 1);
             if (!destination.ok())
                 return destination.error();
             return none(FileData::duplicate(c, source.value(), destination.value()));
         }},
        {"spAppendLongData", 5, 5,
         [](Database &c, const QList<Variant> &a) -> Result<QList<Variant>> {
             // The first four arguments go to FileData::append in the order given here; the loop
             // stops at the first that is no text, before any data is touched.
             QStringList texts;
             for (int i = 0; i < 4; ++i) {
                 auto text = textArgument("spAppendLongData", a, i);
                 if (!text.ok())
                     return text.error();
                 texts.append(text.value());
             }
             // The bytes are not converted from other types as the texts are: a number or a text
             // here is refused, while a missing value is let through to binary().
             if (a.at(4).type() != VarType::Binary && !a.at(4).isMissing())
                 return badArgument("spAppendLongData", 4);
             return none(FileData::append(c, texts.at(0), texts.at(1), texts.at(2), texts.at(3), a.at(4).binary()));
         }},
    };
    return table;
}

// Compares without regard to case and answers null for an unknown name, which both callers test
// for.
const Procedure *find(const QString &name)
{
    for (const Procedure &p : procedures()) {
        if (name.compare(QLatin1String(p.name), Qt::CaseInsensitive) == 0)
            return &p;
    }
    return nullptr;
}

} // namespace

QStringList StoredProcedures::names()
{
    QStringList list;
    for (const Procedure &p : procedures())
        list.append(QLatin1String(p.name));
    return list;
}

bool StoredProcedures::exists(const QString &name)
{
    return find(name) != nullptr;
}

Result<QList<Variant>> StoredProcedures::call(Database &connection, const QString &name,
                                              const QList<Variant> &arguments)
{
    const Procedure *procedure = find(name);
    if (!procedure)
        return layerError(err::NotFound, QStringLiteral("There is no procedure named %1.").arg(name));
    // This has to come before run, because the adapters index the list directly. spSetSerialNo
    // passes with 2, 3 or 4 arguments and fails with 1 or 5; the message names the table's
    // spelling, not the caller's.
    if (arguments.size() < procedure->minArguments || arguments.size() > procedure->maxArguments)
        return layerError(err::BadArgument, QStringLiteral("%1 takes %2 to %3 arguments but %4 were given.")
                                                .arg(QLatin1String(procedure->name))
                                                .arg(procedure->minArguments)
                                                .arg(procedure->maxArguments)
                                                .arg(arguments.size()));
    return procedure->run(connection, arguments);
}

} // namespace qv::db
