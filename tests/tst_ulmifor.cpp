/*
 * Tests the Ulmifor window with FakeDialogs and ScriptedRandom handed to it in init, so each test
 * scripts the prompt replies and the drawn numbers, then clicks. Command1 asks for the delay, the
 * lower bound and the upper bound in that order and stores them in state(). Command2 hides
 * Command1, arms Timer1 with the delay and clears Text3. It then reseeds and draws digit pairs
 * until the whole lies strictly between the bounds and the part is below the whole. A firing of
 * Timer1 shows the whole minus the part in Text3 and stops the timer, and further tests check the
 * layout, the odds with the real generator and how errors are reported.
 */
#include "fakedialogs.h"
#include "formtimer.h"
#include "randomgenerator.h"
#include "scriptedrandom.h"
#include "ulmifor.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <array>
#include <cfloat>
#include <memory>

class TestUlmifor : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    // The window as it opens.
    void controls_data();
    void controls();
    void window();
    void tabOrderAndFocus();
    void stacking();
    void picture();
    void enlargingMovesNothing();
    void startState();
    void oneClickRunsEachHandlerOnce();

    // " start"
    void settingsAreAskedAndStoredInOrder();
    void secondStartReplacesAllThree();
    void settingsAreStoredAsTyped();
    void failingPromptStopsTheHandler_data();
    void failingPromptStopsTheHandler();

    // "oefenen"
    void pressKeepsFirstAdmissiblePair_data();
    void pressKeepsFirstAdmissiblePair();
    void rejectedPairsAreShownThenOverwritten();
    void pressSetsEveryControl();
    void pressWithoutAdmissibleWhole_data();
    void pressWithoutAdmissibleWhole();
    void oddsOfTheRealGenerator_data();
    void oddsOfTheRealGenerator();
    void frozenClockStillDraws();
    void errorInDrawIsReportedAndWindowGoesOn();

    // Timer1
    void revealAtStartShowsZero();
    void revealShowsTheMissingPart();
    void twoPressesGiveOneRevealOfTheNewestPair();
    void secondPressWithTheSameDelayRestartsTheCountdown();
    void pressAfterRevealArmsTheTimerAgain();
    void errorInRevealIsReportedAndWindowGoesOn();

private:
    // Looks a control up by object name among the window's children; it yields null when no child
    // has that name and type.
    template <typename T>
    T *control(const char *name) const { return m_window->findChild<T *>(QString::fromLatin1(name)); }
    QPushButton *command1() const { return control<QPushButton>("Command1"); }
    QPushButton *command2() const { return control<QPushButton>("Command2"); }
    QLineEdit *text1() const { return control<QLineEdit>("Text1"); }
    QLineEdit *text2() const { return control<QLineEdit>("Text2"); }
    QLineEdit *text3() const { return control<QLineEdit>("Text3"); }
    FormTimer *timer1() const { return control<FormTimer>("Timer1"); }

    // Presses " start" with the three replies.
    void start(const QString &delay, const QString &lower, const QString &upper);
    void press(QList<double> numbers);
    // Emits Timer1's signal directly, so the reveal runs at once without waiting for the
    // countdown.
    void reveal() { emit timer1()->timer(); }

    FakeDialogs m_dialogs;
    ScriptedRandom m_random;
    std::unique_ptr<Ulmifor> m_window;
};

void TestUlmifor::init()
{
    // The fakes are made fresh before the window is built over them; the window later reads the
    // replies and numbers that the tests put there.
    m_dialogs = FakeDialogs();
    m_random = ScriptedRandom();
    m_window = std::make_unique<Ulmifor>(m_dialogs, m_random);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestUlmifor::cleanup()
{
    m_window.reset();
}

void TestUlmifor::start(const QString &delay, const QString &lower, const QString &upper)
{
    // The replies are taken in order: delay, lower bound, upper bound.
    m_dialogs.replies = {delay, lower, upper};
    QTest::mouseClick(command1(), Qt::LeftButton);
}

void TestUlmifor::press(QList<double> numbers)
{
    m_random.numbers = std::move(numbers);
    // taken starts again at 0, but reseeds keeps counting across every press since init.
    m_random.taken = 0;
    QTest::mouseClick(command2(), Qt::LeftButton);
}

void TestUlmifor::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<qreal>("pointSize"); // 0: the default font of its kind
    QTest::addColumn<int>("pixelSize");

    QTest::newRow("Command2") << "Command2" << "QPushButton" << QRect(208, 216, 81, 65) << "oefenen" << 0.0 << 0;
    // At 96 dpi, 13.5 points make 13.5 × 96 / 72 = 18 pixels, and the 9.75 points of Command1 make
    // 13.
    QTest::newRow("Text3") << "Text3" << "QLineEdit" << QRect(272, 128, 81, 33) << " " << 13.5 << 18;
    QTest::newRow("Text2") << "Text2" << "QLineEdit" << QRect(152, 128, 81, 33) << " " << 13.5 << 18;
    QTest::newRow("Text1") << "Text1" << "QLineEdit" << QRect(216, 72, 81, 33) << " " << 13.5 << 18;
    QTest::newRow("Command1") << "Command1" << "QPushButton" << QRect(24, 432, 81, 33) << " start" << 9.75 << 13;
    // Image1 covers 739 by 587 from the corner, which is wider than the 726-pixel window.
    QTest::newRow("Image1") << "Image1" << "QLabel" << QRect(0, 0, 739, 587) << "" << 0.0 << 0;
}

void TestUlmifor::controls()
{
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    QFETCH(qreal, pointSize);
    QFETCH(int, pixelSize);

    auto *widget = m_window->findChild<QWidget *>(name);
    QVERIFY(widget);
    QCOMPARE(widget->metaObject()->className(), kind);
    QCOMPARE(widget->geometry(), geometry);
    QVERIFY(widget->isVisible());
    QVERIFY(widget->isEnabled());
    // The text property reads the same way for buttons, line edits and the label; each box starts
    // with a single blank.
    QCOMPARE(widget->property("text").toString(), text);
    // Qt derives the accessible name; nothing of ours overrides it.
    QVERIFY(widget->accessibleName().isEmpty());

    if (pointSize == 0) {
        // No font is set on the widget itself, so it keeps the application's font for its class.
        QVERIFY(!widget->testAttribute(Qt::WA_SetFont));
        QCOMPARE(widget->font(), QApplication::font(widget));
    } else {
        QCOMPARE(widget->font().pointSizeF(), pointSize);
        QVERIFY(widget->font().bold());
        QVERIFY(!widget->font().italic() && !widget->font().underline() && !widget->font().strikeOut());
        QCOMPARE(widget->font().family(), QStringLiteral("Sans Serif"));
        // The pixel size is only fixed at 96 dpi, so it is checked only there.
        if (widget->logicalDpiY() == 96)
            QCOMPARE(QFontInfo(widget->font()).pixelSize(), pixelSize);
    }

    if (auto *box = qobject_cast<QLineEdit *>(widget)) {
        QVERIFY(!box->isReadOnly());
        QVERIFY(box->alignment() & Qt::AlignLeft);
        QCOMPARE(box->focusPolicy(), Qt::StrongFocus);
    }
}

void TestUlmifor::window()
{
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Ulmifor"));
    QCOMPARE(m_window->size(), QSize(726, 600));
    QCOMPARE(m_window->minimumSize(), QSize(0, 0));
    QCOMPARE(m_window->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    QVERIFY(m_window->isWindow());
    QCOMPARE(m_window->windowState(), Qt::WindowNoState);
    // There is no layout, so the controls keep the fixed geometries checked in controls.
    QVERIFY(!m_window->layout());
    QVERIFY(!qobject_cast<QDialog *>(m_window.get()));
    // A font on the form would be inherited by Command2.
    QVERIFY(!m_window->testAttribute(Qt::WA_SetFont));

    const QIcon icon = m_window->windowIcon();
    QVERIFY(!icon.isNull());
    QVERIFY(icon.availableSizes().contains(QSize(32, 32)));
    QVERIFY(icon.availableSizes().contains(QSize(16, 16)));
}

void TestUlmifor::tabOrderAndFocus()
{
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    QCOMPARE(QApplication::focusWidget(), command1());

    const QList<QWidget *> expected = {command1(), text1(), text2(), text3(), command2()};
    QList<QWidget *> chain;
    QWidget *widget = command1();
    // Walks the focus chain once round from Command1, keeping only the widgets that Tab can reach.
    do {
        if (widget->focusPolicy() & Qt::TabFocus)
            chain << widget;
        widget = widget->nextInFocusChain();
    } while (widget != command1());
    QCOMPARE(chain, expected);
    // Image1 takes no focus at all.
    QCOMPARE(control<QLabel>("Image1")->focusPolicy(), Qt::NoFocus);

    // Starting from Command1, each Tab must move the focus to the next widget in the expected
    // order.
    for (int i = 1; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), expected[i]);
    }
}

void TestUlmifor::stacking()
{
    auto *image = control<QLabel>("Image1");
    // At each control's centre the hit is the control itself, so all five lie above Image1.
    for (QWidget *widget : QList<QWidget *>{command1(), command2(), text1(), text2(), text3()})
        QCOMPARE(m_window->childAt(widget->geometry().center()), widget);
    QCOMPARE(m_window->childAt(QPoint(600, 400)), image);
    // y 595 lies below Image1's bottom edge at 587, where there is no child.
    QCOMPARE(m_window->childAt(QPoint(600, 595)), nullptr);
}

void TestUlmifor::picture()
{
    auto *image = control<QLabel>("Image1");
    // The 850 by 612 pixmap is scaled into the label's 739 by 587.
    QVERIFY(image->hasScaledContents());
    QCOMPARE(image->pixmap().size(), QSize(850, 612));

    const QImage shot = m_window->grab().toImage();
    QCOMPARE(shot.size(), QSize(726, 600));
    // Upper left is the picture's white ground.
    QCOMPARE(shot.pixelColor(100, 20), QColor(Qt::white));
    // The drawing fills the lower right.
    QVERIFY(shot.pixelColor(700, 560) != QColor(Qt::white));
    // Below the picture, a 13-pixel strip of the window's own background.
    const QColor background = m_window->palette().color(QPalette::Window);
    QCOMPARE(shot.pixelColor(400, 590), background);
    QCOMPARE(shot.pixelColor(400, 599), background);
    // Row 586 is the last row of Image1.
    QVERIFY(shot.pixelColor(400, 586) != background);
}

void TestUlmifor::enlargingMovesNothing()
{
    QList<QRect> before;
    // Direct children in findChildren order; before holds their geometries at the same indices.
    const QList<QWidget *> widgets = m_window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *widget : widgets)
        before << widget->geometry();
    m_window->resize(1000, 800);
    // The size is waited on, because the window system may apply the resize later.
    QTRY_COMPARE(m_window->size(), QSize(1000, 800));
    for (int i = 0; i < widgets.size(); ++i)
        QCOMPARE(widgets[i]->geometry(), before[i]);

    // The rest of the picture shows; beyond it, the window's background.
    const QImage shot = m_window->grab().toImage();
    // Image1 spans x 0 to 738, so x 735 is still picture and x 745 is background.
    QVERIFY(shot.pixelColor(735, 560) != m_window->palette().color(QPalette::Window));
    QCOMPARE(shot.pixelColor(745, 560), m_window->palette().color(QPalette::Window));
}

void TestUlmifor::startState()
{
    const WindowState &state = m_window->state();
    // Every field starts at 0 and Timer1 already runs at 5000 ms, so a firing before any press
    // shows 0 - 0.
    QCOMPARE(state.whole, 0);
    QCOMPARE(state.part, 0);
    QCOMPARE(state.lowerBound, 0);
    QCOMPARE(state.upperBound, 0);
    QCOMPARE(state.delayMs, 0);
    QVERIFY(timer1()->enabled());
    QCOMPARE(timer1()->interval(), 5000);
}

void TestUlmifor::oneClickRunsEachHandlerOnce()
{
    start(QStringLiteral("10"), QStringLiteral("-5"), QStringLiteral("100"));
    // One click gives three prompts, and one press gives one reseed and two draws, so each handler
    // runs once per click.
    QCOMPARE(m_dialogs.prompts.size(), 3);

    press(ScriptedRandom::digits({5, 2}));
    QCOMPARE(m_random.reseeds, 1);
    QCOMPARE(m_random.taken, 2);
}

void TestUlmifor::settingsAreAskedAndStoredInOrder()
{
    QSignalSpy texts3(text3(), &QLineEdit::textChanged);
    start(QStringLiteral("1500"), QStringLiteral("2"), QStringLiteral("8"));

    QCOMPARE(m_dialogs.prompts,
             QStringList({QStringLiteral("welke snelheid in milliseconden ?"),
                          QStringLiteral("welke benedengrens stel je in ?"),
                          QStringLiteral("welke bovengrens stel je in ?")}));
    QCOMPARE(m_window->state().delayMs, 1500);
    QCOMPARE(m_window->state().lowerBound, 2);
    QCOMPARE(m_window->state().upperBound, 8);
    QVERIFY(m_dialogs.messages.isEmpty());

    // Nothing else changes on this press.
    QVERIFY(command1()->isVisible());
    QVERIFY(timer1()->enabled());
    QCOMPARE(timer1()->interval(), 5000);
    QCOMPARE(text1()->text(), QStringLiteral(" "));
    QCOMPARE(texts3.count(), 0);
    QCOMPARE(m_window->state().whole, 0);
    // Start draws nothing, so the generator is not reseeded.
    QCOMPARE(m_random.reseeds, 0);
}

void TestUlmifor::secondStartReplacesAllThree()
{
    start(QStringLiteral("100"), QStringLiteral("1"), QStringLiteral("5"));
    start(QStringLiteral("200"), QStringLiteral("-3"), QStringLiteral("12"));
    // prompts keeps every prompt asked since init, three for each start.
    QCOMPARE(m_dialogs.prompts.size(), 6);
    QCOMPARE(m_window->state().delayMs, 200);
    QCOMPARE(m_window->state().lowerBound, -3);
    QCOMPARE(m_window->state().upperBound, 12);
}

void TestUlmifor::settingsAreStoredAsTyped()
{
    // No judgement beyond the conversion: reversed bounds, far bounds, a negative delay.
    start(QStringLiteral("-32768"), QStringLiteral("32767"), QStringLiteral("-32768"));
    QCOMPARE(m_window->state().delayMs, -32768);
    QCOMPARE(m_window->state().lowerBound, 32767);
    QCOMPARE(m_window->state().upperBound, -32768);
    QVERIFY(m_dialogs.messages.isEmpty());
}

void TestUlmifor::failingPromptStopsTheHandler_data()
{
    QTest::addColumn<int>("failing");
    QTest::addColumn<QString>("reply");
    // Four ways a reply can fail: cancel gives an empty reply, abc is not a number, 32768 is one
    // past the 16-bit top, and the last is the fake's refused reply.
    const QList<std::pair<const char *, QString>> failures = {
        {"cancel", QString()},
        {"not a number", QStringLiteral("abc")},
        {"out of range", QStringLiteral("32768")},
        {"refused by the prompt", FakeDialogs::refused()}};
    // Each kind of failure is tried at each of the three prompts, twelve rows in all.
    for (int failing = 0; failing < 3; ++failing) {
        for (const auto &[kind, reply] : failures)
            QTest::addRow("prompt %d, %s", failing + 1, kind) << failing << reply;
    }
}

void TestUlmifor::failingPromptStopsTheHandler()
{
    QFETCH(int, failing);
    QFETCH(QString, reply);

    start(QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("13"));
    QStringList replies = {QStringLiteral("21"), QStringLiteral("22"), QStringLiteral("23")};
    replies[failing] = reply;
    // Only the second start's prompts are counted; messages is not cleared.
    m_dialogs.prompts.clear();
    start(replies[0], replies[1], replies[2]);

    QCOMPARE(m_dialogs.prompts.size(), failing + 1);
    QCOMPARE(m_dialogs.messages.size(), 1);
    const WindowState &state = m_window->state();
    const std::array<int, 3> stored = {state.delayMs, state.lowerBound, state.upperBound};
    for (int i = 0; i < 3; ++i)
        QCOMPARE(stored[i], i < failing ? 21 + i : 11 + i);
    QVERIFY(command1()->isVisible());

    // The window goes on working.
    start(QStringLiteral("31"), QStringLiteral("32"), QStringLiteral("33"));
    QCOMPARE(m_window->state().upperBound, 33);
    // Still one message: the failure's report stays, and this start adds none.
    QCOMPARE(m_dialogs.messages.size(), 1);
}

void TestUlmifor::pressKeepsFirstAdmissiblePair_data()
{
    QTest::addColumn<QString>("lower");
    QTest::addColumn<QString>("upper");
    QTest::addColumn<QList<double>>("numbers");
    QTest::addColumn<int>("whole");
    QTest::addColumn<int>("part");
    QTest::addColumn<int>("pairs");

    // Each digit given to ScriptedRandom::digits comes back from a press as that whole or part,
    // one number per digit.
    const auto d = ScriptedRandom::digits;
    QTest::newRow("first pair") << "-5" << "100" << d({7, 3}) << 7 << 3 << 1;
    // The part must be below the whole: (4,4) is drawn and dropped, and (9,0) is kept after a
    // second reseed.
    QTest::newRow("part equal") << "-5" << "100" << d({4, 4, 9, 0}) << 9 << 0 << 2;
    // (2,8) and then (0,0) fail because the part is not below the whole; (1,0) is the third pair
    // and needs the third reseed.
    QTest::newRow("part larger") << "-5" << "100" << d({2, 8, 0, 0, 1, 0}) << 1 << 0 << 3;
    QTest::newRow("only the whole 1") << "0" << "2" << d({5, 1, 1, 0}) << 1 << 0 << 2;
    // A whole equal to either bound is dropped: 3 and 5 fail, and 4 stays.
    QTest::newRow("bounds are exclusive") << "3" << "5" << d({3, 0, 5, 2, 4, 3}) << 4 << 3 << 3;
    QTest::newRow("only the whole 9") << "8" << "10" << d({8, 7, 9, 8}) << 9 << 8 << 2;
    QTest::newRow("signed bounds") << "-1" << "2" << d({2, 1, 1, 0}) << 1 << 0 << 2;
    // The largest double below 1 still gives digit 9, the top of the range.
    QTest::newRow("highest digit") << "-5" << "100" << QList<double>{std::nextafter(1.0, 0.0), 0.0} << 9 << 0 << 1;
}

void TestUlmifor::pressKeepsFirstAdmissiblePair()
{
    QFETCH(QString, lower);
    QFETCH(QString, upper);
    QFETCH(QList<double>, numbers);
    QFETCH(int, whole);
    QFETCH(int, part);
    QFETCH(int, pairs);

    start(QStringLiteral("500"), lower, upper);
    const qsizetype count = numbers.size();
    press(numbers);
    // Drawing stops at the kept pair, so every scripted number is used and no more.
    QCOMPARE(m_random.taken, count);
    // One reseed for each pair drawn, since start did none.
    QCOMPARE(m_random.reseeds, pairs);
    QCOMPARE(m_window->state().whole, whole);
    QCOMPARE(m_window->state().part, part);
    QCOMPARE(text1()->text(), QString::number(whole));
    QCOMPARE(text2()->text(), QString::number(part));
    QVERIFY(m_dialogs.messages.isEmpty());
}

void TestUlmifor::rejectedPairsAreShownThenOverwritten()
{
    start(QStringLiteral("500"), QStringLiteral("3"), QStringLiteral("5"));
    // The spies are set up after start, so they see only what the press writes.
    QSignalSpy wholes(text1(), &QLineEdit::textChanged);
    QSignalSpy parts(text2(), &QLineEdit::textChanged);
    // (2,5) fails inside, never shown; (7,1) and (3,2) are shown and rejected; (4,0) stays.
    press(ScriptedRandom::digits({2, 5, 7, 1, 3, 2, 4, 0}));

    QStringList shownWholes, shownParts;
    for (const auto &args : wholes)
        shownWholes << args.at(0).toString();
    for (const auto &args : parts)
        shownParts << args.at(0).toString();
    QCOMPARE(shownWholes, QStringList({"7", "3", "4"}));
    QCOMPARE(shownParts, QStringList({"1", "2", "0"}));
}

void TestUlmifor::pressSetsEveryControl()
{
    start(QStringLiteral("750"), QStringLiteral("0"), QStringLiteral("10"));
    // Text typed into Text3 and Text1 must be overwritten by the press.
    QTest::keyClicks(text3(), QStringLiteral("typed"));
    QTest::keyClicks(text1(), QStringLiteral("typed"));
    press(ScriptedRandom::digits({6, 2}));

    QVERIFY(!command1()->isVisible());
    QVERIFY(command2()->isVisible() && command2()->isEnabled());
    QVERIFY(timer1()->enabled());
    // The press arms Timer1 with the stored delay in place of the starting 5000.
    QCOMPARE(timer1()->interval(), 750);
    QCOMPARE(text3()->text(), QString());
    QCOMPARE(text1()->text(), QStringLiteral("6"));
    QCOMPARE(text2()->text(), QStringLiteral("2"));
    // The settings stay as they were.
    QCOMPARE(m_window->state().delayMs, 750);
    QCOMPARE(m_window->state().lowerBound, 0);
    QCOMPARE(m_window->state().upperBound, 10);

    // " start" stays hidden and Tab moves among the rest.
    press(ScriptedRandom::digits({3, 1}));
    QVERIFY(!command1()->isVisible());
    QVERIFY(m_dialogs.messages.isEmpty());
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    command2()->setFocus();
    QList<QWidget *> visited;
    // Four Tabs from Command2 go round the four visible controls, skipping the hidden Command1.
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget();
    }
    QCOMPARE(visited, QList<QWidget *>({text1(), text2(), text3(), command2()}));
}

void TestUlmifor::pressWithoutAdmissibleWhole_data()
{
    QTest::addColumn<QString>("delay");
    QTest::addColumn<QString>("lower");
    QTest::addColumn<QString>("upper");
    // None of these rows has a whole from 1 to 9 strictly between its bounds, matching the false
    // rows of admitsWhole.
    QTest::newRow("4 and 5") << "300" << "4" << "5";
    QTest::newRow("5 and 3") << "300" << "5" << "3";
    QTest::newRow("9 and 20") << "0" << "9" << "20";
    QTest::newRow("negative delay") << "-20" << "32767" << "32767";
}

void TestUlmifor::pressWithoutAdmissibleWhole()
{
    QFETCH(QString, delay);
    QFETCH(QString, lower);
    QFETCH(QString, upper);

    start(delay, lower, upper);
    press({});
    // The bounds are checked before any draw, so no number is taken.
    QCOMPARE(m_random.taken, 0);
    QCOMPARE(m_dialogs.messages,
             QStringList(QStringLiteral(
                 "tussen deze grenzen ligt geen getal van 1 tot en met 9 ; kies andere grenzen met start")));
    QVERIFY(command1()->isVisible());
    QVERIFY(timer1()->enabled());
    // Timer1 is armed with the delay even when no pair is drawn; toInt reads -20 as -20.
    QCOMPARE(timer1()->interval(), delay.toInt());
    QCOMPARE(text3()->text(), QString());
    QCOMPARE(text1()->text(), QStringLiteral(" "));
    QCOMPARE(text2()->text(), QStringLiteral(" "));
    QCOMPARE(m_window->state().whole, 0);

    // Other bounds, and the drill begins; " start" then stays hidden.
    start(delay, QStringLiteral("0"), QStringLiteral("10"));
    press(ScriptedRandom::digits({8, 5}));
    QCOMPARE(text1()->text(), QStringLiteral("8"));
    QVERIFY(!command1()->isVisible());
}

void TestUlmifor::oddsOfTheRealGenerator_data()
{
    QTest::addColumn<QString>("lower");
    QTest::addColumn<QString>("upper");
    QTest::addColumn<QList<double>>("odds"); // of the wholes 0 to 9

    // Each pair draws a whole and a part from 0 to 9 and is kept when the part is below the whole,
    // so whole k survives with chance k/10. Over 1 to 9 these chances add up to 45/10, which gives
    // each whole the odds k/45.
    QList<double> all(10, 0.0), fiveSix(10, 0.0);
    for (int k = 1; k <= 9; ++k)
        all[k] = k / 45.0;
    // Only 5 and 6 lie strictly between 4 and 7, and their chances stand in the ratio 5 to 6.
    fiveSix[5] = 5 / 11.0;
    fiveSix[6] = 6 / 11.0;
    QTest::newRow("all nine") << "-5" << "100" << all;
    QTest::newRow("4 and 7") << "4" << "7" << fiveSix;
}

void TestUlmifor::oddsOfTheRealGenerator()
{
    QFETCH(QString, lower);
    QFETCH(QString, upper);
    QFETCH(QList<double>, odds);

    std::uint64_t now = 0;
    // The clock moves 977 on each call, so every reseed sees a new time.
    RandomGenerator generator(20261214, [&now] { return now += 977; });
    FakeDialogs dialogs;
    Ulmifor window(dialogs, generator);
    dialogs.replies = {QStringLiteral("1000"), lower, upper};
    QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);

    constexpr int kPresses = 20000;
    std::array<int, 10> wholes{};
    std::array<std::array<int, 10>, 10> parts{};
    auto *command2 = window.findChild<QPushButton *>(QStringLiteral("Command2"));
    for (int i = 0; i < kPresses; ++i) {
        QTest::mouseClick(command2, Qt::LeftButton);
        const WindowState &state = window.state();
        QVERIFY(state.part >= 0 && state.part < state.whole && state.whole <= 9);
        ++wholes[state.whole];
        ++parts[state.whole][state.part];
    }
    // Within four standard deviations: a fault in the odds is far larger.
    for (int k = 0; k <= 9; ++k) {
        // For whole 9, 20000 presses expect 4000 with a standard deviation of about 57, so a miss
        // of about 227 either way is allowed.
        const double expected = kPresses * odds[k];
        const double sigma = std::sqrt(kPresses * odds[k] * (1 - odds[k]));
        // Where the odds are 0, sigma is 0 as well, and a count of at most one is allowed.
        QVERIFY2(std::abs(wholes[k] - expected) <= 4 * sigma + 1,
                 qPrintable(QStringLiteral("whole %1: %2, expected %3").arg(k).arg(wholes[k]).arg(expected)));
        // Given the whole, the part is uniform below it.
        for (int p = 0; p < k; ++p) {
            const double n = wholes[k], q = 1.0 / k;
            QVERIFY2(std::abs(parts[k][p] - n * q) <= 4 * std::sqrt(n * q * (1 - q)) + 1,
                     qPrintable(QStringLiteral("whole %1 part %2: %3 of %4").arg(k).arg(p).arg(parts[k][p]).arg(n)));
        }
    }
    // The bounds admit wholes in both rows, so no press reports anything.
    QVERIFY(dialogs.messages.isEmpty());
}

void TestUlmifor::frozenClockStillDraws()
{
    // With only the whole 1 admissible a press needs about a hundred pairs; a reseed that
    // brought back the same pair while the clock stands still would never end.
    RandomGenerator generator(99, [] { return std::uint64_t(1'700'000'000'000'000'000); });
    FakeDialogs dialogs;
    Ulmifor window(dialogs, generator);
    // Bounds 0 and 2 leave only the whole 1, and with it only the part 0.
    dialogs.replies = {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("2")};
    QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
    // Twenty presses, each of which must end on the only admissible pair, (1,0).
    for (int i = 0; i < 20; ++i) {
        QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("Command2")), Qt::LeftButton);
        QCOMPARE(window.state().whole, 1);
        QCOMPARE(window.state().part, 0);
    }
}

void TestUlmifor::errorInDrawIsReportedAndWindowGoesOn()
{
    start(QStringLiteral("400"), QStringLiteral("0"), QStringLiteral("10"));
    // Ten times the largest double overflows in floating point.
    press({DBL_MAX});
    QCOMPARE(m_dialogs.messages.size(), 1);
    // Steps done before the error stand.
    QVERIFY(!command1()->isVisible());
    QVERIFY(timer1()->enabled());
    QCOMPARE(timer1()->interval(), 400);
    QCOMPARE(text3()->text(), QString());
    // Text1 keeps its blank, because the error came before any pair was shown.
    QCOMPARE(text1()->text(), QStringLiteral(" "));

    // A number whose floor does not fit 16 bits.
    press({5000.0});
    // 10 × 5000 = 50000 is past the 16-bit top of 32767, so a second report follows.
    QCOMPARE(m_dialogs.messages.size(), 2);

    press(ScriptedRandom::digits({9, 4}));
    QCOMPARE(text1()->text(), QStringLiteral("9"));
    // A good press after two failures shows its pair and adds no report.
    QCOMPARE(m_dialogs.messages.size(), 2);
}

void TestUlmifor::revealAtStartShowsZero()
{
    reveal();
    // With nothing pressed, whole and part are both 0, so 0 - 0 = 0 is shown and Timer1 stops.
    QCOMPARE(text3()->text(), QStringLiteral("0"));
    QVERIFY(!timer1()->enabled());
    QVERIFY(command1()->isVisible());
}

void TestUlmifor::revealShowsTheMissingPart()
{
    start(QStringLiteral("500"), QStringLiteral("0"), QStringLiteral("10"));
    press(ScriptedRandom::digits({7, 3}));
    QTest::keyClicks(text3(), QStringLiteral("12"));
    reveal();
    // 7 - 3 = 4 replaces the text typed into Text3.
    QCOMPARE(text3()->text(), QStringLiteral("4"));
    QVERIFY(!timer1()->enabled());
    // The reveal stops Timer1 but keeps its interval for the next press.
    QCOMPARE(timer1()->interval(), 500);
}

void TestUlmifor::twoPressesGiveOneRevealOfTheNewestPair()
{
    // A delay of 0 fires at the next turn of the event loop: the real timer, no waiting on times.
    start(QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("10"));
    QSignalSpy shown(text3(), &QLineEdit::textChanged);
    press(ScriptedRandom::digits({5, 2}));
    press(ScriptedRandom::digits({8, 1}));
    // Waits for the reveal, which stops the timer.
    QTRY_VERIFY_WITH_TIMEOUT(!timer1()->enabled(), 5000);
    // Leaves time for a second firing to show, had there been one.
    QTest::qWait(20);

    QStringList texts;
    for (const auto &args : shown)
        texts << args.at(0).toString();
    // Text3 starts as one blank: the first press clears it to empty, the second finds it empty and
    // emits nothing, and the single firing shows 8 - 1 = 7.
    QCOMPARE(texts, QStringList({QString(), QStringLiteral("7")}));
}

void TestUlmifor::secondPressWithTheSameDelayRestartsTheCountdown()
{
    constexpr int kDelay = 30000; // never due within the test
    start(QString::number(kDelay), QStringLiteral("0"), QStringLiteral("10"));
    press(ScriptedRandom::digits({5, 2}));
    QTest::qWait(300);
    // After 300 ms into the first countdown, at least that much of it is gone.
    QVERIFY(timer1()->remainingTime() <= kDelay - 300);

    QElapsedTimer sinceSecondPress;
    sinceSecondPress.start();
    press(ScriptedRandom::digits({8, 1}));
    const int remaining = timer1()->remainingTime();
    // A restarted countdown has lost only the time since the second press; the slack of 1 covers
    // rounding to milliseconds.
    QVERIFY2(remaining >= kDelay - sinceSecondPress.elapsed() - 1,
             qPrintable(QStringLiteral("%1 ms left").arg(remaining)));
    QCOMPARE(timer1()->interval(), kDelay);
}

void TestUlmifor::pressAfterRevealArmsTheTimerAgain()
{
    start(QStringLiteral("900"), QStringLiteral("0"), QStringLiteral("10"));
    press(ScriptedRandom::digits({6, 1}));
    reveal();
    QCOMPARE(text3()->text(), QStringLiteral("5"));
    press(ScriptedRandom::digits({3, 2}));
    QVERIFY(timer1()->enabled());
    QCOMPARE(timer1()->interval(), 900);
    QCOMPARE(text3()->text(), QString());
    reveal();
    // 3 - 2 = 1, shown from the second pair after the timer was armed again.
    QCOMPARE(text3()->text(), QStringLiteral("1"));
}

void TestUlmifor::errorInRevealIsReportedAndWindowGoesOn()
{
    // Only a scripted generator can leave a pair whose difference does not fit 16 bits.
    // A short delay, so that a timer left running would fire again within the test.
    start(QStringLiteral("30"), QStringLiteral("0"), QStringLiteral("32767"));
    press({3276.65, -0.25});
    // The floors of 10 × 3276.65 and 10 × -0.25 are 32766 and -3, and their difference of 32769
    // passes the 16-bit top.
    QCOMPARE(text1()->text(), QStringLiteral("32766"));
    QCOMPARE(text2()->text(), QStringLiteral("-3"));

    // The real timer, so that a firing after the failed one would be seen.
    QTRY_COMPARE_WITH_TIMEOUT(m_dialogs.messages.size(), qsizetype(1), 5000);
    // The box stays as it was, and the timer stops: one failure, one report.
    QCOMPARE(text3()->text(), QString());
    QVERIFY(!timer1()->enabled());
    // 100 ms is more than three 30 ms intervals, so no further report means the timer stayed
    // stopped.
    QTest::qWait(100);
    QCOMPARE(m_dialogs.messages.size(), 1);

    // The next press arms the timer again.
    press(ScriptedRandom::digits({4, 1}));
    QVERIFY(timer1()->enabled());
    QCOMPARE(timer1()->interval(), 30);
    // 4 - 1 = 3 shows once the real timer fires after 30 ms, and the timer then stops again.
    QTRY_COMPARE_WITH_TIMEOUT(text3()->text(), QStringLiteral("3"), 5000);
    QVERIFY(!timer1()->enabled());
    QCOMPARE(m_dialogs.messages.size(), 1);
}

QTEST_MAIN(TestUlmifor)
#include "tst_ulmifor.moc"
