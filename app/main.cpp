#include "platform/ui/CWinApp.h"

int main(int argc, char** argv) {
    return RunApplication(argc, argv);
}
