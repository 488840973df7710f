// Coordination: how a decision that several data servers (or sessions) may make at once stays one
// decision. On PostgreSQL, where several DataHosts may serve one database, a decision that reads and
// then writes first locks the rows it decides on (SELECT ... FOR UPDATE, in key order so that two
// sessions take them in the same order); on SQLite the method's writing transaction (BEGIN
// IMMEDIATE) already holds the whole database, so the same code locks nothing more. This is the one
// place where that SQL differs per back-end.
//
// A transaction that lost a race on PostgreSQL (a deadlock broken by the server, a serialization
// failure) did nothing; a call whose own transaction it was runs again a bounded number of times
// (DataCenter::write). Inside a client's transaction it cannot: the client's earlier statements are
// gone, so the call fails and the transaction stays aborted until the client rolls back.
#pragma once

#include "db/database.h"

#include "result.h"
#include "variant.h"

#include <QList>
#include <QString>

namespace qv::datahost::coordination {

// How often a call whose own transaction lost a race is run in all.
inline constexpr int kRuns = 6;

// Locks the rows of table that meet filter (a condition on the table, parameters bound) until the
// transaction ends. orderBy names the key column the locks are taken in the order of.
[[nodiscard]] Status lockRows(db::Database& connection, const QString& table, const QString& filter,
                              const QList<Variant>& params, const QString& orderBy);

// True for a failure that only says the transaction lost a race with another one and may be run again.
[[nodiscard]] bool lostRace(const ErrorInfo& error);

// Waits a short, growing and randomised while before run number `run` (from 2) of a call.
void backOff(int run);

} // namespace qv::datahost::coordination
