// Linked into every test executable: before main() runs, the settings store is pointed at a
// fresh temporary folder whose settings keep the preferences dialog from opening at start, so a
// test's main window starts ready to play and no test reads or writes the user's own settings
// or statistics.
// Tests of the settings themselves point the store elsewhere again.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

struct QuietStart
{
    std::filesystem::path folder;

    QuietStart()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "pilkar-test-XXXXXX");
        if (!mkdtemp(pattern.data()))
            return;
        folder = pattern;
        std::ofstream(folder / "TolvaneSoft.ini") << "[PilkarSpiel]\nShowSettingsAtStart=0\n";
        setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
        // The record of games won and lost too.
        setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
    }
    ~QuietStart()
    {
        std::error_code ignored;
        if (!folder.empty())
            std::filesystem::remove_all(folder, ignored);
    }
};

const QuietStart quietStart;

} // namespace
