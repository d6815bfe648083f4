#pragma once

#include "platform/CodePage.h"

namespace test_support {

// Sets the program's code page for one test and restores the previous one.
class CodePageScope {
  public:
    explicit CodePageScope(int codePage) : m_previous(platform::CodePage()) {
        platform::SetCodePage(codePage);
    }
    ~CodePageScope() { platform::SetCodePage(m_previous); }
    CodePageScope(const CodePageScope&) = delete;
    CodePageScope& operator=(const CodePageScope&) = delete;

  private:
    int m_previous;
};

}  // namespace test_support
