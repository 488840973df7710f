// The test service's methods.
#include "echoservice.h"

#include <stdexcept>

namespace qv::rpc::test {

// The gate may be left out, and Wait then returns at once. The journal must not be null, because
// the destructor and connectionClosed use it unchecked.
EchoService::EchoService(QString name, std::shared_ptr<Journal> journal, std::shared_ptr<Gate> gate)
    : m_name(std::move(name)), m_journal(std::move(journal)), m_gate(std::move(gate))
{
}

// Runs when the last shared owner lets go, so the place of this line in the journal shows when the
// object was really destroyed. The journal member is still valid here, as members are destroyed
// after the destructor's body.
EchoService::~EchoService()
{
    m_journal->add(QStringLiteral("released ") + m_name);
}

void EchoService::connectionClosed()
{
    m_journal->add(QStringLiteral("closed ") + m_name);
}

Answer EchoService::invoke(const QString& method, Arguments& args, CallContext& context)
{
    // Built on the first call and shared by every instance; the object's own state comes in
    // through *this in dispatch. The numbers are argument counts: Echo takes 1 to 2, and an entry
    // without a number, such as Ping, takes none. The functions index args without checking its
    // size and rely on these counts.
    static const auto table = Dispatcher<EchoService>()
                                  .add(QStringLiteral("Echo"), &EchoService::echo, 1, 2)
                                  .add(QStringLiteral("Fill"), &EchoService::fill, 2)
                                  .add(QStringLiteral("CountRows"), &EchoService::countRows, 1)
                                  .add(QStringLiteral("AddRow"), &EchoService::addRow, 2)
                                  .add(QStringLiteral("Fail"), &EchoService::fail)
                                  .add(QStringLiteral("Throw"), &EchoService::raise)
                                  .add(QStringLiteral("Child"), &EchoService::child)
                                  .add(QStringLiteral("Wait"), &EchoService::wait)
                                  .add(QStringLiteral("Ping"), &EchoService::ping)
                                  .add(QStringLiteral("Listen"), &EchoService::listen)
                                  .add(QStringLiteral("Stream"), &EchoService::stream, 3);
    return table.dispatch(*this, method, args, context);
}

Answer EchoService::echo(Arguments& args, CallContext&)
{
    // A second argument is optional and receives a copy of the first, set as a recordset or as a
    // plain value according to what the first one holds.
    if (args.size() == 2) {
        if (args[0].isRecordset())
            args[1].setValue(args[0].recordset());
        else
            args[1].setValue(args[0].variant());
    }
    return Answer::value(args[0].variant());
}

Answer EchoService::fill(Arguments& args, CallContext&)
{
    // The count is converted before anything is written, so a value that is no Long leaves the
    // first argument as it was.
    const auto rows = args[1].variant().toLong();
    if (!rows.ok())
        return Answer::failure(rows.error());
    args[0].setValue(makeRows(rows.value()));
    return Answer::value(Variant::fromLong(0));
}

Answer EchoService::countRows(Arguments& args, CallContext&)
{
    if (!args[0].isRecordset())
        return Answer::failure(makeError(err::TypeMismatch, QStringLiteral("CountRows takes a recordset.")));
    return Answer::value(Variant::fromLong(args[0].recordset().recordCount()));
}

Answer EchoService::addRow(Arguments& args, CallContext&)
{
    // The row is appended to a local recordset that is put back only on success, so a refused id
    // or row does not reach the caller's argument through setValue.
    Recordset rows = args[0].recordset();
    const auto id = args[1].variant().toLong();
    if (!id.ok())
        return Answer::failure(id.error());
    if (Status added = rows.appendRow({args[1].variant(), Variant::fromString(QStringLiteral("added"))}); !added.ok())
        return Answer::failure(added.error());
    args[0].setValue(rows);
    return Answer::value(Variant::fromLong(rows.recordCount()));
}

Answer EchoService::fail(Arguments&, CallContext&)
{
    return Answer::failure(ErrorInfo{0x80040201u, QStringLiteral("QUORVEL Sales System - Data Server"),
                                     QStringLiteral("Refused by the test service.")});
}

// Leaves by an exception where fail returns a failed answer, so that tests can exercise both ways
// a call can go wrong.
Answer EchoService::raise(Arguments&, CallContext&)
{
    throw std::runtime_error("test failure");
}

Answer EchoService::child(Arguments&, CallContext& context)
{
    // The counter belongs to the object and is raised first, so root's children are "root.child1"
    // and "root.child2", and a child's own first child is "root.child1.child1". Journal and gate
    // are shared with the parent.
    auto object = std::make_shared<EchoService>(m_name + QStringLiteral(".child") + QString::number(++m_children),
                                                m_journal, m_gate);
    // The context has to keep the object, as the local pointer ends with this call; the caller
    // gets only its id.
    return Answer::value(Variant::fromLong(qint32(context.addObject(object))));
}

Answer EchoService::wait(Arguments&, CallContext&)
{
    if (m_gate) {
        // Signalled before waiting, so a test that has seen it knows the call is held inside the
        // service. A promise can be set only once: a second Wait on the same gate would throw
        // std::future_error.
        m_gate->reached.set_value();
        m_gate->opened.wait();
    }
    return Answer::value(Variant::fromString(QStringLiteral("waited")));
}

Answer EchoService::ping(Arguments&, CallContext&)
{
    return Answer::value(Variant::fromLong(1));
}

Answer EchoService::listen(Arguments&, CallContext& context)
{
    m_journal->keepChannel(context.notices());
    return Answer::value(Variant::fromLong(1));
}

// Stream(ref rows, count, how): makeRows(count) into rows, as much of it as the connection takes sent
// ahead in parts of ten rows; how is "confirm" (the parts stand), "leave" (not confirmed) or "fail"
// (confirmed, then the call fails). The journal says how many parts went.
Answer EchoService::stream(Arguments& args, CallContext& context)
{
    // A count that cannot be read as a Long becomes 0, which sends no parts and leaves an empty
    // recordset in the argument.
    const int count = int(args[1].variant().toLong().valueOr(0));
    const QString how = args[2].variant().toString().valueOr(QString());
    constexpr int kPartRows = 10;
    int sent = 0;
    int parts = 0;
    if (RowsChannel* rows = context.rows(); rows && rows->takesRows()) {
        // The strict comparison keeps the last one to ten rows for the argument. A count of 25
        // sends two parts and leaves rows 20 to 24; a count of 20 sends one part and leaves rows
        // 10 to 19.
        for (; count - sent > kPartRows; sent += kPartRows, ++parts) {
            if (const Status s = rows->send(0, makeRows(kPartRows, sent)); !s.ok()) {
                // The early return has to write the journal line itself; the part that failed is
                // not counted.
                m_journal->add(QStringLiteral("parts %1").arg(parts));
                return Answer::failure(s.error());
            }
        }
        if (how != QLatin1String("leave"))
            rows->confirm();
    }
    m_journal->add(QStringLiteral("parts %1").arg(parts));
    // Starts where the parts ended. When the connection takes no rows ahead, sent is still 0 and
    // the argument carries them all.
    args[0].setValue(makeRows(count - sent, sent));
    if (how == QLatin1String("fail"))
        return Answer::failure(makeError(err::Failed, QStringLiteral("Failed after its parts.")));
    return Answer::value(Variant::fromLong(parts));
}

Recordset makeRows(int rows, int first)
{
    Recordset recordset({FieldInfo{QStringLiteral("ID"), VarType::Long, 4, false},
                         FieldInfo{QStringLiteral("NAME"), VarType::String, 50, true}});
    recordset.reserveRows(rows);
    // The number runs from first, so recordsets made for successive parts join without a gap:
    // makeRows(10, 10) gives IDs 10 to 19, named "row 10" to "row 19".
    for (int i = first; i < first + rows; ++i)
        (void)recordset.appendRow({Variant::fromLong(i), Variant::fromString(QStringLiteral("row %1").arg(i))});
    return recordset;
}

} // namespace qv::rpc::test
