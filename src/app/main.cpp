#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("broker"));
    QWidget window;
    window.setFixedSize(320, 568);
    window.show();
    return app.exec();
}
