// Form1::Turns: what the game's sequences need of the main window, and nothing more.
#pragma once

#include "form1.h"
#include "game/turnflow.h"

class Form1::Turns final : public pilkar::MatchWindow
{
public:
    explicit Turns(Form1 &form) : form_(form) {}

    void Announce(const pilkar::Announcement &announcement) override;
    void Schedule(std::chrono::milliseconds delay) override;
    void CancelSchedule() override;
    void OpenMessage(const pilkar::EndMessage &message) override;
    void CloseMessage() override;

private:
    Form1 &form_;
};
