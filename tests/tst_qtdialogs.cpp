#include "conversions.h"
#include "qtdialogs.h"
#include "runtimeerror.h"

#include <QApplication>
#include <QClipboard>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <functional>
#include <optional>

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
    void inputBoxReturnsALongPasteWhole_data();
    void inputBoxReturnsALongPasteWhole();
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

void TestQtDialogs::inputBoxReturnsALongPasteWhole_data()
{
    // Longer than a line edit's default limit of 32,767, which would cut each of these into
    // a different reply.
    constexpr qsizetype kLength = 100000;
    QTest::addColumn<QString>("reply");
    QTest::addColumn<std::optional<int>>("value"); // none: refused as no whole number

    QTest::newRow("leading zeros") << QString(kLength - 1, u'0') + u'7' << std::optional(7);
    QTest::newRow("negative, leading zeros") << u'-' + QString(kLength - 2, u'0') + u'9' << std::optional(-9);
    QTest::newRow("word at the end") << u'5' + QString(kLength - 2, u' ') + u'x' << std::optional<int>();
    QTest::newRow("leading blanks") << QString(kLength - 1, u' ') + u'7' << std::optional(7);
}

void TestQtDialogs::inputBoxReturnsALongPasteWhole()
{
    QFETCH(QString, reply);
    QFETCH(std::optional<int>, value);

    QApplication::clipboard()->setText(reply);
    whenModalOpens([](QDialog *dialog) {
        QTest::keyClick(dialog->findChild<QLineEdit *>(), Qt::Key_V, Qt::ControlModifier);
        dialog->accept();
    });
    const QString returned = m_dialogs.inputBox(QStringLiteral("welke snelheid in milliseconden ?"));
    // Not QCOMPARE: a failure would print both texts in full.
    QVERIFY2(returned == reply, qPrintable(QStringLiteral("%1 of %2 characters came back, the same: %3")
                                               .arg(returned.size())
                                               .arg(reply.size())
                                               .arg(reply.startsWith(returned) ? "first part" : "no")));

    try {
        const int stored = toInt16(returned);
        QVERIFY2(value, qPrintable(QStringLiteral("accepted as %1").arg(stored)));
        QCOMPARE(stored, *value);
    } catch (const RuntimeError &error) {
        QVERIFY2(!value, qPrintable(error.message()));
        QCOMPARE(error.kind(), RuntimeError::Kind::NotANumber);
    }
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
