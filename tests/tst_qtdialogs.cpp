#include "qtdialogs.h"

#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Waits for the modal dialog to open, hands it to the test, and closes it whatever
// the test did, so that a failing check can never leave the test blocked.
void whenModalOpens(std::function<void(QDialog *)> answer)
{
    auto *poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, answer] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        poll->stop();
        poll->deleteLater();
        answer(dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
    poll->start();
}

} // namespace

class TestQtDialogs : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void inputBoxShowsThePrompt();
    void inputBoxReturnsTheTypedText();
    void inputBoxCancelGivesEmptyText();
    void inputBoxStartsEmptyEveryTime();
    void messageIsPlainTextTitledQuendra();

private:
    QWidget *m_window = nullptr;
    QtDialogs m_dialogs;
};

void TestQtDialogs::init()
{
    m_window = new QWidget;
    m_window->resize(300, 200);
    m_window->show();
    m_dialogs.setParentWindow(m_window);
}

void TestQtDialogs::cleanup()
{
    delete m_window;
}

void TestQtDialogs::inputBoxShowsThePrompt()
{
    QString title, label, field;
    bool modal = false;
    whenModalOpens([&](QDialog *dialog) {
        auto *input = qobject_cast<QInputDialog *>(dialog);
        QVERIFY(input);
        title = input->windowTitle();
        label = input->labelText();
        field = input->findChild<QLineEdit *>()->text();
        modal = input->isModal() && input->parentWidget() == m_window;
    });
    m_dialogs.inputBox(QStringLiteral("welke snelheid in milliseconden ?"));
    QCOMPARE(title, QStringLiteral("Quendra"));
    QCOMPARE(label, QStringLiteral("welke snelheid in milliseconden ?"));
    QCOMPARE(field, QString());
    QVERIFY(modal);
}

void TestQtDialogs::inputBoxReturnsTheTypedText()
{
    whenModalOpens([](QDialog *dialog) {
        QTest::keyClicks(dialog->findChild<QLineEdit *>(), QStringLiteral(" 250 "));
        dialog->accept();
    });
    QCOMPARE(m_dialogs.inputBox(QStringLiteral("welke benedengrens stel je in ?")), QStringLiteral(" 250 "));
}

void TestQtDialogs::inputBoxCancelGivesEmptyText()
{
    whenModalOpens([](QDialog *dialog) {
        QTest::keyClicks(dialog->findChild<QLineEdit *>(), QStringLiteral("12"));
        dialog->reject();
    });
    const QString reply = m_dialogs.inputBox(QStringLiteral("welke bovengrens stel je in ?"));
    QVERIFY(reply.isEmpty());
}

void TestQtDialogs::inputBoxStartsEmptyEveryTime()
{
    whenModalOpens([](QDialog *dialog) {
        QTest::keyClicks(dialog->findChild<QLineEdit *>(), QStringLiteral("5"));
        dialog->accept();
    });
    QCOMPARE(m_dialogs.inputBox(QStringLiteral("welke snelheid in milliseconden ?")), QStringLiteral("5"));

    QString field = QStringLiteral("not read");
    whenModalOpens([&](QDialog *dialog) { field = dialog->findChild<QLineEdit *>()->text(); });
    m_dialogs.inputBox(QStringLiteral("welke snelheid in milliseconden ?"));
    QCOMPARE(field, QString());
}

void TestQtDialogs::messageIsPlainTextTitledQuendra()
{
    const QString markup = QStringLiteral("\"<img src=x><b>7</b>\" is geen geheel getal");
    QString title, shown;
    Qt::TextFormat format = Qt::AutoText;
    whenModalOpens([&](QDialog *dialog) {
        auto *box = qobject_cast<QMessageBox *>(dialog);
        QVERIFY(box);
        title = box->windowTitle();
        auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
        QVERIFY(label);
        shown = label->text();
        format = label->textFormat();
    });
    m_dialogs.message(markup);
    QCOMPARE(title, QStringLiteral("Quendra"));
    QCOMPARE(shown, markup);
    QCOMPARE(format, Qt::PlainText);
}

QTEST_MAIN(TestQtDialogs)
#include "tst_qtdialogs.moc"
