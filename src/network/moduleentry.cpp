// The module's one entry: the program looks it up by name once it has loaded the module.
#include "network/engine.h"
#include "network/tcpgame.h"

extern "C" Q_DECL_EXPORT net::Engine *pilkar_network_engine(net::EngineEvents &events)
{
    return new net::TcpGame(events);
}
