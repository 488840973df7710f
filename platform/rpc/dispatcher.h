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

#include <QString>
#include <QStringView>

#include <atomic>
#include <cstddef>
#include <unordered_map>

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

    [[nodiscard]] bool contains(const QString& name) const { return m_entries.contains(QStringView(name.toCaseFolded())); }

    // Calls the method named by name on object. UnknownName for a name not in the table,
    // BadParamCount for a wrong number of arguments.
    [[nodiscard, gnu::hot]] Answer dispatch(T& object, const QString& name, Arguments& args, CallContext& context) const
    {
        const Entry* found = lastFound(name);
        if (!found) {
            // A name as it was declared (what the proxies send) is found without folding it first.
            auto it = m_declared.find(QStringView(name));
            if (it == m_declared.end()) {
                it = m_entries.find(QStringView(name.toCaseFolded()));
                if (it == m_entries.end())
                    return Answer::failure(makeError(err::UnknownName, QStringLiteral("Unknown method \"%1\".").arg(name)));
            }
            found = &it->second;
            remember(name, found);
        }
        const Entry& entry = *found;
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
        m_serial = Serial{}; // entries found before may be gone
        const QString folded = entry.name.toCaseFolded();
        if (const auto replaced = m_entries.find(QStringView(folded)); replaced != m_entries.end())
            m_declared.erase(replaced->second.name);
        m_declared.insert_or_assign(entry.name, entry);
        m_entries.insert_or_assign(folded, std::move(entry));
        return *this;
    }

    // Every call looks its name up, so the hash is a plain one over the characters: the keys are the
    // class's own method names, fixed once the table is built, and a name a client makes up is only
    // looked up, never added, so no choice of names can lengthen the chains.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(QStringView name) const noexcept
        {
            quint64 h = 14695981039346656037ull;
            for (const QChar c : name)
                h = (h ^ c.unicode()) * 1099511628211ull;
            return size_t(h);
        }
    };
    struct NameEqual {
        using is_transparent = void;
        bool operator()(QStringView a, QStringView b) const noexcept { return a == b; }
    };
    using Table = std::unordered_map<QString, Entry, NameHash, NameEqual>;

    // Each table, each copy and each change of one has a number of its own, never used again.
    struct Serial {
        quint64 value = next();
        Serial() = default;
        Serial(const Serial&) : value(next()) {}
        Serial& operator=(const Serial&)
        {
            value = next();
            return *this;
        }
        static quint64 next()
        {
            static std::atomic<quint64> last{0};
            return ++last;
        }
    };
    // The entry the last look-up on this thread found, with the very text it was asked by: a
    // connection's worker keeps its call's name when the next call names the same method, so that
    // call finds its entry again without a look-up. The text is held, so that no other text can
    // come to lie where it lies; only texts of their own storage are taken (a text over someone
    // else's bytes could see them change).
    struct LastFound {
        quint64 serial = 0;
        QString name;
        const Entry* entry = nullptr;
    };
    static LastFound& last()
    {
        static thread_local LastFound found;
        return found;
    }
    const Entry* lastFound(const QString& name) const
    {
        const LastFound& found = last();
        if (found.serial != m_serial.value || name.isEmpty() || name.constData() != found.name.constData()
            || name.size() != found.name.size())
            return nullptr;
        return found.entry;
    }
    void remember(const QString& name, const Entry* entry) const
    {
        if (!name.data_ptr().isMutable())
            return;
        LastFound& found = last();
        found.serial = m_serial.value;
        found.name = name;
        found.entry = entry;
    }

    Table m_entries;  // by the name case-folded
    Table m_declared; // the same entries by the name as added
    Serial m_serial;
};

} // namespace qv::rpc
