// Loading the built-in pictures from the resource system.
#include "stylepictures.h"

#include <QImage>
#include <QWidget>

namespace pilkar {

QString PicturePath(std::string_view form, std::string_view picture, int scale)
{
    return QStringLiteral(":/styles/%1/%2%3.jpg")
        .arg(QString::fromUtf8(form), QString::fromUtf8(picture),
             scale > 1 ? QStringLiteral("@2x") : QString());
}

int PictureScale(const QWidget *widget)
{
    return widget->devicePixelRatioF() > 1.0 ? 2 : 1;
}

QPixmap LoadPicture(std::string_view form, std::string_view picture, int scale)
{
    // Through QImage rather than QPixmap(path): that one keeps a copy in QPixmapCache, and a style
    // change is to leave nothing behind but the pictures in the holders.
    QPixmap pixmap = QPixmap::fromImage(QImage(PicturePath(form, picture, scale)));
    pixmap.setDevicePixelRatio(scale > 1 ? 2 : 1);
    return pixmap;
}

QString IconPath(int size)
{
    return QStringLiteral(":/icons/pilkar-%1.png").arg(size);
}

QIcon ProgramIcon()
{
    // The window needs the small sizes only (64 serves 32 at 200 %); the desktop takes the large
    // ones from the installed icons, and handing them to the window would decode them at start.
    QIcon icon;
    for (const int size : IconSizes)
        if (size <= 64)
            icon.addFile(IconPath(size), QSize(size, size));
    return icon;
}

} // namespace pilkar
