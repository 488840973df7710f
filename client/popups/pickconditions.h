// The one-shot conditions of the next pick list: the account whose contacts or opportunities it
// offers, set by a field handler just before it opens the list, and the first condition that the
// pick forms arm when they load, so that an unrestricted list opens empty until the user finds.
// Whichever list reads them next uses them up; the controllers' picker scopes read them too.
#pragma once

#include <QString>

namespace qv::popups {

class PickConditions {
public:
    // The client's one set (user-interface thread only).
    [[nodiscard]] static PickConditions& instance();

    QString PickContactAccountID;
    QString PickOpportunityAccountID;
    QString PickFirstCondition;

    // A condition no row matches: a list that stays empty until the user finds.
    static inline const QString kNoRows = QStringLiteral(" 1 <> 1 ");
    // The condition of a list that shows all its rows when it opens (the server still gives only
    // the rows the user may see).
    static inline const QString kAllRows = QStringLiteral(" 1 = 1 ");

    void armFirstCondition() { PickFirstCondition = kNoRows; }
    // What the pick forms set at load: the first fill lists the rows the user may see at once, as a
    // picker opened by typing lists the rows its text finds; a condition of the list's own or an
    // account restriction still wins.
    void armFirstRows() { PickFirstCondition = kAllRows; }
    // The condition of the next fill from the data source's own: an empty one becomes the contact
    // account's rows, else the opportunity account's (only the one looked at is cleared, used or
    // not), else the first condition; the first condition is cleared in any case.
    [[nodiscard]] QString consume(const QString& condition);
    // The account restriction alone (picker scopes of the controllers): the condition for the
    // contact account, else the opportunity account, clearing the one looked at; empty when neither
    // is set.
    [[nodiscard]] QString consumeAccount();
    void clear();
};

} // namespace qv::popups
