#include "qtdialogs.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

#include <limits>

QString QtDialogs::inputBox(const QString &prompt)
{
    QInputDialog dialog(m_parent);
    dialog.setWindowTitle(QString::fromLatin1(kApplicationTitle));
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setLabelText(prompt);
    // A line edit keeps 32,767 characters and silently drops the rest of a longer paste,
    // which would then be judged as a different reply.
    if (auto *field = dialog.findChild<QLineEdit *>())
        field->setMaxLength(std::numeric_limits<int>::max());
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
