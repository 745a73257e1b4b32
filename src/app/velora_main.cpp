#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velora"));
    QLabel placeholder(QStringLiteral("Velora"));
    placeholder.show();
    return app.exec();
}
