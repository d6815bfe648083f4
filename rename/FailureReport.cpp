/*
 * Collects the results of a batch one at a time through Add, then builds and shows a single
 * message from the counts and the stored failures, or none if nothing failed.
 */
#include "rename/FailureReport.h"

#include "platform/MessageBox.h"
#include "rename/FormattedString.h"
#include "res/ResourceIds.h"

namespace {

constexpr std::size_t kFailuresNamed = 20;

}  // namespace

FailureReport::FailureReport(int heading, ReasonText reason)
    : m_heading(heading), m_reason(reason) {}

void FailureReport::Add(const char* path, const TransferResult& result) {
    ++m_attempted;
    if (result) return;
    // Past the limit a failure is only counted, so the message stays bounded.
    if (m_named.size() < kFailuresNamed) m_named.push_back({path, result.error});
    ++m_failed;
}

std::string FailureReport::Text() const {
    std::string text = FormattedString(m_heading, m_failed, m_attempted);
    // Appended piece by piece: GCC 12 at -O3 falsely flags "\n" + text (-Wrestrict).
    for (const Failure& failure : m_named)
        text.append("\n").append(failure.path).append(": ").append(m_reason(failure.error));
    // With 25 failures, 20 are listed and the last line tells of 5 more.
    const int unnamed = m_failed - static_cast<int>(m_named.size());
    if (unnamed > 0) text.append("\n").append(FormattedString(IDS_MORE_NOT_DONE, unnamed));
    return text;
}

void FailureReport::Show(const CWnd* owner) const {
    if (m_failed > 0) MessageBox(owner, Text().c_str());
}
