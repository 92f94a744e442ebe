// DisplayGuard: the toolkit's messages while the window system is opened, and its fatal one
// turned into the program's own line.
#include "displayguard.h"

#include "language/texts.h"
#include "settingsstore.h"
#include "settingstexts.h"

#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

struct Held
{
    QtMsgType type;
    std::string file, function, category;
    int line;
    QString text;
};

QtMessageHandler previous = nullptr;
std::string refusal;
std::vector<Held> held;
bool pluginMissing = false;

void HandOn(const Held &message)
{
    const QMessageLogContext context(message.file.c_str(), message.line, message.function.c_str(),
                                     message.category.c_str());
    previous(message.type, context, message.text);
}

void Guard(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    const auto string = [](const char *text) { return std::string(text ? text : ""); };
    const Held message{type,
                       string(context.file),
                       string(context.function),
                       string(context.category),
                       context.line,
                       text};
    if (type != QtFatalMsg) {
        // Named here, a plugin that is not there: the installation's fault, not the display's.
        pluginMissing =
            pluginMissing || text.contains(QLatin1String("Could not find the Qt platform plugin"));
        held.push_back(message);
        return;
    }
    if (pluginMissing) {
        for (const Held &earlier : held)
            HandOn(earlier);
        HandOn(message); // aborts, as it would have without the guard
        return;
    }
    std::fputs(refusal.c_str(), stderr);
    std::fflush(stderr);
    // Nothing was stored yet, and the toolkit is half made: no destructor runs.
    ::_exit(1);
}

} // namespace

DisplayGuard::DisplayGuard(const QString &line)
{
    refusal = "pilkar: " + line.toStdString() + '\n';
    previous = qInstallMessageHandler(Guard);
}

DisplayGuard::~DisplayGuard()
{
    qInstallMessageHandler(previous);
    for (const Held &message : held)
        HandOn(message);
    held.clear();
}

QString NoDisplayLine()
{
    const QString stored = SettingsStore().ReadSetting(LanguageKey);
    const pilkar::Language language = stored.isEmpty()
                                          ? pilkar::Language::English
                                          : pilkar::LanguageFromText(stored.toStdString());
    return QString::fromStdString(
        std::string(pilkar::Text(pilkar::TextId::NoDisplayText, language)));
}
