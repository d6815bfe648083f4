/*
 * Draws on a window through a QPainter that is started only when the window is a DialogWidget in
 * the middle of painting itself. At other times the painter stays inactive, GetSafeHdc gives
 * nullptr and DrawIcon draws nothing.
 */
#include "platform/ui/CPaintDC.h"

#include <QPainter>

#include "platform/ui/CWnd.h"
#include "platform/ui/qt/DialogWidget.h"
#include "platform/ui/qt/IconHandle.h"
#include "platform/ui/qt/WindowImpl.h"

namespace {

constexpr int kIconSize = 32;

}  // namespace

struct CPaintDC::Impl {
    QPainter painter;
};

CPaintDC::CPaintDC(CWnd* window) : m_impl(std::make_unique<Impl>()) {
    // A painter works only while the window paints itself.
    auto* widget = window != nullptr ? WidgetAs<DialogWidget>(*window) : nullptr;
    if (widget != nullptr && widget->Painting()) m_impl->painter.begin(widget);
}

CPaintDC::~CPaintDC() = default;

HDC CPaintDC::GetSafeHdc() const {
    // The handle is the address of this object's own painter, so it must not be used after the
    // CPaintDC is gone.
    return m_impl->painter.isActive() ? reinterpret_cast<HDC>(&m_impl->painter) : nullptr;
}

void CPaintDC::DrawIcon(int x, int y, HICON icon) {
    if (m_impl->painter.isActive() && icon != nullptr)
        icon->Icon().paint(&m_impl->painter, x, y, kIconSize, kIconSize);
}

int GetSystemMetrics(int index) {
    return index == SM_CXICON || index == SM_CYICON ? kIconSize : 0;
}
