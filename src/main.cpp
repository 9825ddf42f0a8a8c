/*
 * Creates the QApplication that Qt widgets need, then returns app::Main's result as the exit code.
 */
#include <QApplication>

#include "app/Main.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    return app::Main(app);
}
