/*
 * A timer requests repaints while an application-wide event filter notes when each paint event
 * reaches a widget. The timer fires only while events are processed, so a blocked loop leaves a
 * gap in the times.
 */
#include "platform/test/PaintProbe.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <atomic>

namespace uitest {

namespace {

constexpr int kAskEveryMs = 10;

class PaintRecorder : public QObject {
  public:
    explicit PaintRecorder(const QElapsedTimer& clock) : m_clock(clock) {}
    std::vector<double> times;
    // Atomic so that other threads can poll it; times has no such protection.
    std::atomic<std::size_t> count{0};

  protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        // Child widgets get their own paint events, so one window repaint can add several entries.
        if (event->type() == QEvent::Paint && object->isWidgetType()) {
            times.push_back(static_cast<double>(m_clock.nsecsElapsed()) / 1e9);
            ++count;
        }
        // Returning true would swallow the event and the widget would never paint.
        return false;
    }

  private:
    const QElapsedTimer& m_clock;
};

}  // namespace

struct PaintProbe::Impl {
    QElapsedTimer clock;
    // Keeps a reference to clock, so clock must stay declared before it.
    PaintRecorder recorder{clock};
    QTimer asker;
};

PaintProbe::PaintProbe() : m_impl(std::make_unique<Impl>()) {
    m_impl->clock.start();
    QCoreApplication::instance()->installEventFilter(&m_impl->recorder);
    QObject::connect(&m_impl->asker, &QTimer::timeout, [] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->isVisible()) window->update();
        }
    });
    m_impl->asker.start(kAskEveryMs);
}

PaintProbe::~PaintProbe() {
    QCoreApplication::instance()->removeEventFilter(&m_impl->recorder);
}

std::vector<double> PaintProbe::PaintTimes() const {
    return m_impl->recorder.times;
}

std::size_t PaintProbe::PaintCount() const {
    return m_impl->recorder.count;
}

double PaintProbe::SecondsSinceStart() const {
    return static_cast<double>(m_impl->clock.nsecsElapsed()) / 1e9;
}

}  // namespace uitest
