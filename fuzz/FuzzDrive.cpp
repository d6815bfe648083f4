/*
 * Gives a fuzz run its drive folder, file helpers and failure report. The first call of DriveRoot,
 * direct or through RealPath, makes the folder, maps it and installs the presenter that counts
 * message boxes; later calls return the same path.
 */
#include "fuzz/FuzzDrive.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/MessageBox.h"
#include "platform/fs/Drives.h"

namespace fuzz {

namespace {

class CountingPresenter final : public platform::MessageBoxPresenter {
  public:
    // Answers at once with 1, so no box waits for a user and stalls the run.
    int Present(const platform::MessageBoxRequest&) override {
        ++count;
        return 1;
    }
    int count = 0;
};

CountingPresenter& Presenter() {
    static CountingPresenter presenter;
    return presenter;
}

std::string TempBase() {
    const char* base = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset.
    return base != nullptr && *base != '\0' ? base : "/tmp";
}

// Lives until exit, when it takes its folder with it.
class DriveFolder {
  public:
    DriveFolder() : m_root(TempBase() + "/sonvella-fuzz-XXXXXX") {
        // mkdtemp writes the final name over the six X characters in place, so m_root holds the
        // real path only from here on.
        if (mkdtemp(m_root.data()) == nullptr)
            Fail("cannot make the drive folder", __FILE__, __LINE__);
        platform::MapDrive('c', m_root, DRIVE_FIXED);
        // The presenter is complete before this constructor ends, so at exit it outlives the
        // folder object.
        platform::SetMessageBoxPresenter(&Presenter());
    }
    ~DriveFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
    }
    DriveFolder(const DriveFolder&) = delete;
    DriveFolder& operator=(const DriveFolder&) = delete;
    const std::string& Root() const { return m_root; }

  private:
    std::string m_root;
};

}  // namespace

const std::string& DriveRoot() {
    static const DriveFolder folder;
    return folder.Root();
}

std::string RealPath(const std::string& relative) {
    return DriveRoot() + "/" + relative;
}

void WriteFile(const std::string& realPath, const std::string& bytes) {
    std::ofstream file(realPath, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file.good()) Fail(("cannot write " + realPath).c_str(), __FILE__, __LINE__);
}

std::string ReadFile(const std::string& realPath) {
    std::ifstream file(realPath, std::ios::binary);
    if (!file.good()) Fail(("cannot read " + realPath).c_str(), __FILE__, __LINE__);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Reading resets the count, so call it before a step to drop earlier boxes. Boxes shown before
// DriveRoot's first call don't reach this presenter.
int TakeMessageCount() {
    const int count = Presenter().count;
    Presenter().count = 0;
    return count;
}

void Fail(const char* what, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: broken: %s\n", file, line, what);
    // abort runs no static destructors, so the drive folder stays on disk after a failure.
    std::abort();
}

}  // namespace fuzz
