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
        return add(Entry{name, method, nullptr, minArgs, maxArgs < minArgs ? minArgs : maxArgs});
    }
    Dispatcher& add(const QString& name, Function function, int minArgs = 0, int maxArgs = -1)
    {
        return add(Entry{name, nullptr, function, minArgs, maxArgs < minArgs ? minArgs : maxArgs});
    }

    [[nodiscard]] bool contains(const QString& name) const { return m_entries.contains(name.toCaseFolded()); }

    // Calls the method named by name on object. UnknownName for a name not in the table,
    // BadParamCount for a wrong number of arguments.
    [[nodiscard]] Answer dispatch(T& object, const QString& name, Arguments& args, CallContext& context) const
    {
        // A name as it was declared (what the proxies send) is found without folding it first.
        auto it = m_declared.constFind(name);
        if (it == m_declared.constEnd()) {
            it = m_entries.constFind(name.toCaseFolded());
            if (it == m_entries.constEnd())
                return Answer::failure(makeError(err::UnknownName, QStringLiteral("Unknown method \"%1\".").arg(name)));
        }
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
    Dispatcher& add(Entry entry)
    {
        const QString folded = entry.name.toCaseFolded();
        if (const auto replaced = m_entries.constFind(folded); replaced != m_entries.constEnd())
            m_declared.remove(replaced->name);
        m_declared.insert(entry.name, entry);
        m_entries.insert(folded, std::move(entry));
        return *this;
    }

    QHash<QString, Entry> m_entries;  // by the name case-folded
    QHash<QString, Entry> m_declared; // the same entries by the name as added
};

} // namespace qv::rpc
