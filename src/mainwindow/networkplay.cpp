// The network game in the main window: the peer's events into the match, the local moves out.
#include "networkplay.h"

#include "form1.h"

NetworkPlay::NetworkPlay(Form1 &window) : window_(window)
{
}

NetworkPlay::~NetworkPlay()
{
    End();
}

void NetworkPlay::End()
{
    if (game_.state() != net::NetworkGame::State::Idle)
        game_.End();
}
