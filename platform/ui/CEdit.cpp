/*
 * Passes the edit field calls on to the CodePageEdit widget; without one, setters do nothing and
 * getters give 0.
 */
#include "platform/ui/CEdit.h"

#include "platform/ui/qt/CodePageEdit.h"
#include "platform/ui/qt/WindowImpl.h"

void CEdit::LimitText(int characters) {
    // Negative limits become 0, which means no limit.
    if (auto* edit = WidgetAs<CodePageEdit>(*this)) edit->SetLimit(characters > 0 ? characters : 0);
}

int CEdit::GetLimitText() const {
    const auto* edit = WidgetAs<CodePageEdit>(*this);
    return edit != nullptr ? edit->Limit() : 0;
}

bool CEdit::SetReadOnly(bool readOnly) {
    auto* edit = WidgetAs<CodePageEdit>(*this);
    if (edit == nullptr) return false;
    edit->SetReadOnly(readOnly);
    return true;
}

void CEdit::SetSel(int start, int end) {
    auto* edit = WidgetAs<CodePageEdit>(*this);
    if (edit == nullptr) return;
    const int length = static_cast<int>(edit->text().size());
    if (end < 0 || end > length) end = length;
    start = start < 0 ? 0 : (start > length ? length : start);
    // The widget wants a start and a length: with five characters, (0, -1) becomes 0 and 5.
    edit->setSelection(start, end - start);
}
