/*
 * An application object that counts the About commands its message map routes to it, and how many
 * of them came while the platform was waiting for pool work.
 */
#pragma once

#include "platform/WorkPool.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/MessageMap.h"
#include "res/ResourceIds.h"

// Stands for the program's application object, which answers the About command.
class AboutRecorder : public CWinApp {
  public:
    void OnAbout() {
        ++abouts;
        if (platform::IsWaitingForWork()) ++aboutsWhileWaiting;
    }
    int abouts = 0;
    int aboutsWhileWaiting = 0;

  protected:
    const MessageMapBase* GetMessageMap() const override {
        static const MessageMap<AboutRecorder> map{
            OnCommand(ID_HELP_ABOUT, &AboutRecorder::OnAbout)};
        return &map;
    }
};
