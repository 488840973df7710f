// A data server stand-in for the login dialogs: it knows one password, counts wrong tries as the
// server does, records what it was asked and can be told to fail.
#pragma once

#include "loginport.h"

#include <QList>
#include <QString>

#include <optional>

namespace qv::dialogs::test {

class FakeLoginPort : public LoginPort {
public:
    struct Change {
        QString oldPassword;
        std::optional<QString> newPassword;
        bool askAtStartUp = false;
    };

    QString password;                 // the stored password ("" = none set)
    bool askAtStartUp = true;
    std::optional<ErrorInfo> failure;  // answer every call with this refusal
    QList<QString> verified;
    QList<Change> changes;

    PasswordAnswer verifyPassword(const QString& typed) override
    {
        verified << typed;
        if (failure)
            return PasswordAnswer::refused(*failure);
        return typed == password ? PasswordAnswer::accepted() : PasswordAnswer::wrong();
    }

    PasswordAnswer changeLoginSettings(const QString& oldPassword, const std::optional<QString>& newPassword,
                                       bool ask) override
    {
        changes << Change{oldPassword, newPassword, ask};
        if (failure)
            return PasswordAnswer::refused(*failure);
        if (oldPassword != password)
            return PasswordAnswer::wrong();
        if (newPassword)
            password = *newPassword;
        askAtStartUp = ask;
        return PasswordAnswer::accepted();
    }
};

} // namespace qv::dialogs::test
