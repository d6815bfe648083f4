/*
 * Sends message boxes through a replaceable presenter and looks up resource strings through a
 * registered function. Both the presenter and the resource table are global, so each test installs
 * what it needs before calling MessageBox or LoadString.
 */
#include <gtest/gtest.h>

#include "platform/MessageBox.h"
#include "platform/ResourceRegistry.h"
#include "platform/ResourceString.h"

namespace {

class Recorder : public platform::MessageBoxPresenter {
  public:
    int Present(const platform::MessageBoxRequest& request) override {
        requests.push_back(request);
        // Differs from the 1 returned when no presenter is installed, so the test can tell which
        // path answered.
        return 7;
    }
    std::vector<platform::MessageBoxRequest> requests;
};

TEST(MessageBoxTest, GoesThroughTheInstalledPresenterWithErrorAsDefaultCaption) {
    Recorder recorder;
    platform::SetMessageBoxPresenter(&recorder);
    EXPECT_EQ(MessageBox(nullptr, "Unable to write tag to c:\\a.mp3"), 7);
    EXPECT_EQ(MessageBox(nullptr, "Drive not ready", "Read error", 0x30), 7);
    // The recorder is a local, so it is uninstalled before an assertion can leave the test. This
    // also prepares the stderr case below.
    platform::SetMessageBoxPresenter(nullptr);
    ASSERT_EQ(recorder.requests.size(), 2u);
    EXPECT_EQ(recorder.requests[0].caption, "Error");
    EXPECT_EQ(recorder.requests[0].text, "Unable to write tag to c:\\a.mp3");
    EXPECT_EQ(recorder.requests[0].type, MB_OK | MB_ICONWARNING);
    EXPECT_EQ(recorder.requests[1].caption, "Read error");
    EXPECT_EQ(recorder.requests[1].type, 0x30u);
    testing::internal::CaptureStderr();
    EXPECT_EQ(MessageBox(nullptr, "shown on stderr"), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error: shown on stderr\n");
}

// A string table of one string, in place of a program's.
const char* FindTestString(int id) {
    return id == 513 ? "Drive not ready" : nullptr;
}

TEST(ResourceStringTest, GivesTheWholeTextOrNothing) {
    // An empty registration has no lookup function, and LoadString must then give an empty string,
    // as it does for an id the function does not know.
    platform::RegisterResources({});
    EXPECT_EQ(LoadString(513), "") << "before the program gave its table";
    platform::RegisterResources({nullptr, nullptr, &FindTestString, nullptr});
    EXPECT_EQ(LoadString(513), "Drive not ready");
    EXPECT_EQ(LoadString(999'999), "");
}

}  // namespace
