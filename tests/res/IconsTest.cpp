#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <map>
#include <ostream>
#include <string>

#include "res/ResourceIds.h"
#include "res/Resources.h"

namespace {

struct IconCase {
    const char* name;
    int id;
    bool hasLargeImage;
};

constexpr IconCase kIconCases[] = {
    {"Mainframe", IDR_MAINFRAME, true},
    {"FileTagged", IDI_FILE_TAGGED, false},
    {"FileUntagged", IDI_FILE_UNTAGGED, false},
    {"Folder", IDI_FOLDER, false},
    {"FileLocked", IDI_FILE_LOCKED, false},
    {"FolderOpen", IDI_FOLDER_OPEN, false},
    {"Drive", IDI_DRIVE, false},
    {"Copying", IDI_COPYING, false},
    {"FolderUp", IDI_FOLDER_UP, false},
};

void PrintTo(const IconCase& row, std::ostream* out) {
    *out << row.name;
}

// The sixteen colours of the classic VGA palette.
constexpr std::array<const char*, 16> kPalette{
    "#000000", "#000080", "#008000", "#008080", "#800000", "#800080", "#808000", "#C0C0C0",
    "#808080", "#0000FF", "#00FF00", "#00FFFF", "#FF0000", "#FF00FF", "#FFFF00", "#FFFFFF",
};

bool IsPaletteColour(const std::string& colour) {
    return std::ranges::find(kPalette, colour) != kPalette.end();
}

// Checks an XPM image the way a reader would walk it: header, colour table, pixel rows.
void ExpectPixelArt(const char* const* xpm, int size) {
    int width = 0, height = 0, colours = 0, charsPerPixel = 0;
    ASSERT_EQ(std::sscanf(xpm[0], "%d %d %d %d", &width, &height, &colours, &charsPerPixel), 4);
    ASSERT_EQ(width, size);
    ASSERT_EQ(height, size);
    ASSERT_EQ(charsPerPixel, 1);
    ASSERT_LE(colours, 16);

    std::map<char, std::string> table;
    for (int i = 1; i <= colours; ++i) {
        char key = 0;
        char colour[16] = {};
        SCOPED_TRACE(xpm[i]);
        ASSERT_EQ(std::sscanf(xpm[i], "%c c %15s", &key, colour), 2);
        ASSERT_TRUE(table.emplace(key, colour).second) << "colour key used twice";
        EXPECT_TRUE(table[key] == "None" || IsPaletteColour(table[key]));
    }
    EXPECT_EQ(std::ranges::count(table, std::string("None"), [](auto& e) { return e.second; }), 1);

    for (int row = 0; row < height; ++row) {
        const char* pixels = xpm[1 + colours + row];
        SCOPED_TRACE(pixels);
        ASSERT_EQ(static_cast<int>(std::strlen(pixels)), width);
        EXPECT_TRUE(std::all_of(pixels, pixels + width, [&](char c) { return table.contains(c); }));
    }
}

class IconTest : public testing::TestWithParam<IconCase> {};

TEST_P(IconTest, IsSixteenColourPixelArtOfTheStatedSizes) {
    const IconCase& row = GetParam();
    const res::IconTemplate* icon = res::FindIcon(row.id);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->id, row.id);
    ASSERT_NE(icon->xpm16, nullptr);
    ExpectPixelArt(icon->xpm16, 16);
    ASSERT_EQ(icon->xpm32 != nullptr, row.hasLargeImage);
    if (icon->xpm32) ExpectPixelArt(icon->xpm32, 32);
}

INSTANTIATE_TEST_SUITE_P(AllIcons, IconTest, testing::ValuesIn(kIconCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FindIconTest, UnknownNumberHasNoIcon) {
    EXPECT_EQ(res::FindIcon(0), nullptr);
    EXPECT_EQ(res::FindIcon(IDD_SONVELLA_DIALOG), nullptr);
}

}  // namespace
