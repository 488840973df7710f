// Reference rows in the user's language. The shared entries of the suggestion and pick lists carry
// their language (F_LANGUAGE: "English" or "Chinese"; none: every language), and the numbered
// reference tables, with the frames that join them, carry a Chinese name beside the English one.
// Every read of the client passes its rows through here, so a list offers the entries of the
// language in use only and shows the names in it, under the columns the screens name.
#pragma once

#include "language.h"
#include "recordset.h"

namespace qv::client {

// Drops the rows tagged with another language; in Chinese, puts the Chinese name (where the row has
// one) into the English name's column.
void showInLanguage(Recordset& rs, text::Language language);

} // namespace qv::client
