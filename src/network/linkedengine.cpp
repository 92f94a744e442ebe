// The engine linked in, for the tests and the tools: made at once, never missing.
#include "network/engine.h"
#include "network/tcpgame.h"

namespace net {

Engine *CreateEngine(EngineEvents &events, QString *)
{
    return new TcpGame(events);
}

} // namespace net
