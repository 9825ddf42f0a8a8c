// Builds the template company database from the readable source in data/template.
// Usage: build_template <data/template folder> <output .db>
// A refused source names the file and line of the fault and exits with status 1.

#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

#include "platform/db/Connection.h"
#include "template/TemplateSource.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        err << "usage: build_template <template source folder> <output .db>\n";
        return 2;
    }
    try {
        template_source::buildTemplate(args.at(1), args.at(2));
    } catch (const template_source::TemplateError& e) {
        err << "build_template: " << e.text() << "\n";
        return 1;
    } catch (const db::DbError& e) {
        err << "build_template: " << e.message() << "\n";
        return 1;
    } catch (const std::exception& e) {
        err << "build_template: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
