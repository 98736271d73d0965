#include "qtdialogs.h"
#include "randomgenerator.h"
#include "ulmifor.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // No display name: the window system must show the caption "Ulmifor" unchanged.
    app.setApplicationName(QString::fromLatin1(kApplicationTitle));

    QtDialogs dialogs;
    RandomGenerator random;
    Ulmifor window(dialogs, random);
    dialogs.setParentWindow(&window);
    window.show();
    return app.exec();
}
