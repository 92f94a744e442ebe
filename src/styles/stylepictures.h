// Where the built-in pictures live in the resource system, and loading them for a screen.
#pragma once

#include <array>
#include <QIcon>
#include <QPixmap>
#include <QString>
#include <string_view>

class QWidget;

namespace pilkar {

// The picture `picture` of the resource form `form`: ":/styles/<form>/<picture>.jpg" at scale 1,
// ":/styles/<form>/<picture>@2x.jpg" for the set drawn at twice the size.
QString PicturePath(std::string_view form, std::string_view picture, int scale);

// 2 where the screen of `widget` has a device pixel ratio above 1, else 1.
int PictureScale(const QWidget *widget);

// Decodes a built-in picture. The large set carries device pixel ratio 2, so every picture keeps
// its designed logical size on any screen.
QPixmap LoadPicture(std::string_view form, std::string_view picture, int scale);

// The program's icon, in every size drawn for it.
inline constexpr std::array<int, 8> IconSizes{16, 22, 24, 32, 48, 64, 128, 256};
QString IconPath(int size);
QIcon ProgramIcon();

} // namespace pilkar
