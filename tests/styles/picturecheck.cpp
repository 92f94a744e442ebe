// Helpers of the style tests.
#include "picturecheck.h"

#include "styles/stylepictures.h"

namespace pilkar::test {

int ExpectedScale()
{
    // An unset or non-numeric variable reads as 0, giving 1.
    return qEnvironmentVariableIntValue("PILKAR_EXPECTED_PICTURE_SCALE") == 2 ? 2 : 1;
}

QImage ExpectedPicture(std::string_view form, std::string_view picture)
{
    return QImage(PicturePath(form, picture, ExpectedScale()));
}

bool SamePicture(const QPixmap &shown, const QImage &expected)
{
    // Two null images compare equal, so a missing picture would otherwise pass at scale 1.
    if (shown.isNull() || expected.isNull())
        return false;
    // Sizes count device pixels, 24 x 100 for 12 x 50 at scale 2; images in differing formats
    // compare unequal.
    return shown.devicePixelRatio() == ExpectedScale() && shown.size() == expected.size() &&
           shown.toImage().convertToFormat(QImage::Format_RGB32) ==
               expected.convertToFormat(QImage::Format_RGB32);
}

} // namespace pilkar::test
