#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/MessageBox.h"
#include "platform/fs/Drives.h"

// A fresh temporary folder mapped as drive t:, and a recorder for message boxes.
class TagFixture : public testing::Test {
  protected:
    void SetUp() override {
        char folder[] = "/tmp/sonvella-tag-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        m_root = folder;
        platform::MapDrive('t', m_root.string(), DRIVE_FIXED);
        platform::SetMessageBoxPresenter(&m_recorder);
    }

    void TearDown() override {
        platform::SetMessageBoxPresenter(nullptr);
        platform::UnmapDrive('t');
        std::filesystem::remove_all(m_root);
    }

    static std::string ProgramPath(const std::string& name) { return "t:\\" + name; }

    // Replaces the file's whole content; returns its program path.
    std::string WriteFile(const std::string& name, const std::string& bytes) {
        std::ofstream(m_root / name, std::ios::binary | std::ios::trunc) << bytes;
        return ProgramPath(name);
    }

    std::string ReadFile(const std::string& name) const {
        std::ifstream in(m_root / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    void MakeReadOnly(const std::string& name) {
        std::filesystem::permissions(
            m_root / name, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    }

    const std::vector<platform::MessageBoxRequest>& Messages() const { return m_recorder.requests; }

  private:
    struct Recorder : platform::MessageBoxPresenter {
        std::vector<platform::MessageBoxRequest> requests;
        int Present(const platform::MessageBoxRequest& request) override {
            requests.push_back(request);
            return 1;
        }
    };

    std::filesystem::path m_root;
    Recorder m_recorder;
};
