// Maps method names to member functions of a remote object class, with the number of arguments
// each takes, so that a service's invoke() is one line:
//
//     static const auto table = Dispatcher<DataCenterObject>()
//         .add("Login", &DataCenterObject::login)
//         .add("OpenRecordset", &DataCenterObject::openRecordset, 2, 6);
//     return table.dispatch(*this, method, args, context);
//
// Names match without regard to case, as the programs' late-bound calls always did.
#pragma once

#include "answer.h"
#include "argument.h"
#include "callcontext.h"
#include "rpcerrors.h"

#include <QHash>
#include <QString>

namespace qv::rpc {

template<class T>
class Dispatcher {
public:
    using Method = Answer (T::*)(Arguments& args, CallContext& context);
    // The same as a free function of the object (tables generated from a declaration use these).
    using Function = Answer (*)(T& object, Arguments& args, CallContext& context);

    // Adds a method taking between minArgs and maxArgs arguments (exactly minArgs when maxArgs is
    // below minArgs). A second entry under the same name replaces the first.
    Dispatcher& add(const QString& name, Method method, int minArgs = 0, int maxArgs = -1)
    {
        m_entries.insert(name.toCaseFolded(), Entry{name, method, nullptr, minArgs, maxArgs < minArgs ? minArgs : maxArgs});
        return *this;
    }
    Dispatcher& add(const QString& name, Function function, int minArgs = 0, int maxArgs = -1)
    {
        m_entries.insert(name.toCaseFolded(), Entry{name, nullptr, function, minArgs, maxArgs < minArgs ? minArgs : maxArgs});
        return *this;
    }

    [[nodiscard]] bool contains(const QString& name) const { return m_entries.contains(name.toCaseFolded()); }

    // Calls the method named by name on object. UnknownName for a name not in the table,
    // BadParamCount for a wrong number of arguments.
    [[nodiscard]] Answer dispatch(T& object, const QString& name, Arguments& args, CallContext& context) const
    {
        const auto it = m_entries.constFind(name.toCaseFolded());
        if (it == m_entries.constEnd())
            return Answer::failure(makeError(err::UnknownName, QStringLiteral("Unknown method \"%1\".").arg(name)));
        const Entry& entry = *it;
        if (args.size() < entry.minArgs || args.size() > entry.maxArgs) {
            const QString expected = entry.minArgs == entry.maxArgs
                                         ? QString::number(entry.minArgs)
                                         : QStringLiteral("%1 to %2").arg(entry.minArgs).arg(entry.maxArgs);
            return Answer::failure(makeError(err::BadParamCount, QStringLiteral("\"%1\" takes %2 arguments; %3 given.")
                                                                     .arg(entry.name, expected)
                                                                     .arg(args.size())));
        }
        return entry.function ? entry.function(object, args, context) : (object.*entry.method)(args, context);
    }

private:
    struct Entry {
        QString name;
        Method method;
        Function function;
        int minArgs;
        int maxArgs;
    };
    QHash<QString, Entry> m_entries;
};

} // namespace qv::rpc
