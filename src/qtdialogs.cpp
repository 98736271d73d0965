#include "qtdialogs.h"

#include "runtimeerror.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

QString QtDialogs::inputBox(const QString &prompt)
{
    QInputDialog dialog(m_parent);
    dialog.setWindowTitle(QString::fromLatin1(kApplicationTitle));
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setLabelText(prompt);
    // Laid out as one line, a paste of millions of characters would freeze the window and
    // take hundreds of megabytes; the box keeps the first kBoxLength and drops the rest.
    if (auto *field = dialog.findChild<QLineEdit *>())
        field->setMaxLength(kBoxLength);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QString reply = dialog.textValue();
    // A full box may hold the cut start of a longer paste, which must never be judged as if
    // it had been typed.
    if (reply.size() >= kBoxLength)
        throw RuntimeError(RuntimeError::Kind::TooLong,
                           QStringLiteral("het antwoord is te lang ; een antwoord mag hoogstens %1 tekens lang zijn")
                               .arg(kLongestReply));
    return reply;
}

void QtDialogs::message(const QString &text)
{
    // A report is Dutch and reads left to right, whatever reply it quotes. Qt lays a label out
    // in the direction of its first strong character, looking inside an isolated quote too, so
    // a report that opens with a Hebrew reply would be right-aligned and its words reordered.
    const QChar leftToRightMark(0x200E);
    QMessageBox box(QMessageBox::Warning, QString::fromLatin1(kApplicationTitle), leftToRightMark + text,
                    QMessageBox::Ok, m_parent);
    // A reply such as <img src=...> must be shown as typed, never rendered.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
