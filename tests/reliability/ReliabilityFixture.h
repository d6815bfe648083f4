#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "tests/mainwnd/MainWindowFixture.h"

// What a user does with the selected files.
enum class Action { Save, Remove, Cut, Rename, Copy };

std::string NameOf(Action action);
void PrintTo(Action action, std::ostream* out);

// The name of a test of a (case, action) pair, for cases with a name field.
template <typename TestInfo>
std::string CaseAndActionName(const TestInfo& info) {
    return std::string(std::get<0>(info.param).name) + NameOf(std::get<1>(info.param));
}

// The main window over a temporary drive c:, with the actions of the menus and
// buttons and a look at what is on disk afterwards.
class ReliabilityFixture : public MainWindowFixture {
  protected:
    // The tag of the fixture files; Save changes its title to kSavedTitle.
    static const TestTag kTag;
    static const TestTag kSavedTag;

    // Save types kSavedTag's title first; Rename and Copy make the new names from
    // the title and the number, in the current folder.
    void Act(Action action);
    // Opens the rename or copy dialog, types the format, picks the destination
    // in the folder tree when one is given and presses OK.
    void Transfer(int command, const std::string& format,
                  const std::vector<std::string>& destination = {});
    // In the open rename or copy dialog: the folder tree's item of that path.
    void PickDestination(const std::vector<std::string>& treePath);
    // The one message box an action that failed on programPath shows; a move or
    // a copy tells the reason after the path.
    static std::string FailureText(Action action, const std::string& programPath,
                                   const std::string& transferReason = "");
    void ExpectOnlyBox(const std::string& text) const;

    // The names in a folder of c: on disk, in byte order.
    std::vector<std::string> Entries(const std::string& folder = "") const;
};
