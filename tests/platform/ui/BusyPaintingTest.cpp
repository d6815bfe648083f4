#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "RecordingDialog.h"
#include "platform/test/Driver.h"
#include "platform/test/PaintProbe.h"
#include "platform/ui/CWaitCursor.h"
#include "res/ResourceIds.h"

namespace {

using namespace std::chrono_literals;

// Until the probe saw a paint, a few seconds at most.
void HoldUntilPainted(const uitest::PaintProbe& probe, const std::function<void()>& step) {
    const auto end = std::chrono::steady_clock::now() + 5s;
    while (probe.PaintCount() == 0 && std::chrono::steady_clock::now() < end) step();
}

struct BusyCase {
    const char* name;
    // Keeps the handler busy under the wait cursor until a paint was done.
    std::function<void(CWaitCursor&, RecordingDialog&, const uitest::PaintProbe&)> hold;
};

// The probe asks through its timer, which runs while a handler waits for the
// pool and while it makes rows of its own alongside the pool's work: a paint
// comes within the handler, not only after it.
TEST(BusyPainting, TheProbeGetsAPaintWhileAHandlerWaitsOrMakesRows) {
    const std::vector<BusyCase> cases = {
        {"waiting for the pool",
         [](CWaitCursor& wait, RecordingDialog&, const uitest::PaintProbe& probe) {
             wait.RunOnPool(
                 [&probe] { HoldUntilPainted(probe, [] { std::this_thread::sleep_for(1ms); }); });
         }},
        {"making rows alongside the pool's work",
         [](CWaitCursor& wait, RecordingDialog& dialog, const uitest::PaintProbe& probe) {
             wait.RunInParallelAlongside(
                 1, [](std::size_t) {},
                 [&] { HoldUntilPainted(probe, [&] { dialog.m_list.InsertItem(0, "row", 0); }); });
         }},
    };
    for (const BusyCase& busy : cases) {
        SCOPED_TRACE(busy.name);
        uitest::Driver driver;
        RecordingDialog dialog(IDD_SONVELLA_DIALOG);
        double began = 0;
        double ended = 0;
        std::vector<double> paints;
        dialog.onSaveTag = [&] {
            CWaitCursor wait;
            const uitest::PaintProbe probe;
            began = probe.SecondsSinceStart();
            busy.hold(wait, dialog, probe);
            ended = probe.SecondsSinceStart();
            paints = probe.PaintTimes();
        };
        driver.Start(dialog);
        driver.Click(IDC_SAVE_TAG);
        driver.PressEscape();
        EXPECT_TRUE(std::any_of(paints.begin(), paints.end(),
                                [&](double paint) { return paint > began && paint < ended; }));
    }
}

}  // namespace
