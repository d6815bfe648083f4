#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ostream>
#include <regex>
#include <string>

#include "res/ResourceIds.h"
#include "res/Resources.h"

namespace {

struct IconCase {
    const char* name;
    int id;
    int grid;  // units across: the program icon is drawn finer than the list's images
};

constexpr IconCase kIconCases[] = {
    {"Mainframe", IDR_MAINFRAME, 32},
    {"FileTagged", IDI_FILE_TAGGED, 16},
    {"FileUntagged", IDI_FILE_UNTAGGED, 16},
    {"Folder", IDI_FOLDER, 16},
    {"FileLocked", IDI_FILE_LOCKED, 16},
    {"FolderOpen", IDI_FOLDER_OPEN, 16},
    {"Drive", IDI_DRIVE, 16},
    {"Copying", IDI_COPYING, 16},
    {"FolderUp", IDI_FOLDER_UP, 16},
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

class IconTest : public testing::TestWithParam<IconCase> {};

// One SVG drawing per icon, square on its grid, so that it is made at every size from the
// same source.
TEST_P(IconTest, IsOneSquareDrawingOnItsGrid) {
    const IconCase& row = GetParam();
    const res::IconTemplate* icon = res::FindIcon(row.id);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->id, row.id);
    ASSERT_NE(icon->svg, nullptr);
    const std::string svg = icon->svg;
    EXPECT_TRUE(svg.starts_with("<svg xmlns=\"http://www.w3.org/2000/svg\""));
    const std::string grid = std::to_string(row.grid);
    EXPECT_NE(svg.find("viewBox=\"0 0 " + grid + " " + grid + "\""), std::string::npos);
    EXPECT_EQ(svg.find("<image"), std::string::npos) << "a drawing holds no pixel image";
}

// Every colour that a drawing paints with, filling or stroking, is one of the palette's.
TEST_P(IconTest, PaintsOnlyWithTheSixteenColours) {
    const std::string svg = res::FindIcon(GetParam().id)->svg;
    const std::regex paint(R"re((fill|stroke|stop-color|color)="([^"]*)")re");
    int paints = 0;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), paint);
         it != std::sregex_iterator(); ++it) {
        const std::string colour = (*it)[2];
        SCOPED_TRACE((*it)[0].str());
        EXPECT_TRUE(colour == "none" || IsPaletteColour(colour));
        ++paints;
    }
    EXPECT_GT(paints, 0);
    EXPECT_EQ(svg.find("style="), std::string::npos) << "colours stand in attributes only";
}

INSTANTIATE_TEST_SUITE_P(AllIcons, IconTest, testing::ValuesIn(kIconCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FindIconTest, UnknownNumberHasNoIcon) {
    EXPECT_EQ(res::FindIcon(0), nullptr);
    EXPECT_EQ(res::FindIcon(IDD_SONVELLA_DIALOG), nullptr);
}

}  // namespace
