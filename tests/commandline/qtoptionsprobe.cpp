// Prints, one a line, the arguments QApplication leaves once it has taken out its own options.
#include <cstdio>
#include <QApplication>

int main(int argc, char *argv[])
{
    const QApplication app(argc, argv);
    for (const QString &argument : QApplication::arguments().mid(1))
        std::printf("%s\n", qPrintable(argument));
    return 0;
}
