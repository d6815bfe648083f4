/*
 * Gives each test its own drive and catches the message boxes raised while it runs. SetUp routes
 * them to a recorder inside the fixture and TearDown takes it out again, so a derived fixture that
 * overrides either one must call the base version too.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/MessageBox.h"
#include "tests/support/Files.h"
#include "tests/support/TempDrive.h"

// A fresh temporary folder mapped as drive t:, and a recorder for message boxes.
class TagFixture : public testing::Test {
  protected:
    void SetUp() override { platform::SetMessageBoxPresenter(&m_recorder); }
    // The recorder dies with the fixture, so the pointer to it must be cleared first.
    void TearDown() override { platform::SetMessageBoxPresenter(nullptr); }

    std::string ProgramPath(const std::string& name) const { return m_drive.Program(name); }

    // Replaces the file's whole content; returns its program path.
    std::string WriteFile(const std::string& name, const std::string& bytes) const {
        m_drive.Write(name, bytes);
        return ProgramPath(name);
    }
    std::string ReadFile(const std::string& name) const { return m_drive.Read(name); }
    std::string RealPath(const std::string& name) const { return m_drive.Real(name); }
    // Mode 0444 takes write permission from the owner too, though a process running as root can
    // still write.
    void MakeReadOnly(const std::string& name) const {
        test_support::SetMode(m_drive.Real(name), 0444);
    }

    const std::vector<platform::MessageBoxRequest>& Messages() const { return m_recorder.requests; }

  private:
    struct Recorder : platform::MessageBoxPresenter {
        std::vector<platform::MessageBoxRequest> requests;
        int Present(const platform::MessageBoxRequest& request) override {
            requests.push_back(request);
            // Answers at once, so a box cannot hold up the test.
            return 1;
        }
    };

    test_support::TempDrive m_drive{'t'};
    Recorder m_recorder;
};
