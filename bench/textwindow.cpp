// The floor for start-up and memory that Quendra is held to: a Qt Widgets window of Ulmifor's
// size and title with one box in its bold 13.5 pt face and one button, so that it pays for
// fonts as the program does, started the same way.

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Ulmifor"));
    window.resize(726, 600);

    QLineEdit box(QStringLiteral("12"), &window);
    QFont font(QStringLiteral("Sans Serif"));
    font.setBold(true);
    font.setPointSizeF(13.5);
    box.setFont(font);
    box.setGeometry(216, 72, 81, 33);

    QPushButton button(QStringLiteral("oefenen"), &window);
    button.setGeometry(208, 216, 81, 65);

    window.show();
    return app.exec();
}
