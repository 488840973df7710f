// A local caller's session over a test's state object, logged in: what the in-process session tests
// start from.
#pragma once

#include "calleridentity.h"
#include "datacenter.h"
#include "datahostfixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace qv::datahost::test {

// The session of login (a local caller of the fixture's domain) on observator; a refused login
// fails the test.
inline std::unique_ptr<DataCenter> loggedInSession(const std::shared_ptr<observa::TObservator>& observator,
                                                   const QString& login, const QString& password = {})
{
    auto s = std::make_unique<DataCenter>(CallerIdentity{CallerIdentity::Kind::Local, kDomain, login},
                                          [observator] { return observator; });
    EXPECT_EQ(s->Login({}, password), 0) << s->ErrInfo()->Description().toStdString();
    return s;
}

} // namespace qv::datahost::test
