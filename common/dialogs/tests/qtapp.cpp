// A QApplication for the whole test program, created before the first test, on the offscreen
// platform unless the environment names another one.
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
        m_app = std::make_unique<QApplication>(s_argc, s_argv);
    }
    void TearDown() override { m_app.reset(); }

private:
    static inline int s_argc = 1;
    static inline char s_name[] = "dialogs_tests";
    static inline char* s_argv[] = {s_name, nullptr};
    std::unique_ptr<QApplication> m_app;
};

[[maybe_unused]] testing::Environment* const s_environment = testing::AddGlobalTestEnvironment(new QtAppEnvironment);

} // namespace
