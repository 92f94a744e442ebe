// Helpers of the style tests: the picture set a run expects, and comparing shown pictures with it.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>
#include <string_view>

namespace pilkar::test {

inline QString FromView(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// 2 in the run on a screen at 200 % (PILKAR_EXPECTED_PICTURE_SCALE=2), else 1.
int ExpectedScale();

// A built-in picture decoded straight from the resources, in the set the run expects.
QImage ExpectedPicture(std::string_view form, std::string_view picture);

// True when `shown` is exactly `expected`, at the designed logical size for its set.
bool SamePicture(const QPixmap &shown, const QImage &expected);

} // namespace pilkar::test
