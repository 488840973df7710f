// SerialNumber (client side): the session's SerialNo, the running document numbers of the signed-in
// user per numbered field (F_EPNO, ...). Members answer 0, or -1 with the reason in the session's
// ErrInfo; Peep's head and tail come back through its by-reference arguments, which stay as they were
// when the call fails. The server takes a peeped number for this session at once, so two sessions
// never hold the same one.
#pragma once

#include "remotemember.h"
#include "subobjectcontract.h"

#include <QString>

namespace qv::proxy {

class SerialNumber {
public:
    explicit SerialNumber(RemoteMember member) : m_member(std::move(member)) {}

    // The field's numbering restarts at NextTailNumber, never below MiniTailNumber.
    [[nodiscard]] qint32 Reset(const QString& FieldName, qint32 NextTailNumber = 1, qint32 MiniTailNumber = 1);
    // The session's number for the field: the head (blank-padded to 17 characters) and the tail.
    [[nodiscard]] qint32 Peep(const QString& FieldName, QString& SerialNoHead, qint32& SerialNotail);
    // Marks the number as used.
    [[nodiscard]] qint32 Increase(const QString& FieldName);

private:
    // One call of the contract's method; only the methods the server's table serves compile.
    template <class M, class... Values>
    typename M::Result::Type call(Values&... values)
    {
        static_assert(contract::isListed<M, contract::serialno::Methods>, "the server serves only the listed methods");
        return m_member.invoke<M>(values...);
    }

    RemoteMember m_member;
};

} // namespace qv::proxy
