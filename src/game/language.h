// The two languages the program speaks.
#pragma once

namespace pilkar {

enum class Language { German, English };

} // namespace pilkar
