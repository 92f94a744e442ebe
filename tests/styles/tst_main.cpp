// Runs every test class of the styles with one application object.
#include <QApplication>
#include <QTest>

int runCatalogueTests(int argc, char **argv);
int runPictureTests(int argc, char **argv);
int runStyleSelectionTests(int argc, char **argv);

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    int failed = 0;
    failed += runCatalogueTests(argc, argv);
    failed += runPictureTests(argc, argv);
    failed += runStyleSelectionTests(argc, argv);
    return failed;
}
