// The messages the tests compare are the English ones, whatever the machine's locale.
#include "language.h"

#include <gtest/gtest.h>

namespace {

class EnglishEnvironment : public testing::Environment {
public:
    void SetUp() override { qv::text::setLanguageOverride(qv::text::Language::English); }
};

const auto* const s_english = testing::AddGlobalTestEnvironment(new EnglishEnvironment);

} // namespace
