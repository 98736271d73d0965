// The lowest floor for start-up and memory: a Qt Widgets window of Ulmifor's size and title
// with nothing in it, not even text, started the same way as the program.

#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Ulmifor"));
    window.resize(726, 600);
    window.show();
    return app.exec();
}
