// The account key is client text from another record: it is written as a quoted literal only.
#include "pickconditions.h"

#include "sqlliteral.h"

namespace qv::popups {

namespace {
// Keeps the restrictions meant for the next pick list and gives each out once. consume prefers the
// caller's own condition, then an account, then the first condition; consumeAccount turns a stored
// key into a quoted comparison.
QString accountCondition(const QString& accountID)
{
    return QStringLiteral("F_ACCID=") + sqlliteral::quoteText(accountID);
}
} // namespace

PickConditions& PickConditions::instance()
{
    static PickConditions conditions;
    return conditions;
}

QString PickConditions::consumeAccount()
{
    QString condition;
    // When both accounts are set, the opportunity account stays for the following call.
    if (!PickContactAccountID.isEmpty()) {
        condition = accountCondition(PickContactAccountID);
        PickContactAccountID.clear();
    } else if (!PickOpportunityAccountID.isEmpty()) {
        condition = accountCondition(PickOpportunityAccountID);
        PickOpportunityAccountID.clear();
    }
    return condition;
}

QString PickConditions::consume(const QString& condition)
{
    QString result = condition;
    // Called even if the caller's condition wins; otherwise the unused account would restrict a
    // later, unrelated list.
    const QString account = consumeAccount();
    if (result.isEmpty())
        result = account;
    if (result.isEmpty())
        result = PickFirstCondition;
    PickFirstCondition.clear();
    return result;
}

void PickConditions::clear()
{
    PickContactAccountID.clear();
    PickOpportunityAccountID.clear();
    PickFirstCondition.clear();
}

} // namespace qv::popups
