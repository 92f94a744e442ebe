// The program's engine: the module beside the program, loaded at the first network game, so
// that the toolkit's network library and what it pulls in are not loaded at every start.
#include "network/engine.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace net {

Engine *CreateEngine(EngineEvents &events, QString *error)
{
    // Where the installation puts it relative to the program, in the build tree as installed;
    // an absolute path, so that no search path is asked.
    static QLibrary module(
        QDir(QCoreApplication::applicationDirPath())
            .absoluteFilePath(QStringLiteral(PILKAR_NETWORK_MODULE_FROM_PROGRAM)));
    auto *entry = reinterpret_cast<EngineEntryFunction *>(module.resolve(EngineEntry));
    if (!entry) {
        if (error)
            *error = module.errorString();
        return nullptr;
    }
    return entry(events);
}

} // namespace net
