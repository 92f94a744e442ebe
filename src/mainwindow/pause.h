// The pause that shows the computer's marked move: first a short time in which the window
// reacts to everything, then a longer one in which it keeps drawing but takes no input.
#pragma once

#include <chrono>

class Pause
{
public:
    using Duration = std::chrono::milliseconds;

    // Tests shorten both phases; the first still processes pending events at least once.
    explicit Pause(Duration reacting = Duration(100), Duration drawingOnly = Duration(1000))
        : reacting_(reacting), drawingOnly_(drawingOnly)
    {
    }

    // Returns early once `quitting` is set.
    void Run(const bool &quitting) const;

private:
    Duration reacting_;
    Duration drawingOnly_;
};
