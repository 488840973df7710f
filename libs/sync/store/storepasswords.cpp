// An account is known by its address and login together, so renaming the account in the store list
// does not ask again while an edited address or login does.
#include "storepasswords.h"

#include "frmstorepassword.h"
#include "synctexts.h"

#include <QHash>

namespace qv::sync {

namespace {

QHash<QString, QString>& passwords()
{
    static QHash<QString, QString> s_passwords;
    return s_passwords;
}

StorePasswordPrompt& prompt()
{
    static StorePasswordPrompt s_prompt;
    return s_prompt;
}

QString keyOf(const StoreAccount& account)
{
    return account.kind + u'\n' + account.location.trimmed() + u'\n' + account.account;
}

} // namespace

void setStorePasswordPrompt(StorePasswordPrompt given)
{
    prompt() = std::move(given);
}

bool sessionPassword(const StoreAccount& account, QString* password, QString* error)
{
    const auto known = passwords().constFind(keyOf(account));
    if (known != passwords().cend()) {
        *password = known.value();
        return true;
    }
    QString given;
    const bool answered = prompt() ? prompt()(account, &given) : AskStorePassword(account, &given, nullptr);
    if (!answered) {
        *error = syncText(515, {account.name});
        return false;
    }
    passwords().insert(keyOf(account), given);
    *password = given;
    return true;
}

void forgetSessionPassword(const StoreAccount& account)
{
    passwords().remove(keyOf(account));
}

void forgetSessionPasswords()
{
    passwords().clear();
}

} // namespace qv::sync
