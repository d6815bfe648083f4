/*
 * Maps a drive letter to a TempFolder and forwards fixture work to the free functions under its
 * real path.
 */
#include "tests/support/TempDrive.h"

namespace test_support {

TempDrive::TempDrive(char letter, const std::string& base, unsigned type)
    : m_letter(letter), m_folder(base) {
    platform::MapDrive(letter, m_folder.Path(), type);
}

TempDrive::~TempDrive() {
    // The letter goes first; m_folder removes its files after this body.
    platform::UnmapDrive(m_letter);
}

std::string TempDrive::Program(const std::string& relative) const {
    return std::string(1, m_letter) + ":\\" + relative;
}

void TempDrive::Write(const std::string& relative, const std::string& bytes) const {
    WriteBytes(Real(relative), bytes);
}

std::string TempDrive::Read(const std::string& relative) const {
    return ReadBytes(Real(relative));
}

void TempDrive::MakeFolder(const std::string& relative) const {
    // Unqualified, the name would find this method and recurse.
    test_support::MakeFolder(Real(relative));
}

}  // namespace test_support
