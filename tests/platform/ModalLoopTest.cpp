/*
 * Records what a modal loop hook is told when loops begin and end, including loops that nest and
 * the one a message box runs. Hooks and presenter append to a single log owned by the fixture, so
 * comparing the log checks the order of events as well as their number. The registered hook is
 * global, and the fixture puts the earlier one back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/MessageBox.h"
#include "platform/ModalLoop.h"

namespace {

class RecordingHook : public platform::ModalLoopHook {
  public:
    explicit RecordingHook(std::string name, std::vector<std::string>& log)
        : m_name(std::move(name)), m_log(log) {}
    void ModalLoopBegins() override { m_log.push_back(m_name + " begins"); }
    void ModalLoopEnded() override { m_log.push_back(m_name + " ended"); }

  private:
    std::string m_name;
    std::vector<std::string>& m_log;
};

// Restores the hook registered before the test.
class ModalLoopTest : public testing::Test {
  protected:
    ~ModalLoopTest() override { platform::SetModalLoopHook(m_before); }

    std::vector<std::string> log;

  private:
    // Read while the fixture is constructed, before the test body can register a hook of its own.
    platform::ModalLoopHook* m_before = platform::RegisteredModalLoopHook();
};

TEST_F(ModalLoopTest, TheHookToldOfABeginningIsToldOfItsEnd) {
    RecordingHook first("first", log);
    RecordingHook second("second", log);
    platform::SetModalLoopHook(&first);
    {
        const platform::ModalLoopScope outer;
        // The hook changes while outer is still open. Inner reports to second, but the end of
        // outer must go to first, which heard it begin.
        platform::SetModalLoopHook(&second);
        const platform::ModalLoopScope inner;
    }
    // With no hook registered, a scope must still open and close, and adds nothing to the log.
    platform::SetModalLoopHook(nullptr);
    { const platform::ModalLoopScope none; }
    const std::vector<std::string> expected{"first begins", "second begins", "second ended",
                                            "first ended"};
    EXPECT_EQ(log, expected);
}

class AnsweringPresenter : public platform::MessageBoxPresenter {
  public:
    explicit AnsweringPresenter(std::vector<std::string>& log) : m_log(log) {}
    int Present(const platform::MessageBoxRequest&) override {
        m_log.push_back("shown");
        return 1;
    }

  private:
    std::vector<std::string>& m_log;
};

TEST_F(ModalLoopTest, AMessageBoxIsAModalLoop) {
    RecordingHook hook("hook", log);
    AnsweringPresenter presenter(log);
    platform::SetModalLoopHook(&hook);
    platform::SetMessageBoxPresenter(&presenter);
    MessageBox(nullptr, "a moment for the user");
    // The presenter is a local of this test, so it must not stay installed after it.
    platform::SetMessageBoxPresenter(nullptr);
    const std::vector<std::string> expected{"hook begins", "shown", "hook ended"};
    EXPECT_EQ(log, expected);
}

}  // namespace
