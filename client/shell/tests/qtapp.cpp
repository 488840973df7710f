// A QApplication for the whole test program (menus, styles and shortcuts need one), created before the
// first test through a GoogleTest environment. Texts are English unless a test says otherwise.
#include "language.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <memory>

namespace {

class QtAppEnvironment : public testing::Environment {
public:
    void SetUp() override
    {
        // The offscreen platform is also set by CTest; a direct run of the program must not open windows.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        qv::text::setLanguageOverride(qv::text::Language::English);
        m_app = std::make_unique<QApplication>(s_argc, s_argv);
    }
    void TearDown() override { m_app.reset(); }

private:
    static inline int s_argc = 1;
    static inline char s_name[] = "shell_tests";
    static inline char* s_argv[] = {s_name, nullptr};
    std::unique_ptr<QApplication> m_app;
};

[[maybe_unused]] testing::Environment* const s_environment = testing::AddGlobalTestEnvironment(new QtAppEnvironment);

} // namespace
