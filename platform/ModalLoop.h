#pragma once

// A modal loop (a modal dialog, a message box) gives the user a turn in the
// middle of a handler, and the user may change the disk from elsewhere
// meanwhile. The file layer registers a hook to be told, so that the core and
// ui/, which run the loops, need not know the file layer.
namespace platform {

class ModalLoopHook {
  public:
    virtual ~ModalLoopHook() = default;
    virtual void ModalLoopBegins() = 0;
    virtual void ModalLoopEnded() = 0;
};

// Registers the hook (not owned) in place of any registered before; nullptr
// registers none.
void SetModalLoopHook(ModalLoopHook* hook);
// The hook registered now, or nullptr.
ModalLoopHook* RegisteredModalLoopHook();

// While an object of this class lives, a modal loop runs. The hook told of its
// beginning is told of its end, whatever is registered meanwhile.
class ModalLoopScope {
  public:
    ModalLoopScope();
    ~ModalLoopScope();
    ModalLoopScope(const ModalLoopScope&) = delete;
    ModalLoopScope& operator=(const ModalLoopScope&) = delete;

  private:
    ModalLoopHook* m_hook;
};

}  // namespace platform
