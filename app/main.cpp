#include <cstdio>
#include <string_view>

#include "platform/ui/CWinApp.h"

namespace {

constexpr const char* kUsage =
    "Usage: sonvella [--help | --version]\n"
    "Views and edits the ID3v1 tags of MP3 files, and renames or copies them by their tags.\n"
    "The window opens on drive c:, your home folder; the program takes no folder or file.\n"
    "\n"
    "  --help     show this text and exit\n"
    "  --version  show the version and exit\n"
    "\n"
    "More in the manual page: man sonvella\n";

}  // namespace

// The window is the program: it takes no folder, and no option but these two.
int main(int argc, char** argv) {
    if (argc == 1) return RunApplication(argc, argv);
    const std::string_view option = argv[1];
    const bool known = option == "--help" || option == "--version";
    if (!known || argc > 2) {
        std::fprintf(stderr, "sonvella: unexpected argument '%s'\n%s", argv[known ? 2 : 1], kUsage);
        return 2;
    }
    if (option == "--help")
        std::fputs(kUsage, stdout);
    else
        std::printf("sonvella %s\n", SONVELLA_VERSION);
    // A full disk or a closed pipe is a failure, not a text shown.
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}
