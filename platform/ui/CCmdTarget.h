#pragma once

class MessageMapBase;

// Anything that receives commands through a message map: windows and the application.
class CCmdTarget {
  public:
    CCmdTarget() = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;
    virtual ~CCmdTarget() = default;

  protected:
    // The class's own table; the default has no entries.
    virtual const MessageMapBase* GetMessageMap() const { return nullptr; }

    friend struct MessageRouting;
};
