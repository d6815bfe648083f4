#include <cstddef>
#include <string>
#include <vector>

#include "tests/mainwnd/MainWindowFixture.h"

namespace {

using uitest::Picture;

// What a small image blown up to twice its size is: each of its pixels as a 2x2 block.
bool IsDoubled(const Picture& big, const Picture& small) {
    if (big.width != 2 * small.width || big.height != 2 * small.height) return false;
    for (int y = 0; y < big.height; ++y) {
        for (int x = 0; x < big.width; ++x) {
            if (big.At(x, y) != small.At(x / 2, y / 2)) return false;
        }
    }
    return true;
}

bool IsDrawn(const Picture& picture) {
    for (const std::uint32_t pixel : picture.pixels) {
        if (pixel != picture.pixels.front()) return true;
    }
    return false;
}

struct Ratio {
    const char* name;
    int ratio;
};

class ListImagesTest : public MainWindowFixture, public testing::WithParamInterface<Ratio> {};

// Each image of the list is drawn for the screen's pixels: at twice and four times the
// pixels it is drawn anew, not the smaller image blown up.
TEST_P(ListImagesTest, AreDrawnForTheScreensPixels) {
    MakeFolder("music");
    MakeFolder(".hidden");
    WriteFile("plain.mp3", fixture::kAudio);
    WriteTagged("tagged.mp3", {.title = "Song"});
    StartWindow();
    const int ratio = GetParam().ratio;
    for (const char* name : {"Music", ".hidden", "plain.mp3", "tagged.mp3"}) {
        SCOPED_TRACE(name);
        const Picture shown = m_driver.RowImagePicture(IDC_FILE_LIST, Row(name), ratio);
        ASSERT_EQ(shown.width, 16 * ratio);
        ASSERT_EQ(shown.height, 16 * ratio);
        EXPECT_TRUE(IsDrawn(shown));
        if (ratio == 1) continue;
        const Picture half = m_driver.RowImagePicture(IDC_FILE_LIST, Row(name), ratio / 2);
        EXPECT_FALSE(IsDoubled(shown, half));
    }
}

INSTANTIATE_TEST_SUITE_P(Ratios, ListImagesTest,
                         testing::Values(Ratio{"One", 1}, Ratio{"Two", 2}, Ratio{"Four", 4}),
                         [](const auto& info) { return std::string(info.param.name); });

class WindowIconTest : public MainWindowFixture {};

// The title bar, the task switcher and a large screen each get the program icon drawn for
// their size.
TEST_F(WindowIconTest, HoldsTheDrawingAtSixteenThirtyTwoAndSixtyFour) {
    StartWindow();
    EXPECT_EQ(m_driver.WindowIconSizes(), (std::vector<int>{16, 32, 64}));
    for (const int size : {32, 64}) {
        SCOPED_TRACE(size);
        const Picture icon = m_driver.WindowIconPicture(size);
        ASSERT_EQ(icon.width, size);
        EXPECT_TRUE(IsDrawn(icon));
        EXPECT_FALSE(IsDoubled(icon, m_driver.WindowIconPicture(size / 2)));
    }
}

}  // namespace
