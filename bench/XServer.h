#pragma once

#include <sys/types.h>

#include <string>

// A display of the benchmark's own for the rows from a real start: Xvfb, started
// once and ended with the object, so that no window of the user's desktop lies
// over the program's and nothing else draws meanwhile.
namespace bench {

class XServer {
  public:
    XServer();  // throws when Xvfb does not start
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    const std::string& Display() const { return m_display; }  // such as ":3"

  private:
    pid_t m_pid = -1;
    std::string m_display;
};

}  // namespace bench
