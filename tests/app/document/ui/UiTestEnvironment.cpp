#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The shared test main makes a QCoreApplication; widgets need a QApplication. Until the
// shared main makes one for widget tests, this binary puts one in its place for the run.
class CWidgetApplication : public ::testing::Environment
{
public:
    void SetUp() override
    {
        if (qobject_cast<QApplication *>(QCoreApplication::instance()))
            return;
        m_pApp = std::make_unique<QApplication>(m_argc, m_argv);
    }
    void TearDown() override { m_pApp.reset(); }

private:
    int m_argc = 1;
    char m_name[24] = "test_document_ui";
    char *m_argv[2] = {m_name, nullptr};
    std::unique_ptr<QApplication> m_pApp;
};

[[maybe_unused]] ::testing::Environment *const g_pEnvironment =
    ::testing::AddGlobalTestEnvironment(new CWidgetApplication);

} // namespace
