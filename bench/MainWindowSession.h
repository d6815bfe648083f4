#pragma once

#include <functional>
#include <string>

#include "mainwnd/TagMainDlg.h"
#include "platform/test/Driver.h"

// The main window running offscreen over drive c:, acted on through the test
// driver as a user would.
namespace bench {

class MainWindowSession {
  public:
    // Maps c: to realRoot alone, so that the folder picker sees that drive only,
    // and starts the window, which lists c:\.
    MainWindowSession(uitest::Driver& driver, const std::string& realRoot);
    ~MainWindowSession();  // Esc, which ends the window
    MainWindowSession(const MainWindowSession&) = delete;
    MainWindowSession& operator=(const MainWindowSession&) = delete;

    uitest::Driver& Driver() { return m_driver; }
    // The row of a folder of c:\ by its text.
    int FolderRow(const std::string& rowText) const;
    // Double-clicks a folder row of c:\ and waits until the folder's rows show.
    void Enter(int row);
    // Double-clicks "..", back to c:\.
    void Leave();
    // Selects every row of the list, then reads the editor that the merge filled.
    void SelectAll();
    // Enters a folder row of c:\, selects every row and opens "Rename by tag"
    // over them, runs steps in it, which end it, and goes back to c:\.
    void RenameAllByTag(const std::string& rowText, const std::function<void()>& steps);
    void SelectNone();
    int Rows() const;
    // The records of the folder listed now, in the order of the listing.
    const TagRecord* FirstRecord() const { return m_window.FirstRecord(); }

  private:
    uitest::Driver& m_driver;
    CTagMainDlg m_window;
};

}  // namespace bench
