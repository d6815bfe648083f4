#pragma once

#include <string>
#include <vector>

#include "platform/fs/TransferResult.h"

class CWnd;

// The files that an action over many could not handle, told in one message at
// the end: the first twenty by path, each with its reason, the others counted.
class FailureReport {
  public:
    using ReasonText = std::string (*)(TransferError error);

    // heading: a format of the files that failed and the files tried ("%d of %d").
    FailureReport(int heading, ReasonText reason);

    void Add(const char* path, const TransferResult& result);
    // Nothing when every file was handled.
    void Show(const CWnd* owner) const;

  private:
    std::string Text() const;

    struct Failure {
        std::string path;
        TransferError error;
    };
    int m_heading;
    ReasonText m_reason;
    int m_attempted = 0;
    int m_failed = 0;
    std::vector<Failure> m_named;
};
