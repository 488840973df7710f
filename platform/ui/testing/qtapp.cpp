// One QApplication for a whole widget test program, made before the first test through a GoogleTest
// environment: fonts, styles, menus and shortcuts need one. The offscreen platform is also set by
// CTest; a direct run of a test program must not open windows either. Texts are English unless a
// test asks for another language.
#include "language.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <memory>

namespace {

class QtAppEnvironment : public testing::Environment {
public:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        qv::text::setLanguageOverride(qv::text::Language::English);
        m_app = std::make_unique<QApplication>(s_argc, s_argv);
    }
    void TearDown() override { m_app.reset(); }

private:
    static inline int s_argc = 1;
    static inline char s_name[] = "quorvel_widget_tests";
    static inline char* s_argv[] = {s_name, nullptr};
    std::unique_ptr<QApplication> m_app;
};

[[maybe_unused]] testing::Environment* const s_environment = testing::AddGlobalTestEnvironment(new QtAppEnvironment);

} // namespace
