// A small service for the transport's tests and helper server: it echoes values and recordsets,
// fills by-reference arguments, fails and throws on request, hands out sub-objects, can be held
// inside a call until the test opens a gate and hands its connection's notice channel to the test.
// Every object records its clean-up in a shared journal so that tests can check what a dropped
// connection released, and in which order.
#pragma once

#include "callcontext.h"
#include "dispatcher.h"
#include "noticechannel.h"
#include "remoteobject.h"

#include <QStringList>

#include <future>
#include <memory>
#include <mutex>

namespace qv::rpc::test {

inline const QString kEchoClass = QStringLiteral("Test.Echo");

class Journal {
public:
    void add(const QString& line)
    {
        std::lock_guard lock(m_mutex);
        m_lines << line;
    }
    [[nodiscard]] QStringList lines() const
    {
        std::lock_guard lock(m_mutex);
        return m_lines;
    }
    // The notice channel of the last connection that called Listen.
    void keepChannel(std::shared_ptr<NoticeChannel> channel)
    {
        std::lock_guard lock(m_mutex);
        m_channel = std::move(channel);
    }
    [[nodiscard]] std::shared_ptr<NoticeChannel> channel() const
    {
        std::lock_guard lock(m_mutex);
        return m_channel;
    }

private:
    mutable std::mutex m_mutex;
    QStringList m_lines;
    std::shared_ptr<NoticeChannel> m_channel;
};

// A gate a call can wait at until the test opens it.
struct Gate {
    std::promise<void> open;
    std::shared_future<void> opened = open.get_future().share();
    std::promise<void> reached; // set when a call arrives at the gate
};

class EchoService : public RemoteObject {
public:
    EchoService(QString name, std::shared_ptr<Journal> journal, std::shared_ptr<Gate> gate = {});
    ~EchoService() override;

    [[nodiscard]] Answer invoke(const QString& method, Arguments& args, CallContext& context) override;
    void connectionClosed() override;

private:
    Answer echo(Arguments& args, CallContext&);
    Answer fill(Arguments& args, CallContext&);
    Answer countRows(Arguments& args, CallContext&);
    Answer addRow(Arguments& args, CallContext&);
    Answer fail(Arguments& args, CallContext&);
    Answer raise(Arguments& args, CallContext&);
    Answer child(Arguments& args, CallContext&);
    Answer wait(Arguments& args, CallContext&);
    Answer ping(Arguments& args, CallContext&);
    Answer listen(Arguments& args, CallContext& context);
    Answer stream(Arguments& args, CallContext& context);

    QString m_name;
    std::shared_ptr<Journal> m_journal;
    std::shared_ptr<Gate> m_gate;
    int m_children = 0;
};

// A recordset of rows (ID Long, NAME String) with NAME "row <n>", from row first on.
[[nodiscard]] Recordset makeRows(int rows, int first = 0);

} // namespace qv::rpc::test
