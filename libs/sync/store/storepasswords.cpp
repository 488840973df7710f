// An account is known by its address and login together, so renaming the account in the store list
// does not ask again while an edited address or login does.
#include "storepasswords.h"

#include "frmstorepassword.h"
#include "synctexts.h"

#include <QHash>
#include <QSet>

namespace qv::sync {

namespace {

// A function-local static is built at its first use, so another file's static initialiser can call
// in here without depending on the order in which files are initialised. declined() and prompt()
// work the same way.
QHash<QString, QString>& passwords()
{
    static QHash<QString, QString> s_passwords;
    return s_passwords;
}

QSet<QString>& declined()
{
    static QSet<QString> s_declined;
    return s_declined;
}

StorePasswordPrompt& prompt()
{
    static StorePasswordPrompt s_prompt;
    return s_prompt;
}

// The line breaks keep the parts apart: without them location "ab" with login "c" would give the
// same key as "a" with "bc". Only the location is trimmed, so a space typed after the address
// finds the same password, while one in the login makes another key.
QString keyOf(const StoreAccount& account)
{
    return account.kind + u'\n' + account.location.trimmed() + u'\n' + account.account;
}

} // namespace

void setStorePasswordPrompt(StorePasswordPrompt given)
{
    prompt() = std::move(given);
}

bool sessionPassword(const StoreAccount& account, QString* password, QString* error, PasswordAsk ask)
{
    static bool s_asking = false;
    const QString key = keyOf(account);
    const auto known = passwords().constFind(key);
    if (known != passwords().cend()) {
        *password = known.value();
        return true;
    }
    // This comes after the lookup, so a call made while a question is open still succeeds for an
    // account whose password is known.
    if (s_asking || (ask == PasswordAsk::UnlessDeclined && declined().contains(key))) {
        *error = syncText(515, {account.name});
        return false;
    }
    QString given;
    s_asking = true;
    const bool answered = prompt() ? prompt()(account, &given) : AskStorePassword(account, &given, nullptr);
    s_asking = false;
    if (!answered) {
        declined().insert(key);
        *error = syncText(515, {account.name});
        return false;
    }
    // A given password ends an earlier refusal: if it is forgotten later, UnlessDeclined asks
    // again. An empty password counts as given when the prompt answers true.
    declined().remove(key);
    passwords().insert(key, given);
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
    declined().clear();
}

} // namespace qv::sync
