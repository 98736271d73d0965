#include "qtdialogs.h"

#include <QInputDialog>
#include <QMessageBox>

QString QtDialogs::inputBox(const QString &prompt)
{
    QInputDialog dialog(m_parent);
    dialog.setWindowTitle(QString::fromLatin1(kApplicationTitle));
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setLabelText(prompt);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.textValue();
}

void QtDialogs::message(const QString &text)
{
    QMessageBox box(QMessageBox::Warning, QString::fromLatin1(kApplicationTitle), text,
                    QMessageBox::Ok, m_parent);
    // A reply such as <img src=...> must be shown as typed, never rendered.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
