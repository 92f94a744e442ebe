// Saves what the X display shows into a PNG, for looking at the real windows under Xvfb:
//   grabscreen out.png [x y width height]
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2 && args.size() != 6)
        return 2;
    const auto at = [&args](int i) { return args.size() == 6 ? args[i].toInt() : -1; };
    const QPixmap shot =
        QGuiApplication::primaryScreen()->grabWindow(0, at(2), at(3), at(4), at(5));
    return shot.save(args[1]) ? 0 : 1;
}
