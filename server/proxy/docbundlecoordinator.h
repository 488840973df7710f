// DocBundleCoordinator (client side): the session's DocBundle, the data server's bookkeeping of open
// combined documents. A client logs the opening of a host record's tree, asks before each change of
// the tree and logs the release when the tree is closed. Members answer 0, or -1 with the reason in
// the session's ErrInfo (5685 nothing open, 5663 not the host, 5690 host locked, 5686 open
// elsewhere). An opening ends by itself when the session ends or its connection is lost.
#pragma once

#include "remotemember.h"
#include "subobjectcontract.h"

#include <QString>

namespace qv::proxy {

class DocBundleCoordinator {
public:
    // The record types that carry a combined document.
    static constexpr qint32 ertContract = 13;
    static constexpr qint32 ertProposal = 14;
    static constexpr qint32 ertContractTemplate = 24;
    static constexpr qint32 ertProposalTemplate = 25;

    explicit DocBundleCoordinator(RemoteMember member) : m_member(std::move(member)) {}

    [[nodiscard]] qint32 LogOpening(qint32 HostERType, const QString& HostRecordID);
    [[nodiscard]] qint32 LogReleasing();
    [[nodiscard]] qint32 LogDeleting(qint32 HostERType, const QString& HostRecordID);
    [[nodiscard]] qint32 RequestToAddNode();
    [[nodiscard]] qint32 RequestToDeleteNode();
    [[nodiscard]] qint32 RequestToMoveNode();
    [[nodiscard]] qint32 RequestToDelete(qint32 HostERType, const QString& HostRecordID);

private:
    // One call of the contract's method; only the methods the server's table serves compile.
    template <class M, class... Values>
    typename M::Result::Type call(Values&... values)
    {
        static_assert(contract::isListed<M, contract::docbundle::Methods>, "the server serves only the listed methods");
        return m_member.invoke<M>(values...);
    }

    RemoteMember m_member;
};

} // namespace qv::proxy
