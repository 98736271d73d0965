/*
 * Runs QtDialogs against real Qt dialogs shown over a fresh parent window for each test. inputBox
 * and message block in a modal loop, so each test first calls whenModalOpens, whose polling timer
 * runs inside that loop, reads or fills the dialog, and then accepts or rejects it. The checks
 * cover the input box's title, prompt, modality and empty field, and what accept and cancel
 * return. They also cover how much of a pasted reply is held, and whether it is then refused or
 * converted by toInt16, and they check that messages are plain text laid out left to right.
 */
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
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>

#include <functional>
#include <optional>

// Lets RuntimeError::Kind be carried in the optional refusal data column.
Q_DECLARE_METATYPE(RuntimeError::Kind)

namespace {

// Waits for the modal dialog to open, hands it to the test, and closes it whatever
// the test did, so that a failing check can never leave the test blocked.
void whenModalOpens(std::function<void(QDialog *)> answer)
{
    // Built with no parent; it deletes itself through deleteLater once it finds a dialog.
    auto *poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, answer] {
        // Ticks that come before the dialog is shown find no modal widget and simply return.
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // Stopped before answer runs, so only the first dialog found is answered.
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
    void longPasteIsReadWholeOrRefused_data();
    void longPasteIsReadWholeOrRefused();
    void messageIsPlainTextTitledQuendra_data();
    void messageIsPlainTextTitledQuendra();

private:
    QWidget *m_window = nullptr;
    QtDialogs m_dialogs;
};

void TestQtDialogs::init()
{
    // Each test gets a new, shown window, so every dialog has a live parent; cleanup deletes it
    // again.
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
        // True only when the dialog is modal and its parent is this test's window.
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
        // The blanks around the digits come back as typed, because inputBox does not trim them.
        QTest::keyClicks(dialog->findChild<QLineEdit *>(), QStringLiteral(" 250 "));
        dialog->accept();
    });
    QCOMPARE(m_dialogs.inputBox(QStringLiteral("welke benedengrens stel je in ?")), QStringLiteral(" 250 "));
}

void TestQtDialogs::inputBoxCancelGivesEmptyText()
{
    whenModalOpens([](QDialog *dialog) {
        QTest::keyClicks(dialog->findChild<QLineEdit *>(), QStringLiteral("12"));
        // The text is typed and then rejected, so an empty reply shows that cancel drops what was
        // typed.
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
    // The second box opens empty even though the first was accepted with 5.
    QCOMPARE(field, QString());
}

void TestQtDialogs::longPasteIsReadWholeOrRefused_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<std::optional<RuntimeError::Kind>>("refusal"); // none: read and stored
    QTest::addColumn<int>("value");

    // kBoxLength bounds what the field can hold, and kLongestReply is the longest reply that is
    // still converted; each row sits at or beyond one of the two.
    const qsizetype full = QtDialogs::kBoxLength;
    const qsizetype longest = QtDialogs::kLongestReply;
    const std::optional tooLong = RuntimeError::Kind::TooLong;
    const std::optional<RuntimeError::Kind> stored;
    // Cut to the box, these would read as 0: only the refusal keeps that from being stored.
    QTest::newRow("far longer than the box") << QString(100000 - 1, u'0') + u'7' << tooLong << 0;
    QTest::newRow("fills the box") << QString(full - 1, u'0') + u'7' << tooLong << 0;
    QTest::newRow("longest, leading zeros") << QString(longest - 1, u'0') + u'7' << stored << 7;
    QTest::newRow("longest, negative") << u'-' + QString(longest - 2, u'0') + u'9' << stored << -9;
    // toInt16 reads past leading blanks, so a reply of kLongestReply characters still gives 7.
    QTest::newRow("longest, leading blanks") << QString(longest - 1, u' ') + u'7' << stored << 7;
    // Within the length limit the check reaches the content, and the trailing word gives
    // NotANumber rather than TooLong.
    QTest::newRow("longest, word at the end")
        << u'5' + QString(longest - 2, u' ') + u'x' << std::optional(RuntimeError::Kind::NotANumber) << 0;
}

void TestQtDialogs::longPasteIsReadWholeOrRefused()
{
    QFETCH(QString, reply);
    QFETCH(std::optional<RuntimeError::Kind>, refusal);
    QFETCH(int, value);

    QApplication::clipboard()->setText(reply);
    qsizetype held = 0;
    whenModalOpens([&held](QDialog *dialog) {
        auto *field = dialog->findChild<QLineEdit *>();
        // Ctrl+V pastes the clipboard text, and held records how much of it the field kept.
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        held = field->text().size();
        dialog->accept();
    });
    std::optional<RuntimeError> error;
    int stored = 0;
    // Both inputBox and toInt16 sit inside the try, so a refusal from either one is caught.
    try {
        const QString returned = m_dialogs.inputBox(QStringLiteral("welke snelheid in milliseconden ?"));
        // Not QCOMPARE: a failure would print both texts in full.
        QVERIFY2(returned == reply, qPrintable(QStringLiteral("%1 of %2 characters came back")
                                                   .arg(returned.size())
                                                   .arg(reply.size())));
        stored = toInt16(returned);
    } catch (const RuntimeError &caught) {
        error = caught;
    }
    // A longer box would lay out all of a huge paste as one line and freeze.
    QVERIFY2(held <= QtDialogs::kBoxLength, qPrintable(QString::number(held)));

    if (!refusal) {
        QVERIFY2(!error, qPrintable(error ? error->message() : QString()));
        QCOMPARE(stored, value);
        // The value column is read only on this path; refused rows carry a 0 that is never
        // compared.
        return;
    }
    QVERIFY2(error, qPrintable(QStringLiteral("accepted as %1").arg(stored)));
    QCOMPARE(error->kind(), *refusal);
    // A TooLong report must name the limit as well; for other kinds only the kind is checked.
    if (*refusal == RuntimeError::Kind::TooLong) {
        QVERIFY2(error->message().contains(QStringLiteral("te lang")), qPrintable(error->message()));
        QVERIFY2(error->message().contains(QString::number(QtDialogs::kLongestReply)), qPrintable(error->message()));
    }
}

void TestQtDialogs::messageIsPlainTextTitledQuendra_data()
{
    QTest::addColumn<QString>("report");
    // Markup in the reply must show as literal text, never as an image or as bold.
    QTest::newRow("markup") << QStringLiteral("\"<img src=x><b>7</b>\" is geen geheel getal");
    // A right-to-left reply at the start must not turn the whole report around.
    QTest::newRow("right-to-left quote first")
        << QStringLiteral("\"\u2068\u05E9\u05DC\u05D5\u05DD\u2069\" is geen geheel getal");
}

void TestQtDialogs::messageIsPlainTextTitledQuendra()
{
    QFETCH(QString, report);
    QString title, shown;
    Qt::TextFormat format = Qt::AutoText;
    whenModalOpens([&](QDialog *dialog) {
        auto *box = qobject_cast<QMessageBox *>(dialog);
        QVERIFY(box);
        title = box->windowTitle();
        // qt_msgbox_label is the object name that QMessageBox gives its text label.
        auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
        QVERIFY(label);
        shown = label->text();
        format = label->textFormat();
    });
    m_dialogs.message(report);
    QCOMPARE(title, QStringLiteral("Quendra"));
    // Plain text format keeps the markup row from being rendered.
    QCOMPARE(format, Qt::PlainText);
    // Shown as given, after a mark that only sets the direction.
    QCOMPARE(shown, QChar(0x200E) + report);
    // The direction the label's text layout takes for the paragraph.
    QTextDocument layout;
    layout.setPlainText(shown);
    // With the mark at the front, the paragraph starts left to right even when the quoted reply is
    // right to left.
    QCOMPARE(layout.begin().textDirection(), Qt::LeftToRight);
}

// QTEST_MAIN builds a QApplication, which the widgets and the clipboard need.
QTEST_MAIN(TestQtDialogs)
#include "tst_qtdialogs.moc"
