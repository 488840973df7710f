// The passwords of server store accounts for this session: asked once per account (through the
// prompt, by default the password dialog), kept in this process's memory only and never written to
// the registry, a table, a log or a file; forgotten when the server refuses it, so the next use asks
// again. Tests put in their own prompt so that nothing waits on a window.
#pragma once

#include "storeaccount.h"

#include <QString>

#include <functional>

namespace qv::sync {

// Asks for the account's password; false when the user gave none (cancelled).
using StorePasswordPrompt = std::function<bool(const StoreAccount& account, QString* password)>;

// Always: ask when the session holds no password. UnlessDeclined: not again once the user cancelled
// the question in this session (a list rebuilt whenever its window comes back would ask forever).
enum class PasswordAsk { Always, UnlessDeclined };

// Installs the prompt; an empty one restores the password dialog.
void setStorePasswordPrompt(StorePasswordPrompt prompt);

// The session's password of the account, asked for when it holds none; false (with error) when
// the user gave none. Never two questions at once: a second while one is open answers false.
[[nodiscard]] bool sessionPassword(const StoreAccount& account, QString* password, QString* error,
                                   PasswordAsk ask = PasswordAsk::Always);
void forgetSessionPassword(const StoreAccount& account);
// Forgets every password of the session (tests; the end of a session).
void forgetSessionPasswords();

} // namespace qv::sync
