// Form1::Turns: what the game's sequences need of the main window, and nothing more.
#pragma once

#include "form1.h"
#include "game/turnflow.h"

class Form1::Turns final : public pilkar::TurnWindow
{
public:
    explicit Turns(Form1 &form) : form_(form) {}

    void ShowState() override;
    void Pause() override;
    void ProcessEvents() override;
    void ShowMessage(const pilkar::EndMessage &message) override;
    pilkar::Level CheckedLevel() const override;
    pilkar::Language CheckedLanguage() const override;

private:
    Form1 &form_;
};
