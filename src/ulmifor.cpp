#include "ulmifor.h"

#include "conversions.h"
#include "dialogs.h"
#include "exercise.h"
#include "randomsource.h"
#include "runtimeerror.h"

#include <QImageReader>
#include <QPainter>
#include <QScopeGuard>

#include <future>

namespace {

// Timer1 counts from the moment the window is built.
constexpr bool kTimer1Enabled = true;
constexpr int kTimer1Interval = 5000;

// Designer stores whole point sizes only.
constexpr qreal kBoxPointSize = 13.5;
constexpr qreal kStartPointSize = 9.75;

void setPointSize(QWidget *widget, qreal size)
{
    QFont font = widget->font();
    font.setPointSizeF(size);
    widget->setFont(font);
}

QImage readPicture()
{
    // The format is named so that Qt does not load every image plugin to guess it.
    QImageReader reader(QStringLiteral(":/background.bmp"), "bmp");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

} // namespace

Ulmifor::Ulmifor(Dialogs &dialogs, RandomSource &random, QWidget *parent, Qt::TimerType timerType)
    : QWidget(parent), m_timer1(this, timerType), m_dialogs(dialogs), m_random(random)
{
    // Decoding the picture takes about as long as building the rest of the window, fonts
    // included, so the two go side by side; it is in place before the first paint.
    auto picture = std::async(std::launch::async, readPicture);
    ui.setupUi(this);
    for (QWidget *box : {ui.Text1, ui.Text2, ui.Text3})
        setPointSize(box, kBoxPointSize);
    setPointSize(ui.Command1, kStartPointSize);
    ui.Command1->setFocus();

    m_timer1.setObjectName(QStringLiteral("Timer1"));
    m_timer1.setInterval(kTimer1Interval);
    m_timer1.setEnabled(kTimer1Enabled);

    connect(ui.Command1, &QPushButton::clicked, this, &Ulmifor::command1Click);
    connect(ui.Command2, &QPushButton::clicked, this, &Ulmifor::command2Click);
    connect(&m_timer1, &FormTimer::timer, this, &Ulmifor::timer1Timer);

    ui.Image1->setPixmap(QPixmap::fromImage(picture.get()));
    ui.Image1->installEventFilter(this);
}

bool Ulmifor::eventFilter(QObject *watched, QEvent *event)
{
    // Left to paint itself, QLabel keeps a stretched copy of the picture for as long as it
    // lives, 1.7 MiB beside the picture itself. Stretching while painting costs little: after
    // the first paint, only the small areas behind the boxes are painted again.
    if (watched == ui.Image1 && event->type() == QEvent::Paint) {
        QPainter painter(ui.Image1);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(ui.Image1->contentsRect(), ui.Image1->pixmap());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// An error ends the handler where it arose; what was done before it stands and the
// window goes on working.
template <typename Handler>
void Ulmifor::reportErrors(Handler handler)
{
    try {
        handler();
    } catch (const RuntimeError &error) {
        m_dialogs.message(error.message());
    }
}

void Ulmifor::command1Click()
{
    reportErrors([this] {
        // Each setting is stored as soon as it is answered.
        m_state.delayMs = toInt16(m_dialogs.inputBox(QStringLiteral("welke snelheid in milliseconden ?")));
        m_state.lowerBound = toInt16(m_dialogs.inputBox(QStringLiteral("welke benedengrens stel je in ?")));
        m_state.upperBound = toInt16(m_dialogs.inputBox(QStringLiteral("welke bovengrens stel je in ?")));
    });
}

void Ulmifor::command2Click()
{
    reportErrors([this] {
        ui.Command1->setVisible(false);
        m_timer1.setEnabled(true);
        ui.Text3->setText(QString());
        m_timer1.setInterval(m_state.delayMs);

        if (!admitsWhole(m_state.lowerBound, m_state.upperBound)) {
            // Drawing would never end; let the user choose other bounds.
            ui.Command1->setVisible(true);
            m_dialogs.message(QStringLiteral(
                "tussen deze grenzen ligt geen getal van 1 tot en met 9 ; kies andere grenzen met start"));
            return;
        }

        do {
            do {
                m_random.randomize();
                m_state.whole = floorToInt16(checkedProduct(10, m_random.randomNext()));
                m_state.part = floorToInt16(checkedProduct(10, m_random.randomNext()));
            } while (m_state.whole <= m_state.part);
            ui.Text1->setText(toText(m_state.whole));
            ui.Text2->setText(toText(m_state.part));
        } while (m_state.whole <= m_state.lowerBound || m_state.whole >= m_state.upperBound);
    });
}

void Ulmifor::timer1Timer()
{
    reportErrors([this] {
        // A failed reveal stops the timer too, before its report: else the same report would
        // come back at every firing.
        const auto stopTimer1 = qScopeGuard([this] { m_timer1.setEnabled(false); });
        ui.Text3->setText(toText(checkedDifference(m_state.whole, m_state.part)));
    });
}
