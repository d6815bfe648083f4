#include "platform/CodePage.h"
#include "platform/ui/CWinApp.h"

int main(int argc, char** argv) {
    // Before anything reads or shows text.
    platform::SelectCodePageFromEnvironment();
    return RunApplication(argc, argv);
}
